// ScriptPlayer: reading a show text into the Script, opened or pasted. Items get their ids from
// the unique-id counter in file order, one each, so the item of reference r is base + r and the
// links read as references become the ids the items get.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <unordered_set>
#include <vector>

#include "definitions/ConfigInterpreter.h"
#include "definitions/LabelEvaluator.h"
#include "definitions/Pfd.h"
#include "definitions/Script.h"
#include "definitions/SobDefId.h"
#include "definitions/SobInstance.h"
#include "definitions/UniqueId.h"
#include "definitions/UvalOwner.h"
#include "engine/LaunchPositionEntries.h"
#include "engine/PcsTranslation.h"
#include "engine/ScriptPlayer.h"
#include "maths/Vec2.h"
#include "platform/DataFolderName.h"
#include "simulation/Simulator.h"
#include "values/AttributeList.h"
#include "values/Log.h"
#include "values/Uval.h"
#include "values/UvalRemoval.h"
#include "values/WellKnownSymbols.h"

namespace {

// A show file keeps the wind in metres a second, the Simulator per step of 1/20 s.
constexpr float kWindPerStepFromFile = 0.05f;
// The items of a paste stand together when their launch points lie within this across.
constexpr float kDropSpreadPixels = 16.0f;

const Uval* ValueOf(const Uval* chain, const Symbol* key) {
    const Uval* head = chain != nullptr ? chain->findAttributeBinding(key) : nullptr;
    return head != nullptr ? head->cdr() : nullptr;
}

Uval* MutableValueOf(Uval* chain, const Symbol* key) {
    Uval* head = chain != nullptr ? chain->findAttributeBinding(key) : nullptr;
    return head != nullptr ? head->cdr() : nullptr;
}

const Uval* NumberOf(const Uval* chain, const Symbol* key) {
    const Uval* value = ValueOf(chain, key);
    return value != nullptr && value->hasIntValue() ? value : nullptr;
}

// The item's sobDef, or an older file's fireworkDef; null when neither is a number.
const Uval* SobDefIdOfItem(const Uval* item) {
    const Uval* id = NumberOf(item, symSobDef);
    return id != nullptr ? id : NumberOf(item, symFireworkDef);
}

bool IsCake(const Uval* item) {
    const Uval* id = SobDefIdOfItem(item);
    return id != nullptr && id->intValue() == CakeSobDefId;
}

Vec3 LaunchPositionOf(const Uval* item) {
    const Uval* value = ValueOf(item, kwLaunchPosition);
    return value != nullptr && value->isTriple() ? value->vec3Value() : Vec3{};
}

bool HasVectorLaunchPosition(const Uval* item) {
    const Uval* value = ValueOf(item, kwLaunchPosition);
    return value != nullptr && value->isTriple();
}

void SetNumberIfNumber(Uval* item, const Symbol* key, int32_t number) {
    Uval* value = MutableValueOf(item, key);
    if (value != nullptr && value->hasIntValue()) value->setIntPayload(number);
}

void SetLaunchPositionIfVector(Uval* item, const Vec3& position) {
    Uval* value = MutableValueOf(item, kwLaunchPosition);
    if (value == nullptr || !value->isTriple()) return;
    Uval* next = value->cdr();
    *value = Uval::initFloatTriple(position.x, position.y, position.z);
    value->setNext(next);
}

Vec3 Moved(const Vec3& p, const Vec3& from, const Vec3& to) {
    return {p.x - from.x + to.x, p.y - from.y + to.y, p.z - from.z + to.z};
}

// A launch group: a non-empty list whose first element, its time, is a number.
const Uval* GroupTime(const Uval& group) {
    const Uval* time = group.isList() ? group.listValue() : nullptr;
    return time != nullptr && time->hasIntValue() ? time : nullptr;
}

// The item cells of the groups in file order, up to the first group that is not well formed;
// an item's index among them is its reference.
std::vector<const Uval*> ItemsInFileOrder(const Uval* groups) {
    std::vector<const Uval*> items;
    for (const Uval* group = groups; group != nullptr; group = group->cdr()) {
        const Uval* time = GroupTime(*group);
        if (time == nullptr) break;
        for (const Uval* item = time->cdr(); item != nullptr; item = item->cdr()) {
            items.push_back(item);
        }
    }
    return items;
}

// A reference as an index of the items; -1 when it leads to none.
int32_t ItemIndex(int64_t reference, size_t count) {
    return reference >= 0 && reference < static_cast<int64_t>(count)
               ? static_cast<int32_t>(reference)
               : -1;
}

// The reference an item's text gives its parent; -1 without one.
int64_t ParentReferenceOf(const Uval* item) {
    const Uval* parent = NumberOf(item, symParentSobInstanceRef);
    return parent != nullptr ? parent->intValue() : -1;
}

// The key of a (parent, child) pair of references: the parent in the high half, the child in
// the low.
uint64_t LinkKey(int64_t parent, int64_t child) {
    return uint64_t{static_cast<uint32_t>(parent)} << 32 | static_cast<uint32_t>(child);
}

// Every (parent, child) pair of references that the items' child lists state, found once: a
// lookup per link keeps a load linear however many children a text lists.
std::unordered_set<uint64_t> ListedChildLinks(const std::vector<const Uval*>& items) {
    std::unordered_set<uint64_t> links;
    for (size_t parent = 0; parent < items.size(); ++parent) {
        for (const Uval* child = ValueOf(items[parent]->listValue(), symChildSobInstanceRefList);
             child != nullptr; child = child->cdr()) {
            if (child->hasIntValue()) {
                links.insert(LinkKey(static_cast<int64_t>(parent), child->intValue()));
            }
        }
    }
    return links;
}

// What an item's parent gives its placement.
struct ParentInfo {
    int32_t index = -1;
    bool isCake = false;
    Vec3 storedPosition;
    Vec3 resolvedPosition;
};

// The settings of one load that every item reads.
struct LoadSettings {
    int32_t mode = ScriptPlayer::LoadModeOpen;
    float version = CurrentShowFileVersion;
    int64_t timeOffset = 0;
    uint32_t timeLimit = 0;
    const Uval* launchPositions = nullptr;
    const Uval* copyLaunchPositions = nullptr;
    bool keepSeedLowBits = false;
    bool relocate = false;
    Vec3 target;
    int32_t targetId = 0;
};

// One load of a show text's items into a Script.
class ShowTextLoad {
public:
    ShowTextLoad(ScriptPlayer& player, const LoadSettings& settings, const Uval* groups)
        : player_(player),
          settings_(settings),
          groups_(groups),
          items_(ItemsInFileOrder(groups)),
          listedChildren_(ListedChildLinks(items_)) {}

