// MenuBar: the menus of a stand-alone window's menu bar, kept in memory under the rules of the
// window's menu operations; the system window draws its menu bar from it, and the tests check it
// without a display. A top-level entry is a plain item until the first item is inserted into it,
// which turns it into a menu of the same text. An item's text may end in its shortcut keys after a
// tab, each after a tab of its own ("&Redo\tShift+Ctrl+Z\tCtrl+Y"), which the window shows beside
// the first and answers to all; an item of no text and no id is a separator.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "maths/Common.h"

struct MenuItem {
    std::wstring text;
    int32_t itemId = 0;
    bool checked = false;
    bool grayed = false;
};

struct TopMenu {
    std::wstring text;
    int32_t itemId = 0;  // what a plain top-level entry sends when chosen
    bool hasPopup = false;
    std::vector<MenuItem> items;
};

class MenuBar {
public:
    // The application's command ids live in the item ids as id + 8192, apart from the ids of the
    // host's own items (such as About and Close).
    static constexpr int32_t kCommandIdBase = 8192;
    static constexpr int32_t kCommandIdCount = 1024;
    // The command an item id stands for: id - 8192 for 8192..9215, else the id itself.
    static int32_t commandIdFromItemId(int32_t itemId);
    // Top-level texts are read into a buffer of this many characters, its NUL included.
    static constexpr int32_t kTopTextCapacity = 2000;

    // The host's menu bar: a plain top-level entry, and an item of the host's own id appended to
    // a top-level entry (making it a menu).
    void appendMenu(const wchar_t* text, int32_t itemId);
    Result appendPopupItem(int32_t menu, const wchar_t* text, int32_t itemId);
    Result appendSeparator(int32_t menu);

    [[nodiscard]] const std::vector<TopMenu>& menus() const { return menus_; }

    // The window's menu operations; 1 for a menu or position out of range, a missing text or
    // output, or a top-level entry that is not a menu (counts give 0).
    [[nodiscard]] int32_t menuCount() const { return static_cast<int32_t>(menus_.size()); }
    [[nodiscard]] int32_t menuItemCount(int32_t menu) const;
    Result removeMenuItem(int32_t menu, int32_t position);
    // Into a plain top-level entry only at position 0, which makes it a menu.
    Result insertMenuItem(const wchar_t* text, bool checked, bool grayed, int32_t menu,
                          int32_t position, int32_t commandId);
    Result setMenuItemText(int32_t menu, int32_t position, const wchar_t* text);
    Result setMenuItemId(int32_t menu, int32_t position, int32_t commandId);
    // The id is written as soon as the item is found; 1 when the text and its NUL do not fit.
    Result menuItemInfo(int32_t menu, int32_t position, int32_t* commandId, wchar_t* text,
                        int32_t capacity) const;
    // The first item whose item id is id + 8192 for ids below 1,024, the id itself for others.
    Result findMenuItem(int32_t menu, int32_t commandId, int32_t* position) const;
    // Sets the whole state: a grayed item becomes enabled.
    Result setMenuItemChecked(int32_t menu, int32_t position, bool checked);
    // Greys the item, or makes it one that can be chosen again; its mark stays.
    Result setMenuItemGrayed(int32_t menu, int32_t position, bool grayed);
    Result isMenuItemChecked(int32_t menu, int32_t position, bool* checked) const;

private:
    [[nodiscard]] const TopMenu* popup(int32_t menu) const;
    [[nodiscard]] const MenuItem* item(int32_t menu, int32_t position) const;
    MenuItem* item(int32_t menu, int32_t position);

    std::vector<TopMenu> menus_;
};
