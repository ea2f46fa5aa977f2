// Tests of buttons: the plain and slider state machines under scripted mouse sequences, the
// slider's value, and drawing as box, hover frame and through an owner's renderer.
#include <cmath>
#include <cstdint>
#include <vector>

#include "CppUnitLite/TestHarness.h"
#include "pixmaps/Pixel.h"
#include "pixmaps/PixmapTestHelpers.h"
#include "rendering/Button.h"
#include "rendering/ButtonTestHelpers.h"

namespace {

constexpr ButtonColours kNormal = kPlayerNormalColours;
constexpr ButtonColours kHighlight = kPlayerHighlightColours;
constexpr uint32_t kBackground = 0x202020;

// One mouse update and the state it must leave.
struct Step {
    WindowPoint point;
    bool down;
    bool reset;
    bool pressed;
    bool hovered;
    bool held;
    bool clicked;
    bool changed;
};

void RunSteps(Button& button, const std::vector<Step>& steps) {
    for (const Step& s : steps) {
        button.handleMouse(s.point, s.down, s.reset);
        CHECK_EQUAL(s.pressed, button.pressed);
        CHECK_EQUAL(s.hovered, button.hovered);
        CHECK_EQUAL(s.held, button.held);
        CHECK_EQUAL(s.clicked, button.clicked);
        CHECK_EQUAL(s.changed, button.changed);
    }
}

// A plain 20 x 20 button at (10, 10): inside is (15, 15), outside (50, 50).
Button* PlainButton(ButtonRendererApi* renderer = nullptr, bool hoverFrame = false) {
    return newButtonState({10, 10}, {20, 20}, kNormal, kHighlight, hoverFrame, renderer);
}

constexpr WindowPoint kIn{15, 15};
constexpr WindowPoint kOut{50, 50};

struct Canvas : OwnedPixmap {
    Canvas() {
        pixmap = Pixmap::create(40, 40);
        pixmap.fill(kBackground);
    }
    [[nodiscard]] uint32_t at(int32_t x, int32_t y) const { return pixmap.pixelAtPosition(x, y); }
};

// Records what the button hands its renderer.
class RecordingRenderer : public ButtonRendererApi {
public:
    explicit RecordingRenderer(bool drawsButtons) : drawsButtons_(drawsButtons) {}
    void drawButton(const Button& button, const Pixmap&, WindowPoint position, WindowSize size,
                    bool pressed, bool hovered, const ButtonColours& colours) override {
        ++calls;
        lastButton = &button;
        lastPosition = position;
        lastSize = size;
        lastPressed = pressed;
        lastHovered = hovered;
        lastColours = colours;
    }
    bool rendersButton(const Button&) const override { return drawsButtons_; }

    int32_t calls = 0;
    const Button* lastButton = nullptr;
    WindowPoint lastPosition;
    WindowSize lastSize;
    bool lastPressed = false;
    bool lastHovered = false;
    ButtonColours lastColours;

private:
    bool drawsButtons_;
};

}  // namespace

struct ButtonFixture : TestFixture {};

TEST_F(Button, NewButtonsStartAtRest) {
    const ButtonOwner plain(PlainButton());
    CHECK_EQUAL(ButtonModePlain, plain->mode);
    CHECK_EQUAL(10, plain->currentPosition().x);
    CHECK(!plain->pressed && !plain->hovered && !plain->held && !plain->clicked && !plain->changed);
    CHECK_EQUAL(0, plain->imageSetIndex);
    const ButtonOwner slider(newSliderButtonState({12, 16}, {40, 18}, kNormal, kHighlight, false,
                                                  nullptr, {12, 116}, 0.25f));
    CHECK_EQUAL(ButtonModeSlider, slider->mode);
    CHECK_EQUAL(116, slider->endPosition.y);
    CHECK(slider->value == 0.25f);
    CHECK_EQUAL(0, static_cast<int32_t>(slider->steps));
    DeleteButton(nullptr);
}

