// SobInstance: construction and destruction, references, accessors, predicates, customization
// entries, gerb and flight helpers and display names.
#include "definitions/SobInstance.h"

#include <cmath>
#include <cwchar>

#include "definitions/CaliberText.h"
#include "definitions/DefinitionChecks.h"
#include "definitions/Pfd.h"
#include "definitions/Pob.h"
#include "definitions/SobInstancePcs.h"
#include "definitions/SobSimulationApi.h"
#include "simulation/TrailDefApi.h"
#include "values/Symbol.h"
#include "values/SymbolTable.h"
#include "values/TextEncoding.h"
#include "values/Uval.h"
#include "values/UvalChain.h"
#include "values/WellKnownSymbols.h"

namespace {

int32_t liveSobInstanceCount = 0;

constexpr float kTinyLength = 1e-6f;
constexpr float kMissingLaunchScale = 1.23456f;
constexpr int32_t kStarStateSteps = 20;
constexpr int32_t kVerticalFlightSteps = 2400;
// Display names are composed in texts of this many characters; a longer one is not made.
constexpr int32_t kDisplayNameCapacity = 1000;
constexpr wchar_t kCodePage1252[] = L"##codePage1252";

// The comparison is exact, without the tolerance of kTinyLength: a component of 1e-7 already makes
// the vector non-zero, while -0.0 still counts as zero.
bool IsZero(const Vec3& v) {
    return v.x == 0.0f && v.y == 0.0f && v.z == 0.0f;
}

// The kind is tested first, so truthValue is read only from a value that is a flag; a value of
// another kind counts as false.
bool IsTrueFlag(const Uval& value) {
    return IsPcsFlagKind(value) && value.truthValue();
}

// The text in code page 1252, or null when it cannot be converted; a result that is mostly '?'
// comes back empty.
wchar_t* NewCodePage1252Text(const wchar_t* utf8Text) {
    wchar_t* converted = nullptr;
    if (NewByteWcsFromUtf8Wcs(utf8Text, static_cast<int32_t>(std::wcslen(utf8Text)), &converted,
                              kCodePage1252) != Ok) {
        return nullptr;
    }
    discardFailedConversion(converted);
    return converted;
}

// Formats "%ls %ls" into the text; false when it does not fit.
bool FormatPair(wchar_t (&text)[kDisplayNameCapacity], const wchar_t* first,
                const wchar_t* second) {
    // swprintf gives a negative number when the wide text does not fit, unlike snprintf, which
    // gives the length needed. The sign test is therefore what catches a pair that is too long.
    const int written = std::swprintf(text, kDisplayNameCapacity, L"%ls %ls", first, second);
    return written >= 0 && written < kDisplayNameCapacity;
}

// The name, with the product identifier when there is one, in code page 1252; the name itself
// when that cannot be converted or does not fit.
Symbol* DisplayNameOf(Symbol* name, const Symbol* productIdentifier) {
    // Declared outside the if because text may point into it until the conversion below is done.
    wchar_t composed[kDisplayNameCapacity];
    const wchar_t* text = name->name;
    if (productIdentifier != nullptr && productIdentifier->name[0] != 0) {
        if (!FormatPair(composed, name->name, productIdentifier->name)) return name;
        text = composed;
    }
    wchar_t* converted = NewCodePage1252Text(text);
    if (converted == nullptr) return name;
    Symbol* displayName = internSymbol(converted);
    FreeWcs(&converted);
    return displayName;
}

}  // namespace

int32_t SobInstance::liveCount() {
    return liveSobInstanceCount;
}

// chainInfo_ is declared before editInfo_ in the class and so is initialized first, which lets
// editInfo_ take its pointer. Both start as the interned empty text and not as null. The instance
// holds a reference to the Pfd from here until its destructor; next is only a link and gets no
// reference.
SobInstance::SobInstance(Pfd* pfd, int32_t id, SobInstance* next)
    : magic_(ShowModelMagic),
      chainInfo_(internSymbol(L"")->name),
      editInfo_(chainInfo_),
      pfd_(pfd),
      id_(id),
      showChangeCount_(pfd->showChangeCount()),
      next_(next) {
    pfd_->addRef();
    ++liveSobInstanceCount;
}

