// StarRenderers: the disc pipeline of the built-in renderers and their process-wide instances.
#include "rendering/StarRenderers.h"

#include "pixmaps/Pixel.h"
#include "rendering/StarShape.h"

namespace {

constexpr float kGamma = 0.85f;

}  // namespace

SampleKernel StarKernel1;
SampleKernel StarKernel2;
SampleKernel StarKernel3;
SampleKernel StarKernel4;

uint32_t SoftLineColour = 0xFFFFFFu;

Result BuildStarKernels() {
    Result result = Ok;
    // Results are combined with |= rather than returned early, so a failure in one kernel does not
    // stop the others from being built.
    for (SampleKernel* kernel : {&StarKernel1, &StarKernel2, &StarKernel3}) {
        result |= kernel->setSpread(0.01f, 7);
    }
    result |= StarKernel4.setSpread(0.33f, 7);
    return result;
}

void DiscStarRenderer::render(const Pixmap& target, Vec2 offset, int32_t level, float scale,
                              float /*extra*/) {
    const uint32_t colour = colourSource_ != nullptr ? *colourSource_ : colour_;
    StarShape::build(*kernel_, target, offset, 0.0f, radius_ * scale, 0, 0.0f, StarShapeRing,
                     colour);
    // A level of 0 skips the gamma curve as well as the normalisation, even for the renderers that
    // have gamma set.
    if (level == 0) return;
    // Gamma comes after the normalisation, so only renderers without it end exactly at the level's
    // brightness sum.
    target.normalizeBrightness(level);
    if (gamma_) target.applyGamma(kGamma);
}

// constinit makes the compiler reject a run-time initialisation. The renderers hold just the
// kernels' addresses, so BuildStarKernels must still run before the first render.
constinit White2x2StarRenderer TheWhite2x2StarRenderer;
constinit White1x1StarRenderer TheWhite1x1StarRenderer;
constinit WarmGray2x2StarRenderer TheWarmGray2x2StarRenderer;
constinit White3x3StarRenderer TheWhite3x3StarRenderer;
constinit White4x4StarRenderer TheWhite4x4StarRenderer;
constinit Red6x6StarRenderer TheRed6x6StarRenderer;
constinit LineStarRenderer TheLineStarRenderer;
