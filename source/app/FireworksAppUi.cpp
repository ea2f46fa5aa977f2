// FireworksApp: what the user sees and touches. Each frame is the active show's picture with its
// timeline along the bottom of the client area and the player controls over both; the mouse
// drives the player buttons, the wind and zoom sliders, the timeline's arrows, thumb and
// playhead, and picks the timeline's items: the one under the pointer shows its details, a click
// selects it and a double click asks the page to edit it. The same calls serve every window the
// application draws into: the plug-in's and the stand-alone player's.
#include <algorithm>
#include <cmath>

#include "app/FireworksApp.h"
#include "app/MenuCommands.h"
#include "engine/FireworksEngineApi.h"
#include "engine/SimulationUpdateMode.h"
#include "pixmaps/Pixel.h"
#include "platform/PixelWindowApi.h"
#include "platform/UiEvent.h"
#include "platform/Win32Input.h"
#include "rendering/Button.h"
#include "values/Log.h"

namespace {

constexpr Tu kStepTu = 90;
constexpr Tu kCentisecondTu = 18;
// The selected range lies one pixel inside the timeline's upper area.
constexpr int32_t kRangeInset = 1;
// An arrow click scrolls a tenth of the visible length.
constexpr uint32_t kArrowScrollDivisor = 10;
// A launch position is under the pointer within this many pixels of its marker.
constexpr float kLaunchPositionReach = 10.0f;
// A new show's timeline is two minutes long; shows never get a shorter one.
constexpr uint32_t kLeastTimelineSteps = 2400;

bool LeftButtonDown(const UiEvent& event, bool wasDown) {
    if (event.kind == UiEventMouseMove) return (event.buttons & MouseButtonLeft) != 0;
    if (event.button != MouseButtonLeft) return wasDown;
    return event.action == MouseActionDown || event.action == MouseActionDoubleClick;
}

WindowPoint Offset(WindowPoint point, WindowPoint origin) {
    return {point.x - origin.x, point.y - origin.y};
}

// A pixmap of the size without pixels, for the timeline's geometry queries.
Pixmap Extent(int32_t width, int32_t height) {
    Pixmap extent;
    extent.width = width;
    extent.height = height;
    return extent;
}

// The top-level item whose bar or dot lies under a point of the timeline's strip; null for none
// and for points outside its upper area. The intensity view draws no bars, so there only the dots
// are hit.
SobInstanceId TimelineItemAt(const OpenShowControls& controls, WindowPoint inTimeline) {
    const Timeline& timeline = *controls.timeline;
    if (inTimeline.y < 0 || inTimeline.y >= timeline.itemAreaHeight()) return SobInstanceIdNull;
    TimelineItemFacts facts;
    const Vec2 at{static_cast<float>(inTimeline.x), static_cast<float>(inTimeline.y)};
    if (timeline.hitTest(at, controls.viewMode, &facts) != Ok) return SobInstanceIdNull;
    return facts.id;
}

}  // namespace

const TimelineImages& FireworksApp::timelineImages() {
    // Loaded once, for every open show's timeline.
    if (scrollImages_ == nullptr) scrollImages_ = std::make_unique<TimelineScrollImages>();
    return scrollImages_->images();
}

Result FireworksApp::setViewSize(WindowSize size) {
    if (size.width <= 0 || size.height <= 0) {
        LogWcs(L"The application's view size must be positive; the size is ignored.\n");
        return 1;
    }
    // The engine keeps the timeline's rows free below every show's sky.
    return engine_->setViewSize(size);
}

bool FireworksApp::activeShowLayout(WindowSize client, ShowLayout* layout) {
    const ShowId show = engine_->activeShowId();
    const OpenShow* record = openShowFor(show);
    if (record == nullptr || record->controls() == nullptr || layout == nullptr) return false;
    int32_t itemArea = 0;
    int32_t baseline = 0;
    int32_t scrollBarTop = 0;
    TimelineLayoutForRows(record->timelineScale(), &itemArea, &baseline, &scrollBarTop,
                          &layout->timelineHeight);
    layout->timelineTop = std::max(0, client.height - layout->timelineHeight);
    if (engine_->viewClientRect(show, &layout->viewOrigin, &layout->viewSize, client) != Ok) {
        // Without the engine's view the sky is all that lies above the timeline.
        layout->viewOrigin = {};
        layout->viewSize = {client.width, layout->timelineTop};
    }
    return true;
}

