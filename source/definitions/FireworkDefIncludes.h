// FireworkDefIncludes: splicing the definition library into a parsed definition. A top-level
// element (include "name") or (include "name" "prefix") becomes the list that the library file
// zeblib/name holds, its labels renamed with the prefix when one is given.
#pragma once

class Uval;

// The library folder inside the data directory.
inline constexpr wchar_t FireworkDefLibraryFolder[] = L"zeblib";

// Splices, in place, every include of the definition's top level (from its third element on)
// that can be honoured; one that cannot stays as it is. Gives the chain; a null chain or one of
// fewer than three elements is returned unchanged.
Uval* insertParsedFireworkDefIncludedFiles(Uval* definitionChain);
