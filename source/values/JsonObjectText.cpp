// JsonObjectText: one pass over the object text with three states; a string remembers the
// state it returns to.
#include "values/JsonObjectText.h"

#include <cwchar>
#include <string>

#include "values/TextUtilities.h"
#include "values/UvalText.h"

namespace {

// SeekingKey stands between bindings, where a quote opens a key. InValue runs from behind a key to
// the comma or brace that ends its value.
enum class ScanState { SeekingKey, InString, InValue };

// Whether a quoted key starts at the quote: the key's text and a closing quote that stands
// before the last character of the text.
bool QuotedKeyAt(const wchar_t* quote, const wchar_t* key, size_t keyLength,
                 const wchar_t* textEnd) {
    // The bounds test must come first, as a long key could put this position beyond the text.
    const wchar_t* closing = quote + 1 + keyLength;
    return closing < textEnd - 1 && std::wcsncmp(quote + 1, key, keyLength) == 0 &&
           *closing == L'"';
}

}  // namespace

// Only keys of the object itself match, since nested objects are passed over as part of a value.
// The binding is the key with its value; the cut also takes one neighbouring comma, so that
// removing it leaves a well-formed list. In {"a":1,"b":2}, key b gives the binding "b":2 and the
// cut ,"b":2 while key a gives the cut "a":1, with the comma behind it.
Result findJsonObjectBinding(const wchar_t* objectText, const wchar_t* key,
                             const wchar_t** bindingStart, int32_t* bindingLength,
                             const wchar_t** cutStart, int32_t* cutLength) {
    // A key whose characters occur nowhere in the text is ruled out before the scan.
    if (objectText == nullptr || key == nullptr || std::wcsstr(objectText, key) == nullptr) {
        return 1;
    }
    const size_t keyLength = std::wcslen(key);
    const wchar_t* textEnd = objectText + std::wcslen(objectText);
    ScanState state = ScanState::SeekingKey;
    ScanState afterString = ScanState::InValue;
    const wchar_t* binding = nullptr;
    const wchar_t* cut = nullptr;
    const wchar_t* comma = nullptr;  // where the cut starts once a key matches
    int32_t brackets = 0;
    int32_t braces = 0;
    for (const wchar_t* p = objectText; p < textEnd; ++p) {
        const wchar_t c = *p;
        // An escaped character is skipped in every state, so \" inside a string does not end it.
        if (c == L'\\') {
            if (p + 1 < textEnd) ++p;
            continue;
        }
        switch (state) {
            case ScanState::InString:
                if (c == L'"') state = afterString;
                break;
            case ScanState::SeekingKey:
                if (c == L',') {
                    comma = p;
                } else if (c == L'"' && QuotedKeyAt(p, key, keyLength, textEnd)) {
                    binding = p;
                    cut = comma == nullptr ? p : comma;
                    state = ScanState::InValue;
                    // This moves to the key's closing quote and the loop's own step goes past it;
                    // otherwise that quote would be taken for the start of a string.
                    p += keyLength + 1;
                } else if (c == L'"') {
                    state = ScanState::InString;
                    afterString = ScanState::InValue;
                }
                break;
            case ScanState::InValue:
                if (c == L'"') {
                    state = ScanState::InString;
                    afterString = ScanState::InValue;
                } else if (c == L'[' || c == L']') {
                    brackets += c == L'[' ? 1 : -1;
                } else if (c == L'{' || c == L'}' || c == L',') {
                    // The object's own opening brace is met while seeking a key and is not
                    // counted, so its closing brace takes the count to -1, whereas a nested
                    // object's brings it back to 0.
                    if (c != L',') braces += c == L'{' ? 1 : -1;
                    const bool valueEnds =
                        (c == L',' && braces == 0 && brackets == 0) || (c == L'}' && braces < 0);
                    if (c == L'}' && braces < 0) braces = 0;
                    // A comma or brace inside a nested array or object leaves the scan within the
                    // same value.
                    if (!valueEnds) break;
                    if (binding != nullptr) {
                        const wchar_t* end = p;
                        if (c == L',' && *cut != L',') ++end;  // the first binding takes its comma
                        *bindingStart = binding;
                        *bindingLength =
                            static_cast<int32_t>(findTrimEndInRange(binding, p) - binding);
                        if (cutStart != nullptr) *cutStart = cut;
                        if (cutLength != nullptr) *cutLength = static_cast<int32_t>(end - cut);
                        return Ok;
                    }
                    // The value of some other key has ended, and its comma is kept as the possible
                    // start of the cut.
                    state = ScanState::SeekingKey;
                    comma = p;
                }
                break;
        }
    }
    // This is also reached when the key matched but its value never ended; the outputs are then
    // unset.
    return 1;
}

const wchar_t* addJsonObjectBinding(const wchar_t* objectText, const wchar_t* binding,
                                    int32_t bindingLength) {
    const wchar_t* lastBrace = objectText == nullptr ? nullptr : std::wcsrchr(objectText, L'}');
    if (lastBrace == nullptr || binding == nullptr || bindingLength < 0) return nullptr;
    // Everything before the last closing brace is kept and anything behind it is dropped.
    std::wstring joined(objectText, lastBrace);
    // A colon is taken as the sign that the object already holds a binding: {"a":1} needs a comma
    // before the new one, {} does not.
    if (std::wcschr(objectText, L':') != nullptr) joined += L',';
    joined.append(binding, static_cast<size_t>(bindingLength));
    joined += L'}';
    // The joined string ends with this call, so the caller gets the interned text instead of a
    // pointer into it.
    return internWcs(joined.c_str());
}
