// ConfigInterpreter: the breaks of a shell def, bursts that release up to three child shell defs
// in a pattern, with an optional sound and trails.
#include <array>

#include "definitions/ConfigInterpreter.h"
#include "definitions/DefinitionChecks.h"
#include "definitions/FireworkDefKeywords.h"
#include "definitions/SectionEntries.h"
#include "values/SymbolId.h"
#include "values/Uval.h"
#include "values/WellKnownSymbols.h"

namespace {

using enum AttributeConversion;

// Kept apart from the rule tables because the sound def is read into a local index with readIndex,
// not into a field of the block.
constexpr wchar_t kSoundDefMessage[] = L"SoundDef unspecified or out of range.\n";
constexpr wchar_t kPatternMessage[] =
    L"Pattern must be: sphere, ear, ring, crisscross, doubleRings, crossRings, concentricRings, "
    L"tripleRings, atomicRings, tripleConcentricRings, doubleHalfRing, halfRing, cube, "
    L"stainedGlass, halfAndHalf, bowTie, bowTieRings, or a string.\n";
constexpr wchar_t kCustomPatternMessage[] =
    L"CustomPatternString must be a string 2*s*s characters long (for s by s matrix) containing "
    L"only the characters 0-3 and period.\n";

using Break = BreakParams;
// Optional references: -1, the default, stands for no trail def, and the highest index allowed is
// numTrailDefs_ - 1. With 3 trail defs the range is -1 to 2, so readTrailDefs must have run
// before.
const AttributeRule<Break> kTrailDefRules[] = {
    {&symPrimaryTrailDef, IntTruncated, -1.0, UpToCount(-1.0, AttributeCount::TrailDefs, -1.0),
     L"TrailDef unspecified or out of range.\n", &Break::primaryTrailDef},
    {&symSecondaryTrailDef, IntTruncated, -1.0, UpToCount(-1.0, AttributeCount::TrailDefs, -1.0),
     L"TrailDef unspecified or out of range.\n", &Break::secondaryTrailDef},
};

// The child shell defs. Their range is set per shell def (ShellDefRules): only shell defs read
// before the break's own exist when the simulation builds it.
const AttributeRule<Break> kShellDefRules[] = {
    {&symPrimaryShellDef, IntTruncated, -1.0, AnyNumber,
     L"PrimaryShellDef unspecified or out of range [-1 ((int)numShellDefs_)].\n",
     &Break::primaryShellDef},
    {&symSecondaryShellDef, IntTruncated, -1.0, AnyNumber,
     L"SecondaryShellDef unspecified or out of range [-1 ((int)numShellDefs_)].\n",
     &Break::secondaryShellDef},
    {&symTertiaryShellDef, IntTruncated, -1.0, AnyNumber,
     L"TertiaryShellDef unspecified or out of range [-1 ((int)numShellDefs_)].\n",
     &Break::tertiaryShellDef},
};

// The rows are read in order, so the first one that fails decides the message. The conversions
// differ: 10.5 gives 10 for delaySteps, which rounds to even, but 11 for the two duration
// reductions, which round half up, and 10.9 gives 10 for numShells, which truncates. An absent
// delaySteps takes 2400, the top of its range. The 2400 limits equal EffectStepsMax and have to
// follow it if it changes.
const AttributeRule<Break> kBurstRules[] = {
    {&symDelaySteps, IntRoundedEven, 2400.0, Closed(0.0, 2400.0),
     L"DelaySteps unspecified or out of range 0..2400.\n", &Break::delaySteps},
    {&symSpeed, Float, 6.5, Closed(0.0, 100.0),
     L"Speed unspecified or out of range [0.0, 100.0].\n", &Break::speed},
    {&symRandomPatternPerturbation, Float, 0.0, Closed(0.0, 1.0),
     L"RandomPatternPerturbation unspecified or out of range [0.0, 1.0].\n",
     &Break::randomPatternPerturbation},
    {&symInitialPatternRadius, Float, 0.0, Closed(0.0, 10.0),
     L"InitialPatternRadius unspecified or out of range [0.0 10.0].\n",
     &Break::initialPatternRadius},
    {&symSpinRange, Float, 120.0, Closed(0.0, 180.0),
     L"SpinRange unspecified or out of range [0.0 180.0].\n", &Break::spinRange},
    {&symTiltRange, Float, 60.0, Closed(0.0, 90.0),
     L"TiltRange unspecified or out of range [0.0 90.0].\n", &Break::tiltRange},
    {&symMaxRadialDurationStepsReductionFromBreak, IntRoundedHalfUp, 0.0, Closed(0.0, 2400.0),
     L"MaxRadialDurationStepsReductionFromBreak unspecified or out of range [0 EffectStepsMax].\n",
     &Break::maxRadialDurationStepsReductionFromBreak},
    {&symMaxAxialDurationStepsReductionFromBreak, IntRoundedHalfUp, 0.0, Closed(0.0, 2400.0),
     L"MaxAxialDurationStepsReductionFromBreak unspecified or out of range [0 EffectStepsMax].\n",
     &Break::maxAxialDurationStepsReductionFromBreak},
    {&symSkyLight, Float, 0.0, Closed(0.0, 1.0),
     L"SkyLight unspecified or out of range [0.0 1.0].\n", &Break::skyLight},
    {&symSkipChance, Float, 0.0, Closed(0.0, 1.0),
     L"SkipChance unspecified or out of range [0.0 1.0].\n", &Break::skipChance},
    {&symRandomSpeedReduction, Float, 0.0, Closed(0.0, 1.0),
     L"RandomSpeedReduction unspecified or out of range [0.0, 1.0].\n",
     &Break::randomSpeedReduction},
    {&symNumShells, IntTruncated, 0.0, Closed(0.0, 4000.0),
     L"NumShells unspecified or out of range 0..4000.\n", &Break::numShells},
};

// One pattern name with its code offset. The name is the address of the symbol variable, not its
// value, so the symbol is looked up when PatternCode runs and may be assigned after this table is
// built.
struct PatternRow {
    Symbol* const* name;
    uint32_t number;  // added to BreakPatternCodeBase
};
// Number 5 is the custom pattern string's and 6 is unused.
const std::array<PatternRow, 17> kPatterns = {{
    {&symSphere, 0x00},
    {&symRing, 0x01},
    {&symCrisscross, 0x02},
    {&symHalfAndHalf, 0x03},
    {&symBowTie, 0x04},
    {&symDoubleRings, 0x07},
    {&symDoubleHalfRing, 0x08},
    {&symHalfRing, 0x09},
    {&symCrossRings, 0x0a},
    {&symConcentricRings, 0x0b},
    {&symTripleRings, 0x0c},
    {&symAtomicRings, 0x0d},
    {&symTripleConcentricRings, 0x0e},
    {&symBowTieRings, 0x0f},
    {&symEar, 0x10},
    {&symStainedGlass, 0x11},
    {&symCube, 0x12},
}};

// 0 for a symbol that names no pattern.
uint32_t PatternCode(const Symbol* pattern) {
    for (const PatternRow& row : kPatterns) {
        // The sphere's number is 0, so its code is BreakPatternCodeBase itself. That base must not
        // be 0, or a sphere would look like an unknown pattern to ReadPattern.
        if (*row.name == pattern) return BreakPatternCodeBase + row.number;
    }
    return 0;
}

// A named pattern, or a custom pattern string interned for the block.
Result ReadPattern(const AttributeSite& site, Break& burst) {
    // A break without a pattern is a sphere, the base code plus 0, and has no custom string.
    burst.pattern = BreakPatternCodeBase;
    burst.customPatternString = SymbolIdNull;
    const Uval* binding = FindBinding(site.elements, symPattern);
    if (binding == nullptr) return Ok;
    const Uval* value = BindingValue(binding);
    // The kind of the value picks the case: a string is a custom matrix, anything else is looked
    // up as a pattern symbol. The matrix text is checked before it is stored; by the message, s =
    // 3 needs 2*3*3 = 18 characters.
    if (value != nullptr && value->kind() == UvalKindString) {
        if (!IsCustomPatternString(value->wcsValue())) {
            return site.fail(binding, kCustomPatternMessage);
        }
        burst.pattern = BreakPatternCodeCustom;
        // The block holds an id for the text instead of a pointer to the value, whose tree
        // Configure frees after reading.
        burst.customPatternString = SymbolIdFromSymbol(value->stringSymbol());
        return Ok;
    }
    // A binding with no value gets code 0 like an unknown symbol, so both end in the same message.
    const uint32_t code = value != nullptr ? PatternCode(value->symbolValue()) : 0;
    if (code == 0) return site.fail(binding, kPatternMessage);
    burst.pattern = code;
    return Ok;
}

}  // namespace

