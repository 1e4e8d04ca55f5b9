#include "sound/acm.h"
#include "sound/audio_decoder.h"
#include "sound/audio_source.h"

#include <algorithm>
#include <cstring>

CAcmDecoder::CAcmDecoder() = default;
CAcmDecoder::~CAcmDecoder() = default;

bool CAcmDecoder::Open(const String& name)
{
    source_ = OpenAudioSource(name);
    if (!source_ || source_->GetFormat().wave.formatTag == Platform::kWaveFormatPcm) {
        source_.reset();
        return false;
    }
    const AudioFormat& from = source_->GetFormat();
    if (Acm::FormatSuggest(from, format_) != 0 || Acm::StreamOpen(from, format_, stream_) != 0) {
        source_.reset();
        return false;
    }
    blockPcm_ = stream_->SizeForSource(std::max<uint32_t>(from.wave.blockAlign, 1));
    // A whole codec block of source, so that one block always converts to something.
    blockSource_ = stream_->SizeForDestination(blockPcm_);
    size_ = stream_->SizeForSource(source_->GetSize());
    if (blockPcm_ == 0 || blockSource_ == 0 || size_ == 0) {
        stream_.reset();
        source_.reset();
        return false;
    }
    output_.assign(blockPcm_, 0);
    outputAt_ = outputEnd_ = 0;
    position_ = 0;
    return true;
}

uint32_t CAcmDecoder::Convert(const uint8_t* source, uint32_t sourceBytes, uint8_t* out, uint32_t outBytes)
{
    uint32_t used = 0;
    uint32_t produced = 0;
    stream_->Convert(source, sourceBytes, used, out, outBytes, produced);
    if (used < sourceBytes)
        source_->Skip(-static_cast<int32_t>(sourceBytes - used));
    if (produced == 0) {
        // Damaged data converts to nothing: silence keeps the stream moving instead of stale bytes.
        std::memset(out, format_.bitsPerSample == 8 ? 0x80 : 0, outBytes);
        produced = outBytes;
    }
    return produced;
}

uint32_t CAcmDecoder::ReadFromSource(uint8_t* out, uint32_t bytes, int depth)
{
    uint32_t want = stream_->SizeForDestination(bytes);
    if (input_.size() < want)
        input_.resize(want);
    int read = source_->Read(input_.data(), want);
    uint32_t got = read > 0 ? static_cast<uint32_t>(read) : 0;
    uint32_t produced = got ? Convert(input_.data(), got, out, bytes) : 0;
    // Two passes at most: a source with nothing after its rewind ends the read rather than looping.
    if (got < want && loop_ && produced < bytes && depth < 2) {
        source_->Rewind();
        produced += ReadFromSource(out + produced, bytes - produced, depth + 1);
    }
    return produced;
}

uint32_t CAcmDecoder::Read(void* buffer, uint32_t bytes)
{
    if (!stream_)
        return 0;
    auto* out = static_cast<uint8_t*>(buffer);
    uint32_t done = std::min(bytes, outputEnd_ - outputAt_);
    std::memcpy(out, output_.data() + outputAt_, done);
    outputAt_ += done;
    const uint32_t rest = bytes - done;
    if (rest > 0 && rest < blockPcm_) {
        if (input_.size() < blockSource_)
            input_.resize(blockSource_);
        int read = source_->Read(input_.data(), blockSource_);
        if (read <= 0 && loop_) {
            source_->Rewind();
            read = source_->Read(input_.data(), blockSource_);
        }
        if (read > 0) {
            outputEnd_ = Convert(input_.data(), static_cast<uint32_t>(read), output_.data(), blockPcm_);
            outputAt_ = std::min(rest, outputEnd_);
            std::memcpy(out + done, output_.data(), outputAt_);
            done += outputAt_;
        }
    } else if (rest > 0) {
        done += ReadFromSource(out + done, rest, 0);
    }
    position_ += done;
    return done;
}

uint32_t CAcmDecoder::GetPositionMs() { return BytesToMs(position_); }

bool CAcmDecoder::Seek(uint32_t bytePosition)
{
    if (!stream_)
        return false;
    uint32_t sourceAt = std::min(stream_->SizeForDestination(bytePosition), source_->GetSize());
    source_->Rewind();
    stream_->Reset();
    outputAt_ = outputEnd_ = 0;
    position_ = bytePosition;
    return source_->Skip(static_cast<int32_t>(sourceAt)) == 0;
}
