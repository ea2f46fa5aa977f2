// FireworksApp: launch positions, cue markers, inserting fireworks and the page's drop.
#include <algorithm>
#include <cwchar>
#include <iterator>
#include <utility>
#include <vector>

#include "app/AppText.h"
#include "app/FireworksApp.h"
#include "app/InsertFireworkRequest.h"
#include "definitions/LaunchPositionClamp.h"
#include "definitions/UvalChainBuilder.h"
#include "definitions/UvalOwner.h"
#include "engine/FireworksEngineApi.h"
#include "platform/UiEvent.h"
#include "platform/Win32Input.h"
#include "values/GrowBuffer.h"
#include "values/Symbol.h"
#include "values/SymbolTable.h"
#include "values/Uval.h"
#include "values/UvalChain.h"
#include "values/WellKnownSymbols.h"

namespace {

// Edits the launch positions of an open show, numbers its cue markers for the page and turns a
// firework chosen on the page into an engine insert request. Launch position edits snapshot the
// app state, change the record and then note the edit. An insert starts at once or, while the left
// mouse button is down, waits in pendingDrop_ until followDrop sees the release; both ways meet in
// requestInsert, which picks the place. Before a request is completed, adjustInsertRequestResult
// can bring its launch position and cue marker up to date with the show.
constexpr float kMetresPerFoot = 0.3048f;
// New launch positions stand in a row 20 feet apart, 200 feet out, on the ground.
constexpr float kDefaultLaunchPositionSpacing = 20.0f * kMetresPerFoot;
constexpr float kDefaultLaunchPositionDepth = -200.0f * kMetresPerFoot;
// Where a firework dropped on no launch position lands: on the ground at that distance.
constexpr float kDropDepth = 200.0f * kMetresPerFoot;

// Id 1 stands at x = 0, and each later id 6.096 m further along: id 3 gets 2 * 6.096 = 12.192 m,
// at z = -60.96 m, before the clamp.
Vec3 DefaultLaunchPositionPlace(LaunchPosId id) {
    Vec3 place;
    ClampLaunchPosition(&place, Vec3{kDefaultLaunchPositionSpacing * static_cast<float>(id - 1),
                                     0.0f, kDefaultLaunchPositionDepth});
    return place;
}

// A launch position's place as the page may set it: on the show's ground, whole feet deep.
Vec3 EditedLaunchPositionPlace(const Vec3& position) {
    Vec3 place;
    ClampLaunchPosition(&place, position);
    // Only the depth is rounded, not x: z = -61.1 m is -200.46 feet, which becomes -200 feet, or
    // -60.96 m.
    place.z = static_cast<float>(RoundHalfEven(place.z / kMetresPerFoot)) * kMetresPerFoot;
    return place;
}

// The variation text as the engine takes it: null for none; false when the text is no list.
bool ParseVariation(const wchar_t* text, Uval** variation) {
    *variation = nullptr;
    if (text == nullptr || *text == 0) return true;
    // The address of this local marks failure: the parser hands it back when the text can't be
    // read, so a null result is not mistaken for an error. It must not leave this function, hence
    // *variation is set only after the comparison.
    Uval failed;
    Uval* parsed = treeFromWcsOr(text, &failed);
    if (parsed == &failed) return false;
    *variation = parsed;
    return true;
}

// The cue markers ordered as the page numbers them: by time, then by id.
std::vector<CueMarker> MarkersInNumberOrder(const std::vector<CueMarker>& markers) {
    // Sorts a copy, so asking for numbers never reorders the record's own list.
    std::vector<CueMarker> ordered = markers;
    std::sort(ordered.begin(), ordered.end(), [](const CueMarker& a, const CueMarker& b) {
        // The id breaks ties because std::sort doesn't keep the order of equal elements. Markers 3
        // and 1 at time 900 and marker 2 at time 0 come out as 2, 1, 3.
        return a.time != b.time ? a.time < b.time : a.id < b.id;
    });
    return ordered;
}

}  // namespace

// Launch positions.

