// Tests of the engine's default firework, serialised shows and its debug keys.
#include <cwchar>
#include <string>
#include <utility>
#include <vector>

#include "definitions/BuiltInFireworkDefs.h"
#include "definitions/Pfd.h"
#include "definitions/SobDefId.h"
#include "engine/FireWindowShowFixture.h"
#include "engine/InsertTask.h"
#include "platform/Files.h"
#include "platform/PixelWindow.h"
#include "platform/UiEvent.h"
#include "platform/WindowTestDoubles.h"
#include "simulation/LaunchParams.h"
#include "values/GrowBuffer.h"
#include "values/SymbolTable.h"
#include "values/UvalReader.h"
#include "values/UvalText.h"

namespace {

// A show of one default firework.
constexpr char kDefaultFireworkShow[] =
    "(script (fireworks (2 1)) (launches (90 (sobInstance (sobDef 2) (randomSeed 131)"
    " (:launchPosition #(0.0 0.0 0.0))))))";

bool SameTree(const Uval* a, const Uval* b) {
    return a != nullptr && b != nullptr && a->deepEquals(b);
}

UiEvent Key(wchar_t character) {
    UiEvent event;
    event.kind = UiEventCharacter;
    event.character = static_cast<uint16_t>(character);
    return event;
}

// A stand-in for the suite that counts its runs and the filters it was given.
int32_t suiteRuns = 0;
bool suiteNumberZeroOnly = true;
bool CountingSuiteRunner(bool numberZeroOnly) {
    ++suiteRuns;
    suiteNumberZeroOnly = numberZeroOnly;
    return false;
}

}  // namespace

// A definition text that cannot be used says why and leaves the default firework as it was.
TEST_F(FireWindowShow, UnusableDefinitionTextsLeaveTheDefault) {
    struct Case {
        const char* text;
        Result result;
        const char* message;
    };
    const Case kCases[] = {
        {"(fireworkDef 0 (:trailColor", 1,
         "{CouldNotParseZeb} Error in zeb file.  File could not be parsed.\n"},
        {"(zeb (name \"no definition\"))", 1,
         "{MissingFireworkDef} Error in zeb file.  Missing fireworkDef.\n"},
        {"(fireworkDef 1.5 (:trailColor #(0xff 0x80 0x50)))", 1, ""},
    };
    const UvalOwner before(engine->defaultFireworkDef()->newCopy());
    for (const Case& c : kCases) {
        message[0] = L'x';
        message[1] = 0;
        const std::string text = c.text;
        CHECK_EQUAL(c.result,
                    engine->insertFireworkFromDefinitionText(
                        text.data(), static_cast<int32_t>(text.size()), message, kBufferCapacity));
        CHECK_EQUAL(c.message, messageText().c_str());
        CHECK(SameTree(before.chain, engine->defaultFireworkDef()));
    }
}

// The library's definition 0 (version 3) becomes the default firework of the engine and of every
// open show that plays it; restoring brings the built-in one back everywhere.
TEST_F(FireWindowShow, TheDefaultFireworkIsReplacedAndRestoredInEveryShow) {
    const ShowId defaultShow = openShow(kDefaultFireworkShow);
    CHECK_NOT_EQUAL(ShowIdNull, defaultShow);
    const auto showsDefault = [&]() {
        return engine->showRecordById(defaultShow)->script()->findSobDef(DefaultFireworkSobDefId);
    };
    const std::wstring path = std::wstring(DataDirectory()) +
                              L"/zeb/zeb000xxxxxx/zeb000000xxx/zeb000000000/zeb000000000-0003.txt";
    CHECK_EQUAL(Ok, engine->insertFireworkFromFile(path.c_str()));
    CHECK_EQUAL(DefaultFireworkSobDefId, SobDefIdFromPfd(engine->defaultFireworkDef()));
    CHECK(showsDefault() != nullptr &&
          SameTree(showsDefault()->tree(), engine->defaultFireworkDef()));
    const UvalOwner builtIn(NewTreeFromWcs(BuiltInFireworkDef2Text()));
    CHECK(!SameTree(builtIn.chain, engine->defaultFireworkDef()));
    CHECK_EQUAL(Ok, engine->restoreDefaultFirework());
    CHECK(SameTree(builtIn.chain, engine->defaultFireworkDef()));
    CHECK(showsDefault() != nullptr && SameTree(showsDefault()->tree(), builtIn.chain));
    CHECK_EQUAL(1, engine->insertFireworkFromFile((path + L".missing").c_str()));
}

