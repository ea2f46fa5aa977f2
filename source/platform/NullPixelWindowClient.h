// NullPixelWindowClient: a window client that paints the window dark grey and ignores the rest;
// the window tests attach it to the windows they make.
#pragma once

#include <cstdint>

#include "platform/PixelWindowClientApi.h"

class NullPixelWindowClient : public PixelWindowClientApi {
public:
    static constexpr uint32_t kColor = 0x303030;

    // The shared client, made on first use.
    static NullPixelWindowClient& instance();

    void render(const Pixmap& pixmap) override;
};
