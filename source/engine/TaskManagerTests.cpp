// Tests of the task manager and its tasks over a definition service and an engine window of the
// tests' own: what the tasks ask the service for, what they hand the engine, the messages of
// answers that deliver nothing, the cache of insert answers and the cancelling of requests.
#include <map>
#include <string>
#include <vector>

#include "CppUnitLite/TestHarness.h"
#include "definitions/ShowModelTestHelpers.h"
#include "engine/FireWindowApi.h"
#include "engine/InsertTask.h"
#include "engine/OpenShowTask.h"
#include "engine/TaskManager.h"
#include "engine/ZebServiceApi.h"
#include "maths/Vec3.h"
#include "values/TextEncoding.h"
#include "values/Uval.h"
#include "values/UvalReader.h"

namespace {

// Drives the task manager through open and insert tasks while a fake definition service and a
// recording engine window stand at its two ends. A test adds a task, hands the service an answer
// with answerNewest, runs processTasks or goes straight to a finish call, and then compares what
// the window recorded and what the message buffer holds. Trees are recorded as printed text, so
// the checks outlive the trees themselves. The fixture counts the live Uvals before and after each
// test, so every test also checks that ownership is passed on or freed correctly on the path it
// takes.
constexpr int32_t kKey = 0;
constexpr int32_t kCapacity = 2000;

// A definition service whose answers the test gives; it remembers what it was asked.
class FakeZebService final : public ZebServiceApi {
public:
    // Frees the answers that were served but never taken. A taken or cancelled request has left
    // the map, so no answer is freed twice.
    ~FakeZebService() override {
        for (auto& [id, request] : requests_) FreeUval(&request.answer);
    }
    int32_t addRequest(int32_t, const Uval* pairs) override {
        // The chain stays the caller's, so its printed form is kept instead of the pointer. A
        // request for nothing prints as "()".
        asked.push_back(PrintedChain(pairs).asCharString());
        requests_[nextId_] = Request{};
        // Ids start at 1 because the interface reserves 0 for a refused request. The newest
        // request is therefore the one at nextId_ - 1, which answerNewest relies on.
        return nextId_++;
    }
    Result cancelRequest(int32_t, int32_t requestId) override {
        // The id is noted before the lookup, so a cancel of an unknown request is recorded as
        // well.
        cancelled.push_back(requestId);
        auto request = requests_.find(requestId);
        if (request == requests_.end()) return 1;
        FreeUval(&request->second.answer);
        requests_.erase(request);
        return Ok;
    }
    bool requestComplete(int32_t, int32_t requestId) const override {
        auto request = requests_.find(requestId);
        return request != requests_.end() && request->second.served;
    }
    Uval* takeRequestResult(int32_t, int32_t requestId) override {
        auto request = requests_.find(requestId);
        if (request == requests_.end()) return nullptr;
        // Ownership of the answer moves to the caller, so erasing the entry must not free it. An
        // unserved request is dropped too and gives null.
        Uval* answer = request->second.served ? request->second.answer : nullptr;
        requests_.erase(request);
        return answer;
    }
    // Serves nothing: a request completes when the test calls answerNewest, which lets a test
    // choose the slice in which the answer arrives.
    void processRequests() override {}
    // Requires an object made with new, as setUp does.
    void release() override { delete this; }
    int32_t numRequests() const override { return static_cast<int32_t>(requests_.size()); }

    // Serves the newest request with the answer read from the text.
    void answerNewest(const wchar_t* text) {
        // Meant for one call per pending request: a second answer would replace the first tree
        // without freeing it. If the newest request has already been taken or cancelled, the
        // lookup creates a new entry, whose answer the destructor frees.
        Request& request = requests_[nextId_ - 1];
        request.answer = NewTreeFromWcs(text);
        request.served = true;
    }

