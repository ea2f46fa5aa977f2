// CrossRingsBreakPattern: two rings crossing at right angles (mode 0) or three at 60 degrees (mode
// 1, atomic), turned about the vertical axis.
#pragma once

#include "simulation/BreakPatternApi.h"

class CrossRingsBreakPattern final : public BreakPatternApi {
public:
    explicit CrossRingsBreakPattern(int32_t mode = 0) : BreakPatternApi(mode) {}
    uint32_t nextDirection(uint32_t childCount, Vec3& direction) override;
};
