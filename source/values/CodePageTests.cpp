// CodePageTests: the code-page names, the single-byte tables against Windows' mapping and the C
// library's, the double-byte pages through iconv, and what each page does with characters and
// bytes it does not define.
#include "values/CodePage.h"

#include <iconv.h>

#include <cstring>
#include <string>
#include <vector>

#include "CppUnitLite/TestHarness.h"
#include "values/TextEncoding.h"
#include "values/TextTestHelpers.h"

// Runs the code-page conversions through the allocating text functions and compares the results
// with fixed rows, with iconv and with a round trip. DecodedByte and IconvDecodedByte reduce the
// two decoders to one number per byte, with -1 for a refusal, so the single-byte tests can compare
// them directly. The double-byte tests work on whole texts instead, since a byte there may need
// its neighbour. The tests share constant tables and no changing state, and a converted text is
// freed by the function that asked for it.
struct CodePageFixture : TestFixture {};

// The refused names are near misses: wrong case, a missing "##", a trailing blank. The rows spell
// the numbers out instead of using the header's constants, so a changed constant shows up here;
// "##platformDefault" gives the marker 1, not 437.
TEST_F(CodePage, NamesAreExactAndCaseSensitive) {
    struct Row {
        const wchar_t* name;
        int32_t codePage;
    };
    const Row rows[] = {
        {L"##utf8", 65001},
        {L"##codePage936", 936},
        {L"##codePage950", 950},
        {L"##codePage932", 932},
        {L"##codePage1251", 1251},
        {L"##codePage1252", 1252},
        {L"##platformDefault", 1},
        {L"##UTF8", -1},
        {L"##utf16", -1},
        {L"##codePage1250", -1},
        {L"utf8", -1},
        {L"##utf8 ", -1},
        {L"", -1},
        {nullptr, -1},
    };
    for (const Row& row : rows) CHECK_EQUAL(CodePageFromName(row.name), row.codePage);
}

namespace {

struct PageName {
    const wchar_t* name;
    const char* iconvCharset;
};
// The platform default is paired with IBM437, so the comparisons hold only while that name stands
// for page 437.
const PageName kSingleBytePages[] = {
    {L"##codePage1252", "CP1252"}, {L"##codePage1251", "CP1251"}, {L"##platformDefault", "IBM437"}};

// The unit the byte decodes to through the system, or -1 when it does not decode.
int32_t DecodedByte(unsigned char byte, const wchar_t* page) {
    // There is no terminating zero; the count of 1 passed below is what bounds the read.
    const char bytes[] = {static_cast<char>(byte)};
    wchar_t* wide = nullptr;
    if (NewUtf16WcsFromMultiByte(bytes, 1, &wide, page) != Ok) return -1;
    // A result that is not exactly one unit long counts as a refusal. The unit is taken out here
    // because the next line frees the text.
    const int32_t unit = WcsLengthOf(wide) == 1 ? wide[0] : -1;
    FreeWcs(&wide);
    return unit;
}

// The unit the C library decodes the byte to, or -1 when it refuses the byte.
int32_t IconvDecodedByte(unsigned char byte, const char* charset) {
    // iconv_open takes the target first and the source second. Naming the byte order keeps a byte
    // order mark out of the output, where it would be counted as part of the result.
    iconv_t conversion = iconv_open("UTF-16LE", charset);
    // iconv_open reports failure as -1 cast to the handle type, not as null. A charset it does not
    // know therefore looks like one that refuses the byte.
    if (conversion == reinterpret_cast<iconv_t>(-1)) return -1;
    char in[] = {static_cast<char>(byte)};
    // Four bytes leave room for a second unit, so a longer answer is seen as a wrong length below.
    unsigned char out[4] = {};
    // iconv moves these pointers and lowers the two counts as it works, so it gets variables of
    // its own to change.
    char* inAt = in;
    char* outAt = reinterpret_cast<char*>(out);
    size_t inLeft = 1;
    size_t outLeft = sizeof out;
    const size_t result = iconv(conversion, &inAt, &inLeft, &outAt, &outLeft);
    iconv_close(conversion);
    // One unit uses two bytes, which leaves outLeft at 2 of 4; any other amount is not a single
    // unit.
    if (result == static_cast<size_t>(-1) || sizeof out - outLeft != 2) return -1;
    // The low byte comes first: AC 20 gives 0x20AC. The buffer is unsigned so that a high byte is
    // not sign-extended.
    return out[0] | (out[1] << 8);
}

}  // namespace

