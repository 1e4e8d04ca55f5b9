// The board watch fails a row for a change its check does not read, and for nothing else: a
// card's planted extra consequence (it also costs its player 100 life points) fails a row that
// passes without it.
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "../resolve_fixture.h"
#include "board_watch.h"
#include "catalogue_fixture.h"
#include "duel/rules/actions/duel_act.h"
#include "duel/rules/state/card_db.h"

namespace Catalogue::BoardWatchCases {

using namespace TestSupport;

// ---------------------------------------------------------------- pictures compared

struct Case {
    const char* name;
    void (*change)(BoardPicture& after);
    void (*read)(); // what the row's check read
    uint16_t own;   // the card under test
    size_t lines;   // unexpected changes reported
};

constexpr uint16_t kCard = 1065;
constexpr uint16_t kOther = 1600;

BoardPicture Before()
{
    BoardPicture p;
    for (auto& side : p.sides) {
        side.life = 8000;
        side.hand = 2;
        side.deck = 10;
    }
    p.sides[0].piles[0] = {kCard, kOther};
    p.sides[0].zones[0] = {.id = kOther, .faceUp = true, .atk = 1000, .def = 1000};
    return p;
}

// The card under test goes from the hand to the graveyard.
void Used(BoardPicture& p)
{
    p.sides[0].hand = 1;
    p.sides[0].piles[0] = {kOther};
    p.sides[0].graveyard = 1;
    p.sides[0].piles[3] = {kCard};
}

const Case kCases[] = {
    {"nothing changed", [](BoardPicture&) {}, [] {}, 0, 0},
    {"an unread loss of life", [](BoardPicture& p) { p.sides[0].life = 7900; }, [] {}, 0, 1},
    {"a loss of life the row read", [](BoardPicture& p) { p.sides[0].life = 7900; }, [] { Seen(Field::Life, 0); }, 0,
     0},
    {"the other side's life read, not this one's", [](BoardPicture& p) { p.sides[0].life = 7900; },
     [] { Seen(Field::Life, 1); }, 0, 1},
    {"the card under test used up", Used, [] {}, kCard, 0},
    {"the same move, another card's", Used, [] {}, kOther, 2},
    {"the card used up and one more card discarded",
     [](BoardPicture& p) {
         Used(p);
         p.sides[0].hand = 0;
         p.sides[0].piles[0] = {};
         p.sides[0].graveyard = 2;
         p.sides[0].piles[3] = {kCard, kOther};
     },
     [] {}, kCard, 2},
    {"an unread ATK change", [](BoardPicture& p) { p.sides[0].zones[0].atk = 1500; }, [] { Seen(Field::Card, 0, 0); },
     0, 1},
    {"an ATK change the row read", [](BoardPicture& p) { p.sides[0].zones[0].atk = 1500; },
     [] { Seen(Field::Stats, 0, 0); }, 0, 0},
    {"a monster destroyed, its zone read", [](BoardPicture& p) { p.sides[0].zones[0] = {}; },
     [] { Seen(Field::Card, 0, 0); }, 0, 0},
    {"a monster destroyed, another zone read", [](BoardPicture& p) { p.sides[0].zones[0] = {}; },
     [] { Seen(Field::Card, 0, 1); }, 0, 1},
    {"a monster turned to defence", [](BoardPicture& p) { p.sides[0].zones[0].defence = true; }, [] {}, 0, 1},
    {"a field card's use offered anew", [](BoardPicture& p) { p.sides[0].zones[0].offers = 8; }, [] {}, 0, 1},
    {"a hand card's use no longer offered",
     [](BoardPicture& p) {
         p.sides[0].handOffers = {{kOther, 0}};
     },
     [] {}, 0, 1},
};

class BoardWatchCompares : public ::testing::TestWithParam<Case> {};

TEST_P(BoardWatchCompares, ReportsWhatTheRowDidNotRead)
{
    const Case& c = GetParam();
    BoardPicture before = Before();
    before.sides[0].handOffers = {{kOther, 8}};
    BoardPicture after = before;
    c.change(after);
    BoardWatch::ForgetReads();
    c.read();
    const std::vector<std::string> lines = UnexpectedChanges(before, after, c.own);
    std::string all;
    for (const std::string& line : lines)
        all += "\n" + line;
    EXPECT_EQ(lines.size(), c.lines) << all;
    BoardWatch::ForgetReads();
}

INSTANTIATE_TEST_SUITE_P(Pictures, BoardWatchCompares, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<Case>& info) {
                             std::string name = info.param.name;
                             std::replace_if(
                                 name.begin(), name.end(), [](char ch) { return !std::isalnum(ch); }, '_');
                             return name;
                         });

