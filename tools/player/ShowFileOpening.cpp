// ShowFileOpening: the player's application, the file read and its open-show request carried out.
#include "ShowFileOpening.h"

#include <cwchar>
#include <string_view>

#include "app/FireworksApp.h"
#include "app/RequestApi.h"
#include "platform/Files.h"
#include "platform/Utf8WcsPath.h"
#include "values/StringLocalizer.h"
#include "values/TextEncoding.h"

namespace {

constexpr wchar_t kErrorLoadingFile[] = L"{ErrorLoadingFile} Error loading file: ";
constexpr wchar_t kErrorLoadingFileContinuation[] =
    L"{ErrorLoadingFileContinuation}.  Operation failed.";
constexpr wchar_t kFailedToLoadShow[] = L"{FailedToLoadShow} Failed to load show.";
// The request opens a show, not the copy buffer.
constexpr int32_t kOpenAsShow = 1;
// The engine reads the show and the definition services answer within a few ticks; a request
// still not ready after this many has gone wrong, and completing it says so.
constexpr int32_t kOpeningTicks = 1000;

}  // namespace

OwnedFireworksApp NewPlayerApp(PixelWindowApi* window, WindowSize size) {
    return OwnedFireworksApp(NewFireworksApp(window, size, nullptr));
}

std::string LocalisedMessage(const wchar_t* keyedText) {
    std::wstring_view text(keyedText);
    // The engine's messages end their line; the caller ends its own.
    while (!text.empty() && text.back() == L'\n') text.remove_suffix(1);
    const std::wstring whole(text);
    const size_t close = whole.find(L'}');
    std::wstring localised = skipLocalizationKey(whole.c_str());
    if (const StringLocalizer* localizer = currentStringLocalizer();
        localizer != nullptr && whole.starts_with(L'{') && close != std::wstring::npos) {
        const std::wstring key = whole.substr(1, close - 1);
        const wchar_t* translation = localizer->translate(key.c_str());
        if (translation != key.c_str()) localised = translation;
    }
    char* bytes = nullptr;
    if (NewUtf8CharsFromUtf16Wcs(localised.c_str(), static_cast<int32_t>(localised.size()),
                                 &bytes) != Ok) {
        return {};
    }
    std::string result(bytes);
    FreeChars(&bytes);
    return result;
}

OpenedShowFile OpenShowFile(FireworksAppApi& app, const std::string& path) {
    const std::wstring widePath = Utf8WcsFromBytes(path);
    char* bytes = nullptr;
    int32_t size = 0;
    if (LoadBinaryFileOptionallyCompressed(&bytes, &size, widePath.c_str()) != Ok) {
        return {ShowIdNull, LocalisedMessage(kErrorLoadingFile) + path +
                                LocalisedMessage(kErrorLoadingFileContinuation)};
    }
    const RequestId request = app.addOpenShowRequest(bytes, size, kOpenAsShow);
    FreeCharBuffer(&bytes);
    if (request == RequestIdNull) return {ShowIdNull, LocalisedMessage(kFailedToLoadShow)};
    for (int32_t tick = 0; tick < kOpeningTicks && !app.openShowRequestReady(request); ++tick) {
        app.tick();
    }
    wchar_t message[kRequestMessageCapacity] = {};
    const ShowId show = app.completeOpenShowRequest(request, message, kRequestMessageCapacity);
    if (show == ShowIdNull) return {ShowIdNull, LocalisedMessage(message)};
    // The page's request opens under a stand-in name; the player knows the file's.
    if (OpenShow* record = app.fireworksApp()->openShowFor(show)) {
        record->setPathname(widePath.c_str());
    }
    app.setActiveShow(show);
    return {show, {}};
}
