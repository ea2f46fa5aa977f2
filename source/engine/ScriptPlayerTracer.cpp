// ScriptPlayer: the flight-path tracer behind the page's pointing at fireworks: one particle flown
// step by step along an instance's launch, as the simulation flies it, and a marker that follows
// it at a fixed distance per advance, so that the marker's screen points sample the path evenly;
// the nearest instance to a screen point found by tracing or by its Pob's positions.
#include <algorithm>
#include <cmath>
#include <cstdint>

#include "definitions/Pob.h"
#include "definitions/Script.h"
#include "definitions/SobInstance.h"
#include "definitions/SobSimulationApi.h"
#include "engine/ScriptPlayer.h"
#include "maths/Vec2.h"
#include "simulation/ShellDef.h"
#include "simulation/Simulator.h"

namespace {

// Keeps the division in endDragSobInstance away from zero when the marker already sits on the star
// and the step length is 0.
constexpr float kTinyLength = 1e-6f;
// A trace samples at most this many marker points, whatever the speed asked.
constexpr int32_t kMostTracePoints = 100000;

Vec3 Minus(const Vec3& a, const Vec3& b) {
    return {a.x - b.x, a.y - b.y, a.z - b.z};
}

// The nearest point so far, and the nearest of a selected instance.
struct NearestPoints {
    bool found = false;
    // Squared pixels, which order points just as true distances do: 3 across and 4 down is stored
    // as 25.
    float distance = 0.0f;
    int32_t id = 0;
    // Whatever the caller passes to consider: a definition id when paths are traced, a position
    // kind from 0 to 3 when Pob positions are compared.
    int32_t kind = 0;
    Vec2 point;
    bool selectedFound = false;
    float selectedDistance = 0.0f;
    int32_t selectedId = 0;
    int32_t selectedKind = -1;
    Vec2 selectedPoint;

    // Keeps two independent records, so a selected instance that is also nearest overall fills
    // both. On a tie the point considered first stays.
    void consider(const SobInstance& instance, int32_t pointKind, const Vec2& screen,
                  const Vec2& click) {
        const float dx = screen.x - click.x;
        const float dy = screen.y - click.y;
        const float d = dx * dx + dy * dy;
        if (!found || d < distance) {
            found = true;
            distance = d;
            id = instance.id();
            kind = pointKind;
            point = screen;
        }
        if (instance.isSelected() && (!selectedFound || d < selectedDistance)) {
            selectedFound = true;
            selectedDistance = d;
            selectedId = instance.id();
            selectedKind = pointKind;
            selectedPoint = screen;
        }
    }
};

}  // namespace