std::vector<TimelineCueMarker> FireworksApp::timelineCueMarkers(const OpenShow& record) const {
    std::vector<TimelineCueMarker> markers;
    for (const CueMarker& marker : record.cueMarkers()) markers.push_back({marker.id, marker.time});
    std::sort(markers.begin(), markers.end(),
              [](const TimelineCueMarker& a, const TimelineCueMarker& b) {
                  return a.timeTu != b.timeTu ? a.timeTu < b.timeTu : a.id < b.id;
              });
    return markers;
}

void FireworksApp::render(const Pixmap& pixmap) {
    engine_->renderTimingView(pixmap);
    const ShowId show = engine_->activeShowId();
    OpenShow* record = openShowFor(show);
    ShowLayout layout;
    if (record == nullptr || !activeShowLayout({pixmap.width, pixmap.height}, &layout)) return;
    OpenShowControls& controls = *record->controls();
    Timeline& timeline = *controls.timeline;
    const bool playing = engine_->isPlaying(show);
    timeline.setCursorTicks(engine_->activeShowPlayheadPosition(show) / kCentisecondTu);
    const std::vector<TimelineCueMarker> markers = timelineCueMarkers(*record);
    SobInstance* hovered = nullptr;
    if (hoveredItem_ != SobInstanceIdNull &&
        engine_->sobInstanceFromId(show, hoveredItem_, &hovered) != Ok) {
        // Deleted since the pointer was last over it.
        hovered = nullptr;
        hoveredItem_ = SobInstanceIdNull;
    }
    const Pixmap strip =
        pixmap.clipRect(0, layout.timelineTop, pixmap.width, layout.timelineHeight);
    timeline.render(kRangeInset, playing, scrollBarPart_, false, strip, true, markers, 0, 0,
                    nullptr, 0, false, controls.viewMode, record, hovered, false, false);
    controls.readSliderValues(show);
    controls.button(PlayerButtonPlayPause).imageSetIndex = playing ? kPauseImageSet : 0;
    controls.button(PlayerButtonViewMode).imageSetIndex = controls.viewMode;
    const Pixmap view = pixmap.clipRect(layout.viewOrigin.x, layout.viewOrigin.y,
                                        layout.viewSize.width, layout.viewSize.height);
    record->render(view, true, controls.slidersHidden, true, pixmap, layout.timelineTop, true);
}

void FireworksApp::onUiEvent(const UiEvent& event) {
    switch (event.kind) {
        case UiEventKey:
            // The engine's debug keys stay where they were before the application took the window.
            engine_->onDebugKey(event);
            return;
        case UiEventCommand:
            runMenuCommand(event.commandId);
            return;
        case UiEventMouseMove:
        case UiEventMouseButton:
            pointer_ = event.point;
            leftDown_ = LeftButtonDown(event, leftDown_);
            followPointer(event.point, leftDown_,
                          event.kind == UiEventMouseButton && event.button == MouseButtonLeft &&
                              event.action == MouseActionDoubleClick);
            followDrop(event);
            return;
        default:
            return;
    }
}

void FireworksApp::followPointer(WindowPoint point, bool leftDown, bool doubleClick) {
    const ShowId show = engine_->activeShowId();
    OpenShow* record = openShowFor(show);
    ShowLayout layout;
    if (record == nullptr || !activeShowLayout(clientSize(), &layout)) return;
    OpenShowControls& controls = *record->controls();
    bool changed = false;
    int32_t clicked = -1;
    for (int32_t which = 0; which < kPlayerButtonCount; ++which) {
        Button& button = controls.button(which);
        button.handleMouse(point, leftDown, false);
        changed = changed || button.changed;
        if (button.clicked) clicked = which;
    }
    // The sliders lie in the view; a drag moves the wind or the scene height at once.
    const WindowPoint inView = Offset(point, layout.viewOrigin);
    Button& wind = *controls.windSlider;
    wind.handleMouse(inView, leftDown, false);
    if (wind.held && wind.clicked) {
        Vec3 target = engine_->viewTarget(show);
        target.x = WindFromCenteredUnit(wind.value);
        engine_->setViewTarget(show, target);
    }
    Button& zoom = *controls.zoomSlider;
    zoom.handleMouse(inView, leftDown, false);
    if (zoom.held && zoom.clicked) {
        engine_->setSceneHeight(show, SceneHeightFromFadeFactor(zoom.value));
    }
    changed = changed || wind.changed || zoom.changed;
    followTimeline(*record, layout, point, leftDown, doubleClick);
    setInteractive(wind.held || zoom.held || draggingTimeline());
    if (clicked >= 0) pressPlayerButton(show, controls, clicked);
    if ((changed || clicked >= 0 || draggingTimeline()) && window_ != nullptr) {
        window_->invalidate();
    }
}

