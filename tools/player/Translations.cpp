// Translations: the table read and set, and keyed messages localised.
#include "Translations.h"

#include "app/FireworksAppApi.h"
#include "platform/DataDirectory.h"
#include "platform/Files.h"
#include "platform/Utf8WcsPath.h"
#include "values/StringLocalizer.h"

std::vector<Translation> TranslationsFromTable(std::string_view table) {
    std::vector<Translation> translations;
    while (!table.empty()) {
        // A last line without a newline gives npos, which the minimum turns into the rest of the
        // table.
        const size_t end = std::min(table.find('\n'), table.size());
        std::string_view line = table.substr(0, end);
        // Clamped because removing more than the view holds is undefined, as end + 1 would after
        // an unended last line.
        table.remove_prefix(std::min(end + 1, table.size()));
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        if (line.empty() || line.front() == ';') continue;
        // In "Product###Product#" the last "##" is at 8, so the key is "Product#" and the text
        // starts at 10. A translation can therefore not contain "##" itself.
        const size_t separator = line.rfind("##");
        if (separator == std::string_view::npos) continue;
        translations.push_back({Utf8WcsFromBytes(std::string(line.substr(0, separator))),
                                Utf8WcsFromBytes(std::string(line.substr(separator + 2)))});
    }
    return translations;
}

std::wstring TranslationTablePath() {
    return std::wstring(DataDirectory()) + L"/translations/English.txt";
}

Result SetTableTranslations(FireworksAppApi& app) {
    char* bytes = nullptr;
    int32_t size = 0;
    // Read before the localizer is reset, so a table that fails to load leaves the translations in
    // use as they were.
    if (LoadBinaryFile(&bytes, &size, TranslationTablePath().c_str()) != Ok) return 1;
    const std::vector<Translation> translations =
        TranslationsFromTable(std::string_view(bytes, static_cast<size_t>(size)));
    // The pairs own their texts, so the bytes they were cut from can go.
    FreeCharBuffer(&bytes);
    // The pairs go to the localizer one by one: the page's one text of pairs between "##" cannot
    // hold a key that ends in '#'.
    app.resetLocalizer();
    // Asked for only after the reset, so that the pairs go to the localizer current from then on.
    StringLocalizer* localizer = currentStringLocalizer();
    if (localizer == nullptr) return 1;
    for (const Translation& translation : translations)
        localizer->addTranslation(translation.key.c_str(), translation.text.c_str());
    return Ok;
}

std::string LocalisedMessage(const wchar_t* keyedText) {
    std::wstring_view text(keyedText);
    // The engine's messages end their line; the caller ends its own.
    while (!text.empty() && text.back() == L'\n') text.remove_suffix(1);
    const std::wstring whole(text);
    const size_t close = whole.find(L'}');
    if (!whole.starts_with(L'{') || close == std::wstring::npos) return BytesFromUtf8Wcs(whole);
    std::wstring shown = skipLocalizationKey(whole.c_str());
    const std::wstring key = whole.substr(1, close - 1);
    if (const StringLocalizer* localizer = currentStringLocalizer()) {
        const wchar_t* translation = localizer->translate(key.c_str());
        // translate hands back the very pointer it was given when it has no translation, so
        // pointers are compared, not texts. "No rights to firework" begins "No rights to firework
        // #1, #7.", which stays with its details; "Keine Show." does not begin "No active show."
        // and replaces it. An empty translation begins any text, so the default stays.
        if (translation != key.c_str() && !shown.starts_with(translation)) shown = translation;
    }
    return BytesFromUtf8Wcs(shown);
}