// The rectangle includes its top and left edges and excludes its right and bottom ones.
TEST_F(Button, ContainsItsRectangle) {
    const ButtonOwner button(PlainButton());
    struct Case {
        WindowPoint point;
        bool inside;
    };
    constexpr Case kCases[] = {{{10, 10}, true},
                               {{29, 29}, true},
                               {{30, 15}, false},
                               {{15, 30}, false},
                               {{9, 15}, false},
                               {{15, 9}, false},
                               {{-2147483647 - 1, 15}, false},
                               {{2147483647, 2147483647}, false}};
    for (const Case& c : kCases) CHECK_EQUAL(c.inside, button->contains(c.point));
    // Off screen until placed: the player's buttons start at (65536, 65536).
    button->position = {65536, 65536};
    CHECK(!button->contains(kIn));
}

// Hover, press, drag out and back in, release inside: one click, and changed at each transition.
TEST_F(Button, ClickAfterDraggingOutAndBackIn) {
    const ButtonOwner button(PlainButton());
    RunSteps(*button.button, {
                                 // point, down, reset -> pressed, hovered, held, clicked, changed
                                 {kOut, false, false, false, false, false, false, false},
                                 {kIn, false, false, false, true, false, false, true},
                                 {kIn, false, false, false, true, false, false, false},
                                 {kIn, true, false, true, false, true, false, true},
                                 {kOut, true, false, false, false, true, false, true},
                                 {kOut, true, false, false, false, true, false, false},
                                 {kIn, true, false, true, false, true, false, true},
                                 {kIn, false, false, false, true, false, true, true},
                                 {kIn, false, false, false, true, false, false, false},
                             });
    CHECK_EQUAL(5, button->grabOffset.x);
}

// A press that starts outside never presses the button, even released inside.
TEST_F(Button, PressStartedOutsideNeverPresses) {
    const ButtonOwner button(PlainButton());
    RunSteps(*button.button, {
                                 {kOut, true, false, false, false, false, false, false},
                                 {kIn, true, false, false, false, false, false, false},
                                 {kIn, false, false, false, true, false, false, true},
                             });
}

// Pressed inside, released outside: no click; hovering out and pressing elsewhere change it.
TEST_F(Button, ReleaseOutsideIsNoClick) {
    const ButtonOwner button(PlainButton());
    RunSteps(*button.button, {
                                 {kIn, true, false, true, false, true, false, true},
                                 {kOut, true, false, false, false, true, false, true},
                                 {kOut, false, false, false, false, false, false, true},
                                 {kIn, false, false, false, true, false, false, true},
                                 {kOut, false, false, false, false, false, false, true},
                             });
}

// A reset drops a press; the button is not pressed again until the mouse button comes up.
TEST_F(Button, ResetDropsThePress) {
    const ButtonOwner button(PlainButton());
    RunSteps(*button.button, {
                                 {kIn, true, false, true, false, true, false, true},
                                 {kIn, true, true, false, false, false, false, true},
                                 {kIn, true, false, false, false, false, false, false},
                                 {kIn, false, false, false, true, false, false, true},
                                 {kIn, false, true, false, true, false, false, false},
                             });
}

// A held button of a mode it does not know keeps its state, whatever the mouse does.
TEST_F(Button, HeldButtonOfAnotherModeKeepsItsState) {
    const ButtonOwner button(PlainButton());
    button->handleMouse(kIn, true, false);
    button->mode = 3;
    RunSteps(*button.button, {
                                 {kOut, false, false, true, false, true, false, true},
                                 {kIn, true, false, true, false, true, false, true},
                             });
    CHECK(button->lastButtonDown);
}

TEST_F(Button, LookAndHighlight) {
    const ButtonOwner button(PlainButton());
    CHECK_EQUAL(ButtonLookNormal, button->currentLook());
    CHECK(!button->isHighlighted());
    button->handleMouse(kIn, false, false);
    CHECK_EQUAL(ButtonLookLight, button->currentLook());
    CHECK(button->isHighlighted());
    button->handleMouse(kIn, true, false);
    CHECK_EQUAL(ButtonLookDark, button->currentLook());
    button->handleMouse(kOut, true, false);
    // A plain button held outside is not highlighted; a slider would be.
    CHECK(!button->isHighlighted());
    button->mode = ButtonModeSlider;
    CHECK(button->isHighlighted());
}

