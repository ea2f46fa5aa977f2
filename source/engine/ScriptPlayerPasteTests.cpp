// Tests of pasting a copy text into a show: new ids and seeds, times moved to the play-head,
// the paste dropped on a launch position or a point, launch positions found by name, cue
// markers, one undo for the whole paste, and a failed paste that leaves the show as it was.
#include <algorithm>
#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "CppUnitLite/TestHarness.h"
#include "engine/EngineCounters.h"
#include "engine/ShowTextFixture.h"
#include "maths/Vec2.h"
#include "simulation/Simulator.h"
#include "values/AttributeList.h"
#include "values/WellKnownSymbols.h"

namespace {

// Two roots of definition 0 and a group of definition 42 with one child, all near x = 0.
constexpr wchar_t kShow[] =
    L"(script (launches"
    L" (900 (sobInstance (sobDef 0) (randomSeed 5) (:launchPosition #(0.0 0.0 -40.0))"
    L" (launchPosId 0) (cueMarkerId 6)))"
    L" (1800 (sobInstance (sobDef 42) (randomSeed 9) (:launchPosition #(0.0 0.0 -40.0))"
    L" (childSobInstanceRefList 2))"
    L" (sobInstance (sobDef 0) (randomSeed 13) (:launchPosition #(0.5 0.0 -40.0))"
    L" (parentSobInstanceRef 1)))"
    L" (5400 (sobInstance (sobDef 0) (randomSeed 17) (:launchPosition #(0.0 0.0 -40.0))))))";

Vec3 PositionOf(const SobInstance& instance) {
    const Uval* value = instance.customizationValue(kwLaunchPosition);
    return value != nullptr ? value->vec3Value() : Vec3{};
}

bool At(const SobInstance& instance, const Vec3& point) {
    return PositionOf(instance).equals(point);
}

}  // namespace

// A paused player holding kShow, all of it selected, with its copy text and definitions.
struct PasteFixture : ShowTextFixture {
    UvalOwner copy;
    UvalOwner copyDefinitions;
    std::vector<int32_t> shown;

    void setUp() override {
        ShowTextFixture::setUp();
        copyOf(kShow);
    }
    // Opens the show, all of it selected, and copies it.
    void copyOf(const wchar_t* show) {
        CHECK_EQUAL(0, open(show));
        shown.clear();
        for (const SobInstance* instance : instances()) shown.push_back(instance->id());
        selectAll();
        FreeUval(&copy.chain);
        FreeUval(&copyDefinitions.chain);
        copy.chain = player->writeScriptText(ScriptPlayer::WriteSelection);
        copyDefinitions.chain = player->collectSobInstancePcs(ScriptPlayer::WriteSelection);
    }
    void tearDown() override {
        FreeUval(&copy.chain);
        FreeUval(&copyDefinitions.chain);
        ShowTextFixture::tearDown();
    }
    void selectAll() {
        for (const SobInstance* instance : instances())
            player->selectSobInstance(instance->id(), false, false);
    }
    // The pasted instances, in launch order.
    [[nodiscard]] std::vector<SobInstance*> pasted() const {
        std::vector<SobInstance*> result;
        for (SobInstance* instance : instances()) {
            if (std::find(shown.begin(), shown.end(), instance->id()) == shown.end()) {
                result.push_back(instance);
            }
        }
        return result;
    }
    Result pasteDropped(float x, int32_t launchPosId, const wchar_t* launchPositions,
                        const wchar_t* copyLaunchPositions = nullptr) {
        const UvalOwner positions(NewTreeFromWcs(launchPositions));
        const UvalOwner copied(copyLaunchPositions != nullptr ? NewTreeFromWcs(copyLaunchPositions)
                                                              : nullptr);
        return player->loadScript(copy.chain, copied.chain, copyDefinitions.chain,
                                  ScriptPlayer::LoadModePaste, ScriptPlayer::OpenTimeLimitTu,
                                  positions.chain, &x, &launchPosId, nullptr, false, false, false);
    }
    [[nodiscard]] int32_t firstBurst() const {
        return attributeIntValue(copy.chain, symFirstBurstTu, -1);
    }
};

