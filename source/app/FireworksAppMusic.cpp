// FireworksApp: the music written to a WAV file by the ticks, one request at a time. Writing
// needs no open show: the music is read from the sound folder by its name.
#include "app/FireworksApp.h"
#include "app/MusicRequest.h"
#include "engine/FireworksEngineApi.h"

namespace {

// The blocks (milliseconds of music) each tick writes.
constexpr int32_t kMusicBlocksPerTick = 1000;

}  // namespace

void FireworksApp::MusicRequestDeleter::operator()(MusicRequest* request) const {
    delete request;
}

Result FireworksApp::startMusicRequest(Symbol* music, Tu duration, const wchar_t* path) {
    // The recording of a show advances the newest file device, which the music's would be.
    if (musicRequest_ || engine_->isRecording()) return 1;
    std::unique_ptr<MusicRequest> request = MusicRequest::start(music, duration, path);
    if (!request) return 1;
    musicRequest_.reset(request.release());
    return Ok;
}

void FireworksApp::writeMusic() {
    if (musicRequest_ && !musicRequest_->done()) musicRequest_->write(kMusicBlocksPerTick);
}

double FireworksApp::musicRequestProgress(bool flag) {
    if (!flag || !musicRequest_) return 1.0;
    return musicRequest_->progress();
}

Result FireworksApp::completeMusicRequest(bool flag) {
    if (!flag || !musicRequest_) return 1;
    const Result result = musicRequest_->finish();
    musicRequest_.reset();
    return result;
}

Result FireworksApp::cancelMusicRequest(bool flag) {
    if (!flag || !musicRequest_) return 1;
    musicRequest_.reset();
    return Ok;
}
