// MsVideo1Encoder: our coder of MS Video 1 frames (the 16-bit variant) as an AVI file's packets.
// A frame of 32-bit pixels becomes RGB555, padded with black to multiples of 4 pixels (on the
// right and at the bottom; a picture is never cropped), and its 4 x 4 blocks are coded from the
// bottom block row up, each as MsVideo1Block decides. Every frame is a key frame: it reads
// nothing of the frames before it, so the frames of a stream can be coded in any order, on any
// thread, and give the same bytes. A fireworks frame is mostly flat black sky, so a block is
// first checked for one colour on the frame's own pixels, which costs a few vector
// instructions; only the others are converted and fitted.
#pragma once

#include <cstddef>
#include <cstdint>

class MsVideo1Encoder {
public:
    // How a block's pixels are read and checked: Scalar is the reference rule, and Simd (SSE2
    // where the build has it, else the same as Scalar) gives the same bytes for every frame.
    enum class Path { Scalar, Simd };

    // An encoder of frames of width x height pixels (positive; the caller checks that a video
    // may have the coded size).
    MsVideo1Encoder(int32_t width, int32_t height, Path path = Path::Simd);

    // The padded size the frames are coded at.
    [[nodiscard]] int32_t codedWidth() const { return codedWidth_; }
    [[nodiscard]] int32_t codedHeight() const { return codedHeight_; }
    // The most bytes one frame's code takes.
    [[nodiscard]] size_t maxFrameBytes() const;

    // Codes the frame's pixels (width x height 0x00RRGGBB words, the top row first, their top
    // byte ignored) into out, which has room for maxFrameBytes(); returns the bytes written.
    // The encoder keeps nothing of a frame, so several threads may code with it at once.
    size_t encode(const uint32_t* pixels, uint8_t* out) const;

private:
    int32_t width_;
    int32_t height_;
    int32_t codedWidth_;
    int32_t codedHeight_;
    Path path_;
};

// Width or height rounded up to the multiple of 4 that frames are coded at.
int32_t RoundUpTo4(int32_t n);
