// TimingLogView: the bars of the timing log.
#include "platform/TimingLogView.h"

#include <algorithm>

#include "pixmaps/Pixel.h"
#include "platform/TimingLog.h"

namespace {

constexpr uint32_t kWhite = 0xFFFFFF;
// The frames' line stands this many pixels left of the right edge; lane L's bar starts
// 4 x L - 1 pixels right of the line, so lanes 1 and up sit side by side beside it.
constexpr int32_t kFrameColumnFromRight = 16;
constexpr int32_t kTickWidth = 7;
constexpr int32_t kLaneBarWidth = 3;
// Rows of an entry long gone lie far below any pixmap; clamping keeps their conversion defined.
constexpr double kFarthestRow = 1e9;

int32_t RowOf(float ageSeconds, float scale) {
    const float exact = ageSeconds * scale;
    const double row = std::clamp(RoundHalfEven(exact), -kFarthestRow, kFarthestRow);
    return static_cast<int32_t>(row);
}

void FillRect(const Pixmap& pixmap, int32_t x, int32_t y, int32_t w, int32_t h, int32_t color) {
    pixmap.clipRect(x, y, w, h).fill(static_cast<uint32_t>(color));
}

}  // namespace

Result TimingLogView::render(const Pixmap& pixmap) const {
    if (log_ == nullptr) {
        pixmap.fill(kWhite);
        return Ok;
    }
    log_->resetCursor();
    const auto now = static_cast<float>(log_->now());
    const float scale = static_cast<float>(pixmap.height) / secondsShown_;
    const int32_t frameX = pixmap.width - kFrameColumnFromRight;
    Symbol* name = nullptr;
    int32_t lane = 0;
    int32_t color = 0;
    float end = 0.0f;
    float duration = 0.0f;
    while (log_->nextEntry(&name, &lane, &color, &end, &duration) == Ok) {
        const int32_t y0 = RowOf(now - end, scale);
        const int32_t y1 = RowOf(now - end + duration, scale);
        if (lane == 0) {
            FillRect(pixmap, frameX, y0, 1, (y1 - 1) - y0, color);
            FillRect(pixmap, frameX, y0, kTickWidth, 1, color);
            FillRect(pixmap, frameX, y1 - 1, kTickWidth, 1, color);
        } else if (y0 + 1 < y1 - 1) {
            FillRect(pixmap, frameX - 1 + 4 * lane, y0 + 1, kLaneBarWidth, (y1 - 1) - (y0 + 1),
                     color);
        }
        if (end < now - secondsShown_) {
            log_->trimAfterCursor();
            return Ok;
        }
    }
    return 1;
}
