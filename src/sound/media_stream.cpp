#include "sound/media_stream.h"

#include "core/byte_order.h"

using namespace ByteOrder;

#include <algorithm>
#include <cstring>
#include <mutex>
#include <vector>

#include "sound/av_libraries.h"

namespace {

// FFmpeg's functions, from the libraries CreateDefault loaded before it made the stream.
const AvLibraries::Functions& Av() { return AvLibraries::Loaded(); }

// Bytes in memory read through libavformat's I/O callbacks.
struct MemoryInput {
    const uint8_t* data = nullptr;
    std::size_t size = 0;
    std::size_t at = 0;

    static int Read(void* opaque, uint8_t* buffer, int bytes)
    {
        auto* self = static_cast<MemoryInput*>(opaque);
        const std::size_t left = self->size - self->at;
        const std::size_t take = std::min<std::size_t>(left, bytes > 0 ? static_cast<std::size_t>(bytes) : 0);
        if (take == 0)
            return AVERROR_EOF;
        std::memcpy(buffer, self->data + self->at, take);
        self->at += take;
        return static_cast<int>(take);
    }

    static int64_t Seek(void* opaque, int64_t offset, int whence)
    {
        auto* self = static_cast<MemoryInput*>(opaque);
        if (whence & AVSEEK_SIZE)
            return static_cast<int64_t>(self->size);
        int64_t base = 0;
        switch (whence & ~AVSEEK_FORCE) {
        case SEEK_SET: base = 0; break;
        case SEEK_CUR: base = static_cast<int64_t>(self->at); break;
        case SEEK_END: base = static_cast<int64_t>(self->size); break;
        default: return -1;
        }
        if (offset > INT64_MAX - base || offset < -base)
            return -1;
        const int64_t target = base + offset;
        if (target > static_cast<int64_t>(self->size))
            return -1;
        self->at = static_cast<std::size_t>(target);
        return target;
    }
};

class CFfmpegMediaStream final : public IMediaStream {
public:
    ~CFfmpegMediaStream() override
    {
        Av().sws_freeContext(scaler_);
        Av().swr_free(&resampler_);
        Av().av_channel_layout_uninit(&resamplerInput_.layout);
        Av().av_frame_free(&frame_);
        Av().av_frame_free(&next_);
        Av().av_frame_free(&current_);
        Av().av_packet_free(&packet_);
        Av().avcodec_free_context(&codec_);
        Av().avformat_close_input(&input_);
        if (io_) {
            Av().av_freep(&io_->buffer);
            Av().avio_context_free(&io_);
        }
    }

    void SetOutputChannels(uint16_t channels) override { outputChannels_ = channels <= 2 ? channels : 0; }

    int OpenFile(const std::string& nativePath) override
    {
        if (OpenInput(nativePath.c_str()) != 0)
            return 1;
        return OpenAudio();
    }

    int OpenAudioMemory(const uint8_t* data, std::size_t size) override
    {
        if (AttachMemory(data, size) != 0 || OpenInput(nullptr) != 0)
            return 1;
        return OpenAudio();
    }

    int OpenVideoFile(const std::string& nativePath) override
    {
        if (OpenInput(nativePath.c_str()) != 0)
            return 1;
        return OpenVideo();
    }

    int OpenVideoMemory(const uint8_t* data, std::size_t size) override
    {
        if (AttachMemory(data, size) != 0 || OpenInput(nullptr) != 0)
            return 1;
        return OpenVideo();
    }

    const Platform::WaveFormat& AudioFormat() const override { return format_; }
    uint64_t DurationMs() const override { return durationMs_; }

