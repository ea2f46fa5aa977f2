// Timeline: the render entry and the cached background of the upper area: bands, ruler, cue
// markers, the music's levels and the items on their rows.
#include <algorithm>
#include <cwchar>

#include "controls/Timeline.h"
#include "controls/TimelineColours.h"
#include "controls/TimelineDrawing.h"
#include "controls/TimelineIteration.h"
#include "controls/TimelineOpenShowApi.h"
#include "definitions/Script.h"
#include "rendering/BitmapText.h"
#include "values/Symbol.h"

using timeline::AddRect;
using timeline::BlendRect;
using timeline::BurstTu;
using timeline::FillRect;
using timeline::IsAggregate;
using timeline::IsTopLevel;
using timeline::Rounded;

namespace {

constexpr int32_t kTextSize = 8;
constexpr int32_t kDefaultRows = 4;
// More rows than a window could show are taken as that many, so the layout cannot overflow.
constexpr int32_t kMaxRows = 10000;
constexpr uint32_t kBandColour = 0x283024;
constexpr uint32_t kDarkTickColour = 0x182014;
constexpr uint32_t kLightTickColour = 0x364030;
constexpr uint32_t kRulerLabelColour = 0x788078;
constexpr uint32_t kCueLineColour = 0x505440;
constexpr uint32_t kSelectedBarFill = 0xCED3C6;
constexpr uint32_t kBarEdgeColour = 0x283024;
constexpr uint32_t kItemNameColour = 0xFF010101;
// BlendRect takes the blend strength from the top byte, so the constants given to it carry one:
// 0xFF here covers fully, 0x80 in the next about half. Colours for FillRect leave that byte 0.
constexpr uint32_t kSelectedDot = 0xFFFFFFFF;
constexpr uint32_t kDot = 0x80FFFFFF;
constexpr uint32_t kSelectedHiddenMark = 0xFFFFFF;
constexpr uint32_t kSelectedLine = 0xE0FFFFFF;
constexpr uint32_t kMemberTick = 0x40FFE0FF;
constexpr float kCaliberMarkerSize = 6.4f;

}  // namespace

// Copies the cached background into the item area and then draws the overlays on top. The cached
// bitmap is rebuilt only when one of the compared values has changed or backgroundStale_ is set.
// The cue markers and the scroll position are not compared, so a change in them alone shows only
// once backgroundStale_ is set.
void Timeline::render(int32_t inset, bool playing, int32_t scrollBarPart, bool showCursorLine,
                      const Pixmap& target, bool overlays, TimelineCueMarkers cueMarkers,
                      Tu rangeStartTu, Tu rangeEndTu, const TimelineCueMarker* draggedCueMarker,
                      int32_t cueMarkerId, bool rangeActive, int32_t viewMode,
                      const TimelineOpenShowApi* openShow, const SobInstance* hoveredItem,
                      bool itemDragActive, bool groupTiming) {
    const int32_t rows =
        std::clamp(openShow != nullptr ? openShow->timelineScale() : kDefaultRows, 0, kMaxRows);
    const Pixmap area = target.clipRect(0, 0, target.width, TimelineItemAreaHeight(rows));
    const int32_t scriptCount = engine_->scriptUpdateCount(showId_);
    const int32_t selectionCount = engine_->selectionSetUpdateCount(showId_);
    const int32_t hiddenCount = engine_->hiddenSetUpdateCount(showId_);
    const bool reusable =
        background_.pixels != nullptr && !backgroundStale_ && playing == cachedPlaying_ &&
        viewMode == viewMode_ && rows == rows_ && visibleLength_ == cachedVisibleLength_ &&
        background_.width == area.width && background_.height == area.height &&
        scriptCount == cachedScriptUpdateCount_ && selectionCount == cachedSelectionUpdateCount_ &&
        hiddenCount == cachedHiddenUpdateCount_;
    // These members are set before renderBackground because the drawing reads them: assignRows
    // uses rows_, drawRuler uses labelBaseline_, and drawItems uses cachedPlaying_ to decide
    // whether selections show.
    if (!reusable) {
        rows_ = rows;
        TimelineLayoutForRows(rows, &itemAreaHeight_, &labelBaseline_, &scrollBarTop_,
                              &totalHeight_);
        cachedPlaying_ = playing;
        cachedVisibleLength_ = visibleLength_;
        renderBackground(area, cueMarkers, viewMode);
    }
    // There is no bitmap when the timeline had no length at its first drawing, the area is empty
    // or the allocation failed. The overlays are then left out as well.
    if (background_.pixels == nullptr || background_.height != area.height) return;
    background_.copyInto(area, 0, 0);
    Overlays o;
    o.inset = inset;
    o.scrollBarPart = scrollBarPart;
    o.showCursorLine = showCursorLine;
    o.overlays = overlays;
    o.cueMarkers = cueMarkers;
    o.rangeStartTu = rangeStartTu;
    o.rangeEndTu = rangeEndTu;
    o.draggedCueMarker = draggedCueMarker;
    o.cueMarkerId = cueMarkerId;
    o.rangeActive = rangeActive;
    o.viewMode = viewMode;
    o.openShow = openShow;
    o.hoveredItem = hoveredItem;
    o.itemDragActive = itemDragActive;
    o.groupTiming = groupTiming;
    // The overlays go onto the target and not into background_, so a moving cursor or hover does
    // not force the background to be rebuilt.
    drawOverlays(target, area, o);
}

