// Tests of IntHashTable: bucket counts, shared buckets and the iteration order, replacing and
// removing entries with their live cells, negative keys, exhausted iteration, values that
// carry a sibling link the table must never follow, and printing.
#include <cwchar>

#include "CppUnitLite/TestHarness.h"
#include "values/GrowBuffer.h"
#include "values/IntHashTable.h"
#include "values/Uval.h"
#include "values/UvalPrinter.h"
#include "values/UvalTestTrees.h"
#include "values/WellKnownSymbols.h"

struct IntHashTableFixture : TestFixture {
    int32_t numUvals = 0;
    void setUp() override { numUvals = Uval::numUvals(); }
    void tearDown() override { CHECK_EQUAL(Uval::numUvals(), numUvals); }
};

TEST_F(IntHashTable, BucketCountIsClamped) {
    struct Case {
        uint32_t requested;
        uint32_t buckets;
    };
    constexpr Case kCases[] = {{0, 10},  {9, 10},        {10, 10},
                               {77, 77}, {10000, 10000}, {10001, 10000}};
    for (const Case& c : kCases) CHECK_EQUAL(IntHashTable(c.requested).numBuckets(), c.buckets);
    IntHashTable* table = NewIntHashTable();
    CHECK_EQUAL(table->numBuckets(), 10u);
    deleteIntHashTable(table);
    deleteIntHashTable(nullptr);
}

TEST_F(IntHashTable, SharedBucketIteratesNewestFirst) {
    IntHashTable table(10);
    table.put(5, Uval::initInt(50));
    table.put(15, Uval::initInt(150));
    table.put(3, Uval::initInt(30));
    CHECK_EQUAL(table.bucketIndex(5), table.bucketIndex(15));
    Uval value;
    CHECK_EQUAL(table.get(5, &value), Ok);
    CHECK_EQUAL(value.intValue(), 50);
    CHECK_EQUAL(table.get(15, &value), Ok);
    CHECK_EQUAL(value.intValue(), 150);

    constexpr int32_t kOrder[] = {3, 15, 5};
    table.resetIteration();
    int32_t key = 0;
    for (int32_t wanted : kOrder) {
        CHECK_EQUAL(table.iterate(&key, &value), Ok);
        CHECK_EQUAL(key, wanted);
        CHECK_EQUAL(value.intValue(), wanted * 10);
    }
    CHECK_EQUAL(table.iterate(&key, &value), 1);
    CHECK_EQUAL(table.iterate(&key, &value), 1);
    CHECK_EQUAL(table.setCurrentValue(Uval::initInt(0)), 1);
    table.resetIteration();
    CHECK_EQUAL(table.iterate(&key, &value), Ok);
    CHECK_EQUAL(key, 3);
}

TEST_F(IntHashTable, EntriesCostThreeCells) {
    IntHashTable* table = NewIntHashTable();
    Uval value;
    const int32_t empty = Uval::numUvals();
    table->put(1, Uval::initInt(1));
    CHECK_EQUAL(Uval::numUvals(), empty + 3);
    CHECK_EQUAL(table->numEntries(), 1);
    table->put(1, Uval::initInt(2));
    CHECK_EQUAL(Uval::numUvals(), empty + 3);
    CHECK_EQUAL(table->numEntries(), 1);
    CHECK_EQUAL(table->get(1, &value), Ok);
    CHECK_EQUAL(value.intValue(), 2);
    CHECK_EQUAL(table->remove(1), Ok);
    CHECK_EQUAL(Uval::numUvals(), empty);
    CHECK_EQUAL(table->numEntries(), 0);
    CHECK_EQUAL(table->remove(1), 1);
    value = Uval::initInt(77);
    CHECK_EQUAL(table->get(1, &value), 1);
    CHECK_EQUAL(value.intValue(), 77);
    deleteIntHashTable(table);
}

TEST_F(IntHashTable, NegativeKeysAreKeysLikeAnyOther) {
    IntHashTable table(10);
    // -1 taken as an unsigned 32-bit number is 4294967295.
    CHECK_EQUAL(table.bucketIndex(-1), 5u);
    CHECK_EQUAL(table.bucketIndex(INT32_MIN), 2147483648u % 10u);
    table.put(-1, Uval::initInt(1));
    table.put(INT32_MIN, Uval::initInt(2));
    Uval value;
    CHECK_EQUAL(table.get(-1, &value), Ok);
    CHECK_EQUAL(value.intValue(), 1);
    CHECK_EQUAL(table.get(INT32_MIN, &value), Ok);
    CHECK_EQUAL(value.intValue(), 2);
    CHECK_EQUAL(table.remove(-1), Ok);
    CHECK_EQUAL(table.get(-1, &value), 1);
    CHECK_EQUAL(table.numEntries(), 1);
}

