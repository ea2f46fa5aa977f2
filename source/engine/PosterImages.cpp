// PosterImages: seeking the show to each time and rendering it there.
#include "engine/PosterImages.h"

#include "definitions/SobInstance.h"
#include "engine/ScriptPlayer.h"
#include "pixmaps/Pixel.h"

namespace {

constexpr uint32_t kOpaque = 0xFF000000u;

}  // namespace

int32_t PosterImageTime(uint32_t endStep, int32_t index, int32_t count) {
    if (count < 1 || index < 0) return 0;
    // The show is cut into count + 1 parts and the images stand at the inner cuts, so a 100-step
    // show with three images gives steps 25, 50 and 75. The product is 64 bits wide to avoid
    // overflow.
    const int64_t step = int64_t{endStep} * (index + 1) / (count + 1);
    return static_cast<int32_t>(step * StepTu);
}

Result RenderShowAtTime(ScriptPlayer& player, int32_t time, const Pixmap& pixmap) {
    if (pixmap.pixels == nullptr || time < 0) return 1;
    // Only a stopped player changes mode. The mode, view size and position set here are not
    // restored afterwards.
    if (player.updateMode() == ScriptPlayerStop) player.setUpdateMode(ScriptPlayerPause);
    player.setViewSize(pixmap.width, pixmap.height);
    player.seek(time);
    player.render(pixmap);
    for (int32_t y = 0; y < pixmap.height; ++y) {
        // The stride counts pixels, not bytes, because it advances a 32-bit pixel pointer.
        uint32_t* row = pixmap.pixels + static_cast<ptrdiff_t>(y) * pixmap.stride;
        for (int32_t x = 0; x < pixmap.width; ++x) row[x] |= kOpaque;
    }
    return Ok;
}

Result RenderPosterImages(ScriptPlayer& player, const Pixmap* pixmaps, int32_t* times,
                          int32_t count) {
    if (pixmaps == nullptr || times == nullptr || count < 1) return 1;
    const uint32_t endStep = player.activeShowDuration();
    for (int32_t i = 0; i < count; ++i) {
        times[i] = PosterImageTime(endStep, i, count);
        // The first failure ends the run, with its time already written and the earlier images
        // rendered.
        if (RenderShowAtTime(player, times[i], pixmaps[i]) != Ok) return 1;
    }
    return Ok;
}
