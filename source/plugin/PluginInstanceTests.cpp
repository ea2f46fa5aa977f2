// Tests of the plug-in's instance beyond the page's own tests: the entry points as a Linux browser
// calls them and their refusals, an instance whose making fails part way, its timer on the
// browser's timers, the window record and the resize that waits for the mouse buttons, painting
// into the browser's drawable, the browser's X events reaching the application in the
// instance's coordinates (and no other type of event read at all), and the events the page gets
// through its event function.
#include <cstddef>
#include <cstring>
#include <deque>
#include <string>
#include <utility>
#include <vector>

#include "CppUnitLite/TestHarness.h"
#include "app/AppEvent.h"
#include "pixmaps/Pixel.h"
#include "platform/DefaultWin32Api.h"
#include "plugin/MozillaPixelWindow.h"
#include "plugin/MozillaPluginFixture.h"
#include "plugin/PluginGlobals.h"
#include "plugin/PluginInstance.h"
#include "plugin/PluginSeams.h"
#include "values/WellKnownSymbols.h"

#include "plugin/XlibDeclarations.h"

namespace {

// One call of the page's event function.
struct PageCall {
    std::string function;
    std::string kind;
    int32_t values[4];
};
std::vector<PageCall> pageCalls;
NPObject pageElement{};

NPError PageGetValue(NPP, NPNVariable variable, void* value) {
    if (variable != NPNVPluginElementNPObject) return NPERR_GENERIC_ERROR;
    *static_cast<NPObject**>(value) = &pageElement;
    return NPERR_NO_ERROR;
}

NPIdentifier PageGetStringIdentifier(const NPUTF8* name) {
    return const_cast<NPUTF8*>(name);
}

bool PageInvoke(NPP, NPObject* object, NPIdentifier name, const NPVariant* args, uint32_t count,
                NPVariant* result) {
    if (object != &pageElement || count != 5 || args[0].type != NPVariantType_String) {
        return false;
    }
    PageCall call{static_cast<const char*>(name), ResultText(args[0]), {}};
    for (uint32_t i = 1; i < 5; ++i) call.values[i - 1] = args[i].value.intValue;
    pageCalls.push_back(call);
    *result = VoidVariant();
    return true;
}

std::string PageCallText(const PageCall& call) {
    std::string text = call.function + " " + call.kind;
    for (const int32_t value : call.values) text += " " + std::to_string(value);
    return text;
}

std::string PageCallsText() {
    std::string text;
    for (const PageCall& call : pageCalls) text += PageCallText(call) + "|";
    return text;
}

// A client that paints each pixel with its place and keeps the events it receives.
class TestClient : public PixelWindowClientApi {
public:
    static constexpr uint32_t PixelAt(int32_t x, int32_t y) {
        return 0x00AB0000u | static_cast<uint32_t>(y) << 8 | static_cast<uint32_t>(x);
    }
    void render(const Pixmap& pixmap) override {
        for (int32_t y = 0; y < pixmap.height; ++y) {
            for (int32_t x = 0; x < pixmap.width; ++x) *pixmap.pixelAddress(x, y) = PixelAt(x, y);
        }
    }
    void onUiEvent(const UiEvent& event) override { events.push_back(event); }
    std::vector<UiEvent> events;
};

// An application whose events wait for the page: a queue, or one that never empties.
class EventfulApp : public FakeFireworksApi {
public:
    std::deque<AppEvent> events;
    bool endless = false;
    bool eventPending() override { return endless || !events.empty(); }
    void nextEvent(AppEvent* event) override {
        if (endless) {
            *event = AppEvent{symIdleEvent, 1, 0, 0, 0};
            return;
        }
        *event = events.front();
        events.pop_front();
    }
};

// A timer that does not start.
class FailingTimer : public FakeWin32Api {
public:
    uintptr_t SetTimer(WindowHandle, uintptr_t, uint32_t, TimerProc) override { return 0; }
};

XEvent ExposeEvent(void* display, Drawable drawable, const DrawableArea& area) {
    XEvent event{};
    event.xgraphicsexpose.type = GraphicsExpose;
    event.xgraphicsexpose.display = static_cast<Display*>(display);
    event.xgraphicsexpose.drawable = drawable;
    event.xgraphicsexpose.x = area.x;
    event.xgraphicsexpose.y = area.y;
    event.xgraphicsexpose.width = area.width;
    event.xgraphicsexpose.height = area.height;
    return event;
}

XEvent ButtonEvent(int type, unsigned int button, int x, int y, unsigned int state, Time time) {
    XEvent event{};
    event.xbutton.type = type;
    event.xbutton.button = button;
    event.xbutton.x = x;
    event.xbutton.y = y;
    event.xbutton.state = state;
    event.xbutton.time = time;
    return event;
}

XEvent MotionEvent(int x, int y, unsigned int state) {
    XEvent event{};
    event.xmotion.type = MotionNotify;
    event.xmotion.x = x;
    event.xmotion.y = y;
    event.xmotion.state = state;
    return event;
}

// The fake X server's key symbol of a key is its keycode.
XEvent KeyEvent(int type, uint32_t keySymbol, unsigned int state) {
    XEvent event{};
    event.xkey.type = type;
    event.xkey.keycode = keySymbol;
    event.xkey.state = state;
    return event;
}

XEvent CrossingEvent(int type, int x, int y) {
    XEvent event{};
    event.xcrossing.type = type;
    event.xcrossing.x = x;
    event.xcrossing.y = y;
    return event;
}

XEvent FocusEvent(int type) {
    XEvent event{};
    event.xfocus.type = type;
    return event;
}

}  // namespace

