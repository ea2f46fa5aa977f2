// ConfigInterpreter: the shell defs, read last of all sections since they refer to the sound
// defs and trail defs by index; each with its trail emitters, gerbs and breaks.
#include "definitions/ConfigInterpreter.h"
#include "definitions/SectionEntries.h"
#include "simulation/CyclePatterns.h"
#include "values/Uval.h"
#include "values/WellKnownSymbols.h"

namespace {

using enum AttributeConversion;

constexpr wchar_t kLaunchSoundDefMessage[] = L"LaunchSoundDef unspecified or out of range.\n";
// Shared by a failed symbol read and by a symbol that LightCycleKindFromSymbol maps to 0.
constexpr wchar_t kLightCyclePatternMessage[] =
    L"LightCyclePattern unspecified or given unrecognized value.\n";

// Stands alone because the launch sound is read between the duration and the flight attributes.
// Its conversion differs from the truncation used for a gerb's durationSteps, so the same
// fractional number need not give the same step count in both places.
const AttributeRule<ShellDefParams> kDurationRule[] = {
    {&symDurationSteps, IntRoundedEven, 40.0, Closed(1.0, 2400.0),
     L"DurationSteps unspecified or out of range 1..2400.\n", &ShellDefParams::durationSteps},
};

// lightTrailDef accepts its default of -1, so it may be omitted. With three trail defs the
// accepted values are -1 to 2. It is stored as an index, whereas the launch sound is stored as a
// copy.
const AttributeRule<ShellDefParams> kFlightRules[] = {
    {&symRandomDurationReduction, Float, 0.0, Closed(0.0, 1.0),
     L"RandomDurationReduction unspecified or out of range [0.0, 1.0].\n",
     &ShellDefParams::randomDurationReduction},
    {&symGravity, Float, -0.2, Closed(-1.0, 1.0),
     L"Gravity unspecified or out of range [-1.0, 1.0].\n", &ShellDefParams::gravity},
    {&symWindResistance, Float, 0.05, Closed(0.0, 0.2),
     L"WindResistance unspecified or out of range [0.0, 0.2].\n", &ShellDefParams::windResistance},
    // Definitions use increases up to 1.0; the message keeps its stored text.
    {&symRandomWindResistanceIncrease, Float, 0.0, Closed(0.0, 1.0),
     L"RandomWindResistanceIncrease unspecified or out of range [0.0, 0.5].\n",
     &ShellDefParams::randomWindResistanceIncrease},
    {&symLightTrailDef, IntTruncated, -1.0, UpToCount(-1.0, AttributeCount::TrailDefs, -1.0),
     L"TrailDef unspecified or out of range.\n", &ShellDefParams::lightTrailDef},
};

using Light = LightCycleAndPropulsionParams;
// These rules fill the nested lightCycle struct rather than the shell def itself, hence a table of
// another type. Steps under AnyNumber have no range check, so code using them must expect negative
// values. Those under Closed start at zero and stop at the largest 32-bit signed integer.
const AttributeRule<Light> kLightCycleRules[] = {
    {&symRandomGravity, Float, 0.0, Closed(-1.0, 1.0),
     L"RandomGravity unspecified or out of range [-1.0f 1.0f].\n", &Light::randomGravity},
    {&symLightCycleHighSteps, IntTruncated, 0.0, AnyNumber,
     L"LightCycleHighSteps unspecified or out of range.\n", &Light::lightCycleHighSteps},
    {&symLightCycleEarlyTerminationSteps, IntTruncated, 0.0, Closed(0.0, StepCountInt32Max),
     L"LightCycleEarlyTerminationSteps unspecified or out of range [0 0x7fffffff].\n",
     &Light::lightCycleEarlyTerminationSteps},
    {&symLightCycleRandomEarlyTerminationSteps, IntTruncated, 0.0, Closed(0.0, StepCountInt32Max),
     L"LightCycleRandomEarlyTerminationSteps unspecified or out of range [0 0x7fffffff].\n",
     &Light::lightCycleRandomEarlyTerminationSteps},
    {&symPropulsionBaseDelaySteps, IntTruncated, 0.0, Closed(0.0, StepCountInt32Max),
     L"PropulsionBaseDelaySteps unspecified or out of range [0 0x7fffffff].\n",
     &Light::propulsionBaseDelaySteps},
    {&symPropulsionDurationSteps, IntTruncated, 0.0, Closed(0.0, StepCountInt32Max),
     L"PropulsionDurationSteps unspecified or out of range [0 0x7fffffff].\n",
     &Light::propulsionDurationSteps},
    {&symPropulsionAccPerStepMagnitude, Float, 0.0, Closed(0.0, 100.0),
     L"PropulsionAccPerStepMagnitude unspecified or out of range [0.0f 100.0f].\n",
     &Light::propulsionAccPerStepMagnitude},
    {&symPropulsionTortuosity, Float, 0.0, Closed(0.0, 180.0),
     L"PropulsionTortuosity unspecified or out of range [0.0f 180.0f].\n",
     &Light::propulsionTortuosity},
    {&symRandomPropulsionDelayReduction, Float, 0.0, Closed(0.0, 1.0),
     L"RandomPropulsionDelayReduction unspecified or out of range [0.0f 1.0f].\n",
     &Light::randomPropulsionDelayReduction},
    {&symSpin, Float, 0.0, Closed(0.0, 180.0), L"Spin unspecified or out of range [0.0f 180.0f].\n",
     &Light::spin},
    {&symRandomSpin, Float, 0.0, Closed(0.0, 180.0),
     L"RandomSpin unspecified or out of range [0.0f 180.0f].\n", &Light::randomSpin},
    {&symUprightness, Float, 0.0, Closed(0.0, 1.0),
     L"Uprightness unspecified or out of range [0.0f 1.0f].\n", &Light::uprightness},
    {&symLightSkipChance, Float, 0.0, Closed(0.0, 1.0),
     L"LightSkipChance unspecified or out of range [0.0f 1.0f].\n", &Light::lightSkipChance},
    {&symLightCycleDelaySteps, IntTruncated, 0.0, AnyNumber,
     L"LightCycleDelaySteps unspecified or out of range.\n", &Light::lightCycleDelaySteps},
    {&symLightCycleRandomDelaySteps, IntTruncated, 0.0, AnyNumber,
     L"LightCycleRandomDelaySteps unspecified or out of range.\n",
     &Light::lightCycleRandomDelaySteps},
    {&symLightCycleHighRandomSteps, IntTruncated, 0.0, AnyNumber,
     L"LightCycleHighRandomSteps unspecified or out of range.\n",
     &Light::lightCycleHighRandomSteps},
    {&symLightCycleLowSteps, IntTruncated, 0.0, AnyNumber,
     L"LightCycleLowSteps unspecified or out of range.\n", &Light::lightCycleLowSteps},
    {&symLightCycleLowRandomSteps, IntTruncated, 0.0, AnyNumber,
     L"LightCycleLowRandomSteps unspecified or out of range.\n", &Light::lightCycleLowRandomSteps},
    {&symLightCycleTurnaroundFrame, IntTruncated, 0.0, AnyNumber,
     L"LightCycleTurnaroundFrame unspecified or out of range.\n",
     &Light::lightCycleTurnaroundFrame},
    {&symLightCycleStartFrame, IntRoundedHalfUp, 1.0, Closed(0.0, StepCountInt32Max),
     L"LightCycleStartFrame unspecified or out of range [0 0x7fffffff].\n",
     &Light::lightCycleStartFrame},
};

// Separate from the flight rules so that the size is read after the light cycle and its pattern,
// which keeps the order of error reports.
const AttributeRule<ShellDefParams> kSizeRule[] = {
    {&symSizeAtEndOfLife, Float, 1.0, Closed(0.0, 10.0),
     L"SizeAtEndOfLife unspecified or out of range [0.0, 10.0].\n",
     &ShellDefParams::sizeAtEndOfLife},
};

}  // namespace

