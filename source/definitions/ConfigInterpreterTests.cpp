// Tests of the ConfigInterpreter record: the built-in records, the launch speed, the fountain
// scan, the first-error latch with the record's own message, the attribute-list and indexed
// checks, and the table-driven reading of numeric attributes.
#include <array>
#include <string>

#include "CppUnitLite/TestHarness.h"
#include "definitions/ConfigInterpreter.h"
#include "definitions/DefinitionTestHelpers.h"
#include "definitions/FireworkDefKeywords.h"
#include "values/Symbol.h"
#include "values/SymbolTable.h"
#include "values/Uval.h"
#include "values/UvalReader.h"
#include "values/WellKnownSymbols.h"

// Runs ConfigInterpreter through its checks one group at a time, on a record of kind 0 built
// afresh for each test. The count of live Uvals is taken before that record exists and compared
// after it is deleted, so a tree a test forgets to free makes that test fail. Text cases go
// through a parsed tree into one reading method, and the latched message is compared with the
// expected text. Since the latch keeps the first error, the record is set back to its defaults
// between such cases.
struct ConfigInterpreterFixture : TestFixture {
    int32_t numUvals = 0;
    ConfigInterpreter* record = nullptr;

    void setUp() override {
        numUvals = Uval::numUvals();
        record = NewConfigInterpreter(0);
    }
    void tearDown() override {
        DeleteConfigInterpreter(record);
        CHECK_EQUAL(numUvals, Uval::numUvals());
    }

    // The message of the record's error after the check, "" for none; the record starts afresh.
    template <class Check>
    std::string messageOf(const wchar_t* text, Check check) {
        // Opens the error latch again; otherwise the message of an earlier case would stand for
        // this one too.
        record->setDefaults();
        Uval* tree = NewTreeFromWcs(text);
        check(tree);
        // The tree goes before the message is read, so a message that pointed into the tree would
        // show up here. The returned string is a copy and outlives the next setDefaults.
        FreeUval(&tree);
        return record->hasError() ? AsciiFromWcs(record->sourceError().message()) : std::string();
    }
};

// Both built-in kinds share all their values except the upward launch speed, the visible steps and
// the shell def's kind, which equals the number passed to NewConfigInterpreter. The case table
// therefore holds only what differs, and the loop body spells out the rest.
TEST_F(ConfigInterpreter, BuiltInRecords) {
    struct Case {
        int32_t which;
        float launchUp;
        int32_t maxVisibleSteps;
    };
    constexpr Case kCases[] = {{0, 6.5f, 45}, {1, 0.0f, 195}};
    for (const Case& c : kCases) {
        ConfigInterpreter* r = NewConfigInterpreter(c.which);
        CHECK_EQUAL(1u, r->numLaunches());
        LaunchParams launch;
        r->launch(&launch, 0);
        CHECK(launch.velocity.equals(Vec3{0.0f, c.launchUp, 0.0f}));
        CHECK(launch.position.equals(Vec3{}));
        CHECK_EQUAL(0, launch.shellDef);
        // Exact float comparison works here because the values are stored constants and not
        // results of arithmetic.
        CHECK(launch.coneAngle == 25.0f && launch.randomSpeedReduction == 0.1f);
        CHECK_EQUAL(1u, r->numShellDefs());
        ShellDefParams shellDef;
        r->shellDefParameters(&shellDef, 0);
        CHECK_EQUAL(c.which, shellDef.kind);
        CHECK_EQUAL(c.maxVisibleSteps, r->maxVisibleSteps());
        CHECK_EQUAL(0u, r->numTrailDefs());
        CHECK_EQUAL(0u, r->numImageRendererDefs_);
        CHECK_EQUAL(static_cast<Symbol*>(nullptr), r->name());
        CHECK_EQUAL(symShells, r->category_);
        CHECK_EQUAL(symEmpty, r->notes_);
        CHECK_EQUAL(symCaliber3Inch, r->caliberName_);
        CHECK(r->caliber_ == 0.076f);
        // The colours of the smallest caliber class.
        constexpr int32_t kSmallest[3] = {0x222946, 0x626986, 0x002DE8};
        for (int32_t i = 0; i < 3; ++i) CHECK_EQUAL_HEX(kSmallest[i], r->caliberColors_[i]);
        CHECK_EQUAL(symEmpty, r->productIdentifier_);
        CHECK_EQUAL(L'\0', r->chainInfo_[0]);
        CHECK_EQUAL(-1, r->parentSobInstanceId());
        CHECK_EQUAL(0, r->numChildSobInstanceIds());
        CHECK_EQUAL(9, r->iconSnapshotDelaySteps_);
        CHECK(r->iconSnapshotPixelsPerMeter_ == 0.8f);
        CHECK(!r->hasError());
        DeleteConfigInterpreter(r);
    }
    // Deleting a null record must be harmless.
    DeleteConfigInterpreter(nullptr);
}

