// FireworksAppApi: the application's operations, as the plug-in, its page's script methods and
// the stand-alone player reach them. The application object implements them all, over its
// engine (fireworksEngineApi); the plug-in's test double implements them with fixed answers. The
// interface has no behaviour of its own: every operation is pure.
//
// The operations keep the fixed slot order below (the slot number stands before each); a new
// operation takes the next free slot after the last, never one in between. The destructor is
// protected: the application is released through releaseFireworksAppApi, which frees what it
// owns (shows, requests, images, localizer, engine) and then the object.
//
// Conventions. The first argument of a show operation is a show id; an unknown show gives the
// operation's failure value (1 for a status, -1 for an id, false, null, or nothing). Status
// results are 0 (Ok) or 1. Operations that share a name with an engine operation do what the
// engine's does, for the same show. Sob instances are named by id, -1 for none; launch positions
// and cue markers by their ids, 0 for none; times are in Tu (1/1800 s). Texts are the system's
// wide texts: what the page gives arrives one UTF-8 byte per character (a Utf8Wcs) and what goes
// back to it is written the same way. Out texts go into the caller's buffer of capacity
// characters, NUL included, or into a GrowBuffer, which grows; a text that does not fit gives 1
// and leaves the buffer as it was, never a cut text. Text forms are those of the value printer:
// 1 the page's JSON-style text, any other value S-expression text. Out arguments are written only
// on success. Messages for the page begin with a key in braces.
#pragma once

#include <cstdint>

#include "app/AppIds.h"
#include "engine/EngineIds.h"
#include "maths/Common.h"
#include "maths/Vec2.h"
#include "maths/Vec3.h"
#include "pixmaps/WindowPoint.h"

class FireworksApp;
class FireworksEngineApi;
class GrowBuffer;
class PixelWindowClientApi;
class SobInstance;
class Uval;
struct AppEvent;
struct Pixmap;
struct Symbol;

class FireworksAppApi {
public:
    FireworksAppApi(const FireworksAppApi&) = delete;
    FireworksAppApi& operator=(const FireworksAppApi&) = delete;

    // The application object (slots 0-8).
    // Tears the application down and frees it; the pointer is dead afterwards.
    /* 0 */ virtual void releaseFireworksAppApi() = 0;
    // The implementing application itself, for the operations of its own.
    /* 1 */ virtual FireworksApp* fireworksApp() = 0;
    /* 2 */ virtual FireworksEngineApi* fireworksEngineApi() = 0;
    // What the application's window draws with and sends its input to.
    /* 3 */ virtual PixelWindowClientApi* pixelWindowClientApi() = 0;
    // The window's client area changed to this size.
    /* 4 */ virtual Result setViewSize(WindowSize size) = 0;
    // The timer's work: frame logging, the icon application, music writing, completing the
    // requests that are ready, the shows' pending work and the engine's idle tick.
    /* 5 */ virtual void tick() = 0;
    // Whether an event waits for the page: only in user-interaction mode 5, and only for a show
    // that is open or for none.
    /* 6 */ virtual bool eventPending() = 0;
    // Hands over the pending event and clears it; an event of null kind when none is pending.
    /* 7 */ virtual void nextEvent(AppEvent* event) = 0;
    // An edit was made: the menus and the page's view of the show follow it.
    /* 8 */ virtual void noteEditOperation() = 0;

    // Translations of keyed texts (slots 9-10).
    // A fresh, empty localizer becomes current in place of the application's one.
    /* 9 */ virtual Result resetLocalizer() = 0;
    // Adds the pairs of keys and translations of the text, separated by "##".
    /* 10 */ virtual Result setLocalizerTranslations(const wchar_t* text) = 0;

