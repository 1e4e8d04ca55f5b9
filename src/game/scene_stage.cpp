#include "game/scene_stage.h"

#include "game/scene_manager.h"
#include "gfx/canvas_factory.h"
#include "gfx/surface.h"

namespace {
constexpr int32_t kLayerWidth = 800;
constexpr int32_t kLayerHeight = 600;
} // namespace

CSceneStage::CSceneStage()
{
    progress.Set(0, 256, 16);
    progress.Reset();
}

CSceneStage::~CSceneStage() = default;

void CSceneStage::SetManager(const COwnerHolder<CSceneManager>& manager) { manager_ = manager; }

CCanvas* CSceneStage::LayerSurface(int i)
{
    if (i < 0 || i >= kLayers)
        return nullptr;
    COwnerHolder<CCanvas>& layer = layers_[i];
    if (!layer.Get()) {
        CCanvas* canvas = CreateCanvas();
        if (!canvas)
            return nullptr;
        layer.Init(canvas, true);
        canvas->Recreate(kLayerWidth, kLayerHeight, false);
        if (auto* surface = dynamic_cast<CSurface*>(canvas))
            surface->keepContents = 1;
    }
    return layer.Get();
}

void CSceneStage::RequestTransition(int32_t effectNumber, int32_t step, int32_t start, int32_t end)
{
    active = 1;
    capturePending = 1;
    effect = effectNumber;
    progress.Set(start, end, step);
    progress.Reset();
}