// The speed comes from the launch's velocity if it has one, else from a gerb of the shell def the
// launch names. Each step below takes away one source and expects the result 1 once nothing is
// left to derive a speed from.
TEST_F(ConfigInterpreter, LaunchSpeed) {
    float speed = 0.0f;
    CHECK_EQUAL(Ok, record->launchSpeed(&speed));
    CHECK(speed == 6.5f);
    // A launch without velocity flies at the speed of its shell def's first gerb.
    record->launches_[0].velocity = Vec3{};
    // Velocity is zero and the shell def has not been given a gerb yet, so there is no speed to
    // report.
    CHECK_EQUAL(1, record->launchSpeed(&speed));
    record->shellDefs_[0].numGerbs = 1;
    record->shellDefs_[0].gerbs[0].speed = 12.0f;
    CHECK_EQUAL(Ok, record->launchSpeed(&speed));
    CHECK(speed == 12.0f);
    // An index of -1 names no shell def, so the gerb set up above can no longer be reached.
    record->launches_[0].shellDef = -1;
    CHECK_EQUAL(1, record->launchSpeed(&speed));
    record->numLaunches_ = 0;
    CHECK_EQUAL(1, record->launchSpeed(&speed));
}

TEST_F(ConfigInterpreter, SetDefaultsReleasesWhatTheRecordOwns) {
    // Count and array are set together, and the array comes from new[], because the record takes
    // ownership and setDefaults must release it.
    record->numChildSobInstanceIds_ = 2;
    record->childSobInstanceIds_ = new int32_t[2]{7, 8};
    record->numCustomizations_ = 1;
    record->customizations_[0].label = kwDummyLabel;
    record->customizations_[0].value = Uval::initInt(5);
    CustomizationEntry entry;
    record->customization(&entry, 0);
    CHECK_EQUAL(kwDummyLabel, entry.label);
    CHECK_EQUAL(5, entry.value.intValue());
    record->variation_ = NewTreeFromWcs(L"((:a 1))");
    // The accessor hands out a separate copy: equal in content, different in address, and the
    // caller's to free. Without the FreeUval below, the count in tearDown would not match.
    Uval* variation = record->variation();
    CHECK(variation != nullptr && variation != record->variation_);
    CHECK(variation != nullptr && variation->deepEquals(record->variation_));
    FreeUval(&variation);
    record->setDefaults();
    CHECK_EQUAL(0, record->numChildSobInstanceIds());
    CHECK(record->childSobInstanceIds_ == nullptr);
    CHECK_EQUAL(0, record->numCustomizations());
    // The entry itself must become nil, not merely fall outside the count, or its old value would
    // linger in the slot.
    CHECK(record->customizations_[0].value.isNil());
    // The variation belongs to the record until it is deleted or the next Configure.
    CHECK(record->variation_ != nullptr);
}

