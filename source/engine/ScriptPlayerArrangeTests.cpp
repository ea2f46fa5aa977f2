// Tests of the timing commands: an instance's launch time with its aggregate refitted, and the
// arrangement of the selected roots: the patterns' intervals, offsets and angles, the slots of
// the sort modes, the spacing found from the roots, the end of the show, speeds reset but for
// aggregates, and the cue markers left.
#include <cmath>
#include <cstdint>
#include <string>

#include "CppUnitLite/TestHarness.h"
#include "definitions/BuiltInFireworkDefs.h"
#include "definitions/Script.h"
#include "definitions/SobInstance.h"
#include "definitions/UvalOwner.h"
#include "engine/ScriptPlayerEditsFixture.h"
#include "values/SymbolTable.h"
#include "values/Uval.h"
#include "values/UvalReader.h"
#include "values/WellKnownSymbols.h"

namespace {

constexpr uint32_t kFarEnd = 216000;

struct ScriptPlayerArrangeFixture : ScriptPlayerEditsFixture {
    void setUp() override {
        ScriptPlayerEditsFixture::setUp();
        addDefinition0();
    }
    // Fireworks of definition 0 under the ids 10, 11, ... at the launch times, selected in that
    // order, with the pcs's further entries.
    Result addSelected(std::initializer_list<int32_t> launchTimes, const wchar_t* entries = L"") {
        player->clearSelection();
        int32_t id = 10;
        for (const int32_t t : launchTimes) {
            if (addInstance(id, t, entries) != Ok ||
                player->selectSobInstance(id, false, false) != Ok) {
                return 1;
            }
            ++id;
        }
        return Ok;
    }
    [[nodiscard]] int32_t launchOf(int32_t id) const {
        return static_cast<int32_t>(instance(id)->launchTime());
    }
};

bool Near(float a, float b) {
    return std::fabs(a - b) < 1e-3f;
}

}  // namespace

TEST(ScriptPlayerArrangePatterns) {
    struct Case {
        int32_t n;
        int32_t pattern;
        int32_t intervals;
        float offsets[5];  // spacing 90
        float angles[5];   // spread 30
    };
    constexpr Case kCases[] = {
        {5, 1, 4, {0, 90, 180, 270, 360}, {-30, -15, 0, 15, 30}},
        {5, 2, 4, {0, 90, 180, 270, 360}, {30, 15, 0, -15, -30}},
        {5, 3, 2, {180, 90, 0, 90, 180}, {-30, -15, 0, 15, 30}},
        {5, 4, 2, {0, 90, 180, 90, 0}, {-30, -15, 0, 15, 30}},
        {4, 3, 1, {90, 0, 0, 90}, {-30, 0, 0, 30}},
        {4, 4, 1, {0, 90, 90, 0}, {-30, 0, 0, 30}},
        {2, 3, 0, {0, 0}, {-30, 30}},
        {1, 1, 0, {0}, {0}},
        {3, 7, 0, {0, 0, 0}, {0, 0, 0}},
    };
    for (const Case& c : kCases) {
        CHECK_EQUAL(c.intervals, ScriptPlayer::arrangeIntervalCount(c.n, c.pattern));
        for (int32_t i = 0; i < c.n; ++i) {
            CHECK(Near(ScriptPlayer::arrangeTimeOffset(i, c.n, c.pattern, 90.0f), c.offsets[i]));
            CHECK(Near(ScriptPlayer::arrangeAngle(i, c.n, c.pattern, 30.0f), c.angles[i]));
        }
    }
}

