// SobDefId: the definition's number is the element after its head symbol.
#include "definitions/SobDefId.h"

#include "values/Uval.h"
#include "values/WellKnownSymbols.h"

int32_t SobDefIdFromPfd(const Uval* definitionChain) {
    if (definitionChain == nullptr) return -1;
    const Symbol* head = definitionChain->symbolValue();
    if (head == nullptr || (head != symFireworkDef && head != symSobDef)) return -1;
    const Uval* number = definitionChain->cdr();
    if (number == nullptr || !number->hasIntValue()) return -1;
    return number->intValue();
}