TEST_F(ConfigInterpreter, OnlyTheFirstErrorIsKeptAndEachRecordKeepsItsOwn) {
    ConfigInterpreter* other = NewConfigInterpreter(1);
    Uval* tree = NewTreeFromWcs(L"(fireworkDef 0\n (shellDef 0\n (gravity 9)))");
    // Walks to the nested attribute: two steps along the outer list reach the shellDef element,
    // listValue enters it, and two more steps pass its name and index to reach (gravity 9).
    const Uval* gravity = tree->cdr()->cdr()->listValue()->cdr()->cdr();
    record->setError(gravity, tree, L"First.\n");
    const int32_t line = record->sourceError().line();
    CHECK_EQUAL(2, line);
    // The context is asked of the class and not of a record, so it is checked now, while the error
    // just set is the latest one.
    CHECK(std::wstring(SourceError::context()).find(L"gravity") != std::wstring::npos);
    // A message composed in a buffer that is gone afterwards.
    std::wstring composed = L"Second.\n";
    // The buffer is overwritten right after the call, so the later comparison with "Second."
    // passes only if the record keeps its own copy of the text.
    other->setError(tree, tree, composed.c_str());
    composed.assign(L"Overwritten");
    // The latch is already closed by the first error, so this call must change neither the message
    // nor the line.
    record->setError(tree, tree, L"Third.\n");
    CHECK_EQUAL("First.\n", AsciiFromWcs(record->sourceError().message()).c_str());
    CHECK_EQUAL(line, record->sourceError().line());
    CHECK_EQUAL("Second.\n", AsciiFromWcs(other->sourceError().message()).c_str());
    // A new Configure starts from the defaults, with the latch open again.
    record->setDefaults();
    CHECK(!record->hasError());
    FreeUval(&tree);
    DeleteConfigInterpreter(other);
}

// A plain attribute may occur once, while a name from the subsection list, such as gerb, may
// repeat because its entries are told apart by index. Elements that are not named attributes, such
// as 5, () or (3 4), are passed over. An include is admitted without being listed, yet a second
// one still counts as a duplicate.
TEST_F(ConfigInterpreter, AttributeListsRefuseDuplicatesAndStrangers) {
    struct Case {
        const wchar_t* text;
        const char* message;
    };
    constexpr Case kCases[] = {
        {L"((gravity 1) (spin 2) (gerb 0) (gerb 1) (print 1) 5 () (3 4))", ""},
        {L"((gravity 1) (spin 2) (gravity 3))", "Duplicate attribute.\n"},
        {L"((include a) (include b))", "Duplicate attribute.\n"},
        {L"((gravity 1) (spinning 2))", "Unexpected attribute.\n"},
        {L"((gerb 0) (gravity 1) (layer 0))", "Unexpected attribute.\n"},
    };
    Uval* allowed = FireworkDefKeywords(FireworkDefList::shellDefAttributeList);
    Uval* allowedSub = FireworkDefKeywords(FireworkDefList::shellDefSubsectionList);
    for (const Case& c : kCases) {
        const std::string message = messageOf(c.text, [&](Uval* tree) {
            const Result result = record->checkAttributeList(tree, allowed, allowedSub, tree);
            // The return value and the latch must agree: 1 exactly when an error was recorded.
            CHECK_EQUAL(record->hasError() ? 1 : 0, result);
        });
        CHECK_EQUAL(c.message, message.c_str());
    }
    // Without allowed lists only print and include pass.
    CHECK_EQUAL("", messageOf(L"((print 1) (include \"a\"))", [&](Uval* tree) {
                        record->checkAttributeList(tree, nullptr, nullptr, tree);
                    }).c_str());
    CHECK_EQUAL("Unexpected attribute.\n", messageOf(L"((spin 1))", [&](Uval* tree) {
                                               record->checkAttributeList(tree, nullptr, nullptr,
                                                                          tree);
                                           }).c_str());
}

