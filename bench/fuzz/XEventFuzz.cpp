// Fuzz target of the plug-in's event handler, the reader of the X events a browser hands the
// instance: the input is a window record and then XEvent records, each its raw bytes (an input
// that ends within a record passes the record's bytes it holds, the rest zero). The window record
// is four little-endian 32-bit values: x, y, and the width and height, each taken modulo 513 so
// that the instance's picture stays small. The events go through the plug-in's event entry to an
// instance of the fake application, on the fake X server, whatever their type and fields say:
// nothing may crash, hang or read an event as another type.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "GlobalObjects.h"
#include "platform/DefaultWin32Api.h"
#include "platform/LogFile.h"
#include "plugin/FakeBrowser.h"
#include "plugin/FakeFireworksAppApiFactory.h"
#include "plugin/FakeWin32Api.h"
#include "plugin/FakeXServer.h"
#include "plugin/NpEntryPoints.h"
#include "plugin/PluginGlobals.h"
#include "values/Log.h"

#include "plugin/XlibDeclarations.h"

namespace {

constexpr size_t kMaxEvents = 32;
constexpr uint32_t kSideModulo = 513;

struct Globals {
    FakeWin32Api win32;
    FakeXServer xServer;
    NPNetscapeFuncs browserFuncs{};
    NPPluginFuncs pluginFuncs{};
    // The display the window record names; an event names it by chance only.
    int display = 0;
    NPSetWindowCallbackStruct callback{};

    Globals() {
        ConstructGlobalObjects(nullptr);
        // No data directory: the log opens no file, and its console is off.
        OpenLogFile();
        SetLogConsole(false);
        FillFakeBrowserFuncs(&browserFuncs);
        if (NP_Initialize(&browserFuncs, &pluginFuncs) != NPERR_NO_ERROR) std::abort();
        callback.display = &display;
        callback.depth = 24;
    }
};

// What the events left of the keyboard, the buttons and the wheel goes, so that every input
// starts alike.
void ForgetInput() {
    DefaultWin32Api& input = DefaultWin32Api::instance();
    for (int32_t key = 0; key < kVirtualKeyCount; ++key) input.setKeyDown(key, false);
    for (const int32_t button : {MouseButtonLeft, MouseButtonRight, MouseButtonMiddle}) {
        input.setPhysicalMouseButtonDown(button, false);
    }
    ThePluginGlobals().wheelAccumulator = 0;
}

uint32_t Word(const uint8_t* data, size_t size, size_t at) {
    uint32_t word = 0;
    for (size_t i = 0; i < 4 && at + i < size; ++i) word |= uint32_t{data[at + i]} << (8 * i);
    return word;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static Globals globals;
    constexpr size_t kWindowBytes = 16;
    if (size > kWindowBytes + kMaxEvents * sizeof(XEvent)) return 0;
    FakeFireworksAppApiFactory factory;
    NPP_t npp{};
    char mimeType[] = "application/x-vnd-vlst-player";
    if (globals.pluginFuncs.newp(mimeType, &npp, 0, 0, nullptr, nullptr, nullptr) != 0) {
        std::abort();
    }
    NPWindow window{};
    window.x = static_cast<int32_t>(Word(data, size, 0));
    window.y = static_cast<int32_t>(Word(data, size, 4));
    window.width = Word(data, size, 8) % kSideModulo;
    window.height = Word(data, size, 12) % kSideModulo;
    window.ws_info = &globals.callback;
    window.type = NPWindowTypeDrawable;
    if (globals.pluginFuncs.setwindow(&npp, &window) != NPERR_NO_ERROR) std::abort();
    for (size_t at = kWindowBytes; at < size; at += sizeof(XEvent)) {
        XEvent event;
        std::memset(&event, 0, sizeof event);
        std::memcpy(&event, data + at, std::min(sizeof event, size - at));
        const int16_t handled = globals.pluginFuncs.event(&npp, &event);
        if (handled != 0 && handled != 1) std::abort();
    }
    globals.pluginFuncs.destroy(&npp, nullptr);
    FreeFakeBrowserObjects();
    fakeBrowserCallCount = 0;
    globals.win32.numCalls_ = 0;
    ForgetInput();
    return 0;
}
