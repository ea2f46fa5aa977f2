// Tests of the S-expression printer beyond the stand-alone parser test: the JSON-compatible
// form, escapes, multi-line layout, values that cannot be printed and the growing prints that
// must then stop, deep trees, and the text of floats that are not finite.
#include <algorithm>
#include <cmath>
#include <cwchar>
#include <limits>
#include <string>

#include "CppUnitLite/TestHarness.h"
#include "values/FloatText.h"
#include "values/GrowBuffer.h"
#include "values/IntHashTable.h"
#include "values/SymbolTable.h"
#include "values/TextTestHelpers.h"
#include "values/Uval.h"
#include "values/UvalPrinter.h"
#include "values/UvalReader.h"
#include "values/UvalText.h"

struct UvalPrinterFixture : TestFixture {
    int32_t numUvals = 0;
    void setUp() override { numUvals = Uval::numUvals(); }
    void tearDown() override {
        UvalPrinter::jsonCompatible = false;
        CHECK_EQUAL(Uval::numUvals(), numUvals);
    }
};

namespace {

// The text read from the source printed back (one line, or JSON-compatible); the tree is freed.
std::wstring Reprinted(const wchar_t* source, bool json = false, bool multiLine = false) {
    Uval cell;
    cell.readFirstFromWcs(source);
    GrowBuffer buffer;
    UvalPrinter::jsonCompatible = json;
    cell.printToGrowBuffer(buffer, multiLine);
    UvalPrinter::jsonCompatible = false;
    if (cell.isList() && cell.listValue() != nullptr) cell.listValue()->freeChain();
    return buffer.text();
}

}  // namespace

TEST_F(UvalPrinter, PlainAndJsonCompatibleForms) {
    struct Case {
        const wchar_t* source;
        const wchar_t* plain;
        const wchar_t* json;
    };
    const Case cases[] = {
        {L"(1 2.0 3.0d)", L"(1 2.0 3.0d)", L"[1, 2.0, 3.0]"},
        {L"1.5d", L"1.5d", L"1.5"},
        {L"0.1d", L"0.1d", L"0.1"},
        {L"-0.10000000000000001d", L"-0.1d", L"-0.1"},
        {L"launch", L"launch", L"\"##launch\""},
        {L"#(1 1 1)", L"#(1 1 1)", L"[\"####vector\", 1, 1, 1]"},
        {L"#(10.0 10.0 10.0)", L"#(10.0 10.0 10.0)", L"[\"####vector\", 10.0, 10.0, 10.0]"},
        {L"(() true false)", L"(() true false)", L"[[], true, false]"},
        {L"\"foo\\\"bar\\\\ \\n\\t\"", L"\"foo\\\"bar\\\\ \\n\\t\"", L"\"foo\\\"bar\\\\ \\n\\t\""},
    };
    for (const Case& c : cases) {
        CHECK_EQUAL(0, CompareWcs(Reprinted(c.source).c_str(), c.plain));
        CHECK_EQUAL(0, CompareWcs(Reprinted(c.source, true).c_str(), c.json));
    }
}

// Every control character but tab and line feed is printed as the escape the reader takes back
// (JSON's own form), so every string the printer writes reads back to itself; the escape names
// those characters only.
TEST_F(UvalPrinter, ControlCharactersInStringsReadBack) {
    std::wstring controls;
    for (wchar_t c = 1; c < 0x20; ++c) controls += c;
    controls += wchar_t{0x7F};
    for (const wchar_t c : controls) {
        const wchar_t text[] = {L'a', c, L'"', c, L'b', 0};
        const Uval value = Uval::initWcsValue(text);
        for (const bool json : {false, true}) {
            GrowBuffer buffer;
            UvalPrinter::jsonCompatible = json;
            CHECK_EQUAL(Ok, value.printToGrowBuffer(buffer, false));
            UvalPrinter::jsonCompatible = false;
            const std::wstring printed = buffer.text();
            CHECK_EQUAL(0, std::count_if(printed.begin(), printed.end(),
                                         [](wchar_t p) { return p < 0x20 || p == 0x7F; }));
            Uval back;
            CHECK_EQUAL(Ok, back.readFirstFromWcs(printed.c_str()));
            CHECK_EQUAL(0, CompareWcs(back.wcsValue(), text));
        }
    }
    CHECK_EQUAL(0, CompareWcs(Reprinted(L"\"\\u0001\\u001F\\u007f\\n\"").c_str(),
                              L"\"\\u0001\\u001f\\u007f\\n\""));
    for (const wchar_t* refused : {L"\"\\u0041\"", L"\"\\u0009\"", L"\"\\u0000\"", L"\"\\u00e9\"",
                                   L"\"\\u001\"", L"\"\\u01\"", L"\"\\u",
                                   L"\"a\x01"
                                   L"b\""}) {
        Uval cell;
        CHECK_EQUAL(1, cell.readFirstFromWcs(refused));
    }
}

