#include "screens/scene_factory.h"

#include "game/scene.h"
#include "screens/duel/bustup_scene.h"
#include "screens/duel/duel_result_scene.h"
#include "screens/duel/duel_scene.h"
#include "screens/test_card_scene.h"
#include "screens/tutorial_menu_scene.h"

CScene* Screens::CreateScene(int32_t id)
{
    switch (id) {
    case kSceneDuel: return new CDuelScene();
    case kSceneDuelResult: return new CDuelResultScene();
    case kSceneBustup: return new CBustupScene();
    case kSceneTutorialMenu: return new CTutorialMenuScene();
    // The title menu shows the test card until it exists.
    case kSceneTitleLogo:
    case kSceneTitleMenu: return new CTestCardScene();
    default: return nullptr;
    }
}