// Checks the rows in both directions: on page 1252 the byte 0x80 must decode to 0x20AC, and 0x20AC
// must encode back to 0x80.
TEST_F(CodePage, SingleBytePagesMapLikeWindows) {
    // Among them the bytes Windows decodes to the control character of the same value.
    struct Row {
        const wchar_t* page;
        unsigned char byte;
        int32_t unit;
    };
    const Row rows[] = {
        {L"##codePage1252", 0x80, 0x20AC},    {L"##codePage1252", 0x81, 0x0081},
        {L"##codePage1252", 0x8D, 0x008D},    {L"##codePage1252", 0x8F, 0x008F},
        {L"##codePage1252", 0x90, 0x0090},    {L"##codePage1252", 0x9D, 0x009D},
        {L"##codePage1252", 0x9F, 0x0178},    {L"##codePage1252", 0xC1, 0x00C1},
        {L"##codePage1251", 0x98, 0x0098},    {L"##codePage1251", 0x88, 0x20AC},
        {L"##codePage1251", 0xB9, 0x2116},    {L"##codePage1251", 0xC0, 0x0410},
        {L"##codePage1251", 0xFF, 0x044F},    {L"##platformDefault", 0x01, 0x0001},
        {L"##platformDefault", 0x7F, 0x007F}, {L"##platformDefault", 0x80, 0x00C7},
        {L"##platformDefault", 0xB0, 0x2591}, {L"##platformDefault", 0xFF, 0x00A0},
    };
    for (const Row& row : rows) {
        CHECK_EQUAL_HEX(DecodedByte(row.byte, row.page), row.unit);
        // The zero ends the text, because NewMultiByteFromWcs is given no count.
        const wchar_t unit[] = {static_cast<wchar_t>(row.unit), 0};
        char* bytes = nullptr;
        CHECK_EQUAL(NewMultiByteFromWcs(unit, &bytes, row.page), 0);
        // Where char is signed, 0x80 would read as -128 and miss the expected value without the
        // cast. A null result becomes -1, which equals no byte.
        CHECK_EQUAL_HEX(bytes == nullptr ? -1 : static_cast<unsigned char>(bytes[0]), row.byte);
        FreeChars(&bytes);
    }
}

// iconv refuses some bytes that the conversions here accept. For those the expected unit is the
// byte's own value, such as 0x81 on page 1252; elsewhere both decoders must agree.
TEST_F(CodePage, SingleBytePagesAgreeWithTheCLibraryWhereItDefinesTheByte) {
    for (const PageName& page : kSingleBytePages) {
        int32_t undefinedInLibrary = 0;
        // Byte 0 is left out because it would decode to a terminating zero, which cannot be told
        // from an empty text by its length.
        for (int32_t byte = 1; byte < 256; ++byte) {
            const int32_t library =
                IconvDecodedByte(static_cast<unsigned char>(byte), page.iconvCharset);
            const int32_t ours = DecodedByte(static_cast<unsigned char>(byte), page.name);
            if (library < 0) {
                ++undefinedInLibrary;
                CHECK_EQUAL_HEX(ours, byte);
            } else {
                CHECK_EQUAL_HEX(ours, library);
            }
        }
        // If iconv did not know the charset, all 255 bytes would count as undefined; the bound
        // makes that fail. The rows above list five such bytes for page 1252.
        CHECK(undefinedInLibrary <= 5);
    }
}

// Decoding must give one unit per byte and encoding must give the same bytes back, which works
// only if no two bytes of a page share a character.
TEST_F(CodePage, SingleBytePagesRoundTripEveryByte) {
    char all[255];
    // Holds the values 1 to 255 with no terminating zero, so the array is passed with a count and
    // compared by count.
    for (int32_t i = 0; i < 255; ++i) all[i] = static_cast<char>(i + 1);
    for (const PageName& page : kSingleBytePages) {
        wchar_t* wide = nullptr;
        CHECK_EQUAL(NewUtf16WcsFromMultiByte(all, 255, &wide, page.name), 0);
        CHECK_EQUAL(WcsLengthOf(wide), 255);
        char* bytes = nullptr;
        CHECK_EQUAL(NewMultiByteFromUtf16Wcs(wide, 255, &bytes, page.name), 0);
        CHECK_EQUAL(CharsLengthOf(bytes), 255);
        if (bytes != nullptr) CHECK_EQUAL(std::memcmp(bytes, all, 255), 0);
        FreeWcs(&wide);
        FreeChars(&bytes);
    }
}

