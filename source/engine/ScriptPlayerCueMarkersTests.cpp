// Tests of the cue-marker edits: the nearest marker and the exact one, the re-timing of a
// marker's group (each effect on the marker, or the group aligned on its least prefire, never
// before the show nor past its end, members moved with their roots), detaching, and the
// refusals.
#include <cstdint>

#include "CppUnitLite/TestHarness.h"
#include "definitions/BuiltInFireworkDefs.h"
#include "definitions/Script.h"
#include "definitions/SobInstance.h"
#include "definitions/UvalOwner.h"
#include "engine/ScriptPlayerEditsFixture.h"
#include "values/Uval.h"
#include "values/UvalReader.h"

namespace {

// Definition 0: its effect 540 Tu after its launch, 47 visible steps.
constexpr int32_t kPrefireTu = 540;
constexpr int32_t kLifeTu = (47 + 6) * 90;
constexpr uint32_t kFarEnd = 216000;

struct ScriptPlayerCueMarkersFixture : ScriptPlayerEditsFixture {
    void setUp() override {
        ScriptPlayerEditsFixture::setUp();
        addDefinition0();
    }
    // A firework of definition 0 under the id at the launch time, with the marker, selected.
    Result add(int32_t id, int32_t launchTu, int32_t cueMarkerId = 0) {
        if (addInstance(id, launchTu, L"(cueMarkerId " + std::to_wstring(cueMarkerId) + L")") !=
            Ok) {
            return 1;
        }
        return player->selectSobInstance(id, false, false);
    }
    [[nodiscard]] int32_t launchOf(int32_t id) const {
        return static_cast<int32_t>(instance(id)->launchTime());
    }
};

}  // namespace

TEST_F(ScriptPlayerCueMarkers, TheNearestMarkerTakesTheEffect) {
    // Effects at 1440 and 3600; 1440 lies as near 1000 as 1880, and the earlier entry wins.
    const UvalOwner markers(NewTreeFromWcs(L"((1000 0) (1880 3) (1000 2) (3700 4))"));
    CHECK_EQUAL(0, add(10, 900));
    CHECK_EQUAL(0, add(11, 3060));
    CHECK_EQUAL(0, player->attachToNearestCueMarkers(kFarEnd, false, markers.chain, false));
    CHECK_EQUAL(3, instance(10)->cueMarkerId());
    CHECK_EQUAL(4, instance(11)->cueMarkerId());
    // Each effect is moved onto its marker.
    CHECK_EQUAL(1880 - kPrefireTu, launchOf(10));
    CHECK_EQUAL(3700 - kPrefireTu, launchOf(11));
}

TEST_F(ScriptPlayerCueMarkers, OnlyAnExactMarkerIsTaken) {
    const UvalOwner markers(NewTreeFromWcs(L"((1440 3) (3000 4))"));
    CHECK_EQUAL(0, add(10, 900));
    CHECK_EQUAL(0, add(11, 2000));
    CHECK_EQUAL(0, player->attachToExactCueMarkers(kFarEnd, markers.chain, false));
    CHECK_EQUAL(3, instance(10)->cueMarkerId());
    CHECK_EQUAL(0, instance(11)->cueMarkerId());
    CHECK_EQUAL(900, launchOf(10));
    // Attached already: an empty record.
    const int32_t records = undoRecords();
    CHECK_EQUAL(0, player->attachToExactCueMarkers(kFarEnd, markers.chain, false));
    CHECK_EQUAL(records + 1, undoRecords());
    CHECK_EQUAL(1, player->attachToExactCueMarkers(kFarEnd, nullptr, false));
    player->clearSelection();
    CHECK_EQUAL(1, player->attachToExactCueMarkers(kFarEnd, markers.chain, false));
}

