// bench-compression: 50 MB of show text gzipped and gunzipped through the system's wrappers,
// beside zlib's own compress2 and uncompress (zlib framing, same level) of the same bytes.
#include <benchmark/benchmark.h>
#include <zlib.h>

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "platform/Compression.h"

namespace {

// Builds one block of generated show text and times four operations on it: packing and unpacking
// through the system's wrappers, and the same through zlib. The text is generated on first use and
// then shared, so the benchmarks work on identical bytes. The unpacking benchmarks first pack the
// text with the matching packer, outside the timed loop, and rates count unpacked bytes in both
// directions.
constexpr size_t kTextBytes = 50 * 1024 * 1024;

// Launch lines as a show file holds them, with times, seeds and positions that vary as in a
// real show, so the compressor finds the repetition a show has and no more.
const std::string& ShowText() {
    // A function-local static runs the generator once. The benchmarks size their buffers from the
    // text before their loops, so generation is never timed.
    static const std::string text = [] {
        std::string all = "(script\n (fireworks (0 1) (1 1) (2 1))\n (launches\n";
        // The last line may start just under the limit and overshoot it; the extra 256 bytes hold
        // that line (under 160) and the closing brackets without a reallocation.
        all.reserve(kTextBytes + 256);
        // The fixed seed gives the same text on every run, which keeps rates and compression
        // ratios comparable.
        uint32_t state = 20100501;
        int32_t time = 0;
        while (all.size() < kTextBytes - 8) {
            state = state * 1664525u + 1013904223u;
            // The top four bits give 0 to 15, so launch times rise by 90 to 1,440 and never
            // repeat.
            time += 90 * static_cast<int32_t>(1 + (state >> 28));
            char line[160];
            const int length =
                std::snprintf(line, sizeof line,
                              "  (%d (fireworkInstance (fireworkDef %u) (randomSeed %u) "
                              "(:launchPosition #(%d.%u 0.0 %d.0))))\n",
                              time, (state >> 8) % 400, (state >> 4) & 0xFFFF,
                              static_cast<int32_t>((state >> 12) % 200) - 100, (state >> 20) % 10,
                              -static_cast<int32_t>(30 + (state >> 16) % 50));
            all.append(line, static_cast<size_t>(length));
        }
        all += "))\n";
        return all;
    }();
    return text;
}

// The wrappers take 32-bit sizes, which about 50 MB fits easily.
uint32_t TextSize() {
    return static_cast<uint32_t>(ShowText().size());
}

void Processed(benchmark::State& state) {
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * TextSize());
}

// The size goes in as the buffer's capacity and comes back as the packed length, to which the
// vector is then cut.
std::vector<unsigned char> Gzipped() {
    std::vector<unsigned char> packed(GzipBound(TextSize()));
    auto size = static_cast<uint32_t>(packed.size());
    GzipBuffer(packed.data(), &size, ShowText().data(), TextSize());
    packed.resize(size);
    return packed;
}

std::vector<unsigned char> Compressed() {
    std::vector<unsigned char> packed(compressBound(TextSize()));
    uLongf size = packed.size();
    compress2(packed.data(), &size, reinterpret_cast<const Bytef*>(ShowText().data()), TextSize(),
              Z_DEFAULT_COMPRESSION);
    packed.resize(size);
    return packed;
}

void BM_GzipBuffer(benchmark::State& state) {
    std::vector<unsigned char> packed(GzipBound(TextSize()));
    uint32_t size = 0;
    for (auto _ : state) {
        // Each call overwrites size with the packed length, so the full capacity must be restored,
        // or the next pass would be offered only the previous output's length.
        size = static_cast<uint32_t>(packed.size());
        if (GzipBuffer(packed.data(), &size, ShowText().data(), TextSize()) != Z_OK) {
            state.SkipWithError("GzipBuffer failed");
        }
        benchmark::DoNotOptimize(packed.data());
    }
    // Text bytes per packed byte, from the last pass: 4 would mean packed to a quarter.
    state.counters["compressionRatio"] = static_cast<double>(TextSize()) / size;
    Processed(state);
}

void BM_Compress2(benchmark::State& state) {
    std::vector<unsigned char> packed(compressBound(TextSize()));
    uLongf size = 0;
    for (auto _ : state) {
        size = packed.size();
        if (compress2(packed.data(), &size, reinterpret_cast<const Bytef*>(ShowText().data()),
                      TextSize(), Z_DEFAULT_COMPRESSION) != Z_OK) {
            state.SkipWithError("compress2 failed");
        }
        benchmark::DoNotOptimize(packed.data());
    }
    state.counters["compressionRatio"] =
        static_cast<double>(TextSize()) / static_cast<double>(size);
    Processed(state);
}

void BM_GunzipBuffer(benchmark::State& state) {
    const std::vector<unsigned char> packed = Gzipped();
    std::string text(TextSize(), '\0');
    for (auto _ : state) {
        // The buffer holds exactly the text, and a result of any other length counts as a failure
        // even when the status is Z_OK.
        uint32_t size = TextSize();
        if (GunzipBuffer(text.data(), &size, packed.data(), static_cast<uint32_t>(packed.size())) !=
                Z_OK ||
            size != TextSize()) {
            state.SkipWithError("GunzipBuffer failed");
        }
        benchmark::DoNotOptimize(text.data());
    }
    Processed(state);
}

void BM_Uncompress(benchmark::State& state) {
    // Packed by compress2 because uncompress expects zlib framing, not the gzip framing of the
    // other pair.
    const std::vector<unsigned char> packed = Compressed();
    std::string text(TextSize(), '\0');
    for (auto _ : state) {
        uLongf size = TextSize();
        if (uncompress(reinterpret_cast<Bytef*>(text.data()), &size, packed.data(),
                       packed.size()) != Z_OK ||
            size != TextSize()) {
            state.SkipWithError("uncompress failed");
        }
        benchmark::DoNotOptimize(text.data());
    }
    Processed(state);
}

}  // namespace

BENCHMARK(BM_GzipBuffer)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Compress2)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GunzipBuffer)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Uncompress)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
