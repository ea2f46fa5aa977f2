// StarRenditionSet: the images of one star for every sub-pixel position and every frame of its
// life, rendered once through a StarRendererApi with a brightness ramp, sparkle frames, a scale
// ramp and a falling, decelerating motion, and then stamped into frames by adding them.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "maths/Common.h"
#include "maths/Vec2.h"
#include "rendering/PathDelta.h"

class StarRendererApi;
struct Pixmap;

class StarRenditionSet {
public:
    // Images larger than this are refused: no star is drawn anywhere near so wide.
    static constexpr int32_t kMaxSide = 1024;

    // A set of cleared images; null when P is not 1, 4, 16 or 64, or the side or the frame
    // count is not 1..kMaxSide and 1..255, or
    // the images would take more than 2^26 pixels.
    static std::unique_ptr<StarRenditionSet> allocate(int32_t side, int32_t positions,
                                                      int32_t frames);

    // Copies side x side pixels into image (p, f); 1 when p or f is out of range.
    Result setImage(int32_t p, int32_t f, const uint32_t* pixels);
    [[nodiscard]] const uint32_t* image(int32_t p, int32_t f) const {
        return images_.data() + static_cast<size_t>(p * frames_ + f) * pixelsPerImage_;
    }
    // The whole-pixel move of position p from frame f - 1 to frame f (f = 1..frames - 1).
    [[nodiscard]] PathDelta pathDelta(int32_t p, int32_t f) const {
        return pathDeltas_[static_cast<size_t>(p * (frames_ - 1) + f - 1)];
    }
    void setPathDelta(int32_t p, int32_t f, PathDelta delta) {
        pathDeltas_[static_cast<size_t>(p * (frames_ - 1) + f - 1)] = delta;
    }

    // Adds image (p, f) of the point's sub-pixel position into the target, clipped; a point that
    // cannot be placed (far outside, not finite) or a frame out of range draws nothing.
    void drawImage(const Pixmap& target, Vec2 point, int32_t f) const;

    [[nodiscard]] int32_t side() const { return side_; }
    [[nodiscard]] int32_t positions() const { return positions_; }
    [[nodiscard]] int32_t frames() const { return frames_; }
    [[nodiscard]] int32_t shift() const { return shift_; }
    [[nodiscard]] int32_t perAxis() const { return 1 << shift_; }
    [[nodiscard]] int32_t mask() const { return (1 << shift_) - 1; }

private:
    StarRenditionSet(int32_t side, int32_t positions, int32_t shift, int32_t frames);

    int32_t side_;
    size_t pixelsPerImage_;
    int32_t positions_;
    int32_t frames_;
    int32_t shift_;
    std::vector<PathDelta> pathDeltas_;
    std::vector<uint32_t> images_;
};

// What NewStarRenditionSet renders: the images' side a, P positions and F frames, the levels of
// the first frame and of the ramp over the others, the renderer, the star's fall (gravity per
// step squared, drag slowing it, dragGrowth making the drag fade over the life) in units of
// pixelsPerUnit, the scales of the first and last frame, and every sparklePeriod-th frame lit at
// a sparkle level that fades over the life.
struct StarRenditionParams {
    int32_t side;
    int32_t positions;
    int32_t frames;
    int32_t firstLevel;
    int32_t startLevel;
    int32_t endLevel;
    StarRendererApi* renderer;
    float pixelsPerUnit;
    float gravity;
    float dragGrowth;
    float drag;
    float firstScale;
    float lastScale;
    int32_t sparklePeriod;
    int32_t sparkleLevel;
};

// The rendered set; null for a refused size or count, a missing renderer or non-finite motion.
std::unique_ptr<StarRenditionSet> NewStarRenditionSet(const StarRenditionParams& params);
// One still frame at one level.
std::unique_ptr<StarRenditionSet> NewStarRenditionSetStill(int32_t side, int32_t positions,
                                                           int32_t level,
                                                           StarRendererApi* renderer);

// Stamps frame f of the set along the segment from a to b, about every spacing pixels, each
// stamp moved across the segment by up to jitter pixels at random. Nothing for a spacing that is
// not above 0; at most about a million stamps.
void DrawRenditionSegment(const Pixmap& target, Vec2 a, Vec2 b, float spacing, float jitter,
                          const StarRenditionSet& set, int32_t f);
// A one-pixel soft line in the colour, drawn with a brush kept from call to call and rebuilt
// only when the colour changes.
void DrawSoftLine(const Pixmap& target, Vec2 a, Vec2 b, uint32_t colour);
// The brush's builds so far, for telling that one colour builds it once.
int32_t SoftLineBrushBuilds();
// Frees the brush; the programs' release of the rendering globals calls it.
void FreeSoftLineBrush();
