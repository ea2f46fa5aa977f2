// FireworkDefKeywords: one row of words per list, in the order the lists are declared.
#include "definitions/FireworkDefKeywords.h"

#include <array>

#include "values/SymbolSet.h"
#include "values/SymbolTable.h"
#include "values/Uval.h"
#include "values/UvalChain.h"

namespace {

// Turns rows of space-separated words into symbol chains and matching symbol sets, all indexed by
// the value of FireworkDefList. The count comes from the last enumerator, so valueKeywords must
// stay last, and a row out of step with the enum would shift the lists after it. Asking for a
// list, or for membership by enumerator, builds everything first; a later request finds the last
// slot filled and returns at once. Questions that pass a chain instead are matched to a set by the
// address of its head cell, and a chain with no set is walked.
constexpr int32_t kNumLists = static_cast<int32_t>(FireworkDefList::valueKeywords) + 1;

// randomSpeedReduction stands twice among the attribute symbols; interning makes both one symbol.
constexpr std::array<const wchar_t*, kNumLists> kListWords = {
    // topLevelAttributeList
    L"name :name notes caliber productIdentifier vendorIdentifier cost devicesPerPiece category "
    L"maxVisibleSteps prefireSteps iconSnapshotDelaySteps iconSnapshotPixelsPerMeter "
    L"variationParameters numLaunches numImageRendererDefs numTrailDefs numShellDefs numSoundDefs",
    // sectionList
    L"launch imageRendererDef trailDef shellDef soundDef",
    // launchAttributeList
    L"position velocity shellDef coneAngle randomSpeedReduction",
    // soundDefAttributeList
    L"filename skipChance volume pitchShift randomPitchShift pitchBend randomVolume "
    L"randomPitchBend preemptive",
    // imageRendererDefAttributeList
    L"showDemoWindow gammaCorrectionFactor numLayers",
    // imageRendererDefSubsectionList
    L"layer",
    // layerAttributeList
    L"sharpness insideRadius outsideRadius numPoints angleOffset shapeType color",
    // shapeTypeList
    L"ring gradient powerGradient reverseGradient gradientSpokes star",
    // trailDefAttributeList
    L"widthMeters widthPixels isPuff numRenditions durationSteps numVariations",
    // trailDefSubsectionList
    L"variation",
    // trailDefVariationAttributeList
    L"maxIntensity gravity windResistance firstFrameImageScale numSparkles sparkleIntensity "
    L"lastFrameImageScale firstFrameIntensityScale lastFrameIntensityScale imageRendererDef",
    // shellDefAttributeList
    L"numTrailEmitters numGerbs numBreaks durationSteps gravity randomGravity "
    L"randomDurationReduction randomWindResistanceIncrease windResistance launchSoundDef "
    L"automaticExpiration sizeAtEndOfLife lightTrailDef lightCycleLowSteps "
    L"lightCycleLowRandomSteps lightCycleRandomDelaySteps lightCycleDelaySteps "
    L"lightCycleHighSteps lightCycleEarlyTerminationSteps lightCyclePattern "
    L"lightCycleRandomEarlyTerminationSteps lightCycleStartFrame lightSkipChance "
    L"lightCycleHighRandomSteps lightCycleTurnaroundFrame propulsionBaseDelaySteps "
    L"propulsionDurationSteps propulsionAccPerStepMagnitude uprightness spin randomSpin "
    L"propulsionTortuosity randomPropulsionDelayReduction",
    // shellDefSubsectionList
    L"trailEmitter gerb break",
    // trailEmitterAttributeList
    L"trailDef nose spread rampUpSteps rampDownSteps randomDelaySteps spacing "
    L"randomDurationReduction delaySteps emissionSteps durationSteps offsetSteps "
    L"randomOffsetSteps",
    // gerbAttributeList
    L"shellDef speed waveConeAngleMin waveConeAngleMax waveAxisPerturbationMax "
    L"randomSpeedReduction waveRandomSpeedReduction waveSkipChance waveDutyCyclePhase "
    L"waveSoundDef carriedVelocity tubesPerCycle wavesPerCycle numCycles cyclePattern "
    L"cycleDelaySteps cycleFanAngle rampDownSteps wavePeriodSteps waveDutyCycleMin "
    L"waveDutyCycleMax randomDelaySteps randomEmissionsPerSecond emissionsPerSecond delaySteps "
    L"emissionSteps durationSteps up",
    // breakAttributeList
    L"primaryTrailDef secondaryTrailDef primaryShellDef secondaryShellDef tertiaryShellDef "
    L"pattern soundDef up numShells delaySteps speed randomSpeedReduction skipChance skyLight "
    L"maxRadialDurationStepsReductionFromBreak maxAxialDurationStepsReductionFromBreak "
    L"tiltRange spinRange initialPatternRadius randomPatternPerturbation",
    // breakPatternList
    L"sphere ring crisscross doubleRings crossRings concentricRings tripleRings atomicRings "
    L"tripleConcentricRings doubleHalfRing halfRing cube stainedGlass halfAndHalf bowTie ear "
    L"bowTieRings",
    // categoryList
    L"shells mines comets fountains multishot cakes chains",
    // attributeSymbols
    L"nullAttribute fireworkDef name :name maxVisibleSteps variationParameters group "
    L"groupWithColor iconSnapshotDelaySteps prefireSteps iconSnapshotPixelsPerMeter position "
    L"numLaunches launch shellDef velocity numTrailDefs numImageRendererDefs imageRendererDef "
    L"widthPixels widthMeters isPuff sharpness numLayers layer notes caliber productIdentifier "
    L"vendorIdentifier cost category insideRadius outsideRadius numPoints angleOffset shapeType "
    L"color gammaCorrectionFactor showDemoWindow trailDef numRenditions emissionSteps "
    L"numVariations variation maxIntensity firstFrameIntensityScale lastFrameIntensityScale "
    L"firstFrameImageScale lastFrameImageScale numSparkles sparkleIntensity spacing "
    L"randomDelaySteps rampUpSteps rampDownSteps randomDurationReduction "
    L"randomWindResistanceIncrease durationSteps devicesPerPiece numShellDefs numTrailEmitters "
    L"numGerbs numBreaks break numSoundDefs soundDef primaryTrailDef secondaryTrailDef "
    L"primaryShellDef secondaryShellDef tertiaryShellDef pattern numShells randomSpeedReduction "
    L"coneAngle randomPatternPerturbation initialPatternRadius tiltRange "
    L"maxRadialDurationStepsReductionFromBreak maxAxialDurationStepsReductionFromBreak "
    L"spinRange skyLight gravity randomGravity windResistance lightTrailDef "
    L"lightCycleEarlyTerminationSteps lightCycleRandomEarlyTerminationSteps "
    L"lightCycleDelaySteps lightCycleRandomDelaySteps lightCycleHighSteps "
    L"lightCycleHighRandomSteps lightCycleLowSteps lightCycleLowRandomSteps "
    L"lightCycleTurnaroundFrame lightCycleStartFrame lightCyclePattern lightSkipChance "
    L"propulsionBaseDelaySteps propulsionDurationSteps propulsionAccPerStepMagnitude "
    L"propulsionTortuosity spin randomSpin uprightness randomPropulsionDelayReduction "
    L"sizeAtEndOfLife automaticExpiration launchSoundDef trailEmitter nose spread offsetSteps "
    L"randomOffsetSteps gerb speed waveConeAngleMin waveConeAngleMax waveDutyCycleMin "
    L"waveDutyCycleMax waveAxisPerturbationMax waveSkipChance wavesPerCycle tubesPerCycle "
    L"carriedVelocity waveSoundDef waveDutyCyclePhase numCycles cyclePattern cycleDelaySteps "
    L"cycleFanAngle randomSpeedReduction waveRandomSpeedReduction wavePeriodSteps "
    L"emissionsPerSecond randomEmissionsPerSecond delaySteps skipChance filename volume "
    L"pitchBend pitchShift randomVolume preemptive randomPitchBend randomPitchShift up",
    // valueKeywords: the pattern and shape names, then the widget names
    L"sphere crisscross halfAndHalf stainedGlass cube doubleRings crossRings concentricRings "
    L"tripleRings atomicRings tripleConcentricRings doubleHalfRing halfRing bowTie bowTieRings "
    L"ear ring reverseGradient star powerGradient gradientSpokes points gradient "
    L"launchPosGui launchVelGui intensityGui sliderGui colorGui durationGui fountainHeightGui "
    L"fountainWidthGui fountainIntensityGui fountainUpGui",
};

// Built on first use and kept for the run, as every definition read afterwards asks them.
std::array<Uval*, kNumLists>& keywordLists() {
    // The braces start every slot at null, which is how the builder and its early return recognise
    // a list that is not built yet.
    static std::array<Uval*, kNumLists> lists{};
    return lists;
}

// Each list's symbols again, for the membership questions.
std::array<SymbolSet, kNumLists>& keywordSets() {
    // Slot i belongs to slot i of keywordLists. FireworkDefKeywordSet hands out addresses into
    // this array, so it has to last as long as the run and its elements must not move.
    static std::array<SymbolSet, kNumLists> sets;
    return sets;
}

}  // namespace

