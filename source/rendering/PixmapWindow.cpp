// PixmapWindow: zoom, scrolling by dragging, painting with the pixel grid, and the forwarding of
// the window operations to the inner window.
#include "rendering/PixmapWindow.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <new>

#include "platform/PixelWindow.h"
#include "platform/PixelWindowApi.h"
#include "platform/Win32Input.h"
#include "platform/WindowInternalApi.h"
#include "values/Log.h"

namespace {

// Where a new window opens on the screen.
constexpr WindowPoint kInitialPosition{40, 40};

// The click modes of the modifier bits: 1 plain, 2 Ctrl (zoom in), 3 Shift (zoom out), 0 both.
int32_t ClickMode(int32_t modifiers) {
    const bool shift = (modifiers & ModifierShift) != 0;
    const bool control = (modifiers & ModifierControl) != 0;
    // Both keys together give mode 0, which the callers' default branches turn into no click
    // action and the plain arrow cursor.
    if (shift && control) return 0;
    if (control) return 2;
    if (shift) return 3;
    return 1;
}

// A side at the ratio n / d, cut to what an int holds (the largest pictures at 32 times).
int32_t ScaledSide(int32_t side, int32_t n, int32_t d) {
    // The product is formed in 64 bits, since a side of 100,000,000 at 32 times is 3,200,000,000,
    // more than an int32_t holds. The division drops the fraction: a side of 5 at 1/2 becomes 2,
    // and a side of 1 becomes 0.
    const int64_t scaled = static_cast<int64_t>(side) * n / d;
    return static_cast<int32_t>(std::min<int64_t>(scaled, std::numeric_limits<int32_t>::max()));
}

// On one axis: the scroll of a centred picture is 0, else it keeps the picture over the client.
int32_t ClampedScroll(int32_t scroll, int32_t scaled, int32_t client) {
    // This return also keeps the bounds of the clamp in order, as client - scaled would be
    // positive here. A scaled side of 1000 in a client of 400 may scroll from -600 to 0; equal
    // sides leave only 0.
    if (scaled < client) return 0;
    return std::clamp(scroll, client - scaled, 0);
}

void LogZoom(const wchar_t* prefix, int32_t index) {
    LogWcs(prefix);
    LogInt(PixmapWindow::scaleNumerator[static_cast<size_t>(index)]);
    LogWcs(L"/");
    LogInt(PixmapWindow::scaleDenominator[static_cast<size_t>(index)]);
    LogWcs(L"\n");
}

}  // namespace

// The error is relative to each ratio, not a plain difference: between the ratios 1 and 2, a scale
// of 1.4 gives errors of 0.4 and 0.3 and so takes 2. The strict comparison keeps the lower index
// on a tie, and index 0 stands when no error compares smaller, as for a scale that is not a
// number.
int32_t PixmapWindow::zoomIndexNearest(double scale) {
    int32_t best = 0;
    double bestError = std::numeric_limits<double>::infinity();
    for (int32_t i = 0; i <= kMaxZoomIndex; ++i) {
        const double ratio = static_cast<double>(scaleNumerator[static_cast<size_t>(i)]) /
                             scaleDenominator[static_cast<size_t>(i)];
        const double error = std::fabs(scale / ratio - 1.0);
        if (error < bestError) {
            best = i;
            bestError = error;
        }
    }
    return best;
}

// Only the picture copy and the zoom are set up here. A failed copy shows as null pixels, which
// open() checks, so open() must succeed before the window is handed out.
PixmapWindow::PixmapWindow(const Pixmap& pixmap, double scale)
    : picture_(NewPixmapCopy(pixmap)), zoomIndex_(zoomIndexNearest(scale)) {}

PixmapWindow::~PixmapWindow() {
    close();
}

// On false the object may be only partly set up; the caller deletes it, and the destructor's
// close() copes with a null inner window.
bool PixmapWindow::open(const Pixmap& source) {
    // A copy without pixels of a picture that has some: the memory could not be had.
    if (picture_.pixels == nullptr && source.width > 0 && source.height > 0) return false;
    window_ = NewPixelWindow(false);
    if (window_ == nullptr) return false;
    // The client is set before the calls that size and show the window, so that events or paints
    // they cause can reach this object.
    window_->setClient(this);
    WindowApi* api = window_->windowApi();
    const WindowSize size = scaledSize();
    api->setClientSize(size.width, size.height);
    api->setPosition(kInitialPosition.x, kInitialPosition.y);
    api->setVisible(true);
    return true;
}

