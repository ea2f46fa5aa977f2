// Timeline: the time strip drawn under the show view of an open show: its fireworks as bars,
// lines or markers along the time axis, the ruler, the numbered cue markers, the music's levels,
// the playhead, the selected range and a scroll bar with two arrow buttons. The application owns
// one per open show, feeds it the pointer and calls render once a frame.
//
// Three units of time: Tu (1/1800 s, the engine's); steps of 90 Tu, in which the length, the
// scroll position and the visible length are kept; centiseconds (18 Tu), in which the cursor is.
// Most of the picture changes rarely, so it is drawn into a background kept between frames and
// rebuilt only when something it shows changed; every frame copies it and draws the overlays.
//
// The operations are spread over files: Timeline.cpp (view state, conversions, layout, arrows,
// audio levels), TimelineBackground.cpp (the render entry and the background),
// TimelineOverlays.cpp (range, details, timing marks, labels, cursor), TimelineScrollBar.cpp and
// TimelineHitTesting.cpp.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <span>
#include <unordered_map>
#include <vector>

#include "engine/EngineIds.h"
#include "maths/Common.h"
#include "maths/Vec2.h"
#include "maths/Vec3.h"
#include "pixmaps/Pixel.h"
#include "pixmaps/WindowPoint.h"
#include "rendering/ButtonRendererApi.h"

class FireworksEngineApi;
class PixelWindowApi;
class SobInstance;
class TimelineOpenShowApi;
struct Button;
struct Symbol;

// One cue marker of the show's list, in time order; its number on screen is its 1-based place.
struct TimelineCueMarker {
    int32_t id = 0;
    Tu timeTu = 0;
};
using TimelineCueMarkers = std::span<const TimelineCueMarker>;

// The scroll-bar pictures, in the order NewTimeline takes them (the timeline never frees them):
// the track's caps, the thumb's ends (active while their part is), the grip, and the arrows in
// their three looks. A null or empty image is missing.
enum TimelineImage : int32_t {
    TimelineTrackLeftCap = 0,
    TimelineThumbLeftActive = 1,
    TimelineTrackRightCap = 2,
    TimelineThumbRightActive = 3,
    TimelineThumbLeft = 4,
    TimelineThumbRight = 5,
    TimelineGrip = 6,
    TimelineGripActive = 7,
    TimelineLeftArrow = 8,
    TimelineLeftArrowPressed = 9,
    TimelineLeftArrowHovered = 10,
    TimelineRightArrow = 11,
    TimelineRightArrowPressed = 12,
    TimelineRightArrowHovered = 13,
};
inline constexpr int32_t kTimelineImageCount = 14;
using TimelineImages = std::array<const Pixmap*, kTimelineImageCount>;

enum TimelineViewMode : int32_t {
    TimelineEffectBars = 0,
    TimelineLineView = 1,
    TimelineIntensityView = 2,
};

// The active part of the scroll bar: none, the thumb's left end, its right end, its body.
enum TimelineScrollBarPart : int32_t {
    TimelineScrollBarNone = 0,
    TimelineThumbLeftEnd = 1,
    TimelineThumbRightEnd = 2,
    TimelineThumbBody = 3,
};

// The zoom table's row for a visible length: steps per minor tick, minor ticks per medium and per
// major tick, and every how many major labels one is emphasised.
struct TimelineRulerSpacing {
    int32_t minorSteps = 0;
    int32_t mediumRatio = 0;
    int32_t majorRatio = 0;
    int32_t emphasis = 0;
};

// What the hit tests give of an item; x values are pixels of the background.
struct TimelineItemFacts {
    SobInstanceId id = SobInstanceIdNull;
    int32_t sobDefId = 0;
    Vec2 burstPoint;
    bool selected = false;
    Vec3 launchOffset;  // of its first launch
    Symbol* label = nullptr;
    int32_t launchX = 0;
    int32_t width = 0;
    Tu burstTu = 0;
    int32_t cueMarkerId = 0;
};

