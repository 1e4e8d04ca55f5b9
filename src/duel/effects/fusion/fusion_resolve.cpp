// The fusion summon as its spell resolves: the fusion monster chosen, the materials picked
// (the human's by pointer, the computer's as the search found them), sent away one per rules
// step, then the monster summoned from the extra deck.
#include "duel/effects/conditions/conditions.h"
#include "duel/effects/fusion/fusion.h"
#include "duel/effects/resolve/resolve.h"
#include "duel/effects/resolve/resolve_terms.h"
#include "duel/rules/engine/engine.h"
#include "duel/rules/engine/pointer.h"
#include "duel/rules/engine/selection_bridge.h"
#include "duel/rules/links/duel_screen_link.h"
#include "duel/rules/links/trigger_hooks.h"
#include "duel/rules/state/card_db.h"
#include "duel/rules/summon/pending_move.h"

using namespace ResolveTerms;

namespace {

DuelState::FusionWork& Work() { return Duel().fusion; }

// The state word's fields; bits 0-7 are the player choices' and stay as they are.
uint32_t Field(int shift, uint32_t mask) { return Work().state >> shift & mask; }
void SetField(int shift, uint32_t mask, uint32_t value)
{
    Work().state = (Work().state & ~(mask << shift)) | (value & mask) << shift;
}
uint16_t ChosenMonster() { return static_cast<uint16_t>(Field(8, 0xFFF)); }
int MaterialTotal() { return static_cast<int>(Field(24, 3)); }
int StillToTake() { return static_cast<int>(Field(26, 3)); }
int WildcardsTaken() { return static_cast<int>(Field(28, 0xF)); }
void SetStillToTake(int k) { SetField(26, 3, static_cast<uint32_t>(k)); }

int BaseId(uint16_t cardIndex)
{
    const int id = CardIdFromIndex(cardIndex);
    return id > 1999 ? id - 2000 : id;
}

// The material count as a bound of the lists: never above 3.
int Total() { return MaterialTotal() < 3 ? MaterialTotal() : 3; }

} // namespace

namespace Fusion {

int IsPendingMaterial(uint16_t cardIndex)
{
    for (int i = 0; i < Total(); ++i)
        if (Work().material[i] != 0 && BaseId(Work().material[i]) == BaseId(cardIndex))
            return 1;
    return 0;
}

void TakeMaterial(uint16_t cardIndex)
{
    DuelState::FusionWork& w = Work();
    for (int i = 0; i < Total(); ++i)
        if (w.material[i] != 0 && BaseId(w.material[i]) == BaseId(cardIndex)) {
            w.material[i] = 0;
            return;
        }
    if (!IsSpecialFusionCard(cardIndex) || Total() == 0)
        return;
    for (int i = 0; i < Total(); ++i)
        if (w.material[i] != 0 && IsSpecialFusionCard(w.material[i])) {
            w.material[i] = 0;
            return;
        }
}

} // namespace Fusion

