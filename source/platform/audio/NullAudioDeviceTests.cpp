// Tests of the null device on a clock of the test's own: its streams move on, end, stop and
// repeat in step with the clock, and its callbacks hear of the streams that ended.
#include <vector>

#include "CppUnitLite/TestHarness.h"
#include "platform/audio/AudioLibrary.h"
#include "platform/audio/NullAudioDevice.h"
#include "platform/audio/OwnedAudioPtr.h"

using audiere::OutputStream;
using audiere::OwnedAudioPtr;

namespace {

// Quarter seconds are whole frames at 44,100 Hz, and exact in binary.
constexpr int32_t kQuarterFrames = NullAudioDevice::kRate / 4;

// Counted by reference, so it has to live on the heap under an OwnedAudioPtr: the last unref
// deletes it.
class CountingCallback : public audiere::RefImplementation<audiere::Callback> {
public:
    // Keeps the bare pointer without taking a reference, which is enough to count the calls and
    // compare addresses.
    void streamStopped(OutputStream* stream) override { stopped.push_back(stream); }
    std::vector<OutputStream*> stopped;
};

}  // namespace

// The device's clock reads seconds through the captured this, so a test moves time by adding to
// that field and no test has to wait. Members go in reverse order: the stream's reference is
// dropped before the device's, and seconds outlives both.
struct NullAudioDeviceFixture : public TestFixture {
    double seconds = 100.0;
    OwnedAudioPtr<NullAudioDevice> device;
    // One second of mono frames.
    std::vector<int16_t> samples = std::vector<int16_t>(NullAudioDevice::kRate, 1000);
    OwnedAudioPtr<OutputStream> stream;

    void setUp() override {
        // The constructor reads the clock at once, so time counts from 100.0.
        device.assign(new NullAudioDevice([this] { return seconds; }));
        stream.assign(device->openBuffer(samples.data(), static_cast<int>(samples.size()), 1,
                                         NullAudioDevice::kRate, audiere::SF_S16));
    }
};

TEST_F(NullAudioDevice, StreamsKeepTimeAndEnd) {
    CHECK(stream);
    CHECK_EQUAL(NullAudioDevice::kRate, stream->getLength());
    // Time before play does not count.
    seconds += 0.5;
    stream->play();
    CHECK_EQUAL(1, stream->isPlaying());
    // The half second before play was worth 22050 frames; none of them may reach the stream.
    CHECK_EQUAL(0, stream->getPosition());
    seconds += 0.25;
    CHECK_EQUAL(kQuarterFrames, stream->getPosition());
    CHECK_EQUAL(1, stream->isPlaying());
    // 1.25 s of play is 55125 frames, more than the 44100 there are, so the position must stop at
    // the length.
    seconds += 1.0;
    CHECK_EQUAL(0, stream->isPlaying());
    CHECK_EQUAL(NullAudioDevice::kRate, stream->getPosition());
}

TEST_F(NullAudioDevice, StopKeepsPositionAndSeekMoves) {
    CHECK(stream);
    stream->play();
    seconds += 0.25;
    stream->stop();
    seconds += 0.5;
    CHECK_EQUAL(0, stream->isPlaying());
    CHECK_EQUAL(kQuarterFrames, stream->getPosition());
    // From frame 33075 a quarter second adds 11025 and lands exactly on 44100: reaching the end
    // already counts as ended.
    stream->setPosition(3 * kQuarterFrames);
    stream->play();
    seconds += 0.25;
    CHECK_EQUAL(0, stream->isPlaying());
    stream->reset();
    CHECK_EQUAL(0, stream->getPosition());
}

