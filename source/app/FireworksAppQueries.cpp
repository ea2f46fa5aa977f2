// FireworksApp: the selection, the copy buffer, sob instances, the show's iteration and the
// view's geometry, through the engine. The lists the engine's edits need (launch positions, cue
// markers, the show's end) come from the show's record.
#include <cmath>

#include "app/AppText.h"
#include "app/FireworksApp.h"
#include "definitions/SobInstance.h"
#include "definitions/UvalOwner.h"
#include "engine/FireworksEngineApi.h"
#include "values/GrowBuffer.h"
#include "values/Uval.h"
#include "values/WellKnownSymbols.h"

namespace {

// The on-screen bucket of a launch position is this many times the engine's scale there.
constexpr float kLaunchPosBucketScale = 6.0f;

}  // namespace

// The selection.

SobInstanceId FireworksApp::selectedEditableSobInstanceId(ShowId show) {
    // The edit gate comes first: while mayEdit() is false the caller gets the null id even if one
    // item is selected.
    if (!mayEdit()) return SobInstanceIdNull;
    return engine_->singleNonAggregateSobInstanceIdInSelectionSet(show);
}

// Asks the engine the same question as selectedEditableSobInstanceId, but without the mayEdit()
// gate, so it also answers while editing is refused.
SobInstanceId FireworksApp::singleNonAggregateSobInstanceIdInSelectionSet(ShowId show) {
    return engine_->singleNonAggregateSobInstanceIdInSelectionSet(show);
}

SobInstanceId FireworksApp::singleNonAggregateOrCakeOrChainSobInstanceIdInSelectionSet(
    ShowId show) {
    // The engine call needs somewhere to put a category. This method reports only the id, so the
    // value is dropped.
    int32_t category = 0;
    return engine_->singleNonAggregateOrCakeOrChainSobInstanceIdInSelectionSet(show, &category);
}

SobInstanceId FireworksApp::selectionSetSobInstanceId(ShowId show, int32_t index) {
    return engine_->selectionSetSobInstanceId(show, index);
}

SobInstanceId FireworksApp::rootSobInstanceIdFromSobInstanceId(ShowId show, SobInstanceId id) {
    return engine_->rootSobInstanceIdFromSobInstanceId(show, id);
}

bool FireworksApp::selectionSetEmpty(ShowId show) {
    return engine_->selectionSetEmpty(show);
}

Result FireworksApp::clearSelectionSet(ShowId show) {
    // Changing the selection needs an open-show record, while the queries above hand the show id
    // straight to the engine. ShowIdNull has no record and is refused here too.
    if (openShowFor(show) == nullptr) return 1;
    return engine_->clearSelectionSet(show);
}

Result FireworksApp::addToSelectionSet(ShowId show, SobInstanceId id, bool checkHidden,
                                       bool checkLaunchable) {
    if (openShowFor(show) == nullptr) return 1;
    return engine_->addToSelectionSet(show, id, checkHidden, checkLaunchable);
}

Result FireworksApp::removeFromSelectionSet(ShowId show, SobInstanceId id, bool checkHidden,
                                            bool checkLaunchable) {
    if (openShowFor(show) == nullptr) return 1;
    return engine_->removeFromSelectionSet(show, id, checkHidden, checkLaunchable);
}

// The copy buffer: a copy keeps the show's launch positions, so that a paste into another show
// finds its fireworks' positions by name.

Result FireworksApp::copy(ShowId show) {
    const OpenShow* record = openShowFor(show);
    if (record == nullptr) return 1;
    // The list is built anew for this call, and its UvalOwner keeps it until the engine call has
    // returned. Only the chain pointer is lent.
    const UvalOwner launchPositions(record->newEngineLaunchPositionList());
    return engine_->copy(show, launchPositions.chain);
}

Result FireworksApp::paste(bool flag) {
    // The caller names no show: the paste goes into the active one. Without an active show the id
    // is null, openShowFor finds no record, and the paste is refused.
    const ShowId show = engine_->activeShowId();
    const OpenShow* record = openShowFor(show);
    // Both checks must stand before the lists are built, because the record is dereferenced for
    // them.
    if (!mayEdit() || record == nullptr) return 1;
    const UvalOwner launchPositions(record->newEngineLaunchPositionList());
    const UvalOwner cueMarkers(record->newEngineCueMarkerList());
    return noteEngineCommand(
        show, engine_->paste(show, showEndTu(show), launchPositions.chain, nullptr, nullptr,
                             cueMarkers.chain, flag, false, false));
}

