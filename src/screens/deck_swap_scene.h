#pragma once
#include <cstdint>

#include "screens/deck_edit_scene.h"

// The deck swap between the games of a match (scene 10): the deck editor in its swap mode
// over the main and side decks, with the swap panel and the back button. Back goes on to
// rock-paper-scissors only once as many cards went each way.
class CDeckSwapScene : public CDeckSceneBase {
public:
    static constexpr int32_t kRightFrame = 18;
    static constexpr int32_t kScreenWidth = 800;

    explicit CDeckSwapScene(const DuelSceneShell& shell = DuelSceneShell::FromGameRoot());

    void Enter() override;
    void Frame(CCanvas* surface) override;
    bool ButtonCentre(int32_t button, int32_t& x, int32_t& y) override;

    CImageButton back;

private:
    void Draw(CCanvas* surface) override;
    void Back(CCanvas* surface);
};
