// LocalizedString: a localizable text ("{Chain}", "x{hello}x") localized through the current
// StringLocalizer, held in the three forms its users need. Each "{key}" becomes the key's
// translation, or the key itself (without braces) when there is no translation or no localizer
// is current; text outside braces is copied, a lone '}' included, and a key left open at the end
// is dropped.
#pragma once

struct LocalizedString {
    // The localized text as built, one UTF-8 byte per character (it goes into show data).
    wchar_t* utf8Wcs = nullptr;
    // Its UTF-16 form, for the platform's wide-character interfaces.
    wchar_t* utf16Wcs = nullptr;
    // Its code-page-1252 form, one byte per character, for the bitmap font; empty when the page
    // cannot hold the text (mostly '?').
    wchar_t* cp1252Wcs = nullptr;

    LocalizedString() = default;
    explicit LocalizedString(const wchar_t* text) { localize(text); }
    LocalizedString(const LocalizedString&) = delete;
    LocalizedString& operator=(const LocalizedString&) = delete;
    ~LocalizedString() { clear(); }

    // Replaces the three forms with those of the text (null is taken as the empty text).
    void localize(const wchar_t* text);

private:
    void clear();
};
