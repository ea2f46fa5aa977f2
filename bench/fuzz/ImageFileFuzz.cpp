// Fuzz target of the image decoders: the first byte picks the format, the rest is the file.
#include <cstddef>
#include <cstdint>

#include "pixmaps/Pixel.h"
#include "rendering/ImageFile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 1 || size > (1u << 24)) return 0;
    constexpr ImageFileType kTypes[] = {ImageFileType::Jpg, ImageFileType::Png, ImageFileType::Psd,
                                        ImageFileType::Tif};
    Pixmap decoded;
    if (NewPixmapFromImageData(kTypes[data[0] % 4], reinterpret_cast<const char*>(data + 1),
                               static_cast<int32_t>(size - 1), &decoded) == Ok) {
        decoded.release();
    }
    return 0;
}