namespace {

// Two default fireworks at launch positions 5 and 6, the second a little dimmer.
constexpr char kDefaultFireworksAtLaunchPositions[] =
    "(script (fireworks (2 1)) (launches (90"
    " (sobInstance (sobDef 2) (randomSeed 131) (launchPosId 5) (:launchPosition #(-20.0 0.0 "
    "-40.0)))"
    " (sobInstance (sobDef 2) (randomSeed 132) (launchPosId 6) (:launchPosition #(20.0 0.0 -40.0))"
    " (:trailIntensity 16)))))";
constexpr wchar_t kTheirLaunchPositions[] =
    L"((#(-20.0 0.0 -40.0) 5 left) (#(20.0 0.0 -40.0) 6 right))";

// The built-in default firework with one of its texts replaced.
std::string DefaultFireworkWith(const wchar_t* text, const wchar_t* replacement) {
    std::wstring definition = BuiltInFireworkDef2Text();
    definition.replace(definition.find(text), std::wcslen(text), replacement);
    return AsciiFromWcs(definition.c_str());
}

}  // namespace

// Trying a default firework out asks every open show whether it can take it: the question, a
// refusal, the replacement and the restoring of the built-in one each leave every show as it
// was, but for the definition its fireworks fly: the items on their launch positions, the undo
// records, the hidden set, the selection and the camera. The question used to reload each show,
// without its launch positions and its live state.
TEST_F(FireWindowShow, TryingADefaultFireworkKeepsEveryShowAsItWas) {
    const std::string bytes = kDefaultFireworksAtLaunchPositions;
    const UvalOwner positions(NewTreeFromWcs(kTheirLaunchPositions));
    const RequestId request = engine->addOpenShowRequest(
        bytes.data(), static_cast<int32_t>(bytes.size()), positions.chain, 1);
    for (int32_t tick = 0; tick < 3; ++tick) engine->onIdle();
    const ShowId trial = engine->completeOpenShowRequest(request, message, kBufferCapacity);
    CHECK_NOT_EQUAL(ShowIdNull, trial);
    std::vector<SobInstanceId> items;
    engine->sobInstanceIteratorReset(trial, ScriptFilterAll);
    for (SobInstanceId id = 0; engine->sobInstanceIteratorSobInstanceId(trial, &id) == Ok;
         engine->sobInstanceIteratorNext(trial)) {
        items.push_back(id);
    }
    CHECK_EQUAL(2, static_cast<int32_t>(items.size()));
    if (items.size() != 2) return;
    CHECK_EQUAL(Ok, engine->setSobInstanceLaunchTu(trial, items[1], 180, 0));
    CHECK_EQUAL(Ok, engine->addToHiddenSet(trial, items[0]));
    CHECK_EQUAL(Ok, engine->addToSelectionSet(trial, items[1], false, false));
    CHECK_EQUAL(Ok, engine->setCameraX(trial, 12.5f));
    const auto state = [&]() {
        char* text = nullptr;
        int32_t length = 0;
        std::string seen = engine->newSerializedShow(trial, nullptr, &text, &length) == Ok
                               ? std::string(text, static_cast<size_t>(length))
                               : std::string("no text");
        FreeCharBuffer(&text);
        for (const SobInstanceId id : items) {
            int32_t launchPosId = -1;
            engine->sobInstanceIteratorReset(trial, ScriptFilterAll);
            SobInstanceId at = SobInstanceIdNull;
            while (engine->sobInstanceIteratorSobInstanceId(trial, &at) == Ok && at != id) {
                engine->sobInstanceIteratorNext(trial);
            }
            engine->sobInstanceIteratorLaunchPosId(trial, &launchPosId);
            seen += " position " + std::to_string(launchPosId);
            seen += engine->passesHiddenSetFilter(trial, id) ? " shown" : " hidden";
            seen += engine->sobInstanceSelected(trial, id) ? " selected" : "";
        }
        seen += " undo " + std::to_string(engine->numUndoRecords(trial));
        seen += " redo " + std::to_string(engine->numRedoRecords(trial));
        seen += " camera " + std::to_string(engine->cameraX(trial));
        return seen;
    };
    const std::string before = state();
    CHECK(before.find("position 5 hidden position 6 shown selected undo 1") != std::string::npos);
    const auto defaultTree = [&]() {
        return engine->showRecordById(trial)->script()->findSobDef(2)->tree();
    };
    const struct {
        std::string text;
        Result result;
    } rows[] = {
        // The dimmer firework's intensity would fall below 0.
        {DefaultFireworkWith(L"(maxIntensity :trailIntensity)",
                             L"(maxIntensity (- :trailIntensity 20))"),
         1},
        {DefaultFireworkWith(L"(:starDuration 40", L"(:starDuration 55"), Ok},
    };
    for (const auto& row : rows) {
        const UvalOwner own(defaultTree()->newCopy());
        CHECK_EQUAL(row.result, engine->insertFireworkFromDefinitionText(
                                    row.text.data(), static_cast<int32_t>(row.text.size()), message,
                                    kBufferCapacity));
        CHECK_EQUAL(before.c_str(), state().c_str());
        CHECK_EQUAL(row.result != Ok, SameTree(own.chain, defaultTree()));
    }
    CHECK_EQUAL(Ok, engine->restoreDefaultFirework());
    CHECK_EQUAL(before.c_str(), state().c_str());
    const UvalOwner builtIn(NewTreeFromWcs(BuiltInFireworkDef2Text()));
    CHECK(SameTree(builtIn.chain, defaultTree()));
}

