// Tests of the open-show record: its application data written and read back, entries of a wrong
// form passed over, the undo records of its own lists, and its show file: gzip, written through
// a temporary file, the path kept only on success.
#include <string>
#include <vector>

#include "CppUnitLite/TestHarness.h"
#include "app/AppTestDoubles.h"
#include "app/AppTimeConstants.h"
#include "app/OpenShow.h"
#include "definitions/UvalOwner.h"
#include "platform/DataFolderNameCases.h"
#include "platform/Files.h"
#include "platform/PlatformTestHelpers.h"
#include "values/GrowBuffer.h"
#include "values/Symbol.h"
#include "values/SymbolTable.h"
#include "values/TextTestHelpers.h"
#include "values/Uval.h"
#include "values/WellKnownSymbols.h"

namespace {

// A show with one of everything the application data carries.
void FillShow(OpenShow& show) {
    // Both settings and the duration get values other than a new show's, so a field lost in
    // writing or reading shows up as a difference.
    show.setShowDuration(54000);
    ShowSettings settings;
    settings.heightsConstrainedByCaliber = true;
    settings.sequentialAddressing = true;
    show.setSettings(settings);
    // The quotes in the name must survive being printed to text and parsed again.
    show.addLaunchPosition(Vec3{-6.096f, 0.0f, -60.96f}, internSymbol(L"Barge \"A\" (left)"),
                           internSymbol(L"rack 1"));
    show.addLaunchPosition(Vec3{12.0f, 3.5f, -91.44f}, internSymbol(L"Pos-02"), symEmpty);
    // This chain binds only the cue markers, so reading it must leave the duration and the
    // settings made above alone. The later marker comes first on purpose, which lets a test see
    // whether the order is kept.
    const UvalOwner markers(treeFromWcsOr(L"((cueMarkersEx (1800 3) (900 1)))", nullptr));
    show.readAppData(markers.chain);
}

// Turns a chain into text so that whole trees can be compared as strings; the chain stays the
// caller's. A null chain and a failed print both give empty text.
std::wstring Printed(const Uval* chain) {
    GrowBuffer text;
    if (chain == nullptr || chain->printChainToGrowBuffer(text, false) != Ok) return L"";
    return text.text();
}

// Positions are compared index by index, so the order counts too. Names and data are interned
// symbols and can be compared by pointer. The coordinates are compared exactly, so a value such as
// -6.096f must come through the text without any rounding.
bool SameLaunchPositions(const OpenShow& a, const OpenShow& b) {
    if (a.numLaunchPositions() != b.numLaunchPositions()) return false;
    for (int32_t i = 0; i < a.numLaunchPositions(); ++i) {
        const LaunchPosition& x = a.launchPositions()[i];
        const LaunchPosition& y = b.launchPositions()[i];
        if (x.id() != y.id() || x.name() != y.name() || x.data() != y.data() ||
            x.position().x != y.position().x || x.position().y != y.position().y ||
            x.position().z != y.position().z) {
            return false;
        }
    }
    return true;
}

}  // namespace

struct OpenShowFixture : TestFixture {};

TEST_F(OpenShow, ApplicationDataComesBackWhole) {
    // The count is taken before the inner block and compared after it, when the shows and chain
    // owners of the test are gone. A cell still alive then has leaked.
    const int32_t cells = Uval::numUvals();
    {
        OpenShow saved(7);
        FillShow(saved);
        // Read back from its text, as a show file gives it.
        const UvalOwner written(saved.newAppData());
        const std::wstring text = Printed(written.chain);
        // Only the beginning of the text is pinned: the version comes first, then the duration,
        // then the settings in the order of their table, those that are off included.
        const std::wstring start =
            L"((version 2.08) (showDuration 54000) "
            L"(randomnessInBurstTimes false) (heightsConstrainedByCaliber true)";
        CHECK_EQUAL(0, CompareWcs(text.substr(0, start.size()).c_str(), start.c_str()));
        const UvalOwner read(treeFromWcsOr(text.c_str(), nullptr));
        OpenShow reopened(8);
        reopened.readAppData(read.chain);
        CHECK_EQUAL(54000, reopened.showDuration());
        CHECK(reopened.settings().heightsConstrainedByCaliber &&
              reopened.settings().sequentialAddressing &&
              !reopened.settings().randomnessInBurstTimes);
        CHECK(SameLaunchPositions(saved, reopened));
        CHECK_EQUAL(2, static_cast<int32_t>(reopened.cueMarkers().size()));
        // Writing the reopened show must give the same text again, which also covers entries not
        // checked one by one. The shows have ids 7 and 8, so the data cannot depend on the id. The
        // temporary owner lives to the end of the statement, long enough for its chain to be
        // printed.
        CHECK_EQUAL(0, CompareWcs(Printed(written.chain).c_str(),
                                  Printed(UvalOwner(reopened.newAppData()).chain).c_str()));
        // The engine's lists: (position id name) and (time id), in the record's order.
        const UvalOwner markers(reopened.newEngineCueMarkerList());
        // 1800 stays ahead of 900: the markers are not sorted by time.
        CHECK_EQUAL(0, CompareWcs(L"((1800 3) (900 1))", Printed(markers.chain).c_str()));
    }
    CHECK_EQUAL(cells, Uval::numUvals());
}

