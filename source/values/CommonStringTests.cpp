// CommonStringTests: the "Stringify" group: how a Uval becomes text through the two accessors
// that give its printed form and a string's own text. Then the "Utf8" group: the byte test that
// keeps UTF-8 text, code points and byte offsets, byte copies, and the conversions between UTF-16,
// Utf8Wcs, byte strings and code pages. Every check passes the computed value first, so a failure
// shows it after "expected:".
#include "values/CommonStringTests.h"

#include <cstring>
#include <cwchar>

#include "CppUnitLite/TestHarness.h"
#include "values/SymbolTable.h"
#include "values/TextEncoding.h"
#include "values/TextTestHelpers.h"
#include "values/Utf8Checks.h"
#include "values/Uval.h"
#include "values/UvalChain.h"
#include "values/UvalText.h"

// Converts sample values and texts and compares the results with literals. The Stringify tests set
// the printed form, with quotes and escapes, against a string's own text. The Utf8 tests pass one
// small set of texts between UTF-16, byte strings and byte texts, the last being wide strings that
// hold one byte value per unit. They reuse one result pointer from call to call, so a text has to
// be freed before the next conversion stores another. Failing calls are checked as well for
// leaving their result as it was.
void CommonStringTestsAnchor() {}

struct StringifyFixture : TestFixture {};

namespace {

// A list of three values as a chain of new cells: a copy of the first, then the two-cell chain
// NewUvalList2 makes of the others. The caller frees the list's elements.
Uval NewListOfThree(const Uval& a, const Uval& b, const Uval& c) {
    // The link is set on the new copy, so the caller's value keeps its own.
    Uval* first = new Uval(a);
    first->setNext(NewUvalList2(b, c));
    // The list value itself is returned by value and is no heap cell; freeing the chain from
    // listValue() releases the three cells made here.
    return Uval::initList(first);
}

}  // namespace

// A string gets quotes in its printed form and none from wcsFromUval, while symbols and integers
// read the same from both. Inside a list a string is quoted even by wcsFromUval, as "grape" shows.
TEST_F(Stringify, Basics) {
    CHECK_EQUAL(CompareWcs(internedWcsFromUval(Uval::initInt(1)), L"1"), 0);
    CHECK_EQUAL(CompareWcs(internedWcsFromUval(Uval::initWcsValue(L"banana")), L"\"banana\""), 0);
    Symbol* apple = internSymbolWithValue(L"apple", Uval());
    CHECK_EQUAL(CompareWcs(internedWcsFromUval(Uval::initSymbol(apple)), L"apple"), 0);
    CHECK_EQUAL(CompareWcs(internedWcsFromUval(Uval::initInt(0)), L"0"), 0);
    // A null chain is the empty list, which must print as a pair of parentheses.
    CHECK_EQUAL(CompareWcs(internedWcsFromUval(Uval::initList(nullptr)), L"()"), 0);
    const Uval numbers = NewListOfThree(Uval::initInt(1), Uval::initInt(2), Uval::initInt(3));
    CHECK_EQUAL(CompareWcs(internedWcsFromUval(numbers), L"(1 2 3)"), 0);
    numbers.listValue()->freeChain();
    CHECK_EQUAL(CompareWcs(wcsFromUval(Uval::initInt(1)), L"1"), 0);
    CHECK_EQUAL(CompareWcs(wcsFromUval(Uval::initWcsValue(L"banana")), L"banana"), 0);
    apple = internSymbolWithValue(L"apple", Uval());
    CHECK_EQUAL(CompareWcs(wcsFromUval(Uval::initSymbol(apple)), L"apple"), 0);
    const Uval mixed =
        NewListOfThree(Uval::initInt(1), Uval::initInt(2), Uval::initWcsValue(L"grape"));
    CHECK_EQUAL(CompareWcs(wcsFromUval(mixed), L"(1 2 \"grape\")"), 0);
    mixed.listValue()->freeChain();
}

