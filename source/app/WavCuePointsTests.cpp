// Tests of reading a WAV file's cue points: files that hold together (the chunks in any order,
// pad bytes, a last pad left out, no cue points, offsets far into the sound), and a table of
// malformed ones, each refused with its reason and the points left as they were, read both from
// bytes and from a file on disk.
#include <string>
#include <vector>

#include "CppUnitLite/TestHarness.h"
#include "app/WavCuePoints.h"
#include "app/WavTestBytes.h"
#include "definitions/DefinitionTestHelpers.h"
#include "platform/PlatformTestHelpers.h"

namespace {

// The bytes read from memory and from a file of the scratch folder give the same message.
std::string ReadBoth(const ScratchFolder& scratch, const std::string& bytes,
                     WavCuePoints* points) {
    const std::string fromBytes = AsciiFromWcs(ReadWavCuePoints(ByteSpan(bytes), points));
    const std::wstring path = scratch.join(L"cues.wav");
    CHECK_OR_RETURN(WriteFileBytes(scratch.bytes(L"cues.wav"), bytes), "not written");
    WavCuePoints fromFilePoints = *points;
    const std::string fromFile =
        AsciiFromWcs(ReadWavCuePointsFromFile(path.c_str(), &fromFilePoints));
    CHECK_EQUAL(fromBytes.c_str(), fromFile.c_str());
    CHECK_EQUAL(points->sampleRate, fromFilePoints.sampleRate);
    CHECK_OR_RETURN(points->sampleOffsets == fromFilePoints.sampleOffsets, fromBytes);
    return fromBytes;
}

}  // namespace

TEST(WavCuePointsOfFilesThatHoldTogether) {
    const ScratchFolder scratch(L"wavCuePoints");
    const std::string cues = WavCueChunk({0, 44100, 66150});
    // An odd-sized chunk ends on its pad byte; the last chunk's pad may be missing from the
    // form's size and from the file.
    const std::string oddLast = "data" + LittleEndianBytes(3) + std::string(3, '\1');
    struct Case {
        const char* what;
        std::string bytes;
        uint32_t rate;
        std::vector<uint32_t> offsets;
    };
    const Case cases[] = {
        {"fmt, cue, data", WavWithCuePoints(44100, {0, 44100, 66150}), 44100, {0, 44100, 66150}},
        {"cue before fmt after an odd chunk",
         RiffWave(WavChunk("LIST", "abc") + cues + WavFmtChunk(44100)), 44100, {0, 44100, 66150}},
        {"no pad after the last chunk", RiffWave(WavFmtChunk(8000) + cues + oddLast), 8000,
         {0, 44100, 66150}},
        {"no cue chunk", RiffWave(WavFmtChunk(48000) + WavChunk("data", "ab")), 48000, {}},
        {"an empty cue chunk", WavWithCuePoints(22050, {}), 22050, {}},
        {"the last sample offset", WavWithCuePoints(8000, {0xFFFFFFFFu}), 8000, {0xFFFFFFFFu}},
    };
    for (const Case& c : cases) {
        WavCuePoints points;
        CHECK_EQUAL("", ReadBoth(scratch, c.bytes, &points).c_str());
        CHECK_EQUAL(c.rate, points.sampleRate);
        CHECK(points.sampleOffsets == c.offsets);
    }

    // Times in Tu, rounded down; offsets past a 32-bit Tu stay exact.
    WavCuePoints points{44100, {0, 22050, 44100, 441, 440}};
    const int64_t times[] = {0, 900, 1800, 18, 17};
    for (size_t i = 0; i < std::size(times); ++i) CHECK_EQUAL(times[i], points.timeTu(i));
    points = {1, {0xFFFFFFFFu}};
    CHECK(points.timeTu(0) == int64_t{0xFFFFFFFF} * 1800);
}

TEST(WavCuePointsRefuseMalformedFiles) {
    const ScratchFolder scratch(L"wavCuePoints");
    const std::string good = WavWithCuePoints(44100, {100, 200});
    const std::string fmt = WavFmtChunk(44100);
    struct Case {
        std::string bytes;
        const char* message;
    };
    const Case cases[] = {
        {"", "it is too short to be a WAV file"},
        {good.substr(0, 11), "it is too short to be a WAV file"},
        {"RIFX" + good.substr(4), "it is no RIFF WAVE file"},
        {good.substr(0, 8) + "AVI " + good.substr(12), "it is no RIFF WAVE file"},
        {good.substr(0, good.size() - 1), "its RIFF size says 112 bytes, but the file has 111"},
        {"RIFF" + LittleEndianBytes(2) + "WAVE", "its RIFF size is too small for the WAVE form"},
        {RiffWave(fmt + "LIS"), "the chunk header at byte 36 is cut short"},
        {RiffWave(fmt.substr(0, 4) + LittleEndianBytes(100) + fmt.substr(8)),
         "the 'fmt ' chunk at byte 12 says it holds 100 bytes, past the end of the file's 36"},
        {RiffWave(fmt + "\x01\x02\x03\x04" + LittleEndianBytes(0xFFFFFFF0u)),
         "the '....' chunk at byte 36 says it holds 4294967280 bytes, past the end "
         "of the file's 44"},
        {RiffWave(WavChunk("fmt ", std::string(14, '\0')) + WavCueChunk({1})),
         "the 'fmt ' chunk holds 14 bytes, fewer than the 16 of its fields"},
        {RiffWave(WavCueChunk({1, 2}) + WavChunk("data", "ab")),
         "it has no 'fmt ' chunk, whose sample rate would time the cue points"},
        {RiffWave(WavFmtChunk(0) + WavCueChunk({1})), "the 'fmt ' chunk gives a sample rate of 0"},
        {RiffWave(fmt + WavChunk("cue ", "ab")),
         "the 'cue ' chunk holds 2 bytes, too few for its count"},
        {RiffWave(fmt + WavChunk("cue ", LittleEndianBytes(3) + WavCueChunk({7}).substr(12))),
         "the 'cue ' chunk lists 3 cue points, which take 76 bytes, but holds 28"},
        {RiffWave(fmt + WavChunk("cue ", LittleEndianBytes(0xFFFFFFFFu))),
         "the 'cue ' chunk lists 4294967295 cue points, more than the 1048576 a file may have"},
    };
    for (const Case& c : cases) {
        WavCuePoints points{7, {1}};
        CHECK_EQUAL(c.message, ReadBoth(scratch, c.bytes, &points).c_str());
        CHECK_EQUAL(7u, points.sampleRate);
        CHECK(points.sampleOffsets == std::vector<uint32_t>{1});
    }
    WavCuePoints points;
    CHECK_EQUAL(
        "the file cannot be read",
        AsciiFromWcs(ReadWavCuePointsFromFile(scratch.join(L"missing.wav").c_str(), &points))
            .c_str());
}
