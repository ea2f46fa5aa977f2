// LocalZebServiceUnitTest: the definition service over the library's test definitions (0 in
// version 2, 1 in versions 1 and 2), with the local, the failing and the test form of the
// services, and that no request record or value cell outlives them.
#include "app/LocalZebServiceUnitTest.h"

#include <cwchar>
#include <iterator>

#include "app/ErrorGeneratingUserAccountService.h"
#include "app/LocalUserAccountService.h"
#include "app/LocalZebService.h"
#include "definitions/ZebPathname.h"
#include "platform/DataDirectory.h"
#include "platform/Files.h"
#include "values/Log.h"
#include "values/SymbolTable.h"
#include "values/TextEncoding.h"
#include "values/Uval.h"
#include "values/UvalChain.h"
#include "values/UvalReader.h"
#include "values/WellKnownSymbols.h"

namespace {

// Every request here is added, queried and taken under this one requester, since the service looks
// a request up by requester and request id together.
constexpr int32_t kRequester = 0;
constexpr int32_t kPathCapacity = 2000;

// One row of the path table. The version matters only when index is false, because the index path
// is made from the id alone.
struct PathCase {
    bool index;
    uint32_t id;
    int32_t version;
    const wchar_t* expected;
};
// The folders group ids by millions and then by thousands, and the names are padded with zeros. Id
// 3002001 lies in zeb003xxxxxx (3002001 / 1000000 = 3), then in zeb003002xxx (3002001 / 1000 =
// 3002), then in its own nine-digit folder. Versions take four digits, so 5 becomes 0005 and 9999
// is the highest that fits.
constexpr PathCase kPathCases[] = {
    {true, 1, 0, L"c:/zeb/zeb000xxxxxx/zeb000000xxx/zeb000000001/index.txt"},
    {true, 2001, 0, L"c:/zeb/zeb000xxxxxx/zeb000002xxx/zeb000002001/index.txt"},
    {true, 3002001, 0, L"c:/zeb/zeb003xxxxxx/zeb003002xxx/zeb003002001/index.txt"},
    {false, 1, 5, L"c:/zeb/zeb000xxxxxx/zeb000000xxx/zeb000000001/zeb000000001-0005.txt"},
    {false, 2001, 5005, L"c:/zeb/zeb000xxxxxx/zeb000002xxx/zeb000002001/zeb000002001-5005.txt"},
    {false, 3002001, 9999, L"c:/zeb/zeb003xxxxxx/zeb003002xxx/zeb003002001/zeb003002001-9999.txt"},
};

// A text and what IsListOfInts and IsListOfIntPairs must say of the list read from it.
// LocalZebService::addRequest refuses a request, with id 0, when the second check fails.
struct ListCase {
    const wchar_t* text;
    bool ints;
    bool intPairs;
};
// The empty list passes both checks, as it has no item that could fail. The pair check looks at
// shape and not at range: (2 -1) passes here, and a version outside 0 to 9999 is turned down only
// when the definition is about to be loaded.
constexpr ListCase kListCases[] = {
    {L"(1 2 3)", true, false},
    {L"()", true, true},
    {L"((1 0) (2 -1) (3 9999))", false, true},
    {L"((1 0) (2) (3 9999))", false, false},
    {L"((1 0) () (3 9999))", false, false},
    {L"((1 0) (1 2 3) (3 9999))", false, false},
    {L"((1 0) (1 ok) (3 9999))", false, false},
    {L"((1 0) (3 ok) (3 9999))", false, false},
    {L"(1 ok 3)", false, false},
};

// The library files the test reads first, so that what reading them interns is there before
// the cells are counted.
constexpr int32_t kWarmUpFiles[][2] = {{1, 1}, {0, 2}, {1, 2}};

// The answer of the test form: it cannot extract definition 1, the second of the request.
std::wstring TestFormErrorText() {
    // The id and version must stay those of the pair (1 1) that checkTestForm requests, or the
    // exact comparison there fails.
    return ZebLoadErrorText(ZebLoadFailure::Extracting, 1, 1);
}

// An (ok ...) answer's entry: a list of a definition tree and the version.
bool IsDefinitionEntry(const Uval* entry, int32_t version) {
    if (entry == nullptr || !entry->isList()) return false;
    const Uval* definition = entry->listValue();
    // The length is checked before cdr() is followed further down, so an entry without a version
    // gives false instead of a null dereference.
    if (Uval::length(definition) != 2 || !definition->isList()) return false;
    const Uval* head = definition->listValue();
    if (head == nullptr ||
        (head->symbolValue() != symFireworkDef && head->symbolValue() != symSobDef)) {
        return false;
    }
    return definition->cdr()->kind() == UvalKindInt && definition->cdr()->intValue() == version;
}

// (missingRights id): the symbol and the one id.
bool IsMissingRightsAnswer(const Uval* answer, int32_t id) {
    return answer != nullptr && answer->symbolValue() == symMissingRights &&
           Uval::length(answer) == 2 && answer->cdr()->kind() == UvalKindInt &&
           answer->cdr()->intValue() == id;
}

// (error text) with the text beginning with the prefix (the whole text when exact).
bool IsErrorAnswer(const Uval* answer, const wchar_t* text, bool exact) {
    // The length of 2 guarantees the second item that is read next.
    if (answer == nullptr || answer->symbolValue() != symError || Uval::length(answer) != 2) {
        return false;
    }
    const wchar_t* found = answer->cdr()->wcsValue();
    if (found == nullptr) return false;
    // The prefix form compares only as many characters as the given text has, so "{Error" matches
    // a text that starts with "{ErrorExtractingFirework}".
    return exact ? std::wcscmp(found, text) == 0
                 : std::wcsncmp(found, text, std::wcslen(text)) == 0;
}

// A failed check clears passed_ for good but does not stop the run, so the later checks still
// execute and must guard their own pointers.
class UnitTest {
public:
    Result run();

private:
    void expect(bool condition) { passed_ = passed_ && condition; }
    void checkPathScheme();
    void readWarmUpFiles();
    void checkListChecks();
    // Requests the list read from the text (none for null), checks the id and the completion
    // around the given processing, and gives the answer.
    Uval* requestAndTake(ZebServiceApi* service, const wchar_t* text, const char* processing);
    // Runs the processing: 'u' for the user-account service, 'z' for the definition service.
    void process(ZebServiceApi* service, const char* processing);
    void checkAnswers();
    void checkFailingAccountService();
    void checkTestForm();
    void checkRelease();
    void checkCellCount(int32_t line);

