// RecordingProgress: the progress line of a recording on standard error: frames done of all, per
// cent, frames a second and the time left. On a terminal the one line is rewritten in place as
// the frames go; written to a file or a pipe, a line is added each time another tenth is done,
// so a log stays short.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>

class RecordingProgress {
public:
    RecordingProgress(std::FILE* out, bool terminal, uint32_t totalFrames);

    // The line for frames done after so many seconds, without its end.
    [[nodiscard]] static std::string line(uint32_t done, uint32_t total, double seconds);

    // The frames done so far.
    void report(uint32_t done, double seconds);
    // Ends the rewritten line on a terminal, so what follows starts on a line of its own.
    void finish();

private:
    std::FILE* out_;
    bool terminal_;
    uint32_t total_;
    // Tenths already reported where the line is not rewritten.
    uint32_t tenthsReported_ = 0;
    bool lineOpen_ = false;
};
