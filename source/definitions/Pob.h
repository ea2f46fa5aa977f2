// Pob: one launch of a sob instance in a running simulation: the shells fired for it, how many
// more steps it stays alive and where its marker stands. The show player makes one when the show
// clock reaches the instance's launch step and counts it down once per simulation step.
#pragma once

#include <cstdint>
#include <vector>

#include "maths/Vec3.h"

class Shell;
class SimulatorApi;
class SobInstance;

// The positions a Pob can give.
enum PobPositionKind : int32_t {
    PobPositionLaunch = 0,
    PobPositionMarker = 1,
    PobPositionShell = 3,
};

class Pob {
public:
    // Pobs alive in the process.
    static int32_t liveCount();

    void addRef() { ++refCount_; }
    // Destroys the Pob when the last reference goes.
    void release();
    // Puts the next Pob into the link, releases this one and gives the link.
    Pob** releaseAndNext(Pob** link);
    // Once per step of the show player's list walk: a Pob whose life has run out leaves the list
    // (the link then holds the following Pob and is returned); else its life is one step shorter
    // and its own next link is returned.
    Pob** countDown(Pob** link);

    [[nodiscard]] uint32_t magic() const { return magic_; }
    [[nodiscard]] int32_t refCount() const { return refCount_; }
    [[nodiscard]] SobInstance* sobInstance() const { return sobInstance_; }
    [[nodiscard]] void* owner() const { return owner_; }
    [[nodiscard]] int32_t remainingSteps() const { return remainingSteps_; }
    [[nodiscard]] int32_t numShells() const { return static_cast<int32_t>(shells_.size()); }
    [[nodiscard]] Shell* shell(int32_t i) const { return shells_[static_cast<size_t>(i)]; }
    [[nodiscard]] const Vec3& markerPosition() const { return markerPosition_; }
    [[nodiscard]] Pob* next() const { return next_; }
    void setNext(Pob* next) { next_ = next; }

    [[nodiscard]] Vec3 positionOfKind(int32_t kind) const;
    [[nodiscard]] bool isShellAtOrigin(bool flag) const;
    [[nodiscard]] bool hasPositionOfKind(int32_t kind, bool flag) const;

private:
    friend class SobInstance;
    Pob(SobInstance* instance, SimulatorApi* simulator, void* owner, Pob* next);
    ~Pob();
    Pob(const Pob&) = delete;
    Pob& operator=(const Pob&) = delete;

    void launchShells(uint32_t launchStep);
    void placeMarker();

    int32_t refCount_ = 1;
    uint32_t magic_;
    SimulatorApi* simulator_;
    void* owner_;               // kept, never dereferenced
    SobInstance* sobInstance_;  // one reference
    int32_t remainingSteps_;
    int32_t randomSeed_;
    int32_t numLaunches_;
    std::vector<Shell*> shells_;  // one per launch with a shell def; null without a simulator
    Vec3 markerPosition_;
    Pob* next_;
};
