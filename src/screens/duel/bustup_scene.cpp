#include "screens/duel/bustup_scene.h"

#include "app/action_map.h"
#include "app/game_mouse.h"
#include "game/scene_manager.h"
#include "game/scene_stage.h"
#include "screens/duel/bustup_effects.h"
#include "screens/duel/duel_effect.h"

CBustupScene::CBustupScene(const DuelSceneShell& shell) : shell_(shell) {}

CBustupScene::~CBustupScene()
{
    if (BustupStage::Get() == shell_.stage)
        BustupStage::Set(nullptr);
}

void CBustupScene::Enter()
{
    if (shell_.input)
        shell_.input->DisableForFrame();
    if (shell_.mouse)
        shell_.mouse->Reset();
    BustupStage::Set(shell_.stage);
    CTask* portrait = nullptr;
    switch (InterludeKind) {
    case 0: portrait = new CBustupStart(); break;
    case 1: portrait = new CBustupResult(); break;
    case 2: portrait = new CTrialTitle(); break;
    default: break; // no portrait: the interlude ends at once
    }
    if (portrait)
        tasks_.AppendOwned(portrait);
}

bool CBustupScene::IsPortraitAlive() const
{
    for (std::size_t i = 0; i < tasks_.Size(); ++i)
        if (const CTask* task = tasks_[i].Get(); task && task->IsEnabled())
            return true;
    return false;
}

void CBustupScene::Frame(CCanvas* surface)
{
    if (left_)
        return;
    TaskRegistry::UpdateAll(DuelEffectMask::kFieldAndFullScreen);
    TaskRegistry::DrawAll(surface, DuelEffectMask::kFieldAndFullScreen);
    if (IsPortraitAlive())
        return;
    left_ = true;
    if (shell_.stage) {
        if (CCanvas* layer = shell_.stage->LayerSurface(1); layer && surface)
            layer->Blt(surface, 0, 0, nullptr, nullptr, nullptr);
        shell_.stage->RequestTransition(kTransitionEffect, kTransitionStep, 0, kTransitionEnd);
    }
    if (manager)
        manager->PostChange(InterludeNextScene);
}
