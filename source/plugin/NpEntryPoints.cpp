// NpEntryPoints: the exported functions.
#include "plugin/NpEntryPoints.h"

#include "platform/DataDirectory.h"
#include "platform/LogFile.h"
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

}  // namespace

extern "C" {

NPError NP_GetEntryPoints(NPPluginFuncs* pluginFuncs) {
    if (pluginFuncs == nullptr) return NPERR_INVALID_FUNCTABLE_ERROR;
    StartUpLibrary();
    FindDataDirectory();
    OpenLogFile();
    pluginFuncs->version = kNpPluginFuncsVersion;
    pluginFuncs->newp = NPP_New;
    pluginFuncs->destroy = NPP_Destroy;
    pluginFuncs->setwindow = NPP_SetWindow;
    pluginFuncs->event = NPP_HandleEvent;
    pluginFuncs->getvalue = NPP_GetValue;
    LogWcs(L"NP_GetEntryPoints complete\n");
    return NPERR_NO_ERROR;
}

NPError NP_Initialize(NPNetscapeFuncs* browserFuncs) {
    if (browserFuncs == nullptr || browserFuncs->setvalue == nullptr) {
        return NPERR_INVALID_FUNCTABLE_ERROR;
    }
    if (browserFuncs->version > kNpHighestBrowserMajorVersion) {
        return NPERR_INCOMPATIBLE_VERSION_ERROR;
    }
    StartUpLibrary();
    PluginGlobals& globals = ThePluginGlobals();
    globals.window = NPWindow{};
    // The whole of the table this plug-in knows: a browser's size field may be smaller than the
    // table it hands over (the tests' is 0), and entries past it are its own to have left 0.
    globals.browser = *browserFuncs;
    LogWcs(L"NP_Initialize complete\n");
    return NPERR_NO_ERROR;
}

NPError NP_Shutdown() {
    // A library shut down twice, or before its start-up, keeps nothing to clear.
    if (PluginGlobalsBuilt()) ThePluginGlobals().browser = NPNetscapeFuncs{};
    if (const PluginLibraryStep shutDown = InstalledPluginLibraryHooks().shutDown) shutDown();
    return NPERR_NO_ERROR;
}

const char* NP_GetMIMEDescription() {
    return kMimeDescription;
}
}
