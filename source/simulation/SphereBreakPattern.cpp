// SphereBreakPattern: the direction table and the pole squeeze.
#include "simulation/SphereBreakPattern.h"

#include <array>
#include <cmath>
#include <utility>

#include "maths/ScalarMath.h"

namespace {

constexpr uint32_t kPairs = SphereBreakPattern::kTableSize / 2;
// The table's first direction; the second is its opposite. Shows have always begun their
// spheres, and every two-star break, with this pair.
constexpr Vec3 kFirstDirection{-0.698132f, 0.714089f, 0.051861f};

struct Direction {
    double x, y, z;
};

// p turned by the rotation that takes unit a onto unit b (Rodrigues, about a x b).
Direction TurnedLike(const Direction& p, const Direction& a, const Direction& b) {
    const Direction k{a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
    const double s = std::sqrt(k.x * k.x + k.y * k.y + k.z * k.z);
    const double c = a.x * b.x + a.y * b.y + a.z * b.z;
    if (s < 1e-12) return c > 0 ? p : Direction{-p.x, -p.y, -p.z};
    const Direction u{k.x / s, k.y / s, k.z / s};
    const double d = u.x * p.x + u.y * p.y + u.z * p.z;
    const Direction cr{u.y * p.z - u.z * p.y, u.z * p.x - u.x * p.z, u.x * p.y - u.y * p.x};
    return {p.x * c + cr.x * s + u.x * d * (1 - c), p.y * c + cr.y * s + u.y * d * (1 - c),
            p.z * c + cr.z * s + u.z * d * (1 - c)};
}

Vec3 UnitFloatVector(const Direction& d) {
    const double n = std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z);
    return {static_cast<float>(d.x / n), static_cast<float>(d.y / n), static_cast<float>(d.z / n)};
}

// An even spread: 512 points of a golden-angle spiral over the upper hemisphere at equal-area
// heights, each with its opposite, so the table is 512 opposite pairs. The whole set is turned
// so that the first pair is the fixed first direction, and the other pairs are shuffled into a
// fixed order by the classic linear congruential generator (seed 1024). Keeping opposite
// directions together makes every even count of stars balanced about the break.
std::array<Vec3, SphereBreakPattern::kTableSize> BuildTable() {
    const double golden = 3.14159265358979323846 * (3.0 - std::sqrt(5.0));
    std::array<Direction, kPairs> spiral{};
    for (uint32_t i = 0; i < kPairs; ++i) {
        const double z = (i + 0.5) / kPairs;
        const double r = std::sqrt(1.0 - z * z);
        const double phi = golden * i;
        spiral[i] = {r * std::cos(phi), r * std::sin(phi), z};
    }
    const Direction first{kFirstDirection.x, kFirstDirection.y, kFirstDirection.z};
    const double n = std::sqrt(first.x * first.x + first.y * first.y + first.z * first.z);
    const Direction target{first.x / n, first.y / n, first.z / n};
    const Direction anchor = spiral[0];
    for (Direction& p : spiral) p = TurnedLike(p, anchor, target);

    std::array<uint32_t, kPairs> order{};
    for (uint32_t i = 0; i < kPairs; ++i) order[i] = i;
    uint32_t state = 1024;
    for (uint32_t i = kPairs - 1; i > 1; --i) {
        state = state * 214013u + 2531011u;
        const uint32_t j = 1 + ((state >> 16) & 0x7FFFu) % i;  // 1..i: pair 0 stays first
        std::swap(order[i], order[j]);
    }
    std::array<Vec3, SphereBreakPattern::kTableSize> table{};
    for (uint32_t i = 0; i < kPairs; ++i) {
        const Direction& p = spiral[order[i]];
        table[2 * i] = UnitFloatVector(p);
        table[2 * i + 1] = UnitFloatVector({-p.x, -p.y, -p.z});
    }
    table[0] = kFirstDirection;
    table[1] = {-kFirstDirection.x, -kFirstDirection.y, -kFirstDirection.z};
    return table;
}

const std::array<Vec3, SphereBreakPattern::kTableSize>& Table() {
    static const std::array<Vec3, SphereBreakPattern::kTableSize> table = BuildTable();
    return table;
}

}  // namespace

const Vec3& SphereBreakPattern::tableEntry(uint32_t i) {
    return Table()[i & (kTableSize - 1)];
}

uint32_t SphereBreakPattern::nextDirection(uint32_t childCount, Vec3& direction) {
    const uint32_t p = position_;
    position_ = (position_ + 1) & (kTableSize - 1);
    Vec3 d = tableEntry(p);
    if (mode_ == 2 || mode_ == 3) {
        const float h = mode_ == 2 ? 0.6f : 0.95f;
        const float az = FloatAbs(d.z);
        if (az < h) {
            const float e = LinearRemap(0.0f, h, 0.0f, 1.0f, az);
            d.x *= e;
            d.y *= e;
            const float squeezed = LinearRemap(0.0f, h, 0.7f * h, h, az);
            d.z = d.z < 0.0f ? -squeezed : squeezed;
        }
    }
    direction = d;
    if (mode_ != 0 && childCount == 2) return d.z > 0.0f ? 1 : 0;
    return childFor(p, childCount);
}
