// Tests of the windows without a system window: the dummy window and its shared instance, the
// null client, and what every window inherits from WindowInternalApi.

#include "CppUnitLite/TestHarness.h"
#include "pixmaps/PixmapTestHelpers.h"
#include "platform/DummyPixelWindow.h"
#include "platform/NullPixelWindowClient.h"
#include "platform/Win32Input.h"
#include "platform/WindowInternalApi.h"
#include "platform/WindowTestDoubles.h"

// Made with new because the closing destroy call deletes the object, so the test has no delete of
// its own.
TEST(DummyPixelWindowKeepsItsSizeAndNothingElse) {
    auto* window = new DummyPixelWindow;
    CHECK(window->windowInternalApi() == nullptr);
    WindowApi& api = *window->windowApi();
    CHECK_EQUAL(0, api.clientSize().width);
    CHECK_EQUAL(0, api.clientSize().height);
    api.setClientSize(640, 480);
    CHECK_EQUAL(640, api.clientSize().width);
    CHECK_EQUAL(480, api.clientSize().height);
    const WindowPoint client = api.screenToClient(WindowPoint{5, 7});
    const WindowPoint screen = api.clientToScreen(WindowPoint{5, 7});
    // Had the points passed through unchanged, the four coordinates would add up to 24 (5 + 7
    // twice), so a sum of 0 tells a zero point from an echoed one.
    CHECK_EQUAL(0, client.x + client.y + screen.x + screen.y);
    CHECK(!api.isClosed());
    CHECK(!api.hasMenuBar());

    // Every menu operation succeeds and nothing changes: callers that guard on the count skip.
    CHECK_EQUAL(Ok, api.insertMenuItem(L"Watermelon", false, false, 0, 0, 37));
    CHECK_EQUAL(0, api.menuCount());
    CHECK_EQUAL(0, api.menuItemCount(0));
    CHECK_EQUAL(Ok, api.setMenuItemText(0, 0, L"Boysenberry"));
    CHECK_EQUAL(Ok, api.setMenuItemId(0, 0, 38));
    CHECK_EQUAL(Ok, api.removeMenuItem(0, 0));
    // The id, the text and later the position start out non-zero, so the zeros checked after each
    // call show that the dummy wrote its outputs and did not merely return Ok.
    int32_t id = 9;
    wchar_t text[4] = L"abc";
    CHECK_EQUAL(Ok, api.menuItemInfo(0, 0, &id, text, 4));
    CHECK_EQUAL(0, id);
    CHECK_EQUAL(0, text[0]);
    int32_t position = 5;
    CHECK_EQUAL(Ok, api.findMenuItem(0, 38, &position));
    CHECK_EQUAL(0, position);
    CHECK_EQUAL(Ok, api.setMenuItemChecked(0, 0, true));
    bool checked = true;
    CHECK_EQUAL(Ok, api.isMenuItemChecked(0, 0, &checked));
    CHECK(checked);
    api.destroy();
}

TEST(DestroyingTheSharedDummyWindowKeepsIt) {
    DummyPixelWindow& shared = TheDummyPixelWindow();
    shared.setClientSize(3, 4);
    // Deleting a static would corrupt the heap: the shared window ignores destroy.
    shared.destroy();
    CHECK(&TheDummyPixelWindow() == &shared);
    CHECK_EQUAL(3, TheDummyPixelWindow().clientSize().width);
    CHECK_EQUAL(4, TheDummyPixelWindow().clientSize().height);
    // The shared instance outlives this test, so its size goes back to 0 by 0, or later users in
    // the same run would find 3 by 4.
    shared.setClientSize(0, 0);
}

TEST(NullPixelWindowClientPaintsDarkGrey) {
    CHECK(&NullPixelWindowClient::instance() == &NullPixelWindowClient::instance());
    OwnedPixmap target;
    target.pixmap = Pixmap::create(5, 3);
    CHECK(target.pixmap.pixels != nullptr);
    // Filled with another colour first, so that each of the 15 pixels can only read 0x303030 if
    // render wrote it.
    target.pixmap.fill(0x999999);
    PixelWindowClientApi& client = NullPixelWindowClient::instance();
    client.render(target.pixmap);
    for (int32_t y = 0; y < 3; ++y) {
        for (int32_t x = 0; x < 5; ++x) {
            CHECK_EQUAL_HEX(0x303030, target.pixmap.pixelAtPosition(x, y));
        }
    }
    CHECK_EQUAL(CursorArrow, client.cursorShape(ModifierShift, MouseButtonLeft, WindowPoint{1, 1}));
}

TEST(WindowInternalApiIgnoresCloseRequestsWithALogLine) {
    RecordingInternalWindow window;
    LogCapture log;
    // Without a running capture, the text compared below would say nothing about what the window
    // logged.
    CHECK(log.isCapturing());
    window.onCloseRequest();
    CHECK_EQUAL("Close request ignored.\n", log.stop().c_str());
}

TEST(DestroyingTheCaptureWindowReleasesTheCapture) {
    RecordingInternalWindow keeper;
    {
        // This window never holds the capture. Its destructor compares the holder with itself,
        // finds keeper instead and changes nothing.
        RecordingInternalWindow other;
        SetMouseCaptureWindow(&keeper);
    }
    // Another window's end leaves the capture alone.
    CHECK(MouseCaptureWindow() == &keeper);
    {
        RecordingInternalWindow holder;
        // Takes the capture over from keeper. When holder dies the capture becomes null; it does
        // not fall back to the previous holder.
        SetMouseCaptureWindow(&holder);
    }
    CHECK(MouseCaptureWindow() == nullptr);
    UiEvent event;
    event.kind = UiEventMouseButton;
    event.action = MouseActionUp;
    dispatchUiEvent(event);  // nothing is left to deliver to, and nothing dangles
    // The keeper held the capture earlier and is still alive, so an empty record shows that the
    // event was not routed to a former holder.
    CHECK(keeper.kinds_.empty());
}
