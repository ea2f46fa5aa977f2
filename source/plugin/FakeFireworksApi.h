// FakeFireworksApi: the plug-in self-tests' double of the whole application and its engine,
// which the fake application factory makes for each instance. It writes the names of the calls
// the tests watch into its own log and answers every other operation with a fixed value.
// Operations the engine and the application share (the same name and arguments) are answered
// once for both; releasing it through either interface only records the call, and a second
// release is a failure of the running test.
#pragma once

#include <cstdint>

#include "CppUnitLite/SimpleString.h"
#include "app/FireworksAppApi.h"
#include "engine/FireworksEngineApi.h"
#include "platform/PixelWindowClientApi.h"

// Stands in for application, engine and window client in a single object, so that calls arriving
// through any of the three bases end up in the same log. It keeps no show state: setters do not
// change what getters answer, and most operations return their constant without a record. The
// watched calls pass through record, and both releases through noteRelease. A test sets numCalls_
// to 0, drives the plug-in, and then reads calls_ up to numCalls_.
class FakeFireworksApi : public FireworksEngineApi,
                         public FireworksAppApi,
                         public PixelWindowClientApi {
public:
    static constexpr int32_t kCallCapacity = 256;
    // completeInsertRequest takes the ids above this and below kLastGoodRequestId + 1.
    static constexpr uint32_t kFirstGoodRequestId = 101;
    // Inclusive: 9999 is still accepted and 10000 is refused.
    static constexpr uint32_t kLastGoodRequestId = 9999;
    // Lies between the two bounds above, so an id obtained from addInsertRequest is one that
    // completeInsertRequest accepts.
    static constexpr RequestId kInsertRequestId = 1890;

    FakeFireworksApi() = default;
    // Does not look at released_, so a test that expects a release has to check the flag or the
    // log itself.
    ~FakeFireworksApi() override = default;

    // The log: texts written since numCalls_ was last set to 0 (tests set it directly). A
    // recording beyond the log's entries is counted but not kept.
    SimpleString calls_[kCallCapacity];
    // Keeps rising past kCallCapacity, so it can exceed the number of texts kept: after 300 calls
    // it is 300, while calls_ holds the first 256.
    int32_t numCalls_ = 0;
    // Set by the first release through either interface and not cleared by the double, so each
    // object can be released once.
    bool released_ = false;

    // Both interfaces.
    Result setViewSize(WindowSize size) override;
    // Recorded only for a non-null symbol; the symbol is not kept, and getMusic goes on answering
    // null.
    Result setMusic(ShowId, Symbol* music) override;
    Result completeInsertRequest(ShowId, RequestId, wchar_t* buffer, int32_t capacity) override;
    // Gives -1 for every request and, when there is a buffer, an empty text in it.
    ShowId completeOpenShowRequest(RequestId, wchar_t* buffer, int32_t capacity) override;
    // Stays 0 even though activeShowId names show 0 and setActiveShow accepts any id; these
    // answers are independent constants.
    int32_t numOpenShows() override { return 0; }
    ShowId activeShowId() override { return 0; }
    Result setActiveShow(ShowId) override { return 0; }
    Result closeShow(ShowId) override { return 1; }
    int32_t showChangeCount(ShowId) override { return 0; }
    bool openShowRequestReady(RequestId) override { return false; }
    // Ready from the start, so a caller that polls before completing an insert goes on at the
    // first poll.
    bool insertRequestReady(ShowId, RequestId) override { return true; }
    Result undo(ShowId) override { return 1; }
    Result redo(ShowId) override { return 1; }
    // The lookups of selected instances give -1, in keeping with selectionSetEmpty, which is true
    // whatever was added.
    SobInstanceId singleNonAggregateSobInstanceIdInSelectionSet(ShowId) override { return -1; }
    SobInstanceId selectionSetSobInstanceId(ShowId, int32_t) override { return -1; }
    SobInstanceId rootSobInstanceIdFromSobInstanceId(ShowId, SobInstanceId) override { return -1; }
    bool selectionSetEmpty(ShowId) override { return true; }
    Result clearSelectionSet(ShowId) override { return 1; }
    Result addToSelectionSet(ShowId, SobInstanceId, bool, bool) override { return 1; }
    Result removeFromSelectionSet(ShowId, SobInstanceId, bool, bool) override { return 1; }
    // Fails without writing the out-pointer, as the other one-line operations that return 1 do: a
    // caller must go by the result and not read its variable.
    Result newCopyBufferItems(Uval**) override { return 1; }
    Result setPerInstanceState(ShowId, SobInstanceId, const wchar_t*) override { return 1; }
    Result perInstanceState(ShowId, SobInstanceId, wchar_t*, int32_t) override { return 1; }
    Result sobInstancePrefireTu(ShowId, SobInstanceId, Tu*) override { return 1; }
    Result sobInstanceAggregationRole(ShowId, SobInstanceId, int32_t*) override { return 1; }
    Result getLaunchInfoFromPrecursor(ShowId, SobInstanceId, int32_t, GrowBuffer*,
                                      int32_t) override {
        return 1;
    }
    Result posAtDepthUnderPos(ShowId, float, Vec2, Vec3*) override { return 1; }
    Symbol* getMusic(ShowId) override { return nullptr; }
    Result setBackgroundImage(ShowId, Symbol*) override { return 0; }
    // Moving on does nothing, and each iterator read below returns 1. A loop that stops at a
    // failed read therefore stops at its first step, as if the show had no instances.
    void sobInstanceIteratorNext(ShowId) override {}
    Result sobInstanceIteratorIdAndGenerationNumber(ShowId, SobInstanceId*, int32_t*) override {
        return 1;
    }
    Result sobInstanceIteratorSobInstanceId(ShowId, SobInstanceId*) override { return 1; }
    Result sobInstanceIteratorSobInstance(ShowId, SobInstance**) override { return 1; }
    Result sobInstanceIteratorLaunchPosId(ShowId, LaunchPosId*) override { return 1; }
    Result sobInstanceIteratorGetSelected(ShowId, bool*) override { return 1; }
    Result sobInstanceIteratorAggregationRole(ShowId, int32_t*) override { return 1; }
    Result sobInstanceIteratorParentSobInstanceId(ShowId, SobInstanceId*) override { return 1; }
    Result sobInstanceIteratorRefreshGenerationNumber(ShowId) override { return 1; }

    // FireworksEngineApi. The operations of the same name as the application's keep the
    // engine's answers beside the application's.
    using FireworksEngineApi::addInsertRequest;
    using FireworksEngineApi::addOpenShowRequest;
    using FireworksEngineApi::breakApartCakeOrChain;
    using FireworksEngineApi::clientPosFromPos;
    using FireworksEngineApi::copy;
    using FireworksEngineApi::makeChain;
    using FireworksEngineApi::newFactoryAggregateVariationStringAndSobDefIdFromSelectedItems;
    using FireworksEngineApi::newSerializedShow;
    using FireworksEngineApi::newShow;
    using FireworksEngineApi::numUndoRecords;
    using FireworksEngineApi::paste;
    using FireworksEngineApi::setSobInstanceCueMarkerId;
    using FireworksEngineApi::setSobInstanceLaunchAngle;
    using FireworksEngineApi::setSobInstanceLaunchPos;
    using FireworksEngineApi::setSobInstanceLaunchTu;
    using FireworksEngineApi::singleNonAggregateOrCakeOrChainSobInstanceIdInSelectionSet;
    using FireworksEngineApi::sobInstanceIteratorReset;
    using FireworksEngineApi::sobInstanceLaunchTu;
    using FireworksEngineApi::variationStringTemplate;
    // Only notes the release and deletes nothing. The factory owns the object, so a test can still
    // read the log after the plug-in has let go.
    void release() override;
    void onIdle() override;
    void onDebugKey(const UiEvent& event) override;
    // Records the flag but does not store it, so isPlaying answers true even after this was called
    // with false.
    Result setActiveShowPlaying(ShowId, bool playing) override;
    // Even this query is recorded, so each time the plug-in asks, the count rises by one and the
    // expected log needs an entry for it.
    bool isPlaying(ShowId) override;
    Result viewClientRect(ShowId, WindowPoint* origin, WindowSize* size,
                          WindowSize clientSize) override;
    Result releaseSoundPlayer() override { return 1; }
    Result resetSoundPlayer() override { return 1; }
    // True before and after releaseSoundPlayer, which returns 1 and changes nothing.
    bool hasSoundPlayer() override { return true; }
    int32_t getMusicDuration(ShowId) override { return 0; }
    Symbol* getBackgroundImage(ShowId) override { return nullptr; }
    Result readRecordedAudio(ShowId, int32_t, int32_t, uint8_t*, int32_t) override { return 1; }

    // FireworksAppApi.
    void releaseFireworksAppApi() override;
    // Null, since no application object stands behind the double; code under test has to reach it
    // through the interfaces.
    FireworksApp* fireworksApp() override { return nullptr; }
    // The same object seen through its engine base, not a second one. Releasing it here and again
    // through releaseFireworksAppApi counts as two releases and fails the test.
    FireworksEngineApi* fireworksEngineApi() override { return this; }
    // The same client that the factory hands to the window, so window events and application calls
    // share one log.
    PixelWindowClientApi* pixelWindowClientApi() override { return this; }
    void tick() override;
    // Says that nothing waits, yet nextEvent still fills in an event for a caller that asks
    // without checking.
    bool eventPending() override { return false; }
    void nextEvent(AppEvent* event) override;
    void noteEditOperation() override {}
    Result resetLocalizer() override { return 1; }
    Result setLocalizerTranslations(const wchar_t*) override { return 1; }
    ShowId newShow() override { return -1; }
    // Allocates a new buffer on each call and passes it to the caller; when the allocation fails
    // it returns 1 and sets neither out-parameter.
    Result newSerializedShow(ShowId, char** bytes, int32_t* length) override;
    Result openTempShow(const wchar_t*, const wchar_t*, int32_t) override { return 1; }
    // The id goes with openShowRequestReady, which is false for every id: an open request stays
    // pending however often it is polled.
    RequestId addOpenShowRequest(const char*, int32_t, int32_t) override { return 0; }
    Result getPathname(ShowId, wchar_t*, int32_t) override { return 1; }
    Symbol* showPathname(ShowId) override;
    Result showAttributeValue(ShowId, const wchar_t*, int32_t, GrowBuffer*) override { return 1; }
    Result setEphemeralProperty(ShowId, const wchar_t*, const wchar_t*) override { return 1; }
    bool heightsConstrainedByCaliber(ShowId) override { return true; }
    bool randomnessInBurstTimes(ShowId) override { return true; }
    bool firingSystemUnitAddressesInVoiceCues(ShowId) override { return true; }
    Result setBirdsEyeViewOn(ShowId, bool) override { return 1; }
    Result playheadTimelineFraction(ShowId, float*) override { return 1; }
    // This and the two below return string literals, so the pointer is never null, stays valid and
    // must not be freed.
    const wchar_t* getPrerollImage(ShowId) override { return L""; }
    const wchar_t* getEndrollImage(ShowId) override { return L""; }
    const wchar_t* getLogoImage(ShowId) override { return L""; }
    // Hands back the caller's own fallback: asked with 7, it answers 7.
    int32_t numUndoRecords(ShowId, int32_t whenUnknown) override { return whenUnknown; }
    SobInstanceId selectedEditableSobInstanceId(ShowId) override { return -1; }
    SobInstanceId singleNonAggregateOrCakeOrChainSobInstanceIdInSelectionSet(ShowId) override {
        return -1;
    }
    Result copy(ShowId) override { return 1; }
    Result paste(bool) override { return 1; }
    // Reports success without making anything, as breakApartCakeOrChain does, while
    // aggregateSelectedItemsAsCake fails.
    Result makeChain(ShowId) override { return 0; }
    Result aggregateSelectedItemsAsCake(ShowId) override { return 1; }
    Result breakApartCakeOrChain(ShowId) override { return 0; }
    Result convertToInsertedFactoryFireworks(ShowId) override { return 1; }
    RequestId addInsertRequest(ShowId, int32_t, int32_t, int32_t, int32_t, const wchar_t*,
                               const wchar_t*) override {
        // The same id for every request, whatever the arguments, so two requests cannot be told
        // apart by id.
        return kInsertRequestId;
    }
    int32_t sobDefId(ShowId, SobInstanceId) override { return -1; }
    // Fails with the buffer untouched, unlike completeInsertRequest, which writes a message when
    // it fails.
    Result variationString(ShowId, SobInstanceId, int32_t, wchar_t*, int32_t) override { return 1; }
    Result redactedVariationString(ShowId, SobInstanceId, int32_t, wchar_t*, int32_t) override {
        return 1;
    }
    Result variationStringTemplate(ShowId, SobInstanceId, int32_t, wchar_t*, int32_t) override {
        return 1;
    }
    Result newFactoryAggregateVariationStringAndSobDefIdFromSelectedItems(ShowId, int32_t, int32_t*,
                                                                          GrowBuffer*) override {
        return 1;
    }
    Result setFireworkIdAndVariationStringFromAggregateVariationString(ShowId, SobInstanceId,
                                                                       int32_t, int32_t,
                                                                       const wchar_t*) override {
        return 1;
    }
    Result sobInstanceLaunchTu(ShowId, SobInstanceId, Tu*) override { return 1; }
    Result sobInstanceParentSobInstanceId(ShowId, SobInstanceId, SobInstanceId*) override {
        return 1;
    }
    bool sobInstanceHasMortarCompatibleCategory(ShowId, SobInstanceId) override { return true; }
    Result setSobInstanceLaunchAngle(ShowId, SobInstanceId, float) override { return 1; }
    Result setSobInstanceLaunchPos(ShowId, SobInstanceId, LaunchPosId) override { return 1; }
    Result setSobInstanceCueMarkerId(ShowId, SobInstanceId, CueMarkerId) override { return 1; }
    Result setSobInstanceLaunchTu(ShowId, SobInstanceId, Tu) override { return 1; }
    LaunchPosId addLaunchPosition(ShowId, const Vec3*, const wchar_t*) override { return 0; }
    // Returns 0 but writes none of its out-parameters, so they keep whatever the caller put there;
    // a caller that reads them afterwards must have set them first.
    Result launchPosProperties(ShowId, LaunchPosId, Vec3*, wchar_t*, int32_t, wchar_t*,
                               int32_t) override {
        return 0;
    }
    Result setLaunchPosProperties(ShowId, LaunchPosId, const wchar_t*, const Vec3&,
                                  const wchar_t*) override {
        return 0;
    }
    void updateCurrentLaunchPosition(ShowId) override {}
    Result clientPosFromPos(ShowId, const Vec3&, WindowPoint*) override { return 1; }
    Result launchPosClientBucketWidth(ShowId, const Vec3&, int32_t*) override { return 1; }
    // Has no result to check and writes neither out-parameter, so values set before the call
    // remain.
    void groundClientRect(ShowId, WindowPoint*, WindowSize*) override {}
    Result cueMarkerIdToCueMarkerNumberMap(ShowId, int32_t, GrowBuffer*) override { return 1; }
    Result cueMarkerNumberFromCueMarkerId(ShowId, CueMarkerId, int32_t*) override { return 1; }
    void sobInstanceIteratorReset(ShowId, int32_t, bool) override {}
    Result GetFireworkInfo(ShowId, GrowBuffer*, int32_t) override { return 1; }
    // Fills every pixmap with one fixed pixel value and sets each time to 0, so the pictures do
    // not depend on any show.
    Result renderPosterImages(Pixmap* pixmaps, Tu* times, int32_t count) override;
    RequestId addIconRenderRequest(int32_t, int32_t, const wchar_t*, const wchar_t*, float,
                                   int32_t) override {
        return 0;
    }
    // Never ready, so a caller that polls before completing does not reach
    // completeIconRenderRequest, which would return 0 without writing pixels.
    bool iconRenderRequestReady(RequestId) override { return false; }
    Result completeIconRenderRequest(RequestId, uint8_t*, int32_t, int32_t*, int32_t,
                                     float) override {
        return 0;
    }
    Result completeIconInsertRequest(RequestId, wchar_t*, int32_t) override { return 1; }
    double musicRequestProgress(bool) override { return 1.0; }
    Result completeMusicRequest(bool) override { return 1; }
    Result cancelMusicRequest(bool) override { return 1; }
    Result unimplementedTwoArgumentOperation(int32_t, int32_t) override { return 1; }
    Result unimplementedThreeArgumentOperation(int32_t, int32_t, int32_t) override { return 1; }
    Result unimplementedFourArgumentOperation(int32_t, int32_t, int32_t, int32_t) override {
        return 1;
    }

    // PixelWindowClientApi.
    void render(const Pixmap&) override {}
    // Writes the same text as onDebugKey, so an entry shows the kind of event but not which
    // interface it came through.
    void onUiEvent(const UiEvent& event) override;
    // One shape for every position, and not recorded, so cursor queries do not disturb the
    // expected log.
    int32_t cursorShape(int32_t, int32_t, WindowPoint) override { return 1; }

private:
    // Every entry in the log is written here, which keeps the capacity check in one place.
    void record(const SimpleString& text);
    // Records the text for the first release only; a second one is reported to the running test
    // instead.
    void noteRelease(const char* text);
};
