// Tests of SymbolSet: membership of the chain's symbols, and nothing else, whatever the size.
#include <string>
#include <vector>

#include "CppUnitLite/TestHarness.h"
#include "values/SymbolSet.h"
#include "values/SymbolTable.h"
#include "values/Uval.h"

// The live node count is taken before the table exists, because the table makes a node of its own
// for each symbol it interns.
struct SymbolSetFixture : TestFixture {
    int32_t numLiveNodes = 0;
    SymbolTable* table = nullptr;
    void setUp() override {
        numLiveNodes = Uval::numLiveNodes();
        table = NewSymbolTableOfSize(0);
    }
    void tearDown() override {
        // The table must go before the count is compared, or its nodes would still be included.
        deleteSymbolTable(table);
        CHECK_EQUAL(Uval::numLiveNodes(), numLiveNodes);
    }
};

TEST_F(SymbolSet, HoldsTheChainsSymbolsOnly) {
    // A default set has no slots and answers at once; a set of a null chain has one free slot,
    // which ends the probe.
    CHECK(!SymbolSet().contains(table->intern(L"a")));
    CHECK(!SymbolSet(nullptr).contains(table->intern(L"a")));
    // The sizes exercise the rounding of slots to a power of two: for 64 the chain has 65 symbol
    // cells with the repeat, so 130 slots are wanted and 256 made.
    for (const int32_t count : {1, 2, 3, 7, 64, 500}) {
        std::vector<Symbol*> members;
        std::vector<Symbol*> others;
        Uval* chain = nullptr;
        for (int32_t i = 0; i < count; ++i) {
            members.push_back(table->intern((L"in" + std::to_wstring(i)).c_str()));
            others.push_back(table->intern((L"out" + std::to_wstring(i)).c_str()));
            Uval* cell = new Uval(Uval::initSymbol(members.back()));
            cell->setNext(chain);
            chain = cell;
        }
        // A repeated symbol and cells of other kinds change nothing.
        Uval* repeated = new Uval(Uval::initSymbol(members.front()));
        repeated->setNext(new Uval(Uval::initInt(count)));
        repeated->cdr()->setNext(chain);
        chain = repeated;
        const SymbolSet set(chain);
        int32_t held = 0;
        int32_t strangers = 0;
        for (int32_t i = 0; i < count; ++i) {
            held += set.contains(members[i]) ? 1 : 0;
            strangers += set.contains(others[i]) ? 1 : 0;
        }
        CHECK_EQUAL(held, count);
        CHECK_EQUAL(strangers, 0);
        CHECK(!set.contains(nullptr));
        // Frees the cells only; the symbols they name belong to the table, which the next round
        // goes on using.
        FreeUval(&chain);
    }
}
