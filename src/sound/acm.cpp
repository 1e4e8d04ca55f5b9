#include "sound/acm.h"

#include "core/byte_order.h"

using namespace ByteOrder;

#include <algorithm>
#include <cstring>
#include <vector>

#include <mpg123.h>

#include "sound/av_libraries.h"

namespace Acm {

namespace {

// FFmpeg's functions, from the libraries StreamOpen loaded before it made the stream.
const AvLibraries::Functions& Av() { return AvLibraries::Loaded(); }

uint32_t Clamp32(uint64_t value) { return value > 0xFFFFFFFFu ? 0xFFFFFFFFu : static_cast<uint32_t>(value); }

uint64_t CeilDiv(uint64_t a, uint64_t b) { return (a + b - 1) / b; }

bool IsMpeg(uint16_t tag) { return tag == kWaveFormatMpeg || tag == kWaveFormatMpegLayer3; }

// Samples one block of the WAVE codecs we take decodes to, per channel; 0 for a block too
// small to hold its own header, or a codec we do not take.
uint32_t WaveSamplesPerBlock(const Platform::WaveFormat& f)
{
    const uint32_t ch = f.channels;
    const uint32_t align = f.blockAlign;
    switch (f.formatTag) {
    case kWaveFormatImaAdpcm: return align > 4 * ch ? (align - 4 * ch) * 2 / ch + 1 : 0;
    case kWaveFormatMsAdpcm: return align > 7 * ch ? (align - 7 * ch) * 2 / ch + 2 : 0;
    case kWaveFormatALaw:
    case kWaveFormatMuLaw: return align == ch ? 1 : 0;
    default: return 0;
    }
}

// What both codec families share: blocks of source bytes to whole blocks of PCM, source taken
// while the output has room, decoded PCM kept until it is handed out.
class CBlockStream : public CStream {
public:
    CBlockStream(uint32_t sourceBlock, uint32_t pcmBlock) : sourceBlock_(sourceBlock), pcmBlock_(pcmBlock) {}

    uint32_t SizeForSource(uint32_t sourceBytes) const override
    {
        return Clamp32(CeilDiv(sourceBytes, sourceBlock_) * pcmBlock_);
    }
    uint32_t SizeForDestination(uint32_t pcmBytes) const override
    {
        return Clamp32(CeilDiv(pcmBytes, pcmBlock_) * sourceBlock_);
    }

    void Convert(const uint8_t* source, uint32_t sourceBytes, uint32_t& sourceUsed, uint8_t* out, uint32_t outBytes,
                 uint32_t& outUsed) override
    {
        sourceUsed = 0;
        outUsed = 0;
        for (;;) {
            uint32_t take =
                static_cast<uint32_t>(std::min<std::size_t>(outBytes - outUsed, pending_.size() - pendingAt_));
            if (take)
                std::memcpy(out + outUsed, pending_.data() + pendingAt_, take);
            outUsed += take;
            pendingAt_ += take;
            if (pendingAt_ == pending_.size()) {
                pending_.clear();
                pendingAt_ = 0;
            }
            if (outUsed == outBytes || sourceUsed == sourceBytes)
                return;
            // Several blocks at a time keep tiny codec blocks (a byte of A-law) cheap, while the
            // PCM decoded beyond the output stays small.
            uint32_t chunk = std::min(sourceBytes - sourceUsed, sourceBlock_ * std::max(1u, 4096 / sourceBlock_));
            Feed(source + sourceUsed, chunk);
            sourceUsed += chunk;
        }
    }

    void Reset() override
    {
        pending_.clear();
        pendingAt_ = 0;
        ResetCodec();
    }

protected:
    // Takes `bytes` more source bytes and appends what they decode to onto pending_.
    virtual void Feed(const uint8_t* source, uint32_t bytes) = 0;
    virtual void ResetCodec() = 0;

    std::vector<uint8_t> pending_;

private:
    const uint32_t sourceBlock_;
    const uint32_t pcmBlock_;
    std::size_t pendingAt_ = 0;
};

class CMpegStream final : public CBlockStream {
public:
    CMpegStream(uint32_t frameBytes, uint32_t pcmPerFrame, const Platform::WaveFormat& pcm)
        : CBlockStream(frameBytes, pcmPerFrame), pcm_(pcm)
    {
    }
    ~CMpegStream() override
    {
        if (handle_)
            mpg123_delete(handle_);
    }

