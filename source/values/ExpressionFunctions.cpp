// ExpressionFunctions: Uval::applyExpressionFunction, the functions that firework definitions
// compute with: the eight n-ary operations folded with the global combiners, comparisons,
// rounding and conversions, "mod", "if", "nth" and "not". Every failure is a nil result, which the
// label evaluator turns into its error message; no function reports anything itself.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cwchar>
#include <type_traits>

#include "maths/Common.h"
#include "values/NumberPromotion.h"
#include "values/Uval.h"
#include "values/UvalLexer.h"
#include "values/UvalNaryCombiners.h"

namespace {

// The arguments start at first; n counts them.
using ExpressionFunction = Uval (*)(const Uval& first, int32_t n);

struct NamedFunction {
    const wchar_t* name;
    ExpressionFunction apply;
};

// The fold of an n-ary operation. With one argument the result is the initial value: (- 5) is 5.
template <NaryOperator op>
Uval Fold(const Uval& first, int32_t) {
    const UvalNaryCombinerApi* combiner = GlobalCombiner(op);
    if (combiner == nullptr) return Uval();
    Uval accumulator = combiner->initialValue(first);
    for (const Uval* operand = first.cdr(); operand != nullptr && !accumulator.isNil();
         operand = operand->cdr()) {
        accumulator = combiner->combine(accumulator, *operand);
    }
    // The initial value of the arithmetic operations is a whole-cell copy of the first argument.
    accumulator.setNext(nullptr);
    return accumulator;
}

// A copy of one argument without its sibling; a list's elements are copied too, so that the
// result stays valid when the caller frees the arguments.
Uval DetachedCopy(const Uval& value) {
    if (value.isList()) {
        const Uval* elements = value.listValue();
        return Uval::initList(elements != nullptr ? elements->newCopy() : nullptr);
    }
    Uval copy = value;
    copy.setNext(nullptr);
    return copy;
}

// "=": a pair without a common kind, or of nils, is unequal; lists compare structurally.
bool AreEqual(const Uval& a, const Uval& b) {
    Uval x;
    Uval y;
    promoteNumberPair(a, b, &x, &y);
    if (x.isNil()) return false;
    x.setNext(nullptr);
    y.setNext(nullptr);
    if (x.isList()) return x.deepEquals(&y);
    return x.equals(y);
}

Uval Equal(const Uval& first, int32_t n) {
    if (n != 2) return Uval();
    return Uval::initBool(AreEqual(first, *first.cdr()));
}

Uval NotEqual(const Uval& first, int32_t n) {
    if (n != 2) return Uval();
    return Uval::initBool(!AreEqual(first, *first.cdr()));
}

// The rule applied to two arguments brought to a common kind of number, in that kind; nil for
// another count of arguments or any other kind.
template <class Rule>
Uval OnPromotedPair(const Uval& first, int32_t n, Rule rule) {
    if (n != 2) return Uval();
    Uval a;
    Uval b;
    promoteNumberPair(first, *first.cdr(), &a, &b);
    switch (a.kind()) {
        case UvalKindInt:
            return rule(a.intValue(), b.intValue());
        case UvalKindFloat:
            return rule(a.floatValue(), b.floatValue());
        case UvalKindDouble:
            return rule(a.doubleValue(), b.doubleValue());
        default:
            return Uval();
    }
}

// The ordering comparisons: only numbers of a common kind.
template <class Holds>
Uval Compare(const Uval& first, int32_t n, Holds holds) {
    return OnPromotedPair(first, n,
                          [holds](auto a, auto b) { return Uval::initBool(holds(a, b)); });
}

Uval Greater(const Uval& first, int32_t n) {
    return Compare(first, n, [](auto a, auto b) { return a > b; });
}
Uval Less(const Uval& first, int32_t n) {
    return Compare(first, n, [](auto a, auto b) { return a < b; });
}
Uval GreaterOrEqual(const Uval& first, int32_t n) {
    return Compare(first, n, [](auto a, auto b) { return a >= b; });
}
Uval LessOrEqual(const Uval& first, int32_t n) {
    return Compare(first, n, [](auto a, auto b) { return a <= b; });
}

// "round" and "floor": an int stays the same, a float and a double keep their kinds.
template <class FloatRule, class DoubleRule>
Uval WholeNumber(const Uval& first, int32_t n, FloatRule floatRule, DoubleRule doubleRule) {
    if (n != 1) return Uval();
    switch (first.kind()) {
        case UvalKindInt:
            return Uval::initInt(first.intValue());
        case UvalKindFloat:
            return Uval::initFloat(floatRule(first.floatValue()));
        case UvalKindDouble:
            return Uval::initDouble(doubleRule(first.doubleValue()));
        default:
            return Uval();
    }
}

// Floats round half to even, doubles take floor(x + 0.5) (halves go up): the two rules the
// definitions were written against.
Uval Round(const Uval& first, int32_t n) {
    return WholeNumber(
        first, n, [](float x) { return static_cast<float>(RoundHalfEven(x)); },
        [](double x) { return std::floor(x + 0.5); });
}

Uval Floor(const Uval& first, int32_t n) {
    return WholeNumber(
        first, n, [](float x) { return std::floor(x); }, [](double x) { return std::floor(x); });
}

// The number a string holds, read as the reader reads a literal of the text's first token: a
// float, else an int, else a double; nil when it holds none.
Uval NumberFromString(const Uval& string) {
    const wchar_t* text = string.wcsValue();
    float f = 0.0f;
    if (FloatFromWcs(text, &f) == Ok) return Uval::initFloat(f);
    int32_t i = 0;
    if (IntFromWcs(text, &i) == Ok) return Uval::initInt(i);
    double d = 0.0;
    if (DoubleFromWcs(text, &d) == Ok) return Uval::initDouble(d);
    return Uval();
}

// "int" floors a float or a double (one outside the int range gives INT32_MIN) but truncates the
// number read from a string.
Uval ToInt(const Uval& first, int32_t n) {
    if (n != 1) return Uval();
    switch (first.kind()) {
        case UvalKindInt:
            return Uval::initInt(first.intValue());
        case UvalKindFloat:
        case UvalKindDouble:
            return Uval::initInt(Int32TruncatedFromDouble(std::floor(first.doubleValue())));
        case UvalKindString: {
            const Uval number = NumberFromString(first);
            return number.isNil() ? Uval() : Uval::initInt(number.intValue());
        }
        default:
            return Uval();
    }
}

// The argument as a number: itself, or what its string holds; nil otherwise.
Uval NumberOf(const Uval& value) {
    if (value.hasIntValue()) return value;
    if (value.kind() == UvalKindString) return NumberFromString(value);
    return Uval();
}

Uval ToFloat(const Uval& first, int32_t n) {
    if (n != 1) return Uval();
    const Uval number = NumberOf(first);
    return number.isNil() ? Uval() : Uval::initFloat(number.floatValue());
}

Uval ToDouble(const Uval& first, int32_t n) {
    if (n != 1) return Uval();
    const Uval number = NumberOf(first);
    return number.isNil() ? Uval() : Uval::initDouble(number.doubleValue());
}

Uval UvalOf(float value) {
    return Uval::initFloat(value);
}
Uval UvalOf(double value) {
    return Uval::initDouble(value);
}

// a - floor(a / b) * b: the remainder with the sign of b; nil unless finite.
template <class T>
Uval RealRemainder(T a, T b) {
    if (b == 0) return Uval();
    const T quotient = a / b;
    const T remainder = a - std::floor(quotient) * b;
    return std::isfinite(remainder) ? UvalOf(remainder) : Uval();
}

Uval IntRemainder(int32_t a, int32_t b) {
    if (b == 0) return Uval();
    if (a >= 0 && b >= 0) return Uval::initInt(a % b);
    const int32_t quotient = Int32TruncatedFromDouble(std::floor(static_cast<double>(a) / b));
    // Wrapping, so that INT32_MIN mod -1 gives 0 instead of overflowing.
    const uint32_t product = static_cast<uint32_t>(quotient) * static_cast<uint32_t>(b);
    return Uval::initInt(static_cast<int32_t>(static_cast<uint32_t>(a) - product));
}

Uval Mod(const Uval& first, int32_t n) {
    return OnPromotedPair(first, n, [](auto a, auto b) {
        if constexpr (std::is_same_v<decltype(a), int32_t>) {
            return IntRemainder(a, b);
        } else {
            return RealRemainder(a, b);
        }
    });
}

Uval If(const Uval& first, int32_t n) {
    if (n != 3 || !first.isDefined()) return Uval();
    const Uval* chosen = first.truthValue() ? first.cdr() : first.cdr()->cdr();
    return DetachedCopy(*chosen);
}

// (nth i x0 x1 ...): x_i, counted from 0; an index a float or double truncates toward zero.
Uval Nth(const Uval& first, int32_t n) {
    if (n < 2 || !first.hasIntValue()) return Uval();
    const int32_t index = first.intValue();
    if (index < 0) return Uval();
    const Uval* chosen = first.cdr();
    for (int32_t i = 0; i < index && chosen != nullptr; ++i) chosen = chosen->cdr();
    return chosen != nullptr ? DetachedCopy(*chosen) : Uval();
}

Uval Not(const Uval& first, int32_t n) {
    if (n != 1 || !first.isDefined()) return Uval();
    return Uval::initBool(!first.truthValue());
}

// Tried in this order; names compare exactly, unit by unit.
constexpr NamedFunction kFunctions[] = {
    {L"+", Fold<NaryOperator::Plus>},
    {L"-", Fold<NaryOperator::Minus>},
    {L"*", Fold<NaryOperator::Times>},
    {L"/", Fold<NaryOperator::Divide>},
    {L"max", Fold<NaryOperator::Max>},
    {L"min", Fold<NaryOperator::Min>},
    {L"or", Fold<NaryOperator::Or>},
    {L"and", Fold<NaryOperator::And>},
    {L"=", Equal},
    {L"!=", NotEqual},
    {L">", Greater},
    {L"<", Less},
    {L">=", GreaterOrEqual},
    {L"<=", LessOrEqual},
    {L"round", Round},
    {L"floor", Floor},
    {L"int", ToInt},
    {L"float", ToFloat},
    {L"double", ToDouble},
    {L"mod", Mod},
    {L"if", If},
    {L"nth", Nth},
    {L"not", Not},
};

}  // namespace

Uval Uval::applyExpressionFunction(const wchar_t* name) const {
    if (name == nullptr) return Uval();
    for (const NamedFunction& function : kFunctions) {
        if (std::wcscmp(function.name, name) == 0) return function.apply(*this, length());
    }
    return Uval();
}
