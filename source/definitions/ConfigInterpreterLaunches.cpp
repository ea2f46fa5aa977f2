// ConfigInterpreter: the sound-def and launch sections. Sound defs are read first of all
// sections, as the shell defs refer to them by index; launches after the shell-def list check,
// as they refer to the shell defs.
#include "definitions/ConfigInterpreter.h"
#include "definitions/DefinitionChecks.h"
#include "definitions/FireworkDefKeywords.h"
#include "definitions/LaunchPositionClamp.h"
#include "definitions/SectionEntries.h"
#include "values/SymbolId.h"
#include "values/Uval.h"
#include "values/WellKnownSymbols.h"

namespace {

using enum AttributeConversion;

// Used as the y component of the default velocity, with x and z at zero.
constexpr float kDefaultLaunchSpeed = 6.5f;

constexpr wchar_t kPreemptiveMessage[] = L"Preemptive unspecified or not boolean.\n";
constexpr wchar_t kFilenameMessage[] =
    L"{FilenameUnspecified} Filename must be specified, e.g., \"Boom.wav\".\n";
constexpr wchar_t kPositionMessage[] = L"Invalid position.  Format: #(x y z) of floats.\n";
// Covers both a value that is not a triple and a triple that fails the range check in
// readLaunches.
constexpr wchar_t kVelocityMessage[] =
    L"Invalid velocity.  Format: #(x y z) of floats; Range: [-100.0, 100.0].\n";

// The sound-def attributes before preemptive, then the one after it, in reading order.
const AttributeRule<SoundDefRef> kSoundDefRules[] = {
    {&symSkipChance, Float, 0.0, Closed(0.0, 1.0),
     L"{SkipChanceUnspecified} SkipChance unspecified or out of range [0.0, 1.0].\n",
     &SoundDefRef::skipChance},
    {&symVolume, Float, 0.0, Closed(0.0, 1.0),
     L"{VolumeUnspecified} Volume unspecified or out of range [0.0, 1.0].\n", &SoundDefRef::volume},
    {&symRandomVolume, Float, 0.0, Closed(0.0, 1.0),
     L"{RandomVolumeUnspecified} RandomVolume unspecified or out of range [0.0, 1.0].\n",
     &SoundDefRef::randomVolume},
    {&symPitchShift, Float, 0.0, Closed(-1.0, 1.0),
     L"{PitchShiftUnspecified} PitchShift unspecified or out of range [-1.0, 1.0].\n",
     &SoundDefRef::pitchShift, &symPitchBend},
};
// Kept apart from the first table because preemptive is a truth value, read by its own call
// between the two. Merging the tables would change the reading order, and with it the error
// reported for an entry with several mistakes.
const AttributeRule<SoundDefRef> kSoundDefRulesAfterPreemptive[] = {
    {&symRandomPitchShift, Float, 0.0, Closed(-1.0, 1.0),
     L"{RandomPitchShiftUnspecified} RandomPitchShift unspecified or out of range [-1.0, 1.0].\n",
     &SoundDefRef::randomPitchShift, &symRandomPitchBend},
};

// coneAngle is stored just as it is read: readLaunches does no conversion to radians, unlike the
// gerb angles.
const AttributeRule<LaunchParams> kLaunchRules[] = {
    {&symShellDef, IntTruncated, -1.0, UpToCount(-1.0, AttributeCount::ShellDefs, -1.0),
     L"Must specify a shellDef less than numShellDefs, e.g., (launch 0 (shellDef 0) ... ).\n",
     &LaunchParams::shellDef},
    {&symConeAngle, Float, 25.0, Closed(0.0, 45.0),
     L"ConeAngle unspecified or out of range [0.0f 45.0f].\n", &LaunchParams::coneAngle},
    {&symRandomSpeedReduction, Float, 0.1, Closed(0.0, 1.0),
     L"RandomSpeedReduction unspecified or out of range [0.0f 1.0f].\n",
     &LaunchParams::randomSpeedReduction},
};

}  // namespace

