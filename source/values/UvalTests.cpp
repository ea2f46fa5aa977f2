// Tests of Uval cells and chains: truth and equality by kind (unknown kinds included), numeric
// accessors, copies and the live count, freeing deep and long trees, search, sorting, removal
// by equality and the tree hash.
#include <cmath>
#include <cstring>
#include <initializer_list>
#include <limits>
#include <new>

#include "CppUnitLite/TestHarness.h"
#include "maths/Common.h"
#include "maths/Vec3.h"
#include "values/IntHashTable.h"
#include "values/Symbol.h"
#include "values/SymbolTable.h"
#include "values/Uval.h"
#include "values/UvalChain.h"
#include "values/UvalTestPredicates.h"
#include "values/UvalTestTrees.h"

using testtrees::Chain;
using testtrees::Float;
using testtrees::Int;
using testtrees::List;
using testtrees::Str;
using testtrees::Sym;

// Fails a test that leaves cells alive or frees cells it did not own; symbols it interns in the
// default table are not counted.
struct UvalCellsFixture : TestFixture {
    int32_t numUvals = 0;
    void setUp() override { numUvals = Uval::numUvals(); }
    void tearDown() override { CHECK_EQUAL(Uval::numUvals(), numUvals); }
};

namespace {

// A cell whose kind word holds a number no kind has, as corrupt data would.
Uval CellOfKind(int32_t kind) {
    Uval cell;
    // Overwrites the first four bytes of the cell, so it works only while the kind word is the
    // first member of Uval. The payload keeps what the nil cell had, which lets the kind tests run
    // over a range of numbers with no real value behind them.
    std::memcpy(static_cast<void*>(&cell), &kind, sizeof kind);
    return cell;
}

// The chain holds exactly these int values, in order.
bool ChainHolds(const Uval* chain, std::initializer_list<int32_t> values) {
    // A chain that is too short meets the null check in the loop, and one that is too long fails
    // the check after it. hasIntValue keeps a name, whose int value is 0, from passing as a 0.
    for (int32_t value : values) {
        if (chain == nullptr || !chain->hasIntValue() || chain->intValue() != value) return false;
        chain = chain->cdr();
    }
    return chain == nullptr;
}

}  // namespace

TEST_F(UvalCells, TruthValueFollowsTheKind) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    Symbol* symbol = internSymbol(L"truthTest");
    IntHashTable* table = NewIntHashTable();
    int32_t pointee = 0;
    Uval* element = Int(1);
    struct Case {
        Uval cell;
        bool truth;
    };
    // Numbers are false when they equal zero, so -0.0 is false while a NaN, which equals nothing,
    // is true. Names, pointers and lists go by null, so the empty list is false, but the empty
    // string has a symbol behind it and is true. Unknown kinds are false.
    const Case cases[] = {
        {Uval(), false},
        {Uval::initFloatTriple(0, 0, 0), true},
        {Uval::initIntTriple({0, 0, 0}), true},
        {Uval::initInt(0), false},
        {Uval::initInt(-5), true},
        {Uval::initFloat(0.0f), false},
        {Uval::initFloat(nan), true},
        {Uval::initDouble(-0.0), false},
        {Uval::initDouble(0.25), true},
        {Uval::initSymbol(nullptr), false},
        {Uval::initSymbol(symbol), true},
        {Uval::initHashTable(table), true},
        {Uval::initBool(false), false},
        {Uval::initBool(true), true},
        {Uval::initPointer(nullptr), false},
        {Uval::initPointer(&pointee), true},
        {Uval::initList(nullptr), false},
        {Uval::initList(element), true},
        {Uval::initEndOfInput(), false},
        {Uval::initWcsValue(L""), true},
        {CellOfKind(13), false},
        {CellOfKind(-1), false},
    };
    for (const Case& c : cases) CHECK_EQUAL(c.cell.truthValue(), c.truth);
    // The list case only refers to this element, so it is freed once, here.
    FreeUval(&element);
    deleteIntHashTable(table);
}

