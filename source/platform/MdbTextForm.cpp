// MdbTextForm: the conversions of the database calls' texts, through a code page or whole.
#include "platform/MdbTextForm.h"

#include <cwchar>

#include "platform/Win32Database.h"
#include "values/TextEncoding.h"

namespace {

// The text a conversion made, owned, or null when it failed.
template <class Convert>
WcsOwner Converted(Convert&& convert) {
    wchar_t* text = nullptr;
    if (convert(&text) != Ok) return nullptr;
    return WcsOwner(text);
}

// The count leaves out the terminating NUL. The text must not be null: both public methods turn
// null away before they get here, and a failed first conversion returns before its result is
// measured.
int32_t Length(const wchar_t* text) {
    return static_cast<int32_t>(std::wcslen(text));
}

}  // namespace

// The name is kept as a pointer and not copied, so its characters must outlive this object. A null
// name is not compared and leaves whole_ false, so the conversions then take the path through a
// code page.
MdbTextForm::MdbTextForm(const wchar_t* codePageName)
    : codePageName_(codePageName),
      whole_(codePageName != nullptr && std::wcscmp(codePageName, CodePageUtf16) == 0) {}

WcsOwner MdbTextForm::fromUtf8Wcs(const wchar_t* utf8Text) const {
    if (utf8Text == nullptr) return nullptr;
    if (whole_) {
        return Converted(
            [&](wchar_t** out) { return NewUtf16WcsFromUtf8Wcs(utf8Text, Length(utf8Text), out); });
    }
    // Going to the page's bytes and back is what limits the text: a character lost in the first
    // step stays lost in the second.
    const WcsOwner bytes = Converted([&](wchar_t** out) {
        return NewByteWcsFromUtf8Wcs(utf8Text, Length(utf8Text), out, codePageName_);
    });
    if (bytes == nullptr) return nullptr;
    return Converted([&](wchar_t** out) {
        return NewUtf16WcsFromByteWcs(bytes.get(), Length(bytes.get()), out, codePageName_);
    });
}

WcsOwner MdbTextForm::toUtf8Wcs(const wchar_t* text) const {
    if (text == nullptr) return nullptr;
    if (whole_) {
        return Converted(
            [&](wchar_t** out) { return NewUtf8WcsFromUtf16Wcs(text, Length(text), out); });
    }
    const WcsOwner bytes = Converted([&](wchar_t** out) {
        return NewByteWcsFromUtf16Wcs(text, Length(text), out, codePageName_);
    });
    if (bytes == nullptr) return nullptr;
    // The page's bytes go to UTF-8 in one call, with the first step's result as its input.
    return Converted([&](wchar_t** out) {
        return RecodeByteWcs(bytes.get(), out, codePageName_, CodePageUtf8);
    });
}
