// Tests of the S-expression reader: the number forms and what ends them, lists and vectors with
// the cells they leave, strings and names, the parse-error record and its excerpt, and hostile
// input (deep nesting, long and overflowing numbers, stray bytes) that must fail cleanly.
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <cwchar>
#include <string>

#include "CppUnitLite/TestHarness.h"
#include "maths/Vec3.h"
#include "values/ParseError.h"
#include "values/Symbol.h"
#include "values/SymbolTable.h"
#include "values/TextTestHelpers.h"
#include "values/Uval.h"
#include "values/UvalLexer.h"
#include "values/UvalReader.h"

// Every read is followed by freeing what it gave, so the raw live count must come back even;
// names are interned before the snapshot where a test needs them counted.
struct UvalReaderFixture : TestFixture {
    int32_t numUvals = 0;
    void setUp() override { numUvals = Uval::numUvals(); }
    void tearDown() override { CHECK_EQUAL(Uval::numUvals(), numUvals); }
};

namespace {

// Reads into a fresh cell; frees a list it gives. Gives the result, the stop offset and the
// kind read (the cell's int value in intValue).
struct ReadOutcome {
    // The defaults cannot pass for a good read: 1 is the failure result, and no kind is numbered
    // -1. stopped stays -1 when the reader gives no end pointer, so an offset of 0 still means a
    // stop at the start.
    Result result = 1;
    ptrdiff_t stopped = -1;
    int32_t kind = -1;
    int32_t intValue = 0;
    double doubleValue = 0;
};

// The outcome is a plain copy of what the cell held, so it can be compared after the cell and its
// list are gone. A kind of UvalKindList in it tells only that a list was read, since the elements
// are freed before the return.
ReadOutcome ReadText(const wchar_t* text) {
    Uval cell;
    const wchar_t* end = nullptr;
    ReadOutcome outcome;
    outcome.result = cell.readFromWcs(text, &end);
    // The offset counts wide characters from the start of the text, so 1234( stops at 4, on the
    // parenthesis.
    outcome.stopped = end == nullptr ? -1 : end - text;
    outcome.kind = cell.kind();
    outcome.intValue = cell.intValue();
    outcome.doubleValue = cell.doubleValue();
    if (cell.isList()) cell.listValue()->freeChain();
    return outcome;
}

}  // namespace

TEST_F(UvalReader, NumbersReadByTheirForm) {
    struct Case {
        const wchar_t* text;
        int32_t kind;
        // Held as a double, which represents each int32_t and each float exactly, so one == serves
        // the int, float and double rows. Rows whose decimal has no exact float carry the f
        // suffix: -0.01 as a double differs from -0.01f widened to a double.
        double value;
        ptrdiff_t stopped;
    };
    // The character that ends a number stays unread, whether it is a blank, a parenthesis, a
    // semicolon or #(, while the d of a double counts as part of it: 5.0 before a blank stops at
    // 3, 0.5d at 4. 0xffffffff wraps to -1 the way 2147483648 wraps to the smallest int.
    const Case cases[] = {
        {L"1234", UvalKindInt, 1234, 4},
        {L"0001", UvalKindInt, 1, 4},
        {L"-1234", UvalKindInt, -1234, 5},
        {L"0x1234", UvalKindInt, 4660, 6},
        {L"-0x1234", UvalKindInt, -4660, 7},
        {L"0xABCdef", UvalKindInt, 0xABCdef, 8},
        {L"2147483648", UvalKindInt, -2147483648.0, 10},  // wraps as 32-bit arithmetic does
        {L"0xffffffff", UvalKindInt, -1, 10},
        {L"1234(", UvalKindInt, 1234, 4},
        {L"1234#(", UvalKindInt, 1234, 4},
        {L"1234;", UvalKindInt, 1234, 4},
        {L"1.", UvalKindFloat, 1, 2},
        {L".5 ", UvalKindFloat, 0.5, 2},
        {L"-.01", UvalKindFloat, -0.01f, 4},
        {L"1.e2", UvalKindFloat, 100, 4},
        {L"5.0 ", UvalKindFloat, 5, 3},
        {L".9e+10 ", UvalKindFloat, 9e9f, 6},
        {L"1.0E10)", UvalKindFloat, 1e10f, 6},
        {L"1.0e-40", UvalKindFloat, 1e-40f, 7},  // subnormal, as the C library reads it
        {L"1.0e-50", UvalKindFloat, 0, 7},       // underflows to zero
        {L"0.5d", UvalKindDouble, 0.5, 4},
        {L"27.0D", UvalKindDouble, 27, 5},
        {L"1.0e-400d", UvalKindDouble, 0, 9},
        {L"1.0e300d", UvalKindDouble, 1e300, 8},
    };
    for (const Case& c : cases) {
        const ReadOutcome read = ReadText(c.text);
        CHECK_EQUAL(Ok, read.result);
        CHECK_EQUAL(c.kind, read.kind);
        CHECK_EQUAL(c.stopped, read.stopped);
        // The int rows pass through here too, since doubleValue widens an int: 0x1234 compares as
        // 4660.0.
        CHECK(read.doubleValue == c.value);
    }
}

