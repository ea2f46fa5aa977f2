// Tests of the values module's chain helpers: attribute bindings, sorting and search, removal,
// and the integer-keyed table; then the text helpers that hand back interned texts (joining,
// cutting, trimming, JSON object bindings, texts as sorted character sets) and keyword prefixes.
// Trees are read from their text; each test's fixture fails it when it leaves cells alive or
// frees cells it did not own.
#include <cstdint>
#include <cwchar>

#include "CppUnitLite/TestHarness.h"
#include "values/AttributeList.h"
#include "values/GrowBuffer.h"
#include "values/IntHashTable.h"
#include "values/JsonObjectText.h"
#include "values/Symbol.h"
#include "values/SymbolTable.h"
#include "values/TextTestHelpers.h"
#include "values/TextUtilities.h"
#include "values/Uval.h"
#include "values/UvalChain.h"
#include "values/UvalReader.h"
#include "values/UvalTestPredicates.h"
#include "values/UvalText.h"
#include "values/WellKnownSymbols.h"

// The symbols are interned before the count is taken, so trees that mention them create no
// symbol cells of their own; the lower-case banana of the removal texts is a well-known symbol,
// interned at start-up.
struct UvalFixture : TestFixture {
    // The number of live cells once setUp has interned its symbols; tearDown expects exactly this
    // number again.
    int32_t numLiveNodes = 0;
    Symbol* banana = nullptr;  // "Banana"
    Symbol* apple = nullptr;   // "Apple"

    void setUp() override {
        banana = internSymbolWithValue(L"Banana", nilUval);
        apple = internSymbolWithValue(L"Apple", nilUval);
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
    // The kind of the cell is checked before its value is read as an integer.
    CHECK_EQUAL(static_cast<int32_t>(binding->cdr()->hasIntValue()), 1);
    CHECK_EQUAL(binding->cdr()->intValue(), value);
}

}  // namespace

// Setting a key that is absent adds a binding, and setting it again replaces the value within the
// existing one. The steps use key A twice and then key B.
TEST_F(Uval, SetOrAddAttributeValue) {
    Uval* list = nullptr;
    // Keys are compared by identity and never read through: any two distinct pointers serve.
    Symbol* const keyA = nullptr;
    Symbol* const keyB = reinterpret_cast<Symbol*>(1);

    setOrAddAttributeValue(&list, keyA, Uval::initInt(1));
    CHECK_EQUAL(Uval::length(list), 1);
    const Uval* binding = findAttributeBindingInList(list, keyA);
    // The binding is the inner chain itself, starting at its key cell, so a key with one value has
    // length 2.
    CHECK_EQUAL(Uval::length(binding), 2);
    CheckBinding(binding, keyA, 1);

    setOrAddAttributeValue(&list, keyA, Uval::initInt(2));
    binding = findAttributeBindingInList(list, keyA);
    CHECK_EQUAL(Uval::length(binding), 2);
    CheckBinding(binding, keyA, 2);

    setOrAddAttributeValue(&list, keyB, Uval::initInt(3));
    binding = findAttributeBindingInList(list, keyB);
    // A length of 2 after three calls shows that the second call for key A did not add another
    // binding.
    CHECK_EQUAL(Uval::length(list), 2);
    CHECK_EQUAL(Uval::length(binding), 2);
    CheckBinding(binding, keyB, 3);

    FreeUval(&list);
    CHECK_EQUAL(list, nullptr);
    // The first call cleared the pointer, so this one has to accept null and do nothing.
    FreeUval(&list);
}

