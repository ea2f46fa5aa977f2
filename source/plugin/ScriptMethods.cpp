// ScriptMethods: the one table of the scriptable object's methods. The plug-in's own methods (the
// PDF documents among them) and the application's operations that the page reaches in a form of its
// own come first, written out; then every other operation of the application whose arguments and
// result are numbers, truth values and texts, bound by its name (ScriptBinding). Operations the
// page must not call (the application's release and its timer tick), and those whose arguments are
// no script values (pixmaps, positions, trees, the engine), have no method.
#include <array>

#include "app/FireworksAppApi.h"
#include "plugin/ScriptBinding.h"
#include "plugin/ScriptMethod.h"
#include "plugin/ScriptMethodHandlers.h"
#include "plugin/ScriptableObject.h"

namespace {

using enum ScriptType;

// Builds, at compile time, the array that decides which names a page can invoke and what each
// takes, gives back and runs. The type lists stand first and at namespace scope because a
// ScriptMethod holds a span over its list, not a copy, so a list must last as long as the table.
// Rows written out name their list, result and handler; rows made with APP_METHOD take all three
// from a member of FireworksAppApi. ScriptMethods hands out the whole array and FindScriptMethod a
// single row.
constexpr ScriptType kInt[] = {Int32};
constexpr ScriptType kBool[] = {Boolean};
constexpr ScriptType kText[] = {String};
// The order inside a list is the order of the page's arguments. With kIntText in its place,
// addOpenShowRequest("a", 1) would be refused with "addOpenShowRequest requires INT32 at position
// 0".
constexpr ScriptType kTextInt[] = {String, Int32};
constexpr ScriptType kIntText[] = {Int32, String};
constexpr ScriptType kThreeInts[] = {Int32, Int32, Int32};
constexpr ScriptType kTwoTextsInt[] = {String, String, Int32};
constexpr ScriptType kInsert[] = {Int32, Int32, Int32, Int32, String, String};
// The Number at position 4 takes 1 as well as 1.0, while the Int32 at position 5 refuses 0.0,
// because Fits goes by the variant's tag and not by whether the value is whole.
constexpr ScriptType kIcon[] = {Int32, Int32, String, String, Number, Int32};
constexpr ScriptType kIconData[] = {Int32, Int32, Number};
constexpr ScriptType kNumber[] = {Number};
constexpr ScriptType kPoint[] = {Number, Number};
constexpr ScriptType kTextAt[] = {Number, Number, String};
constexpr ScriptType kCurve[] = {Number, Number, Number, Number, Number, Number};
constexpr ScriptType kBox[] = {Number, Number, Number, Number};

// None of these four sets orNull, so the signature of a row written out does not end in " or
// null". A bound row can: variationString reads "-> STRING or null".
constexpr ScriptResultType kVoid{ScriptType::Void, false};
constexpr ScriptResultType kBoolean{ScriptType::Boolean, false};
constexpr ScriptResultType kInteger{ScriptType::Int32, false};
constexpr ScriptResultType kString{ScriptType::String, false};

// One token gives both the member pointer and, through #operation, the name the page calls.
// Renaming a member of FireworksAppApi therefore renames the page's method as well, and the
// member's capitals are kept: GetFireworkInfo is called with its capital G.
#define APP_METHOD(operation) BoundScriptMethod<&FireworksAppApi::operation>(#operation)

// std::to_array counts the rows, so adding one needs no size to be changed. In a row written out,
// {} is an empty span, for a method that takes no arguments, and the type list must agree with the
// positions its handler reads, since the check before the call goes by the list alone. For
// example, the row of "log" accepts one STRING and reads "log(STRING) -> VOID" in the method list.
// Names must differ, because a second row of the same name could not be found.
constexpr auto kScriptMethods = std::to_array<ScriptMethod>({
    // The plug-in's own.
    {"renderPosterImages", kThreeInts, kVoid, &RunRenderPosterImages},
    {"readPosterImagesPosition", kInt, kInteger, &RunReadPosterImagesPosition},
    {"readPosterImagesData", kInt, kString, &RunReadPosterImagesData},
    {"log", kText, kVoid, &RunLog},
    {"getLogData", {}, kString, &RunGetLogData},
    {"runTestSuite", {}, kVoid, &RunRunTestSuite},
    {"setUserInteractionMode", kInt, kVoid, &RunSetUserInteractionMode},
    {"setPluginShouldUpdateCursor", kBool, kVoid, &RunSetPluginShouldUpdateCursor},
    {"pdfStartDocument", {}, kVoid, &RunPdfStartDocument},
    {"pdfSetEncoderName", kText, kVoid, &RunPdfSetEncoderName},
    {"pdfLoadFontFromFile", kText, kVoid, &RunPdfLoadFontFromFile},
    {"pdfStartPage", kPoint, kVoid, &RunPdfStartPage},
    {"pdfSetFontName", kText, kVoid, &RunPdfSetFontName},
    {"pdfBeginText", {}, kVoid, &RunPdfBeginText},
    {"pdfEndText", {}, kVoid, &RunPdfEndText},
    {"pdfTextOut", kTextAt, kVoid, &RunPdfTextOut},
    {"pdfSaveDocument", kText, kVoid, &RunPdfSaveDocument},
    {"pdfMoveTo", kPoint, kVoid, &RunPdfMoveTo},
    {"pdfLineTo", kPoint, kVoid, &RunPdfLineTo},
    {"pdfCurveTo", kCurve, kVoid, &RunPdfCurveTo},
    {"pdfRectangle", kBox, kVoid, &RunPdfRectangle},
    {"pdfSetLineWidth", kNumber, kVoid, &RunPdfSetLineWidth},
    {"pdfSetStrokeColor", kThreeInts, kVoid, &RunPdfSetStrokeColor},
    {"pdfSetFillColor", kThreeInts, kVoid, &RunPdfSetFillColor},
    {"pdfStroke", {}, kVoid, &RunPdfStroke},
    {"pdfFill", {}, kVoid, &RunPdfFill},
    // The application's and the engine's, in the page's form.
    {"setActiveShowPlaying", kInt, kVoid, &RunSetActiveShowPlaying},
    {"activeShowPlaying", {}, kBoolean, &RunActiveShowPlaying},
    {"newSerializedShow", {}, kString, &RunNewSerializedShow},
    {"addOpenShowRequest", kTextInt, kInteger, &RunAddOpenShowRequest},
    {"completeOpenShowRequest", kInt, kInteger, &RunCompleteOpenShowRequest},
    {"openTempShow", kTwoTextsInt, kInteger, &RunOpenTempShow},
    {"setMusic", kText, kInteger, &RunSetMusic},
    {"setBackgroundImage", kIntText, kInteger, &RunSetBackgroundImage},
    {"setLocalizerTranslations", kText, kInteger, &RunSetLocalizerTranslations},
    {"addInsertRequest", kInsert, kInteger, &RunAddInsertRequest},
    {"insertRequestReady", kInt, kBoolean, &RunInsertRequestReady},
    {"completeInsertRequest", kInt, kBoolean, &RunCompleteInsertRequest},
    {"completeIconInsertRequest", kInt, kBoolean, &RunCompleteIconInsertRequest},
    {"addIconRenderRequest", kIcon, kInteger, &RunAddIconRenderRequest},
    {"completeIconRenderRequest", kIconData, kString, &RunCompleteIconRenderRequest},
    {"fireMenuEvent", kText, kVoid, &RunFireMenuEvent},
    // The application's, by name.
    APP_METHOD(eventPending),
    APP_METHOD(noteEditOperation),
    APP_METHOD(resetLocalizer),
    APP_METHOD(newShow),
    APP_METHOD(closeShow),
    APP_METHOD(numOpenShows),
    APP_METHOD(activeShowId),
    APP_METHOD(setActiveShow),
    APP_METHOD(showChangeCount),
    APP_METHOD(openShowRequestReady),
    APP_METHOD(getPathname),
    APP_METHOD(showPathname),
    APP_METHOD(showAttributeValue),
    APP_METHOD(setEphemeralProperty),
    APP_METHOD(heightsConstrainedByCaliber),
    APP_METHOD(randomnessInBurstTimes),
    APP_METHOD(firingSystemUnitAddressesInVoiceCues),
    APP_METHOD(setBirdsEyeViewOn),
    APP_METHOD(playheadTimelineFraction),
    APP_METHOD(getMusic),
    APP_METHOD(getPrerollImage),
    APP_METHOD(getEndrollImage),
    APP_METHOD(getLogoImage),
    APP_METHOD(undo),
    APP_METHOD(redo),
    APP_METHOD(numUndoRecords),
    APP_METHOD(selectedEditableSobInstanceId),
    APP_METHOD(singleNonAggregateSobInstanceIdInSelectionSet),
    APP_METHOD(singleNonAggregateOrCakeOrChainSobInstanceIdInSelectionSet),
    APP_METHOD(selectionSetSobInstanceId),
    APP_METHOD(rootSobInstanceIdFromSobInstanceId),
    APP_METHOD(selectionSetEmpty),
    APP_METHOD(clearSelectionSet),
    APP_METHOD(addToSelectionSet),
    APP_METHOD(removeFromSelectionSet),
    APP_METHOD(copy),
    APP_METHOD(paste),
    APP_METHOD(makeChain),
    APP_METHOD(aggregateSelectedItemsAsCake),
    APP_METHOD(breakApartCakeOrChain),
    APP_METHOD(convertToInsertedFactoryFireworks),
    APP_METHOD(sobDefId),
    APP_METHOD(variationString),
    APP_METHOD(redactedVariationString),
    APP_METHOD(variationStringTemplate),
    APP_METHOD(setFireworkIdAndVariationStringFromAggregateVariationString),
    APP_METHOD(setPerInstanceState),
    APP_METHOD(perInstanceState),
    APP_METHOD(sobInstancePrefireTu),
    APP_METHOD(sobInstanceLaunchTu),
    APP_METHOD(sobInstanceAggregationRole),
    APP_METHOD(sobInstanceParentSobInstanceId),
    APP_METHOD(sobInstanceHasMortarCompatibleCategory),
    APP_METHOD(setSobInstanceLaunchAngle),
    APP_METHOD(setSobInstanceLaunchPos),
    APP_METHOD(setSobInstanceCueMarkerId),
    APP_METHOD(setSobInstanceLaunchTu),
    APP_METHOD(getLaunchInfoFromPrecursor),
    APP_METHOD(updateCurrentLaunchPosition),
    APP_METHOD(cueMarkerIdToCueMarkerNumberMap),
    APP_METHOD(cueMarkerNumberFromCueMarkerId),
    APP_METHOD(sobInstanceIteratorReset),
    APP_METHOD(sobInstanceIteratorNext),
    APP_METHOD(sobInstanceIteratorSobInstanceId),
    APP_METHOD(sobInstanceIteratorLaunchPosId),
    APP_METHOD(sobInstanceIteratorGetSelected),
    APP_METHOD(sobInstanceIteratorAggregationRole),
    APP_METHOD(sobInstanceIteratorParentSobInstanceId),
    APP_METHOD(sobInstanceIteratorRefreshGenerationNumber),
    APP_METHOD(GetFireworkInfo),
    APP_METHOD(iconRenderRequestReady),
    APP_METHOD(musicRequestProgress),
    APP_METHOD(completeMusicRequest),
    APP_METHOD(cancelMusicRequest),
    APP_METHOD(unimplementedTwoArgumentOperation),
    APP_METHOD(unimplementedThreeArgumentOperation),
    APP_METHOD(unimplementedFourArgumentOperation),
});

#undef APP_METHOD

}  // namespace

// The span looks into an array of static storage, so it and the rows behind it stay valid for the
// whole run and the caller frees nothing. Its order is the order of the rows above.
std::span<const ScriptMethod> ScriptMethods() {
    return kScriptMethods;
}

// Goes through the rows from the top and gives the first whose name is equal, capitals included:
// "undo" is found, "Undo" gives nullptr. The pointer leads into the table itself, so it stays
// valid and is not the caller's to free. A caller must test for nullptr before using it.
const ScriptMethod* FindScriptMethod(std::string_view name) {
    for (const ScriptMethod& method : kScriptMethods) {
        if (method.name == name) return &method;
    }
    return nullptr;
}
