// FakeSimulator: a SimulatorApi for the self-tests of shells, breaks, gerbs and sound triggers:
// it keeps the shells launched into it in its own list, projects as the plain screen mapping
// (or puts everything behind the viewer), sums the sky light and hands out a recording player.
#pragma once

#include <cstdint>
#include <vector>

#include "simulation/SimulatorApi.h"
#include "simulation/SoundEffectPlayerApi.h"

struct Symbol;

// Records every effect it is asked to play.
class FakeSoundEffectPlayer final : public SoundEffectPlayerApi {
public:
    struct Played {
        const Symbol* sound;
        float volume;
        float pitch;
        float pan;
        bool preemptive;
        int32_t eventId;
    };

    [[nodiscard]] bool readyForEffects() const override { return ready; }
    void playEffect(const Symbol* sound, float volume, float pitch, float pan, bool preemptive,
                    int32_t eventId) override {
        played.push_back({sound, volume, pitch, pan, preemptive, eventId});
    }

    bool ready = true;
    std::vector<Played> played;
};

class FakeSimulator final : public SimulatorApi {
public:
    FakeSimulator() = default;
    FakeSimulator(const FakeSimulator&) = delete;
    FakeSimulator& operator=(const FakeSimulator&) = delete;
    // Releases every shell still in the list.
    ~FakeSimulator() override;

    bool project(const Vec3& world, Vec2& screen) override;
    void addSkyLight(float amount) override { skyLight += amount; }
    Shell* launchShell(ShellDef* def, int32_t frameNumber, int32_t seed, int32_t variation,
                       const Vec3& position, const Vec3& velocity, uint32_t elapsedSteps) override;
    SoundEffectPlayerApi* soundPlayer() override { return player; }
    [[nodiscard]] float sceneHeight() const override { return height; }

    // Steps every shell of the list once, as the simulator does.
    void stepAll(float pixelsPerMetre, const Vec3& air);
    // The shells in list order (newest first).
    [[nodiscard]] std::vector<Shell*> shells() const;
    void releaseShells();

    Shell* head = nullptr;
    float skyLight = 0.0f;
    float height = 100.0f;
    float pixelsPerMetre = 1.0f;
    Vec2 origin{16.0f, 16.0f};
    bool behindViewer = false;
    SoundEffectPlayerApi* player = nullptr;
};
