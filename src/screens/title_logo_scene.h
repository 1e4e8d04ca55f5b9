#pragma once
#include <cstdint>

#include "game/scene.h"
#include "ui/picture_list.h"

// The first scene of the program (scene 0): three logos, one after another, each revealed
// through a growing disc, held and hidden again; then the title menu. The first logo always
// plays whole, the later two can be cut short during their hold.
class CTitleLogoScene : public CScene {
public:
    static constexpr int32_t kLogoCount = 3;
    // The counter runs 4 a frame: fade in up to 120, hold to 359, fade out to 479.
    static constexpr int32_t kCounterStep = 4;
    static constexpr int32_t kFadeInEnd = 120;
    static constexpr int32_t kHoldEnd = 360;
    static constexpr int32_t kSkipTo = 356;
    static constexpr int32_t kLogoEnd = 480;
    static constexpr int32_t kTransitionEffect = 19;

    CTitleLogoScene() = default;

    void Enter() override;
    void Frame(CCanvas* surface) override;

    int32_t Counter() const { return counter_; }
    int32_t Logo() const { return logo_; }
    // The reveal level of the current logo at the current counter: 0 hidden .. 256 whole.
    int32_t Level() const;
    bool HasLeft() const { return left_; }
    CFolderPictureList& Pictures() { return pictures_; }

private:
    bool SkipAsked() const;

    CFolderPictureList pictures_;
    int32_t counter_ = -kCounterStep;
    int32_t logo_ = 0;
    bool left_ = false;
};
