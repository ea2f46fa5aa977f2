// LabelEvaluatorUnitTest: the stand-alone self-test of the label evaluator: collecting label
// definitions, applying a config string, evaluating labels and expressions, and the message of
// each kind of bad definition. One pass flag serves all three tests, so once a check fails the
// later result lines read FAILED too.
#include "definitions/BuiltInFireworkDefs.h"
#include "definitions/FireworkDefKeywords.h"
#include "definitions/LabelEvaluator.h"
#include "values/GrowBuffer.h"
#include "values/Log.h"
#include "values/TextEncoding.h"
#include "values/Uval.h"
#include "values/UvalReader.h"
#include "values/WellKnownSymbols.h"

namespace {

// Checks the evaluator in three stages run one after the other by a single object, and logs a line
// for each. The first stage counts patterns in the printed result of applying a config string, the
// second evaluates label definitions, and the third runs a table of texts against the error
// message each should give. A failed check does not stop the run; it only clears a flag the stages
// share. They also share the live cell count taken at the start, so each stage must free its trees
// and evaluators before it compares counts.
struct PrintCount {
    const wchar_t* pattern;
    int32_t count;
};

// The evaluator of each stage, over the definition language's own lists.
LabelEvaluator* NewDefinitionEvaluator() {
    return NewLabelEvaluator(FireworkDefValueKeywords(), FireworkDefAttributeSymbols());
}

void LogResult(bool passed, const wchar_t* passedLine, const wchar_t* failedLine) {
    LogWcs(passed ? passedLine : failedLine);
}

// An object is good for one run: the pass flag is not set again at the start of run(), and the
// print buffer is released at its end.
class LabelEvaluatorSelfTest {
public:
    Result run() {
        // Must be read before the first evaluator or tree is made. Cells the rest of the program
        // already holds are part of this baseline, so they do not disturb the leak checks.
        liveCells_ = Uval::numLiveNodes();
        parsingLabelsAndConfiguration();
        LogResult(passed_, L"[Passed] Test 1: Parsing labels and configuration.\n",
                  L"[FAILED] Test 1: Parsing labels and configuration.\n");
        expressionEvaluation();
        LogResult(passed_, L"[Passed] Test 2: Expression evaluation.\n",
                  L"[FAILED] Test 2: Expression evaluation.\n");
        expressionErrorHandling();
        LogResult(passed_, L"[Passed] Test 3: Expression error handling.\n",
                  L"[FAILED] Test 3: Expression error handling.\n");
        // Only the first stage prints into the buffer, but releasing it here covers every way
        // through the stages, as none of them ends the run early.
        buffer_.release();
        return passed_ ? Ok : 1;
    }

private:
    // The argument is worked out before the call, so evaluations and prints inside it still happen
    // after an earlier check has failed. Once false, the flag stays false.
    void expect(bool condition) { passed_ = passed_ && condition; }
    // Compares with the count from the start of the run, so it is valid only once the trees are
    // freed and the evaluator deleted.
    void expectNoLeak() { expect(Uval::numLiveNodes() == liveCells_); }

    // Applies the config string to the definition and checks the printed result.
    void expectConfigured(const wchar_t* definition, const wchar_t* config,
                          std::initializer_list<PrintCount> counts) {
        LabelEvaluator* evaluator = NewDefinitionEvaluator();
        Uval* tree = NewTreeFromWcs(definition);
        Uval* pcs = NewTreeFromWcs(config);
        Uval* result = evaluator->applyConfigString(tree, pcs);
        expect(result != nullptr);
        if (result != nullptr) {
            // The buffer is used again by each call. The counts below hold only if printing
            // replaces the earlier text, since they are for this result alone.
            expect(result->printChainToGrowBuffer(buffer_, true) == Ok);
            for (const PrintCount& c : counts) {
                // Patterns are matched as plain text, not as symbols, so a pattern also counts
                // where it is part of a longer name.
                expect(WcsCountOccurrences(buffer_.text(), c.pattern) == c.count);
            }
        }
        // The result has its own cells, so it is freed in addition to the two trees it was made
        // from.
        FreeUval(&result);
        FreeUval(&pcs);
        FreeUval(&tree);
        DeleteLabelEvaluator(evaluator);
        expectNoLeak();
    }

