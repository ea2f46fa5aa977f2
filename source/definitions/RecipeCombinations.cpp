// RecipeCombinations: the variables are expanded last first, so problems of the later variables
// are found first, and every new combination goes to the front of the result.
#include "definitions/RecipeCombinations.h"

#include <algorithm>
#include <cwchar>
#include <vector>

#include "definitions/UvalChainBuilder.h"
#include "definitions/UvalOwner.h"
#include "definitions/VariationParameters.h"
#include "values/AttributeList.h"
#include "values/Log.h"
#include "values/Symbol.h"
#include "values/Uval.h"
#include "values/UvalChain.h"
#include "values/UvalText.h"
#include "values/WellKnownSymbols.h"

namespace {

// Counts the terminating null, so a joined name holds at most 999 characters.
constexpr int32_t kNameCapacity = 1000;
constexpr int32_t kVariationTextCapacity = 10000;
// The combinations are a cross product, so a few long variables in a recipe file would ask for
// more products than memory holds; a recipe beyond this many is refused before any is built.
constexpr int64_t kMaxRecipeCombinations = 100000;

Uval* NewStringCell(const wchar_t* text) {
    return UvalChainBuilder::NewLoneCell(Uval::initWcsValue(text));
}

// Null stands for an empty chain, on which newCopy must not be called.
Uval* CopyOrNull(const Uval* chain) {
    return chain != nullptr ? chain->newCopy() : nullptr;
}

// Logs the problem; the expansion then fails.
Result Fail(const wchar_t* message) {
    LogWcs(message);
    return 1;
}

// The row's bindings: (label value) for every value but (), in reverse label order.
Result RowBindings(const Uval* labels, const Uval* row, const Uval* section, UvalOwner& out) {
    const Uval* value = row;
    for (const Uval* label = labels; label != nullptr; label = label->cdr(), value = value->cdr()) {
        if (value->isList()) {
            if (value->listValue() == nullptr) continue;
            return Fail(L"Value must be an atom (NULL indicates default value).\n");
        }
        const Uval* entry = FindVariationParameter(label->symbolValue(), section);
        if (!VariationValueAllowed(*value, entry)) {
            LogWcs(L"Variation parameter value not in range: ");
            logUvalText(*value);
            return Fail(L".\n");
        }
        // The value's cell is still linked to the rest of its row, so the copy is cut loose before
        // it goes into the (label value) pair.
        Uval lone(*value);
        lone.setNext(nullptr);
        Uval* binding =
            new Uval(Uval::initList(NewUvalList2(Uval::initSymbol(label->symbolValue()), lone)));
        binding->setNext(out.release());
        out.chain = binding;
    }
    return Ok;
}

// Puts the chain at the front of the result.
void Prepend(Uval* combination, UvalOwner& result) {
    Uval* node = new Uval(Uval::initList(combination));
    node->setNext(result.release());
    result.chain = node;
}

// Combines each row of one variable with each combination in rest, the expansion of the variables
// after it. A null rest means that there is no later variable or that the next one has no rows;
// either way each row becomes one combination by itself. The labels are checked before the rows,
// so a bad label is reported ahead of a bad value in the same table.
Result ExpandVariable(const Uval* variable, const Uval* rest, const Uval* section,
                      UvalOwner& result) {
    if (!variable->isList() || variable->listValue() == nullptr ||
        !variable->listValue()->isList()) {
        return Fail(L"Expected list of lists for combination variable.\n");
    }
    const Uval* labels = variable->listValue()->listValue();
    for (const Uval* label = labels; label != nullptr; label = label->cdr()) {
        // A label that is not a symbol is looked up as symError, so it fails like an unknown label
        // and is logged under that symbol's name.
        Symbol* symbol = label->isSymbol() ? label->symbolValue() : symError;
        if (!HasVariationParameter(symbol, section)) {
            LogWcs(L"Label not found in variation parameters: ");
            LogWcs(symbol->name);
            return Fail(L".\n");
        }
    }
    // A null rest still gives one combination per row, hence the minimum of 1. With three
    // variables of 50 rows the last gives 50 and the middle one 2500; the first would give 125000
    // and is refused here, before its rows are expanded. The product is taken in 64 bits so that
    // it cannot overflow before the comparison.
    const int64_t numCombinations =
        static_cast<int64_t>(Uval::length(variable->listValue()->cdr())) *
        std::max<int64_t>(1, Uval::length(rest));
    if (numCombinations > kMaxRecipeCombinations) {
        return Fail(L"Too many recipe combinations.\n");
    }
    const int32_t numLabels = Uval::length(labels);
    for (const Uval* row = variable->listValue()->cdr(); row != nullptr; row = row->cdr()) {
        const Uval* values = row->isList() ? row->listValue() : nullptr;
        // A row holds one value per label plus the name contribution. A row that is not a list has
        // no values to log and is refused with the same message.
        if (!row->isList() || Uval::length(values) != numLabels + 1) {
            LogWcs(L"Mismatched number of labels and values.\n");
            if (values != nullptr) values->log();
            return Fail(L"\n");
        }
        UvalOwner bindings;
        if (RowBindings(labels, values, section, bindings) != Ok) return 1;
        // Counting from 0, index numLabels is the cell after the last value, the name
        // contribution. The cast only satisfies nthUval's parameter; the row is not changed.
        const Uval* contribution = nthUval(numLabels, const_cast<Uval*>(values));
        if (contribution->kind() != UvalKindString) {
            return Fail(L"Multi-value needs name contribution.\n");
        }
        // The row makes a single combination here, so its bindings are moved into it rather than
        // copied.
        if (rest == nullptr) {
            Uval* name = NewStringCell(contribution->wcsValue());
            name->setNext(bindings.release());
            Prepend(name, result);
            continue;
        }
        // Both passes put new entries at the front, so the later variable's order is turned round
        // twice. With rows A, B and then 1, 2, rest is (2 1); row A gives (A1 A2), and row B goes
        // before it as (B1 B2 A1 A2).
        for (const Uval* combination = rest; combination != nullptr;
             combination = combination->cdr()) {
            Prepend(AppendNameContribution(bindings.chain, contribution->wcsValue(),
                                           combination->listValue()),
                    result);
        }
    }
    return Ok;
}

}  // namespace

