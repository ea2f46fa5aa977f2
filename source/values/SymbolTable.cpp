// SymbolTable: interning by hash and bucket walk, the default table, the interned-text helpers
// and the bucket statistics.
#include "values/SymbolTable.h"

#include <algorithm>
#include <array>
#include <cwchar>

#include "values/GrowBuffer.h"
#include "values/Symbol.h"
#include "values/Uval.h"
#include "values/WellKnownSymbols.h"

namespace {

constexpr uint32_t kMinRequestedSize = 100;
constexpr uint32_t kMaxRequestedSize = 100000;
constexpr uint32_t kDefaultTableSize = 2000;
// Symbols per bucket on average before the buckets double. Small tables keep the size they were
// asked for until well past it, and chains stay a few symbols long, each skipped by its hash.
constexpr int32_t kMaxSymbolsPerBucket = 4;

// A missing text is taken as the empty text, so interning always gives a Symbol.
const wchar_t* TextOrEmpty(const wchar_t* text) {
    return text == nullptr ? L"" : text;
}

// The characters a range covers: up to n (n > 0) or to the first NUL, whichever comes first.
int32_t RangeLength(const wchar_t* text, int32_t n) {
    int32_t length = 0;
    while ((n <= 0 || length < n) && text[length] != 0) ++length;
    return length;
}

// Names are short: a loop costs less than the call of a comparison.
bool SameUnits(const wchar_t* a, const wchar_t* b, int32_t length) {
    for (int32_t i = 0; i < length; ++i) {
        if (a[i] != b[i]) return false;
    }
    return true;
}

uint32_t BucketCountFor(uint32_t requestedSize) {
    const uint32_t wanted = std::clamp(requestedSize, kMinRequestedSize, kMaxRequestedSize);
    uint32_t count = 1;
    while (count < wanted) count *= 2;
    return count;
}

const wchar_t* NameOf(const Symbol* symbol) {
    return symbol->name;
}

}  // namespace

SymbolTable::SymbolTable(uint32_t requestedSize)
    : mask_(BucketCountFor(requestedSize) - 1), buckets_(mask_ + 1, nullptr) {}

SymbolTable::~SymbolTable() {
    for (Symbol* head : buckets_) {
        while (head != nullptr) {
            Symbol* next = head->next;
            delete head;
            --numSymbolsAllSymbolTables_;
            head = next;
        }
    }
    FreeUval(&symbols_);
}

SymbolTable* SymbolTable::defaultTable() {
    // Never destroyed: its names are handed out for the whole run.
    static SymbolTable* const table = new SymbolTable(kDefaultTableSize);
    return table;
}

// A Symbol matches when its hash and its whole name equal the range's: a name that merely
// begins with the range (and happens to share its hash) is another text.
Symbol* SymbolTable::findHashed(const wchar_t* text, int32_t length, int32_t hash) const {
    for (Symbol* symbol = buckets_[static_cast<uint32_t>(hash) & mask_]; symbol != nullptr;
         symbol = symbol->next) {
        if (symbol->hash == hash && symbol->length == length && SameUnits(text, symbol->name, length)) {
            return symbol;
        }
    }
    return nullptr;
}

Symbol* SymbolTable::findRange(const wchar_t* text, int32_t n) const {
    text = TextOrEmpty(text);
    const int32_t length = RangeLength(text, n);
    return findHashed(text, length, hashWcsExactly(text, length));
}

Symbol* SymbolTable::internRange(const wchar_t* text, int32_t n) {
    text = TextOrEmpty(text);
    return internExact(text, RangeLength(text, n));
}

Symbol* SymbolTable::internExact(const wchar_t* text, int32_t length) {
    const int32_t hash = hashWcsExactly(text, length);
    if (Symbol* found = findHashed(text, length, hash)) return found;
    return add(text, length, hash);
}

Symbol* SymbolTable::add(const wchar_t* text, int32_t length, int32_t hash) {
    if (int64_t{numSymbols_} >= int64_t{kMaxSymbolsPerBucket} * numBuckets()) growBuckets();
    Symbol*& bucket = buckets_[static_cast<uint32_t>(hash) & mask_];
    bucket = new Symbol(text, length, hash, bucket);
    ++numSymbols_;
    ++numSymbolsAllSymbolTables_;
    Uval* entry = new Uval(Uval::initSymbol(bucket));
    entry->setNext(symbols_);
    symbols_ = entry;
    return bucket;
}

// Each symbol moves to the bucket its kept hash picks among twice as many; the list of symbols,
// which gives their order, is not touched.
void SymbolTable::growBuckets() {
    std::vector<Symbol*> grown(2 * buckets_.size(), nullptr);
    const uint32_t mask = static_cast<uint32_t>(grown.size()) - 1;
    for (Symbol* symbol : buckets_) {
        while (symbol != nullptr) {
            Symbol* next = symbol->next;
            Symbol*& bucket = grown[static_cast<uint32_t>(symbol->hash) & mask];
            symbol->next = bucket;
            bucket = symbol;
            symbol = next;
        }
    }
    buckets_.swap(grown);
    mask_ = mask;
}

int32_t SymbolTable::numBucketsWithAtLeast(int32_t count) const {
    return static_cast<int32_t>(std::count_if(buckets_.begin(), buckets_.end(), [&](Symbol* s) {
        return s != nullptr && s->chainLength() >= count;
    }));
}

