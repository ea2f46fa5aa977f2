// WellKnownSymbols: every name the system's code recognises or writes by itself (attribute keys,
// enumeration words, event and menu command names, statistics keys), each interned once at
// start-up into a global of its own. Code tests a value against a name by comparing its Symbol
// with the global, never by text; the reader interns into the same default table, so a name
// read from a show or a definition is the very Symbol of the global.
#pragma once

#include <span>

struct Symbol;

// The global of a name is "sym" and the name with its first letter in upper case (symShowDuration),
// "kw" for a keyword without its colon (kwCaliber holds ":caliber"); names that are no identifiers
// have globals of their own (symEmpty, symPlus, symCaliber3Inch, ...). Null until start-up.
#define WELL_KNOWN_SYMBOL(group, global, name) extern Symbol* global;
#include "values/WellKnownSymbols.def"

// Start-up interns the names in three steps, building other process-wide objects in between.
enum class WellKnownSymbolGroup { First, Second, Last };

struct WellKnownSymbolRow {
    WellKnownSymbolGroup group;
    Symbol** global;
    const wchar_t* name;
};

// Interns the group's names into the default table, in their order, and sets their globals.
// Interning an existing name gives its existing Symbol, so a second call changes nothing.
void InternWellKnownSymbols(WellKnownSymbolGroup group);

// Every row, in the order start-up interns them.
std::span<const WellKnownSymbolRow> WellKnownSymbolRows();
