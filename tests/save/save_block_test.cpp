#include <gtest/gtest.h>

#include <cstring>

#include "save/save_block.h"
#include "support/save_writers.h"

namespace {

std::string Image(SaveBlock& block)
{
    CByteStreamBuffer stream;
    TransferSaveBlock(stream, block);
    return std::string(stream.Bytes().begin(), stream.Bytes().end());
}

// Loads a block image into the global block through the transfer routine.
void LoadImage(const std::string& image)
{
    CByteStreamBuffer stream;
    stream.SetBytes(std::vector<uint8_t>(image.begin(), image.end()));
    stream.BeginRead();
    TransferSaveBlock(stream, GlobalSaveBlock());
}

TEST(SaveBlock, DefaultsAreTheDocumentedImage)
{
    SetSaveDefaults();
    EXPECT_EQ(Image(GlobalSaveBlock()), TestSupport::SaveImage().Str());
    EXPECT_EQ(VerifySaveChecksum(), 0); // no marker yet
}

// Each field set through the image writer at its documented offset lands in the named field.
TEST(SaveBlock, FieldsSitAtTheirFileOffsets)
{
    TestSupport::SaveImage image;
    image.U16(10, 0x1234).OwnWord(7, 0x4102).OwnWord(2047, 0x8001).U8(4333, 19).U8(4334, 1).U8(4335, 2);
    image.U8(4336, 9).U8(4337, 1).U8(4338, 5).U8(4339, 6).U8(4340, 1).U32(4352, 0xDEADBEEF).U8(4486, 0x77);
    LoadImage(image.Str());
    const SaveBlock& b = GlobalSaveBlock();
    EXPECT_EQ(b.SoundVolume, 255);
    EXPECT_EQ(b.DisplayDepth, 16);
    EXPECT_EQ(b.OwnedTotal, 0x1234);
    EXPECT_EQ(b.CardOwn[7], 0x4102);
    EXPECT_EQ(b.CardOwn[2047], 0x8001);
    EXPECT_EQ(b.RewardMeter, 19);
    EXPECT_EQ(b.CopyLimitOption, 1);
    EXPECT_EQ(b.LastOutcome, 2);
    EXPECT_EQ(b.Streak, 9);
    EXPECT_EQ(b.Refreshed, 1);
    EXPECT_EQ(b.RivalLevelSeen, 5);
    EXPECT_EQ(b.RivalLevel, 6);
    EXPECT_EQ(b.EarlierEditionsOption, 1);
    EXPECT_EQ(b.Statistics[2], 0xDEADBEEFu);
    EXPECT_EQ(std::memcmp(b.Magic, "VARKEL01", 8), 0);
    EXPECT_EQ(Image(GlobalSaveBlock()), image.Str()); // and back, byte for byte
}

TEST(SaveBlock, ChecksumMakesTheWordsSumToZero)
{
    TestSupport::SaveImage image;
    image.OwnWord(3, 0x0203).U8(4333, 4).U32(4352, 12345);
    LoadImage(image.Str());
    WriteSaveChecksum();
    EXPECT_EQ(Image(GlobalSaveBlock()), image.Seal().Str());
    const std::string sealed = Image(GlobalSaveBlock());
    uint32_t sum = 0;
    for (int at = 0; at <= 4484; at += 2)
        sum += static_cast<uint8_t>(sealed[at]) | static_cast<uint8_t>(sealed[at + 1]) << 8;
    EXPECT_EQ(sum & 0xFFFF, 0u);
    EXPECT_EQ(VerifySaveChecksum(), 1);
}

TEST(SaveBlock, ChangingAnyCoveredByteBreaksTheChecksum)
{
    SetSaveDefaults();
    GlobalSaveBlock().CardOwn[100] = 3;
    WriteSaveChecksum();
    const std::string sealed = Image(GlobalSaveBlock());
    for (int at = 0; at < 4488; ++at) {
        std::string changed = sealed;
        changed[at] = static_cast<char>(changed[at] ^ 0x10);
        LoadImage(changed);
        EXPECT_EQ(VerifySaveChecksum(), at >= 4486 ? 1 : 0) << at;
    }
}

TEST(SaveBlock, StatisticCountersSaturate)
{
    struct Case {
        void (*add)(int);
        uint32_t start;
        uint32_t expected;
    } cases[] = {
        {AddWinStat, 0, 1},
        {AddWinStat, 2046, 2047},
        {AddWinStat, 2047, 2047},
        {AddLossStat, 0, 1u << 11},
        {AddLossStat, 2047u << 11, 2047u << 11},
        {AddDrawStat, 1022u << 22, 1023u << 22},
        {AddDrawStat, 1023u << 22, 1023u << 22},
        {AddWinStat, 2047u << 11 | 5, 2047u << 11 | 6}, // the other counters stay
        // A carry in the middle of each field: a field one bit narrower would stop here.
        {AddWinStat, 1023, 1024},
        {AddLossStat, 1023u << 11, 1024u << 11},
        {AddDrawStat, 511u << 22, 512u << 22},
    };
    for (const Case& c : cases) {
        SetSaveDefaults();
        GlobalSaveBlock().Statistics[2] = c.start;
        c.add(2);
        EXPECT_EQ(GlobalSaveBlock().Statistics[2], c.expected) << c.start;
        EXPECT_EQ(GlobalSaveBlock().Statistics[1], 0u);
    }
}

} // namespace
