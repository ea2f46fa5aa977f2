// Tests of the in-memory menu bar: plain entries turning into menus, command ids and item ids,
// texts that do not fit, and positions out of range.
#include <string>

#include "CppUnitLite/TestHarness.h"
#include "platform/MenuBar.h"

namespace {

// "File" with two host items, then the plain entries "Edit" and "View".
MenuBar HostMenuBar() {
    // Menu 0 then has items at positions 0 and 1, so 2 is its append position; menus 1 and 2 have
    // no popup. The tests below rely on these indices.
    MenuBar bar;
    bar.appendMenu(L"File", 0);
    bar.appendPopupItem(0, L"About", 104);
    bar.appendPopupItem(0, L"Close", 105);
    bar.appendMenu(L"Edit", 0);
    bar.appendMenu(L"View", 0);
    return bar;
}

std::string Narrow(const std::wstring& text) {
    return std::string(text.begin(), text.end());
}

}  // namespace

TEST(MenuBarEntriesBecomeMenusAtTheirFirstItem) {
    MenuBar bar = HostMenuBar();
    CHECK_EQUAL(3, bar.menuCount());
    CHECK_EQUAL(2, bar.menuItemCount(0));
    CHECK_EQUAL(0, bar.menuItemCount(1));
    // A plain entry takes its first item only at position 0. The check after this one makes sure
    // that the refusal did not turn it into a menu.
    CHECK_EQUAL(1, bar.insertMenuItem(L"Cut", false, false, 1, 1, 3));
    CHECK(!bar.menus()[1].hasPopup);
    CHECK_EQUAL(Ok, bar.insertMenuItem(L"Cut", false, false, 1, 0, 3));
    CHECK(bar.menus()[1].hasPopup);
    CHECK_EQUAL("Edit", Narrow(bar.menus()[1].text).c_str());
    CHECK_EQUAL(Ok, bar.insertMenuItem(L"Paste", true, true, 1, 1, 4));
    // Inserted before Paste, which moves from position 1 to 2; the checks below find its mark and
    // greying moved with it.
    CHECK_EQUAL(Ok, bar.insertMenuItem(L"Copy", false, false, 1, 1, 5));
    CHECK_EQUAL(3, bar.menuItemCount(1));
    CHECK_EQUAL("Copy", Narrow(bar.menus()[1].items[1].text).c_str());
    CHECK(bar.menus()[1].items[2].checked && bar.menus()[1].items[2].grayed);
    // Removes Cut, leaving Copy and Paste; the number of top-level entries is unaffected.
    CHECK_EQUAL(Ok, bar.removeMenuItem(1, 0));
    CHECK_EQUAL(2, bar.menuItemCount(1));
    CHECK_EQUAL(3, bar.menuCount());
}

TEST(MenuBarKeepsCommandIdsAboveTheHostsIds) {
    struct Case {
        int32_t itemId;
        int32_t commandId;
    };
    // Both ends of the command range and their neighbours: 8192 and 9215 are shifted down, 8191
    // and 9216 come back unchanged, as does a host id.
    constexpr Case kCases[] = {{8192, 0},    {8199, 7},    {9215, 1023},
                               {9216, 9216}, {8191, 8191}, {104, 104}};
    for (const Case& c : kCases) CHECK_EQUAL(c.commandId, MenuBar::commandIdFromItemId(c.itemId));

    MenuBar bar = HostMenuBar();
    // Position 2 is the end of the menu, after About and Close.
    CHECK_EQUAL(Ok, bar.insertMenuItem(L"Play", false, false, 0, 2, 7));
    CHECK_EQUAL(8199, bar.menus()[0].items[2].itemId);
    int32_t position = -1;
    CHECK_EQUAL(Ok, bar.findMenuItem(0, 7, &position));
    CHECK_EQUAL(2, position);
    // Ids from 1,024 up are compared as item ids: the host's own, or an item id itself.
    CHECK_EQUAL(Ok, bar.findMenuItem(0, 8199, &position));
    CHECK_EQUAL(2, position);
    CHECK_EQUAL(1, bar.findMenuItem(0, 104, &position));  // 104 is command 104, item 8296
    // -1 is shifted to 8191, which no item has.
    CHECK_EQUAL(1, bar.findMenuItem(0, -1, &position));
    // The two failed searches must leave the position found before them.
    CHECK_EQUAL(2, position);
    int32_t id = 0;
    wchar_t text[16];
    // Reading works where searching did not: About's id 104 lies outside the command range and is
    // reported as it is.
    CHECK_EQUAL(Ok, bar.menuItemInfo(0, 0, &id, text, 16));
    CHECK_EQUAL(104, id);
    // 1023 is the highest command id that survives the way there and back; it is stored as 9215.
    CHECK_EQUAL(Ok, bar.setMenuItemId(0, 2, 1023));
    CHECK_EQUAL(Ok, bar.menuItemInfo(0, 2, &id, text, 16));
    CHECK_EQUAL(1023, id);
}

