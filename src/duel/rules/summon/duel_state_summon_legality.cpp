#include "duel/rules/summon/summon_legality.h"

#include <initializer_list>

#include "duel/rules/engine/duel_help.h"
#include "duel/rules/engine/selection_bridge.h"
#include "duel/rules/links/card_effects_link.h"
#include "duel/rules/state/card_db.h"
#include "duel/rules/state/id_list.h"
#include "duel/rules/state/slot_access.h"

using namespace SlotAccess;

namespace {

bool HasFreeMonsterZone(DuelState& d, int side) { return d.FirstFreeMonsterZone(side) >= 0; }

// Blanked entries (cards taken out in the middle of an action) are not cards.
bool IsOnlyHandCard(DuelState& d, int side, uint16_t cardIndex)
{
    const DuelPlayerState& p = d.Player(side);
    int cards = 0;
    bool found = false;
    for (int i = 0; i < p.handCount && i < kHandCapacity; ++i) {
        const uint16_t index = CardIndexOf(p.hand[i]);
        if (index == 0)
            continue;
        ++cards;
        found = found || index == cardIndex;
    }
    return cards == 1 && found;
}

// Tributes a summon of this level needs.
int TributesFor(int level) { return level >= 7 ? 2 : level >= 5 ? 1 : 0; }

// The topic of a summon that lacks its tributes or the room they would free: no topic when it
// passes.
int TributeRefusal(int tributes, int targetable, int room)
{
    if (targetable < tributes)
        return DuelHelp::kTopicNoTributes;
    return room ? DuelHelp::kNoTopic : DuelHelp::kTopicNoSummonRoom;
}

// The topic refusing a summon of this level for want of room or tributes, or no topic. byCard
// counts the tributes and the zone they free by the card-targeting rule, else by the zone rule.
int RoomTopic(DuelState& d, int side, uint16_t cardIndex, bool byCard)
{
    const int tributes = TributesFor(CardLevel(cardIndex));
    if (tributes == 0)
        return HasFreeMonsterZone(d, side) ? DuelHelp::kNoTopic : DuelHelp::kTopicNoSummonRoom;
    const int targetable =
        byCard ? d.CountTargetableMonstersChecked(side, kNoZoneKey) : d.CountTargetableMonsters(side, kNoZoneKey);
    return TributeRefusal(tributes, targetable, targetable >= tributes && d.HasTributeRoom(side, byCard ? 0 : 1));
}

// A card of the trio that the two-card procedure summons need: found in an own monster zone
// the side may tribute (which frees that zone when it is usable), face up in a usable zone of
// the other side, or, where the hand counts, in the side's hand.
bool FindProcedureCard(DuelState& d, int side, int id, bool handCounts, int& room)
{
    for (int z = 0; z <= 4; ++z)
        if (CardIdOf(d.Slot(side, z)) == id && d.CanTargetZone(side, side, z)) {
            if (d.IsZoneUnblocked(side, z))
                ++room;
            return true;
        }
    const int other = side ^ 1;
    for (int z = 0; z <= 4; ++z) {
        const FieldSlot& s = d.Slot(other, z);
        if (CardIdOf(s) == id && FaceUp(s) && d.CanTargetZone(side, other, z))
            return true;
    }
    return handCounts && d.CountHandById(side, id) > 0;
}

int CanSummonFromTrio(DuelState& d, int side, std::initializer_list<int> ids, bool handCounts)
{
    if (d.CountFaceUpOnField(1418) > 0)
        return 0;
    int room = d.CountFreeMonsterZones(side);
    for (int id : ids)
        if (!FindProcedureCard(d, side, id, handCounts, room))
            return 0;
    return room > 0 ? 1 : 0;
}

// Cards 726-728 and 766 while card 954 stands on the side: tributes as a normal summon of
// their level, counted by the unchecked rule.
int CanSummon954Group(DuelState& d, int side, uint16_t cardIndex)
{
    if (!d.IsCard954Active(side))
        return 0;
    const int topic = RoomTopic(d, side, cardIndex, false);
    return topic == DuelHelp::kNoTopic ? 1 : Refuse(d, side, topic);
}

} // namespace

// ---------------------------------------------------------------- normal summon and set

