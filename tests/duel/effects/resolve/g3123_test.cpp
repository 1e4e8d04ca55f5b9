#include <gtest/gtest.h>

#include "../resolve_fixture.h"

#include <functional>
#include <set>
#include <vector>

#include "../continuous/continuous_fixture.h"
#include "duel/effects/effect_rows.h"
#include "duel/effects/effects.h"
#include "duel/effects/resolve/resolve.h"
#include "duel/effects/resolve/resolve_terms.h"
#include "duel/effects/table/card_effect_table.h"
#include "duel/effects/targets/target_entry.h"
#include "duel/rules/engine/engine.h"
#include "duel/rules/engine/pointer.h"
#include "duel/rules/engine/selection_bridge.h"
#include "duel/rules/links/card_effect.h"
#include "duel/rules/log/duel_commands.h"
#include "duel/rules/state/card_db.h"
#include "duel/rules/state/random.h"
#include "support/effect_scenario.h"
#include "support/installed_pickers.h"

namespace {

using namespace TestSupport;

constexpr uint16_t kSpell = 1700;
constexpr uint16_t kSpell2 = 1701;
constexpr uint16_t kSpell3 = 1702;
constexpr uint16_t kMonster = 1600;

class G3123Test : public ResolveFixture {
protected:
    static DuelPlayerState& P(int side) { return Duel().Player(side); }
    static int CountOnField(int side, int id)
    {
        int n = 0;
        for (int zone = 0; zone <= 4; ++zone)
            n += Occupied(side, zone) && IdAt(side, zone) == id;
        return n;
    }
    static std::vector<const DuelLogEntry*> All(const ScenarioResult& r, int number)
    {
        std::vector<const DuelLogEntry*> out;
        for (const DuelLogEntry& e : r.commands)
            if (CommandNumber(e.code) == number)
                out.push_back(&e);
        return out;
    }
    static const DuelLogEntry* Find(const ScenarioResult& r, int number)
    {
        const auto all = All(r, number);
        return all.empty() ? nullptr : all.front();
    }
    // The summon bars and flag 18 logged as set for a side, in order (the summons log their own).
    static std::vector<int> SideFlagsSet(const ScenarioResult& r, int side)
    {
        std::vector<int> out;
        for (const DuelLogEntry* e : All(r, CmdSetSideFlag))
            if (((e->code & kCommandPlayer1) != 0) == (side == 1) && e->b == 1 && (e->a == 18 || e->a >= 20))
                out.push_back(e->a);
        return out;
    }
    static std::function<void(ChainLink&)> Target(int side, int zone)
    {
        return [side, zone](ChainLink& link) { StoreZoneTarget(&link, side, zone); };
    }
    static std::function<void(ChainLink&)> Negated(std::function<void(ChainLink&)> then = {})
    {
        return [then](ChainLink& link) {
            if (then)
                then(link);
            link.word[2] |= 4;
        };
    }
    static int Popups(const EffectScenario& s, int kind)
    {
        int n = 0;
        for (const auto& q : const_cast<EffectScenario&>(s).Answers().asked)
            n += q.first == kind;
        return n;
    }

