// FireworksApp: the object, its tick, the page's event, the requests and the application's undo.
#include "app/FireworksApp.h"

#include <algorithm>
#include <utility>

#include "app/AppTimeConstants.h"
#include "app/MusicRequest.h"
#include "app/RequestApi.h"
#include "app/VideoRecording.h"
#include "engine/FireWindowApi.h"
#include "engine/FireworksEngineApi.h"
#include "platform/PixelWindowApi.h"
#include "platform/ProcessHelpers.h"
#include "platform/Win32Input.h"
#include "platform/WindowApi.h"
#include "values/StringLocalizer.h"
#include "values/Uval.h"
#include "values/WellKnownSymbols.h"

namespace {

// The user-interaction mode in which the page takes the application's events.
constexpr int32_t kEventInteractionMode = 5;
// The colour of the tick's frames in the timing view.
constexpr int32_t kTickFrameColor = 0x00C000;
// Steps of 90 Tu.
constexpr int32_t kStepTu = 90;

}  // namespace

void FireworksApp::RequestReleaser::operator()(RequestApi* request) const {
    if (request != nullptr) request->release();
}

FireworksApp::FireworksApp(PixelWindowApi* window, FireWindowApi* engine)
    : window_(window), engineOwner_(engine), engine_(engine->fireworksEngine()) {
    // The page's translations go into a localizer of the application's own, current while the
    // application lives.
    localizer_ = NewStringLocalizer();
    previousLocalizer_ = currentStringLocalizer();
    setCurrentStringLocalizer(localizer_);
    if (window_ != nullptr) window_->setClient(this);
    refreshPlayModeChecks();
}

FireworksApp::~FireworksApp() {
    // The requests first: an open-show request still holds its show's application data, and an
    // engine request must not outlive the engine.
    requests_.clear();
    // A recording under way is stopped while its engine is there to stop it.
    videoRecording_.reset();
    openShows_.clear();
    if (window_ != nullptr) window_->clearClient();
    engineOwner_->release();
    if (currentStringLocalizer() == localizer_) setCurrentStringLocalizer(previousLocalizer_);
    deleteStringLocalizer(localizer_);
}

void FireworksApp::releaseFireworksAppApi() {
    delete this;
}

WindowSize FireworksApp::clientSize() const {
    if (window_ == nullptr || window_->windowApi() == nullptr) return {};
    return window_->windowApi()->clientSize();
}

void FireworksApp::tick() {
    // Each tick is one frame of the engine's timing log.
    engine_->beginFrameTiming(symTickFrame, kTickFrameColor);
    // Work begun since the last tick counts even when this tick ends it, as an open of a file
    // that cannot be read does.
    working_ = working_ || working();
    tickIconApplication();
    writeMusic();
    completeReadyRequests();
    engine_->onIdle();
    followVideoRecording();
    followShowEnd();
    updateTimeline();
    followWork();
    engine_->endFrameTiming();
}

bool FireworksApp::working() const {
    return !requests_.empty() || (musicRequest_ && !musicRequest_->done()) || videoRecording_ ||
           engine_->isRecording();
}

void FireworksApp::followWork() {
    const bool working = this->working();
    if (working_ && !working) idleRequest_ = true;
    working_ = working;
}

void FireworksApp::promoteWaitingEvent() {
    if (pendingEvent_.kind != nullptr) return;
    while (!voiceCueTrackRequests_.empty()) {
        const ShowId show = voiceCueTrackRequests_.front();
        voiceCueTrackRequests_.erase(voiceCueTrackRequests_.begin());
        if (openShowFor(show) != nullptr) {
            pendingEvent_ = AppEvent{symVoiceCueTrackUpdateRequestEvent, show, 0, 0, 0};
            return;
        }
    }
    if (std::exchange(idleRequest_, false)) {
        pendingEvent_ = AppEvent{symIdleEvent, engine_->activeShowId(), 0, 0, 0};
    }
}

bool FireworksApp::eventPending() {
    if (UserInteractionMode() != kEventInteractionMode) return false;
    // An event of a show closed since can reach no page element; what waits behind it can.
    if (pendingEvent_.showId != ShowIdNull && openShowFor(pendingEvent_.showId) == nullptr) {
        pendingEvent_ = AppEvent{};
    }
    promoteWaitingEvent();
    return pendingEvent_.kind != nullptr;
}

void FireworksApp::nextEvent(AppEvent* event) {
    if (event == nullptr) return;
    promoteWaitingEvent();
    *event = std::exchange(pendingEvent_, AppEvent{});
}

void FireworksApp::noteEditOperation() {
    if (window_ != nullptr) window_->invalidate();
}

void FireworksApp::postShowChangeNotification(ShowId show) {
    pendingEvent_ = AppEvent{symShowChangeNotificationEvent, show, 0, 0, 0};
}

