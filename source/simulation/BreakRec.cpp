// BreakRec: a break's values, its span and the stars it throws.
#include "simulation/BreakRec.h"

#include <algorithm>
#include <cmath>

#include "maths/Quaternion.h"
#include "maths/RandomDirectionTable.h"
#include "maths/RandomGenerator8.h"
#include "maths/ScalarMath.h"
#include "simulation/BreakParams.h"
#include "simulation/BreakPatternApi.h"
#include "simulation/BreakPatterns.h"
#include "simulation/CustomBreakPattern.h"
#include "simulation/Shell.h"
#include "simulation/ShellDef.h"
#include "simulation/SimulationSeeds.h"
#include "simulation/SimulatorApi.h"
#include "simulation/Star.h"
#include "simulation/TrailDefApi.h"
#include "values/Symbol.h"

namespace {

// The break generator and the break direction cursor, used only here.
constinit RandomGenerator8 theBreakGenerator;
constinit RandomDirectionTable theBreakDirections;

// Rounds to whole steps, ties to even, so 2.5 gives 2; zero and negative values give 0. The upper
// limit is applied in double, which holds 4294967295 exactly, so the cast stays in range.
uint32_t RoundedSteps(float value) {
    const double r = RoundHalfEven(static_cast<double>(value));
    return r > 0.0 ? static_cast<uint32_t>(std::min(r, 4294967295.0)) : 0u;
}

// How much shorter a star's life is by its place in the pattern: along z (axial) or by its
// angle round the z axis (radial, which replaces the axial value).
uint32_t LifeReduction(const Vec3& d, uint32_t maxAxial, uint32_t maxRadial) {
    uint32_t rho = 0;
    if (maxAxial != 0) {
        const float length = d.length();
        // The cosine of the angle to the z axis. With maxAxial 10, a star along +z loses 10 steps,
        // one across the axis 5 and one along -z none. A direction too short to divide by counts
        // as across.
        const float c = length > 1e-6f ? d.z / length : 0.0f;
        rho = RoundedSteps(LinearRemap(-1.0f, 1.0f, 0.0f, static_cast<float>(maxAxial), c));
    }
    if (maxRadial != 0) {
        // With x as the first argument the angle is 0 along +y and grows towards +x. With
        // maxRadial 8, +y loses 4 steps and +x loses 6; the jump between 0 and 8 lies along -y.
        const auto alpha =
            static_cast<float>(std::atan2(static_cast<double>(d.x), static_cast<double>(d.y)));
        rho = RoundedSteps(LinearRemap(-Pi, Pi, 0.0f, static_cast<float>(maxRadial), alpha));
    }
    return rho;
}

}  // namespace

void BreakRec::setFrom(const BreakParams& p) {
    up = p.up;
    pattern = p.pattern;
    customPattern = p.customPatternString;
    delaySteps = p.delaySteps;
    speed = p.speed;
    randomSpeedReduction = p.randomSpeedReduction;
    randomPatternPerturbation = p.randomPatternPerturbation;
    tiltRange = p.tiltRange;
    spinRange = p.spinRange;
    initialPatternRadius = p.initialPatternRadius;
    skyLight = p.skyLight;
    skipChance256 = ChanceIn256(p.skipChance);
    numShells = p.numShells;
    maxAxialDurationStepsReduction = p.maxAxialDurationStepsReductionFromBreak;
    maxRadialDurationStepsReduction = p.maxRadialDurationStepsReductionFromBreak;
    soundDef = p.soundDef;
}

// Absent children are skipped, so a break without children spans its delay alone. A delay of 10
// with children living 40 and 30 steps gives 50.
uint32_t BreakRec::spanSteps() const {
    uint32_t longest = 0;
    for (ShellDef* child : children) {
        if (child != nullptr) longest = std::max(longest, child->lifetimeSteps());
    }
    return delaySteps + longest;
}

