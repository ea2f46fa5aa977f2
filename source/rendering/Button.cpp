// Button: the mouse state machine, the slider's value and the drawing of images and boxes.
#include "rendering/Button.h"

#include <algorithm>
#include <cmath>

#include "pixmaps/Pixel.h"
#include "values/SymbolTable.h"

namespace {

// The blit mode that blends an image by its alpha.
constexpr int32_t kBlendBlit = 1;
// The alpha of the frame drawn round a hovered button.
constexpr uint32_t kHoverFrameAlpha = 104;

// Coordinates are held within this, so that the frame's one-pixel margin and the sums below
// never overflow whatever an owner writes into the record.
constexpr int64_t kCoordinateLimit = int64_t{1} << 30;

// Takes 64 bits so that callers can form sums and differences of two 32-bit coordinates without
// wrapping and have them clamped only here, before narrowing.
int32_t HeldCoordinate(int64_t value) {
    return static_cast<int32_t>(std::clamp(value, -kCoordinateLimit, kCoordinateLimit));
}

// start + trunc((end - start) x value). A value that is no number (the owner writes it) leaves
// the knob at start.
int32_t AlongSlider(int32_t start, int32_t end, float value) {
    // With start 10, end 110 and value 0.255 the offset is 25.5 and the result 35; with the ends
    // swapped it is -25.5, cut to -25, and the result is 85.
    const float offset = static_cast<float>(int64_t{end} - start) * value;
    // An infinite value between equal ends also ends up here, as zero times infinity is no number.
    // The clamp below would pass it through, and converting it to an integer is undefined.
    if (std::isnan(offset)) return HeldCoordinate(start);
    // Clamped while still a float, because converting a float beyond the integer's range is
    // undefined too.
    const float held = std::clamp(offset, -static_cast<float>(kCoordinateLimit),
                                  static_cast<float>(kCoordinateLimit));
    return HeldCoordinate(int64_t{start} + static_cast<int64_t>(held));
}

// ButtonImage compares Symbol pointers to decide whether to reload, so names have to come from the
// one table. Null stands for a look without a file.
Symbol* InternedFileName(const wchar_t* name) {
    if (name == nullptr || *name == 0) return nullptr;
    return SymbolTable::defaultTable()->intern(name);
}

}  // namespace

Button::Button(WindowPoint topLeft, WindowSize extent, const ButtonColours& normal,
               const ButtonColours& highlight, bool withHoverFrame, ButtonRendererApi* owner)
    : position(topLeft),
      size(extent),
      hoverFrame(withHoverFrame),
      normalColours(normal),
      highlightColours(highlight),
      renderer(owner) {}

Result Button::setImageSet(int32_t index, const wchar_t* normalFile, const wchar_t* lightFile,
                           const wchar_t* darkFile) {
    if (index < 0 || index >= kButtonImageSetCount) return 1;
    // All three looks are replaced together: a name left out clears that look instead of keeping
    // its earlier file.
    imageSets[static_cast<size_t>(index)].setFiles(InternedFileName(normalFile),
                                                   InternedFileName(lightFile),
                                                   InternedFileName(darkFile), size);
    return Ok;
}

// The looks keep their file names, so preparing one after this loads its file again.
void Button::destroyImages() {
    for (ButtonImageSet& set : imageSets) set.release();
}

WindowPoint Button::currentPosition() const {
    if (mode != ButtonModeSlider) return {HeldCoordinate(position.x), HeldCoordinate(position.y)};
    return {AlongSlider(position.x, endPosition.x, value),
            AlongSlider(position.y, endPosition.y, value)};
}

bool Button::contains(WindowPoint point) const {
    const WindowPoint p = currentPosition();
    // The far edges are summed in 64 bits, as the owner may write any size. A button at x 100 with
    // width 20 covers 100 to 119; a zero or negative size contains nothing.
    return p.x <= point.x && int64_t{point.x} < int64_t{p.x} + size.width && p.y <= point.y &&
           int64_t{point.y} < int64_t{p.y} + size.height;
}

