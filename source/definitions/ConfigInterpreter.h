// ConfigInterpreter: a firework definition configured for one firework instance: every section
// checked against its ranges and stored as the simulation's fixed-size parameter blocks, the
// product attributes, the instance's settings from its parsed config string, and the first error
// found. Configure fills it; the sob instances, the script's cache and the simulation read it.
#pragma once

#include <cstdint>
#include <vector>

#include "definitions/AttributeRule.h"
#include "definitions/DefinitionChecks.h"
#include "definitions/SourceError.h"
#include "maths/Common.h"
#include "simulation/LaunchParams.h"
#include "simulation/ShellDefParams.h"
#include "simulation/SoundDefRef.h"
#include "simulation/StarImageParams.h"
#include "simulation/TrailDefParams.h"
#include "values/Uval.h"

class LabelEvaluator;
struct AttributeSite;
struct Symbol;

inline constexpr uint32_t ConfigSoundDefsMax = 4;
inline constexpr uint32_t ConfigShellDefsMax = 8;
inline constexpr uint32_t ConfigImageRendererDefsMax = 10;
inline constexpr uint32_t ConfigTrailDefsMax = 10;
inline constexpr uint32_t ConfigLaunchesMax = 20;
inline constexpr int32_t ConfigCustomizationsMax = 20;
inline constexpr int32_t ConfigFountainGerbsMax = 2;
// The upper bound of step counts in the definition language; range messages quote it by name.
inline constexpr uint32_t EffectStepsMax = 2400;

// A label setting of the parsed config string that names a label of the definition.
struct CustomizationEntry {
    Symbol* label = nullptr;
    Uval value;  // its own copy: a number, triple, symbol or string

    // A new list (label value) with a copy of the value cell.
    [[nodiscard]] Uval* toList() const;
};

// Whether an element of a config string's settings binds a label to a value an instance keeps
// as its customization, (label value ...) with a value that is no list, pointer or table: the
// customizations are lone cells, and a list would share the config string's elements.
[[nodiscard]] bool IsKeptCustomizationBinding(const Uval& element);

// Whether a configuration keeps the element as a customization: a kept binding (above) of a
// label the definition has, that no binding kept before it binds (isKept), while fewer than
// ConfigCustomizationsMax are kept. The show reader cuts an item's bindings to those by the same
// rule, so that an item is configured with just what its instance keeps and writes back.
template <typename IsKept>
[[nodiscard]] bool KeepsCustomization(const Uval& element, const Uval* definitionChain,
                                      int32_t keptCount, IsKept isKept) {
    if (!IsKeptCustomizationBinding(element)) return false;
    const Symbol* label = element.listValue()->symbolValue();
    return IsAttributeOfFireworkDef(definitionChain, label) && !isKept(label) &&
           keptCount < ConfigCustomizationsMax;
}

// A gerb whose up vector and speed are the labels :fountainAngle and :fountainSpeed.
struct FountainGerb {
    int32_t shellDef;
    int32_t gerb;
};

class ConfigInterpreter {
public:
    ConfigInterpreter();
    ConfigInterpreter(const ConfigInterpreter&) = delete;
    ConfigInterpreter& operator=(const ConfigInterpreter&) = delete;
    ~ConfigInterpreter();

    // Every field to its default; the first step of every Configure.
    void setDefaults();
    void setDefaultCaliber();
    // The record of built-in definition 0 or 1, which has no definition text.
    Result setBuiltInDefaults(int32_t which);

    // Accessors; indexes must be below their counts.
    [[nodiscard]] const SourceError& sourceError() const { return error_; }
    [[nodiscard]] bool hasError() const { return hasError_; }
    [[nodiscard]] int32_t randomSeed() const { return randomSeed_; }
    [[nodiscard]] int32_t parentSobInstanceId() const { return parentSobInstanceId_; }
    [[nodiscard]] int32_t numChildSobInstanceIds() const { return numChildSobInstanceIds_; }
    [[nodiscard]] int32_t childSobInstanceId(int32_t i) const { return childSobInstanceIds_[i]; }
    [[nodiscard]] uint32_t numLaunches() const { return numLaunches_; }
    void launch(LaunchParams* out, uint32_t i) const { *out = launches_[i]; }
    [[nodiscard]] uint32_t numShellDefs() const { return numShellDefs_; }
    void shellDefParameters(ShellDefParams* out, uint32_t i) const { *out = shellDefs_[i]; }
    [[nodiscard]] uint32_t numTrailDefs() const { return numTrailDefs_; }
    void trailDefParameters(TrailDefParams* out, uint32_t i) const { *out = trailDefs_[i]; }
    [[nodiscard]] int32_t numCustomizations() const { return numCustomizations_; }
    // Assigns label and value of the entry to the caller's entry.
    void customization(CustomizationEntry* out, int32_t i) const;
    void fountainGerb(FountainGerb* out, int32_t i) const { *out = fountainGerbs_[i]; }
    [[nodiscard]] int32_t maxVisibleSteps() const { return maxVisibleSteps_; }
    [[nodiscard]] Symbol* name() const { return name_; }
    // A new copy of the variation entries for the caller, null when there are none.
    [[nodiscard]] Uval* variation() const;
    // The launch speed: the first launch's velocity length, or when it is zero the speed of the
    // first gerb of its shell def; 1 when there is no answer.
    Result launchSpeed(float* out) const;

