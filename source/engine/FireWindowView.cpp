// FireWindow: the camera and view settings of a show, conversions between world positions
// (metres) and pixels, the layout sizes of the timeline, the iteration over the points of the
// active show's sob instances and the marker icons. World and screen positions are the show
// Simulator's; screen points are pixels of its render area, client points pixels of the window.
#include <algorithm>

#include "definitions/Pob.h"
#include "definitions/Script.h"
#include "definitions/SobInstance.h"
#include "definitions/SobSimulationApi.h"
#include "engine/FireWindow.h"
#include "engine/ScriptPlayer.h"
#include "pixmaps/Pixel.h"
#include "simulation/BuiltinTrailDefs.h"
#include "simulation/CaliberColors.h"
#include "simulation/Simulator.h"
#include "simulation/TrailDefApi.h"

namespace {

// The setters and getters of the view target work in twentieths, so the two are inverse.
constexpr float kViewTargetScale = 0.05f;
// Has to stay the reciprocal of kViewTargetScale: a component of -60 is kept as -3 and read back
// as -60.
constexpr float kViewTargetInverse = 20.0f;
// A perspective denominator below this counts as 1.
constexpr float kLeastDenominator = 1e-6f;
// Point indices of a sob instance: 0 to 3.
constexpr int32_t kLastPointIndex = 3;
// Marker kinds.
constexpr int32_t kMarkerPoint = 0;
// Drawn like a point, but only while highlighted; drawMarker turns a plain one into the origin
// marker.
constexpr int32_t kMarkerPath = 1;
// Kind 2 is left out on purpose of the constants here: drawMarker draws nothing for it.
constexpr int32_t kMarkerOrigin = 3;
// Applies on top of kIconScale: an origin marker asked for at 120 is drawn at 120 * 0.6 * 0.1 =
// 7.2.
constexpr float kOriginMarkerScale = 0.6f;
// Icons are drawn at a tenth of the size asked for.
constexpr float kIconScale = 0.1f;

// The perspective factor at the depth: f / (f - depth), where f is the viewer's distance.
float DepthFactor(const Simulator& simulator, float depth) {
    // Depth 0 gives 1, and negative depths lie farther away and shrink: with the viewer at 150,
    // depth -150 gives 150 / 300 = 0.5 and depth 75 gives 150 / 75 = 2.
    const float viewer = simulator.projection().viewerDistance;
    float denominator = viewer - depth;
    // At or behind the viewer the quotient would be infinite or negative; with the denominator 1
    // the factor is the viewer's distance itself.
    if (denominator < kLeastDenominator) denominator = 1.0f;
    return viewer / denominator;
}

// The rounding has to come before the cast, which alone cuts towards zero and would turn 7.9 into
// 7.
WindowPoint RoundedPoint(Vec2 point) {
    return {static_cast<int32_t>(RoundHalfEven(point.x)),
            static_cast<int32_t>(RoundHalfEven(point.y))};
}

void DrawIcon(TrailDefApi* definition, const Pixmap& target, Vec2 position, float size) {
    // Callers pass the result of a definition lookup straight in, so the null check here serves
    // all the marker methods.
    if (definition == nullptr || size == 0.0f) return;
    definition->drawIntoPixmap(target, position, 0, 0, size * kIconScale);
}

// The instance's point of the index, when it is in flight and has one of the kind.
bool HasPoint(const SobInstance* instance, int32_t index, bool pointKind) {
    // A null instance is a normal argument: the point iteration passes its item here even after
    // the last instance.
    const Pob* pob = instance != nullptr ? instance->currentPob() : nullptr;
    return pob != nullptr && pob->hasPositionOfKind(index, pointKind);
}

}  // namespace

// Camera and view settings.

float FireWindow::cameraX(ShowId showId) {
    // The second argument of onShow is the answer when the id names no show; here and in the
    // getters below it is a plain default, in the setters the failure 1.
    return onShow(showId, 0.0f, [](ScriptPlayer& player) { return player.simulator()->cameraX(); });
}

// The interface states the distance as a z of zero or less while the simulator keeps it positive,
// so both this getter and the setter flip the sign: -150 here is 150 there.
float FireWindow::minimumViewerDistance(ShowId showId) {
    return onShow(showId, 0.0f, [](ScriptPlayer& player) {
        return -player.simulator()->minimumViewerDistance();
    });
}

