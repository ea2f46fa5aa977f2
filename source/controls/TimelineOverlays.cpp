// Timeline: the overlays drawn every frame over the copied background: the selected range, the
// details of the hovered or dragged item or cue marker, the timing marks shown while Ctrl is held,
// the scroll-bar strip, the show's length, the selection counts and the cursor.
#include <algorithm>
#include <cstdlib>
#include <cwchar>
#include <vector>

#include "controls/Timeline.h"
#include "controls/TimelineColours.h"
#include "controls/TimelineDrawing.h"
#include "controls/TimelineIteration.h"
#include "controls/TimelineOpenShowApi.h"
#include "definitions/Script.h"
#include "engine/EngineIds.h"
#include "platform/Win32Input.h"
#include "rendering/BitmapText.h"
#include "values/LocalizedString.h"
#include "values/Symbol.h"

using timeline::BlendRect;
using timeline::BurstTu;
using timeline::FillRect;
using timeline::IsAggregate;
using timeline::IsTopLevel;
using timeline::LifeEndTu;
using timeline::Rounded;

namespace {

// Paints the moving layer of the timeline in one pass per frame: drawOverlays draws the range,
// then one detail, the scroll strip, the corner labels and the cursor, so later steps cover
// earlier ones. drawDetails picks that detail from what is dragged, hovered or marked, and its
// result decides where the cursor's time appears. Item positions come from geometryOf and scale(),
// and the label helpers share the fixed text size and box colour. Searches over items go through
// forEachItem, whose visits only collect or draw and never start another walk.
constexpr int32_t kTextSize = 8;
constexpr uint32_t kBoxColour = 0x283024;
// Colours with a top alpha byte are for the blending calls, here white at 0x20 of 0xFF; the
// six-digit ones go to plain fills, bars and text.
constexpr uint32_t kBandColour = 0x20FFFFFF;
constexpr uint32_t kBandEdgeColour = 0x30FFFFFF;
constexpr uint32_t kCursorColour = 0xFFFFFF;
constexpr uint32_t kHoveredBar = 0xB02100;
constexpr uint32_t kSelectedHoveredBar = 0xFF4000;
constexpr uint32_t kHoveredBarEdge = 0x981405;
constexpr uint32_t kDetailTextColour = 0xFFFFFF;
constexpr uint32_t kOverflowShade = 0x80000000;
constexpr uint32_t kNegativeAimBox = 0x00A000;
constexpr uint32_t kPositiveAimBox = 0x0000C0;
constexpr uint32_t kNoAimBox = 0xA0A000;
constexpr uint32_t kMemberLineColour = 0x40E8C020;
constexpr uint32_t kHighlightLine = 0xFFD0D0D0;
constexpr uint32_t kHighlightBox = 0xFFD03010;
// How a single item is drawn, chosen apart from the view mode: a named effect bar, or the form
// drawCaliberItem gives.
constexpr int32_t kEffectBarStyle = 1;
constexpr int32_t kCaliberStyle = 2;

uint32_t LabelText() {
    return TimelineColour(TimelineLabelTextColour);
}

// Multiplies in 64 bits before dividing, so a late time does not overflow; the division drops any
// fraction of a centisecond.
int32_t CentisecondsOf(int64_t tu) {
    return static_cast<int32_t>(tu * 100 / TuPerSecond);
}

}  // namespace

void Timeline::drawOverlays(const Pixmap& target, const Pixmap& area, const Overlays& o) {
    const bool ctrlHeld = (ModifierKeyState() & ModifierControl) != 0;
    // The range's top line and brackets share the top rows with the timing marks, so they are left
    // out when Ctrl is held over an item or with a dragged marker.
    drawSelectionRange(area, o.inset, o.rangeStartTu, o.rangeEndTu, o.rangeActive,
                       !ctrlHeld || (o.draggedCueMarker == nullptr && o.hoveredItem == nullptr));
    const bool detailDrawn = o.overlays && drawDetails(area, o, ctrlHeld);
    WindowPoint thumb;
    WindowSize thumbSize;
    scrollThumbRect(&thumb, &thumbSize, target);
    // The strip starts right below the area and is 22 rows high, one for each row of the scroll
    // bar's colour table. It begins at column 0 of the target, so the thumb's x serves both.
    drawScrollBar(target.clipRect(0, area.height, target.width, 22), target, o.scrollBarPart,
                  thumb.x, thumbSize.width);
    // The length box alone takes 57 columns, so a smaller area gets neither corner label.
    if (area.height > 44 && area.width > 60) {
        drawLengthLabel(area);
        drawSelectionCounts(area);
    }
    // A drawn detail brings a time label on the same baseline as the cursor's, so the cursor's
    // label is held back then.
    drawCursor(area, o.showCursorLine, !detailDrawn);
}

