#pragma once
#include <cstdint>

#include "duel/rules/chain/chain_link.h"
#include "duel/rules/state/duel_state.h"

// What a side may do now: normal summon or set a hand monster, summon one by its own
// procedure, activate a card from the field or the hand, queue a trigger, respond at all.
// The tests log nothing; a refusal of the local side sets the duel help topic that says why.
// The procedure summons and the activation layers are DuelState members (duel_state.h).

// Action kinds a normal summon test offers.
inline constexpr int kOfferNormalSummonBit = 0x1;
inline constexpr int kOfferSetBit = 0x10;
inline constexpr int kOfferProcedureBits = 0xC00; // procedure summon and procedure set

// CardLocation bits of a test link (word 1) beyond the side and the pile.
inline constexpr uint16_t kLocationEventMask = 0x3F << 6; // the response option kind answered
inline constexpr uint16_t kLocationFaceUpTest = 1u << 12;
inline constexpr uint16_t kLocationSourceBits = 3u << 12;
inline constexpr uint16_t kLocationByNonController = 1u << 14;

// The normal summon (bit 0x1) and set (bit 0x10) of a hand monster, or 0.
int CanNormalSummon(int side, uint16_t cardIndex);

namespace Card {
// 1, 2 or 3: a card answers only a link of its own speed or lower.
int SpellSpeed(uint16_t cardIndex);
// The speed of a monster's effect, by CardId: 2 for the monsters that answer in either turn.
int MonsterSpellSpeed(int cardId);
// The cards of speed 1 whose conditions name the phase they are used in, which the turn
// player's main phase would otherwise be.
bool KeepsItsOwnPhase(int cardId);
} // namespace Card

// 1 when at least n of the side's hand cards can pay a discarding cost: the first copy of the
// excluded card does not count, nor cards that the flags leave out (monsters only, CardType 22
// only), spells while card 1180 is face up, or a card that card 762 holds.
int HasEnoughMatchingHandCards(int side, int n, uint16_t excluded, int monstersOnly, int type22Only);

// Test links.
// A link of a card at (pile, side): card, location and the uid in the argument byte.
ChainLink MakeTestLink(uint16_t cardIndex, int side, int pile, CardUid uid);
inline int LinkActingSide(const ChainLink& link) { return (link.word[1] ^ link.word[1] >> 14) & 1; }
inline int LinkEventKind(const ChainLink& link) { return link.word[1] >> 6 & 0x3F; }
