// CyclePatterns: the codes of the gerb cycle patterns and of the light-cycle kinds, as the
// definition language names them; the simulation selects its fan-out and blinking by these codes.
#pragma once

#include <cstdint>

struct Symbol;

// 1 curtainOpen .. 21 wShape by the well-known symbols; 0 for any other symbol and for null.
int32_t CyclePatternFromSymbol(const Symbol* symbol);
// 1 backAndForth, 2 looping, 0 otherwise.
int32_t LightCycleKindFromSymbol(const Symbol* symbol);
