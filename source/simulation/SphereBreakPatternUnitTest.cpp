// SphereBreakPatternUnitTest: a whole pass of the sphere table gives unit directions and the
// children 0 and 1 of two.
#include <cmath>

#include "simulation/SimulationUnitTests.h"
#include "simulation/SphereBreakPattern.h"

Result SphereBreakPatternUnitTest() {
    SphereBreakPattern pattern;
    pattern.setSeed(0);
    bool pass = true;
    for (uint32_t i = 0; i < SphereBreakPattern::kTableSize; ++i) {
        Vec3 d;
        const uint32_t child = pattern.nextDirection(2, d);
        pass = pass && std::fabs(static_cast<double>(d.length()) - 1.0) < 1e-6 && child <= 1;
    }
    return pass ? Ok : 1;
}
