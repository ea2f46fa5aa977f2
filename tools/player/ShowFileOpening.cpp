// ShowFileOpening: the player's application, the file read and its open-show request carried out.
#include "ShowFileOpening.h"

#include <cstdio>

#include "Translations.h"
#include "app/FireworksApp.h"
#include "app/RequestApi.h"
#include "platform/Files.h"
#include "platform/Utf8WcsPath.h"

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
    OwnedFireworksApp app(NewFireworksApp(window, size, nullptr));
    if (app != nullptr && SetTableTranslations(*app) != Ok) {
        std::fprintf(stderr,
                     "fireworks-player: warning: no translations in %s; texts show their keys\n",
                     BytesFromUtf8Wcs(TranslationTablePath()).c_str());
    }
    return app;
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
