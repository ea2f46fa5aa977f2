// TiffDecoder: TIFF data in memory decoded through libtiff into a pixmap of our own. The image
// library's TIFF loader sizes its buffers from what it makes of the file's fields, and libtiff
// then wrote past them for files whose fields disagree; here libtiff fills a buffer of exactly the
// pixels the first directory declares, which must fit the loader's pixel cap, and every block it
// allocates on the way is held to a bound.
#pragma once

#include <cstddef>

#include "maths/Common.h"

struct Pixmap;

// The first directory's image, top row first, as straight 0xAARRGGBB pixels (opaque where the
// file has no alpha); 1, out untouched, when the data are no TIFF libtiff can decode whole or the
// image is larger than kMaxImagePixels. Alpha marked associated passes through unchanged.
Result NewPixmapFromTiffData(const unsigned char* data, size_t size, Pixmap* out);
