#include "support/catalogue_cards.h"

#include <gtest/gtest.h>

#include <map>
#include <vector>

#include "writers/card_db_writer.h"

namespace TestSupport {

namespace {

const std::map<uint16_t, Datagen::CatalogueCard>& Catalogue()
{
    static const std::map<uint16_t, Datagen::CatalogueCard> cards = [] {
        std::map<uint16_t, Datagen::CatalogueCard> byId;
        for (const Datagen::CatalogueCard& card : Datagen::CardCatalogue(Datagen::Options{}))
            if (card.id != 0)
                byId[card.id] = card;
        return byId;
    }();
    return cards;
}

// The property word's fields, as the card database writer packs them.
MonsterSpec MonsterOf(uint32_t prop)
{
    MonsterSpec spec;
    spec.def = static_cast<int>(prop & 0x1ff) * 10;
    spec.atk = static_cast<int>(prop >> 9 & 0x1ff) * 10;
    spec.frame = static_cast<int>(prop >> 18 & 0x3);
    spec.type = static_cast<int>(prop >> 20 & 0x1f);
    spec.level = static_cast<int>(prop >> 25 & 0xf);
    spec.attribute = static_cast<int>(prop >> 29 & 0x7);
    return spec;
}

} // namespace

const Datagen::CatalogueCard& CatalogueCardOf(uint16_t id)
{
    static const Datagen::CatalogueCard none{};
    const auto it = Catalogue().find(id);
    if (it == Catalogue().end())
        ADD_FAILURE() << id << " is not generated";
    return it == Catalogue().end() ? none : it->second;
}

ScenarioCard DataCard(uint16_t id)
{
    const Datagen::CatalogueCard& card = CatalogueCardOf(id);
    ScenarioCard out;
    out.id = id;
    switch (card.kind) {
    case Datagen::CardKind::Spell: out.kind = ScenarioCard::Kind::Spell, out.magicKind = card.magicKind; break;
    case Datagen::CardKind::Trap: out.kind = ScenarioCard::Kind::Trap, out.magicKind = card.magicKind; break;
    default: out.kind = ScenarioCard::Kind::Monster, out.monster = MonsterOf(card.prop); break;
    }
    const MonsterSpec& m = out.monster;
    if (out.kind == ScenarioCard::Kind::Monster &&
        Writers::MonsterProp(m.type, m.level, m.attribute, m.atk, m.def, m.frame) != card.prop)
        ADD_FAILURE() << id << ": the property word has fields a scenario card cannot carry";
    return out;
}

ScenarioSetup& WithDataCard(ScenarioSetup& setup, uint16_t id)
{
    const ScenarioCard card = DataCard(id);
    switch (card.kind) {
    case ScenarioCard::Kind::Spell: return setup.Spell(id, card.magicKind);
    case ScenarioCard::Kind::Trap: return setup.Trap(id, card.magicKind);
    case ScenarioCard::Kind::Monster: return setup.Monster(id, card.monster);
    }
    return setup;
}

namespace {

std::set<uint16_t>& RegisteredRows()
{
    static std::set<uint16_t> ids;
    return ids;
}

} // namespace

const std::set<uint16_t>& CardsWithRows() { return RegisteredRows(); }

CardRowsRegistration::CardRowsRegistration(std::initializer_list<uint16_t> ids)
{
    for (uint16_t id : ids)
        Add(id);
}

void CardRowsRegistration::Add(uint16_t id) { RegisteredRows().insert(id); }

} // namespace TestSupport
