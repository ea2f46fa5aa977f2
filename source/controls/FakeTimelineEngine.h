// FakeTimelineEngine: an engine for the timeline's tests and benchmark: one show (id 1) whose
// items live in a real Script, so that the timeline meets real sob instances, iterations and
// update counts, with a hidden set of its own, caliber markers drawn as small squares and a
// music envelope made up from the time. It counts what the timeline asks, so that tests can see
// when the timeline walked the show. FakeTimelineOpenShow gives the rows and launch-position
// names of the show.
#pragma once

#include <cstdint>
#include <map>
#include <set>
#include <string>

#include "controls/TimelineOpenShowApi.h"
#include "engine/FireworksEngineApi.h"

class Script;

class FakeTimelineEngine final : public FireworksEngineApi {
public:
    static constexpr ShowId kShowId = 1;

    // The show holds the built-in Group, Cake and Chain and built-in definitions 0 and 1.
    FakeTimelineEngine();
    ~FakeTimelineEngine() override;

    [[nodiscard]] Script& script() const { return *script_; }
    // Inserts an item of the definition at the launch time with the pcs text, as one undoable
    // step (which counts as a script update).
    Result insert(SobInstanceId id, int32_t sobDefId, uint32_t launchTu, const wchar_t* pcs);
    Result select(SobInstanceId id);
    void hide(SobInstanceId id);
    // How often the timeline started a walk over the items, drew a caliber marker and read the
    // music's levels.
    [[nodiscard]] int32_t iterationResets() const { return iterationResets_; }
    [[nodiscard]] int32_t caliberMarkers() const { return caliberMarkers_; }
    [[nodiscard]] int32_t audioReads() const { return audioReads_; }
    // The level byte the fake music has at a byte index of the envelope.
    static uint8_t LevelAt(int64_t index);

    int32_t scriptUpdateCount(ShowId showId) override;
    int32_t selectionSetUpdateCount(ShowId showId) override;
    int32_t hiddenSetUpdateCount(ShowId showId) override;
    bool passesHiddenSetFilter(ShowId showId, SobInstanceId id) override;
    Result sobInstanceFromId(ShowId showId, SobInstanceId id, SobInstance** out) override;
    Result sobInstanceIteratorReset(ShowId showId, int32_t filter) override;
    Result sobInstanceIteratorSobInstance(ShowId showId, SobInstance** out) override;
    void sobInstanceIteratorNext(ShowId showId) override;
    // A 3 x 3 square at the point: white when selected, else the caliber's brightest colour.
    void drawCaliberMarker(const Pixmap& target, Vec2 point, int32_t sobDefId, float size,
                           bool selected, bool e, float caliberMetres) override;

    Result releaseSoundPlayer() override { return 1; }
    Result resetSoundPlayer() override { return 1; }
    bool hasSoundPlayer() override { return false; }
    Result setMusic(ShowId, Symbol*) override { return 1; }
    Symbol* getMusic(ShowId) override { return nullptr; }
    int32_t getMusicDuration(ShowId) override { return 0; }
    Result setBackgroundImage(ShowId, Symbol*) override { return 1; }
    Symbol* getBackgroundImage(ShowId) override { return nullptr; }
    // Fills the bytes from LevelAt, one per quarter step from startTu on.
    Result readRecordedAudio(ShowId showId, int32_t startTu, int32_t divisor, uint8_t* buffer,
                             int32_t length) override;

private:
    Script* script_;
    std::set<SobInstanceId> hidden_;
    int32_t hiddenUpdates_ = 0;
    int32_t iterationResets_ = 0;
    int32_t caliberMarkers_ = 0;
    int32_t audioReads_ = 0;
};

class FakeTimelineOpenShow final : public TimelineOpenShowApi {
public:
    explicit FakeTimelineOpenShow(int32_t rows) : rows_(rows) {}
    void addLaunchPosition(int32_t id, const std::wstring& name) { names_[id] = name; }

    [[nodiscard]] int32_t timelineScale() const override { return rows_; }
    Result launchPosLabel(int32_t launchPosId, const wchar_t** name) const override;

private:
    int32_t rows_;
    std::map<int32_t, std::wstring> names_;
};