void Timeline::renderBackground(const Pixmap& area, TimelineCueMarkers cueMarkers,
                                int32_t viewMode) {
    viewMode_ = viewMode;
    // A bitmap of another size is released first, since the creation below runs only when there is
    // none.
    if (background_.pixels != nullptr &&
        (background_.width != area.width || background_.height != area.height)) {
        background_.release();
    }
    if (length_ == 0 || area.width <= 0 || area.height <= 0) return;
    if (background_.pixels == nullptr) background_ = Pixmap::create(area.width, area.height);
    if (background_.pixels == nullptr) return;
    drawBackgroundBands(background_);
    // In the effect-bar view the levels come last because they darken what is already there, bars
    // and ruler included. In the other two views they are solid and would cover the ruler, markers
    // and items, so they come first. Another view mode gets the bands alone.
    if (viewMode == TimelineEffectBars) {
        drawRuler(background_);
        drawCueMarkers(background_, cueMarkers);
        drawItems(background_, viewMode);
        drawAudioLevels(background_, viewMode);
    } else if (viewMode == TimelineLineView || viewMode == TimelineIntensityView) {
        drawAudioLevels(background_, viewMode);
        drawRuler(background_);
        drawCueMarkers(background_, cueMarkers);
        drawItems(background_, viewMode);
    }
    // The early returns skip these lines, so a changed count or a set backgroundStale_ still
    // forces another attempt at the next render.
    cachedScriptUpdateCount_ = engine_->scriptUpdateCount(showId_);
    cachedSelectionUpdateCount_ = engine_->selectionSetUpdateCount(showId_);
    cachedHiddenUpdateCount_ = engine_->hiddenSetUpdateCount(showId_);
    backgroundStale_ = false;
}

// The top and bottom bands take 16 pixels each and the middle gets the rest: with a height of 96
// it covers rows 16 to 79.
void Timeline::drawBackgroundBands(const Pixmap& area) const {
    const int32_t h = area.height;
    FillRect(area, 0, 16, area.width, h - 32, TimelineColour(TimelineMiddleBandColour));
    FillRect(area, 0, 0, area.width, 16, kBandColour);
    FillRect(area, 0, h - 16, area.width, 16, kBandColour);
}

