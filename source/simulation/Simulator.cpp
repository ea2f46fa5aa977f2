// Simulator: the view, the camera and its projection, the shell list, the step and the render.
#include "simulation/Simulator.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <optional>

#include "platform/RunningTestSuite.h"
#include "platform/TimingScope.h"
#include "simulation/AccBuffer.h"
#include "simulation/Shell.h"
#include "values/Log.h"
#include "values/WellKnownSymbols.h"

namespace {

// Buffer sides and the buffer's row count are whole multiples of this.
constexpr int32_t kTile = AccBuffer::kTileSide;
// The ground line lies at this fraction of the render height; the sky above it holds the show.
constexpr float kGroundFraction = 0.78f;
// The lens: half the vertical field of view is atan(tan(17.5 degrees) / 2).
constexpr double kLensHalfAngleDegrees = 17.5;
constexpr double kPi = 3.14159265358979323846;
constexpr int32_t kMinimumSide = 16;
constexpr uint32_t kRed = 0xFF0000u;
// Stands apart from the shifts 0 to 3 that step can choose: drawBackgroundRows takes it as a plain
// copy with no brightening.
constexpr int32_t kPlainBackground = 8;
constexpr int32_t kAdvanceSimColour = 0x00C000;
// The mean of the wind generator's series at strength 1, in metres per step (3.62 m/s), over a
// whole cycle of its slowest octave's gusts: the gusts are scaled by it, so that the show's wind
// is the wind the show gets on average.
constexpr float kMeanGust = 0.18115f;

// One switch for the whole process: setWindEnabled changes the wind of every Simulator at once.
bool windEnabled = true;
// Holds no ownership. render sets it, and tearDown clears it when it points at the simulator being
// torn down.
const Simulator* lastRenderer = nullptr;

// With a tile of 32, 1 and 32 both give 32, and 33 gives 64; 0 stays 0.
int32_t RoundUpToTile(int64_t n) {
    return static_cast<int32_t>((n + kTile - 1) / kTile * kTile);
}

// The render area, buffer and camera of a layout; none when it cannot be fitted.
struct Geometry {
    PixelSize renderArea;
    PixelSize buffer;
    int32_t groundRow = 0;
    int32_t accRows = 0;
    CameraProjection projection;
};

// Takes 64 bits so that a computed side can be tested before it is narrowed to int32_t.
bool SideFits(int64_t side) {
    return side >= 1 && side <= Simulator::kMaxSide;
}

// The scene is fitted to the aspect ratio inside the view less the bottom bar (the whole view
// when the bar leaves no room), never smaller than the aspect ratio doubled until both sides
// are at least 16.
std::optional<PixelSize> FitRenderArea(PixelSize view, int32_t aw, int32_t ah, int32_t bar) {
    // Sizes below 1 must be refused before anything else: aw and ah are divisors below, and the
    // doubling loop would not end on a zero. The upper limit keeps the 64-bit products far from
    // overflow.
    if (!SideFits(view.width) || !SideFits(view.height) || !SideFits(aw) || !SideFits(ah)) {
        return std::nullopt;
    }
    int64_t w = view.width;
    int64_t h = view.height > bar ? view.height - bar : view.height;
    // Compares the two ratios by cross-multiplying, which avoids fractions. A 1000 by 640 view
    // with a bar of 40 leaves 1000 by 600. At 16:9, 9000 is not above 9600, so the width stays and
    // the height becomes 562. At 4:3, 3000 is above 2400, so the height stays and the width
    // becomes 800.
    if (w * ah > h * aw) {
        w = h * aw / ah;
    } else {
        h = w * ah / aw;
    }
    int64_t mw = aw;
    int64_t mh = ah;
    // 16:9 is doubled once to 32 by 18, as 9 is below 16; 4:3 is doubled three times to 32 by 24.
    while (mw < kMinimumSide || mh < kMinimumSide) {
        mw *= 2;
        mh *= 2;
    }
    // One short side replaces both, which keeps the aspect ratio. The area may then be larger than
    // the view: a 20 by 10 view at 16:9 fits 17 by 10 and so becomes 32 by 18.
    if (w < mw || h < mh) {
        w = mw;
        h = mh;
    }
    // An extreme ratio can outgrow the limit through the doubling: 1:32767 becomes 16 by 524272
    // and is refused.
    if (!SideFits(w) || !SideFits(h)) return std::nullopt;
    return PixelSize{static_cast<int32_t>(w), static_cast<int32_t>(h)};
}

CameraProjection ProjectionFor(PixelSize area, int32_t aw, int32_t ah, float sceneHeight,
                               float minimumDistance) {
    CameraProjection p;
    const auto H = static_cast<float>(area.height);
    // The axis lies midway between the outermost pixel columns: a width of 1000 gives 499.5. A
    // height of 562 puts the ground line at 438.36.
    p.centre = {static_cast<float>(area.width - 1) / 2.0f, kGroundFraction * H};
    p.pixelsPerMetre = H / sceneHeight;
    const double lens = std::atan(0.5 * std::tan(kLensHalfAngleDegrees * kPi / 180.0));
    const double quarter = 0.25 * static_cast<double>(sceneHeight);
    // The viewer stands where a quarter of the scene height, divided by the distance, is the sine
    // of the lens angle (about 8.96 degrees). A 300 metre scene gives 75 / 0.1557, about 482
    // metres. With the default minimum of 91.44 metres, the minimum decides for scenes lower than
    // about 57 metres.
    const double d = std::max(quarter / std::sin(lens), static_cast<double>(minimumDistance));
    // The distance is at least quarter / sin(lens), so the ratio stays at or below about 0.156,
    // well inside the domain of acos, and the angle lies between about 81 and 90 degrees.
    const double angle = std::acos(quarter / d);
    p.viewerDistance = static_cast<float>(d);
    p.angleRadians = static_cast<float>(angle);
    p.angleSine = static_cast<float>(std::sin(angle));
    p.angleCosine = static_cast<float>(std::cos(angle));
    p.angleTangent = static_cast<float>(std::tan(angle));
    p.angleDegrees = static_cast<float>(angle * 180.0 / kPi);
    // d * cos(angle) gives back the quarter of the scene height, so this factor comes to 2
    // whatever the scene, and the width factor to twice the aspect ratio.
    const double halfHeight = (static_cast<double>(sceneHeight) / 2.0) / (d * std::cos(angle));
    const double halfWidth = aw * halfHeight / ah;
    p.halfHeightFactor = static_cast<float>(halfHeight);
    p.halfWidthFactor = static_cast<float>(halfWidth);
    p.halfFieldOfViewDegrees = static_cast<float>(std::atan(halfWidth) * 180.0 / kPi);
    return p;
}

}  // namespace

