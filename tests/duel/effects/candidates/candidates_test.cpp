#include <algorithm>
#include <functional>
#include <iterator>
#include <memory>
#include <ostream>
#include <vector>

#include <gtest/gtest.h>

#include "card_rules_fixture.h"
#include "duel/effects/candidates/candidates.h"
#include "duel/rules/engine/selection_bridge.h"

namespace {

using TestSupport::Board;
using TestSupport::MonsterSpec;

struct Candidate {
    CardEntry entry;
    uint16_t tag;
    bool operator==(const Candidate&) const = default;
};

void PrintTo(const Candidate& c, std::ostream* os)
{
    *os << "{index " << CardIndexOf(c.entry) << " owner " << OwnerOf(c.entry) << " serial " << (c.entry >> 24)
        << ", tag " << c.tag << "}";
}

constexpr uint16_t kHand = 1, kDeck = 2, kGrave = 4, kExtra = 8, kBanished = 16;

// Frame kind 1: with an id the rules list, a monster that cannot be normal summoned.
constexpr MonsterSpec kNoNormalSummon{.frame = 1};

class CandidatesTest : public CardRulesTest {
public:
    // A cleared duel with a board whose uid serials start again, so that no two cards of one
    // case share a uid.
    void NewCase()
    {
        Reset();
        places_ = std::make_unique<Board>(Duel());
    }

    TestSupport::SyntheticCards& Cards() { return cards_; }
    Board& Places() { return *places_; }

    CardEntry Put(int side, int pile, uint16_t index) { return places_->ToPile(side, pile, index); }
    // A card put into a pile with extra CardEntry bits (fusion marks, summon marks).
    CardEntry PutMarked(int side, int pile, uint16_t index, uint32_t bits)
    {
        places_->ToPile(side, pile, index);
        PileRef p = Duel().Pile(side, pile);
        return p.entries[*p.count - 1] |= bits;
    }
    // Card 762 of the side holds the card.
    void Hold(int side, CardEntry e) { places_->CardValue(side, kSideSlot, cards_.Monster(762), 13, CardUidOf(e)); }
    uint16_t Monster726() { return cards_.Monster(726, kNoNormalSummon); }
    void Card954(int side, bool faceUp = true) { places_->SpellTrap(side, 5, cards_.Spell(954), faceUp); }

    static std::vector<Candidate> Listed()
    {
        const SelectionList& s = Duel().selection;
        std::vector<Candidate> out;
        for (int i = 0; i < s.count; ++i)
            out.push_back({s.candidates[i], s.tags[i]});
        return out;
    }

private:
    std::unique_ptr<Board> places_;
};

struct Outcome {
    std::vector<Candidate> expected;
    uint32_t argument = 0;
};

struct Row {
    const char* name;
    int cardId;
    std::function<Outcome(CandidatesTest&)> setUp;
};

MonsterSpec Atk(int atk) { return {.atk = atk}; }
constexpr MonsterSpec kFusion{.frame = 2};
constexpr uint32_t kFusionMark = 1u << 19; // CardEntry bits 19-20: a card fusion may use

void RunRows(CandidatesTest& t, const std::vector<Row>& rows)
{
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        t.NewCase();
        const Outcome o = row.setUp(t);
        const uint16_t count = EffectCandidates::CollectEffectCandidates(0, row.cardId, o.argument);
        EXPECT_EQ(count, o.expected.size());
        EXPECT_EQ(CandidatesTest::Listed(), o.expected);
    }
}