TEST_F(NullAudioDevice, PitchShiftChangesSpeedWithinItsRange) {
    CHECK(stream);
    struct Case {
        float shift;
        float kept;
        int32_t framesPerQuarter;
    };
    // Shifts outside 0.5 to 2 are held at the nearer limit, so 8 plays as 2 and 0 as 0.5. At half
    // speed a quarter second covers 5512.5 frames, and the position is expected to be rounded down
    // to 5512.
    const Case cases[] = {{2.0f, 2.0f, 2 * kQuarterFrames},
                          {8.0f, 2.0f, 2 * kQuarterFrames},
                          {0.5f, 0.5f, kQuarterFrames / 2},
                          {0.0f, 0.5f, kQuarterFrames / 2}};
    for (const Case& c : cases) {
        // Each case starts again from frame 0; the fastest covers 22050 frames, so none runs into
        // the end.
        stream->stop();
        stream->setPosition(0);
        stream->setPitchShift(c.shift);
        CHECK_EQUAL(static_cast<int32_t>(c.kept * 100),
                    static_cast<int32_t>(stream->getPitchShift() * 100));
        stream->play();
        seconds += 0.25;
        CHECK_EQUAL(c.framesPerQuarter, stream->getPosition());
    }
}

TEST_F(NullAudioDevice, RepeatingStreamGoesOn) {
    CHECK(stream);
    stream->setRepeat(true);
    CHECK_EQUAL(1, stream->getRepeat());
    stream->play();
    // 55125 frames are one whole pass of 44100 and 11025 of the next.
    seconds += 1.25;
    CHECK_EQUAL(1, stream->isPlaying());
    CHECK_EQUAL(kQuarterFrames, stream->getPosition());
}

TEST_F(NullAudioDevice, CallbacksHearOfStreamsThatEnded) {
    CHECK(stream);
    OwnedAudioPtr<CountingCallback> callback(new CountingCallback());
    device->registerCallback(callback.get());
    stream->play();
    seconds += 0.5;
    device->update();
    CHECK_EQUAL(0, static_cast<int32_t>(callback->stopped.size()));
    seconds += 1.0;
    device->update();
    CHECK_EQUAL(1, static_cast<int32_t>(callback->stopped.size()));
    CHECK_EQUAL(stream.get(), callback->stopped.front());
    // An ending is reported once, so another update adds nothing.
    device->update();
    CHECK_EQUAL(1, static_cast<int32_t>(callback->stopped.size()));

    // A stream stopped by its owner is no news; nor is anything once unregistered.
    stream->setPosition(0);
    stream->play();
    stream->stop();
    // Updating while the callback is still registered is what shows that stop goes unreported.
    device->update();
    device->unregisterCallback(callback.get());
    // No time has passed since the seek, so 1.5 s plays the sound to its end with nobody
    // registered.
    stream->play();
    seconds += 1.5;
    device->update();
    CHECK_EQUAL(1, static_cast<int32_t>(callback->stopped.size()));
}

// Each openBuffer call spoils one argument and keeps the others usable, so a refusal can be traced
// to that argument.
TEST_F(NullAudioDevice, RefusesWhatIsNotSound) {
    int16_t frame[2] = {};
    const OutputStream* none = nullptr;
    CHECK_EQUAL(none, device->openStream(nullptr));
    CHECK_EQUAL(none, device->openBuffer(nullptr, 10, 1, 44100, audiere::SF_S16));
    CHECK_EQUAL(none, device->openBuffer(frame, 0, 1, 44100, audiere::SF_S16));
    CHECK_EQUAL(none, device->openBuffer(frame, 1, 0, 44100, audiere::SF_S16));
    CHECK_EQUAL(none, device->openBuffer(frame, 1, 1, 0, audiere::SF_S16));
    CHECK_EQUAL(none, AdrOpenSound(nullptr, nullptr, false));
    CHECK_EQUAL(none, AdrOpenSound(device.get(), nullptr, true));
}

// The device a player opens by default is there with or without a sound card.
TEST(DefaultAudioDeviceAlwaysOpens) {
    OwnedAudioPtr<audiere::AudioDevice> device(AdrOpenDevice("", ""));
    CHECK(device);
    // Held as a std::string so that == compares the text and not two pointers.
    const std::string name = device->getName();
    CHECK(name == "sdl" || name == "null");
    const audiere::AudioDevice* none = nullptr;
    // An unknown name gives null and does not fall back to another device.
    CHECK_EQUAL(none, AdrOpenDevice("speakers", ""));
    OwnedAudioPtr<audiere::AudioDevice> null(AdrOpenDevice("null", ""));
    CHECK_EQUAL("null", null->getName());
}
