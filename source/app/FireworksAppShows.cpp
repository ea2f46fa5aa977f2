// FireworksApp: open shows, their files and the open-show requests, and the show's settings.
#include <algorithm>
#include <memory>

#include "app/AppText.h"
#include "app/AppTimeConstants.h"
#include "app/FireworksApp.h"
#include "app/OpenShowRequest.h"
#include "definitions/UvalOwner.h"
#include "engine/FireworksEngineApi.h"
#include "platform/Files.h"
#include "platform/PixelWindowApi.h"
#include "values/AttributeList.h"
#include "values/GrowBuffer.h"
#include "values/Log.h"
#include "values/Symbol.h"
#include "values/SymbolTable.h"
#include "values/Uval.h"

namespace {

// The height the engine keeps free under a show's view for its timeline.
constexpr int32_t kTimelineHeight = 94;

// The message is logged in three pieces with the path in the middle. The tests look for both keyed
// pieces word for word.
void LogLoadFailure(const wchar_t* path) {
    LogWcs(L"{ErrorLoadingFile} Error loading file: ");
    LogWcs(path);
    LogWcs(L"{ErrorLoadingFileContinuation}.  Operation failed.\n");
}

// Gives callers a text that is never null. The characters belong to the symbol, so they must not
// be freed.
const wchar_t* NameOrEmpty(const Symbol* name) {
    return name != nullptr ? name->name : L"";
}

}  // namespace

OpenShow* FireworksApp::openShowFor(ShowId show) {
    // The null id is refused before the search, so no caller needs a test of its own for a missing
    // show.
    if (show == ShowIdNull) return nullptr;
    for (const std::unique_ptr<OpenShow>& record : openShows_) {
        if (record->showId() == show) return record.get();
    }
    return nullptr;
}

// The vector holds pointers, so this reference and those from openShowFor stay valid when more
// shows are added. They end when closeShow erases the record.
OpenShow& FireworksApp::newOpenShow(ShowId show) {
    openShows_.push_back(NewOpenShow(show, engine_, window_, timelineImages()));
    return *openShows_.back();
}

ShowId FireworksApp::newShow() {
    // The engine makes the show first because the record needs its id. When it refuses, no record
    // or menu item is made.
    const ShowId show = engine_->newShow(kTimelineHeight);
    if (show == ShowIdNull) return ShowIdNull;
    addShowMenuItem(newOpenShow(show));
    // This call acts on the active show, which the show just made has become.
    engine_->setActiveShowPlayheadPosition(show, newShowPlayheadTu);
    noteEditOperation();
    return show;
}

OpenShow* FireworksApp::newShowCommand() {
    if (!mayEdit()) return nullptr;
    // No separate test for failure is needed: newShow then returns the null id, for which
    // openShowFor gives null. The mayEdit() gate is here only, so newShow itself can be called
    // without it.
    return openShowFor(newShow());
}

Result FireworksApp::closeShow(ShowId show) {
    // The engine closes first. If it refuses, the record is kept, so the application and the
    // engine still agree on which shows are open.
    if (engine_->closeShow(show) != Ok) return 1;
    // This destroys the show's record, so an OpenShow pointer obtained earlier must not be used
    // after closeShow.
    std::erase_if(openShows_, [show](const std::unique_ptr<OpenShow>& record) {
        return record->showId() == show;
    });
    // A firework still waiting to be dropped on this show is forgotten, since its show id no
    // longer names an open show.
    if (pendingDrop_.show == show) pendingDrop_ = PendingDrop{};
    refreshShowMenu();
    noteEditOperation();
    return Ok;
}

Result FireworksApp::closeActiveShow() {
    const ShowId show = engine_->activeShowId();
    // The mayEdit() check belongs to this command. closeShow, called directly, does not ask.
    if (!mayEdit() || show == ShowIdNull) return 1;
    return closeShow(show);
}

int32_t FireworksApp::numOpenShows() {
    return engine_->numOpenShows();
}

ShowId FireworksApp::activeShowId() {
    return engine_->activeShowId();
}

Result FireworksApp::setActiveShow(ShowId show) {
    if (openShowFor(show) == nullptr || engine_->setActiveShow(show) != Ok) return 1;
    refreshShowMenu();
    return Ok;
}

int32_t FireworksApp::showChangeCount(ShowId show) {
    return engine_->showChangeCount(show);
}

