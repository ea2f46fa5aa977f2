// SymbolId: a 32-bit number standing for a Symbol of the default table. Parameter blocks that are
// hashed and compared byte for byte hold these ids instead of pointers, so that a block's bytes
// are the same whatever the pointer width and hold no uninitialised pointer halves.
#pragma once

#include <cstdint>

struct Symbol;

using SymbolId = uint32_t;
// The id of no symbol; a zeroed block holds it.
inline constexpr SymbolId SymbolIdNull = 0;

// The id of a symbol of the default table, given out on first request and kept for the run
// (default-table symbols are never freed); SymbolIdNull for null.
SymbolId SymbolIdFromSymbol(Symbol* symbol);
// The symbol of an id given out before; null for SymbolIdNull and for an id never given out.
Symbol* SymbolFromSymbolId(SymbolId id);
