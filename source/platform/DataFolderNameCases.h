// DataFolderNameCases: the file names that the tests of each place taking in a page's or a show
// file's names (DataFolderName) give it, as UTF-8 text.
#pragma once

// Plain names inside their folder: below it, ".." only inside a longer part, a colon past the
// first part.
inline constexpr const char* kDataFolderNamesTaken[] = {
    "Evening Sky.jpg", "user/api/sky.jpg", "a..b.jpg", "..jpg", "night/12:00.jpg",
};

// Names that are refused: a ".." part, an absolute path, a drive, a '\'. (The empty name is
// refused too, but a script method takes the empty text as no name.)
inline constexpr const char* kDataFolderNamesRefused[] = {
    "..",         "../sky.jpg", "user/../../sky.jpg", "user/..",       "/etc/passwd",
    "C:/sky.jpg", "C:sky.jpg",  "user\\sky.jpg",      "..\\sky.jpg",   "\\sky.jpg",
};
