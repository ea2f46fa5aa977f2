// The firework-definition service that reads the definitions from the library's files once the
// user-account service has granted their versions.
#include "app/LocalZebService.h"

#include <array>
#include <cwchar>
#include <utility>

#include "definitions/SobDefId.h"
#include "definitions/UvalChainBuilder.h"
#include "definitions/UvalOwner.h"
#include "definitions/ZebPathname.h"
#include "engine/UserAccountServiceApi.h"
#include "platform/DataDirectory.h"
#include "platform/Files.h"
#include "values/TextEncoding.h"
#include "values/Uval.h"
#include "values/UvalChain.h"
#include "values/WellKnownSymbols.h"

namespace {

int32_t liveRequests = 0;

// The definition whose file the test form cannot extract a definition from.
constexpr int32_t kUnextractableTestDefinition = 1;

// The error texts, in the order of ZebLoadFailure.
constexpr std::array<const wchar_t*, 3> kLoadErrorFormats = {
    L"{ErrorLoadingFirework} Error loading firework #%d, version %d.\n",
    L"{ErrorParsingFirework} Error parsing firework #%d, version %d.\n",
    L"{ErrorExtractingFirework} Error extracting definition of firework #%d, version %d.\n",
};

// The id and the version of a list that IsIntPair accepts.
int32_t PairId(const Uval& pair) {
    return pair.listValue()->intValue();
}
int32_t PairVersion(const Uval& pair) {
    return pair.listValue()->cdr()->intValue();
}

// The newest version of the definition that an (ok (id value) ...) answer grants; 0 when the
// answer names no such id or is no such answer.
int32_t GrantedVersion(const Uval* rights, int32_t id) {
    if (rights == nullptr || rights->symbolValue() != symOk) return 0;
    for (const Uval* entry = rights->cdr(); entry != nullptr; entry = entry->cdr()) {
        if (IsIntPair(*entry) && PairId(*entry) == id) return PairVersion(*entry);
    }
    return 0;
}

// The version of the pair that the answer delivers: version 0 (an insert that names no version)
// stands for the newest the user may have, when there is one.
int32_t DeliveredVersion(const Uval& pair, const Uval* rights) {
    const int32_t version = PairVersion(pair);
    const int32_t granted = GrantedVersion(rights, PairId(pair));
    return version == 0 && granted > 0 ? granted : version;
}

// The definition's tree read from its file, or null with the reason.
Uval* NewDefinitionTree(int32_t id, int32_t version, bool forTests, ZebLoadFailure* failure) {
    *failure = ZebLoadFailure::Loading;
    // The library's folders and file names have room for ids from 0 and versions up to
    // kMaxVersion only; any other number would make a path to some other file, or none.
    if (id < 0 || version < 0 || version > LocalZebService::kMaxVersion) return nullptr;
    wchar_t path[kDataDirectoryCapacity];
    if (ZebPathnameFromIdAndVersion(path, kDataDirectoryCapacity, DataDirectory(),
                                    static_cast<uint32_t>(id), version) != Ok) {
        return nullptr;
    }
    wchar_t* text = LoadTextFile(path);
    if (text == nullptr) return nullptr;
    Uval value;
    const Result read = value.readFromWcs(text, nullptr);
    FreeWcs(&text);
    if (read != Ok) {
        *failure = ZebLoadFailure::Parsing;
        return nullptr;
    }
    UvalOwner tree(value.isList() ? value.listValue() : nullptr);
    // The file of an id must hold that id's definition: a show registers what it gets under the
    // number the definition states.
    if (SobDefIdFromPfd(tree.chain) != id || (forTests && id == kUnextractableTestDefinition)) {
        *failure = ZebLoadFailure::Extracting;
        return nullptr;
    }
    return tree.release();
}

}  // namespace

std::wstring ZebLoadErrorText(ZebLoadFailure failure, int32_t id, int32_t version) {
    wchar_t text[200];
    std::swprintf(text, std::size(text), kLoadErrorFormats[static_cast<size_t>(failure)], id,
                  version);
    return text;
}

LocalZebService::LocalZebService(UserAccountServiceApi* userAccounts, bool forTests)
    : userAccounts_(userAccounts), forTests_(forTests), requests_(liveRequests) {}

LocalZebService::~LocalZebService() {
    for (std::unique_ptr<ServiceRequest>& request : requests_.removeAll()) {
        forget(std::move(request));
    }
}

int32_t LocalZebService::liveRequestCount() {
    return liveRequests;
}