TEST_F(Stringify, QuotingCharactersInsideString) {
    const Uval quote = Uval::initWcsValue(L"foo\"bar");
    CHECK_EQUAL(CompareWcs(internedWcsFromUval(quote), L"\"foo\\\"bar\""), 0);
    CHECK_EQUAL(CompareWcs(wcsFromUval(quote), L"foo\"bar"), 0);
    // The text is foo, quote, backslash, quote, bar. The printed form puts a backslash before each
    // of those three characters, so they become six, and adds the outer quotes; wcsFromUval must
    // return the text unchanged.
    const Uval escaped = Uval::initWcsValue(L"foo\"\\\"bar");
    CHECK_EQUAL(CompareWcs(internedWcsFromUval(escaped), L"\"foo\\\"\\\\\\\"bar\""), 0);
    CHECK_EQUAL(CompareWcs(wcsFromUval(escaped), L"foo\"\\\"bar"), 0);
}

struct Utf8Fixture : TestFixture {};

// The count decides how many bytes are copied, and the length shows where the copy's first zero
// is. Four bytes of "hello" give length 4, so the copy is terminated even though the source goes
// on; a count of 0 gives an empty text.
TEST_F(Utf8, AllocatingStrings) {
    struct Case {
        const char* bytes;
        int32_t count;
        int32_t length;
    };
    // The zero in the middle is data: three bytes are copied, but the length is measured to that
    // zero and is 1. The array has no terminator, so only the count bounds the copy.
    static const char kHZeroE[] = {0x68, 0x00, 0x65};
    const Case cases[] = {{"hello", 4, 4}, {"", 0, 0}, {kHZeroE, 3, 1}};
    for (const Case& c : cases) {
        char* copy = NewCharsFromBinaryData(c.bytes, c.count);
        CHECK_EQUAL(CharsLengthOf(copy), c.length);
        FreeChars(&copy);
    }
}

namespace {

// The mixed text: half-width katakana and kanji between ASCII words, and its Shift-JIS bytes.
constexpr wchar_t kMixedText[] = L"Hello \xFF71\xFF72\xFF73\xFF74 World \x7D22\x932F\x685C Wow!";
// On this page the four katakana take one byte each and the three kanji two, so seven characters
// become ten bytes.
constexpr char kMixedShiftJis[] = "Hello \xB1\xB2\xB3\xB4 World \x8D\xF5\x8D\xF6\x8D\xF7 Wow!";
// The same bytes widened one to a unit. This is not UTF-16 text: 0x8D followed by 0xF5 here stands
// for the single character U+7D22.
constexpr wchar_t kMixedShiftJisByteWcs[] =
    L"Hello \xB1\xB2\xB3\xB4 World \x8D\xF5\x8D\xF6\x8D\xF7 Wow!";
constexpr wchar_t kKatakanaPair[] = L"\xFF71\xFF72";
constexpr char kKatakanaShiftJis[] = "\xB1\xB2";
// U+FF71 splits into the bit groups 1111, 111101 and 110001. Added to E0, 80 and 80 they give EF
// BD B1; U+FF72 differs in the last byte only.
constexpr wchar_t kKatakanaUtf8Wcs[] = L"\xEF\xBD\xB1\xEF\xBD\xB2";

// The conversions take int32_t counts that leave out the terminating zero. Both overloads measure
// up to that zero, so the text must not be null or hold a zero of its own.
int32_t Length(const wchar_t* text) {
    return static_cast<int32_t>(std::wcslen(text));
}
int32_t Length(const char* text) {
    return static_cast<int32_t>(std::strlen(text));
}

}  // namespace

