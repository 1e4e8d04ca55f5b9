#pragma once

// Sentences that say what a general rule of the duel does to a card, beyond the card's own
// effect. Every card a rule reaches prints the rule's one sentence from here, so the cards of one
// rule cannot drift apart; docs/rules.md lists the rules and the cards each one reaches.
namespace Datagen::RuleClause {

// ---- equips, turning face down, the damage step, followers and single cards

// ---- fusion and ritual monsters, summons from the hand or deck, definitions and names

} // namespace Datagen::RuleClause