TEST_F(UvalPrinter, MultiLineIndentsNestedLists) {
    CHECK_EQUAL(0, CompareWcs(Reprinted(L"(a (b (c)) () d)", false, true).c_str(),
                              L"(a \n    (b \n        (c)) () d)"));
}

TEST_F(UvalPrinter, PointersAndHashTablesInPlainOutput) {
    int32_t target = 0;
    const Uval pointer = Uval::initPointer(&target);
    wchar_t text[64];
    int32_t written = 0;
    CHECK_EQUAL(Ok, pointer.printToWcsBuffer(text, 64, &written, false));
    wchar_t wanted[64];
    std::swprintf(wanted, 64, L"#0x%.2llx",
                  static_cast<unsigned long long>(reinterpret_cast<uintptr_t>(&target)));
    CHECK_EQUAL(0, CompareWcs(text, wanted));
    // A table has no plain text, and that is no failure.
    IntHashTable* table = NewIntHashTable();
    CHECK_EQUAL(Ok, Uval::initHashTable(table).printToWcsBuffer(text, 64, &written, false));
    CHECK_EQUAL(0, written);
    deleteIntHashTable(table);
}

TEST_F(UvalPrinter, GrowingPrintsStopAtValuesThatCannotBePrinted) {
    Uval* tree = NewTreeFromWcs(L"(1 (2 3) 4)");
    tree->cdr()->listValue()->setEndOfInput();
    GrowBuffer buffer;
    const int32_t capacity = buffer.capacity();
    CHECK_EQUAL(1, tree->printChainToGrowBuffer(buffer, false));
    CHECK_EQUAL(0, CompareWcs(buffer.text(), L"(1 ("));
    CHECK_EQUAL(capacity, buffer.capacity());  // no growth for a value no room would fit
    CHECK_EQUAL(1, Uval().printToGrowBuffer(buffer, false));
    CHECK_EQUAL(0, CompareWcs(internedWcsFromUval(Uval()), L""));
    FreeUval(&tree);
}

TEST_F(UvalPrinter, GrowingPrintsDoubleUntilTheTextFits) {
    std::wstring text = L"(";
    for (int32_t i = 0; i < 3000; ++i) text += L"12345 ";
    text += L"\"end\")";
    Uval* tree = NewTreeFromWcs(text.c_str());
    GrowBuffer buffer;
    CHECK_EQUAL(Ok, printUvalChainToGrowBuffer(tree, buffer, false));
    CHECK_EQUAL(0, CompareWcs(buffer.text(), text.c_str()));
    CHECK_EQUAL(32768, buffer.capacity());
    FreeUval(&tree);
}

// Names, strings and numbers are copied as runs; a buffer too small for the text holds as much
// of it as fits, cut wherever the capacity falls, as a character at a time would leave it.
TEST_F(UvalPrinter, ShortBuffersHoldThePrefixThatFits) {
    const wchar_t* text =
        L"(fireworkInstance \"Shell \\\"7\\\"\\n\\tend\" (:launchPosition #(-57.3 0.0 12.25)) "
        L"0.5d 123456 -17 (()) x)";
    Uval cell;
    CHECK_EQUAL(Ok, cell.readFirstFromWcs(text));
    const auto length = static_cast<int32_t>(std::wcslen(text));
    std::wstring buffer(static_cast<size_t>(length) + 1, L'#');
    int32_t cut = 0;
    for (int32_t capacity = 1; capacity <= length + 1; ++capacity) {
        int32_t written = -1;
        const Result result = cell.printToWcsBuffer(buffer.data(), capacity, &written, false);
        const int32_t wanted = std::min(capacity - 1, length);
        if (result != (capacity > length ? Ok : 1) || written != wanted ||
            std::wcsncmp(buffer.c_str(), text, static_cast<size_t>(wanted)) != 0 ||
            buffer[static_cast<size_t>(wanted)] != 0) {
            cut = capacity;
            break;
        }
    }
    CHECK_EQUAL(cut, 0);
    cell.listValue()->freeChain();
}

TEST_F(UvalPrinter, DeepTreesPrintAndReadBack) {
    std::wstring text;
    for (int32_t i = 0; i < kMaxReadNestingDepth; ++i) text += L"(";
    for (int32_t i = 0; i < kMaxReadNestingDepth; ++i) text += L")";
    Uval cell;
    CHECK_EQUAL(Ok, cell.readFirstFromWcs(text.c_str()));
    GrowBuffer buffer;
    CHECK_EQUAL(Ok, cell.printToGrowBuffer(buffer, false));
    CHECK_EQUAL(0, CompareWcs(buffer.text(), text.c_str()));
    cell.listValue()->freeChain();
}

