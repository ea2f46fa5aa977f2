// Tests of the engine interface's own bodies: an implementer that overrides only the operations
// without a default answers every other slot with the interface's default, and release deletes
// it through its virtual destructor; and of the engine's answers for a show that is not open.
#include <cstdio>
#include <functional>
#include <string>

#include "CppUnitLite/TestHarness.h"
#include "definitions/DefinitionTestHelpers.h"
#include "engine/FireWindow.h"
#include "engine/FireworksEngineApi.h"
#include "pixmaps/Pixel.h"
#include "platform/Files.h"
#include "platform/UiEvent.h"
#include "values/SymbolTable.h"

namespace {

// Overrides the slots that have no default, and nothing else.
class BareEngine : public FireworksEngineApi {
public:
    // None of the answers from here to the end of the class is checked by kRows; they are there so
    // that the class can be instantiated. Overriding a slot that has a default would make its row
    // test this class instead of the interface. If the interface gains another slot without a
    // default, BareEngine turns abstract and its use in the first test stops compiling until an
    // override is added here.
    Result releaseSoundPlayer() override { return 0; }
    Result resetSoundPlayer() override { return 0; }
    bool hasSoundPlayer() override { return false; }
    // This slot and the five after it, which deal with music, background image and recorded audio,
    // have rows in kShowRows, where FireWindow answers them. The zeros and nulls given here are
    // placeholders that no check reads.
    Result setMusic(ShowId, Symbol*) override { return 0; }
    Symbol* getMusic(ShowId) override { return nullptr; }
    int32_t getMusicDuration(ShowId) override { return 0; }
    Result setBackgroundImage(ShowId, Symbol*) override { return 0; }
    Symbol* getBackgroundImage(ShowId) override { return nullptr; }
    Result readRecordedAudio(ShowId, int32_t, int32_t, uint8_t*, int32_t) override { return 0; }
};

// Adds a count of destructor runs to BareEngine, so that a test can see from outside whether an
// object it no longer holds was really destroyed. It derives from BareEngine because the interface
// itself cannot be instantiated.
class CountedEngine final : public BareEngine {
public:
    // The pointer must not be null and its target must outlive the object, since the destructor
    // writes through it.
    explicit CountedEngine(int32_t* destroyed) : destroyed_(destroyed) {}
    // A delete through a FireworksEngineApi pointer gets here because the interface's destructor
    // is virtual. The override keyword turns the loss of that into a compile error. The count goes
    // up by one for each run, so a second destruction would read 2.
    ~CountedEngine() override { ++*destroyed_; }

private:
    // Borrowed from the test, which keeps the counter on its stack and reads it after the engine
    // is gone.
    int32_t* destroyed_;
};

// What a slot answered, as text, so that one table holds every kind of answer.
std::string Text(int32_t v) {
    // The return type of a slot picks the overload at compile time, so a row need not say what
    // kind of answer it expects. Results, ids and counts come through here as plain decimals: a
    // failed Result reads "1" and a missing id "-1".
    return std::to_string(v);
}
// An unsigned answer matches this overload exactly, and being deleted it stops the build. No
// unsigned value can thus slip through a conversion to the signed overload, where 0xFFFFFFFF would
// read as "-1", the text that several rows expect for a missing id.
std::string Text(uint32_t v) = delete;
// Without this overload a bool would be promoted to int and read as "0" or "1", the same as a
// Result. With it, a slot whose return type changes from bool to a number fails its row, because
// "true" is not "1".
std::string Text(bool v) {
    return v ? "true" : "false";
}
std::string Text(double v) {
    char text[32];
    // The buffer size bounds the write. A number too long for 31 characters and the terminator is
    // cut short rather than written past the end.
    std::snprintf(text, sizeof text, "%.1f", v);
    return text;
}
// Widening a float to double is exact, so both types share one format and 1.0f reads "1.0" like
// 1.0.
std::string Text(float v) {
    return Text(static_cast<double>(v));
}
// Tells null from non-null and no more, because an address differs from run to run and could not
// stand in a table. Pointers of other types land here and not at the bool overload, since C++
// ranks the conversion to const void* above the one to bool.
std::string Text(const void* p) {
    return p == nullptr ? "null" : "non-null";
}
// Each component goes back through the overloads, so its own type decides how it reads. The
// components are floating point, which is why a zero point reads "(0.0, 0.0)".
std::string Text(Vec2 p) {
    return "(" + Text(p.x) + ", " + Text(p.y) + ")";
}
// The same scheme with a third component: the zero vector reads "(0.0, 0.0, 0.0)", so a slot that
// changed from a vector to a point would fail on the text alone.
std::string Text(Vec3 v) {
    return "(" + Text(v.x) + ", " + Text(v.y) + ", " + Text(v.z) + ")";
}
// Width and height are whole numbers and read without a decimal, as "(0, 0)" in the viewSize row.
// That row follows setViewSize with 640 by 480 and still expects zeros, so the interface's default
// setter must keep nothing.
std::string Text(WindowSize s) {
    return "(" + Text(s.width) + ", " + Text(s.height) + ")";
}

// The arguments the rows pass: a show id no engine has, empty outputs, a small pixmap whose
// pixels a drawing default must leave alone.
struct Arguments {
    // Used by the rows of kRows through S. The rows of kShowRows take their show id as a parameter
    // instead, since those ids are known only once the engine has made them.
    static constexpr ShowId kShow = 7;
    static constexpr SobInstanceId kItem = 3;
    // The value is not zero, so a default that merely cleared the pixmap would be noticed as well
    // as one that drew on it.
    static constexpr uint32_t kPixel = 0x00123456u;
    // These four values back the 2 by 2 pixmap declared next, and pixmapState looks at this array
    // rather than at the pixmap. If one of the two changes in size, the other has to follow.
    uint32_t pixels[4] = {kPixel, kPixel, kPixel, kPixel};
    // The pixmap is built on the address of this object's own array. Rows therefore take Arguments
    // by reference: drawing through the pixmap must reach the same pixels that pixmapState
    // inspects.
    Pixmap pixmap{2, 2, pixels, 2};
    Pixmap view;
    // Rows that pass this as a text output give 8 as its capacity, the number of elements and not
    // of bytes. It starts zeroed, so a first element that is still zero means that no text was
    // written.
    wchar_t buffer[8] = {};
    // Serves as an input list in some rows and, by address, as an output in others. Both work with
    // one variable as long as no call writes to it: each later row then still passes a null list,
    // and the tests check for null at the end.
    Uval* tree = nullptr;
    // Takes whole-number outputs from many rows, at times several from the same call. Nothing
    // reads it between rows; the tests ask at the end whether it is still 0.
    int32_t number = 0;
    bool flag = false;
    float real = 0.0f;
    uint32_t unsignedNumber = 0;
    // Several rows use this both as the point going in and, by address, as the point coming out,
    // so a call that wrote to it would also alter the input of the rows that follow.
    Vec2 point;
    Vec3 vector;
    WindowPoint windowPoint;
    WindowSize windowSize;
    SobInstance* instance = nullptr;
    const wchar_t* text = nullptr;
    SobInstanceFireworkInfo info;
    // The onDebugKey row fills in the kind and the character just before its call. No other row
    // uses the event.
    UiEvent event;

