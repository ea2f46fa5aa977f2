// OpenShow: the show's timeline and controls, their layout and drawing, the launch positions and
// the ground grid drawn over the show's view, and the show's menu item text.
#include <algorithm>
#include <cmath>
#include <iterator>

#include "app/OpenShow.h"
#include "app/OpenShowControls.h"
#include "engine/FireworksEngineApi.h"
#include "pixmaps/Pixel.h"
#include "rendering/BitmapText.h"
#include "rendering/Button.h"
#include "rendering/DimensionLine.h"
#include "values/Symbol.h"

namespace {

constexpr int32_t kTextSize = 8;
constexpr float kMetresPerFoot = 0.3048f;
// The timeline's rows while the show sets none.
constexpr int32_t kDefaultTimelineRows = 4;
constexpr WindowSize kPlayerButtonSize{20, 20};

// The player buttons in the order they are drawn, with their x in a target W wide: the play
// button at the left edge with rewind one pixel after it, the others right-aligned with a
// one-pixel gap.
struct PlayerButtonPlace {
    PlayerButton button;
    int32_t fromLeft;   // x when fromRight is false
    int32_t fromRight;  // W less this otherwise
};
// In a target 1000 wide the right-hand group stands at 896, 917, 938, 959 and 980: steps of 21, a
// 20-pixel button and its gap. A zero fromRight selects fromLeft, which puts play/pause at 0 and
// rewind at 21.
constexpr PlayerButtonPlace kPlayerButtonPlaces[] = {
    {PlayerButtonRewind, 21, 0},     {PlayerButtonEnd, 0, 104},
    {PlayerButtonNewTimeCue, 0, 83}, {PlayerButtonDeleteTimeCue, 0, 62},
    {PlayerButtonViewMode, 0, 20},   {PlayerButtonHeightAdjustment, 0, 41},
    {PlayerButtonPlayPause, 0, 0},
};

// The sliders in the view: both start 16 pixels down; the wind slider ends 15 pixels above the
// ground line at x = 12, the zoom slider 20 above it 37 pixels in from the right edge.
constexpr int32_t kSliderTop = 16;
constexpr int32_t kWindSliderX = 12;
constexpr int32_t kWindSliderEndAboveGround = 15;
constexpr int32_t kZoomSliderFromRight = 37;
constexpr int32_t kZoomSliderEndAboveGround = 20;

// The read-outs: 12 pixels above the knob; the height's text ends 19 pixels right of the knob's
// x, the wind's begins 2 pixels right of it.
constexpr int32_t kReadOutAboveKnob = 12;
constexpr int32_t kHeightTextEnd = 19;
constexpr int32_t kWindTextStart = 2;
constexpr int32_t kHeightLineFromRight = 10;
constexpr int32_t kHeightLineTop = 8;
constexpr int32_t kWindLineLeftOfSlider = 5;
constexpr int32_t kWindLineBelowEnd = 15;
constexpr int32_t kReadOutCapacity = 64;

// The ground grid: lines every 100 feet, 1000 feet deep and 500 feet to either side.
constexpr float kGridSpacing = 100.0f * kMetresPerFoot;
constexpr int32_t kGridDepthLines = 10;
constexpr int32_t kGridSideLines = 5;
constexpr uint32_t kGridColour = 0x40483C;

constexpr uint32_t kLaunchPositionLabelColour = 0xE8C020;
constexpr uint32_t kSelectedLaunchPositionLabelColour = 0xFFFFFF;
constexpr int32_t kLabelBelowMarker = 6;
constexpr int32_t kLabelRowHeight = 9;

// Rounds to the nearest pixel, halves away from zero, where a plain cast would cut towards zero
// and shift points left of or above the view the other way.
WindowPoint Rounded(Vec2 point) {
    return {static_cast<int32_t>(std::lround(point.x)), static_cast<int32_t>(std::lround(point.y))};
}

// The file name of a path: what follows its last separator.
const wchar_t* FileNamePart(const wchar_t* path) {
    const wchar_t* name = path;
    for (const wchar_t* c = path; *c != 0; ++c) {
        // Both kinds of slash count, so mixed paths work. The result points into the path given
        // and lives as long as it does; a path ending in a separator gives an empty name.
        if (*c == L'/' || *c == L'\\') name = c + 1;
    }
    return name;
}

}  // namespace

OpenShow::~OpenShow() = default;

std::unique_ptr<OpenShow> NewOpenShow(ShowId showId, FireworksEngineApi* engine,
                                      PixelWindowApi* window, const TimelineImages& images) {
    auto openShow = std::make_unique<OpenShow>(showId);
    openShow->makeControls(engine, window, images);
    return openShow;
}

// Until this has run, render and the drawing methods that need the engine return at once, because
// they reach the engine through the controls.
void OpenShow::makeControls(FireworksEngineApi* engine, PixelWindowApi* window,
                            const TimelineImages& images) {
    controls_ = std::make_unique<OpenShowControls>(engine, window, showId_, images);
    updateMenuItemText();
    assignLaunchPosBuckets();
}

