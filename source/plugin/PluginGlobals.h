// PluginGlobals: the plug-in's process-wide state. A browser loads the plug-in once and lets it
// have one instance at a time, so the browser's functions, the instance, its timer and window
// record, and the drawing surface the instance renders into are kept once, here. The start-up
// function builds the record (with the offscreen buffer empty and the window size 0 by 0) before
// any entry point can run, and its twin frees it.
#pragma once

#include <cstdint>
#include <memory>

#include "pixmaps/WindowPoint.h"
#include "platform/OffscreenBuffer.h"
#include "plugin/Npapi.h"

struct PluginGlobals {
    // A copy of the browser's table, kept from NP_Initialize to NP_Shutdown; all zero outside.
    NPNetscapeFuncs browser{};
    // The window record of the last set-window call, zero when none; its ws_info is not kept, as
    // the browser's record lives only for the call, but copied into windowCallback.
    NPWindow window{};
    NPSetWindowCallbackStruct windowCallback{};
    // The live instance and the id of its animation timer; null and 0 while there is none.
    NPP instance = nullptr;
    uintptr_t timerId = 0;
    // The window record's size is told the application once no mouse button is down any more:
    // resizing while a drag goes on would move what the drag holds.
    bool resizePending = false;
    // The size of the last window of non-zero width and height.
    WindowSize windowSize;
    // What the application renders into, at the window's size; copied to the page on paint.
    std::unique_ptr<OffscreenBuffer> offscreen = std::make_unique<OffscreenBuffer>();
    // The pointer in the instance's coordinates, while the browser reports it over the
    // instance; the timer sets the cursor for it.
    WindowPoint pointer;
    bool pointerInside = false;
    // Wheel movements that have not made a whole notch yet.
    int32_t wheelAccumulator = 0;
    // The last press that may begin a double click: X reports single presses only. Button 0
    // while there is none.
    struct Press {
        int32_t button = 0;
        uint32_t time = 0;
        WindowPoint point;
    };
    Press lastPress;
};

// The record; only between StartUpPlugin and ShutDownPlugin.
PluginGlobals& ThePluginGlobals();
bool PluginGlobalsBuilt();

void StartUpPlugin();
void ShutDownPlugin();