TEST_F(CandidatesTest, CasesListTheirPilesInOrder)
{
    const std::vector<Row> rows = {
        {"15: own hand cards 1202, then own deck cards 1202", 15,
         [](CandidatesTest& t) -> Outcome {
             const uint16_t s = t.Cards().Spell(1202), p = t.Cards().Plain();
             const CardEntry h0 = t.Put(0, kPileHand, s);
             t.Put(0, kPileHand, p);
             const CardEntry h2 = t.Put(0, kPileHand, s);
             t.Put(0, kPileDeck, p);
             const CardEntry d1 = t.Put(0, kPileDeck, s);
             t.Put(0, kPileGraveyard, s);
             t.Put(1, kPileDeck, s);
             return {{{h0, kHand}, {h2, kHand}, {d1, kDeck}}};
         }},
        {"47: deck monsters up to 1500 ATK, the 726 group kept", 47,
         [](CandidatesTest& t) -> Outcome {
             const CardEntry a = t.Put(0, kPileDeck, t.Cards().Monster(726, kNoNormalSummon));
             t.Put(0, kPileDeck, t.Cards().Plain(Atk(1510)));
             t.Put(0, kPileDeck, t.Cards().Spell(1202));
             const CardEntry b = t.Put(0, kPileDeck, t.Cards().Plain(Atk(1500)));
             return {{{a, kDeck}, {b, kDeck}}};
         }},
        {"170: a deck of three as it lies, held and 726 group included", 170,
         [](CandidatesTest& t) -> Outcome {
             const CardEntry a = t.Put(0, kPileDeck, t.Cards().Monster(727, kNoNormalSummon));
             const CardEntry b = t.Put(0, kPileDeck, t.Cards().Plain());
             const CardEntry c = t.Put(0, kPileDeck, t.Cards().Spell(1202));
             t.Hold(0, b);
             return {{{a, kDeck}, {b, kDeck}, {c, kDeck}}};
         }},
        {"170: the first five of a longer deck", 170,
         [](CandidatesTest& t) -> Outcome {
             Outcome o;
             for (int i = 0; i < 7; ++i) {
                 const CardEntry e = t.Put(0, kPileDeck, t.Cards().Plain());
                 if (i < 5)
                     o.expected.push_back({e, kDeck});
             }
             return o;
         }},
        {"1018: the first five of the opponent's deck, a held one included", 1018,
         [](CandidatesTest& t) -> Outcome {
             Outcome o;
             t.Put(0, kPileDeck, t.Cards().Plain());
             for (int i = 0; i < 6; ++i) {
                 const CardEntry e = t.Put(1, kPileDeck, t.Cards().Plain());
                 if (i < 5)
                     o.expected.push_back({e, kDeck});
             }
             t.Hold(0, o.expected[1].entry);
             return o;
         }},
        {"419: without 954 the 726 group drops out", 419,
         [](CandidatesTest& t) -> Outcome {
             for (int id : {726, 727})
                 t.Put(0, kPileExtra, t.Cards().Monster(static_cast<uint16_t>(id), kNoNormalSummon));
             const CardEntry p = t.Put(0, kPileExtra, t.Cards().Plain());
             for (int id : {728, 766})
                 t.Put(0, kPileExtra, t.Cards().Monster(static_cast<uint16_t>(id), kNoNormalSummon));
             return {{{p, kExtra}}};
         }},
        {"419: 954 face up on the side keeps the 726 group", 419,
         [](CandidatesTest& t) -> Outcome {
             Outcome o;
             for (int id : {726, 727, 0, 728, 766}) {
                 const uint16_t card =
                     id ? t.Cards().Monster(static_cast<uint16_t>(id), kNoNormalSummon) : t.Cards().Plain();
                 o.expected.push_back({t.Put(0, kPileExtra, card), kExtra});
             }
             t.Card954(0);
             return o;
         }},
        {"419: 954 of the opponent, or face down, does not", 419,
         [](CandidatesTest& t) -> Outcome {
             t.Put(0, kPileExtra, t.Cards().Monster(766, kNoNormalSummon));
             const CardEntry p = t.Put(0, kPileExtra, t.Cards().Plain());
             t.Card954(1);
             t.Card954(0, false);
             return {{{p, kExtra}}};
         }},
        {"1024: the opponent's graveyard, then the own, the 726 group kept", 1024,
         [](CandidatesTest& t) -> Outcome {
             const CardEntry a = t.Put(0, kPileGraveyard, t.Cards().Plain());
             const CardEntry b = t.Put(0, kPileGraveyard, t.Cards().Monster(766, kNoNormalSummon));
             const CardEntry c = t.Put(1, kPileGraveyard, t.Cards().Monster(726, kNoNormalSummon));
             const CardEntry d = t.Put(1, kPileGraveyard, t.Cards().Trap(1591));
             return {{{c, kGrave}, {d, kGrave}, {a, kGrave}, {b, kGrave}}};
         }},
        {"424: a deck card 762 holds drops out", 424,
         [](CandidatesTest& t) -> Outcome {
             const uint16_t card = t.Cards().Monster(424);
             const CardEntry held = t.Put(0, kPileDeck, card);
             const CardEntry free = t.Put(0, kPileDeck, card);
             t.Hold(0, held);
             return {{{free, kDeck}}};
         }},
        {"1081 with argument 0: every own deck card but a held one (K is not D)", 1081,
         [](CandidatesTest& t) -> Outcome {
             const CardEntry held = t.Put(0, kPileDeck, t.Cards().Plain());
             const CardEntry a = t.Put(0, kPileDeck, t.Monster726());
             t.Hold(0, held);
             return {{{a, kDeck}}};
         }},
        {"1081 with a flag: the first opponent deck card of each request value; absent values skipped", 1081,
         [](CandidatesTest& t) -> Outcome {
             const uint16_t x = t.Cards().Plain(), y = t.Cards().Plain(), absent = t.Cards().Plain();
             const CardEntry x1 = t.Put(1, kPileDeck, x);
             const CardEntry y1 = t.Put(1, kPileDeck, y);
             t.Put(1, kPileDeck, x);
             t.Put(0, kPileDeck, absent);
             const uint16_t words[8] = {0, y, absent, x, 0, y, x, x};
             std::copy(std::begin(words), std::end(words), Duel().choice.words);
             return {{{y1, kDeck}, {x1, kDeck}, {y1, kDeck}}, 1};
         }},
        {"1414: the opponent's hand cards at the request's indices; an index past the hand offers nothing", 1414,
         [](CandidatesTest& t) -> Outcome {
             const CardEntry a = t.Put(1, kPileHand, t.Cards().Plain());
             t.Put(1, kPileHand, t.Cards().Plain());
             const CardEntry c = t.Put(1, kPileHand, t.Cards().Plain());
             const uint16_t words[8] = {0, 2, 3, 0, 1, 1, 1, 1};
             std::copy(std::begin(words), std::end(words), Duel().choice.words);
             return {{{c, kHand}, {a, kHand}}};
         }},
        {"1008: graveyard monsters whose summon condition holds, own first", 1008,
         [](CandidatesTest& t) -> Outcome {
             const uint16_t plain = t.Cards().Plain(), special = t.Cards().Monster(741, kNoNormalSummon);
             const CardEntry a = t.Put(0, kPileGraveyard, plain);
             t.Put(0, kPileGraveyard, special);
             t.Put(0, kPileGraveyard, t.Cards().Trap(1592));
             t.Put(1, kPileGraveyard, special);
             const CardEntry b = t.PutMarked(1, kPileGraveyard, special, 1u << 14);
             const CardEntry c = t.Put(1, kPileGraveyard, plain);
             return {{{a, kGrave}, {b, kGrave}, {c, kGrave}}};
         }},
        {"1116: leaves out the card whose CardUid is the argument", 1116,
         [](CandidatesTest& t) -> Outcome {
             const CardEntry a = t.Put(0, kPileGraveyard, t.Cards().Plain());
             const CardEntry b = t.Put(0, kPileGraveyard, t.Cards().Plain());
             return {{{b, kGrave}}, CardUidOf(a)};
         }},
        {"1054: deck monsters that may be normal summoned", 1054,
         [](CandidatesTest& t) -> Outcome {
             t.Put(0, kPileDeck, t.Cards().Monster(741, kNoNormalSummon));
             const CardEntry a = t.Put(0, kPileDeck, t.Cards().Plain(Atk(1500)));
             t.Put(0, kPileDeck, t.Cards().Plain(Atk(1510)));
             return {{{a, kDeck}}};
         }},
        {"1054: 726 passes the normal-summon test under 954", 1054,
         [](CandidatesTest& t) -> Outcome {
             const CardEntry a = t.Put(0, kPileDeck, t.Monster726());
             t.Card954(0);
             return {{{a, kDeck}}};
         }},
        {"1108: and of attribute 5", 1108,
         [](CandidatesTest& t) -> Outcome {
             t.Put(0, kPileDeck, t.Cards().Plain({.attribute = 4}));
             const CardEntry a = t.Put(0, kPileDeck, t.Cards().Plain({.attribute = 5}));
             return {{{a, kDeck}}};
         }},
        {"1318: type-10 deck cards of the argument's level", 1318,
         [](CandidatesTest& t) -> Outcome {
             const CardEntry a = t.Put(0, kPileDeck, t.Cards().Plain({.type = 10, .level = 4}));
             t.Put(0, kPileDeck, t.Cards().Plain({.type = 10, .level = 3}));
             t.Put(0, kPileDeck, t.Cards().Plain({.type = 1, .level = 4}));
             return {{{a, kDeck}}, 4};
         }},
        {"1549: face-up banished monsters", 1549,
         [](CandidatesTest& t) -> Outcome {
             const CardEntry a = t.Put(0, kPileBanished, t.Cards().Plain());
             t.Put(0, kPileBanished, t.Cards().Plain());
             t.Put(0, kPileBanished, t.Cards().Spell(1593));
             Duel().Player(0).banishedInfo[1] = kBanishedFaceDown;
             return {{{a, kBanished}}};
         }},
        {"an unlisted card gives nothing", 1700,
         [](CandidatesTest& t) -> Outcome {
             t.Put(0, kPileDeck, t.Cards().Plain());
             return {};
         }},
    };
    RunRows(*this, rows);
}

