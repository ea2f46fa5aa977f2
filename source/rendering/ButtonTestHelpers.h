// What the button tests share: the player's box colours and an owner that deletes its button
// however a test ends.
#pragma once

#include "rendering/Button.h"

inline constexpr ButtonColours kPlayerNormalColours{0xE8C020, 0x684008, 0xC0980E};
inline constexpr ButtonColours kPlayerHighlightColours{0xFFD030, 0x987010, 0xE8C020};

struct ButtonOwner {
    Button* button;
    explicit ButtonOwner(Button* b) : button(b) {}
    ButtonOwner(const ButtonOwner&) = delete;
    ButtonOwner& operator=(const ButtonOwner&) = delete;
    ~ButtonOwner() { DeleteButton(button); }
    Button* operator->() const { return button; }
};
