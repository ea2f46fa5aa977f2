// SectionEntries: finding the entries, bindings and values of a definition's sections, and the
// checks of the values that are no plain numbers (truth values, symbols, triples, indexes),
// shared by the section readers of the ConfigInterpreter.
#pragma once

#include <cstdint>

#include "definitions/AttributeRule.h"
#include "maths/Common.h"

class ConfigInterpreter;
class Uval;
struct Symbol;
struct Vec3;

// Step counts that the simulation takes as signed 32-bit numbers reach 0x7fffffff at the most.
inline constexpr double StepCountInt32Max = 2147483647.0;
// The message of an up vector that is no direction, for gerbs and breaks alike.
inline constexpr wchar_t UpVectorMessage[] =
    L"Invalid up vector.  Format: #(x y z) of floats.  Must have non-zero length.\n";

// The list cell of the entry (key index ...) of the chain, or null.
const Uval* SectionEntry(const Uval* chain, const Symbol* key, uint32_t index);
// The elements of a list cell, head first; null for null.
const Uval* EntryElements(const Uval* entry);
// The list cell of the key's first binding among the elements, or null.
const Uval* FindBinding(const Uval* elements, const Symbol* key);
// The first value of a binding's list cell, or null when it has none or there is no binding.
const Uval* BindingValue(const Uval* binding);

// Where a section reader reads one attribute, and where a failure is reported: at the
// attribute's binding when it is present, else at the entry, printed within the root.
struct AttributeSite {
    ConfigInterpreter& record;
    const Uval* elements;  // the entry's elements, searched for the binding
    const Uval* entry;     // reported when the attribute is absent
    const Uval* root;      // printed as the error's context

    // Latches the message at the binding (or the entry); always 1.
    Result fail(const Uval* binding, const wchar_t* message) const;
    // A truth value: the default when absent; a present value of any defined kind (only a
    // bool with boolOnly) gives its truth; a missing or other value fails.
    Result readTruthValue(Symbol* key, bool fallback, bool boolOnly, const wchar_t* message,
                          int32_t* out) const;
    // A symbol value: the default when absent; a present attribute must have a symbol value.
    Result readSymbol(Symbol* key, Symbol* fallback, const wchar_t* message, Symbol** out) const;
    // The same at the binding's value where it has one.
    Result failAtValue(const Uval* binding, const wchar_t* message) const;
    // A float or int triple: the default when absent; a present attribute must have one. With
    // atValue a failure is reported at the value where there is one.
    Result readTriple(Symbol* key, const Vec3& fallback, bool atValue, const wchar_t* message,
                      Vec3* out) const;
    // An up vector: a triple of finite components and a length of at least 1e-6, normalised.
    Result readUpVector(Symbol* key, const wchar_t* message, Vec3* out) const;
    // An index into a record count, by the numeric reading rules (truncated).
    Result readIndex(Symbol* key, int32_t fallback, const AttributeRange& range,
                     const wchar_t* message, int32_t* out) const;
};
