#pragma once
#include <cstdint>

#include "game/scene.h"

class CSurface;

// The title menu until it exists (the logos lead to it): colour bars, the frame counter and
// the language letter as rows of blocks (a lit block is a set bit, lowest bit on the left).
// Space changes to the scene itself through transition 30; Escape quits the game.
class CTestCardScene : public CScene {
public:
    static constexpr int32_t kTransitionEffect = 30;
    static constexpr int32_t kBarCount = 8;
    static constexpr int32_t kBarWidth = 100;
    static constexpr int32_t kBarHeight = 480;
    static constexpr int32_t kBlockSize = 20;
    static constexpr int32_t kCounterRowTop = 500;
    static constexpr int32_t kLetterRowTop = 540;
    // The bars from left to right, as 0xRRGGBB.
    static constexpr uint32_t kBarColours[kBarCount] = {0xffffff, 0xffff00, 0x00ffff, 0x00ff00,
                                                        0xff00ff, 0xff0000, 0x0000ff, 0x000000};

    void Update(CCanvas* canvas) override;
    void Draw(CCanvas* canvas) override;

private:
    static void DrawBits(CSurface& surface, int32_t top, uint32_t bits, int32_t count);
};