// Sets up the one trace that tracer_ holds, dropping any earlier one. A caller then alternates
// dragSobInstancePosition, which reads the marker, with endDragSobInstance, which moves it on,
// until finished is reported. With an unknown id the tracer stays reset, and a reset tracer counts
// as ended, so reading it returns 1.
Result ScriptPlayer::beginDragSobInstance(int32_t id, bool wholePath, float screenSpeed) {
    tracer_ = {};
    const SobInstance* instance = script_->sobInstanceById(id);
    if (instance == nullptr) return 1;
    LaunchParams none;
    none.setDefaults();
    const LaunchParams& launch = instance->numLaunches() > 0 ? instance->launches()[0] : none;
    // Turns pixels per advance into metres at the launch's depth: 2 pixels at 0.1 pixels per metre
    // make 20 m. The length then stays fixed for the whole trace.
    tracer_.stepLength = screenSpeed / simulator_->pixelsPerMetreAt(launch.position);
    const ShellDef* shellDef = instance->launchShellDef();
    const int32_t seed = instance->randomSeed();
    const auto launchStep = static_cast<int32_t>(instance->launchStep());
    if (instance->hasZeroLaunchVelocity() || shellDef == nullptr) {
        ShellDef* emitted = nullptr;
        Vec3 up;
        float count = 0.0f;
        float windResistance = 0.0f;
        float scale = 0.0f;
        if (instance->firstGerbParameters(&emitted, &up, &count, &windResistance, &scale) != Ok ||
            emitted == nullptr) {
            StarState state;
            int32_t steps = 0;
            float unused = 0.0f;
            TrailDefApi* trail = nullptr;
            instance->initStarState(state, &tracer_.gravity, &tracer_.sizeAtEndOfLife, &steps,
                                    &unused, &trail);
            // A negative count cast to unsigned would become billions of steps, hence the max with
            // 0 here and in the other branches.
            tracer_.star.init(state.velocity, static_cast<uint32_t>(std::max(steps, 0)),
                              state.windResistance, state.position);
        } else {
            const float speed = count * scale;
            Vec3 direction = up;
            direction.normalizeOr(YAxis);
            const int32_t steps = instance->verticalFlightSteps(speed, windResistance, launch,
                                                                emitted, launchStep, seed);
            tracer_.star.init(ScaledVec3(direction, speed),
                              static_cast<uint32_t>(std::max(steps, 0)), windResistance,
                              launch.position);
            tracer_.noBreak = emitted->breakCount() == 0;
            tracer_.breakStep = tracer_.noBreak ? 0 : emitted->firstBreakDelaySteps(seed);
            tracer_.gravity = emitted->gravity();
            tracer_.sizeAtEndOfLife = emitted->sizeAtEndOfLife();
        }
        // A device stands where it is: its whole path is traced.
        wholePath = true;
    } else {
        const ShellLaunchValues values = shellDef->randomizedLaunchValues(seed);
        // Only a launched shell gets a wind source; without one endDragSobInstance flies the star
        // with a zero wind.
        tracer_.windSource = simulator_.get();
        tracer_.star.init(instance->launchVelocity(),
                          static_cast<uint32_t>(std::max(LaunchCountOf(*shellDef, seed, seed), 0)),
                          values.windResistance, launch.position);
        tracer_.noBreak = shellDef->breakCount() == 0;
        tracer_.breakStep = tracer_.noBreak ? 0 : shellDef->firstBreakDelaySteps(seed);
        tracer_.gravity = values.gravity;
        tracer_.sizeAtEndOfLife = shellDef->sizeAtEndOfLife();
    }
    tracer_.marker = launch.position;
    tracer_.launchStep = launchStep;
    tracer_.wholePath = wholePath;
    tracer_.finished = false;
    tracer_.ended = false;
    return Ok;
}

// Moves the marker on by one step length, flying the star as many simulation steps as that takes.
// With a length of 20 m and a star gaining 8 m per step in a straight line, the star is flown to
// 24 m, then the marker moves to 20 m and the remaining 4 m count towards the next call.
void ScriptPlayer::endDragSobInstance() {
    if (tracer_.finished) {
        tracer_.ended = true;
        return;
    }
    Star& star = tracer_.star;
    const int32_t currentStep = time() / StepTu;
    for (;;) {
        const Vec3 toward = Minus(star.position, tracer_.marker);
        const float d = toward.length();
        if (d >= tracer_.stepLength && d > kTinyLength) {
            const float f = tracer_.stepLength / d;
            tracer_.marker = {tracer_.marker.x + toward.x * f, tracer_.marker.y + toward.y * f,
                              tracer_.marker.z + toward.z * f};
            return;
        }
        // A partial path stops at the player's current step: launched at step 10 with the show at
        // step 15, the star flies five steps. If the show stands before the launch, the equality
        // never holds and the flight runs to one of the other two ends.
        const bool atEnd =
            static_cast<uint32_t>(tracer_.stepsFlown) >= star.totalSteps ||
            (!tracer_.wholePath && tracer_.launchStep + tracer_.stepsFlown == currentStep) ||
            star.stepsLeft == 0;
        if (atEnd) {
            // What is left is shorter than a step, so the marker jumps to the star and the true
            // end of the path is sampled too.
            tracer_.marker = star.position;
            tracer_.finished = true;
            return;
        }
        const Vec3 air = tracer_.windSource != nullptr
                             ? tracer_.windSource->windAt(tracer_.launchStep + tracer_.stepsFlown,
                                                          star.position.x)
                             : Vec3{};
        const uint32_t index =
            star.step(tracer_.gravity, tracer_.sizeAtEndOfLife, air, Vec3{}, true, false);
        // A break ends the flight through stepsLeft, which the next passes test. The marker may
        // still need several calls to catch up before the trace finishes.
        if (!tracer_.noBreak && star.reachedStep(tracer_.breakStep, index)) {
            star.stepsLeft = 0;
        } else {
            ++tracer_.stepsFlown;
        }
    }
}

