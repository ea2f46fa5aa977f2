// Tests of the cycle-pattern and light-cycle codes: stored definitions hold these numbers, so
// each name keeps its code.
#include "CppUnitLite/TestHarness.h"
#include "simulation/CyclePatterns.h"
#include "values/SymbolTable.h"
#include "values/WellKnownSymbols.h"

// Pins the number behind every cycle pattern and light-cycle name, so that a reordered table row
// fails here. The names are interned first because the lookup goes by symbol identity, which also
// checks that the well-known symbols are the ones the table of names yields. Names outside the set
// and null must both give 0.
TEST(CyclePatternCodesByName) {
    struct Case {
        const wchar_t* name;
        int32_t code;
    };
    constexpr Case kCases[] = {
        {L"curtainOpen", 1},
        {L"curtainClose", 2},
        {L"curtainOpenClose", 3},
        {L"curtainCloseOpen", 4},
        {L"fanLeftToRight", 5},
        {L"fanLeftToRightToLeft", 6},
        {L"fanRightToLeft", 7},
        {L"fanRightToLeftToRight", 8},
        {L"straightUp", 9},
        {L"openRowCloseRow", 10},
        {L"closeRowOpenRow", 11},
        {L"leftToRightRowRightToLeftRow", 12},
        {L"rightToLeftRowLeftToRightRow", 13},
        {L"leftAngle", 14},
        {L"rightAngle", 15},
        {L"standLeft", 16},
        {L"standRight", 17},
        {L"fallLeft", 18},
        {L"fallRight", 19},
        {L"vShape", 20},
        {L"wShape", 21},
        {L"fan", 0},
        {L"sphere", 0},
    };
    for (const Case& c : kCases) CHECK_EQUAL(c.code, CyclePatternFromSymbol(internSymbol(c.name)));
    CHECK_EQUAL(0, CyclePatternFromSymbol(nullptr));
}

// Uses the well-known symbols directly, without interning. symStraightUp is a valid cycle pattern
// with code 9, yet must give 0 here, which shows that the two code sets stay apart.
TEST(LightCycleKindsByName) {
    CHECK_EQUAL(1, LightCycleKindFromSymbol(symBackAndForth));
    CHECK_EQUAL(2, LightCycleKindFromSymbol(symLooping));
    CHECK_EQUAL(0, LightCycleKindFromSymbol(symStraightUp));
    CHECK_EQUAL(0, LightCycleKindFromSymbol(nullptr));
}
