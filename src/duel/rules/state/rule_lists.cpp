#include <algorithm>
#include <initializer_list>

#include "duel/rules/chain/chain_link.h"
#include "duel/rules/state/card_db.h"
#include "duel/rules/state/duel_state.h"
#include "duel/rules/state/field_census.h"
#include "duel/rules/state/id_list.h"
#include "duel/rules/state/named_cards.h"
#include "duel/rules/state/slot_access.h"

using namespace SlotAccess;

namespace {

using CardLists::Listed;
bool Between(int id, int first, int last) { return id >= first && id <= last; }
int IdOf(uint16_t index) { return CardIdFromIndex(index); }

bool IsEquipId(int id)
{
    return Between(id, 300, 316) || id == 318 || Between(id, 320, 327) ||
           Listed(id, {650,  651,  653,  656,  657,  667,  962,  1012, 1013, 1042, 1046, 1047, 1058,
                       1060, 1068, 1182, 1313, 1419, 1420, 1422, 1448, 1449, 1450, 1540, 1548, 1550});
}

bool Is954GroupId(int id) { return Listed(id, {726, 727, 728, 766}); }

constexpr uint16_t kFusionStandIns[] = {108, 257, 268, 641};
constexpr uint16_t kEffectMonstersBeyondTheFrame[] = {730, 812, 1241, 1334, 1526};

bool InIds(int id, std::span<const uint16_t> ids) { return std::find(ids.begin(), ids.end(), id) != ids.end(); }

} // namespace

// ---------------------------------------------------------------- lists by CardId

int DuelState::IsSummonExemptByCard954(uint16_t index) { return Is954GroupId(IdOf(index)) ? 1 : 0; }

// Card 640 is a flip effect everywhere except in the battle sequence (context 1).
int DuelState::IsFlipEffectCard(uint16_t index, int context)
{
    int id = IdOf(index);
    if (id == 640)
        return context != 1 ? 1 : 0;
    return Listed(id, {39,   82,   83,   101,  170,  223,  265,  427,  461,  468,  489,  500,  539,
                       540,  561,  582,  585,  590,  601,  610,  729,  731,  762,  1048, 1106, 1116,
                       1163, 1254, 1255, 1256, 1307, 1330, 1337, 1338, 1435, 1436, 1512, 1521, 1524})
               ? 1
               : 0;
}

int DuelState::IsEffectMonster(uint16_t index)
{
    if (!IsMonsterCard(index))
        return 0;
    return InIds(IdOf(index), kEffectMonstersBeyondTheFrame) || CardFrameKind(index) == 1 ? 1 : 0;
}

int DuelState::CannotNormalSummon(uint16_t index)
{
    int frame = CardFrameKind(index);
    if (IsMonsterCard(index) && (frame == 2 || frame == 3))
        return 1;
    if (frame == 0)
        return 0;
    return Listed(IdOf(index), {55,  56,  62,   66,   368,  373,  391,  726,  727,  728, 741,
                                766, 845, 1202, 1257, 1514, 1515, 1516, 1517, 1518, 1519})
               ? 1
               : 0;
}

int DuelState::IsEquipListCard(uint16_t index) { return IsEquipId(IdOf(index)) ? 1 : 0; }

int DuelState::IsAnsweredByCard1247(uint16_t index)
{
    int id = IdOf(index);
    return Between(id, 337, 345) || Listed(id, {968, 970, 1006, 1007, 1010, 1014, 1025, 1039, 1070, 1071, 1077}) ? 1
                                                                                                                 : 0;
}

int DuelState::IsActivatableMonster(uint16_t index) { return IsActivatableMonsterId(IdOf(index)); }

int DuelState::IsActivatableMonsterId(int id)
{
    return Listed(id, {15,   81,   88,   261,  370,  371,  372,  390,  401,  416,  419,  428,
                       505,  511,  579,  651,  730,  742,  845,  1017, 1112, 1161, 1324, 1334,
                       1428, 1430, 1432, 1433, 1439, 1442, 1444, 1510, 1513, 1525, 1532, 1547})
               ? 1
               : 0;
}

int DuelState::IsHandActivatableMonster(uint16_t index) { return Listed(IdOf(index), {57, 71, 424, 1901}) ? 1 : 0; }

int DuelState::IsActivatableByNonOwner(uint16_t index)
{
    return Listed(IdOf(index), {81, 390, 651, 845, 1430, 1433, 1439, 1444, 1547}) ? 1 : 0;
}

int IsSpecialFusionCard(uint16_t index) { return InIds(IdOf(index), kFusionStandIns) ? 1 : 0; }