// Once a new default firework is in, the demo of each of its trail definitions whose star image
// asks for one is shown in a window of its own, where the desktop can show windows.
TEST_F(FireWindowShow, ANewDefaultFireworkShowsTheTrailDefinitionsThatAskForIt) {
    const auto insert = [&](const std::string& text) {
        return engine->insertFireworkFromDefinitionText(
            text.data(), static_cast<int32_t>(text.size()), message, kBufferCapacity);
    };
    const std::string plain = DefaultFireworkWith(L"(:starDuration 40", L"(:starDuration 55");
    const std::string asking = DefaultFireworkWith(
        L"(gammaCorrectionFactor 0.85)", L"(gammaCorrectionFactor 0.85) (showDemoWindow true)");
    CHECK_EQUAL(Ok, insert(asking));
    FakeDesktop desktop;
    CHECK_EQUAL(Ok, insert(plain));
    CHECK(desktop.lastWindow_ == nullptr);
    CHECK_EQUAL(Ok, insert(asking));
    CHECK_OR_RETURN(desktop.lastWindow_ != nullptr, );
    // Its seven frames, each 2 pixels wide with 4 of black on either side, in one row.
    CHECK_EQUAL(70, desktop.lastWindow_->clientSize().width);
    CHECK_EQUAL(10, desktop.lastWindow_->clientSize().height);
    desktop.lastWindow_->owner_->onCloseRequest();
    CHECK(desktop.lastWindow_ == nullptr);
}

// The application data goes into the serialised show and comes back; a show without any gives
// none, even where its texts name appData.
TEST_F(FireWindowShow, ApplicationDataComesBackFromTheSerialisedShow) {
    const UvalOwner appData(
        NewTreeFromWcs(L"((launchPositions (1 #(0.0 0.0 0.0) \"A\")) (version 2.08))"));
    char* bytes = nullptr;
    int32_t length = 0;
    CHECK_EQUAL(Ok, engine->newSerializedShow(show, appData.chain, &bytes, &length));
    const std::string serialised(bytes, length);
    FreeCharBuffer(&bytes);
    CHECK(serialised.find("\r\n") != std::string::npos);
    UvalOwner back(
        engine->appDataFromSerializedShow(serialised.data(), static_cast<int32_t>(length)));
    CHECK(SameTree(appData.chain, back.chain));

    Symbol* tricky = SymbolTable::defaultTable()->intern(L"(appData 5)");
    CHECK_EQUAL(Ok, engine->setBackgroundImage(show, tricky));
    CHECK_EQUAL(Ok, engine->newSerializedShow(show, nullptr, &bytes, &length));
    const std::string without(bytes, length);
    FreeCharBuffer(&bytes);
    CHECK(without.find("appData") != std::string::npos);
    CHECK(engine->appDataFromSerializedShow(without.data(), length) == nullptr);
    CHECK(engine->appDataFromSerializedShow(without.data(), 0) == nullptr);
    CHECK_EQUAL(1, engine->newSerializedShow(kUnknownShow, nullptr, &bytes, &length));
}

