// FireworksApp: the application the plug-in and the player program drive. It owns the show
// engine, its record of every open show (OpenShow), the requests that wait on the engine and the
// one event that waits for the page, and it draws through its pixel window. The operations of
// FireworksAppApi are its interface; the commands of its menus and the callbacks of its requests
// are its own operations below.
//
// The application's files: FireworksApp.cpp (the object, the tick, events, requests and undo),
// FireworksAppShows.cpp (open shows, files and open-show requests), FireworksAppEditing.cpp
// (launch positions, cue markers, inserting and the engine's editing), FireworksAppQueries.cpp
// (the selection, sob instances, iteration and views, forwarded to the engine),
// FireworksAppPosters.cpp, FireworksAppIcons.cpp and FireworksAppMusic.cpp (poster images, the
// icons of fireworks and the music written to a file), and the editing commands:
// FireworksAppCommands.cpp (copy, cut, select all, variations, firework information),
// FireworksAppCakes.cpp, FireworksAppGroups.cpp, FireworksAppLaunchPositions.cpp and
// FireworksAppCueMarkers.cpp; the play mode at a show's end: FireworksAppPlayMode.cpp.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "app/AppEvent.h"
#include "app/FireworksAppApi.h"
#include "app/OpenShow.h"
#include "app/OpenShowControls.h"
#include "controls/TimelineScrollImages.h"
#include "platform/PixelWindowClientApi.h"

class FireWindowApi;
class MusicRequest;
class PixelWindowApi;
class RequestApi;
class StringLocalizer;
class VideoRecording;

class FireworksApp final : public FireworksAppApi, public PixelWindowClientApi {
public:
    // The application over the engine, which it owns, drawing through the window, which it does
    // not own; it becomes the window's client.
    FireworksApp(PixelWindowApi* window, FireWindowApi* engine);

    // The application's own operations.
    // The window's client size; 0 by 0 without a window.
    [[nodiscard]] WindowSize clientSize() const;
    // The event the page takes next; tests and the menus set it directly. The requests to make
    // a show's voice cues again and the word that the application is idle wait behind it, and
    // become the pending event once the page has taken it.
    [[nodiscard]] AppEvent& pendingEvent() { return pendingEvent_; }
    // The record of the show; null for a show that is not open.
    [[nodiscard]] OpenShow* openShowFor(ShowId show);
    // Makes the record of a show the engine has just opened.
    OpenShow& newOpenShow(ShowId show);
    // Whether the user may edit now: the application is not busy and no show is being recorded.
    [[nodiscard]] bool mayEdit();
    // A new empty show, which becomes the active one, and its record; null when refused or when
    // the engine makes no show.
    OpenShow* newShowCommand();
    // 0, or 1 when the user may not edit or no show is active.
    Result closeActiveShow();
    // A launch position at the next default place on the active show, selected; 0, or 1 when
    // refused.
    Result addLaunchPositionCommand();
    // The firework of the definition, version and variation text: dropped where the left button
    // is released when the button is down over the show's view, else requested at the view's
    // origin; it becomes the only selected item once its definition arrives. 1 when refused.
    Result insertFirework(ShowId show, int32_t sobDefId, int32_t version, const wchar_t* variation);
    // Puts the request on the list, which owns it from now on.
    void registerRequest(RequestApi* request, RequestId engineRequestId);
    // The page is told that the show changed.
    void postShowChangeNotification(ShowId show);
    // The page is asked to make the show's voice cues again: the show opened, or its cue markers
    // changed.
    void postVoiceCueTrackUpdateRequest(ShowId show);
    // An app-level undo record on the show; nothing for a show that is not open (the tree is
    // freed).
    void recordAppUndoRecord(ShowId show, Symbol* operation, Uval* tree);
    // An insert the application made goes to the show's selected launch position.
    void adjustInsertRequestResult(ShowId show, RequestId request);
    // The show's length, capped at the longest show.
    void setShowDuration(ShowId show, Tu duration);
    [[nodiscard]] int32_t numRequests() const { return static_cast<int32_t>(requests_.size()); }
    // The show as it stands at the time in the pixmap, every pixel opaque; 1 for an unknown show.
    Result renderShowAtTime(ShowId show, Tu time, const Pixmap& pixmap);
    // Saves the show as a show file at the path, which becomes the show's, and names it after the
    // file in the window's show menu; 1, with the reason logged, when it cannot be saved there.
    Result saveShowToFile(ShowId show, const wchar_t* path);
    // Starts writing the named music of the sound folder, duration Tu of it, to a WAV file at
    // the path; the ticks write it, 1,000 ms each. 1 while a music request is pending or a show
    // is being recorded, and for music that cannot be read or a file that cannot be made.
    Result startMusicRequest(Symbol* music, Tu duration, const wchar_t* path);

