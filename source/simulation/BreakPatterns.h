// BreakPatterns: the sixteen process-wide pattern instances that breaks draw their directions
// from, made by the start-up function and chosen by a break's pattern code.
#pragma once

#include <cstdint>

class BreakPatternApi;

// The instance for a pattern code; the plain sphere for the sphere, crisscross, the custom
// string and any code not listed. Null before start-up.
BreakPatternApi* BreakPatternForCode(uint32_t code);

void StartUpBreakPatterns();
void ShutDownBreakPatterns();
