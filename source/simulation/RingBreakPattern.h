// RingBreakPattern: stars evenly round a flat ring; mode 1 gives the half ring.
#pragma once

#include "simulation/BreakPatternApi.h"

class RingBreakPattern final : public BreakPatternApi {
public:
    explicit RingBreakPattern(int32_t mode = 0) : BreakPatternApi(mode) {}
    uint32_t nextDirection(uint32_t childCount, Vec3& direction) override;
};
