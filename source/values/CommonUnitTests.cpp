// Tests of the values module's chain helpers: attribute bindings, sorting and search, removal,
// and the integer-keyed table. Trees are built cell by cell (UvalTestTrees.h); each test's
// fixture fails it when it leaves cells alive or frees cells it did not own.
#include <cstdint>

#include "CppUnitLite/TestHarness.h"
#include "values/AttributeList.h"
#include "values/IntHashTable.h"
#include "values/SymbolTable.h"
#include "values/Uval.h"
#include "values/UvalChain.h"
#include "values/UvalTestPredicates.h"
#include "values/UvalTestTrees.h"

using testtrees::Chain;
using testtrees::Int;
using testtrees::List;
using testtrees::Sym;

// The symbols are interned before the count is taken, so trees that mention them create no
// symbol cells of their own.
struct UvalFixture : TestFixture {
    int32_t numLiveNodes = 0;
    Symbol* banana = nullptr;  // "Banana"
    Symbol* apple = nullptr;   // "Apple"
    Symbol* wellKnownBanana = nullptr;

    void setUp() override {
        banana = internSymbolWithValue(L"Banana", nilUval);
        apple = internSymbolWithValue(L"Apple", nilUval);
        // The well-known symbol "banana", which start-up interns; interning it again here gives
        // the same Symbol and keeps the count even when this group runs before anything else.
        wellKnownBanana = internSymbol(L"banana");
        numLiveNodes = Uval::numLiveNodes();
    }
    void tearDown() override { CHECK_EQUAL(Uval::numLiveNodes(), numLiveNodes); }
};

namespace {

// The binding checks: the head is the key's symbol cell and the next cell holds the value.
void CheckBinding(const Uval* binding, const Symbol* key, int32_t value) {
    CHECK(binding != nullptr);
    CHECK_EQUAL(static_cast<int32_t>(binding->isSymbol()), 1);
    CHECK_EQUAL(binding->symbolValue(), key);
    CHECK(binding->cdr() != nullptr);
    CHECK_EQUAL(static_cast<int32_t>(binding->cdr()->hasIntValue()), 1);
    CHECK_EQUAL(binding->cdr()->intValue(), value);
}

}  // namespace

TEST_F(Uval, SetOrAddAttributeValue) {
    Uval* list = nullptr;
    // Keys are compared by identity and never read through: any two distinct pointers serve.
    Symbol* const keyA = nullptr;
    Symbol* const keyB = reinterpret_cast<Symbol*>(1);

    setOrAddAttributeValue(&list, keyA, Uval::initInt(1));
    CHECK_EQUAL(Uval::length(list), 1);
    const Uval* binding = findAttributeBindingInList(list, keyA);
    CHECK_EQUAL(Uval::length(binding), 2);
    CheckBinding(binding, keyA, 1);

    setOrAddAttributeValue(&list, keyA, Uval::initInt(2));
    binding = findAttributeBindingInList(list, keyA);
    CHECK_EQUAL(Uval::length(binding), 2);
    CheckBinding(binding, keyA, 2);

    setOrAddAttributeValue(&list, keyB, Uval::initInt(3));
    binding = findAttributeBindingInList(list, keyB);
    CHECK_EQUAL(Uval::length(list), 2);
    CHECK_EQUAL(Uval::length(binding), 2);
    CheckBinding(binding, keyB, 3);

    FreeUval(&list);
    CHECK_EQUAL(list, nullptr);
    FreeUval(&list);
}

