// Tests of pixmaps to and from JPEG data.
#include <IL/il.h>

#include <cstring>
#include <vector>

#include "CppUnitLite/TestHarness.h"
#include "pixmaps/Pixel.h"
#include "pixmaps/PixmapTestHelpers.h"
#include "platform/DataDirectory.h"
#include "platform/Files.h"
#include "rendering/ImageFile.h"

namespace {

// Owns what a test loads, so that a check ending the test early frees it too.
struct OwnedBytes {
    char* bytes = nullptr;
    OwnedBytes() = default;
    OwnedBytes(const OwnedBytes&) = delete;
    OwnedBytes& operator=(const OwnedBytes&) = delete;
    ~OwnedBytes() { FreeCharBuffer(&bytes); }
};

struct OwnedImageData {
    char* data = nullptr;
    OwnedImageData() = default;
    OwnedImageData(const OwnedImageData&) = delete;
    OwnedImageData& operator=(const OwnedImageData&) = delete;
    ~OwnedImageData() { DeleteImageData(data); }
};

}  // namespace

// The condition texts are part of the tests' reports; they are kept exactly as written.
// clang-format off
TEST(ConvertJpegToPixmapSimple) {
    wchar_t path[2000];
    JoinPath(path, 2000, DataDirectory(), L"unitTest/Test.jpg");
    OwnedBytes file;
    int32_t size = 0;
    LoadBinaryFile(&file.bytes, &size, path);
    OwnedPixmap decoded;
    Pixmap& pm = decoded.pixmap;
    NewPixmapFromJpg(file.bytes, size, &pm);
    CHECK_EQUAL(32, pm.width);
    CHECK_EQUAL(32, pm.height);
    CHECK(BlueFromPixel(pm.pixelAtPosition(0,0)) < 0x20);
    CHECK(GreenFromPixel(pm.pixelAtPosition(0,0)) < 0x20);
    CHECK(RedFromPixel(pm.pixelAtPosition(0,0)) < 0x20);
    CHECK_EQUAL(255, AlphaFromPixel(pm.pixelAtPosition(0, 0)));
    CHECK(BlueFromPixel(pm.pixelAtPosition(1,3)) < 0x20);
    CHECK(GreenFromPixel(pm.pixelAtPosition(1,3)) < 0x20);
    CHECK(RedFromPixel(pm.pixelAtPosition(1,3)) > 0xD0);
    CHECK_EQUAL(255, AlphaFromPixel(pm.pixelAtPosition(1, 3)));
}

TEST(ConvertPixmapToJpegChecksArguments) {
    uint32_t pixel = 0;
    Pixmap pm{1, 1, &pixel, 1};
    char* buf = nullptr;
    int32_t bufLen = 0;
    CHECK_NOT_EQUAL(NewJpgFromPixmap(pm, NULL, &bufLen), Ok);
    CHECK_NOT_EQUAL(NewJpgFromPixmap(pm, &buf, NULL), Ok);
    pm = Pixmap{0, 0, &pixel, 0};
    CHECK_NOT_EQUAL(NewJpgFromPixmap(pm, &buf, &bufLen), Ok);
}

TEST(ConvertPixmapToJpegConvertsSimpleImage) {
    std::vector<uint32_t> pixels(512);
    const Pixmap pm{32, 16, pixels.data(), 32};
    pm.fill(0xFFFF00FF);
    OwnedImageData jpeg;
    int32_t bufLen = 0;
    CHECK_EQUAL(0, NewJpgFromPixmap(pm, &jpeg.data, &bufLen));
    const void* buf = jpeg.data;
    CHECK_NOT_EQUAL(NULL, buf);
    CHECK_NOT_EQUAL(0, bufLen);
    if (jpeg.data != nullptr) {
        CHECK_EQUAL_HEX(0xFF, static_cast<unsigned char>(jpeg.data[0]));
        CHECK_EQUAL_HEX(0xD8, static_cast<unsigned char>(jpeg.data[1]));
    }
}

