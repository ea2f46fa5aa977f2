// OpenShowRequest: the engine's open-show request and the application's record of the show.
#include "app/OpenShowRequest.h"

#include "app/FireworksApp.h"
#include "engine/FireworksEngineApi.h"
#include "values/Log.h"

OpenShowRequest::OpenShowRequest(const wchar_t* pathname, Uval* appData, bool manual)
    : pathname_(pathname != nullptr ? pathname : L""), appData_(appData), manual_(manual) {
    if (pathname_.size() >= static_cast<size_t>(kRequestMessageCapacity)) {
        pathname_.resize(kRequestMessageCapacity - 1);
    }
}

bool OpenShowRequest::readyToComplete() {
    return !manual_ && engine->openShowRequestReady(requestId);
}

bool OpenShowRequest::readyForManualCompletion() {
    return manual_ && engine->openShowRequestReady(requestId);
}

void OpenShowRequest::complete() {
    if (!engine->openShowRequestReady(requestId)) return;
    wchar_t message[kRequestMessageCapacity] = {};
    const ShowId show = completeManually(message, kRequestMessageCapacity);
    if (show == ShowIdNull) LogWcs(message);
    app->postShowChangeNotification(show);
}

ShowId OpenShowRequest::completeManually(wchar_t* buffer, int32_t capacity) {
    const ShowId show = engine->completeOpenShowRequest(requestId, buffer, capacity);
    // Filling the copy buffer opens no show, and so makes no record.
    if (show == ShowIdNull || !engine->showExists(show) || app->openShowFor(show) != nullptr) {
        return show;
    }
    OpenShow& record = app->newOpenShow(show);
    record.readAppData(appData_.get());
    appData_.reset();
    record.setPathname(pathname_.c_str());
    app->addShowMenuItem(record);
    app->noteEditOperation();
    // The page makes the voice cues of the show just opened from its cue markers.
    app->postVoiceCueTrackUpdateRequest(show);
    return show;
}
