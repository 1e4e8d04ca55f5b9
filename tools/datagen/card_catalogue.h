#pragma once
#include <cstdint>
#include <span>
#include <vector>

#include "datagen/content.h"

// Which cards the generated database holds and what each one is: every card id the program
// names, each with the kind its effect, its fusion or ritual row and the computer's tables
// expect, then plain monsters up to the database's size; the ids the rules' tables name beyond
// those take the places of plain monsters.
namespace Datagen {

inline constexpr int kCardRecords = 1116;

enum class CardKind : uint8_t { Normal, Effect, Fusion, Ritual, Spell, Trap };

struct CatalogueCard {
    uint16_t id = 0;
    CardKind kind = CardKind::Normal;
    int magicKind = 0;   // spells and traps
    int ritualLevel = 0; // ritual monsters: the level their spell asks for
    uint32_t prop = 0;   // the property word
    uint16_t packs = 0;  // pack mask
};

// The records in CardIndex order; record 0 is no card. Stats, types, attributes and packs
// come from the seed.
std::vector<CatalogueCard> CardCatalogue(const Options& options);

// An effect card the rules read in one place, and the place.
struct RulesReading {
    uint16_t id;
    const char* where;
};
// The effect cards the rules read where only a monster can be, beyond the lists the rules hold
// as data (their battle trigger monsters): each is generated as an effect monster.
std::span<const RulesReading> MonstersByRules();
// The effect cards the rules read face up on the field while their effect lasts, beyond the
// rules' state-check list and the cards whose resolve row does nothing: each spell or trap of
// them is generated as one that stays on the field.
std::span<const RulesReading> StaysByRules();
// The effect cards the battle queues from the graveyard when it destroys them: each is generated
// as an effect monster.
std::span<const RulesReading> DestroyedByBattleMonsters();
// Monsters the rules summon from the hand by their own procedure; their own numbers' stream.
std::span<const RulesReading> ProcedureSummonMonsters();
// Effect cards the chain's answers read as traps.
std::span<const RulesReading> TrapsByRules();
// Effect cards the rules let a player use only face up in a spell and trap zone: continuous spells.
std::span<const RulesReading> ContinuousSpellsByRules();
// Whether the rules read the card as a monster (the lists above and the rules' own).
bool ReadAsMonster(uint16_t id);
// Whether the rules read the card face up on the field while its effect lasts: the list above,
// the rules' state-check cards and the cards whose resolve row does nothing.
bool ReadOnTheField(uint16_t id);

// The card ids the rules' own tables name: the cards effects draw their candidates from by id
// and the ones they leave out, the pairs of one name, the monsters the equip rules name, the
// state checks' cards and the rules monster list (duel/rules/state/rules_monsters.h), ascending.
// Each is a card of the data.
std::vector<uint16_t> RulesTableIds();

// Whether the card has a record in the effect table.
bool IsEffectCard(uint16_t id);
// The cards the computer's own tables activate, ascending.
std::vector<uint16_t> ComputerTableCards();

} // namespace Datagen
