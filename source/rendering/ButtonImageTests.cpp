// Tests of button images: every icon the player controls name is in the data directory at its
// size; a button shows the look of its state from the image set it is told to; a look is loaded
// once and rescaled when the size changes; and a missing, broken or unreachable icon falls back to
// a transparent blank with a log line.
#include <cstdint>
#include <string>

#include "CppUnitLite/TestHarness.h"
#include "pixmaps/Pixel.h"
#include "pixmaps/PixmapTestHelpers.h"
#include "platform/DataDirectory.h"
#include "platform/Files.h"
#include "platform/PlatformTestHelpers.h"
#include "platform/WindowTestDoubles.h"
#include "rendering/Button.h"
#include "rendering/ButtonImage.h"
#include "rendering/ButtonTestHelpers.h"
#include "rendering/ImageFile.h"
#include "values/Symbol.h"

namespace {

constexpr ButtonColours kNormal = kPlayerNormalColours;
constexpr ButtonColours kHighlight = kPlayerHighlightColours;
constexpr uint32_t kBackground = 0x0000FF;

std::wstring IconPath(const wchar_t* name) {
    return std::wstring(DataDirectory()) + L"/icons/" + name;
}

// The icon decoded straight from its file and scaled to the size: what a button must show.
struct ExpectedIcon : OwnedPixmap {
    ExpectedIcon(const wchar_t* name, WindowSize size) {
        OwnedPixmap file;
        file.pixmap = NewIconPixmapFromFile(IconPath(name).c_str(), 1, 0);
        if (NewScaledPixmap(file.pixmap, size.width, size.height, &pixmap) != Ok) pixmap = {};
    }
};

struct Canvas : OwnedPixmap {
    Canvas() {
        pixmap = Pixmap::create(60, 40);
        pixmap.fill(kBackground);
    }
};

// Whether the canvas holds the icon blended at (x, y) and the background around it.
bool ShowsIcon(const Pixmap& canvas, const Pixmap& icon, int32_t x, int32_t y) {
    if (icon.pixels == nullptr) return false;
    for (int32_t row = 0; row < canvas.height; ++row) {
        for (int32_t column = 0; column < canvas.width; ++column) {
            const bool inIcon =
                column >= x && column < x + icon.width && row >= y && row < y + icon.height;
            const uint32_t expected =
                inIcon ? blendPixel(icon.pixelAtPosition(column - x, row - y), kBackground)
                       : kBackground;
            if (canvas.pixelAtPosition(column, row) != expected) return false;
        }
    }
    return true;
}

bool Untouched(const Pixmap& canvas) {
    for (int32_t row = 0; row < canvas.height; ++row) {
        for (int32_t column = 0; column < canvas.width; ++column) {
            if (canvas.pixelAtPosition(column, row) != kBackground) return false;
        }
    }
    return true;
}

bool IsBlankIcon(const Pixmap& icon) {
    if (icon.width != 32 || icon.height != 32 || icon.pixels == nullptr) return false;
    for (int32_t i = 0; i < 32 * 32; ++i) {
        if (icon.pixels[i] != 0) return false;
    }
    return true;
}

int32_t Occurrences(const std::string& text, const std::string& part) {
    int32_t n = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
    return n;
}

// A file in the data directory's icons folder for the length of a test.
class ScratchIcon {
public:
    ScratchIcon(const wchar_t* name, const std::string& bytes) : path_(IconPath(name)) {
        written_ = WriteFileBytes(BytesFromUtf8Wcs(path_), bytes);
    }
    ScratchIcon(const ScratchIcon&) = delete;
    ScratchIcon& operator=(const ScratchIcon&) = delete;
    ~ScratchIcon() { RemoveFile(path_.c_str()); }
    [[nodiscard]] bool written() const { return written_; }

private:
    std::wstring path_;
    bool written_ = false;
};

}  // namespace

struct ButtonImageFixture : TestFixture {};

