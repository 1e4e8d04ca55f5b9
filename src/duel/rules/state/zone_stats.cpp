#include <algorithm>
#include <tuple>
#include <utility>
#include <vector>

#include "duel/rules/state/card_db.h"
#include "duel/rules/state/duel_state.h"
#include "duel/rules/state/field_census.h"
#include "duel/rules/state/named_cards.h"
#include "duel/rules/state/rules_utils.h"
#include "duel/rules/state/slot_access.h"

using namespace SlotAccess;

namespace {

// ---------------------------------------------------------------- tables

// Field cards 329-334: the ATK and DEF change for a monster of each CardType 0-23.
constexpr int16_t kFieldTypeBonus[6][24] = {
    {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 200, 200, 200, 200, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},       // 329
    {0, 0, 200, 0, 0, 0, 200, 0, 0, 200, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},         // 330
    {0, 200, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 200, 0, 0, 200, 0, 0, 0, 0},         // 331
    {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 200, 0, 0, 200, 0, 0, 0, 0, 0, 0, 0, 0},           // 332
    {0, 0, 0, 0, -200, 200, 0, -200, 200, 0, 0, 0, 0, 0, 200, 0, 0, 0, 0, 200, 0, 0, 0, 0}, // 333
    {0, 0, 0, 200, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, -200, 200, 0, 0, 0, 0, 0},        // 334
};

// Field cards 1125-1130: a set flag for an attribute 0-7 gives ATK +500 and DEF -400.
constexpr int16_t kFieldAttribute[6][8] = {
    {0, 0, 0, 0, 0, 1, 0, 0}, // 1125
    {0, 0, 0, 1, 0, 0, 0, 0}, // 1126
    {0, 0, 0, 0, 1, 0, 0, 0}, // 1127
    {0, 0, 0, 0, 0, 0, 1, 0}, // 1128
    {0, 1, 0, 0, 0, 0, 0, 0}, // 1129
    {0, 0, 1, 0, 0, 0, 0, 0}, // 1130
};

// [0] a CardId, [a] the ATK change per active copy for a monster of attribute a.
constexpr int16_t kAttributeBonus[6][8] = {
    {491, 500, -400, 0, 0, 0, 0, 0}, {627, -400, 500, 0, 0, 0, 0, 0}, {523, 0, 0, 500, -400, 0, 0, 0},
    {597, 0, 0, -400, 500, 0, 0, 0}, {526, 0, 0, 0, 0, 500, -400, 0}, {608, 0, 0, 0, 0, -400, 500, 0},
};

enum class EquipCondition : uint8_t { None, Type, Attribute, MonsterId };

struct EquipBonusRow {
    uint16_t equip;
    EquipCondition condition;
    uint16_t value; // the type, attribute or monster CardId the condition names
    int16_t atk;
    int16_t def;
};

constexpr EquipBonusRow kEquipBonus[] = {
    {300, EquipCondition::Type, 15, 300, 300},       {302, EquipCondition::Type, 3, 300, 300},
    {304, EquipCondition::Type, 10, 300, 300},       {307, EquipCondition::Type, 11, 300, 300},
    {309, EquipCondition::Type, 13, 300, 300},       {311, EquipCondition::Type, 17, 300, 300},
    {314, EquipCondition::Type, 1, 300, 300},        {315, EquipCondition::Type, 19, 300, 300},
    {318, EquipCondition::Type, 12, 300, 300},       {321, EquipCondition::Type, 2, 300, 300},
    {322, EquipCondition::Type, 18, 300, 300},       {324, EquipCondition::Type, 7, 300, 300},
    {325, EquipCondition::Type, 9, 300, 300},        {326, EquipCondition::Type, 16, 300, 300},
    {327, EquipCondition::Type, 14, 300, 300},       {306, EquipCondition::Attribute, 1, 400, -200},
    {301, EquipCondition::Attribute, 2, 400, -200},  {308, EquipCondition::Attribute, 3, 400, -200},
    {1012, EquipCondition::Attribute, 4, 400, -200}, {323, EquipCondition::Attribute, 5, 400, -200},
    {1013, EquipCondition::Attribute, 6, 400, -200}, {303, EquipCondition::None, 0, 1000, 0},
    {305, EquipCondition::Type, 10, 700, 0},         {310, EquipCondition::None, 0, 500, 0},
    {650, EquipCondition::None, 0, 500, 0},          {312, EquipCondition::None, 0, 0, 800},
    {313, EquipCondition::None, 0, 700, 700},        {316, EquipCondition::MonsterId, 61, 500, 0},
    {316, EquipCondition::MonsterId, 62, 500, 0},    {316, EquipCondition::MonsterId, 1249, 500, 0},
    {320, EquipCondition::None, 0, 700, 0},          {653, EquipCondition::Attribute, 4, 700, 0},
    {657, EquipCondition::None, 0, 300, 300},        {667, EquipCondition::Attribute, 1, 700, 0},
    {1042, EquipCondition::None, 0, 500, 500},       {1058, EquipCondition::None, 0, -500, -500},
    {1182, EquipCondition::Type, 15, 700, 0},        {1242, EquipCondition::None, 0, -500, 0},
    {1420, EquipCondition::None, 0, 1000, -1000},    {1422, EquipCondition::Type, 15, 800, 0},
    {1540, EquipCondition::MonsterId, 1339, 300, 0},
};

bool IsFieldBonusCard(int id) { return (id >= 329 && id <= 334) || id == 1069 || (id >= 1125 && id <= 1130); }

// The bonus a field card gives a monster of this type, attribute and position.
std::pair<int, int> FieldBonus(int fieldId, int type, int attribute, bool defence)
{
    if (fieldId == 1069)
        return {0, defence ? 500 : 0};
    if (fieldId >= 329 && fieldId <= 334 && type >= 1 && type <= 20) {
        int v = kFieldTypeBonus[fieldId - 329][type];
        return {v, v};
    }
    if (fieldId >= 1125 && fieldId <= 1130 && attribute >= 1 && attribute <= 6) {
        int flag = kFieldAttribute[fieldId - 1125][attribute];
        return {500 * flag, -400 * flag};
    }
    return {0, 0};
}

// The bonus accumulators: card bonus (1), modifier bonus (2), equip bonus (3).
struct Bonus {
    int a1 = 0, a2 = 0, a3 = 0;
    int d1 = 0, d2 = 0, d3 = 0;
    void DropAttack() { a1 = a2 = a3 = 0; }
};

// The field card bonus waiting for the monster's link to its field card.
struct PendingField {
    int atk = 0;
    int def = 0;
};

struct StatsContext {
    DuelState& duel;
    int side;
    int zone;
    bool immune;
    CardStats& stats;
    Bonus bonus;
    PendingField pending;

