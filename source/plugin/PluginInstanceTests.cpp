// Tests of the plug-in's instance beyond the page's own tests: the entry points' refusals, an
// instance whose making fails part way, the window record and the resize that waits for the
// mouse buttons, painting into the page, the browser's input reaching the application in the
// instance's coordinates, and the events the page gets through its event function.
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

// A client that paints its colour and keeps the events it receives.
class TestClient : public PixelWindowClientApi {
public:
    static constexpr uint32_t kColor = 0x00ABCDEF;
    void render(const Pixmap& pixmap) override { pixmap.fill(kColor); }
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

NPEvent Message(uint16_t message, uintptr_t wParam, intptr_t lParam) {
    return NPEvent{message, wParam, lParam};
}

intptr_t PointParameter(int32_t x, int32_t y) {
    return static_cast<intptr_t>((static_cast<uint32_t>(y) << 16) | static_cast<uint16_t>(x));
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
        CHECK_EQUAL(0, NP_Initialize(&browserFuncs));
        pageCalls.clear();
    }
    MozillaPixelWindow& window() { return *LivePluginInstance()->window; }
    int16_t send(const NPEvent& event) {
        NPEvent copy = event;
        return pluginFuncs.event(&npp, &copy);
    }
    NPError setWindow(int32_t x, int32_t y, uint32_t width, uint32_t height) {
        NPWindow record{};
        record.x = x;
        record.y = y;
        record.width = width;
        record.height = height;
        record.type = NPWindowTypeDrawable;
        return pluginFuncs.setwindow(&npp, &record);
    }
};

TEST_F(PluginInstance, EntryPointsRefuseBadTablesAndKeepTheLastGoodOne) {
    NPNetscapeFuncs refused = browserFuncs;
    refused.version = 256;
    CHECK_EQUAL(NPERR_INCOMPATIBLE_VERSION_ERROR, NP_Initialize(&refused));
    refused.version = 0;
    refused.setvalue = nullptr;
    CHECK_EQUAL(NPERR_INVALID_FUNCTABLE_ERROR, NP_Initialize(&refused));
    CHECK_EQUAL(NPERR_INVALID_FUNCTABLE_ERROR, NP_GetEntryPoints(nullptr));
    CHECK_EQUAL(kNpPluginFuncsVersion, pluginFuncs.version);
    CHECK_EQUAL_PREFIX("application/x-vnd-vlst-player:zes:", NP_GetMIMEDescription());
    fakeBrowserCallCount = 0;
    CHECK_EQUAL(0, NewPluginInstance(pluginFuncs, &npp));
    CHECK_EQUAL(2, fakeBrowserCallCount);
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
    CHECK_EQUAL(0, NP_Initialize(&browserFuncs));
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
    CHECK_EQUAL(0, NP_Initialize(&browserFuncs));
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

TEST_F(PluginInstance, PaintCopiesTheClientsPictureToItsPlaceInThePage) {
    NewPluginInstance(pluginFuncs, &npp);
    setWindow(2, 1, 4, 3);
    TestClient client;
    window().setClient(&client);
    Pixmap surface = Pixmap::create(8, 6);
    CHECK(surface.pixels != nullptr);
    CHECK_EQUAL(1, send(Message(PluginMessagePaint, reinterpret_cast<uintptr_t>(&surface), 0)));
    struct Pixel {
        int32_t x;
        int32_t y;
        uint32_t expected;
    };
    constexpr Pixel kPixels[] = {{2, 1, TestClient::kColor},
                                 {5, 3, TestClient::kColor},
                                 {1, 1, 0},
                                 {6, 1, 0},
                                 {2, 0, 0},
                                 {2, 4, 0}};
    for (const Pixel& p : kPixels) CHECK_EQUAL_HEX(p.expected, surface.pixelAtPosition(p.x, p.y));
    surface.release();
    CHECK_EQUAL(0, send(Message(PluginMessagePaint, 0, 0)));
    window().setClient(app().pixelWindowClientApi());
    pluginFuncs.destroy(&npp, nullptr);
}

TEST_F(PluginInstance, InputReachesTheClientInTheInstancesCoordinates) {
    NewPluginInstance(pluginFuncs, &npp);
    setWindow(2, 1, 40, 30);
    TestClient client;
    window().setClient(&client);
    constexpr uintptr_t kLeftButton = 0x1;
    constexpr intptr_t kRepeat = intptr_t{1} << 30;
    const NPEvent messages[] = {
        Message(PluginMessageMouseMove, 0, PointParameter(7, 4)),
        Message(PluginMessageLeftButtonDown, kLeftButton, PointParameter(5, 3)),
        Message(PluginMessageLeftButtonUp, 0, PointParameter(5, 3)),
        Message(PluginMessageKeyDown, 'A', 0),
        Message(PluginMessageKeyDown, 'A', kRepeat),
        Message(PluginMessageKeyUp, 'A', 0),
        Message(PluginMessageChar, 'a', 0),
    };
    for (const NPEvent& message : messages) CHECK_EQUAL(1, send(message));
    CHECK_EQUAL(0, send(Message(0x0400, 0, 0)));
    CHECK_EQUAL(7, static_cast<int32_t>(client.events.size()));
    if (client.events.size() == 7) {
        struct Expected {
            int32_t kind;
            int32_t x;
            int32_t y;
            int32_t detail;  // action, key code or character
        };
        constexpr Expected kEvents[] = {{UiEventMouseMove, 5, 3, 0},
                                        {UiEventMouseButton, 3, 2, MouseActionDown},
                                        {UiEventMouseButton, 3, 2, MouseActionUp},
                                        {UiEventKey, 0, 0, 65},
                                        {UiEventKey, 0, 0, 65},
                                        {UiEventKey, 0, 0, 65},
                                        {UiEventCharacter, 0, 0, 'a'}};
        for (size_t i = 0; i < 7; ++i) {
            const UiEvent& event = client.events[i];
            const Expected& expected = kEvents[i];
            CHECK_EQUAL(expected.kind, event.kind);
            CHECK_EQUAL(expected.x, event.point.x);
            CHECK_EQUAL(expected.y, event.point.y);
            const int32_t detail = event.kind == UiEventMouseButton ? event.action
                                   : event.kind == UiEventKey       ? event.keyCode
                                   : event.kind == UiEventCharacter ? event.character
                                                                    : 0;
            CHECK_EQUAL(expected.detail, detail);
        }
        CHECK_EQUAL(MouseButtonLeft, client.events[1].button);
        CHECK_EQUAL(1, client.events[3].down);
        CHECK_EQUAL(0, client.events[5].down);
    }
    // A click and a key press, not their releases or the key's repeat, hide the page's menus.
    CHECK_EQUAL("pluginEvent HideMenusEvent -1 0 0 0|pluginEvent HideMenusEvent -1 0 0 0|",
                PageCallsText().c_str());
    window().setClient(app().pixelWindowClientApi());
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
