// Tests of Configure on good definitions: the built-in shortcut, the config string's id check,
// settings and customizations, the values every section stores (defaults, conversions, bounds)
// and built-in definition 1 configured whole.
#include <cmath>
#include <string>

#include "CppUnitLite/TestHarness.h"
#include "definitions/BuiltInFireworkDefs.h"
#include "definitions/ConfigInterpreter.h"
#include "definitions/DefinitionTestHelpers.h"
#include "maths/ScalarMath.h"
#include "maths/Vec3.h"
#include "values/Symbol.h"
#include "values/SymbolId.h"
#include "values/SymbolTable.h"
#include "values/Uval.h"
#include "values/UvalReader.h"
#include "values/WellKnownSymbols.h"

namespace {

// Within a float's rounding of the expected value.
bool Near(float actual, float expected) {
    // The tolerance is absolute up to magnitude 1 and relative beyond it. An expected 0.0 allows
    // 1e-6, while an expected 4.712389 allows about 4.7e-6. Values that go through arithmetic,
    // such as degrees turned into radians, need this; values stored straight from the text are
    // compared with == instead.
    return std::fabs(actual - expected) <= 1e-6f * std::fmax(1.0f, std::fabs(expected));
}

// A definition of one launch and the given shell defs, sound def 0 and trail def 0 to refer to.
std::wstring ShellDefsDefinition(const wchar_t* shellDefs, int32_t numShellDefs) {
    // The caller's text must hold whole, balanced shellDef lists, since the last parenthesis added
    // here closes fireworkDef itself. numShellDefs is written as given and is not checked against
    // the text, so the two must be kept in step by hand. The sound's volume of 0.5 is what later
    // checks use to recognise sound def 0.
    return std::wstring(
               L"(fireworkDef 3 (numLaunches 1) (launch 0) (numSoundDefs 1) (soundDef 0 "
               L"(filename \"a.wav\") (volume 0.5)) (numImageRendererDefs 1) (imageRendererDef 0 "
               L"(numLayers 1) (layer 0)) (numTrailDefs 1) (trailDef 0 (numVariations 1) "
               L"(variation 0)) (numShellDefs ") +
           std::to_wstring(numShellDefs) + L") " + shellDefs + L")";
}

}  // namespace

// Each test works on one record and may configure it several times, so a later call also shows
// what is left over from an earlier one. Tests must release any Uval they are handed, because
// tearDown compares the number of live ones with the number at the start.
struct ConfigureFixture : TestFixture {
    int32_t numUvals = 0;
    ConfigInterpreter* record = nullptr;

    void setUp() override {
        // The count is taken before the record exists, so Uvals that the record creates and fails
        // to release also show up as a difference in tearDown.
        numUvals = Uval::numUvals();
        record = NewConfigInterpreter(0);
    }
    void tearDown() override {
        // The record has to go before the count is compared; otherwise Uvals it still holds would
        // be reported as leaked.
        DeleteConfigInterpreter(record);
        CHECK_EQUAL(numUvals, Uval::numUvals());
    }

    // Configures the text with the config string (none for null); the record's message, "" for
    // success.
    std::string configure(const std::wstring& text, const wchar_t* pcsText = nullptr,
                          Uval** bindings = nullptr) {
        // Builds both trees from text, runs Configure and frees the trees before returning. The
        // tests read the record only afterwards, so the values they check must not depend on the
        // caller's trees. Bindings stay with the caller, who has to free whatever comes back
        // through that pointer.
        Uval* definition = NewTreeFromWcs(text.c_str());
        Uval* pcs = pcsText != nullptr ? NewTreeFromWcs(pcsText) : nullptr;
        const Result result = record->Configure(definition, pcs, bindings);
        FreeUval(&definition);
        // This also runs when no config string was given, with pcs still null.
        FreeUval(&pcs);
        if (result == Ok) return {};
        return AsciiFromWcs(record->sourceError().message());
    }
    // The block is returned by value, so a test can hold the block of one shell def while it
    // fetches another.
    ShellDefParams shellDef(uint32_t i) const {
        ShellDefParams block;
        record->shellDefParameters(&block, i);
        return block;
    }
    TrailDefParams trailDef(uint32_t i) const {
        TrailDefParams block;
        record->trailDefParameters(&block, i);
        return block;
    }
};