std::span<const uint16_t> NamedCards::FusionStandIns() { return kFusionStandIns; }
std::span<const uint16_t> NamedCards::EffectMonstersBeyondTheFrame() { return kEffectMonstersBeyondTheFrame; }

// A monster that cannot be normal summoned counts as summoned only when its own procedure
// brought it out (CardEntry bit 14).
int DuelState::IsSummonConditionMet(CardEntry entry)
{
    if (!CannotNormalSummon(CardIndexOf(entry)))
        return 1;
    return entry >> 14 & 1;
}

int DuelState::IsConditionListCard(const ChainLink& link)
{
    uint16_t index = link.Card();
    if (IsEquipListCard(index))
        return IdOf(index) == 650 && link.word[5] == 2 ? 0 : 1;
    return Listed(IdOf(index), {319,  348,  680,  681,  684,  939,  960,  969,  990,  1002, 1015, 1016, 1023,
                                1027, 1043, 1072, 1073, 1075, 1076, 1082, 1098, 1157, 1179, 1211, 1214, 1220,
                                1244, 1248, 1301, 1316, 1317, 1319, 1325, 1415, 1428, 1451, 1527, 1534, 1546})
               ? 1
               : 0;
}

int DuelState::CanActivateInBattle(uint16_t index, int optionKind)
{
    int id = IdOf(index);
    if (Listed(id, {1028, 1029, 1030, 1321, 1525, 1531}))
        return 1;
    switch (optionKind) {
    case 13: return Listed(id, {370, 371, 372, 1535}) ? 1 : 0;
    case 14: return Listed(id, {1140, 1179, 1304}) ? 1 : 0;
    case 19:
        return Listed(id, {650, 657, 688, 1015, 1016, 1075, 1076, 1082, 1178, 1203, 1204, 1244, 1314, 1415, 1534}) ? 1
                                                                                                                   : 0;
    case 21: return Listed(id, {950, 1301}) ? 1 : 0;
    default: return 0;
    }
}

int FieldCardCode(int id)
{
    if (Between(id, 329, 334))
        return id - 328;
    if (id == 1069)
        return 7;
    if (Between(id, 1125, 1130))
        return id - 1117;
    return id == 1547 ? 14 : 0;
}

// ---------------------------------------------------------------- negation and protection

// Card 1162 names a card; every card of that name is negated except the instances that it
// lists as exempt.
int DuelState::IsNegatedByCard1162(uint16_t index, int uid)
{
    if (uid == 0 || !FieldCensus::MayHoldEither(*this, 1162))
        return 0;
    for (int s = 0; s < 2; ++s)
        for (int z = kPileSpell; z <= kPileField; ++z) {
            const FieldSlot& slot = Slot(s, z);
            if (CardIdOf(slot) != 1162 || !FaceUp(slot) || (slot.flags & (kZoneOnChain | kZoneSuppressed)))
                continue;
            bool applies = true;
            for (int i = 0; i < ModCount(slot) && applies; ++i) {
                int kind = ModifierKind(slot.modKind[i]);
                if (kind == 9) {
                    if (!IsSameCardName(slot.modSource[i], index))
                        applies = false;
                    else if (uid < 0)
                        return 1;
                } else if (kind == 11 && slot.modSource[i] == CardIndexOf(slot.card) &&
                           ModifierValue(slot.modKind[i]) == uid) {
                    applies = false;
                }
            }
            if (applies)
                return 1;
        }
    return 0;
}

int DuelState::IsFieldCardActive(int id) const { return FieldCardCode(id) == (fieldTerrain & 0xF) ? 1 : 0; }

int DuelState::IsSpellImmuneZone(int side, int zone)
{
    if (zone < 0 || zone > 4)
        return 0;
    const FieldSlot& s = Slot(side, zone);
    int id = CardIdOf(s);
    if ((id != 1326 && id != 1329) || !FaceUp(s) || !IsFieldCardActive(333))
        return 0;
    return IsNegated(*this, s) ? 0 : 1;
}

int DuelState::IsCardRestricted(uint16_t index)
{
    if (Between(IdOf(index), 1541, 1544))
        return 1;
    if (HasSideModifier(0, 1312))
        return 1;
    return IsNegatedByCard1162(index, -1);
}

// ---------------------------------------------------------------- card 954 and its group

int DuelState::IsCard954Active(int side) { return FindFaceUpSpellZoneById(side, 954) >= 0 ? 1 : 0; }

int CanUseFromGraveyardRule(int side, uint16_t index)
{
    if (!DuelState::CannotNormalSummon(index))
        return 1;
    return Is954GroupId(IdOf(index)) && Duel().IsCard954Active(side) ? 1 : 0;
}

