// LosslessImageFile: pictures of the test data written as lossless image files (PNG, TIFF, PSD)
// through the image library the system decodes them with.
#pragma once

#include <IL/il.h>

#include <cstdint>
#include <string>

#include "rendering/ImageFile.h"

// Writes width x height pixels (0xAARRGGBB words, the top row first) to the path as the type,
// over a file already there; false when the library cannot. Saved to the file directly: the
// library cannot write TIFF into memory.
inline bool WriteLosslessImage(const std::string& path, ILenum type, const uint32_t* pixels,
                               int32_t width, int32_t height) {
    InitImageLibrary();
    ILuint name = 0;
    ilGenImages(1, &name);
    ilBindImage(name);
    bool written = false;
    if (ilTexImage(static_cast<ILuint>(width), static_cast<ILuint>(height), 1, 4, IL_BGRA,
                   IL_UNSIGNED_BYTE, const_cast<uint32_t*>(pixels)) != IL_FALSE) {
        ilRegisterOrigin(IL_ORIGIN_UPPER_LEFT);
        ilEnable(IL_FILE_OVERWRITE);
        written = ilSave(type, path.c_str()) != IL_FALSE;
    }
    ilDeleteImages(1, &name);
    return written;
}