void FireworksApp::postVoiceCueTrackUpdateRequest(ShowId show) {
    // One request a show: the page makes the voice cues from the show as it then stands.
    if (std::find(voiceCueTrackRequests_.begin(), voiceCueTrackRequests_.end(), show) ==
        voiceCueTrackRequests_.end()) {
        voiceCueTrackRequests_.push_back(show);
    }
}

Result FireworksApp::resetLocalizer() {
    localizer_->reset();
    setCurrentStringLocalizer(localizer_);
    return Ok;
}

Result FireworksApp::setLocalizerTranslations(const wchar_t* text) {
    if (text == nullptr) return 1;
    return localizer_->readSerializedTranslations(L"##", text);
}

bool FireworksApp::mayEdit() {
    return !IsBusy() && !engine_->isRecording();
}

// Requests.

void FireworksApp::registerRequest(RequestApi* request, RequestId engineRequestId) {
    request->requestId = engineRequestId;
    request->app = this;
    request->engine = engine_;
    requests_.insert(requests_.begin(), OwnedRequest(request));
}

RequestApi* FireworksApp::findRequest(RequestId id) {
    for (const OwnedRequest& request : requests_) {
        if (request->requestId == id) return request.get();
    }
    return nullptr;
}

FireworksApp::OwnedRequest FireworksApp::takeRequest(RequestId id) {
    const auto found = std::find_if(requests_.begin(), requests_.end(),
                                    [id](const OwnedRequest& r) { return r->requestId == id; });
    if (found == requests_.end()) return nullptr;
    OwnedRequest request = std::move(*found);
    requests_.erase(found);
    return request;
}

void FireworksApp::completeReadyRequests() {
    // Taken off the list before completing, as completing may register requests of its own.
    std::vector<RequestId> ready;
    for (const OwnedRequest& request : requests_) {
        if (request->readyToComplete()) ready.push_back(request->requestId);
    }
    for (const RequestId id : ready) {
        if (OwnedRequest request = takeRequest(id)) request->complete();
    }
}

// The application's undo records beside the engine's undo list.

void FireworksApp::recordAppUndoRecord(ShowId show, Symbol* operation, Uval* tree) {
    OpenShow* record = openShowFor(show);
    if (record == nullptr) {
        FreeUval(&tree);
        return;
    }
    record->recordAppUndoRecord(operation, tree);
}

Result FireworksApp::undo(ShowId show) {
    return stepAppUndo(show, true);
}

Result FireworksApp::redo(ShowId show) {
    return stepAppUndo(show, false);
}

Result FireworksApp::stepAppUndo(ShowId show, bool undoing) {
    OpenShow* record = openShowFor(show);
    if (record == nullptr) return 1;
    std::vector<AppUndoRecord>& from = undoing ? record->undoRecords() : record->redoRecords();
    std::vector<AppUndoRecord>& to = undoing ? record->redoRecords() : record->undoRecords();
    const auto engineStep = [&] { return undoing ? engine_->undo(show) : engine_->redo(show); };
    if (from.empty()) {
        // An engine edit the application recorded nothing for.
        if (engineStep() != Ok) return 1;
    } else if (from.back().operation == symNop) {
        if (engineStep() != Ok) return 1;
        to.push_back(std::move(from.back()));
        from.pop_back();
    } else {
        if (from.back().withEngineStep && engineStep() != Ok) return 1;
        AppUndoRecord step = std::move(from.back());
        from.pop_back();
        Symbol* const operation = step.operation;
        to.push_back(record->swapAppState(std::move(step)));
        noteAppStateChanged(*record, operation);
    }
    noteEditOperation();
    return Ok;
}

void FireworksApp::noteAppStateChanged(OpenShow& record, Symbol* operation) {
    record.noteAppStateChanged();
    if (operation == symCueMarkersEx) postVoiceCueTrackUpdateRequest(record.showId());
}

Result FireworksApp::noteAppEdit(OpenShow& record, AppUndoRecord before) {
    Symbol* const operation = before.operation;
    record.recordAppUndoRecord(std::move(before));
    postShowChangeNotification(record.showId());
    noteAppStateChanged(record, operation);
    noteEditOperation();
    return Ok;
}

Result FireworksApp::noteEngineEdit(ShowId show, Result result) {
    if (result != Ok) return 1;
    recordAppUndoRecord(show, symNop, nullptr);
    noteEditOperation();
    return Ok;
}

int32_t FireworksApp::numUndoRecords(ShowId show, int32_t whenUnknown) {
    OpenShow* record = openShowFor(show);
    if (record == nullptr) return whenUnknown;
    const auto appOnly =
        std::count_if(record->undoRecords().begin(), record->undoRecords().end(),
                      [](const AppUndoRecord& step) { return step.operation != symNop; });
    return engine_->numUndoRecords(show) + static_cast<int32_t>(appOnly);
}

int32_t FireworksApp::showSteps(ShowId show) {
    const OpenShow* record = openShowFor(show);
    const Tu duration = record != nullptr && record->showDuration() > 0 ? record->showDuration()
                                                                        : maxShowDurationTu;
    return duration / kStepTu;
}
