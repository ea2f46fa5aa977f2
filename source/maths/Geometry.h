// Geometry: cutting 2-D segments at horizontal lines, as the renderer does to keep a line within
// the rows of a pixmap (y is the row coordinate).
#pragma once

#include "maths/Vec2.h"

// Whether segment a–b crosses the height h. aAbove and bAbove tell whether each end lies at or
// above h (an end exactly at h counts as above, so a segment lying on h does not cross it).
// Only when it returns true is crossing written: the midpoint of the x values for ends less than
// 1e-6 apart in y, else the point interpolated linearly between them.
bool SegmentCrossingAtHeight(const Vec2& a, const Vec2& b, float h, Vec2& crossing, bool& aAbove,
                             bool& bAbove);

// Keeps the part of segment a–b whose y lies in [0, height): an end below 0 is replaced by the
// crossing at 0, an end at or above height by the crossing at height; x is not clipped (width is
// taken for the renderer's convenience and not used). False, with the outputs unwritten, when the
// whole segment lies below 0 or at or above height.
bool ClipSegmentToHeightBand(const Vec2& a, const Vec2& b, Vec2& outA, Vec2& outB, int width,
                             int height);
