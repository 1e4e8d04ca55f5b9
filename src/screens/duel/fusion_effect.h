#pragma once
#include <cstdint>

#include "screens/duel/duel_effect.h"

// The fusion summon over the frozen, dimmed screen: the materials unfold on a circle about the
// centre, spiral into it while a swirl turns and waves of sparks converge, a burst flashes and
// the fused monster's card shows, brightened at first. 160 frames.
class CFusionSummonEffect : public CDuelEffect {
public:
    static constexpr int32_t kStep = 4;
    static constexpr int32_t kEnd = 640;
    static constexpr int32_t kCentreX = 400;
    static constexpr int32_t kCentreY = 300;

    // A third material of 0 fuses two.
    CFusionSummonEffect(int32_t side, int32_t fusedCard, int32_t material1, int32_t material2, int32_t material3);
    ~CFusionSummonEffect() override;

    void Update() override;
    void Draw(CCanvas* canvas) override;

    int32_t side;
    int32_t spin = 0;
    int32_t orbit = -128;
    int32_t count;
    int32_t fusedCard;
    int32_t materials[3];

private:
    void DrawSwirlAndBurst(CSurface* dst, int32_t t);
    void DrawSparks(CSurface* dst, int32_t t);
    void DrawCards(CSurface* dst, int32_t t);
};

// The sequence's geometry, apart from the drawing.
namespace FusionSummonGeometry {
// Material i's angle on the circle (512 a turn) for the circle's base angle: two materials
// stand right and left, three at the top, lower right and lower left.
int32_t MaterialAngle(int32_t i, int32_t count, int32_t orbit);
// The spark picture (0: none) of spark j of the wave born at k, at phase t: five steps of the
// frame table a frame.
int32_t SparkPicture(int32_t t, int32_t k, int32_t j);
} // namespace FusionSummonGeometry
