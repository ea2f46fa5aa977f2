// SymbolTable: keeps one Symbol per distinct wide text, so that names compare by identity. One
// process-wide default table holds the well-known symbols and every name read from text.
#pragma once

#include <cstdint>
#include <vector>

#include "maths/Common.h"

class Uval;
struct Symbol;

class SymbolTable {
public:
    // The request is clamped to 100..100000 and rounded up to a power of two buckets. The table
    // doubles its buckets whenever it holds more than four symbols per bucket, so interning n
    // distinct names takes time linear in n whatever size it started with.
    explicit SymbolTable(uint32_t requestedSize);
    SymbolTable(const SymbolTable&) = delete;
    SymbolTable& operator=(const SymbolTable&) = delete;
    // Frees every symbol and the symbols chain; bound values' elements are not freed.
    ~SymbolTable();

    // Created on first use with 2048 buckets (growing as above) and kept for the whole run.
    static SymbolTable* defaultTable();
    // Symbols alive in all tables together.
    static int32_t numSymbolsAllSymbolTables() { return numSymbolsAllSymbolTables_; }

    // The Symbol of the first n characters of the text (n = 0: up to its NUL), made when absent.
    Symbol* internRange(const wchar_t* text, int32_t n);
    Symbol* intern(const wchar_t* text) { return internRange(text, 0); }
    // The Symbol of exactly the length characters at the text, none of them a NUL.
    Symbol* internExact(const wchar_t* text, int32_t length);
    // The Symbol when the text is interned already, else null; nothing is added.
    [[nodiscard]] Symbol* findRange(const wchar_t* text, int32_t n) const;
    [[nodiscard]] Symbol* find(const wchar_t* text) const { return findRange(text, 0); }

    [[nodiscard]] int32_t numSymbols() const { return numSymbols_; }
    [[nodiscard]] int32_t numBuckets() const { return static_cast<int32_t>(buckets_.size()); }
    // One symbol cell (kind 6) per symbol, newest first.
    [[nodiscard]] const Uval* symbols() const { return symbols_; }

    // Statistics of the bucket chains.
    [[nodiscard]] int32_t numEmptyBuckets() const {
        return numBuckets() - numBucketsWithAtLeast(1);
    }
    [[nodiscard]] int32_t numBucketsWithAtLeast10Symbols() const {
        return numBucketsWithAtLeast(10);
    }
    [[nodiscard]] int32_t numBucketsWithAtLeast100Symbols() const {
        return numBucketsWithAtLeast(100);
    }
    [[nodiscard]] int32_t numBucketsWithAtLeast1000Symbols() const {
        return numBucketsWithAtLeast(1000);
    }
    [[nodiscard]] int32_t maxSymbolsPerBucket() const;
    // The symbols list printed on one line, "No Symbols" for an empty table (UvalText.h); the
    // text stays valid until the next call.
    [[nodiscard]] const wchar_t* symbolsText() const;
    // A new chain of nine (key value) bindings, keyed by well-known symbols of the default table.
    [[nodiscard]] Uval* stats() const;

private:
    [[nodiscard]] Symbol* findHashed(const wchar_t* text, int32_t length, int32_t hash) const;
    Symbol* add(const wchar_t* text, int32_t length, int32_t hash);
    void growBuckets();
    [[nodiscard]] int32_t numBucketsWithAtLeast(int32_t count) const;

    static inline int32_t numSymbolsAllSymbolTables_ = 0;

    int32_t numSymbols_ = 0;
    uint32_t mask_;
    std::vector<Symbol*> buckets_;
    Uval* symbols_ = nullptr;
};

SymbolTable* NewSymbolTableOfSize(uint32_t requestedSize);
void deleteSymbolTable(SymbolTable* table);
int32_t numDefaultTableSymbols();

// Interns in the default table; start-up interns each well-known name this way.
Symbol* internSymbol(const wchar_t* text);
// Interns the name and assigns the whole value cell (sibling link included) to its bound value;
// the old value's elements are not freed.
Symbol* internSymbolWithValue(const wchar_t* name, const Uval& value);
Symbol* internSymbolWithValueIn(const wchar_t* name, const Uval& value, SymbolTable* table);

// The texts these give are the table's own names: equal texts give the same pointer, valid as
// long as the table (the whole run for the default table).
const wchar_t* canonicalWcs(const wchar_t* text);
const wchar_t* internConcatenatedWcs(const wchar_t* first, const wchar_t* second,
                                     SymbolTable* table);
// Without the first occurrence of the character; the given text itself when it has none.
const wchar_t* internWcsWithCharRemoved(const wchar_t* text, wchar_t character);
// With the character inserted before the first one not below it, so an ascending text stays
// ascending; the given text itself when the character occurs already.
const wchar_t* internWcsWithCharAdded(const wchar_t* text, wchar_t character);
// Symbol cells of the space-separated words, interned in the table, in reverse order of the
// words; null when there is no word.
Uval* NewSymbolListFromWords(const wchar_t* text, SymbolTable* table);

// Stand-alone self-test of a private table: interning, bound values and bucket spread; Ok when
// every check passed.
Result SymbolUnitTest();