    // Inserts every item; false at the first group or item that cannot be read or inserted.
    bool insertItems() {
        base_ = NextUniqueId() + 1;
        for (const Uval* group = groups_; group != nullptr; group = group->cdr()) {
            const Uval* time = GroupTime(*group);
            if (time == nullptr) return false;
            const uint32_t launchTime = clampedLaunchTime(time->intValue());
            for (const Uval* item = time->cdr(); item != nullptr; item = item->cdr()) {
                if (!insertItem(*item, launchTime)) return false;
            }
        }
        return true;
    }
    // Undo records the inserts made.
    [[nodiscard]] int32_t inserted() const { return inserted_; }

private:
    // The group's time moved by the offset: never before step 0, never past the last start
    // before the time limit or the longest show.
    [[nodiscard]] uint32_t clampedLaunchTime(int32_t groupTime) const {
        const int64_t time = std::max<int64_t>(0, int64_t{groupTime} + settings_.timeOffset);
        int64_t last = ScriptLaunchTimeMax;
        const int64_t lastBeforeLimit = (int64_t{settings_.timeLimit} / StepTu - 1) * StepTu;
        if (lastBeforeLimit >= 0) last = std::min(last, lastBeforeLimit);
        return static_cast<uint32_t>(std::min(time, last));
    }

