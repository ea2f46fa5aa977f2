// PlayerWindow: the desktop's window of fireworks-player on GTK. The host stands between the
// window and the show as the plug-in stands between the page and the application: it builds the
// menu bar, runs the show's tick on a 10 ms timer, hands the show the window's input, and turns
// its own menu items (Play/Pause, and Quit with the window's close box) into the show's commands.
// Quitting with unsaved changes asks whether to save them first.
#include "PlayerWindow.h"

#include <gtk/gtk.h>

#include <cstdio>
#include <string>

#include "app/MenuCommands.h"
#include "platform/DesktopApi.h"
#include "platform/MenuBar.h"
#include "platform/PixelWindow.h"
#include "platform/PixelWindowClientApi.h"
#include "platform/gtk/GtkDesktop.h"
#include "player/PlayerArguments.h"
#include "player/PlayerShow.h"

namespace {

// The timer of the show, as the plug-in's.
constexpr guint kTickMs = 10;
constexpr int32_t kWidth = 1024;
constexpr int32_t kHeight = 640;
// The Play menu's Play/Pause, the host's own item.
constexpr int32_t kPlayPauseItemId = 107;

int32_t CommandItem(MenuCommandId id) {
    return MenuBar::kCommandIdBase + id;
}

MenuBar PlayerMenuBar() {
    MenuBar menuBar;
    menuBar.appendMenu(L"&File", 0);
    menuBar.appendPopupItem(0, L"&Open...", CommandItem(MenuCommandFileOpen));
    menuBar.appendPopupItem(0, L"&Save", CommandItem(MenuCommandFileSave));
    menuBar.appendPopupItem(0, L"Save &As...", CommandItem(MenuCommandFileSaveAs));
    menuBar.appendPopupItem(0, L"&Close", kCloseShowCommandId);
    menuBar.appendPopupItem(0, L"&Quit", kCloseItemId);
    menuBar.appendMenu(L"&Edit", 0);
    menuBar.appendPopupItem(1, L"&Undo", CommandItem(MenuCommandEditUndo));
    menuBar.appendPopupItem(1, L"&Redo", CommandItem(MenuCommandEditRedo));
    menuBar.appendPopupItem(1, L"Cu&t", CommandItem(MenuCommandEditCut));
    menuBar.appendPopupItem(1, L"&Copy", CommandItem(MenuCommandEditCopy));
    menuBar.appendPopupItem(1, L"&Paste", CommandItem(MenuCommandEditPaste));
    menuBar.appendPopupItem(1, L"Select &All", CommandItem(MenuCommandEditSelectAllVisible));
    menuBar.appendMenu(L"&Play", 0);
    menuBar.appendPopupItem(2, L"&Play/Pause", kPlayPauseItemId);
    menuBar.appendPopupItem(2, L"&Stop", CommandItem(MenuCommandFileStop));
    return menuBar;
}

enum class Answer { Save, Discard, Cancel };

Answer AskToSave(GtkWindow* parent) {
    GtkWidget* dialog =
        gtk_message_dialog_new(parent, GTK_DIALOG_MODAL, GTK_MESSAGE_QUESTION, GTK_BUTTONS_NONE,
                               "The show has unsaved changes. Save them?");
    gtk_dialog_add_buttons(GTK_DIALOG(dialog), "_Cancel", GTK_RESPONSE_CANCEL, "_Don't save",
                           GTK_RESPONSE_REJECT, "_Save", GTK_RESPONSE_ACCEPT, nullptr);
    const gint response = gtk_dialog_run(GTK_DIALOG(dialog));
    gtk_widget_destroy(dialog);
    if (response == GTK_RESPONSE_ACCEPT) return Answer::Save;
    if (response == GTK_RESPONSE_REJECT) return Answer::Discard;
    return Answer::Cancel;
}

// The window's client: the show's, with the host's items and the close request taken first.
class HostClient final : public PixelWindowClientApi {
public:
    HostClient(PlayerShow& show, PixelWindow& window) : show_(show), window_(window) {}

    void render(const Pixmap& pixmap) override { show_.pixelWindowClientApi()->render(pixmap); }
    int32_t cursorShape(int32_t modifiers, int32_t buttons, WindowPoint point) override {
        return show_.pixelWindowClientApi()->cursorShape(modifiers, buttons, point);
    }
    void onUiEvent(const UiEvent& event) override {
        if (event.kind == UiEventCloseRequest) {
            quitUnlessKept();
            return;
        }
        if (event.kind == UiEventCommand && event.commandId == kPlayPauseItemId) {
            show_.togglePlaying();
            return;
        }
        show_.pixelWindowClientApi()->onUiEvent(event);
    }

    // Quits, after asking to save unsaved changes; the show stays when that is cancelled or the
    // saving did not happen.
    void quitUnlessKept() {
        if (show_.hasUnsavedChanges()) {
            const Answer answer = AskToSave(GTK_WINDOW(window_.hwnd()));
            if (answer == Answer::Cancel) return;
            if (answer == Answer::Save) {
                show_.fireMenuEvent(MenuCommandFileSave);
                if (show_.hasUnsavedChanges()) return;
            }
        }
        RequestQuit();
    }

private:
    PlayerShow& show_;
    PixelWindow& window_;
};

gboolean Tick(gpointer data) {
    static_cast<PlayerShow*>(data)->tick();
    return G_SOURCE_CONTINUE;
}

gboolean QuitAfter(gpointer) {
    RequestQuit();
    return G_SOURCE_REMOVE;
}

// The show in the window until the window is closed; the exit code.
int RunShow(PixelWindow& window, const PlayerArguments& arguments, GtkDesktop& desktop) {
    PlayerShow show(&window);
    HostClient client(show, window);
    window.setClient(&client);
    window.setClientSize(kWidth, kHeight);
    window.setVisible(true);
    if (!arguments.showPath.empty()) {
        const std::string message = show.openShow(arguments.showPath);
        if (!message.empty()) {
            window.clearClient();
            std::fprintf(stderr, "fireworks-player: %s\n", message.c_str());
            return kExitFailed;
        }
        show.togglePlaying();
    }
    const guint tick = g_timeout_add(kTickMs, Tick, &show);
    guint quit = 0;
    if (arguments.quitAfterSeconds > 0.0) {
        quit = g_timeout_add(static_cast<guint>(arguments.quitAfterSeconds * 1000.0), QuitAfter,
                             nullptr);
    }
    desktop.runEventLoop();
    g_source_remove(tick);
    if (quit != 0 && g_main_context_find_source_by_id(nullptr, quit) != nullptr)
        g_source_remove(quit);
    // The window outlives the show, which draws into it to its end.
    window.clearClient();
    return 0;
}

}  // namespace

int RunPlayerWindow(const PlayerArguments& arguments) {
    if (!GtkDesktop::initialize()) {
        std::fprintf(stderr,
                     "fireworks-player: no display to open; --record records a show without one\n");
        return kExitFailed;
    }
    GtkDesktop desktop(PlayerMenuBar(), L"Fireworks Player",
                       L"fireworks-player: opens, plays and records fireworks shows");
    SetDesktop(&desktop);
    auto* window = static_cast<PixelWindow*>(NewPixelWindow(false));
    int status = kExitFailed;
    if (window->isClosed()) {
        std::fprintf(stderr, "fireworks-player: the window could not be made\n");
    } else {
        status = RunShow(*window, arguments, desktop);
    }
    window->destroy();
    desktop.handlePendingEvents();
    SetDesktop(nullptr);
    return status;
}
