// TimedSection: the slow-section warning.
#include "platform/TimedSection.h"

#include <charconv>
#include <string>

#include "values/Log.h"

namespace {

// The line is cut where a 512-character buffer would cut it.
constexpr size_t kLineUnits = 511;

}  // namespace

TimedSection::TimedSection(const wchar_t* name, double thresholdSeconds)
    : name_(name), thresholdSeconds_(thresholdSeconds) {}

void TimedSection::logIfSlow() const {
    if (!(timer_.elapsed() > thresholdSeconds_)) return;
    // "%f" through to_chars, so the decimal point is '.' whatever the process's locale.
    char seconds[64];
    const auto [end, error] = std::to_chars(seconds, seconds + sizeof seconds, timer_.elapsed(),
                                            std::chars_format::fixed, 6);
    if (error != std::errc()) return;
    std::wstring line = name_ != nullptr ? name_ : L"";
    line += L' ';
    line.append(seconds, end);
    line += L" \n";
    if (line.size() > kLineUnits) line.resize(kLineUnits);
    LogWcs(line.c_str());
}