void OpenShow::render(const Pixmap& view, bool drawControls, bool skipSliders,
                      bool drawLaunchPositions, const Pixmap& target, int32_t timelineTop,
                      bool timelineShown) {
    if (controls_ == nullptr) return;
    OpenShowControls& controls = *controls_;
    // Drawing order is stacking order: the grid goes down first, then the launch positions, and
    // the sliders with their read-outs on top.
    renderGroundGrid(view);
    if (drawLaunchPositions) {
        // Launch positions come, go and move between frames.
        assignLaunchPosBuckets();
        renderLaunchPosition(view);
    }
    if (timelineShown) {
        // The player buttons sit two pixels below the top of the timeline's scroll bar. They are
        // placed in the target's coordinates, the sliders further down in the view's.
        const int32_t y = timelineTop + controls.timeline->scrollBarTop() + 2;
        for (const PlayerButtonPlace& place : kPlayerButtonPlaces) {
            Button& button = controls.button(place.button);
            // Set before drawing because the buttons are made with a smaller starting size.
            button.size = kPlayerButtonSize;
            button.position = {
                place.fromRight != 0 ? target.width - place.fromRight : place.fromLeft, y};
            button.draw(target);
        }
    }
    Button& wind = *controls.windSlider;
    Button& zoom = *controls.zoomSlider;
    // Both sliders are moved off screen before the early return below, so that a render without
    // them leaves nothing behind for the mouse to hit.
    for (Button* slider : {&wind, &zoom}) {
        slider->position = kOffScreen;
        slider->endPosition = kOffScreen;
    }
    if (!drawControls || skipSliders) return;
    // The view origin's y is the ground line's row. With it at 500 the wind slider runs from 16 to
    // 485 and the zoom slider from 16 to 480.
    const auto groundLine =
        static_cast<int32_t>(std::lround(controls.engine->viewOrigin(showId_).y));
    wind.position = {kWindSliderX, kSliderTop};
    wind.endPosition = {kWindSliderX, groundLine - kWindSliderEndAboveGround};
    wind.draw(view);
    zoom.position = {view.width - kZoomSliderFromRight, kSliderTop};
    zoom.endPosition = {view.width - kZoomSliderFromRight, groundLine - kZoomSliderEndAboveGround};
    zoom.draw(view);
    // The read-outs follow the knobs, so they are drawn after the sliders' ends are set for this
    // frame, and just while their slider is highlighted.
    if (zoom.isHighlighted()) renderHeightLabel(view, zoom.currentPosition());
    if (wind.isHighlighted()) {
        renderWindSpeedLabel(view, wind.position, wind.endPosition, wind.currentPosition(),
                             wind.value);
    }
}

void OpenShow::renderHeightLabel(const Pixmap& view, WindowPoint knob) const {
    if (controls_ == nullptr) return;
    FireworksEngineApi& engine = *controls_->engine;
    const Vec2 origin = engine.viewOrigin(showId_);
    const float pixelsPerMetre = engine.pixelsPerMeter(showId_);
    // The pixels from the view's top to the ground line, divided by the scale: 400 pixels at 2 per
    // metre are 200 m. A scale of zero gives a height of 0 instead of a division by zero.
    const float metres = pixelsPerMetre > 0.0f ? origin.y / pixelsPerMetre : 0.0f;
    wchar_t text[kReadOutCapacity];
    FormatHeightLabel(text, kReadOutCapacity, metres);
    const int32_t width = TextWidth(kTextSize, text);
    // The text is right-aligned by its measured width. With the slider 37 pixels in from the right
    // edge it ends 18 pixels in, clear of the dimension line at 10.
    DrawText(view, knob.x - width + kHeightTextEnd, knob.y - kReadOutAboveKnob, kTextSize, text,
             kReadOutColour);
    const int32_t x = view.width - kHeightLineFromRight;
    DrawDimensionLine(view, WindowPoint{x, kHeightLineTop},
                      WindowPoint{x, static_cast<int32_t>(std::lround(origin.y))}, true, nullptr,
                      true, kReadOutColour, kNoLabelBackground);
}

void OpenShow::renderWindSpeedLabel(const Pixmap& view, WindowPoint sliderStart,
                                    WindowPoint sliderEnd, WindowPoint knob, float value) const {
    wchar_t text[kReadOutCapacity];
    FormatWindSpeedLabel(text, kReadOutCapacity, value);
    DrawText(view, knob.x + kWindTextStart, knob.y - kReadOutAboveKnob, kTextSize, text,
             kReadOutColour);
    // With the slider at x = 12 the line stands at 7. Its lower end adds back the 15 pixels the
    // slider stops short, so it reaches the ground line; the two constants must change together.
    const int32_t x = sliderStart.x - kWindLineLeftOfSlider;
    DrawDimensionLine(view, WindowPoint{x, sliderStart.y},
                      WindowPoint{x, sliderEnd.y + kWindLineBelowEnd}, true, nullptr, true,
                      kReadOutColour, kNoLabelBackground);
}