    bool insertItem(const Uval& cell, uint32_t launchTime) {
        const Uval* item = cell.listValue();
        if (item == nullptr) return false;
        const Uval* sobDef = SobDefIdOfItem(item);
        if (sobDef == nullptr) return false;
        const int32_t sobDefId = sobDef->intValue();
        const int32_t id = NextUniqueId();
        UvalOwner copy(item->newCopy());
        ScriptPlayer::refListsToIdLists(copy.chain, base_);
        keepReferencedChildren(copy.chain);
        const ParentInfo parent = parentLaunchInfo(&copy.chain);
        const Uval* noted = NumberOf(item, symLaunchPosId);
        const int32_t launchPosId = noted != nullptr ? noted->intValue() : 0;
        const Vec3 position = LaunchPositionOf(item);
        translatePcsToCurrentFileFormat(&copy.chain, settings_.version);
        keepOnlyKeptLabels(copy.chain, sobDefId);
        if (settings_.mode == ScriptPlayer::LoadModePaste) {
            ScriptPlayer::randomizeSeed(copy.chain, settings_.keepSeedLowBits);
        }
        if (parent.index != -1 && HasVectorLaunchPosition(copy.chain)) {
            placeChild(copy.chain, parent, position, launchPosId);
        } else {
            placeRoot(copy.chain, position, launchPosId);
        }
        if (player_.script()->insertSobInstance(id, nullptr, sobDefId, launchTime, copy.chain) !=
            Ok) {
            return false;
        }
        ++inserted_;
        if (settings_.mode == ScriptPlayer::LoadModePaste)
            player_.selectSobInstance(id, false, false);
        return true;
    }

    // Of an item's label bindings the instance keeps, and a save writes back, only the first
    // of each label its definition has, as (label value) with a value that is no list, up to
    // ConfigCustomizationsMax of them. Every other binding (a label bound again, to a list or to
    // nothing, or unknown to the definition) is dropped here and each kept one is cut to its
    // label and value, before they configure the instance: configured with more than it keeps,
    // an item would open as one show and be written back as another.
    void keepOnlyKeptLabels(Uval* item, int32_t sobDefId) const {
        const Pfd* definition = player_.script()->findSobDef(sobDefId);
        if (item == nullptr || definition == nullptr) return;
        std::vector<const Symbol*> kept;
        Uval* settings = item->cdr();
        uvalremoval::RemoveMatching(
            &settings,
            [definition, &kept](const Uval& element) {
                const Uval* head = element.isList() ? element.listValue() : nullptr;
                if (head == nullptr || !IsLabelSymbol(head->symbolValue())) return false;
                const bool keeps = KeepsCustomization(
                    element, definition->tree(), static_cast<int32_t>(kept.size()),
                    [&kept](const Symbol* label) {
                        return std::find(kept.begin(), kept.end(), label) != kept.end();
                    });
                if (keeps) kept.push_back(head->symbolValue());
                return !keeps;
            },
            true, true);
        item->setNext(settings);
        for (Uval* element = settings; element != nullptr; element = element->cdr()) {
            Uval* head = element->isList() ? element->listValue() : nullptr;
            if (head == nullptr || !IsLabelSymbol(head->symbolValue())) continue;
            Uval* rest = head->cdr()->cdr();
            head->cdr()->setNext(nullptr);
            FreeUval(&rest);
        }
    }

    // The item being inserted: each takes the next reference in file order.
    [[nodiscard]] int64_t currentReference() const { return inserted_; }

    // Whether the two items of the text name each other as child and parent: a link only one
    // side states would leave a family that no later save writes back as it was read.
    [[nodiscard]] bool linked(int32_t parent, int64_t child) const {
        const int32_t index = ItemIndex(child, items_.size());
        return index != -1 && index != parent &&
               ParentReferenceOf(items_[static_cast<size_t>(index)]->listValue()) == parent &&
               listedChildren_.contains(LinkKey(parent, index));
    }

    // A child reference that leads to no item of the text, or to one that names another parent,
    // is dropped, so that the item does not name as its child whatever instance later gets
    // that id.
    void keepReferencedChildren(Uval* item) const {
        Uval* head = item->findAttributeBinding(symChildSobInstanceIdList);
        if (head == nullptr) return;
        Uval* children = head->cdr();
        const auto self = static_cast<int32_t>(currentReference());
        uvalremoval::RemoveMatching(
            &children,
            [this, self](const Uval& child) {
                return child.hasIntValue() && !linked(self, referenceOf(child.intValue()));
            },
            true, true);
        head->setNext(children);
    }

    [[nodiscard]] int64_t referenceOf(int32_t id) const {
        return static_cast<int32_t>(static_cast<uint32_t>(id) - static_cast<uint32_t>(base_));
    }