TEST(MenuBarItemInfoNeedsRoomForTheText) {
    MenuBar bar = HostMenuBar();
    // Inserted at position 0, so the item under test stands before the host's items.
    CHECK_EQUAL(Ok, bar.insertMenuItem(L"Watermelon", false, false, 0, 0, 37));
    int32_t id = 0;
    // Eleven places are exactly the 10 letters and the NUL. The first call below is told of only
    // 10 and must leave the old contents alone.
    wchar_t text[11] = L"untouched";
    // The id is reported even when the text does not fit.
    CHECK_EQUAL(1, bar.menuItemInfo(0, 0, &id, text, 10));
    CHECK_EQUAL(37, id);
    CHECK_EQUAL('u', text[0]);
    CHECK_EQUAL(Ok, bar.menuItemInfo(0, 0, &id, text, 11));
    CHECK_EQUAL("Watermelon", Narrow(text).c_str());
    CHECK_EQUAL(1, bar.menuItemInfo(0, 0, nullptr, text, 11));
    CHECK_EQUAL(1, bar.menuItemInfo(0, 0, &id, nullptr, 11));
}

TEST(MenuBarCheckMarksReplaceTheWholeState) {
    MenuBar bar = HostMenuBar();
    CHECK_EQUAL(Ok, bar.insertMenuItem(L"Loop", false, true, 0, 0, 9));
    // Starts as true, so the check after the call proves that false was really written.
    bool checked = true;
    CHECK_EQUAL(Ok, bar.isMenuItemChecked(0, 0, &checked));
    CHECK(!checked);
    CHECK_EQUAL(Ok, bar.setMenuItemChecked(0, 0, true));
    CHECK_EQUAL(Ok, bar.isMenuItemChecked(0, 0, &checked));
    CHECK(checked);
    // The item was inserted greyed; setting the mark has enabled it.
    CHECK(!bar.menus()[0].items[0].grayed);
    CHECK_EQUAL(Ok, bar.setMenuItemText(0, 0, L"Loop show"));
    CHECK_EQUAL("Loop show", Narrow(bar.menus()[0].items[0].text).c_str());
}