// Sends the same two katakana through the functions that read bytes, whether those come as chars
// or as one byte per wide unit. Where two pages are given, the first is the page of the input and
// the second that of the result.
TEST_F(Utf8, FromMultiByte) {
    const char utf8Bytes[] = "\xEF\xBD\xB1\xEF\xBD\xB2";
    wchar_t* wide = nullptr;
    char* bytes = nullptr;

    CHECK_EQUAL(NewUtf16WcsFromMultiByte(utf8Bytes, Length(utf8Bytes), &wide, L"##utf8"), 0);
    CHECK_EQUAL(CompareWcs(wide, kKatakanaPair), 0);
    FreeWcs(&wide);

    // Six wide units go in, one for each UTF-8 byte, and two UTF-16 units come out.
    CHECK_EQUAL(
        NewUtf16WcsFromByteWcs(kKatakanaUtf8Wcs, Length(kKatakanaUtf8Wcs), &wide, L"##utf8"), 0);
    CHECK_EQUAL(CompareWcs(wide, kKatakanaPair), 0);
    FreeWcs(&wide);

    // With the same page on both sides the bytes must come back as they were.
    CHECK_EQUAL(
        NewMultiByteFromMultiByte(utf8Bytes, Length(utf8Bytes), &bytes, L"##utf8", L"##utf8"), 0);
    CHECK_EQUAL(CompareChars(bytes, utf8Bytes), 0);
    FreeChars(&bytes);

    CHECK_EQUAL(NewByteWcsFromMultiByte(utf8Bytes, Length(utf8Bytes), &wide, L"##utf8", L"##utf8"),
                0);
    CHECK_EQUAL(CompareWcs(wide, kKatakanaUtf8Wcs), 0);
    FreeWcs(&wide);

    // The CodePageUtf8 constant must select the same page as the literal name does.
    CHECK_EQUAL(
        NewByteWcsFromMultiByte(utf8Bytes, Length(utf8Bytes), &wide, L"##utf8", CodePageUtf8), 0);
    CHECK_EQUAL(CompareWcs(wide, kKatakanaUtf8Wcs), 0);
    FreeWcs(&wide);

    // RecodeByteWcs is given no count, so its input has to end in a zero.
    CHECK_EQUAL(RecodeByteWcs(kKatakanaUtf8Wcs, &wide, L"##utf8", CodePageUtf8), 0);
    CHECK_EQUAL(CompareWcs(wide, kKatakanaUtf8Wcs), 0);
    FreeWcs(&wide);

    CHECK_EQUAL(RecodeByteWcs(kKatakanaUtf8Wcs, &wide, L"##utf8", L"##utf8"), 0);
    CHECK_EQUAL(CompareWcs(wide, kKatakanaUtf8Wcs), 0);
    FreeWcs(&wide);

    // C3 81 carries the bits 00011 and 000001, which make U+00C1; on page 1252 that character is
    // the single byte C1.
    CHECK_EQUAL(RecodeByteWcs(L"\xC3\x81", &wide, L"##utf8", L"##codePage1252"), 0);
    CHECK_EQUAL(CompareWcs(wide, L"\xC1"), 0);
    FreeWcs(&wide);

    // The reverse of the case above: swapping the two page names turns one byte back into two.
    CHECK_EQUAL(RecodeByteWcs(L"\xC1", &wide, L"##codePage1252", L"##utf8"), 0);
    CHECK_EQUAL(CompareWcs(wide, L"\xC3\x81"), 0);
    FreeWcs(&wide);
}

