#pragma once

// Sentences that say what a general rule of the duel does to a card, beyond the card's own
// effect. Every card a rule reaches prints the rule's one sentence from here, so the cards of one
// rule cannot drift apart; docs/rules.md lists the rules and the cards each one reaches.
namespace Datagen::RuleClause {

// ---- equips, turning face down, the damage step, followers and single cards

// ---- fusion and ritual monsters, summons from the hand or deck, definitions and names

// A "%" stands for what the card's own rows fill in, names as "{id}".

// How a fusion monster is made: "%" its materials; every fusion may take one stand-in.
inline constexpr const char* kFusionMaterials = "Fusion monster: summoned from the extra deck by fusing %.";
inline constexpr const char* kFusionStandIn = "Any one of them may be replaced by %, one such card in each fusion.";
// A fusion monster whose row names no material.
inline constexpr const char* kFusionWithoutMaterials =
    "Fusion monster: no fusion names its materials, so it can never be summoned.";
// How a ritual monster is made: "%" its ritual spell.
inline constexpr const char* kRitualSpell = "Ritual monster: summoned from your hand by %, tributing ";

// Where a card goes instead: a fusion monster never enters a hand.
inline constexpr const char* kFusionToExtraDeck =
    "A fusion monster it would send to a hand goes to its owner's extra deck instead.";

// Who may come: a summon from the hand or deck takes only what could be normal summoned.
inline constexpr const char* kOnlyNormalSummonable =
    "It summons only monsters that can be normal summoned: no "
    "fusion or ritual monster, nor one that cannot be normal summoned.";
// The summons that let 954's followers in beside them.
inline constexpr const char* kFollowersOf954Too =
    "While the summoning player has a face-up {954}, {726}, {727}, {728} and {766} may come too.";

// Definitions: "%" the fusion and ritual monsters the rules count as effect monsters.
inline constexpr const char* kEffectMonstersCount = "Effect monsters here include the fusion and ritual monsters %.";

// Names: "%" the card that bears the same name.
inline constexpr const char* kBearsTheNameOf = "It bears the same name as %.";
// A card that acts on a name the player chooses: "%" every pair.
inline constexpr const char* kChosenNamePairs = "Cards that bear one name count as that name: %.";

// Another card's effect that counts this one, said as that card's.
inline constexpr const char* kEffectReachesIt = "The effect of % reaches it: ";

} // namespace Datagen::RuleClause
