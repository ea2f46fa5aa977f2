// FireworksApp: poster images of the active show for the page, rendered by the engine at evenly
// spaced moments of the show.
#include "app/FireworksApp.h"
#include "engine/FireWindowApi.h"
#include "engine/FireworksEngineApi.h"
#include "pixmaps/Pixel.h"

namespace {

// The night sky, opaque, where there is no show to draw.
constexpr uint32_t kEmptySky = 0xFF000000u;

}  // namespace

Result FireworksApp::renderPosterImages(Pixmap* pixmaps, Tu* times, int32_t count) {
    if (pixmaps == nullptr || times == nullptr || count < 1) return 1;
    const ShowId show = engine_->activeShowId();
    if (show != ShowIdNull) return engineOwner_->renderPosterImages(show, pixmaps, times, count);
    // Without a show every poster is the empty sky at the start.
    for (int32_t i = 0; i < count; ++i) {
        pixmaps[i].fill(kEmptySky);
        times[i] = TuZero;
    }
    return Ok;
}

Result FireworksApp::renderShowAtTime(ShowId show, Tu time, const Pixmap& pixmap) {
    return engineOwner_->renderShowAtTime(show, time, pixmap);
}
