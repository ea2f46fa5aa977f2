// FireWindow: start-up and shut-down, the open shows, the idle tick, rendering and what the tasks
// call back.
#include "engine/FireWindow.h"

#include <utility>

#include "definitions/BuiltInFireworkDefs.h"
#include "definitions/FireworkDefKeywords.h"
#include "definitions/LabelEvaluator.h"
#include "definitions/Script.h"
#include "engine/DefinitionServiceFactoryApi.h"
#include "engine/InsertTask.h"
#include "engine/ScriptPlayer.h"
#include "engine/TaskManager.h"
#include "engine/UserAccountServiceApi.h"
#include "engine/ZebServiceApi.h"
#include "pixmaps/Pixel.h"
#include "platform/PixelWindowApi.h"
#include "platform/ProcessHelpers.h"
#include "platform/RunningTestSuite.h"
#include "platform/TimingLog.h"
#include "platform/TimingLogView.h"
#include "platform/WindowApi.h"
#include "values/Log.h"
#include "values/Uval.h"
#include "values/UvalReader.h"
#include "values/WellKnownSymbols.h"

namespace {

// Where the engine's window is placed and how large its client area is made.
constexpr int32_t kWindowX = 16;
constexpr int32_t kWindowY = 48;
constexpr int32_t kWindowClientWidth = 512;
constexpr int32_t kWindowClientHeight = 640;
// The timeline height of an opened show, the real-time clock mode of the players, and the
// timing view's strip at the right edge of the picture.
constexpr int32_t kOpenedShowTimelineHeight = 94;
constexpr int32_t kRealTimeClock = 1;
constexpr int32_t kTimingViewLeftOfRightEdge = 108;
constexpr int32_t kTimingViewTop = 8;
constexpr int32_t kTimingViewWidth = 100;
constexpr int32_t kTimingViewHeightLeftOut = 116;

// What the first engine of the process interns: the keyword lists, the expression functions and
// the names of the built-in texts, so that no later show pays for it.
void InternBuiltInNamesOnce() {
    // Process-wide and not cleared by shutDown, so a second engine or a restart skips the work.
    // The flag is not locked; it relies on engines being started on one thread.
    static bool done = false;
    if (done) return;
    done = true;
    InitFireworkDefKeywordLists();
    InitExpressionFunctionSymbols();
    for (const wchar_t* text : {BuiltInFireworkDef0Text(), BuiltInFireworkDef1Text(),
                                BuiltInFireworkDef2Text(), BuiltInTestScriptText()}) {
        // The parse is done for the names it interns; the tree itself is dropped at once.
        Uval* tree = NewTreeFromWcs(text);
        FreeUval(&tree);
    }
}

// Whether the show's fireworks list names the engine's default firework.
bool NamesDefaultFirework(const Uval* tree) {
    // The walk starts at the cell after the head of the binding. Each cell is expected to hold a
    // list whose first value is the firework's id; a cell without a list or without an integer
    // there is passed over.
    Uval* head = nullptr;
    if (tree == nullptr || !tree->getAttributeBinding(symFireworks, &head)) return false;
    for (const Uval* pair = head->cdr(); pair != nullptr; pair = pair->cdr()) {
        const Uval* id = pair->listValue();
        if (id != nullptr && id->hasIntValue() && id->intValue() == DefaultFireworkSobDefId) {
            return true;
        }
    }
    return false;
}

// The definition entry ((definition) 1) of the engine's default firework, in front of the list.
Uval* NewDefaultFireworkEntry(const Uval* definition, Uval* next) {
    // Works on a copy, so the engine's own default definition survives when the show's list is
    // freed. The result is the new head, with next hanging behind it unchanged; openScript undoes
    // the link by clearing that one pointer.
    Uval* tree = new Uval(Uval::initList(definition != nullptr ? definition->newCopy() : nullptr));
    tree->setNext(new Uval(Uval::initInt(1)));
    Uval* entry = new Uval(Uval::initList(tree));
    entry->setNext(next);
    return entry;
}

}  // namespace

// Players come from newScriptPlayer, so the list gives them back through its counterpart rather
// than with a plain delete.
void FireWindow::PlayerDeleter::operator()(ScriptPlayer* player) const {
    deleteScriptPlayer(player);
}

