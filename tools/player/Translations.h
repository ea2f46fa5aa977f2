// Translations: the player's English table of the system's keys (data/translations/English.txt),
// which it sets as a page sets its translations, so that every text in braces the system draws
// ("{selectedDot}") reads as words, and the texts of the keyed messages it shows. A line of the
// table is "key##translation"; lines that begin with ';' and blank lines are passed over.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "maths/Common.h"

class FireworksAppApi;

struct Translation {
    // Utf8Wcs texts, as the localizer keeps them.
    std::wstring key;
    std::wstring text;
};

// The pairs of a table's text (UTF-8). A line is cut at its last "##", so that a key may end in
// '#' ("Product#"); a line without one is passed over.
[[nodiscard]] std::vector<Translation> TranslationsFromTable(std::string_view table);
// The table's path in the data directory (a Utf8Wcs).
[[nodiscard]] std::wstring TranslationTablePath();
// The application's translations made afresh from the table, as the page's replace all before
// them; 1, with none set, when the table cannot be read.
Result SetTableTranslations(FireworksAppApi& app);

// The text of a keyed message, "{Key} Default text.", in UTF-8 bytes. A translation that the
// default text begins with is that text's English, and the text goes on with its details (an id,
// a path): the default text is shown. Any other translation is shown in its place; without one,
// or without a current localizer, the default text is. A text that begins with no key is shown
// whole.
[[nodiscard]] std::string LocalisedMessage(const wchar_t* keyedText);
