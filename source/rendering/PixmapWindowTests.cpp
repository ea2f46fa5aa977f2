// Tests of the pixmap window on a fake desktop: the zoom chosen for a scale, the inner window it
// opens, painting (centring, scrolling, the pixel grid), zooming and dragging by events, the
// cursor it asks for, closing, and the debug views without a desktop.
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "CppUnitLite/TestHarness.h"
#include "pixmaps/Pixel.h"
#include "pixmaps/PixmapTestHelpers.h"
#include "platform/DefaultWin32Api.h"
#include "platform/DesktopApi.h"
#include "platform/PixelWindow.h"
#include "platform/Win32Input.h"
#include "platform/WindowTestDoubles.h"
#include "rendering/PixmapWindow.h"

namespace {

// The row number goes in the bits from 16 up and the column in the low 16, each plus one: pixel
// (9, 5) is 0x06000A. Adding one makes pixel (0, 0) 0x010001, which differs from a zeroed pixel.
uint32_t Numbered(int32_t x, int32_t y) {
    return 0x010000u * static_cast<uint32_t>(y + 1) + static_cast<uint32_t>(x + 1);
}

// A w x h picture whose pixel (x, y) is Numbered(x, y), so every pixel differs.
struct Picture : OwnedPixmap {
    // The loops take their bounds from the pixmap that create returned, not from w and h, which
    // keeps the writes inside it.
    Picture(int32_t w, int32_t h) {
        pixmap = Pixmap::create(w, h);
        for (int32_t y = 0; y < pixmap.height; ++y) {
            for (int32_t x = 0; x < pixmap.width; ++x) *pixmap.pixelAddress(x, y) = Numbered(x, y);
        }
    }
};

// Sets the kind alone; the helpers below fill in the fields that their kind of event needs.
UiEvent Event(int32_t kind) {
    UiEvent event;
    event.kind = kind;
    return event;
}

UiEvent Character(wchar_t character) {
    UiEvent event = Event(UiEventCharacter);
    event.character = static_cast<uint16_t>(character);
    return event;
}

UiEvent LeftButton(int32_t action, WindowPoint point, int32_t modifiers) {
    UiEvent event = Event(UiEventMouseButton);
    event.button = MouseButtonLeft;
    event.action = action;
    event.point = point;
    event.modifiers = modifiers;
    return event;
}

UiEvent MouseMove(WindowPoint point) {
    UiEvent event = Event(UiEventMouseMove);
    event.point = point;
    return event;
}

// The pointer at a client point of a fake system window.
void PutCursorAt(WindowPoint client) {
    // The desktop pointer is in screen coordinates, hence the added origin of the fake system
    // window's client area.
    DefaultWin32Api::instance().setCursorScreenPosition(
        {client.x + FakeSystemWindow::kScreenOrigin.x,
         client.y + FakeSystemWindow::kScreenOrigin.y});
}

}  // namespace

// Each test opens one window on the fake desktop; tear-down destroys it unless it is gone.
struct PixmapWindowFixture : TestFixture {
    // A test whose window has been deleted must set the pointer to null first, or destroy would
    // run on a dead object. A window that was merely closed still exists and is destroyed here.
    // The mouse capture is held outside the fixture and would otherwise carry over into the next
    // test.
    void tearDown() override {
        if (window != nullptr) window->destroy();
        SetMouseCaptureWindow(nullptr);
    }
    // Overwrites both pointers, so a test that opens a second window must have got rid of the
    // first. A failed open leaves window null, since the cast keeps null as it is.
    void open(const Pixmap& picture, double scale) {
        window = static_cast<PixmapWindow*>(NewPixmapWindow(picture, scale));
        system = desktop.lastWindow_;
    }
    // The real pixel window behind the interface, for tests that feed input in where the desktop
    // would. Null once the window is closed.
    [[nodiscard]] PixelWindow* inner() const {
        return window == nullptr || window->innerWindow() == nullptr
                   ? nullptr
                   : dynamic_cast<PixelWindow*>(window->innerWindow()->windowInternalApi());
    }
    // Renders the window into a pixmap of its client size; the pixels row by row.
    [[nodiscard]] std::vector<uint32_t> rendered() const {
        // Calls render directly, without a paint of the system window. In the result, client pixel
        // (x, y) is at index y * width + x.
        const WindowSize size = window->clientSize();
        OwnedPixmap target;
        target.pixmap = Pixmap::create(size.width, size.height);
        window->render(target.pixmap);
        std::vector<uint32_t> pixels;
        for (int32_t y = 0; y < size.height; ++y) {
            for (int32_t x = 0; x < size.width; ++x) {
                pixels.push_back(target.pixmap.pixelAtPosition(x, y));
            }
        }
        return pixels;
    }

