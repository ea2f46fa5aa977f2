// PixelWindow: the stand-alone window's buffer, events, menus and lifetime.
#include "platform/PixelWindow.h"

#include "platform/DefaultWin32Api.h"
#include "platform/DesktopApi.h"
#include "platform/DummyPixelWindow.h"
#include "platform/OffscreenBuffer.h"
#include "platform/PixelWindowClientApi.h"
#include "platform/SystemWindowApi.h"
#include "platform/Win32Input.h"
#include "values/Log.h"

namespace {

// Runs a stand-alone window: it turns the system window's input into UiEvents for the client and
// paints what the client renders. Painting goes from the update region through a buffer of the
// client area's size to the screen, and dirty_ decides whether the client renders again or the old
// pixels are copied. Calls into the client are made inside a CallbackScope, because a client may
// destroy the window while it is being called; destroy then only sets destroyPending_ and the
// outermost scope deletes. Most methods check isCreated first, since the object can exist without
// a system window.
constexpr int32_t kAcceleratorNotification = 1;
constexpr int32_t kMenuNotification = 0;
// A window without client shows a colour that changes with every frame and a square, so that
// its repaints can be seen.
constexpr uint32_t kNoClientColorStep = 0x3964;
constexpr int32_t kNoClientSquareOrigin = 8;
constexpr int32_t kNoClientSquareSize = 32;

// One accumulator for the wheels of all stand-alone windows, as one wheel drives them all.
int32_t& WheelAccumulator() {
    // Lives as long as the program, so whatever one wheel event leaves here is carried into the
    // next, even in another window.
    static int32_t accumulator = 0;
    return accumulator;
}

uint32_t NextNoClientColor() {
    static uint32_t color = 0;
    // The first frame gets 0x3964, the second 0x72C8; the unsigned sum may wrap around.
    color += kNoClientColorStep;
    return color;
}

struct KeyRow {
    int32_t virtualKey;
    int32_t keyCode;
};

// The extended flag tells keys apart that share a virtual key: VkLeft is the arrow key here and
// the keypad's in kPlainKeys, and VkControl is the right one here.
constexpr KeyRow kExtendedKeys[] = {
    {VkControl, KeyRightControl},
    {VkPageUp, KeyPageUp},
    {VkPageDown, KeyPageDown},
    {VkEnd, KeyEnd},
    {VkHome, KeyHome},
    {VkLeft, KeyLeft},
    {VkUp, KeyUp},
    {VkRight, KeyRight},
    {VkDown, KeyDown},
    {VkInsert, KeyInsert},
    {VkDelete, KeyDelete},
};

// Without the extended flag the arrows are the keypad's (its keys with num lock off).
constexpr KeyRow kPlainKeys[] = {
    {VkReturn, KeyEnter}, {VkShift, KeyShift}, {VkControl, KeyControl}, {VkSpace, KeySpace},
    {VkLeft, KeyPadLeft}, {VkUp, KeyPadUp},    {VkRight, KeyPadRight},  {VkDown, KeyPadDown},
};

int32_t LookUpKey(const KeyRow* rows, size_t count, int32_t virtualKey) {
    for (size_t i = 0; i < count; ++i) {
        if (rows[i].virtualKey == virtualKey) return rows[i].keyCode;
    }
    // A key without a row gives KeyNone, which MakeKeyUiEvent turns into no event at all.
    return KeyNone;
}

bool IsModifierKeyCode(int32_t code) {
    return code == KeyShift || code == KeyControl || code == KeyRightControl;
}

}  // namespace

// Counts the window's callbacks in progress; the last to end deletes a window that was destroyed
// inside them. Nothing may touch the window after the scope ends.
class PixelWindow::CallbackScope {
public:
    explicit CallbackScope(PixelWindow& window) : window_(window) { ++window_.callbackDepth_; }
    CallbackScope(const CallbackScope&) = delete;
    CallbackScope& operator=(const CallbackScope&) = delete;
    ~CallbackScope() {
        // Scopes nest when a callback leads to another one. At depth 2 the inner scope only counts
        // down to 1; the outer one reaches 0 and deletes.
        if (--window_.callbackDepth_ == 0 && window_.destroyPending_) delete &window_;
    }

private:
    PixelWindow& window_;
};