TEST(PixmapJpegConversionsRoundtrip) {
    std::vector<uint32_t> pixels(512);
    const Pixmap source{16, 32, pixels.data(), 16};
    source.fill(0xFF000000);
    source.clipRect(5, 5, 5, 5).fill(0xFF0000FF);
    OwnedImageData jpeg;
    int32_t length = 0;
    CHECK_EQUAL(0, NewJpgFromPixmap(source, &jpeg.data, &length));
    OwnedPixmap decoded;
    Pixmap& dest = decoded.pixmap;
    NewPixmapFromJpg(jpeg.data, length, &dest);
    CHECK_EQUAL(16, dest.width);
    CHECK_EQUAL(32, dest.height);
    CHECK(BlueFromPixel(dest.pixelAtPosition(0,0)) < 0x20);
    CHECK(GreenFromPixel(dest.pixelAtPosition(0,0)) < 0x20);
    CHECK(RedFromPixel(dest.pixelAtPosition(0,0)) < 0x20);
    CHECK_EQUAL(255, AlphaFromPixel(dest.pixelAtPosition(0, 0)));
    CHECK(BlueFromPixel(dest.pixelAtPosition(8,8)) > 0xD0);
    CHECK(GreenFromPixel(dest.pixelAtPosition(8,8)) < 0x20);
    CHECK(RedFromPixel(dest.pixelAtPosition(8,8)) < 0x20);
    CHECK_EQUAL(255, AlphaFromPixel(dest.pixelAtPosition(8, 8)));
}
// clang-format on

namespace {

// The JPEG of the pixmap as the library gives it after measuring it first: the bytes the
// encoder must give however it finds the room.
std::vector<char> MeasuredJpg(const Pixmap& pixmap) {
    InitImageLibrary();
    ILuint name = 0;
    ilGenImages(1, &name);
    ilBindImage(name);
    ilTexImage(static_cast<ILuint>(pixmap.width), static_cast<ILuint>(pixmap.height), 1, 4, IL_BGRA,
               IL_UNSIGNED_BYTE, pixmap.pixels);
    ilRegisterOrigin(IL_ORIGIN_UPPER_LEFT);
    std::vector<char> bytes(ilSaveL(IL_JPG, nullptr, 0));
    bytes.resize(ilSaveL(IL_JPG, bytes.data(), static_cast<ILuint>(bytes.size())));
    ilDeleteImages(1, &name);
    return bytes;
}

}  // namespace

// The encoder's JPEG is the library's own for the pixmap (measured, then encoded from the
// pixmap's BGRA) byte for byte, whole down to its end marker: for a dark frame with sparks and
// for noise, for widths that leave pixels after the last group of four, and for noise wide enough
// that its JPEG outgrows the encoder's first buffer twice.
TEST(JpegIsTheLibrarysOwnByteForByte) {
    for (const int32_t width : {128, 127, 1, 800}) {
        constexpr int32_t kHeight = 96;
        std::vector<uint32_t> sky(static_cast<size_t>(width) * kHeight);
        std::vector<uint32_t> noise(sky.size());
        uint32_t state = 5;
        for (size_t i = 0; i < sky.size(); ++i) {
            state = state * 1664525u + 1013904223u;
            const auto band = static_cast<uint32_t>(i / 2048);
            sky[i] = (state >> 24) < 4 ? 0xFFFFE0A0u : 0xFF000000u | band << 16 | band;
            noise[i] = state;
        }
        for (std::vector<uint32_t>* pixels : {&sky, &noise}) {
            const Pixmap pixmap{width, kHeight, pixels->data(), width};
            OwnedImageData jpeg;
            int32_t length = 0;
            CHECK_EQUAL(Ok, NewJpgFromPixmap(pixmap, &jpeg.data, &length));
            const std::vector<char> expected = MeasuredJpg(pixmap);
            CHECK_EQUAL(static_cast<int32_t>(expected.size()), length);
            if (jpeg.data == nullptr || length != static_cast<int32_t>(expected.size())) continue;
            CHECK(std::memcmp(expected.data(), jpeg.data, expected.size()) == 0);
            CHECK_EQUAL_HEX(0xFF, static_cast<unsigned char>(jpeg.data[length - 2]));
            CHECK_EQUAL_HEX(0xD9, static_cast<unsigned char>(jpeg.data[length - 1]));
        }
    }
}
