// ScriptPlayer: recording the show as a video with its sound track, and the background image.
// The picture side (the writer, the frames and the title images) is the RecordingVideo; the
// player runs the show under it and records the sound through a SoundPlayer on the file device.
#include <algorithm>
#include <limits>
#include <memory>

#include "definitions/SobInstance.h"
#include "engine/LocalUserFile.h"
#include "engine/ScriptPlayer.h"
#include "engine/SoundPlayer.h"
#include "engine/video/RecordingVideo.h"
#include "pixmaps/Pixel.h"
#include "platform/DataDirectory.h"
#include "platform/Files.h"
#include "rendering/ImageFile.h"
#include "simulation/Simulator.h"
#include "values/Symbol.h"

namespace {

// The recording step writes up to this many frames per idle tick, so the page stays responsive.
constexpr int32_t kFramesPerRecordingTick = 10;
// Each frame of the video is this much of its sound.
constexpr int32_t kFrameMilliseconds = 50;
// Widths are multiples of this, from it on.
constexpr int32_t kWidthStep = 16;
// Without a picture the background is black of this size.
constexpr int32_t kBlackBackgroundSide = 32;

// The music is heard from the middle when picture and sound are recorded together; a recording
// of one alone keeps it to the right.
constexpr float kMusicPanWithPicture = 0.0f;
constexpr float kMusicPanAlone = 1.0f;

bool IsRecordableWidth(int32_t width) {
    return width >= kWidthStep && width % kWidthStep == 0 &&
           int64_t{width} * RecordingVideo::frameHeightFor(width) <= kMaxImagePixels;
}

// The background of the name: the JPEG file of the backgrounds folder, or black.
Pixmap NewBackgroundImage(const Symbol* name) {
    Pixmap image;
    if (name != nullptr && !IsLocalUserFile(name->name)) {
        wchar_t path[kDataDirectoryCapacity];
        if (ImagePathFromShowName(path, kDataDirectoryCapacity, L"backgrounds", name->name) == Ok &&
            NewPixmapFromJpgFile(path, &image) == Ok) {
            return image;
        }
    }
    return Pixmap::create(kBlackBackgroundSide, kBlackBackgroundSide);
}

}  // namespace

int32_t ScriptPlayer::startRecordingVideo(int32_t width, uint32_t frameCount,
                                          const wchar_t* videoPath, const wchar_t* audioPath,
                                          const wchar_t* logoImage, const wchar_t* closingImage,
                                          const wchar_t* openingImage, int32_t closingFrames,
                                          int32_t openingFrames, bool useLogo) {
    openingFrames = std::max(openingFrames, 0);
    closingFrames = std::max(closingFrames, 0);
    // Every frame of the video must have a number.
    const int64_t totalFrames = int64_t{openingFrames} + frameCount + closingFrames;
    if (frameCount == 0 || isRecording() || !IsRecordableWidth(width) ||
        totalFrames > std::numeric_limits<int32_t>::max()) {
        return 0;
    }
    std::unique_ptr<RecordingVideo> video;
    if (videoPath != nullptr) {
        video = RecordingVideo::open(videoPath, width);
        if (!video) return 0;
    }

    recording_ = {};
    recording_.deferredHibernating = simulator_->isHibernating();
    recording_.deferredTime = activeShowPlayheadPosition();
    // A stopped show stands at time 0, where the recording would never reach its end.
    const int32_t mode = updateMode_;
    if (mode == ScriptPlayerStop) setUpdateMode(ScriptPlayerPause);
    setHibernatingInternal(false);
    seek(0);
    recording_.deferredUpdateMode = mode == ScriptPlayerStop ? mode : updateMode_;
    recording_.savedViewWidth = simulator_->viewWidth();
    recording_.savedViewHeight = simulator_->viewHeight();
    // The rows kept for the timeline are not recorded: the scene fills the frame.
    recording_.savedBottomBarHeight = simulator_->bottomBarHeight();
    if (simulator_->setBottomBarHeight(0)) changed();
    setViewSize(width, RecordingVideo::frameHeightFor(width));
    recording_.recordFrameCount = frameCount;
    recording_.openingFrameCount = openingFrames;
    recording_.closingFrameCount = closingFrames;
    recording_.active = true;

    recordingVideo_ = std::move(video);
    if (recordingVideo_) {
        recordingVideo_->loadImages(L"titles", logoImage, useLogo, openingImage, openingFrames > 0,
                                    closingImage, closingFrames > 0);
    }
    beginAudioRecording(audioPath, videoPath != nullptr && audioPath != nullptr
                                       ? kMusicPanWithPicture
                                       : kMusicPanAlone);
    if (recordingWriteFailed()) {
        // The files this start opened hold no recording, only the headers of one; a file it could
        // not open is left as it was.
        const bool videoOpened = recordingVideo_ != nullptr;
        const bool audioOpened = recording_.audioToFile && soundPlayer_ != nullptr &&
                                 soundPlayer_->canAdvanceRecording();
        recording_.failed = true;
        endRecording(true);
        if (videoOpened) RemoveFile(videoPath);
        if (audioOpened) RemoveFile(audioPath);
        return 0;
    }
    return 1;
}

double ScriptPlayer::recordingProgress() const {
    if (!isRecording()) return 0.0;
    const auto step = static_cast<uint32_t>(time() / StepTu);
    if (step >= recording_.recordFrameCount) return 1.0;
    return static_cast<double>(step) / recording_.recordFrameCount;
}