    const FieldSlot& Own() const { return duel.Slot(side, zone); }
    int BaseAttack() const { return CardAttack(stats.cardIndex); }
    int BaseDefense() const { return CardDefense(stats.cardIndex); }
    bool MarkClear() const { return !(Own().state & kSlotCardMark); }
    int TurnPlayer() const { return duel.turnState & 1; }
    int Phase() const { return duel.turnState >> 1 & 7; }
    int BothSidesOfType(int type) const { return duel.CountMonsterStat(0, type) + duel.CountMonsterStat(1, type); }
};

// The monster's own effect, read first: several of these set the card bonus outright rather
// than add to it, which is only right while nothing else has added to it yet.
void ApplyOwnEffect(StatsContext& c)
{
    DuelState& d = c.duel;
    Bonus& b = c.bonus;
    const int other = c.side ^ 1;
    const int hand = d.Player(c.side).handCount;
    const bool battlePhase = c.Phase() == 3;
    switch (CardIdFromIndex(c.stats.cardIndex)) {
    case 11: b.a1 += 500 * d.CountFaceUpLoose(c.side, 553); break;
    case 553: b.a1 += 500 * d.CountFaceUpLoose(c.side, 11); break;
    case 98: {
        int n = std::min(SlotCounter(c.Own().state), 4);
        b.a1 = b.d1 = 100 * (c.MarkClear() ? n + 1 : n);
        break;
    }
    case 234: b.a1 += 100 * c.BothSidesOfType(13); break;
    case 406: b.a1 += 100 * c.BothSidesOfType(7); break;
    case 761: b.a1 += 200 * c.BothSidesOfType(10); break;
    case 367: b.a1 += 100 * d.CountGraveyardMonsters(c.side); break;
    case 385: b.a1 = b.d1 = 300 * (d.CountFaceUpBothSides(1249) + d.CountFaceUpBothSides(61)); break;
    case 492: b.a1 += 500 * d.CountOccupiedLinks(c.side, c.zone); break;
    case 515: b.a1 = b.d1 = 300 * hand; break;
    case 1111: b.a1 = b.d1 = -400 * hand; break;
    case 615:
        if (c.MarkClear()) {
            int i = d.FindSlotModifierCard(c.side, c.zone, 615);
            if (i >= 0 && ModifierValue(c.Own().modKind[i]) == 1) {
                c.stats.attack = 2 * c.BaseAttack();
                c.stats.defense = 2 * c.BaseDefense();
            } else {
                c.stats.attack = HalfRoundUp(c.BaseAttack());
                c.stats.defense = HalfRoundUp(c.BaseDefense());
            }
        }
        break;
    case 759:
        for (int id : {34, 721, 1210, 2034})
            b.a1 += 300 * (d.CountGraveyardById(0, id) + d.CountGraveyardById(1, id));
        break;
    case 808: b.a1 += 500 * d.CountGraveyardType(other, 1) + 500 * d.CountMonsterStat(other, 1); break;
    case 1118:
        if (d.CountMonsters(other) > 0)
            b.a1 = -1000;
        break;
    case 1254:
        if (d.CountFaceUpBothSides(1530) == 0 && c.MarkClear())
            b.a1 = b.d1 = 500;
        break;
    case 1413: b.a1 += -200 * d.CountMonsters(other); break;
    case 1516:
        if (c.TurnPlayer() == c.side && battlePhase)
            b.a1 = 300;
        break;
    case 1518:
        if (c.TurnPlayer() != c.side && battlePhase)
            b.a1 = 300;
        break;
    default: break;
    }
}

// Cards on the field that change monsters of a type, attribute or name: they add to the card
// bonus the monster's own effect may have set.
void ApplyBoardCards(StatsContext& c)
{
    DuelState& d = c.duel;
    Bonus& b = c.bonus;
    const int type = c.stats.type, attribute = c.stats.attribute;
    if (type == 13) {
        int n = 500 * d.CountFaceUpInPosition(c.side, 1252, kSlotDefence);
        b.a1 += n;
        b.d1 += n;
    }
    if (!c.immune && attribute >= 1 && attribute <= 6) {
        for (const auto& row : kAttributeBonus)
            if (row[attribute] != 0) // most rows leave this attribute alone: no need to count
                b.a1 += row[attribute] * d.CountFaceUpOnField(row[0]);
        if (attribute == 3)
            b.a1 += -500 * d.CountFaceUpOnField(1422);
    }
    if (c.TurnPlayer() == c.side && c.Phase() == 3)
        b.a1 += -300 * d.CountFaceUpOnSide(c.side ^ 1, 1515);
    int n1178 = d.CountFaceUpOnField(1178);
    if (n1178 > 0 && d.CountSameNameOnField(c.side, c.zone) > 0) {
        b.a1 += 500 * n1178;
        b.d1 += 500 * n1178;
    }
}

// The first active field card (side 0's before side 1's). A monster linked to that field card
// takes the bonus through its link when the modifier list is read, which therefore comes after;
// it is taken only once.
void ApplyFieldCard(StatsContext& c)
{
    DuelState& d = c.duel;
    if ((d.duelFlags & kDuelNoFieldBonus) || c.immune)
        return;
    for (int fs = 0; fs < 2; ++fs) {
        const FieldSlot& field = d.Slot(fs, kPileField);
        if (!FaceUp(field) || Suppressed(field) || FieldCardCode(CardIdOf(field)) != (d.fieldTerrain & 0xF))
            continue;
        auto [a, def] = FieldBonus(CardIdOf(field), c.stats.type, c.stats.attribute, c.Own().state & kSlotDefence);
        if (d.FindSlotModifierRef(c.side, c.zone, fs, kPileField) == -1) {
            c.bonus.a1 += a;
            c.bonus.d1 += def;
        } else {
            c.pending = {a, def};
        }
        return;
    }
}

// Modifier entries of kind 1: equip cards and the cards attached like them.
void ApplyEquipLink(StatsContext& c, uint16_t source)
{
    DuelState& d = c.duel;
    Bonus& b = c.bonus;
    const FieldSlot* src = EquipLinkSource(d, source, c.immune, true);
    if (src) {
        const int srcSide = source & 1;
        const int counter = SlotCounter(src->state);
        switch (CardIdOf(*src)) {
        case 656: {
            int holder = d.Player(srcSide).lifePoints, other = d.Player(srcSide ^ 1).lifePoints;
            if (holder < other)
                c.stats.attack = 2 * c.BaseAttack();
            else if (holder > other)
                c.stats.attack = HalfRoundUp(c.BaseAttack());
            break;
        }
        case 962:
            if (c.stats.type == 7 && src->value == 1)
                b.a3 += 700;
            else if (c.stats.type == 7 && src->value == 2)
                b.d3 += 700;
            break;
        case 1046:
            if (c.stats.type != 7)
                b.a3 += -300 * counter;
            break;
        case 1060: b.a3 += 700 - 200 * counter; break;
        case 1449: {
            int n = 800 * d.CountMonstersFiltered(srcSide, 1, 0);
            b.a3 += n;
            b.d3 += n;
            break;
        }
        case 1450: {
            int n = 500 * d.CountSpellTrapsFiltered(srcSide, 1, 1, 1);
            b.a3 += n;
            b.d3 += n;
            break;
        }
        case 1550:
            if (d.ZoneCardTypeWithKey(c.side, c.zone, src->faceUpSerial) == 15) {
                b.a3 += 500;
                b.d3 += 500;
            }
            break;
        default: DuelState::AddEquipBonus(c.stats, CardIndexOf(src->card), b.a3, b.d3); break;
        }
    }
    // Card 71 attached to card 277 fixes its values whatever the state of the link.
    const FieldSlot* holder = SourceSlot(d, source);
    if (CardIdFromIndex(c.stats.cardIndex) == 277 && holder && CardIdOf(*holder) == 71) {
        c.stats.attack = 0;
        c.stats.defense = 2000;
    }
}

// Modifier entries of kinds 2, 6, 7 and 8: links from a card in a zone (the field card's
// deferred bonus among them).
void ApplyZoneLink(StatsContext& c, uint16_t source)
{
    DuelState& d = c.duel;
    Bonus& b = c.bonus;
    const FieldSlot* src = SourceSlot(d, source);
    if (!src || !Occupied(*src) || Suppressed(*src) || IsNegated(d, *src))
        return;
    int id = CardIdOf(*src);
    if (IsFieldBonusCard(id)) {
        b.a1 += c.pending.atk;
        b.d1 += c.pending.def;
        c.pending = {};
    } else if (id == 82 && c.stats.type == 2) {
        b.a1 += 200;
        b.d1 += 200;
    } else if (id == 1244) {
        b.a1 += -700;
    } else if (id == 1424) {
        c.stats.attack = 0;
        b.DropAttack();
    }
}

// Modifier entries of kinds 3, 11 and 12: a card's effect or an encoded number, with the value
// byte v.
void ApplyCardValue(StatsContext& c, uint16_t source, int kind, int v)
{
    Bonus& b = c.bonus;
    int32_t& atk = c.stats.attack;
    const int encoded = source & 0x1FFF;
    switch (source & 0xE000) {
    case 0x0000: break;
    case 0x6000:
        atk = CardAttack(encoded);
        c.stats.defense = CardDefense(encoded);
        return;
    case 0x4000:
        if (v == 0) {
            atk = encoded * 5;
            b.DropAttack();
        } else {
            atk += encoded * 5;
        }
        return;
    case 0x8000:
        atk = encoded * 10;
        b.DropAttack();
        return;
    default: return;
    }
    switch (CardIdFromIndex(source)) {
    case 98:
        b.a1 += 100;
        b.d1 += 100;
        break;
    case 261:
    case 1075: b.a2 += 700; break;
    case 1015: b.a2 += 500; break;
    case 1016: b.d2 += 500; break;
    case 1076: b.d2 += 700; break;
    case 1082: b.d2 += -500; break;
    case 1112: atk = 2 * c.BaseAttack(); break;
    case 1203:
        b.a2 += 100 * v;
        b.d2 += 100 * v;
        break;
    case 1204:
        b.a2 += -100 * v;
        b.d2 += -100 * v;
        break;
    case 1231: b.a2 += -500; break;
    case 1254:
    case 1255:
    case 1256:
        if (kind == 11) {
            b.a2 += -500;
            b.d2 += -500;
        }
        break;
    case 1415: b.a2 += -700; break;
    case 1513: b.a2 += 300 * v; break;
    case 1523: b.a2 += -200; break;
    case 1534: b.a2 += 100 * v; break;
    case 428: {
        int sum = atk + b.a1 + b.a2 + b.a3;
        atk = v == 0 ? HalfRoundUp(sum) : 2 * sum;
        b.DropAttack();
        break;
    }
    default: break;
    }
}

// Modifier entries of kind 5: a copying monster takes its source card's base values.
void ApplyCopyLink(StatsContext& c, uint16_t source)
{
    int id = CardIdFromIndex(c.stats.cardIndex);
    if (id != 730 && id != 1334)
        return;
    const FieldSlot* src = SourceSlot(c.duel, source);
    if (!src || !FaceUp(*src)) {
        c.stats.attack = c.stats.defense = 0;
    } else {
        c.stats.attack = CardAttack(CardIndexOf(src->card));
        c.stats.defense = CardDefense(CardIndexOf(src->card));
    }
    c.bonus.a2 = c.bonus.d2 = 0;
}

// Every entry of the monster's modifier list, in insertion order: several entries set ATK
// outright and some drop the bonuses gathered so far, so what an entry does depends on the
// entries before it.
void ApplyModifiers(StatsContext& c)
{
    const FieldSlot& own = c.Own();
    for (int i = 0; i < ModCount(own); ++i) {
        uint16_t source = own.modSource[i];
        int kind = ModifierKind(own.modKind[i]);
        switch (kind) {
        case 1: ApplyEquipLink(c, source); break;
        case 2:
        case 6:
        case 7:
        case 8: ApplyZoneLink(c, source); break;
        case 3:
        case 11:
        case 12: ApplyCardValue(c, source, kind, ModifierValue(own.modKind[i])); break;
        case 4: {
            const FieldSlot* src = SourceSlot(c.duel, source);
            if (src && Occupied(*src) && !Suppressed(*src) && !(c.duel.duelFlags & kDuelEquipOff))
                c.bonus.a3 += 200;
            break;
        }
        case 5: ApplyCopyLink(c, source); break;
        default: break;
        }
    }
}

// The values the monster ends with: an odd count of card 967 swaps ATK and DEF before the
// bonuses are added, so the bonuses go to the swapped values (an inverting duel flag subtracts
// them instead); neither value goes below 0, and only then does each card 1099 halve ATK,
// rounding up.
void Finish(StatsContext& c)
{
    CardStats& st = c.stats;
    const Bonus& b = c.bonus;
    if (c.duel.CountSlotModifierCard(c.side, c.zone, 967) % 2 == 1)
        std::swap(st.attack, st.defense);
    int sign = (c.duel.duelFlags & kDuelInvertBonus) ? -1 : 1;
    st.attack += sign * (b.a1 + b.a2 + b.a3);
    st.defense += sign * (b.d1 + b.d2 + b.d3);
    st.attack = std::max(st.attack, 0);
    st.defense = std::max(st.defense, 0);
    for (int n = c.duel.CountActiveZoneModifiersUnlessImmune(c.side, c.zone, 1099); n > 0; --n)
        st.attack = HalfRoundUp(st.attack);
}

} // namespace