// The fixture's browser also holds the page's element and its event function.
struct PluginInstanceFixture : MozillaPluginFixture {
    NPP_t npp{};

    void setUp() override {
        MozillaPluginFixture::setUp();
        browserFuncs.getvalue = PageGetValue;
        browserFuncs.getstringidentifier = PageGetStringIdentifier;
        browserFuncs.invoke = PageInvoke;
        CHECK_EQUAL(0, NP_Initialize(&browserFuncs, &pluginFuncs));
        pageCalls.clear();
    }
    MozillaPixelWindow& window() { return *LivePluginInstance()->window; }
    // The event as the browser hands it: an XEvent record of its own.
    int16_t send(const void* xevent, size_t size) {
        std::vector<unsigned char> copy(static_cast<const unsigned char*>(xevent),
                                        static_cast<const unsigned char*>(xevent) + size);
        return pluginFuncs.event(&npp, copy.data());
    }
    NPError setWindow(int32_t x, int32_t y, uint32_t width, uint32_t height,
                      NPSetWindowCallbackStruct* callback = nullptr) {
        NPWindow record{};
        record.x = x;
        record.y = y;
        record.width = width;
        record.height = height;
        record.ws_info = callback;
        record.type = NPWindowTypeDrawable;
        return pluginFuncs.setwindow(&npp, &record);
    }
};

// A Linux browser hands both tables to NP_Initialize and asks for no entry points: the plug-in's
// table is filled there as NP_GetEntryPoints fills it, with its size.
TEST_F(PluginInstance, InitializeFillsThePluginsTableAsGetEntryPointsDoes) {
    NPPluginFuncs initialized;
    NPPluginFuncs entryPoints;
    std::memset(&initialized, 0x5A, sizeof initialized);
    std::memset(&entryPoints, 0x5A, sizeof entryPoints);
    CHECK_EQUAL(0, NP_Initialize(&browserFuncs, &initialized));
    CHECK_EQUAL(0, NP_GetEntryPoints(&entryPoints));
    CHECK_EQUAL(0, std::memcmp(&initialized, &entryPoints, sizeof initialized));
    CHECK_EQUAL(static_cast<int32_t>(sizeof(NPPluginFuncs)), initialized.size);
    CHECK_EQUAL(kNpPluginFuncsVersion, initialized.version);
    CHECK(initialized.newp == NPP_New && initialized.destroy == NPP_Destroy &&
          initialized.setwindow == NPP_SetWindow && initialized.event == NPP_HandleEvent &&
          initialized.getvalue == NPP_GetValue);
    CHECK(initialized.newstream == nullptr && initialized.javaClass == nullptr &&
          initialized.setvalue == nullptr);
    // Its name and description before any instance; nothing else.
    const char* text = nullptr;
    CHECK_EQUAL(0, NP_GetValue(nullptr, NPPVpluginNameString, &text));
    CHECK_EQUAL("VLSTPlugin", text);
    CHECK_EQUAL(0, NP_GetValue(nullptr, NPPVpluginDescriptionString, &text));
    CHECK(text != nullptr && std::strlen(text) > 0);
    CHECK_EQUAL(NPERR_INVALID_PARAM, NP_GetValue(nullptr, NPPVpluginScriptableNPObject, &text));
    CHECK_EQUAL(NPERR_INVALID_PARAM, NP_GetValue(nullptr, NPPVpluginNameString, nullptr));
}

