// Files: whole-file reading and writing, text files with CR LF line ends, and the loader that
// takes gzip-compressed files transparently. Paths are Utf8Wcs texts (one UTF-8 byte per
// wchar_t); loaded files are byte buffers the caller owns and frees with FreeCharBuffer; an empty
// file is a null buffer of size 0. Results are 0 (Ok) or 1; a failure leaves the outputs untouched
// and is logged with its reason.
//
// A save writes a temporary file beside the target and renames it over the target only once it
// is written whole, so a failed save leaves the old file as it was.
#pragma once

#include <cstdint>

#include "maths/Common.h"

// Reads a whole file, logging "Loading file: <path>" first. 1 when the file cannot be opened or
// read, is no regular file or is 2 GiB or more.
Result LoadBinaryFile(char** outBytes, int32_t* outSize, const wchar_t* path);

// The size of a file in bytes.
Result FileSizeFromPath(int32_t* outSize, const wchar_t* path);

// Writes the size bytes as the whole file (size 0 gives an empty file), replacing it.
Result SaveBinaryFile(const void* bytes, int32_t size, const wchar_t* path);

// Whether the file can be opened for appending; a missing file is created by the test.
bool CanAppendToFile(const wchar_t* path);

// Writes a NUL-terminated byte text with each lone LF written as CR LF.
Result SaveCharsAsTextFile(const char* text, const wchar_t* path);

// Writes a Utf8Wcs (one byte per character) with each lone LF written as CR LF. 1, nothing
// written, when a character is above U+00FF: a byte file cannot hold it.
Result SaveTextFile(const wchar_t* text, const wchar_t* path);

// Reads a text file and cleans it (NewTextFromBinaryData: CR LF and lone CR become LF, control
// bytes other than tab and LF and bytes that are no part of UTF-8 are dropped) into a new Utf8Wcs
// when wideOut is given, else into a new byte text; an empty file gives an empty text.
Result LoadTextFileWcsOrChars(wchar_t** wideOut, char** bytesOut, const wchar_t* path);
// The wide form: a new Utf8Wcs, or null when the file cannot be read.
wchar_t* LoadTextFile(const wchar_t* path);

// Reads a file and, when it is gzip data (more than 6 bytes beginning 1F 8B 08), inflates it to
// the size its trailer states. 1 when the load fails or the data is corrupt: it does not inflate
// to exactly that size, or states a size that no gzip data of its length can hold.
Result LoadBinaryFileOptionallyCompressed(char** outBytes, int32_t* outSize, const wchar_t* path);

// Whether the bytes are gzip data: more than 6 bytes beginning 1F 8B 08.
bool IsGzipData(const char* bytes, int32_t size);
// Inflates gzip data to the size its trailer states into a new buffer (null for an empty
// result). 1, the outputs untouched, for corrupt data as the loader above refuses it.
Result InflateGzipData(char** outBytes, int32_t* outSize, const char* bytes, int32_t size);

// Frees a loaded buffer (nothing for null) and clears the pointer.
void FreeCharBuffer(char** buffer);

// Deletes a file.
Result RemoveFile(const wchar_t* path);
