// FireWindow: open-show and insert requests. Each becomes a task of the TaskManager that waits
// for the firework definitions; the caller polls readiness from its tick and then completes the
// request, which does the work and hands back the result and, on failure, a keyed message.
#include <utility>

#include "definitions/UvalOwner.h"
#include "engine/FireWindow.h"
#include "engine/InsertTask.h"
#include "engine/TaskApi.h"
#include "engine/TaskManager.h"
#include "values/TextEncoding.h"
#include "values/Utf8Checks.h"
#include "values/Uval.h"
#include "values/UvalReader.h"

namespace {

// The tests compare these messages whole, key, wording and line end included, so changing a
// character breaks them.
constexpr const wchar_t* kBadOpenShowRequest =
    L"{BadOpenShowRequest} Bad RequestId for on completeOpenShowRequest().\n";
constexpr const wchar_t* kShowFileCorrupted = L"{ShowFileCorrupted} Show file corrupted.\n";
constexpr const wchar_t* kBadInsertRequest =
    L"{BadInsertRequest} Bad RequestId for on completeInsertRequest().\n";
// Given for every insert that failed when it was added, also when another show is active and only
// the one asked for is not open.
constexpr const wchar_t* kNoActiveShow = L"{NoActiveShow} No active show.\n";

// The copy belongs to the caller, who must free it or pass it on.
Uval* CopyOrNull(const Uval* tree) {
    return tree != nullptr ? tree->newCopy() : nullptr;
}

}  // namespace

// Serves both request lists. An unknown or already completed id gives end(), which callers must
// test before using the iterator.
std::list<EngineRequest>::iterator FireWindow::findRequest(std::list<EngineRequest>& requests,
                                                           RequestId requestId) {
    auto request = requests.begin();
    while (request != requests.end() && request->requestId != requestId) ++request;
    return request;
}

// Null data or an engine not yet started gives RequestIdNull and leaves no record. Bytes that
// cannot be read still get an id: a cut text such as "(script (fireworks (0 1)" is ready at once,
// and completing it reports {ShowFileCorrupted}. So the caller handles bad files in one place, at
// completion.
RequestId FireWindow::addOpenShowRequest(const char* data, int32_t byteCount, const Uval* appData,
                                         int32_t taskMode) {
    if (data == nullptr || !initialized_) return RequestIdNull;
    wchar_t* text = NewUtf8WcsFromBinaryData(data, byteCount);
    // The owner frees whatever tree it still holds on return, which covers a failed reading and a
    // refused task.
    UvalOwner tree;
    const Result parsed = text != nullptr ? readTree(&tree.chain, text) : 1;
    FreeWcs(&text);
    // A new record counts as failed until a task has been made for it, so the paths that make none
    // need not mark it.
    EngineRequest request;
    if (parsed == Ok) {
        // The caller keeps its appData; the task gets a copy, since it outlives this call.
        UvalOwner appDataCopy(CopyOrNull(appData));
        int32_t taskId = 0;
        if (taskManager_->addOpenShowTask(serviceKey_, nullptr, tree.chain, &taskId, false,
                                          appDataCopy.chain, taskMode) == Ok) {
            // The task owns the show and the copy now.
            tree.release();
            // Both owners let go only after the task was accepted. Releasing earlier would leak
            // the trees on a refusal, and not releasing would free them under the task.
            appDataCopy.release();
            request.kind = EngineRequest::kTask;
            request.taskId = taskId;
        }
    }
    request.requestId = nextRequestId();
    openShowRequests_.push_front(request);
    return request.requestId;
}

// Ready means finished, not successful. An unknown or completed id stays false, so a caller must
// not keep polling after completion.
bool FireWindow::openShowRequestReady(RequestId requestId) {
    const auto request = findRequest(openShowRequests_, requestId);
    if (request == openShowRequests_.end()) return false;
    // The kind is tested first because a failed record has no task to ask about.
    return request->kind == EngineRequest::kFailed || taskManager_->taskFinished(request->taskId);
}

// Uses up the request whatever the outcome. Completing it too early also ends it: the caller gets
// the message that the definitions have not arrived, and a second try gets {BadOpenShowRequest}.
ShowId FireWindow::completeOpenShowRequest(RequestId requestId, wchar_t* buffer, int32_t capacity) {
    const auto request = findRequest(openShowRequests_, requestId);
    if (request == openShowRequests_.end()) {
        // The text is cut to the capacity with its end mark: 6 characters hold "{BadO". A null
        // buffer only suppresses the message.
        CopyTextToBuffer(buffer, capacity, kBadOpenShowRequest);
        return ShowIdNull;
    }
    // Copied because erasing the record invalidates the iterator, while the task id is still
    // needed below.
    const EngineRequest taken = *request;
    openShowRequests_.erase(request);
    if (taken.kind == EngineRequest::kFailed) {
        CopyTextToBuffer(buffer, capacity, kShowFileCorrupted);
        return ShowIdNull;
    }
    return taskManager_->finishOpenTask(taken.taskId, buffer, capacity);
}

