// ScriptPlayer: setting the launch angle of an instance and of those that turn with it, each
// turned in the x-y plane and marked as the user's path, as one undo record.
#include <cmath>
#include <cstdint>
#include <limits>
#include <vector>

#include "definitions/Script.h"
#include "definitions/SobInstance.h"
#include "definitions/SobSimulationApi.h"
#include "definitions/UvalOwner.h"
#include "engine/ScriptPlayer.h"
#include "maths/ScalarMath.h"
#include "simulation/LaunchVelocitySolver.h"
#include "simulation/ShellDef.h"
#include "simulation/Simulator.h"
#include "simulation/Star.h"
#include "values/AttributeList.h"
#include "values/UvalReader.h"
#include "values/WellKnownSymbols.h"

namespace {

// Below this a length has no usable direction and cannot serve as a divisor.
constexpr float kTinyLength = 1e-6f;
// The launch settings an aim writes: two of its own and the mark of the user's path.
constexpr int32_t kLaunchEntries = 3;

// The member's launch setting: its customized value of the key, else the one it flies with.
Vec3 LaunchSetting(const SobInstance& instance, const Symbol* key, const Vec3& flown) {
    // A customized value that is not a triple is ignored in favour of the flown one.
    const Uval* value = instance.customizationValue(key);
    return value != nullptr && value->isTriple() ? value->vec3Value() : flown;
}

// Only the angle from the vertical is taken from the vector; the length comes from the caller. A
// vector at 10 degrees turned by 15 comes back at 25 degrees with the given length, laid in the
// x-y plane.
Vec3 Turned(const Vec3& v, float degrees, float length) {
    return Vec3::fromVerticalAngleDegrees(Vec3::angleFromVerticalDegrees(v) + degrees, length);
}

// A gerb that misses its goal by more than this is set straight up.
constexpr float kGerbMissMetres = 4.0f;
constexpr int32_t kNoBreakLimit = std::numeric_limits<int32_t>::max();

Vec3 Plus(const Vec3& a, const Vec3& b) {
    return {a.x + b.x, a.y + b.y, a.z + b.z};
}

Vec3 Unit(const Vec3& v) {
    Vec3 unit = v;
    unit.normalizeOr(YAxis);
    return unit;
}

Star StarFrom(const StarState& state) {
    Star star;
    // A negative step count is raised to 0 before the cast, as -1 would otherwise become
    // 4294967295 steps.
    star.init(state.velocity, static_cast<uint32_t>(std::max(state.totalSteps, 0)),
              state.windResistance, state.position);
    return star;
}

// The chainComponentGroupId of the instance's chain info, -1 for none.
int32_t ChainGroupOf(const SobInstance& instance) {
    const wchar_t* text = instance.chainInfo();
    if (text == nullptr || text[0] == 0) return -1;
    Uval* bindings = NewTreeFromWcs(text);
    // The number is read out before the parsed tree is freed.
    const int32_t group = attributeIntValue(bindings, symChainComponentGroupId, -1);
    FreeUval(&bindings);
    return group;
}

}  // namespace

// Precondition: the array needs room for one entry beyond count, because the user path mark is
// appended here. Callers fill at most two of their three slots.
Result ScriptPlayer::customizeLaunch(ScriptOpList* ops, SobInstance* instance,
                                     CustomizationEntry* entries, int32_t count) {
    // A gerb whose definition has no aim of its own cannot take one: customizing would keep
    // the fountain as it is and answer as if it had turned.
    for (int32_t i = 0; i < count; ++i) {
        if (entries[i].label == kwFountainAngle && !instance->isCustomizableFountain()) return 1;
    }
    entries[count].label = kwPathCustomizedByUser;
    entries[count++].value = Uval::initBool(true);
    // The pcs is rebuilt with the instance's own position, cue marker, chain and edit settings
    // passed through, so an aim changes only the given entries. The launch time below stays the
    // same too.
    const UvalOwner pcs(instance->pcsWithLaunchSettings(
        instance->launchPosId(), instance->cueMarkerId(), instance->isFieldChain(),
        instance->chainInfo(), instance->editInfo(), entries, count));
    return script_->customizeSobInstance(ops, instance, instance->launchTime(), pcs.chain, false);
}

