// Tests of reading the declared size of image data before decoding it.
#include <array>
#include <initializer_list>
#include <string>

#include "CppUnitLite/TestHarness.h"
#include "rendering/ImageHeader.h"

namespace {

std::string Bytes(std::initializer_list<int> values) {
    std::string bytes;
    for (int v : values) bytes += static_cast<char>(v);
    return bytes;
}

bool Read(ImageFileType type, const std::string& bytes, ImageDimensions& out) {
    return ImageDimensionsFromData(type, reinterpret_cast<const unsigned char*>(bytes.data()),
                                   bytes.size(), out);
}

// A TIFF directory of the given entries (tag, type, value) and the next directory's offset.
std::string TiffDirectory(bool little, std::initializer_list<std::array<uint32_t, 3>> entries,
                          uint32_t next) {
    auto put16 = [little](std::string& s, uint32_t v) {
        s += static_cast<char>(little ? v & 0xFF : (v >> 8) & 0xFF);
        s += static_cast<char>(little ? (v >> 8) & 0xFF : v & 0xFF);
    };
    auto put32 = [&](std::string& s, uint32_t v) {
        put16(s, little ? v & 0xFFFF : v >> 16);
        put16(s, little ? v >> 16 : v & 0xFFFF);
    };
    std::string s;
    put16(s, static_cast<uint32_t>(entries.size()));
    for (const auto& e : entries) {
        put16(s, e[0]);
        put16(s, e[1]);
        put32(s, 1);
        if (e[1] == 3) {
            put16(s, e[2]);
            put16(s, 0);
        } else {
            put32(s, e[2]);
        }
    }
    put32(s, next);
    return s;
}

}  // namespace

struct ImageHeaderFixture : TestFixture {};

TEST_F(ImageHeader, JpegSizeComesFromTheFirstFrameHeader) {
    ImageDimensions d;
    // An APP0 segment, a fill byte, then a progressive frame header 300 wide and 200 high.
    const std::string progressive =
        Bytes({0xFF, 0xD8, 0xFF, 0xE0, 0x00, 0x04, 0x00, 0x00, 0xFF, 0xFF, 0xC2, 0x00, 0x0B, 0x08,
               0x00, 0xC8, 0x01, 0x2C, 0x03});
    CHECK_EQUAL(true, Read(ImageFileType::Jpg, progressive, d));
    CHECK_EQUAL(300, d.width);
    CHECK_EQUAL(200, d.height);
    // A table segment (C4) is no frame header; a scan before any frame is refused.
    CHECK_EQUAL(false,
                Read(ImageFileType::Jpg,
                     Bytes({0xFF, 0xD8, 0xFF, 0xC4, 0x00, 0x02, 0xFF, 0xDA, 0x00, 0x02}), d));
    CHECK_EQUAL(false, Read(ImageFileType::Jpg, progressive.substr(0, 15), d));
    CHECK_EQUAL(false, Read(ImageFileType::Jpg, Bytes({0xFF, 0xD8, 0xFF, 0xE0, 0x00, 0x01}), d));
    CHECK_EQUAL(false, Read(ImageFileType::Png, progressive, d));
}

