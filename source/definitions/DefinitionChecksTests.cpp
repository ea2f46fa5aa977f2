// Tests of the shared checks of the section readers: custom pattern strings, velocity and colour
// ranges, the up-vector fallback and which labels a definition defines.
#include "CppUnitLite/TestHarness.h"
#include "definitions/DefinitionChecks.h"
#include "values/SymbolTable.h"
#include "values/Uval.h"
#include "values/UvalReader.h"
#include "values/WellKnownSymbols.h"

// These tests pin the edge values of the shared definition checks, mostly as literal inputs with
// the expected answer beside them. Pattern strings run through a table, while ranges, the up
// fallback and the symbol tests are checked one call at a time. The last test builds a real
// definition tree and compares the Uval count before and after, so it also fails when a cell is
// left unfreed.
TEST(CustomPatternStringsAreSquareGridsOfDigits) {
    struct Case {
        const wchar_t* text;
        bool expected;
    };
    constexpr Case kCases[] = {
        {L"", true},          // 0 = 0 x 0
        {L"0", false},        // 1 x 1: a single cell has no centre to lay out from
        {L"0.", false},       // 1 x 1 x 2
        {L"0123", true},      // 2 x 2
        {L"01.3.210", true},  // 2 x 2 x 2
        {L"0123012301230123", true},
        {L"012301230", true},  // 3 x 3
        {L"012", false},
        {L"01230", false},
        {L"0124", false},  // '4' is no cell value
        {L"01 3", false},
        {L"ab", false},
    };
    for (const Case& c : kCases) CHECK_EQUAL(c.expected, IsCustomPatternString(c.text));
    CHECK(!IsCustomPatternString(nullptr));
}

// The limit itself passes with either sign, and a single component beyond it fails the whole
// vector or triple.
TEST(LaunchVelocityAndColourRanges) {
    CHECK(IsLaunchVelocityInRange(Vec3{100.0f, -100.0f, 100.0f}));
    CHECK(!IsLaunchVelocityInRange(Vec3{0.0f, 100.5f, 0.0f}));
    CHECK(!IsLaunchVelocityInRange(Vec3{-100.01f, 0.0f, 0.0f}));
    CHECK(IsColorTripleInRange(0, 128, 255));
    CHECK(!IsColorTripleInRange(256, 0, 0));
    CHECK(!IsColorTripleInRange(0, -1, 0));
}

// The zero vector has no direction and so gives YAxis exactly. (0, 3, 4) has length 5, hence (0,
// 0.6, 0.8), compared loosely because of rounding.
TEST(NormalizedOrUpFallsBackToUp) {
    const Vec3 up = NormalizedOrUp(Vec3{0.0f, 0.0f, 0.0f});
    CHECK(up.equals(YAxis));
    const Vec3 v = NormalizedOrUp(Vec3{0.0f, 3.0f, 4.0f});
    CHECK(v.nearlyEquals(Vec3{0.0f, 0.6f, 0.8f}));
}

TEST(PrintAndIncludeStandInAnyList) {
    CHECK(IsPrintOrIncludeSymbol(symPrint));
    CHECK(IsPrintOrIncludeSymbol(symInclude));
    CHECK(!IsPrintOrIncludeSymbol(symLaunch));
    CHECK(!IsPrintOrIncludeSymbol(nullptr));
}

TEST(AttributesOfAFireworkDefAreItsTopLevelLabels) {
    const int32_t cells = Uval::numUvals();
    Symbol* defined = internSymbol(L":definitionChecksTop");
    Symbol* nested = internSymbol(L":definitionChecksNested");
    // The nested label sits inside the shellDef list, one level below the chain that is searched,
    // so it must not be found.
    Uval* tree = NewTreeFromWcs(
        L"(fireworkDef 0 (:definitionChecksTop 3) (shellDef 0 (:definitionChecksNested 1)))");
    CHECK(tree != nullptr);
    CHECK(IsAttributeOfFireworkDef(tree, defined));
    CHECK(!IsAttributeOfFireworkDef(tree, nested));
    CHECK(IsAttributeOfFireworkDef(tree, kwMaxVisibleSteps));
    // The built-in labels are answered before the chain is looked at, so even a null definition
    // has them.
    CHECK(IsAttributeOfFireworkDef(nullptr, kwPathCustomizedByUser));
    CHECK(!IsAttributeOfFireworkDef(nullptr, defined));
    FreeUval(&tree);
    CHECK_EQUAL(cells, Uval::numUvals());
}
