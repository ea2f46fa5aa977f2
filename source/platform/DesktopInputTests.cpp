// Tests of the desktop's input as X reports it: the characters keys type, the Unicode of key
// symbols, and keys noted in the keyboard state with their repeats and system keys.
#include "CppUnitLite/TestHarness.h"
#include "platform/DefaultWin32Api.h"
#include "platform/DesktopInput.h"

TEST(KeysTypeTheirCharacters) {
    struct Case {
        uint32_t keySymbol;
        bool control;
        uint32_t unicode;
        uint16_t expected;
    };
    constexpr Case kCases[] = {
        {0xFF0D, false, 0, 13},
        {0xFF8D, false, 0, 13},
        {0xFF08, false, 0, 8},
        {0xFF09, false, 0, 9},
        {0xFF1B, false, 0, 27},
        {'a', false, 'a', 'a'},
        {'a', true, 'a', 1},
        {'Z', true, 'Z', 26},
        {'1', true, '1', 0},
        {0xE9, false, 0xE9, 0xE9},
        {0x0101F600, false, 0x1F600, 0},
        {0xFF51, false, 0, 0},
    };
    for (const Case& c : kCases) {
        CHECK_EQUAL(c.expected, TypedCharacter(c.keySymbol, c.control, c.unicode));
    }
}

TEST(KeySymbolsGiveTheirUnicodeCharacters) {
    struct Case {
        uint32_t keySymbol;
        uint32_t expected;
    };
    constexpr Case kCases[] = {
        {' ', ' '},  {'~', '~'},           {0x7F, 0},     {0xA0, 0xA0}, {0xFF, 0xFF},
        {0x0100, 0}, {0x01000416, 0x0416}, {0xFFB5, '5'}, {0xFF51, 0},  {0xFFFFFFFF, 0},
    };
    for (const Case& c : kCases) CHECK_EQUAL(c.expected, UnicodeFromKeySymbol(c.keySymbol));
}

TEST(DesktopKeysAreNotedWithTheirRepeatsAndSystemKeys) {
    DefaultWin32Api& keyboard = DefaultWin32Api::instance();
    constexpr uint32_t kLeftShift = 0xFFE1;
    constexpr uint32_t kLeftAlt = 0xFFE9;
    DesktopKey key = NoteDesktopKey(kLeftShift, 0, true);
    CHECK(key.known && !key.repeat && !key.alt);
    CHECK_EQUAL(VkShift, key.virtualKey);
    CHECK(keyboard.isKeyDown(VkShift) && keyboard.isKeyDown(VkLeftShift));
    CHECK(NoteDesktopKey(kLeftShift, 0, true).repeat);
    NoteDesktopKey(kLeftShift, 0, false);
    CHECK(!keyboard.isKeyDown(VkShift) && !keyboard.isKeyDown(VkLeftShift));
    // Alt and F10 are the desktop's own; alt held makes any key one.
    key = NoteDesktopKey(kLeftAlt, 0, true);
    CHECK(key.alt && key.systemKey);
    key = NoteDesktopKey('x', DesktopStateAlt, true);
    CHECK(key.alt && key.systemKey && key.known);
    key = NoteDesktopKey(kKeySymbolF10, 0, true);
    CHECK(!key.alt && key.systemKey && !key.extended);
    // An unknown key is noted nowhere.
    key = NoteDesktopKey(0xE9, 0, true);
    CHECK(!key.known && !key.repeat);
    ReleaseModifierKeys();
    CHECK(!keyboard.isKeyDown(VkMenu) && !keyboard.isKeyDown(VkLeftMenu));
    NoteDesktopKey('x', 0, false);
    NoteDesktopKey(kKeySymbolF10, 0, false);
}
