// BuiltInFireworkDefs: one line per element of each definition list.
#include "definitions/BuiltInFireworkDefs.h"

// Definitions 0 and 2 differ only in their number.
#define FW_STAR_WITH_TRAIL_BODY                                                                  \
    L" (:launchPosition #(0.0 0.0 0.0) launchPosGui \"Launch position\")"                        \
    L" (:launchVelocity #(0.0 6.5 0.0) launchVelGui \"Launch velocity\")"                        \
    L" (:trailColor #(0xff 0x80 0x50) colorGui \"Trail color\")"                                 \
    L" (:trailDuration 7 durationGui 3 15 \"Trail length\")"                                     \
    L" (:trailIntensity 0x1c intensityGui 0x10 0x50 \"Trail intensity\")"                        \
    L" (:starDuration 40 durationGui 10 70 \"Star lifetime\")"                                   \
    L" (:starGravity -0.2 sliderGui -0.1 -1.0 \"Gravity\")"                                      \
    L" (:starWindResistance 0.05 sliderGui 0.0 0.1 \"Wind resistance\")"                         \
    L" (:starSizeAtEndOfLife 0.2 sliderGui 0.0 1.0 \"Star terminal momentum\")"                  \
    L" (maxVisibleSteps (+ :starDuration :trailDuration))"                                       \
    L" (numLaunches 1)"                                                                          \
    L" (launch 0 (shellDef 0) (position :launchPosition) (velocity :launchVelocity))"            \
    L" (numImageRendererDefs 1)"                                                                 \
    L" (imageRendererDef 0 (numLayers 1) (gammaCorrectionFactor 0.85) (layer 0 (sharpness 0.01)" \
    L" (insideRadius 0) (outsideRadius 0.6) (numPoints 0) (angleOffset 0) (shapeType ring)"      \
    L" (color :trailColor)))"                                                                    \
    L" (numTrailDefs 1)"                                                                         \
    L" (trailDef 0 (widthPixels 2) (numRenditions 16) (durationSteps :trailDuration)"            \
    L" (numVariations 1) (variation 0 (maxIntensity :trailIntensity)"                            \
    L" (firstFrameIntensityScale 0.5) (lastFrameIntensityScale 0.25) (imageRendererDef 0)))"     \
    L" (numShellDefs 1)"                                                                         \
    L" (shellDef 0 (numTrailEmitters 1) (numGerbs 0) (durationSteps :starDuration)"              \
    L" (gravity :starGravity) (windResistance :starWindResistance)"                              \
    L" (sizeAtEndOfLife :starSizeAtEndOfLife) (trailEmitter 0 (trailDef 0)"                      \
    L" (nose (min 4 :trailDuration)) (spread 0.0) (spacing 0.5) (offsetSteps 0)"                 \
    L" (randomOffsetSteps 0))))"

// With the starting values maxVisibleSteps comes to 40 + 7 = 47 steps. The trail emitter's nose is
// (min 4 :trailDuration), which is 4 for the starting trail of 7 but 3 when the trail is set to
// its lower bound of 3, so the nose is never longer than the trail.
const wchar_t* BuiltInFireworkDef0Text() {
    // The number ends the first literal and the body begins with a blank, so they join as
    // (fireworkDef 0 (:launchPosition. The body also brings the parenthesis that closes the
    // definition; one more here would unbalance the list.
    return L"(fireworkDef 0" FW_STAR_WITH_TRAIL_BODY;
}

const wchar_t* BuiltInFireworkDef2Text() {
    return L"(fireworkDef 2" FW_STAR_WITH_TRAIL_BODY;
}

#undef FW_STAR_WITH_TRAIL_BODY

