// NewFireworksApp: the application with its engine on a window.
#include "app/FireworksApp.h"
#include "engine/FireWindow.h"

namespace {

// What the application passes to the engine's start-up, which keeps it unread.
constexpr int32_t kEngineFlag = 1;
// The window is shown: the application lives in it.
constexpr int32_t kWindowVisible = 1;
// An opened show file becomes a show, not the copy buffer.
constexpr int32_t kOpenAsShow = 1;

}  // namespace

FireworksAppApi* NewFireworksApp(PixelWindowApi* window, WindowSize clientSize,
                                 const wchar_t* showPathname) {
    FireWindowApi* engine =
        newFireWindow(window, clientSize, kEngineFlag, showPathname, kWindowVisible);
    if (engine == nullptr) return nullptr;
    auto* app = new FireworksApp(window, engine);
    if (showPathname != nullptr) app->openTempShow(showPathname, showPathname, kOpenAsShow);
    return app;
}
