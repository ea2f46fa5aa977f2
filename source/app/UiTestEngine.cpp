// UiTestEngine: the interactive side's test engine.
#include "app/UiTestEngine.h"

#include <algorithm>
#include <cstring>

#include "pixmaps/Pixel.h"

namespace {

// The perspective of the fixed camera: the viewer stands this far in front of the scene.
constexpr float kViewerDistance = 300.0f;

}  // namespace

// The pointer goes into the vector, so it must not be kept across newShow() or closeShow(), which
// can move the elements. It is null for an unknown id.
UiTestEngine::Show* UiTestEngine::show(ShowId id) {
    const auto found =
        std::find_if(shows_.begin(), shows_.end(), [id](const Show& s) { return s.id == id; });
    return found != shows_.end() ? &*found : nullptr;
}

ShowId UiTestEngine::newShow(int32_t timelineHeight) {
    Show made;
    // The counter only moves forward here, so the id of a closed show is not given out again.
    made.id = nextId_++;
    made.timelineHeight = timelineHeight;
    shows_.push_back(made);
    active_ = made.id;
    return made.id;
}

Result UiTestEngine::setActiveShow(ShowId id) {
    if (show(id) == nullptr) return 1;
    active_ = id;
    return Ok;
}

Result UiTestEngine::closeShow(ShowId id) {
    if (show(id) == nullptr) return 1;
    std::erase_if(shows_, [id](const Show& s) { return s.id == id; });
    // Closing the active show passes the role to the first one left: with A, B and C open and C
    // active, closing C activates A. Closing another show leaves the active one as it is.
    if (active_ == id) active_ = shows_.empty() ? ShowIdNull : shows_.front().id;
    return Ok;
}

bool UiTestEngine::isPlaying(ShowId id) {
    return onShow(id, false, [](Show& s) { return s.playing; });
}

Result UiTestEngine::setActiveShowPlaying(ShowId id, bool play) {
    // Playing can be switched only on the active show; another id is refused even when its show is
    // open.
    if (id != active_) return 1;
    return onShow(id, Result{1}, [play](Show& s) {
        s.playing = play;
        return Result{Ok};
    });
}

Tu UiTestEngine::activeShowPlayheadPosition(ShowId id) {
    return onShow(id, Tu{0}, [](Show& s) { return s.playhead; });
}

Result UiTestEngine::setActiveShowPlayheadPosition(ShowId id, Tu time) {
    return onShow(id, Result{1}, [time](Show& s) {
        s.playhead = time;
        return Result{Ok};
    });
}

Vec3 UiTestEngine::viewTarget(ShowId id) {
    return onShow(id, Vec3{}, [](Show& s) { return s.viewTarget; });
}

Result UiTestEngine::setViewTarget(ShowId id, const Vec3& target) {
    return onShow(id, Result{1}, [&target](Show& s) {
        s.viewTarget = target;
        return Result{Ok};
    });
}

float UiTestEngine::sceneHeight(ShowId id) {
    return onShow(id, 0.0f, [](Show& s) { return s.sceneHeight; });
}

Result UiTestEngine::setSceneHeight(ShowId id, float metres) {
    return onShow(id, Result{1}, [metres](Show& s) {
        s.sceneHeight = metres;
        return Result{Ok};
    });
}

Vec2 UiTestEngine::viewOrigin(ShowId id) {
    const Show* s = show(id);
    if (s == nullptr) return {};
    // The world's origin appears at the middle of the view's width, halved in whole pixels (801
    // gives 400), and a fixed distance above the timeline.
    return {static_cast<float>(viewSize_.width / 2),
            static_cast<float>(viewSize_.height - s->timelineHeight - kGroundAboveViewBottom)};
}

float UiTestEngine::pixelsPerMeter(ShowId id) {
    // An unknown show gives 1 rather than 0, so a caller may still divide by the scale.
    return show(id) != nullptr ? kPixelsPerMetre : 1.0f;
}

