// ConfigInterpreter: the trail emitters of a shell def, each naming one of the definition's
// trail defs and when and how densely it lays its images.
#include "definitions/ConfigInterpreter.h"
#include "definitions/FireworkDefKeywords.h"
#include "definitions/SectionEntries.h"
#include "values/Uval.h"
#include "values/WellKnownSymbols.h"

namespace {

using enum AttributeConversion;

using Slot = TrailSlotParams;
// trailDef is required: its default -1 lies outside its range.
const AttributeRule<Slot> kTrailEmitterRules[] = {
    {&symTrailDef, IntTruncated, -1.0, UpToCount(0.0, AttributeCount::TrailDefs, -1.0),
     L"TrailDef unspecified or out of range.\n", &Slot::trailDef},
    {&symOffsetSteps, IntTruncated, 0.0, Closed(0.0, 60.0),
     L"OffsetSteps unspecified or out of range 0..60.\n", &Slot::offsetSteps},
    {&symDelaySteps, IntTruncated, 0.0, Closed(0.0, 2400.0),
     L"DelaySteps unspecified or out of range 0..2400.\n", &Slot::delaySteps},
    {&symDurationSteps, IntTruncated, 2400.0, Closed(0.0, 2400.0),
     L"DurationSteps unspecified or out of range 0..2400.\n", &Slot::durationSteps,
     &symEmissionSteps},
    {&symRandomOffsetSteps, IntTruncated, 0.0, Closed(0.0, 60.0),
     L"RandomOffsetSteps unspecified or out of range 0..60.\n", &Slot::randomOffsetSteps},
    {&symNose, IntTruncated, 0.0, Closed(0.0, 60.0), L"Nose unspecified or out of range 0..60.\n",
     &Slot::nose},
    {&symSpread, Float, 0.0, Closed(0.0, 10.0),
     L"Spread unspecified or out of range [0.0, 10.0].\n", &Slot::spread},
    {&symSpacing, Float, 0.5, Closed(0.0, 10.0),
     L"Spacing unspecified or out of range [0.0, 10.0].\n", &Slot::spacing},
    {&symRandomDelaySteps, IntTruncated, 0.0, Closed(0.0, 60.0),
     L"RandomDelaySteps unspecified or out of range 0..60.\n", &Slot::randomDelaySteps},
    {&symRandomDurationReduction, Float, 0.0, Closed(0.0, 1.0),
     L"RandomDurationReduction unspecified or out of range [0.0, 1.0].\n",
     &Slot::randomDurationReduction},
    {&symRampUpSteps, IntTruncated, 0.0, Closed(0.0, 2400.0),
     L"RampUpSteps unspecified or out of range 0..2400.\n", &Slot::rampUpSteps},
    {&symRampDownSteps, IntTruncated, 0.0, Closed(0.0, 2400.0),
     L"RampDownSteps unspecified or out of range 0..2400.\n", &Slot::rampDownSteps},
};

}  // namespace

// Reads the trail emitters of one shell def entry into its block: the count and the indexed
// entries are checked first, then the slots are filled in index order. It returns at the first
// failure, so slots filled before that keep their values and the block counts as valid only on Ok.
Result ConfigInterpreter::readTrailEmitter(const Uval* chain, const Uval* shellDefEntry,
                                           ShellDefParams& block) {
    const Uval* section = EntryElements(shellDefEntry);
    // Stores the count that the loop below runs to, so this must come first. With
    // `(numTrailEmitters 2)` and only trailEmitter 0 given, the definition fails here with
    // "Missing specification for trailEmitter #1."
    if (indexedAttribute(section, 0, symTrailEmitter, symNumTrailEmitters, &block.numTrailEmitters,
                         ShellDefTrailEmittersMax,
                         FireworkDefKeywords(FireworkDefList::trailEmitterAttributeList),
                         nullptr) != Ok) {
        return 1;
    }
    for (uint32_t j = 0; j < block.numTrailEmitters; ++j) {
        // The entry is looked up by its index, so the order in which emitters are written in the
        // definition does not matter.
        const Uval* entry = SectionEntry(section, symTrailEmitter, j);
        TrailSlotParams& slot = block.trailEmitters[j];
        // Clearing first keeps values from an earlier use of the block out of this emitter.
        slot.clear();
        // A bare `(trailEmitter 0)` fails here: trailDef takes its default -1, which its range
        // refuses. `(emissionSteps 2401)` fails with the DurationSteps message, because that rule
        // accepts both names.
        if (readAttributes(kTrailEmitterRules, slot, EntryElements(entry), entry, chain) != Ok) {
            return 1;
        }
    }
    return Ok;
}
