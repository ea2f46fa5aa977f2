// ScriptPlayer: plays, edits and records one open show. It owns the show's Script, the
// Simulator that flies and renders its fireworks, the list of what is in flight (Pobs, newest
// first), the play clock and the one-step-a-second clock of its frame statistics, its
// SoundPlayer, the hidden set and the voice-cue trees. Show time is in Tu (1/1800 s); one
// simulation step is StepTu = 90 Tu and the current step is the time divided by it.
//
// The operations are spread over files by concern: ScriptPlayer.cpp (creation, reset, tear-down
// and the small operations), ScriptPlayerSound.cpp, ScriptPlayerView.cpp, ScriptPlayerPlayback.cpp,
// ScriptPlayerIdle.cpp, ScriptPlayerRender.cpp, ScriptPlayerRecording.cpp, ScriptPlayerLaunch.cpp,
// ScriptPlayerVoiceCues.cpp, ScriptPlayerLaunchVelocity.cpp, ScriptPlayerHiddenSet.cpp,
// ScriptPlayerSelection.cpp, ScriptPlayerAggregation.cpp, ScriptPlayerChainInfo.cpp,
// ScriptPlayerPcs.cpp, ScriptPlayerLoad.cpp, ScriptPlayerWrite.cpp, ScriptPlayerCueMarkers.cpp and
// ScriptPlayerGroups.cpp.
// Operations answer 0 for success and
// 1 for "not possible now", changing nothing then.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "definitions/UvalOwner.h"
#include "engine/Stepper.h"
#include "maths/Common.h"
#include "maths/Vec2.h"
#include "maths/Vec3.h"
#include "simulation/Star.h"

struct CustomizationEntry;
class IntHashTable;
class PixelWindowApi;
class Pob;
class RecordingVideo;
class Script;
struct ScriptOpList;
class ShellDef;
class Simulator;
class SobInstance;
class SoundPlayer;
class Uval;
class WindGeneratorApi;
class WindowApi;
struct Pixmap;
struct Symbol;

// Update modes: the idle tick advances the show (play), the show stands at its time and can be
// sought (pause), or the sky is empty and the time reads as 0 (stop).
inline constexpr int32_t ScriptPlayerPlay = 1;
inline constexpr int32_t ScriptPlayerPause = 2;
inline constexpr int32_t ScriptPlayerStop = 3;

// Script kind of an empty show: only the built-in Group, Cake and Chain.
inline constexpr int32_t EmptyScriptKind = 4;
// Pixels kept free below the render area for the timeline when a player is reset.
inline constexpr int32_t ScriptPlayerBottomMargin = 94;

// Width to height of the view.
struct AspectRatio {
    int32_t width = 0;
    int32_t height = 0;
};

// How an instance leaves the ground: the outputs of ScriptPlayer::launchInfo.
struct LaunchInfo {
    int32_t prefireSteps = 0;
    Vec3 velocity;
    Vec3 gerbDirection;
    float gerbSpeed = 0.0f;
    bool isGerb = false;
};

// The members of a chain that came from one cake: the group number of their chain info, the
// cake they belong to, their ids (newest first), the chain info and the parent's seed.
struct ChainComponentGroup {
    int32_t groupId = -1;
    int32_t parentId = -1;
    std::vector<int32_t> ids;
    const wchar_t* chainInfo = nullptr;  // interned
    int32_t parentRandomNumberSeed = 777;
};

// What the members of a chain being made span: the sum of their first launch offsets' x, the
// least y and z, the category that sorts first, how many, the earliest launch and effect times
// and the latest end step.
struct AggregateBounds {
    float sumX = 0.0f;
    float minY = 0.0f;
    float minZ = 0.0f;
    Symbol* category = nullptr;
    int32_t count = 0;
    uint32_t earliestLaunchTime = 0;
    uint32_t earliestEffectTime = 0;
    uint32_t latestEndStep = 0;
};

// The flight-path tracer: the particle flown along an instance's launch with the values its
// steps take (the wind of the show for a shell, none for a device), the marker following it by
// stepLength metres an advance, and where the path ends (a break, the player's step unless the
// whole path is traced, the end of the flight). finished: the marker has reached the end;
// ended: an advance was asked after it, and the trace gives no more points.
struct FlightTracer {
    Star star;
    WindGeneratorApi* windSource = nullptr;  // not owned
    float gravity = 0.0f;
    float sizeAtEndOfLife = 1.0f;
    float stepLength = 0.0f;
    int32_t stepsFlown = 0;
    bool finished = true;
    bool ended = true;
    Vec3 marker;
    bool noBreak = true;
    uint32_t breakStep = 0;
    int32_t launchStep = 0;
    bool wholePath = false;
    Vec2 lastScreen;  // the marker's last point on the screen
};

// What a recording takes over while it runs: settings the page changes meanwhile are kept here
// and applied when it ends. failed outlives the recording, until the next one starts.
struct PlayerRecordingState {
    bool active = false;
    // The sound is recorded, into a file when audioToFile; the sound player and the music there
    // were when that began.
    bool audio = false;
    bool audioToFile = false;
    bool hadSoundPlayer = false;
    Symbol* savedMusic = nullptr;
    bool deferredHibernating = false;
    int32_t deferredTime = 0;
    int32_t deferredUpdateMode = ScriptPlayerPause;
    int32_t savedViewWidth = 0;
    int32_t savedViewHeight = 0;
    int32_t savedBottomBarHeight = 0;
    uint32_t recordFrameCount = 0;
    int32_t openingFrameCount = 0;
    int32_t closingFrameCount = 0;
    bool failed = false;
};

// The work record of an arrangement for one selected instance: where its first launch stands
// along the launch line and the name of its launch position, its place among the items (its
// parent, its root's item once handed down) and, for a root, its slot's start and how far it
// moves in time and angle.
struct ArrangeItem {
    SobInstance* instance = nullptr;
    float x = 0.0f;
    Symbol* positionName = nullptr;
    int32_t id = -1;
    int32_t slotStart = 0;
    int32_t timeDelta = 2147483647;
    float angleDelta = 0.0f;
    int32_t parentId = -1;
    bool hasChildren = false;
    int32_t rootKey = -1;
    ArrangeItem* root = nullptr;
};

class ScriptPlayer {
public:
    ~ScriptPlayer();
    ScriptPlayer(const ScriptPlayer&) = delete;
    ScriptPlayer& operator=(const ScriptPlayer&) = delete;

    // Lifecycle. construct makes everything the player owns: the Script of the kind (1 to 3 the
    // built-in demonstration scripts), the Simulator of the view, the clocks, a SoundPlayer and
    // an empty hidden set. reset tears down and constructs again with an empty Script, keeping
    // the view, the settings, the clock mode, the hibernation and the serial number (the show
    // id). tearDown releases everything.
    void construct(PixelWindowApi* client, int32_t viewWidth, int32_t viewHeight, int32_t debugMode,
                   int32_t clockMode, int32_t scriptKind, bool portraitAspect, int32_t updateMode,
                   bool startHibernating, float sceneHeight, int32_t serial, int32_t bottomMargin);
    void reset();
    void tearDown();
    [[nodiscard]] bool isInitialised() const { return initialised_; }
    [[nodiscard]] int32_t serial() const { return serial_; }
    [[nodiscard]] Script* script() const { return script_.get(); }
    [[nodiscard]] Simulator* simulator() const { return simulator_.get(); }
    [[nodiscard]] PixelWindowApi* client() const { return client_; }
    [[nodiscard]] int32_t debugMode() const { return debugMode_; }
    [[nodiscard]] const Stepper& playClock() const { return playClock_; }
    [[nodiscard]] double smoothness() const { return smoothness_; }
    [[nodiscard]] Symbol* backgroundImage() const { return backgroundImage_; }

