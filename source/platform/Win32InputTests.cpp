// Tests of the input helpers: the message decoders, the wheel's notches, the capture's routing,
// the cursor cache and its switches, and the point helpers.
#include <vector>

#include "CppUnitLite/TestHarness.h"
#include "platform/DefaultWin32Api.h"
#include "platform/Win32Input.h"
#include "platform/WindowInternalApi.h"
#include "platform/WindowTestDoubles.h"

namespace {

intptr_t LParamOf(int32_t low, int32_t high) {
    return static_cast<intptr_t>((static_cast<uint32_t>(high & 0xFFFF) << 16) |
                                 static_cast<uint32_t>(low & 0xFFFF));
}

UiEvent EventFor(WindowInternalApi* window, int32_t kind, int32_t action = 0) {
    UiEvent event;
    event.kind = kind;
    event.window = window;
    event.action = action;
    return event;
}

}  // namespace

TEST(MessageParametersDecode) {
    const WindowPoint left = PointFromLParam(LParamOf(-3, 7));
    CHECK_EQUAL(-3, left.x);
    CHECK_EQUAL(7, left.y);
    const WindowPoint far = PointFromLParam(LParamOf(0x7FFF, -0x8000));
    CHECK_EQUAL(32767, far.x);
    CHECK_EQUAL(-32768, far.y);
    CHECK(RepeatFlagFromLParam(intptr_t{1} << 30));
    CHECK(!RepeatFlagFromLParam(intptr_t{1} << 24));
    CHECK(ExtendedKeyFlagFromLParam(intptr_t{1} << 24));
    CHECK(!ExtendedKeyFlagFromLParam(intptr_t{1} << 30));
    CHECK_EQUAL(65, KeyCodeFromWParam(65));
    CHECK_EQUAL_HEX(0xABCD, CharCodeFromWParam(0x1234ABCD));
    // MK_LBUTTON 1, MK_RBUTTON 2, MK_SHIFT 4, MK_CONTROL 8, MK_MBUTTON 0x10.
    CHECK_EQUAL(ModifierShift | ModifierControl, ModifierKeysFromWParam(0x1F));
    CHECK_EQUAL(ModifierControl, ModifierKeysFromWParam(0x8));
    CHECK_EQUAL(MouseButtonLeft | MouseButtonRight | MouseButtonMiddle,
                MouseButtonsFromWParam(0x1F));
    CHECK_EQUAL(MouseButtonMiddle, MouseButtonsFromWParam(0x10));
    CHECK_EQUAL(-120, WheelDeltaFromWParam(0xFF880000u));
    CHECK_EQUAL(240, WheelDeltaFromWParam(0x00F00008u));
}

TEST(WheelDeltasAddUpToNotches) {
    struct Case {
        int32_t accumulator;
        int32_t delta;
        int32_t notches;
        int32_t left;
    };
    constexpr Case kCases[] = {
        {0, 60, 0, 60},     {60, 60, 1, 0},    {0, -1, -1, 119},
        {0, 5000, 8, 0},    {0, -5000, -8, 0}, {119, 1, 1, 0},
        {59, -120, -1, 59}, {0, 0, 0, 0},      {2147483647, 960, 17895705, 7},
    };
    RecordingInternalWindow window;
    for (const Case& c : kCases) {
        int32_t accumulator = c.accumulator;
        UiEvent event;
        MakeMouseWheelUiEvent(&event, c.delta, &accumulator, WindowPoint{300, 400}, &window,
                              ModifierShift);
        CHECK_EQUAL(c.notches, event.notches);
        CHECK_EQUAL(c.left, accumulator);
        CHECK_EQUAL(UiEventMouseWheel, event.kind);
    }
    int32_t accumulator = 0;
    UiEvent event;
    MakeMouseWheelUiEvent(&event, 120, &accumulator, WindowPoint{300, 400}, &window, ModifierShift);
    CHECK(event.window == &window);
    CHECK_EQUAL(ModifierShift, event.modifiers);
    CHECK_EQUAL(300, event.point.x);
    CHECK_EQUAL(400, event.point.y);
}

