// FakeTimelineEngine: the test engine over a Script.
#include "controls/FakeTimelineEngine.h"

#include "definitions/BuiltInFireworkDefs.h"
#include "definitions/Script.h"
#include "definitions/SobInstance.h"
#include "pixmaps/Pixel.h"
#include "simulation/CaliberColors.h"

// The engine owns the script from here to its destructor. Instances handed out by the lookups and
// the iteration live in that script, so they must not be used once the engine is gone.
FakeTimelineEngine::FakeTimelineEngine() : script_(NewScript(4)) {
    script_->addSobDefFromText(BuiltInFireworkDef0Text(), 1);
    script_->addSobDefFromText(BuiltInFireworkDef1Text(), 1);
}

FakeTimelineEngine::~FakeTimelineEngine() {
    DeleteScript(script_);
}

Result FakeTimelineEngine::insert(SobInstanceId id, int32_t sobDefId, uint32_t launchTu,
                                  const wchar_t* pcs) {
    return script_->insertSobInstanceFromText(id, nullptr, sobDefId, launchTu, pcs);
}

Result FakeTimelineEngine::select(SobInstanceId id) {
    return script_->selectSobInstanceById(id);
}

// The count rises even when the id is already in the set, so hiding an item twice reads as two
// changes to whoever compares counts.
void FakeTimelineEngine::hide(SobInstanceId id) {
    hidden_.insert(id);
    ++hiddenUpdates_;
}

// Needs an index of 0 or more. Multiplying before dividing keeps the steps fine: index 48 gives
// 120, 96 gives 240 and 97 starts again at 0.
uint8_t FakeTimelineEngine::LevelAt(int64_t index) {
    // A sawtooth of 97 bytes between 0 and 240: loud and quiet columns alternate on screen.
    return static_cast<uint8_t>(index % 97 * 240 / 96);
}

int32_t FakeTimelineEngine::scriptUpdateCount(ShowId showId) {
    return showId == kShowId ? script_->scriptUpdateCount() : 0;
}

int32_t FakeTimelineEngine::selectionSetUpdateCount(ShowId showId) {
    return showId == kShowId ? script_->selectionSetUpdateCount() : 0;
}

int32_t FakeTimelineEngine::hiddenSetUpdateCount(ShowId showId) {
    return showId == kShowId ? hiddenUpdates_ : 0;
}

// Nothing is hidden in a show other than kShowId, so each of its ids passes.
bool FakeTimelineEngine::passesHiddenSetFilter(ShowId showId, SobInstanceId id) {
    return showId != kShowId || hidden_.count(id) == 0;
}

// On failure *out is left as it was, so callers must go by the result and not by the pointer.
Result FakeTimelineEngine::sobInstanceFromId(ShowId showId, SobInstanceId id, SobInstance** out) {
    if (showId != kShowId || id == SobInstanceIdNull) return 1;
    SobInstance* instance = script_->sobInstanceById(id);
    if (instance == nullptr) return 1;
    *out = instance;
    return Ok;
}

// No handle is given out: the position of the walk is kept behind script_. Reset, read and advance
// therefore have to follow one another for one walk at a time.
Result FakeTimelineEngine::sobInstanceIteratorReset(ShowId showId, int32_t filter) {
    if (showId != kShowId) return 1;
    ++iterationResets_;
    script_->beginIteration(filter);
    return Ok;
}

Result FakeTimelineEngine::sobInstanceIteratorSobInstance(ShowId showId, SobInstance** out) {
    if (showId != kShowId) return 1;
    SobInstance* item = script_->iterationItem();
    // A result of 1 is also how a walk learns that it has run out of items.
    if (item == nullptr) return 1;
    *out = item;
    return Ok;
}

void FakeTimelineEngine::sobInstanceIteratorNext(ShowId showId) {
    if (showId == kShowId) script_->advanceIteration();
}

void FakeTimelineEngine::drawCaliberMarker(const Pixmap& target, Vec2 point, int32_t, float,
                                           bool selected, bool, float caliberMetres) {
    ++caliberMarkers_;
    int32_t colours[3];
    CaliberColorTripleFromMeters(caliberMetres, colours);
    const uint32_t colour = selected ? 0xFFFFFFu : static_cast<uint32_t>(colours[2]);
    // The point is truncated to whole pixels and becomes the middle of the square: (10.7, 5.2)
    // covers x 9 to 11 and y 4 to 6.
    target.clipRect(static_cast<int32_t>(point.x) - 1, static_cast<int32_t>(point.y) - 1, 3, 3)
        .fill(colour);
}

Result FakeTimelineEngine::readRecordedAudio(ShowId showId, int32_t startTu, int32_t,
                                             uint8_t* buffer, int32_t length) {
    if (showId != kShowId) return 1;
    ++audioReads_;
    // Whole steps are counted first, then four bytes for each, so a time inside a step reads from
    // that step's start. With 90 Tu a step, 7200 Tu is byte 320, which lets reads of 320 bytes
    // join without a seam.
    const int64_t first = int64_t{startTu} / StepTu * 4;
    for (int32_t i = 0; i < length; ++i) buffer[i] = LevelAt(first + i);
    return Ok;
}

// The name points into the map's string: it holds until that position is named again or this
// object is destroyed.
Result FakeTimelineOpenShow::launchPosLabel(int32_t launchPosId, const wchar_t** name) const {
    const auto found = names_.find(launchPosId);
    if (found == names_.end()) return 1;
    *name = found->second.c_str();
    return Ok;
}