// Turns from the instance's present setting rather than to a fixed angle, so members with
// different tilts keep their differences. The ratio scales the speed.
Result ScriptPlayer::turnLaunch(ScriptOpList* ops, SobInstance* instance, float degrees,
                                float ratio) {
    CustomizationEntry entries[kLaunchEntries];
    int32_t count = 0;
    ShellDef* emitted = nullptr;
    Vec3 up;
    float speed = 0.0f;
    float windResistance = 0.0f;
    float scale = 0.0f;
    // A gerb whose parameters cannot be read falls through to the branch for the launch velocity.
    if (instance->isGerbDevice() &&
        instance->firstGerbParameters(&emitted, &up, &speed, &windResistance, &scale) == Ok) {
        Vec3 direction = LaunchSetting(*instance, kwFountainAngle, up);
        // A zero vector has no angle to turn from, so the turn starts at straight up.
        if (direction.length() < kTinyLength) direction = YAxis;
        // Direction and speed are separate settings of a gerb, so the direction is kept at length
        // 1 and the ratio goes into the speed alone.
        const Vec3 turned = Turned(direction, degrees, 1.0f);
        entries[count].label = kwFountainAngle;
        entries[count++].value = Uval::initFloatTriple(turned.x, turned.y, turned.z);
        entries[count].label = kwFountainSpeed;
        entries[count++].value = Uval::initFloat(speed * ratio);
    } else {
        // Without launches the velocity is not asked for and zero stands in.
        const Vec3 flown = instance->numLaunches() > 0 ? instance->launchVelocity() : Vec3{};
        const Vec3 v = LaunchSetting(*instance, kwLaunchVelocity, flown);
        // A velocity carries both in one vector: a length of 50 with ratio 1.2 comes out at 60.
        const Vec3 turned = Turned(v, degrees, v.length() * ratio);
        entries[count].label = kwLaunchVelocity;
        entries[count++].value = Uval::initFloatTriple(turned.x, turned.y, turned.z);
    }
    return customizeLaunch(ops, instance, entries, count);
}

