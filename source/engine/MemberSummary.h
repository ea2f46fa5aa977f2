// MemberSummary: what the members of a new aggregate (a cake, a chain or a group) span, gathered
// member by member and handed to the aggregate: where it launches from, when it launches, its
// prefire and how long it stays visible.
#pragma once

#include <cstdint>
#include <optional>

#include "engine/ScriptPlayer.h"

class SobInstance;

struct MemberSummary {
    // Their launch positions' x summed and least y and z, the caliber text that sorts first, how
    // many, the earliest launch and effect times and the latest end step.
    float sumX = 0.0f;
    std::optional<float> minY;
    std::optional<float> minZ;
    const wchar_t* caliber = nullptr;
    int32_t count = 0;
    uint32_t earliestLaunch = ScriptPlayer::NoAggregateEffectTime;
    uint32_t earliestEffect = ScriptPlayer::NoAggregateEffectTime;
    uint32_t latestEndStep = 0;

    void add(const SobInstance& member);
    // The aggregate of these members, launched with the first of them, straight up.
    void describe(ScriptPlayer::NewAggregate* aggregate) const;
};
