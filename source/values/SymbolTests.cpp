// Tests of symbols and symbol tables: the stand-alone SymbolUnitTest and the edge cases of
// interning, table sizes, the live counts, keyword prefixes, word lists, the interned-text
// helpers, statistics and the hashes.
#include <algorithm>
#include <cwchar>
#include <memory>
#include <new>
#include <string>
#include <vector>

#include "CppUnitLite/TestHarness.h"
#include "values/AttributeList.h"
#include "values/Symbol.h"
#include "values/SymbolTable.h"
#include "values/Uval.h"
#include "values/UvalPrinter.h"

// Checks run without the test harness: expect collects the outcomes, a failed check does not stop
// the run, and one Result comes back at the end. Both counters are read first, because the closing
// checks compare against them after the private table is gone.
Result SymbolUnitTest() {
    bool passed = true;
    // Once passed is false it stays false. The condition is evaluated before the call, so work
    // inside it, such as the printing below, happens even after an earlier failure.
    const auto expect = [&](bool condition) { passed = passed && condition; };
    const int32_t allSymbols = SymbolTable::numSymbolsAllSymbolTables();
    const int32_t defaultSymbols = numDefaultTableSymbols();

    SymbolTable* table = NewSymbolTableOfSize(1024);
    expect(table->numSymbols() == 0);

    Symbol* test = table->intern(L"test");
    expect(test != nullptr && std::wcscmp(test->name, L"test") == 0);
    // The rest dereferences the symbol, so a null one ends the test here, after the table is
    // deleted.
    if (test == nullptr) {
        deleteSymbolTable(table);
        return 1;
    }
    // copyTo writes into raw storage in which no Uval was constructed. The cell is therefore
    // reached through launder and its destructor is called by hand once it has been checked.
    alignas(Uval) unsigned char raw[sizeof(Uval)];
    test->value.copyTo(reinterpret_cast<Uval*>(raw));
    Uval* bound = std::launder(reinterpret_cast<Uval*>(raw));
    expect(bound->isNil() && bound->cdr() == nullptr);
    bound->~Uval();
    expect(table->numSymbols() == 1);

    Symbol* again = table->intern(L"test");
    expect(again == test && table->numSymbols() == 1);

    // A stack cell can serve as the sibling here, since deleting the table does not free a bound
    // value's elements and other outlives the table.
    Uval other;
    Uval value = Uval::initInt(0x1234);
    value.setNext(&other);
    test->value = value;
    // Reading through again shows that both interned pointers lead to one bound value. 0x1234 is
    // 4096 + 512 + 48 + 4 = 4660, and the sibling link came along with the assignment.
    expect(again->value.intValue() == 4660 && again->value.cdr() == &other);

    // The names are the decimal texts "0" to "2047". None equals "test", so together with it the
    // table ends at 2049 symbols.
    for (int32_t i = 0; i < 2 * 1024; ++i) {
        wchar_t text[32];
        UvalPrinter printer;
        expect(printer.print(text, 32, Uval::initInt(i)) == Ok);
        table->intern(text)->value = Uval::initInt(i);
    }
    // 2049 symbols are below the growth limit of 4 x 1024 = 4096, so the table still has 1024
    // buckets. At most 768 may be empty, which means the hash must have reached at least 256 of
    // them.
    expect(table->numEmptyBuckets() <= 1024 * 3 / 4);
    // Interning in a private table must leave the default table's count as it was.
    expect(numDefaultTableSymbols() == defaultSymbols);
    expect(table->numSymbols() == 2049);

    deleteSymbolTable(table);
    expect(numDefaultTableSymbols() == defaultSymbols);
    expect(SymbolTable::numSymbolsAllSymbolTables() == allSymbols);
    return passed ? Ok : 1;
}