    // Keeps the first error only: the message, the line of the node in the printed root and the
    // printed root as the shared context.
    void setError(const Uval* node, const Uval* root, const wchar_t* message);

    // Finds the gerbs whose up and speed the instance may customize, in the unevaluated
    // definition, and whether they make the definition a customizable fountain.
    void findFountainGerbs(const Uval* definitionChain);

    // Rejects duplicate and unexpected attributes of one attribute list (null allowed lists
    // allow only print and include); 1 when the record has an error afterwards.
    Result checkAttributeList(const Uval* list, const Uval* allowed, const Uval* allowedSub,
                              const Uval* root);
    // Reads the count of an indexed section into count and checks its (key i ...) entries: each
    // index present once and below the count, and each entry's attributes.
    Result indexedAttribute(const Uval* section, uint32_t min, Symbol* key, Symbol* countKey,
                            uint32_t* count, uint32_t max, const Uval* allowed,
                            const Uval* allowedSub);
    // The indexed check of the shell defs, run before the launches so that their references
    // can be checked against the shell-def count.
    Result readShellDefList(const Uval* evaluatedChain);

    // The definition chain, with the instance's parsed config string applied (pcs may be null),
    // becomes this record: labels and expressions evaluated, every section checked and read.
    // outBindings, when given, receives the evaluation's label bindings on success (null for a
    // built-in definition) and is left alone on error. 0, or 1 with the first error latched.
    Result Configure(const Uval* definitionChain, const Uval* pcs, Uval** outBindings);
    // Configures the text read as a definition; 0 when the outcome is the expected one: no
    // error for a null fragment, else an error whose message holds the fragment, reported at a
    // marked line of the printed definition.
    Result configureFromText(const wchar_t* text, const wchar_t* expected, const Uval* pcs);

    // The section readers, which Configure runs on the evaluated chain in this order: each
    // checks its references against the counts that the readers before it have read.
    Result readSoundDefs(const Uval* evaluatedChain);
    Result readLaunches(const Uval* evaluatedChain);
    Result readMaxVisibleSteps(const Uval* evaluatedChain);
    Result readProductAttributes(const Uval* evaluatedChain);
    Result readImageRendererDef(const Uval* evaluatedChain);
    Result readLayer(const Uval* evaluatedChain, const Uval* imageRendererDefEntry,
                     StarImageParams& starImage);
    Result readTrailDefs(const Uval* evaluatedChain);
    Result readTrailDefVariation(const Uval* evaluatedChain, const Uval* trailDefEntry,
                                 TrailDefParams& trailDef);
    Result readShellDef(const Uval* evaluatedChain);
    Result readTrailEmitter(const Uval* evaluatedChain, const Uval* shellDefEntry,
                            ShellDefParams& block);
    // shellDefIndex is the index of the shell def being read: its gerbs and breaks may only
    // refer to shell defs before it.
    Result readGerb(const Uval* evaluatedChain, const Uval* shellDefEntry, ShellDefParams& block,
                    uint32_t shellDefIndex);
    Result readBreak(const Uval* evaluatedChain, const Uval* shellDefEntry, ShellDefParams& block,
                     uint32_t shellDefIndex);