// The remaining cases, one board each: cards put in walking order, each listed or not.
struct CardSpec {
    enum Kind { kMonster, kSpell, kTrap } kind = kMonster;
    int id = 0; // 0: a fresh plain card
    MonsterSpec monster = {};
    int magicKind = 0;
};
CardSpec Id(int id, MonsterSpec spec = {}) { return {CardSpec::kMonster, id, spec}; }
CardSpec Plain(MonsterSpec spec = {}) { return {CardSpec::kMonster, 0, spec}; }
CardSpec Spell(int magicKind = 0, int id = 0) { return {CardSpec::kSpell, id, {}, magicKind}; }
CardSpec Trap(int magicKind = 0, int id = 0) { return {CardSpec::kTrap, id, {}, magicKind}; }

struct Placed {
    int side;
    int pile;
    CardSpec card;
    bool listed;
    uint32_t bits = 0; // CardEntry marks
};

struct SimpleRow {
    std::vector<int> cardIds; // cards that share the case
    std::vector<Placed> cards;
    uint32_t argument = 0;
};

uint16_t Make(TestSupport::SyntheticCards& cards, const CardSpec& c, int& nextId)
{
    const uint16_t id = static_cast<uint16_t>(c.id ? c.id : nextId++);
    switch (c.kind) {
    case CardSpec::kSpell: return cards.Spell(id, c.magicKind);
    case CardSpec::kTrap: return cards.Trap(id, c.magicKind);
    default: return cards.Monster(id, c.monster);
    }
}

