#include "game/scene.h"

#include "game/scene_manager.h"

uint32_t* CScene::GetManagerContext() { return manager ? manager->Context() : nullptr; }