    // A human's pointer for one handler call.
    struct Frame {
        int pile = kPileMonster;
        int index = 0;
        bool confirm = false;
        bool cancel = false;
        int side = 0;
    };
    static void Point(const Frame& f)
    {
        DuelState& d = Duel();
        d.hover = {f.side, f.pile, f.index};
        d.hoverFromSprite = 1;
        d.hoveredCard = static_cast<uint16_t>(d.PileSlotAddress(f.side, f.pile, f.index) & 0xFFF);
        d.pointerInputFlags = (f.confirm ? kInputEnter : 0) | (f.cancel ? kInputClickOnNothing : 0);
    }
    // Drives a handler through the engine (what it starts runs before its next call), with
    // the pointer frame of each call taken in turn (the last one held).
    static ScenarioResult Drive(EffectScenario& s, EffectResolveFn fn, ChainLink& link, std::vector<Frame> frames,
                                std::vector<int>& results)
    {
        Duel().resolveWork = 0x80;
        size_t call = 0;
        return s.Run([&] {
            if (!frames.empty())
                Point(frames[std::min(call, frames.size() - 1)]);
            ++call;
            const uint16_t r = fn(link, nullptr);
            DuelState& d = Duel();
            d.resolveWork = static_cast<uint16_t>((d.resolveWork & 0xFF00) | (r & 0xFF));
            results.push_back(r & 0xFF);
            return (r & 0xFF) == 0 ? 1 : 0;
        });
    }
    static ChainLink LinkAt(int side, int zone, int sourceKind = 0)
    {
        const CardEntry e = EffectScenario::At(side, zone);
        ChainLink link{};
        link.word[0] = CardIndexOf(e);
        link.word[1] = static_cast<uint16_t>((side & 1) | zone << 1);
        link.SetSourceKind(sourceKind);
        link.word[2] = static_cast<uint16_t>(CardUidOf(e) << 5);
        return link;
    }
};

// The handlers without the void test, and what each does on a void link all the same.
TEST_F(G3123Test, VoidLinks)
{
    struct Case {
        uint16_t id;
        int place;
        std::vector<int> flags;      // side flags set for side 0
        std::function<bool()> acted; // the board shows the effect
        std::function<void(ChainLink&)> fill = {};
        int phase = 2;
    };
    const Case cases[] = {
        {1212, 5, {20, 21}, [] { return CountOnField(0, 34) == 0; }},
        {1245, 5, {20, 21}, [] { return CountOnField(0, 1922) == 0; }},
        {1902, 5, {20, 21}, [] { return CountOnField(0, 1922) == 0; }},
        {1248, 5, {18}, [] { return Occupied(1, 0); }, Target(0, 1)},
        {1220, 5, {18}, [] { return Duel().Slot(1, 0).modCount == 0; }, Target(1, 0)},
        {1539, 5, {}, [] { return !Occupied(1, 0) && P(1).handCount == 1; }, Target(1, 0)},
        {1330, 5, {}, [] { return (Duel().Slot(1, 0).state & kSlotDefence) != 0; }, Target(1, 0)},
        {1526, 5, {}, [] { return !Occupied(0, 1); }},
        {1513, 5, {}, [] { return Duel().Slot(0, 5).modCount == 1; }},
        {1430, 5, {}, [] { return Duel().Slot(0, kSideSlot).modCount == 1; }},
        // The registration half of 1421 keeps its void test; the end-phase half has none.
        {1421, 5, {}, [] { return Duel().Slot(0, kSideSlot).modCount == 0; }},
        {1421, 5, {}, [] { return P(0).handCount == 1; }, {}, 5},
    };
    FirstCandidatePickers pickers;
    for (const Case& c : cases) {
        ScenarioSetup setup = ScenarioSetup{}.Spell(c.id).Monster(34).Monster(kMonster).Monster(1922).Monster(21);
        setup.Put({.place = c.place, .id = c.id}).Put({.side = 1, .place = 0, .id = kMonster});
        setup.Put({.place = 1, .id = 21}).Put({.place = kPileDeck, .id = 34}).Computer(0).Turn(0, c.phase);
        setup.Put({.place = kPileGraveyard, .id = kMonster});
        EffectScenario s(Table(), setup);
        P(0).graveyard[0] |= 1u << 21; // returned properly: a recovery candidate
        const ScenarioResult r = s.Call(Handler::Resolve, {.place = c.place, .fill = Negated(c.fill)});
        ASSERT_TRUE(r.settled) << c.id << r.dump;
        EXPECT_EQ(SideFlagsSet(r, 0), c.flags) << c.id;
        EXPECT_TRUE(c.acted()) << c.id;
        EXPECT_TRUE(s.BoardIsSound()) << c.id;
    }
}

// 1245 and 1902 need four free zones: then four tokens, one per call, inside one batch, and the
// summons are barred after; with three only the bar.
TEST_F(G3123Test, Card1245Tokens)
{
    for (uint16_t id : {1245, 1902})
        for (int occupied : {1, 2}) {
            ScenarioSetup setup = ScenarioSetup{}.Spell(id).Monster(kMonster).Monster(1922).Put({.place = 5, .id = id});
            for (int zone = 0; zone < occupied; ++zone)
                setup.Put({.place = zone, .id = kMonster});
            EffectScenario s(Table(), setup);
            const ScenarioResult r = s.Call(Handler::Resolve, {.place = 5});
            ASSERT_TRUE(r.settled) << r.dump;
            const bool four = occupied == 1;
            EXPECT_EQ(r.handlerResults, four ? (std::vector<int>{127, 126, 125, 124, 0}) : std::vector<int>{0}) << id;
            EXPECT_EQ(CountOnField(0, 1922), four ? 4 : 0) << id;
            EXPECT_EQ(SideFlagsSet(r, 0), (std::vector<int>{20, 21})) << id;
            EXPECT_TRUE(s.BoardIsSound()) << id;
        }
}

// 1232 fills every free zone with 1921, one token per call.
TEST_F(G3123Test, Card1232FillsTheZones)
{
    for (int occupied : {0, 2, 5}) {
        ScenarioSetup setup = ScenarioSetup{}.Spell(1232).Monster(kMonster).Monster(1921).Put({.place = 5, .id = 1232});
        for (int zone = 0; zone < occupied; ++zone)
            setup.Put({.place = zone, .id = kMonster});
        EffectScenario s(Table(), setup);
        const ScenarioResult r = s.Call(Handler::Resolve, {.place = 5});
        ASSERT_TRUE(r.settled) << r.dump;
        std::vector<int> expected(static_cast<size_t>(1 + 5 - occupied), 127);
        expected.push_back(126);
        expected.push_back(0);
        EXPECT_EQ(r.handlerResults, expected) << occupied;
        EXPECT_EQ(CountOnField(0, 1921), 5 - occupied) << occupied;
        EXPECT_TRUE(s.BoardIsSound()) << occupied;
    }
}

// 1212 summons the candidate found at its first step, whatever a later collection leaves in
// the list.
TEST_F(G3123Test, Card1212KeepsItsCandidate)
{
    for (bool clobbered : {false, true}) {
        ScenarioSetup setup = ScenarioSetup{}.Spell(1212).Monster(34).Monster(kMonster).Put({.place = 5, .id = 1212});
        setup.Put({.place = kPileDeck, .id = kMonster}).Put({.place = kPileDeck, .id = 34});
        setup.Put({.place = kPileGraveyard, .id = kMonster}).human.popupAnswers = {0};
        EffectScenario s(Table(), setup);
        ChainLink link = LinkAt(0, 5);
        std::vector<int> results;
        Duel().resolveWork = 0x80;
        ASSERT_EQ(Resolve::Card1212(link, nullptr), 127);
        if (clobbered)
            CollectEffectCandidates(0, 1520, 0); // a condition of a response collects its own
        Duel().resolveWork = 127;
        const ScenarioResult r = s.Run([&] {
            const uint16_t step = Resolve::Card1212(link, nullptr);
            Duel().resolveWork = step;
            results.push_back(step);
            return step == 0 ? 1 : 0;
        });
        ASSERT_TRUE(r.settled) << r.dump;
        EXPECT_EQ(results, (std::vector<int>{126, 125, 0}));
        EXPECT_EQ(CountOnField(0, 34), 1) << clobbered;
        EXPECT_EQ(P(0).graveyardCount, 1) << clobbered;
        EXPECT_EQ(SideFlagsSet(r, 0), (std::vector<int>{20, 21}));
        EXPECT_TRUE(s.BoardIsSound());
    }
}

// 1414: a monster and two other hand cards picked by pointer; the opponent (a computer) picks
// one blind; the others are discarded and the chosen one summoned, or discarded itself.
TEST_F(G3123Test, Card1414BlindPick)
{
    std::set<bool> seen;
    for (uint32_t seed = 1; seen.size() < 2 && seed < 40; ++seed) {
        ScenarioSetup setup = ScenarioSetup{}.Spell(1414).Spell(kSpell).Spell(kSpell2).Spell(kSpell3).Monster(kMonster);
        setup.Put({.place = 5, .id = 1414}).Computer(1);
        // Hand: spell, spell, the monster, a fourth card that stays.
        for (uint16_t id : {kSpell, kSpell2, kMonster, kSpell3})
            setup.Put({.place = kPileHand, .id = id});
        EffectScenario s(Table(), setup);
        const CardEntry monster = EffectScenario::At(0, kPileHand, 2);
        ChainLink link = LinkAt(0, 5);
        std::vector<int> results;
        const std::vector<Frame> frames = {
            {kPileHand, 0, true},  // 128: the condition, message 73
            {kPileHand, 0, true},  // 127: a spell is no monster: refused
            {kPileHand, 2, true},  // 127: the monster
            {kPileHand, 2, false}, // 126: message 75
            {kPileHand, 2, true},  // 125: a monster again: refused
            {kPileHand, 0, true},  // 125: the first spell
            {kPileHand, 0, true},  // 123: the same spell twice: refused
            {kPileHand, 1, true},  // 123: the second spell
            {kPileHand, 3, false},
        };
        Random::Srand(seed * 0x9E3779B9u);
        const ScenarioResult r = Drive(s, Resolve::Card1414, link, frames, results);
        ASSERT_TRUE(r.settled) << r.dump;
        EXPECT_EQ(std::vector<int>(results.begin(), results.begin() + 9),
                  (std::vector<int>{127, 127, 126, 125, 125, 123, 123, 122, 121}));
        EXPECT_EQ(results.back(), 0);
        const bool summoned = CountOnField(0, kMonster) == 1;
        seen.insert(summoned);
        // Only the card never offered stays in the hand.
        ASSERT_EQ(P(0).handCount, 1);
        EXPECT_EQ(CardIdFromIndex(CardIndexOf(P(0).hand[0])), kSpell3);
        EXPECT_EQ(P(0).graveyardCount, summoned ? 2 : 3);
        if (summoned)
            EXPECT_EQ(CardUidOf(Duel().Slot(0, 0).card), CardUidOf(monster));
        EXPECT_EQ(All(r, CmdCardChosen).size(), 4u);
        EXPECT_TRUE(s.BoardIsSound());
    }
    EXPECT_EQ(seen.size(), 2u) << "the monster and a spell both chosen";
}

// 1414: a cancel at the first pick starts over; an answer that names none of the three cards
// ends the effect; a computer side never waits for a pointer.
TEST_F(G3123Test, Card1414Edges)
{
    ScenarioSetup setup = ScenarioSetup{}.Spell(1414).Spell(kSpell).Spell(kSpell2).Monster(kMonster);
    setup.Put({.place = 5, .id = 1414});
    for (uint16_t id : {kSpell, kSpell2, kMonster})
        setup.Put({.place = kPileHand, .id = id});
    {
        EffectScenario s(Table(), setup);
        ChainLink link = LinkAt(0, 5);
        Duel().resolveWork = 0x80;
        ASSERT_EQ(Resolve::Card1414(link, nullptr), 127);
        Duel().resolveWork = 127;
        Point({kPileHand, 2, false, true});
        EXPECT_EQ(Resolve::Card1414(link, nullptr), 128);
        // The blind answer: a card that is none of the three.
        link.word[3] = 2, link.word[4] = 0, link.word[5] = 1;
        Duel().resolveWork = 121;
        Duel().choice.answer[0] = CardIndexFromId(1414);
        EXPECT_EQ(Resolve::Card1414(link, nullptr), 0);
        // A hand index past the hand is never read.
        link.word[5] = 7;
        Duel().choice.answer[0] = CardIndexOf(P(0).hand[2]);
        Duel().resolveWork = 121;
        EXPECT_EQ(Resolve::Card1414(link, nullptr), 0);
    }
    {
        EffectScenario s(Table(), ScenarioSetup(setup).Computer(0));
        const ScenarioResult r = s.Call(Handler::Resolve, {.place = 5});
        EXPECT_EQ(r.handlerResults, std::vector<int>{0});
        EXPECT_TRUE(r.commands.empty());
    }
}

// 1532: the computer takes the first accepted monster, the opponent's first; a human points,
// and a cancel starts over.
TEST_F(G3123Test, Card1532Picks)
{
    ScenarioSetup setup = ScenarioSetup{}.Spell(1532).Monster(kMonster).Put({.place = 5, .id = 1532});
    setup.Put({.side = 0, .place = 0, .id = kMonster}).Put({.side = 1, .place = 3, .id = kMonster});
    setup.Put({.side = 1, .place = 4, .id = kMonster});
    // Word 4: the level the cost named.
    const auto fill = [](ChainLink& link) { link.word[3] = 1, link.word[4] = 4; };
    {
        EffectScenario s(Table(), ScenarioSetup(setup).Computer(0));
        const ScenarioResult r = s.Call(Handler::Resolve, {.place = 5, .fill = fill});
        ASSERT_TRUE(r.settled) << r.dump;
        EXPECT_FALSE(Occupied(1, 3));
        EXPECT_TRUE(Occupied(1, 4) && Occupied(0, 0));
    }
    {
        EffectScenario s(Table(), setup);
        ChainLink link = LinkAt(0, 5);
        fill(link);
        std::vector<int> results;
        const ScenarioResult r = Drive(s, Resolve::Card1532, link,
                                       {{kPileMonster, 4, false, false, 1},
                                        {kPileMonster, 4, false, true, 1},
                                        {kPileMonster, 4, false, false, 1},
                                        {kPileMonster, 4, true, false, 1}},
                                       results);
        ASSERT_TRUE(r.settled) << r.dump;
        EXPECT_EQ(results, (std::vector<int>{127, 128, 127, 0}));
        EXPECT_FALSE(Occupied(1, 4));
        EXPECT_TRUE(Occupied(1, 3));
        EXPECT_TRUE(s.BoardIsSound());
    }
}

// 1546 returns the fusion monster and revives exactly its materials, or none when one is
// missing from the graveyard.
TEST_F(G3123Test, Card1546Materials)
{
    constexpr uint16_t kFusion = 36;
    for (bool complete : {true, false}) {
        ScenarioSetup setup = ScenarioSetup{}.Spell(1546).Monster(kFusion, {.frame = 2}).Monster(37).Monster(38);
        setup.Put({.place = 5, .id = 1546}).Put({.place = 2, .id = kFusion}).Put({.place = kPileGraveyard, .id = 37});
        if (complete)
            setup.Put({.place = kPileGraveyard, .id = 38});
        setup.human.popupAnswers = {1};
        EffectScenario s(Table(), setup);
        Duel().Slot(0, 2).card |= 1u << 14; // summoned properly
        for (int i = 0; i < P(0).graveyardCount; ++i)
            P(0).graveyard[i] |= 1u << 19; // were fusion materials
        const ScenarioResult r = s.Call(Handler::Resolve, {.place = 5, .fill = Target(0, 2)});
        ASSERT_TRUE(r.settled) << r.dump;
        EXPECT_FALSE(Occupied(0, 2)) << complete;
        EXPECT_EQ(CountOnField(0, 37) + CountOnField(0, 38), complete ? 2 : 0) << complete;
        EXPECT_EQ(P(0).graveyardCount, complete ? 0 : 1) << complete;
        EXPECT_EQ(Popups(s, kPopupYesNo), complete ? 1 : 0) << complete;
        EXPECT_TRUE(s.BoardIsSound()) << complete;
    }
}

// 1528 fetches the next piece by its counter, from the deck or else the hand; a hand piece
// that 1091 marked costs 2000; no counter past 3, no piece, or no free zone: nothing.
TEST_F(G3123Test, Card1528Pieces)
{
    struct Case {
        const char* what;
        int counter;
        int piecePlace; // 0: none
        bool marked;
        bool zonesFull;
        bool fetched;
        int life;
    };
    const Case cases[] = {
        {"from the deck", 1, kPileDeck, false, false, true, 8000},
        {"from the hand", 2, kPileHand, false, false, true, 8000},
        {"from a marked hand", 0, kPileHand, true, false, true, 6000},
        {"counter at 4", 4, kPileDeck, false, false, false, 8000},
        {"no piece", 3, 0, false, false, false, 8000},
        {"no free zone", 1, kPileDeck, false, true, false, 8000},
    };
    for (const Case& c : cases) {
        const uint16_t piece = static_cast<uint16_t>(1541 + (c.counter < 4 ? c.counter : 0));
        ScenarioSetup setup = ScenarioSetup{}.Spell(1528).Spell(piece).Spell(1091).Spell(kSpell);
        setup.Put({.place = 5, .id = 1528, .counters = c.counter});
        if (c.piecePlace)
            setup.Put({.place = c.piecePlace, .id = piece});
        if (c.zonesFull)
            for (int zone = 6; zone <= 9; ++zone)
                setup.Put({.place = zone, .id = kSpell});
        EffectScenario s(Table(), setup);
        if (c.marked) {
            const int uid = CardUidOf(EffectScenario::At(0, kPileHand));
            Duel().AddSlotModifier(ZoneKey(0, kSideSlot), CardIndexFromId(1091), static_cast<uint16_t>(uid << 8 | 3));
        }
        const ScenarioResult r = s.Call(Handler::Resolve, {.place = 5, .sourceKind = 1});
        ASSERT_TRUE(r.settled) << c.what << r.dump;
        EXPECT_EQ(IdAt(0, 6) == piece, c.fetched) << c.what;
        EXPECT_EQ(Find(r, CmdAddCounter) != nullptr, c.fetched) << c.what;
        const DuelLogEntry* letter = Find(r, CmdQuelthLetter);
        EXPECT_EQ(letter != nullptr, c.fetched) << c.what;
        if (letter)
            EXPECT_EQ((std::vector<int>{letter->a, letter->b}), (std::vector<int>{c.counter + 1, 6})) << c.what;
        EXPECT_EQ(P(0).lifePoints, c.life) << c.what;
        EXPECT_TRUE(s.BoardIsSound()) << c.what;
    }
    // The activation only shows the letter of the card itself.
    EffectScenario s(Table(), ScenarioSetup{}.Spell(1528).Put({.place = 7, .id = 1528}));
    const ScenarioResult r = s.Call(Handler::Resolve, {.place = 7});
    ASSERT_EQ(r.commands.size(), 1u);
    EXPECT_EQ(CommandNumber(r.commands[0].code), CmdQuelthLetter);
    EXPECT_EQ((std::vector<int>{r.commands[0].a, r.commands[0].b}), (std::vector<int>{0, 7}));
}

// 1316: the target goes back, the hand is shuffled into the deck and as many cards drawn; an
// empty hand draws nothing; an opponent's card in the hand shuffles both decks.
TEST_F(G3123Test, Card1316Redraw)
{
    struct Case {
        const char* what;
        int own;
        int theirs;
    };
    for (const Case& c : {Case{"empty hand", 0, 0}, Case{"own hand", 2, 0}, Case{"opponent's card", 1, 1}}) {
        ScenarioSetup setup = ScenarioSetup{}.Spell(1316).Monster(kMonster).Spell(kSpell).Put({.place = 5, .id = 1316});
        setup.Put({.side = 1, .place = 0, .id = kMonster});
        for (int i = 0; i < c.theirs; ++i)
            setup.Put({.place = kPileHand, .id = kSpell, .owner = 1});
        for (int i = 0; i < c.own; ++i)
            setup.Put({.place = kPileHand, .id = kSpell});
        for (int i = 0; i < 4; ++i)
            setup.Put({.place = kPileDeck, .id = kSpell});
        EffectScenario s(Table(), setup);
        const ScenarioResult r = s.Call(Handler::Resolve, {.place = 5, .fill = Target(1, 0)});
        ASSERT_TRUE(r.settled) << c.what << r.dump;
        EXPECT_FALSE(Occupied(1, 0)) << c.what;
        const int hand = c.own + c.theirs;
        EXPECT_EQ(P(0).handCount, hand) << c.what;
        EXPECT_EQ(Find(r, CmdDraw) != nullptr, hand > 0) << c.what;
        std::vector<int> shuffled;
        for (const DuelLogEntry* e : All(r, CmdShuffleDeck))
            shuffled.push_back((e->code & kCommandPlayer1) ? 1 : 0);
        EXPECT_EQ(shuffled, c.theirs ? (std::vector<int>{0, 1}) : std::vector<int>{0}) << c.what;
        EXPECT_TRUE(s.BoardIsSound()) << c.what;
    }
}

// 1303 on the computer side: the call, then the coin, both from the duel's generator in that
// order.
TEST_F(G3123Test, Card1303ComputerCoin)
{
    std::set<bool> seen;
    for (uint32_t seed = 1; seen.size() < 2 && seed < 40; ++seed) {
        ScenarioSetup setup = ScenarioSetup{}.Spell(1303).Spell(kSpell).Put({.place = 5, .id = 1303}).Computer(0);
        setup.Put({.place = kPileHand, .id = kSpell});
        for (int i = 0; i < 6; ++i)
            setup.Put({.place = kPileDeck, .id = kSpell});
        EffectScenario s(Table(), setup);
        Random::Srand(seed * 0x9E3779B9u);
        const int call = Random::Below(2), face = Random::Below(2);
        Random::Srand(seed * 0x9E3779B9u);
        const ScenarioResult r = s.Call(Handler::Resolve, {.place = 5});
        ASSERT_TRUE(r.settled) << r.dump;
        EXPECT_EQ(r.handlerResults, (std::vector<int>{127, 10, 0}));
        const DuelLogEntry* toss = Find(r, CmdCoinToss);
        ASSERT_NE(toss, nullptr);
        EXPECT_EQ((std::vector<int>{toss->a, toss->b, toss->c}), (std::vector<int>{call, face, 5}));
        const bool right = call == face;
        seen.insert(right);
        EXPECT_EQ(P(0).handCount, right ? 5 : 1);
        EXPECT_EQ(Duel().Slot(0, kSideSlot).modCount, right ? 0 : 1);
        EXPECT_TRUE(Popups(s, 0) == 0 && Popups(s, kPopupCall) == 0);
    }
    EXPECT_EQ(seen.size(), 2u);
}

// The 1430 group: the activation only registers the card on its controller's side (and tells a
// human); the end-phase trigger recovers a graveyard card, to the deck or the hand.
TEST_F(G3123Test, Card1430Halves)
{
    for (bool computer : {false, true}) {
        ScenarioSetup setup = ScenarioSetup{}.Spell(1430).Monster(kMonster).Put({.place = 5, .id = 1430});
        setup.Put({.place = kPileGraveyard, .id = kMonster});
        if (computer)
            setup.Computer(0);
        EffectScenario s(Table(), setup);
        ChainLink link = LinkAt(0, 5);
        Duel().resolveWork = 0x80;
        EXPECT_EQ(Resolve::Card1430(link, nullptr), 0);
        // Message 156 for a human only, and nothing else asked.
        EXPECT_EQ(DuelScreen::Pending().requested != 0, !computer);
        EXPECT_EQ(DuelScreen::Pending().type, 0);
        DuelScreen::ClearPending();
        const ScenarioResult r = s.Run([] { return 1; });
        ASSERT_TRUE(r.settled) << r.dump;
        ASSERT_EQ(r.commands.size(), 1u);
        EXPECT_EQ(CommandNumber(r.commands[0].code), CmdAddModifier);
        EXPECT_EQ(Duel().Slot(0, kSideSlot).modCount, 1);
        EXPECT_EQ(P(0).graveyardCount, 1);
    }
    struct Case {
        uint16_t id;
        int toDeck;
        int toHand;
    };
    for (const Case& c : {Case{1430, 1, 0}, Case{1433, 1, 0}, Case{1444, 0, 1}}) {
        ScenarioSetup setup = ScenarioSetup{}.Spell(c.id).Monster(kMonster).Put({.place = kPileGraveyard, .id = c.id});
        setup.Put({.place = kPileGraveyard, .id = kMonster}).Turn(0, 5);
        setup.human.picks = {{0}};
        EffectScenario s(Table(), setup);
        P(0).graveyard[1] |= 1u << 21;
        const ScenarioResult r = s.Call(Handler::Resolve, {.place = kPileGraveyard, .sourceKind = 2});
        ASSERT_TRUE(r.settled) << c.id << r.dump;
        EXPECT_EQ(P(0).deckCount, c.toDeck) << c.id;
        EXPECT_EQ(P(0).handCount, c.toHand) << c.id;
        EXPECT_EQ(s.Answers().selections.size(), 1u) << c.id;
        EXPECT_TRUE(s.BoardIsSound()) << c.id;
    }
}

// 1320 reads its two zones from words 3 and 4 (zone << 8 | side) and marks the empty ones.
TEST_F(G3123Test, Card1320Zones)
{
    ScenarioSetup setup = ScenarioSetup{}.Spell(1320).Monster(kMonster).Put({.place = 6, .id = 1320});
    setup.Put({.side = 1, .place = 3, .id = kMonster});
    EffectScenario s(Table(), setup);
    const ScenarioResult r = s.Call(Handler::Resolve, {.place = 6, .fill = [](ChainLink& link) {
                                                           link.word[3] = 3 << 8 | 1; // occupied
                                                           link.word[4] = 2 << 8 | 1; // empty
                                                           link.SetTargetCount(2);
                                                       }});
    ASSERT_TRUE(r.settled) << r.dump;
    const FieldSlot& side = Duel().Slot(1, kSideSlot);
    ASSERT_EQ(side.modCount, 1);
    EXPECT_EQ(side.modKind[0], 2 << 8 | 2);
    EXPECT_EQ(side.modSource[0], 6 << 8 | 0);
    EXPECT_EQ(Duel().Slot(0, kSideSlot).modCount, 0);
}

// The one-call handlers: what each does to the board on its main path, and where its row says
// so, what makes it do nothing.
TEST_F(G3123Test, OneCallHandlers)
{
    struct Case {
        const char* what;
        uint16_t id;
        std::function<void(ScenarioSetup&)> board;
        std::function<void(ChainLink&)> fill;
        std::function<void(const ScenarioResult&)> check;
        int sourceKind = 0;
    };
    const auto mods = [](int side, int zone) { return Duel().Slot(side, zone).modCount; };
    const auto kindAt = [](int side, int zone, int i = 0) { return Duel().Slot(side, zone).modKind[i]; };
    const auto sourceAt = [](int side, int zone, int i = 0) { return Duel().Slot(side, zone).modSource[i]; };
    const auto index = [](uint16_t id) { return CardIndexFromId(id); };
    const auto none = [](ScenarioSetup&) {};
    const auto two = [](int s0, int z0, int s1, int z1) {
        return [=](ChainLink& link) {
            StoreZoneTarget(&link, s0, z0);
            StoreZoneTarget(&link, s1, z1);
        };
    };
    const Case cases[] = {
        {"1213 takes the opponent's monster's zone", 1213,
         [](ScenarioSetup& b) { b.Put({.side = 1, .place = 3, .id = kMonster}).Put({.place = 1, .id = kMonster}); },
         two(1, 3, 0, 1),
         [&](const ScenarioResult& r) {
             EXPECT_EQ(P(1).graveyardCount, 1);
             const DuelLogEntry* move = Find(r, CmdMonsterMove);
             ASSERT_NE(move, nullptr);
             EXPECT_EQ((std::vector<int>{move->a, move->b}), (std::vector<int>{1 << 8 | 0, 3 << 8 | 1}));
         }},
        {"1213 needs the targets on their sides", 1213,
         [](ScenarioSetup& b) { b.Put({.side = 1, .place = 3, .id = kMonster}).Put({.place = 1, .id = kMonster}); },
         two(0, 1, 1, 3), [](const ScenarioResult& r) { EXPECT_TRUE(r.commands.empty()); }},
        {"1220 marks its target", 1220, [](ScenarioSetup& b) { b.Put({.side = 1, .place = 0, .id = kMonster}); },
         Target(1, 0),
         [&](const ScenarioResult&) {
             ASSERT_EQ(mods(1, 0), 1);
             EXPECT_EQ(kindAt(1, 0), 0 << 8 | 3);
         }},
        {"1220 answered by a face-down 1201", 1220,
         [](ScenarioSetup& b) { b.Monster(1201).Put({.side = 1, .place = 0, .id = 1201, .faceUp = false}); },
         Target(1, 0),
         [&](const ScenarioResult& r) {
             EXPECT_EQ(mods(1, 0), 0);
             EXPECT_TRUE(SideFlagsSet(r, 0).empty());
             EXPECT_NE(Find(r, CmdNegateCard), nullptr);
         }},
        {"1246 takes the target's card as its source", 1246,
         [](ScenarioSetup& b) { b.Put({.side = 1, .place = 2, .id = kMonster}); }, Target(1, 2),
         [&](const ScenarioResult&) {
             ASSERT_EQ(mods(0, 5), 1);
             EXPECT_EQ(sourceAt(0, 5), index(kMonster) | 0x6000);
             EXPECT_EQ(kindAt(0, 5), 11);
         }},
        {"1246 not on a face-down card", 1246,
         [](ScenarioSetup& b) { b.Put({.side = 1, .place = 2, .id = kMonster, .faceUp = false}); }, Target(1, 2),
         [&](const ScenarioResult&) { EXPECT_EQ(mods(0, 5), 0); }},
        {"1248 destroys the DEF at most its target's ATK", 1248,
         [](ScenarioSetup& b) {
             b.Monster(21, {.atk = 1500}).Monster(1601, {.def = 1500}).Monster(1602, {.def = 1600});
             b.Put({.place = 0, .id = 21}).Put({.side = 1, .place = 0, .id = 1601});
             b.Put({.side = 1, .place = 1, .id = 1602}).Put({.side = 1, .place = 2, .id = 1601, .faceUp = false});
         },
         Target(0, 0),
         [&](const ScenarioResult& r) {
             EXPECT_EQ(SideFlagsSet(r, 0), std::vector<int>{18});
             EXPECT_FALSE(Occupied(1, 0));
             EXPECT_TRUE(Occupied(1, 1) && Occupied(1, 2));
         }},
        {"1255 on the turn player's turn", 1255,
         [](ScenarioSetup& b) { b.Monster(1601, {.type = 7}).Put({.side = 1, .place = 1, .id = 1601}); }, Target(1, 1),
         [&](const ScenarioResult&) {
             ASSERT_EQ(mods(1, 1), 1);
             EXPECT_EQ(kindAt(1, 1), 35);
         }},
        {"1255 on the other's turn", 1255,
         [](ScenarioSetup& b) { b.Monster(1601, {.type = 7}).Put({.side = 1, .place = 1, .id = 1601}).Turn(1); },
         Target(1, 1),
         [&](const ScenarioResult&) {
             ASSERT_EQ(mods(1, 1), 1);
             EXPECT_EQ(kindAt(1, 1), 19);
         }},
        {"1255 only on type 7", 1255, [](ScenarioSetup& b) { b.Put({.side = 1, .place = 1, .id = kMonster}); },
         Target(1, 1), [&](const ScenarioResult&) { EXPECT_EQ(mods(1, 1), 0); }},
        {"1258 goes back to the deck",
         1258,
         none,
         {},
         [](const ScenarioResult& r) {
             EXPECT_FALSE(Occupied(0, 5));
             EXPECT_EQ(P(0).deckCount, 1);
             EXPECT_NE(Find(r, CmdShuffleDeck), nullptr);
         }},
        {"1311 clears both field zones",
         1311,
         [](ScenarioSetup& b) { b.Put({.place = 10, .id = kSpell}).Put({.side = 1, .place = 10, .id = kSpell}); },
         {},
         [](const ScenarioResult&) { EXPECT_FALSE(Occupied(0, 10) || Occupied(1, 10)); }},
        {"1312 registers on both sides",
         1312,
         [](ScenarioSetup&) {},
         {},
         [&](const ScenarioResult&) {
             for (int side = 0; side < 2; ++side) {
                 ASSERT_EQ(mods(side, kSideSlot), 1);
                 EXPECT_EQ(kindAt(side, kSideSlot), ((3 + 2) * 2 + 0) << 8 | 13);
             }
         }},
        {"1314 a fifth of each type-7 ATK",
         1314,
         [](ScenarioSetup& b) {
             b.Monster(1601, {.atk = 1500, .type = 7}).Put({.place = 2, .id = 1601}).Put({.place = 3, .id = kMonster});
         },
         {},
         [](const ScenarioResult& r) {
             const auto logged = All(r, CmdAddModifier);
             ASSERT_EQ(logged.size(), 1u);
             EXPECT_EQ((std::vector<int>{logged[0]->a, logged[0]->b, logged[0]->c}),
                       (std::vector<int>{0x8000 | 300, 2 << 8, 12}));
         }},
        {"1319 banishes and registers", 1319, [](ScenarioSetup& b) { b.Put({.side = 1, .place = 0, .id = kMonster}); },
         Target(1, 0),
         [&](const ScenarioResult&) {
             EXPECT_FALSE(Occupied(1, 0));
             EXPECT_EQ(P(1).banishedCount, 1);
             ASSERT_EQ(mods(0, kSideSlot), 1);
             EXPECT_EQ(kindAt(0, kSideSlot) & 0xFF, 0x23);
             EXPECT_EQ(kindAt(0, kSideSlot) >> 8, CardUidOf(P(1).banished[0]));
         }},
        {"1319 registers no token", 1319,
         [](ScenarioSetup& b) { b.Monster(1921).Put({.side = 1, .place = 0, .id = 1921}); }, Target(1, 0),
         [&](const ScenarioResult&) {
             EXPECT_FALSE(Occupied(1, 0));
             EXPECT_EQ(mods(0, kSideSlot), 0);
         }},
        {"1324 needs word 3", 1324, none, [](ChainLink& link) { link.word[3] = 1; },
         [](const ScenarioResult&) { EXPECT_EQ(P(1).lifePoints, 7500); }},
        {"1324 without word 3", 1324, none, {}, [](const ScenarioResult&) { EXPECT_EQ(P(1).lifePoints, 8000); }},
        {"1338 level 4 face up only",
         1338,
         [](ScenarioSetup& b) {
             b.Monster(1601, {.level = 3}).Put({.side = 1, .place = 0, .id = kMonster});
             b.Put({.side = 1, .place = 1, .id = 1601}).Put({.side = 1, .place = 2, .id = kMonster, .faceUp = false});
         },
         {},
         [](const ScenarioResult&) { EXPECT_EQ(P(1).graveyardCount, 1); }},
        {"1417 on an opponent's face-up spell", 1417,
         [](ScenarioSetup& b) { b.Put({.side = 1, .place = 7, .id = kSpell}); }, Target(1, 7),
         [&](const ScenarioResult&) {
             ASSERT_EQ(mods(1, 7), 1);
             EXPECT_EQ(kindAt(1, 7), 2);
             EXPECT_EQ(sourceAt(1, 7), 5 << 8 | 0);
         }},
        {"1429 draws as a trigger",
         1429,
         [](ScenarioSetup& b) { b.Put({.place = kPileDeck, .id = kSpell}); },
         {},
         [](const ScenarioResult&) { EXPECT_EQ(P(0).handCount, 1); },
         1},
        {"1429 not as an activation",
         1429,
         [](ScenarioSetup& b) { b.Put({.place = kPileDeck, .id = kSpell}); },
         {},
         [](const ScenarioResult&) { EXPECT_EQ(P(0).handCount, 0); }},
        {"1510 the marked monsters",
         1510,
         [](ScenarioSetup& b) {
             b.Put({.side = 1, .place = 0, .id = kMonster, .flags = 8}).Put({.side = 1, .place = 1, .id = kMonster});
             b.Put({.place = 2, .id = kMonster, .flags = 8});
         },
         {},
         [](const ScenarioResult&) {
             EXPECT_FALSE(Occupied(1, 0) || Occupied(0, 2));
             EXPECT_TRUE(Occupied(1, 1));
         }},
        {"1513 marks itself with word 3", 1513, none, [](ChainLink& link) { link.word[3] = 0x1203; },
         [&](const ScenarioResult&) {
             ASSERT_EQ(mods(0, 5), 1);
             EXPECT_EQ(kindAt(0, 5), 0x03 << 8 | 0x1C);
         }},
        {"1517 marks and turns", 1517, [](ScenarioSetup& b) { b.Put({.side = 1, .place = 0, .id = kMonster}); },
         Target(1, 0),
         [](const ScenarioResult& r) {
             EXPECT_NE(Duel().Slot(1, 0).flags & (1u << 17), 0u);
             EXPECT_NE(Duel().Slot(1, 0).state & kSlotDefence, 0);
             EXPECT_NE(Find(r, CmdChangePosition), nullptr);
         }},
        {"1519 as 1517", 1519, [](ScenarioSetup& b) { b.Put({.side = 1, .place = 0, .id = kMonster}); }, Target(1, 0),
         [](const ScenarioResult&) { EXPECT_NE(Duel().Slot(1, 0).state & kSlotDefence, 0); }},
        {"1521 both targets to the hand", 1521,
         [](ScenarioSetup& b) {
             b.Put({.side = 1, .place = 0, .id = kMonster}).Put({.side = 1, .place = 6, .id = kSpell});
         },
         two(1, 0, 1, 6), [](const ScenarioResult&) { EXPECT_EQ(P(1).handCount, 2); }},
        {"1526 its own monsters but itself",
         1526,
         [](ScenarioSetup& b) {
             b.Put({.place = 0, .id = kMonster}).Put({.place = 4, .id = kMonster}).Put({.side = 1, .id = kMonster});
         },
         {},
         [](const ScenarioResult&) {
             EXPECT_EQ(P(0).graveyardCount, 2);
             EXPECT_TRUE(Occupied(0, 5) && Occupied(1, 0));
         }},
        {"1534 by the graveyard's monsters", 1534,
         [](ScenarioSetup& b) {
             b.Put({.place = 1, .id = kMonster}).Put({.place = kPileGraveyard, .id = kMonster});
             b.Put({.place = kPileGraveyard, .id = kMonster}).Put({.place = kPileGraveyard, .id = kSpell});
         },
         Target(0, 1),
         [&](const ScenarioResult&) {
             ASSERT_EQ(mods(0, 1), 1);
             EXPECT_EQ(kindAt(0, 1), 2 << 8 | 12);
         }},
        {"1539 back to the hand", 1539, [](ScenarioSetup& b) { b.Put({.side = 1, .place = 8, .id = kSpell}); },
         Target(1, 8), [](const ScenarioResult&) { EXPECT_EQ(P(1).handCount, 1); }},
        {"1545 a face-down spell turns back", 1545,
         [](ScenarioSetup& b) { b.Put({.side = 1, .place = 8, .id = kSpell, .faceUp = false}); }, Target(1, 8),
         [](const ScenarioResult& r) {
             EXPECT_TRUE(Occupied(1, 8));
             EXPECT_EQ(Duel().Slot(1, 8).state & kSlotFaceUp, 0);
             EXPECT_NE(Find(r, CmdRevealCard), nullptr);
             EXPECT_FALSE(Occupied(0, 5));
             EXPECT_EQ(P(0).deckCount, 1);
         }},
        {"1545 a face-down trap that may not go", 1545,
         [](ScenarioSetup& b) { b.Trap(1701).Put({.side = 1, .place = 8, .id = 1701, .faceUp = false}); }, Target(1, 8),
         [](const ScenarioResult&) {
             EXPECT_EQ(P(1).graveyardCount + Duel().triggerCount, 1);
             EXPECT_EQ(P(0).deckCount, 1);
         }},
        {"1551 registers",
         1551,
         none,
         {},
         [&](const ScenarioResult&) {
             ASSERT_EQ(mods(0, kSideSlot), 1);
             EXPECT_EQ(kindAt(0, kSideSlot), 3);
         }},
        {"1337 a face-down effect monster goes", 1337,
         [](ScenarioSetup& b) {
             b.Monster(1601, {.frame = 1}).Put({.side = 1, .place = 0, .id = 1601, .faceUp = false, .defence = true});
         },
         Target(1, 0),
         [](const ScenarioResult& r) {
             EXPECT_EQ(Find(r, CmdWaitFrames)->a, 15);
             EXPECT_EQ(Occupied(1, 0), !DuelState::IsEffectMonster(CardIndexFromId(1601)));
         }},
        {"1337 a plain monster turns back", 1337,
         [](ScenarioSetup& b) { b.Put({.side = 1, .place = 0, .id = kMonster, .faceUp = false, .defence = true}); },
         Target(1, 0),
         [](const ScenarioResult&) {
             EXPECT_TRUE(Occupied(1, 0));
             EXPECT_EQ(Duel().Slot(1, 0).state & kSlotFaceUp, 0);
         }},
        {"1337 not on a face-up monster", 1337,
         [](ScenarioSetup& b) { b.Put({.side = 1, .place = 0, .id = kMonster, .defence = true}); }, Target(1, 0),
         [](const ScenarioResult& r) { EXPECT_TRUE(r.commands.empty()); }},
    };
    for (const Case& c : cases) {
        ScenarioSetup setup = ScenarioSetup{}.Spell(c.id).Monster(kMonster).Spell(kSpell).Put({.place = 5, .id = c.id});
        c.board(setup);
        if (c.id == 1312)
            setup.Turn(0);
        EffectScenario s(Table(), setup);
        if (c.id == 1312)
            Duel().turnCounter = 3;
        const ScenarioResult r = s.Call(Handler::Resolve, {.place = 5, .sourceKind = c.sourceKind, .fill = c.fill});
        ASSERT_TRUE(r.settled) << c.what << r.dump;
        SCOPED_TRACE(c.what);
        c.check(r);
        EXPECT_TRUE(s.BoardIsSound());
    }
}

// 1242 and 1514 move the graveyard card their argument byte names onto the field and attach it.
TEST_F(G3123Test, GraveyardEquips)
{
    struct Case {
        uint16_t id;
        int targetSide;
        bool named;
        bool attached;
    };
    const Case cases[] = {
        {1242, 0, true, true}, {1242, 0, false, false}, {1514, 1, true, true}, {1514, 0, true, false}};
    for (const Case& c : cases) {
        ScenarioSetup setup = ScenarioSetup{}.Spell(c.id).Monster(kMonster).Spell(kSpell).Put({.place = 5, .id = c.id});
        setup.Put({.side = c.targetSide, .place = 1, .id = kMonster}).Put({.place = kPileGraveyard, .id = kSpell});
        EffectScenario s(Table(), setup);
        const int uid = CardUidOf(EffectScenario::At(0, kPileGraveyard));
        const ScenarioResult r =
            s.Call(Handler::Resolve,
                   {.place = 5, .fill = [&](ChainLink& link) {
                        StoreZoneTarget(&link, c.targetSide, 1);
                        link.word[2] = static_cast<uint16_t>((link.word[2] & ~0x1FE0u) | (c.named ? uid : 0) << 5);
                    }});
        ASSERT_TRUE(r.settled) << r.dump;
        EXPECT_EQ(Occupied(0, 6), c.attached) << c.id;
        EXPECT_EQ(Duel().Slot(c.targetSide, 1).modCount, c.attached ? 1 : 0) << c.id;
        EXPECT_TRUE(s.BoardIsSound()) << c.id;
    }
}

// The step machines that summon, search or recover, each on its main path and its refusal.
TEST_F(G3123Test, SummonsAndSearches)
{
    FirstCandidatePickers pickers;
    struct Case {
        const char* what;
        uint16_t id;
        std::function<void(ScenarioSetup&)> board;
        std::function<void(ChainLink&)> fill;
        std::function<void(const ScenarioResult&, EffectScenario&)> check;
        int sourceKind = 0;
    };
    const auto fusionMarked = [](int side) {
        for (int i = 0; i < P(side).graveyardCount; ++i)
            P(side).graveyard[i] |= 2u << 19;
    };
    const Case cases[] = {
        {"1240 a human says yes",
         1240,
         [](ScenarioSetup& b) { b.Monster(746).Put({.place = kPileDeck, .id = 746}).human.popupAnswers = {1}; },
         {},
         [](const ScenarioResult& r, EffectScenario& s) {
             EXPECT_EQ(P(0).handCount, 1);
             EXPECT_EQ(Popups(s, kPopupYesNo), 1);
             EXPECT_EQ(CommandNumber(r.commands.back().code), CmdShuffleDeck);
         }},
        {"1240 a human says no",
         1240,
         [](ScenarioSetup& b) { b.Monster(746).Put({.place = kPileDeck, .id = 746}); },
         {},
         [](const ScenarioResult& r, EffectScenario&) {
             EXPECT_EQ(P(0).handCount, 0);
             EXPECT_EQ(Find(r, CmdShuffleDeck), nullptr);
         }},
        {"1240 the computer says yes",
         1240,
         [](ScenarioSetup& b) { b.Monster(746).Put({.place = kPileDeck, .id = 746}).Computer(0); },
         {},
         [](const ScenarioResult&, EffectScenario& s) {
             EXPECT_EQ(P(0).handCount, 1);
             EXPECT_EQ(Popups(s, kPopupYesNo), 0);
         }},
        {"1240 nothing to find",
         1240,
         [](ScenarioSetup& b) { b.Monster(746); },
         {},
         [](const ScenarioResult& r, EffectScenario& s) {
             EXPECT_EQ(r.handlerResults, std::vector<int>{0});
             EXPECT_TRUE(s.Answers().asked.empty());
         }},
        {"1328 shows 762 on the deck",
         1328,
         [](ScenarioSetup& b) { b.Monster(762).Put({.place = kPileDeck, .id = 762}).Computer(0); },
         {},
         [](const ScenarioResult& r, EffectScenario&) {
             std::vector<int> n;
             for (const DuelLogEntry& e : r.commands)
                 n.push_back(CommandNumber(e.code));
             EXPECT_EQ(n, (std::vector<int>{CmdShuffleDeck, CmdDeckCardToTop, CmdHandCardToPile, CmdWaitFrames,
                                            CmdHandCardToPile}));
         }},
        {"1318 summons the level chosen", 1318,
         [](ScenarioSetup& b) {
             b.Monster(1601, {.type = 10, .level = 3}).Monster(1602, {.type = 10, .level = 4});
             b.Put({.place = kPileDeck, .id = 1601}).Put({.place = kPileDeck, .id = 1602}).human.picks = {{0}};
         },
         [](ChainLink& link) { StoreTarget(&link, 4); },
         [](const ScenarioResult& r, EffectScenario&) {
             EXPECT_EQ(CountOnField(0, 1602), 1);
             EXPECT_EQ(r.handlerResults.back(), 0);
             EXPECT_EQ(CommandNumber(r.commands.back().code), CmdShuffleDeck);
         }},
        {"1318 none of that level", 1318,
         [](ScenarioSetup& b) { b.Monster(1601, {.type = 10, .level = 3}).Put({.place = kPileDeck, .id = 1601}); },
         [](ChainLink& link) { StoreTarget(&link, 4); },
         [](const ScenarioResult& r, EffectScenario&) { EXPECT_EQ(r.handlerResults, std::vector<int>{0}); }},
        {"1340 revives the card named", 1340,
         [](ScenarioSetup& b) { b.Put({.side = 1, .place = kPileGraveyard, .id = kMonster}); },
         [](ChainLink& link) { StoreTarget(&link, CardUidOf(EffectScenario::At(1, kPileGraveyard))); },
         [](const ScenarioResult&, EffectScenario& s) {
             // The summon it begins at its last call runs as the engine goes on.
             ASSERT_TRUE(s.Run([] { return 1; }).settled);
             EXPECT_EQ(CountOnField(0, kMonster), 1);
             EXPECT_EQ(P(1).graveyardCount, 0);
         }},
        {"1340 not from the hand", 1340,
         [](ScenarioSetup& b) { b.Put({.side = 1, .place = kPileHand, .id = kMonster}); },
         [](ChainLink& link) { StoreTarget(&link, CardUidOf(EffectScenario::At(1, kPileHand))); },
         [](const ScenarioResult& r, EffectScenario&) { EXPECT_TRUE(r.commands.empty()); }},
        {"1512 the computer's pick from the extra deck, marked",
         1512,
         [](ScenarioSetup& b) {
             b.Monster(36, {.frame = 2}).Put({.place = kPileExtra, .id = 36}).Put({.place = 0, .id = kMonster});
             b.Computer(0);
         },
         {},
         [](const ScenarioResult&, EffectScenario&) {
             EXPECT_EQ(IdAt(0, 1), 36);
             ASSERT_EQ(Duel().Slot(0, 1).modCount, 1);
             EXPECT_EQ(Duel().Slot(0, 1).modKind[0], 12);
         }},
        {"1520 the opponent takes back a monster",
         1520,
         [](ScenarioSetup& b) { b.Put({.side = 1, .place = kPileGraveyard, .id = kMonster}).Computer(1); },
         {},
         [](const ScenarioResult& r, EffectScenario&) {
             EXPECT_EQ(CountOnField(1, kMonster), 1);
             EXPECT_EQ(r.handlerResults, (std::vector<int>{127, 126, 125, 0}));
         }},
        {"1520 nothing to take",
         1520,
         [](ScenarioSetup& b) { b.Computer(1); },
         {},
         [](const ScenarioResult& r, EffectScenario&) { EXPECT_EQ(r.handlerResults, std::vector<int>{0}); }},
        {"1524 the computer returns two",
         1524,
         [&](ScenarioSetup& b) {
             b.Put({.place = kPileGraveyard, .id = kMonster}).Put({.place = kPileGraveyard, .id = kMonster});
             b.Put({.place = kPileGraveyard, .id = kMonster}).Computer(0);
         },
         {},
         [](const ScenarioResult&, EffectScenario&) {
             EXPECT_EQ(P(0).handCount, 2);
             EXPECT_EQ(P(0).graveyardCount, 1);
         }},
        {"1524 needs two",
         1524,
         [&](ScenarioSetup& b) { b.Put({.place = kPileGraveyard, .id = kMonster}); },
         {},
         [](const ScenarioResult& r, EffectScenario&) { EXPECT_EQ(r.handlerResults, std::vector<int>{0}); }},
        {"1421 registers outside the end phase",
         1421,
         [](ScenarioSetup&) {},
         {},
         [](const ScenarioResult&, EffectScenario&) {
             ASSERT_EQ(Duel().Slot(0, kSideSlot).modCount, 1);
             EXPECT_EQ(Duel().Slot(0, kSideSlot).modKind[0], 3);
         }},
        {"1421 recovers in the end phase",
         1421,
         [](ScenarioSetup& b) { b.Put({.place = kPileGraveyard, .id = kMonster}).Turn(0, 5).Computer(0); },
         {},
         [](const ScenarioResult& r, EffectScenario&) {
             EXPECT_EQ(P(0).handCount, 1);
             EXPECT_EQ(r.handlerResults, (std::vector<int>{126, 120, 0}));
         },
         2},
        {"1547 as a field card",
         1547,
         [](ScenarioSetup&) {},
         {},
         [](const ScenarioResult& r, EffectScenario&) { EXPECT_NE(Find(r, CmdFieldTerrain), nullptr); }},
    };
    for (const Case& c : cases) {
        ScenarioSetup setup = ScenarioSetup{}.Spell(c.id).Monster(kMonster).Spell(kSpell).Put({.place = 5, .id = c.id});
        c.board(setup);
        EffectScenario s(Table(), setup);
        if (c.id == 1524)
            fusionMarked(0);
        if (c.id == 1421)
            for (int i = 0; i < P(0).graveyardCount; ++i)
                P(0).graveyard[i] |= 1u << 21;
        const int place = c.id == 1547 ? 10 : 5;
        if (place == 10) {
            Duel().Slot(0, 10) = Duel().Slot(0, 5);
            Duel().ClearSlot(0, 5);
        }
        const ScenarioResult r = s.Call(Handler::Resolve, {.place = place, .sourceKind = c.sourceKind, .fill = c.fill});
        ASSERT_TRUE(r.settled) << c.what << r.dump;
        SCOPED_TRACE(c.what);
        c.check(r, s);
        EXPECT_TRUE(s.BoardIsSound());
    }
}

// 1221: both hands to the graveyard and as many drawn again; 1256: one discard each.
TEST_F(G3123Test, HandsAgain)
{
    FirstFitPickers pickers;
    for (uint16_t id : {1221, 1256}) {
        ScenarioSetup setup =
            ScenarioSetup{}.Spell(id).Spell(kSpell).Put({.place = 5, .id = id}).Computer(0).Computer(1);
        for (int i = 0; i < 3; ++i)
            setup.Put({.side = 0, .place = kPileDeck, .id = kSpell}).Put({.side = 1, .place = kPileDeck, .id = kSpell});
        setup.Put({.side = 0, .place = kPileHand, .id = kSpell}).Put({.side = 0, .place = kPileHand, .id = kSpell});
        setup.Put({.side = 1, .place = kPileHand, .id = kSpell});
        EffectScenario s(Table(), setup);
        const ScenarioResult r = s.Call(Handler::Resolve, {.place = 5});
        ASSERT_TRUE(r.settled) << id << r.dump;
        if (id == 1221) {
            EXPECT_EQ((std::vector<int>{P(0).handCount, P(1).handCount}), (std::vector<int>{2, 1}));
            EXPECT_EQ((std::vector<int>{P(0).graveyardCount, P(1).graveyardCount}), (std::vector<int>{2, 1}));
            EXPECT_EQ((std::vector<int>{P(0).deckCount, P(1).deckCount}), (std::vector<int>{1, 2}));
        } else {
            EXPECT_EQ((std::vector<int>{P(0).handCount, P(1).handCount}), (std::vector<int>{1, 0}));
            EXPECT_EQ((std::vector<int>{P(0).graveyardCount, P(1).graveyardCount}), (std::vector<int>{1, 1}));
        }
        EXPECT_TRUE(s.BoardIsSound()) << id;
    }
}

// 1321 negates the spell below it when the opponent cannot (or will not) pay with a spell.
TEST_F(G3123Test, Card1321NegatesTheSpellBelow)
{
    for (bool below1180 : {false, true}) {
        ScenarioSetup setup = ScenarioSetup{}.Trap(1321).Spell(kSpell).Monster(1180).Put({.place = 5, .id = 1321});
        setup.Put({.side = 1, .place = 6, .id = kSpell}).Below({.side = 1, .place = 6, .activated = true});
        if (below1180)
            setup.Put({.side = 1, .place = 0, .id = 1180}).Put({.side = 1, .place = kPileHand, .id = kSpell});
        EffectScenario s(Table(), setup);
        const ScenarioResult r = s.Call(Handler::Resolve, {.place = 5});
        ASSERT_TRUE(r.settled) << r.dump;
        EXPECT_EQ(r.handlerResults, (std::vector<int>{126, 0}));
        ASSERT_NE(s.BelowLink(), nullptr);
        EXPECT_EQ(s.BelowLink()->word[2] & 0xE, 0xE);
        const DuelLogEntry* negate = Find(r, CmdNegateCard);
        ASSERT_NE(negate, nullptr);
        EXPECT_EQ((std::vector<int>{negate->a, negate->b}), (std::vector<int>{6, 1}));
        EXPECT_FALSE(Occupied(1, 6));
    }
}

// 1546 keeps the materials it counted: a collection between its summons changes nothing.
TEST_F(G3123Test, Card1546KeepsItsMaterials)
{
    constexpr uint16_t kFusion = 36;
    for (bool clobbered : {false, true}) {
        ScenarioSetup setup = ScenarioSetup{}.Spell(1546).Monster(kFusion, {.frame = 2}).Monster(37).Monster(38);
        setup.Put({.place = 5, .id = 1546}).Put({.place = 2, .id = kFusion}).Put({.place = kPileGraveyard, .id = 37});
        setup.Put({.place = kPileGraveyard, .id = 38}).Computer(0);
        EffectScenario s(Table(), setup);
        Duel().Slot(0, 2).card |= 1u << 14;
        for (int i = 0; i < P(0).graveyardCount; ++i)
            P(0).graveyard[i] |= 1u << 19;
        ChainLink link = LinkAt(0, 5);
        StoreZoneTarget(&link, 0, 2);
        std::vector<int> results;
        Duel().resolveWork = 0x80;
        const ScenarioResult r = s.Run([&] {
            // Between the summons something else collects its candidates.
            if (clobbered && (Duel().resolveWork & 0xFF) == 125)
                Duel().selection = SelectionList{};
            const uint16_t step = Resolve::Card1546(link, nullptr);
            Duel().resolveWork = static_cast<uint16_t>((Duel().resolveWork & 0xFF00) | step);
            results.push_back(step);
            return step == 0 ? 1 : 0;
        });
        ASSERT_TRUE(r.settled) << r.dump;
        EXPECT_EQ(results, (std::vector<int>{127, 126, 125, 125, 124, 0}));
        EXPECT_EQ(CountOnField(0, 37) + CountOnField(0, 38), 2) << clobbered;
        EXPECT_TRUE(s.BoardIsSound());
    }
}

// 1257 puts 1258 from the deck on the field and equips it to the target; without a target it
// sends 1258 to the graveyard instead; the deck is shuffled either way.
TEST_F(G3123Test, Card1257FetchesItsEquip)
{
    struct Case {
        const char* what;
        int copies;
        bool target;
        std::vector<int> results;
        bool placed;
        int graveyard;
    };
    const Case cases[] = {{"placed", 1, true, {127, 126, 125, 1, 0}, true, 0},
                          {"no target", 1, false, {120, 1, 0}, false, 1},
                          {"none in the deck", 0, true, {120, 1, 0}, false, 0}};
    for (const Case& c : cases) {
        ScenarioSetup setup =
            ScenarioSetup{}.Spell(1257).Spell(1258, 3).Monster(kMonster).Put({.place = 5, .id = 1257});
        setup.Put({.place = 0, .id = kMonster, .faceUp = c.target});
        for (int i = 0; i < c.copies; ++i)
            setup.Put({.place = kPileDeck, .id = 1258});
        EffectScenario s(Table(), setup);
        const ScenarioResult r = s.Call(Handler::Resolve, {.place = 5, .fill = Target(0, 0)});
        ASSERT_TRUE(r.settled) << c.what << r.dump;
        EXPECT_EQ(r.handlerResults, c.results) << c.what;
        EXPECT_EQ(IdAt(0, 6) == 1258, c.placed) << c.what;
        EXPECT_EQ(Duel().FindSlotModifierRef(0, 0, 0, 6) >= 0, c.placed) << c.what;
        EXPECT_EQ(P(0).graveyardCount, c.graveyard) << c.what;
        EXPECT_EQ(CommandNumber(r.commands.back().code), CmdShuffleDeck) << c.what;
        EXPECT_TRUE(s.BoardIsSound()) << c.what;
    }
}

// 1527 moves every equip card that may hold the target onto it, one per call, and sends those
// that may not to the graveyard.
TEST_F(G3123Test, Card1527Reequips)
{
    ScenarioSetup setup = ScenarioSetup{}.Trap(1527).Spell(1313, 3).Spell(300, 3).Monster(kMonster);
    setup.Put({.place = 5, .id = 1527}).Put({.place = 0, .id = kMonster}).Put({.side = 1, .place = 0, .id = kMonster});
    setup.Put({.place = 6, .id = 1313}).Put({.side = 1, .place = 7, .id = 300});
    setup.Modifier({.side = 1, .zone = 0, .sourceSide = 0, .sourceZone = 6});
    setup.Modifier({.side = 1, .zone = 0, .sourceSide = 1, .sourceZone = 7});
    EffectScenario s(Table(), setup);
    const ScenarioResult r = s.Call(Handler::Resolve, {.place = 5, .fill = Target(0, 0)});
    ASSERT_TRUE(r.settled) << r.dump;
    EXPECT_EQ(r.handlerResults, (std::vector<int>{127, 127, 126, 0}));
    EXPECT_GE(Duel().FindSlotModifierRef(0, 0, 0, 6), 0);
    EXPECT_LT(Duel().FindSlotModifierRef(1, 0, 0, 6), 0);
    // 300 holds only monsters of type 15.
    EXPECT_FALSE(Occupied(1, 7));
    EXPECT_EQ(P(1).graveyardCount, 1);
    EXPECT_TRUE(s.BoardIsSound());
}

// 1549 returns the three banished monsters the human marks to the graveyard.
TEST_F(G3123Test, Card1549ReturnsThree)
{
    ScenarioSetup setup = ScenarioSetup{}.Spell(1549).Monster(kMonster).Put({.place = 5, .id = 1549});
    for (int i = 0; i < 5; ++i)
        setup.Put({.place = kPileBanished, .id = kMonster});
    setup.human.picks = {{0, 2, 4}};
    EffectScenario s(Table(), setup);
    const ScenarioResult r = s.Call(Handler::Resolve, {.place = 5});
    ASSERT_TRUE(r.settled) << r.dump;
    EXPECT_EQ(r.handlerResults, (std::vector<int>{126, 125, 0}));
    EXPECT_EQ(All(r, CmdPileMove).size(), 3u);
    EXPECT_EQ(P(0).graveyardCount, 3);
    EXPECT_EQ(P(0).banishedCount, 2);
    EXPECT_TRUE(s.BoardIsSound());
}

// The cards registered at activation come back in the end phase: the hook queues their
// trigger, and its resolution recovers a graveyard card (1421 to the hand, 1430 to the deck);
// the opponent's 1528 fetches its next piece.
TEST_F(G3123Test, EndPhaseTriggersEndToEnd)
{
    FirstCandidatePickers pickers;
    struct Case {
        const char* what;
        uint16_t id;
        bool trap;
        int hand;
        int deck;
    };
    const Case cases[] = {{"1421", 1421, false, 1, 0}, {"1430", 1430, false, 0, 1}, {"1528", 1528, true, 0, 0}};
    for (const Case& c : cases) {
        ScenarioSetup setup;
        setup.Turn(0, 5).Computer(0).Computer(1).Monster(kMonster).Spell(1541);
        if (c.trap) {
            setup.Trap(c.id).Put({.side = 1, .place = 5, .id = c.id}).Put({.side = 1, .place = kPileDeck, .id = 1541});
        } else {
            setup.Spell(c.id).Put({.place = kPileGraveyard, .id = kMonster});
        }
        ContinuousTests::Duelling duel(setup, Table());
        if (!c.trap) {
            P(0).graveyard[0] |= 1u << 21;
            Duel().AddSlotModifier(ZoneKey(0, kSideSlot), duel.scenario.Index(c.id), 3);
        }
        const ScenarioResult r = duel.scenario.Run(EndStep);
        ASSERT_TRUE(r.settled) << c.what << r.dump;
        EXPECT_EQ(Duel().HasSideModifier(0, c.id), 0) << c.what;
        if (c.trap) {
            // The piece goes from the deck to the first free zone (the rules may clear it after).
            const DuelLogEntry* move = Find(r, CmdMoveOrSwap);
            ASSERT_NE(move, nullptr);
            EXPECT_EQ(move->b, 1 | 6 << 1);
            const DuelLogEntry* letter = Find(r, CmdQuelthLetter);
            ASSERT_NE(letter, nullptr);
            EXPECT_EQ((std::vector<int>{letter->a, letter->b}), (std::vector<int>{1, 6}));
            EXPECT_EQ(P(1).deckCount, 0);
        } else {
            EXPECT_EQ(P(0).handCount, c.hand) << c.what;
            EXPECT_EQ(P(0).deckCount, c.deck) << c.what;
            EXPECT_EQ(P(0).graveyardCount, 0) << c.what;
        }
        EXPECT_TRUE(duel.scenario.BoardIsSound()) << c.what;
    }
}

} // namespace

