// BreakRec: a break of a shell def as it flies: its pattern, counted references to up to three
// child defs and two flash trail defs. emit throws the stars of the break into the simulator;
// all its randomness comes from the break generator and the break direction cursor seeded from
// the two break seeds, so a break always looks the same.
#pragma once

#include <array>
#include <cstdint>

#include "maths/Vec2.h"
#include "maths/Vec3.h"
#include "simulation/SoundDefRef.h"
#include "values/SymbolId.h"

class AccBuffer;
class ShellDef;
class SimulatorApi;
class TrailDefApi;
struct BreakParams;
struct Star;

struct BreakRec {
    Vec3 up;
    uint32_t pattern = 0;
    SymbolId customPattern = SymbolIdNull;
    uint32_t delaySteps = 0;
    std::array<ShellDef*, 3> children{};      // primary, secondary, tertiary; counted
    std::array<TrailDefApi*, 2> trailDefs{};  // primary, secondary; counted
    float speed = 0.0f;
    float randomSpeedReduction = 0.0f;
    float randomPatternPerturbation = 0.0f;
    float tiltRange = 0.0f;  // degrees
    float spinRange = 0.0f;  // degrees
    float initialPatternRadius = 0.0f;
    float skyLight = 0.0f;
    uint32_t skipChance256 = 0;
    uint32_t numShells = 0;
    uint32_t maxAxialDurationStepsReduction = 0;
    uint32_t maxRadialDurationStepsReduction = 0;
    SoundDefRef soundDef{};

    // The block's values; the references are not touched.
    void setFrom(const BreakParams& params);
    // The delay, plus the longest life of a child.
    [[nodiscard]] uint32_t spanSteps() const;

    // Launches the stars at break position p with the breaking star's velocity added.
    void emit(SimulatorApi* simulator, int32_t n, const Vec3& p, const Star& parent, int32_t seedA,
              int32_t variation, int32_t seedB) const;
    // Stamps the flash trail defs at the break's screen position.
    void addBreakTrails(AccBuffer& buffer, int32_t n, Vec2 s, int32_t seedA,
                        float pixelsPerMetre) const;
};