TEST_F(UvalReader, MalformedTokensFailWithTheirMessage) {
    struct Case {
        const wchar_t* text;
        const wchar_t* message;
    };
    constexpr wchar_t kInvalid[] = L"Invalid character sequence.\n";
    constexpr wchar_t kNotOutside[] = L"Character not allowed outside of a string.\n";
    // Several rows lie close to a text that reads well: 1234# fails where 1234#( gives a number,
    // 0X12 has its prefix in upper case, 0x-1234 has the sign after the prefix, and -a fails
    // though a lone - is a name. 1.0e39 is too large for a float and 1.0e400d for a double, while
    // underflow to zero is accepted in the test above.
    const Case cases[] = {
        {L"1234x", kInvalid},
        {L"1234#", kInvalid},
        {L"1234f", kInvalid},
        {L"0x", kInvalid},
        {L"0X12", kInvalid},
        {L"0x-1234", kInvalid},
        {L"--1234", kInvalid},
        {L"-1234x", kInvalid},
        {L"-0x", kInvalid},
        {L"-0x1234x", kInvalid},
        {L"-a", kInvalid},
        {L"5.0x", kInvalid},
        {L"1.0e", kInvalid},
        {L"1e1000000", kInvalid},
        {L"{", kInvalid},
        {L"1.0e39", kInvalid},  // a float that overflows to infinity
        {L"-1.0e39", kInvalid},
        {L"1.0e400d", kInvalid},  // a double that overflows
        {L".", kNotOutside},
        {L"'a", kNotOutside},
        {L"[", kNotOutside},
        {L"@", kNotOutside},
        {L"#a", L"The # character must be followed by open parenthesis.\n"},
        {L"\\n",
         L"Backslash can only be used inside strings to quote characters: \\n, \\t, "
         L"\\\\ and \\\".\n"},
        {L"\r", L"Encountered unprintable ASCII character other than tab or newline.\n"},
        {L"\x80", L"Encountered unprintable ASCII character other than tab or newline.\n"},
        {L"\x4E00", L"Encountered unprintable ASCII character other than tab or newline.\n"},
        {L"\"a\\qb\"",
         L"Invalid String.  Only printable characters and \\n, \\t, \\\\ and "
         L"\\\" allowed inside quotes.\n"},
        {L"\"abc",
         L"Invalid String.  Only printable characters and \\n, \\t, \\\\ and \\\" "
         L"allowed inside quotes.\n"},
        {L")", L"Unexpected close parenthesis.\n"},
        {L"(1 2", L"Unexpected end of file.\n"},
    };
    for (const Case& c : cases) {
        const ReadOutcome read = ReadText(c.text);
        // A failed read gives 1 and leaves the cell nil, so no half-built value reaches the
        // caller. The message has to be compared before the next row is read, because the record
        // belongs to the latest read.
        CHECK_EQUAL(1, read.result);
        CHECK_EQUAL(UvalKindNil, read.kind);
        CHECK(hasParseError());
        CHECK_EQUAL(0, CompareWcs(parseErrorMessage(), c.message));
    }
}

