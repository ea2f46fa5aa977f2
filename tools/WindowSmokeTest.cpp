// window-smoke-test: the stand-alone window on a real display (CI gives it a virtual one with
// xvfb-run), checking what the suite cannot check without one: the window menu test on a real
// window, the menu bar GTK draws from the window's menus and a command chosen from it, frames
// painted from the window's buffer and read back from the display, a close request that the
// client answers by destroying the window inside its callback, the timers pumped by the event
// loop, keys, buttons, the wheel and the cursor, the file chooser, and the key table. Prints each
// failed check and a summary; exits 1 on failure.
#include <glib/gstdio.h>
#include <gtk/gtk.h>

#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "pixmaps/Pixel.h"
#include "platform/DefaultWin32Api.h"
#include "platform/DesktopApi.h"
#include "platform/DesktopInput.h"
#include "platform/FileDialogs.h"
#include "platform/MenuBar.h"
#include "platform/PixelWindow.h"
#include "platform/PixelWindowClientApi.h"
#include "platform/Win32Input.h"
#include "platform/WindowUnitTests.h"
#include "platform/gtk/GtkDesktop.h"

namespace {

// Wider than the menu bar, which the window is never narrower than.
constexpr int32_t kWidth = 320;
constexpr int32_t kHeight = 200;
// This one limit serves WaitFor, the guard of the timer check and the answers to the file dialogs,
// so a slow display is allowed for here alone.
constexpr int kWaitMs = 5000;
// The blue byte, 0x99, never equals the pattern's 0x5A, so a display still holding the pattern
// frame fails the comparison at its first pixel.
constexpr uint32_t kSolidColor = 0x336699;

int failures = 0;
int checks = 0;

// A failed check is counted and printed but does not stop the run, so callers guard whatever
// depends on it, such as an index or a pointer, themselves.
void Check(bool ok, const char* what) {
    ++checks;
    if (ok) return;
    ++failures;
    std::printf("FAILED: %s\n", what);
}

// The test frame: every pixel differs from its neighbours, and the top byte, which the display
// must ignore, is set.
uint32_t PatternPixel(int32_t x, int32_t y) {
    // Pixel (1, 1) gives 0xFF04055A; at (100, 60) the products 400 and 300 wrap to 0x90 and 0x2C,
    // giving 0xFF902C5A. Red repeats every 64 columns and green not at all within kHeight rows, so
    // a frame drawn with a wrong row length or a small offset does not match.
    return 0xFF000000u | static_cast<uint32_t>((x * 4) & 0xFF) << 16 |
           static_cast<uint32_t>((y * 5) & 0xFF) << 8 | 0x5Au;
}

// Paints one of two known frames and keeps the events in the order they came, so that the checks
// can compare both the display and the event sequence with what they expect.
class SmokeClient : public PixelWindowClientApi {
public:
    void render(const Pixmap& pixmap) override {
        ++renders;
        for (int32_t y = 0; y < pixmap.height; ++y) {
            for (int32_t x = 0; x < pixmap.width; ++x) {
                // Rows lie stride pixels apart, which need not equal the width, so the index uses
                // the stride.
                pixmap.pixels[y * pixmap.stride + x] = solid ? kSolidColor : PatternPixel(x, y);
            }
        }
    }
    void onUiEvent(const UiEvent& event) override {
        // The event is recorded before the window is destroyed, so CheckWindow can still find the
        // close request once the window is gone.
        events.push_back(event);
        // The client closes its window from inside the window's own callback.
        if (event.kind == UiEventCloseRequest && window != nullptr) window->destroy();
    }

