// PluginStateSetAside: the plug-in's state put aside for as long as the object lives, the plug-in
// starting afresh as at start-up, and given back when it goes. The page runs the self-test suite
// inside its live instance, and the suite's tests initialise the plug-in with a browser of their
// own, make and destroy instances, shut it down and install their doubles in the seams; none of
// that may reach the page's instance, its browser, its timers' host, its drawing surface or the
// library's objects.
#pragma once

#include "plugin/PluginGlobals.h"
#include "plugin/PluginSeams.h"

class TimerHost;

class PluginStateSetAside {
public:
    PluginStateSetAside();
    PluginStateSetAside(const PluginStateSetAside&) = delete;
    PluginStateSetAside& operator=(const PluginStateSetAside&) = delete;
    ~PluginStateSetAside();

private:
    PluginGlobals kept_;
    FireworksAppApiFactory* factory_;
    Win32Api* win32Api_;
    XServerApi* xServer_;
    TimerHost* timerHost_;
    PluginLibraryHooks libraryHooks_;
};
