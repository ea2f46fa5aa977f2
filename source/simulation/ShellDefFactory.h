// ShellDefFactory: keeps one shared ShellDef per distinct parameter block and set of references,
// so that every shell of equal make shares its definition. Entries are kept newest first; those
// whose definition only the factory still holds are deleted whenever one is asked for.
#pragma once

#include <cstdint>

#include "maths/Common.h"

class ShellDef;
class TrailDefApi;
struct ShellDefParams;

class ShellDefFactory {
public:
    // The most trail defs and shell defs a caller may offer: a definition's whole lists.
    static constexpr uint32_t kTrailDefsOffered = 10;
    static constexpr uint32_t kShellDefsOffered = 8;

    ShellDefFactory() = default;
    ShellDefFactory(const ShellDefFactory&) = delete;
    ShellDefFactory& operator=(const ShellDefFactory&) = delete;
    // Deletes every entry, dropping the factory's reference on its definition.
    ~ShellDefFactory();

    // The process-wide factory, built by the start-up function (null before).
    static ShellDefFactory* instance();
    // Entries alive, in all factories.
    static int32_t sharedCount() { return sharedCount_; }

    // The definition of the block with one reference for the caller: that of an entry with an
    // equal block and the same trail defs and children in the places the block names, or a new
    // one. The lists are first cut down to what the block uses, renumbering its indexes. Null
    // for a block that names an entry beyond the lists, a kind other than -1, 0 and 1, or lists
    // longer than offered.
    ShellDef* getSharedShellDef(const ShellDefParams& block, TrailDefApi* const* trailDefs,
                                uint32_t trailDefCount, ShellDef* const* shellDefs,
                                uint32_t shellDefCount);
    // The caller's block of the entry holding the definition; 1 when none holds it.
    Result copyParamsOf(ShellDefParams& out, const ShellDef* def) const;
    // Deletes every entry whose definition only the factory still holds.
    void releaseUnused();

private:
    struct Entry;

    Entry* first_ = nullptr;
    static inline int32_t sharedCount_ = 0;
};

ShellDefFactory* NewShellDefFactory();
// Null is allowed.
void DeleteShellDefFactory(ShellDefFactory* factory);

// The built-in definitions 0 and 1 (one trail slot of the basic preset), made on first use and
// held until ReleaseDefaultShellDefs; null for another value.
ShellDef* DefaultShellDef(int32_t which);
void ReleaseDefaultShellDefs();
// The flight steps of the built-in definitions made from now on (40 unless set).
void SetDefaultShellDefDurationSteps(int32_t which, uint32_t steps);

// The start-up of the process-wide factory and its release.
void StartUpShellDefFactory();
void ShutDownShellDefFactory();
