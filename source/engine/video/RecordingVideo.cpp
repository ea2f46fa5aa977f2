// RecordingVideo: the writer, the frame and the images of a recording, and the composition of
// each video frame.
#include "engine/video/RecordingVideo.h"

#include <algorithm>

#include "engine/video/MultiFormatVideoWriterApi.h"
#include "engine/video/VideoWriterApi.h"
#include "platform/DataDirectory.h"
#include "rendering/ImageFile.h"

namespace {

constexpr uint32_t kOpaque = 255;
// Blit modes of the pixmaps: the logo blends by its own alpha and leaves its black canvas out,
// the titles blend with the fade's alpha, copies are plain.
constexpr int32_t kBlendByAlpha = 1;
constexpr int32_t kCopy = 3;
constexpr int32_t kBlendWithFixedAlpha = 9;

// The JPEG file of the data directory's folder; empty when it cannot be read or decoded, or when
// the name would lead out of the data directory.
Pixmap LoadImage(const wchar_t* folder, const wchar_t* name) {
    wchar_t path[kDataDirectoryCapacity];
    Pixmap image;
    if (ImagePathFromShowName(path, kDataDirectoryCapacity, folder, name) != Ok) return image;
    if (NewPixmapFromJpgFile(path, &image) != Ok) return Pixmap{};
    return image;
}

// The image scaled to the width, its height in proportion (at least a row); empty when it cannot
// be scaled.
Pixmap ScaledToWidth(const Pixmap& image, int32_t width) {
    if (image.pixels == nullptr) return Pixmap{};
    const int64_t height = std::max<int64_t>(int64_t{image.height} * width / image.width, 1);
    Pixmap scaled;
    if (height > kMaxImagePixels ||
        NewScaledPixmap(image, width, static_cast<int32_t>(height), &scaled) != Ok) {
        return Pixmap{};
    }
    return scaled;
}

// A logo of the logo frame's size is scaled as it is; any other image is put in the bottom right
// corner of a black logo frame first, so it lands in the video's corner.
Pixmap NewLogo(const wchar_t* folder, const wchar_t* name, int32_t width) {
    Pixmap image = LoadImage(folder, name);
    if (image.pixels == nullptr) return image;
    if (image.width != RecordingVideo::kLogoWidth || image.height != RecordingVideo::kLogoHeight) {
        Pixmap canvas;
        const Result placed =
            NewPixmapWithCornerImage(image, RecordingVideo::kLogoWidth, RecordingVideo::kLogoHeight,
                                     0, CornerBottomRight, RecordingVideo::kLogoMargin, &canvas);
        image.release();
        if (placed != Ok) return Pixmap{};
        image = canvas;
    }
    Pixmap logo = ScaledToWidth(image, width);
    image.release();
    return logo;
}

// A title scaled to the width; one lower than the frame stands centred on black of the frame's
// height.
Pixmap NewTitle(const wchar_t* folder, const wchar_t* name, int32_t width, int32_t frameHeight) {
    Pixmap image = LoadImage(folder, name);
    Pixmap title = ScaledToWidth(image, width);
    image.release();
    if (title.pixels == nullptr || title.height >= frameHeight) return title;
    Pixmap canvas = Pixmap::create(width, frameHeight);
    title.blit(canvas, 0, (frameHeight - title.height) / 2, kCopy);
    title.release();
    return canvas;
}

// Blended onto the band, centred on its height.
void BlendCentred(const Pixmap& image, const Pixmap& band, uint32_t alpha) {
    image.blitAdjusted(band, 0, (band.height - image.height) / 2, alpha, kBlendWithFixedAlpha);
}

void BlendLogo(const Pixmap& logo, const Pixmap& band) {
    logo.blit(band, 0, (band.height - logo.height) / 2, kBlendByAlpha);
}

}  // namespace

void RecordingVideo::WriterReleaser::operator()(VideoWriterApi* writer) const {
    writer->release();
}

int32_t RecordingVideo::frameHeightFor(int32_t width) {
    return static_cast<int32_t>((int64_t{width} * 9 + 14) / 15);
}

