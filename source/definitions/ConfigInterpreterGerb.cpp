// ConfigInterpreter: the gerbs of a shell def, wave emitters that throw a shell def defined
// before their own, in waves within a cone and in cycles of tubes fanned out by a pattern.
#include "definitions/ConfigInterpreter.h"
#include "definitions/FireworkDefKeywords.h"
#include "definitions/SectionEntries.h"
#include "maths/ScalarMath.h"
#include "maths/Vec3.h"
#include "simulation/CyclePatterns.h"
#include "values/Uval.h"
#include "values/WellKnownSymbols.h"

namespace {

using enum AttributeConversion;

// Reported when shellDef is missing or is not the index of a shell def in the config. An index
// that exists but comes too late gets the next message instead.
constexpr wchar_t kShellDefMessage[] = L"ShellDef unspecified or out of range.\n";
constexpr wchar_t kShellDefOrderMessage[] =
    L"ShellDef index must be less than index of ShellDef being defined.\n";
// Shared by two failures in readGerb: the attribute cannot be read as a symbol, or it is a symbol
// that CyclePatternFromSymbol maps to 0.
constexpr wchar_t kCyclePatternMessage[] =
    L"CyclePattern unspecified or given unrecognized value.\n";
constexpr wchar_t kWaveSoundDefMessage[] =
    L"WaveSoundDef unspecified or out of range [-1 ((int)numSoundDefDescs_-1)].\n";

using Gerb = WaveEmitterParams;
// shellDef is required: its default -1 lies outside its range.
const AttributeRule<Gerb> kShellDefRule[] = {
    {&symShellDef, IntTruncated, -1.0, UpToCount(0.0, AttributeCount::ShellDefs, -1.0),
     kShellDefMessage, &Gerb::shellDef},
};

// The wave attributes, up to the cycle pattern.
const AttributeRule<Gerb> kWaveRules[] = {
    {&symDelaySteps, IntTruncated, 0.0, Closed(0.0, 2400.0),
     L"DelaySteps unspecified or out of range 0..2400.\n", &Gerb::delaySteps},
    {&symDurationSteps, IntTruncated, 2400.0, Closed(0.0, 2400.0),
     L"DurationSteps unspecified or out of range 0..2400.\n", &Gerb::durationSteps,
     &symEmissionSteps},
    {&symSpeed, Float, 6.5, Closed(0.0, 100.0),
     L"Speed unspecified or out of range [0.0, 100.0].\n", &Gerb::speed},
    {&symWaveConeAngleMin, Float, 30.0, Closed(0.0, 90.0),
     L"WaveConeAngleMin unspecified or out of range [0.0, 90.0].\n", &Gerb::waveConeAngleMin},
    {&symWaveConeAngleMax, Float, 0.0, Closed(0.0, 90.0),
     L"WaveConeAngleMax unspecified or out of range [0.0, 90.0].\n", &Gerb::waveConeAngleMax},
    {&symWaveDutyCycleMin, Float, 1.0, Closed(0.0, 1.0),
     L"WaveDutyCycleMin unspecified or out of range [0.0, 1.0].\n", &Gerb::waveDutyCycleMin},
    {&symWaveDutyCycleMax, Float, 1.0, Closed(0.0, 1.0),
     L"WaveDutyCycleMax unspecified or out of range [0.0, 1.0].\n", &Gerb::waveDutyCycleMax},
    {&symWavePeriodSteps, IntTruncated, 2400.0, Closed(0.0, 2400.0),
     L"WavePeriodSteps unspecified or out of range 0..2400.\n", &Gerb::wavePeriodSteps},
};

// The cycle attributes after the pattern, up to the wave's sound.
const AttributeRule<Gerb> kCycleRules[] = {
    {&symCycleFanAngle, Float, 45.0, Closed(0.0, 180.0),
     L"CycleFanAngle unspecified or out of range [0.0 180.0].\n", &Gerb::cycleFanAngle},
    {&symWavesPerCycle, IntRoundedHalfUp, 0.0, Closed(0.0, 2400.0),
     L"WavesPerCycle unspecified or out of range [0 EffectStepsMax].\n", &Gerb::wavesPerCycle},
    {&symTubesPerCycle, IntRoundedHalfUp, 0.0, Closed(0.0, 2400.0),
     L"TubesPerCycle unspecified or out of range [0 EffectStepsMax].\n", &Gerb::tubesPerCycle},
    {&symCarriedVelocity, Float, 0.0, Closed(0.0, 2.0),
     L"CarriedVelocity unspecified or out of range [0.0 2.0].\n", &Gerb::carriedVelocity},
    {&symRampDownSteps, IntRoundedHalfUp, 0.0, Closed(0.0, 2400.0),
     L"RampDownSteps unspecified or out of range [0 EffectStepsMax].\n", &Gerb::rampDownSteps},
};

// The attributes after the wave's sound, up to the up vector.
const AttributeRule<Gerb> kEmissionRules[] = {
    {&symNumCycles, IntRoundedHalfUp, 1.0, Closed(1.0, StepCountInt32Max),
     L"NumCycles unspecified or out of range [1 0x7fffffff].\n", &Gerb::numCycles},
    {&symCycleDelaySteps, IntRoundedHalfUp, 0.0, Closed(0.0, StepCountInt32Max),
     L"CycleDelaySteps unspecified or out of range [0 0x7fffffff].\n", &Gerb::cycleDelaySteps},
    {&symWaveDutyCyclePhase, Float, 0.0, Closed(0.0, 1.0),
     L"WaveDutyCyclePhase unspecified or out of range [0.0 1.0].\n", &Gerb::waveDutyCyclePhase},
    {&symWaveSkipChance, Float, 0.0, Closed(0.0, 1.0),
     L"WaveSkipChance unspecified or out of range [0.0, 1.0].\n", &Gerb::waveSkipChance},
    {&symRandomSpeedReduction, Float, 0.0, Closed(0.0, 1.0),
     L"RandomSpeedReduction unspecified or out of range [0.0, 1.0].\n",
     &Gerb::randomSpeedReduction},
    {&symWaveRandomSpeedReduction, Float, 0.0, Closed(0.0, 1.0),
     L"WaveRandomSpeedReduction unspecified or out of range [0.0, 1.0].\n",
     &Gerb::waveRandomSpeedReduction},
    {&symWaveAxisPerturbationMax, Float, 5.0, Closed(0.0, 90.0),
     L"WaveAxisPerturbationMax unspecified or out of range [0.0, 90.0].\n",
     &Gerb::waveAxisPerturbationMax},
    {&symEmissionsPerSecond, Float, 5.0, Closed(0.0, 1500.0),
     L"EmissionsPerSecond unspecified or out of range 0..1500.\n", &Gerb::emissionsPerSecond},
    {&symRandomEmissionsPerSecond, Float, 0.0, Closed(0.0, 1500.0),
     L"RandomEmissionsPerSecond unspecified or out of range 0..1500.\n",
     &Gerb::randomEmissionsPerSecond},
    {&symRandomDelaySteps, IntTruncated, 0.0, Closed(0.0, 60.0),
     L"RandomDelaySteps unspecified or out of range 0..60.\n", &Gerb::randomDelaySteps},
};

// Degrees as the simulation's radians, within one turn.
float RadiansFromDegrees(float degrees) {
    // For example, the default fan angle of 45 degrees becomes about 0.785. The angles passed in
    // have been checked to lie in 0..180 degrees, so the product is at most Pi before wrapping.
    return WrapAngleTwoPi(degrees * Pi / 180.0f);
}

// The angles are read in degrees and stored in radians; a maximum below its minimum is raised.
// None of this can fail, so it runs once every attribute has been checked.
void SettleGerb(Gerb& gerb) {
    // With both angles omitted, the defaults are 30 and 0, so the maximum becomes 30. A config
    // that gives only a maximum of 20 also ends with 30 for both, because the default minimum
    // wins. The comparison has to come before the conversions or between two converted values,
    // since a mix of degrees and radians would compare wrongly.
    if (gerb.waveConeAngleMin > gerb.waveConeAngleMax)
        gerb.waveConeAngleMax = gerb.waveConeAngleMin;
    // The conversion overwrites the field it reads, so a second call on the same gerb would shrink
    // its angles again. readGerb calls this once for each gerb, after filling it afresh.
    gerb.waveConeAngleMin = RadiansFromDegrees(gerb.waveConeAngleMin);
    gerb.waveConeAngleMax = RadiansFromDegrees(gerb.waveConeAngleMax);
    // Duty cycles are fractions and need no conversion. As the minimum defaults to 1.0, giving
    // just a maximum of 0.5 leaves both at 1.0; a lower maximum takes effect when the minimum is
    // lowered too.
    if (gerb.waveDutyCycleMin > gerb.waveDutyCycleMax)
        gerb.waveDutyCycleMax = gerb.waveDutyCycleMin;
    gerb.cycleFanAngle = RadiansFromDegrees(gerb.cycleFanAngle);
    gerb.waveAxisPerturbationMax = RadiansFromDegrees(gerb.waveAxisPerturbationMax);
}

}  // namespace