    void parsingLabelsAndConfiguration() {
        // Making and deleting an evaluator without using it must already leave the cell count
        // unchanged; a leak found later then comes from the work done in between.
        DeleteLabelEvaluator(NewDefinitionEvaluator());
        expectNoLeak();

        constexpr wchar_t kD1[] =
            L"(fireworkDef 0 ()     (:dummyLabel (+ 3 4 5 9)) \t(maxVisibleSteps :dummyLabel) "
            L"\t(numLaunches 1)     (dummyMissingValue)     )";
        // Used by all three configured definitions below. Its only label binding gives :dummyLabel
        // the expression (+ 1 2 3 4 5).
        constexpr wchar_t kC[] =
            L"(fireworkInstance (fireworkDef 0) (randomSeed 132) (:dummyLabel (+ 1 2 3 4 5)))";
        LabelEvaluator* evaluator = NewDefinitionEvaluator();
        Uval* d1 = nullptr;
        readTree(&d1, kD1);
        evaluator->collectLabelDefinitions(d1);
        // Only the list that begins with :dummyLabel counts as a definition; the use of the label
        // in maxVisibleSteps does not.
        expect(evaluator->numLabelPhrases() == 1);
        evaluator->clearLabelPhrases();
        expect(evaluator->numLabelPhrases() == 0);
        Uval* c = nullptr;
        // The calls below do not look at the reader's result, so this is the check that the config
        // text reads without error.
        expect(readTree(&c, kC) == Ok);
        FreeUval(&c);
        FreeUval(&d1);
        DeleteLabelEvaluator(evaluator);
        expectNoLeak();
        // The old sum (+ 3 4 5 9) is replaced, which leaves a single plus sign. :dummyLabel
        // appears twice, once as the head of its definition and once as the untouched reference in
        // maxVisibleSteps.
        expectConfigured(kD1, kC,
                         {{L"(+ 1 2 3 4 5)", 1},
                          {L"maxVisibleSteps", 1},
                          {L"+", 1},
                          {L"(dummyMissingValue)", 1},
                          {L":dummyLabel", 2}});

        // A definition with several values is replaced as a whole, so ring goes together with the
        // expression after it.
        expectConfigured(
            L"(fireworkDef 0 ()     (:dummyLabel ring \t\t(+ \t\t\t(valueAtLabel 3) 3 4 5"
            L"\t\t\t(valueAtLabel 9))) \t(numLaunches 1)     (dummyMissingValue)     )",
            kC, {{L"(+ 1 2 3 4 5)", 1}, {L"ring", 0}, {L":dummyLabel", 1}});

        // The label is defined twice, which evaluation would refuse, but applying a config string
        // replaces both definitions. The four occurrences of :dummyLabel are the two definition
        // heads and the two references in numLaunches; the one inside valueAtLabel went with the
        // old definition.
        expectConfigured(
            L"(fireworkDef 0 ()     (:dummyLabel ring \t\t(+ \t\t\t(valueAtLabel :dummyLabel 3) 3 "
            L"4 5"
            L"\t\t\t(valueAtLabel 9))) \t(numLaunches 1 :dummyLabel :dummyLabel )     (:dummyLabel "
            L"dummyMissingValue)     )",
            kC,
            {{L"valueAtLabel", 0},
             {L"9", 0},
             {L"(+ 1 2 3 4 5)", 2},
             {L"ring", 0},
             {L":dummyLabel", 4},
             {L"dummyMissingValue", 0}});
    }

    // Evaluates the text; true when the evaluator latched an error.
    bool evaluatesWithError(LabelEvaluator* evaluator, const wchar_t* text) {
        Uval* tree = NewTreeFromWcs(text);
        Uval* result = evaluator->evaluate(tree, nullptr);
        FreeUval(&result);
        FreeUval(&tree);
        // The flag outlives the freed trees and tells about this text until the evaluator is used
        // again.
        return evaluator->hasError();
    }

