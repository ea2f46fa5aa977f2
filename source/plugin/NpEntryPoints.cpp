// NpEntryPoints: the exported functions.
#include "plugin/NpEntryPoints.h"

#include <algorithm>
#include <cstddef>
#include <cstring>

#include "platform/DataDirectory.h"
#include "platform/DefaultWin32Api.h"
#include "platform/LogFile.h"
#include "plugin/BrowserFunctions.h"
#include "plugin/BrowserTimerHost.h"
#include "plugin/PluginGlobals.h"
#include "plugin/PluginInstance.h"
#include "plugin/PluginSeams.h"
#include "values/Log.h"

namespace {

constexpr char kMimeDescription[] = "application/x-vnd-vlst-player:zes:Fireworks show";

// Builds the process-wide objects in a library that a browser loaded; they stand already in a
// program that built them.
void StartUpLibrary() {
    if (const PluginLibraryStep startUp = InstalledPluginLibraryHooks().startUp) startUp();
}

// The entries up to set-exception are read whatever the table's size says: a browser without them
// could not host the plug-in at all, and hosts that leave the size 0 (the suite's own) rely on
// it. The later entries are read only as far as the size covers them; the rest stay 0, so that
// nothing is read past the end of a shorter table.
NPNetscapeFuncs KeptBrowserTable(const NPNetscapeFuncs& table) {
    constexpr size_t kAlwaysRead = offsetof(NPNetscapeFuncs, pushpopupsenabledstate);
    NPNetscapeFuncs kept{};
    std::memcpy(&kept, &table, std::clamp<size_t>(table.size, kAlwaysRead, sizeof kept));
    return kept;
}

// Finds the data directory, opens the log and fills the plug-in's table.
void FillPluginFuncs(NPPluginFuncs* pluginFuncs) {
    StartUpLibrary();
    FindDataDirectory();
    OpenLogFile();
    *pluginFuncs = NPPluginFuncs{};
    pluginFuncs->size = sizeof(NPPluginFuncs);
    pluginFuncs->version = kNpPluginFuncsVersion;
    pluginFuncs->newp = NPP_New;
    pluginFuncs->destroy = NPP_Destroy;
    pluginFuncs->setwindow = NPP_SetWindow;
    pluginFuncs->event = NPP_HandleEvent;
    pluginFuncs->getvalue = NPP_GetValue;
}

}  // namespace

extern "C" {

NPError NP_GetEntryPoints(NPPluginFuncs* pluginFuncs) {
    if (pluginFuncs == nullptr) return NPERR_INVALID_FUNCTABLE_ERROR;
    FillPluginFuncs(pluginFuncs);
    LogWcs(L"NP_GetEntryPoints complete\n");
    return NPERR_NO_ERROR;
}

NPError NP_Initialize(NPNetscapeFuncs* browserFuncs, NPPluginFuncs* pluginFuncs) {
    if (browserFuncs == nullptr || browserFuncs->setvalue == nullptr) {
        return NPERR_INVALID_FUNCTABLE_ERROR;
    }
    if (browserFuncs->version > kNpHighestBrowserMajorVersion) {
        return NPERR_INCOMPATIBLE_VERSION_ERROR;
    }
    if (pluginFuncs == nullptr) return NPERR_INVALID_FUNCTABLE_ERROR;
    FillPluginFuncs(pluginFuncs);
    PluginGlobals& globals = ThePluginGlobals();
    globals.window = NPWindow{};
    globals.windowCallback = NPSetWindowCallbackStruct{};
    globals.browser = KeptBrowserTable(*browserFuncs);
    // The timers tick where the browser runs the page when it offers its own; else on GLib's
    // default main context, which Linux browsers run on the plug-in's thread.
    DefaultWin32Api::instance().setTimerHost(BrowserOffersTimers() ? &BrowserTimerHost::instance()
                                                                   : nullptr);
    LogWcs(L"NP_Initialize complete\n");
    return NPERR_NO_ERROR;
}

NPError NP_GetValue(void*, NPPVariable variable, void* value) {
    // Asked before the library's start-up: only what needs none of it.
    if (variable != NPPVpluginNameString && variable != NPPVpluginDescriptionString) {
        return NPERR_INVALID_PARAM;
    }
    return NPP_GetValue(nullptr, variable, value);
}

NPError NP_Shutdown() {
    // A library shut down twice, or before its start-up, keeps nothing to clear.
    if (PluginGlobalsBuilt()) ThePluginGlobals().browser = NPNetscapeFuncs{};
    DefaultWin32Api::instance().setTimerHost(nullptr);
    if (const PluginLibraryStep shutDown = InstalledPluginLibraryHooks().shutDown) shutDown();
    return NPERR_NO_ERROR;
}

const char* NP_GetMIMEDescription() {
    return kMimeDescription;
}
}