TEST_F(UvalCells, EqualityIsShallowAndByKind) {
    IntHashTable* table = NewIntHashTable();
    Symbol* symbol = internSymbol(L"equalityTest");
    // Two chains with the same contents at different addresses tell a comparison of pointers from
    // one of contents.
    Uval* elements = Chain({Int(1), Int(2)});
    Uval* sameContents = Chain({Int(1), Int(2)});
    const float nan = std::numeric_limits<float>::quiet_NaN();
    struct Case {
        Uval a;
        Uval b;
        bool equal;
    };
    // Cells of different kinds are unequal even when they stand for the same number or hold the
    // same symbol. Lists compare their element pointers, so elements and sameContents differ. A
    // hash table is unequal even to itself, as are a NaN and a cell of unknown kind.
    const Case cases[] = {
        {Uval(), Uval(), true},
        {Uval::initEndOfInput(), Uval::initEndOfInput(), true},
        {Uval(), Uval::initEndOfInput(), false},
        {Uval::initInt(1), Uval::initInt(1), true},
        {Uval::initInt(1), Uval::initFloat(1.0f), false},
        {Uval::initFloat(nan), Uval::initFloat(nan), false},
        {Uval::initDouble(0.5), Uval::initDouble(0.5), true},
        {Uval::initFloatTriple(1, 2, 3), Uval::initFloatTriple(1, 2, 3), true},
        {Uval::initFloatTriple(1, 2, 3), Uval::initFloatTriple(1, 2, 4), false},
        {Uval::initIntTriple({1, 2, 3}), Uval::initIntTriple({1, 2, 3}), true},
        {Uval::initIntTriple({1, 2, 3}), Uval::initFloatTriple(1, 2, 3), false},
        {Uval::initBool(true), Uval::initBool(true), true},
        {Uval::initBool(true), Uval::initBool(false), false},
        {Uval::initSymbol(symbol), Uval::initSymbol(symbol), true},
        {Uval::initSymbol(symbol), Uval::initWcsValue(symbol->name), false},
        {Uval::initHashTable(table), Uval::initHashTable(table), false},
        {Uval::initList(elements), Uval::initList(elements), true},
        {Uval::initList(elements), Uval::initList(sameContents), false},
        {Uval::initList(nullptr), Uval::initList(nullptr), true},
        {CellOfKind(13), CellOfKind(13), false},
    };
    for (const Case& c : cases) CHECK_EQUAL(c.a.equals(c.b), c.equal);

    // Siblings are not compared.
    Uval withSibling = Uval::initInt(1);
    // The link is borrowed: the chain still belongs to the test and is freed once, below.
    withSibling.setNext(elements);
    CHECK(withSibling.equals(Uval::initInt(1)));
    FreeUval(&elements);
    FreeUval(&sameContents);
    deleteIntHashTable(table);
}

TEST_F(UvalCells, DeepEqualityComparesStructure) {
    struct Case {
        Uval* a;
        Uval* b;
        bool equal;
    };
    // Siblings count here, and the shorter chain stands once on each side, so neither side may end
    // first and still pass as equal. A list holding 1 is not the same as a bare 1.
    Case cases[] = {
        {Chain({Int(1), Int(2)}), Chain({Int(1), Int(2), Int(3)}), false},
        {Chain({Int(1), Int(2), Int(3)}), Chain({Int(1), Int(2)}), false},
        {List({}), List({}), true},
        {List({}), List({Int(1)}), false},
        {List({Int(1)}), List({}), false},
        {Chain({Int(1), List({Int(2), Int(3)})}), Chain({Int(1), List({Int(2), Int(3)})}), true},
        {Chain({Int(1), List({Int(2), Int(3)})}), Chain({Int(1), List({Int(2), Int(4)})}), false},
        {List({Int(1)}), Int(1), false},
        {Chain({Str(L"s"), Float(1.5f)}), Chain({Str(L"s"), Float(1.5f)}), true},
    };
    // The reference is not const because FreeUval needs the address of the pointer.
    for (Case& c : cases) {
        CHECK_EQUAL(c.a->deepEquals(c.b), c.equal);
        CHECK_EQUAL(deepEqualsOrBothNull(c.a, c.b), c.equal);
        FreeUval(&c.a);
        FreeUval(&c.b);
    }
    Uval* one = Int(1);
    // The free function takes null on either side: two nulls are equal, a null and a cell are not.
    // deepEquals is a method and needs a cell to be called on.
    CHECK(deepEqualsOrBothNull(nullptr, nullptr));
    CHECK(!deepEqualsOrBothNull(nullptr, one));
    CHECK(!deepEqualsOrBothNull(one, nullptr));
    FreeUval(&one);
}

