#pragma once
#include <cstdint>

#include "duel/rules/log/messages.h"

// The duel engine: a state machine over the current duel (start, tick, end, stopped) that the
// duel screen runs once per frame, with the turn phases of the turn player.

// DuelMode bits of the engine.
inline constexpr uint16_t kModeLocalSide = 1u << 0;
inline constexpr uint16_t kModeComputerSides = 3u << 1; // bit 1 + side
inline constexpr uint16_t kModeFirstPlayer = 1u << 3;
inline constexpr int kModeResultShift = 4; // bits 4-5 the result once stopped
inline constexpr uint16_t kModeResultMask = 3u << kModeResultShift;
// FieldTerrainWord bit: the duel is decided.
inline constexpr uint16_t kTerrainDuelOver = 1u << 4;
// NetDuelState flags bit: the LAN peer is gone.
inline constexpr uint32_t kNetPeerGone = 1u << 5;
// Frame input bits of a cancel: Esc or the cancel button.
inline constexpr uint32_t kInputClickOnNothing = 0x102;
inline constexpr int kHandLimit = 6;
inline constexpr uint16_t kStartingLifePoints = 8000;

struct DuelState;
// The side that plays the first turn (DuelMode bit 3).
int FirstPlayer(const DuelState& d);

enum class EngineState : uint8_t { Start = 0, Tick = 1, End = 2, Stopped = 3 };
enum DuelResult : int { ResultUndecided = 0, ResultWin = 1, ResultLoss = 2, ResultDraw = 3 };
enum PhaseIndex : int { PhaseTurnStart, PhaseDraw, PhaseStandby, PhaseMain, PhaseEnd, PhaseTurnChange };

namespace DuelEngine {

void Init(int localSide, int firstPlayer, int seed);
// One frame: the pointer sampling, then Frame; 1 once the duel is over.
int Update();
int Frame();
int StartState();
int TickState();
int EndState();
int CheckDuelEnd();
int GetResult();
int StateChecks();
int HumanPhaseStep();
// The pointer words of this frame (set by the sampling, cleared by Init): PointerInputFlags
// has F1-F12 in bits 16-27.
uint32_t& PointerInputFlags();
uint16_t& PointerHeldFlags();
// Reads the pointer and the keys of this frame into the hover and the pointer words.
void SamplePointer();

} // namespace DuelEngine

// A test hook, never a game feature: the computer opponent plays this machine's side of a LAN
// duel (the other side stays the peer's), so that two game processes play one another unattended.
namespace DuelTestHooks {
void SetComputerPlaysLanSide(bool on);
bool ComputerPlaysLanSide();
} // namespace DuelTestHooks

int HasOmbrixWin(int side);
int HasQuelthWin(int side);

// Engine and phase word access: the state (high byte of the engine word), the phase index
// (low byte of the phase word) and the sub-step (its high byte).
namespace EngineWords {
EngineState State();
void SetState(EngineState s);
int PhaseIndex();
int SubStep();
void SetSubStep(int s);
void NextPhase();
} // namespace EngineWords

// The phase scan word (DuelState::phaseScanWord): bits 0-7 the next phase hook to run, 8-14
// the zone a phase scans, bit 15 the battle phase ends the turn (no second main phase).
namespace PhaseScan {
int HookIndex();
void SetHookIndex(int index);
int ScanZone();
void SetScanZone(int zone);
// Clears the hook index and the zone, keeping bit 15.
void ClearScan();
bool BattleEndsTurn();
void SetBattleEndsTurn(bool on);
} // namespace PhaseScan

// Turn phase routines of the turn player; nonzero when the phase is over.
int TurnStartStep();
int DrawStep();
int StandbyStep();
int MainPhaseStep();
int EndStep();
int TurnChangeStep();
uint16_t UpkeepCost(uint16_t cardId);

// The duel screen's popup kinds the rules request.
inline constexpr int kPopupYesNo = 1;
inline constexpr int kPopupThreeWay = 3;
inline constexpr int kPopupIcon = 4;
inline constexpr int kPopupIconRange = 5;
inline constexpr int kPopupPosition = 6;
inline constexpr int kPopupCall = 7;
inline constexpr int kPopupDiscard = 8;

// The duel popup request (one at a time).
struct PendingPopup {
    String text;
    int type = 0;
    int value = 0;
    uint8_t requested = 0;
};

namespace DuelMessageBox {
// The text of the next popup; marks it requested and clears the popup answer.
void SetText(const String& text);
} // namespace DuelMessageBox

namespace DuelScreen {
const PendingPopup& Pending();
void ClearPending();
// Sets the type and value of the request (SetText marks it requested).
void RequestPopup(int type, int value);
// 1 while the screen's modal is open or a requested popup was just opened; else 0.
int CreatePendingPopup();
} // namespace DuelScreen

namespace DuelEvent {
// A closing dialog's answer.
void SetChoiceAnswer(int answer);
} // namespace DuelEvent
