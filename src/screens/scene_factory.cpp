#include "screens/scene_factory.h"

#include "game/scene.h"
#include "screens/duel/bustup_scene.h"
#include "screens/duel/duel_scene.h"
#include "screens/test_card_scene.h"

CScene* Screens::CreateScene(int32_t id)
{
    switch (id) {
    case kSceneDuel: return new CDuelScene();
    case kSceneBustup: return new CBustupScene();
    // The title menu, the duel result and the tutorial menu show the test card until they exist.
    case kSceneTitleLogo:
    case kSceneTitleMenu:
    case kSceneDuelResult:
    case kSceneTutorialMenu: return new CTestCardScene();
    default: return nullptr;
    }
}
