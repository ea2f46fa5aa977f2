// plugin-load-test: loads the plug-in library as a browser does, by path, and calls its entry
// points through the names it exports: the MIME description, the plug-in's table (version 19
// with its handlers), a browser table refused and one kept, and the shutdown. The library builds
// its process-wide objects at its first entry points, so a kept table shows that they stand.
// The plug-in opens its log under the data directory; the test gives it an empty one of its own,
// removed at the end, so the checkout's stays untouched. Exits 1 with the reason on the first
// thing that is not so.
//
//   plugin-load-test PATH-TO-libVLSTPlugin.so
#include <dlfcn.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <system_error>

#include "plugin/Npapi.h"

namespace {

using GetEntryPoints = NPError (*)(NPPluginFuncs*);
using Initialize = NPError (*)(NPNetscapeFuncs*, NPPluginFuncs*);
using Shutdown = NPError (*)();
using GetMimeDescription = const char* (*)();

NPError SetValue(NPP, NPPVariable, void*) {
    return NPERR_NO_ERROR;
}

int Fail(const char* what) {
    std::fprintf(stderr, "plugin-load-test: %s\n", what);
    return 1;
}

template <class Function>
Function Entry(void* library, const char* name) {
    return reinterpret_cast<Function>(dlsym(library, name));
}

int Check(void* library) {
    const auto getEntryPoints = Entry<GetEntryPoints>(library, "NP_GetEntryPoints");
    const auto initialize = Entry<Initialize>(library, "NP_Initialize");
    const auto shutdown = Entry<Shutdown>(library, "NP_Shutdown");
    const auto mimeDescription = Entry<GetMimeDescription>(library, "NP_GetMIMEDescription");
    if (!getEntryPoints || !initialize || !shutdown || !mimeDescription) {
        return Fail("an entry point is not exported");
    }
    if (dlsym(library, "NPP_New") != nullptr) return Fail("more than the entry points exported");
    if (std::strncmp(mimeDescription(), "application/x-vnd-vlst-player:zes:", 34) != 0) {
        return Fail("the MIME description is not the plug-in's");
    }
    NPPluginFuncs pluginFuncs;
    std::memset(&pluginFuncs, 0, sizeof pluginFuncs);
    if (getEntryPoints(&pluginFuncs) != NPERR_NO_ERROR || pluginFuncs.version != 19 ||
        pluginFuncs.newp == nullptr || pluginFuncs.destroy == nullptr ||
        pluginFuncs.setwindow == nullptr || pluginFuncs.event == nullptr ||
        pluginFuncs.getvalue == nullptr) {
        return Fail("NP_GetEntryPoints did not fill the plug-in's table");
    }
    NPNetscapeFuncs browserFuncs;
    std::memset(&browserFuncs, 0, sizeof browserFuncs);
    if (initialize(&browserFuncs, &pluginFuncs) != NPERR_INVALID_FUNCTABLE_ERROR) {
        return Fail("a table without set-value was not refused");
    }
    browserFuncs.setvalue = SetValue;
    if (initialize(&browserFuncs, &pluginFuncs) != NPERR_NO_ERROR) {
        return Fail("the browser's table was refused");
    }
    const char* name = nullptr;
    if (pluginFuncs.getvalue(nullptr, NPPVpluginNameString, &name) != NPERR_NO_ERROR ||
        name == nullptr || std::strcmp(name, "VLSTPlugin") != 0) {
        return Fail("the plug-in does not give its name");
    }
    if (shutdown() != NPERR_NO_ERROR) return Fail("NP_Shutdown failed");
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) return Fail("usage: plugin-load-test PATH-TO-libVLSTPlugin.so");
    char folder[] = "/tmp/plugin-load-test-XXXXXX";
    if (mkdtemp(folder) == nullptr) return Fail("no data directory of its own can be made");
    setenv("FIREWORKS_DATA_DIR", folder, 1);
    void* library = dlopen(argv[1], RTLD_NOW | RTLD_LOCAL);
    if (library == nullptr) return Fail(dlerror());
    // The library stays loaded to the end: what the system keeps for the whole process (the
    // default symbol table) is the process's, and unloading would strand it.
    const int status = Check(library);
    std::error_code error;
    std::filesystem::remove_all(folder, error);
    if (status == 0) std::printf("plugin-load-test: %s loads and answers\n", argv[1]);
    return status;
}