// The rows mix byte lengths within a text: on page 936 U+20AC is the single byte 0x80 beside
// two-byte characters, and on page 932 U+FF71 is the single byte 0xB1.
TEST_F(CodePage, DoubleBytePagesConvertBothWays) {
    struct Row {
        const wchar_t* page;
        const wchar_t* text;
        const char* bytes;
    };
    const Row rows[] = {
        {L"##codePage936", L"GB \x4E2D\x6587 \x20AC", "GB \xD6\xD0\xCE\xC4 \x80"},
        {L"##codePage950", L"Big5 \x4E2D\x6587", "Big5 \xA4\xA4\xA4\xE5"},
        {L"##codePage932", L"\x65E5\x672C \xFF71", "\x93\xFA\x96\x7B \xB1"},
    };
    for (const Row& row : rows) {
        char* bytes = nullptr;
        CHECK_EQUAL(NewMultiByteFromWcs(row.text, &bytes, row.page), 0);
        CHECK_EQUAL(CompareChars(bytes, row.bytes), 0);
        wchar_t* wide = nullptr;
        CHECK_EQUAL(NewUtf16WcsFromMultiByte(row.bytes, CharsLengthOf(row.bytes), &wide, row.page),
                    0);
        CHECK_EQUAL(CompareWcs(wide, row.text), 0);
        FreeChars(&bytes);
        FreeWcs(&wide);
    }
}

// Single bytes the C library's tables refuse, which Windows maps to characters of their own (and
// those characters back to them), alone and after a double-byte character of the page.
TEST_F(CodePage, DoubleBytePagesMapWindowsSingleBytesBothWays) {
    struct Row {
        const wchar_t* page;
        unsigned char byte;
        wchar_t unit;
        // Placed before the byte under test, to show that the byte is read on its own and not as
        // part of the pair.
        const char* doubleByte;
    };
    const Row rows[] = {
        {L"##codePage932", 0x80, 0x0080, "\x93\xFA"}, {L"##codePage932", 0xA0, 0xF8F0, "\x93\xFA"},
        {L"##codePage932", 0xFD, 0xF8F1, "\x93\xFA"}, {L"##codePage932", 0xFE, 0xF8F2, "\x93\xFA"},
        {L"##codePage932", 0xFF, 0xF8F3, "\x93\xFA"}, {L"##codePage936", 0xFF, 0xF8F5, "\xD6\xD0"},
        {L"##codePage950", 0xFF, 0xF8F8, "\xA4\xA4"},
    };
    for (const Row& row : rows) {
        CHECK_EQUAL_HEX(DecodedByte(row.byte, row.page), row.unit);
        // For the first row this gives 61 93 FA 80 62 80: six bytes that decode to five units,
        // because 93 FA is one character. The tested byte is therefore at units 2 and 4.
        const std::string bytes = std::string("a") + row.doubleByte + static_cast<char>(row.byte) +
                                  "b" + static_cast<char>(row.byte);
        wchar_t* wide = nullptr;
        CHECK_EQUAL(NewUtf16WcsFromMultiByte(bytes.data(), static_cast<int32_t>(bytes.size()),
                                             &wide, row.page),
                    0);
        // Building a std::wstring from a null pointer is undefined, so a failed conversion is
        // turned into an empty text that fails the size check.
        const std::wstring text = wide == nullptr ? L"" : wide;
        CHECK_EQUAL(text.size(), 5);
        CHECK_EQUAL_HEX(text.size() == 5 ? text[2] : 0, row.unit);
        CHECK_EQUAL_HEX(text.size() == 5 ? text[4] : 0, row.unit);
        char* back = nullptr;
        CHECK_EQUAL(NewMultiByteFromUtf16Wcs(wide, WcsLengthOf(wide), &back, row.page), 0);
        CHECK_EQUAL(CompareChars(back, bytes.c_str()), 0);
        FreeWcs(&wide);
        FreeChars(&back);
    }
}

