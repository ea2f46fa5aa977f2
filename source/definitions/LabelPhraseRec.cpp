// LabelPhraseRec: the record's value and its log form.
#include "definitions/LabelPhraseRec.h"

#include "values/Log.h"
#include "values/Symbol.h"
#include "values/Uval.h"
#include "values/UvalText.h"

namespace {

// Frees a label record's evaluated value and writes the record to the log. print sends the two
// symbols and the two chains through one helper each, and both helpers write NULL for a null
// pointer, so a record that is not evaluated yet can be logged too.
void LogSymbolLine(const wchar_t* title, const Symbol* symbol) {
    LogWcs(title);
    if (symbol == nullptr) {
        LogWcs(L"NULL\n");
        return;
    }
    LogWcs(symbol->name);
    LogWcs(L"\n");
}

void LogChainLine(const wchar_t* title, const Uval* chain) {
    LogWcs(title);
    if (chain == nullptr) {
        LogWcs(L"NULL\n");
        return;
    }
    chain->log();
    LogWcs(L"\n");
}

}  // namespace

// Leaves expressionOrAttributeValueList alone, because the tree owns that chain.
void LabelPhraseRec::releaseValue() {
    FreeUval(&valueAndGuiParameterList);
}

void LabelPhraseRec::print() const {
    LogWcs(L"LabelPhraseRec:\n");
    LogSymbolLine(L"   label: ", label);
    LogSymbolLine(L"   attributeSymbol: ", attributeSymbol);
    LogChainLine(L"   expressionOrAttributeValueList: ", expressionOrAttributeValueList);
    LogChainLine(L"   valueAndGuiParameterList: ", valueAndGuiParameterList);
}