    std::vector<std::string> asked;
    std::vector<int32_t> cancelled;

private:
    struct Request {
        Uval* answer = nullptr;
        bool served = false;
    };
    std::map<int32_t, Request> requests_;
    int32_t nextId_ = 1;
};

// An engine window that records what the tasks hand it; it takes the trees of what succeeds.
class RecordingWindow final : public FireWindowApi {
public:
    ShowId openScript(Uval* tree, Uval* definitions, Uval* appData) override {
        // Recorded before the result is decided, so a show that fails to open is listed in opened
        // as well.
        opened.push_back(PrintedChain(definitions).asCharString());
        // On failure the three trees stay with the caller, which has to free them; the Uval count
        // in tearDown shows whether it did.
        if (openResult == ShowIdNull) return ShowIdNull;
        FreeUval(&tree);
        FreeUval(&definitions);
        FreeUval(&appData);
        return openResult;
    }
    Result setCopyBuffer(Uval* script, Uval* definitions, Uval* appData) override {
        ++copyBuffers;
        FreeUval(&script);
        FreeUval(&definitions);
        FreeUval(&appData);
        return Ok;
    }
    Result insertSobInstance(ShowId, Uval* pcs, int32_t sobDefId, int32_t version, int32_t,
                             Uval* variation, int32_t, int32_t, bool, Uval* extraDefinitions,
                             const Vec3* position, float, bool, int32_t, int32_t, bool, bool,
                             int32_t, Tu, float, const wchar_t*) override {
        // The trees are printed before they are freed below. The position is read without a null
        // check, so the caller must pass one.
        Insert insert{sobDefId,
                      version,
                      *position,
                      PrintedChain(pcs).asCharString(),
                      PrintedChain(variation).asCharString(),
                      PrintedChain(extraDefinitions).asCharString()};
        inserts.push_back(insert);
        // The failing insert has already been recorded, so it counts among the inserts tried.
        // Since the size is at least 1 here, a failingInsert of 0 never matches. The trees of a
        // failed insert stay with the caller.
        if (static_cast<int32_t>(inserts.size()) == failingInsert) return 1;
        FreeUval(&pcs);
        FreeUval(&variation);
        FreeUval(&extraDefinitions);
        return Ok;
    }
    Result combineTopUndoRecords(ShowId, int32_t count) override {
        combined.push_back(count);
        return Ok;
    }
    // The selection after an insert: the ids 10 n and 10 n + 1 for the n-th insert.
    Uval* getSelectionSet(ShowId) override {
        // Deriving the ids from the number of inserts lets a test see after which insert the
        // selection was read: after the second insert the list is 20 and 21.
        const int32_t n = static_cast<int32_t>(inserts.size());
        return NewUvalList2(Uval::initInt(10 * n), Uval::initInt(10 * n + 1));
    }
    Result addToSelectionSet(ShowId, SobInstanceId id, bool, bool) override {
        selected.push_back(id);
        return Ok;
    }
    // Removals are not recorded, so selected lists every id ever added and not the selection that
    // remains.
    Result removeFromSelectionSet(ShowId, SobInstanceId, bool, bool) override { return Ok; }
    void log(const wchar_t* text) override { logged += AsciiFromWcs(text); }
    void showRequiresFireworks(const Uval*) override {}
    void onIdle() override {}
    // The window is a member of the fixture and not a heap object, so release must not delete it.
    void release() override {}
    FireworksEngineApi* fireworksEngine() override { return nullptr; }
    void renderTimingView(const Pixmap&) override {}
    void logFireworkDefs(ShowId) override {}

    struct Insert {
        int32_t sobDefId;
        int32_t version;
        Vec3 position;
        std::string pcs;
        std::string variation;
        std::string extras;
    };
    ShowId openResult = 5;
    int32_t failingInsert = 0;  // the insert, counted from 1, that fails; 0 none
    int32_t copyBuffers = 0;
    std::vector<std::string> opened;
    std::vector<Insert> inserts;
    std::vector<int32_t> combined;
    std::vector<SobInstanceId> selected;
    std::string logged;
};

// Components 0 and 2 name the same pair (1 2), so a request built from this text shows whether
// repeated pairs are merged.
constexpr const wchar_t* kCakeComponents =
    L"((numComponents 3)(component 0 (zeb 1 2)(launchDelayTu 0))(component 1 (zeb 0 3)"
    L"(launchDelayTu 18))(component 2 (zeb 1 2)(launchDelayTu 36)))";

}  // namespace

// Gives each test a new manager, service and window, and checks for leaked Uvals at the end. The
// helpers hide who owns the trees that are passed to the manager.
struct TaskManagerFixture : TestFixture {
    int32_t numUvals = 0;
    FakeZebService* zeb = nullptr;
    RecordingWindow window;
    TaskManager* manager = nullptr;
    wchar_t buffer[kCapacity] = {};