Result FireworksApp::newCopyBufferItems(Uval** items) {
    if (items == nullptr) return 1;
    return engine_->newCopyBufferItems(items);
}

// Sob instances.

int32_t FireworksApp::sobDefId(ShowId show, SobInstanceId id) {
    // The instance is looked up, not created, so nothing is freed here. Both the result and the
    // pointer are tested before it is used, and -1 is the answer when there is no instance.
    SobInstance* instance = nullptr;
    if (engine_->sobInstanceFromId(show, id, &instance) != Ok || instance == nullptr) return -1;
    return instance->sobDefId();
}

Result FireworksApp::setPerInstanceState(ShowId show, SobInstanceId id, const wchar_t* text) {
    if (text == nullptr) return 1;
    return engine_->setPerInstanceState(show, id, text);
}

Result FireworksApp::perInstanceState(ShowId show, SobInstanceId id, wchar_t* buffer,
                                      int32_t capacity) {
    // A capacity of zero or less is refused here, so the engine is only given a buffer with room
    // for at least one character.
    if (buffer == nullptr || capacity <= 0) return 1;
    return engine_->perInstanceState(show, id, buffer, capacity);
}

Result FireworksApp::sobInstancePrefireTu(ShowId show, SobInstanceId id, Tu* prefireTu) {
    if (prefireTu == nullptr) return 1;
    return engine_->sobInstancePrefireTu(show, id, prefireTu);
}

Result FireworksApp::sobInstanceLaunchTu(ShowId show, SobInstanceId id, Tu* launchTu) {
    // The engine reports the time as an unsigned number, so a local takes it first and is
    // converted afterwards. On failure the caller's value stays as it was.
    uint32_t time = 0;
    if (launchTu == nullptr || engine_->sobInstanceLaunchTu(show, id, &time) != Ok) return 1;
    *launchTu = static_cast<Tu>(time);
    return Ok;
}

Result FireworksApp::sobInstanceAggregationRole(ShowId show, SobInstanceId id, int32_t* role) {
    if (role == nullptr) return 1;
    return engine_->sobInstanceAggregationRole(show, id, role);
}

Result FireworksApp::sobInstanceParentSobInstanceId(ShowId show, SobInstanceId id,
                                                    SobInstanceId* parent) {
    // An item that belongs to no aggregate is still a success: the result is Ok and the parent is
    // -1. A caller must therefore look at the id as well as at the result.
    SobInstance* instance = nullptr;
    // The order of the tests matters: the output pointer is checked before the engine is asked,
    // and the instance is filled in by the engine call before it is tested for null.
    if (parent == nullptr || engine_->sobInstanceFromId(show, id, &instance) != Ok ||
        instance == nullptr) {
        return 1;
    }
    *parent = instance->parentId();
    return Ok;
}

// The categories fired from a mortar tube.
bool FireworksApp::sobInstanceHasMortarCompatibleCategory(ShowId show, SobInstanceId id) {
    SobInstance* instance = nullptr;
    // An id with no instance answers false, just like an instance of some other category.
    if (engine_->sobInstanceFromId(show, id, &instance) != Ok || instance == nullptr) return false;
    const Symbol* category = instance->category();
    // Categories are interned symbols, so comparing their addresses is enough. A null category
    // matches none of the three.
    return category == symShells || category == symMines || category == symComets;
}

Result FireworksApp::setSobInstanceLaunchAngle(ShowId show, SobInstanceId id, float degrees) {
    if (openShowFor(show) == nullptr) return 1;
    // The setters pass the engine's result through noteEngineEdit instead of returning it
    // directly. The selection changes above skip that step.
    return noteEngineEdit(show, engine_->setSobInstanceLaunchAngle(show, id, degrees, 0, 0));
}

