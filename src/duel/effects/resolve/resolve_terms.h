#pragma once
#include <cstdint>

#include "duel/effects/preparations/preparation_terms.h"
#include "duel/rules/actions/duel_act.h"
#include "duel/rules/battle/battle_words.h"
#include "duel/rules/chain/chain_link.h"
#include "duel/rules/log/duel_commands.h"
#include "duel/rules/log/duel_log.h"

// The words the resolve handlers are written in. A handler is called once per rules step with
// the step it returned last (128 at the first call); steps count down in the order they run.
// Each handler names its steps in an enum of its own; a code it has no case for ends it.
namespace ResolveTerms {

using PrepareTerms::Computer;
using PrepareTerms::Id;
using PrepareTerms::Other;

// The step word of EffectWork: the low byte the step, the high byte the handler's counter.
inline int Step() { return Duel().resolveWork & 0xFF; }
inline int Counter() { return Duel().resolveWork >> 8; }
inline void SetCounter(int n)
{
    uint16_t& w = Duel().resolveWork;
    w = static_cast<uint16_t>((w & 0x00FF) | (n & 0xFF) << 8);
}
template <class StepEnum>
uint16_t To(StepEnum step)
{
    return static_cast<uint16_t>(step) & 0xFF;
}

// The link's words: its side s, zone Z, the controller, the player its first entry names.
inline int Side(const ChainLink& link) { return link.Side(); }
inline int Zone(const ChainLink& link) { return link.Pile(); }
inline int Controller(const ChainLink& link) { return (link.word[1] ^ link.word[1] >> 14) & 1; }
inline int TargetPlayer(const ChainLink& link) { return link.word[3] & 1; }

// Word 2's result marks.
inline constexpr uint16_t kLinkDestroyed = 1u << 1;
inline constexpr uint16_t kLinkNegated = 1u << 2;
inline constexpr uint16_t kLinkToGraveyard = 1u << 3;
inline constexpr uint16_t kLinkProtected = 1u << 4;
inline bool Negated(const ChainLink& link) { return (link.word[2] & kLinkNegated) != 0; }
inline bool Protected(const ChainLink& link) { return (link.word[2] & kLinkProtected) != 0; }
inline void MarkToGraveyard(ChainLink& link) { link.word[2] |= kLinkToGraveyard; }

// The card still stands where the link was built (and, for the second, face up).
bool InPlace(const ChainLink& link);
bool InPlaceFaceUp(const ChainLink& link);

// Zone masks: bit side * 16 + zone.
inline constexpr uint32_t kMonsterZones = 0x1F;
inline uint32_t MonstersOf(int side) { return kMonsterZones << 16 * (side & 1); }

// Commands for a side.
inline void Cmd(int number, int side, int a = 0, int b = 0, int c = 0) { DuelLog::PushFor(number, side, a, b, c); }
inline void ShuffleDeck(int side) { Cmd(CmdShuffleDeck, side); }
inline void WaitFrames(int side, int frames) { Cmd(CmdWaitFrames, side, frames); }

// Texts shown to a human side only; a computer reads none.
void Tell(int side, int message);
void TellWithName(int side, int message, int cardId);
// The yes/no question of a human, or the computer's fixed answer written for it.
void AskOrAnswer(int side, int message, int cardId, int computerAnswer);
inline bool Yes() { return Duel().popupAnswer != 0; }

// The coin call: a human calls through popup 7 after message 56, a computer at random.
void CallCoin(int side);
// Tosses the coin (command 224 with the call, the face and the zone): true when the call was right.
bool TossCoin(int side, int zone);

// The card's candidates (deck searches, summons); their count.
int Candidates(int side, int cardId);
// The computer's pick among them, made the current entry.
int ComputerPick(int side, uint16_t cardIndex); // below 0: nothing picked
// The entry the selection left current, and where it came from (1 hand, 2 deck).
CardEntry Selected();
inline constexpr int kFromHand = 1;
inline constexpr int kFromDeck = 2;
// Adds the selected card from the deck to the hand and announces it: 1 when it was there.
int AddSelectedFromDeck(int side);
// The same, the card first shown to the other side.
int AddSelectedFromDeckRevealed(int side);
// Special summons the selected candidate from its pile (hand or deck), the position chosen.
void SummonSelected(int side);
// A special summon can begin: a free monster zone and nothing forbids it.
bool CanSpecialSummon(int side);

// Whether a monster zone of the side is occupied, face up, in defence position.
bool Occupied(int side, int zone);
bool FaceUp(int side, int zone);
bool Defence(int side, int zone);
// Turns every face-down monster of the side face up, with its flip effect.
void FlipFaceDownMonsters(const ChainLink& link, int side);

} // namespace ResolveTerms

