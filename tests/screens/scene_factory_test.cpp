// The screens' factory: every scene id makes its own class, any other id nothing, and the
// game's factory hands each new scene the game root.
#include "screens/scene_factory.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>

#include "game/scene_manager.h"
#include "screens/deck_edit_scene.h"
#include "screens/deck_swap_scene.h"
#include "screens/duel/bustup_scene.h"
#include "screens/duel/duel_result_scene.h"
#include "screens/duel/duel_scene.h"
#include "screens/ending_scene.h"
#include "screens/janken_scene.h"
#include "screens/lan_connect_scene.h"
#include "screens/list_scene.h"
#include "screens/movie_scene.h"
#include "screens/title_logo_scene.h"
#include "screens/title_menu_scene.h"
#include "screens/tutorial_menu_scene.h"

namespace {

template <class Scene>
bool Is(CScene* scene)
{
    return dynamic_cast<Scene*>(scene) != nullptr;
}

TEST(SceneFactory, EveryIdMakesItsSceneAndOtherIdsNothing)
{
    struct Row {
        int32_t id;
        std::function<bool(CScene*)> isRightClass; // null: no scene (yet)
    };
    // One row per scene, in the order of the ids.
    const Row rows[] = {
        {-1, nullptr},
        {kSceneTitleLogo, Is<CTitleLogoScene>},
        {kSceneMovie, Is<CMovieScene>},
        {kSceneTitleMenu, Is<CTitleMenuScene>},
        {kSceneDuel, Is<CDuelScene>},
        {kSceneDuelResult, Is<CDuelResultScene>},
        {kSceneList, Is<CListScene>},
        {kSceneBustup, Is<CBustupScene>},
        {kSceneJanken, Is<CJankenScene>},
        {kSceneDeckEdit, Is<CDeckEditScene>},
        {kSceneTutorialMenu, Is<CTutorialMenuScene>},
        {kSceneDeckSwap, Is<CDeckSwapScene>},
        {kSceneLanConnect, Is<CLanConnectScene>},
        {kSceneEnding, Is<CEndingScene>},
        {13, nullptr},
        {0x7fffffff, nullptr},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.id);
        std::unique_ptr<CScene> scene(Screens::CreateScene(row.id));
        if (!row.isRightClass) {
            EXPECT_EQ(scene.get(), nullptr);
            continue;
        }
        ASSERT_NE(scene.get(), nullptr);
        EXPECT_TRUE(row.isRightClass(scene.get()));
        EXPECT_EQ(scene->manager, nullptr) << "the manager installs it";
        EXPECT_EQ(scene->finished, 0);
    }
}

TEST(SceneFactory, TheGamesFactoryGivesEachSceneTheGameRoot)
{
    CSceneFactory::SetCreateHook(&Screens::CreateScene);
    // The factory only hands the pointer on; it never looks at the game root.
    auto* game = reinterpret_cast<CGame*>(uintptr_t{0x1000});
    CSceneFactory factory(game);
    std::unique_ptr<CScene> logo(factory.CreateScene(kSceneTitleLogo));
    ASSERT_NE(logo.get(), nullptr);
    EXPECT_EQ(logo->game, game);
    EXPECT_EQ(factory.CreateScene(13), nullptr);
    CSceneFactory::SetCreateHook(nullptr);
}

TEST(SceneFlow, TheFlowGlobalsLeadToTheTitleMenuUntilAScreenSetsThem)
{
    // Read before any screen wrote them, they must not start the program over (scene 0).
    EXPECT_EQ(InterludeNextScene, kSceneTitleMenu);
    EXPECT_EQ(InterludeKind, 0);
    EXPECT_EQ(DeckEditReturnScene, kSceneTitleMenu);
}

} // namespace