// Defined here because the header only forward-declares TimingLog and TimingLogView, and a
// unique_ptr member needs the complete type wherever it may be destroyed.
FireWindow::FireWindow() = default;

// An engine that was never started, or was already shut down, has nothing to give back, so
// shutDown runs only behind the flag.
FireWindow::~FireWindow() {
    if (initialized_) shutDown();
}

void FireWindow::initEngine(PixelWindowApi* pixelWindow, int32_t width, int32_t height,
                            int32_t /*flag*/) {
    // Starting again starts afresh: nothing of the first start is kept or leaked.
    if (initialized_) shutDown();
    InternBuiltInNamesOnce();
    clock_ = HiResTimer();
    timingLog_ = std::make_unique<TimingLog>();
    timingLogView_ = std::make_unique<TimingLogView>();
    timingLogView_->setLog(timingLog_.get());
    lastTickTime_ = clock_.elapsed();
    activeShow_ = nullptr;
    openScriptCount_ = 0;
    recordingShowId_ = ShowIdNull;
    recordingId_ = 0;
    renderCount_ = 0;
    SetProcessPriority(1);
    pixelWindow_ = pixelWindow;
    initialized_ = true;
    debugMode_ = 2;
    // The services are the application's; without an installed factory the engine has none, and
    // its requests fail with a message instead of waiting for ever.
    if (const DefinitionServiceFactoryApi* factory = InstalledDefinitionServiceFactory()) {
        // The user-account service has to exist first, because the definition service is made on
        // it; shutDown releases the two in the opposite order.
        userAccounts_ = factory->newUserAccountService();
        zebService_ = factory->newZebService(userAccounts_);
    }
    // The engine passes itself as the tasks' FireWindowApi: finished tasks come back through
    // openScript, setCopyBuffer and insertSobInstance. The service may be null here.
    taskManager_ = newTaskManager(zebService_, this);
    defaultPortraitAspect_ = false;
    defaultSceneHeight_ = kDefaultSceneHeight;
    readTree(&defaultFireworkDef_.chain, BuiltInFireworkDef2Text());
    viewWidth_ = width;
    viewHeight_ = height;
}

// Takes the engine down from its users to what they use: the task manager holds the definition
// service and this engine, so it goes first. nextRequestId_ is not set back, so a request id from
// before a restart is not handed out again by the restart itself.
void FireWindow::shutDown() {
    FreeUval(&defaultFireworkDef_.chain);
    deleteTaskManager(taskManager_);
    taskManager_ = nullptr;
    if (zebService_ != nullptr) zebService_->release();
    zebService_ = nullptr;
    if (userAccounts_ != nullptr) userAccounts_->release();
    userAccounts_ = nullptr;
    FreeUval(&copyBufferScript_.chain);
    FreeUval(&copyBufferDefinitions_.chain);
    FreeUval(&copyBufferAppData_.chain);
    // The window must lose its client before the shows go. initEngine does not register the engine
    // again; newFireWindow does that after its own call to initEngine.
    if (pixelWindow_ != nullptr) pixelWindow_->clearClient();
    // This pointer does not own its player, so it is cleared before the list destroys the players.
    activeShow_ = nullptr;
    shows_.clear();
    openShowRequests_.clear();
    insertRequests_.clear();
    // The view holds a bare pointer to the log and is therefore destroyed before it.
    timingLogView_.reset();
    timingLog_.reset();
    initialized_ = false;
}

// Needs an engine made with new, as newFireWindow makes it. The destructor shuts it down, and the
// pointer is dead afterwards.
void FireWindow::release() {
    delete this;
}

// New and opened shows are sized by this. The stored view size counts only when there is no pixel
// window or it has no platform window behind it.
WindowSize FireWindow::clientSize() const {
    if (pixelWindow_ != nullptr && pixelWindow_->windowApi() != nullptr) {
        return pixelWindow_->windowApi()->clientSize();
    }
    return {viewWidth_, viewHeight_};
}

void FireWindow::invalidate() const {
    if (pixelWindow_ != nullptr) pixelWindow_->invalidate();
}

// The pointer belongs to the list and holds until closeShow or shutDown removes the show; keep the
// id, not the pointer, across such calls.
ScriptPlayer* FireWindow::showRecordById(ShowId showId) const {
    for (const Show& show : shows_) {
        if (show->serial() == showId) return show.get();
    }
    return nullptr;
}