TEST_F(UvalCells, NumbersConvertByTruncation) {
    struct Case {
        Uval cell;
        int32_t intValue;
        bool hasIntValue;
    };
    // Fractions drop toward zero, so -2.9 gives -2. A NaN and 1e10, too large for an int, give
    // INT32_MIN, but 2147483647.5 truncates to INT32_MAX and still fits. Cells that are no numbers
    // give 0, so hasIntValue is needed to tell them from a real 0.
    const Case cases[] = {
        {Uval::initInt(-7), -7, true},
        {Uval::initDouble(2.9), 2, true},
        {Uval::initDouble(-2.9), -2, true},
        {Uval::initFloat(2.7f), 2, true},
        {Uval::initFloat(std::numeric_limits<float>::quiet_NaN()), INT32_MIN, true},
        {Uval::initDouble(1e10), INT32_MIN, true},
        {Uval::initDouble(2147483647.5), INT32_MAX, true},
        {Uval::initBool(true), 0, false},
        {Uval::initIntTriple({4, 5, 6}), 0, false},
        {Uval::initWcsValue(L"12"), 0, false},
    };
    for (const Case& c : cases) {
        CHECK_EQUAL(c.cell.intValue(), c.intValue);
        CHECK_EQUAL(c.cell.hasIntValue(), c.hasIntValue);
    }
    CHECK(Uval::initInt(3).floatValue() == 3.0f);
    CHECK(Uval::initDouble(0.1).floatValue() == 0.1f);
    // Widening keeps the rounding of the float: 0.1f as a double is not 0.1, so the expected value
    // is widened the same way.
    CHECK(Uval::initFloat(0.1f).doubleValue() == static_cast<double>(0.1f));
    CHECK(Uval::initInt(-3).doubleValue() == -3.0);
    CHECK(Uval::initSymbol(nullptr).doubleValue() == 0.0);

    const Uval three = Uval::initInt(3);
    const Uval text = Uval::initWcsValue(L"3");
    CHECK_EQUAL(intValueOr(nullptr, 7), 7);
    // The cell holds the string 3 and not a number, so the fallback is used just as for null.
    CHECK_EQUAL(intValueOr(&text, 7), 7);
    CHECK_EQUAL(intValueOr(&three, 7), 3);
}

TEST_F(UvalCells, TriplesAndKindTests) {
    const IntVec3 fromFloats = Uval::initFloatTriple(1.9f, -1.9f, 0.5f).intTripleValue();
    CHECK_EQUAL(fromFloats.x, 1);
    CHECK_EQUAL(fromFloats.y, -1);
    CHECK_EQUAL(fromFloats.z, 0);
    const IntVec3 ints = Uval::initIntTriple({7, -8, 9}).intTripleValue();
    // One sum checks the three components and their order: 7 - 80 + 900 is 827, and swapping two
    // of them would change it.
    CHECK_EQUAL(ints.x + 10 * ints.y + 100 * ints.z, 7 - 80 + 900);
    const IntVec3 none = Uval::initInt(5).intTripleValue();
    // The bitwise or is 0 only when x, y and z are all 0.
    CHECK_EQUAL(none.x | none.y | none.z, 0);

    const Vec3 floats = Uval::initFloatTriple(1.5f, -2.25f, 1e-3f).vec3Value();
    CHECK(floats.x == 1.5f && floats.y == -2.25f && floats.z == 1e-3f);
    // 16777217 is 2^24 + 1, the first positive int a float cannot hold, and it rounds to 16777216.
    // Large int triples lose precision in this conversion.
    const Vec3 fromInts = Uval::initIntTriple({16777217, -3, 0}).vec3Value();
    CHECK(fromInts.x == 16777216.0f && fromInts.y == -3.0f && fromInts.z == 0.0f);
    const Vec3 noVector = Uval::initDouble(4.0).vec3Value();
    CHECK(noVector.x == 0.0f && noVector.y == 0.0f && noVector.z == 0.0f);

    // Runs one past 12, the last defined kind. Kind 11 is undefined although it lies inside the
    // range, and the triples and the promotable kinds are tested as number ranges, so renumbering
    // kinds would upset these checks.
    for (int32_t kind = 0; kind <= 13; ++kind) {
        const Uval cell = CellOfKind(kind);
        CHECK_EQUAL(cell.isDefined(), kind >= 1 && kind <= 12 && kind != 11);
        CHECK_EQUAL(cell.isTriple(), kind == 1 || kind == 2);
        CHECK_EQUAL(isPromotableKind(kind), kind >= 2 && kind <= 4);
        CHECK_EQUAL(cell.isNil(), kind == 0);
    }
    IntHashTable* table = NewIntHashTable();
    int32_t pointee = 0;
    CHECK_EQUAL(Uval::initHashTable(table).hashTableValue(), table);
    // The accessors go by the kind and not by what the address refers to: a table held in a plain
    // pointer cell is not given out as a table, nor the reverse.
    CHECK_EQUAL(Uval::initPointer(table).hashTableValue(), nullptr);
    CHECK_EQUAL(Uval::initPointer(&pointee).pointerValue(), &pointee);
    CHECK_EQUAL(Uval::initHashTable(table).pointerValue(), nullptr);
    CHECK(Uval::initNil().isNil());
    deleteIntHashTable(table);
    CHECK_EQUAL(Uval::initList(nullptr).listValue(), nullptr);
    CHECK_EQUAL(Uval::initWcsValue(L"x").symbolValue(), nullptr);
    CHECK_EQUAL(Uval::initInt(1).listValue(), nullptr);
}

