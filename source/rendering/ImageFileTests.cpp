// Tests of image files: decoding by extension, the encoder and the scaler, the icon fallbacks,
// bad input of every kind, and the names a show may use.
#include <initializer_list>
#include <iterator>
#include <string>
#include <vector>

#include "CppUnitLite/TestHarness.h"
#include "pixmaps/Pixel.h"
#include "pixmaps/PixmapTestHelpers.h"
#include "platform/DataDirectory.h"
#include "platform/DataFolderNameCases.h"
#include "platform/Files.h"
#include "platform/PlatformTestHelpers.h"
#include "platform/Utf8WcsPath.h"
#include "rendering/ImageFile.h"

namespace {

// The data directory's test image data/unitTest/<name>, read whole.
std::vector<char> TestFile(const wchar_t* name) {
    wchar_t folder[2000];
    wchar_t path[2000];
    JoinPath(folder, 2000, DataDirectory(), L"unitTest");
    JoinPath(path, 2000, folder, name);
    char* bytes = nullptr;
    int32_t size = 0;
    if (LoadBinaryFile(&bytes, &size, path) != Ok) return {};
    std::vector<char> data(bytes, bytes + size);
    FreeCharBuffer(&bytes);
    return data;
}

Result Decode(const std::vector<char>& data, Pixmap* out, const wchar_t* name) {
    return NewPixmapFromImageFileData(data.data(), static_cast<int32_t>(data.size()), out, name);
}

// A pixmap that a failed call must leave as it was.
constexpr Pixmap kUntouched{7, 7, nullptr, 7};

bool IsUntouched(const Pixmap& p) {
    return p.width == 7 && p.height == 7 && p.pixels == nullptr && p.stride == 7;
}

}  // namespace

struct ImageFileFixture : TestFixture {};

// The lossless files keep every channel and the alpha; top row first.
TEST_F(ImageFile, DecodesEachFormatTopRowFirst) {
    struct Case {
        const wchar_t* name;
        int32_t size;
        bool keepsAlpha;
    };
    constexpr Case kCases[] = {
        {L"Icon48.png", 48, true}, {L"Icon16.tif", 16, true}, {L"Icon16.psd", 16, false}};
    for (const Case& c : kCases) {
        const std::vector<char> data = TestFile(c.name);
        OwnedPixmap decoded;
        CHECK_EQUAL(Ok, Decode(data, &decoded.pixmap, c.name));
        const Pixmap& pm = decoded.pixmap;
        CHECK_EQUAL(c.size, pm.width);
        CHECK_EQUAL(c.size, pm.height);
        CHECK_EQUAL(c.size, pm.stride);
        const int32_t last = c.size - 1;
        const uint32_t mask = c.keepsAlpha ? 0xFFFFFFFFu : 0x00FFFFFFu;
        CHECK_EQUAL_HEX(0xFFFF0000 & mask, pm.pixelAtPosition(0, 0) & mask);
        CHECK_EQUAL_HEX(0xFF00FF00 & mask, pm.pixelAtPosition(last, 0) & mask);
        CHECK_EQUAL_HEX(0xFF0000FF & mask, pm.pixelAtPosition(0, last) & mask);
        CHECK_EQUAL_HEX(0x80336699 & mask, pm.pixelAtPosition(last, last) & mask);
    }
}

TEST_F(ImageFile, TypeComesFromAnExtensionAnywhereInTheName) {
    const std::vector<char> jpeg = TestFile(L"Test.jpg");
    CHECK(!jpeg.empty());
    OwnedPixmap decoded;
    CHECK_EQUAL(Ok, Decode(jpeg, &decoded.pixmap, L"photo.JPG.txt"));
    CHECK_EQUAL(32, decoded.pixmap.width);
    Pixmap out = kUntouched;
    CHECK_EQUAL(1, Decode(jpeg, &out, L"photo.Jpg"));
    CHECK_EQUAL(1, Decode(jpeg, &out, L"photo.gif"));
    CHECK_EQUAL(1, Decode(jpeg, &out, nullptr));
    // The name decides the decoder: JPEG data named as a PNG are not a PNG.
    CHECK_EQUAL(1, Decode(jpeg, &out, L"photo.png"));
    CHECK_EQUAL(true, IsUntouched(out));
}

