// Tests of the expression functions: the n-ary folds with their promotion, comparisons, rounding
// and conversions, "mod", "if", "nth" and "not", wrong argument counts and kinds, unknown names,
// and results that would overflow or trap. Arguments are read from their text as definitions
// write them; the undefined values no text holds are built in code.
#include <cstdint>
#include <initializer_list>
#include <limits>

#include "CppUnitLite/TestHarness.h"
#include "values/Uval.h"
#include "values/UvalChain.h"
#include "values/UvalReader.h"
#include "values/UvalTestTrees.h"

struct ExpressionFunctionsFixture : TestFixture {
    int32_t numUvals = 0;
    void setUp() override { numUvals = Uval::numUvals(); }
    void tearDown() override { CHECK_EQUAL(Uval::numUvals(), numUvals); }
};

namespace {

struct Case {
    const wchar_t* function;
    const wchar_t* arguments;
    const wchar_t* expected;  // the result's text; null for nil
};

// A list cell by value owns its elements; nothing else here owns cells.
void FreeElements(const Uval& cell) {
    Uval* elements = cell.listValue();
    FreeUval(&elements);
}

// The function applied to the arguments gives the expected value: same kind, same value (lists
// element by element), no sibling.
bool Gives(const Case& c) {
    Uval* arguments = NewTreeFromWcs(c.arguments);
    if (arguments == nullptr) return false;
    const Uval result = arguments->applyExpressionFunction(c.function);
    arguments->freeChain();
    Uval expected;
    if (c.expected != nullptr && expected.readFirstFromWcs(c.expected) != Ok) return false;
    bool same = result.kind() == expected.kind() && result.cdr() == nullptr;
    if (same && result.isList()) {
        same = deepEqualsOrBothNull(result.listValue(), expected.listValue());
    } else {
        same = same && result.equals(expected);
    }
    FreeElements(result);
    FreeElements(expected);
    return same;
}

void CheckCases(std::initializer_list<Case> cases) {
    int32_t row = 0;
    for (const Case& c : cases) {
        // The row index names a failing case.
        CHECK_EQUAL(Gives(c) ? -1 : row, -1);
        ++row;
    }
}

}  // namespace

TEST_F(ExpressionFunctions, FoldsPromoteOverAllArguments) {
    CheckCases({
        {L"+", L"(1 2.5)", L"3.5"},
        {L"+", L"(2.5 1)", L"3.5"},
        {L"+", L"(1 2 3 4 5)", L"15"},
        {L"+", L"(1 2.5 0.5d)", L"4.0d"},
        {L"-", L"(5)", L"5"},
        {L"-", L"(10 1 2)", L"7"},
        {L"/", L"(4)", L"4"},
        {L"/", L"(7 2)", L"3"},
        {L"/", L"(-7 2)", L"-3"},
        {L"/", L"(7 2.0)", L"3.5"},
        {L"/", L"(7 0)", nullptr},
        {L"/", L"(7.0 0)", nullptr},
        {L"/", L"(#(1 2 3) 2)", nullptr},
        {L"*", L"(0.5 2)", L"1.0"},
        {L"*", L"(2 0.5d)", L"1.0d"},
        {L"*", L"(0.5 #(128 144 160))", L"#(64 72 80)"},
        {L"*", L"(#(128 144 160) 0.5)", L"#(64 72 80)"},
        {L"*", L"(2 #(10 20 30) .1)", L"#(2 4 6)"},
        {L"*", L"(2 #(10 20 30) .1 .5)", L"#(1 2 3)"},
        {L"*", L"(#(10 20 30) 2 #(10 20 30))", nullptr},
        {L"+", L"(#(1 1 1) #(0.9 0.9 0.9))", L"#(1.9 1.9 1.9)"},
        {L"+", L"(3.0e38 3.0e38)", nullptr},
        {L"+", L"(1 ring)", nullptr},
        {L"+", L"(ring 1)", nullptr},
        {L"max", L"(1 2.5)", L"2.5"},
        {L"max", L"(3 7 5)", L"7"},
        {L"min", L"(3 #(1 2 3))", nullptr},
        {L"max", L"(#(1 2 3) 4)", nullptr},
        {L"or", L"(0 1)", L"true"},
        {L"or", L"(0 0 0)", L"false"},
        {L"and", L"(1 0)", L"false"},
        {L"and", L"(1 ring \"s\")", L"true"},
    });
}

// Int results wrap at 32 bits; the one quotient that traps on x86 wraps the same way.
TEST_F(ExpressionFunctions, IntOverflowWrapsWithoutTrapping) {
    CheckCases({
        {L"+", L"(2147483647 1)", L"-2147483648"},
        {L"-", L"(-2147483648 1)", L"2147483647"},
        {L"*", L"(65536 65536)", L"0"},
        {L"/", L"(-2147483648 -1)", L"-2147483648"},
        {L"mod", L"(-2147483648 -1)", L"0"},
        {L"int", L"(1.0e20)", L"-2147483648"},
        {L"int", L"(-1.0e20d)", L"-2147483648"},
        {L"nth", L"(1.0e20 1 2)", nullptr},
    });
}