Result FireworksApp::setSobInstanceLaunchPos(ShowId show, SobInstanceId id,
                                             LaunchPosId launchPosId) {
    const OpenShow* record = openShowFor(show);
    if (record == nullptr) return 1;
    // The engine gets the whole current list along with the chosen id. Whether launchPosId occurs
    // in the list is not checked here.
    const UvalOwner launchPositions(record->newEngineLaunchPositionList());
    return noteEngineEdit(
        show, engine_->setSobInstanceLaunchPos(show, id, launchPosId, 0, launchPositions.chain));
}

Result FireworksApp::setSobInstanceCueMarkerId(ShowId show, SobInstanceId id,
                                               CueMarkerId cueMarkerId) {
    const OpenShow* record = openShowFor(show);
    if (record == nullptr) return 1;
    const UvalOwner cueMarkers(record->newEngineCueMarkerList());
    // The markers, the show's end and the prefire alignment setting are read at each call, so the
    // engine works with their present values.
    return noteEngineEdit(show, engine_->setSobInstanceCueMarkerId(
                                    show, id, cueMarkerId, showEndTu(show), cueMarkers.chain,
                                    record->settings().prefiresAlignedOnCueMarkers));
}

Result FireworksApp::setSobInstanceLaunchTu(ShowId show, SobInstanceId id, Tu launchTu) {
    // The sign is checked before the cast to unsigned below. Without it a launch time of -1 would
    // reach the engine as 4294967295. No upper limit is tested here, but the show's end is passed
    // along.
    if (openShowFor(show) == nullptr || launchTu < 0) return 1;
    return noteEngineEdit(show, engine_->setSobInstanceLaunchTu(
                                    show, id, static_cast<uint32_t>(launchTu), showEndTu(show)));
}

Result FireworksApp::getLaunchInfoFromPrecursor(ShowId show, SobInstanceId id, int32_t value,
                                                GrowBuffer* text, int32_t textForm) {
    if (text == nullptr) return 1;
    return engine_->getLaunchInfoFromPrecursor(show, id, value, text, textForm);
}

// The show's iteration.

void FireworksApp::sobInstanceIteratorReset(ShowId show, int32_t filterKind, bool) {
    // A walk starts with this reset, then alternates one or more of the reading calls with
    // sobInstanceIteratorNext. The position is kept by the engine, not by the caller, so a nested
    // walk over the same show would disturb the outer one. The unnamed flag has no effect.
    engine_->sobInstanceIteratorReset(show, filterKind);
}

void FireworksApp::sobInstanceIteratorNext(ShowId show) {
    // Moving on reports nothing. A loop finds the end when the next reading call returns something
    // other than Ok, so each step must be followed by a checked read.
    engine_->sobInstanceIteratorNext(show);
}

Result FireworksApp::sobInstanceIteratorIdAndGenerationNumber(ShowId show, SobInstanceId* id,
                                                              int32_t* generation) {
    if (id == nullptr || generation == nullptr) return 1;
    return engine_->sobInstanceIteratorIdAndGenerationNumber(show, id, generation);
}

Result FireworksApp::sobInstanceIteratorSobInstanceId(ShowId show, SobInstanceId* id) {
    if (id == nullptr) return 1;
    return engine_->sobInstanceIteratorSobInstanceId(show, id);
}

Result FireworksApp::sobInstanceIteratorSobInstance(ShowId show, SobInstance** instance) {
    if (instance == nullptr) return 1;
    return engine_->sobInstanceIteratorSobInstance(show, instance);
}

Result FireworksApp::sobInstanceIteratorLaunchPosId(ShowId show, LaunchPosId* id) {
    if (id == nullptr) return 1;
    return engine_->sobInstanceIteratorLaunchPosId(show, id);
}

Result FireworksApp::sobInstanceIteratorGetSelected(ShowId show, bool* selected) {
    if (selected == nullptr) return 1;
    return engine_->sobInstanceIteratorGetSelected(show, selected);
}

Result FireworksApp::sobInstanceIteratorAggregationRole(ShowId show, int32_t* role) {
    if (role == nullptr) return 1;
    return engine_->sobInstanceIteratorAggregationRole(show, role);
}

Result FireworksApp::sobInstanceIteratorParentSobInstanceId(ShowId show, SobInstanceId* parent) {
    if (parent == nullptr) return 1;
    return engine_->sobInstanceIteratorParentSobInstanceId(show, parent);
}

