// ShowRecorder: the application of the recording, its frame count, the loop of recording steps and
// the posters.
#include "ShowRecorder.h"

#include <fcntl.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <filesystem>
#include <memory>
#include <system_error>
#include <vector>

#include "PlayerArguments.h"
#include "RecordingFiles.h"
#include "RecordingProgress.h"
#include "ShowFileOpening.h"
#include "app/VideoRecording.h"
#include "engine/FireworksEngineApi.h"
#include "engine/RealSoundPlayerEnv.h"
#include "engine/SoundPlayer.h"
#include "engine/video/RecordingVideo.h"
#include "pixmaps/Pixel.h"
#include "platform/Files.h"
#include "platform/Utf8WcsPath.h"
#include "rendering/ImageFile.h"

namespace fs = std::filesystem;

namespace {

constexpr int32_t kFramesPerSecond = RecordingVideo::kFrameRate;

// The environment of the recording's sound players: the real one, but for the sound card, which
// becomes the audio layer's silent device. A recording without a window must not play through the
// machine's speakers; the file device that records the sound is the real one.
class SilentSoundCardEnv final : public SoundPlayerEnv {
public:
    int64_t time(int64_t* out) override { return real().time(out); }
    audiere::SampleSource* openSampleSource(const char* fileName,
                                            audiere::FileFormat format) override {
        return real().openSampleSource(fileName, format);
    }
    audiere::OutputStream* openSound(audiere::AudioDevice* device, audiere::SampleSource* source,
                                     bool streaming) override {
        return real().openSound(device, source, streaming);
    }
    audiere::AudioDevice* openDevice(const char* name, const char* parameters) override {
        const bool soundCard = name == nullptr || name[0] == 0;
        return real().openDevice(soundCard ? "null" : name, parameters);
    }

private:
    static RealSoundPlayerEnv& real() { return RealSoundPlayerEnv::instance(); }
};

// Installs the environment for the life of the recording.
class SoundPlayerEnvScope {
public:
    explicit SoundPlayerEnvScope(SoundPlayerEnv* env) { SetDefaultSoundPlayerEnv(env); }
    ~SoundPlayerEnvScope() { SetDefaultSoundPlayerEnv(nullptr); }
    SoundPlayerEnvScope(const SoundPlayerEnvScope&) = delete;
    SoundPlayerEnvScope& operator=(const SoundPlayerEnvScope&) = delete;
};

// The name the video writer opens, and the standard output set aside while the recording runs:
// the log writes each of its lines there too (one a frame, and they are in the run's log file
// anyway), and with - the frames go there and nothing else may. PPM frames for standard output go
// through a link named as a PPM file, since a recording's writer is chosen by the name, to the
// copy of the standard output kept aside. The standard output comes back and the link's folder
// goes when the recording is done.
class VideoTarget {
public:
    explicit VideoTarget(const std::string& video) {
        std::fflush(stdout);
        saved_ = dup(STDOUT_FILENO);
        const int null = open("/dev/null", O_WRONLY);
        if (saved_ < 0 || null < 0 || dup2(null, STDOUT_FILENO) < 0) {
            if (null >= 0) close(null);
            return;
        }
        close(null);
        if (video != PlayerArguments::kStandardOutput) {
            path_ = Utf8WcsFromBytes(video);
            return;
        }
        std::string pattern = (fs::temp_directory_path() / "fireworks-player-XXXXXX").string();
        if (mkdtemp(pattern.data()) == nullptr) return;
        folder_ = pattern;
        const fs::path link = folder_ / "frames.ppm";
        std::error_code error;
        fs::create_symlink("/proc/self/fd/" + std::to_string(saved_), link, error);
        if (!error) path_ = Utf8WcsFromBytes(link.string());
    }
    ~VideoTarget() {
        std::error_code error;
        if (!folder_.empty()) fs::remove_all(folder_, error);
        if (saved_ < 0) return;
        std::fflush(stdout);
        dup2(saved_, STDOUT_FILENO);
        close(saved_);
    }
    VideoTarget(const VideoTarget&) = delete;
    VideoTarget& operator=(const VideoTarget&) = delete;

