// FileUnitTests: the stand-alone tests of the file helpers that the suite wraps.
#pragma once

#include "maths/Common.h"

// Saving, loading, sizing and removing files, and the line-end and control-byte rules of text
// loading, on a scratch file in the data directory; Ok when every step passed.
Result FileUnitTest();

// The optionally compressed loader on the test data's gzip file and on a plain show file; each
// failed check is reported to the running test. Always Ok.
Result LoadBinaryFileOptionallyCompressedTestCompressedData();
Result LoadBinaryFileOptionallyCompressedTestUncompressedData();

// Loads the large show of the test data and reads it as one list; each failed check is reported
// to the running test. 1 when the file cannot be loaded or turned into text, else Ok.
Result PerformanceReadTreeTest();
