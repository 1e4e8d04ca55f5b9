// Own-format picture files: header checks, raw copies and LZSS pixel data.
#include "fs/memory_file.h"
#include "gfx/image32.h"
#include "gfx/picture_load.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const String name = MemoryFile::Publish(data, uint32_t(size));
    CImage32 image(2);
    if (image.Impl())
        LoadOwnImage(*image.Impl(), name);
    MemoryFile::Withdraw(data);
    return 0;
}
