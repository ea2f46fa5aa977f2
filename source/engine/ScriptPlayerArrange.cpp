// ScriptPlayer: spreading the selected roots over a time span and a fan of launch angles, in the
// order of a sort mode and by a pattern, their members following them; one undo record.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <vector>

#include "definitions/Script.h"
#include "definitions/SobInstance.h"
#include "definitions/UvalChainBuilder.h"
#include "definitions/UvalOwner.h"
#include "engine/ScriptPlayer.h"
#include "values/AttributeList.h"
#include "values/Symbol.h"
#include "values/Uval.h"
#include "values/WellKnownSymbols.h"

namespace {

// The sort modes of an arrangement.
constexpr int32_t kSortByX = 1;
constexpr int32_t kSortByPositionName = 2;
// Sort mode 1 puts roots within one 6 m bin along the launch line into one slot.
constexpr float kBinMetres = 6.0f;
// A vector no longer than this has no usable direction, so setLaunchAngleInPcs leaves it as it is.
constexpr float kTinyLength = 1e-6f;
constexpr float kDegreesPi = 3.1415927f;
// Steps added to an instance's visible steps when a root is held back from the end of the show.
constexpr int32_t kLifeMarginSteps = 6;

int32_t Sign(int64_t value) {
    return value < 0 ? -1 : (value > 0 ? 1 : 0);
}

// The pcs binding's value cell after the head; added right after the pcs head as (key value)
// when absent.
Uval* PcsValue(Uval* pcs, Symbol* key, const Uval& absent) {
    Uval* head = pcs->findAttributeBinding(key);
    if (head != nullptr && head->cdr() != nullptr) return head->cdr();
    UvalChainBuilder binding;
    binding.appendBinding(key, absent);
    // The new binding takes over the old tail before the head is linked to it; in the other order
    // the rest of the pcs would be lost.
    Uval* added = binding.chain();
    added->setNext(pcs->cdr());
    pcs->setNext(added);
    return added->listValue()->cdr();
}

void SetCell(Uval* cell, const Uval& value) {
    // The link to the following cell is kept across the assignment, so that replacing a value
    // cannot cut off the rest of its list.
    Uval* next = cell->cdr();
    *cell = value;
    cell->setNext(next);
}

void MarkCustomized(Uval* pcs) {
    // PcsValue adds the flag when it is absent; SetCell then also turns an existing false into
    // true.
    SetCell(PcsValue(pcs, kwPathCustomizedByUser, Uval::initBool(true)), Uval::initBool(true));
}

Vec3 VectorOf(const Uval& value) {
    return value.isTriple() ? value.vec3Value() : Vec3{};
}

// For a moving instance one vector holds both direction and speed. A stationary one has its
// direction here and its speed apart, under kwFountainSpeed.
Symbol* LaunchKey(bool moving) {
    return moving ? kwLaunchVelocity : kwFountainAngle;
}

// A moving instance without a customized launch velocity turns and speeds its own: the helpers
// would start from a unit vector, and a turned firework would fly at 1 m a step.
void GiveOwnLaunchVelocity(const SobInstance& instance, Uval* pcs) {
    // Call this before the angle and speed setters. A launch velocity already in the pcs stays,
    // since PcsValue writes only when the binding is absent.
    if (!instance.isNotStationary() || instance.numLaunches() == 0) return;
    const Vec3 v = instance.launchVelocity();
    PcsValue(pcs, kwLaunchVelocity, Uval::initFloatTriple(v.x, v.y, v.z));
}

}  // namespace

// Gaps between successive times, by which the automatic spacing divides the roots' span. Patterns
// 3 and 4 are mirrored, so only half the positions count: five give (5 + 1) / 2 - 1 = 2, and two
// give 0.
int32_t ScriptPlayer::arrangeIntervalCount(int32_t n, int32_t pattern) {
    if (n <= 1) return 0;
    if (pattern == 1 || pattern == 2) return n - 1;
    if (pattern == 3 || pattern == 4) return (n + 1) / 2 - 1;
    return 0;
}

float ScriptPlayer::arrangeTimeOffset(int32_t i, int32_t n, int32_t pattern, float spacing) {
    if (n <= 1) return 0.0f;
    const int32_t h = (n + 1) / 2;
    // The distance from the nearer end: 0, 1, 2, 1, 0 for five positions. At spacing 90, pattern 3
    // therefore gives 180, 90, 0, 90, 180 and pattern 4 gives 0, 90, 180, 90, 0.
    const int32_t d = i < h ? i : n - 1 - i;
    if (pattern == 1 || pattern == 2) return spacing * static_cast<float>(i);
    if (pattern == 3) return spacing * static_cast<float>(h - 1 - d);
    if (pattern == 4) return spacing * static_cast<float>(d);
    return 0.0f;
}