// Exactly one of the details, by what is dragged, hovered or highlighted; true when one was drawn.
bool Timeline::drawDetails(const Pixmap& area, const Overlays& o, bool ctrlHeld) const {
    const int32_t style = o.viewMode == TimelineEffectBars ? kEffectBarStyle : kCaliberStyle;
    const SobInstance* hovered = o.hoveredItem;
    // In the line and intensity views the hovered item is also shown as an effect bar in the top
    // band.
    const auto secondEffectBar = [&] {
        // The offset area.height - 32 lifts the bar to y = itemAreaHeight_ - area.height + 11,
        // which is row 11 if the two heights are equal. The caller must have checked hovered, as
        // it is dereferenced here.
        if (o.viewMode == TimelineLineView || o.viewMode == TimelineIntensityView) {
            drawItemDetail(area, *hovered, o.openShow, false, area.height - 32, kEffectBarStyle);
        }
    };
    // The cases run from the most specific to the least: a dragged marker, a dragged item, an item
    // together with a marker, a marker alone, an item alone. Each returns, so the order decides
    // which one wins when several hold.
    if (o.draggedCueMarker != nullptr) {
        const int32_t markerStyle = o.viewMode == TimelineEffectBars ? kEffectBarStyle
                                    : (ctrlHeld || o.groupTiming)    ? kCaliberStyle
                                                                     : kEffectBarStyle;
        drawCueMarkerDetail(area, o.cueMarkers, o.draggedCueMarker->id, false, true, o.openShow,
                            o.viewMode, markerStyle);
        if (ctrlHeld) {
            // The marker's own time stands as the burst, and its id limits the span to the items
            // attached to it.
            drawGroupTimingMarks(area, o.draggedCueMarker->timeTu, false, false,
                                 o.draggedCueMarker->id);
        }
        return true;
    }
    if (hovered != nullptr && o.itemDragActive) {
        drawOthersCount(area, *hovered);
        drawItemDetail(area, *hovered, o.openShow, true, -1, style);
        drawAggregateMemberLines(area, *hovered);
        // The span covers the selected items, while the middle tick stays at the burst of the item
        // under the mouse. Marker id 0 means no limit by marker.
        if (ctrlHeld) {
            drawGroupTimingMarks(area, static_cast<Tu>(BurstTu(*hovered)), false, true, 0);
        } else {
            secondEffectBar();
        }
        return true;
    }
    if (hovered != nullptr && o.cueMarkerId != 0) {
        drawOthersCount(area, *hovered);
        drawCueMarkerDetail(area, o.cueMarkers, o.cueMarkerId, true, false, o.openShow, o.viewMode,
                            style);
        // No time line here, because the marker's detail has already drawn its own line and time
        // label.
        drawItemDetail(area, *hovered, o.openShow, false, -1, style);
        drawAggregateMemberLines(area, *hovered);
        if (ctrlHeld) {
            // The last argument is a length counted from the launch, not an end time, hence the
            // subtraction.
            drawTimingMarks(area, static_cast<Tu>(hovered->launchTime()), hovered->prefireTu(),
                            static_cast<Tu>(LifeEndTu(*hovered) - hovered->launchTime()));
        } else {
            secondEffectBar();
        }
        return true;
    }
    if (o.cueMarkerId != 0) {
        drawCueMarkerDetail(area, o.cueMarkers, o.cueMarkerId, true, false, o.openShow, o.viewMode,
                            kEffectBarStyle);
        return true;
    }
    // With nothing to show, false lets drawOverlays put the time label at the cursor.
    if (hovered == nullptr) return false;
    drawItemDetail(area, *hovered, o.openShow, true, -1, style);
    drawAggregateMemberLines(area, *hovered);
    drawOthersCount(area, *hovered);
    if (!ctrlHeld) {
        secondEffectBar();
    } else if (o.groupTiming) {
        drawGroupTimingMarks(area, static_cast<Tu>(BurstTu(*hovered)), false, true, 0);
    } else {
        drawTimingMarks(area, static_cast<Tu>(hovered->launchTime()), hovered->prefireTu(),
                        static_cast<Tu>(LifeEndTu(*hovered) - hovered->launchTime()));
    }
    return true;
}

