// DoubleRingsBreakPattern: two or three parallel rings stacked along the ring axis; modes 1 and 3
// are half rings, mode 4 spreads the two rings far apart (bow-tie rings).
#pragma once

#include "simulation/BreakPatternApi.h"

class DoubleRingsBreakPattern final : public BreakPatternApi {
public:
    explicit DoubleRingsBreakPattern(int32_t mode = 0) : BreakPatternApi(mode) {}
    uint32_t nextDirection(uint32_t childCount, Vec3& direction) override;
};
