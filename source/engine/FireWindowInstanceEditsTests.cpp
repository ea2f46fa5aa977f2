// Tests of the engine's edits of sob instances (cue markers, launch positions, aiming, launch
// times, arrangement, per-instance settings and deletion) and of picking and tracing instances
// in flight, through the engine's interface on an opened show.
#include <cmath>
#include <string>
#include <vector>

#include "definitions/SobDefId.h"
#include "definitions/UvalOwner.h"
#include "engine/FireWindowShowFixture.h"
#include "platform/Files.h"
#include "simulation/LaunchParams.h"
#include "simulation/Simulator.h"
#include "values/UvalReader.h"

namespace {

// Runs tables of small edit functions against one opened show and compares its serialized text and
// undo count before and after. A fixture supplies marker and position lists, the ids the cases
// work on, and helpers that select, look up and undo. The same edit table serves two tests: one
// applies and undoes each row on the real show, the other sends it to an unknown show. A second
// table holds calls that must be refused. The last two tests leave the tables and check picking
// and path tracing, where the order of the engine calls matters.
constexpr uint32_t kShowEndTu = 6480000;
// Stands for an id that the fixture's show does not hold, so an edit given it must fail on the
// lookup and not on its other arguments.
constexpr SobInstanceId kStaleId = 999999;

}  // namespace

// The show with two cue markers and two launch positions the application would hand in, and
// the instances the edits work on.
struct FireWindowEditsFixture : FireWindowShowFixture {
    // Both lists are built in setUp, lent to the engine as plain pointers by the cases, and freed
    // in tearDown.
    UvalOwner markers;
    UvalOwner positions;
    const float noOffset[3] = {0.0f, 0.0f, 0.0f};
    SobInstanceId first = SobInstanceIdNull;    // a firework of definition 0 at 900 Tu
    SobInstanceId single = SobInstanceIdNull;   // the firework of definition 1 at 1800 Tu
    SobInstanceId cake = SobInstanceIdNull;     // the cake at 1800 Tu
    SobInstanceId noted = SobInstanceIdNull;    // the firework with a state text at 3600 Tu
    // Written only by SelectedFieldChain. The table's functions capture nothing, so the fixture is
    // where a set-up leaves an id for the edit and the check that follow.
    SobInstanceId subject = SobInstanceIdNull;  // what a case's set-up made

    // The base set-up has to come first, because ids and firstOf are read here and depend on the
    // show it opens.
    void setUp() override {
        FireWindowShowFixture::setUp();
        // Each entry is a time followed by the marker's id. For the firework launched at 900 Tu,
        // marker 3 is 980 Tu away and marker 4 is 4500 Tu away, which is why the nearest-marker
        // case expects 3.
        markers.chain = NewTreeFromWcs(L"((1880 3) (5400 4))");
        // Each entry is a place followed by its id, so attaching to 7 gives x 5 and attaching to 8
        // gives x -30. No entry has id 9, which a refusal case relies on.
        positions.chain = NewTreeFromWcs(L"((#(5.0 0.0 -40.0) 7) (#(-30.0 0.0 -50.0) 8))");
        first = ids.front();
        single = firstOf(1);
        cake = firstOf(CakeSobDefId);
        noted = ids.back();
    }
    void tearDown() override {
        FreeUval(&markers.chain);
        FreeUval(&positions.chain);
        FireWindowShowFixture::tearDown();
    }

