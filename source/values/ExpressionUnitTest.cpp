// ExpressionUnitTest: 47 cases of multiplication with numeric promotion and of the conversions
// of strings, each read from its argument text and compared exactly, without tolerance.
#include "values/ExpressionUnitTest.h"

#include <cstdint>
#include <iterator>

#include "maths/Vec3.h"
#include "values/Uval.h"
#include "values/UvalReader.h"

namespace {

// Runs a fixed table of expressions through the evaluator and reports one combined verdict. Each
// row holds an argument text, a function name and the expected outcome; Passes parses the text,
// applies the function to the parsed chain and frees that chain, then checks the kind of the
// result before its numbers. ValuesOf flattens the different result kinds into doubles, so one
// loop can compare scalars and triples alike. ExpressionUnitTest combines the rows into Ok or 1
// without telling which row failed.
struct Case {
    const wchar_t* arguments;
    const wchar_t* function;
    // The exact kind expected, so a right number of the wrong type still fails. kNil marks rows
    // with no usable answer, such as two triples multiplied or the text "5.0x".
    int32_t kind;
    // 0: the kind alone is checked; 1: x (the value of a scalar); 3: all three components.
    int32_t numValues;
    // Entries a row leaves out are zero and go uncompared: {64} with numValues 1 checks only x,
    // 0x80 x 0.5 = 64, and says nothing of y or z.
    double values[3];
};

constexpr int32_t kNil = UvalKindNil;
constexpr int32_t kFt = UvalKindFloatTriple;
constexpr int32_t kIt = UvalKindIntTriple;
constexpr int32_t kInt = UvalKindInt;
constexpr int32_t kFloat = UvalKindFloat;
constexpr int32_t kDouble = UvalKindDouble;

// The argument texts exactly as definitions write them, missing blanks included.
constexpr Case kCases[] = {
    {L"(0.5 2)", L"*", kFloat, 1, {1.0}},
    {L"(2 0.5)", L"*", kFloat, 1, {1.0}},
    {L"(0.5d 2)", L"*", kDouble, 1, {1.0}},
    {L"(2 0.5d)", L"*", kDouble, 1, {1.0}},
    {L"(0.5 2.0d)", L"*", kDouble, 1, {1.0}},
    {L"(2.0d 0.5)", L"*", kDouble, 1, {1.0}},
    {L"(0.5 #(0x80 0x90 0xa0))", L"*", kIt, 1, {64}},
    {L"(#(0x80 0x90 0xa0)0.5)", L"*", kIt, 1, {64}},
    {L"(0.5#(0x80 0x90 0xa0)0.5)", L"*", kIt, 3, {32, 36, 40}},
    {L"(0.5d #(0x80 0x90 0xa0))", L"*", kIt, 1, {64}},
    {L"(#(0x80 0x90 0xa0)0.5d)", L"*", kIt, 1, {64}},
    {L"(0.5d#(0x80 0x90 0xa0)0.5d)", L"*", kIt, 3, {32, 36, 40}},
    {L"(2 #(0x80 0x90 0xa0))", L"*", kIt, 1, {256}},
    {L"(#(0x80 0x90 0xa0)2)", L"*", kIt, 1, {256}},
    {L"(2#(0x80 0x90 0xa0)2)", L"*", kIt, 3, {512, 576, 640}},
    {L"(0.5 #(10.0 20.0 30.0))", L"*", kFt, 1, {5.0}},
    {L"(#(10.0 20.0 30.0)0.5)", L"*", kFt, 1, {5.0}},
    {L"(0.5#(20.0 40.0 80.0)0.5)", L"*", kFt, 3, {5.0, 10.0, 20.0}},
    {L"(0.5d #(10.0 20.0 30.0))", L"*", kFt, 1, {5.0}},
    {L"(#(10.0 20.0 30.0)0.5d)", L"*", kFt, 1, {5.0}},
    {L"(0.5d#(20.0 40.0 80.0)0.5d)", L"*", kFt, 3, {5.0, 10.0, 20.0}},
    {L"(2 #(10.0 20.0 30.0))", L"*", kFt, 1, {20.0}},
    {L"(#(10.0 20.0 30.0)2)", L"*", kFt, 1, {20.0}},
    {L"(2#(20.0 40.0 80.0)2)", L"*", kFt, 3, {80.0, 160.0, 320.0}},
    {L"(2 #(10 20 30) .1)", L"*", kIt, 1, {2}},
    {L"(2 #(10 20 30) .1 .5)", L"*", kIt, 1, {1}},
    {L"(2 #(10 20 30) 2 #(10 20 30))", L"*", kNil, 0, {}},
    {L"(#(10 20 30) 2 #(10 20 30))", L"*", kNil, 0, {}},
    {L"(#(10 20 30))", L"*", kIt, 0, {}},
    {L"(0.5)", L"*", kFloat, 0, {}},
    {L"(\"5.0\")", L"float", kFloat, 1, {5.0}},
    {L"(\"5.0d)\")", L"float", kFloat, 1, {5.0}},
    {L"(\"5 \")", L"float", kFloat, 1, {5.0}},
    {L"(\"5.0x\")", L"float", kNil, 0, {}},
    {L"(\"5.0\")", L"double", kDouble, 1, {5.0}},
    {L"(\"5.0d)\")", L"double", kDouble, 1, {5.0}},
    {L"(\"5 \")", L"double", kDouble, 1, {5.0}},
    {L"(\"5.0x\")", L"double", kNil, 0, {}},
    {L"(\"5.0\")", L"int", kInt, 1, {5}},
    {L"(\"5.0d)\")", L"int", kInt, 1, {5}},
    {L"(\"5 \")", L"int", kInt, 1, {5}},
    {L"(\"5.0x\")", L"int", kNil, 0, {}},
    {L"(\"\")", L"int", kNil, 0, {}},
    {L"(\" \")", L"int", kNil, 0, {}},
    {L"(\"a\")", L"int", kNil, 0, {}},
    {L"(\"0xa\")", L"int", kInt, 1, {10}},
    {L"(\"-0xff\")", L"int", kInt, 1, {-255}},
};

// Adding or removing a row stops the build until this count is changed too.
static_assert(std::size(kCases) == 47);

// The result's values, as the kind stores them, in the order of the case's values.
void ValuesOf(const Uval& result, double out[3]) {
    switch (result.kind()) {
        case UvalKindFloatTriple: {
            const Vec3 v = result.vec3Value();
            out[0] = v.x;
            out[1] = v.y;
            out[2] = v.z;
            return;
        }
        case UvalKindIntTriple: {
            const IntVec3 v = result.intTripleValue();
            out[0] = v.x;
            out[1] = v.y;
            out[2] = v.z;
            return;
        }
        case UvalKindFloat:
            out[0] = result.floatValue();
            return;
        case UvalKindDouble:
            out[0] = result.doubleValue();
            return;
        // Nil results also land here; their rows have numValues 0, so whatever is stored is not
        // compared.
        default:
            out[0] = result.intValue();
            return;
    }
}

// For example, "(2 #(10 20 30) .1 .5)" must give an int triple whose x is 1, as 2 x 10 x .1 x .5 =
// 1.
bool Passes(const Case& c) {
    Uval* arguments = NewTreeFromWcs(c.arguments);
    if (arguments == nullptr) return false;
    const Uval result = arguments->applyExpressionFunction(c.function);
    // Freed before any check, so no later path has to release it; the result is read afterwards
    // and must not depend on the chain.
    arguments->freeChain();
    // The result must also stand alone: one still linked to a following element fails even when
    // its value is right.
    bool passed = result.kind() == c.kind && result.cdr() == nullptr;
    // A scalar fills only the first place; the zeros keep the loop from reading indeterminate
    // values when a triple was expected.
    double values[3] = {};
    ValuesOf(result, values);
    // Every expected value is exact in the result's kind, so the values compare without tolerance.
    for (int32_t i = 0; i < c.numValues; ++i) passed = passed && values[i] == c.values[i];
    return passed;
}

}  // namespace

Result ExpressionUnitTest() {
    bool passed = true;
    // Passes(c) stands left of && because the other order would short-circuit and skip every row
    // after the first failure.
    for (const Case& c : kCases) passed = Passes(c) && passed;
    return passed ? Ok : 1;
}