// Every icon the player controls name: the buttons' 20 x 20 JPEG looks, and the slider knobs,
// whose TIFF surround is transparent and whose middle is opaque.
TEST_F(ButtonImage, EveryPlayerIconIsInTheDataDirectory) {
    const wchar_t* const kButtonIcons[] = {
        L"Play-button-normal.jpg",      L"Play-button-light.jpg",
        L"Play-button-dark.jpg",        L"Pause-button-normal.jpg",
        L"Pause-button-light.jpg",      L"Pause-button-dark.jpg",
        L"Rewind-button-normal.jpg",    L"Rewind-button-light.jpg",
        L"Rewind-button-dark.jpg",      L"End-button-normal.jpg",
        L"End-button-light.jpg",        L"End-button-dark.jpg",
        L"New-time-cue-normal.jpg",     L"New-time-cue-light.jpg",
        L"New-time-cue-dark.jpg",       L"Delete-time-cue-normal.jpg",
        L"Delete-time-cue-light.jpg",   L"Delete-time-cue-dark.jpg",
        L"Effect-bar-view-normal.jpg",  L"Effect-bar-view-light.jpg",
        L"Effect-bar-view-dark.jpg",    L"Line-view.jpg",
        L"Line-view-light.jpg",         L"Line-view-dark.jpg",
        L"Intensity-view.jpg",          L"Intensity-view-light.jpg",
        L"Intensity-view-dark.jpg",     L"Height-adjustment.jpg",
        L"Height-adjustment-light.jpg", L"Height-adjustment-dark.jpg",
    };
    LogCapture log;
    for (const wchar_t* name : kButtonIcons) {
        OwnedPixmap icon;
        icon.pixmap = LoadButtonIcon(name);
        CHECK_EQUAL(20, icon.pixmap.width);
        CHECK_EQUAL(20, icon.pixmap.height);
        CHECK_EQUAL_HEX(0xFF, AlphaFromPixel(icon.pixmap.pixelAtPosition(10, 10)));
    }
    struct Knob {
        const wchar_t* name;
        int32_t width;
        int32_t height;
    };
    constexpr Knob kKnobs[] = {{L"WindIcon.tif", 40, 18}, {L"ZoomIcon.tif", 22, 22}};
    for (const Knob& knob : kKnobs) {
        OwnedPixmap icon;
        icon.pixmap = LoadButtonIcon(knob.name);
        const Pixmap& p = icon.pixmap;
        CHECK_EQUAL(knob.width, p.width);
        CHECK_EQUAL(knob.height, p.height);
        CHECK_EQUAL_HEX(0, p.pixelAtPosition(0, 0));
        CHECK_EQUAL_HEX(0, p.pixelAtPosition(knob.width - 1, knob.height - 1));
        CHECK_EQUAL_HEX(0xFF, AlphaFromPixel(p.pixelAtPosition(knob.width / 2, knob.height / 2)));
    }
    CHECK_EQUAL(0, Occurrences(log.stop(), "Cannot"));
}

// Each state shows its own look of the shown image set, blended at the button's place.
TEST_F(ButtonImage, ButtonShowsTheLookOfItsState) {
    const ButtonOwner button(
        newButtonState({21, 12}, {20, 20}, kNormal, kHighlight, false, nullptr));
    LogCapture log;
    CHECK_EQUAL(Ok, button->setImageSet(0, L"Play-button-normal.jpg", L"Play-button-light.jpg",
                                        L"Play-button-dark.jpg"));
    CHECK_EQUAL(Ok, button->setImageSet(1, L"Pause-button-normal.jpg", L"Pause-button-light.jpg",
                                        L"Pause-button-dark.jpg"));
    CHECK_EQUAL(1, button->setImageSet(3, L"Play-button-normal.jpg", nullptr, nullptr));
    struct Case {
        int32_t set;
        WindowPoint point;
        bool down;
        const wchar_t* shown;
    };
    constexpr Case kCases[] = {
        {0, {0, 0}, false, L"Play-button-normal.jpg"},
        {0, {25, 15}, false, L"Play-button-light.jpg"},
        {0, {25, 15}, true, L"Play-button-dark.jpg"},
        {1, {0, 0}, false, L"Pause-button-normal.jpg"},
        {1, {25, 15}, false, L"Pause-button-light.jpg"},
    };
    for (const Case& c : kCases) {
        button->handleMouse({0, 0}, false, true);
        button->handleMouse(c.point, c.down, false);
        button->imageSetIndex = c.set;
        Canvas canvas;
        button->draw(canvas.pixmap);
        CHECK(ShowsIcon(canvas.pixmap, ExpectedIcon(c.shown, {20, 20}).pixmap, 21, 12));
    }
    CHECK_EQUAL(0, Occurrences(log.stop(), "Cannot"));
}

// The knob's transparent surround leaves what lies under it.
TEST_F(ButtonImage, KnobIsTransparentAroundIt) {
    const ButtonOwner slider(newSliderButtonState({5, 5}, {22, 22}, kNormal, kHighlight, false,
                                                  nullptr, {5, 100}, 0.0f));
    LogCapture log;
    slider->setImageSet(0, L"ZoomIcon.tif", L"ZoomIcon.tif", L"ZoomIcon.tif");
    Canvas canvas;
    slider->draw(canvas.pixmap);
    CHECK(ShowsIcon(canvas.pixmap, ExpectedIcon(L"ZoomIcon.tif", {22, 22}).pixmap, 5, 5));
    CHECK_EQUAL_HEX(kBackground, canvas.pixmap.pixelAtPosition(5, 5));
    CHECK(canvas.pixmap.pixelAtPosition(16, 16) != kBackground);
}

