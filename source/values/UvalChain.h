// Operations on sibling chains and trees of Uval cells: building, indexing, searching, removing,
// sorting and hashing. A chain is given by its first node; null is the empty chain.
#pragma once

#include <cstdint>

#include "values/Uval.h"

// Chains of new heap cells, each a shallow copy of its argument, linked in argument order; the
// last keeps its argument's own sibling link, so callers pass cells without siblings.
Uval* NewUvalList2(const Uval& a, const Uval& b);
Uval* NewUvalList3(const Uval& a, const Uval& b, const Uval& c);
Uval* NewUvalList4(const Uval& a, const Uval& b, const Uval& c, const Uval& d);
Uval* NewUvalList5(const Uval& a, const Uval& b, const Uval& c, const Uval& d, const Uval& e);
Uval* NewUvalList6(const Uval& a, const Uval& b, const Uval& c, const Uval& d, const Uval& e,
                   const Uval& f);
// Appends a shallow heap copy of the source (without its sibling link) to the chain.
void appendUvalCopy(const Uval& source, Uval** chain);

// Whether every element of the chain is an int; true for the empty chain.
bool IsListOfInts(const Uval* chain);
// Whether the cell is a list of exactly two ints, as the (id version) pairs that name firework
// definitions.
bool IsIntPair(const Uval& cell);
// Whether every element of the chain is such a pair; true for the empty chain.
bool IsListOfIntPairs(const Uval* chain);

// The node at the index (from 0), or null when the chain is shorter.
Uval* nthUval(int32_t index, Uval* chain);
// Reverses the links in place; gives the new first node.
Uval* reverseUvalList(Uval* chain);

bool deepEqualsOrBothNull(const Uval* a, const Uval* b);
Uval* findEqualInList(const Uval* chain, const Uval& value);
// The first list, in pre-order, whose first element equals the value (the list cell itself).
Uval* findListHeadedByInTree(const Uval* tree, const Uval& value);
// The tree's first node when it equals the value; else the head of the list that
// findListHeadedByInTree finds, so the caller holds the match and the rest of that list.
Uval* findSubtreeInTree(const Uval* tree, const Uval& value);

// Removals unlink nodes of the chain itself and free them; the chain pointer follows when its
// first node goes. Each gives true when anything was removed. Only removeIfAll with the flag
// set and removeAllSubtreesInTree free a removed list's elements: a list removed by equality
// shares its elements with the value it matched, and they stay with that value.
bool removeAllEqual(const Uval& value, Uval** chain);
bool removeFirstEqualUval(const Uval& value, Uval** chain);
bool removeFirstIf(Uval** chain, UvalPredicate predicate);
bool removeIfAll(Uval** chain, UvalPredicate predicate, bool freeElements);
// Removes, at any depth, every list whose first element equals the value, with its elements.
bool removeAllSubtreesInTree(const Uval& value, Uval** chain);

// Stable bubble sort by relinking; swaps a pair when the comparator gives more than 0.
Uval* bubbleSortUvalList(Uval* chain, UvalComparator compare);
// The sign of a's int value minus b's (and the reverse): ascending and descending orders.
int32_t compareIntValues(const Uval& a, const Uval& b);
int32_t compareIntValuesReversed(const Uval& a, const Uval& b);

// A 32-bit hash of the tree. Symbols, strings and pointers enter by address, so equal trees
// give equal hashes only within one run.
uint32_t uvalTreeHash(const Uval* chain);
