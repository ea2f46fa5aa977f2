// SimulationSeeds: seeds of random decisions are products and sums of identifiers and fixed odd
// constants. They are formed in 32-bit unsigned arithmetic, where wrapping is defined, and handed
// on as the int32_t the generators take.
#pragma once

#include <cstdint>

inline constexpr uint32_t SeedBits(int32_t value) {
    return static_cast<uint32_t>(value);
}

inline constexpr int32_t SeedFromBits(uint32_t bits) {
    return static_cast<int32_t>(bits);
}
