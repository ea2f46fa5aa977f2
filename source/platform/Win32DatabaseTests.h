// Win32DatabaseTests: the tests of the database exports and the table reader.
#pragma once

// Does nothing; the suite runner calls it so that the file's tests are linked into the suite.
void Win32DatabaseTestsAnchor();
