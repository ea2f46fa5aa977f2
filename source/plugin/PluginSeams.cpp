// PluginSeams: the installed override, factory and suite runner.
#include "plugin/PluginSeams.h"

#include "platform/DefaultWin32Api.h"
#include "plugin/XlibServer.h"

namespace {

// These slots are shared by the whole process and looked up again at each call. A replacement
// therefore takes effect from the next lookup, while a reference fetched earlier still points at
// the previous object.
Win32Api* win32ApiOverride = nullptr;
XServerApi* xServerOverride = nullptr;
FireworksAppApiFactory* appFactory = nullptr;
TestSuiteRunner testSuiteRunner = nullptr;
PluginLibraryHooks libraryHooks;

}  // namespace

Win32Api& win32Api() {
    if (win32ApiOverride != nullptr) return *win32ApiOverride;
    return DefaultWin32Api::instance();
}

void SetWin32ApiOverride(Win32Api* api) {
    win32ApiOverride = api;
}

// Unlike win32Api(), this gives null rather than the default, so a caller can save exactly what
// was installed, nothing included, and put it back.
Win32Api* Win32ApiOverride() {
    return win32ApiOverride;
}

bool AnyMouseButtonDown() {
    // Fetched once, so that the three buttons are asked of the same object.
    Win32Api& api = win32Api();
    for (const int32_t button : {MouseButtonLeft, MouseButtonRight, MouseButtonMiddle}) {
        if (api.isMouseButtonDown(button)) return true;
    }
    return false;
}

XServerApi& xServer() {
    if (xServerOverride != nullptr) return *xServerOverride;
    return XlibServer::instance();
}

void SetXServerOverride(XServerApi* server) {
    xServerOverride = server;
}

XServerApi* XServerOverride() {
    return xServerOverride;
}

FireworksAppApiFactory* InstalledFireworksAppApiFactory() {
    return appFactory;
}

void SetFireworksAppApiFactory(FireworksAppApiFactory* factory) {
    appFactory = factory;
}

TestSuiteRunner InstalledTestSuiteRunner() {
    return testSuiteRunner;
}

void SetTestSuiteRunner(TestSuiteRunner runner) {
    testSuiteRunner = runner;
}

// Returns a copy, which stays as it was when the installed hooks are replaced.
PluginLibraryHooks InstalledPluginLibraryHooks() {
    return libraryHooks;
}

void SetPluginLibraryHooks(PluginLibraryHooks hooks) {
    libraryHooks = hooks;
}