// Fills the chains and the sets together. Calling it again costs one look at the last slot, so the
// accessors below can call it each time.
void InitFireworkDefKeywordLists() {
    std::array<Uval*, kNumLists>& lists = keywordLists();
    if (lists.back() != nullptr) return;  // they are built in one go, the last one last
    for (int32_t i = 0; i < kNumLists; ++i) {
        // A slot that is already filled keeps its chain, because callers may hold its address and
        // FireworkDefKeywordSet recognises lists by that address.
        if (lists[i] != nullptr) continue;
        lists[i] = NewSymbolListInDefaultTable(kListWords[i]);
        // The set is made from the chain just stored, so it has to come second; walking the chain
        // and asking the set then give the same answers.
        keywordSets()[i] = SymbolSet(lists[i]);
    }
}

// The chain stays owned by the static array, so callers must neither free nor change it. The
// enumerator is used as an index without a range check, so only declared values may be passed.
Uval* FireworkDefKeywords(FireworkDefList list) {
    InitFireworkDefKeywordLists();
    return keywordLists()[static_cast<int32_t>(list)];
}

Uval* FireworkDefAttributeSymbols() {
    return FireworkDefKeywords(FireworkDefList::attributeSymbols);
}

Uval* FireworkDefValueKeywords() {
    return FireworkDefKeywords(FireworkDefList::valueKeywords);
}