// Each test works in a private table of its own and checks that deleting it takes every symbol
// and cell it made away again.
struct SymbolFixture : TestFixture {
    // Counts taken before the table is made, compared again in tearDown. A test that interns a new
    // text in the default table must raise both by what stays behind: two nodes and one symbol for
    // each text.
    int32_t numLiveNodes = 0;
    int32_t numSymbols = 0;
    SymbolTable* table = nullptr;

    void setUp() override {
        numLiveNodes = Uval::numLiveNodes();
        numSymbols = SymbolTable::numSymbolsAllSymbolTables();
        // A request of 0 is clamped to 100 and rounded up, so the tests start with 128 buckets.
        table = NewSymbolTableOfSize(0);
    }
    void tearDown() override {
        // The table has to go before the counts are compared, since its own symbols and cells are
        // part of them.
        deleteSymbolTable(table);
        CHECK_EQUAL(Uval::numLiveNodes(), numLiveNodes);
        CHECK_EQUAL(SymbolTable::numSymbolsAllSymbolTables(), numSymbols);
    }
};

namespace {

// A null symbol gives false, so a failed lookup shows up as a failed check and not as a crash.
bool NameIs(const Symbol* symbol, const wchar_t* text) {
    return symbol != nullptr && std::wcscmp(symbol->name, text) == 0;
}

// A text the default table does not hold yet, so that interning it makes a new symbol even when
// the suite has run before in this process.
std::wstring NewDefaultTableText() {
    // find adds nothing, so the text stays free until the caller interns it. After that, the next
    // call moves on to a higher number.
    for (int32_t i = 0;; ++i) {
        std::wstring text = L"symbolTestsUninterned" + std::to_wstring(i);
        if (SymbolTable::defaultTable()->find(text.c_str()) == nullptr) return text;
    }
}

}  // namespace

TEST_F(Symbol, InternGivesOneSymbolPerText) {
    Symbol* abc = table->intern(L"abc");
    CHECK_EQUAL(table->numSymbols(), 1);
    CHECK_EQUAL(table->intern(L"abc"), abc);
    CHECK_EQUAL(table->numSymbols(), 1);
    CHECK_EQUAL(table->find(L"abc"), abc);
    // A prefix of an interned name is not a match, and the count checked next shows that a failed
    // find adds no symbol.
    CHECK_EQUAL(table->find(L"ab"), nullptr);
    CHECK_EQUAL(table->numSymbols(), 1);

    Symbol* ab = table->internRange(L"abc", 2);
    CHECK(NameIs(ab, L"ab"));
    CHECK_EQUAL(table->intern(L"ab"), ab);
    // Only the first two characters count, so the X beyond the range does not matter.
    CHECK_EQUAL(table->findRange(L"abX", 2), ab);
    // A NUL inside the range ends it.
    CHECK_EQUAL(table->internRange(L"ab\0zz", 5), ab);
    CHECK_EQUAL(table->numSymbols(), 2);
    // A null text is interned like an empty one.
    CHECK(NameIs(table->intern(nullptr), L""));
}

// The two texts hash alike; the shorter is a prefix of the longer, so only a comparison of the
// whole name tells their Symbols apart.
TEST_F(Symbol, EqualHashesAndPrefixesStayDistinct) {
    // With h = c + 65599 * h, the shorter text hashes to 65599 * 83 + 55103 = 5499820. The third
    // character gives 65599 * 5499820 + 60504, which exceeds 5499820 by exactly 84 * 2^32, so in
    // 32 bits both hashes are equal. A change to the hash rule needs a new pair of texts.
    const wchar_t* longer = L"S\xD73F\xEC58";
    const wchar_t* shorter = L"S\xD73F";
    CHECK_EQUAL(hashWcs(longer, 0), hashWcs(shorter, 0));
    Symbol* longSymbol = table->intern(longer);
    Symbol* shortSymbol = table->intern(shorter);
    CHECK(longSymbol != shortSymbol);
    CHECK(NameIs(shortSymbol, shorter));
    // Two characters of the longer text are the shorter one, so the range must find the existing
    // symbol even though its neighbour has the same hash.
    CHECK_EQUAL(table->internRange(longer, 2), shortSymbol);
    CHECK_EQUAL(table->numSymbols(), 2);
}

