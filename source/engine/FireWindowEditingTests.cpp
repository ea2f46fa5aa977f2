// Tests of the engine's copy buffer, selection, undo counts and sob instance queries on an
// opened show.
#include <string>

#include "definitions/DefinitionTestHelpers.h"
#include "engine/FireWindowShowFixture.h"
#include "values/UvalReader.h"

// A copy needs a selection; a copy that fails keeps the copy made before, and paste needs one.
TEST_F(FireWindowShow, CopyNeedsASelectionAndKeepsTheLastCopy) {
    CHECK_EQUAL(
        1, engine->paste(show, 6480000, nullptr, nullptr, nullptr, nullptr, false, false, false));
    CHECK(!engine->copyBufferHasItems(show));
    CHECK_EQUAL(1, engine->copy(show, nullptr));
    CHECK_EQUAL(Ok, engine->addToSelectionSet(show, firstOf(1), false, false));
    CHECK_EQUAL(Ok, engine->copy(show, nullptr));
    CHECK(engine->copyBufferHasItems(show));
    CHECK_EQUAL(Ok, engine->clearSelectionSet(show));
    CHECK_EQUAL(1, engine->copy(show, nullptr));
    CHECK(engine->copyBufferHasItems(show));
    const int32_t before = SobInstance::liveCount();
    CHECK_EQUAL(
        Ok, engine->paste(show, 6480000, nullptr, nullptr, nullptr, nullptr, false, false, false));
    CHECK_EQUAL(before + 1, SobInstance::liveCount());
    // What is pasted is selected, and undone by one undo.
    CHECK(!engine->selectionSetEmpty(show));
    CHECK_EQUAL(Ok, engine->undo(show));
    CHECK_EQUAL(before, SobInstance::liveCount());
    Uval* items = nullptr;
    CHECK_EQUAL(Ok, engine->newCopyBufferItems(&items));
    CHECK_EQUAL(1, items != nullptr ? items->length() : 0);
    FreeUval(&items);
    CHECK_EQUAL(1, engine->paste(kUnknownShow, 6480000, nullptr, nullptr, nullptr, nullptr, false,
                                 false, false));
}

// Only the numbers of a list are selected, floats truncated; texts and symbols are passed over.
TEST_F(FireWindowShow, AListSelectsItsNumbersOnly) {
    const SobInstanceId first = ids.front();
    const SobInstanceId single = firstOf(1);
    const std::wstring text = L"(" + std::to_wstring(first) + L" \"" + std::to_wstring(ids.back()) +
                              L"\" " + std::to_wstring(single) + L".7 someName)";
    Uval* list = NewTreeFromWcs(text.c_str());
    CHECK_EQUAL(Ok, engine->addListToSelectionSet(show, list, false, false));
    FreeUval(&list);
    CHECK(engine->sobInstanceSelected(show, first));
    CHECK(engine->sobInstanceSelected(show, single));
    CHECK(!engine->sobInstanceSelected(show, ids.back()));
    Uval* selection = engine->getSelectionSet(show);
    CHECK_EQUAL(2, selection != nullptr ? selection->length() : 0);
    FreeUval(&selection);
    CHECK_EQUAL(1, engine->addListToSelectionSet(kUnknownShow, nullptr, false, false));
}

// Roles, roots and times of the cake, its members and a single firework; an unknown id or show
// gives the failure value.
TEST_F(FireWindowShow, SobInstancesByIdTellTheirPlaceInTheShow) {
    const SobInstanceId cake = firstOf(CakeSobDefId);
    const SobInstanceId single = firstOf(1);
    CHECK(cake != SobInstanceIdNull);
    const SobInstanceId member = instance(cake).childId(0);
    struct Case {
        SobInstanceId id;
        int32_t role;
        SobInstanceId root;
    };
    for (const Case& c : {Case{cake, 1, cake}, Case{member, 3, cake}, Case{single, 5, single}}) {
        int32_t role = 0;
        CHECK_EQUAL(Ok, engine->sobInstanceAggregationRole(show, c.id, &role));
        CHECK_EQUAL(c.role, role);
        CHECK_EQUAL(c.root, engine->rootSobInstanceIdFromSobInstanceId(show, c.id));
    }
    uint32_t launchTu = 0;
    CHECK_EQUAL(Ok, engine->sobInstanceLaunchTu(show, single, &launchTu));
    CHECK_EQUAL(instance(single).launchTime(), launchTu);
    SobInstance* found = nullptr;
    CHECK_EQUAL(Ok, engine->sobInstanceFromId(show, single, &found));
    CHECK(found == &instance(single));
    for (const SobInstanceId id : {SobInstanceIdNull, SobInstanceId{999999}}) {
        int32_t role = 0;
        Tu prefire = 0;
        CHECK_EQUAL(1, engine->sobInstanceAggregationRole(show, id, &role));
        CHECK_EQUAL(1, engine->sobInstancePrefireTu(show, id, &prefire));
        CHECK_EQUAL(SobInstanceIdNull, engine->rootSobInstanceIdFromSobInstanceId(show, id));
        CHECK(!engine->sobInstanceIsLaunched(show, id));
    }
    CHECK_EQUAL(1, engine->sobInstanceLaunchTu(kUnknownShow, single, &launchTu));
    CHECK_EQUAL(SobInstanceIdNull, engine->rootSobInstanceIdFromSobInstanceId(kUnknownShow, cake));
}