int32_t FireWindow::numOpenShows() {
    return static_cast<int32_t>(shows_.size());
}

ShowId FireWindow::activeShowId() {
    return activeShow_ != nullptr ? activeShow_->serial() : ShowIdNull;
}

bool FireWindow::showExists(ShowId showId) {
    return showRecordById(showId) != nullptr;
}

// Takes ownership of a player that must not be null. The bare pointer is taken before the move,
// which leaves the parameter empty. Pushing to the front keeps the list newest first, the order
// closeShow uses to choose a successor.
void FireWindow::activate(Show player) {
    if (activeShow_ != nullptr) activeShow_->setHibernating(true);
    player->setHibernating(false);
    activeShow_ = player.get();
    shows_.push_front(std::move(player));
}

// The limit counts opened scripts too, though openScript does not check it: with 9 shows open this
// makes the tenth, with 10 or more it gives ShowIdNull. Calling addNewShowPanel directly passes
// the limit by.
ShowId FireWindow::newShow(int32_t timelineHeight) {
    if (!initialized_ || numOpenShows() >= kMaxNewShows) return ShowIdNull;
    return addNewShowPanel(clientSize(), timelineHeight);
}

ShowId FireWindow::addNewShowPanel(WindowSize size, int32_t timelineHeight) {
    Show player(newScriptPlayer(pixelWindow_, size.width, size.height, debugMode_, kRealTimeClock,
                                EmptyScriptKind, defaultPortraitAspect_, false, defaultSceneHeight_,
                                timelineHeight));
    if (player == nullptr) return ShowIdNull;
    player->setTime(0);
    // Read before the move into activate, after which player is empty.
    const ShowId id = player->serial();
    activate(std::move(player));
    invalidate();
    return id;
}

// Gives 1 for the null id or an unknown show. Choosing the active show again succeeds without a
// repaint. The list order stays as it was, so it records when shows were opened, not when they
// were last active.
Result FireWindow::setActiveShow(ShowId showId) {
    ScriptPlayer* player = showId != ShowIdNull ? showRecordById(showId) : nullptr;
    if (player == nullptr) return 1;
    if (player == activeShow_) return Ok;
    if (activeShow_ != nullptr) activeShow_->setHibernating(true);
    activeShow_ = player;
    player->setHibernating(false);
    invalidate();
    return Ok;
}

Result FireWindow::closeShow(ShowId showId) {
    auto show = shows_.begin();
    while (show != shows_.end() && (*show)->serial() != showId) ++show;
    if (show == shows_.end()) return 1;
    // Deleting the player finishes the files of its recording, which so ends.
    if (showId == recordingShowId_) clearRecording();
    // A cursor also holds a pointer to one of the show's instances, so it is reset before the
    // player is destroyed.
    for (ShowCursor* cursor : {&topLevelCursor_, &pointCursor_}) {
        if (cursor->show == showId) *cursor = ShowCursor{};
    }
    if (dragShowId_ == showId) dragShowId_ = ShowIdNull;
    // Destroys the player. activeShow_ may still point at it here, so it must be reassigned before
    // anything reads it.
    shows_.erase(show);
    // The most recently opened show left takes over.
    activeShow_ = shows_.empty() ? nullptr : shows_.front().get();
    if (activeShow_ != nullptr) activeShow_->setHibernating(false);
    invalidate();
    return Ok;
}

// Goes to hibernating shows as well as the active one, so a show activated later has already been
// told the size. The stored copy answers viewSize and serves clientSize when there is no window.
Result FireWindow::setViewSize(WindowSize size) {
    for (const Show& show : shows_) show->setViewSizeOrDefer(size.width, size.height);
    viewWidth_ = size.width;
    viewHeight_ = size.height;
    invalidate();
    return Ok;
}

// One tick: tasks run before the services, so a request that a task queues can be served in the
// same tick, and the task sees the answer in a later one. Only the active show gets idle time.
// Nothing happens before initEngine or while IsBusy says so.
void FireWindow::onIdle() {
    if (IsBusy() || !initialized_) return;
    lastTickTime_ = clock_.elapsed();
    taskManager_->processTasks();
    // The definition service waits for the user's rights, so both services are served: the
    // rights asked for in one tick come in the next.
    if (zebService_ != nullptr) zebService_->processRequests();
    if (userAccounts_ != nullptr) userAccounts_->processRequests();
    if (activeShow_ != nullptr) activeShow_->onIdle();
}

