// MusicRequest: the music mixed into a WAV file by the file device.
#include "app/MusicRequest.h"

#include <algorithm>
#include <cstdio>
#include <utility>

#include "engine/EngineIds.h"
#include "engine/LocalUserFile.h"
#include "engine/SoundFolder.h"
#include "platform/SystemPath.h"
#include "platform/audio/AudioLibrary.h"
#include "platform/audio/FileAudioDevice.h"
#include "values/Log.h"
#include "values/Symbol.h"

namespace {

// Mixes music into a partial file and renames it once everything has been written. The static
// start checks its input, opens the source, the device and the stream in that order, and sets the
// stream playing; each write then advances the device by the frames of its blocks. Finishing
// closes stream and device before the rename, and the destructor removes the partial file of a
// request that never got that far.
void LogMusicFailure(const wchar_t* text, const wchar_t* name) {
    LogWcs(text);
    LogWcs(name);
    LogWcs(L"\n");
}

}  // namespace

std::unique_ptr<MusicRequest> MusicRequest::start(const Symbol* music, Tu durationTu,
                                                  const wchar_t* path) {
    if (music == nullptr || path == nullptr || durationTu < 0) return nullptr;
    std::string target;
    if (!SystemPathFromUtf8Wcs(path, target) || target.empty()) {
        LogMusicFailure(L"The music cannot be written to the file: ", path);
        return nullptr;
    }
    // A file on the page's own machine cannot be read here.
    std::string musicPath;
    if (IsLocalUserFile(music->name) || !SoundFolderPath(music->name, musicPath)) {
        LogMusicFailure(L"The music cannot be read: ", music->name);
        return nullptr;
    }
    audiere::OwnedAudioPtr<audiere::SampleSource> source(
        AdrOpenSampleSource(musicPath.c_str(), audiere::FF_AUTODETECT));
    if (!source) {
        LogMusicFailure(L"The music cannot be read: ", music->name);
        return nullptr;
    }
    // Widened first, as a 32-bit product would overflow beyond 2,147,483 Tu, about 20 minutes. A
    // duration of 900 Tu gives 900 * 1000 / 1800 = 500 blocks.
    const int64_t blocks = int64_t{durationTu} * kBlocksPerSecond / TuPerSecond;
    std::unique_ptr<MusicRequest> request(new MusicRequest(target, static_cast<int32_t>(blocks)));
    request->device_.assign(FileAudioDevice::open(request->partialPath_));
    if (request->device_) {
        request->stream_.assign(AdrOpenSound(request->device_.get(), source.get(), true));
    }
    // Without a device the stream was never opened, so this one check covers both failures;
    // returning destroys the request, which removes its partial file.
    if (!request->stream_) {
        LogMusicFailure(L"The music cannot be written to the file: ", path);
        return nullptr;
    }
    request->stream_->setRepeat(false);
    request->stream_->play();
    return request;
}

// partialPath_ is built from path_, not from the moved-out parameter, so path_ must stay declared
// before it.
MusicRequest::MusicRequest(std::string path, int32_t blocks)
    : path_(std::move(path)), partialPath_(path_ + ".part"), blocks_(blocks) {}

MusicRequest::~MusicRequest() {
    close();
    if (!finished_) std::remove(partialPath_.c_str());
}

double MusicRequest::progress() const {
    // A request without blocks counts as complete, which also avoids dividing by zero.
    if (blocks_ <= 0) return 1.0;
    return static_cast<double>(blocksWritten_) / blocks_;
}

int64_t MusicRequest::framesUpTo(int64_t block) const {
    return block * FileAudioDevice::kRate / kBlocksPerSecond;
}

void MusicRequest::write(int32_t blocks) {
    if (failed_ || !device_) return;
    const int32_t next = blocksWritten_ + std::clamp(blocks, 0, blocks_ - blocksWritten_);
    // The difference of two running totals keeps rounding from adding up. At a rate of 44,100, ten
    // writes of one block give 441 frames in all, where rounding each block alone would give 440.
    const auto frames = static_cast<int32_t>(framesUpTo(next) - framesUpTo(blocksWritten_));
    failed_ = device_->advance(frames) != Ok;
    blocksWritten_ = next;
}

void MusicRequest::close() {
    // The stream holds the device; the file is closed when both are gone.
    stream_.reset();
    device_.reset();
}

Result MusicRequest::finish() {
    close();
    // A failed write short-circuits the rename, so the target name is left untouched; finished_
    // stays false and the destructor removes the partial file.
    if (failed_ || std::rename(partialPath_.c_str(), path_.c_str()) != 0) {
        LogWcs(L"The music file could not be written.\n");
        return 1;
    }
    finished_ = true;
    return Ok;
}