TEST_F(Configure, BuiltInDefinitionsWithoutConfigString) {
    // bindings starts out pointing at a real object, so the null check after the call proves that
    // Configure wrote to it. Had it started as null, an untouched pointer would pass as well.
    Uval sentinel;
    Uval* bindings = &sentinel;
    CHECK_EQUAL("", configure(L"(fireworkDef 1)", nullptr, &bindings).c_str());
    CHECK(bindings == nullptr);
    // The shortcut gives 195 steps, while the full text of definition 1 configured with a config
    // string gives 197 in BuiltInDefinitionOneWhole. The two paths are expected to differ, so a
    // change to one number does not call for the same change to the other.
    CHECK_EQUAL(195, record->maxVisibleSteps());
    CHECK_EQUAL("", configure(L"(fireworkDef 0)").c_str());
    LaunchParams launch;
    record->launch(&launch, 0);
    CHECK(launch.velocity.equals(Vec3{0.0f, 6.5f, 0.0f}));
}

// Five pairs are tried. A sobDef of 4 against definition 3 is refused, even when a matching
// fireworkDef 3 follows it. Naming fireworkDef 3 alone is accepted, and so is a config string with
// no id at all. With a script in place of the fireworkDef, a config string without an id is
// refused.
TEST_F(Configure, ConfigStringMustNameTheDefinition) {
    // The comparison covers the whole message, so the two spaces after the first full stop and the
    // closing newline are part of what is expected.
    const char* const kIdMessage = "Error in ConfigString.  Missing or incorrect fireworkDef ID.\n";
    const std::wstring definition = L"(fireworkDef 3 (numLaunches 1) (launch 0))";
    CHECK_EQUAL(kIdMessage, configure(definition, L"(fireworkInstance (sobDef 4))").c_str());
    CHECK_EQUAL(kIdMessage,
                configure(definition, L"(fireworkInstance (sobDef 4) (fireworkDef 3))").c_str());
    CHECK_EQUAL("", configure(definition, L"(fireworkInstance (fireworkDef 3))").c_str());
    CHECK_EQUAL("", configure(definition, L"(fireworkInstance (randomSeed 5))").c_str());
    CHECK_EQUAL(kIdMessage,
                configure(L"(script 3 (numLaunches 1) (launch 0))", L"(fireworkInstance)").c_str());
}

TEST_F(Configure, ConfigStringSettingsAndCustomizations) {
    // Three labels are defined at the top level, while :nested sits inside the shell def. That
    // placement matters: the config string sets :nested too, and the setting must not count as a
    // customization.
    const std::wstring definition =
        L"(fireworkDef 3 (:launchPosition #(0.0 0.0 0.0)) (:speed 2) (:color #(1 2 3)) "
        L"(numLaunches 1) (launch 0 (position :launchPosition)) (numShellDefs 1) "
        L"(shellDef 0 (:nested 1)))";
    CHECK_EQUAL("",
                configure(definition,
                          L"(fireworkInstance (randomSeed 17) (launchPosId 4) (cueMarkerId 2.7) "
                          L"(parentSobInstanceId 9) (isFieldChain true) (chainInfo \"c\") "
                          L"(editInfo 5) (childSobInstanceIdList 5 x 7.9) "
                          L"(:launchPosition #(5000 10 -100)) (:speed 3) (:speed 4) "
                          L"(:nested 2) (:unknown 1) (:maxVisibleSteps 40))")
                    .c_str());
    CHECK_EQUAL(17, record->randomSeed());
    CHECK_EQUAL(4, record->launchPosId_);
    // The fraction is cut off, not rounded: 2.7 gives 2.
    CHECK_EQUAL(2, record->cueMarkerId_);
    CHECK_EQUAL(9, record->parentSobInstanceId());
    CHECK(record->isFieldChain_);
    CHECK_EQUAL("c", AsciiFromWcs(record->chainInfo_).c_str());
    // The config string gives editInfo the number 5 instead of a string, which leaves the text
    // empty and does not make Configure fail.
    CHECK_EQUAL("", AsciiFromWcs(record->editInfo_).c_str());
    // The list 5 x 7.9 yields two ids: the symbol x is skipped without leaving a gap, and 7.9 is
    // cut to 7.
    CHECK_EQUAL(2, record->numChildSobInstanceIds());
    CHECK_EQUAL(5, record->childSobInstanceId(0));
    CHECK_EQUAL(7, record->childSobInstanceId(1));
    // The first setting of a label wins; labels the top level does not define are dropped.
    CHECK_EQUAL(3, record->numCustomizations());
    CustomizationEntry entry;
    record->customization(&entry, 0);
    CHECK_EQUAL(kwLaunchPosition, entry.label);
    // The stored customization is already clamped: x drops from 5000 to 3048, while 10 and -100
    // are within bounds and stay as they are.
    CHECK(entry.value.vec3Value().equals(Vec3{3048.0f, 10.0f, -100.0f}));
    record->customization(&entry, 1);
    CHECK_EQUAL(internSymbol(L":speed"), entry.label);
    CHECK_EQUAL(3, entry.value.intValue());
    record->customization(&entry, 2);
    // This label is kept although the definition has no :maxVisibleSteps, unlike :unknown, which
    // is dropped. With :launchPosition and :speed it makes up the three entries; :color is defined
    // but never set, so it adds none.
    CHECK_EQUAL(kwMaxVisibleSteps, entry.label);
    // The launch takes the config string's position, clamped to the site.
    LaunchParams launch;
    record->launch(&launch, 0);
    CHECK(launch.position.equals(Vec3{3048.0f, 10.0f, -100.0f}));
    // Configuring again starts from the defaults.
    CHECK_EQUAL("", configure(definition).c_str());
    CHECK_EQUAL(0, record->numChildSobInstanceIds());
    CHECK_EQUAL(0, record->numCustomizations());
    CHECK_EQUAL(-1, record->parentSobInstanceId());
}

