// Chain and tree operations over Uval cells. Chains are walked iteratively; only a list's
// elements are entered by recursion, once per level of nesting.
#include "values/UvalChain.h"

#include <algorithm>
#include <initializer_list>

#include "maths/Common.h"
#include "values/UvalRemoval.h"

namespace {

// First node of the chain (top level only) that matches.
template <class Match>
Uval* FindInChain(const Uval* chain, Match matches) {
    for (const Uval* node = chain; node != nullptr; node = node->cdr()) {
        if (matches(*node)) return const_cast<Uval*>(node);
    }
    return nullptr;
}

// First match in pre-order: a node, then its elements, then its following siblings.
template <class Match>
Uval* FindInTree(const Uval* chain, Match matches) {
    // Siblings are walked by the loop and elements by recursion, so stack depth follows the
    // nesting and not the chain's length.
    for (const Uval* node = chain; node != nullptr; node = node->cdr()) {
        if (matches(*node)) return const_cast<Uval*>(node);
        // listValue gives null for an empty list and for a cell that is no list, so the recursive
        // call then returns null at once and no kind test is needed here.
        if (Uval* found = FindInTree(node->listValue(), matches)) return found;
    }
    return nullptr;
}

// The head is compared by the shallow equals, so a value that is itself a list matches only a head
// that shares its element chain. An empty list has no head and gives false.
bool IsListHeadedBy(const Uval& node, const Uval& value) {
    const Uval* first = node.listValue();
    return first != nullptr && first->equals(value);
}

uint32_t HashContribution(const Uval& node) {
    // Sums are taken unsigned so that they wrap; the same overflow in signed arithmetic would be
    // undefined.
    const auto bits = [](int32_t value) { return static_cast<uint32_t>(value); };
    switch (node.kind()) {
        case UvalKindFloatTriple:
        case UvalKindIntTriple: {
            const IntVec3 v = node.intTripleValue();
            // The order of the components does not count: (1, 2, 3) and (3, 2, 1) both add 6.
            return bits(v.x) + bits(v.y) + bits(v.z);
        }
        case UvalKindInt:
        case UvalKindFloat:
        case UvalKindDouble:
            return bits(node.intValue());
        case UvalKindSymbol:
            return HashBitsFromPointer(node.symbolValue());
        case UvalKindPointer:
            return HashBitsFromPointer(node.pointerValue());
        case UvalKindString:
            return HashBitsFromPointer(node.stringSymbol());
        case UvalKindList:
            return uvalTreeHash(node.listValue());
        case UvalKindEndOfInput:
            return static_cast<uint32_t>(UvalKindEndOfInput);
        default:
            return 0;  // nil, hash table, bool and unknown kinds add nothing
    }
}

Uval* NewLinkedCopies(std::initializer_list<const Uval*> sources) {
    Uval* first = nullptr;
    Uval* previous = nullptr;
    for (const Uval* source : sources) {
        // The copy brings its source's sibling link along, which the next round's setNext
        // overwrites. A list's copy points at the same elements as its source, so only one of the
        // two may free them.
        Uval* copy = new Uval(*source);
        if (previous == nullptr) {
            first = copy;
        } else {
            previous->setNext(copy);
        }
        previous = copy;
    }
    return first;
}

}  // namespace

using uvalremoval::RemoveMatching;

int32_t Uval::length(const Uval* chain) {
    int32_t count = 0;
    for (const Uval* node = chain; node != nullptr; node = node->next_) ++count;
    return count;
}

Uval* Uval::last() const {
    const Uval* node = this;
    while (node->next_ != nullptr) node = node->next_;
    return const_cast<Uval*>(node);
}

Uval* Uval::findIf(UvalPredicate predicate) const {
    return FindInChain(this, predicate);
}

Uval* Uval::findIfInTree(UvalPredicate predicate) const {
    return FindInTree(this, predicate);
}

Uval* Uval::findEqual(const Uval& value) const {
    // Symbols and strings, what searches mostly look for, are equal by identity alone: the loop
    // over a long keyword list compares a kind and a pointer per cell.
    if (value.kind_ == UvalKindSymbol || value.kind_ == UvalKindString) {
        // This shortcut has to agree with equals for these two kinds; the kind test keeps a symbol
        // from matching a string that holds the same Symbol.
        return FindInChain(this, [&](const Uval& node) {
            return node.kind_ == value.kind_ && node.payload_.symbol == value.payload_.symbol;
        });
    }
    return FindInChain(this, [&](const Uval& node) { return node.equals(value); });
}

