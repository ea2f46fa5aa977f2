// JpegWriter: a pixmap encoded as a baseline JPEG through libjpeg, straight from its BGRA words.
#pragma once

#include <cstdint>

#include "maths/Common.h"

struct Pixmap;

// The pixmap (stride equal to its width, sides within a JPEG frame's) encoded at the quality
// (1-100) with the library's defaults otherwise: JFIF, YCbCr sampled 2 x 2, the standard
// Huffman tables. The bytes go into a new malloc buffer; 1 and the outputs untouched on failure.
Result WriteJpeg(const Pixmap& pixmap, int quality, char** outData, int32_t* outLength);
