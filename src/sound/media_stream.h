#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "platform/sound.h"

// Our stand-in for the system's multimedia streaming: a file on the disk opened by path and
// decoded (libavformat, libavcodec, libswresample) to 16-bit PCM at the stream's own rate and
// channel count. The movie player uses the same module.
class IMediaStream {
public:
    virtual ~IMediaStream() = default;
    // 0 when the file opened and has an audio stream.
    virtual int OpenFile(const std::string& nativePath) = 0;
    virtual const Platform::WaveFormat& AudioFormat() const = 0;
    // Length in milliseconds, 0 when the file does not say.
    virtual uint64_t DurationMs() const = 0;
    // PCM bytes read: > 0 data, 0 the end of the stream, -1 a failure.
    virtual int ReadAudio(void* buffer, uint32_t bytes) = 0;
    // 0 when the stream is at `ms`.
    virtual int Seek(uint64_t ms) = 0;
};

namespace MediaStream {

// A new stream object, or null when the streaming service is not available.
std::unique_ptr<IMediaStream> Create();

// Replaces the creation (tests make streaming unavailable with one that returns null); an
// empty function puts the real one back.
using Creator = std::function<std::unique_ptr<IMediaStream>()>;
void InstallCreator(Creator creator);

} // namespace MediaStream