void DuelState::ComputeZoneStats(int side, int zone, CardStats& stats)
{
    const FieldSlot& own = Slot(side, zone);
    stats = CardStats{CardIndexOf(own.card), 0, 0, 0, 0};
    if (!Occupied(own) || zone >= kPileSpell)
        return;
    // The statistics ask for a dozen cards on the field and write nothing.
    const FieldCensus::Pin pin(*this);
    stats.type = static_cast<uint8_t>(ZoneCardType(side, zone));
    stats.attribute = static_cast<uint8_t>(MonsterAttribute(side, zone));
    stats.attack = CardAttack(stats.cardIndex);
    stats.defense = CardDefense(stats.cardIndex);
    if (!FaceUp(own))
        return;
    StatsContext c{*this, side & 1, zone, IsSpellImmuneZone(side, zone) != 0, stats, {}, {}};
    if (!IsNegated(*this, own))
        ApplyOwnEffect(c);
    ApplyBoardCards(c);
    ApplyFieldCard(c);
    ApplyModifiers(c);
    Finish(c);
}

int DuelState::ZoneAttack(int side, int zone)
{
    CardStats stats;
    ComputeZoneStats(side, zone, stats);
    return stats.attack;
}

int DuelState::ZoneDefense(int side, int zone)
{
    CardStats stats;
    ComputeZoneStats(side, zone, stats);
    return stats.defense;
}

