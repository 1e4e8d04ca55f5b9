// The converting decoder over WAVE files of compressed data (ADPCM, A-law, mu-law, MPEG audio
// in WAVE): damaged data must end in silence and then the end, within the cap.
#include "fs/memory_file.h"
#include "sound/audio_decoder.h"

#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size > (1u << 18))
        return 0;
    const String name = MemoryFile::Publish(data, static_cast<uint32_t>(size));
    {
        CAcmDecoder decoder;
        if (decoder.Open(name)) {
            std::vector<uint8_t> buffer(5000);
            uint64_t total = 0;
            // Small and large reads take the two paths of the decoder.
            for (uint32_t step : {3u, 5000u, 17u, 4096u}) {
                for (int i = 0; i < 64 && total < (1u << 22); ++i) {
                    uint32_t got = decoder.Read(buffer.data(), step);
                    if (got == 0)
                        break;
                    total += got;
                }
            }
            decoder.Seek(decoder.GetSize() / 3);
            decoder.Read(buffer.data(), 5000);
            decoder.SetLoop(true);
            for (int i = 0; i < 16; ++i)
                decoder.Read(buffer.data(), 5000);
        }
    }
    MemoryFile::Withdraw(data);
    return 0;
}
