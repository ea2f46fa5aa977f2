// BreakPatterns: the instances and the code table.
#include "simulation/BreakPatterns.h"

#include <array>
#include <memory>

#include "simulation/BreakParams.h"
#include "simulation/ConcentricRingsBreakPattern.h"
#include "simulation/CrossRingsBreakPattern.h"
#include "simulation/CubeBreakPattern.h"
#include "simulation/DoubleRingsBreakPattern.h"
#include "simulation/RingBreakPattern.h"
#include "simulation/SphereBreakPattern.h"
#include "simulation/StainedGlassBreakPattern.h"

namespace {

// The instances in their start-up order; index 0, the plain sphere, serves every code not in
// the table below.
enum Instance : size_t {
    Sphere,
    SphereHalves,
    SphereBowTie,
    SphereEar,
    Ring,
    HalfRing,
    DoubleRings,
    DoubleHalfRing,
    TripleRings,
    BowTieRings,
    CrossRings,
    AtomicRings,
    ConcentricRings,
    TripleConcentricRings,
    StainedGlass,
    Cube,
    // Stays last: its value is the number of enumerators before it, and it sizes the instances
    // array.
    InstanceCount
};

struct CodeRow {
    uint32_t number;  // added to BreakPatternCodeBase
    Instance instance;
};

// Numbers 2, 5 and 6 have no row, so those codes fall through to the plain sphere.
constexpr std::array<CodeRow, 15> kCodes = {{
    {1, Ring},
    {3, SphereHalves},
    {4, SphereBowTie},
    {7, DoubleRings},
    {8, DoubleHalfRing},
    {9, HalfRing},
    {10, CrossRings},
    {11, ConcentricRings},
    {12, TripleRings},
    {13, AtomicRings},
    {14, TripleConcentricRings},
    {15, BowTieRings},
    {16, SphereEar},
    {17, StainedGlass},
    {18, Cube},
}};

std::array<std::unique_ptr<BreakPatternApi>, InstanceCount> instances;

}  // namespace

// Searches the rows in order: BreakPatternCodeBase + 9 finds HalfRing, while BreakPatternCodeBase
// + 5 finds nothing and gets the sphere. The pointer is borrowed and lasts until
// ShutDownBreakPatterns. Callers with the same code share one object, so each sets its seed and
// star count before drawing directions.
BreakPatternApi* BreakPatternForCode(uint32_t code) {
    for (const CodeRow& row : kCodes) {
        if (code == BreakPatternCodeBase + row.number) return instances[row.instance].get();
    }
    return instances[Sphere].get();
}

void StartUpBreakPatterns() {
    // The sphere slot stands for the whole set: a second call keeps the existing objects, so
    // pointers already handed out stay valid.
    if (instances[Sphere] != nullptr) return;
    // Position alone ties an object to its enumerator: the ninth entry lands at index 8,
    // TripleRings. A new pattern needs its entry at the same place in both lists.
    instances = {
        std::make_unique<SphereBreakPattern>(0),
        std::make_unique<SphereBreakPattern>(1),
        std::make_unique<SphereBreakPattern>(2),
        std::make_unique<SphereBreakPattern>(3),
        std::make_unique<RingBreakPattern>(0),
        std::make_unique<RingBreakPattern>(1),
        std::make_unique<DoubleRingsBreakPattern>(0),
        std::make_unique<DoubleRingsBreakPattern>(1),
        std::make_unique<DoubleRingsBreakPattern>(2),
        std::make_unique<DoubleRingsBreakPattern>(4),
        std::make_unique<CrossRingsBreakPattern>(0),
        std::make_unique<CrossRingsBreakPattern>(1),
        std::make_unique<ConcentricRingsBreakPattern>(0),
        std::make_unique<ConcentricRingsBreakPattern>(1),
        std::make_unique<StainedGlassBreakPattern>(16),
        std::make_unique<CubeBreakPattern>(0),
    };
}

void ShutDownBreakPatterns() {
    // Empties the sphere slot too, so a later start-up builds the set again.
    for (auto& instance : instances) instance.reset();
}