// Entries may come in any order, but each index from 0 to count - 1 must occur exactly once. Count
// and index are truncated, so numLaunches 2.9 means 2 and launch 0.7 means launch 0. With the
// limits 1 and 20 used here, counts of 21, 0 and -1 are refused and the output is 0.
TEST_F(ConfigInterpreter, IndexedSectionsNeedEveryEntryOnce) {
    struct Case {
        const wchar_t* text;
        const char* message;
        uint32_t count;
    };
    // A count out of range is never left in the record; one in range is, whatever follows.
    constexpr Case kCases[] = {
        {L"((numLaunches 2) (launch 1 (coneAngle 3)) (launch 0))", "", 2},
        {L"((numLaunches 2.9) (launch 1) (launch 0))", "", 2},
        {L"((numLaunches 2) (launch 0.7) (launch 1))", "", 2},
        {L"((numLaunches 2) (launch 0 (coneAngle 3)))", "Missing specification for launch #1.\n",
         2},
        {L"((numLaunches 2) (launch 1))", "Missing specification for launch #0.\n", 2},
        {L"((numLaunches 2) (launch 2))",
         "Index must be in the range 0 to max - 1.  See manual for range.\n", 2},
        {L"((numLaunches 1) (launch 0) (launch 0))",
         "Indexed attribute must be specified only once.\n", 1},
        {L"((numLaunches 1) (launch))",
         "Indexed attribute must specify index, e.g., (trailDef 0 (...)).\n", 1},
        {L"((numLaunches 1) (launch x))",
         "Indexed attribute must specify index, e.g., (trailDef 0 (...)).\n", 1},
        {L"((numLaunches 1) (launch 0 (speed 3)))", "Unexpected attribute.\n", 1},
        {L"((numLaunches 21))", "Invalid range for indexed attribute.\n", 0},
        {L"((numLaunches 0))", "Invalid range for indexed attribute.\n", 0},
        {L"((numLaunches -1))", "Invalid range for indexed attribute.\n", 0},
        {L"((launch 0))", "Missing attribute: numLaunches.\n", 0},
    };
    Uval* allowed = FireworkDefKeywords(FireworkDefList::launchAttributeList);
    for (const Case& c : kCases) {
        // A start value no case expects, so that an expected 0 proves the call wrote the count and
        // did not just leave it alone.
        uint32_t count = 99;
        const std::string message = messageOf(c.text, [&](Uval* tree) {
            record->indexedAttribute(tree, 1, symLaunch, symNumLaunches, &count, 20, allowed,
                                     nullptr);
        });
        CHECK_EQUAL(c.message, message.c_str());
        CHECK_EQUAL(c.count, count);
    }
    // With a minimum of 0 an absent count is no entries at all.
    uint32_t count = 99;
    CHECK_EQUAL("", messageOf(L"((numLaunches 1))", [&](Uval* tree) {
                        // The tree declares only launches. For shell defs that is an absent count
                        // with no entries, which reads as Ok.
                        CHECK_EQUAL(Ok, record->readShellDefList(tree));
                        count = record->numShellDefs();
                    }).c_str());
    CHECK_EQUAL(0u, count);
}

// Three launches are declared and index 2 has no entry. There is no element to point at, so the
// error takes the position of the entry before it.
TEST_F(ConfigInterpreter, AnUndeclaredIndexIsReportedAtThePreviousEntry) {
    Uval* tree = NewTreeFromWcs(L"((numLaunches 3)\n (launch 0)\n (launch 1)\n (shellDef 9))");
    uint32_t count = 0;
    CHECK_EQUAL(1, record->indexedAttribute(tree, 1, symLaunch, symNumLaunches, &count, 20, nullptr,
                                            nullptr));
    CHECK_EQUAL(3, record->sourceError().line());  // the line of (launch 1)
    FreeUval(&tree);
}