// Angles run from -spread to spread. For five positions and spread 30, position 1 of pattern 1
// gets 60 * 1 / 4 - 30 = -15; pattern 2 negates it.
float ScriptPlayer::arrangeAngle(int32_t i, int32_t n, int32_t pattern, float spread) {
    if (n <= 1) return 0.0f;
    if (pattern == 1 || pattern == 2) {
        const float angle =
            2.0f * spread * static_cast<float>(i) / static_cast<float>(n - 1) - spread;
        return pattern == 1 ? angle : -angle;
    }
    if (pattern != 3 && pattern != 4) return 0.0f;
    // With two positions h - 1 is 0, so the division at the end must not be reached.
    if (n == 2) return i == 0 ? -spread : spread;
    const int32_t h = (n + 1) / 2;
    const int32_t d = i < h ? i : n - 1 - i;
    // Signed steps from the middle, negative in the first half. Four positions give -1, 0, 0, 1,
    // so the middle two share angle 0.
    const int32_t k = i < h ? -(h - 1 - d) : h - 1 - d;
    return static_cast<float>(k) * spread / static_cast<float>(h - 1);
}

// Orders items for the sort and, by a result of 0, also decides which roots share a slot. Roots
// come before members whatever the pattern; only the order among equals in rank is reversed by
// pattern 2.
int32_t ScriptPlayer::compareArrangeItems(const ArrangeItem& a, const ArrangeItem& b,
                                          int32_t sortMode, int32_t pattern) {
    const bool aRoot = a.parentId == -1;
    const bool bRoot = b.parentId == -1;
    if (aRoot != bRoot) return aRoot ? -1 : 1;
    const int32_t order = pattern == 2 ? -1 : 1;
    if (sortMode == kSortByX) {
        // Comparing whole bins rather than distances keeps equality transitive, which the sort
        // needs. 2.9 m falls in bin 0 and 3.1 m in bin 1, though they are close; 3.0 m is exactly
        // half and goes to the even bin 0.
        const auto ka = static_cast<int64_t>(RoundHalfEven(a.x / kBinMetres));
        const auto kb = static_cast<int64_t>(RoundHalfEven(b.x / kBinMetres));
        return order * Sign(ka - kb);
    }
    if (sortMode != kSortByPositionName) return 0;
    // A root without a position name sorts before named ones, or after them in pattern 2; two
    // without a name are equal.
    if (a.positionName == nullptr || b.positionName == nullptr) {
        if (a.positionName == b.positionName) return 0;
        return order * (a.positionName == nullptr ? -1 : 1);
    }
    for (const wchar_t *p = a.positionName->name, *q = b.positionName->name;; ++p, ++q) {
        const auto x = static_cast<uint16_t>(*p);
        const auto y = static_cast<uint16_t>(*q);
        if (x != y) return order * (x < y ? -1 : 1);
        // Both names ended together here. A name that is a prefix of the other was already settled
        // above, its terminator being the smaller unit.
        if (x == 0) return 0;
    }
}

// Entries have the form (id name), and the first with the id decides, even if its value is no
// symbol. In ((5.0 Alpha) (5 Charlie)) id 5 finds Alpha, because 5.0 has an int value.
Symbol* ScriptPlayer::launchPositionName(int32_t id, const Uval* positions) {
    for (const Uval* entry = positions; entry != nullptr; entry = entry->cdr()) {
        const Uval* key = entry->isList() ? entry->listValue() : nullptr;
        if (key == nullptr || !key->hasIntValue() || key->intValue() != id) continue;
        return key->cdr() != nullptr ? key->cdr()->symbolValue() : nullptr;
    }
    return nullptr;
}

void ScriptPlayer::initArrangeItem(ArrangeItem* item, SobInstance* instance, float x,
                                   Symbol* positionName) {
    *item = {};
    item->instance = instance;
    item->x = x;
    item->positionName = positionName;
    item->id = instance->id();
    item->parentId = instance->parentId();
    item->hasChildren = instance->numChildren() > 0;
    item->rootKey = instance->parentId();
    // A root points at itself, so the item must stay at its address from here on.
    item->root = instance->parentId() == -1 ? item : nullptr;
}

// One pass hands each unresolved item the root and key of its selected parent; nested members may
// need several passes, hence the result telling whether to go on. If a parent on the way up is not
// among the items, root stays null.
bool ScriptPlayer::propagateArrangeRoots(std::vector<ArrangeItem>* items) {
    bool changed = false;
    for (const ArrangeItem& parent : *items) {
        if (!parent.hasChildren) continue;
        for (ArrangeItem& item : *items) {
            if (&item == &parent || item.root != nullptr || item.rootKey != parent.id) continue;
            changed = changed || parent.root != nullptr || item.rootKey != parent.rootKey;
            item.root = parent.root;
            item.rootKey = parent.rootKey;
        }
    }
    return changed;
}

