#pragma once

// Sentences that say what a general rule of the duel does to a card, beyond the card's own
// effect. Every card a rule reaches prints the rule's one sentence from here, so the cards of one
// rule cannot drift apart; docs/rules.md lists the rules and the cards each one reaches.
namespace Datagen::RuleClause {

// ---- equips, turning face down, the damage step, followers and single cards

// The state checks after every step judge each equip card against its own equip rule: once its
// monster has left the field, is face down or no longer fits, the card goes to the graveyard. The
// equip spells and traps say so in their use sentence (a clause after "; ").
inline constexpr const char* kEquipGoes =
    "it stays on the field, equipped to its monster, and goes to the graveyard when that monster leaves the "
    "field, is turned face down or no longer fits what this card may be equipped to.";
// What makes a monster stop fitting, by the kind of equip rule that can stop holding.
inline constexpr const char* kEquipControl = "Should control of the monster change, this card goes to the graveyard.";
inline constexpr const char* kEquipAttribute =
    "Should the monster's attribute change so that it no longer fits, this card goes to the graveyard.";
inline constexpr const char* kEquipType =
    "Should the monster's type change so that it no longer fits, this card goes to the graveyard.";
// A monster card standing as an equip in a spell and trap zone is bound to its monster as well.
inline constexpr const char* kEquipMonsterGoes =
    "Standing as an equip, it goes to the graveyard when the monster it equips leaves the field (a return to the "
    "hand too) or is turned face down.";

// A monster turned face down loses its counters, its turn count and the marks other cards set on
// it; turned face up again it does not get them back.
inline constexpr const char* kFaceDownClears =
    "A monster turned face down loses such marks and counts for good: turned face up again, it starts with none.";

// The battle's reactions set after the damage calculation: an attack stopped before it sets none.
inline constexpr const char* kAfterDamage =
    "This comes after the damage calculation: an attack stopped before then does none of it.";

// Only the summoner's own face-up 954 lets the group be summoned; a destroyed 954 takes every
// face-up one of them along, on both sides, and leaves the face-down ones.
inline constexpr const char* kFollows954 =
    "Only while your own {954} is face up on the field can {726}, {727}, {728} and {766} be summoned; when a "
    "{954} is destroyed (an effect that sends it from the field to the graveyard destroys it too), every face-up "
    "{726}, {727}, {728} and {766} on the field, on both sides, is destroyed with it, and a face-down one stays.";

// A monster's own summon is a summon face up: offered as a set, it comes face up in defence.
inline constexpr const char* kOwnSummonSet = "Its own summon offered under SET brings it face up in defence position.";

// Life points stop at 65535: a gain past it is lost.
inline constexpr const char* kLifeCap = "Life points stop at 65535: what a gain would add past that is lost.";

// 688 turns every gain and loss round, the losses too (a value a card sets is neither); the gain
// 657 gives for a battle is added after the reversal and stays a gain.
inline constexpr const char* kReversal =
    "Until the end of the turn, every gain and loss of ATK and DEF counts the other way round: a gain becomes a loss "
    "and a loss a gain. The gain {657} gives for a battle is not turned.";

// ---- fusion and ritual monsters, summons from the hand or deck, definitions and names

} // namespace Datagen::RuleClause
