// TimelineColours: the timeline's seven process-wide colours (0x00RRGGBB), copied at start-up
// from the constants of its drawing, in their documented order: the middle band, the cue
// marker flags and audio levels, the arrows' box, the scroll strip, the label text, the
// selected bar's edges and the track, and the selected range and hidden marks.
#pragma once

#include <cstdint>

enum TimelineColourIndex : int32_t {
    TimelineMiddleBandColour = 0,
    TimelineCueFlagColour = 1,
    TimelineArrowBoxColour = 2,
    TimelineScrollStripColour = 3,
    TimelineLabelTextColour = 4,
    TimelineSelectedEdgeColour = 5,
    TimelineRangeColour = 6,
};
inline constexpr int32_t kTimelineColourCount = 7;

// The start-up row of the colours.
void StartUpTimelineColours();
// The colour of that index, as the start-up copied it (0 before the start-up).
uint32_t TimelineColour(TimelineColourIndex index);
