// ConfigInterpreter: construction, defaults, accessors, the error latch and the fountain scan.
#include "definitions/ConfigInterpreter.h"

#include "definitions/CaliberText.h"
#include "definitions/DefinitionChecks.h"
#include "definitions/DefinitionsStartUp.h"
#include "simulation/CaliberColors.h"
#include "values/GrowBuffer.h"
#include "values/Symbol.h"
#include "values/WellKnownSymbols.h"

namespace {

// Fills the record of a configured definition with defaults and answers questions about it.
// setDefaults empties the record mainly by setting its counts to zero, and setBuiltInDefaults then
// adds one shell definition and one launch for numbers 0 and 1. setError keeps the first error
// until setDefaults clears the flag. findFountainGerbs works on the definition's list itself and
// not on the configured shell definitions.
constexpr float kDefaultCaliberMeters = 0.076f;
constexpr float kBuiltInLaunchConeAngle = 25.0f;
constexpr float kBuiltInRandomSpeedReduction = 0.1f;
constexpr float kBuiltInDef0LaunchSpeed = 6.5f;
constexpr int32_t kBuiltInMaxVisibleSteps[2] = {45, 195};

// The number of a node, truncated; false when it is missing or no number.
bool IndexOf(const Uval* node, int32_t* index) {
    if (node == nullptr || !node->hasIntValue()) return false;
    *index = node->intValue();
    return true;
}

// True when some element of the gerb is the list (head label ...).
bool GerbNamesLabel(const Uval* gerbElements, const Symbol* head, const Symbol* label) {
    for (const Uval* e = gerbElements; e != nullptr; e = e->cdr()) {
        // Looks only at the gerb's direct elements, and the value must be the label itself: (up
        // :fountainAngle) matches, a literal vector after up does not.
        if (ListHeadSymbol(e) != head) continue;
        const Uval* value = e->listValue()->cdr();
        if (value != nullptr && value->symbolValue() == label) return true;
    }
    return false;
}

}  // namespace

ConfigInterpreter::ConfigInterpreter() {
    for (LaunchParams& launch : launches_) launch.setDefaults();
}

ConfigInterpreter::~ConfigInterpreter() {
    FreeUval(&variation_);
    releaseChildSobInstanceIds();
}

void ConfigInterpreter::releaseChildSobInstanceIds() {
    delete[] childSobInstanceIds_;
    // Cleared along with the count so that a second release does nothing; setDefaults and the
    // destructor both come here.
    childSobInstanceIds_ = nullptr;
    numChildSobInstanceIds_ = 0;
}

// The shell, trail, renderer and launch arrays keep their old contents, so their entries mean
// something only below the matching count. The customizations are wiped as well, and variation_ is
// left as it is.
void ConfigInterpreter::setDefaults() {
    hasError_ = false;
    randomSeed_ = 0;
    launchPosId_ = 0;
    cueMarkerId_ = 0;
    isFieldChain_ = false;
    chainInfo_ = symEmpty->name;
    editInfo_ = symEmpty->name;
    devicesPerPiece_ = 0;
    setDefaultCaliber();
    numFountainGerbs_ = 0;
    isCustomizableFountain_ = false;
    category_ = symShells;
    notes_ = symEmpty;
    numSoundDefDescs_ = 0;
    numShellDefs_ = 0;
    numImageRendererDefs_ = 0;
    numTrailDefs_ = 0;
    numLaunches_ = 0;
    releaseChildSobInstanceIds();
    parentSobInstanceId_ = -1;
    for (CustomizationEntry& entry : customizations_) {
        entry.label = nullptr;
        entry.value = nilUval;
    }
    numCustomizations_ = 0;
    maxVisibleSteps_ = 0;
    name_ = nullptr;
    iconSnapshotDelaySteps_ = 9;
    iconSnapshotPixelsPerMeter_ = 0.8f;
    prefireSteps_ = 0;
}

void ConfigInterpreter::setDefaultCaliber() {
    caliberName_ = symCaliber3Inch;
    // The metres come from the leading number of the symbol's own text; the constant is used only
    // if that text does not read as a float.
    caliber_ = FloatFromWcsOr(caliberName_->name, kDefaultCaliberMeters);
    // The colours of the smallest class, not of the default caliber's: the caliber is only
    // known once the definition's own caliber attribute has been read.
    CaliberColorTripleFromMeters(0.0f, caliberColors_);
    productIdentifier_ = symEmpty;
    vendorIdentifier_ = symEmpty;
    cost_ = symEmpty;
}

