// BenchmarkRatios: the report of a benchmark program that measures the system beside a reference
// in the same run. After the usual table it prints a line for each pair of benchmarks: our rate,
// the reference's rate and their ratio, taken from the medians when the runs are repeated
// (--benchmark_repetitions), else from the last run.
#pragma once

#include <benchmark/benchmark.h>

#include <cstdio>
#include <initializer_list>
#include <map>
#include <ostream>
#include <string>
#include <vector>

// Two benchmarks by their names as the table shows them ("BM_ReadTree", "BM_Intern/2000").
struct BenchmarkPair {
    const char* ours;
    const char* reference;
};

class RatioReporter : public benchmark::ConsoleReporter {
public:
    explicit RatioReporter(std::initializer_list<BenchmarkPair> pairs)
        : ConsoleReporter(OO_Tabular), pairs_(pairs) {}

    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs) record(run);
        ConsoleReporter::ReportRuns(runs);
    }

    void Finalize() override {
        ConsoleReporter::Finalize();
        std::ostream& out = GetOutputStream();
        for (const BenchmarkPair& pair : pairs_) {
            const auto ours = rates_.find(pair.ours);
            const auto reference = rates_.find(pair.reference);
            if (ours == rates_.end() || reference == rates_.end()) continue;
            char line[512];
            std::snprintf(line, sizeof line, "%s: %.4g %s beside %s: %.4g %s, ratio %.3f\n",
                          pair.ours, ours->second.value, ours->second.unit, pair.reference,
                          reference->second.value, reference->second.unit,
                          ours->second.value / reference->second.value);
            out << line;
        }
    }

private:
    struct Rate {
        double value = 0.0;
        const char* unit = "";
        bool median = false;
    };

    // Bytes per second in MB/s (10^6 bytes), else items per second.
    void record(const Run& run) {
        if (run.error_occurred) return;
        const bool median = run.run_type == Run::RT_Aggregate && run.aggregate_name == "median";
        if (run.run_type == Run::RT_Aggregate && !median) return;
        Rate rate;
        rate.median = median;
        if (const auto bytes = run.counters.find("bytes_per_second"); bytes != run.counters.end()) {
            rate.value = bytes->second.value / 1e6;
            rate.unit = "MB/s";
        } else if (const auto items = run.counters.find("items_per_second");
                   items != run.counters.end()) {
            rate.value = items->second.value;
            rate.unit = "per second";
        } else {
            return;
        }
        Rate& kept = rates_[run.run_name.str()];
        if (median || !kept.median) kept = rate;
    }

    std::vector<BenchmarkPair> pairs_;
    std::map<std::string, Rate> rates_;
};

// The library set up from the command line; false, after saying which, when the command line
// holds arguments the library does not know (BENCHMARK_MAIN refuses them the same way).
inline bool InitializeBenchmarks(int* argc, char** argv) {
    benchmark::Initialize(argc, argv);
    return !benchmark::ReportUnrecognizedArguments(*argc, argv);
}

// Runs the benchmarks the command line selected through the reporter (the default console
// report when it is null).
inline void RunInitializedBenchmarks(benchmark::BenchmarkReporter* reporter) {
    benchmark::RunSpecifiedBenchmarks(reporter);
    benchmark::Shutdown();
}

// The main of a benchmark program that needs no process-wide objects.
inline int RunBenchmarks(int argc, char** argv, benchmark::BenchmarkReporter* reporter) {
    if (!InitializeBenchmarks(&argc, argv)) return 1;
    RunInitializedBenchmarks(reporter);
    return 0;
}
