// SymbolId: ids are positions in a list of the symbols that have asked for one, counted from 1.
#include "values/SymbolId.h"

#include <unordered_map>
#include <vector>

namespace {

struct SymbolIdTable {
    std::vector<Symbol*> symbols;
    std::unordered_map<const Symbol*, SymbolId> ids;
};

SymbolIdTable& idTable() {
    static SymbolIdTable table;
    return table;
}

}  // namespace

SymbolId SymbolIdFromSymbol(Symbol* symbol) {
    if (symbol == nullptr) return SymbolIdNull;
    SymbolIdTable& table = idTable();
    const auto found = table.ids.find(symbol);
    if (found != table.ids.end()) return found->second;
    table.symbols.push_back(symbol);
    const auto id = static_cast<SymbolId>(table.symbols.size());
    table.ids.emplace(symbol, id);
    return id;
}

Symbol* SymbolFromSymbolId(SymbolId id) {
    const SymbolIdTable& table = idTable();
    if (id == SymbolIdNull || id > table.symbols.size()) return nullptr;
    return table.symbols[id - 1];
}
