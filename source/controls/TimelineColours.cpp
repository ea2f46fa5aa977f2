// TimelineColours: the constants and their process-wide copy.
#include "controls/TimelineColours.h"

#include <array>
#include <cstddef>

namespace {

constexpr std::array<uint32_t, kTimelineColourCount> kTimelineColourConstants = {
    0x363B2D, 0x090B07, 0x3F3C2D, 0x2A281E, 0xE8C020, 0x363B2D, 0xC8A01B,
};

std::array<uint32_t, kTimelineColourCount> timelineColors = {};

}  // namespace

void StartUpTimelineColours() {
    timelineColors = kTimelineColourConstants;
}

// The index is not checked: it must be one of the enumerators, 0 to 6, because reading a
// std::array beyond its end is undefined behaviour.
uint32_t TimelineColour(TimelineColourIndex index) {
    return timelineColors[static_cast<size_t>(index)];
}
