#pragma once
#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

#include "platform/sound.h"

// Our own mixer behind every sound device backend: it steps each playing buffer through its
// samples at frequency / output rate with linear interpolation, applies volume and pan, and
// sums into 16-bit stereo. The backends only decide when Mix runs and where the samples go.
namespace Platform {

class CMixerBuffer;

class CSoundMixer : public std::enable_shared_from_this<CSoundMixer> {
public:
    // Frames mixed under one hold of the mixing lock; also how far ahead of the play cursor
    // the write cursor runs.
    static constexpr uint32_t kBlockFrames = 256;

    explicit CSoundMixer(uint32_t outputRate) : outputRate_(outputRate) {}
    CSoundMixer(const CSoundMixer&) = delete;
    CSoundMixer& operator=(const CSoundMixer&) = delete;

    uint32_t OutputRate() const { return outputRate_; }
    int CreateBuffer(uint32_t flags, uint32_t bytes, const WaveFormat& format, std::unique_ptr<CSoundBuffer>& out);
    int DuplicateBuffer(CSoundBuffer& source, std::unique_ptr<CSoundBuffer>& out);
    // Mixes `frames` stereo frames (left, right interleaved) into `out`, advancing every
    // playing buffer. Takes the mixing lock one block at a time, so buffer calls from other
    // threads wait at most one block.
    void Mix(int16_t* out, uint32_t frames);
    // Every buffer stops and reports itself lost until restored.
    void MarkAllLost();
    // 10^(hundredths / 2000) in 16.16 fixed point, for -10000..0.
    static uint32_t Gain(int32_t hundredths);

private:
    friend class CMixerBuffer;
    void Attach(CMixerBuffer* buffer);
    void Detach(CMixerBuffer* buffer);
    void MixBlock(int32_t* accum, uint32_t frames);

    const uint32_t outputRate_;
    std::mutex lock_;
    std::vector<CMixerBuffer*> buffers_; // guarded by lock_
    std::vector<int32_t> accum_;         // used by Mix only
};

// Whether a format is one the mixer plays: 8-bit unsigned or 16-bit signed PCM, 1 or 2
// channels, a consistent block align, a rate in the frequency range.
bool IsPlayableFormat(const WaveFormat& format);

} // namespace Platform