LaunchPosId FireworksApp::addLaunchPosition(ShowId show, const Vec3* position,
                                            const wchar_t* data) {
    OpenShow* record = openShowFor(show);
    if (record == nullptr) return LaunchPosIdNull;
    const LaunchPosId id = record->nextLaunchPosId();
    wchar_t name[16];
    // Id 3 gives "Pos-03". A 32-bit id prints as at most 11 characters, so with "Pos-" and the
    // terminator the name fills 16 at the most.
    std::swprintf(name, std::size(name), L"Pos-%02d", id);
    // The snapshot has to be taken before the position is added, or undo would have no earlier
    // state to return to.
    AppUndoRecord before = record->newAppStateRecord(symLaunchPositions);
    record->addLaunchPosition(
        position != nullptr ? EditedLaunchPositionPlace(*position) : DefaultLaunchPositionPlace(id),
        internSymbol(name), data != nullptr ? internSymbol(data) : symEmpty);
    noteAppEdit(*record, std::move(before));
    return id;
}

// Checks mayEdit itself, since addLaunchPosition does not. The new position becomes the selected
// one, so the next firework inserted goes onto it.
Result FireworksApp::addLaunchPositionCommand() {
    const ShowId show = engine_->activeShowId();
    OpenShow* record = openShowFor(show);
    if (!mayEdit() || record == nullptr) return 1;
    const LaunchPosId id = addLaunchPosition(show, nullptr, nullptr);
    if (id == LaunchPosIdNull) return 1;
    record->setSelectedLaunchPosId(id);
    return Ok;
}

// Capacities count the terminator: "Pos-01" needs room for 7 characters. A negative capacity
// counts as zero and fails. The position may be null when the caller doesn't want it, but both
// text buffers are required.
Result FireworksApp::launchPosProperties(ShowId show, LaunchPosId id, Vec3* position, wchar_t* name,
                                         int32_t nameCapacity, wchar_t* data,
                                         int32_t dataCapacity) {
    OpenShow* record = openShowFor(show);
    const LaunchPosition* launchPosition = record != nullptr ? record->launchPosition(id) : nullptr;
    if (launchPosition == nullptr || name == nullptr || data == nullptr) return 1;
    // A position without a name or data symbol reads as empty text.
    const wchar_t* nameText =
        launchPosition->name() != nullptr ? launchPosition->name()->name : L"";
    const wchar_t* dataText =
        launchPosition->data() != nullptr ? launchPosition->data()->name : L"";
    // Both texts must fit before either is written.
    if (std::wcslen(nameText) >= static_cast<size_t>(std::max(nameCapacity, 0)) ||
        std::wcslen(dataText) >= static_cast<size_t>(std::max(dataCapacity, 0))) {
        return 1;
    }
    CopyTextToBuffer(nameText, name, nameCapacity);
    CopyTextToBuffer(dataText, data, dataCapacity);
    if (position != nullptr) *position = launchPosition->position();
    return Ok;
}

Result FireworksApp::setLaunchPosProperties(ShowId show, LaunchPosId id, const wchar_t* name,
                                            const Vec3& position, const wchar_t* data) {
    OpenShow* record = openShowFor(show);
    if (record == nullptr || record->launchPosition(id) == nullptr || name == nullptr ||
        data == nullptr) {
        return 1;
    }
    // Taken only once the arguments have passed, and before the first setter, so the record holds
    // the old name, place and data together.
    AppUndoRecord before = record->newAppStateRecord(symLaunchPositions);
    LaunchPosition* launchPosition = record->launchPosition(id);
    launchPosition->setName(internSymbol(name));
    launchPosition->setPosition(EditedLaunchPositionPlace(position));
    launchPosition->setData(internSymbol(data));
    // The fireworks on it go where it went.
    return finishLaunchPositionEdit(*record, id, id, std::move(before));
}

// Cue markers.

