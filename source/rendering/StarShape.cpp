// StarShape: the shape rules, the kernel sampling and the weight cache of pointed stars.
#include "rendering/StarShape.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cwchar>

#include "maths/ScalarMath.h"
#include "rendering/SampleKernel.h"
#include "rendering/StarShapeCache.h"

namespace {

// Cached weights are keyed by the centre in the region to this fraction of a pixel: finer than
// the finest sub-pixel step of the renditions (1/8), so every rendition position gets its own
// image, and close enough that reading weights made for a neighbouring centre cannot be seen.
constexpr float kCentreSteps = 64.0f;

// Everything the per-sample rule needs of one shape, worked out once per build.
struct ShapeRule {
    int32_t type;
    float inner;
    float outer;
    float inner2;
    float outer2;
    float depth;
    float angle;
    float sector;
    float alpha;

    ShapeRule(int32_t shapeType, float innerRadius, float outerRadius, uint32_t points,
              float angleOffset)
        : type(shapeType),
          inner(innerRadius),
          outer(outerRadius),
          inner2(innerRadius * innerRadius),
          outer2(outerRadius * outerRadius),
          depth(outerRadius - innerRadius),
          angle(angleOffset),
          sector(points == 0 ? TwoPi : TwoPi / static_cast<float>(points)),
          alpha(outerRadius > 0.0f ? std::acos(innerRadius / outerRadius) : 0.0f) {}

    // The signed angle of the sample from the nearest spoke; (ex, ey) runs from the sample to
    // the centre, y down, so the sample lies at atan2(ey, -ex) counter-clockwise with y up.
    [[nodiscard]] float spokeAngle(float ex, float ey) const {
        float theta = std::atan2(ey, -ex);
        if (theta < 0.0f) theta += TwoPi;
        theta -= angle;
        if (theta < 0.0f) theta += TwoPi;
        float phi = std::fmod(theta, sector);
        if (phi > sector * 0.5f) phi -= sector;
        return std::fabs(phi);
    }

    // The contribution of a sample of weight w at offset e from the centre; r is the pixel's
    // distance from the centre. The glows include their inner radius: a glow from radius 0 that
    // is evaluated once per pixel would otherwise leave the pixel at its very centre black.
    [[nodiscard]] float contribution(float w, float ex, float ey, float r) const {
        const float e2 = ex * ex + ey * ey;
        switch (type) {
            case StarShapeRing:
                return inner2 <= e2 && e2 < outer2 ? w : 0.0f;
            case StarShapeGradient:
                return inner2 <= e2 && e2 < outer2 ? w * (outer - r) / depth : 0.0f;
            case StarShapePowerGradient: {
                if (!(inner2 <= e2 && e2 < outer2)) return 0.0f;
                const float t = (outer - r) / depth;
                return w * t * t;
            }
            case StarShapeReverseGradient:
                return inner2 <= e2 && e2 < outer2 ? w * (r - inner) / depth : 0.0f;
            case StarShapeGradientSpokes:
                if (e2 <= inner2) return w;
                if (e2 >= outer2 || e2 < 1e-6f) return 0.0f;
                return std::sin(spokeAngle(ex, ey)) * r < inner ? w * (outer - r) / depth : 0.0f;
            default: {  // StarShapeStar
                if (e2 <= inner2) return w;
                if (e2 >= outer2 || e2 < 1e-6f) return 0.0f;
                const float phi = spokeAngle(ex, ey);
                return phi < alpha && std::cos(alpha - phi) * r < inner ? w : 0.0f;
            }
        }
    }
};

uint32_t AddScaledColour(uint32_t pixel, uint32_t colour, float weight) {
    uint32_t out = pixel & 0xFF000000u;
    for (int shift = 0; shift < 24; shift += 8) {
        const float add = static_cast<float>((colour >> shift) & 0xFFu) * weight;
        const uint32_t sum =
            ((pixel >> shift) & 0xFFu) + static_cast<uint32_t>(std::min(add, 255.0f));
        out |= std::min(sum, 0xFFu) << shift;
    }
    return out;
}

// The pool floats of a pointed star's weights for this region, or null to draw uncached.
float* CachedWeights(const SampleKernel& kernel, const StarShape::Region& region,
                     const ShapeRule& rule, uint32_t points, bool* fresh) {
    *fresh = false;
    StarShapeCache* cache = TheStarShapeCache();
    if (cache == nullptr || rule.type != StarShapeStar || kernel.count() != 49) return nullptr;
    // A centre far outside its region (a star much larger than the target) has no key that
    // fits; such a star is drawn uncached.
    constexpr float kFarthestKeyedCentre = 1e6f;
    if (!(std::fabs(region.centre.x) < kFarthestKeyedCentre &&
          std::fabs(region.centre.y) < kFarthestKeyedCentre)) {
        return nullptr;
    }
    wchar_t key[256];
    std::swprintf(key, 256, L"ShapeTypePoints %d %d %.3e %.3e %d %.3e %.3e %d %d \n",
                  region.view.width, region.view.height, rule.inner, rule.outer,
                  static_cast<int32_t>(points), rule.angle, kernel.entry(15).weight,
                  static_cast<int32_t>(std::floor(region.centre.x * kCentreSteps + 0.5f)),
                  static_cast<int32_t>(std::floor(region.centre.y * kCentreSteps + 0.5f)));
    return cache->weightsFor(key, region.view.width * region.view.height, fresh);
}

// A float coordinate as a whole pixel index kept just outside [-1, limit + 1], so that far or
// non-finite positions clip instead of overflowing.
int32_t ClampedPixel(double v, int32_t limit) {
    if (!(v > -1.0)) return -1;
    if (!(v < static_cast<double>(limit) + 1.0)) return limit + 1;
    return static_cast<int32_t>(v);
}

}  // namespace

