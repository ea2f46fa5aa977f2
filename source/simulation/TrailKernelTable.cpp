// TrailKernelTable: building the rows and picking one by spread.
#include "simulation/TrailKernelTable.h"

#include <algorithm>
#include <cmath>

std::array<TrailKernelRow, TrailKernelRows> trailKernelTable;

void BuildTrailKernelTable() {
    if (trailKernelTable[0].size7.isValid()) return;
    for (int i = 0; i < TrailKernelRows; ++i) {
        const float spread = static_cast<float>(i) / 20.0f;
        TrailKernelRow& row = trailKernelTable[static_cast<size_t>(i)];
        row.size3.setSpread(spread, 3);
        row.size5.setSpread(spread, 5);
        row.size7.setSpread(spread, 7);
    }
}

const SampleKernel& KernelForSpread(float spread) {
    const float cut = spread > 0.0f ? std::min(spread, 1.0f) : 0.0f;
    return trailKernelTable[static_cast<size_t>(cut * 20.0f)].size7;
}
