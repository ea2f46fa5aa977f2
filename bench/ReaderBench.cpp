// bench-reader: 20 MB of show text (launch lines with times, seeds, positions, names and notes)
// read into a tree and printed back, beside a flat token scan of the same characters: splitting
// at blanks and parentheses with wmemchr-style searches, which touches every character once and
// builds nothing. MB/s counts the characters of the text as bytes.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdio>
#include <cwchar>
#include <string>

#include "values/GrowBuffer.h"
#include "values/Uval.h"
#include "values/UvalReader.h"
#include "values/UvalText.h"

namespace {

constexpr size_t kTextCharacters = 20 * 1024 * 1024;

const std::wstring& ShowText() {
    static const std::wstring text = [] {
        std::wstring all = L"(script\n (fireworks (0 1) (1 1) (2 1))\n (launches\n";
        all.reserve(kTextCharacters + 512);
        uint32_t state = 20100501;
        int32_t time = 0;
        while (all.size() < kTextCharacters - 8) {
            state = state * 1664525u + 1013904223u;
            time += 90 * static_cast<int32_t>(1 + (state >> 28));
            wchar_t line[320];
            const int length = std::swprintf(
                line, 320,
                L"  (%d (fireworkInstance (fireworkDef %u) (randomSeed %u) "
                L"(:launchPosition #(%d.%u 0.0 %d.0)) (:launchVelocity #(0.0 %u.25 0.0)) "
                L"(:fountainAngle %u.5d) (:name \"Shell %u\") (:notes \"cue\\n%u\")))\n",
                time, (state >> 8) % 400, (state >> 4) & 0xFFFF,
                static_cast<int32_t>((state >> 12) % 200) - 100, (state >> 20) % 10,
                -static_cast<int32_t>(30 + (state >> 16) % 50), 20 + (state >> 24) % 20,
                (state >> 3) % 90, (state >> 9) % 500, (state >> 5) % 100);
            all.append(line, static_cast<size_t>(length));
        }
        all += L"))\n";
        return all;
    }();
    return text;
}

void Processed(benchmark::State& state, size_t characters) {
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * characters));
}

// The reference: tokens found by searching for the next blank, then splitting off parentheses.
void BM_FlatTokenScan(benchmark::State& state) {
    const std::wstring& text = ShowText();
    for (auto _ : state) {
        size_t tokens = 0;
        const wchar_t* p = text.data();
        const wchar_t* end = p + text.size();
        while (p < end) {
            const auto* blank = std::wmemchr(p, L' ', static_cast<size_t>(end - p));
            const wchar_t* tokenEnd = blank == nullptr ? end : blank;
            for (const wchar_t* c = p; c < tokenEnd; ++c) {
                tokens += *c == L'(' || *c == L')' || *c == L'\n';
            }
            tokens += tokenEnd > p;
            p = tokenEnd + 1;
        }
        benchmark::DoNotOptimize(tokens);
    }
    Processed(state, text.size());
}

void BM_ReadTree(benchmark::State& state) {
    const std::wstring& text = ShowText();
    for (auto _ : state) {
        Uval* tree = nullptr;
        if (readTree(&tree, text.c_str()) != Ok) state.SkipWithError("the text did not read");
        state.PauseTiming();
        FreeUval(&tree);
        state.ResumeTiming();
    }
    Processed(state, text.size());
}

void BM_PrintTree(benchmark::State& state) {
    const std::wstring& text = ShowText();
    Uval* tree = NewTreeFromWcs(text.c_str());
    GrowBuffer buffer(static_cast<int32_t>(text.size() + 1));
    size_t printed = 0;
    for (auto _ : state) {
        if (printUvalChainToGrowBuffer(tree, buffer, false) != Ok) {
            state.SkipWithError("the tree did not print");
        }
        printed = std::wcslen(buffer.text());
        benchmark::DoNotOptimize(buffer.text());
    }
    FreeUval(&tree);
    Processed(state, printed);
}

}  // namespace

BENCHMARK(BM_FlatTokenScan)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadTree)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PrintTree)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
