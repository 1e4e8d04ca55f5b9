// The reward draw after a won duel: cards of this edition's pack, favouring unowned ones, the
// reward meter and its one redraw, and the commit into the save file.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "result_fixture.h"
#include "screens/duel/card_get_screen.h"
#include "sound/sound_bank.h"
#include "support/open_sound_bank.h"
#include "support/voice_folder.h"
#include "ui/widgets/message_dialogs.h"

namespace {

uint16_t& Own(uint16_t index) { return GlobalSaveBlock().CardOwn[index]; }

// Owns one copy of each of the first n cards of the pack (indices 1..n).
void OwnFirst(int n)
{
    for (int i = 1; i <= n; ++i)
        Own(static_cast<uint16_t>(i)) = 1;
}

RewardDraw Pick(bool match, uint32_t seed, uint8_t meter = 0)
{
    GlobalSaveBlock().RewardMeter = meter;
    CRandom random;
    random.Seed(seed);
    RewardDraw draw;
    CardRewards::Pick(draw, match, random);
    return draw;
}

TEST(CountCollection, CountsOnlyThisEditionsPackAndOwnedCards)
{
    ResultSaveWorld world(30);
    int owned = -1, total = -1;
    CountCollection(owned, total);
    EXPECT_EQ(total, 30);
    EXPECT_EQ(owned, 0);
    OwnFirst(12);
    Own(31) = 5;               // owned, but of another pack
    Own(2) = 1 | kCardSeenBit; // the other bits of the word do not matter
    Own(3) = kCardSeenBit;     // seen but not owned
    CountCollection(owned, total);
    EXPECT_EQ(owned, 11);
    EXPECT_EQ(total, 30);
}

TEST(PickRewards, CardsComeFromThePackWithoutDuplicatesInATry)
{
    ResultSaveWorld world(5); // small, so that repeats are drawn often
    for (uint32_t seed = 1; seed <= 200; ++seed) {
        const RewardDraw draw = Pick(true, seed);
        ASSERT_EQ(draw.offered, 3);
        ASSERT_EQ(draw.drawn, 3);
        const std::set<uint16_t> distinct(draw.cards, draw.cards + 3);
        EXPECT_EQ(distinct.size(), 3u) << "seed " << seed;
        for (uint16_t card : draw.cards) {
            EXPECT_GE(card, 1);
            EXPECT_LE(card, 5);
        }
    }
    const RewardDraw single = Pick(false, 7);
    EXPECT_EQ(single.offered, 1);
    EXPECT_EQ(single.drawn, 1);
}

// Tries by the owned share: one below 80%, two from 80%, three from 90%; a try that finds a new
// card ends them.
TEST(PickRewards, MoreTriesTheMoreOfThePackIsOwned)
{
    ResultSaveWorld world(100);
    struct Case {
        int owned;
        int maxTries;
    };
    for (const Case& c : {Case{79, 1}, Case{80, 2}, Case{89, 2}, Case{90, 3}, Case{100, 3}}) {
        SCOPED_TRACE(c.owned);
        std::fill(std::begin(GlobalSaveBlock().CardOwn), std::end(GlobalSaveBlock().CardOwn), 0);
        OwnFirst(c.owned);
        int most = 0;
        for (uint32_t seed = 1; seed <= 300; ++seed) {
            const RewardDraw draw = Pick(false, seed);
            most = std::max(most, draw.tries);
            ASSERT_LE(draw.tries, c.maxTries);
            const bool anyNew = draw.isNew[0] != 0;
            EXPECT_EQ(anyNew, draw.cards[0] > c.owned) << "new means no copy owned";
            if (draw.tries < c.maxTries)
                EXPECT_TRUE(anyNew) << "only a new card stops the tries early";
        }
        EXPECT_EQ(most, c.maxTries);
    }
}

TEST(PickRewards, TheMeterNeverStaysAboveNineteen)
{
    ResultSaveWorld world(10);
    for (int owned : {0, 10})
        for (int meter = 0; meter <= 30; ++meter)
            for (bool match : {false, true})
                for (uint32_t seed = 1; seed <= 20; ++seed) {
                    std::fill(std::begin(GlobalSaveBlock().CardOwn), std::end(GlobalSaveBlock().CardOwn), 0);
                    OwnFirst(owned);
                    const RewardDraw draw = Pick(match, seed, static_cast<uint8_t>(meter));
                    ASSERT_LE(draw.meter, 19);
                    ASSERT_GE(draw.meter, 0);
                    if (meter <= 19 && draw.meter != 0 && draw.meter != 17)
                        EXPECT_GT(draw.meter, meter) << "the meter only rises";
                }
}

TEST(PickRewards, AnOverflowWithoutANewCardOffersOneRedraw)
{
    ResultSaveWorld world(10);
    OwnFirst(10);
    RewardDraw draw;
    GlobalSaveBlock().RewardMeter = 19;
    CRandom random;
    random.Seed(5);
    CardRewards::Pick(draw, false, random);
    EXPECT_EQ(draw.isNew[0], 0);
    EXPECT_EQ(draw.meter, 0);
    EXPECT_EQ(draw.offer, 1);

    // The redraw: whatever it brings, the meter is empty and the offer is used up.
    GlobalSaveBlock().RewardMeter = 19;
    CardRewards::Pick(draw, false, random);
    EXPECT_EQ(draw.meter, 0);
    EXPECT_EQ(draw.offer, 0);
    // A later draw starts without the offer.
    CardRewards::Pick(draw, false, random);
    EXPECT_EQ(draw.offer, 1);
}

TEST(PickRewards, AnOverflowWithANewCardKeepsSeventeen)
{
    ResultSaveWorld world(10);
    for (uint32_t seed = 1; seed <= 20; ++seed) {
        const RewardDraw draw = Pick(true, seed, 19);
        ASSERT_TRUE(draw.isNew[0] || draw.isNew[1] || draw.isNew[2]);
        EXPECT_EQ(draw.meter, 17);
        EXPECT_EQ(draw.offer, 0);
    }
}

// A pack without cards draws none (instead of dividing by zero); one smaller than the draw gives
// each of its cards once (instead of drawing again for ever).
TEST(PickRewards, PacksSmallerThanTheDraw)
{
    {
        ResultSaveWorld world(0);
        const RewardDraw draw = Pick(true, 3);
        EXPECT_EQ(draw.drawn, 0);
        EXPECT_LE(draw.meter, 19);
    }
    {
        ResultSaveWorld world(2);
        const RewardDraw draw = Pick(true, 3);
        ASSERT_EQ(draw.drawn, 2);
        EXPECT_EQ(std::set<uint16_t>(draw.cards, draw.cards + 2), (std::set<uint16_t>{1, 2}));
        EXPECT_EQ(draw.cards[2], 0);
    }
    {
        ResultSaveWorld world(1);
        const RewardDraw draw = Pick(false, 3);
        ASSERT_EQ(draw.drawn, 1);
        EXPECT_EQ(draw.cards[0], 1);
    }
}

// The same seed draws the same cards: the draw uses only the generator it is given.
TEST(PickRewards, ASeedGivesTheSameDraw)
{
    ResultSaveWorld world(50);
    const RewardDraw a = Pick(true, 99);
    const RewardDraw b = Pick(true, 99);
    EXPECT_TRUE(std::equal(a.cards, a.cards + 3, b.cards));
    EXPECT_EQ(a.meter, b.meter);
}

TEST(CardGetCommit, AddsTheCardsAndTheMeterToTheSaveFile)
{
    ResultSaveWorld world(20);
    Own(4) = 255; // saturated copies stay at 255
    world.StoreNow();
    CRandom random;
    random.Seed(11);
    CCardGetScreen screen(WidgetInput{}, true, random);
    const RewardDraw draw = screen.Rewards();
    ASSERT_EQ(draw.drawn, 3);
    // Something in memory alone is not what is stored: the commit reloads first.
    Own(draw.cards[0]) = 0;
    GlobalSaveBlock().CardOwn[30] = 7;
    SaveBlock before = world.ReadBack();
    screen.Commit();
    EXPECT_EQ(screen.enabled, 0) << "the screen ends";
    const SaveBlock stored = world.ReadBack();
    for (int i = 0; i < 3; ++i) {
        const uint16_t card = draw.cards[i];
        const int was = before.CardOwn[card] & 0xFF;
        EXPECT_EQ(stored.CardOwn[card] & 0xFF, was == 255 ? 255 : was + 1) << card;
    }
    EXPECT_EQ(stored.CardOwn[30], 0) << "only the reloaded block is stored";
    EXPECT_EQ(stored.RewardMeter, draw.meter);
}

// A reward the save cannot store is refused aloud, one it stores is not; the screen ends either
// way.
TEST(CardGetCommit, PlaysTheRefusedCueOnlyWhenTheSaveCannotBeStored)
{
    TestSupport::TempDir voices;
    TestSupport::WriteVoiceFolder(voices.Path(), {});
    for (const bool storable : {true, false}) {
        SCOPED_TRACE(storable);
        ResultSaveWorld world(20);
        world.StoreNow();
        ASSERT_TRUE(TestSupport::OpenSoundBank(voices.Path() + "/"));
        struct CloseBank {
            ~CloseBank() { SoundBank::Shutdown(); }
        } closeBank;
        if (!storable)
            world.record.SaveData().SetOwnPath(world.SavePath() + "/system.dat"); // its folder is a file
        CRandom random;
        random.Seed(11);
        CCardGetScreen screen(WidgetInput{}, true, random);
        ASSERT_EQ(screen.Rewards().drawn, 3);
        ASSERT_TRUE(SoundBank::IsFinished(kRefusedCue));
        screen.Commit();
        EXPECT_EQ(SoundBank::IsFinished(kRefusedCue), storable);
        EXPECT_EQ(screen.enabled, 0) << "the screen ends";
    }
}

} // namespace
