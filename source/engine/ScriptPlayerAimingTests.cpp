// Tests of setting launch angles: one firework, aimed again from its aimed angle, keeping its
// speed and flat in z; the members of a chain turning together; the refusals.
#include <cmath>
#include <cstdint>
#include <string>

#include "CppUnitLite/TestHarness.h"
#include "definitions/BuiltInFireworkDefs.h"
#include "definitions/Script.h"
#include "definitions/SobInstance.h"
#include "engine/ScriptPlayerEditsFixture.h"
#include "simulation/ShellDef.h"
#include "simulation/Simulator.h"
#include "simulation/Star.h"
#include "values/Uval.h"
#include "values/WellKnownSymbols.h"

namespace {

bool Near(float a, float b) {
    return std::fabs(a - b) < 1e-3f;
}

bool Same(const Vec3& a, const Vec3& b) {
    return a.x == b.x && a.y == b.y && a.z == b.z;
}

struct ScriptPlayerAimingFixture : ScriptPlayerEditsFixture {
    // Two fireworks of definition 0 made the members of a field chain.
    Result twoChained(int32_t* first, int32_t* second) {
        if (insertFirework(0, 900, {-10.0f, 0.0f, -50.0f}) != Ok) return 1;
        *first = newestId();
        if (insertFirework(0, 1800, {10.0f, 0.0f, -50.0f}) != Ok) return 1;
        *second = newestId();
        if (player->selectSobInstance(*first, false, false) != Ok) return 1;
        return player->makeChain(CakeSobDefId, 0, nullptr, 0, nullptr, false, true);
    }
};

}  // namespace