// Definition 1 defines its labels inside the sections that use them.
const wchar_t* BuiltInFireworkDef1Text() {
    // The one launch names shellDef 1, which has no trail emitter but a gerb, and that gerb names
    // shellDef 0, the star with the trail. The sum at the head uses :fountainDuration,
    // :starDuration and :trailDuration before the nested lists that define them, so it can only be
    // worked out once those lists are known. With the starting values it gives 150 + 40 + 7 = 197
    // steps.
    return L"(fireworkDef 1"
           L" (maxVisibleSteps (+ :fountainDuration :starDuration :trailDuration))"
           L" (numLaunches 1)"
           L" (:launchPosition #(0.0 0.0 0.0) launchPosGui \"Launch position\")"
           L" (launch 0 (shellDef 1) (position :launchPosition)"
           L" (:launchVelocity #(0.0 6.5 0.0) launchVelGui \"Launch velocity\")"
           L" (velocity :launchVelocity))"
           L" (numTrailDefs 1)"
           L" (numImageRendererDefs 1)"
           L" (imageRendererDef 0 (gammaCorrectionFactor 0.85) (numLayers 1) (layer 0"
           L" (insideRadius 0) (outsideRadius 0.6) (numPoints 0) (sharpness 0.01) (angleOffset 0)"
           L" (shapeType ring) (:trailColor #(0xff 0x80 0x50) colorGui \"Trail color\")"
           L" (color :trailColor)))"
           L" (trailDef 0 (widthPixels 2) (numRenditions 16)"
           L" (:trailDuration 7 durationGui 3 15 \"Trail length\") (durationSteps :trailDuration)"
           L" (numVariations 1) (variation 0"
           L" (:trailIntensity 0x1c intensityGui 0x10 0x50 \"Trail intensity\")"
           L" (maxIntensity :trailIntensity) (firstFrameIntensityScale 0.5)"
           L" (lastFrameIntensityScale 0.25) (imageRendererDef 0)))"
           L" (numShellDefs 2)"
           L" (shellDef 0 (numTrailEmitters 1) (numGerbs 0)"
           L" (:starDuration 40 durationGui 10 70 \"Star lifetime\") (durationSteps :starDuration)"
           L" (:starGravity -0.2) (gravity :starGravity) (:starWindResistance 0.05)"
           L" (windResistance :starWindResistance) (:starSizeAtEndOfLife 0.2)"
           L" (sizeAtEndOfLife :starSizeAtEndOfLife) (trailEmitter 0 (trailDef 0)"
           L" (nose (min 4 :trailDuration)) (spread 0.0) (spacing 0.5) (offsetSteps 0)"
           L" (randomOffsetSteps 0)))"
           L" (shellDef 1 (numTrailEmitters 0) (numGerbs 1)"
           L" (:fountainDuration 150 durationGui 10 500 \"Fountain duration\")"
           L" (durationSteps :fountainDuration) (gravity 0.0) (windResistance 0.0)"
           L" (sizeAtEndOfLife 1.0) (gerb 0 (shellDef 0)"
           L" (:fountainHeight 6.4 fountainHeightGui 1.0 10.0 \"Fountain height\")"
           L" (speed :fountainHeight)"
           L" (:fountainWidthMin 30.0 fountainWidthGui 0.0 30.0 \"Fountain width\")"
           L" (waveConeAngleMin :fountainWidthMin)"
           L" (:fountainWidthMax 30.0 fountainWidthGui 0.0 30.0 \"Fountain width\")"
           L" (waveConeAngleMax :fountainWidthMax)"
           L" (:fountainIntensity 110 fountainIntensityGui 10 100 \"Fountain intensity\")"
           L" (emissionsPerSecond :fountainIntensity) (delaySteps 0)"
           L" (durationSteps :fountainDuration)"
           L" (:fountainAngle #(0.0 1.0 0.0) fountainUpGui \"Fountain angle\")"
           L" (up :fountainAngle))))";
}

// The items that hold other items. Their texts are stored in every show file's Script as
// they stand, so they are kept exactly, including entries the variation-parameter checker
// would refuse (a text field's () where a footnote would stand).
const wchar_t* BuiltInGroupDefText() {
    // Has no shell of its own: numShellDefs is 0 and the launch names shellDef -1. "Name" is the
    // starting value and not a caption, so a Group inserted without a name is called Name. The
    // :vdl label is only a parameter; no attribute in this text reads it.
    return L"(fireworkDef 42"
           L" (variationParameters (group \"Firework\""
           L" (:name \"Name\" textEditField \"{Group}Group\" ())"
           L" (:vdl \"None\" textEditField \"{XXX}VDL\" ())))"
           L" (:launchPosition #(0.0 0.0 0.0))"
           L" (:launchVelocity #(0.0 0.0 0.0))"
           L" (:maxVisibleSteps 1)"
           L" (maxVisibleSteps :maxVisibleSteps)"
           L" (name :name)"
           L" (numLaunches 1)"
           L" (numShellDefs 0)"
           L" (launch 0 (shellDef -1) (position :launchPosition) (velocity :launchVelocity)))";
}

