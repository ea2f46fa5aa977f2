// PlayerWindow: the show played in a window of the desktop.
#pragma once

struct PlayerArguments;

// Opens the window with the show of the arguments (an empty show without one) and runs it until
// it is closed; the exit code.
int RunPlayerWindow(const PlayerArguments& arguments);
