// LabelPhraseRec: one label definition that a LabelEvaluator collected from a tree, with the
// value it evaluated to once something asked for it.
#pragma once

class Uval;
struct Symbol;

struct LabelPhraseRec {
    bool visited = false;  // the tree walk has reached this definition
    Symbol* label = nullptr;
    LabelPhraseRec* next = nullptr;
    Symbol* attributeSymbol = nullptr;  // always nullAttribute
    // The elements after the label in the definition, borrowed from the tree; null for none.
    Uval* expressionOrAttributeValueList = nullptr;
    // The evaluated value, owned; null until first computed.
    Uval* valueAndGuiParameterList = nullptr;

    void releaseValue();
    // Writes the record to the log in five lines.
    void print() const;
};