    // The editing commands of the menus and the page, on the active show (FireworksAppCommands.cpp,
    // FireworksAppCakes.cpp, FireworksAppLaunchPositions.cpp, FireworksAppCueMarkers.cpp). Each
    // gives 0, or 1 with nothing changed when the user may not edit, no show is active or the
    // engine refuses.
    // The selection into the copy buffer; cut deletes it afterwards.
    Result copyCommand();
    Result cutCommand();
    // Clears the selection, then selects every sob instance (with a flag set, only those that
    // pass the hidden-set filter).
    Result selectAll(bool checkHidden, bool checkLaunchable);
    // Selects instead every visible sob instance that was not selected, as Select All Visible
    // chooses them.
    Result invertSelection();
    // The selection made into a cake or a chain of the aggregate definition, or the selected cakes
    // and chains broken apart.
    Result makeCakeCommand();
    Result makeChainCommand();
    Result breakApartCommand();
    // The selected roots grouped into one Group (two at least), or the selected Groups dissolved
    // (FireworksAppGroups.cpp); the members keep their times, places and cue markers.
    Result groupCommand(ShowId show);
    Result ungroupCommand(ShowId show);
    // The selection's only sob instance, else its single cake or chain; -1 for neither.
    SobInstanceId activeShowSingleSelectedSobInstanceId();
    Result setActiveShowFireworkIdAndVariationString(SobInstanceId id, const wchar_t* variation);
    // The entries of a parsed variation text as a new chain of label bindings the caller owns;
    // false, with none, when an entry is no list headed by a label.
    static bool newLabelBindingList(const Uval* entries, Uval** bindings);
    // Removes the only selected launch position; the fireworks on it lose it.
    Result removeSelectedLaunchPosition();
    // A cue marker at the playhead (on the grid of 18 Tu); the one nearest the playhead within
    // half the snap distance removed; every cue marker removed. A removal detaches the fireworks
    // attached to what it removes.
    Result addCueMarkerAtPlayhead();
    Result removeCueMarkerNearPlayhead();
    Result deleteAllCueMarkers();
    // The cue marker of the iteration's current sob instance, 0 when it has none.
    Result sobInstanceIteratorCueMarkerId(ShowId show, CueMarkerId* id);