TEST_F(Symbol, BucketCountsArePowersOfTwoInRange) {
    struct Case {
        uint32_t requested;
        int32_t buckets;
    };
    // The pairs cover both clamps and the rounding: 128 is a power of two and stays, 129 goes up
    // to 256, and 200000 is cut to 100000 before it is rounded to 131072.
    constexpr Case kCases[] = {{0, 128},     {100, 128},   {128, 128},       {129, 256},
                               {1024, 1024}, {2000, 2048}, {100000, 131072}, {200000, 131072}};
    for (const Case& c : kCases) {
        // This table is separate from the fixture's and is destroyed at the end of each round.
        SymbolTable sized(c.requested);
        CHECK_EQUAL(sized.numBuckets(), c.buckets);
    }
    // The default table starts with 2048 and grows like any other.
    const SymbolTable* defaultTable = SymbolTable::defaultTable();
    // Only a lower bound can be checked, because whatever ran earlier in the process may have
    // grown the default table.
    CHECK(defaultTable->numBuckets() >= 2048);
    CHECK(defaultTable->numSymbols() <= 4 * defaultTable->numBuckets());
}

// A table doubles its buckets once it holds more than four symbols a bucket, and keeps every
// symbol findable and its list of symbols in the order they were interned.
TEST_F(Symbol, TablesGrowAsTheyFill) {
    constexpr int32_t kNames = 20000;
    std::vector<Symbol*> interned;
    for (int32_t i = 0; i < kNames; ++i) {
        interned.push_back(table->intern((L"grown" + std::to_wstring(i)).c_str()));
        const int32_t buckets = table->numBuckets();
        if (table->numSymbols() > 4 * buckets) {
            CHECK_EQUAL(table->numSymbols(), 4 * buckets);  // reports the first overfull table
            break;
        }
    }
    CHECK_EQUAL(table->numSymbols(), kNames);
    CHECK_EQUAL(table->numBuckets(), 8192);  // 128 doubled six times: 4 x 4096 < 20000
    int32_t found = 0;
    for (int32_t i = 0; i < kNames; ++i) {
        // Matches are counted and checked once after the loop. Comparing with the stored pointer
        // also shows that growing did not replace any Symbol.
        found += table->find((L"grown" + std::to_wstring(i)).c_str()) == interned[i] ? 1 : 0;
    }
    CHECK_EQUAL(found, kNames);
    const Uval* entry = table->symbols();
    int32_t inOrder = 0;
    // The list runs newest first, so the index counts down while the list is followed. Ending with
    // a null entry proves that the list has no cells beyond the 20000.
    for (int32_t i = kNames - 1; i >= 0 && entry != nullptr; --i, entry = entry->cdr()) {
        inOrder += entry->symbolValue() == interned[i] ? 1 : 0;
    }
    CHECK_EQUAL(inOrder, kNames);
    CHECK_EQUAL(entry, nullptr);
    int32_t chained = 0;
    // The last symbol of a bucket's chain has chain length 1, so there is one for each non-empty
    // bucket. This fails if doubling the buckets leaves stale chain lengths behind.
    for (Symbol* symbol : interned) chained += symbol->chainLength() == 1 ? 1 : 0;
    CHECK_EQUAL(chained, table->numBuckets() - table->numEmptyBuckets());
}

