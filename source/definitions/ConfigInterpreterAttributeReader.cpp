// ConfigInterpreter: the reading rule of one numeric attribute of a section entry.
#include <cmath>

#include "definitions/ConfigInterpreter.h"
#include "maths/Common.h"
#include "values/Uval.h"

namespace {

// The 32 bits an int field holds for the value.
uint32_t IntBitsOf(AttributeConversion conversion, const Uval& value) {
    // Float shares the last path with IntTruncated because StoreValue chooses by the target's
    // field, not by the conversion.
    switch (conversion) {
        case AttributeConversion::IntRoundedEven:
            // The value is narrowed to float before rounding, which can decide a tie: 3.49999999
            // becomes 3.5f and rounds to 4.
            return static_cast<uint32_t>(
                Int32TruncatedFromDouble(RoundHalfEven(static_cast<float>(value.doubleValue()))));
        case AttributeConversion::IntRoundedHalfUp:
            // Adding 0.5 and truncating sends 2.5 to 3, where rounding to even gives 2.
            return static_cast<uint32_t>(Int32TruncatedFromDouble(value.doubleValue() + 0.5));
        case AttributeConversion::IntTruncated:
        case AttributeConversion::Float:
            break;
    }
    return static_cast<uint32_t>(value.intValue());
}

// A default of -1 in an int field is stored as the bits 0xFFFFFFFF; isInRange turns them back into
// -1 when the range starts below zero.
void StoreDefault(const AttributeTarget& target, double defaultValue) {
    if (target.floatField != nullptr) {
        *target.floatField = static_cast<float>(defaultValue);
    } else {
        *target.intField = static_cast<uint32_t>(Int32TruncatedFromDouble(defaultValue));
    }
}

void StoreValue(const AttributeTarget& target, AttributeConversion conversion, const Uval& value) {
    if (target.floatField != nullptr) {
        *target.floatField = value.floatValue();
    } else {
        *target.intField = IntBitsOf(conversion, value);
    }
}

}  // namespace

// Tests the field as stored. A range tied to a count adds the record's current count to its max:
// max -1 with 4 trail defs admits up to 3. That section's count must therefore be read first.
bool ConfigInterpreter::isInRange(const AttributeRange& range,
                                  const AttributeTarget& target) const {
    if (!range.checked) return true;
    double max = range.max;
    switch (range.count) {
        case AttributeCount::SoundDefs:
            max += numSoundDefDescs_;
            break;
        case AttributeCount::TrailDefs:
            max += numTrailDefs_;
            break;
        case AttributeCount::ShellDefs:
            max += numShellDefs_;
            break;
        case AttributeCount::None:
            break;
    }
    double value = 0.0;
    if (target.floatField != nullptr) {
        value = *target.floatField;
    } else if (range.min < 0.0) {
        value = static_cast<int32_t>(*target.intField);
    } else {
        // Read as unsigned, a stored -1 is 4294967295 and fails an upper bound such as 4000.
        value = *target.intField;
    }
    // A NaN fails both comparisons and is rejected.
    return value >= range.min && value <= max;
}

// The range is checked after conversion, so 4000.7 truncated to 4000 passes a limit of 4000. The
// default is checked too: one outside the range makes the attribute mandatory.
Result ConfigInterpreter::readAttribute(Symbol* key, Symbol* alternateKey,
                                        AttributeConversion conversion, double defaultValue,
                                        const AttributeRange& range, const wchar_t* message,
                                        const AttributeTarget& target, const Uval* entryChain,
                                        const Uval* entry, const Uval* root) {
    StoreDefault(target, defaultValue);
    const Uval* binding =
        entryChain != nullptr ? entryChain->findAttributeBindingList(key) : nullptr;
    if (binding == nullptr && alternateKey != nullptr && entryChain != nullptr) {
        binding = entryChain->findAttributeBindingList(alternateKey);
    }
    if (binding != nullptr) {
        const Uval* value = binding->listValue()->cdr();
        // A present attribute without a number is an error even when the default would do.
        if (value == nullptr || !value->hasIntValue()) {
            setError(binding, root, message);
            return 1;
        }
        StoreValue(target, conversion, *value);
    }
    if (!isInRange(range, target)) {
        setError(binding != nullptr ? binding : entry, root, message);
        return 1;
    }
    return Ok;
}