// seedB decides only the rotation shared by the whole break; seedA decides the perturbation, the
// speeds and the seeds of the stars. The pattern instance and both random sources are shared
// between breaks, so each is set again here before it is drawn from.
void BreakRec::emit(SimulatorApi* simulator, int32_t n, const Vec3& p, const Star& parent,
                    int32_t seedA, int32_t variation, int32_t seedB) const {
    // Packs the children that exist to the front, so a def with only a tertiary child has m = 1
    // and that child at index 0.
    std::array<ShellDef*, 3> list{};
    uint32_t m = 0;
    for (ShellDef* child : children) {
        if (child != nullptr) list[m++] = child;
    }
    if (m == 0 || simulator == nullptr) return;
    theBreakDirections.setPosition(SeedBits(seedA) * 2551u);
    theBreakGenerator.setPosition(SeedFromBits(SeedBits(seedB) * 139u));
    Quaternion rotation;
    // The draw order is part of the look of a break: spin first, then the two tilts.
    const float a = theBreakGenerator.uniform(-spinRange, spinRange);
    const float b = theBreakGenerator.uniform(-tiltRange, tiltRange);
    const float c = theBreakGenerator.uniform(-tiltRange, tiltRange);
    rotation.fromEulerDegrees(a, b, c);

    // Moves to a position that depends on seedA alone, so the byte drawn for a lone star does not
    // vary with seedB.
    theBreakGenerator.setPosition(SeedFromBits(SeedBits(seedA) * 881u));
    const bool custom = pattern == BreakPatternCodeCustom;
    CustomBreakPattern matrix;
    if (custom) {
        const Symbol* text = SymbolFromSymbolId(customPattern);
        // A matrix that cannot be laid out throws no stars.
        if (text == nullptr || text->name == nullptr || !matrix.prepare(text->name)) return;
    }
    const uint32_t count = custom ? matrix.starCount() : numShells;
    BreakPatternApi* instance = BreakPatternForCode(pattern);
    if (instance == nullptr) return;
    // A lone star starts at a random place in the pattern, or every such break would throw it the
    // same way. Several stars start from 0.
    instance->setSeed(count == 1 ? theBreakGenerator.nextByte() : 0u);
    instance->setStarCount(numShells);

    const float r = initialPatternRadius;
    for (uint32_t s = 0; s < count; ++s) {
        // Each star has its own position, so the number of draws made for one star cannot shift
        // the next. The unsigned arithmetic wraps; star 1 with seedA 2 gives 883 * 977 = 862691.
        theBreakGenerator.setPosition(SeedFromBits((s * 881u + SeedBits(seedA)) * 977u));
        Vec3 d;
        uint32_t i = 0;
        if (custom) {
            if (!matrix.next(d, i)) break;
        } else {
            i = instance->nextDirection(m, d);
        }
        // Uses the direction before perturbation and rotation, so the reduction follows the place
        // in the pattern however the break is turned.
        const uint32_t rho =
            LifeReduction(d, maxAxialDurationStepsReduction, maxRadialDurationStepsReduction);
        const Vec3 jitter = theBreakDirections.next();
        // The sum is not normalised, so the perturbation changes the start distance and speed as
        // well as the direction.
        d = {d.x + jitter.x * randomPatternPerturbation, d.y + jitter.y * randomPatternPerturbation,
             d.z + jitter.z * randomPatternPerturbation};
        Vec3 v;
        Quaternion::rotate(d, rotation, v);
        // The start centre is raised by 1.2 times the pattern radius: 0.6 for a radius of 0.5.
        const Vec3 start{p.x + v.x * r, p.y + v.y * r + 1.2f * r, p.z + v.z * r};
        const float sigma =
            (1.0f - theBreakGenerator.unitFloatLowBiased() * randomSpeedReduction) * speed;
        const Vec3 velocity{v.x * sigma + parent.velocity.x, v.y * sigma + parent.velocity.y,
                            v.z * sigma + parent.velocity.z};
        // A pattern may name more children than there are; the index is held to the last one. m is
        // at least 1 here, so m - 1 cannot wrap.
        ShellDef* def = list[std::min(i, m - 1)];
        const int32_t seed = SeedFromBits((theBreakGenerator.nextByte() + SeedBits(seedA)) * 2767u);
        Shell* shell = simulator->launchShell(def, n, seed, variation, start, velocity, rho);
        // Gives back the caller's reference; the simulator's list keeps its own.
        if (shell != nullptr) shell->release();
    }
}

void BreakRec::addBreakTrails(AccBuffer& buffer, int32_t n, Vec2 s, int32_t seedA,
                              float pixelsPerMetre) const {
    // A multiplier of its own gives the trail rows a different position from the star draws in
    // emit, though both start from seedA.
    theBreakGenerator.setPosition(SeedFromBits(SeedBits(seedA) * 1531u));
    for (TrailDefApi* trail : trailDefs) {
        if (trail == nullptr) continue;
        const int32_t rows = trail->rowCount();
        // A trail without rows gets row 0 and takes no draw.
        const int32_t row = rows > 0 ? theBreakGenerator.nextBelow(static_cast<uint32_t>(rows)) : 0;
        trail->addToAccBuffer(buffer, SeedBits(n), s, 0, row, pixelsPerMetre);
    }
}
