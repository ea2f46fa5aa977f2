// ButtonImage: icon files from the data directory, their fallback and their scaled copies.
#include "rendering/ButtonImage.h"

#include <string>

#include "platform/DataDirectory.h"
#include "platform/Files.h"
#include "rendering/ImageFile.h"
#include "values/Log.h"
#include "values/Symbol.h"

namespace {

// Icon paths are built in buffers of this many units, their NUL included.
constexpr int32_t kIconPathCapacity = 2000;
// The stand-in for an icon that cannot be had: this size, every pixel 0.
constexpr int32_t kBlankIconSize = 32;
// A log line is cut where a 512-character buffer would cut it.
constexpr size_t kLogLineUnits = 511;

// One line: what failed, then the name or path (cut to fit the line, so the reason comes first).
void LogIconFailure(const wchar_t* what, const wchar_t* name) {
    std::wstring line = what;
    line += name;
    if (line.size() > kLogLineUnits - 1) line.resize(kLogLineUnits - 1);
    line += L"\n";
    LogWcs(line.c_str());
}

Pixmap BlankIcon() {
    return Pixmap::create(kBlankIconSize, kBlankIconSize);
}

}  // namespace

Pixmap LoadButtonIcon(const wchar_t* fileName) {
    if (fileName == nullptr || *fileName == 0) return BlankIcon();
    const wchar_t* directory = DataDirectory();
    // Without a data directory the join would name a folder at the root of the file system.
    if (*directory == 0) {
        LogIconFailure(L"Cannot load button icon, no data directory: ", fileName);
        return BlankIcon();
    }
    // A path that does not fit is refused whole: a cut one could name another file.
    wchar_t folder[kIconPathCapacity];
    wchar_t path[kIconPathCapacity];
    if (JoinPath(folder, kIconPathCapacity, directory, L"icons") ||
        JoinPath(path, kIconPathCapacity, folder, fileName)) {
        LogIconFailure(L"Cannot load button icon, the path does not fit: ", fileName);
        return BlankIcon();
    }
    char* bytes = nullptr;
    int32_t size = 0;
    // LoadBinaryFile logs the attempt and why it failed.
    if (LoadBinaryFile(&bytes, &size, path) != Ok) return BlankIcon();
    // The type comes from the icon's own name, not from the folders above it.
    Pixmap decoded;
    const Result result = NewPixmapFromImageFileData(bytes, size, &decoded, fileName);
    FreeCharBuffer(&bytes);
    if (result != Ok) {
        LogIconFailure(L"Cannot decode button icon: ", path);
        return BlankIcon();
    }
    return decoded;
}

void ButtonImage::setFileName(Symbol* name) {
    if (name == fileName_) return;
    release();
    fileName_ = name;
}

void ButtonImage::prepare(WindowSize size) {
    if (fileName_ == nullptr) return;
    if (fileName_ != loadedName_) {
        release();
        image_ = LoadButtonIcon(fileName_->name);
        loadedName_ = fileName_;
    }
    if (scaled_.pixels != nullptr && scaled_.width == size.width && scaled_.height == size.height) {
        return;
    }
    scaled_.release();
    Pixmap scaled;
    if (NewScaledPixmap(image_, size.width, size.height, &scaled) == Ok) scaled_ = scaled;
}

void ButtonImage::release() {
    image_.release();
    scaled_.release();
    loadedName_ = nullptr;
}

void ButtonImageSet::setFiles(Symbol* normal, Symbol* light, Symbol* dark, WindowSize size) {
    Symbol* const names[kButtonLookCount] = {normal, light, dark};
    for (int32_t look = 0; look < kButtonLookCount; ++look) {
        looks_[static_cast<size_t>(look)].setFileName(names[look]);
        looks_[static_cast<size_t>(look)].prepare(size);
    }
}

void ButtonImageSet::prepareLook(int32_t look, WindowSize size) {
    if (look < 0 || look >= kButtonLookCount) return;
    looks_[static_cast<size_t>(look)].prepare(size);
}

void ButtonImageSet::release() {
    for (ButtonImage& image : looks_) image.release();
}

const ButtonImage& ButtonImageSet::look(int32_t look) const {
    const bool known = look >= 0 && look < kButtonLookCount;
    return looks_[static_cast<size_t>(known ? look : ButtonLookNormal)];
}
