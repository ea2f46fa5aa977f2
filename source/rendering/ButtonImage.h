// ButtonImage: the pictures a button shows, loaded from the data directory's icons folder. A
// ButtonImage is one look (normal, light while hovered, dark while pressed) of one image set: the
// icon file as loaded, and that image scaled to the button's size. A look loads its file once and
// scales it again only when the button's size changes.
#pragma once

#include <array>
#include <cstdint>

#include "pixmaps/Pixel.h"
#include "pixmaps/WindowPoint.h"

struct Symbol;

enum ButtonLook : int32_t { ButtonLookNormal = 0, ButtonLookLight = 1, ButtonLookDark = 2 };
inline constexpr int32_t kButtonLookCount = 3;

// The icon file of that name in DataDirectory()/icons, decoded by the extension of its name.
// When it cannot be read or decoded, when no data directory is known or when its path does not
// fit, a 32 x 32 pixmap of zero pixels, which is fully transparent when blended: a missing icon
// shows nothing. Every such failure is logged. The caller owns the pixmap.
Pixmap LoadButtonIcon(const wchar_t* fileName);

class ButtonImage {
public:
    ButtonImage() = default;
    ButtonImage(const ButtonImage&) = delete;
    ButtonImage& operator=(const ButtonImage&) = delete;
    ~ButtonImage() { release(); }

    // A new file name (an interned symbol, or null for none) releases the look.
    void setFileName(Symbol* name);
    // Loads the file when its name is not the one loaded, and scales it to size unless the scaled
    // image has that size already (empty when scaling fails). Nothing without a file name.
    void prepare(WindowSize size);
    // Frees both pixmaps; the file name stays, the loaded name is forgotten.
    void release();

    [[nodiscard]] Symbol* fileName() const { return fileName_; }
    [[nodiscard]] Symbol* loadedName() const { return loadedName_; }
    [[nodiscard]] const Pixmap& image() const { return image_; }
    [[nodiscard]] const Pixmap& scaled() const { return scaled_; }

private:
    Symbol* fileName_ = nullptr;
    Symbol* loadedName_ = nullptr;
    Pixmap image_;
    Pixmap scaled_;
};

// The three looks of one image set, in the order normal, light, dark.
class ButtonImageSet {
public:
    // Gives each look its file name and prepares it at size at once.
    void setFiles(Symbol* normal, Symbol* light, Symbol* dark, WindowSize size);
    // Prepares one look (0..2; nothing for another) at size.
    void prepareLook(int32_t look, WindowSize size);
    void release();

    [[nodiscard]] bool hasNormalFile() const {
        return looks_[ButtonLookNormal].fileName() != nullptr;
    }
    // The look (0..2).
    [[nodiscard]] const ButtonImage& look(int32_t look) const;

private:
    std::array<ButtonImage, kButtonLookCount> looks_;
};