// Turns the vector in the x-y plane, measured from the vertical towards positive x, keeping its
// length and clearing z. Length 6.5 at 30 degrees becomes about (3.25, 5.63, 0).
Result ScriptPlayer::setLaunchAngleInPcs(bool moving, Uval* pcs, float degrees,
                                         bool markCustomized) {
    Uval* value = PcsValue(pcs, LaunchKey(moving), Uval::initFloatTriple(0.0f, 1.0f, 0.0f));
    const float length = VectorOf(*value).length();
    if (length > kTinyLength) {
        const float r = degrees * kDegreesPi / 180.0f;
        SetCell(value, Uval::initFloatTriple(std::sin(r) * length, std::cos(r) * length, 0.0f));
    }
    if (markCustomized) MarkCustomized(pcs);
    return Ok;
}

Result ScriptPlayer::setLaunchSpeedInPcs(bool moving, Uval* pcs, float speed, bool markCustomized) {
    if (moving) {
        Uval* value = PcsValue(pcs, kwLaunchVelocity, Uval::initFloatTriple(0.0f, 1.0f, 0.0f));
        Vec3 direction = VectorOf(*value);
        // A zero vector or a value that is no triple has no direction to keep, so the speed then
        // goes straight up.
        direction.normalizeOr(YAxis);
        SetCell(value, Uval::initFloatTriple(direction.x * speed, direction.y * speed,
                                             direction.z * speed));
    } else {
        SetCell(PcsValue(pcs, kwFountainSpeed, Uval::initFloat(speed)), Uval::initFloat(speed));
    }
    if (markCustomized) MarkCustomized(pcs);
    return Ok;
}

