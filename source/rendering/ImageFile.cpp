// ImageFile: decoding and scaling through DevIL and ILU (TIFF through libtiff itself), JPEG
// encoding through libjpeg, and the names shows may use.
#include "rendering/ImageFile.h"

#include <IL/il.h>
#include <IL/ilu.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <cwchar>
#include <new>
#include <unordered_set>
#include <vector>

#include "pixmaps/Pixel.h"
#include "platform/DataDirectory.h"
#include "platform/DataFolderName.h"
#include "platform/Files.h"
#include "rendering/DataCursor.h"
#include "rendering/JpegWriter.h"
#include "rendering/TiffDecoder.h"

namespace {

// JPEG frames cannot be wider or higher than this.
constexpr uint32_t kMaxJpegSide = 65500;

// The library allocates through these hooks. A decoder that gives up on corrupt data does not
// always free what it allocated (the PNG reader keeps its row table), so every block allocated
// while an operation works on its image is recorded, and those still held once the image is
// deleted are freed then. Blocks allocated outside an operation (the library's own tables) are
// never recorded.
struct OperationBlocks {
    bool recording = false;
    std::unordered_set<void*> held;
};

// Never destroyed: the library frees its tables through the hooks at exit.
OperationBlocks& Blocks() {
    static auto* blocks = new OperationBlocks;
    return *blocks;
}

void* ILAPIENTRY AllocateBlock(const ILsizei size) {
    void* block = nullptr;
    if (posix_memalign(&block, 16, size == 0 ? 1 : size) != 0) return nullptr;
    if (!Blocks().recording) return block;
    try {
        Blocks().held.insert(block);
    } catch (const std::bad_alloc&) {
        std::free(block);
        return nullptr;
    }
    return block;
}

void ILAPIENTRY FreeBlock(const void* block) {
    void* owned = const_cast<void*>(block);
    Blocks().held.erase(owned);
    std::free(owned);
}

DataCursor& CursorOf(ILHANDLE handle) {
    return *static_cast<DataCursor*>(handle);
}

// The system reads image files itself: the library opens none by name.
ILHANDLE ILAPIENTRY OpenNoFile(ILconst_string) {
    return nullptr;
}

void ILAPIENTRY CloseData(ILHANDLE) {}

ILboolean ILAPIENTRY AtEndOfData(ILHANDLE handle) {
    return CursorOf(handle).atEnd() ? IL_TRUE : IL_FALSE;
}

ILint ILAPIENTRY ReadDataByte(ILHANDLE handle) {
    const int32_t byte = CursorOf(handle).readByte();
    return byte < 0 ? IL_EOF : byte;
}

// As fread: copies what there is and answers the number of whole items.
ILint ILAPIENTRY ReadData(void* buffer, ILuint itemSize, ILuint count, ILHANDLE handle) {
    if (itemSize == 0) return 0;
    const uint64_t bytes = CursorOf(handle).read(buffer, uint64_t{itemSize} * count);
    return static_cast<ILint>(bytes / itemSize);
}

// As fseek: 0 when the new position lies within the data, else -1 and the position stays.
ILint ILAPIENTRY SeekData(ILHANDLE handle, ILint offset, ILint mode) {
    const DataCursor::From from = mode == IL_SEEK_CUR   ? DataCursor::From::Position
                                  : mode == IL_SEEK_END ? DataCursor::From::End
                                                        : DataCursor::From::Start;
    return CursorOf(handle).seek(from, offset) ? 0 : -1;
}

ILint ILAPIENTRY TellData(ILHANDLE handle) {
    return static_cast<ILint>(CursorOf(handle).position());
}

// The library works on one bound image at a time: each operation makes its own, binds it and
// deletes it on every way out, with whatever the operation left behind.
class BoundImage {
public:
    BoundImage() {
        InitImageLibrary();
        ilGenImages(1, &name_);
        ilBindImage(name_);
        Blocks().recording = true;
    }
    BoundImage(const BoundImage&) = delete;
    BoundImage& operator=(const BoundImage&) = delete;
    ~BoundImage() {
        OperationBlocks& blocks = Blocks();
        blocks.recording = false;
        ilDeleteImages(1, &name_);
        for (void* block : blocks.held) std::free(block);
        blocks.held.clear();
    }

private:
    ILuint name_ = 0;
};

// Pixels cross the library boundary as BGRA bytes: the Pixmap word in memory order.
bool CopyBoundImageInto(const Pixmap& pixmap) {
    return ilCopyPixels(0, 0, 0, static_cast<ILuint>(pixmap.width),
                        static_cast<ILuint>(pixmap.height), 1, IL_BGRA, IL_UNSIGNED_BYTE,
                        pixmap.pixels) != 0;
}

bool IsEncodable(const Pixmap& pixmap) {
    return pixmap.pixels != nullptr && pixmap.width > 0 && pixmap.height > 0 &&
           pixmap.stride == pixmap.width &&
           int64_t{pixmap.width} * pixmap.height <= kMaxImagePixels;
}

// Loads the pixmap's pixels as the bound image, top row first.
bool TexImageFromPixmap(const Pixmap& pixmap) {
    if (ilTexImage(static_cast<ILuint>(pixmap.width), static_cast<ILuint>(pixmap.height), 1, 4,
                   IL_BGRA, IL_UNSIGNED_BYTE, pixmap.pixels) == IL_FALSE) {
        return false;
    }
    ilRegisterOrigin(IL_ORIGIN_UPPER_LEFT);
    return true;
}

// A four-channel JPEG comes from the library as stored: cyan, magenta, yellow and black where red,
// green, blue and alpha go. Each pixel becomes its colour, opaque: red = (255 - C)(255 - K) / 255
// and so on; an inverted file stores 255 - C and 255 - K.
void RgbFromInk(const Pixmap& pixmap, JpegInk ink) {
    const uint32_t flip = ink == JpegInk::Cmyk ? 0xFFFFFFFFu : 0u;
    for (int32_t y = 0; y < pixmap.height; ++y) {
        uint32_t* row = pixmap.pixelAddress(0, y);
        for (int32_t x = 0; x < pixmap.width; ++x) {
            const uint32_t light = row[x] ^ flip;  // 255 - ink, in every channel
            const uint32_t k = light >> 24;
            auto channel = [&](int shift) { return (((light >> shift) & 0xFFu) * k + 127) / 255; };
            row[x] = 0xFF000000u | channel(16) << 16 | channel(8) << 8 | channel(0);
        }
    }
}

ILenum LibraryTypeOf(ImageFileType type) {
    constexpr std::array<ILenum, 4> kTypes = {IL_JPG, IL_PNG, IL_PSD, IL_TIF};
    return kTypes[static_cast<size_t>(type)];
}

struct NamedType {
    const wchar_t* extension;
    ImageFileType type;
};
constexpr NamedType kNamedTypes[] = {
    {L".jpg", ImageFileType::Jpg}, {L".JPG", ImageFileType::Jpg}, {L".png", ImageFileType::Png},
    {L".PNG", ImageFileType::Png}, {L".psd", ImageFileType::Psd}, {L".PSD", ImageFileType::Psd},
    {L".tif", ImageFileType::Tif}, {L".TIF", ImageFileType::Tif},
};

Pixmap SolidPixmap(int32_t size, uint32_t colour) {
    Pixmap pixmap = Pixmap::create(size, size);
    pixmap.fill(colour);
    return pixmap;
}

}  // namespace

