// PerformanceVideoWriter: the timer and its log lines.
#include "engine/video/PerformanceVideoWriter.h"

#include <charconv>
#include <cwchar>
#include <iterator>

#include "values/Log.h"

namespace {

// "%f" of the value whatever the process's locale: six decimals, '.' as the point.
struct FixedText {
    char text[48] = {};
    explicit FixedText(double value) {
        const auto [end, error] =
            std::to_chars(text, text + sizeof text - 1, value, std::chars_format::fixed, 6);
        *(error == std::errc() ? end : text) = 0;
    }
};

}  // namespace

Result PerformanceVideoWriter::open(const wchar_t* /*name*/, int32_t /*rate*/, int32_t /*width*/,
                                    int32_t /*height*/) {
    timer_ = HiResTimer();
    return Ok;
}

Result PerformanceVideoWriter::writeFrame(int32_t index, const Pixmap& /*frame*/) {
    if (index == 0 || index % kLogInterval != 0) return Ok;
    const double seconds = timer_.elapsed();
    wchar_t line[160];
    std::swprintf(line, std::size(line), L"Processing video frame: %d  seconds:%s elapsed fps:%s\n",
                  index, FixedText(seconds).text, FixedText(index / seconds).text);
    LogWcs(line);
    return Ok;
}

Result PerformanceVideoWriter::close() {
    return Ok;
}

VideoWriterApi* NewPerformanceVideoWriter() {
    return new PerformanceVideoWriter();
}