// All 21 labels are defined at the top level and set once, so neither the rule on unknown labels
// nor the one on repeated labels can remove any. The limit alone brings the count down to 20, and
// going over it is not an error.
TEST_F(Configure, AtMostTwentyCustomizations) {
    std::wstring definition = L"(fireworkDef 3 (numLaunches 1) (launch 0)";
    std::wstring pcs = L"(fireworkInstance";
    for (int32_t i = 0; i < 21; ++i) {
        definition += L" (:configureLabel" + std::to_wstring(i) + L" 0)";
        pcs += L" (:configureLabel" + std::to_wstring(i) + L" 1)";
    }
    // Both strings are still open lists at this point, and the closing parentheses are added here.
    CHECK_EQUAL("", configure(definition + L")", (pcs + L")").c_str()).c_str());
    CHECK_EQUAL(20, record->numCustomizations());
}

TEST_F(Configure, TopLevelAttributes) {
    CHECK_EQUAL("", configure(L"(fireworkDef 3 (numLaunches 1) (launch 0) (maxVisibleSteps 3600) "
                              L"(devicesPerPiece 2.9) (iconSnapshotDelaySteps 2401) "
                              L"(iconSnapshotPixelsPerMeter 20) (notes \"n\") (category mines) "
                              L"(caliber \"0.1\") (productIdentifier \"p\") (cost \"12\") "
                              L"(name \"Rocket\") (prefireSteps -1.2))")
                        .c_str());
    CHECK_EQUAL(3600, record->maxVisibleSteps());
    CHECK_EQUAL(2, record->devicesPerPiece_);
    // Out-of-range input does not fail: 2401 is stored as 9 and, on the next line, 20 as 0.8,
    // whereas maxVisibleSteps above takes 3600 unchanged.
    CHECK_EQUAL(9, record->iconSnapshotDelaySteps_);
    CHECK(record->iconSnapshotPixelsPerMeter_ == 0.8f);
    CHECK_EQUAL("n", AsciiFromWcs(record->notes_->name).c_str());
    CHECK_EQUAL(symMines, record->category_);
    CHECK_EQUAL("0.1", AsciiFromWcs(record->caliberName_->name).c_str());
    // A caliber given as a string is kept as the name and also read as a number. The second
    // definition goes the other way: the number 0.076 yields the name symCaliber3Inch.
    CHECK(record->caliber_ == 0.1f);
    CHECK_EQUAL("12", AsciiFromWcs(record->cost_->name).c_str());
    CHECK_EQUAL(symEmpty, record->vendorIdentifier_);
    CHECK_EQUAL("Rocket", AsciiFromWcs(record->name()->name).c_str());
    // The lower bound is zero: -1.2 becomes 0 and not -1.
    CHECK_EQUAL(0, record->prefireSteps_);
    CHECK_EQUAL("", configure(L"(fireworkDef 3 (numLaunches 1) (launch 0) (caliber 0.076) "
                              L"(prefireSteps 2400.4) (maxVisibleSteps \"5\"))")
                        .c_str());
    CHECK_EQUAL(symCaliber3Inch, record->caliberName_);
    CHECK(record->caliber_ == 0.076f);
    CHECK_EQUAL(2400, record->prefireSteps_);
    // The string "5" is not read as a number here, so the result is 300 and not 5.
    CHECK_EQUAL(300, record->maxVisibleSteps());
    // The second definition leaves out category and name. Getting symShells and symUnnamed shows
    // that mines and Rocket from the first call on the same record were not carried over.
    CHECK_EQUAL(symShells, record->category_);
    CHECK_EQUAL(symUnnamed, record->name());
}

