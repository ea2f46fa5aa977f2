// ConfigInterpreterUnitTest: the stand-alone self-test of configuring firework definitions: the
// caliber names, which labels a definition defines, configuring built-in definition 1 without
// leaking, and 62 small definitions, each either configuring cleanly or failing with its exact
// message at a marked line of the printed definition.
#include "definitions/ConfigInterpreterUnitTest.h"

#include <cwchar>
#include <string>

#include "definitions/BuiltInFireworkDefs.h"
#include "definitions/CaliberText.h"
#include "definitions/ConfigInterpreter.h"
#include "definitions/DefinitionChecks.h"
#include "definitions/FireworkDefKeywords.h"
#include "values/Log.h"
#include "values/Symbol.h"
#include "values/SymbolTable.h"
#include "values/Uval.h"
#include "values/UvalReader.h"

namespace {

constexpr int32_t kCaliberTextCapacity = 100;

// A definition text; its "$x" markers are left out, except the case's marker, which is replaced
// by the case's fill.
struct Case {
    // Picks the test a case belongs to, since runCases() selects by number and not by position.
    // Numbers 2, 3 and 5 also have their caliber name checked there, so renumbering a case means
    // changing runCases() and the ranges in parseLaunches() and run() as well.
    int32_t number;
    const wchar_t* text;
    // The character after the "$" that this case fills in, or 0 for a text used as it stands. One
    // base text can thus carry several markers: kB5 has $g, $1 and $4, and a case fills one of
    // them while the others vanish.
    wchar_t marker;
    // Null only together with marker 0, because CaseText() appends it without a test whenever the
    // marker matches.
    const wchar_t* fill;
    // Matched as a part of the message, not as the whole of it. For null, any error makes the case
    // fail, just as a clean configure fails a case that has a message here.
    const wchar_t* expected;  // a fragment of the message, or null for no error
};

// The config string that goes with built-in definition 1; it names fireworkDef 1, while the one
// below names fireworkDef 0, the index that the case texts give themselves.
const wchar_t* const kFireworkDef1Pcs =
    L"(fireworkInstance (fireworkDef 1) (randomSeed 131) (:launchPosition #(-20.0 0.0 0.0)))";
const wchar_t* const kFireworkDef0Pcs =
    L"(fireworkInstance (fireworkDef 0) (randomSeed 131) (:launchPosition #(-20.0 0.0 0.0)))";

// Read as a tree for the label lookups in applies() and never configured, so it may hold things
// such as an attribute without a value. The one label it defines is :dummyLabel.
const wchar_t* const kLabelsDefinition =
    L"(fireworkDef 0 ()     (:dummyLabel maxVisibleSteps evaluate \t\t(+ \t\t\t(valueAtLabel 3) 3 "
    L"4 "
    L"5\t\t\t(valueAtLabel 9))) \t(numLaunches 1)     (dummyMissingValue)     )";
const wchar_t* const kDefinedLabel = L"(:dummyLabel 1))";
// Differs from the defined label only by its last character, so a lookup that compared just the
// beginning of the names would wrongly find it.
const wchar_t* const kUndefinedLabel = L"(:dummyLabel2 1))";
// The same label list as the one inside kLabelsDefinition, but read as a tree of its own.
const wchar_t* const kLabelDefinition =
    L"(:dummyLabel maxVisibleSteps evaluate \t\t(+ \t\t\t(valueAtLabel 3) 3 4 5\t\t\t(valueAtLabel "
    L"9)))";

// The error context of this text must not reach the line that holds the quoted word.
const wchar_t* const kContextDefinition =
    L"(fireworkDef 0 (maxVisibleSteps 45  \"numLaunches\") (numLaunches 1 ( numLaunches 1) "
    L"(numLaunches 1) (numLaunches 1)) (:launchPosition position #(-5.0 0.0 0.0)) (launch 0 "
    L"(shellDef 1)            (position :launchPosition)(velocity #(0.0 5.0 0.0)))            "
    L"(launch 0) (shellDef 0) (shellDef 1)(numShellDefs 2))";

// Five image renderer defs given out of index order, four variations naming them.
constexpr const wchar_t* kB4 =
    L"(fireworkDef 0 (maxVisibleSteps 45) (numImageRendererDefs 5) (imageRendererDef 0 (numLayers "
    L"1) (layer 0)) (imageRendererDef 2 (numLayers 2) (layer 1) (layer 0)) (imageRendererDef 1 "
    L"(numLayers 1) (layer 0)) (imageRendererDef 4 (numLayers 1) (layer 0)) (imageRendererDef 3 "
    L"(numLayers 1) (layer 0)) (numTrailDefs 1) (trailDef 0 (numVariations 4) (variation 0 "
    L"(imageRendererDef 0)) (variation 1 (imageRendererDef 3)) (variation 2 (imageRendererDef 2)) "
    L"(variation 3 (imageRendererDef 1)) ) (numLaunches 1) (launch 0 (shellDef 1)) (shellDef 0) "
    L"(shellDef 1)(numShellDefs 2))";
// B4 with a fifth variation; $g and $1 mark image renderer def 1, $4 its def 4.
constexpr const wchar_t* kB5 =
    L"(fireworkDef 0 (maxVisibleSteps 45) (numImageRendererDefs 5) (imageRendererDef 0 (numLayers "
    L"1) (layer 0)) (imageRendererDef 2 (numLayers 2) (layer 1) (layer 0)) (imageRendererDef 1 "
    L"$g(numLayers 1) (layer 0$1)) (imageRendererDef 4 (numLayers 1) (layer 0$4)) "
    L"(imageRendererDef 3 (numLayers 1) (layer 0)) (numTrailDefs 1) (trailDef 0 (numVariations 5) "
    L"(variation 0 (imageRendererDef 0)) (variation 1 (imageRendererDef 3)) (variation 2 "
    L"(imageRendererDef 2)) (variation 3 (imageRendererDef 1)) (variation 4 (imageRendererDef 0)) "
    L") (numLaunches 1) (launch 0 (shellDef 1)) (shellDef 0) (shellDef 1)(numShellDefs 2))";
// B4 with eleven image renderer defs, one too many.
constexpr const wchar_t* kElevenImageRendererDefs =
    L"(fireworkDef 0 (maxVisibleSteps 45) (numImageRendererDefs 11) (imageRendererDef 0 "
    L"(numLayers 1) (layer 0)) (imageRendererDef 2 (numLayers 2) (layer 1) (layer 0)) "
    L"(imageRendererDef 1 (numLayers 1) (layer 0)) (imageRendererDef 4 (numLayers 1) (layer 0)) "
    L"(imageRendererDef 9 (numLayers 1) (layer 0)) (imageRendererDef 10 (numLayers 1) (layer 0)) "
    L"(imageRendererDef 5 (numLayers 1) (layer 0)) (imageRendererDef 6 (numLayers 1) (layer 0)) "
    L"(imageRendererDef 7 (numLayers 1) (layer 0)) (imageRendererDef 8 (numLayers 1) (layer 0)) "
    L"(imageRendererDef 3 (numLayers 1) (layer 0)) (numTrailDefs 1) (trailDef 0 (numVariations 4) "
    L"(variation 0 (imageRendererDef 4)) (variation 1 (imageRendererDef 3)) (variation 2 "
    L"(imageRendererDef 2)) (variation 3 (imageRendererDef 1)) ) (numLaunches 1) (launch 0 "
    L"(shellDef 1)) (shellDef 0) (shellDef 1)(numShellDefs 2))";

// Two variations, the second with an intensity out of range; $0 marks variation 0.
constexpr const wchar_t* kB6 =
    L"(fireworkDef 0 (maxVisibleSteps 45) (numImageRendererDefs 1) (imageRendererDef 0 (numLayers "
    L"1) (layer 0)) (numTrailDefs 1) (trailDef 0 (numVariations 2) (variation 0 "
    L"$0(imageRendererDef "
    L"0)) (variation 1 (imageRendererDef 0) (maxIntensity 0x100)) ) (numLaunches 1) (launch 0 "
    L"(shellDef 1)) (shellDef 0) (shellDef 1) (numShellDefs 2))";
// Both variations name image renderer def 1 while the count is 1, so the only valid index is 0 and
// case 41 expects the ImageRendererDef message. The intensity 0xff is 255, the top of the range
// 0..255, and so cannot be what fails.
constexpr const wchar_t* kB6NamingDef1 =
    L"(fireworkDef 0 (maxVisibleSteps 45) (numImageRendererDefs 1) (imageRendererDef 0 (numLayers "
    L"1) (layer 0)) (numTrailDefs 1) (trailDef 0 (numVariations 2) (variation 0 (imageRendererDef "
    L"1)) (variation 1 (imageRendererDef 1) (maxIntensity 0xff)) ) (numLaunches 1) (launch 0 "
    L"(shellDef 1)) (shellDef 0) (shellDef 1) (numShellDefs 2))";
// The counterpart of the text above with a second image renderer def. Its index is written 0001
// and must read as 1: then defs 0 and 1 are both present, the variations find def 1, and case 42
// configures without an error.
constexpr const wchar_t* kB6WithDef0001 =
    L"(fireworkDef 0 (maxVisibleSteps 45) (numImageRendererDefs 2) (imageRendererDef 0001 "
    L"(numLayers 1) (layer 0)) (imageRendererDef 0 (numLayers 1) (layer 0)) (numTrailDefs 1) "
    L"(trailDef 0 (numVariations 2) (variation 0 (imageRendererDef 1)) (variation 1 "
    L"(imageRendererDef 1) (maxIntensity 0xff)) ) (numLaunches 1) (launch 0 (shellDef 1)) "
    L"(shellDef 0) (shellDef 1) (numShellDefs 2))";

// $s marks the content of shell def 0.
constexpr const wchar_t* kB7 =
    L"(fireworkDef 0 (maxVisibleSteps 45) (numImageRendererDefs 2)(imageRendererDef 0001 "
    L"(numLayers 1) (layer 0)) (imageRendererDef 0 (numLayers 1) (layer 0))(numTrailDefs 1) "
    L"(trailDef 0 (numVariations 2) (variation 0 (imageRendererDef 1))(variation 1 "
    L"(imageRendererDef 1) (maxIntensity 0xff))) (numLaunches 1) (launch 0 (shellDef 1)) "
    L"(shellDef 0 $s) (shellDef 1) (numShellDefs 2))";
// Shell def 1 with a gerb emitting shell def 0; $g marks the gerb's content.
constexpr const wchar_t* kB8 =
    L"(fireworkDef 0 (maxVisibleSteps 45) (numImageRendererDefs 2)(imageRendererDef 1 (numLayers "
    L"1) (layer 0)) (imageRendererDef 0 (numLayers 1) (layer 0))(numTrailDefs 1) (trailDef 0 "
    L"(numVariations 2) (variation 0 (imageRendererDef 1))(variation 1 (imageRendererDef 1) "
    L"(maxIntensity 0xff))) (numLaunches 1) (launch 0 (shellDef 1)) (shellDef 1 (numGerbs "
    L"1)(gerb 0 $g(shellDef 0))) (shellDef 0) (numShellDefs 2))";

// The 62 cases in their order; Tests 3 to 6 take 1-22, 23-37, 38-42 and 43-62.
constexpr Case kCases[] = {
    {1,
     L"(fireworkDef 0 (maxVisibleSteps 45) (numImageRendererDefs 1) (imageRendererDef 0 (numLayers "
     L"1) (layer 0)) (numTrailDefs 1) (trailDef 0 (numVariations 1) (variation 0 (imageRendererDef "
     L"0))) (numLaunches 1) (launch 0 (shellDef 1)) (shellDef 0) (shellDef 1) (numShellDefs 2))",
     0, nullptr, nullptr},
    {2,
     L"(fireworkDef 0 (numLaunches 1) (numShellDefs 1) (launch 0 (shellDef 0)) (shellDef 0) "
     L"(caliber 0.076))",
     0, nullptr, nullptr},
    {3,
     L"(fireworkDef 0 (numLaunches 1) (numShellDefs 1) (launch 0 (shellDef 0)) (shellDef 0) "
     L"(caliber 0.075))",
     0, nullptr, nullptr},
    {4,
     L"(fireworkDef 0 (numLaunches 1) (numShellDefs 1) (launch 0 (shellDef 0)) (shellDef 0) "
     L"(caliber \"apple\"))",
     0, nullptr,
     L"Caliber must be a float (m) in range 0.0 to 0.5 or a string that casts to that range.\n"},
    {5,
     L"(fireworkDef 0 (numLaunches 1) (numShellDefs 1) (launch 0 (shellDef 0)) (shellDef 0) "
     L"(caliber \"0.1 apple\"))",
     0, nullptr, nullptr},
    {6,
     L"(fireworkDef 0 (maxVisibleSteps 45) (numImageRendererDefs 1) (imageRendererDef 0 (numLayers "
     L"1) (layer 0 (shapeType ring) (color #(0x10 0x10 0x10)))) (shellDef 0) (shellDef 1) "
     L"(shellDef 2) (shellDef 3) (shellDef 4) (shellDef 5) (shellDef 6) (shellDef 7) (shellDef 8) "
     L"(numLaunches 1) (:launchPosition #(-5.0 0.0 0.0)) (launch 0 (shellDef 1) (position "
     L":launchPosition)(:launchVelocity velocity #(0.0 5.0 0.0))) (numShellDefs 9))",
     0, nullptr, L"Invalid range for indexed attribute.\n"},
    {7,
     L"(fireworkDef 0 (maxVisibleSteps 45)\t(numLaunches 1) (:launchPosition #(-5.0 0.0 0.0)) "
     L"(launch 0 (shellDef 1) (position :launchPosition)(:launchVelocity)))",
     0, nullptr, L"A label definition requires an expression or value.\n"},
    {8,
     L"(fireworkDef 0 (maxVisibleSteps 45)\t(numLaunches 1) (:launchPosition #(-5.0 0.0 0.0)) "
     L"(launch 0 (shellDef 0) (shellDef 1) (position :launchPosition)(velocity #(0.0 5.0 0.0))) "
     L"(shellDef 0) (shellDef 1)(numShellDefs 2))",
     0, nullptr, L"Duplicate attribute.\n"},
    {9,
     L"(fireworkDef 0 (maxVisibleSteps 45)\t(numLaunches 1) (:launchPosition #(-5.0 0.0 0.0)) "
     L"(launch 0 (numLaunches 1) (shellDef 1) (position :launchPosition)(velocity #(0.0 5.0 0.0))) "
     L"(shellDef 0) (shellDef 1)(numShellDefs 2))",
     0, nullptr, L"Unexpected attribute.\n"},
    {10,
     L"(fireworkDef 0 (maxVisibleSteps 45) (:launchPosition #(-5.0 0.0 0.0)) (launch 0 (shellDef "
     L"1) (position :launchPosition)(velocity #(0.0 5.0 0.0))) (shellDef 0) (shellDef "
     L"1)(numShellDefs 2))",
     0, nullptr, L"Missing attribute: numLaunches.\n"},
    {11,
     L"(fireworkDef 0 (maxVisibleSteps 45)\t(numLaunches 0) (:launchPosition #(-5.0 0.0 0.0)) "
     L"(launch 0 (shellDef 1) (position :launchPosition)(velocity #(0.0 5.0 0.0))) (shellDef 0) "
     L"(shellDef 1)(numShellDefs 2))",
     0, nullptr, L"Invalid range for indexed attribute.\n"},
    {12,
     L"(fireworkDef 0 (maxVisibleSteps 45)\t(numLaunches 1) (:launchPosition #(-5.0 0.0 0.0)) "
     L"(launch () (shellDef 1) (position :launchPosition)(velocity #(0.0 5.0 0.0))) (shellDef 0) "
     L"(shellDef 1)(numShellDefs 2))",
     0, nullptr, L"Indexed attribute must specify index, e.g., (trailDef 0 (...)).\n"},
    {13,
     L"(fireworkDef 0 (maxVisibleSteps 45)\t(numLaunches 1) (:launchPosition #(-5.0 0.0 0.0)) "
     L"(launch -1 (shellDef 1) (position :launchPosition)(velocity #(0.0 5.0 0.0))) (shellDef 0) "
     L"(shellDef 1)(numShellDefs 2))",
     0, nullptr, L"Index must be in the range 0 to max - 1.  See manual for range.\n"},
    {14,
     L"(fireworkDef 0 (maxVisibleSteps 45)\t(numLaunches 1) (:launchPosition #(-5.0 0.0 0.0)) "
     L"(launch 0 (shellDef 1) (position :launchPosition)(velocity #(0.0 5.0 0.0))) (launch 0) "
     L"(shellDef 0) (shellDef 1)(numShellDefs 2))",
     0, nullptr, L"Indexed attribute must be specified only once.\n"},
    {15,
     L"(fireworkDef 0 (maxVisibleSteps 45) (numLaunches 1) (:launchPosition #(-5.0 0.0 0.0)) "
     L"(launch 0 (shellDef true) (position :launchPosition)(velocity #(0.0 5.0 0.0))) (shellDef 0) "
     L"(shellDef 1)(numShellDefs 2))",
     0, nullptr,
     L"Must specify a shellDef less than numShellDefs, e.g., (launch 0 (shellDef 0) ... ).\n"},
    {16,
     L"(fireworkDef 0 (maxVisibleSteps 45) (numLaunches 2) (:launchPosition 1234) (launch 0 "
     L"(shellDef 1) (position :launchPosition)(velocity #(0.0 5.0 0.0))) (numImageRendererDefs 1) "
     L"(imageRendererDef 0 (numLayers 1) (layer 0)) (numTrailDefs 1) (trailDef 0 (numVariations 1) "
     L"(variation 0 (imageRendererDef 0))) (launch 1 (shellDef 1) (position #(0.0 0.0 "
     L"0.0))(velocity #(0.0 5.0 0.0))) (shellDef 0) (shellDef 1)(numShellDefs 2))",
     0, nullptr, nullptr},
    {17,
     L"(fireworkDef 0 (maxVisibleSteps 45)\t(numLaunches 1) (:launchPosition #(-5.0 0.0 0.0)) "
     L"(launch 0 (shellDef 1) (position :launchPosition)(velocity \"\")) (shellDef 0) (shellDef "
     L"1)(numShellDefs 2))",
     0, nullptr, L"Invalid velocity.  Format: #(x y z) of floats; Range: [-100.0, 100.0].\n"},
    {18,
     L"(fireworkDef 0 (maxVisibleSteps 45)\t(numLaunches 1) (:launchPosition #(-5.0 0.0 0.0)) "
     L"(launch 0 (shellDef 1) (position :launchPosition)(velocity #(0.0 -500.0 0.0))) (shellDef 0) "
     L"(shellDef 1)(numShellDefs 2) )",
     0, nullptr, L"Invalid velocity.  Format: #(x y z) of floats; Range: [-100.0, 100.0].\n"},
    {19,
     L"(fireworkDef 0 (maxVisibleSteps 45)\t(numLaunches 2) (:launchPosition 1234) (launch 0 "
     L"(shellDef 1) (position :launchPosition)(velocity #(0.0 5.0 0.0))) (launch 1 (shellDef 2) "
     L"(position #(0.0 0.0 0.0))(velocity #(0.0 5.0 0.0))) (shellDef 0) (shellDef 1)(numShellDefs "
     L"2))",
     0, nullptr,
     L"Must specify a shellDef less than numShellDefs, e.g., (launch 0 (shellDef 0) ... ).\n"},
    {20,
     L"(fireworkDef 0 (maxVisibleSteps 45)\t(numLaunches 2) (:launchPosition 1234) (launch 0 "
     L"(shellDef 1) (position :launchPosition)(velocity #(0.0 5.0 0.0))) (launch 1 (shellDef 5) "
     L"(position #(0.0 0.0 0.0))(velocity #(0.0 5.0 0.0))) (shellDef 0) (shellDef 1)(numShellDefs "
     L"2))",
     0, nullptr,
     L"Must specify a shellDef less than numShellDefs, e.g., (launch 0 (shellDef 0) ... ).\n"},
    {21,
     L"(fireworkDef 0 (maxVisibleSteps 45)\t(numLaunches 3) (:launchPosition 1234) (launch 0 "
     L"(shellDef 1) (position :launchPosition)(velocity #(0.0 5.0 0.0))) (launch 1 (shellDef 1) "
     L"(position #(0.0 0.0 0.0))(velocity #(0.0 5.0 0.0))) (shellDef 0) (shellDef 1)(numShellDefs "
     L"2))",
     0, nullptr, L"Missing specification for launch #2.\n"},
    {22,
     L"(fireworkDef 0 (maxVisibleSteps -1) (numLaunches 1) (:launchPosition #(-5.0 0.0 0.0)) "
     L"(launch 0 (shellDef 1) (position :launchPosition)(velocity #(0.0 5.0 0.0))) (shellDef 0) "
     L"(shellDef 1)(numShellDefs 2))",
     0, nullptr, L"MaxVisibleSteps must be in the range 1..300.\n"},
    {23,
     L"(fireworkDef 0 (maxVisibleSteps 45) (numImageRendererDefs 1) (imageRendererDef 0 (numLayers "
     L"1) (layer 0)) (numTrailDefs 1) (trailDef 0 (durationSteps) (numVariations 1) (variation 0 "
     L"(imageRendererDef 0))) (numLaunches 1) (launch 0 (shellDef 1)) (shellDef 0) (shellDef "
     L"1)(numShellDefs 2))",
     0, nullptr, L"DurationSteps unspecified or out of range 1..60.\n"},
    {24,
     L"(fireworkDef 0 (maxVisibleSteps 45) (numImageRendererDefs 1) (imageRendererDef 0 (numLayers "
     L"1) (layer 0)) (numTrailDefs 1) (trailDef 0 (widthPixels 9) (variation 0 (imageRendererDef "
     L"0))) (numLaunches 1) (launch 0 (shellDef 1)) (shellDef 0) (shellDef 1)(numShellDefs 2))",
     0, nullptr, L"WidthPixels unspecified or out of range 1..4.\n"},
    {25,
     L"(fireworkDef 0 (maxVisibleSteps 45) (numImageRendererDefs 1) (imageRendererDef 0 (numLayers "
     L"1) (layer 0)) (numTrailDefs 1) (trailDef 0 (numRenditions 0) (variation 0 (imageRendererDef "
     L"0))) (numLaunches 1) (launch 0 (shellDef 1)) (shellDef 0) (shellDef 1)(numShellDefs 2))",
     0, nullptr, L"NumRenditions unspecified or invalid; must be 1, 4, 9, or 16.\n"},
    {26,
     L"(fireworkDef 0 (maxVisibleSteps 45) (numImageRendererDefs 1) (imageRendererDef 0 (numLayers "
     L"1) (layer 0)) (numTrailDefs 1) (trailDef 0 (isPuff 1) (variation 0 (imageRendererDef 0))) "
     L"(numLaunches 1) (launch 0 (shellDef 1))(shellDef 0) (shellDef 1) (numShellDefs 2))",
     0, nullptr, L"IsPuff flag requires a value: true or false.\n"},
    {27, kElevenImageRendererDefs, 0, nullptr, L"Invalid range for indexed attribute.\n"},
    {28, kB4, 0, nullptr, nullptr},
    {29, kB5, L'1', L" (numPoints false)", L"NumPoints unspecified or out of range 0..100.\n"},
    {30, kB5, L'1', L" (outsideRadius 1000)",
     L"OutsideRadius unspecified or out of range [0.0, 100.0].\n"},
    {31, kB5, L'4', L" (insideRadius 1) (outsideRadius 0.5)",
     L"InsideRadius cannot exceed outsideRadius.\n"},
    {32, kB5, L'1', L"(insideRadius -1)",
     L"InsideRadius unspecified or out of range [0.0, 100.0].\n"},
    {33, kB5, L'1', L" (sharpness 2)", L"Sharpness unspecified or out of range [0.0, 1.0].\n"},
    {34, kB5, L'1', L" (color #(0 0 0x100))",
     L"Invalid or unspecified color.  Format: #(r g b).  Range: 0 <= r,g,b <= 255.\n"},
    {35, kB5, L'1', L" (angleOffset 361)",
     L"AngleOffset unspecified or out of range in degrees [-360.0, 360.0].\n"},
    {36, kB5, L'1', L" (shapeType false)",
     L"ShapeType must be: ring, gradient, powerGradient, reverseGradient, gradientSpokes, or "
     L"star.\n"},
    {37, kB5, L'g', L"(gammaCorrectionFactor 0)",
     L"GammaCorrectionFactor unspecified or out of range (0.0, 1.0].\n"},
    {38, kB6, 0, nullptr, L"MaxIntensity unspecified or out of range 0..255.\n"},
    {39, kB6, L'0', L"(firstFrameIntensityScale -0.1d) ",
     L"FirstFrameIntensityScale unspecified or out of range [0.0, 1.0].\n"},
    {40, kB6, L'0', L"(lastFrameIntensityScale -0.1) ",
     L"LastFrameIntensityScale unspecified or out of range [0.0, 1.0].\n"},
    {41, kB6NamingDef1, 0, nullptr, L"ImageRendererDef unspecified or out of range.\n"},
    {42, kB6WithDef0001, 0, nullptr, nullptr},
    {43, kB7, L's', L"(durationSteps)", L"DurationSteps unspecified or out of range 1..2400.\n"},
    {44, kB7, L's', L"(gravity 1000)", L"Gravity unspecified or out of range [-1.0, 1.0].\n"},
    {45, kB7, L's', L"(windResistance -0.1)",
     L"WindResistance unspecified or out of range [0.0, 0.2].\n"},
    {46, kB7, L's', L"(sizeAtEndOfLife -0.1)",
     L"SizeAtEndOfLife unspecified or out of range [0.0, 10.0].\n"},
    {47, kB7, L's', L"(numTrailEmitters 1)(trailEmitter 0)",
     L"TrailDef unspecified or out of range.\n"},
    {48, kB7, L's', L"(numTrailEmitters 1)(trailEmitter 0(offsetSteps -1)(trailDef 0))",
     L"OffsetSteps unspecified or out of range 0..60.\n"},
    {49, kB7, L's', L"(numTrailEmitters 1)(trailEmitter 0(randomOffsetSteps 61.1)(trailDef 0))",
     L"RandomOffsetSteps unspecified or out of range 0..60.\n"},
    {50, kB7, L's', L"(numTrailEmitters 1)(trailEmitter 0(nose 61)(trailDef 0))",
     L"Nose unspecified or out of range 0..60.\n"},
    {51, kB7, L's', L"(numTrailEmitters 1)(trailEmitter 0(spread -1.0)(trailDef 0))",
     L"Spread unspecified or out of range [0.0, 10.0].\n"},
    {52, kB7, L's', L"(numTrailEmitters 1)(trailEmitter 0(spacing -100.0e10)(trailDef 0))",
     L"Spacing unspecified or out of range [0.0, 10.0].\n"},
    {53, kB7, L's', L"(numGerbs 1)(gerb 0 (shellDef 0))",
     L"ShellDef index must be less than index of ShellDef being defined.\n"},
    {54, kB8, 0, nullptr, nullptr},
    {55, kB8, L'g', L"(delaySteps 3000)", L"DelaySteps unspecified or out of range 0..2400.\n"},
    {56, kB8, L'g', L"(durationSteps 3000.0d)",
     L"DurationSteps unspecified or out of range 0..2400.\n"},
    {57, kB8, L'g', L"(speed)", L"Speed unspecified or out of range [0.0, 100.0].\n"},
    {58, kB8, L'g', L"(waveConeAngleMin 91)",
     L"WaveConeAngleMin unspecified or out of range [0.0, 90.0].\n"},
    {59, kB7, L's', L"(numGerbs 1)(gerb 0)", L"ShellDef unspecified or out of range.\n"},
    {60, kB8, L'g', L"(emissionsPerSecond false)",
     L"EmissionsPerSecond unspecified or out of range 0..1500.\n"},
    {61, kB8, L'g', L"(up #(1 0 0))", nullptr},
    {62, kB8, L'g', L"(up #(0.0 0.0 0.0))",
     L"Invalid up vector.  Format: #(x y z) of floats.  Must have non-zero length.\n"},
};

// Builds the definition of a case by copying its text and dropping or filling the markers. For
// case 29, `(layer 0$1)` in kB5 becomes `(layer 0 (numPoints false))`, while $g and $4 disappear
// without leaving a space. A marker that occurs more than once would be filled at each place.
std::wstring CaseText(const Case& c) {
    std::wstring text;
    for (const wchar_t* p = c.text; *p != 0; ++p) {
        // A "$" at the very end has no marker character after it and is copied like any other
        // character. This also means the code below never sees a 0 after "$", so a case with
        // marker 0 can never match and its null fill is never appended.
        if (*p != L'$' || p[1] == 0) {
            text += *p;
            continue;
        }
        // Steps onto the marker character; the loop's own step then moves past it, so neither "$"
        // nor the marker reaches the result.
        ++p;
        if (*p == c.marker) text += c.fill;
    }
    return text;
}

// Runs the numbered tests in a fixed order over shared state: one pass flag and the two counts
// that prepare() takes. The tests free what they make, because checkCounts() compares against
// those same counts after each of them, and something left behind by one test would also fail the
// checks of the later ones.
class UnitTest {
public:
    Result run();

private:
    // Must run before the tests, since it sets the counts that checkCounts() compares with; until
    // then both are 0.
    void prepare();
    void applies();
    void configure();
    void configureBuiltInDefinition1(bool fromBuiltInDefaults);
    void parseLaunches();
    // Both ends of the range belong to it, so 1 to 22 followed by 23 to 37 leaves no gap and runs
    // nothing twice.
    void runCases(ConfigInterpreter& record, int32_t first, int32_t last, const Uval* pcs);
    void checkCaliberText(float meters, const wchar_t* expected);
    void checkCaliberName(const ConfigInterpreter& record, const wchar_t* expected);
    void checkCounts(int32_t line, bool checkSymbols);
    void logResult(int32_t number, const wchar_t* title);

