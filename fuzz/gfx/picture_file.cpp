// The whole picture load over bytes under each extension: the first byte chooses "vlm",
// "bmp", "png", "jpg" or "gif", the rest is the file. The loaders take file names, so each
// input is written to a file named after this process in a folder of its own; files that
// stopped runs left there are removed on the first input.
#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>

#include <filesystem>
#include <fstream>
#include <string>

#include "gfx/image32.h"

namespace {

namespace fs = std::filesystem;

const fs::path& Folder()
{
    static const fs::path folder = [] {
        fs::path path = fs::temp_directory_path() / "varkel_picture_fuzz";
        std::error_code ec;
        fs::create_directories(path, ec);
        // Files are named "<pid>.<extension>"; a process that is gone leaves its file behind.
        for (const auto& entry : fs::directory_iterator(path, ec)) {
            const std::string stem = entry.path().stem().string();
            const long pid = std::strtol(stem.c_str(), nullptr, 10);
            if (pid > 0 && kill(pid_t(pid), 0) != 0 && errno == ESRCH)
                fs::remove(entry.path(), ec);
        }
        return path;
    }();
    return folder;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const char* const kExtensions[] = {"vlm", "bmp", "png", "jpg", "gif"};
    if (size < 1)
        return 0;
    const std::string path = (Folder() / (std::to_string(getpid()) + "." + kExtensions[data[0] % 5])).string();
    {
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data + 1), std::streamsize(size - 1));
    }
    for (bool dib : {false, true}) {
        CImage32 image(2);
        if (!image.Impl())
            break;
        image.Impl()->SetUseDib(dib);
        image.Load(path, 0);
    }
    std::error_code ec;
    fs::remove(path, ec);
    return 0;
}
