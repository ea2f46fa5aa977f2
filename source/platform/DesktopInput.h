// DesktopInput: the Linux desktop's keyboard and mouse as X reports them (GDK's key values and
// state bits are X's own): key symbols as the virtual keys the windows translate, the characters
// the keys type, and the modifier and button bits of an event's state.
#pragma once

#include <cstdint>

// The bits of an X event's state.
enum DesktopStateBits : uint32_t {
    DesktopStateShift = 1u << 0,
    DesktopStateControl = 1u << 2,
    DesktopStateAlt = 1u << 3,
    DesktopStateButton1 = 1u << 8,
    DesktopStateButton2 = 1u << 9,
    DesktopStateButton3 = 1u << 10,
};

// The key symbols the windows treat apart.
inline constexpr uint32_t kKeySymbolF10 = 0xFFC7;

// The virtual key of a key symbol and whether it counts as an extended key (the separate
// arrow and editing keys, the right control key); false for keys the system does not use.
bool VirtualKeyFromKeySymbol(uint32_t keySymbol, int32_t* virtualKey, bool* extended);

// The left or right form of a modifier key (shift, control, alt), 0 for other keys: the
// keyboard state keeps both forms, as the modifier state asks for either.
int32_t SidedVirtualKeyFromKeySymbol(uint32_t keySymbol);

// The character a key types, 0 for none, given the Unicode character the keyboard's layout
// gives it (0 for none): the control characters of control with a letter and those of the
// editing keys, and no character beyond the 16-bit units rather than half a pair.
uint16_t TypedCharacter(uint32_t keySymbol, bool control, uint32_t unicode);
// The Unicode character of a key symbol of the Latin-1 range, a Unicode key symbol or a keypad
// digit; 0 for the others.
uint32_t UnicodeFromKeySymbol(uint32_t keySymbol);

// A key pressed or released, as the windows hand it on.
struct DesktopKey {
    // A key the system uses, with its virtual key.
    bool known = false;
    int32_t virtualKey = 0;
    bool extended = false;
    // Pressed again while it is held.
    bool repeat = false;
    // Alt is held or is the key.
    bool alt = false;
    // Alt combinations and F10: the desktop's own keys for menus and mnemonics.
    bool systemKey = false;
};
// The key of a key symbol with the state it came with, noted down or up in the keyboard state
// of DefaultWin32Api (both its plain and its left or right form).
DesktopKey NoteDesktopKey(uint32_t keySymbol, uint32_t state, bool down);
// Notes the modifier keys up: their releases never arrive while the focus is elsewhere.
void ReleaseModifierKeys();

// Shift, control and alt of a state.
int32_t ModifiersFromDesktopState(uint32_t state);
// The held mouse buttons of a state as the system's button bits.
int32_t MouseButtonsFromDesktopState(uint32_t state);
// Buttons 1, 2 and 3 as the left, middle and right button bits; 0 for the others.
int32_t MouseButtonFromDesktopButton(uint32_t button);
