// Tests of the n-ary combiners and the number promotion beneath them: the combine tables of each
// operation on single pairs, the initial values of the three families, int wrapping and the
// defined results of the conversions that would trap or be undefined on x86.
#include <cfloat>
#include <cstdint>
#include <initializer_list>
#include <limits>

#include "CppUnitLite/TestHarness.h"
#include "maths/Vec3.h"
#include "values/NumberPromotion.h"
#include "values/SymbolTable.h"
#include "values/Uval.h"
#include "values/UvalNaryCombiners.h"

// Every result is a cell by value; none may leave a cell behind.
struct UvalNaryCombinersFixture : TestFixture {
    int32_t numUvals = 0;
    void setUp() override { numUvals = Uval::numUvals(); }
    void tearDown() override { CHECK_EQUAL(Uval::numUvals(), numUvals); }
};

namespace {

Uval I(int32_t v) {
    return Uval::initInt(v);
}
Uval F(float v) {
    return Uval::initFloat(v);
}
Uval D(double v) {
    return Uval::initDouble(v);
}
Uval It(int32_t x, int32_t y, int32_t z) {
    return Uval::initIntTriple({x, y, z});
}
Uval Ft(float x, float y, float z) {
    return Uval::initFloatTriple(x, y, z);
}

// Same kind and value (nil equals nil), and no sibling.
bool SameValue(const Uval& result, const Uval& expected) {
    return result.kind() == expected.kind() && result.equals(expected) && result.cdr() == nullptr;
}

// Reports a failing row of a table by its index.
void CheckRow(bool holds, int32_t row) {
    CHECK_EQUAL(holds ? -1 : row, -1);
}

struct PairCase {
    NaryOperator op;
    Uval accumulator;
    Uval operand;
    Uval expected;
};

}  // namespace