    FakeDesktop desktop;
    PixmapWindow* window = nullptr;
    // Set by open and not cleared by close, so it must not be read after the window has closed.
    FakeSystemWindow* system = nullptr;
};

TEST_F(PixmapWindow, TheZoomNearestTheScale) {
    struct Case {
        double scale;
        int32_t index;
    };
    // A scale of 0 is as far from every zoom as from any other, so the lowest wins.
    constexpr Case kCases[] = {
        {1.0, 5},      {0.75, 5}, {3.0, 7},   {1.5, 6},    {6.0, 8}, {4.0 / 3.0, 5},
        {1.0 / 32, 0}, {0.01, 0}, {32.0, 10}, {100.0, 10}, {0.0, 0}, {-2.0, 10},
    };
    // For 3.0 the distance is |3/2 - 1| = 0.5 at ratio 2 and |3/4 - 1| = 0.25 at ratio 4, giving
    // index 7. For 4/3 the ratios 1 and 2 are both 1/3 away and the lower index wins. For -2 the
    // distance is 2/r + 1, smallest at the largest ratio, giving index 10.
    for (const Case& c : kCases) CHECK_EQUAL(c.index, PixmapWindow::zoomIndexNearest(c.scale));
    // Comparisons with NaN are false, so no ratio can count as nearer than another; the expected
    // answer is the lowest index.
    CHECK_EQUAL(0, PixmapWindow::zoomIndexNearest(std::numeric_limits<double>::quiet_NaN()));
}

TEST_F(PixmapWindow, OpensAtTheZoomedSizeAndShowsACopy) {
    Picture picture(10, 6);
    open(picture.pixmap, 2.0);
    CHECK_OR_RETURN(window != nullptr && system != nullptr, );
    CHECK_EQUAL(6, window->zoomIndex());
    CHECK_EQUAL(20, system->size_.width);
    CHECK_EQUAL(12, system->size_.height);
    CHECK_EQUAL(40, system->position_.x);
    CHECK_EQUAL(40, system->position_.y);
    CHECK(system->shows_.size() == 1 && system->shows_[0]);
    CHECK(!window->isClosed());
    CHECK(!window->hasMenuBar());

    // The window shows its own copy: changing the source afterwards changes nothing.
    picture.pixmap.fill(0);
    PixelWindow* pixelWindow = inner();
    CHECK_OR_RETURN(pixelWindow != nullptr, );
    pixelWindow->paint();
    CHECK_EQUAL(20 * 12, static_cast<int32_t>(system->screen_.size()));
    // Guards the indexing below against a screen of the wrong size.
    if (system->screen_.size() != 20 * 12) return;
    CHECK_EQUAL_HEX(Numbered(0, 0), system->screen_[0]);
    // Index 21 is screen pixel (1, 1). At ratio 2 each picture pixel covers a 2 x 2 block, so this
    // is still picture pixel (0, 0).
    CHECK_EQUAL_HEX(Numbered(0, 0), system->screen_[20 + 1]);
    // The last screen pixel, (19, 11), comes from picture pixel (9, 5).
    CHECK_EQUAL_HEX(Numbered(9, 5), system->screen_[20 * 12 - 1]);
}

