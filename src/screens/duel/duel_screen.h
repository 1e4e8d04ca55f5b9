#pragma once
#include "duel/rules/log/headless_screen.h"

// The duel screen as the rules see it. The places, the hit test and the card size come from
// the field geometry; what needs the running scene (its board, its cursor layer) is answered
// as the headless presentation answers it while no scene runs, as in the rules' own tests.
class CAnimatedDuelScreen : public IDuelScreen {
public:
    CAnimatedDuelScreen() = default;

    // A number outside the command catalogue has no animated handler: it is presented headless.
    void Present(int n, int argument) override;
    int IsAnyDuelEffectAlive() override;
    int PhaseIndicatorIsAnimating() override;
    void RequestCardMoveKind3(uint16_t card, uint16_t from, uint16_t to) override;
    void RequestCardMoveKind6(uint16_t from, uint16_t to) override;
    int StepCardMoveRequest() override;
    void ResetDeckPile(int side) override;
    void StartAttackEffect(int side) override;
    // The rival's line, unless the duel is one he does not speak in.
    void PlayRivalVoice30(int side) override;
    // The dialog of the popup type in the duel's modal holder, asking the rules' prompt text.
    void RequestPopup(int kind, int value) override;
    // The selection window in the duel's modal holder.
    void OpenSelection(int side, int kind) override;
    int DuelModalIsOpen() override;
    int DuelModalExists() override;
    void AimAttack(int zone) override;
    void StrikeAttack() override;
    void SetZoneMarker(int player, int zone) override;
    void SetBlockedZoneMarks(uint32_t mask) override;
    void StartFusionEffect(int side, int hoverKind, int index) override;
    void StartSacrificeEffect(int side, int zone) override;
    void StopAllEffects() override;
    int ChainDisplayIsBusy() override;
    int PhaseButtonClicked() override;
    int HoveredLocation() override;
    void SetCardFocusFlag() override;
    void PlayCardMoveSound(int kind) override;
    int HitTest(int x, int y) override;
    ScreenPoint Point(int side, int pileCode, int index) override;
    ScreenPoint PointWithOffset(int side, int pileCode, int index) override;
    ScreenSize CardSpriteSize() override;
    int HandSpriteCount(int side) override;
    // The running duel scene's cursor layer; without one, the headless presentation's answers.
    void FocusMoveTo(int x, int y) override;
    int CursorWarpEnabled() override;
    int CursorWarpActive() override;
    void SetCursorShape(int shape) override;
    // The message box of a LAN duel is the duel scene's message balloons.
    int HasText(int slot) override;
    void ShowText(int slot, const char* text) override;
    void PausePileSprite(int side, int pileCode) override;

    // The headless presentation that answers while no scene runs, for tests that place the
    // pointer.
    CHeadlessDuelScreen& Headless() { return headless_; }

private:
    CHeadlessDuelScreen headless_;
};