    // The sound player (ScriptPlayerSound.cpp). Each answers 1 while a recording runs, which
    // owns the sound player then.
    Result createSoundPlayer(bool recordingMode, const wchar_t* audioPath);
    Result releaseSoundPlayer();
    Result releaseSoundPlayerUnlessRecording();
    Result resetSoundPlayer();
    [[nodiscard]] bool hasSoundPlayer() const { return soundPlayer_ != nullptr; }
    [[nodiscard]] SoundPlayer* soundPlayer() const { return soundPlayer_.get(); }
    Result setMusic(Symbol* name);
    // 1 without a sound player; a null name drops the music.
    Result setMusicInternal(Symbol* name);
    [[nodiscard]] Symbol* getMusic() const { return music_; }
    // In Tu; 0 without a sound player or music.
    [[nodiscard]] int32_t getMusicDuration() const;
    // The music's loudness from start on, one byte per bucket; a buffer that cannot be filled is
    // zeroed. Always 0.
    Result readRecordedAudio(int32_t start, int32_t divisor, uint8_t* buffer, int32_t length);
    // Mixes the next milliseconds of the audio recording into its file; 1 unless one runs.
    Result advanceAudioRecording(int32_t milliseconds);

    // View settings forwarded to the Simulator (ScriptPlayerView.cpp). A setting that changes the
    // view marks the simulation for a rebuild and restarts the frame statistics.
    void setCameraX(float metres);
    void setMinimumViewerDistance(float metres);
    void setSceneHeight(float metres);
    void setCameraTransition(int32_t mode, float a, float b);
    void setPortraitAspect(bool portrait);
    // 1, changing nothing, for a target that is not finite.
    Result setViewTarget(const Vec3& target);
    void setDebugMode(int32_t mode);
    Result setViewSize(int32_t width, int32_t height);
    // While a recording runs the size waits for its end; otherwise setViewSize.
    Result setViewSizeOrDefer(int32_t width, int32_t height);
    // 4:5 in portrait, 5:3 in landscape.
    [[nodiscard]] AspectRatio aspectRatio() const;
    // The view target is the show's wind, in metres per step: what the wind slider sets and a
    // show file's windVelocity carries.
    [[nodiscard]] const Vec3& viewTarget() const;
    [[nodiscard]] float sceneHeight() const { return sceneHeight_; }
    [[nodiscard]] bool portraitAspect() const { return portraitAspect_; }
    // Whether anything has been laid into the Simulator's accumulation buffer.
    [[nodiscard]] bool accBufferHasFlaggedTile() const;
    // The rows the Simulator keeps free below the scene for the timeline, as the page set them
    // (while recording, the height to go back to). Setting it reconfigures the scene in the view
    // it has; while recording it only waits for the recording's end. 1 for a negative height or
    // one the view cannot fit the scene above.
    [[nodiscard]] int32_t bottomBarHeight() const;
    Result setBottomBarHeight(int32_t height);
    // The player's option flag, which the page keeps with the show; false for a new player.
    [[nodiscard]] bool playerOption() const { return playerOption_; }
    void setPlayerOption(bool on) { playerOption_ = on; }

    // Small operations (ScriptPlayer.cpp).
    // Forgets the statistics of both clocks and of the frames; smoothness keeps its value.
    void resetSteppers();
    [[nodiscard]] bool isRecording() const { return recording_.active; }
    [[nodiscard]] static std::unique_ptr<IntHashTable> newHiddenSet();
    // A seed for a new or pasted sob instance from the engine's seed maker; a multiple of 4
    // unless keepLowBits.
    static int32_t newRandomSeed(bool keepLowBits);
    // The instance's edit info in the buffer, cut to fit; 1 when no instance has the id.
    Result perInstanceState(int32_t id, wchar_t* buffer, int32_t capacity) const;
    Result removeUnusedSobDef(int32_t sobDefId);
    [[nodiscard]] uint32_t activeShowDuration() const;
    Result combineTopUndoRecords(int32_t n);
    void pushEmptyUndoRecord();
    // Whether a copy buffer's tree holds launch groups that a paste can read.
    [[nodiscard]] bool copyBufferHasItems(const Uval* tree) const;
    // The current step in a new window; null when no window could be made.
    WindowApi* showSnapshotWindow();

    // Playback (ScriptPlayerPlayback.cpp).
    [[nodiscard]] int32_t updateMode() const { return updateMode_; }
    [[nodiscard]] static bool isPlayMode(int32_t mode) { return mode == ScriptPlayerPlay; }
    // The show time in play and pause; 0 when stopped.
    [[nodiscard]] int32_t time() const;
    // Sets the time in play and pause, rebuilding nothing.
    void storeTime(int32_t t);
    // The time the page is shown: while recording the time to go back to afterwards.
    [[nodiscard]] int32_t activeShowPlayheadPosition() const;
    // The earliest launch step still burning (with its margin) at the step; 0 when stopped.
    [[nodiscard]] int32_t replayStartStep(int32_t step) const;
    // The earliest launch step still burning at the step, without the margin; 0 when stopped.
    [[nodiscard]] int32_t scheduleIndexAt(int32_t step) const;
    // The show no longer matches the simulation, which is rebuilt before it is next used.
    void changed();
    [[nodiscard]] bool needsUpdate() const { return needsUpdate_; }
    // Modes 1 to 3; any other mode changes nothing. While recording, only the mode to go to
    // when the recording ends.
    void setUpdateMode(int32_t mode);
    // The engine-wide simulation update mode changed: the sky is rebuilt in the new mode.
    void notifyUpdateModeChanged();
    // Rebuilds the simulation for the mode and time: replayed from the replay start step in play
    // and pause, emptied when stopped. A replay during which a trail definition changed is run
    // once more (its spans may point at images that are gone), never a third time.
    void updateSimulator();
    void updateSimulatorIfNeeded();
    // Moves the show on by n steps: stepped, or, when the simulation must be rebuilt anyway,
    // rebuilt at the new time directly.
    Result advance(int32_t n);
    // Goes to show time t in play and pause (1 when stopped, changing nothing). Forward, the
    // cheaper of stepping on and replaying from the replay start step is taken; the replay, as
    // any going back, only marks the simulation for a rebuild when it is next needed.
    Result seek(int32_t t);
    // seek, or while recording the time to go to when the recording ends.
    Result setTime(int32_t t);
    // n steps, moving the physics unless the engine-wide mode is interactive.
    void runSteps(int32_t n);
    // One step: the voice cues and launches of the current step, then the count-down of what is
    // in flight; the time moves on by one step.
    void step();
    void releasePobs();

