// Tests of the label evaluator beyond its stand-alone self-test: evaluated results compared whole,
// the bindings it hands out, heads it refuses in each mode, runaway nesting, print directives,
// and config strings applied to definitions.
#include <string>

#include "CppUnitLite/TestHarness.h"
#include "definitions/DefinitionTestHelpers.h"
#include "definitions/FireworkDefKeywords.h"
#include "definitions/LabelEvaluator.h"
#include "values/SymbolTable.h"
#include "values/Uval.h"
#include "values/UvalChain.h"
#include "values/UvalReader.h"
#include "values/WellKnownSymbols.h"

// Parses small definition texts, evaluates them, and compares the outcome with a tree parsed from
// the expected text or with the exact error message. Tests on the fixture get their own evaluator,
// which keeps its error state after the trees are freed, so a check may read it until the next
// evaluation. Trees, results and bindings belong to the test, which must free them: the cell count
// taken in setUp has to be met again in tearDown, so a forgotten FreeUval fails the test.
struct LabelEvaluatorFixture : TestFixture {
    int32_t numUvals = 0;
    LabelEvaluator* evaluator = nullptr;

    void setUp() override {
        // Taken before the evaluator exists, so cells it allocates and does not give back count
        // against the test.
        numUvals = Uval::numUvals();
        evaluator = NewLabelEvaluator(FireworkDefValueKeywords(), FireworkDefAttributeSymbols());
    }
    void tearDown() override {
        // Must come before the comparison, since cells the evaluator still holds would raise the
        // count.
        DeleteLabelEvaluator(evaluator);
        CHECK_EQUAL(numUvals, Uval::numUvals());
    }

    // True when the text evaluates without error to the tree of the expected text.
    bool evaluatesTo(const wchar_t* text, const wchar_t* expected) {
        Uval* tree = NewTreeFromWcs(text);
        Uval* want = NewTreeFromWcs(expected);
        Uval* result = evaluator->evaluate(tree, nullptr);
        // The flag is asked as well as the tree, because a failed evaluation still returns
        // something to compare, an empty list.
        const bool equal = !evaluator->hasError() && deepEqualsOrBothNull(result, want);
        FreeUval(&result);
        FreeUval(&want);
        FreeUval(&tree);
        return equal;
    }

    // The message of the error the text latches (the messages are ASCII), or "" for none.
    std::string errorOf(const wchar_t* text) {
        Uval* tree = NewTreeFromWcs(text);
        Uval* result = evaluator->evaluate(tree, nullptr);
        FreeUval(&result);
        FreeUval(&tree);
        return evaluator->hasError() ? AsciiFromWcs(evaluator->errorMessage()) : std::string();
    }
};

TEST_F(LabelEvaluator, LabelsAndExpressionsBecomeValues) {
    // :base is 40, so :steps is 2 * 40 = 80 and that is what maxVisibleSteps gets. :gap has no
    // definition, so ifDefined yields its last argument, 0.5.
    CHECK(
        evaluatesTo(L"(fireworkDef 0 () (:base 40) (:steps (* 2 :base)) (maxVisibleSteps :steps) "
                    L"(shellDef 0 (spacing (ifDefined :gap :gap 0.5))))",
                    L"(fireworkDef 0 () (maxVisibleSteps 80) (shellDef 0 (spacing 0.5)))"));
    // Definitions may follow their uses and stand inside attribute lists; a list whose elements
    // were all definitions keeps one nil value.
    Uval* tree = NewTreeFromWcs(
        L"(fireworkDef 0 (spacing :a) (:a (+ :b 3 :c)) (numLaunches (:b (+ 10 :c)) (:c 1)))");
    // Worked from the innermost label: :c is 1, :b is 10 + 1 = 11, and :a is 11 + 3 + 1 = 15,
    // although spacing uses :a before any of them is defined.
    Uval* result = evaluator->evaluate(tree, nullptr);
    CHECK(!evaluator->hasError());
    // Positions count from 0 with the head symbol first. numLaunches is element 4 of the source
    // but element 3 of the result, because the definition of :a before it is dropped.
    const Uval* numLaunches = nthUval(3, result);
    CHECK(numLaunches != nullptr && numLaunches->isList());
    if (numLaunches != nullptr && numLaunches->isList()) {
        // The first element is the numLaunches symbol itself, so its values start at cdr(). Two
        // definitions were dropped here, yet one nil stands in their place, not two.
        const Uval* value = numLaunches->listValue()->cdr();
        CHECK(value != nullptr && value->isNil() && value->cdr() == nullptr);
    }
    const Uval* spacing = nthUval(2, result);
    CHECK(spacing != nullptr && spacing->isList() && spacing->listValue()->cdr()->intValue() == 15);
    FreeUval(&result);
    FreeUval(&tree);
    // The nullAttribute list vanishes from the result just as the definition of :name does; only
    // the launch list is left.
    CHECK(evaluatesTo(L"(fireworkDef 0 (:name \"x\") (nullAttribute 1) (launch 0))",
                      L"(fireworkDef 0 (launch 0))"));
    // An undefined label in ifDefined is no error; its untaken branch is not evaluated.
    CHECK(evaluatesTo(L"(fireworkDef (spacing (ifDefined :undefined :undefined 7)))",
                      L"(fireworkDef (spacing 7))"));
}