Result UiTestEngine::viewClientRect(ShowId id, WindowPoint* origin, WindowSize* size,
                                    WindowSize client) {
    const Show* s = show(id);
    if (s == nullptr || origin == nullptr) return 1;
    *origin = {};
    // The timeline takes its height from the bottom of the client area: 500 less 120 leaves 380. A
    // timeline taller than the client area gives 0, not a negative height.
    if (size != nullptr) *size = {client.width, std::max(0, client.height - s->timelineHeight)};
    return Ok;
}

Result UiTestEngine::clientPosFromPos(ShowId id, const Vec3& world, Vec2* out) {
    // Points less than one unit in front of the viewer, or behind, are refused; this keeps the
    // divisor below above 1.
    if (show(id) == nullptr || out == nullptr || world.z >= kViewerDistance - 1.0f) return 1;
    const Vec2 origin = viewOrigin(id);
    // At z = 0 the scale is kPixelsPerMetre. It doubles at z = 150 (300 / 150) and halves at z =
    // -300 (300 / 600). World y points up and client y down, hence the subtraction below.
    const float scale = kPixelsPerMetre * kViewerDistance / (kViewerDistance - world.z);
    *out = {origin.x + world.x * scale, origin.y - world.y * scale};
    return Ok;
}

Result UiTestEngine::setViewSize(WindowSize size) {
    // One size serves all shows, and viewOrigin() works from it; viewClientRect() uses the client
    // size it is passed instead.
    viewSize_ = size;
    return Ok;
}

bool UiTestEngine::selectionSetEmpty(ShowId id) {
    const Show* s = show(id);
    return s == nullptr || !s->selection;
}

Result UiTestEngine::addToSelectionSet(ShowId id, SobInstanceId, bool, bool) {
    Show* s = show(id);
    if (s == nullptr) return 1;
    // The selection is a single flag, so adding more instances changes nothing further and one
    // delete clears it all.
    s->selection = true;
    return Ok;
}

Result UiTestEngine::deleteSelectedFireworks(ShowId id, uint32_t, const Uval*, bool) {
    Show* s = show(id);
    // Without a selection the call fails and is not counted, so deletes counts only the calls that
    // had something to delete.
    if (s == nullptr || !s->selection) return 1;
    s->selection = false;
    ++deletes;
    return Ok;
}

Result UiTestEngine::undo(ShowId id) {
    // Only the call is counted; the show's own state stays as it is. redo() works the same way.
    return onShow(id, Result{1}, [this](Show&) {
        ++undos;
        return Result{Ok};
    });
}

Result UiTestEngine::redo(ShowId id) {
    return onShow(id, Result{1}, [this](Show&) {
        ++redos;
        return Result{Ok};
    });
}

void UiTestEngine::renderTimingView(const Pixmap& target) {
    // Counted before the check for an active show, so a blank rendering counts too.
    ++renders;
    if (active_ == ShowIdNull) {
        target.fill(0);
        return;
    }
    for (int32_t y = 0; y < target.height; ++y) {
        // Rises from 0 in the top row to 255 in the bottom one: with 101 rows, row 50 gives 50 *
        // 255 / 100 = 127. The lower bound of 1 avoids dividing by zero for a single row.
        const auto level = static_cast<uint32_t>(y * 255 / std::max(1, target.height - 1));
        // The lowest byte gets half the level and the next byte a quarter, so the bottom row is 63
        // << 8 | 127.
        target.fillSpan(level / 4 << 8 | level / 2, 0, y, target.width);
    }
}

Result UiTestEngine::readRecordedAudio(ShowId id, int32_t, int32_t, uint8_t* buffer,
                                       int32_t length) {
    // A negative length must be refused before the cast below, which would turn it into a huge
    // size. A length of 0 succeeds and writes nothing.
    if (show(id) == nullptr || buffer == nullptr || length < 0) return 1;
    std::memset(buffer, 0, static_cast<size_t>(length));
    return Ok;
}
