// ImageHeader: the size an image file declares, read from its header before the image library
// sees the data. The library sizes its buffers from these fields in 32-bit arithmetic, so a file
// that claims huge dimensions would make it write past a short buffer; such files are refused
// here, as are data whose signature is not that of the format they are decoded as.
#pragma once

#include <cstddef>
#include <cstdint>

enum class ImageFileType { Jpg, Png, Psd, Tif };

struct ImageDimensions {
    uint32_t width = 0;
    uint32_t height = 0;
};

// False when the data do not start as the type's files do, their header ends early or (PNG)
// their chunks run past the data.
bool ImageDimensionsFromData(ImageFileType type, const unsigned char* data, size_t size,
                             ImageDimensions& out);
