// Tests of the stand-alone window on a fake desktop: painting through its buffer, the
// translation of keys, commands and mouse events, menus, the cursor, windows that close inside
// their own callbacks, and the window menu test run on a window without menus.
#include <string>

#include "CppUnitLite/TestHarness.h"
#include "platform/DefaultWin32Api.h"
#include "platform/DesktopApi.h"
#include "platform/DummyPixelWindow.h"
#include "platform/PixelWindow.h"
#include "platform/WindowTestDoubles.h"
#include "platform/WindowUnitTests.h"

// Drives a PixelWindow directly through its paint, menu and handle... operations, with a fake
// desktop on one side and a recording client on the other. Most tests use this fixture, which
// makes a hidden window, takes its fake system window and attaches the client before the test body
// runs. A test then changes the fakes, calls the window and compares the recorded events,
// counters, pixels or log text. Destroying the window deletes it, so a test that closes it must
// also set the window pointer to null before tearDown runs. Tests without the fixture run with no
// desktop installed.
struct PixelWindowFixture : TestFixture {
    void setUp() override {
        // The cast is unchecked and holds because a desktop is installed by now; without one,
        // NewPixelWindow returns a DummyPixelWindow.
        window = static_cast<PixelWindow*>(NewPixelWindow(false));
        system = desktop.lastWindow_;
        window->setClient(&client);
    }
    void tearDown() override {
        // A second destroy would run on a deleted object, hence the null check for tests that
        // already closed the window.
        if (window != nullptr) window->destroy();
    }
    // The kinds the client received, as digits ("5" per command...).
    [[nodiscard]] std::string kinds() const {
        // A space follows every number, so two-digit kinds stay distinct and expected strings end
        // in a space, as in "1 2 13 13 ".
        std::string text;
        for (const UiEvent& event : client.events_) text += std::to_string(event.kind) + " ";
        return text;
    }
    // Needs at least one recorded event, since back() on an empty vector is undefined.
    [[nodiscard]] const UiEvent& last() const { return client.events_.back(); }

    // Declared before the client, so it is constructed earlier and destroyed later.
    FakeDesktop desktop;
    RecordingWindowClient client;
    PixelWindow* window = nullptr;
    // Borrowed, not owned: it must not be used once the window has been destroyed.
    FakeSystemWindow* system = nullptr;
};

TEST(NewPixelWindowWithoutADesktopIsADummy) {
    CHECK(Desktop() == nullptr);
    PixelWindowApi* window = NewPixelWindow(true);
    CHECK(dynamic_cast<DummyPixelWindow*>(window) != nullptr);
    window->windowApi()->destroy();
}

TEST_F(PixelWindow, AWindowWithoutSystemWindowIsClosed) {
    // Switched off after setUp, so the fixture's own window is whole and just the second one lacks
    // a system window.
    desktop.makesWindows_ = false;
    auto* closed = static_cast<PixelWindow*>(NewPixelWindow(true));
    // Both windows share this client, so the zero counts at the end cover the two of them.
    closed->setClient(&client);
    CHECK(closed->isClosed());
    CHECK_EQUAL(0, closed->clientSize().width);
    CHECK_EQUAL(0, closed->menuCount());
    // 1 is the failing Result here; a window with a system window accepts an insert like this with
    // Ok.
    CHECK_EQUAL(1, closed->insertMenuItem(L"x", false, false, 0, 0, 1));
    CHECK(closed->hwnd() == nullptr);
    closed->paint();
    closed->handleKey(true, false, false, VkLetterA, false);
    CHECK(!closed->handleCommand(8199, 0));
    closed->onCloseRequest();
    CHECK_EQUAL(0, client.renders_);
    CHECK_EQUAL(0, static_cast<int32_t>(client.events_.size()));
    // Being closed does not release the object, and tearDown looks after the fixture's window
    // alone.
    closed->destroy();
}

