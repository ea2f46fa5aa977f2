// The range and structure errors of every section, each tried on a small definition: the
// configure fails with the section's exact message, reported at a marked line of the printed
// definition, and the failed record exposes none of its blocks.
#include <cwchar>
#include <string>

#include "CppUnitLite/TestHarness.h"
#include "definitions/ConfigInterpreter.h"
#include "definitions/DefinitionTestHelpers.h"
#include "values/Uval.h"
#include "values/UvalReader.h"

namespace {

// Each base holds one '$', where the case's text goes.
const wchar_t* const kTop = L"(fireworkDef 3 (numLaunches 1) (launch 0) $)";
// The text goes inside launch 0. There is a single shell def, so 0 is the only valid index and
// `(shellDef 1)` is already one too far. The launch names no shell def itself, which lets a case
// do so without causing a duplicate.
const wchar_t* const kLaunch =
    L"(fireworkDef 3 (numLaunches 1) (numShellDefs 1) (shellDef 0) "
    L"(launch 0 $))";
// Leaves out the filename on purpose of the cases: `(volume 0.5)` alone is within its range and
// fails for the missing filename, so a case about another attribute has to bring a filename along
// to reach its own message.
const wchar_t* const kSound =
    L"(fireworkDef 3 (numLaunches 1) (launch 0) (numSoundDefs 1) "
    L"(soundDef 0 $))";
// The text goes inside the only layer. Attributes that a case does not give take their defaults:
// `(insideRadius 5)` fails against the default outsideRadius, so raising that default to 5 or more
// would make this case configure without its error.
const wchar_t* const kLayer =
    L"(fireworkDef 3 (numLaunches 1) (launch 0) "
    L"(numImageRendererDefs 1) (imageRendererDef 0 (numLayers 1) "
    L"(layer 0 $)))";
// The layer is there but numLayers is not, so a case supplies its own count. With an empty text
// the definition fails with "Missing attribute: numLayers.", and `(numLayers 9)` fails as a count
// beyond the limit.
const wchar_t* const kImage =
    L"(fireworkDef 3 (numLaunches 1) (launch 0) "
    L"(numImageRendererDefs 1) (imageRendererDef 0 $ (layer 0)))";
// The text goes after variation 0, at the level of the trail def. Since numVariations is already
// given, `(numVariations 2)` is reported as a duplicate and never reaches its range check; the
// case with five variations therefore brings a base of its own.
const wchar_t* const kTrailDef =
    L"(fireworkDef 3 (numLaunches 1) (launch 0) "
    L"(numImageRendererDefs 1) (imageRendererDef 0 (numLayers 1) "
    L"(layer 0)) (numTrailDefs 1) (trailDef 0 (numVariations 1) "
    L"(variation 0) $))";
// With one image renderer def the only valid index is 0, so `(imageRendererDef 1)` is out of
// range. When gravity is wrong as well, the Gravity message is the one expected, although the
// image renderer def is written first: the order of the checks decides and not the order in the
// text.
const wchar_t* const kVariation =
    L"(fireworkDef 3 (numLaunches 1) (launch 0) "
    L"(numImageRendererDefs 1) (imageRendererDef 0 (numLayers 1) "
    L"(layer 0)) (numTrailDefs 1) (trailDef 0 (numVariations 1) "
    L"(variation 0 $)))";
// Shell def 2 of three, with one sound def and one trail def to refer to.
const wchar_t* const kShellDef =
    L"(fireworkDef 3 (numLaunches 1) (launch 0) (numSoundDefs 1) "
    L"(soundDef 0 (filename \"a.wav\")) (numImageRendererDefs 1) "
    L"(imageRendererDef 0 (numLayers 1) (layer 0)) (numTrailDefs 1) "
    L"(trailDef 0 (numVariations 1) (variation 0)) (numShellDefs 3) "
    L"(shellDef 0) (shellDef 1) (shellDef 2 $))";

// One definition that must fail. There is no way to express a clean configure here: the test
// demands the return value 1 and a message for whatever the table holds.
struct Case {
    // Needs a "$" even when the case adds nothing to it, as in the cases that write out their
    // whole definition, because CaseText() replaces that character without checking that it was
    // found.
    const wchar_t* base;
    // Should hold one fault, or several whose order of checking is known, since only one message
    // is compared. It may be empty, which simply removes the "$" from the base.
    const wchar_t* text;
    // The whole message with its closing newline and, where the section has one, its name in
    // braces. It is a narrow string, so the test converts the record's wide message before
    // comparing the two.
    const char* expected;
};

// Grouped by section, in the order of the bases above. Many values lie just past a limit, such as
// coneAngle 45.01 against 45.0, numShells 4001 against 4000 or emissionsPerSecond 1501 against
// 1500, so widening a range in the interpreter means moving its case too. Indexes of shell defs
// are tested twice where order matters: in shell def 2 of three, a gerb naming 2 fails for not
// being earlier, and one naming 3 for not existing at all.
const Case kCases[] = {
    // Form, attribute lists and counts.
    {L"(fireworkDef 3 5)$", L"",
     "FireworkDef must be of the form, (fireworkDef 0 (xxx xxx) ...).\n"},
    {kTop, L"(name \"a\") (name \"b\")", "Duplicate attribute.\n"},
    {kTop, L"(numLayers 1)", "Unexpected attribute.\n"},
    {kTop, L"(foo 1)", "Unknown function name or attribute symbol.\n"},
    {kLaunch, L"(numLaunches 1)", "Unexpected attribute.\n"},
    {L"(fireworkDef 3 (name \"a\")$)", L"", "Missing attribute: numLaunches.\n"},
    {kTop, L"(launch 1)", "Index must be in the range 0 to max - 1.  See manual for range.\n"},
    {L"(fireworkDef 3 (numLaunches 2) (launch 0)$)", L"", "Missing specification for launch #1.\n"},
    {L"(fireworkDef 3 (numLaunches 0)$)", L"", "Invalid range for indexed attribute.\n"},
    {L"(fireworkDef 3 (numLaunches 21)$)", L"", "Invalid range for indexed attribute.\n"},
    {kTop, L"(numSoundDefs 5)", "Invalid range for indexed attribute.\n"},
    {kTop, L"(numShellDefs 9)", "Invalid range for indexed attribute.\n"},
    {kTop, L"(numImageRendererDefs 11)", "Invalid range for indexed attribute.\n"},
    {kTop, L"(numTrailDefs 11)", "Invalid range for indexed attribute.\n"},
    // Top-level attributes.
    {kTop, L"(maxVisibleSteps 3601)", "MaxVisibleSteps must be in the range 1..300.\n"},
    {kTop, L"(maxVisibleSteps 0)", "MaxVisibleSteps must be in the range 1..300.\n"},
    {kTop, L"(maxVisibleSteps -5)", "MaxVisibleSteps must be in the range 1..300.\n"},
    {kTop, L"(devicesPerPiece -1)", "DevicesPerPiece must be >= 0.\n"},
    {kTop, L"(category rockets)", "{InvalidCategory}Invalid category.\n"},
    {kTop, L"(caliber 0.6)",
     "Caliber must be a float (m) in range 0.0 to 0.5 or a string that casts to that range.\n"},
    {kTop, L"(caliber \"1\")",
     "Caliber must be a float (m) in range 0.0 to 0.5 or a string that casts to that range.\n"},
    {kTop, L"(caliber \"apple\")",
     "Caliber must be a float (m) in range 0.0 to 0.5 or a string that casts to that range.\n"},
    {kTop, L"(caliber small)",
     "Caliber must be a float (m) in range 0.0 to 0.5 or a string that casts to that range.\n"},
    {kTop, L"(productIdentifier 12)",
     "ProductIdentifier unspecified or given unrecognized value.\n"},
    {kTop, L"(vendorIdentifier)", "VendorIdentifier unspecified or given unrecognized value.\n"},
    {kTop, L"(cost 12)", "Cost unspecified or given unrecognized value.\n"},
    {kTop, L"(prefireSteps -1.6)",
     "PrefireSteps unspecified or out of range [0 EffectStepsMax].\n"},
    {kTop, L"(prefireSteps 2400.5)",
     "PrefireSteps unspecified or out of range [0 EffectStepsMax].\n"},
    {kTop, L"(prefireSteps \"1\")",
     "PrefireSteps unspecified or out of range [0 EffectStepsMax].\n"},
    // Launches.
    {kLaunch, L"(shellDef -2)",
     "Must specify a shellDef less than numShellDefs, e.g., (launch 0 (shellDef 0) ... ).\n"},
    {kLaunch, L"(shellDef 1)",
     "Must specify a shellDef less than numShellDefs, e.g., (launch 0 (shellDef 0) ... ).\n"},
    {kLaunch, L"(coneAngle 45.01)", "ConeAngle unspecified or out of range [0.0f 45.0f].\n"},
    {kLaunch, L"(coneAngle \"20\")", "ConeAngle unspecified or out of range [0.0f 45.0f].\n"},
    {kLaunch, L"(randomSpeedReduction 1.5)",
     "RandomSpeedReduction unspecified or out of range [0.0f 1.0f].\n"},
    {kLaunch, L"(position 3)", "Invalid position.  Format: #(x y z) of floats.\n"},
    {kLaunch, L"(velocity #(0 -100.5 0))",
     "Invalid velocity.  Format: #(x y z) of floats; Range: [-100.0, 100.0].\n"},
    {kLaunch, L"(velocity 3)",
     "Invalid velocity.  Format: #(x y z) of floats; Range: [-100.0, 100.0].\n"},
    // Sound defs.
    {kSound, L"(volume 0.5)",
     "{FilenameUnspecified} Filename must be specified, e.g., \"Boom.wav\".\n"},
    {kSound, L"(filename Boom)",
     "{FilenameUnspecified} Filename must be specified, e.g., \"Boom.wav\".\n"},
    {kSound, L"(skipChance 2) (filename \"a\")",
     "{SkipChanceUnspecified} SkipChance unspecified or out of range [0.0, 1.0].\n"},
    {kSound, L"(volume -1) (filename \"a\")",
     "{VolumeUnspecified} Volume unspecified or out of range [0.0, 1.0].\n"},
    {kSound, L"(randomVolume 1.1) (filename \"a\")",
     "{RandomVolumeUnspecified} RandomVolume unspecified or out of range [0.0, 1.0].\n"},
    {kSound, L"(pitchBend -2) (filename \"a\")",
     "{PitchShiftUnspecified} PitchShift unspecified or out of range [-1.0, 1.0].\n"},
    {kSound, L"(preemptive) (filename \"a\")", "Preemptive unspecified or not boolean.\n"},
    {kSound, L"(randomPitchBend 2) (filename \"a\")",
     "{RandomPitchShiftUnspecified} RandomPitchShift unspecified or out of range [-1.0, 1.0].\n"},
    // Image renderer defs and layers.
    {kImage, L"(numLayers 1) (gammaCorrectionFactor 0)",
     "GammaCorrectionFactor unspecified or out of range (0.0, 1.0].\n"},
    {kImage, L"(numLayers 1) (gammaCorrectionFactor 1.1)",
     "GammaCorrectionFactor unspecified or out of range (0.0, 1.0].\n"},
    {kImage, L"(numLayers 1) (showDemoWindow)",
     "ShowDemoWindow value unspecified (true or false).\n"},
    {kImage, L"(numLayers 9)", "Invalid range for indexed attribute.\n"},
    {kImage, L"", "Missing attribute: numLayers.\n"},
    {kLayer, L"(insideRadius 5)", "InsideRadius cannot exceed outsideRadius.\n"},
    {kLayer, L"(insideRadius -1)", "InsideRadius unspecified or out of range [0.0, 100.0].\n"},
    {kLayer, L"(outsideRadius 101)", "OutsideRadius unspecified or out of range [0.0, 100.0].\n"},
    {kLayer, L"(numPoints 101)", "NumPoints unspecified or out of range 0..100.\n"},
    {kLayer, L"(sharpness 1.5)", "Sharpness unspecified or out of range [0.0, 1.0].\n"},
    {kLayer, L"(color #(256 0 0))",
     "Invalid or unspecified color.  Format: #(r g b).  Range: 0 <= r,g,b <= 255.\n"},
    {kLayer, L"(color 7)",
     "Invalid or unspecified color.  Format: #(r g b).  Range: 0 <= r,g,b <= 255.\n"},
    {kLayer, L"(angleOffset -361)",
     "AngleOffset unspecified or out of range in degrees [-360.0, 360.0].\n"},
    {kLayer, L"(shapeType star2)",
     "ShapeType must be: ring, gradient, powerGradient, reverseGradient, gradientSpokes, or "
     "star.\n"},
    {kLayer, L"(shapeType 3)",
     "ShapeType must be: ring, gradient, powerGradient, reverseGradient, gradientSpokes, or "
     "star.\n"},
    // Trail defs and variations.
    {kTrailDef, L"(durationSteps 61)", "DurationSteps unspecified or out of range 1..60.\n"},
    {kTrailDef, L"(durationSteps 0)", "DurationSteps unspecified or out of range 1..60.\n"},
    {kTrailDef, L"(widthPixels 0)", "WidthPixels unspecified or out of range 1..4.\n"},
    {kTrailDef, L"(widthMeters 61)", "WidthMeters unspecified or out of range [0.0, 60.0].\n"},
    {kTrailDef, L"(numRenditions 2)",
     "NumRenditions unspecified or invalid; must be 1, 4, 9, or 16.\n"},
    {kTrailDef, L"(isPuff 1)", "IsPuff flag requires a value: true or false.\n"},
    {kTrailDef, L"(numVariations 2)", "Duplicate attribute.\n"},
    {L"(fireworkDef 3 (numLaunches 1) (launch 0) (numImageRendererDefs 1) (imageRendererDef 0 "
     L"(numLayers 1) (layer 0)) (numTrailDefs 1) (trailDef 0 (numVariations 5)$))",
     L"", "Invalid range for indexed attribute.\n"},
    {kVariation, L"(maxIntensity 256)", "MaxIntensity unspecified or out of range 0..255.\n"},
    {kVariation, L"(maxIntensity #(1024 0 0))",
     "MaxIntensity unspecified or out of range 0..255.\n"},
    {kVariation, L"(firstFrameImageScale 2.1)",
     "FirstFrameImageScale unspecified or out of range [0.0, 1.0].\n"},
    {kVariation, L"(lastFrameImageScale 1.5)",
     "LastFrameImageScale unspecified or out of range [0.0, 1.0].\n"},
    {kVariation, L"(numSparkles 256)", "NumSparkles unspecified or out of range 0..255.\n"},
    {kVariation, L"(sparkleIntensity -1)",
     "SparkleIntensity unspecified or out of range 0..255.\n"},
    {kVariation, L"(gravity 1.5)", "Gravity unspecified or out of range [-1.0, 1.0].\n"},
    {kVariation, L"(windResistance 1.5)",
     "WindResistance unspecified or out of range [0.0, 1.0].\n"},
    {kVariation, L"(imageRendererDef 1) (gravity 2)",
     "Gravity unspecified or out of range [-1.0, 1.0].\n"},
    {kVariation, L"(imageRendererDef 1)", "ImageRendererDef unspecified or out of range.\n"},
    // Shell defs.
    {kShellDef, L"(durationSteps 0.5)", "DurationSteps unspecified or out of range 1..2400.\n"},
    {kShellDef, L"(durationSteps 2401)", "DurationSteps unspecified or out of range 1..2400.\n"},
    {kShellDef, L"(launchSoundDef 1)", "LaunchSoundDef unspecified or out of range.\n"},
    {kShellDef, L"(randomDurationReduction 1.1)",
     "RandomDurationReduction unspecified or out of range [0.0, 1.0].\n"},
    {kShellDef, L"(gravity \"1\")", "Gravity unspecified or out of range [-1.0, 1.0].\n"},
    {kShellDef, L"(gravity)", "Gravity unspecified or out of range [-1.0, 1.0].\n"},
    {kShellDef, L"(windResistance 0.3)",
     "WindResistance unspecified or out of range [0.0, 0.2].\n"},
    {kShellDef, L"(randomWindResistanceIncrease 1.1)",
     "RandomWindResistanceIncrease unspecified or out of range [0.0, 0.5].\n"},
    {kShellDef, L"(lightTrailDef 1)", "TrailDef unspecified or out of range.\n"},
    {kShellDef, L"(randomGravity 2)", "RandomGravity unspecified or out of range [-1.0f 1.0f].\n"},
    {kShellDef, L"(lightCycleHighSteps \"x\")",
     "LightCycleHighSteps unspecified or out of range.\n"},
    {kShellDef, L"(lightCycleEarlyTerminationSteps -1)",
     "LightCycleEarlyTerminationSteps unspecified or out of range [0 0x7fffffff].\n"},
    {kShellDef, L"(propulsionAccPerStepMagnitude 101)",
     "PropulsionAccPerStepMagnitude unspecified or out of range [0.0f 100.0f].\n"},
    {kShellDef, L"(spin 181)", "Spin unspecified or out of range [0.0f 180.0f].\n"},
    {kShellDef, L"(lightCycleStartFrame -1.6)",
     "LightCycleStartFrame unspecified or out of range [0 0x7fffffff].\n"},
    {kShellDef, L"(lightCyclePattern 2)",
     "LightCyclePattern unspecified or given unrecognized value.\n"},
    {kShellDef, L"(lightCyclePattern blinking)",
     "LightCyclePattern unspecified or given unrecognized value.\n"},
    {kShellDef, L"(sizeAtEndOfLife 11)",
     "SizeAtEndOfLife unspecified or out of range [0.0, 10.0].\n"},
    // Trail emitters.
    {kShellDef, L"(numTrailEmitters 5)", "Invalid range for indexed attribute.\n"},
    {kShellDef, L"(numTrailEmitters 2) (trailEmitter 0 (trailDef 0))",
     "Missing specification for trailEmitter #1.\n"},
    {kShellDef, L"(numTrailEmitters 1) (trailEmitter 0 (trailDef 1))",
     "TrailDef unspecified or out of range.\n"},
    {kShellDef, L"(numTrailEmitters 1) (trailEmitter 0 (trailDef 0) (offsetSteps 61))",
     "OffsetSteps unspecified or out of range 0..60.\n"},
    {kShellDef, L"(numTrailEmitters 1) (trailEmitter 0 (trailDef 0) (emissionSteps 2401))",
     "DurationSteps unspecified or out of range 0..2400.\n"},
    {kShellDef,
     L"(numTrailEmitters 1) (trailEmitter 0 (trailDef 0) (randomDurationReduction 1.01))",
     "RandomDurationReduction unspecified or out of range [0.0, 1.0].\n"},
    {kShellDef, L"(numTrailEmitters 1) (trailEmitter 0 (trailDef 0) (rampUpSteps -1))",
     "RampUpSteps unspecified or out of range 0..2400.\n"},
    // Gerbs: a gerb throws only shell defs before its own.
    {kShellDef, L"(numGerbs 3)", "Invalid range for indexed attribute.\n"},
    {kShellDef, L"(numGerbs 1) (gerb 0 (shellDef 2))",
     "ShellDef index must be less than index of ShellDef being defined.\n"},
    {kShellDef, L"(numGerbs 1) (gerb 0 (shellDef 3))", "ShellDef unspecified or out of range.\n"},
    {kShellDef, L"(numGerbs 1) (gerb 0 (shellDef 1) (delaySteps -1))",
     "DelaySteps unspecified or out of range 0..2400.\n"},
    {kShellDef, L"(numGerbs 1) (gerb 0 (shellDef 1) (waveConeAngleMax 91))",
     "WaveConeAngleMax unspecified or out of range [0.0, 90.0].\n"},
    {kShellDef, L"(numGerbs 1) (gerb 0 (shellDef 1) (waveDutyCycleMin 1.1))",
     "WaveDutyCycleMin unspecified or out of range [0.0, 1.0].\n"},
    {kShellDef, L"(numGerbs 1) (gerb 0 (shellDef 1) (cyclePattern fan))",
     "CyclePattern unspecified or given unrecognized value.\n"},
    {kShellDef, L"(numGerbs 1) (gerb 0 (shellDef 1) (cyclePattern 3))",
     "CyclePattern unspecified or given unrecognized value.\n"},
    {kShellDef, L"(numGerbs 1) (gerb 0 (shellDef 1) (tubesPerCycle 2400.5))",
     "TubesPerCycle unspecified or out of range [0 EffectStepsMax].\n"},
    {kShellDef, L"(numGerbs 1) (gerb 0 (shellDef 1) (waveSoundDef 1))",
     "WaveSoundDef unspecified or out of range [-1 ((int)numSoundDefDescs_-1)].\n"},
    {kShellDef, L"(numGerbs 1) (gerb 0 (shellDef 1) (numCycles 0))",
     "NumCycles unspecified or out of range [1 0x7fffffff].\n"},
    {kShellDef, L"(numGerbs 1) (gerb 0 (shellDef 1) (emissionsPerSecond 1501))",
     "EmissionsPerSecond unspecified or out of range 0..1500.\n"},
    {kShellDef, L"(numGerbs 1) (gerb 0 (shellDef 1) (randomDelaySteps 61))",
     "RandomDelaySteps unspecified or out of range 0..60.\n"},
    {kShellDef, L"(numGerbs 1) (gerb 0 (shellDef 1) (up 1.0))",
     "Invalid up vector.  Format: #(x y z) of floats.  Must have non-zero length.\n"},
    // Breaks: child shell defs must be read before the break's own.
    {kShellDef, L"(numBreaks 3)", "Invalid range for indexed attribute.\n"},
    {kShellDef, L"(numBreaks 1) (break 0 (primaryTrailDef 1))",
     "TrailDef unspecified or out of range.\n"},
    {kShellDef, L"(numBreaks 1) (break 0 (primaryShellDef 2))",
     "PrimaryShellDef unspecified or out of range [-1 ((int)numShellDefs_)].\n"},
    {kShellDef, L"(numBreaks 1) (break 0 (primaryShellDef 3))",
     "PrimaryShellDef unspecified or out of range [-1 ((int)numShellDefs_)].\n"},
    {kShellDef, L"(numBreaks 1) (break 0 (secondaryShellDef 4))",
     "SecondaryShellDef unspecified or out of range [-1 ((int)numShellDefs_)].\n"},
    {kShellDef, L"(numBreaks 1) (break 0 (tertiaryShellDef -2))",
     "TertiaryShellDef unspecified or out of range [-1 ((int)numShellDefs_)].\n"},
    {kShellDef, L"(numBreaks 1) (break 0 (delaySteps 2401))",
     "DelaySteps unspecified or out of range 0..2400.\n"},
    {kShellDef, L"(numBreaks 1) (break 0 (tiltRange 91))",
     "TiltRange unspecified or out of range [0.0 90.0].\n"},
    {kShellDef, L"(numBreaks 1) (break 0 (maxAxialDurationStepsReductionFromBreak -2))",
     "MaxAxialDurationStepsReductionFromBreak unspecified or out of range [0 EffectStepsMax].\n"},
    {kShellDef, L"(numBreaks 1) (break 0 (numShells 4001))",
     "NumShells unspecified or out of range 0..4000.\n"},
    {kShellDef, L"(numBreaks 1) (break 0 (soundDef 1))", "SoundDef unspecified or out of range.\n"},
    {kShellDef, L"(numBreaks 1) (break 0 (pattern sphere2))",
     "Pattern must be: sphere, ear, ring, crisscross, doubleRings, crossRings, concentricRings, "
     "tripleRings, atomicRings, tripleConcentricRings, doubleHalfRing, halfRing, cube, "
     "stainedGlass, halfAndHalf, bowTie, bowTieRings, or a string.\n"},
    {kShellDef, L"(numBreaks 1) (break 0 (pattern 3))",
     "Pattern must be: sphere, ear, ring, crisscross, doubleRings, crossRings, concentricRings, "
     "tripleRings, atomicRings, tripleConcentricRings, doubleHalfRing, halfRing, cube, "
     "stainedGlass, halfAndHalf, bowTie, bowTieRings, or a string.\n"},
    {kShellDef, L"(numBreaks 1) (break 0 (pattern \"0124\"))",
     "CustomPatternString must be a string 2*s*s characters long (for s by s matrix) containing "
     "only the characters 0-3 and period.\n"},
    {kShellDef, L"(numBreaks 1) (break 0 (pattern \"1.\"))",
     "CustomPatternString must be a string 2*s*s characters long (for s by s matrix) containing "
     "only the characters 0-3 and period.\n"},
    {kShellDef, L"(numBreaks 1) (break 0 (up #(0 0 0)))",
     "Invalid up vector.  Format: #(x y z) of floats.  Must have non-zero length.\n"},
};

// Puts the text of the case in the place of the base's "$". With kLaunch and `(shellDef 1)` the
// end of the definition becomes `(launch 0 (shellDef 1))`, which names a shell def beyond the
// single one there is.
std::wstring CaseText(const Case& c) {
    std::wstring text = c.base;
    // Only the first "$" is replaced, and the inserted text is not searched again. Without a "$"
    // in the base, find() would give npos and replace() would throw std::out_of_range.
    text.replace(text.find(L'$'), 1, c.text);
    return text;
}

}  // namespace