TEST_F(ScriptPlayerAiming, ALaunchAngleIsSet) {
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

TEST_F(ScriptPlayerAiming, AChainsMembersTurnTogether) {
    int32_t first = -1;
    int32_t second = -1;
    CHECK_EQUAL(0, twoChained(&first, &second));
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

TEST_F(ScriptPlayerAiming, AnUndoneAimFliesAsBefore) {
    // Its pcs holds no launch setting: it flies its definition's launch.
    CHECK_EQUAL(0, addDefinition0());
    const int32_t id = 40;
    CHECK_EQUAL(0, addInstance(id, 900));
    CHECK_EQUAL(0, player->selectSobInstance(id, false, false));
    const Vec3 before = instance(id)->launches()[0].velocity;
    const SimpleString text = written();
    CHECK_EQUAL(0, player->aimSobInstanceAtPoint({15.0f, 0.0f, 0.0f}, 0.0f, id, false));
    const Vec3 aimed = instance(id)->launches()[0].velocity;
    CHECK(aimed.x > 0.0f);
    CHECK_EQUAL(0, player->undo());
    CHECK(Same(instance(id)->launches()[0].velocity, before));
    CHECK_EQUAL(text, written());
    CHECK_EQUAL(0, player->redo());
    CHECK(Same(instance(id)->launches()[0].velocity, aimed));
    CHECK_EQUAL(0, player->undo());
    // Turned from its own launch again, not from the undone aim.
    CHECK_EQUAL(0, player->setSobInstanceLaunchAngle(id, 20.0f, 1, 1));
    CHECK(Near(Vec3::angleFromVerticalDegrees(instance(id)->launches()[0].velocity), 20.0f));
}

namespace {

// Where the instance's shell ends flying its launch velocity, as the aiming flies it: to its
// break, or through its life, in the show's wind.
Vec3 FlightEnd(ScriptPlayer& player, const SobInstance& instance, const Vec3& velocity) {
    const ShellDef& def = *instance.launchShellDef();
    const int32_t seed = instance.randomSeed();
    const ShellLaunchValues values = def.randomizedLaunchValues(seed);
    Star star;
    star.init(velocity, static_cast<uint32_t>(LaunchCountOf(def, seed, seed)),
              values.windResistance, instance.launches()[0].position);
    star.flyWithShellDef(def, player.simulator(), static_cast<int32_t>(instance.launchStep()),
                         false, false, seed, values.gravity);
    return star.position;
}

float Distance(const Vec3& a, const Vec3& b) {
    return Vec3{a.x - b.x, a.y - b.y, a.z - b.z}.length();
}

}  // namespace

TEST_F(ScriptPlayerAiming, AShellIsAimedAtAPoint) {
    CHECK_EQUAL(1, player->aimSobInstanceAtPoint({20.0f, 0.0f, 0.0f}, 0.0f, 1, false));
    struct Case {
        Vec3 offset;
        float snap;
    };
    const Case cases[] = {
        {{20.0f, 0.0f, 0.0f}, 0.0f}, {{-15.0f, -10.0f, 0.0f}, 0.0f}, {{30.0f, 5.0f, 0.0f}, 15.0f}};
    for (const Case& c : cases) {
        player->reset();
        player->script()->addSobDefFromText(BuiltInFireworkDef0Text(), 1);
        // On a launch position, so that it takes the snap as a mortar does.
        CHECK_EQUAL(0, player->script()->insertSobInstanceFromText(
                           20, nullptr, 0, 900, L"(sobInstance (sobDef 0) (launchPosId 3))"));
        CHECK_EQUAL(0, player->selectSobInstance(20, false, false));
        const SobInstance& shell = *instance(20);
        const Vec3 before = FlightEnd(*player, shell, shell.launchVelocity());
        CHECK_EQUAL(0, player->aimSobInstanceAtPoint(c.offset, c.snap, 20, false));
        const Vec3 v = instance(20)->launchVelocity();
        CHECK(v.z == 0.0f);
        CHECK(instance(20)->isPathCustomizedByUser());
        if (c.snap != 0.0f) {
            const float angle = Vec3::angleFromVerticalDegrees(v);
            CHECK(std::fabs(angle - 15.0f * std::round(angle / 15.0f)) < 1e-3f);
            continue;
        }
        const Vec3 goal{before.x + c.offset.x, before.y + c.offset.y, before.z + c.offset.z};
        CHECK(Distance(FlightEnd(*player, *instance(20), v), goal) <=
              ScriptPlayer::LaunchMissToleranceMetres);
    }
}

TEST_F(ScriptPlayerAiming, ALinkedShellKeepsItsSpeed) {
    int32_t first = -1;
    int32_t second = -1;
    CHECK_EQUAL(0, twoChained(&first, &second));
    const float speed = instance(first)->launchVelocity().length();
    const float firstAngle = Vec3::angleFromVerticalDegrees(instance(first)->launchVelocity());
    const float secondSpeed = instance(second)->launchVelocity().length();
    const float secondAngle = Vec3::angleFromVerticalDegrees(instance(second)->launchVelocity());
    CHECK_EQUAL(0, player->aimSobInstanceAtPoint({25.0f, 0.0f, 0.0f}, 0.0f, first, false));
    CHECK(Near(instance(first)->launchVelocity().length(), speed));
    const float change =
        Vec3::angleFromVerticalDegrees(instance(first)->launchVelocity()) - firstAngle;
    CHECK(change > 0.0f);
    // The other member turns by as much, its speed kept.
    CHECK(Near(instance(second)->launchVelocity().length(), secondSpeed));
    CHECK(Near(Vec3::angleFromVerticalDegrees(instance(second)->launchVelocity()),
               secondAngle + change));
}

namespace {

// Definition 1 made a fountain standing on the ground; with an aim of its own, the user may aim
// its gerb: the gerb's up vector and speed are then labels of the definition itself.
std::wstring GerbDefinition(bool aimable = true) {
    std::wstring text = BuiltInFireworkDef1Text();
    const auto replace = [&text](const std::wstring& from, const std::wstring& to) {
        text.replace(text.find(from), from.size(), to);
    };
    replace(L"(:launchVelocity #(0.0 6.5 0.0)", L"(:launchVelocity #(0.0 0.0 0.0)");
    if (!aimable) return text;
    replace(L"(fireworkDef 1",
            L"(fireworkDef 1 (:fountainSpeed 6.4) (:fountainAngle #(0.0 1.0 0.0))");
    replace(
        L"(:fountainHeight 6.4 fountainHeightGui 1.0 10.0 \"Fountain height\")"
        L" (speed :fountainHeight)",
        L"(speed :fountainSpeed)");
    replace(L"(:fountainAngle #(0.0 1.0 0.0) fountainUpGui \"Fountain angle\")", L"");
    return text;
}

}  // namespace

TEST_F(ScriptPlayerAiming, AGerbIsAimed) {
    Script& script = *player->script();
    CHECK_EQUAL(0, script.addSobDefFromText(GerbDefinition().c_str(), 1));
    CHECK_EQUAL(0,
                script.insertSobInstanceFromText(30, nullptr, 1, 900, L"(sobInstance (sobDef 1))"));
    CHECK(instance(30)->isGerbDevice());
    CHECK_EQUAL(0, player->selectSobInstance(30, false, false));
    // A little to the side it leans that way.
    CHECK_EQUAL(0, player->aimSobInstanceAtPoint({3.0f, 0.0f, 0.0f}, 0.0f, 30, false));
    const Uval* angle = instance(30)->customizationValue(kwFountainAngle);
    CHECK(angle != nullptr);
    CHECK(angle->vec3Value().x > 0.0f);
    CHECK(Near(angle->vec3Value().length(), 1.0f));
    // An offset that is no number is refused, and the gerb stays as it was.
    CHECK_EQUAL(1, player->aimSobInstanceAtPoint({std::nanf(""), 0.0f, 0.0f}, 0.0f, 30, false));
    CHECK(instance(30)->customizationValue(kwFountainAngle)->vec3Value().x > 0.0f);
    // Its speed follows the solved one.
    const Uval* speed = instance(30)->customizationValue(kwFountainSpeed);
    CHECK(speed != nullptr && speed->floatValue() > 0.0f);
}

TEST_F(ScriptPlayerAiming, AFountainWithoutAnAimOfItsOwnIsNotTurned) {
    CHECK_EQUAL(0, player->script()->addSobDefFromText(GerbDefinition(false).c_str(), 1));
    const int32_t id = 30;
    CHECK_EQUAL(0, player->script()->insertSobInstanceFromText(id, nullptr, 1, 900,
                                                               L"(sobInstance (sobDef 1))"));
    CHECK(instance(id)->isGerbDevice());
    CHECK(!instance(id)->isCustomizableFountain());
    CHECK_EQUAL(0, addDefinition0());
    CHECK_EQUAL(0, addInstance(41, 900));
    CHECK_EQUAL(0, player->selectSobInstance(id, false, false));
    CHECK_EQUAL(0, player->selectSobInstance(41, false, false));
    const SimpleString text = written();
    const int32_t records = undoRecords();
    // Turning it, alone or as a selected one turned with an aimed shell, is refused whole.
    CHECK_EQUAL(1, player->setSobInstanceLaunchAngle(id, 20.0f, 1, 1));
    CHECK_EQUAL(1, player->aimSobInstanceAtPoint({15.0f, 0.0f, 0.0f}, 0.0f, 41, false));
    CHECK_EQUAL(records, undoRecords());
    CHECK_EQUAL(text, written());
}