    // Open shows and open-show requests (slots 11-23).
    // A new empty show, which becomes the active one; -1 when none can be opened.
    /* 11 */ virtual ShowId newShow() = 0;
    /* 12 */ virtual Result closeShow(ShowId) = 0;
    /* 13 */ virtual int32_t numOpenShows() = 0;
    // -1 when no show is open.
    /* 14 */ virtual ShowId activeShowId() = 0;
    /* 15 */ virtual Result setActiveShow(ShowId) = 0;
    // Changes whenever the show changes.
    /* 16 */ virtual int32_t showChangeCount(ShowId) = 0;
    // The show file's bytes with the application's data, in a new text the caller frees with
    // FreeChars, and their count.
    /* 17 */ virtual Result newSerializedShow(ShowId, char** bytes, int32_t* length) = 0;
    // Reads the show file (gzip-compressed or plain) and requests its opening under the path
    // name ("dummyPathname" for null); task mode 1 opens it as a show, 2 fills the copy buffer.
    // 1, with the reason logged, when the file cannot be read or the opening cannot start.
    /* 18 */ virtual Result openTempShow(const wchar_t* filePath, const wchar_t* showPathname,
                                         int32_t taskMode) = 0;
    // Requests the opening of a show file's bytes (path name "dummyPathname"); the request id,
    // 0 when none could be made.
    /* 19 */ virtual RequestId addOpenShowRequest(const char* bytes, int32_t byteCount,
                                                  int32_t taskMode) = 0;
    /* 20 */ virtual bool openShowRequestReady(RequestId) = 0;
    // Completes and drops the request: the opened show's id, or -1 with the reason in the buffer.
    /* 21 */ virtual ShowId completeOpenShowRequest(RequestId, wchar_t* buffer,
                                                    int32_t capacity) = 0;
    // The path name the show was opened or last saved under.
    /* 22 */ virtual Result getPathname(ShowId, wchar_t* buffer, int32_t capacity) = 0;
    // The same as a symbol; null for an unknown show.
    /* 23 */ virtual Symbol* showPathname(ShowId) = 0;

    // Show settings, music and images (slots 24-36).
    // The value of the show's attribute of that name, printed in the text form.
    /* 24 */ virtual Result showAttributeValue(ShowId, const wchar_t* name, int32_t textForm,
                                               GrowBuffer* text) = 0;
    // A property the application keeps for the show while it is open, not saved with it.
    /* 25 */ virtual Result setEphemeralProperty(ShowId, const wchar_t* name,
                                                 const wchar_t* value) = 0;
    // Three of the show's flags that its file keeps with the application's data.
    /* 26 */ virtual bool heightsConstrainedByCaliber(ShowId) = 0;
    /* 27 */ virtual bool randomnessInBurstTimes(ShowId) = 0;
    /* 28 */ virtual bool firingSystemUnitAddressesInVoiceCues(ShowId) = 0;
    /* 29 */ virtual Result setBirdsEyeViewOn(ShowId, bool on) = 0;
    // Where the playhead stands in the timeline's visible part, 0 at its left end, 1 at its
    // right.
    /* 30 */ virtual Result playheadTimelineFraction(ShowId, float* fraction) = 0;
    // The show's music by file name; null for none.
    /* 31 */ virtual Result setMusic(ShowId, Symbol* music) = 0;
    /* 32 */ virtual Symbol* getMusic(ShowId) = 0;
    /* 33 */ virtual Result setBackgroundImage(ShowId, Symbol* image) = 0;
    // The image file names of the show's video recording; the empty text when unset. The text
    // stays the application's.
    /* 34 */ virtual const wchar_t* getPrerollImage(ShowId) = 0;
    /* 35 */ virtual const wchar_t* getEndrollImage(ShowId) = 0;
    /* 36 */ virtual const wchar_t* getLogoImage(ShowId) = 0;

    // Undo (slots 37-39): the engine's undo list together with the application's own records.
    /* 37 */ virtual Result undo(ShowId) = 0;
    /* 38 */ virtual Result redo(ShowId) = 0;
    // The number of steps undo can take back; whenUnknown for a show that is not open.
    /* 39 */ virtual int32_t numUndoRecords(ShowId, int32_t whenUnknown) = 0;