TEST_F(PixelWindow, ShowingTheFirstTimeAndAfter) {
    CHECK(!window->isClosed());
    CHECK(window->hwnd() == system);
    CHECK(system->shows_.empty());
    window->setVisible(true);
    window->setVisible(true);
    window->setVisible(false);  // only recorded: the window stays on screen
    window->setVisible(true);
    // Of the four calls, the first show records true, the repeated one records nothing, hiding is
    // merely remembered, and the next show records false. The flag therefore marks the first
    // showing, and each of the two shows also updates the window once.
    CHECK_EQUAL(2, static_cast<int32_t>(system->shows_.size()));
    CHECK(system->shows_[0] && !system->shows_[1]);
    CHECK_EQUAL(2, system->updates_);
    window->update();
    CHECK_EQUAL(3, system->updates_);
}

TEST_F(PixelWindow, GeometryGoesToTheSystemWindow) {
    window->setPosition(16, 48);
    window->setClientSize(512, 640);
    CHECK_EQUAL(16, system->position_.x);
    CHECK_EQUAL(48, system->position_.y);
    CHECK_EQUAL(512, window->clientSize().width);
    CHECK_EQUAL(640, window->clientSize().height);
    // The fake's client area starts at screen point (100, 200), whatever setPosition was given:
    // 110 - 100 = 10 and 205 - 200 = 5. The way back adds the same offset.
    const WindowPoint inside = window->screenToClient(WindowPoint{110, 205});
    CHECK_EQUAL(10, inside.x);
    CHECK_EQUAL(5, inside.y);
    CHECK_EQUAL(110, window->clientToScreen(WindowPoint{10, 5}).x);
}

TEST_F(PixelWindow, PaintRendersOnlyWhatChanged) {
    // A new window starts dirty, so the first paint renders without a call to invalidate.
    window->paint();
    CHECK_EQUAL(1, client.renders_);
    CHECK_EQUAL(64, system->screenSize_.width);
    CHECK_EQUAL(48, system->screenSize_.height);
    CHECK_EQUAL(64 * 48, static_cast<int32_t>(system->screen_.size()));
    CHECK_EQUAL_HEX(0x123456, system->screen_.back());
    // The stride counts pixels, not bytes: 64 for a row of 64 four-byte pixels.
    CHECK_EQUAL(64, window->pixmap().stride);
    // Changing the colour without invalidating makes a reused buffer visible: a needless render
    // would show green instead of the old 0x123456.
    client.color_ = 0x00FF00;
    window->paint();  // nothing changed: the old pixels are shown again
    CHECK_EQUAL(1, client.renders_);
    CHECK_EQUAL_HEX(0x123456, system->screen_.front());
    // Taken as a baseline, so the check does not depend on how many invalidations came before.
    const int32_t invalidations = system->invalidations_;
    window->invalidate();
    CHECK_EQUAL(invalidations + 1, system->invalidations_);
    window->paint();
    CHECK_EQUAL(2, client.renders_);
    CHECK_EQUAL_HEX(0x00FF00, system->screen_.front());
    // A new size makes a new buffer, which is rendered whether or not anything was invalidated.
    window->setClientSize(10, 5);
    window->paint();
    CHECK_EQUAL(3, client.renders_);
    CHECK_EQUAL(50, static_cast<int32_t>(system->screen_.size()));
}

