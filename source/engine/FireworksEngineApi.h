// FireworksEngineApi: the show engine's operations, as the application, the page's script methods,
// the timeline and the player controls reach them. The engine object implements them all; test
// doubles implement the few they need and inherit the rest.
//
// The 195 virtual operations keep their fixed slot order (the slot number stands before each).
// The bodies here are the defaults an implementer inherits when it does not override an
// operation; slots 185 to 193 have none. The defaults are also what an unknown show id gives:
// status operations (0 = done) answer 1, queries their failure values (0, false, -1, 0.0, 1.0,
// the zero point or vector), except where a slot's own default differs.
//
// Conventions of the show operations: the first argument is a show id; an operation that forwards
// one to one to a ScriptPlayer operation has its name. Sob instances are named by id, -1 for
// none. Times are in Tu (1/1800 s); the show end (showEndTu) is the show's length in Tu. Cue
// marker and launch-position lists are the application's lists as the ScriptPlayer reads them.
// Messages for the page go into caller buffers of wide characters (capacity in characters, cut
// to fit, always terminated) and begin with a key in braces.
#pragma once

#include <cstdint>

#include "engine/EngineIds.h"
#include "maths/Common.h"
#include "maths/Vec2.h"
#include "maths/Vec3.h"
#include "pixmaps/WindowPoint.h"

class GrowBuffer;
class SobInstance;
class Uval;
struct Pixmap;
struct Symbol;
struct UiEvent;

// What sobInstanceIteratorFireworkInfo gives of the iteration's current item, in the order the
// page's firework-info call lists it.
struct SobInstanceFireworkInfo {
    SobInstanceId id = SobInstanceIdNull;
    int32_t sobDefId = 0;
    int32_t reserved = 0;  // always 0
    int32_t launchPosId = 0;
    int32_t cueMarkerId = 0;
    bool isFieldChain = false;
    int32_t devicesPerPiece = 0;
    Symbol* name = nullptr;  // the default name symbol when the item has none
    float customizedLaunchAngle = 0.0f;
    float prefireSeconds = 0.0f;
    int32_t value11 = 0;  // the maximum visible steps
    Symbol* caliberText = nullptr;
    int32_t value13 = 0;  // the parent's id, -1 for none
    Symbol* emptyText = nullptr;
    int32_t value15 = 0;  // the number of members
    int32_t value16 = 0;  // the random seed
    int32_t value17 = 0;  // the number of launches
    bool selected = false;
    uint32_t launchTu = 0;
    Symbol* userData = nullptr;  // the :userData string of the variation, or the empty text
    Vec3 launchPosition;         // of the first launch
    const wchar_t* editInfo = nullptr;
};

class FireworksEngineApi {
public:
    FireworksEngineApi() = default;
    FireworksEngineApi(const FireworksEngineApi&) = delete;
    FireworksEngineApi& operator=(const FireworksEngineApi&) = delete;

