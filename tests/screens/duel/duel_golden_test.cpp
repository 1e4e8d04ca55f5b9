// Key frames of the duel screen compared with pictures a person has looked at. Run with
// VARKEL_UPDATE_GOLDENS=1 to write them again, on purpose only, and look at them before
// committing.
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <vector>

#include "duel/rules/engine/selection_bridge.h"
#include "duel_screen_fixture.h"
#include "game/duel_transition.h"
#include "game/scene_stage.h"
#include "gfx/canvas_factory.h"
#include "golden_image.h"
#include "save/duel_setup.h"
#include "screens/duel/attack_effect.h"
#include "screens/duel/card_location.h"
#include "screens/duel/card_pile.h"
#include "screens/duel/chain_display.h"
#include "screens/duel/dice_coin_effects.h"
#include "screens/duel/duel_banners.h"
#include "screens/duel/duel_random.h"
#include "screens/duel/field_backdrop.h"
#include "screens/duel/field_board.h"
#include "screens/duel/fusion_effect.h"
#include "screens/duel/ombrix_win_effect.h"
#include "screens/duel/quelth_effects.h"
#include "screens/duel/removal_effects.h"
#include "screens/duel/selection_window.h"
#include "support/duel_sound_recorder.h"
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

    // Both sides' monsters, spells, hands and piles, with a raised ATK still easing, counters,
    // two blocked zones and a zone marker.
    void LayOutBoard(CFieldBackdrop& backdrop)
    {
        FrameCounter = 4;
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
    }

    // An effect by itself, drawn over the board every frame until its phase reaches t.
    void RunOverBoard(CFieldBackdrop& backdrop, CDuelEffect& effect, int32_t t)
    {
        while (effect.phase < t) {
            effect.Update();
            DrawAll(backdrop);
            effect.Draw(&screen_);
        }
    }

    std::vector<std::unique_ptr<CCardPile>> piles_;
    std::vector<std::unique_ptr<CCardSprite>> sprites_;
};