// Replays the present flight to find where it ends, moves that point by the offset and solves for
// the launch that gets there. The outputs tell the caller how far this instance turned and how its
// speed changed, for turnLaunch to repeat on others.
Result ScriptPlayer::aimSobInstance(ScriptOpList* ops, SobInstance* instance, const Vec3& offset,
                                    float snapDegrees, bool keepSpeed, float* angleChange,
                                    float* ratio) {
    *angleChange = 0.0f;
    *ratio = 1.0f;
    // Nothing to aim counts as success, with the outputs left at no turn and unchanged speed. It
    // also guards the access to the first launch below.
    if (instance->numLaunches() == 0) return Ok;
    const LaunchParams& launch = instance->launches()[0];
    const auto launchStep = static_cast<int32_t>(instance->launchStep());
    const int32_t seed = instance->randomSeed();
    float angle0 = 0.0f;
    float speed0 = 0.0f;
    angleAndLength(instance->launchVelocity(), &angle0, &speed0);
    // Snapping applies only to instances that fit a mortar; 0 switches it off further down.
    const float snap = instance->isMortarCompatible() ? snapDegrees : 0.0f;
    const ShellDef* shellDef = instance->launchShellDef();
    CustomizationEntry entries[kLaunchEntries];
    int32_t count = 0;
    Vec3 v;
    ShellDef* emitted = nullptr;
    Vec3 up;
    float gerbSpeed = 0.0f;
    float windResistance = 0.0f;
    float scale = 0.0f;
    const bool gerb =
        shellDef != nullptr && instance->hasZeroLaunchVelocity() &&
        instance->firstGerbParameters(&emitted, &up, &gerbSpeed, &windResistance, &scale) == Ok;
    float miss = 0.0f;
    if (shellDef == nullptr) {
        // A device without a shell flies straight along its launch to the ground.
        StarState state;
        float gravity = 0.0f;
        float sizeAtEndOfLife = 1.0f;
        int32_t steps = 0;
        float unused = 0.0f;
        TrailDefApi* trail = nullptr;
        instance->initStarState(state, &gravity, &sizeAtEndOfLife, &steps, &unused, &trail);
        Star star = StarFrom(state);
        star.fly(-1, gravity, sizeAtEndOfLife, nullptr, launchStep, false, true);
        // The solver gets the same step count as the replay, so the new flight lasts as long as
        // the old one.
        v = solveLaunchVelocityWith(*instance, Plus(star.position, offset), steps,
                                    state.windResistance, gravity, sizeAtEndOfLife, nullptr);
    } else if (gerb) {
        if (emitted == nullptr) return Ok;
        // The flight runs at the scaled speed, whereas the stored setting is unscaled; the result
        // is divided by the scale again before it is written.
        speed0 = gerbSpeed * scale;
        const Vec3 direction = Unit(LaunchSetting(*instance, kwFountainAngle, up));
        angle0 = Vec3::angleFromVerticalDegrees(direction);
        const int32_t steps = instance->verticalFlightSteps(speed0, windResistance, launch, emitted,
                                                            launchStep, seed);
        Star star;
        star.init(ScaledVec3(direction, speed0), static_cast<uint32_t>(std::max(steps, 0)),
                  windResistance, launch.position);
        // Replay and goal share the start, duration, wind resistance and gravity, so the point
        // differs by the offset alone.
        star.flyWithShellDef(*emitted, nullptr, launchStep, true, true, seed, emitted->gravity());
        LaunchGoal goal;
        goal.start = launch.position;
        goal.goal = Plus(star.position, offset);
        goal.durationSteps = steps;
        goal.windResistance = windResistance;
        goal.gravity = emitted->gravity();
        goal.sizeAtEndOfLife = emitted->sizeAtEndOfLife();
        goal.breakDelaySteps = kNoBreakLimit;
        goal.timeOffset = launchStep;
        goal.nominalVelocity = ScaledVec3(direction, speed0);
        LaunchVelocitySolver solver;
        const LaunchSolution solution = solver.solve(goal);
        v = solution.velocity;
        // Set only for gerbs; it decides below whether the solved direction is used.
        miss = solution.miss;
    } else {
        // A shell flies in the show's wind to its break.
        const int32_t steps = LaunchCountOf(*shellDef, seed, seed);
        // Step count and launch values are drawn from the instance's own seed, so the replay flies
        // with the values belonging to that seed.
        const ShellLaunchValues values = shellDef->randomizedLaunchValues(seed);
        Star star;
        star.init(instance->launchVelocity(), static_cast<uint32_t>(std::max(steps, 0)),
                  values.windResistance, launch.position);
        star.flyWithShellDef(*shellDef, simulator_.get(), launchStep, false, false, seed,
                             values.gravity);
        v = solveInstanceLaunchVelocity(*instance, Plus(star.position, offset), steps);
    }
    float angle = 0.0f;
    float speed = 0.0f;
    angleAndLength(v, &angle, &speed);
    // Unless speed and angle are unlinked, only the solved angle is taken and the old speed stays.
    if (!instance->isUnlinked(keepSpeed)) speed = speed0;
    if (snap != 0.0f) angle = RoundAngleToStep(angle, snap);
    float newSpeed = speed;
    if (gerb) {
        // Out of reach, the gerb throws straight up at its own speed.
        const bool reached = miss <= kGerbMissMetres;
        const Vec3 direction =
            reached ? Vec3::fromVerticalAngleDegrees(angle, 1.0f) : Vec3{0.0f, 1.0f, 0.0f};
        // Back to the unscaled setting: a solved speed of 30 with scale 0.5 is written as 60. With
        // a scale near zero the gerb keeps its own speed.
        newSpeed = reached && scale > kTinyLength ? speed / scale : gerbSpeed;
        entries[count].label = kwFountainSpeed;
        entries[count++].value = Uval::initFloat(newSpeed);
        entries[count].label = kwFountainAngle;
        entries[count++].value = Uval::initFloatTriple(direction.x, direction.y, direction.z);
        // The ratio must compare two unscaled speeds, because turnLaunch applies it to the
        // unscaled setting: 60 against a former 50 gives 1.2.
        speed0 = gerbSpeed;
        // Makes the reported change match the upright direction written above; from 20 degrees it
        // is -20.
        if (!reached) angle = 0.0f;
    } else {
        const Vec3 aimed = Vec3::fromVerticalAngleDegrees(angle, speed);
        entries[count].label = kwLaunchVelocity;
        entries[count++].value = Uval::initFloatTriple(aimed.x, aimed.y, aimed.z);
    }
    *angleChange = angle - angle0;
    *ratio = speed0 > kTinyLength ? newSpeed / speed0 : 1.0f;
    return customizeLaunch(ops, instance, entries, count);
}