    void expressionEvaluation() {
        LabelEvaluator* evaluator = NewDefinitionEvaluator();
        Uval* t = NewTreeFromWcs(
            L"(fireworkDef 0 ()     (:dummyLabel maxVisibleSteps (+ :dummyLabel2 3 3 4 5 "
            L":dummyLabel3))     (:dummyLabel2 numLaunches (launch 0 :dummyLabel4) (:dummyLabel4 "
            L"launch 1 100))     (dummyMissingValue)     )");
        evaluator->clearLabelPhrases();
        evaluator->collectLabelDefinitions(t);
        // The three are :dummyLabel, :dummyLabel2 and :dummyLabel4, which stands inside the
        // definition of :dummyLabel2. :dummyLabel3 is only referred to, so it adds no record.
        expect(evaluator->numLabelPhrases() == 3);
        evaluator->clearLabelPhrases();
        FreeUval(&t);

        // :dummyLabel4 is 1, so :dummyLabel2 is 10 + 1 = 11 and :dummyLabel is 11 + 3 + 1 = 15.
        // Two of the definitions stand inside the numLaunches list.
        constexpr wchar_t kFx2[] =
            L"(fireworkDef 0 ()     (:dummyLabel (+ :dummyLabel2 3 :dummyLabel4))     "
            L"(numLaunches (:dummyLabel2 (+ 10 :dummyLabel4)) (:dummyLabel4 1))     (shellDef 0 "
            L"(spacing :dummyLabel))     )";
        expect(!evaluatesWithError(evaluator, kFx2));
        // Evaluated again on purpose: label records left from the first time would make these
        // definitions look like duplicates.
        expect(!evaluatesWithError(evaluator, kFx2));
        // The same text, except that :dummyLabel4 has lost its value, which is an error.
        expect(evaluatesWithError(
            evaluator,
            L"(fireworkDef 0 ()     (:dummyLabel (+ :dummyLabel2 3 :dummyLabel4))     "
            L"(numLaunches (:dummyLabel2 (+ 10 :dummyLabel4)) (:dummyLabel4))     (shellDef 0 "
            L"(spacing :dummyLabel))     )"));
        // The built-in definitions are evaluated for the live count alone.
        for (const wchar_t* text : {BuiltInFireworkDef0Text(), BuiltInFireworkDef1Text()}) {
            evaluatesWithError(evaluator, text);
        }
        DeleteLabelEvaluator(evaluator);
        expectNoLeak();
    }

    // Evaluates the text; true when no error was latched and the result holds the value.
    bool evaluatesHolding(LabelEvaluator* evaluator, const wchar_t* text, const Uval& value) {
        Uval* tree = NewTreeFromWcs(text);
        Uval* result = evaluator->evaluate(tree, nullptr);
        // The search has to be done before the result is freed, so its outcome is kept in a flag.
        const bool holds = result != nullptr && result->findEqualInTree(value) != nullptr;
        FreeUval(&result);
        FreeUval(&tree);
        return !evaluator->hasError() && holds;
    }

    // Defined further down because its body uses the table of error cases, which has to be
    // declared first.
    void expressionErrorHandling();

