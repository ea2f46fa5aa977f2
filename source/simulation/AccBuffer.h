// AccBuffer: the trail spans that stars have laid down, kept per 32 x 32-pixel tile of the render
// buffer. A span is a run of frames of one rendition image sequence from a given frame on; every
// rendered frame replays the live spans additively into the picture and drops the ended ones.
#pragma once

#include <cstdint>
#include <vector>

#include "simulation/AccSpanRuns.h"

class RenditionSequence;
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

    // Adds a span of the sequence from firstFrame up to (not including) limit, starting at
    // startFrame, with frame 0 of its path at (x, y); nothing when firstFrame is not below the
    // limit or the sequence's frame count, or (x, y) lies beyond what a span can hold.
    void addSpan(int32_t x, int32_t y, uint32_t startFrame, const RenditionSequence* sequence,
                 int32_t firstFrame, int32_t limit);

    // Draws every span that covers the frame into the pixmap at (offsetX, offsetY) and drops
    // the spans that have ended or not yet begun, after a sync. When the pixmap is
    // more than 16 pixels smaller than the buffer it draws nothing and only prunes.
    void render(uint32_t frame, const Pixmap& pixmap, int32_t offsetX, int32_t offsetY);
    // Keeps only the spans that cover frame n.
    void prune(uint32_t n);
    [[nodiscard]] bool hasSpans() const;

    void setTrailDefUpdateCount(uint32_t count) { updateCount_ = count; }
    [[nodiscard]] uint32_t trailDefUpdateCount() const { return updateCount_; }
    [[nodiscard]] int32_t width() const { return width_; }
    [[nodiscard]] int32_t height() const { return height_; }
    [[nodiscard]] int32_t tileCount() const { return static_cast<int32_t>(tiles_.size()); }

    // Whether images that lie inside the pixmap go to the unclipped block add (at once when the
    // whole path lies well inside the buffer); on by default, switched off to compare the paths.
    static void setFastPathAllowed(bool allowed);

private:
    // List A: images whose whole path lies well inside, for the unclipped block add without a
    // test per frame; list B: all others.
    struct Tile {
        std::vector<AccSpan> inside;
        std::vector<AccSpan> others;
    };

    [[nodiscard]] bool liesWellInside(const AccBox& path) const;

    int32_t width_ = 0;
    int32_t height_ = 0;
    int32_t tilesPerRow_ = 0;
    uint32_t updateCount_ = 0;
    std::vector<Tile> tiles_;
    // Spans whose whole path lies outside the buffer, while the fast paths are allowed.
    AccSpanRuns outside_;
};
