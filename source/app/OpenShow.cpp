// OpenShow: the record's application data, its lists for the engine and its show file.
#include "app/OpenShow.h"

#include <algorithm>
#include <cwchar>
#include <utility>
#include <vector>

#include "app/AppTimeConstants.h"
#include "definitions/UvalChainBuilder.h"
#include "definitions/UvalOwner.h"
#include "engine/FireworksEngineApi.h"
#include "platform/Compression.h"
#include "platform/DataFolderName.h"
#include "platform/Files.h"
#include "values/AttributeList.h"
#include "values/Log.h"
#include "values/Symbol.h"
#include "values/SymbolTable.h"
#include "values/TextEncoding.h"
#include "values/Uval.h"
#include "values/UvalChain.h"
#include "values/WellKnownSymbols.h"

namespace {

// The version of the application data this application writes.
constexpr float kAppDataVersion = 2.08f;

// The string value's Symbol; a symbol is taken as well, as the engine's own lists write names.
Symbol* TextSymbolOf(const Uval* cell) {
    if (cell == nullptr) return nullptr;
    if (cell->kind() == UvalKindString) return cell->stringSymbol();
    return cell->symbolValue();
}

// The elements of the key's binding, after the key; null when the binding is missing or empty.
const Uval* BindingValues(const Uval* bindings, Symbol* key) {
    // A missing binding and one with nothing after its key both give null here; a caller that must
    // tell them apart has to look for the binding itself.
    const Uval* head = findAttributeBindingInList(bindings, key);
    return head != nullptr ? head->cdr() : nullptr;
}

Symbol* AttributeTextSymbol(const Uval* bindings, Symbol* key) {
    return TextSymbolOf(BindingValues(bindings, key));
}

Uval StringCell(Symbol* text) {
    Uval cell;
    cell.setStringSymbol(text);
    return cell;
}

void LogSaveFailure(const wchar_t* pathname) {
    LogWcs(L"{ErrorSavingFile} Error saving file: ");
    LogWcs(pathname);
    LogWcs(L"{ErrorLoadingFileContinuation}.  Operation failed.\n");
}

// The bytes as one gzip member, as show files are kept.
Result SaveGzipFile(const char* bytes, int32_t length, const wchar_t* pathname) {
    const uint32_t sourceSize = static_cast<uint32_t>(length);
    // Goes in as the capacity of the buffer and comes back as the number of bytes used, and only
    // those are saved.
    uint32_t compressedSize = GzipBound(sourceSize);
    std::vector<char> compressed(compressedSize);
    if (GzipBuffer(compressed.data(), &compressedSize, bytes, sourceSize) != 0) return 1;
    return SaveBinaryFile(compressed.data(), static_cast<int32_t>(compressedSize), pathname);
}

}  // namespace

void UvalChainDeleter::operator()(Uval* chain) const {
    FreeUval(&chain);
}

OpenShow::OpenShow(ShowId showId) : showId_(showId) {
    settings_.setDefaults();
}

void OpenShow::setPathname(const wchar_t* pathname) {
    // Null stays null rather than becoming an empty symbol. The menu text is refreshed here, so
    // the pathname should be changed through this method.
    pathname_ = pathname != nullptr ? internSymbol(pathname) : nullptr;
    updateMenuItemText();
}

bool OpenShow::hasFile() const {
    return pathname_ != nullptr && pathname_->name[0] != 0 &&
           std::wcscmp(pathname_->name, kStandInShowPathname) != 0;
}

void OpenShow::setShowDuration(Tu duration) {
    showDuration_ = CappedShowDurationTu(duration);
}

const LaunchPosition* OpenShow::launchPosition(LaunchPosId id) const {
    if (id == LaunchPosIdNull) return nullptr;
    for (const LaunchPosition& position : launchPositions_) {
        if (position.id() == id) return &position;
    }
    return nullptr;
}

LaunchPosition* OpenShow::launchPosition(LaunchPosId id) {
    // Shares the search of the const overload; casting the const away is valid because this
    // overload runs on a non-const record.
    return const_cast<LaunchPosition*>(std::as_const(*this).launchPosition(id));
}

// One above the highest id in use, and 1 for an empty list: ids 3 and 7 give 8. Gaps are not
// filled, but the id of a removed last position can be given out again.
LaunchPosId OpenShow::nextLaunchPosId() const {
    LaunchPosId id = 1;
    for (const LaunchPosition& existing : launchPositions_) id = std::max(id, existing.id() + 1);
    return id;
}

CueMarkerId OpenShow::nextCueMarkerId() const {
    CueMarkerId id = CueMarkerIdNull;
    for (const CueMarker& marker : cueMarkers_) id = std::max(id, marker.id);
    return id + 1;
}

LaunchPosId OpenShow::addLaunchPosition(const Vec3& position, Symbol* name, Symbol* data) {
    const LaunchPosId id = nextLaunchPosId();
    launchPositions_.emplace_back(id, position, name, data);
    return id;
}

