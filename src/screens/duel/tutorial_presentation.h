#pragma once
#include <cstdint>
#include <optional>

// The handlers of a tutorial lesson's script commands: they drive the tutorial overlay
// (DuelTutorial), wait for frames, for the player's pick or acknowledgement, and play the
// jumps and answers that the rules' presented changes make. Each reads the command being
// presented; a value of the lesson's file that the overlay cannot take shows nothing.
void PresentTutorialBustupShow();
void PresentTutorialBustupHide();
void PresentTutorialPopupShow();
void PresentTutorialPopupHide();
void PresentTutorialPointerShow();
void PresentTutorialPointerHide();
void PresentWaitFrames();
void PresentTutorialSetFocus();
void PresentTutorialWaitPick();
void PresentTutorialWaitAck();
void PresentScriptJumpIf();
void PresentScriptJump();
void PresentScriptSelect();
void PresentScriptSelectCard();
void PresentTutorialBackground();

namespace TutorialScript {

// Where the popup of a placement opens and the arrow mark it carries (-1: none); none for a
// placement outside the table.
struct PopupPlace {
    int x;
    int y;
    int mark;
};
std::optional<PopupPlace> PopupPlacement(int placement);

// The rectangle the decimal digits of three arguments spell, kept on the screen, as the guide
// takes it: centre and half sizes.
struct GuideRect {
    int x;
    int y;
    int halfWidth;
    int halfHeight;
};
GuideRect PointerRect(uint16_t a, uint16_t b, uint16_t c);

// The longest wait a command can ask for: the handler counts in the step and frame counters
// together.
inline constexpr int kLongestWait = 0x3FFF;

} // namespace TutorialScript
