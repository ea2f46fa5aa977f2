// MusicRequest: a show's music written to a WAV file, a slice at a time, through the audio
// layer's file device: the music plays on that device, which mixes the frames of each slice into
// the file. The file is written under a name of its own and takes the path's name only when the
// request is finished, so a request that is cancelled or fails leaves nothing half written there.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "engine/EngineIds.h"
#include "maths/Common.h"
#include "platform/audio/OutputStream.h"
#include "platform/audio/OwnedAudioPtr.h"

class FileAudioDevice;
struct Symbol;

class MusicRequest {
public:
    // A block of the music is a millisecond of it.
    static constexpr int32_t kBlocksPerSecond = 1000;

    // The named music of the sound folder, durationTu of it (1,800 a second), for the path (a
    // Utf8Wcs); null, with a log line, when the music cannot be read or the file cannot be made.
    static std::unique_ptr<MusicRequest> start(const Symbol* music, Tu durationTu,
                                               const wchar_t* path);
    MusicRequest(const MusicRequest&) = delete;
    MusicRequest& operator=(const MusicRequest&) = delete;
    // An unfinished request's file is removed.
    ~MusicRequest();

    // The blocks written, as a fraction of all of them.
    [[nodiscard]] double progress() const;
    [[nodiscard]] bool done() const { return blocksWritten_ >= blocks_; }
    // Writes the next blocks, at most as many as are left.
    void write(int32_t blocks);
    // Closes the file and gives it the path's name; 1 when a write failed or the file could not
    // be named, and the file is then removed.
    Result finish();

private:
    MusicRequest(std::string path, int32_t blocks);
    // Frames of the device's rate up to the end of the block.
    [[nodiscard]] int64_t framesUpTo(int64_t block) const;
    void close();

    std::string path_;
    std::string partialPath_;
    int32_t blocks_;
    int32_t blocksWritten_ = 0;
    bool failed_ = false;
    bool finished_ = false;
    audiere::OwnedAudioPtr<FileAudioDevice> device_;
    audiere::OwnedAudioPtr<audiere::OutputStream> stream_;
};
