// RecordingFiles: the files a recording writes (its video and its sound), looked at before it
// starts. Each must be one the program can write, else the recording does not start and says
// why; and a recording that fails leaves none of them behind looking like a result: each that it
// made or wrote into is removed, while a file it never touched stays as it was.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

class RecordingFiles {
public:
    // The paths (UTF-8; empty ones are skipped), each opened for writing without emptying it, so
    // that one in a missing folder or a place without leave to write is found before anything
    // is recorded.
    explicit RecordingFiles(const std::vector<std::string>& paths);

    // Empty when every file can be written; else "cannot write PATH: reason" for the first that
    // cannot, the files before it left as they were.
    [[nodiscard]] const std::string& problem() const { return problem_; }
    // Removes each file the recording made or changed.
    void discard() const;

private:
    struct File {
        std::filesystem::path path;
        bool existed = false;
        std::filesystem::file_time_type written{};
        std::uintmax_t size = 0;
    };
    std::vector<File> files_;
    std::string problem_;
};
