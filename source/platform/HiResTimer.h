// HiResTimer: a stopwatch on the monotonic clock; constructing (or re-assigning) it restarts it.
#pragma once

#include <chrono>

class HiResTimer {
public:
    HiResTimer() : start_(std::chrono::steady_clock::now()) {}

    // Seconds since the start.
    [[nodiscard]] double elapsed() const {
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - start_).count();
    }

private:
    std::chrono::steady_clock::time_point start_;
};
