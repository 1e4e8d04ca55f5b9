#include "duel/rules/state/target_filters.h"

#include <vector>

#include "duel/rules/chain/chain_link.h"
#include "duel/rules/state/card_db.h"
#include "duel/rules/state/duel_state.h"
#include "duel/rules/state/named_cards.h"
#include "duel/rules/state/slot_access.h"

using namespace SlotAccess;

namespace {

enum class EquipRule : uint8_t { AnyMonster, TypeIs, TypeIsNot, AttributeIs, TargetIs, OwnSide, OtherSide, Card71 };

// The one monster card 71 may be equipped to.
constexpr uint16_t kCard71Target = 277;

struct EquipRuleRow {
    uint16_t equip;
    EquipRule rule;
    uint16_t value; // the type, attribute or target CardId the rule names
};

constexpr EquipRuleRow kEquipRules[] = {
    {71, EquipRule::Card71, 0},       {300, EquipRule::TypeIs, 15},      {1182, EquipRule::TypeIs, 15},
    {1422, EquipRule::TypeIs, 15},    {1550, EquipRule::TypeIs, 15},     {301, EquipRule::AttributeIs, 2},
    {302, EquipRule::TypeIs, 3},      {304, EquipRule::TypeIs, 10},      {305, EquipRule::TypeIs, 10},
    {306, EquipRule::AttributeIs, 1}, {667, EquipRule::AttributeIs, 1},  {307, EquipRule::TypeIs, 11},
    {308, EquipRule::AttributeIs, 3}, {309, EquipRule::TypeIs, 13},      {311, EquipRule::TypeIs, 17},
    {314, EquipRule::TypeIs, 1},      {315, EquipRule::TypeIs, 19},      {316, EquipRule::TargetIs, 61},
    {316, EquipRule::TargetIs, 62},   {316, EquipRule::TargetIs, 1249},  {303, EquipRule::AnyMonster, 0},
    {310, EquipRule::AnyMonster, 0},  {312, EquipRule::AnyMonster, 0},   {313, EquipRule::AnyMonster, 0},
    {320, EquipRule::AnyMonster, 0},  {656, EquipRule::AnyMonster, 0},   {657, EquipRule::AnyMonster, 0},
    {1042, EquipRule::AnyMonster, 0}, {1060, EquipRule::AnyMonster, 0},  {1242, EquipRule::AnyMonster, 0},
    {1257, EquipRule::AnyMonster, 0}, {1258, EquipRule::AnyMonster, 0},  {1313, EquipRule::AnyMonster, 0},
    {1419, EquipRule::AnyMonster, 0}, {1420, EquipRule::AnyMonster, 0},  {1448, EquipRule::AnyMonster, 0},
    {1449, EquipRule::AnyMonster, 0}, {1450, EquipRule::AnyMonster, 0},  {1548, EquipRule::AnyMonster, 0},
    {318, EquipRule::TypeIs, 12},     {321, EquipRule::TypeIs, 2},       {322, EquipRule::TypeIs, 18},
    {323, EquipRule::AttributeIs, 5}, {324, EquipRule::TypeIs, 7},       {962, EquipRule::TypeIs, 7},
    {325, EquipRule::TypeIs, 9},      {326, EquipRule::TypeIs, 16},      {327, EquipRule::TypeIs, 14},
    {650, EquipRule::OwnSide, 0},     {1058, EquipRule::OwnSide, 0},     {651, EquipRule::TargetIs, 365},
    {653, EquipRule::AttributeIs, 4}, {1012, EquipRule::AttributeIs, 4}, {1013, EquipRule::AttributeIs, 6},
    {1046, EquipRule::TypeIsNot, 7},  {1047, EquipRule::TypeIsNot, 7},   {1068, EquipRule::OtherSide, 0},
    {1514, EquipRule::OtherSide, 0},  {1540, EquipRule::TargetIs, 1339},
};

// What a rule looks at: the asking side, the target place, its card, current type (leaving
// out the asking card's own change) and attribute.
struct EquipTarget {
    int askingSide;
    int side;
    int zone;
    int cardId;
    int type;
    int attribute;
    bool heldByAsker; // the asking card is already attached to this monster
};

bool RuleAccepts(DuelState& d, const EquipRuleRow& row, const EquipTarget& t)
{
    switch (row.rule) {
    case EquipRule::AnyMonster: return true;
    case EquipRule::TypeIs: return t.type == row.value;
    case EquipRule::TypeIsNot: return t.type != row.value;
    case EquipRule::AttributeIs: return t.attribute == row.value;
    case EquipRule::TargetIs: return t.cardId == row.value;
    case EquipRule::OwnSide: return t.side == t.askingSide;
    // A card that takes the monster it is attached to keeps it: once the monster has crossed to
    // the card's side, the card still holds it, or the state check would break the card and hand
    // the monster straight back.
    case EquipRule::OtherSide: return t.side != t.askingSide || t.heldByAsker;
    case EquipRule::Card71:
        return t.cardId == kCard71Target && t.side == t.askingSide &&
               d.CountZoneModifiersFromCard(t.side, t.zone, 71) == 0;
    }
    return false;
}

// The occupied, face-up monster zone a place names, or nullptr.
const FieldSlot* FaceUpMonsterAt(DuelState& d, uint16_t place)
{
    if (place >= 0x500)
        return nullptr;
    const FieldSlot& s = d.Slot(place & 1, place >> 8);
    return Occupied(s) && FaceUp(s) ? &s : nullptr;
}

} // namespace

