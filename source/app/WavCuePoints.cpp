// WavCuePoints: the walk over a WAV file's RIFF chunks, through a reader of byte ranges so that
// a file in memory and one on disk are read alike.
#include "app/WavCuePoints.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <system_error>

#include "engine/EngineIds.h"
#include "maths/LittleEndian.h"
#include "platform/Utf8WcsPath.h"

namespace {

// Walks the chunks of a RIFF WAVE file, taking the sample rate from the first 'fmt ' and the
// offsets from the first 'cue '. Both public readers only wrap their source as a ReadBytes and
// hand it to ReadChunks with the total size. The helpers return an empty string on success and the
// reason otherwise, and the first reason ends the walk. Results gather in a local Chunks and reach
// the caller's points only after the whole walk has succeeded.
constexpr uint64_t kRiffHeaderBytes = 12;
constexpr uint64_t kChunkHeaderBytes = 8;
// The fields of 'fmt ' up to the bits per sample; the sample rate is the third.
constexpr uint32_t kFmtFieldBytes = 16;
constexpr size_t kSampleRateAt = 4;
// A cue point: its id, position, data chunk id, chunk start, block start and sample offset.
constexpr uint64_t kCuePointBytes = 24;
constexpr size_t kSampleOffsetAt = 20;
// Far more than any show has markers for, and it keeps what a file can make us hold small.
constexpr uint64_t kMaxCuePoints = 1 << 20;

// Reads n bytes at the offset into out; false when they are not all there.
using ReadBytes = std::function<bool(uint64_t offset, uint8_t* out, size_t n)>;

// Bytes outside printable ASCII become dots, so the bytes 1, 2, 3, 4 show as '....' and a damaged
// id cannot garble the message.
std::wstring ChunkName(const uint8_t* id) {
    std::wstring name = L"'";
    for (int32_t i = 0; i < 4; ++i) {
        const auto c = static_cast<wchar_t>(id[i]);
        name += c >= 0x20 && c < 0x7F ? c : L'.';
    }
    return name + L"'";
}

std::wstring Number(uint64_t value) {
    return std::to_wstring(value);
}

// The array of 5 admits only four-letter literals with their terminator; the terminator is not
// compared.
bool IsId(const uint8_t* bytes, const char (&id)[5]) {
    return std::memcmp(bytes, id, 4) == 0;
}

// What the walk has found so far. An empty 'cue ' chunk also sets haveCue, so a later one does not
// replace it.
struct Chunks {
    uint32_t sampleRate = 0;
    bool haveCue = false;
    std::vector<uint32_t> offsets;
};

// Reads just the 16 bytes of fields, so a longer 'fmt ' chunk is accepted and its remainder
// ignored.
std::wstring ReadFmt(const ReadBytes& read, uint64_t at, uint32_t size, Chunks* chunks) {
    if (size < kFmtFieldBytes) {
        return L"the 'fmt ' chunk holds " + Number(size) + L" bytes, fewer than the " +
               Number(kFmtFieldBytes) + L" of its fields";
    }
    std::array<uint8_t, kFmtFieldBytes> fields{};
    if (!read(at, fields.data(), fields.size())) return L"the 'fmt ' chunk cannot be read";
    chunks->sampleRate = Uint32FromLittleEndianBytes(fields.data() + kSampleRateAt);
    if (chunks->sampleRate == 0) return L"the 'fmt ' chunk gives a sample rate of 0";
    return {};
}

std::wstring ReadCue(const ReadBytes& read, uint64_t at, uint32_t size, Chunks* chunks) {
    std::array<uint8_t, 4> count{};
    if (size < count.size()) {
        return L"the 'cue ' chunk holds " + Number(size) + L" bytes, too few for its count";
    }
    if (!read(at, count.data(), count.size())) return L"the 'cue ' chunk cannot be read";
    // Widened to 64 bits so that the multiplication by 24 below cannot wrap.
    const uint64_t points = Uint32FromLittleEndianBytes(count.data());
    if (points > kMaxCuePoints) {
        return L"the 'cue ' chunk lists " + Number(points) + L" cue points, more than the " +
               Number(kMaxCuePoints) + L" a file may have";
    }
    // Three points need 4 + 3 * 24 = 76 bytes, so a chunk of 28 is refused. This check and the cap
    // come before the allocation, which thus stays within about 25 million bytes. Bytes beyond
    // those needed are ignored.
    const uint64_t needed = count.size() + points * kCuePointBytes;
    if (needed > size) {
        return L"the 'cue ' chunk lists " + Number(points) + L" cue points, which take " +
               Number(needed) + L" bytes, but holds " + Number(size);
    }
    std::vector<uint8_t> records(points * kCuePointBytes);
    if (!records.empty() && !read(at + count.size(), records.data(), records.size())) {
        return L"the 'cue ' chunk cannot be read";
    }
    chunks->offsets.clear();
    for (uint64_t i = 0; i < points; ++i) {
        chunks->offsets.push_back(
            Uint32FromLittleEndianBytes(records.data() + i * kCuePointBytes + kSampleOffsetAt));
    }
    chunks->haveCue = true;
    return {};
}

std::wstring ReadChunks(uint64_t fileSize, const ReadBytes& read, WavCuePoints* points) {
    std::array<uint8_t, kRiffHeaderBytes> header{};
    if (fileSize < header.size() || !read(0, header.data(), header.size())) {
        return L"it is too short to be a WAV file";
    }
    if (!IsId(header.data(), "RIFF") || !IsId(header.data() + 8, "WAVE")) {
        return L"it is no RIFF WAVE file";
    }
    // The RIFF size leaves out its own 8-byte header: a field of 104 means a form of 112 bytes.
    // The walk ends there, and anything the file holds after it is not looked at.
    const uint64_t riffEnd = kChunkHeaderBytes + Uint32FromLittleEndianBytes(header.data() + 4);
    if (riffEnd > fileSize) {
        return L"its RIFF size says " + Number(riffEnd) + L" bytes, but the file has " +
               Number(fileSize);
    }
    if (riffEnd < kRiffHeaderBytes) return L"its RIFF size is too small for the WAVE form";
    Chunks chunks;
    bool haveFmt = false;
    // Each chunk's data is padded to an even length; the pad after the last one may be missing.
    for (uint64_t at = kRiffHeaderBytes; at < riffEnd;) {
        std::array<uint8_t, kChunkHeaderBytes> chunk{};
        if (riffEnd - at < chunk.size() || !read(at, chunk.data(), chunk.size())) {
            return L"the chunk header at byte " + Number(at) + L" is cut short";
        }
        const uint32_t size = Uint32FromLittleEndianBytes(chunk.data() + 4);
        const uint64_t data = at + chunk.size();
        // The sum is in 64 bits, so a size such as 0xFFFFFFF0 is caught here instead of wrapping
        // round to an earlier offset.
        if (data + size > riffEnd) {
            return L"the " + ChunkName(chunk.data()) + L" chunk at byte " + Number(at) +
                   L" says it holds " + Number(size) + L" bytes, past the end of the file's " +
                   Number(riffEnd);
        }
        std::wstring error;
        if (IsId(chunk.data(), "fmt ") && !haveFmt) {
            error = ReadFmt(read, data, size, &chunks);
            haveFmt = error.empty();
        } else if (IsId(chunk.data(), "cue ") && !chunks.haveCue) {
            // The offsets are kept as raw sample counts, which is why a 'cue ' chunk may come
            // before the 'fmt ' that times it.
            error = ReadCue(read, data, size, &chunks);
        }
        if (!error.empty()) return error;
        // Data of 3 bytes at byte 44 puts the next header at 48. When the last pad is missing this
        // lands one past riffEnd, which the loop's less-than also takes as the end.
        at = data + size + (size & 1u);
    }
    if (!haveFmt) return L"it has no 'fmt ' chunk, whose sample rate would time the cue points";
    points->sampleRate = chunks.sampleRate;
    points->sampleOffsets = std::move(chunks.offsets);
    return {};
}

}  // namespace