Uval* Uval::findEqualInTree(const Uval& value) const {
    return FindInTree(this, [&](const Uval& node) { return node.equals(value); });
}

bool Uval::deepEquals(const Uval* other) const {
    const Uval* a = this;
    const Uval* b = other;
    for (;;) {
        if (b == nullptr) return false;
        // Only a list with elements is compared in depth. An empty list goes to equals, where two
        // null element chains are identical and so equal, while null against a real chain is not.
        if (a->listValue() != nullptr) {
            if (!b->isList() || !a->listValue()->deepEquals(b->listValue())) return false;
        } else if (!a->equals(*b)) {
            return false;
        }
        // Both chains must end together. For (1 2) against (1 2 3), the first ends while the
        // second still has a sibling, giving false; the opposite case is caught by the null test
        // at the top of the next round.
        if (a->next_ == nullptr) return b->next_ == nullptr;
        a = a->next_;
        b = b->next_;
    }
}

Uval* NewUvalList2(const Uval& a, const Uval& b) {
    return NewLinkedCopies({&a, &b});
}

Uval* NewUvalList3(const Uval& a, const Uval& b, const Uval& c) {
    return NewLinkedCopies({&a, &b, &c});
}

Uval* NewUvalList4(const Uval& a, const Uval& b, const Uval& c, const Uval& d) {
    return NewLinkedCopies({&a, &b, &c, &d});
}

Uval* NewUvalList5(const Uval& a, const Uval& b, const Uval& c, const Uval& d, const Uval& e) {
    return NewLinkedCopies({&a, &b, &c, &d, &e});
}

Uval* NewUvalList6(const Uval& a, const Uval& b, const Uval& c, const Uval& d, const Uval& e,
                   const Uval& f) {
    return NewLinkedCopies({&a, &b, &c, &d, &e, &f});
}

// The copy is the chain's new last node: a sibling link it brought along would graft the
// caller's cells into this chain, to be freed twice.
void appendUvalCopy(const Uval& source, Uval** chain) {
    Uval* copy = new Uval(source);
    copy->setNext(nullptr);
    // An empty chain has no last node to link from, so the caller's pointer itself takes the copy.
    // Otherwise each append walks the whole chain, which adds up when a long one is built this
    // way.
    if (*chain == nullptr) {
        *chain = copy;
        return;
    }
    (*chain)->last()->setNext(copy);
}

bool IsListOfInts(const Uval* chain) {
    for (const Uval* node = chain; node != nullptr; node = node->cdr()) {
        // The kind itself is tested, so a float such as 2.0 is refused although it has an int
        // value.
        if (node->kind() != UvalKindInt) return false;
    }
    return true;
}

bool IsIntPair(const Uval& cell) {
    const Uval* elements = cell.listValue();
    return cell.isList() && Uval::length(elements) == 2 && IsListOfInts(elements);
}

bool IsListOfIntPairs(const Uval* chain) {
    for (const Uval* node = chain; node != nullptr; node = node->cdr()) {
        if (!IsIntPair(*node)) return false;
    }
    return true;
}

Uval* nthUval(int32_t index, Uval* chain) {
    Uval* node = chain;
    // A negative index skips the loop and is turned into null below; an index of 2 on a chain of
    // two nodes steps onto null and stops there.
    for (int32_t i = 0; node != nullptr && i < index; ++i) node = node->cdr();
    return index < 0 ? nullptr : node;
}

Uval* reverseUvalList(Uval* chain) {
    Uval* reversed = nullptr;
    while (chain != nullptr) {
        // The rest must be saved before the link is overwritten, or the remaining nodes would be
        // lost. With 1 2 3, the first round leaves 1 alone as the reversed part and 2 3 still to
        // do.
        Uval* rest = chain->cdr();
        chain->setNext(reversed);
        reversed = chain;
        chain = rest;
    }
    return reversed;
}

bool deepEqualsOrBothNull(const Uval* a, const Uval* b) {
    // deepEquals is a member and needs a real first cell, so a null one is settled here; a null
    // second one it handles itself.
    if (a == nullptr) return b == nullptr;
    return a->deepEquals(b);
}

Uval* findEqualInList(const Uval* chain, const Uval& value) {
    return chain == nullptr ? nullptr : chain->findEqual(value);
}

Uval* findListHeadedByInTree(const Uval* tree, const Uval& value) {
    return FindInTree(tree, [&](const Uval& node) { return IsListHeadedBy(node, value); });
}

