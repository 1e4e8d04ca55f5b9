// The preparations done in one call: the card itself or a registration as the cost, and the
// player choices the resolution reads.
#include "duel/effects/preparations/preparation_terms.h"
#include "duel/effects/preparations/preparations.h"
#include "duel/rules/actions/duel_act.h"
#include "duel/rules/log/duel_commands.h"
#include "duel/rules/log/duel_log.h"
#include "duel/rules/state/slot_access.h"

using namespace PrepareTerms;

namespace Prepare {

namespace {

// Any monster the chooser may take: no excluded place.
constexpr uint16_t kNoExcludedPlace = 0xFFFF;

void CardToGraveyard(const ChainLink& link)
{
    if (link.Pile() <= kPileField)
        DuelAct::SendZoneToGraveyardByRule(link.Side(), link.Pile());
}

} // namespace

int Card81(ChainLink& link, ChainLink*)
{
    CardToGraveyard(link);
    return 1;
}

// The card answering its own summon gives up the mark that let it.
int Card461(ChainLink& link, ChainLink*)
{
    if (link.SourceKind() == 2)
        return 1;
    const int s = link.Side(), zone = link.Pile();
    const uint32_t at = Duel().FindCardByUid(link.word[8] & 0xFF);
    if (zone <= kPileField && at == ZoneKey(s, zone))
        DuelLog::PushFor(CmdStateBit9, s, zone, 0, static_cast<int>(at >> 16));
    return 1;
}

int Card511(ChainLink& link, ChainLink*)
{
    Choice::RequestKind8(link.Side(), kNoExcludedPlace, 1);
    return 1;
}

int Card1432(ChainLink& link, ChainLink*)
{
    Choice::RequestKind8(link.Side(), kNoExcludedPlace, 2);
    return 1;
}

int Card261(ChainLink& link, ChainLink*)
{
    Choice::RequestKind8(link.Side(), ZoneKey(link.Side(), link.Pile()), 1);
    return 1;
}

int Card640(ChainLink& link, ChainLink*)
{
    if (link.Pile() > kPileField)
        return -1;
    const FieldSlot& s = Duel().Slot(link.Side(), link.Pile());
    return SlotAccess::Occupied(s) && SlotAccess::FaceUp(s) ? 1 : -1;
}

int Card731(ChainLink& link, ChainLink*)
{
    if (TurnPlayer() == link.Side() && TurnStep() == 1)
        CardToGraveyard(link);
    return 1;
}

// Activated from the hand, the card frees the hold that card 762 kept on it.
int Card762(ChainLink& link, ChainLink*)
{
    if (link.SourceKind() != 2)
        return 1;
    DuelState& d = Duel();
    const int s = link.Side();
    const int i = d.FindHandCardIdx(s, link.Uid());
    if (i >= 0 && i < kHandCapacity) {
        const int p = d.FindLinkedModifier(s, d.Player(s).hand[i]);
        if (p > 0)
            DuelAct::SetModifierEntry(s, kSideSlot, p - 1);
    }
    return 1;
}

int Card1023(ChainLink& link, ChainLink*)
{
    const int id = Id(link);
    Choice::RequestKind2(link.Side(), id == 1067 ? 5 : id == 1072 ? 2 : 1, 0, 0);
    return 1;
}

int Card1031(ChainLink& link, ChainLink*)
{
    const uint16_t w = link.word[8];
    Choice::RequestKind8(link.Side(), static_cast<uint16_t>((w >> 9 & 0xF) << 8 | (w >> 8 & 1)), 1);
    return 1;
}

int Card1421(ChainLink& link, ChainLink*)
{
    if (TurnStep() != 5)
        Choice::RequestKind2(link.Side(), 1, 1, 0);
    return 1;
}

// From outside the field the card gives up its side-wide registration; on the field, itself.
int Card1430(ChainLink& link, ChainLink*)
{
    if (link.SourceKind() == 2)
        DuelAct::SideModifierCommand135(link.Side(), Id(link), 0);
    else
        CardToGraveyard(link);
    return 1;
}

int Card1435(ChainLink& link, ChainLink*)
{
    DuelAct::BanishDeckTop(link.Side(), 3);
    return 1;
}

int Card1436(ChainLink& link, ChainLink*)
{
    Choice::RequestKind4(link.Side(), 2);
    return 1;
}

int Card1510(ChainLink& link, ChainLink*)
{
    Choice::RequestKind3(link.Side(), 0, 1);
    return 1;
}

} // namespace Prepare