Result ConfigInterpreter::setBuiltInDefaults(int32_t which) {
    setDefaults();
    // Another number leaves the plain defaults with no launch and still returns Ok.
    if (which == 0 || which == 1) {
        numShellDefs_ = 1;
        shellDefs_[0].setDefaultsWithTrailDef(which);
        numLaunches_ = 1;
        LaunchParams& launch = launches_[0];
        launch.setDefaults();
        launch.shellDef = 0;
        launch.coneAngle = kBuiltInLaunchConeAngle;
        launch.randomSpeedReduction = kBuiltInRandomSpeedReduction;
        if (which == 0) launch.velocity = Vec3{0.0f, kBuiltInDef0LaunchSpeed, 0.0f};
        maxVisibleSteps_ = kBuiltInMaxVisibleSteps[which];
    }
    return Ok;
}

void ConfigInterpreter::customization(CustomizationEntry* out, int32_t i) const {
    out->label = customizations_[i].label;
    out->value = customizations_[i].value;
}

// The caller owns the copy and has to free it; the record keeps its own until it is destroyed.
Uval* ConfigInterpreter::variation() const {
    return variation_ != nullptr ? variation_->newCopy() : nullptr;
}

// A launch that moves gives the length of its velocity: (0, 6.5, 0) gives 6.5. One that stands
// still, as a fountain's does, gives the speed of its shell's first gerb. On a result of 1 the
// output is not written.
Result ConfigInterpreter::launchSpeed(float* out) const {
    if (numLaunches_ == 0) return 1;
    const LaunchParams& launch = launches_[0];
    if (!launch.velocity.equals(Vec3{})) {
        *out = launch.velocity.length();
        return Ok;
    }
    // Group, Cake and Chain launches name shellDef -1, so they end here when their velocity is
    // zero.
    if (launch.shellDef < 0 || static_cast<uint32_t>(launch.shellDef) >= numShellDefs_) return 1;
    const ShellDefParams& shellDef = shellDefs_[launch.shellDef];
    if (shellDef.numGerbs == 0) return 1;
    *out = shellDef.gerbs[0].speed;
    return Ok;
}

void ConfigInterpreter::setError(const Uval* node, const Uval* root, const wchar_t* message) {
    // The first error stays, and the shared context buffer keeps the text that belongs to it.
    if (hasError_) return;
    hasError_ = true;
    error_.set(message, captureErrorContext(node, root));
}

int32_t ConfigInterpreter::captureErrorContext(const Uval* node, const Uval* root) {
    GrowBuffer& context = DefinitionErrorContext();
    // This buffer is shared, so each capture replaces the one before. Without a root it stays
    // empty and the line is 0.
    context.clear();
    int32_t line = 0;
    if (root != nullptr) root->writeListContext(&line, context, node);
    return line;
}

void ConfigInterpreter::findFountainGerbs(const Uval* definitionChain) {
    isCustomizableFountain_ = false;
    numFountainGerbs_ = 0;
    int32_t highest = 0;
    for (const Uval* e = definitionChain; e != nullptr; e = e->cdr()) {
        if (ListHeadSymbol(e) != symShellDef) continue;
        const Uval* shellDefIndexNode = e->listValue()->cdr();
        int32_t shellDefIndex = 0;
        // A shellDef without a number ends the whole scan, and the fountain is then not
        // customizable; a gerb without one is merely skipped.
        if (!IndexOf(shellDefIndexNode, &shellDefIndex)) return;
        for (const Uval* g = shellDefIndexNode->cdr(); g != nullptr; g = g->cdr()) {
            if (ListHeadSymbol(g) != symGerb) continue;
            const Uval* gerbIndexNode = g->listValue()->cdr();
            int32_t gerbIndex = 0;
            if (!IndexOf(gerbIndexNode, &gerbIndex)) continue;
            const bool hasAngle = GerbNamesLabel(gerbIndexNode->cdr(), symUp, kwFountainAngle);
            const bool hasSpeed = GerbNamesLabel(gerbIndexNode->cdr(), symSpeed, kwFountainSpeed);
            // A gerb must name both labels or neither; just one of them ends the scan.
            if (hasAngle != hasSpeed) return;
            if (!hasAngle) continue;
            if (numFountainGerbs_ == ConfigFountainGerbsMax) return;
            fountainGerbs_[numFountainGerbs_++] = {shellDefIndex, gerbIndex};
        }
        // Counts shell definitions without fountain gerbs too, since the last test compares
        // against the highest of all.
        if (shellDefIndex > highest) highest = shellDefIndex;
    }
    if (numFountainGerbs_ == 0) return;
    isCustomizableFountain_ = true;
    for (int32_t i = 0; i < numFountainGerbs_; ++i) {
        // Each fountain gerb has to sit in the highest-numbered shellDef. With shellDefs 0, 1 and
        // 2, a fountain gerb in 1 makes the result false.
        if (fountainGerbs_[i].shellDef < highest) isCustomizableFountain_ = false;
    }
}

ConfigInterpreter* NewConfigInterpreter(int32_t which) {
    auto* record = new ConfigInterpreter();
    record->setBuiltInDefaults(which);
    return record;
}

void DeleteConfigInterpreter(ConfigInterpreter* record) {
    delete record;
}
