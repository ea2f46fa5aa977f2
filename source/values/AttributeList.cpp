// Attribute lists: binding tests, searches, typed getters and changes.
#include "values/AttributeList.h"

#include "values/Uval.h"
#include "values/UvalChain.h"
#include "values/UvalRemoval.h"

namespace {

// A heap copy of the cell alone. A copied sibling link would make the list and the caller both
// own the cells after it: a leak if neither frees them, a double free if both do.
Uval* NewSingleCopy(const Uval& value) {
    Uval* copy = new Uval(value);
    copy->setNext(nullptr);
    return copy;
}

// The cell after the head is the first value. Null therefore stands alike for a null list, a key
// without a binding and a binding that is only its key, and the getters below treat the three the
// same.
const Uval* FirstValue(const Uval* list, const Symbol* key) {
    const Uval* head = findAttributeBindingInList(list, key);
    return head == nullptr ? nullptr : head->cdr();
}

// Returns what the test returned, not the cell it was run on. In the chain 5 (:k 1) a search for
// :k gives the :k cell inside the list, while FirstListIn gives the chain cell that holds the
// list.
template <class Test>
Uval* FirstIn(const Uval* chain, Test test) {
    for (const Uval* cell = chain; cell != nullptr; cell = cell->cdr()) {
        if (Uval* found = test(*cell)) return found;
    }
    return nullptr;
}

// The list cell whose head the test finds.
template <class Test>
Uval* FirstListIn(const Uval* chain, Test test) {
    for (const Uval* cell = chain; cell != nullptr; cell = cell->cdr()) {
        if (test(*cell) != nullptr) return const_cast<Uval*>(cell);
    }
    return nullptr;
}

}  // namespace

// The head is written only on a match, so a caller's earlier result survives a miss. The two
// get...Binding members keep the same rule.
bool Uval::isBindingOf(const Symbol* key, Uval** head) const {
    Uval* found = bindingHead(key);
    if (found == nullptr) return false;
    *head = found;
    return true;
}

// The index is the element right after the key, as the 2 in (:pos 2 x). The number check comes
// before intValue, so a binding with a string "2" there does not match.
Uval* Uval::indexedBindingHead(const Symbol* key, int32_t index) const {
    Uval* head = bindingHead(key);
    if (head == nullptr) return nullptr;
    const Uval* number = head->cdr();
    return number != nullptr && number->hasIntValue() && number->intValue() == index ? head
                                                                                     : nullptr;
}

bool Uval::isIndexedBindingOf(const Symbol* key, Uval** head, int32_t index) const {
    Uval* found = indexedBindingHead(key, index);
    if (found == nullptr) return false;
    *head = found;
    return true;
}

// The key here is a number instead of a symbol. A cell without a list value gives null before any
// number is read.
Uval* Uval::numberKeyedBindingHead(int32_t n) const {
    Uval* first = listValue();
    return first != nullptr && first->hasIntValue() && first->intValue() == n ? first : nullptr;
}

Uval* Uval::findAttributeBinding(const Symbol* key) const {
    return FirstIn(this, [&](const Uval& cell) { return cell.bindingHead(key); });
}

Uval* Uval::findAttributeBindingList(const Symbol* key) const {
    return FirstListIn(this, [&](const Uval& cell) { return cell.bindingHead(key); });
}

bool Uval::getAttributeBinding(const Symbol* key, Uval** head) const {
    Uval* found = findAttributeBinding(key);
    if (found == nullptr) return false;
    *head = found;
    return true;
}

// A binding with the right key but another index does not end the search: for index 2, (:pos 1 x)
// is passed over and a later (:pos 2 x) is found.
Uval* Uval::findIndexedAttributeBinding(const Symbol* key, int32_t index) const {
    return FirstIn(this, [&](const Uval& cell) { return cell.indexedBindingHead(key, index); });
}

Uval* Uval::findIndexedAttributeBindingList(const Symbol* key, int32_t index) const {
    return FirstListIn(this, [&](const Uval& cell) { return cell.indexedBindingHead(key, index); });
}

bool Uval::getIndexedAttributeBinding(const Symbol* key, Uval** head, int32_t index) const {
    Uval* found = findIndexedAttributeBinding(key, index);
    if (found == nullptr) return false;
    *head = found;
    return true;
}

Uval* Uval::findNumberKeyedBinding(int32_t n) const {
    return FirstIn(this, [&](const Uval& cell) { return cell.numberKeyedBindingHead(n); });
}

Uval* findAttributeBindingInList(const Uval* list, const Symbol* key) {
    return list == nullptr ? nullptr : list->findAttributeBinding(key);
}

Uval* findNumberKeyedBindingInList(const Uval* list, int32_t n) {
    return list == nullptr ? nullptr : list->findNumberKeyedBinding(n);
}

bool getAttributeValue(const Uval* list, const Symbol* key, Uval* out) {
    const Uval* value = FirstValue(list, key);
    if (value == nullptr) return false;
    *out = *value;
    out->setNext(nullptr);
    return true;
}