// Only the first binding of the key is removed, as the row with two Banana lists shows. Elements
// that are not lists, or that start with something else, are passed over, and a list without the
// key is left as it is.
TEST_F(Uval, RemoveAttributeBinding) {
    struct Case {
        const wchar_t* text;
        const wchar_t* wanted;
    };
    constexpr Case kCases[] = {
        {L"(1 (Banana 99 99) (3 100 100))", L"(1 (3 100 100))"},
        {L"((Banana 99 99) (Apple 100 100))", L"((Apple 100 100))"},
        {L"(1 (Banana 99 99) (Banana 100 100))", L"(1 (Banana 100 100))"},
        {L"((Banana 99 99))", L"()"},
        {L"((Apple 99 99) (3 100 100))", L"((Apple 99 99) (3 100 100))"},
    };
    // One buffer serves all the cases, so a print has to replace the text of the one before; the
    // comparison covers the whole text.
    GrowBuffer buffer(256);
    for (const Case& c : kCases) {
        // The reader returns the chain of the outer list's elements, with no list cell around
        // them. Removing the first element can change the head, which is why the address of the
        // pointer is passed.
        Uval* list = NewTreeFromWcs(c.text);
        // The flag has the removed binding's cells freed. Nothing else here holds them, so without
        // it the fixture would find them still alive.
        removeAttributeBinding(&list, banana, true);
        printUvalChainToGrowBuffer(list, buffer, false);
        CHECK_EQUAL(std::wcscmp(buffer.text(), c.wanted), 0);
        FreeUval(&list);
    }
    buffer.release();
}

// Checks the length and the first value after sorting, and through the fixture that no cell is
// lost. Equal values must be kept: 10, 5, -100, 5, 5, -101 still has six cells and starts with
// -101.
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
    // Sorts the chain that is already in order with the opposite comparator, so 5 has to move from
    // the end to the head.
    sorted = bubbleSortUvalList(sorted, compareIntValuesReversed);
    CHECK_EQUAL(Uval::length(sorted), 5);
    CHECK_EQUAL(sorted->intValue(), 5);
    sorted->freeChain();

    // The chains are built together with this table and belong to the test until the loop below
    // sorts and frees them.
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
        // From here on only the returned head may be used. The old first cell may now be further
        // down, and freeing from there would miss the cells before it.
        Uval* chain = bubbleSortUvalList(c.chain, c.compare);
        CHECK_EQUAL(Uval::length(chain), c.length);
        CHECK_EQUAL(chain->intValue(), c.firstValue);
        chain->freeChain();
    }
    // An empty chain is accepted and gives null again.
    CHECK_EQUAL(bubbleSortUvalList(nullptr, compareIntValues), nullptr);
}

// Looks for a list that starts with the key and expects a pointer to its first cell. The search
// goes into an element before moving on to the next: in the last row (99 5), nested in the second
// element, is found before the later (99 4).
TEST_F(Uval, FindSubtreeInTree) {
    const Uval key = Uval::initInt(99);
    struct Case {
        const wchar_t* text;
        bool found;
        // The value behind the key, which tells apart several lists with the same key. It is not
        // looked at when nothing should be found.
        int32_t secondValue;
    };
    constexpr Case kCases[] = {
        {L"(1 2 3)", false, 0},
        {L"((100 2) (1 2 (101 5)) (102 3) (99 4))", true, 4},
        {L"((99 2) (1 2 (101 5)) (102 3) (99 4))", true, 2},
        {L"((100 2) (1 2 (99 5)) (101 3) (99 4))", true, 5},
    };
    for (const Case& c : kCases) {
        Uval* tree = NewTreeFromWcs(c.text);
        // The result points into the tree, so it is read before the tree is freed and is not freed
        // by itself.
        const Uval* rl = findSubtreeInTree(tree, key);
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
        tree->freeChain();
    }
}

