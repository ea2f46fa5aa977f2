// CyclePatterns: one row per pattern, the code being the row's place from 1.
#include "simulation/CyclePatterns.h"

#include <array>

#include "simulation/LightCycleAndPropulsionParams.h"
#include "values/WellKnownSymbols.h"

namespace {

// The order is the codes' order; stored definitions rely on it.
const std::array<Symbol* const*, 21> kCyclePatterns = {
    &symCurtainOpen,
    &symCurtainClose,
    &symCurtainOpenClose,
    &symCurtainCloseOpen,
    &symFanLeftToRight,
    &symFanLeftToRightToLeft,
    &symFanRightToLeft,
    &symFanRightToLeftToRight,
    &symStraightUp,
    &symOpenRowCloseRow,
    &symCloseRowOpenRow,
    &symLeftToRightRowRightToLeftRow,
    &symRightToLeftRowLeftToRightRow,
    &symLeftAngle,
    &symRightAngle,
    &symStandLeft,
    &symStandRight,
    &symFallLeft,
    &symFallRight,
    &symVShape,
    &symWShape,
};

}  // namespace

// Compares pointers, not names, so the argument must be the very symbol the well-known variable
// holds. The code is the index plus one: symStraightUp at index 8 gives 9, which leaves 0 free for
// no match.
int32_t CyclePatternFromSymbol(const Symbol* symbol) {
    if (symbol == nullptr) return 0;
    for (size_t i = 0; i < kCyclePatterns.size(); ++i) {
        // The table stores the addresses of the symbol variables, so their current values are read
        // at each call.
        if (*kCyclePatterns[i] == symbol) return static_cast<int32_t>(i) + 1;
    }
    return 0;
}

// Cycle patterns and light cycles are separate code sets, so a symbol known to the other function
// gives 0 here.
int32_t LightCycleKindFromSymbol(const Symbol* symbol) {
    if (symbol == nullptr) return 0;
    if (symbol == symBackAndForth) return LightCyclePatternBackAndForth;
    if (symbol == symLooping) return LightCyclePatternLooping;
    return 0;
}