namespace Resolve {
// Card 1201 set face down in a monster zone answers a handler that targets it: it turns to
// defence position, face up, is shown, and the link is negated. 1 go on, 0 intercepted.
int GuardCard1201(ChainLink& link, int side, int slot);
} // namespace Resolve

// The handlers that loop over both sides, keep their own countdowns and act on the battle.
namespace ResolveTerms {

// The preparation word's low byte is free once the link is built: a countdown or per-side
// permission bits of the handler.
inline int Scratch() { return Duel().prepareWork & 0xFF; }
inline void SetScratch(int n)
{
    uint16_t& w = Duel().prepareWork;
    w = static_cast<uint16_t>((w & 0xFF00) | (n & 0xFF));
}
// The side of a per-side loop whose counter counts sides: the turn player first.
inline int LoopSide() { return (Counter() ^ TurnPlayer()) & 1; }
// Both sides' special-summon permission as bits 0 and 1.
int SummonPermissions();

// The attacker of the attack word the link answers (its low bytes: side, zone); a zone outside
// 0-4 names no monster.
inline int AttackerSide(const ChainLink& link) { return BattleWords::AttackerSideByte(link.Argument()) & 1; }
inline int AttackerZone(const ChainLink& link) { return BattleWords::AttackerZone(link.Argument()); }
inline bool IsMonsterZone(int zone) { return zone >= 0 && zone <= 4; }
// The argument names an attacking monster: a side byte of 0 or 1 (a peer may send any byte)
// and a monster zone.
inline bool ArgNamesAttacker(const ChainLink& link)
{
    return BattleWords::AttackerSideByte(link.Argument()) <= 1 && IsMonsterZone(AttackerZone(link));
}
// The low argument word naming a card: CardUid bits 0-7, side bit 8, zone bits 9-12.
inline int ArgUid(const ChainLink& link) { return link.word[8] & 0xFF; }
inline int ArgWordSide(const ChainLink& link) { return link.word[8] >> 8 & 1; }
inline int ArgWordZone(const ChainLink& link) { return link.word[8] >> 9 & 0xF; }

// Target i where it was chosen (TargetStillInPlace), on side 0 or 1 and in a field zone; the
// second also needs a monster zone.
bool TargetPlace(const ChainLink& link, int i, int& side, int& zone);
inline bool MonsterTarget(const ChainLink& link, int i, int& side, int& zone)
{
    return TargetPlace(link, i, side, zone) && IsMonsterZone(zone);
}

// An attack is under way from its declaration (DuelFlags bit 1) until its damage step (bit 0).
inline bool AttackUnderWay() { return (Duel().duelFlags & 3u) == 2u; }
// A monster in the battle: 0 the attacker, 1 the attack target. held: it sits in the battle
// record, not in its zone; uid: its CardUid when the attack was declared.
struct Participant {
    int side;
    int zone;
    bool held;
    int uid;
};
Participant BattleParticipant(int which);
// The participant still stands in its zone as the same card.
bool StillInZone(const Participant& p);

} // namespace ResolveTerms