TEST_F(PixelWindow, PaintFailuresAreLoggedAndValidated) {
    struct Case {
        bool updateRegion;
        WindowSize size;
        const char* log;
    };
    // The rows stop paint at successive points: no update region, an area of zero, and an area too
    // big to allocate, as 40000 * 40000 pixels of four bytes make 6,400,000,000 bytes. No row
    // leaves a buffer behind, so each later row still starts without one and gets the shorter
    // message.
    const Case kCases[] = {
        {false, {64, 48}, "Calling paint() with empty update region.\n"},
        {true,
         {0, 48},
         "Failed to create offscreen buffer because null or negative area.\n"
         "Failed to create offscreen buffer.\n"},
        {true, {40000, 40000}, "Failed to create DIB.\nFailed to create offscreen buffer.\n"},
    };
    for (const Case& c : kCases) {
        system->hasUpdateRegion_ = c.updateRegion;
        system->size_ = c.size;
        const int32_t validations = system->validations_;
        // Started anew for each row, so a comparison sees the lines of its own paint and no
        // others.
        LogCapture log;
        window->paint();
        CHECK_EQUAL(c.log, log.stop().c_str());
        // A failed paint still validates the update region if there was one; on Windows, a region
        // left invalid brings further paint requests. With no region there is nothing to validate.
        CHECK_EQUAL(validations + (c.updateRegion ? 1 : 0), system->validations_);
    }
    // Has to come before the next paint, which succeeds and renders.
    CHECK_EQUAL(0, client.renders_);
    // A buffer that exists but no longer fits is re-made, or reported with the size message.
    system->size_ = {8, 8};
    // Relies on the update region the last row left set. It gives the window an 8 by 8 buffer, so
    // the failure that follows is one of refitting an existing buffer and ends in the other
    // message.
    window->paint();
    system->size_ = {-1, 8};
    LogCapture log;
    window->paint();
    CHECK_EQUAL(
        "Failed to create offscreen buffer because null or negative area.\n"
        "Failed to create offscreen buffer for window size.\n",
        log.stop().c_str());
}

TEST_F(PixelWindow, AWindowWithoutClientShowsItsSquare) {
    window->clearClient();
    window->paint();
    const uint32_t first = system->screen_.front();
    // Pixels are indexed as y * width + x, so this is (8, 8) and the next check is (39, 39). With
    // (40, 40) back in the background colour, the corners fit a square of 32 by 32 pixels.
    CHECK_EQUAL_HEX(kNoClientSquareColor, system->screen_[8 * 64 + 8]);
    CHECK_EQUAL_HEX(kNoClientSquareColor, system->screen_[39 * 64 + 39]);
    CHECK_EQUAL_HEX(first, system->screen_[40 * 64 + 40]);
    window->invalidate();
    window->paint();
    // The background colour moves on by 0x3964 with each render, which shows that a window without
    // client also redraws after invalidate.
    CHECK_EQUAL_HEX(first + 0x3964, system->screen_.front());
    CHECK_EQUAL(0, client.renders_);
}

TEST(VirtualKeysBecomeKeyCodes) {
    struct Case {
        int32_t virtualKey;
        bool extended;
        int32_t code;
    };
    // The extended flag selects between keys that share a virtual key: VkLeft gives KeyLeft with
    // it and KeyPadLeft without. Letters and digits keep their own value, such as 65 for A, but
    // not when extended. Unknown values, negative ones included, give KeyNone.
    constexpr Case kCases[] = {
        {VkControl, true, KeyRightControl},
        {VkControl, false, KeyControl},
        {VkShift, false, KeyShift},
        {VkShift, true, KeyNone},
        {VkReturn, false, KeyEnter},
        {VkReturn, true, KeyNone},
        {VkSpace, false, KeySpace},
        {VkPageUp, true, KeyPageUp},
        {VkPageUp, false, KeyNone},
        {VkPageDown, true, KeyPageDown},
        {VkEnd, true, KeyEnd},
        {VkHome, true, KeyHome},
        {VkLeft, true, KeyLeft},
        {VkUp, true, KeyUp},
        {VkRight, true, KeyRight},
        {VkDown, true, KeyDown},
        {VkLeft, false, KeyPadLeft},
        {VkUp, false, KeyPadUp},
        {VkRight, false, KeyPadRight},
        {VkDown, false, KeyPadDown},
        {VkInsert, true, KeyInsert},
        {VkDelete, true, KeyDelete},
        {VkInsert, false, KeyNone},
        {VkF1, false, KeyF1},
        {VkF24, false, 43},
        {VkLetterA, false, 65},
        {VkLetterZ, false, 90},
        {VkDigit0, false, 48},
        {VkDigit9, false, 57},
        {VkLetterA, true, KeyNone},
        {VkMenu, false, KeyNone},
        {200, false, KeyNone},
        {-1, false, KeyNone},
    };
    for (const Case& c : kCases)
        CHECK_EQUAL(c.code, KeyCodeFromVirtualKey(c.virtualKey, c.extended));
}

