#include "sound/sound.h"

#include "app/thread_context.h"

#include "app/thread.h"
#include "app/timing.h"
#include "platform/clock.h"
#include "sound/error_trace.h"

#include <algorithm>
#include <cstring>
#include <mutex>
#include <set>
#include <vector>

namespace {

int g_status = Platform::kSoundDeviceNoCom;
int g_users = 0;
std::unique_ptr<CDirectSoundDevice> g_device;

std::mutex g_liveLock;
std::set<CSound*>& LiveSounds()
{
    static std::set<CSound*> sounds;
    return sounds;
}

// A copy of the live set, so that restoring or releasing may load and unload sounds freely.
std::vector<CSound*> LiveSnapshot()
{
    std::lock_guard guard(g_liveLock);
    return {LiveSounds().begin(), LiveSounds().end()};
}

constexpr uint32_t kStopRampMs = 25;

// Reads the decoder's PCM to its end into pcm, in whole sample frames; false when it runs
// past `limit` bytes. What a container says of its length is no measure: a header may claim
// minutes for a few frames.
bool DecodeWhole(IAudioDecoder& reader, uint32_t limit, std::vector<uint8_t>& pcm)
{
    constexpr uint32_t kChunk = 64u << 10;
    pcm.clear();
    while (pcm.size() < limit) {
        const std::size_t at = pcm.size();
        const uint32_t want = std::min<uint32_t>(kChunk, limit - static_cast<uint32_t>(at));
        if (pcm.capacity() < at + want)
            pcm.reserve(std::min<std::size_t>(limit, std::max<std::size_t>(2 * pcm.capacity(), at + want)));
        pcm.resize(at + want);
        const uint32_t got = std::min(reader.Read(pcm.data() + at, want), want);
        pcm.resize(at + got);
        if (got == 0)
            break;
    }
    uint8_t more = 0;
    if (pcm.size() == limit && reader.Read(&more, 1) != 0)
        return false;
    const std::size_t frame = std::max<uint16_t>(reader.GetFormat().blockAlign, 1);
    pcm.resize(pcm.size() / frame * frame);
    return true;
}

} // namespace

CDirectSoundDevice::CDirectSoundDevice()
{
    com_ = ComInitAcquire() == 0;
    if (!com_)
        status_ = Platform::kSoundDeviceNoCom;
    else
        status_ = Platform::OpenSoundDevice(device_);
    if (status_ != Platform::kSoundDeviceReady)
        device_.reset();
    else
        AddWindowMessageListener(this);
}

CDirectSoundDevice::~CDirectSoundDevice()
{
    CSound::ReleaseAll();
    device_.reset();
    if (com_)
        ComInitRelease();
    RemoveWindowMessageListener(this);
}

int CDirectSoundDevice::OnWindowMessage(uint32_t message, uintptr_t wParam, intptr_t)
{
    if (message == kWmActivateApp && wParam != 0)
        CSound::RestoreAll();
    return 0;
}

namespace SoundDevice {

int Status() { return g_status; }

Platform::CSoundDevice* Get() { return g_device ? g_device->Device() : nullptr; }

CDirectSoundDevice* Object() { return g_device.get(); }

void AddUser()
{
    if (g_users++ == 0) {
        g_device = std::make_unique<CDirectSoundDevice>();
        g_status = g_device->Status();
    }
}

void RemoveUser()
{
    if (g_users > 0 && --g_users == 0)
        g_device.reset();
}

int UserCount() { return g_users; }

} // namespace SoundDevice

CSound::CSound() : factory_(CAudioReaderFactory::Default(), false)
{
    SoundDevice::AddUser();
    std::lock_guard guard(g_liveLock);
    LiveSounds().insert(this);
}

CSound::~CSound()
{
    Release();
    {
        std::lock_guard guard(g_liveLock);
        LiveSounds().erase(this);
    }
    SoundDevice::RemoveUser();
}

void CSound::ReleaseAll()
{
    for (CSound* sound : LiveSnapshot())
        sound->Release();
}

