// SobInstance: one placed show item (a single firework, a Group, a Cake or a Chain): its id,
// launch time, place in the group and chain tree, the settings of its parsed config string (pcs)
// and the simulation data that configuring its definition produced. Shared by reference among
// the Script, the show engine, the timeline and the application.
#pragma once

#include <cstdint>
#include <vector>

#include "definitions/ConfigInterpreter.h"
#include "maths/Common.h"
#include "maths/Vec3.h"
#include "simulation/LaunchParams.h"

class Pfd;
class Pob;
class Shell;
class ShellDef;
class SimulatorApi;
class TrailDefApi;
class Uval;
struct StarState;
struct Symbol;

// Definitions the show model treats apart.
inline constexpr int32_t GroupSobDefId = 42;
inline constexpr int32_t CakeSobDefId = 44;
inline constexpr int32_t ChainSobDefId = 45;
// The built-in test definition that is configured afresh every time, never from the cache.
inline constexpr int32_t UncachedSobDefId = 2;
// Time units of one simulation step; an instance launches at step launchTime / StepTu.
inline constexpr int32_t StepTu = 90;

class SobInstance {
public:
    // Sob instances alive in the process.
    static int32_t liveCount();

    void addRef() { ++refCount_; }
    // Destroys the instance when the last reference goes.
    void release();
    // Puts the next instance into the link, releases this one and gives the link.
    SobInstance** releaseAndNext(SobInstance** link);

    // Plain accessors; the launch ones only for an instance with at least one launch.
    [[nodiscard]] uint32_t magic() const { return magic_; }
    [[nodiscard]] int32_t refCount() const { return refCount_; }
    [[nodiscard]] int32_t id() const { return id_; }
    [[nodiscard]] Pfd* pfd() const { return pfd_; }
    [[nodiscard]] int32_t sobDefId() const;
    [[nodiscard]] bool isConfigured() const { return configured_; }
    [[nodiscard]] SobInstance* next() const { return next_; }
    void setNext(SobInstance* next) { next_ = next; }
    [[nodiscard]] Pob* currentPob() const { return currentPob_; }
    // Takes the Pob being destroyed and does not compare it with the current one.
    void clearCurrentPob(const Pob* pob);
    [[nodiscard]] bool isSelected() const { return selected_; }
    void setSelected(bool selected) { selected_ = selected; }
    [[nodiscard]] int32_t showChangeCount() const { return showChangeCount_; }
    void setShowChangeCount(int32_t count) { showChangeCount_ = count; }

    [[nodiscard]] uint32_t launchTime() const { return launchTime_; }
    [[nodiscard]] uint32_t launchStep() const;
    [[nodiscard]] int32_t randomSeed() const { return randomSeed_; }
    [[nodiscard]] int32_t launchPosId() const { return launchPosId_; }
    [[nodiscard]] int32_t cueMarkerId() const { return cueMarkerId_; }
    [[nodiscard]] bool isFieldChain() const { return isFieldChain_; }
    [[nodiscard]] const wchar_t* chainInfo() const { return chainInfo_; }
    [[nodiscard]] const wchar_t* editInfo() const { return editInfo_; }
    [[nodiscard]] int32_t devicesPerPiece() const { return devicesPerPiece_; }
    [[nodiscard]] const Uval* variation() const { return variation_; }
    [[nodiscard]] int32_t maxVisibleSteps() const { return maxVisibleSteps_; }
    [[nodiscard]] int32_t prefireTu() const { return prefireTu_; }
    [[nodiscard]] Symbol* name() const { return name_; }
    [[nodiscard]] Symbol* displayName() const { return displayName_; }
    [[nodiscard]] Symbol* displayNameWithCaliber() const { return displayNameWithCaliber_; }
    [[nodiscard]] Symbol* category() const { return category_; }
    [[nodiscard]] Symbol* notes() const { return notes_; }
    [[nodiscard]] Symbol* caliberName() const { return caliberName_; }
    [[nodiscard]] float caliber() const { return caliber_; }
    [[nodiscard]] const int32_t* caliberColors() const { return caliberColors_; }
    [[nodiscard]] Symbol* productIdentifier() const { return productIdentifier_; }
    [[nodiscard]] Symbol* vendorIdentifier() const { return vendorIdentifier_; }
    [[nodiscard]] Symbol* cost() const { return cost_; }
    [[nodiscard]] float launchSpeed() const { return launchSpeed_; }
    [[nodiscard]] bool isCustomizableFountain() const { return isCustomizableFountain_; }

