// SingleByteCodePage: decoding reads the page's table; encoding looks the unit up in the
// table's inverse, sorted at compile time.
#include "values/SingleByteCodePage.h"

#include <algorithm>
#include <array>
#include <utility>

#include "values/SingleByteCodePageTables.h"

namespace {

// The bytes of a page's upper half by unit, for encoding by binary search.
using InverseTable = std::array<std::pair<char16_t, unsigned char>, 128>;

// Entry k starts as byte 0x80 + k paired with the unit that byte decodes to; sorting then puts the
// pairs in unit order, which the binary search in SingleByteFromUtf16 depends on.
constexpr InverseTable InverseOf(const UpperHalfTable& upperHalf) {
    InverseTable inverse{};
    for (size_t k = 0; k < 128; ++k) {
        inverse[k] = {upperHalf[k], static_cast<unsigned char>(0x80 + k)};
    }
    // Pairs compare by unit first and byte second, so if two bytes shared a unit, the search would
    // land on the lower byte.
    std::sort(inverse.begin(), inverse.end());
    return inverse;
}

constexpr InverseTable kInverse437 = InverseOf(kUpperHalf437);
constexpr InverseTable kInverse1251 = InverseOf(kUpperHalf1251);
constexpr InverseTable kInverse1252 = InverseOf(kUpperHalf1252);

// Windows' default character of these pages, written for what a page cannot hold.
constexpr char kDefaultCharacter = '?';

}  // namespace

// Defined outside the unnamed namespace because the header declares this type for callers, who
// only hold pointers to it.
struct SingleByteCodePage {
    int32_t number;
    const UpperHalfTable* upperHalf;
    const InverseTable* inverse;
};

namespace {

constexpr SingleByteCodePage kPages[] = {{437, &kUpperHalf437, &kInverse437},
                                         {1251, &kUpperHalf1251, &kInverse1251},
                                         {1252, &kUpperHalf1252, &kInverse1252}};

}  // namespace

// The pointer leads into a constant table, so it stays valid for the whole run and is not to be
// freed.
const SingleByteCodePage* SingleByteCodePageFor(int32_t codePage) {
    for (const SingleByteCodePage& page : kPages) {
        if (page.number == codePage) return &page;
    }
    return nullptr;
}

int64_t Utf16FromSingleByte(const SingleByteCodePage& page, const unsigned char* bytes,
                            size_t count, wchar_t* out, size_t capacity) {
    // One byte gives exactly one unit, so the size is known without reading the input.
    if (out == nullptr) return static_cast<int64_t>(count);
    if (capacity < count) return 0;
    for (size_t i = 0; i < count; ++i) {
        const unsigned char byte = bytes[i];
        // The table starts at byte 0x80, so byte 0x93 reads entry 0x13; bytes below 0x80 are their
        // own units.
        out[i] = byte < 0x80 ? byte : (*page.upperHalf)[byte - 0x80];
    }
    return static_cast<int64_t>(count);
}

int64_t SingleByteFromUtf16(const SingleByteCodePage& page, const wchar_t* text, size_t count,
                            char* out, size_t capacity) {
    if (out == nullptr) return static_cast<int64_t>(count);
    if (capacity < count) return 0;
    const InverseTable& inverse = *page.inverse;
    for (size_t i = 0; i < count; ++i) {
        // Widened to 32 bits so that a wchar_t above 0xFFFF is not cut down to a unit the page
        // happens to hold; it matches no entry and becomes the default character.
        const uint32_t unit = static_cast<uint32_t>(text[i]);
        if (unit < 0x80) {
            out[i] = static_cast<char>(unit);
            continue;
        }
        const auto found = std::lower_bound(inverse.begin(), inverse.end(), unit,
                                            [](const std::pair<char16_t, unsigned char>& entry,
                                               uint32_t wanted) { return entry.first < wanted; });
        // lower_bound gives the first entry not below the unit, which may be a larger one or the
        // end, so the end is ruled out before the entry is read and compared.
        const bool held = found != inverse.end() && found->first == unit;
        out[i] = held ? static_cast<char>(found->second) : kDefaultCharacter;
    }
    return static_cast<int64_t>(count);
}