// Checks the whole break section first, then fills one block per break. Sound and trail defs must
// have been read, since their counts bound the references here. On failure the current block may
// be partly filled; Configure then sets the record's section counts to 0.
Result ConfigInterpreter::readBreak(const Uval* chain, const Uval* shellDefEntry,
                                    ShellDefParams& block, uint32_t shellDefIndex) {
    const Uval* section = EntryElements(shellDefEntry);
    // The null list means that no attribute of a break may repeat. The count is also held to
    // ShellDefBreaksMax, which keeps the index into block.breaks in bounds.
    if (indexedAttribute(section, 0, symBreak, symNumBreaks, &block.numBreaks, ShellDefBreaksMax,
                         FireworkDefKeywords(FireworkDefList::breakAttributeList), nullptr) != Ok) {
        return 1;
    }
    // -1 <= v < the index of the shell def being read, which is below numShellDefs_.
    std::array<AttributeRule<Break>, 3> shellDefRules = {kShellDefRules[0], kShellDefRules[1],
                                                         kShellDefRules[2]};
    for (AttributeRule<Break>& rule : shellDefRules) {
        // For shell def 0 the range is -1 to -1, so it can release no children; for shell def 2 it
        // is -1 to 1. No shell def can thus reach itself through its breaks. The cast comes before
        // the subtraction because an unsigned 0 - 1 would wrap to 4294967295. The rules are copied
        // because the range changes with each shell def while the table is const.
        rule.range = Closed(-1.0, static_cast<double>(shellDefIndex) - 1.0);
    }
    for (uint32_t j = 0; j < block.numBreaks; ++j) {
        // indexedAttribute has made sure that an entry exists for every j below the count.
        const Uval* entry = SectionEntry(section, symBreak, j);
        // Attributes are searched in the entry's own elements, while errors are printed with the
        // whole chain as context.
        const AttributeSite site{*this, EntryElements(entry), entry, chain};
        Break& burst = block.breaks[j];
        // Clears the block before the readers fill it, so no value of an earlier configuration
        // remains.
        burst.clear();
        int32_t soundDef = -1;
        // The chain of tests stops at the first failure, so later readers don't run on a break
        // that has already been rejected.
        if (readAttributes(kTrailDefRules, burst, site.elements, entry, chain) != Ok ||
            readAttributes(shellDefRules, burst, site.elements, entry, chain) != Ok ||
            readAttributes(kBurstRules, burst, site.elements, entry, chain) != Ok ||
            site.readIndex(symSoundDef, -1, UpToCount(-1.0, AttributeCount::SoundDefs, -1.0),
                           kSoundDefMessage, &soundDef) != Ok ||
            ReadPattern(site, burst) != Ok ||
            site.readUpVector(symUp, UpVectorMessage, &burst.up) != Ok) {
            return 1;
        }
        // The block receives a copy of the sound def, not its index. readIndex has limited the
        // index to -1 up to the last sound def, so the lookup stays in the array.
        copySoundDef(soundDef, burst.soundDef);
    }
    return Ok;
}
