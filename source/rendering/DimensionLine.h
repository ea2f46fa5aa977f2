// DimensionLine: a measuring line between two points, with optional arrow heads and a label
// centred on it, as the player controls draw beside their sliders to show a height or a wind
// speed. Plain lines in one colour, clipped to the pixmap.
#pragma once

#include <cstdint>

struct Pixmap;
struct WindowPoint;

// No box behind the label.
inline constexpr uint32_t kNoLabelBackground = 0xFFFFFFFFu;

// The line from `from` to `to`, with an arrow head and a cross tick at either end that asks for
// one (arrowAtFrom, arrowAtTo). With a label (a wide text, or null) the line leaves a gap for it
// round the midpoint, 16 pixels along a line steeper than 45 degrees and the label's width + 8
// along a flatter one, and the label is written at the midpoint on a box of labelBackground
// (kNoLabelBackground for none). Nothing is drawn when the line is shorter than the label's
// width + 16.
void DrawDimensionLine(const Pixmap& target, const WindowPoint& from, const WindowPoint& to,
                       bool arrowAtFrom, const wchar_t* label, bool arrowAtTo, uint32_t colour,
                       uint32_t labelBackground);
