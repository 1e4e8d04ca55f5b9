#include <gtest/gtest.h>

#include <string>

#include "duel_screen_fixture.h"
#include "game/duel_transition.h"
#include "game/scene_stage.h"
#include "gfx/canvas_factory.h"
#include "golden_image.h"
#include "screens/duel/bustup_effects.h"
#include "screens/duel/card_location.h"
#include "screens/duel/duel_effect.h"
#include "screens/duel/field_backdrop.h"
#include "screens/duel/field_board.h"

namespace {

class SurfaceMaker final : public CCanvasFactory {
public:
    CCanvas* Create() override { return new CSurface; }
};

// The rival's reaction over the field that the duel transition froze and dimmed.
class RivalGolden : public DuelScreenTest {
protected:
    RivalGolden()
    {
        TestSupport::DuelDataWriter(dir_.Path(), options_).WriteBustup();
        CanvasFactoryHolder().Init(new SurfaceMaker, true);
        transition_.stage = &stage_;
        DuelEffects::Install(&effects_);
        Duel().Player(0).lifePoints = 8000;
        Duel().Player(1).lifePoints = 8000;
        backdrop_.SetTerrain(1);
        for (int i = 0; i < 80; ++i)
            backdrop_.Update();
        const struct {
            int side, zone, atk;
        } monsters[] = {{0, 0, 1800}, {0, 2, 2500}, {1, 1, 1500}, {1, 3, 2000}};
        for (const auto& m : monsters) {
            const uint16_t card = Monster(m.atk, 1000);
            board_.Monster(m.side, m.zone, card);
            field_.CreateSprite(card, CardLocation::Make(m.side, 0, m.zone, false, true));
        }
        ++FrameCounter;
        TaskRegistry::UpdateAll(DuelEffectMask::kField);
        field_.Update();
        ClearScreen();
        TaskRegistry::DrawAll(&screen_, DuelEffectMask::kField);
    }
    ~RivalGolden() override
    {
        DuelEffects::Install(nullptr);
        CanvasFactoryHolder().Release();
    }
    // A frame with the transition fully on: only the full-screen pass runs.
    void FullScreenFrame()
    {
        ++FrameCounter;
        TaskRegistry::UpdateAll(DuelEffectMask::kFullScreen);
        ClearScreen();
        TaskRegistry::DrawAll(&screen_, DuelEffectMask::kFullScreen);
        CTaskHolderList::PurgeAll();
    }

    CSceneStage stage_;
    CDuelTransition transition_;
    CTaskHolderList effects_;
    CFieldBackdrop backdrop_;
    CFieldBoard field_;
};

TEST_F(RivalGolden, AReactionPortraitMidVoice)
{
    // No sound bank: the voice's length is unknown, so the mouth opens from counter 128.
    AddDuelEffect(new CBustupReaction("bust_up/reaction05.txt", 0x10000045, 1));
    transition_.Step(&screen_); // freezes the field into the stage's layers
    for (int i = 0; i < 20; ++i)
        FullScreenFrame();
    EXPECT_TRUE(IsAnyDuelEffectAlive());
    ExpectFrameMatchesGolden(screen_, "rival_reaction_mid_voice");
}

} // namespace
