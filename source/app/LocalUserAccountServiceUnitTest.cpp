// LocalUserAccountServiceUnitTest: the user-account service's answers for the library's test
// definitions 0 and 1 (whose index files hold at least 2 and 1) and for an id without an index
// file, and that no request record or value cell outlives the service.
#include "app/LocalUserAccountServiceUnitTest.h"

#include <cwchar>
#include <iterator>

#include "app/LocalUserAccountService.h"
#include "values/Log.h"
#include "values/Uval.h"
#include "values/UvalReader.h"
#include "values/WellKnownSymbols.h"

namespace {

constexpr int32_t kRequester = 0;
constexpr int32_t kIdWithoutIndex = 2147483647;

class UnitTest {
public:
    Result run();

private:
    void expect(bool condition) { passed_ = passed_ && condition; }
    // When logged, a failed check also names itself in the log.
    bool expectLogged(bool condition, bool logged, int32_t line, const wchar_t* text);
    // Requests the ids, checks the request id and its completion around one processRequests,
    // and gives the answer.
    Uval* requestAndTake(const Uval* ids);
    // An (id value) entry for definition 0 or 1; the id, or -1 when the entry is not one.
    int32_t checkTestDefinitionEntry(const Uval& entry, bool logged);
    void checkAnswerForTestDefinitions(const Uval* answer);
    void checkAnswerWithIdWithoutIndex(const Uval* answer);

    bool passed_ = true;
    UserAccountServiceApi* service_ = nullptr;
};

bool IsOkAnswerOfLength(const Uval* answer, int32_t entries) {
    return answer != nullptr && answer->symbolValue() == symOk &&
           Uval::length(answer) == entries + 1;
}

bool UnitTest::expectLogged(bool condition, bool logged, int32_t line, const wchar_t* text) {
    expect(condition);
    if (!condition && logged) {
        wchar_t message[400];
        std::swprintf(message, std::size(message), L"ASSERTION FAILED: %s:%d %ls\n", __FILE__, line,
                      text);
        LogWcs(message);
    }
    return condition;
}

Uval* UnitTest::requestAndTake(const Uval* ids) {
    const int32_t requestId = service_->addRequest(kRequester, ids);
    expect(requestId != 0);
    expect(!service_->requestComplete(kRequester, requestId));
    service_->processRequests();
    expect(service_->requestComplete(kRequester, requestId));
    return service_->takeRequestResult(kRequester, requestId);
}

int32_t UnitTest::checkTestDefinitionEntry(const Uval& entry, bool logged) {
    const Uval* e1 = entry.listValue();
    if (!expectLogged(Uval::length(e1) == 2, logged, __LINE__, L"e1->length() == 2")) return -1;
    if (!expectLogged(e1->hasIntValue(), logged, __LINE__, L"e1->hasIntValue()")) return -1;
    if (!expectLogged(e1->intValue() <= 1, logged, __LINE__, L"e1->intValue() <= 1")) return -1;
    expectLogged(!(e1->intValue() == 0 && e1->cdr()->intValue() < 2), logged, __LINE__,
                 L"!(e1->intValue() == 0 && e1->cdr()->intValue() < 2)");
    expect(!(e1->intValue() == 1 && e1->cdr()->intValue() < 1));
    return e1->intValue();
}

void UnitTest::checkAnswerForTestDefinitions(const Uval* answer) {
    expect(IsOkAnswerOfLength(answer, 2));
    if (!IsOkAnswerOfLength(answer, 2)) return;
    const int32_t first = checkTestDefinitionEntry(*answer->cdr(), true);
    const int32_t second = checkTestDefinitionEntry(*answer->cdr()->cdr(), false);
    expect(first != second);
}

void UnitTest::checkAnswerWithIdWithoutIndex(const Uval* answer) {
    expect(IsOkAnswerOfLength(answer, 3));
    bool found = false;
    for (const Uval* entry = answer != nullptr ? answer->cdr() : nullptr; entry != nullptr;
         entry = entry->cdr()) {
        const Uval* e = entry->listValue();
        found = found || (Uval::length(e) == 2 && e->intValue() == kIdWithoutIndex &&
                          e->kind() == UvalKindInt && e->cdr()->kind() == UvalKindInt &&
                          e->cdr()->intValue() == 0);
    }
    expect(found);
}

Result UnitTest::run() {
    const int32_t liveRequests = LocalUserAccountService::liveRequestCount();
    const int32_t liveCells = Uval::numLiveNodes();
    service_ = NewLocalUserAccountService();
    Uval* ids = NewTreeFromWcs(L"(0 1)");

    Uval* answer = requestAndTake(ids);
    checkAnswerForTestDefinitions(answer);
    FreeUval(&answer);

    Uval* withoutIndex = new Uval(Uval::initInt(kIdWithoutIndex));
    withoutIndex->setNext(ids);
    ids = withoutIndex;
    answer = requestAndTake(ids);
    checkAnswerWithIdWithoutIndex(answer);
    FreeUval(&answer);

    answer = requestAndTake(nullptr);
    expect(IsOkAnswerOfLength(answer, 0));
    FreeUval(&answer);

    const int32_t requestId = service_->addRequest(kRequester, ids);
    expect(service_->numRequests() == 1);
    expect(service_->cancelRequest(kRequester, requestId) == Ok);
    expect(service_->numRequests() == 0);

    // The service frees an answered and a pending request when it is released.
    expect(service_->addRequest(kRequester, ids) != 0);
    service_->processRequests();
    expect(service_->addRequest(kRequester, ids) != 0);
    FreeUval(&ids);
    service_->release();

    expect(LocalUserAccountService::liveRequestCount() == liveRequests);
    expect(Uval::numLiveNodes() == liveCells);
    return passed_ ? Ok : 1;
}

}  // namespace

Result LocalUserAccountServiceUnitTest() {
    return UnitTest().run();
}