// The layout for rows of 10-pixel item rows: the upper area (ruler, cue markers, items) is
// 10 x rows + 32 high, the label base line and the scroll bar's top lie at its bottom, and the
// scroll-bar strip adds 22, so four rows make 94 pixels.
int32_t TimelineItemAreaHeight(int32_t rows);
void TimelineLayoutForRows(int32_t rows, int32_t* itemAreaHeight, int32_t* labelBaseline,
                           int32_t* scrollBarTop, int32_t* totalHeight);

class Timeline final : public ButtonRendererApi {
public:
    // Visible lengths are kept between these (the longest just under an hour).
    static constexpr uint32_t kMinVisibleSteps = 40;
    static constexpr uint32_t kMaxVisibleSteps = 71999;
    // The thumb's track is the target's width less this.
    static constexpr int32_t kScrollTrackMargin = 235;

    Timeline(FireworksEngineApi* engine, PixelWindowApi* window, ShowId showId,
             const TimelineImages& images);
    ~Timeline() override;

    // ButtonRendererApi: the timeline draws its arrows from its images.
    void drawButton(const Button& button, const Pixmap& target, WindowPoint position,
                    WindowSize size, bool pressed, bool hovered,
                    const ButtonColours& colours) override;
    bool rendersButton(const Button&) const override { return true; }

    // Length, scroll and zoom, in steps. A new length re-clamps the scroll position and the
    // visible length and discards the audio levels read so far.
    void setLength(uint32_t steps);
    [[nodiscard]] uint32_t length() const { return length_; }
    void setScrollPosition(uint32_t step);
    [[nodiscard]] uint32_t scrollPosition() const { return scrollPosition_; }
    [[nodiscard]] uint32_t clampScrollPosition(uint32_t step) const;
    void setVisibleLength(uint32_t steps);
    [[nodiscard]] uint32_t visibleLength() const { return visibleLength_; }
    [[nodiscard]] uint32_t clampVisibleLength(uint32_t steps) const;
    [[nodiscard]] static TimelineRulerSpacing rulerSpacing(uint32_t visibleSteps);

    // The cursor, in centiseconds: never below 5 nor beyond the length.
    void setCursorTicks(int32_t centiseconds);
    [[nodiscard]] int32_t cursorTicks() const { return cursorCentiseconds_; }
    [[nodiscard]] int32_t clampCursorTicks(int32_t centiseconds) const;
    [[nodiscard]] int32_t clampToVisibleTicks(int32_t centiseconds) const;
    [[nodiscard]] int32_t cursorX() const;

    // Conversions between time and pixels of the background: the first visible time is x = 0
    // and the end of the visible range x = W - 1. Those that need a background fail (1, or 0 for
    // xInBackground, stepsPerPixel and stepsPerScrollPixel) before the first render and while
    // the length is 0.
    [[nodiscard]] float xAtTime(Tu tu) const;
    [[nodiscard]] int32_t xInBackground(Tu tu) const;
    // The time under pixel x of a width, snapped down to a multiple of 18 Tu; 0 for widths of 0
    // or 1.
    [[nodiscard]] Tu timeAtX(int32_t x, int32_t width) const;
    Result timePerPixel(float* out) const;
    [[nodiscard]] float timePerPixelOrOne() const;
    [[nodiscard]] float stepsPerPixel() const;
    Result backgroundWidth(int32_t* out) const;
    [[nodiscard]] float stepsPerScrollPixel() const;
    // The thumb in the target the timeline is drawn into; all zero without a track or a length.
    void scrollThumbRect(WindowPoint* position, WindowSize* size, const Pixmap& target) const;

    // Layout of the last render.
    [[nodiscard]] int32_t rows() const { return rows_; }
    [[nodiscard]] int32_t itemAreaHeight() const { return itemAreaHeight_; }
    [[nodiscard]] int32_t labelBaseline() const { return labelBaseline_; }
    [[nodiscard]] int32_t scrollBarTop() const { return scrollBarTop_; }
    [[nodiscard]] int32_t totalHeight() const { return totalHeight_; }
    // Pixels between the rows of a group of n items: 10 while they fit, else squeezed so that
    // the group spans the rows from the lowest to the highest.
    [[nodiscard]] int32_t rowSpacing(int32_t n) const;
    [[nodiscard]] bool isInTrackArea(WindowSize size, WindowPoint point) const;
    [[nodiscard]] bool isInHeaderArea(WindowSize size, WindowPoint point) const;