namespace {

// The bytes of a file kept in the test, as the decoders take them.
template <size_t N>
std::vector<char> BytesOf(const unsigned char (&bytes)[N]) {
    return {std::begin(bytes), std::end(bytes)};
}

// 162 bytes of a JPEG whose frame header is followed by a comment that claims 65,278 bytes: the
// library's reader skipped toward that comment's end, past the end of the data, and never
// returned.
constexpr unsigned char kRunawayCommentJpeg[] = {
    0xFF, 0xD8, 0xFF, 0xDB, 0x00, 0x43, 0x00, 0x01, 0x01, 0x01, 0x01, 0x01, 0x01, 0x01, 0x01,
    0x01, 0x29, 0x01, 0x01, 0x01, 0x05, 0x4D, 0x4D, 0x00, 0x2A, 0x01, 0x01, 0x01, 0x01, 0x01,
    0x01, 0x01, 0x01, 0x01, 0x01, 0x01, 0x01, 0x01, 0x01, 0x01, 0x01, 0x01, 0x01, 0x01, 0x01,
    0x01, 0x01, 0x01, 0x01, 0x01, 0x01, 0x01, 0x01, 0x01, 0x01, 0x01, 0xFF, 0xFE, 0xFE, 0xFE,
    0xFE, 0xFE, 0xFE, 0xF8, 0x01, 0x01, 0x01, 0x03, 0x01, 0x01, 0x01, 0xFF, 0xC0, 0x00, 0x14,
    0x08, 0x00, 0x08, 0x00, 0x10, 0x04, 0x43, 0x00, 0x01, 0x01, 0x01, 0x01, 0x01, 0x01, 0x01,
    0x01, 0x01, 0x01, 0xFF, 0xFE, 0xFE, 0xFE, 0xFE, 0xFE, 0xFE, 0xF8, 0x01, 0x01, 0x01, 0x03,
    0x01, 0x01, 0x01, 0xFF, 0xC0, 0x00, 0x14, 0x08, 0x00, 0x08, 0x00, 0x10, 0x04, 0x43, 0x00,
    0x01, 0x05, 0x01, 0x01, 0x01, 0x01, 0x01, 0x01, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,
    0x00, 0xF9, 0x02, 0x03, 0x04, 0x05, 0x28, 0x06, 0x28, 0x06, 0x07, 0x08, 0x09, 0x0A, 0x0B,
    0xFF, 0xE4, 0x00, 0xB5, 0x10, 0x01, 0x01, 0x01, 0xFF, 0xFE, 0xFE, 0xD9,
};

// 170 bytes of a TIFF whose directory states its width twice, 43776 and then 2 pixels (33270
// high): the image library's loader had libtiff write its strips past the buffer it sized.
constexpr unsigned char kTiffStatingItsWidthTwice[] = {
    0x49, 0x49, 0x2A, 0x00, 0x18, 0x00, 0x00, 0x00, 0xC8, 0x64, 0x32, 0x80, 0x0A, 0x14, 0x1E, 0xFF,
    0x40, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x0B, 0x00, 0x00, 0x01, 0x03, 0x00, 0x01, 0x00,
    0x00, 0x00, 0x00, 0xAB, 0x00, 0x00, 0x01, 0x01, 0x03, 0x00, 0x01, 0x00, 0x00, 0x00, 0xF6, 0x81,
    0x00, 0x00, 0x02, 0x01, 0x03, 0x00, 0x04, 0x00, 0x00, 0x00, 0xA2, 0x00, 0x00, 0x00, 0x03, 0x01,
    0x03, 0x00, 0x01, 0x00, 0x00, 0x00, 0x00, 0x01, 0x06, 0x00, 0x00, 0x01, 0x03, 0x00, 0x01, 0x00,
    0x00, 0x00, 0x02, 0x00, 0x00, 0x00, 0x11, 0x01, 0x04, 0x00, 0x01, 0x00, 0x00, 0x00, 0x08, 0x00,
    0x00, 0x00, 0x15, 0x01, 0x03, 0x00, 0x01, 0x00, 0x00, 0x00, 0x04, 0x00, 0x00, 0x00, 0x16, 0x01,
    0x03, 0x00, 0x01, 0x00, 0x00, 0x00, 0x02, 0x00, 0x00, 0x00, 0x17, 0x01, 0x04, 0x00, 0x01, 0x00,
    0x00, 0x00, 0x10, 0x00, 0x00, 0x00, 0x1C, 0x01, 0x03, 0x00, 0x01, 0x00, 0x00, 0x00, 0x01, 0x00,
    0x00, 0x00, 0x28, 0xDB, 0x03, 0x00, 0x01, 0x00, 0x2C, 0x00, 0x02, 0x00, 0x00, 0x00, 0x00, 0x00,
    0x00, 0x00, 0x08, 0x00, 0x08, 0x00, 0x08, 0x00, 0x08, 0x00,
};

// 150 bytes of another TIFF stating its width twice (43776 x 47350 pixels, then 2 wide): the
// loader asked for 4 GB.
constexpr unsigned char kTiffAskingFor4Gb[] = {
    0x49, 0x49, 0x2A, 0x00, 0x18, 0x00, 0x00, 0x00, 0xC8, 0x64, 0x32, 0x80, 0x0A, 0x14, 0x1E,
    0xFF, 0x40, 0x00, 0x00, 0x00, 0x00, 0x00, 0x32, 0x80, 0x0A, 0x00, 0x00, 0x01, 0x03, 0x00,
    0x01, 0x00, 0x00, 0x00, 0x00, 0xAB, 0x00, 0x00, 0x01, 0x01, 0x03, 0x00, 0x01, 0x00, 0x00,
    0x00, 0xF6, 0xB8, 0xFF, 0xFF, 0xFF, 0x01, 0x03, 0x00, 0x04, 0x00, 0x00, 0x00, 0xA2, 0x00,
    0x00, 0x00, 0x03, 0x01, 0x03, 0x00, 0x01, 0x00, 0x00, 0x00, 0x00, 0x01, 0x06, 0x00, 0x00,
    0x01, 0x03, 0x00, 0x01, 0x00, 0x00, 0x00, 0x02, 0x00, 0x00, 0x00, 0x11, 0x01, 0x04, 0x00,
    0x01, 0x00, 0x00, 0x00, 0x08, 0x00, 0x00, 0x00, 0x15, 0x01, 0x03, 0x00, 0x01, 0x00, 0x00,
    0x00, 0x04, 0x00, 0x00, 0x00, 0x16, 0x01, 0x03, 0x00, 0x01, 0x00, 0x00, 0x00, 0x02, 0x00,
    0x00, 0x00, 0x17, 0x01, 0x04, 0x00, 0x01, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x28,
    0xDB, 0x03, 0x00, 0x01, 0x00, 0x2C, 0x02, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,
};

}  // namespace