    // The show as its file would hold it.
    [[nodiscard]] std::string showText() const {
        // The engine allocates the buffer and the caller must give it back with FreeCharBuffer,
        // hence the copy into a string before the release.
        char* bytes = nullptr;
        int32_t length = 0;
        if (engine->newSerializedShow(show, nullptr, &bytes, &length) != Ok) return {};
        // Built from the reported length, so the copy does not depend on a terminating zero.
        std::string text(bytes, static_cast<size_t>(length));
        FreeCharBuffer(&bytes);
        return text;
    }
    [[nodiscard]] const SobInstance* find(SobInstanceId id) const {
        // Gives null for an id the script no longer holds, which is how the deletion cases see
        // their result. The instance is looked up afresh on each call, so no pointer is kept
        // across an edit or an undo.
        return engine->activeShowRecord()->script()->sobInstanceById(id);
    }
    [[nodiscard]] std::wstring stateOf(SobInstanceId id) const {
        // The id must exist, since the result of find is used unchecked. A null text and an empty
        // one both come back as an empty string, so callers need only one test.
        const wchar_t* text = find(id)->editInfo();
        return text != nullptr ? text : L"";
    }
    [[nodiscard]] const LaunchParams& launchOf(SobInstanceId id) const {
        // Needs an existing instance with at least one launch; neither is checked here.
        return find(id)->launches()[0];
    }
    Result select(std::initializer_list<SobInstanceId> selection) {
        // The old selection is dropped first, so an empty list means nothing selected. Results are
        // OR-ed together: a refused id does not stop the others from being added, but the total
        // then differs from Ok.
        Result result = engine->clearSelectionSet(show);
        for (const SobInstanceId id : selection) {
            result |= engine->addToSelectionSet(show, id, false, false);
        }
        return result;
    }
    // Undoes every record above the count.
    void undoTo(int32_t records) {
        // The loop also stops when an undo is refused; otherwise a count that no longer falls
        // would keep it running forever. A count already at or below the target undoes nothing.
        while (engine->numUndoRecords(show) > records && engine->undo(show) == Ok) {
        }
    }
};

