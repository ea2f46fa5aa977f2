// FireWindow: pictures of a show at moments of its own, for the page's posters and the icons of
// fireworks. Taking them moves the show to each moment; the user's show is then put back where
// it was, so that rendering a poster changes nothing the user sees or hears.
#include "engine/FireWindow.h"
#include "engine/PosterImages.h"
#include "engine/ScriptPlayer.h"
#include "simulation/Simulator.h"

namespace {

// The time, update mode and view size of a show while its pictures are taken. A playing show
// pauses for them, and its sound with it.
class ShowPlacement {
public:
    explicit ShowPlacement(ScriptPlayer& player)
        : player_(player),
          mode_(player.updateMode()),
          time_(player.time()),
          width_(player.simulator()->viewWidth()),
          height_(player.simulator()->viewHeight()) {
        if (mode_ == ScriptPlayerPlay) player_.setUpdateMode(ScriptPlayerPause);
    }
    ShowPlacement(const ShowPlacement&) = delete;
    ShowPlacement& operator=(const ShowPlacement&) = delete;
    ~ShowPlacement() {
        player_.setViewSize(width_, height_);
        player_.seek(time_);
        player_.setUpdateMode(mode_);
    }

private:
    ScriptPlayer& player_;
    int32_t mode_;
    int32_t time_;
    int32_t width_;
    int32_t height_;
};

}  // namespace

template <class Rendering>
Result FireWindow::renderShowPictures(ShowId showId, Rendering&& rendering) {
    ScriptPlayer* player = showRecordById(showId);
    if (player == nullptr || player->isRecording()) return 1;
    const ShowPlacement placement(*player);
    return rendering(*player);
}

Result FireWindow::renderPosterImages(ShowId showId, const Pixmap* pixmaps, Tu* times,
                                      int32_t count) {
    if (pixmaps == nullptr || times == nullptr || count < 1) return 1;
    return renderShowPictures(showId, [&](ScriptPlayer& player) {
        return RenderPosterImages(player, pixmaps, times, count);
    });
}

Result FireWindow::renderShowAtTime(ShowId showId, Tu time, const Pixmap& pixmap) {
    return renderShowPictures(
        showId, [&](ScriptPlayer& player) { return RenderShowAtTime(player, time, pixmap); });
}