namespace {

// A block of each field kind the rows fill.
struct TestBlock {
    float f;
    int32_t index;
    uint32_t steps;
    uint32_t rounded;
    uint32_t halfUp;
};

// These stay null until the test interns them. The rule rows hold the addresses of these
// variables, so the table can be built first and still see the symbols assigned later.
Symbol* symTestF = nullptr;
Symbol* symTestIndex = nullptr;
Symbol* symTestSteps = nullptr;
Symbol* symTestOldSteps = nullptr;
Symbol* symTestRounded = nullptr;
Symbol* symTestHalfUp = nullptr;

// Each row gives name, conversion, default, range, message and target field, with an optional
// second name at the end. UpToCount makes the upper limit depend on the record: with 2 trail defs,
// testIndex may run from -1 to 1. The rows are worked in this order, which decides what is already
// filled when one fails.
const std::array<AttributeRule<TestBlock>, 5> kTestRules = {{
    {&symTestF, AttributeConversion::Float, -0.2, Closed(-1.0, 1.0), L"F.\n", &TestBlock::f},
    {&symTestIndex, AttributeConversion::IntTruncated, -1,
     UpToCount(-1, AttributeCount::TrailDefs, -1), L"Index.\n", &TestBlock::index},
    {&symTestSteps, AttributeConversion::IntTruncated, 2400, Closed(0, 2400), L"Steps.\n",
     &TestBlock::steps, &symTestOldSteps},
    {&symTestRounded, AttributeConversion::IntRoundedEven, 40, Closed(1, 2400), L"Rounded.\n",
     &TestBlock::rounded},
    {&symTestHalfUp, AttributeConversion::IntRoundedHalfUp, 0, AnyNumber, L"HalfUp.\n",
     &TestBlock::halfUp},
}};

}  // namespace

TEST_F(ConfigInterpreter, AttributesAreReadByTheirRows) {
    // The symbols must exist before the first readAttributes call, which looks the attributes up
    // through them.
    symTestF = internSymbol(L"testF");
    symTestIndex = internSymbol(L"testIndex");
    symTestSteps = internSymbol(L"testSteps");
    symTestOldSteps = internSymbol(L"testOldSteps");
    symTestRounded = internSymbol(L"testRounded");
    symTestHalfUp = internSymbol(L"testHalfUp");
    struct Case {
        const wchar_t* text;
        const char* message;
        TestBlock expected;  // the fields read before the error
    };
    // A value is converted and stored before its range is checked, so a failing row still leaves
    // its value: 1.5 stays in f, and 0.5 rounds to 0 and then misses the minimum of 1. A value of
    // the wrong type leaves the default. Ties round to even, 1.5 and 2.5 both giving 2, while
    // half-up turns 2.5 into 3 and -0.7 into 0. If both step names occur, testSteps wins over
    // testOldSteps.
    const Case kCases[] = {
        {L"()", "", {-0.2f, -1, 2400, 40, 0}},
        {L"((testF 1) (testIndex 1) (testSteps 0) (testRounded 2400.4) (testHalfUp 2.5))",
         "",
         {1.0f, 1, 0, 2400, 3}},
        {L"((testSteps 20) (testOldSteps 30) (testRounded 1.5) (testHalfUp -0.7))",
         "",
         {-0.2f, -1, 20, 2, 0}},
        {L"((testOldSteps 30) (testRounded 2.5) (testHalfUp -5))",
         "",
         {-0.2f, -1, 30, 2, static_cast<uint32_t>(-4)}},  // -5 + 0.5 truncates to -4
        {L"((testF 1.5))", "F.\n", {1.5f, 0, 0, 0, 0}},
        {L"((testF))", "F.\n", {-0.2f, 0, 0, 0, 0}},
        {L"((testF \"0.5\"))", "F.\n", {-0.2f, 0, 0, 0, 0}},
        {L"((testIndex 2))", "Index.\n", {-0.2f, 2, 0, 0, 0}},
        {L"((testIndex -2))", "Index.\n", {-0.2f, -2, 0, 0, 0}},
        {L"((testSteps -1))", "Steps.\n", {-0.2f, -1, static_cast<uint32_t>(-1), 0, 0}},
        {L"((testSteps 12.9) (testRounded 0.5))", "Rounded.\n", {-0.2f, -1, 12, 0, 0}},
        {L"((testHalfUp x))", "HalfUp.\n", {-0.2f, -1, 2400, 40, 0}},
    };
    for (const Case& c : kCases) {
        record->setDefaults();
        // Fixes the upper limit of testIndex at 1, so 1 passes and 2 fails.
        record->numTrailDefs_ = 2;
        // Zeroed, so that fields behind a failing row are seen to be untouched: they stay 0
        // instead of holding their defaults.
        TestBlock block{};
        Uval* entry = NewTreeFromWcs(c.text);
        const Result result = record->readAttributes(kTestRules, block, entry, entry, entry);
        FreeUval(&entry);
        const std::string message =
            record->hasError() ? AsciiFromWcs(record->sourceError().message()) : std::string();
        CHECK_EQUAL(c.message, message.c_str());
        CHECK_EQUAL(message.empty() ? Ok : 1, result);
        // The default is written as the double -0.2 and stored as a float, which gives the same
        // value as -0.2f, so exact comparison holds.
        CHECK(block.f == c.expected.f);
        CHECK_EQUAL(c.expected.index, block.index);
        CHECK_EQUAL(c.expected.steps, block.steps);
        CHECK_EQUAL(c.expected.rounded, block.rounded);
        CHECK_EQUAL(c.expected.halfUp, block.halfUp);
    }
}

