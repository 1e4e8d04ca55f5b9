#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "duel/rules/links/duel_screen_link.h"

// Answers the duel popups of a presentation without a screen.
class IPopupAnswerSource {
public:
    virtual ~IPopupAnswerSource() = default;
    // The answer of a popup of this kind and value, given as the dialog would on closing.
    virtual uint16_t Answer(int kind, int value) = 0;
    // The candidates picked in a selection window of this kind, in pick order.
    virtual std::vector<int> Picks(int kind, int candidateCount) = 0;
};

// The duel screen without pictures: each presented command applies its state change and
// finishes, after an optional hold of a number of frames (so tests can show that how long a
// presentation takes never changes the duel). Effects, the phase indicator, the board and the
// modal never report busy; popups and selections are answered at once by the answer source
// (without one: answer 0, the first candidate picked);
// the board has a fixed geometry for hit tests. (Help topics are the rules' own: DuelHelp.)
class CHeadlessDuelScreen : public IDuelScreen {
public:
    explicit CHeadlessDuelScreen(int holdFrames = 0) : holdFrames_(holdFrames) {}

    void SetHoldFrames(int n) { holdFrames_ = n; }
    void SetAnswerSource(IPopupAnswerSource* source) { answers_ = source; }

    void Present(int n, int argument) override;
    int IsAnyDuelEffectAlive() override { return 0; }
    int PhaseIndicatorIsAnimating() override { return 0; }
    void RequestCardMoveKind3(uint16_t, uint16_t, uint16_t) override { ++moveRequests_; }
    void RequestCardMoveKind6(uint16_t, uint16_t) override { ++moveRequests_; }
    int StepCardMoveRequest() override { return 0; }
    void ResetDeckPile(int) override {}
    void StartAttackEffect(int) override {}
    void PlayRivalVoice30(int) override {}
    void RequestPopup(int kind, int value) override;
    void OpenSelection(int side, int kind) override;
    int DuelModalIsOpen() override { return 0; }
    int DuelModalExists() override { return 0; }
    void AimAttack(int) override {}
    void StrikeAttack() override {}
    void SetZoneMarker(int, int) override {}
    void SetBlockedZoneMarks(uint32_t mask) override { blockedMarks_ = mask; }
    void StartFusionEffect(int, int, int) override {}
    void StartSacrificeEffect(int, int) override {}
    void StopAllEffects() override {}
    int ChainDisplayIsBusy() override { return 0; }
    int PhaseButtonClicked() override { return 0; }
    int HoveredLocation() override { return hoveredLocation_; }
    void SetCardFocusFlag() override { ++focusFlags_; }
    void PlayCardMoveSound(int) override {}
    int HitTest(int x, int y) override;
    ScreenPoint Point(int side, int pileCode, int index) override;
    ScreenPoint PointWithOffset(int side, int pileCode, int index) override;
    ScreenSize CardSpriteSize() override;
    int HandSpriteCount(int side) override;
    void FocusMoveTo(int x, int y) override;
    int CursorWarpEnabled() override { return warpEnabled_; }
    int CursorWarpActive() override { return warpActive_; }
    void SetCursorShape(int shape) override { cursorShape_ = shape; }
    int HasText(int slot) override;
    void ShowText(int slot, const char* text) override;
    void PausePileSprite(int side, int pileCode) override { pausedPile_ = pileCode << 1 | (side & 1); }

    // The pointer as tests place it: the CardLocation of the card sprite under it (-1 none),
    // the game's warping switch and a warp still running.
    void SetHoveredLocation(int location) { hoveredLocation_ = location; }
    void SetCursorWarp(int enabled, int active)
    {
        warpEnabled_ = enabled;
        warpActive_ = active;
    }
    // What the rules asked of the pointer: the focus moves, the cursor shape, the card focus
    // re-evaluations, the texts of the message box slots and the paused pile (pile << 1 | side).
    const std::vector<ScreenPoint>& FocusMoves() const { return focusMoves_; }
    int CursorShape() const { return cursorShape_; }
    int FocusFlags() const { return focusFlags_; }
    const std::string& Text(int slot) const { return texts_[slot & 1]; }
    void ClearText(int slot) { texts_[slot & 1].clear(); }
    int PausedPile() const { return pausedPile_; }

    int MoveRequests() const { return moveRequests_; }
    int Popups() const { return popups_; }
    int Selections() const { return selections_; }
    uint32_t BlockedZoneMarks() const { return blockedMarks_; }

private:
    int holdFrames_;
    IPopupAnswerSource* answers_ = nullptr;
    int moveRequests_ = 0;
    int popups_ = 0;
    int selections_ = 0;
    uint32_t blockedMarks_ = 0;
    int hoveredLocation_ = -1;
    int warpEnabled_ = 1;
    int warpActive_ = 0;
    int cursorShape_ = 0;
    int focusFlags_ = 0;
    int pausedPile_ = -1;
    std::vector<ScreenPoint> focusMoves_;
    std::string texts_[2];
    // The board's places move only with the hands' sizes, and the pointer rarely moves: the
    // last answer serves until either changes.
    struct HitCache {
        bool valid = false;
        int x = 0, y = 0, hand0 = 0, hand1 = 0, result = -1;
    } hitCache_;
    int FindHit(int x, int y);
};

// The fixed board: 60x80 card places of the lower player, mirrored through the screen's
// centre for the upper one.
namespace HeadlessBoard {
inline constexpr int kCardWidth = 60;
inline constexpr int kCardHeight = 80;
inline constexpr int kScreenWidth = 800;
inline constexpr int kScreenHeight = 600;
} // namespace HeadlessBoard