// Removes the top-level elements that the predicate accepts and reports 1 if there were any. The
// rows put matches at the front, in the middle, at the end and everywhere, since removing the head
// also has to change the caller's pointer.
TEST_F(Uval, removeIfAll) {
    const int32_t baseline = Uval::numLiveNodes();
    struct Case {
        const wchar_t* text;
        int32_t result;
        int32_t left;
        // Cells still alive after the removal. An element such as (2 99) takes three, one for the
        // list and two for its contents, so two remaining elements hold 6.
        int32_t cellsHeld;
    };
    constexpr Case kCases[] = {
        {L"((1 99) (1 99) (1 99))", 1, 0, 0},
        {L"((1 99) (1 99) (2 99))", 1, 1, 3},
        {L"((1 99) (2 99) (2 99))", 1, 2, 6},
        {L"((2 99) (2 99) (2 99))", 0, 3, 9},
        {L"((2 99) (1 (99 99 99)) (2 99))", 1, 2, 6},
        {L"((2 99) (2 99) (1 99))", 1, 2, 6},
        {L"((2 99) (1 99 99 99) (1 99 99 99))", 1, 1, 3},
    };
    for (const Case& c : kCases) {
        Uval* chain = NewTreeFromWcs(c.text);
        CHECK_EQUAL(static_cast<int32_t>(removeIfAll(&chain, isListHeadedBy1, true)), c.result);
        // When everything is removed the pointer becomes null, which is counted here as length 0.
        CHECK_EQUAL(chain == nullptr ? 0 : Uval::length(chain), c.left);
        CHECK_EQUAL(Uval::numLiveNodes(), baseline + c.cellsHeld);
        FreeUval(&chain);
    }

    // Without the flag only the removed list cell goes; its elements stay with whoever holds them.
    Uval* chain = NewTreeFromWcs(L"((1 99) (2 99) (2 99))");
    // Takes hold of the contents of (1 99) before the list cell around them goes; afterwards no
    // other pointer leads to them.
    Uval* kept = chain->isList() ? chain->listValue() : nullptr;
    CHECK_EQUAL(static_cast<int32_t>(removeIfAll(&chain, isListHeadedBy1, false)), 1);
    CHECK_EQUAL(chain == nullptr ? 0 : Uval::length(chain), 2);
    // Three elements of three cells make 9. Only one list cell has been freed, so 8 are left.
    CHECK_EQUAL(Uval::numLiveNodes(), baseline + 8);
    FreeUval(&chain);
    // These two cells are no longer part of the chain, so freeing the chain did not reach them.
    FreeUval(&kept);
    CHECK_EQUAL(Uval::numLiveNodes(), baseline);
}

// Removes lists headed by the key at any depth. The chain passed in is not itself a candidate:
// (banana 2) read at the top level stays, while ((banana 2)) becomes empty. A list that only
// contained a match stays as an empty list, which is why (1 (((banana 2))) 3) keeps its length of
// 3.
TEST_F(Uval, RemoveAllSubtreesInTreeWorks) {
    const Uval key = Uval::initSymbol(symBanana);
    struct Case {
        const wchar_t* text;
        int32_t result;
        int32_t length;  // 0: the chain is gone
        // Counts the list cell and everything in it, so (banana 2) is 3. In the longest row the
        // four top-level elements free 3, 6, 3 and 3 cells, which makes 15; the 6 include a nested
        // match that goes with its parent.
        int32_t cellsFreed;
    };
    constexpr Case kCases[] = {
        {L"(1 2 3)", 0, 3, 0},
        {L"(1 (banana 2) 3)", 1, 2, 3},
        {L"(1 (((banana 2))) 3)", 1, 3, 3},
        {L"((((banana 2))) 3)", 1, 2, 3},
        {L"((((banana 2))))", 1, 1, 3},
        {L"((banana 2))", 1, 0, 3},
        {L"(banana 2)", 0, 2, 0},
        {L"((((banana 2) (banana 3) (banana 4))))", 1, 1, 9},
        {L"((banana 2) (banana 3) (banana 4))", 1, 0, 9},
        {L"((banana 2) 5 (banana 3) (banana 4))", 1, 1, 9},
        {L"((banana 2) (banana 3) 5 (banana 4))", 1, 1, 9},
        {L"((banana 2) (banana 3) (1 (banana 5)) (banana 4))", 1, 1, 12},
        {L"((banana 2) (banana 3) ((banana 5) 1) (banana 4))", 1, 1, 12},
        {L"((banana 2) (banana 3 (banana 5)) ((banana 5) 1) (banana 4))", 1, 1, 15},
        {L"((((banana 2 3 4 5))))", 1, 1, 6},
        {L"((banana 2) () (banana 3) (banana 4))", 1, 1, 9},
        {L"((banana 2) (1 2 (banana 5)) (banana 3) (banana 4))", 1, 1, 12},
    };
    for (const Case& c : kCases) {
        Uval* chain = NewTreeFromWcs(c.text);
        // Taken after the tree is built, so that the difference below is exactly what the removal
        // freed.
        const int32_t built = Uval::numLiveNodes();
        CHECK_EQUAL(static_cast<int32_t>(removeAllSubtreesInTree(key, &chain)), c.result);
        if (c.length == 0) {
            CHECK_EQUAL(chain, nullptr);
        } else {
            CHECK_EQUAL(Uval::length(chain), c.length);
        }
        CHECK_EQUAL(Uval::numLiveNodes(), built - c.cellsFreed);
        FreeUval(&chain);
    }
}