// The wind slider: a 40 x 18 knob from (12, 16) down to (12, 116). Grabbed 4 pixels into the
// knob, it follows the pointer and its value runs 0..1 along y, held at both ends.
TEST_F(Button, SliderValueAtItsEndsAndMiddle) {
    const ButtonOwner slider(newSliderButtonState({12, 16}, {40, 18}, kNormal, kHighlight, false,
                                                  nullptr, {12, 116}, 0.0f));
    struct Move {
        WindowPoint point;
        bool down;
        float value;
        bool held;
        bool clicked;
    };
    const Move kMoves[] = {
        {{20, 20}, true, 0.0f, true, false},   {{20, 70}, true, 0.5f, true, true},
        {{20, 70}, true, 0.5f, true, false},   {{20, 400}, true, 1.0f, true, true},
        {{25, -50}, true, 0.0f, true, true},   {{20, 45}, true, 0.25f, true, true},
        {{20, 45}, false, 0.25f, false, true}, {{20, 45}, false, 0.25f, false, false},
    };
    for (const Move& m : kMoves) {
        slider->handleMouse(m.point, m.down, false);
        CHECK(std::fabs(slider->value - m.value) < 1e-6f);
        CHECK_EQUAL(m.held, slider->held);
        CHECK_EQUAL(m.clicked, slider->clicked);
    }
    // The knob stands at position + trunc((end - position) x value).
    CHECK_EQUAL(12, slider->currentPosition().x);
    CHECK_EQUAL(41, slider->currentPosition().y);
    slider->value = 0.999f;
    CHECK_EQUAL(115, slider->currentPosition().y);
    slider->value = NAN;
    CHECK_EQUAL(16, slider->currentPosition().y);
}

// End points apart in x move the knob along x; equal end points keep the value at 0.
TEST_F(Button, SliderAxis) {
    const ButtonOwner across(newSliderButtonState({0, 0}, {10, 10}, kNormal, kHighlight, false,
                                                  nullptr, {100, 50}, 0.0f));
    across->handleMouse({5, 5}, true, false);
    across->handleMouse({45, 90}, true, false);
    CHECK(std::fabs(across->value - 0.4f) < 1e-6f);
    CHECK_EQUAL(40, across->currentPosition().x);
    CHECK_EQUAL(20, across->currentPosition().y);

    const ButtonOwner stuck(newSliderButtonState({30, 30}, {10, 10}, kNormal, kHighlight, false,
                                                 nullptr, {30, 30}, 0.0f));
    stuck->handleMouse({35, 35}, true, false);
    CHECK(stuck->held);
    stuck->handleMouse({80, 90}, true, false);
    CHECK(stuck->value == 0.0f);
    CHECK(!stuck->clicked);
}

// With 50 steps the value snaps to multiples of 0.02.
TEST_F(Button, SliderSnapsToItsSteps) {
    const ButtonOwner slider(newSliderButtonState({0, 0}, {10, 10}, kNormal, kHighlight, false,
                                                  nullptr, {0, 1000}, 0.0f));
    slider->steps = 50;
    slider->handleMouse({5, 5}, true, false);
    for (int32_t y = 0; y <= 1000; y += 37) {
        slider->handleMouse({5, y + 5}, true, false);
        const float scaled = slider->value * 50.0f;
        CHECK(std::fabs(scaled - std::nearbyint(scaled)) < 1e-4f);
        CHECK(std::fabs(slider->value - static_cast<float>(y) / 1000.0f) <= 0.01f + 1e-6f);
    }
    slider->handleMouse({5, 343}, true, false);
    CHECK(std::fabs(slider->value - 0.34f) < 1e-6f);
}

