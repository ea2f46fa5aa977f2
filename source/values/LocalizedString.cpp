// LocalizedString: cutting a text into literal runs and keys, and its three forms.
#include "values/LocalizedString.h"

#include <cstddef>
#include <cstdint>
#include <string>

#include "values/StringLocalizer.h"
#include "values/TextEncoding.h"

namespace {

// The key's translation by the current localizer; the key itself when none is current, so that
// texts drawn before the page first sends translations still read in English.
const wchar_t* Translated(const wchar_t* key) {
    const StringLocalizer* localizer = currentStringLocalizer();
    const wchar_t* translation = localizer != nullptr ? localizer->translate(key) : key;
    return translation != nullptr ? translation : L"";
}

std::wstring LocalizedText(const wchar_t* text) {
    std::wstring out;
    std::wstring key;
    size_t start = 0;
    bool insideKey = false;
    for (size_t i = 0; text[i] != 0; ++i) {
        const wchar_t c = text[i];
        if (insideKey) {
            if (c != L'}') continue;
            key.assign(text + start, text + i);
            out += Translated(key.c_str());
            start = i + 1;
            insideKey = false;
            continue;
        }
        if (c != L'{' && text[i + 1] != 0) continue;
        // A literal run ends before a '{' or with the text; either way a key may open after it.
        const size_t end = c == L'{' ? i : i + 1;
        out.append(text + start, text + end);
        start = i + 1;
        insideKey = true;
    }
    return out;
}

}  // namespace

void LocalizedString::localize(const wchar_t* text) {
    clear();
    const std::wstring localized = LocalizedText(text != nullptr ? text : L"");
    const int32_t length = static_cast<int32_t>(localized.size());
    utf8Wcs = NewWcsFromWcsRange(localized.c_str(), length);
    // A text that is not valid UTF-8 has no UTF-16 form; its users then get the text as given
    // rather than a null they would not expect.
    if (NewUtf16WcsFromUtf8Wcs(localized.c_str(), length, &utf16Wcs) != Ok) {
        utf16Wcs = NewWcsFromWcsRange(localized.c_str(), length);
    }
    if (NewByteWcsFromUtf8Wcs(localized.c_str(), length, &cp1252Wcs, L"##codePage1252") != Ok) {
        cp1252Wcs = NewWcsFromWcsRange(localized.c_str(), length);
        return;
    }
    discardFailedConversion(cp1252Wcs);
}

void LocalizedString::clear() {
    FreeWcs(&utf8Wcs);
    FreeWcs(&utf16Wcs);
    FreeWcs(&cp1252Wcs);
}