    bool Init()
    {
        static const int initialised = mpg123_init();
        if (initialised != MPG123_OK)
            return false;
        int error = 0;
        handle_ = mpg123_new(nullptr, &error);
        if (!handle_)
            return false;
        long flags = MPG123_QUIET | (pcm_.channels == 1 ? MPG123_FORCE_MONO : MPG123_FORCE_STEREO);
        mpg123_param(handle_, MPG123_FLAGS, flags, 0.0);
        mpg123_format_none(handle_);
        return mpg123_format(handle_, pcm_.samplesPerSec, pcm_.channels == 1 ? MPG123_MONO : MPG123_STEREO,
                             MPG123_ENC_SIGNED_16) == MPG123_OK &&
               mpg123_open_feed(handle_) == MPG123_OK;
    }

protected:
    void Feed(const uint8_t* source, uint32_t bytes) override
    {
        if (mpg123_feed(handle_, source, bytes) != MPG123_OK)
            return;
        unsigned char chunk[8192];
        // Bounded: a decoder that neither ends nor produces must not hold the caller.
        for (int round = 0; round < 64; ++round) {
            std::size_t done = 0;
            int result = mpg123_read(handle_, chunk, sizeof chunk, &done);
            pending_.insert(pending_.end(), chunk, chunk + done);
            if (result == MPG123_NEW_FORMAT || (result == MPG123_OK && done > 0))
                continue;
            break;
        }
    }

    void ResetCodec() override
    {
        mpg123_close(handle_);
        mpg123_open_feed(handle_);
    }

private:
    Platform::WaveFormat pcm_;
    mpg123_handle* handle_ = nullptr;
};

class CAvcodecStream final : public CBlockStream {
public:
    CAvcodecStream(uint32_t sourceBlock, uint32_t pcmBlock, bool wholeBlocks)
        : CBlockStream(sourceBlock, pcmBlock), block_(sourceBlock), wholeBlocks_(wholeBlocks)
    {
    }
    ~CAvcodecStream() override
    {
        Av().av_frame_free(&frame_);
        Av().av_packet_free(&packet_);
        Av().avcodec_free_context(&context_);
    }

    bool Init(const AudioFormat& source)
    {
        const AVCodecTag* const tags[] = {Av().avformat_get_riff_audio_tags(), nullptr};
        AVCodecID id = Av().av_codec_get_id(tags, source.wave.formatTag);
        const AVCodec* codec = id == AV_CODEC_ID_NONE ? nullptr : Av().avcodec_find_decoder(id);
        if (!codec || !(context_ = Av().avcodec_alloc_context3(codec)))
            return false;
        context_->sample_rate = static_cast<int>(source.wave.samplesPerSec);
        Av().av_channel_layout_default(&context_->ch_layout, source.wave.channels);
        context_->block_align = source.wave.blockAlign;
        context_->bits_per_coded_sample = source.wave.bitsPerSample;
        std::vector<uint8_t> extra = source.Extra();
        if (!extra.empty()) {
            context_->extradata = static_cast<uint8_t*>(Av().av_mallocz(extra.size() + AV_INPUT_BUFFER_PADDING_SIZE));
            if (!context_->extradata)
                return false;
            std::memcpy(context_->extradata, extra.data(), extra.size());
            context_->extradata_size = static_cast<int>(extra.size());
        }
        channels_ = source.wave.channels;
        return Av().avcodec_open2(context_, codec, nullptr) == 0 && (frame_ = Av().av_frame_alloc()) &&
               (packet_ = Av().av_packet_alloc());
    }

protected:
    void Feed(const uint8_t* source, uint32_t bytes) override
    {
        partial_.insert(partial_.end(), source, source + bytes);
        std::size_t at = 0;
        // ADPCM decoders take one block per packet; sample codecs any number of whole blocks.
        while (partial_.size() - at >= block_) {
            std::size_t n = wholeBlocks_ ? (partial_.size() - at) / block_ * block_ : block_;
            Decode(partial_.data() + at, static_cast<uint32_t>(n));
            at += n;
        }
        partial_.erase(partial_.begin(), partial_.begin() + static_cast<std::ptrdiff_t>(at));
    }

    void ResetCodec() override
    {
        partial_.clear();
        Av().avcodec_flush_buffers(context_);
    }

private:
    void Decode(const uint8_t* data, uint32_t bytes)
    {
        if (Av().av_new_packet(packet_, static_cast<int>(bytes)) != 0)
            return;
        std::memcpy(packet_->data, data, bytes);
        int sent = Av().avcodec_send_packet(context_, packet_);
        Av().av_packet_unref(packet_);
        if (sent != 0)
            return;
        while (Av().avcodec_receive_frame(context_, frame_) == 0) {
            Append();
            Av().av_frame_unref(frame_);
        }
    }