    // Reads the attributes of one section entry by the rows, in order, into the block: each
    // field takes its default, then the value of a present attribute, and must lie in its
    // range. entryChain is searched for the attributes; an error is reported at the attribute's
    // list, or at the entry when the attribute is absent, with root as the printed context.
    // The rows are any sequence of AttributeRule<Block>, such as a constexpr array.
    template <class Rules, class Block>
    Result readAttributes(const Rules& rules, Block& block, const Uval* entryChain,
                          const Uval* entry, const Uval* root) {
        for (const AttributeRule<Block>& rule : rules) {
            if (readAttribute(*rule.key,
                              rule.alternateKey != nullptr ? *rule.alternateKey : nullptr,
                              rule.conversion, rule.defaultValue, rule.range, rule.message,
                              TargetOf(rule, block), entryChain, entry, root) != Ok) {
                return 1;
            }
        }
        return Ok;
    }
    Result readAttribute(Symbol* key, Symbol* alternateKey, AttributeConversion conversion,
                         double defaultValue, const AttributeRange& range, const wchar_t* message,
                         const AttributeTarget& target, const Uval* entryChain, const Uval* entry,
                         const Uval* root);

    // The record's fields, read directly by the sob instance code and written by Configure.
    bool hasError_ = false;
    int32_t randomSeed_ = 0;
    int32_t launchPosId_ = 0;
    int32_t cueMarkerId_ = 0;
    bool isFieldChain_ = false;
    const wchar_t* chainInfo_ = nullptr;  // interned
    const wchar_t* editInfo_ = nullptr;   // interned
    int32_t devicesPerPiece_ = 0;
    Symbol* caliberName_ = nullptr;
    float caliber_ = 0.0f;  // metres
    int32_t caliberColors_[3] = {};
    Symbol* productIdentifier_ = nullptr;
    Symbol* vendorIdentifier_ = nullptr;
    Symbol* cost_ = nullptr;
    FountainGerb fountainGerbs_[ConfigFountainGerbsMax] = {};
    int32_t numFountainGerbs_ = 0;
    bool isCustomizableFountain_ = false;
    Symbol* category_ = nullptr;
    Symbol* notes_ = nullptr;
    Uval* variation_ = nullptr;  // owned
    uint32_t numSoundDefDescs_ = 0;
    SoundDefRef soundDefDescs_[ConfigSoundDefsMax] = {};
    uint32_t numShellDefs_ = 0;
    ShellDefParams shellDefs_[ConfigShellDefsMax] = {};
    uint32_t numImageRendererDefs_ = 0;
    StarImageParams imageRendererDefs_[ConfigImageRendererDefsMax] = {};
    uint32_t numTrailDefs_ = 0;
    TrailDefParams trailDefs_[ConfigTrailDefsMax] = {};
    uint32_t numLaunches_ = 0;
    LaunchParams launches_[ConfigLaunchesMax] = {};
    int32_t numChildSobInstanceIds_ = 0;
    int32_t* childSobInstanceIds_ = nullptr;  // owned, new[]
    int32_t parentSobInstanceId_ = -1;
    int32_t numCustomizations_ = 0;
    CustomizationEntry customizations_[ConfigCustomizationsMax];
    int32_t maxVisibleSteps_ = 0;
    Symbol* name_ = nullptr;
    int32_t iconSnapshotDelaySteps_ = 9;
    float iconSnapshotPixelsPerMeter_ = 0.8f;
    int32_t prefireSteps_ = 0;

private:
    // Prints the root into the shared context with the node marked; gives the node's line.
    int32_t captureErrorContext(const Uval* node, const Uval* root);
    void releaseChildSobInstanceIds();
    [[nodiscard]] bool isInRange(const AttributeRange& range, const AttributeTarget& target) const;

    // Parts of Configure.
    void readConfigStringSettings(const Uval* settings);
    void takeLabelError(const LabelEvaluator& evaluator);
    void readSections(const Uval* evaluatedChain);
    void readCustomizations(const Uval* definitionChain, const Uval* settings);
    [[nodiscard]] bool hasCustomization(const Symbol* label) const;
    Result readCaliber(const AttributeSite& site);
    // Copies sound def index into out, or clears out for -1.
    void copySoundDef(int32_t index, SoundDefRef& out) const;
    // Gives each variation its own slot of the star images it names.
    void copyStarImages(TrailDefParams& trailDef) const;

    SourceError error_;
    // The keys checkAttributeList has met in the list it checks; kept to keep its capacity.
    std::vector<const Symbol*> seenKeys_;
};

// A new record with the defaults of built-in definition 0 or 1, for the caller.
ConfigInterpreter* NewConfigInterpreter(int32_t which);
// Nothing for null.
void DeleteConfigInterpreter(ConfigInterpreter* record);