// Each entry is a list of place, id and name. The position's data is left out here; the entries
// for the show file carry it as a fourth element.
Uval* OpenShow::newEngineLaunchPositionList() const {
    UvalChainBuilder list;
    for (const LaunchPosition& position : launchPositions_) {
        const Vec3& at = position.position();
        list.appendListOf(NewUvalList3(Uval::initFloatTriple(at.x, at.y, at.z),
                                       Uval::initInt(position.id()),
                                       Uval::initSymbol(position.name())));
    }
    return list.chain();
}

// Writes the time before the id, the order readCueMarkers expects. The same list also serves the
// show file and the undo records, so a change of layout must be made in both methods.
Uval* OpenShow::newEngineCueMarkerList() const {
    UvalChainBuilder list;
    for (const CueMarker& marker : cueMarkers_) {
        list.appendListOf(NewUvalList2(Uval::initInt(marker.time), Uval::initInt(marker.id)));
    }
    return list.chain();
}

// Builds the bindings that readAppData takes apart again. Images that are null and lists that are
// empty get no binding at all, and the reader copes with their absence.
Uval* OpenShow::newAppData() const {
    UvalChainBuilder bindings;
    bindings.appendBinding(symVersion, Uval::initFloat(kAppDataVersion));
    bindings.appendBinding(symShowDuration, Uval::initInt(showDuration_));
    const std::pair<Symbol*, Symbol*> images[] = {{symLogoImage, logoImage_},
                                                  {symEndrollImage, endrollImage_},
                                                  {symPrerollImage, prerollImage_}};
    for (const auto& [key, image] : images) {
        if (image != nullptr) bindings.appendBinding(key, StringCell(image));
    }
    settings_.appendBindings(bindings);
    // The chain gets a copy of its own, since it is released after saving while the record keeps
    // its store.
    if (appDataStore_ != nullptr) bindings.appendList(symAppDataStore, appDataStore_->newCopy());
    if (!cueMarkers_.empty()) bindings.appendList(symCueMarkersEx, newEngineCueMarkerList());
    if (!launchPositions_.empty()) {
        bindings.appendList(symLaunchPositions, newLaunchPositionEntries());
    }
    return bindings.chain();
}

Uval* OpenShow::newLaunchPositionEntries() const {
    UvalChainBuilder entries;
    for (const LaunchPosition& position : launchPositions_) {
        const Vec3& at = position.position();
        entries.appendListOf(
            NewUvalList4(Uval::initFloatTriple(at.x, at.y, at.z), Uval::initInt(position.id()),
                         StringCell(position.name() != nullptr ? position.name() : symEmpty),
                         StringCell(position.data() != nullptr ? position.data() : symEmpty)));
    }
    return entries.chain();
}

// Merges into the record instead of resetting it: a missing duration, image or store leaves the
// present value, and list entries are added to those already held.
void OpenShow::readAppData(const Uval* appData) {
    if (appData == nullptr) return;
    const Uval* duration = BindingValues(appData, symShowDuration);
    // Goes through the setter so that a duration from a file is capped like any other.
    if (duration != nullptr && duration->hasIntValue()) setShowDuration(duration->intValue());
    // The titles' file names come from outside: one that is no plain name inside the titles
    // folder is logged and dropped, the rest of the show still opens.
    const auto readImage = [appData](Symbol* key, Symbol*& image) {
        if (Symbol* name = ShowFileDataFolderName(AttributeTextSymbol(appData, key))) image = name;
    };
    readImage(symLogoImage, logoImage_);
    readImage(symEndrollImage, endrollImage_);
    readImage(symPrerollImage, prerollImage_);
    settings_.readBindings(appData);
    // Looks for the binding itself because BindingValues gives null in two cases: a missing
    // binding keeps the present store, while an empty one clears it.
    if (findAttributeBindingInList(appData, symAppDataStore) != nullptr) {
        const Uval* store = BindingValues(appData, symAppDataStore);
        appDataStore_.reset(store != nullptr ? store->newCopy() : nullptr);
    }
    readCueMarkers(BindingValues(appData, symCueMarkersEx));
    readLaunchPositions(BindingValues(appData, symLaunchPositions));
}

void OpenShow::readCueMarkers(const Uval* entries) {
    for (const Uval* entry = entries; entry != nullptr; entry = entry->cdr()) {
        const Uval* time = entry->listValue();
        // The first cell of an entry is the time and the next one the id. An entry lacking either
        // integer is skipped and the rest are still read.
        if (time == nullptr || !time->hasIntValue() || time->cdr() == nullptr ||
            !time->cdr()->hasIntValue()) {
            continue;
        }
        const CueMarkerId id = time->cdr()->intValue();
        const bool taken = std::any_of(cueMarkers_.begin(), cueMarkers_.end(),
                                       [id](const CueMarker& marker) { return marker.id == id; });
        // The first marker with an id wins: entries (100 1) and (200 1) leave one marker at time
        // 100. Ids at or below the null id are dropped.
        if (id <= CueMarkerIdNull || taken) continue;
        cueMarkers_.push_back(CueMarker{id, time->intValue()});
    }
}

