// UvalNaryCombinerApi: one n-ary operation of the expression language ("+", "max", "and", ...),
// folded over an argument chain: an accumulator made from the first argument, then one combine
// with each further argument in order.
#pragma once

class Uval;

class UvalNaryCombinerApi {
public:
    // The accumulator made from the first argument, which is still linked to the arguments after
    // it: the arithmetic combiners take the accumulator's kind from all of them. Nil when the
    // operation cannot start from this argument.
    [[nodiscard]] virtual Uval initialValue(const Uval& first) const = 0;
    // The next accumulator; nil when the pair cannot be combined, and the fold then stops.
    [[nodiscard]] virtual Uval combine(const Uval& accumulator, const Uval& operand) const = 0;
    virtual ~UvalNaryCombinerApi() = default;
};
