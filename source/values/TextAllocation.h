// TextAllocation: the allocation of the texts that New... functions hand to their callers, who
// free them with FreeWcs or FreeChars (delete[]). A size that no text of the system can have
// (negative, or a length beyond the 32-bit counts texts are measured in) or a failed allocation
// gives null, never an exception.
#pragma once

#include <cstdint>
#include <limits>
#include <memory>
#include <new>

template <class Unit>
Unit* NewTextBuffer(int64_t units) {
    if (units < 0 || units > int64_t{std::numeric_limits<int32_t>::max()} + 1) return nullptr;
    return new (std::nothrow) Unit[static_cast<size_t>(units)];
}

// Owns a text while it is built; release() hands it over.
using WcsOwner = std::unique_ptr<wchar_t[]>;
using CharsOwner = std::unique_ptr<char[]>;
