#include "cpu_fixture.h"
#include "duel/rules/engine/selection_bridge.h"
#include "support/duel_playback_stubs.h"

namespace {

constexpr uint16_t kDeckTag = 2;

class CandidatesTest : public CpuTest {
protected:
    // The candidates the collection lists, each a card of an owner.
    void List(std::initializer_list<std::pair<uint16_t, int>> cards)
    {
        stub_.candidates.clear();
        int serial = 1;
        for (auto [index, owner] : cards)
            stub_.candidates.push_back({Entry(index, owner, serial++), kDeckTag});
        CollectEffectCandidates(0, 0, 0);
    }
    void List(std::initializer_list<uint16_t> cards)
    {
        stub_.candidates.clear();
        int serial = 1;
        for (uint16_t index : cards)
            stub_.candidates.push_back({Entry(index, 0, serial++), kDeckTag});
        CollectEffectCandidates(0, 0, 0);
    }
    // The candidates in the order of their pick marks.
    static std::vector<int> MarkOrder()
    {
        std::vector<int> order;
        for (int tag = 1; tag <= SelectionCount(); ++tag)
            for (int i = 0; i < SelectionCount(); ++i)
                if (SelectionTagAt(i) == tag)
                    order.push_back(i);
        return order;
    }
    uint16_t Id(uint16_t id, const MonsterSpec& spec = {}) { return cards_.Monster(id, spec); }

