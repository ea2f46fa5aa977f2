// VideoWriterApi: the release that every writer shares.
#include "engine/VideoWriterApi.h"

void VideoWriterApi::release() {
    delete this;
}
