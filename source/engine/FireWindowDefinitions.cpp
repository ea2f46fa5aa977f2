// FireWindow: the engine's default firework (id 2), which a definition text replaces to try a
// firework out, the serialised form of a show for the page, and the definitions of a show.
#include "definitions/BuiltInFireworkDefs.h"
#include "definitions/ConfigInterpreter.h"
#include "definitions/FireworkDefIncludes.h"
#include "definitions/LabelEvaluator.h"
#include "definitions/Pfd.h"
#include "definitions/Script.h"
#include "definitions/SobDefId.h"
#include "definitions/SobInstance.h"
#include "definitions/UvalChainBuilder.h"
#include "engine/EngineIds.h"
#include "engine/FireWindow.h"
#include "engine/InsertTask.h"
#include "engine/ScriptPlayer.h"
#include "engine/ShowFile.h"
#include "engine/SimulationUpdateMode.h"
#include "platform/DesktopApi.h"
#include "platform/Files.h"
#include "platform/RunningTestSuite.h"
#include "rendering/PixmapWindow.h"
#include "simulation/TrailDefFactory.h"
#include "simulation/TrailDefImageDemo.h"
#include "simulation/TrailDefParams.h"
#include "values/GrowBuffer.h"
#include "values/Log.h"
#include "values/ParseError.h"
#include "values/TextEncoding.h"
#include "values/Utf8Checks.h"
#include "values/Uval.h"
#include "values/UvalPrinter.h"
#include "values/UvalReader.h"
#include "values/WellKnownSymbols.h"

namespace {

// Definition texts name no file; messages name this instead.
constexpr wchar_t kDefinitionTextSource[] = L"Fixme: pathname";
constexpr wchar_t kDefaultFireworkSource[] = L"<Default Firework>";
// The update mode in which changed trail definitions must be made again.
constexpr int32_t kRebuildTrailDefsMode = 1;

void LogUnlessTesting(const wchar_t* text) {
    if (!IsRunningTestSuite()) LogWcs(text);
}

// Copies the message into the caller's buffer, cut to fit and always terminated.
void SetMessage(wchar_t* buffer, int32_t capacity, const wchar_t* text) {
    if (buffer == nullptr || capacity <= 0) return;
    int32_t n = 0;
    for (; n + 1 < capacity && text[n] != 0; ++n) buffer[n] = text[n];
    buffer[n] = 0;
}

// The firework definition of a parsed definition file: the file's own list when it is a
// (sobDef ...) or (fireworkDef ...) list, else such a list among its elements, sobDef first.
Uval* DefinitionOf(Uval* tree) {
    if (tree == nullptr) return nullptr;
    if (tree->symbolValue() == symSobDef || tree->symbolValue() == symFireworkDef) return tree;
    for (Symbol* key : {symSobDef, symFireworkDef}) {
        if (Uval* head = tree->findAttributeBinding(key)) return head;
    }
    return nullptr;
}

// The pcs entry's value when it names a label; null otherwise.
Uval* LabelValueOf(const Uval* entry) {
    const Uval* key = entry->listValue();
    Uval* value = key != nullptr ? key->cdr() : nullptr;
    return value != nullptr && value->isSymbol() && IsLabelSymbol(value->symbolValue()) ? value
                                                                                        : nullptr;
}

// The labels that the pcs entries name get the values the configuration bound them to, where
// those are no lists; 1 when the definition cannot be configured with the entries.
Result ResolveLabels(const Uval* definition, Uval* pcs) {
    // (sobInstance (variation entries...)) configures the definition with the entries.
    UvalChainBuilder builder;
    builder.appendValue(Uval::initSymbol(symSobInstance));
    builder.appendList(symVariation, pcs->cdr() != nullptr ? pcs->cdr()->newCopy() : nullptr);
    UvalOwner configString(builder.chain());
    ConfigInterpreter* record = NewConfigInterpreter(0);
    Uval* bindings = nullptr;
    const Result configured = record->Configure(definition, configString.chain, &bindings);
    DeleteConfigInterpreter(record);
    const UvalOwner ownedBindings(bindings);
    if (configured != Ok) return 1;
    for (Uval* entry = pcs->cdr(); entry != nullptr; entry = entry->cdr()) {
        Uval* value = LabelValueOf(entry);
        const Uval* binding = value != nullptr && bindings != nullptr
                                  ? bindings->findAttributeBinding(value->symbolValue())
                                  : nullptr;
        const Uval* bound = binding != nullptr ? binding->cdr() : nullptr;
        if (bound == nullptr || bound->isList()) continue;
        Uval* resolved = bound->newNodeCopy();
        resolved->setNext(value->cdr());
        value->setNext(nullptr);
        entry->listValue()->setNext(resolved);
        FreeUval(&value);
    }
    return Ok;
}

// The trail-definition demos are drawn at one pixel a metre, at which a star's intensity is
// its definition's own.
constexpr float kTrailDefDemoScale = 1.0f;

// The definition configured once more under its own id, and the demo of each of its trail
// definitions, which shows those whose star images ask for a demo window. Only where the desktop
// can show windows: in the plug-in and the tests windows are stand-ins that no one closes, and
// the pictures would pile up there.
void RunTrailDefDemos(const Uval* definition, int32_t ownId) {
    if (Desktop() == nullptr) return;
    UvalChainBuilder pcs;
    pcs.appendValue(Uval::initSymbol(symSobInstance));
    pcs.appendBinding(symSobDef, Uval::initInt(ownId));
    const UvalOwner configString(pcs.chain());
    ConfigInterpreter* record = NewConfigInterpreter(0);
    if (record->Configure(definition, configString.chain, nullptr) == Ok) {
        for (uint32_t i = 0; i < record->numTrailDefs(); ++i) {
            TrailDefParams params;
            record->trailDefParameters(&params, i);
            RunTrailDefImageDemo(params, kTrailDefDemoScale, ShowPixmapWindow);
        }
    }
    DeleteConfigInterpreter(record);
}

}  // namespace

