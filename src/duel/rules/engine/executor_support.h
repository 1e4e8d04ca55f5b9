#pragma once
#include <cstdint>

#include "duel/rules/log/messages.h"
#include "duel/rules/state/duel_state.h"

// The player action executor's tables and the pieces its routines share (action_executor.cpp,
// summon_procedures.cpp, action_offers.cpp).

inline constexpr int kSideFlagNormalSummonUsed = 17;

// A card that may be activated straight from a pile.
struct PileActivation {
    uint16_t cardId;
    uint16_t pile;
    uint16_t flag; // not read
};
inline constexpr int kPileActivationCount = 5;
inline constexpr PileActivation kPileActivationTable[kPileActivationCount] = {
    {1054, 13, 1}, {1430, 14, 0}, {1433, 14, 0}, {1439, 14, 0}, {1444, 14, 0},
};

// The cards required by the procedures of cards 373 and 845, in the order they are asked for.
inline constexpr uint16_t kCard373Tributes[3] = {370, 371, 372};
inline constexpr uint16_t kCard845Costs[3] = {737, 756, 800};

// Computer steps that wait for a lucky pick give up after this many tries: with nothing left
// to find, nothing else could change the board while the action runs.
inline constexpr int kComputerPickTries = 64;

namespace DuelAct {
// The first activatable card of the pile table for the side's pile: its CardRef, or 0.
uint32_t FindPileActivation(int side, int pileCode);
// The graveyard cards the banishing procedures of cards 1514-1519 take: 3, 2, 1 or 0.
int ProcedureBanishCount(uint16_t cardIndex);
} // namespace DuelAct

namespace Executor {

ActionBlock& Block();
int Counter();
void SetCounter(int n);
int HandIndex();
uint16_t ActingCard();
bool CancelPressed();
void Say(const String& text);
// The message with its "%s" markers filled with the names of the cards (0: none).
void SayWithNames(int message, uint16_t first, uint16_t second);
// A message with the yes/no popup.
void Ask(int message);
// Writes the zone into the next free tribute field of the pending move word; its index or -1.
int AddTribute(int side, int zone);
bool IsTribute(int side, int zone);
void StartSacrifice(int side, int zone);
void StopEffects();
bool HoveredMonsterZone(int& side, int& zone);
// Ends the action and returns the result.
int End(int result);
void NormalSummonFlag(int side, int n);

// The executor step a card's own procedure starts at (0 for a summon by level).
int ProcedureFirstStep(uint16_t cardId);
// One step of the summon executor past step 0.
int SummonStep(int step, int faceUp, int procedure, int normalSummon);

} // namespace Executor
