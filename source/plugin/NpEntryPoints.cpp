// NpEntryPoints: the exported functions.
#include "plugin/NpEntryPoints.h"

#include "platform/DataDirectory.h"
#include "platform/LogFile.h"
#include "plugin/PluginGlobals.h"
#include "plugin/PluginInstance.h"
#include "values/Log.h"

namespace {

constexpr char kMimeDescription[] = "application/x-vnd-vlst-player:zes:Fireworks show";

}  // namespace

extern "C" {

NPError NP_GetEntryPoints(NPPluginFuncs* pluginFuncs) {
    if (pluginFuncs == nullptr) return NPERR_INVALID_FUNCTABLE_ERROR;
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
    PluginGlobals& globals = ThePluginGlobals();
    globals.window = NPWindow{};
    // The whole of the table this plug-in knows: a browser's size field may be smaller than the
    // table it hands over (the tests' is 0), and entries past it are its own to have left 0.
    globals.browser = *browserFuncs;
    LogWcs(L"NP_Initialize complete\n");
    return NPERR_NO_ERROR;
}

NPError NP_Shutdown() {
    ThePluginGlobals().browser = NPNetscapeFuncs{};
    return NPERR_NO_ERROR;
}

const char* NP_GetMIMEDescription() {
    return kMimeDescription;
}
}
