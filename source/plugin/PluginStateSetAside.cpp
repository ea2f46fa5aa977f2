// PluginStateSetAside: swapping the state out and back.
#include "plugin/PluginStateSetAside.h"

#include <utility>

PluginStateSetAside::PluginStateSetAside()
    : kept_(std::exchange(ThePluginGlobals(), PluginGlobals{})),
      factory_(InstalledFireworksAppApiFactory()),
      win32Api_(Win32ApiOverride()),
      libraryHooks_(InstalledPluginLibraryHooks()) {
    SetFireworksAppApiFactory(nullptr);
    SetWin32ApiOverride(nullptr);
    SetPluginLibraryHooks({});
}

PluginStateSetAside::~PluginStateSetAside() {
    ThePluginGlobals() = std::move(kept_);
    SetFireworksAppApiFactory(factory_);
    SetWin32ApiOverride(win32Api_);
    SetPluginLibraryHooks(libraryHooks_);
}