TEST_F(Configure, LaunchesAndSoundDefs) {
    CHECK_EQUAL("", configure(L"(fireworkDef 3 (numShellDefs 1) (shellDef 0) (numLaunches 2) "
                              L"(launch 0 (coneAngle 45) (shellDef 0)) (launch 1 (velocity #(0 "
                              L"100 0)) (position #(1 2 -50))) (numSoundDefs 2) (soundDef 0 "
                              L"(filename \"Boom.wav\") (pitchBend 0.5) (preemptive false)) "
                              L"(soundDef 1 (filename \"b\") (pitchShift 0.25) (pitchBend 0.5)))")
                        .c_str());
    LaunchParams launch;
    record->launch(&launch, 0);
    CHECK_EQUAL(0, launch.shellDef);
    // The launch keeps its cone angle in degrees, exactly as written, unlike the gerb cone angles,
    // which are stored in radians.
    CHECK(launch.coneAngle == 45.0f && launch.randomSpeedReduction == 0.1f);
    // No position is the origin clamped to the site.
    CHECK(launch.position.equals(Vec3{0.0f, 0.0f, -30.48f}));
    CHECK(launch.velocity.equals(Vec3{0.0f, 6.5f, 0.0f}));
    record->launch(&launch, 1);
    // A launch that names no shell def stores -1, since 0 is a valid index.
    CHECK_EQUAL(-1, launch.shellDef);
    // A z of -50 passes unchanged, whereas the missing position of launch 0 had its z of 0 moved
    // to -30.48.
    CHECK(launch.position.equals(Vec3{1.0f, 2.0f, -50.0f}));
    CHECK(launch.velocity.equals(Vec3{0.0f, 100.0f, 0.0f}));
    const SoundDefRef& boom = record->soundDefDescs_[0];
    CHECK_EQUAL("Boom.wav", AsciiFromWcs(SymbolFromSymbolId(boom.filename)->name).c_str());
    // pitchBend alone fills pitchShift. Sound def 1 gives both, 0.25 and 0.5, and there the
    // pitchShift value is the one stored.
    CHECK(boom.pitchShift == 0.5f);
    CHECK_EQUAL(0, boom.preemptive);
    CHECK(record->soundDefDescs_[1].pitchShift == 0.25f);
    CHECK_EQUAL(1, record->soundDefDescs_[1].preemptive);
}