// The top-level iteration meets each instance without a parent once, in launch order, and an
// edit of the show ends it.
TEST_F(FireWindowShow, TheTopLevelIterationEndsWithAnEdit) {
    std::vector<SobInstanceId> roots;
    for (const SobInstanceId id : ids) {
        if (instance(id).parentId() == -1) roots.push_back(id);
    }
    CHECK_EQUAL(Ok, engine->addToSelectionSet(show, roots.back(), false, false));
    CHECK_EQUAL(Ok, engine->beginTopLevelIteration(show));
    std::vector<SobInstanceId> met;
    SobInstanceId id = 0;
    bool selected = false;
    for (; engine->topLevelIterationItem(&id, &selected) == Ok; engine->nextTopLevelSobInstance()) {
        CHECK_EQUAL(id == roots.back(), selected);
        met.push_back(id);
    }
    CHECK(met == roots);
    CHECK_EQUAL(Ok, engine->beginTopLevelIteration(show));
    CHECK_EQUAL(Ok, engine->topLevelIterationItem(&id, &selected));
    CHECK_EQUAL(Ok, engine->pushEmptyUndoRecord(show));
    CHECK_EQUAL(1, engine->topLevelIterationItem(&id, &selected));
    CHECK_EQUAL(1, engine->beginTopLevelIteration(kUnknownShow));
    CHECK_EQUAL(1, engine->topLevelIterationItem(&id, &selected));
}

// Closing a show ends both iterations over it. The show opened next from the same file commonly
// gets the closed show's player address and update count: neither iteration may go on into it
// (the point iteration read the closed show's instances, and crashed).
TEST_F(FireWindowShow, ClosingAShowEndsItsIterations) {
    const std::string bytes =
        FileBytes(BytesFromUtf8Wcs(std::wstring(DataDirectory()) + L"/unitTest/TestShow2Good.zes"));
    const Tu inFlight = 900 + 3 * 90;
    SobInstanceId id = SobInstanceIdNull;
    bool selected = false;
    int32_t index = -1;
    Vec2 point;
    Vec3 world;
    for (const bool reopen : {false, true}) {
        if (reopen) {
            CHECK_EQUAL(Ok, engine->closeShow(show));
            show = openShow(bytes);
            CHECK_NOT_EQUAL(ShowIdNull, show);
        }
        CHECK_EQUAL(Ok, engine->setActiveShowPlayheadPosition(show, inFlight));
        engine->activeShowRecord()->updateSimulatorIfNeeded();
        if (reopen) continue;
        CHECK_EQUAL(Ok, engine->beginTopLevelIteration(show));
        CHECK_EQUAL(Ok, engine->beginSobInstancePointIteration(false));
        CHECK_EQUAL(Ok, engine->topLevelIterationItem(&id, &selected));
        CHECK_EQUAL(Ok,
                    engine->sobInstancePointIterationItem(&index, &id, &selected, &point, &world));
    }
    engine->nextTopLevelSobInstance();
    engine->nextSobInstancePoint();
    CHECK_EQUAL(1, engine->topLevelIterationItem(&id, &selected));
    CHECK_EQUAL(1, engine->sobInstancePointIterationItem(&index, &id, &selected, &point, &world));
    CHECK_EQUAL(SobInstanceIdNull, id);
}

// The show's own iteration gives each instance's settings; past its end every item is refused.
TEST_F(FireWindowShow, TheShowsIterationGivesEachInstance) {
    CHECK_EQUAL(Ok, engine->sobInstanceIteratorReset(show, ScriptFilterAll));
    for (const SobInstanceId expected : ids) {
        const SobInstance& item = instance(expected);
        int32_t category = 0;
        uint32_t launchTu = 0;
        SobInstanceId parent = 0;
        bool fieldChain = true;
        SobInstanceId id = 0;
        int32_t cueMarker = -1;
        CHECK_EQUAL(Ok, engine->sobInstanceIteratorSummary(show, &category, &launchTu, &parent,
                                                           &fieldChain, &id, &cueMarker));
        CHECK_EQUAL(expected, id);
        CHECK_EQUAL(item.sobDefId(), category);
        CHECK_EQUAL(item.launchTime(), launchTu);
        CHECK_EQUAL(item.parentId(), parent);
        CHECK_EQUAL(item.cueMarkerId(), cueMarker);
        CHECK(!fieldChain);
        engine->sobInstanceIteratorNext(show);
    }
    SobInstanceId id = 0;
    bool selected = false;
    CHECK_EQUAL(1, engine->sobInstanceIteratorSobInstanceId(show, &id));
    CHECK_EQUAL(1, engine->sobInstanceIteratorGetSelected(show, &selected));
    CHECK_EQUAL(1, engine->sobInstanceIteratorReset(kUnknownShow, ScriptFilterAll));
}