TEST_F(UvalPrinter, FloatsThatAreNotFiniteLoseTheirNumberText) {
    const float infinity = std::numeric_limits<float>::infinity();
    struct Case {
        float value;
        const wchar_t* text;
    };
    const Case cases[] = {
        {infinity, L""},      {-infinity, L"-"},    {std::numeric_limits<float>::quiet_NaN(), L""},
        {-0.0f, L"-0.0"},     {0.5f, L"0.5"},       {1e-5f, L"1.0e-5"},
        {0.0001f, L"0.0001"}, {999999.5f, L"1.0e6"}};
    for (const Case& c : cases) {
        wchar_t text[32];
        CHECK_EQUAL(Ok, WcsFromFloat(text, 32, c.value));
        CHECK_EQUAL(0, CompareWcs(text, c.text));
    }
    wchar_t small[4];
    CHECK_EQUAL(1, WcsFromFloat(small, 4, 1234.0f));  // "1234.0" and its NUL need 7
    CHECK_EQUAL(Ok, WcsFromFloat(small, 4, 1.5f));
}

TEST_F(UvalPrinter, TrimFloatTextRefusesWhatIsNoFormattedNumber) {
    struct Case {
        const wchar_t* source;
        int32_t capacity;
        const wchar_t* text;
    };
    const Case cases[] = {{L"inf", 32, L""},     {L"-nan", 32, L"-"},   {L"12", 32, L"12"},
                          {L"1.5x", 32, L"1.5"}, {L"1.0e", 32, L"1.0"}, {L"1.25", 3, L"1."}};
    for (const Case& c : cases) {
        wchar_t text[32];
        int32_t length = -1;
        CHECK_EQUAL(1, trimFloatText(text, c.capacity, &length, c.source));
        CHECK_EQUAL(0, CompareWcs(text, c.text));
        CHECK_EQUAL(static_cast<int32_t>(std::wcslen(c.text)), length);
    }
    // An exponent of three digits does not fit the form.
    const std::wstring hundredDigits = L"1" + std::wstring(100, L'0') + L".";
    wchar_t text[256];
    int32_t length = 0;
    CHECK_EQUAL(1, trimFloatText(text, 256, &length, hundredDigits.c_str()));
    const std::wstring ninetyDigits = L"1" + std::wstring(90, L'0') + L".";
    CHECK_EQUAL(Ok, trimFloatText(text, 256, &length, ninetyDigits.c_str()));
    CHECK_EQUAL(0, CompareWcs(text + length - 3, L"e90"));
}

TEST_F(UvalPrinter, TheLargestDoublesPrintAsTextsThatReadBack) {
    const double largest = std::numeric_limits<double>::max();
    struct Case {
        double value;
        const wchar_t* text;
        double readBack;
    };
    // Rounded to 15 digits the largest doubles would read as 1.79769313486232e308, above the
    // largest double: they are cut to the 15 digits below it instead.
    const Case cases[] = {
        {largest, L"1.79769313486231e308d", 1.79769313486231e308},
        {-largest, L"-1.79769313486231e308d", -1.79769313486231e308},
        {std::nextafter(largest, 0.0), L"1.79769313486231e308d", 1.79769313486231e308},
        {1.7976931348623149e308, L"1.79769313486231e308d", 1.79769313486231e308},
        {1.79769313486226e308, L"1.79769313486226e308d", 1.79769313486226e308},
        {1.0e308, L"1.0e308d", 1.0e308},
    };
    for (const Case& c : cases) {
        wchar_t text[64];
        int32_t written = 0;
        CHECK_EQUAL(Ok, Uval::initDouble(c.value).printToWcsBuffer(text, 64, &written, false));
        CHECK_EQUAL(0, CompareWcs(text, c.text));
        Uval back;
        CHECK_EQUAL(Ok, back.readFirstFromWcs(text));
        CHECK_EQUAL(UvalKindDouble, back.kind());
        CHECK(back.doubleValue() == c.readBack);
    }
    // Fewer digits cut the same way, borrowing across the digits: 1.80e308 would overflow.
    char formatted[32];
    FormatGeneralWithPoint(formatted, largest, 3);
    CHECK_EQUAL(0, CompareChars(formatted, "1.79e+308"));
    FormatGeneralWithPoint(formatted, largest, 17);
    CHECK_EQUAL(0, CompareChars(formatted, "1.7976931348623157e+308"));
}
