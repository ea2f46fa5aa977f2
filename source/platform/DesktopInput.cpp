// DesktopInput: the key symbol table and the state bits.
#include "platform/DesktopInput.h"

#include "platform/DefaultWin32Api.h"
#include "platform/UiEvent.h"

namespace {

// Key symbols are the numbers of the X protocol.
enum KeySymbol : uint32_t {
    KsSpace = 0x0020,
    KsDigit0 = 0x0030,
    KsDigit9 = 0x0039,
    KsUpperA = 0x0041,
    KsUpperZ = 0x005A,
    KsLowerA = 0x0061,
    KsLowerZ = 0x007A,
    KsLatin1Last = 0x00FF,
    KsBackSpace = 0xFF08,
    KsTab = 0xFF09,
    KsReturn = 0xFF0D,
    KsEscape = 0xFF1B,
    KsHome = 0xFF50,
    KsLeft = 0xFF51,
    KsUp = 0xFF52,
    KsRight = 0xFF53,
    KsDown = 0xFF54,
    KsPageUp = 0xFF55,
    KsPageDown = 0xFF56,
    KsEnd = 0xFF57,
    KsInsert = 0xFF63,
    KsPadSpace = 0xFF80,
    KsPadEnter = 0xFF8D,
    KsPadHome = 0xFF95,
    KsPadLeft = 0xFF96,
    KsPadUp = 0xFF97,
    KsPadRight = 0xFF98,
    KsPadDown = 0xFF99,
    KsPadPageUp = 0xFF9A,
    KsPadPageDown = 0xFF9B,
    KsPadEnd = 0xFF9C,
    KsPadInsert = 0xFF9E,
    KsPadDelete = 0xFF9F,
    KsPad0 = 0xFFB0,
    KsPad9 = 0xFFB9,
    // The function keys run without gaps in both numberings, as InRun needs: 0xFFD5 - 0xFFBE is
    // 23, and so is VkF24 - VkF1.
    KsF1 = 0xFFBE,
    KsF24 = 0xFFD5,
    KsShiftLeft = 0xFFE1,
    KsShiftRight = 0xFFE2,
    KsControlLeft = 0xFFE3,
    KsControlRight = 0xFFE4,
    KsAltLeft = 0xFFE9,
    KsAltRight = 0xFFEA,
    KsDelete = 0xFFFF,
    // A key symbol of this bit carries its Unicode character in the bits below it.
    KsUnicode = 0x01000000,
};

// One key symbol with its virtual key. Two symbols may share a virtual key, and then extended can
// tell them apart, as with the two enter keys.
struct KeyRow {
    uint32_t keySymbol;
    int32_t virtualKey;
    bool extended;
};

// The keypad's keys with num lock off are the plain forms of the arrow and editing keys.
constexpr KeyRow kKeys[] = {
    {KsReturn, VkReturn, false},
    {KsPadEnter, VkReturn, true},
    {KsShiftLeft, VkShift, false},
    {KsShiftRight, VkShift, false},
    {KsControlLeft, VkControl, false},
    {KsControlRight, VkControl, true},
    {KsAltLeft, VkMenu, false},
    {KsAltRight, VkMenu, true},
    {KsSpace, VkSpace, false},
    {KsPadSpace, VkSpace, false},
    {KsPageUp, VkPageUp, true},
    {KsPadPageUp, VkPageUp, false},
    {KsPageDown, VkPageDown, true},
    {KsPadPageDown, VkPageDown, false},
    {KsEnd, VkEnd, true},
    {KsPadEnd, VkEnd, false},
    {KsHome, VkHome, true},
    {KsPadHome, VkHome, false},
    {KsLeft, VkLeft, true},
    {KsPadLeft, VkLeft, false},
    {KsUp, VkUp, true},
    {KsPadUp, VkUp, false},
    {KsRight, VkRight, true},
    {KsPadRight, VkRight, false},
    {KsDown, VkDown, true},
    {KsPadDown, VkDown, false},
    {KsInsert, VkInsert, true},
    {KsPadInsert, VkInsert, false},
    {KsDelete, VkDelete, true},
    {KsPadDelete, VkDelete, false},
};

// The left or right form of a modifier. Each symbol listed here also has a row in kKeys for its
// plain form, so NoteDesktopKey records both.
struct SidedRow {
    uint32_t keySymbol;
    int32_t virtualKey;
};
constexpr SidedRow kSidedKeys[] = {
    {KsShiftLeft, VkLeftShift},       {KsShiftRight, VkRightShift}, {KsControlLeft, VkLeftControl},
    {KsControlRight, VkRightControl}, {KsAltLeft, VkLeftMenu},      {KsAltRight, VkRightMenu},
};

// A key symbol of a run of consecutive keys, counted from the run's first virtual key.
bool InRun(uint32_t keySymbol, uint32_t first, uint32_t last, int32_t firstKey,
           int32_t* virtualKey) {
    // Both ends belong to the run. For the symbol 0x63 in the run from KsLowerA, the offset is 2
    // and the key is 65 + 2 = 67.
    if (keySymbol < first || keySymbol > last) return false;
    *virtualKey = firstKey + static_cast<int32_t>(keySymbol - first);
    return true;
}

}  // namespace