TEST_F(Utf8, ToMultiByte) {
    wchar_t* wide = nullptr;
    char* bytes = nullptr;

    CHECK_EQUAL(NewByteWcsFromUtf16Wcs(L"Hello", 5, &wide, L"##utf8"), 0);
    CHECK_EQUAL(CompareWcs(wide, L"Hello"), 0);
    FreeWcs(&wide);

    // The raw conversions give 0 for a failure, and an empty text also has 0 units or bytes. The
    // two must not be confused: empty input has to succeed.
    CHECK_EQUAL(NewByteWcsFromUtf16Wcs(L"", 0, &wide, L"##utf8"), 0);
    CHECK_EQUAL(CompareWcs(wide, L""), 0);
    FreeWcs(&wide);

    CHECK_EQUAL(NewMultiByteFromUtf8Chars("Hello", 5, &bytes, L"##utf8"), 0);
    CHECK_EQUAL(CompareChars(bytes, "Hello"), 0);
    FreeChars(&bytes);

    CHECK_EQUAL(NewMultiByteFromUtf8Chars("", 0, &bytes, L"##utf8"), 0);
    CHECK_EQUAL(CompareChars(bytes, ""), 0);
    FreeChars(&bytes);

    // ASCII letters have the same bytes on page 932 as in UTF-8, so the text must not change.
    CHECK_EQUAL(NewByteWcsFromUtf16Wcs(L"Hello", 5, &wide, L"##codePage932"), 0);
    CHECK_EQUAL(CompareWcs(wide, L"Hello"), 0);
    FreeWcs(&wide);

    CHECK_EQUAL(NewByteWcsFromUtf16Wcs(L"", 0, &wide, L"##codePage932"), 0);
    CHECK_EQUAL(CompareWcs(wide, L""), 0);
    FreeWcs(&wide);

    CHECK_EQUAL(NewMultiByteFromUtf16Wcs(kMixedText, Length(kMixedText), &bytes, L"##codePage932"),
                0);
    CHECK_EQUAL(CompareChars(bytes, kMixedShiftJis), 0);
    FreeChars(&bytes);

    const char utf8Bytes[] = "\xEF\xBD\xB1\xEF\xBD\xB2";
    // This function takes no page name, since its result is UTF-8 by definition.
    CHECK_EQUAL(NewUtf8CharsFromUtf16Wcs(kKatakanaPair, Length(kKatakanaPair), &bytes), 0);
    CHECK_EQUAL(CompareChars(bytes, utf8Bytes), 0);
    FreeChars(&bytes);

    // Goes from one byte encoding to another: the six bytes EF BD B1 EF BD B2 shrink to B1 B2.
    CHECK_EQUAL(NewMultiByteFromUtf8Chars(utf8Bytes, Length(utf8Bytes), &bytes, L"##codePage932"),
                0);
    CHECK_EQUAL(CompareChars(bytes, kKatakanaShiftJis), 0);
    FreeChars(&bytes);

    // The same conversion as for kMixedShiftJis above, but with the bytes handed back one per wide
    // unit.
    CHECK_EQUAL(NewByteWcsFromUtf16Wcs(kMixedText, Length(kMixedText), &wide, L"##codePage932"), 0);
    CHECK_EQUAL(CompareWcs(wide, kMixedShiftJisByteWcs), 0);
    FreeWcs(&wide);
}

TEST_F(Utf8, NumCodePointsStr) {
    char* utf8 = nullptr;
    int32_t count = 0;
    // Kept from one call to the next on purpose, so that the checks after a failing call can see
    // that the earlier offset is still there.
    int32_t offset = 0;

    CHECK_EQUAL(NewMultiByteFromUtf16Wcs(L"Hello", 5, &utf8, L"##utf8"), 0);
    if (utf8 != nullptr) {
        CHECK_EQUAL(NumCodePointsInUtf8Chars(&count, utf8, Length(utf8)), 0);
        CHECK_EQUAL(count, 5);
        CHECK_EQUAL(Utf8CharsOffsetOfCodePoint(&offset, utf8, Length(utf8), 0), 0);
        CHECK_EQUAL(offset, 0);
        CHECK_EQUAL(Utf8CharsOffsetOfCodePoint(&offset, utf8, Length(utf8), 4), 0);
        CHECK_EQUAL(offset, 4);
        // Five code points have the indexes 0 to 4. Index 5 is the end of the text, which counts
        // as an error and not as offset 5.
        CHECK_EQUAL(Utf8CharsOffsetOfCodePoint(&offset, utf8, Length(utf8), 5), 1);
        CHECK_EQUAL(offset, 4);
        FreeChars(&utf8);
    }

    CHECK_EQUAL(
        NewMultiByteFromUtf16Wcs(L"Grape\xFF71\x00A2\x4F10\x3060\x6708", 10, &utf8, L"##utf8"), 0);
    if (utf8 == nullptr) return;
    CHECK_EQUAL(NumCodePointsInUtf8Chars(&count, utf8, Length(utf8)), 0);
    CHECK_EQUAL(count, 10);
    struct Step {
        int32_t index;
        int32_t result;
        int32_t offset;
    };
    // The five letters take bytes 0 to 4, U+FF71 takes 5 to 7, U+00A2 takes 8 and 9, and the last
    // three characters take three bytes each from 10, 13 and 16. Index 10 is past the last
    // character, so the offset stays 16.
    const Step steps[] = {{0, 0, 0}, {6, 0, 8}, {7, 0, 10}, {8, 0, 13}, {9, 0, 16}, {10, 1, 16}};
    for (const Step& step : steps) {
        CHECK_EQUAL(Utf8CharsOffsetOfCodePoint(&offset, utf8, Length(utf8), step.index),
                    step.result);
        CHECK_EQUAL(offset, step.offset);
    }
    // A sequence broken before the wanted code point, then a text that starts with a
    // continuation byte: both are errors that leave the offset as it was.
    utf8[7] = 0x50;
    // Byte 7 was the last byte of U+FF71. Code point 8 lies behind that broken character, so it
    // can no longer be reached.
    CHECK_EQUAL(Utf8CharsOffsetOfCodePoint(&offset, utf8, Length(utf8), 8), 1);
    CHECK_EQUAL(offset, 16);
    // The cast is needed because 0xA0 does not fit a signed char. The zero written next cuts the
    // text to this one byte.
    utf8[0] = static_cast<char>(0xA0);
    utf8[1] = 0;
    CHECK_EQUAL(Utf8CharsOffsetOfCodePoint(&offset, utf8, Length(utf8), 8), 1);
    CHECK_EQUAL(offset, 16);
    FreeChars(&utf8);
}

