// Timeline: construction, the view state (length, scroll, zoom, cursor), the conversions between
// time and pixels, the layout, the scroll arrows and the audio-level buffer.
#include "controls/Timeline.h"

#include <algorithm>
#include <array>
#include <new>

#include "controls/TimelineDrawing.h"
#include "controls/TimelineIteration.h"
#include "definitions/SobInstance.h"
#include "engine/FireworksEngineApi.h"
#include "platform/PixelWindowApi.h"
#include "rendering/Button.h"

using timeline::Rounded;

namespace {

constexpr int32_t kCentisecondTu = 18;
// The arrows wait off screen until the first render places them.
constexpr WindowPoint kOffScreen{65536, 65536};
constexpr ButtonColours kArrowNormal{0x3F3C2D, 0x15140F, 0x2A281E};
constexpr ButtonColours kArrowHighlight{0x474433, 0x15140F, 0x323024};
// The audio levels are read 80 steps (320 bytes, 4 s) at a time.
constexpr uint32_t kAudioLevelChunk = 320;
constexpr int32_t kAudioBucketsPerRead = 80;

// The spacings are in steps. Medium and major must be multiples of a non-zero minor, since
// rulerSpacing turns them into whole ratios, and the rows must stay in order of rising limit for
// its search to work.
struct ZoomRow {
    uint32_t limit;
    int32_t major;
    int32_t medium;
    int32_t minor;
    int32_t emphasis;
};
// The first row whose limit is greater than the visible length gives the ruler's spacing, in
// steps (20 steps a second); from 30720 steps on the last row serves.
constexpr std::array<ZoomRow, 13> kZoomTable = {{
    {40, 20, 2, 1, 1},
    {120, 20, 5, 1, 1},
    {238, 20, 5, 1, 1},
    {480, 20, 10, 2, 5},
    {952, 100, 20, 4, 1},
    {1920, 100, 20, 10, 3},
    {2880, 300, 100, 20, 1},
    {3808, 300, 100, 20, 4},
    {5760, 600, 300, 20, 2},
    {9600, 1200, 300, 100, 1},
    {15232, 1200, 300, 100, 1},
    {30720, 1200, 300, 100, 5},
    {71999, 6000, 1200, 300, 1},
}};

}  // namespace

int32_t TimelineItemAreaHeight(int32_t rows) {
    return 10 * rows + 32;
}

// Each output may be null when the caller has no use for it. Four rows give 72 for the first three
// values and 94 for the total.
void TimelineLayoutForRows(int32_t rows, int32_t* itemAreaHeight, int32_t* labelBaseline,
                           int32_t* scrollBarTop, int32_t* totalHeight) {
    const int32_t upper = TimelineItemAreaHeight(rows);
    if (itemAreaHeight != nullptr) *itemAreaHeight = upper;
    if (labelBaseline != nullptr) *labelBaseline = upper;
    if (scrollBarTop != nullptr) *scrollBarTop = upper;
    if (totalHeight != nullptr) *totalHeight = upper + 22;
}

// The engine, window and images are borrowed and must outlive the timeline. The two arrows are
// owned, and they get the timeline itself as their renderer, which is why the destructor deletes
// them.
Timeline::Timeline(FireworksEngineApi* engine, PixelWindowApi* window, ShowId showId,
                   const TimelineImages& images)
    : engine_(engine), window_(window), showId_(showId), images_(images) {
    leftArrow_ =
        newButtonState(kOffScreen, WindowSize{11, 11}, kArrowNormal, kArrowHighlight, false, this);
    rightArrow_ =
        newButtonState(kOffScreen, WindowSize{11, 11}, kArrowNormal, kArrowHighlight, false, this);
}

Timeline::~Timeline() {
    background_.release();
    DeleteButton(leftArrow_);
    DeleteButton(rightArrow_);
}

Timeline* NewTimeline(FireworksEngineApi* engine, PixelWindowApi* window, ShowId showId,
                      const TimelineImages& images) {
    return new Timeline(engine, window, showId, images);
}

void DeleteTimeline(Timeline* timeline) {
    delete timeline;
}