    int ReadAudio(void* buffer, uint32_t bytes) override
    {
        if (!codec_ || kind_ != AVMEDIA_TYPE_AUDIO)
            return -1;
        auto* out = static_cast<uint8_t*>(buffer);
        uint32_t done = 0;
        while (done < bytes) {
            if (pendingAt_ == pending_.size()) {
                pending_.clear();
                pendingAt_ = 0;
                if (!NextFrame())
                    break;
                Append();
                Av().av_frame_unref(frame_);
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
        const int64_t at = Av().av_rescale_q(static_cast<int64_t>(std::min<uint64_t>(ms, INT32_MAX)),
                                             AVRational{1, 1000}, stream->time_base) +
                           StartTime();
        if (Av().av_seek_frame(input_, stream_, at, AVSEEK_FLAG_BACKWARD) < 0 &&
            Av().avformat_seek_file(input_, stream_, INT64_MIN, at, INT64_MAX, 0) < 0)
            return 1;
        Av().avcodec_flush_buffers(codec_);
        pending_.clear();
        pendingAt_ = 0;
        ended_ = false;
        draining_ = false;
        Av().av_frame_unref(next_);
        hasNext_ = false;
        trimToMs_ = static_cast<int64_t>(std::min<uint64_t>(ms, INT32_MAX));
        lastFrameMs_ = -1;
        return 0;
    }

    int32_t VideoWidth() const override { return width_; }
    int32_t VideoHeight() const override { return height_; }

    int PeekVideoFrame(int64_t& timeMs) override
    {
        if (!codec_ || kind_ != AVMEDIA_TYPE_VIDEO)
            return 0;
        if (!hasNext_) {
            if (!NextFrame())
                return 0;
            Av().av_frame_unref(next_);
            Av().av_frame_move_ref(next_, frame_);
            nextMs_ = FrameTimeMs(next_);
            hasNext_ = true;
        }
        timeMs = nextMs_;
        return 1;
    }

    bool TakeVideoFrame() override
    {
        if (!hasNext_)
            return false;
        Av().av_frame_unref(current_);
        Av().av_frame_move_ref(current_, next_);
        hasNext_ = false;
        return true;
    }

    bool ConvertVideoFrame(uint8_t* pixels, int32_t pitch) override
    {
        if (!current_ || !current_->data[0] || width_ == 0 || !pixels || pitch < width_ * 4)
            return false;
        // The stream may change its size or pixel format at any frame: the conversion follows
        // each frame's own, and always writes the picture's size.
        const int w = current_->width, h = current_->height;
        if (w < 1 || h < 1 || w > kMaxVideoSide || h > kMaxVideoSide || current_->format < 0 ||
            !Av().sws_isSupportedInput(static_cast<AVPixelFormat>(current_->format)))
            return false;
        scaler_ = Av().sws_getCachedContext(scaler_, w, h, static_cast<AVPixelFormat>(current_->format), width_,
                                            height_, AV_PIX_FMT_BGRA, SWS_BILINEAR, nullptr, nullptr, nullptr);
        if (!scaler_)
            return false;
        uint8_t* planes[4] = {pixels, nullptr, nullptr, nullptr};
        int pitches[4] = {pitch, 0, 0, 0};
        return Av().sws_scale(scaler_, current_->data, current_->linesize, 0, h, planes, pitches) == height_;
    }

private:
    // The container from a path, or from the custom I/O already attached when path is null.
    int OpenInput(const char* path)
    {
        if ((input_ && path) || Av().avformat_open_input(&input_, path, nullptr, nullptr) != 0)
            return 1;
        if (Av().avformat_find_stream_info(input_, nullptr) < 0)
            return 1;
        if (!(frame_ = Av().av_frame_alloc()) || !(packet_ = Av().av_packet_alloc()))
            return 1;
        return 0;
    }

    // The decoder of the first stream of the kind.
    int OpenStream(AVMediaType kind)
    {
        const AVCodec* decoder = nullptr;
        stream_ = Av().av_find_best_stream(input_, kind, -1, -1, &decoder, 0);
        if (stream_ < 0 || !decoder || !(codec_ = Av().avcodec_alloc_context3(decoder)))
            return 1;
        if (Av().avcodec_parameters_to_context(codec_, input_->streams[stream_]->codecpar) < 0 ||
            Av().avcodec_open2(codec_, decoder, nullptr) != 0)
            return 1;
        kind_ = kind;
        return 0;
    }

    int OpenAudio()
    {
        if (OpenStream(AVMEDIA_TYPE_AUDIO) != 0)
            return 1;
        const int channels = codec_->ch_layout.nb_channels;
        const int rate = codec_->sample_rate;
        if (channels < 1 || channels > 8 || rate <= 0)
            return 1;
        const int outChannels = outputChannels_ ? outputChannels_ : channels;
        format_.channels = static_cast<uint16_t>(outChannels);
        format_.samplesPerSec = static_cast<uint32_t>(rate);
        if (!ConvertFrom(codec_->ch_layout, codec_->sample_fmt, rate))
            return 1;
        format_.formatTag = Platform::kWaveFormatPcm;
        format_.bitsPerSample = 16;
        format_.blockAlign = static_cast<uint16_t>(outChannels * 2);
        format_.avgBytesPerSec = format_.samplesPerSec * format_.blockAlign;
        const AVStream* stream = input_->streams[stream_];
        if (stream->duration > 0)
            durationMs_ =
                static_cast<uint64_t>(Av().av_rescale_q(stream->duration, stream->time_base, AVRational{1, 1000}));
        else if (input_->duration > 0)
            durationMs_ = static_cast<uint64_t>(input_->duration / (AV_TIME_BASE / 1000));
        return 0;
    }

    // Reads the container from bytes in memory through custom I/O.
    int AttachMemory(const uint8_t* data, std::size_t size)
    {
        if (input_ || io_ || !data)
            return 1;
        memory_ = MemoryInput{data, size, 0};
        constexpr int kIoBytes = 4096;
        auto* buffer = static_cast<uint8_t*>(Av().av_malloc(kIoBytes));
        if (!buffer)
            return 1;
        io_ = Av().avio_alloc_context(buffer, kIoBytes, 0, &memory_, &MemoryInput::Read, nullptr, &MemoryInput::Seek);
        if (!io_) {
            Av().av_free(buffer);
            return 1;
        }
        if (!(input_ = Av().avformat_alloc_context()))
            return 1;
        input_->pb = io_;
        input_->flags |= AVFMT_FLAG_CUSTOM_IO;
        return 0;
    }

    int OpenVideo()
    {
        if (Av().av_find_best_stream(input_, AVMEDIA_TYPE_VIDEO, -1, -1, nullptr, 0) < 0)
            return 2;
        if (OpenStream(AVMEDIA_TYPE_VIDEO) != 0 || !(next_ = Av().av_frame_alloc()) ||
            !(current_ = Av().av_frame_alloc()))
            return 1;
        const AVCodecParameters* par = input_->streams[stream_]->codecpar;
        if (par->width >= 1 && par->height >= 1 && par->width <= kMaxVideoSide && par->height <= kMaxVideoSide) {
            width_ = par->width;
            height_ = par->height;
        }
        const AVStream* stream = input_->streams[stream_];
        const AVRational rate = stream->avg_frame_rate.num > 0 ? stream->avg_frame_rate : stream->r_frame_rate;
        if (rate.num > 0 && rate.den > 0)
            frameMs_ = std::max<int64_t>(1, Av().av_rescale(1000, rate.den, rate.num));
        if (input_->duration > 0)
            durationMs_ = static_cast<uint64_t>(input_->duration / (AV_TIME_BASE / 1000));
        else if (stream->duration > 0)
            durationMs_ =
                static_cast<uint64_t>(Av().av_rescale_q(stream->duration, stream->time_base, AVRational{1, 1000}));
        return 0;
    }

    int64_t StartTime() const
    {
        const int64_t start = input_->streams[stream_]->start_time;
        return start == AV_NOPTS_VALUE ? 0 : start;
    }

    // Milliseconds from the stream's start; frames without a time follow the last one.
    int64_t FrameTimeMs(const AVFrame* frame)
    {
        const int64_t ts = frame->best_effort_timestamp;
        int64_t ms;
        if (ts == AV_NOPTS_VALUE || ts < INT64_MIN / 2 || ts > INT64_MAX / 2)
            ms = lastFrameMs_ < 0 ? 0 : lastFrameMs_ + frameMs_;
        else
            ms = Av().av_rescale_q(ts - StartTime(), input_->streams[stream_]->time_base, AVRational{1, 1000});
        lastFrameMs_ = ms;
        return ms;
    }

    // Decodes the next frame of the stream into frame_: false at the end of the stream. A
    // decoding error ends the stream too, so a damaged file cannot loop for ever.
    bool NextFrame()
    {
        while (!ended_) {
            int received = Av().avcodec_receive_frame(codec_, frame_);
            if (received == 0)
                return true;
            if (received != AVERROR(EAGAIN) || draining_) {
                ended_ = true;
                break;
            }
            int read = Av().av_read_frame(input_, packet_);
            if (read < 0) {
                // The end of the file: let the decoder give up what it holds.
                draining_ = true;
                Av().avcodec_send_packet(codec_, nullptr);
                continue;
            }
            if (packet_->stream_index == stream_) {
                const int sent = Av().avcodec_send_packet(codec_, packet_);
                // A broken picture ends a movie; audio decoders skip what they cannot read.
                if (sent < 0 && sent != AVERROR(EAGAIN) && kind_ == AVMEDIA_TYPE_VIDEO)
                    ended_ = true;
            }
            Av().av_packet_unref(packet_);
        }
        return false;
    }

    // Converts from the given input into the output format fixed at the open.
    bool ConvertFrom(AVChannelLayout& layout, int sampleFormat, int rate)
    {
        Av().swr_free(&resampler_);
        Av().av_channel_layout_uninit(&resamplerInput_.layout);
        resamplerInput_.format = -1;
        AVChannelLayout out;
        Av().av_channel_layout_default(&out, format_.channels);
        if (layout.nb_channels < 1 || layout.nb_channels > 8 || rate <= 0 || sampleFormat < 0 ||
            Av().swr_alloc_set_opts2(&resampler_, &out, AV_SAMPLE_FMT_S16, static_cast<int>(format_.samplesPerSec),
                                     &layout, static_cast<AVSampleFormat>(sampleFormat), rate, 0, nullptr) != 0 ||
            Av().swr_init(resampler_) != 0) {
            Av().swr_free(&resampler_);
            return false;
        }
        if (Av().av_channel_layout_copy(&resamplerInput_.layout, &layout) != 0)
            return false;
        resamplerInput_.format = sampleFormat;
        resamplerInput_.rate = rate;
        return true;
    }

    // A stream may change its channels, sample format or rate at any frame (an MPEG audio
    // file of mono and stereo frames): the conversion follows each frame's own. False when
    // the frame cannot be converted.
    bool FollowFrameInput()
    {
        const bool same = resampler_ && frame_->format == resamplerInput_.format &&
                          frame_->sample_rate == resamplerInput_.rate &&
                          Av().av_channel_layout_compare(&frame_->ch_layout, &resamplerInput_.layout) == 0;
        return same || ConvertFrom(frame_->ch_layout, frame_->format, frame_->sample_rate);
    }

    void Append()
    {
        if (frame_->nb_samples <= 0 || !FollowFrameInput())
            return;
        const int outSamples = Av().swr_get_out_samples(resampler_, frame_->nb_samples);
        if (outSamples <= 0)
            return;
        std::size_t at = pending_.size();
        pending_.resize(at + std::size_t(outSamples) * format_.blockAlign);
        uint8_t* out = pending_.data() + at;
        int converted = Av().swr_convert(resampler_, &out, outSamples,
                                         const_cast<const uint8_t**>(frame_->extended_data), frame_->nb_samples);
        pending_.resize(at + std::size_t(std::max(converted, 0)) * format_.blockAlign);
        TrimBeforeSeekTarget(at);
    }

    // After a seek the demuxer lands on the packet before the time asked for: the samples
    // before it are dropped, so the sound starts where it was asked to.
    void TrimBeforeSeekTarget(std::size_t frameStart)
    {
        if (trimToMs_ < 0)
            return;
        const int64_t ts = frame_->best_effort_timestamp;
        if (ts == AV_NOPTS_VALUE) {
            trimToMs_ = -1;
            return;
        }
        // In samples, as milliseconds would round the start by up to one.
        const int64_t rate = format_.samplesPerSec;
        const int64_t start = Av().av_rescale_q(ts - StartTime(), input_->streams[stream_]->time_base,
                                                AVRational{1, static_cast<int>(rate)});
        const int64_t target = trimToMs_ * rate / 1000;
        if (start >= target) {
            trimToMs_ = -1;
            return;
        }
        const auto dropFrames = static_cast<uint64_t>(target - start);
        const std::size_t have = pending_.size() - frameStart;
        const std::size_t drop = std::min<uint64_t>(dropFrames * format_.blockAlign, have);
        pending_.erase(pending_.begin() + static_cast<std::ptrdiff_t>(frameStart),
                       pending_.begin() + static_cast<std::ptrdiff_t>(frameStart + drop));
        if (drop < have)
            trimToMs_ = -1;
    }

    AVFormatContext* input_ = nullptr;
    AVIOContext* io_ = nullptr;
    MemoryInput memory_;
    AVCodecContext* codec_ = nullptr;
    SwrContext* resampler_ = nullptr;
    struct ResamplerInput {
        AVChannelLayout layout{};
        int format = -1;
        int rate = 0;
    } resamplerInput_;
    SwsContext* scaler_ = nullptr;
    AVFrame* frame_ = nullptr;
    AVFrame* next_ = nullptr;
    AVFrame* current_ = nullptr;
    AVPacket* packet_ = nullptr;
    AVMediaType kind_ = AVMEDIA_TYPE_UNKNOWN;
    int stream_ = -1;
    uint16_t outputChannels_ = 0;
    Platform::WaveFormat format_;
    uint64_t durationMs_ = 0;
    std::vector<uint8_t> pending_;
    std::size_t pendingAt_ = 0;
    int64_t trimToMs_ = -1;
    bool ended_ = false;
    bool draining_ = false;
    int32_t width_ = 0;
    int32_t height_ = 0;
    int64_t frameMs_ = 40;
    int64_t lastFrameMs_ = -1;
    int64_t nextMs_ = 0;
    bool hasNext_ = false;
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
    return CreateDefault();
}

std::unique_ptr<IMediaStream> CreateDefault()
{
    // Without the libraries there is no streaming service, as on a system without one.
    if (!AvLibraries::Load())
        return nullptr;
    return std::make_unique<CFfmpegMediaStream>();
}

void InstallCreator(Creator creator)
{
    std::lock_guard guard(g_creatorLock);
    g_creator = std::move(creator);
}

} // namespace MediaStream
