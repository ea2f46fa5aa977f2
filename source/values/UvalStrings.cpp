// Uval's string cells (kind 12) and keyword prefixes: the parts of a cell that go through a
// SymbolTable.
#include <string>

#include "values/Symbol.h"
#include "values/SymbolTable.h"
#include "values/Uval.h"

Uval Uval::initWcsValue(const wchar_t* text) {
    Uval cell;
    cell.setWcsValue(text);
    return cell;
}

Symbol* Uval::setWcsValueIn(const wchar_t* text, SymbolTable* table) {
    Symbol* symbol = table->intern(text);
    setStringSymbol(symbol);
    return symbol;
}

Symbol* Uval::setWcsValue(const wchar_t* text) {
    return setWcsValueIn(text, SymbolTable::defaultTable());
}

const wchar_t* Uval::wcsValue() const {
    // The symbol is taken from the payload only after the kind has confirmed that the cell is a
    // string; other kinds give null.
    return kind_ == UvalKindString ? payload_.symbol->name : nullptr;
}

Symbol* Uval::stringSymbol() const {
    return kind_ == UvalKindString ? payload_.symbol : nullptr;
}

int32_t Uval::addKeywordPrefix(const wchar_t* prefix, SymbolTable* table) {
    const Symbol* symbol = symbolValue();
    // Returns 1 and leaves the cell as it is unless it holds a name that starts with a colon.
    if (symbol == nullptr || symbol->name[0] != L':') return 1;
    std::wstring prefixed = L":";
    prefixed += prefix == nullptr ? L"" : prefix;
    // Skips the old colon, as the new text already has one: :k with the prefix a- becomes :a-k.
    prefixed += symbol->name + 1;
    payload_.symbol = table->intern(prefixed.c_str());
    return 0;
}

int32_t Uval::addKeywordPrefixInTree(const wchar_t* prefix, SymbolTable* table) {
    for (Uval* cell = this; cell != nullptr; cell = cell->next_) {
        // The result is ignored because cells that are no keywords simply stay unchanged. Siblings
        // go by the loop and nested lists by recursion.
        cell->addKeywordPrefix(prefix, table);
        if (Uval* elements = cell->listValue()) elements->addKeywordPrefixInTree(prefix, table);
    }
    return 0;
}
