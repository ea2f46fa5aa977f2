// AttributeRule: one row of a section reader's table: which attribute, how its value becomes
// the field, its default, its accepted range, the message when it is missing its value, of the
// wrong kind or out of range, and the field it fills. The readers of the shell-def sections read
// every numeric attribute of an entry through such rows (ConfigInterpreter::readAttributes).
#pragma once

#include <cstdint>
#include <type_traits>
#include <variant>

struct Symbol;

enum class AttributeConversion : uint8_t {
    Float,             // any number as a 32-bit float
    IntTruncated,      // an int as it is, a float or double truncated toward zero
    IntRoundedEven,    // as a 32-bit float, rounded to the nearest integer, ties to even
    IntRoundedHalfUp,  // as a double plus 0.5, truncated toward zero
};

// A record count that closes a range, as in -1 <= v < numTrailDefs_.
enum class AttributeCount : uint8_t { None, SoundDefs, TrailDefs, ShellDefs };

// A closed range on the stored value. With a count the upper bound is that count plus max (so
// max -1 gives v < count). Integer fields are compared unsigned unless min is negative, so a
// negative step count fails every upper bound.
struct AttributeRange {
    bool checked = false;
    double min = 0.0;
    double max = 0.0;
    AttributeCount count = AttributeCount::None;
};

inline constexpr AttributeRange AnyNumber{};
constexpr AttributeRange Closed(double min, double max) {
    return {true, min, max, AttributeCount::None};
}
// min <= v <= count + offset.
constexpr AttributeRange UpToCount(double min, AttributeCount count, double offset) {
    return {true, min, offset, count};
}

template <class Block>
struct AttributeRule {
    Symbol* const* key;  // the well-known global of the attribute's name
    AttributeConversion conversion;
    double defaultValue;
    AttributeRange range;
    const wchar_t* message;
    std::variant<float Block::*, int32_t Block::*, uint32_t Block::*> field;
    // Looked up only when key is absent: an older name of the same attribute.
    Symbol* const* alternateKey = nullptr;
};

// Where one rule stores its value, as the untyped core of the reader sees it.
struct AttributeTarget {
    float* floatField = nullptr;
    uint32_t* intField = nullptr;  // int32 and uint32 fields alike: the same 32 bits
};

template <class Block>
AttributeTarget TargetOf(const AttributeRule<Block>& rule, Block& block) {
    AttributeTarget target;
    std::visit(
        [&](auto member) {
            auto* field = &(block.*member);
            if constexpr (std::is_same_v<decltype(field), float*>) {
                target.floatField = field;
            } else {
                target.intField = reinterpret_cast<uint32_t*>(field);
            }
        },
        rule.field);
    return target;
}
