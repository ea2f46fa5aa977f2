// SphereBreakPattern: stars along a fixed table of 1,024 unit vectors spread evenly over the
// sphere. Mode 1 gives the upper and lower half different children, modes 2 and 3 squeeze the
// sphere toward its poles (bow tie, ear).
#pragma once

#include "simulation/BreakPatternApi.h"

class SphereBreakPattern final : public BreakPatternApi {
public:
    static constexpr uint32_t kTableSize = 1024;

    explicit SphereBreakPattern(int32_t mode = 0) : BreakPatternApi(mode) {}
    // The counter keeps the seed's low ten bits.
    void setSeed(uint32_t seed) override { position_ = seed & (kTableSize - 1); }
    uint32_t nextDirection(uint32_t childCount, Vec3& direction) override;

    // Entry i of the table (i below 1,024); also the cells of the stained-glass pattern.
    static const Vec3& tableEntry(uint32_t i);
};
