// Tests of building parsed config strings: the written order, what is left out, the extra
// entries of the aim and launch forms, label entries, and launch speeds of an instance's pcs.
#include <string>

#include "CppUnitLite/TestHarness.h"
#include "definitions/BuiltInFireworkDefs.h"
#include "definitions/ShowModelTestHelpers.h"
#include "definitions/SobInstancePcs.h"

// Checks built pcs chains by printing them and comparing the whole text, so a changed order, a
// missing part or an additional one fails a test. The first tests call the free functions with
// loose values; the last goes through a SobInstance made from a definition. PrintedAndFreed
// disposes of each result, while variations and source chains stay with the test, which frees them
// itself.
struct SobInstancePcsFixture : ShowModelFixtureBase {};

TEST_F(SobInstancePcs, WrittenOrderAndWhatIsLeftOut) {
    // One variation serves two builds below, once with a field chain, where it is written
    // unchanged, and once without, where it is rewritten.
    Uval* variation = NewTreeFromWcs(L"((:notes \"n\") (:userData \"{}\"))");
    const Vec3 position{1.0f, 2.0f, -40.0f};
    CHECK_EQUAL(
        "(sobInstance (:launchPosition #(1.0 2.0 -40.0)) (sobDef 45) (randomSeed 131) "
        "(editInfo \"e\") (chainInfo \"c\") (isFieldChain true) (cueMarkerId 2) "
        "(launchPosId 3) (parentSobInstanceId 8) (childSobInstanceIdList 5 6) "
        "(variation (:notes \"n\") (:userData \"{}\")) (:maxVisibleSteps 9))",
        PrintedAndFreed(NewSobInstancePcs(NewTreeFromWcs(L"(5 6)"), 8, 45, variation, 3, 2, true,
                                          L"c", L"e", 131, &position,
                                          NewTreeFromWcs(L"((:maxVisibleSteps 9))"))));
    // The empty chainInfo and the null editInfo are both left out, as is the parent id of -1,
    // while the zero ids and the zero seed are written.
    CHECK_EQUAL("(sobInstance (sobDef 45) (randomSeed 0) (cueMarkerId 0) (launchPosId 0))",
                PrintedAndFreed(NewSobInstancePcsWithEntries(nullptr, -1, 45, nullptr, 0, 0, false,
                                                             L"", nullptr, 0, nullptr)));
    // A member of a device (a parent, no field chain) gets a device component's variation; the
    // caller's variation is left as it was.
    CHECK_EQUAL(
        "(sobInstance (sobDef 3) (randomSeed 0) (cueMarkerId 0) (launchPosId 0) "
        "(parentSobInstanceId 8) (variation (:category fountains) (:prefire 0.0) "
        "(:name \"(device component)\") (:notes \"n\")))",
        PrintedAndFreed(NewSobInstancePcsAtPosition(nullptr, 8, 3, variation, 0, 0, false, nullptr,
                                                    nullptr, 0, nullptr)));
    // Printed after both builds: the rewriting that dropped :userData and added three entries
    // touched only the copy.
    CHECK_EQUAL("((:notes \"n\") (:userData \"{}\"))", PrintedChain(variation));
    FreeUval(&variation);
}

TEST_F(SobInstancePcs, AimAndLaunchVelocityEntries) {
    CHECK_EQUAL(
        "(sobInstance (sobDef 1) (randomSeed 4) (cueMarkerId 0) (launchPosId 0) "
        "(:fountainSpeed 3.5) (:fountainAngle #(0.0 1.0 0.0)))",
        PrintedAndFreed(NewSobInstancePcsWithFountainAim(nullptr, -1, 1, nullptr, 0, 0, false,
                                                         nullptr, nullptr, 4, nullptr, 3.5f,
                                                         Vec3{0.0f, 1.0f, 0.0f})));
    // The velocity goes in as an extra entry, so it stands behind launchPosId.
    CHECK_EQUAL(
        "(sobInstance (sobDef 1) (randomSeed 4) (cueMarkerId 0) (launchPosId 0) "
        "(:launchVelocity #(1.0 2.0 3.0)))",
        PrintedAndFreed(NewSobInstancePcsWithLaunchVelocity(nullptr, -1, 1, nullptr, 0, 0, false,
                                                            nullptr, nullptr, 4, nullptr,
                                                            Vec3{1.0f, 2.0f, 3.0f})));
}

TEST_F(SobInstancePcs, LabelEntries) {
    // Covers the ways an element can fail to be a label entry: a bare symbol, a list headed by a
    // plain symbol, an empty list, and a list headed by a string that merely looks like a label.
    // (:e) has no value and still counts.
    Uval* chain = NewTreeFromWcs(
        L"(sobInstance (sobDef 3) (:a 1) x (:b (c 2)) (launchPosId 0) () (\":d\" 4) (:e))");
    CHECK_EQUAL("((:a 1) (:b (c 2)) (:e))", PrintedAndFreed(LabelEntriesFromList(chain)));
    FreeUval(&chain);
}

TEST_F(SobInstancePcs, LaunchSpeedOfTheInstancesPcs) {
    Pfd* pfd = pfdOf(BuiltInFireworkDef0Text());
    CHECK_OR_RETURN(pfd != nullptr, );
    // The velocity (3, 4, 0) has length 5, so the speed of 10 below doubles each component.
    SobInstance* instance = pfd->newSobInstanceFromTextWithNewId(
        L"(sobInstance (sobDef 0) (randomSeed 2) (:launchVelocity #(3.0 4.0 0.0)))", 0, nullptr);
    CHECK_OR_RETURN(instance != nullptr, );
    Uval* variation = NewTreeFromWcs(L"((:trailDuration 9))");
    const float speed = 10.0f;
    CHECK_EQUAL(
        "(sobInstance (sobDef 0) (randomSeed 2) (cueMarkerId 0) (launchPosId 0) "
        "(variation (:trailDuration 9)) (:launchVelocity #(6.0 8.0 0.0)))",
        PrintedAndFreed(instance->pcsWithLaunchSpeed(variation, &speed, nullptr)));
    // With all three arguments null the velocity is written as it was and the pcs has no
    // variation. The earlier call has thus not altered the instance's own entries.
    CHECK_EQUAL(
        "(sobInstance (sobDef 0) (randomSeed 2) (cueMarkerId 0) (launchPosId 0) "
        "(:launchVelocity #(3.0 4.0 0.0)))",
        PrintedAndFreed(instance->pcsWithLaunchSpeed(nullptr, nullptr, nullptr)));
    FreeUval(&variation);
    instance->release();
    pfd->release();
}