// The range may run backwards. It is put in order for drawing, and swapped remembers the direction
// so that the duration goes on the left of a backward range and on the right of a forward one.
void Timeline::drawSelectionRange(const Pixmap& area, int32_t inset, Tu start, Tu end,
                                  bool rangeActive, bool showLines) const {
    const bool swapped = start > end;
    if (swapped) std::swap(start, end);
    if (start == end) return;
    const Pixmap inner =
        area.clipRect(inset, inset, area.width - 2 * inset, area.height - 2 * inset);
    int32_t x0 = Rounded(xAtTime(start));
    if (x0 >= inner.width) return;
    // A bracket marks a true end of the range, so this must be settled before x0 is clamped to the
    // visible edge; an end scrolled out of view gets none.
    const bool leftBracket = x0 >= 0;
    x0 = std::max(x0, 0);
    int32_t x1 = Rounded(xAtTime(end));
    if (x1 < 1) return;
    const bool rightBracket = x1 <= inner.width;
    x1 = std::min(x1, inner.width);
    // A range too short for one pixel has both ends in the same column and is not drawn.
    if (x0 >= x1) return;
    const uint32_t range = TimelineColour(TimelineRangeColour);
    if (showLines) {
        FillRect(inner, x0, 0, x1 - x0, 1, range);
        for (int32_t row = 1; row <= 3; ++row) {
            // Rows 1 to 3 are 5, 3 and 1 pixels wide, a small triangle pointing down. With x0 =
            // 100 they cover 101 to 105, 102 to 104, and 103.
            const int32_t width = 7 - 2 * row;
            if (leftBracket) FillRect(inner, x0 + row, row, width, 1, range);
            if (rightBracket) FillRect(inner, x1 - row - width, row, width, 1, range);
        }
    }
    if (!rangeActive) return;
    BlendRect(inner, x0, 0, x1 - x0, inner.height, kBandColour);
    // The edges are blended over the band already there, so they come out brighter than the band
    // itself.
    BlendRect(inner, x0, 0, 1, inner.height, kBandEdgeColour);
    BlendRect(inner, x1 - 1, 0, 1, inner.height, kBandEdgeColour);
    const double seconds = Rounded(static_cast<double>(end - start) / TuPerSecond * 100) / 100.0;
    drawDurationLabel(inner, swapped ? x0 - 4 : x1 + 4, seconds, true, swapped, 2, true, false);
}

