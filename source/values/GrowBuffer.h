// GrowBuffer: the growable wide-text buffer that printers, the localizer, the log helpers and the
// symbol code build their texts in.
#pragma once

#include <cstdint>

#include "maths/Common.h"

class GrowBuffer {
public:
    // The guard word of a live buffer; a released buffer holds 0.
    static constexpr uint32_t kGuard = 0x12345678u;
    static constexpr int32_t kDefaultCapacity = 256;

    // An empty text in an allocation of n characters (at least 1).
    explicit GrowBuffer(int32_t n);
    // The same with 256 characters.
    GrowBuffer() : GrowBuffer(kDefaultCapacity) {}
    GrowBuffer(const GrowBuffer&) = delete;
    GrowBuffer& operator=(const GrowBuffer&) = delete;
    ~GrowBuffer() { release(); }

    // The NUL-terminated text; valid until the next growth or release.
    [[nodiscard]] wchar_t* text() const { return text_; }
    [[nodiscard]] int32_t capacity() const { return capacity_; }
    [[nodiscard]] uint32_t guard() const { return guard_; }

    // Makes room for n characters, NUL included; growth at least doubles the capacity and keeps
    // every character of the old allocation.
    void reserve(int32_t n);
    // Empties the text; the capacity stays.
    void clear() { text_[0] = 0; }
    void append(const wchar_t* t);
    void assign(const wchar_t* t);
    // Overwrites the characters with 0xFAFA and frees them: a use after release shows up as that
    // pattern instead of as old text. Releasing twice does nothing more.
    void release();

private:
    void reserveUnits(int64_t n);

    wchar_t* text_;
    int32_t capacity_;
    uint32_t guard_;
};

// Stand-alone self-test of growth and capacity; Ok when every check passed.
Result GrowBufferUnitTest();