// A gerb counts only if it has both :fountainAngle and :fountainSpeed, in either order, and sits
// under numeric indices. At most 2 are listed. The record is customizable when exactly the highest
// shell def holds such a pair: a third gerb, or a higher shell def without any, leaves the flag
// false.
TEST_F(ConfigInterpreter, FountainGerbsCustomizeTheHighestShellDef) {
    struct Case {
        const wchar_t* text;
        int32_t numGerbs;
        bool customizable;
    };
    constexpr Case kCases[] = {
        {L"(fireworkDef (shellDef 0 (gerb 0 (up :fountainAngle))))", 0, false},
        {L"(fireworkDef (shellDef 0) (shellDef 1 (gerb 0 (up :fountainAngle) (speed "
         L":fountainSpeed)) (gerb 1 (speed :fountainSpeed) (up :fountainAngle))))",
         2, true},
        {L"(fireworkDef (shellDef 1 (gerb 0 (up :fountainAngle) (speed :fountainSpeed)) (gerb 1 "
         L"(up :fountainAngle) (speed :fountainSpeed)) (gerb 2 (up :fountainAngle) (speed "
         L":fountainSpeed))))",
         2, false},
        {L"(fireworkDef (shellDef 0 (gerb 0 (up :fountainAngle) (speed :fountainSpeed))) "
         L"(shellDef 1))",
         1, false},
        {L"(fireworkDef (shellDef x (gerb 0 (up :fountainAngle) (speed :fountainSpeed))))", 0,
         false},
        {L"(fireworkDef (shellDef 0 (gerb y (up :fountainAngle)) (gerb 0 (up #(0 1 0)))))", 0,
         false},
    };
    for (const Case& c : kCases) {
        Uval* tree = NewTreeFromWcs(c.text);
        // The record is not reset between cases, so the scan has to start over by itself; the case
        // after the customizable one would otherwise inherit its flag.
        record->findFountainGerbs(tree);
        FreeUval(&tree);
        CHECK_EQUAL(c.numGerbs, record->numFountainGerbs_);
        CHECK_EQUAL(c.customizable, record->isCustomizableFountain_);
    }
    FountainGerb pair{};
    Uval* tree = NewTreeFromWcs(
        L"(fireworkDef (shellDef 3 (gerb 1 (speed :fountainSpeed) (up "
        L":fountainAngle))))");
    record->findFountainGerbs(tree);
    FreeUval(&tree);
    record->fountainGerb(&pair, 0);
    // The numbers are those written in the definition, 3 and 1, and not positions in the list,
    // which would both be 0.
    CHECK_EQUAL(3, pair.shellDef);
    CHECK_EQUAL(1, pair.gerb);
}