// Recognises a keyword list by its head cell, not by its contents: an equal copy, or a pointer to
// a later cell of the same list, gives null. It does not build the lists, and before they exist no
// chain is recognised.
const SymbolSet* FireworkDefKeywordSet(const Uval* list) {
    // Without this test a null chain would equal the first slot that is not built yet and be given
    // that slot's set.
    if (list == nullptr) return nullptr;
    const std::array<Uval*, kNumLists>& lists = keywordLists();
    for (int32_t i = 0; i < kNumLists; ++i) {
        if (lists[i] == list) return &keywordSets()[i];
    }
    return nullptr;
}

// The keyword lists are asked through their sets; any other chain is walked.
bool IsSymbolInList(const Uval* list, Symbol* symbol) {
    // The set is looked up on every call, comparing up to 20 head addresses. Code that asks about
    // one list many times can keep the set and call IsSymbolInListOrSet directly, as
    // LabelEvaluator does.
    return IsSymbolInListOrSet(list, FireworkDefKeywordSet(list), symbol);
}

// When a set is given it alone decides and the chain is not looked at, so the two must hold the
// same symbols. A null symbol is in no list.
bool IsSymbolInListOrSet(const Uval* list, const SymbolSet* set, Symbol* symbol) {
    if (symbol == nullptr) return false;
    if (set != nullptr) return set->contains(symbol);
    // The symbol is wrapped in a temporary cell because the chain search compares cells, not bare
    // symbols.
    return findEqualInList(list, Uval::initSymbol(symbol)) != nullptr;
}

// The lists are built first because the sets start out empty and would otherwise answer no to
// every symbol. It goes straight to the set by index and needs no search for the chain.
bool IsInFireworkDefList(FireworkDefList list, Symbol* symbol) {
    InitFireworkDefKeywordLists();
    return keywordSets()[static_cast<int32_t>(list)].contains(symbol);
}

// Every call makes a new chain, unlike FireworkDefKeywords, which gives the kept one. The builder
// above stores what it gets here for the rest of the run.
Uval* NewSymbolListInDefaultTable(const wchar_t* text) {
    return NewSymbolListFromWords(text, SymbolTable::defaultTable());
}
