// ScriptValues: the script values the page and the plug-in exchange. Texts arrive from the page
// as UTF-8 and become the system's Utf8Wcs texts (one byte per character); the system's texts go
// back as UTF-8. Results that carry text are browser memory, which the browser frees.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "plugin/Npapi.h"

// The characters of a string variant.
std::string_view PageText(const NPVariant& variant);
// Whether the text is UTF-8 (as the strict decoder takes it) without a NUL.
bool IsPageText(std::string_view text);
// The text one byte per character, as the system's texts from the page are held.
std::wstring Utf8WcsFromPageText(std::string_view text);
// A system text of at most capacity characters (it may lack its NUL) as UTF-8: a Utf8Wcs whose
// bytes are UTF-8 as it stands, any other text as UTF-16, with '?' for units that are neither.
std::string PageTextFromSystemText(const wchar_t* text, int32_t capacity);

void SetVoidResult(NPVariant* result);
void SetNullResult(NPVariant* result);
void SetBoolResult(NPVariant* result, bool value);
void SetIntResult(NPVariant* result, int32_t value);
void SetDoubleResult(NPVariant* result, double value);
// A copy in browser memory; false, the result void, when the browser gives none.
bool SetStringResult(NPVariant* result, std::string_view text);
