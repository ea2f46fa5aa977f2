// StainedGlassBreakPattern: cells of the sphere table with their jitter.
#include "simulation/StainedGlassBreakPattern.h"

#include "maths/Quaternion.h"
#include "simulation/SphereBreakPattern.h"

// Deals each position p out to a cell by remainder and to a jitter entry by quotient. With 16
// cells, p = 35 gives cell 3 and entry 2.
uint32_t StainedGlassBreakPattern::nextDirection(uint32_t childCount, Vec3& direction) {
    const auto cells = static_cast<uint32_t>(mode_ > 0 ? mode_ : 1);
    const uint32_t p = advance();
    const uint32_t cell = p % cells;
    const uint32_t j = p / cells;
    const Vec3& base = SphereBreakPattern::tableEntry(cell);
    Quaternion turn;
    turn.fromEulerRadians(static_cast<float>(cell % 3) * 0.7f, static_cast<float>(cell / 3) * 0.7f,
                          static_cast<float>(cell % 5) * 0.3f);
    Vec3 jitter;
    Quaternion::rotate(SphereBreakPattern::tableEntry(j % SphereBreakPattern::kTableSize), turn,
                       jitter);
    // The sum is not brought back to length 1; the jitter moves it by about 0.09 at most.
    direction = {base.x + jitter.x * 0.09f, base.y + jitter.y * 0.09f, base.z + jitter.z * 0.09f};
    // The child is asked for by cell, not by p, to keep a cluster together.
    return childFor(cell, childCount);
}