    // FireworksAppApi.
    void releaseFireworksAppApi() override;
    FireworksApp* fireworksApp() override { return this; }
    FireworksEngineApi* fireworksEngineApi() override { return engine_; }
    PixelWindowClientApi* pixelWindowClientApi() override { return this; }
    Result setViewSize(WindowSize size) override;
    void tick() override;
    bool eventPending() override;
    void nextEvent(AppEvent* event) override;
    void noteEditOperation() override;
    Result resetLocalizer() override;
    Result setLocalizerTranslations(const wchar_t* text) override;
    ShowId newShow() override;
    Result closeShow(ShowId) override;
    int32_t numOpenShows() override;
    ShowId activeShowId() override;
    Result setActiveShow(ShowId) override;
    int32_t showChangeCount(ShowId) override;
    Result newSerializedShow(ShowId, char** bytes, int32_t* length) override;
    Result openTempShow(const wchar_t* filePath, const wchar_t* showPathname,
                        int32_t taskMode) override;
    RequestId addOpenShowRequest(const char* bytes, int32_t byteCount, int32_t taskMode) override;
    bool openShowRequestReady(RequestId) override;
    ShowId completeOpenShowRequest(RequestId, wchar_t* buffer, int32_t capacity) override;
    Result getPathname(ShowId, wchar_t* buffer, int32_t capacity) override;
    Symbol* showPathname(ShowId) override;
    Result showAttributeValue(ShowId, const wchar_t* name, int32_t textForm,
                              GrowBuffer* text) override;
    Result setEphemeralProperty(ShowId, const wchar_t* name, const wchar_t* value) override;
    bool heightsConstrainedByCaliber(ShowId) override;
    bool randomnessInBurstTimes(ShowId) override;
    bool firingSystemUnitAddressesInVoiceCues(ShowId) override;
    Result setBirdsEyeViewOn(ShowId, bool on) override;
    Result playheadTimelineFraction(ShowId, float* fraction) override;
    Result setMusic(ShowId, Symbol* music) override;
    Symbol* getMusic(ShowId) override;
    Result setBackgroundImage(ShowId, Symbol* image) override;
    const wchar_t* getPrerollImage(ShowId) override;
    const wchar_t* getEndrollImage(ShowId) override;
    const wchar_t* getLogoImage(ShowId) override;
    Result undo(ShowId) override;
    Result redo(ShowId) override;
    int32_t numUndoRecords(ShowId, int32_t whenUnknown) override;
    SobInstanceId selectedEditableSobInstanceId(ShowId) override;
    SobInstanceId singleNonAggregateSobInstanceIdInSelectionSet(ShowId) override;
    SobInstanceId singleNonAggregateOrCakeOrChainSobInstanceIdInSelectionSet(ShowId) override;
    SobInstanceId selectionSetSobInstanceId(ShowId, int32_t index) override;
    SobInstanceId rootSobInstanceIdFromSobInstanceId(ShowId, SobInstanceId) override;
    bool selectionSetEmpty(ShowId) override;
    Result clearSelectionSet(ShowId) override;
    Result addToSelectionSet(ShowId, SobInstanceId, bool checkHidden,
                             bool checkLaunchable) override;
    Result removeFromSelectionSet(ShowId, SobInstanceId, bool checkHidden,
                                  bool checkLaunchable) override;
    Result copy(ShowId) override;
    Result paste(bool flag) override;
    Result newCopyBufferItems(Uval** items) override;
    Result makeChain(ShowId) override;
    Result aggregateSelectedItemsAsCake(ShowId) override;
    Result breakApartCakeOrChain(ShowId) override;
    Result convertToInsertedFactoryFireworks(ShowId) override;
    RequestId addInsertRequest(ShowId, int32_t sobDefId, int32_t version, int32_t clientX,
                               int32_t clientY, const wchar_t* variation,
                               const wchar_t* name) override;
    bool insertRequestReady(ShowId, RequestId) override;
    Result completeInsertRequest(ShowId, RequestId, wchar_t* buffer, int32_t capacity) override;
    int32_t sobDefId(ShowId, SobInstanceId) override;
    Result variationString(ShowId, SobInstanceId, int32_t textForm, wchar_t* buffer,
                           int32_t capacity) override;
    Result redactedVariationString(ShowId, SobInstanceId, int32_t textForm, wchar_t* buffer,
                                   int32_t capacity) override;
    Result variationStringTemplate(ShowId, SobInstanceId, int32_t textForm, wchar_t* buffer,
                                   int32_t capacity) override;
    Result newFactoryAggregateVariationStringAndSobDefIdFromSelectedItems(
        ShowId, int32_t textForm, int32_t* sobDefId, GrowBuffer* text) override;
    Result setFireworkIdAndVariationStringFromAggregateVariationString(
        ShowId, SobInstanceId, int32_t textForm, int32_t value, const wchar_t* variation) override;
    Result setPerInstanceState(ShowId, SobInstanceId, const wchar_t* text) override;
    Result perInstanceState(ShowId, SobInstanceId, wchar_t* buffer, int32_t capacity) override;
    Result sobInstancePrefireTu(ShowId, SobInstanceId, Tu* prefireTu) override;
    Result sobInstanceLaunchTu(ShowId, SobInstanceId, Tu* launchTu) override;
    Result sobInstanceAggregationRole(ShowId, SobInstanceId, int32_t* role) override;
    Result sobInstanceParentSobInstanceId(ShowId, SobInstanceId, SobInstanceId* parent) override;
    bool sobInstanceHasMortarCompatibleCategory(ShowId, SobInstanceId) override;
    Result setSobInstanceLaunchAngle(ShowId, SobInstanceId, float degrees) override;
    Result setSobInstanceLaunchPos(ShowId, SobInstanceId, LaunchPosId) override;
    Result setSobInstanceCueMarkerId(ShowId, SobInstanceId, CueMarkerId) override;
    Result setSobInstanceLaunchTu(ShowId, SobInstanceId, Tu launchTu) override;
    Result getLaunchInfoFromPrecursor(ShowId, SobInstanceId, int32_t value, GrowBuffer* text,
                                      int32_t textForm) override;
    LaunchPosId addLaunchPosition(ShowId, const Vec3* position, const wchar_t* data) override;
    Result launchPosProperties(ShowId, LaunchPosId, Vec3* position, wchar_t* name,
                               int32_t nameCapacity, wchar_t* data, int32_t dataCapacity) override;
    Result setLaunchPosProperties(ShowId, LaunchPosId, const wchar_t* name, const Vec3& position,
                                  const wchar_t* data) override;
    void updateCurrentLaunchPosition(ShowId) override;
    Result clientPosFromPos(ShowId, const Vec3& position, WindowPoint* client) override;
    Result posAtDepthUnderPos(ShowId, float depth, Vec2 screenPoint, Vec3* position) override;
    Result launchPosClientBucketWidth(ShowId, const Vec3& position, int32_t* width) override;
    void groundClientRect(ShowId, WindowPoint* origin, WindowSize* size) override;
    Result cueMarkerIdToCueMarkerNumberMap(ShowId, int32_t textForm, GrowBuffer* text) override;
    Result cueMarkerNumberFromCueMarkerId(ShowId, CueMarkerId, int32_t* number) override;
    void sobInstanceIteratorReset(ShowId, int32_t filterKind, bool noteCakes) override;
    void sobInstanceIteratorNext(ShowId) override;
    Result sobInstanceIteratorIdAndGenerationNumber(ShowId, SobInstanceId* id,
                                                    int32_t* generation) override;
    Result sobInstanceIteratorSobInstanceId(ShowId, SobInstanceId* id) override;
    Result sobInstanceIteratorSobInstance(ShowId, SobInstance** instance) override;
    Result sobInstanceIteratorLaunchPosId(ShowId, LaunchPosId* id) override;
    Result sobInstanceIteratorGetSelected(ShowId, bool* selected) override;
    Result sobInstanceIteratorAggregationRole(ShowId, int32_t* role) override;
    Result sobInstanceIteratorParentSobInstanceId(ShowId, SobInstanceId* parent) override;
    Result sobInstanceIteratorRefreshGenerationNumber(ShowId) override;
    Result GetFireworkInfo(ShowId, GrowBuffer* text, int32_t textForm) override;
    Result renderPosterImages(Pixmap* pixmaps, Tu* times, int32_t count) override;
    RequestId addIconRenderRequest(int32_t sobDefId, int32_t frame, const wchar_t* variation,
                                   const wchar_t* outputPath, float scale, int32_t value) override;
    bool iconRenderRequestReady(RequestId) override;
    Result completeIconRenderRequest(RequestId, uint8_t* buffer, int32_t size, int32_t* length,
                                     int32_t value, float scale) override;
    Result completeIconInsertRequest(RequestId, wchar_t* buffer, int32_t capacity) override;
    double musicRequestProgress(bool flag) override;
    Result completeMusicRequest(bool flag) override;
    Result cancelMusicRequest(bool flag) override;
    Result unimplementedTwoArgumentOperation(int32_t, int32_t) override { return 1; }
    Result unimplementedThreeArgumentOperation(int32_t, int32_t, int32_t) override { return 1; }
    Result unimplementedFourArgumentOperation(int32_t, int32_t, int32_t, int32_t) override {
        return 1;
    }