uint16_t TagOf(int pile)
{
    switch (pile) {
    case kPileHand: return kHand;
    case kPileDeck: return kDeck;
    case kPileGraveyard: return kGrave;
    case kPileExtra: return kExtra;
    default: return kBanished;
    }
}

TEST_F(CandidatesTest, EveryCaseFiltersItsPile)
{
    constexpr int G = kPileGraveyard, D = kPileDeck, H = kPileHand, X = kPileExtra;
    const std::vector<SimpleRow> rows = {
        {{573}, {{0, D, Plain({.def = 1500}), true}, {0, D, Plain({.def = 1550}), false}, {0, D, Spell(), false}}},
        {{101}, {{0, G, Trap(), true}, {0, G, Spell(), false}, {0, G, Plain(), false}, {1, G, Trap(), false}}},
        {{427}, {{0, G, Spell(), true}, {0, G, Trap(), false}, {1, G, Spell(), false}}},
        {{317},
         {{0, H, Id(61), true},
          {0, H, Plain(), false},
          {0, H, Id(1249), true},
          {0, D, Id(62), true},
          {0, D, Id(1249), true},
          {0, G, Id(61), false}}},
        {{401}, {{0, G, Spell(0, 1003), true}, {0, G, Spell(0, 1034), true}, {0, G, Spell(0, 1040), false}}},
        {{419, 505, 1512}, {{0, X, Plain(), true}, {0, X, Plain(), true}, {1, X, Plain(), false}}},
        {{945},
         {{0, D, Spell(), true},
          {0, D, Trap(), true},
          {0, D, Plain(), false},
          {0, D, Spell(0, 1541), false},
          {0, D, Trap(0, 1544), false}}},
        {{1011, 1511}, {{0, G, Plain(), false}, {1, G, Spell(), false}, {1, G, Plain(), true}}},
        {{1040}, {{0, D, Spell(0, 1003), true}, {0, D, Spell(0, 401), false}, {0, D, Spell(0, 1034), true}}},
        {{1091}, {{0, G, Spell(), false}, {1, G, Trap(), false}, {1, G, Spell(), true}}},
        {{1095, 1159, 1160, 1520},
         {{0, G, Plain(), true},
          {0, G, Id(741, kNoNormalSummon), false},
          {0, G, Spell(), false},
          {1, G, Plain(), false}}},
        {{1109}, {{0, D, Plain({.frame = 3}), true}, {0, D, Plain({.frame = 1}), false}}},
        {{1110}, {{0, D, Plain({.attribute = 4}), true}, {0, D, Plain({.attribute = 5}), false}}},
        {{1117}, {{0, D, Plain({.attribute = 1}), true}, {0, D, Plain({.atk = 1550, .attribute = 1}), false}}},
        {{1119}, {{0, D, Plain({.attribute = 3}), true}, {0, D, Plain({.attribute = 1}), false}}},
        {{1120}, {{0, D, Plain({.attribute = 6}), true}, {0, D, Plain({.attribute = 1}), false}}},
        {{1123}, {{0, D, Plain({.attribute = 2}), true}, {0, D, Id(741, {.attribute = 2, .frame = 1}), false}}},
        {{1114}, {{0, D, Id(1114), true}, {0, D, Id(1115), false}}},
        {{1115}, {{0, D, Id(1115), true}, {0, D, Id(1307), false}}},
        {{1307}, {{0, D, Id(1307), true}, {0, D, Id(1114), false}}},
        {{1122}, {{0, D, Spell(6), true}, {0, D, Spell(5), false}, {0, D, Trap(6), false}}},
        {{1147},
         {{0, G, Plain({.atk = 1500}), true},
          {0, G, Plain({.atk = 1500, .frame = 1}), false},
          {0, G, Plain({.atk = 1550}), false}}},
        {{1202}, {{0, D, Spell(), true}, {0, D, Trap(), false}, {0, G, Spell(), false}}},
        {{1212}, {{0, D, Id(34), true}, {0, D, Id(2034), true}, {0, D, Id(35), false}, {0, D, Id(1210), true}}},
        {{1240}, {{0, D, Id(746), true}, {0, D, Id(1240), false}}},
        {{1241}, {{0, G, Id(746), true}, {0, G, Id(1240), true}, {0, G, Id(1241), false}}},
        {{1328}, {{0, D, Id(762), true}, {0, D, Id(424), false}}},
        {{1421, 1430, 1433, 1444},
         {{0, G, Plain(), true, 1u << 21}, {0, G, Plain(), false}, {0, G, Spell(), false, 1u << 21}}},
        {{1439}, {{0, G, Spell(), true, 1u << 22}, {0, G, Spell(), false}, {0, G, Plain(), false, 1u << 22}}},
        {{1513, 1532}, {{0, G, Plain(), true}, {0, G, Id(741, kNoNormalSummon), true}, {0, G, Trap(), false}}},
        {{1514}, {{0, G, Plain({.type = 3}), true}, {0, G, Plain({.type = 4}), false}, {0, G, Spell(), false}}},
        {{1524}, {{0, G, Plain(), true, 2u << 19}, {0, G, Plain(), false, 1u << 19}, {0, G, Spell(), true, 2u << 19}}},
    };
    for (const SimpleRow& row : rows)
        for (int cardId : row.cardIds) {
            SCOPED_TRACE(cardId);
            NewCase();
            int nextId = 1500; // ids no case names
            std::vector<Candidate> expected;
            for (const Placed& p : row.cards) {
                const CardEntry e = PutMarked(p.side, p.pile, Make(cards_, p.card, nextId), p.bits);
                if (p.listed)
                    expected.push_back({e, TagOf(p.pile)});
            }
            EXPECT_EQ(EffectCandidates::CollectEffectCandidates(0, cardId, row.argument), expected.size());
            EXPECT_EQ(Listed(), expected);
        }
}