namespace {

using Fixture = FireWindowEditsFixture;

// One row of the edit table. The functions are plain pointers, so their lambdas cannot capture and
// reach everything through the fixture. The set-up may leave undo records of its own, so the tests
// count again after it; done gets a const fixture and only inspects the result.
struct EditCase {
    const char* name;
    Result (*setUp)(Fixture&);  // the selection and earlier edits the case needs
    Result (*edit)(Fixture&);
    bool (*done)(const Fixture&);
};

// This firework shares its launch time of 1800 Tu with the cake, which the cases about a shared
// launch time depend on.
Result SelectSingle(Fixture& f) {
    return f.select({f.single});
}

Result SelectFirst(Fixture& f) {
    return f.select({f.first});
}

Result FirstOnMarker3(Fixture& f) {
    // Both calls run, as | does not short-circuit, but C++ does not fix which goes first. The
    // marker edit names its instance by id and so does not need the selection to be made before
    // it.
    return f.engine->setSobInstanceCueMarkerId(f.show, f.first, 3, kShowEndTu, f.markers.chain,
                                               false) |
           SelectFirst(f);
}

// Turns two fireworks into a field chain and keeps the chain's id in subject. It gives 1 when no
// such chain results, so the test reports a failed set-up and not a failed edit.
Result SelectedFieldChain(Fixture& f) {
    Result result = f.select({f.first, f.single});
    result |=
        f.engine->makeChain(f.show, CakeSobDefId, 0, nullptr, kShowEndTu, nullptr, false, true);
    // Needed only as an output argument; its value is not used.
    int32_t category = 0;
    // The id is read back from the selection, so this relies on makeChain leaving the new chain as
    // the selected instance.
    f.subject =
        f.engine->singleNonAggregateOrCakeOrChainSobInstanceIdInSelectionSet(f.show, &category);
    // The null test must stay in front, because find on a null id may give nothing to call
    // isFieldChain on.
    return f.subject != SobInstanceIdNull && f.find(f.subject)->isFieldChain() ? result : 1;
}

// The angle from the vertical, in degrees, of the instance's first launch.
float LaunchDegrees(const Fixture& f, SobInstanceId id) {
    const Vec3 v = f.launchOf(id).velocity;
    // With x passed before y, the angle is measured from the upward y axis and is positive towards
    // positive x: (0, 10) gives 0 and (10, 10) gives 45. The z part of the velocity is left out.
    return std::atan2(v.x, v.y) * 180.0f / 3.1415927f;
}

// Rows do not build on each other: the tests undo each row's edit and set-up before the next, and
// each set-up makes its own selection. A new row must change the serialized show and leave exactly
// one undo record.
const EditCase kEditCases[] = {
    {"the nearest cue marker", SelectFirst,
     [](Fixture& f) {
         return f.engine->attachToNearestCueMarkers(f.show, kShowEndTu, f.markers.chain, false);
     },
     [](const Fixture& f) { return f.find(f.first)->cueMarkerId() == 3; }},
    {"a cue marker by id", SelectFirst,
     [](Fixture& f) {
         // Marker 4 is the farther one from this firework, so the result cannot come from a
         // nearest-marker search.
         return f.engine->setSobInstanceCueMarkerId(f.show, f.first, 4, kShowEndTu, f.markers.chain,
                                                    false);
     },
     [](const Fixture& f) { return f.find(f.first)->cueMarkerId() == 4; }},
    {"the selection detached", FirstOnMarker3,
     [](Fixture& f) {
         // Works on the selection, which FirstOnMarker3 leaves on the attached firework; the two
         // rows after it name the marker instead.
         return f.engine->detachFromCueMarkers(f.show, kShowEndTu, f.markers.chain, false);
     },
     [](const Fixture& f) { return f.find(f.first)->cueMarkerId() == 0; }},
    {"one marker's fireworks detached", FirstOnMarker3,
     [](Fixture& f) { return f.engine->detachFromCueMarker(f.show, 3); },
     [](const Fixture& f) { return f.find(f.first)->cueMarkerId() == 0; }},
    {"every marker's fireworks detached", FirstOnMarker3,
     [](Fixture& f) { return f.engine->detachAllFromCueMarkers(f.show); },
     [](const Fixture& f) { return f.find(f.first)->cueMarkerId() == 0; }},
    {"a launch position of the list", SelectSingle,
     [](Fixture& f) {
         return f.engine->attachToNearestLaunchPositions(f.show, 7, 0.0f, 0.0f, f.noOffset,
                                                         f.positions.chain, 1);
     },
     [](const Fixture& f) {
         // The exact comparison holds because 5.0 has an exact float value and the offsets passed
         // are zero.
         return f.find(f.single)->launchPosId() == 7 && f.launchOf(f.single).position.x == 5.0f;
     }},
    {"a cake on a launch position, its members with it", SelectSingle,
     [](Fixture& f) {
         // The cake is named by id while another firework is selected, so the row also shows that
         // this edit does not go by the selection.
         return f.engine->setSobInstanceLaunchPos(f.show, f.cake, 8, 0, f.positions.chain);
     },
     [](const Fixture& f) {
         // The cake moves from x 20 to -30 and its members, 2 m apart, by as much.
         const SobInstanceId member = f.find(f.cake)->childId(0);
         // The shift is -30 - 20 = -50, so the member expected at x -52 stood at -2 before. Had
         // only the cake itself moved, the member would still be at -2.
         return f.find(f.cake)->launchPosId() == 8 &&
                std::fabs(f.launchOf(member).position.x + 52.0f) < 1e-3f;
     }},
    {"a launch angle", SelectFirst,
     [](Fixture& f) { return f.engine->setSobInstanceLaunchAngle(f.show, f.first, 20.0f, 2, 1); },
     [](const Fixture& f) { return std::fabs(LaunchDegrees(f, f.first) - 20.0f) < 1e-3f; }},
    {"aimed at a point", SelectFirst,
     [](Fixture& f) {
         // Only a lean of more than 1 degree towards the point's side is asked for; the exact
         // angle is left open.
         return f.engine->aimSobInstanceAtPoint(f.show, f.first, 0.0f, Vec3{15.0f, 0.0f, 0.0f},
                                                false);
     },
     [](const Fixture& f) { return LaunchDegrees(f, f.first) > 1.0f; }},
    {"a launch time on the grid", SelectFirst,
     [](Fixture& f) { return f.engine->setSobInstanceLaunchTu(f.show, f.first, 2705, kShowEndTu); },
     [](const Fixture& f) { return f.find(f.first)->launchTime() == 2700; }},
    {"a launch time shared with a cake moved", SelectSingle,
     [](Fixture& f) {
         // The engine rounds the time down to the edit grid before passing it on, so 2705 becomes
         // 2700. The firework leaves 1800 Tu, where the cake also stands.
         return f.engine->setSobInstanceLaunchTu(f.show, f.single, 2705, kShowEndTu);
     },
     [](const Fixture& f) { return f.find(f.single)->launchTime() == 2700; }},
    {"arranged in a line",
     [](Fixture& f) {
         // These two start at 900 and 3600 Tu, 2700 apart, so a gap of 450 afterwards can only
         // come from the arrangement.
         return f.select({f.first, f.noted});
     },
     [](Fixture& f) {
         // Only times are to change: changeTime is true, while changeAngle and autoSpacing are
         // false, so the given 450 Tu is the spacing used.
         return f.engine->arrangeSelection(f.show, 450.0f, 0.0f, true, false, false, 1, 0,
                                           kShowEndTu, nullptr, false);
     },
     [](const Fixture& f) {
         // Widened to a signed type so that the difference may be negative: 900 less 1350 is -450,
         // a distance of 450. The check therefore accepts either firework as the earlier one.
         const auto a = static_cast<int64_t>(f.find(f.first)->launchTime());
         const auto b = static_cast<int64_t>(f.find(f.noted)->launchTime());
         return std::llabs(a - b) == 450;
     }},
    {"settings reset", [](Fixture& f) { return f.select({f.noted}); },
     [](Fixture& f) { return f.engine->resetSelectedSobInstanceSettings(f.show); },
     [](const Fixture& f) { return f.stateOf(f.noted).empty(); }},
    {"deleted", [](Fixture& f) { return f.select({f.noted}); },
     [](Fixture& f) {
         // No marker list is needed here, unlike for attaching to the nearest marker, which is
         // refused without one.
         return f.engine->deleteSelectedFireworks(f.show, kShowEndTu, nullptr, false);
     },
     [](const Fixture& f) { return f.find(f.noted) == nullptr; }},
    {"deleted from a launch time shared with a cake", SelectSingle,
     [](Fixture& f) {
         return f.engine->deleteSelectedFireworks(f.show, kShowEndTu, nullptr, false);
     },
     [](const Fixture& f) { return f.find(f.single) == nullptr; }},
    {"a mark added to the selection", SelectSingle,
     [](Fixture& f) { return f.engine->addStateCharacter(f.show, L'x'); },
     [](const Fixture& f) { return f.stateOf(f.single) == L"x" && f.stateOf(f.first).empty(); }},
    {"a mark removed from the whole show", SelectSingle,
     [](Fixture& f) { return f.engine->removeStateCharacter(f.show, L'3'); },
     [](const Fixture& f) {
         // Taking out the 3 leaves the blank before it in place. The selection also passes from
         // the firework selected by the set-up to the one that held the mark.
         return f.stateOf(f.noted) == L"{\"firingNotes\":\"cue \"}" &&
                f.engine->sobInstanceSelected(f.show, f.noted) &&
                !f.engine->sobInstanceSelected(f.show, f.single);
     }},
    {"a state text", SelectSingle,
     [](Fixture& f) { return f.engine->setPerInstanceState(f.show, f.single, L"late"); },
     [](const Fixture& f) { return f.stateOf(f.single) == L"late"; }},
    {"a field chain cleared", SelectedFieldChain,
     [](Fixture& f) { return f.engine->clearIsFieldChain(f.show, f.subject); },
     [](const Fixture& f) {
         // The flag has to be off on the chain and also on a firework it was made from.
         return !f.find(f.subject)->isFieldChain() && !f.find(f.first)->isFieldChain();
     }},
};

// The case's name when the condition holds, else the name with what went wrong.
std::string Outcome(const char* name, bool holds, const char* what) {
    // Comparing this with the bare name makes a failed check print which row failed and at which
    // step, since all rows share the same check lines.
    return std::string(name) + (holds ? "" : what);
}

}  // namespace

