// Win32Input: input state, parameter decoders, the capture and the cursor cache.
#include "platform/Win32Input.h"

#include <algorithm>
#include <array>

#include "platform/DefaultWin32Api.h"
#include "platform/DesktopApi.h"
#include "platform/WindowInternalApi.h"

namespace {

// The mouse message's key-state bits.
constexpr uintptr_t kMkLeftButton = 0x1;
constexpr uintptr_t kMkRightButton = 0x2;
constexpr uintptr_t kMkShift = 0x4;
constexpr uintptr_t kMkControl = 0x8;
constexpr uintptr_t kMkMiddleButton = 0x10;

constexpr int32_t kWheelDeltaLimit = 960;
constexpr int32_t kWheelNotch = 120;
// The page's modes in which the plug-in owns the cursor.
constexpr int32_t kCursorModeFirst = 5;
constexpr int32_t kCursorModeLast = 6;

struct InputState {
    WindowInternalApi* captureWindow = nullptr;
    int32_t userInteractionMode = 5;
    bool shouldUpdateCursor = true;
    std::array<CursorHandle, kCursorTypeCount> cursors{};
    std::array<bool, kCursorTypeCount> loaded{};
};

InputState& State() {
    static InputState state;
    return state;
}

int16_t SignedWord(uint64_t value) {
    return static_cast<int16_t>(static_cast<uint16_t>(value & 0xFFFFu));
}

// Into 0..limit - 1, the upper bound first, so that an empty limit gives 0; in 64 bits, as the
// limit may be any int.
int32_t ClampCoordinate(int32_t value, int32_t limit) {
    int64_t clamped = value;
    if (clamped >= limit) clamped = static_cast<int64_t>(limit) - 1;
    return clamped < 0 ? 0 : static_cast<int32_t>(clamped);
}

}  // namespace

int32_t ModifierKeyState() {
    const DefaultWin32Api& api = DefaultWin32Api::instance();
    const auto anyDown = [&](std::initializer_list<int32_t> keys) {
        return std::any_of(keys.begin(), keys.end(),
                           [&](int32_t key) { return api.isKeyDown(key); });
    };
    int32_t modifiers = 0;
    if (anyDown({VkShift, VkLeftShift, VkRightShift})) modifiers |= ModifierShift;
    if (anyDown({VkControl, VkLeftControl, VkRightControl})) modifiers |= ModifierControl;
    if (anyDown({VkLeftMenu, VkRightMenu})) modifiers |= ModifierAlt;
    return modifiers;
}

int32_t AsyncMouseButtons() {
    DefaultWin32Api& api = DefaultWin32Api::instance();
    int32_t buttons = 0;
    for (const int32_t button : {MouseButtonLeft, MouseButtonRight, MouseButtonMiddle}) {
        if (api.isMouseButtonDown(button)) buttons |= button;
    }
    return buttons;
}

WindowPoint CursorScreenPosition() {
    WindowPoint point;
    if (!DefaultWin32Api::instance().cursorScreenPosition(&point)) return WindowPoint{};
    return point;
}

int32_t KeyCodeFromWParam(uintptr_t wParam) {
    return static_cast<int32_t>(wParam);
}

bool RepeatFlagFromLParam(intptr_t lParam) {
    return ((static_cast<uintptr_t>(lParam) >> 30) & 1u) != 0;
}

bool ExtendedKeyFlagFromLParam(intptr_t lParam) {
    return ((static_cast<uintptr_t>(lParam) >> 24) & 1u) != 0;
}

uint16_t CharCodeFromWParam(uintptr_t wParam) {
    return static_cast<uint16_t>(wParam & 0xFFFFu);
}

WindowPoint PointFromLParam(intptr_t lParam) {
    const auto bits = static_cast<uint64_t>(lParam);
    return WindowPoint{SignedWord(bits), SignedWord(bits >> 16)};
}

int32_t ModifierKeysFromWParam(uintptr_t wParam) {
    int32_t modifiers = 0;
    if ((wParam & kMkShift) != 0) modifiers |= ModifierShift;
    if ((wParam & kMkControl) != 0) modifiers |= ModifierControl;
    return modifiers;
}

