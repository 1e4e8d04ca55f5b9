#pragma once
#include <cstdint>
#include <type_traits>

#include "core/byte_order.h"

// One link of the chain or the trigger queue, and the record of the same shape that tests of
// a card on the field build: ten 16-bit words, zeroed before they are filled.
//   word 0: the card's CardIndex
//   word 1: CardLocation: bit 0 side, bits 1-5 PileCode, bits 6-11 index or response option
//           kind, bits 12-13 source kind, bit 14 controller flag, bit 15 preparation accepted
//   word 2: bits 0-3 result flags, bits 5-12 the argument byte (the card's CardUid),
//           bits 13-15 the target count
//   words 3-7: work words of the card's handlers
//   words 8-9: the 32-bit argument, low word first
struct ChainLink {
    uint16_t word[10];

    // Word 1's preparation mark and word 2's targets mark: the handlers accepted the link.
    static constexpr uint16_t kPrepared = 1u << 15;
    static constexpr uint16_t kTargeted = 1u << 0;
    // Word 1 without the preparation mark: which card, where, and under which option.
    static constexpr uint16_t kLocationBits = 0x7FFF;
    // The target list: words 3-7, its count in word 2 bits 13-15. A sixth entry would fall on
    // the argument words.
    static constexpr int kTargetCapacity = 5;
    static constexpr int kTargetCountShift = 13;
    // ArgumentPlace of an argument that names no zone.
    static constexpr uint16_t kNoPlace = 0xFFFF;

    uint16_t Card() const { return word[0]; }
    int Side() const { return word[1] & 1; }
    int Pile() const { return word[1] >> 1 & 0x1F; }
    int OptionKind() const { return word[1] >> 6 & 0x3F; }
    int SourceKind() const { return word[1] >> 12 & 3; }
    uint8_t Uid() const { return static_cast<uint8_t>(word[2] >> 5); }
    uint32_t Argument() const { return word[8] | static_cast<uint32_t>(word[9]) << 16; }
    int TargetCount() const { return word[2] >> kTargetCountShift; }
    // The zone an event argument names (side bit 8, zone bits 9-12) as zone << 8 | side;
    // kNoPlace for zone numbers above the field zone, which no place has.
    uint16_t ArgumentPlace() const
    {
        const int zone = word[8] >> 9 & 0xF;
        return zone > 10 ? kNoPlace : static_cast<uint16_t>(zone << 8 | (word[8] >> 8 & 1));
    }

    void SetOptionKind(int kind) { word[1] = static_cast<uint16_t>((word[1] & ~0xFC0u) | (kind & 0x3Fu) << 6); }
    void SetSourceKind(int kind) { word[1] = static_cast<uint16_t>((word[1] & ~0x3000u) | (kind & 3u) << 12); }
    void SetTargetCount(int count)
    {
        word[2] = static_cast<uint16_t>((word[2] & 0x1FFFu) | (count & 7u) << kTargetCountShift);
    }
    void SetArgument(uint32_t argument)
    {
        word[8] = static_cast<uint16_t>(argument);
        word[9] = static_cast<uint16_t>(argument >> 16);
    }
};
static_assert(sizeof(ChainLink) == 20);
static_assert(std::is_trivially_copyable_v<ChainLink>);

// A link as it travels to the LAN peer: the ten words little-endian, 20 bytes.
inline constexpr int kLinkBytes = 20;

inline void PutLinkBytes(uint8_t* out, const ChainLink& link)
{
    for (int i = 0; i < 10; ++i)
        ByteOrder::StoreLe16(out + 2 * i, link.word[i]);
}

inline ChainLink LinkFromBytes(const uint8_t* in)
{
    ChainLink link{};
    for (int i = 0; i < 10; ++i)
        link.word[i] = ByteOrder::LoadLe16(in + 2 * i);
    return link;
}