    // The selection (slots 40-48); the two flags of the changes are the engine's: check the
    // hidden set, check that the instance may launch.
    // The selected sob instance when the selection is exactly one that may be edited.
    /* 40 */ virtual SobInstanceId selectedEditableSobInstanceId(ShowId) = 0;
    /* 41 */ virtual SobInstanceId singleNonAggregateSobInstanceIdInSelectionSet(ShowId) = 0;
    // The selection's only sob instance, else its single top-level cake or chain, else -1.
    /* 42 */ virtual SobInstanceId singleNonAggregateOrCakeOrChainSobInstanceIdInSelectionSet(
        ShowId) = 0;
    /* 43 */ virtual SobInstanceId selectionSetSobInstanceId(ShowId, int32_t index) = 0;
    /* 44 */ virtual SobInstanceId rootSobInstanceIdFromSobInstanceId(ShowId, SobInstanceId) = 0;
    /* 45 */ virtual bool selectionSetEmpty(ShowId) = 0;
    /* 46 */ virtual Result clearSelectionSet(ShowId) = 0;
    /* 47 */ virtual Result addToSelectionSet(ShowId, SobInstanceId, bool checkHidden,
                                              bool checkLaunchable) = 0;
    /* 48 */ virtual Result removeFromSelectionSet(ShowId, SobInstanceId, bool checkHidden,
                                                   bool checkLaunchable) = 0;

    // Editing (slots 49-55); each edit is one undo step.
    // The selection into the copy buffer.
    /* 49 */ virtual Result copy(ShowId) = 0;
    // The copy buffer into the active show, as its new selection; the flag goes to the
    // engine's paste.
    /* 50 */ virtual Result paste(bool flag) = 0;
    // The page's list of the copy buffer's items, a new tree the caller frees.
    /* 51 */ virtual Result newCopyBufferItems(Uval** items) = 0;
    // The selection made into a chain, or a cake.
    /* 52 */ virtual Result makeChain(ShowId) = 0;
    /* 53 */ virtual Result aggregateSelectedItemsAsCake(ShowId) = 0;
    /* 54 */ virtual Result breakApartCakeOrChain(ShowId) = 0;
    // The selected fireworks of library aggregates become single inserted fireworks.
    /* 55 */ virtual Result convertToInsertedFactoryFireworks(ShowId) = 0;

    // Insert requests (slots 56-58). The firework of the definition and version, with the
    // variation text (a list of label settings) and the name, dropped at the client point; its
    // insertion waits for the definition, and it becomes the only selected item.
    /* 56 */ virtual RequestId addInsertRequest(ShowId, int32_t sobDefId, int32_t version,
                                                int32_t clientX, int32_t clientY,
                                                const wchar_t* variation, const wchar_t* name) = 0;
    /* 57 */ virtual bool insertRequestReady(ShowId, RequestId) = 0;
    // Completes and drops the request; 1 with the reason in the buffer.
    /* 58 */ virtual Result completeInsertRequest(ShowId, RequestId, wchar_t* buffer,
                                                  int32_t capacity) = 0;

    // Variations (slots 59-64).
    // The definition the sob instance is made of; -1 when unknown.
    /* 59 */ virtual int32_t sobDefId(ShowId, SobInstanceId) = 0;
    // The instance's variation as one list in the text form.
    /* 60 */ virtual Result variationString(ShowId, SobInstanceId, int32_t textForm,
                                            wchar_t* buffer, int32_t capacity) = 0;
    // The same without the settings that belong to the page's user alone.
    /* 61 */ virtual Result redactedVariationString(ShowId, SobInstanceId, int32_t textForm,
                                                    wchar_t* buffer, int32_t capacity) = 0;
    // The variation parameters of the instance's definition.
    /* 62 */ virtual Result variationStringTemplate(ShowId, SobInstanceId, int32_t textForm,
                                                    wchar_t* buffer, int32_t capacity) = 0;
    // The aggregate variation of the selected items and their definition.
    /* 63 */ virtual Result newFactoryAggregateVariationStringAndSobDefIdFromSelectedItems(
        ShowId, int32_t textForm, int32_t* sobDefId, GrowBuffer* text) = 0;
    // Sets the instance's variation from an aggregate variation text in one undo step; text
    // form 2 is the only one accepted; the value goes to the engine.
    /* 64 */ virtual Result setFireworkIdAndVariationStringFromAggregateVariationString(
        ShowId, SobInstanceId, int32_t textForm, int32_t value, const wchar_t* variation) = 0;

