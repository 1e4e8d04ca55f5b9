#include "platform/sound_mixer.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>

namespace Platform {

namespace {

constexpr int32_t kGainSteps = -kSoundVolumeMin + 1;

const std::array<uint32_t, kGainSteps>& GainTable()
{
    static const std::array<uint32_t, kGainSteps> table = [] {
        std::array<uint32_t, kGainSteps> t{};
        for (int32_t i = 0; i < kGainSteps; ++i)
            t[static_cast<std::size_t>(i)] = static_cast<uint32_t>(std::lround(65536.0 * std::pow(10.0, -i / 2000.0)));
        return t;
    }();
    return table;
}

// The sample memory duplicates share. Its size never changes, so pointers into it stay valid.
struct SampleMemory {
    explicit SampleMemory(uint32_t bytes) : data(new uint8_t[bytes]()), size(bytes) {}
    std::unique_ptr<uint8_t[]> data;
    uint32_t size;
};

} // namespace

bool IsPlayableFormat(const WaveFormat& f)
{
    if (f.formatTag != kWaveFormatPcm || (f.channels != 1 && f.channels != 2))
        return false;
    if (f.bitsPerSample != 8 && f.bitsPerSample != 16)
        return false;
    // PCM states its block and byte rate redundantly; a block align or byte rate that does
    // not follow from the rest is a damaged format, refused as the original device refuses it.
    if (f.blockAlign != f.channels * f.bitsPerSample / 8 || f.avgBytesPerSec != f.samplesPerSec * f.blockAlign)
        return false;
    return f.samplesPerSec >= kSoundFrequencyMin && f.samplesPerSec <= kSoundFrequencyMax;
}

uint32_t CSoundMixer::Gain(int32_t hundredths)
{
    int32_t index = -std::clamp(hundredths, kSoundVolumeMin, kSoundVolumeMax);
    return GainTable()[static_cast<std::size_t>(index)];
}

// A buffer of the mixer. Its playing state is guarded by the mixer's lock; the sample memory
// is written through Lock without it, as the caller writes only where the mixer is not
// reading (behind the play cursor), which is the contract of a streaming buffer.
class CMixerBuffer final : public CSoundBuffer {
public:
    CMixerBuffer(std::shared_ptr<CSoundMixer> mixer, std::shared_ptr<SampleMemory> memory, uint32_t flags,
                 const WaveFormat& format)
        : mixer_(std::move(mixer)), memory_(std::move(memory)), flags_(flags), format_(format),
          frames_(memory_->size / format.blockAlign), frequency_(format.samplesPerSec)
    {
        mixer_->Attach(this);
    }
    ~CMixerBuffer() override { mixer_->Detach(this); }

    int Lock(uint32_t offset, uint32_t bytes, void** first, uint32_t* firstBytes, void** second,
             uint32_t* secondBytes) override
    {
        const uint32_t size = memory_->size;
        if (!first || !firstBytes || offset >= size || bytes > size)
            return kSoundInvalidParam;
        {
            std::lock_guard guard(mixer_->lock_);
            if (lost_)
                return kSoundBufferLost;
        }
        if (bytes == 0)
            bytes = size;
        uint32_t head = std::min(bytes, size - offset);
        *first = memory_->data.get() + offset;
        *firstBytes = head;
        void* wrapped = bytes > head ? memory_->data.get() : nullptr;
        if (second)
            *second = wrapped;
        if (secondBytes)
            *secondBytes = bytes - head;
        return kSoundOk;
    }

    int Unlock(void* first, uint32_t firstBytes, void* second, uint32_t secondBytes) override
    {
        return Inside(first, firstBytes) && (!second || Inside(second, secondBytes)) ? kSoundOk : kSoundInvalidParam;
    }

    int Play(bool looping) override
    {
        std::lock_guard guard(mixer_->lock_);
        if (lost_)
            return kSoundBufferLost;
        playing_ = true;
        looping_ = looping;
        return kSoundOk;
    }

    int Stop() override
    {
        std::lock_guard guard(mixer_->lock_);
        playing_ = false;
        return kSoundOk;
    }

    int GetStatus(uint32_t& status) override
    {
        std::lock_guard guard(mixer_->lock_);
        status = 0;
        if (playing_)
            status |= kSoundStatusPlaying;
        if (playing_ && looping_)
            status |= kSoundStatusLooping;
        if (lost_)
            status |= kSoundStatusLost;
        return kSoundOk;
    }