TEST_F(Uval, RemoveAttributeBinding) {
    struct Case {
        Uval* tree;
        Uval* wanted;
    };
    Case cases[] = {
        {Chain({Int(1), List({Sym(banana), Int(99), Int(99)}), List({Int(3), Int(100), Int(100)})}),
         Chain({Int(1), List({Int(3), Int(100), Int(100)})})},
        {Chain({List({Sym(banana), Int(99), Int(99)}), List({Sym(apple), Int(100), Int(100)})}),
         Chain({List({Sym(apple), Int(100), Int(100)})})},
        {Chain({Int(1), List({Sym(banana), Int(99), Int(99)}),
                List({Sym(banana), Int(100), Int(100)})}),
         Chain({Int(1), List({Sym(banana), Int(100), Int(100)})})},
        {Chain({List({Sym(banana), Int(99), Int(99)})}), nullptr},
        {Chain({List({Sym(apple), Int(99), Int(99)}), List({Int(3), Int(100), Int(100)})}),
         Chain({List({Sym(apple), Int(99), Int(99)}), List({Int(3), Int(100), Int(100)})})},
    };
    for (Case& c : cases) {
        removeAttributeBinding(&c.tree, banana, true);
        CHECK_EQUAL(static_cast<int32_t>(deepEqualsOrBothNull(c.tree, c.wanted)), 1);
        FreeUval(&c.tree);
        FreeUval(&c.wanted);
    }
}

TEST_F(Uval, BubbleSortWorks) {
    const auto i = [](int32_t value) { return Uval::initInt(value); };
    struct Case {
        Uval* chain;
        UvalComparator compare;
        int32_t length;
        int32_t firstValue;
    };
    Uval* sorted = bubbleSortUvalList(NewUvalList5(i(1), i(2), i(3), i(4), i(5)), compareIntValues);
    CHECK_EQUAL(Uval::length(sorted), 5);
    CHECK_EQUAL(sorted->intValue(), 1);
    sorted = bubbleSortUvalList(sorted, compareIntValuesReversed);
    CHECK_EQUAL(Uval::length(sorted), 5);
    CHECK_EQUAL(sorted->intValue(), 5);
    sorted->freeChain();

    const Case cases[] = {
        {NewUvalList5(i(10), i(2), i(-1), i(4), i(5)), compareIntValues, 5, -1},
        {NewUvalList4(i(10), i(5), i(-100), i(-101)), compareIntValues, 4, -101},
        {NewUvalList6(i(10), i(5), i(-100), i(5), i(5), i(-101)), compareIntValues, 6, -101},
        {NewUvalList3(i(10), i(10), i(10)), compareIntValues, 3, 10},
        {NewUvalList2(i(10), i(10)), compareIntValues, 2, 10},
        {NewUvalList2(i(100), i(10)), compareIntValues, 2, 10},
        {new Uval(i(100)), compareIntValues, 1, 100},
    };
    for (const Case& c : cases) {
        Uval* chain = bubbleSortUvalList(c.chain, c.compare);
        CHECK_EQUAL(Uval::length(chain), c.length);
        CHECK_EQUAL(chain->intValue(), c.firstValue);
        chain->freeChain();
    }
    CHECK_EQUAL(bubbleSortUvalList(nullptr, compareIntValues), nullptr);
}

TEST_F(Uval, FindSubtreeInTree) {
    const Uval key = Uval::initInt(99);
    struct Case {
        Uval* tree;
        bool found;
        int32_t secondValue;
    };
    const Case cases[] = {
        {Chain({Int(1), Int(2), Int(3)}), false, 0},
        {Chain({List({Int(100), Int(2)}), List({Int(1), Int(2), List({Int(101), Int(5)})}),
                List({Int(102), Int(3)}), List({Int(99), Int(4)})}),
         true, 4},
        {Chain({List({Int(99), Int(2)}), List({Int(1), Int(2), List({Int(101), Int(5)})}),
                List({Int(102), Int(3)}), List({Int(99), Int(4)})}),
         true, 2},
        {Chain({List({Int(100), Int(2)}), List({Int(1), Int(2), List({Int(99), Int(5)})}),
                List({Int(101), Int(3)}), List({Int(99), Int(4)})}),
         true, 5},
    };
    for (const Case& c : cases) {
        const Uval* rl = findSubtreeInTree(c.tree, key);
        if (!c.found) {
            CHECK_EQUAL(rl, nullptr);
        } else {
            CHECK_NOT_EQUAL(NULL, rl);
            if (rl != nullptr) {
                CHECK_NOT_EQUAL(NULL, rl->cdr());
                if (rl->cdr() != nullptr) {
                    CHECK_EQUAL(static_cast<int32_t>(rl->cdr()->hasIntValue()), 1);
                    CHECK_EQUAL(rl->cdr()->intValue(), c.secondValue);
                }
            }
        }
        c.tree->freeChain();
    }
}

