// ParserUnitTest: one pass flag for the whole run, cleared by any failed check and never set
// again, so every test after the first failure reports FAILED. The live-cell baseline follows
// the cells the function itself keeps on its stack.
#include "values/ParserUnitTest.h"

#include <cmath>
#include <cwchar>
#include <string>

#include "maths/Vec3.h"
#include "values/AttributeList.h"
#include "values/FloatText.h"
#include "values/GrowBuffer.h"
#include "values/IntHashTable.h"
#include "values/Log.h"
#include "values/ParseError.h"
#include "values/Symbol.h"
#include "values/SymbolTable.h"
#include "values/TextEncoding.h"
#include "values/Uval.h"
#include "values/UvalChain.h"
#include "values/UvalPrinter.h"
#include "values/UvalReader.h"
#include "values/UvalTestPredicates.h"
#include "values/UvalText.h"

namespace {

// The entries are indexed by test number minus one. The first 17 follow the order of kSteps in
// ParserUnitTest, and the last one names the closing leak check, so a step added or moved there
// needs the same change here.
constexpr const wchar_t* kTestNames[] = {
    L"Reading ints.",
    L"Reading lists.",
    L"Writing ints (and hex).",
    L"Writing lists.",
    L"Truncation.",
    L"Writing floats.",
    L"Normalizing float format.",
    L"Reading floats.",
    L"Vectors.",
    L"Symbols.",
    L"Strings.",
    L"Writing to GrowBuffer.",
    L"writeListContext().",
    L"Uval functions.",
    L"Uval expressions.",
    L"Reading comments and encountering EOF.",
    L"Parser error context.",
    L"Uval leaking.",
};

// Printed as a context, this tree takes nine numbered lines, one for each list that is not empty:
// fireworkDef, label, its +, valueAtLabel 3, valueAtLabel 9, numShellDefs, its +, valueAtLabel 10
// and numLaunches. The counts in listContext follow from that layout, so a change to the text
// changes them too.
constexpr wchar_t kT1[] =
    L"(fireworkDef 0 ()\t(label 10 maxVisibleSteps evaluate \t\t(+ \t\t\t(valueAtLabel 3) 3 4 "
    L"5\t\t\t(valueAtLabel 9))) \t(numShellDefs evaluate \t\t(+ 6 \t\t\t(valueAtLabel 10))) "
    L"\t(numLaunches 1)     )";
// Five lists, one inside the other, the innermost empty.
constexpr wchar_t kT2[] = L"(\t(\t\t(\t\t\t(            ()))))";

// A null computed text is a mismatch, so a printer or a getter that returns nothing fails the
// check instead of reaching wcscmp.
bool SameText(const wchar_t* computed, const wchar_t* wanted) {
    return computed != nullptr && std::wcscmp(computed, wanted) == 0;
}

// Frees the elements of a list cell and leaves it nil, so no later read sees freed cells.
void FreeListElements(Uval& cell) {
    // An empty list has a null list value, so there is no chain to free.
    if (cell.isList() && cell.listValue() != nullptr) cell.listValue()->freeChain();
    cell.setNil();
}

// The state of one run: the pass flag, the shared cell, the output buffer and the baseline.
struct ParserRun {
    // A failure in one step also shows in the reports of the steps after it, so the first FAILED
    // line is the one to look at.
    bool passed = true;
    Uval cell;
    // Set by the reads that are given its address: the position in the text where the read
    // stopped.
    const wchar_t* end = nullptr;
    wchar_t buffer[64] = {};
    // The number of characters the last print or float trim put into the buffer, its terminator
    // not counted.
    int32_t written = 0;
    // Stays 0 until readingLists sets it, so a step that calls atBaseline cannot be moved before
    // that one.
    int32_t baseline = 0;
    GrowBuffer growBuffer;

    // The argument is evaluated before the call even when the flag is already cleared, so calls
    // with effects, such as check(readTree(&e, kT1) == Ok), run in either case.
    void check(bool condition) {
        if (!condition) passed = false;
    }
    void report(int32_t number) {
        // The longest line takes about 60 characters, well within the 128; a much longer name in
        // kTestNames would need more room.
        wchar_t line[128];
        std::swprintf(line, 128, L"%ls Test %d: %ls\n", passed ? L"[Passed]" : L"[FAILED]", number,
                      kTestNames[number - 1]);
        LogWcs(line);
    }
    // The extra is the number of cells the caller knows to be alive at that point, such as those
    // of a list it has just read or of a symbol table it still holds.
    [[nodiscard]] bool atBaseline(int32_t extra = 0) const {
        return Uval::numLiveNodes() == baseline + extra;
    }
    // Prints the shared cell into the 64-character buffer.
    Result printCell(int32_t capacity, bool flagged) {
        return cell.printToWcsBuffer(buffer, capacity, &written, flagged);
    }
    // Both the text and the reported length must agree. The terminator is not counted: "1234"
    // needs written to be 4. Any result other than 1 is taken as a success.
    bool prints(Result result, const wchar_t* wanted) const {
        return result != 1 && std::wcsncmp(buffer, wanted, 64) == 0 &&
               written == static_cast<int32_t>(std::wcslen(wanted));
    }