TEST_F(UvalReader, NumberTextsLongerThanTheWorkBufferAreRefused) {
    std::wstring digits(kMaxNumberLength - 2, L'1');
    // The two characters of 1. and kMaxNumberLength - 2 digits fill the limit exactly, which the
    // next check confirms before the boundary is relied on.
    const std::wstring fits = L"1." + digits.substr(0, kMaxNumberLength - 2);
    CHECK_EQUAL(static_cast<size_t>(kMaxNumberLength), fits.size());
    CHECK_EQUAL(UvalKindFloat, ReadText(fits.c_str()).kind);
    // One digit past the limit. The value is still about 1.11, well within a float, so the length
    // alone can be the reason for the refusal.
    const std::wstring tooLong = fits + L"1";
    const ReadOutcome read = ReadText(tooLong.c_str());
    CHECK_EQUAL(1, read.result);
    CHECK_EQUAL(0, CompareWcs(parseErrorMessage(), L"Invalid character sequence.\n"));
    // An int of any length accumulates in place and needs no buffer.
    CHECK_EQUAL(UvalKindInt, ReadText(std::wstring(400, L'7').c_str()).kind);
}

TEST_F(UvalReader, SingleNumberReaders) {
    int32_t i = 0;
    float f = 0;
    double d = 0;
    // Text after the blank is ignored, so this gives 16 whatever follows.
    CHECK_EQUAL(Ok, IntFromWcs(L"0x10 rest", &i));
    CHECK_EQUAL(16, i);
    CHECK_EQUAL(1, IntFromWcs(L"5.0", &i));
    CHECK_EQUAL(1, IntFromWcs(L"5a", &i));
    CHECK_EQUAL(16, i);  // untouched by a failure
    CHECK_EQUAL(Ok, FloatFromWcs(L"5.5 ", &f));
    CHECK(f == 5.5f);
    // A float needs its decimal point and must not carry the d, while a double needs the d, so 5.0
    // is refused by DoubleFromWcs below.
    CHECK_EQUAL(1, FloatFromWcs(L"5", &f));
    CHECK_EQUAL(1, FloatFromWcs(L"5.0d", &f));
    CHECK_EQUAL(1, FloatFromWcs(L"5.0x", &f));
    CHECK_EQUAL(Ok, DoubleFromWcs(L"0.25d", &d));
    CHECK(d == 0.25);
    CHECK_EQUAL(1, DoubleFromWcs(L"5.0", &d));
    CHECK_EQUAL(1, DoubleFromWcs(nullptr, &d));
}

