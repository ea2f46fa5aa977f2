// FireWindow: the show engine, one per view. It owns every open show (a ScriptPlayer each; a
// show's id is its player's serial number, never reused), the copy buffer, the open-show and
// insert requests with the TaskManager that carries them out, the definition services, the
// engine clock and the frame-timing log. The application drives it through FireworksEngineApi,
// the window calls it back as its PixelWindowClientApi, and its tasks call it as their
// FireWindowApi. Everything runs on the caller's thread: operations, task slices and repaints.
//
// The operations are spread over files by concern: FireWindow.cpp (start-up, shows, the idle
// tick, rendering and the task side), FireWindowRequests.cpp (open-show and insert requests) and
// FireWindowPlayback.cpp (playback, recording, sound, music and background image).
#pragma once

#include <cstdint>
#include <list>
#include <memory>

#include "definitions/UvalOwner.h"
#include "engine/FireWindowApi.h"
#include "engine/FireworksEngineApi.h"
#include "platform/HiResTimer.h"
#include "platform/PixelWindowClientApi.h"

class PixelWindowApi;
class Script;
class ScriptPlayer;
class TaskManager;
class TimingLog;
class TimingLogView;
class UserAccountServiceApi;
class ZebServiceApi;

// One open-show or insert request: backed by a task, or failed when it was added, so that
// completing it only reports the failure.
struct EngineRequest {
    static constexpr int32_t kTask = 1;
    static constexpr int32_t kFailed = 2;
    RequestId requestId = RequestIdNull;
    int32_t kind = kFailed;
    int32_t taskId = 0;
};