    // Editing the selection (slots 0-27).
    /* 0 */ virtual Result attachToNearestCueMarkers(ShowId, uint32_t /*showEndTu*/,
                                                     const Uval* /*cueMarkers*/,
                                                     bool /*alignCueGroups*/) {
        return 1;
    }
    /* 1 */ virtual Result detachFromCueMarkers(ShowId, uint32_t /*showEndTu*/,
                                                const Uval* /*cueMarkers*/,
                                                bool /*alignCueGroups*/) {
        return 1;
    }
    /* 2 */ virtual Result attachToNearestLaunchPositions(
        ShowId, int32_t /*launchPosId*/, float /*widthMetres*/, float /*minimumWidthPixels*/,
        const float* /*offsets*/, const Uval* /*launchPositions*/, int32_t /*mode*/) {
        return 0;
    }
    /* 3 */ virtual Result aimSobInstanceAtPoint(ShowId, SobInstanceId, float /*snapDegrees*/,
                                                 const Vec3& /*point*/, bool /*keepSpeed*/) {
        return 0;
    }
    /* 4 */ virtual Result resetSelectedSobInstanceSettings(ShowId) { return 0; }
    /* 5 */ virtual Result deleteSelectedFireworks(ShowId, uint32_t /*showEndTu*/,
                                                   const Uval* /*cueMarkers*/, bool /*align*/) {
        return 0;
    }
    /* 6 */ virtual Result addStateCharacter(ShowId, wchar_t /*character*/) { return 0; }
    /* 7 */ virtual Result removeStateCharacter(ShowId, wchar_t /*character*/) { return 0; }
    /* 8 */ virtual Result moveSelectionInTime(ShowId, int32_t /*shiftTu*/, uint32_t /*showEndTu*/,
                                               const Uval* /*cueMarkers*/, bool /*snap*/,
                                               bool /*align*/) {
        return 0;
    }
    /* 9 */ virtual Result arrangeSelection(ShowId, float /*spacingTu*/, float /*spreadDegrees*/,
                                            bool /*changeTime*/, bool /*changeAngle*/,
                                            bool /*autoSpacing*/, int32_t /*pattern*/,
                                            int32_t /*sortMode*/, uint32_t /*showEndTu*/,
                                            const Uval* /*positions*/, bool /*resetSpeed*/) {
        return 0;
    }
    /* 10 */ virtual Result copy(ShowId, const Uval* /*appData*/) { return 0; }
    /* 11 */ virtual bool copyBufferHasItems(ShowId) { return false; }
    // The page's item list of the copy buffer; the caller owns it.
    /* 12 */ virtual Result newCopyBufferItems(Uval** /*items*/) { return 1; }
    // Pastes at the show's time; the arguments after the time limit are those of a paste load.
    /* 13 */ virtual Result paste(ShowId, uint32_t /*timeLimitTu*/, const Uval* /*launchPositions*/,
                                  const float* /*dropClientX*/, const int32_t* /*dropLaunchPosId*/,
                                  const Uval* /*cueMarkers*/, bool /*attachOption*/,
                                  bool /*seedOption*/, bool /*keepTimes*/) {
        return 0;
    }
    /* 14 */ virtual Result makeChain(ShowId, int32_t /*sobDefId*/, int32_t /*ignored*/,
                                      const Uval* /*variationTemplate*/, uint32_t /*showEndTu*/,
                                      const Uval* /*cueMarkers*/, bool /*alignCueGroups*/,
                                      bool /*fieldChain*/) {
        return 1;
    }
    /* 15 */ virtual Result breakApartCakeOrChain(ShowId, int32_t /*aggregateSelector*/,
                                                  uint32_t /*showEndTu*/,
                                                  const Uval* /*cueMarkers*/,
                                                  bool /*alignCueGroups*/) {
        return 0;
    }
    /* 16 */ virtual Result setVariationStringFromAggregateVariationString(
        ShowId, SobInstanceId, int32_t /*ignored*/, const Uval* /*variation*/) {
        return 1;
    }
    /* 17 */ virtual Result setSobInstanceLaunchAngle(ShowId, SobInstanceId, float /*degrees*/,
                                                      int32_t /*type*/, int32_t /*kind*/) {
        return 1;
    }
    /* 18 */ virtual Result setSobInstanceLaunchPos(ShowId, SobInstanceId, int32_t /*launchPosId*/,
                                                    int32_t /*ignored*/,
                                                    const Uval* /*launchPositions*/) {
        return 1;
    }
    /* 19 */ virtual Result setSobInstanceCueMarkerId(ShowId, SobInstanceId,
                                                      int32_t /*cueMarkerId*/,
                                                      uint32_t /*showEndTu*/,
                                                      const Uval* /*cueMarkers*/,
                                                      bool /*alignCueGroups*/) {
        return 0;
    }
    // The time is rounded down to a multiple of 18 Tu.
    /* 20 */ virtual Result setSobInstanceLaunchTu(ShowId, SobInstanceId, uint32_t /*launchTu*/,
                                                   uint32_t /*showEndTu*/) {
        return 1;
    }
    /* 21 */ virtual Result setPerInstanceState(ShowId, SobInstanceId, const wchar_t* /*text*/) {
        return 1;
    }
    /* 22 */ virtual Result perInstanceState(ShowId, SobInstanceId, wchar_t* /*buffer*/,
                                             int32_t /*capacity*/) {
        return 1;
    }
    /* 23 */ virtual Result detachFromCueMarker(ShowId, int32_t /*cueMarkerId*/) { return 1; }
    /* 24 */ virtual Result detachAllFromCueMarkers(ShowId) { return 0; }
    // The variation parameters of the instance; the caller owns the tree.
    /* 25 */ virtual Result variationStringTemplate(ShowId, SobInstanceId, Uval** /*out*/) {
        return 1;
    }
    /* 26 */ virtual Result newFactoryAggregateVariationStringAndSobDefIdFromSelectedItems(
        ShowId, Uval** /*outVariation*/, int32_t* /*outSobDefId*/) {
        return 1;
    }
    /* 27 */ virtual Result clearIsFieldChain(ShowId, SobInstanceId) { return 1; }

