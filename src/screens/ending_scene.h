#pragma once
#include <cstdint>

#include "game/scene.h"
#include "ui/picture_list.h"

// The ending (scene 12): a backdrop and a foreground scrolling up at two speeds, both
// wrapping every 600 rows, with four pictures riding on the foreground, until a right click
// leads back to the title menu. The keyboard does nothing here.
class CEndingScene : public CScene {
public:
    static constexpr int32_t kScreenHeight = 600;
    static constexpr int32_t kRidingFirst = 2;
    static constexpr int32_t kRidingLast = 5;
    static constexpr int32_t kTransitionEffect = 19;

    CEndingScene() = default;

    void Enter() override;
    void Frame(CCanvas* surface) override;

    int32_t FrameCount() const { return frames_; }
    // How far the backdrop and the foreground have scrolled up at frame n.
    static int32_t BackdropOffset(int32_t n) { return n / 2 % kScreenHeight; }
    static int32_t ForegroundOffset(int32_t n) { return 3 * n / 2 % kScreenHeight; }
    bool HasLeft() const { return left_; }
    CFolderPictureList& Pictures() { return pictures_; }

private:
    void Draw(CCanvas* canvas) override;

    CFolderPictureList pictures_;
    int32_t frames_ = 0;
    bool left_ = false;
};