    // Only ever changes from true to false. A failed check does not stop the run, so the remaining
    // tests still execute and log their results.
    bool passed_ = true;
    // The number of live nodes once prepare() has finished. It need not be zero: whatever was
    // alive by then is part of the count.
    int32_t numLiveNodes_ = 0;
    // The number of symbols over all symbol tables, taken at the same moment as the node count. It
    // holds for a later check only if the test reads no name that was not interned before.
    int32_t numSymbols_ = 0;
};

// Fails the run when the conversion reports an error or gives any other text than the expected
// one. The text is compared only after the conversion has returned Ok.
void UnitTest::checkCaliberText(float meters, const wchar_t* expected) {
    wchar_t text[kCaliberTextCapacity] = {};
    if (CaliberText(text, kCaliberTextCapacity, meters) != Ok || std::wcscmp(text, expected) != 0) {
        passed_ = false;
    }
}

// Looks at the name that the last configure left in the record, so it has to be called before the
// record configures another definition. A record without a caliber name fails the check instead of
// being read through a null pointer.
void UnitTest::checkCaliberName(const ConfigInterpreter& record, const wchar_t* expected) {
    if (record.caliberName_ == nullptr || std::wcscmp(record.caliberName_->name, expected) != 0) {
        passed_ = false;
    }
}

// The counts taken before the tests must stand again once a test has freed what it made.
void UnitTest::checkCounts(int32_t line, bool checkSymbols) {
    // The message carries the line handed in by the caller through `__LINE__`, so the log points
    // to the test whose count is off and not to this function.
    wchar_t message[400];
    // Tested for equality, so freeing a node that belonged to the count is noticed as well as
    // leaving one behind.
    if (Uval::numLiveNodes() != numLiveNodes_) {
        passed_ = false;
        std::swprintf(message, std::size(message),
                      L"ASSERTION FAILED: %s:%d Uval::numUvals() != numUvals\n", __FILE__, line);
        LogWcs(message);
    }
    // Callers pass false for checkSymbols after running the case texts, whose names prepare() does
    // not intern as a whole; a new symbol there is no error.
    if (checkSymbols && SymbolTable::numSymbolsAllSymbolTables() != numSymbols_) {
        passed_ = false;
        std::swprintf(message, std::size(message),
                      L"ASSERTION FAILED: %s:%d numSymbols != "
                      L"SymbolTable::numSymbolsAllSymbolTables()\n",
                      __FILE__, line);
        LogWcs(message);
    }
}

// Reports the flag for the whole run so far. After one failure the later lines also say FAILED, so
// the first such line shows where to look.
void UnitTest::logResult(int32_t number, const wchar_t* title) {
    wchar_t line[200];
    std::swprintf(line, std::size(line), L"[%ls] Test %d: %ls.\n", passed_ ? L"Passed" : L"FAILED",
                  number, title);
    LogWcs(line);
}

// Checks the caliber texts and then brings the process to the state that the counts describe. The
// keyword lists are set up here so that whatever they create and keep is counted before the first
// test and does not look like a leak after it.
void UnitTest::prepare() {
    InitFireworkDefKeywordLists();
    checkCaliberText(0.076f, L"0.076 3\"");
    checkCaliberText(0.025f, L"0.025 1\"");
    checkCaliberText(0.305f, L"0.305 12\"");
    // Being close to an inch size is not enough. 0.076 m is about 2.99 inches and gets the name
    // 3", but 0.075 m, about 2.95 inches, is no standard caliber and has its metres text repeated
    // in place of a name.
    checkCaliberText(0.075f, L"0.075 0.075");
    // The caliber strings of cases 4 and 5; the two names interned below are those that cases 2
    // and 3 must end up with.
    Uval* names = NewTreeFromWcs(L"(\"apple\" \"0.1 apple\"))");
    SymbolTable::defaultTable()->intern(L"0.076 3\"");
    SymbolTable::defaultTable()->intern(L"0.075 0.075");
    FreeUval(&names);
    // The names that the tests' own texts bring (labels, strings of built-in definition 1) are
    // interned before the counts are taken, as the program's start-up does for the built-in
    // texts, so that reading them later adds no symbol.
    for (const wchar_t* text : {kLabelsDefinition, kUndefinedLabel, kLabelDefinition,
                                BuiltInFireworkDef1Text(), kFireworkDef0Pcs, kContextDefinition}) {
        Uval* tree = NewTreeFromWcs(text);
        FreeUval(&tree);
    }
    // Taken last, after the trees above are freed. Anything that reads or interns a text must stay
    // above this line, or the first checkCounts() would report it as a difference.
    numLiveNodes_ = Uval::numLiveNodes();
    numSymbols_ = SymbolTable::numSymbolsAllSymbolTables();
}

// Checks the label lookup on trees alone, without configuring anything. The record is not handed
// to the lookups; it is made with built-in defaults and deleted again, so that the count check at
// the end covers this as well.
void UnitTest::applies() {
    ConfigInterpreter* record = NewConfigInterpreter(0);
    record->setBuiltInDefaults(1);
    Uval* definition = nullptr;
    Uval* defined = nullptr;
    Uval* undefined = nullptr;
    Uval* labelDefinition = nullptr;
    readTree(&definition, kLabelsDefinition);
    // The order of the conditions matters: the symbol is taken from the tree only once the read
    // has returned Ok and left a tree. The lookup must then find :dummyLabel in the definition.
    if (readTree(&defined, kDefinedLabel) != Ok || defined == nullptr ||
        !IsAttributeOfFireworkDef(definition, defined->symbolValue())) {
        passed_ = false;
    }
    // The lookup is not negated here: finding :dummyLabel2 is the failure, as the definition does
    // not define it.
    if (readTree(&undefined, kUndefinedLabel) != Ok || undefined == nullptr ||
        IsAttributeOfFireworkDef(definition, undefined->symbolValue())) {
        passed_ = false;
    }
    // Asked for the definition's own label list; what it answers is not part of the test.
    if (readTree(&labelDefinition, kLabelDefinition) != Ok || labelDefinition == nullptr) {
        passed_ = false;
    } else {
        (void)IsAttributeOfFireworkDef(definition, labelDefinition->symbolValue());
    }
    // The four trees and the record have to be gone before the count check, which would otherwise
    // report them as leaked nodes.
    FreeUval(&definition);
    FreeUval(&defined);
    FreeUval(&undefined);
    FreeUval(&labelDefinition);
    DeleteConfigInterpreter(record);
    // Symbols can be checked here because prepare() has read these texts before. kDefinedLabel is
    // not in its list, but its only label also stands in kLabelsDefinition.
    checkCounts(__LINE__, true);
    logResult(1, L"applies()");
}

// Built-in definition 1 with its config string, once on the record of built-in definition 1 and
// once on a fresh one; the second configure must succeed.
void UnitTest::configureBuiltInDefinition1(bool fromBuiltInDefaults) {
    // A new record for each call, so the second run cannot profit from anything the first one left
    // in its record.
    ConfigInterpreter* record = NewConfigInterpreter(0);
    if (fromBuiltInDefaults) record->setBuiltInDefaults(1);
    Uval* definition = NewTreeFromWcs(BuiltInFireworkDef1Text());
    Uval* pcs = NewTreeFromWcs(kFireworkDef1Pcs);
    (void)record->Configure(definition, pcs, nullptr);
    // Has to be read before the record is deleted. With built-in defaults the outcome is left
    // unjudged, and that run counts only through the node and symbol checks that follow it in
    // configure().
    if (!fromBuiltInDefaults && record->hasError_) passed_ = false;
    DeleteConfigInterpreter(record);
    FreeUval(&definition);
    FreeUval(&pcs);
}

// The counts are checked after each of the two runs and not once at the end, so the logged line
// tells which of them left something behind.
void UnitTest::configure() {
    configureBuiltInDefinition1(true);
    checkCounts(__LINE__, true);
    configureBuiltInDefinition1(false);
    checkCounts(__LINE__, true);
    logResult(2, L"configure()");
}

// Runs the cases of a number range on one record, one after the other. The record is not renewed
// between them, so a case also shows that an error or a value from the case before does not leak
// into the next configure; case 5 must configure cleanly right after case 4 has failed.
void UnitTest::runCases(ConfigInterpreter& record, int32_t first, int32_t last, const Uval* pcs) {
    for (const Case& c : kCases) {
        if (c.number < first || c.number > last) continue;
        // Kept in a variable because configureFromText() gets only a pointer to its characters,
        // which must stay valid during the call.
        const std::wstring text = CaseText(c);
        // A failing case clears the flag and the loop goes on, so one wrong message does not hide
        // the cases after it.
        if (record.configureFromText(text.c_str(), c.expected, pcs) != Ok) passed_ = false;
        // The caliber name is the inch name of a standard caliber, the metres text twice for
        // any other, and a caliber string as it is written.
        if (c.number == 2) checkCaliberName(record, L"0.076 3\"");
        if (c.number == 3) checkCaliberName(record, L"0.075 0.075");
        // The string counts as a caliber because it starts with 0.1, which lies within 0.0 to 0.5,
        // while "apple" in case 4 has no number to cast. The name keeps the whole string and not
        // just the number.
        if (c.number == 5) checkCaliberName(record, L"0.1 apple");
    }
}

// Cases 1 to 22, then one definition whose printed error context is examined. That definition is
// configured on the same record, after the cases, and must fail.
void UnitTest::parseLaunches() {
    ConfigInterpreter* record = NewConfigInterpreter(0);
    Uval* pcs = NewTreeFromWcs(kFireworkDef0Pcs);
    runCases(*record, 1, 22, pcs);
    Uval* definition = NewTreeFromWcs(kContextDefinition);
    // The context is asked of the class and not of the record, so it has to be read before
    // anything else reports an error. Only the quoted word counts: the plain numLaunches
    // attributes may appear in the context, since the search includes the quotation marks.
    if (record->Configure(definition, pcs, nullptr) != 1 ||
        std::wcsstr(SourceError::context(), L"\"numLaunches\"") != nullptr) {
        passed_ = false;
    }
    FreeUval(&definition);
    FreeUval(&pcs);
    DeleteConfigInterpreter(record);
    // Only nodes are compared, because the case texts may bring names that were not interned
    // before the counts were taken.
    checkCounts(__LINE__, false);
    logResult(3, L"parseLaunches()");
}

// Tests 1 to 3 make and free their own records. Tests 4 to 6 share one, so their nodes can be
// counted only after the last of them, and a leak in Test 4 or 5 first shows in the result of Test
// 6.
Result UnitTest::run() {
    prepare();
    applies();
    configure();
    parseLaunches();
    // Made after parseLaunches() has checked its counts; created any earlier, whatever nodes it
    // holds would be counted against that test.
    ConfigInterpreter* record = NewConfigInterpreter(0);
    Uval* pcs = NewTreeFromWcs(kFireworkDef0Pcs);
    runCases(*record, 23, 37, pcs);
    logResult(4, L"Parsing trailDef and imageRendererDef");
    runCases(*record, 38, 42, pcs);
    logResult(5, L"Parsing variations");
    runCases(*record, 43, 62, pcs);
    // Record and config string go before the final count check, as both belong to Tests 4 to 6 and
    // neither was there when the counts were taken.
    DeleteConfigInterpreter(record);
    FreeUval(&pcs);
    checkCounts(__LINE__, false);
    logResult(6, L"Parsing ShellDefs");
    return passed_ ? Ok : 1;
}

}  // namespace

// Configures one definition text and returns Ok only if the outcome is the expected one. A clean
// configure matches a null expectation; an error matches when its message contains the expected
// fragment and the printed definition has a marked line. For case 32 this means the InsideRadius
// range message together with a "]*" in the context.
Result ConfigInterpreter::configureFromText(const wchar_t* text, const wchar_t* expected,
                                            const Uval* pcs) {
    Uval* definition = NewTreeFromWcs(text);
    (void)Configure(definition, pcs, nullptr);
    // Freed before the message and the context are looked at, so neither of them may point into
    // the tree. Freeing here also covers the three ways out below.
    FreeUval(&definition);
    if (!hasError_) return expected == nullptr ? Ok : 1;
    // The null test comes first because wcsstr must not be given a null string to search for. An
    // error where none was expected ends here too.
    if (expected == nullptr || std::wcsstr(error_.message(), expected) == nullptr) return 1;
    // The printed definition marks the line of the node at fault.
    return std::wcsstr(SourceError::context(), L"]*") != nullptr ? Ok : 1;
}

// A new UnitTest for each call, so the flag starts out true and the counts are taken afresh; an
// earlier run has no influence on the result.
Result ConfigInterpreterUnitTest() {
    UnitTest test;
    return test.run();
}
