#pragma once
#include <cstdint>

// The words of the cards the rules act on by id outside the effect table (the rules monster list,
// duel/rules/state/rules_monsters.h): what the rule that drives each does, its numbers, costs,
// conditions and what it does after the damage. Names of other cards are in braces ("{954}").
namespace Datagen {

// The card's words, or nullptr when the rules monster list does not name it.
const char* RulesMonsterWords(uint16_t cardId);

} // namespace Datagen
