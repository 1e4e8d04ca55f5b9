// Key pictures of the result scene compared with pictures a person has looked at: the reward
// screen with one new card, and the match tally of a won match. Run with VARKEL_UPDATE_GOLDENS=1
// to write them again, on purpose only, and look at them before committing.
#include <gtest/gtest.h>

#include "app/frame_counter.h"
#include "app/language.h"
#include "gfx/blend_tables.h"
#include "golden_image.h"
#include "result_fixture.h"
#include "screens/duel/card_get_screen.h"
#include "screens/duel/match_tally.h"
#include "support/duel_data_cache.h"
#include "support/result_data.h"
#include "support/surface_factory.h"

namespace {

class ResultGolden : public ::testing::Test {
protected:
    ResultGolden()
    {
        BlendTables::EnsureBlendTables();
        TestSupport::WriteDuelDataSet(world.base);
        TestSupport::WriteResultData(world.base);
        screen.Recreate(800, 600, false);
        // English: the faces carry the names, so the pictures do not depend on the fonts.
        SetLanguageIndex(1);
    }
    ~ResultGolden() override
    {
        CTaskHolderList::PurgeAll();
        SetLanguageIndex(language_);
    }

    // One frame as the result scene runs it: the update pass, then the draw pass over black.
    void Pass()
    {
        TaskRegistry::UpdateAll(1);
        screen.SetFillColor(0);
        screen.Fill(nullptr);
        TaskRegistry::DrawAll(&screen, 1);
        CTaskHolderList::PurgeAll();
    }

    const uint16_t language_ = GetLanguageIndex();
    TestSupport::HeadlessDisplayScope display{kPixelXrgb32};
    TestSupport::SurfaceCanvasScope layers;
    ResultSaveWorld world{10}; // the pack: cards 1..10, all faces of the test data
    CSurface screen;
};

TEST_F(ResultGolden, CardGetWithOneNewCard)
{
    CRandom random;
    random.Seed(4);
    CCardGetScreen screen_(WidgetInput{}, false, random);
    ASSERT_EQ(screen_.Rewards().drawn, 1);
    ASSERT_EQ(screen_.Rewards().isNew[0], 1);
    // Past the turn-over and the sheen, with the new-card label showing and sparkles still alive.
    while (screen_.Counter() < 776)
        Pass();
    EXPECT_GT(screen_.LiveSparkles(), 0);
    ExpectFrameMatchesGolden(screen, "result_card_get_new");
}

TEST_F(ResultGolden, MatchTallyOfAWonMatch)
{
    DuelSetupKind() = kSetupMatch;
    CurrentMatch() = {{1, 2, 1}, 3};
    SetLastDuelResult(1);
    CMatchTally tally(WidgetInput{});
    while (tally.CurrentState() != CMatchTally::kWaitClick)
        Pass();
    ExpectFrameMatchesGolden(screen, "result_match_tally_won");
}

} // namespace