// Tries the cases in turn on a single record, so a failed configure must leave the record fit for
// the next definition. For each case it checks the return value, the message, the marked line and
// the counts of the record, and at the end that no cells were left behind.
TEST(BadDefinitionsFailWithTheirMessages) {
    // Taken before the record is made, so the comparison at the end also covers the cells that the
    // record itself may hold.
    const int32_t cells = Uval::numUvals();
    // Shared by the whole table. With a new record for each case, values left over from the
    // previous failure would go unnoticed.
    ConfigInterpreter* record = NewConfigInterpreter(0);
    for (const Case& c : kCases) {
        // The string made by CaseText() lives only until the end of this statement, so the tree
        // must not keep pointers to its characters.
        Uval* definition = NewTreeFromWcs(CaseText(c).c_str());
        // Configured without a config string, so a fault can come only from the definition itself.
        CHECK_EQUAL(1, record->Configure(definition, nullptr, nullptr));
        // The tree goes before the message and the context are checked, which means both must hold
        // their own text and not refer to nodes of the definition. Freeing it in each round also
        // keeps the final cell count down to what the record leaks.
        FreeUval(&definition);
        // The message is kept by the record, whereas the context below is asked of the class; both
        // must be read before the next round configures again and replaces them.
        CHECK_EQUAL(c.expected, AsciiFromWcs(record->sourceError().message()).c_str());
        // The printed definition marks the line that holds the node at fault.
        CHECK_EQUAL(true, std::wcsstr(SourceError::context(), L"]*") != nullptr);
        // Adds up five counts so that a single check covers launches, shell defs, trail defs,
        // sound defs and image renderer defs. This matters most for late faults: in kShellDef the
        // definition declares one or more of each kind, and a bad break in shell def 2 must still
        // leave none of them visible.
        const uint32_t blocks = record->numLaunches() + record->numShellDefs() +
                                record->numTrailDefs() + record->numSoundDefDescs_ +
                                record->numImageRendererDefs_;
        // Zero is expected even for cases that declare valid sections before the fault, so a
        // failed configure must not leave a partly read definition for callers to use.
        CHECK_EQUAL(0u, blocks);
    }
    // Has to come before the last check, since cells still held by the record would otherwise
    // count as leaked.
    DeleteConfigInterpreter(record);
    // One comparison for the whole table: a difference tells that some case left cells behind or
    // freed too many, but not which one. Cutting the table down is the way to find it.
    CHECK_EQUAL(cells, Uval::numUvals());
}