// hashWcs over exactly a length, four characters a step, against the plain rule.
TEST(SymbolHashesOfEveryLength) {
    std::wstring text;
    // Lengths 0 to 40 cover each remainder of a division by four, so the characters left over
    // after the last full step are tested too.
    for (int32_t length = 0; length <= 40; ++length) {
        // The expected hash is computed afresh in unsigned arithmetic, where overflow wraps
        // around.
        uint32_t wanted = 0;
        for (const wchar_t c : text)
            wanted = (static_cast<uint32_t>(c) & 0xFFFFu) + 65599u * wanted;
        CHECK_EQUAL(hashWcsExactly(text.c_str(), length), static_cast<int32_t>(wanted));
        CHECK_EQUAL(hashWcs(text.c_str(), 0), static_cast<int32_t>(wanted));
        // Each third character is close to 0xFFFF, which tests that only 16 bits of a character
        // enter the hash. No character is a NUL, so hashWcs with length 0 reads the whole text.
        text += static_cast<wchar_t>(length % 3 == 0 ? 0xFFFF - length : L'a' + length);
    }
}

TEST_F(Symbol, NewDefaultSymbolAddsTwoCellsButNoUval) {
    const std::wstring text = NewDefaultTableText();
    const int32_t live = Uval::numLiveNodes();
    const int32_t uvals = Uval::numUvals();
    const int32_t defaultSymbols = numDefaultTableSymbols();
    internSymbol(text.c_str());
    CHECK_EQUAL(numDefaultTableSymbols(), defaultSymbols + 1);
    // One node is the symbol's bound value, the other its cell in the table's symbols list.
    // numUvals leaves out those of the default table, so it does not move.
    CHECK_EQUAL(Uval::numLiveNodes(), live + 2);
    CHECK_EQUAL(Uval::numUvals(), uvals);
    // The fixture's raw count sees the new symbol's two cells; they stay for the whole run.
    numLiveNodes += 2;
    numSymbols += 1;
}

TEST_F(Symbol, SymbolAndStringOfOneTextShareTheSymbol) {
    const std::wstring text = NewDefaultTableText();
    const int32_t uvals = Uval::numUvals();
    {
        // The string interns the new text first and internSymbol then finds it, so the default
        // table gains a single symbol. The cells live in this inner block so that they are gone
        // before numUvals is compared.
        const Uval string = Uval::initWcsValue(text.c_str());
        const Uval symbol = Uval::initSymbol(internSymbol(text.c_str()));
        CHECK_EQUAL(string.stringSymbol(), symbol.symbolValue());
        CHECK(std::wcscmp(string.wcsValue(), text.c_str()) == 0);
        CHECK_EQUAL(string.wcsValue(), canonicalWcs(text.c_str()));
        // Equal text is not enough for equality: a string and a symbol differ in kind.
        CHECK(!string.equals(symbol));
        CHECK(string.equals(Uval::initWcsValue(text.c_str())));
        // The string accessors give null for a symbol cell, although it has a name.
        CHECK_EQUAL(symbol.wcsValue(), nullptr);
        CHECK_EQUAL(symbol.stringSymbol(), nullptr);
        Uval cell = Uval::initInt(3);
        Uval after;
        cell.setNext(&after);
        // Setting the text replaces the integer but keeps the sibling link, and the symbol goes
        // into the table passed in.
        Symbol* set = cell.setWcsValueIn(L"private", table);
        CHECK_EQUAL(cell.stringSymbol(), set);
        CHECK_EQUAL(cell.cdr(), &after);
        CHECK_EQUAL(table->find(L"private"), set);
    }
    // Only the default table's symbols are left out of the count; "private" is in another.
    CHECK_EQUAL(Uval::numUvals(), uvals + 2);
    numLiveNodes += 2;
    numSymbols += 1;
}

TEST_F(Symbol, BoundValueIsAssignedWhole) {
    Uval after;
    Uval value = Uval::initInt(5);
    value.setNext(&after);
    Symbol* symbol = internSymbolWithValueIn(L"bound", value, table);
    CHECK_EQUAL(symbol->value.intValue(), 5);
    CHECK_EQUAL(symbol->value.cdr(), &after);
    // Binding again returns the same symbol and overwrites the link as well as the value, so
    // nothing of the first binding remains.
    CHECK_EQUAL(internSymbolWithValueIn(L"bound", nilUval, table), symbol);
    CHECK(symbol->value.isNil());
    CHECK_EQUAL(symbol->value.cdr(), nullptr);
    // The Symbol's address is its bound value's.
    CHECK_EQUAL(static_cast<void*>(symbol), static_cast<void*>(&symbol->value));
}