    // PixelWindowClientApi (FireworksAppUi.cpp): the active show's frame with its timeline and
    // controls over it; the mouse to the controls, the timeline and a drag-and-drop insertion,
    // the keys to the engine's debug keys, menu commands to runMenuCommand.
    void render(const Pixmap& pixmap) override;
    void onUiEvent(const UiEvent& event) override;
    int32_t cursorShape(int32_t modifiers, int32_t buttons, WindowPoint point) override;

    // The interactive side (FireworksAppUi.cpp, FireworksAppMenus.cpp).
    // Where the active show's parts lie in a client area: the view (the sky) above, the
    // timeline's strip at the bottom. False without an active show that has controls.
    struct ShowLayout {
        WindowPoint viewOrigin;
        WindowSize viewSize;
        int32_t timelineTop = 0;
        int32_t timelineHeight = 0;
    };
    bool activeShowLayout(WindowSize client, ShowLayout* layout);
    // Carries out the menu command of the id (MenuCommands, or a show's item in the show menu):
    // 0, or 1 when it is refused, not available or unknown (logged).
    Result runMenuCommand(int32_t commandId);
    // The show's item in the window's show menu, when the window has menus.
    void addShowMenuItem(OpenShow& record);
    // The same two cue-marker commands on the show the player buttons and menus act on.
    Result addCueMarkerAtPlayhead(ShowId show);
    Result removeCueMarkerNearPlayhead(ShowId show);
    // Nothing to adjust once an insert is done: 0.
    Result afterInsertRequest() { return Ok; }
    // What playing does at the end of a show (FireworksAppPlayMode.cpp): one-shot, the default,
    // stops there; looping starts the show again from its beginning and plays on. The window's
    // menu items of the two commands show which is on.
    void setLooping(bool looping);
    [[nodiscard]] bool looping() const { return looping_; }
    // Plays the show, from its beginning when the playhead stands at its end.
    Result startPlaying(ShowId show);