// Tries the runs first, then the table row by row. On false, virtualKey is not written, so the
// caller's value stands. Keypad digits are in neither, so they are unknown here although
// UnicodeFromKeySymbol gives their characters.
bool VirtualKeyFromKeySymbol(uint32_t keySymbol, int32_t* virtualKey, bool* extended) {
    *extended = false;
    // Lower and upper case letters lead to the same virtual keys, so shift does not change which
    // key is reported. Keys of a run are not extended.
    if (InRun(keySymbol, KsLowerA, KsLowerZ, VkLetterA, virtualKey) ||
        InRun(keySymbol, KsUpperA, KsUpperZ, VkLetterA, virtualKey) ||
        InRun(keySymbol, KsDigit0, KsDigit9, VkDigit0, virtualKey) ||
        InRun(keySymbol, KsF1, KsF24, VkF1, virtualKey)) {
        return true;
    }
    for (const KeyRow& row : kKeys) {
        if (row.keySymbol != keySymbol) continue;
        *virtualKey = row.virtualKey;
        *extended = row.extended;
        return true;
    }
    return false;
}

int32_t SidedVirtualKeyFromKeySymbol(uint32_t keySymbol) {
    for (const SidedRow& row : kSidedKeys) {
        if (row.keySymbol == keySymbol) return row.virtualKey;
    }
    return 0;
}

DesktopKey NoteDesktopKey(uint32_t keySymbol, uint32_t state, bool down) {
    DefaultWin32Api& api = DefaultWin32Api::instance();
    DesktopKey key;
    key.known = VirtualKeyFromKeySymbol(keySymbol, &key.virtualKey, &key.extended);
    const int32_t sided = SidedVirtualKeyFromKeySymbol(keySymbol);
    // Must be read before the state is updated below, or every press would look like a repeat. The
    // sided form is asked where there is one, so pressing right shift while left shift is held is
    // not a repeat.
    key.repeat = down && key.known && api.isKeyDown(sided != 0 ? sided : key.virtualKey);
    if (key.known) api.setKeyDown(key.virtualKey, down);
    if (sided != 0) api.setKeyDown(sided, down);
    // An X event's state describes the moment before the event, so the press of alt itself comes
    // without the alt bit and is recognised by its key.
    key.alt = (state & DesktopStateAlt) != 0 || (key.known && key.virtualKey == VkMenu);
    key.systemKey = key.alt || keySymbol == kKeySymbolF10;
    return key;
}

// Clears the plain and the sided forms alike. A sided form left down would make the next press of
// that key count as a repeat in NoteDesktopKey. Other keys keep their state.
void ReleaseModifierKeys() {
    for (const int32_t key : {VkShift, VkControl, VkMenu, VkLeftShift, VkRightShift, VkLeftControl,
                              VkRightControl, VkLeftMenu, VkRightMenu}) {
        DefaultWin32Api::instance().setKeyDown(key, false);
    }
}

uint16_t TypedCharacter(uint32_t keySymbol, bool control, uint32_t unicode) {
    // Comes before the control test, so these keys type the same character with or without
    // control, whatever the layout gives for them.
    switch (keySymbol) {
        case KsReturn:
        case KsPadEnter:
            return 13;
        case KsBackSpace:
            return 8;
        case KsTab:
            return 9;
        case KsEscape:
            return 27;
        default:
            break;
    }
    if (control) {
        // Clearing bit 0x20 folds lower case onto upper case: 'c' is 0x63, becomes 0x43 and yields
        // 3. A digit such as '1' (0x31) becomes 0x11, falls outside the letters and yields 0.
        const uint32_t upper = unicode & ~0x20u;
        return upper >= 'A' && upper <= 'Z' ? static_cast<uint16_t>(upper - 'A' + 1) : 0;
    }
    // A character such as U+1F600 would need two 16-bit units, so it yields 0.
    return unicode <= 0xFFFF ? static_cast<uint16_t>(unicode) : 0;
}

uint32_t UnicodeFromKeySymbol(uint32_t keySymbol) {
    // Latin-1 symbols equal their character codes. The control codes 0x7F to 0x9F between the two
    // ranges are left out.
    if ((keySymbol >= KsSpace && keySymbol < 0x7F) ||
        (keySymbol >= 0xA0 && keySymbol <= KsLatin1Last)) {
        return keySymbol;
    }
    // The top byte must match exactly: 0x010020AC gives U+20AC, while 0xFF0D goes on to the keypad
    // test and ends as 0.
    if ((keySymbol & 0xFF000000u) == KsUnicode) return keySymbol & 0x00FFFFFFu;
    if (keySymbol >= KsPad0 && keySymbol <= KsPad9) return '0' + (keySymbol - KsPad0);
    return 0;
}

int32_t ModifiersFromDesktopState(uint32_t state) {
    // The bits are translated one by one because the two sides number them separately; bits not
    // tested here, such as caps lock, are dropped.
    int32_t modifiers = 0;
    if ((state & DesktopStateShift) != 0) modifiers |= ModifierShift;
    if ((state & DesktopStateControl) != 0) modifiers |= ModifierControl;
    if ((state & DesktopStateAlt) != 0) modifiers |= ModifierAlt;
    return modifiers;
}

int32_t MouseButtonsFromDesktopState(uint32_t state) {
    int32_t buttons = 0;
    if ((state & DesktopStateButton1) != 0) buttons |= MouseButtonLeft;
    // X counts the middle button as 2 and the right one as 3, hence the crossed order here and in
    // MouseButtonFromDesktopButton.
    if ((state & DesktopStateButton3) != 0) buttons |= MouseButtonRight;
    if ((state & DesktopStateButton2) != 0) buttons |= MouseButtonMiddle;
    return buttons;
}

int32_t MouseButtonFromDesktopButton(uint32_t button) {
    switch (button) {
        case 1:
            return MouseButtonLeft;
        case 2:
            return MouseButtonMiddle;
        case 3:
            return MouseButtonRight;
        // X reports wheel steps as buttons 4 and 5, which end here and so press no button.
        default:
            return 0;
    }
}
