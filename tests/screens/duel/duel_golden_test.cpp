// Key frames of the duel screen compared with pictures a person has looked at. Run with
// VARKEL_UPDATE_GOLDENS=1 to write them again, on purpose only, and look at them before
// committing.
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <vector>

#include "duel_screen_fixture.h"
#include "game/duel_transition.h"
#include "game/scene_stage.h"
#include "gfx/canvas_factory.h"
#include "golden_image.h"
#include "save/duel_setup.h"
#include "screens/duel/attack_effect.h"
#include "screens/duel/card_location.h"
#include "screens/duel/card_pile.h"
#include "screens/duel/duel_banners.h"
#include "screens/duel/field_backdrop.h"
#include "screens/duel/field_board.h"
#include "support/frame_writer.h"

namespace {

using CardLocation::Make;

class DuelGolden : public DuelScreenTest {
protected:
    void ExpectMatchesGolden(const std::string& name) { ExpectFrameMatchesGolden(screen_, name); }
    CCardSprite& Sprite(int32_t card, uint16_t location)
    {
        sprites_.push_back(std::make_unique<CCardSprite>(card));
        CCardSprite& s = *sprites_.back();
        s.SetLocation(location);
        s.SnapToPlace();
        return s;
    }
    CCardPile& Pile(std::unique_ptr<CCardPile> pile, int side, int code, bool faceUp, int count, int32_t top)
    {
        pile->Init(side, code, faceUp);
        pile->count = count;
        pile->SetCard(top);
        piles_.push_back(std::move(pile));
        return *piles_.back();
    }
    void DrawAll(CFieldBackdrop& backdrop)
    {
        ClearScreen();
        backdrop.Draw(&screen_);
        for (auto& p : piles_)
            p->Draw(&screen_);
        for (auto& s : sprites_)
            s->Draw(&screen_);
        backdrop.Caption().Draw(&screen_);
    }
    void UpdateAll(CFieldBackdrop& backdrop)
    {
        DuelHand::Ease();
        backdrop.Update();
        backdrop.Caption().Update();
        for (auto& p : piles_)
            p->Update();
        for (auto& s : sprites_)
            s->Update();
    }

    std::vector<std::unique_ptr<CCardPile>> piles_;
    std::vector<std::unique_ptr<CCardSprite>> sprites_;
};

TEST_F(DuelGolden, ALaidOutBoardOfBothSides)
{
    FrameCounter = 4;
    CFieldBackdrop backdrop;
    backdrop.SetTerrain(1);
    for (int i = 0; i < 80; ++i)
        UpdateAll(backdrop), DrawAll(backdrop);

    const uint16_t a = Monster(1800, 1200), b = Monster(1000, 2100), c = Monster(2500, 2000);
    board_.Monster(0, 0, a);
    board_.Monster(0, 2, b, true, true);
    board_.CardValue(0, 0, 0x8000 | 210, 3); // a raised ATK, still easing
    board_.Monster(1, 1, c);
    board_.Monster(1, 3, b, false);
    Duel().Slot(0, 0).state |= 2 << 2; // two counters
    Sprite(a, Make(0, 0, 0, false, true));
    Sprite(b, Make(0, 2, 0, true, true));
    Sprite(7, Make(0, 6, 0, false, false));
    Sprite(c, Make(1, 1, 0, false, true));
    Sprite(b, Make(1, 3, 0, true, false));
    Sprite(8, Make(1, 10, 0, false, true));
    for (int i = 0; i < 3; ++i) {
        DuelHand::Add(0);
        DuelHand::Add(1);
    }
    for (int i = 0; i < 3; ++i) {
        Sprite(9 + i, Make(0, 11, i, false, true));
        Sprite(12 + i, Make(1, 11, i, false, false));
    }
    for (int side = 0; side < 2; ++side) {
        Pile(std::make_unique<CCardPile>(), side, 13, false, 30, 0);
        Pile(std::make_unique<CCardPile>(), side, 14, true, 4, 3 + side);
        Pile(std::make_unique<CCardPile>(), side, 12, false, 5, 0);
        Pile(std::make_unique<CBanishedPile>(), side, 15, true, 2, 5);
    }
    for (int i = 0; i < 2; ++i)
        UpdateAll(backdrop);
    backdrop.SetZoneMarks(1u << 4 | 1u << 8);
    backdrop.SetMarker(0, 3);
    DrawAll(backdrop);
    ExpectMatchesGolden("duel_board");
}

TEST_F(DuelGolden, ASpriteMidTurn)
{
    CFieldBackdrop backdrop;
    CCardSprite& s = Sprite(6, Make(0, 1, 0, false, false));
    s.SetLocation(Make(1, 3, 0, true, true)); // to the other side, face up, in defence
    for (int i = 0; i < 3; ++i)
        UpdateAll(backdrop);
    EXPECT_EQ(s.angle, 512 - 48); // the short way round to 384
    EXPECT_EQ(s.flip, 96);
    DrawAll(backdrop);
    ExpectMatchesGolden("duel_sprite_turning");
}

TEST_F(DuelGolden, TheBackdropMidReveal)
{
    CFieldBackdrop backdrop;
    DrawAll(backdrop);
    backdrop.SetTerrain(2);
    for (int i = 0; i < 24; ++i) {
        UpdateAll(backdrop);
        DrawAll(backdrop);
    }
    ExpectMatchesGolden("duel_backdrop_reveal");
}

// A small battle board kept by a field board, drawn as the duel screen's field pass draws it.
class DuelBattleGolden : public DuelGolden {
protected:
    DuelBattleGolden()
    {
        Duel().Player(0).lifePoints = 8000;
        Duel().Player(1).lifePoints = 8000;
        backdrop_.SetTerrain(1);
        for (int i = 0; i < 80; ++i)
            backdrop_.Update();
        const struct {
            int side, zone, atk;
        } monsters[] = {{0, 0, 1800}, {0, 2, 2500}, {0, 3, 1200}, {1, 1, 1500}, {1, 3, 2000}};
        for (const auto& m : monsters) {
            const uint16_t card = Monster(m.atk, 1000);
            board_.Monster(m.side, m.zone, card);
            field_.CreateSprite(card, Make(m.side, 0, m.zone, false, true));
        }
    }
    void FieldFrame()
    {
        ++FrameCounter;
        TaskRegistry::UpdateAll(DuelEffectMask::kField);
        field_.Update();
        ClearScreen();
        TaskRegistry::DrawAll(&screen_, DuelEffectMask::kField);
        CTaskHolderList::PurgeAll();
    }