Simulator::Simulator() {
    // The gust series is seeded here and not in init, so setting the simulator up again leaves the
    // generator as it is.
    windGenerator_.init(1.0f, kSimulatorWindSeed);
}

// The shells hang on a raw pointer that no member frees by itself, so the list has to be released
// here.
Simulator::~Simulator() {
    tearDown();
}

bool Simulator::init(int32_t viewWidth, int32_t viewHeight, int32_t aspectWidth,
                     int32_t aspectHeight, int32_t debugMode, bool startHibernating,
                     float sceneHeight, int32_t bottomBarHeight) {
    // A second init starts from nothing: the old shells, buffer and images go first, even when the
    // new sizes are then refused.
    tearDown();
    if (bottomBarHeight < 0) return false;
    // Must be stored before reconfigure runs, which reads the bar height from the member, as it is
    // not part of Layout.
    bottomBarHeight_ = bottomBarHeight;
    const Layout layout{{viewWidth, viewHeight},
                        aspectWidth,
                        aspectHeight,
                        sceneHeight,
                        kDefaultMinimumViewerDistance,
                        0};
    borderColour_ = 0;
    renderMode_ = 1;
    cameraX_ = 0.0f;
    transitionA_ = 0.0f;
    transitionB_ = 0.0f;
    wind_ = {};
    debugMode_ = debugMode;
    skyLight_ = 0.0f;
    backgroundMode_ = kPlainBackground;
    // Hibernating means no buffers: reconfigure only makes them for an awake simulator, which
    // it tells by the buffer itself, so the first one is made here.
    if (!reconfigure(layout, true)) return false;
    if (!startHibernating) rebuildBuffers();
    // Set last, so that step does nothing after a refused init.
    initialised_ = true;
    return true;
}