    void setUp() override {
        // Taken before anything is created, so that whatever the service and the manager allocate
        // falls under the count in tearDown.
        numUvals = Uval::numUvals();
        zeb = new FakeZebService();
        manager = newTaskManager(zeb, &window);
    }
    void tearDown() override {
        // The manager goes first because deleting it cancels the requests of its remaining tasks,
        // which needs a living service. Releasing the service then frees answers nobody took, and
        // only after both can the Uval count be back at its start.
        deleteTaskManager(manager);
        zeb->release();
        CHECK_EQUAL(numUvals, Uval::numUvals());
    }

    // An open task of the show text; -1 when it was refused (the tree is freed then).
    int32_t openTask(const wchar_t* show, int32_t mode = OpenShowTask::kOpenShow,
                     const wchar_t* pathname = nullptr) {
        Uval* tree = NewTreeFromWcs(show);
        int32_t taskId = -1;
        // The manager takes the tree only when it accepts the task. After a refusal the tree is
        // still the caller's and is freed here.
        if (manager->addOpenShowTask(kKey, pathname, tree, &taskId, false, nullptr, mode) != Ok) {
            FreeUval(&tree);
            return -1;
        }
        return taskId;
    }
    int32_t insertTask(int32_t sobDefId, int32_t version, const wchar_t* variation,
                       const wchar_t* placements = nullptr) {
        InsertSettings settings;
        settings.showId = 3;
        settings.sobDefId = sobDefId;
        settings.version = version;
        // The position for placements that do not bring their own; its x of 7 makes it easy to
        // tell from the positions in the tests.
        settings.launchPosition = Vec3{7.0f, 0.0f, 0.0f};
        Uval* placementTree = placements != nullptr ? NewTreeFromWcs(placements) : nullptr;
        settings.placements = placementTree;
        // The variation tree is handed over and not freed here, whereas the placements stay the
        // caller's.
        const int32_t taskId = manager->setupInsertTask(
            kKey, settings, variation != nullptr ? NewTreeFromWcs(variation) : nullptr, false);
        // Freed before the task runs, so a task that uses its placements later must hold a copy of
        // its own.
        FreeUval(&placementTree);
        return taskId;
    }
    std::string message() const { return AsciiFromWcs(buffer); }
};

// The refused shows are, in order: no fireworks list, a different list, entries that are no lists,
// a pair without its version, a version that is no int and an id that is no int. One bad entry is
// enough, as (1 2) before (3) shows.
TEST_F(TaskManager, OpenTasksRefuseShowsWithoutAFireworksListOfPairs) {
    for (const wchar_t* show : {L"(script)", L"(script (launches))", L"(script (fireworks 1 2))",
                                L"(script (fireworks (1 2) (3)))", L"(script (fireworks (1 2.5)))",
                                L"(script (fireworks (#f 1)))"}) {
        CHECK_EQUAL(-1, openTask(show));
    }
    // With 2000 characters the path is refused, while the 1999 left by substr(1) are accepted.
    const std::wstring longPath(2000, L'a');
    CHECK_EQUAL(-1,
                openTask(L"(script (fireworks (0 1)))", OpenShowTask::kOpenShow, longPath.c_str()));
    CHECK_EQUAL(0, manager->taskCount());
    // A refused show must be turned away before the service is asked, or a request would be left
    // without a task.
    CHECK(zeb->asked.empty());
    // A path one shorter fits, and an empty list names no definition but is a list.
    CHECK(openTask(L"(script (fireworks (0 1)))", OpenShowTask::kOpenShow,
                   longPath.substr(1).c_str()) >= 0);
    CHECK(openTask(L"(script (fireworks))") >= 0);
    CHECK_EQUAL(2, manager->taskCount());
}

// Group, cake, chain and the default firework are the show's own: the service is asked only for
// the rest, and still asked when nothing is left.
TEST_F(TaskManager, OpenTasksAskForTheDefinitionsButTheAggregates) {
    CHECK(openTask(L"(script (fireworks (2 1) (0 1) (42 1) (44 1) (45 1) (7 3)))") >= 0);
    CHECK(openTask(L"(script (fireworks (44 1) (45 1) (42 1)))") >= 0);
    CHECK_EQUAL(2, static_cast<int32_t>(zeb->asked.size()));
    // Of the six pairs, those with the ids 2, 42, 44 and 45 drop out; (0 1) and (7 3) stay in
    // their order with their versions.
    CHECK_EQUAL("((0 1) (7 3))", zeb->asked[0].c_str());
    CHECK_EQUAL("()", zeb->asked[1].c_str());
}