    bool passed_ = true;
    // The cell count that checkCellCount compares with; run takes it after the warm-up reads.
    int32_t liveCells_ = 0;
    UserAccountServiceApi* userAccounts_ = nullptr;
    ZebServiceApi* service_ = nullptr;
};

// The processing of the requests that wait on the user-account service.
constexpr char kAccountsFirst[] = "uzuz";

void UnitTest::checkPathScheme() {
    wchar_t path[kPathCapacity];
    for (const PathCase& c : kPathCases) {
        const Result result =
            c.index ? ZebIndexPathnameFromId(path, kPathCapacity, L"c:", c.id)
                    : ZebPathnameFromIdAndVersion(path, kPathCapacity, L"c:", c.id, c.version);
        expect(result == Ok && std::wcscmp(path, c.expected) == 0);
    }
}

void UnitTest::readWarmUpFiles() {
    for (const auto& file : kWarmUpFiles) {
        wchar_t path[kPathCapacity];
        ZebPathnameFromIdAndVersion(path, kPathCapacity, DataDirectory(),
                                    static_cast<uint32_t>(file[0]), file[1]);
        wchar_t* text = LoadTextFile(path);
        // Only what the reading interns is wanted, so the tree is freed at once and no result is
        // checked.
        Uval* tree = text != nullptr ? NewTreeFromWcs(text) : nullptr;
        FreeUval(&tree);
        FreeWcs(&text);
    }
}

void UnitTest::checkListChecks() {
    for (const ListCase& c : kListCases) {
        Uval* list = NewTreeFromWcs(c.text);
        expect(IsListOfInts(list) == c.ints);
        expect(IsListOfIntPairs(list) == c.intPairs);
        FreeUval(&list);
    }
}

void UnitTest::process(ZebServiceApi* service, const char* processing) {
    // Any letter other than 'u' runs the definition service.
    for (const char* step = processing; *step != 0; ++step) {
        if (*step == 'u') {
            userAccounts_->processRequests();
        } else {
            service->processRequests();
        }
    }
}

Uval* UnitTest::requestAndTake(ZebServiceApi* service, const wchar_t* text,
                               const char* processing) {
    Uval* pairs = text != nullptr ? NewTreeFromWcs(text) : nullptr;
    const int32_t requestId = service->addRequest(kRequester, pairs);
    // The list is freed before any processing, so the service must be able to answer without the
    // caller's pairs.
    FreeUval(&pairs);
    expect(requestId != 0);
    expect(!service->requestComplete(kRequester, requestId));
    process(service, processing);
    expect(service->requestComplete(kRequester, requestId));
    // Taking the answer also removes the request from the service; the caller must free the
    // answer.
    return service->takeRequestResult(kRequester, requestId);
}

void UnitTest::checkAnswers() {
    Uval* answer = requestAndTake(service_, L"((0 2) (1 1))", kAccountsFirst);
    expect(answer != nullptr && answer->symbolValue() == symOk && Uval::length(answer) == 3);
    // The expect above does not return on failure, so the length is tested again before the
    // entries are reached.
    if (Uval::length(answer) == 3) {
        expect(IsDefinitionEntry(answer->cdr(), 2));
        expect(IsDefinitionEntry(answer->cdr()->cdr(), 1));
    }
    FreeUval(&answer);

    // No index file grants any version of 2147483647.
    answer = requestAndTake(service_, L"((0 2) (0x7fffffff 1) (1 1))", kAccountsFirst);
    // One id without rights withholds the whole request: the granted definitions 0 and 1 are not
    // delivered, and only the refused id is named.
    expect(IsMissingRightsAnswer(answer, 2147483647));
    FreeUval(&answer);

    // A request for nothing is valid and is answered with the bare (ok).
    answer = requestAndTake(service_, nullptr, kAccountsFirst);
    expect(answer != nullptr && answer->symbolValue() == symOk && Uval::length(answer) == 1);
    FreeUval(&answer);

    // A version beyond the newest one of definition 1.
    answer = requestAndTake(service_, L"((1 0x7fffffff) (0 2))", "zuzuz");
    expect(IsMissingRightsAnswer(answer, 1));
    FreeUval(&answer);

    Uval* pairs = NewTreeFromWcs(L"((1 2) (0 2))");
    const int32_t requestId = service_->addRequest(kRequester, pairs);
    FreeUval(&pairs);
    expect(service_->numRequests() == 1);
    // Nothing was processed yet, so there is no forwarded request to cancel at the user-account
    // service.
    expect(service_->cancelRequest(kRequester, requestId) == Ok);
    expect(service_->numRequests() == 0);
}

void UnitTest::checkFailingAccountService() {
    UserAccountServiceApi* failing = NewErrorGeneratingUserAccountService();
    ZebServiceApi* service = NewLocalZebService(failing);
    Uval* pairs = NewTreeFromWcs(L"((1 2) (0 2))");
    const int32_t requestId = service->addRequest(kRequester, pairs);
    FreeUval(&pairs);
    // A single pass is enough only because the failing service has its answer ready as soon as the
    // ids are forwarded. Its error must then come through unchanged.
    service->processRequests();
    Uval* answer = service->takeRequestResult(kRequester, requestId);
    expect(IsErrorAnswer(answer, L"testError", true));
    FreeUval(&answer);
    service->release();
    failing->release();
}

void UnitTest::checkTestForm() {
    ZebServiceApi* service = NewLocalZebServiceForTests(userAccounts_);
    // Definition 0 loads first and definition 1 then fails, so this also covers dropping a partly
    // built answer.
    Uval* answer = requestAndTake(service, L"((0 2) (1 1))", kAccountsFirst);
    expect(IsErrorAnswer(answer, L"{Error", false));
    expect(IsErrorAnswer(answer, TestFormErrorText().c_str(), true));
    FreeUval(&answer);
    service->release();
}

void UnitTest::checkRelease() {
    Uval* pairs = NewTreeFromWcs(L"((1 2) (0 2))");
    expect(service_->addRequest(kRequester, pairs) != 0);
    // Leaves the first request answered but not taken; the second one, added next, is never
    // processed. Releasing the service has to free both.
    process(service_, kAccountsFirst);
    expect(service_->addRequest(kRequester, pairs) != 0);
    FreeUval(&pairs);
    // The definition service goes first, because its destructor may still cancel requests at the
    // user-account service. Both pointers dangle afterwards, so no check that uses them may
    // follow.
    service_->release();
    userAccounts_->release();
}

void UnitTest::checkCellCount(int32_t line) {
    if (Uval::numLiveNodes() == liveCells_) return;
    passed_ = false;
    wchar_t message[400];
    std::swprintf(message, std::size(message),
                  L"ASSERTION FAILED: %s:%d Uval::numUvals() != numUvals\n", __FILE__, line);
    LogWcs(message);
    // Interned symbols can raise the cell count, so the table's contents are logged to help find
    // the one that was added.
    LogWcs(SymbolTable::defaultTable()->symbolsText());
    LogWcs(L"\n");
}

Result UnitTest::run() {
    // The counter is shared by all services in the process, so the test compares it with its
    // starting value and not with zero.
    const int32_t liveRequests = LocalZebService::liveRequestCount();
    checkPathScheme();
    readWarmUpFiles();
    // Must come after the warm-up reads and before the first check that builds a list, or the
    // final comparison would count the wrong cells.
    liveCells_ = Uval::numLiveNodes();
    checkListChecks();
    userAccounts_ = NewLocalUserAccountService();
    service_ = NewLocalZebService(userAccounts_);
    checkAnswers();
    checkFailingAccountService();
    checkTestForm();
    checkRelease();
    expect(LocalZebService::liveRequestCount() == liveRequests);
    checkCellCount(__LINE__);
    return passed_ ? Ok : 1;
}

}  // namespace

Result LocalZebServiceUnitTest() {
    return UnitTest().run();
}

void PrewarmLocalZebServiceUnitTest() {
    // Has an effect on the cell count only when called before LocalZebServiceUnitTest takes its
    // baseline. The text comes from the same function that checkTestForm compares with, so the two
    // cannot drift apart.
    internSymbol(TestFormErrorText().c_str());
}