// Plain decimals are read in one pass and converted straight from the wide text; every text,
// read as a float or a double, by the reader or by the single-number readers, must give the value
// the general conversion (std::from_chars of the same characters) gives, to the bit.
TEST_F(UvalReader, NumberTextsConvertAsTheGeneralConversionDoes) {
    // A fixed seed gives the same 20000 texts on each run, so a mismatch can be reproduced.
    uint64_t state = 0x9E3779B97F4A7C15ull;
    const auto next = [&state](uint64_t range) {
        // The arithmetic is meant to wrap at 64 bits. The upper 31 bits are used because the low
        // bits of such a generator repeat after short cycles. range must not be 0; the result lies
        // between 0 and range - 1.
        state = state * 6364136223846793005ull + 1442695040888963407ull;
        return (state >> 33) % range;
    };
    // Bit patterns are compared because == takes -0.0 and 0.0 as equal, and the sign of a text
    // such as -.0 must survive.
    const auto bits = [](double value) {
        uint64_t pattern = 0;
        std::memcpy(&pattern, &value, sizeof value);
        return pattern;
    };
    for (int32_t i = 0; i < 20000; ++i) {
        std::string text = next(2) == 0 ? "-" : "";
        const uint64_t integerDigits = next(12);
        // Without integer digits at least one fraction digit is drawn, since a lone point is no
        // number. Otherwise the fraction may be empty, which gives texts like 12. with nothing
        // after the point. Up to 11 plus 23 digits go well past the 17 that identify a double, so
        // the rounding of long texts is covered too.
        const uint64_t fractionDigits = integerDigits == 0 ? 1 + next(12) : next(24);
        for (uint64_t d = 0; d < integerDigits; ++d) text += static_cast<char>('0' + next(10));
        text += '.';
        for (uint64_t d = 0; d < fractionDigits; ++d) text += static_cast<char>('0' + next(10));
        // About a third of the texts get an exponent, from e-0 to e-29 or from E0 to E29. Eleven
        // digits with E29 come near 1e40, beyond a float but far inside a double, so the refusal
        // of large floats is exercised while wanted stays finite.
        if (next(3) == 0) {
            text += next(2) == 0 ? "e-" : "E";
            text += std::to_string(next(30));
        }
        double wanted = 0.0;
        std::from_chars(text.data(), text.data() + text.size(), wanted);
        // Floats refuse what would round to an infinity.
        const bool floatFits = std::fabs(wanted) < 0x1.ffffffp+127;
        // The bound lies halfway between the largest float, 0x1.fffffep+127, and 2^128; from there
        // on rounding to nearest gives infinity, so the cast is made only below it. The expected
        // float is the double rounded a second time, which can differ in the last bit from
        // rounding the digits straight to a float.
        const double wantedFloat = floatFits ? static_cast<float>(wanted) : 0.0;
        const std::wstring wide(text.begin(), text.end());
        const ReadOutcome asFloat = ReadText(wide.c_str());
        const ReadOutcome asDouble = ReadText((wide + L"d").c_str());
        double single = 0.0;
        float singleFloat = 0.0f;
        const bool singleDoubleRead = DoubleFromWcs((wide + L"d").c_str(), &single) == Ok;
        const bool singleFloatRead = FloatFromWcs(wide.c_str(), &singleFloat) == Ok;
        // The doubles must match for each text. Floats are compared only when the text fits;
        // otherwise both float readers must have refused it, which the comparisons with floatFits
        // check in either direction.
        const bool same =
            asDouble.kind == UvalKindDouble && bits(asDouble.doubleValue) == bits(wanted) &&
            singleDoubleRead && bits(single) == bits(wanted) &&
            (asFloat.kind == UvalKindFloat) == floatFits && singleFloatRead == floatFits &&
            (!floatFits || (bits(asFloat.doubleValue) == bits(wantedFloat) &&
                            bits(singleFloat) == bits(wantedFloat)));
        // The report is built only on a mismatch. %a prints the exact binary value, and the text
        // in front names the input. The return below stops at the first mismatch, so one cause
        // does not fill the log.
        if (!same) {
            char read[96];
            std::snprintf(read, sizeof read, "%a %a %a %a", asDouble.doubleValue, single,
                          asFloat.doubleValue, static_cast<double>(singleFloat));
            char expected[96];
            std::snprintf(expected, sizeof expected, "%a %a %a %a", wanted, wanted, wantedFloat,
                          wantedFloat);
            CHECK_EQUAL((text + " " + expected).c_str(), (text + " " + read).c_str());
            return;
        }
    }
}

