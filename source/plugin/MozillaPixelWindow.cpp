// MozillaPixelWindow: painting through the offscreen buffer, and the browser's events.
#include "plugin/MozillaPixelWindow.h"

#include <algorithm>

#include "pixmaps/Pixel.h"
#include "platform/DefaultWin32Api.h"
#include "platform/PixelWindow.h"
#include "platform/PixelWindowClientApi.h"
#include "platform/TimedSection.h"
#include "platform/Win32Input.h"
#include "plugin/BrowserFunctions.h"
#include "plugin/PageEvents.h"
#include "plugin/PluginGlobals.h"

namespace {

constexpr double kSlowFrameSeconds = 0.25;
// A key message's flags in its second parameter.
constexpr uintptr_t kKeyRepeatBit = uintptr_t{1} << 30;
constexpr uintptr_t kKeyExtendedBit = uintptr_t{1} << 24;

struct ButtonMessage {
    uint16_t message;
    int32_t button;
    int32_t action;
};
constexpr ButtonMessage kButtonMessages[] = {
    {PluginMessageLeftButtonDown, MouseButtonLeft, MouseActionDown},
    {PluginMessageLeftButtonUp, MouseButtonLeft, MouseActionUp},
    {PluginMessageLeftButtonDoubleClick, MouseButtonLeft, MouseActionDoubleClick},
    {PluginMessageRightButtonDown, MouseButtonRight, MouseActionDown},
    {PluginMessageRightButtonUp, MouseButtonRight, MouseActionUp},
    {PluginMessageRightButtonDoubleClick, MouseButtonRight, MouseActionDoubleClick},
    {PluginMessageMiddleButtonDown, MouseButtonMiddle, MouseActionDown},
    {PluginMessageMiddleButtonUp, MouseButtonMiddle, MouseActionUp},
    {PluginMessageMiddleButtonDoubleClick, MouseButtonMiddle, MouseActionDoubleClick},
};

struct KeyMessage {
    uint16_t message;
    bool down;
    bool systemKey;
};
constexpr KeyMessage kKeyMessages[] = {
    {PluginMessageKeyDown, true, false},
    {PluginMessageKeyUp, false, false},
    {PluginMessageSysKeyDown, true, true},
    {PluginMessageSysKeyUp, false, true},
};

uint16_t RectSide(int32_t pixels) {
    return static_cast<uint16_t>(std::clamp(pixels, 0, 0xFFFF));
}

WindowPoint PageOrigin() {
    const NPWindow& window = ThePluginGlobals().window;
    return WindowPoint{window.x, window.y};
}

}  // namespace

void MozillaPixelWindow::invalidate() {
    const WindowSize size = clientSize();
    BrowserInvalidateRect(instance_, NPRect{0, 0, RectSide(size.height), RectSide(size.width)});
}

WindowSize MozillaPixelWindow::clientSize() const {
    return ThePluginGlobals().windowSize;
}

WindowPoint MozillaPixelWindow::screenToClient(WindowPoint point) const {
    const WindowPoint origin = PageOrigin();
    return WindowPoint{point.x - origin.x, point.y - origin.y};
}

WindowPoint MozillaPixelWindow::clientToScreen(WindowPoint point) const {
    const WindowPoint origin = PageOrigin();
    return WindowPoint{point.x + origin.x, point.y + origin.y};
}

int32_t MozillaPixelWindow::cursorShape(int32_t modifiers, int32_t buttons, WindowPoint point) {
    if (client_ == nullptr) return CursorArrow;
    return client_->cursorShape(modifiers, buttons, point);
}

void MozillaPixelWindow::onUiEvent(const UiEvent& event) {
    if (client_ != nullptr) client_->onUiEvent(event);
}

void MozillaPixelWindow::paint() {
    OffscreenBuffer& buffer = *ThePluginGlobals().offscreen;
    const WindowSize size = clientSize();
    buffer.setSize(size.width, size.height);
    buffer.fitToSize();
    if (client_ != nullptr && buffer.isCreated()) client_->render(buffer.pixmap());
}

