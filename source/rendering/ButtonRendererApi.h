// ButtonRendererApi: how the owner of a button takes over its drawing. A button asks its renderer
// whether the owner draws it (then it draws no image or box of its own) and afterwards hands the
// renderer its state every time it is drawn, whichever drew it. The timeline draws its scroll
// arrows this way; the player controls answer false and let their buttons draw their images.
#pragma once

#include <cstdint>

#include "pixmaps/WindowPoint.h"

struct Button;
struct Pixmap;

// The three colours of the box a button draws when it shows no image: its light and dark edges
// and its fill.
struct ButtonColours {
    uint32_t light = 0;
    uint32_t dark = 0;
    uint32_t fill = 0;
};

class ButtonRendererApi {
public:
    ButtonRendererApi() = default;
    ButtonRendererApi(const ButtonRendererApi&) = delete;
    ButtonRendererApi& operator=(const ButtonRendererApi&) = delete;

    // Called by Button::draw with the button's current top-left point and size, its state, and
    // its highlight colours while pressed or hovered, else its normal colours. Draws nothing here.
    virtual void drawButton(const Button& /*button*/, const Pixmap& /*target*/,
                            WindowPoint /*position*/, WindowSize /*size*/, bool /*pressed*/,
                            bool /*hovered*/, const ButtonColours& /*colours*/) {}
    // True when the owner draws the button itself; so it is here.
    virtual bool rendersButton(const Button& /*button*/) const { return true; }
    virtual ~ButtonRendererApi() = default;
};
