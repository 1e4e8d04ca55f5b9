#include "game/scene.h"

#include "game/game_root.h"
#include "game/scene_manager.h"
#include "game/scene_stage.h"
#include "gfx/canvas.h"

int32_t InterludeNextScene = kSceneTitleMenu;
int32_t InterludeKind = 0;
int32_t DeckEditReturnScene = kSceneTitleMenu;

uint32_t* CScene::GetManagerContext() { return manager ? manager->Context() : nullptr; }

CSceneStage* CScene::Stage() const { return game ? &game->stage : nullptr; }

CInputManager* CScene::Input() const { return game ? &game->input : nullptr; }

CGameMouse* CScene::Mouse() const { return game ? &game->mouse : nullptr; }

CCursorLayer* CScene::Cursor() const { return game ? &game->cursorLayer : nullptr; }

void CScene::ClearInputForFrame() const
{
    if (game) {
        game->input.DisableForFrame();
        game->input.Keyboard().DropOwedPresses();
        game->mouse.Reset();
        game->mouse.DropOwedPresses();
        game->mouse.HoldOverHeld();
        game->keyboardChars.Consume();
    }
}

CCanvas* CScene::StartTransition(CCanvas* frame, int32_t effect)
{
    CSceneStage* stage = Stage();
    if (!stage)
        return nullptr;
    CCanvas* layer = stage->LayerSurface(1);
    if (layer && frame)
        layer->Blt(frame, 0, 0, nullptr, nullptr, nullptr);
    stage->RequestTransition(effect, kSceneTransitionStep, 0, kSceneTransitionEnd);
    return layer;
}

void CScene::RequestChange(int32_t next)
{
    if (manager)
        manager->PostChange(next);
}