TEST_F(PluginInstance, EntryPointsRefuseBadTablesAndKeepTheLastGoodOne) {
    NPNetscapeFuncs refused = browserFuncs;
    refused.version = 256;
    CHECK_EQUAL(NPERR_INCOMPATIBLE_VERSION_ERROR, NP_Initialize(&refused, &pluginFuncs));
    refused.version = 0;
    refused.setvalue = nullptr;
    CHECK_EQUAL(NPERR_INVALID_FUNCTABLE_ERROR, NP_Initialize(&refused, &pluginFuncs));
    refused.setvalue = browserFuncs.setvalue;
    refused.invalidaterect = nullptr;
    CHECK_EQUAL(NPERR_INVALID_FUNCTABLE_ERROR, NP_Initialize(&refused, nullptr));
    CHECK_EQUAL(NPERR_INVALID_FUNCTABLE_ERROR, NP_GetEntryPoints(nullptr));
    CHECK_EQUAL(kNpPluginFuncsVersion, pluginFuncs.version);
    CHECK_EQUAL_PREFIX("application/x-vnd-vlst-player:zes:", NP_GetMIMEDescription());
    fakeBrowserCallCount = 0;
    CHECK_EQUAL(0, NewPluginInstance(pluginFuncs, &npp));
    CHECK_EQUAL(2, fakeBrowserCallCount);
    // The table kept is the last good one: its repaint function is still there.
    window().invalidate();
    CHECK_EQUAL(3, fakeBrowserCallCount);
    CHECK_EQUAL(0, pluginFuncs.destroy(&npp, nullptr));

    // Shut down, the plug-in holds no browser any more: an instance cannot declare itself.
    CHECK_EQUAL(0, NP_Shutdown());
    fakeBrowserCallCount = 0;
    CHECK_EQUAL(NPERR_GENERIC_ERROR, NewPluginInstance(pluginFuncs, &npp));
    CHECK_EQUAL(0, fakeBrowserCallCount);
    CHECK_EQUAL(1, fakeFactory.numApis_);
}

TEST_F(PluginInstance, ValuesAreTheNameTheDescriptionAndTheObject) {
    const char* text = nullptr;
    CHECK_EQUAL(0, pluginFuncs.getvalue(nullptr, NPPVpluginNameString, &text));
    CHECK_EQUAL("VLSTPlugin", text);
    CHECK_EQUAL(0, pluginFuncs.getvalue(nullptr, NPPVpluginDescriptionString, &text));
    CHECK(text != nullptr && std::strlen(text) > 0);
    CHECK_EQUAL(NPERR_GENERIC_ERROR, pluginFuncs.getvalue(nullptr, NPPVpluginWindowBool, &text));
    CHECK_EQUAL(NPERR_INVALID_PARAM, pluginFuncs.getvalue(nullptr, NPPVpluginNameString, nullptr));
    // No instance, no object.
    NPObject* object = nullptr;
    CHECK_EQUAL(NPERR_INVALID_INSTANCE_ERROR,
                pluginFuncs.getvalue(&npp, NPPVpluginScriptableNPObject, &object));
    CHECK_EQUAL(nullptr, object);
}

TEST_F(PluginInstance, AnInstanceWhoseTimerCannotStartLeavesNothingBehind) {
    {
        FailingTimer timer;
        CHECK_EQUAL(NPERR_GENERIC_ERROR, NewPluginInstance(pluginFuncs, &npp));
    }
    SetWin32ApiOverride(&fakeWin32Api);
    CHECK_EQUAL(nullptr, npp.pdata);
    CHECK_EQUAL(nullptr, LivePluginInstance());
    CHECK_EQUAL(1, app().numCalls_);
    CHECK_EQUAL("releaseFireworksAppApi", app().calls_[0]);
    // Nothing of it stands in the way of the next instance.
    CHECK_EQUAL(0, NewPluginInstance(pluginFuncs, &npp));
    CHECK_EQUAL(0, pluginFuncs.destroy(&npp, nullptr));
}

