// Tests of the keyword lists: each list holds its names (a mistyped name would let a bad
// attribute through or refuse a good one), lists are built once, and membership is by symbol.
#include "CppUnitLite/TestHarness.h"
#include "definitions/FireworkDefKeywords.h"
#include "values/SymbolTable.h"
#include "values/Uval.h"
#include "values/UvalChain.h"
#include "values/WellKnownSymbols.h"

// Checks the keyword lists from three sides: the number of cells in each, that repeated requests
// give the same chains, and which symbols belong to which list. The lists are static and stay
// built from one test to the next, so no test may rely on finding them unbuilt.
TEST(FireworkDefListsHoldTheirNames) {
    struct Case {
        FireworkDefList list;
        int32_t length;
    };
    // Lengths count cells, so the repeated randomSpeedReduction counts twice in the 147. They also
    // catch a missing space where a row is split over string literals: category and
    // maxVisibleSteps run together would make the first list 18 long, not 19.
    constexpr Case kCases[] = {
        {FireworkDefList::topLevelAttributeList, 19},
        {FireworkDefList::sectionList, 5},
        {FireworkDefList::launchAttributeList, 5},
        {FireworkDefList::soundDefAttributeList, 9},
        {FireworkDefList::imageRendererDefAttributeList, 3},
        {FireworkDefList::imageRendererDefSubsectionList, 1},
        {FireworkDefList::layerAttributeList, 7},
        {FireworkDefList::shapeTypeList, 6},
        {FireworkDefList::trailDefAttributeList, 6},
        {FireworkDefList::trailDefSubsectionList, 1},
        {FireworkDefList::trailDefVariationAttributeList, 10},
        {FireworkDefList::shellDefAttributeList, 33},
        {FireworkDefList::shellDefSubsectionList, 3},
        {FireworkDefList::trailEmitterAttributeList, 13},
        {FireworkDefList::gerbAttributeList, 28},
        {FireworkDefList::breakAttributeList, 20},
        {FireworkDefList::breakPatternList, 17},
        {FireworkDefList::categoryList, 7},
        {FireworkDefList::attributeSymbols, 147},
        {FireworkDefList::valueKeywords, 33},
    };
    for (const Case& c : kCases) CHECK_EQUAL(c.length, Uval::length(FireworkDefKeywords(c.list)));
}

TEST(FireworkDefListsAreBuiltOnce) {
    Uval* first = FireworkDefAttributeSymbols();
    // The count is taken after the first request, which may itself build the lists; from here on
    // another initialisation must add no cell.
    const int32_t cells = Uval::numLiveNodes();
    InitFireworkDefKeywordLists();
    CHECK_EQUAL(first, FireworkDefAttributeSymbols());
    CHECK_EQUAL(cells, Uval::numLiveNodes());
    CHECK_EQUAL(FireworkDefKeywords(FireworkDefList::valueKeywords), FireworkDefValueKeywords());
}

TEST(FireworkDefListMembershipIsBySymbol) {
    CHECK(IsInFireworkDefList(FireworkDefList::breakPatternList, symBowTieRings));
    // The two enumerations overlap without being equal: ring is both a break pattern and a shape
    // type, but star is a shape type only.
    CHECK(!IsInFireworkDefList(FireworkDefList::breakPatternList, symStar));
    CHECK(IsInFireworkDefList(FireworkDefList::shapeTypeList, symStar));
    // The top-level row spells out both name and :name, but caliber only without a colon, so of
    // these two keywords just the first is accepted.
    CHECK(IsInFireworkDefList(FireworkDefList::topLevelAttributeList, kwName));
    CHECK(!IsInFireworkDefList(FireworkDefList::topLevelAttributeList, kwCaliber));
    CHECK(IsInFireworkDefList(FireworkDefList::attributeSymbols, symNullAttribute));
    CHECK(IsInFireworkDefList(FireworkDefList::attributeSymbols, symFireworkDef));
    CHECK(!IsInFireworkDefList(FireworkDefList::attributeSymbols, symFireworkInstance));
    CHECK(IsInFireworkDefList(FireworkDefList::valueKeywords, symLaunchPosGui));
    CHECK(!IsInFireworkDefList(FireworkDefList::categoryList, nullptr));
    // Case and a leading colon make other names.
    CHECK(!IsInFireworkDefList(FireworkDefList::categoryList, internSymbol(L"Shells")));
    // The attribute symbols name randomSpeedReduction twice: both cells hold one symbol.
    Uval* list = FireworkDefAttributeSymbols();
    const Uval value = Uval::initSymbol(symRandomSpeedReduction);
    Uval* first = findEqualInList(list, value);
    CHECK(first != nullptr);
    // Searching again from the cell after the first match proves that a second cell holds the
    // symbol, which a set could not show.
    if (first != nullptr) CHECK(findEqualInList(first->cdr(), value) != nullptr);
}