TEST_F(UvalNaryCombiners, CombineFollowsTheAccumulatorsKind) {
    constexpr float kHuge = 3.0e38f;
    constexpr int32_t kMin = std::numeric_limits<int32_t>::min();
    constexpr int32_t kMax = std::numeric_limits<int32_t>::max();
    const float inf = std::numeric_limits<float>::infinity();
    const PairCase cases[] = {
        // "+" and "-": an int-triple accumulator truncates a float-triple operand.
        {NaryOperator::Plus, It(1, 1, 1), Ft(0.9f, 0.9f, 0.9f), It(1, 1, 1)},
        {NaryOperator::Plus, Ft(1, 1, 1), It(1, 2, 3), Ft(2, 3, 4)},
        {NaryOperator::Minus, I(7), F(2.9f), I(5)},
        {NaryOperator::Minus, F(7), I(2), F(5)},
        {NaryOperator::Plus, D(0.5), F(0.25f), D(0.75)},
        {NaryOperator::Plus, I(kMax), I(1), I(kMin)},
        {NaryOperator::Plus, F(kHuge), F(kHuge), Uval()},
        {NaryOperator::Plus, D(kHuge), D(kHuge), D(2.0 * kHuge)},
        {NaryOperator::Plus, Ft(kHuge, 0, 0), Ft(kHuge, 0, 0), Uval()},
        {NaryOperator::Plus, I(1), It(1, 2, 3), Uval()},
        {NaryOperator::Plus, It(1, 2, 3), I(1), Uval()},
        // "*": triples scaled by numbers, floored to whole numbers when the triple is of ints.
        {NaryOperator::Times, It(-3, 3, 5), F(0.5f), It(-2, 1, 2)},
        {NaryOperator::Times, It(-3, 3, 5), D(0.5), It(-2, 1, 2)},
        {NaryOperator::Times, F(0.5f), It(-3, 3, 5), It(-2, 1, 2)},
        {NaryOperator::Times, I(2), It(1, 2, 3), It(2, 4, 6)},
        {NaryOperator::Times, I(2), Ft(1, 2, 3), Ft(2, 4, 6)},
        {NaryOperator::Times, D(0.5), Ft(1, 2, 3), Ft(0.5f, 1, 1.5f)},
        {NaryOperator::Times, Ft(1, 2, 3), I(2), Ft(2, 4, 6)},
        {NaryOperator::Times, I(3), F(2.9f), I(6)},
        {NaryOperator::Times, It(1, 2, 3), It(1, 2, 3), Uval()},
        {NaryOperator::Times, Ft(1, 2, 3), It(1, 2, 3), Uval()},
        {NaryOperator::Times, F(kHuge), F(10), Uval()},
        {NaryOperator::Times, I(0x10000), I(0x10000), I(0)},
        // A product beyond the int range is INT32_MIN, as the x86 conversion gives, not undefined.
        {NaryOperator::Times, It(1, -1, 0), F(1.0e30f), It(kMin, kMin, 0)},
        {NaryOperator::Times, It(1, 0, 0), F(inf), Uval::initIntTriple({kMin, kMin, kMin})},
        // "/": a zero divisor is nil; the quotient that traps on x86 wraps instead.
        {NaryOperator::Divide, I(7), I(2), I(3)},
        {NaryOperator::Divide, I(-7), I(2), I(-3)},
        {NaryOperator::Divide, I(7), F(2.5f), I(3)},
        {NaryOperator::Divide, I(7), I(0), Uval()},
        {NaryOperator::Divide, I(7), F(0.4f), Uval()},
        {NaryOperator::Divide, F(7), I(0), Uval()},
        {NaryOperator::Divide, D(7), D(2), D(3.5)},
        {NaryOperator::Divide, F(FLT_MAX), F(0.5f), Uval()},
        {NaryOperator::Divide, I(kMin), I(-1), I(kMin)},
        {NaryOperator::Divide, It(2, 4, 6), I(2), Uval()},
        {NaryOperator::Divide, I(7), It(1, 1, 1), Uval()},
        // "max" and "min" keep the accumulator's kind: an int accumulator truncates the operand.
        {NaryOperator::Max, I(1), F(2.5f), I(2)},
        {NaryOperator::Max, F(1), I(2), F(2)},
        {NaryOperator::Min, D(1), F(2.5f), D(1)},
        {NaryOperator::Min, I(3), It(1, 2, 3), Uval()},
        // "or" and "and": bools of the truth values; an undefined operand is nil.
        {NaryOperator::Or, I(0), I(1), Uval::initBool(true)},
        {NaryOperator::And, I(1), I(0), Uval::initBool(false)},
        {NaryOperator::And, Uval::initBool(true), Ft(0, 0, 0), Uval::initBool(true)},
        {NaryOperator::Or, I(1), Uval(), Uval()},
        {NaryOperator::Or, I(1), Uval::initEndOfInput(), Uval()},
    };
    int32_t row = 0;
    for (const PairCase& c : cases) {
        const Uval result = GlobalCombiner(c.op)->combine(c.accumulator, c.operand);
        CheckRow(SameValue(result, c.expected), row++);
    }
}

namespace {

// A chain of copies of the values, in order, in place: the cells link to each other, so it is
// never copied. The values own nothing.
struct StackChain {
    Uval cells[4];
    StackChain(const StackChain&) = delete;
    StackChain& operator=(const StackChain&) = delete;
    StackChain(std::initializer_list<Uval> values) {
        int32_t i = 0;
        for (const Uval& value : values) cells[i++] = value;
        for (int32_t j = 0; j + 1 < i; ++j) cells[j].setNext(&cells[j + 1]);
    }
    const Uval& first() const { return cells[0]; }
};

}  // namespace

