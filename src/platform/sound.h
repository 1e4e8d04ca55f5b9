#pragma once
#include <cstdint>
#include <functional>
#include <memory>

// The sound device: secondary buffers of PCM samples that our own mixer (sound_mixer.h) sums
// into one output stream. Values and results follow the device the game was written for, so
// the sound code above passes them through unchanged.
namespace Platform {

// A wave format block without its extra bytes.
struct WaveFormat {
    uint16_t formatTag = 0;
    uint16_t channels = 0;
    uint32_t samplesPerSec = 0;
    uint32_t avgBytesPerSec = 0;
    uint16_t blockAlign = 0;
    uint16_t bitsPerSample = 0;
    uint16_t cbSize = 0;
    friend bool operator==(const WaveFormat&, const WaveFormat&) = default;
};
inline constexpr uint16_t kWaveFormatPcm = 1;

// Results of device and buffer calls.
enum : int {
    kSoundOk = 0,
    kSoundFailed = 1,
    kSoundInvalidParam = 2, // a value out of range, or a format the device cannot play
    kSoundBufferLost = 3,
    kSoundNoControl = 4, // the buffer was made without the control the call needs
    kSoundOutOfMemory = 5,
};

// Device status after opening.
enum : int {
    kSoundDeviceReady = 0,
    kSoundDeviceNoCom = 1,
    kSoundDeviceNotCreated = 2,
    kSoundDeviceNotInitialized = 3,
    kSoundDeviceNoCooperativeLevel = 4,
};

// Buffer creation flags (the values the game passes).
enum : uint32_t {
    kSoundCtrlFrequency = 0x20,
    kSoundCtrlPan = 0x40,
    kSoundCtrlVolume = 0x80,
};

// GetStatus bits.
enum : uint32_t {
    kSoundStatusPlaying = 0x1,
    kSoundStatusLost = 0x2,
    kSoundStatusLooping = 0x4,
};

inline constexpr int32_t kSoundVolumeMin = -10000; // hundredths of a decibel
inline constexpr int32_t kSoundVolumeMax = 0;
inline constexpr int32_t kSoundPanLeft = -10000;
inline constexpr int32_t kSoundPanRight = 10000;
inline constexpr uint32_t kSoundFrequencyMin = 100;
inline constexpr uint32_t kSoundFrequencyMax = 100000;
// Creation fails for larger buffers: 64 MiB holds over six minutes of 16-bit stereo at 44100 Hz.
inline constexpr uint32_t kSoundBufferMaxBytes = 64u << 20;

// One secondary buffer: a ring of samples with its own cursor, volume, pan and frequency.
class CSoundBuffer {
public:
    virtual ~CSoundBuffer() = default;
    // Region(s) of the buffer from `offset` for `bytes` (0 bytes: the whole buffer); the second
    // region is the part that wraps round to the start, empty when none does.
    virtual int Lock(uint32_t offset, uint32_t bytes, void** first, uint32_t* firstBytes, void** second,
                     uint32_t* secondBytes) = 0;
    virtual int Unlock(void* first, uint32_t firstBytes, void* second, uint32_t secondBytes) = 0;
    virtual int Play(bool looping) = 0;
    virtual int Stop() = 0;
    virtual int GetStatus(uint32_t& status) = 0;
    // Byte offsets of the play cursor and of the write cursor, one mixing block ahead.
    virtual int GetCurrentPosition(uint32_t* play, uint32_t* write) = 0;
    virtual int SetCurrentPosition(uint32_t offset) = 0;
    virtual int SetVolume(int32_t hundredths) = 0;
    virtual int GetVolume(int32_t& hundredths) = 0;
    // 0 restores the format's own rate.
    virtual int SetFrequency(uint32_t hz) = 0;
    virtual int GetFrequency(uint32_t& hz) = 0;
    virtual int SetPan(int32_t pan) = 0;
    virtual int GetPan(int32_t& pan) = 0;
    virtual int GetFormat(WaveFormat& format) = 0;
    virtual uint32_t Size() const = 0;
    virtual int Restore() = 0;
};

class CSoundDevice {
public:
    virtual ~CSoundDevice() = default;
    // kSoundOk and the buffer, or a failure: kSoundInvalidParam for formats other than 8-bit
    // unsigned or 16-bit signed PCM of 1 or 2 channels (with the block align and byte rate
    // that follow from them), sizes of 0 or above
    // kSoundBufferMaxBytes, or not a whole number of frames.
    virtual int CreateBuffer(uint32_t flags, uint32_t bytes, const WaveFormat& format,
                             std::unique_ptr<CSoundBuffer>& out) = 0;
    // A buffer over the same sample memory with its own cursor, state, volume and frequency.
    virtual int DuplicateBuffer(CSoundBuffer& source, std::unique_ptr<CSoundBuffer>& out) = 0;
};

// Opens the device of the backend installed at start-up (the headless one unless another is
// installed): a status of kSoundDeviceReady with the device, or a failure status and null.
int OpenSoundDevice(std::unique_ptr<CSoundDevice>& out);

// The real backend installs its opener here; an empty function puts the headless one back.
using SoundDeviceOpener = std::function<int(std::unique_ptr<CSoundDevice>&)>;
void InstallSoundDeviceOpener(SoundDeviceOpener opener);

} // namespace Platform