Result FireworksApp::saveShowToFile(ShowId show, const wchar_t* path) {
    OpenShow* record = openShowFor(show);
    if (record == nullptr || record->saveToFile(*engine_, path) != Ok) return 1;
    refreshShowMenu();
    return Ok;
}

void FireworksApp::setShowDuration(ShowId show, Tu duration) {
    // An unknown show is passed over silently, as there is no result to report it with.
    if (OpenShow* record = openShowFor(show)) record->setShowDuration(duration);
}

Result FireworksApp::newSerializedShow(ShowId show, char** bytes, int32_t* length) {
    const OpenShow* record = openShowFor(show);
    if (record == nullptr || bytes == nullptr || length == nullptr) return 1;
    // The launch positions and settings live in the application's record and not in the engine, so
    // they are gathered here and handed over to be written with the show.
    const UvalOwner appData(record->newAppData());
    return engine_->newSerializedShow(show, appData.chain, bytes, length);
}

RequestId FireworksApp::startOpenShowRequest(const char* bytes, int32_t byteCount, int32_t taskMode,
                                             const wchar_t* pathname, bool manual) {
    if (bytes == nullptr || byteCount <= 0) return RequestIdNull;
    // The file's launch positions go with the request, so that its fireworks find theirs.
    UvalOwner appData(engine_->appDataFromSerializedShow(bytes, byteCount));
    // This record serves only to turn the file's application data into an engine launch position
    // list. It has no show id, never joins openShows_, and is gone when the method returns.
    OpenShow fileRecord(ShowIdNull);
    fileRecord.readAppData(appData.chain);
    const UvalOwner launchPositions(fileRecord.newEngineLaunchPositionList());
    const RequestId id =
        engine_->addOpenShowRequest(bytes, byteCount, launchPositions.chain, taskMode);
    // On this return appData still owns its chain and releases it.
    if (id == RequestIdNull) return RequestIdNull;
    // Ownership of the application data passes to the request here, so release() must come after
    // the last use of the chain and after the request is known to exist.
    registerRequest(new OpenShowRequest(pathname, appData.release(), manual), id);
    return id;
}

Result FireworksApp::openTempShow(const wchar_t* filePath, const wchar_t* showPathname,
                                  int32_t taskMode) {
    if (filePath == nullptr) return 1;
    char* bytes = nullptr;
    int32_t size = 0;
    if (LoadBinaryFileOptionallyCompressed(&bytes, &size, filePath) != Ok) {
        LogLoadFailure(filePath);
        return 1;
    }
    // The final false makes this a request that the tick completes, whereas addOpenShowRequest
    // passes true and waits for the page.
    const RequestId id =
        startOpenShowRequest(bytes, size, taskMode,
                             showPathname != nullptr ? showPathname : kStandInShowPathname, false);
    // The bytes are freed as soon as the request has been started or refused, so nothing may go on
    // pointing into them.
    FreeCharBuffer(&bytes);
    if (id == RequestIdNull) {
        LogWcs(L"{FailedToLoadShow} Failed to load show.\n");
        return 1;
    }
    // Ok means only that the request was accepted. A file that reads well but holds no valid show
    // is reported later, when the tick completes the request.
    return Ok;
}

RequestId FireworksApp::addOpenShowRequest(const char* bytes, int32_t byteCount, int32_t taskMode) {
    return startOpenShowRequest(bytes, byteCount, taskMode, kStandInShowPathname, true);
}

bool FireworksApp::openShowRequestReady(RequestId id) {
    RequestApi* request = findRequest(id);
    // An unknown id answers false, the same as a request that is not ready yet, so a caller that
    // polls needs a limit of its own.
    return request != nullptr && request->readyForManualCompletion();
}

ShowId FireworksApp::completeOpenShowRequest(RequestId id, wchar_t* buffer, int32_t capacity) {
    // Taking the request removes it from the application's list, and it is released when this
    // method returns. A second call with the same id therefore finds nothing and goes to the
    // engine for its message.
    const OwnedRequest request = takeRequest(id);
    // The engine answers an id it never gave with its keyed message.
    if (request == nullptr) return engine_->completeOpenShowRequest(id, buffer, capacity);
    return request->completeManually(buffer, capacity);
}

