// FfmpegError: the text of an FFmpeg error code, as the video writers report it.
#pragma once

#include <string>

std::string FfmpegErrorText(int code);
