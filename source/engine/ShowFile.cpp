// ShowFile: the bytes of show files, read and written.
#include "engine/ShowFile.h"

#include <cwchar>

#include "platform/Files.h"
#include "values/GrowBuffer.h"
#include "values/TextAllocation.h"
#include "values/TextEncoding.h"
#include "values/Utf8Checks.h"
#include "values/Uval.h"
#include "values/UvalReader.h"
#include "values/UvalText.h"

namespace {

// The engine prints a show into a buffer of this many characters first; it grows from there.
constexpr int32_t kShowTextCapacity = 100000;

}  // namespace

Result NewShowTreeFromBytes(Uval** tree, const char* bytes, int32_t size) {
    if (tree == nullptr || size < 0 || (bytes == nullptr && size > 0)) return 1;
    // Declared outside the branch because bytes points into this buffer after inflation and is
    // still read by the decoding below.
    CharsOwner inflated;
    if (IsGzipData(bytes, size)) {
        char* data = nullptr;
        // The old size goes in by value as the input length, while the same variable receives the
        // inflated length that the decoding then uses.
        if (InflateGzipData(&data, &size, bytes, size) != Ok) return 1;
        inflated.reset(data);
        bytes = data;
    }
    const WcsOwner text(NewUtf8WcsFromBinaryData(bytes, size));
    if (text == nullptr) return 1;
    return readTree(tree, text.get());
}

Result LoadShowFile(Uval** tree, const wchar_t* path) {
    char* data = nullptr;
    int32_t size = 0;
    if (LoadBinaryFile(&data, &size, path) != Ok) return 1;
    // Takes over the buffer only once the load has succeeded, and frees it whether or not the
    // parse does.
    const CharsOwner loaded(data);
    return NewShowTreeFromBytes(tree, data, size);
}

Result NewShowFileBytes(char** bytes, int32_t* size, const Uval* chain) {
    if (bytes == nullptr || size == nullptr) return 1;
    GrowBuffer text(kShowTextCapacity);
    if (printUvalChainToGrowBuffer(chain, text, true) != Ok) return 1;
    // wcslen stops at the terminator, so the count passed on leaves the NUL out of the file's
    // bytes.
    return NewCrLfCharsFromByteWcs(bytes, size, text.text(),
                                   static_cast<int32_t>(std::wcslen(text.text())));
}

Result SaveShowFile(const Uval* chain, const wchar_t* path) {
    char* data = nullptr;
    int32_t size = 0;
    // The whole text is built in memory first, so a chain that fails to print returns before the
    // path is touched.
    if (NewShowFileBytes(&data, &size, chain) != Ok) return 1;
    const CharsOwner bytes(data);
    return SaveBinaryFile(data, size, path);
}