int32_t SymbolTable::maxSymbolsPerBucket() const {
    int32_t most = 0;
    for (const Symbol* head : buckets_) {
        if (head != nullptr) most = std::max(most, head->chainLength());
    }
    return most;
}

Uval* SymbolTable::stats() const {
    const auto ratio = [](int32_t part, int32_t whole) {
        const long double quotient = static_cast<long double>(static_cast<uint32_t>(part)) /
                                     static_cast<long double>(static_cast<uint32_t>(whole));
        return Uval::initFloat(static_cast<float>(quotient));
    };
    const int32_t buckets = numBuckets();
    const int32_t nonEmpty = numBucketsWithAtLeast(1);
    struct Row {
        Symbol* key;
        Uval value;
    };
    const std::array<Row, 9> rows = {{
        {symAvgSymbolsPerNonEmptyBucket,
         nonEmpty == 0 ? Uval::initFloat(0.0f) : ratio(numSymbols_, nonEmpty)},
        {symAvgSymbolsPerBucket, ratio(numSymbols_, buckets)},
        {symMaxSymbolsPerBucket, Uval::initInt(maxSymbolsPerBucket())},
        {symFractionOfBucketsWithAtLeast1000Symbols,
         ratio(numBucketsWithAtLeast1000Symbols(), buckets)},
        {symFractionOfBucketsWithAtLeast100Symbols,
         ratio(numBucketsWithAtLeast100Symbols(), buckets)},
        {symFractionOfBucketsWithAtLeast10Symbols,
         ratio(numBucketsWithAtLeast10Symbols(), buckets)},
        {symFractionOfBucketsWithAtLeast1Symbol, ratio(nonEmpty, buckets)},
        {symNumBuckets, Uval::initInt(buckets)},
        {symNumSymbols, Uval::initInt(numSymbols_)},
    }};
    Uval* chain = nullptr;
    for (auto row = rows.rbegin(); row != rows.rend(); ++row) {
        Uval* key = new Uval(Uval::initSymbol(row->key));
        key->setNext(new Uval(row->value));
        Uval* binding = new Uval(Uval::initList(key));
        binding->setNext(chain);
        chain = binding;
    }
    return chain;
}

SymbolTable* NewSymbolTableOfSize(uint32_t requestedSize) {
    return new SymbolTable(requestedSize);
}

void deleteSymbolTable(SymbolTable* table) {
    delete table;
}

int32_t numDefaultTableSymbols() {
    return SymbolTable::defaultTable()->numSymbols();
}

Symbol* internSymbol(const wchar_t* text) {
    return SymbolTable::defaultTable()->intern(text);
}

Symbol* internSymbolWithValue(const wchar_t* name, const Uval& value) {
    return internSymbolWithValueIn(name, value, SymbolTable::defaultTable());
}

Symbol* internSymbolWithValueIn(const wchar_t* name, const Uval& value, SymbolTable* table) {
    Symbol* symbol = table->intern(name);
    symbol->value = value;
    return symbol;
}

const wchar_t* canonicalWcs(const wchar_t* text) {
    return NameOf(internSymbol(text));
}

const wchar_t* internConcatenatedWcs(const wchar_t* first, const wchar_t* second,
                                     SymbolTable* table) {
    static GrowBuffer scratch;
    scratch.assign(TextOrEmpty(first));
    scratch.append(TextOrEmpty(second));
    return NameOf(table->intern(scratch.text()));
}

const wchar_t* internWcsWithCharRemoved(const wchar_t* text, wchar_t character) {
    if (text == nullptr || character == 0) return text;
    const wchar_t* found = std::wcschr(text, character);
    if (found == nullptr) return text;
    static GrowBuffer scratch;
    const size_t before = static_cast<size_t>(found - text);
    const size_t length = std::wcslen(text);
    scratch.reserve(static_cast<int32_t>(length));
    std::wmemcpy(scratch.text(), text, before);
    std::wmemcpy(scratch.text() + before, found + 1, length - before);  // the NUL comes along
    return canonicalWcs(scratch.text());
}

const wchar_t* internWcsWithCharAdded(const wchar_t* text, wchar_t character) {
    if (text == nullptr || character == 0 || std::wcschr(text, character) != nullptr) return text;
    static GrowBuffer scratch;
    const size_t length = std::wcslen(text);
    size_t at = 0;
    while (at < length && text[at] < character) ++at;
    scratch.reserve(static_cast<int32_t>(length + 2));
    std::wmemcpy(scratch.text(), text, at);
    scratch.text()[at] = character;
    std::wmemcpy(scratch.text() + at + 1, text + at, length - at + 1);
    return canonicalWcs(scratch.text());
}

Uval* NewSymbolListFromWords(const wchar_t* text, SymbolTable* table) {
    Uval* words = nullptr;
    const wchar_t* at = TextOrEmpty(text);
    for (;;) {
        while (*at == L' ') ++at;
        if (*at == 0) return words;
        const wchar_t* start = at;
        while (*at != 0 && *at != L' ') ++at;
        Uval* word =
            new Uval(Uval::initSymbol(table->internRange(start, static_cast<int32_t>(at - start))));
        word->setNext(words);
        words = word;
    }
}