void InitImageLibrary() {
    // Started on first use and shut down at process exit, which frees the library's own tables.
    struct ImageLibrary {
        ImageLibrary() {
            ilSetMemory(AllocateBlock, FreeBlock);
            ilInit();
            iluInit();
            ilSetRead(OpenNoFile, CloseData, AtEndOfData, ReadDataByte, ReadData, SeekData,
                      TellData);
        }
        ImageLibrary(const ImageLibrary&) = delete;
        ImageLibrary& operator=(const ImageLibrary&) = delete;
        ~ImageLibrary() { ilShutDown(); }
    };
    static const ImageLibrary library;
}

Result NewPixmapFromImageData(ImageFileType type, const char* data, int32_t size, Pixmap* out) {
    if (out == nullptr || data == nullptr || size <= 0) return 1;
    ImageDimensions declared;
    if (!ImageDimensionsFromData(type, reinterpret_cast<const unsigned char*>(data),
                                 static_cast<size_t>(size), declared) ||
        !FitsImageLimit(declared.width, declared.height)) {
        return 1;
    }
    // The TIFF decoder premultiplies alpha a file marks as unassociated, yet pixmaps hold alpha
    // straight, as such files store it: the decoder is given a copy that marks it associated,
    // which it passes through unchanged.
    std::vector<unsigned char> relabelled;
    const auto* bytes = reinterpret_cast<const unsigned char*>(data);
    if (!declared.straightAlphaMarks.empty()) {
        relabelled.assign(bytes, bytes + size);
        for (const size_t mark : declared.straightAlphaMarks) relabelled[mark] = 1;
        bytes = relabelled.data();
    }
    // The image library's TIFF loader lets libtiff write past the buffers it sized.
    if (type == ImageFileType::Tif) {
        return NewPixmapFromTiffData(bytes, static_cast<size_t>(size), out);
    }
    const BoundImage image;
    ilEnable(IL_ORIGIN_SET);
    ilSetInteger(IL_ORIGIN_MODE, IL_ORIGIN_UPPER_LEFT);
    DataCursor cursor(bytes, static_cast<uint64_t>(size));
    if (ilLoadF(LibraryTypeOf(type), &cursor) == IL_FALSE) return 1;
    const ILint width = ilGetInteger(IL_IMAGE_WIDTH);
    const ILint height = ilGetInteger(IL_IMAGE_HEIGHT);
    if (width < 1 || height < 1 ||
        !FitsImageLimit(static_cast<uint32_t>(width), static_cast<uint32_t>(height))) {
        return 1;
    }
    Pixmap pixmap = Pixmap::create(width, height);
    if (pixmap.pixels == nullptr || !CopyBoundImageInto(pixmap)) {
        pixmap.release();
        return 1;
    }
    if (declared.ink != JpegInk::None) RgbFromInk(pixmap, declared.ink);
    *out = pixmap;
    return Ok;
}

