// DataDirectory: the folder every relative resource of the system is found under (the log
// folder, the definition library, images, sounds, test data), the program's own folder, and
// joining a name onto a folder. Paths are Utf8Wcs texts.
#pragma once

#include <cstdint>

#include "maths/Common.h"

// The data directory holds at most this many units, its terminator included; so do the paths
// callers build from it.
inline constexpr int32_t kDataDirectoryCapacity = 2000;

// Searches for the data directory and stores it: FIREWORKS_DATA_DIR when it is set (the
// self-test runner points it at a fresh copy, so tests never write into the checkout; a set
// folder that is missing is not replaced by another), else the search from the program's folder
// of SearchDataDirectory. 0 found, 1 not (the stored directory is then empty).
Result FindDataDirectory();

// The stored data directory, without trailing separator; empty until FindDataDirectory found one.
const wchar_t* DataDirectory();

// The folder of the running program's executable (not of a library it loaded), with its
// trailing separator. 1 when it cannot be found or does not fit.
Result ModuleDirectory(wchar_t* buffer, int32_t capacity);

// The data directory seen from a program folder: the first of its parent and grandparent that
// holds a folder named data (that folder), else its parent when the parent holds a folder named
// zeb (an installed data directory with the program inside it), else the first folder named data
// higher up (programs deeper in a build tree). 1 when there is none.
Result SearchDataDirectory(const wchar_t* moduleDirectory, wchar_t* buffer, int32_t capacity);

// Writes "directory/name" into buffer. True when it does not fit in capacity units (the buffer
// is then left empty, never holding a cut path).
bool JoinPath(wchar_t* buffer, int32_t capacity, const wchar_t* directory, const wchar_t* name);
