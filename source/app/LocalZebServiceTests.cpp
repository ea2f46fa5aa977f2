// Tests of the local definition services beyond their stand-alone self-tests: definition files
// that are missing, unreadable or malformed, ids and versions that name no file of the library,
// the bookkeeping of requests (requesters, early takes, cancels, release), and that the library's
// test definitions deliver and configure. The files of the bad definitions are written into the
// runner's copy of the data directory and removed again.
#include <filesystem>
#include <string>
#include <system_error>

#include "CppUnitLite/TestHarness.h"
#include "app/LocalUserAccountService.h"
#include "app/LocalZebService.h"
#include "definitions/ConfigInterpreter.h"
#include "definitions/ShowModelTestHelpers.h"
#include "definitions/ZebPathname.h"
#include "engine/DefinitionServiceFactoryApi.h"
#include "engine/UserAccountServiceApi.h"
#include "engine/ZebServiceApi.h"
#include "platform/DataDirectory.h"
#include "platform/PlatformTestHelpers.h"
#include "values/Uval.h"
#include "values/UvalReader.h"

namespace {

constexpr int32_t kRequester = 0;
// A definition of the tests' own, in a folder of the library that holds nothing else.
constexpr int32_t kScratchId = 999001;
constexpr wchar_t kScratchFolder[] = L"/zeb/zeb000xxxxxx/zeb000999xxx";
// Where the unsigned form of id -2 would lie.
constexpr wchar_t kNegativeIdFolder[] = L"/zeb/zeb4294xxxxxx";

std::string LibraryBytes(const wchar_t* folder) {
    return BytesFromUtf8Wcs(std::wstring(DataDirectory()) + folder);
}

// Writes the file of the definition's index (version < 0) or of a version, with its folders.
bool WriteLibraryFile(uint32_t id, int32_t version, const std::string& bytes) {
    wchar_t path[kDataDirectoryCapacity];
    const Result made =
        version < 0 ? ZebIndexPathnameFromId(path, kDataDirectoryCapacity, DataDirectory(), id)
                    : ZebPathnameFromIdAndVersion(path, kDataDirectoryCapacity, DataDirectory(), id,
                                                  version);
    if (made != Ok) return false;
    const std::filesystem::path file(BytesFromUtf8Wcs(path));
    std::error_code error;
    std::filesystem::create_directories(file.parent_path(), error);
    return WriteFileBytes(file.string(), bytes);
}

std::string ErrorAnswerText(ZebLoadFailure failure, int32_t id, int32_t version) {
    std::string text = "(error \"";
    for (const wchar_t unit : ZebLoadErrorText(failure, id, version)) {
        text += unit == L'\n' ? std::string("\\n") : std::string(1, static_cast<char>(unit));
    }
    return text + "\")";
}

}  // namespace

struct LocalZebServiceFixture : TestFixture {
    int32_t numUvals = 0;
    int32_t liveZebRequests = 0;
    int32_t liveAccountRequests = 0;
    UserAccountServiceApi* userAccounts = nullptr;
    ZebServiceApi* service = nullptr;

    void setUp() override {
        numUvals = Uval::numUvals();
        liveZebRequests = LocalZebService::liveRequestCount();
        liveAccountRequests = LocalUserAccountService::liveRequestCount();
        userAccounts = NewLocalUserAccountService();
        service = NewLocalZebService(userAccounts);
    }
    void tearDown() override {
        service->release();
        userAccounts->release();
        std::error_code error;
        std::filesystem::remove_all(LibraryBytes(kScratchFolder), error);
        std::filesystem::remove_all(LibraryBytes(kNegativeIdFolder), error);
        CHECK_EQUAL(liveZebRequests, LocalZebService::liveRequestCount());
        CHECK_EQUAL(liveAccountRequests, LocalUserAccountService::liveRequestCount());
        CHECK_EQUAL(numUvals, Uval::numUvals());
    }