// A look is read once; a new size scales the loaded image again without reading the file.
TEST_F(ButtonImage, NewSizeRescalesWithoutReadingAgain) {
    const ButtonOwner button(newButtonState({0, 0}, {11, 11}, kNormal, kHighlight, false, nullptr));
    LogCapture log;
    button->setImageSet(0, L"End-button-normal.jpg", nullptr, nullptr);
    const ButtonImage& look = button->imageSets[0].look(ButtonLookNormal);
    CHECK_EQUAL(11, look.scaled().width);
    Symbol* const loaded = look.loadedName();
    CHECK(loaded != nullptr);
    button->size = {20, 20};
    Canvas canvas;
    button->draw(canvas.pixmap);
    CHECK_EQUAL(20, look.scaled().width);
    CHECK_EQUAL(20, look.image().width);
    CHECK_EQUAL(loaded, look.loadedName());
    button->draw(canvas.pixmap);
    CHECK_EQUAL(1, Occurrences(log.stop(), "Loading file: "));
    const LogCapture quiet;
    CHECK(ShowsIcon(canvas.pixmap, ExpectedIcon(L"End-button-normal.jpg", {20, 20}).pixmap, 0, 0));
}

// Without a normal file the set draws the box, even when its other looks have files.
TEST_F(ButtonImage, SetWithoutNormalFileDrawsTheBox) {
    const ButtonOwner button(
        newButtonState({10, 10}, {20, 20}, kNormal, kHighlight, false, nullptr));
    LogCapture log;
    button->setImageSet(0, nullptr, L"Play-button-light.jpg", L"Play-button-dark.jpg");
    button->handleMouse({15, 15}, false, false);
    Canvas canvas;
    button->draw(canvas.pixmap);
    CHECK_EQUAL_HEX(kHighlight.fill, canvas.pixmap.pixelAtPosition(20, 20));
    CHECK_EQUAL_HEX(kHighlight.light, canvas.pixmap.pixelAtPosition(15, 10));
    // An image set index the owner set out of range draws the box too.
    button->setImageSet(0, L"Play-button-normal.jpg", nullptr, nullptr);
    button->imageSetIndex = 7;
    button->draw(canvas.pixmap);
    CHECK_EQUAL_HEX(kHighlight.fill, canvas.pixmap.pixelAtPosition(20, 20));
}

// A missing file, a file that does not decode, a name of no known type and an empty file all give
// the 32 x 32 blank and say why in the log; a button showing it draws nothing.
TEST_F(ButtonImage, UnusableIconsFallBackToTheBlank) {
    const ScratchIcon broken(L"BrokenScratch.jpg", std::string(64, 'x'));
    const ScratchIcon empty(L"EmptyScratch.png", std::string());
    const ScratchIcon unknown(L"KnownPictureScratch.gif",
                              FileBytes(BytesFromUtf8Wcs(IconPath(L"Play-button-normal.jpg"))));
    CHECK(broken.written() && empty.written() && unknown.written());
    struct Case {
        const wchar_t* name;
        const char* logged;
    };
    constexpr Case kCases[] = {
        {L"NoSuchIcon.jpg", "Cannot load file: "},
        {L"BrokenScratch.jpg", "Cannot decode button icon: "},
        {L"EmptyScratch.png", "Cannot decode button icon: "},
        {L"KnownPictureScratch.gif", "Cannot decode button icon: "},
    };
    for (const Case& c : kCases) {
        LogCapture log;
        OwnedPixmap icon;
        icon.pixmap = LoadButtonIcon(c.name);
        CHECK(IsBlankIcon(icon.pixmap));
        const ButtonOwner button(
            newButtonState({10, 10}, {20, 20}, kNormal, kHighlight, false, nullptr));
        button->setImageSet(0, c.name, c.name, c.name);
        Canvas canvas;
        button->draw(canvas.pixmap);
        CHECK(Untouched(canvas.pixmap));
        const std::string text = log.stop();
        CHECK(Occurrences(text, c.logged) > 0);
        CHECK(text.find(BytesFromUtf8Wcs(c.name)) != std::string::npos);
    }
}

// A name whose path does not fit the 2000-unit buffers is refused and logged: no file is read
// under a cut path.
TEST_F(ButtonImage, PathThatDoesNotFitIsRefused) {
    const std::wstring longName = std::wstring(1990, L'n') + L".jpg";
    LogCapture log;
    OwnedPixmap icon;
    icon.pixmap = LoadButtonIcon(longName.c_str());
    CHECK(IsBlankIcon(icon.pixmap));
    const std::string text = log.stop();
    CHECK_EQUAL(1, Occurrences(text, "Cannot load button icon, the path does not fit: nnn"));
    CHECK_EQUAL(0, Occurrences(text, "Loading file: "));
}

// No name, or an empty one, is no icon: the blank, without a file being looked for.
TEST_F(ButtonImage, NoNameIsTheBlank) {
    LogCapture log;
    for (const wchar_t* name : {static_cast<const wchar_t*>(nullptr), L""}) {
        OwnedPixmap icon;
        icon.pixmap = LoadButtonIcon(name);
        CHECK(IsBlankIcon(icon.pixmap));
    }
    CHECK_EQUAL(0, Occurrences(log.stop(), "Loading file: "));
}