Result FireworksApp::cueMarkerIdToCueMarkerNumberMap(ShowId show, int32_t textForm,
                                                     GrowBuffer* text) {
    const OpenShow* record = openShowFor(show);
    if (record == nullptr || text == nullptr) return 1;
    UvalChainBuilder map;
    int32_t number = 0;
    // Builds one (id number) pair per marker, numbered from 1: marker 4 at time 0 and marker 2 at
    // time 1800 give (4 1) and (2 2).
    for (const CueMarker& marker : MarkersInNumberOrder(record->cueMarkers())) {
        map.appendListOf(NewUvalList2(Uval::initInt(marker.id), Uval::initInt(++number)));
    }
    const UvalOwner pairs(map.chain());
    return AppendInTextForm(Uval::initList(pairs.chain), textForm, *text);
}

// Uses the same ordering as the map, so the two agree. An unknown id returns 1 and leaves *number
// untouched.
Result FireworksApp::cueMarkerNumberFromCueMarkerId(ShowId show, CueMarkerId id, int32_t* number) {
    const OpenShow* record = openShowFor(show);
    if (record == nullptr || number == nullptr) return 1;
    const std::vector<CueMarker> ordered = MarkersInNumberOrder(record->cueMarkers());
    for (size_t index = 0; index < ordered.size(); ++index) {
        if (ordered[index].id != id) continue;
        *number = static_cast<int32_t>(index) + 1;
        return Ok;
    }
    return 1;
}

// Inserting fireworks.

RequestId FireworksApp::requestInsert(ShowId show, int32_t sobDefId, int32_t version,
                                      WindowPoint client, const wchar_t* variationText,
                                      const wchar_t* name) {
    OpenShow* record = openShowFor(show);
    Uval* variation = nullptr;
    // The record is tested first, so no variation is parsed for a show that isn't open.
    if (record == nullptr || !ParseVariation(variationText, &variation)) return RequestIdNull;
    // On the selected launch position, else on the ground under the point.
    LaunchPosId launchPosId = record->selectedLaunchPosId();
    // Stays in force when the view has no rectangle or the engine finds no point under the
    // pointer. The depth is a positive distance, while places in front of the viewer have negative
    // z.
    Vec3 place{0.0f, 0.0f, -kDropDepth};
    if (const LaunchPosition* selected = record->launchPosition(launchPosId)) {
        place = selected->position();
    } else {
        // The selected id may name no existing position, and such an id must not reach the engine.
        launchPosId = LaunchPosIdNull;
        WindowPoint origin;
        WindowSize size;
        Vec3 under;
        if (viewClientRect(show, &origin, &size) &&
            engine_->posAtDepthUnderPos(show, kDropDepth,
                                        Vec2{static_cast<float>(client.x - origin.x),
                                             static_cast<float>(client.y - origin.y)},
                                        &under) == Ok) {
            // The point found lies at the drop depth but at whatever height the pointer shows, so
            // it is brought down to the ground before clamping.
            under.y = 0.0f;
            ClampLaunchPosition(&place, under);
        }
    }
    return engine_->addInsertRequest(show, sobDefId, version, variation, nullptr, launchPosId,
                                     false, place, 0.0f, true, showSteps(show), -1, false, false, 0,
                                     -1, 0.0f, name != nullptr ? name : L"");
}

// The permission check sits here because requestInsert makes none; its other callers have to see
// to it themselves.
RequestId FireworksApp::addInsertRequest(ShowId show, int32_t sobDefId, int32_t version,
                                         int32_t clientX, int32_t clientY, const wchar_t* variation,
                                         const wchar_t* name) {
    if (!mayEdit()) return RequestIdNull;
    return requestInsert(show, sobDefId, version, WindowPoint{clientX, clientY}, variation, name);
}

bool FireworksApp::insertRequestReady(ShowId show, RequestId id) {
    return engine_->insertRequestReady(show, id);
}

// The page's own insert: completed by the page, recorded and told as the tick's would be.
Result FireworksApp::completeInsertRequest(ShowId show, RequestId id, wchar_t* buffer,
                                           int32_t capacity) {
    // A failed completion returns before the notification, so listeners hear only of inserts that
    // took place.
    if (noteEngineEdit(show, engine_->completeInsertRequest(show, id, buffer, capacity)) != Ok) {
        return 1;
    }
    postShowChangeNotification(show);
    return Ok;
}