    // Undo (slots 28-34).
    /* 28 */ virtual Result undo(ShowId) { return 0; }
    /* 29 */ virtual Result redo(ShowId) { return 0; }
    /* 30 */ virtual Result combineTopUndoRecords(ShowId, int32_t /*count*/) { return 0; }
    // Empties the undo and redo lists of every open show.
    /* 31 */ virtual void clearUndoHistory() {}
    /* 32 */ virtual Result pushEmptyUndoRecord(ShowId) { return 0; }
    /* 33 */ virtual int32_t numUndoRecords(ShowId) { return 0; }
    /* 34 */ virtual int32_t numRedoRecords(ShowId) { return 0; }

    // Hidden set and selection set (slots 35-50). The two flags of the selection operations are
    // the ScriptPlayer's: check the hidden set, check that the instance may launch.
    /* 35 */ virtual Result clearHiddenSet(ShowId) { return 0; }
    /* 36 */ virtual Result addToHiddenSet(ShowId, SobInstanceId) { return 0; }
    /* 37 */ virtual bool passesHiddenSetFilter(ShowId, SobInstanceId) { return true; }
    /* 38 */ virtual bool inHiddenSetFilter(ShowId, SobInstanceId) { return true; }
    /* 39 */ virtual int32_t hiddenSetCount(ShowId) { return 0; }
    /* 40 */ virtual int32_t numHiddenSobInstances(ShowId) { return 0; }
    /* 41 */ virtual bool sobInstanceSelected(ShowId, SobInstanceId) { return false; }
    /* 42 */ virtual bool selectionSetEmpty(ShowId) { return true; }
    /* 43 */ virtual SobInstanceId singleNonAggregateSobInstanceIdInSelectionSet(ShowId) {
        return SobInstanceIdNull;
    }
    /* 44 */ virtual SobInstanceId selectionSetSobInstanceId(ShowId, int32_t /*index*/) {
        return SobInstanceIdNull;
    }
    /* 45 */ virtual SobInstanceId singleNonAggregateOrCakeOrChainSobInstanceIdInSelectionSet(
        ShowId, int32_t* /*outCategory*/) {
        return SobInstanceIdNull;
    }
    /* 46 */ virtual Result clearSelectionSet(ShowId) { return 0; }
    /* 47 */ virtual Result removeFromSelectionSet(ShowId, SobInstanceId, bool /*checkHidden*/,
                                                   bool /*checkLaunchable*/) {
        return 0;
    }
    // Numbers of the list (ints, floats, doubles, truncated) are selected, other elements skipped.
    /* 48 */ virtual Result addListToSelectionSet(ShowId, const Uval* /*ids*/, bool /*checkHidden*/,
                                                  bool /*checkLaunchable*/) {
        return 0;
    }
    /* 49 */ virtual Result addToSelectionSet(ShowId, SobInstanceId, bool /*checkHidden*/,
                                              bool /*checkLaunchable*/) {
        return 0;
    }
    // A new list of the selected ids; the caller owns it.
    /* 50 */ virtual Uval* getSelectionSet(ShowId) { return nullptr; }

    /* 51 */ virtual void ignoreEvent(int32_t, int32_t) {}

    // Camera (slots 52-55).
    /* 52 */ virtual float cameraX(ShowId) { return 0.0f; }
    // The least viewer distance as a z coordinate (negated).
    /* 53 */ virtual float minimumViewerDistance(ShowId) { return 0.0f; }
    /* 54 */ virtual Result setMinimumViewerDistance(ShowId, float /*z*/) { return 1; }
    /* 55 */ virtual Result setCameraX(ShowId, float /*metres*/) { return 1; }

    // Frame timing (slots 56-58).
    /* 56 */ virtual Result beginFrameTiming(Symbol* /*name*/, int32_t /*colour*/) { return 0; }
    /* 57 */ virtual Result endFrameTiming() { return 0; }
    /* 58 */ virtual Result setFrameLoggingOn(bool /*on*/) { return 0; }

