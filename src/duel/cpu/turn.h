#pragma once
#include <cstdint>
#include <span>

#include "duel/cpu/priority_tables.h"

// The computer's own turn: the phase driver the engine calls for a computer turn player, the
// eight main-phase steps, and what they post. Every step posts at most one action per call
// (an action request, a pending summon, a logged position change) and returns; the engine
// runs it before calling again, so progress lives in AiState, never on the stack.
namespace Ai {

// The phase routine of the current phase (the human ones, but the main phase's own steps);
// 1 when the phase byte pointed at the empty entry (and was set back to 0), else 0.
int PhaseStep();
// 0 while the main phase goes on (battle included), 1 when it is over.
int MainPhaseStep();

// The main-phase steps, in the order they run: 0 call again, nonzero finished.
int StepAnnounceMain();
int StepOpeningPlays();
int StepAttackSummon();
int StepPositionsBeforeBattle();
int StepBattle();
int StepSummonAfterBattle();
int StepPositionsAfterBattle();
int StepSetCards();

// One row of a priority table tried for the side: 1 when its activation was posted.
int TryActivateListed(int side, const AiPriorityRow& row);
// The rows tried in order: 1 at the first activation posted.
int TryActivateFirst(int side, std::span<const AiPriorityRow> rows);
// The main and battle tables in row order, and the monster table followed by the flips and
// position changes of the listed monsters: 1 when an action was posted.
int WalkMainTable(int side);
int WalkBattleTable(int side);
int FlipOrWalkTable(int side);
// 1 when the turn player's face-down monster in the zone is worth flip summoning rather than
// giving up as a tribute.
int ShouldFlip(int zone);
// Normal summon (set with forcedFaceDown) of the hand card: 0 when a tribute was flip summoned
// instead, 1 otherwise (summon begun, or nothing possible).
int SummonHandMonster(int side, int handIndex, int forcedFaceDown);
// The same, telling apart the two meanings of result 1: whether a summon move was begun.
int SummonHandMonster(int side, int handIndex, int forcedFaceDown, bool& summonBegun);
// Changes the monster's position as the stats (useStats) or the attack plan want: 1 when a
// position change or a flip summon was begun.
int AdjustPosition(int side, int zone, int useStats);

// The action request, written as the human's confirmed pick writes the block: the card, the
// place (a PileCode and the index in it: 0 or 5 with the zone within the row, 10, or 11 with
// the hand index) and its CardUid. The kinds the computer posts:
enum PostedKind : int { kPostActivate = 3, kPostSet = 4, kPostProcedureSummon = 10, kPostProcedureSet = 11 };
// A main-phase post starts the executor (the run bit, the word's other bits but the open choice,
// bit 7 and the high byte cleared); an answer in a response window leaves every bit of the word
// but the kind as the window keeps it.
enum class PostRun : uint8_t { kStart, kLeave };
void PostAction(int kind, uint16_t cardIndex, int side, int pileCode, int index, uint8_t uid,
                PostRun run = PostRun::kStart);
// The same for a card in zone 0-10.
void PostZoneAction(int kind, uint16_t cardIndex, int side, int zone, uint8_t uid, PostRun run = PostRun::kStart);

} // namespace Ai
