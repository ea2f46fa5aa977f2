// ImageHeader: reading the declared size of JPEG, PNG, PSD and TIFF data.
#include "rendering/ImageHeader.h"

#include <cstring>
#include <utility>

namespace {

// A bounds-checked reader over the data.
class Bytes {
public:
    Bytes(const unsigned char* data, size_t size) : data_(data), size_(size) {}

    [[nodiscard]] size_t size() const { return size_; }
    [[nodiscard]] bool has(size_t offset, size_t n) const {
        return offset <= size_ && n <= size_ - offset;
    }
    [[nodiscard]] bool startsWith(const char* signature, size_t n) const {
        return has(0, n) && std::memcmp(data_, signature, n) == 0;
    }
    [[nodiscard]] uint32_t byteAt(size_t offset) const { return data_[offset]; }
    [[nodiscard]] const unsigned char* at(size_t offset) const { return data_ + offset; }
    [[nodiscard]] uint32_t big16(size_t offset) const {
        return (byteAt(offset) << 8) | byteAt(offset + 1);
    }
    [[nodiscard]] uint32_t big32(size_t offset) const {
        return (big16(offset) << 16) | big16(offset + 2);
    }
    [[nodiscard]] uint32_t little16(size_t offset) const {
        return byteAt(offset) | (byteAt(offset + 1) << 8);
    }
    [[nodiscard]] uint32_t little32(size_t offset) const {
        return little16(offset) | (little16(offset + 2) << 16);
    }

private:
    const unsigned char* data_;
    size_t size_;
};

// A segment of this marker is read whole by the decoder (frame and scan headers, tables, the
// restart interval), which stops at the end of the data; any other it skips.
bool DecoderReadsJpegSegment(uint32_t marker) {
    return (marker >= 0xC0 && marker <= 0xCF && marker != 0xC8) || marker == 0xDA ||
           marker == 0xDB || marker == 0xDD;
}

// No segment that the decoder skips (a comment, an application marker) runs past the end of the
// data: the image library's JPEG reader skips without ever stopping at the end of the data, so
// such a segment would never return. From at to the end of the image, the next marker is the
// next 0xFF byte followed by neither 0 (a coded 0xFF in a scan's data), another 0xFF (fill) nor
// a marker without a length; a segment the decoder reads whole ends the walk when it runs past
// the end, as the decoder then stops there itself.
bool JpegSkippedSegmentsFit(const Bytes& bytes, size_t at) {
    for (;;) {
        const void* next =
            bytes.has(at, 1) ? std::memchr(bytes.at(at), 0xFF, bytes.size() - at) : nullptr;
        if (next == nullptr) return true;
        at = static_cast<size_t>(static_cast<const unsigned char*>(next) - bytes.at(0));
        if (!bytes.has(at, 2)) return true;
        const uint32_t marker = bytes.byteAt(at + 1);
        if (marker == 0xD9) return true;
        if (marker == 0x00 || marker == 0xFF || marker == 0x01 || marker == 0xD8 ||
            (marker >= 0xD0 && marker <= 0xD7)) {
            at += marker == 0xFF ? 1 : 2;
            continue;
        }
        const bool whole = bytes.has(at + 2, 2) && bytes.big16(at + 2) >= 2 &&
                           bytes.has(at + 2, bytes.big16(at + 2));
        if (!whole) return DecoderReadsJpegSegment(marker);
        at += 2 + bytes.big16(at + 2);
    }
}

// Markers up to the first frame header: its height, width and, for four channels, whether an
// Adobe marker came before it. Markers without a length (the restart markers, TEM) are stepped
// over; a scan before any frame header is not a JPEG frame, and data with a skipped segment that
// runs past its end is refused. So are bytes other than a marker where one must stand, a stuffed
// zero (0xFF 0x00) too: the decoder scans on past them to the next marker, which this walk would
// not meet, and a comment after them could run past the end unseen.
bool JpegDimensions(const Bytes& bytes, ImageDimensions& out) {
    if (!bytes.startsWith("\xFF\xD8", 2)) return false;
    constexpr uint32_t kAdobeMarker = 0xEE;  // APP14, "Adobe" and its colour transform
    bool adobe = false;
    size_t at = 2;
    for (;;) {
        if (!bytes.has(at, 2) || bytes.byteAt(at) != 0xFF) return false;
        const uint32_t marker = bytes.byteAt(at + 1);
        if (marker == 0xFF) {
            ++at;  // fill byte
            continue;
        }
        if (marker == 0x01 || (marker >= 0xD0 && marker <= 0xD7)) {
            at += 2;
            continue;
        }
        if (marker == 0x00 || marker == 0xD9 || marker == 0xDA || !bytes.has(at + 2, 2)) {
            return false;
        }
        const uint32_t length = bytes.big16(at + 2);
        if (length < 2) return false;
        const bool frame =
            marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
        if (frame) {
            if (length < 8 || !bytes.has(at + 4, 6)) return false;
            out.width = bytes.big16(at + 7);
            out.height = bytes.big16(at + 5);
            if (bytes.byteAt(at + 9) == 4) out.ink = adobe ? JpegInk::InvertedCmyk : JpegInk::Cmyk;
            return JpegSkippedSegmentsFit(bytes, at);
        }
        if (marker == kAdobeMarker && length >= 7 && bytes.has(at + 4, 5) &&
            std::memcmp(bytes.at(at + 4), "Adobe", 5) == 0) {
            adobe = true;
        }
        at += 2 + length;
    }
}

// The signature, then the IHDR chunk, which must come first, and a chain of whole chunks up to
// IEND. The library's reader does not stop when a chunk runs past the data: it goes on reading
// nothing, for ever, so a truncated file is refused here.
bool PngDimensions(const Bytes& bytes, ImageDimensions& out) {
    if (!bytes.startsWith("\x89PNG\r\n\x1A\n", 8) || !bytes.has(8, 16)) return false;
    constexpr uint32_t kIhdr = 0x49484452;  // "IHDR"
    constexpr uint32_t kIend = 0x49454E44;  // "IEND"
    constexpr uint32_t kMaxChunkLength = 0x7FFFFFFF;
    if (bytes.big32(8) != 13 || bytes.big32(12) != kIhdr) return false;
    // Length, type, data and CRC: every step moves on by at least 12 bytes.
    for (size_t at = 8;;) {
        if (!bytes.has(at, 8)) return false;
        const uint32_t length = bytes.big32(at);
        if (length > kMaxChunkLength || !bytes.has(at + 8, size_t{length} + 4)) return false;
        if (bytes.big32(at + 4) == kIend) break;
        at += 12 + size_t{length};
    }
    out.width = bytes.big32(16);
    out.height = bytes.big32(20);
    return true;
}

// The image resources as the library walks them: while more than 13 bytes are left, a block of
// "8BIM", an id, a name (its length byte and the name padded to an even size), a data size and
// the data padded to an even size. The library trusts every length, so a block that runs past
// the section sends it reading far outside its buffer. It stops at a block without the
// signature.
bool PsdResourcesFit(const Bytes& bytes, size_t at, size_t size) {
    constexpr size_t kSmallestBlock = 13;
    while (size > kSmallestBlock) {
        if (std::memcmp(bytes.at(at), "8BIM", 4) != 0) return true;
        const size_t head = 4 + 2 + 1 + (bytes.byteAt(at + 6) | 1u) + 4;
        if (head > size) return false;
        uint64_t data = bytes.big32(at + head - 4);
        data += data & 1;
        if (data > size - head) return false;
        at += head + data;
        size -= head + data;
    }
    return true;
}

// One run-length coded row: runs of literal bytes (a count byte n of 0 to 127, then n + 1 bytes)
// and of one repeated byte (n of -127 to -1, then the byte, 1 - n times; -128 is no run). The
// library decodes the runs into the image's buffer without looking at how much of it is left, so
// a run past the row's end writes past the buffer: the runs must fill the row exactly with the
// coded bytes the row's length gives.
bool PackBitsRowFits(const Bytes& bytes, size_t at, size_t coded, uint64_t rowBytes) {
    const size_t end = at + coded;
    uint64_t left = rowBytes;
    while (at < end) {
        const auto n = static_cast<int8_t>(bytes.byteAt(at++));
        if (n == -128) continue;
        const uint64_t count = n >= 0 ? uint64_t(n) + 1 : uint64_t(1 - n);
        const size_t read = n >= 0 ? static_cast<size_t>(count) : 1;
        if (count > left || read > end - at) return false;
        at += read;
        left -= count;
    }
    return left == 0;
}

// Version 1 files only: the large-document variant has other field sizes. The three sections
// before the pixels (colour mode data, image resources, layers and masks), the resource blocks
// and the pixels, raw or run-length coded, must lie within the data: the library's reader does
// not check that its reads of them succeed, and goes on with a buffer it never got. Coded rows
// must decode to exactly a row each.
bool PsdDimensions(const Bytes& bytes, ImageDimensions& out) {
    if (!bytes.startsWith("8BPS\x00\x01", 6) || !bytes.has(0, 26)) return false;
    // An indexed image's colour mode data is its palette of 256 RGB entries; the library converts
    // through whatever palette it holds when the section is any other size.
    constexpr uint32_t kIndexedMode = 2;
    constexpr uint32_t kPaletteBytes = 768;
    if (bytes.big16(24) == kIndexedMode &&
        (!bytes.has(26, 4) || bytes.big32(26) != kPaletteBytes)) {
        return false;
    }
    constexpr int kResourceSection = 1;
    size_t at = 26;
    for (int section = 0; section < 3; ++section) {
        if (!bytes.has(at, 4) || !bytes.has(at + 4, bytes.big32(at))) return false;
        if (section == kResourceSection && !PsdResourcesFit(bytes, at + 4, bytes.big32(at))) {
            return false;
        }
        at += 4 + size_t{bytes.big32(at)};
    }
    if (!bytes.has(at, 2)) return false;
    const uint32_t compression = bytes.big16(at);
    at += 2;
    const uint64_t left = bytes.size() - at;
    const uint64_t rows = uint64_t{bytes.big16(12)} * bytes.big32(14);  // of every channel
    if (compression == 0) {
        const uint64_t rowBytes = (uint64_t{bytes.big32(18)} * bytes.big16(22) + 7) / 8;
        if (rowBytes != 0 && rows > left / rowBytes) return false;
    } else if (compression == 1) {
        // A table of each row's coded length, then the rows.
        if (rows > left / 2) return false;
        const uint64_t rowBytes = (uint64_t{bytes.big32(18)} * bytes.big16(22) + 7) / 8;
        size_t row = at + static_cast<size_t>(rows * 2);
        for (uint64_t i = 0; i < rows; ++i) {
            const size_t coded = bytes.big16(at + 2 * i);
            if (!bytes.has(row, coded) || !PackBitsRowFits(bytes, row, coded, rowBytes)) {
                return false;
            }
            row += coded;
        }
    } else {
        return false;
    }
    out.width = bytes.big32(18);
    out.height = bytes.big32(14);
    return true;
}

// Every directory of the chain must declare a size, and the largest counts: a file is taken
// whole or not at all. A chain that loops or runs long is refused. Directories whose first extra
// sample is unassociated alpha have that value's low byte noted.
bool TiffDimensions(const Bytes& bytes, ImageDimensions& out) {
    const bool little = bytes.startsWith("II*\x00", 4);
    if (!little && !bytes.startsWith("MM\x00*", 4)) return false;
    auto u16 = [&](size_t at) { return little ? bytes.little16(at) : bytes.big16(at); };
    auto u32 = [&](size_t at) { return little ? bytes.little32(at) : bytes.big32(at); };
    constexpr int kMaxDirectories = 64;
    constexpr uint32_t kImageWidth = 256;
    constexpr uint32_t kImageLength = 257;
    constexpr uint32_t kExtraSamples = 338;
    constexpr uint32_t kUnassociatedAlpha = 2;
    constexpr uint32_t kShort = 3;
    constexpr uint32_t kLong = 4;
    ImageDimensions largest;
    std::vector<size_t> marks;
    size_t directory = bytes.has(4, 4) ? u32(4) : 0;
    int count = 0;
    for (; directory != 0; ++count) {
        if (count == kMaxDirectories || !bytes.has(directory, 2)) return false;
        const uint32_t entries = u16(directory);
        if (!bytes.has(directory + 2, size_t{entries} * 12 + 4)) return false;
        ImageDimensions dimensions;
        for (uint32_t i = 0; i < entries; ++i) {
            const size_t entry = directory + 2 + size_t{i} * 12;
            const uint32_t tag = u16(entry);
            const uint32_t type = u16(entry + 2);
            if (tag == kExtraSamples && type == kShort && u32(entry + 4) >= 1) {
                // Values of more than 4 bytes stand at an offset.
                const size_t value = u32(entry + 4) <= 2 ? entry + 8 : u32(entry + 8);
                if (bytes.has(value, 2) && u16(value) == kUnassociatedAlpha) {
                    marks.push_back(little ? value : value + 1);
                }
            }
            if (tag != kImageWidth && tag != kImageLength) continue;
            if (type != kShort && type != kLong) return false;
            const uint32_t value = type == kShort ? u16(entry + 8) : u32(entry + 8);
            (tag == kImageWidth ? dimensions.width : dimensions.height) = value;
        }
        if (dimensions.width == 0 || dimensions.height == 0) return false;
        if (uint64_t{dimensions.width} * dimensions.height >
            uint64_t{largest.width} * largest.height) {
            largest = dimensions;
        }
        directory = u32(directory + 2 + size_t{entries} * 12);
    }
    if (count == 0) return false;
    out.width = largest.width;
    out.height = largest.height;
    out.straightAlphaMarks = std::move(marks);
    return true;
}

}  // namespace

bool ImageDimensionsFromData(ImageFileType type, const unsigned char* data, size_t size,
                             ImageDimensions& out) {
    if (data == nullptr) return false;
    const Bytes bytes(data, size);
    switch (type) {
        case ImageFileType::Jpg:
            return JpegDimensions(bytes, out);
        case ImageFileType::Png:
            return PngDimensions(bytes, out);
        case ImageFileType::Psd:
            return PsdDimensions(bytes, out);
        case ImageFileType::Tif:
            return TiffDimensions(bytes, out);
    }
    return false;
}
