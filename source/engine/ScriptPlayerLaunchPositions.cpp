// ScriptPlayer: putting sob instances on the show's launch positions, one chosen by id or the
// one nearest on the screen, their members moved with them; each one undo record. The page's
// launch-position lists hold (position id ...) entries.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "definitions/Script.h"
#include "definitions/SobInstance.h"
#include "definitions/UvalOwner.h"
#include "engine/LaunchPositionEntries.h"
#include "engine/ScriptPlayer.h"
#include "maths/Vec2.h"
#include "simulation/Simulator.h"
#include "values/Uval.h"
#include "values/WellKnownSymbols.h"

namespace {

// An instance without launches counts as standing at the default Vec3, so callers need no special
// case.
Vec3 FirstLaunchPosition(const SobInstance& instance) {
    return instance.numLaunches() > 0 ? instance.launches()[0].position : Vec3{};
}

Vec3 Plus(const Vec3& a, const Vec3& b) {
    return {a.x + b.x, a.y + b.y, a.z + b.z};
}

Vec3 Minus(const Vec3& a, const Vec3& b) {
    return {a.x - b.x, a.y - b.y, a.z - b.z};
}

}  // namespace

// Adds one instance's change to ops and leaves committing or rolling back to the caller. The
// launch time, cue marker, chain and edit info are passed on as they are; only the launch position
// and its id are replaced.
Result ScriptPlayer::placeOnLaunchPosition(ScriptOpList* ops, SobInstance* instance,
                                           int32_t launchPosId, const Vec3& position) {
    CustomizationEntry entry;
    entry.label = kwLaunchPosition;
    entry.value = Uval::initFloatTriple(position.x, position.y, position.z);
    const UvalOwner pcs(instance->pcsWithLaunchSettings(
        launchPosId, instance->cueMarkerId(), instance->isFieldChain(), instance->chainInfo(),
        instance->editInfo(), &entry, 1));
    return script_->customizeSobInstance(ops, instance, instance->launchTime(), pcs.chain, false);
}

// Compares positions by their horizontal distance in pixels, ignoring height on the screen.
// Returns 1, with the outputs untouched, when the point cannot be projected or no entry qualifies.
Result ScriptPlayer::nearestLaunchPosition(const Vec3& point, float widthMetres,
                                           float minimumWidthPixels, const Uval* launchPositions,
                                           int32_t preferredId, int32_t forcedId, int32_t* id,
                                           Vec3* position) const {
    Vec2 target;
    if (!simulator_->screenFromWorld(point, target)) return 1;
    bool found = false;
    LaunchPositionEntry best;
    float bestDistance = 0.0f;
    for (const Uval* cell = launchPositions; cell != nullptr; cell = cell->cdr()) {
        LaunchPositionEntry entry;
        Vec2 screen;
        // Entries that are malformed or cannot be projected are passed over; they do not fail the
        // search.
        if (!LaunchPositionEntryOf(*cell, &entry) ||
            !simulator_->screenFromWorld(entry.position, screen)) {
            continue;
        }
        // The width is scaled at each entry's own position, so far entries get a narrower band,
        // down to the minimum: 4 metres at 10 pixels a metre give 20 pixels either side, and a
        // minimum of 30 pixels would give 15, so 20 holds.
        const float halfWidth =
            std::max(widthMetres * simulator_->pixelsPerMetreAt(entry.position) * 0.5f,
                     minimumWidthPixels / 2.0f);
        const float distance = std::fabs(screen.x - target.x);
        // A width of 0 turns the limit off. This test comes first, so even a preferred or forced
        // entry has to lie within the band.
        if (widthMetres != 0.0f && !(distance < halfWidth)) continue;
        // Id 0 is no launch position, so it is neither preferred nor forced.
        if (preferredId != 0 && entry.id == preferredId) {
            best = entry;
            found = true;
            break;
        }
        const bool forced = forcedId != 0 && entry.id == forcedId;
        // Counting as distance 0, a forced entry replaces the best so far, and no later distance
        // can be smaller; only a preferred entry, or another with the forced id, still displaces
        // it. Among equals the earlier entry stays.
        const float counted = forced ? 0.0f : distance;
        if (!found || counted < bestDistance || forced) {
            best = entry;
            bestDistance = counted;
            found = true;
        }
    }
    if (!found) return 1;
    if (id != nullptr) *id = best.id;
    // Written only after the last use of point, so a caller may pass the same vector as both point
    // and position, as attachToNearestLaunchPositions does.
    if (position != nullptr) *position = best.position;
    return Ok;
}

Result ScriptPlayer::nearestLaunchPositionAnyWidth(const Vec3& point, const Uval* launchPositions,
                                                   int32_t preferredId, int32_t* id,
                                                   Vec3* position) const {
    return nearestLaunchPosition(point, 0.0f, 0.0f, launchPositions, preferredId, 0, id, position);
}

