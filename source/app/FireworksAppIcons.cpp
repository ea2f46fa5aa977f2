// FireworksApp: icons of fireworks, rendered in a separate application of their own, made on
// the first request on a hidden window and kept for the process until ReleaseIconFireworksApp.
// It serves one request at a time: a new show, the firework inserted in it and, once its
// definition is in, the show rendered at the frame asked for, written as a JPEG file and handed
// back as its bytes; the show is closed then.
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string>

#include "app/AppTimeConstants.h"
#include "app/FireworksApp.h"
#include "app/LocalUserAccountService.h"
#include "definitions/SobInstance.h"
#include "engine/FireworksEngineApi.h"
#include "pixmaps/Pixel.h"
#include "platform/Files.h"
#include "platform/PixelWindow.h"
#include "platform/PixelWindowApi.h"
#include "platform/WindowApi.h"
#include "rendering/JpegWriter.h"
#include "values/StringLocalizer.h"

namespace {

// The icon's sides in pixels, and its JPEG quality.
constexpr int32_t kIconSide = 128;
constexpr int kIconQuality = 90;
// The scene is 150 m high at scale 1, the scale kept within its range.
constexpr float kIconSceneHeight = 150.0f;
constexpr float kMinIconScale = 0.1f;
constexpr float kMaxIconScale = 10.0f;
constexpr int32_t kMessageCapacity = 2000;

// The icon application, its window and the request it serves.
struct IconApplication {
    PixelWindowApi* window = nullptr;
    FireworksAppApi* app = nullptr;
    ShowId show = ShowIdNull;
    RequestId request = RequestIdNull;
    // The frame's time after the firework's launch.
    Tu frameTu = 0;
    std::wstring outputPath;
};

IconApplication iconApplication;

// Makes the icon application when there is none; false when it cannot be made. The page's
// translations stay current: the icon application shows no text.
bool HaveIconApplication() {
    if (iconApplication.app != nullptr) return true;
    PixelWindowApi* window = NewPixelWindow(false);
    if (window == nullptr) return false;
    StringLocalizer* localizer = currentStringLocalizer();
    FireworksAppApi* app = NewFireworksApp(window, window->windowApi()->clientSize(), nullptr);
    setCurrentStringLocalizer(localizer);
    if (app == nullptr) {
        window->windowApi()->destroy();
        return false;
    }
    iconApplication.window = window;
    iconApplication.app = app;
    return true;
}

// Forgets the request and closes its show.
void EndIconRequest() {
    if (iconApplication.show != ShowIdNull) iconApplication.app->closeShow(iconApplication.show);
    iconApplication.show = ShowIdNull;
    iconApplication.request = RequestIdNull;
    iconApplication.outputPath.clear();
}

// The show rendered at the request's frame of the firework just inserted, which is the show's
// only selected item, written to its file and copied into the buffer; 1 when any step fails or
// the icon does not fit the buffer.
Result WriteIcon(uint8_t* buffer, int32_t size, int32_t* length) {
    FireworksAppApi& app = *iconApplication.app;
    const ShowId show = iconApplication.show;
    Tu launchTu = 0;
    if (app.sobInstanceLaunchTu(show, app.singleNonAggregateSobInstanceIdInSelectionSet(show),
                                &launchTu) != Ok) {
        return 1;
    }
    Pixmap icon = Pixmap::create(kIconSide, kIconSide);
    char* data = nullptr;
    int32_t dataLength = 0;
    const bool written = icon.pixels != nullptr &&
                         app.fireworksApp()->renderShowAtTime(
                             show, launchTu + iconApplication.frameTu, icon) == Ok &&
                         WriteJpeg(icon, kIconQuality, &data, &dataLength) == Ok &&
                         SaveBinaryFile(data, dataLength, iconApplication.outputPath.c_str()) == Ok;
    icon.release();
    const bool handedBack = written && buffer != nullptr && dataLength <= size;
    if (handedBack) {
        std::memcpy(buffer, data, static_cast<size_t>(dataLength));
        *length = dataLength;
    }
    std::free(data);
    return handedBack ? Ok : 1;
}

}  // namespace

void FireworksApp::tickIconApplication() {
    if (iconApplication.app != nullptr && iconApplication.app != this) iconApplication.app->tick();
}

RequestId FireworksApp::addIconRenderRequest(int32_t sobDefId, int32_t frame,
                                             const wchar_t* variation, const wchar_t* outputPath,
                                             float scale, int32_t /*value*/) {
    // A frame lies within the longest show; a scale that is no number cannot be kept in range.
    if (outputPath == nullptr || frame < 0 || frame > maxShowDurationTu / StepTu ||
        std::isnan(scale) || iconApplication.request != RequestIdNull || !HaveIconApplication()) {
        return RequestIdNull;
    }
    FireworksAppApi& app = *iconApplication.app;
    const ShowId show = app.newShow();
    if (show == ShowIdNull) return RequestIdNull;
    const float kept = std::clamp(scale, kMinIconScale, kMaxIconScale);
    app.fireworksEngineApi()->setSceneHeight(show, kIconSceneHeight / kept);
    // The request names no version: the library's newest. The firework stands on the ground
    // under the middle of the window.
    const WindowSize size = app.fireworksApp()->clientSize();
    const RequestId request =
        app.addInsertRequest(show, sobDefId, NewestLibraryVersion(sobDefId), size.width / 2,
                             size.height / 2, variation != nullptr ? variation : L"", L"");
    if (request == RequestIdNull) {
        app.closeShow(show);
        return RequestIdNull;
    }
    iconApplication.show = show;
    iconApplication.request = request;
    iconApplication.frameTu = frame * StepTu;
    iconApplication.outputPath = outputPath;
    return request;
}

bool FireworksApp::iconRenderRequestReady(RequestId request) {
    return request != RequestIdNull && request == iconApplication.request &&
           iconApplication.app->insertRequestReady(iconApplication.show, request);
}

Result FireworksApp::completeIconRenderRequest(RequestId request, uint8_t* buffer, int32_t size,
                                               int32_t* length, int32_t /*value*/,
                                               float /*scale*/) {
    if (request == RequestIdNull || request != iconApplication.request || length == nullptr) {
        return 1;
    }
    wchar_t message[kMessageCapacity] = {};
    const Result result = iconApplication.app->completeInsertRequest(
                              iconApplication.show, request, message, kMessageCapacity) == Ok
                              ? WriteIcon(buffer, size, length)
                              : 1;
    EndIconRequest();
    return result;
}

void ReleaseIconFireworksApp() {
    if (iconApplication.app == nullptr) return;
    EndIconRequest();
    iconApplication.app->releaseFireworksAppApi();
    iconApplication.window->clearClient();
    iconApplication.window->windowApi()->destroy();
    iconApplication = IconApplication{};
}