TEST_F(ScriptPlayerCueMarkers, RetimingKeepsTheShow) {
    struct Case {
        int32_t markerTu;
        uint32_t showEnd;
        int32_t launchTu;
    };
    const Case kCases[] = {
        {200, kFarEnd, 0},  // would launch before the show
        {3000, kFarEnd, 3000 - kPrefireTu},
        {6000, 9000, 9000 - kLifeTu},  // its life would reach the end
        {3000, 3000, 0},               // a show shorter than its life
    };
    for (const Case& c : kCases) {
        player->reset();
        addDefinition0();
        CHECK_EQUAL(0, add(10, 900));
        const std::wstring text = L"((" + std::to_wstring(c.markerTu) + L" 7))";
        const UvalOwner markers(NewTreeFromWcs(text.c_str()));
        CHECK_EQUAL(0, player->setSobInstanceCueMarkerId(10, c.showEnd, markers.chain, 7, false));
        CHECK_EQUAL(c.launchTu, launchOf(10));
    }
}

TEST_F(ScriptPlayerCueMarkers, AnAlignedGroupLaunchesTogether) {
    player->setUpdateMode(ScriptPlayerStop);
    // A cake of definition 1 members, whose prefire is its own, and a firework of definition 0.
    CHECK_EQUAL(0, insertCake(kTwoMembers, 900));
    const int32_t cake = newestId();
    const int32_t member = instance(cake)->childId(1);
    const int32_t memberOffset = launchOf(member) - launchOf(cake);
    CHECK_EQUAL(0, add(10, 3600));
    CHECK(player->script()->isSobInstanceSelected(cake));
    const int32_t least = std::min(instance(cake)->prefireTu(), kPrefireTu);
    const UvalOwner markers(NewTreeFromWcs(L"((5400 9))"));
    CHECK_EQUAL(0, player->attachToNearestCueMarkers(kFarEnd, false, markers.chain, true));
    CHECK_EQUAL(5400 - least, launchOf(cake));
    CHECK_EQUAL(5400 - least, launchOf(10));
    CHECK_EQUAL(5400 - least + memberOffset, launchOf(member));
    // Undone, everything is where it was, and the re-timed instances stay unselected.
    CHECK_EQUAL(0, player->undo());
    CHECK_EQUAL(900, launchOf(cake));
    CHECK_EQUAL(3600, launchOf(10));
    CHECK_EQUAL(0, instance(10)->cueMarkerId());
}

TEST_F(ScriptPlayerCueMarkers, AMemberStopsBeforeTheEnd) {
    player->setUpdateMode(ScriptPlayerStop);
    CHECK_EQUAL(0, insertCake(kTwoMembers, 900));
    const int32_t cake = newestId();
    const int32_t member = instance(cake)->childId(1);
    // The cake's own life ends before the show does, its member's would not.
    const int32_t life = (instance(cake)->maxVisibleSteps() + 6) * 90;
    const uint32_t showEnd = static_cast<uint32_t>(900 + 90 + life);
    const UvalOwner markers(NewTreeFromWcs(L"((200000 9))"));
    CHECK_EQUAL(0, player->setSobInstanceCueMarkerId(cake, showEnd, markers.chain, 9, false));
    CHECK_EQUAL(static_cast<int32_t>(showEnd) - life, launchOf(cake));
    CHECK(launchOf(member) <= static_cast<int32_t>(showEnd) - 1);
}

TEST_F(ScriptPlayerCueMarkers, DetachingAndTheRefusals) {
    const UvalOwner markers(NewTreeFromWcs(L"((1440 3))"));
    CHECK_EQUAL(1, player->detachFromCueMarker(0));
    CHECK_EQUAL(0, undoRecords());
    CHECK_EQUAL(0, add(10, 900, 3));
    CHECK_EQUAL(0, add(11, 1800, 5));
    const int32_t records = undoRecords();
    CHECK_EQUAL(1, player->setSobInstanceCueMarkerId(10, kFarEnd, markers.chain, 3, false));
    CHECK_EQUAL(1, player->setSobInstanceCueMarkerId(99, kFarEnd, markers.chain, 3, false));
    CHECK_EQUAL(1, player->detachFromCueMarker(4));
    CHECK_EQUAL(0, player->detachFromCueMarker(5));
    CHECK_EQUAL(0, instance(11)->cueMarkerId());
    CHECK_EQUAL(3, instance(10)->cueMarkerId());
    CHECK_EQUAL(0, player->detachFromCueMarkers(kFarEnd, markers.chain, false));
    CHECK_EQUAL(0, instance(10)->cueMarkerId());
    CHECK_EQUAL(900, launchOf(10));
    CHECK_EQUAL(records + 2, undoRecords());
}
