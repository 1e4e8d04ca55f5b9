#include "screens/scene_factory.h"

#include "game/scene.h"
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

// One row per scene, so that each screen's row stands on a line of its own.
CScene* Screens::CreateScene(int32_t id)
{
    switch (id) {
    case kSceneTitleLogo: return new CTitleLogoScene();
    case kSceneMovie: return new CMovieScene();
    case kSceneTitleMenu: return new CTitleMenuScene();
    case kSceneDuel: return new CDuelScene();
    case kSceneDuelResult: return new CDuelResultScene();
    case kSceneList: return new CListScene();
    case kSceneBustup: return new CBustupScene();
    case kSceneJanken: return new CJankenScene();
    case kSceneDeckEdit: return new CDeckEditScene();
    case kSceneTutorialMenu: return new CTutorialMenuScene();
    case kSceneDeckSwap: return new CDeckSwapScene();
    case kSceneLanConnect: return new CLanConnectScene();
    case kSceneEnding: return new CEndingScene();
    default: return nullptr;
    }
}