TEST_F(PixelWindow, KeyEventsLeaveOutRepeatsOfModifiersAndAltLetters) {
    // Eight calls leave four events: shift down, the repeated A, alt+5 and shift up. The held
    // shift, the held right control, alt+B and the unknown key are dropped.
    window->handleKey(true, false, false, VkShift, false);
    window->handleKey(true, true, false, VkShift, false);  // held: no stream of shift presses
    window->handleKey(true, true, true, VkControl, false);
    window->handleKey(true, true, false, VkLetterA, false);      // other keys do repeat
    window->handleKey(true, false, false, VkLetterA + 1, true);  // alt+B is the desktop's
    window->handleKey(true, false, false, VkDigit0 + 5, true);   // alt+5 is the show's
    window->handleKey(false, false, false, 222, false);          // unknown key
    window->handleKey(false, false, false, VkShift, false);
    CHECK_EQUAL("4 4 4 4 ", kinds().c_str());
    // Guards the indexing below, which would read past the end of a shorter list.
    if (client.events_.size() != 4) return;
    CHECK_EQUAL(KeyShift, client.events_[0].keyCode);
    CHECK_EQUAL(1, client.events_[0].down);
    CHECK_EQUAL(KeyLetterA, client.events_[1].keyCode);
    // VkDigit0 + 5 is 48 + 5 = 53, as digits keep their virtual key as key code.
    CHECK_EQUAL(53, client.events_[2].keyCode);
    CHECK_EQUAL(0, client.events_[3].down);
    CHECK(client.events_[3].window == window);
}

TEST_F(PixelWindow, KeysAndCharactersCarryTheModifierState) {
    // handleKey and handleCharacter take no modifiers; these are read from the keyboard state, so
    // the test sets it there.
    DefaultWin32Api::instance().setKeyDown(VkLeftMenu, true);
    DefaultWin32Api::instance().setKeyDown(VkShift, true);
    window->handleKey(true, false, false, VkDigit0, true);
    window->handleCharacter(0x4E00);
    // The instance is shared beyond this test, so keys left down would add modifiers to later
    // tests' events.
    DefaultWin32Api::instance().setKeyDown(VkLeftMenu, false);
    DefaultWin32Api::instance().setKeyDown(VkShift, false);
    CHECK_EQUAL("4 3 ", kinds().c_str());
    CHECK_EQUAL(ModifierShift | ModifierAlt, client.events_.front().modifiers);
    // The character needs all 16 bits, so a cut to eight would show.
    CHECK_EQUAL_HEX(0x4E00, last().character);
}

TEST_F(PixelWindow, MenuCommandsReachTheClient) {
    CHECK_EQUAL(Ok, window->insertMenuItem(L"Play", false, false, 1, 0, 7));
    // The menu bar hands out its own item id, separate from the command id 7. A menu notification
    // carries the item id and is translated back to 7, while an accelerator's id goes through
    // unchanged.
    const int32_t itemId = window->menuBar().menus()[1].items[0].itemId;
    CHECK(window->handleCommand(itemId, 0));
    CHECK_EQUAL(7, last().commandId);
    // Accelerators send their id as it is.
    CHECK(window->handleCommand(itemId, 1));
    CHECK_EQUAL(itemId, last().commandId);
    CHECK(window->handleCommand(kAboutItemId, 0));
    CHECK_EQUAL(1, system->aboutDialogs_);
    CHECK(window->handleCommand(kCloseItemId, 0));
    CHECK(!window->handleCommand(itemId, 2));
    // Two commands and one close request: the about item opens the host's dialog without telling
    // the client, and notification 2 is declined without an event.
    CHECK_EQUAL("5 5 6 ", kinds().c_str());
    window->onCloseRequest();
    CHECK_EQUAL(UiEventCloseRequest, last().kind);
}