Result ScriptPlayer::dragSobInstancePosition(Vec2* point, bool* finished) {
    if (tracer_.ended) return 1;
    // A marker behind the camera stays at the last point it could be seen.
    Vec2 screen;
    if (simulator_->screenFromWorld(tracer_.marker, screen)) tracer_.lastScreen = screen;
    if (point != nullptr) *point = tracer_.lastScreen;
    if (finished != nullptr) *finished = tracer_.finished;
    return Ok;
}

// Traces the root instances on the Pob list through tracer_, so a trace the caller had under way
// is lost. The outputs are written only when a point was found.
Result ScriptPlayer::nearestSobInstancePoint(const Vec2& click, float screenSpeed,
                                             bool atOriginFlag, int32_t* id, int32_t* sobDefId,
                                             Vec2* point, int32_t* selectedId,
                                             int32_t* selectedSobDefId, Vec2* selectedPoint) {
    // A speed that is no positive number would sample a path without end.
    if (!(screenSpeed > 0.0f) || !std::isfinite(screenSpeed)) return 1;
    NearestPoints nearest;
    for (const Pob* pob = pobs_; pob != nullptr; pob = pob->next()) {
        const SobInstance* instance = pob->sobInstance();
        if (instance == nullptr || instance->parentId() != -1) continue;
        if (beginDragSobInstance(instance->id(), pob->isShellAtOrigin(atOriginFlag), screenSpeed) !=
            Ok) {
            continue;
        }
        Vec2 screen;
        bool finished = false;
        // The point is read before the marker moves, so the launch and the finishing point both
        // count. The cap holds for each path, and reaching it just ends the sampling of that one.
        for (int32_t n = 0; n < kMostTracePoints && !finished; ++n) {
            if (dragSobInstancePosition(&screen, &finished) != Ok) break;
            nearest.consider(*instance, instance->sobDefId(), screen, click);
            endDragSobInstance();
        }
    }
    // From here on there is a result, though perhaps no selected one; that is told by definition
    // id -1, as 0 is a usable id.
    if (!nearest.found) return 1;
    *id = nearest.id;
    *sobDefId = nearest.kind;
    *point = nearest.point;
    *selectedId = nearest.selectedFound ? nearest.selectedId : 0;
    *selectedSobDefId = nearest.selectedFound ? nearest.selectedKind : -1;
    *selectedPoint = nearest.selectedFound ? nearest.selectedPoint : Vec2{};
    return Ok;
}

// Compares up to four positions of each root's Pob instead of tracing, so tracer_ is left alone.
// Unlike nearestSobInstancePoint it writes its outputs even when it returns 1, as zeros.
Result ScriptPlayer::nearestSobInstancePointInActiveShow(const Vec2& click, bool flag, int32_t* id,
                                                         int32_t* kind, Vec2* point,
                                                         int32_t* selectedId, int32_t* selectedKind,
                                                         Vec2* selectedPoint) const {
    NearestPoints nearest;
    for (const Pob* pob = pobs_; pob != nullptr; pob = pob->next()) {
        const SobInstance* instance = pob->sobInstance();
        if (instance == nullptr || instance->parentId() != -1) continue;
        for (int32_t positionKind = 0; positionKind <= 3; ++positionKind) {
            Vec2 screen;
            // A position that cannot be put on the screen is skipped, whereas a trace repeats its
            // last visible point.
            if (!pob->hasPositionOfKind(positionKind, flag) ||
                !simulator_->screenFromWorld(pob->positionOfKind(positionKind), screen)) {
                continue;
            }
            nearest.consider(*instance, positionKind, screen, click);
        }
    }
    *id = nearest.found ? nearest.id : 0;
    *kind = nearest.found ? nearest.kind : 0;
    *point = nearest.found ? nearest.point : Vec2{};
    *selectedId = nearest.selectedFound ? nearest.selectedId : 0;
    *selectedKind = nearest.selectedFound ? nearest.selectedKind : 0;
    *selectedPoint = nearest.selectedFound ? nearest.selectedPoint : Vec2{};
    return nearest.found ? Ok : 1;
}