void MozillaPixelWindow::paintTo(const Pixmap& surface) {
    TimedSection frame(L"Slow frame", kSlowFrameSeconds);
    paint();
    const WindowPoint origin = PageOrigin();
    ThePluginGlobals().offscreen->draw(surface, origin.x, origin.y);
    frame.logIfSlow();
}

bool MozillaPixelWindow::handleEvent(const NPEvent& event) {
    for (const ButtonMessage& button : kButtonMessages) {
        if (event.event != button.message) continue;
        handleMouseButton(button.button, button.action, event);
        return true;
    }
    for (const KeyMessage& key : kKeyMessages) {
        if (event.event != key.message) continue;
        handleKey(event, key.down, key.systemKey);
        return true;
    }
    switch (event.event) {
        case PluginMessagePaint:
            if (event.wParam == 0) return false;
            paintTo(*reinterpret_cast<const Pixmap*>(event.wParam));
            return true;
        case PluginMessageMouseMove:
            handleMouseMove(event);
            return true;
        case PluginMessageMouseWheel:
            handleMouseWheel(event);
            return true;
        case PluginMessageChar:
            handleCharacter(event);
            return true;
        default:
            return false;
    }
}

void MozillaPixelWindow::handleMouseMove(const NPEvent& event) {
    const WindowPoint point = screenToClient(PointFromLParam(event.lParam));
    PluginGlobals& globals = ThePluginGlobals();
    globals.pointer = point;
    globals.pointerInside = IsPointInRect(point, WindowPoint{}, clientSize());
    UiEvent ui;
    ui.kind = UiEventMouseMove;
    ui.modifiers = ModifierKeysFromWParam(event.wParam);
    ui.buttons = MouseButtonsFromWParam(event.wParam);
    ui.point = point;
    deliver(ui);
}

void MozillaPixelWindow::handleMouseButton(int32_t button, int32_t action, const NPEvent& event) {
    // The browser is the host: its messages are the only news of the buttons the timer and the
    // drags ask about.
    DefaultWin32Api::instance().setPhysicalMouseButtonDown(button, action != MouseActionUp);
    if (action != MouseActionUp) DeliverHideMenusEvent(instance_);
    UiEvent ui;
    MakeMouseButtonUiEvent(&ui, button, action, screenToClient(PointFromLParam(event.lParam)), this,
                           MouseButtonsFromWParam(event.wParam),
                           ModifierKeysFromWParam(event.wParam));
    dispatchUiEvent(ui);
}

void MozillaPixelWindow::handleMouseWheel(const NPEvent& event) {
    UiEvent ui;
    MakeMouseWheelUiEvent(&ui, WheelDeltaFromWParam(event.wParam),
                          &ThePluginGlobals().wheelAccumulator, PointFromLParam(event.lParam), this,
                          ModifierKeysFromWParam(event.wParam));
    if (ui.notches != 0) dispatchUiEvent(ui);
}

void MozillaPixelWindow::handleKey(const NPEvent& event, bool down, bool systemKey) {
    const auto virtualKey = static_cast<int32_t>(event.wParam & 0xFFu);
    const auto flags = static_cast<uintptr_t>(event.lParam);
    const bool repeat = (flags & kKeyRepeatBit) != 0;
    DefaultWin32Api::instance().setKeyDown(virtualKey, down);
    // A held key repeats; the page's menus close at its press.
    if (down && !repeat) DeliverHideMenusEvent(instance_);
    UiEvent ui;
    if (MakeKeyUiEvent(&ui, down, repeat, (flags & kKeyExtendedBit) != 0, virtualKey, systemKey)) {
        deliver(ui);
    }
}

void MozillaPixelWindow::handleCharacter(const NPEvent& event) {
    UiEvent ui;
    ui.kind = UiEventCharacter;
    ui.modifiers = ModifierKeyState();
    ui.character = CharCodeFromWParam(event.wParam);
    deliver(ui);
}

void MozillaPixelWindow::deliver(UiEvent& event) {
    event.window = this;
    dispatchUiEvent(event);
}