TEST_F(DuelGolden, ALaidOutBoardOfBothSides)
{
    CFieldBackdrop backdrop;
    LayOutBoard(backdrop);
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

TEST_F(DuelGolden, TheSelectionWindowWithSixCandidatesOverTheBoard)
{
    CFieldBackdrop backdrop;
    LayOutBoard(backdrop);
    // Six graveyard monsters of kind 9, two already picked; one card of the other side.
    SelectionList& list = Duel().selection;
    list.kindAndSide = 9 * 2;
    const int stats[6][2] = {{1200, 800}, {2400, 2000}, {300, 1700}, {1900, 0}, {800, 800}, {1500, 1500}};
    for (int i = 0; i < 6; ++i) {
        list.candidates[i] = Monster(stats[i][0], stats[i][1]) | (i == 2 ? 1u << 12 : 0u);
        list.tags[i] = 4;
    }
    list.count = 6;
    SelectionSetTag(3, 1);
    SelectionSetTag(1, 2);
    CSelectionWindow window(0, 9, WidgetInput{});
    window.picks = 2;
    for (int i = 0; i < 8; ++i)
        window.Update();
    ASSERT_EQ(window.fade, 0);
    DrawAll(backdrop);
    window.Draw(&screen_);
    ExpectMatchesGolden("selection_window");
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

// The card effects over a small board, each stepped to the frame named and drawn last.
class DuelEffectGolden : public DuelGolden {
protected:
    void Board(CFieldBackdrop& backdrop)
    {
        backdrop.SetTerrain(1);
        for (int i = 0; i < 80; ++i)
            UpdateAll(backdrop);
        Sprite(3, Make(0, 0, 0, false, true));
        Sprite(4, Make(1, 2, 0, true, true));
        for (int side = 0; side < 2; ++side) {
            Pile(std::make_unique<CCardPile>(), side, 13, false, 30, 0);
            Pile(std::make_unique<CCardPile>(), side, 14, true, 4, 5 + side);
        }
        UpdateAll(backdrop);
    }
    void Show(CFieldBackdrop& backdrop, CDuelEffect& effect, int32_t phase)
    {
        while (effect.phase < phase)
            effect.Update();
        ASSERT_EQ(effect.phase, phase);
        DrawAll(backdrop);
        effect.Draw(&screen_);
    }

    TestSupport::DuelSoundRecorder sounds_;
};

TEST_F(DuelEffectGolden, AChainOfThreeLinksAtRest)
{
    CFieldBackdrop backdrop;
    Board(backdrop);
    CTaskHolderList markers;
    ChainDisplay::Install(&markers);
    ASSERT_TRUE(ChainDisplay::AddMarker(0, 0, 1));
    ASSERT_TRUE(ChainDisplay::AddMarker(1, 2, 2));
    ASSERT_TRUE(ChainDisplay::AddMarker(0, 7, 3));
    for (int frame = 0; frame < 40; ++frame)
        for (std::size_t i = 0; i < markers.Size(); ++i)
            const_cast<CTask*>(markers[i].Get())->Update();
    EXPECT_FALSE(ChainDisplay::IsBusy()) << "all three at rest";
    DrawAll(backdrop);
    for (std::size_t i = 0; i < markers.Size(); ++i)
        const_cast<CTask*>(markers[i].Get())->Draw(&screen_);
    ChainDisplay::Install(nullptr);
    ExpectMatchesGolden("duel_chain_three");
}

TEST_F(DuelEffectGolden, ACardSetFaceDownMidWay)
{
    CFieldBackdrop backdrop;
    Board(backdrop);
    Sprite(0, Make(0, 3, 0, true, false));
    DuelRandom::Seed(11); // the sparks' distances
    CSetEffect set(Monster(1000, 1000), Make(0, 3, 0, true, false));
    Show(backdrop, set, 144);
    ExpectMatchesGolden("duel_effect_set");
}

TEST_F(DuelEffectGolden, ABrokenCardMidShatter)
{
    CFieldBackdrop backdrop;
    Board(backdrop);
    CBreakEffect broken(7, Make(1, 7, 0, false, true));
    Show(backdrop, broken, 128);
    ExpectMatchesGolden("duel_effect_break");
}

TEST_F(DuelEffectGolden, ACardInFlight)
{
    CFieldBackdrop backdrop;
    Board(backdrop);
    CCardFlightEffect flight(8, Make(1, 8, 0, false, true), Make(0, 6, 0, false, true));
    Show(backdrop, flight, 160);
    ExpectMatchesGolden("duel_effect_flight");
}

TEST_F(DuelEffectGolden, ADeckShuffleComingToTheMiddle)
{
    CFieldBackdrop backdrop;
    Board(backdrop);
    CDeckShuffleEffect shuffle(0);
    Show(backdrop, shuffle, 40);
    ExpectMatchesGolden("duel_effect_shuffle");
}

// The full-screen effects draw over the field as the duel transition froze it: layer 1 the
// field as it was, layer 2 the same dimmed to half.
class DuelGoldenFullScreen : public DuelGolden {
protected:
    DuelGoldenFullScreen()
    {
        DuelEffects::Install(&effects_);
        transition_.stage = &stage_;
        CFieldBackdrop backdrop;
        backdrop.SetTerrain(1);
        for (int i = 0; i < 80; ++i)
            UpdateAll(backdrop), DrawAll(backdrop);
        auto* layer1 = dynamic_cast<CSurface*>(stage_.LayerSurface(1));
        auto* layer2 = dynamic_cast<CSurface*>(stage_.LayerSurface(2));
        layer1->Blt(&screen_, 0, 0, nullptr, nullptr, nullptr);
        layer2->Blt(&screen_, 0, 0, nullptr, nullptr, nullptr);
        layer2->Dim(128);
        transition_.requestedDirection = transition_.shownDirection = true;
        transition_.level = CDuelTransition::kClosed;
    }
    ~DuelGoldenFullScreen() override { DuelEffects::Install(nullptr); }

    void Frame()
    {
        ++FrameCounter;
        TaskRegistry::UpdateAll(DuelEffectMask::kFullScreen);
        TaskRegistry::DrawAll(&screen_, DuelEffectMask::kFullScreen);
        CTaskHolderList::PurgeAll();
    }

    CTaskHolderList effects_;
    TestSupport::SurfaceCanvasScope canvases_; // the stage's layers
    CDuelTransition transition_;
    CSceneStage stage_;
    TestSupport::DuelSoundRecorder sounds_;
};

TEST_F(DuelGoldenFullScreen, TheFivePieceWipeHalfWay)
{
    for (uint16_t id : COmbrixWinEffect::kPieceIds)
        cards_.Monster(id);
    DuelRandom::Seed(47);
    auto* effect = new COmbrixWinEffect;
    AddDuelEffect(effect);
    while (effect->phase < 380)
        Frame();
    ExpectMatchesGolden("duel_ombrix_wipe");
}

TEST_F(DuelGoldenFullScreen, TheSpiritBoardWithFiveLettersOverItsBackdrop)
{
    AddDuelEffect(new CQuelthBackdrop);
    CQuelthLetterEffect* last = nullptr;
    for (int n = 0; n < 5; ++n) {
        // The cards stand in the other order, so every letter crosses the screen.
        last = new CQuelthLetterEffect(n, Make(0, 9 - n, 0, false, true), true);
        AddDuelEffect(last);
    }
    while (last->phase < 260) // the last letter arrived and written, the first still full
        Frame();
    ExpectMatchesGolden("duel_quelth_board");
}

TEST_F(DuelGolden, TheFusionSummonAtItsSwirl)
{
    TestSupport::SurfaceCanvasScope factory;
    CSceneStage stage;
    CDuelTransition transition;
    transition.stage = &stage;
    CFieldBackdrop backdrop;
    Sprite(4, Make(0, 1, 0, false, true));
    Sprite(6, Make(1, 3, 0, false, true));
    DrawAll(backdrop);
    // What the transition keeps once it is fully on: the screen dimmed to half.
    auto* dimmed = static_cast<CSurface*>(stage.LayerSurface(2));
    ASSERT_NE(dimmed, nullptr);
    dimmed->Blt(&screen_, 0, 0, nullptr, nullptr, nullptr);
    dimmed->Dim(128);
    CFusionSummonEffect fusion(0, 9, 1, 2, 3);
    while (fusion.phase < 256) {
        fusion.Update();
        ClearScreen();
        fusion.Draw(&screen_);
    }
    ExpectMatchesGolden("duel_fusion_swirl");
}

TEST_F(DuelGolden, TheDieLandedShowingFive)
{
    CFieldBackdrop backdrop;
    Sprite(4, Make(0, 2, 0, false, true));
    std::unique_ptr<CDiceEffect> die(CDiceEffect::Create(Make(0, 2, 0, false, true), 5));
    ASSERT_NE(die, nullptr);
    RunOverBoard(backdrop, *die, 520);
    ExpectMatchesGolden("duel_die_five");
}

TEST_F(DuelGolden, ThreeCoinsWithOneShining)
{
    CFieldBackdrop backdrop;
    Sprite(7, Make(0, 6, 0, false, true));
    // Coins 0 and 2 show 0, coin 1 shows the called 1: only it shines, mid-band at t 640.
    std::unique_ptr<CCoinEffect> coins(CCoinEffect::Create(Make(0, 6, 0, false, true), 2, 1, 3));
    ASSERT_NE(coins, nullptr);
    RunOverBoard(backdrop, *coins, 640);
    ExpectMatchesGolden("duel_three_coins");
}

} // namespace
