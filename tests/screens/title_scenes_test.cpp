// The three small scenes around the title menu: the logos' timing and skipping, the ending's
// scrolling and its only way out, and where each leads.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <vector>

#include "app/action_map.h"
#include "app/game_mouse.h"
#include "game/game_root.h"
#include "game/main_loop.h"
#include "game/scene_manager.h"
#include "scene_fixture.h"
#include "screens/ending_scene.h"
#include "screens/scene_factory.h"
#include "screens/title_logo_scene.h"
#include "support/menu_data_writer.h"

namespace {

using TestSupport::kEndingBackdrop;
using TestSupport::kEndingForeground;
using TestSupport::kEndingRiderColour;
using TestSupport::kLogoColours;

// ---- Title logos ----

struct TitleLogoTest : SceneFixture {
    std::unique_ptr<CTitleLogoScene> scene;

    // Frames until the scene leaves, with a click in every frame whose number is listed.
    int RunToEnd(const std::vector<int>& clicks = {})
    {
        for (int n = 1; n <= 1000; ++n) {
            const bool click = std::find(clicks.begin(), clicks.end(), n) != clicks.end();
            Frame(*scene, click ? kLeftButton : kNoButton);
            if (scene->HasLeft())
                return n;
        }
        return -1;
    }
};

TEST_F(TitleLogoTest, EachLogoFadesInHoldsAndFadesOutOverAHundredAndTwentyFrames)
{
    Start(scene);
    struct Step {
        int frame;
        int32_t logo, counter, level;
    };
    // Fade in to 255 by counter 120, 256 from 124 to 356, fade out from 360; the next logo
    // starts at counter 0 in the frame the last one ends.
    const Step steps[] = {
        {1, 0, 0, 0},      {2, 0, 4, 0},       {3, 0, 8, 17},      {31, 0, 120, 255}, {32, 0, 124, 256},
        {90, 0, 356, 256}, {91, 0, 360, 255},  {92, 0, 364, 238},  {120, 0, 476, 0},  {121, 1, 0, 0},
        {241, 2, 0, 0},    {271, 2, 120, 255}, {272, 2, 124, 256}, {360, 2, 476, 0},
    };
    int frame = 0;
    for (const Step& s : steps) {
        RunFrames(*scene, frame, s.frame);
        SCOPED_TRACE(s.frame);
        EXPECT_EQ(scene->Logo(), s.logo);
        EXPECT_EQ(scene->Counter(), s.counter);
        EXPECT_EQ(scene->Level(), s.level);
        EXPECT_TRUE(manager.changes.empty());
    }
}

TEST_F(TitleLogoTest, TheLogoIsRevealedThroughAGrowingDiscOnBlack)
{
    Start(scene);
    for (int n = 0; n < 16; ++n)
        Frame(*scene);
    // Halfway in, the disc covers the middle but not the corners.
    EXPECT_EQ(Pixel(400, 300), kLogoColours[0]);
    EXPECT_EQ(Pixel(2, 2), 0u);
    while (scene->Counter() < 200)
        Frame(*scene);
    EXPECT_EQ(Pixel(2, 2), kLogoColours[0]);
    EXPECT_EQ(Pixel(797, 597), kLogoColours[0]);
    while (scene->Logo() == 0)
        Frame(*scene);
    while (scene->Counter() < 200)
        Frame(*scene);
    EXPECT_EQ(Pixel(400, 300), kLogoColours[1]);
}

TEST_F(TitleLogoTest, AfterTheThirdLogoTheTitleMenuFollowsThroughATransition)
{
    Start(scene);
    EXPECT_EQ(RunToEnd(), 361);
    EXPECT_EQ(manager.changes, (std::vector<int32_t>{kSceneTitleMenu}));
    EXPECT_EQ(game.stage.active, 1);
    EXPECT_EQ(game.stage.effect, CTitleLogoScene::kTransitionEffect);
    EXPECT_EQ(game.stage.progress.step, 16);
    EXPECT_EQ(game.stage.progress.end, 256);
    // The frame it left on is the transition's first picture: black, every logo hidden.
    EXPECT_EQ(LayerPixel(1, 400, 300), 0u);
    Frame(*scene);
    EXPECT_EQ(manager.changes.size(), 1u) << "asked once";
}

TEST_F(TitleLogoTest, OnlyTheLaterLogosCanBeCutShortAndOnlyDuringTheirHold)
{
    struct Case {
        const char* what;
        std::vector<int> clicks;
        int frames;
    };
    // The hold runs from frame 32 to 90 of each logo; a click there jumps to counter 356, so
    // the fade-out starts in the next frame: 90 - n frames fewer.
    const Case cases[] = {
        {"clicks on the first logo change nothing", {5, 40, 80}, 361},
        {"a click in the second logo's fade-in changes nothing", {121 + 10}, 361},
        {"a click at the start of the second logo's hold", {121 + 31}, 361 - 58},
        {"clicks in the holds of both later logos", {121 + 40, 241 - 49 + 50}, 361 - 49 - 39},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        manager.changes.clear();
        Start(scene);
        EXPECT_EQ(RunToEnd(c.clicks), c.frames);
    }
}

TEST_F(TitleLogoTest, TheDecideKeySkipsLikeAClick)
{
    Start(scene);
    while (scene->Logo() == 0)
        Frame(*scene);
    while (scene->Counter() < 200)
        Frame(*scene);
    const int32_t before = scene->Counter();
    KeyFrame(*scene, ScanCode::kSpace);
    EXPECT_EQ(scene->Counter(), before + 4) << "other keys do not skip";
    KeyFrame(*scene, ScanCode::kReturn);
    EXPECT_EQ(scene->Counter(), CTitleLogoScene::kSkipTo);
}

// The program's first scene under the real scene manager and the screens' factory, as the
// main loop runs it.
struct FirstScenesTest : SceneFixture {
    COwnerHolder<CSceneManager> real;