    // The menu's video and cue-marker import (FireworksAppVideo.cpp,
    // FireworksAppWavCueMarkers.cpp).
    // Records the active show, all of it, to a video at the path (null: defaultVideoPath); the
    // ticks write and finish it, and its end is logged. 1 for a show that is not open and active;
    // 1 with a log line when it is empty, a show records already, or the engine cannot record to
    // the file.
    Result makeVideo(ShowId show, const wchar_t* path);
    // A new file in the data directory's recordings folder for a video of the show, named after
    // its file; empty when there is none to be had.
    [[nodiscard]] std::wstring defaultVideoPath(ShowId show);
    // The cue points of the WAV file at the path become cue markers of the show, on the grid of
    // CueMarkerTime, leaving out the times a marker holds already, as one undo step. 1, with
    // nothing changed, when the user may not edit; with a log line too when no file is named, it
    // cannot be read as a WAV file or it has no new cue points.
    Result importCueMarkersFromWavFile(ShowId show, const wchar_t* path);

private:
    // Releases the application through releaseFireworksAppApi alone.
    ~FireworksApp() override;

    struct RequestReleaser {
        void operator()(RequestApi* request) const;
    };
    using OwnedRequest = std::unique_ptr<RequestApi, RequestReleaser>;
    struct MusicRequestDeleter {
        void operator()(MusicRequest* request) const;
    };

    // A firework waiting for the left button's release over the view.
    struct PendingDrop {
        ShowId show = ShowIdNull;
        int32_t sobDefId = 0;
        int32_t version = 0;
        std::wstring variation;
    };

