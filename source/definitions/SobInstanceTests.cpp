// Tests of sob instances: making one from a definition and a pcs, the values configuring gives
// it, its predicates, customization entries, launch angles, display names and pcs texts.
#include <cmath>
#include <string>

#include "CppUnitLite/TestHarness.h"
#include "definitions/BuiltInFireworkDefs.h"
#include "definitions/ShowModelTestHelpers.h"
#include "values/Symbol.h"
#include "values/SymbolTable.h"
#include "values/WellKnownSymbols.h"

namespace {

// Checks sob instances from the outside: each test makes a definition, configures an instance from
// a pcs text and compares its values, predicates or printed pcs. The fixture keeps the current
// definition in pfd and releases it in tearDown, while each test releases its instances. Most
// definitions come from StarDefinition, which puts chosen attributes in front of the built-in
// star, so a case differs only in what it adds. Two tests need no instance: one calls a plain
// function and one asks the definition itself.
constexpr uint32_t kLaunchTime = 1440;
// Uses the heads fireworkInstance and fireworkDef, which are accepted on reading; the pcs printed
// from the instance has sobInstance and sobDef instead.
constexpr wchar_t kP131[] =
    L"(fireworkInstance (fireworkDef 0) (randomSeed 131) (:launchPosition #(-20.0 0.0 0.0)))";

// The star of built-in definition 0 under another id, with further top-level attributes.
std::wstring StarDefinition(int32_t id, const std::wstring& attributes = L"") {
    // Skips the 14 characters of \"(fireworkDef 0\" by moving the start of the text. The built-in
    // text has to begin with exactly that, or the cut falls in the wrong place.
    const std::wstring body = BuiltInFireworkDef0Text() + std::wstring(L"(fireworkDef 0").size();
    // With id 3 and the attribute (caliber 0.076) the text starts as (fireworkDef 3 (caliber
    // 0.076) and goes on with the star's own body.
    return L"(fireworkDef " + std::to_wstring(id) + L" " + attributes + body;
}

// The tolerance is absolute. Near 45 neighbouring floats are about 0.000004 apart, so only a few
// rounding steps pass there. A NaN fails the comparison.
bool Near(float actual, float expected) {
    return std::fabs(actual - expected) <= 1e-5f;
}

}  // namespace

// Owns one reference to the latest definition. Tests that make their own definition without
// instanceOf can store it in pfd to have it released too.
struct SobInstanceFixture : ShowModelFixtureBase {
    Pfd* pfd = nullptr;

    void tearDown() override {
        // Let go before the base tearDown runs, and skipped when no definition was made or the
        // last one failed.
        if (pfd != nullptr) pfd->release();
        ShowModelFixtureBase::tearDown();
    }
    // An instance of the definition text (kept as pfd) with the pcs text (none for null).
    SobInstance* instanceOf(const std::wstring& definition, const wchar_t* pcs,
                            ScriptConfigCacheApi* script = nullptr) {
        // Lets a loop call this once for each case without keeping the earlier definitions.
        if (pfd != nullptr) pfd->release();
        pfd = pfdOf(definition.c_str(), script);
        // The caller sees a failed definition and a failed instance alike as null.
        if (pfd == nullptr) return nullptr;
        return pfd->newSobInstanceFromTextWithNewId(pcs, kLaunchTime, nullptr);
    }
};

