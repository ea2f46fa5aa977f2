// CaliberText: the standard calibers by their metres text, first row first.
#include "definitions/CaliberText.h"

#include <array>
#include <cwchar>
#include <string>

#include "values/FloatText.h"
#include "values/UvalLexer.h"
#include "values/UvalText.h"

namespace {

// Turns a caliber in metres into text by writing the number out and looking that spelling up in a
// table of inch names. CaliberTextOf builds the text, which CaliberText copies to a buffer and
// NewCaliberText interns; FloatFromWcsOr reads the metres back.
struct StandardCaliber {
    const wchar_t* meters;
    const wchar_t* inches;
};

constexpr std::array<StandardCaliber, 11> kStandardCalibers = {{
    {L"0.025", L"1\""},
    {L"0.0375", L"1.5\""},
    {L"0.051", L"2\""},
    {L"0.0625", L"2.5\""},
    {L"0.076", L"3\""},
    {L"0.102", L"4\""},
    {L"0.127", L"5\""},
    {L"0.152", L"6\""},
    {L"0.203", L"8\""},
    {L"0.254", L"10\""},
    {L"0.305", L"12\""},
}};

constexpr int32_t kMetersTextCapacity = 100;

std::wstring CaliberTextOf(float meters) {
    wchar_t metersText[kMetersTextCapacity] = {};
    WcsFromFloat(metersText, kMetersTextCapacity, meters);
    const wchar_t* name = metersText;
    for (const StandardCaliber& row : kStandardCalibers) {
        // Compares spellings and not floats, so a row must be written exactly as WcsFromFloat
        // writes it. For 0.075 no row matches and the name stays the metres.
        if (std::wcscmp(row.meters, metersText) == 0) {
            name = row.inches;
            break;
        }
    }
    return std::wstring(metersText) + L" " + name;
}

}  // namespace

Result CaliberText(wchar_t* buffer, int32_t capacity, float meters) {
    const std::wstring text = CaliberTextOf(meters);
    // The NUL needs room too: 0.076 3" has eight characters and takes a capacity of 9.
    if (static_cast<int64_t>(text.size()) + 1 > capacity) return 1;
    std::wmemcpy(buffer, text.c_str(), text.size() + 1);
    return Ok;
}

const wchar_t* NewCaliberText(float meters) {
    return internWcs(CaliberTextOf(meters).c_str());
}

float FloatFromWcsOr(const wchar_t* text, float fallback) {
    float value = 0.0f;
    return FloatFromWcs(text, &value) == Ok ? value : fallback;
}