namespace {

// The handlers that open a response batch over several calls: a link negated once the batch
// is open still runs to its end, so the batch closes and later events' options are raised.
TEST_F(G3123Test, ABatchBegunEndsWhenTheLinkIsNegatedMidway)
{
    FirstFitPickers pickers;
    struct Case {
        uint16_t id;
        std::function<void(ScenarioSetup&)> board;
        std::function<void(ChainLink&)> fill;
    };
    constexpr uint16_t kFusion = 36;
    const Case cases[] = {
        {1221,
         [](ScenarioSetup& setup) {
             setup.Spell(kSpell).Computer(0).Computer(1);
             for (int side : {0, 1})
                 setup.Put({.side = side, .place = kPileDeck, .id = kSpell})
                     .Put({.side = side, .place = kPileHand, .id = kSpell});
         },
         {}},
        {1232, [](ScenarioSetup& setup) { setup.Monster(1921); }, {}},
        {1527,
         [](ScenarioSetup& setup) {
             setup.Spell(1313, 3).Monster(kMonster).Put({.place = 0, .id = kMonster});
             setup.Put({.side = 1, .place = 0, .id = kMonster}).Put({.place = 6, .id = 1313});
             setup.Modifier({.side = 1, .zone = 0, .sourceSide = 0, .sourceZone = 6});
         },
         Target(0, 0)},
        {1546,
         [](ScenarioSetup& setup) {
             setup.Monster(kFusion, {.frame = 2}).Monster(37).Monster(38).Put({.place = 2, .id = kFusion});
             setup.Put({.place = kPileGraveyard, .id = 37}).Put({.place = kPileGraveyard, .id = 38});
             setup.human.popupAnswers = {1};
         },
         Target(0, 2)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        ScenarioSetup setup = ScenarioSetup{}.Spell(c.id).Put({.place = 5, .id = c.id});
        c.board(setup);
        EffectScenario s(Table(), setup);
        DuelState& d = Duel();
        if (c.id == 1546) {
            d.Slot(0, 2).card |= 1u << 14;
            for (int i = 0; i < P(0).graveyardCount; ++i)
                P(0).graveyard[i] |= 1u << 19;
        }
        const CardEntry e = EffectScenario::At(0, 5);
        ChainLink link{};
        link.word[0] = CardIndexOf(e);
        link.word[1] = static_cast<uint16_t>(5 << 1);
        link.word[2] = static_cast<uint16_t>(CardUidOf(e) << 5);
        if (c.fill)
            c.fill(link);
        d.resolveWork = 0x80;
        bool negated = false;
        const ScenarioResult r = s.Run([&] {
            if (!negated && (d.responseOptionHeader & 0xFF) != 0) {
                link.word[2] |= ResolveTerms::kLinkNegated;
                negated = true;
            }
            const int step = CardEffect::RunResolve(link, nullptr) & 0xFF;
            d.resolveWork = static_cast<uint16_t>((d.resolveWork & 0xFF00) | step);
            return step == 0 ? 1 : 0;
        });
        ASSERT_TRUE(r.settled) << r.dump;
        ASSERT_TRUE(negated) << "the handler opened a batch and was called again";
        EXPECT_EQ(d.responseOptionHeader & 0xFF, 0) << "the batch is closed";
        EXPECT_TRUE(s.BoardIsSound());
    }
}

} // namespace
