// make-test-images: writes the image files of the self-tests into a folder (data/unitTest), so
// that they can be made again, the same bytes on every run: the JPEG through the system's own
// encoder, the lossless formats through the image library, and the kinds of file the system
// must decode but never writes (CMYK JPEGs, a TIFF with straight alpha) through the JPEG and
// TIFF libraries themselves.
//
//   make-test-images FOLDER
#include <IL/il.h>
#include <jpeglib.h>
#include <tiffio.h>

#include <array>
#include <cstdio>
#include <string>
#include <vector>

#include "LosslessImageFile.h"
#include "pixmaps/Pixel.h"
#include "platform/PlatformTestHelpers.h"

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

// The image library stamps a TIFF file with the time it wrote it (the DateTime tag). A fixed stamp
// in its place makes every run write the same bytes.
constexpr char kFixedTiffDateTime[] = "2000:01:01 00:00:00";

uint32_t LittleEndian(const std::string& bytes, size_t at, int count) {
    uint32_t value = 0;
    for (int i = count - 1; i >= 0; --i) {
        value = value << 8 | static_cast<uint8_t>(bytes[at + static_cast<size_t>(i)]);
    }
    return value;
}

// Rewrites the DateTime text of the first directory of a little-endian TIFF file in place; false
// when the file is not one or holds no such text of the usual length.
bool FixTiffDateTime(const std::string& path) {
    std::string bytes = FileBytes(path);
    if (bytes.size() < 8 || bytes.compare(0, 4, std::string("II*\0", 4)) != 0) return false;
    constexpr uint32_t kDateTimeTag = 306;
    constexpr uint32_t kAsciiType = 2;
    const size_t directory = LittleEndian(bytes, 4, 4);
    if (directory + 2 > bytes.size()) return false;
    const size_t entries = LittleEndian(bytes, directory, 2);
    for (size_t i = 0; i < entries; ++i) {
        const size_t entry = directory + 2 + 12 * i;
        if (entry + 12 > bytes.size()) return false;
        if (LittleEndian(bytes, entry, 2) != kDateTimeTag) continue;
        const size_t at = LittleEndian(bytes, entry + 8, 4);
        if (LittleEndian(bytes, entry + 2, 2) != kAsciiType ||
            LittleEndian(bytes, entry + 4, 4) != sizeof kFixedTiffDateTime ||
            at + sizeof kFixedTiffDateTime > bytes.size()) {
            return false;
        }
        bytes.replace(at, sizeof kFixedTiffDateTime, kFixedTiffDateTime, sizeof kFixedTiffDateTime);
        return WriteFile(path, bytes.data(), bytes.size());
    }
    return false;
}

bool WriteLossless(const std::string& path, ILenum type, int32_t size) {
    const std::vector<uint32_t> pixels = QuadrantPixels(size);
    return WriteLosslessImage(path, type, pixels.data(), size, size);
}

// CmykBlackRed.jpg and AdobeCmykBlackRed.jpg, 16 x 8: a black block, then a red one, in ink
// amounts (C, M, Y, K). The Adobe file stores them inverted, as image tools with Adobe's marker
// do; the other has no Adobe marker. Each block is one flat 8 x 8 block at the highest quality, so
// it decodes to its colour.
bool WriteCmykJpeg(const std::string& path, bool adobe) {
    constexpr int kWidth = 16;
    constexpr int kHeight = 8;
    constexpr std::array<JSAMPLE, 4> kBlack = {0, 0, 0, 255};
    constexpr std::array<JSAMPLE, 4> kRed = {0, 255, 255, 0};
    std::vector<JSAMPLE> row(kWidth * 4);
    for (int x = 0; x < kWidth; ++x) {
        const std::array<JSAMPLE, 4>& ink = x < 8 ? kBlack : kRed;
        for (int c = 0; c < 4; ++c) row[x * 4 + c] = adobe ? 255 - ink[c] : ink[c];
    }
    FILE* file = std::fopen(path.c_str(), "wb");
    if (file == nullptr) return false;
    jpeg_compress_struct info{};
    jpeg_error_mgr errors{};
    info.err = jpeg_std_error(&errors);
    jpeg_create_compress(&info);
    jpeg_stdio_dest(&info, file);
    info.image_width = kWidth;
    info.image_height = kHeight;
    info.input_components = 4;
    info.in_color_space = JCS_CMYK;
    jpeg_set_defaults(&info);
    jpeg_set_colorspace(&info, JCS_CMYK);
    info.write_Adobe_marker = adobe ? TRUE : FALSE;
    jpeg_set_quality(&info, 100, TRUE);
    jpeg_start_compress(&info, TRUE);
    while (info.next_scanline < info.image_height) {
        JSAMPROW line = row.data();
        jpeg_write_scanlines(&info, &line, 1);
    }
    jpeg_finish_compress(&info);
    jpeg_destroy_compress(&info);
    return std::fclose(file) == 0;
}

// StraightAlpha.tif, 2 x 2 RGBA with unassociated alpha, as most image tools write it: the top
// row (200, 100, 50, 128) and (10, 20, 30, 255), the bottom row fully transparent.
bool WriteStraightAlphaTiff(const std::string& path) {
    TIFF* tiff = TIFFOpen(path.c_str(), "w");
    if (tiff == nullptr) return false;
    const uint16_t extra[] = {EXTRASAMPLE_UNASSALPHA};
    TIFFSetField(tiff, TIFFTAG_IMAGEWIDTH, 2);
    TIFFSetField(tiff, TIFFTAG_IMAGELENGTH, 2);
    TIFFSetField(tiff, TIFFTAG_SAMPLESPERPIXEL, 4);
    TIFFSetField(tiff, TIFFTAG_BITSPERSAMPLE, 8);
    TIFFSetField(tiff, TIFFTAG_PHOTOMETRIC, PHOTOMETRIC_RGB);
    TIFFSetField(tiff, TIFFTAG_PLANARCONFIG, PLANARCONFIG_CONTIG);
    TIFFSetField(tiff, TIFFTAG_COMPRESSION, COMPRESSION_NONE);
    TIFFSetField(tiff, TIFFTAG_EXTRASAMPLES, 1, extra);
    TIFFSetField(tiff, TIFFTAG_ROWSPERSTRIP, 2);
    unsigned char rows[2][8] = {{200, 100, 50, 128, 10, 20, 30, 255}, {}};
    bool written = true;
    for (uint32_t y = 0; y < 2; ++y)
        written = written && TIFFWriteScanline(tiff, rows[y], y, 0) == 1;
    TIFFClose(tiff);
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
                      FixTiffDateTime(folder + "/Icon16.tif") &&
                      WriteLossless(folder + "/Icon16.psd", IL_PSD, 16) &&
                      WriteCmykJpeg(folder + "/CmykBlackRed.jpg", false) &&
                      WriteCmykJpeg(folder + "/AdobeCmykBlackRed.jpg", true) &&
                      WriteStraightAlphaTiff(folder + "/StraightAlpha.tif");
    if (!made) {
        std::fprintf(stderr, "make-test-images: cannot write the images into %s\n", argv[1]);
        return 1;
    }
    return 0;
}
