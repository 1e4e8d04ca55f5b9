#include "screens/scene_factory.h"

#include "game/scene.h"
#include "screens/test_card_scene.h"

CScene* Screens::CreateScene(int32_t id)
{
    if (id == kSceneTitleLogo)
        return new CTestCardScene();
    return nullptr;
}
