// SoundFolder: where the sounds a show or a page names are found: the sound folder of the data
// directory, and never outside it.
#pragma once

#include <string>

// The byte path of the named sound in the sound folder; false, with a log line for a name that
// would leave the folder, when there is no such path.
bool SoundFolderPath(const wchar_t* name, std::string& bytes);
