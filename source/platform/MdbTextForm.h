// MdbTextForm: the form in which the database calls hold the page's texts. The driver speaks
// UTF-16, so a text is never handed to it as a code page's byte values: a text limited to a code
// page is taken through the page's bytes and decoded again.
#pragma once

#include "values/TextAllocation.h"

class MdbTextForm {
public:
    // "##utf16" keeps every character; the name of a code page limits the texts to the
    // characters the page holds, others written as '?'. Any other name fails every conversion.
    explicit MdbTextForm(const wchar_t* codePageName);

    // A Utf8Wcs as UTF-16 in this form; null when it cannot be converted.
    [[nodiscard]] WcsOwner fromUtf8Wcs(const wchar_t* utf8Text) const;
    // A UTF-16 text in this form as a Utf8Wcs; null when it cannot be converted.
    [[nodiscard]] WcsOwner toUtf8Wcs(const wchar_t* text) const;

private:
    const wchar_t* codePageName_;
    bool whole_;
};
