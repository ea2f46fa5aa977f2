// ModuleAddress: reading an address and writing its normal form.
#include "engine/ModuleAddress.h"

#include <cwchar>
#include <string>

#include "values/FormatWcs.h"
#include "values/TextUtilities.h"

namespace {

constexpr int32_t kMostDigits = 9;

bool IsDigit(wchar_t c) {
    return c >= L'0' && c <= L'9';
}

}  // namespace

Result normalizeModuleAddress(const wchar_t* text, wchar_t* buffer, int32_t capacity) {
    if (text == nullptr || buffer == nullptr || capacity <= 0) return 1;
    // Emptied before the text is looked at, so each later refusal leaves an empty buffer.
    buffer[0] = 0;
    // A dot anywhere selects the strict form, which has no limit on digits; the nine-digit limit
    // holds only for texts without a dot.
    if (std::wcschr(text, L'.') != nullptr) {
        int32_t dots = 0;
        for (const wchar_t* c = text; *c != 0; ++c) {
            if (*c == L'.') {
                ++dots;
            } else if (!IsDigit(*c)) {
                return 1;
            }
        }
        if (dots != 1) return 1;
        return FormatWcs(buffer, capacity, L"%ls", text);
    }
    const wchar_t* letter = text;
    while (*letter != 0 && !isAsciiLetter(*letter)) ++letter;
    const wchar_t* digits = text;
    while (*digits != 0 && !IsDigit(*digits)) ++digits;
    // Without a digit in the text the pointer rests on the terminator and the count is 0.
    const int32_t digitCount = WcsCountLeadingDigits(digits);
    if (digitCount > kMostDigits) return 1;
    const std::wstring run(digits, static_cast<size_t>(digitCount));
    // -1 marks a text without a letter, since 0 already stands for "a"; "B" gives 1.
    const int32_t letterIndex = *letter != 0 ? asciiToLower(*letter) - L'a' : -1;
    if (digitCount > 0 && letterIndex >= 0) {
        // The digits are copied as text, not converted, so leading zeros survive: "z-07 x 3" has
        // the run "07" and the letter number 25, giving "07.25".
        return FormatWcs(buffer, capacity, L"%ls.%d", run.c_str(), letterIndex);
    }
    if (letterIndex >= 0) return FormatWcs(buffer, capacity, L".%d", letterIndex);
    if (digitCount > 0) return FormatWcs(buffer, capacity, L"%ls.", run.c_str());
    return FormatWcs(buffer, capacity, L".");
}
