#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/scene_manager.h"
#include "game/scene_stage.h"
#include "gfx/canvas_factory.h"
#include "support/surface_factory.h"

namespace {

// What the scenes did, in order, as "A1 enter", "B2 frame", "A1 resume 3", "A1 deleted".
std::vector<std::string> g_log;
int g_serial = 0;

class LoggingScene : public CScene {
public:
    explicit LoggingScene(int32_t id) : name_(std::string(1, static_cast<char>('A' + id)) + std::to_string(++g_serial))
    {
    }
    ~LoggingScene() override { g_log.push_back(name_ + " deleted"); }
    void Enter() override { g_log.push_back(name_ + " enter"); }
    void Frame(CCanvas*) override
    {
        g_log.push_back(name_ + " frame");
        if (onFrame) {
            auto action = onFrame;
            onFrame = nullptr; // once
            action(*manager);
        }
    }
    void Draw(CCanvas*) override { g_log.push_back(name_ + " draw"); }
    void Resume(int32_t from) override { g_log.push_back(name_ + " resume " + std::to_string(from)); }

    void (*onFrame)(CSceneManager&) = nullptr;

private:
    std::string name_;
};

// Scene 3 changes to scene 4 in its first frame; ids above 5 have no scene.
CScene* MakeScene(int32_t id)
{
    if (id < 0 || id > 5)
        return nullptr;
    auto* scene = new LoggingScene(id);
    if (id == 3)
        scene->onFrame = [](CSceneManager& m) { m.PostChange(4); };
    return scene;
}

class SceneManagerTest : public ::testing::Test {
protected:
    SceneManagerTest()
    {
        g_log.clear();
        g_serial = 0;
        CSceneFactory::SetCreateHook(MakeScene);
        manager = std::make_unique<CSceneManager>(COwnerHolder<CSceneFactory>(new CSceneFactory(nullptr), true));
    }
    ~SceneManagerTest() override { CSceneFactory::SetCreateHook(nullptr); }
    // Runs one pass and returns what the scenes logged during it.
    std::vector<std::string> Pass(int* result = nullptr)
    {
        g_log.clear();
        const int r = manager->RunFrame(nullptr);
        if (result)
            *result = r;
        return g_log;
    }
    using Log = std::vector<std::string>;
    std::unique_ptr<CSceneManager> manager;
};

TEST_F(SceneManagerTest, ChangeDeletesAndReturnWithAnEmptyStackLeavesNoScene)
{
    manager->PostChange(0);
    EXPECT_EQ(Pass(), (Log{"A1 enter", "A1 frame"}));
    manager->PostChange(1);
    // The new scene is made before the old one goes.
    EXPECT_EQ(Pass(), (Log{"A1 deleted", "B2 enter", "B2 frame"}));
    manager->PostReturn();
    EXPECT_EQ(Pass(), (Log{"B2 deleted"}));
    EXPECT_TRUE(manager->HasNoScene());
    EXPECT_EQ(manager->CurrentId(), 1) << "the id is kept";
    EXPECT_EQ(Pass(), Log{});
}

TEST_F(SceneManagerTest, RememberedSceneIsMadeAgain)
{
    manager->PostChange(0);
    Pass();
    manager->PostChangeRemember(1);
    EXPECT_EQ(Pass(), (Log{"A1 deleted", "B2 enter", "B2 frame"}));
    manager->PostReturn();
    EXPECT_EQ(Pass(), (Log{"B2 deleted", "A3 enter", "A3 resume 1", "A3 frame"}));
    EXPECT_EQ(manager->CurrentId(), 0);
    EXPECT_EQ(manager->ReturnDepth(), 0u);
}

// A new manager runs no scene, not even the first: changing away from that nothing and
// returning comes back to nothing, where a manager that took itself for scene 0 would make
// the game's first scene.
TEST_F(SceneManagerTest, ANewManagerIsInNoSceneAndReturnsToNone)
{
    EXPECT_TRUE(manager->HasNoScene());
    EXPECT_EQ(manager->CurrentId(), -1);
    EXPECT_EQ(Pass(), Log{});
    struct Case {
        const char* how;
        void (CSceneManager::*post)(int32_t);
        Log entered;
        Log returned;
    };
    const Case cases[] = {
        {"remember", &CSceneManager::PostChangeRemember, {"B1 enter", "B1 frame"}, {"B1 deleted"}},
        {"suspend", &CSceneManager::PostChangeSuspend, {"B1 enter", "B1 frame"}, {"B1 deleted"}},
    };
    for (const Case& c : cases) {
        g_serial = 0;
        manager = std::make_unique<CSceneManager>(COwnerHolder<CSceneFactory>(new CSceneFactory(nullptr), true));
        ((*manager).*c.post)(1);
        EXPECT_EQ(Pass(), c.entered) << c.how;
        manager->PostReturn();
        EXPECT_EQ(Pass(), c.returned) << c.how;
        EXPECT_TRUE(manager->HasNoScene()) << c.how;
        EXPECT_EQ(manager->CurrentId(), -1) << c.how;
        EXPECT_EQ(manager->ReturnDepth(), 0u) << c.how;
    }
}

TEST_F(SceneManagerTest, SuspendedSceneComesBackWithoutEnter)
{
    manager->PostChange(0);
    Pass();
    manager->PostChangeSuspend(2);
    EXPECT_EQ(Pass(), (Log{"C2 enter", "C2 frame"}));
    manager->PostReturn();
    EXPECT_EQ(Pass(), (Log{"C2 deleted", "A1 resume 2", "A1 frame"}));
}

TEST_F(SceneManagerTest, PushedReturnId)
{
    manager->PostChange(0);
    Pass();
    manager->PushReturnId(5);
    manager->PostChange(1);
    Pass();
    manager->PostReturn();
    EXPECT_EQ(Pass(), (Log{"B2 deleted", "F3 enter", "F3 resume 1", "F3 frame"}));
}

TEST_F(SceneManagerTest, QuitReplacesAChangeAndRunsNoFrame)
{
    manager->PostChange(0);
    Pass();
    manager->PostChange(1);
    manager->PostQuit();
    int result = 0;
    EXPECT_EQ(Pass(&result), Log{});
    EXPECT_EQ(result, 1);
    EXPECT_EQ(manager->CurrentId(), 0) << "a quit leaves the scene in place";
}

// A new scene that changes scene in its first frame: both enter and run in one pass.
TEST_F(SceneManagerTest, ChangesChainInOnePass)
{
    manager->PostChange(3);
    EXPECT_EQ(Pass(), (Log{"D1 enter", "D1 frame", "D1 deleted", "E2 enter", "E2 frame"}));
    EXPECT_EQ(manager->CurrentId(), 4);
}

TEST_F(SceneManagerTest, UnknownIdsAndDrawOnly)
{
    manager->PostChange(0);
    Pass();
    manager->PostChange(9);
    EXPECT_EQ(Pass(), (Log{"A1 deleted"}));
    EXPECT_TRUE(manager->HasNoScene());
    manager->CreateScene(-1);
    EXPECT_TRUE(manager->HasNoScene());
    manager->PostChange(1);
    g_log.clear();
    EXPECT_EQ(manager->RunFrameDrawOnly(nullptr), 0);
    EXPECT_EQ(g_log, (Log{"B2 enter", "B2 draw"}));
    EXPECT_FALSE(manager->SceneIsFinished());
    EXPECT_EQ(manager->CurrentScene()->GetManagerContext(), manager->Context());
}

// Destruction: suspended scenes from the oldest, then the current one.
TEST_F(SceneManagerTest, DestructionOrder)
{
    manager->PostChange(0);
    Pass();
    manager->PostChangeSuspend(1);
    Pass();
    manager->PostChangeSuspend(2);
    Pass();
    g_log.clear();
    manager.reset();
    EXPECT_EQ(g_log, (Log{"A1 deleted", "B2 deleted", "C3 deleted"}));
}

// Layers are display surfaces, as the screen's thread makes them.
class SurfaceMaker final : public CCanvasFactory {
public:
    CCanvas* Create() override { return new CSurface; }
};

TEST(SceneStage, LayersAndTransition)
{
    TestSupport::HeadlessDisplayScope display;
    CanvasFactoryHolder().Init(new SurfaceMaker, true);
    CSceneStage stage;
    EXPECT_EQ(stage.active, 0);
    EXPECT_EQ(stage.progress.start, 0);
    EXPECT_EQ(stage.progress.end, 256);
    EXPECT_EQ(stage.progress.step, 16);
    CCanvas* layer = stage.LayerSurface(3);
    ASSERT_NE(layer, nullptr);
    EXPECT_EQ(stage.LayerSurface(3), layer);
    int32_t w = 0, h = 0;
    layer->GetSize(w, h);
    EXPECT_EQ(w, 800);
    EXPECT_EQ(h, 600);
    EXPECT_FALSE(layer->HasAlpha());
    EXPECT_EQ(stage.LayerSurface(4), nullptr);
    EXPECT_EQ(stage.LayerSurface(-1), nullptr);
    stage.RequestTransition(30, 16, 0, 256);
    EXPECT_EQ(stage.active, 1);
    EXPECT_EQ(stage.capturePending, 1);
    EXPECT_EQ(stage.effect, 30);
    int frames = 0;
    while (!stage.progress.done && frames < 100) {
        stage.progress.Step();
        ++frames;
    }
    EXPECT_EQ(frames, 16);
    EXPECT_EQ(dynamic_cast<CSurface*>(layer)->keepContents, 1);
    CanvasFactoryHolder().Release();
}

} // namespace