TEST(MouseButtonEventsAndTheirRelease) {
    RecordingInternalWindow window;
    UiEvent event;
    MakeMouseButtonUiEvent(&event, MouseButtonRight, MouseActionUp, WindowPoint{-4, 9}, &window,
                           MouseButtonLeft, ModifierControl);
    CHECK_EQUAL(UiEventMouseButton, event.kind);
    CHECK_EQUAL(MouseButtonRight, event.button);
    CHECK_EQUAL(MouseActionUp, event.action);
    CHECK_EQUAL(MouseButtonLeft, event.buttons);
    CHECK_EQUAL(ModifierControl, event.modifiers);
    CHECK_EQUAL(-4, event.point.x);
    CHECK(event.window == &window);
    CHECK(isMouseButtonUpUiEvent(event));
    event.action = MouseActionDoubleClick;
    CHECK(!isMouseButtonUpUiEvent(event));
    CHECK(!isMouseButtonUpUiEvent(EventFor(&window, UiEventMouseMove, MouseActionUp)));
}

TEST(TheCaptureWindowGetsEveryEventUntilAButtonIsReleased) {
    RecordingInternalWindow owner;
    RecordingInternalWindow dragged;
    dispatchUiEvent(EventFor(&owner, UiEventMouseMove));
    dispatchUiEvent(EventFor(nullptr, UiEventMouseMove));  // no window: nobody
    SetMouseCaptureWindow(&dragged);
    dispatchUiEvent(EventFor(&owner, UiEventMouseMove));
    CHECK(MouseCaptureWindow() == &dragged);
    dispatchUiEvent(EventFor(&owner, UiEventMouseButton, MouseActionUp));
    CHECK(MouseCaptureWindow() == nullptr);
    dispatchUiEvent(EventFor(&owner, UiEventKey));
    CHECK_EQUAL(2, static_cast<int32_t>(owner.kinds_.size()));
    CHECK_EQUAL(2, static_cast<int32_t>(dragged.kinds_.size()));
    if (owner.kinds_.size() == 2) CHECK_EQUAL(UiEventKey, owner.kinds_[1]);
}

struct CursorShapeFixture : TestFixture {
    void setUp() override {
        SetUserInteractionMode(5);
        SetPluginShouldUpdateCursor(true);
    }
    void tearDown() override {
        SetUserInteractionMode(5);
        SetPluginShouldUpdateCursor(true);
    }
    FakeDesktop desktop;
};

TEST_F(CursorShape, EachCursorIsLoadedOnce) {
    SetCursorShape(CursorHand);
    SetCursorShape(CursorHand);
    SetCursorShape(CursorWait);
    CHECK_EQUAL(2, static_cast<int32_t>(desktop.loadedCursors_.size()));
    CHECK_EQUAL(3, static_cast<int32_t>(desktop.setCursors_.size()));
    if (desktop.setCursors_.size() != 3) return;
    CHECK(desktop.setCursors_[1] == FakeDesktop::cursorOfType(CursorHand));
    CHECK(desktop.setCursors_[2] == FakeDesktop::cursorOfType(CursorWait));
}

TEST_F(CursorShape, AMissingCursorFallsBackToTheArrow) {
    desktop.missingCursors_.insert(CursorResizeWestEast);
    SetCursorShape(CursorResizeWestEast);
    CHECK_EQUAL(2, static_cast<int32_t>(desktop.loadedCursors_.size()));
    CHECK(desktop.setCursors_.size() == 1 &&
          desktop.setCursors_[0] == FakeDesktop::cursorOfType(CursorArrow));
}