TEST_F(Symbol, KeywordPrefixChangesKeywordsOnly) {
    Uval keyword = Uval::initSymbol(table->intern(L":x"));
    // The prefix goes between the colon and the rest of the name, ":x" with "ab" becoming ":abx".
    // The result is 0 when a keyword was changed and 1 when the cell was left alone.
    CHECK_EQUAL(keyword.addKeywordPrefix(L"ab", table), 0);
    CHECK(NameIs(keyword.symbolValue(), L":abx"));
    CHECK_EQUAL(keyword.symbolValue(), table->find(L":abx"));

    Symbol* plain = table->intern(L"x");
    Uval symbol = Uval::initSymbol(plain);
    CHECK_EQUAL(symbol.addKeywordPrefix(L"ab", table), 1);
    CHECK_EQUAL(symbol.symbolValue(), plain);

    Uval string;
    // A string that begins with a colon is not a keyword; only a symbol cell is.
    Symbol* text = string.setWcsValueIn(L":x", table);
    CHECK_EQUAL(string.addKeywordPrefix(L"ab", table), 1);
    CHECK_EQUAL(string.stringSymbol(), text);
    CHECK_EQUAL(Uval::initInt(1).addKeywordPrefix(L"ab", table), 1);
}

TEST_F(Symbol, KeywordPrefixInTreeReachesEveryLevel) {
    // (:a (x (:b)) ()) :c
    Uval* inner = new Uval(Uval::initSymbol(table->intern(L":b")));
    Uval* middle = new Uval(Uval::initSymbol(table->intern(L"x")));
    middle->setNext(new Uval(Uval::initList(inner)));
    Uval* first = new Uval(Uval::initSymbol(table->intern(L":a")));
    first->setNext(new Uval(Uval::initList(middle)));
    first->cdr()->setNext(new Uval(Uval::initList(nullptr)));
    Uval* tree = new Uval(Uval::initList(first));
    // The keyword :c is a sibling of the root cell, so the test also covers the chain beside the
    // tree and not just its inside.
    tree->setNext(new Uval(Uval::initSymbol(table->intern(L":c"))));

    // The walk must go on past x, which is no keyword, to reach :b below it, and must cope with
    // the empty list.
    CHECK_EQUAL(tree->addKeywordPrefixInTree(L"p", table), 0);
    CHECK(NameIs(first->symbolValue(), L":pa"));
    CHECK(NameIs(middle->symbolValue(), L"x"));
    CHECK(NameIs(inner->symbolValue(), L":pb"));
    CHECK(NameIs(tree->cdr()->symbolValue(), L":pc"));
    // The cells came from new, and a leaked one would fail the node count in tearDown.
    tree->freeChain();
}

TEST_F(Symbol, WordsBecomeSymbolsInReverseOrder) {
    // Leading, trailing and repeated spaces must not produce empty words.
    Uval* words = NewSymbolListFromWords(L"  a bb  c ", table);
    CHECK_EQUAL(Uval::length(words), 3);
    const wchar_t* const kWanted[] = {L"c", L"bb", L"a"};
    const Uval* word = words;
    for (const wchar_t* wanted : kWanted) {
        CHECK(word != nullptr && word->isSymbol() && NameIs(word->symbolValue(), wanted));
        word = word->cdr();
    }
    FreeUval(&words);
    CHECK_EQUAL(NewSymbolListFromWords(L"", table), nullptr);
    CHECK_EQUAL(NewSymbolListFromWords(L"   ", table), nullptr);
    // Only the space separates words.
    Uval* tabbed = NewSymbolListFromWords(L"a\tb", table);
    CHECK_EQUAL(Uval::length(tabbed), 1);
    FreeUval(&tabbed);
}