TEST(ScriptPlayerArrangeComparison) {
    struct Case {
        float ax;
        const wchar_t* aName;
        int32_t aParent;
        float bx;
        const wchar_t* bName;
        int32_t sortMode;
        int32_t pattern;
        int32_t expected;
    };
    const Case kCases[] = {
        {2.9f, nullptr, -1, 3.1f, nullptr, 1, 1, -1},  // bins 0 and 1
        {3.0f, nullptr, -1, 2.9f, nullptr, 1, 1, 0},   // 0.5 rounds to the even bin 0
        {9.0f, nullptr, -1, 3.1f, nullptr, 1, 1, 1},   // 1.5 rounds to bin 2
        {2.9f, nullptr, -1, 3.1f, nullptr, 1, 2, 1},   // reversed
        {0.0f, nullptr, 5, 0.0f, nullptr, 0, 1, 1},    // a member after a root
        {0.0f, L"Alpha", -1, 0.0f, L"Bravo", 2, 1, -1},
        {0.0f, L"Bravo", -1, 0.0f, L"Alpha", 2, 2, -1},
        {0.0f, nullptr, -1, 0.0f, L"Alpha", 2, 1, -1},
        {0.0f, L"Alpha", -1, 0.0f, nullptr, 2, 1, 1},
        {0.0f, L"Alpha", -1, 0.0f, L"Alpha", 2, 1, 0},
        {0.0f, L"Alpha", -1, 9.0f, L"Bravo", 0, 1, 0},
    };
    for (const Case& c : kCases) {
        ArrangeItem a;
        a.x = c.ax;
        a.parentId = c.aParent;
        a.positionName = c.aName != nullptr ? internSymbol(c.aName) : nullptr;
        ArrangeItem b;
        b.x = c.bx;
        b.positionName = c.bName != nullptr ? internSymbol(c.bName) : nullptr;
        CHECK_EQUAL(c.expected, ScriptPlayer::compareArrangeItems(a, b, c.sortMode, c.pattern));
    }
    const UvalOwner positions(NewTreeFromWcs(L"((4 Bravo) (5.0 Alpha) (6 \"text\") (5 Charlie))"));
    CHECK_EQUAL(internSymbol(L"Alpha"), ScriptPlayer::launchPositionName(5, positions.chain));
    CHECK(ScriptPlayer::launchPositionName(6, positions.chain) == nullptr);
    CHECK(ScriptPlayer::launchPositionName(7, positions.chain) == nullptr);
}

TEST_F(ScriptPlayerArrange, ALaunchTimeRefitsTheCake) {
    player->setUpdateMode(ScriptPlayerStop);
    CHECK_EQUAL(0, insertCake(kTwoMembers, 900));
    const int32_t cake = newestId();
    const int32_t first = instance(cake)->childId(0);
    const int32_t second = instance(cake)->childId(1);
    CHECK_EQUAL(1, player->setSobInstanceLaunchTu(first, 1800, kFarEnd, 3));
    CHECK_EQUAL(1, player->setSobInstanceLaunchTu(9999, 1800, kFarEnd, 2));
    CHECK_EQUAL(0, player->setSobInstanceLaunchTu(first, 1800, kFarEnd, 2));
    // The cake launches with its earlier member now and shows until the later one ends.
    CHECK_EQUAL(1260, launchOf(cake));
    const int32_t end =
        static_cast<int32_t>(instance(first)->launchStep()) + instance(first)->maxVisibleSteps();
    CHECK_EQUAL(end - 1260 / 90, instance(cake)->maxVisibleSteps());
    CHECK_EQUAL(1260, launchOf(second));
    // Moving the cake takes its members with it, and the last start of the show holds them.
    CHECK_EQUAL(0, player->setSobInstanceLaunchTu(cake, 5000, 900, 2));
    CHECK_EQUAL(810, launchOf(cake));
    CHECK_EQUAL(810, launchOf(first));
    CHECK_EQUAL(810, launchOf(second));
}

TEST_F(ScriptPlayerArrange, FiveRootsInALine) {
    CHECK_EQUAL(0, addSelected({1800, 900, 3600, 2700, 1350}, L"(cueMarkerId 4)"));
    CHECK_EQUAL(0, player->arrangeSelection(90.0f, 30.0f, true, true, false, 1, 0, kFarEnd, nullptr,
                                            false));
    constexpr float kAngles[] = {-30, -15, 0, 15, 30};
    for (int32_t i = 0; i < 5; ++i) {
        CHECK_EQUAL(900 + 90 * i, launchOf(10 + i));
        CHECK(Near(instance(10 + i)->customizedLaunchAngle(true), kAngles[i]));
        CHECK_EQUAL(0, instance(10 + i)->cueMarkerId());
        // The launch keeps its speed.
        CHECK(Near(instance(10 + i)->launchVelocity().length(), 6.5f));
    }
    CHECK(instance(10)->launchVelocity().x < 0.0f);
    CHECK(instance(14)->launchVelocity().x > 0.0f);
    CHECK_EQUAL(0, player->undo());
    CHECK_EQUAL(1800, launchOf(10));
    CHECK_EQUAL(4, instance(10)->cueMarkerId());
}

