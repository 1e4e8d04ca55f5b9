#pragma once
#include <cstddef>
#include <cstdint>

#include "duel/rules/chain/chain_link.h"
#include "duel/rules/state/duel_state.h"

// The logged actions: the verbs with which the rules and card effects change a duel. Each
// only queues duel commands (the state changes when they are played back), raises the
// response options and queues the triggers of the cards that react, in a fixed order. The one
// thing written at once is the LeavingZoneMask, so that a card whose move is logged is not
// taken again nor counted as active before its move is played.

namespace DuelAct {

// The monsters whose battle damage to the opponent queues their own trigger: the battle reads
// each of them as the monster that dealt the damage.
inline constexpr uint16_t kBattleDamageTriggerMonsters[] = {113, 219, 522, 1328, 1511};
inline bool IsBattleDamageTrigger(int id)
{
    for (const uint16_t listed : kBattleDamageTriggerMonsters)
        if (listed == id)
            return true;
    return false;
}

// The cards whose own effect a move from the field to the graveyard queues: the first list
// unless the move is a quiet one, the second also while the card bears no mark, the third for
// any move that reaches the graveyard (from a pile too).
inline constexpr uint16_t kLeaveFieldTriggerCards[] = {47, 303, 310, 312, 313, 320, 573, 1257};
inline constexpr uint16_t kUnmarkedLeaveFieldTriggerCards[] = {461, 1116};
inline constexpr uint16_t kToGraveyardTriggerCards[] = {478, 1042, 1242};
// The cards whose own effect the battle queues when it destroys them (461 and 1116 too, while
// they bear no mark). Besides the equip cards among them, each is a monster the battle destroys.
inline constexpr uint16_t kBattleDestroyedTriggerCards[] = {47,   303,  310,  312,  313,  320,  478,
                                                            573,  1042, 1044, 1108, 1110, 1114, 1115,
                                                            1117, 1119, 1120, 1123, 1242, 1257, 1405};
template <size_t N>
constexpr bool InList(const uint16_t (&list)[N], int id)
{
    for (const uint16_t listed : list)
        if (listed == id)
            return true;
    return false;
}

// One bit per field zone: side * 16 + zone, zones 0-10 (no bit for any other number).
using ZoneMask = uint32_t;
constexpr bool IsFieldZone(int zone) { return zone >= 0 && zone <= kPileField; }
constexpr ZoneMask ZoneBit(int side, int zone) { return IsFieldZone(zone) ? 1u << ((side & 1) * 16 + zone) : 0; }

// MoverFlags of the zone movers.
inline constexpr uint32_t kMoveOtherSide = 1; // the card's side is not the acting side
inline constexpr uint32_t kMoveDestroyed = 2;
inline constexpr uint32_t kMoveNoGraveTriggers = 8;
inline constexpr uint32_t kMoveMaterial = 32;
inline constexpr uint32_t kMoveTribute = 4096;
inline constexpr uint32_t kMoveBanish = 0x10000;      // banished instead of the graveyard
inline constexpr uint32_t kMoveToOtherSide = 0x20000; // to the other side's (not the owner's) place

// LeaveFieldWord: the event value of a card that leaves the field.
constexpr uint32_t LeaveFieldWord(const FieldSlot& s, int side, int zone, uint32_t flags, int destination)
{
    return CardUidOf(s.card) | static_cast<uint32_t>(side & 1) << 8 | static_cast<uint32_t>(zone & 15) << 9 |
           static_cast<uint32_t>(s.state & kSlotDefence) << 13 | (flags & kMoveDestroyed) << 13 |
           static_cast<uint32_t>(s.state >> 1 & 1) << 16 | static_cast<uint32_t>((side ^ flags) & 1) << 17 |
           static_cast<uint32_t>(destination & 15) << 18 | (flags >> 3 & 1) << 22;
}

// ZoneCardWord: the event value of a face or position change, as the card ends.
constexpr uint16_t ZoneCardWord(CardEntry card, int side, int zone, int defenceAfter, int faceUpAfter)
{
    return static_cast<uint16_t>(CardUidOf(card) | (side & 1) << 8 | (zone & 15) << 9 | (defenceAfter & 1) << 13 |
                                 (faceUpAfter & 1) << 14);
}

// The event value of a life-point change (effect damage, a gain): the side and the amount logged.
constexpr uint32_t SideAmountWord(int side, uint16_t amount) { return static_cast<uint32_t>(side & 1) << 16 | amount; }

// The event value of a draw: the other side above the drawing side.
constexpr uint32_t DrawWord(int side)
{
    return static_cast<uint32_t>((side ^ 1) & 1) << 16 | static_cast<uint32_t>(side & 1);
}

// The event value of an attachment: the target's zone word above the source's.
constexpr uint32_t AttachWord(uint16_t target, uint16_t source) { return static_cast<uint32_t>(target) << 16 | source; }

// The actor of a move: the acting ChainLink, or a record of its leading shape.
inline ChainLink Actor(int side, uint16_t cardIndex)
{
    ChainLink link{};
    link.word[0] = cardIndex;
    link.word[1] = static_cast<uint16_t>(side & 1);
    return link;
}
inline int ActingSide(const ChainLink& actor) { return (actor.word[1] ^ actor.word[1] >> 14) & 1; }
inline uint16_t SourceCard(const ChainLink& actor) { return actor.word[0] & 0xFFF; }

// --- zone card movement (results: 1 when the zone was moved; masks of every zone moved)

ZoneMask MoveZoneMask(const ChainLink& actor, ZoneMask mask, int destination, uint32_t flags);
ZoneMask SendZonesToGraveyard(const ChainLink& actor, ZoneMask mask);
int SendZoneToGraveyard(const ChainLink& actor, int side, int zone);
ZoneMask DestroyZoneMask(int actingSide, uint16_t source, ZoneMask mask);
int DestroyZoneCard(int side, int zone, int otherSide, uint16_t source);
int DestroyZoneCardFlags10(const ChainLink& actor, int side, int zone);
int SendZoneCardToGraveyard(const ChainLink& actor, int side, int zone);
int SendZoneCardToGraveyardBy(int side, int zone, int otherSide, uint16_t source);
int SendZoneToGraveyardByRule(int side, int zone);
int SendMaterialToGraveyard(int side, int zone);
int BanishZoneCard(const ChainLink& actor, int side, int zone, uint32_t flags);
int BanishZoneCardBySide(int side, int zone, uint32_t flags);
int ReturnZoneCardToHand(const ChainLink& actor, int side, int zone);
int ReturnZoneCardToHandBy(int side, int zone, int otherSide, uint16_t source);
ZoneMask ReturnZoneMaskToHand(const ChainLink& actor, ZoneMask mask);
int ReturnZoneCardToDeck(const ChainLink& actor, int side, int zone);
ZoneMask ReturnZoneMaskToDeck(const ChainLink& actor, ZoneMask mask);
int SendZoneCardToOtherDeck(const ChainLink& actor, int side, int zone);
int MoveZoneCardToPile(const ChainLink& actor, int side, int zone, int destinationSide, int destination);
// The battle record copies (0 attacker, 1 defender) of the battle sequence.
int DestroyByBattle(int side, int zone, const FieldSlot& record, int byOpponent, uint32_t eventValue);
// Where DestroyByBattle sends the record's card, as its event names it: the banished cards while
// 1107 is face up, and a token (which leaves no card behind) as banished too.
int BattleDestroyDestination(const FieldSlot& record);
int SendBattleRecordToGraveyard(const ChainLink& actor, int which);
int BanishBattleRecord(const ChainLink& actor, int which, uint32_t flags);

// Steps of the zone mover.
ZoneMask FilterZoneMask(const ChainLink& actor, ZoneMask mask, int destroyed);
int CanMoveZoneCard(const ChainLink& actor, int side, int zone, int destroyed);
void MarkZoneLeaving(int side, int zone, int destroyed, uint16_t source);
int MoveZoneCard(int side, int zone, int destination, uint32_t flags, uint16_t source);
void QueueLeaveFieldTriggers(uint32_t leaveWord, const FieldSlot& slot);
void MoveDependentCards(const FieldSlot& slot, int side, int zone, uint32_t flags);

// --- life points, draws, flags, modifiers, faces and positions

void LoseLifePoints(int side, int amount);
void LoseLifePointsQuiet(int side, int amount);
void DealEffectDamage(int side, int amount);
void DealBattleDamage(int damagedSide, int amount, const BattleRecord& dealer, const BattleRecord& own);
void GainLifePoints(int side, int amount);
void DrawCards(int side, int n);
void DrawCardsEx(int side, int n, int reveal);
void SetGlobalFlag(int bit, int value);
void SetSideFlag(int side, int bit, int value);
void SetZoneFlag(int side, int zone, int bit, int value);
int AddZoneModifier(int side, uint16_t a, uint16_t b, uint16_t c);
int LogCommand134(int side, uint16_t a, uint16_t b, uint16_t c);
int AddSideModifier(int side, uint16_t value, uint16_t kindWord);
void ShowCard(int side, uint16_t cardIndex, int location);
void LogCardCommand114(int side, int pile, uint16_t cardIndex, int uid);
void AnnounceCard(int side, uint16_t cardIndex);
void RevealCard(int side, uint16_t cardIndex);
int FlipCard(int side, int zone, int flipTrigger, uint16_t source);
int FlipFaceUpObj(const ChainLink& link, int side, int zone, int flipTrigger);
void FlipZoneCard(int side, int zone, int b);
int ChangePosition(int side, int zone, int toggleFace, int flipTrigger, int mark);
int ChangePositionChecked(int side, int zone, int toggleFace, int flipTrigger, uint16_t source);
int ChangePositionCheckedObj(const ChainLink& link, int side, int zone, int toggleFace, int flipTrigger);
int TurnFaceDownDefence(int side, int zone, uint16_t source);

// --- pile card movement

int ReturnHandCardToDeck(int side, int handIndex, int onTop);
int ReturnGraveyardCardToDeck(int side, int uid, int onTop);
void DiscardHandCard(int side, CardEntry entry, int flag);
void BanishHandCard(int side, CardEntry entry, int c);
int DiscardHandCardEntry(int side, int handIndex, CardEntry entry, int flag);
int DiscardHandCardAt(int side, int handIndex, int flag);
int DiscardHandCardAtChecked(int side, int handIndex);
int AddGraveyardCardToHand(int side, CardEntry entry);
int ReturnGraveyardCardToHand(const ChainLink& link, int side, CardEntry entry);
int AddGraveyardCardToOpponentHand(const ChainLink& link, int side, CardEntry entry);
int BanishGraveyardCard(int side, CardEntry entry, int flag);
int AddDeckCardToHand(int side, int cardId);
void MillDeck(int side, int n, int flag);
void BanishDeckTop(int side, int n);
int SendDeckCardsByIdToGraveyard(int side, int cardId, int all, int flag);
int BanishDeckCardsById(int side, int cardId, int all, int flag);
int DestroyPileCard(int side, int pile, int index, CardEntry entry, int flag);
int SendHandCardTo(int side, int handIndex, CardEntry entry, int flag);
int DestroyDeckCard(int side, int deckIndex, int flag);
int DestroyExtraDeckCard(int side, int extraIndex, int flag);
void LogSelectedCards108(int side);
void ShuffleHand(int side);

// --- links, control and zone-to-zone moves (zone words: zone << 8 | side)

void AttachWithKind(int side, uint16_t source, uint16_t target, int kind);
void AttachToZone(int side, uint16_t source, uint16_t target);
void MoveZoneCardTo(uint16_t source, uint16_t target);
int DetachFromZone(int side, int zone, uint16_t zoneWord, int flag);
int SlotModifierCommand135(int side, int zone, int cardId, int flag);
int SideModifierCommand135(int side, int cardId, int flag);
void DetachFromAllMonsters(int side, int zone);
void SetModifierEntry(int side, int slot, int index);
int ConvertControlLinks(int side, int zone);
void CheckEquipTargets(int side, int zone);
void DestroyAttachedCards(int side, int zone, int flag);
void DestroyKind5Sources(int side, int zone);
int ApplyControlChange(int side, int zone);
int MoveMonsterToEmptyZone(uint16_t source, uint16_t target);
int SwapZoneCards(int side, uint16_t a, uint16_t b);
void AfterControlChange(uint16_t from, uint16_t to);
void MoveCardCommand144(int side, int pile, int uid, int side2, int zone2, int e, int f);
int MoveDeckCardByIdCommand144(int side, int cardId, int zone);
int PlaceHandSpell(int side, int handIndex, int c);
void ShuffleSetMonsters(int side, ZoneMask mask);

} // namespace DuelAct
