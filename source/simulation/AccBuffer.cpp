// AccBuffer: span lists per tile, their replay and pruning.
#include "simulation/AccBuffer.h"

#include <algorithm>

#include "pixmaps/Bottlenecks.h"
#include "pixmaps/Pixel.h"
#include "simulation/RenditionSequence.h"
#include "simulation/TrailDef.h"

namespace {

// How far inside the buffer a path must stay for the unclipped block add: a pixmap may be this
// much smaller than the buffer and still be drawn into.
constexpr int32_t kMargin = 16;

// Whether the span covers frame n: it has begun by then and not yet ended.
bool Covers(const AccSpan& span, uint32_t n) {
    return n < span.startFrame + span.frameCount && span.startFrame < n + 1;
}

// Removes the spans the predicate rejects, keeping the order of the rest.
template <class Keep>
void Filter(std::vector<AccSpan>& spans, Keep keep) {
    spans.erase(std::remove_if(spans.begin(), spans.end(),
                               [&keep](const AccSpan& span) { return !keep(span); }),
                spans.end());
}

}  // namespace

void AccBuffer::resize(int32_t width, int32_t height) {
    width_ = std::max(width, 0);
    height_ = std::max(height, 0);
    tilesPerRow_ = (width_ + kTileSide - 1) / kTileSide;
    const int32_t rows = (height_ + kTileSide - 1) / kTileSide;
    tiles_.clear();
    tiles_.resize(static_cast<size_t>(tilesPerRow_) * static_cast<size_t>(rows));
    occupied_.assign((tiles_.size() + 63) / 64, 0);
    wellInside_ = {kMargin, kMargin + 1, width_ - kMargin, height_ - kMargin};
    clear();
}

void AccBuffer::clear() {
    updateCount_ = TrailDef::updateCount;
    prunePending_ = false;
    // The lists keep their room: a buffer is cleared far more often than its load changes.
    forEachOccupiedTile([](Tile& tile) {
        tile.inside.clear();
        tile.others.clear();
    });
    outside_.clear();
}

void AccBuffer::resetTiles() {
    prunePending_ = false;
    for (Tile& tile : tiles_) {
        tile.inside = {};
        tile.others = {};
    }
    std::fill(occupied_.begin(), occupied_.end(), 0);
    outside_.release();
}

void AccBuffer::addOtherSpan(const AccSpan& span, const AccBox& path) {
    if (fastPathAllowed_ && !path.meets({0, 0, width_, height_})) {
        outside_.add(span, path);
        return;
    }
    tileAt(span.x, span.y).others.push_back(span);
}

void AccBuffer::sync() {
    if (updateCount_ != TrailDef::updateCount) clear();
}

void AccBuffer::render(uint32_t frame, const Pixmap& pixmap, int32_t offsetX, int32_t offsetY) {
    sync();
    if (pixmap.pixels == nullptr || pixmap.width < width_ + offsetX - kMargin ||
        pixmap.height < height_ + offsetY - kMargin) {
        prune(frame);
        applyPendingPrune();
        return;
    }
    // A prune of this frame is done by this pass: a span it drops is one the pass drops.
    if (prunePending_ && pendingPruneFrame_ != frame) applyPendingPrune();
    const bool pruning = prunePending_;
    prunePending_ = false;
    // A whole path well inside the buffer lies inside the pixmap too while the margin does on the
    // left and top. Any other frame is placed alone: most frames of a busy show lie wholly inside
    // or wholly outside (sparks high above the picture), and only those across an edge are
    // clipped. Without the fast paths every frame takes the clipped add, for comparison.
    const bool unclipped = offsetX >= -kMargin && offsetY >= -kMargin;
    const bool placeEach = fastPathAllowed_;
    const auto ended = [frame](const AccSpan& span) {
        return frame - span.startFrame >= span.frameCount;
    };
    const auto drawFrame = [&](const AccSpan& span, bool inside) {
        const uint32_t d = frame - span.startFrame;
        const RenditionSequence& sequence = *span.sequence;
        const int32_t f = span.firstFrame + static_cast<int32_t>(d);
        const PathDelta at = sequence.pathOffset(f);
        const int64_t x = int64_t{offsetX} + span.x + at.dx;
        const int64_t y = int64_t{offsetY} + span.y + at.dy;
        const int32_t side = sequence.storedSide();
        if (!placeEach) {
            sequence.addFrameInto(pixmap, f, static_cast<int32_t>(x), static_cast<int32_t>(y));
            return;
        }
        const bool within =
            x >= 0 && y >= 0 && x + side <= pixmap.width && y + side <= pixmap.height;
        if ((inside && unclipped) || within) {
            AddPixelBlock(sequence.framePixels(f), side, side, sequence.stride(), pixmap.pixels,
                          pixmap.stride, static_cast<int32_t>(x), static_cast<int32_t>(y));
        } else if (x + side > 0 && y + side > 0 && x < pixmap.width && y < pixmap.height) {
            sequence.addFrameInto(pixmap, f, static_cast<int32_t>(x), static_cast<int32_t>(y));
        }
    };
    const auto draw = [&](bool inside) {
        return [&, inside](const AccSpan& span) {
            if (ended(span) || (pruning && !Covers(span, frame))) return false;
            drawFrame(span, inside);
            return true;
        };
    };
    forEachOccupiedTile([&](Tile& tile) {
        Filter(tile.inside, draw(true));
        Filter(tile.others, draw(false));
    });
    // The picture in the buffer's pixels.
    const AccBox picture{-int64_t{offsetX}, -int64_t{offsetY}, int64_t{pixmap.width} - offsetX,
                         int64_t{pixmap.height} - offsetY};
    outside_.filter(
        [&](const AccSpan& span) { return !ended(span) && (!pruning || Covers(span, frame)); },
        picture, [&](const AccSpan& span) { drawFrame(span, false); });
}

void AccBuffer::prune(uint32_t n) {
    applyPendingPrune();
    prunePending_ = true;
    pendingPruneFrame_ = n;
}

void AccBuffer::applyPendingPrune() {
    if (!prunePending_) return;
    prunePending_ = false;
    const uint32_t n = pendingPruneFrame_;
    const auto covers = [n](const AccSpan& span) { return Covers(span, n); };
    forEachOccupiedTile([&](Tile& tile) {
        Filter(tile.inside, covers);
        Filter(tile.others, covers);
    });
    outside_.filter(covers, AccBox{}, [](const AccSpan&) {});
}

bool AccBuffer::hasSpans() const {
    // Only the spans a pending prune keeps count.
    const auto kept = [this](const AccSpan& span) {
        return !prunePending_ || Covers(span, pendingPruneFrame_);
    };
    const auto anyKept = [&](const std::vector<AccSpan>& spans) {
        return std::any_of(spans.begin(), spans.end(), kept);
    };
    return outside_.anyKept(kept) ||
           std::any_of(tiles_.begin(), tiles_.end(), [&](const Tile& tile) {
               return anyKept(tile.inside) || anyKept(tile.others);
           });
}