// The Icon group of the Cake and the Chain.
#define FW_ICON_GROUP                                                                   \
    L" (group \"{Icon}Icon\""                                                           \
    L" (:snapshotPostPrefireDelay 3.0 durationSlider \"{SnapshotDelay}Snapshot delay\"" \
    L" \"{Seconds}(seconds)\" 1.0 10.0 3.0)"                                            \
    L" (:snapshotPixelsPerMeter 1.0 durationSlider \"{SnapshotZoom}Snapshot zoom\""     \
    L" \"{0=auto}(0.0 = auto)\" 0.3 1.5 1.0))"

// One balanced entry with a leading blank, so it can be pasted inside a parameter group.
// FW_DEVICE_ATTRIBUTES multiplies the value by 20 to get prefireSteps: 1.5 gives 30 steps.
#define FW_PREFIRE_ENTRY \
    L" (:prefire 0.0 floatSlider \"{Prefire}Prefire\" \"{0=auto}(0.0 = auto)\" 0.0 10.0 0.0)"

// The starting value has the shape that CaliberText writes, metres, a blank and a name, so its
// leading number can be read back as 0. The Cake puts the entry in its Firework group, the Chain
// in its Product group.
#define FW_CALIBER_ENTRY L" (:caliber \"0.0 N/A\" caliberPicker \"{Caliber}Caliber\" \"\" ())"

// The attributes that the Cake and the Chain both read from their labels.
#define FW_DEVICE_ATTRIBUTES                                      \
    L" (iconSnapshotDelaySteps (* :snapshotPostPrefireDelay 20))" \
    L" (iconSnapshotPixelsPerMeter :snapshotPixelsPerMeter)"      \
    L" (prefireSteps (* :prefire 20))"                            \
    L" (maxVisibleSteps :maxVisibleSteps)"                        \
    L" (name :name)"                                              \
    L" (caliber :caliber)"                                        \
    L" (productIdentifier :productIdentifier)"                    \
    L" (vendorIdentifier :vendorIdentifier)"                      \
    L" (cost :cost)"

// The launch that the Cake and the Chain end with.
#define FW_DEVICE_LAUNCH \
    L" (numLaunches 1)"  \
    L" (numShellDefs 0)" \
    L" (launch 0 (shellDef -1) (position :launchPosition) (velocity :launchVelocity)))"

// FW_DEVICE_ATTRIBUTES reads nine labels, and each needs a definition in this text.
// :productIdentifier, :vendorIdentifier and :cost are therefore defined as plain empty labels
// outside the parameter groups, where the Chain has text fields for them.
const wchar_t* BuiltInCakeDefText() {
    // The macros for the entries and the Icon group are balanced, so the two lone parentheses
    // matter: the one before FW_ICON_GROUP closes the Firework group, the one after it closes
    // variationParameters. In the category menu a symbol comes before its caption, so fountains
    // goes with Other and multishot with Candles. FW_DEVICE_LAUNCH has to stand last, because its
    // final parenthesis closes the whole definition.
    return L"(fireworkDef 44"
           L" (variationParameters (group \"Firework\""
           L" (:name \"Cake\" textEditField \"{Name}Name\" ())"
           L" (:category shells menu \"{Category}Category\" shells \"{Shells}Shells\""
           L" comets \"{Comets}Comets\" mines \"{Mines}Mines\" fountains \"{Other}Other\""
           L" multishot \"{Candles}Candles\" cakes \"{Cakes}Cakes\" cakes)" FW_CALIBER_ENTRY
               FW_PREFIRE_ENTRY L")" FW_ICON_GROUP L")"
           L" (:productIdentifier \"\")"
           L" (:vendorIdentifier \"\")"
           L" (:cost \"\")"
           L" (:notes \"\")"
           L" (:launchPosition #(0.0 0.0 0.0))"
           L" (:launchVelocity #(0.0 0.0 0.0))"
           L" (:maxVisibleSteps 1)"
           L" (:devicesPerPiece 0)"
           L" (devicesPerPiece :devicesPerPiece)"
           FW_DEVICE_ATTRIBUTES
           L" (notes :notes)"
           L" (category :category)" FW_DEVICE_LAUNCH;
}