    // "untouched" while every pixel is as it was.
    [[nodiscard]] std::string pixmapState() const {
        // The first pixel that differs settles the answer. Pixels are not restored between rows,
        // so after one call has drawn, each later drawing row reports "drawn" too; the earliest
        // failing row is the one to look at.
        for (const uint32_t p : pixels) {
            if (p != kPixel) return "drawn";
        }
        return "untouched";
    }
};

struct Row {
    // A label for messages, not an index into the table. The two part ways near the end of kRows,
    // where slot 176 comes directly after slot 174.
    int32_t slot;
    const char* name;
    // The text that Text or the row itself must produce, letter for letter. It records what the
    // slot answers, not what its name suggests: the default of alwaysOne is expected to give "0".
    const char* expected;
    // Makes the call and turns the outcome into text. Slots with different parameters and return
    // types fit one table this way, because the lambda hides both and leaves a string to compare.
    std::function<std::string(FireworksEngineApi&, Arguments&)> call;
};

using E = FireworksEngineApi;
using A = Arguments;
// Short names keep a row on one or two lines. Both are compile-time constants at namespace scope,
// so the lambdas can use them without a capture.
constexpr ShowId S = Arguments::kShow;
constexpr SobInstanceId I = Arguments::kItem;

// Every slot with a default, in slot order, with the answer the interface's table gives it.
// "nothing" marks the operations without a result; those that draw must leave the pixmap
// untouched.
const Row kRows[] = {
    {0, "attachToNearestCueMarkers", "1",
     [](E& e, A& a) { return Text(e.attachToNearestCueMarkers(S, 0, a.tree, false)); }},
    {1, "detachFromCueMarkers", "1",
     [](E& e, A& a) { return Text(e.detachFromCueMarkers(S, 0, a.tree, false)); }},
    {2, "attachToNearestLaunchPositions", "0",
     [](E& e, A& a) {
         // The default answers 0 here, while kShowRows expects 1 from the same call on FireWindow
         // with an unknown show. The interface's default thus does not report a failure in this
         // slot, although it has no show to work on.
         return Text(e.attachToNearestLaunchPositions(S, 0, 0, 0, &a.real, a.tree, 1));
     }},
    {3, "aimSobInstanceAtPoint", "0",
     [](E& e, A& a) { return Text(e.aimSobInstanceAtPoint(S, I, 0, a.vector, false)); }},
    {4, "resetSelectedSobInstanceSettings", "0",
     [](E& e, A&) { return Text(e.resetSelectedSobInstanceSettings(S)); }},
    {5, "deleteSelectedFireworks", "0",
     [](E& e, A& a) { return Text(e.deleteSelectedFireworks(S, 0, a.tree, false)); }},
    {6, "addStateCharacter", "0", [](E& e, A&) { return Text(e.addStateCharacter(S, L'x')); }},
    {7, "removeStateCharacter", "0",
     [](E& e, A&) { return Text(e.removeStateCharacter(S, L'x')); }},
    {8, "moveSelectionInTime", "0",
     [](E& e, A& a) { return Text(e.moveSelectionInTime(S, 18, 0, a.tree, false, false)); }},
    {9, "arrangeSelection", "0",
     [](E& e, A& a) {
         // The null tree and the fixed numbers only satisfy the signature. With no show behind the
         // call, the row tests the constant answer and not any arranging.
         return Text(e.arrangeSelection(S, 0, 0, true, true, false, 1, 1, 0, a.tree, false));
     }},
    {10, "copy", "0", [](E& e, A& a) { return Text(e.copy(S, a.tree)); }},
    {11, "copyBufferHasItems", "false", [](E& e, A&) { return Text(e.copyBufferHasItems(S)); }},
    {12, "newCopyBufferItems", "1", [](E& e, A& a) { return Text(e.newCopyBufferItems(&a.tree)); }},
    {13, "paste", "0",
     [](E& e, A& a) {
         // Both tree parameters receive the same null pointer, and the two pointers between them
         // are null as well, so the default has to answer without looking at its inputs.
         return Text(e.paste(S, 6480000, a.tree, nullptr, nullptr, a.tree, false, false, false));
     }},
    {14, "makeChain", "1",
     [](E& e, A& a) { return Text(e.makeChain(S, 44, 0, a.tree, 0, a.tree, false, true)); }},
    {15, "breakApartCakeOrChain", "0",
     [](E& e, A& a) { return Text(e.breakApartCakeOrChain(S, 44, 0, a.tree, false)); }},
    {16, "setVariationStringFromAggregateVariationString", "1",
     [](E& e, A& a) {
         return Text(e.setVariationStringFromAggregateVariationString(S, I, 0, a.tree));
     }},
    {17, "setSobInstanceLaunchAngle", "1",
     [](E& e, A&) { return Text(e.setSobInstanceLaunchAngle(S, I, 10, 2, 1)); }},
    {18, "setSobInstanceLaunchPos", "1",
     [](E& e, A& a) { return Text(e.setSobInstanceLaunchPos(S, I, 1, 0, a.tree)); }},
    {19, "setSobInstanceCueMarkerId", "0",
     [](E& e, A& a) { return Text(e.setSobInstanceCueMarkerId(S, I, 1, 0, a.tree, false)); }},
    {20, "setSobInstanceLaunchTu", "1",
     [](E& e, A&) { return Text(e.setSobInstanceLaunchTu(S, I, 1817, 0)); }},
    {21, "setPerInstanceState", "1",
     [](E& e, A&) { return Text(e.setPerInstanceState(S, I, L"state")); }},
    {22, "perInstanceState", "1",
     [](E& e, A& a) { return Text(e.perInstanceState(S, I, a.buffer, 8)); }},
    {23, "detachFromCueMarker", "1", [](E& e, A&) { return Text(e.detachFromCueMarker(S, 1)); }},
    {24, "detachAllFromCueMarkers", "0",
     [](E& e, A&) { return Text(e.detachAllFromCueMarkers(S)); }},
    {25, "variationStringTemplate", "1",
     [](E& e, A& a) { return Text(e.variationStringTemplate(S, I, &a.tree)); }},
    {26, "newFactoryAggregateVariationStringAndSobDefIdFromSelectedItems", "1",
     [](E& e, A& a) {
         // The answer 1 comes with two outputs that must stay as they were. The row checks just
         // the answer; the null tree and the zero number are checked once, after the last row.
         return Text(
             e.newFactoryAggregateVariationStringAndSobDefIdFromSelectedItems(S, &a.tree, &a.number));
     }},
    {27, "clearIsFieldChain", "1", [](E& e, A&) { return Text(e.clearIsFieldChain(S, I)); }},
    {28, "undo", "0", [](E& e, A&) { return Text(e.undo(S)); }},
    {29, "redo", "0", [](E& e, A&) { return Text(e.redo(S)); }},
    {30, "combineTopUndoRecords", "0",
     [](E& e, A&) { return Text(e.combineTopUndoRecords(S, 2)); }},
    {31, "clearUndoHistory", "nothing",
     [](E& e, A&) {
         // An operation without a result leaves nothing to turn into text, so the row returns the
         // word its expected column holds. What the row shows is that the slot can be called on
         // the interface and returns.
         e.clearUndoHistory();
         return std::string("nothing");
     }},
    {32, "pushEmptyUndoRecord", "0", [](E& e, A&) { return Text(e.pushEmptyUndoRecord(S)); }},
    {33, "numUndoRecords", "0", [](E& e, A&) { return Text(e.numUndoRecords(S)); }},
    {34, "numRedoRecords", "0", [](E& e, A&) { return Text(e.numRedoRecords(S)); }},
    {35, "clearHiddenSet", "0", [](E& e, A&) { return Text(e.clearHiddenSet(S)); }},
    {36, "addToHiddenSet", "0", [](E& e, A&) { return Text(e.addToHiddenSet(S, I)); }},
    {37, "passesHiddenSetFilter", "true",
     [](E& e, A&) { return Text(e.passesHiddenSetFilter(S, I)); }},
    {38, "inHiddenSetFilter", "true", [](E& e, A&) { return Text(e.inHiddenSetFilter(S, I)); }},
    {39, "hiddenSetCount", "0", [](E& e, A&) { return Text(e.hiddenSetCount(S)); }},
    {40, "numHiddenSobInstances", "0", [](E& e, A&) { return Text(e.numHiddenSobInstances(S)); }},
    {41, "sobInstanceSelected", "false",
     [](E& e, A&) { return Text(e.sobInstanceSelected(S, I)); }},
    {42, "selectionSetEmpty", "true", [](E& e, A&) { return Text(e.selectionSetEmpty(S)); }},
    {43, "singleNonAggregateSobInstanceIdInSelectionSet", "-1",
     [](E& e, A&) { return Text(e.singleNonAggregateSobInstanceIdInSelectionSet(S)); }},
    {44, "selectionSetSobInstanceId", "-1",
     [](E& e, A&) { return Text(e.selectionSetSobInstanceId(S, 0)); }},
    {45, "singleNonAggregateOrCakeOrChainSobInstanceIdInSelectionSet", "-1",
     [](E& e, A& a) {
         // The answer -1 means that no id was found, and the number passed by address stays 0 for
         // the check at the end of the test.
         return Text(e.singleNonAggregateOrCakeOrChainSobInstanceIdInSelectionSet(S, &a.number));
     }},
    {46, "clearSelectionSet", "0", [](E& e, A&) { return Text(e.clearSelectionSet(S)); }},
    {47, "removeFromSelectionSet", "0",
     [](E& e, A&) { return Text(e.removeFromSelectionSet(S, I, false, false)); }},
    {48, "addListToSelectionSet", "0",
     [](E& e, A& a) { return Text(e.addListToSelectionSet(S, a.tree, false, false)); }},
    {49, "addToSelectionSet", "0",
     [](E& e, A&) { return Text(e.addToSelectionSet(S, I, false, false)); }},
    {50, "getSelectionSet", "null", [](E& e, A&) { return Text(e.getSelectionSet(S)); }},
    {51, "ignoreEvent", "nothing",
     [](E& e, A&) {
         e.ignoreEvent(1, 2);
         return std::string("nothing");
     }},
    {52, "cameraX", "0.0", [](E& e, A&) { return Text(e.cameraX(S)); }},
    {53, "minimumViewerDistance", "0.0", [](E& e, A&) { return Text(e.minimumViewerDistance(S)); }},
    {54, "setMinimumViewerDistance", "1",
     [](E& e, A&) { return Text(e.setMinimumViewerDistance(S, -10)); }},
    {55, "setCameraX", "1", [](E& e, A&) { return Text(e.setCameraX(S, 5)); }},
    {56, "beginFrameTiming", "0",
     [](E& e, A&) { return Text(e.beginFrameTiming(nullptr, 0xFF)); }},
    {57, "endFrameTiming", "0", [](E& e, A&) { return Text(e.endFrameTiming()); }},
    {58, "setFrameLoggingOn", "0", [](E& e, A&) { return Text(e.setFrameLoggingOn(true)); }},
    {59, "addOpenShowRequest", "0",
     [](E& e, A& a) { return Text(e.addOpenShowRequest("(script)", 8, a.tree, 1)); }},
    {60, "openShowRequestReady", "true", [](E& e, A&) { return Text(e.openShowRequestReady(1)); }},
    {61, "completeOpenShowRequest", "-1",
     [](E& e, A& a) { return Text(e.completeOpenShowRequest(1, a.buffer, 8)); }},
    {62, "numOpenShows", "0", [](E& e, A&) { return Text(e.numOpenShows()); }},
    {63, "activeShowId", "-1", [](E& e, A&) { return Text(e.activeShowId()); }},
    {64, "setActiveShow", "0", [](E& e, A&) { return Text(e.setActiveShow(S)); }},
    {65, "closeShow", "0", [](E& e, A&) { return Text(e.closeShow(S)); }},
    {66, "newShow", "-1", [](E& e, A&) { return Text(e.newShow(94)); }},
    {67, "markShowChanged", "1", [](E& e, A&) { return Text(e.markShowChanged(S)); }},
    {68, "showChangeCount", "0", [](E& e, A&) { return Text(e.showChangeCount(S)); }},
    {69, "newSerializedShow", "0",
     [](E& e, A& a) {
         // A local stands in for the text output because Arguments has no char pointer. The length
         // goes to the shared number, which must still be 0 when the table is done.
         char* bytes = nullptr;
         return Text(e.newSerializedShow(S, a.tree, &bytes, &a.number));
     }},
    {70, "appDataFromSerializedShow", "null",
     [](E& e, A&) { return Text(e.appDataFromSerializedShow("(script)", 8)); }},
    {71, "showExists", "false", [](E& e, A&) { return Text(e.showExists(S)); }},
    {72, "alwaysFalseForShow", "false", [](E& e, A&) { return Text(e.alwaysFalseForShow(S)); }},
    {73, "addInsertRequest", "0",
     [](E& e, A& a) {
         // The answer is a request id and not a Result. The default gives 0 and the rows after it
         // ask about request 1, so they do not depend on what this call returned.
         return Text(e.addInsertRequest(S, 1, 0, nullptr, nullptr, 0, false, a.vector, 0, false,
                                        2400, -1, true, false, 0, -1, 0, L""));
     }},
    {74, "insertRequestReady", "false", [](E& e, A&) { return Text(e.insertRequestReady(S, 1)); }},
    {75, "completeInsertRequest", "1",
     [](E& e, A& a) { return Text(e.completeInsertRequest(S, 1, a.buffer, 8)); }},
    {76, "insertRequestResult", "1",
     [](E& e, A& a) {
         // One flag and one number each stand for more than one output. That is enough here, since
         // the call is expected to answer 1 and leave them alone.
         return Text(e.insertRequestResult(S, 1, &a.tree, &a.number, &a.flag, &a.flag, &a.number,
                                           &a.number));
     }},
    {77, "setInsertRequestOptions", "1",
     [](E& e, A& a) { return Text(e.setInsertRequestOptions(S, 1, a.tree, 0, false, false, 0, 0)); }},
    {78, "viewOrigin", "(0.0, 0.0)", [](E& e, A&) { return Text(e.viewOrigin(S)); }},
    {79, "screenPointAtDepth", "(0.0, 0.0)",
     [](E& e, A&) { return Text(e.screenPointAtDepth(S, -20)); }},
    {80, "nearestSobInstancePointInActiveShow", "1",
     [](E& e, A& a) {
         // The shared point is the input and also two of the outputs, and the shared number is
         // passed four times. The row relies on the call answering 1 without storing anything.
         return Text(e.nearestSobInstancePointInActiveShow(a.point, false, &a.number, &a.number,
                                                           &a.point, &a.number, &a.number,
                                                           &a.point));
     }},
    {81, "projectToScreen", "1",
     [](E& e, A& a) { return Text(e.projectToScreen(S, &a.view, &a.windowPoint, &a.pixmap)); }},
    {82, "viewClientRect", "1",
     [](E& e, A& a) {
         return Text(e.viewClientRect(S, &a.windowPoint, &a.windowSize, WindowSize{512, 640}));
     }},
    {83, "posFromClientPos", "1",
     [](E& e, A& a) {
         return Text(e.posFromClientPos(S, &a.point, a.windowPoint, WindowSize{512, 640}));
     }},
    {84, "clientPosOfLaunchPoint", "1",
     [](E& e, A& a) { return Text(e.clientPosOfLaunchPoint(S, a.vector, &a.point)); }},
    {85, "clientOffsetFromPos", "(0.0, 0.0)",
     [](E& e, A& a) { return Text(e.clientOffsetFromPos(S, a.windowPoint, 0)); }},
    {86, "windowPosFromPos", "1",
     [](E& e, A& a) { return Text(e.windowPosFromPos(S, a.point, &a.point)); }},
    {87, "windowPosFromClientPos", "1",
     [](E& e, A& a) { return Text(e.windowPosFromClientPos(S, a.point, &a.windowPoint)); }},
    {88, "posAtDepthUnderPos", "1",
     [](E& e, A& a) { return Text(e.posAtDepthUnderPos(S, -20, a.point, &a.vector)); }},
    {89, "posVectorAtDepthUnderPos", "(0.0, 0.0, 0.0)",
     [](E& e, A& a) { return Text(e.posVectorAtDepthUnderPos(S, -20, a.point)); }},
    {90, "clientPosFromPos", "1",
     [](E& e, A& a) { return Text(e.clientPosFromPos(S, a.vector, &a.point)); }},
    {91, "roundedClientPosFromWorldPos", "1",
     [](E& e, A& a) { return Text(e.roundedClientPosFromWorldPos(S, a.vector, &a.windowPoint)); }},
    {92, "beginSobInstancePointIteration", "0",
     [](E& e, A&) { return Text(e.beginSobInstancePointIteration(true)); }},
    {93, "sobInstancePointIterationItem", "1",
     [](E& e, A& a) {
         return Text(e.sobInstancePointIterationItem(&a.number, &a.number, &a.flag, &a.point,
                                                     &a.vector));
     }},
    {94, "nextSobInstancePoint", "nothing",
     [](E& e, A&) {
         // Together with the two rows before it this describes an empty iteration: beginning
         // answers 0, asking for the item answers 1, and advancing has no effect that can be seen.
         // A caller that stops at the first item that does not answer 0 does no work.
         e.nextSobInstancePoint();
         return std::string("nothing");
     }},
    {95, "drawMarker", "untouched",
     [](E& e, A& a) {
         // Since the operation returns nothing, the state of the pixels is the answer. The call
         // comes first and the look at the pixels second; the other way round, the row could not
         // notice its own drawing.
         e.drawMarker(a.pixmap, 0, Vec2{1, 1}, 20, true, true);
         return a.pixmapState();
     }},
    {96, "stripHeightForView", "1.0",
     [](E& e, A&) { return Text(e.stripHeightForView(WindowSize{512, 640})); }},
    {97, "beginDragSobInstance", "0",
     [](E& e, A&) { return Text(e.beginDragSobInstance(S, I, true, 1)); }},
    {98, "dragSobInstancePosition", "1",
     [](E& e, A& a) { return Text(e.dragSobInstancePosition(&a.point, &a.flag)); }},
    {99, "endDragSobInstance", "nothing",
     [](E& e, A&) {
         e.endDragSobInstance();
         return std::string("nothing");
     }},
    {100, "drawLaunchMarker", "untouched",
     [](E& e, A& a) {
         // Shares its pixels with the drawMarker row before it, so "untouched" here covers both
         // calls.
         e.drawLaunchMarker(a.pixmap, Vec2{1, 1}, 20, true, true, true);
         return a.pixmapState();
     }},
    {101, "markerSizeForView", "1.0",
     [](E& e, A&) { return Text(e.markerSizeForView(WindowSize{512, 640}, true)); }},
    {102, "largeMarkerSizeForView", "1.0",
     [](E& e, A&) { return Text(e.largeMarkerSizeForView(WindowSize{512, 640})); }},
    {103, "labelSizeForView", "1.0",
     [](E& e, A&) { return Text(e.labelSizeForView(WindowSize{512, 640})); }},
    {104, "nearestSobInstancePoint", "1",
     [](E& e, A& a) {
         return Text(e.nearestSobInstancePoint(S, a.point, 1, false, &a.number, &a.number,
                                               &a.point, &a.number, &a.number, &a.point));
     }},
    {105, "launchPositionGeometry", "0",
     [](E& e, A& a) {
         // The call is given the pixmap but answers with a Result, so this row does not look at
         // the pixels. If the call drew on them, the next row that returns pixmapState would
         // report it.
         return Text(e.launchPositionGeometry(a.pixmap, S, I, false, true, 1, 20, 30, false));
     }},
    {106, "pixelsPerMeter", "1.0", [](E& e, A&) { return Text(e.pixelsPerMeter(S)); }},
    {107, "pixelsPerMeterAtDepth", "1.0",
     [](E& e, A&) { return Text(e.pixelsPerMeterAtDepth(S, -20)); }},
    {108, "clientBucketWidthAtPos", "1",
     [](E& e, A& a) { return Text(e.clientBucketWidthAtPos(S, a.vector, &a.real)); }},
    {109, "scriptUpdateCount", "0", [](E& e, A&) { return Text(e.scriptUpdateCount(S)); }},
    {110, "selectionSetUpdateCount", "0",
     [](E& e, A&) { return Text(e.selectionSetUpdateCount(S)); }},
    {111, "hiddenSetUpdateCount", "0", [](E& e, A&) { return Text(e.hiddenSetUpdateCount(S)); }},
    {112, "isPlaying", "true", [](E& e, A&) { return Text(e.isPlaying(S)); }},
    {113, "setActiveShowPlaying", "0",
     [](E& e, A&) { return Text(e.setActiveShowPlaying(S, true)); }},
    {114, "defaultPortraitAspect", "true", [](E& e, A&) { return Text(e.defaultPortraitAspect()); }},
    {115, "setDefaultPortraitAspect", "nothing",
     [](E& e, A&) {
         // Passes false although the default getter answers true. The portraitAspect row comes
         // directly after and still expects "true", so the setter's default must not leave a mark
         // that this getter would show.
         e.setDefaultPortraitAspect(false);
         return std::string("nothing");
     }},
    {116, "portraitAspect", "true", [](E& e, A&) { return Text(e.portraitAspect(S)); }},
    {117, "setPortraitAspect", "0", [](E& e, A&) { return Text(e.setPortraitAspect(S, true)); }},
    {118, "defaultSceneHeight", "1.0", [](E& e, A&) { return Text(e.defaultSceneHeight()); }},
    {119, "setDefaultSceneHeight", "nothing",
     [](E& e, A&) {
         // The height 100 differs from both heights in the table: the default scene height, asked
         // just before, is 1.0, and the scene height of a show, asked a few rows later, is 0.0.
         e.setDefaultSceneHeight(100);
         return std::string("nothing");
     }},
    {120, "setRenderMode", "1", [](E& e, A&) { return Text(e.setRenderMode(S, 2)); }},
    {121, "renderMode", "0", [](E& e, A&) { return Text(e.renderMode(S)); }},
    {122, "setCameraTransition", "1",
     [](E& e, A&) { return Text(e.setCameraTransition(S, 1, 2, 3)); }},
    {123, "renderCount", "0", [](E& e, A&) { return Text(e.renderCount()); }},
    {124, "sceneHeight", "0.0", [](E& e, A&) { return Text(e.sceneHeight(S)); }},
    {125, "setSceneHeight", "0", [](E& e, A&) { return Text(e.setSceneHeight(S, 100)); }},
    {126, "setViewTarget", "0",
     [](E& e, A&) { return Text(e.setViewTarget(S, Vec3{1, 2, 3})); }},
    {127, "viewTarget", "(0.0, 0.0, 0.0)", [](E& e, A&) { return Text(e.viewTarget(S)); }},
    {128, "insertFireworkFromDefinitionText", "0",
     [](E& e, A& a) { return Text(e.insertFireworkFromDefinitionText("()", 2, a.buffer, 8)); }},
    {129, "restoreDefaultFirework", "0", [](E& e, A&) { return Text(e.restoreDefaultFirework()); }},
    {130, "rebuildSimulation", "nothing",
     [](E& e, A&) {
         e.rebuildSimulation();
         return std::string("nothing");
     }},
    {131, "beginTopLevelIteration", "0",
     [](E& e, A&) { return Text(e.beginTopLevelIteration(S)); }},
    {132, "topLevelIterationItem", "1",
     [](E& e, A& a) { return Text(e.topLevelIterationItem(&a.number, &a.flag)); }},
    {133, "nextTopLevelSobInstance", "nothing",
     [](E& e, A&) {
         // Closes the second begin, item and next group of the table. As with the points,
         // beginning answers 0 and asking for the item answers 1, so the default iteration holds
         // nothing.
         e.nextTopLevelSobInstance();
         return std::string("nothing");
     }},
    {134, "sobInstancePcs", "1",
     [](E& e, A& a) { return Text(e.sobInstancePcs(a.instance, &a.tree, true)); }},
    {135, "drawCaliberMarker", "untouched",
     [](E& e, A& a) {
         // Covers the third marker operation in the same way: call first, then look at the pixels
         // that all the drawing rows share.
         e.drawCaliberMarker(a.pixmap, Vec2{1, 1}, 1, 6.4f, true, false, 0.1f);
         return a.pixmapState();
     }},
    {136, "activeShowPlayheadPosition", "0",
     [](E& e, A&) { return Text(e.activeShowPlayheadPosition(S)); }},
    {137, "setActiveShowPlayheadPosition", "0",
     [](E& e, A&) { return Text(e.setActiveShowPlayheadPosition(S, 1800)); }},
    {138, "playerOption", "false", [](E& e, A&) { return Text(e.playerOption(S)); }},
    {139, "setPlayerOption", "0", [](E& e, A&) { return Text(e.setPlayerOption(S, true)); }},
    {140, "lastTickTime", "0.0", [](E& e, A&) { return Text(e.lastTickTime()); }},
    {141, "sobInstanceIsLaunched", "false",
     [](E& e, A&) { return Text(e.sobInstanceIsLaunched(S, I)); }},
    {142, "sobInstancePrefireTu", "1",
     [](E& e, A& a) { return Text(e.sobInstancePrefireTu(S, I, &a.number)); }},
    {143, "sobInstanceFromId", "1",
     [](E& e, A& a) { return Text(e.sobInstanceFromId(S, I, &a.instance)); }},
    {144, "sobInstanceLaunchTu", "1",
     [](E& e, A& a) { return Text(e.sobInstanceLaunchTu(S, I, &a.unsignedNumber)); }},
    {145, "sobInstanceAggregationRole", "1",
     [](E& e, A& a) { return Text(e.sobInstanceAggregationRole(S, I, &a.number)); }},
    {146, "rootSobInstanceIdFromSobInstanceId", "-1",
     [](E& e, A&) { return Text(e.rootSobInstanceIdFromSobInstanceId(S, I)); }},
    {147, "iconPreferences", "1",
     [](E& e, A& a) { return Text(e.iconPreferences(S, 1, L"", &a.number, &a.real)); }},
    {148, "removeUnusedSobDef", "0", [](E& e, A&) { return Text(e.removeUnusedSobDef(S, 1)); }},
    {149, "startRecordingVideo", "0",
     [](E& e, A&) {
         // The answer 0 is not a recording to follow up. The rows after it ask about recording 1
         // and expect a progress of 1.0, so a caller that waits for an unknown recording to reach
         // 1.0 is finished at once.
         return Text(e.startRecordingVideo(S, 640, 1799, L"a.avi", L"", L"", L"", L"", 0, 0, false));
     }},
    {150, "recordingProgress", "1.0", [](E& e, A&) { return Text(e.recordingProgress(1)); }},
    {151, "continueRecording", "0", [](E& e, A&) { return Text(e.continueRecording(1)); }},
    {152, "stopRecording", "0", [](E& e, A&) { return Text(e.stopRecording(1)); }},
    {153, "isRecording", "false", [](E& e, A&) { return Text(e.isRecording()); }},
    {154, "setOverlayTrees", "0",
     [](E& e, A& a) { return Text(e.setOverlayTrees(S, a.tree, a.tree)); }},
    {155, "perInstanceStateText", "1",
     [](E& e, A& a) { return Text(e.perInstanceStateText(S, I, &a.text)); }},
    {156, "sobInstanceIteratorReset", "1",
     [](E& e, A&) { return Text(e.sobInstanceIteratorReset(S, 1)); }},
    {157, "sobInstanceIteratorRefreshGenerationNumber", "1",
     [](E& e, A&) { return Text(e.sobInstanceIteratorRefreshGenerationNumber(S)); }},
    {158, "sobInstanceIteratorLaunchPosId", "1",
     [](E& e, A& a) { return Text(e.sobInstanceIteratorLaunchPosId(S, &a.number)); }},
    {159, "sobInstanceIteratorGetSelected", "1",
     [](E& e, A& a) { return Text(e.sobInstanceIteratorGetSelected(S, &a.flag)); }},
    {160, "sobInstanceIteratorAggregationRole", "1",
     [](E& e, A& a) { return Text(e.sobInstanceIteratorAggregationRole(S, &a.number)); }},
    {161, "sobInstanceIteratorPerInstanceState", "1",
     [](E& e, A& a) { return Text(e.sobInstanceIteratorPerInstanceState(S, &a.text)); }},
    {162, "sobInstanceIteratorCueMarkerId", "1",
     [](E& e, A& a) { return Text(e.sobInstanceIteratorCueMarkerId(S, &a.number)); }},
    {163, "sobInstanceIteratorCueMarkerIdAndParent", "1",
     [](E& e, A& a) {
         // Both outputs go to the same variable, which is harmless as long as the iterator has no
         // current item and the call answers 1 without writing.
         return Text(e.sobInstanceIteratorCueMarkerIdAndParent(S, &a.number, &a.number));
     }},
    {164, "sobInstanceIteratorParentSobInstanceId", "1",
     [](E& e, A& a) { return Text(e.sobInstanceIteratorParentSobInstanceId(S, &a.number)); }},
    {165, "sobInstanceIteratorCategoryInfo", "1",
     [](E& e, A& a) {
         return Text(e.sobInstanceIteratorCategoryInfo(S, &a.number, &a.unsignedNumber, &a.number,
                                                       &a.flag));
     }},
    {166, "sobInstanceIteratorSummary", "1",
     [](E& e, A& a) {
         return Text(e.sobInstanceIteratorSummary(S, &a.number, &a.unsignedNumber, &a.number,
                                                  &a.flag, &a.number, &a.number));
     }},
    {167, "sobInstanceIteratorIdentity", "1",
     [](E& e, A& a) {
         return Text(e.sobInstanceIteratorIdentity(S, &a.number, &a.flag, &a.number, &a.number));
     }},
    {168, "sobInstanceIteratorIdAndGenerationNumber", "1",
     [](E& e, A& a) {
         return Text(e.sobInstanceIteratorIdAndGenerationNumber(S, &a.number, &a.number));
     }},
    {169, "sobInstanceIteratorSobInstanceId", "1",
     [](E& e, A& a) { return Text(e.sobInstanceIteratorSobInstanceId(S, &a.number)); }},
    {170, "sobInstanceIteratorSobInstance", "1",
     [](E& e, A& a) { return Text(e.sobInstanceIteratorSobInstance(S, &a.instance)); }},
    {171, "sobInstanceIteratorFireworkInfo", "1",
     [](E& e, A& a) { return Text(e.sobInstanceIteratorFireworkInfo(S, &a.info)); }},
    {172, "sobInstanceIteratorNext", "nothing",
     [](E& e, A&) {
         e.sobInstanceIteratorNext(S);
         return std::string("nothing");
     }},
    {173, "getLaunchInfoFromPrecursor", "1",
     [](E& e, A&) { return Text(e.getLaunchInfoFromPrecursor(S, I, 0, nullptr, 1)); }},
    {174, "activeShowDuration", "0", [](E& e, A&) { return Text(e.activeShowDuration()); }},
    {176, "renderTimingView", "untouched",
     [](E& e, A& a) {
         // The last row to use the pixmap, so its "untouched" also vouches for each call before it
         // that was given the pixmap.
         e.renderTimingView(a.pixmap);
         return a.pixmapState();
     }},
    {177, "onDebugKey", "nothing",
     [](E& e, A& a) {
         // The event persists in the shared arguments after this row, but no later row reads it.
         // Kind and character are set together so that the slot receives a complete character
         // event.
         a.event.kind = UiEventCharacter;
         a.event.character = '1';
         e.onDebugKey(a.event);
         return std::string("nothing");
     }},
    {178, "setViewSize", "0", [](E& e, A&) { return Text(e.setViewSize(WindowSize{640, 480})); }},
    {179, "viewSize", "(0, 0)", [](E& e, A&) { return Text(e.viewSize()); }},
    {180, "simulatorSetting", "0", [](E& e, A&) { return Text(e.simulatorSetting(S)); }},
    {181, "setSimulatorSetting", "0", [](E& e, A&) { return Text(e.setSimulatorSetting(S, 3)); }},
    {182, "alwaysOne", "0", [](E& e, A&) { return Text(e.alwaysOne(5)); }},
    {183, "onIdle", "nothing",
     [](E& e, A&) {
         e.onIdle();
         return std::string("nothing");
     }},
    {184, "alwaysTrue", "true", [](E& e, A&) { return Text(e.alwaysTrue()); }},
};

// Puts the same prefix before the expected and the actual text, so a mismatch names its slot by
// itself. For slot 37 the expected side reads "37 passesHiddenSetFilter: true", and a difference
// can lie only after the colon.
std::string Labelled(const Row& row, const std::string& answer) {
    return std::to_string(row.slot) + " " + row.name + ": " + answer;
}

}  // namespace