// May be called repeatedly and on a simulator that was never set up: init and the destructor both
// call it. The log line appears only for one that was initialised.
void Simulator::tearDown() {
    if (initialised_ && !IsRunningTestSuite()) LogWcs(L"Calling Simulator::tearDown().\n");
    releaseShells();
    accBuffer_.reset();
    background_.release();
    backgroundSource_.release();
    // Without this, a later simulator placed at the same address would compare equal to the last
    // one that rendered.
    if (lastRenderer == this) lastRenderer = nullptr;
    initialised_ = false;
}

// The setters take this copy, change their own fields and pass it to reconfigure, so a layout that
// is refused leaves the members as they were.
Simulator::Layout Simulator::currentLayout() const {
    return {view_,        aspectWidth_,           aspectHeight_,
            sceneHeight_, minimumViewerDistance_, transitionMode_};
}

// Works everything out in locals first and stores it only once nothing can be refused any more.
// Buffers are rebuilt, and the shells released with them, when a size changed or force is set. A
// change of projection alone keeps both and still answers true.
bool Simulator::reconfigure(const Layout& layout, bool force) {
    if (!(std::isfinite(layout.sceneHeight) && layout.sceneHeight > 0.0f)) return false;
    if (!std::isfinite(layout.minimumViewerDistance)) return false;
    const std::optional<PixelSize> area =
        FitRenderArea(layout.view, layout.aspectWidth, layout.aspectHeight, bottomBarHeight_);
    if (!area) return false;
    // An area of 1000 by 562 gets a buffer of 1024 by 576.
    const PixelSize buffer{RoundUpToTile(area->width), RoundUpToTile(area->height)};
    const CameraProjection projection =
        ProjectionFor(*area, layout.aspectWidth, layout.aspectHeight, layout.sceneHeight,
                      layout.minimumViewerDistance);
    // Half the overhang lies above the area, with the same integer division as bufferOffset, so
    // that the two agree. For heights 562 and 576 it is -7, so the ground line at 438.36 becomes
    // buffer row 446, and 448 of the 576 rows are kept.
    const int32_t offsetY = (area->height - buffer.height) / 2;
    const auto groundRow = static_cast<int32_t>(std::ceil(
        kGroundFraction * static_cast<float>(area->height) - static_cast<float>(offsetY)));
    // Whole tiles below the ground line hold nothing a star can reach, unless a camera
    // transition brings them into the sky.
    const int32_t accRows = layout.transitionMode != 0
                                ? buffer.height
                                : std::min(buffer.height, RoundUpToTile(groundRow));

    view_ = layout.view;
    aspectWidth_ = layout.aspectWidth;
    aspectHeight_ = layout.aspectHeight;
    sceneHeight_ = layout.sceneHeight;
    minimumViewerDistance_ = layout.minimumViewerDistance;
    transitionMode_ = layout.transitionMode;
    projection_ = projection;
    groundRow_ = groundRow;
    // Has to be compared before the three members are overwritten below.
    const bool unchanged = buffer == bufferSize_ && *area == renderArea_ && accRows == accRows_;
    renderArea_ = *area;
    bufferSize_ = buffer;
    accRows_ = accRows;
    if (unchanged && !force) return true;
    // While hibernating only the sizes are remembered; setHibernating(false) builds the buffers
    // from them.
    if (!isHibernating()) rebuildBuffers();
    return true;
}

// Makes the background and the buffer match the stored sizes. Any shells in flight are released at
// the end, so whatever leads here empties the sky.
void Simulator::rebuildBuffers() {
    rebuildBackground();
    if (!accBuffer_) accBuffer_ = std::make_unique<AccBuffer>();
    accBuffer_->resize(bufferSize_.width, accRows_);
    // A render keeps the render area's columns and, of its rows, those above the end of the
    // buffer's rows: the margins and the background below the buffer are drawn over the rest.
    const Vec2 offset = bufferOffset();
    // The offset is zero or negative, so its negation is where the area begins inside the buffer.
    // For a 1000 by 562 area in a 1024 by 576 buffer with 448 rows, the shown part runs from (12,
    // 7) to (1012, 448).
    const auto left = static_cast<int64_t>(-offset.x);
    const auto top = static_cast<int64_t>(-offset.y);
    accBuffer_->setShownArea({left, top, left + renderArea_.width,
                              std::min<int64_t>(accRows_, top + renderArea_.height)});
    releaseShells();
}

