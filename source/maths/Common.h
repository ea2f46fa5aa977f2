// Common: the result codes and small types that every subsystem shares.
#pragma once

#include <cmath>
#include <cstdint>

// Operations report 0 for success and a non-zero code (1 unless documented) for failure.
using Result = int32_t;
inline constexpr Result Ok = 0;

// Hashes and counters that wrap at 32 bits are computed in uint32_t, where wrapping is defined,
// and handed out as int32_t where callers keep a signed value.

// A pointer's contribution to a hash: its address truncated to 32 bits. A hash that adds one is
// stable only within one run.
inline uint32_t HashBitsFromPointer(const void* pointer) {
    return static_cast<uint32_t>(reinterpret_cast<uintptr_t>(pointer));
}

// A float or double converted to int32_t by truncation toward zero, as the x86 conversion does:
// NaN and values outside the int32_t range give INT32_MIN, where a plain cast is undefined.
inline int32_t Int32TruncatedFromDouble(double value) {
    if (!(value > -2147483649.0 && value < 2147483648.0)) return INT32_MIN;
    return static_cast<int32_t>(value);
}

// Rounds to the nearest whole number, halves to the even neighbour (2.5 gives 2, 3.5 gives 4), as
// the system rounds everywhere; std::round would take halves away from zero. Every rounding of the
// system goes through this one helper so that none of them drifts to another rule.
inline double RoundHalfEven(double value) {
    return std::nearbyint(value);
}