    // While the owner drags, the rows are not reassigned; the end of a drag rebuilds.
    void setDragging(bool dragging);
    [[nodiscard]] bool isDragging() const { return dragging_; }
    [[nodiscard]] bool wantsNextItem() const { return false; }
    [[nodiscard]] bool wantsPreviousItem() const { return false; }
    [[nodiscard]] bool scrollBarActive() const { return scrollBarActive_; }

    // The scroll arrows.
    void handleArrowMouse(WindowPoint point, bool buttonDown, bool reset);
    [[nodiscard]] bool hitsArrow(WindowPoint point) const;
    [[nodiscard]] bool arrowHighlighted() const;
    [[nodiscard]] bool arrowClicked() const;
    [[nodiscard]] bool arrowHeld() const;
    [[nodiscard]] bool leftArrowHovered() const;
    [[nodiscard]] bool rightArrowHovered() const;
    [[nodiscard]] const Button& leftArrow() const { return *leftArrow_; }
    [[nodiscard]] const Button& rightArrow() const { return *rightArrow_; }

    // The music's level envelope, one byte per quarter step, read from the engine in pieces of at
    // most 80 steps; the application calls flushStepMarks until it is full.
    void clearStepMarks();
    void flushStepMarks();
    [[nodiscard]] std::span<const uint8_t> audioLevels() const {
        return {audioLevels_.get(), audioLevelsSize_};
    }
    [[nodiscard]] uint32_t audioLevelsFilled() const { return audioLevelsFilled_; }

    // Draws the timeline into its rectangle (target): the background, kept while nothing it
    // shows changed, then the overlays. inset: the selected range lies that far inside; playing:
    // nothing is drawn as selected; scrollBarPart: the active part; the selected range from
    // rangeStartTu to rangeEndTu (none when equal); draggedCueMarker: the cue marker being
    // dragged or null; cueMarkerId: a highlighted marker, 0 for none; rangeActive: draw its band
    // and length; openShow: the rows and the launch-position labels (4 rows and no labels
    // without one); hoveredItem: the item under the pointer or null; groupTiming: with Ctrl held,
    // time the whole selection.
    void render(int32_t inset, bool playing, int32_t scrollBarPart, bool showCursorLine,
                const Pixmap& target, bool overlays, TimelineCueMarkers cueMarkers, Tu rangeStartTu,
                Tu rangeEndTu, const TimelineCueMarker* draggedCueMarker, int32_t cueMarkerId,
                bool rangeActive, int32_t viewMode, const TimelineOpenShowApi* openShow,
                const SobInstance* hoveredItem, bool itemDragActive, bool groupTiming);
    [[nodiscard]] const Pixmap& background() const { return background_; }
    [[nodiscard]] int32_t selectedCount() const { return selectedCount_; }
    [[nodiscard]] int32_t hiddenCount() const { return hiddenCount_; }