TEST_F(ScriptPlayerArrange, TheSpacingAndThePattern) {
    struct Case {
        int32_t pattern;
        bool changeAngle;
        bool autoSpacing;
        int32_t launches[3];
    };
    constexpr Case kCases[] = {
        {3, true, false, {90, 0, 90}},     // a V of three positions
        {3, false, false, {0, 90, 180}},   // one slot without angles: a line
        {1, false, true, {0, 900, 1800}},  // the roots' own span over two intervals
    };
    for (const Case& c : kCases) {
        player->reset();
        addDefinition0();
        CHECK_EQUAL(0, addSelected({0, 600, 1800}));
        CHECK_EQUAL(0, player->arrangeSelection(90.0f, 30.0f, true, c.changeAngle, c.autoSpacing,
                                                c.pattern, 0, kFarEnd, nullptr, false));
        for (int32_t i = 0; i < 3; ++i) CHECK_EQUAL(c.launches[i], launchOf(10 + i));
    }
}

TEST_F(ScriptPlayerArrange, SlotsAndTheEndOfTheShow) {
    // Bins of 6 m: the first two share a slot and keep their distance; the third is the next
    // position, which the end of the show holds back.
    CHECK_EQUAL(0, addSelected({0, 360, 900}));
    Script& script = *player->script();
    const float xs[] = {1.0f, 2.0f, 20.0f};
    for (int32_t i = 0; i < 3; ++i) {
        const std::wstring pcs = L"(sobInstance (sobDef 0) (:launchPosition #(" +
                                 std::to_wstring(xs[i]) + L" 0.0 -50.0)))";
        SobInstance* item = script.sobInstanceById(10 + i);
        const UvalOwner tree(NewTreeFromWcs(pcs.c_str()));
        CHECK_EQUAL(
            0, script.customizeSobInstance(nullptr, item, item->launchTime(), tree.chain, false));
    }
    const int32_t life = (instance(12)->maxVisibleSteps() + 6) * 90;
    const uint32_t showEnd = static_cast<uint32_t>(life + 1000);
    CHECK_EQUAL(0, player->arrangeSelection(1800.0f, 0.0f, true, false, false, 1, 1, showEnd,
                                            nullptr, false));
    CHECK_EQUAL(0, launchOf(10));
    CHECK_EQUAL(360, launchOf(11));
    CHECK_EQUAL(1000, launchOf(12));
}

TEST_F(ScriptPlayerArrange, SpeedsAreResetButForAggregates) {
    player->setUpdateMode(ScriptPlayerStop);
    CHECK_EQUAL(0, addSelected({900}, L"(:launchVelocity #(0.0 2.0 0.0))"));
    CHECK_EQUAL(0, insertCake(kTwoMembers, 1800));
    const int32_t cake = newestId();
    CHECK_EQUAL(0, player->selectSobInstance(10, false, false));
    const float cakeSpeed = instance(cake)->launchVelocity().length();
    CHECK_EQUAL(
        0, player->arrangeSelection(0.0f, 0.0f, false, false, false, 1, 0, kFarEnd, nullptr, true));
    CHECK(Near(instance(10)->launchVelocity().length(), instance(10)->launchSpeed()));
    CHECK(Near(instance(cake)->launchVelocity().length(), cakeSpeed));
    CHECK_EQUAL(900, launchOf(10));
    player->clearSelection();
    CHECK_EQUAL(
        1, player->arrangeSelection(0.0f, 0.0f, true, true, false, 1, 0, kFarEnd, nullptr, false));
}