// Each edit changes the show as its file holds it and one undo of the engine puts it back.
TEST_F(FireWindowEdits, EachEditIsUndoneByTheEngine) {
    const std::string original = showText();
    for (const EditCase& c : kEditCases) {
        // Taken before the set-up, so that undoTo at the end of the round also removes the edits
        // the set-up made.
        const int32_t records = engine->numUndoRecords(show);
        CHECK_EQUAL(c.name, Outcome(c.name, c.setUp(*this) == Ok, ": set-up failed").c_str());
        // Taken after the set-up, because the single undo below must lead back to this state and
        // not to the original show.
        const std::string before = showText();
        const int32_t setUpRecords = engine->numUndoRecords(show);
        CHECK_EQUAL(c.name, Outcome(c.name, c.edit(*this) == Ok, ": refused").c_str());
        CHECK_EQUAL(c.name, Outcome(c.name, c.done(*this), ": not done").c_str());
        // One edit must be one undo record, however many instances it touched; with two records
        // the single undo would restore only part of it.
        CHECK_EQUAL(setUpRecords + 1, engine->numUndoRecords(show));
        // Guards against an edit that reports success and adds a record but does not reach the
        // saved form of the show.
        CHECK(showText() != before);
        CHECK_EQUAL(Ok, engine->undo(show));
        CHECK_EQUAL(c.name, Outcome(c.name, showText() == before, ": not undone").c_str());
        // Brings back the count from before the set-up, so the next row starts from the same show.
        undoTo(records);
    }
    // Catches anything left over after all rows, such as a set-up that was not fully undone.
    CHECK(showText() == original);
}

