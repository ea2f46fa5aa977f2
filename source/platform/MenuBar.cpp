// MenuBar: the in-memory menus and their operations.
#include "platform/MenuBar.h"

#include <algorithm>
#include <cwchar>

namespace {

// The sum is made in 64 bits because a command id near the top of int32_t would overflow a 32-bit
// addition.
int32_t ItemIdFromCommandId(int32_t commandId) {
    return static_cast<int32_t>(static_cast<int64_t>(commandId) + MenuBar::kCommandIdBase);
}

}  // namespace

int32_t MenuBar::commandIdFromItemId(int32_t itemId) {
    if (itemId >= kCommandIdBase && itemId < kCommandIdBase + kCommandIdCount) {
        return itemId - kCommandIdBase;
    }
    return itemId;
}

void MenuBar::appendMenu(const wchar_t* text, int32_t itemId) {
    menus_.push_back(TopMenu{text != nullptr ? text : L"", itemId, false, {}});
}

// The item id is stored as given, without the base that insertMenuItem adds. The entry becomes a
// menu here too, but its text is not shortened.
Result MenuBar::appendPopupItem(int32_t menu, const wchar_t* text, int32_t itemId) {
    if (menu < 0 || menu >= menuCount() || text == nullptr) return 1;
    TopMenu& top = menus_[static_cast<size_t>(menu)];
    top.hasPopup = true;
    top.items.push_back(MenuItem{text, itemId, false, false});
    return Ok;
}

Result MenuBar::appendSeparator(int32_t menu) {
    return appendPopupItem(menu, L"", 0);
}

// Null for a plain entry as well as for an index out of range, so callers need one test for both.
// The pointer leads into menus_ and holds only until that vector changes.
const TopMenu* MenuBar::popup(int32_t menu) const {
    if (menu < 0 || menu >= menuCount()) return nullptr;
    const TopMenu& top = menus_[static_cast<size_t>(menu)];
    return top.hasPopup ? &top : nullptr;
}

const MenuItem* MenuBar::item(int32_t menu, int32_t position) const {
    const TopMenu* top = popup(menu);
    if (top == nullptr || position < 0 || position >= static_cast<int32_t>(top->items.size())) {
        return nullptr;
    }
    return &top->items[static_cast<size_t>(position)];
}

// Reuses the const lookup with its range checks. Casting const away is allowed because this
// overload runs only on a non-const MenuBar.
MenuItem* MenuBar::item(int32_t menu, int32_t position) {
    return const_cast<MenuItem*>(static_cast<const MenuBar*>(this)->item(menu, position));
}

int32_t MenuBar::menuItemCount(int32_t menu) const {
    const TopMenu* top = popup(menu);
    return top != nullptr ? static_cast<int32_t>(top->items.size()) : 0;
}

// The lookup proves both indices before they are used. Removing the last item leaves hasPopup set,
// so the entry stays a menu with no items.
Result MenuBar::removeMenuItem(int32_t menu, int32_t position) {
    if (item(menu, position) == nullptr) return 1;
    auto& items = menus_[static_cast<size_t>(menu)].items;
    items.erase(items.begin() + position);
    return Ok;
}

Result MenuBar::insertMenuItem(const wchar_t* text, bool checked, bool grayed, int32_t menu,
                               int32_t position, int32_t commandId) {
    if (text == nullptr || menu < 0 || menu >= menuCount()) return 1;
    TopMenu& top = menus_[static_cast<size_t>(menu)];
    if (!top.hasPopup) {
        // Refused before anything is changed, so a failed insertion leaves the entry plain and its
        // text uncut.
        if (position != 0) return 1;
        // The new menu takes the entry's text as a buffer of kTopTextCapacity would hold it.
        const size_t kept = std::min(top.text.size(), static_cast<size_t>(kTopTextCapacity - 1));
        // One character of the capacity is left for the NUL, so at most 1999 remain.
        top.text.resize(kept);
        top.hasPopup = true;
    }
    // A position equal to the item count is allowed and appends. An entry that has just become a
    // menu has no items, so its position 0 passes.
    if (position < 0 || position > static_cast<int32_t>(top.items.size())) return 1;
    top.items.insert(top.items.begin() + position,
                     MenuItem{text, ItemIdFromCommandId(commandId), checked, grayed});
    return Ok;
}

Result MenuBar::setMenuItemText(int32_t menu, int32_t position, const wchar_t* text) {
    MenuItem* found = item(menu, position);
    if (found == nullptr || text == nullptr) return 1;
    found->text = text;
    return Ok;
}

Result MenuBar::setMenuItemId(int32_t menu, int32_t position, int32_t commandId) {
    MenuItem* found = item(menu, position);
    if (found == nullptr) return 1;
    found->itemId = ItemIdFromCommandId(commandId);
    return Ok;
}

Result MenuBar::menuItemInfo(int32_t menu, int32_t position, int32_t* commandId, wchar_t* text,
                             int32_t capacity) const {
    const MenuItem* found = item(menu, position);
    if (found == nullptr || commandId == nullptr || text == nullptr) return 1;
    *commandId = commandIdFromItemId(found->itemId);
    // The text needs its size plus one: "Watermelon" has 10 characters and needs a capacity of 11.
    // A capacity of zero or below fails here too.
    if (static_cast<int64_t>(capacity) < static_cast<int64_t>(found->text.size()) + 1) return 1;
    std::wmemcpy(text, found->text.c_str(), found->text.size() + 1);
    return Ok;
}

Result MenuBar::findMenuItem(int32_t menu, int32_t commandId, int32_t* position) const {
    const TopMenu* top = popup(menu);
    if (top == nullptr || position == nullptr) return 1;
    // Command 7 is looked for as item id 8199, while 8199 is looked for as it is. Negative ids are
    // below the limit too and are shifted: -1 becomes 8191. A host item with id 104 is not found
    // by 104, which becomes 8296.
    const int32_t itemId = commandId < kCommandIdCount ? ItemIdFromCommandId(commandId) : commandId;
    for (size_t i = 0; i < top->items.size(); ++i) {
        // With duplicate ids the first item wins. When none matches, *position keeps its old
        // value.
        if (top->items[i].itemId != itemId) continue;
        *position = static_cast<int32_t>(i);
        return Ok;
    }
    return 1;
}

Result MenuBar::setMenuItemChecked(int32_t menu, int32_t position, bool checked) {
    MenuItem* found = item(menu, position);
    if (found == nullptr) return 1;
    found->checked = checked;
    // Since marking clears the greying, an item that should be both has to be marked first and
    // greyed afterwards.
    found->grayed = false;
    return Ok;
}

Result MenuBar::setMenuItemGrayed(int32_t menu, int32_t position, bool grayed) {
    MenuItem* found = item(menu, position);
    if (found == nullptr) return 1;
    found->grayed = grayed;
    return Ok;
}

Result MenuBar::isMenuItemChecked(int32_t menu, int32_t position, bool* checked) const {
    const MenuItem* found = item(menu, position);
    if (found == nullptr || checked == nullptr) return 1;
    *checked = found->checked;
    return Ok;
}
