// CubeBreakPattern: corners first, then points evenly along the edges.
#include "simulation/CubeBreakPattern.h"

#include <array>
#include <utility>

namespace {

// Hands out the eight corners as the first directions, then deals further stars round the twelve
// edges in turn. The value is one over the root of three, which gives corners unit length.
constexpr float kC = 0.57735f;
constexpr std::array<Vec3, 8> kCorners = {{
    {kC, kC, kC},
    {kC, kC, -kC},
    {-kC, kC, -kC},
    {-kC, kC, kC},
    {kC, -kC, kC},
    {kC, -kC, -kC},
    {-kC, -kC, -kC},
    {-kC, -kC, kC},
}};
// Each pair indexes kCorners and joins corners that differ in one sign, so reordering the corners
// means rewriting the pairs.
constexpr std::array<std::pair<int, int>, 12> kEdges = {{
    {0, 1},
    {1, 2},
    {2, 3},
    {3, 0},
    {4, 5},
    {5, 6},
    {6, 7},
    {7, 4},
    {0, 4},
    {1, 5},
    {2, 6},
    {3, 7},
}};

}  // namespace

uint32_t CubeBreakPattern::nextDirection(uint32_t childCount, Vec3& direction) {
    const uint32_t n = starCount_;
    const uint32_t p = advance();
    if (p < 8) {
        direction = kCorners[p];
        return childFor(p, childCount);
    }
    const uint32_t extra = n - 8;
    const uint32_t e = (p - 8) % 12;
    // With 22 stars, 14 are left for the edges: edges 0 and 1 get two each, the others one.
    const uint32_t onEdge = extra / 12 + (e < extra % 12 ? 1 : 0);
    // Dividing by onEdge + 1 keeps stars off the corners: two on an edge sit at 1/3 and 2/3.
    const float t = static_cast<float>((p - 8) / 12 + 1) / static_cast<float>(onEdge + 1);
    const Vec3& a = kCorners[static_cast<size_t>(kEdges[e].first)];
    const Vec3& b = kCorners[static_cast<size_t>(kEdges[e].second)];
    Vec3 d{a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t};
    d.normalizeOr(YAxis);
    direction = d;
    return childFor(p, childCount);
}
