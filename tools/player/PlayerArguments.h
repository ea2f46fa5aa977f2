// PlayerArguments: the command line of fireworks-player. With a show (or none) the player opens
// its window; with --record it writes the show to a video file without a window. A command line
// that does not parse gives one line saying why, and the program exits with kExitBadArguments.
#pragma once

#include <cstdint>
#include <span>
#include <string>

#include "app/VideoRecording.h"

enum class PlayerMode { Window, Record, Help, Version };

// Exit codes of the program: a show that cannot be opened or recorded, a bad command line, and a
// recording ended by Ctrl-C (the shell's code for SIGINT).
inline constexpr int kExitFailed = 1;
inline constexpr int kExitBadArguments = 2;
inline constexpr int kExitInterrupted = 130;

struct PlayerArguments {
    // The recording's widths: multiples of 64, so the video's height, 9 / 16 of the width, is a
    // multiple of 4 as the AVI encoder's blocks need; up to the width of an 8K frame.
    static constexpr int32_t kWidthStep = 64;
    static constexpr int32_t kMaxWidth = 7680;
    static constexpr int32_t kDefaultWidth = VideoRecording::kDefaultWidth;
    static constexpr int32_t kMaxPosters = 100;
    // The video's name that sends PPM frames to standard output.
    static constexpr char kStandardOutput[] = "-";

    PlayerMode mode = PlayerMode::Window;
    // Empty in the window mode when no show is named.
    std::string showPath;
    // The recording: the video (an .avi or .ppm file, or kStandardOutput), its width, the seconds
    // of the show recorded (0 for all of it), the sound (a WAV file, empty for none) and the
    // posters (how many, into which folder).
    std::string videoPath;
    int32_t width = kDefaultWidth;
    double toSeconds = 0.0;
    std::string audioPath;
    int32_t posterCount = 0;
    std::string posterFolder;
    // The window closes by itself after this many seconds; 0 keeps it open.
    double quitAfterSeconds = 0.0;
};

struct ParsedPlayerArguments {
    PlayerArguments arguments;
    // Why the command line does not parse; empty when it does.
    std::string error;
};

// The arguments after the program's name.
[[nodiscard]] ParsedPlayerArguments ParsePlayerArguments(std::span<const std::string> arguments);

// The text of --help and the line of --version.
[[nodiscard]] const char* PlayerUsage();
[[nodiscard]] const char* PlayerVersion();