// Truncated, empty and foreign data, and headers that claim sizes no image here can have: each
// fails with 1 and leaves the output alone. A 60000 x 60000 JPEG used to make the library write
// far past the buffer it sized in 32 bits.
TEST_F(ImageFile, BadDataFailsCleanly) {
    const std::vector<char> jpeg = TestFile(L"Test.jpg");
    const std::vector<char> png = TestFile(L"Icon48.png");
    CHECK(jpeg.size() > 200 && png.size() > 30);
    std::vector<char> hugeJpeg = jpeg;
    for (size_t i = 2; i + 9 < hugeJpeg.size(); ++i) {
        if (static_cast<unsigned char>(hugeJpeg[i]) == 0xFF &&
            static_cast<unsigned char>(hugeJpeg[i + 1]) == 0xC0) {
            for (size_t k : {i + 5, i + 7}) {
                hugeJpeg[k] = static_cast<char>(0xEA);
                hugeJpeg[k + 1] = static_cast<char>(0x60);
            }
            break;
        }
    }
    const std::vector<char> tif = TestFile(L"Icon16.tif");
    const std::vector<char> psd = TestFile(L"Icon16.psd");
    CHECK(tif.size() > 100 && psd.size() > 100);
    // Damage inside the compressed pixels, with every chunk still whole.
    std::vector<char> damagedPng = png;
    for (size_t i = 45; i < damagedPng.size() - 20; ++i)
        damagedPng[i] = static_cast<char>(~damagedPng[i]);
    // A strip past 2 GB: the library's own reader of data in memory took it for a negative
    // offset and read far outside the data. Icon16.tif keeps its strip offsets at byte 726.
    std::vector<char> farStrip = tif;
    for (size_t k : {726, 727, 728}) farStrip[k] = 0;
    farStrip[729] = static_cast<char>(0x80);
    std::vector<char> hugePng = png;
    hugePng[16] = 0x00;
    hugePng[17] = 0x01;  // 65536 wide
    hugePng[20] = 0x00;
    hugePng[21] = 0x01;  // 65536 high
    struct Case {
        std::vector<char> data;
        const wchar_t* name;
    };
    const Case kCases[] = {
        {std::vector<char>(jpeg.begin(), jpeg.begin() + static_cast<long>(jpeg.size() / 2)),
         L"cut.jpg"},
        {std::vector<char>(jpeg.begin(), jpeg.begin() + 20), L"header.jpg"},
        {std::vector<char>(png.begin(), png.begin() + static_cast<long>(png.size() - 20)),
         L"cut.png"},
        {std::vector<char>(300, 'x'), L"text.jpg"},
        {std::vector<char>(300, 'x'), L"text.tif"},
        {std::vector<char>(300, 'x'), L"text.psd"},
        {std::vector<char>(1, '\xFF'), L"byte.jpg"},
        {std::vector<char>(tif.begin(), tif.begin() + static_cast<long>(tif.size() / 2)),
         L"cut.tif"},
        {std::vector<char>(psd.begin(), psd.begin() + static_cast<long>(psd.size() / 2)),
         L"cut.psd"},
        {damagedPng, L"damaged.png"},
        {farStrip, L"far.tif"},
        {hugeJpeg, L"huge.jpg"},
        {BytesOf(kRunawayCommentJpeg), L"comment.jpg"},
        {hugePng, L"huge.png"},
        {BytesOf(kTiffStatingItsWidthTwice), L"twice.tif"},
        {BytesOf(kTiffAskingFor4Gb), L"4gb.tif"},
    };
    for (const Case& c : kCases) {
        Pixmap out = kUntouched;
        CHECK_EQUAL(1, Decode(c.data, &out, c.name));
        CHECK_EQUAL(true, IsUntouched(out));
    }
    Pixmap out = kUntouched;
    CHECK_EQUAL(1, NewPixmapFromJpg(jpeg.data(), 0, &out));
    CHECK_EQUAL(1, NewPixmapFromJpg(nullptr, 100, &out));
    CHECK_EQUAL(1, NewPixmapFromJpg(jpeg.data(), -5, &out));
    CHECK_EQUAL(true, IsUntouched(out));
    CHECK_EQUAL(1, NewPixmapFromJpg(jpeg.data(), static_cast<int32_t>(jpeg.size()), nullptr));
}

