#pragma once
#include <cstdint>
#include <memory>

#include "fs/file_stream.h"
#include "platform/file.h"
#include "sound/audio_format.h"

// The raw, still encoded audio data of one file with its format, for a decoder.
class IAudioSource {
public:
    virtual void Close() = 0;
    virtual bool Open(const String& name) = 0;
    virtual ~IAudioSource() = default;
    // Bytes read, never past the end of the data.
    virtual int Read(void* buffer, uint32_t bytes) = 0;
    // Back to the first data byte.
    virtual void Rewind() = 0;
    // Relative move (negative allowed), kept inside the data; 0 on success, -1 when closed.
    virtual int Skip(int32_t bytes) = 0;
    // Bytes from the first data byte.
    virtual int64_t GetPosition() = 0;
    virtual const AudioFormat& GetFormat() const = 0;
    // Data bytes.
    virtual uint32_t GetSize() const = 0;
};

// RIFF WAVE files through the file system, so members of packed archives and published memory
// blocks open too.
class ovMmioFile final : public IAudioSource {
public:
    // A larger "fmt " chunk is no format any codec has.
    static constexpr uint32_t kMaxFormatBytes = 4096;

    ~ovMmioFile() override { Close(); }
    void Close() override;
    bool Open(const String& name) override;
    int Read(void* buffer, uint32_t bytes) override;
    void Rewind() override;
    int Skip(int32_t bytes) override;
    int64_t GetPosition() override { return position_; }
    const AudioFormat& GetFormat() const override { return format_; }
    uint32_t GetSize() const override { return dataSize_; }

private:
    bool Walk();
    // Reads from the stream whether it holds a file or a memory block; bytes read.
    uint32_t RawRead(void* out, uint32_t bytes);
    bool RawSeek(uint64_t offset);

    CFileStream stream_;
    bool open_ = false;
    String name_;
    AudioFormat format_;
    uint32_t dataSize_ = 0;
    uint64_t dataStart_ = 0;
    uint64_t fileSize_ = 0;
    uint64_t raw_ = 0; // stream offset
    int64_t position_ = 0;
};

// MPEG audio files, read from the disk only (never from packed archives).
class CMp3File final : public IAudioSource {
public:
    static constexpr std::size_t kFormatBytes = 30;

    ~CMp3File() override { Close(); }
    void Close() override;
    bool Open(const String& name) override;
    int Read(void* buffer, uint32_t bytes) override;
    void Rewind() override;
    int Skip(int32_t bytes) override;
    int64_t GetPosition() override;
    const AudioFormat& GetFormat() const override { return format_; }
    uint32_t GetSize() const override { return dataSize_; }

    // Kilobits per second of a header's bitrate index, 0 for the free and forbidden indices.
    static uint32_t BitrateKbps(bool mpeg1, int layer, int index);
    // Samples per second of a header's rate index, 0 for the reserved index.
    static uint32_t SampleRate(bool mpeg1, int index);

private:
    Platform::FileHandle file_;
    bool open_ = false;
    AudioFormat format_;
    uint32_t dataSize_ = 0;
    uint32_t left_ = 0;
    uint64_t dataStart_ = 0;
};

// The first source that opens the name: the WAVE source, then the MPEG audio source.
std::unique_ptr<IAudioSource> OpenAudioSource(const String& name);