    CFieldBackdrop backdrop_;
    CFieldBoard field_;
};

TEST_F(DuelBattleGolden, AnAttackInFlight)
{
    CAttackEffect attack;
    CAttackEffect::Start(0);
    CAttackEffect::Aim(2);
    CAttackEffect::SetTarget(1, 3);
    for (int i = 0; i < 12; ++i) // counter 192: halfway through the flight
        FieldFrame();
    ASSERT_EQ(attack.counter, 192);
    ExpectMatchesGolden("duel_attack_flight");
}

// The stage's layers as the game makes them: surfaces of the display format.
class SurfaceMaker final : public CCanvasFactory {
public:
    CCanvas* Create() override { return new CSurface; }
};

// The banners draw over the field frozen and dimmed by the duel transition.
class DuelBannerGolden : public DuelBattleGolden {
protected:
    DuelBannerGolden()
    {
        CanvasFactoryHolder().Init(new SurfaceMaker, true);
        transition_.stage = &stage_;
        DuelEffects::Install(&effects_);
        FieldFrame();
    }
    ~DuelBannerGolden() override
    {
        DuelEffects::Install(nullptr);
        CanvasFactoryHolder().Release();
    }
    // A frame with the transition fully on: only the full-screen pass runs, then the cursor
    // layer's overlay pass.
    void FullScreenFrame()
    {
        ++FrameCounter;
        TaskRegistry::UpdateAll(DuelEffectMask::kFullScreen);
        ClearScreen();
        TaskRegistry::DrawAll(&screen_, DuelEffectMask::kFullScreen);
        TaskRegistry::UpdateAll(DuelEffectMask::kOverlay);
        TaskRegistry::DrawAll(&screen_, DuelEffectMask::kOverlay);
        CTaskHolderList::PurgeAll();
    }

    CSceneStage stage_;
    CDuelTransition transition_;
    CTaskHolderList effects_;
};

TEST_F(DuelBannerGolden, TheStartBannerHeldOverTheDimmedField)
{
    DuelBanners::ShowStart(kSetupCpuVsCpu, {});
    transition_.Step(&screen_); // freezes the field into the stage's layers
    for (int i = 0; i < 20; ++i)
        FullScreenFrame();
    ExpectMatchesGolden("duel_start_banner");
}

TEST_F(DuelBannerGolden, TheEndBannerAfterItsHold)
{
    DuelBanners::ShowEnd(CDuelEndEffect::kLoss);
    transition_.Step(&screen_);
    for (int i = 0; i < 140; ++i)
        FullScreenFrame();
    EXPECT_FALSE(IsAnyDuelEffectAlive());
    ExpectMatchesGolden("duel_end_banner");
}

} // namespace
