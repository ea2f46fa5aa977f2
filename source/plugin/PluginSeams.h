// PluginSeams: where the plug-in reaches what stands outside it, each replaceable while it runs:
// the system's timers and input state, the X server behind the browser's events, the maker of its
// application, the self-test suite, which sits above the plug-in and is installed by the
// program's start-up, and the start-up of the library the plug-in is loaded as. The self-tests
// install their doubles in the first three and remove them again.
#pragma once

class FireworksAppApiFactory;
class Win32Api;
class XServerApi;

// The installed override, else the process's DefaultWin32Api.
Win32Api& win32Api();
// Null removes the override. Not owned.
void SetWin32ApiOverride(Win32Api* api);
// Null while none is installed.
Win32Api* Win32ApiOverride();
// Whether win32Api reports any of the three mouse buttons down.
bool AnyMouseButtonDown();

// The installed override, else Xlib on the display of the browser's events.
XServerApi& xServer();
// Null removes the override. Not owned.
void SetXServerOverride(XServerApi* server);
// Null while none is installed.
XServerApi* XServerOverride();

// Null while none is installed; the plug-in then makes the real application. Not owned.
FireworksAppApiFactory* InstalledFireworksAppApiFactory();
void SetFireworksAppApiFactory(FireworksAppApiFactory* factory);

// Runs the suite (only the tests numbered 0 when the flag is set); true when a check failed.
using TestSuiteRunner = bool (*)(bool numberZeroOnly);
// Null while no program installed one.
TestSuiteRunner InstalledTestSuiteRunner();
void SetTestSuiteRunner(TestSuiteRunner runner);

// The plug-in library's start-up and its twin, which the library installs as it is loaded: the
// first entry points a browser calls build the process-wide objects, NP_Shutdown releases them.
// Programs that build them themselves install none.
using PluginLibraryStep = void (*)();
struct PluginLibraryHooks {
    PluginLibraryStep startUp = nullptr;
    PluginLibraryStep shutDown = nullptr;
};
PluginLibraryHooks InstalledPluginLibraryHooks();
void SetPluginLibraryHooks(PluginLibraryHooks hooks);