int32_t Button::currentLook() const {
    if (pressed) return ButtonLookDark;
    return hovered ? ButtonLookLight : ButtonLookNormal;
}

bool Button::isHighlighted() const {
    // A plain button held with the pointer outside is not highlighted: pressed is false then, and
    // held counts for sliders only.
    return hovered || pressed || (mode == ButtonModeSlider && held);
}

void Button::handleMouse(WindowPoint point, bool buttonDown, bool reset) {
    const bool wasPressed = pressed;
    const bool wasHovered = hovered;
    const bool wasHeld = held;
    const float oldValue = value;
    clicked = false;
    // Tested before anything moves, so a slider is hit where its knob stood at the start of this
    // update.
    const bool inside = contains(point);

    // Clearing held sends this update through the first branch below. A mouse button that was
    // already down cannot press again there, but a new press inside still takes hold.
    if (reset) {
        pressed = false;
        hovered = false;
        held = false;
    }
    if (!held) {
        // Only the change from up to down starts a press, so dragging onto the button with the
        // mouse button already down does nothing.
        if (buttonDown && !lastButtonDown && inside) {
            pressed = true;
            held = true;
            hovered = false;
            const WindowPoint p = currentPosition();
            // Grabbing a knob at x 100 with the pointer at 105 stores 5, so a pointer at 125 later
            // puts the knob at 120. The value itself first moves in the next update.
            grabOffset = {HeldCoordinate(int64_t{point.x} - p.x),
                          HeldCoordinate(int64_t{point.y} - p.y)};
        } else {
            pressed = false;
            hovered = inside && !buttonDown;
        }
    } else if (mode == ButtonModePlain) {
        followPlainButton(inside, buttonDown);
    } else if (mode == ButtonModeSlider) {
        followSlider(point, buttonDown);
        // Letting go counts as a click even when the value never moved.
        clicked = value != oldValue || (wasHeld && !held);
    } else {
        // A held button of no known mode keeps its state.
        lastButtonDown = buttonDown;
        return;
    }
    // Compared with the state from before the reset, so a hover dropped by it is reported, unless
    // this same update restores it.
    changed = pressed != wasPressed || hovered != wasHovered || held != wasHeld ||
              (mode == ButtonModeSlider && value != oldValue);
    lastButtonDown = buttonDown;
}

void Button::followPlainButton(bool inside, bool buttonDown) {
    if (buttonDown) {
        // Moving out while held un-presses the button; moving back in presses it again.
        pressed = inside;
        hovered = false;
        return;
    }
    // Reached on release. Letting go outside ends the hold without a click, which lets the user
    // back out of a press.
    clicked = inside;
    hovered = inside;
    pressed = false;
    held = false;
}

void Button::followSlider(WindowPoint point, bool buttonDown) {
    // The point of the release is ignored: the value stays as the last update with the button down
    // left it.
    if (!buttonDown) {
        pressed = false;
        hovered = false;
        held = false;
        return;
    }
    value = sliderValueAt(point);
    hovered = false;
}

float Button::sliderValueAt(WindowPoint point) const {
    // The knob's top-left follows the pointer where it was grabbed.
    const auto knobX = static_cast<float>(int64_t{point.x} - grabOffset.x);
    const auto knobY = static_cast<float>(int64_t{point.y} - grabOffset.y);
    float fraction = 0.0f;
    // The x axis decides whenever the ends differ in x, and y is then ignored. Ends that coincide
    // give 0 instead of a division by zero.
    if (endPosition.x != position.x) {
        fraction = (knobX - static_cast<float>(position.x)) /
                   static_cast<float>(int64_t{endPosition.x} - position.x);
    } else if (endPosition.y != position.y) {
        fraction = (knobY - static_cast<float>(position.y)) /
                   static_cast<float>(int64_t{endPosition.y} - position.y);
    }
    // Dragging past an end stops there, and rounding then starts from a fraction within 0 to 1.
    fraction = std::clamp(fraction, 0.0f, 1.0f);
    if (steps == 0) return fraction;
    const auto count = static_cast<float>(steps);
    // With ends at 100 and 300 and the knob at 160 the fraction is 0.3; 4 steps make that 1.2,
    // rounded to 1, so the value is 0.25.
    return static_cast<float>(RoundHalfEven(count * fraction)) / count;
}

