// Tests of customizing sob instances: the fast path that changes an instance in place, the
// configured definitions shared through the Script's cache, configuring afresh, and the label
// settings of a pcs that each path keeps.
#include <cmath>
#include <string>

#include "CppUnitLite/TestHarness.h"
#include "definitions/BuiltInFireworkDefs.h"
#include "definitions/ShowModelTestHelpers.h"
#include "values/Symbol.h"
#include "values/SymbolTable.h"
#include "values/WellKnownSymbols.h"

namespace {

// Checks which way a customization takes as well as what it leaves behind. The fixture gives its
// Pfd a fake cache that counts lookups, hits and records: an unchanged lookup count after a call
// shows that the instance was changed in place. Comparing shell and trail definition pointers
// shows whether definitions are shared, kept or replaced. The definitions are built-in texts given
// a new id, some with further edits.
constexpr uint32_t kLaunchTime = 1440;

// The star of built-in definition 0 under id 3.
std::wstring StarDefinition() {
    // Skips the 14 characters of "(fireworkDef 0" in the built-in text, so that the new head and
    // id take their place. A built-in id of two digits would need another offset.
    return L"(fireworkDef 3" + std::wstring(BuiltInFireworkDef0Text() + 14);
}

std::wstring Pcs(const std::wstring& settings) {
    return L"(sobInstance (sobDef 3) " + settings + L")";
}

}  // namespace

// Owns the cache, one Pfd of the star definition and, once a test assigns it, one instance.
// Further instances and Pfds that a test makes are released by that test.
struct SobInstanceCustomizeFixture : ShowModelFixtureBase {
    FakeConfigCache* cache = nullptr;
    Pfd* pfd = nullptr;
    SobInstance* instance = nullptr;

    void setUp() override {
        ShowModelFixtureBase::setUp();
        cache = new FakeConfigCache();
        pfd = pfdOf(StarDefinition().c_str(), cache);
    }
    void tearDown() override {
        // Released in the reverse order of making: the instance came from the Pfd, and the Pfd was
        // given the cache, so the cache goes last.
        if (instance != nullptr) instance->release();
        if (pfd != nullptr) pfd->release();
        delete cache;
        ShowModelFixtureBase::tearDown();
    }
    // Can return null, so tests check the result before using it. The new instance belongs to the
    // caller, who releases it.
    SobInstance* make(const std::wstring& pcs, Pfd* from = nullptr) {
        return (from != nullptr ? from : pfd)
            ->newSobInstanceFromTextWithNewId(pcs.c_str(), kLaunchTime, nullptr);
    }
    Result customize(SobInstance* target, uint32_t launchTime, const std::wstring& pcs) {
        Uval* tree = NewTreeFromWcs(pcs.c_str());
        const Result result = target->customize(launchTime, tree, false);
        // The tree is freed as soon as customize returns, so the tests would also notice an
        // instance that kept pointers into its pcs.
        FreeUval(&tree);
        return result;
    }
};

TEST_F(SobInstanceCustomize, OwnPcsAtAnotherTimeChangesOnlyTheTime) {
    instance = make(Pcs(L"(randomSeed 4) (launchPosId 3) (:launchVelocity #(1.0 5.0 0.0))"));
    CHECK_OR_RETURN(instance != nullptr, );
    Uval* pcs = instance->pcs();
    const SimpleString printed = PrintedChain(pcs);
    ShellDef* shellDef = instance->launchShellDef();
    // Read after the instance is made, because making it goes through the cache too.
    const int32_t lookups = cache->lookups;
    CHECK_EQUAL(Ok, instance->customize(2880, pcs, false));
    FreeUval(&pcs);
    CHECK_EQUAL(2880, instance->launchTime());
    // Time 2880 falls on step 32, which is 90 time units a step.
    CHECK_EQUAL(32, instance->launchStep());
    CHECK_EQUAL(printed, PrintedAndFreed(instance->pcs()));
    // The same pointer shows that the shell definition was kept and not fetched again.
    CHECK_EQUAL(shellDef, instance->launchShellDef());
    CHECK_EQUAL(lookups, cache->lookups);
}

TEST_F(SobInstanceCustomize, AbsentSettingsTakeTheirDefaultsInPlace) {
    instance = make(Pcs(L"(randomSeed 4) (launchPosId 3) (cueMarkerId 2) (editInfo \"x\")"));
    CHECK_OR_RETURN(instance != nullptr, );
    const int32_t lookups = cache->lookups;
    // Leaves out the launch position id, the cue marker and the edit text. These go back to their
    // defaults in place, unlike a dropped launch velocity or position, which needs a configured
    // definition.
    CHECK_EQUAL(Ok, customize(instance, 90, Pcs(L"(randomSeed 4)")));
    CHECK_EQUAL(lookups, cache->lookups);
    CHECK_EQUAL(0, instance->launchPosId());
    CHECK_EQUAL(0, instance->cueMarkerId());
    CHECK_EQUAL(0, static_cast<int32_t>(instance->editInfo()[0]));
}