    // The idle tick (ScriptPlayerIdle.cpp): while recording the recording step, else the steps
    // the play clock says are due (taken in every mode, which keeps the clock current), played
    // in play mode by playDueSteps.
    void onIdle();
    // Plays n due steps in play mode: more than MostStepsCaughtUp are jumped over by a rebuild
    // when that replays fewer steps; then the frame statistics and, in debug mode 1, one mark
    // in the log. Nothing in the other modes.
    static constexpr int32_t MostStepsCaughtUp = 10;
    void playDueSteps(uint32_t n);
    [[nodiscard]] uint32_t framesCounted() const { return framesCounted_; }
    [[nodiscard]] uint32_t multiStepFrames() const { return multiStepFrames_; }
    [[nodiscard]] uint32_t statisticsSeconds() const { return statisticsSeconds_; }

    // Hibernation (ScriptPlayerIdle.cpp): a hibernating Simulator holds no render buffers, as
    // the shows in the background do. Going to sleep pauses a playing show.
    [[nodiscard]] bool isHibernating() const;
    // While recording, only the state to restore afterwards.
    void setHibernating(bool on);
    void setHibernatingInternal(bool on);

    // Rendering (ScriptPlayerRender.cpp): the current step into the pixmap, rebuilt first when
    // it must be or when another show rendered last. renderFrame gives white while recording,
    // as the recording renders at its own size and time.
    void render(const Pixmap& pixmap);
    void renderFrame(const Pixmap& pixmap);

    // Recording a video (ScriptPlayerRecording.cpp). A recording takes the player over: the view
    // takes the frame size of the width, the show starts at 0, and the page's time, view size,
    // hibernation and update mode wait for its end (setTime, setViewSizeOrDefer, setHibernating
    // and setUpdateMode only keep them), while the music and the sound player cannot be changed.
    // The start writes the opening titles, the idle ticks the show frames (recordFrames) and
    // continueRecording, once the progress is 1.0, the closing titles.
    //
    // Records frameCount steps: frames to videoPath (a Utf8Wcs path whose extension picks the
    // writer; without one only the sound is recorded), the sound into the WAV file audioPath
    // (without one it plays as it would), and the JPEG title and logo images named from the data
    // directory's titles folder. 1 when it started; 0, changing nothing, for no frames, a width
    // below 16, not a multiple of 16 or with frames too large for an image, a recording under
    // way, or a video file that cannot be opened; 0 too when the opening titles could not be
    // written (recordingFailed).
    int32_t startRecordingVideo(int32_t width, uint32_t frameCount, const wchar_t* videoPath,
                                const wchar_t* audioPath, const wchar_t* logoImage,
                                const wchar_t* closingImage, const wchar_t* openingImage,
                                int32_t closingFrames, int32_t openingFrames, bool useLogo);
    // 0 when nothing records; else the share of the show frames written, 1.0 once all are.
    [[nodiscard]] double recordingProgress() const;
    // Once every show frame is written: the closing titles, the files finished and the player
    // restored; 0, or 1 when a frame or a file's end could not be written (recordingFailed).
    // 1 while show frames are left or nothing records.
    int32_t continueRecording();
    // Ends the recording early, its files finished with what was written, and restores the
    // player; 1 when nothing records.
    int32_t stopRecording();
    // Whether the last recording failed: a frame, its sound or a file's end could not be written.
    // A failed write ends the recording at once, as stopRecording does.
    [[nodiscard]] bool recordingFailed() const { return recording_.failed; }
    // The background image is a JPEG of the data directory's backgrounds folder, named by
    // setBackgroundImage (backgroundImage gives the name). Each render first calls
    // loadBackgroundImage, which hands the Simulator the named image when it has another: black
    // for no name, a name under "user/" (but "user/api/") and a file that cannot be read. The
    // recording step of the idle tick, recordFrames, writes up to 10 show frames.
    int32_t recordFrames();
    void loadBackgroundImage();
    // Names the background image, loaded at the next render. Always 0.
    Result setBackgroundImage(Symbol* name);
    [[nodiscard]] Pob* pobs() const { return pobs_; }
    [[nodiscard]] int32_t pobListChangeCount() const { return pobListChangeCount_; }

    // Launching (ScriptPlayerLaunch.cpp): the first Pob of the instance, or null when nothing
    // of it is in flight.
    [[nodiscard]] Pob* sobInstanceIsLaunched(int32_t id) const;

    // Voice cues (ScriptPlayerVoiceCues.cpp). The sounds are a chain of names (strings); the
    // track a chain of (time index) entries in ascending time, the index naming a sound. Copies
    // are kept.
    Result setOverlayTrees(const Uval* sounds, const Uval* track);
    // Plays the cues of the step; a step not later than the last one passed rewinds the track.
    void playVoiceCues(int32_t step);
    [[nodiscard]] const Uval* cueCursor() const { return cueCursor_; }
    [[nodiscard]] int32_t lastCueStep() const { return lastCueStep_; }

    // Launch velocities in metres per step (ScriptPlayerLaunchVelocity.cpp). A solution that
    // misses the goal by more than LaunchMissToleranceMetres gives the fallback instead.
    static constexpr float LaunchMissToleranceMetres = 4.0f;
    [[nodiscard]] Vec3 solveLaunchVelocity(const ShellDef* shellDef, int32_t breakSeed,
                                           int32_t valuesSeed, const Vec3& start,
                                           const Vec3& fallbackVelocity, uint32_t launchStep,
                                           const Vec3& goal, int32_t launchCount) const;
    // The instance's launch shell def, seed, position, velocity and launch step.
    [[nodiscard]] Vec3 solveInstanceLaunchVelocity(const SobInstance& instance, const Vec3& goal,
                                                   int32_t launchCount) const;
    // With flight values the caller gives, no break limit, the instance's velocity as the guess
    // and the fallback.
    [[nodiscard]] Vec3 solveLaunchVelocityWith(const SobInstance& instance, const Vec3& goal,
                                               int32_t launchCount, float windResistance,
                                               float gravity, float sizeAtEndOfLife,
                                               WindGeneratorApi* windSource) const;
    // A stationary gerb device lifted by heightGain metres: straight up at the solved speed; 1
    // when the instance has no gerb.
    Result gerbLiftVelocity(const SobInstance& instance, float heightGain, Vec3* direction,
                            float* speed) const;
    // Degrees from the vertical and length of the vector.
    static void angleAndLength(const Vec3& vector, float* angle, float* length);
    // How the instance leaves the ground: aimed at the target raised by aimHeight when that is
    // above 0, otherwise its own launch turned and slowed at random by the seed.
    Result launchInfo(const SobInstance& instance, float aimHeight, const Vec3& target,
                      int32_t seed, LaunchInfo* out) const;

    // The hidden set (ScriptPlayerHiddenSet.cpp): hidden instances do not launch. Hiding a
    // child of a field-chain cake hides the other children of its chain component group.
    Result addToHiddenSet(int32_t id);
    Result clearHiddenSet();
    [[nodiscard]] int32_t numHiddenSobInstances() const;
    [[nodiscard]] int32_t hiddenSetCount() const { return numHiddenSobInstances(); }
    [[nodiscard]] int32_t hiddenSetChangeCount() const { return hiddenSetChangeCount_; }
    [[nodiscard]] const IntHashTable* hiddenSet() const { return hiddenSet_.get(); }
    [[nodiscard]] bool passesHiddenSetFilter(int32_t id) const { return hiddenSetFilter(id); }
    [[nodiscard]] bool passesLaunchFilter(int32_t id) const { return hiddenSetFilter(id); }
    // True when the instance is visible and may launch.
    [[nodiscard]] bool hiddenSetFilter(int32_t id) const;

