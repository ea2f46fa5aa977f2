// Tests of the flight-path tracer and of picking the firework nearest to a screen point: the
// marker's step, a path shorter than a step, the end of a trace, a shell traced to the player's
// step, and the nearest instance in flight with the nearest selected one.
#include <cmath>
#include <cstdint>

#include "CppUnitLite/TestHarness.h"
#include "definitions/BuiltInFireworkDefs.h"
#include "definitions/Script.h"
#include "definitions/SobInstance.h"
#include "engine/ScriptPlayerEditsFixture.h"
#include "maths/Vec2.h"
#include "simulation/Simulator.h"

namespace {

struct ScriptPlayerTracerFixture : ScriptPlayerEditsFixture {
    void setUp() override {
        ScriptPlayerEditsFixture::setUp();
        addDefinition0();
    }
    Result add(int32_t id, float x, int32_t launchTu = 900) {
        return addInstance(id, launchTu,
                           L"(:launchPosition #(" + std::to_wstring(x) + L" 0.0 -50.0))");
    }
    // The marker's screen point after the trace has run to its end.
    Vec2 endOfTrace(int32_t id, bool wholePath) {
        Vec2 point;
        bool finished = false;
        if (player->beginDragSobInstance(id, wholePath, 1.0e6f) != Ok) return point;
        player->endDragSobInstance();
        player->dragSobInstancePosition(&point, &finished);
        return point;
    }
};

}  // namespace

TEST_F(ScriptPlayerTracer, TheMarkerFollowsThePath) {
    Vec2 point;
    bool finished = false;
    CHECK_EQUAL(1, player->beginDragSobInstance(99, true, 10.0f));
    CHECK_EQUAL(1, player->dragSobInstancePosition(&point, &finished));
    CHECK_EQUAL(0, add(10, 0.0f));
    // The test view shows a tenth of a pixel a metre: 2 pixels are over 20 m of the rise to
    // the apex some 36 m up.
    CHECK_EQUAL(0, player->beginDragSobInstance(10, true, 2.0f));
    CHECK_EQUAL(0, player->dragSobInstancePosition(&point, &finished));
    CHECK(!finished);
    const Vec2 start = point;
    // One advance moves the marker 2 pixels' worth of metres at the launch's depth: 2 pixels on
    // the screen, as it rises straight up from there.
    player->endDragSobInstance();
    CHECK_EQUAL(0, player->dragSobInstancePosition(&point, &finished));
    CHECK(!finished);
    const float moved = std::hypot(point.x - start.x, point.y - start.y);
    CHECK(std::fabs(moved - 2.0f) < 1e-3f);
    // A step longer than the path ends it at once; one more advance ends the trace.
    CHECK_EQUAL(0, player->beginDragSobInstance(10, true, 1.0e6f));
    player->endDragSobInstance();
    CHECK_EQUAL(0, player->dragSobInstancePosition(&point, &finished));
    CHECK(finished);
    player->endDragSobInstance();
    CHECK_EQUAL(1, player->dragSobInstancePosition(&point, &finished));
}

TEST_F(ScriptPlayerTracer, AShellInFlightIsTracedToTheStep) {
    CHECK_EQUAL(0, add(10, 0.0f));
    // Five steps after the launch, some 27 m up; the whole flight falls back to some 12 m.
    CHECK_EQUAL(0, player->setTime(900 + 5 * 90));
    const Vec2 atStep = endOfTrace(10, false);
    CHECK_EQUAL(0, player->beginDragSobInstance(10, false, 1.0e6f));
    Vec2 launched;
    bool finished = false;
    CHECK_EQUAL(0, player->dragSobInstancePosition(&launched, &finished));
    const Vec2 whole = endOfTrace(10, true);
    // Screen y grows downward: the trace to the step ends above the whole flight's end, and
    // both above the launch.
    CHECK(atStep.y < whole.y);
    CHECK(whole.y < launched.y);
}

TEST_F(ScriptPlayerTracer, TheNearestFireworkInFlight) {
    CHECK_EQUAL(0, add(10, -60.0f));
    CHECK_EQUAL(0, add(11, 60.0f));
    CHECK_EQUAL(0, player->selectSobInstance(10, false, false));
    CHECK_EQUAL(0, player->setTime(900 + 3 * 90));
    player->updateSimulatorIfNeeded();
    Vec2 right;
    CHECK(player->simulator()->screenFromWorld({60.0f, 0.0f, -50.0f}, right));
    int32_t id = 0;
    int32_t sobDefId = 0;
    Vec2 point;
    int32_t selectedId = 0;
    int32_t selectedSobDefId = 0;
    Vec2 selectedPoint;
    CHECK_EQUAL(1, player->nearestSobInstancePoint(right, 0.0f, false, &id, &sobDefId, &point,
                                                   &selectedId, &selectedSobDefId, &selectedPoint));
    CHECK_EQUAL(0, player->nearestSobInstancePoint(right, 5.0f, false, &id, &sobDefId, &point,
                                                   &selectedId, &selectedSobDefId, &selectedPoint));
    CHECK_EQUAL(11, id);
    CHECK_EQUAL(0, sobDefId);
    CHECK_EQUAL(10, selectedId);
    CHECK(point.x > selectedPoint.x);
    int32_t kind = -1;
    int32_t selectedKind = -1;
    CHECK_EQUAL(
        0, player->nearestSobInstancePointInActiveShow(right, true, &id, &kind, &point, &selectedId,
                                                       &selectedKind, &selectedPoint));
    CHECK_EQUAL(11, id);
    CHECK_EQUAL(10, selectedId);
}
