#include "save/save_block.h"

#include <cstring>

#include "core/byte_order.h"
#include "save/deck_list.h"

namespace {

SaveBlock g_block{};

// The little-endian words of the block's file image from offset 0 up to the marker, the
// marker included; the checksum makes them sum to 0 together with itself.
uint16_t SumWordsBeforeChecksum(SaveBlock& block)
{
    CByteStreamBuffer image;
    TransferSaveBlock(image, block);
    const auto& bytes = image.Bytes();
    uint16_t sum = 0;
    for (std::size_t at = 0; at < offsetof(SaveBlock, Checksum); at += 2)
        sum = static_cast<uint16_t>(sum + ByteOrder::LoadLe16(&bytes[at]));
    return sum;
}

template <std::size_t N>
void XferRun(CByteStreamBuffer& stream, uint8_t (&bytes)[N])
{
    stream.XferBytes(bytes, N);
}

// One counter of a statistic word: `bits` wide at `shift`, saturating at its maximum.
void BumpStatField(int editionIndex, int shift, int bits)
{
    if (editionIndex < 0 || editionIndex >= kStatisticWordCount)
        return;
    uint32_t& word = g_block.Statistics[editionIndex];
    const uint32_t max = (1u << bits) - 1;
    if ((word >> shift & max) < max)
        word += 1u << shift;
}

} // namespace

SaveBlock& GlobalSaveBlock() { return g_block; }

void TransferSaveBlock(CByteStreamBuffer& stream, SaveBlock& b)
{
    XferRun(stream, b.Unused0);
    stream.XferU16(b.SoundVolume).XferU16(b.DisplayDepth).XferU16(b.OwnedTotal);
    for (uint16_t& word : b.CardOwn)
        stream.XferU16(word);
    XferRun(stream, b.Unused4108);
    for (uint8_t* byte : {&b.RewardMeter, &b.CopyLimitOption, &b.LastOutcome, &b.Streak, &b.Refreshed,
                          &b.RivalLevelSeen, &b.RivalLevel, &b.EarlierEditionsOption})
        stream.XferU8(*byte);
    XferRun(stream, b.Unused4341);
    for (uint32_t& word : b.Statistics)
        stream.XferU32(word);
    XferRun(stream, b.StatisticsTail);
    stream.XferBytes(b.Magic, sizeof b.Magic);
    stream.XferU16(b.Marker).XferU16(b.Checksum);
    XferRun(stream, b.Unused4486);
}

void SetSaveDefaults()
{
    g_block = SaveBlock{};
    g_block.SoundVolume = 255;
    g_block.DisplayDepth = 16;
    std::memcpy(g_block.Magic, kSaveMagic, sizeof kSaveMagic);
}

void WriteSaveChecksum()
{
    g_block.Marker = kSaveMarker;
    g_block.Checksum = static_cast<uint16_t>(0u - SumWordsBeforeChecksum(g_block));
}

int VerifySaveChecksum()
{
    if (g_block.Marker != kSaveMarker)
        return 0;
    return static_cast<uint16_t>(g_block.Checksum + SumWordsBeforeChecksum(g_block)) == 0 ? 1 : 0;
}

void RefreshAfterLoad()
{
    if (g_block.Refreshed)
        return;
    const auto level = static_cast<uint8_t>(1 - 2 * g_block.EarlierEditionsOption);
    g_block.RivalLevelSeen = level;
    g_block.RivalLevel = level;
    g_block.EarlierEditionsOption = static_cast<uint8_t>(HasCardsOnlyFromEarlierEditions());
    g_block.CopyLimitOption = 0;
    g_block.Refreshed = 1;
}

void AddWinStat(int editionIndex) { BumpStatField(editionIndex, 0, 11); }
void AddLossStat(int editionIndex) { BumpStatField(editionIndex, 11, 11); }
void AddDrawStat(int editionIndex) { BumpStatField(editionIndex, 22, 10); }