// The Chain has no category, notes or devicesPerPiece attribute, so those stay out of the shared
// macro; moving them into it would make this text name labels that it does not define.
const wchar_t* BuiltInChainDefText() {
    return L"(fireworkDef 45"
           L" (variationParameters (group \"Firework\""
           L" (:name \"Chain\" textEditField \"{Name}Name\" ())" FW_PREFIRE_ENTRY L")" FW_ICON_GROUP
           L" (group \"{Product}Product\""
           L" (:productIdentifier \"\" textEditField \"{Product#}Product#\" \"\" ())"
           L" (:vendorIdentifier \"\" textEditField \"{Vendor#}Vendor#\" \"\" ())"
           L" (:cost \"\" textEditField \"{Cost}Cost\" \"\" ())" FW_CALIBER_ENTRY L"))"
           L" (:launchPosition #(0.0 0.0 0.0))"
           L" (:launchVelocity #(0.0 0.0 0.0))"
           L" (:maxVisibleSteps 1)"
           FW_DEVICE_ATTRIBUTES FW_DEVICE_LAUNCH;
}

#undef FW_ICON_GROUP
#undef FW_PREFIRE_ENTRY
#undef FW_CALIBER_ENTRY
#undef FW_DEVICE_ATTRIBUTES
#undef FW_DEVICE_LAUNCH

// The # operator turns the argument's spelling into a narrow literal, which becomes wide when it
// joins its L neighbours. The arguments must therefore be plain numbers: passing BuiltInFirstSeed
// would put that name into the text instead of 131.
#define FW_INSTANCE(definition, seed) \
    L"(fireworkInstance (fireworkDef " #definition L") (randomSeed " #seed L")"          \
    L" (:launchPosition #(-20.0 0.0 0.0)))"
// The seeds must rise without gaps from BuiltInFirstSeed to BuiltInLastSeed, because the lookup
// uses a seed's distance from the first as its index.
#define FW_INSTANCES_OF(definition)                                                               \
    {                                                                                             \
        FW_INSTANCE(definition, 131), FW_INSTANCE(definition, 132), FW_INSTANCE(definition, 133), \
            FW_INSTANCE(definition, 134), FW_INSTANCE(definition, 135)                            \
    }

namespace {

// Both ends count, so this is 135 - 131 + 1 = 5.
constexpr int32_t kSeeds = BuiltInLastSeed - BuiltInFirstSeed + 1;
// A row is a definition number, a column a seed. Raising BuiltInLastSeed without adding a text to
// FW_INSTANCES_OF would still compile and leave null pointers at the end of each row; lowering it
// would give too many initializers and fail to compile.
constexpr const wchar_t* kInstanceTexts[3][kSeeds] = {
    FW_INSTANCES_OF(0),
    FW_INSTANCES_OF(1),
    FW_INSTANCES_OF(2),
};

}  // namespace

const wchar_t* BuiltInFireworkInstanceText(int32_t sobDefId, int32_t seed) {
    // Both arguments are signed and become indices, so both ends of each range are tested before
    // the table is read.
    if (sobDefId < 0 || sobDefId > 2 || seed < BuiltInFirstSeed || seed > BuiltInLastSeed) {
        return nullptr;
    }
    // Definition 2 with seed 135 reads row 2, column 135 - 131 = 4.
    return kInstanceTexts[sobDefId][seed - BuiltInFirstSeed];
}

// The instances are pasted in by the macro because only literals can be joined this way; a call to
// BuiltInFireworkInstanceText could not stand there. The times 0x10 to 0x50 are 16 to 80 in steps
// of 16. The last three parentheses close the final launch, the launches list and the script.
const wchar_t* BuiltInTestScriptText() {
    // The firework is named as an (id version) pair, as every show file names its fireworks, so
    // that the test show opens as one.
    return L"(script (fireworks (2 1)) (launches"
           L" (0x10 " FW_INSTANCE(2, 131) L")"
           L" (0x20 " FW_INSTANCE(2, 132) L")"
           L" (0x30 " FW_INSTANCE(2, 133) L")"
           L" (0x40 " FW_INSTANCE(2, 134) L")"
           L" (0x50 " FW_INSTANCE(2, 135) L")))";
}

#undef FW_INSTANCES_OF
#undef FW_INSTANCE