namespace Resolve {

namespace {

enum FusionStep : uint16_t {
    kFusionCondition = 128,
    kFusionList = 127,
    kFusionCheck = 126,
    kFusionPick = 125,
    kFusionMaterials = 100,
    kFusionSummon = 99,
    kFusionDone = 97,
};

constexpr uint32_t kOwnZonesAndHand = 0xF1;

// A place that names a card of the side now: a hand index below the hand count or a zone 0-4
// (places from the pointer, the list window or the peer are never trusted further).
bool ValidPlace(int side, FusionPlace p)
{
    if (IsFusionHandPlace(p))
        return (p & 0x3FFF) < Duel().Player(side).handCount;
    return IsFusionZonePlace(p) && (p & 0x3FFF) <= 4;
}

// One frame of the human's pick of the material to be stored under index k.
uint16_t PickMaterial(int c)
{
    DuelState& d = Duel();
    DuelState::FusionWork& w = Work();
    if (d.pointerInputFlags & kInputClickOnNothing) {
        DuelScreen::Get().StopAllEffects();
        return To(kFusionCheck);
    }
    if (!Pointer::HoverMatches(kOwnZonesAndHand))
        return To(kFusionPick);
    const HoverPlace h = Pointer::HoveredPlace();
    if ((h.side & 1) != c)
        return To(kFusionPick);
    FusionPlace place = kNoFusionPlace;
    if (h.pile == kPileHand)
        place = static_cast<FusionPlace>(kFusionHandPlace | (h.index & 0x3FFF));
    else if (h.pile == kPileMonster)
        place = static_cast<FusionPlace>(kFusionZonePlace | (h.index & 0x3FFF));
    if (h.index < 0 || !ValidPlace(c, place))
        return To(kFusionPick);
    const uint16_t card = Fusion::MaterialCardAt(c, place);
    const CardEntry entry = d.PileSlotAddress(c, h.pile, h.index);
    if (card == 0 || d.IsNegatedByCard1162(card, CardUidOf(entry)))
        return To(kFusionPick);
    const int n = Total();
    const int k = StillToTake();
    const bool wildcard = IsSpecialFusionCard(card) != 0;
    bool allowed = wildcard ? WildcardsTaken() == 0 : Fusion::IsPendingMaterial(card) != 0;
    for (int i = k + 1; i < n; ++i)
        allowed = allowed && w.place[i] != place;
    // Without a free zone the first material must free one.
    if (k == n - 1 && d.CountFreeMonsterZones(c) == 0)
        allowed = allowed && IsFusionZonePlace(place) && d.IsZoneUnblocked(c, place & 0x3FFF);
    if (!allowed || !Pointer::ConfirmPressed())
        return To(kFusionPick);
    w.place[k] = place;
    Fusion::TakeMaterial(card);
    if (wildcard)
        SetField(28, 0xF, static_cast<uint32_t>(WildcardsTaken() + 1));
    DuelScreen::Get().StartFusionEffect(c, h.pile == kPileHand ? kPileHand : kPileMonster, h.index);
    if (k == 0) {
        SetStillToTake(n);
        return To(kFusionMaterials);
    }
    SetStillToTake(k - 1);
    return To(kFusionPick);
}

// Announces the materials, then sends one away per call: discarded or banished from the
// hand (the hand places after it closing up), sent or banished from a zone.
uint16_t TakeMaterials(ChainLink& link, int c)
{
    DuelState& d = Duel();
    DuelState::FusionWork& w = Work();
    const int n = Total();
    int k = StillToTake();
    if (k == 0)
        return To(kFusionSummon);
    if (k == n)
        for (int i = n - 1; i >= 0; --i)
            Cmd(CmdFusionEffect, c, IsFusionHandPlace(w.place[i]) ? kPileHand : 0, w.place[i] & 0x3FFF);
    SetStillToTake(--k);
    const FusionPlace p = w.place[k];
    const bool banish = Id(link) == 1547;
    if (IsFusionHandPlace(p) && ValidPlace(c, p)) {
        const int m = p & 0x3FFF;
        for (int i = 0; i < k; ++i)
            if (IsFusionHandPlace(w.place[i]) && (w.place[i] & 0x3FFF) > m)
                --w.place[i];
        Cmd(CmdPositionEffectStop, c, kPileHand, m);
        ApplyPerTurnDamageCard(c);
        const CardEntry e = d.Player(c).hand[m];
        w.material[k] = CardIndexOf(e);
        if (banish)
            DuelAct::BanishHandCard(c, e, 16);
        else
            DuelAct::DiscardHandCard(c, e, 32);
    } else if (IsFusionZonePlace(p) && ValidPlace(c, p)) {
        const int zone = p & 0x3FFF;
        Cmd(CmdPositionEffectStop, c, 0, zone);
        w.material[k] = CardIndexOf(d.Slot(c, zone).card);
        if (banish)
            DuelAct::BanishZoneCard(link, c, zone, 16);
        else
            DuelAct::SendMaterialToGraveyard(c, zone);
    }
    return To(kFusionMaterials);
}

} // namespace

uint16_t Fusion(ChainLink& link, ChainLink* below)
{
    DuelState& d = Duel();
    DuelState::FusionWork& w = Work();
    const int c = Controller(link);
    switch (Step()) {
    case kFusionCondition:
        if (!Condition::Card1003(link, below, 0))
            return 0;
        if (Computer(c))
            return ComputerPick(c, link.Card()) < 0 ? 0 : To(kFusionCheck);
        PrepareTerms::Say(91);
        return To(kFusionList);
    case kFusionList: BeginSelection(c, 6, Id(link), 0); return To(kFusionCheck);
    case kFusionCheck: {
        const CardEntry chosen = Selected();
        const uint16_t monster = CardIndexOf(chosen);
        SetField(8, 0xFFF, monster);
        SetField(28, 0xF, 0);
        FusionPlace places[3] = {kNoFusionPlace, kNoFusionPlace, kNoFusionPlace};
        if (!Fusion::CanSummon(c, monster, places))
            return 0;
        d.resolveScratch = chosen;
        const int n = Fusion::MaterialCount(monster);
        SetField(24, 3, static_cast<uint32_t>(n));
        SetStillToTake(n);
        for (int i = 0; i < 3; ++i) {
            w.place[i] = places[i];
            w.material[i] = i < n ? Fusion::MaterialCardAt(c, places[i]) : 0;
        }
        if (Computer(c))
            return To(kFusionMaterials);
        PrepareTerms::Say(n == 3 ? 93 : 92);
        SetStillToTake(n - 1);
        return To(kFusionPick);
    }
    case kFusionPick:
        // Only a human points; a computer side (or a peer's record) never waits here.
        return Computer(c) ? 0 : PickMaterial(c);
    case kFusionMaterials: return TakeMaterials(link, c);
    case kFusionSummon: {
        const int n = Total();
        Cmd(CmdFusionMaterials, c, CardIdFromIndex(w.material[0]), CardIdFromIndex(w.material[1]),
            CardIdFromIndex(n == 3 ? w.material[2] : 0));
        Cmd(CmdFusionShow, c, CardIdFromIndex(ChosenMonster()));
        DuelEvent::BeginSpecialSummonChoosePosition(c, d.resolveScratch, 1, 1, kPileExtra, c);
        return To(kFusionDone);
    }
    default: return 0;
    }
}

} // namespace Resolve