void DuelState::FieldCardBonus(int fieldId, int type, int attribute, int defence, int& atk, int& def)
{
    std::tie(atk, def) = FieldBonus(fieldId, type, attribute, defence != 0);
}

void DuelState::AddEquipBonus(const CardStats& stats, uint16_t equip, int& atk, int& def)
{
    const int equipId = CardIdFromIndex(equip);
    const int monsterId = CardIdFromIndex(stats.cardIndex);
    for (const EquipBonusRow& row : kEquipBonus) {
        if (row.equip != equipId)
            continue;
        bool met = row.condition == EquipCondition::None ||
                   (row.condition == EquipCondition::Type && stats.type == row.value) ||
                   (row.condition == EquipCondition::Attribute && stats.attribute == row.value) ||
                   (row.condition == EquipCondition::MonsterId && monsterId == row.value);
        if (met) {
            atk += row.atk;
            def += row.def;
            return;
        }
    }
}

// ---------------------------------------------------------------- type and attribute

namespace {

// Only a face-up monster's type and attribute may be changed by the board; any other card keeps
// its printed ones.
bool BoardMayChange(const FieldSlot& own, int zone) { return zone < kPileSpell && FaceUp(own); }

// Calls f with the source slot of each equip link of the monster whose source still counts.
template <class F>
void ForEachEquipSource(DuelState& d, int side, int zone, F&& f)
{
    const FieldSlot& own = d.Slot(side, zone);
    const bool immune = d.IsSpellImmuneZone(side, zone) != 0;
    for (int i = 0; i < ModCount(own); ++i) {
        if (ModifierKind(own.modKind[i]) != 1)
            continue;
        if (const FieldSlot* src = EquipLinkSource(d, own.modSource[i], immune, false))
            f(*src);
    }
}

} // namespace

