// DemoTestFrame: the real frame of the demo show that the MS Video 1 coder's tests and benchmark
// code, read from data/unitTest/DemoFrame.png (made by make-demo-frame).
#pragma once

#include <cstdint>
#include <vector>

struct DemoTestFrame {
    static constexpr int32_t kWidth = 1280;
    static constexpr int32_t kHeight = 720;
    // kWidth x kHeight 0x00RRGGBB pixels, the top row first; empty when the image cannot be read.
    std::vector<uint32_t> pixels;

    // Reads the image of the data directory.
    DemoTestFrame();
};
