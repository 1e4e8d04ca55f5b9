#pragma once
#include <cstdint>
#include <span>

// The cards outside the effect table that the rules, the effects and the computer name by id:
// each acts, or is read, by a rule of its own. The data generator reads this list, so each is a
// card of the data whose words say what its rule does (tools/card_id_check.py keeps every id the
// code names in this list or in the effect table).
namespace RulesMonsters {

// How the data makes the card: an effect monster, or a card the rules read as a normal monster
// (a material, a piece of a set, a card another card counts) that keeps that kind.
enum class Kind : uint8_t { Effect, Normal };

struct Entry {
    uint16_t id;
    Kind kind;
    const char* rule; // what the rule does with it, and where
};

std::span<const Entry> List();
// The entry of a card, or nullptr.
const Entry* Find(uint16_t id);

} // namespace RulesMonsters