// Without the Win32 double the instance's timer is DefaultWin32Api's, which runs on the browser's
// timers where the table's size covers them, else on GLib's default main context.
TEST_F(PluginInstance, TheTimerRunsOnTheBrowsersTimersWhereItsTableOffersThem) {
    SetWin32ApiOverride(nullptr);
    DefaultWin32Api& timers = DefaultWin32Api::instance();
    browserFuncs.size = sizeof browserFuncs;
    CHECK_EQUAL(0, NP_Initialize(&browserFuncs, &pluginFuncs));
    fakeBrowserCallCount = 0;
    CHECK_EQUAL(0, NewPluginInstance(pluginFuncs, &npp));
    CHECK_EQUAL(3, fakeBrowserCallCount);
    CHECK_EQUAL(ScheduleTimerCallText(kAnimationTimerIntervalMs, true), fakeBrowserCalls[2]);
    CHECK_EQUAL(1, FakeBrowserTimerCount());
    app().numCalls_ = 0;
    FireFakeBrowserTimers();
    FireFakeBrowserTimers();
    CHECK_EQUAL(2, app().numCalls_);
    CHECK_EQUAL("tick", app().calls_[1]);
    fakeBrowserCallCount = 0;
    CHECK_EQUAL(0, pluginFuncs.destroy(&npp, nullptr));
    CHECK_EQUAL(1, fakeBrowserCallCount);
    CHECK_EQUAL("unscheduletimer", fakeBrowserCalls[0]);
    CHECK_EQUAL(0, FakeBrowserTimerCount());
    CHECK_EQUAL(0, static_cast<int32_t>(timers.timerCount()));

    // A table that ends before the timers: a GLib timeout, which the browser is not asked for.
    browserFuncs.size = offsetof(NPNetscapeFuncs, scheduletimer);
    CHECK_EQUAL(0, NP_Initialize(&browserFuncs, &pluginFuncs));
    fakeBrowserCallCount = 0;
    CHECK_EQUAL(0, NewPluginInstance(pluginFuncs, &npp));
    CHECK_EQUAL(2, fakeBrowserCallCount);
    CHECK_EQUAL(0, FakeBrowserTimerCount());
    CHECK_EQUAL(1, static_cast<int32_t>(timers.timerCount()));
    CHECK_EQUAL(0, pluginFuncs.destroy(&npp, nullptr));
    CHECK_EQUAL(0, static_cast<int32_t>(timers.timerCount()));
    SetWin32ApiOverride(&fakeWin32Api);
}

TEST_F(PluginInstance, DestroyingAnotherInstanceChangesNothing) {
    CHECK_EQUAL(0, NewPluginInstance(pluginFuncs, &npp));
    NPP_t other{};
    CHECK_EQUAL(NPERR_GENERIC_ERROR, NewPluginInstance(pluginFuncs, &other));
    CHECK_EQUAL(0, pluginFuncs.destroy(&other, nullptr));
    CHECK_EQUAL(1, fakeWin32Api.numCalls_);  // no KillTimer
    CHECK(LivePluginInstance() != nullptr);
    CHECK_EQUAL(0, pluginFuncs.destroy(&npp, nullptr));
    CHECK_EQUAL("KillTimer", fakeWin32Api.calls_[1]);
}

TEST_F(PluginInstance, AResizeWaitsForTheMouseButtons) {
    NewPluginInstance(pluginFuncs, &npp);
    fakeWin32Api.setMouseButtonDown(true);
    app().numCalls_ = 0;
    CHECK_EQUAL(0, setWindow(0, 0, 42, 716));
    fakeWin32Api.triggerTimer();
    CHECK_EQUAL(1, app().numCalls_);
    CHECK_EQUAL("tick", app().calls_[0]);
    fakeWin32Api.setMouseButtonDown(false);
    app().numCalls_ = 0;
    fakeWin32Api.triggerTimer();
    fakeWin32Api.triggerTimer();
    CHECK_EQUAL(3, app().numCalls_);
    CHECK_EQUAL("setReferenceWindowClientRect 42 716", app().calls_[0]);
    CHECK_EQUAL("tick", app().calls_[1]);
    CHECK_EQUAL("tick", app().calls_[2]);
    // The window's size is the instance's, and a repaint asks for its whole rectangle.
    CHECK_EQUAL(42, window().clientSize().width);
    CHECK_EQUAL(716, window().clientSize().height);
    fakeBrowserCallCount = 0;
    window().invalidate();
    const NPRect rect{0, 0, 716, 42};
    CHECK_EQUAL(1, fakeBrowserCallCount);
    CHECK_EQUAL(InvalidateRectCallText(&npp, &rect), fakeBrowserCalls[0]);
    pluginFuncs.destroy(&npp, nullptr);
}