namespace StarShape {

bool usesKernel(int32_t type, float outerRadius) {
    const bool glow = type == StarShapeGradient || type == StarShapePowerGradient ||
                      type == StarShapeReverseGradient;
    return !(glow && outerRadius >= 8.0f);
}

Region regionAround(const Pixmap& target, Vec2 centre, float reach) {
    const int32_t x0 = ClampedPixel(std::floor(double{centre.x} - reach), target.width);
    const int32_t x1 = ClampedPixel(std::ceil(double{centre.x} + reach), target.width);
    const int32_t y0 = ClampedPixel(std::floor(double{centre.y} - reach), target.height);
    const int32_t y1 = ClampedPixel(std::ceil(double{centre.y} + reach), target.height);
    Region region;
    region.view = target.clipRect(x0, y0, x1 - x0, y1 - y0);
    region.centre = {centre.x - static_cast<float>(std::max(x0, 0)),
                     centre.y - static_cast<float>(std::max(y0, 0))};
    return region;
}

Result build(const SampleKernel& kernel, const Pixmap& target, Vec2 centre, float innerRadius,
             float outerRadius, uint32_t points, float angle, int32_t type, uint32_t colour) {
    if (!kernel.isValid() || !(angle >= 0.0f && angle <= TwoPi)) return 1;
    if (!(innerRadius >= 0.0f && innerRadius <= outerRadius) || !std::isfinite(outerRadius)) {
        return 1;
    }
    if (type < StarShapeRing || type > StarShapeStar) return 1;
    if (type == StarShapeStar && points == 0) return 1;
    if (!std::isfinite(centre.x) || !std::isfinite(centre.y)) return Ok;

    const float reach = outerRadius + kernel.radius();
    const Region region = regionAround(target, centre, reach);
    const Pixmap& view = region.view;
    if (view.pixels == nullptr || view.width < 1 || view.height < 1) return Ok;
    const ShapeRule rule(type, innerRadius, outerRadius, points, angle);
    bool fresh = false;
    float* cached = CachedWeights(kernel, region, rule, points, &fresh);
    const bool sampled = usesKernel(type, outerRadius);
    const float reach2 = reach * reach;
    for (int32_t i = 0; i < view.height; ++i) {
        uint32_t* row = view.pixels + static_cast<ptrdiff_t>(i) * view.stride;
        for (int32_t j = 0; j < view.width; ++j) {
            const float dx = region.centre.x - static_cast<float>(j);
            const float dy = region.centre.y - static_cast<float>(i);
            float weight = 0.0f;
            if (dx * dx + dy * dy < reach2) {
                if (cached != nullptr && !fresh) {
                    weight = cached[i * view.width + j];
                } else if (!sampled) {
                    weight = rule.contribution(1.0f, dx, dy, std::sqrt(dx * dx + dy * dy));
                } else {
                    const float r = std::sqrt(dx * dx + dy * dy);
                    for (uint32_t k = 0; k < kernel.count(); ++k) {
                        const SampleKernelEntry& e = kernel.entry(k);
                        weight += rule.contribution(e.weight, dx - e.x, dy - e.y, r);
                    }
                }
            }
            if (fresh) cached[i * view.width + j] = weight;
            if (weight > 0.0f) row[j] = AddScaledColour(row[j], colour, weight);
        }
    }
    return Ok;
}

}  // namespace StarShape
