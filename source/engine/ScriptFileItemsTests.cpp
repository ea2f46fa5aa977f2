// Tests of the script-file items the page lists for a show text: each binding and when it is
// there, the launch positions' names, the caliber texts, and groups that are passed over.
#include <string>

#include "CppUnitLite/TestHarness.h"
#include "definitions/ShowModelTestHelpers.h"
#include "engine/ScriptFileItems.h"
#include "engine/ScriptPlayerFixture.h"
#include "values/UvalReader.h"

namespace {

constexpr wchar_t kLaunchPositions[] =
    L"((#(0.0 0.0 -40.0) 7 left) (#(1.0 0.0 -40.0) 8 \"unnamed\") (#(1.0 0.0 -40.0) 0 zero)"
    L" (#(2.0 0.0 -40.0) 7 second))";

// The items of the text with the launch positions above, printed.
SimpleString ItemsOf(const wchar_t* text) {
    Uval* tree = NewTreeFromWcs(text);
    Uval* positions = NewTreeFromWcs(kLaunchPositions);
    Uval* items = nullptr;
    const Result result = newScriptFileItems(&items, tree, positions);
    FreeUval(&tree);
    FreeUval(&positions);
    return result == Ok ? PrintedAndFreed(items) : SimpleString("failed");
}

std::wstring OneItem(const std::wstring& item) {
    return L"((launches (900 " + item + L")))";
}

}  // namespace

struct ScriptFileItemsFixture : ScriptPlayerFixture {};

TEST_F(ScriptFileItems, DescribeEachItem) {
    struct Case {
        const wchar_t* item;
        const char* expected;
    };
    constexpr Case kCases[] = {
        {L"(sobInstance (sobDef 0))",
         "(((ignitionTu 900) (categoryEnum shells) (caliberString \"0.0 N/A\")))"},
        {L"(sobInstance (sobDef 0) (launchPosId 7) (variation (:caliber 0.076) (:category comets)"
         L" (:productIdentifier \"P-12\")) (editInfo \"{}\") (:launchVelocity #(1.0 1.0 0.0)))",
         "(((ignitionTu 900) (launchPosName \"left\") (angle 45.0) (productIdentifier \"P-12\") "
         "(perInstanceState \"{}\") (categoryEnum comets) (caliberString \"0.076 3\\\"\")))"},
        // A launch position whose name is no symbol has the empty name; one of id 0 none.
        {L"(sobInstance (launchPosId 8))",
         "(((ignitionTu 900) (launchPosName \"\") (categoryEnum shells) (caliberString \"0.0 "
         "N/A\")))"},
        {L"(sobInstance (launchPosId 0) (variation (:caliber 0)))",
         "(((ignitionTu 900) (categoryEnum shells) (caliberString \"0.0 N/A\")))"},
        // A fountain of a field chain that is no cake is a chain component of no device.
        {L"(sobInstance (sobDef 1) (isFieldChain true) (chainInfo \"c\") (parentSobInstanceRef 4)"
         L" (variation (:category fountains) (:caliber \"2 inch\")) (:fountainAngle 5))",
         "(((ignitionTu 900) (isNonDeviceFieldChainComponent true) (parentSobInstanceRef 4) "
         "(isFieldChain true) (angle 0.0) (categoryEnum fountains) (caliberString \"2 "
         "inch\")))"},
        {L"(sobInstance (sobDef 44) (isFieldChain true) (chainInfo \"c\") (parentSobInstanceRef -1)"
         L" (variation (:category fountains) (:caliber \"\") (:productIdentifier \"\")))",
         "(((ignitionTu 900) (isFieldChain true) (categoryEnum fountains) (caliberString \"0.0 "
         "N/A\")))"},
        {L"(sobInstance (:fountainAngle #(-1.0 0.0 0.0)) (:launchVelocity #(1.0 1.0 0.0))"
         L" (variation (:caliber -1.0)))",
         "(((ignitionTu 900) (angle -90.0) (categoryEnum shells) (caliberString \"0.0 N/A\")))"},
    };
    for (const Case& c : kCases) CHECK_EQUAL(c.expected, ItemsOf(OneItem(c.item).c_str()));
}

TEST_F(ScriptFileItems, ListTheItemsOfTheGroupsInOrder) {
    CHECK_EQUAL(
        "(((ignitionTu 90) (categoryEnum shells) (caliberString \"0.0 N/A\")) "
        "((ignitionTu 180) (categoryEnum mines) (caliberString \"0.0 N/A\")) "
        "((ignitionTu 180) (categoryEnum shells) (caliberString \"0.0 N/A\")))",
        ItemsOf(L"(script (launches (\"late\" (sobInstance)) (90 (sobInstance)) ()"
                L" (180 (sobInstance (variation (:category mines))) (sobInstance))))"));
    CHECK_EQUAL("()", ItemsOf(L"(script (fireworks))"));
    Uval* items = nullptr;
    CHECK_EQUAL(0, newScriptFileItems(&items, nullptr, nullptr));
    CHECK(items == nullptr);
}