    // The selection (ScriptPlayerSelection.cpp), kept by the Script; the player repaints and
    // applies the hidden set.
    Result selectSobInstance(int32_t id, bool checkHidden, bool checkLaunchable);
    Result removeFromSelectionSet(int32_t id, bool checkHidden, bool checkLaunchable);
    // 1 when the selection was empty.
    Result clearSelection();
    [[nodiscard]] bool selectionSetEmpty() const;
    // The one selected root when it is a Group or a Cake, with its sobDef id in category; else
    // -1 and category untouched.
    [[nodiscard]] int32_t selectedAggregateId(int32_t* category) const;

    // Aggregation (ScriptPlayerAggregation.cpp). Describes the selection without changing the
    // show: one firework alone as its variation and sobDef id; one cake with its members as the
    // cake's variation, (numComponents N) and a (component i (variation ...) (customizations
    // ...) (zeb sobDefId version) (launchDelayTu t) [(chainInfo "...")]) per member, delays from
    // the earliest member and launch positions about the members' mean x, and sobDef 44. 1, with
    // no list, for an empty selection, one holding the built-in test definition, more than
    // MostAggregateComponents members, or anything else. The caller frees the list.
    static constexpr int32_t MostAggregateComponents = 200;
    Result aggregateSelectedSobInstances(Uval** variation, int32_t* sobDefId) const;
    // A Cake that is no field chain.
    [[nodiscard]] static bool isPlainCake(const SobInstance& instance);
    // For every plain cake with selected children, the id of the child whose launch angle differs
    // most from the cake's; a new chain of ints.
    [[nodiscard]] Uval* largestAngleChildren() const;
    // The ids of the selected roots of the sobDef go to the head of roots; for each root whose
    // launch position id is not paired yet, the (launchPosId value) entry of the component list
    // goes to pairs.
    void collectSelectedRootsOfSobDef(int32_t sobDefId, const Uval* componentList, Uval** roots,
                                      Uval** pairs) const;
    static void initAggregateBounds(AggregateBounds* bounds);
    static void accumulateAggregateBounds(AggregateBounds* bounds, const SobInstance& instance);

    // Chain info (ScriptPlayerChainInfo.cpp): the texts that tie the members of a chain
    // together, a printed list of identity bindings with the parent's seed and the group.
    // The interned text of the instance's :name, :productIdentifier, :vendorIdentifier,
    // :category, :caliber, :prefire, :userData and :maxVisibleSteps bindings, then
    // (parentRandomNumberSeed parentSeed) and, unless groupId is -1, (chainComponentGroupId
    // groupId); the empty text for an instance without variation.
    [[nodiscard]] static const wchar_t* newChainInfoText(const SobInstance& instance,
                                                         int32_t groupId, int32_t parentSeed);
    // A (cakeId "chainInfo") pair per selected plain cake, the groups numbered 0, 1, 2 in
    // selection order and each cake's seed as the parent's; a new chain.
    [[nodiscard]] Uval* chainInfoForSelectedCakes() const;
    // Over the selected roots: their common launch position id (0 when they differ) and common
    // chain info (the empty text when they differ).
    void commonRootSettings(const wchar_t** chainInfo, int32_t* launchPosId) const;
    // Files the id under the group of (parentId, its chainComponentGroupId) when the chain info
    // names one.
    static void collectChainComponent(const wchar_t* chainInfo, int32_t id, int32_t parentId,
                                      std::vector<ChainComponentGroup>* groups);
    static void collectChainComponentOf(const SobInstance& instance,
                                        std::vector<ChainComponentGroup>* groups);
    // Copies the identity bindings of a variation text into the attribute list (with :userData
    // and :maxVisibleSteps unless identityOnly); 1 when the text does not read.
    static Result copyIdentityAttributes(Uval** attributes, const wchar_t* variationText,
                                         bool identityOnly);
    // The value of the (parentId (ids...) value) entry whose parent is the instance's and whose
    // ids hold its id; -1 when none.
    [[nodiscard]] static int32_t fieldChainChildOfParent(const SobInstance& instance,
                                                         const Uval* entries);

    // Rewriting pcs trees on load and save (ScriptPlayerPcs.cpp). A pcs is the element chain of
    // a (sobInstance ...) list.
    // childSobInstanceIdList and parentSobInstanceId become the Ref keys, their ids moved by
    // the offset; refListsToIdLists is the reverse.
    static void idListsToRefLists(Uval* pcs, int32_t offset);
    static void refListsToIdLists(Uval* pcs, int32_t offset);
    // The Ref keys, with each id replaced by its index among the written ids (0 when absent).
    static void idListsToIndices(Uval* pcs, const int32_t* ids, int32_t count);
    // idListsToIndices on every pcs of every launch group of the tree's launches binding.
    static void launchesIdListsToIndices(Uval* tree, const int32_t* ids, int32_t count);
    // Every number of the chain becomes the int of its value plus the offset.
    static void addToInts(Uval* chain, int32_t offset);
    [[nodiscard]] static int32_t indexOfKey(int32_t key, const int32_t* keys, int32_t count);
    // The n-th id over the entries of a launches list, each a list of ids; null when an entry
    // is no list of numbers or there are fewer ids.
    [[nodiscard]] static Uval* nthLaunchId(Uval* launches, int32_t n);
    // A numeric randomSeed binding gets a new seed.
    static void randomizeSeed(Uval* pcs, bool keepLowBits);
    // Launch-position lists: entries (id position).
    static Result launchPositionById(const Uval* list, int32_t id, Vec3* position);
    // The position of the index-th entry; 1 for no list, an index out of range or an entry
    // that is no (id position).
    static Result launchPositionOfEntry(const Uval* list, int32_t index, Vec3* position);
    // The id of the first entry at the position; 1 when none.
    static Result launchPositionMatching(const Uval* list, const Vec3& position, int32_t* id);
    // The text, "0.0 N/A" for an empty one; null stays null.
    [[nodiscard]] static const wchar_t* textOrNotAvailable(const wchar_t* text);
    // The filter of what is written: the selection for 1, else the whole show.
    [[nodiscard]] static int32_t filterKindForWrite(int32_t flag);

