#include "duel/rules/engine/engine.h"

#include "duel/rules/actions/duel_act.h"
#include "duel/rules/battle/battle.h"
#include "duel/rules/chain/chain.h"
#include "duel/rules/engine/action_choice.h"
#include "duel/rules/engine/duel_input.h"
#include "duel/rules/engine/pointer.h"
#include "duel/rules/links/ai_turn_link.h"
#include "duel/rules/links/duel_links.h"
#include "duel/rules/links/duel_screen_link.h"
#include "duel/rules/links/engine_hooks.h"
#include "duel/rules/links/save_link.h"
#include "duel/rules/log/duel_commands.h"
#include "duel/rules/log/duel_log.h"
#include "duel/rules/state/card_db.h"
#include "duel/rules/state/duel_state.h"
#include "duel/rules/state/random.h"
#include "duel/rules/state/slot_access.h"
#include "duel/rules/summon/pending_move.h"

namespace {

// Input actions 0-6 (Esc, up, down, left, right, Space, Enter) and their bits in both input
// words; actions 7-18 are F1-F12, 19 the switch and 20 cancel.
constexpr uint32_t kKeyActionBits[7] = {kInputEsc,   kInputUp,    kInputDown, kInputLeft,
                                        kInputRight, kInputSpace, kInputEnter};
constexpr int kActionF1 = 7;
constexpr int kActionSwitch = 19;
constexpr int kActionCancel = 20;

bool LanDuel() { return IsLanDuel(Duel()); }

bool g_computerPlaysLanSide = false;
bool PeerGone() { return (Duel().net.flags & kNetPeerGone) != 0; }

// DuelTurnState bits 6-7: the duel's result for the local side.
constexpr int kTurnResultShift = 6;
constexpr uint16_t kTurnResultMask = 3u << kTurnResultShift;

// A player's resultFlags: bit 0 the player lost, bits 1 and 2 the player holds one of the
// two alternative wins.
constexpr int kResultLost = 0;
constexpr int kResultOmbrixWin = 1;
constexpr int kResultQuelthWin = 2;
bool HasResultFlag(int side, int bit) { return (Duel().Player(side).resultFlags >> bit & 1) != 0; }

// SideFlags bits: the hand is shown to the opponent, and must be shuffled once it no longer is.
constexpr int kSideHandRevealed = 3;
constexpr int kSideHandToShuffle = 4;

// DuelMode: the bit that makes the computer play a side.
uint16_t ComputerSideBit(int side) { return static_cast<uint16_t>(1u << (1 + (side & 1))); }

// The kinds of prepared duel (SaveLink::DuelSetupKind); a next game keeps the mode as it is.
enum SetupKind : int {
    kSetupSingle = 0,
    kSetupMatch = 1,
    kSetupNextGame = 2,
    kSetupLan = 3,
    kSetupReplay = 4,
    kSetupReplaySecond = 5,
    kSetupReplayThird = 6,
    kSetupComputers = 7,
};

// Who plays and whether a record plays back, as the prepared duel says: a LAN duel has no
// computer side, a replay plays its record, a duel of computers has no human side.
uint16_t ModeForSetup(uint16_t mode, int kind)
{
    constexpr uint16_t kReplayBits = kModeReplay | kModeReplayPaused;
    switch (kind) {
    case kSetupSingle:
    case kSetupMatch: return static_cast<uint16_t>(mode & ~kReplayBits);
    case kSetupLan: return static_cast<uint16_t>(mode & ~(kModeComputerSides | kReplayBits));
    case kSetupReplay:
    case kSetupReplaySecond:
    case kSetupReplayThird: return static_cast<uint16_t>((mode | kModeReplay) & ~kModeReplayPaused);
    case kSetupComputers: return static_cast<uint16_t>((mode & ~kReplayBits) | kModeComputerSides);
    default: return mode;
    }
}

void SetResult(int result)
{
    DuelState& d = Duel();
    d.turnState = static_cast<uint16_t>((d.turnState & ~kTurnResultMask) | (result & 3) << kTurnResultShift);
    d.fieldTerrain |= kTerrainDuelOver;
}

// The engine's sub-steps of its start and end states (high byte of the phase word).
enum StartSubStep : int { kStartDeal = 0, kStartDealt = 1 };
enum EndSubStep : int { kEndAnnounce = 0, kEndSendResult = 1, kEndWaitPeer = 2 };

// Result 3, made 1 when only the local side has the win, 2 when only the other has it.
int DecideByWinFlag(int bit, int (*test)(int))
{
    DuelState& d = Duel();
    const int local = LocalSide();
    const int sides[2] = {local, local ^ 1};
    for (int side : sides) {
        const uint8_t mask = static_cast<uint8_t>(1u << bit);
        d.Player(side).resultFlags =
            static_cast<uint8_t>(test(side) ? d.Player(side).resultFlags | mask : d.Player(side).resultFlags & ~mask);
    }
    const bool localHas = HasResultFlag(local, bit);
    const bool otherHas = HasResultFlag(local ^ 1, bit);
    if (!localHas && !otherHas)
        return 0;
    SetResult(localHas && otherHas ? ResultDraw : localHas ? ResultWin : ResultLoss);
    return 1;
}

using StateRoutine = int (*)();
constexpr StateRoutine kEngineStateTable[4] = {DuelEngine::StartState, DuelEngine::TickState, DuelEngine::EndState,
                                               nullptr};
using PhaseRoutine = int (*)();
constexpr PhaseRoutine kHumanPhaseTable[7] = {TurnStartStep, DrawStep,       StandbyStep, MainPhaseStep,
                                              EndStep,       TurnChangeStep, nullptr};

// A revealed hand is shuffled once the reveal ends, so the opponent cannot follow its cards.
void CheckHandReveal(int side)
{
    DuelState& d = Duel();
    if (d.HandMustBeRevealed(side)) {
        DuelAct::SetSideFlag(side, kSideHandRevealed, 1);
        DuelAct::SetSideFlag(side, kSideHandToShuffle, 1);
        return;
    }
    DuelAct::SetSideFlag(side, kSideHandRevealed, 0);
    if (d.SideFlags(side) & 1u << kSideHandToShuffle)
        DuelAct::ShuffleHand(side);
}

// A CardLocation: bit 0 side, bits 1-5 PileCode, bits 6-13 index.
HoverPlace PlaceOfLocation(int location) { return {location & 1, location >> 1 & 0x1F, location >> 6 & 0xFF}; }
// A board hit: the side in the low byte, the zone (0-9 the zone rows, then the piles) above.
HoverPlace PlaceOfHit(int hit)
{
    const int zone = hit >> 8;
    return zone < kPileField ? HoverPlace{hit & 0xFF, zone / 5 * 5, zone % 5} : HoverPlace{hit & 0xFF, zone, 0};
}

// Once stopped, the result goes into the mode word and replay playback ends.
void StoreResultInMode()
{
    DuelState& d = Duel();
    d.mode = static_cast<uint16_t>((d.mode & ~(kModeResultMask | kModeReplay | kModeReplayPaused)) |
                                   DuelEngine::GetResult() << kModeResultShift);
}

int CheckZoneControl(int side)
{
    DuelState& d = Duel();
    for (int zone = 0; zone <= 4; ++zone) {
        const FieldSlot& s = d.Slot(side, zone);
        if (!SlotAccess::Occupied(s))
            continue;
        if (!SlotAccess::FaceUp(s))
            DuelAct::ConvertControlLinks(side, zone);
        DuelAct::CheckEquipTargets(side, zone);
        if (DuelAct::ApplyControlChange(side, zone))
            return 1;
    }
    return 0;
}

} // namespace