    // Requests the pairs the text reads as, serves the request with both services and gives the
    // answer, or null when the request was refused or not served.
    Uval* answerTo(const wchar_t* pairsText) {
        Uval* pairs = NewTreeFromWcs(pairsText);
        const int32_t requestId = service->addRequest(kRequester, pairs);
        FreeUval(&pairs);
        if (requestId == 0) return nullptr;
        service->processRequests();
        userAccounts->processRequests();
        service->processRequests();
        return service->takeRequestResult(kRequester, requestId);
    }
    SimpleString printedAnswerTo(const wchar_t* pairsText) {
        Uval* answer = answerTo(pairsText);
        return answer != nullptr ? PrintedAndFreed(answer) : SimpleString("no answer");
    }
};

TEST_F(LocalZebService, BadDefinitionFilesGiveKeyedErrors) {
    struct Case {
        int32_t version;
        const char* bytes;  // null: no file
        ZebLoadFailure failure;
    };
    const Case kCases[] = {
        {1, nullptr, ZebLoadFailure::Loading},
        {2, "(fireworkDef 999001 (numLaunches 1", ZebLoadFailure::Parsing},
        {3, "(fireworkDef 999001 \"unended)", ZebLoadFailure::Parsing},
        {4, "", ZebLoadFailure::Extracting},
        {5, "; only a comment\n", ZebLoadFailure::Extracting},
        {6, "42", ZebLoadFailure::Extracting},
        {7, "()", ZebLoadFailure::Extracting},
        {8, "(script (fireworks))", ZebLoadFailure::Extracting},
        {9, "(fireworkDef 7 (numLaunches 1) (launch 0))", ZebLoadFailure::Extracting},
        {10, "(fireworkDef)", ZebLoadFailure::Extracting},
    };
    CHECK(WriteLibraryFile(kScratchId, -1, "20000\n"));
    for (const Case& c : kCases) {
        if (c.bytes != nullptr) CHECK(WriteLibraryFile(kScratchId, c.version, c.bytes));
        const std::wstring pairs =
            L"((0 1) (" + std::to_wstring(kScratchId) + L" " + std::to_wstring(c.version) + L"))";
        CHECK_EQUAL(ErrorAnswerText(c.failure, kScratchId, c.version).c_str(),
                    printedAnswerTo(pairs.c_str()));
    }
    // A folder where the file should be cannot be loaded either.
    CHECK(WriteLibraryFile(kScratchId, 11, "(fireworkDef 999001)"));
    wchar_t path[kDataDirectoryCapacity];
    ZebPathnameFromIdAndVersion(path, kDataDirectoryCapacity, DataDirectory(), kScratchId, 12);
    std::error_code error;
    std::filesystem::create_directories(BytesFromUtf8Wcs(path), error);
    CHECK_EQUAL(ErrorAnswerText(ZebLoadFailure::Loading, kScratchId, 12).c_str(),
                printedAnswerTo(L"((999001 11) (999001 12))"));
}

// Ids and versions beyond the library's numbering are refused before a path is made from them:
// the files that such a path would reach are there and would deliver.
TEST_F(LocalZebService, NumbersOutsideTheLibraryMakeNoPath) {
    CHECK(WriteLibraryFile(static_cast<uint32_t>(-2), 0, "(fireworkDef -2)"));
    CHECK_EQUAL(ErrorAnswerText(ZebLoadFailure::Loading, -2, 0).c_str(),
                printedAnswerTo(L"((-2 0))"));
    CHECK(WriteLibraryFile(kScratchId, -1, "20000\n"));
    CHECK(WriteLibraryFile(kScratchId, 10000, "(fireworkDef 999001)"));
    CHECK(WriteLibraryFile(kScratchId, 9999, "(fireworkDef 999001)"));
    CHECK_EQUAL(ErrorAnswerText(ZebLoadFailure::Loading, kScratchId, 10000).c_str(),
                printedAnswerTo(L"((999001 10000))"));
    CHECK_EQUAL(ErrorAnswerText(ZebLoadFailure::Loading, kScratchId, -1).c_str(),
                printedAnswerTo(L"((999001 -1))"));
    CHECK_EQUAL("(ok ((fireworkDef 999001) 9999))", printedAnswerTo(L"((999001 9999))"));
    // The rights are checked first: a negative id has no index file, so it has no version above 0.
    CHECK_EQUAL("(missingRights -2 1)", printedAnswerTo(L"((-2 1) (0 1) (1 3))"));
}