    int GetCurrentPosition(uint32_t* play, uint32_t* write) override
    {
        std::lock_guard guard(mixer_->lock_);
        uint32_t cursor = static_cast<uint32_t>(position_ >> 32) * format_.blockAlign;
        if (play)
            *play = cursor;
        if (write) {
            // The frames the next mixing block may read, rounded up.
            uint64_t ahead =
                (uint64_t{CSoundMixer::kBlockFrames} * frequency_ + mixer_->outputRate_ - 1) / mixer_->outputRate_;
            *write = static_cast<uint32_t>((cursor + ahead * format_.blockAlign) % memory_->size);
        }
        return kSoundOk;
    }

    int SetCurrentPosition(uint32_t offset) override
    {
        if (offset >= memory_->size)
            return kSoundInvalidParam;
        std::lock_guard guard(mixer_->lock_);
        position_ = uint64_t{offset / format_.blockAlign} << 32;
        return kSoundOk;
    }

    int SetVolume(int32_t hundredths) override
    {
        if (!(flags_ & kSoundCtrlVolume))
            return kSoundNoControl;
        if (hundredths < kSoundVolumeMin || hundredths > kSoundVolumeMax)
            return kSoundInvalidParam;
        std::lock_guard guard(mixer_->lock_);
        volume_ = hundredths;
        return kSoundOk;
    }

    int GetVolume(int32_t& hundredths) override
    {
        if (!(flags_ & kSoundCtrlVolume))
            return kSoundNoControl;
        std::lock_guard guard(mixer_->lock_);
        hundredths = volume_;
        return kSoundOk;
    }

    int SetFrequency(uint32_t hz) override
    {
        if (!(flags_ & kSoundCtrlFrequency))
            return kSoundNoControl;
        if (hz != 0 && (hz < kSoundFrequencyMin || hz > kSoundFrequencyMax))
            return kSoundInvalidParam;
        std::lock_guard guard(mixer_->lock_);
        frequency_ = hz == 0 ? format_.samplesPerSec : hz;
        return kSoundOk;
    }

    int GetFrequency(uint32_t& hz) override
    {
        if (!(flags_ & kSoundCtrlFrequency))
            return kSoundNoControl;
        std::lock_guard guard(mixer_->lock_);
        hz = frequency_;
        return kSoundOk;
    }

    int SetPan(int32_t pan) override
    {
        if (!(flags_ & kSoundCtrlPan))
            return kSoundNoControl;
        if (pan < kSoundPanLeft || pan > kSoundPanRight)
            return kSoundInvalidParam;
        std::lock_guard guard(mixer_->lock_);
        pan_ = pan;
        return kSoundOk;
    }

    int GetPan(int32_t& pan) override
    {
        if (!(flags_ & kSoundCtrlPan))
            return kSoundNoControl;
        std::lock_guard guard(mixer_->lock_);
        pan = pan_;
        return kSoundOk;
    }

    int GetFormat(WaveFormat& format) override
    {
        format = format_;
        return kSoundOk;
    }

    uint32_t Size() const override { return memory_->size; }

    int Restore() override
    {
        std::lock_guard guard(mixer_->lock_);
        lost_ = false;
        return kSoundOk;
    }

    std::unique_ptr<CSoundBuffer> Duplicate()
    {
        auto copy = std::make_unique<CMixerBuffer>(mixer_, memory_, flags_, format_);
        std::lock_guard guard(mixer_->lock_);
        copy->volume_ = volume_;
        copy->pan_ = pan_;
        copy->frequency_ = frequency_;
        return copy;
    }

    const CSoundMixer* Mixer() const { return mixer_.get(); }

    // Called by the mixer with its lock held.
    void MarkLost()
    {
        lost_ = true;
        playing_ = false;
    }