// One engine answers every row in turn, as a caller would meet it.
TEST(FireworksEngineApiDefaultBodies) {
    // Calls go through the interface type, since each row takes a FireworksEngineApi reference.
    // The object is a BareEngine because that class fills the slots the interface leaves open and
    // so can be created.
    BareEngine engine;
    // One set of arguments serves the whole table. An output written by one row would reach the
    // rows after it and the checks below the loop.
    Arguments arguments;
    for (const Row& row : kRows) {
        // Expected text first, actual second. The lambda runs while the second string is built, so
        // the call to the slot happens inside this check.
        CHECK_EQUAL(Labelled(row, row.expected).c_str(),
                    Labelled(row, row.call(engine, arguments)).c_str());
    }
    // Every default that writes no output leaves the outputs as they were.
    CHECK(arguments.tree == nullptr);
    // Slots 143 and 170 received the address of this pointer and answered 1; slot 134 took its
    // value as an input.
    CHECK(arguments.instance == nullptr);
    // Covers the many rows that passed the address of the number for an id, a count, a length or a
    // role.
    CHECK_EQUAL(0, arguments.number);
    // A zero first element means the text is still empty. Slots 22, 61, 75 and 128 were each
    // handed this buffer with room for 8 characters.
    CHECK_EQUAL(0, arguments.buffer[0]);
}