TEST_F(PluginInstance, GraphicsExposePutsTheExposedPictureAtTheInstancesPlace) {
    NewPluginInstance(pluginFuncs, &npp);
    int display = 0;
    int visual = 0;
    NPSetWindowCallbackStruct callback{1, &display, &visual, 5, 24};
    setWindow(2, 1, 4, 3, &callback);
    TestClient client;
    window().setClient(&client);
    struct Case {
        DrawableArea exposed;
        WindowPoint at;
        int32_t width;
        int32_t height;
    };
    constexpr Case kCases[] = {
        {{0, 0, 8, 6}, {2, 1}, 4, 3},      // the whole instance
        {{3, 2, 2, 1}, {3, 2}, 2, 1},      // a part of it
        {{5, 3, 100, 100}, {5, 3}, 1, 1},  // over its corner
        {{-50, -50, 53, 52}, {2, 1}, 1, 1},
    };
    for (const Case& c : kCases) {
        fakeXServer.puts = 0;
        const XEvent expose = ExposeEvent(&display, 77, c.exposed);
        CHECK_EQUAL(1, send(&expose, sizeof expose));
        CHECK_EQUAL(1, fakeXServer.puts);
        CHECK_EQUAL(c.at.x, fakeXServer.lastAt.x);
        CHECK_EQUAL(c.at.y, fakeXServer.lastAt.y);
        CHECK_EQUAL(c.width, fakeXServer.lastWidth);
        CHECK_EQUAL(c.height, fakeXServer.lastHeight);
        // The first pixel put is the instance's own at the place put.
        CHECK_EQUAL_HEX(TestClient::PixelAt(c.at.x - 2, c.at.y - 1),
                        fakeXServer.lastPixels.empty() ? 0 : fakeXServer.lastPixels[0]);
    }
    CHECK(fakeXServer.lastTarget.display == &display);
    CHECK_EQUAL(77, static_cast<int32_t>(fakeXServer.lastTarget.drawable));
    CHECK(fakeXServer.lastTarget.visual == &visual);
    CHECK_EQUAL(24, fakeXServer.lastTarget.depth);

    // An area beside the instance needs nothing put; another display's drawable is told no
    // visual of the window record's; a drawable that cannot take the picture is not painted.
    fakeXServer.puts = 0;
    const XEvent beside = ExposeEvent(&display, 77, DrawableArea{6, 0, 10, 10});
    CHECK_EQUAL(1, send(&beside, sizeof beside));
    CHECK_EQUAL(0, fakeXServer.puts);
    int otherDisplay = 0;
    const XEvent other = ExposeEvent(&otherDisplay, 78, DrawableArea{0, 0, 8, 6});
    CHECK_EQUAL(1, send(&other, sizeof other));
    CHECK(fakeXServer.lastTarget.visual == nullptr);
    CHECK_EQUAL(0, fakeXServer.lastTarget.depth);
    fakeXServer.takesPictures = false;
    CHECK_EQUAL(0, send(&other, sizeof other));
    window().setClient(app().pixelWindowClientApi());
    pluginFuncs.destroy(&npp, nullptr);
}

