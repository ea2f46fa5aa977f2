// LabelEvaluator: applying a firework instance's config string to the label definitions of a
// firework definition, and the config string's variation entries.
#include "definitions/LabelEvaluator.h"
#include "values/Uval.h"
#include "values/WellKnownSymbols.h"

namespace {

// Where a config string binds labels: its top-level entries, then its variation entries; a
// top-level binding of a label wins over a variation binding.
struct Bindings {
    const Uval* topLevel;
    const Uval* variation;

    [[nodiscard]] const Uval* find(const Symbol* label) const {
        for (const Uval* chain : {topLevel, variation}) {
            const Uval* found = chain != nullptr ? chain->findAttributeBindingList(label) : nullptr;
            if (found != nullptr) return found;
        }
        return nullptr;
    }
};

// The elements after the head of the config string's first (variation ...) entry, or null.
const Uval* VariationEntries(const Uval* pcs) {
    if (pcs == nullptr || pcs->cdr() == nullptr) return nullptr;
    const Uval* variation = pcs->cdr()->findAttributeBindingList(symVariation);
    return variation != nullptr ? variation->listValue()->cdr() : nullptr;
}

Uval* Substituted(const Uval* chain, const Bindings& bindings) {
    Uval* first = nullptr;
    Uval* last = nullptr;
    for (const Uval* node = chain; node != nullptr; node = node->cdr()) {
        const Uval* elements = node->isList() ? node->listValue() : nullptr;
        Uval* copy = nullptr;
        const Uval* binding = nullptr;
        if (elements != nullptr && elements->isSymbol() && IsLabelSymbol(elements->symbolValue())) {
            binding = bindings.find(elements->symbolValue());
        }
        if (binding != nullptr) {
            copy = new Uval(Uval::initList(binding->listValue()->newCopy()));
        } else if (elements != nullptr) {
            copy = new Uval(Uval::initList(Substituted(elements, bindings)));
        } else {
            copy = node->newNodeCopy();
        }
        if (last == nullptr) {
            first = copy;
        } else {
            last->setNext(copy);
        }
        last = copy;
    }
    return first;
}

}  // namespace

Uval* LabelEvaluator::applyConfigString(const Uval* tree, const Uval* pcs) const {
    const Uval* topLevel = pcs != nullptr ? pcs->cdr() : nullptr;
    return Substituted(tree, Bindings{topLevel, VariationEntries(pcs)});
}

Uval* LabelEvaluator::substituteLabelValues(const Uval* chain, const Uval* bindings) const {
    return Substituted(chain, Bindings{bindings, nullptr});
}

Uval* VariationOf(const Uval* pcs) {
    const Uval* entries = VariationEntries(pcs);
    return entries != nullptr ? entries->newCopy() : nullptr;
}