// Compares numUvals() before and after the test, where UvalFixture uses numLiveNodes(). A test
// under this fixture must therefore give back the cells it makes, including those that stored
// values link to.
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
        // Any result other than Ok ends the walk, and this is the way out of the loop.
        if (table->iterate(&key, &value) != Ok) return count;
        // After low keys have been removed, this shows that the walk does not return them. A limit
        // of 0 turns the check off.
        if (lowestKey > 0) CHECK_EQUAL(key >= lowestKey, true);
        ++count;
        CHECK_EQUAL(value.intValue(), key + offset);
        // Replaces the value of the entry just reached while the walk goes on. A later walk then
        // has to be called with the replacement as its offset.
        if (replacement != nullptr) table->setCurrentValue(Uval::initInt(key + *replacement));
    }
}

}  // namespace

// Takes one table through filling, overwriting, replacing during a walk and removal. The values
// are computed from their keys, so a value stored under the wrong key is noticed.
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
    // Builds a chain of 500 zero cells from the back, so that the value for a key links to the
    // cell made in the same round.
    for (int32_t key = kKeys - 1; key >= 0; --key) {
        Uval* zero = new Uval(Uval::initInt(0));
        zero->setNext(chain);
        chain = zero;
        Uval value = Uval::initInt(key + 7);
        // The link is set on the local value before it is stored; the loop below reads it back
        // from the table.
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
    // WalkTable starts wherever the table's position is, so the position has to be reset before a
    // walk.
    table->resetIteration();
    // Reaching 500 entries shows that putting every key a second time replaced values and added no
    // entries.
    CHECK_EQUAL(WalkTable(table, 7, &kReplacement, 0), kKeys);
    table->resetIteration();
    // Directly after a reset there is no current entry, so the call must report 1. The walk that
    // follows still expects key + 1000 throughout, so nothing may have been stored.
    CHECK_EQUAL(table->setCurrentValue(Uval::initInt(1)), 1);
    CHECK_EQUAL(WalkTable(table, kReplacement, nullptr, 0), kKeys);

    constexpr int32_t kRemoved = 200;
    for (int32_t key = 0; key < kRemoved; ++key) CHECK_EQUAL(table->remove(key), Ok);
    table->resetIteration();
    // Keys 0 to 199 are gone, which leaves 300 entries, none with a key below 200.
    CHECK_EQUAL(WalkTable(table, kReplacement, nullptr, kRemoved), kKeys - kRemoved);

    // The table goes first, because its values still link into the chain. The chain's cells belong
    // to the test and are freed after it.
    deleteIntHashTable(table);
    chain->freeChain();
}

// The text helpers hand back texts of the default table; the group checks no live counts.
struct StringFunctionsFixture : TestFixture {};