// The instance with the id is aimed first, because its resulting turn and speed ratio are what the
// rest of the selection follows.
Result ScriptPlayer::aimSobInstanceAtPoint(const Vec3& offset, float snapDegrees, int32_t id,
                                           bool keepSpeed) {
    // Checked before the op list is made, so a refusal has nothing to roll back.
    if (script_->isSelectionSetEmpty() || !offset.isFinite() || !std::isfinite(snapDegrees)) {
        return 1;
    }
    const std::vector<SobInstance*> selection = selectedInstances();
    ScriptOpList* ops = Script::newScriptOpList();
    bool found = false;
    float angleChange = 0.0f;
    float ratio = 1.0f;
    for (SobInstance* instance : selection) {
        if (instance->id() != id) continue;
        if (aimSobInstance(ops, instance, offset, snapDegrees, keepSpeed, &angleChange, &ratio) !=
            Ok) {
            // One failure undoes the whole edit, including members already turned.
            return rollBackEdit(ops);
        }
        found = true;
        break;
    }
    // The others turn as the aimed one did, or, without it, are each aimed the same way.
    for (SobInstance* instance : selection) {
        if (instance->id() == id) continue;
        float ownChange = 0.0f;
        float ownRatio = 1.0f;
        // If the aimed one turned by 10 degrees at ratio 1.2, each of the others turns 10 degrees
        // from its own angle and speeds up by 1.2. The changes of separately aimed ones are not
        // used further.
        const Result result = found ? turnLaunch(ops, instance, angleChange, ratio)
                                    : aimSobInstance(ops, instance, offset, snapDegrees, keepSpeed,
                                                     &ownChange, &ownRatio);
        if (result != Ok) return rollBackEdit(ops);
    }
    commitEdit(ops);
    return Ok;
}

// The kind picks who turns: 1 the instance, 2 also its children, 3 also parent and siblings, 5 its
// children and the siblings of its chain group. The type picks whose present angle the turn is
// measured from.
Result ScriptPlayer::setSobInstanceLaunchAngle(int32_t id, float degrees, int32_t type,
                                               int32_t kind) {
    SobInstance* instance = script_->sobInstanceById(id);
    if (instance == nullptr || (kind != 1 && kind != 2 && kind != 3 && kind != 5)) return 1;
    const std::vector<SobInstance*> all = filteredInstances(ScriptFilterAll);
    const int32_t parentId = instance->parentId();
    const int32_t group = kind == 5 ? ChainGroupOf(*instance) : -1;
    std::vector<SobInstance*> members;
    // This and the later check for no children add the instance exactly once. With children it
    // goes to the front and, as the list is walked backwards, turns after them.
    if (instance->numChildren() > 0) members.push_back(instance);
    SobInstance* parent = script_->sobInstanceById(parentId);
    if (kind == 3 && parent != nullptr) members.push_back(parent);
    // Without this test an instance with no parent would take every other parentless one for a
    // sibling, since they share the id -1.
    if ((kind == 3 || kind == 5) && parentId != -1) {
        for (SobInstance* sibling : all) {
            if (sibling == instance || sibling->parentId() != parentId) continue;
            // An instance outside any group has no group siblings; comparing -1 with -1 would
            // match all the ungrouped ones.
            if (kind == 5 && (group == -1 || ChainGroupOf(*sibling) != group)) continue;
            members.push_back(sibling);
        }
    }
    if (instance->numChildren() == 0) members.push_back(instance);
    if (kind == 2 || kind == 3 || kind == 5) {
        for (SobInstance* child : all) {
            if (child->parentId() == id) members.push_back(child);
        }
    }
    ScriptOpList* ops = Script::newScriptOpList();
    // The members were gathered at the head of a list: the last gathered turns first.
    for (auto member = members.rbegin(); member != members.rend(); ++member) {
        SobInstance& turning = **member;
        const SobInstance* own = script_->sobInstanceById(turning.parentId());
        // Type 2 measures from the parent, type 3 only for members outside a field chain, type 4
        // only for those inside one. Other types, and members without a parent, use the member's
        // own angle.
        const bool fromParent =
            own != nullptr && (type == 2 || (type == 3 && !turning.isFieldChain()) ||
                               (type == 4 && turning.isFieldChain()));
        // The turn still needed: a target of 30 with a reference at 10 gives 20. Measured from the
        // parent, the member turns by the parent's difference and keeps its tilt relative to it.
        const float t = degrees - (fromParent ? *own : turning).customizedLaunchAngle(true);
        // Without a user path the member's angle under the false setting is taken off as well: 20
        // with an angle of 5 leaves a turn of 15.
        const float delta =
            turning.isPathCustomizedByUser() ? t : t - turning.customizedLaunchAngle(false);
        // Ratio 1 changes the angle and keeps the speed.
        if (turnLaunch(ops, &turning, delta, 1.0f) != Ok) return rollBackEdit(ops);
    }
    commitEdit(ops);
    return Ok;
}
