#include "duel/effects/resolve/resolve_terms.h"

#include "duel/effects/targets/target_entry.h"

#include "duel/rules/engine/engine.h"
#include "duel/rules/engine/selection_bridge.h"
#include "duel/rules/links/ai_link.h"
#include "duel/rules/state/card_db.h"
#include "duel/rules/state/random.h"
#include "duel/rules/summon/pending_move.h"

namespace ResolveTerms {

namespace {
// Only zones 0-10 hold a field card; a link built elsewhere is never in place.
const FieldSlot* LinkSlot(const ChainLink& link)
{
    const int zone = Zone(link);
    return zone <= kPileField ? &Duel().Slot(Side(link), zone) : nullptr;
}
} // namespace

bool InPlace(const ChainLink& link)
{
    const FieldSlot* s = LinkSlot(link);
    return s && CardIndexOf(s->card) == link.Card();
}

bool InPlaceFaceUp(const ChainLink& link) { return InPlace(link) && (LinkSlot(link)->state & kSlotFaceUp) != 0; }

void Tell(int side, int message)
{
    if (!Computer(side))
        PrepareTerms::Say(message);
}

void TellWithName(int side, int message, int cardId)
{
    if (!Computer(side))
        PrepareTerms::SayWithName(message, CardIndexFromId(static_cast<uint32_t>(cardId)));
}

void AskOrAnswer(int side, int message, int cardId, int computerAnswer)
{
    if (Computer(side)) {
        Duel().popupAnswer = static_cast<uint16_t>(computerAnswer);
        return;
    }
    PrepareTerms::SayWithName(message, CardIndexFromId(static_cast<uint32_t>(cardId)));
    PrepareTerms::AskYesNo();
}

void CallCoin(int side)
{
    if (Computer(side)) {
        Duel().popupAnswer = static_cast<uint16_t>(Random::Below(2));
        return;
    }
    PrepareTerms::Say(56);
    DuelScreen::RequestPopup(kPopupCall, 0);
}

bool TossCoin(int side, int zone)
{
    const int face = Random::Below(2);
    const int call = Duel().popupAnswer;
    Cmd(CmdCoinToss, side, call, face, zone);
    return face == call;
}

int Candidates(int side, int cardId) { return CollectEffectCandidates(side, cardId, 0); }

int ComputerPick(int side, uint16_t cardIndex) { return AiLink::PickCandidate(side, cardIndex, 0); }

CardEntry Selected() { return *SelectionCurrentEntry(); }

namespace {
int AddSelected(int side, bool reveal)
{
    const uint16_t card = CardIndexOf(Selected());
    const int id = CardIdFromIndex(card);
    if (!DuelAct::AddDeckCardToHand(side, id))
        return 0;
    if (reveal)
        DuelAct::RevealCard(side, card);
    Cmd(CmdRevealAddedCard, side, id, Duel().Player(side).handCount);
    return 1;
}
} // namespace

int AddSelectedFromDeck(int side) { return AddSelected(side, false); }
int AddSelectedFromDeckRevealed(int side) { return AddSelected(side, true); }

void SummonSelected(int side)
{
    const CardEntry e = Selected();
    if (SelectionCurrentZone() == kFromHand) {
        const int index = Duel().FindHandEntry(side, e);
        if (index >= 0)
            DuelEvent::BeginSpecialSummonChoosePosition(side, e, 1, 1, kPileHand, index);
    } else if (SelectionCurrentZone() == kFromDeck) {
        DuelEvent::BeginSpecialSummonChoosePosition(side, e, 1, 1, kPileDeck, side);
    }
}

bool CanSpecialSummon(int side)
{
    DuelState& d = Duel();
    return d.CountFreeMonsterZones(side) > 0 && d.SpecialSummonAllowed(side) != 0;
}

bool Occupied(int side, int zone) { return CardIndexOf(Duel().Slot(side, zone).card) != 0; }
bool FaceUp(int side, int zone) { return Occupied(side, zone) && (Duel().Slot(side, zone).state & kSlotFaceUp); }
bool Defence(int side, int zone) { return (Duel().Slot(side, zone).state & kSlotDefence) != 0; }

void FlipFaceDownMonsters(const ChainLink& link, int side)
{
    for (int zone = 0; zone <= 4; ++zone)
        if (Occupied(side, zone) && !FaceUp(side, zone))
            DuelAct::FlipFaceUpObj(link, side, zone, 1);
}

} // namespace ResolveTerms

namespace Resolve {

using namespace ResolveTerms;

int GuardCard1201(ChainLink& link, int side, int slot)
{
    DuelState& d = Duel();
    if (slot < 0 || slot > 4)
        return 1;
    const FieldSlot& s = d.Slot(side, slot);
    const uint16_t card = CardIndexOf(s.card);
    if (card == 0 || CardIdFromIndex(card) != 1201 || (s.state & kSlotFaceUp) ||
        d.IsNegatedByCard1162(card, CardUidOf(s.card)))
        return 1;
    if (!(s.state & kSlotDefence))
        DuelAct::ChangePositionChecked(side, slot, 0, 0, card);
    DuelAct::FlipFaceUpObj(link, side, slot, 0);
    DuelAct::ShowCard(side, card, slot);
    Cmd(CmdNegateCard, Side(link), Zone(link), 1);
    link.word[2] |= kLinkDestroyed | kLinkNegated | kLinkToGraveyard;
    return 0;
}

} // namespace Resolve

namespace ResolveTerms {

int SummonPermissions()
{
    DuelState& d = Duel();
    return (d.SpecialSummonAllowed(0) ? 1 : 0) | (d.SpecialSummonAllowed(1) ? 2 : 0);
}

bool TargetPlace(const ChainLink& link, int i, int& side, int& zone)
{
    uint16_t place = 0;
    if (!TargetStillInPlace(link, i, &place))
        return false;
    side = place & 0xFF;
    zone = place >> 8;
    return side <= 1 && zone <= kPileField;
}

Participant BattleParticipant(int which)
{
    const DuelState& d = Duel();
    const uint16_t f = d.battleFlags;
    if (which == 0)
        return {BattleFlags::AttackerSide(f), BattleFlags::AttackerZone(f), CardIndexOf(d.battleRecords[0].card) != 0,
                d.attackSnapshotAttacker};
    return {BattleFlags::TargetSide(f), BattleFlags::TargetZone(f), CardIndexOf(d.battleRecords[1].card) != 0,
            d.attackSnapshotTarget};
}

bool StillInZone(const Participant& p)
{
    if (!IsMonsterZone(p.zone) || !Occupied(p.side, p.zone))
        return false;
    return CardUidOf(Duel().Slot(p.side, p.zone).card) == p.uid;
}

} // namespace ResolveTerms