int32_t RecordingVideo::videoHeightFor(int32_t width) {
    return static_cast<int32_t>(int64_t{width} * 9 / 16);
}

int32_t RecordingVideo::openingFadeStart(int32_t openingFrames) {
    return openingFrames - std::min(openingFrames, kOpeningFadeFrames);
}

std::unique_ptr<RecordingVideo> RecordingVideo::open(const wchar_t* path, int32_t width) {
    Pixmap frame = Pixmap::create(width, frameHeightFor(width));
    if (frame.pixels == nullptr) return nullptr;
    VideoWriterApi* writer = NewMultiFormatVideoWriterApi();
    if (writer->open(path, kFrameRate, width, videoHeightFor(width)) != Ok) {
        writer->release();
        frame.release();
        return nullptr;
    }
    return std::unique_ptr<RecordingVideo>(
        new RecordingVideo(writer, frame, videoHeightFor(width)));
}

RecordingVideo::RecordingVideo(VideoWriterApi* writer, Pixmap frame, int32_t videoHeight)
    : writer_(writer), frame_(frame), videoHeight_(videoHeight) {}

RecordingVideo::~RecordingVideo() {
    close();
}

void RecordingVideo::loadImages(const wchar_t* folder, const wchar_t* logo, bool useLogo,
                                const wchar_t* opening, bool withOpening, const wchar_t* closing,
                                bool withClosing) {
    releaseImages();
    if (logo != nullptr && useLogo) logo_ = NewLogo(folder, logo, frame_.width);
    if (opening != nullptr && withOpening) {
        opening_ = NewTitle(folder, opening, frame_.width, frame_.height);
    }
    if (closing != nullptr && withClosing) {
        closing_ = NewTitle(folder, closing, frame_.width, frame_.height);
    }
}

Pixmap RecordingVideo::view() const {
    return frame_.clipRect(0, (frame_.height - videoHeight_) / 2, frame_.width, videoHeight_);
}

void RecordingVideo::writeOpeningFrame(int32_t index, int32_t i, int32_t count) {
    const Pixmap band = view();
    BlendLogo(logo_, band);
    if (opening_.pixels == nullptr) {
        band.fill(0);
    } else {
        const int32_t fadeStart = openingFadeStart(count);
        const int32_t fade = count - fadeStart;
        const uint32_t alpha =
            i < fadeStart ? kOpaque : static_cast<uint32_t>((fade + fadeStart - i) * 255 / fade);
        BlendCentred(opening_, band, alpha);
    }
    write(index, band);
}

void RecordingVideo::writeShowFrame(int32_t index, bool last) {
    const Pixmap band = view();
    BlendLogo(logo_, band);
    if (last) {
        lastFrame_.release();
        lastFrame_ = NewPixmapCopy(frame_);
    }
    write(index, band);
}

void RecordingVideo::writeClosingFrame(int32_t index, int32_t i, int32_t count) {
    const int32_t fade = std::min(count, kClosingFadeFrames);
    if (i < fade && lastFrame_.pixels != nullptr) {
        lastFrame_.blit(frame_, 0, 0, kCopy);
    } else {
        frame_.fill(0);
    }
    const Pixmap band = view();
    if (closing_.pixels == nullptr) {
        band.fill(0);
    } else {
        const uint32_t alpha = i < fade ? static_cast<uint32_t>(i * 255 / fade) : kOpaque;
        BlendCentred(closing_, band, alpha);
    }
    write(index, band);
}

void RecordingVideo::write(int32_t index, const Pixmap& band) {
    if (failed_ || !writer_) return;
    failed_ = writer_->writeFrame(index, band) != Ok;
}

Result RecordingVideo::close() {
    Result closed = Ok;
    if (writer_) {
        closed = writer_->close();
        writer_.reset();
    }
    frame_.release();
    releaseImages();
    return failed_ || closed != Ok ? 1 : Ok;
}

void RecordingVideo::releaseImages() {
    logo_.release();
    opening_.release();
    closing_.release();
    lastFrame_.release();
}