// Joins the texts of two values. A string contributes its own characters without quotes, while a
// string inside a list appears in its printed form.
TEST_F(StringFunctions, Intern) {
    CHECK_EQUAL(CompareWcs(internWcs(L"Banana"), L"Banana"), 0);
    CHECK_EQUAL(CompareWcs(internConcatenatedWcs(L"Banana", L"Apple", SymbolTable::defaultTable()),
                           L"BananaApple"),
                0);
    // The result is an interned text, so it can be used directly as the input of the next join.
    const wchar_t* banana1 =
        internConcatenatedUvalTexts(Uval::initWcsValue(L"Banana"), Uval::initInt(1));
    CHECK_EQUAL(CompareWcs(banana1, L"Banana1"), 0);
    CHECK_EQUAL(
        CompareWcs(internConcatenatedUvalTexts(Uval::initWcsValue(banana1), Uval::initInt(1)),
                   L"Banana11"),
        0);
    CHECK_EQUAL(CompareWcs(internConcatenatedUvalTexts(Uval::initInt(1), Uval::initInt(2)), L"12"),
                0);
    // A float prints as 1.5 and a double as 1.5d, so the digit joined on gives "1.52" here and
    // "1.5d2" below.
    CHECK_EQUAL(
        CompareWcs(internConcatenatedUvalTexts(Uval::initFloat(1.5f), Uval::initInt(2)), L"1.52"),
        0);
    CHECK_EQUAL(
        CompareWcs(internConcatenatedUvalTexts(Uval::initDouble(1.5), Uval::initInt(2)), L"1.5d2"),
        0);
    CHECK_EQUAL(
        CompareWcs(internConcatenatedUvalTexts(Uval::initWcsValue(L"Ba\"nana"), Uval::initInt(1)),
                   L"Ba\"nana1"),
        0);
    CHECK_EQUAL(
        CompareWcs(internConcatenatedUvalTexts(Uval::initList(nullptr), Uval::initInt(1)), L"()1"),
        0);
    // The third element is the text a"b. Printed within the list it keeps its quotes and the
    // backslash.
    Uval* chain = NewTreeFromWcs(L"(0.5 2 \"a\\\"b\")");
    CHECK_EQUAL(CompareWcs(internConcatenatedUvalTexts(Uval::initList(chain), Uval::initInt(1)),
                           L"(0.5 2 \"a\\\"b\")1"),
                0);
    // The same element taken out of its list gives its bare text, a"b, and joining 1 gives a"b1.
    // It is read before the chain is freed.
    const Uval inner = Uval::initWcsValue(chain->cdr()->cdr()->wcsValue());
    CHECK_EQUAL(CompareWcs(internConcatenatedUvalTexts(inner, Uval::initInt(1)), L"a\"b1"), 0);
    FreeUval(&chain);
}

// Gives the text without count characters from start on: cutting 5 from position 1 of "Banana"
// leaves "B". A count of 0 gives the whole text, and cutting all six characters gives an empty
// one.
TEST_F(StringFunctions, Extract) {
    const wchar_t* banana = internWcs(L"Banana");
    struct Case {
        const wchar_t* text;
        int32_t start;
        int32_t count;
        const wchar_t* wanted;
    };
    const Case cases[] = {{banana, 0, 0, L"Banana"}, {banana, 0, 1, L"anana"},
                          {banana, 1, 1, L"Bnana"},  {banana, 1, 5, L"B"},
                          {banana, 0, 6, L""},       {L"", 0, 0, L""}};
    for (const Case& c : cases) {
        CHECK_EQUAL(CompareWcs(internedWcsWithRangeRemoved(c.text, c.start, c.count), c.wanted), 0);
    }
    // A range that runs past the end is refused with null and not shortened to fit: 7 characters
    // are asked for and there are 6.
    CHECK_EQUAL(internedWcsWithRangeRemoved(banana, 0, 7), static_cast<const wchar_t*>(nullptr));
}

// Returns a pointer to the white space at the end of the text. Without any it points at the
// terminating zero, and for a text of nothing but white space at the beginning.
TEST_F(StringFunctions, findTrimEnd) {
    struct Case {
        const wchar_t* text;
        const wchar_t* rest;
    };
    const Case cases[] = {
        {L"Banana", L""}, {L"Banana ", L" "}, {L"Banana  \n", L"  \n"}, {L"  \n", L"  \n"}};
    for (const Case& c : cases) CHECK_EQUAL(CompareWcs(findTrimEnd(c.text), c.rest), 0);
}

