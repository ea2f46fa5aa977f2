// FakeXServer: the X server of the plug-in self-tests and of the event handler's fuzz target,
// installed as the plug-in's override for as long as it lives. Every key's symbol is its keycode,
// so that a test names the key it means by its symbol; a picture put into a drawable is kept,
// pixels and all, with the target and the place, as the last one.
#pragma once

#include <cstdint>
#include <vector>

#include "plugin/XServerApi.h"

class FakeXServer : public XServerApi {
public:
    FakeXServer();
    FakeXServer(const FakeXServer&) = delete;
    FakeXServer& operator=(const FakeXServer&) = delete;
    ~FakeXServer() override;

    uint32_t keySymbol(void* display, uint32_t keycode, uint32_t state) override;
    // Keeps the picture and answers takesPictures.
    bool putPicture(const XPaintTarget& target, const Pixmap& picture, WindowPoint at) override;

    bool takesPictures = true;
    int32_t puts = 0;
    XPaintTarget lastTarget;
    WindowPoint lastAt;
    int32_t lastWidth = 0;
    int32_t lastHeight = 0;
    // The last picture's pixels, row after row.
    std::vector<uint32_t> lastPixels;
};
