// Tests of the AVI file under the writer threads: a disk that fills part way stops the file with
// its reason and leaves the frames before it readable; frames before that are each on disk as
// soon as they are written.
#include <fcntl.h>
#include <unistd.h>

#include <climits>
#include <filesystem>
#include <memory>
#include <string>
#include <system_error>
#include <vector>

#include "CppUnitLite/TestHarness.h"
#include "engine/video/AviFile.h"
#include "engine/video/AviReadBack.h"
#include "platform/PlatformTestHelpers.h"

namespace {

// Points the process's descriptor of the file at /dev/full, where every write fails as on a
// full disk; false when no descriptor names the file.
bool MakeFileFull(const std::string& path) {
    std::error_code error;
    const std::filesystem::path file = std::filesystem::canonical(path, error);
    if (error) return false;
    for (const auto& entry : std::filesystem::directory_iterator("/proc/self/fd", error)) {
        std::error_code linkError;
        if (std::filesystem::read_symlink(entry.path(), linkError) != file) continue;
        const int fd = std::stoi(entry.path().filename().string());
        const int full = open("/dev/full", O_WRONLY | O_CLOEXEC);
        const bool replaced = full >= 0 && dup2(full, fd) == fd;
        if (full >= 0) close(full);
        return replaced;
    }
    return false;
}

// Codes a frame of one grey level (every byte of every pixel the level) and writes it to the file.
Result WriteGreyFrame(AviFile& file, int32_t index, uint8_t level, std::string& reason) {
    const std::vector<uint32_t> pixels(static_cast<size_t>(file.width()) * file.height(),
                                       0x01010101u * level);
    std::vector<uint8_t> coded(file.encoder().maxFrameBytes());
    coded.resize(file.encoder().encode(pixels.data(), coded.data()));
    return file.writeFrame(index, coded, reason);
}

}  // namespace

struct AviFileFixture : public TestFixture {
    ScratchFolder scratch{L"aviFile"};
};

TEST_F(AviFile, FullDiskKeepsTheFramesBeforeIt) {
    const std::string path = scratch.bytes(L"Full.avi");
    std::string reason;
    std::unique_ptr<AviFile> file = AviFile::create(path, 20, 32, 32, reason);
    CHECK(file != nullptr);
    for (int32_t i = 0; i < 3; ++i) {
        CHECK_EQUAL(0, WriteGreyFrame(*file, i, 0xff, reason));
    }
    // Each frame is in the file once written: a reading now finds all three.
    CHECK_EQUAL(3, AviReadBack(path).frameCount());
    CHECK(MakeFileFull(path));
    CHECK_EQUAL(1, WriteGreyFrame(*file, 3, 0, reason));
    CHECK_EQUAL("No space left on device", reason.c_str());
    CHECK_EQUAL(1, WriteGreyFrame(*file, 4, 0, reason));
    CHECK_EQUAL(1, file->finish(reason));
    file.reset();

    const AviReadBack back(path);
    CHECK(back.isOpen());
    CHECK_EQUAL(3, back.frameCount());
    CHECK_EQUAL_HEX(0x7fff, back.rgb555At(2, 31, 31));
}

// What a file refuses: sizes and rates that are not positive, a folder that does not exist.
TEST_F(AviFile, RefusedFilesSayWhy) {
    struct Case {
        const wchar_t* name;
        int32_t rate;
        int32_t width;
        int32_t height;
        const char* reason;
    };
    const Case kCases[] = {
        {L"Rate.avi", 0, 16, 16, "no video can have that size or rate"},
        {L"Width.avi", 20, 0, 16, "no video can have that size or rate"},
        {L"Huge.avi", 20, INT32_MAX, 16, "no video can have that size or rate"},
        {L"missing/File.avi", 20, 16, 16, "No such file or directory"},
    };
    for (const Case& c : kCases) {
        std::string reason;
        CHECK(AviFile::create(scratch.bytes(c.name), c.rate, c.width, c.height, reason) == nullptr);
        CHECK_EQUAL(c.reason, reason.c_str());
    }
}
