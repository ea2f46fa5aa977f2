// WindowTestDoubles: the fake desktop, system window and client.
#include "platform/WindowTestDoubles.h"

#include "pixmaps/Pixel.h"
#include "platform/MenuBar.h"
#include "platform/PixelWindow.h"

namespace {

// Reports to its desktop when the window that owns it lets it go.
class OwnedFakeSystemWindow : public FakeSystemWindow {
public:
    // Keeps a reference that the destructor uses, so the desktop must outlive each window it
    // makes.
    explicit OwnedFakeSystemWindow(FakeDesktop& desktop) : desktop_(desktop) {}
    ~OwnedFakeSystemWindow() override {
        // With two windows alive, lastWindow_ names the newer one. The comparison keeps the older
        // one's end from clearing it.
        if (desktop_.lastWindow_ == this) desktop_.lastWindow_ = nullptr;
    }

private:
    FakeDesktop& desktop_;
};

}  // namespace

// Subtracts the fixed origin, so screen point (105, 207) becomes client point (5, 7);
// clientToScreen is the exact inverse.
bool FakeSystemWindow::screenToClient(WindowPoint* point) const {
    point->x -= kScreenOrigin.x;
    point->y -= kScreenOrigin.y;
    return true;
}

bool FakeSystemWindow::clientToScreen(WindowPoint* point) const {
    point->x += kScreenOrigin.x;
    point->y += kScreenOrigin.y;
    return true;
}

void FakeSystemWindow::copyToScreen(const Pixmap& pixmap) {
    screenSize_ = {pixmap.width, pixmap.height};
    screen_.clear();
    for (int32_t y = 0; y < pixmap.height; ++y) {
        // Pixels are stored row by row, so the pixel at (x, y) is screen_[y * width + x], with the
        // width taken from screenSize_.
        for (int32_t x = 0; x < pixmap.width; ++x) screen_.push_back(pixmap.pixelAtPosition(x, y));
    }
}

bool FakeSystemWindow::redrawMenuBar() {
    ++menuRedraws_;
    return menuRedrawSucceeds_;
}

// The desktop in place is read before this one replaces it, and the destructor puts it back.
// Nested fakes must therefore end in reverse order of their making.
FakeDesktop::FakeDesktop() : previous_(Desktop()) {
    SetDesktop(this);
}

FakeDesktop::~FakeDesktop() {
    SetDesktop(previous_);
}

std::unique_ptr<SystemWindowApi> FakeDesktop::newSystemWindow(PixelWindow& owner,
                                                              MenuBar* menuBar) {
    // A refused window leaves both the menu bar and lastWindow_ as they were.
    if (!makesWindows_) return nullptr;
    if (menuBar_) {
        *menuBar = *menuBar_;
    } else {
        // The popup items address their menu by index 0, so File has to be appended before them
        // and before the other entries.
        menuBar->appendMenu(L"File", 0);
        menuBar->appendPopupItem(0, L"About", kAboutItemId);
        menuBar->appendPopupItem(0, L"Close", kCloseItemId);
        for (const wchar_t* text : {L"Edit", L"View", L"Show", L"Help"})
            menuBar->appendMenu(text, 0);
    }
    auto window = std::make_unique<OwnedFakeSystemWindow>(*this);
    window->owner_ = &owner;
    // Only a borrowed pointer: the caller owns the window, whose destructor clears this field.
    lastWindow_ = window.get();
    return window;
}

CursorHandle FakeDesktop::cursorOfType(int32_t type) {
    // Each type gets the address of its own element as a distinct handle, the same for all fake
    // desktops; the bytes are never read. Types from 0 to kCursorTypeCount inclusive are valid.
    static char handles[kCursorTypeCount + 1];
    return &handles[type];
}

CursorHandle FakeDesktop::loadCursor(int32_t type) {
    // Recorded before the lookup, so loads that fail are listed too.
    loadedCursors_.push_back(type);
    if (missingCursors_.count(type) != 0) return nullptr;
    return cursorOfType(type);
}

void FakeDesktop::setCursor(CursorHandle cursor) {
    setCursors_.push_back(cursor);
}

bool FakeDesktop::runFileDialog(const FileDialogRequest& request, std::wstring* path) {
    dialogs_.push_back(request);
    // A dialog set to choose nothing is still recorded, and path keeps its old value.
    if (!dialogChooses_) return false;
    *path = chosenPath_;
    return true;
}

void RecordingWindowClient::render(const Pixmap& pixmap) {
    ++renders_;
    pixmap.fill(color_);
    // Runs after the count and the fill, so a hook sees this render already counted. The test
    // matters because calling an empty std::function throws.
    if (onRender_) onRender_();
}

void RecordingWindowClient::onUiEvent(const UiEvent& event) {
    events_.push_back(event);
    if (onEvent_) onEvent_(event);
}

int32_t RecordingWindowClient::cursorShape(int32_t, int32_t, WindowPoint point) {
    cursorPoint_ = point;
    return cursorType_;
}

// The console file lies in the folder, so folder_ must stay declared before console_: members are
// built in that order and destroyed in reverse.
LogCapture::LogCapture() : folder_(L"logCapture"), console_(folder_.bytes(L"console.txt")) {}
