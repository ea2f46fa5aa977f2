// GlobalObjectsBenchmarkMain: the main of a benchmark that needs the process-wide objects. They
// are built before the benchmarks run and released after, as every program of the system does.
#pragma once

#include <benchmark/benchmark.h>

#include "BenchmarkRatios.h"
#include "GlobalObjects.h"

// Arguments the library does not know are refused, as BENCHMARK_MAIN refuses them, before any
// object is built.
inline int RunBenchmarksWithGlobalObjects(int argc, char** argv,
                                          benchmark::BenchmarkReporter* reporter = nullptr) {
    if (!InitializeBenchmarks(&argc, argv)) return 1;
    ConstructGlobalObjects(nullptr);
    RunInitializedBenchmarks(reporter);
    DestroyGlobalObjects();
    return 0;
}
