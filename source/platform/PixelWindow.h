// PixelWindow: the system's stand-alone top-level window. It shows its client's pixels through
// its own buffer, turns the desktop's events into UiEvent records, and keeps a menu bar for the
// application's menu commands. The desktop's window behind it is a SystemWindowApi, which calls
// the handle... operations below as its events arrive. A window asked to close (destroy) from
// inside one of its own callbacks is deleted after the callback returns, never inside it.
#pragma once

#include <cstdint>
#include <memory>

#include "pixmaps/Pixel.h"
#include "platform/MenuBar.h"
#include "platform/PixelWindowApi.h"
#include "platform/WindowApi.h"
#include "platform/WindowInternalApi.h"

class DesktopApi;
class SystemWindowApi;

// The menu items of the host's own commands.
inline constexpr int32_t kAboutItemId = 104;
inline constexpr int32_t kCloseItemId = 105;
// The colour of the square a window without client shows.
inline constexpr uint32_t kNoClientSquareColor = 0xFFFF00;

// A new stand-alone window, made with create (show), when a desktop is installed (it then reports
// isClosed when its system window could not be made); a new DummyPixelWindow otherwise.
PixelWindowApi* NewPixelWindow(bool show);
// Ends the stand-alone host's event loop.
void RequestQuit();

// The key code of a virtual key; 0 for keys the system does not use. Extended keys are the
// separate arrow and editing keys and the right control key.
int32_t KeyCodeFromVirtualKey(int32_t virtualKey, bool extended);
// The key event of a key message, with the keyboard's modifiers now; false when the window's
// client gets none: keys the system does not use, the repeats of held modifier keys, and alt
// with anything but a digit (menu mnemonics belong to the desktop; alt with a digit to the show).
bool MakeKeyUiEvent(UiEvent* event, bool down, bool repeat, bool extended, int32_t virtualKey,
                    bool systemKey);

class PixelWindow : public PixelWindowApi, public WindowInternalApi, public WindowApi {
public:
    explicit PixelWindow(DesktopApi& desktop);
    PixelWindow(const PixelWindow&) = delete;
    PixelWindow& operator=(const PixelWindow&) = delete;
    ~PixelWindow() override;

    // PixelWindowApi.
    void setClient(PixelWindowClientApi* client) override { client_ = client; }
    void clearClient() override { client_ = nullptr; }
    void invalidate() override;
    WindowApi* windowApi() override { return this; }
    WindowInternalApi* windowInternalApi() override { return this; }
    // Makes the system window (nothing changes when that fails), then setVisible (show).
    void create(bool show);
    [[nodiscard]] bool isCreated() const;

    // WindowInternalApi.
    int32_t cursorShape(int32_t modifiers, int32_t buttons, WindowPoint point) override;
    void onUiEvent(const UiEvent& event) override;
    void paint() override;
    WindowHandle hwnd() override;
    // Sends the client a close-request event.
    void onCloseRequest() override;

    // WindowApi.
    void destroy() override;
    void update() override;
    [[nodiscard]] WindowSize clientSize() const override;
    [[nodiscard]] WindowPoint screenToClient(WindowPoint point) const override;
    [[nodiscard]] WindowPoint clientToScreen(WindowPoint point) const override;
    void setVisible(bool visible) override;
    void setPosition(int32_t x, int32_t y) override;
    void setClientSize(int32_t width, int32_t height) override;
    [[nodiscard]] bool isClosed() const override { return !isCreated(); }
    [[nodiscard]] bool hasMenuBar() const override { return true; }
    Result removeMenuItem(int32_t menu, int32_t position) override;
    [[nodiscard]] int32_t menuItemCount(int32_t menu) const override;
    [[nodiscard]] int32_t menuCount() const override;
    Result insertMenuItem(const wchar_t* text, bool checked, bool grayed, int32_t menu,
                          int32_t position, int32_t commandId) override;
    Result setMenuItemText(int32_t menu, int32_t position, const wchar_t* text) override;
    Result setMenuItemId(int32_t menu, int32_t position, int32_t commandId) override;
    Result menuItemInfo(int32_t menu, int32_t position, int32_t* commandId, wchar_t* text,
                        int32_t capacity) const override;
    Result findMenuItem(int32_t menu, int32_t commandId, int32_t* position) const override;
    Result setMenuItemChecked(int32_t menu, int32_t position, bool checked) override;
    Result isMenuItemChecked(int32_t menu, int32_t position, bool* checked) const override;
    Result setMenuItemGrayed(int32_t menu, int32_t position, bool grayed) override;

    // The system window's events; ignored while there is no system window.
    void handleKey(bool down, bool repeat, bool extended, int32_t virtualKey, bool systemKey);
    void handleCharacter(uint16_t character);
    // Notification 0 for menus, 1 for accelerators; false when declined.
    bool handleCommand(int32_t itemId, int32_t notification);
    void handleMouseMove(int32_t buttons, int32_t modifiers, WindowPoint point);
    void handleMouseButton(int32_t button, int32_t action, int32_t buttons, int32_t modifiers,
                           WindowPoint point);
    // The point in screen coordinates; an event goes out only once the wheel made a notch.
    void handleMouseWheel(int32_t delta, int32_t modifiers, WindowPoint point);
    void handleSizeMove(bool entered);
    // Kind 9, 10 or 11; a restore while the user drags the window's frame sends nothing.
    void handleSizeState(int32_t kind);
    // Sets the cursor the client asks for at the pointer's position.
    void handleSetCursor();

    [[nodiscard]] const MenuBar& menuBar() const { return menuBar_; }
    // The window's buffer as last rendered.
    [[nodiscard]] Pixmap pixmap() const { return pixmap_; }

private:
    class CallbackScope;

    void deliver(UiEvent& event);
    Result redrawnAfter(Result change);
    void fitBufferToClient();
    void createBuffer();
    void destroyBuffer();
    void renderToBuffer();
    void copyBufferToScreen();

    DesktopApi& desktop_;
    std::unique_ptr<SystemWindowApi> system_;
    MenuBar menuBar_;
    PixelWindowClientApi* client_ = nullptr;
    bool inSizeMoveLoop_ = false;
    bool dirty_ = true;
    bool created_ = false;
    bool visible_ = false;
    bool shownOnce_ = false;
    int32_t callbackDepth_ = 0;
    bool destroyPending_ = false;
    std::unique_ptr<uint32_t[]> pixels_;
    Pixmap pixmap_;
};