// Multiplies in 64 bits before dividing, so no fraction is lost early: at 44,100 a second, offset
// 441 gives 18 and offset 440 gives 17. An index out of range or a sample rate of 0 gives 0.
int64_t WavCuePoints::timeTu(size_t i) const {
    if (sampleRate == 0 || i >= sampleOffsets.size()) return 0;
    return static_cast<int64_t>(sampleOffsets[i]) * TuPerSecond / sampleRate;
}

std::wstring ReadWavCuePoints(std::span<const uint8_t> bytes, WavCuePoints* points) {
    const ReadBytes read = [bytes](uint64_t offset, uint8_t* out, size_t n) {
        // Compares n with what remains after the offset, because offset + n could wrap.
        if (offset > bytes.size() || n > bytes.size() - offset) return false;
        std::copy_n(bytes.data() + offset, n, out);
        return true;
    };
    return ReadChunks(bytes.size(), read, points);
}

std::wstring ReadWavCuePointsFromFile(const wchar_t* path, WavCuePoints* points) {
    if (path == nullptr) return L"no file is named";
    const std::filesystem::path file(BytesFromUtf8Wcs(path));
    std::error_code error;
    const uintmax_t size = std::filesystem::file_size(file, error);
    std::ifstream in(file, std::ios::binary);
    // Must come before the size is used, as file_size returns no real size when it fails.
    if (error || !in) return L"the file cannot be read";
    const ReadBytes read = [&in](uint64_t offset, uint8_t* out, size_t n) {
        // A short read leaves the stream's fail flag set, which would make the next seek fail.
        in.clear();
        in.seekg(static_cast<std::streamoff>(offset));
        in.read(reinterpret_cast<char*>(out), static_cast<std::streamsize>(n));
        // Counts the bytes delivered, so a file that shrank after its size was taken is reported
        // as unreadable.
        return in.gcount() == static_cast<std::streamsize>(n);
    };
    return ReadChunks(size, read, points);
}