    // Reading show texts (ScriptPlayerLoad.cpp). A show text is a tree as readTree gives it:
    // the show file's (script (firstBurstTu t) ... (fireworks (id version) ...) (launches (t
    // item ...) ...)) or the copy buffer's bindings, without the head and the show settings.
    static constexpr int32_t LoadModePaste = 1;
    static constexpr int32_t LoadModeOpen = 2;
    // The time limit of an opened show: one hour.
    static constexpr uint32_t OpenTimeLimitTu = 6480000;
    // The viewport height of a show text without one, and the wind per step of a new show and of
    // a show text without wind.
    static constexpr float DefaultViewportHeightMeters = 365.76f;
    static constexpr Vec3 DefaultWindPerStep{0.2f, 0.0f, 0.0f};
    // Loads the tree: opening (mode 2) replaces the show with it, pasting (mode 1) adds its items
    // at the play-head, shifted by its firstBurstTu unless keepTimes, with fresh seeds (a
    // multiple of 4 unless keepSeedLowBits), selected, and undone by one undo. fireworkDefs is a
    // chain of ((definition tree) version) entries for the definitions the items use; those the
    // Script holds already are kept as they are. Launch times are clamped to step 0 and to the
    // last start before timeLimit (and never beyond ScriptLaunchTimeMax). Launch positions are
    // matched by place, and on pasting by name, against the (position id name) lists: those of
    // the show (launchPositions) and, pasting, those the copy was made with. A paste dropped at
    // dropClientX on dropLaunchPosId goes there when its items stand together. Pasted roots
    // whose effect falls on a cue marker of cueMarkers are attached to it. The tree is not
    // changed. 0, or 1 when timeLimit is 0 (nothing done) or the text is not a readable show: a
    // failed open leaves an empty show, a failed paste the show as it was.
    Result loadScript(const Uval* tree, const Uval* copyLaunchPositions, const Uval* fireworkDefs,
                      int32_t mode, uint32_t timeLimit, const Uval* launchPositions,
                      const float* dropClientX, const int32_t* dropLaunchPosId,
                      const Uval* cueMarkers, bool alignCueGroups, bool keepSeedLowBits,
                      bool keepTimes);
    // Whether the launch groups, each (time item ...), are well formed; with measure, also
    // whether every item but a cake's child stands on the screen within tolerance pixels
    // across. Groups without items are together.
    [[nodiscard]] bool launchSpreadWithin(const Uval* groups, float tolerance, bool measure) const;

    // Writing show texts (ScriptPlayerWrite.cpp). Kind WriteSelection is the copy text of the
    // selected instances, WriteWholeShow the show text.
    static constexpr int32_t WriteSelection = 1;
    static constexpr int32_t WriteWholeShow = 2;
    // A new chain: for the show, the symbol script, then firstBurstTu, music, backgroundImage,
    // windVelocity, viewportHeightMeters, portraitOrientation, fireworks and launches; for the
    // copy, firstBurstTu, fireworks and launches. Items link by reference: their index in the
    // text.
    [[nodiscard]] Uval* writeScriptText(int32_t kind);
    // A new chain of ((definition tree) version) entries, one per definition the instances of
    // the kind use, in the order the text meets them; null when there is none.
    [[nodiscard]] Uval* collectSobInstancePcs(int32_t kind);
    // The default firework (2) of the show with the definition tree in its place: every
    // instance of it configured again with its own settings, while the show keeps all else (its
    // items with their launch positions, the undo lists, the hidden set, the selection, the
    // view, the voice cues and a recording); 1, changing nothing, when an instance does not
    // configure with the tree or the tree is of another id. 0 for a show without it.
    Result replaceDefaultFireworkDef(const Uval* definition);
    // Whether replaceDefaultFireworkDef would take the tree; the show is not touched.
    [[nodiscard]] bool defaultFireworkDefFits(const Uval* definition) const;

    // Undoable edits (ScriptPlayerEdits.cpp). Each edit command gathers its changes in one op
    // list and commits it as one undo record, or at its first failing step rolls the list back
    // whole and answers 1, leaving the Script, the selection and both lists as they were. A
    // customization that cannot be applied is such a step, as is a launch time past the longest
    // show: committing it would leave the item on its definition's defaults, its own settings
    // lost.
    // Undoes (redoes) the newest record, selecting what it brings back; 1 with nothing done when
    // there is none. The simulation is marked changed either way.
    Result undo();
    Result redo();
    // The instance takes the variation (null: none) at its own launch time. Where the variation
    // changes the default launch speed or gerb speed, the customized speed takes the new one and
    // keeps its aimed direction.
    Result setSobInstanceVariation(ScriptOpList* ops, SobInstance* instance, const Uval* variation);
    // The instances whose parent is parentId get their own settings again, which makes them take
    // up what the parent has just changed; the first failure's result.
    Result recustomizeChildren(ScriptOpList* ops, int32_t parentId);
    // recustomizeChildren for each int of the chain, in order.
    Result recustomizeChildrenOfParents(ScriptOpList* ops, const Uval* parentIds);
    // setSobInstanceVariation as one undo record; 1 for an unknown id or a failed change.
    Result setVariationStringFromAggregateVariationString(int32_t id, int32_t ignored,
                                                          const Uval* variation);

    // Inserting fireworks (ScriptPlayerInsert.cpp). Places a firework, or an aggregate whose
    // members the variation's component list describes ((numComponents N) and (component i
    // (zeb sobDefId version) [(variation ...)] [(customizations ...)] [(launchDelayTu t)]
    // [(chainInfo "...")])), as one undo record, adding first the definitions of extraDefinitions
    // (((tree) version) entries) and the fireworkDef tree that the Script lacks. The launch each
    // would fly with is written into its pcs. launchTime -1 is the player's time; with
    // timeIsEffectTime the time is that of the first effect. On success the player frees the
    // fireworkDef tree, the extra definitions and the variation; on failure (1) they stay with
    // the caller and the Script is as before: for showSteps not above 0, a launch time below -1,
    // a component list without its components or their ids, a definition that cannot be added or
    // made, or a member of the built-in test definition.
    Result insertSobInstance(Uval* fireworkDef, int32_t sobDefId, int32_t version, int32_t ignored,
                             Uval* variation, int32_t launchPosId, int32_t cueMarkerId,
                             bool isFieldChain, const wchar_t* chainInfo, const wchar_t* editInfo,
                             Uval* extraDefinitions, const Vec3& launchPosition, float aimHeight,
                             bool timeIsEffectTime, int32_t showSteps, int32_t randomSeed,
                             bool keepSeedLowBits, bool alignCueGroup, int32_t cueMarkerTime,
                             int32_t launchTime, float tilt);
    // launchInfo of a throw-away instance of the pcs (which uses up one unique id); 1 when it
    // cannot be made.
    Result launchInfoForPcs(int32_t sobDefId, const Uval* pcs, uint32_t launchTime, float aimHeight,
                            const Vec3& target, int32_t randomSeed, LaunchInfo* out) const;
    Result launchInfoForPcsDefault(int32_t sobDefId, const Uval* pcs, uint32_t launchTime,
                                   int32_t randomSeed, LaunchInfo* out) const;

