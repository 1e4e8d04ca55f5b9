#include "sound/audio_decoder.h"
#include "sound/media_stream.h"

#include <stdexcept>

CDirectShowAudioDecoder::CDirectShowAudioDecoder() { created_ = Create(); }

CDirectShowAudioDecoder::~CDirectShowAudioDecoder() = default;

bool CDirectShowAudioDecoder::Create()
{
    // The creation reports its failure as an exception and catches it itself; Open then finds
    // no stream and the candidate is skipped.
    try {
        stream_ = MediaStream::Create();
        if (!stream_)
            throw std::runtime_error("InitDirectShow Failed");
        return true;
    } catch (const std::runtime_error&) {
        stream_.reset();
        return false;
    }
}

bool CDirectShowAudioDecoder::Open(const String& name)
{
    if (!created_)
        created_ = Create();
    // The streaming service reads files from the disk only: no memory blocks, no archive members.
    if (!created_ || name.empty() || name[0] == '!')
        return false;
    if (stream_->OpenFile(PathToNative(PathMakeAbsolute(name))) != 0) {
        stream_.reset();
        created_ = false;
        return false;
    }
    format_ = stream_->AudioFormat();
    durationMs_ = Clamp32(stream_->DurationMs());
    size_ = Clamp32(uint64_t{durationMs_} * format_.avgBytesPerSec / 1000 / format_.blockAlign * format_.blockAlign);
    position_ = 0;
    return true;
}

uint32_t CDirectShowAudioDecoder::Read(void* buffer, uint32_t bytes)
{
    if (!created_ || !stream_)
        return 0;
    int got = stream_->ReadAudio(buffer, bytes);
    if (got == 0 && loop_ && stream_->Seek(0) == 0) {
        position_ = 0;
        got = stream_->ReadAudio(buffer, bytes);
    }
    if (got <= 0)
        return 0;
    position_ += static_cast<uint32_t>(got);
    return static_cast<uint32_t>(got);
}

uint32_t CDirectShowAudioDecoder::GetPositionMs() { return BytesToMs(Clamp32(position_)); }

bool CDirectShowAudioDecoder::Seek(uint32_t bytePosition)
{
    if (!created_ || !stream_ || format_.avgBytesPerSec == 0)
        return false;
    uint64_t ms = uint64_t{bytePosition} * 1000 / format_.avgBytesPerSec;
    if (stream_->Seek(ms) != 0)
        return false;
    position_ = bytePosition;
    return true;
}