    [[nodiscard]] int32_t numTrailDefs() const { return static_cast<int32_t>(trailDefs_.size()); }
    [[nodiscard]] TrailDefApi* trailDef(int32_t i) const { return trailDefs_[i]; }
    [[nodiscard]] int32_t numShellDefs() const { return static_cast<int32_t>(shellDefs_.size()); }
    [[nodiscard]] ShellDef* shellDef(int32_t i) const { return shellDefs_[i]; }
    [[nodiscard]] int32_t numLaunches() const { return static_cast<int32_t>(launches_.size()); }
    [[nodiscard]] const LaunchParams* launches() const { return launches_.data(); }
    [[nodiscard]] Vec3 launchVelocity() const { return launches_[0].velocity; }
    [[nodiscard]] float launchConeAngle() const { return launches_[0].coneAngle; }
    [[nodiscard]] float launchRandomSpeedReduction() const {
        return launches_[0].randomSpeedReduction;
    }
    // The shell definition of the first launch, null when it names none or there is no launch.
    [[nodiscard]] ShellDef* launchShellDef() const;
    [[nodiscard]] int32_t numChildren() const { return static_cast<int32_t>(childIds_.size()); }
    [[nodiscard]] int32_t childId(int32_t i) const { return childIds_[i]; }
    [[nodiscard]] int32_t parentId() const { return parentId_; }
    [[nodiscard]] int32_t numCustomizations() const {
        return static_cast<int32_t>(customizations_.size());
    }
    [[nodiscard]] const CustomizationEntry& customization(int32_t i) const {
        return customizations_[i];
    }

    // New chains for the caller: the child ids (ints), and one (label value) list per
    // customization, in their order.
    [[nodiscard]] Uval* childIdList() const;
    [[nodiscard]] Uval* customizationList() const;
    [[nodiscard]] bool hasCustomization(const Symbol* label) const;
    // The customization's value, or null.
    [[nodiscard]] const Uval* customizationValue(const Symbol* label) const;

    // Predicates the engine and the page ask.
    [[nodiscard]] bool hasZeroLaunchVelocity() const;
    [[nodiscard]] bool isGerbDevice() const;
    [[nodiscard]] bool isNotStationary() const;
    [[nodiscard]] bool isStationary() const { return !isNotStationary(); }
    [[nodiscard]] bool isPathCustomizedByUser() const;
    [[nodiscard]] bool isUnlinked(bool flag) const;
    [[nodiscard]] bool isMortarCompatible() const;

    // Gerb and flight helpers of the markers and the engine. The first gerb of the launch's
    // shell def: its emitted shell def and velocity; 1 when there is none or no simulation.
    Result firstGerbVelocity(ShellDef** outShellDef, int32_t* outSteps, Vec3* outVelocity) const;
    // 1 when the instance is no gerb device.
    Result firstGerbParameters(ShellDef** outShellDef, Vec3* outUp, float* outSpeed,
                               float* outWindResistance, float* outScale) const;
    void initStarState(StarState& star, float* outA, float* outB, int32_t* outSteps, float* outC,
                       TrailDefApi** outTrail) const;
    // Steps a star flies straight up at the speed up to the shell def's first break; 0 without
    // a simulation.
    [[nodiscard]] int32_t verticalFlightSteps(float speed, float windResistance,
                                              const LaunchParams& launch, const ShellDef* shellDef,
                                              int32_t startStep, int32_t seed) const;
    // The launch's angle from the vertical in degrees: of the launch velocity or fountain aim
    // the user customized when that customization's state equals the flag, else 0.
    [[nodiscard]] float customizedLaunchAngle(bool flag) const;

    // A new Pob of this instance in the simulator (null: one without shells), linked before
    // nextPob; it becomes the current Pob.
    Pob* newPob(SimulatorApi* simulator, uint32_t launchStep, void* owner, Pob* nextPob);

    // Parsed config strings of the instance, new chains for the caller.
    [[nodiscard]] Uval* pcsFromParts(Uval* children, int32_t parentId, int32_t launchPosId,
                                     int32_t cueMarkerId, bool isFieldChain,
                                     const wchar_t* chainInfo, const wchar_t* editInfo,
                                     const CustomizationEntry* entries, int32_t count) const;
    [[nodiscard]] Uval* pcsWithAll(Uval* children, int32_t parentId, int32_t launchPosId,
                                   int32_t cueMarkerId, bool isFieldChain, const wchar_t* chainInfo,
                                   const wchar_t* editInfo, const CustomizationEntry* entries,
                                   int32_t count) const;
    // The instance's current pcs.
    [[nodiscard]] Uval* pcs() const;
    [[nodiscard]] Uval* pcsWithLinks(Uval* children, int32_t parentId, int32_t cueMarkerId,
                                     bool isFieldChain, const wchar_t* chainInfo,
                                     const wchar_t* editInfo, int32_t launchPosId) const;
    [[nodiscard]] Uval* pcsWithLinksKeepingLaunchPos(Uval* children, int32_t parentId,
                                                     bool isFieldChain, const wchar_t* chainInfo,
                                                     const wchar_t* editInfo,
                                                     int32_t cueMarkerId) const;
    // The customizations merged with the entries (an entry replaces the value of its label, or
    // is added while fewer than 20 are in use and the definition has the label).
    [[nodiscard]] Uval* configString(int32_t launchPosId, int32_t cueMarkerId, int32_t parentId,
                                     bool isFieldChain, const wchar_t* chainInfo,
                                     const wchar_t* editInfo, const CustomizationEntry* entries,
                                     int32_t count) const;
    [[nodiscard]] Uval* pcsWithLaunchSettings(int32_t launchPosId, int32_t cueMarkerId,
                                              bool isFieldChain, const wchar_t* chainInfo,
                                              const wchar_t* editInfo,
                                              const CustomizationEntry* entries,
                                              int32_t count) const;
    [[nodiscard]] Uval* pcsWithIsFieldChain(bool isFieldChain) const;
    [[nodiscard]] Uval* pcsWithCueMarkerId(int32_t cueMarkerId) const;
    [[nodiscard]] Uval* pcsWithEditInfo(const wchar_t* editInfo) const;
    // The pcs with the variation, the launch velocity customization scaled to the speed and the
    // fountain speed replaced, each where given.
    [[nodiscard]] Uval* pcsWithLaunchSpeed(const Uval* variation, const float* speed,
                                           const float* fountainSpeed) const;

