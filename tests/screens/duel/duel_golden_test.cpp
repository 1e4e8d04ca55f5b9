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
#include "screens/duel/card_location.h"
#include "screens/duel/card_pile.h"
#include "screens/duel/dice_coin_effects.h"
#include "screens/duel/field_backdrop.h"
#include "screens/duel/fusion_effect.h"
#include "support/frame_writer.h"

namespace {

using CardLocation::Make;

const std::string kGoldenDir = std::string(VARKEL_TEST_DATA_DIR) + "/duel_golden/";
constexpr int kTolerance = 2; // per channel

class DuelGolden : public DuelScreenTest {
protected:
    void ExpectMatchesGolden(const std::string& name)
    {
        const TestSupport::Frame frame = TestSupport::SurfaceFrame(screen_);
        ASSERT_EQ(frame.width, 800);
        const std::string path = kGoldenDir + name + ".png";
        if (std::getenv("VARKEL_UPDATE_GOLDENS")) {
            std::filesystem::create_directories(kGoldenDir);
            ASSERT_TRUE(TestSupport::WriteFramePng(path, frame));
            GTEST_SKIP() << "wrote " << path;
        }
        CSurface golden;
        ASSERT_EQ(golden.LoadFile(path, 0), 0) << "missing golden " << path;
        const TestSupport::Frame expected = TestSupport::SurfaceFrame(golden);
        ASSERT_EQ(expected.width, frame.width);
        ASSERT_EQ(expected.height, frame.height);
        int bad = 0;
        for (std::size_t i = 0; i < frame.pixels.size() && bad < 10; ++i) {
            for (int shift : {0, 8, 16}) {
                const int a = static_cast<int>(frame.pixels[i] >> shift & 0xFF);
                const int b = static_cast<int>(expected.pixels[i] >> shift & 0xFF);
                if (std::abs(a - b) > kTolerance) {
                    ADD_FAILURE() << name << ": pixel (" << i % 800 << ", " << i / 800 << ") is " << std::hex
                                  << frame.pixels[i] << ", golden " << expected.pixels[i];
                    ++bad;
                    break;
                }
            }
        }
    }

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

TEST_F(DuelGolden, TheFusionSummonAtItsSwirl)
{
    TestSupport::SurfaceCanvasFactoryScope factory;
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
