#include "sound/stream_sound.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <mutex>

#include "platform/clock.h"
#include "sound/sound.h"

namespace {

// Every refill step and every loop change of every stream: the decoder and the ring are shared
// between the main thread and the refill threads only under it.
CCriticalSection& StreamLock()
{
    static CCriticalSection lock;
    return lock;
}

constexpr uint32_t kIdleWaitMs = 20;
constexpr int32_t kEndWindowMs = 200;
constexpr uint32_t kStopWindowMs = 100;

uint32_t RoundDown4(uint32_t bytes) { return bytes & ~3u; }

} // namespace

// ------------------------------------------------------------------ ring buffer

CSoundBuffer::CSoundBuffer(Platform::CSoundDevice* device, IAudioDecoder* decoder) : device_(device), decoder_(decoder)
{
}

CSoundBuffer::~CSoundBuffer() { Reset(); }

void CSoundBuffer::Reset()
{
    buffer_.reset();
    carried_ = 0;
    writePos_ = 0;
    size_ = 0;
}

int CSoundBuffer::Create(uint32_t seconds)
{
    Reset();
    if (!device_ || !decoder_)
        return 1;
    seconds_ = seconds;
    const uint32_t bytes = decoder_->BytesForSeconds(seconds);
    if (device_->CreateBuffer(Platform::kSoundCtrlVolume, bytes, decoder_->GetFormat(), buffer_) !=
        Platform::kSoundOk) {
        buffer_.reset();
        return 1;
    }
    size_ = bytes;
    return Clear();
}

int CSoundBuffer::LockRange(uint32_t offset, uint32_t bytes, void** region, uint32_t* regionBytes)
{
    int r = buffer_->Lock(offset, bytes, region, regionBytes, nullptr, nullptr);
    if (r == Platform::kSoundBufferLost) {
        CSound::RestoreAll();
        buffer_->Restore();
        r = buffer_->Lock(offset, bytes, region, regionBytes, nullptr, nullptr);
    }
    return r;
}

int CSoundBuffer::Clear()
{
    if (!buffer_)
        return kNotLocked;
    void* region = nullptr;
    uint32_t regionBytes = 0;
    if (LockRange(0, 0, &region, &regionBytes) != Platform::kSoundOk)
        return kNotLocked;
    std::memset(region, 0, regionBytes);
    return buffer_->Unlock(region, regionBytes, nullptr, 0) == Platform::kSoundOk ? 0 : kNotUnlocked;
}

uint32_t CSoundBuffer::Fill(uint32_t bytes)
{
    lastError_ = 0;
    if (!buffer_ || size_ == 0)
        return 0;
    const uint32_t wanted = bytes + carried_;
    const uint32_t now = std::min(wanted, size_ - writePos_);
    carried_ = wanted - now;
    if (now == 0)
        return 0;
    void* region = nullptr;
    uint32_t regionBytes = 0;
    if (LockRange(writePos_, now, &region, &regionBytes) != Platform::kSoundOk) {
        buffer_->Stop();
        lastError_ = kNotLocked;
        return 0;
    }
    const uint32_t read = std::min(decoder_->Read(region, regionBytes), regionBytes);
    // What the decoder did not deliver plays as silence rather than as an older lap's audio.
    std::memset(static_cast<uint8_t*>(region) + read, 0, regionBytes - read);
    if (buffer_->Unlock(region, regionBytes, nullptr, 0) != Platform::kSoundOk) {
        lastError_ = kNotUnlocked;
        return 0;
    }
    writePos_ = (writePos_ + read) % size_;
    carried_ += now - read;
    return read;
}

void CSoundBuffer::Seek(uint32_t bytePosition)
{
    carried_ = 0;
    writePos_ = 0;
    if (decoder_)
        decoder_->Seek(bytePosition);
}

// ------------------------------------------------------------------ stream

class CStreamSound::CRefillThread final : public CThread {
public:
    explicit CRefillThread(CStreamSound& owner) : owner_(owner) {}
    ~CRefillThread() override { Join(); }
    void Run() override { owner_.Run(); }

private:
    CStreamSound& owner_;
};

CStreamSound::CStreamSound()
    : thread_(std::make_unique<CRefillThread>(*this)), factory_(CAudioReaderFactory::Default(), false)
{
    SoundDevice::AddUser();
}