// Interning the same text gives the same Symbol, so names are compared by pointer here, and a
// string cell by the name pointer of its symbol. Equal letters held in a second copy would fail
// these checks.
TEST_F(UvalReader, AtomsNamesAndStrings) {
    Symbol* minus = internSymbol(L"-");
    Symbol* aMinus1 = internSymbol(L"a-1");
    Symbol* plus = internSymbol(L"+1234");
    Symbol* keyword = internSymbol(L":caliber");
    Symbol* trueish = internSymbol(L"truest");
    const wchar_t* quoted = internSymbol(L"say \"hi\"\\\n\tend")->name;
    const wchar_t* continued = internSymbol(L"ab")->name;
    Uval cell;
    struct NameCase {
        const wchar_t* text;
        Symbol* symbol;
    };
    // A minus alone or inside a word does not start a number, nor does a leading plus. truest
    // shows that true is matched against the whole word and not against its beginning.
    for (const NameCase& c :
         {NameCase{L"-", minus}, NameCase{L"a-1", aMinus1}, NameCase{L"+1234", plus},
          NameCase{L":caliber ", keyword}, NameCase{L"truest", trueish}}) {
        CHECK_EQUAL(Ok, cell.readFirstFromWcs(c.text));
        CHECK_EQUAL(UvalKindSymbol, cell.kind());
        CHECK_EQUAL(c.symbol, cell.symbolValue());
    }
    CHECK_EQUAL(Ok, cell.readFirstFromWcs(L"true"));
    CHECK_EQUAL(UvalKindBool, cell.kind());
    CHECK(cell.truthValue());
    CHECK_EQUAL(Ok, cell.readFirstFromWcs(L"false)"));
    CHECK_EQUAL(UvalKindBool, cell.kind());
    CHECK(!cell.truthValue());
    // Once the C++ escapes are resolved, the reader sees a backslash and a second character for
    // each escape and must turn the pairs into a quote, a backslash, a line feed and a tab.
    CHECK_EQUAL(Ok, cell.readFirstFromWcs(L"\"say \\\"hi\\\"\\\\\\n\\tend\""));
    CHECK_EQUAL(UvalKindString, cell.kind());
    CHECK_EQUAL(quoted, cell.wcsValue());
    // The backslash is followed by a real line feed here, and both vanish, so the two lines join
    // to ab.
    CHECK_EQUAL(Ok, cell.readFirstFromWcs(L"\"a\\\nb\""));  // a continued line
    CHECK_EQUAL(continued, cell.wcsValue());
    CHECK_EQUAL(Ok, cell.readFirstFromWcs(L"\"\""));  // the empty text, interned once
    CHECK_EQUAL(internSymbol(L"")->name, cell.wcsValue());
    CHECK_EQUAL(Ok, cell.readFirstFromWcs(L"\"\\\"\""));  // an escape at the start
    CHECK_EQUAL(internSymbol(L"\"")->name, cell.wcsValue());
    // Each byte sits in a wide character of its own, so C3 A9 must come back as two characters and
    // not joined into one.
    CHECK_EQUAL(Ok, cell.readFirstFromWcs(L"\"caf\xC3\xA9\""));  // UTF-8 bytes stay as they are
    CHECK_EQUAL(0, CompareWcs(cell.wcsValue(), L"caf\xC3\xA9"));
    // C3 opens a two-byte sequence, and the quote after it is no continuation byte, so the string
    // is refused.
    CHECK_EQUAL(1, cell.readFirstFromWcs(L"\"caf\xC3\""));  // a cut sequence
}

TEST_F(UvalReader, ListsVectorsAndTheirEnds) {
    Uval* tree = nullptr;
    // readTree gives the element chain of the first list, not a cell holding it, so the length is
    // 4: the 1, the nested list, the empty list and the vector. What follows the closing
    // parenthesis is ignored.
    CHECK_EQUAL(Ok, readTree(&tree, L" ( 1 (2 #(1 2 3)) () #(1.5 2 3) ) trailing"));
    CHECK_EQUAL(4, Uval::length(tree));
    const Uval* inner = tree->cdr()->listValue();
    CHECK_EQUAL(UvalKindIntTriple, inner->cdr()->kind());
    CHECK_EQUAL(UvalKindList, tree->cdr()->cdr()->kind());
    CHECK(tree->cdr()->cdr()->listValue() == nullptr);
    // A single float among the components makes the whole vector a float triple, so the 2 is read
    // as 2.0; the vector 1 2 3 above stayed an int triple.
    const Uval* floats = tree->cdr()->cdr()->cdr();
    CHECK_EQUAL(UvalKindFloatTriple, floats->kind());
    CHECK(floats->vec3Value().x == 1.5f && floats->vec3Value().y == 2.0f);
    FreeUval(&tree);

    const wchar_t* end = nullptr;
    CHECK_EQUAL(Ok, readTreePrefix(&tree, L"(a) (b)", &end));
    // The end lies right after the closing parenthesis with the blank still unread, so a caller
    // can go on from there.
    CHECK_EQUAL(0, CompareWcs(end, L" (b)"));
    FreeUval(&tree);
    // Comments and blanks alone are the end of the input, not an error; no tree for them.
    CHECK_EQUAL(UvalKindEndOfInput, ReadText(L" ; only a comment\n\t").kind);
    // Just a distinct non-null address to compare with; no Uval lives there, so it must not be
    // dereferenced or freed.
    Uval* fallback = reinterpret_cast<Uval*>(&end);
    CHECK_EQUAL(1, readTree(&tree, L"; nothing"));
    CHECK(tree == nullptr);
    CHECK_EQUAL(1, readTree(&tree, L"1234"));
    CHECK_EQUAL(fallback, NewTreeFromWcsOr(L"(1 2", fallback));
    // An empty list has no elements, so its chain is null even though the text is valid.
    CHECK(NewTreeFromWcs(L"()") == nullptr);
    // A comment swallows the closing parenthesis up to the line feed.
    CHECK_EQUAL(1, readTree(&tree, L"( 1 2 3;)"));
    // The line feed ends the comment, so the second parenthesis closes the list while the first
    // stays hidden.
    CHECK_EQUAL(Ok, readTree(&tree, L"( 1 2 3;)\n)"));
    CHECK_EQUAL(3, Uval::length(tree));
    FreeUval(&tree);
    // A comment may not hide a control character.
    CHECK_EQUAL(1, readTree(&tree, L"(1 ; a\rb\n)"));
}