    // The request of the id, taken off the list; null for none.
    OwnedRequest takeRequest(RequestId id);
    [[nodiscard]] RequestApi* findRequest(RequestId id);
    void completeReadyRequests();
    // The show's length in whole steps for the engine's edits: its set duration, else the
    // longest show.
    [[nodiscard]] int32_t showSteps(ShowId show);
    [[nodiscard]] uint32_t showEndTu(ShowId show) {
        return static_cast<uint32_t>(showSteps(show)) * 90u;
    }
    // The view's part of the client area.
    bool viewClientRect(ShowId show, WindowPoint* origin, WindowSize* size);
    // Starts opening the show file's bytes under the path name: the request's id, 0 when the
    // engine refused it. A manual request waits for the page to complete it.
    RequestId startOpenShowRequest(const char* bytes, int32_t byteCount, int32_t taskMode,
                                   const wchar_t* pathname, bool manual);
    // A left button released over the view drops the firework waiting for it there.
    void followDrop(const UiEvent& event);
    // Asks the engine to insert at a client point; the engine's request id, 0 when refused.
    RequestId requestInsert(ShowId show, int32_t sobDefId, int32_t version, WindowPoint client,
                            const wchar_t* variation, const wchar_t* name);
    // An edit the engine made, when its result is Ok: its undo lives in the engine's list, so the
    // show's record gets a nop. Gives 1 for any other result.
    Result noteEngineEdit(ShowId show, Result result);
    // Undoes or redoes one record of the show; from and to are its undo and redo lists in the
    // direction of the step.
    Result stepAppUndo(ShowId show, bool undoing);
    // The tick's work for the icon application (none when this is it) and for the music.
    void tickIconApplication();
    void writeMusic();
    // Whether requests, music or a recording are under way.
    [[nodiscard]] bool working() const;
    // Once the work of earlier ticks is all done, the page is to hear that the application is
    // idle.
    void followWork();
    // With no event pending, the oldest waiting request of a show still open becomes the
    // pending event, else the idle event (about the active show).
    void promoteWaitingEvent();
    // The aggregate of the selection: a cake or a chain.
    Result makeAggregate(ShowId show, bool chain);
    // The edit the command made, when the engine's result is Ok: a nop record, the view redrawn
    // and the page told.
    Result noteEngineCommand(ShowId show, Result result);
    // The record's own state was changed by the operation (edited, undone or redone): it is to be
    // saved, and a change of its cue markers asks the page for the voice cues again.
    void noteAppStateChanged(OpenShow& record, Symbol* operation);
    // An edit of the show's record done: the record of the state before it kept, the page told
    // and the view redrawn.
    Result noteAppEdit(OpenShow& record, AppUndoRecord before);
    // The fireworks standing on the launch position from put on to (0: on none), as one engine
    // step; engineStep tells whether there were any. 1, with nothing changed, when the engine
    // refuses one.
    Result moveSobInstancesOnLaunchPosition(ShowId show, LaunchPosId from, LaunchPosId to,
                                            bool* engineStep);
    // A launch-position edit made on the record: the fireworks on from moved to to, and the edit
    // noted; when the engine refuses, the launch positions are put back as before and 1 given.
    Result finishLaunchPositionEdit(OpenShow& record, LaunchPosId from, LaunchPosId to,
                                    AppUndoRecord before);
    // The fireworks attached to the cue marker (0: to any) detached as one engine step; false
    // when none was attached.
    bool detachFromCueMarker(ShowId show, CueMarkerId id);
    // The cue marker at the time of the insert, which it gets attached to; 0 for none.
    [[nodiscard]] CueMarkerId cueMarkerAt(ShowId show, Tu time);

