#pragma once
#include <cstdint>

// Little-endian loads and stores: every file and message of the game keeps its words low byte
// first, whatever the machine. Byte by byte, so any alignment is fine.
namespace ByteOrder {

inline uint16_t LoadLe16(const uint8_t* p) { return static_cast<uint16_t>(p[0] | p[1] << 8); }
inline uint32_t LoadLe24(const uint8_t* p)
{
    return static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8 | static_cast<uint32_t>(p[2]) << 16;
}
inline uint32_t LoadLe32(const uint8_t* p) { return LoadLe24(p) | static_cast<uint32_t>(p[3]) << 24; }

inline void StoreLe16(uint8_t* p, uint16_t v)
{
    p[0] = static_cast<uint8_t>(v);
    p[1] = static_cast<uint8_t>(v >> 8);
}
inline void StoreLe32(uint8_t* p, uint32_t v)
{
    StoreLe16(p, static_cast<uint16_t>(v));
    StoreLe16(p + 2, static_cast<uint16_t>(v >> 16));
}

} // namespace ByteOrder