// On an unknown show every edit gives 1, and the show it was meant for stays as it was.
TEST_F(FireWindowEdits, EditsOfAnUnknownShowChangeNothing) {
    for (const EditCase& c : kEditCases) {
        const int32_t records = engine->numUndoRecords(show);
        // The set-up runs on the real show, so the edit's other arguments are valid and only the
        // show id can cause the refusal.
        CHECK_EQUAL(Ok, c.setUp(*this));
        const std::string before = showText();
        const int32_t setUpRecords = engine->numUndoRecords(show);
        const ShowId known = show;
        // The table's functions read the show id from the fixture, so swapping the field redirects
        // them without a second table. It must be put back before the checks, as showText and the
        // undo count read the same field.
        show = kUnknownShow;
        const Result result = c.edit(*this);
        show = known;
        CHECK_EQUAL(c.name, Outcome(c.name, result == 1, ": not refused").c_str());
        CHECK_EQUAL(setUpRecords, engine->numUndoRecords(show));
        CHECK(showText() == before);
        undoTo(records);
    }
}

// A stale id, a value out of range or nothing selected gives 1 and changes nothing.
TEST_F(FireWindowEdits, BadIdsAndValuesChangeNothing) {
    // Has no check function, because each row has the same outcome: result 1, same text, same undo
    // count. The flag chooses between the one firework selected and nothing selected.
    struct BadCase {
        const char* name;
        bool selectSingle;
        Result (*edit)(Fixture&);
    };
    const BadCase cases[] = {
        {"nearest cue marker, nothing selected", false,
         [](Fixture& f) {
             return f.engine->attachToNearestCueMarkers(f.show, kShowEndTu, f.markers.chain, false);
         }},
        {"nearest cue marker, no markers", true,
         [](Fixture& f) {
             // A firework is selected here, so the absent marker list is the only cause for
             // refusal.
             return f.engine->attachToNearestCueMarkers(f.show, kShowEndTu, nullptr, false);
         }},
        {"detach, nothing selected", false,
         [](Fixture& f) {
             return f.engine->detachFromCueMarkers(f.show, kShowEndTu, f.markers.chain, false);
         }},
        {"cue marker of a stale id", true,
         [](Fixture& f) {
             return f.engine->setSobInstanceCueMarkerId(f.show, kStaleId, 3, kShowEndTu,
                                                        f.markers.chain, false);
         }},
        {"a marker nobody is on", true,
         [](Fixture& f) { return f.engine->detachFromCueMarker(f.show, 3); }},
        {"no marker anybody is on", true,
         [](Fixture& f) { return f.engine->detachAllFromCueMarkers(f.show); }},
        {"nearest launch position, nothing selected", false,
         [](Fixture& f) {
             return f.engine->attachToNearestLaunchPositions(f.show, 7, 0.0f, 0.0f, f.noOffset,
                                                             f.positions.chain, 1);
         }},
        {"launch position of a stale id", true,
         [](Fixture& f) {
             return f.engine->setSobInstanceLaunchPos(f.show, kStaleId, 7, 0, f.positions.chain);
         }},
        {"a launch position not listed", true,
         [](Fixture& f) {
             // The instance is valid, but the list holds only ids 7 and 8.
             return f.engine->setSobInstanceLaunchPos(f.show, f.single, 9, 0, f.positions.chain);
         }},
        {"aimed, nothing selected", false,
         [](Fixture& f) {
             // The instance is named by a valid id and is still refused: aiming needs it to be
             // selected as well.
             return f.engine->aimSobInstanceAtPoint(f.show, f.single, 0.0f, Vec3{5.0f, 0.0f, 0.0f},
                                                    false);
         }},
        {"aimed at no number", true,
         [](Fixture& f) {
             // One coordinate that is not a number is enough for refusal, even with the firework
             // selected.
             return f.engine->aimSobInstanceAtPoint(f.show, f.single, 0.0f,
                                                    Vec3{std::nanf(""), 0.0f, 0.0f}, false);
         }},
        {"launch angle of a stale id", true,
         [](Fixture& f) {
             return f.engine->setSobInstanceLaunchAngle(f.show, kStaleId, 20.0f, 2, 1);
         }},
        {"launch angle of an unknown kind", true,
         [](Fixture& f) {
             // Differs from a launch angle that works in its last argument, 4 instead of 1.
             return f.engine->setSobInstanceLaunchAngle(f.show, f.single, 20.0f, 2, 4);
         }},
        {"launch time of a stale id", true,
         [](Fixture& f) {
             return f.engine->setSobInstanceLaunchTu(f.show, kStaleId, 900, kShowEndTu);
         }},
        {"arranged, nothing selected", false,
         [](Fixture& f) {
             return f.engine->arrangeSelection(f.show, 900.0f, 0.0f, true, false, false, 1, 0,
                                               kShowEndTu, nullptr, false);
         }},
        {"reset, nothing selected", false,
         [](Fixture& f) { return f.engine->resetSelectedSobInstanceSettings(f.show); }},
        {"deleted, nothing selected", false,
         [](Fixture& f) {
             return f.engine->deleteSelectedFireworks(f.show, kShowEndTu, nullptr, false);
         }},
        {"the mark 0", true, [](Fixture& f) { return f.engine->addStateCharacter(f.show, 0); }},
        {"a mark nobody holds", true,
         [](Fixture& f) { return f.engine->removeStateCharacter(f.show, L'q'); }},
        {"state text of a stale id", true,
         [](Fixture& f) { return f.engine->setPerInstanceState(f.show, kStaleId, L"late"); }},
        {"field chain of a stale id", true,
         [](Fixture& f) { return f.engine->clearIsFieldChain(f.show, kStaleId); }},
    };
    // Text and count are taken once for all rows, so neither a refused edit nor the selecting
    // before it may alter them, and a change in one row would show up in those after it too.
    const std::string before = showText();
    const int32_t records = engine->numUndoRecords(show);
    for (const BadCase& c : cases) {
        CHECK_EQUAL(Ok, c.selectSingle ? select({single}) : select({}));
        CHECK_EQUAL(c.name, Outcome(c.name, c.edit(*this) == 1, ": not refused").c_str());
        CHECK_EQUAL(c.name, Outcome(c.name, showText() == before, ": changed").c_str());
        CHECK_EQUAL(records, engine->numUndoRecords(show));
    }
}

