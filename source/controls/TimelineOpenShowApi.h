// TimelineOpenShowApi: what the timeline reads of the application's record of its show: the
// number of item rows and the names of the launch positions. The application's OpenShow
// implements it; without one the timeline draws 4 rows and no launch-position labels.
#pragma once

#include <cstdint>

#include "maths/Common.h"

class TimelineOpenShowApi {
public:
    TimelineOpenShowApi() = default;
    TimelineOpenShowApi(const TimelineOpenShowApi&) = delete;
    TimelineOpenShowApi& operator=(const TimelineOpenShowApi&) = delete;

    // The show's timeline scale: its number of 10-pixel item rows (4 when unset).
    [[nodiscard]] virtual int32_t timelineScale() const = 0;
    // The launch position's name in the bitmap font's one-byte form (code page 1252), which
    // stays valid while the position keeps its name; 1 when the show has no such position.
    virtual Result launchPosLabel(int32_t launchPosId, const wchar_t** name) const = 0;
    virtual ~TimelineOpenShowApi() = default;
};