    // Cakes and chains (ScriptPlayerCakes.cpp). makeChain makes the selected fireworks the
    // members of one new aggregate of the Cake definition (sobDefId must be 44): a cake, whose
    // members become device components, or a field chain, whose members keep their identity;
    // the aggregates among them are dissolved into it. breakApartCakeOrChain dissolves the
    // selected aggregates of the selector's definition, their members left loose or, where they
    // came from a cake inside the chain, in that cake again. Each is one undo record; 1, with
    // nothing changed, for an empty selection, nothing to make or break, or a failed step.
    Result makeChain(int32_t sobDefId, int32_t ignored, const Uval* variationTemplate,
                     uint32_t showEnd, const Uval* cueMarkers, bool alignCueGroups,
                     bool fieldChain);
    Result breakApartCakeOrChain(int32_t aggregateSelector, uint32_t showEnd,
                                 const Uval* cueMarkers, bool alignCueGroups);
    // What a new aggregate is made of. effectTime NoAggregateEffectTime sets no prefire; empty
    // texts set no caliber and no identity, which nameText's bindings give otherwise.
    static constexpr uint32_t NoAggregateEffectTime = 2147483647;
    struct NewAggregate {
        const Uval* variationTemplate = nullptr;
        int32_t randomSeed = 0;
        Vec3 launchPosition;
        Vec3 launchVelocity;
        int32_t id = -1;
        const wchar_t* caliberText = nullptr;
        uint32_t effectTime = NoAggregateEffectTime;
        uint32_t launchTime = 0;
        int32_t visibleSteps = 0;
        bool isFieldChain = false;
        const wchar_t* nameText = nullptr;
        int32_t launchPosId = 0;
        int32_t cueMarkerId = 0;
        std::vector<int32_t> memberIds;
        int32_t sobDefId = 44;  // the Cake
        const wchar_t* chainInfo = nullptr;
    };
    Result insertAggregateSobInstance(ScriptOpList* ops, const NewAggregate& aggregate,
                                      SobInstance** out);
    // The member takes the identity of the cake it came from (its name, product, vendor, user
    // data and caliber, or none where the cake has none; its prefire and category).
    Result takeOverCakeIdentity(ScriptOpList* ops, SobInstance* member, int32_t cakeId);
    Result makeDeviceComponent(ScriptOpList* ops, SobInstance* member);
    // One new cake per group of members that came from one cake, its id at the same index of
    // cakeIds; the members themselves are left to the caller.
    Result recreateCakesFromGroups(ScriptOpList* ops,
                                   const std::vector<ChainComponentGroup>& groups,
                                   std::vector<int32_t>* cakeIds);

    // Groups (ScriptPlayerGroups.cpp). A Group only holds items together: its members keep
    // their launch times, places, cue markers, chains and cakes, and launch as they did.
    // groupSelectedRoots makes the selected roots (two at least) the members of one new Group of
    // the variation template, which becomes the selection; ungroupSelectedGroups dissolves the
    // selected Groups, their members becoming roots again that take the Group's cue marker where
    // they have none. Each is one undo record; 1, with nothing changed, when there is nothing to
    // group or dissolve, or a step fails.
    Result groupSelectedRoots(const Uval* variationTemplate);
    Result ungroupSelectedGroups(uint32_t showEnd, const Uval* cueMarkers, bool alignCueGroups);

    // Settings and deletion (ScriptPlayerSettings.cpp), each one undo record; 1, with nothing
    // changed, when there is nothing to do or a step fails. deleteSelectedFireworks removes every
    // selected instance, with align re-timing the groups of their markers.
    // resetSelectedSobInstanceSettings takes the selected instances off their launch positions
    // and markers, empties their chain and edit info and drops their customizations, keeping
    // their links and launch times. clearIsFieldChain clears the flag of the instance and its
    // direct members. setPerInstanceState sets the edit info text. changeStateCharacter adds
    // (removes) the mark character to (from) the edit info of the selected instances, or with all
    // of every instance, which then become the selection; the character 0 is refused.
    Result deleteSelectedFireworks(uint32_t showEnd, const Uval* cueMarkers, bool align);
    Result resetSelectedSobInstanceSettings();
    Result clearIsFieldChain(int32_t id);
    Result setPerInstanceState(int32_t id, const wchar_t* text);
    Result changeStateCharacter(wchar_t character, bool add, bool all);
    Result addStateCharacter(wchar_t character, bool all);
    Result removeStateCharacter(wchar_t character, bool all);
    // The Script's icon preferences of the definition for the variation text.
    Result iconPreferences(int32_t sobDefId, const wchar_t* variationText, int32_t* outDelaySteps,
                           float* outPixelsPerMeter) const;

    // Timing (ScriptPlayerTiming.cpp). Edits keep launch times on a grid of 1/100 s: the time
    // rounded down (toward earlier times) onto it. The last start of a show is that of its last
    // whole step before showEnd; a show shorter than a step has none (the largest time).
    static constexpr int64_t EditGridTu = 18;
    [[nodiscard]] static int64_t downToEditGrid(int64_t t);
    [[nodiscard]] static int64_t lastStartBefore(uint32_t showEnd);
    // Sets the launch time of the instance (type 1) or of it and its direct children by as much
    // (type 2), each kept between 0 and the last start, and refits every aggregate above it to
    // launch with its first member and show until its last ends. 1 for another type, an unknown
    // id or a failed step.
    Result setSobInstanceLaunchTu(int32_t id, uint32_t launchTime, uint32_t showEnd, int32_t type);
    // Shifts every selected instance by shift Tu, each new time
    // rounded down to 18 Tu, not below 0 and not past the last start before showEnd; with snap a
    // root whose effect then falls on a (time id) marker of cueMarkers takes that marker (and
    // leaves its own), and with align the groups of the markers so met are re-timed. One undo
    // record; 1 for an empty selection or a failed step.
    Result moveSelectionInTime(int32_t shift, uint32_t showEnd, const Uval* cueMarkers, bool snap,
                               bool align);
    // Arranging (ScriptPlayerArrange.cpp): the selected roots, sorted (sort mode 1 by 6 m bins of
    // their x, 2 by their launch positions' names in the (id name) positions list, any other not
    // at all) into slots of equal ones, are spread over the positions of the pattern (1 and 2 a
    // line, 2 reversed; 3 and 4 a V from the middle out and back): their launch times by the
    // spacing in Tu (with autoSpacing over the roots' own span) and, with changeAngle, their
    // launch angles over -spread..spread degrees; resetSpeed gives each its default speed;
    // members follow their roots. One undo record; 1 for an empty selection or a failed step.
    Result arrangeSelection(float spacing, float spread, bool changeTime, bool changeAngle,
                            bool autoSpacing, int32_t pattern, int32_t sortMode, uint32_t showEnd,
                            const Uval* positions, bool resetSpeed);
    // The pattern's intervals between n positions, the time offset and the angle of position i.
    [[nodiscard]] static int32_t arrangeIntervalCount(int32_t n, int32_t pattern);
    [[nodiscard]] static float arrangeTimeOffset(int32_t i, int32_t n, int32_t pattern,
                                                 float spacing);
    [[nodiscard]] static float arrangeAngle(int32_t i, int32_t n, int32_t pattern, float spread);
    // -1, 0 or 1: roots first, then by the sort mode, reversed for pattern 2.
    [[nodiscard]] static int32_t compareArrangeItems(const ArrangeItem& a, const ArrangeItem& b,
                                                     int32_t sortMode, int32_t pattern);
    // The name symbol of the first (id name) entry of the id; null when none or no symbol.
    [[nodiscard]] static Symbol* launchPositionName(int32_t id, const Uval* positions);
    static void initArrangeItem(ArrangeItem* item, SobInstance* instance, float x,
                                Symbol* positionName);
    // One pass handing the roots down to the members; true when anything changed.
    static bool propagateArrangeRoots(std::vector<ArrangeItem>* items);
    // The launch velocity (moving) or fountain angle turned to the degrees from the vertical in
    // the x-y plane, its length kept; the launch velocity's length or the fountain speed set.
    // A missing binding is added after the pcs head, and markCustomized marks the path the
    // user's. Always 0.
    static Result setLaunchAngleInPcs(bool moving, Uval* pcs, float degrees, bool markCustomized);
    static Result setLaunchSpeedInPcs(bool moving, Uval* pcs, float speed, bool markCustomized);

