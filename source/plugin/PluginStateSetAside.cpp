// PluginStateSetAside: swapping the state out and back.
#include "plugin/PluginStateSetAside.h"

#include <utility>

#include "platform/DefaultWin32Api.h"

// Moves the plug-in's globals into the object, leaving fresh ones, and notes what is installed in
// the seams and as timer host before clearing them; the destructor puts it all back. The
// initialiser list must read the seams before the body resets them, or the nulls would be what is
// saved. The test-suite runner is left installed throughout.
PluginStateSetAside::PluginStateSetAside()
    : kept_(std::exchange(ThePluginGlobals(), PluginGlobals{})),
      factory_(InstalledFireworksAppApiFactory()),
      win32Api_(Win32ApiOverride()),
      xServer_(XServerOverride()),
      timerHost_(DefaultWin32Api::instance().timerHost()),
      libraryHooks_(InstalledPluginLibraryHooks()) {
    SetFireworksAppApiFactory(nullptr);
    SetWin32ApiOverride(nullptr);
    SetXServerOverride(nullptr);
    DefaultWin32Api::instance().setTimerHost(nullptr);
    SetPluginLibraryHooks({});
}

PluginStateSetAside::~PluginStateSetAside() {
    // Replaces whatever the globals hold by now, so nothing set in them during the object's life
    // carries over.
    ThePluginGlobals() = std::move(kept_);
    SetFireworksAppApiFactory(factory_);
    SetWin32ApiOverride(win32Api_);
    SetXServerOverride(xServer_);
    DefaultWin32Api::instance().setTimerHost(timerHost_);
    SetPluginLibraryHooks(libraryHooks_);
}
