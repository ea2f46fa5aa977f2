// Tests of the gzip wrappers: round trips, the gzip framing, and the codes of too small
// destinations, cut-short members and data that is no gzip member.
#include <zlib.h>

#include <cstring>
#include <string>
#include <vector>

#include "CppUnitLite/TestHarness.h"
#include "platform/Compression.h"

namespace {

// The buffer gets GzipBound's size, so compression of any of the test texts has room to finish. On
// failure the result is an empty vector, which the callers' size checks or the later gunzip calls
// then show.
std::vector<unsigned char> Gzip(const std::string& text) {
    std::vector<unsigned char> packed(GzipBound(static_cast<uint32_t>(text.size())));
    // Goes in as the capacity and comes out as the compressed length.
    auto size = static_cast<uint32_t>(packed.size());
    if (GzipBuffer(packed.data(), &size, text.data(), static_cast<uint32_t>(text.size())) != Z_OK) {
        return {};
    }
    // Cutting the spare room off makes the last byte the end of the gzip trailer. TrailerSize and
    // the tests that cut or damage a member count from there.
    packed.resize(size);
    return packed;
}

// A gzip member ends with the length of its uncompressed data modulo 2^32 in four bytes, lowest
// first: 70000 is 0x00011170, stored as 70 11 01 00. The vector must hold at least four bytes, or
// the subtraction wraps round.
uint32_t TrailerSize(const std::vector<unsigned char>& packed) {
    const size_t at = packed.size() - 4;
    // The bytes are promoted to int for the shifts. Only the last one needs the cast, because a
    // value of 0x80 or more shifted by 24 does not fit in a signed int.
    return packed[at] | packed[at + 1] << 8 | packed[at + 2] << 16 |
           static_cast<uint32_t>(packed[at + 3]) << 24;
}

// Bytes that deflate cannot shrink: the bound must hold them too.
std::string NoiseText(size_t size) {
    std::string text(size, '\0');
    // A fixed seed gives the same bytes in each run, so a failure can be repeated.
    uint32_t state = 12345;
    for (char& c : text) {
        state = state * 1103515245u + 12345u;
        // The top byte is used because the low bits of such a generator repeat quickly: its lowest
        // byte has a period of at most 256.
        c = static_cast<char>(state >> 24);
    }
    return text;
}

}  // namespace

struct CompressionFixture : TestFixture {};

TEST_F(Compression, GzipThenGunzipGivesTheTextBack) {
    // A short text, a long run that shrinks greatly, a line with punctuation and noise that does
    // not shrink. A stored deflate block holds at most 65535 bytes, so 70000 bytes of noise do not
    // fit in a single one.
    const std::string texts[] = {"HELLO WORLD", std::string(100000, 'x') + "end",
                                 "(script (sobInstance 1))\n", NoiseText(70000)};
    for (const std::string& text : texts) {
        const std::vector<unsigned char> packed = Gzip(text);
        // The header takes 10 bytes and the trailer 8, with deflate data between them, so a whole
        // member is longer than 18. This check must come before the indexing below, as a failed
        // Gzip returns no bytes.
        CHECK(packed.size() > 18);
        // The first two bytes mark gzip data, and the third names deflate as the method.
        CHECK_EQUAL_HEX(0x1F, packed[0]);
        CHECK_EQUAL_HEX(0x8B, packed[1]);
        CHECK_EQUAL_HEX(0x08, packed[2]);
        CHECK_EQUAL(text.size(), TrailerSize(packed));
        CHECK(packed.size() <= GzipBound(static_cast<uint32_t>(text.size())));
        // The destination has exactly the text's size, so inflating must reach the end of the
        // member without a spare byte of output room.
        std::string unpacked(text.size(), '\0');
        auto size = static_cast<uint32_t>(unpacked.size());
        CHECK_EQUAL(Z_OK, GunzipBuffer(unpacked.data(), &size, packed.data(),
                                       static_cast<uint32_t>(packed.size())));
        CHECK_EQUAL(text.size(), size);
        CHECK(unpacked == text);
    }
}

TEST_F(Compression, EmptyInputMakesACompleteTwentyByteMember) {
    const std::vector<unsigned char> packed = Gzip("");
    // 10 bytes of header, 2 of deflate data and 8 of trailer. The empty final block needs 3 bits
    // of block header and a 7-bit end code, which round up to 2 bytes.
    CHECK_EQUAL(20, packed.size());
    // An array needs at least one element, but the size passed is 0: the member must be read to
    // its end with no output room at all.
    char destination[1];
    uint32_t size = 0;
    CHECK_EQUAL(Z_OK, GunzipBuffer(destination, &size, packed.data(),
                                   static_cast<uint32_t>(packed.size())));
    CHECK_EQUAL(0, size);
}