TEST_F(UvalReader, VectorErrors) {
    struct Case {
        const wchar_t* text;
        const wchar_t* message;
    };
    constexpr wchar_t kContents[] =
        L"{InvalidVectorContents}Invalid vector contents.  Only ints and floats allowed.\n";
    constexpr wchar_t kNeedsClose[] = L"Vector needs close parenthesis.\n";
    // The message follows from how far the read gets. In #(1 2) the parenthesis stands where the
    // third number is due. In #(1 2 (3 the inner list fails first with its own message, while the
    // finished (3 4) is refused as contents. After three numbers, a further value or the end of
    // the text gives kNeedsClose. A double is refused although it is a number.
    const Case cases[] = {
        {L"#(1 2)", L"Unexpected close parenthesis.\n"},
        {L"#(1 2 ())", kContents},
        {L"#(1 2 (3 4))", kContents},
        {L"#(1 2 #(1 2 3))", kContents},
        {L"#(1 2.0d 3)", kContents},
        {L"#(1 a 3)", kContents},
        {L"#(1 2", kContents},
        {L"#(1 2 (3", L"Unexpected end of file.\n"},
        {L"#(1 2 3 4)", kNeedsClose},
        {L"#(1 2 3", kNeedsClose},
        {L"(#(1 2 3 x)", kNeedsClose},
    };
    for (const Case& c : cases) {
        const ReadOutcome read = ReadText(c.text);
        CHECK_EQUAL(1, read.result);
        CHECK_EQUAL(0, CompareWcs(parseErrorMessage(), c.message));
    }
}

TEST_F(UvalReader, ErrorExcerptShowsNumberedLinesAroundTheError) {
    CHECK_EQUAL(1, ReadText(L"(1 2 3").result);
    // Lines count from 0 here but from 001 in the excerpt. The star marks the line of the error,
    // and the [ERROR] marker is absent because the error lies at the end of the text.
    CHECK_EQUAL(0, parseErrorLine());
    CHECK_EQUAL(0, CompareWcs(parseErrorContext(), L"[001]*  (1 2 3\n"));

    CHECK_EQUAL(1, ReadText(L"(a\n b\n c 1x\n d\n e\n f\n g)").result);
    CHECK_EQUAL(2, parseErrorLine());
    // The marker goes right before the offending token 1x. The seventh line is left out: the
    // excerpt ends three lines after the error.
    CHECK_EQUAL(0, CompareWcs(parseErrorContext(),
                              L"[001]   (a\n[002]    b\n[003]*   c [ERROR]1x\n[004]    d\n"
                              L"[005]    e\n[006]    f\n"));

    CHECK_EQUAL(1, ReadText(L"(1 2 3\n(4 5 6\n(7 8 9\n(0xa)\n(0xb)\n(0xc)\n(0xd)\n(0xe)\n"
                            L"#(0 0 (3)))))))")
                       .result);
    CHECK_EQUAL(8, parseErrorLine());
    // With the error on the last line the excerpt reaches back five lines and drops the first
    // three. For a bad vector the marker stands right after #( and not at the (3) that made it
    // fail.
    CHECK_EQUAL(0, CompareWcs(parseErrorContext(),
                              L"[004]   (0xa)\n[005]   (0xb)\n[006]   (0xc)\n[007]   (0xd)\n"
                              L"[008]   (0xe)\n[009]*  #([ERROR]0 0 (3)))))))\n"));

    // A successful read clears the flag; the record is no longer handed out.
    CHECK_EQUAL(Ok, ReadText(L"1").result);
    CHECK(!hasParseError());
    // This is -1 rather than 0 because 0 is the number of the first line.
    CHECK_EQUAL(-1, parseErrorLine());
    CHECK(parseErrorMessage() == nullptr && parseErrorContext() == nullptr);
    CHECK_EQUAL(1, logParseError(L"/shows/a.zes"));
}

