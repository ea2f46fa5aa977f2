// Compression: one-shot gzip inflate and deflate, in the manner of zlib's uncompress and
// compress2 but with the gzip wrapper (window bits 15 + 16).
#include "platform/Compression.h"

#include <zlib.h>

#include <limits>

namespace {

constexpr int kGzipWindowBits = 15 + 16;
constexpr int kMemoryLevel = 8;
// Room for the gzip header and trailer beside zlib's own bound.
constexpr uLong kGzipWrapperBytes = 64;

z_stream StreamOver(void* destination, uint32_t destinationSize, const void* source,
                    uint32_t sourceSize) {
    z_stream stream{};
    // zlib reads the input through a non-const pointer but never writes it.
    stream.next_in = static_cast<Bytef*>(const_cast<void*>(source));
    stream.avail_in = sourceSize;
    stream.next_out = static_cast<Bytef*>(destination);
    stream.avail_out = destinationSize;
    return stream;
}

}  // namespace

int32_t GunzipBuffer(void* destination, uint32_t* destinationSize, const void* source,
                     uint32_t sourceSize) {
    if (destinationSize == nullptr) return Z_STREAM_ERROR;
    z_stream stream = StreamOver(destination, *destinationSize, source, sourceSize);
    int result = inflateInit2(&stream, kGzipWindowBits);
    if (result != Z_OK) return result;
    // As gzip does, the members follow one another; what follows the last one must be another.
    result = inflate(&stream, Z_FINISH);
    while (result == Z_STREAM_END && stream.avail_in > 0) {
        result = inflateReset(&stream);
        if (result == Z_OK) result = inflate(&stream, Z_FINISH);
    }
    if (result == Z_STREAM_END) {
        // Each reset starts zlib's own count again.
        *destinationSize -= stream.avail_out;
        return inflateEnd(&stream);
    }
    inflateEnd(&stream);
    if (result == Z_NEED_DICT || (result == Z_BUF_ERROR && stream.avail_in == 0)) {
        return Z_DATA_ERROR;
    }
    return result;
}

uint32_t GzipBound(uint32_t sourceSize) {
    const uLong bound = compressBound(sourceSize) + kGzipWrapperBytes;
    constexpr uLong kLargest = std::numeric_limits<uint32_t>::max();
    return static_cast<uint32_t>(bound < kLargest ? bound : kLargest);
}

int32_t GzipBuffer(void* destination, uint32_t* destinationSize, const void* source,
                   uint32_t sourceSize) {
    if (destinationSize == nullptr) return Z_STREAM_ERROR;
    z_stream stream = StreamOver(destination, *destinationSize, source, sourceSize);
    int result = deflateInit2(&stream, Z_DEFAULT_COMPRESSION, Z_DEFLATED, kGzipWindowBits,
                              kMemoryLevel, Z_DEFAULT_STRATEGY);
    if (result != Z_OK) return result;
    result = deflate(&stream, Z_FINISH);
    if (result == Z_STREAM_END) {
        *destinationSize = static_cast<uint32_t>(stream.total_out);
        return deflateEnd(&stream);
    }
    deflateEnd(&stream);
    return result == Z_OK ? Z_BUF_ERROR : result;
}
