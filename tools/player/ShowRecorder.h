// ShowRecorder: a show recorded without a window, as fireworks-player --record does it: the show
// file opened in the application without a window, recorded from its start through the engine's
// recording (the video, and the sound when asked), the progress on the message stream, and the
// posters rendered at evenly spaced moments of the show once the video is done. A recording that
// is interrupted stops where it is, its files finished; one whose files cannot be written does
// not start, and one that fails leaves none of its files behind.
#pragma once

#include <csignal>
#include <cstdio>
#include <string>

struct PlayerArguments;

// The frame names of the posters: poster-01.jpg, poster-02.jpg and so on.
[[nodiscard]] std::string PosterFileName(int32_t index);

// Records as the arguments of the record mode say; the exit code: 0, kExitFailed with the
// message on the stream, or kExitInterrupted once interrupted was set. The sound card stays
// silent throughout.
int RecordShow(const PlayerArguments& arguments, std::FILE* messages,
               const volatile std::sig_atomic_t& interrupted);