// Counts calls, not pictures: the counter moves even when the engine is not started, in which case
// the target is left untouched.
void FireWindow::renderTimingView(const Pixmap& target) {
    ++renderCount_;
    if (!initialized_) return;
    if (activeShow_ != nullptr) {
        activeShow_->renderFrame(target);
    } else {
        // Without a show the target is cleared, since it would otherwise keep whatever it held
        // before.
        target.fill(0);
    }
    // On a 512 x 640 target the strip starts at (404, 8) and is 100 x 524, which leaves 8 pixels
    // to its right and 108 below. It is drawn after the show and so lies on top.
    const Pixmap strip =
        target.clipRect(target.width - kTimingViewLeftOfRightEdge, kTimingViewTop, kTimingViewWidth,
                        target.height - kTimingViewHeightLeftOut);
    timingLogView_->render(strip);
}

// On success the engine frees all three trees; on failure it gives ShowIdNull and they stay the
// caller's. The new player joins the list only after its script has loaded, so a failed load
// leaves the open and active shows alone. openScriptCount_ counts attempts, including failed ones.
ShowId FireWindow::openScript(Uval* tree, Uval* definitions, Uval* appData) {
    ++openScriptCount_;
    // A show of the default firework plays the engine's current one.
    const bool withDefault = NamesDefaultFirework(tree);
    // From here the local pointer names the added entry, with the caller's list behind it. Success
    // frees both together; failure has to separate them again.
    if (withDefault) definitions = NewDefaultFireworkEntry(defaultFireworkDef_.chain, definitions);
    const WindowSize size = clientSize();
    Show player(newScriptPlayer(pixelWindow_, size.width, size.height, debugMode_, kRealTimeClock,
                                EmptyScriptKind, defaultPortraitAspect_, true, defaultSceneHeight_,
                                kOpenedShowTimelineHeight));
    if (player != nullptr) player->setTime(0);
    const bool loaded = player != nullptr &&
                        player->loadScript(tree, nullptr, definitions, ScriptPlayer::LoadModeOpen,
                                           ScriptPlayer::OpenTimeLimitTu, appData, nullptr, nullptr,
                                           nullptr, false, false, false) == Ok;
    ShowId result = ShowIdNull;
    if (!loaded) {
        log(L"Script file appears corrupted.  Operation failed.\n");
        player.reset();
        if (withDefault) {
            // The caller keeps its trees as they came.
            Uval* entry = definitions;
            // Unlinked first, because freeing the entry would otherwise take the caller's
            // definitions with it.
            entry->setNext(nullptr);
            FreeUval(&entry);
        }
    } else {
        log(L"Open succeeded.\n");
        // The id, like the two view settings below, is read while player still owns the show;
        // activate takes it away.
        result = player->serial();
        // The next new show looks like the last one opened.
        defaultPortraitAspect_ = player->portraitAspect();
        defaultSceneHeight_ = player->sceneHeight();
        activate(std::move(player));
        FreeUval(&tree);
        FreeUval(&definitions);
        FreeUval(&appData);
    }
    invalidate();
    return result;
}

// Takes ownership of the three trees, and null empties that part. The old trees are freed first,
// so a tree the buffer already holds must not be passed in again.
Result FireWindow::setCopyBuffer(Uval* script, Uval* definitions, Uval* appData) {
    FreeUval(&copyBufferScript_.chain);
    FreeUval(&copyBufferDefinitions_.chain);
    FreeUval(&copyBufferAppData_.chain);
    copyBufferScript_.chain = script;
    copyBufferDefinitions_.chain = definitions;
    copyBufferAppData_.chain = appData;
    return Ok;
}

