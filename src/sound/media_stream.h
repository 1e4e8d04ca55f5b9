#pragma once
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "platform/sound.h"

// Our stand-in for the system's multimedia streaming: a file on the disk opened by path and
// decoded (libavformat, libavcodec, libswresample) to 16-bit PCM at the stream's own rate,
// or, opened for video, its pictures decoded and converted (libswscale) to 32-bit pixels.
// One object reads one stream of the file; the movie player opens one of each.
class IMediaStream {
public:
    // Video sides above this are refused: a picture of the largest size stays far below 2^31
    // bytes, and no movie the game plays comes near it.
    static constexpr int32_t kMaxVideoSide = 4096;

    virtual ~IMediaStream() = default;
    // The channel count of the PCM that the next OpenFile delivers (1 or 2); 0, the default,
    // keeps the stream's own count.
    virtual void SetOutputChannels(uint16_t channels) = 0;
    // 0 when the file opened and has an audio stream.
    virtual int OpenFile(const std::string& nativePath) = 0;
    // 0 when the file opened and has a video stream, 2 when it opened without one, 1 when it
    // cannot be opened.
    virtual int OpenVideoFile(const std::string& nativePath) = 0;
    // The two opens from bytes in memory, which must outlive the stream.
    virtual int OpenAudioMemory(const uint8_t* data, std::size_t size) = 0;
    virtual int OpenVideoMemory(const uint8_t* data, std::size_t size) = 0;
    virtual const Platform::WaveFormat& AudioFormat() const = 0;
    // Length in milliseconds, 0 when the file does not say.
    virtual uint64_t DurationMs() const = 0;
    // PCM bytes read: > 0 data, 0 the end of the stream, -1 a failure.
    virtual int ReadAudio(void* buffer, uint32_t bytes) = 0;
    // 0 when the stream is at `ms`. Audio restarts at the sample of that time; video at the
    // key frame before it, so the caller reads forward to the frame it wants.
    virtual int Seek(uint64_t ms) = 0;

    // The picture size of an opened video stream: both 0 when the stream gives a size below 1
    // or above kMaxVideoSide. Frames are still read then, but never converted.
    virtual int32_t VideoWidth() const = 0;
    virtual int32_t VideoHeight() const = 0;
    // The time of the next frame in ms from the start, decoding it when it is not held yet:
    // 1 a frame, 0 the end of the stream (also after a decoding error).
    virtual int PeekVideoFrame(int64_t& timeMs) = 0;
    // Makes the peeked frame the current one; false when none is peeked.
    virtual bool TakeVideoFrame() = 0;
    // Converts the current frame into a VideoWidth x VideoHeight picture of 32-bit pixels
    // (blue in the low byte, alpha 255) whose rows are `pitch` bytes apart. False without a
    // current frame, a size, or when the frame cannot be converted; the picture is then
    // untouched.
    virtual bool ConvertVideoFrame(uint8_t* pixels, int32_t pitch) = 0;
};

namespace MediaStream {

// A new stream object, or null when the streaming service is not available.
std::unique_ptr<IMediaStream> Create();

// The FFmpeg stream itself, whatever creation is installed (for creators that wrap it).
std::unique_ptr<IMediaStream> CreateDefault();

// Replaces the creation (tests make streaming unavailable with one that returns null); an
// empty function puts the real one back.
using Creator = std::function<std::unique_ptr<IMediaStream>()>;
void InstallCreator(Creator creator);

} // namespace MediaStream