TEST_F(TaskManager, AnOpenTaskWaitsForTheServiceAndOpensTheShow) {
    const int32_t taskId = openTask(L"(script (fireworks (0 1)))");
    // The request is still unanswered in this slice, so the task has to stay unfinished and not
    // fail.
    manager->processTasks();
    CHECK(!manager->taskFinished(taskId));
    zeb->answerNewest(L"(ok ((fireworkDef 0) 1))");
    manager->processTasks();
    CHECK(manager->taskFinished(taskId));
    // A task of the engine waits to be completed.
    CHECK_EQUAL(1, manager->taskCount());
    // The stale character shows that a successful finish writes an empty message and does not just
    // leave the buffer alone.
    buffer[0] = L'x';
    // Completing returns the id that openScript gave, the window's openResult of 5, and removes
    // the task.
    CHECK_EQUAL(5, manager->finishOpenTask(taskId, buffer, kCapacity));
    CHECK_EQUAL("", message().c_str());
    CHECK_EQUAL(0, manager->taskCount());
    CHECK_EQUAL(1, static_cast<int32_t>(window.opened.size()));
    // The window receives the entries that follow ok, without the ok itself.
    CHECK_EQUAL("(((fireworkDef 0) 1))", window.opened[0].c_str());
    // The task is gone.
    CHECK_EQUAL(ShowIdNull, manager->finishOpenTask(taskId, buffer, kCapacity));
}

// The definitions arrive, but openScript returns ShowIdNull and takes none of the trees. The
// manager must then both report the failure and free them.
TEST_F(TaskManager, AShowThatDoesNotOpenIsReportedAndFreed) {
    window.openResult = ShowIdNull;
    const int32_t taskId = openTask(L"(script (fireworks (0 1)))");
    zeb->answerNewest(L"(ok ((fireworkDef 0) 1))");
    manager->processTasks();
    CHECK_EQUAL(ShowIdNull, manager->finishOpenTask(taskId, buffer, kCapacity));
    CHECK_EQUAL("{ShowFileAppearsCorrupted} Show file appears corrupted.\n", message().c_str());
}

TEST_F(TaskManager, ACopyBufferTaskFillsTheCopyBuffer) {
    const int32_t taskId = openTask(L"(script (fireworks (0 1)))", OpenShowTask::kFillCopyBuffer);
    zeb->answerNewest(L"(ok ((fireworkDef 0) 1))");
    manager->processTasks();
    // No show is opened, so ShowIdNull is the result of a success here too; the empty message
    // tells it from a failure.
    CHECK_EQUAL(ShowIdNull, manager->finishOpenTask(taskId, buffer, kCapacity));
    CHECK_EQUAL("", message().c_str());
    CHECK_EQUAL(1, window.copyBuffers);
    CHECK(window.opened.empty());
}

