// SoundPlayerTest: the SoundPlayer's tests on fake audio objects.
#pragma once

// Does nothing; the suite calls it so that the tests' file is linked in.
void SoundPlayerTestAnchor();