// Ownership of pcs changes hands only on success: the player takes it, or for the default firework
// it is freed here. After a failure, including an unknown show or a missing launch position, it is
// still the caller's.
Result FireWindow::insertSobInstance(ShowId showId, Uval* pcs, int32_t sobDefId, int32_t version,
                                     int32_t ignored, Uval* variation, int32_t launchPosId,
                                     int32_t cueMarkerId, bool isFieldChain, Uval* extraDefinitions,
                                     const Vec3* launchPosition, float aimHeight,
                                     bool timeIsEffectTime, int32_t showSteps, int32_t randomSeed,
                                     bool keepSeedLowBits, bool alignCueGroup,
                                     int32_t cueMarkerTimeTu, Tu launchTu, float tilt,
                                     const wchar_t* name) {
    ScriptPlayer* player = showRecordById(showId);
    if (player == nullptr || launchPosition == nullptr) return 1;
    // The default firework is the engine's own, whatever definition came with the insert; the
    // player keeps the copy when it inserts.
    UvalOwner defaultCopy;
    if (sobDefId == DefaultFireworkSobDefId) {
        defaultCopy.chain =
            defaultFireworkDef_.chain != nullptr ? defaultFireworkDef_.chain->newCopy() : nullptr;
    }
    Uval* definition = sobDefId == DefaultFireworkSobDefId ? defaultCopy.chain : pcs;
    const Result result = player->insertSobInstance(
        definition, sobDefId, version, ignored, variation, launchPosId, cueMarkerId, isFieldChain,
        name != nullptr ? name : L"", L"", extraDefinitions, *launchPosition, aimHeight,
        timeIsEffectTime, showSteps, randomSeed, keepSeedLowBits, alignCueGroup, cueMarkerTimeTu,
        launchTu, tilt);
    // Leaving here lets defaultCopy free the unused copy, while pcs stays untouched for the
    // caller.
    if (result != Ok) return result;
    // The player now owns the copy; without this the owner would free it at the end of the
    // function.
    defaultCopy.release();
    // The pcs that the default firework's copy stood in for is the engine's to free.
    if (sobDefId == DefaultFireworkSobDefId) FreeUval(&pcs);
    return Ok;
}

Result FireWindow::combineTopUndoRecords(ShowId showId, int32_t count) {
    return onShow(showId, Result{1},
                  [&](ScriptPlayer& player) { return player.combineTopUndoRecords(count); });
}

Uval* FireWindow::getSelectionSet(ShowId showId) {
    // The cast fixes the type that onShow deduces for its answer: a bare nullptr would make it
    // std::nullptr_t, which cannot carry the list.
    return onShow(showId, static_cast<Uval*>(nullptr), [](const ScriptPlayer& player) {
        return player.script()->selectedSobInstanceIds();
    });
}

Result FireWindow::addToSelectionSet(ShowId showId, SobInstanceId id, bool checkHidden,
                                     bool checkLaunchable) {
    return onShow(showId, Result{1}, [&](ScriptPlayer& player) {
        return player.selectSobInstance(id, checkHidden, checkLaunchable);
    });
}

Result FireWindow::removeFromSelectionSet(ShowId showId, SobInstanceId id, bool checkHidden,
                                          bool checkLaunchable) {
    return onShow(showId, Result{1}, [&](ScriptPlayer& player) {
        return player.removeFromSelectionSet(id, checkHidden, checkLaunchable);
    });
}

void FireWindow::log(const wchar_t* text) {
    // The engine's own messages are dropped while the test suite runs. newFireWindow calls LogWcs
    // directly, so its path line appears even then.
    if (!IsRunningTestSuite()) LogWcs(text);
}

// The caller owns the engine it gets back and ends it with release.
FireWindowApi* newFireWindow(PixelWindowApi* pixelWindow, WindowSize size, int32_t flag,
                             const wchar_t* pathname, int32_t visible) {
    auto* engine = new FireWindow();
    engine->initEngine(pixelWindow, size.width, size.height, flag);
    if (pixelWindow != nullptr) {
        // Registered once the engine is started and before the window is sized and shown, so a
        // call the window makes meanwhile meets a ready client.
        pixelWindow->setClient(engine);
        if (WindowApi* window = pixelWindow->windowApi()) {
            window->setPosition(kWindowX, kWindowY);
            window->setClientSize(kWindowClientWidth, kWindowClientHeight);
            // Only the low byte counts: 0x101 shows the window, 0x100 leaves it hidden.
            window->setVisible((visible & 0xFF) != 0);
        }
    }
    if (pathname != nullptr) {
        LogWcs(L"Opening: \"");
        LogWcs(pathname);
        LogWcs(L"\"\n");
    }
    return engine;
}
