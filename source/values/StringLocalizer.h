// StringLocalizer: the translations of keyed texts that the page supplies, and the one localizer
// current for the whole process. A key is any run of characters other than '}'; a text localized
// through the current localizer (LocalizedString.h) has each "{key}" replaced by the key's
// translation, or by the key itself when there is none.
#pragma once

#include "maths/Common.h"

class SymbolTable;

class StringLocalizer {
public:
    // An empty translation table.
    StringLocalizer();
    StringLocalizer(const StringLocalizer&) = delete;
    StringLocalizer& operator=(const StringLocalizer&) = delete;
    ~StringLocalizer();

    // Drops every translation.
    void reset();
    // 1 when the key has a translation already (the first one stays) or either text is null;
    // else keeps the translation, interned in the default table so that it outlives the
    // localizer, and gives 0.
    Result addTranslation(const wchar_t* key, const wchar_t* translation);
    // The key's translation, or the key itself (the same pointer) when it has none.
    [[nodiscard]] const wchar_t* translate(const wchar_t* key) const;
    // Adds each pair of a text of keys and translations alternating between separators, as in
    // "hello##goodbye##dog##mouse"; a key with no separator after it is ignored. Always 0; an
    // empty separator reads nothing.
    Result readSerializedTranslations(const wchar_t* separator, const wchar_t* text);

private:
    SymbolTable* table_ = nullptr;
};

StringLocalizer* NewStringLocalizer();
// Frees the localizer and its table (nothing for null); the current localizer is not changed.
void deleteStringLocalizer(StringLocalizer* localizer);

// The current localizer is not owned: whoever made it keeps it alive while it is current. Null
// at start; null allowed.
void setCurrentStringLocalizer(StringLocalizer* localizer);
StringLocalizer* currentStringLocalizer();

// The default text of a keyed message: just after the first '}' and the blanks after it ("{Group}
// Group" gives "Group"); the end of the text when it has no '}'. Nothing is copied.
const wchar_t* skipLocalizationKey(const wchar_t* text);
