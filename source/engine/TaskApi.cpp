// The shared part of the engine's tasks: waiting for the service, taking its answer and turning
// an answer that delivers nothing into the task's message.
#include "engine/TaskApi.h"

#include <string>
#include <vector>

#include "definitions/ZebPathname.h"
#include "engine/EngineCounters.h"
#include "engine/FireWindowApi.h"
#include "engine/TaskManager.h"
#include "engine/ZebServiceApi.h"
#include "platform/DataDirectory.h"
#include "values/Uval.h"
#include "values/WellKnownSymbols.h"

namespace {

// Said when completion came before the service answered, or the answer was of no known form:
// without definitions the work cannot be done, and the caller must hear why.
constexpr const wchar_t* kNoDefinitionsMessage =
    L"{NoFireworkDefinitions} The firework definitions have not arrived.\n";
// A message names this many ids and counts the rest, so that a show naming hundreds of missing
// fireworks still says which ones in a line a person reads.
constexpr size_t kNamedIds = 5;

// "#1, #2, #3, #4, #5 and 345 more"; empty for no ids.
std::wstring IdList(const std::vector<int32_t>& ids) {
    std::wstring text;
    for (size_t i = 0; i < ids.size() && i < kNamedIds; ++i)
        text += (i == 0 ? L"#" : L", #") + std::to_wstring(ids[i]);
    if (ids.size() > kNamedIds)
        text += L" and " + std::to_wstring(ids.size() - kNamedIds) + L" more";
    return text;
}

}  // namespace

void CopyTextToBuffer(wchar_t* buffer, int32_t capacity, const wchar_t* text) {
    if (buffer == nullptr || capacity <= 0) return;
    int32_t n = 0;
    if (text != nullptr) {
        for (; n + 1 < capacity && text[n] != 0; ++n) buffer[n] = text[n];
    }
    buffer[n] = 0;
}

TaskApi::TaskApi(TaskManager* manager, ZebServiceApi* zebService, FireWindowApi* owner,
                 int32_t serviceKey, bool deleteWhenFinished, int32_t zebRequest,
                 Uval* cachedAnswer)
    : taskId_(TakeTaskSerial()),
      deleteWhenFinished_(deleteWhenFinished),
      zebRequest_(zebRequest),
      zebService_(zebService),
      owner_(owner),
      manager_(manager),
      serviceKey_(serviceKey),
      cachedAnswer_(cachedAnswer) {}

TaskApi::~TaskApi() {
    // A request whose answer was never taken would stay in the service until it is released.
    if (zebRequest_ != 0 && zebService_ != nullptr) {
        zebService_->cancelRequest(serviceKey_, zebRequest_);
    }
}

void TaskApi::run() {
    if (finished_) return;
    if (zebRequest_ != 0 && !zebService_->requestComplete(serviceKey_, zebRequest_)) return;
    finished_ = true;
    if (deleteWhenFinished_) finishTask(nullptr, 0);
}

Uval* TaskApi::takeAnswer() {
    if (zebRequest_ == 0) return cachedAnswer_.release();
    Uval* answer = zebService_->takeRequestResult(serviceKey_, zebRequest_);
    zebRequest_ = 0;
    return answer;
}

Result TaskApi::finishTask(wchar_t* buffer, int32_t capacity) {
    UvalOwner answer(takeAnswer());
    const Symbol* kind = answer.chain != nullptr ? answer.chain->symbolValue() : nullptr;
    if (kind == symOk) {
        message_.clear();
        if (cacheKey_.chain != nullptr) manager_->storeAnswer(cacheKey_.release(), *answer.chain);
        perform(answer.release());
    } else {
        if (kind == symError && answer.chain->cdr() != nullptr &&
            answer.chain->cdr()->wcsValue() != nullptr) {
            setMessage(answer.chain->cdr()->wcsValue());
        } else if (kind == symMissingRights) {
            setMissingRightsMessage(answer.chain->cdr());
        } else {
            setMessage(kNoDefinitionsMessage);
        }
        releaseBuffers();
    }
    CopyTextToBuffer(buffer, capacity, message_.c_str());
    return hasErrorMessage() ? 1 : Ok;
}

void TaskApi::setMessage(const wchar_t* text) {
    message_.assign(text);
    if (message_.size() >= kMessageCapacity) message_.resize(kMessageCapacity - 1);
    if (deleteWhenFinished_ && owner_ != nullptr) owner_->log(message_.c_str());
}

void TaskApi::setMissingRightsMessage(const Uval* ids) {
    // The service answers alike for a definition it may not give and for one the library lacks;
    // the library tells them apart, and a missing definition is what the user must hear of first.
    std::vector<int32_t> missing;
    std::vector<int32_t> withheld;
    for (const Uval* id = ids; id != nullptr; id = id->cdr()) {
        const int32_t value = id->intValue();
        (ZebLibraryHoldsDefinition(DataDirectory(), value) ? withheld : missing).push_back(value);
    }
    if (!missing.empty()) {
        const bool one = missing.size() == 1;
        setMessage((std::wstring(L"{FireworkNotInLibrary} Firework definition") +
                    (one ? L" " : L"s ") + IdList(missing) + (one ? L" is" : L" are") +
                    L" not in the library.\n")
                       .c_str());
        return;
    }
    std::wstring text = L"{MissingRights} No rights to firework";
    if (!withheld.empty()) text += L" " + IdList(withheld);
    setMessage((text + L".\n").c_str());
}

Result TaskApi::insertResults(Uval**, int32_t*, bool*, bool*, int32_t*, int32_t*) const {
    return 1;
}

Result TaskApi::setInsertOptions(const Uval*, int32_t, bool, bool, int32_t, int32_t) {
    return 1;
}