TEST_F(PluginInstance, XInputReachesTheClientInTheInstancesCoordinates) {
    NewPluginInstance(pluginFuncs, &npp);
    setWindow(2, 1, 40, 30);
    TestClient client;
    window().setClient(&client);
    constexpr uint32_t kLetterA = 'a';
    const XEvent events[] = {
        MotionEvent(7, 4, Button1Mask),
        ButtonEvent(ButtonPress, Button1, 5, 3, ShiftMask | Mod1Mask, 1000),
        ButtonEvent(ButtonRelease, Button1, 5, 3, Button1Mask, 1100),
        ButtonEvent(ButtonPress, Button1, 6, 3, 0, 1300),  // a double click
        ButtonEvent(ButtonRelease, Button1, 6, 3, Button1Mask, 1350),
        ButtonEvent(ButtonPress, Button1, 6, 3, 0, 1400),  // a third press begins anew
        ButtonEvent(ButtonRelease, Button1, 6, 3, Button1Mask, 1450),
        ButtonEvent(ButtonPress, Button3, 6, 3, 0, 1500),
        ButtonEvent(ButtonRelease, Button3, 6, 3, Button3Mask, 1550),
        ButtonEvent(ButtonPress, Button4, 6, 3, 0, 1600),
        ButtonEvent(ButtonRelease, Button4, 6, 3, 0, 1650),
        ButtonEvent(ButtonPress, Button5, 6, 3, 0, 1700),
        KeyEvent(KeyPress, kLetterA, 0),
        KeyEvent(KeyPress, kLetterA, 0),
        KeyEvent(KeyRelease, kLetterA, 0),
        CrossingEvent(EnterNotify, 10, 10),
        CrossingEvent(LeaveNotify, 50, 10),
        FocusEvent(FocusIn),
    };
    for (const XEvent& event : events) CHECK_EQUAL(1, send(&event, sizeof event));
    struct Expected {
        int32_t kind;
        int32_t x;
        int32_t y;
        int32_t detail;  // action, key code, character or notches
        int32_t button;
        int32_t buttons;
    };
    constexpr Expected kEvents[] = {
        {UiEventMouseMove, 5, 3, 0, 0, MouseButtonLeft},
        {UiEventMouseButton, 3, 2, MouseActionDown, MouseButtonLeft, MouseButtonLeft},
        {UiEventMouseButton, 3, 2, MouseActionUp, MouseButtonLeft, 0},
        {UiEventMouseButton, 4, 2, MouseActionDoubleClick, MouseButtonLeft, MouseButtonLeft},
        {UiEventMouseButton, 4, 2, MouseActionUp, MouseButtonLeft, 0},
        {UiEventMouseButton, 4, 2, MouseActionDown, MouseButtonLeft, MouseButtonLeft},
        {UiEventMouseButton, 4, 2, MouseActionUp, MouseButtonLeft, 0},
        {UiEventMouseButton, 4, 2, MouseActionDown, MouseButtonRight, MouseButtonRight},
        {UiEventMouseButton, 4, 2, MouseActionUp, MouseButtonRight, 0},
        {UiEventMouseWheel, 6, 3, 1, 0, 0},  // the wheel's point is the drawable's
        {UiEventMouseWheel, 6, 3, -1, 0, 0},
        {UiEventKey, 0, 0, KeyLetterA, 0, 0},
        {UiEventCharacter, 0, 0, 'a', 0, 0},
        {UiEventKey, 0, 0, KeyLetterA, 0, 0},
        {UiEventCharacter, 0, 0, 'a', 0, 0},
        {UiEventKey, 0, 0, KeyLetterA, 0, 0},
        {UiEventMouseMove, 8, 9, 0, 0, 0},
        {UiEventMouseMove, 48, 9, 0, 0, 0},
    };
    constexpr size_t kCount = sizeof kEvents / sizeof kEvents[0];
    CHECK_EQUAL(static_cast<int32_t>(kCount), static_cast<int32_t>(client.events.size()));
    for (size_t i = 0; i < kCount && i < client.events.size(); ++i) {
        const UiEvent& event = client.events[i];
        const Expected& expected = kEvents[i];
        // Each row's values are told apart by its number.
        const auto row = static_cast<int32_t>(i) * 1000;
        CHECK_EQUAL(row + expected.kind, row + event.kind);
        CHECK_EQUAL(row + expected.x, row + event.point.x);
        CHECK_EQUAL(row + expected.y, row + event.point.y);
        const int32_t detail = event.kind == UiEventMouseButton  ? event.action
                               : event.kind == UiEventKey        ? event.keyCode
                               : event.kind == UiEventCharacter  ? event.character
                               : event.kind == UiEventMouseWheel ? event.notches
                                                                 : 0;
        CHECK_EQUAL(row + expected.detail, row + detail);
        CHECK_EQUAL(row + expected.button, row + event.button);
        CHECK_EQUAL(row + expected.buttons, row + event.buttons);
    }
    if (client.events.size() == kCount) {
        // Mouse events carry shift and control, not alt; the second press repeats the key.
        CHECK_EQUAL(ModifierShift, client.events[1].modifiers);
        CHECK_EQUAL(1, client.events[11].down);
        CHECK_EQUAL(1, client.events[13].down);
        CHECK_EQUAL(0, client.events[15].down);
    }
    CHECK(!ThePluginGlobals().pointerInside);
    // Each click and the key's first press, not releases, the wheel or the key's repeat, hide
    // the page's menus.
    std::string hidden;
    for (int32_t i = 0; i < 5; ++i) hidden += "pluginEvent HideMenusEvent -1 0 0 0|";
    CHECK_EQUAL(hidden.c_str(), PageCallsText().c_str());

    // Keys held while the focus leaves are let go: their releases never come.
    constexpr uint32_t kLeftShift = 0xFFE1;
    const XEvent shift = KeyEvent(KeyPress, kLeftShift, 0);
    send(&shift, sizeof shift);
    CHECK(DefaultWin32Api::instance().isKeyDown(VkShift));
    const XEvent focusOut = FocusEvent(FocusOut);
    CHECK_EQUAL(1, send(&focusOut, sizeof focusOut));
    CHECK(!DefaultWin32Api::instance().isKeyDown(VkShift));
    CHECK(!DefaultWin32Api::instance().isKeyDown(VkLeftShift));
    window().setClient(app().pixelWindowClientApi());
    pluginFuncs.destroy(&npp, nullptr);
}

