// NullAudioDevice: plays nothing, keeps time.
#include "platform/audio/NullAudioDevice.h"

#include <algorithm>
#include <chrono>
#include <cmath>

namespace {

// A longer pause (a stopped debugger, a suspended machine) counts as this long, so catching up
// stays quick even for streams that repeat.
constexpr double kMaxCatchUpSeconds = 60.0;

}  // namespace

NullAudioDevice::NullAudioDevice(Clock clock)
    : MixerDevice(kRate), clock_(std::move(clock)), last_(clock_()) {}

double NullAudioDevice::SteadySeconds() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

void NullAudioDevice::keepTime() {
    const double now = clock_();
    const double elapsed = std::min(now - last_, kMaxCatchUpSeconds);
    const auto frames = static_cast<int32_t>(std::floor(elapsed * kRate));
    if (frames <= 0) return;
    // Only whole frames are taken, so the fractions of many short calls add up.
    last_ = now - elapsed + static_cast<double>(frames) / kRate;
    mix(nullptr, frames);
}
