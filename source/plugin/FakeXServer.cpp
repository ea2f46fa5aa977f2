// FakeXServer: the kept pictures.
#include "plugin/FakeXServer.h"

#include "pixmaps/Pixel.h"
#include "plugin/PluginSeams.h"

// Takes the X server's place while it lives and copies each picture put, so a test can still read
// the pixels after the caller has reused its buffer.
FakeXServer::FakeXServer() {
    SetXServerOverride(this);
}

FakeXServer::~FakeXServer() {
    if (XServerOverride() == this) SetXServerOverride(nullptr);
}

uint32_t FakeXServer::keySymbol(void*, uint32_t keycode, uint32_t) {
    return keycode;
}

bool FakeXServer::putPicture(const XPaintTarget& target, const Pixmap& picture, WindowPoint at) {
    ++puts;
    lastTarget = target;
    lastAt = at;
    lastWidth = picture.width;
    lastHeight = picture.height;
    lastPixels.clear();
    for (int32_t y = 0; y < picture.height; ++y) {
        // Copied row by row, since a picture clipped from a wider buffer need not be contiguous.
        const uint32_t* row = picture.pixelAddress(0, y);
        lastPixels.insert(lastPixels.end(), row, row + picture.width);
    }
    return takesPictures;
}
