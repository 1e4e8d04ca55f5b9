#include "game/scene.h"

#include "game/scene_manager.h"

int32_t InterludeNextScene = kSceneTitleMenu;
int32_t InterludeKind = 0;
int32_t DeckEditReturnScene = kSceneTitleMenu;

uint32_t* CScene::GetManagerContext() { return manager ? manager->Context() : nullptr; }
