// MozillaPluginTest: the plug-in's tests against the fake browser; the suite runner calls the
// anchor so that the file, and the tests it registers, stay in the linked program.
#pragma once

void MozillaPluginTestAnchor();
