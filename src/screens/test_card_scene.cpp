#include "screens/test_card_scene.h"

#include "app/action_map.h"
#include "app/frame_counter.h"
#include "app/language.h"
#include "game/game_root.h"
#include "game/scene_manager.h"
#include "gfx/surface.h"

namespace {

constexpr ColorRef ToColorRef(uint32_t rgb) { return MakeColorRef(rgb >> 16, (rgb >> 8) & 0xff, rgb & 0xff); }

constexpr ColorRef kBackground = MakeColorRef(16, 16, 16);
constexpr ColorRef kBitOn = MakeColorRef(240, 240, 240);
constexpr ColorRef kBitOff = MakeColorRef(64, 64, 64);
// The transition's ramp: sixteen frames from 0 to 256.
constexpr int32_t kRampStep = 16;
constexpr int32_t kRampEnd = 256;

} // namespace

void CTestCardScene::Update(CCanvas* canvas)
{
    CInputManager* input = CInputManager::Instance();
    if (!input || !manager)
        return;
    if (input->IsTriggered(kActionEscape)) {
        manager->PostQuit();
        return;
    }
    if (!input->IsTriggered(kActionSpace) || !GameRoot)
        return;
    // The new test card runs its first frame in this pass: it must not see this press again.
    input->DisableForFrame();
    // The picture shown now is the transition's starting picture.
    CSceneStage& stage = GameRoot->SceneStage();
    if (CCanvas* layer = stage.LayerSurface(1); layer && canvas)
        layer->Blt(canvas, 0, 0, nullptr, nullptr, nullptr);
    stage.RequestTransition(kTransitionEffect, kRampStep, 0, kRampEnd);
    manager->PostChange(kSceneTitleMenu);
}

void CTestCardScene::DrawBits(CSurface& surface, int32_t top, uint32_t bits, int32_t count)
{
    for (int32_t i = 0; i < count; ++i) {
        surface.SetFillColor((bits >> i) & 1 ? kBitOn : kBitOff);
        const Rect block{i * kBlockSize + 2, top + 2, (i + 1) * kBlockSize - 2, top + kBlockSize - 2};
        surface.Fill(&block);
    }
}

void CTestCardScene::Draw(CCanvas* canvas)
{
    auto* surface = dynamic_cast<CSurface*>(canvas);
    if (!surface)
        return;
    surface->SetFillColor(kBackground);
    surface->Fill(nullptr);
    for (int32_t i = 0; i < kBarCount; ++i) {
        surface->SetFillColor(ToColorRef(kBarColours[i]));
        const Rect bar{i * kBarWidth, 0, (i + 1) * kBarWidth, kBarHeight};
        surface->Fill(&bar);
    }
    DrawBits(*surface, kCounterRowTop, FrameCounter, 32);
    DrawBits(*surface, kLetterRowTop, static_cast<uint8_t>(GetLanguageLetter()), 8);
}
