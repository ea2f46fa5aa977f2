// FireworkDefKeywords: the keyword lists of the firework-definition language: which attributes
// and sub-sections each section allows, the enumeration words, and the two lists the label
// evaluator takes. Each list is a chain of symbol cells of the default table, built once and kept
// for the run; only membership is ever asked of it.
#pragma once

#include <cstdint>

class SymbolSet;
class Uval;
struct Symbol;

enum class FireworkDefList : int32_t {
    topLevelAttributeList,
    sectionList,
    launchAttributeList,
    soundDefAttributeList,
    imageRendererDefAttributeList,
    imageRendererDefSubsectionList,
    layerAttributeList,
    shapeTypeList,
    trailDefAttributeList,
    trailDefSubsectionList,
    trailDefVariationAttributeList,
    shellDefAttributeList,
    shellDefSubsectionList,
    trailEmitterAttributeList,
    gerbAttributeList,
    breakAttributeList,
    breakPatternList,
    categoryList,
    // The label evaluator's: the symbols accepted as attribute heads, and the value keywords.
    attributeSymbols,
    valueKeywords,
};

// Builds every list that does not exist yet.
void InitFireworkDefKeywordLists();
// The list, built on first use.
Uval* FireworkDefKeywords(FireworkDefList list);
Uval* FireworkDefAttributeSymbols();
Uval* FireworkDefValueKeywords();
// True when the symbol is one of the list's.
bool IsInFireworkDefList(FireworkDefList list, Symbol* symbol);
// True when the symbol is in the chain of symbol cells (null is the empty chain).
bool IsSymbolInList(const Uval* list, Symbol* symbol);
// The set of a keyword list's symbols, which answers IsSymbolInList for it without finding the
// list first; null for a chain that is no keyword list.
const SymbolSet* FireworkDefKeywordSet(const Uval* list);
// IsSymbolInList through the list's set when it has one.
bool IsSymbolInListOrSet(const Uval* list, const SymbolSet* set, Symbol* symbol);

// Symbol cells of the space-separated words, interned in the default table, in reverse order.
Uval* NewSymbolListInDefaultTable(const wchar_t* text);