Result NewPixmapFromImageFileData(const char* data, int32_t size, Pixmap* out,
                                  const wchar_t* fileName) {
    if (fileName == nullptr) return 1;
    for (const NamedType& named : kNamedTypes) {
        if (std::wcsstr(fileName, named.extension) != nullptr) {
            return NewPixmapFromImageData(named.type, data, size, out);
        }
    }
    return 1;
}

Result NewPixmapFromJpg(const char* data, int32_t size, Pixmap* out) {
    return NewPixmapFromImageData(ImageFileType::Jpg, data, size, out);
}

Result NewJpgFromPixmap(const Pixmap& pixmap, char** outData, int32_t* outLength) {
    if (outData == nullptr || outLength == nullptr || !IsEncodable(pixmap)) return 1;
    if (static_cast<uint32_t>(pixmap.width) > kMaxJpegSide ||
        static_cast<uint32_t>(pixmap.height) > kMaxJpegSide) {
        return 1;
    }
    // The image library's JPEG writer would copy the pixmap, convert the copy to RGB and write
    // it through the same libjpeg calls at its default quality; libjpeg takes the BGRA words
    // itself, which gives the same bytes.
    constexpr int kImageLibraryJpegQuality = 99;
    return WriteJpeg(pixmap, kImageLibraryJpegQuality, outData, outLength);
}

void DeleteImageData(char* data) {
    std::free(data);
}

Result NewScaledPixmap(const Pixmap& pixmap, int32_t w, int32_t h, Pixmap* out) {
    if (out == nullptr || w < 1 || h < 1 || !IsEncodable(pixmap) ||
        !FitsImageLimit(static_cast<uint32_t>(w), static_cast<uint32_t>(h))) {
        return 1;
    }
    const BoundImage image;
    if (!TexImageFromPixmap(pixmap)) return 1;
    iluImageParameter(ILU_FILTER, ILU_BILINEAR);
    if (iluScale(static_cast<ILuint>(w), static_cast<ILuint>(h), 1) == IL_FALSE) return 1;
    Pixmap scaled = Pixmap::create(w, h);
    if (scaled.pixels == nullptr || !CopyBoundImageInto(scaled)) {
        scaled.release();
        return 1;
    }
    *out = scaled;
    return Ok;
}

Result NewPixmapFromJpgFile(const wchar_t* path, Pixmap* out) {
    if (out == nullptr) return 1;
    char* bytes = nullptr;
    int32_t length = 0;
    if (LoadBinaryFile(&bytes, &length, path) != Ok) return 1;
    const Result result = NewPixmapFromJpg(bytes, length, out);
    FreeCharBuffer(&bytes);
    return result;
}

Pixmap NewIconPixmapFromFile(const wchar_t* path, int32_t size, uint32_t colour) {
    char* bytes = nullptr;
    int32_t length = 0;
    if (LoadBinaryFile(&bytes, &length, path) != Ok) return SolidPixmap(size, colour);
    Pixmap decoded;
    const Result decodedResult = NewPixmapFromImageFileData(bytes, length, &decoded, path);
    FreeCharBuffer(&bytes);
    return decodedResult == Ok ? decoded : SolidPixmap(size, colour);
}

Pixmap* NewIconPixmapRecordFromFile(const wchar_t* path, int32_t size, uint32_t colour) {
    return new Pixmap(NewIconPixmapFromFile(path, size, colour));
}

void DeleteIconPixmapRecord(Pixmap** record) {
    if (*record != nullptr) (*record)->release();
    delete *record;
    *record = nullptr;
}

Result ImagePathFromShowName(wchar_t* buffer, int32_t capacity, const wchar_t* folder,
                             const wchar_t* name) {
    const wchar_t* directory = DataDirectory();
    if (buffer == nullptr || capacity < 1 || name == nullptr || !IsDataFolderName(name) ||
        *directory == 0) {
        return 1;
    }
    if (folder == nullptr || *folder == 0) {
        return JoinPath(buffer, capacity, directory, name) ? 1 : Ok;
    }
    if (JoinPath(buffer, capacity, directory, folder)) return 1;
    return JoinPath(buffer, capacity, buffer, name) ? 1 : Ok;
}
