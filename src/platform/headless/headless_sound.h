#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/sound_mixer.h"

// The sound device tests run on: nothing plays by itself; a test renders a number of frames
// and reads what came out, so it drives time exactly. Hooks make the device fail the ways a
// real one can.
namespace Platform {

// What the next headless devices and their buffers do wrong. Read at each call, so a test may
// change it while sounds exist.
struct HeadlessSoundFaults {
    int openStatus = kSoundDeviceReady;   // a status other than ready: opening fails with it
    int failCreates = 0;                  // the next n buffer creations fail
    bool failCreateWithFrequency = false; // creations asking for frequency control fail
    bool failLocks = false;
    bool failUnlocks = false;
    bool failDuplicates = false;
    uint32_t outputRate = 44100;
};

class CHeadlessSoundDevice final : public CSoundDevice {
public:
    explicit CHeadlessSoundDevice(uint32_t outputRate);
    ~CHeadlessSoundDevice() override;

    int CreateBuffer(uint32_t flags, uint32_t bytes, const WaveFormat& format,
                     std::unique_ptr<CSoundBuffer>& out) override;
    int DuplicateBuffer(CSoundBuffer& source, std::unique_ptr<CSoundBuffer>& out) override;

    // Mixes `frames` more stereo frames onto the end of Output.
    void Render(uint32_t frames);
    const std::vector<int16_t>& Output() const { return output_; }
    void ClearOutput() { output_.clear(); }
    uint32_t OutputRate() const { return mixer_->OutputRate(); }
    void MarkAllLost() { mixer_->MarkAllLost(); }
    // Every volume a buffer accepted, in order.
    const std::vector<int32_t>& VolumesSet() const { return volumes_; }
    void ClearVolumesSet() { volumes_.clear(); }
    int BuffersCreated() const { return created_; }

    // The device open now, or null.
    static CHeadlessSoundDevice* Live();

private:
    friend class CHeadlessSoundBuffer;
    std::shared_ptr<CSoundMixer> mixer_;
    std::vector<int16_t> output_;
    std::vector<int32_t> volumes_;
    int created_ = 0;
};

HeadlessSoundFaults& HeadlessSoundFaultsNow();
// Opens a headless device; the opener used unless a real backend is installed.
int OpenHeadlessSoundDevice(std::unique_ptr<CSoundDevice>& out);

} // namespace Platform
