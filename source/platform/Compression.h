// Compression: gzip data in memory through zlib, for show files and the shows serialised for the
// page. Sizes are unsigned 32-bit byte counts; results are zlib's codes (0 Z_OK, -2 Z_STREAM_ERROR,
// -3 Z_DATA_ERROR, -4 Z_MEM_ERROR, -5 Z_BUF_ERROR, -6 Z_VERSION_ERROR). A failed call leaves the
// destination size unchanged and the destination's bytes undefined.
#pragma once

#include <cstdint>

// Inflates the gzip members of the source, one after the other, into the destination, whose size
// goes in and, on success, the number of bytes produced comes out. -5 when the destination is
// too small, -3 when the data is no gzip member, ends early or goes on with bytes that are no
// member.
int32_t GunzipBuffer(void* destination, uint32_t* destinationSize, const void* source,
                     uint32_t sourceSize);

// A destination of this size always holds GzipBuffer's output for a source of the given size
// (saturated at the largest 32-bit size).
uint32_t GzipBound(uint32_t sourceSize);

// Compresses the source into one gzip member; the destination size goes in and, on success, the
// compressed length comes out. -5 when the destination is too small.
int32_t GzipBuffer(void* destination, uint32_t* destinationSize, const void* source,
                   uint32_t sourceSize);
