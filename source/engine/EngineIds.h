// EngineIds: the ids and time type that the engine's interfaces, the timeline and the application
// share. Each id is a 32-bit integer with a null value of its own: a show id is its player's
// serial number (never reused, -1 for none), a request id is never 0, a sob instance id is -1 for
// none. Show times are in Tu, 1/1800 s.
#pragma once

#include <cstdint>

using ShowId = int32_t;
inline constexpr ShowId ShowIdNull = -1;

using RequestId = int32_t;
inline constexpr RequestId RequestIdNull = 0;

using SobInstanceId = int32_t;
inline constexpr SobInstanceId SobInstanceIdNull = -1;

using Tu = int32_t;
inline constexpr Tu TuZero = 0;
inline constexpr Tu TuPerSecond = 1800;
// No show time: 0xfeedbeaf, -17973585 as the signed 32-bit time it is.
inline constexpr Tu TuNull = static_cast<Tu>(0xfeedbeafu);