TEST_F(Paste, EachPasteGetsNewIdsAndSeedsAndLeavesTheCopyAsItWas) {
    const SimpleString copied = PrintedChain(copy.chain);
    player->setTime(9000);
    ResetEngineSeeds();
    CHECK_EQUAL(0, paste(copy.chain));
    CHECK_EQUAL(0, paste(copy.chain));
    CHECK_EQUAL(copied, PrintedChain(copy.chain));
    const std::vector<SobInstance*> added = pasted();
    CHECK_EQUAL(8, static_cast<int32_t>(added.size()));
    std::set<int32_t> ids(shown.begin(), shown.end());
    for (const SobInstance* instance : added) ids.insert(instance->id());
    CHECK_EQUAL(12, static_cast<int32_t>(ids.size()));
    // The seeds the engine's seed maker hands out, in file order, their two low bits cleared.
    ResetEngineSeeds();
    std::vector<int32_t> seeds;
    for (int32_t i = 0; i < 8; ++i) seeds.push_back(NewEngineSeed(false));
    std::vector<int32_t> got;
    for (const SobInstance* instance : added) got.push_back(instance->randomSeed());
    std::sort(seeds.begin(), seeds.end());
    std::sort(got.begin(), got.end());
    CHECK(seeds == got);
    for (const int32_t seed : got) CHECK_EQUAL(0, seed & 3);
}

TEST_F(Paste, TimesMoveToThePlayheadUnlessKept) {
    player->setTime(9000);
    ResetEngineSeeds();
    CHECK_EQUAL(0, paste(copy.chain, true, false));
    std::vector<SobInstance*> added = pasted();
    CHECK_EQUAL(4, static_cast<int32_t>(added.size()));
    if (added.size() != 4) return;
    const int32_t shift = 9000 - firstBurst();
    CHECK_EQUAL(900 + shift, static_cast<int32_t>(added[0]->launchTime()));
    CHECK_EQUAL(5400 + shift, static_cast<int32_t>(added[3]->launchTime()));
    ResetEngineSeeds();
    CHECK_EQUAL(NewEngineSeed(true), added[0]->randomSeed());
    for (SobInstance* instance : added) CHECK_EQUAL(0, instance->cueMarkerId());
    player->script()->undoScriptOp();
    CHECK_EQUAL(0, paste(copy.chain, false, true));
    added = pasted();
    CHECK_EQUAL(4, static_cast<int32_t>(added.size()));
    if (added.size() == 4) CHECK_EQUAL(900, static_cast<int32_t>(added[0]->launchTime()));
}

// Pasted before the copy's first burst would put the first item before the show: it launches
// at the start, not at the show's end.
TEST_F(Paste, ItemsMovedBeforeTheStartLaunchAtIt) {
    player->setTime(0);
    CHECK_EQUAL(0, paste(copy.chain));
    const std::vector<SobInstance*> added = pasted();
    CHECK_EQUAL(4, static_cast<int32_t>(added.size()));
    if (added.size() != 4) return;
    CHECK(firstBurst() > 900);
    CHECK_EQUAL(0, static_cast<int32_t>(added[0]->launchTime()));
    CHECK_EQUAL(5400 - firstBurst(), static_cast<int32_t>(added[3]->launchTime()));
}