    FirstScenesTest()
    {
        TestSupport::WriteTitleMenuData(dir.Path());
        CSceneFactory::SetCreateHook(&Screens::CreateScene);
        real = COwnerHolder<CSceneManager>(
            new CSceneManager(COwnerHolder<CSceneFactory>(new CSceneFactory(&game), true)), true);
        game.stage.SetManager(COwnerHolder<CSceneManager>(real.Get(), false));
    }
    ~FirstScenesTest() override
    {
        game.stage.SetManager(COwnerHolder<CSceneManager>());
        real.Release();
        CSceneFactory::SetCreateHook(nullptr);
    }
    void Pass()
    {
        Input();
        RunSceneStep(game.stage, &screen);
    }
};

TEST_F(FirstScenesTest, TheLogosLeadIntoTheTitleMenuThroughASixteenFrameTransition)
{
    real.Get()->PostChange(kSceneTitleLogo);
    Pass();
    ASSERT_NE(dynamic_cast<CTitleLogoScene*>(real.Get()->CurrentScene()), nullptr);
    EXPECT_EQ(real.Get()->CurrentScene()->game, &game);
    EXPECT_EQ(real.Get()->CurrentScene()->manager, real.Get());
    for (int n = 2; n <= 360; ++n)
        Pass();
    EXPECT_EQ(real.Get()->CurrentId(), kSceneTitleLogo);
    EXPECT_EQ(game.stage.active, 0);
    Pass();
    // In the same pass: the logos are gone, the title menu has drawn its first frame, and that
    // frame is the transition's end picture; the logos' black last frame its start.
    EXPECT_EQ(real.Get()->CurrentId(), kSceneTitleMenu);
    EXPECT_EQ(game.stage.active, 1);
    EXPECT_EQ(game.stage.effect, CTitleLogoScene::kTransitionEffect);
    EXPECT_EQ(LayerPixel(1, 50, 200), 0u);
    EXPECT_NE(LayerPixel(2, 50, 200), 0u) << "the title menu's first frame over its backdrop";
    // Sixteen frames of the transition, at progress 0, 16, .. 240, this pass the first.
    for (int n = 2; n <= 15; ++n)
        Pass();
    EXPECT_EQ(game.stage.active, 1);
    Pass();
    EXPECT_EQ(game.stage.active, 0);
}

// ---- Handing over ----

// Scene 0 ends on a click of either button or the decide key and hands over to scene 1, which
// counts every press, release and held frame of the buttons it sees; both read the game root's
// mouse and actions as the screens do.
int g_pressesSeen = 0;
int g_releasesSeen = 0;
int g_heldFramesSeen = 0;

struct EndsOnPress : CScene {
    void Frame(CCanvas*) override
    {
        if (game->mouse.IsLeftPressed() || game->mouse.IsRightPressed() || game->input.IsTriggered(kActionEnter))
            manager->PostChange(1);
    }
};

struct CountsPresses : CScene {
    void Frame(CCanvas*) override
    {
        CGameMouse& mouse = game->mouse;
        g_pressesSeen += (mouse.IsLeftPressed() ? 1 : 0) + (mouse.IsRightPressed() ? 1 : 0);
        g_pressesSeen += game->input.IsTriggered(kActionEnter) ? 1 : 0;
        g_releasesSeen += (mouse.IsLeftReleased() ? 1 : 0) + (mouse.IsRightReleased() ? 1 : 0);
        g_heldFramesSeen += (mouse.IsLeftDown() ? 1 : 0) + (mouse.IsRightDown() ? 1 : 0);
    }
};

CScene* MakeHandoverScene(int32_t id)
{
    if (id == 0)
        return new EndsOnPress;
    return id == 1 ? new CountsPresses : nullptr;
}

struct HandoverTest : SceneFixture {
    COwnerHolder<CSceneManager> real;

