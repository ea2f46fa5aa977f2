// SymbolSet: a fixed set of symbols that is only asked whether it holds one. Keyword lists are
// chains of symbol cells, and a walk along such a chain of a hundred or more cells, once per
// binding of every definition configured, is what configuring spent most of its time on; the set
// answers with a hash of the pointer and a probe or two.
#pragma once

#include <cstdint>
#include <vector>

class Uval;
struct Symbol;

class SymbolSet {
public:
    SymbolSet() = default;
    // The symbols of the chain's symbol cells; other cells are left out.
    explicit SymbolSet(const Uval* chain);

    [[nodiscard]] bool contains(const Symbol* symbol) const;

private:
    [[nodiscard]] uint32_t slotOf(const Symbol* symbol) const;

    std::vector<const Symbol*> slots_;  // a power of two of them, at most half used; null is free
    uint32_t mask_ = 0;
};