// Reads each shell def in rising index order: first its own attributes, then the trail emitters,
// gerbs and breaks nested in its entry. The count numShellDefs_ is not set here and must already
// be valid for both the loop and the index checks. The first failure ends the whole read with 1,
// leaving the later shell defs unread.
Result ConfigInterpreter::readShellDef(const Uval* chain) {
    for (uint32_t i = 0; i < numShellDefs_; ++i) {
        const Uval* entry = SectionEntry(chain, symShellDef, i);
        const AttributeSite site{*this, EntryElements(entry), entry, chain};
        ShellDefParams& block = shellDefs_[i];
        block.clear();
        // Must follow clear(), which comes first so that it cannot wipe this value. It is set
        // before any attribute is checked, so the kind alone does not show that the read
        // succeeded; the returned Result does.
        block.kind = ShellDefKindDefined;
        if (readAttributes(kDurationRule, block, site.elements, entry, chain) != Ok) {
            return 1;
        }
        // Held in a local until the flight rules have passed as well, then turned into a copy of
        // the sound def. An omitted attribute gives -1, which means no launch sound.
        int32_t launchSoundDef = -1;
        if (site.readIndex(symLaunchSoundDef, -1, UpToCount(-1.0, AttributeCount::SoundDefs, -1.0),
                           kLaunchSoundDefMessage, &launchSoundDef) != Ok ||
            readAttributes(kFlightRules, block, site.elements, entry, chain) != Ok) {
            return 1;
        }
        copySoundDef(launchSoundDef, block.launchSoundDef);
        // The nested struct gets its own defaults after the block is cleared and before its rules
        // run. Done later, this would overwrite what the config gave.
        block.lightCycle.setDefaults();
        if (readAttributes(kLightCycleRules, block.lightCycle, site.elements, entry, chain) != Ok) {
            return 1;
        }
        // An omitted pattern also yields symBackAndForth, through the default passed to
        // readSymbol.
        Symbol* pattern = symBackAndForth;
        if (site.readSymbol(symLightCyclePattern, symBackAndForth, kLightCyclePatternMessage,
                            &pattern) != Ok) {
            return 1;
        }
        block.lightCycle.lightCyclePattern = LightCycleKindFromSymbol(pattern);
        // A readable symbol can still be an unknown pattern, which shows up as 0. The error then
        // points at the attribute's binding.
        if (block.lightCycle.lightCyclePattern == 0) {
            return site.fail(FindBinding(site.elements, symLightCyclePattern),
                             kLightCyclePatternMessage);
        }
        // The index i goes to the gerbs and breaks. Since the loop runs upwards and a gerb must
        // name an index below i, the shell def it throws has been read completely by then. With i
        // at 3, shell defs 0 to 2 are ready.
        if (readAttributes(kSizeRule, block, site.elements, entry, chain) != Ok ||
            readTrailEmitter(chain, entry, block) != Ok || readGerb(chain, entry, block, i) != Ok ||
            readBreak(chain, entry, block, i) != Ok) {
            return 1;
        }
    }
    return Ok;
}

// Turns a checked index into a copy of the sound def for the shell def or gerb that refers to it.
// The copy does not follow later changes to soundDefDescs_, so the sound defs must be complete
// before this is called.
void ConfigInterpreter::copySoundDef(int32_t index, SoundDefRef& out) const {
    // Negative means no sound. Clearing the target, rather than leaving it alone, removes whatever
    // it held before.
    if (index < 0) {
        out.clear();
        return;
    }
    // There is no upper check here. Callers must have limited the index to the sound-def count, as
    // readShellDef and readGerb do through UpToCount: with four sound defs, 3 is the last one
    // allowed.
    out = soundDefDescs_[index];
}
