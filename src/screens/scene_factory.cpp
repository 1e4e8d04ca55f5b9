#include "screens/scene_factory.h"

#include "game/scene.h"
#include "screens/duel/bustup_scene.h"
#include "screens/duel/duel_result_scene.h"
#include "screens/duel/duel_scene.h"
#include "screens/list_scene.h"
#include "screens/test_card_scene.h"

CScene* Screens::CreateScene(int32_t id)
{
    switch (id) {
    case kSceneDuel: return new CDuelScene();
    case kSceneDuelResult: return new CDuelResultScene();
    case kSceneList: return new CListScene();
    case kSceneBustup: return new CBustupScene();
    // The title menu and the tutorial menu show the test card until they exist.
    case kSceneTitleLogo:
    case kSceneTitleMenu:
    case kSceneTutorialMenu: return new CTestCardScene();
    default: return nullptr;
    }
}