// Finds a key's binding in an object's text and reports two ranges in it: the binding itself, and
// the larger piece to cut so that the remaining object is still well formed.
TEST_F(StringFunctions, findJsonObjectBinding) {
    // A missing key, an empty object and an empty text all give 1. A caller that does not need the
    // cut range may pass null for it.
    for (const wchar_t* absent : {L"", L"{}", L"{ \"foo\":\"bar\"}"}) {
        const wchar_t* binding = nullptr;
        int32_t length = 0;
        CHECK_EQUAL(findJsonObjectBinding(absent, L"Apple", &binding, &length, nullptr, nullptr),
                    1);
    }
    struct Case {
        const wchar_t* object;
        const wchar_t* binding;
        // Takes along the comma before the binding, or the one after it when the binding comes
        // first, and the blanks up to the next comma or brace. Cutting , "Apple": "Peach"  before
        // ,"Pear" therefore leaves one comma between the neighbours.
        const wchar_t* cut;
    };
    // The harder rows have "Apple" as a value inside an array, which is not a key, and a string
    // with an escaped quote, which must not end there.
    const Case cases[] = {
        {L"{ \"foo\"  :\"bar\",\"Apple\": \"Peach\"  }", L"\"Apple\": \"Peach\"",
         L",\"Apple\": \"Peach\"  "},
        {L"{ \"foo\":[\"Apple\",\"Apple\",{}],\"Apple\": \"Peach\"  }", L"\"Apple\": \"Peach\"",
         L",\"Apple\": \"Peach\"  "},
        {L"{ \"foo\"  :\"bar\" , \"Apple\": \"Peach\" ,\"Pear\":2  }", L"\"Apple\": \"Peach\"",
         L", \"Apple\": \"Peach\" "},
        {L"{  \"Apple\": \"Peach\",\"Pear\":2  }", L"\"Apple\": \"Peach\"",
         L"\"Apple\": \"Peach\","},
        {L"{  \"Apple\": \"Peach\"  }", L"\"Apple\": \"Peach\"", L"\"Apple\": \"Peach\"  "},
        {L"{ \"foo\"  :\"bar\",\"Apple\": [1,2,3],\"Pear\":2  }", L"\"Apple\": [1,2,3]",
         L",\"Apple\": [1,2,3]"},
        {L"{ \"foo\"  :\"b\\\"ar\",\"Apple\": {},\"Pear\":2  }", L"\"Apple\": {}",
         L",\"Apple\": {}"},
    };
    for (const Case& c : cases) {
        const wchar_t* binding = nullptr;
        const wchar_t* cut = nullptr;
        // No real length is -1, so a call that reports success without setting the lengths fails
        // the checks below.
        int32_t bindingLength = -1;
        int32_t cutLength = -1;
        CHECK_EQUAL(
            findJsonObjectBinding(c.object, L"Apple", &binding, &bindingLength, &cut, &cutLength),
            0);
        const auto bindingWanted = static_cast<int32_t>(std::wcslen(c.binding));
        const auto cutWanted = static_cast<int32_t>(std::wcslen(c.cut));
        // The ranges lie inside the object's text and have no terminator of their own, so they are
        // compared by count. A null pointer becomes 1, which fails the check.
        CHECK_EQUAL(binding == nullptr ? 1 : std::wcsncmp(binding, c.binding, bindingWanted), 0);
        CHECK_EQUAL(cut == nullptr ? 1 : std::wcsncmp(cut, c.cut, cutWanted), 0);
        CHECK_EQUAL(bindingLength, bindingWanted);
        CHECK_EQUAL(cutLength, cutWanted);
    }
}

// The 10 is the length of "apples":1 with its quotes. A comma is put in only when the object
// already has a binding, and text after the closing brace is dropped while leading blanks stay.
TEST_F(StringFunctions, addJsonObjectBinding) {
    CHECK_EQUAL(CompareWcs(addJsonObjectBinding(L"{}", L"\"apples\":1", 10), L"{\"apples\":1}"), 0);
    CHECK_EQUAL(
        CompareWcs(addJsonObjectBinding(L" {\"peaches\":\"spoiled\"}   ", L"\"apples\":1", 10),
                   L" {\"peaches\":\"spoiled\",\"apples\":1}"),
        0);
}

// Watches the same count as the map tests: texts interned in the default table are not leaks.
struct StringTableFixture : MapFixture {};