namespace {

// Each channel of the two pixels within the tolerance of the other's.
bool NearlySame(uint32_t a, uint32_t b, int32_t tolerance) {
    for (int shift = 0; shift < 32; shift += 8) {
        const int32_t d =
            static_cast<int32_t>((a >> shift) & 0xFF) - static_cast<int32_t>((b >> shift) & 0xFF);
        if (d > tolerance || d < -tolerance) return false;
    }
    return true;
}

// A 4 x 4 red PSD with one image resource (resolution info), as image tools write them.
std::vector<char> RedPsdWithResource() {
    std::vector<char> psd;
    auto put = [&psd](std::initializer_list<int> bytes) {
        for (int b : bytes) psd.push_back(static_cast<char>(b));
    };
    put({'8', 'B', 'P', 'S', 0, 1, 0, 0, 0, 0, 0, 0, 0, 3, 0, 0, 0, 4, 0, 0, 0, 4, 0, 8, 0, 3});
    put({0, 0, 0, 0});                                   // colour mode data
    put({0, 0, 0, 28, '8', 'B', 'I', 'M', 0x03, 0xED});  // resources: id 0x03ED
    put({0, 0, 0, 0, 0, 16});                            // no name, 16 bytes of data
    psd.insert(psd.end(), 16, 0);
    put({0, 0, 0, 0, 0, 0});  // no layers, raw pixels
    psd.insert(psd.end(), 16, static_cast<char>(0xFF));
    psd.insert(psd.end(), 32, 0);
    return psd;
}

}  // namespace

