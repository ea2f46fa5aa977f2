// PlayerWindow: not built yet.
#include "PlayerWindow.h"

#include <cstdio>

#include "player/PlayerArguments.h"

int RunPlayerWindow(const PlayerArguments&) {
    std::fprintf(stderr, "fireworks-player: the window is not built yet; use --record\n");
    return kExitFailed;
}
