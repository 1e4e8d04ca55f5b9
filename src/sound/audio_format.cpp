#include "sound/audio_format.h"

#include "core/byte_order.h"

using namespace ByteOrder;

#include <algorithm>

AudioFormat AudioFormat::FromBlock(std::vector<uint8_t> block)
{
    if (block.size() < kHeaderBytes)
        block.resize(kHeaderBytes, 0);
    AudioFormat f;
    const uint8_t* p = block.data();
    f.wave.formatTag = LoadLe16(p);
    f.wave.channels = LoadLe16(p + 2);
    f.wave.samplesPerSec = LoadLe32(p + 4);
    f.wave.avgBytesPerSec = LoadLe32(p + 8);
    f.wave.blockAlign = LoadLe16(p + 12);
    f.wave.bitsPerSample = LoadLe16(p + 14);
    f.wave.cbSize = LoadLe16(p + 16);
    f.block = std::move(block);
    return f;
}

std::vector<uint8_t> AudioFormat::Extra() const
{
    std::size_t available = block.size() > kHeaderBytes ? block.size() - kHeaderBytes : 0;
    std::size_t n = std::min<std::size_t>(wave.cbSize, available);
    return std::vector<uint8_t>(block.begin() + kHeaderBytes, block.begin() + kHeaderBytes + n);
}
