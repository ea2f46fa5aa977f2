// ImageHeader: the size an image file declares, read from its header before the image library
// sees the data, with the header fields whose meaning the library's decoding loses. The library
// sizes its buffers from these fields in 32-bit arithmetic, so a file that claims huge
// dimensions would make it write past a short buffer; such files are refused here, as are data
// whose signature is not that of the format they are decoded as.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

enum class ImageFileType { Jpg, Png, Psd, Tif };

// What the four channels of a JPEG hold: ink amounts (cyan, magenta, yellow, black), or the same
// inverted, as files with Adobe's marker keep them. The library hands both over as stored.
enum class JpegInk { None, Cmyk, InvertedCmyk };

struct ImageDimensions {
    uint32_t width = 0;
    uint32_t height = 0;
    JpegInk ink = JpegInk::None;
    // TIFF: the offsets of the bytes that mark a directory's alpha as unassociated (straight),
    // the low byte of the ExtraSamples value 2.
    std::vector<size_t> straightAlphaMarks;
};

// False when the data do not start as the type's files do, their header ends early or (PNG)
// their chunks, (PSD) their sections or image resources, (JPEG) their comment or application
// segments run past the data.
bool ImageDimensionsFromData(ImageFileType type, const unsigned char* data, size_t size,
                             ImageDimensions& out);