    // The frame as interleaved 16-bit samples of our channel count.
    void Append()
    {
        const int samples = frame_->nb_samples;
        const int channels = frame_->ch_layout.nb_channels;
        if (samples <= 0 || channels != static_cast<int>(channels_))
            return;
        const auto format = static_cast<AVSampleFormat>(frame_->format);
        std::size_t at = pending_.size();
        pending_.resize(at + std::size_t(samples) * channels * 2);
        uint8_t* out = pending_.data() + at;
        for (int i = 0; i < samples; ++i) {
            for (int c = 0; c < channels; ++c) {
                int16_t value = 0;
                if (format == AV_SAMPLE_FMT_S16)
                    value = reinterpret_cast<const int16_t*>(frame_->data[0])[i * channels + c];
                else if (format == AV_SAMPLE_FMT_S16P)
                    value = reinterpret_cast<const int16_t*>(frame_->data[c])[i];
                StoreLe16(out, static_cast<uint16_t>(value));
                out += 2;
            }
        }
    }

    const uint32_t block_;
    const bool wholeBlocks_;
    uint32_t channels_ = 0;
    std::vector<uint8_t> partial_;
    AVCodecContext* context_ = nullptr;
    AVFrame* frame_ = nullptr;
    AVPacket* packet_ = nullptr;
};

// Source bytes of one MPEG frame and the samples it holds, from the format block.
bool MpegFrame(const AudioFormat& source, uint32_t& frameBytes, uint32_t& samples)
{
    const Platform::WaveFormat& f = source.wave;
    if (f.samplesPerSec == 0)
        return false;
    samples = f.samplesPerSec >= 32000 ? 1152 : 576;
    if (f.formatTag == kWaveFormatMpeg && source.block.size() >= 20 && LoadLe16(source.block.data() + 18) == 1)
        samples = 384; // layer I
    uint64_t bytes = uint64_t{f.avgBytesPerSec} * samples / f.samplesPerSec;
    if (bytes == 0 && f.formatTag == kWaveFormatMpegLayer3 && source.block.size() >= 26)
        bytes = LoadLe16(source.block.data() + 24);
    // No MPEG audio frame is longer than this; a larger figure is a damaged format block, and
    // taking it would make every block read allocate and wait for megabytes.
    constexpr uint64_t kMaxFrameBytes = 4096;
    frameBytes = static_cast<uint32_t>(bytes);
    return bytes != 0 && bytes <= kMaxFrameBytes;
}

} // namespace

int FormatSuggest(const AudioFormat& source, Platform::WaveFormat& pcm)
{
    const Platform::WaveFormat& f = source.wave;
    if (f.channels < 1 || f.channels > 2 || f.samplesPerSec == 0)
        return 1;
    if (!IsMpeg(f.formatTag) && WaveSamplesPerBlock(f) == 0)
        return 1;
    pcm = Platform::WaveFormat{};
    pcm.formatTag = Platform::kWaveFormatPcm;
    pcm.channels = f.channels;
    pcm.samplesPerSec = f.samplesPerSec;
    pcm.bitsPerSample = 16;
    pcm.blockAlign = static_cast<uint16_t>(pcm.channels * 2);
    pcm.avgBytesPerSec = pcm.samplesPerSec * pcm.blockAlign;
    return 0;
}

int StreamOpen(const AudioFormat& source, const Platform::WaveFormat& pcm, std::unique_ptr<CStream>& out)
{
    out.reset();
    const Platform::WaveFormat& f = source.wave;
    if (pcm.formatTag != Platform::kWaveFormatPcm || pcm.bitsPerSample != 16 || pcm.channels != f.channels ||
        pcm.samplesPerSec != f.samplesPerSec)
        return 1;
    if (IsMpeg(f.formatTag)) {
        uint32_t frameBytes = 0, samples = 0;
        if (!MpegFrame(source, frameBytes, samples))
            return 1;
        auto stream = std::make_unique<CMpegStream>(frameBytes, samples * pcm.blockAlign, pcm);
        if (!stream->Init())
            return 1;
        out = std::move(stream);
        return 0;
    }
    uint32_t samples = WaveSamplesPerBlock(f);
    if (samples == 0)
        return 1;
    // Damaged blocks are answered with silence: the libraries, when they load, describe none.
    if (!AvLibraries::Load())
        return 1;
    const bool sampleCodec = f.formatTag == kWaveFormatALaw || f.formatTag == kWaveFormatMuLaw;
    auto stream = std::make_unique<CAvcodecStream>(f.blockAlign, samples * pcm.blockAlign, sampleCodec);
    if (!stream->Init(source))
        return 1;
    out = std::move(stream);
    return 0;
}

} // namespace Acm