class FireWindow final : public FireworksEngineApi,
                         public PixelWindowClientApi,
                         public FireWindowApi {
public:
    // At most this many shows are open through newShow.
    static constexpr int32_t kMaxNewShows = 10;
    // The visible scene height of new shows until a show is opened: 1200 feet.
    static constexpr float kDefaultSceneHeight = 365.76f;

    FireWindow();
    // Shuts the engine down when it was started.
    ~FireWindow() override;

    // Starts the engine on the window (not owned; may be null) at the view size: the clock, the
    // timing log, the definition services and the task manager, the default firework. The flag
    // is the application's and changes nothing.
    void initEngine(PixelWindowApi* pixelWindow, int32_t width, int32_t height, int32_t flag);
    [[nodiscard]] bool initialized() const { return initialized_; }

    // Shows by id (6.101).
    [[nodiscard]] ScriptPlayer* showRecordById(ShowId showId) const;
    [[nodiscard]] ScriptPlayer* activeShowRecord() const { return activeShow_; }
    [[nodiscard]] int32_t debugMode() const { return debugMode_; }
    [[nodiscard]] int32_t openScriptCount() const { return openScriptCount_; }
    [[nodiscard]] const Uval* defaultFireworkDef() const { return defaultFireworkDef_.chain; }
    [[nodiscard]] TaskManager* taskManager() const { return taskManager_; }
    [[nodiscard]] ZebServiceApi* zebService() const { return zebService_; }
    // Adds a new empty show at the size, leaving timelineHeight pixels for the timeline.
    ShowId addNewShowPanel(WindowSize size, int32_t timelineHeight);

    // FireworksEngineApi: the engine object (6.101, 6.104).
    int32_t numOpenShows() override;
    ShowId activeShowId() override;
    Result setActiveShow(ShowId showId) override;
    Result closeShow(ShowId showId) override;
    ShowId newShow(int32_t timelineHeight) override;
    bool showExists(ShowId showId) override;
    bool alwaysFalseForShow(ShowId) override { return false; }
    bool defaultPortraitAspect() override { return defaultPortraitAspect_; }
    void setDefaultPortraitAspect(bool portrait) override { defaultPortraitAspect_ = portrait; }
    float defaultSceneHeight() override { return defaultSceneHeight_; }
    void setDefaultSceneHeight(float metres) override { defaultSceneHeight_ = metres; }
    int32_t renderCount() override { return renderCount_; }
    double lastTickTime() override { return lastTickTime_; }
    Result setViewSize(WindowSize size) override;
    WindowSize viewSize() override { return {viewWidth_, viewHeight_}; }
    int32_t alwaysOne(int32_t) override { return 1; }
    void release() override;
    void onIdle() override;
    void renderTimingView(const Pixmap& target) override;
    // The selection and undo operations the tasks call (6.107).
    Result combineTopUndoRecords(ShowId showId, int32_t count) override;
    Uval* getSelectionSet(ShowId showId) override;
    Result addToSelectionSet(ShowId showId, SobInstanceId id, bool checkHidden,
                             bool checkLaunchable) override;
    Result removeFromSelectionSet(ShowId showId, SobInstanceId id, bool checkHidden,
                                  bool checkLaunchable) override;

    // FireworksEngineApi: requests (6.102, FireWindowRequests.cpp).
    RequestId addOpenShowRequest(const char* data, int32_t byteCount, const Uval* appData,
                                 int32_t taskMode) override;
    bool openShowRequestReady(RequestId requestId) override;
    ShowId completeOpenShowRequest(RequestId requestId, wchar_t* buffer, int32_t capacity) override;
    RequestId addInsertRequest(ShowId showId, int32_t sobDefId, int32_t version, Uval* variation,
                               const Uval* placements, int32_t launchPosId, bool isFieldChain,
                               const Vec3& launchPosition, float aimHeight, bool timeIsEffectTime,
                               int32_t showSteps, int32_t randomSeed, bool keepSeedLowBits,
                               bool alignCueGroup, int32_t cueMarkerTimeTu, Tu launchTu, float tilt,
                               const wchar_t* name) override;
    bool insertRequestReady(ShowId showId, RequestId requestId) override;
    Result completeInsertRequest(ShowId showId, RequestId requestId, wchar_t* buffer,
                                 int32_t capacity) override;
    Result insertRequestResult(ShowId showId, RequestId requestId, Uval** placements,
                               int32_t* launchPosId, bool* isFieldChain, bool* alignCueGroup,
                               int32_t* cueMarkerId, int32_t* cueMarkerTimeTu) override;
    Result setInsertRequestOptions(ShowId showId, RequestId requestId, const Uval* placements,
                                   int32_t launchPosId, bool isFieldChain, bool alignCueGroup,
                                   int32_t cueMarkerId, int32_t cueMarkerTimeTu) override;

    // FireworksEngineApi: playback, sound, music and background image (6.109,
    // FireWindowPlayback.cpp).
    Tu activeShowDuration() override;
    // At most one show records. A recording is numbered by the engine, so that the id of an
    // earlier one never reaches the current one.
    int32_t startRecordingVideo(ShowId showId, int32_t width, Tu durationTu,
                                const wchar_t* videoPath, const wchar_t* audioPath,
                                const wchar_t* logoImage, const wchar_t* closingImage,
                                const wchar_t* openingImage, int32_t closingFrames,
                                int32_t openingFrames, bool useLogo) override;
    double recordingProgress(int32_t recordingId) override;
    Result continueRecording(int32_t recordingId) override;
    Result stopRecording(int32_t recordingId) override;
    bool isRecording() override { return recordingShowId_ != ShowIdNull; }
    Result releaseSoundPlayer() override;
    Result resetSoundPlayer() override;
    bool hasSoundPlayer() override;
    Result setMusic(ShowId showId, Symbol* name) override;
    Symbol* getMusic(ShowId showId) override;
    int32_t getMusicDuration(ShowId showId) override;
    Result setBackgroundImage(ShowId showId, Symbol* name) override;
    Symbol* getBackgroundImage(ShowId showId) override;
    Result readRecordedAudio(ShowId showId, int32_t startTu, int32_t divisor, uint8_t* buffer,
                             int32_t length) override;

    // PixelWindowClientApi: the window draws through renderTimingView and hands its events to
    // onDebugKey.
    void render(const Pixmap& pixmap) override { renderTimingView(pixmap); }
    void onUiEvent(const UiEvent& event) override { onDebugKey(event); }

    // FireWindowApi: what the tasks call.
    ShowId openScript(Uval* tree, Uval* definitions, Uval* appData) override;
    Result setCopyBuffer(Uval* script, Uval* definitions, Uval* appData) override;
    Result insertSobInstance(ShowId showId, Uval* pcs, int32_t sobDefId, int32_t version,
                             int32_t ignored, Uval* variation, int32_t launchPosId,
                             int32_t cueMarkerId, bool isFieldChain, Uval* extraDefinitions,
                             const Vec3* launchPosition, float aimHeight, bool timeIsEffectTime,
                             int32_t showSteps, int32_t randomSeed, bool keepSeedLowBits,
                             bool alignCueGroup, int32_t cueMarkerTimeTu, Tu launchTu, float tilt,
                             const wchar_t* name) override;
    void log(const wchar_t* text) override;
    void showRequiresFireworks(const Uval*) override {}
    FireworksEngineApi* fireworksEngine() override { return this; }
    // FireWindowApi: groups, which the application makes beside the cakes and chains
    // (FireWindowEditing.cpp).
    Result groupSelection(ShowId showId, const Uval* variationTemplate) override;
    Result ungroupSelection(ShowId showId, uint32_t showEndTu, const Uval* cueMarkers,
                            bool alignCueGroups) override;

    // FireworksEngineApi: copy and paste, undo, the hidden and selection sets, the show
    // counters and the sob instances by id and in order (FireWindowEditing.cpp). An unknown
    // show, a stale sob instance id or an index out of range gives the operation's failure
    // value and changes nothing.
    Result moveSelectionInTime(ShowId showId, int32_t shiftTu, uint32_t showEndTu,
                               const Uval* cueMarkers, bool snap, bool align) override;
    Result copy(ShowId showId, const Uval* appData) override;
    bool copyBufferHasItems(ShowId showId) override;
    Result newCopyBufferItems(Uval** items) override;
    Result paste(ShowId showId, uint32_t timeLimitTu, const Uval* launchPositions,
                 const float* dropClientX, const int32_t* dropLaunchPosId, const Uval* cueMarkers,
                 bool attachOption, bool seedOption, bool keepTimes) override;
    Result makeChain(ShowId showId, int32_t sobDefId, int32_t ignored,
                     const Uval* variationTemplate, uint32_t showEndTu, const Uval* cueMarkers,
                     bool alignCueGroups, bool fieldChain) override;
    Result breakApartCakeOrChain(ShowId showId, int32_t aggregateSelector, uint32_t showEndTu,
                                 const Uval* cueMarkers, bool alignCueGroups) override;
    Result setVariationStringFromAggregateVariationString(ShowId showId, SobInstanceId id,
                                                          int32_t ignored,
                                                          const Uval* variation) override;
    Result perInstanceState(ShowId showId, SobInstanceId id, wchar_t* buffer,
                            int32_t capacity) override;
    Result variationStringTemplate(ShowId showId, SobInstanceId id, Uval** out) override;
    Result newFactoryAggregateVariationStringAndSobDefIdFromSelectedItems(
        ShowId showId, Uval** outVariation, int32_t* outSobDefId) override;
    Result undo(ShowId showId) override;
    Result redo(ShowId showId) override;
    void clearUndoHistory() override;
    Result pushEmptyUndoRecord(ShowId showId) override;
    int32_t numUndoRecords(ShowId showId) override;
    int32_t numRedoRecords(ShowId showId) override;
    Result clearHiddenSet(ShowId showId) override;
    Result addToHiddenSet(ShowId showId, SobInstanceId id) override;
    bool passesHiddenSetFilter(ShowId showId, SobInstanceId id) override;
    bool inHiddenSetFilter(ShowId showId, SobInstanceId id) override;
    int32_t hiddenSetCount(ShowId showId) override;
    int32_t numHiddenSobInstances(ShowId showId) override;
    int32_t hiddenSetUpdateCount(ShowId showId) override;
    bool sobInstanceSelected(ShowId showId, SobInstanceId id) override;
    bool selectionSetEmpty(ShowId showId) override;
    SobInstanceId singleNonAggregateSobInstanceIdInSelectionSet(ShowId showId) override;
    SobInstanceId selectionSetSobInstanceId(ShowId showId, int32_t index) override;
    SobInstanceId singleNonAggregateOrCakeOrChainSobInstanceIdInSelectionSet(
        ShowId showId, int32_t* outCategory) override;
    Result clearSelectionSet(ShowId showId) override;
    Result addListToSelectionSet(ShowId showId, const Uval* ids, bool checkHidden,
                                 bool checkLaunchable) override;
    int32_t selectionSetUpdateCount(ShowId showId) override;
    Result markShowChanged(ShowId showId) override;
    int32_t showChangeCount(ShowId showId) override;
    int32_t scriptUpdateCount(ShowId showId) override;
    bool sobInstanceIsLaunched(ShowId showId, SobInstanceId id) override;
    Result sobInstancePrefireTu(ShowId showId, SobInstanceId id, Tu* out) override;
    Result sobInstanceFromId(ShowId showId, SobInstanceId id, SobInstance** out) override;
    Result sobInstanceLaunchTu(ShowId showId, SobInstanceId id, uint32_t* out) override;
    Result sobInstanceAggregationRole(ShowId showId, SobInstanceId id, int32_t* out) override;
    SobInstanceId rootSobInstanceIdFromSobInstanceId(ShowId showId, SobInstanceId id) override;
    Result perInstanceStateText(ShowId showId, SobInstanceId id, const wchar_t** out) override;
    Result beginTopLevelIteration(ShowId showId) override;
    Result topLevelIterationItem(SobInstanceId* id, bool* selected) override;
    void nextTopLevelSobInstance() override;
    Result sobInstanceIteratorReset(ShowId showId, int32_t filter) override;
    Result sobInstanceIteratorRefreshGenerationNumber(ShowId showId) override;
    Result sobInstanceIteratorLaunchPosId(ShowId showId, int32_t* out) override;
    Result sobInstanceIteratorGetSelected(ShowId showId, bool* out) override;
    Result sobInstanceIteratorAggregationRole(ShowId showId, int32_t* out) override;
    Result sobInstanceIteratorPerInstanceState(ShowId showId, const wchar_t** out) override;
    Result sobInstanceIteratorCueMarkerId(ShowId showId, int32_t* out) override;
    Result sobInstanceIteratorCueMarkerIdAndParent(ShowId showId, int32_t* cueMarkerId,
                                                   SobInstanceId* parent) override;
    Result sobInstanceIteratorParentSobInstanceId(ShowId showId, SobInstanceId* out) override;
    Result sobInstanceIteratorCategoryInfo(ShowId showId, int32_t* category, uint32_t* launchTu,
                                           SobInstanceId* parent, bool* isFieldChain) override;
    Result sobInstanceIteratorSummary(ShowId showId, int32_t* category, uint32_t* launchTu,
                                      SobInstanceId* parent, bool* isFieldChain, SobInstanceId* id,
                                      int32_t* cueMarkerId) override;
    Result sobInstanceIteratorIdentity(ShowId showId, int32_t* category, bool* isFieldChain,
                                       SobInstanceId* id, int32_t* cueMarkerId) override;
    Result sobInstanceIteratorIdAndGenerationNumber(ShowId showId, SobInstanceId* id,
                                                    int32_t* generation) override;
    Result sobInstanceIteratorSobInstanceId(ShowId showId, SobInstanceId* out) override;
    Result sobInstanceIteratorSobInstance(ShowId showId, SobInstance** out) override;
    void sobInstanceIteratorNext(ShowId showId) override;

    // FireworksEngineApi: the edits of sob instances that the show's player carries out: cue
    // markers, launch positions and aiming, launch times and arrangement, per-instance settings
    // and deletion (FireWindowInstanceEdits.cpp). Each is one undo record of the show; an
    // unknown show gives 1 and changes nothing, as does whatever the player refuses.
    Result attachToNearestCueMarkers(ShowId showId, uint32_t showEndTu, const Uval* cueMarkers,
                                     bool alignCueGroups) override;
    Result detachFromCueMarkers(ShowId showId, uint32_t showEndTu, const Uval* cueMarkers,
                                bool alignCueGroups) override;
    Result setSobInstanceCueMarkerId(ShowId showId, SobInstanceId id, int32_t cueMarkerId,
                                     uint32_t showEndTu, const Uval* cueMarkers,
                                     bool alignCueGroups) override;
    Result detachFromCueMarker(ShowId showId, int32_t cueMarkerId) override;
    Result detachAllFromCueMarkers(ShowId showId) override;
    Result attachToNearestLaunchPositions(ShowId showId, int32_t launchPosId, float widthMetres,
                                          float minimumWidthPixels, const float* offsets,
                                          const Uval* launchPositions, int32_t mode) override;
    Result setSobInstanceLaunchPos(ShowId showId, SobInstanceId id, int32_t launchPosId,
                                   int32_t ignored, const Uval* launchPositions) override;
    Result aimSobInstanceAtPoint(ShowId showId, SobInstanceId id, float snapDegrees,
                                 const Vec3& point, bool keepSpeed) override;
    Result setSobInstanceLaunchAngle(ShowId showId, SobInstanceId id, float degrees, int32_t type,
                                     int32_t kind) override;
    Result setSobInstanceLaunchTu(ShowId showId, SobInstanceId id, uint32_t launchTu,
                                  uint32_t showEndTu) override;
    Result arrangeSelection(ShowId showId, float spacingTu, float spreadDegrees, bool changeTime,
                            bool changeAngle, bool autoSpacing, int32_t pattern, int32_t sortMode,
                            uint32_t showEndTu, const Uval* positions, bool resetSpeed) override;
    Result resetSelectedSobInstanceSettings(ShowId showId) override;
    Result deleteSelectedFireworks(ShowId showId, uint32_t showEndTu, const Uval* cueMarkers,
                                   bool align) override;
    Result addStateCharacter(ShowId showId, wchar_t character) override;
    Result removeStateCharacter(ShowId showId, wchar_t character) override;
    Result setPerInstanceState(ShowId showId, SobInstanceId id, const wchar_t* text) override;
    Result clearIsFieldChain(ShowId showId, SobInstanceId id) override;

    // FireworksEngineApi: the sob instance nearest to a screen point, and the flight path of one
    // traced on the screen (FireWindowPicking.cpp). One trace runs at a time, on the show it was
    // begun on; closing that show ends it.
    Result nearestSobInstancePointInActiveShow(Vec2 click, bool pointKind, SobInstanceId* id,
                                               int32_t* kind, Vec2* point,
                                               SobInstanceId* selectedId, int32_t* selectedKind,
                                               Vec2* selectedPoint) override;
    Result nearestSobInstancePoint(ShowId showId, Vec2 click, float screenSpeed, bool atOrigin,
                                   SobInstanceId* id, int32_t* sobDefId, Vec2* point,
                                   SobInstanceId* selectedId, int32_t* selectedSobDefId,
                                   Vec2* selectedPoint) override;
    // A speed that is no positive number is refused: the trace would never reach its end.
    Result beginDragSobInstance(ShowId showId, SobInstanceId id, bool wholePath,
                                float screenSpeed) override;
    Result dragSobInstancePosition(Vec2* point, bool* finished) override;
    void endDragSobInstance() override;
    // Draws a launch marker at each traced point of the instance's path: the first and the last
    // at firstSize, the others at size.
    Result launchPositionGeometry(const Pixmap& target, ShowId showId, SobInstanceId id, bool d,
                                  bool wholePath, float screenSpeed, float size, float firstSize,
                                  bool h) override;

    // FireworksEngineApi: the camera, world and screen positions, layout sizes, the point
    // iteration and the markers (FireWindowView.cpp).
    float cameraX(ShowId showId) override;
    float minimumViewerDistance(ShowId showId) override;
    Result setMinimumViewerDistance(ShowId showId, float z) override;
    Result setCameraX(ShowId showId, float metres) override;
    bool portraitAspect(ShowId showId) override;
    Result setPortraitAspect(ShowId showId, bool portrait) override;
    Result setRenderMode(ShowId showId, int32_t mode) override;
    int32_t renderMode(ShowId showId) override;
    Result setCameraTransition(ShowId showId, float mode, float a, float b) override;
    float sceneHeight(ShowId showId) override;
    Result setSceneHeight(ShowId showId, float metres) override;
    Result setViewTarget(ShowId showId, const Vec3& target) override;
    Vec3 viewTarget(ShowId showId) override;
    Vec2 viewOrigin(ShowId showId) override;
    Vec2 screenPointAtDepth(ShowId showId, float depth) override;
    Result viewClientRect(ShowId showId, WindowPoint* origin, WindowSize* size,
                          WindowSize clientSize) override;
    // The scene of the source pixmap as a view of it and the view's origin; without a show, a
    // source or an output the view is cleared, the origin is (0, 0) and the answer 1.
    Result projectToScreen(ShowId showId, Pixmap* view, WindowPoint* origin,
                           const Pixmap* source) override;
    // The client point less the origin of the scene in a client area of the size.
    Result posFromClientPos(ShowId showId, Vec2* position, WindowPoint clientPoint,
                            WindowSize clientSize) override;
    // The launch point projected to the screen, plus the origin of the scene in the window.
    Result clientPosOfLaunchPoint(ShowId showId, const Vec3& launchPoint,
                                  Vec2* clientPoint) override;
    Vec2 clientOffsetFromPos(ShowId showId, WindowPoint clientPoint, int32_t value) override;
    Result windowPosFromPos(ShowId showId, Vec2 point, Vec2* out) override;
    Result windowPosFromClientPos(ShowId showId, Vec2 point, WindowPoint* out) override;
    Result posAtDepthUnderPos(ShowId showId, float depth, Vec2 screenPoint, Vec3* out) override;
    Vec3 posVectorAtDepthUnderPos(ShowId showId, float depth, Vec2 screenPoint) override;
    Result clientPosFromPos(ShowId showId, const Vec3& world, Vec2* out) override;
    Result roundedClientPosFromWorldPos(ShowId showId, const Vec3& world,
                                        WindowPoint* out) override;
    float pixelsPerMeter(ShowId showId) override;
    float pixelsPerMeterAtDepth(ShowId showId, float depth) override;
    Result clientBucketWidthAtPos(ShowId showId, const Vec3& world, float* width) override;
    float stripHeightForView(WindowSize view) override;
    float markerSizeForView(WindowSize view, bool highlighted) override;
    float largeMarkerSizeForView(WindowSize view) override;
    float labelSizeForView(WindowSize view) override;
    Result beginSobInstancePointIteration(bool pointKind) override;
    Result sobInstancePointIterationItem(int32_t* pointIndex, SobInstanceId* id, bool* selected,
                                         Vec2* screenPoint, Vec3* worldPosition) override;
    void nextSobInstancePoint() override;
    void drawMarker(const Pixmap& target, int32_t kind, Vec2 position, float size, bool highlighted,
                    bool large) override;
    void drawLaunchMarker(const Pixmap& target, Vec2 position, float size, bool a, bool b,
                          bool c) override;
    void drawCaliberMarker(const Pixmap& target, Vec2 point, int32_t sobDefId, float size,
                           bool selected, bool e, float caliberMetres) override;

    // FireworksEngineApi: playing, the playhead and the voice cues (FireWindowPlaying.cpp).
    bool isPlaying(ShowId showId) override;
    Result setActiveShowPlaying(ShowId showId, bool play) override;
    Tu activeShowPlayheadPosition(ShowId showId) override;
    Result setActiveShowPlayheadPosition(ShowId showId, Tu time) override;
    bool playerOption(ShowId showId) override;
    Result setPlayerOption(ShowId showId, bool on) override;
    // The simulator's bottom-bar height, the rows kept free for the timeline; setting another
    // gives the show the engine's view size again.
    int32_t simulatorSetting(ShowId showId) override;
    Result setSimulatorSetting(ShowId showId, int32_t value) override;
    Result setOverlayTrees(ShowId showId, const Uval* sounds, const Uval* track) override;

    // FireworksEngineApi: the default firework, serialised shows and definitions
    // (FireWindowDefinitions.cpp).
    Result insertFireworkFromDefinitionText(const char* bytes, int32_t byteCount, wchar_t* buffer,
                                            int32_t capacity) override;
    Result restoreDefaultFirework() override;
    void rebuildSimulation() override;
    Result newSerializedShow(ShowId showId, const Uval* appData, char** outBytes,
                             int32_t* outLength) override;
    Uval* appDataFromSerializedShow(const char* bytes, int32_t length) override;
    Result sobInstancePcs(const SobInstance* instance, Uval** outPcs, bool resolveLabels) override;
    Result sobInstanceIteratorFireworkInfo(ShowId showId, SobInstanceFireworkInfo* out) override;
    Result getLaunchInfoFromPrecursor(ShowId showId, SobInstanceId id, int32_t value,
                                      GrowBuffer* text, int32_t printMode) override;
    Result iconPreferences(ShowId showId, int32_t sobDefId, const wchar_t* variationText,
                           int32_t* delaySteps, float* pixelsPerMeter) override;
    Result removeUnusedSobDef(ShowId showId, int32_t sobDefId) override;
    // Makes the parsed definition the engine's default firework (id 2) in every open show that
    // can take it, or in none; 0, or 1 with the reason logged under the source name.
    Result configureInsertedFireworkDef(Uval* definition, const wchar_t* sourceName);
    // insertFireworkFromDefinitionText of the file's bytes; 1 when it cannot be read.
    Result insertFireworkFromFile(const wchar_t* path);

    // FireworksEngineApi and FireWindowApi: frame timing, the debug keys and the definitions'
    // log (FireWindowDiagnostics.cpp).
    Result beginFrameTiming(Symbol* name, int32_t colour) override;
    Result endFrameTiming() override;
    Result setFrameLoggingOn(bool on) override;
    void onDebugKey(const UiEvent& event) override;
    void logFireworkDefs(ShowId showId) override;

    // Posters and pictures at a time (FireWindowPosters.cpp).
    Result renderPosterImages(ShowId showId, const Pixmap* pixmaps, Tu* times,
                              int32_t count) override;
    Result renderShowAtTime(ShowId showId, Tu time, const Pixmap& pixmap) override;

private:
    // The cursor of the top-level and point iterations: the show, its current instance, the
    // point index and kind, and the script's update count when it began (an edit ends it). The
    // show is named by its id, never reused: a show opened after a close may get the closed
    // one's player address and update count, and must not pass for it.
    struct ShowCursor {
        ShowId show = ShowIdNull;
        SobInstance* item = nullptr;
        int32_t pointIndex = 0;
        bool pointKind = false;
        int32_t generation = 0;
    };
    // The show the cursor walks while it is open and unchanged since the cursor began; else null.
    [[nodiscard]] ScriptPlayer* cursorShow(const ShowCursor& cursor) const;
    // The sob instance of the id in the show; null for -1 or a stale id.
    [[nodiscard]] SobInstance* sobInstanceOf(ShowId showId, SobInstanceId id) const;
    // The show's current iteration item; null for an unknown show or at the end.
    [[nodiscard]] SobInstance* iterationItemOf(ShowId showId) const;
    // The next instance without a parent after the given one (the first of the show for null),
    // in launch order; null at the end.
    static SobInstance* nextTopLevelOf(const Script& script, const SobInstance* after);
    // The point iteration moves to the next point the instances have, from the current one.
    void advanceToPoint();
    void setDebugMode(int32_t mode);

    ShowCursor topLevelCursor_;
    ShowCursor pointCursor_;
    // The show of the running trace; by id, so that a trace outliving its show finds none.
    ShowId dragShowId_ = ShowIdNull;
    bool detailedPerformanceLog_ = false;
    struct PlayerDeleter {
        void operator()(ScriptPlayer* player) const;
    };
    using Show = std::unique_ptr<ScriptPlayer, PlayerDeleter>;

    // The window's client size; the view size without a window.
    [[nodiscard]] WindowSize clientSize() const;
    void invalidate() const;
    // Hibernates the active show, and makes the player active, awake and first in the list.
    void activate(Show player);
    void shutDown();
    void clearRecording();
    // The rendering on the show's player, which is put back as it was afterwards; 1 for an
    // unknown show or one being recorded.
    template <class Rendering>
    Result renderShowPictures(ShowId showId, Rendering&& rendering);
    // The operation's answer on the show's player; the failure value for an unknown show.
    template <class Value, class Operation>
    Value onShow(ShowId showId, Value failure, Operation&& operation) const {
        ScriptPlayer* player = showRecordById(showId);
        return player != nullptr ? operation(*player) : failure;
    }
    [[nodiscard]] RequestId nextRequestId() { return nextRequestId_++; }
    // The request of the id in the list; end() when there is none.
    static std::list<EngineRequest>::iterator findRequest(std::list<EngineRequest>& requests,
                                                          RequestId requestId);

    std::list<EngineRequest> openShowRequests_;  // newest first
    std::list<EngineRequest> insertRequests_;    // newest first
    bool initialized_ = false;
    PixelWindowApi* pixelWindow_ = nullptr;
    int32_t renderCount_ = 0;
    std::list<Show> shows_;  // newest first
    std::unique_ptr<TimingLogView> timingLogView_;
    std::unique_ptr<TimingLog> timingLog_;
    ScriptPlayer* activeShow_ = nullptr;
    UvalOwner defaultFireworkDef_;
    int32_t openScriptCount_ = 0;
    int32_t viewWidth_ = 0;
    int32_t viewHeight_ = 0;
    ShowId recordingShowId_ = ShowIdNull;
    int32_t recordingId_ = 0;
    int32_t recordingsStarted_ = 0;
    int32_t debugMode_ = 2;
    UserAccountServiceApi* userAccounts_ = nullptr;
    ZebServiceApi* zebService_ = nullptr;
    TaskManager* taskManager_ = nullptr;
    HiResTimer clock_;
    double lastTickTime_ = 0.0;
    UvalOwner copyBufferScript_;
    UvalOwner copyBufferDefinitions_;
    UvalOwner copyBufferAppData_;
    // The requester id of every request to the definition services; the local services serve
    // any, so the engine's is 0.
    int32_t serviceKey_ = 0;
    bool defaultPortraitAspect_ = false;
    float defaultSceneHeight_ = kDefaultSceneHeight;
    RequestId nextRequestId_ = 1;
};

// A started engine on the window (may be null), the view of the size; with a window, the
// engine is its client and the window is placed at (16, 48), given a client area of 512 x 640
// and shown when the low byte of visible is set. A pathname is only logged.
FireWindowApi* newFireWindow(PixelWindowApi* pixelWindow, WindowSize size, int32_t flag,
                             const wchar_t* pathname, int32_t visible);

// The runner of the self-test suite that the engine's debug key 1 starts (all tests for false),
// true when a check failed; the start-up of the programs that carry the suite hands it in.
// Without one the key only says so.
using DebugTestSuiteRunner = bool (*)(bool numberZeroOnly);
void SetDebugTestSuiteRunner(DebugTestSuiteRunner runner);
[[nodiscard]] DebugTestSuiteRunner InstalledDebugTestSuiteRunner();