TEST_F(SobInstanceCustomize, LaunchPositionIsClampedInPlace) {
    instance = make(Pcs(L""));
    CHECK_OR_RETURN(instance != nullptr, );
    CHECK_EQUAL(Ok, customize(instance, 90, Pcs(L"(:launchPosition #(-5000 2 -1))")));
    const Vec3 position = instance->launches()[0].position;
    // The limits differ by axis: x is held at -3048, y = 2 is left as it is, and z = -1 is moved
    // out to -30.48.
    CHECK(position.x == -3048.0f && position.y == 2.0f && position.z == -30.48f);
    // The customization must carry the clamped position as well, not the one that was asked for.
    const Vec3 customized = instance->customizationValue(kwLaunchPosition)->vec3Value();
    CHECK(customized.x == -3048.0f && customized.y == 2.0f && customized.z == -30.48f);
}

TEST_F(SobInstanceCustomize, WhatTheFastPathRefuses) {
    instance = make(Pcs(L"(randomSeed 4)"));
    CHECK_OR_RETURN(instance != nullptr, );
    // Each text fails a different check: another definition, another variation, a child the
    // instance lacks, an angle without a speed, a velocity out of range, and a label the instance
    // does not have.
    const wchar_t* const kNeedConfiguring[] = {
        L"(sobInstance (sobDef 4) (randomSeed 4))",
        L"(sobInstance (sobDef 3) (variation (:trailDuration 9)))",
        L"(sobInstance (sobDef 3) (childSobInstanceIdList 5))",
        L"(sobInstance (sobDef 3) (:fountainAngle #(0 1 0)))",
        L"(sobInstance (sobDef 3) (:launchVelocity #(0 101 0)))",
        L"(sobInstance (sobDef 3) (:trailDuration 9))",
    };
    for (const wchar_t* text : kNeedConfiguring) {
        Uval* pcs = NewTreeFromWcs(text);
        // Calls the fast path directly, since customize would go on to the other ways and hide the
        // refusal. One instance serves for the whole list because a refusal changes nothing.
        CHECK_EQUAL(1, instance->applyPcsFields(90, pcs));
        FreeUval(&pcs);
    }
    // The other side of the range check: 100 straight up is accepted where 101 was refused.
    Uval* pcs = NewTreeFromWcs(L"(sobInstance (sobDef 3) (:launchVelocity #(0 100 0)))");
    CHECK_EQUAL(Ok, instance->applyPcsFields(90, pcs));
    FreeUval(&pcs);
}

TEST_F(SobInstanceCustomize, InstancesOfOneVariationShareTheCachedRecord) {
    instance = make(Pcs(L"(variation (:trailDuration 9))"));
    SobInstance* second = make(Pcs(L"(variation (:trailDuration 9)) (randomSeed 3)"));
    CHECK_OR_RETURN(instance != nullptr && second != nullptr, );
    // Making the first instance misses and stores one record; the second finds it, which gives one
    // record and one hit.
    CHECK_EQUAL(1, cache->size());
    CHECK_EQUAL(1, cache->hits);
    // The count is copied from the Pfd at the start of customize, whichever way is then taken.
    CHECK_EQUAL(7, instance->showChangeCount());
    // The shared record knows only the variation, so this seed shows that the pcs's own settings
    // were laid over it.
    CHECK_EQUAL(3, second->randomSeed());
    CHECK_EQUAL(instance->trailDef(0), second->trailDef(0));
    CHECK_EQUAL(instance->shellDef(0), second->shellDef(0));
    CHECK_EQUAL(49, instance->maxVisibleSteps());
    second->release();
}

TEST_F(SobInstanceCustomize, DefinitionTwoIsNeverCached) {
    // This Pfd gets the same cache as the others, so the zero lookups below come from its id and
    // not from a missing cache.
    Pfd* two = NewPfdFromText(BuiltInFireworkDef2Text(), 0, nullptr, cache);
    CHECK_OR_RETURN(two != nullptr, );
    // Two rounds with one variation: had the first stored a record, the second would have looked
    // it up.
    for (int32_t i = 0; i < 2; ++i) {
        SobInstance* made = make(L"(sobInstance (sobDef 2) (variation (:trailDuration 9)))", two);
        CHECK(made != nullptr);
        if (made != nullptr) made->release();
    }
    CHECK_EQUAL(0, cache->lookups);
    CHECK_EQUAL(0, cache->size());
    two->release();
}

