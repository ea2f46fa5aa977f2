// ShellDefParams: the reference checks of a shell-def block.
#include "simulation/ShellDefParams.h"

#include <array>

namespace {

// Marks the indexes a visit meets; false when one is not below the count.
template <size_t N>
struct UseMarks {
    std::array<bool, N> used{};
    uint32_t count;
    bool inRange = true;
    void operator()(int32_t index) {
        // An index of -1 means no reference, so it neither marks an entry nor counts as out of
        // range.
        if (index == -1) return;
        // The test against N keeps the write below inside the array even when the count is larger
        // than N.
        if (index < 0 || static_cast<uint32_t>(index) >= count ||
            index >= static_cast<int32_t>(N)) {
            inRange = false;
            return;
        }
        used[static_cast<size_t>(index)] = true;
    }
    [[nodiscard]] bool allUsed() const {
        // A count of 0 gives true, since nothing was passed in that needs a use.
        for (uint32_t i = 0; i < count && i < N; ++i) {
            if (!used[i]) return false;
        }
        return true;
    }
};

}  // namespace

Result ShellDefParams::checkIndexes(uint32_t trailDefCount, uint32_t shellDefCount) const {
    // The visitors are non-const and hand out int32_t&, so this const method walks a copy.
    ShellDefParams block = *this;
    UseMarks<32> trails{{}, trailDefCount};
    UseMarks<32> children{{}, shellDefCount};
    block.forEachTrailDefIndex([&](int32_t& i) { trails(i); });
    block.forEachShellDefIndex([&](int32_t& i) { children(i); });
    return trails.inRange && children.inRange ? Ok : 1;
}

Result ShellDefParams::checkReferences(uint32_t trailDefCount, uint32_t shellDefCount) const {
    // This must come before the marks: allUsed looks at no more than N entries, so a larger count
    // could pass with its last entries unchecked.
    if (trailDefCount > ShellDefTrailDefsMax || shellDefCount > ShellDefChildrenMax) return 1;
    ShellDefParams block = *this;
    UseMarks<ShellDefTrailDefsMax> trails{{}, trailDefCount};
    UseMarks<ShellDefChildrenMax> children{{}, shellDefCount};
    block.forEachTrailDefIndex([&](int32_t& i) { trails(i); });
    block.forEachShellDefIndex([&](int32_t& i) { children(i); });
    const bool ok = trails.inRange && children.inRange && trails.allUsed() && children.allUsed();
    return ok ? Ok : 1;
}