void OpenShow::renderGroundGrid(const Pixmap& view) const {
    if (controls_ == nullptr || !birdsEyeViewOn_) return;
    FireworksEngineApi& engine = *controls_->engine;
    // Projects both ends into the view and joins them. If either end cannot be projected the whole
    // line is dropped, not clipped, and its unset points are not read.
    const auto line = [&](const Vec3& from, const Vec3& to) {
        Vec2 a;
        Vec2 b;
        if (engine.clientPosFromPos(showId_, from, &a) != Ok ||
            engine.clientPosFromPos(showId_, to, &b) != Ok) {
            return;
        }
        const WindowPoint p = Rounded(a);
        const WindowPoint q = Rounded(b);
        view.drawLine(p.x, p.y, q.x, q.y, kGridColour);
    };
    const float side = kGridSpacing * static_cast<float>(kGridSideLines);
    const float depth = kGridSpacing * static_cast<float>(kGridDepthLines);
    // The lines across start at 1, so none is drawn at z = 0: they run from z = -30.48 m to -304.8
    // m, away from the origin along negative z.
    for (int32_t i = 1; i <= kGridDepthLines; ++i) {
        const float z = -kGridSpacing * static_cast<float>(i);
        line({-side, 0.0f, z}, {side, 0.0f, z});
    }
    // Counting from -5 to 5 gives eleven lines into the depth, from x = -152.4 m to 152.4 m with
    // one through the middle. They begin at the first line across, which closes the grid's near
    // edge.
    for (int32_t i = -kGridSideLines; i <= kGridSideLines; ++i) {
        const float x = kGridSpacing * static_cast<float>(i);
        line({x, 0.0f, -kGridSpacing}, {x, 0.0f, -depth});
    }
}

void OpenShow::renderLaunchPosition(const Pixmap& view) const {
    if (controls_ == nullptr) return;
    FireworksEngineApi& engine = *controls_->engine;
    const WindowSize viewSize{view.width, view.height};
    for (const LaunchPosition& position : launchPositions_) {
        Vec2 screen;
        // A position that cannot be projected is passed over and the others are still drawn.
        if (engine.clientPosFromPos(showId_, position.position(), &screen) != Ok) continue;
        const bool selected = position.id() == selectedLaunchPosId_;
        engine.drawLaunchMarker(view, screen, engine.markerSizeForView(viewSize, selected),
                                selected, false, false);
        const Symbol* name = position.name1252();
        // Tested after the marker is drawn, so a position without a name still shows its marker.
        if (name == nullptr) continue;
        const WindowPoint at = Rounded(screen);
        const int32_t width = TextWidth(kTextSize, name->name);
        // The name is centred below the marker. Rows 0, 1 and 2 start 6, 15 and 24 pixels under
        // it, which keeps names in the same bucket apart. The rows come from the last
        // assignLaunchPosBuckets, so that must run first.
        DrawText(view, at.x - width / 2,
                 at.y + kLabelBelowMarker + kLabelRowHeight * launchPosBucketRow(position.id()),
                 kTextSize, name->name,
                 selected ? kSelectedLaunchPositionLabelColour : kLaunchPositionLabelColour);
    }
}

void OpenShow::assignLaunchPosBuckets() {
    // Positions share a bucket when they stand at the same whole foot across.
    launchPosBucketRows_.clear();
    std::vector<int64_t> bucketOf;
    for (const LaunchPosition& position : launchPositions_) {
        // Just x is compared; height and depth play no part. Positions at x = 0, 0.1 and 3 m round
        // to feet 0, 0 and 10 and get rows 0, 1 and 0.
        const int64_t bucket = std::llround(position.position().x / kMetresPerFoot);
        // The row is the number of earlier positions in the same bucket, so the count must come
        // before this position's own bucket is pushed. Rows therefore follow the order of the
        // list.
        const auto row = std::count(bucketOf.begin(), bucketOf.end(), bucket);
        launchPosBucketRows_.emplace_back(position.id(), static_cast<int32_t>(row));
        bucketOf.push_back(bucket);
    }
}

int32_t OpenShow::launchPosBucketRow(LaunchPosId id) const {
    for (const auto& [positionId, row] : launchPosBucketRows_) {
        if (positionId == id) return row;
    }
    // An id added since the rows were last assigned takes the first row.
    return 0;
}

void OpenShow::updateMenuItemText() {
    // The file test comes first because the path name is null until one is set. The text is copied
    // into the string, so it must be refreshed when the path changes.
    menuItemText_ = hasFile() ? FileNamePart(pathname_->name) : L"Untitled";
}

int32_t OpenShow::timelineScale() const {
    return kDefaultTimelineRows;
}

Result OpenShow::launchPosLabel(int32_t launchPosId, const wchar_t** name) const {
    const LaunchPosition* position = launchPosition(launchPosId);
    // An unknown id and a position without a name fail alike, and the caller's pointer is left
    // untouched. On success it points at the symbol's own characters, which the caller must not
    // free.
    if (position == nullptr || name == nullptr || position->name1252() == nullptr) return 1;
    *name = position->name1252()->name;
    return Ok;
}
