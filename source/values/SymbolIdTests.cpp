// Tests of symbol ids: each symbol keeps one id for the run, ids lead back to their symbols, and
// the null id stands for no symbol.
#include "CppUnitLite/TestHarness.h"
#include "values/SymbolId.h"
#include "values/SymbolTable.h"

TEST(SymbolIdsLeadBackToTheirSymbols) {
    Symbol* first = internSymbol(L"symbolIdTestFirst");
    Symbol* second = internSymbol(L"symbolIdTestSecond");
    const SymbolId firstId = SymbolIdFromSymbol(first);
    const SymbolId secondId = SymbolIdFromSymbol(second);
    CHECK_NOT_EQUAL(SymbolIdNull, firstId);
    CHECK_NOT_EQUAL(firstId, secondId);
    CHECK_EQUAL(firstId, SymbolIdFromSymbol(first));
    CHECK_EQUAL(first, SymbolFromSymbolId(firstId));
    CHECK_EQUAL(second, SymbolFromSymbolId(secondId));
}

TEST(NullSymbolIdIsNoSymbol) {
    CHECK_EQUAL(SymbolIdNull, SymbolIdFromSymbol(nullptr));
    CHECK_EQUAL(static_cast<Symbol*>(nullptr), SymbolFromSymbolId(SymbolIdNull));
    CHECK_EQUAL(static_cast<Symbol*>(nullptr), SymbolFromSymbolId(0xFFFFFFFFu));
}