TEST_F(Configure, ImageRendererAndTrailDefs) {
    CHECK_EQUAL("", configure(L"(fireworkDef 3 (numLaunches 1) (launch 0) (numImageRendererDefs 4) "
                              L"(imageRendererDef 0 (numLayers 1) (layer 0)) (imageRendererDef 1 "
                              L"(numLayers 1) (layer 0 (color #(255.9 0 0)) (angleOffset -90) "
                              L"(shapeType star))) (imageRendererDef 2 (numLayers 1) (layer 0)) "
                              L"(imageRendererDef 3 (gammaCorrectionFactor 1.0) (numLayers 2) "
                              L"(layer 0) (layer 1)) (numTrailDefs 1) (trailDef 0 (durationSteps "
                              L"60) (isPuff true) (numVariations 3) (variation 0 "
                              L"(imageRendererDef 3) (maxIntensity #(200 1000 40)) "
                              L"(firstFrameImageScale 1.5)) (variation 1 (imageRendererDef 1)) "
                              L"(variation 2 (imageRendererDef 3))))")
                        .c_str());
    const StarShapeParams& plain = record->imageRendererDefs_[0].layers[0];
    CHECK_EQUAL_HEX(0xFF8050, plain.color);
    CHECK(plain.outsideRadius == 0.6f && plain.insideRadius == 0.0f);
    CHECK_EQUAL(StarShapeRing, plain.shapeType);
    CHECK(record->imageRendererDefs_[0].gammaCorrectionFactor == 0.85f);
    const StarShapeParams& star = record->imageRendererDefs_[1].layers[0];
    // The colour vector is packed with red in the highest byte, and its fraction is cut: 255.9
    // becomes 255, or 0xFF.
    CHECK_EQUAL_HEX(0xFF0000, star.color);
    // Negative angles are brought into the positive turn: -90 degrees becomes 270 degrees, which
    // is 1.5 Pi in radians.
    CHECK(Near(star.angleOffset, 1.5f * Pi));
    CHECK_EQUAL(StarShapeStar, star.shapeType);
    const TrailDefParams trail = trailDef(0);
    CHECK_EQUAL(60u, trail.durationSteps);
    CHECK_EQUAL(2, trail.widthPixels);
    CHECK_EQUAL(1, trail.numRenditions);
    CHECK_EQUAL(1, trail.isPuff);
    CHECK_EQUAL(1, trail.imageFormat);
    // The three components #(200 1000 40) end up as the single number 250. Variation 1 gives no
    // maxIntensity and gets 28.
    CHECK_EQUAL(250, trail.variations[0].maxIntensity);
    CHECK(trail.variations[0].firstFrameImageScale == 1.5f);
    CHECK_EQUAL(28, trail.variations[1].maxIntensity);
    CHECK(trail.variations[1].firstFrameIntensityScale == 0.25f &&
          trail.variations[1].lastFrameIntensityScale == 0.5f);
    // Each named image is copied once, in the order the variations name them.
    CHECK_EQUAL(2, trail.numImageRendererDefs);
    // These indexes point into the trail's own starImages, not into the definition's image list.
    // The variations name images 3, 1 and 3, which become 0, 1 and 0. The two layers in
    // starImages[0] identify image 3, and the red layer in starImages[1] identifies image 1.
    CHECK_EQUAL(0, trail.variations[0].imageRendererDef);
    CHECK_EQUAL(1, trail.variations[1].imageRendererDef);
    CHECK_EQUAL(0, trail.variations[2].imageRendererDef);
    CHECK_EQUAL(2, trail.starImages[0].numLayers);
    CHECK_EQUAL_HEX(0xFF0000, trail.starImages[1].layers[0].color);
}

TEST_F(Configure, ShellDefDefaults) {
    CHECK_EQUAL("",
                configure(ShellDefsDefinition(
                              L"(shellDef 0 (automaticExpiration anything) (numTrailEmitters 1) "
                              L"(trailEmitter 0 (trailDef 0)) (numBreaks 1) (break 0)) "
                              L"(shellDef 1 (numGerbs 1) (gerb 0 (shellDef 0)))",
                              2))
                    .c_str());
    const ShellDefParams star = shellDef(0);
    CHECK_EQUAL(ShellDefKindDefined, star.kind);
    CHECK_EQUAL(40u, star.durationSteps);
    CHECK(star.gravity == -0.2f && star.windResistance == 0.05f && star.sizeAtEndOfLife == 1.0f);
    CHECK_EQUAL(-1, star.lightTrailDef);
    CHECK_EQUAL(1u, star.lightCycle.lightCycleStartFrame);
    CHECK_EQUAL(1, star.lightCycle.lightCyclePattern);
    CHECK_EQUAL(SymbolIdNull, star.launchSoundDef.filename);
    const TrailSlotParams& slot = star.trailEmitters[0];
    CHECK_EQUAL(0, slot.trailDef);
    CHECK_EQUAL(2400u, slot.durationSteps);
    CHECK(slot.spacing == 0.5f && slot.spread == 0.0f);
    const BreakParams& burst = star.breaks[0];
    CHECK_EQUAL(-1, burst.primaryShellDef);
    CHECK_EQUAL(-1, burst.primaryTrailDef);
    CHECK_EQUAL(2400u, burst.delaySteps);
    CHECK(burst.speed == 6.5f && burst.spinRange == 120.0f && burst.tiltRange == 60.0f);
    // Built-in patterns carry the top bit: this is the value when none is given, ring is
    // 0x80000001, and a pattern given as a string is 0x80000005.
    CHECK_EQUAL_HEX(0x80000000u, burst.pattern);
    CHECK(burst.up.equals(YAxis));
    CHECK_EQUAL(0u, burst.numShells);
    const WaveEmitterParams& gerb = shellDef(1).gerbs[0];
    CHECK_EQUAL(0, gerb.shellDef);
    CHECK_EQUAL(2400u, gerb.durationSteps);
    // The default cone's maximum 0 is raised to its minimum of 30 degrees.
    CHECK(Near(gerb.waveConeAngleMin, 0.5235988f) && Near(gerb.waveConeAngleMax, 0.5235988f));
    // In degrees these defaults are 45 for the fan angle and 5 for the axis perturbation.
    CHECK(Near(gerb.cycleFanAngle, 0.7853982f) && Near(gerb.waveAxisPerturbationMax, 0.0872665f));
    CHECK_EQUAL(9, gerb.cyclePattern);
    CHECK_EQUAL(1u, gerb.numCycles);
    CHECK(gerb.emissionsPerSecond == 5.0f && gerb.speed == 6.5f);
    CHECK(gerb.up.equals(YAxis));
}

