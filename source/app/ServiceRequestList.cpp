// The requests of a local service, kept in the order they were queued.
#include "app/ServiceRequestList.h"

#include <algorithm>
#include <utility>

#include "definitions/UvalChainBuilder.h"
#include "values/Uval.h"
#include "values/WellKnownSymbols.h"

// Holds requests in queue order from add() until remove() or removeAll() passes them to the
// caller, who then owns them. Lookups match the requester and the id together, so a requester
// cannot reach another's request by its id alone. Each record raises the shared live count here
// and lowers it in its destructor, so a request taken off the list still counts until its holder
// destroys it.
ServiceRequest::ServiceRequest(int32_t requester, int32_t id, Uval* requestedItems,
                               int32_t& serviceLiveCount)
    : requesterId(requester), requestId(id), items(requestedItems), liveCount(serviceLiveCount) {
    ++liveCount;
}

Uval* ServiceRequest::takeAnswer() {
    // Clearing the member keeps the destructor from freeing what the caller now owns; served() is
    // false from here on.
    return std::exchange(answer, nullptr);
}

ServiceRequest::~ServiceRequest() {
    FreeUval(&items);
    FreeUval(&answer);
    --liveCount;
}

int32_t ServiceRequestList::add(int32_t requesterId, const Uval* items) {
    const int32_t id = nextRequestId_;
    // Ids go round rather than overflow; 0 is never one.
    nextRequestId_ = nextRequestId_ == INT32_MAX ? 1 : nextRequestId_ + 1;
    Uval* copy = items != nullptr ? items->newCopy() : nullptr;
    requests_.push_back(std::make_unique<ServiceRequest>(requesterId, id, copy, liveCount_));
    return id;
}

size_t ServiceRequestList::indexOf(int32_t requesterId, int32_t requestId) const {
    const auto found = std::find_if(requests_.begin(), requests_.end(), [&](const auto& request) {
        return request->requesterId == requesterId && request->requestId == requestId;
    });
    return static_cast<size_t>(found - requests_.begin());
}

bool ServiceRequestList::isServed(int32_t requesterId, int32_t requestId) const {
    const size_t index = indexOf(requesterId, requestId);
    // For an unknown request the index equals the size, so the bound must be tested before the
    // element is read.
    return index < requests_.size() && requests_[index]->served();
}

std::unique_ptr<ServiceRequest> ServiceRequestList::remove(int32_t requesterId, int32_t requestId) {
    const size_t index = indexOf(requesterId, requestId);
    if (index == requests_.size()) return nullptr;
    // Moved out before the erase, which would otherwise destroy the request along with its slot.
    std::unique_ptr<ServiceRequest> request = std::move(requests_[index]);
    requests_.erase(requests_.begin() + static_cast<std::ptrdiff_t>(index));
    return request;
}

std::vector<std::unique_ptr<ServiceRequest>> ServiceRequestList::removeAll() {
    // The id counter is not reset, so later requests do not start again at 1.
    return std::exchange(requests_, {});
}

Uval* NewServiceErrorAnswer(const wchar_t* text) {
    UvalChainBuilder answer;
    answer.appendValue(Uval::initSymbol(symError));
    answer.appendValue(Uval::initWcsValue(text));
    return answer.chain();
}