void Simulator::rebuildBackground() {
    background_.release();
    background_ = Pixmap::create(renderArea_.width, renderArea_.height);
    // Without a source image the new pixmap is left undrawn, as drawBackgroundRows paints black in
    // that case and does not read it.
    if (background_.pixels == nullptr || backgroundSource_.pixels == nullptr) return;
    // Scaled by whole-number ratio to cover the area, the overhang cut equally on both sides.
    const int64_t W = renderArea_.width;
    const int64_t H = renderArea_.height;
    const int64_t sw = backgroundSource_.width;
    const int64_t sh = backgroundSource_.height;
    // Picks the larger of the two ratios, so that neither side falls short. An 800 by 600 image on
    // a 1000 by 562 area is scaled by 1000/800 to 1000 by 750, and y becomes -94, which cuts 94
    // rows at the top and 94 at the bottom.
    const bool byWidth = W * sh >= H * sw;
    const int64_t c = byWidth ? W : H;
    const int64_t d = byWidth ? sw : sh;
    const auto x = static_cast<int32_t>((W - sw * c / d) / 2);
    const auto y = static_cast<int32_t>((H - sh * c / d) / 2);
    Pixmap::blitScaled(backgroundSource_, background_, x, y, static_cast<int32_t>(c),
                       static_cast<int32_t>(d));
}

// Answers false both for the size already set and for one that cannot be fitted, so a caller
// cannot tell the two apart.
bool Simulator::setViewSize(int32_t width, int32_t height) {
    Layout layout = currentLayout();
    if (layout.view == PixelSize{width, height}) return false;
    layout.view = {width, height};
    return reconfigure(layout, false);
}

bool Simulator::setAspectRatio(int32_t width, int32_t height) {
    if (width == aspectWidth_ && height == aspectHeight_) return false;
    Layout layout = currentLayout();
    layout.aspectWidth = width;
    layout.aspectHeight = height;
    return reconfigure(layout, false);
}

bool Simulator::setSceneHeight(float metres) {
    if (metres == sceneHeight_) return false;
    Layout layout = currentLayout();
    layout.sceneHeight = metres;
    return reconfigure(layout, false);
}

bool Simulator::setAspectRatioAndSceneHeight(int32_t width, int32_t height, float metres) {
    if (width == aspectWidth_ && height == aspectHeight_ && metres == sceneHeight_) return false;
    Layout layout = currentLayout();
    layout.aspectWidth = width;
    layout.aspectHeight = height;
    layout.sceneHeight = metres;
    return reconfigure(layout, false);
}

bool Simulator::setBottomBarHeight(int32_t height) {
    if (height < 0 || height == bottomBarHeight_) return false;
    const int32_t kept = bottomBarHeight_;
    // The bar is not part of Layout, so the new height must be in the member while reconfigure
    // fits the scene; it is put back if the fit is refused.
    bottomBarHeight_ = height;
    if (reconfigure(currentLayout(), false)) return true;
    bottomBarHeight_ = kept;
    return false;
}

bool Simulator::setMinimumViewerDistance(float metres) {
    if (!std::isfinite(metres)) return false;
    // Clamped before the comparison, so asking for 0.5 when the distance is already 1 counts as no
    // change.
    metres = std::max(metres, 1.0f);
    if (metres == minimumViewerDistance_) return false;
    Layout layout = currentLayout();
    layout.minimumViewerDistance = metres;
    return reconfigure(layout, false);
}

bool Simulator::setCameraX(float metres) {
    if (!std::isfinite(metres) || metres == cameraX_) return false;
    cameraX_ = metres;
    // The shift is not part of the projection: screenFromWorld and worldFromScreen apply it
    // themselves. The sizes therefore come out the same, and the buffer and shells are kept.
    return reconfigure(currentLayout(), false);
}

