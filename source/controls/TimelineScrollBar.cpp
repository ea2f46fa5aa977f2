// Timeline: the scroll-bar strip below the upper area: the arrow buttons, the track between its
// caps and the thumb with its ends and grip, each drawn from the timeline's images.
#include <array>

#include "controls/Timeline.h"
#include "controls/TimelineColours.h"
#include "controls/TimelineDrawing.h"
#include "rendering/Button.h"

using timeline::FillRect;

namespace {

// The strip's rows from its top: the track's colour in each (0 where the strip's background
// shows), and the thumb's normal and active colours (0 outside its rows 4 to 19).
struct StripRow {
    uint32_t track;
    uint32_t thumb;
    uint32_t activeThumb;
};
constexpr uint32_t kTrackFill = 0x363B2D;
constexpr std::array<StripRow, 22> kStripRows = {{
    {0, 0, 0},
    {0, 0, 0},
    {0x3E4238, 0, 0},
    {0x3D4135, 0, 0},
    {kTrackFill, 0x868784, 0xD1D1CE},
    {kTrackFill, 0x6E6F6A, 0xB6B7B1},
    {kTrackFill, 0x5F605A, 0x9E9F97},
    {kTrackFill, 0x5F605A, 0x9E9F97},
    {kTrackFill, 0x5F605A, 0x9E9F97},
    {kTrackFill, 0x5F605A, 0x9E9F97},
    {kTrackFill, 0x5F605A, 0x9E9F97},
    {kTrackFill, 0x5F605A, 0x9E9F97},
    {kTrackFill, 0x5F605A, 0x9E9F97},
    {kTrackFill, 0x5F605A, 0x9E9F97},
    {kTrackFill, 0x5F605A, 0x9E9F97},
    {kTrackFill, 0x5F605A, 0x9E9F97},
    {kTrackFill, 0x5F605A, 0x9E9F97},
    {kTrackFill, 0x5F605A, 0x9E9F97},
    {kTrackFill, 0x434440, 0x70706B},
    {kTrackFill, 0x181817, 0x282826},
    {0x23271D, 0, 0},
    {0x0F100C, 0, 0},
}};
// The thumb's end images are 15 pixels wide; the track's caps end at 73 and start at W - 136.
constexpr int32_t kThumbEndWidth = 15;
constexpr int32_t kTrackStart = 73;
constexpr int32_t kBlendNonZero = 1;
constexpr int32_t kCopy = 3;

}  // namespace

void Timeline::drawScrollBar(const Pixmap& strip, const Pixmap& target, int32_t scrollBarPart,
                             int32_t thumbX, int32_t thumbWidth) {
    strip.fill(TimelineColour(TimelineScrollStripColour));
    if (image(TimelineTrackLeftCap) == nullptr) return;
    scrollBarActive_ = scrollBarPart != TimelineScrollBarNone;
    const int32_t w = strip.width;
    for (Button* arrow : {leftArrow_, rightArrow_}) arrow->size = {20, 20};
    leftArrow_->position = {42, scrollBarTop_ + 2};
    rightArrow_->position = {w - 125, scrollBarTop_ + 2};
    leftArrow_->draw(target);
    rightArrow_->draw(target);
    image(TimelineTrackLeftCap)->blit(strip, 63, 2, kCopy);
    if (const Pixmap* cap = image(TimelineTrackRightCap)) cap->blit(strip, w - 136, 2, kCopy);
    const int32_t trackEnd = w - 136;
    const bool active = scrollBarPart == TimelineThumbBody;
    const int32_t bodyStart = thumbX + kThumbEndWidth;
    const int32_t bodyEnd = thumbX + thumbWidth - kThumbEndWidth;
    for (int32_t row = 0; row < static_cast<int32_t>(kStripRows.size()); ++row) {
        const StripRow& colours = kStripRows[static_cast<size_t>(row)];
        if (colours.track != 0)
            FillRect(strip, kTrackStart, row, trackEnd - kTrackStart, 1, colours.track);
        if (colours.thumb != 0) {
            FillRect(strip, bodyStart, row, bodyEnd - bodyStart, 1,
                     active ? colours.activeThumb : colours.thumb);
        }
    }
    const Pixmap* left =
        image(scrollBarPart == TimelineThumbLeftEnd ? TimelineThumbLeftActive : TimelineThumbLeft);
    const Pixmap* right = image(scrollBarPart == TimelineThumbRightEnd ? TimelineThumbRightActive
                                                                       : TimelineThumbRight);
    if (left != nullptr) left->blit(strip, thumbX, 4, kBlendNonZero);
    if (right != nullptr)
        right->blit(strip, thumbX + thumbWidth - kThumbEndWidth, 4, kBlendNonZero);
    if (const Pixmap* grip = image(active ? TimelineGripActive : TimelineGrip)) {
        grip->blit(strip, thumbX + kThumbEndWidth + (thumbWidth - 40) / 2, 7, kCopy);
    }
}

void Timeline::drawButton(const Button& button, const Pixmap& target, WindowPoint position,
                          WindowSize, bool pressed, bool hovered, const ButtonColours&) {
    int32_t first = 0;
    if (&button == leftArrow_) {
        first = TimelineLeftArrow;
    } else if (&button == rightArrow_) {
        first = TimelineRightArrow;
    } else {
        return;
    }
    // The images of an arrow run normal, pressed, hovered.
    const int32_t look = pressed ? 1 : hovered ? 2 : 0;
    if (const Pixmap* picture = image(first + look)) {
        picture->blit(target, position.x, position.y, kCopy);
    }
}
