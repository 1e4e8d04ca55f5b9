// The whole picture load over bytes under each extension: the first byte chooses "vlm",
// "bmp", "png", "jpg" or "gif", the rest is the file, written to a scratch folder of this
// process (see scratch_folder.h) because the loaders take file names.
#include <string>

#include "../support/scratch_folder.h"
#include "gfx/image32.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const char* const kExtensions[] = {"vlm", "bmp", "png", "jpg", "gif"};
    if (size < 1)
        return 0;
    const auto path = FuzzScratch::Folder("varkel_picture_fuzz") / (std::string("p.") + kExtensions[data[0] % 5]);
    FuzzScratch::Write(path, data + 1, size - 1);
    for (bool dib : {false, true}) {
        CImage32 image(2);
        if (!image.Impl())
            break;
        image.Impl()->SetUseDib(dib);
        image.Load(path.string(), 0);
    }
    std::error_code ec;
    std::filesystem::remove(path, ec);
    return 0;
}