// Type 1 moves only the root of the instance's family, type 2 also the root's direct children. The
// offset is measured from the instance named by id, even if that is a member, and applied to all
// that move. A launchPosId of 0 clears the id without looking up a position.
Result ScriptPlayer::setSobInstanceLaunchPos(int32_t id, int32_t launchPosId,
                                             [[maybe_unused]] int32_t ignored,
                                             const Uval* launchPositions, int32_t type) {
    const SobInstance* instance = script_->sobInstanceById(id);
    if ((type != 1 && type != 2) || instance == nullptr) return 1;
    Vec3 offset;
    if (launchPosId != 0) {
        LaunchPositionEntry entry;
        if (!LaunchPositionWithId(launchPositions, launchPosId, &entry)) return 1;
        offset = Minus(entry.position, FirstLaunchPosition(*instance));
    }
    // The root is found by its parents, no further than the show holds instances.
    const std::vector<SobInstance*> all = filteredInstances(ScriptFilterAll);
    SobInstance* root = script_->sobInstanceById(id);
    // The bound on the climb ends it when parents form a loop; a parent id that leads to no
    // instance is refused too. No op list exists yet, so there is nothing to roll back.
    for (size_t climbed = 0; root->parentId() != -1; ++climbed) {
        root = script_->sobInstanceById(root->parentId());
        if (root == nullptr || climbed > all.size()) return 1;
    }
    std::vector<SobInstance*> members{root};
    if (type == 2) {
        for (SobInstance* member : all) {
            if (member->parentId() == root->id()) members.push_back(member);
        }
    }
    ScriptOpList* ops = Script::newScriptOpList();
    for (SobInstance* member : members) {
        // Each keeps its place relative to the others: an offset of (15, 0, -10) takes a root at x
        // 5 to 20 and its member at x 7 to 22.
        if (placeOnLaunchPosition(ops, member, launchPosId,
                                  Plus(FirstLaunchPosition(*member), offset)) != Ok) {
            return rollBackEdit(ops);
        }
    }
    commitEdit(ops);
    return Ok;
}

Result ScriptPlayer::attachToNearestLaunchPositions(int32_t launchPosId, float widthMetres,
                                                    float minimumWidthPixels, const float* offsets,
                                                    const Uval* launchPositions, int32_t mode) {
    if (script_->isSelectionSetEmpty()) return 1;
    const std::vector<SobInstance*> selection = selectedInstances();
    std::vector<ArrangeItem> items(selection.size());
    for (size_t i = 0; i < selection.size(); ++i) {
        initArrangeItem(&items[i], selection[i], 0.0f, nullptr);
    }
    // The work is done in the condition: passes repeat until one reports no more to do, with the
    // item count as a bound so that the loop ends in any case.
    for (size_t pass = 0; pass <= items.size() && propagateArrangeRoots(&items); ++pass) {
    }
    // Where each root goes, by the index of its item.
    std::vector<Vec3> moves(items.size());
    std::vector<int32_t> positionIds(items.size(), 0);
    // Only the first of the offsets is used, as a shift in x applied before the search.
    const float dx = offsets != nullptr ? offsets[0] : 0.0f;
    ScriptOpList* ops = Script::newScriptOpList();
    for (size_t i = 0; i < items.size(); ++i) {
        // Roots go first, because the members in the second loop need the finished move of their
        // root.
        if (items[i].root != &items[i]) continue;
        SobInstance& root = *items[i].instance;
        const Vec3 own = FirstLaunchPosition(root);
        Vec3 p{own.x + dx, own.y, own.z};
        int32_t positionId = 0;
        LaunchPositionEntry entry;
        // An id that is not in the list matches none of the branches, so the root gets only the
        // shift in x and position id 0.
        if (mode == 1 && launchPosId != 0 &&
            LaunchPositionWithId(launchPositions, launchPosId, &entry)) {
            p = entry.position;
            positionId = launchPosId;
        } else if (mode == 2) {
            // The results of both searches are ignored on purpose of the fallback: a failed one
            // leaves p and positionId alone, so the root lands on its shifted place with id 0.
            // Mode 2 prefers the root's present position; mode 3 prefers launchPosId and forces
            // the present one.
            nearestLaunchPositionAnyWidth(p, launchPositions, root.launchPosId(), &positionId, &p);
        } else if (mode == 3) {
            nearestLaunchPosition(p, widthMetres, minimumWidthPixels, launchPositions, launchPosId,
                                  root.launchPosId(), &positionId, &p);
        }
        // Measured from the unshifted place, so it includes dx: from x 5 with a shift of 2 to an
        // entry at x 10 the move is 5.
        moves[i] = Minus(p, own);
        positionIds[i] = positionId;
        if (placeOnLaunchPosition(ops, &root, positionId, p) != Ok) return rollBackEdit(ops);
    }
    for (ArrangeItem& item : items) {
        if (item.root == nullptr || item.root == &item) continue;
        // The root pointer leads into items, so the difference is its index in moves and
        // positionIds; this holds only while items is not resized after the roots are linked.
        const auto root = static_cast<size_t>(item.root - items.data());
        if (placeOnLaunchPosition(ops, item.instance, positionIds[root],
                                  Plus(FirstLaunchPosition(*item.instance), moves[root])) != Ok) {
            return rollBackEdit(ops);
        }
    }
    commitEdit(ops);
    return Ok;
}
