#pragma once
// FFmpeg's libraries, loaded when a movie or a compressed WAVE stream first needs them rather
// than with the program: only those use them, and loading them at start-up has the dynamic
// loader map and resolve about a hundred more libraries before the first frame.
extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/channel_layout.h>
#include <libavutil/log.h>
#include <libswresample/swresample.h>
#include <libswscale/swscale.h>
}

namespace AvLibraries {

// Every function the sound code calls, by library.
#define VARKEL_AV_FUNCTIONS(X)                                                                                         \
    X(avutil, av_channel_layout_compare)                                                                               \
    X(avutil, av_channel_layout_copy)                                                                                  \
    X(avutil, av_channel_layout_default)                                                                               \
    X(avutil, av_channel_layout_uninit)                                                                                \
    X(avutil, av_frame_alloc)                                                                                          \
    X(avutil, av_frame_free)                                                                                           \
    X(avutil, av_frame_move_ref)                                                                                       \
    X(avutil, av_frame_unref)                                                                                          \
    X(avutil, av_free)                                                                                                 \
    X(avutil, av_freep)                                                                                                \
    X(avutil, av_log_set_level)                                                                                        \
    X(avutil, av_malloc)                                                                                               \
    X(avutil, av_mallocz)                                                                                              \
    X(avutil, av_rescale)                                                                                              \
    X(avutil, av_rescale_q)                                                                                            \
    X(avcodec, av_new_packet)                                                                                          \
    X(avcodec, av_packet_alloc)                                                                                        \
    X(avcodec, av_packet_free)                                                                                         \
    X(avcodec, av_packet_unref)                                                                                        \
    X(avcodec, avcodec_alloc_context3)                                                                                 \
    X(avcodec, avcodec_find_decoder)                                                                                   \
    X(avcodec, avcodec_flush_buffers)                                                                                  \
    X(avcodec, avcodec_free_context)                                                                                   \
    X(avcodec, avcodec_open2)                                                                                          \
    X(avcodec, avcodec_parameters_to_context)                                                                          \
    X(avcodec, avcodec_receive_frame)                                                                                  \
    X(avcodec, avcodec_send_packet)                                                                                    \
    X(avformat, av_codec_get_id)                                                                                       \
    X(avformat, av_find_best_stream)                                                                                   \
    X(avformat, av_read_frame)                                                                                         \
    X(avformat, av_seek_frame)                                                                                         \
    X(avformat, avformat_alloc_context)                                                                                \
    X(avformat, avformat_close_input)                                                                                  \
    X(avformat, avformat_find_stream_info)                                                                             \
    X(avformat, avformat_get_riff_audio_tags)                                                                          \
    X(avformat, avformat_open_input)                                                                                   \
    X(avformat, avformat_seek_file)                                                                                    \
    X(avformat, avio_alloc_context)                                                                                    \
    X(avformat, avio_context_free)                                                                                     \
    X(swresample, swr_alloc_set_opts2)                                                                                 \
    X(swresample, swr_convert)                                                                                         \
    X(swresample, swr_free)                                                                                            \
    X(swresample, swr_get_out_samples)                                                                                 \
    X(swresample, swr_init)                                                                                            \
    X(swscale, sws_freeContext)                                                                                        \
    X(swscale, sws_getCachedContext)                                                                                   \
    X(swscale, sws_isSupportedInput)                                                                                   \
    X(swscale, sws_scale)

struct Functions {
#define VARKEL_AV_MEMBER(library, name) decltype(&::name) name = nullptr;
    VARKEL_AV_FUNCTIONS(VARKEL_AV_MEMBER)
#undef VARKEL_AV_MEMBER
};

// The functions, the libraries loaded by the first call (the library's log silenced: damaged
// data are answered as the callers decide, not described on the console). Null when a
// library or one of its functions is missing: then no movie or compressed stream opens, as
// when the system has no streaming service.
const Functions* Load();

// The functions of libraries already loaded: only for code that a successful Load let run.
const Functions& Loaded();

// The file names Load opens, in its order.
inline constexpr int kLibraryCount = 5;
const char* const* LibraryFiles();

} // namespace AvLibraries
