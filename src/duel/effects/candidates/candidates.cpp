#include "duel/effects/candidates/candidates.h"

#include <algorithm>
#include <iterator>

#include "duel/effects/fusion/fusion.h"
#include "duel/rules/engine/selection_bridge.h"
#include "duel/rules/state/card_db.h"
#include "duel/rules/state/duel_state.h"

namespace {

// Source tags.
constexpr uint16_t kFromHand = 1;
constexpr uint16_t kFromDeck = 2;
constexpr uint16_t kFromGraveyard = 4;
constexpr uint16_t kFromExtra = 8;
constexpr uint16_t kFromBanished = 16;

// The count stops here; later finds overwrite this uncounted entry.
constexpr uint16_t kLastEntry = kSelectionCapacity - 1;

uint16_t TagOfPile(int pileCode)
{
    switch (pileCode) {
    case kPileHand: return kFromHand;
    case kPileDeck: return kFromDeck;
    case kPileGraveyard: return kFromGraveyard;
    case kPileExtra: return kFromExtra;
    case kPileBanished: return kFromBanished;
    default: return 0;
    }
}

uint16_t IndexOf(CardEntry e) { return CardIndexOf(e); }
int IdOf(CardEntry e) { return CardIdFromIndex(CardIndexOf(e)); }
bool IsMonster(CardEntry e) { return IsMonsterCard(IndexOf(e)) != 0; }
// The wider test some cases use: every type below the traps, type 0 included.
bool BelowTraps(CardEntry e) { return CardTypeOf(IndexOf(e)) < 21; }
bool IsTrap(CardEntry e) { return CardTypeOf(IndexOf(e)) == 21; }
bool IsSpell(CardEntry e) { return CardTypeOf(IndexOf(e)) == 22; }
bool SummonConditionMet(CardEntry e) { return DuelState::IsSummonConditionMet(e) != 0; }
int FusionMark(CardEntry e) { return static_cast<int>(e >> 19 & 3); }

// The cards some cards draw their candidates from by id, each case's list in one place.
struct IdCandidates {
    uint16_t card;
    uint16_t ids[3]; // 0: unused
};
constexpr IdCandidates kIdCandidates[] = {
    {15, {1202}},  {317, {61, 62, 1249}}, {401, {1003, 1034}}, {1040, {1003, 1034}}, {1212, {34, 1210, 2034}},
    {1240, {746}}, {1241, {746, 1240}},   {1328, {762}},
};
// The monsters that leave the lists unless card 954 is active (or the case keeps them).
constexpr uint16_t kKeptBy954[] = {726, 727, 728, 766};
// The cards card 945 never takes from the deck.
constexpr uint16_t kNotTakenBy945First = 1541;
constexpr uint16_t kNotTakenBy945Last = 1544;

// Whether an entry is one of the ids a card draws its candidates from.
bool Named(int card, CardEntry e)
{
    const int id = IdOf(e);
    for (const IdCandidates& row : kIdCandidates)
        if (row.card == card)
            return id != 0 && std::find(std::begin(row.ids), std::end(row.ids), id) != std::end(row.ids);
    return false;
}

// How a case's list is filtered afterwards.
struct Marks {
    bool keep = false;     // K: the 726-728/766 group stays without card 954
    bool deckAsIs = false; // D: deck cards held by card 762 stay
};
constexpr Marks kPlain{};
constexpr Marks kKeep{true, false};
constexpr Marks kKeepDeckAsIs{true, true};

class Collector {
public:
    Collector(DuelState& d, int side) : d_(d), list_(d.selection), side_(side & 1) {}

    int Own() const { return side_; }
    int Opponent() const { return side_ ^ 1; }
    DuelState& Duel() { return d_; }
    SelectionList& List() { return list_; }

    void Add(CardEntry e, uint16_t tag)
    {
        list_.candidates[list_.count] = e;
        list_.tags[list_.count] = tag;
        if (list_.count < kLastEntry)
            ++list_.count;
    }

    // A pile's entries from index 0 upwards; a damaged count never walks past the list.
    static int Size(const PileRef& p) { return *p.count < p.capacity ? *p.count : p.capacity; }

    template <class Pred>
    void From(int side, int pileCode, Pred pred)
    {
        const PileRef p = d_.Pile(side, pileCode);
        for (int i = 0; i < Size(p); ++i)
            if (pred(p.entries[i]))
                Add(p.entries[i], TagOfPile(pileCode));
    }
    void AllFrom(int side, int pileCode)
    {
        From(side, pileCode, [](CardEntry) { return true; });
    }
    // The first n entries of a side's deck, or all when it holds fewer.
    void DeckTop(int side, int n)
    {
        const PileRef p = d_.Pile(side, kPileDeck);
        for (int i = 0; i < Size(p) && i < n; ++i)
            Add(p.entries[i], kFromDeck);
    }

