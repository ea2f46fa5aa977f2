// ShellDefFactory: compaction, the sharing key, building a definition from its block, pruning,
// and the two built-in definitions.
#include "simulation/ShellDefFactory.h"

#include <array>

#include "simulation/ShellDef.h"
#include "simulation/ShellDefParams.h"
#include "simulation/TrailDefApi.h"
#include "simulation/TrailDefFactory.h"
#include "simulation/TrailDefParams.h"
#include "values/Symbol.h"

// Hands out shared definitions from a singly linked list of entries. A request is checked, its
// reference lists are cut down to what the block names, and the result is hashed and looked up; on
// a miss a definition is built, or a built-in one taken, and linked at the front. An entry owns
// one reference on its definition, so a count of one marks it as unused, and the sweep after a
// successful request relies on that. The two built-in definitions live in static slots outside the
// list.
struct ShellDefFactory::Entry {
    ShellDefParams callerBlock;
    int32_t hash;
    ShellDefParams key;  // the compacted block
    ShellDef* def;
    Entry* next;
};

namespace {

ShellDefFactory* processFactory = nullptr;
// A filled slot owns one reference, so an entry that shares a built-in definition sees a count of
// at least two and outlives sweeps until the slot is released.
std::array<ShellDef*, 2> defaultDefs{};
std::array<uint32_t, 2> defaultDurationSteps = {40, 40};

// The block with its lists cut down to the entries it uses, in their order.
struct Compacted {
    ShellDefParams block;
    std::array<TrailDefApi*, ShellDefFactory::kTrailDefsOffered> trailDefs{};
    uint32_t trailDefCount = 0;
    std::array<ShellDef*, ShellDefFactory::kShellDefsOffered> shellDefs{};
    uint32_t shellDefCount = 0;
};

// Renumbers every index of one kind to its place among the used entries.
template <class T, size_t N, class ForEach>
uint32_t CompactList(T* const* offered, uint32_t count, std::array<T*, N>& kept, ForEach forEach) {
    // Indexes the arrays unchecked, so the list length and the block's indexes must have been
    // checked against N and count beforehand; a negative index means no entry and is passed over.
    std::array<bool, N> used{};
    forEach([&](int32_t& i) {
        if (i >= 0) used[static_cast<size_t>(i)] = true;
    });
    std::array<int32_t, N> renumbered{};
    uint32_t keptCount = 0;
    for (uint32_t i = 0; i < count; ++i) {
        renumbered[i] = -1;
        if (!used[i]) continue;
        // With {u, t} offered and index 1 alone in use, u is dropped, t moves to place 0 and index
        // 1 becomes 0.
        renumbered[i] = static_cast<int32_t>(keptCount);
        kept[keptCount++] = offered[i];
    }
    forEach([&](int32_t& i) {
        if (i >= 0) i = renumbered[static_cast<size_t>(i)];
    });
    return keptCount;
}

Compacted Compact(const ShellDefParams& block, TrailDefApi* const* trailDefs,
                  uint32_t trailDefCount, ShellDef* const* shellDefs, uint32_t shellDefCount) {
    Compacted c;
    c.block = block;
    c.trailDefCount = CompactList(trailDefs, trailDefCount, c.trailDefs,
                                  [&](auto visit) { c.block.forEachTrailDefIndex(visit); });
    c.shellDefCount = CompactList(shellDefs, shellDefCount, c.shellDefs,
                                  [&](auto visit) { c.block.forEachShellDefIndex(visit); });
    return c;
}

int32_t KeyHash(const Compacted& c) {
    uint32_t h = static_cast<uint32_t>(
        hashChars(reinterpret_cast<const char*>(&c.block), static_cast<int32_t>(sizeof c.block)));
    h += c.shellDefCount + 3137u * c.trailDefCount + 2711u;
    // The terms are summed, so the same pointers in another order hash alike; HoldsReferences is
    // what tells such requests apart.
    for (uint32_t i = 0; i < c.trailDefCount; ++i) h += 4079u * HashBitsFromPointer(c.trailDefs[i]);
    for (uint32_t i = 0; i < c.shellDefCount; ++i) h += 4139u * HashBitsFromPointer(c.shellDefs[i]);
    return static_cast<int32_t>(h);
}

template <class T, size_t N>
T* Named(const std::array<T*, N>& list, int32_t index) {
    return index >= 0 ? list[static_cast<size_t>(index)] : nullptr;
}

// Whether the def holds, slot by slot, exactly what the compacted block's indexes name.
bool HoldsReferences(const ShellDef& def, const Compacted& c) {
    // Equal keys are not enough: two one-entry requests for different trail defs both carry index
    // 0 after compaction. The pointers themselves decide, so an equal but separate trail def does
    // not match.
    const ShellDefParams& b = c.block;
    // The definition's own count bounds the loop too, since a built-in one has a single trail slot
    // whatever the block's counts are.
    for (uint32_t i = 0; i < b.numTrailEmitters && i < def.trailCount(); ++i) {
        if (def.trailSlot(i).trailDef != Named(c.trailDefs, b.trailEmitters[i].trailDef))
            return false;
    }
    for (uint32_t i = 0; i < b.numGerbs && i < def.gerbCount(); ++i) {
        if (def.gerb(i).child != Named(c.shellDefs, b.gerbs[i].shellDef)) return false;
    }
    for (uint32_t i = 0; i < b.numBreaks && i < def.breakCount(); ++i) {
        const BreakRec& burst = def.breakAt(i);
        const BreakParams& p = b.breaks[i];
        if (burst.children[0] != Named(c.shellDefs, p.primaryShellDef) ||
            burst.children[1] != Named(c.shellDefs, p.secondaryShellDef) ||
            burst.children[2] != Named(c.shellDefs, p.tertiaryShellDef) ||
            burst.trailDefs[0] != Named(c.trailDefs, p.primaryTrailDef) ||
            burst.trailDefs[1] != Named(c.trailDefs, p.secondaryTrailDef)) {
            return false;
        }
    }
    return def.lightTrailDef() == Named(c.trailDefs, b.lightTrailDef);
}

// Propulsion that runs, a gerb that throws sparks for less than the whole flight, or a break
// that throws stars: effects that outlast what the definition's own flight shows.
bool HasLastingEffect(const ShellDefParams& b) {
    const LightCycleAndPropulsionParams& l = b.lightCycle;
    if (l.propulsionAccPerStepMagnitude != 0.0f && l.propulsionDurationSteps != 0) return true;
    for (uint32_t i = 0; i < b.numGerbs; ++i) {
        if (b.gerbs[i].shellDef != -1 && b.gerbs[i].durationSteps < 2400) return true;
    }
    for (uint32_t i = 0; i < b.numBreaks; ++i) {
        const BreakParams& p = b.breaks[i];
        const bool child =
            p.primaryShellDef != -1 || p.secondaryShellDef != -1 || p.tertiaryShellDef != -1;
        // A custom pattern counts even with numShells at zero; the others need a non-zero count. A
        // break with trail defs alone does not qualify.
        if (child && (p.pattern == BreakPatternCodeCustom || p.numShells != 0)) return true;
    }
    return false;
}

ShellDef* BuildShellDef(const Compacted& c) {
    const ShellDefParams& b = c.block;
    ShellDef* def =
        ShellDef::create(b.numTrailEmitters, b.numGerbs, b.numBreaks, b.launchSoundDef,
                         b.durationSteps, b.gravity, b.windResistance, b.sizeAtEndOfLife,
                         b.randomWindResistanceIncrease, b.randomDurationReduction, &b.lightCycle);
    if (def == nullptr) return nullptr;
    for (uint32_t i = 0; i < b.numTrailEmitters; ++i) {
        def->setTrailSlot(i, Named(c.trailDefs, b.trailEmitters[i].trailDef), b.trailEmitters[i]);
    }
    for (uint32_t i = 0; i < b.numGerbs; ++i) {
        def->setGerb(i, Named(c.shellDefs, b.gerbs[i].shellDef), b.gerbs[i]);
    }
    for (uint32_t i = 0; i < b.numBreaks; ++i) {
        const BreakParams& p = b.breaks[i];
        def->setBreak(
            i, p,
            {Named(c.shellDefs, p.primaryShellDef), Named(c.shellDefs, p.secondaryShellDef),
             Named(c.shellDefs, p.tertiaryShellDef)},
            {Named(c.trailDefs, p.primaryTrailDef), Named(c.trailDefs, p.secondaryTrailDef)});
    }
    def->setLightTrailDef(Named(c.trailDefs, b.lightTrailDef));
    def->setHasLastingEffect(HasLastingEffect(b));
    return def;
}

ShellDef* MakeDefaultShellDef(int32_t which) {
    TrailDefFactory* trails = TrailDefFactory::instance();
    if (trails == nullptr) return nullptr;
    TrailDefParams preset;
    preset.setBasicPreset();
    TrailDefApi* trail = trails->getSharedTrailDef(preset);
    ShellDef* def = ShellDef::create(1, 0, 0, SoundDefRef::none(),
                                     defaultDurationSteps[static_cast<size_t>(which)], -0.2f, 0.05f,
                                     0.2f, 0.0f, 0.0f, nullptr);
    TrailSlotParams slot;
    slot.setDefaults();
    slot.nose = 4;
    def->setTrailSlot(0, trail, slot);
    trail->release();  // the slot holds its own reference
    return def;
}

}  // namespace

