// DataCursor: a position in image data held in memory, as the decoders' file hooks read and seek
// it. The decoders' own readers of data in memory took a seek to an offset past 2 GB (a TIFF
// strip offset, say) for a negative one and then read far outside the data; every read and seek
// of this one stays within the data.
#pragma once

#include <algorithm>
#include <cstdint>
#include <cstring>

class DataCursor {
public:
    // Where a seek's offset counts from.
    enum class From { Start, Position, End };

    DataCursor(const unsigned char* data, uint64_t size) : data_(data), size_(size) {}

    [[nodiscard]] uint64_t position() const { return position_; }
    [[nodiscard]] uint64_t size() const { return size_; }
    [[nodiscard]] bool atEnd() const { return position_ >= size_; }
    // The byte at the position, moving past it; -1 at the end.
    int32_t readByte() { return atEnd() ? -1 : data_[position_++]; }
    // Copies what there is of count bytes from the position on and moves past them; the number
    // copied.
    uint64_t read(void* buffer, uint64_t count) {
        const uint64_t n = atEnd() ? 0 : std::min(count, size_ - position_);
        if (n != 0) std::memcpy(buffer, data_ + position_, static_cast<size_t>(n));
        position_ += n;
        return n;
    }
    // Moves by the offset from where it counts from; false, staying, when that leaves the data.
    bool seek(From from, int64_t offset) {
        const int64_t base = from == From::Position ? static_cast<int64_t>(position_)
                             : from == From::End    ? static_cast<int64_t>(size_)
                                                    : 0;
        if (offset < -base || offset > static_cast<int64_t>(size_) - base) return false;
        position_ = static_cast<uint64_t>(base + offset);
        return true;
    }

private:
    const unsigned char* data_;
    uint64_t size_;
    uint64_t position_ = 0;
};
