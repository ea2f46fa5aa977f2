// CubeBreakPattern: the corners of a cube, then the further stars spread along its twelve edges.
#pragma once

#include "simulation/BreakPatternApi.h"

class CubeBreakPattern final : public BreakPatternApi {
public:
    explicit CubeBreakPattern(int32_t mode = 0) : BreakPatternApi(mode) {}
    uint32_t nextDirection(uint32_t childCount, Vec3& direction) override;
};
