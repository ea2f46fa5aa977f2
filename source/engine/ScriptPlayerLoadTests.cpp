// Tests of opening show texts: the items, their times and ids, parents and children, launch
// positions, the show's settings, the definitions given with a text, and texts that do not open.
#include <string>
#include <vector>

#include "CppUnitLite/TestHarness.h"
#include "engine/ShowFile.h"
#include "engine/ShowTextFixture.h"
#include "platform/DataDirectory.h"
#include "platform/DataFolderNameCases.h"
#include "platform/PlatformTestHelpers.h"
#include "platform/WindowTestDoubles.h"
#include "simulation/Simulator.h"
#include "values/LogLines.h"
#include "values/Symbol.h"
#include "values/WellKnownSymbols.h"

namespace {

constexpr wchar_t kTwoItems[] =
    L"(script (fireworks (2 1)) (launches (0 (fireworkInstance (fireworkDef 2) (randomSeed 133) "
    L"(:launchPosition #(-60.0 0.0 0.0)))) (90 (fireworkInstance (fireworkDef 2) (randomSeed "
    L"135)))))";

std::wstring ShowWith(const std::wstring& bindings) {
    return L"(script " + bindings + L" (launches (0 (sobInstance (sobDef 0) (randomSeed 4)))))";
}

std::wstring OneItemAt(const std::wstring& time, const std::wstring& item) {
    return L"(script (launches (" + time + L" " + item + L")))";
}

// Launch positions lie in the show site's area: z at most -30.48.
SimpleString PositionOf(const SobInstance& instance) {
    return PrintedValue(instance.customizationValue(kwLaunchPosition));
}

}  // namespace

TEST_F(ShowText, OpensTheItemsAtTheirTimesWithTheDefaultSettings) {
    player->simulator()->setWind(Vec3{1.0f, 1.0f, 1.0f});
    CHECK_EQUAL(0, open(kTwoItems));
    const std::vector<SobInstance*> items = instances();
    CHECK_EQUAL(2, static_cast<int32_t>(items.size()));
    if (items.size() != 2) return;
    CHECK_EQUAL(0, static_cast<int32_t>(items[0]->launchTime()));
    CHECK_EQUAL(90, static_cast<int32_t>(items[1]->launchTime()));
    CHECK_EQUAL(133, items[0]->randomSeed());
    CHECK_EQUAL(135, items[1]->randomSeed());
    CHECK_EQUAL(2, items[0]->sobDefId());
    CHECK_EQUAL("#(-60.0 0.0 -30.48)", PositionOf(*items[0]));
    CHECK(player->sceneHeight() == ScriptPlayer::DefaultViewportHeightMeters);
    CHECK(player->simulator()->sceneHeight() == ScriptPlayer::DefaultViewportHeightMeters);
    CHECK(!player->portraitAspect());
    CHECK_EQUAL(5, player->aspectRatio().width);
    CHECK_EQUAL(3, player->aspectRatio().height);
    CHECK(player->simulator()->wind().equals(ScriptPlayer::DefaultWindPerStep));
    CHECK_EQUAL(0, undoRecords());
    CHECK(player->script()->redoList() == nullptr);
}

TEST_F(ShowText, ReadsTheShowSettings) {
    struct Case {
        const wchar_t* bindings;
        float height;
        bool portrait;
        Vec3 wind;
    };
    const Vec3 calm = ScriptPlayer::DefaultWindPerStep;
    const Case cases[] = {
        {L"(viewportHeightMeters 243.84) (portraitOrientation false)", 243.84f, false, calm},
        {L"(portraitOrientation true)", 365.76f, true, calm},
        {L"(portraitOrientation 1)", 365.76f, true, calm},
        {L"(portraitOrientation 0)", 365.76f, false, calm},
        {L"(windVelocity #(4.0 0.0 0.0))", 365.76f, false, calm},
        {L"(windVelocity #(-10.0 2.0 0.0))", 365.76f, false, {-0.5f, 0.1f, 0.0f}},
        {L"(windVelocity #(-10 2 0))", 365.76f, false, {-0.5f, 0.1f, 0.0f}},
        {L"(windVelocity 4.0)", 365.76f, false, calm},
        {L"(viewportHeightMeters \"tall\")", 365.76f, false, calm},
        // A height the view cannot be fitted to counts as none.
        {L"(viewportHeightMeters -5.0)", 365.76f, false, calm},
        {L"(viewportHeightMeters 0)", 365.76f, false, calm},
    };
    for (const Case& c : cases) {
        CHECK_EQUAL(0, open(ShowWith(c.bindings).c_str()));
        CHECK_EQUAL(static_cast<int32_t>(c.height * 100.0f),
                    static_cast<int32_t>(player->simulator()->sceneHeight() * 100.0f));
        CHECK_EQUAL(c.portrait, player->portraitAspect());
        CHECK_EQUAL(c.portrait ? 4 : 5, player->aspectRatio().width);
        CHECK(player->simulator()->wind().equals(c.wind));
    }
}