int CanNormalSummon(int side, uint16_t cardIndex)
{
    DuelState& d = Duel();
    if (cardIndex == 0 || !IsMonsterCard(cardIndex))
        return 0;
    if (d.IsNegatedByCard1162(cardIndex, -1))
        return Refuse(d, side, DuelHelp::kTopicNegated);
    if (!d.CanPayLifeForCard(side, cardIndex))
        return Refuse(d, side, DuelHelp::kTopicLifeCost);
    if (DuelState::CannotNormalSummon(cardIndex))
        return 0;
    int set = kOfferSetBit, summon = kOfferNormalSummonBit;
    if (!d.SummonAllowed(side)) {
        summon = 0;
        Refuse(d, side, DuelHelp::kTopicSummonForbidden);
        if (d.CountFaceUpOnField(1151) > 0)
            set = 0;
    }
    // Card 1250 as the last hand card comes out without tributes.
    int extra = 0;
    if (CardIdFromIndex(cardIndex) == 1250 && IsOnlyHandCard(d, side, cardIndex))
        extra = HasFreeMonsterZone(d, side) ? summon : 0;

    const int topic = RoomTopic(d, side, cardIndex, true);
    if (topic == DuelHelp::kNoTopic)
        return set | summon | extra;
    Refuse(d, side, topic);
    return extra;
}

int DuelState::HasTributeRoom(int side, int flag)
{
    if (FirstFreeMonsterZone(side) >= 0)
        return 1;
    for (int z = 0; z <= 4; ++z)
        if (IsZoneUnblocked(side, z) && (flag ? CanTargetZone(side, side, z) : CanTargetZoneCard(side, side, z)))
            return 1;
    return 0;
}

// ---------------------------------------------------------------- summons by a card's own procedure

int DuelState::CanNormalSummon(int side, uint16_t cardIndex)
{
    if (!IsMonsterCard(cardIndex))
        return 0;
    const int id = CardIdFromIndex(cardIndex);
    if (id != 378 && IsNegatedByCard1162(cardIndex, -1))
        return Refuse(*this, side, DuelHelp::kTopicNegated);
    if (!CanPayLifeForCard(side, cardIndex))
        return Refuse(*this, side, DuelHelp::kTopicLifeCost);
    if (!SpecialSummonAllowed(side))
        return Refuse(*this, side, DuelHelp::kTopicSummonForbidden);
    int ok = 0;
    switch (id) {
    case 55:
    case 56:
    case 66: ok = CanSummonBy55Group(side, cardIndex); break;
    case 373: ok = CanSummon373(side); break;
    case 378: ok = HasFreeMonsterZone(*this, side) && CountFaceUpOnField(1243) > 0; break;
    case 726:
    case 727:
    case 728:
    case 766: ok = CanSummon954Group(*this, side, cardIndex); break;
    case 845: ok = CanSummon845(side); break;
    case 1257: ok = CanSummon1257(side); break;
    case 1350: ok = HasFreeMonsterZone(*this, side) && CountMonsters(side) + 1 < CountMonsters(side ^ 1); break;
    case 1514:
    case 1515:
    case 1516:
    case 1517:
    case 1518:
    case 1519: ok = CanSummonByBanishing(side, cardIndex); break;
    case 1520: ok = HasFreeMonsterZone(*this, side); break;
    default: break;
    }
    return ok ? kOfferProcedureBits : 0;
}

int DuelState::CanSummonBy55Group(int side, uint16_t cardIndex)
{
    const int hand = FindHandCardId(side, CardIdFromIndex(cardIndex));
    const CardUid uid = hand >= 0 ? CardUidOf(Player(side).hand[hand]) : 0;
    const ChainLink link = MakeTestLink(cardIndex, side, kPileHand, uid);
    const bool freeZone = HasFreeMonsterZone(*this, side);
    for (int z = 0; z <= 4; ++z)
        if (TargetFilterByCounter(link, ZoneKey(side, z)) && (freeZone || IsZoneUnblocked(side, z)))
            return 1;
    if (!freeZone)
        return 0;
    for (int z = 0; z <= 4; ++z)
        if (TargetFilterByCounter(link, ZoneKey(side ^ 1, z)))
            return 1;
    return 0;
}

int DuelState::CanSummon373(int side) { return CanSummonFromTrio(*this, side, {370, 371, 372}, false); }

int DuelState::CanSummon845(int side) { return CanSummonFromTrio(*this, side, {737, 756, 800}, true); }