Result FireworksApp::getPathname(ShowId show, wchar_t* buffer, int32_t capacity) {
    const OpenShow* record = openShowFor(show);
    if (record == nullptr) return 1;
    // A show without a pathname gives the empty text, while a show without a record is refused
    // above.
    return CopyTextToBuffer(NameOrEmpty(record->pathname()), buffer, capacity);
}

Symbol* FireworksApp::showPathname(ShowId show) {
    const OpenShow* record = openShowFor(show);
    return record != nullptr ? record->pathname() : nullptr;
}

// The page's own properties of the show first, then the show's application data.
Result FireworksApp::showAttributeValue(ShowId show, const wchar_t* name, int32_t textForm,
                                        GrowBuffer* text) {
    const OpenShow* record = openShowFor(show);
    if (record == nullptr || name == nullptr || text == nullptr) return 1;
    Symbol* key = internSymbol(name);
    // A property set through setEphemeralProperty hides an application data attribute of the same
    // name.
    if (Symbol* property = record->ephemeralProperty(key)) {
        Uval value;
        value.setStringSymbol(property);
        return AppendInTextForm(value, textForm, *text);
    }
    const UvalOwner appData(record->newAppData());
    // A binding is a list of the key followed by its values, so the values start at the cdr of the
    // head. A key with no value after it is treated as missing.
    const Uval* head = findAttributeBindingInList(appData.chain, key);
    Uval* values = head != nullptr ? head->cdr() : nullptr;
    if (values == nullptr) return 1;
    // A single value is printed bare and several as a list: (key 5) gives 5, and (key 5 6) gives
    // (5 6).
    if (values->cdr() == nullptr) return AppendInTextForm(*values, textForm, *text);
    return AppendInTextForm(Uval::initList(values), textForm, *text);
}

Result FireworksApp::setEphemeralProperty(ShowId show, const wchar_t* name, const wchar_t* value) {
    OpenShow* record = openShowFor(show);
    if (record == nullptr || name == nullptr || value == nullptr) return 1;
    record->setEphemeralProperty(internSymbol(name), internSymbol(value));
    return Ok;
}

bool FireworksApp::heightsConstrainedByCaliber(ShowId show) {
    const OpenShow* record = openShowFor(show);
    // False means either that the setting is off or that the show has no record. The two settings
    // below answer in the same way.
    return record != nullptr && record->settings().heightsConstrainedByCaliber;
}

bool FireworksApp::randomnessInBurstTimes(ShowId show) {
    const OpenShow* record = openShowFor(show);
    return record != nullptr && record->settings().randomnessInBurstTimes;
}

bool FireworksApp::firingSystemUnitAddressesInVoiceCues(ShowId show) {
    const OpenShow* record = openShowFor(show);
    return record != nullptr && record->settings().firingSystemUnitAddressesInVoiceCues;
}

Result FireworksApp::setBirdsEyeViewOn(ShowId show, bool on) {
    OpenShow* record = openShowFor(show);
    if (record == nullptr) return 1;
    record->setBirdsEyeViewOn(on);
    noteEditOperation();
    return Ok;
}

Result FireworksApp::setMusic(ShowId show, Symbol* music) {
    // The music itself is kept by the engine; the record is only asked for to prove the show is
    // open. The edit is noted only once the engine has accepted it.
    if (openShowFor(show) == nullptr || engine_->setMusic(show, music) != Ok) return 1;
    noteEditOperation();
    return Ok;
}

Symbol* FireworksApp::getMusic(ShowId show) {
    return engine_->getMusic(show);
}

Result FireworksApp::setBackgroundImage(ShowId show, Symbol* image) {
    if (openShowFor(show) == nullptr || engine_->setBackgroundImage(show, image) != Ok) return 1;
    noteEditOperation();
    return Ok;
}

const wchar_t* FireworksApp::getPrerollImage(ShowId show) {
    const OpenShow* record = openShowFor(show);
    // A show without a record and a show without this image both give the empty text.
    return NameOrEmpty(record != nullptr ? record->prerollImage() : nullptr);
}

const wchar_t* FireworksApp::getEndrollImage(ShowId show) {
    const OpenShow* record = openShowFor(show);
    return NameOrEmpty(record != nullptr ? record->endrollImage() : nullptr);
}

const wchar_t* FireworksApp::getLogoImage(ShowId show) {
    const OpenShow* record = openShowFor(show);
    return NameOrEmpty(record != nullptr ? record->logoImage() : nullptr);
}