// Undo records are counted per show and cleared in every show.
TEST_F(FireWindowShow, UndoRecordsAreCountedAndCleared) {
    const ShowId fresh = engine->newShow(94);
    const int32_t before = engine->numUndoRecords(show);
    CHECK_EQUAL(Ok, engine->pushEmptyUndoRecord(show));
    CHECK_EQUAL(Ok, engine->pushEmptyUndoRecord(fresh));
    CHECK_EQUAL(before + 1, engine->numUndoRecords(show));
    CHECK_EQUAL(1, engine->numUndoRecords(fresh));
    CHECK_EQUAL(Ok, engine->undo(fresh));
    CHECK_EQUAL(1, engine->numRedoRecords(fresh));
    engine->clearUndoHistory();
    CHECK_EQUAL(0, engine->numUndoRecords(show));
    CHECK_EQUAL(0, engine->numRedoRecords(fresh));
    CHECK_EQUAL(1, engine->pushEmptyUndoRecord(kUnknownShow));
    CHECK_EQUAL(0, engine->numUndoRecords(kUnknownShow));
    const int32_t changes = engine->showChangeCount(show);
    CHECK_EQUAL(Ok, engine->markShowChanged(show));
    CHECK_EQUAL(changes + 1, engine->showChangeCount(show));
    CHECK_EQUAL(1, engine->markShowChanged(kUnknownShow));
}

// The hidden set is kept per show.
TEST_F(FireWindowShow, TheHiddenSetFiltersItsInstances) {
    const SobInstanceId single = firstOf(1);
    const int32_t updates = engine->hiddenSetUpdateCount(show);
    CHECK(engine->passesHiddenSetFilter(show, single));
    CHECK_EQUAL(Ok, engine->addToHiddenSet(show, single));
    CHECK(!engine->passesHiddenSetFilter(show, single));
    CHECK(!engine->inHiddenSetFilter(show, single));
    CHECK_EQUAL(1, engine->hiddenSetCount(show));
    CHECK(engine->hiddenSetUpdateCount(show) != updates);
    CHECK_EQUAL(Ok, engine->clearHiddenSet(show));
    CHECK_EQUAL(0, engine->numHiddenSobInstances(show));
    CHECK(engine->passesHiddenSetFilter(kUnknownShow, single));
    CHECK_EQUAL(1, engine->addToHiddenSet(kUnknownShow, single));
}

// An unknown show, a stale id or an index out of range gives each operation's failure value.
TEST_F(FireWindowShow, BadIdsAndIndicesGiveFailureValues) {
    const int32_t updates = engine->scriptUpdateCount(show);
    for (const int32_t index : {-1, 0, 1000}) {
        CHECK_EQUAL(SobInstanceIdNull, engine->selectionSetSobInstanceId(show, index));
    }
    CHECK_EQUAL(SobInstanceIdNull, engine->selectionSetSobInstanceId(kUnknownShow, 0));
    CHECK_EQUAL(1, engine->undo(kUnknownShow));
    CHECK_EQUAL(1, engine->redo(kUnknownShow));
    CHECK_EQUAL(1, engine->moveSelectionInTime(kUnknownShow, 90, 6480000, nullptr, false, false));
    CHECK_EQUAL(1, engine->makeChain(kUnknownShow, CakeSobDefId, 0, nullptr, 6480000, nullptr,
                                     false, false));
    CHECK_EQUAL(1,
                engine->breakApartCakeOrChain(kUnknownShow, CakeSobDefId, 6480000, nullptr, false));
    CHECK_EQUAL(1, engine->setVariationStringFromAggregateVariationString(kUnknownShow, ids[0], 0,
                                                                          nullptr));
    CHECK_EQUAL(1,
                engine->setVariationStringFromAggregateVariationString(show, 999999, 0, nullptr));
    wchar_t buffer[8] = {};
    CHECK_EQUAL(1, engine->perInstanceState(show, 999999, buffer, 8));
    Uval* out = nullptr;
    CHECK_EQUAL(1, engine->variationStringTemplate(kUnknownShow, ids[0], &out));
    int32_t sobDefId = 0;
    CHECK_EQUAL(1, engine->newFactoryAggregateVariationStringAndSobDefIdFromSelectedItems(
                       show, &out, &sobDefId));
    CHECK(out == nullptr);
    CHECK(engine->selectionSetEmpty(kUnknownShow));
    CHECK_EQUAL(1, engine->clearSelectionSet(kUnknownShow));
    CHECK(!engine->sobInstanceSelected(kUnknownShow, ids[0]));
    CHECK_EQUAL(0, engine->selectionSetUpdateCount(kUnknownShow));
    const wchar_t* text = nullptr;
    CHECK_EQUAL(1, engine->perInstanceStateText(show, SobInstanceIdNull, &text));
    CHECK_EQUAL(updates, engine->scriptUpdateCount(show));
}