// The library hands CMYK JPEGs over as stored, which showed as white with alpha 0: both the
// plain and the inverted (Adobe) forms become their RGB colours, opaque.
TEST_F(ImageFile, CmykJpegsDecodeToTheirColours) {
    for (const wchar_t* name : {L"CmykBlackRed.jpg", L"AdobeCmykBlackRed.jpg"}) {
        const std::vector<char> data = TestFile(name);
        CHECK(!data.empty());
        OwnedPixmap decoded;
        CHECK_EQUAL(Ok, Decode(data, &decoded.pixmap, name));
        CHECK_EQUAL(16, decoded.pixmap.width);
        CHECK_EQUAL(8, decoded.pixmap.height);
        for (int32_t y : {0, 7}) {
            for (int32_t x : {0, 7}) {
                CHECK_EQUAL(true, NearlySame(decoded.pixmap.pixelAtPosition(x, y), 0xFF000000, 2));
                CHECK_EQUAL(true,
                            NearlySame(decoded.pixmap.pixelAtPosition(x + 8, y), 0xFFFF0000, 2));
            }
        }
    }
}

// Pixmaps hold straight alpha, as a TIFF with unassociated alpha stores it: the library's
// decoding must not premultiply it.
TEST_F(ImageFile, StraightAlphaTiffKeepsItsColours) {
    const std::vector<char> data = TestFile(L"StraightAlpha.tif");
    OwnedPixmap decoded;
    CHECK_EQUAL(Ok, Decode(data, &decoded.pixmap, L"StraightAlpha.tif"));
    CHECK_EQUAL_HEX(0x80C86432, decoded.pixmap.pixelAtPosition(0, 0));
    CHECK_EQUAL_HEX(0xFF0A141E, decoded.pixmap.pixelAtPosition(1, 0));
    CHECK_EQUAL_HEX(0, decoded.pixmap.pixelAtPosition(0, 1));
}

// An image resource whose name length and size run past its section made the library read far
// outside its buffer (a crash, or a heap overflow under ASan): such a file is refused.
TEST_F(ImageFile, PsdWithDamagedResourcesIsRefused) {
    std::vector<char> psd = RedPsdWithResource();
    OwnedPixmap decoded;
    CHECK_EQUAL(Ok, Decode(psd, &decoded.pixmap, L"red.psd"));
    CHECK_EQUAL_HEX(0xFFFF0000, decoded.pixmap.pixelAtPosition(3, 3));
    for (size_t i = 40; i <= 45; ++i) psd[i] = static_cast<char>(0xFF);
    Pixmap out = kUntouched;
    CHECK_EQUAL(1, Decode(psd, &out, L"damaged.psd"));
    CHECK_EQUAL(true, IsUntouched(out));
}

TEST_F(ImageFile, EncoderRefusesViewsAndKeepsSmallImages) {
    std::vector<uint32_t> pixels(8 * 4, 0xFF204080);
    const Pixmap whole{8, 4, pixels.data(), 8};
    char* data = reinterpret_cast<char*>(&pixels);
    int32_t length = -3;
    // A view's rows are not contiguous: the encoder must refuse it and allocate nothing.
    CHECK_EQUAL(1, NewJpgFromPixmap(whole.clipRect(0, 0, 4, 4), &data, &length));
    CHECK_EQUAL(true, data == reinterpret_cast<char*>(&pixels) && length == -3);
    CHECK_EQUAL(1, NewJpgFromPixmap(Pixmap{}, &data, &length));
    CHECK_EQUAL(1, NewJpgFromPixmap(Pixmap{70000, 1, pixels.data(), 70000}, &data, &length));

    const Pixmap tiny{2, 2, pixels.data(), 2};
    char* jpeg = nullptr;
    CHECK_EQUAL(Ok, NewJpgFromPixmap(tiny, &jpeg, &length));
    OwnedPixmap decoded;
    CHECK_EQUAL(Ok, NewPixmapFromJpg(jpeg, length, &decoded.pixmap));
    DeleteImageData(jpeg);
    CHECK_EQUAL(2, decoded.pixmap.width);
    CHECK_EQUAL(2, decoded.pixmap.height);
}