// Takes over the variation in every case, also when the insert fails, so the caller must not free
// it. Unlike an open request, it leaves a record even when the engine is not started.
RequestId FireWindow::addInsertRequest(ShowId showId, int32_t sobDefId, int32_t version,
                                       Uval* variation, const Uval* placements, int32_t launchPosId,
                                       bool isFieldChain, const Vec3& launchPosition,
                                       float aimHeight, bool timeIsEffectTime, int32_t showSteps,
                                       int32_t randomSeed, bool keepSeedLowBits, bool alignCueGroup,
                                       int32_t cueMarkerTimeTu, Tu launchTu, float tilt,
                                       const wchar_t* name) {
    UvalOwner ownedVariation(variation);
    EngineRequest request;
    // Numbers come from one counter. After an open request with id n, a failed insert draws n+1
    // here for its absent task and n+2 for itself, as the tests check.
    if (!initialized_ || !showExists(showId)) {
        // A failed record draws a number for the task it has not, as a task would.
        request.taskId = nextRequestId();
    } else {
        InsertSettings settings;
        settings.showId = showId;
        settings.sobDefId = sobDefId;
        settings.version = version;
        settings.placements = placements;
        settings.launchPosId = launchPosId;
        settings.isFieldChain = isFieldChain;
        settings.alignCueGroup = alignCueGroup;
        settings.cueMarkerTimeTu = cueMarkerTimeTu;
        settings.launchPosition = launchPosition;
        settings.aimHeight = aimHeight;
        settings.timeIsEffectTime = timeIsEffectTime;
        settings.showSteps = showSteps;
        settings.randomSeed = randomSeed;
        settings.keepSeedLowBits = keepSeedLowBits;
        settings.launchTu = launchTu;
        settings.tilt = tilt;
        settings.name = name;
        request.kind = EngineRequest::kTask;
        // The variation passes to the task manager with this call. An id comes back, not a result,
        // so a definition that cannot be loaded is reported only at completion.
        request.taskId =
            taskManager_->setupInsertTask(serviceKey_, settings, ownedVariation.release(), false);
    }
    request.requestId = nextRequestId();
    insertRequests_.push_front(request);
    return request.requestId;
}

// The show id is ignored: open and insert requests draw their ids from one counter, so the request
// id alone finds the record.
bool FireWindow::insertRequestReady(ShowId, RequestId requestId) {
    const auto request = findRequest(insertRequests_, requestId);
    if (request == insertRequests_.end()) return false;
    return request->kind == EngineRequest::kFailed || taskManager_->taskFinished(request->taskId);
}

Result FireWindow::completeInsertRequest(ShowId, RequestId requestId, wchar_t* buffer,
                                         int32_t capacity) {
    const auto request = findRequest(insertRequests_, requestId);
    if (request == insertRequests_.end()) {
        CopyTextToBuffer(buffer, capacity, kBadInsertRequest);
        return 1;
    }
    // As with open requests, the record is copied and erased before the task is finished, so a
    // second completion gets {BadInsertRequest}.
    const EngineRequest taken = *request;
    insertRequests_.erase(request);
    if (taken.kind == EngineRequest::kFailed) {
        CopyTextToBuffer(buffer, capacity, kNoActiveShow);
        return 1;
    }
    return taskManager_->finishInsertTask(taken.taskId, buffer, capacity);
}

// Reads the task's results without using up the request, so it must be called before
// completeInsertRequest(), which drops the record. A failed insert gives 1 and leaves the outputs
// untouched.
Result FireWindow::insertRequestResult(ShowId, RequestId requestId, Uval** placements,
                                       int32_t* launchPosId, bool* isFieldChain,
                                       bool* alignCueGroup, int32_t* cueMarkerId,
                                       int32_t* cueMarkerTimeTu) {
    const auto request = findRequest(insertRequests_, requestId);
    if (request == insertRequests_.end() || request->kind != EngineRequest::kTask) return 1;
    return taskManager_->insertResults(request->taskId, placements, launchPosId, isFieldChain,
                                       alignCueGroup, cueMarkerId, cueMarkerTimeTu);
}

// Changes the options of an insert still held in the list. After completion, or for an insert that
// failed when added, there is no task to change and the answer is 1.
Result FireWindow::setInsertRequestOptions(ShowId, RequestId requestId, const Uval* placements,
                                           int32_t launchPosId, bool isFieldChain,
                                           bool alignCueGroup, int32_t cueMarkerId,
                                           int32_t cueMarkerTimeTu) {
    const auto request = findRequest(insertRequests_, requestId);
    if (request == insertRequests_.end() || request->kind != EngineRequest::kTask) return 1;
    return taskManager_->setInsertOptions(request->taskId, placements, launchPosId, isFieldChain,
                                          alignCueGroup, cueMarkerId, cueMarkerTimeTu);
}