// Fills block.gerbs from the gerb entries nested inside one shell def's entry. shellDefIndex is
// the index of that shell def and is needed for the order check. The first failure returns 1 at
// once, which leaves the block partly filled, so the caller must give up on the whole config
// section.
Result ConfigInterpreter::readGerb(const Uval* chain, const Uval* shellDefEntry,
                                   ShellDefParams& block, uint32_t shellDefIndex) {
    const Uval* section = EntryElements(shellDefEntry);
    // The loop below indexes block.gerbs by this count with no check of its own, so the limit
    // ShellDefGerbsMax has to be enforced here.
    if (indexedAttribute(section, 0, symGerb, symNumGerbs, &block.numGerbs, ShellDefGerbsMax,
                         FireworkDefKeywords(FireworkDefList::gerbAttributeList), nullptr) != Ok) {
        return 1;
    }
    for (uint32_t j = 0; j < block.numGerbs; ++j) {
        const Uval* entry = SectionEntry(section, symGerb, j);
        // The site bundles the interpreter with the entry being read. The single-attribute reads
        // and the error reports go through it, while the table-driven reads take the same pieces
        // as separate arguments.
        const AttributeSite site{*this, EntryElements(entry), entry, chain};
        Gerb& gerb = block.gerbs[j];
        gerb.clear();
        // shellDef has a table of its own so that the order check can follow it directly. As each
        // failure returns, the sequence of reads decides which message appears when several
        // attributes are wrong.
        if (readAttributes(kShellDefRule, gerb, site.elements, entry, chain) != Ok) return 1;
        // A gerb throws only shell defs built before its own.
        if (static_cast<uint32_t>(gerb.shellDef) >= shellDefIndex) {
            return site.fail(FindBinding(site.elements, symShellDef), kShellDefOrderMessage);
        }
        if (readAttributes(kWaveRules, gerb, site.elements, entry, chain) != Ok) return 1;
        Symbol* pattern = nullptr;
        // An omitted pattern falls back to symStraightUp. A successful read says only that there
        // is a symbol, not that it names a pattern.
        if (site.readSymbol(symCyclePattern, symStraightUp, kCyclePatternMessage, &pattern) != Ok) {
            return 1;
        }
        gerb.cyclePattern = CyclePatternFromSymbol(pattern);
        // Zero is the result for a symbol that names no cycle pattern, so it must not reach the
        // stored gerb as a valid choice.
        if (gerb.cyclePattern == 0) {
            return site.fail(FindBinding(site.elements, symCyclePattern), kCyclePatternMessage);
        }
        // The index goes into a local because the gerb keeps a copy of the sound def rather than
        // its index. The value -1 is in range and means no sound.
        int32_t waveSoundDef = -1;
        // The operands run left to right and stop at the first failure, so the attributes are read
        // as cycle, sound, emission and up vector. Reordering them would change which error is
        // reported first.
        if (readAttributes(kCycleRules, gerb, site.elements, entry, chain) != Ok ||
            site.readIndex(symWaveSoundDef, -1, UpToCount(-1.0, AttributeCount::SoundDefs, -1.0),
                           kWaveSoundDefMessage, &waveSoundDef) != Ok ||
            readAttributes(kEmissionRules, gerb, site.elements, entry, chain) != Ok ||
            site.readUpVector(symUp, UpVectorMessage, &gerb.up) != Ok) {
            return 1;
        }
        // The index was checked against the number of sound defs above, which copySoundDef relies
        // on, as it has no upper check.
        copySoundDef(waveSoundDef, gerb.waveSoundDef);
        SettleGerb(gerb);
    }
    return Ok;
}