// The order matters: the clamps read length_, and the room for the visible length depends on the
// scroll position. Going from 1000 steps to 100 with scroll 500 and 200 visible, the scroll first
// drops to 0, then the visible length to 100.
void Timeline::setLength(uint32_t steps) {
    if (steps == length_) return;
    length_ = steps;
    const uint32_t scroll = clampScrollPosition(scrollPosition_);
    if (scroll != scrollPosition_) setScrollPosition(scroll);
    // A length of 0 brings the visible length to 0. The next real length lifts it again to
    // kMinVisibleSteps, or to the whole length if that is shorter.
    setVisibleLength(visibleLength_);
    // A length whose buffer would not fit the 32-bit size keeps no levels rather than a wrapped
    // size.
    audioLevels_.reset();
    audioLevelsSize_ = steps <= UINT32_MAX / 4 ? steps * 4 : 0;
    if (audioLevelsSize_ != 0) {
        // A failed allocation is not an error here: the size goes to 0 and the timeline carries on
        // without levels.
        audioLevels_.reset(new (std::nothrow) uint8_t[audioLevelsSize_]);
        if (audioLevels_ == nullptr) audioLevelsSize_ = 0;
    }
    // The new buffer comes uninitialised, so it has to be zeroed before audioLevels can show it.
    clearStepMarks();
    // -1 is the value the cache starts with, as if no background had been built yet. Other changes
    // to what the background shows reset it in the same way.
    cachedScriptUpdateCount_ = -1;
}

void Timeline::setScrollPosition(uint32_t step) {
    const uint32_t clamped = clampScrollPosition(step);
    // Comparing after the clamp means that scrolling on against either end keeps the background.
    if (clamped == scrollPosition_) return;
    scrollPosition_ = clamped;
    cachedScriptUpdateCount_ = -1;
}

// The sum is taken in 64 bits because a large step would wrap in 32 and pass as in range. With
// length 1000 and 200 visible, 900 becomes 800; when the view covers the whole length the answer
// is 0.
uint32_t Timeline::clampScrollPosition(uint32_t step) const {
    if (uint64_t{step} + visibleLength_ <= length_) return step;
    if (visibleLength_ < length_) return length_ - visibleLength_;
    return 0;
}

void Timeline::setVisibleLength(uint32_t steps) {
    const uint32_t clamped = clampVisibleLength(steps);
    if (clamped != visibleLength_) visibleLength_ = clamped;
}

// What is left after the scroll position wins over the zoom limits: with length 1000 and scroll
// 980, a request for 100 gives 20. To widen the view near the end, move the scroll position back
// first.
uint32_t Timeline::clampVisibleLength(uint32_t steps) const {
    const uint32_t zoomed = std::clamp(steps, kMinVisibleSteps, kMaxVisibleSteps);
    const uint32_t after = length_ > scrollPosition_ ? length_ - scrollPosition_ : 0;
    return std::min(zoomed, after);
}

// The limits are exclusive and the last row is the fallback, so the loop stops short of it. For
// 1000 visible steps the row with limit 1920 serves: a minor tick every 10 steps, a medium every 2
// ticks, a major every 10, and emphasis 3.
TimelineRulerSpacing Timeline::rulerSpacing(uint32_t visibleSteps) {
    const ZoomRow* row = &kZoomTable.back();
    for (size_t i = 0; i + 1 < kZoomTable.size(); ++i) {
        if (kZoomTable[i].limit > visibleSteps) {
            row = &kZoomTable[i];
            break;
        }
    }
    return {row->minor, row->medium / row->minor, row->major / row->minor, row->emphasis};
}

void Timeline::setCursorTicks(int32_t centiseconds) {
    if (centiseconds == cursorCentiseconds_) return;
    cursorCentiseconds_ = clampCursorTicks(centiseconds);
    cachedScriptUpdateCount_ = -1;
}

int32_t Timeline::clampCursorTicks(int32_t centiseconds) const {
    if (centiseconds <= 5) return 5;
    // A step is 5 centiseconds, so 1000 steps end at 5000. The 64-bit product cannot overflow, and
    // the minimum is no larger than the input, so it fits the result.
    return static_cast<int32_t>(std::min<int64_t>(centiseconds, int64_t{length_} * 5));
}

// Both ends count as visible: scroll 200 with 100 steps visible allows 1000 to 1500.
int32_t Timeline::clampToVisibleTicks(int32_t centiseconds) const {
    const int64_t first = int64_t{scrollPosition_} * 5;
    if (centiseconds < first) return static_cast<int32_t>(first);
    const int64_t last = (int64_t{scrollPosition_} + visibleLength_) * 5;
    return static_cast<int32_t>(std::min<int64_t>(centiseconds, last));
}

int32_t Timeline::cursorX() const {
    return xInBackground(cursorCentiseconds_ * kCentisecondTu);
}

// A width of 1 is refused because the scale divides by, or multiplies with, width - 1.
bool Timeline::hasScale() const {
    return background_.pixels != nullptr && background_.width > 1 && visibleLength_ > 0;
}