void FireworksApp::followTimeline(OpenShow& record, const ShowLayout& layout, WindowPoint point,
                                  bool leftDown, bool doubleClick) {
    Timeline& timeline = *record.controls()->timeline;
    const WindowPoint inTimeline{point.x, point.y - layout.timelineTop};
    const int32_t width = clientSize().width;
    // While the thumb or the playhead is dragged the item passed over is not hovered.
    const SobInstanceId underPointer =
        draggingTimeline() ? SobInstanceIdNull : TimelineItemAt(*record.controls(), inTimeline);
    if (underPointer != hoveredItem_) {
        hoveredItem_ = underPointer;
        if (window_ != nullptr) window_->invalidate();
    }
    timeline.handleArrowMouse(inTimeline, leftDown, false);
    const uint32_t arrowStep = std::max(1u, timeline.visibleLength() / kArrowScrollDivisor);
    const uint32_t scroll = timeline.scrollPosition();
    if (timeline.leftArrow().clicked) {
        timeline.setScrollPosition(scroll > arrowStep ? scroll - arrowStep : 0);
    }
    if (timeline.rightArrow().clicked) timeline.setScrollPosition(scroll + arrowStep);
    if (!leftDown) {
        timelineDrag_ = TimelineDrag::None;
    } else if (timelineDrag_ == TimelineDrag::Thumb) {
        const float steps =
            static_cast<float>(inTimeline.x - dragStartX_) * timeline.stepsPerScrollPixel();
        const int64_t to = int64_t{dragStartScroll_} + std::lround(steps);
        timeline.setScrollPosition(static_cast<uint32_t>(std::max<int64_t>(0, to)));
    } else if (timelineDrag_ == TimelineDrag::Playhead) {
        setPlayhead(record.showId(),
                    timeline.timeAtX(std::clamp(inTimeline.x, 0, width - 1), width));
    }
    WindowPoint thumb;
    WindowSize thumbSize;
    timeline.scrollThumbRect(&thumb, &thumbSize, Extent(width, layout.timelineHeight));
    const bool overThumb = IsPointInRect(inTimeline, thumb, thumbSize);
    const bool pressed = leftDown && timelineDrag_ == TimelineDrag::None;
    if (pressed && overThumb && !timeline.hitsArrow(inTimeline)) {
        timelineDrag_ = TimelineDrag::Thumb;
        dragStartX_ = inTimeline.x;
        dragStartScroll_ = timeline.scrollPosition();
    } else if (pressed && underPointer != SobInstanceIdNull && !timeline.arrowHeld()) {
        timelineDrag_ = TimelineDrag::Item;
        pressTimelineItem(record.showId(), underPointer, doubleClick);
    } else if (pressed && inTimeline.y >= 0 && inTimeline.y < timeline.itemAreaHeight() &&
               point.x >= 0 && point.x < width && !timeline.arrowHeld()) {
        timelineDrag_ = TimelineDrag::Playhead;
        setPlayhead(record.showId(), timeline.timeAtX(point.x, width));
    }
    scrollBarPart_ = timelineDrag_ == TimelineDrag::Thumb || (!leftDown && overThumb)
                         ? TimelineThumbBody
                         : TimelineScrollBarNone;
}

void FireworksApp::pressTimelineItem(ShowId show, SobInstanceId id, bool doubleClick) {
    if (!mayEdit()) return;
    engine_->clearSelectionSet(show);
    engine_->addToSelectionSet(show, id, false, false);
    noteEditOperation();
    if (doubleClick) runMenuCommand(MenuCommandEditEditSimulation);
}

bool FireworksApp::draggingTimeline() const {
    return timelineDrag_ == TimelineDrag::Thumb || timelineDrag_ == TimelineDrag::Playhead;
}

void FireworksApp::setPlayhead(ShowId show, Tu time) {
    engine_->setActiveShowPlayheadPosition(show, time);
    if (OpenShow* record = openShowFor(show); record != nullptr && record->controls() != nullptr) {
        record->controls()->timeline->setCursorTicks(time / kCentisecondTu);
    }
}