int32_t KeyCodeFromVirtualKey(int32_t virtualKey, bool extended) {
    // Only the table counts here, so a letter, digit or function key with the extended flag gives
    // KeyNone.
    if (extended) return LookUpKey(kExtendedKeys, std::size(kExtendedKeys), virtualKey);
    // Function keys keep their order: VkF1 + 4 becomes KeyF1 + 4.
    if (virtualKey >= VkF1 && virtualKey <= VkF24) return virtualKey - VkF1 + KeyF1;
    if ((virtualKey >= VkLetterA && virtualKey <= VkLetterZ) ||
        (virtualKey >= VkDigit0 && virtualKey <= VkDigit9)) {
        // Letters and digits use their virtual key as key code, with no table row needed.
        return virtualKey;
    }
    return LookUpKey(kPlainKeys, std::size(kPlainKeys), virtualKey);
}

bool MakeKeyUiEvent(UiEvent* event, bool down, bool repeat, bool extended, int32_t virtualKey,
                    bool systemKey) {
    const int32_t code = KeyCodeFromVirtualKey(virtualKey, extended);
    // Held modifier keys repeat; the client wants one press, not a stream.
    if (repeat && IsModifierKeyCode(code)) return false;
    if (code == KeyNone) return false;
    // Of the system keys only the digits pass. On each false return the caller's event is left as
    // it was.
    if (systemKey && !(code >= KeyDigit0 && code <= KeyDigit0 + 9)) return false;
    *event = UiEvent{};
    event->kind = UiEventKey;
    event->modifiers = ModifierKeyState();
    event->keyCode = code;
    event->down = down ? 1 : 0;
    return true;
}

PixelWindowApi* NewPixelWindow(bool show) {
    DesktopApi* desktop = Desktop();
    // Without a desktop the caller still gets an object, so the result needs no null test.
    if (desktop == nullptr) return new DummyPixelWindow;
    auto* window = new PixelWindow(*desktop);
    // May fail without a sign here; isCreated then stays false and the window's methods do nothing
    // or return their defaults.
    window->create(show);
    return window;
}

void RequestQuit() {
    if (DesktopApi* desktop = Desktop()) desktop->requestQuit();
}

PixelWindow::PixelWindow(DesktopApi& desktop) : desktop_(desktop) {}

// The buffer and the system window go with their owners; the base releases the capture.
PixelWindow::~PixelWindow() = default;

void PixelWindow::create(bool show) {
    MenuBar menuBar;
    std::unique_ptr<SystemWindowApi> system = desktop_.newSystemWindow(*this, &menuBar);
    // The menu bar is still a local at this point, so a failure leaves the members as they were.
    if (system == nullptr) return;
    menuBar_ = std::move(menuBar);
    system_ = std::move(system);
    system_->redrawMenuBar();
    // Must be false before setVisible(show), which returns at once when the wanted state equals
    // visible_.
    visible_ = false;
    created_ = true;
    shownOnce_ = false;
    dirty_ = true;
    setVisible(show);
}

bool PixelWindow::isCreated() const {
    // created_ is tested first because system_ is null until create succeeds.
    return created_ && system_->exists();
}

void PixelWindow::invalidate() {
    // Noted even without a system window, so that the next paint renders anew.
    dirty_ = true;
    if (isCreated()) system_->invalidate();
}

int32_t PixelWindow::cursorShape(int32_t modifiers, int32_t buttons, WindowPoint point) {
    if (client_ == nullptr) return CursorArrow;
    CallbackScope scope(*this);
    return client_->cursorShape(modifiers, buttons, point);
}

void PixelWindow::onUiEvent(const UiEvent& event) {
    if (!isCreated() || client_ == nullptr) return;
    CallbackScope scope(*this);
    client_->onUiEvent(event);
}

void PixelWindow::onCloseRequest() {
    // Nothing is closed here. The client gets the request and decides, so without a client it has
    // no effect.
    if (!isCreated() || client_ == nullptr) return;
    UiEvent event;
    event.kind = UiEventCloseRequest;
    event.window = this;
    event.modifiers = ModifierKeyState();
    CallbackScope scope(*this);
    client_->onUiEvent(event);
}

