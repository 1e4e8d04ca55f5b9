#include "board_watch.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "duel/effects/table/card_effect_table.h"
#include "duel/rules/chain/response_windows.h"
#include "duel/rules/engine/action_offers.h"
#include "duel/rules/engine/engine.h"
#include "duel/rules/state/card_db.h"
#include "duel/rules/state/duel_state.h"

namespace Catalogue {

namespace {

constexpr int kZoneCount = 11;
constexpr int kOfferPlaces = 16; // zones 0-10, the hand, piles 12-15
// Of the menu's offers the picture keeps the use of a card: the others (a position change, a
// summon) follow the turn's own rules.
constexpr uint16_t kUseOffer = kOfferActivate;

// What the row read since the last picture.
struct Marks {
    bool life[2] = {};
    bool hand[2] = {};
    bool deck[2] = {};
    bool extra[2] = {};
    bool graveyard[2] = {};
    bool banished[2] = {};
    bool card[2][kZoneCount] = {};
    bool stats[2][kZoneCount] = {};
    bool offers[2][kOfferPlaces] = {};
};
Marks g_marks;

void MarkZones(bool (&row)[kZoneCount], int zone)
{
    if (zone == kAllZones)
        std::fill(std::begin(row), std::end(row), true);
    else if (zone >= 0 && zone < kZoneCount)
        row[zone] = true;
}

// ---------------------------------------------------------------- reading the board

BoardPicture::Zone ZonePicture(int side, int zone)
{
    DuelState& d = Duel();
    const FieldSlot& slot = d.Slot(side, zone);
    BoardPicture::Zone z;
    z.id = CardIdFromIndex(CardIndexOf(slot.card));
    if (z.id == 0)
        return z;
    z.faceUp = (slot.state & kSlotFaceUp) != 0;
    z.defence = (slot.state & kSlotDefence) != 0;
    if (zone < kPileSpell) {
        z.atk = d.ZoneAttack(side, zone);
        z.def = d.ZoneDefense(side, zone);
    }
    return z;
}

// Side 0's offers as its main phase 1 makes them. Reading them must not move the duel: the
// state is put back as it was.
void ReadOffers(BoardPicture::Side& side)
{
    auto saved = std::make_unique<DuelState>(Duel());
    DuelState& d = Duel();
    d.turnState = static_cast<uint16_t>((d.turnState & ~0xFu) | 2u << 1);
    d.phase = PhaseMain;
    for (int zone = 0; zone < kZoneCount; ++zone) {
        const uint16_t index = CardIndexOf(d.Slot(0, zone).card);
        if (index == 0)
            continue;
        side.zones[zone].offers =
            kUseOffer & (zone < kPileSpell ? ActionChoice::MonsterZoneBits(index, 0, zone)
                                           : ActionChoice::SpellZoneBits(index, 0, zone - kPileSpell));
    }
    PileRef hand = d.Pile(0, kPileHand);
    for (int i = 0; i < *hand.count; ++i) {
        const uint16_t index = CardIndexOf(hand.entries[i]);
        side.handOffers.emplace_back(CardIdFromIndex(index), kUseOffer & ActionChoice::HandCardBits(index, 0, i));
    }
    std::sort(side.handOffers.begin(), side.handOffers.end());
    for (int pile = kPileHand + 1; pile <= kPileBanished; ++pile)
        side.pileOffers[pile - kPileHand - 1] = kUseOffer & ActionChoice::PileActivateBits(0, pile);
    Duel() = *saved;
}

// ---------------------------------------------------------------- comparing

std::string Where(int side, int zone) { return "side " + std::to_string(side) + " zone " + std::to_string(zone); }

std::string Card(const BoardPicture::Zone& z)
{
    if (z.id == 0)
        return "empty";
    return std::to_string(z.id) + (z.faceUp ? " face up" : " face down") + (z.defence ? " in defence" : "");
}

void Count(std::vector<std::string>& out, const char* what, int side, int before, int after, bool seen)
{
    if (before != after && !seen)
        out.push_back("side " + std::to_string(side) + " " + what + " " + std::to_string(before) + " -> " +
                      std::to_string(after));
}

bool SameCard(const BoardPicture::Zone& a, const BoardPicture::Zone& b)
{
    return a.id == b.id && a.faceUp == b.faceUp && a.defence == b.defence;
}

// The card under test coming to or leaving a zone is the runner's to check, not the board's.
bool OwnMove(const BoardPicture::Zone& a, const BoardPicture::Zone& b, uint16_t own)
{
    return own != 0 && (a.id == own || b.id == own) && (a.id == 0 || a.id == own) && (b.id == 0 || b.id == own);
}

int CopiesIn(const std::vector<uint16_t>& pile, uint16_t id)
{
    return id == 0 ? 0 : static_cast<int>(std::count(pile.begin(), pile.end(), id));
}

void CompareZone(std::vector<std::string>& out, int side, int zone, const BoardPicture::Zone& a,
                 const BoardPicture::Zone& b, uint16_t own)
{
    if (!SameCard(a, b)) {
        if (!g_marks.card[side][zone] && !OwnMove(a, b, own))
            out.push_back(Where(side, zone) + ": " + Card(a) + " -> " + Card(b));
        return;
    }
    if ((a.atk != b.atk || a.def != b.def) && !g_marks.stats[side][zone])
        out.push_back(Where(side, zone) + " (" + std::to_string(a.id) + "): ATK/DEF " + std::to_string(a.atk) + "/" +
                      std::to_string(a.def) + " -> " + std::to_string(b.atk) + "/" + std::to_string(b.def));
    if (a.offers != b.offers && !g_marks.offers[side][zone])
        out.push_back(Where(side, zone) + " (" + std::to_string(a.id) + "): the menu's offers " +
                      std::to_string(a.offers) + " -> " + std::to_string(b.offers));
}

// The offers of the cards that are in the hand before and after, card by card.
void CompareHandOffers(std::vector<std::string>& out, const BoardPicture::Side& a, const BoardPicture::Side& b)
{
    if (g_marks.offers[0][kPileHand])
        return;
    for (const std::pair<uint16_t, uint16_t>& card : a.handOffers) {
        const auto lo =
            std::lower_bound(b.handOffers.begin(), b.handOffers.end(), std::make_pair(card.first, uint16_t{0}));
        if (lo == b.handOffers.end() || lo->first != card.first)
            continue;
        if (std::find(lo, b.handOffers.end(), card) == b.handOffers.end())
            out.push_back("side 0 hand card " + std::to_string(card.first) + ": the menu's offers " +
                          std::to_string(card.second) + " -> " + std::to_string(lo->second));
    }
}

std::string Ids(const std::vector<uint16_t>& pile)
{
    std::string out;
    for (uint16_t id : pile)
        out += (out.empty() ? "" : " ") + std::to_string(id);
    return out.empty() ? "none" : out;
}

// A pile whose count stayed but whose cards changed: a card swapped for another, or the deck's
// order (the hand's is not the board's). The card under test is left out.
void ComparePileCards(std::vector<std::string>& out, int side, const BoardPicture::Side& a, const BoardPicture::Side& b,
                      uint16_t own)
{
    const char* names[5] = {"hand", "extra deck", "deck", "graveyard", "banished"};
    const int piles[5] = {kPileHand, kPileExtra, kPileDeck, kPileGraveyard, kPileBanished};
    const bool* marks[5] = {g_marks.hand, g_marks.extra, g_marks.deck, g_marks.graveyard, g_marks.banished};
    for (int i = 0; i < 5; ++i) {
        if (marks[i][side])
            continue;
        std::vector<uint16_t> x = a.piles[piles[i] - kPileHand], y = b.piles[piles[i] - kPileHand];
        std::erase(x, own);
        std::erase(y, own);
        if (piles[i] == kPileHand) {
            std::sort(x.begin(), x.end());
            std::sort(y.begin(), y.end());
        }
        if (x.size() == y.size() && x != y)
            out.push_back("side " + std::to_string(side) + " " + names[i] + " " + Ids(x) + " -> " + Ids(y));
    }
}

void ComparePileOffers(std::vector<std::string>& out, const BoardPicture::Side& a, const BoardPicture::Side& b)
{
    const int counts[2][4] = {{-1, a.deck, a.graveyard, a.banished}, {-1, b.deck, b.graveyard, b.banished}};
    for (int i = 0; i < 4; ++i) {
        // A pile that gained or lost cards offers what its cards offer: the count's change says it.
        if (counts[0][i] != counts[1][i] || a.pileOffers[i] == b.pileOffers[i] || g_marks.offers[0][kPileHand + 1 + i])
            continue;
        out.push_back("side 0 pile " + std::to_string(kPileHand + 1 + i) + ": the menu's offers " +
                      std::to_string(a.pileOffers[i]) + " -> " + std::to_string(b.pileOffers[i]));
    }
}

} // namespace

// ---------------------------------------------------------------- the turn going on

// The engine runs a phase routine of a side's turn from its first step, as a turn does: as in
// the engine's own tick, the state checks (control going back, the cards that watch the board)
// come before each phase step.
bool RunPhase(TestSupport::EffectScenario& s, int side, int turnPhase, int enginePhase, int (*routine)())
{
    DuelState& d = Duel();
    d.turnState = static_cast<uint16_t>((d.turnState & ~0xFu) | (side & 1) | (turnPhase & 7) << 1);
    d.phase = static_cast<uint16_t>(enginePhase & 0xFF);
    const TestSupport::ScenarioResult r = s.Run([routine] { return DuelEngine::StateChecks() ? 0 : routine(); }, 3000);
    EXPECT_TRUE(r.settled) << "the turn did not go on past phase " << enginePhase << " of side " << side << "\n"
                           << r.dump;
    return r.settled;
}

// The change's command, played back, hands the turn over. Once it has, the step is not run
// again: run on the new turn it would end that turn too (a second turn end, which ages the
// modifiers and clears the turn's flags once more).
int TurnChangeUntilHandedOver()
{
    if ((Duel().turnState >> 1 & 7) == 7)
        return 1;
    TurnChangeStep();
    return (Duel().turnState >> 1 & 7) == 7 ? 1 : 0;
}

// The turn ends and passes: its end phase, then the change that ages the turn's modifiers.
bool EndTheTurn(TestSupport::EffectScenario& s, int side)
{
    return RunPhase(s, side, 5, PhaseEnd, EndStep) && RunPhase(s, side, 5, PhaseTurnChange, TurnChangeUntilHandedOver);
}

// A side's turn starts and runs to the end of its standby phase.
bool StartTheTurn(TestSupport::EffectScenario& s, int side)
{
    return RunPhase(s, side, 0, PhaseTurnStart, TurnStartStep) && RunPhase(s, side, 0, PhaseDraw, DrawStep) &&
           RunPhase(s, side, 1, PhaseStandby, StandbyStep);
}

void Seen(Field field, int side, int zone)
{
    side &= 1;
    switch (field) {
    case Field::Life: g_marks.life[side] = true; break;
    case Field::Hand: g_marks.hand[side] = true; break;
    case Field::Deck: g_marks.deck[side] = true; break;
    case Field::Extra: g_marks.extra[side] = true; break;
    case Field::Graveyard: g_marks.graveyard[side] = true; break;
    case Field::Banished: g_marks.banished[side] = true; break;
    case Field::Card: MarkZones(g_marks.card[side], zone); break;
    case Field::Stats: MarkZones(g_marks.stats[side], zone); break;
    case Field::Offers:
        if (zone == kAllZones)
            std::fill(std::begin(g_marks.offers[side]), std::end(g_marks.offers[side]), true);
        else if (zone >= 0 && zone < kOfferPlaces)
            g_marks.offers[side][zone] = true;
        break;
    }
}

const char* NameOf(Later when)
{
    switch (when) {
    case Later::EndOfTurn: return "at the end of the turn";
    case Later::NextTurn: return "in the other side's next turn";
    case Later::YourNextTurn: return "in the same side's next turn";
    }
    return "later";
}

BoardPicture ReadBoard()
{
    BoardPicture p;
    DuelState& d = Duel();
    for (int side = 0; side < 2; ++side) {
        BoardPicture::Side& s = p.sides[side];
        const auto& player = d.Player(side);
        s.life = player.lifePoints;
        s.hand = player.handCount;
        s.deck = player.deckCount;
        s.extra = player.extraCount;
        s.graveyard = player.graveyardCount;
        s.banished = player.banishedCount;
        for (int zone = 0; zone < kZoneCount; ++zone)
            s.zones[zone] = ZonePicture(side, zone);
        for (int pile = kPileHand; pile <= kPileBanished; ++pile) {
            PileRef ref = d.Pile(side, pile);
            for (int i = 0; i < *ref.count; ++i)
                s.piles[pile - kPileHand].push_back(CardIdFromIndex(CardIndexOf(ref.entries[i])));
        }
    }
    ReadOffers(p.sides[0]);
    return p;
}

std::vector<std::string> UnexpectedChanges(const BoardPicture& before, const BoardPicture& after, uint16_t own)
{
    std::vector<std::string> out;
    for (int side = 0; side < 2; ++side) {
        const BoardPicture::Side& a = before.sides[side];
        const BoardPicture::Side& b = after.sides[side];
        // The card under test's own copies moving between piles are left out of the counts.
        const auto owned = [&](int pile, int count, const BoardPicture::Side& s) {
            return count - CopiesIn(s.piles[pile - kPileHand], own);
        };
        Count(out, "life points", side, a.life, b.life, g_marks.life[side]);
        Count(out, "hand", side, owned(kPileHand, a.hand, a), owned(kPileHand, b.hand, b), g_marks.hand[side]);
        Count(out, "deck", side, owned(kPileDeck, a.deck, a), owned(kPileDeck, b.deck, b), g_marks.deck[side]);
        Count(out, "extra deck", side, owned(kPileExtra, a.extra, a), owned(kPileExtra, b.extra, b),
              g_marks.extra[side]);
        Count(out, "graveyard", side, owned(kPileGraveyard, a.graveyard, a), owned(kPileGraveyard, b.graveyard, b),
              g_marks.graveyard[side]);
        Count(out, "banished", side, owned(kPileBanished, a.banished, a), owned(kPileBanished, b.banished, b),
              g_marks.banished[side]);
        for (int zone = 0; zone < kZoneCount; ++zone)
            CompareZone(out, side, zone, a.zones[zone], b.zones[zone], own);
        ComparePileCards(out, side, a, b, own);
    }
    CompareHandOffers(out, before.sides[0], after.sides[0]);
    ComparePileOffers(out, before.sides[0], after.sides[0]);
    return out;
}

uint16_t AnsweringCard(const TestSupport::ScenarioSetup& setup)
{
    const auto effectCard = [](uint16_t id) {
        return std::binary_search(CardEffectTable::kCardIds.begin(), CardEffectTable::kCardIds.end(), id);
    };
    for (bool spellZones : {true, false})
        for (const TestSupport::ScenarioPlace& p : setup.placed)
            if (effectCard(p.id) && p.place <= kPileField && (p.place >= kPileSpell) == spellZones)
                return p.id;
    return 0;
}

BoardWatch::BoardWatch(uint16_t card) : last_(ReadBoard()), own_(card) { StartReading(); }

BoardWatch::~BoardWatch() { StartReading(); }

void BoardWatch::ForgetReads() { g_marks = Marks{}; }

void BoardWatch::Compare(const char* when)
{
    const BoardPicture now = ReadBoard();
    std::string lines;
    for (const std::string& change : UnexpectedChanges(last_, now, own_))
        lines += "\n  " + change;
    EXPECT_TRUE(lines.empty()) << "changes " << when << " that the row does not read:" << lines;
    last_ = now;
}

void BoardWatch::FollowTheTurn(TestSupport::EffectScenario& s, const LaterCheck& later)
{
    // From here the card under test is a card of the board like any other: it leaving later
    // is a change its words must say.
    own_ = 0;
    const int side = Duel().turnState & 1;
    const int order[2] = {side ^ 1, side};
    const Later times[2] = {Later::NextTurn, Later::YourNextTurn};
    StartReading();
    // A row started in the end phase has run it: the turn only passes.
    const bool endPhaseRun = (Duel().turnState >> 1 & 7) == 5;
    if (endPhaseRun ? !RunPhase(s, side, 5, PhaseTurnChange, TurnChangeUntilHandedOver) : !EndTheTurn(s, side))
        return;
    if (later)
        later(Later::EndOfTurn);
    Compare(NameOf(Later::EndOfTurn));
    for (int i = 0; i < 2; ++i) {
        const int turn = order[i];
        StartReading();
        // Each turn's own draw is what a turn does, not the card.
        const bool draws = last_.sides[turn].deck > 0;
        if (i == 1 && !EndTheTurn(s, turn ^ 1))
            return;
        if (!StartTheTurn(s, turn))
            return;
        if (draws) {
            BoardPicture::Side& drawer = last_.sides[turn];
            std::vector<uint16_t>& deck = drawer.piles[kPileDeck - kPileHand];
            drawer.piles[0].push_back(deck.front());
            deck.erase(deck.begin());
            drawer.deck -= 1;
            drawer.hand += 1;
        }
        if (later)
            later(times[i]);
        Compare(NameOf(times[i]));
    }
}

} // namespace Catalogue
