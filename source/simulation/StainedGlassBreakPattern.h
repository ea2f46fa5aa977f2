// StainedGlassBreakPattern: clusters of stars (the cells, mode of them) about directions of the
// sphere table, each cluster jittered by a cell's own turn of the table.
#pragma once

#include "simulation/BreakPatternApi.h"

class StainedGlassBreakPattern final : public BreakPatternApi {
public:
    explicit StainedGlassBreakPattern(int32_t cells = 16) : BreakPatternApi(cells) {}
    uint32_t nextDirection(uint32_t childCount, Vec3& direction) override;
};
