// Common: the result codes and small types that every subsystem shares.
#pragma once

#include <cstdint>

// Operations report 0 for success and a non-zero code (1 unless documented) for failure.
using Result = int32_t;
inline constexpr Result Ok = 0;
