#include "screens/test_card_scene.h"

#include <gtest/gtest.h>

#include "../app/input_fixture.h"
#include "app/frame_counter.h"
#include "app/language.h"
#include "app/task.h"
#include "game/game_root.h"
#include "game/main_loop.h"
#include "game/scene_manager.h"
#include "platform/scan_codes.h"
#include "screens/duel/click_ripple.h"
#include "screens/scene_factory.h"
#include "support/surface_factory.h"

namespace {

// The test card under a real game root: its scene manager, stage and input.
struct TestCardTest : InputFixture {
    CGame game;
    COwnerHolder<CSceneManager> manager;
    CSurface back;
    CSurface reference;

    TestCardTest()
    {
        game.app = &app;
        CSceneFactory::SetCreateHook(&Screens::CreateScene);
        manager = COwnerHolder<CSceneManager>(
            new CSceneManager(COwnerHolder<CSceneFactory>(new CSceneFactory(&game), true)), true);
        game.stage.SetManager(COwnerHolder<CSceneManager>(manager.Get(), false));
        back.Create(800, 600, false, false);
        reference.Create(1, 1, false, false);
        // Deck construction shows the test card until it exists.
        manager.Get()->PostChange(kSceneDeckEdit);
    }
    ~TestCardTest() override
    {
        game.stage.SetManager(COwnerHolder<CSceneManager>());
        manager.Release();
        CSceneFactory::SetCreateHook(nullptr);
    }
    int Pass()
    {
        game.input.Poll();
        return RunSceneStep(game.stage, &back);
    }
    uint32_t Colour(uint32_t rgb)
    {
        reference.SetFillColor(MakeColorRef(rgb >> 16, (rgb >> 8) & 0xff, rgb & 0xff));
        reference.Fill(nullptr);
        return TestSupport::SurfacePixelAt(reference, 0, 0);
    }
    bool BlockLit(int32_t top, int32_t i)
    {
        return TestSupport::SurfacePixelAt(back, i * CTestCardScene::kBlockSize + 10, top + 10) == Colour(0xf0f0f0);
    }
};

TEST_F(TestCardTest, DrawsTheBarsTheCounterAndTheLetter)
{
    FrameCounter = 0b101;
    SetPictureLetters('G', 'e');
    ASSERT_EQ(Pass(), 0);
    ASSERT_NE(manager.Get()->CurrentScene(), nullptr);
    for (int32_t i = 0; i < CTestCardScene::kBarCount; ++i)
        EXPECT_EQ(TestSupport::SurfacePixelAt(back, i * 100 + 50, 240), Colour(CTestCardScene::kBarColours[i])) << i;
    EXPECT_TRUE(BlockLit(CTestCardScene::kCounterRowTop, 0));
    EXPECT_FALSE(BlockLit(CTestCardScene::kCounterRowTop, 1));
    EXPECT_TRUE(BlockLit(CTestCardScene::kCounterRowTop, 2));
    // 'G' is 0x47: bits 0, 1, 2 and 6.
    for (int32_t bit = 0; bit < 8; ++bit)
        EXPECT_EQ(BlockLit(CTestCardScene::kLetterRowTop, bit), (0x47 >> bit & 1) != 0) << bit;
    SetPictureLetters('E', 'e');
}

TEST_F(TestCardTest, SpaceGoesBackToTheTitleMenuThroughTransitionThirty)
{
    ASSERT_EQ(Pass(), 0);
    CScene* first = manager.Get()->CurrentScene();
    Press(ScanCode::kSpace);
    ASSERT_EQ(Pass(), 0);
    EXPECT_EQ(game.stage.active, 1);
    EXPECT_EQ(game.stage.effect, 30);
    EXPECT_EQ(game.stage.progress.step, 16);
    EXPECT_EQ(game.stage.progress.end, 256);
    EXPECT_NE(manager.Get()->CurrentScene(), first);
    EXPECT_EQ(manager.Get()->CurrentId(), kSceneTitleMenu);
}

TEST_F(TestCardTest, EscapeQuits)
{
    ASSERT_EQ(Pass(), 0);
    Press(ScanCode::kEscape);
    EXPECT_EQ(Pass(), 1) << "the quit is carried out right after the frame that asked";
}

TEST(ClickRipple, ACursorTaskThatEndsItselfAndIsPurged)
{
    CTaskHolderList list;
    list.AppendOwned(CClickRipple::Make(40, 50));
    auto* ripple = static_cast<CClickRipple*>(list[0].Get());
    EXPECT_EQ(ripple->mask, 4u);
    EXPECT_EQ(ripple->priority, 3840);
    EXPECT_EQ(ripple->X(), 40);
    EXPECT_EQ(ripple->Y(), 50);
    const std::size_t live = TaskRegistry::Count();
    for (int frame = 1; frame < CClickRipple::kLifeFrames; ++frame) {
        TaskRegistry::UpdateAll(4);
        CTaskHolderList::PurgeAll();
        ASSERT_EQ(list.Size(), 1u) << frame;
    }
    TaskRegistry::UpdateAll(4);
    EXPECT_EQ(ripple->enabled, 0);
    CTaskHolderList::PurgeAll();
    EXPECT_EQ(list.Size(), 0u);
    EXPECT_EQ(TaskRegistry::Count(), live - 1);
}

} // namespace