int DuelState::ZoneCardType(int side, int zone) { return ZoneCardTypeWithKey(side, zone, -1); }

// Cards that override a monster's type compete by face-up serial: the most recent wins. The
// key leaves out one card, so that an equip card's own change never decides whether it may
// stay.
int DuelState::ZoneCardTypeWithKey(int side, int zone, int key)
{
    const FieldSlot& own = Slot(side, zone);
    if (!Occupied(own))
        return 0;
    int r = CardTypeOf(CardIndexOf(own.card));
    if (!BoardMayChange(own, zone))
        return r;
    int best = 0;
    auto wins = [&](int serial) { return serial > best && serial != key; };
    // The two type-changing cards are rarely on the field: the census saves the scan.
    const bool changers = FieldCensus::MayHoldEither(*this, 762) || FieldCensus::MayHoldEither(*this, 1145);
    for (int s = 0; s < 2 && changers; ++s)
        for (int j = 0; j <= 4; ++j) {
            const FieldSlot& m = Slot(s, j);
            if (CardIdOf(m) == 762 && FaceUp(m)) {
                int e = FindSlotModifierCard(s, j, 762);
                if (e >= 0 && ModifierValue(m.modKind[e]) == (side & 1) && wins(m.faceUpSerial)) {
                    best = m.faceUpSerial;
                    r = 10;
                }
            }
            const FieldSlot& t = Slot(s, kPileSpell + j);
            if (CardIdOf(t) == 1145 && FaceUp(t) && !(t.flags & (kZoneOnChain | kZoneSuppressed)) && t.value != 0 &&
                wins(t.faceUpSerial)) {
                best = t.faceUpSerial;
                r = t.value;
            }
        }
    ForEachEquipSource(*this, side, zone, [&](const FieldSlot& src) {
        if (CardIdOf(src) == 1550 && wins(src.faceUpSerial))
            r = 1;
    });
    return r;
}