TEST_F(PixmapWindow, ASmallPictureIsCentredAndCannotBeDragged) {
    Picture picture(2, 2);
    open(picture.pixmap, 1.0);
    CHECK_OR_RETURN(window != nullptr, );
    // The spare room is 4 columns and 2 rows; half of each goes before the picture, which puts its
    // top-left pixel at (2, 1).
    window->setClientSize(6, 4);
    const std::vector<uint32_t> pixels = rendered();
    const uint32_t b = PixmapWindow::kBackgroundColour;
    const std::vector<uint32_t> wanted = {
        b,
        b,
        b,
        b,
        b,
        b,  //
        b,
        b,
        Numbered(0, 0),
        Numbered(1, 0),
        b,
        b,  //
        b,
        b,
        Numbered(0, 1),
        Numbered(1, 1),
        b,
        b,  //
        b,
        b,
        b,
        b,
        b,
        b,
    };
    CHECK(pixels == wanted);
    CHECK(window->containsPoint({2, 1}));
    // One column to the left of the picture, on the background.
    CHECK(!window->containsPoint({1, 1}));
    CHECK(!window->isScrollable(window->clientSize()));
    // A plain press on the picture starts no drag here because neither axis has anything to
    // scroll.
    window->onUiEvent(LeftButton(MouseActionDown, {2, 1}, 0));
    CHECK(!window->isDragging());
    CHECK_EQUAL(CursorArrow, window->cursorShape(0, 0, {2, 1}));
}

// A drag moves the picture with the pointer and stops at its edges; the scroll is never
// positive.
TEST_F(PixmapWindow, DraggingScrollsWithinThePicture) {
    Picture picture(4, 3);
    open(picture.pixmap, 1.0);
    CHECK_OR_RETURN(window != nullptr && inner() != nullptr, );
    // A 4 x 3 picture in a 2 x 2 client can scroll from -2 to 0 across and from -1 to 0 down.
    window->setClientSize(2, 2);
    CHECK(window->isScrollable(window->clientSize()));
    CHECK_EQUAL(CursorHand, window->cursorShape(0, 0, {1, 1}));

    // The cursor set when the drag starts is the one for the desktop pointer, so the pointer is
    // put where the press will be.
    PutCursorAt({1, 1});
    // Goes in through the inner window's own input handler, so the way from there to onUiEvent is
    // tested too.
    inner()->handleMouseButton(MouseButtonLeft, MouseActionDown, MouseButtonLeft, 0, {1, 1});
    CHECK(window->isDragging());
    CHECK(MouseCaptureWindow() == inner());
    CHECK(desktop.setCursors_.size() == 1 &&
          desktop.setCursors_[0] == FakeDesktop::cursorOfType(CursorHand));
    // During a drag the hand stays, even with Ctrl held and the pointer outside the client;
    // otherwise Ctrl alone would give the move cursor.
    CHECK_EQUAL(CursorHand, window->cursorShape(ModifierControl, 0, {-5, -5}));

    struct Step {
        WindowPoint pointer;
        WindowPoint scroll;
    };
    constexpr Step kSteps[] = {
        {{0, 0}, {-1, -1}}, {{-20, -20}, {-2, -1}}, {{9, 9}, {0, 0}}, {{0, 1}, {-1, 0}}};
    // Each scroll is measured from the press at (1, 1), not from the step before. Pointer (-20,
    // -20) asks for (-21, -21) and is held at (-2, -1); pointer (0, 1) then gives (-1, 0), with
    // nothing left over from the overshoot.
    for (const Step& step : kSteps) {
        inner()->handleMouseMove(MouseButtonLeft, 0, step.pointer);
        CHECK_EQUAL(step.scroll.x, window->scroll().x);
        CHECK_EQUAL(step.scroll.y, window->scroll().y);
    }
    // With the scroll at (-1, 0) the client shows picture columns 1 and 2 of rows 0 and 1.
    const std::vector<uint32_t> wanted = {Numbered(1, 0), Numbered(2, 0), Numbered(1, 1),
                                          Numbered(2, 1)};
    CHECK(rendered() == wanted);

    inner()->handleMouseButton(MouseButtonLeft, MouseActionUp, 0, 0, {0, 1});
    CHECK(!window->isDragging());
    CHECK(MouseCaptureWindow() == nullptr);
    // If the drag were still on, this move would ask for (-4, -4) and be held at (-2, -1), so an x
    // of -1 proves that it was ignored.
    window->onUiEvent(MouseMove({-3, -3}));
    CHECK_EQUAL(-1, window->scroll().x);
}

