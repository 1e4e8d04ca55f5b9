#include <gtest/gtest.h>

#include <vector>

#include "game/duel_transition.h"
#include "tutorial_fixture.h"

namespace {

using TestSupport::TutorialDataWriter;

// A short lesson played by the duel screen with the game's own overlay: a background at once,
// the portrait, a popup the player clicks away, the duel again, the guide pointing at a spot
// and leaving it; at its end the duel screen goes back to the tutorial menu.
TEST_F(TutorialFixture, ALessonPlaysThroughTheDuelScreenWithItsOverlay)
{
    record.commands = {
        {256, 1, 0, 0}, {235, 0, 0, 0}, {237, 40, 4, 0}, {256, 0, 0, 0}, {239, 300, 200, 40}, {240, 0, 0, 0},
    };
    Start(kSetupTutorial);
    auto* overlay = dynamic_cast<CTutorialOverlay*>(scene->TutorialOverlay());
    ASSERT_NE(overlay, nullptr);
    EXPECT_EQ(overlay->background, 1) << "the lesson opens on its background";
    EXPECT_EQ(scene->PassMask(), 8u);
    Frame();
    EXPECT_EQ(Pixel(5, 5), TutorialDataWriter::BackgroundColour(0)) << "the background alone is drawn";

    int frames = 0;
    while (!overlay->popup.IsShown() && frames++ < 300)
        Frame();
    ASSERT_TRUE(overlay->popup.IsShown());
    EXPECT_EQ(overlay->popup.Text(), "Summon it");
    EXPECT_EQ(overlay->bustup.visible, 1);
    EXPECT_EQ(overlay->bustup.fade, 256) << "the portrait came in over the background";
    // The lesson waits for the click.
    for (int i = 0; i < 60; ++i)
        Frame();
    EXPECT_TRUE(overlay->popup.IsShown());
    EXPECT_EQ(overlay->background, 1);
    ClickStep([&] { scene->FrameResult(&screen); });
    EXPECT_FALSE(overlay->popup.IsShown());

    bool spotClosed = false, guideRested = false;
    frames = 0;
    while (manager.changes.empty() && frames++ < 600) {
        Frame();
        CDuelTransition& t = scene->Transition();
        spotClosed |= t.kind == CDuelTransition::kSpotCircle && t.IsFullyClosed() && t.centreX == 300 && t.size == 40;
        guideRested |= overlay->guide.record.progress == 256 && overlay->guide.shown;
    }
    EXPECT_EQ(overlay->background, 0);
    EXPECT_TRUE(spotClosed);
    EXPECT_TRUE(guideRested);
    EXPECT_EQ(overlay->guide.record.busy, 0) << "the guide has left";
    EXPECT_EQ(manager.changes, std::vector<int32_t>{kSceneTutorialMenu});
}

} // namespace
