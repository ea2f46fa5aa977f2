// WindGeneratorApi: the air velocity a flying star is dragged toward at a step. The Simulator
// gives its current wind; tests and the launch solver may pass none.
#pragma once

#include <cstdint>

#include "maths/Vec3.h"

class WindGeneratorApi {
public:
    // The air velocity in metres per step at the step, for a point at x metres.
    virtual Vec3 windAt(int32_t step, float x) = 0;
    virtual ~WindGeneratorApi() = default;
};