TEST_F(ShowText, ReadsTheMusicAndTheBackgroundImage) {
    CHECK_EQUAL(0, open(ShowWith(L"(music (track \"Thump.mp3\" 0 0 0)) (backgroundImage "
                                 L"\"Night.jpg\")")
                            .c_str()));
    CHECK(player->getMusic() != nullptr);
    if (player->getMusic() != nullptr) {
        CHECK_EQUAL("Thump.mp3", AsciiFromWcs(player->getMusic()->name).c_str());
    }
    CHECK_EQUAL("Night.jpg", AsciiFromWcs(player->backgroundImage()->name).c_str());
    // A music binding of another form names no music.
    CHECK_EQUAL(0, open(ShowWith(L"(music \"Thump.mp3\")").c_str()));
    CHECK(player->getMusic() == nullptr);
}

// The music's and the background's names are plain names inside the sound and backgrounds
// folders: one that is not is dropped with its keyed message logged, the player keeps what it had
// (no music, the default sky), and the rest of the show opens all the same.
TEST_F(ShowText, FileNamesOutsideTheirFolderAreDroppedAndLogged) {
    const auto showNaming = [](const std::wstring& name) {
        const std::wstring text = ShowTextString(name);
        return ShowWith(L"(music (track " + text + L" 0 0 0)) (backgroundImage " + text + L")");
    };
    for (const char* taken : kDataFolderNamesTaken) {
        const std::wstring name = Utf8WcsFromBytes(taken);
        CHECK_EQUAL(0, open(showNaming(name).c_str()));
        CHECK(player->getMusic() != nullptr);
        CHECK_EQUAL(taken, BytesFromUtf8Wcs(player->getMusic()->name).c_str());
        CHECK(player->backgroundImage() != nullptr);
        CHECK_EQUAL(taken, BytesFromUtf8Wcs(player->backgroundImage()->name).c_str());
    }
    std::vector<std::wstring> refused = {std::wstring(DataDirectory()) + L"/backgrounds/sky.jpg",
                                         L""};
    for (const char* name : kDataFolderNamesRefused) refused.push_back(Utf8WcsFromBytes(name));
    for (const std::wstring& name : refused) {
        const LogLines log;
        CHECK_EQUAL(0, open(showNaming(name).c_str()));
        CHECK_EQUAL(1, instanceCount());
        CHECK_EQUAL(nullptr, player->getMusic());
        CHECK_EQUAL(symEveningSkyJpg, player->backgroundImage());
        CHECK_EQUAL(
            BytesFromUtf8Wcs(RefusalOfDataFolderName(name) + RefusalOfDataFolderName(name)).c_str(),
            BytesFromUtf8Wcs(log.text).c_str());
    }
}

TEST_F(ShowText, ClampsLaunchTimesToTheShow) {
    struct Case {
        const wchar_t* time;
        uint32_t timeLimit;
        int32_t expected;
    };
    constexpr Case kCases[] = {
        {L"7000000", ScriptPlayer::OpenTimeLimitTu, 6479910},
        {L"6479999", ScriptPlayer::OpenTimeLimitTu, 6479910},
        {L"5000", 1800, 1710},
        {L"1710", 1800, 1710},
        {L"900.9", ScriptPlayer::OpenTimeLimitTu, 900},
        // A time before the show's start is at its start, not at its end.
        {L"-900", ScriptPlayer::OpenTimeLimitTu, 0},
        {L"-2147483648", 1800, 0},
    };
    for (const Case& c : kCases) {
        CHECK_EQUAL(0, open(OneItemAt(c.time, L"(sobInstance (sobDef 0) (randomSeed 4))").c_str(),
                            nullptr, c.timeLimit));
        const std::vector<SobInstance*> items = instances();
        CHECK_EQUAL(1, static_cast<int32_t>(items.size()));
        if (!items.empty()) CHECK_EQUAL(c.expected, static_cast<int32_t>(items[0]->launchTime()));
    }
}

