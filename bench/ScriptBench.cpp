// bench-script: 100,000 items inserted into a Script, iterated launch step by launch step, all
// undone and all redone, beside inserting the same launch steps and ids into a std::multimap
// and walking it in the same run. Figures are items per second; the Script's phases are also
// given as counters (seconds per phase), to be read as ratios to the multimap's time.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>
#include <map>

#include "GlobalObjectsBenchmarkMain.h"
#include "definitions/Script.h"
#include "definitions/SobInstance.h"
#include "values/Uval.h"
#include "values/UvalReader.h"

namespace {

constexpr int32_t kItems = 100000;
// Items spread over this many launch steps, ten to a step.
constexpr uint32_t kSteps = 10000;

uint32_t LaunchStepOf(int32_t item) {
    return static_cast<uint32_t>(item * 7919) % kSteps;
}

double SecondsSince(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// The reference: the same (launch step, id) pairs inserted into a multimap and walked in order.
void BM_MultimapInsertAndWalk(benchmark::State& state) {
    for (auto _ : state) {
        std::multimap<uint32_t, int32_t> items;
        for (int32_t item = 0; item < kItems; ++item) items.emplace(LaunchStepOf(item), item + 1);
        int64_t sum = 0;
        for (const auto& [step, id] : items) sum += id;
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * kItems);
}

// Items of the built-in Group, each with its own pcs, as a show's items are inserted.
void BM_ScriptInsertIterateUndoRedo(benchmark::State& state) {
    Uval* pcs = NewTreeFromWcs(L"(sobInstance (sobDef 42) (randomSeed 3))");
    double insert = 0, iterate = 0, undo = 0, redo = 0;
    for (auto _ : state) {
        Script* script = NewScript(0);
        auto start = std::chrono::steady_clock::now();
        for (int32_t item = 0; item < kItems; ++item) {
            if (script->insertSobInstance(item + 1, nullptr, GroupSobDefId,
                                          LaunchStepOf(item) * StepTu, pcs) != Ok) {
                state.SkipWithError("an insert failed");
                break;
            }
        }
        insert += SecondsSince(start);
        start = std::chrono::steady_clock::now();
        int64_t sum = 0;
        for (script->beginIteration(ScriptFilterAll); script->iterationItem() != nullptr;
             script->advanceIteration()) {
            sum += script->iterationItem()->id();
        }
        benchmark::DoNotOptimize(sum);
        iterate += SecondsSince(start);
        // A walk that missed or repeated items would be timed as if it had seen them all.
        if (sum != int64_t{kItems} * (kItems + 1) / 2) {
            state.SkipWithError("the iteration did not visit every item once");
            DeleteScript(script);
            break;
        }
        start = std::chrono::steady_clock::now();
        while (!script->undoScriptOp()) {
        }
        undo += SecondsSince(start);
        start = std::chrono::steady_clock::now();
        while (!script->redoScriptOp()) {
        }
        redo += SecondsSince(start);
        DeleteScript(script);
    }
    FreeUval(&pcs);
    const auto runs = static_cast<double>(state.iterations());
    state.counters["insertSeconds"] = insert / runs;
    state.counters["iterateSeconds"] = iterate / runs;
    state.counters["undoSeconds"] = undo / runs;
    state.counters["redoSeconds"] = redo / runs;
    state.SetItemsProcessed(state.iterations() * kItems);
}

}  // namespace

BENCHMARK(BM_MultimapInsertAndWalk)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_ScriptInsertIterateUndoRedo)->Unit(benchmark::kMillisecond)->Iterations(3);

int main(int argc, char** argv) {
    return RunBenchmarksWithGlobalObjects(argc, argv);
}