    // Open-show requests and the open shows (slots 59-72). Task mode 1 opens the show, 2 fills
    // the copy buffer.
    /* 59 */ virtual RequestId addOpenShowRequest(const char* /*data*/, int32_t /*byteCount*/,
                                                  const Uval* /*appData*/, int32_t /*taskMode*/) {
        return 0;
    }
    /* 60 */ virtual bool openShowRequestReady(RequestId) { return true; }
    // The opened show's id, or -1 with the reason in the buffer.
    /* 61 */ virtual ShowId completeOpenShowRequest(RequestId, wchar_t* /*buffer*/,
                                                    int32_t /*capacity*/) {
        return ShowIdNull;
    }
    /* 62 */ virtual int32_t numOpenShows() { return 0; }
    /* 63 */ virtual ShowId activeShowId() { return ShowIdNull; }
    /* 64 */ virtual Result setActiveShow(ShowId) { return 0; }
    /* 65 */ virtual Result closeShow(ShowId) { return 0; }
    // A new empty show leaving timelineHeight pixels free at the bottom; -1 when 10 are open.
    /* 66 */ virtual ShowId newShow(int32_t /*timelineHeight*/) { return ShowIdNull; }
    /* 67 */ virtual Result markShowChanged(ShowId) { return 1; }
    /* 68 */ virtual int32_t showChangeCount(ShowId) { return 0; }
    // The show file's bytes (CR LF line ends), which the caller frees.
    /* 69 */ virtual Result newSerializedShow(ShowId, const Uval* /*appData*/, char** /*outBytes*/,
                                              int32_t* /*outLength*/) {
        return 0;
    }
    // A new tree the caller owns, or null.
    /* 70 */ virtual Uval* appDataFromSerializedShow(const char* /*bytes*/, int32_t /*length*/) {
        return nullptr;
    }
    /* 71 */ virtual bool showExists(ShowId) { return false; }
    /* 72 */ virtual bool alwaysFalseForShow(ShowId) { return false; }

    // Insert requests (slots 73-77). The variation (an aggregate's component list) passes to
    // the engine; the placements are copied. The five values after the placements are the
    // insert's launch settings that insertRequestResult gives and setInsertRequestOptions
    // replaces before completion.
    /* 73 */ virtual RequestId addInsertRequest(ShowId, int32_t /*sobDefId*/, int32_t /*version*/,
                                                Uval* /*variation*/, const Uval* /*placements*/,
                                                int32_t /*launchPosId*/, bool /*isFieldChain*/,
                                                const Vec3& /*launchPosition*/, float /*aimHeight*/,
                                                bool /*timeIsEffectTime*/, int32_t /*showSteps*/,
                                                int32_t /*randomSeed*/, bool /*keepSeedLowBits*/,
                                                bool /*alignCueGroup*/, int32_t /*cueMarkerTimeTu*/,
                                                Tu /*launchTu*/, float /*tilt*/,
                                                const wchar_t* /*name*/) {
        return 0;
    }
    /* 74 */ virtual bool insertRequestReady(ShowId, RequestId) { return false; }
    /* 75 */ virtual Result completeInsertRequest(ShowId, RequestId, wchar_t* /*buffer*/,
                                                  int32_t /*capacity*/) {
        return 1;
    }
    // The placements come as a new tree the caller owns.
    /* 76 */ virtual Result insertRequestResult(ShowId, RequestId, Uval** /*placements*/,
                                                int32_t* /*launchPosId*/, bool* /*isFieldChain*/,
                                                bool* /*alignCueGroup*/, int32_t* /*cueMarkerId*/,
                                                int32_t* /*cueMarkerTimeTu*/) {
        return 1;
    }
    /* 77 */ virtual Result setInsertRequestOptions(ShowId, RequestId, const Uval* /*placements*/,
                                                    int32_t /*launchPosId*/, bool /*isFieldChain*/,
                                                    bool /*alignCueGroup*/, int32_t /*cueMarkerId*/,
                                                    int32_t /*cueMarkerTimeTu*/) {
        return 1;
    }