TEST_F(Compression, FailuresGiveZlibsCodesAndKeepTheSize) {
    const std::string text = "HELLO WORLD, HELLO WORLD, HELLO WORLD";
    const std::vector<unsigned char> packed = Gzip(text);
    std::string unpacked(text.size(), '\0');
    const auto packedSize = static_cast<uint32_t>(packed.size());

    // One byte short, 36 for a text of 37. Input is still left when the room runs out, which is
    // how GunzipBuffer tells this case from a member that was cut short.
    auto tooSmall = static_cast<uint32_t>(text.size() - 1);
    CHECK_EQUAL(Z_BUF_ERROR, GunzipBuffer(unpacked.data(), &tooSmall, packed.data(), packedSize));
    CHECK_EQUAL(text.size() - 1, tooSmall);

    // Cut anywhere: in the header, the deflate data or the trailer.
    for (const uint32_t cut : {5u, packedSize / 2, packedSize - 1}) {
        auto size = static_cast<uint32_t>(unpacked.size());
        // The room suffices but the input runs out, so GunzipBuffer turns zlib's buffer error into
        // a data error. With only the last byte missing the whole text has already been produced,
        // yet the call must still fail.
        CHECK_EQUAL(Z_DATA_ERROR, GunzipBuffer(unpacked.data(), &size, packed.data(), cut));
        CHECK_EQUAL(text.size(), size);
    }

    // A zlib stream of the same text has no gzip header.
    std::vector<unsigned char> zlibData(compressBound(text.size()));
    uLongf zlibSize = zlibData.size();
    CHECK_EQUAL(Z_OK, compress2(zlibData.data(), &zlibSize,
                                reinterpret_cast<const Bytef*>(text.data()), text.size(), 6));
    // Also used for the damaged member below: a failed call leaves it at the text's size, so it
    // needs no reset.
    auto size = static_cast<uint32_t>(unpacked.size());
    CHECK_EQUAL(Z_DATA_ERROR, GunzipBuffer(unpacked.data(), &size, zlibData.data(),
                                           static_cast<uint32_t>(zlibSize)));

    // A damaged checksum is caught by the trailer check.
    std::vector<unsigned char> damaged = packed;
    // The trailer is a 4-byte checksum followed by the 4-byte length, so the sixth byte from the
    // end belongs to the checksum. The deflate data stays intact and only the final comparison can
    // fail.
    damaged[damaged.size() - 6] ^= 0x40;
    CHECK_EQUAL(Z_DATA_ERROR, GunzipBuffer(unpacked.data(), &size, damaged.data(), packedSize));

    // One byte less than this same text needed above. Deflate then stops with Z_OK because output
    // is still pending, and GzipBuffer reports that as Z_BUF_ERROR.
    std::vector<unsigned char> tight(packed.size() - 1);
    auto tightSize = static_cast<uint32_t>(tight.size());
    CHECK_EQUAL(Z_BUF_ERROR, GzipBuffer(tight.data(), &tightSize, text.data(),
                                        static_cast<uint32_t>(text.size())));
    CHECK_EQUAL(packed.size() - 1, tightSize);
}

// As gzip does, every member of a stream is inflated in turn, and bytes after the last member
// that do not begin another one fail the whole stream.
TEST_F(Compression, GunzipReadsEveryMemberAndRefusesTrailingBytes) {
    const std::string first = "HELLO WORLD, ";
    const std::string second(5000, 'y');
    std::vector<unsigned char> both = Gzip(first);
    const std::vector<unsigned char> tail = Gzip(second);
    const std::vector<unsigned char> empty = Gzip("");
    // The empty member goes in the middle, so the loop over members must carry on past one that
    // produces no bytes.
    both.insert(both.end(), empty.begin(), empty.end());
    both.insert(both.end(), tail.begin(), tail.end());
    // Exactly 13 + 5000 bytes. The size that comes out must count all three members, although
    // zlib's own total starts again at each reset.
    std::string unpacked(first.size() + second.size(), '\0');
    auto size = static_cast<uint32_t>(unpacked.size());
    CHECK_EQUAL(Z_OK, GunzipBuffer(unpacked.data(), &size, both.data(),
                                   static_cast<uint32_t>(both.size())));
    CHECK_EQUAL(first.size() + second.size(), size);
    CHECK(unpacked == first + second);

    // Too small for the second member, even with room for the first.
    auto cramped = static_cast<uint32_t>(first.size() + 10);
    CHECK_EQUAL(Z_BUF_ERROR, GunzipBuffer(unpacked.data(), &cramped, both.data(),
                                          static_cast<uint32_t>(both.size())));
    CHECK_EQUAL(first.size() + 10, cramped);

    const std::vector<unsigned char> member = Gzip(first);
    // Two trailers do not start like a member, and zero padding counts as one of them. The other
    // two start correctly but end early, one after a single byte and one halfway through.
    const std::vector<unsigned char> trailers[] = {
        {'x', 'y', 'z'},
        {0, 0, 0, 0},
        {0x1F},
        std::vector<unsigned char>(tail.begin(), tail.begin() + static_cast<long>(tail.size() / 2)),
    };
    for (const std::vector<unsigned char>& trailer : trailers) {
        std::vector<unsigned char> data = member;
        data.insert(data.end(), trailer.begin(), trailer.end());
        // With 5013 bytes of room and 13 used by the first member, even the half member cannot
        // fail for lack of space.
        auto kept = static_cast<uint32_t>(unpacked.size());
        CHECK_EQUAL(Z_DATA_ERROR, GunzipBuffer(unpacked.data(), &kept, data.data(),
                                               static_cast<uint32_t>(data.size())));
        CHECK_EQUAL(unpacked.size(), kept);
    }
}