TEST_F(SobInstance, ConfiguredFromThePcs) {
    SobInstance* instance = instanceOf(BuiltInFireworkDef0Text(), kP131);
    CHECK_OR_RETURN(instance != nullptr, );
    CHECK_EQUAL(ShowModelMagic, instance->magic());
    CHECK(instance->isConfigured());
    CHECK_EQUAL(pfd, instance->pfd());
    // One reference belongs to the fixture and one to the instance.
    CHECK_EQUAL(2, pfd->refCount());
    CHECK_EQUAL(131, instance->randomSeed());
    CHECK_EQUAL(kLaunchTime, instance->launchTime());
    // The launch time of 1440 falls in step 16, which makes a step 90 time units.
    CHECK_EQUAL(16, instance->launchStep());
    CHECK_EQUAL(47, instance->maxVisibleSteps());
    CHECK_EQUAL(1, instance->numLaunches());
    CHECK_EQUAL(1, instance->numShellDefs());
    CHECK_EQUAL(1, instance->numTrailDefs());
    CHECK(instance->launchShellDef() != nullptr);
    // The position is clamped into the show site (z at most -30.48 m).
    const Vec3 position = instance->launches()[0].position;
    CHECK(Near(position.x, -20.0f) && Near(position.y, 0.0f) && Near(position.z, -30.48f));
    CHECK(Near(instance->launchVelocity().y, 6.5f));
    CHECK(Near(instance->launchSpeed(), 6.5f));
    // No break and no prefire: six steps.
    CHECK_EQUAL(540, instance->prefireTu());
    CHECK_EQUAL(-1, instance->parentId());
    // The clamped z of -30.48 is written, not the 0.0 that was given. The position is one of the
    // instance's customizations, so it stands at the end.
    CHECK_EQUAL(
        "(sobInstance (sobDef 0) (randomSeed 131) (cueMarkerId 0) (launchPosId 0) "
        "(:launchPosition #(-20.0 0.0 -30.48)))",
        PrintedAndFreed(instance->pcs()));
    instance->release();
}

TEST_F(SobInstance, WithoutPcsAndWithAnotherDefinitionsPcs) {
    SobInstance* instance = instanceOf(BuiltInFireworkDef0Text(), nullptr);
    CHECK_OR_RETURN(instance != nullptr, );
    CHECK_EQUAL(0, instance->randomSeed());
    CHECK_EQUAL(0, instance->numCustomizations());
    // Compared with the count held by the fixture, so the check does not depend on the total being
    // zero at the start.
    CHECK_EQUAL(counts.instances + 1, SobInstance::liveCount());
    instance->release();
    // The pcs names definition 99 while pfd is definition 0, so no instance comes back.
    CHECK(pfd->newSobInstanceFromTextWithNewId(
              L"(fireworkInstance (fireworkDef 99) (randomSeed 131))", kLaunchTime, nullptr) ==
          nullptr);
    // The refused attempt leaves no instance behind and no reference to the definition; the single
    // one left is the fixture's.
    CHECK_EQUAL(counts.instances, SobInstance::liveCount());
    CHECK_EQUAL(1, pfd->refCount());
}

TEST_F(SobInstance, ReleaseAndNextHandsOnTheList) {
    pfd = pfdOf(BuiltInFireworkDef0Text());
    CHECK_OR_RETURN(pfd != nullptr, );
    SobInstance* s1 = pfd->newSobInstanceFromTextWithNewId(kP131, kLaunchTime, nullptr);
    // s1 is passed as the next instance, so the list runs from s2 to s1.
    SobInstance* s2 = pfd->newSobInstanceFromTextWithNewId(nullptr, kLaunchTime, s1);
    CHECK_OR_RETURN(s1 != nullptr && s2 != nullptr, );
    CHECK_EQUAL(s1->id() + 1, s2->id());
    SobInstance* list = s2;
    // Keeps s1 alive past its own releaseAndNext, so that its reference count can still be read at
    // the end.
    s1->addRef();
    // Drops the list's reference, stores the next instance in the given slot and returns that
    // slot, so the same variable can be used to walk on.
    CHECK_EQUAL(&list, s2->releaseAndNext(&list));
    CHECK_EQUAL(s1, list);
    CHECK_EQUAL(&list, s1->releaseAndNext(&list));
    CHECK(list == nullptr);
    // Only s1 is left, held by the reference added above; s2 went with its single reference.
    CHECK_EQUAL(counts.instances + 1, SobInstance::liveCount());
    CHECK_EQUAL(1, s1->refCount());
    s1->release();
}

