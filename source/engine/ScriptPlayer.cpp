// ScriptPlayer: creation, reset and tear-down, and the small operations.
#include "engine/ScriptPlayer.h"

#include "definitions/Script.h"
#include "definitions/SobInstance.h"
#include "engine/EngineCounters.h"
#include "engine/SoundPlayer.h"
#include "engine/video/RecordingVideo.h"
#include "pixmaps/Pixel.h"
#include "rendering/PixmapWindow.h"
#include "simulation/Simulator.h"
#include "values/IntHashTable.h"
#include "values/Uval.h"
#include "values/WellKnownSymbols.h"

namespace {

// Buckets of the hidden set.
constexpr uint32_t kHiddenSetBuckets = 2000;
// The play clock: 20 steps of 90 Tu a second play the show at real speed.
constexpr uint32_t kPlayClockSamples = 60;
constexpr double kPlayClockFraction = 0.1;
constexpr double kPlayClockMultiple = 4.0;
constexpr double kPlayClockRate = 20.0;
// The copy buffer is asked only whether its launch groups read, whatever their spread.
constexpr float kCopyBufferSpreadPixels = 16.0f;

}  // namespace

void ScriptPlayer::ScriptDeleter::operator()(Script* script) const {
    DeleteScript(script);
}

ScriptPlayer* newScriptPlayer(PixelWindowApi* client, int32_t viewWidth, int32_t viewHeight,
                              int32_t debugMode, int32_t clockMode, int32_t scriptKind,
                              bool portraitAspect, bool startHibernating, float sceneHeight,
                              int32_t bottomMargin) {
    auto* player = new ScriptPlayer();
    player->construct(client, viewWidth, viewHeight, debugMode, clockMode, scriptKind,
                      portraitAspect, ScriptPlayerPause, startHibernating, sceneHeight,
                      TakeScriptPlayerSerial(), bottomMargin);
    return player;
}

void deleteScriptPlayer(ScriptPlayer* player) {
    delete player;
}

ScriptPlayer::~ScriptPlayer() {
    if (initialised_) tearDown();
}

void ScriptPlayer::construct(PixelWindowApi* client, int32_t viewWidth, int32_t viewHeight,
                             int32_t debugMode, int32_t clockMode, int32_t scriptKind,
                             bool portraitAspect, int32_t updateMode, bool startHibernating,
                             float sceneHeight, int32_t serial, int32_t bottomMargin) {
    if (initialised_) tearDown();
    needsUpdate_ = false;
    recording_ = {};
    script_.reset(NewScript(scriptKind));
    hiddenSetChangeCount_ = 0;
    soundPlayer_.reset();
    pobs_ = nullptr;
    serial_ = serial;
    client_ = client;
    pobListChangeCount_ = 0;
    simulator_ = std::make_unique<Simulator>();
    FreeUval(&cueSounds_.chain);
    FreeUval(&cueTrack_.chain);
    cueCursor_ = nullptr;
    lastCueStep_ = -1;
    music_ = nullptr;
    backgroundImage_ = symEveningSkyJpg;
    loadedBackgroundImage_ = nullptr;
    time_ = 0;
    smoothness_ = 1.0;
    debugMode_ = debugMode;
    updateMode_ = updateMode;
    playClock_.configure(kPlayClockSamples, kPlayClockFraction, kPlayClockMultiple, kPlayClockRate,
                         clockMode);
    playClock_.reset();
    portraitAspect_ = portraitAspect;
    sceneHeight_ = sceneHeight;
    const AspectRatio aspect = aspectRatio();
    // A view the Simulator cannot fit leaves it without buffers, as a hibernating one; the view
    // can still be given a size later.
    simulator_->init(viewWidth, viewHeight, aspect.width, aspect.height, debugMode,
                     startHibernating, sceneHeight, bottomMargin);
    simulator_->setWind(DefaultWindPerStep);
    secondClock_.configureDefault(1.0, clockMode);
    resetSteppers();
    resetSoundPlayer();
    hiddenSet_ = newHiddenSet();
    initialised_ = true;
}