    // Customization: the pcs (null: the definition's defaults) and the launch time applied, in
    // place when only launch settings change, else from the Script's cache or by configuring
    // the definition afresh. 0, or the error of the final Configure.
    Result customize(uint32_t launchTime, const Uval* pcs, bool printErrors);
    // 0 when applied in place, 1 when the pcs needs a configured definition.
    Result applyPcsFields(uint32_t launchTime, const Uval* pcs);
    // Copies the configured definition into the instance.
    Result Reconfigure(const ConfigInterpreter& record);
    Result configureUncached(uint32_t launchTime, const Uval* pcs, bool printErrors);
    // Sets the label's value, or adds it when the definition has the label; 1 when it would be
    // the 21st, changing nothing.
    Result setCustomization(Symbol* label, const Uval& value);
    void updateDisplayName();

private:
    friend class Pfd;
    SobInstance(Pfd* pfd, int32_t id, SobInstance* next);
    ~SobInstance();
    SobInstance(const SobInstance&) = delete;
    SobInstance& operator=(const SobInstance&) = delete;

    // The pcs settings; null texts are empty ones, and every text is interned.
    void setSettings(int32_t randomSeed, int32_t launchPosId, int32_t cueMarkerId,
                     bool isFieldChain, const wchar_t* chainInfo, const wchar_t* editInfo);
    void releaseTrailDefs(std::vector<TrailDefApi*>& trailDefs);
    void releaseShellDefs(std::vector<ShellDef*>& shellDefs);
    void reconfigureShellDefs(const ConfigInterpreter& record);
    void reconfigurePrefire(int32_t prefireSteps);
    [[nodiscard]] bool firstLaunchHasShellDef() const;
    // The cached path of customize: 0 when a cached or newly cached record served.
    Result customizeFromCache(uint32_t launchTime, const Uval* pcs);
    // Gives the fountain gerbs the aim, replacing their shell def when it changes.
    void reaimFountain(const Vec3& angle, float speed);

    int32_t refCount_ = 1;
    Pob* currentPob_ = nullptr;
    bool configured_ = false;
    uint32_t magic_;
    int32_t randomSeed_ = 0;
    int32_t launchPosId_ = 0;
    int32_t cueMarkerId_ = 0;
    bool isFieldChain_ = false;
    const wchar_t* chainInfo_;  // interned
    const wchar_t* editInfo_;   // interned
    int32_t devicesPerPiece_ = 0;
    Uval* variation_ = nullptr;  // owned
    Pfd* pfd_;                   // one reference
    int32_t id_;
    int32_t showChangeCount_ = 0;
    uint32_t launchTime_ = 0;
    int32_t maxVisibleSteps_ = 0;
    int32_t prefireTu_ = 0;
    Symbol* name_ = nullptr;
    Symbol* displayName_ = nullptr;
    Symbol* displayNameWithCaliber_ = nullptr;
    Symbol* category_ = nullptr;
    Symbol* notes_ = nullptr;
    Symbol* caliberName_ = nullptr;
    float caliber_ = 0.0f;
    int32_t caliberColors_[3] = {};
    Symbol* productIdentifier_ = nullptr;
    Symbol* vendorIdentifier_ = nullptr;
    Symbol* cost_ = nullptr;
    std::vector<TrailDefApi*> trailDefs_;  // one reference each
    std::vector<ShellDef*> shellDefs_;     // one reference each
    std::vector<LaunchParams> launches_;
    std::vector<int32_t> childIds_;
    int32_t parentId_ = -1;
    std::vector<CustomizationEntry> customizations_;  // at most ConfigCustomizationsMax
    bool selected_ = false;
    FountainGerb fountainGerbs_[ConfigFountainGerbsMax] = {};
    int32_t numFountainGerbs_ = 0;
    bool isCustomizableFountain_ = false;
    float launchSpeed_ = 0.0f;
    SobInstance* next_;
};

// A field-chain component of a device chain: not a Cake, a field chain, a fountain, with chain
// info.
bool IsDeviceChainComponent(int32_t sobDefId, bool isFieldChain, const Symbol* category,
                            const wchar_t* chainInfo);