// An answer that delivers no definitions ends in a keyed message, also when the caller completes
// before the service answered.
TEST_F(TaskManager, AnswersWithoutDefinitionsGiveKeyedMessages) {
    struct Case {
        const wchar_t* answer;  // null: not answered
        const char* message;
    };
    // A message names at most five ids and counts the rest: seven ids give five names and "2
    // more". Repeated ids are not merged, as the row with 0 and 1 in turn shows. In (missingRights
    // 1 7) only 7 is named, because a definition missing from the library takes precedence over a
    // missing right.
    const Case kCases[] = {
        {L"(error \"{ErrorLoadingFirework} Error loading firework #7, version 2.\\n\")",
         "{ErrorLoadingFirework} Error loading firework #7, version 2.\n"},
        // The library holds 0 and 1 but neither 3 nor 7 nor any id from 100 on: the definitions it
        // lacks are named as missing, before any the user may not have.
        {L"(missingRights 1 7)",
         "{FireworkNotInLibrary} Firework definition #7 is not in the library.\n"},
        {L"(missingRights 0 1)", "{MissingRights} No rights to firework #0, #1.\n"},
        {L"(missingRights -2 3 100 101 102 103 104)",
         "{FireworkNotInLibrary} Firework definitions #-2, #3, #100, #101, #102 and 2 more are "
         "not in the library.\n"},
        {L"(missingRights 0 1 0 1 0 1 0)",
         "{MissingRights} No rights to firework #0, #1, #0, #1, #0 and 2 more.\n"},
        {nullptr, "{NoFireworkDefinitions} The firework definitions have not arrived.\n"},
        {L"(error)", "{NoFireworkDefinitions} The firework definitions have not arrived.\n"},
        {L"(maybe)", "{NoFireworkDefinitions} The firework definitions have not arrived.\n"},
    };
    for (const Case& c : kCases) {
        // No processTasks runs in this loop, so the finish calls must fetch the answer themselves.
        // Each answer is tried on an open task and on an insert task, which have to give the same
        // text.
        const int32_t openId = openTask(L"(script (fireworks (0 1)))");
        if (c.answer != nullptr) zeb->answerNewest(c.answer);
        CHECK_EQUAL(ShowIdNull, manager->finishOpenTask(openId, buffer, kCapacity));
        CHECK_EQUAL(c.message, message().c_str());
        // Every round inserts the same firework. Were an answer without definitions kept in the
        // cache, a later round would get the message of an earlier one.
        const int32_t insertId = insertTask(1, 0, nullptr);
        if (c.answer != nullptr) zeb->answerNewest(c.answer);
        CHECK_EQUAL(1, manager->finishInsertTask(insertId, buffer, kCapacity));
        CHECK_EQUAL(c.message, message().c_str());
    }
    CHECK(window.opened.empty());
    CHECK(window.inserts.empty());
    // The caller received each message through the buffer, so none may appear in the log as well.
    CHECK(window.logged.empty());
    // The buffer takes what fits, terminated.
    const int32_t taskId = openTask(L"(script (fireworks (0 1)))");
    // The capacity includes the terminator: 5 leaves room for the four characters "{NoF".
    CHECK_EQUAL(ShowIdNull, manager->finishOpenTask(taskId, buffer, 5));
    CHECK_EQUAL("{NoF", message().c_str());
}

TEST_F(TaskManager, InsertTasksAskForTheirOwnDefinitionAndTheComponents) {
    // Version 0 goes to the service unchanged, where it stands for the newest version the user may
    // have.
    insertTask(1, 0, nullptr);
    insertTask(CakeSobDefId, 0, kCakeComponents);
    insertTask(DefaultFireworkSobDefId, 0, nullptr);
    CHECK_EQUAL(3, static_cast<int32_t>(zeb->asked.size()));
    CHECK_EQUAL("((1 0))", zeb->asked[0].c_str());
    // The cake itself is not asked for. Its components (1 2), (0 3) and (1 2) give two pairs, in
    // the order of their first appearance.
    CHECK_EQUAL("((1 2) (0 3))", zeb->asked[1].c_str());
    CHECK_EQUAL("()", zeb->asked[2].c_str());
}

TEST_F(TaskManager, AnInsertGoesToEveryPlacementAsOneUndoStep) {
    // The number after each position decides whether that position is used: 1 and 2 take it, while
    // 0 falls back to the launch position (7, 0, 0) of the settings. Coordinates may be written as
    // ints, as in the third placement.
    const int32_t taskId = insertTask(1, 0, L"((:name \"x\"))",
                                      L"((#(1.0 2.0 3.0) 1) (#(9.0 9.0 9.0) 0) (#(4 5 6) 2))");
    zeb->answerNewest(L"(ok ((fireworkDef 1) 2) ((fireworkDef 0) 3))");
    manager->processTasks();
    CHECK_EQUAL(Ok, manager->finishInsertTask(taskId, buffer, kCapacity));
    CHECK_EQUAL("", message().c_str());
    CHECK_EQUAL(3, static_cast<int32_t>(window.inserts.size()));
    const Vec3 kPositions[] = {{1.0f, 2.0f, 3.0f}, {7.0f, 0.0f, 0.0f}, {4.0f, 5.0f, 6.0f}};
    // The second bound keeps the loop inside kPositions when more than three inserts were
    // recorded.
    for (size_t i = 0; i < window.inserts.size() && i < 3; ++i) {
        const RecordingWindow::Insert& insert = window.inserts[i];
        CHECK(insert.position.equals(kPositions[i]));
        CHECK_EQUAL(1, insert.sobDefId);
        // The task asked for version 0; the insert carries version 2, which the answer gave.
        CHECK_EQUAL(2, insert.version);
        CHECK_EQUAL("(fireworkDef 1)", insert.pcs.c_str());
        CHECK_EQUAL("((:name \"x\"))", insert.variation.c_str());
        // The first entry of the answer becomes the inserted definition, and the entries after it
        // travel as further definitions. The window frees the trees of each insert, so every
        // placement needs its own copies.
        CHECK_EQUAL("(((fireworkDef 0) 3))", insert.extras.c_str());
    }
    // One call combining three records makes a single undo remove all the placements.
    CHECK_EQUAL(1, static_cast<int32_t>(window.combined.size()));
    if (!window.combined.empty()) CHECK_EQUAL(3, window.combined[0]);
    // The selection is collected after each insert, 10 and 11, then 20 and 21, then 30 and 31, so
    // that all the new fireworks end up selected together.
    const std::vector<SobInstanceId> kSelected = {10, 11, 20, 21, 30, 31};
    CHECK(window.selected == kSelected);
}