WindowHandle PixelWindow::hwnd() {
    return isCreated() ? system_->handle() : nullptr;
}

void PixelWindow::paint() {
    if (!isCreated()) return;
    // Covers every way out below, including the early returns; a destroy asked for by the client
    // takes effect only when paint ends.
    CallbackScope scope(*this);
    // A dirty window may have no update region yet, and the test below would then end the paint
    // before anything was rendered.
    if (dirty_) system_->invalidate();
    if (!system_->hasUpdateRegion()) {
        LogWcs(L"Calling paint() with empty update region.\n");
        return;
    }
    fitBufferToClient();
    if (pixels_ == nullptr) {
        // As in Win32, an update region left standing would keep asking for paints, so it is
        // cleared although nothing was drawn.
        system_->validate();
        return;
    }
    renderToBuffer();
    // The client may have closed the window while it rendered.
    if (destroyPending_) return;
    copyBufferToScreen();
}

void PixelWindow::fitBufferToClient() {
    if (pixels_ == nullptr) {
        createBuffer();
        if (pixels_ == nullptr) LogWcs(L"Failed to create offscreen buffer.\n");
        // A new buffer already has the current client size, so the comparison below is only for
        // one kept from an earlier paint.
        return;
    }
    const WindowSize size = clientSize();
    if (size.width == pixmap_.width && size.height == pixmap_.height) return;
    destroyBuffer();
    createBuffer();
    if (pixels_ == nullptr) LogWcs(L"Failed to create offscreen buffer for window size.\n");
}

void PixelWindow::createBuffer() {
    const WindowSize size = clientSize();
    if (size.width < 1 || size.height < 1) {
        LogWcs(L"Failed to create offscreen buffer because null or negative area.\n");
        return;
    }
    int32_t rowPixels = 0;
    // Rows are not padded here, so rowPixels equals the width, unlike in OffscreenBuffer.
    pixels_ = NewDibPixels(size.width, size.height, false, &rowPixels);
    if (pixels_ == nullptr) return;
    pixmap_ = Pixmap{size.width, size.height, pixels_.get(), rowPixels};
    // The new pixels are all zero; without this a resized window would show them instead of a
    // fresh frame.
    dirty_ = true;
}

void PixelWindow::destroyBuffer() {
    // The pixmap only views these pixels, so it must be cleared along with them.
    pixels_.reset();
    pixmap_.clear();
}

void PixelWindow::renderToBuffer() {
    // When only the screen needs repair, the frame already in the buffer is used again.
    if (!dirty_) return;
    if (client_ != nullptr) {
        client_->render(pixmap_);
    } else {
        pixmap_.fill(NextNoClientColor());
        pixmap_
            .clipRect(kNoClientSquareOrigin, kNoClientSquareOrigin, kNoClientSquareSize,
                      kNoClientSquareSize)
            .fill(kNoClientSquareColor);
    }
    // Valid even if the client called destroy while rendering, because paint's scope puts the
    // deletion off.
    dirty_ = false;
}

void PixelWindow::copyBufferToScreen() {
    // Measured again because the client may have resized the window while rendering; a buffer of
    // the wrong size is not copied.
    const WindowSize size = clientSize();
    const bool sameSize = size.width == pixmap_.width && size.height == pixmap_.height;
    if (sameSize && size.width > 0 && size.height > 0) {
        system_->copyToScreen(pixmap_);
        return;
    }
    LogWcs(sameSize ? L"Copying pixels to empty or negative area client rect.\n"
                    : L"Copying pixels to screen when clientRect and pixmap rect don't match.\n");
    system_->validate();
}

void PixelWindow::destroy() {
    if (callbackDepth_ > 0) {
        destroyPending_ = true;
        return;
    }
    // The window must come from new, as NewPixelWindow makes it, and the caller's pointer is dead
    // afterwards. Inside a callback this line is left to the last scope.
    delete this;
}

void PixelWindow::update() {
    if (isCreated() && visible_) system_->update();
}

WindowSize PixelWindow::clientSize() const {
    return isCreated() ? system_->clientSize() : WindowSize{};
}