TEST(FireworksEngineApiReleaseDeletesThroughTheDestructor) {
    // Lives in the test and not in the engine, so it can still be read after release has destroyed
    // the object.
    int32_t destroyed = 0;
    // Created with new because release deletes the object; an engine on the stack must not be
    // released this way. The pointer has the interface type, so the deletion has to find the
    // derived destructor by virtual dispatch.
    FireworksEngineApi* engine = new CountedEngine(&destroyed);
    // Ends the life of the object. The pointer dangles from here on, and the test neither uses it
    // again nor deletes it.
    engine->release();
    // Exactly 1 is required: 0 would mean that the destructor of the derived class did not run,
    // and 2 that it ran twice.
    CHECK_EQUAL(1, destroyed);
}

namespace {

// A show operation of the engine called with the id of no open show.
struct ShowRow {
    // The same numbering as in Row, so one slot can be compared across the two tables. Slots that
    // take no show id are left out, which leaves gaps.
    int32_t slot;
    const char* name;
    // There is no common failure value. A Result gives 1, a missing id -1, numUndoRecords 0,
    // pixelsPerMeter 1.0, getMusicDuration 1, and passesHiddenSetFilter true. The value can also
    // differ from the interface's default: isPlaying and portraitAspect are true in kRows and
    // false here.
    const char* expected;
    // The show id is a parameter, so the test can run each row once for every unknown id without a
    // second table.
    std::function<std::string(FireworksEngineApi&, Arguments&, ShowId)> call;
};

using Id = ShowId;

// Every slot of the engine that names a show, in slot order, with the failure value its Part
// gives for a show that is not open. The insert requests after the first name their request,
// which no engine gave either.
const ShowRow kShowRows[] = {
    {0, "attachToNearestCueMarkers", "1",
     [](E& e, A& a, Id s) { return Text(e.attachToNearestCueMarkers(s, 0, a.tree, false)); }},
    {1, "detachFromCueMarkers", "1",
     [](E& e, A& a, Id s) { return Text(e.detachFromCueMarkers(s, 0, a.tree, false)); }},
    {2, "attachToNearestLaunchPositions", "1",
     [](E& e, A& a, Id s) {
         // The arguments are those of the matching row in kRows, where 0 is expected. The 1 here
         // comes from the engine's own override, which must refuse the id and leave the float
         // behind the pointer alone.
         return Text(e.attachToNearestLaunchPositions(s, 0, 0, 0, &a.real, a.tree, 1));
     }},
    {3, "aimSobInstanceAtPoint", "1",
     [](E& e, A& a, Id s) { return Text(e.aimSobInstanceAtPoint(s, I, 0, a.vector, false)); }},
    {4, "resetSelectedSobInstanceSettings", "1",
     [](E& e, A&, Id s) { return Text(e.resetSelectedSobInstanceSettings(s)); }},
    {5, "deleteSelectedFireworks", "1",
     [](E& e, A& a, Id s) { return Text(e.deleteSelectedFireworks(s, 0, a.tree, false)); }},
    {6, "addStateCharacter", "1", [](E& e, A&, Id s) { return Text(e.addStateCharacter(s, L'x')); }},
    {7, "removeStateCharacter", "1",
     [](E& e, A&, Id s) { return Text(e.removeStateCharacter(s, L'x')); }},
    {8, "moveSelectionInTime", "1",
     [](E& e, A& a, Id s) { return Text(e.moveSelectionInTime(s, 18, 0, a.tree, false, false)); }},
    {9, "arrangeSelection", "1",
     [](E& e, A& a, Id s) {
         return Text(e.arrangeSelection(s, 0, 0, true, true, false, 1, 1, 0, a.tree, false));
     }},
    {10, "copy", "1", [](E& e, A& a, Id s) { return Text(e.copy(s, a.tree)); }},
    {11, "copyBufferHasItems", "false", [](E& e, A&, Id s) { return Text(e.copyBufferHasItems(s)); }},
    {13, "paste", "1",
     [](E& e, A& a, Id s) {
         // Slot 12 is missing before this row because newCopyBufferItems takes no show id. Pasting
         // must fail on the id even though it is also given null lists.
         return Text(e.paste(s, 6480000, a.tree, nullptr, nullptr, a.tree, false, false, false));
     }},
    {14, "makeChain", "1",
     [](E& e, A& a, Id s) { return Text(e.makeChain(s, 44, 0, a.tree, 0, a.tree, false, true)); }},
    {15, "breakApartCakeOrChain", "1",
     [](E& e, A& a, Id s) { return Text(e.breakApartCakeOrChain(s, 44, 0, a.tree, false)); }},
    {16, "setVariationStringFromAggregateVariationString", "1",
     [](E& e, A& a, Id s) {
         return Text(e.setVariationStringFromAggregateVariationString(s, I, 0, a.tree));
     }},
    {17, "setSobInstanceLaunchAngle", "1",
     [](E& e, A&, Id s) { return Text(e.setSobInstanceLaunchAngle(s, I, 10, 2, 1)); }},
    {18, "setSobInstanceLaunchPos", "1",
     [](E& e, A& a, Id s) { return Text(e.setSobInstanceLaunchPos(s, I, 1, 0, a.tree)); }},
    {19, "setSobInstanceCueMarkerId", "1",
     [](E& e, A& a, Id s) {
         // Expected to fail with 1, where the interface's default answers 0 for the same
         // arguments.
         return Text(e.setSobInstanceCueMarkerId(s, I, 1, 0, a.tree, false));
     }},
    {20, "setSobInstanceLaunchTu", "1",
     [](E& e, A&, Id s) { return Text(e.setSobInstanceLaunchTu(s, I, 1817, 0)); }},
    {21, "setPerInstanceState", "1",
     [](E& e, A&, Id s) { return Text(e.setPerInstanceState(s, I, L"state")); }},
    {22, "perInstanceState", "1",
     [](E& e, A& a, Id s) { return Text(e.perInstanceState(s, I, a.buffer, 8)); }},
    {23, "detachFromCueMarker", "1", [](E& e, A&, Id s) { return Text(e.detachFromCueMarker(s, 1)); }},
    {24, "detachAllFromCueMarkers", "1",
     [](E& e, A&, Id s) { return Text(e.detachAllFromCueMarkers(s)); }},
    {25, "variationStringTemplate", "1",
     [](E& e, A& a, Id s) { return Text(e.variationStringTemplate(s, I, &a.tree)); }},
    {26, "newFactoryAggregateVariationStringAndSobDefIdFromSelectedItems", "1",
     [](E& e, A& a, Id s) {
         // The failure must come before either output is written: the test checks afterwards that
         // the tree is still null and the number still 0.
         return Text(
             e.newFactoryAggregateVariationStringAndSobDefIdFromSelectedItems(s, &a.tree, &a.number));
     }},
    {27, "clearIsFieldChain", "1", [](E& e, A&, Id s) { return Text(e.clearIsFieldChain(s, I)); }},
    {28, "undo", "1", [](E& e, A&, Id s) { return Text(e.undo(s)); }},
    {29, "redo", "1", [](E& e, A&, Id s) { return Text(e.redo(s)); }},
    {30, "combineTopUndoRecords", "1",
     [](E& e, A&, Id s) { return Text(e.combineTopUndoRecords(s, 2)); }},
    {32, "pushEmptyUndoRecord", "1", [](E& e, A&, Id s) { return Text(e.pushEmptyUndoRecord(s)); }},
    {33, "numUndoRecords", "0", [](E& e, A&, Id s) { return Text(e.numUndoRecords(s)); }},
    {34, "numRedoRecords", "0", [](E& e, A&, Id s) { return Text(e.numRedoRecords(s)); }},
    {35, "clearHiddenSet", "1", [](E& e, A&, Id s) { return Text(e.clearHiddenSet(s)); }},
    {36, "addToHiddenSet", "1", [](E& e, A&, Id s) { return Text(e.addToHiddenSet(s, I)); }},
    {37, "passesHiddenSetFilter", "true",
     [](E& e, A&, Id s) { return Text(e.passesHiddenSetFilter(s, I)); }},
    {38, "inHiddenSetFilter", "true", [](E& e, A&, Id s) { return Text(e.inHiddenSetFilter(s, I)); }},
    {39, "hiddenSetCount", "0", [](E& e, A&, Id s) { return Text(e.hiddenSetCount(s)); }},
    {40, "numHiddenSobInstances", "0",
     [](E& e, A&, Id s) { return Text(e.numHiddenSobInstances(s)); }},
    {41, "sobInstanceSelected", "false",
     [](E& e, A&, Id s) { return Text(e.sobInstanceSelected(s, I)); }},
    {42, "selectionSetEmpty", "true", [](E& e, A&, Id s) { return Text(e.selectionSetEmpty(s)); }},
    {43, "singleNonAggregateSobInstanceIdInSelectionSet", "-1",
     [](E& e, A&, Id s) { return Text(e.singleNonAggregateSobInstanceIdInSelectionSet(s)); }},
    {44, "selectionSetSobInstanceId", "-1",
     [](E& e, A&, Id s) { return Text(e.selectionSetSobInstanceId(s, 0)); }},
    {45, "singleNonAggregateOrCakeOrChainSobInstanceIdInSelectionSet", "-1",
     [](E& e, A& a, Id s) {
         // Failure shows as the id -1 and not as a Result. The number passed by address must keep
         // its 0.
         return Text(e.singleNonAggregateOrCakeOrChainSobInstanceIdInSelectionSet(s, &a.number));
     }},
    {46, "clearSelectionSet", "1", [](E& e, A&, Id s) { return Text(e.clearSelectionSet(s)); }},
    {47, "removeFromSelectionSet", "1",
     [](E& e, A&, Id s) { return Text(e.removeFromSelectionSet(s, I, false, false)); }},
    {48, "addListToSelectionSet", "1",
     [](E& e, A& a, Id s) { return Text(e.addListToSelectionSet(s, a.tree, false, false)); }},
    {49, "addToSelectionSet", "1",
     [](E& e, A&, Id s) { return Text(e.addToSelectionSet(s, I, false, false)); }},
    {50, "getSelectionSet", "null", [](E& e, A&, Id s) { return Text(e.getSelectionSet(s)); }},
    {52, "cameraX", "0.0", [](E& e, A&, Id s) { return Text(e.cameraX(s)); }},
    {53, "minimumViewerDistance", "0.0",
     [](E& e, A&, Id s) { return Text(e.minimumViewerDistance(s)); }},
    {54, "setMinimumViewerDistance", "1",
     [](E& e, A&, Id s) { return Text(e.setMinimumViewerDistance(s, -10)); }},
    {55, "setCameraX", "1", [](E& e, A&, Id s) { return Text(e.setCameraX(s, 5)); }},
    {64, "setActiveShow", "1", [](E& e, A&, Id s) { return Text(e.setActiveShow(s)); }},
    {65, "closeShow", "1", [](E& e, A&, Id s) { return Text(e.closeShow(s)); }},
    {67, "markShowChanged", "1", [](E& e, A&, Id s) { return Text(e.markShowChanged(s)); }},
    {68, "showChangeCount", "0", [](E& e, A&, Id s) { return Text(e.showChangeCount(s)); }},
    {69, "newSerializedShow", "1",
     [](E& e, A& a, Id s) {
         // The row expects the failure value 1 and so has no text to give back. EngineState makes
         // the same call for the open show, where it can succeed, and frees the buffer there.
         char* bytes = nullptr;
         return Text(e.newSerializedShow(s, a.tree, &bytes, &a.number));
     }},
    {71, "showExists", "false", [](E& e, A&, Id s) { return Text(e.showExists(s)); }},
    {72, "alwaysFalseForShow", "false", [](E& e, A&, Id s) { return Text(e.alwaysFalseForShow(s)); }},
    // A failed request, which completes at once with the reason.
    {73, "addInsertRequest", "ready, 1 {NoActiveShow} No active show.\n",
     [](E& e, A& a, Id s) {
         // Unlike the other slots, this one hands out a request even for an unknown show, and the
         // failure arrives when that request is completed. The row therefore follows the request
         // to its end with the id it was given, not with a fixed one.
         const RequestId request = e.addInsertRequest(s, 1, 0, nullptr, nullptr, 0, false,
                                                      a.vector, 0, false, 2400, -1, true, false,
                                                      0, -1, 0, L"");
         // Asked in a statement of its own, before the request is completed. C++ does not fix the
         // order in which the operands of + are evaluated, so joining all the calls in one
         // expression could complete the request first.
         const std::string ready = e.insertRequestReady(s, request) ? "ready, " : "waiting, ";
         // A local buffer, for two reasons. The expected message has 31 characters plus a
         // terminator and would not fit in the 8 of the shared buffer, and writing there would
         // break the later check that no failure wrote an output.
         wchar_t message[64] = {};
         // Fills the message, so it has to run before the next line converts it to narrow text for
         // the comparison.
         const Result result = e.completeInsertRequest(s, request, message, 64);
         return ready + Text(result) + " " + AsciiFromWcs(message);
     }},
    {74, "insertRequestReady", "false", [](E& e, A&, Id s) { return Text(e.insertRequestReady(s, 1)); }},
    {75, "completeInsertRequest", "1 {BadInsertRequest} Bad RequestId for on completeInsertRequest().\n",
     [](E& e, A&, Id s) {
         // Larger than the buffer of the addInsertRequest row because the text is longer: 65
         // characters with the final line break, 66 with the terminator, which 64 could not hold.
         wchar_t message[80] = {};
         // The result is kept in a variable so that the message is filled before the return
         // statement reads it.
         const Result result = e.completeInsertRequest(s, 1, message, 80);
         return Text(result) + " " + AsciiFromWcs(message);
     }},
    {76, "insertRequestResult", "1",
     [](E& e, A& a, Id s) {
         // For a request that does not exist the call answers 1 and leaves alone all six outputs,
         // which share three variables.
         return Text(e.insertRequestResult(s, 1, &a.tree, &a.number, &a.flag, &a.flag, &a.number,
                                           &a.number));
     }},
    {77, "setInsertRequestOptions", "1",
     [](E& e, A& a, Id s) {
         return Text(e.setInsertRequestOptions(s, 1, a.tree, 0, false, false, 0, 0));
     }},
    {78, "viewOrigin", "(0.0, 0.0)", [](E& e, A&, Id s) { return Text(e.viewOrigin(s)); }},
    {79, "screenPointAtDepth", "(0.0, 0.0)",
     [](E& e, A&, Id s) { return Text(e.screenPointAtDepth(s, -20)); }},
    {81, "projectToScreen", "1",
     [](E& e, A& a, Id s) { return Text(e.projectToScreen(s, &a.view, &a.windowPoint, &a.pixmap)); }},
    {82, "viewClientRect", "1",
     [](E& e, A& a, Id s) {
         // Slot 80 is left out before these rows because it works on the active show and takes no
         // id. The size 512 by 640 is a fixed input here; the position and size behind the two
         // pointers are outputs.
         return Text(e.viewClientRect(s, &a.windowPoint, &a.windowSize, WindowSize{512, 640}));
     }},
    {83, "posFromClientPos", "1",
     [](E& e, A& a, Id s) {
         return Text(e.posFromClientPos(s, &a.point, a.windowPoint, WindowSize{512, 640}));
     }},
    {84, "clientPosOfLaunchPoint", "1",
     [](E& e, A& a, Id s) { return Text(e.clientPosOfLaunchPoint(s, a.vector, &a.point)); }},
    {85, "clientOffsetFromPos", "(0.0, 0.0)",
     [](E& e, A& a, Id s) { return Text(e.clientOffsetFromPos(s, a.windowPoint, 0)); }},
    {86, "windowPosFromPos", "1",
     [](E& e, A& a, Id s) { return Text(e.windowPosFromPos(s, a.point, &a.point)); }},
    {87, "windowPosFromClientPos", "1",
     [](E& e, A& a, Id s) { return Text(e.windowPosFromClientPos(s, a.point, &a.windowPoint)); }},
    {88, "posAtDepthUnderPos", "1",
     [](E& e, A& a, Id s) { return Text(e.posAtDepthUnderPos(s, -20, a.point, &a.vector)); }},
    {89, "posVectorAtDepthUnderPos", "(0.0, 0.0, 0.0)",
     [](E& e, A& a, Id s) { return Text(e.posVectorAtDepthUnderPos(s, -20, a.point)); }},
    {90, "clientPosFromPos", "1",
     [](E& e, A& a, Id s) { return Text(e.clientPosFromPos(s, a.vector, &a.point)); }},
    {91, "roundedClientPosFromWorldPos", "1",
     [](E& e, A& a, Id s) {
         return Text(e.roundedClientPosFromWorldPos(s, a.vector, &a.windowPoint));
     }},
    {97, "beginDragSobInstance", "1",
     [](E& e, A&, Id s) { return Text(e.beginDragSobInstance(s, I, true, 1)); }},
    {104, "nearestSobInstancePoint", "1",
     [](E& e, A& a, Id s) {
         // Takes the show id that slot 80 lacks, and otherwise fails in the same way: the answer
         // is 1, with the shared point as both input and output.
         return Text(e.nearestSobInstancePoint(s, a.point, 1, false, &a.number, &a.number,
                                               &a.point, &a.number, &a.number, &a.point));
     }},
    {105, "launchPositionGeometry", "1",
     [](E& e, A& a, Id s) {
         // The pixmap goes in, but the row reports the Result alone. Whether the pixels were
         // spared is checked once, at the end of the test.
         return Text(e.launchPositionGeometry(a.pixmap, s, I, false, true, 1, 20, 30, false));
     }},
    {106, "pixelsPerMeter", "1.0", [](E& e, A&, Id s) { return Text(e.pixelsPerMeter(s)); }},
    {107, "pixelsPerMeterAtDepth", "1.0",
     [](E& e, A&, Id s) { return Text(e.pixelsPerMeterAtDepth(s, -20)); }},
    {108, "clientBucketWidthAtPos", "1",
     [](E& e, A& a, Id s) { return Text(e.clientBucketWidthAtPos(s, a.vector, &a.real)); }},
    {109, "scriptUpdateCount", "0", [](E& e, A&, Id s) { return Text(e.scriptUpdateCount(s)); }},
    {110, "selectionSetUpdateCount", "0",
     [](E& e, A&, Id s) { return Text(e.selectionSetUpdateCount(s)); }},
    {111, "hiddenSetUpdateCount", "0",
     [](E& e, A&, Id s) { return Text(e.hiddenSetUpdateCount(s)); }},
    {112, "isPlaying", "false", [](E& e, A&, Id s) { return Text(e.isPlaying(s)); }},
    {113, "setActiveShowPlaying", "1",
     [](E& e, A&, Id s) { return Text(e.setActiveShowPlaying(s, true)); }},
    {116, "portraitAspect", "false", [](E& e, A&, Id s) { return Text(e.portraitAspect(s)); }},
    {117, "setPortraitAspect", "1", [](E& e, A&, Id s) { return Text(e.setPortraitAspect(s, true)); }},
    {120, "setRenderMode", "1", [](E& e, A&, Id s) { return Text(e.setRenderMode(s, 2)); }},
    {121, "renderMode", "0", [](E& e, A&, Id s) { return Text(e.renderMode(s)); }},
    {122, "setCameraTransition", "1",
     [](E& e, A&, Id s) { return Text(e.setCameraTransition(s, 1, 2, 3)); }},
    {124, "sceneHeight", "0.0", [](E& e, A&, Id s) { return Text(e.sceneHeight(s)); }},
    {125, "setSceneHeight", "1", [](E& e, A&, Id s) { return Text(e.setSceneHeight(s, 100)); }},
    {126, "setViewTarget", "1",
     [](E& e, A&, Id s) { return Text(e.setViewTarget(s, Vec3{1, 2, 3})); }},
    {127, "viewTarget", "(0.0, 0.0, 0.0)", [](E& e, A&, Id s) { return Text(e.viewTarget(s)); }},
    {131, "beginTopLevelIteration", "1",
     [](E& e, A&, Id s) { return Text(e.beginTopLevelIteration(s)); }},
    {136, "activeShowPlayheadPosition", "0",
     [](E& e, A&, Id s) { return Text(e.activeShowPlayheadPosition(s)); }},
    {137, "setActiveShowPlayheadPosition", "1",
     [](E& e, A&, Id s) { return Text(e.setActiveShowPlayheadPosition(s, 1800)); }},
    {138, "playerOption", "false", [](E& e, A&, Id s) { return Text(e.playerOption(s)); }},
    {139, "setPlayerOption", "1", [](E& e, A&, Id s) { return Text(e.setPlayerOption(s, true)); }},
    {141, "sobInstanceIsLaunched", "false",
     [](E& e, A&, Id s) { return Text(e.sobInstanceIsLaunched(s, I)); }},
    {142, "sobInstancePrefireTu", "1",
     [](E& e, A& a, Id s) { return Text(e.sobInstancePrefireTu(s, I, &a.number)); }},
    {143, "sobInstanceFromId", "1",
     [](E& e, A& a, Id s) { return Text(e.sobInstanceFromId(s, I, &a.instance)); }},
    {144, "sobInstanceLaunchTu", "1",
     [](E& e, A& a, Id s) { return Text(e.sobInstanceLaunchTu(s, I, &a.unsignedNumber)); }},
    {145, "sobInstanceAggregationRole", "1",
     [](E& e, A& a, Id s) { return Text(e.sobInstanceAggregationRole(s, I, &a.number)); }},
    {146, "rootSobInstanceIdFromSobInstanceId", "-1",
     [](E& e, A&, Id s) { return Text(e.rootSobInstanceIdFromSobInstanceId(s, I)); }},
    {147, "iconPreferences", "1",
     [](E& e, A& a, Id s) { return Text(e.iconPreferences(s, 1, L"", &a.number, &a.real)); }},
    {148, "removeUnusedSobDef", "1", [](E& e, A&, Id s) { return Text(e.removeUnusedSobDef(s, 1)); }},
    {149, "startRecordingVideo", "0",
     [](E& e, A&, Id s) {
         // Here 0 is the failure, unlike the slots that return a Result, where failure is 1. The
         // state compared at the end includes isRecording, so a recording that started in spite of
         // this answer would show.
         return Text(e.startRecordingVideo(s, 640, 1799, L"a.avi", L"", L"", L"", L"", 0, 0, false));
     }},
    {154, "setOverlayTrees", "1",
     [](E& e, A& a, Id s) { return Text(e.setOverlayTrees(s, a.tree, a.tree)); }},
    {155, "perInstanceStateText", "1",
     [](E& e, A& a, Id s) { return Text(e.perInstanceStateText(s, I, &a.text)); }},
    {156, "sobInstanceIteratorReset", "1",
     [](E& e, A&, Id s) { return Text(e.sobInstanceIteratorReset(s, 1)); }},
    {157, "sobInstanceIteratorRefreshGenerationNumber", "1",
     [](E& e, A&, Id s) { return Text(e.sobInstanceIteratorRefreshGenerationNumber(s)); }},
    {158, "sobInstanceIteratorLaunchPosId", "1",
     [](E& e, A& a, Id s) { return Text(e.sobInstanceIteratorLaunchPosId(s, &a.number)); }},
    {159, "sobInstanceIteratorGetSelected", "1",
     [](E& e, A& a, Id s) { return Text(e.sobInstanceIteratorGetSelected(s, &a.flag)); }},
    {160, "sobInstanceIteratorAggregationRole", "1",
     [](E& e, A& a, Id s) { return Text(e.sobInstanceIteratorAggregationRole(s, &a.number)); }},
    {161, "sobInstanceIteratorPerInstanceState", "1",
     [](E& e, A& a, Id s) { return Text(e.sobInstanceIteratorPerInstanceState(s, &a.text)); }},
    {162, "sobInstanceIteratorCueMarkerId", "1",
     [](E& e, A& a, Id s) { return Text(e.sobInstanceIteratorCueMarkerId(s, &a.number)); }},
    {163, "sobInstanceIteratorCueMarkerIdAndParent", "1",
     [](E& e, A& a, Id s) {
         // With an unknown show there is no iterator to read from, so both ids, which share one
         // variable, must stay unwritten.
         return Text(e.sobInstanceIteratorCueMarkerIdAndParent(s, &a.number, &a.number));
     }},
    {164, "sobInstanceIteratorParentSobInstanceId", "1",
     [](E& e, A& a, Id s) { return Text(e.sobInstanceIteratorParentSobInstanceId(s, &a.number)); }},
    {165, "sobInstanceIteratorCategoryInfo", "1",
     [](E& e, A& a, Id s) {
         return Text(e.sobInstanceIteratorCategoryInfo(s, &a.number, &a.unsignedNumber, &a.number,
                                                       &a.flag));
     }},
    {166, "sobInstanceIteratorSummary", "1",
     [](E& e, A& a, Id s) {
         // The widest of the iterator reads. Its six outputs fall on three shared variables, and
         // of these the number is checked for 0 after all rows have run.
         return Text(e.sobInstanceIteratorSummary(s, &a.number, &a.unsignedNumber, &a.number,
                                                  &a.flag, &a.number, &a.number));
     }},
    {167, "sobInstanceIteratorIdentity", "1",
     [](E& e, A& a, Id s) {
         return Text(e.sobInstanceIteratorIdentity(s, &a.number, &a.flag, &a.number, &a.number));
     }},
    {168, "sobInstanceIteratorIdAndGenerationNumber", "1",
     [](E& e, A& a, Id s) {
         return Text(e.sobInstanceIteratorIdAndGenerationNumber(s, &a.number, &a.number));
     }},
    {169, "sobInstanceIteratorSobInstanceId", "1",
     [](E& e, A& a, Id s) { return Text(e.sobInstanceIteratorSobInstanceId(s, &a.number)); }},
    {170, "sobInstanceIteratorSobInstance", "1",
     [](E& e, A& a, Id s) { return Text(e.sobInstanceIteratorSobInstance(s, &a.instance)); }},
    {171, "sobInstanceIteratorFireworkInfo", "1",
     [](E& e, A& a, Id s) { return Text(e.sobInstanceIteratorFireworkInfo(s, &a.info)); }},
    {172, "sobInstanceIteratorNext", "nothing",
     [](E& e, A&, Id s) {
         // With no result to compare, the row itself shows that the call returns for an unknown
         // show. The comparison of the engine's state after the loop covers effects on the open
         // show.
         e.sobInstanceIteratorNext(s);
         return std::string("nothing");
     }},
    {173, "getLaunchInfoFromPrecursor", "1",
     [](E& e, A&, Id s) { return Text(e.getLaunchInfoFromPrecursor(s, I, 0, nullptr, 1)); }},
    {180, "simulatorSetting", "0", [](E& e, A&, Id s) { return Text(e.simulatorSetting(s)); }},
    {181, "setSimulatorSetting", "1",
     [](E& e, A&, Id s) { return Text(e.setSimulatorSetting(s, 3)); }},
    {188, "setMusic", "1",
     [](E& e, A&, Id s) { return Text(e.setMusic(s, internSymbol(L"Thump.wav"))); }},
    {189, "getMusic", "null", [](E& e, A&, Id s) { return Text(e.getMusic(s)); }},
    {190, "getMusicDuration", "1", [](E& e, A&, Id s) { return Text(e.getMusicDuration(s)); }},
    {191, "setBackgroundImage", "1",
     [](E& e, A&, Id s) { return Text(e.setBackgroundImage(s, internSymbol(L"Night.jpg"))); }},
    {192, "getBackgroundImage", "null",
     [](E& e, A&, Id s) { return Text(e.getBackgroundImage(s)); }},
    {193, "readRecordedAudio", "1",
     [](E& e, A& a, Id s) {
         // Borrows the text buffer as bytes, which C++ permits for an unsigned char pointer. The 4
         // passed as the last argument stays well inside its 8 wide characters, and bytes stored
         // at the start would turn up in the check of the first element.
         return Text(e.readRecordedAudio(s, 0, 90, reinterpret_cast<uint8_t*>(a.buffer), 4));
     }},
};

// The overload for the second table, chosen by the type of the row, with the same "slot name:
// answer" form. The prefix does not say which unknown id was in use.
std::string Labelled(const ShowRow& row, const std::string& answer) {
    return std::to_string(row.slot) + " " + row.name + ": " + answer;
}

// What the engine holds of its one open show, as text, so that any change shows.
std::string EngineState(FireWindow& engine, ShowId show) {
    // Starts as null, so the pointer has a defined value when it reaches FreeCharBuffer even if
    // the call fails and writes nothing.
    char* bytes = nullptr;
    int32_t length = 0;
    // The string is built from pointer and length, so the text needs no terminator. If the show
    // cannot be written as text, the state says "no text", and a show that becomes unreadable
    // between two snapshots still makes them differ.
    std::string state = engine.newSerializedShow(show, nullptr, &bytes, &length) == Ok
                            ? std::string(bytes, static_cast<size_t>(length))
                            : std::string("no text");
    // Must come after the string above has copied the bytes. It runs whether or not the call
    // succeeded.
    FreeCharBuffer(&bytes);
    // Covers the engine as a whole: closing the open show by mistake changes the count, and making
    // another show active changes the id.
    state += " shows " + Text(engine.numOpenShows()) + " active " + Text(engine.activeShowId());
    // An undo that reached the open show would move a record from one count to the other, even
    // where the text of the show stays the same. The hidden set is counted because the rows both
    // add to it and clear it.
    state += " undo " + Text(engine.numUndoRecords(show)) + " redo " +
             Text(engine.numRedoRecords(show)) + " hidden " + Text(engine.hiddenSetCount(show));
    // These count updates instead of describing contents. Where one row changes something and a
    // later one reverses it, the contents agree again, but a count that has gone up does not.
    state += " selection " + Text(engine.selectionSetUpdateCount(show)) + " script " +
             Text(engine.scriptUpdateCount(show)) + " changes " +
             Text(engine.showChangeCount(show));
    // The rows try to set these to a camera of 5, a playhead of 1800, an option of true and a
    // setting of 3. A call that took the open show for the unknown one would leave, for example,
    // "playhead 1800" in the later text.
    state += " camera " + Text(engine.cameraX(show)) + " playhead " +
             Text(engine.activeShowPlayheadPosition(show)) + " option " +
             Text(engine.playerOption(show)) + " bar " + Text(engine.simulatorSetting(show));
    // The rows for copy, paste and startRecordingVideo could leave traces here that the text of
    // the show does not hold.
    state += " copy " + Text(engine.copyBufferHasItems(show)) + " recording " +
             Text(engine.isRecording());
    return state;
}

}  // namespace