namespace EngineWords {
EngineState State() { return static_cast<EngineState>(Duel().engineState >> 8); }
void SetState(EngineState s)
{
    Duel().engineState = static_cast<uint16_t>((Duel().engineState & 0xFF) | static_cast<int>(s) << 8);
}
int PhaseIndex() { return Duel().phase & 0xFF; }
int SubStep() { return Duel().phase >> 8; }
void SetSubStep(int s) { Duel().phase = static_cast<uint16_t>((Duel().phase & 0xFF) | (s & 0xFF) << 8); }
void NextPhase() { Duel().phase = static_cast<uint16_t>((Duel().phase + 1) & 0xFF); }
} // namespace EngineWords

int HasOmbrixWin(int side)
{
    for (int id = 16; id <= 20; ++id)
        if (Duel().CountHandById(side, id) == 0)
            return 0;
    return 1;
}

int HasQuelthWin(int side)
{
    DuelState& d = Duel();
    if (d.CountFaceUpOnSide(side, 1528) == 0)
        return 0;
    for (int id = 1541; id <= 1544; ++id)
        if (d.FindFaceUpSpellZoneById(side, id) < 0)
            return 0;
    return 1;
}

namespace DuelEngine {

uint32_t& PointerInputFlags() { return Duel().pointerInputFlags; }
uint16_t& PointerHeldFlags() { return Duel().pointerHeldFlags; }

void SamplePointer()
{
    DuelState& d = Duel();
    // With no human side nothing asks for the pointer or the keys: the frame reads as one
    // without input, and the screen is not asked what lies under the pointer.
    if ((d.mode & kModeComputerSides) == kModeComputerSides) {
        d.hoverFromSprite = 0;
        d.hoveredCard = 0;
        d.pointerInputFlags = 0;
        d.pointerHeldFlags = 0;
        return;
    }
    IDuelInput& in = DuelInput::Get();
    IDuelScreen& screen = DuelScreen::Get();
    // A card sprite under the pointer names the hover by its CardLocation; otherwise the board
    // place under it does, and nothing there keeps the last hover.
    const int location = screen.HoveredLocation();
    if (location >= 0) {
        d.hover = PlaceOfLocation(location);
        d.hoverFromSprite = 1;
        d.hoveredCard = d.PileCardAt(d.hover.side, d.hover.pile, d.hover.index);
    } else {
        d.hoverFromSprite = 0;
        d.hoveredCard = 0;
        const InputPoint p = in.MousePosition();
        const int r = screen.HitTest(p.x, p.y);
        if (r >= 0)
            d.hover = PlaceOfHit(r);
    }
    uint32_t input = 0;
    uint16_t held = 0;
    if (in.PrimaryPressed())
        input |= kInputPress;
    if (in.CancelPressed() || in.IsTriggered(kActionCancel))
        input |= kInputCancel;
    for (int action = 0; action < 7; ++action) {
        if (in.IsTriggered(action))
            input |= kKeyActionBits[action];
        if (in.IsDown(action))
            held = static_cast<uint16_t>(held | kKeyActionBits[action]);
    }
    for (int n = 0; n < 12; ++n)
        if (in.IsTriggered(kActionF1 + n))
            input |= 1u << (kInputFunctionShift + n);
    if (in.IsTriggered(kActionSwitch))
        input |= kInputSwitch;
    d.pointerInputFlags = input;
    d.pointerHeldFlags = held;
}

void Init(int localSide, int firstPlayer, int seed)
{
    DuelState& d = Duel();
    Random::Srand(static_cast<uint32_t>(seed));
    d.mode = 0;
    d.pointerInputFlags = 0;
    d.pointerHeldFlags = 0;
    d.mode = static_cast<uint16_t>((firstPlayer & 1 ? kModeFirstPlayer : 0) | (localSide & 1));
    d.mode |= ComputerSideBit(localSide ^ 1);
    if (GetRecordVersion() < 1000)
        d.mode = static_cast<uint16_t>((d.mode & ~kModeComputerSides) | ComputerSideBit(1));
    d.mode = ModeForSetup(d.mode, SaveLink::Get().DuelSetupKind());
    if (SaveLink::Get().DuelSetupKind() == kSetupLan && g_computerPlaysLanSide)
        d.mode |= ComputerSideBit(localSide);
    d.Reset();
    if (SaveLink::Get().DuelSetupKind() == kSetupReplay && DuelInput::Get().IsShiftHeld())
        d.mode ^= kModeLocalSide;
}

int Update()
{
    SamplePointer();
    return Frame();
}

int Frame()
{
    DuelState& d = Duel();
    const StateRoutine routine = kEngineStateTable[static_cast<int>(EngineWords::State()) & 3];
    if (!routine) {
        StoreResultInMode();
        return 1;
    }
    if (LanDuel() && NetDuel::Receive() == 0)
        return 1;
    if (!DuelScreen::Get().DuelModalIsOpen())
        Pointer::NavigateByKeys();
    if (DuelScreen::Get().StepCardMoveRequest() == 0 && DuelPlayback::Step() == 0 && routine()) {
        EngineWords::SetState(static_cast<EngineState>(static_cast<int>(EngineWords::State()) + 1));
        EngineWords::SetSubStep(0);
    }
    d.PushBlockedZoneMask();
    return 0;
}

int StartState()
{
    DuelState& d = Duel();
    d.turnState = static_cast<uint16_t>((d.turnState & ~1u) | FirstPlayer(d));
    d.fieldTerrain &= static_cast<uint16_t>(~kTerrainDuelOver);
    if (IsReplayPlayback(d)) {
        d.mode &= static_cast<uint16_t>(~kModeRecordEnded);
        DuelReplay::FeedCommands(0);
        return 1;
    }
    if (LanDuel() && TurnPlayer() != LocalSide())
        return 1;
    if (EngineWords::SubStep() != kStartDeal)
        return 1;
    const int turn = TurnPlayer();
    DuelLog::PushFor(CmdDuelStart, 0, 0, 0, 0);
    DuelLog::PushFor(CmdDuelOpened, 0, 0, 0, 0);
    DuelLog::PushFor(CmdDraw, turn, 0, 5, 0);
    DuelLog::PushFor(CmdDraw, turn ^ 1, 0, 5, 0);
    EngineWords::SetSubStep(kStartDealt);
    return 0;
}

int TickState()
{
    DuelState& d = Duel();
    if (IsReplayPlayback(d))
        return (d.mode & kModeRecordEnded) ? 1 : 0;
    if (PeerGone() || (d.fieldTerrain & kTerrainDuelOver))
        return 1;
    if (DuelScreen::CreatePendingPopup() || Choice::Run() || DuelEvent::Run() || DuelAction::Run() || Chain::Step() ||
        StateChecks())
        return 0;
    if (CheckDuelEnd() == 1)
        return 1;
    const int turn = TurnPlayer();
    if (d.mode & ComputerSideBit(turn))
        AiTurnLink::PhaseStep();
    else if (LanDuel() && turn != LocalSide())
        NetDuel::RemotePlayerStep();
    else
        HumanPhaseStep();
    return 0;
}

int EndState()
{
    DuelState& d = Duel();
    if (LanDuel() && PeerGone())
        return 1;
    const int sub = EngineWords::SubStep();
    const int local = LocalSide();
    if (sub == kEndAnnounce) {
        const int flagCommands[2][2] = {{kResultOmbrixWin, CmdOmbrixWin}, {kResultQuelthWin, CmdQuelthWin}};
        for (const auto& [bit, command] : flagCommands) {
            const bool localHas = HasResultFlag(local, bit);
            const bool otherHas = HasResultFlag(local ^ 1, bit);
            if (localHas || otherHas)
                DuelLog::PushFor(command, localHas ? local : local ^ 1, 0, 0, 0);
        }
        const int result = GetResult();
        SaveLink::Get().RecordDuelResultFwd(result);
        if (result != ResultUndecided)
            DuelLog::PushFor(CmdDuelResult, local, result - 1, 0, 0);
        EngineWords::SetSubStep(kEndSendResult);
        return 0;
    }
    if (sub == kEndSendResult) {
        if (d.commandQueue.count != 0)
            return 0;
        if (!LanDuel())
            return 1;
        NetDuel::SendWords(0xF002, static_cast<uint16_t>(GetResult()), 0, 0);
        EngineWords::SetSubStep(kEndWaitPeer);
    }
    return 0;
}

int CheckDuelEnd()
{
    DuelState& d = Duel();
    const int local = LocalSide();
    if (LanDuel() && TurnPlayer() != local)
        return 0;
    const bool localLost = HasResultFlag(local, kResultLost);
    const bool otherLost = HasResultFlag(local ^ 1, kResultLost);
    if (localLost || otherLost) {
        SetResult(localLost && otherLost ? ResultDraw : otherLost ? ResultWin : ResultLoss);
        return 1;
    }
    if (DecideByWinFlag(kResultOmbrixWin, HasOmbrixWin) || DecideByWinFlag(kResultQuelthWin, HasQuelthWin))
        return 1;
    const int mine = d.Player(local).lifePoints;
    const int theirs = d.Player(local ^ 1).lifePoints;
    if (mine != 0 && theirs != 0)
        return 0;
    SetResult(mine > theirs ? ResultWin : mine < theirs ? ResultLoss : ResultDraw);
    return 1;
}

int GetResult() { return (Duel().turnState & kTurnResultMask) >> kTurnResultShift; }

int StateChecks()
{
    DuelState& d = Duel();
    const int turn = TurnPlayer();
    if (LanDuel() && turn != LocalSide())
        return 0;
    if (d.UpdateSuppression())
        return 1;
    UpdateCounterMonsters(-1);
    for (int id : kStateCheckCards)
        if (StateTriggerCheck(id))
            return 1;
    if (!(d.duelFlags & 1u << kDuelFlagDamageStep) && ContinuousDestroyCheck())
        return 1;
    CheckHandReveal(turn);
    CheckHandReveal(turn ^ 1);
    return CheckZoneControl(turn) || CheckZoneControl(turn ^ 1) ? 1 : 0;
}

int HumanPhaseStep()
{
    const int index = EngineWords::PhaseIndex();
    const PhaseRoutine routine = index < 6 ? kHumanPhaseTable[index] : nullptr;
    if (!routine)
        return 1;
    if (routine())
        EngineWords::NextPhase();
    return 0;
}

} // namespace DuelEngine

namespace DuelTestHooks {
void SetComputerPlaysLanSide(bool on) { g_computerPlaysLanSide = on; }
bool ComputerPlaysLanSide() { return g_computerPlaysLanSide; }
} // namespace DuelTestHooks