    // While this is null a close request is only recorded; CheckWindow sets it to have the window
    // destroyed.
    PixelWindow* window = nullptr;
    // Changing this repaints nothing by itself: the window has to be invalidated before the other
    // frame shows.
    bool solid = false;
    int renders = 0;
    std::vector<UiEvent> events;
};

// Handles the desktop's events and tests the condition in rounds 5 ms apart, up to 1000 of them.
// Only the sleeps are counted, so the real wait can be longer than kWaitMs.
bool WaitFor(GtkDesktop& desktop, const std::function<bool()>& done) {
    for (int waited = 0; waited < kWaitMs; waited += 5) {
        desktop.handlePendingEvents();
        if (done()) return true;
        g_usleep(5000);
    }
    // The condition may have come true during the last sleep, so it is tested once more.
    return done();
}

// Gives a borrowed pointer, null when the index is past the last child. The list belongs to the
// caller of GTK and is freed; the widgets in it stay the container's.
GtkWidget* ChildAt(GtkWidget* container, guint index) {
    GList* children = gtk_container_get_children(GTK_CONTAINER(container));
    auto* child = static_cast<GtkWidget*>(g_list_nth_data(children, index));
    g_list_free(children);
    return child;
}

guint ChildCount(GtkWidget* container) {
    GList* children = gtk_container_get_children(GTK_CONTAINER(container));
    const guint count = g_list_length(children);
    g_list_free(children);
    return count;
}

// The drawing area's pixels as the display holds them match the frame.
bool DisplayShows(GtkWidget* area, const std::function<uint32_t(int32_t, int32_t)>& expected) {
    GdkWindow* window = gtk_widget_get_window(area);
    // An area that is not realized has no window yet; the answer false lets WaitFor try again.
    if (window == nullptr) return false;
    GdkPixbuf* pixbuf = gdk_pixbuf_get_from_window(window, 0, 0, kWidth, kHeight);
    if (pixbuf == nullptr) return false;
    const guchar* pixels = gdk_pixbuf_get_pixels(pixbuf);
    const int rowBytes = gdk_pixbuf_get_rowstride(pixbuf);
    // A pixel may take three or four bytes and rows may be padded, so the loop steps by the
    // channel count and the row stride the pixbuf reports.
    const int channels = gdk_pixbuf_get_n_channels(pixbuf);
    bool same = true;
    for (int32_t y = 0; y < kHeight && same; ++y) {
        for (int32_t x = 0; x < kWidth && same; ++x) {
            const guchar* p = pixels + y * rowBytes + x * channels;
            const uint32_t rgb =
                static_cast<uint32_t>(p[0]) << 16 | static_cast<uint32_t>(p[1]) << 8 | p[2];
            // The mask drops the frame's top byte: the pattern's 0xFF04055A is compared as
            // 0x04055A. The first difference ends both loops, and the pixbuf is still released
            // below.
            same = rgb == (expected(x, y) & 0xFFFFFFu);
        }
    }
    g_object_unref(pixbuf);
    return same;
}

// Hands a widget an input event as the display would, and frees it.
void Send(GtkWidget* widget, GdkEvent* event) {
    // The widget's handlers run inside this call, so the checks read the client's events straight
    // after sending, with no wait.
    gtk_widget_event(widget, event);
    gdk_event_free(event);
}

GdkEvent* KeyEvent(GtkWidget* toplevel, GdkEventType type, guint keyval, guint state) {
    GdkEvent* event = gdk_event_new(type);
    // Freeing an event also drops its reference to the window, so the event takes one of its own;
    // without it each sent event would release a reference held by someone else. The widget must
    // be realized.
    event->key.window = GDK_WINDOW(g_object_ref(gtk_widget_get_window(toplevel)));
    event->key.keyval = keyval;
    event->key.state = state;
    return event;
}

GdkEvent* ButtonEvent(GtkWidget* area, GdkEventType type, guint button, guint state) {
    GdkEvent* event = gdk_event_new(type);
    event->button.window = GDK_WINDOW(g_object_ref(gtk_widget_get_window(area)));
    event->button.button = button;
    event->button.state = state;
    // The fraction is deliberate input: CheckInput expects the client to get the whole pixel 10.
    event->button.x = 10.5;
    event->button.y = 20.0;
    return event;
}

// Each number is followed by a space, the last one too, so the expected strings end in a space:
// three events of kinds 4, 4 and 3 give "4 4 3 ".
std::string Kinds(const std::vector<UiEvent>& events) {
    std::string kinds;
    for (const UiEvent& event : events) kinds += std::to_string(event.kind) + " ";
    return kinds;
}

// Keys, buttons, the pointer and the wheel, from the desktop's events to the client's.
void CheckInput(SmokeClient& client, GtkWidget* toplevel, GtkWidget* area) {
    client.events.clear();
    // The second shift press carries the shift mask already, as a repeated press of a held key
    // does, and must add no event. The six expected kinds are the shift press, the press of A, its
    // character, the two releases and the press of 5 with Alt; B with Alt gives nothing.
    Send(toplevel, KeyEvent(toplevel, GDK_KEY_PRESS, GDK_KEY_Shift_L, 0));
    Send(toplevel, KeyEvent(toplevel, GDK_KEY_PRESS, GDK_KEY_Shift_L, GDK_SHIFT_MASK));
    Send(toplevel, KeyEvent(toplevel, GDK_KEY_PRESS, GDK_KEY_A, GDK_SHIFT_MASK));
    Send(toplevel, KeyEvent(toplevel, GDK_KEY_RELEASE, GDK_KEY_A, GDK_SHIFT_MASK));
    Send(toplevel, KeyEvent(toplevel, GDK_KEY_RELEASE, GDK_KEY_Shift_L, GDK_SHIFT_MASK));
    Send(toplevel, KeyEvent(toplevel, GDK_KEY_PRESS, GDK_KEY_b, GDK_MOD1_MASK));
    Send(toplevel, KeyEvent(toplevel, GDK_KEY_RELEASE, GDK_KEY_b, GDK_MOD1_MASK));
    Send(toplevel, KeyEvent(toplevel, GDK_KEY_PRESS, GDK_KEY_5, GDK_MOD1_MASK));
    Check(Kinds(client.events) == "4 4 3 4 4 4 ",
          "keys: one shift press, a letter with its character, no alt letter, alt digits");
    // The indexes below hold only for the full sequence; with fewer events they would read past
    // the end, and the check above has reported that already.
    if (client.events.size() == 6) {
        const UiEvent& letter = client.events[1];
        Check(letter.keyCode == KeyLetterA && letter.modifiers == ModifierShift &&
                  client.events[2].character == 'A' && client.events[5].keyCode == 53,
              "key codes, modifiers and characters");
    }

    client.events.clear();
    // GDK's state tells what was held before the event. The press therefore carries no button
    // mask, yet the client must see the left button down; the release still carries the mask, yet
    // the client must see no button.
    Send(area, ButtonEvent(area, GDK_BUTTON_PRESS, 1, GDK_SHIFT_MASK));
    Send(area, ButtonEvent(area, GDK_BUTTON_RELEASE, 1, GDK_BUTTON1_MASK));
    Send(area, ButtonEvent(area, GDK_BUTTON_PRESS, 2, 0));  // the middle button: no event
    Send(area, ButtonEvent(area, GDK_2BUTTON_PRESS, 3, 0));
    GdkEvent* motion = gdk_event_new(GDK_MOTION_NOTIFY);
    motion->motion.window = GDK_WINDOW(g_object_ref(gtk_widget_get_window(area)));
    motion->motion.x = 30.0;
    motion->motion.y = 40.0;
    // Alt is held along with Control, but the client's modifiers must show Control alone.
    motion->motion.state = GDK_CONTROL_MASK | GDK_MOD1_MASK;
    Send(area, motion);
    GdkEvent* scroll = gdk_event_new(GDK_SCROLL);
    scroll->scroll.window = GDK_WINDOW(g_object_ref(gtk_widget_get_window(area)));
    scroll->scroll.direction = GDK_SCROLL_DOWN;
    Send(area, scroll);
    // The three 2s are the left press, its release and the right double click; 1 is the move and
    // 13 the wheel.
    Check(Kinds(client.events) == "2 2 2 1 13 ", "buttons, the pointer and the wheel");
    if (client.events.size() == 5) {
        const UiEvent& press = client.events[0];
        Check(press.action == MouseActionDown && press.button == MouseButtonLeft &&
                  press.buttons == MouseButtonLeft && press.modifiers == ModifierShift &&
                  press.point.x == 10 && press.point.y == 20,
              "a button press");
        Check(client.events[1].action == MouseActionUp && client.events[1].buttons == 0 &&
                  client.events[2].action == MouseActionDoubleClick &&
                  client.events[2].button == MouseButtonRight,
              "a release and a double click");
        Check(client.events[3].modifiers == ModifierControl && client.events[3].point.x == 30 &&
                  client.events[4].notches == -1,
              "a move without alt, a wheel notch towards the user");
    }
    // The move set the cursor the client asks for on the area.
    Check(gdk_window_get_cursor(gtk_widget_get_window(area)) != nullptr,
          "the client's cursor is set on the drawing area");
}

// Takes each key symbol through both steps a key press needs, symbol to virtual key and virtual
// key to key code, and counts a symbol without a virtual key as KeyNone.
void CheckKeys() {
    struct Case {
        uint32_t keyval;
        int32_t keyCode;
    };
    // The cases cover where keys part or merge: the keypad's Left has a code of its own while its
    // Enter and Page Down have none, and the right Control differs from the left while the right
    // Shift gives plain KeyShift.
    constexpr Case kCases[] = {
        {GDK_KEY_a, KeyLetterA},
        {GDK_KEY_Z, 90},
        {GDK_KEY_7, 55},
        {GDK_KEY_F12, KeyF1 + 11},
        {GDK_KEY_Left, KeyLeft},
        {GDK_KEY_KP_Left, KeyPadLeft},
        {GDK_KEY_Control_R, KeyRightControl},
        {GDK_KEY_Control_L, KeyControl},
        {GDK_KEY_Shift_R, KeyShift},
        {GDK_KEY_Return, KeyEnter},
        {GDK_KEY_KP_Enter, KeyNone},
        {GDK_KEY_Page_Down, KeyPageDown},
        {GDK_KEY_KP_Page_Down, KeyNone},
        {GDK_KEY_Delete, KeyDelete},
        {GDK_KEY_space, KeySpace},
    };
    bool same = true;
    for (const Case& c : kCases) {
        // Both outputs start afresh for each case, so no case sees the values of the one before
        // it.
        int32_t virtualKey = 0;
        bool extended = false;
        const int32_t code = VirtualKeyFromKeySymbol(c.keyval, &virtualKey, &extended)
                                 ? KeyCodeFromVirtualKey(virtualKey, extended)
                                 : KeyNone;
        // Each wrong key is printed, but the whole table counts as one check.
        if (code != c.keyCode) {
            std::printf("key 0x%X gives %d, not %d\n", c.keyval, code, c.keyCode);
            same = false;
        }
    }
    int32_t virtualKey = 0;
    bool extended = false;
    Check(same && !VirtualKeyFromKeySymbol(GDK_KEY_eacute, &virtualKey, &extended),
          "the key table");
    // This lookup tells left from right for modifier keys and gives 0 for any other key, such as a
    // letter.
    Check(SidedVirtualKeyFromKeySymbol(GDK_KEY_Alt_R) == VkRightMenu &&
              SidedVirtualKeyFromKeySymbol(GDK_KEY_a) == 0,
          "the left and right modifier keys");
}

// The steps build on one another: the menu and input checks need the realized widgets of the shown
// window, and the close comes last because it destroys them.
void CheckWindow(GtkDesktop& desktop) {
    SmokeClient client;
    auto* window = static_cast<PixelWindow*>(NewPixelWindow(false));
    client.window = window;
    Check(!window->isClosed(), "the window has a system window");
    // The client is set before the window is shown, so that the first frame is already painted by
    // it.
    window->setClient(&client);
    window->setClientSize(kWidth, kHeight);
    window->setVisible(true);
    // Here the window's handle is its GTK toplevel, whose only child is a box with the menu bar
    // first and the drawing area second.
    auto* toplevel = static_cast<GtkWidget*>(window->hwnd());
    GtkWidget* box = gtk_bin_get_child(GTK_BIN(toplevel));
    GtkWidget* menuBar = ChildAt(box, 0);
    GtkWidget* area = ChildAt(box, 1);
    bool destroyed = false;
    // The plus sign turns the lambda, which captures nothing, into a plain function pointer that
    // G_CALLBACK can cast; the flag's address therefore travels as the user data.
    g_signal_connect(toplevel, "destroy", G_CALLBACK(+[](GtkWidget*, gpointer flag) {
                         *static_cast<bool*>(flag) = true;
                     }),
                     &destroyed);

    // Size, painting and display settle at different moments, so all of them are tested together
    // in each round until they hold at once.
    Check(WaitFor(desktop,
                  [&] {
                      const WindowSize size = window->clientSize();
                      return client.renders > 0 && size.width == kWidth && size.height == kHeight &&
                             DisplayShows(area, PatternPixel);
                  }),
          "the frame painted from the buffer is on the display");
    client.solid = true;
    window->invalidate();
    Check(WaitFor(desktop,
                  [&] { return DisplayShows(area, [](int32_t, int32_t) { return kSolidColor; }); }),
          "an invalidated window paints its next frame");

    // The five are the menus of HostMenuBar; the window's own count and the widgets GTK draws are
    // compared separately.
    Check(window->menuCount() == 5 && ChildCount(menuBar) == 5, "the host's menu bar is drawn");
    // The item goes to menu 1, which is Edit, at position 0, with command 7; the checks below look
    // it up by these numbers.
    Check(window->insertMenuItem(L"&Play", false, false, 1, 0, 7) == Ok &&
              window->setMenuItemChecked(1, 0, true) == Ok,
          "menu items are inserted and checked");
    // The submenu is null when GTK was given no items for the menu, so each lookup from here on is
    // guarded. The ampersand of the text must have become GTK's underscore.
    GtkWidget* submenu = gtk_menu_item_get_submenu(GTK_MENU_ITEM(ChildAt(menuBar, 1)));
    GtkWidget* play = submenu != nullptr ? ChildAt(submenu, 0) : nullptr;
    Check(play != nullptr && std::string(gtk_menu_item_get_label(GTK_MENU_ITEM(play))) == "_Play",
          "the new item stands in its menu with its mnemonic");
    if (play != nullptr) {
        Check(GTK_IS_CHECK_MENU_ITEM(play) &&
                  gtk_check_menu_item_get_active(GTK_CHECK_MENU_ITEM(play)),
              "the checked item shows its mark");
        // Activating a check item makes GTK flip its mark. The last check of this block requires
        // the mark to be on all the same, as only the application may change it.
        gtk_menu_item_activate(GTK_MENU_ITEM(play));
        Check(!client.events.empty() && client.events.back().kind == UiEventCommand &&
                  client.events.back().commandId == 7,
              "choosing the item sends its command");
        Check(gtk_check_menu_item_get_active(GTK_CHECK_MENU_ITEM(play)),
              "choosing an item leaves its mark as the application set it");
    }

    CheckInput(client, toplevel, area);

    // The request is delivered from the main loop, not inside this call, hence the wait.
    // Afterwards the toplevel, the menu bar and the area must not be used again.
    gtk_window_close(GTK_WINDOW(toplevel));
    Check(WaitFor(desktop, [&] { return destroyed && desktop.systemWindowCount() == 0; }),
          "a close request the client answers with destroy closes the window");
    // The client is a local that outlives the window, so its events can still be read; the request
    // must be the last of them, with nothing sent after the destroy.
    Check(!client.events.empty() && client.events.back().kind == UiEventCloseRequest,
          "the close request reaches the client");
}

int ticks = 0;
// The first two ticks only count; the third stops the timer and then the loop, which keeps the
// count at exactly 3 for CheckTimers.
void Tick(WindowHandle, uint32_t, uintptr_t id, uint32_t) {
    if (++ticks < 3) return;
    DefaultWin32Api::instance().KillTimer(nullptr, id);
    RequestQuit();
}

void CheckTimers(GtkDesktop& desktop) {
    // The timer belongs to no window, so the returned id is the only handle by which it can be
    // stopped.
    const uintptr_t id = DefaultWin32Api::instance().SetTimer(nullptr, 0, 20, Tick);
    // Ends the loop should the timer never come.
    const guint guard = g_timeout_add(
        kWaitMs,
        +[](gpointer) -> gboolean {
            RequestQuit();
            // The guard removes itself when it fires, so its id is no longer valid after that.
            return G_SOURCE_REMOVE;
        },
        nullptr);
    desktop.runEventLoop();
    // Fewer than three ticks mean that the guard ended the loop: its source is gone and the timer
    // still runs. Otherwise Tick has stopped the timer and the guard is still pending. Each branch
    // removes just the one that is left.
    if (ticks < 3) {
        DefaultWin32Api::instance().KillTimer(nullptr, id);
    } else {
        g_source_remove(guard);
    }
    Check(ticks == 3, "the event loop pumps the timers until a quit request");
}

// What the dialog showed, and the file to choose in it.
struct DialogScript {
    // Read only for an open dialog; the script of the save dialog leaves it empty.
    std::string chooseFile;
    // In microseconds, so 5000 ms become 5000000. The time runs from the construction of the
    // script, which is why each one is made right before its dialog.
    gint64 giveUpAt = g_get_monotonic_time() + gint64{kWaitMs} * 1000;
    int filters = 0;
    std::string filter;
    std::string currentName;
};

// The dialog is created inside the calls under test, which do not hand it out, so it is found
// among the toplevels by type and visibility. Null means that none is showing yet.
GtkWidget* FileChooserDialog() {
    GtkWidget* dialog = nullptr;
    GList* toplevels = gtk_window_list_toplevels();
    for (GList* w = toplevels; w != nullptr; w = w->next) {
        auto* widget = static_cast<GtkWidget*>(w->data);
        if (GTK_IS_FILE_CHOOSER_DIALOG(widget) && gtk_widget_get_visible(widget)) dialog = widget;
    }
    g_list_free(toplevels);
    return dialog;
}

// Waits for the dialog to show, notes what it offers, chooses the file and accepts it, again on
// later ticks while the dialog is still there (a save dialog checks the name before it takes the
// answer); cancels it when that takes too long, so that the run never hangs. The caller removes
// the source once its dialog returned.
gboolean AnswerDialog(gpointer data) {
    auto* script = static_cast<DialogScript*>(data);
    const bool late = g_get_monotonic_time() > script->giveUpAt;
    GtkWidget* dialog = FileChooserDialog();
    if (dialog == nullptr) return G_SOURCE_CONTINUE;
    if (late) {
        // The source goes on even after a cancel, as its caller removes it by its user data in
        // every case.
        gtk_dialog_response(GTK_DIALOG(dialog), GTK_RESPONSE_CANCEL);
        return G_SOURCE_CONTINUE;
    }
    GtkFileChooser* chooser = GTK_FILE_CHOOSER(dialog);
    GSList* filters = gtk_file_chooser_list_filters(chooser);
    script->filters = static_cast<int>(g_slist_length(filters));
    // Only the list is freed; the filters in it belong to the chooser.
    g_slist_free(filters);
    GtkFileFilter* filter = gtk_file_chooser_get_filter(chooser);
    script->filter = filter != nullptr ? gtk_file_filter_get_name(filter) : "";
    if (gtk_file_chooser_get_action(chooser) == GTK_FILE_CHOOSER_ACTION_SAVE) {
        char* name = gtk_file_chooser_get_current_name(chooser);
        script->currentName = name != nullptr ? name : "";
        g_free(name);
    } else {
        // Setting the name takes effect later, so it is set on each tick and read back; accepting
        // before the two agree could return without the wanted file.
        gtk_file_chooser_set_filename(chooser, script->chooseFile.c_str());
        char* chosen = gtk_file_chooser_get_filename(chooser);
        const bool selected = chosen != nullptr && script->chooseFile == chosen;
        g_free(chosen);
        // The chooser selects the file once it has read the folder.
        if (!selected) return G_SOURCE_CONTINUE;
    }
    gtk_dialog_response(GTK_DIALOG(dialog), GTK_RESPONSE_ACCEPT);
    return G_SOURCE_CONTINUE;
}

// Widens each byte to one character without decoding: the bytes C3 A9 become the two characters
// 0x00C3 and 0x00A9, not one letter. The cast through unsigned char keeps bytes from 0x80 up from
// turning into huge values where char is signed.
std::wstring Utf8WcsOf(const std::string& bytes) {
    std::wstring text;
    for (const char c : bytes) text += static_cast<wchar_t>(static_cast<unsigned char>(c));
    return text;
}

// The desktop's file chooser, answered by a script: the filters offered, the chosen path back
// as UTF-8 bytes, the save dialog's name with the default extension added.
void CheckFileDialogs() {
    char* folder = g_dir_make_tmp("fw-dialog-XXXXXX", nullptr);
    if (folder == nullptr) {
        Check(false, "a folder for the file dialogs");
        return;
    }
    const std::string show = std::string(folder) + "/\xC3\xA9t\xC3\xA9.zes";
    // The open dialog can select only a file that exists; the save dialog below needs none.
    g_file_set_contents(show.c_str(), "()", -1, nullptr);
    // Label and pattern alternate, each ended by a backslash, so this text makes two file types,
    // of which the first, Shows, is preselected.
    constexpr wchar_t kFilter[] = L"Shows\\*.zes\\All files\\*.*\\";
    wchar_t buffer[512] = {};

    DialogScript open;
    open.chooseFile = show;
    // The call below returns only when its dialog is answered, so the answering source has to be
    // installed first and runs from the dialog's own loop.
    g_timeout_add(50, AnswerDialog, &open);
    Check(OpenFileDialog(buffer, 512, nullptr, kFilter, Utf8WcsOf(folder).c_str(), L"Open a show",
                         L"zes") == Ok &&
              std::wstring(buffer) == Utf8WcsOf(show),
          "the open dialog gives the chosen path as UTF-8 bytes");
    // A source left running would keep a pointer to this script and would answer the save dialog
    // with it as well.
    g_source_remove_by_user_data(&open);
    Check(open.filters == 2 && open.filter == "Shows", "the dialog offers both file types");

    DialogScript save;
    g_timeout_add(50, AnswerDialog, &save);
    Check(SaveFileDialog(buffer, 512, nullptr, kFilter, Utf8WcsOf(folder).c_str(), L"Save the show",
                         L"zes", L"F\x00C3\x00BCnf") == Ok &&
              std::wstring(buffer) == Utf8WcsOf(std::string(folder) + "/F\xC3\xBCnf.zes"),
          "the save dialog adds the default extension to the name");
    g_source_remove_by_user_data(&save);
    Check(save.currentName == "F\xC3\xBCnf", "the save dialog starts with the given name");

    // A folder can be removed only when it is empty, so the file goes first.
    g_remove(show.c_str());
    g_rmdir(folder);
    g_free(folder);
}

// CheckWindow relies on this bar: on its five menus and on Edit, at index 1, starting without
// items.
MenuBar HostMenuBar() {
    MenuBar menuBar;
    menuBar.appendMenu(L"&File", 0);
    menuBar.appendPopupItem(0, L"&About", kAboutItemId);
    menuBar.appendPopupItem(0, L"&Close", kCloseItemId);
    for (const wchar_t* text : {L"&Edit", L"&View", L"&Show", L"&Help"})
        menuBar.appendMenu(text, 0);
    return menuBar;
}

}  // namespace

