// TrailKernelTable: the sample kernels of trail-definition layers, one row per spread i / 20
// (i = 0..20) with kernels of sizes 3, 5 and 7, built once when the first trail-definition
// factory is made. A layer's sharpness picks its row.
#pragma once

#include <array>

#include "rendering/SampleKernel.h"

struct TrailKernelRow {
    SampleKernel size3;
    SampleKernel size5;
    SampleKernel size7;
};

inline constexpr int TrailKernelRows = 21;
extern std::array<TrailKernelRow, TrailKernelRows> trailKernelTable;

// Builds every row; a second call changes nothing.
void BuildTrailKernelTable();
// The size-7 kernel of row trunc(spread x 20), the spread cut to [0, 1] (NaN as 0).
const SampleKernel& KernelForSpread(float spread);