// Draws ticks up from the bottom in three heights and collects the labels of the major ones on the
// way. A height of 96 gives ticks of 32, 20 and 10 pixels. Labels need a major tick of at least
// 12, so an area lower than 36 has none.
void Timeline::drawRuler(const Pixmap& area) {
    const TimelineRulerSpacing spacing = rulerSpacing(visibleLength_);
    const int32_t h = area.height;
    const int32_t w = area.width;
    const int32_t majorHeight = h / 3;
    const int32_t mediumHeight = majorHeight * 5 / 8;
    const int32_t minorHeight = mediumHeight / 2;
    const bool withLabels = majorHeight >= 12;
    const int32_t labelY = labelBaseline_ - 11;
    // Pixels per step, with visibleLength_ steps spanning the distance from the first column to
    // the last; hence w - 1. visibleLength_ must not be 0.
    const float q = static_cast<float>(w - 1) / static_cast<float>(visibleLength_);
    const float m = static_cast<float>(spacing.minorSteps) * q;
    const float mediumPixels = static_cast<float>(spacing.mediumRatio) * m;
    const int32_t s = Rounded(static_cast<float>(scrollPosition_) * q);
    // A second has 20 steps and a minute 1200. minorSteps has to divide 1200 for the whole-minute
    // test to be exact, and must not exceed it, or the divisor there would be 0.
    const int64_t ticksPerMinute = 1200 / spacing.minorSteps;
    labels_.clear();
    // Starts at the last minor tick at or before the scroll position, which can fall left of the
    // area and is then skipped. Positions come from i times the spacing, not from a running sum,
    // so rounding errors do not add up along the ruler.
    for (int64_t i = scrollPosition_ / spacing.minorSteps; i * spacing.minorSteps <= length_; ++i) {
        const int32_t x = Rounded(static_cast<float>(i) * m) - s;
        if (x >= w) break;
        if (x < 0) continue;
        const bool medium = i % spacing.mediumRatio == 0;
        const bool major = medium && i % spacing.majorRatio == 0;
        // Stays 0 where medium or minor ticks would stand closer than 3 pixels, so they vanish
        // when zoomed out. Major ticks are drawn at any spacing.
        int32_t tick = 0;
        if (major) {
            tick = majorHeight;
        } else if (medium && mediumPixels >= 3) {
            tick = mediumHeight;
        } else if (!medium && m >= 3) {
            tick = minorHeight;
        }
        if (tick > 0) {
            FillRect(area, x - 1, h - tick - 1, 1, tick, kDarkTickColour);
            FillRect(area, x, h - tick - 1, 1, tick, kLightTickColour);
        }
        // The start of the show gets a tick but no label.
        if (!major || i == 0 || !withLabels) continue;
        const int64_t seconds = i * spacing.minorSteps / 20;
        // With an emphasis of 2, every second major tick has its unit drawn after the number; the
        // others show the number alone.
        const bool emphasised =
            spacing.emphasis == 1 || (i / spacing.majorRatio) % spacing.emphasis == 0;
        // With 20 steps per minor tick a minute has 60 ticks. Tick 60 is then a whole minute,
        // while tick 90 is 90 seconds and is stored as 1 minute and 30 seconds.
        const bool wholeMinute = i % ticksPerMinute == 0;
        labels_.push_back({x, wholeMinute ? UnitLabelMinutes : UnitLabelSeconds,
                           static_cast<int32_t>(seconds / 60), static_cast<int32_t>(seconds % 60),
                           emphasised});
    }
    // Drawn after the loop so that later ticks cannot cut through a label. 5 seconds reads "5", 65
    // seconds "1:05" and 120 seconds "2"; the pen moves on by the width of each part plus one
    // pixel.
    for (const Label& label : labels_) {
        int32_t pen = label.x + 3;
        if (label.kind == UnitLabelMinutes || label.minutes > 0) {
            pen += DrawNumber(area, pen, labelY, kTextSize, static_cast<uint32_t>(label.minutes),
                              kRulerLabelColour) +
                   1;
        }
        if (label.kind == UnitLabelSeconds) {
            wchar_t text[8];
            if (label.minutes > 0) {
                pen += DrawText(area, pen, labelY, kTextSize, L":", kRulerLabelColour) + 1;
                std::swprintf(text, 8, L"%02d", label.seconds);
            } else {
                std::swprintf(text, 8, L"%d", label.seconds);
            }
            pen += DrawText(area, pen, labelY, kTextSize, text, kRulerLabelColour) + 1;
        }
        if (label.emphasised) {
            DrawUnitLabel(area, pen + 1, labelY, kTextSize, label.kind, kRulerLabelColour);
        }
    }
}