TEST_F(TaskManager, ACakeTakesEveryDefinitionAsFurtherDefinitions) {
    const int32_t taskId = insertTask(CakeSobDefId, 0, kCakeComponents);
    zeb->answerNewest(L"(ok ((fireworkDef 1) 2) ((fireworkDef 0) 3))");
    CHECK_EQUAL(Ok, manager->finishInsertTask(taskId, buffer, kCapacity));
    CHECK_EQUAL(1, static_cast<int32_t>(window.inserts.size()));
    if (window.inserts.empty()) return;
    // A cake has no definition in the library, so the version is 1 and not one from the answer,
    // the definition tree is empty and even the first entry of the answer goes to the further
    // definitions.
    CHECK_EQUAL(1, window.inserts[0].version);
    CHECK_EQUAL("()", window.inserts[0].pcs.c_str());
    CHECK_EQUAL("(((fireworkDef 1) 2) ((fireworkDef 0) 3))", window.inserts[0].extras.c_str());
}

// When the first placement fails, nothing was inserted and the task reports an error. When the
// second fails, the first stays, the task returns Ok with an empty message, and one undo step and
// the two ids of the first insert remain.
TEST_F(TaskManager, AFailedPlacementEndsTheInsert) {
    struct Case {
        int32_t failingInsert;
        int32_t tried;
        int32_t combined;  // -1: none
        const char* message;
    };
    const Case kCases[] = {
        {1, 1, -1, "{ErrorInsertingFirework} Error inserting firework.\n"},
        {2, 2, 1, ""},
    };
    for (const Case& c : kCases) {
        // The window counts inserts by the size of this list, for failingInsert as well as for the
        // selection ids, so each case has to start from an empty one.
        window.inserts.clear();
        window.combined.clear();
        window.selected.clear();
        window.failingInsert = c.failingInsert;
        const int32_t taskId =
            insertTask(1, 0, nullptr, L"((#(1.0 0.0 0.0) 1) (#(2.0 0.0 0.0) 1))");
        zeb->answerNewest(L"(ok ((fireworkDef 1) 2))");
        // The checks use only the sign of combined: below 0 stands for an error without undo step
        // or selection, anything else for Ok with one combine call and two selected ids.
        CHECK_EQUAL(c.combined < 0 ? 1 : 0, manager->finishInsertTask(taskId, buffer, kCapacity));
        CHECK_EQUAL(c.message, message().c_str());
        CHECK_EQUAL(c.tried, static_cast<int32_t>(window.inserts.size()));
        CHECK_EQUAL(c.combined < 0 ? 0 : 1, static_cast<int32_t>(window.combined.size()));
        CHECK_EQUAL(c.combined < 0 ? 0 : 2, static_cast<int32_t>(window.selected.size()));
    }
}