void PixmapWindow::close() {
    if (!alive_) return;
    // Cleared before the inner window is torn down, so that a repeated call, such as the
    // destructor's after an explicit close, returns at once, and render(), showPixmap() and
    // onUiEvent() do nothing from here on.
    alive_ = false;
    dragState_ = 0;
    if (window_ != nullptr) {
        // The inner window may be inside one of its callbacks to this window; without a client
        // it calls nothing more, and it deletes itself once the callback has returned.
        window_->clearClient();
        window_->windowApi()->destroy();
        window_ = nullptr;
    }
    picture_.release();
}

// Null before open() has made the inner window and after close(). Each forwarding method below
// tests for this and falls back to doing nothing, an empty value or the failure result 1.
WindowApi* PixmapWindow::inner() const {
    return window_ != nullptr ? window_->windowApi() : nullptr;
}

void PixmapWindow::repaint() {
    if (window_ != nullptr) window_->invalidate();
}

// Geometry.

WindowSize PixmapWindow::sizeAtZoom(int32_t index) const {
    // The index is not checked here: callers must pass 0 to kMaxZoomIndex, as scaleDown() does by
    // testing for 0 before it asks for the step below.
    const int32_t n = scaleNumerator[static_cast<size_t>(index)];
    const int32_t d = scaleDenominator[static_cast<size_t>(index)];
    return {ScaledSide(picture_.width, n, d), ScaledSide(picture_.height, n, d)};
}

WindowSize PixmapWindow::scaledSize() const {
    return sizeAtZoom(zoomIndex_);
}

// The part of the client that the picture covers, each axis on its own. A scaled picture of 200 x
// 500 in a client of 400 x 300 gives offset (100, 0) and size 200 x 300: centred across, cut to
// the client down. An odd margin leaves its extra pixel at the right or bottom.
PixmapWindow::ImageArea PixmapWindow::imageArea(WindowSize client) const {
    const WindowSize scaled = scaledSize();
    ImageArea area{{0, 0}, client};
    if (scaled.width < client.width) {
        area.offset.x = (client.width - scaled.width) / 2;
        area.size.width = scaled.width;
    }
    if (scaled.height < client.height) {
        area.offset.y = (client.height - scaled.height) / 2;
        area.size.height = scaled.height;
    }
    return area;
}

WindowPoint PixmapWindow::clampScroll(WindowPoint scroll, WindowSize client) const {
    const WindowSize scaled = scaledSize();
    return {ClampedScroll(scroll.x, scaled.width, client.width),
            ClampedScroll(scroll.y, scaled.height, client.height)};
}

// Strictly wider: a picture that just fits has no room to scroll, in line with ClampedScroll(),
// whose range is then only 0.
bool PixmapWindow::widerThanWindow(WindowSize client) const {
    return scaledSize().width > client.width;
}

bool PixmapWindow::tallerThanWindow(WindowSize client) const {
    return scaledSize().height > client.height;
}

bool PixmapWindow::isScrollable(WindowSize client) const {
    return widerThanWindow(client) || tallerThanWindow(client);
}

bool PixmapWindow::containsPoint(WindowPoint point) const {
    const ImageArea area = imageArea(clientSize());
    return IsPointInRect(point, area.offset, area.size);
}

// Painting.

void PixmapWindow::render(const Pixmap& pixmap) {
    if (!alive_) return;
    const WindowSize client{pixmap.width, pixmap.height};
    // Zooming and resizing leave scroll_ as it was, so it is brought back into range here, before
    // anything is drawn with it.
    scroll_ = clampScroll(scroll_, client);
    const ImageArea area = imageArea(client);
    // The background is needed only where the centred picture leaves a margin; otherwise the
    // picture covers the whole client.
    if (area.size.width < client.width || area.size.height < client.height) {
        pixmap.fill(kBackgroundColour);
    }
    // Drawing goes through a view of the covered area, so the centring offset lies in the view and
    // scroll_ counts from the view's corner, not the client's.
    const Pixmap view =
        pixmap.clipRect(area.offset.x, area.offset.y, area.size.width, area.size.height);
    const int32_t n = scaleNumerator[static_cast<size_t>(zoomIndex_)];
    const int32_t d = scaleDenominator[static_cast<size_t>(zoomIndex_)];
    Pixmap::blitScaled(picture_, view, scroll_.x, scroll_.y, n, d);
    // The whole-number quotient means the grid starts at a full 8 times: a ratio of 15/2 would
    // give 7 and draw none.
    if (n / d < 8) return;
    // Every picture pixel outlined, and every fourth line drawn twice, so stronger.
    view.drawGrid(scroll_.x, scroll_.y, n, d, kGridColour);
    view.drawGrid(scroll_.x, scroll_.y, 4 * n, d, kGridColour);
}

void PixmapWindow::showPixmap(const Pixmap& pixmap) {
    if (!alive_) return;
    // The new pixels go into the existing copy from its top left corner; zoom and scroll stay as
    // they are, so a viewer keeps their place between frames.
    pixmap.copyInto(picture_, 0, 0);
    repaint();
    update();
}