TEST_F(ImageHeader, PngAndPsdSizesAreFixedFields) {
    ImageDimensions d;
    // The signature, IHDR (256 x 65536) and IEND; the CRCs are not looked at.
    const std::string head =
        Bytes({0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A, 0, 0, 0, 13, 'I', 'H', 'D', 'R', 0,
               0,    1,   0,   0,   1,    0,    0,    8,    6, 0, 0, 0,  1,   2,   3,   4});
    const std::string end = Bytes({0, 0, 0, 0, 'I', 'E', 'N', 'D', 1, 2, 3, 4});
    const std::string png = head + end;
    CHECK_EQUAL(true, Read(ImageFileType::Png, png, d));
    CHECK_EQUAL(256, d.width);
    CHECK_EQUAL(65536, d.height);
    CHECK_EQUAL(false, Read(ImageFileType::Png, png.substr(0, 23), d));
    // Truncated files: the chain stops before IEND, or a chunk runs past the data.
    CHECK_EQUAL(false, Read(ImageFileType::Png, head, d));
    CHECK_EQUAL(false, Read(ImageFileType::Png, png.substr(0, png.size() - 1), d));
    const std::string text = Bytes({0, 0, 0, 63, 't', 'E', 'X', 't', 'a', 'b'});
    CHECK_EQUAL(false, Read(ImageFileType::Png, head + text + end, d));
    std::string notHeader = png;
    notHeader[12] = 'X';
    CHECK_EQUAL(false, Read(ImageFileType::Png, notHeader, d));
    // 3 channels of 40 rows of 50 bytes; empty colour mode, resource and layer sections.
    const std::string psdHead =
        Bytes({'8', 'B', 'P', 'S', 0, 1, 0, 0, 0, 0, 0, 0, 0, 3, 0, 0, 0, 40, 0,
               0,   0,   50,  0,   8, 0, 3, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,  0});
    std::string psd = psdHead + Bytes({0, 0}) + std::string(3 * 40 * 50, '\0');
    CHECK_EQUAL(true, Read(ImageFileType::Psd, psd, d));
    CHECK_EQUAL(50, d.width);
    CHECK_EQUAL(40, d.height);
    CHECK_EQUAL(false, Read(ImageFileType::Psd, psd.substr(0, psd.size() - 1), d));
    // Run-length coded: a table of 120 row lengths of 2 bytes, then the rows.
    std::string table;
    for (int row = 0; row < 120; ++row) table += Bytes({0, 2});
    const std::string coded = psdHead + Bytes({0, 1}) + table + std::string(240, '\0');
    CHECK_EQUAL(true, Read(ImageFileType::Psd, coded, d));
    CHECK_EQUAL(false, Read(ImageFileType::Psd, coded.substr(0, coded.size() - 1), d));
    CHECK_EQUAL(false, Read(ImageFileType::Psd, coded.substr(0, psdHead.size() + 100), d));
    std::string unknown = coded;
    unknown[psdHead.size()] = static_cast<char>(0xFF);  // no such compression
    CHECK_EQUAL(false, Read(ImageFileType::Psd, unknown, d));
    std::string longSection = psd;
    longSection[26] = 0x7F;  // colour mode data far longer than the file
    CHECK_EQUAL(false, Read(ImageFileType::Psd, longSection, d));
    psd[5] = 2;  // the large-document variant
    CHECK_EQUAL(false, Read(ImageFileType::Psd, psd, d));
}

TEST_F(ImageHeader, TiffTakesTheLargestDirectoryOfTheChain) {
    for (bool little : {true, false}) {
        const std::string head =
            little ? Bytes({'I', 'I', 42, 0, 8, 0, 0, 0}) : Bytes({'M', 'M', 0, 42, 0, 0, 0, 8});
        const std::string first = TiffDirectory(little, {{256, 3, 64}, {257, 4, 32}}, 8 + 30);
        const std::string second = TiffDirectory(little, {{257, 3, 500}, {256, 4, 600}}, 0);
        ImageDimensions d;
        CHECK_EQUAL(true, Read(ImageFileType::Tif, head + first + second, d));
        CHECK_EQUAL(600, d.width);
        CHECK_EQUAL(500, d.height);
        // A chain that points back at itself, or a directory without a height, is refused.
        const std::string looping = TiffDirectory(little, {{256, 3, 64}, {257, 3, 32}}, 8);
        CHECK_EQUAL(false, Read(ImageFileType::Tif, head + looping, d));
        const std::string noHeight = TiffDirectory(little, {{256, 3, 64}}, 0);
        CHECK_EQUAL(false, Read(ImageFileType::Tif, head + noHeight, d));
        CHECK_EQUAL(false, Read(ImageFileType::Tif, head + first.substr(0, 20), d));
    }
}
