#include "screens/message_balloons.h"

#include <gtest/gtest.h>

#include "save/duel_setup.h"
#include "tutorial_fixture.h"

namespace {

class MessageBalloonsTest : public TutorialFixture {
protected:
    MessageBalloonsTest()
    {
        SetPlayerName(0, "Ann");
        SetPlayerName(1, "Bo");
    }
    ~MessageBalloonsTest() override
    {
        SetPlayerName(0, "");
        SetPlayerName(1, "");
    }
};

TEST_F(MessageBalloonsTest, OutsideALanDuelNothingShows)
{
    CDuelMessageBalloons balloons(Widgets());
    for (int kind : {kSetupSingle, kSetupTutorial, kSetupReplay}) {
        DuelSetupKind() = kind;
        DuelMessage::Show(0, "Hello");
        EXPECT_FALSE(DuelMessage::IsShowing(0)) << kind;
        EXPECT_FALSE(balloons.balloons[0].IsShown()) << kind;
        EXPECT_EQ(DuelOverlays::Get().HasText(0), 0) << kind;
    }
}

// The rules' text slots are the players' balloons: the name in blue over the message, at the
// player's end of the screen with the arrow towards it, for 32 frames.
TEST_F(MessageBalloonsTest, EachPlayerHasABalloonForThirtyTwoFrames)
{
    Start(kSetupLan);
    ASSERT_EQ(scene->EffectTasks().Size(), 1u);
    auto* balloons = dynamic_cast<CDuelMessageBalloons*>(scene->EffectTasks()[0].Get());
    ASSERT_NE(balloons, nullptr);
    EXPECT_EQ(CDuelMessageBalloons::Current(), balloons);
    struct Case {
        int player;
        const char* name;
        int y;
        int arrow;
    };
    for (const Case& c : {Case{0, "Ann", 500, 9}, Case{1, "Bo", 100, 8}}) {
        SCOPED_TRACE(c.player);
        DuelOverlays::Get().ShowText(c.player, "Hello");
        const CTutorialPopup& balloon = balloons->balloons[c.player];
        EXPECT_TRUE(balloon.IsShown());
        EXPECT_EQ(balloon.Text(), std::string("<FONT color=\"#0000FF\">") + c.name + "</FONT><BR> Hello");
        EXPECT_EQ(balloon.x, 260);
        EXPECT_EQ(balloon.y, c.y);
        EXPECT_EQ(balloon.arrow, c.arrow);
        EXPECT_EQ(balloon.clickToClose, 0);
        EXPECT_FALSE(DuelMessage::IsShowing(1 - c.player)) << "the other balloon is untouched";
        int frames = 0;
        while (DuelOverlays::Get().HasText(c.player) && frames < 100) {
            balloons->Update();
            ++frames;
        }
        EXPECT_EQ(frames, 32);
        EXPECT_FALSE(balloon.IsShown());
    }
    // Neither a third player nor a missing text breaks anything.
    DuelMessage::Show(2, "x");
    DuelMessage::Show(-1, "x");
    DuelMessage::Show(1, nullptr);
    EXPECT_TRUE(DuelMessage::IsShowing(1));
    EXPECT_FALSE(DuelMessage::IsShowing(2));
    EXPECT_FALSE(balloons->IsEnabled()) << "the balloons never hold the duel up";
    scene.reset();
    EXPECT_EQ(CDuelMessageBalloons::Current(), nullptr);
    EXPECT_FALSE(DuelMessage::IsShowing(1));
}

} // namespace
