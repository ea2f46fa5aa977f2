// ImageFile: image files and memory data to and from pixmaps, through the image library. Button
// icons, background, title and poster images and video frames pass through here. Every operation
// returns 0 on success and 1 on failure, and leaves its outputs untouched when it fails.
#pragma once

#include <cstdint>

#include "maths/Common.h"
#include "rendering/ImageHeader.h"

struct Pixmap;

// Images larger than this many pixels (an 8K frame is about 33 million) are refused: decoding or
// scaling one would take the library's 32-bit sizes too close to overflowing.
inline constexpr int64_t kMaxImagePixels = int64_t{1} << 25;

// Whether an image of the size is not empty and within kMaxImagePixels.
constexpr bool FitsImageLimit(uint32_t width, uint32_t height) {
    return width > 0 && height > 0 && uint64_t{width} * height <= kMaxImagePixels;
}

// Starts the image library once per process.
void InitImageLibrary();

// Decodes data of the given type into a new pixmap (alpha 255 for opaque formats, top row first).
Result NewPixmapFromImageData(ImageFileType type, const char* data, int32_t size, Pixmap* out);
// The same with the type chosen by the first of ".jpg", ".JPG", ".png", ".PNG", ".psd", ".PSD",
// ".tif", ".TIF" found anywhere in fileName; 1 when none is.
Result NewPixmapFromImageFileData(const char* data, int32_t size, Pixmap* out,
                                  const wchar_t* fileName);
Result NewPixmapFromJpg(const char* data, int32_t size, Pixmap* out);
// The JPEG file at path (a Utf8Wcs), read and decoded; 1, out untouched, when it cannot be read
// or is no JPEG data, whatever its name.
Result NewPixmapFromJpgFile(const wchar_t* path, Pixmap* out);

// Encodes a pixmap whose stride equals its width as JPEG into a new buffer, freed with
// DeleteImageData. A failed encoding is reported as 1, never as an empty success.
Result NewJpgFromPixmap(const Pixmap& pixmap, char** outData, int32_t* outLength);
void DeleteImageData(char* data);

// A new w x h pixmap scaled from one whose stride equals its width, bilinearly.
Result NewScaledPixmap(const Pixmap& pixmap, int32_t w, int32_t h, Pixmap* out);

// The image file at path at its own size, or, when it cannot be read or decoded, a size x size
// pixmap of colour: icons never fail.
Pixmap NewIconPixmapFromFile(const wchar_t* path, int32_t size, uint32_t colour);
// The same in a new record; DeleteIconPixmapRecord frees pixels and record.
Pixmap* NewIconPixmapRecordFromFile(const wchar_t* path, int32_t size, uint32_t colour);
void DeleteIconPixmapRecord(Pixmap** record);

// The path of an image that a show names, in folder of the data directory. Show files and pages
// come from anywhere: their names are refused where they come in unless they are plain names
// inside their folder (IsDataFolderName), and are held to that here again before anything is
// read, so a name that is none gives 1, as does any name while no data directory is known.
Result ImagePathFromShowName(wchar_t* buffer, int32_t capacity, const wchar_t* folder,
                             const wchar_t* name);