TEST_F(PixmapWindow, ZoomByKeysAndClicks) {
    Picture picture(10, 10);
    open(picture.pixmap, 1.0);
    CHECK_OR_RETURN(window != nullptr, );
    struct Step {
        UiEvent event;
        int32_t index;
    };
    // "=" acts as "+" and "_" as "-", so the zoom keys work with or without Shift. Ctrl and Shift
    // together, a double click and other characters leave the zoom as it was.
    const Step kSteps[] = {
        {Character(L'+'), 6},
        {Character(L'='), 7},
        {Character(L'-'), 6},
        {Character(L'_'), 5},
        {LeftButton(MouseActionDown, {0, 0}, ModifierControl), 6},
        {LeftButton(MouseActionDown, {0, 0}, ModifierShift), 5},
        {LeftButton(MouseActionDown, {0, 0}, ModifierShift | ModifierControl), 5},
        {LeftButton(MouseActionDoubleClick, {0, 0}, ModifierControl), 5},
        {Character(L'x'), 5},
    };
    LogCapture log;
    for (const Step& step : kSteps) {
        window->onUiEvent(step.event);
        CHECK_EQUAL(step.index, window->zoomIndex());
    }
    // Nine events give six lines, because those that leave the zoom alone log nothing.
    CHECK_EQUAL(
        "Scale up: 2/1\nScale up: 4/1\nScale down: 2/1\nScale down: 1/1\n"
        "Scale up: 2/1\nScale down: 1/1\n",
        log.stop().c_str());
    CHECK_EQUAL(CursorMove, window->cursorShape(ModifierControl, 0, {0, 0}));
    CHECK_EQUAL(CursorMove, window->cursorShape(ModifierShift, 0, {0, 0}));
    CHECK_EQUAL(CursorArrow, window->cursorShape(ModifierShift | ModifierControl, 0, {0, 0}));
}

// At 1/8 a 10 x 10 picture is one pixel wide; at 1/16 it would be less, so zooming out stops.
TEST_F(PixmapWindow, ZoomStopsAtItsEnds) {
    Picture picture(10, 10);
    open(picture.pixmap, 0.125);
    CHECK_OR_RETURN(window != nullptr, );
    CHECK_EQUAL(2, window->zoomIndex());
    LogCapture log;
    // 10 / 16 is 0 in whole pixels, so the step is refused. It logs nothing either: the captured
    // text must begin with the first step up.
    window->scaleDown();
    CHECK_EQUAL(2, window->zoomIndex());
    // Eight steps lead from index 2 to 10; the other four must neither move the zoom nor log,
    // which the expected end of the text confirms.
    for (int32_t i = 0; i < 12; ++i) window->scaleUp();
    CHECK_EQUAL(10, window->zoomIndex());
    const std::string text = log.stop();
    CHECK_EQUAL_SUFFIX("Scale up: 16/1\nScale up: 32/1\n", text.c_str());
    CHECK_EQUAL_PREFIX("Scale up: 1/4\n", text.c_str());
}

// From zoom 8 each picture pixel is outlined by the grid, every fourth line drawn twice.
TEST_F(PixmapWindow, TheGridShowsFromZoomEight) {
    OwnedPixmap picture;
    picture.pixmap = Pixmap::create(1, 1);
    picture.pixmap.fill(0x00204060);
    open(picture.pixmap, 8.0);
    CHECK_OR_RETURN(window != nullptr, );
    const uint32_t p = 0x00204060;
    const uint32_t g = PixmapWindow::kGridColour;
    std::vector<uint32_t> pixels = rendered();
    CHECK_EQUAL(64, static_cast<int32_t>(pixels.size()));
    if (pixels.size() != 64) return;
    // Both grids cross at (0, 0); column 0 and row 0 carry a line of each.
    CHECK_EQUAL_HEX(blendPixel(g, blendPixel(g, blendPixel(g, blendPixel(g, p)))), pixels[0]);
    // Index 8 is pixel (0, 1), on the left edge only: one line from each grid, so two blends.
    // Index 3, pixel (3, 0), is the same case on the top edge.
    CHECK_EQUAL_HEX(blendPixel(g, blendPixel(g, p)), pixels[8]);
    CHECK_EQUAL_HEX(blendPixel(g, blendPixel(g, p)), pixels[3]);
    // Pixel (1, 1) is inside the outline. So is the last one, (7, 7), since the next grid line
    // would fall at 8, outside the client.
    CHECK_EQUAL_HEX(p, pixels[9]);
    CHECK_EQUAL_HEX(p, pixels[63]);

    window->scaleDown();
    // At zoom 7 the single pixel is 4 x 4 and fills this client exactly, so neither background nor
    // grid may show among the 16 pixels.
    window->setClientSize(4, 4);
    pixels = rendered();
    CHECK(pixels == std::vector<uint32_t>(16, p));
}