    // The steps share the cell, the buffers and the baseline. Each step has to free the list
    // elements it reads into the shared cell, or the next baseline check fails in a step that did
    // nothing wrong.
    void readingInts();
    void readingLists();
    void writingInts();
    void writingLists();
    void truncation();
    void writingFloats();
    void normalizingFloats();
    void readingFloats();
    void vectors();
    void symbols();
    void strings();
    void growBuffers();
    void listContext();
    void listFunctions();
    void expressions();
    void commentsAndEnd();
    void errorContext();
};

// Reads with the table into a fresh cell, prints it back on one line and compares; 0 when the
// round trip holds, else 1. Nothing outlives the call.
int32_t readPrintCompare(const wchar_t* text, const wchar_t* expected, SymbolTable* table) {
    Uval cell;
    // The cell is not freed on this path: a failed read is expected to leave no elements behind,
    // which the callers confirm with their own count of live cells.
    if (cell.readFromWcsIn(text, nullptr, table) != Ok) return 1;
    wchar_t output[1000];
    int32_t written = 0;
    const Result printed = cell.printToWcsBuffer(output, 1000, &written, false);
    // The elements are freed before the print result is looked at, so a failed print leaves no
    // cells behind either.
    FreeListElements(cell);
    if (printed == 1) return 1;
    // A 1 from here means that the text was refused, could not be printed or came back different;
    // the caller cannot tell which.
    return std::wcsncmp(output, expected, 1000) == 0 ? 0 : 1;
}

// Symbols and strings in the text go into the default table, so a test that counts symbols passes
// a table of its own to readPrintCompare instead.
int32_t readPrintCompareDefault(const wchar_t* text, const wchar_t* expected) {
    return readPrintCompare(text, expected, SymbolTable::defaultTable());
}

// The integer-keyed table printed in JSON-compatible form: keys quoted, buckets in order.
int32_t checkHashTablePrinting() {
    IntHashTable* table = NewIntHashTable();
    GrowBuffer buffer(256);
    const auto printed = [&](const wchar_t* wanted) {
        buffer.clear();
        // The setting belongs to the printer as a whole, not to this buffer, so it is switched
        // back right after the print; left on, it would change the output of the steps that
        // follow.
        UvalPrinter::jsonCompatible = true;
        table->printToGrowBuffer(buffer, true);
        UvalPrinter::jsonCompatible = false;
        return SameText(buffer.text(), wanted);
    };
    bool held = printed(L"{}");
    table->put(1, Uval::initInt(100));
    // Once one comparison fails, the later prints are skipped, but the puts still run and the
    // table is still deleted.
    held = held && printed(L"{\"1\":100}");
    table->put(10, Uval::initWcsValue(L"banana"));
    // Key 10 was put after key 1 and yet prints first: the order is that of the buckets, not of
    // insertion.
    held = held && printed(L"{\"10\":\"banana\",\"1\":100}");
    deleteIntHashTable(table);
    return held ? 0 : 1;
}

// What a row demands of the cell after the read. FloatValue and Number compare the value as a
// float or as an int without looking at the kind, while AnyNumber and NotNumber look only at
// whether there is a number at all.
enum class Want { EndOfInput, FloatValue, Number, AnyNumber, NotNumber, SymbolNamed, Unchecked };

void ParserRun::readingInts() {
    // A stopped of kAtEnd stands for the length of the row's text, which saves counting it by
    // hand: for "1.e2" the end must be 4 characters in.
    constexpr int32_t kAtEnd = -1;
    constexpr int32_t kNotChecked = -2;
    struct Case {
        const wchar_t* text;
        int32_t result;  // kNotChecked: neither result nor position is checked
        // Counted in characters from the start of the text.
        int32_t stopped;
        Want want;
        int32_t value;
        const wchar_t* symbol;
    };
    // Brackets, a quote, a semicolon, a space, a tab, a line feed and "#(" end a number without
    // being consumed: "1234(" stops at 4. A carriage return, a form feed or a lone '#' makes the
    // whole token an error. In the failing rows whose position is checked, the end goes back to
    // the start of the text. Hex digits are read as a magnitude with the sign before the 0x:
    // 0x1234 is 4096 + 512 + 48 + 4 = 4660.
    const Case cases[] = {
        {L"", 0, 0, Want::EndOfInput, 0, nullptr},
        {L"1.", 0, 2, Want::FloatValue, 1, nullptr},
        {L".", 1, 0, Want::Unchecked, 0, nullptr},
        {L"1.e2", 0, kAtEnd, Want::FloatValue, 100, nullptr},
        {L"1234", 0, 4, Want::Number, 1234, nullptr},
        {L"1234\r", 1, 0, Want::Unchecked, 0, nullptr},
        {L"1234(", 0, 4, Want::Number, 1234, nullptr},
        {L"1234)", 0, 4, Want::Number, 1234, nullptr},
        {L"1234\"", 0, 4, Want::Number, 1234, nullptr},
        {L"1234;", 0, 4, Want::Number, 1234, nullptr},
        {L"1234#(", 0, 4, Want::Number, 1234, nullptr},
        {L"1234 ", 0, 4, Want::Number, 1234, nullptr},
        {L"1234\t", 0, 4, Want::Number, 1234, nullptr},
        {L"1234\x000C", 1, 0, Want::Unchecked, 0, nullptr},
        {L"1234\n", 0, 4, Want::Number, 1234, nullptr},
        {L"\"1234\n5678\"", 1, 0, Want::Unchecked, 0, nullptr},
        {L"\"1234\t5678\"", 1, 0, Want::Unchecked, 0, nullptr},
        {L"\"1234\r5678\"", 1, 0, Want::Unchecked, 0, nullptr},
        {L"\"1234\x007F"
         L"5678\"",
         1, 0, Want::Unchecked, 0, nullptr},
        {L"-1234a", 1, 0, Want::Unchecked, 0, nullptr},
        {L"-a", 1, 0, Want::Unchecked, 0, nullptr},
        {L"a-1", 0, kAtEnd, Want::SymbolNamed, 0, L"a-1"},
        {L"-", 0, kAtEnd, Want::SymbolNamed, 0, L"-"},
        {L"\t\n  1234", 0, kAtEnd, Want::Number, 1234, nullptr},
        {L"1234x", 1, 0, Want::NotNumber, 0, nullptr},
        {L"1234#", 1, 0, Want::NotNumber, 0, nullptr},
        {L"1234.0", 0, kAtEnd, Want::AnyNumber, 0, nullptr},
        {L"1234f", 1, 0, Want::NotNumber, 0, nullptr},
        {L"1234'", 1, 0, Want::NotNumber, 0, nullptr},
        {L"-1234", 0, kAtEnd, Want::Number, -1234, nullptr},
        {L"0x1234", 0, kAtEnd, Want::Number, 4660, nullptr},
        {L"-0x1234", 0, kAtEnd, Want::Number, -4660, nullptr},
        {L"0x-1234", 1, 0, Want::NotNumber, 0, nullptr},
        {L"--1234", kNotChecked, 0, Want::NotNumber, 0, nullptr},
        {L"+1234", kNotChecked, 0, Want::NotNumber, 0, nullptr},
        {L"0x", 1, 0, Want::NotNumber, 0, nullptr},
        {L"-", kNotChecked, 0, Want::NotNumber, 0, nullptr},
        {L"-1234x", kNotChecked, 0, Want::NotNumber, 0, nullptr},
        {L"-0x", kNotChecked, 0, Want::NotNumber, 0, nullptr},
        {L"-0x1234x", kNotChecked, 0, Want::NotNumber, 0, nullptr},
    };
    for (const Case& c : cases) {
        // The cell is used again without being freed, which holds as long as the rows read atoms;
        // a row with a list would leave its elements alive.
        const Result result = cell.readFromWcs(c.text, &end);
        bool held = true;
        if (c.result != kNotChecked) {
            const wchar_t* wantedEnd =
                c.stopped == kAtEnd ? c.text + std::wcslen(c.text) : c.text + c.stopped;
            held = result == c.result && end == wantedEnd;
        }
        switch (c.want) {
            case Want::EndOfInput:
                held = held && cell.kind() == UvalKindEndOfInput;
                break;
            case Want::FloatValue:
                held = held && cell.hasIntValue() && cell.floatValue() == float(c.value);
                // The float and the int rows both require hasIntValue, so it has to be true of any
                // number, not just of cells of the int kind.
                break;
            case Want::Number:
                held = held && cell.hasIntValue() && cell.intValue() == c.value;
                break;
            case Want::AnyNumber:
                held = held && cell.hasIntValue();
                break;
            case Want::NotNumber:
                held = held && !cell.hasIntValue();
                break;
            case Want::SymbolNamed:
                // Interned symbols are compared by address: the same name in the same table gives
                // the same Symbol.
                held = held && cell.isSymbol() && cell.symbolValue() == internSymbol(c.symbol);
                break;
            case Want::Unchecked:
                break;
        }
        check(held);
    }
}

void ParserRun::readingLists() {
    // This tree is read and freed before the baseline is taken, so any cells that such a read
    // leaves alive for good are part of the baseline and do not look like a leak later.
    Uval* strings = NewTreeFromWcs(L"(\"5.0\" \"5\" \"5.0d\" \"foo\")");
    FreeUval(&strings);
    // The count includes the shared cell of this run, which stays alive to the end. The later
    // steps all measure against this one value.
    baseline = Uval::numLiveNodes();
    struct ListCase {
        const wchar_t* text;
        int32_t fromEnd;  // where reading stopped, counted back from the end
        // The elements of the outer list alone, while cells counts those at all depths: "(()(()))"
        // has length 2 and 3 cells. The shared cell that holds the list is in the baseline, so it
        // is in neither number.
        int32_t length;
        int32_t cells;
    };
    // Trailing blanks are not consumed: the third row stops two characters before its end, right
    // after the closing bracket.
    const ListCase lists[] = {
        {L"()", 0, 0, 0},
        {L"(())", 0, 1, 1},
        {L"  (  (  )  )  ", 2, 1, 1},
        {L"(()())", 0, 2, 2},
        {L"(()(()))", 0, 2, 3},
        {L"(1234)", 0, 1, 1},
        {L"(1234 1234 1234)", 0, 3, 3},
        {L"(1234(1234)1234)", 0, 3, 4},
        {L"( 1234 ( 1234 ) 1234 )", 0, 3, 4},
        {L"(()1234())", 0, 3, 3},
        {L"(1234(1234)1234(1234(1234)1234)1234)", 0, 5, 10},
    };
    for (const ListCase& c : lists) {
        const Result result = cell.readFromWcs(c.text, &end);
        const wchar_t* wantedEnd = c.text + std::wcslen(c.text) - c.fromEnd;
        check(result == Ok && end == wantedEnd && cell.isList() &&
              Uval::length(cell.listValue()) == c.length && atBaseline(c.cells));
        // The row is recognized by the address of its text, so a row inserted above it shifts the
        // indices 8 and 9 used here and below.
        if (c.text == lists[8].text) {
            check(cell.listValue()->hasIntValue() && cell.listValue()->intValue() == 1234);
        }
        if (c.text == lists[9].text) {
            const Uval* second = cell.listValue()->cdr();
            check(cell.listValue()->isList() && second->hasIntValue() &&
                  second->intValue() == 1234);
        }
        // An empty list has no first element to call freeChain on.
        if (c.length == 0) continue;
        cell.listValue()->freeChain();
        // The pointer to the freed elements is replaced at once, which leaves the cell an empty
        // list that the next read can overwrite.
        cell.setListPayload(nullptr);
        check(atBaseline());
    }
    struct ErrorCase {
        const wchar_t* text;
        int32_t stopped;  // -1: at the end
    };
    // A bad token stops the read where the token begins, as in "(0x)" at 1, whereas a list that is
    // not closed stops at the end of the text, as in "(()1" at 4.
    const ErrorCase errors[] = {{L"(", 1},    {L")", 0},    {L"(()", 3},  {L"(0x)", 1},
                                {L"(()#", 3}, {L"(()1", 4}, {L"(() ", 4}, {L"((()(())) ", -1}};
    for (const ErrorCase& c : errors) {
        const Result result = cell.readFromWcs(c.text, &end);
        const wchar_t* wantedEnd =
            c.stopped < 0 ? c.text + std::wcslen(c.text) : c.text + c.stopped;
        // A failed read leaves the cell nil and has already freed the elements it had built, so
        // there is nothing to free here.
        check(result == 1 && end == wantedEnd && cell.isNil() && atBaseline());
    }
}

void ParserRun::writingInts() {
    struct Case {
        int32_t value;
        bool hex;
        const wchar_t* wanted;
    };
    // Hex output has at least two digits and shows a negative value as its 32 bits: -4660 is
    // 0xffffffff - 0x1233 = 0xffffedcc. It therefore does not print in the "-0x1234" form that the
    // reader accepts.
    const Case cases[] = {{1234, false, L"1234"},   {-1234, false, L"-1234"},
                          {4660, true, L"0x1234"},  {-4660, true, L"0xffffedcc"},
                          {0, true, L"0x00"},       {15, true, L"0x0f"},
                          {-1, true, L"0xffffffff"}};
    for (const Case& c : cases) {
        cell.setIntPayload(c.value);
        setPrintIntsAsHex(c.hex);
        const Result result = printCell(64, true);
        // The hex setting outlives the print, so it is put back before the next row and before the
        // steps that expect decimal numbers.
        setPrintIntsAsHex(false);
        check(prints(result, c.wanted));
    }
}

void ParserRun::writingLists() {
    cell.setListPayload(nullptr);
    check(prints(printCell(64, true), L"()"));
    struct Case {
        const wchar_t* text;
        bool flagged;
    };
    // Each text is compared with its own printed form, so a row has to be written with the
    // printer's spacing: one space between elements and none inside the brackets.
    const Case cases[] = {{L"(())", true},
                          {L"(() ())", true},
                          {L"(() (()))", false},
                          {L"(1234)", false},
                          {L"(1234 1234 1234)", false},
                          {L"(1234 (1234) 1234)", false},
                          {L"(1234 ((((1234)))) 1234)", false},
                          {L"(() 1234 ())", false},
                          {L"(1234 (1234) 1234 (1234 (1234) 1234) 1234)", false}};
    for (const Case& c : cases) {
        cell.readFromWcs(c.text, nullptr);
        check(prints(printCell(64, c.flagged), c.text));
        // Without this the next read would overwrite the only pointer to the elements.
        FreeListElements(cell);
    }
    // Nil and the end of input have no text: printing stops there, keeping what came before.
    for (int32_t i = 0; i < 2; ++i) {
        cell.setNil();
        // Each of these prints fails with 1, but written still tells how much was put out: nothing
        // for a bare nil, 1 for the "(" before a bad element, 2 for "((" before one a level
        // deeper.
        check(printCell(64, false) == 1 && written == 0);
    }
    cell.readFromWcs(L"(1234)", nullptr);
    cell.listValue()->setNil();
    check(printCell(64, false) == 1 && written == 1);
    cell.listValue()->setEndOfInput();
    check(printCell(64, false) == 1 && written == 1);
    FreeListElements(cell);
    cell.readFromWcs(L"((1234))", nullptr);
    // Only the innermost number is replaced. Both list levels stay linked, so FreeListElements
    // still reaches all the cells, as the baseline check below confirms.
    cell.listValue()->listValue()->setEndOfInput();
    check(printCell(64, false) == 1 && written == 2);
    FreeListElements(cell);
    check(atBaseline());
}

void ParserRun::truncation() {
    struct Case {
        int32_t value;
        bool hex;
        int32_t capacity;
        Result result;
        const wchar_t* wanted;
    };
    // The capacity includes the terminator: 1234 is cut to "12" at 3 and fits at 5. At 1 only the
    // terminator has room, and the result is an empty text.
    const Case cases[] = {{1234, false, 3, 1, L"12"},   {1234, false, 4, 1, L"123"},
                          {1234, false, 5, 0, L"1234"}, {4660, true, 1, 1, L""},
                          {4660, true, 2, 1, L"0"},     {4660, true, 3, 1, L"0x"},
                          {4660, true, 4, 1, L"0x1"},   {4660, true, 7, 0, L"0x1234"}};
    for (const Case& c : cases) {
        cell.setIntPayload(c.value);
        setPrintIntsAsHex(c.hex);
        const Result result = printCell(c.capacity, true);
        setPrintIntsAsHex(false);
        // A cut text is still terminated, so it can be compared whole, and written counts only the
        // characters that fitted.
        check(result == c.result && SameText(buffer, c.wanted) &&
              written == static_cast<int32_t>(std::wcslen(c.wanted)));
    }
    for (const wchar_t* text :
         {L"(() ((1234)))", L"(() () () ((1234 1234)) ((1234 (1234))) 1234)"}) {
        cell.readFromWcs(text, nullptr);
        const auto length = static_cast<int32_t>(std::wcslen(text));
        // "(() ((1234)))" has 13 characters, so it is printed at capacities 1 to 12 and must give
        // exactly capacity - 1 characters of the full text each time, wherever the cut falls. The
        // longer text has 45 characters; one of more than 65 would ask for capacities beyond the
        // 64 of the buffer.
        for (int32_t capacity = 1; capacity < length; ++capacity) {
            const Result result = printCell(capacity, false);
            check(result == 1 && written == capacity - 1 &&
                  std::wcsncmp(buffer, text, static_cast<size_t>(capacity - 1)) == 0);
        }
        FreeListElements(cell);
    }
}

void ParserRun::writingFloats() {
    struct Case {
        float value;
        const wchar_t* wanted;
    };
    // Six significant digits are kept, with at least one digit after the point. A whole part of up
    // to five digits prints plainly; with six the exponent form takes over: 12345 gives "12345.0"
    // and 123456 gives "1.23456e5".
    const Case cases[] = {{0.0f, L"0.0"},
                          {1e10f, L"1.0e10"},
                          {1e-10f, L"1.0e-10"},
                          {1.0f, L"1.0"},
                          {12.0f, L"12.0"},
                          {123.0f, L"123.0"},
                          {1234.0f, L"1234.0"},
                          {12345.0f, L"12345.0"},
                          {123456.0f, L"1.23456e5"},
                          {1234567.0f, L"1.23457e6"},
                          {12345678.0f, L"1.23457e7"},
                          {123.4567f, L"123.457"},
                          {12345678.0f, L"1.23457e7"},
                          {1.23456e15f, L"1.23456e15"}};
    for (const Case& c : cases) {
        cell.setFloatPayload(c.value);
        check(prints(printCell(64, false), c.wanted));
    }
}

void ParserRun::normalizingFloats() {
    struct Case {
        const wchar_t* source;
        const wchar_t* wanted;
    };
    // The work is done on the digits, not on a value, so all 20 digits of the long row survive. A
    // text ending in its point is scaled to one leading digit: "123." becomes "1.23e2". One with
    // an exponent keeps its scale: "010.000e+5" becomes "10.0e5". Surplus zeros and the plus sign
    // of the exponent go, and a missing zero before the point is added.
    const Case cases[] = {{L"-10.", L"-1.0e1"},
                          {L"1.", L"1.0"},
                          {L"12.", L"1.2e1"},
                          {L"10.", L"1.0e1"},
                          {L"12345678901234567890.", L"1.2345678901234567890e19"},
                          {L"1.0e00", L"1.0e0"},
                          {L"1.0e0", L"1.0e0"},
                          {L"1.0e070", L"1.0e70"},
                          {L"1.0e-7", L"1.0e-7"},
                          {L"1.0e+15", L"1.0e15"},
                          {L"-10.", L"-1.0e1"},
                          {L"-.01", L"-0.01"},
                          {L"000.010", L"0.01"},
                          {L"0.0", L"0.0"},
                          {L".3", L"0.3"},
                          {L"010.000e+5", L"10.0e5"},
                          {L"123.", L"1.23e2"},
                          {L"000.", L"0.0"},
                          {L"-0.10000000000000001", L"-0.10000000000000001"}};
    for (const Case& c : cases) {
        // trimFloatText fills the same buffer and count as printCell, so prints can judge both.
        const Result result = trimFloatText(buffer, 64, &written, c.source);
        check(prints(result, c.wanted));
    }
}

void ParserRun::readingFloats() {
    struct Case {
        const wchar_t* text;
        const wchar_t* printed;
    };
    // The value is read as a float and printed with six digits, so the output shows the value and
    // not the spelling: "001001.2300100e-10" is 1001.23001e-10 and prints as "1.00123e-7". In the
    // rows with a trailing blank or bracket the read stops before it; readPrintCompare does not
    // look at where.
    const Case cases[] = {{L"123.456", L"123.456"},
                          {L"1.23e10", L"1.23e10"},
                          {L"001.2300e+10", L"1.23e10"},
                          {L"001001.2300100e-10", L"1.00123e-7"},
                          {L"-001.2300e+10", L"-1.23e10"},
                          {L"123456.0e+10", L"1.23456e15"},
                          {L"0.3", L"0.3"},
                          {L"-0.3", L"-0.3"},
                          {L"0.0", L"0.0"},
                          {L".0", L"0.0"},
                          {L".0(", L"0.0"},
                          {L".1 ", L"0.1"},
                          {L".9e+10 ", L"9.0e9"},
                          {L"12345678.12345678", L"1.23457e7"},
                          {L"12345678.12345678e+10", L"1.23457e17"},
                          {L"12345678.12345678e-7", L"1.23457"},
                          {L"1.0E10", L"1.0e10"},
                          {L"1.0E10)", L"1.0e10"}};
    for (const Case& c : cases) check(readPrintCompareDefault(c.text, c.printed) == 0);
}

void ParserRun::vectors() {
    struct Case {
        const wchar_t* text;
        const wchar_t* printed;
        int32_t result;
    };
    // A vector needs exactly three components, all ints or all floats: "#(1.0 2 3)" mixes them and
    // is refused. In the rows that want 1, the printed text is not what makes them fail as long as
    // the read refuses them.
    const Case cases[] = {{L"#(1 2 3)", L"#(1 2 3)", 0},
                          {L"#(1.0 2.0 3.0)", L"#(1.0 2.0 3.0)", 0},
                          {L"#(1.0e-5 2.0e-5 3.0e-5)", L"#(1.0e-5 2.0e-5 3.0e-5)", 0},
                          {L"#( 1 2 3 )", L"#(1 2 3)", 0},
                          {L"#(1.0 2 3)", L"#(1 2 3)", 1},
                          {L"#(() 2 3)", L"#(1 2 3)", 1},
                          {L"#(1 2 3 4)", L"#(1 2 3)", 1},
                          {L"#(1 2)", L"#(1 2 3)", 1},
                          {L"#(1 2 3", L"#(1 2 3)", 1},
                          {L"#(1 2 ()", L"#(1 2 3)", 1},
                          {L"(#(1 2 3))", L"(#(1 2 3))", 0},
                          {L"(() #(1 2 3))", L"(() #(1 2 3))", 0},
                          {L" (   #(1 2 3)) ", L"(#(1 2 3))", 0},
                          {L"(() () #(1 2 3))", L"(() () #(1 2 3))", 0},
                          {L"(() () #(1 2 3()", L"(() () #(1 2 3))", 1},
                          {L"(() () #(1.1 2 3))", L"(() () #(1 2 3))", 1},
                          {L"(() (()) #(1 2 3) #(1 2)", L"(() () #(1 2 3))", 1}};
    for (const Case& c : cases) check(readPrintCompareDefault(c.text, c.printed) == c.result);
    // The refused rows had already read some components or elements, so this shows that they were
    // released.
    check(atBaseline());
}

void ParserRun::symbols() {
    const int32_t defaultSymbols = SymbolTable::defaultTable()->numSymbols();
    // The steps before this one have already read symbols and strings through the default table,
    // and its size must still be the built-in number.
    check(defaultSymbols == numDefaultTableSymbols());
    // A table of its own makes the counts below start from zero and keeps the test names out of
    // the default table.
    SymbolTable* table = NewSymbolTableOfSize(1024);
    struct Case {
        const wchar_t* text;
        int32_t result;
        // The size of the table after the row, with the symbols of the rows before it included, so
        // the rows cannot be reordered.
        int32_t symbols;
    };
    const Case cases[] = {
        {L"symbol", 0, 1},
        {L"symbol2", 0, 2},
        {L"symbol2", 0, 2},
        {L"(symbol2)", 0, 2},
        {L"(((symbol2) ()) (1.5) (1) (symbol symbol symbol))", 0, 2},
        {L"(((symbol2) ()) (1.5) (1) (symbol - symbol symbol))", 0, 3},
        {L"((((symbol2) ()) (1.5) (1) (symbol symbol symbol))", 1, 3},
        {L"(((symbol2) ()) (1.5) (1x) (symbol symbol symbol))", 1, 3},
        {L"(() symbol#)", 1, 3},
        {L"((symbol3) symbol#x)", 1, 4},
    };
    for (const Case& c : cases) {
        // A refused text still leaves behind the symbols read before the error: "((symbol3)
        // symbol#x)" fails, yet symbol3 brings the table from 3 to 4 and the live cells to 8 above
        // the baseline.
        check(readPrintCompare(c.text, c.text, table) == c.result);
        check(table->numSymbols() == c.symbols);
        check(atBaseline(2 * c.symbols));  // each symbol holds two cells
    }
    check(SymbolTable::defaultTable()->numSymbols() == defaultSymbols);
    deleteSymbolTable(table);
    // Deleting the table has to release the two cells of each of its four symbols.
    check(atBaseline());
}

void ParserRun::strings() {
    const int32_t defaultSymbols = SymbolTable::defaultTable()->numSymbols();
    SymbolTable* table = NewSymbolTableOfSize(1024);
    check(readPrintCompare(L"\"string\"", L"\"string\"", table) == 0);
    // A string is interned in the table just as a symbol is, so one string makes one entry and two
    // live cells although the cell that was read is gone.
    check(table->numSymbols() == 1 && atBaseline(2));
    // Each text is also its own expected output, so the escapes have to be undone by the reader
    // and written again by the printer in the same spelling.
    for (const wchar_t* text :
         {L"\"stringTheQuickBrownFoxJumpedOver The Lazy Dog.\"", L"(\"string\" \"string2\")",
          L"\"st\\\\ring\"", L"\"st\\tring\"", L"\"st\\nring\"", L"\"st\\\"ring\""}) {
        check(readPrintCompare(text, text, table) == 0);
    }
    // The strings read so far stay in the table with their cells, so the failing reads are
    // measured from here and not from the baseline.
    const int32_t before = Uval::numLiveNodes();
    check(readPrintCompare(L"\"string", L"\"string", table) == 1);
    check(Uval::numLiveNodes() == before);
    // None of the three failing texts closes its quote. Such a string must not be interned, or its
    // cells would show in the count taken after these reads.
    check(readPrintCompare(L"\"st\\qring", L"\"st\\qring", table) == 1);
    check(readPrintCompare(L"\"string\\", L"\"string\\", table) == 1);
    check(Uval::numLiveNodes() == before);
    check(SymbolTable::defaultTable()->numSymbols() == defaultSymbols);
    deleteSymbolTable(table);
}

void ParserRun::growBuffers() {
    check(atBaseline());  // the check that closes the strings test counts toward this one
    {
        // These four cells are on the stack and count as live, hence the 4 in the check that
        // closes the block. The block ends their life before a later step compares with the
        // baseline.
        Uval cells[4];
        const wchar_t* texts[4] = {L"1234", L"12345678", L"(1234)", L"(12345678)"};
        for (int32_t i = 0; i < 4; ++i) cells[i].readFirstFromWcs(texts[i]);
        // The buffer is emptied after each comparison, since the prints add to it and the next one
        // would otherwise follow the old text.
        const auto holds = [&](const wchar_t* wanted) {
            const bool same = SameText(growBuffer.text(), wanted);
            growBuffer.clear();
            return same;
        };
        cells[0].printToGrowBufferFlagged(growBuffer);
        check(holds(L"1234"));
        cells[1].printToGrowBuffer(growBuffer, false);
        check(holds(L"12345678"));
        // The chain form puts brackets around the cell and its siblings, so the single cell (1234)
        // prints as "((1234))".
        cells[2].printChainToGrowBuffer(growBuffer, false);
        check(holds(L"((1234))"));
        cells[3].printChainToGrowBuffer(growBuffer, false);
        check(holds(L"((12345678))"));
        cells[2].listValue()->freeChain();
        cells[3].listValue()->freeChain();
        check(atBaseline(4));
    }
}

void ParserRun::listContext() {
    Uval* e = nullptr;
    check(readTree(&e, kT1) == Ok);
    // The rows below follow pointers into the tree while they are being built, so a failed read
    // has to end the step here.
    if (e == nullptr) return;
    // nthUval counts from 0, and e is the first element inside the outer brackets: fireworkDef is
    // 0, the number 0 is 1, the empty list is 2 and the label list is 3.
    const Uval* label = nthUval(3, e);
    const Uval* labelPlus = nthUval(4, label->listValue());
    const Uval* value3 = labelPlus->listValue()->cdr();
    const Uval* value9 = nthUval(5, labelPlus->listValue());
    const Uval* shellDefs = nthUval(4, e);
    const Uval* shellPlus = nthUval(2, shellDefs->listValue());
    const Uval* value10 = nthUval(2, shellPlus->listValue());
    const Uval* launches = nthUval(5, e);
    // The opens, closes and lineFeeds are counts over the whole context, which together show which
    // lines were printed and that none was cut.
    struct Case {
        const Uval* focus;
        const wchar_t* begins;
        const wchar_t* marker;  // null: not checked
        int32_t opens;
        int32_t closes;  // -1: not checked
        const wchar_t* absent;
        int32_t lineFeeds;
    };
    const Case cases[] = {
        {e, L"[001]*", nullptr, 7, 5, L"[007]", 6},
        {e, L"[001]*", nullptr, 7, 5, L"[007]", 6},
        {e->cdr(), L"[001]*", nullptr, 7, 5, L"[007]", 6},
        {nthUval(2, e), L"[001]*", nullptr, 7, 5, L"[007]", 6},
        {label, L"[001] ", L"[002]*     ", 7, 5, L"[007]", 6},
        {label->listValue(), L"[001] ", L"[002]*     ", 7, 5, L"[007]", 6},
        {nthUval(1, label->listValue()), L"[001] ", L"[002]*     ", 7, 5, L"[007]", 6},
        {nthUval(2, label->listValue()), L"[001] ", L"[002]*     ", 7, 5, L"[007]", 6},
        {nthUval(3, label->listValue()), L"[001] ", L"[002]*     ", 7, 5, L"[007]", 6},
        {labelPlus, L"[001] ", L"[003]*     ", 7, 5, L"[007]", 6},
        {labelPlus->listValue(), L"[001] ", L"[003]*     ", 7, 5, L"[007]", 6},
        {value3, L"[002] ", L"[004]*     ", 6, 4, L"[008]", 6},
        {value3->listValue(), L"[002] ", L"[004]*     ", 6, 4, L"[008]", 6},
        {value3->listValue()->cdr(), L"[002] ", L"[004]*     ", 6, 4, L"[008]", 6},
        {nthUval(2, labelPlus->listValue()), L"[002] ", L"[004]*     ", 6, 4, L"[008]", 6},
        {nthUval(3, labelPlus->listValue()), L"[002] ", L"[004]*     ", 6, 4, L"[008]", 6},
        {nthUval(4, labelPlus->listValue()), L"[002] ", L"[004]*     ", 6, 4, L"[008]", 6},
        {value9, L"[003] ", L"[005]*     ", 6, 7, L"[009]", 6},
        {value9->listValue(), L"[003] ", L"[005]*     ", 6, 7, L"[009]", 6},
        {value9->listValue()->cdr(), L"[003] ", L"[005]*     ", 6, 7, L"[009]", 6},
        {shellDefs, L"[004] ", L"[006]*     ", 6, 9, L"[010]", 6},
        {shellDefs->listValue(), L"[004] ", L"[006]*     ", 6, 9, L"[010]", 6},
        {shellDefs->listValue()->cdr(), L"[004] ", L"[006]*     ", 6, 9, L"[010]", 6},
        {shellPlus, L"[005] ", L"[007]*     ", 5, 8, L"[010]", 5},
        {shellPlus->listValue(), L"[005] ", L"[007]*     ", 5, 8, L"[010]", 5},
        {shellPlus->listValue()->cdr(), L"[005] ", L"[007]*     ", 5, 8, L"[010]", 5},
        {value10, L"[006] ", L"[008]*     ", 4, 5, L"[010]", 4},
        {value10->listValue(), L"[006] ", L"[008]*     ", 4, 5, L"[010]", 4},
        {value10->listValue()->cdr(), L"[006] ", L"[008]*     ", 4, 5, L"[010]", 4},
        {launches, L"[007] ", L"[009]*     ", 3, 5, L"[010]", 3},
        {launches->listValue(), L"[007] ", L"[009]*     ", 3, 5, L"[010]", 3},
        {launches->listValue()->cdr(), L"[007] ", L"[009]*     ", 3, 5, L"[010]", 3},
    };
    const auto checkContext = [&](const Uval* chain, const Case& c) {
        // The buffer is not cleared between rows, so the checks below rely on writeListContext to
        // replace what it held.
        check(chain->writeListContext(growBuffer, c.focus) == Ok);
        const wchar_t* text = growBuffer.text();
        // Six characters take in the one after the bracket, which is '*' on the focus line and a
        // blank on others. This tells whether the window begins with the focus.
        check(std::wcsncmp(text, c.begins, 6) == 0);
        if (c.marker != nullptr) check(WcsCountOccurrences(text, c.marker) == 1);
        check(WcsCountOccurrences(text, L"(") == c.opens);
        if (c.closes >= 0) check(WcsCountOccurrences(text, L")") == c.closes);
        if (c.absent != nullptr) check(WcsCountOccurrences(text, c.absent) == 0);
        check(WcsCountOccurrences(text, L"\n") == c.lineFeeds);
    };
    for (const Case& c : cases) checkContext(e, c);

    Uval* a = nullptr;
    check(readTree(&a, kT2) == Ok);
    if (a != nullptr) {
        const Uval* second = a->listValue();
        const Uval* third = second->listValue();
        // Each numbered line ends with one line feed, and an empty list stays on the line of the
        // list that holds it (both fixed by the contexts above). Printed inside the list that
        // holds the chain, this tree has four lists that are not empty, one per line: a focus on
        // line 2 or 3 shows lines 1 to 4, a focus on line 4 shows lines 2 to 4 (the "(" counts
        // agree), so 4 and 3 line feeds. One more line feed in each row, as was once expected,
        // would need the innermost empty list on a line of its own; the first tree's empty list
        // would then take a line too when the focus is on its first line, pushing
        // "(numShellDefs" out and adding a ")" those rows refuse.
        const Case nested[] = {
            {a, L"[001] ", L"[002]*", 5, -1, nullptr, 4},
            {second, L"[001] ", L"[003]*", 5, -1, nullptr, 4},
            {third, L"[002] ", L"[004]*", 4, -1, nullptr, 3},
            {third->listValue(), L"[002] ", L"[004]*", 4, -1, nullptr, 3},
        };
        for (const Case& c : nested) checkContext(a, c);
        // The innermost list is empty, so its list value is null. A null focus cannot be found in
        // the tree, and the call must return 1 and leave the buffer empty.
        check(a->writeListContext(growBuffer, third->listValue()->listValue()) == 1);
        check(growBuffer.text()[0] == 0);
    }
    FreeUval(&a);
    FreeUval(&e);
    check(atBaseline());
}

// The int value of a number node, or a value no row expects.
int32_t NumberOf(const Uval* node) {
    return node != nullptr && node->hasIntValue() ? node->intValue() : -999999;
}

// A missing node counts as a mismatch, so a lookup result can be passed in without a test for
// null.
bool IsSymbolNode(const Uval* node, const Symbol* symbol) {
    return node != nullptr && node->isSymbol() && node->symbolValue() == symbol;
}

void ParserRun::listFunctions() {
    Symbol* maxVisibleSteps = internSymbol(L"maxVisibleSteps");
    Symbol* numShellDefs = internSymbol(L"numShellDefs");
    Symbol* dummyMissingValue = internSymbol(L"dummyMissingValue");
    Symbol* numLaunches = internSymbol(L"numLaunches");
    Symbol* fireworks = internSymbol(L"fireworks");
    Symbol* fireworkDef = internSymbol(L"fireworkDef");
    // The numbered binding (numLaunches 1) serves the indexed lookups, and (dummyMissingValue) is
    // a binding with a key and no value, which must still be found.
    constexpr wchar_t kTree[] =
        L"( fireworkDef 0 ()     (maxVisibleSteps evaluate \t\t(+ \t\t\t(valueAtLabel "
        L"\"dummyString\") 3 4 5\t\t\t(valueAtLabel 9))) \t(numShellDefs evaluate \t\t(+ 6 "
        L"\t\t\t(valueAtLabel 10))) \t(numLaunches 1)     (dummyMissingValue)     )";
    Uval* t = nullptr;
    check(readTree(&t, kTree) == Ok);
    if (t == nullptr) return;
    Uval* head = nullptr;
    for (Symbol* key : {maxVisibleSteps, numShellDefs}) {
        // The head is the first node inside the binding, the key itself, so its siblings are the
        // values.
        check(t->getAttributeBinding(key, &head) && IsSymbolNode(head, key));
        check(IsSymbolNode(t->findAttributeBinding(key), key));
    }
    check(t->findAttributeBinding(fireworks) == nullptr);
    check(t->getAttributeBinding(dummyMissingValue, &head) &&
          IsSymbolNode(head, dummyMissingValue));
    const Uval* bindingList = t->findAttributeBindingList(dummyMissingValue);
    // The list form returns the cell that holds the binding, one level above the head.
    check(bindingList != nullptr && bindingList->listValue() == head);
    // An indexed binding matches when the number after the key is the index: (numLaunches 1) is
    // found for 1 and not for 2.
    check(t->getIndexedAttributeBinding(numLaunches, &head, 1) && IsSymbolNode(head, numLaunches));
    check(t->findIndexedAttributeBinding(numLaunches, 1) == head);
    bindingList = t->findIndexedAttributeBindingList(numLaunches, 1);
    check(bindingList != nullptr && bindingList->listValue() == head);
    check(t->findIndexedAttributeBinding(numLaunches, 2) == nullptr);

    const int32_t n = Uval::length(t);
    // All three values are already top-level elements of the tree, the empty list among them, so
    // nothing may be added.
    for (const Uval& value :
         {Uval::initSymbol(fireworkDef), Uval::initList(nullptr), Uval::initInt(0)}) {
        addUvalIfAbsent(value, &t);
        check(Uval::length(t) == n);
    }
    // The 1 inside (numLaunches 1) does not count as present, because only the top level is
    // searched, so the length goes from 7 to 8.
    addUvalIfAbsent(Uval::initInt(1), &t);
    check(Uval::length(t) == n + 1);
    Uval* added = t;
    t = t->cdr();
    // The new cell was put in front. Its link is cut before it is freed, because FreeUval would
    // otherwise take the rest of the tree with it.
    added->setNext(nullptr);
    FreeUval(&added);

    check(t->deepEquals(t) && t->equals(*t));
    check(Uval::initInt(1).equals(Uval::initInt(1)));
    check(!Uval::initInt(2).equals(Uval::initInt(1)));
    // Equality takes the kind into account: an int 0 and a null pointer differ.
    check(!Uval::initInt(0).equals(Uval::initPointer(nullptr)));
    Uval* u = nullptr;
    // This second read also shows that adding and unlinking the 1 left the tree as it was.
    check(readTree(&u, kTree) == Ok && u->deepEquals(t));
    FreeUval(&u);
    FreeUval(&t);

    Uval* x = NewTreeFromWcs(L"(fireworkDef 0 () valueAtLabel 12345678 numShellDefs)");
    Uval* y = NewTreeFromWcs(L"(fireworkDef 0 () valueAtLabel 99 numShellDefs)");
    check(!x->deepEquals(y));
    check(NumberOf(x->findEqual(Uval::initInt(12345678))) == 12345678);
    check(IsSymbolNode(x->findEqual(Uval::initSymbol(numShellDefs)), numShellDefs));
    check(NumberOf(y->findIf(isNumber99)) == 99);
    FreeUval(&x);
    FreeUval(&y);
    for (const wchar_t* text : {L"(fireworkDef 0 () valueAtLabel 97 numShellDefs)",
                                L"(fireworkDef 0 () (valueAtLabel 99) numShellDefs)"}) {
        Uval* chain = NewTreeFromWcs(text);
        // findIf stays on the top level: 97 does not match, and the 99 in the second text is one
        // list down, where only findIfInTree looks.
        check(chain->findIf(isNumber99) == nullptr);
        FreeUval(&chain);
    }
    for (const wchar_t* text : {L"(fireworkDef 0 () (valueAtLabel 99) numShellDefs)",
                                L"(fireworkDef 0 () (valueAtLabel (99)) numShellDefs)"}) {
        Uval* chain = NewTreeFromWcs(text);
        check(NumberOf(chain->findIfInTree(isNumber99)) == 99);
        FreeUval(&chain);
    }

    // The chain handed in is not kept here, so the reversal must reuse or free its nodes; the
    // baseline check that ends the expressions step would show them otherwise.
    Uval* reversed = reverseUvalList(NewTreeFromWcs(L"(1 2 3)"));
    check(Uval::length(reversed) == 3 && NumberOf(reversed) == 3 &&
          NumberOf(reversed->cdr()) == 2 && NumberOf(reversed->cdr()->cdr()) == 1);
    FreeUval(&reversed);
    check(reverseUvalList(nullptr) == nullptr);
    reversed = reverseUvalList(NewTreeFromWcs(L"(1)"));
    check(NumberOf(reversed) == 1 && reversed->cdr() == nullptr);
    FreeUval(&reversed);

    // One step of a sequence: the value to remove, whether the call must report a removal, and how
    // many elements are left after it.
    struct Removal {
        int32_t value;
        bool removed;
        int32_t length;
    };
    // The steps work on one chain in turn, so each length depends on the steps before. The
    // removers get the address of the chain pointer because they may remove the first element, and
    // after the last one the chain is null.
    const auto removeEach = [&](const wchar_t* text, std::initializer_list<Removal> steps,
                                auto remove) {
        Uval* chain = NewTreeFromWcs(text);
        for (const Removal& step : steps) {
            check(remove(step.value, &chain) == step.removed);
            check(Uval::length(chain) == step.length);
        }
        FreeUval(&chain);
    };
    // The order covers the last element, a value that is absent, the first element, the only one
    // left and finally an empty chain.
    removeEach(
        L"(1 2 3 4)",
        {{4, true, 3}, {99, false, 3}, {1, true, 2}, {3, true, 1}, {2, true, 0}, {2, false, 0}},
        [](int32_t v, Uval** c) { return removeFirstEqualUval(Uval::initInt(v), c); });
    // The 21 elements hold three 99s, ten 5s and two each of 1, 2, 3 and 4, which gives the
    // lengths 18, 8, 6, 4, 2 and 0. The 5s also stand in runs, so a remover that skips the node
    // after a removed one would leave some behind.
    removeEach(L"(99 1 5 5 5 5 2 3 4 4 3 2 5 5 5 1 5 5 99 99 5)",
               {{99, true, 18},
                {5, true, 8},
                {4, true, 6},
                {99, false, 6},
                {1, true, 4},
                {3, true, 2},
                {2, true, 0},
                {2, false, 0}},
               [](int32_t v, Uval** c) { return removeAllEqual(Uval::initInt(v), c); });
    // The predicates are plain functions with the number built in, so the step's value selects
    // one. Any value without a case gets isNumber99, so a step with a new number needs a case
    // here.
    const auto predicateOf = [](int32_t v) -> UvalPredicate {
        switch (v) {
            case 1:
                return isNumber1;
            case 2:
                return isNumber2;
            case 3:
                return isNumber3;
            case 4:
                return isNumber4;
            case 5:
                return isNumber5;
            default:
                return isNumber99;
        }
    };
    removeEach(
        L"(1 2 3 4)",
        {{4, true, 3}, {99, false, 3}, {1, true, 2}, {3, true, 1}, {2, true, 0}, {2, false, 0}},
        [&](int32_t v, Uval** c) { return removeFirstIf(c, predicateOf(v)); });
    // Here 11 of the 19 elements are 5s, with runs at the start, in the middle and at the end.
    removeEach(L"(5 5 5 1 5 5 2 3 4 4 3 2 5 5 5 1 5 5 5)",
               {{5, true, 8},
                {4, true, 6},
                {99, false, 6},
                {1, true, 4},
                {3, true, 2},
                {2, true, 0},
                {2, false, 0}},
               [&](int32_t v, Uval** c) { return removeIfAll(c, predicateOf(v), false); });

    Uval* indexed = NewTreeFromWcs(L"(0 1 2 3)");
    // An index equal to the length gives null, not the last element.
    check(NumberOf(nthUval(0, indexed)) == 0 && NumberOf(nthUval(1, indexed)) == 1 &&
          NumberOf(nthUval(3, indexed)) == 3 && nthUval(4, indexed) == nullptr);
    FreeUval(&indexed);
}

void ParserRun::expressions() {
    // Int, Float and Double demand that exact kind, while Number, FloatNumber and DoubleNumber
    // compare the value in that form and accept any number. A row that is to prove the kind of a
    // result needs one of the first three.
    enum class Expect {
        Nil,
        True,
        False,
        Number,
        FloatNumber,
        DoubleNumber,
        Int,
        Float,
        Double,
        TripleX,
        AboutFloat,
        AboutDouble,
        SymbolPlus
    };
    struct Case {
        const wchar_t* arguments;
        const wchar_t* function;
        Expect expect;
        double value;
        // Set for the rounding and conversion functions, whose result is not checked for a cleared
        // sibling link.
        bool noSuccessorCheck;
    };
    // The operators fold from the left: 27 / 3 / 3 / -3 is -1. The result of mod takes the sign of
    // the divisor in these rows, so -5 mod 6 is 1, where the C++ operator gives -5. Comparisons
    // take exactly two arguments and give nil for three. In or and and, zero numbers and the empty
    // list are false, but a vector is true even when it is #(0 0 0). An argument of the wrong kind
    // or a zero divisor gives nil.
    const Case cases[] = {
        {L"(1 2 3)", L"+", Expect::Number, 6, false},
        {L"(1 2.0 3)", L"+", Expect::FloatNumber, 6, false},
        {L"(1)", L"+", Expect::Number, 1, false},
        {L"(1 +)", L"+", Expect::Nil, 0, false},
        {L"(#(1 1 1) #(1 1 1) #(10.0 10.0 10.0))", L"+", Expect::TripleX, 12, false},
        {L"(1 2.0 3.0d)", L"+", Expect::DoubleNumber, 6, false},
        {L"(2.0 1 3.0d)", L"+", Expect::DoubleNumber, 6, false},
        {L"(#(1 1 1) #(1 1 1) 5)", L"+", Expect::Nil, 0, false},
        {L"(launch #(1 1 1) #(1 1 1) 5)", L"+", Expect::Nil, 0, false},
        {L"(#(1 1 1) #(1 1 1) #(10.0 10.0 10.0))", L"-", Expect::TripleX, -10, false},
        {L"(1.0d 3.0 3.0d)", L"*", Expect::DoubleNumber, 9, false},
        {L"(27.0d 3.0 3.0d -3.0)", L"/", Expect::DoubleNumber, -1, false},
        {L"(#(1 1 1) #(1 1 1))", L"/", Expect::Nil, 0, false},
        {L"(27 0)", L"/", Expect::Nil, 0, false},
        {L"(27.0 0.0)", L"/", Expect::Nil, 0, false},
        {L"(1.0d -3.0 3.0d)", L"min", Expect::DoubleNumber, -3, false},
        {L"(-1.0d -3.0d 3.0d 100)", L"max", Expect::DoubleNumber, 100, false},
        {L"(-1.0)", L"max", Expect::DoubleNumber, -1, false},
        {L"(\"launch\")", L"max", Expect::Nil, 0, false},
        {L"(false)", L"or", Expect::False, 0, false},
        {L"(false false () 0 0.0d 0.0)", L"or", Expect::False, 0, false},
        {L"(false false () 0 0.0d 0.0 #(0 0 0))", L"or", Expect::True, 0, false},
        {L"(true true (1) 5 5.0d 1.0 #(0 0 0))", L"and", Expect::True, 0, false},
        {L"(true true () 5 5.0d 1.0 #(0 0 0))", L"and", Expect::False, 0, false},
        {L"(1.0d -1.0)", L"=", Expect::False, 0, false},
        {L"(1.0d 1.0)", L"=", Expect::True, 0, false},
        {L"(1.0 1.0d)", L"=", Expect::True, 0, false},
        {L"(1 1.0)", L"=", Expect::True, 0, false},
        {L"(1.0 1)", L"=", Expect::True, 0, false},
        {L"(1.0 1.0 1.0)", L"=", Expect::Nil, 0, false},
        {L"(#(3 3 3) #(3.0 3.0 3.0))", L"=", Expect::True, 0, false},
        {L"(#(3.0 3.0 3.0)#(3 3 3))", L"=", Expect::True, 0, false},
        {L"(#(3.0 3.0 3.0)#(3 3 1))", L"=", Expect::False, 0, false},
        {L"(launch\"launch\")", L"=", Expect::False, 0, false},
        {L"(true\"launch\")", L"=", Expect::False, 0, false},
        {L"(true true)", L"=", Expect::True, 0, false},
        {L"(()())", L"=", Expect::True, 0, false},
        {L"((1 2 (3)) (1 2 (3)))", L"=", Expect::True, 0, false},
        {L"((1 2 (3)) (1 2 ()))", L"=", Expect::False, 0, false},
        {L"((1 2 (3)) (1 2 ()))", L"!=", Expect::True, 0, false},
        {L"(true\"launch\")", L"!=", Expect::True, 0, false},
        {L"(()())", L"!=", Expect::False, 0, false},
        {L"(()())", L">", Expect::Nil, 0, false},
        {L"(1)", L">", Expect::Nil, 0, false},
        {L"(#(1 2 3) #(1.0 2.0 3.0))", L">", Expect::Nil, 0, false},
        {L"(100 2.0)", L">", Expect::True, 0, false},
        {L"(100 200.0d)", L">", Expect::False, 0, false},
        {L"(100.0d -2)", L"<", Expect::False, 0, false},
        {L"(100 -200.0d)", L"<", Expect::False, 0, false},
        {L"(100.0d 100)", L">=", Expect::True, 0, false},
        {L"(-100 200.0d)", L">=", Expect::False, 0, false},
        {L"(100.0d 100)", L"<=", Expect::True, 0, false},
        {L"(-100 -200.0d)", L"<=", Expect::False, 0, false},
        {L"(5.6)", L"round", Expect::Float, 6, true},
        {L"(5.6)", L"floor", Expect::Float, 5, true},
        {L"(5.6)", L"int", Expect::Int, 5, true},
        {L"(5.6)", L"float", Expect::AboutFloat, 5.6, true},
        {L"(5.6)", L"double", Expect::AboutDouble, 5.6, true},
        {L"(5.6d)", L"round", Expect::Double, 6, true},
        {L"(5.6d)", L"floor", Expect::Double, 5, true},
        {L"(5.6d)", L"int", Expect::Int, 5, true},
        {L"(5.6d)", L"float", Expect::AboutFloat, 5.6, true},
        {L"(5.6d)", L"double", Expect::AboutDouble, 5.6, true},
        {L"(5)", L"round", Expect::Int, 5, true},
        {L"(5)", L"floor", Expect::Int, 5, true},
        {L"(5)", L"int", Expect::Int, 5, true},
        {L"(5)", L"float", Expect::Float, 5, true},
        {L"(5)", L"double", Expect::Double, 5, true},
        {L"(\"5.0\")", L"float", Expect::Float, 5, true},
        {L"(5 3)", L"mod", Expect::Int, 2, false},
        {L"(-5 6)", L"mod", Expect::Int, 1, false},
        {L"(-5.0 6.0)", L"mod", Expect::Float, 1, false},
        {L"(-5.0d 6.0d)", L"mod", Expect::Double, 1, false},
        {L"(10.0 6.0)", L"mod", Expect::Float, 4, false},
        {L"(20.0d 6.0d)", L"mod", Expect::Double, 2, false},
        {L"(20.0d 0.0d)", L"mod", Expect::Nil, 0, false},
        {L"(20.0 0.0)", L"mod", Expect::Nil, 0, false},
        {L"(20 0)", L"mod", Expect::Nil, 0, false},
        {L"(20 launch)", L"mod", Expect::Nil, 0, false},
        {L"(launch launch)", L"mod", Expect::Nil, 0, false},
        {L"(true 1 2)", L"if", Expect::Int, 1, false},
        {L"(false 1 2)", L"if", Expect::Int, 2, false},
        {L"(false 1 2.0)", L"if", Expect::Float, 2, false},
        {L"(false 1)", L"if", Expect::Nil, 0, false},
        {L"(true)", L"not", Expect::False, 0, false},
        {L"(launch)", L"not", Expect::False, 0, false},
        {L"(())", L"not", Expect::True, 0, false},
        {L"(launch 1 2)", L"if", Expect::Int, 1, false},
        {L"(() ())", L"not", Expect::Nil, 0, false},
        {L"(0 1 2 3)", L"nth", Expect::Int, 1, false},
        {L"(2 1 2 3)", L"nth", Expect::Int, 3, false},
        {L"(3 1 2 3)", L"nth", Expect::Nil, 0, false},
        {L"(+ 1 2 3)", L"nth", Expect::Nil, 0, false},
        {L"(2 1 2 +)", L"nth", Expect::SymbolPlus, 0, false},
    };
    const auto holds = [](const Uval& r, const Case& c) {
        // The results of or and and are judged by their truth value and may be of any defined
        // kind; the other logical functions have to return a real bool.
        const bool logical =
            std::wcscmp(c.function, L"or") == 0 || std::wcscmp(c.function, L"and") == 0;
        switch (c.expect) {
            case Expect::Nil:
                return r.isNil();
            case Expect::True:
            case Expect::False: {
                const bool wanted = c.expect == Expect::True;
                if (logical) return r.isDefined() && r.truthValue() == wanted;
                return r.kind() == UvalKindBool && r.truthValue() == wanted;
            }
            case Expect::Number:
                return r.hasIntValue() && r.intValue() == int32_t(c.value);
            case Expect::FloatNumber:
                return r.hasIntValue() && r.floatValue() == float(c.value);
            case Expect::DoubleNumber:
                return r.hasIntValue() && r.doubleValue() == c.value;
            case Expect::Int:
                return r.kind() == UvalKindInt && r.intValue() == int32_t(c.value);
            case Expect::Float:
                return r.kind() == UvalKindFloat && r.floatValue() == float(c.value);
            case Expect::Double:
                return r.kind() == UvalKindDouble && r.doubleValue() == c.value;
            case Expect::TripleX:
                // Only x is compared, which is enough while the vectors in these rows have three
                // equal components.
                return r.isTriple() && r.vec3Value().x == float(c.value);
            case Expect::AboutFloat:
                // 5.6 has no exact binary form, and its nearest float is about 1e-7 away from the
                // double in the row, so an exact comparison would fail.
                return r.kind() == UvalKindFloat && std::fabs(r.floatValue() - c.value) <= 1e-6;
            case Expect::AboutDouble:
                return r.kind() == UvalKindDouble && std::fabs(r.doubleValue() - c.value) <= 1e-6;
            case Expect::SymbolPlus:
                return IsSymbolNode(&r, internSymbol(L"+"));
        }
        return false;
    };
    for (const Case& c : cases) {
        Uval* arguments = NewTreeFromWcs(c.arguments);
        // The function is applied to the whole chain that starts at this first argument, not to
        // one cell.
        const Uval result = arguments->applyExpressionFunction(c.function);
        check(holds(result, c));
        // A result that still carried the link of the argument it was copied from would point into
        // the chain freed on the next line.
        if (!c.noSuccessorCheck) check(result.cdr() == nullptr);
        FreeUval(&arguments);
    }
    // A quotient that is not finite is an error: 2^512 / 2^-512 overflows.
    double a = 1;
    double b = 1;
    // After n rounds the quotient is 2^(2n): 2^1022 after 511 is the last finite one, and the next
    // round passes the range of a double. Both operands are themselves finite, so only the
    // division overflows.
    while (std::isfinite(a / b)) {
        a *= 2;
        b /= 2;
    }
    Uval* quotient = NewUvalList2(Uval::initDouble(a), Uval::initDouble(b));
    check(quotient->applyExpressionFunction(L"/").isNil());
    FreeUval(&quotient);
    check(atBaseline());
}

void ParserRun::commentsAndEnd() {
    Uval* tree = nullptr;
    // The comment runs to the end of its line and swallows the bracket, so the list stays open
    // until the bracket on the second line of the next text. A failed read must leave the tree
    // null.
    check(readTree(&tree, L"( 1 2 3;)") != Ok && tree == nullptr);
    check(readTree(&tree, L"( 1 2 3;)\n)") == Ok && tree != nullptr);
    FreeUval(&tree);
    check(readTree(&tree, L"( 1 2 3;)\\") != Ok && tree == nullptr);
    // The first text is a string without its closing quote, in which the semicolon starts no
    // comment; the second is a number followed by a character that does not end it.
    for (const wchar_t* text : {L"\" 1 2 3;)\\", L"123\\"}) {
        Uval fresh;
        check(fresh.readFirstFromWcs(text) != Ok && fresh.isNil());
    }
}

void ParserRun::errorContext() {
    Uval fresh;
    check(fresh.readFirstFromWcs(L"(1 2 3") != Ok && hasParseError());
    check(SameText(parseErrorMessage(), L"Unexpected end of file.\n"));
    check(parseErrorLine() == 0);
    check(std::wcsncmp(parseErrorContext(), L"[001]*", 6) == 0 &&
          WcsCountOccurrences(parseErrorContext(), L"[002]") == 0);
    check(fresh.readFirstFromWcs(L"(1 2 3\n(4 5 6\n(7 8 9\n(0xa)\n(0xb)\n(0xc)\n(0xd)\n(0xe)\n"
                                 L"#(0 0 (3)))))))") != Ok &&
          hasParseError());
    // The record keeps the message as it was given, with its key in braces still in front; it has
    // not been through a localizer.
    check(SameText(parseErrorMessage(),
                   L"{InvalidVectorContents}Invalid vector contents.  Only ints and floats "
                   L"allowed.\n"));
    check(parseErrorLine() == 8);
    check(WcsCountOccurrences(parseErrorContext(), L"[009]*") == 1 &&
          WcsCountOccurrences(parseErrorContext(), L"[003]") == 0);
}

}  // namespace

