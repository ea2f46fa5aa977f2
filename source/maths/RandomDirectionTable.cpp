// RandomDirectionTable: the shared table of random unit vectors and its cursor.
#include "maths/RandomDirectionTable.h"

#include <array>

#include "maths/RandomGenerator8.h"

namespace {

constexpr uint32_t kTableSize = 4096;
constexpr uint32_t kCursorMask = kTableSize - 1;

// Used only to build the table below.
constinit RandomGenerator8 theDirectionTableGenerator;

// Directions drawn from a cube centred on the origin and normalised: not uniform on the sphere,
// but the table every show has always used.
std::array<Vec3, kTableSize> BuildTable() {
    std::array<Vec3, kTableSize> table{};
    theDirectionTableGenerator.setPosition(0);
    for (Vec3& entry : table) {
        const float a = theDirectionTableGenerator.unitFloat();
        const float b = theDirectionTableGenerator.unitFloat();
        const float c = theDirectionTableGenerator.unitFloat();
        entry = {a - 0.5f, b - 0.5f, c - 0.5f};
        entry.normalizeOr(XAxis);
    }
    return table;
}

const std::array<Vec3, kTableSize>& Table() {
    static const std::array<Vec3, kTableSize> table = BuildTable();
    return table;
}

}  // namespace

Vec3 RandomDirectionTable::next() {
    const Vec3 v = Table()[cursor_];
    cursor_ = (cursor_ + 1) & kCursorMask;
    return v;
}

void RandomDirectionTable::setPosition(uint32_t n) {
    cursor_ = n & kCursorMask;
}

void RandomDirectionTable::reset() {
    cursor_ = 0;
}
