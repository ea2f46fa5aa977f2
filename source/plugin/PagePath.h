// PagePath: the files a page names through the script methods, confined to the data directory.
// A page is outside input: whatever it names must stay inside the folder of the data directory
// that the method writes or reads, so a name that climbs out (a ".." part), starts at the root
// or a drive ("/etc/passwd", "C:\Users\..."), holds a NUL or is no UTF-8 is refused. Pages are
// written for Windows, so '\' separates parts as '/' does.
//
// Names come as the page's UTF-8 bytes; paths go out as the system's Utf8Wcs paths. Results
// are 0 (Ok) or 1; on failure the message is the text the script method raises and the path is
// left as it was.
#pragma once

#include <string>
#include <string_view>

#include "maths/Common.h"

// The file the name gives inside folder (not empty) of the data directory ("documents"): the
// name is relative to the folder, which is made when it does not exist yet.
Result PagePathInFolder(const wchar_t* folder, std::string_view name, std::wstring& path,
                        std::string& message);

// A font file a page loads: its name is appended to the data directory, so it begins with a
// separator ("\fonts\FreeSans.ttf"); a name without one is taken the same way.
Result PageFontPath(std::string_view name, std::wstring& path, std::string& message);