// A duration as seconds with two decimals (and the seconds mark), or as a time code beyond a
// minute or when no decimal form is wanted, in a box of the label colours.
void Timeline::drawDurationLabel(const Pixmap& area, int32_t x, double seconds, bool preferDecimal,
                                 bool rightAlign, int32_t y, bool withUnitMark, bool topBox) {
    const int32_t centiseconds = Rounded(seconds * 100);
    // Exactly 60 seconds still reads 60.00; the time code begins above that.
    const bool timeCode = seconds > 60 || !preferDecimal;
    wchar_t text[32];
    // Written digit by digit, so that no locale can change the decimal point.
    const int32_t magnitude = std::abs(centiseconds);
    // The sign is chosen from the whole value because the integer part can lose it: -5
    // centiseconds gives 0 and 05, written as -0.05.
    std::swprintf(text, 32, centiseconds < 0 ? L"-%d.%02d" : L"%d.%02d", magnitude / 100,
                  magnitude % 100);
    const int32_t textWidth =
        timeCode ? TimeCodeWidth(kTextSize, centiseconds) : TextWidth(kTextSize, text);
    // The unit mark belongs to the decimal form alone and stands 3 pixels after the digits.
    const int32_t markWidth = !timeCode && withUnitMark ? UnitLabelWidth(UnitLabelSeconds) + 3 : 0;
    const int32_t width = textWidth + markWidth;
    // For right alignment x is the right end of the text and mark, so both widths must be known
    // before anything is drawn.
    if (rightAlign) x -= width;
    const int32_t boxWidth = timeCode ? width + 1 : width + 2;
    if (topBox) {
        // The tall box fills the top band's 16 rows whatever y is, to join the boxes of the timing
        // marks; the text still follows y.
        FillRect(area, x - 1, 0, boxWidth, 16, kBoxColour);
    } else {
        FillRect(area, x - 1, y + 3, boxWidth, 8, kBoxColour);
    }
    if (timeCode) {
        DrawTimeCode(area, x, y + 3, kTextSize, centiseconds, LabelText());
        return;
    }
    DrawText(area, x, y + 3, kTextSize, text, LabelText());
    if (withUnitMark) {
        DrawUnitLabel(area, x + textWidth + 3, y + 3, kTextSize, UnitLabelSeconds, LabelText());
    }
}

// The label's row depends on labelBaseline_ alone, so callers choose just the column. The text
// starts 4 pixels right of x, inside the box.
void Timeline::drawTimeLabel(const Pixmap& area, int32_t x, int32_t centiseconds) const {
    const int32_t width = TimeCodeWidth(kTextSize, centiseconds);
    FillRect(area, x + 1, labelBaseline_ - 12, width + 6, 10, kBoxColour);
    DrawTimeCode(area, x + 4, labelBaseline_ - 11, kTextSize, centiseconds, LabelText());
}

// Rows above top are left untouched: the item detail passes 16 to keep its line out of the top
// band, the cursor passes 0 for a full-height line.
void Timeline::drawTimeLine(const Pixmap& area, Tu tu, bool withLabel, int32_t top) const {
    const int32_t x = scale().x(tu);
    FillRect(area, x, top, 1, area.height - top, LabelText());
    if (withLabel) drawTimeLabel(area, x + 5, CentisecondsOf(tu));
}

// A negative yOffset keeps the item on its own row; zero or more places it that many pixels above
// the bottom row of the item area. The columns stay those of the item either way.
void Timeline::drawItemDetail(const Pixmap& area, const SobInstance& item,
                              const TimelineOpenShowApi* openShow, bool withTimeLine,
                              int32_t yOffset, int32_t style) const {
    const Scale sc = scale();
    ItemGeometry g = geometryOf(sc, item);
    if (yOffset >= 0) g.y = itemAreaHeight_ - 21 - yOffset;
    if (style == kCaliberStyle) {
        drawCaliberItem(area, sc, item, g, true, TimelineLineView);
    } else {
        const uint32_t bar = item.isSelected() ? kSelectedHoveredBar : kHoveredBar;
        drawBar(area, g, bar, kHoveredBarEdge);
        const wchar_t* name = item.displayName() != nullptr ? item.displayName()->name : L"Effect";
        const int32_t textEnd = g.lx + 4 + TextWidth(kTextSize, name);
        // A name longer than the bar gets a dark backing past the bar's end. With lx 100, ex 140
        // and a name 60 wide, textEnd is 164 and the shade covers 140 to 167, 4 pixels beyond the
        // text.
        if (textEnd > g.ex - 4) {
            BlendRect(area, g.ex, g.y - 5, textEnd - (g.ex - 4), 10, kOverflowShade);
        }
        DrawText(area, g.lx + 4, g.y - 4, kTextSize, name, kDetailTextColour);
        if (item.launchPosId() != 0 && openShow != nullptr) {
            // textEnd is passed on so that the label starts after an overflowing name instead of
            // covering it.
            drawLaunchPositionLabel(area, item, *openShow, g, textEnd);
        }
    }
    if (withTimeLine) drawTimeLine(area, static_cast<Tu>(BurstTu(item)), true, 16);
}