// p is computed in single precision: the first visible time maps to 0, the end of the visible
// range to W - 1.
Timeline::Scale Timeline::scaleForWidth(int32_t width) const {
    Scale scale;
    scale.width = width;
    // The scale returned here has p and s at 0, so x gives 0 for any time.
    if (width <= 1 || visibleLength_ == 0) return scale;
    scale.p = static_cast<float>(width - 1) / static_cast<float>(visibleLength_ * StepTu);
    // The scroll offset is rounded to whole pixels once and shared by everything drawn with this
    // scale. For width 801, 400 steps visible and scroll 200, p is 800 / 36000 and s is 400.
    scale.s = Rounded(scale.p * static_cast<float>(scrollPosition_ * StepTu));
    return scale;
}

Timeline::Scale Timeline::scale() const {
    return scaleForWidth(background_.width);
}

// The time is rounded from the show's start and s taken off afterwards, so at one zoom the pixel
// distances between items stay the same wherever the view is scrolled. In the example of
// scaleForWidth, 36000 Tu lands on 800 - 400 = 400.
int32_t Timeline::Scale::x(int64_t tu) const {
    return Rounded(p * static_cast<float>(tu)) - s;
}

float Timeline::xAtTime(Tu tu) const {
    const Scale s = scale();
    return s.p * static_cast<float>(tu) - static_cast<float>(s.s);
}

int32_t Timeline::xInBackground(Tu tu) const {
    if (!hasScale()) return 0;
    const float p = scale().p;
    // The scroll position is subtracted before scaling and rounding, so the result can differ by a
    // pixel from Scale::x, which rounds both parts separately.
    return Rounded(static_cast<float>(int64_t{tu} - int64_t{scrollPosition_} * StepTu) * p);
}

Tu Timeline::timeAtX(int32_t x, int32_t width) const {
    if (width <= 1) return 0;
    // Worked in double, as the product can exceed 32 bits. With width 801, 400 steps visible and
    // scroll 200, x = 401 gives 18045 + 18000 = 36045, which snaps to 36036.
    const int64_t offset = Rounded(static_cast<double>(x) * visibleLength_ * StepTu / (width - 1));
    const int64_t tu = offset + int64_t{scrollPosition_} * StepTu;
    return static_cast<Tu>(tu / kCentisecondTu * kCentisecondTu);
}

Result Timeline::timePerPixel(float* out) const {
    if (!hasScale()) return 1;
    *out = static_cast<float>(visibleLength_ * StepTu) / static_cast<float>(background_.width - 1);
    return Ok;
}

// Without a scale this gives 1, a value that can be divided by, whereas stepsPerPixel gives 0.
float Timeline::timePerPixelOrOne() const {
    float value = 1.0f;
    return timePerPixel(&value) == Ok ? value : 1.0f;
}

float Timeline::stepsPerPixel() const {
    float value = 0.0f;
    return timePerPixel(&value) == Ok ? value / StepTu : 0.0f;
}

Result Timeline::backgroundWidth(int32_t* out) const {
    if (!hasScale()) return 1;
    *out = background_.width;
    return Ok;
}

// Only the track's width and the whole length count here, not the zoom: a background 635 wide
// leaves 400 pixels of track, so 1000 steps move 2.5 per pixel.
float Timeline::stepsPerScrollPixel() const {
    if (background_.pixels == nullptr || background_.width <= kScrollTrackMargin) return 0.0f;
    return static_cast<float>(length_) / static_cast<float>(background_.width - kScrollTrackMargin);
}

// The thumb is 40 pixels wider than the visible share of the track.
void Timeline::scrollThumbRect(WindowPoint* position, WindowSize* size,
                               const Pixmap& target) const {
    *position = {};
    *size = {};
    const int64_t track = target.width - kScrollTrackMargin;
    if (track <= 0 || length_ == 0) return;
    // With a target 635 wide, length 1000, scroll 200 and 100 visible, d is 80 and e is 120 + 40 =
    // 160: the thumb starts at 146 and is 80 wide. Products are 64-bit, and the later max keeps
    // the width from going negative.
    const int64_t d = int64_t{scrollPosition_} * track / length_;
    const int64_t end = std::min<int64_t>(length_, int64_t{scrollPosition_} + visibleLength_);
    const int64_t e = end * track / length_ + 40;
    *position = {static_cast<int32_t>(d + 66), target.height - 20};
    *size = {static_cast<int32_t>(std::max(e, d) - d), 20};
}

int32_t Timeline::rowSpacing(int32_t n) const {
    if (rows_ == 0) return 0;
    if (n <= rows_) return 10;
    // More items than rows means n is at least 2 here, so the divisor is not 0. Seven items in
    // four rows lie 30 / 6 = 5 pixels apart; from 32 items on the spacing is 0 and they overlap.
    return (rows_ * 10 - 10) / (n - 1);
}

