// AccBuffer: the trail spans that stars have laid down, kept per 32 x 32-pixel tile of the render
// buffer. A span is a run of frames of one rendition image sequence from a given frame on; every
// rendered frame replays the live spans additively into the picture and drops the ended ones.
#pragma once

#include <algorithm>
#include <bit>
#include <cstdint>
#include <limits>
#include <vector>

#include "platform/Perf.h"
#include "simulation/AccSpanRuns.h"
#include "simulation/RenditionSequence.h"
#include "values/WellKnownSymbols.h"

struct Pixmap;

class AccBuffer {
public:
    static constexpr int32_t kTileSide = 32;

    // A new buffer has no tiles.
    AccBuffer() = default;

    // Sets the size (negative sizes count as 0), then clears.
    void resize(int32_t width, int32_t height);
    // Remembers the current trail-definition update count and empties every tile, keeping the
    // room its lists have.
    void clear();
    // Frees every tile's spans and leaves empty tiles.
    void resetTiles();
    // Clears when the trail-definition update count has changed since the last clear: the
    // sequences the spans point at may be gone.
    void sync();

    // The pixels of the buffer that a render can show (left and top inside, right and bottom
    // just beyond): a span whose whole path lies outside them is dropped as it is laid. The whole
    // plane until set, so that spans beside the buffer show in a larger picture; a simulator,
    // whose picture never shows more than its buffer, sets it to what its renders keep. Without
    // the fast paths every span is kept, for comparison.
    void setShownArea(const AccBox& area) { shown_ = area; }
    // Whether any of the pixels of the box can be shown (always, without the fast paths).
    [[nodiscard]] bool mayShow(const AccBox& box) const {
        return !fastPathAllowed_ || box.meets(shown_);
    }

    // Adds a span of the sequence from firstFrame up to (not including) limit, starting at
    // startFrame, with frame 0 of its path at (x, y); nothing when firstFrame is not below the
    // limit or the sequence's frame count, (x, y) lies beyond what a span can hold or the path
    // lies wholly outside the shown area. Every trail particle lays one: the common case, a path
    // well inside, is inline, by force, as the compiler would call it otherwise.
    [[gnu::always_inline]] void addSpan(int32_t x, int32_t y, uint32_t startFrame,
                                        const RenditionSequence* sequence, int32_t firstFrame,
                                        int32_t limit) {
        Perf::count(symPerfAddPixmapStream, 1);
        if (prunePending_) applyPendingPrune();
        if (tiles_.empty() || sequence == nullptr || firstFrame < 0) return;
        const int32_t end = std::min(sequence->frameCount(), limit);
        if (firstFrame >= end || !FitsInt16(x) || !FitsInt16(y)) return;
        const AccBox path = sequence->pathBox(x, y);
        if (!mayShow(path)) return;
        const AccSpan span{sequence,
                           startFrame,
                           static_cast<int16_t>(x),
                           static_cast<int16_t>(y),
                           static_cast<uint16_t>(firstFrame),
                           static_cast<uint16_t>(end - firstFrame)};
        if (fastPathAllowed_ && path.liesWithin(wellInside_)) {
            tileAt(x, y).inside.push_back(span);
            return;
        }
        addOtherSpan(span, path);
    }

    // Draws every span that covers the frame into the pixmap at (offsetX, offsetY) and drops
    // the spans that have ended or not yet begun, after a sync. When the pixmap is
    // more than 16 pixels smaller than the buffer it draws nothing and only prunes.
    void render(uint32_t frame, const Pixmap& pixmap, int32_t offsetX, int32_t offsetY);
    // Keeps only the spans that cover frame n. The spans are walked when the buffer is next used:
    // a render of frame n, as the player's follows every prune, drops them in its own pass.
    void prune(uint32_t n);
    [[nodiscard]] bool hasSpans() const;

    void setTrailDefUpdateCount(uint32_t count) { updateCount_ = count; }
    [[nodiscard]] uint32_t trailDefUpdateCount() const { return updateCount_; }
    [[nodiscard]] int32_t width() const { return width_; }
    [[nodiscard]] int32_t height() const { return height_; }
    [[nodiscard]] int32_t tileCount() const { return static_cast<int32_t>(tiles_.size()); }

    // Whether spans are left out where they cannot be shown and images that lie inside the
    // pixmap go to the unclipped block add (at once when the whole path lies well inside the
    // buffer); on by default, switched off to compare the paths.
    static void setFastPathAllowed(bool allowed) { fastPathAllowed_ = allowed; }

private:
    // List A: images whose whole path lies well inside, for the unclipped block add without a
    // test per frame; list B: all others.
    struct Tile {
        std::vector<AccSpan> inside;
        std::vector<AccSpan> others;
    };

    static bool FitsInt16(int32_t v) {
        return v >= std::numeric_limits<int16_t>::min() && v <= std::numeric_limits<int16_t>::max();
    }
    // The tile of the position clamped to the buffer, marked as holding spans: negative
    // coordinates compare as huge unsigned ones and clamp to the last column or row.
    Tile& tileAt(int32_t x, int32_t y) {
        const uint32_t cx = std::min(static_cast<uint32_t>(x), static_cast<uint32_t>(width_ - 1));
        const uint32_t cy = std::min(static_cast<uint32_t>(y), static_cast<uint32_t>(height_ - 1));
        const uint32_t index =
            (cy / kTileSide) * static_cast<uint32_t>(tilesPerRow_) + cx / kTileSide;
        occupied_[index / 64] |= uint64_t{1} << (index % 64);
        return tiles_[index];
    }
    // Visits, in tile order, every tile that may hold spans; a tile the visit leaves empty is no
    // longer visited.
    template <class Visit>
    void forEachOccupiedTile(Visit visit) {
        for (size_t word = 0; word < occupied_.size(); ++word) {
            for (uint64_t bits = occupied_[word]; bits != 0; bits &= bits - 1) {
                const size_t bit = static_cast<size_t>(std::countr_zero(bits));
                Tile& tile = tiles_[word * 64 + bit];
                visit(tile);
                if (tile.inside.empty() && tile.others.empty()) {
                    occupied_[word] &= ~(uint64_t{1} << bit);
                }
            }
        }
    }
    // A span whose path does not lie well inside: to list B of its tile, or with the spans
    // beside the buffer.
    void addOtherSpan(const AccSpan& span, const AccBox& path);
    // Drops the spans a prune left for later.
    void applyPendingPrune();

    static inline bool fastPathAllowed_ = true;

    int32_t width_ = 0;
    int32_t height_ = 0;
    int32_t tilesPerRow_ = 0;
    uint32_t updateCount_ = 0;
    std::vector<Tile> tiles_;
    // One bit per tile, set while it may hold spans: a step's prune and a render walk only
    // those, where most of a picture's tiles are empty.
    std::vector<uint64_t> occupied_;
    // The paths that the block add takes unclipped: at least 16 pixels inside the left, right
    // and bottom edges and more than 16 below the top, so a pixmap may be that much smaller.
    AccBox wellInside_{};
    AccBox shown_ = AccBox::plane();
    // A prune not yet walked, and its frame.
    bool prunePending_ = false;
    uint32_t pendingPruneFrame_ = 0;
    // Spans whose whole path lies outside the buffer, while the fast paths are allowed.
    AccSpanRuns outside_;
};