    // Keeps the order of the entries that stay, with their tags.
    template <class Pred>
    void RemoveIf(Pred pred)
    {
        uint16_t kept = 0;
        for (uint16_t i = 0; i < list_.count; ++i) {
            if (pred(list_.candidates[i], list_.tags[i]))
                continue;
            list_.candidates[kept] = list_.candidates[i];
            list_.tags[kept] = list_.tags[i];
            ++kept;
        }
        list_.count = kept;
    }

    // The normal-summon test of the deck searches.
    bool NormalSummonable(CardEntry e) { return CanUseFromGraveyardRule(side_, IndexOf(e)) != 0; }

private:
    DuelState& d_;
    SelectionList& list_;
    int side_;
};

bool InList(const SelectionList& l, CardEntry e)
{
    for (uint16_t i = 0; i < l.count; ++i)
        if (l.candidates[i] == e)
            return true;
    return false;
}

// Card 1546: for each material of the fusion monster, last first, one eligible graveyard copy
// not listed yet; failing that, one special fusion card stands in, once per call.
void FusionMaterials(Collector& c, uint16_t fusionIndex)
{
    const PileRef grave = c.Duel().Pile(c.Own(), kPileGraveyard);
    auto eligible = [](CardEntry e) { return SummonConditionMet(e) && FusionMark(e) != 0; };
    bool substituted = false;
    for (int m = Fusion::MaterialCount(fusionIndex) - 1; m >= 0; --m) {
        const uint16_t material = Fusion::MaterialOf(fusionIndex, m);
        bool found = false;
        for (int i = 0; i < Collector::Size(grave) && !found; ++i) {
            const CardEntry e = grave.entries[i];
            if (material != 0 && eligible(e) && IsSameCardName(IndexOf(e), material) && !InList(c.List(), e)) {
                c.Add(e, kFromGraveyard);
                found = true;
            }
        }
        for (int i = 0; i < Collector::Size(grave) && !found && !substituted; ++i) {
            const CardEntry e = grave.entries[i];
            if (eligible(e) && IsSpecialFusionCard(IndexOf(e))) {
                c.Add(e, kFromGraveyard);
                found = substituted = true;
            }
        }
    }
}

// Step 2: the candidates of a card, and how the list is filtered afterwards.
Marks Fill(Collector& c, int cardId, uint32_t argument)
{
    DuelState& d = c.Duel();
    const int own = c.Own();
    const int opp = c.Opponent();
    auto deckAtkAtMost1500 = [&](int attribute) {
        c.From(own, kPileDeck, [&](CardEntry e) {
            return IsMonster(e) && CardAttack(IndexOf(e)) <= 1500 && c.NormalSummonable(e) &&
                   (attribute == 0 || CardAttribute(IndexOf(e)) == attribute);
        });
    };
    auto graveMonstersSummoned = [&](int side) {
        c.From(side, kPileGraveyard, [](CardEntry e) { return IsMonster(e) && SummonConditionMet(e); });
    };
    switch (cardId) {
    case 15:
        c.From(own, kPileHand, [](CardEntry e) { return Named(15, e); });
        c.From(own, kPileDeck, [](CardEntry e) { return Named(15, e); });
        return kPlain;
    case 47:
        c.From(own, kPileDeck, [](CardEntry e) { return IsMonster(e) && CardAttack(IndexOf(e)) <= 1500; });
        return kKeep;
    case 573:
        c.From(own, kPileDeck, [](CardEntry e) { return IsMonster(e) && CardDefense(IndexOf(e)) <= 1500; });
        return kKeep;
    case 101: c.From(own, kPileGraveyard, IsTrap); return kPlain;
    case 427: c.From(own, kPileGraveyard, IsSpell); return kPlain;
    case 170: c.DeckTop(own, 5); return kKeepDeckAsIs;
    case 1018: c.DeckTop(opp, 5); return kKeepDeckAsIs;
    case 317:
        c.From(own, kPileHand, [](CardEntry e) { return Named(317, e); });
        c.From(own, kPileDeck, [](CardEntry e) { return Named(317, e); });
        return kPlain;
    case 401: c.From(own, kPileGraveyard, [](CardEntry e) { return Named(401, e); }); return kPlain;
    case 419:
    case 505:
    case 1512: c.AllFrom(own, kPileExtra); return kPlain;
    case 424: c.From(own, kPileDeck, [](CardEntry e) { return IdOf(e) == 424; }); return kPlain;
    case 945:
        c.From(own, kPileDeck, [](CardEntry e) {
            return !IsMonster(e) && !(IdOf(e) >= kNotTakenBy945First && IdOf(e) <= kNotTakenBy945Last);
        });
        return kPlain;
    case 1003:
    case 1034:
    case 1547:
        c.From(own, kPileExtra, [&](CardEntry e) {
            FusionPlace places[3];
            return Fusion::CanSummon(own, IndexOf(e), places) != 0;
        });
        return kPlain;
    case 1008:
        c.From(own, kPileGraveyard, [](CardEntry e) { return BelowTraps(e) && SummonConditionMet(e); });
        c.From(opp, kPileGraveyard, [](CardEntry e) { return BelowTraps(e) && SummonConditionMet(e); });
        return kPlain;
    case 1011:
    case 1511: c.From(opp, kPileGraveyard, IsMonster); return kKeep;
    case 1024:
        c.AllFrom(opp, kPileGraveyard);
        c.AllFrom(own, kPileGraveyard);
        return kKeep;
    case 1040: c.From(own, kPileDeck, [](CardEntry e) { return Named(1040, e); }); return kPlain;
    case 1054: deckAtkAtMost1500(0); return kPlain;
    case 1108: deckAtkAtMost1500(5); return kPlain;
    case 1110: deckAtkAtMost1500(4); return kPlain;
    case 1117: deckAtkAtMost1500(1); return kPlain;
    case 1119: deckAtkAtMost1500(3); return kPlain;
    case 1120: deckAtkAtMost1500(6); return kPlain;
    case 1123: deckAtkAtMost1500(2); return kPlain;
    case 1081:
        if (argument == 0) {
            c.AllFrom(own, kPileDeck);
            return kKeep;
        }
        // A value no card of the opponent's deck carries offers nothing.
        for (int k = 1; k <= 5; ++k) {
            const PileRef deck = d.Pile(opp, kPileDeck);
            for (int i = 0; i < Collector::Size(deck); ++i)
                if (IndexOf(deck.entries[i]) == d.choice.words[k]) {
                    c.Add(deck.entries[i], kFromDeck);
                    break;
                }
        }
        return kKeep;
    case 1091: c.From(opp, kPileGraveyard, IsSpell); return kPlain;
    case 1095:
    case 1159:
    case 1160:
    case 1520: graveMonstersSummoned(own); return kPlain;
    case 1109:
        c.From(own, kPileDeck, [](CardEntry e) { return IsMonster(e) && CardFrameKind(IndexOf(e)) == 3; });
        return kPlain;
    case 1114:
    case 1115:
    case 1307: c.From(own, kPileDeck, [&](CardEntry e) { return IdOf(e) == cardId; }); return kPlain;
    case 1116:
        c.From(own, kPileGraveyard,
               [&](CardEntry e) { return IsMonster(e) && SummonConditionMet(e) && CardUidOf(e) != argument; });
        return kPlain;
    case 1122:
        c.From(own, kPileDeck, [](CardEntry e) { return IsSpell(e) && CardMagicKind(IndexOf(e)) == 6; });
        return kPlain;
    case 1147:
        c.From(own, kPileGraveyard, [](CardEntry e) {
            return IsMonster(e) && CardAttack(IndexOf(e)) <= 1500 && !DuelState::IsEffectMonster(IndexOf(e));
        });
        return kPlain;
    case 1202: c.From(own, kPileDeck, IsSpell); return kPlain;
    case 1212: c.From(own, kPileDeck, [](CardEntry e) { return Named(1212, e); }); return kPlain;
    case 1240: c.From(own, kPileDeck, [](CardEntry e) { return Named(1240, e); }); return kPlain;
    case 1241: c.From(own, kPileGraveyard, [](CardEntry e) { return Named(1241, e); }); return kPlain;
    case 1318:
        c.From(own, kPileDeck, [&](CardEntry e) {
            return CardTypeOf(IndexOf(e)) == 10 && static_cast<uint32_t>(CardLevel(IndexOf(e))) == argument &&
                   c.NormalSummonable(e);
        });
        return kPlain;
    case 1328:
        c.From(own, kPileDeck, [&](CardEntry e) { return Named(1328, e) && d.FindLinkedModifier(own, e) == 0; });
        return kPlain;
    case 1414: {
        // Hand indices beyond the opponent's hand offer nothing.
        const PileRef hand = d.Pile(opp, kPileHand);
        for (int k = 1; k <= 3; ++k)
            if (d.choice.words[k] < Collector::Size(hand))
                c.Add(hand.entries[d.choice.words[k]], kFromHand);
        return kKeep;
    }
    case 1421:
    case 1430:
    case 1433:
    case 1444: c.From(own, kPileGraveyard, [](CardEntry e) { return IsMonster(e) && (e >> 21 & 1); }); return kKeep;
    case 1439: c.From(own, kPileGraveyard, [](CardEntry e) { return IsSpell(e) && (e >> 22 & 1); }); return kPlain;
    case 1513:
    case 1532: c.From(own, kPileGraveyard, BelowTraps); return kKeep;
    case 1514: c.From(own, kPileGraveyard, [](CardEntry e) { return CardTypeOf(IndexOf(e)) == 3; }); return kKeep;
    case 1515:
    case 1516:
    case 1517:
    case 1518:
    case 1519: {
        const int attribute = CardAttribute(CardIndexFromId(static_cast<uint32_t>(cardId)));
        c.From(own, kPileGraveyard,
               [&](CardEntry e) { return IsMonster(e) && CardAttribute(IndexOf(e)) == attribute; });
        return kKeep;
    }
    case 1524: c.From(own, kPileGraveyard, [](CardEntry e) { return FusionMark(e) == 2; }); return kPlain;
    case 1546: FusionMaterials(c, static_cast<uint16_t>(argument)); return kPlain;
    case 1549: {
        const DuelPlayerState& p = d.Player(own);
        const PileRef banished = d.Pile(own, kPileBanished);
        for (int i = 0; i < Collector::Size(banished); ++i)
            if (IsMonster(banished.entries[i]) && (p.banishedInfo[i] & 0xFF) != kBanishedFaceDown)
                c.Add(banished.entries[i], kFromBanished);
        return kKeep;
    }
    default: return kPlain;
    }
}

// A whole own pile as it lies, unfiltered.
uint16_t ListPile(DuelState& d, int side, uint32_t pileCode)
{
    SelectionList& list = d.selection;
    if (pileCode < kPileExtra || pileCode > kPileBanished)
        return 0;
    const PileRef p = d.Pile(side, static_cast<int>(pileCode));
    const int n = Collector::Size(p);
    for (int i = 0; i < n; ++i) {
        list.candidates[i] = p.entries[i];
        list.tags[i] = TagOfPile(static_cast<int>(pileCode));
    }
    list.count = static_cast<uint16_t>(n);
    return list.count;
}

class EffectSelectionRules final : public ISelectionRules {
public:
    int CollectEffectCandidates(int side, int cardId, int argument) override
    {
        return EffectCandidates::CollectEffectCandidates(side, cardId, static_cast<uint32_t>(argument));
    }
    // The computer brings its own pickers and wraps this collection with them when it is
    // installed; without the computer nothing is picked.
    int PickCandidate(int, uint16_t, int) override { return -1; }
    int PickCandidates(int, uint16_t, int, int) override { return -1; }
};

EffectSelectionRules g_rules;

} // namespace

