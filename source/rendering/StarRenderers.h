// StarRenderers: the built-in star renderers. Each draws a solid disc through its sample kernel,
// scales the image's brightness to the level and, for two of them, applies a gamma curve; they
// differ only in kernel, radius, colour and gamma, so one class does the work and each named
// renderer is one row of those values.
#pragma once

#include <cstdint>

#include "maths/Common.h"
#include "rendering/SampleKernel.h"
#include "rendering/StarRendererApi.h"

// The renderers' kernels, built at start-up (BuildStarKernels): the first three of spread 0.01
// (radius 1.03), the fourth of spread 0.33 (radius 1.99), each 7 x 7.
extern SampleKernel StarKernel1;
extern SampleKernel StarKernel2;
extern SampleKernel StarKernel3;
extern SampleKernel StarKernel4;
Result BuildStarKernels();

// The colour the line renderer draws in, set by DrawSoftLine; initially white.
extern uint32_t SoftLineColour;

class DiscStarRenderer : public StarRendererApi {
public:
    // colourSource, when given, is read at every render instead of colour.
    constexpr DiscStarRenderer(const SampleKernel* kernel, float radius, uint32_t colour,
                               const uint32_t* colourSource, bool gamma)
        : kernel_(kernel),
          radius_(radius),
          colour_(colour),
          colourSource_(colourSource),
          gamma_(gamma) {}

    void render(const Pixmap& target, Vec2 offset, int32_t level, float scale,
                float extra) override;

private:
    const SampleKernel* kernel_;
    float radius_;
    uint32_t colour_;
    const uint32_t* colourSource_;
    bool gamma_;
};

class White2x2StarRenderer final : public DiscStarRenderer {
public:
    constexpr White2x2StarRenderer()
        : DiscStarRenderer(&StarKernel2, 0.6f, 0xFF8050u, nullptr, true) {}
};
class WarmGray2x2StarRenderer final : public DiscStarRenderer {
public:
    constexpr WarmGray2x2StarRenderer()
        : DiscStarRenderer(&StarKernel2, 0.6f, 0xFF8050u, nullptr, false) {}
};
class White1x1StarRenderer final : public DiscStarRenderer {
public:
    constexpr White1x1StarRenderer()
        : DiscStarRenderer(&StarKernel1, 0.6f, 0xFF7040u, nullptr, false) {}
};
class White3x3StarRenderer final : public DiscStarRenderer {
public:
    constexpr White3x3StarRenderer()
        : DiscStarRenderer(&StarKernel3, 0.9f, 0xFFFFFFu, nullptr, false) {}
};
class White4x4StarRenderer final : public DiscStarRenderer {
public:
    constexpr White4x4StarRenderer()
        : DiscStarRenderer(&StarKernel4, 0.9f, 0xFFFFFFu, nullptr, false) {}
};
class Red6x6StarRenderer final : public DiscStarRenderer {
public:
    constexpr Red6x6StarRenderer()
        : DiscStarRenderer(&StarKernel4, 3.0f, 0xFF4010u, nullptr, false) {}
};
class LineStarRenderer final : public DiscStarRenderer {
public:
    constexpr LineStarRenderer()
        : DiscStarRenderer(&StarKernel2, 0.6f, 0xFFFFFFu, &SoftLineColour, true) {}
};

// The process-wide renderers. They hold only constants, so they are ready before any code runs
// and need no place in the start-up order.
extern White2x2StarRenderer TheWhite2x2StarRenderer;
extern White1x1StarRenderer TheWhite1x1StarRenderer;
extern WarmGray2x2StarRenderer TheWarmGray2x2StarRenderer;
extern White3x3StarRenderer TheWhite3x3StarRenderer;
extern White4x4StarRenderer TheWhite4x4StarRenderer;
extern Red6x6StarRenderer TheRed6x6StarRenderer;
extern LineStarRenderer TheLineStarRenderer;