int32_t MouseButtonsFromWParam(uintptr_t wParam) {
    int32_t buttons = 0;
    if ((wParam & kMkLeftButton) != 0) buttons |= MouseButtonLeft;
    if ((wParam & kMkRightButton) != 0) buttons |= MouseButtonRight;
    if ((wParam & kMkMiddleButton) != 0) buttons |= MouseButtonMiddle;
    return buttons;
}

int32_t WheelDeltaFromWParam(uintptr_t wParam) {
    return SignedWord(static_cast<uint64_t>(wParam) >> 16);
}

void MakeMouseButtonUiEvent(UiEvent* event, int32_t button, int32_t action, WindowPoint point,
                            WindowInternalApi* window, int32_t buttons, int32_t modifiers) {
    *event = UiEvent{};
    event->kind = UiEventMouseButton;
    event->window = window;
    event->modifiers = modifiers;
    event->action = action;
    event->button = button;
    event->buttons = buttons;
    event->point = point;
}

void MakeMouseWheelUiEvent(UiEvent* event, int32_t delta, int32_t* accumulator, WindowPoint point,
                           WindowInternalApi* window, int32_t modifiers) {
    // In 64 bits, so that no accumulator a caller hands in can overflow the sum.
    const int64_t total =
        static_cast<int64_t>(*accumulator) + std::clamp(delta, -kWheelDeltaLimit, kWheelDeltaLimit);
    int64_t notches = total / kWheelNotch;
    if (total % kWheelNotch < 0) --notches;
    *accumulator = static_cast<int32_t>(total - notches * kWheelNotch);
    *event = UiEvent{};
    event->kind = UiEventMouseWheel;
    event->window = window;
    event->modifiers = modifiers;
    event->notches = static_cast<int32_t>(notches);
    event->point = point;
}

bool isMouseButtonUpUiEvent(const UiEvent& event) {
    return event.kind == UiEventMouseButton && event.action == MouseActionUp;
}

WindowInternalApi* MouseCaptureWindow() {
    return State().captureWindow;
}

// The window system's own capture is not taken: the desktop already sends a held button's drag
// to the window it started in, and every event reaches the capture window through
// dispatchUiEvent.
void SetMouseCaptureWindow(WindowInternalApi* window) {
    State().captureWindow = window;
}

void dispatchUiEvent(const UiEvent& event) {
    if (WindowInternalApi* capture = MouseCaptureWindow()) {
        capture->onUiEvent(event);
        if (isMouseButtonUpUiEvent(event) && MouseCaptureWindow() != nullptr) {
            SetMouseCaptureWindow(nullptr);
        }
        return;
    }
    if (event.window != nullptr) event.window->onUiEvent(event);
}

void SetCursorShape(int32_t type) {
    InputState& state = State();
    if (state.userInteractionMode < kCursorModeFirst ||
        state.userInteractionMode > kCursorModeLast || !state.shouldUpdateCursor) {
        return;
    }
    if (type < 1 || type > kCursorTypeCount) return;
    DesktopApi* desktop = Desktop();
    if (desktop == nullptr) return;
    const auto index = static_cast<size_t>(type - 1);
    if (!state.loaded[index]) {
        CursorHandle cursor = desktop->loadCursor(type);
        if (cursor == nullptr) cursor = desktop->loadCursor(CursorArrow);
        state.cursors[index] = cursor;
        state.loaded[index] = true;
    }
    desktop->setCursor(state.cursors[index]);
}

void SetUserInteractionMode(int32_t mode) {
    State().userInteractionMode = mode;
}

int32_t UserInteractionMode() {
    return State().userInteractionMode;
}

void SetPluginShouldUpdateCursor(bool update) {
    State().shouldUpdateCursor = update;
}

void ForgetLoadedCursors() {
    State().cursors.fill(nullptr);
    State().loaded.fill(false);
}

bool IsPointInRect(WindowPoint point, WindowPoint origin, WindowSize size) {
    const int64_t x = point.x;
    const int64_t y = point.y;
    return origin.x <= x && x < static_cast<int64_t>(origin.x) + size.width && origin.y <= y &&
           y < static_cast<int64_t>(origin.y) + size.height;
}

void ClampPointToSize(WindowPoint* point, WindowSize size) {
    point->x = ClampCoordinate(point->x, size.width);
    point->y = ClampCoordinate(point->y, size.height);
}
