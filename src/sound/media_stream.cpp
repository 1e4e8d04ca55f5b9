#include "sound/media_stream.h"

#include "core/byte_order.h"

using namespace ByteOrder;

#include <algorithm>
#include <cstring>
#include <mutex>
#include <vector>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/channel_layout.h>
#include <libavutil/log.h>
#include <libswresample/swresample.h>
}

namespace {

class CFfmpegMediaStream final : public IMediaStream {
public:
    ~CFfmpegMediaStream() override
    {
        swr_free(&resampler_);
        av_frame_free(&frame_);
        av_packet_free(&packet_);
        avcodec_free_context(&codec_);
        avformat_close_input(&input_);
    }

    int OpenFile(const std::string& nativePath) override
    {
        if (input_ || avformat_open_input(&input_, nativePath.c_str(), nullptr, nullptr) != 0)
            return 1;
        if (avformat_find_stream_info(input_, nullptr) < 0)
            return 1;
        const AVCodec* decoder = nullptr;
        stream_ = av_find_best_stream(input_, AVMEDIA_TYPE_AUDIO, -1, -1, &decoder, 0);
        if (stream_ < 0 || !decoder || !(codec_ = avcodec_alloc_context3(decoder)))
            return 1;
        if (avcodec_parameters_to_context(codec_, input_->streams[stream_]->codecpar) < 0 ||
            avcodec_open2(codec_, decoder, nullptr) != 0)
            return 1;
        const int channels = codec_->ch_layout.nb_channels;
        const int rate = codec_->sample_rate;
        if (channels < 1 || channels > 8 || rate <= 0)
            return 1;
        AVChannelLayout layout;
        av_channel_layout_default(&layout, channels);
        if (swr_alloc_set_opts2(&resampler_, &layout, AV_SAMPLE_FMT_S16, rate, &codec_->ch_layout, codec_->sample_fmt,
                                rate, 0, nullptr) != 0 ||
            swr_init(resampler_) != 0)
            return 1;
        if (!(frame_ = av_frame_alloc()) || !(packet_ = av_packet_alloc()))
            return 1;
        format_.formatTag = Platform::kWaveFormatPcm;
        format_.channels = static_cast<uint16_t>(channels);
        format_.samplesPerSec = static_cast<uint32_t>(rate);
        format_.bitsPerSample = 16;
        format_.blockAlign = static_cast<uint16_t>(channels * 2);
        format_.avgBytesPerSec = format_.samplesPerSec * format_.blockAlign;
        const AVStream* stream = input_->streams[stream_];
        if (stream->duration > 0)
            durationMs_ = static_cast<uint64_t>(av_rescale_q(stream->duration, stream->time_base, AVRational{1, 1000}));
        else if (input_->duration > 0)
            durationMs_ = static_cast<uint64_t>(input_->duration / (AV_TIME_BASE / 1000));
        return 0;
    }

    const Platform::WaveFormat& AudioFormat() const override { return format_; }
    uint64_t DurationMs() const override { return durationMs_; }

    int ReadAudio(void* buffer, uint32_t bytes) override
    {
        if (!codec_)
            return -1;
        auto* out = static_cast<uint8_t*>(buffer);
        uint32_t done = 0;
        while (done < bytes) {
            if (pendingAt_ == pending_.size()) {
                pending_.clear();
                pendingAt_ = 0;
                if (!DecodeMore())
                    break;
                continue;
            }
            uint32_t take = static_cast<uint32_t>(std::min<std::size_t>(bytes - done, pending_.size() - pendingAt_));
            std::memcpy(out + done, pending_.data() + pendingAt_, take);
            pendingAt_ += take;
            done += take;
        }
        return static_cast<int>(done);
    }

    int Seek(uint64_t ms) override
    {
        if (!codec_)
            return 1;
        const AVStream* stream = input_->streams[stream_];
        int64_t at = av_rescale_q(static_cast<int64_t>(ms), AVRational{1, 1000}, stream->time_base);
        if (av_seek_frame(input_, stream_, at, AVSEEK_FLAG_BACKWARD) < 0 &&
            avformat_seek_file(input_, stream_, INT64_MIN, at, INT64_MAX, 0) < 0)
            return 1;
        avcodec_flush_buffers(codec_);
        pending_.clear();
        pendingAt_ = 0;
        ended_ = false;
        draining_ = false;
        return 0;
    }

private:
    // Appends at least one frame's samples to pending_; false at the end of the stream.
    bool DecodeMore()
    {
        while (!ended_) {
            int received = avcodec_receive_frame(codec_, frame_);
            if (received == 0) {
                Append();
                av_frame_unref(frame_);
                if (!pending_.empty())
                    return true;
                continue;
            }
            if (received == AVERROR_EOF) {
                ended_ = true;
                break;
            }
            if (received != AVERROR(EAGAIN))
                return false;
            if (draining_) {
                ended_ = true;
                break;
            }
            int read = av_read_frame(input_, packet_);
            if (read < 0) {
                // The end of the file: let the decoder give up what it holds.
                draining_ = true;
                avcodec_send_packet(codec_, nullptr);
                continue;
            }
            if (packet_->stream_index == stream_)
                avcodec_send_packet(codec_, packet_);
            av_packet_unref(packet_);
        }
        return false;
    }

    void Append()
    {
        if (frame_->nb_samples <= 0)
            return;
        const int outSamples = swr_get_out_samples(resampler_, frame_->nb_samples);
        if (outSamples <= 0)
            return;
        std::size_t at = pending_.size();
        pending_.resize(at + std::size_t(outSamples) * format_.blockAlign);
        uint8_t* out = pending_.data() + at;
        int converted = swr_convert(resampler_, &out, outSamples, const_cast<const uint8_t**>(frame_->extended_data),
                                    frame_->nb_samples);
        pending_.resize(at + std::size_t(std::max(converted, 0)) * format_.blockAlign);
    }

    AVFormatContext* input_ = nullptr;
    AVCodecContext* codec_ = nullptr;
    SwrContext* resampler_ = nullptr;
    AVFrame* frame_ = nullptr;
    AVPacket* packet_ = nullptr;
    int stream_ = -1;
    Platform::WaveFormat format_;
    uint64_t durationMs_ = 0;
    std::vector<uint8_t> pending_;
    std::size_t pendingAt_ = 0;
    bool ended_ = false;
    bool draining_ = false;
};

std::mutex g_creatorLock;
MediaStream::Creator g_creator;

} // namespace

namespace MediaStream {

std::unique_ptr<IMediaStream> Create()
{
    {
        std::lock_guard guard(g_creatorLock);
        if (g_creator)
            return g_creator();
    }
    static const bool quiet = [] {
        av_log_set_level(AV_LOG_QUIET);
        return true;
    }();
    (void)quiet;
    return std::make_unique<CFfmpegMediaStream>();
}

void InstallCreator(Creator creator)
{
    std::lock_guard guard(g_creatorLock);
    g_creator = std::move(creator);
}

} // namespace MediaStream