void OpenShow::readLaunchPositions(const Uval* entries) {
    for (const Uval* entry = entries; entry != nullptr; entry = entry->cdr()) {
        const Uval* place = entry->listValue();
        if (place == nullptr || !place->isTriple() || place->cdr() == nullptr ||
            !place->cdr()->hasIntValue()) {
            continue;
        }
        const LaunchPosId id = place->cdr()->intValue();
        // Looking the id up in the list being filled also catches a repeat within the same
        // entries, so ids stay unique and the first entry is kept.
        if (id <= LaunchPosIdNull || launchPosition(id) != nullptr) continue;
        const Uval* name = place->cdr()->cdr();
        // Name and data may be absent: an entry that ends after its id gives null for both, and
        // they become symEmpty below.
        Symbol* nameSymbol = TextSymbolOf(name);
        Symbol* data = name != nullptr ? TextSymbolOf(name->cdr()) : nullptr;
        launchPositions_.emplace_back(id, place->vec3Value(),
                                      nameSymbol != nullptr ? nameSymbol : symEmpty,
                                      data != nullptr ? data : symEmpty);
    }
}

// Keys are compared as symbol pointers. A property stored with a null value cannot be told from
// one never set.
Symbol* OpenShow::ephemeralProperty(Symbol* name) const {
    for (const auto& [key, value] : ephemeralProperties_) {
        if (key == name) return value;
    }
    return nullptr;
}

void OpenShow::setEphemeralProperty(Symbol* name, Symbol* value) {
    for (auto& [key, kept] : ephemeralProperties_) {
        if (key == name) {
            kept = value;
            return;
        }
    }
    ephemeralProperties_.emplace_back(name, value);
}

// Takes ownership of the tree; the caller must not free it afterwards.
void OpenShow::recordAppUndoRecord(Symbol* operation, Uval* tree) {
    recordAppUndoRecord(AppUndoRecord{operation, OwnedUvalChain(tree)});
}

void OpenShow::recordAppUndoRecord(AppUndoRecord step) {
    undoRecords_.push_back(std::move(step));
    // The redo steps lead on from a state that this new step has just replaced, so they can no
    // longer be applied.
    redoRecords_.clear();
}

// Takes a snapshot of the list as it is now, so it has to be called before the change it is meant
// to undo. Any operation other than symLaunchPositions gives the cue markers.
AppUndoRecord OpenShow::newAppStateRecord(Symbol* operation) const {
    Uval* state =
        operation == symLaunchPositions ? newLaunchPositionEntries() : newEngineCueMarkerList();
    return AppUndoRecord{operation, OwnedUvalChain(state)};
}

// Puts the step's saved list in place and returns the list it replaced, so the returned record
// reverses the swap. One method can thus serve undo and redo alike.
AppUndoRecord OpenShow::swapAppState(AppUndoRecord step) {
    // Other operations go back untouched; without this check they would be taken for cue markers
    // below.
    if (step.operation != symLaunchPositions && step.operation != symCueMarkersEx) return step;
    AppUndoRecord current = newAppStateRecord(step.operation);
    // Carried over so that the reverse step stays paired with an engine step exactly when this one
    // was.
    current.withEngineStep = step.withEngineStep;
    if (step.operation == symLaunchPositions) {
        // The list must be emptied after the snapshot and before reading, because the reader skips
        // ids that are already present and would keep the old positions.
        launchPositions_.clear();
        readLaunchPositions(step.tree.get());
        // The selected position may not exist in the restored list, and the selection must not
        // name a missing id.
        if (launchPosition(selectedLaunchPosId_) == nullptr) selectedLaunchPosId_ = LaunchPosIdNull;
    } else {
        cueMarkers_.clear();
        readCueMarkers(step.tree.get());
    }
    return current;
}

// Serializes, compresses and writes in turn, each step only if the one before succeeded. The
// pathname and the changed flag are updated only at the end, so after a failure the record keeps
// its old pathname and its changed state.
Result OpenShow::saveToFile(FireworksEngineApi& engine, const wchar_t* pathname) {
    if (pathname == nullptr) return 1;
    const UvalOwner appData(newAppData());
    char* bytes = nullptr;
    int32_t length = 0;
    Result result = engine.newSerializedShow(showId_, appData.chain, &bytes, &length);
    // An engine answer of Ok without any bytes is turned into a failure, so that no empty show is
    // written over the file.
    if (result == Ok && (bytes == nullptr || length <= 0)) result = 1;
    if (result == Ok) result = SaveGzipFile(bytes, length, pathname);
    // Runs before the result is examined, so the engine's bytes are released on success and on
    // failure.
    FreeChars(&bytes);
    if (result != Ok) {
        LogSaveFailure(pathname);
        return 1;
    }
    setPathname(pathname);
    appStateChanged_ = false;
    return Ok;
}