    TestSupport::SelectionRulesStub stub_;
};

TEST_F(CandidatesTest, InstantWinPiecesComeFirstWhileHolding20AndEveryCandidateIsMarkedOnce)
{
    const uint16_t plain = cards_.Plain({.atk = 3000});
    const uint16_t c47 = Id(47);
    stub_.candidates.clear();
    for (uint16_t id : {0, 18, 16, 20, 17, 19}) {
        const uint16_t index = id ? Id(id, {.atk = 0, .def = 0}) : plain;
        stub_.candidates.push_back({Entry(index, 0, static_cast<int>(stub_.candidates.size()) + 1), kDeckTag});
    }
    ToDeck(0, Id(20, {.atk = 0, .def = 0}));
    const uint32_t s = RngState();
    EXPECT_EQ(Ai::PickCandidates(0, c47, 0, 10), 6);
    EXPECT_EQ(MarkOrder(), (std::vector<int>{2, 4, 1, 5, 3, 0})) << "16, 17, 18, 19, 20, then the rest";
    EXPECT_EQ(Duel().popupAnswer, 6) << "the number marked is the answer";
    EXPECT_EQ(Duel().selection.cursor, 0) << "the cursor moved to the last one marked";
    // The ranking past the last candidate drew once, without dividing by zero.
    EXPECT_EQ(DrawsSince(s), 1);

    // Without card 20 held the search goes by the stats.
    Reset();
    EXPECT_EQ(Ai::PickCandidate(0, c47, 0), 0);
}

TEST_F(CandidatesTest, SearchCardsTakeTheirOwnPieceWhileHolding20)
{
    ToHand(0, Id(20));
    const uint16_t c47 = Id(47), c573 = Id(573), plain = cards_.Plain({.atk = 3000});
    List({{plain, 0}, {c47, 1}, {c573, 0}, {c47, 0}});
    EXPECT_EQ(Ai::RankCandidates(0, Id(1008)), 3) << "the side's own 47";
    List({{plain, 0}, {c47, 1}, {c573, 0}});
    EXPECT_EQ(Ai::RankCandidates(0, Id(1160)), 2) << "else its own 573";
    // 1054 falls back to a random candidate other than card 20: one draw among two.
    const uint16_t c20 = Id(20);
    List({{c20, 0}, {plain, 0}, {c47, 1}});
    const uint32_t s = RngState();
    Lcg g{s};
    const int r = static_cast<int>(2LL * g.Next() / Lcg::kMax);
    EXPECT_EQ(Ai::RankCandidates(0, Id(1054)), r == 0 ? 1 : 2);
    EXPECT_EQ(DrawsSince(s), 1);
    // 1081 takes 17, 18 or 19.
    List({{plain, 0}, {Id(19), 0}, {Id(18), 0}});
    EXPECT_EQ(Ai::RankCandidates(0, Id(1081)), 2);
}

TEST_F(CandidatesTest, PerCardRules)
{
    const uint16_t c335 = Id(335), c336 = Id(336), c1027 = Id(1027), plain = cards_.Plain({.atk = 3000});
    List({plain, c335, c1027, c336});
    EXPECT_EQ(Ai::RankCandidates(0, Id(101)), 3) << "101 by the preference list: 336 first";
    EXPECT_EQ(Ai::RankCandidates(0, Id(427)), 3);

    const uint16_t remembered = cards_.Plain({.atk = 100});
    List({remembered, plain, remembered, c1027});
    Duel().ai.rememberedCard = remembered;
    EXPECT_EQ(Ai::RankCandidates(0, Id(1091)), 2) << "the last copy of the remembered card";
    Duel().ai.rememberedCard = cards_.Plain({.atk = 200});
    EXPECT_EQ(Ai::RankCandidates(0, Id(1091)), 3) << "else as 101";

    const uint16_t a = cards_.Plain({.atk = 2000, .def = 100}), b = cards_.Plain({.atk = 900, .def = 1400}),
                   c = cards_.Plain({.atk = 1400, .def = 300});
    List({a, b, c});
    for (uint16_t id : {1514, 1519, 1532})
        EXPECT_EQ(Ai::RankCandidates(0, Id(id)), 1) << id << ": the smallest max(ATK, DEF), the first of equal";

    const uint16_t c1116 = Id(1116, {.atk = 0, .def = 0});
    List({plain, c1116});
    EXPECT_EQ(Ai::RankCandidates(0, c1116), 1) << "1116 takes its own copy";
    board_.SpellTrap(1, 5, cards_.Spell(1151));
    EXPECT_EQ(Ai::RankCandidates(0, c1116), 0) << "unless 1151 is face up";
}

TEST_F(CandidatesTest, Card1024LooksOnlyAtTheLeadingRunOfMarkedOrOpposingEntries)
{
    const uint16_t weak = cards_.Plain({.atk = 500, .def = 0}), mid = cards_.Plain({.atk = 800, .def = 0}),
                   strong = cards_.Plain({.atk = 3000});
    const uint16_t c1024 = Id(1024);
    List({{weak, 1}, {mid, 1}, {strong, 0}, {strong, 1}});
    EXPECT_EQ(Ai::RankCandidates(0, c1024), 1);
    SelectionSetTag(1, 1);
    EXPECT_EQ(Ai::RankCandidates(0, c1024), 0) << "a marked entry stays in the run but is not taken";
    List({{strong, 0}, {weak, 1}});
    const uint32_t s = RngState();
    EXPECT_EQ(Ai::RankCandidates(0, c1024), -1) << "an empty run";
    EXPECT_EQ(DrawsSince(s), 0);
}

TEST_F(CandidatesTest, TheStatsRuleThenTheHighestAttackThenRandom)
{
    Put(1, 0, {.atk = 1800, .def = 1000});
    const uint16_t x = cards_.Plain({.atk = 1700, .def = 0}), y = cards_.Plain({.atk = 1000, .def = 2500}),
                   z = cards_.Plain({.atk = 3000, .def = 0}), weak = cards_.Plain({.atk = 900, .def = 900});
    const uint16_t search = cards_.Plain({});
    List({x, y, z});
    EXPECT_EQ(Ai::RankCandidates(0, search), 2) << "the highest max(ATK, DEF) of those that match the board";
    List({weak, x});
    EXPECT_EQ(Ai::RankCandidates(0, search), 1) << "1700 ATK beats the 1000 DEF";
    // Nothing matches the board: the highest ATK wherever it stands in the list, chosen
    // without a draw.
    const uint16_t lesser = cards_.Plain({.atk = 500, .def = 1700});
    for (uint32_t seed : {3u, 40000u, 77u}) {
        Duel().rng.Seed(seed);
        List({weak, lesser});
        EXPECT_EQ(Ai::RankCandidates(0, search), 0) << "nothing matches: the highest ATK first";
        List({lesser, weak});
        EXPECT_EQ(Ai::RankCandidates(0, search), 1) << "nothing matches: the highest ATK second";
        EXPECT_EQ(DrawsSince(seed), 0);
    }
    List({y, x});
    EXPECT_EQ(Ai::RankCandidates(0, Id(1095)), 1) << "1095 skips the stats rule";

    const uint16_t zero = cards_.Plain({.atk = 0, .def = 0});
    List({zero, zero, zero});
    for (uint32_t seed : {3u, 40000u, 77u}) {
        Duel().rng.Seed(seed);
        Lcg g{seed};
        const int r = static_cast<int>(3LL * g.Next() / Lcg::kMax);
        EXPECT_EQ(Ai::RankCandidates(0, search), std::min(r, 2)) << "random among three";
        EXPECT_EQ(DrawsSince(seed), 1);
    }
}

TEST_F(CandidatesTest, PickCandidateSetsTheCursorOnlyWhenItFindsOne)
{
    const uint16_t card = cards_.Plain({});
    Duel().selection.cursor = 9;
    stub_.candidates.clear();
    EXPECT_EQ(Ai::PickCandidate(0, card, 0), -1);
    EXPECT_EQ(Duel().selection.cursor, 9);
    stub_.candidates = {{Entry(cards_.Plain({.atk = 100}), 0, 1), kDeckTag},
                        {Entry(cards_.Plain({.atk = 2000}), 0, 2), kDeckTag}};
    EXPECT_EQ(Ai::PickCandidate(0, card, 0), 1);
    EXPECT_EQ(Duel().selection.cursor, 1);
    EXPECT_EQ(Ai::PickCandidates(0, card, 0, 1), 1) << "n below the count";
    EXPECT_EQ(MarkOrder(), (std::vector<int>{1}));
}

} // namespace
