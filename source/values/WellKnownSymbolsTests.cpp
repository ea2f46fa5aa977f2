// Tests of the well-known symbols: one Symbol per name in its global, interned by start-up first
// and in the list's order, and names that differ only in case or by a colon kept apart.
#include <cwchar>
#include <set>
#include <vector>

#include "CppUnitLite/TestHarness.h"
#include "values/Symbol.h"
#include "values/SymbolTable.h"
#include "values/Uval.h"
#include "values/UvalReader.h"
#include "values/WellKnownSymbols.h"

struct WellKnownSymbolsFixture : TestFixture {};

TEST_F(WellKnownSymbols, EachHoldsItsOneSymbol) {
    std::set<const Symbol*> distinct;
    int32_t counts[3] = {};
    for (const WellKnownSymbolRow& row : WellKnownSymbolRows()) {
        const Symbol* symbol = *row.global;
        CHECK_EQUAL(symbol, internSymbol(row.name));
        CHECK_EQUAL(symbol, SymbolTable::defaultTable()->find(row.name));
        if (symbol != nullptr) CHECK_EQUAL(std::wcscmp(symbol->name, row.name), 0);
        distinct.insert(symbol);
        ++counts[static_cast<int>(row.group)];
    }
    CHECK_EQUAL(static_cast<int32_t>(distinct.size()), 429);
    CHECK_EQUAL(counts[0], 199);
    CHECK_EQUAL(counts[1], 229);
    CHECK_EQUAL(counts[2], 1);
}

// The default table lists its symbols newest first, so its oldest entries show what was interned
// before anything else ran.
TEST_F(WellKnownSymbols, AreTheDefaultTablesFirstNamesInListOrder) {
    std::vector<const Symbol*> oldestFirst;
    for (const Uval* cell = SymbolTable::defaultTable()->symbols(); cell; cell = cell->cdr()) {
        oldestFirst.insert(oldestFirst.begin(), cell->symbolValue());
    }
    const auto rows = WellKnownSymbolRows();
    CHECK(oldestFirst.size() >= rows.size());
    for (size_t i = 0; i < rows.size(); ++i) CHECK_EQUAL(oldestFirst[i], *rows[i].global);
}

// Globals whose names the rule cannot make, and names that differ only in case or by a colon.
TEST_F(WellKnownSymbols, KeepCaseColonAndPunctuation) {
    struct Case {
        const Symbol* global;
        const wchar_t* name;
    };
    const Case cases[] = {
        {symEmpty, L""},
        {symCaliber3Inch, L"0.076 3\""},
        {symPlus, L"+"},
        {symMinus, L"-"},
        {symAMinus1, L"a-1"},
        {sym1234, L"1234"},
        {symEveningSkyJpg, L"Evening Sky.jpg"},
        {symCorvanVideoUrlJpg, L"CorvanVideoUrl.jpg"},
        {symPosition, L"position"},
        {symCapitalizedPosition, L"Position"},
        {symPrefire, L"prefire"},
        {kwPrefire, L":prefire"},
        {symLaunchposition, L"launchposition"},
        {kwLaunchPosition, L":launchPosition"},
        {kwDummyLabel9, L":dummyLabel9"},
        {symID_FILE_OPEN, L"ID_FILE_OPEN"},
        {symPerfAddPixmapStream, L"PerfAddPixmapStream"},
    };
    for (const Case& c : cases) {
        CHECK_EQUAL(c.global, SymbolTable::defaultTable()->find(c.name));
    }
    CHECK_EQUAL(static_cast<int32_t>(std::wcslen(symCaliber3Inch->name)), 8);
}

// A name read from a show or a definition is the well-known Symbol itself; a string of the same
// text shares it, which is how file names with blanks and the caliber text are matched.
TEST_F(WellKnownSymbols, ReadNamesAreTheGlobals) {
    Uval* chain = NewTreeFromWcs(
        L"(showDuration :caliber Position position launchposition :launchPosition "
        L"\"Evening Sky.jpg\" \"0.076 3\\\"\")");
    CHECK(chain != nullptr);
    const Symbol* expected[] = {symShowDuration,  kwCaliber,         symCapitalizedPosition,
                                symPosition,      symLaunchposition, kwLaunchPosition,
                                symEveningSkyJpg, symCaliber3Inch};
    const Uval* cell = chain;
    for (const Symbol* symbol : expected) {
        CHECK_EQUAL(cell != nullptr
                        ? (cell->isSymbol() ? cell->symbolValue() : cell->stringSymbol())
                        : nullptr,
                    symbol);
        if (cell != nullptr) cell = cell->cdr();
    }
    chain->freeChain();
}