// Each item draws one id in file order: the item of reference r is the first id plus r, so the
// links read as references name the right instances, forward and back.
TEST_F(ShowText, ChildrenOfACakeNameTheirParent) {
    CHECK_EQUAL(
        0, open(L"(script (launches (900"
                L" (sobInstance (sobDef 0) (randomSeed 4) (:launchPosition #(-5.0 1.0 0.0))"
                L" (parentSobInstanceRef 2))"
                L" (sobInstance (sobDef 0) (randomSeed 8) (:launchPosition #(5.0 0.0 0.0))"
                L" (parentSobInstanceRef 2))"
                L" (sobInstance (sobDef 44) (randomSeed 12) (:launchPosition #(30.0 0.0 -40.0))"
                L" (childSobInstanceRefList 0 1)))"
                L" (1800 (sobInstance (sobDef 0) (randomSeed 16)))))"));
    const std::vector<SobInstance*> items = instances();
    CHECK_EQUAL(4, static_cast<int32_t>(items.size()));
    if (items.size() != 4) return;
    // Aggregates launch first among equal times.
    const SobInstance& cake = *items[0];
    const SobInstance& first = *items[1];
    const SobInstance& second = *items[2];
    const SobInstance& last = *items[3];
    CHECK_EQUAL(CakeSobDefId, cake.sobDefId());
    CHECK_EQUAL(first.id() + 1, second.id());
    CHECK_EQUAL(first.id() + 2, cake.id());
    CHECK_EQUAL(first.id() + 3, last.id());
    CHECK_EQUAL(cake.id(), first.parentId());
    CHECK_EQUAL(cake.id(), second.parentId());
    CHECK_EQUAL(-1, cake.parentId());
    CHECK_EQUAL(2, cake.numChildren());
    if (cake.numChildren() == 2) {
        CHECK_EQUAL(first.id(), cake.childId(0));
        CHECK_EQUAL(second.id(), cake.childId(1));
    }
    // A cake's children keep their offsets and stand at its depth.
    CHECK_EQUAL("#(-5.0 1.0 -40.0)", PositionOf(first));
    CHECK_EQUAL("#(5.0 0.0 -40.0)", PositionOf(second));
}

TEST_F(ShowText, AParentReferenceThatLeadsNowhereMakesARoot) {
    LogCapture log;
    CHECK_EQUAL(0, open(L"(script (launches (0 (sobInstance (sobDef 0) (randomSeed 4))"
                        L" (sobInstance (sobDef 0) (randomSeed 8) (childSobInstanceRefList 2 7 -1))"
                        L" (sobInstance (sobDef 0) (randomSeed 12) (:launchPosition #(1.0 0.0 0.0))"
                        L" (parentSobInstanceRef 5)))))"));
    const std::string logged = log.stop();
    CHECK(logged.find("Ignoring bad parent reference in file.") != std::string::npos);
    const std::vector<SobInstance*> items = instances();
    CHECK_EQUAL(3, static_cast<int32_t>(items.size()));
    if (items.size() != 3) return;
    CHECK_EQUAL(-1, items[2]->parentId());
    CHECK_EQUAL("#(1.0 0.0 -30.48)", PositionOf(*items[2]));
    // The only child reference that leads to an item names one that has no parent of its own.
    CHECK_EQUAL(0, items[1]->numChildren());
}

// A label the item names beside its variation but its definition does not have is not kept,
// so it neither configures the item nor rescues a variation that does not configure alone.
TEST_F(ShowText, LabelsTheDefinitionDoesNotKeepDoNotConfigureTheItem) {
    CHECK_EQUAL(0, open(L"(script (launches (900 (sobInstance (sobDef 44) (randomSeed 12)"
                        L" (variation (:prefire 0.2)) (:prefire 0.1)))))"));
    const std::vector<SobInstance*> items = instances();
    CHECK_EQUAL(1, static_cast<int32_t>(items.size()));
    if (items.size() != 1) return;
    // 0.2 s of prefire: 360 time units.
    CHECK_EQUAL(360, items[0]->prefireTu());
    CHECK(std::string(written().asCharString()).find("(:prefire 0.1)") == std::string::npos);
    CHECK_EQUAL(1, open(L"(script (launches (900 (sobInstance (sobDef 44) (randomSeed 12)"
                        L" (variation (:prefire #(-20.0 0.0 0.0))) (:prefire 0.1)))))"));
}