int32_t ScriptPlayer::recordFrames() {
    for (int32_t n = 0; n < kFramesPerRecordingTick && isRecording(); ++n) {
        const auto step = static_cast<uint32_t>(time() / StepTu);
        if (step >= recording_.recordFrameCount) break;
        if (recordingVideo_) {
            render(recordingVideo_->frame());
            recordingVideo_->writeShowFrame(
                static_cast<int32_t>(recording_.openingFrameCount + step),
                step + 1 == recording_.recordFrameCount);
        }
        // The sound follows the recorded steps alone: a rebuild's replay inside the step adds
        // nothing to it.
        advance(1);
        advanceAudioRecording(kFrameMilliseconds);
        if (recordingWriteFailed()) {
            recording_.failed = true;
            endRecording(true);
        }
    }
    return kFramesPerRecordingTick;
}

int32_t ScriptPlayer::continueRecording() {
    if (!isRecording() || recordingProgress() < 1.0) return 1;
    // The closing titles are written while the video is still open.
    endAudioRecording();
    return endRecording(true);
}

int32_t ScriptPlayer::stopRecording() {
    if (!isRecording()) return 1;
    endRecording(true);
    return Ok;
}

Result ScriptPlayer::endRecording(bool restore) {
    if (recordingVideo_) {
        if (recordingVideo_->close() != Ok) recording_.failed = true;
        recordingVideo_.reset();
    }
    if (restore) {
        // Without the video the closing titles only take their time of the sound.
        endAudioRecording();
    } else if (recording_.audio) {
        // The sound file gets its sizes as the recording's player goes.
        releaseSoundPlayer();
        recording_.audio = false;
    }
    recording_.active = false;
    if (restore) restoreAfterRecording();
    return recording_.failed ? 1 : Ok;
}

bool ScriptPlayer::recordingWriteFailed() const {
    if (recordingVideo_ && recordingVideo_->failed()) return true;
    return recording_.audioToFile && (!soundPlayer_ || !soundPlayer_->canAdvanceRecording());
}

Result ScriptPlayer::beginAudioRecording(const wchar_t* audioPath, float musicPan) {
    if (recording_.audio) return 1;
    recording_.hadSoundPlayer = hasSoundPlayer();
    recording_.savedMusic = music_;
    recording_.audio = true;
    recording_.audioToFile = audioPath != nullptr;
    releaseSoundPlayer();
    createSoundPlayer(true, audioPath);
    // The opening titles are silent; the music starts with the show.
    setMusicInternal(nullptr);
    writeOpeningTitles();
    setMusicInternal(recording_.savedMusic);
    soundPlayer_->setMusicPan(musicPan);
    return Ok;
}

Result ScriptPlayer::endAudioRecording() {
    if (!recording_.audio) return 1;
    setMusicInternal(nullptr);
    writeClosingTitles();
    if (recordingWriteFailed()) recording_.failed = true;
    releaseSoundPlayer();
    recording_.audio = false;
    recording_.audioToFile = false;
    if (!recording_.hadSoundPlayer) {
        // The show keeps its music without a sound player to play it.
        music_ = recording_.savedMusic;
        return Ok;
    }
    createSoundPlayer(false, nullptr);
    setMusicInternal(recording_.savedMusic);
    soundPlayer_->setMusicPan(0.0f);
    return Ok;
}

void ScriptPlayer::writeOpeningTitles() {
    const int32_t count = recording_.openingFrameCount;
    const int32_t fadeStart = RecordingVideo::openingFadeStart(count);
    for (int32_t i = 0; i < count && !recordingWriteFailed(); ++i) {
        advanceAudioRecording(kFrameMilliseconds);
        if (!recordingVideo_) continue;
        // The show's first step comes into view beneath the title as it fades out.
        if (i < fadeStart) {
            recordingVideo_->frame().fill(0);
        } else {
            render(recordingVideo_->frame());
        }
        recordingVideo_->writeOpeningFrame(i, i, count);
    }
}

void ScriptPlayer::writeClosingTitles() {
    const int32_t count = recording_.closingFrameCount;
    const int64_t first = int64_t{recording_.openingFrameCount} + recording_.recordFrameCount;
    for (int32_t i = 0; i < count && !recordingWriteFailed(); ++i) {
        advanceAudioRecording(kFrameMilliseconds);
        if (recordingVideo_) {
            recordingVideo_->writeClosingFrame(static_cast<int32_t>(first + i), i, count);
        }
    }
}

void ScriptPlayer::restoreAfterRecording() {
    seek(recording_.deferredTime);
    setViewSize(recording_.savedViewWidth, recording_.savedViewHeight);
    if (simulator_->setBottomBarHeight(recording_.savedBottomBarHeight)) changed();
    setHibernatingInternal(recording_.deferredHibernating);
    setUpdateMode(recording_.deferredUpdateMode);
    // The play clock stood still while the recording ran; playing on must not catch it up.
    playClock_.reset();
    resetSteppers();
}

Result ScriptPlayer::setBackgroundImage(Symbol* name) {
    backgroundImage_ = name;
    invalidateUnlessHibernating();
    return Ok;
}

void ScriptPlayer::loadBackgroundImage() {
    if (loadedBackgroundImage_ == backgroundImage_) return;
    loadedBackgroundImage_ = backgroundImage_;
    Pixmap image = NewBackgroundImage(backgroundImage_);
    // The Simulator keeps a copy; one that changed has emptied its sky, which is rebuilt.
    if (simulator_->setBackgroundImage(image)) changed();
    image.release();
}