TEST_F(ImageFile, ScalerMakesTheAskedSize) {
    std::vector<uint32_t> pixels(32 * 16);
    const Pixmap source{32, 16, pixels.data(), 32};
    source.fill(0xFF00FF00);
    source.clipRect(0, 0, 16, 16).fill(0xFFFF0000);
    OwnedPixmap scaled;
    CHECK_EQUAL(Ok, NewScaledPixmap(source, 8, 4, &scaled.pixmap));
    CHECK_EQUAL(8, scaled.pixmap.width);
    CHECK_EQUAL(4, scaled.pixmap.height);
    CHECK_EQUAL_HEX(0xFFFF0000, scaled.pixmap.pixelAtPosition(0, 0));
    CHECK_EQUAL_HEX(0xFF00FF00, scaled.pixmap.pixelAtPosition(7, 3));
    Pixmap out = kUntouched;
    CHECK_EQUAL(1, NewScaledPixmap(source, 0, 4, &out));
    CHECK_EQUAL(1, NewScaledPixmap(source, 4, -1, &out));
    CHECK_EQUAL(1, NewScaledPixmap(source.clipRect(0, 0, 8, 8), 4, 4, &out));
    CHECK_EQUAL(1, NewScaledPixmap(Pixmap{}, 4, 4, &out));
    CHECK_EQUAL(1, NewScaledPixmap(source, 100000, 100000, &out));
    CHECK_EQUAL(true, IsUntouched(out));
    CHECK_EQUAL(1, NewScaledPixmap(source, 4, 4, nullptr));
}

TEST_F(ImageFile, IconsFallBackToASolidSquare) {
    wchar_t folder[2000];
    wchar_t path[2000];
    JoinPath(folder, 2000, DataDirectory(), L"unitTest");
    JoinPath(path, 2000, folder, L"Icon48.png");
    OwnedPixmap icon;
    icon.pixmap = NewIconPixmapFromFile(path, 32, 0xFF123456);
    CHECK_EQUAL(48, icon.pixmap.width);
    CHECK_EQUAL_HEX(0xFFFF0000, icon.pixmap.pixelAtPosition(0, 0));

    JoinPath(path, 2000, folder, L"NoSuchIcon.png");
    OwnedPixmap missing;
    missing.pixmap = NewIconPixmapFromFile(path, 32, 0xFF123456);
    CHECK_EQUAL(32, missing.pixmap.width);
    CHECK_EQUAL(32, missing.pixmap.height);
    const std::vector<uint32_t> solid(32 * 32, 0xFF123456);
    CHECK_EQUAL(0, missing.pixmap.comparePattern(0, 0, 32, 32, solid.data(), 1));

    const ScratchFolder scratch(L"ImageFileTests");
    CHECK(scratch.isReady());
    const std::wstring broken = scratch.join(L"BrokenIcon.jpg");
    CHECK(WriteFileBytes(scratch.bytes(L"BrokenIcon.jpg"), std::string(64, '\x01')));
    Pixmap* record = NewIconPixmapRecordFromFile(broken.c_str(), 16, 0xFF654321);
    CHECK_EQUAL(16, record->width);
    CHECK_EQUAL_HEX(0xFF654321, record->pixelAtPosition(8, 8));
    DeleteIconPixmapRecord(&record);
    CHECK_EQUAL(true, record == nullptr);
}