WindowPoint PixelWindow::screenToClient(WindowPoint point) const {
    // A failed conversion gives the default point rather than the unconverted input.
    if (!isCreated() || !system_->screenToClient(&point)) return WindowPoint{};
    return point;
}

WindowPoint PixelWindow::clientToScreen(WindowPoint point) const {
    if (!isCreated() || !system_->clientToScreen(&point)) return WindowPoint{};
    return point;
}

// Hiding only records the wish: the window stays mapped.
void PixelWindow::setVisible(bool visible) {
    if (visible == visible_) return;
    visible_ = visible;
    // The wish is kept even without a system window.
    if (!visible || !isCreated()) return;
    // Passes true the first time the window is shown and false on later calls.
    system_->show(!shownOnce_);
    shownOnce_ = true;
    system_->update();
}

void PixelWindow::setPosition(int32_t x, int32_t y) {
    if (isCreated()) system_->setPosition(x, y);
}

void PixelWindow::setClientSize(int32_t width, int32_t height) {
    // The buffer is not touched here; the next paint notices the new size and makes another.
    if (isCreated()) system_->setClientSize(width, height);
}

Result PixelWindow::redrawnAfter(Result change) {
    // The change was already made when the argument was evaluated, so a 1 from the redraw below
    // does not mean that the menu is unchanged. Callers test isCreated first, as system_ is used
    // without a check.
    if (change != Ok) return 1;
    return system_->redrawMenuBar() ? Ok : 1;
}

Result PixelWindow::removeMenuItem(int32_t menu, int32_t position) {
    if (!isCreated()) return 1;
    return redrawnAfter(menuBar_.removeMenuItem(menu, position));
}

int32_t PixelWindow::menuItemCount(int32_t menu) const {
    return isCreated() ? menuBar_.menuItemCount(menu) : 0;
}

int32_t PixelWindow::menuCount() const {
    return isCreated() ? menuBar_.menuCount() : 0;
}

Result PixelWindow::insertMenuItem(const wchar_t* text, bool checked, bool grayed, int32_t menu,
                                   int32_t position, int32_t commandId) {
    if (!isCreated()) return 1;
    return redrawnAfter(menuBar_.insertMenuItem(text, checked, grayed, menu, position, commandId));
}

Result PixelWindow::setMenuItemText(int32_t menu, int32_t position, const wchar_t* text) {
    if (!isCreated()) return 1;
    return redrawnAfter(menuBar_.setMenuItemText(menu, position, text));
}

Result PixelWindow::setMenuItemId(int32_t menu, int32_t position, int32_t commandId) {
    if (!isCreated()) return 1;
    return redrawnAfter(menuBar_.setMenuItemId(menu, position, commandId));
}

Result PixelWindow::menuItemInfo(int32_t menu, int32_t position, int32_t* commandId, wchar_t* text,
                                 int32_t capacity) const {
    if (!isCreated()) return 1;
    // Only reads, so unlike the changing calls it does not redraw the menu bar.
    return menuBar_.menuItemInfo(menu, position, commandId, text, capacity);
}

Result PixelWindow::findMenuItem(int32_t menu, int32_t commandId, int32_t* position) const {
    if (!isCreated()) return 1;
    return menuBar_.findMenuItem(menu, commandId, position);
}

Result PixelWindow::setMenuItemChecked(int32_t menu, int32_t position, bool checked) {
    if (!isCreated()) return 1;
    return redrawnAfter(menuBar_.setMenuItemChecked(menu, position, checked));
}

Result PixelWindow::setMenuItemGrayed(int32_t menu, int32_t position, bool grayed) {
    if (!isCreated()) return 1;
    return redrawnAfter(menuBar_.setMenuItemGrayed(menu, position, grayed));
}

Result PixelWindow::isMenuItemChecked(int32_t menu, int32_t position, bool* checked) const {
    if (!isCreated()) return 1;
    return menuBar_.isMenuItemChecked(menu, position, checked);
}

void PixelWindow::deliver(UiEvent& event) {
    // Filled in here for the handlers that build their event by hand. The client may destroy the
    // window during the delivery, so the handlers touch no member after it.
    event.window = this;
    dispatchUiEvent(event);
}