namespace {

Uval* Pair(int32_t head) {
    return List({Int(head), Int(99)});
}

}  // namespace

TEST_F(Uval, removeIfAll) {
    const int32_t baseline = Uval::numLiveNodes();
    // Each chain is built when its case runs, so the count holds only that case's cells.
    struct Case {
        Uval* (*build)();
        int32_t result;
        int32_t left;
        int32_t cellsHeld;
    };
    const Case cases[] = {
        {[] {
             return Chain({Pair(1), Pair(1), Pair(1)});
         },
         1, 0, 0},
        {[] {
             return Chain({Pair(1), Pair(1), Pair(2)});
         },
         1, 1, 3},
        {[] {
             return Chain({Pair(1), Pair(2), Pair(2)});
         },
         1, 2, 6},
        {[] {
             return Chain({Pair(2), Pair(2), Pair(2)});
         },
         0, 3, 9},
        {[] {
             return Chain({Pair(2), List({Int(1), List({Int(99), Int(99), Int(99)})}), Pair(2)});
         },
         1, 2, 6},
        {[] {
             return Chain({Pair(2), Pair(2), Pair(1)});
         },
         1, 2, 6},
        {[] {
             return Chain({Pair(2), List({Int(1), Int(99), Int(99), Int(99)}),
                           List({Int(1), Int(99), Int(99), Int(99)})});
         },
         1, 1, 3},
    };
    for (const Case& c : cases) {
        Uval* chain = c.build();
        CHECK_EQUAL(static_cast<int32_t>(removeIfAll(&chain, isListHeadedBy1, true)), c.result);
        CHECK_EQUAL(chain == nullptr ? 0 : Uval::length(chain), c.left);
        CHECK_EQUAL(Uval::numLiveNodes(), baseline + c.cellsHeld);
        FreeUval(&chain);
    }

    // Without the flag only the removed list cell goes; its elements stay with whoever holds them.
    Uval* chain = Chain({Pair(1), Pair(2), Pair(2)});
    Uval* kept = chain->listValue();
    CHECK_EQUAL(static_cast<int32_t>(removeIfAll(&chain, isListHeadedBy1, false)), 1);
    CHECK_EQUAL(chain == nullptr ? 0 : Uval::length(chain), 2);
    CHECK_EQUAL(Uval::numLiveNodes(), baseline + 8);
    FreeUval(&chain);
    FreeUval(&kept);
    CHECK_EQUAL(Uval::numLiveNodes(), baseline);
}

TEST_F(Uval, RemoveAllSubtreesInTreeWorks) {
    const Uval key = Uval::initSymbol(wellKnownBanana);
    const auto b = [&](int32_t value) { return List({Sym(wellKnownBanana), Int(value)}); };
    struct Case {
        Uval* chain;
        int32_t result;
        int32_t length;  // 0: the chain is gone
        int32_t cellsFreed;
    };
    Case cases[] = {
        {Chain({Int(1), Int(2), Int(3)}), 0, 3, 0},
        {Chain({Int(1), b(2), Int(3)}), 1, 2, 3},
        {Chain({Int(1), List({List({b(2)})}), Int(3)}), 1, 3, 3},
        {Chain({List({List({b(2)})}), Int(3)}), 1, 2, 3},
        {Chain({List({List({b(2)})})}), 1, 1, 3},
        {Chain({b(2)}), 1, 0, 3},
        {Chain({Sym(wellKnownBanana), Int(2)}), 0, 2, 0},
        {Chain({List({List({b(2), b(3), b(4)})})}), 1, 1, 9},
        {Chain({b(2), b(3), b(4)}), 1, 0, 9},
        {Chain({b(2), Int(5), b(3), b(4)}), 1, 1, 9},
        {Chain({b(2), b(3), Int(5), b(4)}), 1, 1, 9},
        {Chain({b(2), b(3), List({Int(1), b(5)}), b(4)}), 1, 1, 12},
        {Chain({b(2), b(3), List({b(5), Int(1)}), b(4)}), 1, 1, 12},
        {Chain({b(2), List({Sym(wellKnownBanana), Int(3), b(5)}), List({b(5), Int(1)}), b(4)}), 1,
         1, 15},
        {Chain({List({List({List({Sym(wellKnownBanana), Int(2), Int(3), Int(4), Int(5)})})})}), 1,
         1, 6},
        {Chain({b(2), List({}), b(3), b(4)}), 1, 1, 9},
        {Chain({b(2), List({Int(1), Int(2), b(5)}), b(3), b(4)}), 1, 1, 12},
    };
    for (Case& c : cases) {
        const int32_t built = Uval::numLiveNodes();
        CHECK_EQUAL(static_cast<int32_t>(removeAllSubtreesInTree(key, &c.chain)), c.result);
        if (c.length == 0) {
            CHECK_EQUAL(c.chain, nullptr);
        } else {
            CHECK_EQUAL(Uval::length(c.chain), c.length);
        }
        CHECK_EQUAL(Uval::numLiveNodes(), built - c.cellsFreed);
        FreeUval(&c.chain);
    }
}

