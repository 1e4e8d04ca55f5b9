// The WAVE source and the PCM decoder over a memory block: the chunk walk, then reads, skips
// and rewinds bounded by the data chunk.
#include "fs/memory_file.h"
#include "sound/audio_decoder.h"
#include "sound/audio_source.h"

#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size > (1u << 20))
        return 0;
    const String name = MemoryFile::Publish(data, static_cast<uint32_t>(size));
    {
        ovMmioFile source;
        if (source.Open(name)) {
            std::vector<uint8_t> buffer(4096);
            source.Skip(static_cast<int32_t>(size / 3));
            source.Read(buffer.data(), 100);
            source.Skip(-7);
            source.Rewind();
            while (source.Read(buffer.data(), 4096) > 0) {
            }
        }
        CWaveDecoder decoder;
        if (decoder.Open(name)) {
            std::vector<uint8_t> buffer(4096);
            decoder.SetLoop(true);
            // With loop on the decoder never ends by itself: the cap does.
            for (int i = 0; i < 64 && decoder.Read(buffer.data(), 4096) > 0; ++i) {
            }
            decoder.Seek(decoder.GetSize() / 2);
            decoder.GetPositionMs();
            decoder.GetDurationMs();
            decoder.MsToBytes(1999);
            decoder.BytesToMs(12345);
        }
    }
    MemoryFile::Withdraw(data);
    return 0;
}
