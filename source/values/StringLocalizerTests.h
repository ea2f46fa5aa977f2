// StringLocalizerTests: the localizer's and localized strings' tests.
#pragma once

// Does nothing; the suite runner calls it so that the file and its tests are linked.
void StringLocalizerTestsAnchor();