// Ok can mean that the insert is merely pending: with the left button down nothing is requested
// until followDrop handles the release.
Result FireworksApp::insertFirework(ShowId show, int32_t sobDefId, int32_t version,
                                    const wchar_t* variation) {
    if (!mayEdit() || openShowFor(show) == nullptr) return 1;
    // Without a view the window's own origin stands for the view's.
    WindowPoint origin;
    WindowSize size;
    viewClientRect(show, &origin, &size);
    if ((AsyncMouseButtons() & MouseButtonLeft) != 0) {
        // There is one pending slot, so a new drag replaces an unfinished one. A missing variation
        // is kept as empty text, which ParseVariation later reads as none.
        pendingDrop_ = PendingDrop{show, sobDefId, version, variation != nullptr ? variation : L""};
        return Ok;
    }
    // With no launch position selected, passing the view's origin makes the offset within the view
    // (0, 0), its top left corner.
    const RequestId id = requestInsert(show, sobDefId, version, origin, variation, nullptr);
    if (id == RequestIdNull) return 1;
    newInsertFireworkRequest(*this, show, id);
    noteEditOperation();
    return Ok;
}

void FireworksApp::followDrop(const UiEvent& event) {
    if (pendingDrop_.show == ShowIdNull || !isMouseButtonUpUiEvent(event)) return;
    // Emptied before the checks below, so a release outside the view cancels the drop and a later
    // click can't set it off.
    const PendingDrop drop = std::exchange(pendingDrop_, PendingDrop{});
    WindowPoint origin;
    WindowSize size;
    if (!viewClientRect(drop.show, &origin, &size) || !IsPointInRect(event.point, origin, size)) {
        return;
    }
    const RequestId id = requestInsert(drop.show, drop.sobDefId, drop.version, event.point,
                                       drop.variation.c_str(), nullptr);
    if (id == RequestIdNull) return;
    newInsertFireworkRequest(*this, drop.show, id);
    noteEditOperation();
}

// Reads the request's result, replaces the launch position and cue marker where needed, and writes
// everything back; the placements and both flags pass through unchanged.
void FireworksApp::adjustInsertRequestResult(ShowId show, RequestId id) {
    const OpenShow* record = openShowFor(show);
    if (record == nullptr) return;
    const LaunchPosition* selected = record->launchPosition(record->selectedLaunchPosId());
    Uval* placements = nullptr;
    LaunchPosId launchPosId = LaunchPosIdNull;
    bool isFieldChain = false;
    bool alignCueGroup = false;
    CueMarkerId cueMarkerId = CueMarkerIdNull;
    int32_t cueMarkerTimeTu = 0;
    if (engine_->insertRequestResult(show, id, &placements, &launchPosId, &isFieldChain,
                                     &alignCueGroup, &cueMarkerId, &cueMarkerTimeTu) != Ok) {
        return;
    }
    // Holds the placements until the function returns, past the call that hands them back to the
    // engine.
    const UvalOwner owned(placements);
    // Inserted at the playhead, the firework is attached to the cue marker there.
    if (cueMarkerId == CueMarkerIdNull) {
        // Only a marker at exactly this time counts, with no snap distance. When none is found,
        // the time the engine reported is kept.
        const Tu time = CueMarkerTime(engine_->activeShowPlayheadPosition(show));
        cueMarkerId = cueMarkerAt(show, time);
        if (cueMarkerId != CueMarkerIdNull) cueMarkerTimeTu = time;
    }
    // A launch position removed while the definition was on its way is none.
    if (selected != nullptr) {
        // The current selection wins over the position the request was made with, even if the user
        // changed it in the meantime.
        launchPosId = selected->id();
    } else if (record->launchPosition(launchPosId) == nullptr) {
        launchPosId = LaunchPosIdNull;
    }
    engine_->setInsertRequestOptions(show, id, owned.chain, launchPosId, isFieldChain,
                                     alignCueGroup, cueMarkerId, cueMarkerTimeTu);
}

// False means that the show has no usable view rectangle; followDrop then abandons the drop, while
// requestInsert falls back to its default place.
bool FireworksApp::viewClientRect(ShowId show, WindowPoint* origin, WindowSize* size) {
    return engine_->viewClientRect(show, origin, size, clientSize()) == Ok;
}
