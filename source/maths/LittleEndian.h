// LittleEndian: reading the little-endian integers of binary formats (the chunk sizes of WAV and
// AVI files) from bytes at any address, whatever the machine's byte order.
#pragma once

#include <cstdint>

// The four bytes at the pointer as byte 0 + byte 1 x 2^8 + byte 2 x 2^16 + byte 3 x 2^24; the
// bytes need no alignment.
inline uint32_t Uint32FromLittleEndianBytes(const uint8_t* bytes) {
    return static_cast<uint32_t>(bytes[0]) | static_cast<uint32_t>(bytes[1]) << 8 |
           static_cast<uint32_t>(bytes[2]) << 16 | static_cast<uint32_t>(bytes[3]) << 24;
}