TEST_F(SobInstanceCustomize, AFailedConfigurationKeepsTheInstance) {
    instance = make(Pcs(L"(randomSeed 4)"));
    CHECK_OR_RETURN(instance != nullptr, );
    ShellDef* shellDef = instance->launchShellDef();
    // The new variation rules out the fast path, and the bad duration then fails to configure both
    // for the cache and afresh. Reconfigure is never reached, so the shell definition below is
    // unchanged.
    CHECK_EQUAL(1, customize(instance, 90, Pcs(L"(variation (:trailDuration -500))")));
    CHECK_EQUAL(shellDef, instance->launchShellDef());
    // Only the first configuration, of no variation, is cached.
    CHECK_EQUAL(1, cache->size());
}

// A label setting at the top level of a pcs is part of the configured definition when it is
// configured afresh; the cached record was configured from the variation alone, so an instance
// customized through the cache must end up the same as one configured afresh.
TEST_F(SobInstanceCustomize, TopLevelLabelSettingsSurviveTheCache) {
    const std::wstring green = Pcs(L"(randomSeed 4) (:trailColor #(0 255 0))");
    // Made without a cache, so its instances are configured afresh and serve as the model for the
    // cached one.
    Pfd* alone = pfdOf(StarDefinition().c_str());
    CHECK_OR_RETURN(alone != nullptr, );
    SobInstance* afresh = make(green, alone);
    SobInstance* plain = make(Pcs(L"(randomSeed 4)"));
    // The record cached for plain has no :trailColor, so applying this pcs on top of it is refused
    // and the definition is configured with the whole pcs.
    instance = make(green);
    CHECK_OR_RETURN(afresh != nullptr && plain != nullptr && instance != nullptr, );
    CHECK_EQUAL(PrintedAndFreed(afresh->pcs()), PrintedAndFreed(instance->pcs()));
    CHECK_EQUAL("((:trailColor #(0 255 0)))", PrintedAndFreed(instance->customizationList()));
    CHECK_EQUAL(afresh->trailDef(0), instance->trailDef(0));
    // The green instance has a trail definition of its own, so the shared default look is not
    // altered by it.
    CHECK(plain->trailDef(0) != instance->trailDef(0));

    // Moved in place it keeps the setting; a pcs without it configures the default look again.
    CHECK_EQUAL(Ok, customize(instance, 2880,
                              Pcs(L"(randomSeed 4) (launchPosId 2) "
                                  L"(:trailColor #(0 255 0))")));
    CHECK_EQUAL(2, instance->launchPosId());
    CHECK_EQUAL("((:trailColor #(0 255 0)))", PrintedAndFreed(instance->customizationList()));
    CHECK_EQUAL(afresh->trailDef(0), instance->trailDef(0));
    // The instance has one other customization and the pcs gives none, so the counts 0 and 1
    // differ and the default look is fetched from the cached record.
    CHECK_EQUAL(Ok, customize(instance, 2880, Pcs(L"(randomSeed 4)")));
    CHECK_EQUAL(0, instance->numCustomizations());
    CHECK_EQUAL(plain->trailDef(0), instance->trailDef(0));
    afresh->release();
    plain->release();
    alone->release();
}

namespace {

// Built-in definition 1, a fountain, under id 5 with its gerb aimed by :fountainAngle and
// :fountainSpeed, standing on the ground.
std::wstring FountainDefinition() {
    // Drops the same 14 leading characters as StarDefinition, here with id 5 in their place.
    std::wstring text = L"(fireworkDef 5" + std::wstring(BuiltInFireworkDef1Text() + 14);
    for (size_t at = text.find(L":fountainHeight"); at != std::wstring::npos;
         at = text.find(L":fountainHeight")) {
        // The 15 characters are the length of ":fountainHeight". The new label does not contain
        // the old one, so the search runs out and the loop ends.
        text.replace(at, 15, L":fountainSpeed");
    }
    const std::wstring velocity = L"(:launchVelocity #(0.0 6.5 0.0)";
    // Zero velocity is what makes the fountain stationary. The built-in text must contain the
    // searched velocity exactly, because replace throws when find returns npos.
    text.replace(text.find(velocity), velocity.size(), L"(:launchVelocity #(0.0 0.0 0.0)");
    return text;
}

}  // namespace

