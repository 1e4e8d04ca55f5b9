#pragma once

// What the rules read of the player's input: the shell's action map, the Shift keys and the
// game's mouse. The shell installs its own; until it does (and in runs without a player) every
// action is released and the mouse never presses.

struct InputPoint {
    int x;
    int y;
};

class IDuelInput {
public:
    virtual ~IDuelInput() = default;
    virtual int IsDown(int action) = 0;      // held this frame
    virtual int IsTriggered(int action) = 0; // newly pressed this frame
    virtual int IsShiftHeld() = 0;
    virtual InputPoint MousePosition() = 0; // screen pixels
    virtual int PrimaryPressed() = 0;       // this frame's primary button press
    virtual int CancelPressed() = 0;        // this frame's cancel press
};

namespace DuelInput {
void Set(IDuelInput* input); // nullptr restores the released input
IDuelInput& Get();
} // namespace DuelInput
