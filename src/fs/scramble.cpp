#include "fs/scramble.h"

#include <cstring>

void UnscramblePackName(char* name)
{
    for (; *name; ++name)
        *name = static_cast<char>(SwapNibbles(static_cast<uint8_t>(*name)));
}

namespace Vpk1 {

bool HasMagic(const uint8_t* data, std::size_t size)
{
    return data && size >= kMagicSize && std::memcmp(data, kMagic, kMagicSize) == 0;
}

void Scramble(uint8_t* bytes, std::size_t count)
{
    for (std::size_t i = 0; i < count; ++i)
        bytes[i] = ScrambleByte(bytes[i]);
}

void Unscramble(uint8_t* bytes, std::size_t count)
{
    for (std::size_t i = 0; i < count; ++i)
        bytes[i] = UnscrambleByte(bytes[i]);
}

} // namespace Vpk1