SobInstance::~SobInstance() {
    releaseTrailDefs(trailDefs_);
    releaseShellDefs(shellDefs_);
    pfd_->release();
    FreeUval(&variation_);
    magic_ = 0;
    --liveSobInstanceCount;
}

// The count starts at 1, so whoever constructs the instance owns the first reference. The
// destructor is private, which keeps deletion to this place and the friend class; no member may be
// touched after the delete.
void SobInstance::release() {
    if (--refCount_ == 0) delete this;
}

SobInstance** SobInstance::releaseAndNext(SobInstance** link) {
    *link = next_;
    // This may destroy the instance, so next_ has to be read into the link before it. The link
    // keeps its address but now holds the following instance, and a caller can go on removing from
    // the same link.
    release();
    return link;
}

SobInstance* Pfd::newSobInstance(int32_t id, const Uval* pcs, uint32_t launchTime,
                                 SobInstance* next) {
    auto* instance = new SobInstance(this, id, next);
    // A failed customize gives up the reference from construction and returns null, so the caller
    // never gets a half-configured instance. On success that reference passes to the caller.
    if (instance->customize(launchTime, pcs, false) != Ok) {
        instance->release();
        return nullptr;
    }
    return instance;
}

void SobInstance::releaseTrailDefs(std::vector<TrailDefApi*>& trailDefs) {
    for (TrailDefApi* trailDef : trailDefs) {
        if (trailDef != nullptr) trailDef->release();
    }
    // Emptying the list keeps a second call from releasing the same references again.
    trailDefs.clear();
}

void SobInstance::releaseShellDefs(std::vector<ShellDef*>& shellDefs) {
    SobSimulationApi* simulation = SobSimulation();
    for (ShellDef* shellDef : shellDefs) {
        if (shellDef != nullptr && simulation != nullptr) simulation->releaseShellDef(shellDef);
    }
    shellDefs.clear();
}

int32_t SobInstance::sobDefId() const {
    return pfd_->sobDefId();
}

uint32_t SobInstance::launchStep() const {
    // Whole division, so a time within a step belongs to that step: with 90 units a step, 89 gives
    // 0, 90 gives 1 and 200 gives 2.
    return launchTime_ / StepTu;
}

void SobInstance::clearCurrentPob(const Pob* /*pob*/) {
    currentPob_ = nullptr;
}

bool SobInstance::firstLaunchHasShellDef() const {
    return launchShellDef() != nullptr;
}

// The launch stores an index into shellDefs_, not a pointer. A negative index or one past the end
// gives null, so callers need to test only the result.
ShellDef* SobInstance::launchShellDef() const {
    if (launches_.empty()) return nullptr;
    const int32_t index = launches_[0].shellDef;
    if (index < 0 || index >= numShellDefs()) return nullptr;
    return shellDefs_[static_cast<size_t>(index)];
}

Uval* SobInstance::childIdList() const {
    Uval* chain = nullptr;
    // Each cell is put in front of the chain, so walking backwards keeps the order: for ids 3, 5,
    // 8 the chain grows as 8, then 5 8, then 3 5 8. No children give null.
    for (auto it = childIds_.rbegin(); it != childIds_.rend(); ++it) {
        Uval* cell = new Uval(Uval::initInt(*it));
        cell->setNext(chain);
        chain = cell;
    }
    return chain;
}

Uval* SobInstance::customizationList() const {
    Uval* chain = nullptr;
    for (auto it = customizations_.rbegin(); it != customizations_.rend(); ++it) {
        Uval* list = it->toList();
        list->setNext(chain);
        chain = list;
    }
    return chain;
}

bool SobInstance::hasCustomization(const Symbol* label) const {
    return customizationValue(label) != nullptr;
}

// Labels are compared by pointer, which works for interned symbols. The result points into
// customizations_, so adding an entry with setCustomization can leave it dangling.
const Uval* SobInstance::customizationValue(const Symbol* label) const {
    for (const CustomizationEntry& entry : customizations_) {
        if (entry.label == label) return &entry.value;
    }
    return nullptr;
}