    // View geometry and hit testing (slots 78-108). Screen points are pixels of the render
    // area; client points pixels of the window.
    /* 78 */ virtual Vec2 viewOrigin(ShowId) { return {}; }
    /* 79 */ virtual Vec2 screenPointAtDepth(ShowId, float /*depth*/) { return {}; }
    /* 80 */ virtual Result nearestSobInstancePointInActiveShow(Vec2 /*click*/, bool /*pointKind*/,
                                                                SobInstanceId* /*id*/,
                                                                int32_t* /*kind*/, Vec2* /*point*/,
                                                                SobInstanceId* /*selectedId*/,
                                                                int32_t* /*selectedKind*/,
                                                                Vec2* /*selectedPoint*/) {
        return 1;
    }
    // The render area of the show in the pixmap as a view, and its origin.
    /* 81 */ virtual Result projectToScreen(ShowId, Pixmap* /*view*/, WindowPoint* /*origin*/,
                                            const Pixmap* /*source*/) {
        return 1;
    }
    /* 82 */ virtual Result viewClientRect(ShowId, WindowPoint* /*origin*/, WindowSize* /*size*/,
                                           WindowSize /*clientSize*/) {
        return 1;
    }
    /* 83 */ virtual Result posFromClientPos(ShowId, Vec2* /*position*/,
                                             WindowPoint /*clientPoint*/,
                                             WindowSize /*clientSize*/) {
        return 1;
    }
    /* 84 */ virtual Result clientPosOfLaunchPoint(ShowId, const Vec3& /*launchPoint*/,
                                                   Vec2* /*clientPoint*/) {
        return 1;
    }
    /* 85 */ virtual Vec2 clientOffsetFromPos(ShowId, WindowPoint /*clientPoint*/,
                                              int32_t /*value*/) {
        return {};
    }
    /* 86 */ virtual Result windowPosFromPos(ShowId, Vec2 /*point*/, Vec2* /*out*/) { return 1; }
    /* 87 */ virtual Result windowPosFromClientPos(ShowId, Vec2 /*point*/, WindowPoint* /*out*/) {
        return 1;
    }
    /* 88 */ virtual Result posAtDepthUnderPos(ShowId, float /*depth*/, Vec2 /*screenPoint*/,
                                               Vec3* /*out*/) {
        return 1;
    }
    /* 89 */ virtual Vec3 posVectorAtDepthUnderPos(ShowId, float /*depth*/, Vec2 /*screenPoint*/) {
        return {};
    }
    /* 90 */ virtual Result clientPosFromPos(ShowId, const Vec3& /*world*/, Vec2* /*out*/) {
        return 1;
    }
    /* 91 */ virtual Result roundedClientPosFromWorldPos(ShowId, const Vec3& /*world*/,
                                                         WindowPoint* /*out*/) {
        return 1;
    }
    // The point iteration runs over the active show's top-level instances.
    /* 92 */ virtual Result beginSobInstancePointIteration(bool /*pointKind*/) { return 0; }
    /* 93 */ virtual Result sobInstancePointIterationItem(int32_t* /*pointIndex*/,
                                                          SobInstanceId* /*id*/, bool* /*selected*/,
                                                          Vec2* /*screenPoint*/,
                                                          Vec3* /*worldPosition*/) {
        return 1;
    }
    /* 94 */ virtual void nextSobInstancePoint() {}
    /* 95 */ virtual void drawMarker(const Pixmap& /*target*/, int32_t /*kind*/, Vec2 /*position*/,
                                     float /*size*/, bool /*highlighted*/, bool /*large*/) {}
    // The layout sizes read only the height of the view.
    /* 96 */ virtual float stripHeightForView(WindowSize /*view*/) { return 1.0f; }
    /* 97 */ virtual Result beginDragSobInstance(ShowId, SobInstanceId, bool /*wholePath*/,
                                                 float /*screenSpeed*/) {
        return 0;
    }
    /* 98 */ virtual Result dragSobInstancePosition(Vec2* /*point*/, bool* /*finished*/) {
        return 1;
    }
    /* 99 */ virtual void endDragSobInstance() {}
    /* 100 */ virtual void drawLaunchMarker(const Pixmap& /*target*/, Vec2 /*position*/,
                                            float /*size*/, bool /*a*/, bool /*b*/, bool /*c*/) {}
    /* 101 */ virtual float markerSizeForView(WindowSize /*view*/, bool /*highlighted*/) {
        return 1.0f;
    }
    /* 102 */ virtual float largeMarkerSizeForView(WindowSize /*view*/) { return 1.0f; }
    /* 103 */ virtual float labelSizeForView(WindowSize /*view*/) { return 1.0f; }
    /* 104 */ virtual Result nearestSobInstancePoint(ShowId, Vec2 /*click*/, float /*screenSpeed*/,
                                                     bool /*atOrigin*/, SobInstanceId* /*id*/,
                                                     int32_t* /*sobDefId*/, Vec2* /*point*/,
                                                     SobInstanceId* /*selectedId*/,
                                                     int32_t* /*selectedSobDefId*/,
                                                     Vec2* /*selectedPoint*/) {
        return 1;
    }
    /* 105 */ virtual Result launchPositionGeometry(const Pixmap& /*target*/, ShowId, SobInstanceId,
                                                    bool /*d*/, bool /*wholePath*/,
                                                    float /*screenSpeed*/, float /*size*/,
                                                    float /*firstSize*/, bool /*h*/) {
        return 0;
    }
    /* 106 */ virtual float pixelsPerMeter(ShowId) { return 1.0f; }
    /* 107 */ virtual float pixelsPerMeterAtDepth(ShowId, float /*depth*/) { return 1.0f; }
    /* 108 */ virtual Result clientBucketWidthAtPos(ShowId, const Vec3& /*world*/,
                                                    float* /*width*/) {
        return 1;
    }