// ---------------------------------------------------------------- a planted consequence

// 1065 as the data has it, and a copy that also costs its player 100 life points when it
// resolves.
std::vector<CardEffectRecord> g_planted;
EffectResolveFn g_realResolve = nullptr;

uint16_t ResolveAndPay(ChainLink& link, ChainLink* below)
{
    const uint16_t step = g_realResolve(link, below);
    if ((step & 0xFF) == 0)
        DuelAct::LoseLifePoints(0, 100);
    return step;
}

const std::vector<CardEffectRecord>& Planted()
{
    if (g_planted.empty()) {
        const auto real = CardEffectTable::Records();
        g_planted.assign(real.begin(), real.end());
        for (CardEffectRecord& record : g_planted)
            if (record.card == kCard) {
                g_realResolve = record.resolve;
                record.resolve = ResolveAndPay;
            }
    }
    return g_planted;
}

// The draw and the opponent's gain, as the card's words say; nothing of the player's life.
Played::Row DrawRow()
{
    return {"draw and the opponent gains",
            kCard,
            "Draw one card; your opponent gains 1000 life points.",
            Played::Use::Hand,
            [](ScenarioSetup& b) { Played::Decks(b); },
            {},
            [](EffectScenario&, const ScenarioResult&) {
                EXPECT_EQ(Hand(0), 1);
                EXPECT_EQ(InDeck(0, Played::kPlain), 5) << "the top card drawn";
                EXPECT_EQ(Life(1), kStartLifePoints + 1000);
            }};
}

class BoardWatchPlanted : public ResolveFixture {};

TEST_F(BoardWatchPlanted, TheRowPassesAsTheCardIs) { Played::Play(DrawRow()); }

TEST_F(BoardWatchPlanted, AnExtraCostFailsTheRow)
{
    ASSERT_NE(Planted().size(), 0u);
    ASSERT_NE(g_realResolve, nullptr) << "1065 has a resolve of its own";
    EXPECT_NONFATAL_FAILURE(Played::Play(DrawRow(), Planted()), "side 0 life points 8000 -> 7900");
}

// ---------------------------------------------------------------- the scenario's shuffle

// 1258 returns itself to the top of its player's deck and shuffles it, as a duel started with
// each seed does it: the card lands in more than one place, the bottom is not where it always
// ends, and the other cards move too. A scenario whose random numbers start where no duel's do
// put it at the bottom for every seed.
TEST(ScenarioShuffle, ACardShuffledInLandsWhereTheDuelsShufflePutsIt)
{
    constexpr uint16_t kCardShuffledIn = 1258;
    const uint16_t others[] = {Played::kPlain, Played::kPlain2, Played::kPlain3, Played::kPlain, Played::kPlain2};
    std::set<int> places;
    int othersMoved = 0;
    for (uint32_t seed = 1; seed <= 8; ++seed) {
        ScenarioSetup b;
        WithDataCard(b, kCardShuffledIn);
        b.Monster(Played::kPlain).Monster(Played::kPlain2).Monster(Played::kPlain3);
        b.Put(InPile(0, kPileHand, kCardShuffledIn));
        for (uint16_t id : others)
            b.Put(InPile(0, kPileDeck, id));
        b.seed = seed;
        EffectScenario s(CardEffectTable::Records(), b);
        const ScenarioResult r = s.Activate({.side = 0, .place = kPileHand}, 3000);
        ASSERT_TRUE(r.settled) << r.dump;
        const DuelPlayerState& p = Duel().Player(0);
        ASSERT_EQ(p.deckCount, 6);
        std::vector<uint16_t> rest;
        for (int i = 0; i < p.deckCount; ++i) {
            const uint16_t id = CardIdFromIndex(CardIndexOf(p.deck[i]));
            if (id == kCardShuffledIn)
                places.insert(i);
            else
                rest.push_back(id);
        }
        othersMoved += !std::equal(rest.begin(), rest.end(), std::begin(others)) ? 1 : 0;
    }
    EXPECT_GE(places.size(), 3u) << "the card shuffled in lands in a few places over eight seeds";
    EXPECT_FALSE(places.size() == 1 && *places.begin() == 5) << "not always at the bottom";
    EXPECT_GE(othersMoved, 4) << "the rest of the deck is shuffled too";
}

} // namespace Catalogue::BoardWatchCases