// Cards 1515 to 1519 take graveyard monsters of their own attribute.
TEST_F(CandidatesTest, AttributeOfTheCardItself)
{
    for (int cardId = 1515; cardId <= 1519; ++cardId) {
        SCOPED_TRACE(cardId);
        NewCase();
        const int attribute = 1 + cardId % 5;
        cards_.Monster(static_cast<uint16_t>(cardId), {.attribute = attribute, .frame = 1});
        const CardEntry a = Put(0, kPileGraveyard, cards_.Plain({.attribute = attribute}));
        Put(0, kPileGraveyard, cards_.Plain({.attribute = attribute + 1}));
        Put(1, kPileGraveyard, cards_.Plain({.attribute = attribute}));
        EXPECT_EQ(EffectCandidates::CollectEffectCandidates(0, cardId, 0), 1);
        EXPECT_EQ(Listed(), (std::vector<Candidate>{{a, kGrave}}));
    }
}

TEST_F(CandidatesTest, PileListingCopiesAWholeOwnPileUnfiltered)
{
    struct PileCase {
        uint32_t argument;
        int pile;
        uint16_t tag;
    };
    for (const PileCase& c : {PileCase{12, kPileExtra, kExtra}, PileCase{13, kPileDeck, kDeck},
                              PileCase{14, kPileGraveyard, kGrave}, PileCase{15, kPileBanished, kBanished}}) {
        SCOPED_TRACE(c.argument);
        NewCase();
        const CardEntry a = Put(0, c.pile, Monster726());
        const CardEntry b = Put(0, c.pile, cards_.Plain());
        Hold(0, b);
        Put(1, c.pile, cards_.Plain());
        EXPECT_EQ(EffectCandidates::CollectEffectCandidates(0, EffectCandidates::kPileListing, c.argument), 2);
        EXPECT_EQ(Listed(), (std::vector<Candidate>{{a, c.tag}, {b, c.tag}}));
        // The rules' pile views ask for the listing as card -1.
        EXPECT_EQ(EffectCandidates::CollectEffectCandidates(0, -1, c.argument), 2);
        EXPECT_EQ(Listed(), (std::vector<Candidate>{{a, c.tag}, {b, c.tag}}));
    }
    for (uint32_t argument : {0u, 11u, 16u}) {
        SCOPED_TRACE(argument);
        NewCase();
        Put(0, kPileHand, cards_.Plain());
        Put(0, kPileDeck, cards_.Plain());
        EXPECT_EQ(EffectCandidates::CollectEffectCandidates(0, EffectCandidates::kPileListing, argument), 0);
    }
}