TEST_F(Utf8, NewUtf8WcsFromUtf16Wcs) {
    char* bytes = NewCharsFromByteWcs(L"hello", 5);
    CHECK_EQUAL(CompareChars(bytes, "hello"), 0);
    FreeChars(&bytes);

    // A unit above 0xFF still gives exactly one byte. Which byte it becomes is not checked, so
    // nothing should depend on it.
    bytes = NewCharsFromByteWcs(L"\x20AC", 1);
    CHECK_EQUAL(CharsLengthOf(bytes), 1);
    FreeChars(&bytes);

    bytes = NewCharsFromByteWcs(L"\x0082", 1);
    CHECK_EQUAL(CharsLengthOf(bytes), 1);
    FreeChars(&bytes);

    wchar_t* utf8 = nullptr;
    // An empty input must produce an allocated empty text, not a null pointer.
    CHECK_EQUAL(NewUtf8WcsFromUtf16Wcs(L"", 0, &utf8), 0);
    CHECK_NOT_EQUAL(NULL, utf8);
    CHECK_EQUAL(WcsLengthOf(utf8), 0);
    FreeWcs(&utf8);

    // U+20AC splits into 0010, 000010 and 101100, which give E2 82 AC: one unit becomes three.
    CHECK_EQUAL(NewUtf8WcsFromUtf16Wcs(L"\x20AC", 1, &utf8), 0);
    CHECK_NOT_EQUAL(NULL, utf8);
    CHECK_EQUAL(WcsLengthOf(utf8), 3);
    CHECK_EQUAL(CompareWcs(utf8, L"\x00E2\x0082\x00AC"), 0);
    FreeWcs(&utf8);

    wchar_t* utf16 = nullptr;
    CHECK_EQUAL(NewUtf16WcsFromUtf8Wcs(L"", 0, &utf16), 0);
    CHECK_NOT_EQUAL(NULL, utf16);
    CHECK_EQUAL(WcsLengthOf(utf16), 0);
    FreeWcs(&utf16);

    CHECK_EQUAL(NewUtf16WcsFromUtf8Wcs(L"\x00E2\x0082\x00AC", 3, &utf16), 0);
    CHECK_NOT_EQUAL(NULL, utf16);
    CHECK_EQUAL(WcsLengthOf(utf16), 1);
    CHECK_EQUAL(CompareWcs(utf16, L"\x20AC"), 0);
    FreeWcs(&utf16);

    // A lone lead byte does not decode, and the result is left as it was.
    CHECK_EQUAL(NewUtf16WcsFromUtf8Wcs(L"\x00C0", 1, &utf16), 1);
    // The failed call stored no text, so this relies on the earlier FreeWcs having cleared the
    // pointer and on a null being accepted.
    FreeWcs(&utf16);
}