TEST_F(OpenShow, EntriesOfAWrongFormArePassedOver) {
    OpenShow show(1);
    const UvalOwner appData(
        treeFromWcsOr(L"((showDuration 999999999) (launchPositions 7 (#(1 0 -40) 2 \"ok\" \"d\") "
                      L"(#(1 0 -40) 0 \"no id\") (#(1 0 -40) 2 \"same id\") (5 3 \"no place\") "
                      L"(#(2 0 -50) 4)) (cueMarkersEx (10 1) (20 1) (30) (x 2) (40 -3) 9))",
                      nullptr));
    show.readAppData(appData.chain);
    // The duration is capped at the longest show.
    CHECK_EQUAL(maxShowDurationTu, show.showDuration());
    // Of the launch positions, 7 is no list, one entry has id 0, one repeats id 2 and one has the
    // number 5 where its place should be. That leaves ids 2 and 4.
    CHECK_EQUAL(2, show.numLaunchPositions());
    CHECK_EQUAL(2, show.launchPositions()[0].id());
    CHECK_EQUAL(0, CompareWcs(L"ok", show.launchPositions()[0].name()->name));
    CHECK_EQUAL(4, show.launchPositions()[1].id());
    // The entry (#(2 0 -50) 4) ends after its id; a missing name is allowed and becomes the empty
    // symbol.
    CHECK_EQUAL(symEmpty, show.launchPositions()[1].name());
    // Only (10 1) stays: (20 1) repeats id 1, (30) has no id, x is no time, -3 is no valid id and
    // 9 is no list.
    CHECK_EQUAL(1, static_cast<int32_t>(show.cueMarkers().size()));
    CHECK_EQUAL(10, show.cueMarkers()[0].time);
    // The next id is one past the highest id read, 4 + 1, so a new position cannot collide with
    // one from the file.
    CHECK_EQUAL(5, show.nextLaunchPosId());
}

// The titles' names (logo, closing, opening) are plain names inside the titles folder: one that
// is not is dropped with its keyed message logged, the name read before stays, and the rest of
// the application data is read all the same.
TEST_F(OpenShow, TitleNamesOutsideTheirFolderAreDroppedAndLogged) {
    OpenShow show(1);
    // Gives all three titles the same name. The duration comes last, so it is read only if a
    // refused name does not end the reading.
    const auto read = [&show](const char* name) {
        const std::wstring text = ShowTextString(Utf8WcsFromBytes(name));
        const std::wstring appData = L"((logoImage " + text + L") (endrollImage " + text +
                                     L") (prerollImage " + text + L") (showDuration 1800))";
        show.readAppData(UvalOwner(treeFromWcsOr(appData.c_str(), nullptr)).chain);
    };
    const auto names = [&show] {
        return std::vector<Symbol*>{show.logoImage(), show.endrollImage(), show.prerollImage()};
    };
    for (const char* taken : kDataFolderNamesTaken) {
        read(taken);
        for (const Symbol* name : names()) {
            CHECK(name != nullptr && BytesFromUtf8Wcs(name->name) == taken);
        }
    }
    // These are the symbols of the last accepted name; every refused name below must leave all
    // three in place.
    const std::vector<Symbol*> before = names();
    for (const char* refused : kDataFolderNamesRefused) {
        // Cleared in each round, so that the 1800 found afterwards can only come from this round's
        // data.
        show.setShowDuration(0);
        const LogLines log;
        read(refused);
        CHECK(names() == before);
        CHECK_EQUAL(1800, show.showDuration());
        const std::wstring message = RefusalOfDataFolderName(Utf8WcsFromBytes(refused));
        // The log must hold exactly three messages, one for each title, and nothing else. It is
        // made anew for each name, so earlier refusals do not add to it.
        CHECK(log.text == message + message + message);
    }
}