TEST(MenuBarRefusesWhatIsNotThere) {
    MenuBar bar = HostMenuBar();
    struct Place {
        int32_t menu;
        int32_t position;
    };
    // Menus below and above the range, positions on both sides of menu 0's two items, the plain
    // entry 1, which has no items to address, and the largest index an int32_t can hold.
    constexpr Place kPlaces[] = {{-1, 0}, {3, 0}, {0, -1}, {0, 2}, {1, 0}, {2147483647, 0}};
    for (const Place& p : kPlaces) {
        int32_t id = 0;
        int32_t position = 0;
        bool checked = false;
        wchar_t text[8];
        CHECK_EQUAL(1, bar.removeMenuItem(p.menu, p.position));
        CHECK_EQUAL(1, bar.setMenuItemText(p.menu, p.position, L"x"));
        CHECK_EQUAL(1, bar.setMenuItemId(p.menu, p.position, 1));
        CHECK_EQUAL(1, bar.menuItemInfo(p.menu, p.position, &id, text, 8));
        CHECK_EQUAL(1, bar.setMenuItemChecked(p.menu, p.position, true));
        CHECK_EQUAL(1, bar.isMenuItemChecked(p.menu, p.position, &checked));
        CHECK_EQUAL(1, bar.setMenuItemGrayed(p.menu, p.position, true));
        // This search takes no position to look at, so the places in menu 0, wrong only by their
        // position, are tried with menu -1 instead.
        CHECK_EQUAL(1, bar.findMenuItem(p.menu == 0 ? -1 : p.menu, 104, &position));
    }
    CHECK_EQUAL(0, bar.menuItemCount(-1));
    CHECK_EQUAL(0, bar.menuItemCount(3));
    // Menu 0 has two items, so 2 would still append and 3 is the first position refused.
    CHECK_EQUAL(1, bar.insertMenuItem(L"x", false, false, 0, 3, 1));
    CHECK_EQUAL(1, bar.insertMenuItem(L"x", false, false, 0, -1, 1));
    CHECK_EQUAL(1, bar.insertMenuItem(L"x", false, false, 3, 0, 1));
    CHECK_EQUAL(1, bar.insertMenuItem(nullptr, false, false, 0, 0, 1));
    // The item at position 0 exists, so the null text alone is the reason for the refusal.
    CHECK_EQUAL(1, bar.setMenuItemText(0, 0, nullptr));
    CHECK_EQUAL(1, bar.appendPopupItem(5, L"x", 1));
    // After all the refused calls the menu still has its two items, and the first keeps its text.
    CHECK_EQUAL(2, bar.menuItemCount(0));
    CHECK_EQUAL("About", Narrow(bar.menus()[0].items[0].text).c_str());
}

TEST(MenuBarCutsALongEntryTextWhenItBecomesAMenu) {
    MenuBar bar;
    // Longer than the capacity of 2000, so the text must be cut to 1999 characters. The cut comes
    // with the first inserted item, not with appendMenu.
    const std::wstring longText(2500, L'm');
    bar.appendMenu(longText.c_str(), 0);
    CHECK_EQUAL(Ok, bar.insertMenuItem(L"x", false, false, 0, 0, 1));
    CHECK_EQUAL(MenuBar::kTopTextCapacity - 1, static_cast<int32_t>(bar.menus()[0].text.size()));
}

// Greying keeps an item's mark, and checking it ungreys it; a separator is an item without text
// or id.
TEST(MenuBarGreysItemsAndKeepsTheirMarks) {
    MenuBar bar = HostMenuBar();
    // The mark is set first, because setting it after the greying would enable the item again.
    CHECK_EQUAL(Ok, bar.setMenuItemChecked(0, 1, true));
    CHECK_EQUAL(Ok, bar.setMenuItemGrayed(0, 1, true));
    CHECK(bar.menus()[0].items[1].grayed && bar.menus()[0].items[1].checked);
    CHECK_EQUAL(Ok, bar.setMenuItemGrayed(0, 1, false));
    CHECK(!bar.menus()[0].items[1].grayed && bar.menus()[0].items[1].checked);
    CHECK_EQUAL(Ok, bar.setMenuItemGrayed(0, 0, true));
    // Clearing a mark enables a greyed item just as setting one does, even though this item had no
    // mark to lose.
    CHECK_EQUAL(Ok, bar.setMenuItemChecked(0, 0, false));
    CHECK(!bar.menus()[0].items[0].grayed);
    CHECK_EQUAL(Ok, bar.appendSeparator(0));
    CHECK_EQUAL(3, bar.menuItemCount(0));
    CHECK_EQUAL(0, bar.menus()[0].items[2].itemId);
    CHECK(bar.menus()[0].items[2].text.empty());
    // The bar has menus 0 to 2, so 3 is out of range, and the separator is refused like any other
    // item.
    CHECK_EQUAL(1, bar.appendSeparator(3));
}