// These helpers intern in the default table, whose symbols stay. That would upset the fixture's
// counts, so the test runs without the fixture.
TEST(InternedTextHelpers) {
    const wchar_t* acd = L"acd";
    const wchar_t* added = internWcsWithCharAdded(acd, L'b');
    CHECK(std::wcscmp(added, L"abcd") == 0);
    CHECK_EQUAL(added, canonicalWcs(L"abcd"));
    const wchar_t* abc = L"abc";
    CHECK_EQUAL(internWcsWithCharAdded(abc, L'b'), abc);
    // No character of "ab" is at or above z, so the new one goes to the end.
    CHECK(std::wcscmp(internWcsWithCharAdded(L"ab", L'z'), L"abz") == 0);
    CHECK(std::wcscmp(internWcsWithCharAdded(L"", L'q'), L"q") == 0);

    // Only the first b goes: "abcb" becomes "acb".
    const wchar_t* removed = internWcsWithCharRemoved(L"abcb", L'b');
    CHECK(std::wcscmp(removed, L"acb") == 0);
    CHECK_EQUAL(removed, canonicalWcs(L"acb"));
    // The literal is held in a variable because the check compares pointers, and two equal
    // literals need not share one address.
    const wchar_t* empty = L"";
    CHECK_EQUAL(internWcsWithCharRemoved(empty, L'b'), empty);
    CHECK_EQUAL(internWcsWithCharRemoved(abc, L'z'), abc);
    CHECK(std::wcscmp(internWcsWithCharRemoved(L"b", L'b'), L"") == 0);

    const wchar_t* joined = internConcatenatedWcs(L"Banana", L"Apple", SymbolTable::defaultTable());
    CHECK(std::wcscmp(joined, L"BananaApple") == 0);
    CHECK_EQUAL(joined, canonicalWcs(L"BananaApple"));
    // Longer than the scratch buffer's first allocation.
    const std::wstring longText(300, L'w');
    CHECK(std::wcscmp(internConcatenatedWcs(longText.c_str(), L"!", SymbolTable::defaultTable()),
                      (longText + L"!").c_str()) == 0);
}

namespace {

struct Stat {
    const wchar_t* key;
    int32_t kind;
};

// The keys in the order the statistics give them.
constexpr Stat kStats[] = {
    {L"avgSymbolsPerNonEmptyBucket", UvalKindFloat},
    {L"avgSymbolsPerBucket", UvalKindFloat},
    {L"maxSymbolsPerBucket", UvalKindInt},
    {L"fractionOfBucketsWithAtLeast1000Symbols", UvalKindFloat},
    {L"fractionOfBucketsWithAtLeast100Symbols", UvalKindFloat},
    {L"fractionOfBucketsWithAtLeast10Symbols", UvalKindFloat},
    {L"fractionOfBucketsWithAtLeast1Symbol", UvalKindFloat},
    {L"numBuckets", UvalKindInt},
    {L"numSymbols", UvalKindInt},
};

// Gives -1 for a missing key, a value none of the statistics can have. The key is interned because
// bindings are matched by symbol, and integer statistics are read as floats too.
float StatValue(const Uval* stats, const wchar_t* key) {
    Uval value;
    if (!getAttributeValue(stats, internSymbol(key), &value)) return -1.0f;
    return value.floatValue();
}

}  // namespace

// The statistics' keys are well-known symbols of the default table; they are interned before
// the count is taken.
struct SymbolStatsFixture : SymbolFixture {
    void setUp() override {
        for (const Stat& stat : kStats) internSymbol(stat.key);
        SymbolFixture::setUp();
    }
};