int32_t LocalZebService::addRequest(int32_t requesterId, const Uval* pairs) {
    if (!IsListOfIntPairs(pairs)) return 0;
    return requests_.add(requesterId, pairs);
}

Result LocalZebService::cancelRequest(int32_t requesterId, int32_t requestId) {
    std::unique_ptr<ServiceRequest> request = requests_.remove(requesterId, requestId);
    if (request == nullptr) return 1;
    forget(std::move(request));
    return Ok;
}

bool LocalZebService::requestComplete(int32_t requesterId, int32_t requestId) const {
    return requests_.isServed(requesterId, requestId);
}

Uval* LocalZebService::takeRequestResult(int32_t requesterId, int32_t requestId) {
    std::unique_ptr<ServiceRequest> request = requests_.remove(requesterId, requestId);
    if (request == nullptr) return nullptr;
    Uval* answer = request->takeAnswer();
    forget(std::move(request));
    return answer;
}

void LocalZebService::processRequests() {
    for (const std::unique_ptr<ServiceRequest>& request : requests_.requests()) {
        if (request->served()) continue;
        if (request->forwardedRequestId == 0) askForRights(*request);
        if (request->forwardedRequestId == 0) {
            request->answer = newAnswer(request->items, nullptr);
            continue;
        }
        if (!userAccounts_->requestComplete(request->requesterId, request->forwardedRequestId)) {
            continue;
        }
        Uval* rights =
            userAccounts_->takeRequestResult(request->requesterId, request->forwardedRequestId);
        request->forwardedRequestId = 0;
        request->answer = newAnswer(request->items, rights);
    }
}

void LocalZebService::release() {
    delete this;
}

void LocalZebService::askForRights(ServiceRequest& request) {
    if (userAccounts_ == nullptr) return;
    UvalChainBuilder ids;
    for (const Uval* pair = request.items; pair != nullptr; pair = pair->cdr()) {
        ids.appendValue(Uval::initInt(PairId(*pair)));
    }
    UvalOwner owned(ids.chain());
    request.forwardedRequestId = userAccounts_->addRequest(request.requesterId, owned.chain);
}

Uval* LocalZebService::newAnswer(const Uval* pairs, Uval* rights) const {
    UvalOwner owned(rights);
    // The account service's own error reaches the caller as it stands.
    if (rights != nullptr && rights->symbolValue() == symError) return owned.release();
    UvalChainBuilder missing;
    for (const Uval* pair = pairs; pair != nullptr; pair = pair->cdr()) {
        if (PairVersion(*pair) > GrantedVersion(rights, PairId(*pair))) {
            missing.appendValue(Uval::initInt(PairId(*pair)));
        }
    }
    if (missing.chain() == nullptr) return newDefinitionsAnswer(pairs, rights);
    UvalChainBuilder answer;
    answer.appendValue(Uval::initSymbol(symMissingRights));
    answer.append(missing.chain());
    return answer.chain();
}

Uval* LocalZebService::newDefinitionsAnswer(const Uval* pairs, const Uval* rights) const {
    UvalChainBuilder answer;
    answer.appendValue(Uval::initSymbol(symOk));
    UvalOwner owned(answer.chain());
    for (const Uval* pair = pairs; pair != nullptr; pair = pair->cdr()) {
        const int32_t id = PairId(*pair);
        const int32_t version = DeliveredVersion(*pair, rights);
        ZebLoadFailure failure = ZebLoadFailure::Loading;
        Uval* tree = NewDefinitionTree(id, version, forTests_, &failure);
        if (tree == nullptr)
            return NewServiceErrorAnswer(ZebLoadErrorText(failure, id, version).c_str());
        UvalChainBuilder entry;
        entry.appendListOf(tree);
        entry.appendValue(Uval::initInt(version));
        answer.appendListOf(entry.chain());
    }
    return owned.release();
}

void LocalZebService::forget(std::unique_ptr<ServiceRequest> request) {
    if (request->forwardedRequestId != 0 && userAccounts_ != nullptr) {
        userAccounts_->cancelRequest(request->requesterId, request->forwardedRequestId);
    }
}

ZebServiceApi* NewLocalZebService(UserAccountServiceApi* userAccounts) {
    return new LocalZebService(userAccounts, false);
}

ZebServiceApi* NewLocalZebServiceForTests(UserAccountServiceApi* userAccounts) {
    return new LocalZebService(userAccounts, true);
}