ShellDefFactory::~ShellDefFactory() {
    while (first_ != nullptr) {
        Entry* entry = first_;
        first_ = entry->next;
        entry->def->release();
        --sharedCount_;
        delete entry;
    }
}

ShellDefFactory* ShellDefFactory::instance() {
    return processFactory;
}

ShellDef* ShellDefFactory::getSharedShellDef(const ShellDefParams& block,
                                             TrailDefApi* const* trailDefs, uint32_t trailDefCount,
                                             ShellDef* const* shellDefs, uint32_t shellDefCount) {
    if (trailDefCount > kTrailDefsOffered || shellDefCount > kShellDefsOffered) return nullptr;
    if (block.kind < ShellDefKindDefined || block.kind > 1) return nullptr;
    // A block that names an entry beyond the lists would make a definition of the wrong
    // references (or none): it is refused rather than used.
    if (block.checkIndexes(trailDefCount, shellDefCount) != Ok) return nullptr;
    const Compacted c = Compact(block, trailDefs, trailDefCount, shellDefs, shellDefCount);
    const int32_t hash = KeyHash(c);
    for (Entry* entry = first_; entry != nullptr; entry = entry->next) {
        // The hash is a quick filter; the bytes and then the pointers settle the match, so a
        // collision cannot share the wrong definition.
        if (entry->hash != hash || !BlockBytesEqual(entry->key, c.block)) continue;
        if (!HoldsReferences(*entry->def, c)) continue;
        // The caller's reference comes before the sweep: an entry found unused stands at one, and
        // the sweep would delete it just as it is being returned.
        entry->def->addReference();
        releaseUnused();
        return entry->def;
    }
    ShellDef* def = nullptr;
    if (c.block.kind == ShellDefKindDefined) {
        def = BuildShellDef(c);
    } else {
        def = DefaultShellDef(c.block.kind);
        // BuildShellDef returns a fresh reference that becomes the entry's, while a built-in
        // definition's existing one belongs to its slot, so the entry needs another. The helper
        // takes null.
        AddShellDefReference(def);
    }
    if (def == nullptr) return nullptr;
    first_ = new Entry{block, hash, c.block, def, first_};
    ++sharedCount_;
    // Raises a newly built definition to two, which keeps the sweep on the next line from deleting
    // the new entry.
    def->addReference();  // the caller's
    releaseUnused();
    return def;
}

