// Timeline: what lies under the pointer: the item whose bar or dot is there, the facts of an item
// by id, and the cue marker whose numbered flag is there.
#include <algorithm>
#include <cmath>

#include "controls/Timeline.h"
#include "controls/TimelineDrawing.h"
#include "controls/TimelineIteration.h"
#include "definitions/Script.h"
#include "rendering/BitmapText.h"
#include "values/WellKnownSymbols.h"

using timeline::BurstTu;
using timeline::LifeEndTu;
using timeline::Rounded;

namespace {

// Within 8 pixels of its dot an item is hit; farther dots all count as this far.
constexpr float kDotReachSquared = 64.0f;

// The item's label, or the shared default label (the empty text) when it has none.
Symbol* LabelOf(const SobInstance& item) {
    return item.name() != nullptr ? item.name() : symEmpty;
}

Vec3 LaunchOffsetOf(const SobInstance& item) {
    return item.numLaunches() > 0 ? item.launches()[0].position : Vec3{};
}

}  // namespace

// Returns 1 for a miss and then leaves facts untouched. It needs the row table, so nothing is hit
// before drawItems has run once. Items rejected by the hidden-set filter cannot be hit.
Result Timeline::hitTest(Vec2 point, int32_t mode, TimelineItemFacts* facts) const {
    if (!hasScale() || !hasRowTable_) return 1;
    const int32_t h = background_.height;
    if (std::fabs(point.y - h / 2.0f) > h / 2.0f) return 1;
    if (point.x < 0 || point.x >= static_cast<float>(background_.width)) return 1;
    const Scale sc = scale();
    const int32_t px = Rounded(point.x);
    const int32_t py = Rounded(point.y);
    bool found = false;
    float nearest = 0.0f;
    TimelineItemFacts best;
    forEachItem(ScriptFilterRoots, [&](const SobInstance& item) {
        if (!passesHiddenSetFilter(item.id())) return true;
        const ItemGeometry g = geometryOf(sc, item);
        const float dx = point.x - static_cast<float>(g.bx);
        const float dy = point.y - static_cast<float>(g.y);
        // Capping the distance makes bars whose dots are out of reach tie at 64, so the order of
        // the items decides between them.
        const float d2 = std::min(dx * dx + dy * dy, kDotReachSquared);
        // Mode 2 accepts dots only. The rows from y - 5 to y + 4 are those drawBar paints.
        const bool onBar = mode != 2 && px >= g.lx && px < g.ex && py >= g.y - 5 && py < g.y + 5;
        // Ties go to the later item, which is the one drawn on top. A dot 3 pixels away (9) beats
        // a bar whose own dot is far off (64), whichever comes first.
        const bool qualifies = (onBar && (!found || nearest >= d2)) ||
                               (d2 < kDotReachSquared && (!found || d2 <= nearest));
        if (!qualifies) return true;
        found = true;
        nearest = d2;
        best.id = item.id();
        best.sobDefId = item.sobDefId();
        best.burstPoint = {static_cast<float>(g.bx), static_cast<float>(g.y)};
        best.selected = item.isSelected();
        best.launchOffset = LaunchOffsetOf(item);
        best.label = LabelOf(item);
        best.launchX = g.lx;
        best.width = g.ex - g.lx;
        best.burstTu = static_cast<Tu>(BurstTu(item));
        best.cueMarkerId = item.cueMarkerId();
        return true;
    });
    if (!found) return 1;
    *facts = best;
    return Ok;
}

// Unlike hitTest, this also answers for items the hidden-set filter rejects.
Result Timeline::itemInfoAt(SobInstanceId id, TimelineItemFacts* facts) const {
    if (!hasScale() || length_ == 0 || !hasRowTable_) return 1;
    const SobInstance* item = instanceById(id);
    if (item == nullptr) return 1;
    const int64_t launch = item->launchTime();
    const int64_t burst = BurstTu(*item);
    const int64_t end = LifeEndTu(*item);
    facts->id = item->id();
    facts->sobDefId = item->sobDefId();
    // Row offsets count up from the bottom: an area 100 high and an offset of 20 give y 59.
    facts->burstPoint = {xAtTime(static_cast<Tu>(burst)),
                         static_cast<float>(itemAreaHeight_ - 21 - rowOffsetOf(*item))};
    facts->selected = item->isSelected();
    facts->launchOffset = LaunchOffsetOf(*item);
    facts->label = LabelOf(*item);
    facts->launchX = Rounded(xAtTime(static_cast<Tu>(launch)));
    // Both ends are rounded before subtracting, so launchX plus width lands exactly on the rounded
    // end.
    facts->width = Rounded(xAtTime(static_cast<Tu>(end))) - facts->launchX;
    facts->burstTu = static_cast<Tu>(burst);
    facts->cueMarkerId = item->cueMarkerId();
    return Ok;
}

// On success marker points at the element itself, not at a copy, so it is valid only as long as
// the caller's markers are. On a miss it is not written.
Result Timeline::labelAtPoint(Vec2 point, TimelineCueMarkers cueMarkers, WindowPoint origin,
                              WindowSize size, const TimelineCueMarker** marker) const {
    if (point.y < static_cast<float>(origin.y) || point.y >= static_cast<float>(origin.y + 16)) {
        return 1;
    }
    const int32_t e = Rounded(point.x - static_cast<float>(origin.x));
    if (e < 0 || e >= size.width) return 1;
    const Scale sc = scaleForWidth(size.width);
    const int64_t first = visibleStartTu();
    const int64_t end = visibleEndTu();
    uint32_t number = 0;
    for (const TimelineCueMarker& candidate : cueMarkers) {
        ++number;
        if (candidate.timeTu >= end) return 1;
        if (candidate.timeTu < first) continue;
        const int32_t x = sc.x(candidate.timeTu);
        // Markers ascend in time, so once one starts right of the pointer the later ones do too.
        if (x > e) return 1;
        // Same width as in drawCueMarkers, but at most 19 pixels respond: a flag 25 wide reacts
        // only on its first 19. Where flags overlap, the earlier marker is returned.
        const int32_t b = std::max(NumberWidth(8, number) + 5, 8);
        if (e < x + std::min(19, b)) {
            *marker = &candidate;
            return Ok;
        }
    }
    return 1;
}