Result FireWindow::insertFireworkFromDefinitionText(const char* bytes, int32_t byteCount,
                                                    wchar_t* buffer, int32_t capacity) {
    if (bytes == nullptr || byteCount < 0) return 1;
    wchar_t* text = NewUtf8WcsFromBinaryData(bytes, byteCount);
    Uval* tree = nullptr;
    const Result parsed = text != nullptr ? readTree(&tree, text) : Result{1};
    FreeWcs(&text);
    if (parsed != Ok) {
        if (!IsRunningTestSuite()) {
            LogWcs(L"Error in zeb file.  File could not be parsed.  Details:\n\n");
            logParseError(kDefinitionTextSource);
        }
        SetMessage(buffer, capacity,
                   L"{CouldNotParseZeb} Error in zeb file.  File could not be parsed.\n");
        return 1;
    }
    UvalOwner owner(tree);
    Uval* definition = DefinitionOf(owner.chain);
    if (definition == nullptr) {
        SetMessage(buffer, capacity,
                   L"{MissingFireworkDef} Error in zeb file.  Missing fireworkDef.\n");
        LogUnlessTesting(L"Error in zeb file.  Missing fireworkDef.\n");
        return 1;
    }
    insertParsedFireworkDefIncludedFiles(definition);
    SetMessage(buffer, capacity, L"");
    return configureInsertedFireworkDef(definition, kDefinitionTextSource);
}