void CSound::RestoreAll()
{
    for (CSound* sound : LiveSnapshot())
        sound->Restore();
}

int CSound::LiveCount()
{
    std::lock_guard guard(g_liveLock);
    return static_cast<int>(LiveSounds().size());
}

int CSound::Load(const String& name) { return LoadFile(name); }

int CSound::Unload()
{
    Release();
    name_.clear();
    return 0;
}

void CSound::Release()
{
    if (buffer_)
        buffer_->Stop();
    buffer_.reset();
}

int CSound::LoadShared(CSound& other, const String& name)
{
    // A released buffer is reloaded as a lost one is; duplicating nothing would fail the load.
    uint32_t status = 0;
    if (!other.buffer_ || (other.buffer_->GetStatus(status) == 0 && (status & Platform::kSoundStatusLost)))
        other.Restore();
    Platform::CSoundDevice* device = SoundDevice::Get();
    if (!device || !other.buffer_ || device->DuplicateBuffer(*other.buffer_, buffer_) != 0) {
        buffer_.reset();
        return 1;
    }
    name_ = name;
    bytesPerSecond_ = other.bytesPerSecond_;
    // The shared sound has the same length; without it a duplicate would report 0 ms.
    duration_ = other.duration_;
    return 0;
}

int CSound::LoadFile(const String& name)
{
    Platform::CSoundDevice* device = SoundDevice::Get();
    if (!device)
        return 1;
    Release();
    name_.clear();
    bytesPerSecond_ = 0;
    duration_ = 0;
    if (name.empty())
        return 0;

    CSound* shared = nullptr;
    for (CSound* other : LiveSnapshot()) {
        if (other != this && other->name_ == name) {
            shared = other;
            break;
        }
    }
    if (shared)
        return LoadShared(*shared, name);

    AudioDecoderPtr reader = factory_ ? factory_->Open(name) : nullptr;
    if (!reader) {
        SoundErrorTrace::Report("CSound::Load " + name + SoundErrorTrace::kReadErrorText);
        return 1;
    }
    const Platform::WaveFormat format = reader->GetFormat();
    reader->SetLoop(false);
    // A sound longer than the largest buffer is refused as the device would refuse its buffer.
    std::vector<uint8_t> pcm;
    const bool whole = DecodeWhole(*reader, Platform::kSoundBufferMaxBytes, pcm);
    reader.reset();
    const auto size = static_cast<uint32_t>(pcm.size());
    if (!whole ||
        (device->CreateBuffer(Platform::kSoundCtrlVolume | Platform::kSoundCtrlFrequency, size, format, buffer_) != 0 &&
         device->CreateBuffer(Platform::kSoundCtrlVolume, size, format, buffer_) != 0)) {
        buffer_.reset();
        return 7;
    }
    void* data = nullptr;
    uint32_t bytes = 0;
    int locked = buffer_->Lock(0, size, &data, &bytes, nullptr, nullptr);
    if (locked == Platform::kSoundBufferLost) {
        buffer_->Restore();
        locked = buffer_->Lock(0, size, &data, &bytes, nullptr, nullptr);
    }
    if (locked != 0) {
        buffer_.reset();
        return 8;
    }
    std::memcpy(data, pcm.data(), std::min(bytes, size));
    if (buffer_->Unlock(data, bytes, nullptr, 0) != 0) {
        buffer_.reset();
        return 10;
    }
    Platform::WaveFormat actual;
    bytesPerSecond_ = buffer_->GetFormat(actual) == 0 ? actual.avgBytesPerSec : 0;
    name_ = name;
    duration_ = bytesPerSecond_ == 0 ? 0 : static_cast<uint32_t>(uint64_t{size} * 1000 / bytesPerSecond_);
    return 0;
}

bool CSound::BufferPlaying()
{
    uint32_t status = 0;
    return buffer_ && buffer_->GetStatus(status) == 0 && (status & Platform::kSoundStatusPlaying);
}

