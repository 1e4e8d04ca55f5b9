#include "support/duel_checks.h"

#include <cstring>
#include <map>
#include <set>
#include <sstream>
#include <utility>

#include "duel/rules/state/card_db.h"

namespace TestSupport {

namespace {

struct PileView {
    const char* name;
    const CardEntry* entries;
    int count;
    int capacity;
};

std::vector<PileView> Piles(const DuelPlayerState& p)
{
    return {{"hand", p.hand, p.handCount, kHandCapacity},
            {"deck", p.deck, p.deckCount, kDeckCapacity},
            {"extra deck", p.extra, p.extraCount, kExtraCapacity},
            {"graveyard", p.graveyard, p.graveyardCount, kGraveyardCapacity},
            {"banished", p.banished, p.banishedCount, kBanishedCapacity}};
}

// The entry without its state bits: card index, owner and uid serial.
inline CardEntry Identity(CardEntry e) { return e & (0xFFFu | 1u << 12 | 0x7Fu << 24); }

// Calls visit(entry, where) for every card in a zone or below a pile's count.
template <class Visit>
void ForEachCard(const DuelState& duel, Visit visit)
{
    for (int side = 0; side < 2; ++side) {
        const DuelPlayerState& p = duel.players[side];
        for (int z = 0; z <= kPileField; ++z)
            if (CardIndexOf(p.slots[z].card) != 0)
                visit(p.slots[z].card, "side " + std::to_string(side) + " zone " + std::to_string(z));
        for (const PileView& pile : Piles(p))
            for (int i = 0; i < pile.count && i < pile.capacity; ++i)
                visit(pile.entries[i], "side " + std::to_string(side) + " " + pile.name + " " + std::to_string(i));
    }
    // A monster the battle destroyed leaves its zone for its battle record copy and reaches the
    // graveyard steps later; a duel decided in between (the damage took the last life points)
    // ends with it there. The copy is not cleared once the card has moved on, so it counts only
    // while its card is nowhere else.
    std::set<CardEntry> elsewhere; // owner, uid and card
    for (const DuelPlayerState& p : duel.players) {
        for (int z = 0; z <= kPileField; ++z)
            if (CardIndexOf(p.slots[z].card) != 0)
                elsewhere.insert(Identity(p.slots[z].card));
        for (const PileView& pile : Piles(p))
            for (int i = 0; i < pile.count && i < pile.capacity; ++i)
                elsewhere.insert(Identity(pile.entries[i]));
    }
    for (int r = 0; r < 2; ++r) {
        const CardEntry e = duel.battleRecords[r].card;
        if (CardIndexOf(e) != 0 && !elsewhere.count(Identity(e)))
            visit(e, std::string("battle record ") + (r ? "of the defender" : "of the attacker"));
    }
}

bool IsToken(CardEntry e)
{
    int id = CardIdFromIndex(CardIndexOf(e));
    return id >= 1920 && id <= 1923;
}

bool SlotIsZero(const FieldSlot& s)
{
    static const FieldSlot zero{};
    return std::memcmp(&s, &zero, sizeof(s)) == 0;
}

} // namespace

::testing::AssertionResult DuelInvariantsHold(const DuelState& duel, int recordVersion)
{
    std::ostringstream faults;
    for (int side = 0; side < 2; ++side) {
        const DuelPlayerState& p = duel.players[side];
        for (const PileView& pile : Piles(p)) {
            if (pile.count > pile.capacity)
                faults << "side " << side << " " << pile.name << " count " << pile.count << " above capacity\n";
            for (int i = 0; i < pile.count && i < pile.capacity; ++i)
                if (CardIndexOf(pile.entries[i]) == 0)
                    faults << "side " << side << " " << pile.name << " entry " << i << " has no card\n";
        }
        for (int z = 0; z < kSlotCount; ++z) {
            const FieldSlot& s = p.slots[z];
            if (s.modCount > kModifierCapacity)
                faults << "side " << side << " slot " << z << " has " << s.modCount << " modifiers\n";
            bool empty = CardIndexOf(s.card) == 0;
            if (z <= kPileField && empty && !SlotIsZero(s))
                faults << "side " << side << " zone " << z << " is empty but not zero\n";
            if (z == kSideSlot && s.card != 0)
                faults << "side " << side << " side-wide slot holds a card word\n";
            bool leaving = duel.leavingZoneMask >> (side * 16 + z) & 1;
            if (z <= kPileField && leaving && empty)
                faults << "side " << side << " zone " << z << " marked leaving but empty\n";
        }
    }
    if (recordVersion > 1000) {
        std::map<int, std::string> seen;
        ForEachCard(duel, [&](CardEntry e, const std::string& where) {
            auto [it, fresh] = seen.emplace(CardUidOf(e), where);
            if (!fresh)
                faults << "uid " << int(CardUidOf(e)) << " at " << where << " and at " << it->second << "\n";
        });
    }
    std::string text = faults.str();
    if (text.empty())
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << text;
}

::testing::AssertionResult CardsConserved(const DuelState& duel, const DeckList& localDeck, const DeckList& otherDeck)
{
    std::map<std::pair<int, int>, int> balance; // (owner, card index) -> expected minus found
    int local = duel.mode & 1;
    for (int side = 0; side < 2; ++side) {
        const DeckList& d = side == local ? localDeck : otherDeck;
        for (int i = 0; i < d.mainCount && i < kDeckMainCapacity; ++i)
            if (!IsToken(d.main[i]))
                ++balance[{side, d.main[i] & 0xFFF}];
        for (int i = 0; i < d.extraCount && i < kDeckExtraCapacity; ++i)
            if (!IsToken(d.extra[i]))
                ++balance[{side, d.extra[i] & 0xFFF}];
    }
    ForEachCard(duel, [&](CardEntry e, const std::string&) {
        if (!IsToken(e))
            --balance[{OwnerOf(e), CardIndexOf(e)}];
    });
    std::ostringstream faults;
    for (const auto& [card, diff] : balance)
        if (diff != 0)
            faults << "owner " << card.first << " card index " << card.second << ": "
                   << (diff > 0 ? "missing " : "extra ") << (diff > 0 ? diff : -diff) << "\n";
    std::string text = faults.str();
    if (text.empty())
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << text;
}

void DecksFromBoard(const DuelState& duel, DeckList& localDeck, DeckList& otherDeck)
{
    localDeck = DeckList{};
    otherDeck = DeckList{};
    ForEachCard(duel, [&](CardEntry e, const std::string&) {
        DeckList& deck = OwnerOf(e) == (duel.mode & 1) ? localDeck : otherDeck;
        if (IsFusionMonster(CardIndexOf(e)) && deck.extraCount < kDeckExtraCapacity)
            deck.extra[deck.extraCount++] = CardIndexOf(e);
        else if (deck.mainCount < kDeckMainCapacity)
            deck.main[deck.mainCount++] = CardIndexOf(e);
        else
            ADD_FAILURE() << "more cards on the board than a deck holds";
    });
}

bool SameStream(const std::vector<DuelLogEntry>& a, const std::vector<DuelLogEntry>& b)
{
    if (a.size() != b.size())
        return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (a[i].code != b[i].code || a[i].a != b[i].a || a[i].b != b[i].b || a[i].c != b[i].c)
            return false;
    return true;
}

} // namespace TestSupport
