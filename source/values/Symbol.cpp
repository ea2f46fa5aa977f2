// Symbol: the record of one interned name, and the text hashes.
#include "values/Symbol.h"

#include <cstddef>
#include <cstring>
#include <type_traits>

// Code that holds a Symbol pointer reads it as the bound value's address.
static_assert(std::is_standard_layout_v<Symbol> && offsetof(Symbol, value) == 0);

Symbol::Symbol(const wchar_t* text, int32_t textLength, int32_t textHash, Symbol* bucketNext)
    : value(),
      name(new wchar_t[static_cast<size_t>(textLength) + 1]),
      next(bucketNext),
      hash(textHash),
      length(textLength) {
    std::memcpy(name, text, static_cast<size_t>(textLength) * sizeof(wchar_t));
    name[textLength] = 0;
}

Symbol::~Symbol() {
    delete[] name;
}

int32_t Symbol::chainLength() const {
    int32_t count = 0;
    for (const Symbol* symbol = this; symbol != nullptr; symbol = symbol->next) ++count;
    return count;
}

int32_t hashWcs(const wchar_t* text, int32_t n) {
    int32_t length = 0;
    while ((n <= 0 || length < n) && text[length] != 0) ++length;
    return hashWcsExactly(text, length);
}

// Four characters a step: h * P^4 + c0 * P^3 + c1 * P^2 + c2 * P + c3 is the same sum modulo 2^32
// as four single steps, with one multiplication instead of four on the chain between steps.
int32_t hashWcsExactly(const wchar_t* text, int32_t length) {
    constexpr uint32_t kP = 65599u;
    constexpr uint32_t kP2 = kP * kP;
    constexpr uint32_t kP3 = kP2 * kP;
    constexpr uint32_t kP4 = kP3 * kP;
    const auto unit = [text](int32_t i) { return static_cast<uint32_t>(text[i]) & 0xFFFFu; };
    uint32_t h = 0;
    int32_t i = 0;
    for (; i + 4 <= length; i += 4) {
        h = h * kP4 + unit(i) * kP3 + unit(i + 1) * kP2 + unit(i + 2) * kP + unit(i + 3);
    }
    for (; i < length; ++i) h = unit(i) + kP * h;
    return static_cast<int32_t>(h);
}

int32_t hashChars(const char* bytes, int32_t n) {
    uint32_t h = 0;
    for (int32_t i = 0; i < n; ++i) {
        h = static_cast<uint32_t>(static_cast<int32_t>(static_cast<signed char>(bytes[i]))) +
            65599u * h;
    }
    return static_cast<int32_t>(h);
}
