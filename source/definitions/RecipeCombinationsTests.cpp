// Tests of recipe combinations: the cross product of the variables' rows with their names and
// bindings in order, rows left at their defaults, the problems each bad table logs, and the
// product entries made of the combinations.
#include <string>

#include "CppUnitLite/TestHarness.h"
#include "definitions/DefinitionTestHelpers.h"
#include "definitions/RecipeCombinations.h"
#include "definitions/ShowModelTestHelpers.h"
#include "platform/WindowTestDoubles.h"
#include "values/Symbol.h"
#include "values/SymbolTable.h"
#include "values/Uval.h"
#include "values/UvalReader.h"

namespace {

constexpr wchar_t kSection[] =
    L"(variationParameters (group \"F\""
    L" (:caliber \"0.0 N/A\" caliberPicker \"C\" \"\" ())"
    L" (:size 1.0 floatSlider \"S\" \"\" 0.0 10.0 1.0)"
    L" (:category shells menu \"C\" shells \"S\" comets \"K\" shells)"
    L" (:color #(1 2 3) lightColorPicker \"Col\" \"\" ())))";

struct Expansion {
    Result result = 1;
    std::string printed;
    std::string logged;
};

// The combinations of the variables text, printed, and what the expansion logged.
Expansion Expand(const wchar_t* variables) {
    Uval* section = NewTreeFromWcs(kSection);
    Uval* chain = NewTreeFromWcs(variables);
    Uval* combinations = nullptr;
    LogCapture capture;
    Expansion expansion;
    expansion.result = ExpandRecipeCombinations(&combinations, chain, section);
    expansion.logged = capture.stop();
    expansion.printed = PrintedAndFreed(combinations).asCharString();
    FreeUval(&chain);
    FreeUval(&section);
    return expansion;
}

}  // namespace

struct RecipeCombinationsFixture : TestFixture {
    int32_t cells = 0;
    void setUp() override { cells = Uval::numUvals(); }
    void tearDown() override { CHECK_EQUAL(cells, Uval::numUvals()); }
};

TEST_F(RecipeCombinations, CrossProductInItsOrder) {
    const Expansion none = Expand(L"()");
    CHECK_EQUAL(0, none.result);
    CHECK_EQUAL("()", none.printed.c_str());
    const Expansion one = Expand(L"(((:size) (1.0 \"a\") (2.0 \"b\") (3.0 \"c\")))");
    CHECK_EQUAL(0, one.result);
    CHECK_EQUAL("((\"c\" (:size 3.0)) (\"b\" (:size 2.0)) (\"a\" (:size 1.0)))",
                one.printed.c_str());
    const Expansion two = Expand(
        L"(((:size :category) (1.0 shells \"A\") (2.0 () \"B\")) ((:caliber) (\"3\" \"1\") (\"4\" "
        L"\"2\")))");
    CHECK_EQUAL(0, two.result);
    CHECK_EQUAL(
        "((\"B1\" (:size 2.0) (:caliber \"3\")) (\"B2\" (:size 2.0) (:caliber \"4\"))"
        " (\"A1\" (:category shells) (:size 1.0) (:caliber \"3\"))"
        " (\"A2\" (:category shells) (:size 1.0) (:caliber \"4\")))",
        two.printed.c_str());
    CHECK_EQUAL("", two.logged.c_str());
    // A variable without rows adds nothing; the others expand as if it were absent.
    const Expansion empty = Expand(L"(((:size) (1.0 \"a\")) ((:caliber)))");
    CHECK_EQUAL(0, empty.result);
    CHECK_EQUAL("((\"a\" (:size 1.0)))", empty.printed.c_str());
}

TEST_F(RecipeCombinations, ManyVariablesExpandWithoutRunningOutOfStack) {
    // Rowless variables add nothing, so only the number of variables is large: deeper than a
    // recursive walk of the chain can go. As above, the first expands as if none followed it.
    std::wstring variables = L"(((:size) (1.0 \"a\"))";
    for (int32_t i = 0; i < 300000; ++i) variables += L" ((:caliber))";
    variables += L" ((:category) (comets \"c\")))";
    const Expansion many = Expand(variables.c_str());
    CHECK_EQUAL(0, many.result);
    CHECK_EQUAL("((\"a\" (:size 1.0)))", many.printed.c_str());
    CHECK_EQUAL("", many.logged.c_str());
}

namespace {

// A variable of the given label with rows 0.0, 0.1, ... named "0", "1", ...
std::wstring SizeVariable(int32_t numRows) {
    std::wstring variable = L"((:size)";
    for (int32_t i = 0; i < numRows; ++i) {
        variable += L" (" + std::to_wstring(i / 10) + L"." + std::to_wstring(i % 10) + L" \"" +
                    std::to_wstring(i) + L"\")";
    }
    return variable + L")";
}

}  // namespace

