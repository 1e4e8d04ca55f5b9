#pragma once
#include <atomic>
#include <cstdint>
#include <memory>

#include "app/thread.h"
#include "core/owner_holder.h"
#include "fs/path.h"
#include "platform/sound.h"
#include "platform/thread.h"
#include "sound/audio_decoder.h"
#include "sound/reader_factory.h"

// A ring of decoded audio in one device buffer, written ahead of the play cursor from a
// decoder it does not own.
class CSoundBuffer {
public:
    // Fill's failures, kept in LastError.
    static constexpr int kNotLocked = 8;
    static constexpr int kNotUnlocked = 10;

    CSoundBuffer(Platform::CSoundDevice* device, IAudioDecoder* decoder);
    virtual ~CSoundBuffer();
    CSoundBuffer(const CSoundBuffer&) = delete;
    CSoundBuffer& operator=(const CSoundBuffer&) = delete;

    // Releases the device buffer and forgets the cursors.
    virtual void Reset();
    // A cleared ring of `seconds` of the decoder's format: 0, or 1 when it cannot be made.
    virtual int Create(uint32_t seconds);
    // Writes `bytes` and what earlier fills carried over from the decoder at the write position,
    // up to the ring's end; what does not fit, and what the decoder did not deliver, is carried
    // to the next fill. The bytes read; a failure reads nothing and sets LastError.
    virtual uint32_t Fill(uint32_t bytes);
    virtual uint32_t GetWritePos() const { return writePos_; }
    // Forgets the carried bytes and the write position; the decoder goes to the byte position.
    virtual void Seek(uint32_t bytePosition);
    virtual uint32_t GetSize() const { return size_; }
    // Zeroes the whole ring: 0, or kNotLocked / kNotUnlocked.
    virtual int Clear();

    uint32_t Carried() const { return carried_; }
    int LastError() const { return lastError_; }
    Platform::CSoundBuffer* Buffer() const { return buffer_.get(); }

private:
    // Locks one range, restoring every sound and the ring once when the device lost them.
    int LockRange(uint32_t offset, uint32_t bytes, void** region, uint32_t* regionBytes);

    Platform::CSoundDevice* device_;
    IAudioDecoder* decoder_;
    std::unique_ptr<Platform::CSoundBuffer> buffer_;
    uint32_t carried_ = 0;
    uint32_t writePos_ = 0;
    uint32_t size_ = 0;
    uint32_t seconds_ = 0;
    int lastError_ = 0;
};

// A piece played from its file through a 4-second ring that a thread of its own keeps 7/8
// full while it plays.
class CStreamSound {
public:
    static constexpr uint32_t kRingSeconds = 4;
    // The total length when the decoder cannot tell it.
    static constexpr int32_t kUnknownLength = -2;

    CStreamSound();
    virtual ~CStreamSound();
    CStreamSound(const CStreamSound&) = delete;
    CStreamSound& operator=(const CStreamSound&) = delete;

    // Opens the name through the reader factory (stopping what plays): true on success. An
    // empty name fails with OpenError 2, a name no reader takes with 3.
    virtual bool Open(const String& name, bool loop);
    // Opens the piece again from its start position and starts the refill thread; returns once
    // the thread has the ring playing (or has given up). False when nothing is open.
    virtual bool Play();
    virtual void Stop();
    virtual bool IsPlaying();
    // -1 without a ring.
    virtual int32_t GetFrequency();
    virtual int SetFrequency(uint32_t hz);
    // The decoder's duration in ms, 0 when nothing is open.
    virtual int32_t GetDuration();
    virtual int32_t GetVolume();
    virtual int SetVolume(int32_t hundredths);
    // The position of the sample playing now, in ms.
    virtual int32_t GetPosition();
    virtual const Platform::WaveFormat* GetFormat();
    virtual void Close();
    virtual void SetReaderFactory(const COwnerHolder<CAudioReaderFactory>& factory) { factory_ = factory; }
    virtual COwnerHolder<CAudioReaderFactory>& GetReaderFactory() { return factory_; }
    virtual void SetStartPosition(int32_t ms) { startPosition_ = ms; }
    virtual int32_t GetStartPosition() { return startPosition_; }
    virtual void SetLoop(bool loop);
    virtual bool GetLoop() { return loop_.load() != 0; }

    int OpenError() const { return openError_; }
    // Bytes written into the ring since the last play began; the refill count since then.
    uint32_t BytesStreamed();
    uint32_t RefillCount() const { return refills_.load(); }
    // How often the thread has looked at the cursors, so a test can move time in step with it.
    uint32_t LookCount() const { return looks_.load(); }
    // CPU time the refill thread has used over all its runs, in nanoseconds.
    uint64_t RefillCpuNs() const { return refillCpuNs_.load(); }

private:
    class CRefillThread;
    friend class CRefillThread;

    void Run();
    // The first run's ring and the start of the piece in it; false when no ring could be made.
    bool FillFirst();
    // One look at the cursors: 1 when the piece has ended (nothing written, loop off).
    int RefillStep();
    // Waits up to ms on the stop request; true once a stop is asked.
    bool WaitForStop(uint32_t ms);
    void SignalReady();
    int32_t PositionLocked();

    std::unique_ptr<CRefillThread> thread_;
    std::atomic<uint8_t> loop_{0};
    std::atomic<uint8_t> opened_{0};
    std::atomic<uint8_t> finished_{0};
    std::atomic<bool> stopAsked_{false};
    int32_t startPosition_ = 0;
    Platform::Event ready_; // set by the thread once the ring plays (or it gave up)
    AudioDecoderPtr decoder_;
    String name_;
    int32_t volume_ = 0;
    std::unique_ptr<CSoundBuffer> ring_;
    Platform::CSoundBuffer* device_ = nullptr; // the ring's device buffer while the ring lives
    uint32_t lastPlay_ = 0;
    uint32_t bytesStreamed_ = 0;
    uint32_t startBytes_ = 0;
    int32_t totalLength_ = kUnknownLength;
    int openError_ = 0;
    std::atomic<uint32_t> refills_{0};
    std::atomic<uint32_t> looks_{0};
    std::atomic<uint64_t> refillCpuNs_{0};
    COwnerHolder<CAudioReaderFactory> factory_;
};