TEST_F(SobInstanceCustomize, FountainsAreReaimedInPlace) {
    Pfd* fountain = pfdOf(FountainDefinition().c_str(), cache);
    CHECK_OR_RETURN(fountain != nullptr, );
    instance = make(L"(sobInstance (sobDef 5))", fountain);
    // Released at once, so the rest of the test relies on the reference that the instance itself
    // holds to its Pfd.
    fountain->release();
    CHECK_OR_RETURN(instance != nullptr, );
    CHECK(instance->isCustomizableFountain());
    CHECK(instance->isGerbDevice());
    CHECK(instance->isStationary());
    // 540 time units are 6 steps of 90.
    CHECK_EQUAL(540, instance->prefireTu());
    ShellDef* emitted = nullptr;
    Vec3 up;
    float speed = 0.0f;
    float windResistance = 0.0f;
    float scale = 0.0f;
    CHECK_EQUAL(Ok, instance->firstGerbParameters(&emitted, &up, &speed, &windResistance, &scale));
    CHECK_EQUAL(instance->shellDef(0), emitted);
    // The aim as the definition has it, straight up at 6.4, to compare with the new aim below.
    CHECK(up.y == 1.0f && speed == 6.4f && windResistance == 0.05f && scale == 1.0f);
    Vec3 velocity;
    int32_t steps = -1;
    CHECK_EQUAL(Ok, instance->firstGerbVelocity(&emitted, &steps, &velocity));
    CHECK(emitted == instance->shellDef(0) && steps == 0 && velocity.y == 6.4f);

    ShellDef* before = instance->launchShellDef();
    const int32_t lookups = cache->lookups;
    CHECK_EQUAL(Ok, customize(instance, 90,
                              L"(sobInstance (sobDef 5) (:fountainAngle #(1.0 1.0 0.0)) "
                              L"(:fountainSpeed 3.0))"));
    CHECK_EQUAL(lookups, cache->lookups);
    // Aiming replaces the shell definition and does not edit it, so the pointer must change
    // although the cache is not asked.
    CHECK(instance->launchShellDef() != before);
    // One reference means that the instance alone holds the new definition and that no extra one
    // was left behind by the swap.
    CHECK_EQUAL(1, fake.simulation().referenceCount(instance->launchShellDef()));
    CHECK_EQUAL(Ok, instance->firstGerbParameters(&emitted, &up, &speed, &windResistance, &scale));
    // The angle (1, 1, 0) has length 1.4142, so each part becomes 1 / 1.4142 = 0.7071.
    CHECK(std::fabs(up.x - 0.70710678f) < 1e-6f && std::fabs(up.y - 0.70710678f) < 1e-6f);
    CHECK(speed == 3.0f);
    // This definition names the aim's labels inside its gerb, not at its top level, so the aim
    // is no customization the instance keeps.
    CHECK(!instance->hasCustomization(kwFountainAngle));
    // The same aim again changes nothing; an angle alone is never applied in place.
    ShellDef* aimed = instance->launchShellDef();
    CHECK_EQUAL(Ok, customize(instance, 90,
                              L"(sobInstance (sobDef 5) (:fountainAngle #(1.0 1.0 0.0)) "
                              L"(:fountainSpeed 3.0))"));
    CHECK_EQUAL(aimed, instance->launchShellDef());
    Uval* angleOnly = NewTreeFromWcs(L"(sobInstance (sobDef 5) (:fountainAngle #(1.0 0.0 0.0)))");
    // Calls the fast path directly to show the refusal itself, which customize would follow with a
    // configuration.
    CHECK_EQUAL(1, instance->applyPcsFields(90, angleOnly));
    FreeUval(&angleOnly);
}

TEST_F(SobInstanceCustomize, GroupsAndCakesAlwaysMove) {
    struct Case {
        int32_t id;
        const wchar_t* velocity;
        Vec3 expected;
    };
    // The first two ids get the fixed device speed. A zero velocity turns into straight up, and
    // (3, 4, 0), of length 5, keeps its direction (0.6, 0.8, 0). Id 3 is the contrast: an ordinary
    // star keeps the velocity as given.
    const Case kCases[] = {
        {42, L"#(0 0 0)", {0.0f, 3.1234f, 0.0f}},
        {44, L"#(3 4 0)", {0.6f * 3.1234f, 0.8f * 3.1234f, 0.0f}},
        {3, L"#(3 4 0)", {3.0f, 4.0f, 0.0f}},
    };
    for (const Case& c : kCases) {
        const std::wstring id = std::to_wstring(c.id);
        Pfd* device =
            pfdOf((L"(fireworkDef " + id + std::wstring(BuiltInFireworkDef0Text() + 14)).c_str());
        // No cache is passed, so the velocity is part of the configured record and goes through
        // the scaling in Reconfigure.
        CHECK_OR_RETURN(device != nullptr, );
        SobInstance* made = make(
            L"(sobInstance (sobDef " + id + L") (:launchVelocity " + c.velocity + L"))", device);
        device->release();
        CHECK_OR_RETURN(made != nullptr, );
        const Vec3 v = made->launchVelocity();
        // The scaled values come from a division by the length, so x and y are compared with a
        // tolerance; z stays exactly zero.
        CHECK(std::fabs(v.x - c.expected.x) < 1e-5f && std::fabs(v.y - c.expected.y) < 1e-5f &&
              v.z == 0.0f);
        made->release();
    }
}