void FireworksApp::pressPlayerButton(ShowId show, OpenShowControls& controls, int32_t button) {
    switch (button) {
        case PlayerButtonPlayPause:
            if (engine_->isPlaying(show)) {
                engine_->setActiveShowPlaying(show, false);
            } else {
                startPlaying(show);
            }
            break;
        case PlayerButtonRewind:
            setPlayhead(show, 0);
            controls.timeline->setScrollPosition(0);
            break;
        case PlayerButtonEnd:
            setPlayhead(show, engine_->activeShowDuration());
            break;
        case PlayerButtonNewTimeCue:
            addCueMarkerAtPlayhead(show);
            break;
        case PlayerButtonDeleteTimeCue:
            removeCueMarkerNearPlayhead(show);
            break;
        case PlayerButtonViewMode:
            controls.viewMode = (controls.viewMode + 1) % (TimelineIntensityView + 1);
            break;
        case PlayerButtonHeightAdjustment:
            controls.slidersHidden = !controls.slidersHidden;
            break;
        default:
            break;
    }
}

void FireworksApp::setInteractive(bool interactive) {
    const int32_t mode = interactive ? SimulationUpdateInteractive : SimulationUpdatePhysics;
    if (SimulationUpdateMode() == mode) return;
    SetSimulationUpdateMode(mode);
    engine_->rebuildSimulation();
}

int32_t FireworksApp::cursorShape(int32_t, int32_t, WindowPoint point) {
    if (timelineDrag_ == TimelineDrag::Playhead) return CursorResizeWestEast;
    const ShowId show = engine_->activeShowId();
    OpenShow* record = openShowFor(show);
    ShowLayout layout;
    if (record == nullptr || !activeShowLayout(clientSize(), &layout)) return CursorArrow;
    const OpenShowControls& controls = *record->controls();
    const WindowPoint inView = Offset(point, layout.viewOrigin);
    const WindowPoint inTimeline{point.x, point.y - layout.timelineTop};
    bool overControl =
        controls.windSlider->contains(inView) || controls.zoomSlider->contains(inView) ||
        controls.timeline->hitsArrow(inTimeline) || scrollBarPart_ != TimelineScrollBarNone;
    for (int32_t which = 0; which < kPlayerButtonCount; ++which) {
        overControl = overControl || controls.button(which).contains(point);
    }
    // A press over an item selects it instead of moving the playhead.
    if (overControl || TimelineItemAt(controls, inTimeline) != SobInstanceIdNull) return CursorHand;
    if (inTimeline.y >= 0 && inTimeline.y < controls.timeline->itemAreaHeight()) {
        return CursorResizeWestEast;
    }
    return CursorArrow;
}

Result FireworksApp::playheadTimelineFraction(ShowId show, float* fraction) {
    const OpenShow* record = openShowFor(show);
    if (record == nullptr || record->controls() == nullptr || fraction == nullptr) return 1;
    const Timeline& timeline = *record->controls()->timeline;
    const double start = static_cast<double>(timeline.scrollPosition()) * kStepTu;
    const double visible = static_cast<double>(timeline.visibleLength()) * kStepTu;
    *fraction = static_cast<float>(
        (static_cast<double>(engine_->activeShowPlayheadPosition(show)) - start) / visible);
    return Ok;
}

void FireworksApp::updateCurrentLaunchPosition(ShowId show) {
    OpenShow* record = openShowFor(show);
    ShowLayout layout;
    if (record == nullptr || show != engine_->activeShowId() ||
        !activeShowLayout(clientSize(), &layout)) {
        return;
    }
    // The nearest marker within reach of the pointer, in pixels of the client area.
    float nearest = kLaunchPositionReach * kLaunchPositionReach;
    for (const LaunchPosition& position : record->launchPositions()) {
        Vec2 screen;
        if (engine_->clientPosFromPos(show, position.position(), &screen) != Ok) continue;
        const float dx = screen.x + static_cast<float>(layout.viewOrigin.x - pointer_.x);
        const float dy = screen.y + static_cast<float>(layout.viewOrigin.y - pointer_.y);
        if (dx * dx + dy * dy > nearest) continue;
        nearest = dx * dx + dy * dy;
        record->setSelectedLaunchPosId(position.id());
    }
}

void FireworksApp::updateTimeline() {
    const ShowId show = engine_->activeShowId();
    OpenShow* record = openShowFor(show);
    if (record == nullptr || record->controls() == nullptr) return;
    // The show's own length when the page set one, else as far as its fireworks reach.
    const Tu length = showLengthTu(*record);
    Timeline& timeline = *record->controls()->timeline;
    timeline.setLength(std::max(kLeastTimelineSteps, static_cast<uint32_t>(length / kStepTu)));
    timeline.flushStepMarks();
}