void PixelWindow::handleKey(bool down, bool repeat, bool extended, int32_t virtualKey,
                            bool systemKey) {
    if (!isCreated()) return;
    UiEvent event;
    if (MakeKeyUiEvent(&event, down, repeat, extended, virtualKey, systemKey)) deliver(event);
}

void PixelWindow::handleCharacter(uint16_t character) {
    if (!isCreated()) return;
    UiEvent event;
    event.kind = UiEventCharacter;
    event.modifiers = ModifierKeyState();
    event.character = character;
    deliver(event);
}

bool PixelWindow::handleCommand(int32_t itemId, int32_t notification) {
    if (!isCreated()) return false;
    UiEvent event;
    event.kind = UiEventCommand;
    event.modifiers = ModifierKeyState();
    // An accelerator's id is already the command id. It is passed on unchanged, and before the
    // tests for the window's own About and Close items.
    if (notification == kAcceleratorNotification) {
        event.commandId = itemId;
        deliver(event);
        return true;
    }
    // False tells the caller that the command was not handled.
    if (notification != kMenuNotification) return false;
    if (itemId == kAboutItemId) {
        // A destroy that arrives while the dialog is up waits until showAboutDialog has returned.
        CallbackScope scope(*this);
        system_->showAboutDialog();
        return true;
    }
    if (itemId == kCloseItemId) {
        onCloseRequest();
        return true;
    }
    event.commandId = MenuBar::commandIdFromItemId(itemId);
    deliver(event);
    return true;
}

void PixelWindow::handleMouseMove(int32_t buttons, int32_t modifiers, WindowPoint point) {
    if (!isCreated()) return;
    UiEvent event;
    event.kind = UiEventMouseMove;
    // Other modifier bits are dropped, so the client sees only Shift and Control with mouse
    // events.
    event.modifiers = modifiers & (ModifierShift | ModifierControl);
    event.buttons = buttons;
    event.point = point;
    deliver(event);
}

void PixelWindow::handleMouseButton(int32_t button, int32_t action, int32_t buttons,
                                    int32_t modifiers, WindowPoint point) {
    if (!isCreated()) return;
    UiEvent event;
    MakeMouseButtonUiEvent(&event, button, action, point, this, buttons,
                           modifiers & (ModifierShift | ModifierControl));
    dispatchUiEvent(event);
}

void PixelWindow::handleMouseWheel(int32_t delta, int32_t modifiers, WindowPoint point) {
    if (!isCreated()) return;
    UiEvent event;
    MakeMouseWheelUiEvent(&event, delta, &WheelAccumulator(), point, this,
                          modifiers & (ModifierShift | ModifierControl));
    // A small turn can end up as no whole notch; what is left over stays in the accumulator, and
    // the client is not called.
    if (event.notches != 0) dispatchUiEvent(event);
}

void PixelWindow::handleSizeMove(bool entered) {
    if (!isCreated()) return;
    // Set before the delivery, as the client may destroy the window there, and read by
    // handleSizeState.
    inSizeMoveLoop_ = entered;
    UiEvent event;
    event.kind = entered ? UiEventSizeMoveEntered : UiEventSizeMoveLeft;
    event.modifiers = ModifierKeyState();
    deliver(event);
}

void PixelWindow::handleSizeState(int32_t kind) {
    if (!isCreated()) return;
    if (kind != UiEventMinimized && kind != UiEventMaximized && kind != UiEventRestored) return;
    // While the user drags an edge, Win32 reports each step as a restored size. These are held
    // back, but minimizing and maximizing still get through.
    if (kind == UiEventRestored && inSizeMoveLoop_) return;
    UiEvent event;
    event.kind = kind;
    event.modifiers = ModifierKeyState();
    deliver(event);
}

void PixelWindow::handleSetCursor() {
    if (!isCreated()) return;
    const int32_t modifiers = ModifierKeyState();
    const int32_t buttons = AsyncMouseButtons();
    WindowPoint point = screenToClient(CursorScreenPosition());
    // The cursor may have left the window since the message was sent; the client still gets a
    // point within its area.
    ClampPointToSize(&point, clientSize());
    SetCursorShape(cursorShape(modifiers, buttons, point));
}