TEST_F(IntHashTable, EmptyTableIteratesNothing) {
    IntHashTable table(10);
    int32_t key = 0;
    Uval value;
    table.resetIteration();
    CHECK_EQUAL(table.iterate(&key, &value), 1);
    CHECK_EQUAL(table.setCurrentValue(Uval::initInt(1)), 1);
}

TEST_F(IntHashTable, TextValues) {
    IntHashTable table(10);
    table.put(1, Uval::initInt(1));
    table.put(2, Uval::initWcsValue(L"two"));
    CHECK(std::wcscmp(table.wcsValueOr(1, L"d"), L"d") == 0);
    CHECK(std::wcscmp(table.wcsValueOr(2, L"d"), L"two") == 0);
    CHECK(std::wcscmp(table.wcsValueOr(3, L"d"), L"d") == 0);
}

// Stored values keep the caller's sibling link as data, yet the table frees only its own three
// cells per entry: the caller's chain outlives the table, and nothing is freed twice.
TEST_F(IntHashTable, ChainedValuesStayTheCallers) {
    Uval* callerChain = testtrees::Chain({testtrees::Int(1), testtrees::Int(2)});
    const int32_t before = Uval::numUvals();
    IntHashTable* table = NewIntHashTable();
    table->put(1, *callerChain);
    table->put(2, *callerChain);
    table->resetIteration();
    int32_t key = 0;
    Uval value;
    CHECK_EQUAL(table->iterate(&key, &value), Ok);
    CHECK_EQUAL(table->setCurrentValue(*callerChain), Ok);
    CHECK_EQUAL(Uval::numUvals(), before + 6 + 1);  // the entries and the read-back cell
    CHECK_EQUAL(table->remove(1), Ok);
    deleteIntHashTable(table);
    CHECK_EQUAL(Uval::numUvals(), before + 1);
    CHECK_EQUAL(Uval::length(callerChain), 2);
    FreeUval(&callerChain);
}

// Removing the entry the iteration stands on starts the iteration over instead of leaving it on
// a freed cell.
TEST_F(IntHashTable, RemovingTheCurrentEntryResetsTheIteration) {
    IntHashTable table(10);
    for (int32_t key = 0; key < 30; ++key) table.put(key, Uval::initInt(key));
    int32_t key = 0;
    Uval value;
    table.resetIteration();
    CHECK_EQUAL(table.iterate(&key, &value), Ok);
    CHECK_EQUAL(table.remove(key), Ok);
    CHECK_EQUAL(table.setCurrentValue(Uval::initInt(0)), 1);
    int32_t visited = 0;
    while (table.iterate(&key, &value) == Ok) ++visited;
    CHECK_EQUAL(visited, 29);
}

TEST_F(IntHashTable, DestroyedTableStaysSafe) {
    IntHashTable table(10);
    table.put(1, Uval::initInt(1));
    table.destroy();
    CHECK_EQUAL(table.numEntries(), 0);
    Uval value;
    CHECK_EQUAL(table.get(1, &value), 1);
    CHECK_EQUAL(table.remove(1), 1);
    table.put(2, Uval::initInt(2));
    CHECK_EQUAL(table.numEntries(), 0);
    int32_t key = 0;
    CHECK_EQUAL(table.iterate(&key, &value), 1);
}

// A table prints as an object only for the page (JSON-compatible output); plain output writes
// nothing. Entries come in iteration order, and printing leaves a caller's iteration where it was.
TEST_F(IntHashTable, PrintsAsAnObjectOfItsEntries) {
    IntHashTable table(10);
    GrowBuffer buffer;
    const auto print = [&](bool json) {
        buffer.clear();
        UvalPrinter::jsonCompatible = json;
        const Result result = table.printToGrowBuffer(buffer, true);
        UvalPrinter::jsonCompatible = false;
        return result;
    };
    CHECK_EQUAL(print(true), Ok);
    CHECK(std::wcscmp(buffer.text(), L"{}") == 0);

    table.put(3, Uval::initInt(7));
    table.put(13, Uval::initWcsValue(L"a\"b"));
    table.put(2, Uval::initSymbol(symApple));
    CHECK_EQUAL(print(false), Ok);
    CHECK(std::wcscmp(buffer.text(), L"") == 0);
    int32_t key = 0;
    Uval value;
    table.resetIteration();
    CHECK_EQUAL(table.iterate(&key, &value), Ok);
    CHECK_EQUAL(print(true), Ok);
    CHECK(std::wcscmp(buffer.text(), L"{\"2\":\"##apple\",\"13\":\"a\\\"b\",\"3\":7}") == 0);
    CHECK_EQUAL(table.iterate(&key, &value), Ok);
    CHECK_EQUAL(key, 13);

    // A value no text can show fails the print whatever the room.
    table.put(5, Uval());
    CHECK_EQUAL(print(true), 1);
}