// Two full graveyards hold 190 cards: the count stops at 127 and entry 127 keeps being
// overwritten, holding the last card found.
TEST_F(CandidatesTest, TwoFullGraveyardsStopTheCountAt127)
{
    struct FullCase {
        int cardId;
        int firstSide; // the graveyard walked first
    };
    for (const FullCase& c : {FullCase{1008, 0}, FullCase{1024, 1}}) {
        SCOPED_TRACE(c.cardId);
        NewCase();
        const uint16_t plain = cards_.Plain();
        std::vector<CardEntry> walked;
        for (int side : {c.firstSide, 1 - c.firstSide})
            for (int i = 0; i < kGraveyardCapacity; ++i)
                walked.push_back(Put(side, kPileGraveyard, plain));
        EXPECT_EQ(EffectCandidates::CollectEffectCandidates(0, c.cardId, 0), 127);
        EXPECT_EQ(SelectionCount(), 127);
        const SelectionList& s = Duel().selection;
        EXPECT_EQ(s.candidates[0], walked[0]);
        EXPECT_EQ(s.candidates[126], walked[126]);
        EXPECT_EQ(s.candidates[127], walked.back());
        EXPECT_EQ(s.tags[127], kGrave);
    }
}

TEST_F(CandidatesTest, Card1546OffersFusionMaterialsFromTheGraveyard)
{
    const std::vector<Row> rows = {
        {"612: a second 424 only when both copies are eligible", 1546,
         [](CandidatesTest& t) -> Outcome {
             const uint16_t m = t.Cards().Monster(424);
             const CardEntry a = t.PutMarked(0, kPileGraveyard, m, kFusionMark);
             t.Put(0, kPileGraveyard, m);
             return {{{a, kGrave}}, t.Cards().Monster(612, kFusion)};
         }},
        {"612: two eligible copies, both offered", 1546,
         [](CandidatesTest& t) -> Outcome {
             const uint16_t m = t.Cards().Monster(424);
             const CardEntry a = t.PutMarked(0, kPileGraveyard, m, kFusionMark);
             const CardEntry b = t.PutMarked(0, kPileGraveyard, m, 2u << 19);
             return {{{a, kGrave}, {b, kGrave}}, t.Cards().Monster(612, kFusion)};
         }},
        {"14: each material once, the last material first", 1546,
         [](CandidatesTest& t) -> Outcome {
             const uint16_t m1 = t.Cards().Monster(141), m2 = t.Cards().Monster(292);
             const CardEntry a = t.PutMarked(0, kPileGraveyard, m1, kFusionMark);
             const CardEntry b = t.PutMarked(0, kPileGraveyard, m2, kFusionMark);
             t.PutMarked(0, kPileGraveyard, m1, kFusionMark);
             t.PutMarked(1, kPileGraveyard, m2, kFusionMark);
             return {{{b, kGrave}, {a, kGrave}}, t.Cards().Monster(14, kFusion)};
         }},
        {"441: at most one substitute; a variant names its base card", 1546,
         [](CandidatesTest& t) -> Outcome {
             const CardEntry w1 = t.PutMarked(0, kPileGraveyard, t.Cards().Monster(108), kFusionMark);
             t.PutMarked(0, kPileGraveyard, t.Cards().Monster(257), kFusionMark);
             const CardEntry m = t.PutMarked(0, kPileGraveyard, t.Cards().Monster(2392), kFusionMark);
             return {{{w1, kGrave}, {m, kGrave}}, t.Cards().Monster(441, kFusion)};
         }},
        {"a substitute needs the fusion mark and is not taken for a found material", 1546,
         [](CandidatesTest& t) -> Outcome {
             t.Put(0, kPileGraveyard, t.Cards().Monster(108));
             const CardEntry a = t.PutMarked(0, kPileGraveyard, t.Cards().Monster(424), kFusionMark);
             return {{{a, kGrave}}, t.Cards().Monster(612, kFusion)};
         }},
        {"a card without a row gives nothing", 1546,
         [](CandidatesTest& t) -> Outcome {
             t.PutMarked(0, kPileGraveyard, t.Cards().Monster(108), kFusionMark);
             return {{}, t.Cards().Plain(kFusion)};
         }},
    };
    RunRows(*this, rows);
}

