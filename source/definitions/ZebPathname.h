// ZebPathname: where a firework definition's files lie in the data directory's definition tree.
#pragma once

#include <cstdint>

#include "maths/Common.h"

// "<data>/zeb/zebAAAxxxxxx/zebBBBBBBxxx/zebIIIIIIIII/zebIIIIIIIII-VVVV.txt" with the id divided
// by 1,000,000 and by 1,000, the id and the version; 1, the buffer left empty, when the path and
// its NUL do not fit the capacity.
Result ZebPathnameFromIdAndVersion(wchar_t* buffer, int32_t capacity, const wchar_t* dataDirectory,
                                   uint32_t id, int32_t version);
// The definition's index file in the same folder, "<data>/zeb/.../zebIIIIIIIII/index.txt", which
// holds the newest version of the definition; 1, the buffer left empty, when it does not fit.
Result ZebIndexPathnameFromId(wchar_t* buffer, int32_t capacity, const wchar_t* dataDirectory,
                              uint32_t id);
// Whether the library of the data directory holds the definition at all, in any version: its
// index file is there. A negative id names no folder of the library.
[[nodiscard]] bool ZebLibraryHoldsDefinition(const wchar_t* dataDirectory, int32_t id);
