// AviReadBack: an AVI file read back through FFmpeg's demuxer and decoder, for the tests of
// the video writers: what the headers say, every packet, and each frame decoded to RGB555.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

class AviReadBack {
public:
    // Reads the whole file; isOpen() tells whether the demuxer took it.
    explicit AviReadBack(const std::string& path);

    [[nodiscard]] bool isOpen() const { return open_; }
    // The first stream's codec name ("msvideo1"), its four-character tag ("MSVC"), its size
    // and its time base (seconds a frame, as a fraction).
    [[nodiscard]] const std::string& codecName() const { return codecName_; }
    [[nodiscard]] const std::string& codecTag() const { return codecTag_; }
    [[nodiscard]] int32_t width() const { return width_; }
    [[nodiscard]] int32_t height() const { return height_; }
    [[nodiscard]] int32_t timeBaseNumerator() const { return timeBaseNumerator_; }
    [[nodiscard]] int32_t timeBaseDenominator() const { return timeBaseDenominator_; }
    // The frame count the file's header states (0 when the header was never completed), the
    // packets read and those flagged as key frames.
    [[nodiscard]] int32_t headerFrameCount() const { return headerFrameCount_; }
    [[nodiscard]] int32_t packetCount() const { return packetCount_; }
    [[nodiscard]] int32_t keyPacketCount() const { return keyPacketCount_; }
    // The frames that decoded, in order.
    [[nodiscard]] int32_t frameCount() const { return static_cast<int32_t>(frames_.size()); }
    // A decoded pixel as 0RRRRRGGGGGBBBBB; 0xFFFF outside the frames.
    [[nodiscard]] uint32_t rgb555At(int32_t frame, int32_t x, int32_t y) const;

private:
    bool open_ = false;
    std::string codecName_;
    std::string codecTag_;
    int32_t width_ = 0;
    int32_t height_ = 0;
    int32_t timeBaseNumerator_ = 0;
    int32_t timeBaseDenominator_ = 0;
    int32_t headerFrameCount_ = 0;
    int32_t packetCount_ = 0;
    int32_t keyPacketCount_ = 0;
    std::vector<std::vector<uint16_t>> frames_;
};