// The fractions in this text are chosen to separate fields that round from fields that cut. The
// same input of 2.5 gives 3 for lightCycleStartFrame and tubesPerCycle but 2 for a break's
// delaySteps, so the conversions cannot be merged into one.
TEST_F(Configure, ShellDefConversionsAndReferences) {
    CHECK_EQUAL("", configure(ShellDefsDefinition(
                                  L"(shellDef 0 (durationSteps 1.5) (lightCycleStartFrame 2.5) "
                                  L"(lightCycleHighSteps -5) (lightCyclePattern looping) "
                                  L"(launchSoundDef 0) (randomWindResistanceIncrease 1.0) "
                                  L"(numTrailEmitters 1) (trailEmitter 0 (trailDef 0) (nose 12.9) "
                                  L"(emissionSteps 30))) "
                                  L"(shellDef 1 (durationSteps 2400.4) (lightCycleStartFrame -0.7) "
                                  L"(numGerbs 1) (gerb 0 (shellDef 0) (waveConeAngleMin 10) "
                                  L"(waveConeAngleMax 50) (waveDutyCycleMin 0.8) "
                                  L"(waveDutyCycleMax 0.2) (durationSteps 50) (emissionSteps 100) "
                                  L"(numCycles 0.6) (tubesPerCycle 2.5) (cycleDelaySteps -0.7) "
                                  L"(cyclePattern wShape) (waveSoundDef 0) (up #(0 3 4))) "
                                  L"(numBreaks 2) (break 0 (primaryShellDef 0) (secondaryShellDef "
                                  L"-1) (numShells 12.9) (delaySteps 2.5) "
                                  L"(maxAxialDurationStepsReductionFromBreak 2.5) (pattern ring) "
                                  L"(up #(1 1 0)) (soundDef 0)) (break 1 (pattern \"0123\")))",
                                  2))
                        .c_str());
    const ShellDefParams star = shellDef(0);
    CHECK_EQUAL(2u, star.durationSteps);
    CHECK_EQUAL(3u, star.lightCycle.lightCycleStartFrame);
    // The negative value is stored without being raised to zero. The cast is needed to compare it
    // as -5, because the field itself is unsigned.
    CHECK_EQUAL(-5, static_cast<int32_t>(star.lightCycle.lightCycleHighSteps));
    CHECK_EQUAL(2, star.lightCycle.lightCyclePattern);
    CHECK(star.launchSoundDef.volume == 0.5f);
    CHECK(star.randomWindResistanceIncrease == 1.0f);
    CHECK_EQUAL(12u, star.trailEmitters[0].nose);
    // emissionSteps sets the emitter's durationSteps when it is given alone. The gerb below gives
    // both, 50 and 100, and there durationSteps wins.
    CHECK_EQUAL(30u, star.trailEmitters[0].durationSteps);
    const ShellDefParams shell = shellDef(1);
    CHECK_EQUAL(2400u, shell.durationSteps);
    // A slightly negative -0.7 gives 0, which matters in an unsigned field, where -1 would turn
    // into a huge step count.
    CHECK_EQUAL(0u, shell.lightCycle.lightCycleStartFrame);
    const WaveEmitterParams& gerb = shell.gerbs[0];
    CHECK(Near(gerb.waveConeAngleMin, 0.1745329f) && Near(gerb.waveConeAngleMax, 0.8726646f));
    // A maximum below its minimum is raised to it: 0.2 becomes 0.8. The minimum is not lowered.
    CHECK(gerb.waveDutyCycleMin == 0.8f && gerb.waveDutyCycleMax == 0.8f);
    CHECK_EQUAL(50u, gerb.durationSteps);
    CHECK_EQUAL(1u, gerb.numCycles);
    CHECK_EQUAL(3u, gerb.tubesPerCycle);
    CHECK_EQUAL(0u, gerb.cycleDelaySteps);
    CHECK_EQUAL(21, gerb.cyclePattern);
    CHECK(gerb.waveSoundDef.volume == 0.5f);
    // The up vector is scaled to unit length: #(0 3 4) has length 5, giving 0, 0.6 and 0.8.
    CHECK(Near(gerb.up.x, 0.0f) && Near(gerb.up.y, 0.6f) && Near(gerb.up.z, 0.8f));
    const BreakParams& burst = shell.breaks[0];
    CHECK_EQUAL(0, burst.primaryShellDef);
    CHECK_EQUAL(12u, burst.numShells);
    CHECK_EQUAL(2u, burst.delaySteps);
    CHECK_EQUAL(3u, burst.maxAxialDurationStepsReductionFromBreak);
    CHECK_EQUAL_HEX(0x80000001u, burst.pattern);
    CHECK(Near(burst.up.x, 0.7071068f) && Near(burst.up.y, 0.7071068f));
    CHECK(burst.soundDef.volume == 0.5f);
    const BreakParams& custom = shell.breaks[1];
    CHECK_EQUAL_HEX(0x80000005u, custom.pattern);
    // The text of a custom pattern is kept as a symbol id beside the pattern code, so reading it
    // back goes through the symbol table.
    CHECK_EQUAL("0123", AsciiFromWcs(SymbolFromSymbolId(custom.customPatternString)->name).c_str());
}

