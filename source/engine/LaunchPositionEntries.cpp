// LaunchPositionEntries: lookups in (position id name ...) lists.
#include "engine/LaunchPositionEntries.h"

#include "maths/Vec3.h"
#include "values/Uval.h"

namespace {

// The comparison is exact, without tolerance: points at x = 10 and x = 10.001 are different.
bool SamePoint(const Vec3& a, const Vec3& b) {
    return a.x == b.x && a.y == b.y && a.z == b.z;
}

}  // namespace

// On false the output is left untouched. The name is optional and may come back null; it is the
// pointer held in the list, not a copy.
bool LaunchPositionEntryOf(const Uval& cell, LaunchPositionEntry* entry) {
    const Uval* position = cell.isList() ? cell.listValue() : nullptr;
    if (position == nullptr || !position->isTriple()) return false;
    const Uval* id = position->cdr();
    if (id == nullptr || id->kind() != UvalKindInt) return false;
    const Uval* name = id->cdr();
    *entry = {position->vec3Value(), id->intValue(),
              name != nullptr ? name->symbolValue() : nullptr};
    return true;
}

bool LaunchPositionWithId(const Uval* list, int32_t id, LaunchPositionEntry* entry) {
    for (const Uval* cell = list; cell != nullptr; cell = cell->cdr()) {
        LaunchPositionEntry found;
        // Malformed cells are skipped, and the first entry with the id wins.
        if (!LaunchPositionEntryOf(*cell, &found) || found.id != id) continue;
        *entry = found;
        return true;
    }
    return false;
}

bool UniqueLaunchPositionNamed(const Uval* list, const Symbol* name, Vec3* position) {
    // Entries without a name carry a null name, so a null argument would otherwise match them.
    if (name == nullptr) return false;
    int32_t found = 0;
    Vec3 at;
    for (const Uval* cell = list; cell != nullptr; cell = cell->cdr()) {
        LaunchPositionEntry entry;
        // Names are compared as Symbol pointers, not by their text.
        if (!LaunchPositionEntryOf(*cell, &entry) || entry.name != name) continue;
        // A second match makes the name ambiguous, even when both entries share one point, and
        // position stays unwritten.
        if (++found > 1) return false;
        at = entry.position;
    }
    if (found != 1) return false;
    *position = at;
    return true;
}

// If ids 4 and 7 both lie at the point, preferred 7 gives 7 and preferred 9 gives 4, the first in
// list order. Without a match the result is 0.
int32_t LaunchPositionIdAt(const Uval* list, const Vec3& point, int32_t preferred) {
    int32_t first = 0;
    bool any = false;
    for (const Uval* cell = list; cell != nullptr; cell = cell->cdr()) {
        LaunchPositionEntry entry;
        if (!LaunchPositionEntryOf(*cell, &entry) || !SamePoint(entry.position, point)) continue;
        if (entry.id == preferred) return preferred;
        // The flag, not a zero test, marks the first match, so an entry whose id is 0 still counts
        // as first.
        if (!any) first = entry.id;
        any = true;
    }
    return first;
}