TEST_F(OpenShow, TimeConstantsAreWholeSteps) {
    CHECK_EQUAL(18000, newShowPlayheadTu);
    CHECK_EQUAL(6479910, maxShowDurationTu);
    CHECK_EQUAL(54000, minHalvedShowDurationTu);
    OpenShow show(1);
    // One past the longest duration is cut to it, and a negative duration becomes 0: the setter
    // clamps at both ends.
    show.setShowDuration(6479911);
    CHECK_EQUAL(6479910, show.showDuration());
    show.setShowDuration(-5);
    CHECK_EQUAL(0, show.showDuration());
}

TEST_F(OpenShow, ListStatesSwapForUndoAndRedo) {
    OpenShow show(1);
    show.addLaunchPosition(Vec3{}, internSymbol(L"first"), symEmpty);
    // Taken before the second position is added, so this record holds the list with "first" alone.
    AppUndoRecord before = show.newAppStateRecord(symLaunchPositions);
    show.addLaunchPosition(Vec3{}, internSymbol(L"second"), symEmpty);
    show.setSelectedLaunchPosId(2);
    // The swap installs the list of the record it is given and returns a record of the list it
    // displaced. One call thus serves undo and redo: the result here is what the redo below hands
    // back.
    AppUndoRecord after = show.swapAppState(std::move(before));
    CHECK_EQUAL(1, show.numLaunchPositions());
    // The selection of a position that is gone goes too.
    CHECK_EQUAL(LaunchPosIdNull, show.selectedLaunchPosId());
    show.swapAppState(std::move(after));
    CHECK_EQUAL(2, show.numLaunchPositions());
    // A record of the engine's undo list swaps nothing.
    AppUndoRecord nop = show.swapAppState(AppUndoRecord{symNop, nullptr});
    CHECK_EQUAL(symNop, nop.operation);
    CHECK_EQUAL(2, show.numLaunchPositions());
}

TEST_F(OpenShow, SavesAGzipShowFileAndKeepsItsPath) {
    ScratchFolder scratch(L"openShowSave");
    CHECK(scratch.isReady());
    ShowFileEngine engine;
    OpenShow show(3);
    FillShow(show);
    const std::wstring path = scratch.join(L"Saved Show.zes");
    CHECK_EQUAL(0, show.saveToFile(engine, path.c_str()));
    CHECK_EQUAL(0, CompareWcs(path.c_str(), show.pathname()->name));
    // The engine got the application data, and the file holds its bytes compressed.
    CHECK_EQUAL(0, CompareWcs(Printed(UvalOwner(show.newAppData()).chain).c_str(),
                              Printed(engine.lastAppData).c_str()));
    // The raw bytes are tested first, because the loader below also accepts a file that is not
    // compressed and would not show the difference.
    const std::string bytes = FileBytes(scratch.bytes(L"Saved Show.zes"));
    CHECK(IsGzipData(bytes.data(), static_cast<int32_t>(bytes.size())));
    char* loaded = nullptr;
    int32_t size = 0;
    CHECK_EQUAL(0, LoadBinaryFileOptionallyCompressed(&loaded, &size, path.c_str()));
    CHECK(std::string(loaded, static_cast<size_t>(size)) == engine.serialized);
    // The loader allocated the buffer, and the caller has to free it.
    FreeCharBuffer(&loaded);
}

TEST_F(OpenShow, AFailedSaveLosesNothing) {
    ScratchFolder scratch(L"openShowSaveFails");
    CHECK(scratch.isReady());
    const std::wstring kept = scratch.join(L"Kept.zes");
    // The old content stands in for an earlier save that a failing one must not destroy.
    CHECK(WriteFileBytes(scratch.bytes(L"Kept.zes"), "old show"));
    struct Case {
        bool serializeFails;
        const wchar_t* name;  // in the scratch folder
    };
    // The first case fails in the engine, with an existing file as the target. The second
    // serializes well but cannot write, as the target's folder does not exist.
    const Case cases[] = {{true, L"Kept.zes"}, {false, L"no folder/Show.zes"}};
    for (const Case& c : cases) {
        ShowFileEngine engine;
        engine.serializeFails = c.serializeFails;
        OpenShow show(4);
        // The show starts with a path, so the check below can tell that a failed save did not
        // replace it with the new one.
        show.setPathname(kept.c_str());
        const LogLines log;
        CHECK_EQUAL(1, show.saveToFile(engine, scratch.join(c.name).c_str()));
        CHECK(log.contains(L"{ErrorSavingFile} Error saving file: "));
        CHECK_EQUAL(0, CompareWcs(kept.c_str(), show.pathname()->name));
    }
    CHECK(FileBytes(scratch.bytes(L"Kept.zes")) == "old show");
}