// An item is configured with the label bindings its instance keeps and a save writes back, and
// with nothing else: the first binding of a label, cut to its label and value. A binding that
// held a further binding of the label configured the item with that one, yet the first value was
// written back, and such a show opened as one show and was saved as another.
TEST_F(ShowText, ItemsAreConfiguredWithTheLabelBindingsTheyKeep) {
    const struct {
        const wchar_t* settings;
        Result opens;
        int32_t launchX;  // metres
    } rows[] = {
        {L"(:launchPosition #(10 0 -40) (:launchPosition #(20 0 -40)))", 0, 10},
        {L"(:launchPosition #(10 0 -40)) (:launchPosition #(20 0 -40))", 0, 10},
        {L"(:launchPosition (:launchPosition #(20 0 -40)))", 0, 0},
        // What show-file-fuzz found: the values kept do not configure alone.
        {L"(:launchPosition c (:launchPosition #(0 00 -0)) h)", 1, 0},
        {L"(:launchPosition () (:launchPosition #(5.0 0 -30.0)) 0) (:launchPosition rk)", 1, 0},
    };
    for (const auto& row : rows) {
        const std::wstring text =
            std::wstring(L"(script (launches (90 (sobInstance (sobDef 2) (randomSeed 1) ") +
            row.settings + L"))))";
        CHECK_EQUAL(row.opens, open(text.c_str()));
        if (row.opens != Ok || instanceCount() != 1) continue;
        CHECK_EQUAL(row.launchX, static_cast<int32_t>(instances()[0]->launches()[0].position.x));
        const SimpleString first = written();
        const UvalOwner saved(player->writeScriptText(ScriptPlayer::WriteWholeShow));
        CHECK_EQUAL(0, openTree(saved.chain));
        CHECK_EQUAL(first, written());
        CHECK_EQUAL(row.launchX, static_cast<int32_t>(instances()[0]->launches()[0].position.x));
    }
}

// A child and its parent are linked only where each names the other; a one-sided link is
// dropped, so that the show written back opens as the same families.
TEST_F(ShowText, ChildAndParentAreLinkedOnlyWhereEachNamesTheOther) {
    CHECK_EQUAL(0, open(L"(script (launches (0"
                        L" (sobInstance (sobDef 0) (randomSeed 4) (childSobInstanceRefList 1 2 7))"
                        L" (sobInstance (sobDef 0) (randomSeed 8) (parentSobInstanceRef 0))"
                        L" (sobInstance (sobDef 0) (randomSeed 12) (parentSobInstanceRef 3))"
                        L" (sobInstance (sobDef 0) (randomSeed 16) (childSobInstanceRefList 2))"
                        L" (sobInstance (sobDef 0) (randomSeed 20) (parentSobInstanceRef 4)"
                        L" (childSobInstanceRefList 4)))))"));
    const std::vector<SobInstance*> items = instances();
    CHECK_EQUAL(5, static_cast<int32_t>(items.size()));
    if (items.size() != 5) return;
    const struct {
        int32_t item;
        int32_t parent;  // the item index of its parent, -1 for a root
        int32_t children;
    } rows[] = {{0, -1, 1}, {1, 0, 0}, {2, 3, 0}, {3, -1, 1}, {4, -1, 0}};
    for (const auto& row : rows) {
        const SobInstance& item = *items[static_cast<size_t>(row.item)];
        CHECK_EQUAL(row.parent == -1 ? -1 : items[static_cast<size_t>(row.parent)]->id(),
                    item.parentId());
        CHECK_EQUAL(row.children, item.numChildren());
    }
    const SimpleString first = written();
    const UvalOwner text(player->writeScriptText(ScriptPlayer::WriteWholeShow));
    CHECK_EQUAL(0, openTree(text.chain));
    CHECK_EQUAL(first, written());
}

