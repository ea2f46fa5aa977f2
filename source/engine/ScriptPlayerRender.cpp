// ScriptPlayer: rendering the current step.
#include "definitions/SobInstance.h"
#include "engine/ScriptPlayer.h"
#include "pixmaps/Pixel.h"
#include "simulation/Simulator.h"

namespace {

constexpr uint32_t kWhite = 0xFFFFFF;

}  // namespace

void ScriptPlayer::render(const Pixmap& pixmap) {
    loadBackgroundImage();
    // The Simulators of the open shows share the trail definitions' renditions; one that did not
    // render last is rebuilt before it draws.
    const Simulator* last = Simulator::lastToRender();
    if (last != nullptr && last != simulator_.get()) updateSimulator();
    updateSimulatorIfNeeded();
    simulator_->render(time() / StepTu, pixmap);
}

void ScriptPlayer::renderFrame(const Pixmap& pixmap) {
    if (!isRecording()) {
        render(pixmap);
        return;
    }
    // The recording renders the Simulator at its own frame size and time.
    if (pixmap.pixels != nullptr) pixmap.fill(kWhite);
}