// Every type of event carries the same bytes but for the fields a used type needs; only the
// types the instance uses are handled, and none is read as another (a visibility event, type
// 15, once was read as a paint).
TEST_F(PluginInstance, OnlyTheEventTypesTheInstanceUsesAreHandled) {
    NewPluginInstance(pluginFuncs, &npp);
    setWindow(0, 0, 40, 30);
    constexpr int kUsed[] = {KeyPress,    KeyRelease,  ButtonPress, ButtonRelease, MotionNotify,
                             EnterNotify, LeaveNotify, FocusIn,     FocusOut,      GraphicsExpose};
    for (int type = -1; type <= LASTEvent + 1; ++type) {
        XEvent event;
        std::memset(&event, 0xA5, sizeof event);
        event.type = type;
        bool used = false;
        for (const int u : kUsed) used = used || u == type;
        if (type == KeyPress || type == KeyRelease) event.xkey.keycode = 'a';
        if (type == ButtonPress || type == ButtonRelease) event.xbutton.button = Button1;
        CHECK_EQUAL(type * 2 + (used ? 1 : 0), type * 2 + send(&event, sizeof event));
    }
    CHECK(!DefaultWin32Api::instance().isMouseButtonDown(MouseButtonLeft));
    pluginFuncs.destroy(&npp, nullptr);
}

TEST_F(PluginInstance, TheTimerDeliversTheApplicationsEventsToThePage) {
    NewPluginInstance(pluginFuncs, &npp);
    EventfulApp eventful;
    FireworksAppApi* kept = std::exchange(LivePluginInstance()->app, &eventful);
    eventful.events.push_back(AppEvent{symShowChangeNotificationEvent, 3, 0, 0, 0});
    AppEvent edit;
    edit.setEditLaunchPosProperties(3, 2);
    eventful.events.push_back(edit);
    fakeWin32Api.triggerTimer();
    CHECK_EQUAL(
        "pluginEvent showChangeNotificationEvent 3 0 0 0|"
        "pluginEvent EditLaunchPosPropertiesEvent 3 0 0 2|",
        PageCallsText().c_str());
    CHECK_EQUAL(1, eventful.numCalls_);
    CHECK_EQUAL("tick", eventful.calls_[0]);
    // An application that never lets go of its event does not hold the timer.
    pageCalls.clear();
    eventful.endless = true;
    fakeWin32Api.triggerTimer();
    CHECK_EQUAL(16, static_cast<int32_t>(pageCalls.size()));
    LivePluginInstance()->app = kept;
    pluginFuncs.destroy(&npp, nullptr);
}
