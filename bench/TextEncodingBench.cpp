// bench-text-encoding: UTF-8 text of 10 MB, mixed as show and definition files are (mostly
// ASCII, with accented Latin, CJK and characters beyond the BMP), turned into a Utf8Wcs and into
// UTF-16, beside memcpy of the same bytes and the C library's iconv on the same text.
#include <benchmark/benchmark.h>
#include <iconv.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "values/TextEncoding.h"
#include "values/Utf8Checks.h"
#include "values/Utf8Codec.h"

namespace {

constexpr size_t kTextBytes = 10 * 1024 * 1024;

const std::string& MixedText() {
    static const std::string text = [] {
        // One line of a definition file, 91 bytes: 72 ASCII bytes, 3 two-byte, 3 three-byte and 1
        // four-byte character.
        const std::string line =
            "(shell (name \"\xC3\x89toile d'\xC3\xA9t\xC3\xA9\") (caliber 0.075) (label "
            "\xE6\x98\x9F"
            "\xE8\x8A\xB1\xE7\x81\xAB \xF0\x9F\x8E\x86) (durationSteps 40))\n";
        std::string all;
        all.reserve(kTextBytes + line.size());
        while (all.size() + line.size() <= kTextBytes) all += line;
        return all;
    }();
    return text;
}

int32_t TextSize() {
    return static_cast<int32_t>(MixedText().size());
}

void BM_Memcpy(benchmark::State& state) {
    const std::string& text = MixedText();
    std::vector<char> copy(text.size());
    for (auto _ : state) {
        std::memcpy(copy.data(), text.data(), text.size());
        benchmark::DoNotOptimize(copy.data());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * TextSize());
}

// A conversion that makes a new wide text of the whole text, which is then freed.
template <class Conversion>
void ConvertWhole(benchmark::State& state, Conversion convert) {
    const std::string& text = MixedText();
    for (auto _ : state) {
        wchar_t* wide = convert(text.data(), TextSize());
        benchmark::DoNotOptimize(wide);
        FreeWcs(&wide);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * TextSize());
}

void BM_NewUtf8WcsFromBinaryData(benchmark::State& state) {
    ConvertWhole(state, NewUtf8WcsFromBinaryData);
}

void BM_NewByteWcsFromChars(benchmark::State& state) {
    ConvertWhole(state, NewByteWcsFromChars);
}

void BM_NewUtf16WcsFromMultiByte(benchmark::State& state) {
    const std::string& text = MixedText();
    for (auto _ : state) {
        wchar_t* utf16 = nullptr;
        if (NewUtf16WcsFromMultiByte(text.data(), TextSize(), &utf16, CodePageUtf8) != Ok) {
            state.SkipWithError("conversion failed");
            break;
        }
        benchmark::DoNotOptimize(utf16);
        FreeWcs(&utf16);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * TextSize());
}

// The codec's converting pass alone, into a buffer made once.
void BM_Utf16FromUtf8IntoBuffer(benchmark::State& state) {
    const std::string& text = MixedText();
    std::vector<wchar_t> out(text.size());
    const auto* bytes = reinterpret_cast<const unsigned char*>(text.data());
    for (auto _ : state) {
        benchmark::DoNotOptimize(Utf16FromUtf8(bytes, text.size(), out.data(), out.size()));
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * TextSize());
}

// iconv into a buffer made once, with the output width given: 2 bytes a unit for UTF-16LE, 4
// for WCHAR_T, the width of the system's wide texts.
void IconvFromUtf8(benchmark::State& state, const char* target, size_t unitBytes) {
    const std::string& text = MixedText();
    std::vector<char> out(text.size() * unitBytes);
    iconv_t conversion = iconv_open(target, "UTF-8");
    for (auto _ : state) {
        char* in = const_cast<char*>(text.data());
        size_t inLeft = text.size();
        char* outAt = out.data();
        size_t outLeft = out.size();
        if (iconv(conversion, &in, &inLeft, &outAt, &outLeft) == static_cast<size_t>(-1)) {
            state.SkipWithError("iconv failed");
            break;
        }
        benchmark::DoNotOptimize(out.data());
        benchmark::ClobberMemory();
    }
    iconv_close(conversion);
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * TextSize());
}

// iconv into a new buffer each time, as a conversion that hands its result to the caller has
// to: the pages of a fresh 40 MB block cost as much as the conversion itself.
void BM_IconvToWcharTNewBuffer(benchmark::State& state) {
    const std::string& text = MixedText();
    iconv_t conversion = iconv_open("WCHAR_T", "UTF-8");
    for (auto _ : state) {
        std::unique_ptr<wchar_t[]> out(new wchar_t[text.size() + 1]);
        char* in = const_cast<char*>(text.data());
        size_t inLeft = text.size();
        char* outAt = reinterpret_cast<char*>(out.get());
        size_t outLeft = text.size() * sizeof(wchar_t);
        if (iconv(conversion, &in, &inLeft, &outAt, &outLeft) == static_cast<size_t>(-1)) {
            state.SkipWithError("iconv failed");
            break;
        }
        benchmark::DoNotOptimize(out.get());
    }
    iconv_close(conversion);
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * TextSize());
}

void BM_IconvToUtf16Le(benchmark::State& state) {
    IconvFromUtf8(state, "UTF-16LE", 2);
}

void BM_IconvToWcharT(benchmark::State& state) {
    IconvFromUtf8(state, "WCHAR_T", 4);
}

}  // namespace

BENCHMARK(BM_Memcpy)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_NewUtf8WcsFromBinaryData)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_NewByteWcsFromChars)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_NewUtf16WcsFromMultiByte)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Utf16FromUtf8IntoBuffer)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_IconvToWcharTNewBuffer)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_IconvToUtf16Le)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_IconvToWcharT)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