    // Empty when no name could be had.
    [[nodiscard]] const std::wstring& path() const { return path_; }

private:
    fs::path folder_;
    int saved_ = -1;
    std::wstring path_;
};

int Fail(std::FILE* messages, const std::string& message) {
    std::fprintf(messages, "fireworks-player: %s\n", message.c_str());
    return kExitFailed;
}

bool WriteJpeg(const Pixmap& image, const fs::path& path) {
    char* data = nullptr;
    int32_t length = 0;
    if (NewJpgFromPixmap(image, &data, &length) != Ok) return false;
    const bool saved = SaveBinaryFile(data, length, Utf8WcsFromBytes(path.string()).c_str()) == Ok;
    DeleteImageData(data);
    return saved;
}

// The posters at the video's size; the error message, or empty.
std::string WritePosters(FireworksAppApi& app, const PlayerArguments& arguments) {
    const fs::path folder(arguments.posterFolder);
    std::error_code error;
    fs::create_directories(folder, error);
    if (!fs::is_directory(folder, error)) return "cannot make the folder " + folder.string();
    const int32_t height = RecordingVideo::videoHeightFor(arguments.width);
    std::vector<Pixmap> images;
    for (int32_t i = 0; i < arguments.posterCount; ++i)
        images.push_back(Pixmap::create(arguments.width, height));
    std::vector<Tu> times(images.size());
    std::string message;
    if (app.renderPosterImages(images.data(), times.data(), arguments.posterCount) != Ok)
        message = "cannot render the posters";
    for (size_t i = 0; i < images.size() && message.empty(); ++i) {
        const fs::path path = folder / PosterFileName(static_cast<int32_t>(i) + 1);
        if (!WriteJpeg(images[i], path)) message = "cannot write " + path.string();
    }
    for (Pixmap& image : images) image.release();
    return message;
}

enum class Recorded { Done, Failed, Interrupted };

// Ticks the application, whose engine writes the frames, until the recording is done, the
// writing fails or the run is interrupted, which stops the recording where it is.
Recorded RecordFrames(FireworksAppApi& app, VideoRecording& recording, std::FILE* messages,
                      const volatile std::sig_atomic_t& interrupted) {
    const uint32_t frames = recording.frames();
    RecordingProgress progress(messages, isatty(fileno(messages)) == 1, frames);
    const auto start = std::chrono::steady_clock::now();
    for (;;) {
        if (interrupted) {
            progress.finish();
            recording.stop();
            return Recorded::Interrupted;
        }
        app.tick();
        const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start;
        progress.report(static_cast<uint32_t>(std::lround(recording.progress() * frames)),
                        elapsed.count());
        const VideoRecording::State state = recording.follow();
        if (state == VideoRecording::State::Recording) continue;
        progress.finish();
        return state == VideoRecording::State::Done ? Recorded::Done : Recorded::Failed;
    }
}

}  // namespace

std::string PosterFileName(int32_t index) {
    char name[32];
    std::snprintf(name, sizeof name, "poster-%02d.jpg", index);
    return name;
}

int RecordShow(const PlayerArguments& arguments, std::FILE* messages,
               const volatile std::sig_atomic_t& interrupted) {
    // Before anything logs, so that the standard output holds nothing but the frames.
    const VideoTarget video(arguments.videoPath);
    SilentSoundCardEnv silentSoundCard;
    const SoundPlayerEnvScope soundScope(&silentSoundCard);
    const int32_t width = arguments.width;
    // The application without a window, its view the video's size.
    const OwnedFireworksApp app =
        NewPlayerApp(nullptr, {width, RecordingVideo::frameHeightFor(width)});
    if (!app) return Fail(messages, "cannot start the show engine");
    const OpenedShowFile opened = OpenShowFile(*app, arguments.showPath);
    if (!opened.message.empty()) return Fail(messages, opened.message);
    FireworksEngineApi& engine = *app->fireworksEngineApi();
    const uint32_t frames = VideoRecording::frameCount(engine, arguments.toSeconds);
    if (frames == 0) return Fail(messages, "the show " + arguments.showPath + " launches nothing");

    const bool toStandardOutput = arguments.videoPath == PlayerArguments::kStandardOutput;
    const std::string videoName = toStandardOutput ? "standard output" : arguments.videoPath;
    const RecordingFiles files(
        {toStandardOutput ? std::string() : arguments.videoPath, arguments.audioPath});
    if (!files.problem().empty()) return Fail(messages, files.problem());
    VideoRecording::Request request;
    request.show = opened.show;
    request.width = width;
    request.frames = frames;
    request.videoPath = video.path();
    request.audioPath = Utf8WcsFromBytes(arguments.audioPath);
    const std::unique_ptr<VideoRecording> recording = VideoRecording::start(engine, request);
    if (!recording) {
        files.discard();
        return Fail(messages, "cannot record to " + videoName);
    }
    const Recorded recorded = RecordFrames(*app, *recording, messages, interrupted);
    if (recorded == Recorded::Failed) {
        files.discard();
        return Fail(messages, "cannot write the recording to " + videoName);
    }
    if (recorded == Recorded::Interrupted) {
        std::fprintf(messages, "fireworks-player: interrupted; %s holds the frames recorded\n",
                     videoName.c_str());
        return kExitInterrupted;
    }
    if (arguments.posterCount > 0) {
        if (const std::string message = WritePosters(*app, arguments); !message.empty())
            return Fail(messages, message);
    }
    std::fprintf(messages, "fireworks-player: recorded %u frames (%.2f s) to %s\n", frames,
                 static_cast<double>(frames) / kFramesPerSecond, videoName.c_str());
    return 0;
}
