// Tests of the whole-text helpers not covered by the StringFunctions and Stringify groups:
// normalising list texts, consuming trees, the symbols text of a table, joining three texts and
// the context print grown from a small buffer.
#include <cwchar>

#include "CppUnitLite/TestHarness.h"
#include "values/GrowBuffer.h"
#include "values/SymbolTable.h"
#include "values/TextEncoding.h"
#include "values/TextTestHelpers.h"
#include "values/Uval.h"
#include "values/UvalReader.h"
#include "values/UvalText.h"

struct UvalTextFixture : TestFixture {
    int32_t numUvals = 0;
    void setUp() override { numUvals = Uval::numUvals(); }
    void tearDown() override { CHECK_EQUAL(Uval::numUvals(), numUvals); }
};

TEST_F(UvalText, NormalizedListTextsShareOnePointer) {
    const wchar_t* a = normalizeWcs(L"(a  1 ; comment\n\t(b \"c\"))");
    const wchar_t* b = normalizeWcs(L"( a 1 (b\n \"c\" ) )");
    CHECK_EQUAL(a, b);
    CHECK_EQUAL(CompareWcs(a, L"(a 1 \n    (b \"c\"))"), 0);
    CHECK_EQUAL(CompareWcs(normalizeWcs(L"12"), L"()"), 0);
    CHECK_EQUAL(CompareWcs(normalizeWcs(L"(unclosed"), L"()"), 0);
}

TEST_F(UvalText, TreeTextConsumesTheTree) {
    Uval* tree = NewTreeFromWcs(L"(1 (2) 3)");
    CHECK_EQUAL(CompareWcs(internedWcsFromTree(&tree), L"(1 \n    (2) 3)"), 0);
    CHECK(tree == nullptr);
    CHECK_EQUAL(CompareWcs(internedWcsFromTree(&tree), L"()"), 0);
}

TEST_F(UvalText, SymbolsTextOfATable) {
    SymbolTable* table = NewSymbolTableOfSize(100);
    CHECK_EQUAL(CompareWcs(table->symbolsText(), L"No Symbols"), 0);
    table->intern(L"first");
    table->intern(L"second");
    CHECK_EQUAL(CompareWcs(table->symbolsText(), L"(second first)"), 0);
    deleteSymbolTable(table);
}

TEST_F(UvalText, ThreeTextsJoinStringsUnquoted) {
    Uval* list = NewTreeFromWcs(L"(\"in\" 2)");
    const wchar_t* joined = internThreeUvalTexts(Uval::initWcsValue(L"a\"b"), Uval::initList(list),
                                                 Uval::initDouble(0.5));
    CHECK_EQUAL(CompareWcs(joined, L"a\"b(\"in\" 2)0.5d"), 0);
    FreeUval(&list);
}

TEST_F(UvalText, ContextPrintGrowsAndGivesTheFocusLine) {
    Uval* tree = NewTreeFromWcs(L"((a (b (c (d (e (f (g (h target))))))))) z)");
    const Uval* focus = tree;
    for (int32_t i = 0; i < 8; ++i) focus = focus->listValue()->cdr();
    GrowBuffer buffer(8);
    int32_t focusLine = -1;
    CHECK_EQUAL(tree->writeListContext(&focusLine, buffer, focus), Ok);
    CHECK_EQUAL(focusLine, 8);
    CHECK_EQUAL(WcsCountOccurrences(buffer.text(), L"[009]*"), 1);
    CHECK(buffer.capacity() > 8);
    Uval* other = NewTreeFromWcs(L"(x)");
    CHECK_EQUAL(tree->writeListContext(buffer, other), 1);
    CHECK_EQUAL(CompareWcs(buffer.text(), L""), 0);
    FreeUval(&other);
    FreeUval(&tree);
}

// A nil cell has no text, but a context is read by people: it is left out and the lines around
// the focus are shown, wherever the nil lies and when it is the focus itself.
TEST_F(UvalText, ContextLeavesOutNilCells) {
    Uval* tree = NewTreeFromWcs(L"(fireworkDef 0 (launch 0) (numLaunches 7) (numShellDefs 1))");
    const Uval* launch = tree->cdr()->cdr();
    const Uval* numLaunches = launch->cdr();
    // Nil cells after the values of the two middle lists.
    Uval* nilInLaunch = new Uval();
    launch->listValue()->cdr()->setNext(nilInLaunch);
    numLaunches->listValue()->cdr()->setNext(new Uval());
    struct Case {
        const Uval* focus;
        int32_t line;
        const wchar_t* marked;
    };
    const Case kCases[] = {
        {tree, 0, L"[001]*"},
        {nilInLaunch, 1, L"[002]*"},
        {numLaunches, 2, L"[003]*"},
        {numLaunches->cdr(), 3, L"[004]*"},
    };
    GrowBuffer buffer;
    for (const Case& c : kCases) {
        int32_t focusLine = -1;
        CHECK_EQUAL(tree->writeListContext(&focusLine, buffer, c.focus), Ok);
        CHECK_EQUAL(focusLine, c.line);
        CHECK_EQUAL(WcsCountOccurrences(buffer.text(), c.marked), 1);
        CHECK_EQUAL(WcsCountOccurrences(buffer.text(), L"(numLaunches 7 )"), 1);
        CHECK_EQUAL(WcsCountOccurrences(buffer.text(), L"(numShellDefs 1)"), 1);
    }
    // A plain print still refuses the nil cells.
    CHECK_EQUAL(tree->printChainToGrowBuffer(buffer, false), 1);
    FreeUval(&tree);
}