void getAttributeIntValueOr(const Uval* list, const Symbol* key, int32_t* out, int32_t fallback) {
    *out = attributeIntValue(list, key, fallback);
}

int32_t attributeIntValue(const Uval* list, const Symbol* key, int32_t fallback) {
    return intValueOr(FirstValue(list, key), fallback);
}

Result getAttributeFloatValue(const Uval* list, const Symbol* key, float* out) {
    const Uval* value = FirstValue(list, key);
    // A float passes hasIntValue too, so 2.7 comes back as 2.7; a string or a missing value gives
    // 1.
    if (value == nullptr || !value->hasIntValue()) return 1;
    *out = value->floatValue();
    return Ok;
}

bool attributeTruthValue(const Uval* list, const Symbol* key, bool fallback) {
    const Uval* value = FirstValue(list, key);
    // An empty list is a defined value and reads as false even when the fallback is true; an
    // undefined cell gives the fallback.
    return value != nullptr && value->isDefined() ? value->truthValue() : fallback;
}

Result getAttributeSymbolValue(const Uval* list, const Symbol* key, Symbol** out) {
    const Uval* value = FirstValue(list, key);
    if (value == nullptr || !value->isSymbol()) return 1;
    *out = value->symbolValue();
    return Ok;
}

Symbol* attributeSymbolValueOr(const Uval* list, const Symbol* key, Symbol* fallback) {
    Symbol* symbol = fallback;
    // The result can be dropped because a failed getter leaves the symbol alone, so the fallback
    // set above stays in place.
    getAttributeSymbolValue(list, key, &symbol);
    return symbol;
}

Result getAttributeWcsValue(const Uval* list, const Symbol* key, const wchar_t** out) {
    const Uval* value = FirstValue(list, key);
    const wchar_t* text = value == nullptr ? nullptr : value->wcsValue();
    if (text == nullptr) return 1;
    *out = text;
    return Ok;
}

const wchar_t* attributeWcsValue(const Uval* list, const Symbol* key, const wchar_t* fallback) {
    const wchar_t* text = fallback;
    getAttributeWcsValue(list, key, &text);
    return text;
}

const wchar_t* bindingWcsValueOr(const Uval* head, const wchar_t* fallback) {
    const Uval* value = head == nullptr ? nullptr : head->cdr();
    const wchar_t* text = value == nullptr ? nullptr : value->wcsValue();
    return text == nullptr ? fallback : text;
}

const wchar_t* numberKeyedWcsValue(const Uval* list, int32_t n, const wchar_t* fallback) {
    return bindingWcsValueOr(findNumberKeyedBindingInList(list, n), fallback);
}

// A binding that held several values keeps its key and the one value set: the values after the
// first are freed rather than cut off and lost.
void setOrAddAttributeValue(Uval** list, Symbol* key, const Uval& value) {
    Uval* head = findAttributeBindingInList(*list, key);
    if (head == nullptr) {
        // A new binding takes three cells: the key, a copy of the value linked after it, and the
        // list cell around both.
        Uval* keyCell = new Uval(Uval::initSymbol(key));
        keyCell->setNext(NewSingleCopy(value));
        Uval* binding = new Uval(Uval::initList(keyCell));
        binding->setNext(*list);
        *list = binding;
        return;
    }
    Uval* first = head->cdr();
    if (first == nullptr) {
        head->setNext(NewSingleCopy(value));
        return;
    }
    const Uval kept(value);  // the caller may hand in the very cell being replaced
    // The first value's cell is reused and only those after it go: setting 4 in (:pos 1 2 3) frees
    // the cells of 2 and 3 and overwrites the 1.
    Uval* rest = first->cdr();
    FreeUval(&rest);
    Uval* oldElements = first->listValue();
    // The copy in kept shares its list elements with the caller's cell. When the caller passes the
    // binding's own list value, these are the old elements, and freeing them would leave the
    // binding pointing at freed cells.
    if (oldElements != kept.listValue()) FreeUval(&oldElements);
    *first = kept;
    // The assignment also brought in the sibling link of the caller's cell, which leads to cells
    // this list does not own or that were just freed.
    first->setNext(nullptr);
}

bool removeAttributeBinding(Uval** list, const Symbol* key, bool freeElements) {
    // The list goes in by address because its first cell may be the one removed; removing the only
    // binding leaves the caller's pointer null.
    return uvalremoval::RemoveMatching(
        list, [&](const Uval& cell) { return cell.bindingHead(key) != nullptr; }, false,
        freeElements);
}

void addUvalIfAbsent(const Uval& value, Uval** list) {
    if (findEqualInList(*list, value) != nullptr) return;
    // Only the cell is copied: its sibling link is replaced by the old head, and the elements of a
    // list value stay shared with the caller's cell.
    Uval* copy = new Uval(value);
    copy->setNext(*list);
    *list = copy;
}
