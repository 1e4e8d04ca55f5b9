#pragma once
#include <cstdint>

#include "core/owner_holder.h"
#include "core/ramp.h"

class CCanvas;
class CSceneManager;

// The four full-screen layer pictures and the transition the main loop draws between two
// scenes: a scene copies its last frame into layer 1, asks for a transition and changes scene;
// the main loop captures the new scene's first frame into layer 2 and blends the two.
class CSceneStage {
public:
    static constexpr int kLayers = 4;

    CSceneStage();
    // Out of line: the manager's holder needs the whole manager to be destroyed.
    virtual ~CSceneStage();
    CSceneStage(const CSceneStage&) = delete;
    CSceneStage& operator=(const CSceneStage&) = delete;

    // Layer i (0..3), made on first use: 800 x 600 without alpha, its pixels kept through a
    // display restore. Null for another index or when no picture can be made.
    CCanvas* LayerSurface(int i);
    void RequestTransition(int32_t effect, int32_t step, int32_t start, int32_t end);
    void SetManager(const COwnerHolder<CSceneManager>& manager);
    CSceneManager* Manager() { return manager_.Get(); }

    uint8_t active = 0;
    uint8_t capturePending = 0;
    CRamp progress;
    int32_t effect = 0;

private:
    COwnerHolder<CCanvas> layers_[kLayers];
    COwnerHolder<CSceneManager> manager_;
};
