// bench-configure: Configure of the built-in test definitions 0, 1 and 2 with their instances'
// config strings, 10,000 definitions a run, beside reading the same definition texts alone.
// Both figures are definitions per second; configuring a parsed definition evaluates its labels
// and reads every section, so it costs some multiple of reading its text.
#include <benchmark/benchmark.h>

#include <array>

#include "GlobalObjectsBenchmarkMain.h"
#include "definitions/BuiltInFireworkDefs.h"
#include "definitions/ConfigInterpreter.h"
#include "values/Uval.h"
#include "values/UvalReader.h"

namespace {

constexpr int64_t kDefinitions = 10000;

const std::array<const wchar_t*, 3> kPcsTexts = {
    L"(fireworkInstance (fireworkDef 0) (randomSeed 131) (:launchPosition #(-20.0 0.0 0.0)))",
    L"(fireworkInstance (fireworkDef 1) (randomSeed 131) (:launchPosition #(-20.0 0.0 0.0)))",
    L"(fireworkInstance (fireworkDef 2) (randomSeed 131) (:launchPosition #(-20.0 0.0 0.0)))",
};

std::array<const wchar_t*, 3> DefinitionTexts() {
    return {BuiltInFireworkDef0Text(), BuiltInFireworkDef1Text(), BuiltInFireworkDef2Text()};
}

// The reference: each definition's text read into a tree and freed.
void BM_ReadDefinitionText(benchmark::State& state) {
    const std::array<const wchar_t*, 3> texts = DefinitionTexts();
    size_t next = 0;
    for (auto _ : state) {
        Uval* tree = NewTreeFromWcs(texts[next]);
        if (tree == nullptr) state.SkipWithError("a built-in definition did not read");
        benchmark::DoNotOptimize(tree);
        FreeUval(&tree);
        next = (next + 1) % texts.size();
    }
    state.SetItemsProcessed(state.iterations());
}

// Each parsed definition configured with its instance's config string, on one record.
void BM_ConfigureDefinition(benchmark::State& state) {
    const std::array<const wchar_t*, 3> texts = DefinitionTexts();
    std::array<Uval*, 3> definitions{};
    std::array<Uval*, 3> configStrings{};
    for (size_t i = 0; i < texts.size(); ++i) {
        definitions[i] = NewTreeFromWcs(texts[i]);
        configStrings[i] = NewTreeFromWcs(kPcsTexts[i]);
    }
    ConfigInterpreter* record = NewConfigInterpreter(0);
    size_t next = 0;
    for (auto _ : state) {
        if (record->Configure(definitions[next], configStrings[next], nullptr) != Ok) {
            state.SkipWithError("a built-in definition did not configure");
            break;
        }
        benchmark::DoNotOptimize(record);
        next = (next + 1) % texts.size();
    }
    state.SetItemsProcessed(state.iterations());
    DeleteConfigInterpreter(record);
    for (size_t i = 0; i < texts.size(); ++i) {
        FreeUval(&definitions[i]);
        FreeUval(&configStrings[i]);
    }
}

}  // namespace

BENCHMARK(BM_ReadDefinitionText)->Iterations(kDefinitions);
BENCHMARK(BM_ConfigureDefinition)->Iterations(kDefinitions);

int main(int argc, char** argv) {
    RatioReporter reporter(
        {{"BM_ConfigureDefinition/iterations:10000", "BM_ReadDefinitionText/iterations:10000"}});
    return RunBenchmarksWithGlobalObjects(argc, argv, &reporter);
}