Result FireWindow::setMinimumViewerDistance(ShowId showId, float z) {
    // Written as a negated comparison so that NaN is refused along with positive values; z > 0.0f
    // would let NaN through.
    if (!(z <= 0.0f)) return 1;
    return onShow(showId, Result{1}, [z](ScriptPlayer& player) {
        player.setMinimumViewerDistance(-z);
        return Result{Ok};
    });
}

Result FireWindow::setCameraX(ShowId showId, float metres) {
    // Ok says that the show was found, not what the player made of the value; the same holds for
    // the other setters whose lambda ends in Ok.
    return onShow(showId, Result{1}, [metres](ScriptPlayer& player) {
        player.setCameraX(metres);
        return Result{Ok};
    });
}

bool FireWindow::portraitAspect(ShowId showId) {
    return onShow(showId, false, [](ScriptPlayer& player) { return player.portraitAspect(); });
}

Result FireWindow::setPortraitAspect(ShowId showId, bool portrait) {
    return onShow(showId, Result{1}, [portrait](ScriptPlayer& player) {
        player.setPortraitAspect(portrait);
        return Result{Ok};
    });
}

Result FireWindow::setRenderMode(ShowId showId, int32_t mode) {
    return onShow(showId, Result{1}, [mode](ScriptPlayer& player) {
        player.simulator()->setRenderMode(mode);
        return Result{Ok};
    });
}

int32_t FireWindow::renderMode(ShowId showId) {
    return onShow(showId, 0, [](ScriptPlayer& player) { return player.simulator()->renderMode(); });
}

Result FireWindow::setCameraTransition(ShowId showId, float mode, float a, float b) {
    return onShow(showId, Result{1}, [mode, a, b](ScriptPlayer& player) {
        // The mode arrives as a float and loses its fraction in the cast, so 2.9 counts as 2.
        player.setCameraTransition(static_cast<int32_t>(mode), a, b);
        return Result{Ok};
    });
}

float FireWindow::sceneHeight(ShowId showId) {
    return onShow(showId, 0.0f, [](ScriptPlayer& player) { return player.sceneHeight(); });
}

Result FireWindow::setSceneHeight(ShowId showId, float metres) {
    return onShow(showId, Result{1}, [metres](ScriptPlayer& player) {
        player.setSceneHeight(metres);
        return Result{Ok};
    });
}

Result FireWindow::setViewTarget(ShowId showId, const Vec3& target) {
    return onShow(showId, Result{1}, [&target](ScriptPlayer& player) {
        // The player's own result is handed on, because it can refuse a target: one holding NaN
        // gives 1 and leaves the old target in force.
        return player.setViewTarget(ScaledVec3(target, kViewTargetScale));
    });
}

Vec3 FireWindow::viewTarget(ShowId showId) {
    return onShow(showId, Vec3{}, [](ScriptPlayer& player) {
        return ScaledVec3(player.viewTarget(), kViewTargetInverse);
    });
}

// Conversions.

Vec2 FireWindow::viewOrigin(ShowId showId) {
    return onShow(showId, Vec2{},
                  [](ScriptPlayer& player) { return player.simulator()->projection().centre; });
}

Vec2 FireWindow::screenPointAtDepth(ShowId showId, float depth) {
    return onShow(showId, Vec2{}, [depth](ScriptPlayer& player) {
        // The ground line seen at the depth: in this camera it lies on the axis's row, which
        // the perspective scales about.
        const Simulator& simulator = *player.simulator();
        const Vec2 origin = simulator.projection().centre;
        Vec2 screen = origin;
        // A depth at or behind the viewer does not project; the answer is then the centre, held
        // apart from screen so that it does not depend on what the failed call left there.
        if (!simulator.screenFromWorld({simulator.cameraX(), 0.0f, depth}, screen)) return origin;
        return screen;
    });
}

// Gives the place of the render area inside a client area of the given size. The conversions
// between client and screen points below all take their offset from here, so they agree with each
// other. The size output is optional, the origin is not, and on failure neither is written.
Result FireWindow::viewClientRect(ShowId showId, WindowPoint* origin, WindowSize* size,
                                  WindowSize clientSize) {
    if (origin == nullptr) return 1;
    return onShow(showId, Result{1}, [&](ScriptPlayer& player) {
        const PixelRect area =
            player.simulator()->renderAreaIn(clientSize.width, clientSize.height);
        *origin = {area.x, area.y};
        if (size != nullptr) *size = {area.width, area.height};
        return Result{Ok};
    });
}

