#pragma once
#include <cstdint>
#include <vector>

#include "datagen/content.h"

// Which cards the generated database holds and what each one is: every card id the program
// names, each with the kind its effect, its fusion or ritual row and the computer's tables
// expect, then plain monsters up to the database's size.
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

// Whether the card has a record in the effect table.
bool IsEffectCard(uint16_t id);
// The cards the computer's own tables activate, ascending.
std::vector<uint16_t> ComputerTableCards();

} // namespace Datagen
