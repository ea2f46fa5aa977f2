// Pob: launching an instance's shells, the predicted marker, the countdown and the positions.
#include "definitions/Pob.h"

#include "definitions/Pfd.h"
#include "definitions/SobInstance.h"
#include "definitions/SobSimulationApi.h"

namespace {

// Launches the shells of a placed instance, works out where its marker sits and counts down its
// life. SobInstance::newPob constructs the Pob, launches the shells and then places the marker;
// that order matters because the marker may be computed from the first shell. The Pob holds a
// reference to its instance, while the instance's currentPob_ points back without one. Pobs are
// chained through next_, and countDown releases one when its steps are used up. The position
// queries at the end choose between marker and shell.
int32_t livePobCount = 0;

// A Pob outlives its instance's visible steps by this many.
constexpr int32_t kExtraLifeSteps = 6;
constexpr int32_t kSeedPerLaunch = 1097;
constexpr float kTinyLength = 1e-6f;

}  // namespace

int32_t Pob::liveCount() {
    return livePobCount;
}

// The instance must not be null, as its values are read at once. An instance with 100 visible
// steps gives 106 remaining steps.
Pob::Pob(SobInstance* instance, SimulatorApi* simulator, void* owner, Pob* next)
    : magic_(ShowModelMagic),
      simulator_(simulator),
      owner_(owner),
      sobInstance_(instance),
      remainingSteps_(instance->maxVisibleSteps() + kExtraLifeSteps),
      randomSeed_(instance->randomSeed()),
      numLaunches_(instance->numLaunches()),
      next_(next) {
    sobInstance_->addRef();
    shells_.reserve(static_cast<size_t>(numLaunches_));
}

Pob::~Pob() {
    // Must come before the release below, which may destroy the instance.
    sobInstance_->clearCurrentPob(this);
    magic_ = 0;
    SobSimulationApi* simulation = SobSimulation();
    if (simulator_ != nullptr && simulation != nullptr) {
        for (Shell* shell : shells_) {
            // Launches that could not produce a shell left a null entry.
            if (shell == nullptr) continue;
            simulation->burnOutShell(shell);
            simulation->releaseShell(shell);
        }
    }
    sobInstance_->release();
    --livePobCount;
}

Pob* SobInstance::newPob(SimulatorApi* simulator, uint32_t launchStep, void* owner, Pob* nextPob) {
    auto* pob = new Pob(this, simulator, owner, nextPob);
    currentPob_ = pob;
    pob->launchShells(launchStep);
    pob->placeMarker();
    // Counted here and not in the constructor, while the destructor counts down, so Pobs have to
    // be made through newPob to keep the count right.
    ++livePobCount;
    return pob;
}

void Pob::launchShells(uint32_t launchStep) {
    SobSimulationApi* simulation = SobSimulation();
    const LaunchParams* launches = sobInstance_->launches();
    for (int32_t i = 0; i < numLaunches_; ++i) {
        const LaunchParams& launch = launches[i];
        // A launch with -1 adds no entry at all, unlike a failed one, which adds null. Indices in
        // shells_ therefore need not match launch indices: with shellDefs -1 and 0, shells_[0]
        // belongs to launch 1.
        if (launch.shellDef == -1) continue;
        Shell* shell = nullptr;
        ShellDef* shellDef = launch.shellDef >= 0 && launch.shellDef < sobInstance_->numShellDefs()
                                 ? sobInstance_->shellDef(launch.shellDef)
                                 : nullptr;
        if (simulator_ != nullptr && simulation != nullptr && shellDef != nullptr) {
            // Gives each launch its own repeatable seed: with randomSeed_ 5, launches 0, 1 and 2
            // get 5, 1102 and 2199.
            const int32_t seed = i * kSeedPerLaunch + randomSeed_;
            shell = simulation->launchShell(simulator_, shellDef, static_cast<int32_t>(launchStep),
                                            seed, randomSeed_, launch, launch.velocity);
        }
        shells_.push_back(shell);
    }
}

