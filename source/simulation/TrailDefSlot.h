// TrailDefSlot: one trail emitter of a shell def as shells read it: the shared trail definition
// it draws (a counted reference) and when and how densely it lays its particles.
#pragma once

#include <cstdint>

class TrailDefApi;

struct TrailDefSlot {
    TrailDefApi* trailDef = nullptr;
    float spread = 0.0f;   // sideways jitter, in trail widths
    float spacing = 0.0f;  // between particles, in trail widths
    uint32_t offsetSteps = 0;
    uint32_t randomOffsetSteps = 0;
    uint32_t delaySteps = 0;
    uint32_t randomDelaySteps = 0;
    uint32_t rampUpSteps = 0;
    uint32_t rampDownSteps = 0;
    uint32_t durationSteps = 0;
    float randomDurationReduction = 0.0f;
    uint32_t nose = 0;
};