// The debug keys act on the active show; "P" pauses a playing show and resumes a paused one.
TEST_F(FireWindowShow, DebugKeysActOnTheActiveShow) {
    ScriptPlayer* player = engine->activeShowRecord();
    LogCapture log;
    engine->onDebugKey(Key(L'7'));
    CHECK_EQUAL(ScriptPlayerPlay, player->updateMode());
    CHECK_EQUAL(1, engine->debugMode());
    engine->onDebugKey(Key(L'p'));
    CHECK_EQUAL(ScriptPlayerPause, player->updateMode());
    CHECK_EQUAL(2, player->debugMode());
    engine->onDebugKey(Key(L'P'));
    CHECK_EQUAL(ScriptPlayerPlay, player->updateMode());
    CHECK_EQUAL(1, player->debugMode());
    engine->onDebugKey(Key(L'0'));
    CHECK_EQUAL(ScriptPlayerStop, player->updateMode());
    engine->onDebugKey(Key(L'P'));
    CHECK_EQUAL(ScriptPlayerStop, player->updateMode());
    engine->onDebugKey(Key(L'd'));
    engine->onDebugKey(Key(L'D'));
    engine->onDebugKey(Key(L'5'));
    CHECK_EQUAL(
        "\nRunning script test sequence.  Press 0 to stop.\n"
        "\nPress 'P' to resume.\n"
        "\nSitting idle.  With main Fireworks window selected, press 1-7 to do something.\n"
        "\nLog detailed performance measurements: on.\n"
        "\nLog detailed performance measurements: off.\n",
        log.stop().c_str());
}

// Without a show the keys do nothing.
TEST_F(FireWindowShow, DebugKeysWaitForAShow) {
    engine->closeShow(show);
    LogCapture log;
    engine->onDebugKey(Key(L'D'));
    engine->onDebugKey(Key(L'1'));
    CHECK_EQUAL("", log.stop().c_str());
}

// A definition that one open show cannot take changes no show and not the default.
TEST_F(FireWindowShow, ADefinitionOneShowCannotTakeChangesNoShow) {
    const ShowId customized = openShow(
        "(script (fireworks (2 1)) (launches (90 (sobInstance (sobDef 2) (randomSeed 131)"
        " (:trailColor #(0x10 0x10 0x10)) (:launchPosition #(0.0 0.0 0.0))))))");
    CHECK_NOT_EQUAL(ShowIdNull, customized);
    const Pfd* own =
        engine->showRecordById(customized)->script()->findSobDef(DefaultFireworkSobDefId);
    CHECK(own != nullptr);
    const UvalOwner ownTree(own->tree()->newCopy());
    const UvalOwner before(engine->defaultFireworkDef()->newCopy());
    // The library's definition 0 with the labels of its trail colour and length swapped: the
    // show's colour lands where a length must go.
    std::string text = FileBytes(
        BytesFromUtf8Wcs(std::wstring(DataDirectory()) +
                         L"/zeb/zeb000xxxxxx/zeb000000xxx/zeb000000000/zeb000000000-0003.txt"));
    for (const auto& [from, to] : {std::pair<std::string, std::string>{":trailColor", ":@"},
                                   {":trailDuration", ":trailColor"},
                                   {":@", ":trailDuration"}}) {
        for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at)) {
            text.replace(at, from.size(), to);
        }
    }
    const Result result = engine->insertFireworkFromDefinitionText(
        text.data(), static_cast<int32_t>(text.size()), message, kBufferCapacity);
    CHECK_EQUAL(1, result);
    CHECK(SameTree(before.chain, engine->defaultFireworkDef()));
    const Pfd* after =
        engine->showRecordById(customized)->script()->findSobDef(DefaultFireworkSobDefId);
    CHECK(after != nullptr && SameTree(ownTree.chain, after->tree()));
    // Without that show the definition is taken.
    CHECK_EQUAL(Ok, engine->closeShow(customized));
    CHECK_EQUAL(Ok, engine->insertFireworkFromDefinitionText(
                        text.data(), static_cast<int32_t>(text.size()), message, kBufferCapacity));
    CHECK(!SameTree(before.chain, engine->defaultFireworkDef()));
}