    // Update counters (slots 109-111): each changes whenever what it counts changes.
    /* 109 */ virtual int32_t scriptUpdateCount(ShowId) { return 0; }
    /* 110 */ virtual int32_t selectionSetUpdateCount(ShowId) { return 0; }
    /* 111 */ virtual int32_t hiddenSetUpdateCount(ShowId) { return 0; }

    // Playback and view settings (slots 112-127).
    /* 112 */ virtual bool isPlaying(ShowId) { return true; }
    /* 113 */ virtual Result setActiveShowPlaying(ShowId, bool /*play*/) { return 0; }
    /* 114 */ virtual bool defaultPortraitAspect() { return true; }
    /* 115 */ virtual void setDefaultPortraitAspect(bool /*portrait*/) {}
    /* 116 */ virtual bool portraitAspect(ShowId) { return true; }
    /* 117 */ virtual Result setPortraitAspect(ShowId, bool /*portrait*/) { return 0; }
    /* 118 */ virtual float defaultSceneHeight() { return 1.0f; }
    /* 119 */ virtual void setDefaultSceneHeight(float /*metres*/) {}
    /* 120 */ virtual Result setRenderMode(ShowId, int32_t /*mode*/) { return 1; }
    /* 121 */ virtual int32_t renderMode(ShowId) { return 0; }
    /* 122 */ virtual Result setCameraTransition(ShowId, float /*mode*/, float /*a*/, float /*b*/) {
        return 1;
    }
    /* 123 */ virtual int32_t renderCount() { return 0; }
    /* 124 */ virtual float sceneHeight(ShowId) { return 0.0f; }
    /* 125 */ virtual Result setSceneHeight(ShowId, float /*metres*/) { return 0; }
    /* 126 */ virtual Result setViewTarget(ShowId, const Vec3& /*target*/) { return 0; }
    /* 127 */ virtual Vec3 viewTarget(ShowId) { return {}; }

    // The default firework and the simulation (slots 128-130).
    /* 128 */ virtual Result insertFireworkFromDefinitionText(const char* /*bytes*/,
                                                              int32_t /*byteCount*/,
                                                              wchar_t* /*buffer*/,
                                                              int32_t /*capacity*/) {
        return 0;
    }
    /* 129 */ virtual Result restoreDefaultFirework() { return 0; }
    /* 130 */ virtual void rebuildSimulation() {}

    // Top-level iteration (slots 131-133); an edit of the show ends it.
    /* 131 */ virtual Result beginTopLevelIteration(ShowId) { return 0; }
    /* 132 */ virtual Result topLevelIterationItem(SobInstanceId* /*id*/, bool* /*selected*/) {
        return 1;
    }
    /* 133 */ virtual void nextTopLevelSobInstance() {}

    // A copy of the instance's pcs, which the caller owns; with resolveLabels its label
    // references are replaced by their configured values.
    /* 134 */ virtual Result sobInstancePcs(const SobInstance* /*instance*/, Uval** /*outPcs*/,
                                            bool /*resolveLabels*/) {
        return 1;
    }
    /* 135 */ virtual void drawCaliberMarker(const Pixmap& /*target*/, Vec2 /*point*/,
                                             int32_t /*sobDefId*/, float /*size*/,
                                             bool /*selected*/, bool /*e*/,
                                             float /*caliberMetres*/) {}

    // Playhead and options (slots 136-140).
    /* 136 */ virtual Tu activeShowPlayheadPosition(ShowId) { return 0; }
    /* 137 */ virtual Result setActiveShowPlayheadPosition(ShowId, Tu) { return 0; }
    /* 138 */ virtual bool playerOption(ShowId) { return false; }
    /* 139 */ virtual Result setPlayerOption(ShowId, bool /*on*/) { return 0; }
    // Seconds since the engine started, at the last idle tick.
    /* 140 */ virtual double lastTickTime() { return 0.0; }