TEST_F(LabelEvaluator, BindingsListEveryLabelLastFirst) {
    Uval* tree = NewTreeFromWcs(L"(fireworkDef (:a 1 2) (:b (+ :a 1)) (:c 5))");
    Uval* bindings = nullptr;
    Uval* result = evaluator->evaluate(tree, &bindings);
    // :b is 1 + 1 = 2: only the first of the two values of :a enters the sum, while the binding of
    // :a keeps both.
    Uval* want = NewTreeFromWcs(L"((:c 5) (:b 2) (:a 1 2))");
    CHECK(deepEqualsOrBothNull(bindings, want));
    FreeUval(&want);
    FreeUval(&bindings);
    FreeUval(&result);
    FreeUval(&tree);
    // Evaluation leaves no label records behind, so the bindings handed out are the caller's one
    // view of the labels afterwards.
    CHECK_EQUAL(0, evaluator->numLabelPhrases());

    tree = NewTreeFromWcs(L"(fireworkDef (:a :missing))");
    bindings = tree;  // must be overwritten
    result = evaluator->evaluate(tree, &bindings);
    CHECK(evaluator->hasError());
    CHECK(bindings == nullptr);
    // After an error the result is a list node with no elements, not a null pointer, and it still
    // has to be freed.
    CHECK(result != nullptr && result->isList() && result->listValue() == nullptr);
    FreeUval(&result);
    FreeUval(&tree);
}

TEST_F(LabelEvaluator, HeadsRefusedInEachMode) {
    struct Case {
        const wchar_t* text;
        const char* message;
    };
    // The same head can fail in two ways: valueAtLabel directly in an attribute list is an unknown
    // attribute, but inside a label's expression it is a missing function name. The two ifDefined
    // rows fail on a first argument that is no label and on a missing third argument. The second
    // of them names the label being defined, so the argument check comes before the circular one.
    // In the row after it the arguments are right, and merely asking about :a inside its own
    // definition is circular.
    const Case kCases[] = {
        {L"(fireworkDef (fireworkInstance 1))", "Unknown function name or attribute symbol.\n"},
        {L"(fireworkDef (valueAtLabel 3))", "Unknown function name or attribute symbol.\n"},
        {L"(fireworkDef (:x (+ 1 (valueAtLabel 3))))",
         "Expressions must begin with a function name, e.g., +, -, max, min, etc.\n"},
        {L"(fireworkDef (:x (+ 1 (:y 2))))",
         "Expressions must begin with a function name, e.g., +, -, max, min, etc.\n"},
        {L"(fireworkDef (launch (3 4)))", "Bindings and expressions must begin with a symbol.\n"},
        {L"(fireworkDef (:x (ifDefined 3 4 5)))",
         "The ifDefined directive takes three arguments: a label and two values or "
         "expressions.\n"},
        {L"(fireworkDef (:x (ifDefined :x 4)))",
         "The ifDefined directive takes three arguments: a label and two values or "
         "expressions.\n"},
        {L"(fireworkDef (:a (ifDefined :a 1 2)))",
         "Label definition appears to be based on a circular reference to itself.\n"},
        {L"(fireworkDef (:a (+ :a 1)))",
         "Label definition appears to be based on a circular reference to itself.\n"},
        {L"(fireworkDef (:x (or 10 :y)) (:y ()) (spacing (+ :x 3)))",
         "Expression parameters resulted in an error.\n"},
        {L"(fireworkDef (launch (:a 1)) (shellDef (:a 2)))",
         "Label definitions must be unique, no matter where they are.\n"},
    };
    // All rows share one evaluator, so an error left over from one row would show up in the next.
    // The whole message is compared, its line break included.
    for (const Case& c : kCases) CHECK_EQUAL(c.message, errorOf(c.text).c_str());
    // The first error wins (definitions are collected before anything is evaluated), and the
    // next evaluation starts afresh.
    CHECK_EQUAL("A label definition requires an expression or value.\n",
                errorOf(L"(fireworkDef (spacing :p) (launch :q) (:r))").c_str());
    CHECK_EQUAL("", errorOf(L"(fireworkDef (spacing 1))").c_str());
}