    // The parent the item's parentSobInstanceId names, with its positions; the item is a root
    // (index -1) without one or with one that leads nowhere, which then is dropped.
    ParentInfo parentLaunchInfo(Uval** item) {
        const Uval* parentId = NumberOf(*item, symParentSobInstanceId);
        if (parentId == nullptr) return {};
        int32_t index = parentId->intValue() == -1
                            ? -1
                            : ItemIndex(referenceOf(parentId->intValue()), items_.size());
        if (index != -1 && !linked(index, currentReference())) index = -1;
        if (index == -1) {
            if (parentId->intValue() == -1) {
                LogWcs(L"Here's the pcs:\n");
                (*item)->log();
            } else {
                LogWcs(L"Ignoring bad parent reference in file.\n");
            }
            removeAttributeBinding(item, symParentSobInstanceId, true);
            return {};
        }
        if (index == cachedParent_.index) return cachedParent_;
        const Uval* parent = items_[static_cast<size_t>(index)]->listValue();
        ParentInfo info;
        info.index = index;
        info.isCake = IsCake(parent);
        info.storedPosition = LaunchPositionOf(parent);
        const Uval* parentLaunchPosId = NumberOf(parent, symLaunchPosId);
        info.resolvedPosition = resolvedPosition(
            info.storedPosition, parentLaunchPosId != nullptr ? parentLaunchPosId->intValue() : 0);
        cachedParent_ = info;
        return info;
    }

    // The stored position, or the position of the one launch position of the show that has the
    // name the copy's launch position of that id had.
    [[nodiscard]] Vec3 resolvedPosition(const Vec3& stored, int32_t launchPosId) const {
        LaunchPositionEntry copied;
        Vec3 named;
        if (launchPosId != 0 && settings_.launchPositions != nullptr &&
            LaunchPositionWithId(settings_.copyLaunchPositions, launchPosId, &copied) &&
            UniqueLaunchPositionNamed(settings_.launchPositions, copied.name, &named)) {
            return named;
        }
        return stored;
    }

    // The launch position standing at the point, preferring the item's own.
    void matchLaunchPosition(Uval* item, const Vec3& point, int32_t launchPosId) const {
        const int32_t found = LaunchPositionIdAt(settings_.launchPositions, point, launchPosId);
        if (found != launchPosId) SetNumberIfNumber(item, symLaunchPosId, found);
    }

    void placeRoot(Uval* item, const Vec3& position, int32_t launchPosId) const {
        if (settings_.mode == ScriptPlayer::LoadModePaste)
            SetNumberIfNumber(item, symCueMarkerId, 0);
        if (settings_.relocate) {
            SetNumberIfNumber(item, symLaunchPosId, settings_.targetId);
            SetLaunchPositionIfVector(item, settings_.target);
            return;
        }
        const Vec3 resolved = resolvedPosition(position, launchPosId);
        SetLaunchPositionIfVector(item, resolved);
        matchLaunchPosition(item, resolved, launchPosId);
    }

    // A cake's children stand where the cake stands, their positions offsets from it: they take
    // its depth only. Other children move with their parent.
    void placeChild(Uval* item, const ParentInfo& parent, const Vec3& position,
                    int32_t launchPosId) const {
        Vec3 placed;
        Vec3 matchedAt;
        if (parent.isCake) {
            placed = {position.x, position.y, parent.storedPosition.z};
            matchedAt = parent.resolvedPosition;
        } else if (settings_.relocate) {
            placed = Moved(position, parent.storedPosition, settings_.target);
            matchedAt = placed;
            SetNumberIfNumber(item, symLaunchPosId, settings_.targetId);
        } else {
            placed = Moved(position, parent.storedPosition, parent.resolvedPosition);
            matchedAt = placed;
        }
        SetLaunchPositionIfVector(item, placed);
        matchLaunchPosition(item, matchedAt, launchPosId);
    }

    ScriptPlayer& player_;
    const LoadSettings& settings_;
    const Uval* groups_;
    std::vector<const Uval*> items_;
    std::unordered_set<uint64_t> listedChildren_;
    int32_t base_ = 0;
    int32_t inserted_ = 0;
    ParentInfo cachedParent_;
};

// The version an opened text states in its application data; the current one without.
float VersionOf(const Uval* tree) {
    const Uval* appData = ValueOf(tree, symAppData);
    const Uval* version = NumberOf(appData, symVersion);
    return version != nullptr ? version->floatValue() : CurrentShowFileVersion;
}

}  // namespace

