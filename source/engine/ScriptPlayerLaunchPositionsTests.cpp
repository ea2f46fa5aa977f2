// Tests of putting instances on launch positions: one by id with its members, none, the nearest
// on the screen within a width or forced, and the selection's roots by mode.
#include <cmath>
#include <cstdint>
#include <string>

#include "CppUnitLite/TestHarness.h"
#include "definitions/BuiltInFireworkDefs.h"
#include "definitions/Script.h"
#include "definitions/SobInstance.h"
#include "definitions/UvalOwner.h"
#include "engine/ScriptPlayerEditsFixture.h"
#include "maths/Vec2.h"
#include "simulation/Simulator.h"
#include "values/Uval.h"
#include "values/UvalReader.h"

namespace {

bool At(const SobInstance& instance, const Vec3& p) {
    const Vec3 q = instance.launches()[0].position;
    return std::fabs(q.x - p.x) < 1e-3f && std::fabs(q.y - p.y) < 1e-3f &&
           std::fabs(q.z - p.z) < 1e-3f;
}

// A (position id) list of the points with ids 1, 2, ...
std::wstring PositionList(std::initializer_list<Vec3> points) {
    std::wstring text = L"(";
    int32_t id = 1;
    for (const Vec3& p : points) {
        text += L"(#(" + std::to_wstring(p.x) + L" " + std::to_wstring(p.y) + L" " +
                std::to_wstring(p.z) + L") " + std::to_wstring(id++) + L")";
    }
    return text + L")";
}

}  // namespace

TEST_F(ScriptPlayerEdits, ACakeGoesOnALaunchPosition) {
    player->setUpdateMode(ScriptPlayerStop);
    CHECK_EQUAL(0, insertCake(kTwoMembers, 900, {0.0f, 0.0f, -50.0f}));
    const int32_t cake = newestId();
    const int32_t member = instance(cake)->childId(0);
    const UvalOwner positions(NewTreeFromWcs(L"((#(10.0 0.0 -60.0) 4) (#(-5 0 -40) 5))"));
    CHECK_EQUAL(1, player->setSobInstanceLaunchPos(member, 4, 0, positions.chain, 3));
    CHECK_EQUAL(1, player->setSobInstanceLaunchPos(member, 6, 0, positions.chain, 2));
    CHECK_EQUAL(1, player->setSobInstanceLaunchPos(999, 4, 0, positions.chain, 2));
    // Named by a member, the cake goes there with its members.
    CHECK_EQUAL(0, player->setSobInstanceLaunchPos(member, 4, 0, positions.chain, 2));
    CHECK_EQUAL(4, instance(cake)->launchPosId());
    CHECK_EQUAL(4, instance(member)->launchPosId());
    CHECK(At(*instance(member), {10.0f, 0.0f, -60.0f}));
    // Type 1 moves the cake alone; launch position 0 keeps every place.
    CHECK_EQUAL(0, player->setSobInstanceLaunchPos(cake, 5, 0, positions.chain, 1));
    CHECK_EQUAL(5, instance(cake)->launchPosId());
    CHECK_EQUAL(4, instance(member)->launchPosId());
    CHECK_EQUAL(0, player->setSobInstanceLaunchPos(cake, 0, 0, positions.chain, 2));
    CHECK_EQUAL(0, instance(cake)->launchPosId());
    CHECK_EQUAL(0, instance(member)->launchPosId());
    CHECK(At(*instance(member), {10.0f, 0.0f, -60.0f}));
}

TEST_F(ScriptPlayerEdits, TheNearestLaunchPositionOnTheScreen) {
    // Two positions 30 and 50 pixels to the right of the point, at its depth.
    const Simulator& simulator = *player->simulator();
    const Vec3 point{0.0f, 0.0f, -50.0f};
    Vec2 screen;
    CHECK(simulator.screenFromWorld(point, screen));
    Vec3 near;
    Vec3 far;
    CHECK(simulator.worldFromScreen({screen.x + 30.0f, screen.y}, point.z, near));
    CHECK(simulator.worldFromScreen({screen.x + 50.0f, screen.y}, point.z, far));
    const UvalOwner positions(NewTreeFromWcs(PositionList({far, near}).c_str()));
    struct Case {
        float widthMetres;
        float minimumPixels;
        int32_t preferred;
        int32_t forced;
        int32_t expected;  // 0: none
    };
    const float metresFor120 = 120.0f / simulator.pixelsPerMetreAt(point);
    const Case cases[] = {
        {0.0f, 0.0f, 0, 0, 2},                  // any width: the nearer
        {metresFor120, 0.0f, 0, 0, 2},          // both within 60 pixels
        {metresFor120, 0.0f, 0, 1, 1},          // the farther forced
        {metresFor120, 0.0f, 1, 0, 1},          // the farther preferred
        {0.0f, 80.0f, 0, 0, 2},                 // no width: the pixels do not count
        {metresFor120 / 3.0f, 0.0f, 0, 0, 0},   // 20 pixels: neither
        {metresFor120 / 3.0f, 80.0f, 0, 0, 2},  // at least 40 pixels: the nearer
    };
    for (const Case& c : cases) {
        int32_t id = 0;
        Vec3 found;
        const Result result =
            player->nearestLaunchPosition(point, c.widthMetres, c.minimumPixels, positions.chain,
                                          c.preferred, c.forced, &id, &found);
        CHECK_EQUAL(c.expected == 0 ? 1 : 0, result);
        CHECK_EQUAL(c.expected, id);
    }
}

TEST_F(ScriptPlayerEdits, TheSelectionGoesToItsNearestLaunchPositions) {
    const UvalOwner positions(NewTreeFromWcs(L"((#(30.0 0.0 -50.0) 7) (#(-30.0 0.0 -50.0) 8))"));
    CHECK_EQUAL(1,
                player->attachToNearestLaunchPositions(7, 0.0f, 0.0f, nullptr, positions.chain, 1));
    CHECK_EQUAL(0, insertFirework(0, 900, {-20.0f, 0.0f, -50.0f}));
    const int32_t id = newestId();
    // Mode 2: the nearest whatever its width.
    CHECK_EQUAL(0,
                player->attachToNearestLaunchPositions(0, 0.0f, 0.0f, nullptr, positions.chain, 2));
    CHECK_EQUAL(8, instance(id)->launchPosId());
    CHECK(At(*instance(id), {-30.0f, 0.0f, -50.0f}));
    // Moved 50 m toward the other, it stays on its own, which is listed.
    const float offsets[] = {50.0f};
    CHECK_EQUAL(0,
                player->attachToNearestLaunchPositions(0, 0.0f, 0.0f, offsets, positions.chain, 2));
    CHECK_EQUAL(8, instance(id)->launchPosId());
    // Mode 1: the one named.
    CHECK_EQUAL(0,
                player->attachToNearestLaunchPositions(7, 0.0f, 0.0f, nullptr, positions.chain, 1));
    CHECK_EQUAL(7, instance(id)->launchPosId());
    CHECK(At(*instance(id), {30.0f, 0.0f, -50.0f}));
}
