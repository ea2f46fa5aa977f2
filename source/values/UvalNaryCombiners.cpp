// UvalNaryCombiners: the combine tables of the eight operations and their global instances.
#include "values/UvalNaryCombiners.h"

#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>

#include "maths/Common.h"
#include "maths/Vec3.h"
#include "values/NumberPromotion.h"
#include "values/Uval.h"

namespace {

// Int arithmetic wraps at 32 bits as the x86 instructions do; computed unsigned, where wrapping
// is defined.
int32_t WrappingAdd(int32_t a, int32_t b) {
    // Unsigned addition drops the carry and the cast back keeps the same 32 bits: 2147483647 + 1
    // gives -2147483648.
    return static_cast<int32_t>(static_cast<uint32_t>(a) + static_cast<uint32_t>(b));
}
int32_t WrappingSubtract(int32_t a, int32_t b) {
    return static_cast<int32_t>(static_cast<uint32_t>(a) - static_cast<uint32_t>(b));
}
int32_t WrappingMultiply(int32_t a, int32_t b) {
    // The low 32 bits of a product are the same for signed and unsigned factors, so negative
    // values need no special path; 65536 * 65536 gives 0.
    return static_cast<int32_t>(static_cast<uint32_t>(a) * static_cast<uint32_t>(b));
}

// Tests the finished result, so an overflow such as 3e38f + 3e38f, or a NaN, ends as nil instead
// of travelling on through the fold.
Uval FiniteFloat(float value) {
    return std::isfinite(value) ? Uval::initFloat(value) : Uval();
}
Uval FiniteDouble(double value) {
    return std::isfinite(value) ? Uval::initDouble(value) : Uval();
}
// One component that is not finite costs the whole triple; no partly valid triple is built.
Uval FiniteFloatTriple(const Vec3& v) {
    return v.isFinite() ? Uval::initFloatTriple(v.x, v.y, v.z) : Uval();
}

// The initial values of the three families.
Uval ArithmeticInitialValue(const Uval& first) {
    // The accumulator's kind is settled here, before the fold, because combining never widens a
    // number. Were the accumulator left as int 1, (+ 1 2.5) would read the operand through
    // intValue() and give 3.
    return first.isNumberOrTriple() ? promoteNumberOverChain(first) : Uval();
}
// Stricter than the arithmetic start: a triple has no int value, so "/", "max" and "min" cannot
// begin with one.
Uval ScalarInitialValue(const Uval& first) {
    return first.hasIntValue() ? promoteNumberOverChain(first) : Uval();
}
// The first argument is reduced to its truth value at once, so even a fold over a single argument
// yields a bool and not the argument itself.
Uval LogicalInitialValue(const Uval& first) {
    return first.isDefined() ? Uval::initBool(first.truthValue()) : Uval();
}

// Sum and Difference are compile-time policies for SumOrDifference: ints() wraps, while reals()
// works in the precision of T and leaves the finite test to the caller.
struct Sum {
    static int32_t ints(int32_t a, int32_t b) { return WrappingAdd(a, b); }
    template <class T>
    static T reals(T a, T b) {
        return a + b;
    }
};
struct Difference {
    static int32_t ints(int32_t a, int32_t b) { return WrappingSubtract(a, b); }
    template <class T>
    static T reals(T a, T b) {
        return a - b;
    }
};

// "+" and "-": the accumulator's kind decides; a float triple takes either triple (an int triple
// converted to floats), an int triple either triple (a float triple truncated), a number any
// number, computed in the accumulator's kind.
template <class Op>
Uval SumOrDifference(const Uval& accumulator, const Uval& operand) {
    switch (accumulator.kind()) {
        case UvalKindFloatTriple: {
            if (!operand.isTriple()) return Uval();
            const Vec3 a = accumulator.vec3Value();
            const Vec3 b = operand.vec3Value();
            return FiniteFloatTriple(
                {Op::reals(a.x, b.x), Op::reals(a.y, b.y), Op::reals(a.z, b.z)});
        }
        case UvalKindIntTriple: {
            if (!operand.isTriple()) return Uval();
            const IntVec3 a = accumulator.intTripleValue();
            // The operand is truncated before the operation, not the result after it: (1, 2, 3)
            // plus (0.9, 0.9, 0.9) stays (1, 2, 3).
            const IntVec3 b = operand.intTripleValue();
            return Uval::initIntTriple(
                {Op::ints(a.x, b.x), Op::ints(a.y, b.y), Op::ints(a.z, b.z)});
        }
        case UvalKindInt:
            if (!operand.hasIntValue()) return Uval();
            return Uval::initInt(Op::ints(accumulator.intValue(), operand.intValue()));
        case UvalKindFloat:
            if (!operand.hasIntValue()) return Uval();
            return FiniteFloat(Op::reals(accumulator.floatValue(), operand.floatValue()));
        case UvalKindDouble:
            if (!operand.hasIntValue()) return Uval();
            return FiniteDouble(Op::reals(accumulator.doubleValue(), operand.doubleValue()));
        // A nil accumulator also lands here, so nil stays nil.
        default:
            return Uval();
    }
}

// A whole number taken from a product already rounded to its precision; one outside the int range
// becomes INT32_MIN rather than undefined behaviour.
int32_t IntFromFloor(double product) {
    // The floor rounds towards negative infinity, which truncation alone would not: -5 * 0.5 is
    // -2.5 and becomes -3, not -2.
    return Int32TruncatedFromDouble(std::floor(product));
}

Uval ScaledFloatTriple(const Vec3& v, float factor) {
    return FiniteFloatTriple({v.x * factor, v.y * factor, v.z * factor});
}
Uval IntTripleTimesInt(const IntVec3& t, int32_t factor) {
    return Uval::initIntTriple({WrappingMultiply(t.x, factor), WrappingMultiply(t.y, factor),
                                WrappingMultiply(t.z, factor)});
}
// Each product is rounded to single precision before its floor, as the float multiply gives it.
Uval IntTripleTimesFloat(const IntVec3& t, float factor) {
    const auto scaled = [factor](int32_t c) {
        // The named float forces the rounding before the floor. With c = 10 and a factor of 0.7f,
        // which is slightly below 0.7, the product rounds to 7.0f and gives 7; taken straight to
        // double precision it would be about 6.9999999 and give 6.
        const float product = static_cast<float>(c) * factor;
        return IntFromFloor(product);
    };
    return Uval::initIntTriple({scaled(t.x), scaled(t.y), scaled(t.z)});
}
Uval IntTripleTimesDouble(const IntVec3& t, double factor) {
    // Here c converts to double without loss, whereas the float form already turns 16777217 into
    // 16777216.
    const auto scaled = [factor](int32_t c) { return IntFromFloor(c * factor); };
    return Uval::initIntTriple({scaled(t.x), scaled(t.y), scaled(t.z)});
}

// An int triple scaled by the number in its own kind; an int triple stays an int triple.
Uval IntTripleTimesNumber(const IntVec3& t, const Uval& number) {
    switch (number.kind()) {
        case UvalKindInt:
            return IntTripleTimesInt(t, number.intValue());
        case UvalKindFloat:
            return IntTripleTimesFloat(t, number.floatValue());
        case UvalKindDouble:
            return IntTripleTimesDouble(t, number.doubleValue());
        default:
            return Uval();
    }
}

// A number accumulator times a number, in the accumulator's kind.
Uval NumberTimesNumber(const Uval& accumulator, const Uval& operand) {
    switch (accumulator.kind()) {
        case UvalKindInt:
            return Uval::initInt(WrappingMultiply(accumulator.intValue(), operand.intValue()));
        case UvalKindFloat:
            return FiniteFloat(accumulator.floatValue() * operand.floatValue());
        // The default stands for double: Product comes here only after both sides proved to be
        // numbers. A further number kind would need its own case.
        default:
            return FiniteDouble(accumulator.doubleValue() * operand.doubleValue());
    }
}

// Triple accumulators are dealt with first, since the hasIntValue() test further down would refuse
// them. This is the one combine step that can change the accumulator's kind: 2 times the triple
// (1, 2, 3) becomes the triple (2, 4, 6), and later operands then take the triple branches.
Uval Product(const Uval& accumulator, const Uval& operand) {
    if (accumulator.kind() == UvalKindFloatTriple) {
        if (!operand.hasIntValue()) return Uval();
        return ScaledFloatTriple(accumulator.vec3Value(), operand.floatValue());
    }
    if (accumulator.kind() == UvalKindIntTriple) {
        return IntTripleTimesNumber(accumulator.intTripleValue(), operand);
    }
    if (!accumulator.hasIntValue()) return Uval();
    switch (operand.kind()) {
        case UvalKindInt:
        case UvalKindFloat:
        case UvalKindDouble:
            return NumberTimesNumber(accumulator, operand);
        case UvalKindIntTriple:
            // The factors are swapped, and the result is still an int triple: 0.5 times (3, -3, 4)
            // gives (1, -2, 2).
            return IntTripleTimesNumber(operand.intTripleValue(), accumulator);
        case UvalKindFloatTriple:
            return ScaledFloatTriple(operand.vec3Value(), accumulator.floatValue());
        default:
            return Uval();
    }
}

Uval Quotient(const Uval& accumulator, const Uval& operand) {
    if (!operand.hasIntValue()) return Uval();
    switch (accumulator.kind()) {
        case UvalKindInt: {
            const int32_t dividend = accumulator.intValue();
            const int32_t divisor = operand.intValue();
            // The test sees the divisor after its conversion to int, so 0.5 counts as zero under
            // an int accumulator.
            if (divisor == 0) return Uval();
            // The one quotient outside the int range traps on x86; it wraps like every other
            // int overflow of the language.
            if (dividend == INT32_MIN && divisor == -1) return Uval::initInt(INT32_MIN);
            // Rounds towards zero, unlike the floor used for scaled int triples: -7 / 2 is -3.
            return Uval::initInt(dividend / divisor);
        }
        case UvalKindFloat: {
            const float divisor = operand.floatValue();
            if (divisor == 0.0f) return Uval();
            // A tiny divisor passes the zero test and can still overflow: 1e30f / 1e-30f is nil
            // through the finite test.
            return FiniteFloat(accumulator.floatValue() / divisor);
        }
        case UvalKindDouble: {
            const double divisor = operand.doubleValue();
            if (divisor == 0.0) return Uval();
            return FiniteDouble(accumulator.doubleValue() / divisor);
        }
        default:
            return Uval();
    }
}

// "max" and "min": both numbers, the operand brought to the accumulator's kind (an int
// accumulator truncates it); the result keeps the accumulator's kind.
template <class Keeps>
Uval Extreme(const Uval& accumulator, const Uval& operand, Keeps keepsAccumulator) {
    // This test is also what lets the default below treat the remaining kind as double.
    if (!accumulator.hasIntValue() || !operand.hasIntValue()) return Uval();
    switch (accumulator.kind()) {
        case UvalKindInt: {
            const int32_t a = accumulator.intValue();
            const int32_t b = operand.intValue();
            // On a tie the operand is taken. With int accumulator 1 and operand 2.9, "max"
            // compares 1 with 2 and gives 2.
            return Uval::initInt(keepsAccumulator(a, b) ? a : b);
        }
        case UvalKindFloat: {
            const float a = accumulator.floatValue();
            const float b = operand.floatValue();
            return Uval::initFloat(keepsAccumulator(a, b) ? a : b);
        }
        default: {
            const double a = accumulator.doubleValue();
            const double b = operand.doubleValue();
            return Uval::initDouble(keepsAccumulator(a, b) ? a : b);
        }
    }
}

// Generic, so that one comparison serves int, float and double; it is all that tells "max" from
// "min".
constexpr auto kGreater = [](auto a, auto b) { return a > b; };
constexpr auto kSmaller = [](auto a, auto b) { return a < b; };

// Must match the number of NaryOperator values, because GlobalCombiner indexes the table without a
// range check.
constexpr size_t kNumOperators = 8;
// Owns the instances. The slots start as null, which both NewGlobalCombiners and GlobalCombiner
// rely on before start-up.
std::array<UvalNaryCombinerApi*, kNumOperators> theCombiners{};

}  // namespace

