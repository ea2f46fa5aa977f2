// ShowFile: show files as bytes. A show file is one S-expression list (script ...) in UTF-8,
// with CR LF line ends as the engine writes it, or the same bytes gzip-compressed. These turn
// such bytes into the tree the show reader loads, and the writer's tree into the bytes of a file.
#pragma once

#include <cstdint>

#include "maths/Common.h"

class Uval;

// The tree of show-file bytes: gzip data (more than 6 bytes beginning 1F 8B 08) is inflated
// first; the bytes become a text of one character each (control bytes other than tab and LF
// dropped, CR LF and a lone CR read as LF), which must read as one list. Its element chain goes
// to the tree (the caller frees it); 1, the tree untouched, for corrupt gzip data or a text
// that is no list.
Result NewShowTreeFromBytes(Uval** tree, const char* bytes, int32_t size);
// The same from a file, read whole.
Result LoadShowFile(Uval** tree, const wchar_t* path);

// The chain printed as one list over several lines, in a new buffer of bytes (no NUL) with CR LF
// line ends, which the caller frees with FreeCharBuffer. 1 for a chain that cannot be printed.
Result NewShowFileBytes(char** bytes, int32_t* size, const Uval* chain);
// Writes those bytes as the file, through a temporary file and a rename, so a failed save leaves
// the old file as it was.
Result SaveShowFile(const Uval* chain, const wchar_t* path);