TEST_F(Paste, DroppedOnALaunchPositionTheItemsGoThere) {
    const int32_t records = undoRecords();
    CHECK_EQUAL(
        0, pasteDropped(3.0f, 7, L"((#(-20.0 0.0 -50.0) 7 left) (#(20.0 0.0 -50.0) 8 right))"));
    const std::vector<SobInstance*> added = pasted();
    CHECK_EQUAL(4, static_cast<int32_t>(added.size()));
    if (added.size() != 4) return;
    for (const int32_t root : {0, 1, 3}) {
        CHECK(At(*added[static_cast<size_t>(root)], Vec3{-20.0f, 0.0f, -50.0f}));
        CHECK_EQUAL(7, added[static_cast<size_t>(root)]->launchPosId());
    }
    // The group's child moves by the group's move.
    CHECK(At(*added[2], Vec3{-19.5f, 0.0f, -50.0f}));
    CHECK_EQUAL(records + 1, undoRecords());
    player->script()->undoScriptOp();
    CHECK(pasted().empty());
    CHECK_EQUAL(records, undoRecords());
}

TEST_F(Paste, DroppedOffALaunchPositionTheItemsStandUnderTheDrop) {
    const float dropX = 40.0f;
    CHECK_EQUAL(0, pasteDropped(dropX, 0, L"((#(-20.0 0.0 -50.0) 7 left))"));
    const std::vector<SobInstance*> added = pasted();
    CHECK_EQUAL(4, static_cast<int32_t>(added.size()));
    if (added.empty()) return;
    const Simulator& simulator = *player->simulator();
    const PixelRect area = simulator.renderAreaIn(simulator.viewWidth(), simulator.viewHeight());
    Vec2 screen;
    CHECK(simulator.screenFromWorld(PositionOf(*added[0]), screen));
    CHECK(std::fabs(screen.x + static_cast<float>(area.x) - dropX) < 0.01f);
    CHECK(PositionOf(*added[0]).y == 0.0f);
    CHECK(PositionOf(*added[0]).z == -simulator.minimumViewerDistance());
    CHECK_EQUAL(0, added[0]->launchPosId());
}

TEST_F(Paste, ItemsFarApartStayWhereTheyStood) {
    copyOf(
        L"(script (launches (0 (sobInstance (sobDef 0) (randomSeed 5)"
        L" (:launchPosition #(-150.0 0.0 -40.0)))"
        L" (sobInstance (sobDef 0) (randomSeed 9) (:launchPosition #(150.0 0.0 -40.0))))))");
    CHECK_EQUAL(0, pasteDropped(3.0f, 7, L"((#(-20.0 0.0 -50.0) 7 left))"));
    const std::vector<SobInstance*> added = pasted();
    CHECK_EQUAL(2, static_cast<int32_t>(added.size()));
    if (added.size() == 2) CHECK(At(*added[0], Vec3{-150.0f, 0.0f, -40.0f}));
}

// A root at a launch position of the copy goes to the one launch position of the show that has
// its name; without exactly one, it stays where it stood.
TEST_F(Paste, LaunchPositionsAreFoundByName) {
    copyOf(
        L"(script (launches (0 (sobInstance (sobDef 0) (randomSeed 5)"
        L" (:launchPosition #(-20.0 0.0 -40.0)) (launchPosId 3)))))");
    // The open found no launch position at the item's point.
    constexpr wchar_t kCopied[] = L"((#(-20.0 0.0 -40.0) 3 left))";
    const UvalOwner copyPositions(NewTreeFromWcs(kCopied));
    struct Case {
        const wchar_t* positions;
        Vec3 expected;
        int32_t launchPosId;
    };
    const Case cases[] = {
        {L"((#(40.0 0.0 -60.0) 7 left) (#(-20.0 0.0 -40.0) 8 centre))", {40.0f, 0.0f, -60.0f}, 7},
        {L"((#(40.0 0.0 -60.0) 7 left) (#(50.0 0.0 -40.0) 9 left) (#(-20.0 0.0 -40.0) 8 centre))",
         {-20.0f, 0.0f, -40.0f},
         8},
        {L"((#(40.0 0.0 -60.0) 7 right))", {-20.0f, 0.0f, -40.0f}, 0},
    };
    for (const Case& c : cases) {
        const UvalOwner positions(NewTreeFromWcs(c.positions));
        // The copy was made with the item at launch position 3.
        Uval* item =
            copy.chain->findAttributeBinding(symLaunches)->cdr()->listValue()->cdr()->listValue();
        item->findAttributeBinding(symLaunchPosId)->cdr()->setIntPayload(3);
        CHECK_EQUAL(
            0, player->loadScript(copy.chain, copyPositions.chain, definitions.chain,
                                  ScriptPlayer::LoadModePaste, ScriptPlayer::OpenTimeLimitTu,
                                  positions.chain, nullptr, nullptr, nullptr, false, false, false));
        const std::vector<SobInstance*> added = pasted();
        CHECK_EQUAL(1, static_cast<int32_t>(added.size()));
        if (added.size() != 1) continue;
        CHECK(At(*added[0], c.expected));
        CHECK_EQUAL(c.launchPosId, added[0]->launchPosId());
        player->script()->undoScriptOp();
    }
}

