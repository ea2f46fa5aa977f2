// UvalNaryCombiners: the eight n-ary operations of the expression language and their global
// instances. This is where the numeric rules of the whole language live: which kind a result
// has, how ints, floats, doubles and triples mix, and which results are no result (nil).
//
// Every result is a new cell returned by value; nothing is written into the arguments. Results
// built here have no sibling; the initial value of "+", "-", "*", "/", "max" and "min" is a copy of
// the first argument, sibling link included, which the applier clears. Ints wrap at 32 bits; a
// float or double result that is not finite (a float tested after rounding to single precision)
// is nil, as is anything the tables do not pair.
#pragma once

#include "values/UvalNaryCombinerApi.h"

// "+": sums, componentwise for triples.
class PlusCombiner final : public UvalNaryCombinerApi {
public:
    [[nodiscard]] Uval initialValue(const Uval& first) const override;
    [[nodiscard]] Uval combine(const Uval& accumulator, const Uval& operand) const override;
};

// "-": accumulator minus operand, componentwise for triples.
class MinusCombiner final : public UvalNaryCombinerApi {
public:
    [[nodiscard]] Uval initialValue(const Uval& first) const override;
    [[nodiscard]] Uval combine(const Uval& accumulator, const Uval& operand) const override;
};

// "*": products of numbers, and triples scaled by numbers; a triple times a triple is nil.
class TimesCombiner final : public UvalNaryCombinerApi {
public:
    [[nodiscard]] Uval initialValue(const Uval& first) const override;
    [[nodiscard]] Uval combine(const Uval& accumulator, const Uval& operand) const override;
};

// "/": quotients of numbers in the accumulator's kind; a zero divisor is nil.
class DivideCombiner final : public UvalNaryCombinerApi {
public:
    [[nodiscard]] Uval initialValue(const Uval& first) const override;
    [[nodiscard]] Uval combine(const Uval& accumulator, const Uval& operand) const override;
};

// "max": the larger number, compared in the accumulator's kind.
class MaxCombiner final : public UvalNaryCombinerApi {
public:
    [[nodiscard]] Uval initialValue(const Uval& first) const override;
    [[nodiscard]] Uval combine(const Uval& accumulator, const Uval& operand) const override;
};

// "min": the smaller number, compared in the accumulator's kind.
class MinCombiner final : public UvalNaryCombinerApi {
public:
    [[nodiscard]] Uval initialValue(const Uval& first) const override;
    [[nodiscard]] Uval combine(const Uval& accumulator, const Uval& operand) const override;
};

// "or": a bool of the truth values; an undefined operand is nil.
class OrCombiner final : public UvalNaryCombinerApi {
public:
    [[nodiscard]] Uval initialValue(const Uval& first) const override;
    [[nodiscard]] Uval combine(const Uval& accumulator, const Uval& operand) const override;
};

// "and": a bool of the truth values; an undefined operand is nil.
class AndCombiner final : public UvalNaryCombinerApi {
public:
    [[nodiscard]] Uval initialValue(const Uval& first) const override;
    [[nodiscard]] Uval combine(const Uval& accumulator, const Uval& operand) const override;
};

// The operations, in the order start-up builds their instances.
enum class NaryOperator { Plus, Minus, Times, Divide, Max, Min, Or, And };

// Builds the eight global instances in NaryOperator order; nothing when they exist already.
void NewGlobalCombiners();
// Destroys them in the reverse order.
void DeleteGlobalCombiners();
// The global instance of the operation; null before start-up and after the release.
const UvalNaryCombinerApi* GlobalCombiner(NaryOperator op);