Result ParserUnitTest() {
    // This runs before the numbered tests and outside their flag. If it fails, the function
    // returns at once and no test line is logged.
    if (checkHashTablePrinting() != 0) return 1;
    ParserRun run;
    using Step = void (ParserRun::*)();
    // The order is binding: the names are matched by position, readingLists takes the baseline for
    // the steps after it, and growBuffers begins with the check that closes the strings step.
    constexpr Step kSteps[] = {
        &ParserRun::readingInts,       &ParserRun::readingLists,  &ParserRun::writingInts,
        &ParserRun::writingLists,      &ParserRun::truncation,    &ParserRun::writingFloats,
        &ParserRun::normalizingFloats, &ParserRun::readingFloats, &ParserRun::vectors,
        &ParserRun::symbols,           &ParserRun::strings,       &ParserRun::growBuffers,
        &ParserRun::listContext,       &ParserRun::listFunctions, &ParserRun::expressions,
        &ParserRun::commentsAndEnd,    &ParserRun::errorContext};
    int32_t number = 1;
    for (Step step : kSteps) {
        (run.*step)();
        // The line is logged after the step, so a step that crashes shows up as the first number
        // without a line.
        run.report(number++);
    }
    // The shared cell is still alive here, as it was when the baseline was taken, so an equal
    // count means that the steps left nothing behind. The number has reached 18 by now, the entry
    // for leaking.
    run.check(run.atBaseline());
    run.report(number);
    return run.passed ? Ok : 1;
}
