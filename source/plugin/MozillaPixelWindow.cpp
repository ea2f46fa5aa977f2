// MozillaPixelWindow: painting through the offscreen buffer, and the browser's X events.
#include "plugin/MozillaPixelWindow.h"

#include <algorithm>
#include <cstdlib>

#include "pixmaps/Pixel.h"
#include "platform/DefaultWin32Api.h"
#include "platform/DesktopInput.h"
#include "platform/PixelWindow.h"
#include "platform/PixelWindowClientApi.h"
#include "platform/TimedSection.h"
#include "platform/Win32Input.h"
#include "plugin/BrowserFunctions.h"
#include "plugin/PageEvents.h"
#include "plugin/PluginGlobals.h"
#include "plugin/PluginSeams.h"
#include "plugin/XServerApi.h"

#include "plugin/XlibDeclarations.h"

namespace {

// Joins the browser's drawable to the window's client. Input runs one way: handleEvent sorts the X
// events, screenToClient subtracts the instance's origin, and UiEvent records go out through
// dispatchUiEvent. Pictures run the other way: the client renders into the offscreen buffer and
// the exposed part is put into the drawable with the origin added back. The origin, the size, the
// last press, the wheel accumulator and the pointer are kept in ThePluginGlobals rather than in
// the window.
constexpr double kSlowFrameSeconds = 0.25;
// X reports the wheel as presses of buttons 4 (up) and 5 (down), a notch each.
constexpr uint32_t kWheelUpButton = 4;
constexpr uint32_t kWheelDownButton = 5;
constexpr int32_t kWheelNotch = 120;
// A second press is a double click within the desktop's usual time and a few pixels.
constexpr uint32_t kDoubleClickMs = 500;
constexpr int32_t kDoubleClickDistance = 4;

// The sides of an NPRect are 16 bits wide: 70000 becomes 65535 instead of wrapping to 4464, and a
// negative size becomes 0.
uint16_t RectSide(int32_t pixels) {
    return static_cast<uint16_t>(std::clamp(pixels, 0, 0xFFFF));
}

// Callers add or subtract in 64 bits first, so 2147483647 + 10 arrives here intact and comes back
// as 2147483647.
int32_t Saturated(int64_t value) {
    return static_cast<int32_t>(std::clamp<int64_t>(value, INT32_MIN, INT32_MAX));
}

WindowPoint PageOrigin() {
    const NPWindow& window = ThePluginGlobals().window;
    return WindowPoint{window.x, window.y};
}

// Mouse events carry only shift and control.
int32_t MouseModifiers(uint32_t state) {
    return ModifiersFromDesktopState(state) & (ModifierShift | ModifierControl);
}

}  // namespace

void MozillaPixelWindow::invalidate() {
    const WindowSize size = clientSize();
    // NPRect lists top, left, bottom, right, so the height comes before the width.
    BrowserInvalidateRect(instance_, NPRect{0, 0, RectSide(size.height), RectSide(size.width)});
}

WindowSize MozillaPixelWindow::clientSize() const {
    return ThePluginGlobals().windowSize;
}

// The browser's points may be anywhere in its drawable: the offsets saturate rather than wrap.
WindowPoint MozillaPixelWindow::screenToClient(WindowPoint point) const {
    const WindowPoint origin = PageOrigin();
    return WindowPoint{Saturated(int64_t{point.x} - origin.x),
                       Saturated(int64_t{point.y} - origin.y)};
}

WindowPoint MozillaPixelWindow::clientToScreen(WindowPoint point) const {
    const WindowPoint origin = PageOrigin();
    return WindowPoint{Saturated(int64_t{point.x} + origin.x),
                       Saturated(int64_t{point.y} + origin.y)};
}

int32_t MozillaPixelWindow::cursorShape(int32_t modifiers, int32_t buttons, WindowPoint point) {
    // There is no client before setClient and after clearClient; the arrow is the answer then.
    if (client_ == nullptr) return CursorArrow;
    return client_->cursorShape(modifiers, buttons, point);
}

void MozillaPixelWindow::onUiEvent(const UiEvent& event) {
    if (client_ != nullptr) client_->onUiEvent(event);
}

void MozillaPixelWindow::paint() {
    OffscreenBuffer& buffer = *ThePluginGlobals().offscreen;
    const WindowSize size = clientSize();
    // The size is taken anew at each paint, as the page may have resized the instance since the
    // last one. A buffer that could not be made is not rendered into.
    buffer.setSize(size.width, size.height);
    buffer.fitToSize();
    if (client_ != nullptr && buffer.isCreated()) client_->render(buffer.pixmap());
}