// The launch position's name, with the item's customised aim in whole degrees when it has one,
// after the bar (or before it when it would pass the right edge), coloured by the aim's side.
void Timeline::drawLaunchPositionLabel(const Pixmap& area, const SobInstance& item,
                                       const TimelineOpenShowApi& openShow, const ItemGeometry& g,
                                       int32_t textEnd) const {
    const wchar_t* name = nullptr;
    if (openShow.launchPosLabel(item.launchPosId(), &name) != Ok || name == nullptr) return;
    // An aim that rounds to 0 counts as none: no degrees are written and the neutral box colour is
    // used.
    const int32_t aim = Rounded(item.customizedLaunchAngle(true));
    wchar_t text[300];
    if (aim != 0) {
        // The name is cut at 255 characters, which leaves room in the 300 for the degrees, their
        // brackets and the terminator.
        std::swprintf(text, 300, L"%.255ls (%d\u00B0)", name, aim);
    } else {
        std::swprintf(text, 300, L"%.255ls", name);
    }
    const int32_t width = TextWidth(kTextSize, text) + 8;
    int32_t x = std::max(g.ex, textEnd);
    // The label moves to the left of the bar only if it fits there in full; otherwise it stays on
    // the right, even when it runs past the edge.
    if (x + width > area.width && g.lx - width >= 0) x = g.lx - width;
    const uint32_t box = aim < 0 ? kNegativeAimBox : aim > 0 ? kPositiveAimBox : kNoAimBox;
    FillRect(area, x, g.y - 5, width, 10, box);
    DrawText(area, x + 4, g.y - 4, kTextSize, text, kDetailTextColour);
}

// "(+n)" before the burst column: how many other top-level items burst with the hovered one.
void Timeline::drawOthersCount(const Pixmap& area, const SobInstance& item) const {
    const int64_t burst = BurstTu(item);
    std::vector<SobInstanceId> others;
    // The walk includes members, since a member can burst at this moment when its cake does not.
    // Returning true just moves on to the next item.
    forEachItem(ScriptFilterAll, [&](const SobInstance& other) {
        if (BurstTu(other) != burst || !passesHiddenSetFilter(other.id())) return true;
        // A member counts as its parent, once: a cake with three members bursting now adds 1. The
        // item's own members lead back to its id and add nothing.
        const SobInstanceId top = IsTopLevel(other) ? other.id() : other.parentId();
        if (top != item.id() && std::find(others.begin(), others.end(), top) == others.end()) {
            others.push_back(top);
        }
        return true;
    });
    if (others.empty()) return;
    wchar_t text[24];
    std::swprintf(text, 24, L"(+%d)", static_cast<int32_t>(others.size()));
    const int32_t t = TextWidth(kTextSize, text);
    const int32_t bx = geometryOf(scale(), item).bx;
    const int32_t h = area.height;
    // The box ends 3 columns short of the burst column, so it does not touch a line drawn there.
    FillRect(area, bx - 7 - t, h - 12, t + 4, 12, kBoxColour);
    DrawText(area, bx - 5 - t, h - 11, kTextSize, text, LabelText());
}

// Dashed lines at the bursts of a cake's or chain's members that burst apart from it.
void Timeline::drawAggregateMemberLines(const Pixmap& area, const SobInstance& item) const {
    if (!IsAggregate(item)) return;
    const Scale sc = scale();
    const int64_t launch = item.launchTime();
    const int64_t burst = BurstTu(item);
    const int32_t launchX = Rounded(xAtTime(static_cast<Tu>(launch)));
    forEachItem(ScriptFilterNoDeviceChainComponents, [&](const SobInstance& member) {
        if (member.parentId() != item.id() || !passesHiddenSetFilter(member.id())) return true;
        const int64_t memberBurst = BurstTu(member);
        // A member bursting with the cake would put its line on the cake's own burst column.
        if (memberBurst == burst) return true;
        // The offset is scaled from the launch, and a member that bursts before the launch is held
        // at the launch column.
        const int32_t x =
            launchX +
            Rounded(sc.p * static_cast<float>(std::max<int64_t>(0, memberBurst - launch)));
        area.drawVerticalRun(kMemberLineColour, x, 16, area.height - 32, PixelOpBlend, 2);
        return true;
    });
}