    HandoverTest()
    {
        g_pressesSeen = 0;
        CSceneFactory::SetCreateHook(&MakeHandoverScene);
        real = COwnerHolder<CSceneManager>(
            new CSceneManager(COwnerHolder<CSceneFactory>(new CSceneFactory(&game), true)), true);
        game.stage.SetManager(COwnerHolder<CSceneManager>(real.Get(), false));
        real.Get()->PostChange(0);
        Pass();
    }
    ~HandoverTest() override
    {
        game.stage.SetManager(COwnerHolder<CSceneManager>());
        real.Release();
        CSceneFactory::SetCreateHook(nullptr);
    }
    void Pass()
    {
        Input();
        RunSceneStep(game.stage, &screen);
    }
    void Click()
    {
        windows.Inject(WM_LBUTTONDOWN, MK_LBUTTON, WindowParam::PackPoint(px, py));
        windows.Inject(WM_LBUTTONUP, 0, WindowParam::PackPoint(px, py));
    }
    void Tap()
    {
        Press(static_cast<uint8_t>(ScanCode::kReturn));
        Release(static_cast<uint8_t>(ScanCode::kReturn));
    }
};

// A hand faster than the frames (a double click, the decide key tapped twice) puts both presses
// between two frames: the first ends the screen, and the second, which the devices hold for a
// later frame, belonged to it as well. The screen that follows sees neither, but the next press.
TEST_F(HandoverTest, PressesThatCameWithTheOneThatEndedAScreenDoNotActOnTheNext)
{
    struct Case {
        const char* what;
        int clicks;
        int taps;
    };
    for (const Case& c : {Case{"one click", 1, 0}, Case{"a double click", 2, 0}, Case{"a triple click", 3, 0},
                          Case{"the decide key once", 0, 1}, Case{"the decide key twice", 0, 2},
                          Case{"a click and the decide key", 1, 1}}) {
        SCOPED_TRACE(c.what);
        real.Get()->PostChange(0);
        for (int n = 0; n < 3; ++n)
            Pass();
        ASSERT_EQ(real.Get()->CurrentId(), 0);
        g_pressesSeen = 0;
        for (int n = 0; n < c.clicks; ++n)
            Click();
        for (int n = 0; n < c.taps; ++n)
            Tap();
        Pass();
        ASSERT_EQ(real.Get()->CurrentId(), 1) << "the press ends the first screen";
        for (int n = 0; n < 6; ++n)
            Pass();
        EXPECT_EQ(g_pressesSeen, 0) << "a press of the burst acted on the next screen";
        Click();
        Pass();
        Pass();
        EXPECT_EQ(g_pressesSeen, 1) << "a new click on the next screen counts";
    }
}

// A hand holds a click for several frames (about 120 ms): the press ends the first screen and
// the release comes frames after the next one started. The next screen sees neither the button
// held on nor its release, whose press it never saw, and the next click is its own. A decide
// key held the same way does not decide there either.
TEST_F(HandoverTest, AClickHeldPastTheFrameThatEndedAScreenDoesNotActOnTheNext)
{
    struct Case {
        const char* what;
        uint32_t down, up;
        uintptr_t flag;
        int heldFrames;
    };
    for (const Case& c : {Case{"left, let go in the next frame", WM_LBUTTONDOWN, WM_LBUTTONUP, MK_LBUTTON, 1},
                          Case{"left, held about 120 ms", WM_LBUTTONDOWN, WM_LBUTTONUP, MK_LBUTTON, 7},
                          Case{"left, held a second", WM_LBUTTONDOWN, WM_LBUTTONUP, MK_LBUTTON, 60},
                          Case{"right, held about 120 ms", WM_RBUTTONDOWN, WM_RBUTTONUP, MK_RBUTTON, 7},
                          Case{"the decide key, held about 120 ms", 0, 0, 0, 7}}) {
        SCOPED_TRACE(c.what);
        real.Get()->PostChange(0);
        for (int n = 0; n < 3; ++n)
            Pass();
        ASSERT_EQ(real.Get()->CurrentId(), 0);
        g_pressesSeen = g_releasesSeen = g_heldFramesSeen = 0;
        if (c.down != 0)
            windows.Inject(c.down, c.flag, WindowParam::PackPoint(px, py));
        else
            Press(static_cast<uint8_t>(ScanCode::kReturn));
        Pass();
        ASSERT_EQ(real.Get()->CurrentId(), 1) << "the press ends the first screen";
        for (int n = 0; n < c.heldFrames; ++n)
            Pass();
        if (c.up != 0)
            windows.Inject(c.up, 0, WindowParam::PackPoint(px, py));
        else
            Release(static_cast<uint8_t>(ScanCode::kReturn));
        for (int n = 0; n < 4; ++n)
            Pass();
        EXPECT_EQ(g_pressesSeen, 0) << "the held press acted on the next screen";
        EXPECT_EQ(g_releasesSeen, 0) << "the release of the press that ended a screen acted on the next";
        EXPECT_EQ(g_heldFramesSeen, 0) << "the next screen saw the button held on";
        Click();
        Pass();
        Pass();
        EXPECT_EQ(g_pressesSeen, 1) << "a new click on the next screen counts";
        EXPECT_EQ(g_releasesSeen, 1) << "and so does its release";
    }
}

// ---- Ending ----

struct EndingTest : SceneFixture {
    std::unique_ptr<CEndingScene> scene;
};

TEST_F(EndingTest, BackdropAndForegroundScrollUpAtTheirSpeedsAndWrap)
{
    Start(scene);
    struct Look {
        int frame;
        int32_t back, front;
    };
    const Look looks[] = {{1, 0, 1},     {2, 1, 3},        {3, 1, 4},   {400, 200, 0},
                          {401, 200, 1}, {1199, 599, 598}, {1201, 0, 1}};
    int frame = 0;
    for (const Look& l : looks) {
        RunFrames(*scene, frame, l.frame);
        SCOPED_TRACE(l.frame);
        EXPECT_EQ(CEndingScene::BackdropOffset(scene->FrameCount()), l.back);
        EXPECT_EQ(CEndingScene::ForegroundOffset(scene->FrameCount()), l.front);
    }
}

TEST_F(EndingTest, TheForegroundIsKeyedOnWhiteAndCarriesThePictures)
{
    Start(scene);
    // 200 frames: the foreground has moved 300 rows up; its white bands (rows 500-599 and,
    // drawn again 600 lower, rows 0-99 of the picture) meet at screen rows 200-399.
    for (int n = 0; n < 200; ++n)
        Frame(*scene);
    EXPECT_EQ(Pixel(400, 250), kEndingBackdrop) << "white lets the backdrop through";
    EXPECT_EQ(Pixel(400, 350), kEndingBackdrop);
    EXPECT_EQ(Pixel(400, 150), kEndingForeground);
    EXPECT_EQ(Pixel(400, 450), kEndingForeground);
    // Rider 3 at (700, 350) rides 300 rows up; rider 0 at (100, 50) has wrapped 600 lower.
    EXPECT_EQ(Pixel(710, 60), kEndingRiderColour);
    EXPECT_EQ(Pixel(110, 360), kEndingRiderColour);
    EXPECT_EQ(Pixel(110, 60), kEndingForeground);
}

TEST_F(EndingTest, OnlyARightClickLeavesForTheTitleMenu)
{
    Start(scene);
    for (int32_t key : {ScanCode::kReturn, ScanCode::kEscape, ScanCode::kSpace})
        KeyFrame(*scene, key);
    MoveTo(400, 300);
    Frame(*scene, kLeftButton);
    Frame(*scene);
    EXPECT_TRUE(manager.changes.empty());
    EXPECT_FALSE(scene->HasLeft());
    Frame(*scene, kRightButton);
    EXPECT_TRUE(scene->HasLeft());
    EXPECT_EQ(manager.changes, (std::vector<int32_t>{kSceneTitleMenu}));
    EXPECT_EQ(game.stage.active, 1);
    EXPECT_EQ(game.stage.effect, CEndingScene::kTransitionEffect);
}

TEST_F(EndingTest, WithoutItsPicturesTheEndingStillRunsAndLeaves)
{
    std::filesystem::remove_all(dir.Path() + "/data/J/ending");
    Start(scene);
    for (int n = 0; n < 10; ++n)
        Frame(*scene);
    Frame(*scene, kRightButton);
    EXPECT_EQ(manager.changes, (std::vector<int32_t>{kSceneTitleMenu}));
}

} // namespace
