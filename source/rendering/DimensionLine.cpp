// DimensionLine: the line, its gap, arrow heads and label, in whole pixels rounded to nearest.
#include "rendering/DimensionLine.h"

#include <cmath>

#include "maths/Common.h"
#include "maths/Vec2.h"
#include "pixmaps/Pixel.h"
#include "pixmaps/WindowPoint.h"
#include "rendering/BitmapText.h"

namespace {

constexpr int32_t kLabelSize = 8;
// The gap a steep line leaves for its label, whatever the label's width.
constexpr float kSteepGap = 16.0f;
constexpr float kArmLength = 6.0f;
constexpr float kTickLength = 4.0f;
constexpr float kCos45 = 0.70710678f;

int32_t Rounded(float value) {
    return Int32TruncatedFromDouble(RoundHalfEven(value));
}

WindowPoint RoundedPoint(float x, float y) {
    return {Rounded(x), Rounded(y)};
}

WindowPoint Plus(const WindowPoint& p, const WindowPoint& d) {
    return {p.x + d.x, p.y + d.y};
}

WindowPoint Minus(const WindowPoint& p, const WindowPoint& d) {
    return {p.x - d.x, p.y - d.y};
}

void Line(const Pixmap& target, const WindowPoint& a, const WindowPoint& b, uint32_t colour) {
    target.drawLine(a.x, a.y, b.x, b.y, colour);
}

// An arrow arm: the direction turned by 45 degrees one way (side 1) or the other (side -1),
// kArmLength long.
WindowPoint Arm(const Vec2& direction, float side) {
    Vec2 turned{(direction.x - side * direction.y) * kCos45,
                (side * direction.x + direction.y) * kCos45};
    turned.normalize();
    return RoundedPoint(turned.x * kArmLength, turned.y * kArmLength);
}

// An arrow head at the end point, its arms opening along inward (the unit direction from the end
// into the line), and the cross tick through the end.
void DrawArrowHead(const Pixmap& target, const WindowPoint& end, const Vec2& inward,
                   const WindowPoint& tick, uint32_t colour) {
    const WindowPoint tip = Plus(end, RoundedPoint(inward.x, inward.y));
    Line(target, tip, Plus(tip, Arm(inward, 1.0f)), colour);
    Line(target, Minus(end, tick), Plus(end, tick), colour);
    Line(target, tip, Plus(tip, Arm(inward, -1.0f)), colour);
}

}  // namespace

void DrawDimensionLine(const Pixmap& target, const WindowPoint& from, const WindowPoint& to,
                       bool arrowAtFrom, const wchar_t* label, bool arrowAtTo, uint32_t colour,
                       uint32_t labelBackground) {
    const int32_t textWidth = label == nullptr ? 0 : TextWidth(kLabelSize, label);
    const float length = IntPointDistance(from, to);
    // Shorter lines have no room for the label and its arrows; this also keeps the unit vectors
    // below from dividing by a zero length.
    if (length < static_cast<float>(textWidth + 16)) return;

    const auto dx = static_cast<float>(to.x) - static_cast<float>(from.x);
    const auto dy = static_cast<float>(to.y) - static_cast<float>(from.y);
    const Vec2 middle{static_cast<float>(from.x) + dx / 2.0f,
                      static_cast<float>(from.y) + dy / 2.0f};

    if (label != nullptr) {
        const float gap =
            std::fabs(dx) < std::fabs(dy) ? kSteepGap : static_cast<float>(textWidth + 8);
        Vec2 towardsMiddle{middle.x - static_cast<float>(from.x),
                           middle.y - static_cast<float>(from.y)};
        towardsMiddle.normalize();
        const float half = gap / 2.0f;
        Line(target, from,
             RoundedPoint(middle.x - towardsMiddle.x * half, middle.y - towardsMiddle.y * half),
             colour);
        Line(target, to,
             RoundedPoint(middle.x + towardsMiddle.x * half, middle.y + towardsMiddle.y * half),
             colour);
    } else {
        Line(target, from, to, colour);
    }

    const Vec2 along{dx / length, dy / length};
    const WindowPoint tick = RoundedPoint(-kTickLength * along.y, kTickLength * along.x);
    if (arrowAtFrom) DrawArrowHead(target, from, along, tick, colour);
    if (arrowAtTo) DrawArrowHead(target, to, Vec2{-along.x, -along.y}, tick, colour);

    if (label == nullptr) return;
    const WindowPoint centre = RoundedPoint(middle.x, middle.y);
    const int32_t halfText = textWidth / 2;
    if (labelBackground != kNoLabelBackground) {
        target.clipRect(centre.x - halfText - 2, centre.y - 4, 2 * halfText + 4, 10)
            .fill(labelBackground);
    }
    DrawText(target, centre.x - halfText, centre.y - 3, kLabelSize, label, colour);
}