Result FireWindow::configureInsertedFireworkDef(Uval* definition, const wchar_t* sourceName) {
    Uval* idCell = definition != nullptr ? definition->cdr() : nullptr;
    if (SobDefIdFromPfd(definition) == -1 || idCell == nullptr || idCell->kind() != UvalKindInt) {
        LogUnlessTesting(L"Error in firework file.  Missing fireworkDef index.\n");
        return 1;
    }
    // The definition is tried as the default firework, under its id, and given its own back.
    const int32_t ownId = idCell->intValue();
    Uval* const next = idCell->cdr();
    *idCell = Uval::initInt(DefaultFireworkSobDefId);
    idCell->setNext(next);
    const auto restoreId = [&]() {
        *idCell = Uval::initInt(ownId);
        idCell->setNext(next);
    };

    ConfigInterpreter* record = NewConfigInterpreter(0);
    const UvalOwner pcs(NewTreeFromWcs(L"(sobInstance (sobDef 2))"));
    const Result configured = record->Configure(definition, pcs.chain, nullptr);
    if (configured != Ok) {
        if (!IsRunningTestSuite()) {
            LogWcs(L"Error in zeb file.  Problem with the firework definition.  Details:\n\n");
            record->sourceError().print(sourceName);
        }
        DeleteConfigInterpreter(record);
        restoreId();
        return configured;
    }
    DeleteConfigInterpreter(record);

    // Every open show must take the definition before any is changed.
    for (const Show& show : shows_) {
        if (!show->defaultFireworkDefFits(definition)) {
            LogUnlessTesting(
                L"Firework conflicts with usage in one of the open shows (if more than one "
                L"open).  Close shows and try again.\n");
            restoreId();
            return 1;
        }
    }
    for (const Show& show : shows_) show->replaceDefaultFireworkDef(definition);
    FreeUval(&defaultFireworkDef_.chain);
    defaultFireworkDef_.chain = definition->newCopy();
    restoreId();
    RunTrailDefDemos(definition, ownId);
    invalidate();
    return Ok;
}

Result FireWindow::insertFireworkFromFile(const wchar_t* path) {
    char* bytes = nullptr;
    int32_t size = 0;
    if (path == nullptr || LoadBinaryFile(&bytes, &size, path) != Ok) return 1;
    const Result result = insertFireworkFromDefinitionText(bytes, size, nullptr, 0);
    FreeCharBuffer(&bytes);
    return result;
}

Result FireWindow::restoreDefaultFirework() {
    UvalOwner definition(NewTreeFromWcs(BuiltInFireworkDef2Text()));
    return configureInsertedFireworkDef(definition.chain, kDefaultFireworkSource);
}

void FireWindow::rebuildSimulation() {
    if (SimulationUpdateMode() == kRebuildTrailDefsMode && TrailDefFactory::instance() != nullptr) {
        TrailDefFactory::instance()->unfreezeAll();
    }
    if (activeShow_ != nullptr) activeShow_->notifyUpdateModeChanged();
}

Result FireWindow::newSerializedShow(ShowId showId, const Uval* appData, char** outBytes,
                                     int32_t* outLength) {
    ScriptPlayer* player = showRecordById(showId);
    if (player == nullptr || outBytes == nullptr || outLength == nullptr) return 1;
    UvalOwner text(player->writeScriptText(ScriptPlayer::WriteWholeShow));
    if (text.chain == nullptr) return 1;
    if (appData != nullptr) {
        // (appData tree) goes in right after the head symbol.
        UvalChainBuilder binding;
        binding.appendList(symAppData, appData->newCopy());
        binding.chain()->setNext(text.chain->cdr());
        text.chain->setNext(binding.chain());
    }
    return NewShowFileBytes(outBytes, outLength, text.chain);
}

Uval* FireWindow::appDataFromSerializedShow(const char* bytes, int32_t length) {
    if (bytes == nullptr || length <= 0) return nullptr;
    // The show is read whole, so that only the show's own appData entry is taken, never the
    // word inside a string or a name.
    Uval* tree = nullptr;
    if (NewShowTreeFromBytes(&tree, bytes, length) != Ok) return nullptr;
    const UvalOwner owner(tree);
    const Uval* binding = owner.chain->findAttributeBinding(symAppData);
    const Uval* value = binding != nullptr ? binding->cdr() : nullptr;
    if (value == nullptr) return nullptr;
    return value->newCopy();
}

Result FireWindow::iconPreferences(ShowId showId, int32_t sobDefId, const wchar_t* variationText,
                                   int32_t* delaySteps, float* pixelsPerMeter) {
    if (delaySteps == nullptr || pixelsPerMeter == nullptr) return 1;
    return onShow(showId, Result{1}, [&](ScriptPlayer& player) {
        return player.script()->iconPreferences(sobDefId, variationText, delaySteps,
                                                pixelsPerMeter);
    });
}

Result FireWindow::removeUnusedSobDef(ShowId showId, int32_t sobDefId) {
    return onShow(showId, Result{1}, [sobDefId](ScriptPlayer& player) {
        player.removeUnusedSobDef(sobDefId);
        return Result{Ok};
    });
}

