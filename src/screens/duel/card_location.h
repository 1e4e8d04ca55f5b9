#pragma once
#include <cstdint>

// The 16-bit display location of a card on the duel screen: bit 0 side, bits 1-5 pile code
// (16 and above name no board place), bits 6-13 index (255 in a monster zone: the battle
// record), bit 14 defence position, bit 15 the face is shown.
namespace CardLocation {

inline constexpr uint16_t kDefenceBit = 1u << 14;
inline constexpr uint16_t kFaceBit = 1u << 15;
inline constexpr int kBoardPlaces = 16;

inline int Side(uint16_t location) { return location & 1; }
inline int Pile(uint16_t location) { return (location >> 1) & 0x1F; }
inline int Index(uint16_t location) { return (location >> 6) & 0xFF; }
inline bool IsDefence(uint16_t location) { return (location & kDefenceBit) != 0; }
inline bool IsFaceUp(uint16_t location) { return (location & kFaceBit) != 0; }
inline uint16_t Make(int side, int pile, int index, bool defence = false, bool faceUp = false)
{
    return static_cast<uint16_t>((side & 1) | (pile & 0x1F) << 1 | (index & 0xFF) << 6 | (defence ? kDefenceBit : 0) |
                                 (faceUp ? kFaceBit : 0));
}
inline uint16_t WithIndex(uint16_t location, int index)
{
    return static_cast<uint16_t>((location & ~(0xFFu << 6)) | (index & 0xFF) << 6);
}
inline uint16_t WithFace(uint16_t location, bool faceUp)
{
    return static_cast<uint16_t>(faceUp ? location | kFaceBit : location & ~kFaceBit);
}

} // namespace CardLocation
