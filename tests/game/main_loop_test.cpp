#include "game/main_loop.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/frame_counter.h"
#include "game/scene_manager.h"
#include "game/scene_stage.h"
#include "gfx/canvas_factory.h"
#include "gfx/surface.h"
#include "support/surface_factory.h"

namespace {

// Records each part of the frame with the frame counter after it.
class RecordingSteps final : public CFrameSteps {
public:
    std::vector<std::string> log;
    int pumpsLeft = 2;   // the pumps that report the application still running
    int quitAtPass = -1; // the scene step of this pass (1 = first) asks to quit

    void PollInput() override { Add("input"); }
    void UpdateMouse() override { Add("mouse"); }
    void StepWarp() override { Add("warp"); }
    void PurgeTasks() override { Add("purge"); }
    void UpdateKeyboardChars() override { Add("chars"); }
    int RunScene() override
    {
        Add("scene");
        return ++passes_ == quitAtPass ? 1 : 0;
    }
    void UpdateSound() override { Add("sound"); }
    void Present() override { Add("present"); }
    void Wait() override { Add("wait"); }
    bool Pump() override
    {
        Add("pump");
        return pumpsLeft-- > 0;
    }

private:
    void Add(const char* step) { log.push_back(std::string(step) + " " + std::to_string(FrameCounter - start_)); }
    uint32_t start_ = FrameCounter;
    int passes_ = 0;
};

std::vector<std::string> Pass(int counter)
{
    const std::string c = " " + std::to_string(counter);
    return {"input" + c, "mouse" + c, "warp" + c,    "purge" + c, "chars" + c,
            "scene" + c, "sound" + c, "present" + c, "wait" + c,  "pump " + std::to_string(counter + 1)};
}

TEST(MainLoop, PassesRunInOrderUntilThePumpReportsTheEnd)
{
    RecordingSteps steps;
    EXPECT_EQ(RunMainLoop(steps), LoopEnd::Stopped);
    std::vector<std::string> expected{"pump 0"};
    for (int pass = 0; pass < 2; ++pass)
        for (const std::string& step : Pass(pass))
            expected.push_back(step);
    EXPECT_EQ(steps.log, expected);
}

TEST(MainLoop, TheQuitPassStopsAfterTheSceneStep)
{
    RecordingSteps steps;
    steps.pumpsLeft = 10;
    steps.quitAtPass = 2;
    EXPECT_EQ(RunMainLoop(steps), LoopEnd::Quit);
    std::vector<std::string> expected{"pump 0"};
    for (const std::string& step : Pass(0))
        expected.push_back(step);
    for (const char* step : {"input 1", "mouse 1", "warp 1", "purge 1", "chars 1", "scene 1"})
        expected.push_back(step);
    EXPECT_EQ(steps.log, expected);
}

TEST(MainLoop, NotEnteredWhenTheFirstPumpReportsTheEnd)
{
    RecordingSteps steps;
    steps.pumpsLeft = 0;
    EXPECT_EQ(RunMainLoop(steps), LoopEnd::NotEntered);
    EXPECT_EQ(steps.log, std::vector<std::string>{"pump 0"});
}

// ---- The scene step and the transition between two scenes.

constexpr ColorRef kOldColour = MakeColorRef(200, 0, 0);
constexpr ColorRef kNewColour = MakeColorRef(0, 0, 200);

std::vector<std::string> g_frames;
CSceneStage* g_stage = nullptr;

// Scene 0 fills the picture with the old colour and, in its second frame, copies it into
// layer 1, asks for a transition and changes to scene 1, which fills with the new colour.
// Scene 2 is finished from the start.
class ColourScene : public CScene {
public:
    explicit ColourScene(int32_t id) : id_(id) { finished = id == 2 ? 1 : 0; }
    void Frame(CCanvas* canvas) override
    {
        g_frames.push_back(std::to_string(id_));
        auto* surface = static_cast<CSurface*>(canvas);
        surface->SetFillColor(id_ == 0 ? kOldColour : kNewColour);
        if (id_ == 0 && ++frames_ == 2) {
            g_stage->LayerSurface(1)->Blt(canvas, 0, 0, nullptr, nullptr, nullptr);
            g_stage->RequestTransition(30, 16, 0, 256);
            manager->PostChange(1);
            return;
        }
        surface->Fill(nullptr);
    }

private:
    int32_t id_;
    int frames_ = 0;
};

CScene* MakeColourScene(int32_t id) { return id >= 0 && id <= 2 ? new ColourScene(id) : nullptr; }

class SurfaceMaker final : public CCanvasFactory {
public:
    CCanvas* Create() override { return new CSurface; }
};

struct SceneStepTest : ::testing::Test {
    TestSupport::HeadlessDisplayScope display{kPixelXrgb32};
    CSurface back;
    CSurface reference;
    CSceneStage stage;
    COwnerHolder<CSceneManager> manager;