TEST_F(PixelWindow, MouseEventsCarryShiftAndControlOnly) {
    // Alt is passed in on purpose to see it removed, and the negative y checks that points outside
    // the client area keep their sign.
    window->handleMouseMove(MouseButtonLeft, ModifierShift | ModifierAlt, WindowPoint{3, -4});
    window->handleMouseButton(MouseButtonRight, MouseActionDoubleClick, MouseButtonRight,
                              ModifierControl | ModifierAlt, WindowPoint{5, 6});
    // A notch is 120 units of delta, so 120 gives 1 and -240 gives -2.
    window->handleMouseWheel(120, ModifierAlt, WindowPoint{300, 400});
    window->handleMouseWheel(-240, 0, WindowPoint{300, 400});
    CHECK_EQUAL("1 2 13 13 ", kinds().c_str());
    if (client.events_.size() != 4) return;
    const UiEvent& move = client.events_[0];
    CHECK_EQUAL(ModifierShift, move.modifiers);
    CHECK_EQUAL(MouseButtonLeft, move.buttons);
    CHECK_EQUAL(-4, move.point.y);
    const UiEvent& button = client.events_[1];
    CHECK_EQUAL(ModifierControl, button.modifiers);
    CHECK_EQUAL(MouseActionDoubleClick, button.action);
    CHECK_EQUAL(MouseButtonRight, button.button);
    CHECK_EQUAL(6, button.point.y);
    CHECK_EQUAL(1, client.events_[2].notches);
    CHECK_EQUAL(0, client.events_[2].modifiers);
    CHECK_EQUAL(-2, client.events_[3].notches);
}

TEST_F(PixelWindow, SizeStatesAndTheSizeMoveLoop) {
    window->handleSizeMove(true);
    window->handleSizeState(UiEventRestored);  // while dragging the frame: nothing
    window->handleSizeState(UiEventMaximized);
    window->handleSizeMove(false);
    window->handleSizeState(UiEventRestored);
    window->handleSizeState(UiEventMinimized);
    window->handleSizeState(12);
    // In order: entering the loop (7), maximized (10), leaving it (8), restored (11), minimized
    // (9). Inside the loop a restore is held back but a maximize still goes out, and the unknown
    // kind 12 sends nothing.
    CHECK_EQUAL("7 10 8 11 9 ", kinds().c_str());
}

TEST_F(PixelWindow, MenuChangesRedrawTheMenuBar) {
    CHECK(window->hasMenuBar());
    CHECK_EQUAL(5, window->menuCount());
    // The host's menu bar is drawn when the window is made, then after each change.
    CHECK_EQUAL(1, system->menuRedraws_);
    CHECK_EQUAL(Ok, window->insertMenuItem(L"Loop", false, false, 0, 0, 9));
    CHECK_EQUAL(Ok, window->setMenuItemChecked(0, 0, true));
    CHECK_EQUAL(3, system->menuRedraws_);
    bool checked = false;
    CHECK_EQUAL(Ok, window->isMenuItemChecked(0, 0, &checked));
    CHECK(checked);
    // A menu bar that could not be drawn fails the operation; a refused change draws nothing.
    system->menuRedrawSucceeds_ = false;
    // Both calls return 1 for different reasons, and the redraw count tells them apart: the text
    // change attempts a redraw that fails, raising it from 3 to 4, while removing at the missing
    // position 9 is refused before any redraw.
    CHECK_EQUAL(1, window->setMenuItemText(0, 0, L"Loop show"));
    CHECK_EQUAL(1, window->removeMenuItem(0, 9));
    CHECK_EQUAL(4, system->menuRedraws_);
    // The inserted item plus two that menu 0 already had; the refused removal took nothing away.
    CHECK_EQUAL(3, window->menuItemCount(0));
}

