// AppIds: the ids of the application's own records of a show, which the engine, the timeline and
// the page carry as plain 32-bit integers: launch positions and cue markers are numbered from 1
// within their show, and 0 names none.
#pragma once

#include <cstdint>

using LaunchPosId = int32_t;
inline constexpr LaunchPosId LaunchPosIdNull = 0;

using CueMarkerId = int32_t;
inline constexpr CueMarkerId CueMarkerIdNull = 0;