    // Sob instances (slots 65-76).
    /* 65 */ virtual Result setPerInstanceState(ShowId, SobInstanceId, const wchar_t* text) = 0;
    /* 66 */ virtual Result perInstanceState(ShowId, SobInstanceId, wchar_t* buffer,
                                             int32_t capacity) = 0;
    /* 67 */ virtual Result sobInstancePrefireTu(ShowId, SobInstanceId, Tu* prefireTu) = 0;
    /* 68 */ virtual Result sobInstanceLaunchTu(ShowId, SobInstanceId, Tu* launchTu) = 0;
    // 1 a plain cake, 2 another aggregate, 3 a member of a plain cake, 4 a member of another
    // aggregate, 5 a top-level single firework.
    /* 69 */ virtual Result sobInstanceAggregationRole(ShowId, SobInstanceId, int32_t* role) = 0;
    /* 70 */ virtual Result sobInstanceParentSobInstanceId(ShowId, SobInstanceId,
                                                           SobInstanceId* parent) = 0;
    // Whether its category is one a mortar can fire.
    /* 71 */ virtual bool sobInstanceHasMortarCompatibleCategory(ShowId, SobInstanceId) = 0;
    /* 72 */ virtual Result setSobInstanceLaunchAngle(ShowId, SobInstanceId, float degrees) = 0;
    /* 73 */ virtual Result setSobInstanceLaunchPos(ShowId, SobInstanceId, LaunchPosId) = 0;
    /* 74 */ virtual Result setSobInstanceCueMarkerId(ShowId, SobInstanceId, CueMarkerId) = 0;
    /* 75 */ virtual Result setSobInstanceLaunchTu(ShowId, SobInstanceId, Tu launchTu) = 0;
    // The instance's launch information as an attribute list in the text form.
    /* 76 */ virtual Result getLaunchInfoFromPrecursor(ShowId, SobInstanceId, int32_t value,
                                                       GrowBuffer* text, int32_t textForm) = 0;

    // Launch positions and cue markers (slots 77-86).
    // A new launch position at the position with the data (null for each: the next default
    // place, empty data), named "Pos-%02d" after its number; its id, 0 when none was added.
    /* 77 */ virtual LaunchPosId addLaunchPosition(ShowId, const Vec3* position,
                                                   const wchar_t* data) = 0;
    /* 78 */ virtual Result launchPosProperties(ShowId, LaunchPosId, Vec3* position, wchar_t* name,
                                                int32_t nameCapacity, wchar_t* data,
                                                int32_t dataCapacity) = 0;
    // Name, position (clamped to the show's ground, whole feet deep) and data in one undo step.
    /* 79 */ virtual Result setLaunchPosProperties(ShowId, LaunchPosId, const wchar_t* name,
                                                   const Vec3& position, const wchar_t* data) = 0;
    // The launch position under the pointer becomes the one new fireworks go to.
    /* 80 */ virtual void updateCurrentLaunchPosition(ShowId) = 0;
    // The window point of a show position.
    /* 81 */ virtual Result clientPosFromPos(ShowId, const Vec3& position, WindowPoint* client) = 0;
    /* 82 */ virtual Result posAtDepthUnderPos(ShowId, float depth, Vec2 screenPoint,
                                               Vec3* position) = 0;
    // The on-screen width of a launch position's bucket at the position, in whole pixels.
    /* 83 */ virtual Result launchPosClientBucketWidth(ShowId, const Vec3& position,
                                                       int32_t* width) = 0;
    // The part of the window that shows the ground.
    /* 84 */ virtual void groundClientRect(ShowId, WindowPoint* origin, WindowSize* size) = 0;
    // The map of cue marker ids to the numbers the page shows, printed in the text form.
    /* 85 */ virtual Result cueMarkerIdToCueMarkerNumberMap(ShowId, int32_t textForm,
                                                            GrowBuffer* text) = 0;
    /* 86 */ virtual Result cueMarkerNumberFromCueMarkerId(ShowId, CueMarkerId,
                                                           int32_t* number) = 0;

