// GlobalObjectsBenchmarkMain: the main of a benchmark that needs the process-wide objects. They
// are built before the benchmarks run and released after, as every program of the system does.
#pragma once

#include <benchmark/benchmark.h>

#include "GlobalObjects.h"

inline int RunBenchmarksWithGlobalObjects(int argc, char** argv) {
    ConstructGlobalObjects();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    DestroyGlobalObjects();
    return 0;
}
