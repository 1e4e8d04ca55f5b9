#include "support/synthetic_cards.h"

#include <gtest/gtest.h>

#include "duel/rules/state/card_db.h"

namespace TestSupport {

namespace {

CardDbContent BlankContent()
{
    CardDbContent c = CardDbContent::Default();
    for (uint16_t& id : c.ids)
        id = 0;
    return c;
}

} // namespace

SyntheticCards::SyntheticCards(int language)
    : language_(language), content_(BlankContent()), files_(WriteCardDbFiles(content_, language))
{
    Reload();
}

// Every base id takes two indices: a variant (its id plus 2000) always sits right after its
// base card, where the database looks for it.
uint16_t SyntheticCards::IndexFor(uint16_t id)
{
    if (auto it = indexById_.find(id); it != indexById_.end())
        return it->second;
    uint16_t base = id >= 2000 ? static_cast<uint16_t>(id - 2000) : id;
    auto it = indexById_.find(base);
    uint16_t baseIndex = it != indexById_.end() ? it->second : 0;
    if (baseIndex == 0) {
        if (size_t{nextIndex_} + 1 >= content_.ids.size()) {
            ADD_FAILURE() << "the synthetic database is full";
            return 0;
        }
        baseIndex = nextIndex_;
        nextIndex_ = static_cast<uint16_t>(nextIndex_ + 2);
        indexById_[base] = baseIndex;
        content_.ids[baseIndex] = base;
    }
    uint16_t index = id >= 2000 ? static_cast<uint16_t>(baseIndex + 1) : baseIndex;
    indexById_[id] = index;
    content_.ids[index] = id;
    return index;
}

uint16_t SyntheticCards::Card(uint16_t id, uint32_t prop)
{
    uint16_t index = IndexFor(id);
    content_.props[index] = prop;
    Reload();
    return index;
}

uint16_t SyntheticCards::Monster(uint16_t id, const MonsterSpec& s)
{
    return Card(id, MonsterProp(s.type, s.level, s.attribute, s.atk, s.def, s.frame));
}

uint16_t SyntheticCards::Spell(uint16_t id, int magicKind) { return Card(id, SpellProp(magicKind)); }
uint16_t SyntheticCards::Trap(uint16_t id, int magicKind) { return Card(id, TrapProp(magicKind)); }
uint16_t SyntheticCards::Plain(const MonsterSpec& spec) { return Monster(nextPlainId_++, spec); }

uint16_t SyntheticCards::IndexOf(uint16_t id) const
{
    auto it = indexById_.find(id);
    return it == indexById_.end() ? 0 : it->second;
}

void SyntheticCards::Dialogs(std::map<uint32_t, std::string> texts)
{
    content_.dialog = std::move(texts);
    Reload();
}

void SyntheticCards::Reload()
{
    files_.Files() = WriteCardDbFiles(content_, language_);
    CardDb::Unload();
    EXPECT_EQ(CardDb::Load(language_), 0);
}

CardEntry Board::NextEntry(int owner, uint16_t index)
{
    int& serial = nextSerial_[owner & 1];
    CardEntry e = index | static_cast<CardEntry>(owner & 1) << 12 | static_cast<CardEntry>(serial & 0x7F) << 24;
    ++serial;
    return e;
}

CardEntry Board::Monster(int side, int zone, uint16_t index, bool faceUp, bool defence)
{
    CardEntry e = NextEntry(side, index);
    duel_.PlaceMonster(side, zone, e, defence ? 1 : 0, faceUp ? 1 : 0);
    return e;
}

CardEntry Board::SpellTrap(int side, int zone, uint16_t index, bool faceUp)
{
    CardEntry e = NextEntry(side, index);
    duel_.PlaceSpellTrap(side, zone, e, faceUp ? 1 : 0);
    return e;
}

CardEntry Board::ToPile(int side, int pile, uint16_t index, int owner)
{
    CardEntry e = NextEntry(owner < 0 ? side : owner, index);
    PileRef p = duel_.Pile(side, pile);
    if (*p.count >= p.capacity) {
        ADD_FAILURE() << "pile " << pile << " is full";
        return 0;
    }
    p.entries[(*p.count)++] = e;
    return e;
}

void Board::Link(int side, int zone, int srcSide, int srcZone, int kind, int value)
{
    EXPECT_EQ(duel_.AddSlotModifier(ZoneKey(side, zone), ZoneKey(srcSide, srcZone), ModifierKindWord(kind, value)), 0);
}

void Board::CardValue(int side, int zone, uint16_t source, int kind, int value, int duration)
{
    EXPECT_EQ(duel_.AddSlotModifier(ZoneKey(side, zone), source, ModifierKindWord(kind, value, duration)), 0);
}

} // namespace TestSupport