    // Launch positions (ScriptPlayerLaunchPositions.cpp), from the page's lists of (position id
    // ...) entries. setSobInstanceLaunchPos puts the root of the instance (type 2: and its direct
    // members, by as much) on the launch position (0: none, where it stands); 1 for another
    // type, an unknown id, a root that cannot be found or a launch position not in the list.
    // attachToNearestLaunchPositions moves each selected root x by the first offset, then (mode
    // 1) onto the launch position of the id, or onto the one nearest on the screen (mode 2 any,
    // keeping its own when it is listed; mode 3 within the width, or the forced one it stands
    // on), its members following; 1 for an empty selection.
    Result setSobInstanceLaunchPos(int32_t id, int32_t launchPosId, int32_t ignored,
                                   const Uval* launchPositions, int32_t type);
    Result attachToNearestLaunchPositions(int32_t launchPosId, float widthMetres,
                                          float minimumWidthPixels, const float* offsets,
                                          const Uval* launchPositions, int32_t mode);
    // The launch position nearest across the screen to the world point: with a width, only
    // those within half the width (in metres, at least half the pixels) of it; the preferred one
    // at once, the forced one before any other. 1 when the point cannot be seen or none is left.
    Result nearestLaunchPosition(const Vec3& point, float widthMetres, float minimumWidthPixels,
                                 const Uval* launchPositions, int32_t preferredId, int32_t forcedId,
                                 int32_t* id, Vec3* position) const;
    Result nearestLaunchPositionAnyWidth(const Vec3& point, const Uval* launchPositions,
                                         int32_t preferredId, int32_t* id, Vec3* position) const;

    // Aiming (ScriptPlayerAiming.cpp). Sets the launch angle, in degrees from the vertical in the
    // x-y plane, of the instance and of those that turn with it by the kind: 1 the instance
    // alone (or an aggregate), 2 with its members, 3 with its parent and siblings, 5 with the
    // siblings of its chain component group; by type, members turn relative to their parent
    // (2 all, 3 those of cakes, 4 those of field chains). 1 for another kind or an unknown id.
    Result setSobInstanceLaunchAngle(int32_t id, float degrees, int32_t type, int32_t kind);
    // Aims the selected instance of the id so that the end of its flight (a shell's break, a
    // gerb's spark, a device's path to the ground) moves by the offset in metres: its launch
    // angle, snapped to snapDegrees for a mortar-compatible one, and, unless it is linked to
    // others or keepSpeed, its speed; a gerb that cannot reach the point throws straight up at
    // its own speed. The other selected instances turn and speed up as it did, or, when it is
    // not selected, are each aimed so. One undo record; 1 for an empty selection or an offset
    // or snap that is no number.
    Result aimSobInstanceAtPoint(const Vec3& offset, float snapDegrees, int32_t id, bool keepSpeed);

    // The flight-path tracer (ScriptPlayerTracer.cpp). beginDragSobInstance starts a trace of
    // the instance's path at screenSpeed pixels an advance (a device's whole path; a shell's to
    // the player's step unless wholePath); 1 for an unknown id, after which no points come.
    // dragSobInstancePosition gives the marker's screen point and whether it has reached the
    // end; 1 once an advance was asked after the end. endDragSobInstance advances the marker.
    Result beginDragSobInstance(int32_t id, bool wholePath, float screenSpeed);
    Result dragSobInstancePosition(Vec2* point, bool* finished);
    void endDragSobInstance();
    // The instance in flight whose traced path passes nearest to the click (a shell still at its
    // origin traced whole), with its sobDef id and point, and the nearest selected one (0, -1
    // and (0, 0) for none); 1 when no point was found or the speed is no positive number. The
    // tracer keeps the last trace.
    Result nearestSobInstancePoint(const Vec2& click, float screenSpeed, bool atOriginFlag,
                                   int32_t* id, int32_t* sobDefId, Vec2* point, int32_t* selectedId,
                                   int32_t* selectedSobDefId, Vec2* selectedPoint);
    // The same over the positions of each Pob in flight (kinds 0 to 3 that it has for the
    // flag), with the kind of the nearest; 1 with ids 0, kinds 0 and (0, 0) when none.
    Result nearestSobInstancePointInActiveShow(const Vec2& click, bool flag, int32_t* id,
                                               int32_t* kind, Vec2* point, int32_t* selectedId,
                                               int32_t* selectedKind, Vec2* selectedPoint) const;

    // Cue-marker lists (ScriptPlayerCueMarkers.cpp) of (time id) entries: the (time id) elements
    // of the first entry at the time or with the id, null when none; the noted markers of a
    // command, each at most once and newest first: noteCueMarker notes (time id) unless id is 0
    // or noted already, noteListedCueMarker the list's entry with the id when it holds one.
    [[nodiscard]] static const Uval* cueMarkerAt(const Uval* markers, int64_t time);
    [[nodiscard]] static const Uval* cueMarkerWithId(const Uval* markers, int32_t id);
    static void noteCueMarker(Uval** noted, int32_t time, int32_t id);
    static void noteListedCueMarker(Uval** noted, const Uval* markers, int32_t id);
    // Cue-marker edits (ScriptPlayerCueMarkers.cpp), each one undo record that also re-times the
    // groups of the markers it touched. The selected roots without a marker are attached to the
    // marker nearest their effect (launch plus prefire), with exactOnly only to one on it; the
    // selected roots with one are detached; one root is given a marker (0: none). 1, changing
    // nothing, for an empty selection or marker list, an id that is no root or already has the
    // marker, or a failed step. detachFromCueMarker detaches every instance of the marker (0:
    // of any), re-timing nothing; 1 when none was attached.
    Result attachToNearestCueMarkers(uint32_t showEnd, bool exactOnly, const Uval* cueMarkers,
                                     bool alignCueGroups);
    Result attachToExactCueMarkers(uint32_t showEnd, const Uval* cueMarkers, bool alignCueGroups);
    Result detachFromCueMarkers(uint32_t showEnd, const Uval* cueMarkers, bool alignCueGroups);
    Result setSobInstanceCueMarkerId(int32_t id, uint32_t showEnd, const Uval* cueMarkers,
                                     int32_t cueMarkerId, bool alignCueGroups);
    Result detachFromCueMarker(int32_t cueMarkerId);
    // Re-times, in the op list, the fireworks attached to each noted (time id) marker: each root
    // so that its effect falls on the time (with alignCueGroups the group's least prefire before
    // it, so the earliest effect does), kept at 0 or later and with its life and six steps more
    // before showEnd, and its members by as much, before showEnd. These side effects are not
    // selected by undo and redo. 1 at the first failing customization.
    Result retimeCueGroups(ScriptOpList* ops, const Uval* notedMarkers, uint32_t showEnd,
                           bool alignCueGroups);

private:
    friend ScriptPlayer* newScriptPlayer(PixelWindowApi*, int32_t, int32_t, int32_t, int32_t,
                                         int32_t, bool, bool, float, int32_t);
    struct ScriptDeleter {
        void operator()(Script* script) const;
    };