Result FireWindow::sobInstancePcs(const SobInstance* instance, Uval** outPcs, bool resolveLabels) {
    if (instance == nullptr || outPcs == nullptr) return 1;
    UvalOwner pcs(instance->pcs());
    bool namesLabel = false;
    for (const Uval* entry = pcs.chain != nullptr ? pcs.chain->cdr() : nullptr; entry != nullptr;
         entry = entry->cdr()) {
        namesLabel = namesLabel || LabelValueOf(entry) != nullptr;
    }
    if (resolveLabels && namesLabel) {
        const Pfd* pfd = instance->pfd();
        if (pfd == nullptr || ResolveLabels(pfd->tree(), pcs.chain) != Ok) return 1;
    }
    *outPcs = pcs.release();
    return Ok;
}

Result FireWindow::sobInstanceIteratorFireworkInfo(ShowId showId, SobInstanceFireworkInfo* out) {
    const SobInstance* item = iterationItemOf(showId);
    if (item == nullptr || out == nullptr) return 1;
    SobInstanceFireworkInfo info;
    info.id = item->id();
    info.sobDefId = item->pfd() != nullptr ? item->pfd()->sobDefId() : item->sobDefId();
    info.launchPosId = item->launchPosId();
    info.cueMarkerId = item->cueMarkerId();
    info.isFieldChain = item->isFieldChain();
    info.devicesPerPiece = item->devicesPerPiece();
    info.name = item->name() != nullptr ? item->name() : symUnnamed;
    info.customizedLaunchAngle = item->customizedLaunchAngle(true);
    info.prefireSeconds = static_cast<float>(item->prefireTu()) / TuPerSecond;
    info.value11 = item->maxVisibleSteps();
    info.caliberText = item->caliberName() != nullptr ? item->caliberName() : symEmpty;
    info.value13 = item->parentId();
    info.emptyText = symEmpty;
    info.value15 = item->numChildren();
    info.value16 = item->randomSeed();
    info.value17 = item->numLaunches();
    info.selected = item->isSelected();
    info.launchTu = item->launchTime();
    const Uval* userData = item->variation() != nullptr
                               ? item->variation()->findAttributeBinding(kwUserData)
                               : nullptr;
    Symbol* userDataText = userData != nullptr && userData->cdr() != nullptr
                               ? userData->cdr()->stringSymbol()
                               : nullptr;
    info.userData = userDataText != nullptr ? userDataText : symEmpty;
    info.launchPosition = item->numLaunches() > 0 ? item->launches()[0].position : Vec3{};
    info.editInfo = item->editInfo();
    *out = info;
    return Ok;
}

Result FireWindow::getLaunchInfoFromPrecursor(ShowId showId, SobInstanceId id, int32_t,
                                              GrowBuffer* text, int32_t printMode) {
    const SobInstance* instance = sobInstanceOf(showId, id);
    LaunchInfo launch;
    if (instance == nullptr || text == nullptr ||
        showRecordById(showId)->launchInfo(*instance, 0.0f, Vec3{}, instance->randomSeed(),
                                           &launch) != Ok) {
        return 1;
    }
    UvalChainBuilder list;
    list.appendBinding(symPrefireTu, Uval::initInt(launch.prefireSteps * StepTu));
    list.appendBinding(symMaxVisibleTu, Uval::initInt(instance->maxVisibleSteps() * StepTu));
    list.appendBinding(symIsFountain, Uval::initBool(launch.isGerb));
    const auto triple = [](const Vec3& v) { return Uval::initFloatTriple(v.x, v.y, v.z); };
    if (launch.isGerb) {
        list.appendBinding(symFountainAngle, triple(launch.gerbDirection));
        list.appendBinding(symFountainSpeed, Uval::initFloat(launch.gerbSpeed));
    } else {
        list.appendBinding(symLaunchVelocity, triple(launch.velocity));
    }
    const UvalOwner owned(list.chain());
    const bool wasJson = UvalPrinter::jsonCompatible;
    UvalPrinter::jsonCompatible = printMode == 1;
    text->clear();
    const Result printed = owned.chain->printChainToGrowBuffer(*text, false);
    UvalPrinter::jsonCompatible = wasJson;
    return printed;
}