TEST_F(Paste, RootsAttachToTheCueMarkerTheirEffectFallsOn) {
    player->setTime(9000);
    CHECK_EQUAL(0, paste(copy.chain, false, false));
    const std::vector<SobInstance*> probe = pasted();
    CHECK_EQUAL(4, static_cast<int32_t>(probe.size()));
    if (probe.size() != 4) return;
    // The first root's effect time, and one beside the last root's.
    const int32_t onFirst = static_cast<int32_t>(probe[0]->launchTime()) + probe[0]->prefireTu();
    const int32_t besideLast =
        static_cast<int32_t>(probe[3]->launchTime()) + probe[3]->prefireTu() + 18;
    player->script()->undoScriptOp();
    const int32_t records = undoRecords();
    const std::wstring markers =
        L"((" + std::to_wstring(onFirst) + L" 21) (" + std::to_wstring(besideLast) + L" 22))";
    const UvalOwner cueMarkers(NewTreeFromWcs(markers.c_str()));
    CHECK_EQUAL(
        0, player->loadScript(copy.chain, nullptr, definitions.chain, ScriptPlayer::LoadModePaste,
                              ScriptPlayer::OpenTimeLimitTu, nullptr, nullptr, nullptr,
                              cueMarkers.chain, false, false, false));
    const std::vector<SobInstance*> added = pasted();
    CHECK_EQUAL(4, static_cast<int32_t>(added.size()));
    if (added.size() != 4) return;
    CHECK_EQUAL(21, added[0]->cueMarkerId());
    CHECK_EQUAL(0, added[3]->cueMarkerId());
    // The paste and its attachment are one undo record.
    CHECK_EQUAL(records + 1, undoRecords());
    player->script()->undoScriptOp();
    CHECK(pasted().empty());
}

// A paste that fails part way leaves the show, its undo records, its selection and its
// definitions as they were.
TEST_F(Paste, AFailedPasteLeavesTheShowAsItWas) {
    player->clearSelection();
    player->selectSobInstance(shown[0], false, false);
    const SimpleString before = written();
    const int32_t records = undoRecords();
    const UvalOwner text(NewTreeFromWcs(
        L"((firstBurstTu 0) (launches (0 (sobInstance (sobDef 1) (randomSeed 4)))"
        L" (90 (sobInstance (sobDef 1) (randomSeed 8)) (sobInstance (sobDef 77)))))"));
    // The paste brings definition 1, which the show does not hold.
    CHECK_EQUAL(0, player->removeUnusedSobDef(1));
    CHECK_EQUAL(1, paste(text.chain));
    CHECK_EQUAL(before, written());
    CHECK_EQUAL(records, undoRecords());
    CHECK(player->script()->redoList() == nullptr);
    CHECK(!player->script()->hasSobDef(1));
    CHECK_EQUAL(shown[0], player->script()->singleSelectedSobInstanceId());
}