struct MapFixture : TestFixture {
    int32_t numUvals = 0;
    void setUp() override { numUvals = Uval::numUvals(); }
    void tearDown() override { CHECK_EQUAL(Uval::numUvals(), numUvals); }
};

namespace {

// Walks the table from its current position; checks each value against key + offset, and
// replaces it by key + replacement when asked. Gives the number of entries reached.
int32_t WalkTable(IntHashTable* table, int32_t offset, const int32_t* replacement,
                  int32_t lowestKey) {
    int32_t count = 0;
    int32_t key = 0;
    for (;;) {
        Uval value;
        if (table->iterate(&key, &value) != Ok) return count;
        if (lowestKey > 0) CHECK_EQUAL(key >= lowestKey, true);
        ++count;
        CHECK_EQUAL(value.intValue(), key + offset);
        if (replacement != nullptr) table->setCurrentValue(Uval::initInt(key + *replacement));
    }
}

}  // namespace

TEST_F(Map, MapFunctions) {
    constexpr int32_t kKeys = 500;
    IntHashTable* table = NewIntHashTable();
    CHECK_EQUAL(table->numEntries(), 0);
    for (int32_t key = 0; key < kKeys; ++key) table->put(key, Uval::initInt(-key));
    for (int32_t key = 0; key < kKeys; ++key) {
        Uval value;
        CHECK_EQUAL(table->get(key, &value), Ok);
        CHECK_EQUAL(value.intValue(), -key);
    }
    CHECK_EQUAL(table->numEntries(), kKeys);

    // Stored values keep their sibling link: each now points into the test's own chain.
    Uval* chain = nullptr;
    for (int32_t key = kKeys - 1; key >= 0; --key) {
        Uval* zero = new Uval(Uval::initInt(0));
        zero->setNext(chain);
        chain = zero;
        Uval value = Uval::initInt(key + 7);
        value.setNext(chain);
        table->put(key, value);
    }
    for (int32_t key = 0; key < kKeys; ++key) {
        Uval value;
        CHECK_EQUAL(table->get(key, &value), Ok);
        CHECK_EQUAL(value.intValue(), key + 7);
        CHECK_NOT_EQUAL(NULL, value.cdr());
    }

    constexpr int32_t kReplacement = 1000;
    table->resetIteration();
    CHECK_EQUAL(WalkTable(table, 7, &kReplacement, 0), kKeys);
    table->resetIteration();
    CHECK_EQUAL(table->setCurrentValue(Uval::initInt(1)), 1);
    CHECK_EQUAL(WalkTable(table, kReplacement, nullptr, 0), kKeys);

    constexpr int32_t kRemoved = 200;
    for (int32_t key = 0; key < kRemoved; ++key) CHECK_EQUAL(table->remove(key), Ok);
    table->resetIteration();
    CHECK_EQUAL(WalkTable(table, kReplacement, nullptr, kRemoved), kKeys - kRemoved);

    deleteIntHashTable(table);
    chain->freeChain();
}
