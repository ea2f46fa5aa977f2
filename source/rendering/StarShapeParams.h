// StarShapeParams: one layer of a star image: a shape, its radii, points, angle and colour.
#pragma once

#include <cstdint>

#include "maths/ParameterBlock.h"

// The shape types, as the definition language names them.
enum StarShapeType : int32_t {
    StarShapeRing = 1,
    StarShapeGradient = 2,
    StarShapePowerGradient = 3,
    StarShapeReverseGradient = 4,
    StarShapeGradientSpokes = 5,
    StarShapeStar = 6,
};

struct StarShapeParams {
    float insideRadius;
    float outsideRadius;
    int32_t numPoints;
    float angleOffset;  // radians in [0, 2 pi)
    int32_t shapeType;  // a StarShapeType
    int32_t color;      // 0x00RRGGBB
    float sharpness;

    void clear() { ZeroBlock(*this); }
};

static_assert(sizeof(StarShapeParams) == 28, "seven words, no padding");
