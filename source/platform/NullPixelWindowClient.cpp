// NullPixelWindowClient: the shared instance and its fill.
#include "platform/NullPixelWindowClient.h"

#include "pixmaps/Pixel.h"

NullPixelWindowClient& NullPixelWindowClient::instance() {
    static NullPixelWindowClient client;
    return client;
}

void NullPixelWindowClient::render(const Pixmap& pixmap) {
    pixmap.fill(kColor);
}