CStreamSound::~CStreamSound()
{
    Close();
    thread_.reset();
    SoundDevice::RemoveUser();
}

bool CStreamSound::Open(const String& name, bool loop)
{
    Stop();
    loop_ = loop ? 1 : 0;
    name_ = name;
    std::lock_guard guard(StreamLock());
    // A new decoder may bring another format: the ring of the old one goes with it.
    device_ = nullptr;
    ring_.reset();
    decoder_.reset();
    opened_ = 0;
    if (name.empty()) {
        openError_ = 2;
        return false;
    }
    CAudioReaderFactory* factory = factory_.Get();
    if (factory)
        decoder_ = factory->Open(name);
    if (!decoder_) {
        openError_ = 3;
        return false;
    }
    decoder_->SetLoop(loop);
    const uint32_t size = decoder_->GetSize();
    totalLength_ = size == 0 ? kUnknownLength : static_cast<int32_t>(std::min<uint32_t>(size, INT32_MAX));
    bytesStreamed_ = 0;
    openError_ = 0;
    opened_ = 1;
    return true;
}

bool CStreamSound::Play()
{
    if (!opened_)
        return false;
    if (!Open(name_, loop_ != 0))
        return false;
    finished_ = 0;
    stopAsked_ = false;
    if (thread_->Start() != 0)
        return false;
    ready_.Wait(Platform::kWaitForever);
    return opened_ != 0;
}

void CStreamSound::SignalReady() { ready_.Set(); }

bool CStreamSound::WaitForStop(uint32_t ms)
{
    if (stopAsked_)
        return true;
    if (thread_->Wait(ms) == 1)
        stopAsked_ = true;
    return stopAsked_;
}

bool CStreamSound::FillFirst()
{
    std::lock_guard guard(StreamLock());
    if (!ring_) {
        auto ring = std::make_unique<CSoundBuffer>(SoundDevice::Get(), decoder_.get());
        if (ring->Create(kRingSeconds) != 0)
            return false;
        ring_ = std::move(ring);
        device_ = ring_->Buffer();
        device_->SetVolume(volume_);
    }
    startBytes_ = decoder_->MsToBytes(static_cast<uint32_t>(std::max(startPosition_, 0)));
    device_->SetCurrentPosition(0);
    lastPlay_ = 0;
    bytesStreamed_ = 0;
    ring_->Seek(startBytes_);
    const uint32_t first = RoundDown4(ring_->GetSize() / 8 * 7);
    uint32_t written = ring_->Fill(first);
    if (written < first)
        written += ring_->Fill(0);
    bytesStreamed_ += written;
    return true;
}

void CStreamSound::Run()
{
    const uint64_t cpuStart = Platform::ThreadCpuNs();
    struct CpuTally {
        std::atomic<uint64_t>& total;
        uint64_t start;
        ~CpuTally() { total += Platform::ThreadCpuNs() - start; }
    } tally{refillCpuNs_, cpuStart};
    if (!opened_ || !FillFirst()) {
        opened_ = 0;
        SignalReady();
        return;
    }
    // Ready once the ring plays, so a caller's next look (or mix) finds it playing.
    device_->Play(true);
    SignalReady();
    const int32_t duration = GetDuration();
    // Once the decoder has delivered its last byte the end stays reported: the position is
    // then watched at every look, not only at the half-second refills, which would step
    // over the window before the end most of the time and let the ring play on for ever.
    bool ended = false;
    while (!WaitForStop(0)) {
        ended = RefillStep() != 0 || ended;
        if (ended && std::abs(duration - GetPosition()) <= kEndWindowMs) {
            while (std::abs(duration - GetPosition()) > static_cast<int32_t>(kStopWindowMs) &&
                   !WaitForStop(kIdleWaitMs))
                ++looks_;
            device_->Stop();
            while (!WaitForStop(kIdleWaitMs))
                ++looks_;
            finished_ = 1;
            return;
        }
    }
    device_->Stop();
    finished_ = 1;
}

