// The banishing costs of cards 1513 and 1532: monsters from the graveyard, or, while the side
// holds the side-wide modifier of card 1551, monsters from its own field picked one by one.
#include <algorithm>

#include "duel/effects/conditions/conditions.h"
#include "duel/effects/preparations/preparation_terms.h"
#include "duel/effects/preparations/preparations.h"
#include "duel/rules/actions/duel_act.h"
#include "duel/rules/engine/selection_bridge.h"
#include "duel/rules/links/ai_link.h"
#include "duel/rules/links/card_effect.h"
#include "duel/rules/log/duel_commands.h"
#include "duel/rules/log/duel_log.h"

using namespace PrepareTerms;

namespace Prepare {

namespace {

bool HoldsCard1551(int side) { return Duel().HasSideModifier(side, 1551) != 0; }

// One frame of a human's pick of an own monster to banish: 1 when one was banished.
int BanishPickedMonster(ChainLink& link, Pick pick)
{
    int side = 0, zone = 0;
    if (pick != Pick::Confirmed || !PickedZone(side, zone) || Duel().IsZoneEmpty(side, zone))
        return 0;
    DuelAct::BanishZoneCard(link, side, zone, 0);
    return 1;
}

enum Card1513Step : int {
    k1513Start = 0,
    k1513Pick = 1,   // the graveyard list, or the field picks with card 1551
    k1513Banish = 2, // the chosen graveyard cards
    k1513Done = 3,
};

} // namespace

// Word 3 counts the monsters banished; the resolution reads it.
int Card1513(ChainLink& link, ChainLink*)
{
    DuelState& d = Duel();
    const int s = link.Side();
    const bool fromField = HoldsCard1551(s);
    switch (Step()) {
    case k1513Start:
        DuelLog::PushFor(CmdStateBit9, s, link.Pile(), 0, 0);
        link.word[3] = 0;
        if (!d.OpponentLacksCard1511(s))
            return -1;
        if (!fromField) {
            if (CollectEffectCandidates(s, 1513, 0) == 0)
                return -1;
            if (!Computer(s))
                Say(86);
        } else {
            DuelAct::AnnounceCard(s, CardIndexFromId(1551));
            if (!Computer(s))
                Say(80);
        }
        return GoTo(k1513Pick);
    case k1513Pick:
        if (!fromField) {
            BeginSelection(s, 26, 1513, 0);
            return GoTo(k1513Banish);
        }
        // A computer never points at its monsters: it pays nothing.
        if (Computer(s) || d.CountMonsters(s) == 0)
            return 1;
        {
            const Pick pick = PointerPick(0xF0, true);
            if (pick == Pick::Cancelled && link.word[3] != 0)
                return 1;
            if (BanishPickedMonster(link, pick) && ++link.word[3] >= 3)
                return 1;
        }
        return 0;
    case k1513Banish: {
        const int n = ChosenCount(SelectionCount());
        for (int i = 1; i <= n; ++i)
            if (const CardEntry* picked = SelectionEntryByTag(i))
                DuelAct::BanishGraveyardCard(s, *picked, 0);
        link.word[3] = static_cast<uint16_t>(n);
        return GoTo(k1513Done);
    }
    default: return 1;
    }
}

namespace {

enum Card1532Step : int {
    k1532Ask = 0,
    k1532Answer = 1,
    k1532Count = 2,  // with card 1551: the picks begin; else the number of cards is chosen
    k1532Choose = 3, // with card 1551: one pick per frame; else the count window
    k1532Level = 4,  // with card 1551: the level is the count; else the chosen count is checked
    k1532Banish = 5, // with card 1551: done; else the chosen cards are banished one per call
};

// The counter of banished cards: the selection sub-step.
int Banished() { return Duel().selectWork >> 8; }
void SetBanished(int k)
{
    uint16_t& w = Duel().selectWork;
    w = static_cast<uint16_t>((w & 0x00FF) | (k & 0xFF) << 8);
}

// With card 1551: some monster of either side has a level the next pick could make exact.
bool LevelWithinReach(int side, int k)
{
    DuelState& d = Duel();
    const int m = d.CountMonsters(side);
    if (m == 0)
        return false;
    for (int sd = 0; sd < 2; ++sd)
        for (int zone = 0; zone <= 4; ++zone) {
            if (d.IsZoneEmpty(sd, zone))
                continue;
            const int level = CardLevel(CardIndexOf(d.Slot(sd, zone).card));
            if (k < level && level <= k + m)
                return true;
        }
    return false;
}

// The computer's count: the largest level up to what its graveyard can pay that hits a
// monster of the other side, else the smallest that hits one of its own.
int ComputerCount(ChainLink& link, int s)
{
    const int most = std::min(Duel().CountGraveyardMonsters(s), 12);
    for (int n = most; n >= 1; --n) {
        link.word[4] = static_cast<uint16_t>(n);
        if (CardEffect::CountTargetsOfPlayer(link, Other(s)) > 0)
            return n;
    }
    for (int n = 1; n <= most; ++n) {
        link.word[4] = static_cast<uint16_t>(n);
        if (CardEffect::CountTargetsOfPlayer(link, s) > 0)
            return n;
    }
    // The scan's last value stays in word 4: the filter never takes more levels than the
    // graveyard can pay for.
    return most + 1;
}

} // namespace

// Word 3 tells whether the cost was paid, word 4 the level the filter then takes.
int Card1532(ChainLink& link, ChainLink* below)
{
    DuelState& d = Duel();
    const int s = link.Side();
    const bool fromField = HoldsCard1551(s);
    switch (Step()) {
    case k1532Ask:
        // A computer never points at its monsters: with card 1551 it declines (the effect
        // then does nothing); giving up instead would let it post the card again and again.
        if (Computer(s) && fromField) {
            d.popupAnswer = 0;
        } else if (link.SourceKind() == 1) {
            d.popupAnswer = 1;
        } else if (Condition::Card1532(link, below, 0) == 2) {
            if (Computer(s)) {
                d.popupAnswer = 1;
            } else {
                Say(270);
                AskYesNo();
            }
        } else {
            d.popupAnswer = 0;
        }
        return GoTo(k1532Answer);
    case k1532Answer: link.word[3] = SaidYes() ? 1 : 0; return link.word[3] ? GoTo(k1532Count) : 1;
    default: break;
    }
    if (fromField) {
        switch (Step()) {
        case k1532Count:
            Say(164);
            SetBanished(0);
            return GoTo(k1532Choose);
        case k1532Choose: {
            const int k = Banished();
            if (!LevelWithinReach(s, k))
                return GoTo(k1532Level);
            const Pick pick = PointerPick(0xF0, true);
            if (pick == Pick::Cancelled) {
                if (k == 0)
                    return GoTo(k1532Ask);
                link.word[4] = static_cast<uint16_t>(k);
                return CardEffect::CountTargets(link) > 0 ? GoTo(k1532Level) : 0;
            }
            if (BanishPickedMonster(link, pick))
                SetBanished(k + 1);
            return 0;
        }
        case k1532Level: link.word[4] = static_cast<uint16_t>(Banished()); return GoTo(k1532Banish);
        default: return 1;
        }
    }
    switch (Step()) {
    case k1532Count:
        if (Computer(s)) {
            const int n = ComputerCount(link, s);
            d.popupAnswer = static_cast<uint16_t>(n);
            SetBanished(0);
            return GoTo(k1532Banish);
        }
        Say(164);
        return GoTo(k1532Choose);
    case k1532Choose: BeginSelection(s, 35, 1532, 0); return GoTo(k1532Level);
    case k1532Level: {
        // The count window offers at most the monsters of the graveyard.
        const int n = ChosenCount(d.CountGraveyardMonsters(s));
        d.popupAnswer = static_cast<uint16_t>(n);
        link.word[4] = static_cast<uint16_t>(n);
        if (n == 0 || CardEffect::CountTargets(link) == 0)
            return GoTo(k1532Choose);
        SetBanished(0);
        return GoTo(k1532Banish);
    }
    default: {
        const int k = Banished();
        if (k >= d.popupAnswer)
            return 1;
        if (Computer(s)) {
            if (AiLink::PickCandidate(s, link.Card(), 0) < 0)
                return 1; // nothing left to pick
        } else {
            FindSelectionTag(k + 1);
        }
        DuelAct::BanishGraveyardCard(s, *SelectionCurrentEntry(), 0);
        SetBanished(k + 1);
        return 0;
    }
    }
}

} // namespace Prepare
