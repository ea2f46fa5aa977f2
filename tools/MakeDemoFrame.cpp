// make-demo-frame: writes a frame of the demo show as the MS Video 1 coder's tests and its
// benchmark take a real one, data/unitTest/DemoFrame.png: the demo's busiest moment for the
// coder (step 1270, the sky full of falling stars of every colour), stepped and drawn by the
// show player at 1280 x 720 as a recording steps and draws it, in a lossless image. Stepping
// and drawing draw nothing at random, so every run writes the same bytes. Nothing is played: the
// show's sounds go to the fake audio objects of the engine's tests, so no sound card is asked for.
//
//   make-demo-frame SHOW.zes FILE.png
#include <IL/il.h>

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "GlobalObjects.h"
#include "LosslessImageFile.h"
#include "engine/FakeSoundPlayerEnv.h"
#include "engine/FireWindow.h"
#include "engine/ScriptPlayer.h"
#include "engine/SoundPlayer.h"
#include "pixmaps/Pixel.h"
#include "platform/DataDirectory.h"
#include "player/ShowFileOpening.h"

namespace {

constexpr int32_t kWidth = 1280;
constexpr int32_t kHeight = 720;
constexpr uint32_t kStep = 1270;

// The show's frame at kStep, opaque; empty when the show does not open or is shorter.
std::vector<uint32_t> DrawFrame(const std::string& showPath) {
    const OwnedFireworksApp app = NewPlayerApp(nullptr, {kWidth, kHeight});
    if (app == nullptr) return {};
    const OpenedShowFile opened = OpenShowFile(*app, showPath);
    auto* engine = dynamic_cast<FireWindow*>(app->fireworksEngineApi());
    ScriptPlayer* player = engine == nullptr || !opened.message.empty()
                               ? nullptr
                               : engine->showRecordById(opened.show);
    if (player == nullptr || player->activeShowDuration() <= kStep) return {};
    // A show opened from a file sleeps until it is shown, as a recording wakes it.
    player->setHibernating(false);
    player->setViewSize(kWidth, kHeight);
    std::vector<uint32_t> pixels(static_cast<size_t>(kWidth) * kHeight);
    const Pixmap frame{kWidth, kHeight, pixels.data(), kWidth};
    player->seek(0);
    // Every step drawn, as a recording draws them: a trail is laid as the frames go.
    for (uint32_t step = 0; step <= kStep; ++step) {
        player->render(frame);
        if (step < kStep) player->advance(1);
    }
    for (uint32_t& pixel : pixels) pixel |= 0xFF000000u;
    return pixels;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: make-demo-frame SHOW.zes FILE.png\n");
        return 2;
    }
    FakeSoundPlayerEnv silence;
    SetDefaultSoundPlayerEnv(&silence);
    ConstructGlobalObjects(nullptr);
    FindDataDirectory();
    const std::vector<uint32_t> pixels = DrawFrame(argv[1]);
    const bool written =
        !pixels.empty() && WriteLosslessImage(argv[2], IL_PNG, pixels.data(), kWidth, kHeight);
    DestroyGlobalObjects();
    SetDefaultSoundPlayerEnv(nullptr);
    if (!written) {
        std::fprintf(stderr, "make-demo-frame: cannot draw %s into %s\n", argv[1], argv[2]);
        return 1;
    }
    return 0;
}
