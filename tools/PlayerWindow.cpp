// PlayerWindow: the desktop's window of fireworks-player on GTK: the menu bar of the host's items
// and the application's commands, the application's tick on a 10 ms timer as the plug-in's timer
// runs it, and the host's dialogs as the desktop's. The PlayerHost holds the application in the
// window.
#include "PlayerWindow.h"

#include <gtk/gtk.h>

#include <cstdio>
#include <string>

#include "GtkPlayerDialogs.h"
#include "platform/DesktopApi.h"
#include "platform/PixelWindow.h"
#include "platform/gtk/GtkDesktop.h"
#include "player/PlayerArguments.h"
#include "player/PlayerHost.h"
#include "player/PlayerMenus.h"

namespace {

// The timer of the show, as the plug-in's. It gives way to the desktop's input and drawing, so
// that a tick that takes long (one that records ten frames of a video) never leaves the window
// or a dialog undrawn.
constexpr guint kTickMs = 10;
constexpr gint kTickPriority = G_PRIORITY_DEFAULT_IDLE;
constexpr int32_t kWidth = 1024;
constexpr int32_t kHeight = 640;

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
    GtkPlayerDialogs dialogs(GTK_WINDOW(window.hwnd()));
    PlayerHost host(
        &window, dialogs, [] { RequestQuit(); }, stderr);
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
    const guint tick = g_timeout_add_full(kTickPriority, kTickMs, Tick, &host, nullptr);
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