    // Hit tests (TimelineHitTesting.cpp), in pixels of the upper area. hitTest: the top-level item
    // whose bar (unless mode is 2) or dot lies under the point, the nearer dot winning; 1 when
    // none. itemInfoAt: the same facts for an item by id. labelAtPoint: the cue marker whose
    // numbered flag covers the point of an area at origin of that size.
    Result hitTest(Vec2 point, int32_t mode, TimelineItemFacts* facts) const;
    Result itemInfoAt(SobInstanceId id, TimelineItemFacts* facts) const;
    Result labelAtPoint(Vec2 point, TimelineCueMarkers cueMarkers, WindowPoint origin,
                        WindowSize size, const TimelineCueMarker** marker) const;

private:
    // The scale of the background (W its width): p pixels per Tu and the left edge s.
    struct Scale {
        float p = 0.0f;
        int32_t s = 0;
        int32_t width = 0;
        [[nodiscard]] int32_t x(int64_t tu) const;
    };
    // One item as the drawing reads it.
    struct ItemGeometry {
        int32_t lx = 0;
        int32_t bx = 0;
        int32_t ex = 0;
        int32_t y = 0;
    };
    struct Dot {
        int32_t x;
        int32_t y;
        bool selected;
    };
    struct RowGroup {
        int32_t count = 0;
        int32_t top = -1;
        int32_t spacing = 0;
        int32_t numbered = 0;
    };
    struct Label {
        int32_t x;
        int32_t kind;
        int32_t minutes;
        int32_t seconds;
        bool emphasised;
    };
    // The render arguments the overlays read.
    struct Overlays {
        int32_t inset = 0;
        int32_t scrollBarPart = 0;
        bool showCursorLine = false;
        bool overlays = false;
        TimelineCueMarkers cueMarkers;
        Tu rangeStartTu = 0;
        Tu rangeEndTu = 0;
        const TimelineCueMarker* draggedCueMarker = nullptr;
        int32_t cueMarkerId = 0;
        bool rangeActive = false;
        int32_t viewMode = 0;
        const TimelineOpenShowApi* openShow = nullptr;
        const SobInstance* hoveredItem = nullptr;
        bool itemDragActive = false;
        bool groupTiming = false;
    };

    [[nodiscard]] bool hasScale() const;
    // The visible range of times, [start, end), at 90 Tu a step.
    [[nodiscard]] int64_t visibleStartTu() const { return int64_t{scrollPosition_} * 90; }
    [[nodiscard]] int64_t visibleEndTu() const {
        return (int64_t{scrollPosition_} + visibleLength_) * 90;
    }
    [[nodiscard]] Scale scale() const;
    [[nodiscard]] Scale scaleForWidth(int32_t width) const;
    [[nodiscard]] ItemGeometry geometryOf(const Scale& scale, const SobInstance& item) const;
    [[nodiscard]] int32_t rowOffsetOf(const SobInstance& item) const;
    [[nodiscard]] bool passesHiddenSetFilter(SobInstanceId id) const;
    [[nodiscard]] SobInstance* instanceById(SobInstanceId id) const;
    // Calls visit for every item of the engine's iteration of the filter kind until it answers
    // false.
    template <class Visit>
    void forEachItem(int32_t filter, Visit&& visit) const;

    // The background (TimelineBackground.cpp).
    void renderBackground(const Pixmap& area, TimelineCueMarkers cueMarkers, int32_t viewMode);
    void drawBackgroundBands(const Pixmap& area) const;
    void drawRuler(const Pixmap& area);
    void drawCueMarkers(const Pixmap& area, TimelineCueMarkers cueMarkers) const;
    void drawAudioLevels(const Pixmap& area, int32_t viewMode) const;
    void assignRows();
    void drawItems(const Pixmap& area, int32_t viewMode);
    void drawItemBar(const Pixmap& area, const SobInstance& item, const ItemGeometry& g,
                     bool selected) const;
    void drawCaliberItem(const Pixmap& area, const Scale& scale, const SobInstance& item,
                         const ItemGeometry& g, bool selected, int32_t viewMode) const;
    static void drawBar(const Pixmap& area, const ItemGeometry& g, uint32_t fill, uint32_t edge);

