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
    // A stuffed zero where a marker must stand: the decoder scans on to the comment after it,
    // which runs past the end (image-file-fuzz found the decoder skipping toward it for ever).
    CHECK_EQUAL(false, Read(ImageFileType::Jpg,
                            Bytes({0xFF, 0xD8, 0xFF, 0x00, 0x00, 0x06, 0xFF, 0xFE, 0xFE, 0xFE,
                                   0xFF, 0xC0, 0x00, 0x0B, 0x08, 0x00, 0x10, 0x00, 0x10, 0x01}),
                            d));
}

// From the frame header on, a segment the decoder would skip (a comment, an application marker)
// must end within the data, as its reader would skip past the end without end; a table it reads
// may be cut short, and a scan's coded data holds 0xFF only before a 0 or a restart marker.
TEST_F(ImageHeader, JpegSkippedSegmentsMustEndWithinTheData) {
    const std::string frame = Bytes(
        {0xFF, 0xD8, 0xFF, 0xC0, 0x00, 0x0B, 0x08, 0x00, 0x10, 0x00, 0x10, 0x01, 0x01, 0x11, 0x00});
    const std::string scan = Bytes({0xFF, 0xDA, 0x00, 0x08, 0x01, 0x01, 0x00, 0x00, 0x3F, 0x00,
                                    0x12, 0xFF, 0x00, 0x34, 0xFF, 0xD0, 0x56});
    struct Case {
        std::string tail;
        bool taken;
    };
    const Case kCases[] = {
        {scan + Bytes({0xFF, 0xFE, 0x00, 0x04, 0x41, 0x42, 0xFF, 0xD9}), true},
        {scan, true},
        {scan + Bytes({0xFF, 0xFE, 0xFE, 0xFE, 0x41}), false},
        {Bytes({0xFF, 0xE1, 0x00, 0x10, 0x00}), false},
        {Bytes({0xFF, 0xFE, 0x00}), false},
        {Bytes({0xFF, 0xC4, 0x00, 0x20, 0x00}), true},
        // What follows the end of the image is not read.
        {Bytes({0xFF, 0xD9, 0xFF, 0xFE, 0xFE, 0xFE}), true},
    };
    for (const Case& c : kCases) {
        ImageDimensions d;
        CHECK_EQUAL(c.taken, Read(ImageFileType::Jpg, frame + c.tail, d));
    }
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
    // Run-length coded: a table of 120 row lengths of 2 bytes, then the rows, each one run of 50
    // zero bytes.
    std::string table;
    std::string rows;
    for (int row = 0; row < 120; ++row) {
        table += Bytes({0, 2});
        rows += Bytes({0xCF, 0});
    }
    const std::string coded = psdHead + Bytes({0, 1}) + table + rows;
    CHECK_EQUAL(true, Read(ImageFileType::Psd, coded, d));
    // Runs that do not fill their row exactly, or run past it, would write outside the image.
    const struct {
        std::string row;
    } kBadRows[] = {
        {Bytes({0, 0})},     // a literal of one byte: 49 bytes of the row left unfilled
        {Bytes({0xCE, 0})},  // a run of 51
        {Bytes({0x31, 0})},  // a literal of 50 bytes with one byte coded
    };
    for (const auto& bad : kBadRows) {
        std::string damaged = coded;
        damaged.replace(psdHead.size() + 2 + table.size(), 2, bad.row);
        CHECK_EQUAL(false, Read(ImageFileType::Psd, damaged, d));
    }
    // An indexed image (mode 2) holds a palette of 768 bytes as its colour mode data.
    std::string indexed = psd;
    indexed[25] = 2;
    CHECK_EQUAL(false, Read(ImageFileType::Psd, indexed, d));
    std::string withPalette =
        indexed.substr(0, 26) + Bytes({0, 0, 3, 0}) + std::string(768, '\0') + indexed.substr(30);
    CHECK_EQUAL(true, Read(ImageFileType::Psd, withPalette, d));
    std::string emptyRows = coded;
    for (size_t i = 0; i < table.size(); ++i) emptyRows[psdHead.size() + 2 + i] = 0;
    CHECK_EQUAL(false, Read(ImageFileType::Psd, emptyRows, d));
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

// The fields the library's decoding loses: a JPEG's four channels and whether an Adobe marker
// came before its frame, and where a TIFF directory marks its alpha as unassociated, in either
// byte order and whether the value stands in its entry or at an offset.
TEST_F(ImageHeader, InkAndStraightAlphaAreNoted) {
    struct JpegCase {
        std::string bytes;
        JpegInk ink;
    };
    const std::string adobe =
        Bytes({0xFF, 0xEE, 0x00, 0x0E, 'A', 'd', 'o', 'b', 'e', 0, 100, 0, 0, 0, 0, 2});
    const std::string frame4 = Bytes({0xFF, 0xC0, 0x00, 0x14, 0x08, 0x00, 0x08, 0x00, 0x10, 4});
    const std::string frame3 = Bytes({0xFF, 0xC0, 0x00, 0x11, 0x08, 0x00, 0x08, 0x00, 0x10, 3});
    const std::string start = Bytes({0xFF, 0xD8});
    const JpegCase jpegs[] = {
        {start + frame4, JpegInk::Cmyk},
        {start + adobe + frame4, JpegInk::InvertedCmyk},
        {start + adobe + frame3, JpegInk::None},
    };
    for (const JpegCase& c : jpegs) {
        ImageDimensions d;
        CHECK_EQUAL(true, Read(ImageFileType::Jpg, c.bytes, d));
        CHECK_EQUAL(16, d.width);
        CHECK_EQUAL(static_cast<int>(c.ink), static_cast<int>(d.ink));
    }
    for (bool little : {true, false}) {
        const std::string head =
            little ? Bytes({'I', 'I', 42, 0, 8, 0, 0, 0}) : Bytes({'M', 'M', 0, 42, 0, 0, 0, 8});
        // Entries of 12 bytes from offset 10; ExtraSamples is the third.
        const std::string straight =
            TiffDirectory(little, {{256, 3, 2}, {257, 3, 2}, {338, 3, 2}}, 0);
        const std::string associated =
            TiffDirectory(little, {{256, 3, 2}, {257, 3, 2}, {338, 3, 1}}, 0);
        ImageDimensions d;
        CHECK_EQUAL(true, Read(ImageFileType::Tif, head + straight, d));
        CHECK_EQUAL(1, d.straightAlphaMarks.size());
        const std::string file = head + straight;
        if (d.straightAlphaMarks.size() == 1) {
            CHECK_EQUAL(2, static_cast<int>(file[d.straightAlphaMarks[0]]));
            CHECK_EQUAL(8 + 2 + 24 + 8 + (little ? 0 : 1), d.straightAlphaMarks[0]);
        }
        ImageDimensions none;
        CHECK_EQUAL(true, Read(ImageFileType::Tif, head + associated, none));
        CHECK_EQUAL(0, none.straightAlphaMarks.size());
        // Three extra samples stand at an offset, here just after the directory (8 + 42): the
        // entry is written as a long holding that offset, then given the short type and count 3.
        std::string far = head + TiffDirectory(little, {{256, 3, 2}, {257, 3, 2}, {338, 4, 50}}, 0);
        const size_t entry = 8 + 2 + 24;
        far[entry + (little ? 2 : 3)] = 3;
        far[entry + (little ? 4 : 7)] = 3;
        far += little ? Bytes({2, 0, 0, 0, 0, 0}) : Bytes({0, 2, 0, 0, 0, 0});
        ImageDimensions offset;
        CHECK_EQUAL(true, Read(ImageFileType::Tif, far, offset));
        CHECK_EQUAL(1, offset.straightAlphaMarks.size());
        if (offset.straightAlphaMarks.size() == 1)
            CHECK_EQUAL(50 + (little ? 0 : 1), offset.straightAlphaMarks[0]);
    }
}

// Image resources are walked as the library walks them; a block whose name or data, padded to
// an even size, runs past the section is refused.
TEST_F(ImageHeader, PsdResourcesMustFitTheirSection) {
    const std::string head = Bytes({'8', 'B', 'P', 'S', 0, 1, 0, 0, 0, 0, 0, 0, 0, 1, 0,
                                    0,   0,   1,   0,   0, 0, 1, 0, 8, 0, 1, 0, 0, 0, 0});
    const std::string tail = Bytes({0, 0, 0, 0, 0, 0, 0});  // no layers, one raw pixel
    auto psd = [&](const std::string& resources) {
        const auto n = static_cast<uint32_t>(resources.size());
        return head + Bytes({0, 0, static_cast<int>(n >> 8), static_cast<int>(n & 0xFF)}) +
               resources + tail;
    };
    auto block = [](int nameLength, uint32_t size, size_t bytesGiven) {
        std::string b = Bytes({'8', 'B', 'I', 'M', 0x04, 0x0F, nameLength});
        b += std::string(nameLength | 1, 'n');
        b += Bytes({0, 0, static_cast<int>(size >> 8), static_cast<int>(size & 0xFF)});
        return b + std::string(bytesGiven, 'd');
    };
    ImageDimensions d;
    CHECK_EQUAL(true, Read(ImageFileType::Psd, psd(block(0, 16, 16) + block(3, 5, 6)), d));
    CHECK_EQUAL(true, Read(ImageFileType::Psd, psd(block(0, 4, 4) + "no signature here!"), d));
    CHECK_EQUAL(false, Read(ImageFileType::Psd, psd(block(0, 17, 17)), d));  // its pad is outside
    CHECK_EQUAL(false, Read(ImageFileType::Psd, psd(block(0, 40, 16)), d));
    CHECK_EQUAL(false, Read(ImageFileType::Psd, psd(block(255, 0, 0).substr(0, 20)), d));
}