// Going between mode 0 and any other mode can change the number of buffer rows, for example from
// 448 to 576, and then the buffer is rebuilt and the shells are released. The two values are
// stored only after the layout was accepted.
bool Simulator::setCameraTransition(int32_t mode, float a, float b) {
    if (!std::isfinite(a) || !std::isfinite(b)) return false;
    if (mode == transitionMode_ && a == transitionA_ && b == transitionB_) return false;
    Layout layout = currentLayout();
    layout.transitionMode = mode;
    if (!reconfigure(layout, false)) return false;
    transitionA_ = a;
    transitionB_ = b;
    return true;
}

bool Simulator::setBackgroundImage(const Pixmap& image) {
    const bool same =
        image.width == backgroundSource_.width && image.height == backgroundSource_.height && [&] {
            // Compared row by row through pixelAddress, so that only the visible pixels, four
            // bytes each, count and not how the rows are spaced in memory. Two empty images have
            // no rows and count as the same.
            for (int32_t y = 0; y < image.height; ++y) {
                if (std::memcmp(image.pixelAddress(0, y), backgroundSource_.pixelAddress(0, y),
                                static_cast<size_t>(image.width) * 4) != 0) {
                    return false;
                }
            }
            return true;
        }();
    if (same) return false;
    backgroundSource_.release();
    backgroundSource_ = NewPixmapCopy(image);
    // Forced, because the sizes are unchanged but the scaled background is out of date. The shells
    // are released too. While hibernating, the copy waits and is scaled on waking.
    return reconfigure(currentLayout(), true);
}

void Simulator::setHibernating(bool on) {
    if (on == isHibernating()) return;
    if (on) {
        // The unscaled source image is kept, since waking scales the background from it again.
        // Dropping the buffer is itself what marks the simulator as hibernating.
        releaseShells();
        accBuffer_.reset();
        background_.release();
        return;
    }
    rebuildBuffers();
}

void Simulator::setWindEnabled(bool enabled) {
    windEnabled = enabled;
}

Vec3 Simulator::windAt(int32_t step, float /*x*/) {
    if (!windEnabled) return {};
    // Divided by the mean, a sample of 0.18115 gives a gust of 1 and the wind as set; a sample
    // twice that gives twice the wind. The direction stays the same apart from a sign, and a wind
    // of zero stays calm.
    const float gust = windGenerator_.sample(step, 0.0f) / kMeanGust;
    return {wind_.x * gust, wind_.y * gust, wind_.z * gust};
}

Vec3 Simulator::currentWind(int32_t frame) {
    return windAt(frame, 0.0f);
}

// The inverse of screenFromWorld for a chosen depth: y is turned round because screen rows grow
// downwards and world heights upwards. The negated test refuses a depth that is not a number as
// well.
bool Simulator::worldFromScreen(const Vec2& screen, float z, Vec3& world) const {
    const float depth = projection_.viewerDistance - z;
    if (!(depth >= 1.0f) || projection_.pixelsPerMetre <= 0.0f) return false;
    const float scale = projection_.pixelsPerMetre * projection_.viewerDistance / depth;
    world = {cameraX_ + (screen.x - projection_.centre.x) / scale,
             (projection_.centre.y - screen.y) / scale, z};
    return true;
}

// The scale at z = 0 is pixelsPerMetre, and it doubles halfway to the viewer. A point in the
// camera plane gets 1 in place of a division by zero; behind the plane the result is negative.
float Simulator::pixelsPerMetreAt(const Vec3& world) const {
    const float distance = projection_.viewerDistance - world.z;
    if (distance == 0.0f) return 1.0f;
    return projection_.pixelsPerMetre * projection_.viewerDistance / distance;
}

// Sums up over one step, which clears it before the shells run and reads it after them. The cap at
// exactly 1 is what the brightest background mode tests for.
void Simulator::addSkyLight(float amount) {
    skyLight_ = std::min(skyLight_ + amount, 1.0f);
}

Shell* Simulator::launchShell(ShellDef* def, int32_t frameNumber, int32_t seed, int32_t variation,
                              const Vec3& position, const Vec3& velocity, uint32_t elapsedSteps) {
    Shell* shell =
        Shell::create(def, frameNumber, seed, variation, position, velocity, elapsedSteps, shells_);
    // A refused shell leaves the list and the count untouched.
    if (shell == nullptr) return nullptr;
    // The new shell was given the old head of the list and now becomes the head, so the latest
    // launch comes first.
    shells_ = shell;
    shell->addReference();
    ++shellCount_;
    return shell;
}

