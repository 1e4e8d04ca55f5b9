#include "writers/movie_writer.h"

#include <cmath>
#include <vector>

#include "writers/files.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/channel_layout.h>
#include <libswscale/swscale.h>
}

namespace Writers {

namespace {

constexpr int32_t kBands = 8;

int32_t Band(int32_t at, int32_t size) { return size > 0 ? at * kBands / size : 0; }

struct Writer {
    AVFormatContext* out = nullptr;
    AVCodecContext* video = nullptr;
    AVCodecContext* audio = nullptr;
    AVStream* videoStream = nullptr;
    AVStream* audioStream = nullptr;
    AVPacket* packet = av_packet_alloc();
    AVFrame* frame = av_frame_alloc();

    AVFrame* yuv = av_frame_alloc();
    SwsContext* toYuv = nullptr;

    ~Writer()
    {
        sws_freeContext(toYuv);
        av_frame_free(&yuv);
        av_frame_free(&frame);
        av_packet_free(&packet);
        avcodec_free_context(&video);
        avcodec_free_context(&audio);
        if (out && !(out->oformat->flags & AVFMT_NOFILE))
            avio_closep(&out->pb);
        avformat_free_context(out);
    }

    AVCodecContext* Open(AVCodecID id, AVStream*& stream)
    {
        const AVCodec* codec = avcodec_find_encoder(id);
        if (!codec)
            return nullptr;
        stream = avformat_new_stream(out, nullptr);
        return stream ? avcodec_alloc_context3(codec) : nullptr;
    }

    bool Finish(AVCodecContext* codec, AVStream* stream)
    {
        if (out->oformat->flags & AVFMT_GLOBALHEADER)
            codec->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
        if (avcodec_open2(codec, codec->codec, nullptr) != 0)
            return false;
        stream->time_base = codec->time_base;
        return avcodec_parameters_from_context(stream->codecpar, codec) >= 0;
    }

    // The picture in `frame` as the JPEG encoder's planes in `yuv`.
    bool ToYuv(int32_t width, int32_t height)
    {
        av_frame_unref(yuv);
        yuv->format = AV_PIX_FMT_YUVJ420P;
        yuv->width = width;
        yuv->height = height;
        if (av_frame_get_buffer(yuv, 0) < 0)
            return false;
        toYuv = sws_getCachedContext(toYuv, width, height, AV_PIX_FMT_BGR24, width, height, AV_PIX_FMT_YUVJ420P,
                                     SWS_BILINEAR, nullptr, nullptr, nullptr);
        if (!toYuv)
            return false;
        sws_scale(toYuv, frame->data, frame->linesize, 0, height, yuv->data, yuv->linesize);
        yuv->pts = frame->pts;
        return true;
    }