TEST_F(UvalReader, NullTextIsAnEmptyStringError) {
    // The cell and end start with values that a change would show in: end must become null, but
    // the 5 must survive, unlike after malformed text, which leaves the cell nil.
    Uval cell = Uval::initInt(5);
    const wchar_t* end = L"x";
    CHECK_EQUAL(1, cell.readFromWcs(nullptr, &end));
    CHECK(end == nullptr);
    CHECK_EQUAL(5, cell.intValue());  // untouched
    CHECK_EQUAL(0, CompareWcs(parseErrorMessage(), L"Empty string.\n"));
    CHECK_EQUAL(0, CompareWcs(parseErrorContext(), L""));
    CHECK_EQUAL(0, parseErrorLine());
    // A null text leaves a record as a malformed one does, so there is something to log and the
    // result is Ok, not the 1 given without a record.
    CHECK_EQUAL(Ok, logParseError(L"/shows/a.zes"));
}

TEST_F(UvalReader, AFailedReadFreesTheListItOverwrites) {
    Uval cell;
    Uval sibling;
    CHECK_EQUAL(Ok, cell.readFirstFromWcs(L"(1 (2 3) 4)"));
    // sibling is a local, so the failed read must drop the link to it without freeing it. The five
    // heap cells of the old list must go, which tearDown checks through the live count.
    cell.setNext(&sibling);
    CHECK_EQUAL(1, cell.readFirstFromWcs(L"(5 6"));
    CHECK_EQUAL(UvalKindNil, cell.kind());
    CHECK(cell.cdr() == nullptr);
}

TEST_F(UvalReader, DeepNestingFailsAtTheLimitWithoutRecursion) {
    // Puts the same number of closings after the 1 as openings before it, so a depth of 2 gives
    // ((1)).
    const auto nested = [](int32_t depth, const wchar_t* open) {
        std::wstring text;
        for (int32_t i = 0; i < depth; ++i) text += open;
        text += L"1";
        for (int32_t i = 0; i < depth; ++i) text += L")";
        return text;
    };
    Uval* tree = nullptr;
    // The limit itself is still allowed; one level more, below, is refused.
    CHECK_EQUAL(Ok, readTree(&tree, nested(kMaxReadNestingDepth, L"(").c_str()));
    FreeUval(&tree);
    const std::wstring tooDeep = nested(kMaxReadNestingDepth + 1, L"(");
    CHECK_EQUAL(1, readTree(&tree, tooDeep.c_str()));
    CHECK_EQUAL(0, CompareWcs(parseErrorMessage(), L"Lists nested too deeply.\n"));
    CHECK_EQUAL(1, readTree(&tree, nested(100000, L"#(").c_str()));
    // A million openings without a close would end in an end-of-file error if they were read
    // through; the nesting message shows that the read stopped at the limit.
    CHECK_EQUAL(1, readTree(&tree, std::wstring(1000000, L'(').c_str()));
    CHECK_EQUAL(0, CompareWcs(parseErrorMessage(), L"Lists nested too deeply.\n"));
}

TEST_F(UvalReader, TruncatedTextNeverLeaksOrReadsPastTheEnd) {
    // Every prefix of a text holding each form: each read either succeeds or fails cleanly.
    const std::wstring text =
        L"(show ; comment\n (a \"s\\\"t\\n\" #(1 2.5 3) 0x1F -2.5e3 7.0d true :k) ())";
    // Starts with the empty text and stops one character short of the full one, which is read
    // after the loop.
    for (size_t n = 0; n < text.size(); ++n) {
        const std::wstring prefix = text.substr(0, n);
        const ReadOutcome read = ReadText(prefix.c_str());
        // The outer list closes with the very last character, so no shorter prefix may come back
        // as a list.
        CHECK(read.result == 1 || read.kind != UvalKindList);
        // An offset of 0 or more shows that the end pointer is set on failure too.
        CHECK(read.stopped >= 0 && read.stopped <= static_cast<ptrdiff_t>(n));
    }
    CHECK_EQUAL(Ok, ReadText(text.c_str()).result);
}