Result ScriptPlayer::loadScript(const Uval* tree, const Uval* copyLaunchPositions,
                                const Uval* fireworkDefs, int32_t mode, uint32_t timeLimit,
                                const Uval* launchPositions, const float* dropClientX,
                                const int32_t* dropLaunchPosId, const Uval* cueMarkers,
                                bool alignCueGroups, bool keepSeedLowBits, bool keepTimes) {
    if (timeLimit == 0) return 1;
    const int32_t playhead = time();
    LoadSettings settings;
    settings.mode = mode == LoadModePaste ? LoadModePaste : LoadModeOpen;
    settings.timeLimit = timeLimit;
    settings.launchPositions = launchPositions;
    settings.keepSeedLowBits = keepSeedLowBits;
    if (settings.mode == LoadModeOpen) {
        reset();
        if (tree == nullptr || tree->symbolValue() != symScript) {
            reset();
            return 1;
        }
        settings.version = VersionOf(tree);
    } else {
        settings.copyLaunchPositions = copyLaunchPositions;
        const Uval* firstBurst = NumberOf(tree, symFirstBurstTu);
        if (firstBurst != nullptr && !keepTimes) {
            settings.timeOffset = int64_t{playhead} - firstBurst->intValue();
        }
    }
    // The selection a failed paste gives back.
    const UvalOwner selected(script_->selectedSobInstanceIds());
    // What may be redone stays so until the paste has committed something.
    UvalOwner redo(settings.mode == LoadModePaste ? script_->takeRedoList() : nullptr);
    clearSelection();
    std::vector<int32_t> addedDefinitions;
    const Uval* launches = tree != nullptr ? tree->findAttributeBinding(symLaunches) : nullptr;
    const Uval* groups = launches != nullptr ? launches->cdr() : nullptr;
    if (settings.mode == LoadModePaste && dropClientX != nullptr && dropLaunchPosId != nullptr &&
        launches != nullptr && launchSpreadWithin(groups, kDropSpreadPixels, true)) {
        settings.relocate = dropTarget(*dropClientX, *dropLaunchPosId, launchPositions,
                                       &settings.target, &settings.targetId);
    }
    ShowTextLoad load(*this, settings, groups);
    if (!addMissingSobDefs(fireworkDefs, &addedDefinitions) || !load.insertItems()) {
        if (settings.mode == LoadModeOpen) {
            reset();
        } else {
            undoFailedInsertion(load.inserted(), addedDefinitions, selected.chain, redo.release());
        }
        return 1;
    }
    if (settings.mode == LoadModePaste) {
        int32_t ops = load.inserted();
        if (ops == 0) script_->restoreRedoList(redo.release());
        if (attachToExactCueMarkers(timeLimit, cueMarkers, alignCueGroups) == Ok) ++ops;
        script_->mergeNewestScriptOps(ops);
        changed();
        return Ok;
    }
    script_->clearUndoAndRedo();
    storeTime(playhead);
    readShowSettings(tree);
    changed();
    return Ok;
}

bool ScriptPlayer::dropTarget(float dropClientX, int32_t dropLaunchPosId,
                              const Uval* launchPositions, Vec3* target, int32_t* targetId) const {
    LaunchPositionEntry entry;
    if (dropLaunchPosId != 0 && LaunchPositionWithId(launchPositions, dropLaunchPosId, &entry)) {
        *target = entry.position;
        *targetId = dropLaunchPosId;
        return true;
    }
    // The point under the drop on the plane of the nearest viewer, on the ground.
    const PixelRect area =
        simulator_->renderAreaIn(simulator_->viewWidth(), simulator_->viewHeight());
    Vec3 point;
    if (!simulator_->worldFromScreen(Vec2{dropClientX - static_cast<float>(area.x), 0.0f},
                                     -simulator_->minimumViewerDistance(), point)) {
        return false;
    }
    *target = {point.x, 0.0f, point.z};
    *targetId = 0;
    return true;
}