// The view is a clip of the source that shares its pixels and stride, not a copy: drawing into it
// changes the source, and the source's pixels must outlive it.
Result FireWindow::projectToScreen(ShowId showId, Pixmap* view, WindowPoint* origin,
                                   const Pixmap* source) {
    WindowPoint at;
    WindowSize size;
    // The null checks must stay ahead of the call, whose arguments already read the source's width
    // and height.
    if (view == nullptr || origin == nullptr || source == nullptr ||
        viewClientRect(showId, &at, &size, {source->width, source->height}) != Ok) {
        // Each output is tested again because either may be the null that led here; the other is
        // still reset so that no earlier view stays in use.
        if (view != nullptr) view->clear();
        if (origin != nullptr) *origin = {};
        return 1;
    }
    *view = source->clipRect(at.x, at.y, size.width, size.height);
    *origin = at;
    return Ok;
}

Result FireWindow::posFromClientPos(ShowId showId, Vec2* position, WindowPoint clientPoint,
                                    WindowSize clientSize) {
    WindowPoint origin;
    // The area's origin is taken off: with the origin at (40, 30), client point (50, 50) becomes
    // (10, 20). Points left of or above the area come out negative rather than being refused.
    if (position == nullptr || viewClientRect(showId, &origin, nullptr, clientSize) != Ok) return 1;
    *position = {static_cast<float>(clientPoint.x - origin.x),
                 static_cast<float>(clientPoint.y - origin.y)};
    return Ok;
}

Result FireWindow::clientPosOfLaunchPoint(ShowId showId, const Vec3& launchPoint,
                                          Vec2* clientPoint) {
    Vec2 screen;
    WindowPoint origin;
    // Despite its name clientPosFromPos gives a pixel of the render area, so the area's origin in
    // the window's current client size still has to be added.
    if (clientPoint == nullptr || clientPosFromPos(showId, launchPoint, &screen) != Ok ||
        viewClientRect(showId, &origin, nullptr, clientSize()) != Ok) {
        return 1;
    }
    *clientPoint = {screen.x + static_cast<float>(origin.x),
                    screen.y + static_cast<float>(origin.y)};
    return Ok;
}

Vec2 FireWindow::clientOffsetFromPos(ShowId showId, WindowPoint clientPoint, int32_t) {
    Vec2 position;
    // A failure gives (0, 0), which is also the answer for the area's own corner; posFromClientPos
    // tells the two apart.
    if (posFromClientPos(showId, &position, clientPoint, clientSize()) != Ok) return {};
    return position;
}

// Takes the area's origin off the point, as posFromClientPos does, but for fractional points and
// the window's current client size.
Result FireWindow::windowPosFromPos(ShowId showId, Vec2 point, Vec2* out) {
    WindowPoint origin;
    const Result result = viewClientRect(showId, &origin, nullptr, clientSize());
    // The show is looked up before the output is tested, so a failure of viewClientRect is what
    // the caller gets even when out is null.
    if (result != Ok || out == nullptr) return result != Ok ? result : 1;
    *out = {point.x - static_cast<float>(origin.x), point.y - static_cast<float>(origin.y)};
    return Ok;
}

// The opposite direction of windowPosFromPos: the origin is added, and the sum is rounded once,
// after the addition.
Result FireWindow::windowPosFromClientPos(ShowId showId, Vec2 point, WindowPoint* out) {
    WindowPoint origin;
    const Result result = viewClientRect(showId, &origin, nullptr, clientSize());
    if (result != Ok || out == nullptr) return result != Ok ? result : 1;
    *out = RoundedPoint(
        {static_cast<float>(origin.x) + point.x, static_cast<float>(origin.y) + point.y});
    return Ok;
}

// A screen point alone fixes only a line of sight; the depth picks the point on it. With the depth
// of the original point this undoes clientPosFromPos.
Result FireWindow::posAtDepthUnderPos(ShowId showId, float depth, Vec2 screenPoint, Vec3* out) {
    if (out == nullptr) return 1;
    return onShow(showId, Result{1}, [&](ScriptPlayer& player) {
        return player.simulator()->worldFromScreen(screenPoint, depth, *out) ? Result{Ok}
                                                                             : Result{1};
    });
}

Vec3 FireWindow::posVectorAtDepthUnderPos(ShowId showId, float depth, Vec2 screenPoint) {
    Vec3 world;
    // The zero vector stands for a failure here; callers that need to know use posAtDepthUnderPos.
    if (posAtDepthUnderPos(showId, depth, screenPoint, &world) != Ok) return {};
    return world;
}

