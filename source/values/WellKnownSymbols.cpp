// WellKnownSymbols: the globals of the well-known names and their interning at start-up.
#include "values/WellKnownSymbols.h"

#include <iterator>

#include "values/SymbolTable.h"

#define WELL_KNOWN_SYMBOL(group, global, name) Symbol* global = nullptr;
#include "values/WellKnownSymbols.def"

namespace {

constexpr WellKnownSymbolRow kRows[] = {
#define WELL_KNOWN_SYMBOL(group, global, name) {WellKnownSymbolGroup::group, &global, name},
#include "values/WellKnownSymbols.def"
};

// Every subsystem relies on finding its names here; a lost or doubled row would show up first as
// a wrong count.
static_assert(std::size(kRows) == 429);

}  // namespace

void InternWellKnownSymbols(WellKnownSymbolGroup group) {
    for (const WellKnownSymbolRow& row : kRows) {
        if (row.group == group) *row.global = internSymbol(row.name);
    }
}

std::span<const WellKnownSymbolRow> WellKnownSymbolRows() {
    return kRows;
}