TEST_F(LabelEvaluator, ErrorContextMarksTheFailingNode) {
    CHECK_EQUAL("Label not defined.\n",
                errorOf(L"(fireworkDef\n (launch 0)\n (shellDef 0\n (spacing "
                        L":missing)))")
                    .c_str());
    // The node at fault is on the fourth line (3 from 0), which the context marks.
    CHECK_EQUAL(3, LabelEvaluator::errorLine());
    // The context and the line are static functions, not tied to an evaluator, so read them before
    // another evaluation may replace them.
    const std::string context = AsciiFromWcs(LabelEvaluator::errorContext());
    const size_t marked = context.find("[004]*");
    CHECK(marked != std::string::npos);
    // substr throws for a start position of npos, hence the guard. A missing line break is
    // harmless: the length becomes huge and substr stops at the end of the text.
    if (marked != std::string::npos)
        CHECK_EQUAL_SUFFIX("(spacing :missing)))",
                           context.substr(marked, context.find('\n', marked) - marked).c_str());
    // An error expected but none latched, and no error expected but one latched, both answer 1.
    CHECK_EQUAL(1, evaluator->checkEvaluation(L"(fireworkDef (spacing 1))", L"Label"));
    CHECK_EQUAL(1, evaluator->checkEvaluation(L"(fireworkDef (spacing :z))", nullptr));
    // Here an error is latched, but its message lacks the fragment, which answers 1 as well.
    CHECK_EQUAL(1, evaluator->checkEvaluation(L"(fireworkDef (spacing :z))", L"unique"));
    CHECK_EQUAL(0, evaluator->checkEvaluation(L"(fireworkDef (spacing :z))", L"not defined"));
}

TEST_F(LabelEvaluator, RunawayNestingIsAnErrorNotACrash) {
    std::wstring deep = L"(fireworkDef (:x ";
    // Builds 5000 sums, each the last argument of the one around it, and closes them all, so that
    // depth is the only thing wrong with the text.
    for (int i = 0; i < 5000; ++i) deep += L"(+ 1 ";
    deep += L"1";
    for (int i = 0; i < 5000; ++i) deep += L")";
    deep += L"))";
    CHECK_EQUAL("Expressions and label definitions are nested too deeply.\n",
                errorOf(deep.c_str()).c_str());
    // A long chain of labels, each defined by the next.
    std::wstring chain = L"(fireworkDef (spacing :l0)";
    // No list is deep here. The depth comes from the values: spacing needs :l0, which needs :l1,
    // and so on through 3001 labels to :l3000, without any circular reference.
    for (int i = 0; i < 3000; ++i) {
        chain += L" (:l" + std::to_wstring(i) + L" :l" + std::to_wstring(i + 1) + L")";
    }
    chain += L" (:l3000 1))";
    CHECK_EQUAL("Expressions and label definitions are nested too deeply.\n",
                errorOf(chain.c_str()).c_str());
    // Within the bound both evaluate.
    CHECK(evaluatesTo(L"(fireworkDef (spacing :l0) (:l0 :l1) (:l1 (+ (+ (+ 1 2) 3) 4)))",
                      L"(fireworkDef (spacing 10))"));
}

TEST_F(LabelEvaluator, PrintDirectivesAreRemovedAtAnyDepth) {
    Uval* tree = NewTreeFromWcs(L"(fireworkDef (print 1) (shellDef 0 (print :a) (spacing 2)))");
    // The tree is passed by address so that its head can change. The removed lists must also be
    // freed by the call, or tearDown finds their cells.
    CHECK(LabelEvaluator::removePrintDirectives(&tree));
    Uval* want = NewTreeFromWcs(L"(fireworkDef (shellDef 0 (spacing 2)))");
    CHECK(deepEqualsOrBothNull(tree, want));
    // With no print list left, the second pass answers false.
    CHECK(!LabelEvaluator::removePrintDirectives(&tree));
    FreeUval(&want);
    FreeUval(&tree);
}