// Zoom and dragging.

void PixmapWindow::scaleUp() {
    if (zoomIndex_ >= kMaxZoomIndex) return;
    ++zoomIndex_;
    repaint();
    LogZoom(L"Scale up: ", zoomIndex_);
}

void PixmapWindow::scaleDown() {
    if (zoomIndex_ <= 0) return;
    // The next step down is measured first, because rounding down can make a side vanish: a
    // picture 3 pixels high at 1/4 would have height 0.
    const WindowSize smaller = sizeAtZoom(zoomIndex_ - 1);
    if (smaller.width < 1 || smaller.height < 1) return;
    --zoomIndex_;
    repaint();
    LogZoom(L"Scale down: ", zoomIndex_);
}

// The scroll is worked out from where the drag began, not from the last move, so moving beyond the
// picture's edge builds up no error. With a starting scroll of -100 and the button pressed at 50,
// a pointer at 80 gives -70.
void PixmapWindow::dragTo(WindowPoint point) {
    const WindowPoint moved{dragStartScroll_.x + point.x - dragPoint_.x,
                            dragStartScroll_.y + point.y - dragPoint_.y};
    const WindowPoint scroll = clampScroll(moved, clientSize());
    if (scroll.x == scroll_.x && scroll.y == scroll_.y) return;
    scroll_ = scroll;
    repaint();
}

// State 1 starts a drag and 0 ends it. The state is stored before the cursor is refreshed, because
// cursorShape() reads it to choose the hand.
void PixmapWindow::setDragState(WindowPoint point, int32_t state) {
    dragState_ = state;
    dragPoint_ = point;
    if (state != 1) return;
    dragStartScroll_ = scroll_;
    SetMouseCaptureWindow(window_ != nullptr ? window_->windowInternalApi() : nullptr);
    applyCursorShape();
}

bool PixmapWindow::holdsMouseCapture() const {
    WindowInternalApi* own = window_ != nullptr ? window_->windowInternalApi() : nullptr;
    // The null test comes first so that a closed window cannot match a null capture window.
    return own != nullptr && MouseCaptureWindow() == own;
}

void PixmapWindow::applyCursorShape() {
    const WindowPoint point = screenToClient(CursorScreenPosition());
    SetCursorShape(cursorShape(ModifierKeyState(), AsyncMouseButtons(), point));
}

int32_t PixmapWindow::cursorShape(int32_t modifiers, int32_t /*buttons*/, WindowPoint point) {
    // A running drag keeps the hand even when the pointer leaves the picture or a modifier key
    // goes down.
    if (dragState_ == 1) return CursorHand;
    switch (ClickMode(modifiers)) {
        case 1:
            // The same condition as in onMouseButton(), so the hand shows just where a plain click
            // would start a drag. Change both together.
            return containsPoint(point) && isScrollable(clientSize()) ? CursorHand : CursorArrow;
        case 2:
        case 3:
            return CursorMove;
        default:
            return CursorArrow;
    }
}

// Events.

void PixmapWindow::onUiEvent(const UiEvent& event) {
    if (!alive_) return;
    switch (event.kind) {
        case UiEventMouseMove:
            if (dragState_ == 1) dragTo(event.point);
            return;
        case UiEventMouseButton:
            onMouseButton(event);
            return;
        case UiEventCharacter:
            // Both characters of each pair are taken, so on keyboards that pair them on one key,
            // zooming works with or without Shift.
            if (event.character == L'-' || event.character == L'_') scaleDown();
            if (event.character == L'+' || event.character == L'=') scaleUp();
            return;
        case UiEventKey:
            onKey();
            return;
        case UiEventCloseRequest:
            // The object is gone after this line, so nothing may touch a member before returning.
            // It also requires the window to have been made with new.
            delete this;
            return;
        default:
            return;
    }
}

void PixmapWindow::onMouseButton(const UiEvent& event) {
    if (event.button != MouseButtonLeft) return;
    if (event.action == MouseActionDown) {
        switch (ClickMode(event.modifiers)) {
            case 1:
                if (containsPoint(event.point) && isScrollable(clientSize())) {
                    setDragState(event.point, 1);
                }
                return;
            case 2:
                scaleUp();
                return;
            case 3:
                scaleDown();
                return;
            default:
                return;
        }
    }
    // Reached for left button actions other than a press. The modifiers are not consulted, so a
    // release ends the drag even if Ctrl or Shift went down meanwhile.
    if (dragState_ == 1) setDragState(event.point, 0);
}

void PixmapWindow::onKey() {
    LogWcs(L"PixmapWindow::onUiEvent(Key)\n");
    const WindowPoint point = screenToClient(CursorScreenPosition());
    // A key may be a modifier that changes the click mode, so the shape is chosen anew. This is
    // done only with the pointer over the client or the mouse captured, as the cursor is otherwise
    // not this window's to set.
    if (IsPointInRect(point, {0, 0}, clientSize()) || holdsMouseCapture()) applyCursorShape();
}