namespace {

// One text in both forms, a position in it, and whether the byte there may stay in a text.
struct VerificationRow {
    // Holds the same byte values as the narrow form, one per unit, so one expected answer serves
    // both tests.
    const wchar_t* wide;
    const char* bytes;
    int32_t position;
    int32_t expected;
};

// A byte is judged by the whole sequence it belongs to, from whichever position is asked about. In
// F1 81 41 81 the lead needs three continuation bytes and finds one, so positions 0, 1 and 3 fail
// while the letter at 2 passes. The test looks at the form only: C1 81 passes although C1 begins
// no standard UTF-8 sequence. Tab and newline pass, while carriage return, 0x7F and the end of the
// text do not.
const VerificationRow kValidityRows[] = {
    {L"", "", 0, 0},
    {L"\x20", "\x20", 0, 1},
    {L"\x41", "\x41", 0, 1},
    {L"\x09", "\x09", 0, 1},
    {L"\x0A", "\x0A", 0, 1},
    {L"\x0D", "\x0D", 0, 0},
    {L"\x7F", "\x7F", 0, 0},
    {L"\x80", "\x80", 0, 0},
    {L"\xE1", "\xE1", 0, 0},
    {L"\xE1\x5A", "\xE1\x5A", 0, 0},
    {L"\xC1\x81", "\xC1\x81", 0, 1},
    {L"\xC1\x81", "\xC1\x81", 1, 1},
    {L"\x81", "\x81", 0, 0},
    {L"\xE1\x81\x81", "\xE1\x81\x81", 0, 1},
    {L"\xE1\x81\x81", "\xE1\x81\x81", 1, 1},
    {L"\xE1\x81\x81", "\xE1\x81\x81", 2, 1},
    {L"\xE1\x81\x41", "\xE1\x81\x41", 0, 0},
    {L"\xE1\x81\x41", "\xE1\x81\x41", 1, 0},
    {L"\xF1\x81\x81", "\xF1\x81\x81", 0, 0},
    {L"\xF1\x81\x81", "\xF1\x81\x81", 1, 0},
    {L"\xF1\x81\x81", "\xF1\x81\x81", 2, 0},
    {L"\xF1\x81\x41", "\xF1\x81\x41", 0, 0},
    {L"\xF1\x81\x41", "\xF1\x81\x41", 1, 0},
    {L"\xF1\x81\x41", "\xF1\x81\x41", 2, 1},
    {L"\xF1\x81\x81\x81", "\xF1\x81\x81\x81", 0, 1},
    {L"\xF1\x81\x81\x81", "\xF1\x81\x81\x81", 1, 1},
    {L"\xF1\x81\x81\x81", "\xF1\x81\x81\x81", 2, 1},
    {L"\xF1\x81\x81\x81", "\xF1\x81\x81\x81", 3, 1},
    {L"\xF1\x81\x41\x81", "\xF1\x81\x41\x81", 0, 0},
    {L"\xF1\x81\x41\x81", "\xF1\x81\x41\x81", 1, 0},
    {L"\xF1\x81\x41\x81", "\xF1\x81\x41\x81", 2, 1},
    {L"\xF1\x81\x41\x81", "\xF1\x81\x41\x81", 3, 0},
};

// Printable is the narrower test: a newline is valid above but not printable here.
const VerificationRow kPrintableRows[] = {
    {L"\xF1\x81\x81\x81", "\xF1\x81\x81\x81", 0, 1},
    {L"\x41", "\x41", 0, 1},
    {L"\x0A", "\x0A", 0, 0},
    {L"\x0D", "\x0D", 0, 0},
};

// The byte-string counterpart of isPrintableUtf8WcsChar, built on the validity test. It has to
// exclude just tab and newline, the control characters that kValidityRows accepts; a carriage
// return already fails as invalid.
bool IsPrintableUtf8CharsByte(const char* bytes, int32_t position) {
    const char byte = bytes[position];
    return isValidUtf8CharsByte(bytes, position) && byte != '\t' && byte != '\n';
}

}  // namespace

// The same rows go through the wide and the narrow functions, so a difference between the two
// forms shows as a failure in one of the loops.
TEST_F(Utf8, Utf8VerificationWorks) {
    for (const VerificationRow& row : kValidityRows) {
        CHECK_EQUAL(isValidUtf8WcsChar(row.wide, row.position), row.expected);
    }
    for (const VerificationRow& row : kPrintableRows) {
        CHECK_EQUAL(isPrintableUtf8WcsChar(row.wide, row.position), row.expected);
    }
    for (const VerificationRow& row : kValidityRows) {
        CHECK_EQUAL(isValidUtf8CharsByte(row.bytes, row.position), row.expected);
    }
    for (const VerificationRow& row : kPrintableRows) {
        CHECK_EQUAL(IsPrintableUtf8CharsByte(row.bytes, row.position), row.expected);
    }
}
