// ShowFileOpening: reading the file and loading its tree through the engine's show-file opening.
#include "ShowFileOpening.h"

#include <cwchar>
#include <string_view>

#include "engine/ShowFileTestHelpers.h"
#include "platform/Files.h"
#include "platform/PlatformTestHelpers.h"
#include "values/StringLocalizer.h"
#include "values/TextEncoding.h"

namespace {

constexpr wchar_t kErrorLoadingFile[] = L"{ErrorLoadingFile} Error loading file: ";
constexpr wchar_t kErrorLoadingFileContinuation[] =
    L"{ErrorLoadingFileContinuation}.  Operation failed.";
constexpr wchar_t kShowFileCorrupted[] = L"{ShowFileCorrupted} Show file corrupted.";

}  // namespace

std::string LocalisedMessage(const wchar_t* keyedText) {
    const std::wstring_view text(keyedText);
    const size_t close = text.find(L'}');
    const wchar_t* localised = skipLocalizationKey(keyedText);
    if (const StringLocalizer* localizer = currentStringLocalizer();
        localizer != nullptr && text.starts_with(L'{') && close != std::wstring_view::npos) {
        const std::wstring key(text.substr(1, close - 1));
        const wchar_t* translation = localizer->translate(key.c_str());
        if (translation != key.c_str()) localised = translation;
    }
    char* bytes = nullptr;
    if (NewUtf8CharsFromUtf16Wcs(localised, static_cast<int32_t>(std::wcslen(localised)), &bytes) !=
        Ok) {
        return {};
    }
    std::string result(bytes);
    FreeChars(&bytes);
    return result;
}

std::string OpenShowFile(ScriptPlayer& player, const std::string& path) {
    char* bytes = nullptr;
    int32_t size = 0;
    if (LoadBinaryFile(&bytes, &size, Utf8WcsFromBytes(path).c_str()) != Ok) {
        player.reset();
        return LocalisedMessage(kErrorLoadingFile) + path +
               LocalisedMessage(kErrorLoadingFileContinuation);
    }
    const Result opened = showfiletest::OpenShowBytes(player, bytes, size);
    FreeCharBuffer(&bytes);
    if (opened == Ok) return {};
    // A tree that did not read never reached the player, which still holds the show before.
    player.reset();
    return LocalisedMessage(kShowFileCorrupted);
}