// The loop ends only because unlinkAndRelease puts the following shell into the link it is given;
// link itself stays at the head.
void Simulator::releaseShells() {
    Shell** link = &shells_;
    while (*link != nullptr) (*link)->unlinkAndRelease(link);
    shellCount_ = 0;
}

void Simulator::clear() {
    releaseShells();
    if (accBuffer_) accBuffer_->clear();
}

void Simulator::pruneAccBuffer(uint32_t frame) {
    if (accBuffer_) accBuffer_->prune(frame);
}

bool Simulator::hasAccumulatedSpans() const {
    return accBuffer_ && accBuffer_->hasSpans();
}

uint32_t Simulator::accBufferTrailDefUpdateCount() const {
    return accBuffer_ ? accBuffer_->trailDefUpdateCount() : 0;
}

void Simulator::syncAccBuffer() {
    if (accBuffer_) accBuffer_->sync();
}

void Simulator::setAccBufferTrailDefUpdateCount(uint32_t count) {
    if (accBuffer_) accBuffer_->setTrailDefUpdateCount(count);
}

// Does nothing while hibernating or before init. Every shell gets the same scale, origin and wind,
// worked out once before the walk.
void Simulator::step(int32_t frame) {
    if (!initialised_ || !accBuffer_) return;
    TimingScope timing(symAdvanceSim, 1, kAdvanceSimColour);
    skyLight_ = 0.0f;
    const float d = projection_.viewerDistance;
    const float k = d > 1.0f ? 1.0f / d : 1.0f;
    // For distances above 1 metre the distance cancels out, leaving pixelsPerMetre up to float
    // rounding.
    const float scale = projection_.pixelsPerMetre * d * k;
    const Vec2 offset = bufferOffset();
    // Moves the camera centre from render area pixels to buffer pixels: (499.5, 438.36) with an
    // offset of (-12, -7) becomes (511.5, 445.36).
    const Vec2 origin{projection_.centre.x - offset.x, projection_.centre.y - offset.y};
    const Vec3 wind = currentWind(frame);
    // Walks by the pointer that leads to each shell and not by the shell, so that a finished one
    // can take itself out without a search for its predecessor.
    Shell** link = &shells_;
    while (*link != nullptr) {
        Shell** next = (*link)->step(this, accBuffer_.get(), scale, origin, wind, link);
        // A shell taken out of the list hands back its own link, now holding the next shell.
        if (next == link) --shellCount_;
        link = next;
    }
    // A bright break lights the sky: the background is brightened by itself shifted right by
    // the mode, more for more light.
    if (skyLight_ >= 1.0f) {
        // A shift of 0 adds the whole background to itself, 1 adds half, 2 a quarter and 3 an
        // eighth. A light of 0.6 therefore gives mode 2.
        backgroundMode_ = 0;
    } else if (skyLight_ >= 0.75f) {
        backgroundMode_ = 1;
    } else if (skyLight_ >= 0.5f) {
        backgroundMode_ = 2;
    } else if (skyLight_ >= 0.25f) {
        backgroundMode_ = 3;
    } else {
        backgroundMode_ = kPlainBackground;
    }
}

void Simulator::drawBackgroundRows(const Pixmap& pixmap, int32_t ax, int32_t ay, int32_t fromRow,
                                   int32_t toRow) const {
    // Rows count from the top of the render area. Clamping lets render pass a buffer end above or
    // below the area; an empty range draws nothing.
    fromRow = std::max(fromRow, 0);
    toRow = std::min(toRow, renderArea_.height);
    if (fromRow >= toRow) return;
    const int32_t rows = toRow - fromRow;
    // Without an image the background is black, and so is every brightening of it.
    if (background_.pixels == nullptr || backgroundSource_.pixels == nullptr) {
        pixmap.clipRect(ax, ay + fromRow, renderArea_.width, rows).fill(0);
        return;
    }
    // Cut to the wanted rows, so the copy begins at its own row 0 and is placed at ay + fromRow.
    const Pixmap source = background_.clipRect(0, fromRow, renderArea_.width, rows);
    if (backgroundMode_ == kPlainBackground) {
        source.blit(pixmap, ax, ay + fromRow, 3);
        return;
    }
    source.blitAdjusted(pixmap, ax, ay + fromRow, static_cast<uint32_t>(backgroundMode_), 8);
}

