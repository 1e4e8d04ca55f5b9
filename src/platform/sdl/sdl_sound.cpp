#include "platform/sdl/sdl_sound.h"

#include "platform/sound_mixer.h"

#include <SDL.h>

namespace Platform {

namespace {

class CSdlSoundDevice final : public CSoundDevice {
public:
    ~CSdlSoundDevice() override
    {
        // Closing waits for a running callback, so the mixer is idle afterwards.
        if (device_ != 0)
            SDL_CloseAudioDevice(device_);
        if (subsystem_)
            SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }

    int Open()
    {
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0)
            return kSoundDeviceNotCreated;
        subsystem_ = true;
        SDL_AudioSpec want{};
        want.freq = 48000;
        want.format = AUDIO_S16SYS;
        want.channels = 2;
        want.samples = 1024;
        want.callback = &CSdlSoundDevice::Callback;
        want.userdata = this;
        SDL_AudioSpec have{};
        // The device may grant another rate (44100 or 48000 in practice); the mixer follows it.
        device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE);
        if (device_ == 0)
            return kSoundDeviceNotInitialized;
        mixer_ = std::make_shared<CSoundMixer>(static_cast<uint32_t>(have.freq));
        SDL_PauseAudioDevice(device_, 0);
        return kSoundDeviceReady;
    }

    int CreateBuffer(uint32_t flags, uint32_t bytes, const WaveFormat& format,
                     std::unique_ptr<CSoundBuffer>& out) override
    {
        return mixer_->CreateBuffer(flags, bytes, format, out);
    }
    int DuplicateBuffer(CSoundBuffer& source, std::unique_ptr<CSoundBuffer>& out) override
    {
        return mixer_->DuplicateBuffer(source, out);
    }

private:
    static void SDLCALL Callback(void* self, Uint8* stream, int length)
    {
        auto* device = static_cast<CSdlSoundDevice*>(self);
        device->mixer_->Mix(reinterpret_cast<int16_t*>(stream), static_cast<uint32_t>(length) / 4);
    }

    SDL_AudioDeviceID device_ = 0;
    bool subsystem_ = false;
    std::shared_ptr<CSoundMixer> mixer_;
};

} // namespace

void InstallSdlSoundDevice()
{
    InstallSoundDeviceOpener([](std::unique_ptr<CSoundDevice>& out) {
        auto device = std::make_unique<CSdlSoundDevice>();
        int status = device->Open();
        if (status == kSoundDeviceReady)
            out = std::move(device);
        else
            out.reset();
        return status;
    });
}

} // namespace Platform