    // Sob instances by id (slots 141-146); an id of -1 fails at once.
    /* 141 */ virtual bool sobInstanceIsLaunched(ShowId, SobInstanceId) { return false; }
    /* 142 */ virtual Result sobInstancePrefireTu(ShowId, SobInstanceId, Tu* /*out*/) { return 1; }
    /* 143 */ virtual Result sobInstanceFromId(ShowId, SobInstanceId, SobInstance** /*out*/) {
        return 1;
    }
    /* 144 */ virtual Result sobInstanceLaunchTu(ShowId, SobInstanceId, uint32_t* /*out*/) {
        return 1;
    }
    // 1 a plain cake, 2 another aggregate, 3 a member of a plain cake, 4 a member of another
    // aggregate, 5 a top-level single firework.
    /* 145 */ virtual Result sobInstanceAggregationRole(ShowId, SobInstanceId, int32_t* /*out*/) {
        return 1;
    }
    /* 146 */ virtual SobInstanceId rootSobInstanceIdFromSobInstanceId(ShowId, SobInstanceId) {
        return SobInstanceIdNull;
    }

    // Definitions (slots 147-148).
    /* 147 */ virtual Result iconPreferences(ShowId, int32_t /*sobDefId*/,
                                             const wchar_t* /*variationText*/,
                                             int32_t* /*delaySteps*/, float* /*pixelsPerMeter*/) {
        return 1;
    }
    /* 148 */ virtual Result removeUnusedSobDef(ShowId, int32_t /*sobDefId*/) { return 0; }

    // Video recording (slots 149-153): at most one show records. startRecordingVideo answers the
    // recording id, 0 when none started; the player records durationTu / 90 frames.
    /* 149 */ virtual int32_t startRecordingVideo(
        ShowId, int32_t /*width*/, Tu /*durationTu*/, const wchar_t* /*videoPath*/,
        const wchar_t* /*audioPath*/, const wchar_t* /*logoImage*/, const wchar_t* /*closingImage*/,
        const wchar_t* /*openingImage*/, int32_t /*closingFrames*/, int32_t /*openingFrames*/,
        bool /*useLogo*/) {
        return 0;
    }
    /* 150 */ virtual double recordingProgress(int32_t /*recordingId*/) { return 1.0; }
    /* 151 */ virtual Result continueRecording(int32_t /*recordingId*/) { return 0; }
    /* 152 */ virtual Result stopRecording(int32_t /*recordingId*/) { return 0; }
    /* 153 */ virtual bool isRecording() { return false; }
    // The voice cues: a chain of sound names and a track of (time index) entries; copies kept.
    /* 154 */ virtual Result setOverlayTrees(ShowId, const Uval* /*sounds*/,
                                             const Uval* /*track*/) {
        return 0;
    }
    // The instance's per-instance state text, not copied.
    /* 155 */ virtual Result perInstanceStateText(ShowId, SobInstanceId, const wchar_t** /*out*/) {
        return 1;
    }