// Draws the marker's line, numbered flag and time, and while it is dragged in the effect-bar view
// also the items attached to it. A marker outside the visible time draws nothing, attached items
// included.
void Timeline::drawCueMarkerDetail(const Pixmap& area, TimelineCueMarkers cueMarkers, int32_t id,
                                   bool hovered, bool dragged, const TimelineOpenShowApi* openShow,
                                   int32_t viewMode, int32_t style) const {
    const int64_t first = visibleStartTu();
    const int64_t end = visibleEndTu();
    uint32_t number = 0;
    const TimelineCueMarker* found = nullptr;
    for (const TimelineCueMarker& marker : cueMarkers) {
        // The number shown is the marker's place in the list from 1, not its id, so markers
        // scrolled out of view must be counted too.
        ++number;
        if (marker.id == id && marker.timeTu >= first && marker.timeTu < end) {
            found = &marker;
            break;
        }
    }
    if (found == nullptr) return;
    const int32_t x = scale().x(found->timeTu);
    const int32_t b = std::max(NumberWidth(kTextSize, number) + 5, 8);
    BlendRect(area, x, 0, 1, area.height, kHighlightLine);
    // A dragged marker swaps the flag's two colours, and a one-digit flag is still at least 8
    // pixels wide with its line.
    BlendRect(area, x + 1, 0, b - 1, 16, dragged ? kHighlightLine : kHighlightBox);
    DrawNumber(area, x + 4, 1, kTextSize, number, dragged ? kHighlightBox : kHighlightLine);
    drawTimeLabel(area, x + 5, CentisecondsOf(found->timeTu));
    if (hovered || viewMode != TimelineEffectBars) return;
    // The items are gathered first and drawn after the walk, so the drawing calls run outside the
    // engine's one iteration.
    std::vector<const SobInstance*> attached;
    forEachItem(ScriptFilterRoots, [&](const SobInstance& item) {
        if (item.cueMarkerId() == id && passesHiddenSetFilter(item.id())) attached.push_back(&item);
        return true;
    });
    for (const SobInstance* item : attached) {
        drawItemDetail(area, *item, openShow, false, -1, style);
    }
}

// Drawn only while Ctrl is held: the launch, burst and end of a span of fireworks as ticks on a
// line in the top band, with their times.
void Timeline::drawTimingMarks(const Pixmap& area, Tu launch, Tu prefire, Tu life) const {
    // prefire and life both count from launch, so the three columns are launch, launch + prefire
    // and launch + life.
    const Scale sc = scale();
    const int32_t lx = sc.x(launch);
    const int32_t bx = sc.x(int64_t{launch} + prefire);
    const int32_t ex = sc.x(int64_t{launch} + life);
    if (ex < lx) return;
    FillRect(area, lx - 2, 0, bx - lx + 2, 16, kBoxColour);
    // The two boxes stop on either side of bx and leave the burst column itself visible.
    FillRect(area, bx + 1, 0, ex - bx + 1, 16, kBoxColour);
    drawDurationLabel(area, ex + 2, (int64_t{launch} + life) / double{TuPerSecond}, false, false, 2,
                      false, true);
    drawDurationLabel(area, lx - 2, launch / double{TuPerSecond}, false, true, 2, false, true);
    // A part of 25 pixels or less has no room for its duration and shows only its line and ticks.
    if (bx - lx > 25) {
        drawDurationLabel(area, bx - 5, prefire / double{TuPerSecond}, true, true, 5, true, false);
    }
    if (ex - bx > 25) {
        drawDurationLabel(area, bx + 7, std::max(0, life - prefire) / double{TuPerSecond}, true,
                          false, 5, true, false);
    }
    FillRect(area, lx, 4, bx - lx - 2, 1, LabelText());
    FillRect(area, bx + 2, 4, ex - bx - 2, 1, LabelText());
    // The ticks close both lines. With lx 100, bx 130 and ex 200 they stand at 100, 128, 132 and
    // 199, clear of the burst column.
    for (const int32_t tick : {lx, ex - 1, bx - 2, bx + 2})
        FillRect(area, tick, 2, 1, 5, LabelText());
}