// A customization naming another label gives that label's value when labels are resolved.
TEST_F(FireWindowShow, APcsGivesTheValuesOfTheLabelsItNames) {
    const ShowId labelled = openShow(
        "(script (fireworks (0 3)) (launches (90 (sobInstance (sobDef 0) (randomSeed 131)"
        " (:starDuration :trailDuration) (:launchPosition #(0.0 0.0 0.0))))))");
    CHECK_NOT_EQUAL(ShowIdNull, labelled);
    CHECK_EQUAL(Ok, engine->sobInstanceIteratorReset(labelled, ScriptFilterAll));
    SobInstance* item = nullptr;
    CHECK_EQUAL(Ok, engine->sobInstanceIteratorSobInstance(labelled, &item));
    const auto starDuration = [&](bool resolve) {
        Uval* pcs = nullptr;
        CHECK_OR_RETURN(engine->sobInstancePcs(item, &pcs, resolve) == Ok, std::string());
        const UvalOwner owned(pcs);
        const Uval* binding = owned.chain->findAttributeBinding(
            SymbolTable::defaultTable()->intern(L":starDuration"));
        return binding != nullptr && binding->cdr() != nullptr
                   ? AsciiFromWcs(internedWcsFromUval(*binding->cdr()))
                   : std::string("none");
    };
    CHECK_EQUAL(":trailDuration", starDuration(false).c_str());
    CHECK_EQUAL("7", starDuration(true).c_str());
    Uval* pcs = nullptr;
    CHECK_EQUAL(1, engine->sobInstancePcs(nullptr, &pcs, true));
}

// The launch information of a firework is printed as an attribute list.
TEST_F(FireWindowShow, LaunchInformationIsPrinted) {
    const SobInstanceId single = firstOf(1);
    GrowBuffer text;
    CHECK_EQUAL(Ok, engine->getLaunchInfoFromPrecursor(show, single, 0, &text, 0));
    const std::string printed = AsciiFromWcs(text.text());
    CHECK_EQUAL_PREFIX("((prefireTu ", printed.c_str());
    CHECK(printed.find("(maxVisibleTu " + std::to_string(instance(single).maxVisibleSteps() * 90) +
                       ")") != std::string::npos);
    CHECK(printed.find("(isFountain false)(launchVelocity #(") != std::string::npos ||
          printed.find("(isFountain false) (launchVelocity #(") != std::string::npos);
    CHECK_EQUAL(1, engine->getLaunchInfoFromPrecursor(show, SobInstanceIdNull, 0, &text, 0));
    CHECK_EQUAL(1, engine->getLaunchInfoFromPrecursor(kUnknownShow, single, 0, &text, 0));
    CHECK_EQUAL(1, engine->getLaunchInfoFromPrecursor(show, single, 0, nullptr, 0));
}

// The iteration's firework information is that of the current item.
TEST_F(FireWindowShow, FireworkInformationIsTheCurrentItems) {
    CHECK_EQUAL(Ok, engine->sobInstanceIteratorReset(show, ScriptFilterAll));
    SobInstanceFireworkInfo info;
    CHECK_EQUAL(Ok, engine->sobInstanceIteratorFireworkInfo(show, &info));
    const SobInstance& first = instance(ids.front());
    CHECK_EQUAL(first.id(), info.id);
    CHECK_EQUAL(first.sobDefId(), info.sobDefId);
    CHECK_EQUAL(first.launchTime(), info.launchTu);
    CHECK(info.name != nullptr && info.userData != nullptr && info.caliberText != nullptr);
    CHECK(info.prefireSeconds == static_cast<float>(first.prefireTu()) / 1800.0f);
    CHECK(info.launchPosition.x == first.launches()[0].position.x);
    CHECK_EQUAL(1, engine->sobInstanceIteratorFireworkInfo(kUnknownShow, &info));
}

// Key 1 runs the whole suite through the runner the start-up installed; without one it says so.
TEST_F(FireWindowShow, KeyOneRunsTheInstalledSuite) {
    const DebugTestSuiteRunner installed = InstalledDebugTestSuiteRunner();
    suiteRuns = 0;
    SetDebugTestSuiteRunner(CountingSuiteRunner);
    LogCapture log;
    engine->onDebugKey(Key(L'1'));
    SetDebugTestSuiteRunner(nullptr);
    engine->onDebugKey(Key(L'1'));
    SetDebugTestSuiteRunner(installed);
    CHECK_EQUAL(1, suiteRuns);
    CHECK(!suiteNumberZeroOnly);
    CHECK_EQUAL("\nRunning unit tests.\nDone.\n\n\nThis program cannot run the unit tests.\n",
                log.stop().c_str());
}