TEST_F(LocalZebService, RightsComeFromTheIndexFiles) {
    struct Case {
        const char* index;  // null: no index file
        const char* expected;
    };
    const Case kCases[] = {
        {nullptr, "(missingRights 999001)"},
        {"1", "(ok ((fireworkDef 999001) 1))"},
        {"; the newest version\n1\n", "(ok ((fireworkDef 999001) 1))"},
        {"0", "(missingRights 999001)"},
        {"1.5", "(missingRights 999001)"},
        {"(1)", "(missingRights 999001)"},
        {"one", "(missingRights 999001)"},
    };
    CHECK(WriteLibraryFile(kScratchId, 1, "(fireworkDef 999001)"));
    for (const Case& c : kCases) {
        if (c.index != nullptr) CHECK(WriteLibraryFile(kScratchId, -1, c.index));
        CHECK_EQUAL(c.expected, printedAnswerTo(L"((999001 1))"));
    }
}

// An insert that names no version asks for version 0: the newest the user may have comes.
TEST_F(LocalZebService, VersionZeroIsTheNewestGranted) {
    CHECK(WriteLibraryFile(kScratchId, 1, "(fireworkDef 999001 (numLaunches 1))"));
    CHECK(WriteLibraryFile(kScratchId, 2, "(fireworkDef 999001)"));
    CHECK_EQUAL(ErrorAnswerText(ZebLoadFailure::Loading, kScratchId, 0).c_str(),
                printedAnswerTo(L"((999001 0))"));
    CHECK(WriteLibraryFile(kScratchId, -1, "2"));
    CHECK_EQUAL("(ok ((fireworkDef 999001) 2))", printedAnswerTo(L"((999001 0))"));
    CHECK_EQUAL("(ok ((fireworkDef 999001 (numLaunches 1)) 1) ((fireworkDef 999001) 2))",
                printedAnswerTo(L"((999001 1) (999001 0))"));
}

TEST_F(LocalZebService, TestFormOfTheAccountsWithholdsDefinitionOne) {
    UserAccountServiceApi* testAccounts = NewLocalUserAccountServiceForTests();
    Uval* ids = NewTreeFromWcs(L"(1 0 -5)");
    const int32_t requestId = testAccounts->addRequest(kRequester, ids);
    FreeUval(&ids);
    testAccounts->processRequests();
    CHECK_EQUAL("(ok (1 0) (0 3) (-5 0))",
                PrintedAndFreed(testAccounts->takeRequestResult(kRequester, requestId)));
    testAccounts->release();
}

TEST_F(LocalZebService, RequestsAreRefusedUnlessTheyNameDefinitions) {
    for (const wchar_t* text : {L"(1 2)", L"((1 2) (3))", L"((1 2.0))", L"((1 2) ok)"}) {
        Uval* list = NewTreeFromWcs(text);
        CHECK_EQUAL(0, service->addRequest(kRequester, list));
        FreeUval(&list);
    }
    Uval* pairs = NewTreeFromWcs(L"((1 2))");
    CHECK_EQUAL(0, userAccounts->addRequest(kRequester, pairs));
    FreeUval(&pairs);
    CHECK_EQUAL(0, service->numRequests());
    CHECK_EQUAL(0, userAccounts->numRequests());
}