// Joins the root items that pass the filters into one span, from the earliest launch to the latest
// end. The burst is the caller's and is not worked out from the items.
void Timeline::drawGroupTimingMarks(const Pixmap& area, Tu burstTu, bool matchBurst,
                                    bool selectedOnly, int32_t cueMarkerId) const {
    int64_t launch = INT64_MAX;
    int64_t end = INT64_MIN;
    forEachItem(ScriptFilterRoots, [&](const SobInstance& item) {
        if (!passesHiddenSetFilter(item.id())) return true;
        if (selectedOnly && !item.isSelected()) return true;
        if (cueMarkerId != 0 && item.cueMarkerId() != cueMarkerId) return true;
        if (matchBurst && BurstTu(item) != burstTu) return true;
        launch = std::min<int64_t>(launch, item.launchTime());
        end = std::max(end, LifeEndTu(item));
        return true;
    });
    // No item passed, so launch still holds its starting value; going on would subtract that
    // extreme value from the burst and narrow the result.
    if (launch == INT64_MAX) return;
    drawTimingMarks(area, static_cast<Tu>(launch), static_cast<Tu>(burstTu - launch),
                    static_cast<Tu>(end - launch));
}

// length_ counts 20 to the second, so 1200 becomes 6000 centiseconds, one minute. The box is a
// clip of its own, and the text is placed from its corner.
void Timeline::drawLengthLabel(const Pixmap& area) const {
    const Pixmap box = area.clipRect(area.width - 57, 0, 57, 13);
    box.fill(kBoxColour);
    DrawTimeCode(box, 3, 3, kTextSize, static_cast<int32_t>(int64_t{length_} * 100 / 20),
                 LabelText());
}

void Timeline::drawSelectionCounts(const Pixmap& area) const {
    const LocalizedString selected(L"{selectedDot}");
    const LocalizedString hidden(L"{hidden}");
    wchar_t text[500];
    // The hidden count is written only when something is hidden.
    if (hiddenCount_ != 0) {
        std::swprintf(text, 500, L"%d %ls (%d %ls)", selectedCount_, selected.cp1252Wcs,
                      hiddenCount_, hidden.cp1252Wcs);
    } else {
        std::swprintf(text, 500, L"%d %ls", selectedCount_, selected.cp1252Wcs);
    }
    FillRect(area, 10, 3, TextWidth(kTextSize, text) + 4, 8, kBoxColour);
    DrawText(area, 14, 3, kTextSize, text, LabelText());
}

// White marks at the top and mirrored at the bottom, the cursor's own column left clear.
void Timeline::drawCursor(const Pixmap& area, bool showCursorLine, bool withLabel) const {
    // An empty show has no cursor.
    if (length_ == 0) return;
    const int32_t x = cursorX();
    const int32_t h = area.height;
    const auto fillMirrored = [&](int32_t column, int32_t length) {
        FillRect(area, column, 0, 1, length, kCursorColour);
        FillRect(area, column, h - length, 1, length, kCursorColour);
    };
    // The inner columns are 32 rows long and the outer ones 16, so each mark narrows towards the
    // middle of the area.
    fillMirrored(x - 1, 32);
    fillMirrored(x + 1, 32);
    for (const int32_t column : {x - 3, x - 2, x + 2, x + 3}) fillMirrored(column, 16);
    if (withLabel) drawTimeLabel(area, x + 5, cursorCentiseconds_);
    if (showCursorLine) {
        // The line brings the label only if none was drawn above, so the time appears once. The
        // cursor is kept in centiseconds of 18 time units each: 250 becomes 4500.
        drawTimeLine(area, cursorCentiseconds_ * 18, !withLabel, 0);
    }
}
