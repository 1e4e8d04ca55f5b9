#pragma once
#include <cstdint>
#include <memory>

#include "app/window_listener.h"
#include "core/owner_holder.h"
#include "platform/sound.h"
#include "sound/media.h"
#include "sound/reader_factory.h"

// The single sound device of the process: opened by the first sound object and closed with the
// last. Its status stays readable module-wide (SoundDevice::Status).
// A ready device listens to the messages of the thread's main window while it lives.
class CDirectSoundDevice : public CWindowMessageListener {
public:
    static constexpr uint32_t kWmActivateApp = 0x001C;

    CDirectSoundDevice();
    // The window-message hook: reactivating the application restores every live sound, as the
    // device may have lost their buffers meanwhile. Always 0: the message goes on to others.
    virtual int OnWindowMessage(uint32_t message, uintptr_t wParam, intptr_t lParam);
    intptr_t OnMessage(Platform::CWindow*, uint32_t message, uintptr_t wParam, intptr_t lParam) override
    {
        return OnWindowMessage(message, wParam, lParam);
    }
    ~CDirectSoundDevice() override;
    CDirectSoundDevice(const CDirectSoundDevice&) = delete;
    CDirectSoundDevice& operator=(const CDirectSoundDevice&) = delete;

    Platform::CSoundDevice* Device() const { return device_.get(); }
    int Status() const { return status_; }

private:
    std::unique_ptr<Platform::CSoundDevice> device_;
    bool com_ = false;
    int status_ = Platform::kSoundDeviceNoCom;
};

namespace SoundDevice {

// The status of the last device opened: 0 ready, 1 no component runtime (also before any
// device exists), 2 not created, 3 not initialised, 4 no cooperative level.
int Status();
// The device while one is open and ready, else null.
Platform::CSoundDevice* Get();
CDirectSoundDevice* Object();
// Sound objects count themselves here: the first opens the device, the last closes it.
void AddUser();
void RemoveUser();
int UserCount();

} // namespace SoundDevice

// One whole sound file decoded into one device buffer; sounds of the same file share the
// buffer memory.
class CSound : public CMedia {
public:
    CSound();
    ~CSound() override;
    CSound(const CSound&) = delete;
    CSound& operator=(const CSound&) = delete;

    // Load results: 0 loaded (or an empty name, which only releases), 1 no device, no reader
    // or no shared buffer, 7 no buffer could be created, 8 it could not be locked, 10 not unlocked.
    int Load(const String& name) override;
    int Unload() override;
    // 1 without a buffer; a lost buffer gives the result of Restore.
    int Play() override;
    int Resume() override;
    int Stop() override;
    int Pause() override;
    bool IsPlaying() override;
    bool GetLoop() override { return loop_ != 0; }
    int SetLoop(bool loop) override;
    // -1 without a buffer or a known rate.
    int32_t GetPosition() override;
    int SetPosition(int32_t ms) override;
    int32_t GetDuration() override;
    // 1 without a buffer (GetVolume too).
    int SetVolume(int32_t hundredths) override;
    int32_t GetVolume() override;

    // The worker behind Load.
    int LoadFile(const String& name);
    // Stops and frees the buffer.
    void Release();
    // Reloads the file when the device lost the buffer (or there is none); the load's result.
    int Restore();
    // -1 without a buffer, -2 when the device refuses.
    int32_t GetFrequency();
    // 0 restores the format's rate; 2 for values outside 0 and 100..100000, 1 without a buffer.
    int SetFrequency(uint32_t hz);
    void SetReaderFactory(const COwnerHolder<CAudioReaderFactory>& factory) { factory_ = factory; }
    COwnerHolder<CAudioReaderFactory>& GetReaderFactory() { return factory_; }

    const String& Name() const { return name_; }
    Platform::CSoundBuffer* Buffer() const { return buffer_.get(); }
    // The PCM bytes of the loaded sound: what its file decoded to (at most a device buffer's
    // largest size), whatever length the file claimed; 0 while it holds no buffer.
    uint32_t Bytes() const { return buffer_ ? buffer_->Size() : 0; }

    // Module functions: every live sound's buffer released (the device is going away), or
    // restored (the application is active again).
    static void ReleaseAll();
    static void RestoreAll();
    static int LiveCount();

private:
    bool BufferPlaying();
    int LoadShared(CSound& other, const String& name);

    std::unique_ptr<Platform::CSoundBuffer> buffer_;
    String name_;
    int32_t pauseCount_ = 0;
    uint8_t loop_ = 0;
    uint32_t bytesPerSecond_ = 0;
    uint32_t duration_ = 0;
    COwnerHolder<CAudioReaderFactory> factory_;
};
