// The whole picture load over bytes under each extension: the first byte chooses "vlm",
// "bmp", "png", "jpg" or "gif", the rest is the file.
#include <filesystem>
#include <fstream>
#include <string>

#include "gfx/image32.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const char* const kExtensions[] = {"vlm", "bmp", "png", "jpg", "gif"};
    if (size < 1)
        return 0;
    static int tag;
    const std::string path =
        (std::filesystem::temp_directory_path() /
         ("varkel_picture_fuzz_" + std::to_string(reinterpret_cast<uintptr_t>(&tag)) + "." + kExtensions[data[0] % 5]))
            .string();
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
    std::filesystem::remove(path);
    return 0;
}
