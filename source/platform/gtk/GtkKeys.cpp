// GtkKeys: the table of key symbols.
#include "platform/gtk/GtkKeys.h"

#include <gdk/gdkkeysyms.h>

#include "platform/DefaultWin32Api.h"

namespace {

// Translates GDK key symbols into virtual keys by two separate lookups. The first computes
// letters, digits and function keys from their place in a range, searches a table for the others,
// and also tells whether the key is an extended one. The second tells the left modifiers from the
// right, which the table folds into one virtual key each. Neither keeps any state, and both report
// an unlisted symbol through their result.
struct KeyRow {
    uint32_t keyval;
    int32_t virtualKey;
    bool extended;
};

// The keypad's keys with num lock off are the plain forms of the arrow and editing keys.
constexpr KeyRow kKeys[] = {
    {GDK_KEY_Return, VkReturn, false},
    {GDK_KEY_KP_Enter, VkReturn, true},
    {GDK_KEY_Shift_L, VkShift, false},
    {GDK_KEY_Shift_R, VkShift, false},
    {GDK_KEY_Control_L, VkControl, false},
    {GDK_KEY_Control_R, VkControl, true},
    {GDK_KEY_Alt_L, VkMenu, false},
    {GDK_KEY_Alt_R, VkMenu, true},
    {GDK_KEY_space, VkSpace, false},
    {GDK_KEY_KP_Space, VkSpace, false},
    {GDK_KEY_Page_Up, VkPageUp, true},
    {GDK_KEY_KP_Page_Up, VkPageUp, false},
    {GDK_KEY_Page_Down, VkPageDown, true},
    {GDK_KEY_KP_Page_Down, VkPageDown, false},
    {GDK_KEY_End, VkEnd, true},
    {GDK_KEY_KP_End, VkEnd, false},
    {GDK_KEY_Home, VkHome, true},
    {GDK_KEY_KP_Home, VkHome, false},
    {GDK_KEY_Left, VkLeft, true},
    {GDK_KEY_KP_Left, VkLeft, false},
    {GDK_KEY_Up, VkUp, true},
    {GDK_KEY_KP_Up, VkUp, false},
    {GDK_KEY_Right, VkRight, true},
    {GDK_KEY_KP_Right, VkRight, false},
    {GDK_KEY_Down, VkDown, true},
    {GDK_KEY_KP_Down, VkDown, false},
    {GDK_KEY_Insert, VkInsert, true},
    {GDK_KEY_KP_Insert, VkInsert, false},
    {GDK_KEY_Delete, VkDelete, true},
    {GDK_KEY_KP_Delete, VkDelete, false},
};

}  // namespace

// The extended flag is cleared before the search and so is set on every path, while the virtual
// key is written only when the result is true.
bool VirtualKeyFromGdkKeyval(uint32_t keyval, int32_t* virtualKey, bool* extended) {
    *extended = false;
    // Both cases of a letter are the same key: GDK_KEY_c and GDK_KEY_C each give VkLetterA + 2.
    if (keyval >= GDK_KEY_a && keyval <= GDK_KEY_z) {
        *virtualKey = VkLetterA + static_cast<int32_t>(keyval - GDK_KEY_a);
        return true;
    }
    if (keyval >= GDK_KEY_A && keyval <= GDK_KEY_Z) {
        *virtualKey = VkLetterA + static_cast<int32_t>(keyval - GDK_KEY_A);
        return true;
    }
    // The keypad's digits have symbols of their own outside this range and are not in the table,
    // so they end in false.
    if (keyval >= GDK_KEY_0 && keyval <= GDK_KEY_9) {
        *virtualKey = VkDigit0 + static_cast<int32_t>(keyval - GDK_KEY_0);
        return true;
    }
    // F5 gives VkF1 + 4; this relies on both sets of constants being consecutive.
    if (keyval >= GDK_KEY_F1 && keyval <= GDK_KEY_F24) {
        *virtualKey = VkF1 + static_cast<int32_t>(keyval - GDK_KEY_F1);
        return true;
    }
    for (const KeyRow& row : kKeys) {
        if (row.keyval != keyval) continue;
        *virtualKey = row.virtualKey;
        *extended = row.extended;
        return true;
    }
    return false;
}

// Needed beside the table because both shift keys have identical rows there, so not even the
// extended flag tells them apart.
int32_t SidedVirtualKeyFromGdkKeyval(uint32_t keyval) {
    switch (keyval) {
        case GDK_KEY_Shift_L:
            return VkLeftShift;
        case GDK_KEY_Shift_R:
            return VkRightShift;
        case GDK_KEY_Control_L:
            return VkLeftControl;
        case GDK_KEY_Control_R:
            return VkRightControl;
        case GDK_KEY_Alt_L:
            return VkLeftMenu;
        case GDK_KEY_Alt_R:
            return VkRightMenu;
        default:
            return 0;
    }
}