TEST_F(CodePage, CharactersAPageCannotHoldBecomeQuestionMarks) {
    // One '?' per UTF-16 unit: a character beyond the BMP gives two.
    struct Row {
        const wchar_t* page;
        const wchar_t* text;
        const char* bytes;
    };
    // Whether a character fits depends on the page: U+20AC is 0x88 on page 1251 but '?' on the
    // platform default. A lone surrogate such as 0xDC00 is replaced too and does not fail the
    // call. One literal is split because a following b would be read as another hex digit, and
    // "?\?!" avoids a trigraph.
    const Row rows[] = {
        {L"##codePage1252", L"\x4E2D\x6587", "??"},
        {L"##codePage1252", L"a\xD83D\xDE00z", "a??z"},
        {L"##codePage1251",
         L"a\x20AC\x4E2D"
         L"b",
         "a\x88?b"},
        {L"##platformDefault", L"\x20AC\x00E9", "?\x82"},
        {L"##codePage932", L"x\xAC00y", "x?y"},
        {L"##codePage932", L"\xD83D\xDE00", "??"},
        {L"##codePage936", L"x\xDC00y", "x?y"},
        {L"##codePage950", L"\x0E01\xFF71!", "?\?!"},
    };
    for (const Row& row : rows) {
        char* bytes = nullptr;
        CHECK_EQUAL(NewMultiByteFromWcs(row.text, &bytes, row.page), 0);
        CHECK_EQUAL(CompareChars(bytes, row.bytes), 0);
        FreeChars(&bytes);
    }
}

// The rows end in a lead byte without its second byte, or follow a lead byte with one that cannot
// complete it. In the last row a valid pair comes first, and the whole call must still fail.
TEST_F(CodePage, DecodingRefusesInvalidAndCutShortSequences) {
    struct Row {
        const wchar_t* page;
        std::string bytes;
    };
    const Row rows[] = {
        {L"##codePage932", "ab\x81"},       {L"##codePage932", "\x81\x20"},
        {L"##codePage936", "ab\xD6"},       {L"##codePage936", "\x81\x7F"},
        {L"##codePage950", "\xA4"},         {L"##codePage950", "\xA4\x20"},
        {L"##codePage932", "\x93\xFA\x96"},
    };
    for (const Row& row : rows) {
        // An exact-size copy, so that a read past the bytes would be caught.
        const std::vector<char> exact(row.bytes.begin(), row.bytes.end());
        // Starting from a pointer that is not null shows that a failed call neither stores a text
        // nor clears the result. The array is local, so it must not be passed to FreeWcs.
        wchar_t untouched[] = L"untouched";
        wchar_t* wide = untouched;
        CHECK_EQUAL(NewUtf16WcsFromMultiByte(exact.data(), static_cast<int32_t>(exact.size()),
                                             &wide, row.page),
                    1);
        CHECK(wide == untouched);
    }
}

TEST_F(CodePage, LongTextsRoundTripThroughTheDoubleBytePages) {
    // Far longer than the converter's chunks, with characters the page cannot hold among them.
    const std::wstring piece = L"Hello \xFF71\xFF72 World \x7D22\x932F\x685C Wow! ";
    std::wstring text;
    std::wstring expected;
    while (text.size() < 60000) {
        // A round adds 25 units to both texts, so the loop runs 2400 times. Page 932 has no
        // U+AC00, so that character comes back as '?' and the expected text differs from the
        // source there.
        text += piece + L"\xAC00";
        expected += piece + L"?";
    }
    char* bytes = nullptr;
    CHECK_EQUAL(NewMultiByteFromWcs(text.c_str(), &bytes, L"##codePage932"), 0);
    wchar_t* back = nullptr;
    CHECK_EQUAL(NewUtf16WcsFromMultiByte(bytes, CharsLengthOf(bytes), &back, L"##codePage932"), 0);
    CHECK_EQUAL(CompareWcs(back, expected.c_str()), 0);
    FreeChars(&bytes);
    FreeWcs(&back);
}
