// The unlink-and-free walk that the chain removals and the attribute-list removal share.
#pragma once

#include "values/Uval.h"

namespace uvalremoval {

// Frees a removed node; with the flag set also the element chain of a list.
inline void FreeRemovedNode(Uval* node, bool freeElements) {
    if (freeElements) {
        Uval* elements = node->listValue();
        FreeUval(&elements);
    }
    delete node;
}

// Unlinks and frees the first (or every) node of the chain itself that matches; the chain
// pointer follows when its first node goes. True when anything was removed.
template <class Match>
bool RemoveMatching(Uval** chain, Match matches, bool all, bool freeElements) {
    bool removed = false;
    Uval* previous = nullptr;
    Uval* node = *chain;
    while (node != nullptr) {
        Uval* rest = node->cdr();
        if (!matches(*node)) {
            previous = node;
            node = rest;
            continue;
        }
        if (previous == nullptr) {
            *chain = rest;
        } else {
            previous->setNext(rest);
        }
        FreeRemovedNode(node, freeElements);
        removed = true;
        if (!all) return true;
        node = rest;
    }
    return removed;
}

}  // namespace uvalremoval
