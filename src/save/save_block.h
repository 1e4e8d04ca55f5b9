#pragma once
#include <cstddef>
#include <cstdint>
#include <type_traits>

#include "core/byte_stream_buffer.h"

// The persistent player state: collection, options and statistics. It is stored byte for
// byte inside the system save file, so the field offsets are part of the file format.
inline constexpr int kSaveBlockSize = 4488;
inline constexpr int kCardOwnWordCount = 2048;
inline constexpr int kStatisticWordCount = 32; // the 130-byte area holds 32 whole words
inline constexpr uint16_t kSaveMarker = 0xFBA5;
inline constexpr char kSaveMagic[8] = {'V', 'A', 'R', 'K', 'E', 'L', '0', '1'};

// CardOwnWord fields.
inline constexpr uint16_t kOwnCopiesMask = 0x00FF;
inline constexpr int kMainMarkShift = 8;
inline constexpr int kSideMarkShift = 10;
inline constexpr int kExtraMarkShift = 12;
inline constexpr uint16_t kDeckMarksMask = 0x3F00;
inline constexpr uint16_t kCardSeenBit = 0x4000;

struct SaveBlock {
    uint8_t Unused0[6];
    uint16_t SoundVolume;  // 0..255, slider step x 16; 0 means sound off
    uint16_t DisplayDepth; // 0 windowed, 16, 24 or 32
    uint16_t OwnedTotal;   // +1 per owned copy added, wrapping
    uint16_t CardOwn[kCardOwnWordCount];
    uint8_t Unused4108[225];
    uint8_t RewardMeter;
    uint8_t CopyLimitOption; // nonzero: strict copy limits
    uint8_t LastOutcome;     // 1 won, 2 any other outcome
    uint8_t Streak;
    uint8_t Refreshed;
    uint8_t RivalLevelSeen;
    uint8_t RivalLevel;            // relative to the deck series
    uint8_t EarlierEditionsOption; // the deck series: 0 "CPU_" decks, 1 "FUL_" decks
    uint8_t Unused4341[3];
    uint32_t Statistics[kStatisticWordCount];
    uint8_t StatisticsTail[2];
    char Magic[8];
    uint16_t Marker;
    uint16_t Checksum;
    uint8_t Unused4486[2];
};
static_assert(sizeof(SaveBlock) == kSaveBlockSize);
static_assert(std::has_unique_object_representations_v<SaveBlock>);
static_assert(offsetof(SaveBlock, CardOwn) == 12 && offsetof(SaveBlock, RewardMeter) == 4333);
static_assert(offsetof(SaveBlock, Statistics) == 4344 && offsetof(SaveBlock, Magic) == 4474);
static_assert(offsetof(SaveBlock, Marker) == 4482 && offsetof(SaveBlock, Checksum) == 4484);

// The one block of the process.
SaveBlock& GlobalSaveBlock();

// Moves the block through a byte stream field by field, little-endian, in file order.
void TransferSaveBlock(CByteStreamBuffer& stream, SaveBlock& block);

void SetSaveDefaults();
void WriteSaveChecksum();
int VerifySaveChecksum();
// One-time adjustment of a loaded block (levels, deck series, strict limits).
void RefreshAfterLoad();

void AddWinStat(int editionIndex);
void AddLossStat(int editionIndex);
void AddDrawStat(int editionIndex);
