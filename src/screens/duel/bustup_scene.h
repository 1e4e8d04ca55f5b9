#pragma once
#include <cstdint>

#include "app/task.h"
#include "game/scene.h"
#include "screens/duel/duel_scene.h"

// The portrait interlude (scene 6): one portrait between two screens, chosen by InterludeKind
// (0 the duel's start, 1 its end, 2 the trial title). Once the portrait has ended it leaves for
// InterludeNextScene through the stage's transition.
class CBustupScene : public CScene {
public:
    static constexpr int32_t kTransitionEffect = 75;
    static constexpr int32_t kTransitionStep = 16;
    static constexpr int32_t kTransitionEnd = 256;

    explicit CBustupScene(const DuelSceneShell& shell = DuelSceneShell::FromGameRoot());
    ~CBustupScene() override;

    void Enter() override;
    void Frame(CCanvas* surface) override;

    // Whether the portrait still runs.
    bool IsPortraitAlive() const;
    // Whether the scene has asked for the next one.
    bool HasLeft() const { return left_; }

private:
    DuelSceneShell shell_;
    CTaskHolderList tasks_;
    bool left_ = false;
};
