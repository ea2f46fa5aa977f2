// Test of the sound card's path through SDL, on SDL's disk driver, which writes what a card
// would play into a file at a card's pace: no sound card needed, and the mixing runs on SDL's
// own thread as it does on a card.
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "CppUnitLite/TestHarness.h"
#include "platform/PlatformTestHelpers.h"
#include "platform/audio/AudioLibrary.h"
#include "platform/audio/AudioTestHelpers.h"
#include "platform/audio/OwnedAudioPtr.h"
#include "platform/audio/SdlAudioDevice.h"

namespace {

// Sets an environment variable while it lives, then puts back what was there.
class ScopedEnvironment {
public:
    ScopedEnvironment(const char* name, const std::string& value) : name_(name) {
        if (const char* old = std::getenv(name)) saved_ = old;
        setenv(name, value.c_str(), 1);
    }
    ScopedEnvironment(const ScopedEnvironment&) = delete;
    ScopedEnvironment& operator=(const ScopedEnvironment&) = delete;
    ~ScopedEnvironment() {
        if (saved_) {
            setenv(name_, saved_->c_str(), 1);
        } else {
            unsetenv(name_);
        }
    }

private:
    const char* name_;
    std::optional<std::string> saved_;
};

}  // namespace

TEST(SdlAudioDevicePlaysOnSdlsThread) {
    ScratchFolder folder(L"sdlAudioDevice");
    CHECK(folder.isReady());
    const std::string card = folder.bytes(L"card.raw");
    {
        const ScopedEnvironment driver("SDL_AUDIODRIVER", "disk");
        const ScopedEnvironment file("SDL_DISKAUDIOFILE", card);
        std::string error;
        audiere::OwnedAudioPtr<SdlAudioDevice> device(SdlAudioDevice::open(error));
        CHECK(device);
        CHECK_EQUAL("sdl", device->getName());
        audiere::OwnedAudioPtr<audiere::SampleSource> source(
            AdrOpenSampleSource(SawtoothWavPath().c_str(), audiere::FF_AUTODETECT));
        audiere::OwnedAudioPtr<audiere::OutputStream> stream(
            AdrOpenSound(device.get(), source.get(), false));
        CHECK(stream);
        stream->play();
        // The sound lasts 23 ms; SDL's thread is given up to 10 s for it.
        for (int i = 0; i < 2000 && stream->isPlaying(); ++i) usleep(5000);
        CHECK_EQUAL(0, stream->isPlaying());
        CHECK_EQUAL(kSawtoothFrames, stream->getPosition());
    }
    // Closing the device finished the file: silence until the first mix with the sound in it.
    const std::string bytes = FileBytes(card);
    std::vector<int16_t> samples;
    samples.resize(bytes.size() / sizeof(int16_t));
    std::memcpy(samples.data(), bytes.data(), samples.size() * sizeof(int16_t));
    size_t start = 0;
    while (start < samples.size() && samples[start] == 0) ++start;
    CHECK(start % 2 == 0);
    CHECK(samples.size() >= start + 2 * kSawtoothFrames);
    int32_t wrongFrame = -1;
    for (int32_t frame = 0; frame < kSawtoothFrames && wrongFrame < 0; ++frame) {
        const size_t at = start + 2 * static_cast<size_t>(frame);
        if (samples[at] != SawtoothSample(frame) || samples[at + 1] != SawtoothSample(frame)) {
            wrongFrame = frame;
        }
    }
    CHECK_EQUAL(-1, wrongFrame);
}
