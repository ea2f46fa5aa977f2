// PlayerWindow: the desktop's window of fireworks-player on GTK: the menu bar of the application's
// commands and the host's items, the application's tick on a 10 ms timer as the plug-in's timer
// runs it, and the question to save before quitting as a dialog of the desktop. The PlayerHost
// holds the application in the window.
#include "PlayerWindow.h"

#include <gtk/gtk.h>

#include <cstdio>
#include <string>

#include "app/MenuCommands.h"
#include "platform/DesktopApi.h"
#include "platform/MenuBar.h"
#include "platform/PixelWindow.h"
#include "platform/gtk/GtkDesktop.h"
#include "player/PlayerArguments.h"
#include "player/PlayerHost.h"

namespace {

// The timer of the show, as the plug-in's.
constexpr guint kTickMs = 10;
constexpr int32_t kWidth = 1024;
constexpr int32_t kHeight = 640;

int32_t CommandItem(MenuCommandId id) {
    return MenuBar::kCommandIdBase + id;
}

MenuBar PlayerMenuBar() {
    MenuBar menuBar;
    menuBar.appendMenu(L"&File", 0);
    menuBar.appendPopupItem(0, L"&Open...", CommandItem(MenuCommandFileOpen));
    menuBar.appendPopupItem(0, L"&Save", CommandItem(MenuCommandFileSave));
    menuBar.appendPopupItem(0, L"Save &As...", CommandItem(MenuCommandFileSaveAs));
    menuBar.appendPopupItem(0, L"Make &Video...", CommandItem(MenuCommandFileMakeVideo));
    menuBar.appendPopupItem(0, L"&Import Cue Markers from WAV File...",
                            CommandItem(MenuCommandShowImportCueMarkersFromWavFile));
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
    menuBar.appendPopupItem(2, L"&Play/Pause", kPlayPauseCommandId);
    menuBar.appendPopupItem(2, L"&Stop", CommandItem(MenuCommandFileStop));
    // The application checks the play mode that is on.
    menuBar.appendPopupItem(2, L"&Looping", CommandItem(MenuCommandFileLooping));
    menuBar.appendPopupItem(2, L"&One-shot", CommandItem(MenuCommandFileOneShot));
    // The application lists its open shows in the last menu.
    menuBar.appendMenu(L"S&hows", 0);
    return menuBar;
}

using Answer = PlayerHost::Answer;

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

gboolean Tick(gpointer data) {
    static_cast<PlayerHost*>(data)->tick();
    return G_SOURCE_CONTINUE;
}

gboolean QuitAfter(gpointer) {
    RequestQuit();
    return G_SOURCE_REMOVE;
}

// The application in the window until the window is closed; the exit code.
int RunShow(PixelWindow& window, const PlayerArguments& arguments, GtkDesktop& desktop) {
    PlayerHost host(
        &window, [&window] { return AskToSave(GTK_WINDOW(window.hwnd())); }, [] { RequestQuit(); });
    if (!host.started()) {
        std::fprintf(stderr, "fireworks-player: the show engine could not be started\n");
        return kExitFailed;
    }
    window.setClientSize(kWidth, kHeight);
    window.setVisible(true);
    if (!arguments.showPath.empty()) {
        const std::string message = host.openShow(arguments.showPath);
        if (!message.empty()) {
            std::fprintf(stderr, "fireworks-player: %s\n", message.c_str());
            return kExitFailed;
        }
        host.togglePlaying();
    }
    const guint tick = g_timeout_add(kTickMs, Tick, &host);
    guint quit = 0;
    if (arguments.quitAfterSeconds > 0.0) {
        quit = g_timeout_add(static_cast<guint>(arguments.quitAfterSeconds * 1000.0), QuitAfter,
                             nullptr);
    }
    desktop.runEventLoop();
    g_source_remove(tick);
    if (quit != 0 && g_main_context_find_source_by_id(nullptr, quit) != nullptr)
        g_source_remove(quit);
    return 0;
}

// Without a session bus the desktop's settings cannot be kept, and every file dialog would say so
// on the terminal; they are kept in memory for the run instead.
void KeepSettingsInMemoryWithoutASessionBus() {
    const char* runtime = g_getenv("XDG_RUNTIME_DIR");
    const bool bus = g_getenv("DBUS_SESSION_BUS_ADDRESS") != nullptr ||
                     (runtime != nullptr &&
                      g_file_test((std::string(runtime) + "/bus").c_str(), G_FILE_TEST_EXISTS));
    if (!bus) g_setenv("GSETTINGS_BACKEND", "memory", FALSE);
}

}  // namespace

int RunPlayerWindow(const PlayerArguments& arguments) {
    KeepSettingsInMemoryWithoutASessionBus();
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