// Every show operation of the engine given an id that no open show has gives its failure value
// and changes nothing: neither the open show nor the engine. The id is that of a show closed
// before, which an operation must not mistake for the open one.
TEST(FireWindowShowOperationsOfAShowNotOpen) {
    FireWindow engine;
    // Comes before the first newShow, since the shows are made on an engine that has been set up.
    engine.initEngine(nullptr, 512, 640, 1);
    // Created before the other show and closed after it. While both are open their ids must
    // differ, so the id closed below cannot be the one the open show has.
    const ShowId closed = engine.newShow(94);
    const ShowId open = engine.newShow(94);
    // From here on the id is stale. The closeShow row later passes it again and expects 1, so the
    // same call on the same id succeeds once and then fails.
    CHECK_EQUAL(Ok, engine.closeShow(closed));
    // Gives the open show an undo record, so the undo, redo and combine rows would have something
    // to work on if they reached it by mistake. It is pushed before the snapshot and so belongs to
    // the expected state.
    CHECK_EQUAL(Ok, engine.pushEmptyUndoRecord(open));
    // Taken after the last intended change to the open show. A change made between this line and
    // the loop would be reported as damage done by the rows.
    const std::string before = EngineState(engine, open);
    // Shared by both passes over the table, so an output written in the first would still be seen
    // by the checks after the second.
    Arguments arguments;
    // Two kinds of unknown id: one that was valid until a moment ago, and the null id, which named
    // no show at any time. An engine that handled just one of them would fail in the other pass.
    for (const ShowId unknown : {closed, ShowIdNull}) {
        for (const ShowRow& row : kShowRows) {
            CHECK_EQUAL(Labelled(row, row.expected).c_str(),
                        Labelled(row, row.call(engine, arguments, unknown)).c_str());
        }
    }
    // Compared once, after both passes. A difference shows that some row changed the engine but
    // not which one; the words in the state text, such as "undo" or "camera", tell where to look.
    CHECK_EQUAL(before.c_str(), EngineState(engine, open).c_str());
    // No failure wrote an output.
    CHECK(arguments.tree == nullptr);
    // Slots 143 and 170 passed the address of this pointer, once for each unknown id.
    CHECK(arguments.instance == nullptr);
    CHECK_EQUAL(0, arguments.number);
    // The rows that expect a message use local buffers, so nothing should have been written here,
    // neither text nor the audio bytes of slot 193.
    CHECK_EQUAL(0, arguments.buffer[0]);
    // In the first test the drawing rows report the pixels themselves. No row of this table does,
    // so this one check stands for slots 81 and 105, which were given the pixmap.
    CHECK_EQUAL("untouched", arguments.pixmapState().c_str());
}