// A firework in flight is picked by its traced path and by its points, the selected one beside
// it; bad speeds, missing outputs and an unknown show are refused.
TEST_F(FireWindowEdits, TheFireworkInFlightUnderAClickIsPicked) {
    CHECK_EQUAL(Ok, select({first}));
    // This is 1170 Tu, 270 after the launch at 900, so the firework is under way.
    CHECK_EQUAL(Ok, engine->setActiveShowPlayheadPosition(show, 900 + 3 * 90));
    ScriptPlayer& player = *engine->activeShowRecord();
    // Brings the simulator up to the new playhead before its projection is used for the click.
    player.updateSimulatorIfNeeded();
    Vec2 click;
    // The click is placed where the firework's launch position appears on the screen, so it lies
    // on the start of its path whatever the view.
    CHECK(player.simulator()->screenFromWorld(launchOf(first).position, click));
    SobInstanceId id = 0;
    // Starts at a value other than the expected 0, so the check below proves that the call wrote
    // it.
    int32_t kind = -1;
    Vec2 point;
    SobInstanceId selectedId = 0;
    int32_t selectedKind = -1;
    Vec2 selectedPoint;
    CHECK_EQUAL(Ok, engine->nearestSobInstancePoint(show, click, 5.0f, false, &id, &kind, &point,
                                                    &selectedId, &selectedKind, &selectedPoint));
    CHECK_EQUAL(first, id);
    CHECK_EQUAL(0, kind);
    CHECK_EQUAL(first, selectedId);
    // Cleared so that the second pick has to find the firework itself and cannot pass on the id
    // left by the first.
    id = SobInstanceIdNull;
    CHECK_EQUAL(Ok,
                engine->nearestSobInstancePointInActiveShow(
                    click, true, &id, &kind, &point, &selectedId, &selectedKind, &selectedPoint));
    CHECK_EQUAL(first, id);
    CHECK_EQUAL(first, selectedId);
    // NaN needs its own place in the list: every ordered comparison with it is false, so a test
    // such as speed <= 0 alone would let it through.
    for (const float speed : {0.0f, -5.0f, std::nanf("")}) {
        CHECK_EQUAL(1,
                    engine->nearestSobInstancePoint(show, click, speed, false, &id, &kind, &point,
                                                    &selectedId, &selectedKind, &selectedPoint));
    }
    CHECK_EQUAL(
        1, engine->nearestSobInstancePoint(kUnknownShow, click, 5.0f, false, &id, &kind, &point,
                                           &selectedId, &selectedKind, &selectedPoint));
    // All outputs are required; a single null one refuses the whole call, though the show, click
    // and speed are good.
    CHECK_EQUAL(1, engine->nearestSobInstancePoint(show, click, 5.0f, false, &id, &kind, &point,
                                                   &selectedId, nullptr, &selectedPoint));
    CHECK_EQUAL(
        1, engine->nearestSobInstancePointInActiveShow(click, true, &id, nullptr, &point,
                                                       &selectedId, &selectedKind, &selectedPoint));
}