TEST_F(UvalCells, CopiesCountAndShare) {
    // Six cells: three in the outer chain, two in the list and one in the innermost list.
    Uval* tree = Chain({Int(1), List({Int(2), List({Int(3)})}), Int(4)});
    const int32_t built = Uval::numLiveNodes();

    // Copies the second node with what lies below it but without its siblings: the list, the 2,
    // the inner list and the 3 make four new cells.
    Uval* node = tree->cdr()->newNodeCopy();
    CHECK_EQUAL(Uval::numLiveNodes(), built + 4);
    CHECK_EQUAL(node->cdr(), nullptr);
    CHECK(node->listValue() != tree->cdr()->listValue());
    CHECK(node->listValue()->deepEquals(tree->cdr()->listValue()));
    FreeUval(&node);
    CHECK_EQUAL(Uval::numLiveNodes(), built);

    // Called on the first node, this copies the whole chain with its nesting, six cells, and the
    // copy gets nested lists of its own.
    Uval* copy = tree->newCopy();
    CHECK_EQUAL(Uval::numLiveNodes(), built + 6);
    CHECK(copy->deepEquals(tree));
    CHECK(copy->cdr()->listValue() != tree->cdr()->listValue());
    FreeUval(&copy);
    CHECK_EQUAL(Uval::numLiveNodes(), built);

    // Raw storage with no cell in it yet. The calls below construct a cell there, so an explicit
    // destructor call has to come before the next one, or the live count would drift. std::launder
    // gives a valid pointer to the object built in the array.
    alignas(Uval) unsigned char raw[sizeof(Uval)];
    Uval* cell = reinterpret_cast<Uval*>(raw);
    tree->copyTo(cell);
    CHECK_EQUAL(Uval::numLiveNodes(), built + 1);
    // copyTo is shallow: it adds one cell, which keeps the link to the original's siblings.
    CHECK_EQUAL(std::launder(cell)->cdr(), tree->cdr());
    std::launder(cell)->~Uval();
    copyUvalOrNil(cell, nullptr);
    CHECK(std::launder(cell)->isNil());
    std::launder(cell)->~Uval();
    copyNextUvalOrNil(cell, tree);
    // The shallow equals holds for this list cell only because the copy shares its element pointer
    // with the original.
    CHECK(std::launder(cell)->equals(*tree->cdr()));
    std::launder(cell)->~Uval();
    // The last node has no next one, which gives nil, as the null source did above.
    copyNextUvalOrNil(cell, tree->cdr()->cdr());
    CHECK(std::launder(cell)->isNil());
    std::launder(cell)->~Uval();
    truthUvalOrNil(cell, *tree->cdr());
    CHECK_EQUAL(std::launder(cell)->kind(), UvalKindBool);
    CHECK(std::launder(cell)->truthValue());
    std::launder(cell)->~Uval();
    truthUvalOrNil(cell, Uval::initInt(0));
    CHECK_EQUAL(std::launder(cell)->kind(), UvalKindBool);
    CHECK(!std::launder(cell)->truthValue());
    std::launder(cell)->~Uval();
    // An undefined value is kept apart from a false one: 0 gives the bool false, the end of the
    // input gives nil.
    truthUvalOrNil(cell, Uval::initEndOfInput());
    CHECK(std::launder(cell)->isNil());
    std::launder(cell)->~Uval();
    CHECK_EQUAL(Uval::numLiveNodes(), built);
    FreeUval(&tree);
}