Result FireworksApp::sobInstanceIteratorRefreshGenerationNumber(ShowId show) {
    return engine_->sobInstanceIteratorRefreshGenerationNumber(show);
}

// The view's geometry.

// The engine projects into its view; the view lies at its origin in the client area.
Result FireworksApp::clientPosFromPos(ShowId show, const Vec3& position, WindowPoint* client) {
    WindowPoint origin;
    WindowSize size;
    WindowPoint inView;
    // The engine is not asked when the show has no view rectangle, and the caller's point is
    // written only when both calls succeed. With the view at (0, 20) and a projected point (15,
    // 7), the client position is (15, 27).
    if (client == nullptr || !viewClientRect(show, &origin, &size) ||
        engine_->roundedClientPosFromWorldPos(show, position, &inView) != Ok) {
        return 1;
    }
    *client = WindowPoint{origin.x + inView.x, origin.y + inView.y};
    return Ok;
}

Result FireworksApp::posAtDepthUnderPos(ShowId show, float depth, Vec2 screenPoint,
                                        Vec3* position) {
    if (position == nullptr) return 1;
    // The point goes to the engine as given. Unlike clientPosFromPos, this method applies no view
    // origin.
    return engine_->posAtDepthUnderPos(show, depth, screenPoint, position);
}

Result FireworksApp::launchPosClientBucketWidth(ShowId show, const Vec3& position, int32_t* width) {
    float scale = 0.0f;
    // The engine gives a scale at the position, and the width is six times that, rounded to a
    // whole number: a scale of 1.4 gives 8.4 and so a width of 8. A failure leaves the width
    // unwritten.
    if (width == nullptr || engine_->clientBucketWidthAtPos(show, position, &scale) != Ok) return 1;
    *width = static_cast<int32_t>(RoundHalfEven(scale * kLaunchPosBucketScale));
    return Ok;
}

void FireworksApp::groundClientRect(ShowId show, WindowPoint* origin, WindowSize* size) {
    if (origin == nullptr || size == nullptr) return;
    // The answer whether the show has a view is dropped, since this method returns nothing. A
    // caller that must know should use a call that reports it, such as clientPosFromPos.
    viewClientRect(show, origin, size);
}

// Variations printed for the page.

Result FireworksApp::variationStringTemplate(ShowId show, SobInstanceId id, int32_t textForm,
                                             wchar_t* buffer, int32_t capacity) {
    Uval* parameters = nullptr;
    if (engine_->variationStringTemplate(show, id, &parameters) != Ok) return 1;
    // From here on the chain has an owner, so it is released on the failing return below as well
    // as on the normal one.
    const UvalOwner owned(parameters);
    GrowBuffer text;
    // The chain is wrapped as a list for printing, so a definition without parameters still prints
    // as an empty list, two characters long, and not as nothing. The wrapper only borrows the
    // chain, which stays with its owner.
    if (AppendInTextForm(Uval::initList(owned.chain), textForm, text) != Ok) return 1;
    // The whole text is finished before the caller's buffer is touched, so the failures above
    // leave that buffer as it was.
    return CopyTextToBuffer(text.text(), buffer, capacity);
}

Result FireworksApp::newFactoryAggregateVariationStringAndSobDefIdFromSelectedItems(
    ShowId show, int32_t textForm, int32_t* sobDefId, GrowBuffer* text) {
    Uval* variation = nullptr;
    int32_t id = 0;
    // The outputs are checked before the engine call, so a refused call never leaves a new
    // variation without an owner.
    if (sobDefId == nullptr || text == nullptr ||
        engine_->newFactoryAggregateVariationStringAndSobDefIdFromSelectedItems(show, &variation,
                                                                                &id) != Ok) {
        return 1;
    }
    const UvalOwner owned(variation);
    // An id of 0 counts as failure even when the engine returned Ok, and being tested first it
    // keeps the text from being appended to. The definition id is written last, only after the
    // text was printed.
    if (id == 0 || AppendInTextForm(Uval::initList(owned.chain), textForm, *text) != Ok) return 1;
    *sobDefId = id;
    return Ok;
}
