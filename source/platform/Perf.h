// Perf: the hooks of a performance-counter facility. The facility is switched off: the hooks stay
// where the engine counts (pixmap streams of the accumulation buffer, for one) and do nothing.
#pragma once

#include <cstdint>

struct Symbol;

namespace Perf {

inline void count(Symbol* /*counter*/, int32_t /*amount*/) {}
inline void log() {}

}  // namespace Perf
