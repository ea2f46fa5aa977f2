// CommonStringTests: the UTF-8, UTF-16 and code-page text tests.
#pragma once

// Does nothing; the suite runner calls it so that the file and its tests are linked.
void CommonStringTestsAnchor();