Result ScriptPlayer::arrangeSelection(float spacing, float spread, bool changeTime,
                                      bool changeAngle, bool autoSpacing, int32_t pattern,
                                      int32_t sortMode, uint32_t showEnd, const Uval* positions,
                                      bool resetSpeed) {
    if (script_->isSelectionSetEmpty()) return 1;
    // The items point at each other, so the vector is sized once and sorted as indices.
    const std::vector<SobInstance*> selection = selectedInstances();
    std::vector<ArrangeItem> items(selection.size());
    for (size_t i = 0; i < selection.size(); ++i) {
        // Reading the selection backwards puts the first selected first. Sort mode 0 compares
        // roots as equal, so the stable sort keeps that order.
        SobInstance* instance = selection[selection.size() - 1 - i];
        const float x = instance->numLaunches() > 0 ? instance->launches()[0].position.x : 0.0f;
        initArrangeItem(&items[i], instance, x,
                        launchPositionName(instance->launchPosId(), positions));
    }
    // Runs until a pass changes nothing; the bound on the passes ends it in any case.
    for (size_t pass = 0; pass <= items.size() && propagateArrangeRoots(&items); ++pass) {
    }
    std::vector<ArrangeItem*> sorted;
    for (ArrangeItem& item : items) sorted.push_back(&item);
    std::stable_sort(sorted.begin(), sorted.end(), [&](const ArrangeItem* a, const ArrangeItem* b) {
        return compareArrangeItems(*a, *b, sortMode, pattern) < 0;
    });
    // The comparison puts roots first, so they form the front of the sorted items and the members
    // follow.
    size_t roots = 0;
    while (roots < sorted.size() && sorted[roots]->parentId == -1) ++roots;
    const auto unequal = [&](size_t k) {
        return compareArrangeItems(*sorted[k - 1], *sorted[k], sortMode, pattern) != 0;
    };
    int32_t slots = 1;
    for (size_t k = 1; k < roots; ++k) slots += unequal(k) ? 1 : 0;
    // If all roots compare equal, sharing one slot would arrange nothing, so each root becomes a
    // position of its own.
    const int32_t positionsCount = slots == 1 ? static_cast<int32_t>(roots) : slots;
    uint32_t least = std::numeric_limits<uint32_t>::max();
    uint32_t greatest = 0;
    for (size_t k = 0; k < roots; ++k) {
        least = std::min(least, sorted[k]->instance->launchTime());
        greatest = std::max(greatest, sorted[k]->instance->launchTime());
    }
    // Slot starts: each root alone in one slot, else runs of roots that compare equal.
    for (size_t start = 0; start < roots;) {
        size_t end = start + 1;
        while (slots > 1 && end < roots && !unequal(end)) ++end;
        // The slot moves by its earliest launch, so its roots keep their distances: launches at 0
        // and 360 in one bin stay 360 apart.
        uint32_t slotStart = std::numeric_limits<uint32_t>::max();
        for (size_t k = start; k < end; ++k) {
            slotStart = std::min(slotStart, sorted[k]->instance->launchTime());
        }
        for (size_t k = start; k < end; ++k) sorted[k]->slotStart = static_cast<int32_t>(slotStart);
        start = end;
    }
    // Without angles a mirrored pattern in a single slot becomes a plain line. This must precede
    // the automatic spacing, whose interval count depends on the pattern.
    if (slots == 1 && pattern != 2 && (!changeAngle || spread == 0.0f)) pattern = 1;
    if (autoSpacing) {
        const int32_t intervals = arrangeIntervalCount(positionsCount, pattern);
        // Launches from 0 to 1800 over three positions of pattern 1 have two intervals, giving
        // 900.
        spacing = intervals != 0
                      ? static_cast<float>(greatest - least) / static_cast<float>(intervals)
                      : 0.0f;
    }
    ScriptOpList* ops = Script::newScriptOpList();
    int32_t position = 0;
    for (size_t k = 0; k < roots; ++k) {
        if (k > 0 && (slots == 1 || unequal(k))) ++position;
        ArrangeItem& root = *sorted[k];
        SobInstance& instance = *root.instance;
        // Shifts the slot's start to the earliest launch of all roots, then adds the position's
        // offset.
        const float sum = static_cast<float>(instance.launchTime()) +
                          static_cast<float>(static_cast<int32_t>(least) - root.slotStart) +
                          arrangeTimeOffset(position, positionsCount, pattern, spacing);
        int64_t t = downToEditGrid(static_cast<int64_t>(RoundHalfEven(sum)));
        const int64_t life =
            (int64_t{std::max(instance.maxVisibleSteps(), 0)} + kLifeMarginSteps) * StepTu;
        // A root that would outlast the show is pulled back to end with it, without rounding to
        // the grid again. If its life exceeds the show, it starts at 0.
        if (life + t >= showEnd) t = int64_t{showEnd} - life;
        t = std::max<int64_t>(t, 0);
        // Taken after the limits, so that members follow the distance the root really moves.
        root.timeDelta = static_cast<int32_t>(t - instance.launchTime());
        const float angle = arrangeAngle(position, positionsCount, pattern, spread);
        // Read before the root is customized, while the instance still reports its old angle.
        root.angleDelta = angle - instance.customizedLaunchAngle(true);
        const UvalOwner pcs(instance.pcs());
        const bool moving = instance.isNotStationary();
        const bool newSpeed = resetSpeed && instance.sobDefId() != GroupSobDefId &&
                              instance.sobDefId() != CakeSobDefId;
        // Both setters below build on the vector in the pcs, so the instance's own velocity must
        // be there first.
        if (changeAngle || newSpeed) GiveOwnLaunchVelocity(instance, pcs.chain);
        if (changeAngle) setLaunchAngleInPcs(moving, pcs.chain, angle, true);
        if (newSpeed) {
            setLaunchSpeedInPcs(moving, pcs.chain, instance.launchSpeed(), true);
        }
        // A retimed root gives up its cue marker; a pcs without the binding gets none.
        Uval* marker = changeTime ? pcs.chain->findAttributeBinding(symCueMarkerId) : nullptr;
        if (marker != nullptr && marker->cdr() != nullptr && marker->cdr()->hasIntValue()) {
            SetCell(marker->cdr(), Uval::initInt(0));
        }
        const uint32_t launch = changeTime ? static_cast<uint32_t>(t) : instance.launchTime();
        if (script_->customizeSobInstance(ops, &instance, launch, pcs.chain, false) != Ok) {
            return rollBackEdit(ops);
        }
    }
    const int64_t lastStart = lastStartBefore(showEnd);
    for (size_t k = roots; k < sorted.size(); ++k) {
        const ArrangeItem& member = *sorted[k];
        // A member whose root is not selected is left where it is.
        if (member.root == nullptr) continue;
        SobInstance& instance = *member.instance;
        // Widened to 64 bits because the root's shift may be negative.
        const int64_t moved = int64_t{instance.launchTime()} + member.root->timeDelta;
        const auto t = static_cast<uint32_t>(
            std::clamp<int64_t>(moved, 0, std::min<int64_t>(lastStart, UINT32_MAX)));
        const UvalOwner pcs(instance.pcs());
        if (changeAngle) {
            GiveOwnLaunchVelocity(instance, pcs.chain);
            setLaunchAngleInPcs(instance.isNotStationary(), pcs.chain,
                                instance.customizedLaunchAngle(true) + member.root->angleDelta,
                                true);
        }
        if (script_->customizeSobInstance(ops, &instance, changeTime ? t : instance.launchTime(),
                                          pcs.chain, false) != Ok) {
            return rollBackEdit(ops);
        }
    }
    commitEdit(ops);
    return Ok;
}