bool ScriptPlayer::addMissingSobDefs(const Uval* definitions, std::vector<int32_t>* added) {
    for (const Uval* entry = definitions; entry != nullptr; entry = entry->cdr()) {
        const Uval* tree = entry->isList() ? entry->listValue() : nullptr;
        const Uval* version = tree != nullptr ? tree->cdr() : nullptr;
        if (tree == nullptr || tree->listValue() == nullptr || version == nullptr ||
            !version->hasIntValue()) {
            return false;
        }
        const int32_t id = SobDefIdFromPfd(tree->listValue());
        if (script_->hasSobDef(id)) continue;
        if (script_->addSobDef(tree->listValue(), version->intValue()) != Ok) return false;
        added->push_back(id);
    }
    return true;
}

void ScriptPlayer::undoFailedInsertion(int32_t inserted,
                                       const std::vector<int32_t>& addedDefinitions,
                                       const Uval* selection, Uval* redo) {
    for (int32_t i = 0; i < inserted; ++i) script_->undoScriptOp();
    script_->restoreRedoList(redo);
    for (const int32_t id : addedDefinitions) script_->removeUnusedSobDef(id);
    clearSelection();
    for (const Uval* id = selection; id != nullptr; id = id->cdr()) {
        selectSobInstance(id->intValue(), false, false);
    }
    changed();
}

void ScriptPlayer::readShowSettings(const Uval* tree) {
    const Uval* portrait = ValueOf(tree, symPortraitOrientation);
    portraitAspect_ = portrait != nullptr && portrait->truthValue();
    const Uval* height = NumberOf(tree, symViewportHeightMeters);
    // A height the view cannot be fitted to is no height.
    const bool heightFits =
        height != nullptr && std::isfinite(height->floatValue()) && height->floatValue() > 0.0f;
    sceneHeight_ = heightFits ? height->floatValue() : DefaultViewportHeightMeters;
    const Uval* wind = ValueOf(tree, symWindVelocity);
    Vec3 windPerStep = DefaultWindPerStep;
    if (wind != nullptr && wind->isTriple()) {
        const Vec3 v = wind->vec3Value();
        const Vec3 scaled{v.x * kWindPerStepFromFile, v.y * kWindPerStepFromFile,
                          v.z * kWindPerStepFromFile};
        if (scaled.isFinite()) windPerStep = scaled;
    }
    simulator_->setWind(windPerStep);
    const AspectRatio aspect = aspectRatio();
    viewChanged(
        simulator_->setAspectRatioAndSceneHeight(aspect.width, aspect.height, sceneHeight_));
    // The file names come from outside: one that is no plain name inside its folder is logged
    // and dropped, and the player keeps what it had; the rest of the show still opens.
    const Uval* music = ValueOf(tree, symMusic);
    const Uval* track = music != nullptr ? music->listValue() : nullptr;
    if (track != nullptr && track->symbolValue() == symTrack && track->cdr() != nullptr) {
        if (Symbol* name = ShowFileDataFolderName(track->cdr()->stringSymbol())) setMusic(name);
    }
    const Uval* background = ValueOf(tree, symBackgroundImage);
    if (background != nullptr) {
        if (Symbol* name = ShowFileDataFolderName(background->stringSymbol())) {
            setBackgroundImage(name);
        }
    }
}

bool ScriptPlayer::launchSpreadWithin(const Uval* groups, float tolerance, bool measure) const {
    const std::vector<const Uval*> items = ItemsInFileOrder(groups);
    float least = std::numeric_limits<float>::infinity();
    float most = -std::numeric_limits<float>::infinity();
    for (const Uval* group = groups; group != nullptr; group = group->cdr()) {
        const Uval* time = GroupTime(*group);
        if (time == nullptr) return false;
        for (const Uval* cell = time->cdr(); cell != nullptr; cell = cell->cdr()) {
            const Uval* item = cell->listValue();
            if (item == nullptr) return false;
            if (!measure) continue;
            // A cake's children stand at offsets from the cake, not at launch points of their own.
            const Uval* parent = NumberOf(item, symParentSobInstanceRef);
            const int32_t index =
                parent != nullptr ? ItemIndex(parent->intValue(), items.size()) : -1;
            if (index != -1 && IsCake(items[static_cast<size_t>(index)]->listValue())) continue;
            Vec2 screen;
            if (!simulator_->screenFromWorld(LaunchPositionOf(item), screen)) return false;
            least = std::min(least, screen.x);
            most = std::max(most, screen.x);
        }
    }
    return !measure || least > most || most - least <= tolerance;
}