int CStreamSound::RefillStep()
{
    std::unique_lock guard(StreamLock());
    ++looks_;
    uint32_t play = 0, write = 0;
    const uint32_t size = ring_->GetSize();
    if (device_->GetCurrentPosition(&play, &write) != Platform::kSoundOk || play == lastPlay_) {
        guard.unlock();
        WaitForStop(kIdleWaitMs);
        return 0;
    }
    const uint32_t played = play >= lastPlay_ ? play - lastPlay_ : size + play - lastPlay_;
    if (played < decoder_->GetFormat().avgBytesPerSec / 2) {
        guard.unlock();
        WaitForStop(kIdleWaitMs);
        return 0;
    }
    // Never reach the bytes still to be played: the writable room ends at the play cursor.
    const uint32_t at = ring_->GetWritePos();
    const uint32_t room = (play + size - at) % size;
    const uint32_t carried = ring_->Carried();
    const uint32_t bytes = RoundDown4(std::min(played, room > carried ? room - carried : 0));
    lastPlay_ = play;
    const uint32_t written = ring_->Fill(bytes);
    bytesStreamed_ += written;
    ++refills_;
    return written == 0 && !loop_ ? 1 : 0;
}

int32_t CStreamSound::PositionLocked()
{
    const Platform::WaveFormat* format = decoder_ ? &decoder_->GetFormat() : nullptr;
    if (!device_ || !ring_ || !format || format->avgBytesPerSec == 0)
        return 0;
    uint32_t play = 0, write = 0;
    if (device_->GetCurrentPosition(&play, &write) != Platform::kSoundOk)
        return 0;
    const uint32_t size = ring_->GetSize();
    const uint32_t at = ring_->GetWritePos();
    uint32_t queued = at >= play ? at - play : size + at - play;
    if (at == play && thread_->IsRunning())
        queued = size;
    int64_t bytes = int64_t{startBytes_} + bytesStreamed_ - queued;
    if (totalLength_ > 0) {
        bytes %= totalLength_;
        if (bytes < 0)
            bytes += totalLength_;
    }
    return static_cast<int32_t>(bytes * 1000 / format->avgBytesPerSec);
}

int32_t CStreamSound::GetPosition()
{
    std::lock_guard guard(StreamLock());
    return PositionLocked();
}

uint32_t CStreamSound::BytesStreamed()
{
    std::lock_guard guard(StreamLock());
    return bytesStreamed_;
}

void CStreamSound::Stop()
{
    // The thread ends within one of its 20 ms waits once asked; Join returns when it has.
    stopAsked_ = true;
    thread_->Join();
}

bool CStreamSound::IsPlaying()
{
    std::lock_guard guard(StreamLock());
    return thread_->IsRunning() && !finished_ && device_ != nullptr;
}

int32_t CStreamSound::GetFrequency()
{
    std::lock_guard guard(StreamLock());
    uint32_t hz = 0;
    if (!device_ || device_->GetFrequency(hz) != Platform::kSoundOk)
        return -1;
    return static_cast<int32_t>(hz);
}

int CStreamSound::SetFrequency(uint32_t hz)
{
    std::lock_guard guard(StreamLock());
    return device_ ? device_->SetFrequency(hz) : 1;
}

int32_t CStreamSound::GetDuration()
{
    std::lock_guard guard(StreamLock());
    return decoder_ ? static_cast<int32_t>(std::min<uint32_t>(decoder_->GetDurationMs(), INT32_MAX)) : 0;
}

int32_t CStreamSound::GetVolume()
{
    std::lock_guard guard(StreamLock());
    int32_t v = volume_;
    if (device_)
        device_->GetVolume(v);
    return v;
}

int CStreamSound::SetVolume(int32_t hundredths)
{
    std::lock_guard guard(StreamLock());
    volume_ = hundredths;
    return device_ ? device_->SetVolume(hundredths) : 0;
}

const Platform::WaveFormat* CStreamSound::GetFormat()
{
    std::lock_guard guard(StreamLock());
    return decoder_ ? &decoder_->GetFormat() : nullptr;
}

void CStreamSound::Close()
{
    Stop();
    std::lock_guard guard(StreamLock());
    device_ = nullptr;
    ring_.reset();
    decoder_.reset();
    opened_ = 0;
    finished_ = 0;
}

void CStreamSound::SetLoop(bool loop)
{
    std::lock_guard guard(StreamLock());
    loop_ = loop ? 1 : 0;
    if (decoder_)
        decoder_->SetLoop(loop);
}