// On failure the owners free whatever was built and out is never written. Without variables the
// loop does not run and out becomes null.
Result ExpandRecipeCombinations(Uval** out, const Uval* variables, const Uval* section) {
    // Each variable combines with the expansion of those after it, so the last is expanded
    // first. The variables are taken from a list rather than by recursion, which a recipe of
    // many variables would carry deeper than the stack goes.
    std::vector<const Uval*> pending;
    for (const Uval* variable = variables; variable != nullptr; variable = variable->cdr()) {
        pending.push_back(variable);
    }
    UvalOwner rest;
    for (auto variable = pending.rbegin(); variable != pending.rend(); ++variable) {
        UvalOwner result;
        if (ExpandVariable(*variable, rest.chain, section, result) != Ok) return 1;
        // The new combinations hold copies of the names and bindings in rest, so the old chain can
        // be freed before the result takes its place for the variable before.
        FreeUval(&rest.chain);
        rest.chain = result.release();
    }
    *out = rest.release();
    return Ok;
}

Uval* AppendNameContribution(const Uval* bindings, const wchar_t* contribution,
                             const Uval* combination) {
    // Without a combination the contribution becomes the name as it is; the length limit applies
    // only to names joined below.
    if (combination == nullptr) {
        Uval* name = NewStringCell(contribution);
        name->setNext(CopyOrNull(bindings));
        return name;
    }
    // A joined name that does not fit is cut to the buffer: joining "A" to a name of 1500
    // characters gives one of 999.
    wchar_t text[kNameCapacity] = {};
    std::swprintf(text, kNameCapacity, L"%ls%ls", contribution, combination->wcsValue());
    UvalChainBuilder built;
    built.append(NewStringCell(text));
    // The row's own bindings come before those of the later variables, so a finished combination
    // lists its bindings in the order of the variables.
    built.append(CopyOrNull(bindings));
    built.append(CopyOrNull(combination->cdr()));
    return built.chain();
}

Uval* ProcessedRecipeEntries(const Uval* combinations, Symbol* category, int32_t definitionNumber,
                             int32_t definitionVersion) {
    UvalChainBuilder entries;
    for (const Uval* node = combinations; node != nullptr; node = node->cdr()) {
        const Uval* name = node->listValue();
        // An empty list has no name, so it yields no entry.
        if (name == nullptr) continue;
        // The :caliber binding is removed from this copy, which leaves the caller's combinations
        // as they were.
        Uval* bindings = CopyOrNull(name->cdr());
        const wchar_t* caliber = bindingWcsValueOr(
            bindings != nullptr ? bindings->findAttributeBinding(kwCaliber) : nullptr, L"");
        removeAllSubtreesInTree(Uval::initSymbol(kwCaliber), &bindings);
        std::vector<wchar_t> text(kVariationTextCapacity);
        // The bindings are null when :caliber was the only one, and the text is then "()". The
        // same text stands in when ListText fails.
        if (bindings == nullptr || ListText(text.data(), kVariationTextCapacity, bindings) != Ok) {
            std::swprintf(text.data(), kVariationTextCapacity, L"()");
        }
        UvalChainBuilder entry;
        entry.appendValue(*name);
        entry.appendValue(Uval::initSymbol(category));
        entry.appendValue(Uval::initInt(definitionNumber));
        entry.appendValue(Uval::initInt(definitionVersion));
        entry.appendValue(Uval::initWcsValue(caliber));
        entry.appendValue(Uval::initWcsValue(text.data()));
        // Appended even when null, so that every entry has its seventh element, then written as
        // ().
        entry.appendListOf(bindings);
        entries.appendListOf(entry.chain());
    }
    return entries.chain();
}
