// Button: an on-screen control drawn into a pixmap (the player buttons and sliders of an open
// show, the timeline's scroll arrows). A button knows its rectangle, follows the mouse through a
// small state machine (hovered, pressed, held, clicked, changed) and draws itself from one of
// three image sets, each in three looks, or as a coloured box when its set has no image. A slider
// is a button whose knob moves between two end points and gives a value between 0 and 1.
//
// The record is the owner's to read: it sets position, endPosition, size, value, steps and
// imageSetIndex directly, reads the flags after each handleMouse, and deletes the button with
// DeleteButton.
#pragma once

#include <array>
#include <cstdint>

#include "maths/Common.h"
#include "pixmaps/WindowPoint.h"
#include "rendering/ButtonImage.h"
#include "rendering/ButtonRendererApi.h"

struct Pixmap;

enum ButtonMode : int32_t { ButtonModePlain = 1, ButtonModeSlider = 2 };
inline constexpr int32_t kButtonImageSetCount = 3;

struct Button {
    Button(WindowPoint topLeft, WindowSize extent, const ButtonColours& normal,
           const ButtonColours& highlight, bool withHoverFrame, ButtonRendererApi* owner);
    Button(const Button&) = delete;
    Button& operator=(const Button&) = delete;
    ~Button() { destroyImages(); }

    // Interns each given file name (null or empty: none) and installs them as image set index
    // (0..2), loading and scaling them at the current size at once. 1 for another index.
    Result setImageSet(int32_t index, const wchar_t* normalFile, const wchar_t* lightFile,
                       const wchar_t* darkFile);
    void destroyImages();

    // The current top-left point: position for a plain button; for a slider the knob's, which
    // lies (endPosition - position) x value from position on each axis, truncated toward zero.
    [[nodiscard]] WindowPoint currentPosition() const;
    // Whether the point lies in the rectangle at currentPosition, its right and bottom edges
    // excluded.
    [[nodiscard]] bool contains(WindowPoint point) const;
    // ButtonLookDark while pressed, ButtonLookLight while hovered, else ButtonLookNormal.
    [[nodiscard]] int32_t currentLook() const;
    // Hovered, pressed, or a slider being dragged.
    [[nodiscard]] bool isHighlighted() const;

    // One mouse update: the pointer's point, whether the mouse button is down, and reset, which
    // drops any press or hover first. Sets clicked when a click (or a slider move) completes in
    // this update and changed when the visible state changed.
    void handleMouse(WindowPoint point, bool buttonDown, bool reset);

    // Draws the button at currentPosition into target: its image or box unless the renderer
    // draws it, then the renderer's drawButton.
    void draw(const Pixmap& target);

    WindowPoint position;
    WindowPoint endPosition;
    float value = 0.0f;
    WindowSize size;
    int32_t mode = ButtonModePlain;
    uint32_t steps = 0;  // a slider's number of steps; 0 is continuous
    WindowPoint grabOffset;
    int32_t imageSetIndex = 0;
    std::array<ButtonImageSet, kButtonImageSetCount> imageSets;
    bool lastButtonDown = false;
    bool pressed = false;
    bool hovered = false;
    bool hoverFrame = false;
    ButtonColours normalColours;
    bool held = false;
    bool clicked = false;
    ButtonColours highlightColours;
    ButtonRendererApi* renderer = nullptr;  // not owned
    bool changed = false;

private:
    void followPlainButton(bool inside, bool buttonDown);
    void followSlider(WindowPoint point, bool buttonDown);
    [[nodiscard]] float sliderValueAt(WindowPoint point) const;
    void drawOwnPicture(const Pixmap& target, WindowPoint topLeft);
};

// A new plain button at position, of size, with the colours of its box, not pressed or hovered.
Button* newButtonState(WindowPoint position, WindowSize size, const ButtonColours& normalColours,
                       const ButtonColours& highlightColours, bool hoverFrame,
                       ButtonRendererApi* renderer);
// A new slider: the same, with its second end point and its value.
Button* newSliderButtonState(WindowPoint position, WindowSize size,
                             const ButtonColours& normalColours,
                             const ButtonColours& highlightColours, bool hoverFrame,
                             ButtonRendererApi* renderer, WindowPoint endPosition, float value);
// Releases the images and frees the button; nothing for null.
void DeleteButton(Button* button);