TEST_F(SymbolStats, OfANewTable) {
    Uval* stats = table->stats();
    CHECK_EQUAL(Uval::length(stats), 9);
    const Uval* binding = stats;
    for (const Stat& stat : kStats) {
        CHECK(binding != nullptr && binding->listValue() != nullptr);
        const Uval* head = binding->listValue();
        CHECK_EQUAL(head->symbolValue(), internSymbol(stat.key));
        CHECK_EQUAL(Uval::length(head), 2);
        CHECK_EQUAL(head->cdr()->kind(), stat.kind);
        const bool isBucketCount = std::wcscmp(stat.key, L"numBuckets") == 0;
        // Each statistic of an empty table is 0 except the bucket count. intValue gives 0 for the
        // float cells as well, so one check serves both kinds.
        CHECK_EQUAL(head->cdr()->intValue(), isBucketCount ? 128 : 0);
        // This includes the average per non-empty bucket, which has no buckets to divide by in an
        // empty table and must still be 0.
        CHECK(isBucketCount || head->cdr()->floatValue() == 0.0f);
        binding = binding->cdr();
    }
    FreeUval(&stats);
    CHECK_EQUAL(table->numEmptyBuckets(), 128);
    CHECK_EQUAL(table->maxSymbolsPerBucket(), 0);
}

TEST_F(SymbolStats, CountBucketChains) {
    // 300 symbols stay below the limit of 4 x 128 = 512, so the table does not grow and the
    // divisions by 128 below hold.
    for (int32_t i = 0; i < 300; ++i) table->intern(std::to_wstring(i).c_str());
    int32_t longest = 0;
    int32_t counted = 0;
    for (int32_t i = 0; i < 300; ++i) {
        const Symbol* symbol = table->find(std::to_wstring(i).c_str());
        CHECK(symbol != nullptr);
        counted += symbol->chainLength() == 1 ? 1 : 0;  // each bucket's last symbol
        // A chain length counts from the symbol to the end of its chain, so the largest one found
        // is the length of the longest bucket.
        longest = std::max(longest, symbol->chainLength());
    }
    CHECK_EQUAL(counted, table->numBuckets() - table->numEmptyBuckets());
    CHECK_EQUAL(table->maxSymbolsPerBucket(), longest);
    Uval* stats = table->stats();
    CHECK(StatValue(stats, L"numSymbols") == 300.0f);
    CHECK(StatValue(stats, L"avgSymbolsPerBucket") == 300.0f / 128.0f);
    // The quotient is formed in long double and rounded to float once, so that it can be compared
    // exactly.
    CHECK(StatValue(stats, L"avgSymbolsPerNonEmptyBucket") ==
          static_cast<float>(300.0L / static_cast<long double>(counted)));
    CHECK(StatValue(stats, L"fractionOfBucketsWithAtLeast1Symbol") ==
          static_cast<float>(static_cast<long double>(counted) / 128.0L));
    CHECK(StatValue(stats, L"maxSymbolsPerBucket") == static_cast<float>(longest));
    FreeUval(&stats);
}

TEST(TextHashes) {
    // The byte 0x80 enters the hash as a signed value, -128.
    CHECK_EQUAL(hashChars("\x80", 1), -128);
    CHECK_EQUAL(hashWcs(L"ab", 0), 98 + 65599 * 97);
    CHECK_EQUAL(hashWcs(L"abc", 2), hashWcs(L"ab", 0));
    // A NUL inside the given length ends a wide text.
    CHECK_EQUAL(hashWcs(L"ab\0c", 4), hashWcs(L"ab", 0));
    CHECK_EQUAL(hashWcs(L"", 0), 0);
    // Wraps at 32 bits.
    CHECK_EQUAL(hashWcs(L"abcdef", 0), -1760356157);
    // Byte blocks are hashed over their full length, zero bytes included, so the three bytes must
    // not hash like the single 'a'.
    const char block[] = {'a', 0, 'b'};
    // The product exceeds 32 bits, so the expected value is computed unsigned and converted at the
    // end.
    CHECK_EQUAL(hashChars(block, 3), static_cast<int32_t>(98u + 65599u * (65599u * 97u)));
    CHECK(hashChars(block, 3) != hashChars(block, 1));
    // Length 0 means no bytes here, whereas for hashWcs it means up to the NUL.
    CHECK_EQUAL(hashChars(block, 0), 0);
}