// Trees built by code are not limited in depth or length the way text read by the reader is;
// freeing must not run out of stack on either.
TEST_F(UvalCells, FreeingDeepAndLongTrees) {
    const int32_t before = Uval::numLiveNodes();
    constexpr int32_t kDepth = 1000000;
    Uval* deep = Int(0);
    // Each round wraps the tree so far in one more list, so a walk that recursed per level would
    // need a million stack frames.
    for (int32_t i = 0; i < kDepth; ++i) deep = List({deep});
    Uval* longChain = nullptr;
    for (int32_t i = 0; i < kDepth; ++i) {
        Uval* cell = Int(i);
        // Prepending avoids a walk to the end for each cell; the chain runs from kDepth - 1 down
        // to 0.
        cell->setNext(longChain);
        longChain = cell;
    }
    // One million lists around a single 0, plus one million chained cells.
    CHECK_EQUAL(Uval::numLiveNodes(), before + 2 * kDepth + 1);
    CHECK_EQUAL(Uval::length(longChain), kDepth);
    FreeUval(&deep);
    FreeUval(&longChain);
    CHECK_EQUAL(Uval::numLiveNodes(), before);
}

TEST_F(UvalCells, ChainsIndexReverseAndAppend) {
    CHECK_EQUAL(Uval::length(nullptr), 0);
    Uval* chain = NewUvalList3(Uval::initInt(1), Uval::initInt(2), Uval::initInt(3));
    CHECK(ChainHolds(chain, {1, 2, 3}));
    CHECK_EQUAL(nthUval(0, chain), chain);
    CHECK_EQUAL(nthUval(2, chain), chain->last());
    // Indexes start at 0, so 3 is one past the end of three nodes; it gives null, as a negative
    // index does.
    CHECK_EQUAL(nthUval(3, chain), nullptr);
    CHECK_EQUAL(nthUval(-1, chain), nullptr);
    // The head changes, so the result has to replace the old pointer.
    chain = reverseUvalList(chain);
    CHECK(ChainHolds(chain, {3, 2, 1}));
    CHECK_EQUAL(reverseUvalList(nullptr), nullptr);

    Uval sibling;
    Uval four = Uval::initInt(4);
    // The link shows that only the cell itself is appended: the chain must end at the 4 and not
    // run on into sibling.
    four.setNext(&sibling);
    appendUvalCopy(four, &chain);
    CHECK(ChainHolds(chain, {3, 2, 1, 4}));
    Uval* empty = nullptr;
    // An empty chain has no last node to link to, so the head itself must be set, which is why the
    // address of the pointer is passed.
    appendUvalCopy(four, &empty);
    CHECK(ChainHolds(empty, {4}));
    FreeUval(&empty);
    FreeUval(&chain);

    Uval* six = NewUvalList6(Uval::initInt(1), Uval::initInt(2), Uval::initInt(3), Uval::initInt(4),
                             Uval::initInt(5), Uval::initInt(6));
    CHECK(ChainHolds(six, {1, 2, 3, 4, 5, 6}));
    FreeUval(&six);
}

TEST_F(UvalCells, SearchesWalkInPreOrder) {
    // 1 (2 (5 3)) 3 4
    Uval* tree = Chain({Int(1), List({Int(2), List({Int(5), Int(3)})}), Int(3), Int(4)});
    // This is the list cell (5 3); its listValue is the 5.
    const Uval* inner = tree->cdr()->listValue()->cdr();
    CHECK_EQUAL(tree->findIf(isNumber3), tree->cdr()->cdr());
    CHECK_EQUAL(tree->findIf(isNumber5), nullptr);
    CHECK_EQUAL(tree->findIfInTree(isNumber5), inner->listValue());
    // A nested list is searched before the nodes that follow it, so the 3 beside the 5 is found
    // before the 3 of the outer chain, which is the one the flat findIf gives.
    CHECK_EQUAL(tree->findIfInTree(isNumber3), inner->listValue()->cdr());
    CHECK_EQUAL(tree->findIfInTree(isNumber99), nullptr);
    const Uval three = Uval::initInt(3);
    CHECK_EQUAL(tree->findEqual(three), tree->cdr()->cdr());
    CHECK_EQUAL(findEqualInList(tree, three), tree->cdr()->cdr());
    CHECK_EQUAL(findEqualInList(nullptr, three), nullptr);
    CHECK_EQUAL(tree->findEqualInTree(three), inner->listValue()->cdr());
    const Uval five = Uval::initInt(5);
    // The headed search gives the list cell whose first element matches, while the subtree search
    // gives the matching node itself, here the 5.
    CHECK_EQUAL(findListHeadedByInTree(tree, five), inner);
    CHECK_EQUAL(findSubtreeInTree(tree, five), inner->listValue());
    CHECK_EQUAL(findSubtreeInTree(tree, Uval::initInt(1)), tree);
    CHECK_EQUAL(findSubtreeInTree(nullptr, five), nullptr);
    FreeUval(&tree);
}