Uval PlusCombiner::initialValue(const Uval& first) const {
    return ArithmeticInitialValue(first);
}
Uval PlusCombiner::combine(const Uval& accumulator, const Uval& operand) const {
    return SumOrDifference<Sum>(accumulator, operand);
}

Uval MinusCombiner::initialValue(const Uval& first) const {
    return ArithmeticInitialValue(first);
}
Uval MinusCombiner::combine(const Uval& accumulator, const Uval& operand) const {
    return SumOrDifference<Difference>(accumulator, operand);
}

Uval TimesCombiner::initialValue(const Uval& first) const {
    return ArithmeticInitialValue(first);
}
Uval TimesCombiner::combine(const Uval& accumulator, const Uval& operand) const {
    return Product(accumulator, operand);
}

Uval DivideCombiner::initialValue(const Uval& first) const {
    return ScalarInitialValue(first);
}
Uval DivideCombiner::combine(const Uval& accumulator, const Uval& operand) const {
    return Quotient(accumulator, operand);
}

Uval MaxCombiner::initialValue(const Uval& first) const {
    return ScalarInitialValue(first);
}
Uval MaxCombiner::combine(const Uval& accumulator, const Uval& operand) const {
    return Extreme(accumulator, operand, kGreater);
}

Uval MinCombiner::initialValue(const Uval& first) const {
    return ScalarInitialValue(first);
}
Uval MinCombiner::combine(const Uval& accumulator, const Uval& operand) const {
    return Extreme(accumulator, operand, kSmaller);
}