int TargetFilterEquip(const ChainLink& link, uint16_t place)
{
    DuelState& d = Duel();
    const FieldSlot* slot = FaceUpMonsterAt(d, place);
    if (!slot)
        return 0;
    const int askingZone = link.Pile();
    const int key = askingZone <= kPileField ? d.Slot(link.Side(), askingZone).faceUpSerial : 0;
    const int side = place & 1, zone = place >> 8;
    const EquipTarget target{link.Side(),
                             side,
                             zone,
                             CardIdOf(*slot),
                             d.ZoneCardTypeWithKey(side, zone, key),
                             d.MonsterAttribute(side, zone),
                             askingZone <= kPileField && d.FindLinkingZone(link.Side(), askingZone) == place};
    const int equipId = CardIdFromIndex(link.Card());
    for (const EquipRuleRow& row : kEquipRules)
        if (row.equip == equipId && RuleAccepts(d, row, target))
            return 1;
    return 0;
}

namespace TargetFilter {

int Kind5Holder(const ChainLink& link, uint16_t place)
{
    DuelState& d = Duel();
    const FieldSlot* slot = FaceUpMonsterAt(d, place);
    if (!slot || (place & 1) != link.Side())
        return 0;
    int id = CardIdOf(*slot);
    return (id == 730 || id == 1334) && d.SlotModifierValueKind5(place & 1, place >> 8) == kNoZoneKey ? 1 : 0;
}

} // namespace TargetFilter

// Asks the filter of the card in (side, zone) whether it may be attached to (tside, tzone):
// a copying link (kind 5) has its own filter, every other attachment the equip rule.
int DuelState::TestEquipTarget(int side, int zone, int tside, int tzone)
{
    const FieldSlot& own = Slot(side, zone);
    ChainLink link{};
    link.word[0] = CardIndexOf(own.card);
    link.word[1] = static_cast<uint16_t>(zone << 1 | (side & 1));
    link.word[2] = static_cast<uint16_t>(CardUidOf(own.card) << 5);
    uint16_t place = ZoneKey(tside, tzone);
    if (LinkingModifierKind(side, zone) == 5)
        return TargetFilter::Kind5Holder(link, place);
    return TargetFilterEquip(link, place);
}

std::vector<uint16_t> NamedCards::EquipTargetMonsters()
{
    std::vector<uint16_t> ids{kCard71Target};
    for (const EquipRuleRow& row : kEquipRules)
        if (row.rule == EquipRule::TargetIs)
            ids.push_back(row.value);
    return ids;
}
