// WindowApi: what the application and the engine may ask of a window: geometry, visibility and
// the menus of its menu bar. Menus are addressed by the index of a top-level menu and the position
// of an item in it; command ids are the system's own (0 to 1,023 in practice). Results are 0 (Ok)
// or 1.
#pragma once

#include <cstdint>

#include "maths/Common.h"
#include "platform/UiEvent.h"

class WindowApi {
public:
    // Deletes the whole window object behind this interface; windows not owned by their user
    // ignore it.
    virtual void destroy() = 0;
    // Repaints now.
    virtual void update() = 0;
    [[nodiscard]] virtual WindowSize clientSize() const = 0;
    [[nodiscard]] virtual WindowPoint screenToClient(WindowPoint point) const = 0;
    [[nodiscard]] virtual WindowPoint clientToScreen(WindowPoint point) const = 0;
    virtual void setVisible(bool visible) = 0;
    virtual void setPosition(int32_t x, int32_t y) = 0;
    virtual void setClientSize(int32_t width, int32_t height) = 0;
    // True while no system window exists.
    [[nodiscard]] virtual bool isClosed() const = 0;
    // Only the stand-alone window has one.
    [[nodiscard]] virtual bool hasMenuBar() const { return false; }
    virtual Result removeMenuItem(int32_t menu, int32_t position) = 0;
    [[nodiscard]] virtual int32_t menuItemCount(int32_t menu) const = 0;
    [[nodiscard]] virtual int32_t menuCount() const = 0;
    virtual Result insertMenuItem(const wchar_t* text, bool checked, bool grayed, int32_t menu,
                                  int32_t position, int32_t commandId) = 0;
    virtual Result setMenuItemText(int32_t menu, int32_t position, const wchar_t* text) = 0;
    virtual Result setMenuItemId(int32_t menu, int32_t position, int32_t commandId) = 0;
    // The item's command id and text; text holds capacity characters with its NUL.
    virtual Result menuItemInfo(int32_t menu, int32_t position, int32_t* commandId, wchar_t* text,
                                int32_t capacity) const = 0;
    virtual Result findMenuItem(int32_t menu, int32_t commandId, int32_t* position) const = 0;
    virtual Result setMenuItemChecked(int32_t menu, int32_t position, bool checked) = 0;
    virtual Result isMenuItemChecked(int32_t menu, int32_t position, bool* checked) const = 0;
    // Greys the item or ungreys it; only a window with a menu bar has items to grey.
    virtual Result setMenuItemGrayed(int32_t /*menu*/, int32_t /*position*/, bool /*grayed*/) {
        return 1;
    }
    virtual ~WindowApi() = default;
};