TEST_F(SobInstance, Predicates) {
    struct Case {
        const wchar_t* pcs;
        bool zeroVelocity;
        bool notStationary;
        bool mortarCompatible;
    };
    // The first row is the compatible one. The next three each spoil that with one change: launch
    // position id 0, a parent, or children. The last sets a zero velocity, which makes the
    // instance stationary but leaves it mortar compatible.
    const Case kCases[] = {
        {L"(sobInstance (sobDef 3) (launchPosId 2))", false, true, true},
        {L"(sobInstance (sobDef 3) (launchPosId 0))", false, true, false},
        {L"(sobInstance (sobDef 3) (launchPosId 2) (parentSobInstanceId 9))", false, true, false},
        {L"(sobInstance (sobDef 3) (launchPosId 2) (childSobInstanceIdList 4 5))", false, true,
         false},
        {L"(sobInstance (sobDef 3) (launchPosId 2) (:launchVelocity #(0 0 0)))", true, false, true},
    };
    for (const Case& c : kCases) {
        SobInstance* instance = instanceOf(StarDefinition(3), c.pcs);
        CHECK_OR_RETURN(instance != nullptr, );
        CHECK_EQUAL(c.zeroVelocity, instance->hasZeroLaunchVelocity());
        CHECK_EQUAL(c.notStationary, instance->isNotStationary());
        CHECK_EQUAL(!c.notStationary, instance->isStationary());
        CHECK_EQUAL(c.mortarCompatible, instance->isMortarCompatible());
        CHECK(!instance->isGerbDevice());
        instance->release();
    }
    // candles and other are no categories that a definition may give.
    for (const wchar_t* category : {L"fountains", L"multishot"}) {
        // The pcs is that of the first case above, which was compatible, so the category alone
        // makes the difference.
        SobInstance* instance =
            instanceOf(StarDefinition(3, L"(category " + std::wstring(category) + L")"),
                       L"(sobInstance (sobDef 3) (launchPosId 2))");
        CHECK_OR_RETURN(instance != nullptr, );
        CHECK(!instance->isMortarCompatible());
        instance->release();
    }
}

TEST_F(SobInstance, LaunchWithoutShellDefIsNotStationary) {
    std::wstring definition = StarDefinition(3);
    const std::wstring launchShellDef = L"(launch 0 (shellDef 0)";
    // If the text to be replaced were not found, replace would throw out_of_range, so a change in
    // the built-in star cannot slip past unnoticed.
    definition.replace(definition.find(launchShellDef), launchShellDef.size(),
                       L"(launch 0 (shellDef -1)");
    SobInstance* instance =
        instanceOf(definition, L"(sobInstance (sobDef 3) (:launchVelocity #(0 0 0)))");
    CHECK_OR_RETURN(instance != nullptr, );
    CHECK(instance->launchShellDef() == nullptr);
    ShellDef* emitted = nullptr;
    int32_t steps = 0;
    Vec3 velocity;
    // A result of 1 instead of Ok: without a launch shell definition there is no gerb velocity to
    // give.
    CHECK_EQUAL(1, instance->firstGerbVelocity(&emitted, &steps, &velocity));
    CHECK(instance->hasZeroLaunchVelocity());
    // The same zero velocity made the instance stationary in the Predicates test; here the missing
    // shell definition makes it count as not stationary.
    CHECK(instance->isNotStationary());
    CHECK_EQUAL(540, instance->prefireTu());
    instance->release();
}

TEST_F(SobInstance, DisplayNames) {
    struct Case {
        const wchar_t* attributes;
        const char* displayName;
        const char* withCaliber;
    };
    // The caliber is in metres: 0.076 is shown as 3\", while 0.075 matches no inch size and is
    // shown as the number. A name that already contains 3\" does not get it a second time, and a
    // definition without a caliber is still shown with 3\".
    const Case kCases[] = {
        {L"(name \"Red\") (productIdentifier \"A12\") (caliber 0.076)", "Red A12", "3\" Red A12"},
        {L"(name \"Red\") (caliber 0.076)", "Red", "3\" Red"},
        {L"(name \"Red 3\\\"\") (caliber 0.076)", "Red 3\"", "Red 3\""},
        {L"(name \"Red\")", "Red", "3\" Red"},
        {L"(name \"Red\") (caliber 0.075)", "Red", "0.075 Red"},
    };
    for (const Case& c : kCases) {
        SobInstance* instance = instanceOf(StarDefinition(3, c.attributes), nullptr);
        CHECK_OR_RETURN(instance != nullptr, );
        CHECK_EQUAL(c.displayName, AsciiFromWcs(instance->displayName()->name).c_str());
        CHECK_EQUAL(c.withCaliber, AsciiFromWcs(instance->displayNameWithCaliber()->name).c_str());
        instance->release();
    }
}

