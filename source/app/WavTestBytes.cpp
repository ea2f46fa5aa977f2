// WavTestBytes: the chunks as the RIFF form lays them out.
#include "app/WavTestBytes.h"

namespace {

// A cue point's id, its position, the id of the chunk it points into, that chunk's start, the
// block's start and the sample offset: 24 bytes.
std::string CuePoint(uint32_t id, uint32_t sampleOffset) {
    return LittleEndianBytes(id) + LittleEndianBytes(sampleOffset) + "data" +
           LittleEndianBytes(0) + LittleEndianBytes(0) + LittleEndianBytes(sampleOffset);
}

// Low byte first, so 0x0102 becomes 02 01. The braces build the string from two chars, so a zero
// byte is kept as data.
std::string LittleEndianHalf(uint16_t value) {
    return {static_cast<char>(value & 0xFF), static_cast<char>(value >> 8)};
}

}  // namespace

std::string LittleEndianBytes(uint32_t value) {
    std::string bytes;
    // The shifts are 0, 8, 16 and 24 bits: 44100 (0xAC44) becomes 44 AC 00 00.
    for (int32_t i = 0; i < 4; ++i) bytes += static_cast<char>((value >> (8 * i)) & 0xFF);
    return bytes;
}

std::string WavChunk(const char* id, const std::string& data) {
    // Exactly four characters of the id are copied, so "fmt " and "cue " need their trailing
    // space. The size is taken before padding: 3 bytes of data state 3 and occupy 12 with header
    // and pad byte.
    std::string chunk = std::string(id, 4) + LittleEndianBytes(static_cast<uint32_t>(data.size()));
    chunk += data;
    if (data.size() % 2 != 0) chunk += '\0';
    return chunk;
}

std::string WavFmtChunk(uint32_t sampleRate) {
    constexpr uint16_t kPcm = 1;
    constexpr uint16_t kChannels = 1;
    constexpr uint16_t kBytesPerFrame = 2;
    // The fields add up to 16 bytes. At 44100 Hz the byte rate is 44100 * 2 = 88200.
    return WavChunk("fmt ", LittleEndianHalf(kPcm) + LittleEndianHalf(kChannels) +
                                LittleEndianBytes(sampleRate) +
                                LittleEndianBytes(sampleRate * kBytesPerFrame) +
                                LittleEndianHalf(kBytesPerFrame) + LittleEndianHalf(16));
}

std::string WavCueChunk(const std::vector<uint32_t>& sampleOffsets) {
    // The count comes first, then 24 bytes a point with ids from 1. Two points make 52 bytes of
    // data; an empty list still writes its count of 0.
    std::string data = LittleEndianBytes(static_cast<uint32_t>(sampleOffsets.size()));
    for (size_t i = 0; i < sampleOffsets.size(); ++i)
        data += CuePoint(static_cast<uint32_t>(i) + 1, sampleOffsets[i]);
    return WavChunk("cue ", data);
}

std::string RiffWave(const std::string& chunks) {
    // The 4 added is for "WAVE"; "RIFF" and the size field are left out, so the size is the file's
    // length less 8.
    return "RIFF" + LittleEndianBytes(static_cast<uint32_t>(chunks.size()) + 4) + "WAVE" + chunks;
}

std::string WavWithCuePoints(uint32_t sampleRate, const std::vector<uint32_t>& sampleOffsets) {
    return RiffWave(WavFmtChunk(sampleRate) + WavCueChunk(sampleOffsets) +
                    WavChunk("data", std::string(8, '\0')));
}

// The span borrows the string's memory, so the string must outlive it and stay unchanged
// meanwhile.
std::span<const uint8_t> ByteSpan(const std::string& bytes) {
    return {reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()};
}