TEST_F(UvalCells, BubbleSortIsStableAndTotal) {
    Uval* chain = Chain({Int(3), Int(1), Int(2)});
    // Sorting can put another node first, so the result has to be stored; the old pointer may then
    // lie in the middle of the chain.
    chain = bubbleSortUvalList(chain, compareIntValues);
    CHECK(ChainHolds(chain, {1, 2, 3}));
    chain = bubbleSortUvalList(chain, compareIntValuesReversed);
    CHECK(ChainHolds(chain, {3, 2, 1}));
    FreeUval(&chain);

    // Equal values keep their order: the nodes themselves are relinked, not their payloads.
    Uval* firstTwo = Int(2);
    Uval* secondTwo = Int(2);
    Uval* one = Int(1);
    // The order 2, 1, 2 must become 1, first 2, second 2. The checks go by address, since the
    // values cannot tell the two apart.
    chain = bubbleSortUvalList(Chain({firstTwo, one, secondTwo}), compareIntValues);
    CHECK_EQUAL(chain, one);
    CHECK_EQUAL(one->cdr(), firstTwo);
    CHECK_EQUAL(firstTwo->cdr(), secondTwo);
    FreeUval(&chain);

    // A symbol counts as 0.
    Symbol* symbol = internSymbol(L"sortTest");
    Uval* word = Sym(symbol);
    chain = bubbleSortUvalList(Chain({word, Int(1), Int(-1)}), compareIntValues);
    // The keys sort as -1, 0, 1, so the word ends up between the two numbers.
    CHECK_EQUAL(chain->intValue(), -1);
    CHECK_EQUAL(chain->cdr(), word);
    CHECK_EQUAL(Uval::length(chain), 3);
    FreeUval(&chain);

    // Differences beyond the int range keep their sign.
    chain = bubbleSortUvalList(Chain({Int(INT32_MAX), Int(INT32_MIN), Int(0)}), compareIntValues);
    // INT32_MAX minus INT32_MIN wraps to -1 in 32 bits, so a comparison by plain int subtraction
    // would get this order wrong.
    CHECK(ChainHolds(chain, {INT32_MIN, 0, INT32_MAX}));
    FreeUval(&chain);
}

TEST_F(UvalCells, RemovalByEqualityFreesOnlyTheCell) {
    Uval* chain = Chain({Int(1), Int(2), Int(1), Int(3), Int(1)});
    const int32_t built = Uval::numLiveNodes();
    // The 1 stands at the head, in the middle and at the end, so the chain pointer has to move to
    // the 2 and the link of the 3 has to become null.
    CHECK(removeAllEqual(Uval::initInt(1), &chain));
    CHECK(ChainHolds(chain, {2, 3}));
    CHECK_EQUAL(Uval::numLiveNodes(), built - 3);
    CHECK(!removeAllEqual(Uval::initInt(1), &chain));
    CHECK(removeFirstEqualUval(Uval::initInt(2), &chain));
    CHECK(ChainHolds(chain, {3}));
    // The 3 is the one node left. Removing it must set the chain to null, and the second call must
    // cope with the empty chain.
    CHECK(removeFirstIf(&chain, isNumber3));
    CHECK_EQUAL(chain, nullptr);
    CHECK(!removeFirstIf(&chain, isNumber3));

    // A list removed by equality shares its elements with the value: they stay with the value.
    Uval* elements = Chain({Int(7), Int(8)});
    const Uval value = Uval::initList(elements);
    // The two copies are new cells with the same element pointer as value. Freeing the elements
    // along with a cell would free them twice and leave value with a dangling pointer.
    chain = Chain({Int(1), new Uval(value), Int(2), new Uval(value)});
    CHECK(removeFirstEqualUval(value, &chain));
    CHECK_EQUAL(Uval::length(chain), 3);
    CHECK(removeAllEqual(value, &chain));
    CHECK(ChainHolds(chain, {1, 2}));
    CHECK(ChainHolds(elements, {7, 8}));
    FreeUval(&chain);
    FreeUval(&elements);
}

