// Attribute lists: chains of bindings, each a list whose first element (the head) is a key symbol
// and whose further elements are the values, as in (:caliber 0.076). Keys compare by identity,
// the first binding of a key wins, and cells of the chain that are no binding are skipped. The
// lookups on one chain are members of Uval (Uval.h); these take a list that may be null.
#pragma once

#include <cstdint>

#include "maths/Common.h"

class Uval;
struct Symbol;

Uval* findAttributeBindingInList(const Uval* list, const Symbol* key);
// The first element of the first list headed by a number whose int value is n.
Uval* findNumberKeyedBindingInList(const Uval* list, int32_t n);

// Typed getters of the first value of the key's binding.
// Assigns the value's whole cell to the caller's cell and clears its sibling link (a list value
// shares its elements with the binding); false when there is no binding or it has no value.
bool getAttributeValue(const Uval* list, const Symbol* key, Uval* out);
// Writes the int value of a number, else the default.
void getAttributeIntValueOr(const Uval* list, const Symbol* key, int32_t* out, int32_t fallback);
int32_t attributeIntValue(const Uval* list, const Symbol* key, int32_t fallback);
// Ok and the float value of a number; 1 (out untouched) otherwise.
Result getAttributeFloatValue(const Uval* list, const Symbol* key, float* out);
// The truth value of a defined value, else the default.
bool attributeTruthValue(const Uval* list, const Symbol* key, bool fallback);
Result getAttributeSymbolValue(const Uval* list, const Symbol* key, Symbol** out);
Symbol* attributeSymbolValueOr(const Uval* list, const Symbol* key, Symbol* fallback);
Result getAttributeWcsValue(const Uval* list, const Symbol* key, const wchar_t** out);
const wchar_t* attributeWcsValue(const Uval* list, const Symbol* key, const wchar_t* fallback);
// The text of the string after the head, else the default.
const wchar_t* bindingWcsValueOr(const Uval* head, const wchar_t* fallback);
const wchar_t* numberKeyedWcsValue(const Uval* list, int32_t n, const wchar_t* fallback);

// Sets the key's binding to (key value), freeing the values it held, or puts a new binding
// (key value) at the head of the list. The list owns a copy of the value cell alone: the
// value's sibling link is never copied into the list.
void setOrAddAttributeValue(Uval** list, Symbol* key, const Uval& value);
// Unlinks the first binding of the key and frees its list cell; with the flag set its elements
// too, else they are left to the caller. False when there was none.
bool removeAttributeBinding(Uval** list, const Symbol* key, bool freeElements);
// Unless a cell equal to the value is in the chain, puts a heap copy of it at the head.
void addUvalIfAbsent(const Uval& value, Uval** list);
