// VLSTPlugin: the plug-in library's start-up. A browser loads the library and calls its entry
// points; the process-wide objects must stand before the plug-in does anything, so the first
// entry points build them, in the start-up function's order, and NP_Shutdown releases them. As
// it is loaded the library only installs those two steps: building or releasing objects while
// the loader runs the library's initialisers and finalisers would leave their order, against the
// static objects', to the loader. The library carries the whole system and its self-tests, for
// the page's runTestSuite, and exports only the entry points (VLSTPlugin.map).
#include "GlobalObjects.h"
#include "TestSuite.h"
#include "plugin/PluginSeams.h"
#include "values/Log.h"

namespace {

// Inside a browser the log goes to its file alone: the browser's standard output is the
// browser's, and a page may log texts of any length.
void StartUpInBrowser() {
    ConstructGlobalObjects(RunTestSuite);
    SetLogConsole(false);
}

[[gnu::constructor]] void InstallLibraryStartUp() {
    SetPluginLibraryHooks({StartUpInBrowser, DestroyGlobalObjects});
}

}  // namespace