TEST_F(SobInstance, OverlongDisplayNameKeepsTheName) {
    // Name, space and the 11 characters of the identifier would come to 1002 characters. That is
    // too long, so the identifier is left out rather than the text being cut.
    const std::wstring longName(990, L'n');
    SobInstance* instance = instanceOf(
        StarDefinition(3, L"(name \"" + longName + L"\") (productIdentifier \"A1234567890\")"),
        nullptr);
    CHECK_OR_RETURN(instance != nullptr && instance->displayName() != nullptr, );
    CHECK_EQUAL(std::string(990, 'n').c_str(), AsciiFromWcs(instance->displayName()->name).c_str());
    // Compares the symbols themselves: the display name is the very symbol of the name.
    CHECK_EQUAL(instance->name(), instance->displayName());
    instance->release();
}

TEST_F(SobInstance, SetCustomization) {
    std::wstring labels;
    // Defines 21 labels, one more than the 20 entries an instance accepts, so the last one is
    // refused for lack of room and not for being unknown.
    for (int32_t i = 0; i < 21; ++i) labels += L"(:label" + std::to_wstring(i) + L" 1) ";
    SobInstance* instance = instanceOf(StarDefinition(3, labels), nullptr);
    CHECK_OR_RETURN(instance != nullptr, );
    // A label that the definition lacks is ignored: the result is still Ok, but no entry is added.
    CHECK_EQUAL(Ok,
                instance->setCustomization(internSymbol(L":notInTheDefinition"), Uval::initInt(1)));
    CHECK_EQUAL(0, instance->numCustomizations());
    for (int32_t i = 0; i < 20; ++i) {
        const std::wstring label = L":label" + std::to_wstring(i);
        CHECK_EQUAL(Ok, instance->setCustomization(internSymbol(label.c_str()), Uval::initInt(i)));
    }
    // The entries are full, so a new label gives 1 and the count stays at 20.
    CHECK_EQUAL(1, instance->setCustomization(internSymbol(L":label20"), Uval::initInt(20)));
    CHECK_EQUAL(20, instance->numCustomizations());
    // An existing label takes the new value even when the entries are full.
    CHECK_EQUAL(Ok, instance->setCustomization(internSymbol(L":label3"), Uval::initInt(33)));
    CHECK_EQUAL(33, instance->customizationValue(internSymbol(L":label3"))->intValue());
    instance->release();
}

TEST_F(SobInstance, CustomizedLaunchAngle) {
    SobInstance* instance = instanceOf(StarDefinition(3),
                                       L"(sobInstance (sobDef 3) (:launchVelocity #(1 1 0)) "
                                       L"(:pathCustomizedByUser true))");
    CHECK_OR_RETURN(instance != nullptr, );
    CHECK(instance->isPathCustomizedByUser());
    // The x and y components are equal and z is 0, so the angle is 45 degrees for true and 0 for
    // false.
    CHECK(Near(instance->customizedLaunchAngle(true), 45.0f));
    CHECK(Near(instance->customizedLaunchAngle(false), 0.0f));
    instance->release();
}

