// CaliberColors: the colours that mark a firework's caliber class, kept with its configured
// definition, drawn by the timeline and the markers and by the built-in caliber icons.
#pragma once

#include <cstdint>

// How many caliber classes there are; classes are numbered 0 to kCaliberClassCount - 1.
constexpr int32_t kCaliberClassCount = 10;

// The class 0..9 of a caliber in metres; a caliber equal to a class bound belongs to the next
// class, one at or above the last bound to the last.
int32_t CaliberClassFromMeters(float meters);
// The three packed 0x00RRGGBB colours of a class 0..9, darkest first; other classes are clamped.
void CaliberColorTripleOfClass(int32_t caliberClass, int32_t colors[3]);
// The three packed 0x00RRGGBB colours of the caliber's class.
void CaliberColorTripleFromMeters(float meters, int32_t colors[3]);
