// Tests of setting launch angles: one firework, aimed again from its aimed angle, keeping its
// speed and flat in z; the members of a chain turning together; the refusals.
#include <cmath>
#include <cstdint>

#include "CppUnitLite/TestHarness.h"
#include "definitions/Script.h"
#include "definitions/SobInstance.h"
#include "engine/ScriptPlayerEditsFixture.h"

namespace {

bool Near(float a, float b) {
    return std::fabs(a - b) < 1e-3f;
}

}  // namespace

TEST_F(ScriptPlayerEdits, ALaunchAngleIsSet) {
    CHECK_EQUAL(0, insertFirework(0, 900, {}));
    const int32_t id = newestId();
    const float speed = instance(id)->launchVelocity().length();
    CHECK_EQUAL(1, player->setSobInstanceLaunchAngle(id, 20.0f, 1, 4));
    CHECK_EQUAL(1, player->setSobInstanceLaunchAngle(999, 20.0f, 1, 1));
    for (const float degrees : {20.0f, -10.0f}) {
        CHECK_EQUAL(0, player->setSobInstanceLaunchAngle(id, degrees, 1, 1));
        const SobInstance& aimed = *instance(id);
        CHECK(aimed.isPathCustomizedByUser());
        CHECK(Near(aimed.customizedLaunchAngle(true), degrees));
        CHECK(Near(aimed.launchVelocity().length(), speed));
        CHECK(aimed.launchVelocity().z == 0.0f);
    }
}

TEST_F(ScriptPlayerEdits, AChainsMembersTurnTogether) {
    CHECK_EQUAL(0, insertFirework(0, 900, {-10.0f, 0.0f, -50.0f}));
    const int32_t first = newestId();
    CHECK_EQUAL(0, insertFirework(0, 1800, {10.0f, 0.0f, -50.0f}));
    const int32_t second = newestId();
    CHECK_EQUAL(0, player->selectSobInstance(first, false, false));
    CHECK_EQUAL(0, player->makeChain(CakeSobDefId, 0, nullptr, 0, nullptr, false, true));
    CHECK_EQUAL(0, player->setSobInstanceLaunchAngle(first, 15.0f, 1, 3));
    CHECK(Near(instance(first)->customizedLaunchAngle(true), 15.0f));
    CHECK(Near(instance(second)->customizedLaunchAngle(true), 15.0f));
    // Kind 1 turns the member alone.
    CHECK_EQUAL(0, player->setSobInstanceLaunchAngle(first, -5.0f, 1, 1));
    CHECK(Near(instance(first)->customizedLaunchAngle(true), -5.0f));
    CHECK(Near(instance(second)->customizedLaunchAngle(true), 15.0f));
    CHECK_EQUAL(0, player->undo());
    CHECK(Near(instance(first)->customizedLaunchAngle(true), 15.0f));
}
