// WindowUnitTests: the stand-alone tests of the path helpers and of a new window's menus that
// the suite wraps. Each returns Ok when all its checks passed, else 1.
#pragma once

#include "maths/Common.h"

// The file name of paths, the data directory and a name joined onto it.
Result Win32WindowUnitTest();
// Inserts, changes, finds and removes menu items of a window from NewPixelWindow, logging one
// line per part. A window without menus (a dummy) passes the first part and skips the second.
Result PixelWindowUnitTest();