bool MozillaPixelWindow::paintInto(const XPaintTarget& target, const DrawableArea& area) {
    TimedSection frame(L"Slow frame", kSlowFrameSeconds);
    paint();
    // Fetched after paint(), which may resize the buffer; a pixmap taken earlier could describe
    // the old one.
    const Pixmap picture = ThePluginGlobals().offscreen->pixmap();
    // The exposed part of the instance, in the instance's coordinates.
    const WindowPoint origin = PageOrigin();
    // With the origin at x 100, an instance 200 wide and an exposed area at x 80 of width 60, left
    // is max(-20, 0) = 0 and right is min(40, 200) = 40. The arithmetic is 64-bit so that extreme
    // coordinates cannot overflow before they are limited.
    const int64_t left = std::max<int64_t>(int64_t{area.x} - origin.x, 0);
    const int64_t top = std::max<int64_t>(int64_t{area.y} - origin.y, 0);
    const int64_t right = std::min<int64_t>(int64_t{area.x} + area.width - origin.x, picture.width);
    const int64_t bottom =
        std::min<int64_t>(int64_t{area.y} + area.height - origin.y, picture.height);
    // An area that misses the instance leaves nothing to put and counts as painted.
    bool painted = true;
    if (left < right && top < bottom) {
        const Pixmap part = picture.clipRect(static_cast<int32_t>(left), static_cast<int32_t>(top),
                                             static_cast<int32_t>(right - left),
                                             static_cast<int32_t>(bottom - top));
        // The clipped corner goes back to the drawable's coordinates: left 0 in the example above
        // lands at x 100.
        painted = xServer().putPicture(
            target, part,
            clientToScreen(WindowPoint{static_cast<int32_t>(left), static_cast<int32_t>(top)}));
    }
    frame.logIfSlow();
    return painted;
}

bool MozillaPixelWindow::handleEvent(const void* xevent) {
    const auto* event = static_cast<const XEvent*>(xevent);
    // The members of the XEvent union all begin with the type, so it can be read before the right
    // member is known.
    switch (event->type) {
        case GraphicsExpose: {
            const XGraphicsExposeEvent& expose = event->xgraphicsexpose;
            const NPSetWindowCallbackStruct& callback = ThePluginGlobals().windowCallback;
            XPaintTarget target;
            target.display = expose.display;
            target.drawable = expose.drawable;
            // The window record's visual is the drawable's only when it names the same display.
            if (callback.display == expose.display) {
                target.visual = callback.visual;
                target.depth = callback.depth;
            }
            return paintInto(target, DrawableArea{expose.x, expose.y, expose.width, expose.height});
        }
        case ButtonPress:
        case ButtonRelease: {
            // Xlib holds the time in an unsigned long, but the server's clock has 32 bits, so the
            // cast below loses nothing.
            const XButtonEvent& button = event->xbutton;
            return handleButton(button.button, button.state, static_cast<uint32_t>(button.time),
                                WindowPoint{button.x, button.y}, event->type == ButtonPress);
        }
        case MotionNotify:
            handlePointer(WindowPoint{event->xmotion.x, event->xmotion.y}, event->xmotion.state);
            return true;
        case EnterNotify:
        case LeaveNotify: {
            const XCrossingEvent& crossing = event->xcrossing;
            // This works out pointerInside from the coordinates, and a crossing point may still
            // lie within the rectangle; a leave must therefore clear the flag afterwards, not
            // before.
            handlePointer(WindowPoint{crossing.x, crossing.y}, crossing.state);
            // The timer sets the cursor only while the pointer is over the instance.
            if (event->type == LeaveNotify) ThePluginGlobals().pointerInside = false;
            return true;
        }
        case KeyPress:
        case KeyRelease: {
            const XKeyEvent& key = event->xkey;
            return handleKey(key.display, key.keycode, key.state, event->type == KeyPress);
        }
        case FocusIn:
            return true;
        case FocusOut:
            // Once the focus is gone, key releases go to another window, so a modifier held at
            // that moment would otherwise seem to stay down.
            ReleaseModifierKeys();
            return true;
        default:
            return false;
    }
}

