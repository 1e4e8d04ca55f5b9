#include "duel/cpu/ai.h"
#include "duel/cpu/cpu_support.h"

using namespace CpuSupport;

namespace Ai {

int HoldCard(int side, int mode, int cardId)
{
    DuelState& d = Duel();
    const int opponent = side ^ 1;
    if (cardId >= 16 && cardId <= 20)
        return 1; // the instant-win pieces
    if (mode != 1 && mode != 2)
        return 0;
    if (Listed(cardId, {335, 336, 347, 671, 730, 954, 1008, 1010, 1027, 1029, 1030, 1056, 1061, 1068}))
        return 1;
    if ((cardId == 47 || cardId == 573) && mode == 1)
        return 1;
    if (cardId == 1106 && FieldBalance(side) > 0)
        return 1;
    if (mode == 1)
        return 0;
    switch (cardId) {
    case 15: return FieldBalance(side) > 0 ? 1 : 0;
    case 39: return d.CountFaceUpOnSide(opponent, 328) == 0 && HeldInHandOrGraveyard(opponent, 328) ? 1 : 0;
    case 57:
    case 1901: return 1;
    case 101: return d.CountGraveyardType(side, 21) == 0 ? 1 : 0;
    case 223:
    case 265:
    case 585: return d.CountArmedSetCards(opponent, 0) == 0 ? 1 : 0;
    case 386:
    case 396:
    case 397:
    case 421:
    case 487:
    case 634: return d.CountFaceUpOnField(1323) == 0 ? 1 : 0;
    case 427: return d.CountGraveyardType(side, 22) == 0 ? 1 : 0;
    case 582: return d.CountFaceUpOnSide(opponent, 347) == 0 && HeldInHandOrGraveyard(opponent, 347) ? 1 : 0;
    case 1246: return d.CountMonstersFiltered(opponent, 1, 0) == 0 ? 1 : 0;
    case 1326:
    case 1329: return !d.IsFieldCardActive(333) && HeldInHandOrGraveyard(side, 333) ? 1 : 0;
    default: return 0;
    }
}

int IsRiskyToTake(uint16_t cardIndex)
{
    return Listed(IdOfIndex(cardIndex), {47,   303,  310,  312,  313,  320,  461,  478,  573,  1042, 1044, 1108,
                                         1110, 1114, 1115, 1116, 1117, 1119, 1120, 1123, 1242, 1257, 1405})
               ? 1
               : 0;
}

int HoldsCardId(int side, int cardId)
{
    DuelState& d = Duel();
    return d.CountDeckById(side, cardId) + d.CountHandById(side, cardId) + d.CountGraveyardById(side, cardId) > 0 ? 1
                                                                                                                  : 0;
}

int CanUseMonster(int askingSide, int side, int zone, int strict)
{
    if (!Duel().CanTargetZone(askingSide, side, zone))
        return 0;
    return strict && Listed(CardIdOf(Duel().Slot(side, zone)), {1921, 1922}) ? 0 : 1;
}

int PreferredTribute(int side, int excludedPlace, int strict)
{
    DuelState& d = Duel();
    const int opponent = side ^ 1;
    for (int z = 0; z < kPileSpell; ++z)
        if (ZoneKey(opponent, z) != excludedPlace && CanUseMonster(side, opponent, z, strict))
            return ZoneKey(opponent, z);
    auto own = [&](int z) { return ZoneKey(side, z) != excludedPlace && Occupied(d.Slot(side, z)); };
    for (int z = 0; z < kPileSpell; ++z)
        if (own(z) && d.HasZoneModifierFrom(side, z, 1027) && CanUseMonster(side, side, z, strict))
            return ZoneKey(side, z);
    for (int z = 0; z < kPileSpell; ++z) {
        const FieldSlot& s = d.Slot(side, z);
        if (own(z) && Listed(CardIdOf(s), {47, 573}) && OwnerOf(s.card) == side && CanUseMonster(side, side, z, strict))
            return ZoneKey(side, z);
    }
    for (int z = 0; z < kPileSpell; ++z) {
        if (!own(z))
            continue;
        for (int id : {1548, 735, 1419, 1244, 348})
            if (d.CountActiveZoneModifiersFromCard(side, z, id) > 0)
                return ZoneKey(side, z);
    }
    if (strict)
        return -1;
    int best = -1, bestValue = 0;
    for (int z = 0; z < kPileSpell; ++z) {
        const FieldSlot& s = d.Slot(side, z);
        if (!own(z) || !CanUseMonster(side, side, z, 0) || CardFrameKind(CardIndexOf(s.card)) != 0)
            continue;
        CardStats st;
        ZoneStatsFaceUp(side, z, st);
        const int value = std::max(st.attack, st.defense);
        if (value <= 1300 && (best < 0 || value <= bestValue)) // an equal value: the later zone
            best = z, bestValue = value;
    }
    return best < 0 ? -1 : ZoneKey(side, best);
}

int WeakestMonsterSlot(int side, int excludedPlace, int strict)
{
    const int preferred = PreferredTribute(side, excludedPlace, strict);
    if (preferred >= 0)
        return preferred;
    DuelState& d = Duel();
    // Cards 730 and 1334 are given up only when nothing else qualifies.
    for (bool lastResort : {false, true}) {
        int best = -1, bestScore = 0;
        for (int z = 0; z < kPileSpell; ++z) {
            const FieldSlot& s = d.Slot(side, z);
            if (ZoneKey(side, z) == excludedPlace || !Occupied(s) || Listed(CardIdOf(s), {730, 1334}) != lastResort ||
                !CanUseMonster(side, side, z, strict))
                continue;
            CardStats st;
            ZoneStatsFaceUp(side, z, st);
            const int score = st.defense + 2 * st.attack;
            if (best < 0 || score < bestScore)
                best = z, bestScore = score;
        }
        if (best >= 0)
            return ZoneKey(side, best);
    }
    return -1;
}

int ChooseTribute(int side, int excludedPlace, uint16_t cardIndex, int lenient)
{
    const int preferred = PreferredTribute(side, excludedPlace, !lenient);
    if (preferred >= 0)
        return preferred;
    const int weakest = WeakestMonsterSlot(side, excludedPlace, !lenient);
    if (weakest >= 0 && Duel().ZoneAttack(SlotSide(weakest), SlotZone(weakest)) < CardAttack(cardIndex))
        return weakest;
    return -1;
}

int HasTributesFor(int side, uint16_t cardIndex, int strict)
{
    const int level = CardLevel(cardIndex);
    const int needed = level >= 7 ? 2 : level >= 5 ? 1 : 0;
    int tribute = -1;
    for (int i = 0; i < needed; ++i) {
        tribute = ChooseTribute(side, tribute, cardIndex, !strict);
        if (tribute < 0)
            return 0;
    }
    return 1;
}

} // namespace Ai
