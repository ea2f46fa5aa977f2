// SymbolSet: open addressing with linear probing over at least twice as many slots as symbols.
#include "values/SymbolSet.h"

#include <cstddef>

#include "values/Uval.h"

SymbolSet::SymbolSet(const Uval* chain) {
    size_t count = 0;
    for (const Uval* cell = chain; cell != nullptr; cell = cell->cdr()) count += cell->isSymbol();
    size_t size = 1;
    while (size < 2 * count) size *= 2;
    slots_.assign(size, nullptr);
    mask_ = static_cast<uint32_t>(size - 1);
    for (const Uval* cell = chain; cell != nullptr; cell = cell->cdr()) {
        const Symbol* symbol = cell->symbolValue();
        if (symbol == nullptr) continue;
        uint32_t slot = slotOf(symbol);
        while (slots_[slot] != nullptr && slots_[slot] != symbol) slot = (slot + 1) & mask_;
        slots_[slot] = symbol;
    }
}

bool SymbolSet::contains(const Symbol* symbol) const {
    if (symbol == nullptr || slots_.empty()) return false;
    for (uint32_t slot = slotOf(symbol);; slot = (slot + 1) & mask_) {
        if (slots_[slot] == symbol) return true;
        if (slots_[slot] == nullptr) return false;
    }
}

// Symbols are heap records, so the low bits of their addresses say little; the multiplication
// spreads the rest over the slot bits.
uint32_t SymbolSet::slotOf(const Symbol* symbol) const {
    const auto bits = static_cast<uint64_t>(reinterpret_cast<uintptr_t>(symbol));
    return static_cast<uint32_t>(((bits >> 4) * 0x9E3779B97F4A7C15ull) >> 32) & mask_;
}