    // The overlays (TimelineOverlays.cpp).
    void drawOverlays(const Pixmap& target, const Pixmap& area, const Overlays& o);
    bool drawDetails(const Pixmap& area, const Overlays& o, bool ctrlHeld) const;
    void drawSelectionRange(const Pixmap& area, int32_t inset, Tu start, Tu end, bool rangeActive,
                            bool showLines) const;
    void drawItemDetail(const Pixmap& area, const SobInstance& item,
                        const TimelineOpenShowApi* openShow, bool withTimeLine, int32_t yOffset,
                        int32_t style) const;
    void drawLaunchPositionLabel(const Pixmap& area, const SobInstance& item,
                                 const TimelineOpenShowApi& openShow, const ItemGeometry& g,
                                 int32_t textEnd) const;
    void drawOthersCount(const Pixmap& area, const SobInstance& item) const;
    void drawAggregateMemberLines(const Pixmap& area, const SobInstance& item) const;
    void drawCueMarkerDetail(const Pixmap& area, TimelineCueMarkers cueMarkers, int32_t id,
                             bool hovered, bool dragged, const TimelineOpenShowApi* openShow,
                             int32_t viewMode, int32_t style) const;
    void drawTimingMarks(const Pixmap& area, Tu launch, Tu prefire, Tu life) const;
    void drawGroupTimingMarks(const Pixmap& area, Tu burstTu, bool matchBurst, bool selectedOnly,
                              int32_t cueMarkerId) const;
    static void drawDurationLabel(const Pixmap& area, int32_t x, double seconds, bool preferDecimal,
                                  bool rightAlign, int32_t y, bool withUnitMark, bool topBox);
    void drawTimeLabel(const Pixmap& area, int32_t x, int32_t centiseconds) const;
    void drawTimeLine(const Pixmap& area, Tu tu, bool withLabel, int32_t top) const;
    void drawLengthLabel(const Pixmap& area) const;
    void drawSelectionCounts(const Pixmap& area) const;
    void drawCursor(const Pixmap& area, bool showCursorLine, bool withLabel) const;

    // The scroll-bar strip (TimelineScrollBar.cpp).
    void drawScrollBar(const Pixmap& strip, const Pixmap& target, int32_t scrollBarPart,
                       int32_t thumbX, int32_t thumbWidth);
    [[nodiscard]] const Pixmap* image(int32_t which) const;

    uint32_t length_ = 0;
    int32_t cursorCentiseconds_ = 5;
    uint32_t scrollPosition_ = 0;
    int32_t viewMode_ = TimelineLineView;
    std::unique_ptr<uint8_t[]> audioLevels_;
    uint32_t audioLevelsSize_ = 0;
    uint32_t audioLevelsFilled_ = 0;
    uint32_t visibleLength_ = kMinVisibleSteps;
    bool dragging_ = false;
    bool backgroundStale_ = false;
    bool scrollBarActive_ = false;
    Pixmap background_;
    // Top-level item id to its row offset in pixels above the base line; built with the
    // background, kept while dragging.
    std::unordered_map<SobInstanceId, int32_t> rowOffsets_;
    bool hasRowTable_ = false;
    bool cachedPlaying_ = false;
    uint32_t cachedVisibleLength_ = 0;
    int32_t selectedCount_ = 0;
    int32_t hiddenCount_ = 0;
    int32_t cachedScriptUpdateCount_ = -1;
    int32_t cachedSelectionUpdateCount_ = -1;
    int32_t cachedHiddenUpdateCount_ = -1;
    FireworksEngineApi* engine_;
    PixelWindowApi* window_;
    ShowId showId_;
    TimelineImages images_;
    int32_t rows_ = 0;
    int32_t itemAreaHeight_ = 0;
    int32_t labelBaseline_ = 0;
    int32_t scrollBarTop_ = 0;
    int32_t totalHeight_ = 0;
    Button* leftArrow_ = nullptr;
    Button* rightArrow_ = nullptr;
    // Scratch of the background build, kept so that a rebuild allocates nothing once grown.
    std::unordered_map<int64_t, RowGroup> groups_;
    std::vector<Dot> dots_;
    std::vector<Label> labels_;
};

// A new timeline of the show with the initial view state and its two arrow buttons; the images
// may be missing (all null: the scroll strip stays plain).
Timeline* NewTimeline(FireworksEngineApi* engine, PixelWindowApi* window, ShowId showId,
                      const TimelineImages& images);
// Frees the timeline with its buffers, background and arrow buttons; nothing for null.
void DeleteTimeline(Timeline* timeline);