    // Adds `frames` output frames of this buffer into accum (stereo int32). Lock held.
    void MixInto(int32_t* accum, uint32_t frames, uint32_t outputRate)
    {
        if (!playing_ || frames_ == 0)
            return;
        const int32_t attenuation = (flags_ & kSoundCtrlVolume) ? volume_ : 0;
        // A positive pan attenuates the left side by its hundredths, a negative one the right.
        const int64_t gainLeft = CSoundMixer::Gain(attenuation - std::max(pan_, 0));
        const int64_t gainRight = CSoundMixer::Gain(attenuation + std::min(pan_, 0));
        const uint64_t step = (uint64_t{frequency_} << 32) / outputRate;
        const uint64_t end = uint64_t{frames_} << 32;
        const uint8_t* data = memory_->data.get();
        const bool stereo = format_.channels == 2;
        const bool wide = format_.bitsPerSample == 16;
        for (uint32_t i = 0; i < frames; ++i) {
            const uint32_t index = static_cast<uint32_t>(position_ >> 32);
            const uint32_t next = index + 1 < frames_ ? index + 1 : (looping_ ? 0 : index);
            const int32_t frac = static_cast<int32_t>((position_ >> 17) & 0x7FFF);
            int32_t l0, r0, l1, r1;
            Sample(data, index, stereo, wide, l0, r0);
            Sample(data, next, stereo, wide, l1, r1);
            const int32_t left = l0 + (((l1 - l0) * frac) >> 15);
            const int32_t right = r0 + (((r1 - r0) * frac) >> 15);
            accum[2 * i] += static_cast<int32_t>((left * gainLeft) >> 16);
            accum[2 * i + 1] += static_cast<int32_t>((right * gainRight) >> 16);
            position_ += step;
            if (position_ >= end) {
                if (!looping_) {
                    playing_ = false;
                    position_ = 0;
                    return;
                }
                position_ %= end;
            }
        }
    }

private:
    static void Sample(const uint8_t* data, uint32_t frame, bool stereo, bool wide, int32_t& left, int32_t& right)
    {
        if (wide) {
            const uint8_t* p = data + std::size_t{frame} * (stereo ? 4 : 2);
            left = static_cast<int16_t>(static_cast<uint16_t>(p[0] | p[1] << 8));
            right = stereo ? static_cast<int16_t>(static_cast<uint16_t>(p[2] | p[3] << 8)) : left;
        } else {
            const uint8_t* p = data + std::size_t{frame} * (stereo ? 2 : 1);
            left = (p[0] - 128) * 256;
            right = stereo ? (p[1] - 128) * 256 : left;
        }
    }

    bool Inside(const void* p, uint32_t bytes) const
    {
        auto* at = static_cast<const uint8_t*>(p);
        const uint8_t* base = memory_->data.get();
        return at >= base && at <= base + memory_->size && bytes <= static_cast<uint32_t>(base + memory_->size - at);
    }

    std::shared_ptr<CSoundMixer> mixer_;
    std::shared_ptr<SampleMemory> memory_;
    const uint32_t flags_;
    const WaveFormat format_;
    const uint32_t frames_;
    // Guarded by the mixer's lock.
    bool playing_ = false;
    bool looping_ = false;
    bool lost_ = false;
    uint64_t position_ = 0; // frames, 32.32 fixed point
    int32_t volume_ = 0;
    int32_t pan_ = 0;
    uint32_t frequency_;
};

int CSoundMixer::CreateBuffer(uint32_t flags, uint32_t bytes, const WaveFormat& format,
                              std::unique_ptr<CSoundBuffer>& out)
{
    out.reset();
    if (!IsPlayableFormat(format) || bytes == 0 || bytes > kSoundBufferMaxBytes || bytes % format.blockAlign != 0)
        return kSoundInvalidParam;
    std::shared_ptr<SampleMemory> memory;
    try {
        memory = std::make_shared<SampleMemory>(bytes);
    } catch (const std::bad_alloc&) {
        return kSoundOutOfMemory;
    }
    out = std::make_unique<CMixerBuffer>(shared_from_this(), std::move(memory), flags, format);
    return kSoundOk;
}

int CSoundMixer::DuplicateBuffer(CSoundBuffer& source, std::unique_ptr<CSoundBuffer>& out)
{
    out.reset();
    auto* buffer = dynamic_cast<CMixerBuffer*>(&source);
    if (!buffer || buffer->Mixer() != this)
        return kSoundInvalidParam;
    out = buffer->Duplicate();
    return kSoundOk;
}

void CSoundMixer::Attach(CMixerBuffer* buffer)
{
    std::lock_guard guard(lock_);
    buffers_.push_back(buffer);
}

void CSoundMixer::Detach(CMixerBuffer* buffer)
{
    std::lock_guard guard(lock_);
    buffers_.erase(std::remove(buffers_.begin(), buffers_.end(), buffer), buffers_.end());
}

void CSoundMixer::MarkAllLost()
{
    std::lock_guard guard(lock_);
    for (CMixerBuffer* buffer : buffers_)
        buffer->MarkLost();
}

void CSoundMixer::MixBlock(int32_t* accum, uint32_t frames)
{
    std::lock_guard guard(lock_);
    for (CMixerBuffer* buffer : buffers_)
        buffer->MixInto(accum, frames, outputRate_);
}

void CSoundMixer::Mix(int16_t* out, uint32_t frames)
{
    accum_.assign(std::size_t{kBlockFrames} * 2, 0);
    for (uint32_t done = 0; done < frames;) {
        const uint32_t n = std::min(kBlockFrames, frames - done);
        std::fill(accum_.begin(), accum_.end(), 0);
        MixBlock(accum_.data(), n);
        for (uint32_t i = 0; i < n * 2; ++i)
            out[std::size_t{done} * 2 + i] = static_cast<int16_t>(std::clamp(accum_[i], -32768, 32767));
        done += n;
    }
}

} // namespace Platform