// WindowApi, forwarded.

void PixmapWindow::destroy() {
    // The caller's pointer is dead once this returns; the destructor closes the inner window and
    // releases the picture.
    delete this;
}

void PixmapWindow::update() {
    if (WindowApi* api = inner()) api->update();
}

WindowSize PixmapWindow::clientSize() const {
    const WindowApi* api = inner();
    return api != nullptr ? api->clientSize() : WindowSize{};
}

WindowPoint PixmapWindow::screenToClient(WindowPoint point) const {
    const WindowApi* api = inner();
    return api != nullptr ? api->screenToClient(point) : WindowPoint{};
}

WindowPoint PixmapWindow::clientToScreen(WindowPoint point) const {
    const WindowApi* api = inner();
    return api != nullptr ? api->clientToScreen(point) : WindowPoint{};
}

void PixmapWindow::setVisible(bool visible) {
    if (WindowApi* api = inner()) api->setVisible(visible);
}

void PixmapWindow::setPosition(int32_t x, int32_t y) {
    if (WindowApi* api = inner()) api->setPosition(x, y);
}

void PixmapWindow::setClientSize(int32_t width, int32_t height) {
    if (WindowApi* api = inner()) api->setClientSize(width, height);
}

Result PixmapWindow::removeMenuItem(int32_t menu, int32_t position) {
    WindowApi* api = inner();
    return api != nullptr ? api->removeMenuItem(menu, position) : 1;
}

int32_t PixmapWindow::menuItemCount(int32_t menu) const {
    const WindowApi* api = inner();
    return api != nullptr ? api->menuItemCount(menu) : 0;
}

int32_t PixmapWindow::menuCount() const {
    const WindowApi* api = inner();
    return api != nullptr ? api->menuCount() : 0;
}

Result PixmapWindow::insertMenuItem(const wchar_t* text, bool checked, bool grayed, int32_t menu,
                                    int32_t position, int32_t commandId) {
    WindowApi* api = inner();
    return api != nullptr ? api->insertMenuItem(text, checked, grayed, menu, position, commandId)
                          : 1;
}

Result PixmapWindow::setMenuItemText(int32_t menu, int32_t position, const wchar_t* text) {
    WindowApi* api = inner();
    return api != nullptr ? api->setMenuItemText(menu, position, text) : 1;
}

Result PixmapWindow::setMenuItemId(int32_t menu, int32_t position, int32_t commandId) {
    WindowApi* api = inner();
    return api != nullptr ? api->setMenuItemId(menu, position, commandId) : 1;
}

Result PixmapWindow::menuItemInfo(int32_t menu, int32_t position, int32_t* commandId, wchar_t* text,
                                  int32_t capacity) const {
    const WindowApi* api = inner();
    // Without an inner window the outputs are left unwritten, so callers must check the result
    // before reading them.
    return api != nullptr ? api->menuItemInfo(menu, position, commandId, text, capacity) : 1;
}

Result PixmapWindow::findMenuItem(int32_t menu, int32_t commandId, int32_t* position) const {
    const WindowApi* api = inner();
    return api != nullptr ? api->findMenuItem(menu, commandId, position) : 1;
}

Result PixmapWindow::setMenuItemChecked(int32_t menu, int32_t position, bool checked) {
    WindowApi* api = inner();
    return api != nullptr ? api->setMenuItemChecked(menu, position, checked) : 1;
}

Result PixmapWindow::isMenuItemChecked(int32_t menu, int32_t position, bool* checked) const {
    const WindowApi* api = inner();
    return api != nullptr ? api->isMenuItemChecked(menu, position, checked) : 1;
}

// Construction.

PixmapWindowApi* NewPixmapWindow(const Pixmap& pixmap, double scale) {
    auto* window = new (std::nothrow) PixmapWindow(pixmap, scale);
    if (window == nullptr) return nullptr;
    if (!window->open(pixmap)) {
        // The destructor runs close(), which also takes down an inner window if open() had made
        // one.
        delete window;
        return nullptr;
    }
    return window;
}

WindowApi* ShowPixmapWindowAtScale(const Pixmap& pixmap, double scale) {
    PixmapWindowApi* window = NewPixmapWindow(pixmap, scale);
    // The window is not owned by the caller through a handle: it deletes itself on destroy() or on
    // a close request, after which the returned pointer must not be used.
    return window != nullptr ? window->windowApi() : nullptr;
}

WindowApi* ShowPixmapWindow(const Pixmap& pixmap) {
    return ShowPixmapWindowAtScale(pixmap, 1.0);
}