    bool Send(AVCodecContext* codec, AVStream* stream, AVFrame* input)
    {
        if (avcodec_send_frame(codec, input) < 0)
            return false;
        while (avcodec_receive_packet(codec, packet) == 0) {
            av_packet_rescale_ts(packet, codec->time_base, stream->time_base);
            packet->stream_index = stream->index;
            if (av_interleaved_write_frame(out, packet) < 0)
                return false;
        }
        return true;
    }
};

} // namespace

uint32_t MovieFramePixel(int32_t frame, int32_t x, int32_t y, int32_t width, int32_t height)
{
    const uint32_t blue = static_cast<uint32_t>(frame * 8) & 0xFF;
    const uint32_t green = static_cast<uint32_t>(Band(x, width) * 32 + 16);
    const uint32_t red = static_cast<uint32_t>(Band(y, height) * 32 + 16);
    return 0xFF000000u | red << 16 | green << 8 | blue;
}

int32_t MovieFrameOf(uint32_t color) { return static_cast<int32_t>((color & 0xFF) + 4) / 8; }
int32_t MovieColumnBandOf(uint32_t color) { return static_cast<int32_t>((color >> 8) & 0xFF) / 32; }
int32_t MovieRowBandOf(uint32_t color) { return static_cast<int32_t>((color >> 16) & 0xFF) / 32; }

bool WriteMovie(const std::string& path, const MovieSpec& spec)
{
    Writer w;
    if (!w.packet || !w.frame || avformat_alloc_output_context2(&w.out, nullptr, "avi", path.c_str()) < 0)
        return false;
    if (spec.video) {
        if (!(w.video = w.Open(spec.mjpeg ? AV_CODEC_ID_MJPEG : AV_CODEC_ID_RAWVIDEO, w.videoStream)))
            return false;
        w.video->width = spec.width;
        w.video->height = spec.height;
        w.video->pix_fmt = spec.mjpeg ? AV_PIX_FMT_YUVJ420P : AV_PIX_FMT_BGR24;
        w.video->time_base = AVRational{1, spec.fps};
        w.videoStream->avg_frame_rate = AVRational{spec.fps, 1};
        if (!w.Finish(w.video, w.videoStream))
            return false;
    }
    if (spec.audio) {
        if (!(w.audio = w.Open(AV_CODEC_ID_PCM_S16LE, w.audioStream)))
            return false;
        w.audio->sample_fmt = AV_SAMPLE_FMT_S16;
        w.audio->sample_rate = static_cast<int>(spec.rate);
        av_channel_layout_default(&w.audio->ch_layout, spec.channels);
        w.audio->time_base = AVRational{1, static_cast<int>(spec.rate)};
        if (!w.Finish(w.audio, w.audioStream))
            return false;
    }
    if (avio_open(&w.out->pb, path.c_str(), AVIO_FLAG_WRITE) < 0 || avformat_write_header(w.out, nullptr) < 0)
        return false;

    const int32_t audioFrames = spec.audioFrames >= 0 ? spec.audioFrames : (spec.video ? spec.frames : spec.fps);
    const int32_t steps = std::max(spec.video ? spec.frames : 0, spec.audio ? audioFrames : 0);
    const uint32_t samplesPerStep = spec.rate / static_cast<uint32_t>(spec.fps);
    for (int32_t n = 0; n < steps; ++n) {
        if (spec.video && n < spec.frames) {
            av_frame_unref(w.frame);
            w.frame->format = AV_PIX_FMT_BGR24;
            w.frame->width = spec.width;
            w.frame->height = spec.height;
            if (av_frame_get_buffer(w.frame, 0) < 0)
                return false;
            for (int32_t y = 0; y < spec.height; ++y) {
                uint8_t* row = w.frame->data[0] + static_cast<std::ptrdiff_t>(y) * w.frame->linesize[0];
                for (int32_t x = 0; x < spec.width; ++x) {
                    const uint32_t c = MovieFramePixel(n, x, y, spec.width, spec.height);
                    row[3 * x] = c & 0xFF;
                    row[3 * x + 1] = (c >> 8) & 0xFF;
                    row[3 * x + 2] = (c >> 16) & 0xFF;
                }
            }
            w.frame->pts = n;
            if (spec.mjpeg && !w.ToYuv(spec.width, spec.height))
                return false;
            if (!w.Send(w.video, w.videoStream, spec.mjpeg ? w.yuv : w.frame))
                return false;
        }
        if (spec.audio && n < audioFrames) {
            av_frame_unref(w.frame);
            w.frame->format = AV_SAMPLE_FMT_S16;
            w.frame->sample_rate = static_cast<int>(spec.rate);
            w.frame->nb_samples = static_cast<int>(samplesPerStep);
            av_channel_layout_default(&w.frame->ch_layout, spec.channels);
            if (av_frame_get_buffer(w.frame, 0) < 0)
                return false;
            auto* samples = reinterpret_cast<int16_t*>(w.frame->data[0]);
            for (uint32_t i = 0; i < samplesPerStep; ++i) {
                const double t = double(uint64_t{samplesPerStep} * uint32_t(n) + i) / spec.rate;
                const auto v =
                    static_cast<int16_t>(std::lround(spec.level * 32767 * std::sin(2 * M_PI * spec.toneHz * t)));
                for (uint16_t c = 0; c < spec.channels; ++c)
                    samples[i * spec.channels + c] = v;
            }
            w.frame->pts = static_cast<int64_t>(samplesPerStep) * n;
            if (!w.Send(w.audio, w.audioStream, w.frame))
                return false;
        }
    }
    if ((w.video && !w.Send(w.video, w.videoStream, nullptr)) || (w.audio && !w.Send(w.audio, w.audioStream, nullptr)))
        return false;
    return av_write_trailer(w.out) == 0;
}

std::string TruncatedMovie(const std::string& path, const MovieSpec& spec, double keep)
{
    if (!WriteMovie(path, spec))
        return {};
    std::string bytes = ReadFile(path);
    bytes.resize(static_cast<std::size_t>(static_cast<double>(bytes.size()) * keep));
    return bytes;
}

} // namespace Writers