TEST_F(SobInstance, ChildrenCustomizationsAndPcsTexts) {
    // The parts are given in another order than the written one, so the printed pcs below shows
    // that the order comes from the building and not from the text read.
    SobInstance* instance = instanceOf(
        StarDefinition(3),
        L"(sobInstance (sobDef 3) (randomSeed 5) (childSobInstanceIdList 11 12) "
        L"(parentSobInstanceId 4) (isFieldChain true) (chainInfo \"c\") (editInfo \"e\") "
        L"(cueMarkerId 2) (launchPosId 6) (variation (:trailColor #(1 2 3))) "
        L"(:trailDuration 9))");
    CHECK_OR_RETURN(instance != nullptr, );
    CHECK_EQUAL("(11 12)", PrintedAndFreed(instance->childIdList()));
    // Only the label entry counts as a customization; the ids, texts and the variation are kept
    // apart from it.
    CHECK_EQUAL("((:trailDuration 9))", PrintedAndFreed(instance->customizationList()));
    CHECK(instance->hasCustomization(internSymbol(L":trailDuration")));
    // With a field chain the variation is written as it was read, although there is a parent.
    CHECK_EQUAL(
        "(sobInstance (sobDef 3) (randomSeed 5) (editInfo \"e\") (chainInfo \"c\") "
        "(isFieldChain true) (cueMarkerId 2) (launchPosId 6) (parentSobInstanceId 4) "
        "(childSobInstanceIdList 11 12) (variation (:trailColor #(1 2 3))) "
        "(:trailDuration 9))",
        PrintedAndFreed(instance->pcs()));
    // Without the field chain the member of a device gets a device component's variation.
    CHECK_EQUAL(
        "(sobInstance (sobDef 3) (randomSeed 5) (editInfo \"e\") (chainInfo \"c\") "
        "(cueMarkerId 7) (launchPosId 6) (parentSobInstanceId 4) "
        "(childSobInstanceIdList 11 12) (variation (:category fountains) (:prefire 0.0) "
        "(:name \"(device component)\") (:trailColor #(1 2 3))) (:trailDuration 9))",
        PrintedAndFreed(instance->pcsWithLaunchSettings(6, 7, false, L"c", L"e", nullptr, 0)));
    instance->release();
}

TEST_F(SobInstance, DeviceChainComponents) {
    struct Case {
        int32_t sobDefId;
        bool isFieldChain;
        Symbol* category;
        const wchar_t* chainInfo;
        bool expected;
    };
    // The first row is the only true one, and each other row changes one of its arguments. An
    // empty chainInfo fails just like a null one.
    const Case kCases[] = {
        {3, true, symFountains, L"x", true},   {44, true, symFountains, L"x", false},
        {3, false, symFountains, L"x", false}, {3, true, symShells, L"x", false},
        {3, true, symFountains, L"", false},   {3, true, symFountains, nullptr, false},
    };
    for (const Case& c : kCases) {
        CHECK_EQUAL(c.expected,
                    IsDeviceChainComponent(c.sobDefId, c.isFieldChain, c.category, c.chainInfo));
    }
}

TEST_F(SobInstance, IconPreferences) {
    int32_t delaySteps = 0;
    float pixelsPerMeter = 0.0f;
    pfd = pfdOf(
        StarDefinition(3, L"(iconSnapshotDelaySteps 12) (iconSnapshotPixelsPerMeter 2.5)").c_str());
    CHECK_OR_RETURN(pfd != nullptr, );
    // Asked of the definition directly, with a variation text that says nothing about icons, so
    // the definition's own two values come back.
    CHECK_EQUAL(Ok, pfd->iconPreferences(L"((:trailDuration 9))", &delaySteps, &pixelsPerMeter));
    CHECK_EQUAL(12, delaySteps);
    CHECK(Near(pixelsPerMeter, 2.5f));
    // Gives neither icon attribute. It is kept in its own variable because pfd already holds the
    // first definition, so it needs its own release below.
    Pfd* failing = pfdOf(L"(fireworkDef 3 (numLaunches 99))");
    CHECK_OR_RETURN(failing != nullptr, );
    // The variables still hold 12 and 2.5 from the first call, so the checks for 9 and 0.8 prove
    // that the fallback values are really written.
    CHECK_EQUAL(Ok, failing->iconPreferences(nullptr, &delaySteps, &pixelsPerMeter));
    CHECK_EQUAL(9, delaySteps);
    CHECK(Near(pixelsPerMeter, 0.8f));
    failing->release();
}