PixelRect Simulator::renderAreaIn(int32_t width, int32_t height) const {
    // For a 1200 by 700 pixmap, a bar of 40 and an area of 1000 by 562, the room is 660 and the
    // area starts at (100, 49). An area larger than the pixmap gets a negative start.
    const int32_t room = height > bottomBarHeight_ ? height - bottomBarHeight_ : height;
    return {(width - renderArea_.width) / 2, (room - renderArea_.height) / 2, renderArea_.width,
            renderArea_.height};
}

const Simulator* Simulator::lastToRender() {
    return lastRenderer;
}

void Simulator::render(int32_t frame, const Pixmap& pixmap) {
    if (transitionMode_ != 0 && transitionMode_ != 1 && !IsRunningTestSuite()) {
        LogWcs(L"Simulator::render() with camera transition: ");
        LogInt(transitionMode_);
        LogWcs(L"\n");
    }
    // Set before the pixmap is looked at, so a call with an empty pixmap counts as a render too.
    lastRenderer = this;
    if (pixmap.pixels == nullptr) return;
    const PixelRect rect = renderAreaIn(pixmap.width, pixmap.height);
    const int32_t ax = rect.x;
    const int32_t ay = rect.y;
    const int32_t W = rect.width;
    const int32_t H = rect.height;
    if (!accBuffer_) {
        pixmap.clipRect(ax, ay, W, H).fill(kRed);
    } else {
        const Vec2 offset = bufferOffset();
        const auto bufferLeft = static_cast<int32_t>(offset.x);
        const auto bufferTop = static_cast<int32_t>(offset.y);
        // Below the ground line the buffer's rows start black, so what falls there shows alone;
        // below the buffer's rows the background is drawn over whatever the buffer laid there.
        // Each row is drawn once: the sky above the ground band, then the band, then the rest.
        const int32_t groundTop = std::max(bufferTop + groundRow_, 0);
        // With bufferTop -7, ground row 446, 448 buffer rows and H 562, the band is rows 439 and
        // 440. The background covers rows 0 to 438 and, after the buffer is drawn, 441 to 561.
        const int32_t bufferEnd = bufferTop + accRows_;
        const int32_t groundEnd = std::min(bufferEnd, H);
        // When the ground row falls on a tile edge there may be no band, and the background then
        // runs straight down to the end of the buffer.
        const bool band = groundTop < groundEnd;
        drawBackgroundRows(pixmap, ax, ay, 0, band ? groundTop : bufferEnd);
        if (band) pixmap.clipRect(ax, ay + groundTop, W, groundEnd - groundTop).fill(0);
        accBuffer_->render(static_cast<uint32_t>(frame), pixmap, ax + bufferLeft, ay + bufferTop);
        // Must follow the buffer's render to cover what it laid below its rows. With a transition
        // the buffer reaches past the area, so no rows are left here.
        drawBackgroundRows(pixmap, ax, ay, bufferEnd, H);
    }
    // The margins: above, below, then left and right of the area.
    pixmap.clipRect(0, 0, pixmap.width, ay).fill(borderColour_);
    // Takes in the rows kept free for the bottom bar: in a 700 row pixmap with the area at 49 to
    // 610, it fills 89 rows, 40 of them the bar's.
    pixmap.clipRect(0, ay + H, pixmap.width, pixmap.height - (ay + H)).fill(borderColour_);
    pixmap.clipRect(0, ay, ax, H).fill(borderColour_);
    pixmap.clipRect(ax + W, ay, pixmap.width - (ax + W), H).fill(borderColour_);
}

Simulator* NewSimulator(int32_t viewWidth, int32_t viewHeight, int32_t aspectWidth,
                        int32_t aspectHeight, int32_t debugMode, bool startHibernating,
                        float sceneHeight, int32_t bottomBarHeight) {
    auto simulator = std::make_unique<Simulator>();
    if (!simulator->init(viewWidth, viewHeight, aspectWidth, aspectHeight, debugMode,
                         startHibernating, sceneHeight, bottomBarHeight)) {
        return nullptr;
    }
    // Ownership passes to the caller, who has to delete the simulator; after a refused init the
    // unique_ptr frees it.
    return simulator.release();
}