TEST_F(ShowText, MatchesLaunchPositionsByPlace) {
    constexpr wchar_t kPositions[] =
        L"((#(-20.0 0.0 -40.0) 7 left) (#(-20.0 0.0 -40.0) 9 left2) (#(20.0 0.0 -40.0) 8 right)"
        L" (#(5.0 0.0 -40.0) 11.0 notAnId))";
    constexpr wchar_t kShow[] =
        L"(script (launches (0"
        L" (sobInstance (sobDef 0) (randomSeed 4) (:launchPosition #(-20.0 0.0 -40.0)) "
        L"(launchPosId 9))"
        L" (sobInstance (sobDef 0) (randomSeed 8) (:launchPosition #(-20.0 0.0 -40.0)) "
        L"(launchPosId 3))"
        L" (sobInstance (sobDef 0) (randomSeed 12) (:launchPosition #(5.0 0.0 -40.0)) (launchPosId "
        L"8))"
        L" (sobInstance (sobDef 0) (randomSeed 16) (:launchPosition #(20.0 0.0 -40.0))))))";
    CHECK_EQUAL(0, open(kShow, kPositions));
    std::vector<SobInstance*> items = instances();
    CHECK_EQUAL(4, static_cast<int32_t>(items.size()));
    if (items.size() != 4) return;
    CHECK_EQUAL(9, items[0]->launchPosId());
    CHECK_EQUAL(7, items[1]->launchPosId());
    CHECK_EQUAL(0, items[2]->launchPosId());
    // An item without a launch position binding gets none.
    CHECK_EQUAL(0, items[3]->launchPosId());
    // Without a list no item stands at a launch position.
    CHECK_EQUAL(0, open(kShow));
    items = instances();
    for (const SobInstance* item : items) CHECK_EQUAL(0, item->launchPosId());
}

TEST_F(ShowText, TranslatesItemsOfOlderVersions) {
    constexpr wchar_t kNotes[] =
        L"(launches (0 (sobInstance (sobDef 0) (randomSeed 4) (variation (:notes \"fire "
        L"late\")))))";
    CHECK_EQUAL(0,
                open((std::wstring(L"(script (appData (version 2.07)) ") + kNotes + L")").c_str()));
    std::vector<SobInstance*> items = instances();
    CHECK_EQUAL(1, static_cast<int32_t>(items.size()));
    if (items.size() == 1) {
        CHECK_EQUAL("{\"firingNotes\":\"fire late\"}", AsciiFromWcs(items[0]->editInfo()).c_str());
    }
    // Without a version, and at the current one, the file is of the current format.
    for (const wchar_t* appData : {L"", L"(appData (version 2.08))"}) {
        CHECK_EQUAL(0, open((std::wstring(L"(script ") + appData + kNotes + L")").c_str()));
        items = instances();
        CHECK_EQUAL(1, static_cast<int32_t>(items.size()));
        if (items.size() == 1) CHECK_EQUAL("", AsciiFromWcs(items[0]->editInfo()).c_str());
    }
}

TEST_F(ShowText, TextsThatDoNotOpenLeaveAnEmptyShow) {
    const wchar_t* const kTexts[] = {
        L"(show (launches (0 (sobInstance (sobDef 0) (randomSeed 4)))))",
        L"((script) (launches (0 (sobInstance (sobDef 0)))))",
        L"(script (launches (0 (sobInstance (sobDef 0) (randomSeed 4))) 90))",
        L"(script (launches (0 (sobInstance (sobDef 0) (randomSeed 4))) ()))",
        L"(script (launches (0 (sobInstance (sobDef 0) (randomSeed 4))) (later)))",
        L"(script (launches (0 (sobInstance (sobDef 0) (randomSeed 4)) ())))",
        L"(script (launches (0 (sobInstance (sobDef 0) (randomSeed 4)) item)))",
        L"(script (launches (0 (sobInstance (sobDef \"0\") (randomSeed 4)))))",
        L"(script (launches (0 (sobInstance (randomSeed 4)))))",
        // A definition the text was not given.
        L"(script (launches (0 (sobInstance (sobDef 77) (randomSeed 4)))))",
    };
    for (const wchar_t* text : kTexts) {
        CHECK_EQUAL(0, open(kTwoItems));
        CHECK_EQUAL(1, open(text));
        CHECK_EQUAL(0, instanceCount());
        CHECK_EQUAL(0, undoRecords());
    }
    // A text without launches holds no items and opens.
    CHECK_EQUAL(0, open(L"(script (firstBurstTu 0))"));
    CHECK_EQUAL(0, instanceCount());
}

TEST_F(ShowText, ATimeLimitOfZeroDoesNothing) {
    CHECK_EQUAL(0, open(kTwoItems));
    CHECK_EQUAL(1, open(kTwoItems, nullptr, 0));
    CHECK_EQUAL(2, instanceCount());
}