int DuelState::MonsterAttribute(int side, int zone)
{
    const FieldSlot& own = Slot(side, zone);
    if (!Occupied(own))
        return 0;
    int attribute = CardAttribute(CardIndexOf(own.card));
    if (!BoardMayChange(own, zone))
        return attribute;
    ForEachEquipSource(*this, side, zone, [&](const FieldSlot& src) {
        if (CardIdOf(src) == 1448)
            attribute = src.value;
    });
    return attribute;
}

// ---------------------------------------------------------------- board marks

int DuelState::FieldCardAffectingZone(int side, int zone)
{
    const FieldSlot& own = Slot(side, zone);
    if (zone > 4 || !Occupied(own) || !FaceUp(own) || IsSpellImmuneZone(side, zone))
        return -1;
    int type = ZoneCardType(side, zone), attribute = MonsterAttribute(side, zone);
    for (int fs = 0; fs < 2; ++fs) {
        const FieldSlot& field = Slot(fs, kPileField);
        if (!Occupied(field) || !FaceUp(field) || Suppressed(field))
            continue;
        auto [a, d] = FieldBonus(CardIdOf(field), type, attribute, own.state & kSlotDefence);
        if (a != 0 || d != 0)
            return fs;
    }
    return -1;
}

int DuelState::ZoneCardAffectsAttribute(int side, int zone, int side2, int zone2)
{
    auto faceUpMonster = [this](int s, int z) {
        return z >= 0 && z <= 4 && Occupied(Slot(s, z)) && FaceUp(Slot(s, z));
    };
    if (!faceUpMonster(side, zone) || !faceUpMonster(side2, zone2))
        return 0;
    int attribute = MonsterAttribute(side, zone);
    if (attribute < 1 || attribute > 6)
        return 0;
    for (const auto& row : kAttributeBonus)
        if (row[attribute] != 0 && IsFaceUpUnlockedCardId(side2, zone2, row[0]))
            return 1;
    return 0;
}

std::vector<uint16_t> NamedCards::EquipBonusMonsters()
{
    std::vector<uint16_t> ids;
    for (const EquipBonusRow& row : kEquipBonus)
        if (row.condition == EquipCondition::MonsterId)
            ids.push_back(row.value);
    return ids;
}