    // The show's sob instance iteration (slots 156-172), kept by its Script. Each item
    // operation reads the current item; 1 for an unknown show or at the end.
    /* 156 */ virtual Result sobInstanceIteratorReset(ShowId, int32_t /*filter*/) { return 1; }
    /* 157 */ virtual Result sobInstanceIteratorRefreshGenerationNumber(ShowId) { return 1; }
    /* 158 */ virtual Result sobInstanceIteratorLaunchPosId(ShowId, int32_t* /*out*/) { return 1; }
    /* 159 */ virtual Result sobInstanceIteratorGetSelected(ShowId, bool* /*out*/) { return 1; }
    /* 160 */ virtual Result sobInstanceIteratorAggregationRole(ShowId, int32_t* /*out*/) {
        return 1;
    }
    /* 161 */ virtual Result sobInstanceIteratorPerInstanceState(ShowId, const wchar_t** /*out*/) {
        return 1;
    }
    /* 162 */ virtual Result sobInstanceIteratorCueMarkerId(ShowId, int32_t* /*out*/) { return 1; }
    /* 163 */ virtual Result sobInstanceIteratorCueMarkerIdAndParent(ShowId,
                                                                     int32_t* /*cueMarkerId*/,
                                                                     SobInstanceId* /*parent*/) {
        return 1;
    }
    /* 164 */ virtual Result sobInstanceIteratorParentSobInstanceId(ShowId,
                                                                    SobInstanceId* /*out*/) {
        return 1;
    }
    /* 165 */ virtual Result sobInstanceIteratorCategoryInfo(ShowId, int32_t* /*category*/,
                                                             uint32_t* /*launchTu*/,
                                                             SobInstanceId* /*parent*/,
                                                             bool* /*isFieldChain*/) {
        return 1;
    }
    /* 166 */ virtual Result sobInstanceIteratorSummary(
        ShowId, int32_t* /*category*/, uint32_t* /*launchTu*/, SobInstanceId* /*parent*/,
        bool* /*isFieldChain*/, SobInstanceId* /*id*/, int32_t* /*cueMarkerId*/) {
        return 1;
    }
    /* 167 */ virtual Result sobInstanceIteratorIdentity(ShowId, int32_t* /*category*/,
                                                         bool* /*isFieldChain*/,
                                                         SobInstanceId* /*id*/,
                                                         int32_t* /*cueMarkerId*/) {
        return 1;
    }
    /* 168 */ virtual Result sobInstanceIteratorIdAndGenerationNumber(ShowId, SobInstanceId* /*id*/,
                                                                      int32_t* /*generation*/) {
        return 1;
    }
    /* 169 */ virtual Result sobInstanceIteratorSobInstanceId(ShowId, SobInstanceId* /*out*/) {
        return 1;
    }
    /* 170 */ virtual Result sobInstanceIteratorSobInstance(ShowId, SobInstance** /*out*/) {
        return 1;
    }
    /* 171 */ virtual Result sobInstanceIteratorFireworkInfo(ShowId,
                                                             SobInstanceFireworkInfo* /*out*/) {
        return 1;
    }
    /* 172 */ virtual void sobInstanceIteratorNext(ShowId) {}
    // The instance's launch information as an attribute list printed into the text (print mode
    // 1: the JSON-like form).
    /* 173 */ virtual Result getLaunchInfoFromPrecursor(ShowId, SobInstanceId, int32_t /*value*/,
                                                        GrowBuffer* /*text*/,
                                                        int32_t /*printMode*/) {
        return 1;
    }
    // The active show's end (the step of its last launch) x 90; 0 without an active show.
    /* 174 */ virtual Tu activeShowDuration() { return 0; }

    // The engine object (slots 175-184).
    // Deletes the engine through its virtual destructor.
    /* 175 */ virtual void release() { delete this; }
    // Draws the active show (black without one), then the timing view at the right edge.
    /* 176 */ virtual void renderTimingView(const Pixmap& /*target*/) {}
    /* 177 */ virtual void onDebugKey(const UiEvent& /*event*/) {}
    /* 178 */ virtual Result setViewSize(WindowSize /*size*/) { return 0; }
    /* 179 */ virtual WindowSize viewSize() { return {}; }
    /* 180 */ virtual int32_t simulatorSetting(ShowId) { return 0; }
    /* 181 */ virtual Result setSimulatorSetting(ShowId, int32_t /*value*/) { return 0; }
    /* 182 */ virtual int32_t alwaysOne(int32_t) { return 0; }
    // One idle tick: task slices, the definition service, then the active show.
    /* 183 */ virtual void onIdle() {}
    /* 184 */ virtual bool alwaysTrue() { return true; }

    // Sound, music and background image (slots 185-193); the first three act on the active show.
    /* 185 */ virtual Result releaseSoundPlayer() = 0;
    /* 186 */ virtual Result resetSoundPlayer() = 0;
    /* 187 */ virtual bool hasSoundPlayer() = 0;
    /* 188 */ virtual Result setMusic(ShowId, Symbol* /*name*/) = 0;
    /* 189 */ virtual Symbol* getMusic(ShowId) = 0;
    // In Tu; 1 for an unknown show.
    /* 190 */ virtual int32_t getMusicDuration(ShowId) = 0;
    /* 191 */ virtual Result setBackgroundImage(ShowId, Symbol* /*name*/) = 0;
    /* 192 */ virtual Symbol* getBackgroundImage(ShowId) = 0;
    // The music's loudness from startTu on, one byte per bucket of divisor units.
    /* 193 */ virtual Result readRecordedAudio(ShowId, int32_t /*startTu*/, int32_t /*divisor*/,
                                               uint8_t* /*buffer*/, int32_t /*length*/) = 0;

    /* 194 */ virtual ~FireworksEngineApi() = default;
};