// The arithmetic family starts from any number or triple, the scalar family from numbers only,
// the logical family from any defined value.
TEST_F(UvalNaryCombiners, InitialValuesByFamily) {
    Symbol* symbol = internSymbol(L"ring");
    struct Case {
        NaryOperator op;
        Uval first;
        Uval expected;
    };
    const Case cases[] = {
        {NaryOperator::Plus, It(1, 2, 3), It(1, 2, 3)},
        {NaryOperator::Times, F(0.5f), F(0.5f)},
        {NaryOperator::Minus, Uval::initSymbol(symbol), Uval()},
        {NaryOperator::Divide, It(1, 2, 3), Uval()},
        {NaryOperator::Max, Ft(1, 2, 3), Uval()},
        {NaryOperator::Min, D(2), D(2)},
        {NaryOperator::Divide, Uval::initBool(true), Uval()},
        {NaryOperator::Or, Uval::initSymbol(symbol), Uval::initBool(true)},
        {NaryOperator::And, I(0), Uval::initBool(false)},
        {NaryOperator::Or, Uval::initWcsValue(L""), Uval::initBool(true)},
        {NaryOperator::And, Uval(), Uval()},
        {NaryOperator::Or, Uval::initEndOfInput(), Uval()},
    };
    int32_t row = 0;
    for (const Case& c : cases) {
        const Uval result = GlobalCombiner(c.op)->initialValue(c.first);
        CheckRow(SameValue(result, c.expected), row++);
    }
}

// The accumulator starts in the widest kind of the chain, one step per following node, and keeps
// the first node's sibling link.
TEST_F(UvalNaryCombiners, PromotionOverTheChainWidensStepByStep) {
    Symbol* symbol = internSymbol(L"ring");
    struct Case {
        StackChain chain;
        Uval expected;
    };
    const Case cases[] = {
        {{I(1), F(2.5f)}, F(1)},
        {{I(1), It(1, 2, 3), F(2.5f)}, F(1)},
        {{I(1), F(2.5f), D(1)}, D(1)},
        {{F(1.5f), D(1)}, D(1.5)},
        {{It(1, 2, 3), Ft(0, 0, 0)}, Ft(1, 2, 3)},
        {{It(1, 2, 3), D(1), F(1)}, It(1, 2, 3)},
        {{D(1), F(1), Ft(0, 0, 0)}, D(1)},
        {{Ft(1, 2, 3), D(1)}, Ft(1, 2, 3)},
        {{I(4), Uval::initSymbol(symbol), I(1)}, I(4)},
    };
    int32_t row = 0;
    for (const Case& c : cases) {
        Uval result = promoteNumberOverChain(c.chain.first());
        CHECK_EQUAL(result.cdr(), c.chain.first().cdr());
        result.setNext(nullptr);
        CheckRow(SameValue(result, c.expected), row++);
    }
}

TEST_F(UvalNaryCombiners, PairPromotionFindsTheCommonKind) {
    Symbol* symbol = internSymbol(L"ring");
    struct Case {
        Uval a;
        Uval b;
        Uval expectedA;
        Uval expectedB;
    };
    const Case cases[] = {
        {Uval::initSymbol(symbol), Uval::initSymbol(symbol), Uval::initSymbol(symbol),
         Uval::initSymbol(symbol)},
        {I(1), Uval::initWcsValue(L"ring"), Uval(), Uval()},
        {I(1), F(2.5f), F(1), F(2.5f)},
        {D(0.5), I(2), D(0.5), D(2)},
        {F(0.5f), D(2), D(0.5), D(2)},
        {It(1, 2, 3), Ft(0.5f, 0, 0), Ft(1, 2, 3), Ft(0.5f, 0, 0)},
        {F(1), It(1, 2, 3), Uval(), Uval()},
        {Uval(), Uval(), Uval(), Uval()},
    };
    int32_t row = 0;
    for (const Case& c : cases) {
        Uval a;
        Uval b;
        promoteNumberPair(c.a, c.b, &a, &b);
        CheckRow(SameValue(a, c.expectedA) && SameValue(b, c.expectedB), row++);
    }
}
