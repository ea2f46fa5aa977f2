// ConcentricRingsBreakPattern: two rings (mode 0) or three (mode 1) of different radii in one
// plane, their stars interleaved.
#pragma once

#include "simulation/BreakPatternApi.h"

class ConcentricRingsBreakPattern final : public BreakPatternApi {
public:
    explicit ConcentricRingsBreakPattern(int32_t mode = 0) : BreakPatternApi(mode) {}
    uint32_t nextDirection(uint32_t childCount, Vec3& direction) override;
};