TEST_F(ExpressionFunctions, ComparisonsPromoteOrRefuse) {
    CheckCases({
        {L"=", L"(1 1.0)", L"true"},
        {L"=", L"(1 #(1 1 1))", L"false"},
        {L"!=", L"(1 #(1 1 1))", L"true"},
        {L"=", L"(#(1 1 1) #(1.0 1.0 1.0))", L"true"},
        {L"=", L"(\"ring\" \"ring\")", L"true"},
        {L"=", L"(ring ring)", L"true"},
        {L"=", L"(ring Ring)", L"false"},
        {L"=", L"((1 (2 ring)) (1 (2 ring)))", L"true"},
        {L"=", L"((1 2) (1 3))", L"false"},
        {L"!=", L"((1 2) (1 2))", L"false"},
        {L">", L"(1 #(1 1 1))", nullptr},
        {L">", L"(2 1.5)", L"true"},
        {L"<", L"(2 3 4)", nullptr},
        {L"<", L"(0.5d 1)", L"true"},
        {L">=", L"(1 1.0)", L"true"},
        {L"<=", L"(2 1)", L"false"},
        {L"<", L"(ring ring)", nullptr},
        {L"=", L"(1)", nullptr},
    });
}

TEST_F(ExpressionFunctions, RoundingAndConversions) {
    CheckCases({
        {L"round", L"(2.5)", L"2.0"},       {L"round", L"(3.5)", L"4.0"},
        {L"round", L"(2.5d)", L"3.0d"},     {L"round", L"(-2.5d)", L"-2.0d"},
        {L"round", L"(7)", L"7"},           {L"round", L"(ring)", nullptr},
        {L"round", L"(1 2)", nullptr},      {L"floor", L"(-1.5)", L"-2.0"},
        {L"floor", L"(2.5d)", L"2.0d"},     {L"floor", L"(#(1 2 3))", nullptr},
        {L"int", L"(-1.5)", L"-2"},         {L"int", L"(\"-1.5\")", L"-1"},
        {L"int", L"(\"0x1f\")", L"31"},     {L"int", L"(ring)", nullptr},
        {L"float", L"(\"5.0\")", L"5.0"},   {L"float", L"(\"5\")", L"5.0"},
        {L"float", L"(\"5.0 \")", L"5.0"},  {L"float", L"(\"5.0d\")", L"5.0"},
        {L"float", L"(\"5.0x\")", nullptr}, {L"float", L"(\"ring\")", nullptr},
        {L"float", L"(3)", L"3.0"},         {L"float", L"(#(1 2 3))", nullptr},
        {L"double", L"(0.5)", L"0.5d"},     {L"double", L"(\"7\")", L"7.0d"},
    });
}

TEST_F(ExpressionFunctions, ModIfNthAndNot) {
    CheckCases({
        {L"mod", L"(7 3)", L"1"},
        {L"mod", L"(-7 3)", L"2"},
        {L"mod", L"(7 -3)", L"-2"},
        {L"mod", L"(7 0)", nullptr},
        {L"mod", L"(7.5 2)", L"1.5"},
        {L"mod", L"(-7.5d 2)", L"0.5d"},
        {L"mod", L"(7.5 0.0)", nullptr},
        {L"mod", L"(7 #(1 2 3))", nullptr},
        {L"if", L"(true 1 2)", L"1"},
        {L"if", L"(0 1 2)", L"2"},
        {L"if", L"(ring (1 (2 3)) 2)", L"(1 (2 3))"},
        {L"if", L"(true 1)", nullptr},
        {L"nth", L"(1 10 20 30)", L"20"},
        {L"nth", L"(0 (a b) 20)", L"(a b)"},
        {L"nth", L"(3 10 20 30)", nullptr},
        {L"nth", L"(-1 10 20 30)", nullptr},
        {L"nth", L"(1.7 10 20 30)", L"20"},
        {L"nth", L"(ring 10 20)", nullptr},
        {L"nth", L"(0)", nullptr},
        {L"not", L"(0)", L"true"},
        {L"not", L"(ring)", L"false"},
        {L"not", L"(1 2)", nullptr},
    });
}

// Names compare exactly; the label evaluator's own names never reach the functions.
TEST_F(ExpressionFunctions, UnknownNamesGiveNil) {
    CheckCases({
        {L"valueAtLabel", L"(1 2)", nullptr},
        {L"ifDefined", L"(1 2)", nullptr},
        {L"Max", L"(1 2)", nullptr},
        {L"", L"(1 2)", nullptr},
    });
    Uval* arguments = NewTreeFromWcs(L"(1 2)");
    CHECK(arguments != nullptr);
    CHECK(arguments->applyExpressionFunction(nullptr).isNil());
    arguments->freeChain();
}

// Values no text reads as: nil and the end of input are not defined, so they stop "if", "not",
// "or" and "and", and a pair of nils is unequal.
TEST_F(ExpressionFunctions, UndefinedArgumentsGiveNil) {
    using testtrees::Chain;
    using testtrees::Int;
    struct Case {
        const wchar_t* function;
        Uval* arguments;
        int32_t kind;
        bool truth;
    };
    const Case cases[] = {
        {L"if", Chain({new Uval(), Int(1), Int(2)}), UvalKindNil, false},
        {L"not", Chain({new Uval(Uval::initEndOfInput())}), UvalKindNil, false},
        {L"or", Chain({new Uval(), Int(1)}), UvalKindNil, false},
        {L"and", Chain({Int(1), new Uval(Uval::initEndOfInput())}), UvalKindNil, false},
        {L"=", Chain({new Uval(), new Uval()}), UvalKindBool, false},
        {L"!=", Chain({new Uval(), new Uval()}), UvalKindBool, true},
        {L"if", Chain({Int(1), new Uval(), Int(2)}), UvalKindNil, false},
    };
    int32_t row = 0;
    for (const Case& c : cases) {
        const Uval result = c.arguments->applyExpressionFunction(c.function);
        const bool holds = result.kind() == c.kind && result.truthValue() == c.truth;
        CHECK_EQUAL(holds ? -1 : row, -1);
        c.arguments->freeChain();
        ++row;
    }
}