// A JPEG file reads back at its size; a missing file, one of other bytes and a PNG named as a
// JPEG give 1 and leave the output alone.
TEST_F(ImageFile, JpegFilesAreReadAndDecoded) {
    const ScratchFolder scratch(L"ImageFileJpegFiles");
    CHECK(scratch.isReady());
    OwnedPixmap source;
    source.pixmap = Pixmap::create(24, 8);
    source.pixmap.fill(0xFFFFFFFF);
    char* jpeg = nullptr;
    int32_t length = 0;
    CHECK_EQUAL(Ok, NewJpgFromPixmap(source.pixmap, &jpeg, &length));
    CHECK(WriteFileBytes(scratch.bytes(L"white.jpg"), std::string(jpeg, jpeg + length)));
    DeleteImageData(jpeg);
    const std::vector<char> png = TestFile(L"Icon48.png");
    CHECK(WriteFileBytes(scratch.bytes(L"png.jpg"), std::string(png.begin(), png.end())));
    CHECK(WriteFileBytes(scratch.bytes(L"words.jpg"), "no picture in here\n"));

    OwnedPixmap read;
    CHECK_EQUAL(Ok, NewPixmapFromJpgFile(scratch.join(L"white.jpg").c_str(), &read.pixmap));
    CHECK_EQUAL(24, read.pixmap.width);
    CHECK_EQUAL(8, read.pixmap.height);
    CHECK_EQUAL_HEX(0xFFFFFFFF, read.pixmap.pixelAtPosition(23, 7));
    for (const wchar_t* name : {L"missing.jpg", L"png.jpg", L"words.jpg"}) {
        Pixmap untouched = kUntouched;
        CHECK_EQUAL(1, NewPixmapFromJpgFile(scratch.join(name).c_str(), &untouched));
        CHECK(IsUntouched(untouched));
    }
    CHECK_EQUAL(1, NewPixmapFromJpgFile(scratch.join(L"white.jpg").c_str(), nullptr));
}

// Names from a show are held again to plain names inside their folder before an image is read:
// every name the shared tables take joins onto the folder, every one they refuse gives 1 and
// leaves the output alone, and an absolute path is refused also when it leads into the data
// directory.
TEST_F(ImageFile, ShowNamesStayInsideTheirFolder) {
    const std::wstring data = DataDirectory();
    const std::wstring folder = data + L"/backgrounds/";
    // Null expected: refused.
    const auto check = [](const std::wstring& name, const wchar_t* expected) {
        wchar_t path[2000] = L"unchanged";
        const Result result = ImagePathFromShowName(path, 2000, L"backgrounds", name.c_str());
        CHECK_EQUAL(expected == nullptr ? 1 : Ok, result);
        CHECK_EQUAL(BytesFromUtf8Wcs(expected == nullptr ? L"unchanged" : expected).c_str(),
                    BytesFromUtf8Wcs(path).c_str());
    };
    for (const char* taken : kDataFolderNamesTaken) {
        const std::wstring name = Utf8WcsFromBytes(taken);
        check(name, (folder + name).c_str());
    }
    for (const char* refused : kDataFolderNamesRefused) check(Utf8WcsFromBytes(refused), nullptr);

    const std::wstring inside = folder + L"sky.jpg";
    const std::wstring nested = folder + L"user/api/sky.jpg";
    const std::wstring outsideSibling = data + L"x/sky.jpg";
    const std::wstring climbing = data + L"/../sky.jpg";
    struct Case {
        const wchar_t* name;
        const wchar_t* expected;  // null: refused
    };
    const Case kCases[] = {
        {L"sky.jpg", inside.c_str()},
        {L"user/api/sky.jpg", nested.c_str()},
        {inside.c_str(), nullptr},
        {L"user/../../sky.jpg", nullptr},
        {L"user\\sky.jpg", nullptr},
        {L"user\\..\\..\\sky.jpg", nullptr},
        {outsideSibling.c_str(), nullptr},
        {climbing.c_str(), nullptr},
        {L"", nullptr},
    };
    for (const Case& c : kCases) check(c.name, c.expected);
    wchar_t small[8];
    CHECK_EQUAL(1, ImagePathFromShowName(small, 8, L"backgrounds", L"sky.jpg"));
}