bool Timeline::isInTrackArea(WindowSize size, WindowPoint point) const {
    return point.x >= 0 && point.x < size.width && point.y > 31 && point.y < itemAreaHeight_ - 32;
}

// This takes the whole upper area down to the base line, track area included. Until a layout has
// been set labelBaseline_ is 0 and no point passes.
bool Timeline::isInHeaderArea(WindowSize size, WindowPoint point) const {
    return point.x >= 0 && point.x < size.width && point.y >= 0 && point.y < labelBaseline_;
}

void Timeline::setDragging(bool dragging) {
    if (dragging == dragging_) return;
    dragging_ = dragging;
    // The rows were held still during the drag, so they are brought up to date only once it ends.
    if (!dragging) backgroundStale_ = true;
}

void Timeline::handleArrowMouse(WindowPoint point, bool buttonDown, bool reset) {
    leftArrow_->handleMouse(point, buttonDown, reset);
    rightArrow_->handleMouse(point, buttonDown, reset);
}

bool Timeline::hitsArrow(WindowPoint point) const {
    return leftArrow_->contains(point) || rightArrow_->contains(point);
}

bool Timeline::arrowHighlighted() const {
    return leftArrow_->isHighlighted() || rightArrow_->isHighlighted();
}

bool Timeline::arrowClicked() const {
    return leftArrow_->changed || rightArrow_->changed;
}

bool Timeline::arrowHeld() const {
    return leftArrow_->held || rightArrow_->held;
}

// Hovering is read from the button's pressed flag; the mouse button being down on it is held,
// which arrowHeld reads.
bool Timeline::leftArrowHovered() const {
    return leftArrow_->pressed;
}

bool Timeline::rightArrowHovered() const {
    return rightArrow_->pressed;
}

void Timeline::clearStepMarks() {
    audioLevelsFilled_ = 0;
    if (audioLevels_ != nullptr) std::fill_n(audioLevels_.get(), audioLevelsSize_, uint8_t{0});
}

// Each call reads one piece and returns at once when the buffer is full. For 100 steps (400 bytes)
// the first call reads 320 bytes from time 0 and the second the last 80 from 320 / 4 * 90 = 7200
// Tu.
void Timeline::flushStepMarks() {
    if (audioLevels_ == nullptr || audioLevelsFilled_ >= audioLevelsSize_) return;
    const uint32_t n = std::min(kAudioLevelChunk, audioLevelsSize_ - audioLevelsFilled_);
    const int32_t startTu = static_cast<int32_t>(audioLevelsFilled_ / 4 * StepTu);
    engine_->readRecordedAudio(showId_, startTu, kAudioBucketsPerRead,
                               audioLevels_.get() + audioLevelsFilled_, static_cast<int32_t>(n));
    // The mark moves on whatever the read returned, so repeated calls do come to an end.
    audioLevelsFilled_ += n;
    cachedScriptUpdateCount_ = -1;
    if (window_ != nullptr) window_->invalidate();
}

bool Timeline::passesHiddenSetFilter(SobInstanceId id) const {
    return engine_->passesHiddenSetFilter(showId_, id);
}

SobInstance* Timeline::instanceById(SobInstanceId id) const {
    SobInstance* instance = nullptr;
    if (engine_->sobInstanceFromId(showId_, id, &instance) != Ok) return nullptr;
    return instance;
}

// An item with a parent takes the parent's row, because the table is keyed by top-level ids. An id
// not in the table sits on the base line.
int32_t Timeline::rowOffsetOf(const SobInstance& item) const {
    const SobInstanceId top = item.parentId() == SobInstanceIdNull ? item.id() : item.parentId();
    const auto found = rowOffsets_.find(top);
    return found == rowOffsets_.end() ? 0 : found->second;
}

// An item's life on screen is its duration and 6 steps more.
Timeline::ItemGeometry Timeline::geometryOf(const Scale& scale, const SobInstance& item) const {
    ItemGeometry g;
    g.lx = scale.x(item.launchTime());
    g.bx = scale.x(timeline::BurstTu(item));
    g.ex = scale.x(timeline::LifeEndTu(item));
    // Offsets count upwards while y grows downwards: with four rows, offset 0 lies at 72 - 21 = 51
    // and offset 30 at 21.
    g.y = itemAreaHeight_ - 21 - rowOffsetOf(item);
    return g;
}

// The index is not checked and must be a TimelineImage value. A null picture and one without
// pixels both come back as null, so callers need a single test.
const Pixmap* Timeline::image(int32_t which) const {
    const Pixmap* picture = images_[static_cast<size_t>(which)];
    return picture != nullptr && picture->pixels != nullptr ? picture : nullptr;
}