int32_t MozillaPixelWindow::pressAction(int32_t button, uint32_t time, WindowPoint point) {
    PluginGlobals::Press& last = ThePluginGlobals().lastPress;
    // Both limits are inclusive and the axes are tested separately: presses of one button at times
    // 1000 and 1500, 4 pixels apart in x and in y, make a pair, while 1501 or 5 pixels does not.
    const bool twice = last.button == button && time - last.time <= kDoubleClickMs &&
                       std::abs(int64_t{point.x} - last.point.x) <= kDoubleClickDistance &&
                       std::abs(int64_t{point.y} - last.point.y) <= kDoubleClickDistance;
    // A third press begins a new pair.
    last = twice ? PluginGlobals::Press{} : PluginGlobals::Press{button, time, point};
    return twice ? MouseActionDoubleClick : MouseActionDown;
}

bool MozillaPixelWindow::handleButton(uint32_t button, uint32_t state, uint32_t time,
                                      WindowPoint point, bool press) {
    if (button == kWheelUpButton || button == kWheelDownButton) {
        // A notch arrives as a press and a release; counting both would scroll twice.
        if (!press) return true;
        UiEvent ui;
        MakeMouseWheelUiEvent(&ui, button == kWheelUpButton ? kWheelNotch : -kWheelNotch,
                              &ThePluginGlobals().wheelAccumulator, point, this,
                              MouseModifiers(state));
        // The accumulator outlives the call. An event that comes to no notch is not sent, though
        // the X event still counts as used.
        if (ui.notches != 0) dispatchUiEvent(ui);
        return true;
    }
    const int32_t mouseButton = MouseButtonFromDesktopButton(button);
    // A button without a counterpart is reported as unused before any state changes.
    if (mouseButton == 0) return false;
    // The browser is the host: its events are the only news of the buttons the timer and the
    // drags ask about.
    DefaultWin32Api::instance().setPhysicalMouseButtonDown(mouseButton, press);
    if (press) DeliverHideMenusEvent(instance_);
    // The state is from before the event; the held buttons are those after it.
    const int32_t before = MouseButtonsFromDesktopState(state);
    // Pressing right while left is held gives both; releasing left after that leaves right alone.
    const int32_t held = press ? before | mouseButton : before & ~mouseButton;
    const WindowPoint client = screenToClient(point);
    // pressAction also rewrites the record of the last press, so it must run exactly once for each
    // press and not for releases.
    const int32_t action = press ? pressAction(mouseButton, time, client) : MouseActionUp;
    UiEvent ui;
    MakeMouseButtonUiEvent(&ui, mouseButton, action, client, this, held, MouseModifiers(state));
    dispatchUiEvent(ui);
    return true;
}

void MozillaPixelWindow::handlePointer(WindowPoint point, uint32_t state) {
    const WindowPoint client = screenToClient(point);
    PluginGlobals& globals = ThePluginGlobals();
    // Stored before the event is delivered, so that whatever handles the move finds the new
    // position. During a drag the point may lie outside the instance; the move is delivered all
    // the same.
    globals.pointer = client;
    globals.pointerInside = IsPointInRect(client, WindowPoint{}, clientSize());
    UiEvent ui;
    ui.kind = UiEventMouseMove;
    ui.modifiers = MouseModifiers(state);
    ui.buttons = MouseButtonsFromDesktopState(state);
    ui.point = client;
    deliver(ui);
}

bool MozillaPixelWindow::handleKey(void* display, uint32_t keycode, uint32_t state, bool down) {
    const uint32_t keySymbol = xServer().keySymbol(display, keycode, state);
    const DesktopKey key = NoteDesktopKey(keySymbol, state, down);
    // A held key repeats; the page's menus close at its press.
    if (down && !key.repeat) DeliverHideMenusEvent(instance_);
    // Only presses type, the repeats of a held key included, and not while Alt is down; 0 means
    // that nothing was typed. One press can thus give two events, the key's first and then the
    // character's.
    const uint16_t character = down && !key.alt
                                   ? TypedCharacter(keySymbol, (state & DesktopStateControl) != 0,
                                                    UnicodeFromKeySymbol(keySymbol))
                                   : 0;
    UiEvent ui;
    if (key.known &&
        MakeKeyUiEvent(&ui, down, key.repeat, key.extended, key.virtualKey, key.systemKey)) {
        deliver(ui);
    }
    if (character != 0) {
        UiEvent typed;
        typed.kind = UiEventCharacter;
        typed.modifiers = ModifierKeyState();
        typed.character = character;
        deliver(typed);
    }
    // A known key counts as used even when MakeKeyUiEvent made no event of it.
    return key.known || character != 0;
}

void MozillaPixelWindow::deliver(UiEvent& event) {
    // Fills in the window for the records that were built without one; the wheel and button
    // records get it from their makers and go straight to dispatchUiEvent.
    event.window = this;
    dispatchUiEvent(event);
}
