// VideoWriterApi: the release that every writer shares.
#include "engine/video/VideoWriterApi.h"

void VideoWriterApi::release() {
    delete this;
}