Result SobInstance::setCustomization(Symbol* label, const Uval& value) {
    Uval cell = value;
    // The value may be a cell within a longer chain; the copy is cut off from its successors so
    // that the entry holds this value alone.
    cell.setNext(nullptr);
    for (CustomizationEntry& entry : customizations_) {
        if (entry.label == label) {
            entry.value = cell;
            return Ok;
        }
    }
    // Reached only for a label not yet present. One the definition does not have is ignored and
    // still gives Ok, so the result does not tell whether anything was stored. The limit is tested
    // last, so a full list still accepts replacements and ignores unknown labels.
    if (!IsAttributeOfFireworkDef(pfd_->tree(), label)) return Ok;
    if (numCustomizations() >= ConfigCustomizationsMax) return 1;
    customizations_.push_back(CustomizationEntry{label, cell});
    return Ok;
}

// No launch counts as zero velocity here, whereas isGerbDevice refuses an instance without
// launches.
bool SobInstance::hasZeroLaunchVelocity() const {
    return launches_.empty() || IsZero(launches_[0].velocity);
}

bool SobInstance::isGerbDevice() const {
    if (launches_.empty() || !IsZero(launches_[0].velocity)) return false;
    const ShellDef* shellDef = launchShellDef();
    SobSimulationApi* simulation = SobSimulation();
    return shellDef != nullptr && simulation != nullptr && simulation->numGerbs(shellDef) > 0;
}

// Stationary needs both a shell definition on the first launch and a velocity of zero. An instance
// without launches, or one whose launch names no shell definition, therefore counts as not
// stationary.
bool SobInstance::isNotStationary() const {
    return !(firstLaunchHasShellDef() && hasZeroLaunchVelocity());
}

bool SobInstance::isPathCustomizedByUser() const {
    const Uval* value = customizationValue(kwPathCustomizedByUser);
    return value != nullptr && IsTrueFlag(*value);
}

bool SobInstance::isUnlinked(bool flag) const {
    return childIds_.empty() && parentId_ == -1 && !flag;
}

bool SobInstance::isMortarCompatible() const {
    return launchPosId_ != 0 && childIds_.empty() && category_ != symFountains &&
           category_ != symCandles && category_ != symOther && category_ != symMultishot &&
           parentId_ == -1;
}

bool IsDeviceChainComponent(int32_t sobDefId, bool isFieldChain, const Symbol* category,
                            const wchar_t* chainInfo) {
    return sobDefId != CakeSobDefId && isFieldChain && category == symFountains &&
           chainInfo != nullptr && chainInfo[0] != 0;
}

// Unlike firstGerbParameters, this does not ask for a launch velocity of zero, so a moving shell
// with gerbs is served too. The outputs are written only on success, and the steps are then 0.
Result SobInstance::firstGerbVelocity(ShellDef** outShellDef, int32_t* outSteps,
                                      Vec3* outVelocity) const {
    const ShellDef* shellDef = launchShellDef();
    SobSimulationApi* simulation = SobSimulation();
    if (shellDef == nullptr || simulation == nullptr || simulation->numGerbs(shellDef) == 0) {
        return 1;
    }
    const GerbOfShellDef gerb = simulation->firstGerb(shellDef);
    *outShellDef = gerb.emitted;
    *outVelocity = ScaledVec3(gerb.up, gerb.speed);
    *outSteps = 0;
    return Ok;
}

Result SobInstance::firstGerbParameters(ShellDef** outShellDef, Vec3* outUp, float* outSpeed,
                                        float* outWindResistance, float* outScale) const {
    if (!isGerbDevice()) return 1;
    // isGerbDevice has already established that the simulation and the launch's shell definition
    // exist, so neither is tested again.
    SobSimulationApi& simulation = *SobSimulation();
    const GerbOfShellDef gerb = simulation.firstGerb(launchShellDef());
    *outShellDef = gerb.emitted;
    *outUp = gerb.up;
    *outSpeed = gerb.speed;
    // The increase raises the resistance by a quarter of its value, capped at 0.2: an increase of
    // 1 turns 0.1 into 0.125, and 0.18 would become 0.225 but stays at 0.2. For the scale, a speed
    // reduction of 0.4 gives 0.8.
    const float increase = simulation.randomWindResistanceIncrease(gerb.emitted);
    *outWindResistance =
        std::fmin(0.2f, (1.0f + 0.25f * increase) * simulation.windResistance(gerb.emitted));
    *outScale = 1.0f - 0.5f * gerb.waveRandomSpeedReduction;
    return Ok;
}

