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
    uint16_t flag; // the end phase asks a human before it uses the card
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

// The summon executor's steps, kept in the high byte of the action block's step word. Each
// card's own procedure has a decade of its own; a summon by level uses the first two.
enum SummonExecutorStep : int {
    kSummonStart = 0,
    // Tributes chosen by the side: two, or one.
    kTwoTributesAsk = 1,
    kTwoTributesAnswer = 2,
    kFirstOfTwoTributes = 3,
    kBetweenTributes = 4,
    kSecondOfTwoTributes = 5,
    kOneTributeAsk = 10,
    kOneTribute = 11,
    kPlaceSummoned = 15,
    // Cards 55, 56 and 66: one tribute the card's filter accepts.
    kCard55Prompt = 20,
    kCard55Pick = 21,
    // Card 373: its three named tributes in order.
    kCard373Prompt = 30,
    kCard373Pick = 31,
    // Card 845: its three named cards paid from the hand or the field.
    kCard845Prompt = 40,
    kCard845Pay = 41,
    kCard845Room = 42,
    // Cards 1514-1519: graveyard cards banished, or own monsters under card 1551.
    kBanishPrompt = 50,
    kBanishOpenSelection = 51,
    kBanishFromGraveyard = 52,
    kBanishPaid = 53,
    kBanishOwnMonster = 55,
    // Card 1257: its two tributes, the first of cards 1410 or 1412.
    kCard1257Prompt = 80,
    kCard1257FirstPick = 81,
    kCard1257SecondPrompt = 82,
    kCard1257SecondPick = 83,
    // Card 1250: summoned without tributes when the side agrees.
    kCard1250Ask = 90,
    kCard1250Answer = 91,
};

// The steps of an activation from the hand.
enum HandActivationStep : int {
    kHandActivationPlace = 0,
    kHandActivationPlaced = 1,
    kHandActivationQueue = 2,
};

namespace DuelAct {
// The first activatable card of the pile table for the side's pile: its CardRef, or 0.
uint32_t FindPileActivation(int side, int pileCode);
// The graveyard cards the banishing procedures of cards 1514-1519 take: 3, 2, 1 or 0.
int ProcedureBanishCount(uint16_t cardIndex);
} // namespace DuelAct

namespace Executor {

ActionBlock& Block();
// The procedures' counter: the low byte of the block's location word.
int Counter();
void SetCounter(int n);
// The acting card's hand index: the block's index byte.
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
// Marks every tribute field of the pending move word unused.
void ClearTributes();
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
