// fireworks-player: opens, plays and records a show.
//
//   fireworks-player [--quit-after SECONDS] [SHOW.zes]
//   fireworks-player --record OUT.avi|OUT.ppm|- [--width W] [--to SECONDS] [--audio OUT.wav]
//                    [--posters N FOLDER] SHOW.zes
//
// Without --record the show plays in a window of the desktop; with it the show is recorded
// without one, so no display is needed. The process-wide objects are built before anything else
// and released at the end. The data directory (the definition library, the sounds, the icons)
// is FIREWORKS_DATA_DIR when set, else the folder named data found from the program's folder.
#include <csignal>
#include <cstdio>
#include <string>
#include <vector>

#include "GlobalObjects.h"
#include "PlayerWindow.h"
#include "platform/DataDirectory.h"
#include "platform/LogFile.h"
#include "player/PlayerArguments.h"
#include "player/ShowRecorder.h"
#include "player/TerminalLog.h"
#include "values/Log.h"

namespace {

volatile std::sig_atomic_t interrupted = 0;

// Ctrl-C ends the recording at its next step, which finishes the files.
void Interrupt(int) {
    interrupted = 1;
}

// The window, or the recording without one.
int RunMode(const PlayerArguments& arguments) {
    if (arguments.mode == PlayerMode::Window) return RunPlayerWindow(arguments);
    std::signal(SIGINT, Interrupt);
    // A reader of the frames that goes away makes the writing fail, which ends the recording
    // with its message instead of killing the process.
    std::signal(SIGPIPE, SIG_IGN);
    return RecordShow(arguments, stderr, interrupted);
}

int Run(const PlayerArguments& arguments) {
    if (FindDataDirectory() != Ok) {
        std::fprintf(stderr,
                     "fireworks-player: no data directory found (set FIREWORKS_DATA_DIR to name "
                     "one)\n");
        return kExitFailed;
    }
    // The run's log file under the data directory's log folder, as the plug-in keeps one; the
    // terminal gets only its warnings.
    OpenLogFile();
    const LogLineSinkApi* file = InstalledLogLineSink();
    const TerminalLog terminal(file, stderr);
    SetLogLineSink(&terminal);
    SetLogConsole(false);
    const int status = RunMode(arguments);
    SetLogLineSink(file);
    return status;
}

}  // namespace

int main(int argc, char** argv) {
    const std::vector<std::string> words(argv + 1, argv + argc);
    const ParsedPlayerArguments parsed = ParsePlayerArguments(words);
    if (!parsed.error.empty()) {
        std::fprintf(stderr, "fireworks-player: %s (fireworks-player --help tells more)\n",
                     parsed.error.c_str());
        return kExitBadArguments;
    }
    if (parsed.arguments.mode == PlayerMode::Help) {
        std::fputs(PlayerUsage(), stdout);
        return 0;
    }
    if (parsed.arguments.mode == PlayerMode::Version) {
        std::printf("%s\n", PlayerVersion());
        return 0;
    }
    ConstructGlobalObjects(nullptr);
    const int status = Run(parsed.arguments);
    DestroyGlobalObjects();
    return status;
}
