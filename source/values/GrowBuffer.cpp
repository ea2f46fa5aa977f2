// GrowBuffer: a wide-text allocation that at least doubles when it grows.
#include "values/GrowBuffer.h"

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <cwchar>
#include <functional>
#include <limits>
#include <new>

// Copies go through memmove, which AddressSanitizer watches, rather than the wide variants.
namespace {

constexpr wchar_t kReleasedFill = 0xFAFA;

// The offset of t inside the block, or -1 when t lies elsewhere. A caller may hand the buffer
// its own text (or a tail of it); that text must be found again after growth frees the block.
ptrdiff_t OffsetInBlock(const wchar_t* t, const wchar_t* block, int32_t capacity) {
    const std::less<const wchar_t*> before;
    if (before(t, block) || !before(t, block + capacity)) return -1;
    return t - block;
}

}  // namespace

GrowBuffer::GrowBuffer(int32_t n)
    : text_(nullptr), capacity_(std::max(n, int32_t{1})), guard_(kGuard) {
    text_ = new wchar_t[static_cast<size_t>(capacity_)];
    text_[0] = 0;
}

void GrowBuffer::reserve(int32_t n) {
    reserveUnits(n);
}

void GrowBuffer::reserveUnits(int64_t n) {
    if (capacity_ >= n) return;
    // Capacities are 32-bit counts; a text that would need more is out of memory for us.
    constexpr int64_t kMaxCapacity = std::numeric_limits<int32_t>::max();
    if (n > kMaxCapacity) throw std::bad_alloc();
    const int64_t grown = std::max(std::min(2 * int64_t{capacity_}, kMaxCapacity), n);
    wchar_t* block = new wchar_t[static_cast<size_t>(grown)];
    std::memcpy(block, text_, static_cast<size_t>(capacity_) * sizeof(wchar_t));
    delete[] text_;
    text_ = block;
    capacity_ = static_cast<int32_t>(grown);
}

void GrowBuffer::append(const wchar_t* t) {
    const size_t length = std::wcslen(text_);
    const size_t added = std::wcslen(t);
    const ptrdiff_t offset = OffsetInBlock(t, text_, capacity_);
    reserveUnits(static_cast<int64_t>(length + added + 1));
    const wchar_t* source = offset < 0 ? t : text_ + offset;
    std::memmove(text_ + length, source, added * sizeof(wchar_t));
    text_[length + added] = 0;
}

void GrowBuffer::assign(const wchar_t* t) {
    const size_t length = std::wcslen(t);
    const ptrdiff_t offset = OffsetInBlock(t, text_, capacity_);
    reserveUnits(static_cast<int64_t>(length + 1));
    const wchar_t* source = offset < 0 ? t : text_ + offset;
    std::memmove(text_, source, length * sizeof(wchar_t));
    text_[length] = 0;
}

void GrowBuffer::release() {
    if (text_ == nullptr) return;
    std::wmemset(text_, kReleasedFill, static_cast<size_t>(capacity_));
    delete[] text_;
    text_ = nullptr;
    guard_ = 0;
}