// Treats texts as sets of characters kept in order. Adding H, B, Y, C, A and Z one after another
// gives H, BH, BHY, BCHY, ABCHY and ABCHYZ, so the place of a character does not depend on when it
// was added.
TEST_F(StringTable, Basics) {
    static const wchar_t kEmpty[] = L"";
    // An array of its own, because the check near the end compares pointers and not characters.
    static const wchar_t kSecondEmpty[] = L"";
    static const wchar_t kA[] = L"A";
    const wchar_t* a1 = internWcsWithCharAdded(kEmpty, L'H');
    // The operand is spelled as the message shows it: "( void * ) a1".
    // clang-format off
    CHECK_NOT_EQUAL(NULL, ( void * ) a1);
    // clang-format on
    const wchar_t* a2 = internWcsWithCharAdded(a1, L'B');
    CHECK_EQUAL(CompareWcs(a2, L"BH"), 0);
    const wchar_t* a3 = internWcsWithCharAdded(a2, L'Y');
    CHECK_EQUAL(CompareWcs(a3, L"BHY"), 0);
    const wchar_t* a4 = internWcsWithCharAdded(a3, L'C');
    CHECK_EQUAL(CompareWcs(a4, L"BCHY"), 0);
    const wchar_t* a5 = internWcsWithCharAdded(a4, L'A');
    CHECK_EQUAL(CompareWcs(a5, L"ABCHY"), 0);
    const wchar_t* a6 = internWcsWithCharAdded(a5, L'Z');
    CHECK_EQUAL(CompareWcs(a6, L"ABCHYZ"), 0);
    // Compares pointers: interning equal characters a second time has to give the same text.
    CHECK_EQUAL(a6, internWcsWithCharAdded(a5, L'Z'));
    const wchar_t* r8 = internWcsWithCharRemoved(L"ABCDEF", L'B');
    CHECK_EQUAL(CompareWcs(r8, L"ACDEF"), 0);
    const wchar_t* r9 = internWcsWithCharRemoved(r8, L'A');
    CHECK_EQUAL(CompareWcs(r9, L"CDEF"), 0);
    const wchar_t* r10 = internWcsWithCharRemoved(r9, L'F');
    CHECK_EQUAL(CompareWcs(r10, L"CDE"), 0);
    const wchar_t* r11 = internWcsWithCharRemoved(r10, L'D');
    CHECK_EQUAL(CompareWcs(r11, L"CE"), 0);
    // Removing a character that is not there gives back the same pointer.
    CHECK_EQUAL(internWcsWithCharRemoved(r11, L'X'), r11);
    // The same holds for a text that the test did not intern: the argument's own pointer comes
    // back, not that of an equal text in the table.
    CHECK_EQUAL(static_cast<const wchar_t*>(kSecondEmpty),
                internWcsWithCharRemoved(kSecondEmpty, L'X'));
    // Adding a character that is already there likewise returns the argument itself.
    CHECK_EQUAL(static_cast<const wchar_t*>(kA), internWcsWithCharAdded(kA, L'A'));
}

// The body interns only into a private table it deletes, so the raw count must come back.
struct AlphaConvertFixture : TestFixture {
    int32_t numLiveNodes = 0;
    void setUp() override { numLiveNodes = Uval::numLiveNodes(); }
    void tearDown() override { CHECK_EQUAL(Uval::numLiveNodes(), numLiveNodes); }
};

// The prefix goes between the colon and the rest of a keyword's name, so ":S1" becomes ":TestS1".
// A symbol without a leading colon is refused with 1.
TEST_F(AlphaConvert, AlphaConvertWorks) {
    SymbolTable* table = new SymbolTable(1024);
    Uval cell;
    cell = Uval::initSymbol(table->intern(L":S1"));
    CHECK_EQUAL(cell.addKeywordPrefix(L"Test", table), 0);
    CHECK_EQUAL(CompareWcs(cell.symbolValue()->name, L":TestS1"), 0);
    cell = Uval::initSymbol(table->intern(L"S2"));
    CHECK_EQUAL(cell.addKeywordPrefix(L"Test", table), 1);
    cell.setIntPayload(1);
    CHECK_EQUAL(cell.addKeywordPrefix(L"Test", table), 1);
    // Deleted after the last use of the cell, whose symbol came from this table. This must also
    // release the symbols interned above, or the fixture's count would not match.
    deleteSymbolTable(table);
}