// A second insert of the same fireworks is answered from the cache: it makes no request and is
// finished at its first slice.
TEST_F(TaskManager, RepeatedInsertsTakeTheCachedAnswer) {
    const int32_t first = insertTask(CakeSobDefId, 0, kCakeComponents);
    zeb->answerNewest(L"(ok ((fireworkDef 1) 2) ((fireworkDef 0) 3))");
    CHECK_EQUAL(Ok, manager->finishInsertTask(first, buffer, kCapacity));
    const int32_t second = insertTask(CakeSobDefId, 0, kCakeComponents);
    // Still the one request of the first insert.
    CHECK_EQUAL(1, static_cast<int32_t>(zeb->asked.size()));
    // A cached answer does not finish the task during setup; the caller sees the same course as
    // with a request, only shorter.
    CHECK(!manager->taskFinished(second));
    manager->processTasks();
    CHECK(manager->taskFinished(second));
    CHECK_EQUAL(Ok, manager->finishInsertTask(second, buffer, kCapacity));
    CHECK_EQUAL(2, static_cast<int32_t>(window.inserts.size()));
    // The window freed the first insert's trees, so equal text here means that the cache kept
    // definitions of its own.
    if (window.inserts.size() == 2) CHECK(window.inserts[0].extras == window.inserts[1].extras);
    // Other components are asked for again.
    insertTask(CakeSobDefId, 0, L"((numComponents 1)(component 0 (zeb 0 3)))");
    CHECK_EQUAL(2, static_cast<int32_t>(zeb->asked.size()));
}

TEST_F(TaskManager, TasksThatGoCancelTheirRequests) {
    openTask(L"(script (fireworks (0 1)))");
    insertTask(1, 0, nullptr);
    CHECK_EQUAL(2, zeb->numRequests());
    deleteTaskManager(manager);
    // A new manager is needed because tearDown deletes whatever manager holds. The service
    // outlives the old one, so its request list can still be checked.
    manager = newTaskManager(zeb, &window);
    CHECK_EQUAL(0, zeb->numRequests());
    CHECK_EQUAL(2, static_cast<int32_t>(zeb->cancelled.size()));
}

// A task made to delete itself when finished completes in the slice in which the service
// answers, and logs its message, as no caller is there to show it.
TEST_F(TaskManager, SelfDeletingTasksCompleteOnTheirOwn) {
    Uval* tree = NewTreeFromWcs(L"(script (fireworks (0 1)))");
    // The null in place of the task id is allowed here, as no caller will complete the task. The
    // tree belongs to the manager once this returns Ok.
    CHECK_EQUAL(Ok, manager->addOpenShowTask(kKey, nullptr, tree, nullptr, true, nullptr,
                                             OpenShowTask::kOpenShow));
    manager->processTasks();
    // Without an answer the task must survive the slice; deleting itself is tied to completion and
    // not to the first run.
    CHECK_EQUAL(1, manager->taskCount());
    zeb->answerNewest(L"(missingRights 0)");
    manager->processTasks();
    CHECK_EQUAL(0, manager->taskCount());
    CHECK_EQUAL("{MissingRights} No rights to firework #0.\n", window.logged.c_str());
}

TEST_F(TaskManager, InsertOptionsCanBeReadAndCorrectedBeforeCompletion) {
    // The starting placement at x 1 differs from the corrected one at x 5, so the text read back
    // shows which of them the task holds.
    const int32_t taskId = insertTask(1, 0, nullptr, L"((#(1.0 0.0 0.0) 1))");
    Uval* placements = NewTreeFromWcs(L"((#(5.0 0.0 0.0) 1))");
    CHECK_EQUAL(Ok, manager->setInsertOptions(taskId, placements, 4, true, true, 6, 1800));
    // Freed before the options are read back, so the task must have copied the placements.
    FreeUval(&placements);
    Uval* read = nullptr;
    int32_t launchPosId = 0;
    int32_t cueMarkerId = 0;
    int32_t cueMarkerTimeTu = 0;
    bool isFieldChain = false;
    bool alignCueGroup = false;
    CHECK_EQUAL(Ok, manager->insertResults(taskId, &read, &launchPosId, &isFieldChain,
                                           &alignCueGroup, &cueMarkerId, &cueMarkerTimeTu));
    // The list read back belongs to the caller, and PrintedAndFreed disposes of it.
    CHECK_EQUAL("((#(5.0 0.0 0.0) 1))", PrintedAndFreed(read));
    CHECK_EQUAL(4, launchPosId);
    CHECK(isFieldChain && alignCueGroup);
    CHECK_EQUAL(6, cueMarkerId);
    CHECK_EQUAL(1800, cueMarkerTimeTu);
    // Open tasks and unknown tasks have no insert options.
    const int32_t openId = openTask(L"(script (fireworks))");
    CHECK_EQUAL(1,
                manager->insertResults(openId, &read, nullptr, nullptr, nullptr, nullptr, nullptr));
    CHECK_EQUAL(1, manager->setInsertOptions(openId + 100, nullptr, 0, false, false, 0, 0));
}
