// SdlAudioDevice: the sound card, through SDL.
#include "platform/audio/SdlAudioDevice.h"

#include <SDL.h>

#include <cstring>

#include "values/Log.h"
#include "values/TextEncoding.h"

namespace {

// Frames SDL asks for at a time: about 23 ms, short enough that a shell's bang follows its
// picture.
constexpr Uint16 kCallbackFrames = 1024;

// SDL's own messages (its disk driver announces itself as critical) join the system's log, as
// "SDL: <message>", rather than going to standard error on their own.
void LogSdlMessage(void*, int, SDL_LogPriority, const char* message) {
    wchar_t* text = nullptr;
    if (NewUtf16WcsFromMultiByte(message, static_cast<int32_t>(std::strlen(message)), &text,
                                 CodePageUtf8) == Ok) {
        LogWcs(L"SDL: ");
        LogWcs(text);
        LogWcs(L"\n");
    }
    FreeWcs(&text);
}

}  // namespace

SdlAudioDevice* SdlAudioDevice::open(std::string& error) {
    SDL_LogSetOutputFunction(LogSdlMessage, nullptr);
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
