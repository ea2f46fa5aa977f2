// CodePage: maps the names to Windows' code-page numbers and each number to the converter of its
// kind: the UTF-8 codec, the single-byte tables or iconv.
#include "values/CodePage.h"

#include <cwchar>

#include "values/IconvCodePage.h"
#include "values/SingleByteCodePage.h"
#include "values/Utf8Codec.h"

namespace {

// Converts text between UTF-16 and a numbered code page in both directions, and looks the numbers
// up by name. Both conversions first replace the platform default by a real page number, then try
// UTF-8, the single-byte tables and iconv in turn, and return the result of the first that handles
// the page. The caller supplies the output buffer and its capacity, which are passed on unchanged.
struct NamedCodePage {
    const wchar_t* name;
    int32_t number;
};

constexpr NamedCodePage kNamedCodePages[] = {{L"##utf8", CodePageNumberUtf8},
                                             {L"##codePage936", 936},
                                             {L"##codePage950", 950},
                                             {L"##codePage932", 932},
                                             {L"##codePage1251", 1251},
                                             {L"##codePage1252", 1252},
                                             {L"##platformDefault", CodePageOem}};

// The console code page that stands for the platform default.
constexpr int32_t kOemCodePage = 437;

int32_t ConvertedCodePage(int32_t codePage) {
    return codePage == CodePageOem ? kOemCodePage : codePage;
}

}  // namespace

int32_t CodePageFromName(const wchar_t* name) {
    // A null name is answered here because wcscmp must not be given one. Other names have to match
    // exactly, including case.
    if (name == nullptr) return CodePageUnknown;
    for (const NamedCodePage& named : kNamedCodePages) {
        if (std::wcscmp(named.name, name) == 0) return named.number;
    }
    return CodePageUnknown;
}

int64_t Utf16FromMultiByte(int32_t codePage, const char* bytes, size_t count, wchar_t* out,
                           size_t capacity) {
    const int32_t page = ConvertedCodePage(codePage);
    const auto* unsignedBytes = reinterpret_cast<const unsigned char*>(bytes);
    if (page == CodePageNumberUtf8) return Utf16FromUtf8(unsignedBytes, count, out, capacity);
    // Tables come before iconv, so a page known to both uses its table. The reverse conversion
    // keeps the same order, so both directions use the same kind of converter.
    if (const SingleByteCodePage* table = SingleByteCodePageFor(page)) {
        return Utf16FromSingleByte(*table, unsignedBytes, count, out, capacity);
    }
    if (const char* charset = IconvCharsetFor(page)) {
        return Utf16FromIconv(charset, bytes, count, out, capacity);
    }
    // No converter knows the page: the result is 0 and nothing was written to the buffer.
    return 0;
}

int64_t MultiByteFromUtf16(int32_t codePage, const wchar_t* text, size_t count, char* out,
                           size_t capacity) {
    const int32_t page = ConvertedCodePage(codePage);
    if (page == CodePageNumberUtf8) return Utf8FromUtf16(text, count, out, capacity);
    if (const SingleByteCodePage* table = SingleByteCodePageFor(page)) {
        return SingleByteFromUtf16(*table, text, count, out, capacity);
    }
    if (const char* charset = IconvCharsetFor(page)) {
        return IconvFromUtf16(charset, text, count, out, capacity);
    }
    return 0;
}