TEST_F(CursorShape, ModesSwitchAndUnknownTypesLeaveTheCursor) {
    SetUserInteractionMode(4);
    SetCursorShape(CursorCross);
    SetUserInteractionMode(6);
    SetPluginShouldUpdateCursor(false);
    SetCursorShape(CursorCross);
    SetPluginShouldUpdateCursor(true);
    SetCursorShape(11);
    SetCursorShape(0);
    SetCursorShape(-3);
    CHECK_EQUAL(0, static_cast<int32_t>(desktop.setCursors_.size()));
    SetCursorShape(CursorCross);  // mode 6 sets it
    CHECK_EQUAL(1, static_cast<int32_t>(desktop.setCursors_.size()));
    CHECK_EQUAL(6, UserInteractionMode());
}

TEST_F(CursorShape, ANewDesktopLoadsItsOwnCursors) {
    SetCursorShape(CursorHand);
    {
        FakeDesktop other;
        SetCursorShape(CursorHand);
        CHECK_EQUAL(1, static_cast<int32_t>(other.loadedCursors_.size()));
    }
    SetCursorShape(CursorHand);
    CHECK_EQUAL(2, static_cast<int32_t>(desktop.loadedCursors_.size()));
}

TEST(ModifierKeysAndButtonsComeFromTheHostsState) {
    DefaultWin32Api& api = DefaultWin32Api::instance();
    struct Case {
        int32_t key;
        int32_t modifiers;
    };
    // The generic alt key is not asked: only the left and right ones count.
    constexpr Case kCases[] = {{VkShift, ModifierShift},
                               {VkRightShift, ModifierShift},
                               {VkLeftControl, ModifierControl},
                               {VkRightControl, ModifierControl},
                               {VkMenu, 0},
                               {VkLeftMenu, ModifierAlt},
                               {VkRightMenu, ModifierAlt},
                               {VkLetterA, 0}};
    for (const Case& c : kCases) {
        api.setKeyDown(c.key, true);
        CHECK_EQUAL(c.modifiers, ModifierKeyState());
        api.setKeyDown(c.key, false);
    }
    api.setPhysicalMouseButtonDown(MouseButtonLeft, true);
    api.setPhysicalMouseButtonDown(MouseButtonMiddle, true);
    CHECK_EQUAL(MouseButtonLeft | MouseButtonMiddle, AsyncMouseButtons());
    api.setPhysicalMouseButtonDown(MouseButtonLeft, false);
    api.setPhysicalMouseButtonDown(MouseButtonMiddle, false);
    CHECK_EQUAL(0, AsyncMouseButtons());
    api.setCursorScreenPosition(WindowPoint{12, -3});
    CHECK_EQUAL(12, CursorScreenPosition().x);
    CHECK_EQUAL(-3, CursorScreenPosition().y);
}

TEST(PointsInRectanglesAndClampedToSizes) {
    struct InCase {
        WindowPoint point;
        bool inside;
    };
    constexpr WindowPoint kOrigin{10, 20};
    constexpr WindowSize kSize{5, 3};
    constexpr InCase kInCases[] = {{{10, 20}, true},  {{14, 22}, true}, {{15, 22}, false},
                                   {{14, 23}, false}, {{9, 21}, false}, {{12, 19}, false}};
    for (const InCase& c : kInCases) CHECK_EQUAL(c.inside, IsPointInRect(c.point, kOrigin, kSize));
    // The right edge lies beyond the int range; the point is still inside.
    CHECK(
        IsPointInRect(WindowPoint{2147483647, 0}, WindowPoint{2147483600, 0}, WindowSize{100, 1}));

    struct ClampCase {
        WindowPoint point;
        WindowSize size;
        WindowPoint clamped;
    };
    constexpr ClampCase kClampCases[] = {
        {{500, -2}, {400, 300}, {399, 0}},
        {{5, 5}, {0, 0}, {0, 0}},
        {{-7, 299}, {400, 300}, {0, 299}},
        {{3, 3}, {-2147483647 - 1, -2147483647 - 1}, {0, 0}},
    };
    for (const ClampCase& c : kClampCases) {
        WindowPoint point = c.point;
        ClampPointToSize(&point, c.size);
        CHECK_EQUAL(c.clamped.x, point.x);
        CHECK_EQUAL(c.clamped.y, point.y);
    }
}