    bool passed_ = true;
    int32_t liveCells_ = 0;
    GrowBuffer buffer_{256};
};

// Both members go straight to checkEvaluation, so the expected text need only be a part of the
// message.
struct ErrorCase {
    const wchar_t* text;
    const wchar_t* expected;  // the message fragment, null for no error
};

// Texts 6 to 9 and 18 are text 5 with its own entry of the label replaced; 13 to 16 text 12
// with its float argument replaced; 21 text 20 with the entry of :dummyLabel5 replaced.
#define FW_CASE5(label5, label2, label4)                                     \
    L"(fireworkDef 0 (:dummyLabel (+ :dummyLabel2 3 :dummyLabel4))         " \
    L"(shellDef " label2 L"  " label5 L"  " label4 L") (shellDef 0 (spacing :dummyLabel)))"
// The condition is false, so the float is the branch taken and its failure counts. Text 11 has the
// same float of "ring" behind a true condition and gives no error. As arguments, "5", "5.0 " with
// a trailing space and "5.0d" are accepted, while "ring" and "5.0x" are not. The argument must be
// a wide literal that brings its own escaped quotes, because it is joined to its neighbours.
#define FW_CASE12(argument) L"(fireworkDef 0 (:dummyLabel5 (if false 1 (float " argument L"))))"
#define FW_CASE20(label5)                                                               \
    L"(fireworkDef 0 (:dummyLabel (or :dummyLabel2 3 :dummyLabel4))         (shellDef " \
    L"(:dummyLabel2 (or 10 :dummyLabel5)) "                                             \
    L" " label5 L"  (:dummyLabel4 (+ 1 99))) (shellDef 0 (spacing :dummyLabel)))"

// Kept apart from the table because it is evaluated a second time to look at its result.
// :dummyLabel2 counts as true, so :dummyLabel is 3.
constexpr wchar_t kCase22[] =
    L"(fireworkDef 0 (:dummyLabel (if :dummyLabel2 3 :dummyLabel4))         (shellDef "
    L"(:dummyLabel2 (or 10 :dummyLabel5))  (:dummyLabel5 launchPosGui)  (:dummyLabel4 (+ 1 99))) "
    L"(shellDef 0 (spacing :dummyLabel)))";

// Shared by rows that fail for different reasons: a division by zero, a float of text that is no
// number, and a nil value given to a function.
constexpr wchar_t kParametersError[] = L"Expression parameters resulted in an error.\n";

// The text numbers used in these comments are the row positions counted from 1, so a row inserted
// or moved shifts them. Texts 2 and 3 both put the string "+" where a symbol belongs, but the
// message differs: inside a label definition a function name is asked for, inside an attribute
// list a symbol.
constexpr ErrorCase kErrorCases[] = {
    {L"(fireworkDef\n\t 0 () (:dummyLabel (+ :dummyLabel2 3 \n\t:dummyLabel4))         "
     L"(fireworkInstance (:dummyLabel2 (+ 10 :dummyLabel4)) (launch 0) (:dummyLabel4 99)) "
     L"(shellDef 0 (spacing :dummyLabel)))",
     L"Unknown function name or attribute symbol."},
    {L"(fireworkDef 0 () (:dummyLabel (+ :dummyLabel2 3 :dummyLabel4))         (shellDef "
     L"(:dummyLabel2 (\"+\" 10 :dummyLabel4)) \n\t (:dummyLabel4 99)) (shellDef 0 (spacing "
     L":dummyLabel)))",
     L"Expressions must begin with a function name, e.g., +, -, max, min, etc.\n"},
    {L"(fireworkDef 0 () (:dummyLabel (+ 3 :dummyLabel4))         (shellDef (launch (\"+\" 10 "
     L":dummyLabel4)) \n\t (:dummyLabel4 99)) (shellDef 0 (spacing :dummyLabel)))",
     L"Bindings and expressions must begin with a symbol.\n"},
    {L"(fireworkDef 0 (:dummyLabel4 4) (:dummyLabel (+ :dummyLabel2 3 :dummyLabel4))         "
     L"(shellDef (:dummyLabel2 (/ 10 :dummyLabel4)) \n\t (:dummyLabel4 99)) (shellDef 0 (spacing "
     L":dummyLabel)))",
     L"Label definitions must be unique, no matter where they are."},
    {FW_CASE5(L"(:dummyLabel5)", L"(:dummyLabel2 (/ 10 :dummyLabel4))", L"(:dummyLabel4 (+ 1 99))"),
     L"A label definition requires an expression or value.\n"},
    {FW_CASE5(L"(:dummyLabel5 (+))", L"(:dummyLabel2 (/ 10 :dummyLabel4))",
              L"(:dummyLabel4 (+ 1 99))"),
     L"Expressions must have at least one argument.\n"},
    {FW_CASE5(L"(:dummyLabel5 (/ 1 0))", L"(:dummyLabel2 (/ 10 :dummyLabel4))",
              L"(:dummyLabel4 (+ 1 99))"),
     kParametersError},
    {FW_CASE5(L"(:dummyLabel5 (/ 1 5))", L"(:dummyLabel2 (/ 10 :dummyLabel4))",
              L"(:dummyLabel4 (+ :dummyLabel2 99))"),
     L"Label definition appears to be based on a circular reference to itself.\n"},
    {FW_CASE5(L"(:dummyLabel5 (/ 1 3))", L"(:dummyLabel2 (/ 10 :dummyLabel9))",
              L"(:dummyLabel4 (+ 1 99))"),
     L"Label not defined.\n"},
    {L"(fireworkDef 0 (:dummyLabel5 ()))", nullptr},
    {L"(fireworkDef 0 (:dummyLabel5 (if true 1 (float \"ring\"))))", nullptr},
    {FW_CASE12(L"\"ring\""), kParametersError},
    {FW_CASE12(L"\"5.0 \""), nullptr},
    {FW_CASE12(L"\"5\""), nullptr},
    {FW_CASE12(L"\"5.0x\""), kParametersError},
    {FW_CASE12(L"\"5.0d\""), nullptr},
    {L"(fireworkDef 0 (:dummyLabel5 1 (if false 1 (float \"ring\"))))", kParametersError},
    {FW_CASE5(L"(:dummyLabel5 ())", L"(:dummyLabel2 (/ 10 :dummyLabel4))",
              L"(:dummyLabel4 (+ 1 99))"),
     nullptr},
    {L"(fireworkDef 0 (:dummyLabel (+ :dummyLabel2 3 :dummyLabel4))         (shellDef "
     L"(:dummyLabel2 (or 10 :dummyLabel5))  (:dummyLabel5 ())  (:dummyLabel4 (+ 1 99))) (shellDef "
     L"0 (spacing :dummyLabel)))",
     kParametersError},
    {FW_CASE20(L"(:dummyLabel5 false)"), nullptr},
    {FW_CASE20(L"(:dummyLabel5 ring)"), nullptr},
    {kCase22, nullptr},
};

// Case 23 latches an error although no fragment is given, so its check answers 1.
constexpr wchar_t kCase23[] =
    L"(fireworkDef 0 (:dummyLabel (or :dummyLabel5 3 :dummyLabel4))         (shellDef (/ false "
    L"(or 10 :dummyLabel5))  (:dummyLabel5 ring)  (:dummyLabel4 (+ 1 99))) (shellDef 0 (spacing "
    L":dummyLabel)))";

#undef FW_CASE5
#undef FW_CASE12
#undef FW_CASE20

void LabelEvaluatorSelfTest::expressionErrorHandling() {
    LabelEvaluator* evaluator = NewDefinitionEvaluator();
    for (const ErrorCase& c : kErrorCases) {
        // One evaluator takes all rows, so a row that expects no error, such as text 10 after text
        // 9, also shows that the earlier error is gone. Text 8 is circular through two labels:
        // :dummyLabel2 divides by :dummyLabel4, which adds :dummyLabel2. Texts 10 and 18 show that
        // a nil definition is allowed by itself; text 19 fails because or receives that nil.
        expect(evaluator->checkEvaluation(c.text, c.expected) == Ok);
    }
    // Checked outside the table because the loop accepts nothing but Ok.
    expect(evaluator->checkEvaluation(kCase23, nullptr) == 1);

    {
        // The enclosing block ends the life of this local cell before the leak check below, so it
        // cannot be in the count.
        const Uval launchPosGui = Uval::initSymbol(symLaunchPosGui);
        // Differs from case 22 in that spacing refers to :dummyLabel5 itself, so its symbol does
        // reach the result.
        expect(evaluatesHolding(
            evaluator,
            L"(fireworkDef 0 (:dummyLabel (if :dummyLabel2 3 :dummyLabel4))         (shellDef "
            L"(:dummyLabel2 (or 10 :dummyLabel5))  (:dummyLabel5 launchPosGui)  (:dummyLabel4 (+ "
            L"1 99))) (shellDef 0 (spacing :dummyLabel5)))",
            launchPosGui));
        // Definitions are not part of the result, and if does not yield the branch it does not
        // take.
        Uval* tree = NewTreeFromWcs(kCase22);
        Uval* result = evaluator->evaluate(tree, nullptr);
        expect(!evaluator->hasError());
        // The value looked for is 1 + 99 = 100, which :dummyLabel4 would give if the other branch
        // had been taken.
        expect(result != nullptr && result->findEqualInTree(launchPosGui) == nullptr &&
               result->findEqualInTree(Uval::initInt(100)) == nullptr);
        FreeUval(&result);
        FreeUval(&tree);
    }
    DeleteLabelEvaluator(evaluator);
    expectNoLeak();
}

}  // namespace

// A new object for each call starts with the flag set and takes its own baseline, so the self-test
// can be run repeatedly.
Result LabelEvaluatorUnitTest() {
    LabelEvaluatorSelfTest test;
    return test.run();
}
