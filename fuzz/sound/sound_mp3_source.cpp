// The MPEG audio source over a temporary plain file: tags, the frame header, reads and skips.
#include "sound/audio_source.h"

#include <cstdio>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size > (1u << 20))
        return 0;
    static const std::string path = [] {
        std::random_device random;
        auto name = "varkel_fuzz_mp3_" + std::to_string(random()) + ".mp3";
        return (std::filesystem::temp_directory_path() / name).string();
    }();
    if (FILE* f = std::fopen(path.c_str(), "wb")) {
        std::fwrite(data, 1, size, f);
        std::fclose(f);
    }
    CMp3File source;
    if (source.Open(path)) {
        std::vector<uint8_t> buffer(4096);
        source.Skip(static_cast<int32_t>(size / 2));
        source.Read(buffer.data(), 300);
        source.Skip(-100000);
        source.Rewind();
        while (source.Read(buffer.data(), 4096) > 0) {
        }
        source.GetPosition();
    }
    return 0;
}
