// SoundFolder: where the sounds a show or a page names are found: the sound folder of the data
// directory, and never outside it.
#pragma once

#include <string>

// The byte path of the named sound in the sound folder; false, with the keyed message of a
// refused name logged for one that is no plain name inside the folder (DataFolderName), when
// there is no such path.
bool SoundFolderPath(const wchar_t* name, std::string& bytes);
