// ScriptPlayer: writing show texts, and putting a new default firework into the show.
// The writer walks the Script by launch step in the step's order, so a text lists its items as
// they launch and the reader, inserting them in that order, builds the same steps again.
#include <algorithm>
#include <cstdint>
#include <unordered_set>
#include <vector>

#include "definitions/Pfd.h"
#include "definitions/Script.h"
#include "definitions/SobDefId.h"
#include "definitions/SobInstance.h"
#include "definitions/UvalChainBuilder.h"
#include "definitions/UvalOwner.h"
#include "engine/ScriptPlayer.h"
#include "simulation/Simulator.h"
#include "values/Symbol.h"
#include "values/Uval.h"
#include "values/WellKnownSymbols.h"

namespace {

// Bursts are placed on this grid of time units.
constexpr uint32_t kBurstGridTu = 18;
// A show file keeps the wind in metres a second, the Simulator per step of 1/20 s.
constexpr float kWindFilePerStep = 20.0f;
// The default firework, whose definition the page can replace.
constexpr int32_t kDefaultFireworkId = 2;

bool IsAggregate(const SobInstance& instance) {
    return instance.sobDefId() == CakeSobDefId || instance.sobDefId() == GroupSobDefId;
}

// Calls visit for every instance the filter passes, launch step by launch step in the step's
// order, except that cakes and groups of one launch time come in the order they were linked: the
// Script puts each one it links before those of its time, and the reader links them in the
// text's order, so a show read back and written again writes the same text.
template <class Visit>
void ForEachInstance(Script& script, int32_t filter, Visit visit) {
    const uint32_t last = script.lastLaunchStep(filter);
    std::vector<SobInstance*> step;
    for (uint32_t index = 0; index <= last; ++index) {
        if (script.countSobInstancesAtStep(index, filter) == 0) continue;
        step.clear();
        for (script.seekIterationStep(index, filter);
             SobInstance* instance = script.iterationCursor(); script.advanceWithinStep()) {
            step.push_back(instance);
        }
        for (auto run = step.begin(); run != step.end();) {
            auto end = run;
            while (end != step.end() && IsAggregate(**end) &&
                   (*end)->launchTime() == (*run)->launchTime()) {
                ++end;
            }
            std::reverse(run, end);
            run = end == run ? end + 1 : end;
        }
        for (SobInstance* instance : step) visit(*instance);
    }
}

// The launch groups as they are written: one (time pcs ...) per run of equal launch times.
class LaunchGroups {
public:
    void add(uint32_t launchTime, Uval* pcs) {
        if (open_.chain() == nullptr || launchTime != openTime_) {
            close();
            openTime_ = launchTime;
            open_.appendValue(Uval::initInt(static_cast<int32_t>(launchTime)));
        }
        open_.appendListOf(pcs);
    }
    void close() {
        if (open_.chain() != nullptr) groups_.appendListOf(open_.chain());
        open_ = UvalChainBuilder();
    }
    [[nodiscard]] Uval* chain() const { return groups_.chain(); }

private:
    UvalChainBuilder groups_;
    UvalChainBuilder open_;
    uint32_t openTime_ = 0;
};

}  // namespace

Uval* ScriptPlayer::writeScriptText(int32_t kind) {
    const int32_t filter = filterKindForWrite(kind);
    UvalChainBuilder fireworks;
    std::unordered_set<int32_t> listed;
    std::vector<int32_t> ids;
    LaunchGroups groups;
    uint32_t firstBurst = 0;
    bool anyRoot = false;
    uint32_t step = 0;
    ForEachInstance(*script_, filter, [&](const SobInstance& instance) {
        if (instance.launchStep() != step) groups.close();
        step = instance.launchStep();
        if (listed.insert(instance.sobDefId()).second) {
            UvalChainBuilder pair;
            pair.appendValue(Uval::initInt(instance.sobDefId()));
            pair.appendValue(Uval::initInt(instance.pfd()->version()));
            fireworks.appendListOf(pair.chain());
        }
        ids.push_back(instance.id());
        if (instance.parentId() == -1) {
            const uint32_t burst =
                (instance.launchTime() + static_cast<uint32_t>(instance.prefireTu())) /
                kBurstGridTu * kBurstGridTu;
            firstBurst = anyRoot ? std::min(firstBurst, burst) : burst;
            anyRoot = true;
        }
        groups.add(instance.launchTime(), instance.pcs());
    });
    groups.close();
    UvalChainBuilder text;
    if (kind != WriteSelection) text.appendValue(Uval::initSymbol(symScript));
    text.appendBinding(symFirstBurstTu, Uval::initInt(static_cast<int32_t>(firstBurst)));
    if (kind != WriteSelection) {
        if (music_ != nullptr) {
            UvalChainBuilder track;
            track.appendValue(Uval::initSymbol(symTrack));
            track.appendValue(Uval::initWcsValue(music_->name));
            for (int32_t i = 0; i < 3; ++i) track.appendValue(Uval::initInt(0));
            text.appendList(symMusic, new Uval(Uval::initList(track.chain())));
        }
        if (backgroundImage_ != nullptr) {
            text.appendBinding(symBackgroundImage, Uval::initWcsValue(backgroundImage_->name));
        }
        const Vec3& wind = simulator_->wind();
        text.appendBinding(symWindVelocity, Uval::initFloatTriple(wind.x * kWindFilePerStep,
                                                                  wind.y * kWindFilePerStep,
                                                                  wind.z * kWindFilePerStep));
        text.appendBinding(symViewportHeightMeters, Uval::initFloat(sceneHeight_));
        text.appendBinding(symPortraitOrientation, Uval::initBool(portraitAspect_));
    }
    text.appendList(symFireworks, fireworks.chain());
    text.appendList(symLaunches, groups.chain());
    launchesIdListsToIndices(text.chain(), ids.data(), static_cast<int32_t>(ids.size()));
    return text.chain();
}

Uval* ScriptPlayer::collectSobInstancePcs(int32_t kind) {
    std::unordered_set<const Pfd*> collected;
    UvalChainBuilder definitions;
    ForEachInstance(*script_, filterKindForWrite(kind), [&](const SobInstance& instance) {
        const Pfd* pfd = instance.pfd();
        if (pfd == nullptr || !collected.insert(pfd).second) return;
        UvalChainBuilder entry;
        entry.appendListOf(pfd->tree() != nullptr ? pfd->tree()->newCopy() : nullptr);
        entry.appendValue(Uval::initInt(pfd->version()));
        definitions.appendListOf(entry.chain());
    });
    return definitions.chain();
}

Result ScriptPlayer::replaceDefaultFireworkDef(const Uval* definition) {
    if (script_->replaceSobDefTree(kDefaultFireworkId, definition) != Ok) return 1;
    if (script_->hasSobDef(kDefaultFireworkId)) changed();
    return Ok;
}

bool ScriptPlayer::defaultFireworkDefFits(const Uval* definition) const {
    return script_->sobDefTreeFits(kDefaultFireworkId, definition);
}