    PixelWindowApi* window_;
    FireWindowApi* engineOwner_;
    FireworksEngineApi* engine_;
    std::vector<std::unique_ptr<OpenShow>> openShows_;
    // Newest first.
    std::vector<OwnedRequest> requests_;
    AppEvent pendingEvent_;
    // Shows whose voice cues the page is to make again, oldest request first, and whether the
    // page is to hear that the application went idle; each waits until no other event does.
    std::vector<ShowId> voiceCueTrackRequests_;
    bool idleRequest_ = false;
    // Whether requests, music or a recording were under way at the end of the last tick, or have
    // begun since.
    bool working_ = false;
    StringLocalizer* localizer_ = nullptr;
    StringLocalizer* previousLocalizer_ = nullptr;
    PendingDrop pendingDrop_;

    // The interactive side's own state (FireworksAppUi.cpp).
    // What the left button is doing on the timeline: dragging the thumb or the playhead, or
    // held after pressing an item (which it selected).
    enum class TimelineDrag { None, Thumb, Playhead, Item };
    [[nodiscard]] const TimelineImages& timelineImages();
    void followPointer(WindowPoint point, bool leftDown, bool doubleClick);
    void followTimeline(OpenShow& record, const ShowLayout& layout, WindowPoint point,
                        bool leftDown, bool doubleClick);
    // A pressed timeline item becomes the show's only selected item; a double-clicked one is
    // also handed to the page to edit, as the menu's Edit Simulation does.
    void pressTimelineItem(ShowId show, SobInstanceId id, bool doubleClick);
    // Whether the thumb or the playhead is being dragged.
    [[nodiscard]] bool draggingTimeline() const;
    void pressPlayerButton(ShowId show, OpenShowControls& controls, int32_t button);
    void setPlayhead(ShowId show, Tu time);
    // Simulation update mode 2 while the user drags, 1 otherwise; the simulation is rebuilt on
    // a change.
    void setInteractive(bool interactive);
    // The timeline of the active show follows the show's length and reads the music's levels.
    void updateTimeline();
    void refreshShowMenu();
    Result deleteSelectedCommand(ShowId show);
    // Select all or invert the selection: the selection cleared, then the sob instances chosen
    // selected (with invert, only those that were not selected).
    Result reselect(bool invert, bool checkHidden, bool checkLaunchable);
    // The show's length: its own when the page set one, else as far as its fireworks reach; 0
    // for a show with nothing in it.
    [[nodiscard]] Tu showLengthTu(const OpenShow& record) const;
    // After the engine's tick: the active show playing past its end stops there or, looping,
    // starts again.
    void followShowEnd();
    void refreshPlayModeChecks();
    // The cue markers as the engine and the timeline take them, in time order.
    [[nodiscard]] std::vector<TimelineCueMarker> timelineCueMarkers(const OpenShow& record) const;

    std::unique_ptr<TimelineScrollImages> scrollImages_;
    // The pointer at the last mouse event, and whether the left button was down.
    WindowPoint pointer_;
    bool leftDown_ = false;
    TimelineDrag timelineDrag_ = TimelineDrag::None;
    // The timeline item under the pointer, whose details the timeline draws; null for none.
    SobInstanceId hoveredItem_ = SobInstanceIdNull;
    int32_t dragStartX_ = 0;
    uint32_t dragStartScroll_ = 0;
    int32_t scrollBarPart_ = TimelineScrollBarNone;

    bool looping_ = false;

    // The music being written (FireworksAppMusic.cpp).
    std::unique_ptr<MusicRequest, MusicRequestDeleter> musicRequest_;

    // The menu's recording (FireworksAppVideo.cpp), followed after each tick of the engine.
    void followVideoRecording();
    std::unique_ptr<VideoRecording> videoRecording_;
};

// The application on the window, with its engine; when a pathname is given, the show file it
// names starts opening. Null when the engine cannot be made.
FireworksAppApi* NewFireworksApp(PixelWindowApi* window, WindowSize clientSize,
                                 const wchar_t* showPathname);
// Releases the separate application that renders the icons of fireworks, made by the first icon
// request, and its window; nothing when there is none.
void ReleaseIconFireworksApp();