int CSound::Play()
{
    if (!buffer_)
        return 1;
    pauseCount_ = 0;
    buffer_->SetCurrentPosition(0);
    if (BufferPlaying()) {
        buffer_->Stop();
        buffer_->SetCurrentPosition(0);
    }
    int result = buffer_->Play(loop_ != 0);
    if (result == Platform::kSoundBufferLost)
        return Restore();
    return result == 0 ? 0 : 1;
}

int CSound::Stop()
{
    if (!buffer_)
        return 1;
    if (BufferPlaying()) {
        int32_t start = 0;
        buffer_->GetVolume(start);
        // A short fade instead of a hard cut, which clicks. Sleeping between the steps lets the
        // mixer take its lock.
        CStopwatch watch;
        for (int32_t t = watch.Elapsed(); t >= 0 && t < static_cast<int32_t>(kStopRampMs); t = watch.Elapsed()) {
            buffer_->SetVolume(start - (start + 10000) / static_cast<int32_t>(kStopRampMs) * t);
            Platform::SleepMs(1);
        }
        buffer_->SetVolume(Platform::kSoundVolumeMin);
        buffer_->Stop();
        buffer_->SetVolume(start);
    }
    buffer_->SetCurrentPosition(0);
    return 0;
}

int CSound::Pause()
{
    if (pauseCount_ > 0)
        ++pauseCount_;
    if (BufferPlaying()) {
        pauseCount_ = 1;
        buffer_->Stop();
    }
    return 0;
}

int CSound::Resume()
{
    if (pauseCount_ == 0)
        return 0;
    if (--pauseCount_ == 0 && buffer_)
        return buffer_->Play(loop_ != 0) == 0 ? 0 : 1;
    return 0;
}

bool CSound::IsPlaying() { return BufferPlaying(); }

int CSound::SetLoop(bool loop)
{
    loop_ = loop ? 1 : 0;
    return 0;
}

int32_t CSound::GetPosition()
{
    uint32_t play = 0;
    if (!buffer_ || bytesPerSecond_ == 0 || buffer_->GetCurrentPosition(&play, nullptr) != 0)
        return -1;
    return static_cast<int32_t>(uint64_t{play} * 1000 / bytesPerSecond_);
}

int CSound::SetPosition(int32_t ms)
{
    if (!buffer_ || bytesPerSecond_ == 0 || ms < 0)
        return -1;
    uint64_t offset = uint64_t(ms) * bytesPerSecond_ / 1000;
    if (offset > 0xFFFFFFFFu)
        return 1;
    return buffer_->SetCurrentPosition(static_cast<uint32_t>(offset)) == 0 ? 0 : 1;
}

int32_t CSound::GetDuration()
{
    if (!buffer_ || bytesPerSecond_ == 0)
        return -1;
    return static_cast<int32_t>(duration_);
}

int CSound::SetVolume(int32_t hundredths)
{
    if (!buffer_)
        return 1;
    return buffer_->SetVolume(hundredths) == 0 ? 0 : 1;
}

int32_t CSound::GetVolume()
{
    int32_t volume = 0;
    if (!buffer_ || buffer_->GetVolume(volume) != 0)
        return 1;
    return volume;
}

int CSound::Restore()
{
    if (name_.empty())
        return 0;
    uint32_t status = 0;
    if (buffer_ && (buffer_->GetStatus(status) != 0 || !(status & Platform::kSoundStatusLost)))
        return 0;
    String name = name_;
    Release();
    name_.clear();
    return LoadFile(name);
}

int32_t CSound::GetFrequency()
{
    if (!buffer_)
        return -1;
    uint32_t hz = 0;
    if (buffer_->GetFrequency(hz) != 0)
        return -2;
    return static_cast<int32_t>(hz);
}

int CSound::SetFrequency(uint32_t hz)
{
    if (hz != 0 && (hz < Platform::kSoundFrequencyMin || hz > Platform::kSoundFrequencyMax))
        return 2;
    if (!buffer_)
        return 1;
    return buffer_->SetFrequency(hz) == 0 ? 0 : 1;
}