Result FireWindow::clientPosFromPos(ShowId showId, const Vec3& world, Vec2* out) {
    if (out == nullptr) return 1;
    return onShow(showId, Result{1}, [&](ScriptPlayer& player) {
        // Fails for a point at or behind the viewer, for example one whose z equals the
        // projection's viewer distance.
        return player.simulator()->screenFromWorld(world, *out) ? Result{Ok} : Result{1};
    });
}

Result FireWindow::roundedClientPosFromWorldPos(ShowId showId, const Vec3& world,
                                                WindowPoint* out) {
    Vec2 screen;
    // The result is a pixel of the render area, like that of clientPosFromPos, and out is written
    // only on success.
    if (out == nullptr || clientPosFromPos(showId, world, &screen) != Ok) return 1;
    *out = RoundedPoint(screen);
    return Ok;
}

float FireWindow::pixelsPerMeter(ShowId showId) {
    // An unknown show gives 1 rather than 0, so dividing by the scale stays defined.
    return onShow(showId, 1.0f,
                  [](ScriptPlayer& player) { return player.simulator()->pixelsPerMetre(); });
}

float FireWindow::pixelsPerMeterAtDepth(ShowId showId, float depth) {
    return onShow(showId, 1.0f, [depth](ScriptPlayer& player) {
        const Simulator& simulator = *player.simulator();
        // At depth 0 the factor is 1 and this equals pixelsPerMeter; farther away, at negative
        // depths, it is smaller.
        return simulator.pixelsPerMetre() * DepthFactor(simulator, depth);
    });
}

Result FireWindow::clientBucketWidthAtPos(ShowId showId, const Vec3& world, float* width) {
    if (width == nullptr) return 1;
    return onShow(showId, Result{1}, [&](ScriptPlayer& player) {
        *width = player.simulator()->pixelsPerMetreAt(world);
        return Result{Ok};
    });
}

// Layout sizes.

float FireWindow::stripHeightForView(WindowSize view) {
    // Three hundredths of the height, held between 6 and 16: a height of 400 gives 12, 100 gives 6
    // instead of 3, and 1000 gives 16 instead of 30.
    return std::clamp(static_cast<float>(view.height) * 0.03f, 6.0f, 16.0f);
}

float FireWindow::markerSizeForView(WindowSize view, bool highlighted) {
    // Follows the strip height and so inherits its limits: a strip of 12 gives 3.36 highlighted
    // and 2.16 plain.
    return stripHeightForView(view) * (highlighted ? 0.28f : 0.18f);
}

float FireWindow::largeMarkerSizeForView(WindowSize view) {
    // Built on the plain size, so highlighting does not enlarge it: a strip of 12 gives 6.48.
    return markerSizeForView(view, false) * 3.0f;
}

float FireWindow::labelSizeForView(WindowSize view) {
    // The limits are reached early: 40 rows give 6, and from 80 rows on the label stays at 12.
    return std::clamp(static_cast<float>(view.height) * 0.15f, 4.0f, 12.0f);
}

// The points of the active show's top-level sob instances.

Result FireWindow::beginSobInstancePointIteration(bool pointKind) {
    // Reset before the test for a show, so that a failed begin leaves no cursor of an earlier
    // iteration behind.
    pointCursor_ = ShowCursor{};
    if (activeShow_ == nullptr) return 1;
    const Script& script = *activeShow_->script();
    // The show is remembered by its serial and looked up again on later calls, so the cursor holds
    // no pointer to a show that may since have been closed.
    pointCursor_.show = activeShow_->serial();
    pointCursor_.pointKind = pointKind;
    // The item is a bare pointer into the script, so the update count of the moment it was taken
    // is kept beside it.
    pointCursor_.generation = script.scriptUpdateCount();
    pointCursor_.item = nextTopLevelOf(script, nullptr);
    pointCursor_.pointIndex = 0;
    // The first instance may lack point 0, and the search then goes on from index 1. A script
    // without instances also returns Ok; the first call for the item then reports the end with 1.
    if (!HasPoint(pointCursor_.item, 0, pointKind)) advanceToPoint();
    return Ok;
}

