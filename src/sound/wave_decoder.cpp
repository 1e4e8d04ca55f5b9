#include "sound/audio_decoder.h"
#include "sound/audio_source.h"

CWaveDecoder::CWaveDecoder() = default;
CWaveDecoder::~CWaveDecoder() = default;

bool CWaveDecoder::Open(const String& name)
{
    source_ = OpenAudioSource(name);
    // Only plain PCM is this decoder's; everything else is left to the converting ones.
    if (!source_ || source_->GetFormat().wave.formatTag != Platform::kWaveFormatPcm) {
        source_.reset();
        return false;
    }
    format_ = source_->GetFormat().wave;
    return true;
}

uint32_t CWaveDecoder::Read(void* buffer, uint32_t bytes)
{
    if (!source_)
        return 0;
    auto* out = static_cast<uint8_t*>(buffer);
    int got = source_->Read(out, bytes);
    uint32_t done = got > 0 ? static_cast<uint32_t>(got) : 0;
    if (done < bytes && loop_) {
        source_->Rewind();
        got = source_->Read(out + done, bytes - done);
        done += got > 0 ? static_cast<uint32_t>(got) : 0;
    }
    return done;
}

uint32_t CWaveDecoder::GetPositionMs()
{
    return source_ ? BytesToMs(static_cast<uint32_t>(source_->GetPosition())) : 0;
}

bool CWaveDecoder::Seek(uint32_t bytePosition)
{
    if (!source_)
        return false;
    source_->Rewind();
    uint32_t target = std::min(bytePosition, source_->GetSize());
    return source_->Skip(static_cast<int32_t>(target)) == 0;
}

uint32_t CWaveDecoder::GetSize() { return source_ ? source_->GetSize() : 0; }