int main() {
    // Line buffering gets each failure out as it is printed, even into a pipe, so the lines are
    // not lost if a later check crashes.
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    // The file chooser keeps its settings; a virtual display has no session to keep them in.
    g_setenv("GSETTINGS_BACKEND", "memory", FALSE);
    if (!GtkDesktop::initialize()) {
        std::printf("FAILED: no display to open\n");
        return 1;
    }
    GtkDesktop desktop(HostMenuBar(), L"Fireworks", L"Fireworks show player");
    // The checks create windows and dialogs without passing a desktop along, so it is registered
    // before the first of them.
    SetDesktop(&desktop);

    Check(PixelWindowUnitTest() == Ok, "the window menu test on a real window");
    // CheckWindow ends by waiting for a count of zero windows, so none may be left over from this
    // test.
    Check(WaitFor(desktop, [&] { return desktop.systemWindowCount() == 0; }),
          "the menu test's window is gone");
    CheckKeys();
    CheckWindow(desktop);
    CheckTimers(desktop);
    CheckFileDialogs();
    Check(desktop.loadCursor(CursorArrow) != nullptr && desktop.loadCursor(CursorHand) != nullptr,
          "the desktop has the arrow and hand cursors");

    // The desktop is a local of main, so the global pointer is cleared before it is destroyed.
    SetDesktop(nullptr);
    std::printf("%d checks, %d failed\n", checks, failures);
    return failures == 0 ? 0 : 1;
}
