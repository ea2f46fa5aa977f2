// LaunchParams: one launch of a firework definition, copied by value to the show player.
#pragma once

#include <cstdint>

#include "maths/ParameterBlock.h"
#include "maths/Vec3.h"

struct LaunchParams {
    Vec3 position;    // metres
    Vec3 velocity;    // metres per step
    float coneAngle;  // degrees
    float randomSpeedReduction;
    int32_t shellDef;  // index of a shell def of the same definition, -1 for none

    void setDefaults() {
        ZeroBlock(*this);
        shellDef = -1;
    }
};

static_assert(sizeof(LaunchParams) == 36, "nine words, no padding");
