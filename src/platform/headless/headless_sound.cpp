#include "platform/headless/headless_sound.h"

#include <mutex>
#include <utility>

namespace Platform {

namespace {

HeadlessSoundFaults g_faults;
CHeadlessSoundDevice* g_live = nullptr;

} // namespace

HeadlessSoundFaults& HeadlessSoundFaultsNow() { return g_faults; }

// Forwards to the mixer's buffer, failing where the faults say and recording volumes.
class CHeadlessSoundBuffer final : public CSoundBuffer {
public:
    CHeadlessSoundBuffer(CHeadlessSoundDevice* device, std::unique_ptr<CSoundBuffer> inner)
        : device_(device), inner_(std::move(inner))
    {
    }

    CSoundBuffer& Inner() { return *inner_; }

    int Lock(uint32_t offset, uint32_t bytes, void** first, uint32_t* firstBytes, void** second,
             uint32_t* secondBytes) override
    {
        if (g_faults.failLocks)
            return kSoundFailed;
        return inner_->Lock(offset, bytes, first, firstBytes, second, secondBytes);
    }
    int Unlock(void* first, uint32_t firstBytes, void* second, uint32_t secondBytes) override
    {
        if (g_faults.failUnlocks)
            return kSoundFailed;
        return inner_->Unlock(first, firstBytes, second, secondBytes);
    }
    int Play(bool looping) override { return inner_->Play(looping); }
    int Stop() override { return inner_->Stop(); }
    int GetStatus(uint32_t& status) override { return inner_->GetStatus(status); }
    int GetCurrentPosition(uint32_t* play, uint32_t* write) override { return inner_->GetCurrentPosition(play, write); }
    int SetCurrentPosition(uint32_t offset) override { return inner_->SetCurrentPosition(offset); }
    int SetVolume(int32_t hundredths) override
    {
        int result = inner_->SetVolume(hundredths);
        if (result == kSoundOk && g_live == device_)
            device_->volumes_.push_back(hundredths);
        return result;
    }
    int GetVolume(int32_t& hundredths) override { return inner_->GetVolume(hundredths); }
    int SetFrequency(uint32_t hz) override { return inner_->SetFrequency(hz); }
    int GetFrequency(uint32_t& hz) override { return inner_->GetFrequency(hz); }
    int SetPan(int32_t pan) override { return inner_->SetPan(pan); }
    int GetPan(int32_t& pan) override { return inner_->GetPan(pan); }
    int GetFormat(WaveFormat& format) override { return inner_->GetFormat(format); }
    uint32_t Size() const override { return inner_->Size(); }
    int Restore() override { return inner_->Restore(); }

private:
    CHeadlessSoundDevice* device_;
    std::unique_ptr<CSoundBuffer> inner_;
};

CHeadlessSoundDevice::CHeadlessSoundDevice(uint32_t outputRate) : mixer_(std::make_shared<CSoundMixer>(outputRate))
{
    g_live = this;
}

CHeadlessSoundDevice::~CHeadlessSoundDevice()
{
    if (g_live == this)
        g_live = nullptr;
}

CHeadlessSoundDevice* CHeadlessSoundDevice::Live() { return g_live; }

int CHeadlessSoundDevice::CreateBuffer(uint32_t flags, uint32_t bytes, const WaveFormat& format,
                                       std::unique_ptr<CSoundBuffer>& out)
{
    out.reset();
    if (g_faults.failCreates > 0) {
        --g_faults.failCreates;
        return kSoundFailed;
    }
    if (g_faults.failCreateWithFrequency && (flags & kSoundCtrlFrequency))
        return kSoundFailed;
    std::unique_ptr<CSoundBuffer> inner;
    int result = mixer_->CreateBuffer(flags, bytes, format, inner);
    if (result != kSoundOk)
        return result;
    ++created_;
    out = std::make_unique<CHeadlessSoundBuffer>(this, std::move(inner));
    return kSoundOk;
}

int CHeadlessSoundDevice::DuplicateBuffer(CSoundBuffer& source, std::unique_ptr<CSoundBuffer>& out)
{
    out.reset();
    auto* headless = dynamic_cast<CHeadlessSoundBuffer*>(&source);
    if (g_faults.failDuplicates || !headless)
        return kSoundFailed;
    std::unique_ptr<CSoundBuffer> inner;
    int result = mixer_->DuplicateBuffer(headless->Inner(), inner);
    if (result != kSoundOk)
        return result;
    out = std::make_unique<CHeadlessSoundBuffer>(this, std::move(inner));
    return kSoundOk;
}

void CHeadlessSoundDevice::Render(uint32_t frames)
{
    std::size_t at = output_.size();
    output_.resize(at + std::size_t{frames} * 2);
    mixer_->Mix(output_.data() + at, frames);
}

int OpenHeadlessSoundDevice(std::unique_ptr<CSoundDevice>& out)
{
    out.reset();
    if (g_faults.openStatus != kSoundDeviceReady)
        return g_faults.openStatus;
    out = std::make_unique<CHeadlessSoundDevice>(g_faults.outputRate);
    return kSoundDeviceReady;
}

} // namespace Platform