Uval* findSubtreeInTree(const Uval* tree, const Uval& value) {
    if (tree == nullptr) return nullptr;
    // Among the top-level nodes only the first is compared directly. In the chain a (b c),
    // searching for b gives the cell b with c after it, but searching for c gives null, since c
    // heads no list.
    if (tree->equals(value)) return const_cast<Uval*>(tree);
    const Uval* list = findListHeadedByInTree(tree, value);
    return list == nullptr ? nullptr : list->listValue();
}

bool removeAllEqual(const Uval& value, Uval** chain) {
    // The two flags ask for every match rather than the first, and for a removed list's elements
    // to be left alone.
    return RemoveMatching(
        chain, [&](const Uval& node) { return node.equals(value); }, true, false);
}

bool removeFirstEqualUval(const Uval& value, Uval** chain) {
    return RemoveMatching(
        chain, [&](const Uval& node) { return node.equals(value); }, false, false);
}

bool removeFirstIf(Uval** chain, UvalPredicate predicate) {
    return RemoveMatching(chain, predicate, false, false);
}

bool removeIfAll(Uval** chain, UvalPredicate predicate, bool freeElements) {
    return RemoveMatching(chain, predicate, true, freeElements);
}

// A list headed by the value goes whole, with everything inside it; any other list is searched
// inside, and stays (emptied, perhaps) in its place.
bool removeAllSubtreesInTree(const Uval& value, Uval** chain) {
    // RemoveMatching reports only removals from the chain it was given, so removals further down
    // are noted separately for the result.
    bool removedInside = false;
    const bool removedHere = RemoveMatching(
        chain,
        [&](Uval& node) {
            // A matching list is reported before its elements are looked at, since it is freed
            // with them anyway. With the value x, the chain (x 1) (y (x 2)) becomes (y).
            if (IsListHeadedBy(node, value)) return true;
            Uval* elements = node.listValue();
            if (elements != nullptr && removeAllSubtreesInTree(value, &elements)) {
                // The recursive call may have removed the first element and moved the local
                // pointer. Without storing it back, the cell would still point at a freed node.
                node.setListPayload(elements);
                removedInside = true;
            }
            return false;
        },
        true, true);
    return removedHere || removedInside;
}

Uval* bubbleSortUvalList(Uval* chain, UvalComparator compare) {
    if (chain == nullptr) return nullptr;
    const Uval* end = nullptr;  // the nodes from here on are in place
    for (;;) {
        bool swapped = false;
        Uval* previous = nullptr;
        Uval* a = chain;
        // The pass carries the largest node seen so far in a. For 3 1 2 it swaps twice to give 1 2
        // 3 and ends with a on 3; the second pass stops before 3, swaps nothing and returns.
        while (a->cdr() != end) {
            Uval* b = a->cdr();
            // Equal nodes are not swapped, which is what keeps the sort stable.
            if (compare(*a, *b) <= 0) {
                previous = a;
                a = b;
                continue;
            }
            // This link must change first: once b points back at a, b's old sibling is gone and a
            // would be linked to itself.
            a->setNext(b->cdr());
            b->setNext(a);
            if (previous == nullptr) {
                chain = b;
            } else {
                previous->setNext(b);
            }
            // The node a has moved one place on and b now precedes it, so the next round compares
            // a with its new sibling.
            previous = b;
            swapped = true;
        }
        if (!swapped) return chain;
        end = a;
    }
}

// The difference is taken in 64 bits and clamped, so extreme values keep their order instead of
// wrapping around into the opposite sign.
int32_t compareIntValues(const Uval& a, const Uval& b) {
    // For INT32_MIN against 1 the difference is -2147483649, clamped to -2147483648 and still
    // negative. Floats compare by their truncated values, so 2.2 and 2.9 tie, and a cell that is
    // no number counts as 0.
    const int64_t difference = int64_t{a.intValue()} - int64_t{b.intValue()};
    return static_cast<int32_t>(std::clamp<int64_t>(difference, INT32_MIN, INT32_MAX));
}

int32_t compareIntValuesReversed(const Uval& a, const Uval& b) {
    // The arguments are swapped instead of negating the result, because INT32_MIN has no positive
    // counterpart.
    return compareIntValues(b, a);
}

uint32_t uvalTreeHash(const Uval* chain) {
    uint32_t h = 0;
    for (const Uval* node = chain; node != nullptr; node = node->cdr()) {
        // Doubling makes the order count: the ints 1 2 give 2, then 7, while 2 1 give 3, then 8.
        // Adding 1 makes the length count even for cells that contribute 0, so one nil gives 1 and
        // two give 3. A node with 32 or more siblings after it is shifted out of the result
        // entirely.
        h = 2 * h + 1 + HashContribution(*node);
    }
    return h;
}