// The fusion spells and the field card list the extra-deck monsters the side can summon.
TEST_F(CandidatesTest, FusionCardsListSummonableExtraDeckMonsters)
{
    for (int cardId : {1003, 1034, 1547}) {
        SCOPED_TRACE(cardId);
        NewCase();
        const MonsterSpec fusion{.frame = 2};
        const CardEntry a = Put(0, kPileExtra, cards_.Monster(612, fusion));
        Put(0, kPileExtra, cards_.Monster(14, fusion));
        Put(0, kPileExtra, cards_.Monster(426, {.frame = 1}));
        const CardEntry b = Put(0, kPileExtra, cards_.Monster(2612, fusion));
        Put(0, kPileHand, cards_.Monster(424));
        Put(0, kPileHand, cards_.Monster(141));
        Put(0, kPileHand, cards_.Monster(424));
        Put(0, kPileHand, cards_.Monster(6));
        Put(0, kPileHand, cards_.Monster(602));
        EXPECT_EQ(EffectCandidates::CollectEffectCandidates(0, cardId, 0), 2);
        EXPECT_EQ(Listed(), (std::vector<Candidate>{{a, kExtra}, {b, kExtra}}));
    }
}

// Installed into the rules' selection, the collection fills BeginSelection's list; the computer
// still picks nothing.
TEST_F(CandidatesTest, InstalledIntoTheRulesSelection)
{
    NewCase();
    SelectionRules::Set(EffectCandidates::Rules());
    const CardEntry a = Put(0, kPileDeck, cards_.Monster(424));
    EXPECT_EQ(CollectEffectCandidates(0, 424, 0), 1);
    EXPECT_EQ(*SelectionEntryByTag(0), a);
    EXPECT_EQ(EffectCandidates::Rules()->PickCandidate(0, CardIndexOf(a), 0), -1);
    EXPECT_EQ(EffectCandidates::Rules()->PickCandidates(0, CardIndexOf(a), 0, 1), -1);
    SelectionRules::Set(nullptr);
}

} // namespace
