// The user-account service that reads the rights to each definition from the library's index
// files.
#include "app/LocalUserAccountService.h"

#include "definitions/UvalChainBuilder.h"
#include "definitions/ZebPathname.h"
#include "platform/DataDirectory.h"
#include "platform/Files.h"
#include "values/TextEncoding.h"
#include "values/Uval.h"
#include "values/UvalChain.h"
#include "values/WellKnownSymbols.h"

namespace {

int32_t liveRequests = 0;

// The definition whose rights the test form withholds.
constexpr int32_t kWithheldTestDefinition = 1;

// The int that the text reads as; 0 for anything else.
int32_t IntFromText(const wchar_t* text) {
    Uval value;
    if (value.readFromWcs(text, nullptr) != Ok) return 0;
    if (value.isList()) {
        Uval* elements = value.listValue();
        FreeUval(&elements);
        return 0;
    }
    return value.kind() == UvalKindInt ? value.intValue() : 0;
}

}  // namespace

LocalUserAccountService::LocalUserAccountService(bool forTests)
    : forTests_(forTests), requests_(liveRequests) {}

int32_t LocalUserAccountService::liveRequestCount() {
    return liveRequests;
}

int32_t LocalUserAccountService::addRequest(int32_t requesterId, const Uval* ids) {
    if (!IsListOfInts(ids)) return 0;
    return requests_.add(requesterId, ids);
}

Result LocalUserAccountService::cancelRequest(int32_t requesterId, int32_t requestId) {
    return requests_.remove(requesterId, requestId) != nullptr ? Ok : 1;
}

bool LocalUserAccountService::requestComplete(int32_t requesterId, int32_t requestId) const {
    return requests_.isServed(requesterId, requestId);
}

Uval* LocalUserAccountService::takeRequestResult(int32_t requesterId, int32_t requestId) {
    const std::unique_ptr<ServiceRequest> request = requests_.remove(requesterId, requestId);
    return request != nullptr ? request->takeAnswer() : nullptr;
}

void LocalUserAccountService::processRequests() {
    for (const std::unique_ptr<ServiceRequest>& request : requests_.requests()) {
        if (request->served()) continue;
        UvalChainBuilder answer;
        answer.appendValue(Uval::initSymbol(symOk));
        for (const Uval* id = request->items; id != nullptr; id = id->cdr()) {
            UvalChainBuilder pair;
            pair.appendValue(Uval::initInt(id->intValue()));
            pair.appendValue(Uval::initInt(newestGrantedVersion(id->intValue())));
            answer.appendListOf(pair.chain());
        }
        request->answer = answer.chain();
    }
}

void LocalUserAccountService::release() {
    delete this;
}

int32_t LocalUserAccountService::newestGrantedVersion(int32_t id) const {
    if (forTests_ && id == kWithheldTestDefinition) return 0;
    return NewestLibraryVersion(id);
}

int32_t NewestLibraryVersion(int32_t id) {
    // A negative id names no folder of the library, so no path is made for it.
    if (id < 0) return 0;
    wchar_t path[kDataDirectoryCapacity];
    if (ZebIndexPathnameFromId(path, kDataDirectoryCapacity, DataDirectory(),
                               static_cast<uint32_t>(id)) != Ok) {
        return 0;
    }
    wchar_t* text = LoadTextFile(path);
    if (text == nullptr) return 0;
    const int32_t version = IntFromText(text);
    FreeWcs(&text);
    return version;
}

UserAccountServiceApi* NewLocalUserAccountService() {
    return new LocalUserAccountService(false);
}

UserAccountServiceApi* NewLocalUserAccountServiceForTests() {
    return new LocalUserAccountService(true);
}
