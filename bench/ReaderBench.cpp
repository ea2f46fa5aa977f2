// bench-reader: 20 MB of show text (launch lines with times, seeds, positions, names and notes)
// read into a tree and printed back, beside a flat token scan of the same characters: splitting
// at blanks and parentheses with wmemchr-style searches, which touches every character once and
// builds nothing. The text is a Utf8Wcs, one UTF-8 byte a character, so MB/s counts its UTF-8
// bytes. It is written as the printer writes it (one line, one blank between elements), so a
// read tree prints back to the very text, and each benchmark checks what it timed that way.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdio>
#include <cwchar>
#include <string>

#include "BenchmarkRatios.h"
#include "values/GrowBuffer.h"
#include "values/Uval.h"
#include "values/UvalChain.h"
#include "values/UvalReader.h"
#include "values/UvalText.h"

namespace {

constexpr size_t kTextCharacters = 20 * 1024 * 1024;

const std::wstring& ShowText() {
    static const std::wstring text = [] {
        std::wstring all = L"(script (fireworks (0 1) (1 1) (2 1)) (launches";
        all.reserve(kTextCharacters + 512);
        uint32_t state = 20100501;
        int32_t time = 0;
        while (all.size() < kTextCharacters - 8) {
            state = state * 1664525u + 1013904223u;
            time += 90 * static_cast<int32_t>(1 + (state >> 28));
            wchar_t line[320];
            // "\xC3\xBC" is the UTF-8 of a u with diaeresis.
            const int length = std::swprintf(
                line, 320,
                L" (%d (fireworkInstance (fireworkDef %u) (randomSeed %u) "
                L"(:launchPosition #(%d.%u 0.0 %d.0)) (:launchVelocity #(0.0 %u.25 0.0)) "
                L"(:fountainAngle %u.5d) (:name \"Shell %u\") (:notes \"cue\\n%u \xC3\xBC\")))",
                time, (state >> 8) % 400, (state >> 4) & 0xFFFF,
                static_cast<int32_t>((state >> 12) % 200) - 100, 1 + (state >> 20) % 9,
                -static_cast<int32_t>(30 + (state >> 16) % 50), 20 + (state >> 24) % 20,
                (state >> 3) % 90, (state >> 9) % 500, (state >> 5) % 100);
            all.append(line, static_cast<size_t>(length));
        }
        all += L"))";
        return all;
    }();
    return text;
}

void Processed(benchmark::State& state, size_t bytes) {
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(bytes));
}

// The tree's one value printed (the list the text is) equals the text, character for character.
bool PrintsAsText(const Uval* tree, const std::wstring& text) {
    GrowBuffer buffer(static_cast<int32_t>(text.size() + 1));
    return printUvalChainToGrowBuffer(tree, buffer, false) == Ok && text == buffer.text();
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

// Each pass frees the tree of the pass before and reads a new one, so every tree but the last is
// freed inside the timing; the last is checked against the text, then freed.
void BM_ReadTree(benchmark::State& state) {
    const std::wstring& text = ShowText();
    Uval* tree = nullptr;
    for (auto _ : state) {
        FreeUval(&tree);
        if (readTree(&tree, text.c_str()) != Ok) state.SkipWithError("the text did not read");
        benchmark::DoNotOptimize(tree);
    }
    if (!PrintsAsText(tree, text)) state.SkipWithError("the read tree did not print as the text");
    FreeUval(&tree);
    Processed(state, text.size());
}

void BM_PrintTree(benchmark::State& state) {
    const std::wstring& text = ShowText();
    Uval* tree = NewTreeFromWcs(text.c_str());
    GrowBuffer buffer(static_cast<int32_t>(text.size() + 1));
    for (auto _ : state) {
        if (printUvalChainToGrowBuffer(tree, buffer, false) != Ok) {
            state.SkipWithError("the tree did not print");
        }
        benchmark::DoNotOptimize(buffer.text());
    }
    Uval* back = NewTreeFromWcs(buffer.text());
    if (text != buffer.text() || !deepEqualsOrBothNull(back, tree)) {
        state.SkipWithError("the printed text did not read back as the tree");
    }
    FreeUval(&back);
    FreeUval(&tree);
    Processed(state, text.size());
}

}  // namespace

BENCHMARK(BM_FlatTokenScan)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadTree)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PrintTree)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
    RatioReporter reporter(
        {{"BM_ReadTree", "BM_FlatTokenScan"}, {"BM_PrintTree", "BM_FlatTokenScan"}});
    return RunBenchmarks(argc, argv, &reporter);
}
