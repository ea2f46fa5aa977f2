// InsertFireworkRequest: completing the engine's insert request.
#include "app/InsertFireworkRequest.h"

#include "app/FireworksApp.h"
#include "engine/FireworksEngineApi.h"
#include "values/Log.h"
#include "values/WellKnownSymbols.h"

bool InsertFireworkRequest::readyToComplete() {
    return engine->insertRequestReady(showId_, requestId);
}

void InsertFireworkRequest::complete() {
    if (!engine->insertRequestReady(showId_, requestId)) return;
    app->adjustInsertRequestResult(showId_, requestId);
    wchar_t message[kRequestMessageCapacity] = {};
    if (engine->completeInsertRequest(showId_, requestId, message, kRequestMessageCapacity) != Ok) {
        LogWcs(message);
    } else {
        // The insertion itself is undone through the engine's undo list.
        app->recordAppUndoRecord(showId_, symNop, nullptr);
    }
    app->postShowChangeNotification(showId_);
    app->afterInsertRequest();
}

InsertFireworkRequest* newInsertFireworkRequest(FireworksApp& app, ShowId showId,
                                                RequestId engineRequestId) {
    auto* request = new InsertFireworkRequest(showId);
    app.registerRequest(request, engineRequestId);
    return request;
}