TEST_F(LocalZebService, RequestsBelongToTheirRequester) {
    Uval* pairs = NewTreeFromWcs(L"((0 1))");
    const int32_t first = service->addRequest(5, pairs);
    const int32_t second = service->addRequest(6, pairs);
    FreeUval(&pairs);
    CHECK(first != 0 && second != 0 && first != second);
    service->processRequests();
    userAccounts->processRequests();
    service->processRequests();
    CHECK(service->requestComplete(5, first));
    CHECK(!service->requestComplete(6, first));
    CHECK(service->takeRequestResult(6, first) == nullptr);
    CHECK_EQUAL(1, service->cancelRequest(5, second));
    CHECK_EQUAL(2, service->numRequests());
    const SimpleString answer = PrintedAndFreed(service->takeRequestResult(5, first));
    CHECK_EQUAL_PREFIX("(ok ((fireworkDef 0 (", answer);
    CHECK_EQUAL_SUFFIX(") 1))", answer);
    CHECK_EQUAL(Ok, service->cancelRequest(6, second));
    CHECK_EQUAL(0, service->numRequests());
    CHECK_EQUAL(1, service->cancelRequest(6, second));
}

// A request dropped while it waits for its rights drops the account service's request too.
TEST_F(LocalZebService, DroppedRequestsCancelTheirRightsRequests) {
    Uval* pairs = NewTreeFromWcs(L"((0 1) (1 1))");
    const int32_t taken = service->addRequest(kRequester, pairs);
    const int32_t cancelled = service->addRequest(kRequester, pairs);
    const int32_t released = service->addRequest(kRequester, pairs);
    FreeUval(&pairs);
    service->processRequests();
    CHECK_EQUAL(3, userAccounts->numRequests());
    CHECK(!service->requestComplete(kRequester, taken));
    CHECK(service->takeRequestResult(kRequester, taken) == nullptr);
    CHECK_EQUAL(Ok, service->cancelRequest(kRequester, cancelled));
    CHECK_EQUAL(1, service->numRequests());
    CHECK_EQUAL(1, userAccounts->numRequests());
    CHECK(released != 0);
    service->release();
    service = NewLocalZebService(userAccounts);
    CHECK_EQUAL(0, userAccounts->numRequests());
}

// Every version the library holds of its test definitions is delivered whole and configures.
TEST_F(LocalZebService, LibraryDefinitionsDeliverAndConfigure) {
    Uval* answer = answerTo(L"((0 1) (0 2) (0 3) (1 1) (1 2))");
    CHECK(answer != nullptr);
    CHECK_EQUAL(6, Uval::length(answer));
    ConfigInterpreter* record = NewConfigInterpreter(0);
    int32_t count = 0;
    for (const Uval* entry = answer != nullptr ? answer->cdr() : nullptr; entry != nullptr;
         entry = entry->cdr(), ++count) {
        const Uval* definition = entry->listValue()->listValue();
        const std::wstring pcs = L"(fireworkInstance (fireworkDef " +
                                 std::to_wstring(definition->cdr()->intValue()) +
                                 L") (randomSeed 131))";
        Uval* pcsTree = NewTreeFromWcs(pcs.c_str());
        CHECK_EQUAL(Ok, record->Configure(definition, pcsTree, nullptr));
        CHECK(record->maxVisibleSteps() > 0);
        FreeUval(&pcsTree);
    }
    CHECK_EQUAL(5, count);
    DeleteConfigInterpreter(record);
    FreeUval(&answer);
}

TEST_F(LocalZebService, StartUpInstallsTheLocalServicesForTheEngine) {
    const DefinitionServiceFactoryApi* factory = InstalledDefinitionServiceFactory();
    CHECK(factory != nullptr);
    UserAccountServiceApi* accounts = factory->newUserAccountService();
    ZebServiceApi* definitions = factory->newZebService(accounts);
    CHECK(dynamic_cast<LocalUserAccountService*>(accounts) != nullptr);
    CHECK(dynamic_cast<LocalZebService*>(definitions) != nullptr);
    definitions->release();
    accounts->release();
}