// Numbers count from the first marker of the show, so markers scrolled off to the left still use
// up theirs. The break at the visible end requires the markers to be in ascending order of time.
void Timeline::drawCueMarkers(const Pixmap& area, TimelineCueMarkers cueMarkers) const {
    const Scale sc = scale();
    const int64_t first = visibleStartTu();
    const int64_t end = visibleEndTu();
    uint32_t number = 0;
    for (const TimelineCueMarker& marker : cueMarkers) {
        ++number;
        if (marker.timeTu >= end) break;
        if (marker.timeTu < first) continue;
        const int32_t x = sc.x(marker.timeTu);
        // The width includes the line at x: a number 6 pixels wide gives 11, a line and a flag of
        // 10 pixels. labelAtPoint repeats this formula and must change with it.
        const int32_t b = std::max(NumberWidth(kTextSize, number) + 5, 8);
        FillRect(area, x + 1, 0, b - 1, 16, TimelineColour(TimelineCueFlagColour));
        FillRect(area, x, 0, 1, area.height, kCueLineColour);
        DrawNumber(area, x + 4, 1, kTextSize, number, kCueLineColour);
    }
}

// Each column shows the loudest level byte of the quarter steps it covers, as a segment
// centred on the middle of the area: darkened in the effect-bar view, solid in the others.
void Timeline::drawAudioLevels(const Pixmap& area, int32_t viewMode) const {
    if (audioLevels_ == nullptr) return;
    const double k = stepsPerPixel();
    if (k <= 0) return;
    const int32_t half = area.height / 2;
    const int32_t centre = Rounded(area.height / 2.0);
    // The scroll offset is rounded to whole pixels, so a column keeps covering the same level
    // bytes while the view scrolls, instead of flickering as the boundaries shift.
    const double c0 = Rounded(scrollPosition_ / k);
    for (int32_t i = 0; i < area.width; ++i) {
        // There are four level bytes to a step. At half a step per pixel and no scrolling, column
        // 10 covers bytes 20 and 21; the next column starts at 22, where this one ends.
        const int64_t first = Rounded((i + c0) * k * 4);
        // Silent columns and those outside the levels keep this one-pixel centre line.
        int32_t top = centre;
        int32_t height = 1;
        if (first >= 0 && first < audioLevelsSize_) {
            const int64_t last =
                std::min<int64_t>(Rounded((i + c0 + 1) * k * 4), int64_t{audioLevelsSize_});
            // The first byte is read even when the range is empty, as happens when zoomed in so
            // far that several columns share one byte.
            uint8_t level = audioLevels_[first];
            for (int64_t b = first + 1; b < last; ++b) level = std::max(level, audioLevels_[b]);
            // Scales the level to the half height: level 128 in an area 96 high gives 24, hence a
            // segment of 48 pixels. Level 255 gives 47, so a segment stays within the area.
            const int32_t a = level * half / 256;
            if (a > 0) {
                top = centre - a;
                height = 2 * a;
            }
        }
        const Pixmap segment = area.clipRect(i, top, 1, height);
        if (viewMode == TimelineEffectBars) {
            segment.darken(0.25f);
        } else {
            segment.fill(TimelineColour(TimelineCueFlagColour));
        }
    }
}