// The cross product grows as the product of the row counts: a recipe asking for more than a
// hundred thousand products is refused before any is built, one within it expands whole.
TEST_F(RecipeCombinations, TooManyCombinationsAreRefused) {
    const std::wstring fifty = SizeVariable(50);
    const Expansion within = Expand((L"(" + fifty + L" " + fifty + L")").c_str());
    CHECK_EQUAL(0, within.result);
    Uval* printed =
        NewTreeFromWcs(std::wstring(within.printed.begin(), within.printed.end()).c_str());
    CHECK_EQUAL(2500, Uval::length(printed));
    FreeUval(&printed);
    const Expansion beyond = Expand((L"(" + fifty + L" " + fifty + L" " + fifty + L")").c_str());
    CHECK_EQUAL(1, beyond.result);
    CHECK_EQUAL("Too many recipe combinations.\n", beyond.logged.c_str());
    CHECK_EQUAL("()", beyond.printed.c_str());
}

TEST_F(RecipeCombinations, ProblemsAreLoggedAndNothingIsKept) {
    struct Case {
        const wchar_t* variables;
        const char* logged;
    };
    const Case kCases[] = {
        {L"((:size 1.0 \"a\"))", "Expected list of lists for combination variable.\n"},
        {L"(((:weight) (1.0 \"a\")))", "Label not found in variation parameters: :weight.\n"},
        {L"(((3) (1.0 \"a\")))", "Label not found in variation parameters: error.\n"},
        {L"(((:size :category) (1.0 shells)))",
         "Mismatched number of labels and values.\n(1.0 shells)\n"},
        {L"(((:size :category) (1.0 shells \"a\" \"b\")))",
         "Mismatched number of labels and values.\n(1.0 shells \"a\" \"b\")\n"},
        {L"(((:size :category) (1.0 2.0 3.0)))", "Variation parameter value not in range: 2.0.\n"},
        {L"(((:size) (1.0 2.0)))", "Multi-value needs name contribution.\n"},
        {L"(((:size) (10.5 \"a\")))", "Variation parameter value not in range: 10.5.\n"},
        {L"(((:category) (mines \"a\")))", "Variation parameter value not in range: mines.\n"},
        {L"(((:size) ((1.0) \"a\")))", "Value must be an atom (NULL indicates default value).\n"},
        // The later variable's problem is found first.
        {L"(((:weight) (1.0 \"a\")) ((:size) (11.0 \"b\")))",
         "Variation parameter value not in range: 11.0.\n"},
    };
    for (const Case& c : kCases) {
        const Expansion expansion = Expand(c.variables);
        CHECK_EQUAL(1, expansion.result);
        CHECK_EQUAL(c.logged, expansion.logged.c_str());
    }
}

TEST_F(RecipeCombinations, ProductEntries) {
    Uval* section = NewTreeFromWcs(kSection);
    Uval* variables = NewTreeFromWcs(
        L"(((:caliber :size) (\"0.076 3in\" 2.0 \"Big \") (\"0.05 2in\" () \"Small \"))"
        L" ((:category) (comets \"comet\")))");
    Uval* combinations = nullptr;
    CHECK_EQUAL(0, ExpandRecipeCombinations(&combinations, variables, section));
    const SimpleString combined = PrintedChain(combinations);
    Uval* entries = ProcessedRecipeEntries(combinations, internSymbol(L"shells"), 512, 3);
    CHECK_EQUAL(
        "((\"Small comet\" shells 512 3 \"0.05 2in\" \"((:category comets))\""
        " ((:category comets)))"
        " (\"Big comet\" shells 512 3 \"0.076 3in\" \"((:size 2.0) (:category comets))\""
        " ((:size 2.0) (:category comets))))",
        PrintedAndFreed(entries).asCharString());
    CHECK_EQUAL(combined.asCharString(), PrintedChain(combinations).asCharString());
    FreeUval(&combinations);
    Uval* caliberOnly = NewTreeFromWcs(L"((\"N\" (:caliber \"0.1 4in\")))");
    CHECK_EQUAL("((\"N\" shells 1 0 \"0.1 4in\" \"()\" ()))",
                PrintedAndFreed(ProcessedRecipeEntries(caliberOnly, internSymbol(L"shells"), 1, 0))
                    .asCharString());
    FreeUval(&caliberOnly);
    FreeUval(&variables);
    FreeUval(&section);
}

TEST_F(RecipeCombinations, NamesAreBounded) {
    Uval* bindings = NewTreeFromWcs(L"((:size 1.0))");
    const std::wstring longName(1500, L'x');
    Uval* inner = AppendNameContribution(bindings, longName.c_str(), nullptr);
    Uval* outer = AppendNameContribution(bindings, L"A", inner);
    CHECK_EQUAL(999, static_cast<int32_t>(std::wcslen(outer->wcsValue())));
    CHECK_EQUAL(3, Uval::length(outer));
    FreeUval(&outer);
    FreeUval(&inner);
    FreeUval(&bindings);
}
