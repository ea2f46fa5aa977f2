// LaunchPositionEntries: the launch-position lists that reading a show text and listing its items
// are given. Each entry is a list (position id name ...): a vector in metres, an integer id and
// a name symbol; further elements are the page's. Entries of another form are passed over, so a
// list of anything else finds nothing.
#pragma once

#include <cstdint>

#include "maths/Vec3.h"

class Uval;
struct Symbol;

// One entry's parts; name is null when the entry's third element is no symbol.
struct LaunchPositionEntry {
    Vec3 position;
    int32_t id = 0;
    Symbol* name = nullptr;
};

// The parts of a cell that is an entry of the list's form; false for any other cell.
bool LaunchPositionEntryOf(const Uval& cell, LaunchPositionEntry* entry);

// The first entry with the id; false when there is none.
bool LaunchPositionWithId(const Uval* list, int32_t id, LaunchPositionEntry* entry);
// The position of the one entry carrying the name; false when none or several carry it.
bool UniqueLaunchPositionNamed(const Uval* list, const Symbol* name, Vec3* position);
// The id of a launch position standing exactly at the point: preferred when it is one of them,
// else the first one's; 0 when none stands there.
int32_t LaunchPositionIdAt(const Uval* list, const Vec3& point, int32_t preferred);