// Items attached to one cue marker, or bursting at one time, form a group that is stacked on
// consecutive rows; a group that does not fit above the last one starts again at the lowest row,
// and one with more items than rows is squeezed to span them all.
void Timeline::assignRows() {
    // Works in three passes over the root items, since a group's size must be known before it can
    // be placed, and its place before its items can be numbered.
    groups_.clear();
    const auto groupKey = [](const SobInstance& item) {
        // Bit 40 keeps cue marker keys apart from burst times, provided the times stay below it.
        // The unsigned cast stops a negative id from spreading its sign over that bit.
        if (item.cueMarkerId() != 0) return (int64_t{1} << 40) | uint32_t(item.cueMarkerId());
        return BurstTu(item);
    };
    forEachItem(ScriptFilterRoots, [&](const SobInstance& item) {
        ++groups_[groupKey(item)].count;
        return true;
    });
    int32_t next = 0;
    forEachItem(ScriptFilterRoots, [&](const SobInstance& item) {
        RowGroup& group = groups_[groupKey(item)];
        // A top of 0 or more marks a group that was already placed through an earlier item.
        if (group.top >= 0) return true;
        // With 4 rows, groups of 2, 1 and 2 items start at rows 0, 2 and again 0, because the
        // third would need rows 3 and 4. Offsets count upwards in pixels, 10 to a row. A group of
        // 6 also starts at 0, and whatever follows it wraps to 0.
        if (rows_ < group.count + next) next = 0;
        group.top = next * 10;
        group.spacing = rowSpacing(group.count);
        next += group.count;
        return true;
    });
    rowOffsets_.clear();
    forEachItem(ScriptFilterRoots, [&](const SobInstance& item) {
        RowGroup& group = groups_[groupKey(item)];
        rowOffsets_[item.id()] = group.top + group.numbered * group.spacing;
        ++group.numbered;
        return true;
    });
    // hitTest and itemInfoAt refuse to answer until this is set.
    hasRowTable_ = true;
}

void Timeline::drawItems(const Pixmap& area, int32_t viewMode) {
    // During a drag the rows stay as they were: a changed burst time would put items into other
    // groups and make them jump between rows under the pointer.
    if (!dragging_ || !hasRowTable_) assignRows();
    selectedCount_ = 0;
    hiddenCount_ = 0;
    dots_.clear();
    const Scale sc = scale();
    // Computed in 64 bits, so that a long show at a large scroll position cannot overflow when
    // converted to Tu.
    const int64_t end = (int64_t{length_} + scrollPosition_) * StepTu;
    forEachItem(ScriptFilterNoDeviceChainComponents, [&](const SobInstance& item) {
        if (item.launchTime() >= end) return false;
        const bool topLevel = IsTopLevel(item);
        bool selected = item.isSelected();
        // Counted before playing clears the flag: playback hides the selection in the drawing but
        // leaves the count intact. Selected items that the hidden-set filter rejects are counted
        // too.
        if (selected && topLevel) ++selectedCount_;
        if (cachedPlaying_) selected = false;
        const ItemGeometry g = geometryOf(sc, item);
        if (passesHiddenSetFilter(item.id())) {
            if (viewMode == TimelineEffectBars) {
                if (topLevel) drawItemBar(area, item, g, selected);
                // Dots are held back until all bars are drawn, so that a later bar does not cover
                // an earlier item's dot.
                if (topLevel && g.bx >= 0 && g.bx < area.width)
                    dots_.push_back({g.bx, g.y, selected});
            } else {
                drawCaliberItem(area, sc, item, g, selected, viewMode);
            }
        } else if (topLevel) {
            const uint32_t mark =
                selected ? kSelectedHiddenMark : TimelineColour(TimelineRangeColour);
            // An item rejected by the filter leaves only a pin at the bottom edge: a stem of 9
            // pixels with a 3 by 3 head on top of it.
            FillRect(area, g.bx, area.height - 9, 1, 9, mark);
            FillRect(area, g.bx - 1, area.height - 12, 3, 3, mark);
            ++hiddenCount_;
        }
        return true;
    });
    for (const Dot& dot : dots_) {
        BlendRect(area, dot.x - 1, dot.y - 5, 3, 9, dot.selected ? kSelectedDot : kDot);
    }
}

