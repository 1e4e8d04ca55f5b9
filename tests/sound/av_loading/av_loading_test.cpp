// FFmpeg's libraries are loaded when a stream first needs them, not with the program. This
// program links the sound library alone (no test writer that would bring FFmpeg in itself).
#include <gtest/gtest.h>

#include <link.h>

#include <string>

#include "sound/av_libraries.h"
#include "sound/media_stream.h"

namespace {

int CountLoaded(const char* name)
{
    struct Search {
        const char* name;
        int found;
    } search{name, 0};
    dl_iterate_phdr(
        [](dl_phdr_info* info, size_t, void* data) {
            auto* s = static_cast<Search*>(data);
            if (info->dlpi_name && std::string(info->dlpi_name).find(s->name) != std::string::npos)
                ++s->found;
            return 0;
        },
        &search);
    return search.found;
}

TEST(AvLibraries, LoadedByTheFirstStreamNotBefore)
{
    const char* const libraries[] = {"libavutil.so", "libavcodec.so", "libavformat.so", "libswresample.so",
                                     "libswscale.so"};
    for (const char* library : libraries)
        EXPECT_EQ(CountLoaded(library), 0) << library;
    ASSERT_NE(MediaStream::Create(), nullptr);
    for (const char* library : libraries)
        EXPECT_EQ(CountLoaded(library), 1) << library;
    // Every function the sound code calls was found, once for the process.
    const AvLibraries::Functions* functions = AvLibraries::Load();
    ASSERT_NE(functions, nullptr);
    EXPECT_EQ(functions, AvLibraries::Load());
    EXPECT_NE(functions->sws_scale, nullptr);
    EXPECT_NE(functions->av_log_set_level, nullptr);
}

} // namespace
