// RecordingProgress: the line's figures and when it is written.
#include "RecordingProgress.h"

#include <algorithm>
#include <cinttypes>
#include <cmath>

namespace {

// Turns frames done and seconds elapsed into a progress line and decides when to write it. line
// does the arithmetic without any state, while report calls it on every terminal update but
// otherwise only for a new tenth. finish belongs after the last report and does nothing if no
// terminal line is open.
constexpr uint32_t kTenths = 10;

}  // namespace

RecordingProgress::RecordingProgress(std::FILE* out, bool terminal, uint32_t totalFrames)
    : out_(out), terminal_(terminal), total_(std::max<uint32_t>(totalFrames, 1)) {}

std::string RecordingProgress::line(uint32_t done, uint32_t total, double seconds) {
    total = std::max<uint32_t>(total, 1);
    done = std::min(done, total);
    const double rate = seconds > 0.0 ? done / seconds : 0.0;
    // Widened to 64 bits so the product cannot overflow; the division rounds down, so 299 of 300
    // shows 99%.
    const uint32_t percent = static_cast<uint32_t>(uint64_t{done} * 100 / total);
    std::string left = "?";
    if (rate > 0.0) {
        // Rounded up: 10 of 100 frames in 4 s is 2.5 frames/s, leaving 36 s, shown as 0:36.
        const auto secondsLeft = static_cast<uint64_t>(std::ceil((total - done) / rate));
        char text[32];
        std::snprintf(text, sizeof text, "%" PRIu64 ":%02" PRIu64, secondsLeft / 60,
                      secondsLeft % 60);
        left = text;
    }
    char text[160];
    std::snprintf(text, sizeof text, "frame %u of %u (%u%%), %.1f frames/s, %s left", done, total,
                  percent, rate, left.c_str());
    return text;
}

void RecordingProgress::report(uint32_t done, double seconds) {
    if (terminal_) {
        // The blanks at the end wipe what a longer line before left.
        std::fprintf(out_, "\r%s   ", line(done, total_, seconds).c_str());
        std::fflush(out_);
        lineOpen_ = true;
        return;
    }
    const uint32_t tenths =
        static_cast<uint32_t>(uint64_t{std::min(done, total_)} * kTenths / total_);
    // A jump from 25 to 50 of 100 frames goes from tenth 2 to 5 and adds one line, not three.
    if (tenths <= tenthsReported_) return;
    tenthsReported_ = tenths;
    std::fprintf(out_, "%s\n", line(done, total_, seconds).c_str());
    std::fflush(out_);
}

void RecordingProgress::finish() {
    if (!lineOpen_) return;
    std::fputc('\n', out_);
    std::fflush(out_);
    lineOpen_ = false;
}
