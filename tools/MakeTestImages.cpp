// make-test-images: writes the image files of the self-tests into a folder (data/unitTest), so
// that they can be made again: the JPEG through the system's own encoder, the lossless formats
// through the image library.
//
//   make-test-images FOLDER
#include <IL/il.h>

#include <cstdio>
#include <string>
#include <vector>

#include "pixmaps/Pixel.h"
#include "rendering/ImageFile.h"

namespace {

bool WriteFile(const std::string& path, const char* bytes, size_t size) {
    FILE* file = std::fopen(path.c_str(), "wb");
    if (file == nullptr) return false;
    const bool written = std::fwrite(bytes, 1, size, file) == size;
    return std::fclose(file) == 0 && written;
}

// Test.jpg, 32 x 32: two black rows on top, then red on the left half and green on the right.
// The decoding test reads a dark pixel at (0, 0) and a red one at (1, 3); read bottom-up, the
// image would be red at (0, 0). The black rows are as high as a block of subsampled colour, so
// the red does not bleed into them.
bool WriteTestJpeg(const std::string& folder) {
    std::vector<uint32_t> pixels(32 * 32);
    const Pixmap image{32, 32, pixels.data(), 32};
    image.fill(0xFF00C000);
    image.clipRect(0, 0, 16, 32).fill(0xFFFF0000);
    image.clipRect(0, 0, 32, 2).fill(0xFF000000);
    char* jpeg = nullptr;
    int32_t length = 0;
    if (NewJpgFromPixmap(image, &jpeg, &length) != Ok) return false;
    const bool written = WriteFile(folder + "/Test.jpg", jpeg, static_cast<size_t>(length));
    DeleteImageData(jpeg);
    return written;
}

// Four quadrants, the bottom-right one half transparent, so that a decoder's channel order,
// alpha and orientation all show.
std::vector<uint32_t> QuadrantPixels(int32_t size) {
    std::vector<uint32_t> pixels(static_cast<size_t>(size) * size);
    const Pixmap image{size, size, pixels.data(), size};
    const int32_t half = size / 2;
    image.clipRect(0, 0, half, half).fill(0xFFFF0000);
    image.clipRect(half, 0, half, half).fill(0xFF00FF00);
    image.clipRect(0, half, half, half).fill(0xFF0000FF);
    image.clipRect(half, half, half, half).fill(0x80336699);
    return pixels;
}

bool WriteLossless(const std::string& path, ILenum type, int32_t size) {
    std::vector<uint32_t> pixels = QuadrantPixels(size);
    InitImageLibrary();
    ILuint name = 0;
    ilGenImages(1, &name);
    ilBindImage(name);
    bool written = false;
    if (ilTexImage(static_cast<ILuint>(size), static_cast<ILuint>(size), 1, 4, IL_BGRA,
                   IL_UNSIGNED_BYTE, pixels.data()) != IL_FALSE) {
        ilRegisterOrigin(IL_ORIGIN_UPPER_LEFT);
        // Saved to the file directly: the library cannot write TIFF into memory.
        ilEnable(IL_FILE_OVERWRITE);
        written = ilSave(type, path.c_str()) != IL_FALSE;
    }
    ilDeleteImages(1, &name);
    return written;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: make-test-images FOLDER\n");
        return 2;
    }
    const std::string folder = argv[1];
    const bool made = WriteTestJpeg(folder) && WriteLossless(folder + "/Icon48.png", IL_PNG, 48) &&
                      WriteLossless(folder + "/Icon16.tif", IL_TIF, 16) &&
                      WriteLossless(folder + "/Icon16.psd", IL_PSD, 16);
    if (!made) {
        std::fprintf(stderr, "make-test-images: cannot write the images into %s\n", argv[1]);
        return 1;
    }
    return 0;
}
