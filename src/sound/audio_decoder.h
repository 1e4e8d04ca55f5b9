#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "fs/path.h"
#include "platform/sound.h"

// PCM bytes in the decoder's output format, from one file, with optional looping. The order of
// the operations is part of the interface: reader plug-ins implement it too.
class IAudioDecoder {
public:
    virtual ~IAudioDecoder() = default;
    // Callers end a decoder through Release, as a plug-in's object is deleted by its own library.
    virtual void Release() { delete this; }
    virtual bool Open(const String& name) = 0;
    // Up to `bytes` PCM bytes; with loop on, continues from the start at the end of the data.
    virtual uint32_t Read(void* buffer, uint32_t bytes) = 0;
    virtual uint32_t GetDurationMs() { return BytesToMs(GetSize()); }
    virtual uint32_t GetPositionMs() = 0;
    virtual bool Seek(uint32_t bytePosition) = 0;
    // Returns the previous flag.
    virtual bool SetLoop(bool loop)
    {
        bool previous = loop_;
        loop_ = loop;
        return previous;
    }
    virtual const Platform::WaveFormat& GetFormat() = 0;
    virtual uint32_t GetSize() = 0;
    virtual uint32_t BytesForSeconds(uint32_t seconds)
    {
        const Platform::WaveFormat& f = GetFormat();
        return Clamp32(uint64_t{f.blockAlign} * f.samplesPerSec * seconds);
    }
    // Whole seconds only: 1999 ms gives the bytes of 1000.
    virtual uint32_t MsToBytes(uint32_t ms) { return Clamp32(uint64_t{ms / 1000} * GetFormat().avgBytesPerSec); }
    virtual uint32_t BytesToMs(uint32_t bytes)
    {
        uint32_t rate = GetFormat().avgBytesPerSec;
        return rate == 0 ? 0 : Clamp32(uint64_t{bytes} * 1000 / rate);
    }

protected:
    static uint32_t Clamp32(uint64_t value) { return value > 0xFFFFFFFFu ? 0xFFFFFFFFu : static_cast<uint32_t>(value); }
    bool loop_ = false;
};

struct AudioDecoderRelease {
    void operator()(IAudioDecoder* decoder) const
    {
        if (decoder)
            decoder->Release();
    }
};
using AudioDecoderPtr = std::unique_ptr<IAudioDecoder, AudioDecoderRelease>;

class IAudioSource;

// Plain PCM WAVE data straight from its source.
class CWaveDecoder final : public IAudioDecoder {
public:
    CWaveDecoder();
    ~CWaveDecoder() override;
    bool Open(const String& name) override;
    uint32_t Read(void* buffer, uint32_t bytes) override;
    uint32_t GetPositionMs() override;
    bool Seek(uint32_t bytePosition) override;
    const Platform::WaveFormat& GetFormat() override { return format_; }
    uint32_t GetSize() override;

private:
    std::unique_ptr<IAudioSource> source_;
    Platform::WaveFormat format_;
};

namespace Acm {
class CStream;
}

// Compressed WAVE or MPEG audio data converted block by block to PCM.
class CAcmDecoder final : public IAudioDecoder {
public:
    CAcmDecoder();
    ~CAcmDecoder() override;
    bool Open(const String& name) override;
    uint32_t Read(void* buffer, uint32_t bytes) override;
    uint32_t GetPositionMs() override;
    bool Seek(uint32_t bytePosition) override;
    const Platform::WaveFormat& GetFormat() override { return format_; }
    uint32_t GetSize() override { return size_; }

private:
    uint32_t ReadFromSource(uint8_t* out, uint32_t bytes, int depth);
    uint32_t Convert(const uint8_t* source, uint32_t sourceBytes, uint8_t* out, uint32_t outBytes);

    std::unique_ptr<IAudioSource> source_;
    std::unique_ptr<Acm::CStream> stream_;
    Platform::WaveFormat format_;
    uint32_t size_ = 0;
    uint32_t blockPcm_ = 0;
    uint32_t blockSource_ = 0;
    uint32_t position_ = 0; // PCM bytes handed out since the start or the last seek
    std::vector<uint8_t> input_;
    std::vector<uint8_t> output_;
    uint32_t outputAt_ = 0;
    uint32_t outputEnd_ = 0;
};

class IMediaStream;

// Any file the multimedia streaming stand-in plays, from the disk.
class CDirectShowAudioDecoder final : public IAudioDecoder {
public:
    CDirectShowAudioDecoder();
    ~CDirectShowAudioDecoder() override;
    bool Open(const String& name) override;
    uint32_t Read(void* buffer, uint32_t bytes) override;
    uint32_t GetPositionMs() override;
    bool Seek(uint32_t bytePosition) override;
    const Platform::WaveFormat& GetFormat() override { return format_; }
    uint32_t GetSize() override { return size_; }
    uint32_t GetDurationMs() override { return durationMs_; }

private:
    bool Create();

    std::unique_ptr<IMediaStream> stream_;
    bool created_ = false;
    Platform::WaveFormat format_;
    uint32_t size_ = 0;
    uint32_t durationMs_ = 0;
    uint64_t position_ = 0;
};