void Pob::placeMarker() {
    SobSimulationApi* simulation = SobSimulation();
    const SobInstance& instance = *sobInstance_;
    // Launch time in whole steps; a remainder is dropped.
    const int32_t startStep = static_cast<int32_t>(instance.launchTime() / StepTu);
    if (simulation == nullptr) {
        markerPosition_ = instance.numLaunches() > 0 ? instance.launches()[0].position : Vec3{};
        return;
    }
    ShellDef* launchDef = instance.numLaunches() > 0 ? instance.launchShellDef() : nullptr;
    // A non-null launchDef implies at least one launch, so launches()[0] can be read inside this
    // branch.
    if (!instance.hasZeroLaunchVelocity() && launchDef != nullptr) {
        Shell* first = shells_.empty() ? nullptr : shells_[0];
        if (first == nullptr) {
            markerPosition_ = instance.launches()[0].position;
            return;
        }
        // Works on a copy of the star's state, so finding the marker does not move the shell
        // itself.
        StarState star = simulation->shellStar(first);
        simulation->flyStarWithShellDef(star, launchDef, simulator_, startStep, false, true,
                                        randomSeed_, nullptr, simulation->shellFlightValue(first));
        markerPosition_ = star.position;
        return;
    }
    ShellDef* emitted = nullptr;
    Vec3 up;
    float speed = 0.0f;
    float windResistance = 0.0f;
    float scale = 0.0f;
    if (instance.firstGerbParameters(&emitted, &up, &speed, &windResistance, &scale) != Ok) {
        StarState star;
        float a = 0.0f;
        float b = 0.0f;
        float c = 0.0f;
        int32_t steps = 0;
        TrailDefApi* trail = nullptr;
        // Only star is used afterwards; the other variables just receive the call's remaining
        // outputs.
        instance.initStarState(star, &a, &b, &steps, &c, &trail);
        simulation->flyStar(star, -1, 0.0f, 1.0f, nullptr, startStep, false, true, nullptr);
        markerPosition_ = star.position;
        return;
    }
    const LaunchParams& launch = instance.launches()[0];
    const int32_t steps = instance.verticalFlightSteps(speed * scale, windResistance, launch,
                                                       emitted, startStep, randomSeed_);
    // An up vector of almost no length has no usable direction to normalize, so straight along
    // YAxis is taken instead.
    Vec3 direction = up.length() < kTinyLength ? YAxis : up;
    direction.normalize();
    StarState star;
    // The velocity has length speed * scale, the same product that the step count was computed
    // from: 20 and 0.5 give 10.
    star.init(ScaledVec3(direction, speed * scale), steps, windResistance, launch.position);
    simulation->flyStarWithShellDef(star, emitted, nullptr, startStep, false, true, randomSeed_,
                                    nullptr, simulation->flightValue(emitted));
    markerPosition_ = star.position;
}

void Pob::release() {
    if (--refCount_ == 0) delete this;
}

Pob** Pob::releaseAndNext(Pob** link) {
    *link = next_;
    release();
    return link;
}

// Returns the link to continue from, so a caller walking the list must not advance by itself.
// After a release that is the same link, now holding the next Pob. With 2 steps remaining, two
// calls count down and the third releases.
Pob** Pob::countDown(Pob** link) {
    if (remainingSteps_ == 0) return releaseAndNext(link);
    --remainingSteps_;
    return &next_;
}

Vec3 Pob::positionOfKind(int32_t kind) const {
    switch (kind) {
        case PobPositionLaunch:
            return sobInstance_->numLaunches() > 0 ? sobInstance_->launches()[0].position : Vec3{};
        case PobPositionMarker:
            return markerPosition_;
        case PobPositionShell: {
            SobSimulationApi* simulation = SobSimulation();
            Shell* first = shells_.empty() ? nullptr : shells_[0];
            // Without a shell to follow, the marker's position stands in.
            if (first == nullptr || simulation == nullptr) return markerPosition_;
            return simulation->shellStar(first).position;
        }
        default:
            return {};
    }
}

bool Pob::isShellAtOrigin(bool flag) const {
    const SobInstance& instance = *sobInstance_;
    Shell* first = shells_.empty() ? nullptr : shells_[0];
    // These checks come first so that the star is read only when there is a first shell.
    if (flag || instance.isSelected() || instance.hasZeroLaunchVelocity() ||
        instance.launchShellDef() == nullptr || first == nullptr) {
        return true;
    }
    SobSimulationApi* simulation = SobSimulation();
    return simulation == nullptr || simulation->shellStar(first).stepsLeft == 0;
}

// For the same flag, marker and shell exclude each other: exactly one of the two kinds is
// available at a time.
bool Pob::hasPositionOfKind(int32_t kind, bool flag) const {
    switch (kind) {
        case PobPositionLaunch:
            return true;
        case PobPositionMarker:
            return isShellAtOrigin(flag);
        case PobPositionShell:
            return !isShellAtOrigin(flag);
        default:
            return false;
    }
}