Result ShellDefFactory::copyParamsOf(ShellDefParams& out, const ShellDef* def) const {
    for (const Entry* entry = first_; entry != nullptr; entry = entry->next) {
        // Several entries can hold a built-in definition, as blocks of that kind may differ in
        // other fields; the newest one's block is given. On failure out is left alone.
        if (entry->def != def) continue;
        out = entry->callerBlock;
        return Ok;
    }
    return 1;
}

void ShellDefFactory::releaseUnused() {
    Entry** link = &first_;
    while (*link != nullptr) {
        Entry* entry = *link;
        if (entry->def->referenceCount() != 1) {
            link = &entry->next;
            continue;
        }
        *link = entry->next;
        // May drop the last outside references on children. Their entries are normally older and
        // so further down the list, where this same pass still reaches them.
        entry->def->release();
        --sharedCount_;
        delete entry;
    }
}

ShellDefFactory* NewShellDefFactory() {
    return new ShellDefFactory();
}

void DeleteShellDefFactory(ShellDefFactory* factory) {
    delete factory;
}

ShellDef* DefaultShellDef(int32_t which) {
    if (which != 0 && which != 1) return nullptr;
    // Returned without a new reference: the slot's own keeps it alive, and a user that outlasts
    // ReleaseDefaultShellDefs must add one.
    ShellDef*& def = defaultDefs[static_cast<size_t>(which)];
    if (def == nullptr) def = MakeDefaultShellDef(which);
    return def;
}

void ReleaseDefaultShellDefs() {
    for (ShellDef*& def : defaultDefs) {
        // Gives up the slot's reference alone; entries and shells that hold the definition keep
        // it, and the next request makes a new one.
        ReleaseShellDef(def);
        def = nullptr;
    }
}

void SetDefaultShellDefDurationSteps(int32_t which, uint32_t steps) {
    if (which == 0 || which == 1) defaultDurationSteps[static_cast<size_t>(which)] = steps;
}

void StartUpShellDefFactory() {
    if (processFactory == nullptr) processFactory = NewShellDefFactory();
}

void ShutDownShellDefFactory() {
    // Leaves the built-in definitions in their slots; ReleaseDefaultShellDefs drops those.
    DeleteShellDefFactory(processFactory);
    processFactory = nullptr;
}