int DuelState::CanSummon1257(int side)
{
    if (CountFaceUpOnField(1418) > 0 || CountTargetableMonsters(side, kNoZoneKey) <= 1)
        return 0;
    for (int s = 0; s < 2; ++s)
        for (int z = 0; z <= 4; ++z) {
            const int id = CardIdOf(Slot(s, z));
            if ((id == 1410 || id == 1412) && CanTargetZone(side, s, z))
                return 1;
        }
    return 0;
}

int DuelState::CanSummonByBanishing(int side, uint16_t cardIndex)
{
    if (!SpecialSummonAllowed(side) || !OpponentLacksCard1511(side))
        return 0;
    const bool byModifier = HasSideModifier(side, 1551) != 0;
    if (!byModifier && !HasFreeMonsterZone(*this, side))
        return 0;
    const int id = CardIdFromIndex(cardIndex);
    const int n = id == 1514 ? 3 : id == 1515 ? 2 : 1;
    if (!byModifier)
        return CollectEffectCandidates(side, id, 0) >= n ? 1 : 0;
    int count = 0;
    for (int z = 0; z <= 4; ++z) {
        if (!Occupied(Slot(side, z)))
            continue;
        if (id == 1514 ? ZoneCardType(side, z) == 3 : MonsterAttribute(side, z) == CardAttribute(cardIndex))
            ++count;
    }
    return count >= n ? 1 : 0;
}

// The cards summoned by their own procedure: the summon-response cards may answer their summon.
int DuelState::IsProcedureSummonCard(uint16_t index)
{
    const uint16_t id = CardIdFromIndex(index);
    for (uint16_t card : {55, 56, 66, 373, 726, 727, 728, 766, 845, 1202, 1257, 1350})
        if (card == id)
            return 1;
    return id >= 1514 && id <= 1520 ? 1 : 0;
}

// ---------------------------------------------------------------- speeds and hand costs

namespace Card {

int SpellSpeed(uint16_t cardIndex)
{
    switch (CardTypeOf(cardIndex)) {
    case 21: return CardMagicKind(cardIndex) == 1 ? 3 : 2;
    case 22: return CardMagicKind(cardIndex) == 5 ? 2 : 1;
    default: break;
    }
    if (!IsMonsterCard(cardIndex))
        return 1;
    return MonsterSpellSpeed(CardIdFromIndex(cardIndex));
}

int MonsterSpellSpeed(int cardId)
{
    switch (cardId) {
    case 57:
    case 370:
    case 371:
    case 372:
    case 1525:
    case 1901:
    // It answers the opponent's attack: at speed 1 it could only be used in its own turn.
    case 1428: return 2;
    default: return 1;
    }
}

bool KeepsItsOwnPhase(int cardId)
{
    // 1017's condition names the other player's battle phase among its phases.
    return CardLists::Listed(cardId, {416, 579, 1017, 1064, 1161});
}

} // namespace Card

int HasEnoughMatchingHandCards(int side, int n, uint16_t excluded, int monstersOnly, int type22Only)
{
    DuelState& d = Duel();
    const DuelPlayerState& p = d.Player(side);
    const bool spellsBarred = d.CountFaceUpOnField(1180) > 0;
    bool excludedSeen = false;
    int count = 0;
    for (int i = 0; i < p.handCount && i < kHandCapacity; ++i) {
        const CardEntry e = p.hand[i];
        const uint16_t index = CardIndexOf(e);
        if (index == 0)
            continue;
        if (index == excluded && !excludedSeen) {
            excludedSeen = true;
            continue;
        }
        const bool spell = CardTypeOf(index) == 22;
        if ((monstersOnly && !IsMonsterCard(index)) || (type22Only && !spell) || (spell && spellsBarred))
            continue;
        if (d.FindLinkedModifier(side, e) != 0) // 1-based position
            continue;
        ++count;
    }
    return count >= n ? 1 : 0;
}

ChainLink MakeTestLink(uint16_t cardIndex, int side, int pile, CardUid uid)
{
    ChainLink link{};
    link.word[0] = cardIndex;
    link.word[1] = static_cast<uint16_t>((pile & 0x1F) << 1 | (side & 1));
    link.word[2] = static_cast<uint16_t>(uid << 5);
    return link;
}
