// RecordingVideo: the picture side of a show being recorded. It holds the writer the frames go
// to, the frame the show is rendered into and the title and logo images, and makes each frame of
// the video from them: the 16:9 band across the middle of the 5:3 rendered frame, with opening
// titles fading out over the show's first step, the show under its logo, and closing titles
// fading in over the last show frame. The show player decides what is rendered and when.
#pragma once

#include <cstdint>
#include <memory>

#include "maths/Common.h"
#include "pixmaps/Pixel.h"

class VideoWriterApi;

class RecordingVideo {
public:
    // One frame per simulation step.
    static constexpr int32_t kFrameRate = 20;
    // A logo is laid out for a frame of this size, then scaled to the video's.
    static constexpr int32_t kLogoWidth = 768;
    static constexpr int32_t kLogoHeight = 432;
    static constexpr int32_t kLogoMargin = 8;
    // The titles fade over this many frames at most: out at the end of the opening, in at the
    // start of the closing.
    static constexpr int32_t kOpeningFadeFrames = 8;
    static constexpr int32_t kClosingFadeFrames = 25;

    // For a width w (a multiple of 16) the show is rendered w x (9w + 14) / 15 (5:3, rounded up)
    // and the video is w x 9w / 16 (16:9).
    [[nodiscard]] static int32_t frameHeightFor(int32_t width);
    [[nodiscard]] static int32_t videoHeightFor(int32_t width);
    // From this opening frame on, the show's first step is beneath the fading title.
    [[nodiscard]] static int32_t openingFadeStart(int32_t openingFrames);

    // The writer that the file name chooses, opened for the width at the frame rate; null, with
    // nothing left open, when the frame cannot be had or the writer cannot open the file.
    [[nodiscard]] static std::unique_ptr<RecordingVideo> open(const wchar_t* path, int32_t width);
    RecordingVideo(const RecordingVideo&) = delete;
    RecordingVideo& operator=(const RecordingVideo&) = delete;
    // Closes the file when close was not called, so it gets its index all the same.
    ~RecordingVideo();

    // The JPEG images of the data directory's folder: the logo (when named and useLogo is set),
    // the opening and closing titles (when named and given frames). An image that cannot be read
    // or decoded, or whose name leads out of the data directory, stays empty, which leaves its
    // part of the video black.
    void loadImages(const wchar_t* folder, const wchar_t* logo, bool useLogo,
                    const wchar_t* opening, bool withOpening, const wchar_t* closing,
                    bool withClosing);

    // The frame the show is rendered into.
    [[nodiscard]] const Pixmap& frame() const { return frame_; }

    // Opening frame i of count, as frame index of the video. The frame holds black before the
    // fade start and the show's first step from it; the title covers it, fading out from there,
    // and without an opening title the frame is black.
    void writeOpeningFrame(int32_t index, int32_t i, int32_t count);
    // The rendered show frame under the logo; the last one is kept for the closing titles.
    void writeShowFrame(int32_t index, bool last);
    // Closing frame i of count: the title fades in over the last show frame, then stands on
    // black; without a closing title the frame is black.
    void writeClosingFrame(int32_t index, int32_t i, int32_t count);

    // Whether a frame could not be written; none is written after it.
    [[nodiscard]] bool failed() const { return failed_; }
    // Finishes the file (its index and frame count) and lets the writer go; 1 when a frame or
    // the file's end could not be written. What was written stays a readable file.
    Result close();

private:
    struct WriterReleaser {
        void operator()(VideoWriterApi* writer) const;
    };

    RecordingVideo(VideoWriterApi* writer, Pixmap frame, int32_t videoHeight);
    // The video's band of the frame.
    [[nodiscard]] Pixmap view() const;
    void write(int32_t index, const Pixmap& view);
    void releaseImages();

    std::unique_ptr<VideoWriterApi, WriterReleaser> writer_;
    Pixmap frame_;
    int32_t videoHeight_ = 0;
    Pixmap logo_;
    Pixmap opening_;
    Pixmap closing_;
    Pixmap lastFrame_;
    bool failed_ = false;
};
