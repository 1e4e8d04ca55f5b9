#pragma once
#include "duel/rules/engine/duel_input.h"

class CGameMouse;
class CInputManager;

// The player's input as the rules read it during a duel: the game's action map, its Shift
// state and the game mouse. Missing pieces read as released.
class CDuelSceneInput final : public IDuelInput {
public:
    CDuelSceneInput(CInputManager* input, CGameMouse* mouse) : input_(input), mouse_(mouse) {}

    int IsDown(int action) override;
    int IsTriggered(int action) override;
    int IsShiftHeld() override;
    InputPoint MousePosition() override;
    // The left button's press this frame, the right button's for a cancel.
    int PrimaryPressed() override;
    int CancelPressed() override;

private:
    CInputManager* input_;
    CGameMouse* mouse_;
};