TEST_F(PixmapWindow, ShowPixmapKeepsThePictureSize) {
    Picture picture(2, 2);
    open(picture.pixmap, 1.0);
    CHECK_OR_RETURN(window != nullptr && system != nullptr, );
    const int32_t invalidations = system->invalidations_;
    OwnedPixmap larger;
    larger.pixmap = Pixmap::create(3, 3);
    larger.pixmap.fill(0x777777);
    window->showPixmap(larger.pixmap);
    CHECK_EQUAL(2, window->scaledSize().width);
    // Asks for some invalidation, not for an exact number of them.
    CHECK(system->invalidations_ > invalidations);
    CHECK(rendered() == std::vector<uint32_t>(4, 0x777777));
    Picture smaller(1, 1);
    window->showPixmap(smaller.pixmap);
    // The 1 x 1 pixmap replaces just the top-left pixel; the other three keep the colour of the
    // pixmap shown before.
    const std::vector<uint32_t> wanted = {Numbered(0, 0), 0x777777, 0x777777, 0x777777};
    CHECK(rendered() == wanted);
}

// A key logs itself and refreshes the cursor while the pointer is over the window or the window
// holds the capture.
TEST_F(PixmapWindow, KeysRefreshTheCursorOverTheWindow) {
    Picture picture(4, 4);
    open(picture.pixmap, 1.0);
    CHECK_OR_RETURN(window != nullptr && inner() != nullptr, );
    // Makes the picture larger than the client, which is why the expected cursor is the hand.
    window->setClientSize(2, 2);
    LogCapture log;
    PutCursorAt({1, 1});
    window->onUiEvent(Event(UiEventKey));
    // Column 5 is outside the 2 x 2 client, so this key logs itself but sets no cursor.
    PutCursorAt({5, 1});
    window->onUiEvent(Event(UiEventKey));
    CHECK(desktop.setCursors_.size() == 1 &&
          desktop.setCursors_[0] == FakeDesktop::cursorOfType(CursorHand));
    // The pointer is still outside; the capture alone makes the third key set the cursor, for a
    // total of two.
    SetMouseCaptureWindow(inner());
    window->onUiEvent(Event(UiEventKey));
    CHECK_EQUAL(2, static_cast<int32_t>(desktop.setCursors_.size()));
    CHECK_EQUAL(
        "PixmapWindow::onUiEvent(Key)\nPixmapWindow::onUiEvent(Key)\n"
        "PixmapWindow::onUiEvent(Key)\n",
        log.stop().c_str());
}

TEST_F(PixmapWindow, WindowOperationsGoToTheInnerWindow) {
    Picture picture(2, 2);
    open(picture.pixmap, 1.0);
    CHECK_OR_RETURN(window != nullptr && inner() != nullptr && system != nullptr, );
    window->setPosition(7, 9);
    CHECK_EQUAL(7, system->position_.x);
    CHECK_EQUAL(9, system->position_.y);
    // Compared with the inner window's own answer, which keeps the test independent of where the
    // client lies on the screen.
    CHECK_EQUAL(inner()->screenToClient({150, 260}).x, window->screenToClient({150, 260}).x);
    CHECK_EQUAL(inner()->clientToScreen({1, 2}).y, window->clientToScreen({1, 2}).y);
    CHECK_EQUAL(inner()->menuCount(), window->menuCount());
    // The calls that follow rely on this item being at position 0 of menu 0 with command id 77.
    CHECK_EQUAL(Ok, window->insertMenuItem(L"Zoom", false, false, 0, 0, 77));
    // Starts at -1 so that a result of 0 must have been written by the call.
    int32_t position = -1;
    CHECK_EQUAL(Ok, window->findMenuItem(0, 77, &position));
    CHECK_EQUAL(0, position);
    CHECK_EQUAL(Ok, window->setMenuItemChecked(0, 0, true));
    bool checked = false;
    CHECK_EQUAL(Ok, window->isMenuItemChecked(0, 0, &checked));
    CHECK(checked);
    const int32_t updates = system->updates_;
    window->update();
    CHECK_EQUAL(updates + 1, system->updates_);
}

