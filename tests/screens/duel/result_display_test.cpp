// The result scene's screens frame by frame: the reward screen's counter, music, sparkles, offer
// panel and redraw; the match tally's states; the end banner's fade.
#include <gtest/gtest.h>

#include <algorithm>

#include "app/language.h"
#include "result_input_fixture.h"
#include "screens/duel/card_get_screen.h"
#include "screens/duel/duel_end_banner.h"
#include "screens/duel/match_tally.h"
#include "support/duel_sound_recorder.h"
#include "support/result_data.h"
#include "support/scripted_result_links.h"

namespace {

struct ResultDisplayTest : ResultInputTest {
    TestSupport::DuelSoundRecorder sounds;

    ResultDisplayTest() : ResultInputTest(10) { TestSupport::WriteResultData(world.base); }

    // One frame as the result scene runs its tasks.
    void Pass(bool click = false)
    {
        Step(click, [this] {
            TaskRegistry::UpdateAll(1);
            TaskRegistry::DrawAll(&screen, 1);
        });
    }
    static void OwnWholePack()
    {
        for (uint16_t i = 1; i <= 10; ++i)
            GlobalSaveBlock().CardOwn[i] = 1;
    }
};

TEST_F(ResultDisplayTest, TheCounterRunsToItsEndAndTheMusicStartsOnce)
{
    for (bool match : {false, true}) {
        SCOPED_TRACE(match);
        sounds.played.clear();
        CCardGetScreen get(Widgets(), match);
        const int32_t end = match ? 1792 : 1280;
        EXPECT_EQ(get.EndCounter(), end);
        int frames = 0;
        while (get.Counter() < end && frames < 1000) {
            Pass(true); // clicks before the end change nothing
            ++frames;
            ASSERT_EQ(get.CurrentStage(), CCardGetScreen::kShowing);
        }
        EXPECT_EQ(frames, end / 8);
        EXPECT_EQ(sounds.Handles(), std::vector<SoundHandle>{0x2000000d});
        get.enabled = 0;
    }
}

TEST_F(ResultDisplayTest, SparklesOnlyOverNewCardsAndNeverMoreThanEight)
{
    GlobalSaveBlock().CardOwn[1] = 1;
    CRandom random;
    random.Seed(21);
    CCardGetScreen get(Widgets(), true, random);
    const RewardDraw& draw = get.Rewards();
    ASSERT_EQ(draw.drawn, 3);
    int most = 0;
    while (get.Counter() < get.EndCounter()) {
        Pass();
        most = std::max(most, get.LiveSparkles());
        ASSERT_LE(get.LiveSparkles(), 8);
    }
    const bool anyNew = draw.isNew[0] || draw.isNew[1] || draw.isNew[2];
    EXPECT_EQ(most > 0, anyNew);
    get.enabled = 0;
}

TEST_F(ResultDisplayTest, AClickAtTheEndTakesTheCards)
{
    world.StoreNow();
    CCardGetScreen get(Widgets(), false);
    const uint16_t card = get.Rewards().cards[0];
    while (get.Counter() < get.EndCounter())
        Pass();
    EXPECT_EQ(get.enabled, 1);
    Pass(true);
    EXPECT_EQ(get.CurrentStage(), CCardGetScreen::kDone);
    EXPECT_EQ(get.enabled, 0);
    EXPECT_EQ(world.ReadBack().CardOwn[card] & 0xFF, 1);
}

// With every card owned and a full meter the offer comes up; its first button draws again once,
// its second takes the cards.
TEST_F(ResultDisplayTest, TheOfferPanelRedrawsOnceThenTakes)
{
    OwnWholePack();
    GlobalSaveBlock().RewardMeter = 19;
    world.StoreNow();
    CCardGetScreen get(Widgets(), false);
    ASSERT_EQ(get.Rewards().offer, 1);
    while (get.Counter() < get.EndCounter())
        Pass();
    sounds.played.clear();
    Pass(true);
    EXPECT_EQ(get.CurrentStage(), CCardGetScreen::kPanelIn);
    EXPECT_EQ(sounds.Handles(), std::vector<SoundHandle>{0x10000001});
    for (int i = 0; i < 10; ++i)
        Pass();
    MoveTo(270 + 60, 540 + 20); // the redraw button
    Pass();
    Pass(true);
    EXPECT_EQ(get.CurrentStage(), CCardGetScreen::kDropping);
    for (int i = 0; i < 8; ++i)
        Pass();
    EXPECT_EQ(get.CurrentStage(), CCardGetScreen::kShowing);
    EXPECT_EQ(get.Rewards().offer, 0);
    EXPECT_EQ(get.Rewards().meter, 0);
    EXPECT_LE(get.Counter(), 8) << "the display starts again";
    const uint16_t card = get.Rewards().cards[0];
    while (get.Counter() < get.EndCounter())
        Pass();
    Pass(true);
    EXPECT_EQ(get.CurrentStage(), CCardGetScreen::kDone) << "no second offer";
    const SaveBlock stored = world.ReadBack();
    EXPECT_EQ(stored.CardOwn[card] & 0xFF, 2);
    EXPECT_EQ(stored.RewardMeter, 0);
}

TEST_F(ResultDisplayTest, TheOffersSecondButtonTakesTheCards)
{
    OwnWholePack();
    GlobalSaveBlock().RewardMeter = 19;
    world.StoreNow();
    CCardGetScreen get(Widgets(), false);
    const uint16_t card = get.Rewards().cards[0];
    while (get.Counter() < get.EndCounter())
        Pass();
    Pass(true);
    for (int i = 0; i < 10; ++i)
        Pass();
    MoveTo(410 + 60, 540 + 20);
    Pass();
    Pass(true);
    EXPECT_EQ(get.CurrentStage(), CCardGetScreen::kDone);
    const SaveBlock stored = world.ReadBack();
    EXPECT_EQ(stored.CardOwn[card] & 0xFF, 2);
    EXPECT_EQ(stored.RewardMeter, 0);
}

// Outside English the face does not carry the name: a text picture of it goes over the face.
TEST_F(ResultDisplayTest, CardNamesArePreparedOutsideEnglishOnly)
{
    const uint16_t language = GetLanguageIndex();
    for (uint16_t index : {uint16_t{1}, uint16_t{2}}) {
        SCOPED_TRACE(index);
        SetLanguageIndex(index);
        CCardGetScreen get(Widgets(), true);
        for (int32_t i = 0; i < 3; ++i) {
            CSurface* name = get.NamePicture(i);
            if (index == 1) {
                EXPECT_EQ(name, nullptr);
                continue;
            }
            ASSERT_NE(name, nullptr);
            int32_t w = 0, h = 0;
            name->GetSize(w, h);
            EXPECT_GT(w, 0);
            EXPECT_GT(h, 0);
        }
        get.enabled = 0;
    }
    SetLanguageIndex(language);
}

struct TallyCase {
    const char* name;
    int decided;
    // Frames of each state before the clicks that end it.
    std::vector<CMatchTally::State> path;
};

TEST_F(ResultDisplayTest, TallyStatesPerMatchResult)
{
    const TallyCase cases[] = {
        {"match goes on", 0, {CMatchTally::kScaleIn, CMatchTally::kBlink, CMatchTally::kFinished}},
        {"match won",
         1,
         {CMatchTally::kScaleIn, CMatchTally::kBlink, CMatchTally::kResult, CMatchTally::kWaitClick,
          CMatchTally::kClosing, CMatchTally::kFinished}},
        {"match lost",
         2,
         {CMatchTally::kScaleIn, CMatchTally::kBlink, CMatchTally::kResult, CMatchTally::kWaitClick,
          CMatchTally::kFinished}},
    };
    for (const TallyCase& c : cases) {
        SCOPED_TRACE(c.name);
        DuelSetupKind() = kSetupMatch;
        CurrentMatch() = {{1, static_cast<uint8_t>(c.decided == 2 ? 2 : 1), 0}, 2};
        SetLastDuelResult(c.decided);
        CMatchTally tally(Widgets());
        EXPECT_EQ(tally.priority, 1792);
        std::vector<CMatchTally::State> seen{tally.CurrentState()};
        int framesInBlink = 0;
        for (int frame = 0; frame < 400 && tally.enabled; ++frame) {
            Pass(frame % 50 == 49);
            if (tally.CurrentState() == CMatchTally::kBlink)
                ++framesInBlink;
            if (tally.CurrentState() != seen.back())
                seen.push_back(tally.CurrentState());
        }
        EXPECT_EQ(seen, c.path);
        EXPECT_GE(framesInBlink, 32) << "the newest mark blinks for 32 frames at least";
        EXPECT_EQ(tally.enabled, 0);
    }
}

TEST_F(ResultDisplayTest, TheEndBannerFadesOutInSixteenFramesOnceArmed)
{
    CurrentMatch() = {{2, 0, 0}, 1};
    CDuelEndBanner banner;
    EXPECT_EQ(banner.priority, -1);
    EXPECT_FALSE(banner.IsEnabled()) << "nothing until armed";
    for (int i = 0; i < 5; ++i)
        Pass();
    EXPECT_EQ(banner.progress, 0);
    EXPECT_EQ(CDuelEndBanner::Entry(), 1) << "a lost game shows entry 1";
    banner.Arm();
    int frames = 0;
    while (!banner.HasFaded() && frames < 100) {
        Pass();
        ++frames;
    }
    EXPECT_EQ(frames, 16);
    TestSupport::FixedLanLink peer(true);
    EXPECT_EQ(CDuelEndBanner::Entry(), 3) << "a peer gone shows entry 3";
}

TEST_F(ResultDisplayTest, AnEndBannerWithoutAResultEndsAtOnce)
{
    CurrentMatch() = {{0, 0, 0}, 1};
    CDuelEndBanner banner;
    banner.Arm();
    Pass();
    EXPECT_TRUE(banner.HasFaded());
}

} // namespace