// Without images the button is a box: normal, hovered with the highlight colours, and pressed
// with the highlight colours' edges swapped.
TEST_F(Button, BoxInEachState) {
    struct Case {
        WindowPoint point;
        bool down;
        uint32_t top;
        uint32_t bottom;
        uint32_t fill;
    };
    constexpr Case kCases[] = {
        {kOut, false, kNormal.light, kNormal.dark, kNormal.fill},
        {kIn, false, kHighlight.light, kHighlight.dark, kHighlight.fill},
        {kIn, true, kHighlight.dark, kHighlight.light, kHighlight.fill},
    };
    for (const Case& c : kCases) {
        const ButtonOwner button(PlainButton());
        button->handleMouse(c.point, c.down, false);
        Canvas canvas;
        button->draw(canvas.pixmap);
        CHECK_EQUAL_HEX(c.top, canvas.at(15, 10));
        CHECK_EQUAL_HEX(c.top, canvas.at(10, 15));
        CHECK_EQUAL_HEX(c.bottom, canvas.at(15, 29));
        CHECK_EQUAL_HEX(c.bottom, canvas.at(29, 15));
        CHECK_EQUAL_HEX(c.fill, canvas.at(20, 20));
        CHECK_EQUAL_HEX(kBackground, canvas.at(9, 15));
        CHECK_EQUAL_HEX(kBackground, canvas.at(30, 15));
    }
}

// A hover frame is blended one pixel outside the button while it is hovered, and only then.
TEST_F(Button, HoverFrame) {
    const ButtonOwner button(PlainButton(nullptr, true));
    Canvas resting;
    button->draw(resting.pixmap);
    CHECK_EQUAL_HEX(kBackground, resting.at(9, 15));
    button->handleMouse(kIn, false, false);
    Canvas hovered;
    button->draw(hovered.pixmap);
    CHECK_EQUAL_HEX(blendPixel((kNormal.light & 0xFFFFFF) | 104u << 24, kBackground),
                    hovered.at(9, 15));
    CHECK_EQUAL_HEX(blendPixel((kNormal.dark & 0xFFFFFF) | 104u << 24, kBackground),
                    hovered.at(30, 15));
    CHECK_EQUAL_HEX(kBackground, hovered.at(8, 15));
}

// An owner that draws its buttons gets the state and colours, and the button draws nothing of
// its own; one that does not still gets the call after the button drew itself.
TEST_F(Button, RendererTakesOverTheDrawing) {
    RecordingRenderer owner(true);
    const ButtonOwner button(PlainButton(&owner));
    button->handleMouse(kIn, true, false);
    Canvas canvas;
    button->draw(canvas.pixmap);
    CHECK_EQUAL(1, owner.calls);
    CHECK_EQUAL(button.button, owner.lastButton);
    CHECK_EQUAL(10, owner.lastPosition.x);
    CHECK_EQUAL(20, owner.lastSize.width);
    CHECK(owner.lastPressed);
    CHECK(!owner.lastHovered);
    CHECK_EQUAL_HEX(kHighlight.light, owner.lastColours.light);
    CHECK_EQUAL_HEX(kBackground, canvas.at(20, 20));
    button->handleMouse(kOut, false, false);
    button->draw(canvas.pixmap);
    CHECK_EQUAL_HEX(kNormal.fill, owner.lastColours.fill);

    RecordingRenderer bystander(false);
    const ButtonOwner own(PlainButton(&bystander));
    Canvas drawn;
    own->draw(drawn.pixmap);
    CHECK_EQUAL(1, bystander.calls);
    CHECK_EQUAL_HEX(kNormal.fill, drawn.at(20, 20));

    // The base renderer draws every button itself, and draws nothing.
    ButtonRendererApi base;
    const ButtonOwner silent(PlainButton(&base));
    Canvas untouched;
    silent->draw(untouched.pixmap);
    CHECK_EQUAL_HEX(kBackground, untouched.at(20, 20));
}