void ScriptPlayer::reset() {
    // A recording ends first, so that the player starts again with the page's view.
    stopRecording();
    const bool portrait = portraitAspect_;
    const float sceneHeight = sceneHeight_;
    const int32_t updateMode = updateMode_;
    PixelWindowApi* client = client_;
    const int32_t debugMode = debugMode_;
    const int32_t viewWidth = simulator_->viewWidth();
    const int32_t viewHeight = simulator_->viewHeight();
    const int32_t clockMode = playClock_.clockMode();
    const bool hibernating = isHibernating();
    const int32_t serial = serial_;
    // The player option is the page's and outlives the show: neither end touches it.
    tearDown();
    construct(client, viewWidth, viewHeight, debugMode, clockMode, EmptyScriptKind, portrait,
              updateMode, hibernating, sceneHeight, serial, ScriptPlayerBottomMargin);
}

void ScriptPlayer::tearDown() {
    // A recording still running finishes its files (the video's index, the sound's sizes) and
    // lets go of its writer and sound player.
    if (isRecording()) endRecording(false);
    initialised_ = false;
    hiddenSet_.reset();
    script_.reset();
    releaseSoundPlayerUnlessRecording();
    // What is in flight goes before the Simulator it flies in.
    releasePobs();
    simulator_.reset();
    FreeUval(&cueSounds_.chain);
    FreeUval(&cueTrack_.chain);
    cueCursor_ = nullptr;
    lastCueStep_ = -1;
}

void ScriptPlayer::resetSteppers() {
    playClock_.resetStatistics();
    multiStepFrames_ = 0;
    smoothSeconds_ = 0.0;
    statisticsSeconds_ = 0;
    framesCounted_ = 0;
    secondClock_.resetStatistics();
}

std::unique_ptr<IntHashTable> ScriptPlayer::newHiddenSet() {
    return std::make_unique<IntHashTable>(kHiddenSetBuckets);
}

int32_t ScriptPlayer::newRandomSeed(bool keepLowBits) {
    return NewEngineSeed(keepLowBits);
}

Result ScriptPlayer::perInstanceState(int32_t id, wchar_t* buffer, int32_t capacity) const {
    const SobInstance* instance = script_->sobInstanceById(id);
    if (instance == nullptr || buffer == nullptr || capacity <= 0) return 1;
    const wchar_t* text = instance->editInfo() != nullptr ? instance->editInfo() : L"";
    // Cut to fit and always terminated, as the page's buffers are.
    int32_t n = 0;
    for (; n + 1 < capacity && text[n] != 0; ++n) buffer[n] = text[n];
    buffer[n] = 0;
    return Ok;
}

Result ScriptPlayer::removeUnusedSobDef(int32_t sobDefId) {
    return script_->removeUnusedSobDef(sobDefId);
}

uint32_t ScriptPlayer::activeShowDuration() const {
    return script_->endStepOfLastLaunch();
}

Result ScriptPlayer::combineTopUndoRecords(int32_t n) {
    return script_->mergeNewestScriptOps(n);
}

void ScriptPlayer::pushEmptyUndoRecord() {
    script_->recordScriptOp(Script::newScriptOpList());
}

bool ScriptPlayer::copyBufferHasItems(const Uval* tree) const {
    if (tree == nullptr) return false;
    const Uval* launches = tree->findAttributeBinding(symLaunches);
    if (launches == nullptr) return false;
    return launchSpreadWithin(launches->cdr(), kCopyBufferSpreadPixels, false);
}

WindowApi* ScriptPlayer::showSnapshotWindow() {
    Pixmap frame = Pixmap::create(simulator_->viewWidth(), simulator_->viewHeight());
    simulator_->render(time() / StepTu, frame);
    WindowApi* window = ShowPixmapWindow(frame);
    frame.release();
    return window;
}
