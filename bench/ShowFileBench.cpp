// bench-show-file: the large show of the test data (data/unitTest/LargeGoodShow.zes: an hour of
// 4,000 launches, some 7,900 items of the library's definitions 0 and 1, the default firework
// and cakes) opened into an empty show player from its file's bytes (text, tree, definitions and
// items) and saved back to show-file bytes (the writer's tree, printed, with CR LF line ends),
// beside the reader alone on the same text. MB/s counts the characters of the show text as
// bytes; the definitions are fetched from the library once, outside the timing, as the open-show
// task fetches them before the show is read.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>

#include "GlobalObjectsBenchmarkMain.h"
#include "definitions/UvalOwner.h"
#include "engine/FakeSoundPlayerEnv.h"
#include "engine/ScriptPlayer.h"
#include "engine/ShowFile.h"
#include "engine/ShowFileTestHelpers.h"
#include "engine/SoundPlayer.h"
#include "platform/DataDirectory.h"
#include "platform/DummyPixelWindow.h"
#include "platform/Files.h"
#include "platform/PlatformTestHelpers.h"
#include "values/TextAllocation.h"
#include "values/Utf8Checks.h"
#include "values/Uval.h"
#include "values/UvalReader.h"

namespace {

// The bytes of the large show and what opening them needs.
struct LargeShow {
    std::string bytes;
    WcsOwner text;
    UvalOwner definitions;
    bool ready = false;

    LargeShow() {
        FindDataDirectory();
        bytes = FileBytes(BytesFromUtf8Wcs(DataDirectory()) + "/unitTest/LargeGoodShow.zes");
        text.reset(NewUtf8WcsFromBinaryData(bytes.data(), static_cast<int32_t>(bytes.size())));
        Uval* tree = nullptr;
        if (bytes.empty() || text == nullptr || readTree(&tree, text.get()) != Ok) return;
        const UvalOwner owned(tree);
        ready = showfiletest::NewDefinitionsOfShow(tree, &definitions.chain);
    }
};

LargeShow& Show() {
    static LargeShow show;
    return show;
}

// A show player that plays no sound, as the engine's players of shows opened in the background.
ScriptPlayer* NewBenchPlayer() {
    static FakeSoundPlayerEnv silence;
    SetDefaultSoundPlayerEnv(&silence);
    return newScriptPlayer(&TheDummyPixelWindow(), 1280, 720, 0, Stepper::kVirtualClock,
                           EmptyScriptKind, false, true, 243.84f, ScriptPlayerBottomMargin);
}

Result Open(ScriptPlayer& player, const LargeShow& show) {
    Uval* tree = nullptr;
    if (NewShowTreeFromBytes(&tree, show.bytes.data(), static_cast<int32_t>(show.bytes.size())) !=
        Ok) {
        return 1;
    }
    const UvalOwner owned(tree);
    return player.loadScript(tree, nullptr, show.definitions.chain, ScriptPlayer::LoadModeOpen,
                             ScriptPlayer::OpenTimeLimitTu, nullptr, nullptr, nullptr, nullptr,
                             false, false, false);
}

void Processed(benchmark::State& state, size_t bytes) {
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes));
}

void BM_ReadTreeAlone(benchmark::State& state) {
    const LargeShow& show = Show();
    if (!show.ready) state.SkipWithError("the large show is missing or does not read");
    for (auto _ : state) {
        Uval* tree = nullptr;
        if (readTree(&tree, show.text.get()) != Ok) state.SkipWithError("the text did not read");
        state.PauseTiming();
        FreeUval(&tree);
        state.ResumeTiming();
    }
    Processed(state, show.bytes.size());
}

void BM_OpenShow(benchmark::State& state) {
    const LargeShow& show = Show();
    if (!show.ready) state.SkipWithError("the large show is missing or does not read");
    ScriptPlayer* player = NewBenchPlayer();
    for (auto _ : state) {
        state.PauseTiming();
        player->reset();
        state.ResumeTiming();
        if (Open(*player, show) != Ok) state.SkipWithError("the show did not open");
    }
    Processed(state, show.bytes.size());
    deleteScriptPlayer(player);
}

void BM_SaveShow(benchmark::State& state) {
    const LargeShow& show = Show();
    ScriptPlayer* player = NewBenchPlayer();
    if (!show.ready || Open(*player, show) != Ok) state.SkipWithError("the show did not open");
    int32_t size = 0;
    for (auto _ : state) {
        Uval* text = player->writeScriptText(ScriptPlayer::WriteWholeShow);
        char* bytes = nullptr;
        if (NewShowFileBytes(&bytes, &size, text) != Ok)
            state.SkipWithError("the show did not print");
        state.PauseTiming();
        FreeCharBuffer(&bytes);
        FreeUval(&text);
        state.ResumeTiming();
    }
    Processed(state, static_cast<size_t>(size));
    deleteScriptPlayer(player);
}

}  // namespace

BENCHMARK(BM_ReadTreeAlone)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OpenShow)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SaveShow)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
    RatioReporter reporter(
        {{"BM_OpenShow", "BM_ReadTreeAlone"}, {"BM_SaveShow", "BM_ReadTreeAlone"}});
    return RunBenchmarksWithGlobalObjects(argc, argv, &reporter);
}
