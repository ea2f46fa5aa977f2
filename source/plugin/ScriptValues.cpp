// ScriptValues: conversions and results.
#include "plugin/ScriptValues.h"

#include <cstring>

#include "plugin/BrowserFunctions.h"
#include "values/TextEncoding.h"

namespace {

// Decodes strictly; the texts' UTF-16 form, or false.
bool Utf16FromUtf8(std::string_view text, std::wstring* out) {
    // The decoder takes its length as int32_t, so a longer text is refused before the cast could
    // change its size.
    if (text.size() > static_cast<size_t>(INT32_MAX)) return false;
    wchar_t* wide = nullptr;
    if (NewUtf16WcsFromMultiByte(text.data(), static_cast<int32_t>(text.size()), &wide,
                                 CodePageUtf8) != Ok) {
        return false;
    }
    // The string takes its own copy, so the decoder's buffer can be freed right after. A null out
    // asks only whether the text decodes.
    if (out != nullptr) *out = wide;
    FreeWcs(&wide);
    return true;
}

}  // namespace

// The view points into the variant's own memory and lasts no longer than that. The variant's type
// is not looked at, so the caller must already know it holds a string.
std::string_view PageText(const NPVariant& variant) {
    const NPString& text = variant.value.stringValue;
    if (text.UTF8Characters == nullptr) return {};
    return {text.UTF8Characters, text.UTF8Length};
}

bool IsPageText(std::string_view text) {
    return text.find('\0') == std::string_view::npos && Utf16FromUtf8(text, nullptr);
}

std::wstring Utf8WcsFromPageText(std::string_view text) {
    std::wstring wide;
    wide.reserve(text.size());
    // No decoding happens here: the bytes C3 A9 become the two units 0xC3 and 0xA9. Going through
    // unsigned char keeps bytes above 0x7F from turning negative where char is signed.
    for (const char byte : text) wide.push_back(static_cast<unsigned char>(byte));
    return wide;
}

std::string PageTextFromSystemText(const wchar_t* text, int32_t capacity) {
    if (text == nullptr || capacity <= 0) return {};
    int32_t length = 0;
    while (length < capacity && text[length] != 0) ++length;
    std::string bytes;
    bool oneBytePerUnit = true;
    // The first unit above 0xFF ends the loop after its truncated byte is pushed; bytes is then
    // not returned as it stands but overwritten further down.
    for (int32_t i = 0; i < length && oneBytePerUnit; ++i) {
        oneBytePerUnit = text[i] >= 0 && text[i] <= 0xFF;
        bytes.push_back(static_cast<char>(text[i]));
    }
    // Fitting in bytes is not enough. The units C3 A9 are valid UTF-8 and return unchanged, while
    // a single E9 is not and goes on as UTF-16, coming out as C3 A9.
    if (oneBytePerUnit && Utf16FromUtf8(bytes, nullptr)) return bytes;
    // UTF-16, with whatever is no unit of it replaced, so the page always gets UTF-8.
    std::wstring units(text, static_cast<size_t>(length));
    // A wchar_t may be wider than 16 bits, so values no UTF-16 unit can hold are replaced before
    // the conversion.
    for (wchar_t& unit : units) {
        if (unit < 0 || unit > 0xFFFF) unit = L'?';
    }
    char* utf8 = nullptr;
    if (NewUtf8CharsFromUtf16Wcs(units.c_str(), length, &utf8) != Ok) {
        // Lone surrogates: the text's characters below them stand, each surrogate as '?'.
        for (wchar_t& unit : units) {
            if (unit >= 0xD800 && unit <= 0xDFFF) unit = L'?';
        }
        if (NewUtf8CharsFromUtf16Wcs(units.c_str(), length, &utf8) != Ok) return {};
    }
    bytes = utf8;
    FreeChars(&utf8);
    return bytes;
}

void SetVoidResult(NPVariant* result) {
    *result = NPVariant{};
    result->type = NPVariantType_Void;
}

void SetNullResult(NPVariant* result) {
    *result = NPVariant{};
    result->type = NPVariantType_Null;
}

void SetBoolResult(NPVariant* result, bool value) {
    *result = NPVariant{};
    result->type = NPVariantType_Bool;
    result->value.boolValue = value;
}

void SetIntResult(NPVariant* result, int32_t value) {
    *result = NPVariant{};
    result->type = NPVariantType_Int32;
    result->value.intValue = value;
}

void SetDoubleResult(NPVariant* result, double value) {
    *result = NPVariant{};
    result->type = NPVariantType_Double;
    result->value.doubleValue = value;
}

bool SetStringResult(NPVariant* result, std::string_view text) {
    // Void comes first, so both failures below leave the page a defined result.
    SetVoidResult(result);
    if (text.size() >= UINT32_MAX) return false;
    // An empty text still takes a byte: a browser's allocator may give null for 0 bytes.
    char* copy = BrowserMemAlloc(static_cast<uint32_t>(text.empty() ? 1 : text.size()));
    if (copy == nullptr) return false;
    if (!text.empty()) std::memcpy(copy, text.data(), text.size());
    result->type = NPVariantType_String;
    // The length is the text's own, so an empty text reports 0 although one byte was allocated. No
    // NUL is added; readers must go by the length.
    result->value.stringValue = {copy, static_cast<uint32_t>(text.size())};
    return true;
}