// After closing, the window ignores events and painting, reports itself closed and forwards
// nothing; the object stays until it is destroyed.
TEST_F(PixmapWindow, AClosedWindowDoesNothing) {
    Picture picture(2, 2);
    open(picture.pixmap, 1.0);
    CHECK_OR_RETURN(window != nullptr, );
    window->close();
    CHECK(window->isClosed());
    CHECK(window->innerWindow() == nullptr);
    CHECK(desktop.lastWindow_ == nullptr);
    CHECK_EQUAL(0, window->clientSize().width);
    CHECK_EQUAL(0, window->menuCount());
    CHECK_EQUAL(1, window->insertMenuItem(L"x", false, false, 0, 0, 1));
    int32_t id = 0;
    wchar_t text[8];
    CHECK_EQUAL(1, window->menuItemInfo(0, 0, &id, text, 8));
    // With no inner window to forward to, these two calls simply have to return.
    window->setVisible(true);
    window->update();
    LogCapture log;
    window->onUiEvent(Character(L'+'));
    CHECK_EQUAL(5, window->zoomIndex());
    OwnedPixmap target;
    target.pixmap = Pixmap::create(2, 2);
    // A fill that is neither background nor picture, to show that render leaves the target
    // untouched.
    target.pixmap.fill(3);
    window->render(target.pixmap);
    CHECK_EQUAL_HEX(3u, target.pixmap.pixelAtPosition(0, 0));
    window->onUiEvent(Event(UiEventCloseRequest));  // ignored: the object is still here
    CHECK_EQUAL("", log.stop().c_str());
}

// A close request from the desktop deletes the window and its inner window.
TEST_F(PixmapWindow, ACloseRequestDeletesTheWindow) {
    Picture picture(2, 2);
    open(picture.pixmap, 1.0);
    CHECK_OR_RETURN(window != nullptr && inner() != nullptr, );
    PixelWindow* pixelWindow = inner();
    // Cleared before the request, which deletes the object; tear-down must not destroy it again.
    // The pixel window goes with it, so the check below asks the desktop instead.
    window = nullptr;
    pixelWindow->onCloseRequest();
    CHECK(desktop.lastWindow_ == nullptr);

    open(picture.pixmap, 1.0);
    CHECK_OR_RETURN(window != nullptr, );
    // The same deletion, this time through the interface that an owner holds.
    WindowApi* api = window->windowApi();
    window = nullptr;
    api->destroy();
    CHECK(desktop.lastWindow_ == nullptr);
}

// Uses no fixture, hence no fake desktop, and must destroy its windows itself. The inner window
// still keeps a client size without a system window behind it.
TEST(ShowPixmapWindowWithoutADesktop) {
    CHECK(Desktop() == nullptr);
    Picture picture(3, 2);
    WindowApi* shown = ShowPixmapWindow(picture.pixmap);
    CHECK_OR_RETURN(shown != nullptr, );
    CHECK_EQUAL(3, shown->clientSize().width);
    CHECK_EQUAL(2, shown->clientSize().height);
    shown->destroy();
    WindowApi* zoomed = ShowPixmapWindowAtScale(picture.pixmap, 3.0);
    CHECK_OR_RETURN(zoomed != nullptr, );
    // Scale 3 picks ratio 4, so 3 x 2 becomes 12 x 8.
    CHECK_EQUAL(12, zoomed->clientSize().width);
    CHECK_EQUAL(8, zoomed->clientSize().height);
    zoomed->destroy();
    // An empty pixmap still gives a window, with a client of zero width.
    OwnedPixmap empty;
    WindowApi* blank = ShowPixmapWindow(empty.pixmap);
    CHECK_OR_RETURN(blank != nullptr, );
    CHECK_EQUAL(0, blank->clientSize().width);
    blank->destroy();
}