TEST_F(LabelEvaluator, ConfigStringsReplaceEveryDefinitionOfTheirLabels) {
    struct Case {
        const wchar_t* definition;
        const wchar_t* config;
        const wchar_t* expected;
    };
    // Bindings are put in as written, so (+ 1 2 3 4 5) stays an expression and is not summed to
    // 15. An empty variation entry binds nothing. In the last row a binding without a value still
    // counts as one: (:b 1) becomes (:b) and is not left alone.
    const Case kCases[] = {
        // Every definition is replaced, at any depth; references stay.
        {L"(fireworkDef (:a ring (+ 3 4 5)) (shellDef (:a dummyMissingValue) (spacing :a)))",
         L"(fireworkInstance (fireworkDef 0) (randomSeed 132) (:a (+ 1 2 3 4 5)))",
         L"(fireworkDef (:a (+ 1 2 3 4 5)) (shellDef (:a (+ 1 2 3 4 5)) (spacing :a)))"},
        // A top-level binding wins over a variation binding; labels the tree lacks are ignored.
        {L"(fireworkDef (:b 1) (:c 2))",
         L"(sobInstance (variation (:b 10) (:c 20) (:d 4)) (:b 100))",
         L"(fireworkDef (:b 100) (:c 20))"},
        {L"(fireworkDef (:b 1))", L"(sobInstance (variation) (:c 5))", L"(fireworkDef (:b 1))"},
        {L"(fireworkDef (:b 1) ())", L"(sobInstance)", L"(fireworkDef (:b 1) ())"},
        {L"(fireworkDef (:b 1))", L"(sobInstance (:b))", L"(fireworkDef (:b))"},
    };
    for (const Case& c : kCases) {
        Uval* tree = NewTreeFromWcs(c.definition);
        Uval* pcs = NewTreeFromWcs(c.config);
        // The config string is only borrowed, so a copy made beforehand shows whether the call
        // altered it. The result must share no cells with either input, as all of them are freed
        // separately below.
        Uval* pcsBefore = pcs->newCopy();
        Uval* result = evaluator->applyConfigString(tree, pcs);
        Uval* want = NewTreeFromWcs(c.expected);
        CHECK(deepEqualsOrBothNull(result, want));
        CHECK(deepEqualsOrBothNull(pcs, pcsBefore));
        FreeUval(&want);
        FreeUval(&result);
        FreeUval(&pcsBefore);
        FreeUval(&pcs);
        FreeUval(&tree);
    }
    // Without a config string the answer is still a new copy, not the tree itself, so both are
    // freed.
    Uval* tree = NewTreeFromWcs(L"(fireworkDef (:b 1))");
    Uval* copy = evaluator->applyConfigString(tree, nullptr);
    CHECK(deepEqualsOrBothNull(copy, tree));
    FreeUval(&copy);
    FreeUval(&tree);
}

TEST_F(LabelEvaluator, VariationOfCopiesTheVariationEntries) {
    Uval* pcs = NewTreeFromWcs(L"(sobInstance (randomSeed 1) (variation (:a 1) (:notes \"n\")))");
    Uval* variation = VariationOf(pcs);
    // The chain starts at the first entry; the variation symbol is not part of it.
    Uval* want = NewTreeFromWcs(L"((:a 1) (:notes \"n\"))");
    CHECK(deepEqualsOrBothNull(variation, want));
    FreeUval(&want);
    FreeUval(&variation);
    FreeUval(&pcs);
    // A missing variation entry and an empty one give the same null, so a caller cannot tell them
    // apart.
    const wchar_t* kWithout[] = {L"(sobInstance (randomSeed 1))", L"(sobInstance (variation))"};
    for (const wchar_t* text : kWithout) {
        pcs = NewTreeFromWcs(text);
        CHECK(VariationOf(pcs) == nullptr);
        FreeUval(&pcs);
    }
    CHECK(VariationOf(nullptr) == nullptr);
}

// Needs no evaluator and so does without the fixture. The null case lets callers pass a symbol
// without testing it first.
TEST(LabelSymbolsBeginWithAColon) {
    CHECK(IsLabelSymbol(kwName));
    CHECK(IsLabelSymbol(internSymbol(L":")));
    CHECK(!IsLabelSymbol(symName));
    CHECK(!IsLabelSymbol(nullptr));
}