int DuelState::HasActiveCard954Group(int side)
{
    for (int z = 0; z <= 4; ++z) {
        const FieldSlot& s = Slot(side, z);
        if (Occupied(s) && FaceUp(s) && Is954GroupId(CardIdOf(s)) && !IsNegated(*this, s))
            return 1;
    }
    return 0;
}

// ---------------------------------------------------------------- board rules

int DuelState::ZoneHasActiveCard(int side, int zone)
{
    const FieldSlot& s = Slot(side, zone);
    if (!Occupied(s))
        return 0;
    if (zone <= 4 && FaceUp(s) && CountFaceUpOnField(740) > 0)
        return ZoneCardType(side, zone) != 1 ? 1 : 0;
    return 1;
}

// The side controlling a zone's card for the control-changing cards; later entries override
// earlier ones.
int DuelState::ZoneController(int side, int zone)
{
    const FieldCensus::Pin pin(*this); // asked for every monster at every state check
    const FieldSlot& own = Slot(side, zone);
    int result = OwnerOf(own.card) ^ static_cast<int>(own.flags & kZoneForeignControl);
    const bool immune = IsSpellImmuneZone(side, zone) != 0;
    const bool flipsOff = CountFaceUpBothSides(1530) > 0;
    for (int i = 0; i < ModCount(own); ++i) {
        const uint16_t source = own.modSource[i];
        const int kind = ModifierKind(own.modKind[i]);
        if (kind == 1) {
            const FieldSlot* src = EquipLinkSource(*this, source, immune, true);
            int id = src ? CardIdOf(*src) : 0;
            if (id == 1068 || id == 1514)
                result = source & 1;
            else if (id == 1258)
                result = src->value & 1;
        } else if ((kind == 3 || kind == 13) && source < 0x2000) {
            if (immune && CardTypeOf(source) == 22)
                continue;
            if (flipsOff && IsFlipEffectCard(source, -1))
                continue;
            if (Listed(IdOf(source), {552, 640, 990, 1027, 1068, 1213, 1255, 1258, 1514}))
                result = ModifierValue(own.modKind[i]) & 1;
        }
    }
    return result;
}

int DuelState::HandMustBeRevealed(int side)
{
    const FieldCensus::Pin pin(*this);
    if (CountFaceUpOnSide(side ^ 1, 1093) > 0 || CountFaceUpOnField(1121) > 0)
        return 1;
    return (turnState & 1) == (side & 1) && CountFaceUpOnField(1152) > 0 ? 1 : 0;
}

int DuelState::CanPayLifeForCard(int side, uint16_t index)
{
    if (IsNegatedByCard1162(index, -1))
        return 0;
    return 500 * CountFaceUpOnField(1078) < Player(side).lifePoints ? 1 : 0;
}

int DuelState::SummonAllowed(int side)
{
    if ((SideFlags(side) & kSideNoNormalSummon) || CountFaceUpOnSide(side, 1426) > 0 || CountFaceUpOnField(1526) > 0)
        return 0;
    return 1;
}

int DuelState::SummonAllowedWith1151(int side) { return CountFaceUpOnField(1151) > 0 ? SummonAllowed(side) : 1; }

int DuelState::SpecialSummonAllowedBase(int side)
{
    if ((SideFlags(side) & kSideNoSpecialSummon) || CountFaceUpOnField(1510) > 0 || CountFaceUpOnField(1526) > 0)
        return 0;
    return 1;
}

int DuelState::SpecialSummonAllowed(int side)
{
    return CountFaceUpOnSide(side, 1426) > 0 ? 0 : SpecialSummonAllowedBase(side);
}

int DuelState::OpponentLacksCard1511(int side) { return CountFaceUpOnSide(side ^ 1, 1511) == 0 ? 1 : 0; }

int DuelState::IsTypeBarredByCard1146(int type)
{
    for (int s = 0; s < 2; ++s)
        for (int z = kPileSpell; z <= 9; ++z)
            if (CardIdOf(Slot(s, z)) == 1146 && IsZoneCardActive(s, z) && Slot(s, z).value == type)
                return 1;
    return 0;
}

int DuelState::AllFaceUpAttribute3to5(int side)
{
    for (int z = 0; z <= 4; ++z) {
        const FieldSlot& s = Slot(side, z);
        int attribute = MonsterAttribute(side, z);
        if (Occupied(s) && FaceUp(s) && (attribute < 3 || attribute > 5))
            return 0;
    }
    return 1;
}
