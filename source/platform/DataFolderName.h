// DataFolderName: the names that pages and show files give for files in the folders of the data
// directory (backgrounds, titles, sound). Both are outside input, so such a name must be a plain
// relative name that stays inside its folder: not empty, no ".." part, not absolute (no '/'
// first, no drive such as "C:" as its first part), and no '\', which some file systems take as
// a separator and this system would keep inside a file name. Whoever takes the name in refuses
// what is not one, changing nothing: a script method raises the refusal's keyed message, a show
// file logs it and drops that one setting. What the player program's own user gives (where to
// record to) is no such name.
#pragma once

#include <string>
#include <string_view>

struct Symbol;

bool IsDataFolderName(std::wstring_view name);

// The keyed message of a refused name: "{FileNameRefused} File name refused, only a plain name
// inside its folder of the data directory is taken: <name>\n".
std::wstring RefusedDataFolderNameMessage(std::wstring_view name);

// A name a show file gives: the name when it is null or a folder name; else null, with the
// refusal logged.
Symbol* ShowFileDataFolderName(Symbol* name);
