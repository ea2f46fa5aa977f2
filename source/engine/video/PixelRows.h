// PixelRows: a pixmap packed into rows of bytes, as the video writers hand frames to their files:
// three bytes a pixel in R, G, B or B, G, R order, or the 32-bit pixels as they are, top row
// first or (as bitmaps are stored) bottom row first.
#pragma once

#include <cstddef>
#include <cstdint>

#include "maths/Common.h"

struct Pixmap;

// The byte orders of packed pixels. Rgb and Bgr take three bytes a pixel; AsIs takes four, the
// pixel word copied whole, its top byte included.
enum PixelRowOrder : int32_t { PixelRowOrderAsIs = 0, PixelRowOrderRgb = 1, PixelRowOrderBgr = 2 };

// Packs every pixel of the pixmap (a view too: its stride is followed) into the buffer, row
// after row without padding; bottomUp writes the last row first. 1, the buffer untouched, when
// bufferSize is not width x height x bytesPerPixel or bytesPerPixel does not fit the order.
Result CopyPixmapToPixelRows(const Pixmap& pixmap, uint8_t* buffer, size_t bufferSize,
                             bool bottomUp, int32_t bytesPerPixel, int32_t order);
