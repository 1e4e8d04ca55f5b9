#include "screens/scene_factory.h"

#include "game/scene.h"
#include "screens/duel/bustup_scene.h"
#include "screens/duel/duel_result_scene.h"
#include "screens/duel/duel_scene.h"
#include "screens/test_card_scene.h"
#include "screens/title_menu_scene.h"

CScene* Screens::CreateScene(int32_t id)
{
    switch (id) {
    case kSceneDuel: return new CDuelScene();
    case kSceneDuelResult: return new CDuelResultScene();
    case kSceneBustup: return new CBustupScene();
    case kSceneTitleMenu: return new CTitleMenuScene();
    // The tutorial menu shows the test card until it exists.
    case kSceneTitleLogo:
    case kSceneTutorialMenu: return new CTestCardScene();
    default: return nullptr;
    }
}
