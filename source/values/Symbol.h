// Symbol: an interned name with its bound value, and the text hashes the tables use.
#pragma once

#include <cstdint>

#include "values/Uval.h"

// Made and freed only by its SymbolTable. The bound value comes first, so a pointer to a Symbol
// is also a pointer to its value. Each Symbol counts one live Uval (its value) and one symbol.
struct Symbol {
    Uval value;
    wchar_t* name;  // owned copy of the interned text
    Symbol* next;   // next symbol of the same bucket
    int32_t hash;
    int32_t length;  // of the name, in characters

    // Symbols from this one to the end of its bucket chain.
    [[nodiscard]] int32_t chainLength() const;

private:
    friend class SymbolTable;
    Symbol(const wchar_t* text, int32_t textLength, int32_t textHash, Symbol* bucketNext);
    Symbol(const Symbol&) = delete;
    Symbol& operator=(const Symbol&) = delete;
    // Frees the name; the elements of a list bound as the value are not freed.
    ~Symbol();
};

// h = c + 65599 * h over the UTF-16 units of the first n characters (n = 0: up to the NUL; a NUL
// met earlier also ends it), wrapping at 32 bits.
int32_t hashWcs(const wchar_t* text, int32_t n);
// The same over exactly the length characters, none of them a NUL (0 hashes the empty text).
int32_t hashWcsExactly(const wchar_t* text, int32_t length);
// The same over exactly n bytes, each taken as a signed 8-bit value; byte blocks hold zeros, so
// a zero byte does not end it.
int32_t hashChars(const char* bytes, int32_t n);
