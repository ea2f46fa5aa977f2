// SectionEntries: entries are found by their index, attributes by their first binding.
#include "definitions/SectionEntries.h"

#include "definitions/ConfigInterpreter.h"
#include "maths/Vec3.h"
#include "values/Uval.h"

namespace {

// Shortest up vector that is accepted. #(0 0 0) has length 0 and fails, while #(0 0 0.00001)
// passes and is normalised to #(0 0 1).
constexpr float kUpLengthMin = 0.000001f;

}  // namespace

const Uval* SectionEntry(const Uval* chain, const Symbol* key, uint32_t index) {
    if (chain == nullptr) return nullptr;
    return chain->findIndexedAttributeBindingList(key, static_cast<int32_t>(index));
}

const Uval* EntryElements(const Uval* entry) {
    return entry != nullptr ? entry->listValue() : nullptr;
}

const Uval* FindBinding(const Uval* elements, const Symbol* key) {
    return elements != nullptr ? elements->findAttributeBindingList(key) : nullptr;
}

const Uval* BindingValue(const Uval* binding) {
    if (binding == nullptr || binding->listValue() == nullptr) return nullptr;
    // A binding's list starts with its key, so the cell after the head holds the first value: for
    // (speed 4.0) that is the cell of 4.0.
    return binding->listValue()->cdr();
}

Result AttributeSite::fail(const Uval* binding, const wchar_t* message) const {
    record.setError(binding != nullptr ? binding : entry, root, message);
    return 1;
}

// Falls back in two stages: to the binding when it has no value, and through fail to the entry
// when there is no binding either.
Result AttributeSite::failAtValue(const Uval* binding, const wchar_t* message) const {
    const Uval* value = BindingValue(binding);
    return fail(value != nullptr ? value : binding, message);
}

// The default goes into *out before the lookup, so an absent attribute succeeds with it and a
// failed read leaves it there too. readSymbol and readTriple work the same way.
Result AttributeSite::readTruthValue(Symbol* key, bool fallback, bool boolOnly,
                                     const wchar_t* message, int32_t* out) const {
    *out = fallback ? 1 : 0;
    const Uval* binding = FindBinding(elements, key);
    if (binding == nullptr) return Ok;
    const Uval* value = BindingValue(binding);
    const bool accepted =
        value != nullptr && (boolOnly ? value->kind() == UvalKindBool : value->isDefined());
    if (!accepted) return fail(binding, message);
    *out = value->truthValue() ? 1 : 0;
    return Ok;
}

Result AttributeSite::readSymbol(Symbol* key, Symbol* fallback, const wchar_t* message,
                                 Symbol** out) const {
    *out = fallback;
    const Uval* binding = FindBinding(elements, key);
    if (binding == nullptr) return Ok;
    const Uval* value = BindingValue(binding);
    if (value == nullptr || !value->isSymbol()) return fail(binding, message);
    *out = value->symbolValue();
    return Ok;
}

Result AttributeSite::readTriple(Symbol* key, const Vec3& fallback, bool atValue,
                                 const wchar_t* message, Vec3* out) const {
    *out = fallback;
    const Uval* binding = FindBinding(elements, key);
    if (binding == nullptr) return Ok;
    const Uval* value = BindingValue(binding);
    if (value == nullptr || !value->isTriple()) {
        return atValue ? failAtValue(binding, message) : fail(binding, message);
    }
    *out = value->vec3Value();
    return Ok;
}

Result AttributeSite::readUpVector(Symbol* key, const wchar_t* message, Vec3* out) const {
    // A value of the wrong kind has already been reported by readTriple, so only the failure is
    // passed on here.
    if (readTriple(key, YAxis, false, message, out) != Ok) return 1;
    // Components that are no finite numbers would make a direction of NaNs.
    if (!out->isFinite() || !(out->length() >= kUpLengthMin)) {
        // The binding is looked up again because readTriple does not hand it out. On this failure
        // *out still holds the triple as it was read, not normalised.
        return fail(FindBinding(elements, key), message);
    }
    out->normalize();
    return Ok;
}

Result AttributeSite::readIndex(Symbol* key, int32_t fallback, const AttributeRange& range,
                                const wchar_t* message, int32_t* out) const {
    AttributeTarget target;
    // The target takes an unsigned pointer. The language lets an int32_t be accessed through its
    // unsigned twin, so the index lands directly in *out.
    target.intField = reinterpret_cast<uint32_t*>(out);
    return record.readAttribute(key, nullptr, AttributeConversion::IntTruncated, fallback, range,
                                message, target, elements, entry, root);
}