// A trace moves its marker by the screen speed and ends; a speed that would never reach the end,
// a stale id, an unknown show and a closed show give no trace. Its launch markers are drawn only
// for a trace that runs.
TEST_F(FireWindowEdits, AFlightPathIsTracedOnTheScreen) {
    Vec2 start;
    Vec2 next;
    // Starts as true so that the check for an unfinished trace proves the flag was written.
    bool finished = true;
    CHECK_EQUAL(Ok, engine->beginDragSobInstance(show, first, true, 2.0f));
    CHECK_EQUAL(Ok, engine->dragSobInstancePosition(&start, &finished));
    CHECK(!finished);
    // In spite of its name, this call moves the trace on by one step; reading the position does
    // not. The marker is therefore read once before it and once after.
    engine->endDragSobInstance();
    CHECK_EQUAL(Ok, engine->dragSobInstancePosition(&next, &finished));
    // The distance between the two readings is the speed given at the start, 2, with a small
    // tolerance for rounding.
    CHECK(std::fabs(std::hypot(next.x - start.x, next.y - start.y) - 2.0f) < 1e-2f);
    // A step longer than the path ends it at once; one more advance ends the trace.
    CHECK_EQUAL(Ok, engine->beginDragSobInstance(show, first, true, 1.0e6f));
    engine->endDragSobInstance();
    CHECK_EQUAL(Ok, engine->dragSobInstancePosition(&next, &finished));
    // The end point can still be read once the trace has finished. Only the next advance removes
    // it, after which reading gives 1.
    CHECK(finished);
    engine->endDragSobInstance();
    CHECK_EQUAL(1, engine->dragSobInstancePosition(&next, &finished));

    for (const float speed : {0.0f, -2.0f, std::nanf(""), INFINITY}) {
        CHECK_EQUAL(1, engine->beginDragSobInstance(show, first, true, speed));
        // A refused start must leave no trace behind, so reading the position has to fail too.
        CHECK_EQUAL(1, engine->dragSobInstancePosition(&next, &finished));
    }
    CHECK_EQUAL(1, engine->beginDragSobInstance(show, kStaleId, true, 2.0f));
    CHECK_EQUAL(1, engine->dragSobInstancePosition(&next, &finished));
    CHECK_EQUAL(1, engine->beginDragSobInstance(kUnknownShow, first, true, 2.0f));

    std::vector<uint32_t> pixels(512 * 640, 0u);
    // The pixmap draws straight into the vector's storage, so the vector must not be resized while
    // the pixmap is in use.
    const Pixmap target{512, 640, pixels.data(), 512};
    // Apart from the 0.0 here, this is the same call as the one that succeeds below, so the speed
    // alone is what gets it refused.
    CHECK_EQUAL(1, engine->launchPositionGeometry(target, show, first, false, true, 0.0f, 60.0f,
                                                  120.0f, true));
    CHECK_EQUAL(1, engine->launchPositionGeometry(target, kUnknownShow, first, false, true, 10.0f,
                                                  60.0f, 120.0f, true));
    // Checked before the successful call, as both refused calls must have left the buffer
    // untouched.
    CHECK(AllBlack(pixels));
    CHECK_EQUAL(Ok, engine->launchPositionGeometry(target, show, first, false, true, 10.0f, 60.0f,
                                                   120.0f, true));
    CHECK(!AllBlack(pixels));

    // A trace does not outlive its show, nor does picking in the active show.
    CHECK_EQUAL(Ok, engine->beginDragSobInstance(show, first, true, 2.0f));
    CHECK_EQUAL(Ok, engine->closeShow(show));
    CHECK_EQUAL(1, engine->dragSobInstancePosition(&next, &finished));
    // Advancing must also be possible when closing the show has already ended the trace.
    engine->endDragSobInstance();
    SobInstanceId id = 0;
    int32_t kind = 0;
    // The same variables serve as both sets of outputs because their values are not read. None is
    // null, so the refusal comes from there being no active show.
    CHECK_EQUAL(1, engine->nearestSobInstancePointInActiveShow(start, true, &id, &kind, &next, &id,
                                                               &kind, &next));
}