Result FireWindow::sobInstancePointIterationItem(int32_t* pointIndex, SobInstanceId* id,
                                                 bool* selected, Vec2* screenPoint,
                                                 Vec3* worldPosition) {
    // Checked anew on each call, since the active show or the instance's flight may have changed
    // since the cursor was set. The null test comes first so that two missing shows do not count
    // as a match.
    const bool valid = activeShow_ != nullptr && cursorShow(pointCursor_) == activeShow_ &&
                       HasPoint(pointCursor_.item, pointCursor_.pointIndex, pointCursor_.pointKind);
    if (!valid) {
        // An index of -1 and the null id mark the end; worldPosition keeps what the caller had in
        // it.
        if (pointIndex != nullptr) *pointIndex = -1;
        if (id != nullptr) *id = SobInstanceIdNull;
        if (screenPoint != nullptr) *screenPoint = {};
        if (selected != nullptr) *selected = false;
        return 1;
    }
    const SobInstance& item = *pointCursor_.item;
    // currentPob cannot be null here, as HasPoint has just tested it.
    const Vec3 world = item.currentPob()->positionOfKind(pointCursor_.pointIndex);
    const Simulator& simulator = *activeShow_->simulator();
    Vec2 screen;
    // A point that does not project is still reported with Ok, at the view's centre, so the
    // iteration does not stop at it; worldPosition holds its true place.
    if (!simulator.screenFromWorld(world, screen)) screen = simulator.projection().centre;
    if (pointIndex != nullptr) *pointIndex = pointCursor_.pointIndex;
    if (id != nullptr) *id = item.id();
    if (selected != nullptr) *selected = item.isSelected();
    if (screenPoint != nullptr) *screenPoint = screen;
    if (worldPosition != nullptr) *worldPosition = world;
    return Ok;
}

void FireWindow::nextSobInstancePoint() {
    // The test must come first, because advanceToPoint uses the show's record without checking it.
    if (cursorShow(pointCursor_) != nullptr) advanceToPoint();
}

void FireWindow::advanceToPoint() {
    // Callers must make sure that the cursor's show still exists.
    const Script& script = *showRecordById(pointCursor_.show)->script();
    while (pointCursor_.item != nullptr) {
        // The index moves before the test, so the current point is never returned twice: after
        // index 1 come 2 and 3, then 4 exceeds the last and the search goes on at index 0 of the
        // next instance.
        if (++pointCursor_.pointIndex > kLastPointIndex) {
            pointCursor_.item = nextTopLevelOf(script, pointCursor_.item);
            pointCursor_.pointIndex = 0;
        }
        // Past the last instance the item is null, this fails and the loop ends; the null item
        // then marks the end of the iteration.
        if (HasPoint(pointCursor_.item, pointCursor_.pointIndex, pointCursor_.pointKind)) return;
    }
}

// Markers.

void FireWindow::drawMarker(const Pixmap& target, int32_t kind, Vec2 position, float size,
                            bool highlighted, bool large) {
    // Has to run before the definition is chosen, so that a plain path marker also gets the origin
    // marker's reduced size.
    if (kind == kMarkerPath && !highlighted) kind = kMarkerOrigin;
    int32_t definition = 0;
    if (kind == kMarkerPoint || kind == kMarkerPath) {
        // Large markers use definitions 2 and 3, small ones 5 and 6, the higher of each pair when
        // highlighted.
        definition = large ? (highlighted ? 3 : 2) : (highlighted ? 6 : 5);
    } else if (kind == kMarkerOrigin) {
        // Highlighting makes no difference to an origin marker; only the large flag chooses its
        // definition.
        definition = large ? 1 : 4;
        size *= kOriginMarkerScale;
    } else {
        return;
    }
    DrawIcon(BuiltinMarkerTrailDef(definition), target, position, size);
}

void FireWindow::drawLaunchMarker(const Pixmap& target, Vec2 position, float size, bool a, bool b,
                                  bool c) {
    // The first four spark definitions when c is set, the other four otherwise, each chosen by a
    // and b.
    const int32_t within = a && b ? 4 : a ? 3 : b ? 2 : 1;
    // With only a set, within is 3, giving definition 3 when c is set and 7 when it is not.
    DrawIcon(BuiltinSparkTrailDef(c ? within : within + 4), target, position, size);
}

void FireWindow::drawCaliberMarker(const Pixmap& target, Vec2 point, int32_t, float size,
                                   bool selected, bool e, float caliberMetres) {
    // Selection outranks e: a selected marker uses definition 3 whatever e says.
    const int32_t definition = selected ? 3 : e ? 1 : 2;
    // The caliber, in metres, only picks the class of the definition; how large the icon is drawn
    // comes from size.
    DrawIcon(BuiltinSizedTrailDef(definition, CaliberClassFromMeters(caliberMetres)), target, point,
             size);
}