TEST_F(Configure, BuiltInDefinitionOneWhole) {
    // Here bindings starts as null, so the check after the call shows that Configure supplied
    // them. They belong to the test and must be freed, or the count in tearDown will not match.
    Uval* bindings = nullptr;
    CHECK_EQUAL("", configure(BuiltInFireworkDef1Text(),
                              L"(fireworkInstance (fireworkDef 1) (randomSeed 131) "
                              L"(:launchPosition #(-20.0 0.0 0.0)))",
                              &bindings)
                        .c_str());
    CHECK(bindings != nullptr);
    FreeUval(&bindings);
    CHECK_EQUAL(131, record->randomSeed());
    CHECK_EQUAL(197, record->maxVisibleSteps());
    LaunchParams launch;
    record->launch(&launch, 0);
    CHECK_EQUAL(1, launch.shellDef);
    // The config string's position goes through the same clamping: x stays -20, while z moves from
    // 0 to -30.48.
    CHECK(launch.position.equals(Vec3{-20.0f, 0.0f, -30.48f}));
    CHECK(launch.velocity.equals(Vec3{0.0f, 6.5f, 0.0f}));
    CHECK_EQUAL(2u, record->numShellDefs());
    const ShellDefParams star = shellDef(0);
    CHECK_EQUAL(40u, star.durationSteps);
    CHECK(star.sizeAtEndOfLife == 0.2f);
    CHECK_EQUAL(4u, star.trailEmitters[0].nose);
    const WaveEmitterParams& fountain = shellDef(1).gerbs[0];
    CHECK_EQUAL(150u, fountain.durationSteps);
    CHECK(fountain.speed == 6.4f && fountain.emissionsPerSecond == 110.0f);
    const TrailDefParams trail = trailDef(0);
    CHECK_EQUAL(16, trail.numRenditions);
    CHECK_EQUAL(28, trail.variations[0].maxIntensity);
    CHECK_EQUAL_HEX(0xFF8050, trail.starImages[0].layers[0].color);
    float speed = 0.0f;
    CHECK_EQUAL(Ok, record->launchSpeed(&speed));
    // The speed equals the length of the launch velocity checked above, (0, 6.5, 0).
    CHECK(speed == 6.5f);
}