    // The show's sob instance iteration (slots 87-97), launch step by launch step; each item
    // operation reads the current item and gives 1 at the end.
    // Filter kinds: 1 all, 2 selected, 3 roots, 4 to 7 rules on groups, cakes and chains (5
    // passes no group); with noteCakes the show's cakes are noted first.
    /* 87 */ virtual void sobInstanceIteratorReset(ShowId, int32_t filterKind, bool noteCakes) = 0;
    /* 88 */ virtual void sobInstanceIteratorNext(ShowId) = 0;
    /* 89 */ virtual Result sobInstanceIteratorIdAndGenerationNumber(ShowId, SobInstanceId* id,
                                                                     int32_t* generation) = 0;
    /* 90 */ virtual Result sobInstanceIteratorSobInstanceId(ShowId, SobInstanceId* id) = 0;
    // The current instance itself, which stays the show's.
    /* 91 */ virtual Result sobInstanceIteratorSobInstance(ShowId, SobInstance** instance) = 0;
    // 0 in the id when the instance stands on no launch position.
    /* 92 */ virtual Result sobInstanceIteratorLaunchPosId(ShowId, LaunchPosId* id) = 0;
    /* 93 */ virtual Result sobInstanceIteratorGetSelected(ShowId, bool* selected) = 0;
    /* 94 */ virtual Result sobInstanceIteratorAggregationRole(ShowId, int32_t* role) = 0;
    /* 95 */ virtual Result sobInstanceIteratorParentSobInstanceId(ShowId,
                                                                   SobInstanceId* parent) = 0;
    /* 96 */ virtual Result sobInstanceIteratorRefreshGenerationNumber(ShowId) = 0;
    // The current instance's information as an attribute list in the text form.
    /* 97 */ virtual Result GetFireworkInfo(ShowId, GrowBuffer* text, int32_t textForm) = 0;

    // Poster images, icons and music (slots 98-105).
    // Renders the show into each of count pixmaps, opaque, and writes the show time of each;
    // 1 for null arrays or a count of 0.
    /* 98 */ virtual Result renderPosterImages(Pixmap* pixmaps, Tu* times, int32_t count) = 0;
    // An icon of the firework at the frame, rendered in the separate icon application and
    // written as a JPEG file to the path; the request id, 0 while another is pending.
    /* 99 */ virtual RequestId addIconRenderRequest(int32_t sobDefId, int32_t frame,
                                                    const wchar_t* variation,
                                                    const wchar_t* outputPath, float scale,
                                                    int32_t value) = 0;
    /* 100 */ virtual bool iconRenderRequestReady(RequestId) = 0;
    // Renders and writes the icon, its JPEG bytes into the buffer and their count into the
    // length, and drops the request.
    /* 101 */ virtual Result completeIconRenderRequest(RequestId, uint8_t* buffer, int32_t size,
                                                       int32_t* length, int32_t value,
                                                       float scale) = 0;
    // Completes the insertion of the icon's firework in the icon application.
    /* 102 */ virtual Result completeIconInsertRequest(RequestId, wchar_t* buffer,
                                                       int32_t capacity) = 0;
    // The music request's progress, 0 to 1; 1 when there is none or when the flag is false.
    /* 103 */ virtual double musicRequestProgress(bool flag) = 0;
    // Finishes the music file and ends the request; 1 when there is none or the flag is false.
    /* 104 */ virtual Result completeMusicRequest(bool flag) = 0;
    // Ends the request and removes its unfinished file.
    /* 105 */ virtual Result cancelMusicRequest(bool flag) = 0;

    // Slots kept for operations that do nothing (slots 106-108); each gives 1.
    /* 106 */ virtual Result unimplementedTwoArgumentOperation(int32_t, int32_t) = 0;
    /* 107 */ virtual Result unimplementedThreeArgumentOperation(int32_t, int32_t, int32_t) = 0;
    /* 108 */ virtual Result unimplementedFourArgumentOperation(int32_t, int32_t, int32_t,
                                                                int32_t) = 0;

protected:
    FireworksAppApi() = default;
    /* 109 */ virtual ~FireworksAppApi() = default;
};