TEST_F(PixelWindow, TheCursorIsTheClientsAtThePointer) {
    // With the fake's client origin at (100, 200), this becomes client point (10, 5).
    DefaultWin32Api::instance().setCursorScreenPosition(WindowPoint{110, 205});
    window->handleSetCursor();
    CHECK_EQUAL(10, client.cursorPoint_.x);
    CHECK_EQUAL(5, client.cursorPoint_.y);
    // The emptiness test comes first because back() needs an element.
    CHECK(!desktop.setCursors_.empty() &&
          desktop.setCursors_.back() == FakeDesktop::cursorOfType(CursorHand));
    // Outside the window the point is clamped into it.
    DefaultWin32Api::instance().setCursorScreenPosition(WindowPoint{1000, -50});
    client.cursorType_ = CursorCross;
    window->handleSetCursor();
    // 1000 - 100 = 900 is clamped to 63, the last column of a 64-pixel width, and -50 - 200 = -250
    // is clamped to 0.
    CHECK_EQUAL(63, client.cursorPoint_.x);
    CHECK_EQUAL(0, client.cursorPoint_.y);
    CHECK(desktop.setCursors_.back() == FakeDesktop::cursorOfType(CursorCross));
    window->clearClient();
    CHECK_EQUAL(CursorArrow, window->cursorShape(0, 0, WindowPoint{}));
}

TEST_F(PixelWindow, ClosingInsideACallbackWaitsForItsEnd) {
    bool aliveInside = false;
    client.onEvent_ = [&](const UiEvent&) {
        window->destroy();
        // Still whole while the callback runs.
        aliveInside = desktop.lastWindow_ != nullptr && !window->isClosed();
    };
    // The close item sends the client an event, whose handler calls destroy. The deletion waits
    // until that handler returns but happens before handleCommand does, so the window pointer is
    // dangling from here on.
    window->handleCommand(kCloseItemId, 0);
    CHECK(aliveInside);
    // Asked of the desktop, as neither the window nor its system window may be touched any more.
    CHECK(desktop.lastWindow_ == nullptr);
    window = nullptr;
}

TEST_F(PixelWindow, ClosingWhileRenderingStopsThePaint) {
    // Rendering is a callback in the middle of paint, so paint must notice afterwards that the
    // window is gone and not go on to copy its buffer to the screen.
    client.onRender_ = [&] { window->destroy(); };
    window->paint();
    CHECK_EQUAL(1, client.renders_);
    CHECK(desktop.lastWindow_ == nullptr);
    window = nullptr;
}

TEST_F(PixelWindow, NothingReachesTheClientOnceTheSystemWindowIsGone) {
    // Stands for a system window that vanished without destroy being called: the PixelWindow
    // object lives on, reports itself closed, and is still released by tearDown.
    system->exists_ = false;
    CHECK(window->isClosed());
    window->paint();
    window->handleKey(true, false, false, VkLetterA, false);
    window->handleMouseMove(0, 0, WindowPoint{});
    window->onCloseRequest();
    // Even the host's own about command is declined, so no dialog opens.
    CHECK(!window->handleCommand(kAboutItemId, 0));
    CHECK_EQUAL(1, window->insertMenuItem(L"x", false, false, 0, 0, 1));
    CHECK(window->hwnd() == nullptr);
    CHECK_EQUAL(0, client.renders_);
    CHECK_EQUAL(0, static_cast<int32_t>(client.events_.size()));
    CHECK_EQUAL(0, system->aboutDialogs_);
}

TEST_F(PixelWindow, RequestQuitGoesToTheDesktop) {
    RequestQuit();
    CHECK_EQUAL(1, desktop.quitRequests_);
}

// Without a desktop the test's window is a dummy without menus: the first part passes and the
// second does not run.
TEST(PixelWindowUnitTestOnADummyWindow) {
    CHECK(Desktop() == nullptr);
    LogCapture log;
    CHECK_EQUAL(Ok, PixelWindowUnitTest());
    // Compares the whole log, so any output from the second part would fail the check too.
    CHECK_EQUAL("[Passed] Test 1: Add/remove menus.\n", log.stop().c_str());
}