void Timeline::drawItemBar(const Pixmap& area, const SobInstance& item, const ItemGeometry& g,
                           bool selected) const {
    if (g.lx >= area.width || g.ex <= 0) return;
    const uint32_t fill =
        selected ? kSelectedBarFill : static_cast<uint32_t>(item.caliberColors()[1]) & 0xFFFFFFu;
    const uint32_t edge = selected ? TimelineColour(TimelineSelectedEdgeColour) : kBarEdgeColour;
    drawBar(area, g, fill, edge);
    // The name needs more than 16 pixels after 4 are taken off at either end, so a bar of 24
    // pixels stays blank and one of 25 is labelled.
    if (g.ex - 4 - (g.lx + 4) <= 16) return;
    const wchar_t* name =
        item.displayName() != nullptr ? item.displayName()->name : L"Name missing";
    // The name ends 4 pixels before the bar's right end.
    DrawText(area.clipRect(0, 0, g.ex - 4, area.height), g.lx + 4, g.y - 4, kTextSize, name,
             kItemNameColour);
}

// The flight from launch to burst darkened to 3/4, the effect in the fill colour, framed by the
// edge colour at both ends and along the bottom.
void Timeline::drawBar(const Pixmap& area, const ItemGeometry& g, uint32_t fill, uint32_t edge) {
    const int32_t top = g.y - 5;
    const int32_t a = g.lx + 1;
    // The split is clamped into the bar's inside. With lx 10, bx 50 and ex 70 the dark part covers
    // columns 11 to 48 and the bright part 49 to 68, between edges at 10 and 69. A bx beyond ex
    // leaves no bright part.
    const int32_t m = std::min(std::max(g.bx - 1, a), g.ex - 1);
    FillRect(area, a, top, m - a, 9, DarkenPixel3of4(fill));
    FillRect(area, m, top, g.ex - 1 - m, 9, fill);
    FillRect(area, g.lx, top, 1, 10, edge);
    FillRect(area, g.ex - 1, top, 1, 10, edge);
    FillRect(area, a, g.y + 4, g.ex - 1 - a, 1, edge);
}

// Top-level items get the calibre marker, plus a one-pixel line in the line view. Other items get
// at most a small tick, and only in the line view, when their parent is an aggregate and bursts at
// another time.
void Timeline::drawCaliberItem(const Pixmap& area, const Scale& sc, const SobInstance& item,
                               const ItemGeometry& g, bool selected, int32_t viewMode) const {
    if (IsTopLevel(item)) {
        engine_->drawCaliberMarker(area, Vec2{static_cast<float>(g.bx), static_cast<float>(g.y)},
                                   item.sobDefId(), kCaliberMarkerSize, selected, false,
                                   item.caliber());
        if (viewMode != TimelineLineView) return;
        if (selected) {
            BlendRect(area, g.lx, g.y, g.ex - g.lx, 1, kSelectedLine);
        } else {
            AddRect(area, g.lx, g.y, g.ex - g.lx, 1,
                    static_cast<uint32_t>(item.caliberColors()[0]) & 0xFFFFFFu);
        }
        return;
    }
    if (viewMode != TimelineLineView) return;
    const SobInstance* parent = instanceById(item.parentId());
    if (parent == nullptr || !IsAggregate(*parent)) return;
    const int64_t burst = BurstTu(item);
    const int64_t parentLaunch = parent->launchTime();
    if (burst == BurstTu(*parent)) return;
    // Measured from the parent's launch; a burst earlier than that is placed at the launch itself.
    const int32_t x =
        sc.x(parentLaunch) +
        Rounded(sc.p * static_cast<float>(std::max<int64_t>(0, burst - parentLaunch)));
    if (x < 0) return;
    BlendRect(area, x, g.y - 2, 1, 5, selected ? kSelectedLine : kMemberTick);
}