    SceneStepTest()
    {
        CanvasFactoryHolder().Init(new SurfaceMaker, true);
        g_frames.clear();
        g_stage = &stage;
        CSceneFactory::SetCreateHook(MakeColourScene);
        manager = COwnerHolder<CSceneManager>(
            new CSceneManager(COwnerHolder<CSceneFactory>(new CSceneFactory(nullptr), true)), true);
        stage.SetManager(manager);
        EXPECT_EQ(TestSupport::MakeSurface(display, back, kPixelXrgb32, 800, 600), 0);
        EXPECT_EQ(TestSupport::MakeSurface(display, reference, kPixelXrgb32, 4, 4), 0);
    }
    ~SceneStepTest() override
    {
        stage.SetManager(COwnerHolder<CSceneManager>());
        manager.Release();
        CSceneFactory::SetCreateHook(nullptr);
        CanvasFactoryHolder().Release();
        g_stage = nullptr;
    }
    uint32_t Colour(ColorRef colour)
    {
        reference.SetFillColor(colour);
        reference.Fill(nullptr);
        return TestSupport::SurfacePixelAt(reference, 0, 0);
    }
    uint32_t LayerPixel(int layer)
    {
        return TestSupport::SurfacePixelAt(*static_cast<CSurface*>(stage.LayerSurface(layer)), 10, 10);
    }
};

TEST_F(SceneStepTest, ATransitionRunsSixteenPassesWithoutTheScene)
{
    manager.Get()->PostChange(0);
    EXPECT_EQ(RunSceneStep(stage, &back), 0);
    EXPECT_EQ(g_frames, std::vector<std::string>{"0"});
    EXPECT_EQ(stage.active, 0);

    // The change and the transition: the new scene's first frame is captured into layer 2 and
    // the old picture is drawn at progress 0, all in this pass.
    EXPECT_EQ(RunSceneStep(stage, &back), 0);
    EXPECT_EQ(g_frames, (std::vector<std::string>{"0", "0", "1"}));
    EXPECT_EQ(LayerPixel(2), Colour(kNewColour));
    EXPECT_EQ(LayerPixel(1), Colour(kOldColour));
    EXPECT_EQ(TestSupport::SurfacePixelAt(back, 10, 10), Colour(kOldColour));
    EXPECT_EQ(stage.capturePending, 0);
    EXPECT_EQ(stage.progress.value, 16);

    for (int32_t progress = 16; progress <= 240; progress += 16) {
        ASSERT_EQ(stage.active, 1) << progress;
        EXPECT_EQ(stage.progress.value, progress);
        EXPECT_EQ(RunSceneStep(stage, &back), 0);
    }
    EXPECT_EQ(stage.active, 0);
    EXPECT_EQ(g_frames.size(), 3u) << "no scene frame while the transition runs";
    EXPECT_EQ(RunSceneStep(stage, &back), 0);
    EXPECT_EQ(g_frames, (std::vector<std::string>{"0", "0", "1", "1"}));
    EXPECT_EQ(TestSupport::SurfacePixelAt(back, 10, 10), Colour(kNewColour));
}

TEST_F(SceneStepTest, AFinishedSceneRunsItsFrameDuringATransition)
{
    manager.Get()->PostChange(2);
    EXPECT_EQ(RunSceneStep(stage, &back), 0);
    stage.RequestTransition(30, 16, 0, 256);
    for (int pass = 0; pass < 3; ++pass)
        EXPECT_EQ(RunSceneStep(stage, &back), 0);
    EXPECT_EQ(g_frames, (std::vector<std::string>{"2", "2", "2", "2"}));
    EXPECT_EQ(stage.progress.value, 0) << "the transition does not advance meanwhile";
}

TEST_F(SceneStepTest, AQuitEndsTheStep)
{
    manager.Get()->PostQuit();
    EXPECT_EQ(RunSceneStep(stage, &back), 1);
    EXPECT_TRUE(g_frames.empty());
}

} // namespace
