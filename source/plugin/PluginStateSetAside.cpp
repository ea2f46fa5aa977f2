// PluginStateSetAside: swapping the state out and back.
#include "plugin/PluginStateSetAside.h"

#include <utility>

#include "plugin/PluginSeams.h"

PluginStateSetAside::PluginStateSetAside()
    : kept_(std::exchange(ThePluginGlobals(), PluginGlobals{})),
      factory_(InstalledFireworksAppApiFactory()),
      win32Api_(Win32ApiOverride()) {
    SetFireworksAppApiFactory(nullptr);
    SetWin32ApiOverride(nullptr);
}

PluginStateSetAside::~PluginStateSetAside() {
    ThePluginGlobals() = std::move(kept_);
    SetFireworksAppApiFactory(factory_);
    SetWin32ApiOverride(win32Api_);
}