    ScriptPlayer() = default;

    // The steps of a recording (ScriptPlayerRecording.cpp). The sound recording begins with the
    // opening titles and ends with the closing ones, each frame 50 ms of sound.
    Result beginAudioRecording(const wchar_t* audioPath, float musicPan);
    Result endAudioRecording();
    void writeOpeningTitles();
    void writeClosingTitles();
    // Puts back what the recording took over.
    void restoreAfterRecording();
    // Whether a frame or the sound could not be written.
    [[nodiscard]] bool recordingWriteFailed() const;
    // Ends a recording with its files finished: restored and giving the sound back to a player
    // as stopRecording does, or, when the player is torn down, only letting go of everything.
    Result endRecording(bool restore);

    // When the Simulator reports a change of view: rebuild later and restart the statistics.
    void viewChanged(bool simulatorChanged);
    // Reading show texts (ScriptPlayerLoad.cpp). Where a paste dropped at the client x on the
    // launch position goes: that launch position's place and id, or, without one, the ground
    // under the drop at the nearest viewer's distance with id 0. False when nothing is there.
    bool dropTarget(float dropClientX, int32_t dropLaunchPosId, const Uval* launchPositions,
                    Vec3* target, int32_t* targetId) const;
    // Undoes the records an insertion or a paste committed, puts back the redo list it took out
    // before (redo), drops the definitions it added and selects again what was selected.
    void undoFailedInsertion(int32_t inserted, const std::vector<int32_t>& addedDefinitions,
                             const Uval* selection, Uval* redo);
    // Adds the definitions of the ((tree) version) entries that the Script lacks, their ids to
    // added; false at an entry that is no such pair or a definition the Script refuses.
    bool addMissingSobDefs(const Uval* definitions, std::vector<int32_t>* added);
    // Undoable edits (ScriptPlayerEdits.cpp): the op list recorded as one undo record and the
    // show marked changed; or rolled back, giving the failed command's 1.
    void commitEdit(ScriptOpList* ops);
    void recordEdit(ScriptOpList* ops);
    Result rollBackEdit(ScriptOpList* ops);
    // One instance aimed by the offset in the op list, with the change of its launch angle and
    // the ratio of its new speed to its old.
    Result aimSobInstance(ScriptOpList* ops, SobInstance* instance, const Vec3& offset,
                          float snapDegrees, bool keepSpeed, float* angleChange, float* ratio);
    // The instance given the launch entries (room for one more) and the mark of the user's path,
    // at its own time, in the op list.
    Result customizeLaunch(ScriptOpList* ops, SobInstance* instance, CustomizationEntry* entries,
                           int32_t count);
    // The instance's launch turned by the degrees in the x-y plane and its speed times the ratio:
    // a gerb device's fountain angle and speed, else its launch velocity; marked the user's.
    Result turnLaunch(ScriptOpList* ops, SobInstance* instance, float degrees, float ratio);
    // The instance on the launch position (0: none) at the position, in the op list.
    Result placeOnLaunchPosition(ScriptOpList* ops, SobInstance* instance, int32_t launchPosId,
                                 const Vec3& position);
    // The instance's cue marker set (0: none) in the op list, its id noted among the parents
    // (when given) whose members are to be re-customized.
    Result giveCueMarker(ScriptOpList* ops, SobInstance* instance, int32_t cueMarkerId,
                         Uval** parents);
    // The end of a cue-marker edit: the children of the parents re-customized, the noted markers'
    // groups re-timed, then committed; or rolled back.
    Result commitCueMarkerEdit(ScriptOpList* ops, const Uval* parents, const Uval* noted,
                               uint32_t showEnd, bool alignCueGroups);
    // The instances of the filter in launch order, and the selected ones in selection order,
    // taken before an edit changes what the walks would meet.
    [[nodiscard]] std::vector<SobInstance*> filteredInstances(int32_t filter) const;
    [[nodiscard]] std::vector<SobInstance*> selectedInstances() const;
    // The orientation, viewport height, wind, music and background image of an opened text.
    void readShowSettings(const Uval* tree);
    void invalidateUnlessHibernating();
    void invalidateUnlessSimulatorHibernating();
    void repaintNowUnlessHibernating();
    // One replay from the replay start step to the current step; the buffer's trail-definition
    // update count before it.
    uint32_t replayToCurrentStep();
    // The statistics and the log mark of an idle tick that played n steps.
    void countFrameStatistics(uint32_t n);
    void logIdleMark(uint32_t n) const;
    // The launches of the step (ScriptPlayerLaunch.cpp).
    void launchSobInstancesAtStep(uint32_t step);
    void countDownPobs();
    // Puts the child ids of the parent whose chain component group text matches into the set.
    void hideChainComponentGroup(const SobInstance& instance);

    FlightTracer tracer_;
    PlayerRecordingState recording_;
    std::unique_ptr<RecordingVideo> recordingVideo_;  // while a recording writes frames
    int32_t hiddenSetChangeCount_ = 0;
    PixelWindowApi* client_ = nullptr;
    Pob* pobs_ = nullptr;  // one reference each, newest first
    int32_t pobListChangeCount_ = 0;
    int32_t serial_ = 0;
    bool initialised_ = false;
    std::unique_ptr<IntHashTable> hiddenSet_;  // id -> true
    Stepper playClock_;
    std::unique_ptr<Simulator> simulator_;
    int32_t debugMode_ = 0;
    bool needsUpdate_ = false;
    std::unique_ptr<Script, ScriptDeleter> script_;
    bool portraitAspect_ = false;
    float sceneHeight_ = 0.0f;
    uint32_t framesCounted_ = 0;
    uint32_t multiStepFrames_ = 0;
    double smoothSeconds_ = 0.0;
    uint32_t statisticsSeconds_ = 0;
    double smoothness_ = 1.0;
    Stepper secondClock_;
    int32_t updateMode_ = ScriptPlayerPause;
    int32_t time_ = 0;
    Symbol* music_ = nullptr;
    Symbol* backgroundImage_ = nullptr;
    Symbol* loadedBackgroundImage_ = nullptr;  // the one the Simulator has
    std::unique_ptr<SoundPlayer> soundPlayer_;
    bool playerOption_ = false;
    UvalOwner cueSounds_;
    UvalOwner cueTrack_;
    Uval* cueCursor_ = nullptr;  // into cueTrack_
    int32_t lastCueStep_ = -1;
};

// The life in steps that a shell of the def is launched with for the seeds: its randomised
// duration, less the break seed's two low bits (never below 2) when the def breaks.
int32_t LaunchCountOf(const ShellDef& shellDef, int32_t valuesSeed, int32_t breakSeed);

// A constructed player with the next serial number, in pause mode. The engine passes clock mode
// 1 (real time) and script kind 4 (an empty show); a show opened from a file starts hibernating.
ScriptPlayer* newScriptPlayer(PixelWindowApi* client, int32_t viewWidth, int32_t viewHeight,
                              int32_t debugMode, int32_t clockMode, int32_t scriptKind,
                              bool portraitAspect, bool startHibernating, float sceneHeight,
                              int32_t bottomMargin);
// Tears the player down and frees it; nothing for null.
void deleteScriptPlayer(ScriptPlayer* player);
