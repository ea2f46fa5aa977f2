// Tests of splicing library files into parsed definitions, with the library files of the tests
// in the data directory's zeblib folder.
#include "CppUnitLite/TestHarness.h"
#include "definitions/FireworkDefIncludes.h"
#include "definitions/ShowModelTestHelpers.h"

// Each test here sends a definition text through one helper that parses it, splices its includes
// and prints the result, so expectations are compared as text. The fixture samples the live count
// of Uval cells before a test and demands the same count afterwards, which catches a replaced
// include or a loaded library list that is not released. One test covers includes that are
// replaced, the other covers those that must come through unchanged.
struct FireworkDefIncludesFixture : TestFixture {
    int32_t numUvals = 0;
    void setUp() override { numUvals = Uval::numUvals(); }
    void tearDown() override { CHECK_EQUAL(numUvals, Uval::numUvals()); }

    // The definition text with its includes spliced, printed.
    static SimpleString spliced(const wchar_t* text) {
        Uval* tree = NewTreeFromWcs(text);
        Uval* result = insertParsedFireworkDefIncludedFiles(tree);
        // Splicing works in place, so the head cell must be the one passed in. Any other answer
        // frees the tree and returns a message that matches no expected text.
        if (result != tree) {
            FreeUval(&tree);
            return SimpleString("not the same chain");
        }
        return PrintedAndFreed(result);
    }
};

TEST_F(FireworkDefIncludes, SplicesTheLibraryList) {
    CHECK_EQUAL("(fireworkDef 3 (a 1) (shellDef 0 (durationSteps 20)) (b 2))",
                spliced(L"(fireworkDef 3 (a 1) (include \"unitTestShellDef.txt\") (b 2))"));
    CHECK_EQUAL("(fireworkDef 3 (shellDef 0 (durationSteps 20)) (shellDef 0 (durationSteps 20)))",
                spliced(L"(fireworkDef 3 (include \"unitTestShellDef.txt\") "
                        L"(include \"unitTestShellDef.txt\"))"));
    // The prefix goes into keywords only: the definition and both uses read :p1speed, while the
    // plain attribute symbol speed keeps its name.
    CHECK_EQUAL(
        "(fireworkDef 3 (shellDef 1 (:p1speed 3) (speed :p1speed) "
        "(gerb 0 (:p1inner (+ :p1speed 1)))))",
        spliced(L"(fireworkDef 3 (include \"unitTestLabels.txt\" \"p1\"))"));
}

TEST_F(FireworkDefIncludes, IncludesThatCannotBeHonouredStay) {
    const wchar_t* const kUnchanged[] = {
        L"(fireworkDef 3 (include \"zeblib/unitTestShellDef.txt\"))",
        L"(fireworkDef 3 (include \"..\\\\zeblib\\\\unitTestShellDef.txt\"))",
        L"(fireworkDef 3 (include \"..\"))",
        L"(fireworkDef 3 (include \"\"))",
        L"(fireworkDef 3 (include unitTestShellDef.txt))",
        L"(fireworkDef 3 (include \"unitTestShellDef.txt\" 1))",
        L"(fireworkDef 3 (include \"unitTestShellDef.txt\" \"p\" \"q\"))",
        L"(fireworkDef 3 (include))",
        L"(fireworkDef 3 (include \"missing.txt\"))",
        L"(fireworkDef 3 (include \"unitTestTwoLists.txt\"))",
        L"(fireworkDef 3 (include \"unitTestNumber.txt\"))",
        L"(fireworkDef 3 (include \"unitTestBroken.txt\"))",
        L"(fireworkDef 3 (shellDef 0 (include \"unitTestShellDef.txt\")))",
        L"(include \"unitTestShellDef.txt\") (include \"unitTestShellDef.txt\")",
        L"(fireworkDef 3)",
    };
    // The expected text is the same input parsed and printed without splicing, so differences of
    // spacing or quoting between source and printer do not matter.
    for (const wchar_t* text : kUnchanged) {
        Uval* original = NewTreeFromWcs(text);
        CHECK_EQUAL(PrintedAndFreed(original), spliced(text));
    }
    // What an included file includes is not looked at again.
    CHECK_EQUAL("(fireworkDef 3 (nested (include \"unitTestShellDef.txt\")))",
                spliced(L"(fireworkDef 3 (include \"unitTestNested.txt\"))"));
    CHECK(insertParsedFireworkDefIncludedFiles(nullptr) == nullptr);
}
