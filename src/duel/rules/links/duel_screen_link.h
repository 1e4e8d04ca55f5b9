#pragma once
#include <cstdint>

// What the rules call on the duel screen. The animated duel screen implements it; until it is
// installed (and in tests and computer-against-computer runs) the headless presentation of
// headless_screen.h serves: it applies each presented command's state change at once.

struct ScreenPoint {
    int x;
    int y;
};

struct ScreenSize {
    int width;
    int height;
};

class IDuelScreen {
public:
    virtual ~IDuelScreen() = default;
    // One frame of the presentation handler of command number n (argument: 1 gain / 0 loss
    // for 66/67, the phase for 80-85, else 0). It keeps the handler contract on
    // DuelPresentationProgress and applies the command's state change (PresentedChange::Apply)
    // at the step its picture shows it.
    virtual void Present(int n, int argument) = 0;
    // Nonzero while an effect animation runs; rules-side handlers wait on it.
    virtual int IsAnyDuelEffectAlive() = 0;
    virtual int PhaseIndicatorIsAnimating() = 0;
    // Latches the board animation of one card move (kind 3) or of a zone swap (kind 6);
    // locations are CardLocation words.
    virtual void RequestCardMoveKind3(uint16_t cardIndex, uint16_t from, uint16_t to) = 0;
    virtual void RequestCardMoveKind6(uint16_t from, uint16_t to) = 0;
    // One frame of the latched board move: nonzero while one is in progress.
    virtual int StepCardMoveRequest() = 0;
    virtual void ResetDeckPile(int side) = 0;
    virtual void StartAttackEffect(int side) = 0;
    virtual void PlayRivalVoice30(int side) = 0;
    // Opens the duel popup of a kind with its value; its answer arrives through
    // SetChoiceAnswer (the duel's popup answer word) when it closes.
    virtual void RequestPopup(int kind, int value) = 0;
    // Opens the selection window of a kind for a side over the SelectionList's candidates as
    // the screen's modal; the chosen candidates get the pick marks 1..n.
    virtual void OpenSelection(int side, int kind) = 0;
    // 1 while the modal takes the pointer from the field (the field's own pointer sampling
    // stops).
    virtual int DuelModalIsOpen() = 0;
    // 1 while the screen shows any modal, the status boxes under which the player picks cards
    // on the field included: the duel waits for it to close.
    virtual int DuelModalExists() = 0;
    // The attack display: aimed at the attacker zone, the aiming animation while the human
    // chooses a target.
    virtual void AimAttack(int zone) = 0;
    virtual void StrikeAttack() = 0;
    // Field board marks: the (player, zone) marker while a free zone is picked, and the
    // blocked-zone marks of the ten monster zones (bit side * 5 + zone).
    virtual void SetZoneMarker(int player, int zone) = 0;
    virtual void SetBlockedZoneMarks(uint32_t mask) = 0;
    // Marker effects of the effect list.
    virtual void StartFusionEffect(int side, int hoverKind, int index) = 0;
    virtual void StartSacrificeEffect(int side, int zone) = 0;
    virtual void StopAllEffects() = 0;
    // Nonzero while a chain marker still animates.
    virtual int ChainDisplayIsBusy() = 0;
    // The phase button clicked this frame (3 battle, 4 main phase 2, 5 end phase), 0 none.
    virtual int PhaseButtonClicked() = 0;
    // The CardLocation of the hovered card sprite, or -1 for none.
    virtual int HoveredLocation() = 0;
    // The focused card sprite is re-evaluated on the next frame.
    virtual void SetCardFocusFlag() = 0;
    virtual void PlayCardMoveSound(int kind) = 0;
    // Zone under a screen point as zone << 8 | side (11 the hand, 12-15 the piles), -1 none.
    virtual int HitTest(int x, int y) = 0;
    // Screen point of a board place, mirrored for the upper player; hand card i for pile 11.
    virtual ScreenPoint Point(int side, int pileCode, int index) = 0;
    // As Point, with the stack offsets of the hand and the piles 12-14.
    virtual ScreenPoint PointWithOffset(int side, int pileCode, int index) = 0;
    // The size of a card sprite on the board.
    virtual ScreenSize CardSpriteSize() = 0;
    // The number of hand card sprites of a side.
    virtual int HandSpriteCount(int side) = 0;
    // The cursor layer: a smooth move of the pointer to a screen point (unless the mouse was
    // used more recently than the keys), whether the game lets the pointer be warped at all,
    // whether such a move still runs, and the cursor shape (0 plain, kind + 1 an action kind).
    virtual void FocusMoveTo(int x, int y) = 0;
    virtual int CursorWarpEnabled() = 0;
    virtual int CursorWarpActive() = 0;
    virtual void SetCursorShape(int shape) = 0;
    // The LAN duel's message box: whether a text slot shows a text; shows a text in a slot.
    virtual int HasText(int slot) = 0;
    virtual void ShowText(int slot, const char* text) = 0;
    // Holds the pile's sprite in its viewed state while the pile's selection is open.
    virtual void PausePileSprite(int side, int pileCode) = 0;
};

namespace DuelScreen {
void Set(IDuelScreen* screen); // nullptr restores the headless presentation
IDuelScreen& Get();
} // namespace DuelScreen

// The message box of a LAN duel, reached through the duel screen.
namespace Tutorial {
int HasText(int slot);
void ShowText(int slot, const char* text);
} // namespace Tutorial