void SobInstance::initStarState(StarState& star, float* outA, float* outB, int32_t* outSteps,
                                float* outC, TrailDefApi** outTrail) const {
    *outA = 0.0f;
    *outB = 1.0f;
    *outSteps = kStarStateSteps;
    *outC = 0.0f;
    *outTrail = nullptr;
    LaunchParams none;
    none.setDefaults();
    // Without launches the defaults supply the position. The reference may refer to the local
    // none, which therefore has to live as long as launch.
    const LaunchParams& launch = launches_.empty() ? none : launches_[0];
    Vec3 direction = launches_.empty() ? YAxis : launch.velocity;
    // A velocity too short to give a direction is replaced by one straight up with a length of
    // 1.23456.
    if (direction.length() < kTinyLength) direction = ScaledVec3(YAxis, kMissingLaunchScale);
    star.init(direction, kStarStateSteps, 0.0f, launch.position);
}

int32_t SobInstance::verticalFlightSteps(float speed, float windResistance,
                                         const LaunchParams& launch, const ShellDef* shellDef,
                                         int32_t startStep, int32_t seed) const {
    if (SobSimulation() == nullptr || shellDef == nullptr) return 0;
    SobSimulationApi& simulation = *SobSimulation();
    StarState star;
    // The flight is bounded by the 2400 steps given to the star; only the launch's position is
    // used, its velocity being replaced by the upward speed.
    star.init(ScaledVec3(YAxis, speed), kVerticalFlightSteps, windResistance, launch.position);
    int32_t steps = 0;
    simulation.flyStarWithShellDef(star, shellDef, nullptr, startStep, true, true, seed, &steps,
                                   simulation.flightValue(shellDef));
    return steps;
}

float SobInstance::customizedLaunchAngle(bool flag) const {
    if (launches_.empty()) return 0.0f;
    Vec3 v = YAxis;
    bool customized = false;
    // The flag entry may come after the vector entries, so the loop only collects and the flag is
    // compared afterwards. A launch velocity counts only for a moving instance and a fountain
    // angle only for a stationary one.
    for (const CustomizationEntry& entry : customizations_) {
        if (entry.label == kwLaunchVelocity && entry.value.isTriple()) {
            if (isNotStationary()) v = entry.value.vec3Value();
        } else if (entry.label == kwFountainAngle && entry.value.isTriple()) {
            if (isStationary()) v = entry.value.vec3Value();
        } else if (entry.label == kwPathCustomizedByUser && IsTrueFlag(entry.value)) {
            customized = true;
        }
    }
    if (customized != flag) v = YAxis;
    // A vector along z alone has no angle in the x-y plane and gives 0. Otherwise the angle is
    // measured from y towards x, ignoring z: (1, 1, 0) gives 45 and (-1, 1, 0) gives -45.
    if (std::fabs(v.x) <= kTinyLength && std::fabs(v.y) <= kTinyLength) return 0.0f;
    float degrees = std::atan2(v.x, v.y) * 180.0f / Pi;
    if (degrees > 180.0f) degrees = 360.0f - degrees;
    return degrees;
}

// Must run again after a change of name, product identifier or caliber name, as both results are
// stored. The caliber label is what follows the first blank of the caliber name: "75mm 3in" with
// the name "Red Peony" gives "3in Red Peony". Without a blank, or when a step fails, both display
// names stay the same.
void SobInstance::updateDisplayName() {
    displayName_ = name_ != nullptr ? DisplayNameOf(name_, productIdentifier_) : nullptr;
    displayNameWithCaliber_ = displayName_;
    if (caliberName_ == nullptr || name_ == nullptr) return;
    const wchar_t* blank = std::wcschr(caliberName_->name, L' ');
    if (blank == nullptr) return;
    const wchar_t* inchLabel = blank + 1;
    // A name that already contains the label does not get it twice. The test uses the name and
    // label as they are before conversion, so both are in the same encoding.
    if (std::wcsstr(name_->name, inchLabel) != nullptr) return;
    wchar_t* converted = NewCodePage1252Text(inchLabel);
    if (converted == nullptr) return;
    wchar_t text[kDisplayNameCapacity];
    if (converted[0] == 0) {
        displayNameWithCaliber_ = internSymbol(displayName_->name);
    } else if (FormatPair(text, converted, displayName_->name)) {
        displayNameWithCaliber_ = internSymbol(text);
    }
    FreeWcs(&converted);
}