TEST_F(UvalCells, TreeHashAddsEachNode) {
    Symbol* symbol = internSymbol(L"hashTest");
    IntHashTable* table = NewIntHashTable();
    struct Case {
        Uval* chain;
        uint32_t hash;
    };
    // A number counts 1 plus its value cut to an int, so 2.9 gives 3 and -2.9 gives -1; the int
    // triple gives 1 + 1 + 2 + 3. The chain rows agree with doubling the sum so far before the
    // next node: 1 2 is 2 * 2 + 3 = 7. A name and a string of the same text agree because they
    // share one symbol, whose address enters the hash, so that value can differ between runs.
    Case cases[] = {
        {Chain({Int(1), Int(2)}), 7},
        {List({Int(1)}), 3},
        {Chain({new Uval(), new Uval(Uval::initBool(true)), new Uval(Uval::initHashTable(table))}),
         7},
        {Float(2.9f), 3},
        {new Uval(Uval::initDouble(-2.9)), static_cast<uint32_t>(-1)},
        {new Uval(Uval::initFloatTriple(1.5f, 2.5f, -1.5f)), 3},
        {new Uval(Uval::initIntTriple({1, 2, 3})), 7},
        {new Uval(Uval::initEndOfInput()), 12},
        {Sym(symbol), 1 + HashBitsFromPointer(symbol)},
        {Str(L"hashTest"), 1 + HashBitsFromPointer(symbol)},
        {new Uval(Uval::initPointer(table)), 1 + HashBitsFromPointer(table)},
    };
    for (Case& c : cases) {
        CHECK_EQUAL(uvalTreeHash(c.chain), c.hash);
        FreeUval(&c.chain);
    }
    CHECK_EQUAL(uvalTreeHash(nullptr), 0u);
    // Wraps at 32 bits.
    Uval* big = Chain({Int(INT32_MAX), Int(INT32_MAX)});
    // Either node counts 0x80000000. The first wraps to 0 when doubled, which leaves the second.
    CHECK_EQUAL_HEX(uvalTreeHash(big), 0x80000000u);
    FreeUval(&big);
    deleteIntHashTable(table);
}

// The first value of the text alone counts; a text that does not give a list gives the fallback
// and leaves nothing allocated behind, also when it fails inside an open list.
TEST_F(UvalCells, TreeFromTextOrFallback) {
    // A local cell that is compared by address, so treeFromWcsOr must hand it back as it is,
    // without copying or freeing it.
    Uval fallbackCell = Uval::initInt(-1);
    Uval* const fallback = &fallbackCell;
    Uval* tree = treeFromWcsOr(L" (1 2 3) (4)", fallback);
    CHECK(ChainHolds(tree, {1, 2, 3}));
    FreeUval(&tree);
    tree = treeFromWcsOr(L"((5) 6)", fallback);
    CHECK_EQUAL(Uval::length(tree), 2);
    // The null test comes first so that a failed read is reported instead of crashing the test.
    CHECK(tree != nullptr && ChainHolds(tree->listValue(), {5}));
    FreeUval(&tree);
    // An empty list is read; its element chain is the empty chain, not the fallback.
    CHECK_EQUAL(treeFromWcsOr(L"()", fallback), nullptr);
    // A string that looks like a list is still a string. The unclosed list already has cells when
    // its read fails, and tearDown checks that they are gone. The empty text and the lone comment
    // give no value to use.
    const wchar_t* const notLists[] = {L"7", L"\"(1 2)\"", L"(1 (2 3)", L"", L"; (1)", L")"};
    for (const wchar_t* text : notLists) CHECK_EQUAL(treeFromWcsOr(text, fallback), fallback);
    CHECK_EQUAL(treeFromWcsOr(nullptr, fallback), fallback);
    // Null may be the fallback as well, but the result then looks the same as for an empty list.
    CHECK_EQUAL(treeFromWcsOr(L"x", nullptr), nullptr);
}