namespace EffectCandidates {

uint16_t CollectEffectCandidates(int side, int cardId, uint32_t argument)
{
    DuelState& d = Duel();
    side &= 1;
    d.selection.count = 0;
    // The rules ask for the listing as card -1: card ids are 16-bit words.
    if (static_cast<uint16_t>(cardId) == kPileListing)
        return ListPile(d, side, argument);
    Collector c(d, side);
    const Marks marks = Fill(c, cardId, argument);
    if (!marks.keep && !d.IsCard954Active(side))
        c.RemoveIf([](CardEntry e, uint16_t) {
            return std::find(std::begin(kKeptBy954), std::end(kKeptBy954), IdOf(e)) != std::end(kKeptBy954);
        });
    if (!marks.deckAsIs)
        c.RemoveIf([&](CardEntry e, uint16_t tag) { return tag == kFromDeck && d.FindLinkedModifier(side, e) != 0; });
    return d.selection.count;
}

ISelectionRules* Rules() { return &g_rules; }

std::vector<uint16_t> NamedIds()
{
    std::vector<uint16_t> ids(std::begin(kKeptBy954), std::end(kKeptBy954));
    for (const IdCandidates& row : kIdCandidates)
        for (uint16_t id : row.ids)
            if (id != 0)
                ids.push_back(id);
    for (uint16_t id = kNotTakenBy945First; id <= kNotTakenBy945Last; ++id)
        ids.push_back(id);
    return ids;
}

} // namespace EffectCandidates