// Fills soundDefDescs_ and its count, which the range checks on sound indices and copySoundDef
// depend on. It must succeed before any shell def is read, because shell defs and gerbs take
// copies of these entries.
Result ConfigInterpreter::readSoundDefs(const Uval* chain) {
    // The count is written straight to the member that bounds the loop, and ConfigSoundDefsMax
    // limits it for the array indexed there. A count of zero skips the loop and succeeds, leaving
    // -1 as the one usable sound index.
    if (indexedAttribute(
            chain, 0, symSoundDef, symNumSoundDefs, &numSoundDefDescs_, ConfigSoundDefsMax,
            FireworkDefKeywords(FireworkDefList::soundDefAttributeList), nullptr) != Ok) {
        return 1;
    }
    for (uint32_t i = 0; i < numSoundDefDescs_; ++i) {
        const Uval* entry = SectionEntry(chain, symSoundDef, i);
        const AttributeSite site{*this, EntryElements(entry), entry, chain};
        SoundDefRef& sound = soundDefDescs_[i];
        // Clearing comes before the reads, as it would otherwise wipe the values they store.
        sound.clear();
        if (readAttributes(kSoundDefRules, sound, site.elements, entry, chain) != Ok ||
            site.readTruthValue(symPreemptive, true, false, kPreemptiveMessage,
                                &sound.preemptive) != Ok ||
            readAttributes(kSoundDefRulesAfterPreemptive, sound, site.elements, entry, chain) !=
                Ok) {
            return 1;
        }
        const Uval* binding = FindBinding(site.elements, symFilename);
        const Uval* value = BindingValue(binding);
        // The filename has no default. A missing value and one of another kind, such as a number,
        // are rejected with the same message.
        if (value == nullptr || value->kind() != UvalKindString) {
            return site.fail(binding, kFilenameMessage);
        }
        // The name is kept as a symbol id rather than as text. Nothing here looks for the sound
        // file, so a misspelt name is not noticed at this point.
        sound.filename = SymbolIdFromSymbol(value->stringSymbol());
    }
    return Ok;
}

// Fills launches_ one entry at a time and stops at the first failure. The shellDef range depends
// on the number of shell defs, so that count has to be known before this runs.
Result ConfigInterpreter::readLaunches(const Uval* chain) {
    if (indexedAttribute(chain, 1, symLaunch, symNumLaunches, &numLaunches_, ConfigLaunchesMax,
                         FireworkDefKeywords(FireworkDefList::launchAttributeList),
                         nullptr) != Ok) {
        return 1;
    }
    for (uint32_t i = 0; i < numLaunches_; ++i) {
        const Uval* entry = SectionEntry(chain, symLaunch, i);
        const AttributeSite site{*this, EntryElements(entry), entry, chain};
        LaunchParams& launch = launches_[i];
        // The defaults go in first, so that every attribute read afterwards overwrites them.
        launch.setDefaults();
        if (readAttributes(kLaunchRules, launch, site.elements, entry, chain) != Ok) {
            return 1;
        }
        // Position and velocity errors point at the value itself where there is one.
        Vec3 position;
        if (site.readTriple(symPosition, Vec3{}, true, kPositionMessage, &position) != Ok) return 1;
        // Position goes through a local and is clamped into the launch. Unlike velocity, a
        // well-formed position is not rejected for its range, as the clamp reports no result to
        // test.
        ClampLaunchPosition(&launch.position, position);
        Vec3 velocity;
        if (site.readTriple(symVelocity, Vec3{0.0f, kDefaultLaunchSpeed, 0.0f}, true,
                            kVelocityMessage, &velocity) != Ok) {
            return 1;
        }
        // readTriple settles just the form of the value, so the range needs this separate test. A
        // velocity such as #(0 150 0) is well formed but lies outside the range of -100 to 100
        // given in the message.
        if (!IsLaunchVelocityInRange(velocity)) {
            return site.failAtValue(FindBinding(site.elements, symVelocity), kVelocityMessage);
        }
        // Stored after the range test, so a rejected velocity does not reach the launch.
        launch.velocity = velocity;
    }
    return Ok;
}