Uval OrCombiner::initialValue(const Uval& first) const {
    return LogicalInitialValue(first);
}
Uval OrCombiner::combine(const Uval& accumulator, const Uval& operand) const {
    // Tested before the truth values are joined, so an undefined operand gives nil even when the
    // accumulator is already true.
    if (!operand.isDefined()) return Uval();
    return Uval::initBool(accumulator.truthValue() || operand.truthValue());
}

Uval AndCombiner::initialValue(const Uval& first) const {
    return LogicalInitialValue(first);
}
Uval AndCombiner::combine(const Uval& accumulator, const Uval& operand) const {
    // As with "or", a false accumulator does not hide an undefined operand: the result is nil.
    if (!operand.isDefined()) return Uval();
    return Uval::initBool(accumulator.truthValue() && operand.truthValue());
}

void NewGlobalCombiners() {
    // The first slot can speak for the whole table because the slots are filled together and
    // cleared together.
    if (theCombiners[0] != nullptr) return;
    // A braced list is evaluated left to right: the instances are built in operator order.
    theCombiners = {new PlusCombiner, new MinusCombiner, new TimesCombiner, new DivideCombiner,
                    new MaxCombiner,  new MinCombiner,   new OrCombiner,    new AndCombiner};
}

void DeleteGlobalCombiners() {
    // Runs from And back to Plus. Deleting a null slot does nothing, so a call before start-up or
    // a second call is harmless.
    for (auto combiner = theCombiners.rbegin(); combiner != theCombiners.rend(); ++combiner) {
        // The deletion goes through the base pointer and depends on the virtual destructor of
        // UvalNaryCombinerApi. Clearing the slot afterwards lets NewGlobalCombiners build the
        // table again.
        delete *combiner;
        *combiner = nullptr;
    }
}

const UvalNaryCombinerApi* GlobalCombiner(NaryOperator op) {
    // The enum value is the index, Plus 0 to And 7, so the enum and the braced list in
    // NewGlobalCombiners must change together. The table keeps ownership; a pointer obtained here
    // must not be used after DeleteGlobalCombiners.
    return theCombiners[static_cast<size_t>(op)];
}