void Button::draw(const Pixmap& target) {
    const WindowPoint p = currentPosition();
    if (renderer == nullptr || !renderer->rendersButton(*this)) drawOwnPicture(target, p);
    // Called whether or not the renderer replaced the picture, and after it, so whatever it draws
    // lands on top.
    if (renderer != nullptr) {
        const bool lit = pressed || hovered;
        renderer->drawButton(*this, target, p, size, pressed, hovered,
                             lit ? highlightColours : normalColours);
    }
}

void Button::drawOwnPicture(const Pixmap& target, WindowPoint topLeft) {
    const bool knownSet = imageSetIndex >= 0 && imageSetIndex < kButtonImageSetCount;
    // The normal file alone chooses between image and box. A look without its own file then draws
    // nothing, not the box.
    if (knownSet && imageSets[static_cast<size_t>(imageSetIndex)].hasNormalFile()) {
        ButtonImageSet& set = imageSets[static_cast<size_t>(imageSetIndex)];
        const int32_t look = currentLook();
        // The owner may have changed size since the last draw. Unchanged looks return early, so
        // calling this at each draw costs little.
        set.prepareLook(look, size);
        const Pixmap& scaled = set.look(look).scaled();
        // Preparing scales the look to the button's size, or leaves it empty when it cannot.
        if (scaled.pixels != nullptr) scaled.blit(target, topLeft.x, topLeft.y, kBlendBlit);
    } else {
        const Pixmap area = target.clipRect(topLeft.x, topLeft.y, size.width, size.height);
        if (pressed) {
            // Pressed, the edges swap, so the box looks pushed in.
            area.drawFilledFrame(highlightColours.dark, highlightColours.light,
                                 highlightColours.fill);
        } else if (hovered) {
            area.drawFilledFrame(highlightColours.light, highlightColours.dark,
                                 highlightColours.fill);
        } else {
            area.drawFilledFrame(normalColours.light, normalColours.dark, normalColours.fill);
        }
    }
    if (hoverFrame && hovered) {
        // One pixel more on each side: a 20 by 10 button gets a 22 by 12 frame. The sum is 64-bit
        // and clamped because size comes unchecked from the owner.
        const int64_t w = std::clamp<int64_t>(int64_t{size.width} + 2, 0, kCoordinateLimit);
        const int64_t h = std::clamp<int64_t>(int64_t{size.height} + 2, 0, kCoordinateLimit);
        target
            .clipRect(topLeft.x - 1, topLeft.y - 1, static_cast<int32_t>(w),
                      static_cast<int32_t>(h))
            .drawBevelFrame(normalColours.light, normalColours.dark, kHoverFrameAlpha);
    }
}

Button* newButtonState(WindowPoint position, WindowSize size, const ButtonColours& normalColours,
                       const ButtonColours& highlightColours, bool hoverFrame,
                       ButtonRendererApi* renderer) {
    return new Button(position, size, normalColours, highlightColours, hoverFrame, renderer);
}

Button* newSliderButtonState(WindowPoint position, WindowSize size,
                             const ButtonColours& normalColours,
                             const ButtonColours& highlightColours, bool hoverFrame,
                             ButtonRendererApi* renderer, WindowPoint endPosition, float value) {
    Button* button =
        newButtonState(position, size, normalColours, highlightColours, hoverFrame, renderer);
    button->endPosition = endPosition;
    // Stored as given, so a value outside 0 to 1 puts the knob beyond its ends until a drag sets
    // it. Steps stays 0, which leaves the slider continuous until the owner sets it.
    button->value = value;
    button->mode = ButtonModeSlider;
    return button;
}

void DeleteButton(Button* button) {
    delete button;
}
