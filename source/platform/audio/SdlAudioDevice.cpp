// SdlAudioDevice: the sound card, through SDL.
#include "platform/audio/SdlAudioDevice.h"

#include <SDL.h>
#include <dlfcn.h>

#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <string>

#include "values/Log.h"
#include "values/TextEncoding.h"

namespace {

// Frames SDL asks for at a time: about 23 ms, short enough that a shell's bang follows its
// picture.
constexpr Uint16 kCallbackFrames = 1024;

// One line of the log: the library's name and its message.
void LogLibraryLine(const char* library, const char* message) {
    const std::string line = std::string(library) + ": " + message + "\n";
    wchar_t* text = nullptr;
    if (NewUtf16WcsFromMultiByte(line.data(), static_cast<int32_t>(line.size()), &text,
                                 CodePageUtf8) == Ok) {
        LogWcs(text);
    }
    FreeWcs(&text);
}

// SDL's own messages (its disk driver announces itself as critical) join the system's log, as
// "SDL: <message>", rather than going to standard error on their own.
void LogSdlMessage(void*, int, SDL_LogPriority, const char* message) {
    LogLibraryLine("SDL", message);
}

// The sound library under SDL writes its own complaints to standard error (a machine without a
// sound card gets a dozen lines at every device SDL tries); they join the log as "ALSA: ..." as
// SDL's do. The library is found where the process has it loaded, with no headers of its own, and
// left alone where it is not.
__attribute__((format(printf, 5, 6))) void LogAlsaMessage(const char* file, int line,
                                                          const char* function, int error,
                                                          const char* format, ...) {
    char text[512];
    va_list arguments;
    va_start(arguments, format);
    std::vsnprintf(text, sizeof text, format, arguments);
    va_end(arguments);
    char message[800];
    std::snprintf(message, sizeof message, "%s (%s:%d %s, error %d)", text,
                  file != nullptr ? file : "", line, function != nullptr ? function : "", error);
    LogLibraryLine("ALSA", message);
}

using AlsaErrorHandler = void (*)(const char*, int, const char*, int, const char*, ...);
using SetAlsaErrorHandler = int (*)(AlsaErrorHandler);

void RouteAlsaMessagesToTheLog() {
    void* setter = dlsym(RTLD_DEFAULT, "snd_lib_error_set_handler");
    if (setter != nullptr) reinterpret_cast<SetAlsaErrorHandler>(setter)(LogAlsaMessage);
}

}  // namespace

SdlAudioDevice* SdlAudioDevice::open(std::string& error) {
    SDL_LogSetOutputFunction(LogSdlMessage, nullptr);
    RouteAlsaMessagesToTheLog();
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        error = SDL_GetError();
        return nullptr;
    }
    auto* device = new SdlAudioDevice();
    SDL_AudioSpec wanted{};
    wanted.freq = kRate;
    wanted.format = AUDIO_S16SYS;
    wanted.channels = kChannels;
    wanted.samples = kCallbackFrames;
    wanted.callback = fill;
    wanted.userdata = device;
    SDL_AudioSpec obtained{};
    // No changes allowed: SDL converts the mix to whatever the card takes.
    device->id_ = SDL_OpenAudioDevice(nullptr, 0, &wanted, &obtained, 0);
    if (device->id_ == 0) {
        error = SDL_GetError();
        delete device;
        return nullptr;
    }
    SDL_PauseAudioDevice(device->id_, 0);
    return device;
}

SdlAudioDevice::SdlAudioDevice() : MixerDevice(kRate) {}

SdlAudioDevice::~SdlAudioDevice() {
    // Closing waits for a running callback, so no mixing outlives the device.
    if (id_ != 0) SDL_CloseAudioDevice(id_);
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void SdlAudioDevice::fill(void* device, uint8_t* stream, int length) {
    auto* self = static_cast<SdlAudioDevice*>(device);
    auto guard = self->lock();
    self->mix(reinterpret_cast<int16_t*>(stream),
              length / static_cast<int>(kChannels * sizeof(int16_t)));
}