TEST_F(ShowText, DefinitionListsThatDoNotReadFailTheOpen) {
    const wchar_t* const kLists[] = {
        L"(5)",
        L"(())",
        L"(((fireworkDef 0 (numLaunches 0))))",
        L"(((fireworkDef 0 (numLaunches 0)) \"1\"))",
        L"((() 1))",
        L"((notADefinition 1))",
        L"(((sobInstance 3) 1))",
    };
    for (const wchar_t* list : kLists) {
        const UvalOwner tree(NewTreeFromWcs(kTwoItems));
        const UvalOwner entries(NewTreeFromWcs(list));
        CHECK_EQUAL(1, player->loadScript(tree.chain, nullptr, entries.chain,
                                          ScriptPlayer::LoadModeOpen, ScriptPlayer::OpenTimeLimitTu,
                                          nullptr, nullptr, nullptr, nullptr, false, false, false));
        CHECK_EQUAL(0, instanceCount());
    }
}

// The version of a definition the show holds already stays, whatever the list says.
TEST_F(ShowText, KeepsTheDefinitionsTheShowHolds) {
    CHECK_EQUAL(0, player->script()->addSobDefFromText(BuiltInFireworkDef0Text(), 3));
    const UvalOwner tree(
        NewTreeFromWcs(L"((launches (0 (sobInstance (sobDef 0) (randomSeed 4)))))"));
    CHECK_EQUAL(0, paste(tree.chain));
    CHECK_EQUAL(3, player->script()->sobDefVersion(0));
    CHECK_EQUAL(1, instanceCount());
}

// Show files from outside: cut short, corrupt, deeply nested, huge or of the wrong types. Each
// opens or fails in a player of its own; pasted into a show, it leaves the show as it was when
// the paste fails, and one undo gives the show back when it does not.
TEST_F(ShowText, BadShowFilesLeaveTheShowAsItWas) {
    const std::string good =
        "(script (launches (0 (sobInstance (sobDef 0) (randomSeed 4) (:launchPosition #(1.0 0.0 "
        "-40.0))))))";
    std::string gzipped = GzippedBytes(good);
    gzipped[gzipped.size() / 2] = static_cast<char>(gzipped[gzipped.size() / 2] ^ 0x55);
    const std::string nested = "(script (launches (0 (sobInstance (sobDef 0) (variation " +
                               std::string(9000, '(') + std::string(9000, ')') + ")))))";
    const std::string tooDeep =
        "(script " + std::string(20000, '(') + std::string(20000, ')') + ")";
    const std::string huge =
        "(script (launches (1e30 (sobInstance (sobDef 0) (randomSeed 1e30)"
        " (variation (:notes \"" +
        std::string(1 << 20, 'n') + "\"))))))";
    const std::string cases[] = {
        good.substr(0, good.size() / 2),
        gzipped,
        nested,
        tooDeep,
        huge,
        "(script (launches \"0\"))",
        "(script (launches (0 (sobInstance (sobDef (0)) (randomSeed \"4\")))))",
        "(script (launches (0 (sobInstance (sobDef 0) (:launchPosition \"here\") (launchPosId "
        "#(1 2 3)) (parentSobInstanceRef 1.5) (childSobInstanceRefList \"a\" (b) 0)))))",
        "(script (windVelocity \"east\") (viewportHeightMeters #(1 2 3)) (portraitOrientation) "
        "(music (track 5)) (backgroundImage 7) (firstBurstTu \"x\") (launches))",
    };
    CHECK_EQUAL(0, open(kTwoItems));
    const SimpleString before = written();
    for (const std::string& bytes : cases) {
        Uval* tree = nullptr;
        if (NewShowTreeFromBytes(&tree, bytes.data(), static_cast<int32_t>(bytes.size())) != Ok) {
            continue;
        }
        const UvalOwner owned(tree);
        ScriptPlayer* other = NewPausedTestScriptPlayer(EmptyScriptKind);
        other->loadScript(tree, nullptr, definitions.chain, ScriptPlayer::LoadModeOpen,
                          ScriptPlayer::OpenTimeLimitTu, nullptr, nullptr, nullptr, nullptr, false,
                          false, false);
        deleteScriptPlayer(other);
        if (paste(tree) == Ok) player->script()->undoScriptOp();
        CHECK_EQUAL(before, written());
    }
}
