#include <gtest/gtest.h>

#include "resolve_fixture.h"

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "duel/effects/effect_rows.h"
#include "duel/effects/effects.h"
#include "duel/effects/resolve/resolve_terms.h"
#include "duel/effects/table/card_effect_table.h"
#include "duel/effects/targets/target_entry.h"
#include "duel/rules/engine/engine.h"
#include "duel/rules/engine/selection_bridge.h"
#include "duel/rules/log/duel_commands.h"
#include "duel/rules/state/card_db.h"
#include "duel/rules/state/random.h"
#include "support/effect_scenario.h"
#include "support/installed_pickers.h"

namespace {

using namespace TestSupport;

// The handlers that act on a negated link too (the second row: the battle's banishments and
// returns, and the end of the battle).
const std::set<uint16_t> kActsWhenNegated = {
    113,  1045, 170,  198,  219,  261,  303, 312, 313,  320,  1042, 310,  348,  1244, 370,  371,  372,  401,  462,
    71,   300,  301,  302,  304,  305,  306, 307, 308,  309,  311,  314,  315,  316,  318,  321,  322,  323,  324,
    325,  326,  327,  653,  656,  657,  667, 962, 1012, 1013, 1046, 1047, 1058, 1060, 1182, 1313, 1419, 1420, 1422,
    1448, 1449, 1450, 1540, 1548, 1550, 329, 330, 331,  332,  333,  334,  1069, 1125, 1126, 1127, 1128, 1129, 1130};
// Cards of the later groups that act on a negated link too.
const std::set<uint16_t> kActsWhenNegatedLater = {
    478,  522,  552,  582,  615,  651,  762,  1040, 1054, 1068, 255,  735,  1170, 1044, 1049, 1212, 1220, 1240, 1242,
    1245, 1246, 1248, 1257, 1330, 1337, 1340, 1417, 1421, 1430, 1433, 1439, 1444, 1513, 1514, 1526, 1539, 1902};

class ResolveTest : public ResolveFixture {};

// A negated link: every handler that does nothing then ends at its first call and logs nothing.
TEST_F(ResolveTest, NegatedLinksDoNothing)
{
    int swept = 0;
    for (const EffectRow<EffectResolveFn>& row : EffectRows::Resolve()) {
        if (kActsWhenNegated.count(row.card) || kActsWhenNegatedLater.count(row.card))
            continue;
        ++swept;
        ScenarioSetup setup = ScenarioSetup{}.Spell(row.card).Put({.place = 5, .id = row.card}).Monster(34);
        setup.Put({.side = 1, .id = 34}).Put({.side = 0, .place = kPileDeck, .id = row.card});
        EffectScenario s(Table(), setup);
        const ScenarioResult r =
            s.Call(Handler::Resolve, {.place = 5, .fill = [](ChainLink& link) { link.word[2] |= 4; }});
        EXPECT_EQ(r.handlerResults, std::vector<int>{0}) << row.card;
        EXPECT_TRUE(r.commands.empty()) << row.card;
        EXPECT_TRUE(s.Answers().asked.empty()) << row.card;
    }
    EXPECT_EQ(swept,
              static_cast<int>(EffectRows::Resolve().size() - kActsWhenNegated.size() - kActsWhenNegatedLater.size()));
}

// Card 15: the call decides whose monsters go; a wrong call costs half their ATK.
TEST_F(ResolveTest, Card15Coin)
{
    struct Case {
        const char* what;
        bool ownMonsters;
        bool own34;
    };
    const Case cases[] = {{"no own monster", false, false}, {"own monsters", true, false}, {"own 34", true, true}};
    for (const Case& c : cases) {
        std::set<bool> seen;
        for (uint32_t seed = 1; seen.size() < 2 && seed < 40; ++seed) {
            ScenarioSetup setup = ScenarioSetup{}.Spell(15).Put({.place = 5, .id = 15}).Monster(1600, {.atk = 1500});
            setup.Monster(1601, {.atk = 1001}).Monster(34).Put({.side = 1, .id = 1600});
            setup.Put({.side = 0, .place = kPileDeck, .id = 15});
            if (c.ownMonsters)
                setup.Put({.side = 0, .place = 1, .id = 1600}).Put({.side = 0, .place = 2, .id = 1601});
            if (c.own34)
                setup.Put({.side = 0, .place = 3, .id = 34, .defence = true});
            setup.Monster(1202).Put({.side = 0, .place = kPileDeck, .id = 1202});
            setup.human.popupAnswers = {1, 0};
            EffectScenario s(Table(), setup);
            Random::Srand(seed * 0x9E3779B9u); // spread: nearby seeds start alike
            const ScenarioResult r = s.Call(Handler::Resolve, {.place = 5});
            ASSERT_TRUE(r.settled) << r.dump;
            const DuelLogEntry* toss = Find(r, CmdCoinToss);
            ASSERT_NE(toss, nullptr) << c.what;
            EXPECT_EQ(Numbers(r)[0], CmdStateBit9) << c.what;
            const bool right = toss->a == toss->b;
            seen.insert(right);
            if (right) {
                EXPECT_FALSE(Occupied(1, 0)) << c.what;
                EXPECT_EQ(Life(0), 8000) << c.what;
                // The question comes only with a face-up 34 of its own.
                EXPECT_EQ(s.Answers().asked.size(), c.own34 ? 2u : 1u) << c.what;
            } else {
                EXPECT_TRUE(Occupied(1, 0)) << c.what;
                EXPECT_EQ(Graveyard(0), c.ownMonsters ? (c.own34 ? 3 : 2) : 0) << c.what;
                EXPECT_EQ(Life(0), c.ownMonsters ? 8000 - (c.own34 ? 1750 : 1250) : 8000) << c.what;
            }
            EXPECT_TRUE(s.BoardIsSound()) << c.what;
        }
        EXPECT_EQ(seen.size(), 2u) << c.what << ": both calls tried";
    }
}

// Card 424: the first copy comes without a question, a second only on yes; with none the
// other side is told, and the deck is shuffled in every case.
TEST_F(ResolveTest, Card424Copies)
{
    struct Case {
        const char* what;
        int copies;
        std::vector<uint16_t> answers;
        int added;
        int questions;
    };
    const Case cases[] = {
        {"one copy", 1, {}, 1, 0}, {"none", 0, {}, 0, 0}, {"two, yes", 3, {1}, 2, 1}, {"two, no", 2, {0}, 1, 1}};
    for (const Case& c : cases) {
        ScenarioSetup setup = ScenarioSetup{}.Spell(424).Spell(1700).Put({.place = 5, .id = 424});
        for (int i = 0; i < c.copies; ++i)
            setup.Put({.place = kPileDeck, .id = 424});
        setup.Put({.place = kPileDeck, .id = 1700});
        setup.human.popupAnswers = c.answers;
        EffectScenario s(Table(), setup);
        const ScenarioResult r = s.Call(Handler::Resolve, {.place = 5});
        ASSERT_TRUE(r.settled) << r.dump;
        EXPECT_EQ(Hand(0), c.added) << c.what;
        const std::vector<int> n = Numbers(r);
        EXPECT_EQ(n.back(), CmdShuffleDeck) << c.what;
        int questions = 0;
        for (const auto& q : s.Answers().asked)
            questions += q.first == kPopupYesNo;
        EXPECT_EQ(questions, c.questions) << c.what;
        // Without a copy the other side views its deck before the shuffle.
        EXPECT_EQ(s.Answers().selections.size(), c.copies ? 0u : 1u) << c.what;
        EXPECT_TRUE(s.BoardIsSound()) << c.what;
    }
}

// Equips: a replaced target or a negated trap leaves the card to the graveyard mark; a negated
// spell attaches all the same.
TEST_F(ResolveTest, EquipMarks)
{
    struct Case {
        const char* what;
        bool trap;
        bool negated;
        bool replaced;
        bool attached;
    };
    const Case cases[] = {{"spell", false, false, false, true},
                          {"replaced target", false, false, true, false},
                          {"negated trap", true, true, false, false},
                          {"negated spell", false, true, false, true}};
    for (const Case& c : cases) {
        const uint16_t id = c.trap ? 1420 : 1313;
        ScenarioSetup setup = ScenarioSetup{}.Monster(1600).Put({.side = 1, .place = 2, .id = 1600});
        if (c.trap)
            setup.Trap(id);
        else
            setup.Spell(id);
        setup.Put({.place = 5, .id = id});
        EffectScenario s(Table(), setup);
        const ScenarioResult r = s.Call(Handler::Resolve, {.place = 5, .fill = [&](ChainLink& link) {
                                                               StoreZoneTarget(&link, 1, 2);
                                                               if (c.replaced)
                                                                   link.word[3] ^= 0x0200; // another card's uid
                                                               if (c.negated)
                                                                   link.word[2] |= 4;
                                                           }});
        EXPECT_EQ(r.handlerResults, std::vector<int>{0}) << c.what;
        EXPECT_EQ((r.link.word[2] & 8) != 0, !c.attached) << c.what;
        EXPECT_EQ(Duel().Slot(1, 2).modCount > 0, c.attached) << c.what;
    }
}

// Card 83 reveals a face-down card for 15 frames: a spell turns back, a trap goes.
TEST_F(ResolveTest, Card83)
{
    struct Case {
        const char* what;
        bool trap;
        bool faceUp;
        bool destroyed;
        bool revealed;
    };
    const Case cases[] = {{"face-down spell", false, false, false, true},
                          {"face-down trap", true, false, true, true},
                          {"face-up spell", false, true, false, false},
                          {"face-up trap", true, true, true, false}};
    for (const Case& c : cases) {
        ScenarioSetup setup = ScenarioSetup{}.Trap(83).Spell(1700).Trap(1701).Put({.place = 5, .id = 83});
        setup.Put({.side = 1, .place = 6, .id = static_cast<uint16_t>(c.trap ? 1701 : 1700), .faceUp = c.faceUp});
        EffectScenario s(Table(), setup);
        const ScenarioResult r = s.Call(Handler::Resolve, {.place = 5, .fill = Target(1, 6)});
        ASSERT_TRUE(r.settled) << r.dump;
        EXPECT_EQ(Occupied(1, 6), !c.destroyed) << c.what;
        const DuelLogEntry* wait = Find(r, CmdWaitFrames);
        EXPECT_EQ(wait != nullptr, c.revealed) << c.what;
        if (wait)
            EXPECT_EQ(wait->a, 15) << c.what;
        if (!c.destroyed)
            EXPECT_EQ(FaceUp(1, 6), c.faceUp) << c.what;
        EXPECT_TRUE(s.BoardIsSound()) << c.what;
    }
}

// Cards 101 and 427 need the graveyard card's two entries, exactly.
TEST_F(ResolveTest, Card101NeedsTwoEntries)
{
    for (uint16_t id : {101, 427})
        for (int count : {1, 2, 3}) {
            ScenarioSetup setup = ScenarioSetup{}.Spell(id).Monster(1600).Put({.place = 5, .id = id});
            setup.Put({.place = kPileGraveyard, .id = 1600});
            EffectScenario s(Table(), setup);
            const CardEntry e = EffectScenario::At(0, kPileGraveyard);
            s.Call(Handler::Resolve, {.place = 5, .fill = [&](ChainLink& link) {
                                          link.word[3] = static_cast<uint16_t>(e);
                                          link.word[4] = static_cast<uint16_t>(e >> 16);
                                          link.SetTargetCount(count);
                                      }});
            EXPECT_EQ(Hand(0), count == 2 ? 1 : 0) << id << " count " << count;
        }
}

// Card 428: the modifier tells the call; the mark follows one step later either way.
TEST_F(ResolveTest, Card428)
{
    std::set<bool> seen;
    for (uint32_t seed = 1; seen.size() < 2 && seed < 40; ++seed) {
        EffectScenario s(Table(), ScenarioSetup{}.Spell(428).Put({.place = 6, .id = 428}).Computer(0));
        Random::Srand(seed * 0x9E3779B9u); // spread: nearby seeds start alike
        const ScenarioResult r = s.Call(Handler::Resolve, {.place = 6});
        ASSERT_TRUE(r.settled) << r.dump;
        EXPECT_EQ(r.handlerResults, (std::vector<int>{127, 10, 0}));
        const DuelLogEntry* toss = Find(r, CmdCoinToss);
        ASSERT_NE(toss, nullptr);
        const bool right = toss->a == toss->b;
        seen.insert(right);
        const FieldSlot& slot = Duel().Slot(0, 6);
        ASSERT_EQ(slot.modCount, 1);
        EXPECT_EQ(slot.modKind[0], right ? 268 : 12);
        EXPECT_EQ(Numbers(r).back(), CmdStateBit9);
        EXPECT_EQ(r.commands.back().a, 6);
    }
    EXPECT_EQ(seen.size(), 2u);
}

// A field card over the same card on the other side: the old copy goes, no terrain command.
TEST_F(ResolveTest, FieldCardOverTheSameCard)
{
    for (bool same : {true, false}) {
        const uint16_t old = same ? 329 : 330;
        ScenarioSetup setup = ScenarioSetup{}.Spell(329).Spell(330).Monster(1600).Put({.place = 10, .id = 329});
        setup.Put({.side = 1, .place = 10, .id = old}).Put({.side = 1, .place = 0, .id = 1600});
        EffectScenario s(Table(), setup);
        const ScenarioResult r = s.Call(Handler::Resolve, {.place = 10});
        ASSERT_TRUE(r.settled) << r.dump;
        EXPECT_FALSE(Occupied(1, 10));
        EXPECT_EQ(Duel().Slot(1, 0).modCount, 1);
        const DuelLogEntry* terrain = Find(r, CmdFieldTerrain);
        EXPECT_EQ(terrain != nullptr, !same);
        if (terrain)
            EXPECT_EQ(terrain->a, 1);
        EXPECT_TRUE(s.BoardIsSound());
    }
}

// Card 1201 set face down answers card 319: it turns to defence, face up, is shown, and the
// link is negated; face up it does not.
TEST_F(ResolveTest, Card1201Intercepts319)
{
    for (bool faceUp : {false, true}) {
        ScenarioSetup setup = ScenarioSetup{}.Trap(319).Monster(1201).Put({.place = 5, .id = 319});
        setup.Put({.side = 1, .place = 1, .id = 1201, .faceUp = faceUp, .defence = faceUp});
        EffectScenario s(Table(), setup);
        const ScenarioResult r = s.Call(Handler::Resolve, {.place = 5, .fill = Target(1, 1)});
        ASSERT_TRUE(r.settled) << r.dump;
        const bool intercepted = !faceUp;
        EXPECT_EQ((r.link.word[2] & 0xE) == 0xE, intercepted);
        const DuelLogEntry* negate = Find(r, CmdNegateCard);
        EXPECT_EQ(negate != nullptr, intercepted);
        if (negate)
            EXPECT_EQ(negate->a, 5);
        EXPECT_TRUE(FaceUp(1, 1));
        // Intercepted, it stays in defence; otherwise 319 turns the defender to attack.
        EXPECT_EQ((Duel().Slot(1, 1).state & kSlotDefence) != 0, intercepted);
        EXPECT_TRUE(s.BoardIsSound());
    }
}

// The computer's deck searches: it picks without a window; with nothing to find the other side
// gets its choice before the shuffle.
TEST_F(ResolveTest, Card47Computer)
{
    FirstCandidatePickers pickers;
    for (int copies : {1, 0}) {
        // It finds monsters of 1500 ATK at most.
        ScenarioSetup setup = ScenarioSetup{}.Spell(47).Monster(1600, {.atk = 1500}).Monster(1601, {.atk = 2000});
        setup.Put({.place = 5, .id = 47}).Computer(0);
        for (int i = 0; i < copies; ++i)
            setup.Put({.place = kPileDeck, .id = 1600});
        setup.Put({.place = kPileDeck, .id = 1601});
        EffectScenario s(Table(), setup);
        const ScenarioResult r = s.Call(Handler::Resolve, {.place = 5});
        ASSERT_TRUE(r.settled) << r.dump;
        EXPECT_EQ(Hand(0), copies);
        EXPECT_EQ(Numbers(r).back(), CmdShuffleDeck);
        // No list window of its own; the other (human) side views its deck when nothing was found.
        EXPECT_EQ(s.Answers().selections.size(), copies ? 0u : 1u);
        EXPECT_TRUE(s.BoardIsSound());
    }
}

// A human's deck search opens its list; the window cannot close without a pick, so a list the
// script gives no pick for stays open and the scenario does not settle, rather than passing as
// a search that found nothing. With the pick, one card is added and the list opened once.
TEST_F(ResolveTest, Card47HumanListWaitsForItsPick)
{
    for (const bool picked : {false, true}) {
        SCOPED_TRACE(picked ? "picked" : "no pick");
        ScenarioSetup setup = ScenarioSetup{}.Spell(47).Monster(1600, {.atk = 1500});
        setup.Put({.place = 5, .id = 47}).Put({.place = kPileDeck, .id = 1600}).Computer(1);
        if (picked)
            setup.Human({.picks = {{0}}});
        EffectScenario s(Table(), setup);
        const ScenarioResult r = s.Call(Handler::Resolve, {.place = 5}, 300);
        EXPECT_EQ(r.settled, picked) << r.dump;
        EXPECT_EQ(s.UnpickedList(), picked ? 0 : 6);
        EXPECT_EQ(Hand(0), picked ? 1 : 0);
        EXPECT_EQ(s.Answers().selections, (std::vector<std::pair<int, int>>{{6, 1}}));
    }
}

// Card 1023 takes a discard as its cost, then its target: a human is asked each once, in that
// order, through the discard box (it stays until the card is picked on the hand) and the
// pointer, and the target goes to the graveyard beside the discarded card and the spell.
TEST_F(ResolveTest, Card1023AsksTheDiscardThenTheTargetOnce)
{
    ScenarioSetup setup = ScenarioSetup{}.Spell(1023).Monster(1600).Monster(1601);
    setup.Put({.place = kPileHand, .id = 1023}).Put({.place = kPileHand, .id = 1601});
    setup.Put({.side = 1, .place = 0, .id = 1600}).Computer(1);
    std::vector<PointerFrame> frames;
    for (int i = 0; i < 200; ++i)
        frames.push_back(i % 2 ? PointerFrame{.side = 1, .pile = kPileMonster, .index = 0, .confirm = true}
                               : PointerFrame{.side = 0, .pile = kPileHand, .index = 0, .confirm = true});
    setup.Human({.pointer = frames});
    EffectScenario s(Table(), setup);
    s.Dialogs({{235, "discard"}, {109, "target"}, {236, "monster"}});
    const ScenarioResult r = s.Activate({.place = kPileHand, .index = 0}, 400);
    ASSERT_TRUE(r.legal);
    EXPECT_TRUE(r.settled) << r.dump;
    EXPECT_EQ(s.Said(), (std::vector<std::string>{"discard", "target"}));
    EXPECT_EQ(s.StatusBoxes(), std::vector<int>{kPopupDiscard});
    EXPECT_EQ(Duel().Player(1).graveyardCount, 1);
    EXPECT_EQ(Duel().Player(0).graveyardCount, 2);
    EXPECT_EQ(Hand(0), 0);
    EXPECT_TRUE(s.BoardIsSound());
}

// The deck searches that show their find: the reveal (command 117) comes before the card joins
// the shown hand (command 31), for 47 and 573 as for 1109.
TEST_F(ResolveTest, DeckSearchesRevealBeforeTheHandShowsTheCard)
{
    FirstCandidatePickers pickers;
    for (const uint16_t id : {47, 573, 1109}) {
        SCOPED_TRACE(id);
        ScenarioSetup setup = ScenarioSetup{}.Spell(id).Monster(1600, {.atk = 1000, .def = 1000, .frame = 3});
        setup.Put({.place = 5, .id = id}).Put({.place = kPileDeck, .id = 1600}).Computer(0);
        EffectScenario s(Table(), setup);
        const ScenarioResult r = s.Call(Handler::Resolve, {.place = 5});
        ASSERT_TRUE(r.settled) << r.dump;
        ASSERT_EQ(Hand(0), 1);
        const std::vector<int> n = Numbers(r);
        const auto reveal = std::find(n.begin(), n.end(), CmdRevealCard);
        const auto added = std::find(n.begin(), n.end(), CmdRevealAddedCard);
        ASSERT_NE(reveal, n.end());
        ASSERT_NE(added, n.end());
        EXPECT_LT(reveal, added);
    }
}

// Mass destruction waits one rules step for the cards to leave.
TEST_F(ResolveTest, MassDestruction)
{
    struct Case {
        uint16_t id;
        int left0;
        int left1;
    };
    for (const Case& c : {Case{335, 0, 0}, Case{336, 2, 0}, Case{1425, 0, 0}}) {
        ScenarioSetup setup = ScenarioSetup{}.Spell(c.id).Monster(1600).Put({.place = 5, .id = c.id});
        setup.Put({.id = 1600}).Put({.place = 1, .id = 1600}).Put({.side = 1, .place = 3, .id = 1600});
        EffectScenario s(Table(), setup);
        const ScenarioResult r = s.Call(Handler::Resolve, {.place = 5});
        ASSERT_TRUE(r.settled) << r.dump;
        EXPECT_EQ(r.handlerResults, (std::vector<int>{127, 0})) << c.id;
        EXPECT_EQ(Duel().CountMonsters(0), c.left0) << c.id;
        EXPECT_EQ(Duel().CountMonsters(1), c.left1) << c.id;
        EXPECT_TRUE(s.BoardIsSound()) << c.id;
    }
}

// The damage and heal families: who takes how much.
// Card 265 deals 500 for each card in the other side's spell, trap and field zones, set or
// face up; its own side's cards do not count.
TEST_F(ResolveTest, Card265DealsFiveHundredPerSpellTrapOrFieldCard)
{
    for (const int set : {0, 1, 3}) {
        ScenarioSetup setup = ScenarioSetup{}.Spell(265).Spell(1700).Spell(329).Put({.place = 5, .id = 265});
        for (int i = 0; i < set; ++i)
            setup.Put({.side = 1, .place = 5 + i, .id = 1700, .faceUp = false});
        setup.Put({.side = 1, .place = 9, .id = 1700}).Put({.side = 1, .place = 10, .id = 329});
        setup.Put({.side = 0, .place = 6, .id = 1700, .faceUp = false});
        EffectScenario s(Table(), setup);
        const ScenarioResult r = s.Call(Handler::Resolve, {.place = 5});
        ASSERT_TRUE(r.settled) << r.dump;
        EXPECT_EQ(Life(1), 8000 - 500 * (set + 2)) << set;
        EXPECT_EQ(Life(0), 8000) << set;
    }
}

TEST_F(ResolveTest, DamageAndHeal)
{
    struct Case {
        uint16_t id;
        int life0;
        int life1;
    };
    // tp is side 1 (the first entry's side nibble).
    const Case cases[] = {{342, 8000, 7800},  {1435, 8000, 7200}, {1007, 8000, 7700},
                          {337, 8000, 8200},  {1006, 8000, 8400}, {346, 7500, 7000},
                          {1315, 9000, 9000}, {1442, 9000, 8000}, {461, 11000, 8000}};
    for (const Case& c : cases) {
        EffectScenario s(Table(), ScenarioSetup{}.Spell(c.id).Put({.place = 5, .id = c.id}));
        const ScenarioResult r =
            s.Call(Handler::Resolve, {.place = 5, .fill = [](ChainLink& link) { StoreTarget(&link, 1); }});
        ASSERT_TRUE(r.settled) << r.dump;
        EXPECT_EQ(Life(0), c.life0) << c.id;
        EXPECT_EQ(Life(1), c.life1) << c.id;
    }
}

// Card 39 first clears the face-up 328s from the spell zones; only then are the face-up
// defenders of CardType 1 turned to attack. Card 328 turns type-1 attackers to defence.
TEST_F(ResolveTest, PositionSweeps39And328)
{
    struct Case {
        const char* what;
        uint16_t id;
        bool with328;
        std::vector<int> results;
        bool type1Defends; // monster zone 1 of side 1 after the run (type 1)
        bool type2Defends; // zone 2 (type 2, in the other position), unchanged
    };
    const Case cases[] = {
        {"39 with 328", 39, true, {127, 1, 0}, false, false},
        {"39 without 328", 39, false, {1, 0}, true, false},
        {"328", 328, false, {0}, true, true},
    };
    for (const Case& c : cases) {
        const bool defenders = c.id == 39;
        ScenarioSetup setup = ScenarioSetup{}.Spell(c.id).Spell(328).Put({.place = 5, .id = c.id});
        setup.Monster(1600, {.type = 1}).Monster(1601, {.type = 2});
        setup.Put({.side = 1, .place = 1, .id = 1600, .defence = defenders});
        setup.Put({.side = 1, .place = 2, .id = 1601, .defence = !defenders});
        setup.Put({.side = 1, .place = 3, .id = 1600, .faceUp = false, .defence = defenders});
        if (c.with328)
            setup.Put({.side = 1, .place = 6, .id = 328});
        EffectScenario s(Table(), setup);
        const ScenarioResult r = s.Call(Handler::Resolve, {.place = 5});
        ASSERT_TRUE(r.settled) << r.dump;
        EXPECT_EQ(r.handlerResults, c.results) << c.what;
        const auto defends = [](int zone) { return (Duel().Slot(1, zone).state & kSlotDefence) != 0; };
        EXPECT_EQ(defends(1), c.type1Defends) << c.what;
        EXPECT_EQ(defends(2), c.type2Defends) << c.what;
        EXPECT_EQ(defends(3), defenders) << c.what << ": a face-down monster is left alone";
        EXPECT_FALSE(Occupied(1, 6)) << c.what;
        EXPECT_TRUE(s.BoardIsSound()) << c.what;
    }
}

// Card 82 marks every face-up CardType 2 monster of either side, and only while in place.
TEST_F(ResolveTest, Card82MarksType2)
{
    for (bool inPlace : {true, false}) {
        ScenarioSetup setup = ScenarioSetup{}.Spell(82).Monster(1600, {.type = 1}).Monster(1601, {.type = 2});
        setup.Put({.place = 5, .id = 82}).Put({.place = 0, .id = 1601}).Put({.side = 1, .place = 2, .id = 1601});
        setup.Put({.side = 1, .place = 3, .id = 1600}).Put({.side = 1, .place = 4, .id = 1601, .faceUp = false});
        EffectScenario s(Table(), setup);
        const ScenarioResult r = s.Call(Handler::Resolve, {.place = 5, .fill = [inPlace](ChainLink& link) {
                                                               if (!inPlace)
                                                                   link.word[1] = static_cast<uint16_t>(6 << 1);
                                                           }});
        ASSERT_TRUE(r.settled) << r.dump;
        const std::vector<int> marks = {Duel().Slot(0, 0).modCount, Duel().Slot(1, 2).modCount,
                                        Duel().Slot(1, 3).modCount, Duel().Slot(1, 4).modCount};
        EXPECT_EQ(marks, inPlace ? (std::vector<int>{1, 1, 0, 0}) : (std::vector<int>{0, 0, 0, 0}));
        if (inPlace)
            EXPECT_EQ(Duel().Slot(1, 2).modKind[0] & 0xF, 6);
        EXPECT_EQ(Find(r, CmdStateBit9) != nullptr, inPlace);
    }
}

// Cards 81 and 390 summon their partner from the controller's deck, then shuffle.
TEST_F(ResolveTest, SummonPartnerFromDeck)
{
    struct Case {
        uint16_t id;
        uint16_t partner;
        bool inDeck;
    };
    for (const Case& c : {Case{81, 741, true}, Case{390, 391, true}, Case{81, 741, false}}) {
        ScenarioSetup setup = ScenarioSetup{}.Spell(c.id).Monster(c.partner).Monster(1600);
        setup.Put({.place = 5, .id = c.id}).Put({.place = kPileDeck, .id = 1600});
        if (c.inDeck)
            setup.Put({.place = kPileDeck, .id = c.partner});
        setup.human.popupAnswers = {1};
        EffectScenario s(Table(), setup);
        const ScenarioResult r = s.Call(Handler::Resolve, {.place = 5});
        ASSERT_TRUE(r.settled) << r.dump;
        int summoned = 0;
        for (int zone = 0; zone <= 4; ++zone)
            summoned += CardIdFromIndex(CardIndexOf(Duel().Slot(0, zone).card)) == c.partner;
        EXPECT_EQ(summoned, c.inDeck ? 1 : 0) << c.id;
        EXPECT_EQ(r.handlerResults.size(), c.inDeck ? 3u : 1u) << c.id;
        if (c.inDeck)
            EXPECT_EQ(Numbers(r).back(), CmdShuffleDeck) << c.id;
        EXPECT_TRUE(s.BoardIsSound()) << c.id;
    }
}

// Card 198 acts on a negated link too: the deck is shown, then shuffled with c = 0.
TEST_F(ResolveTest, Card198ShowsThenShuffles)
{
    for (bool negated : {false, true}) {
        ScenarioSetup setup = ScenarioSetup{}.Spell(198).Monster(1600).Put({.place = 5, .id = 198});
        setup.Put({.place = kPileDeck, .id = 1600});
        EffectScenario s(Table(), setup);
        const ScenarioResult r = s.Call(Handler::Resolve, {.place = 5, .fill = [negated](ChainLink& link) {
                                                               if (negated)
                                                                   link.word[2] |= 4;
                                                           }});
        ASSERT_TRUE(r.settled) << r.dump;
        EXPECT_EQ(r.handlerResults, (std::vector<int>{127, 126, 0})) << negated;
        ASSERT_EQ(r.commands.size(), 2u) << negated;
        EXPECT_EQ(CommandNumber(r.commands[0].code), 214);
        EXPECT_EQ(r.commands[0].a, 1);
        EXPECT_EQ(CommandNumber(r.commands[1].code), CmdShuffleDeck);
        EXPECT_EQ(r.commands[1].c, 0);
    }
}

// Cards 419 and 505 take a card of the extra deck: 419 summons it, 505 sends the main deck's
// first card of its name to the graveyard. The computer picks without a window, the human through one.
TEST_F(ResolveTest, ExtraDeckPicks419And505)
{
    struct Case {
        uint16_t id;
        Player player;
        bool extra;
    };
    const Case cases[] = {{419, Player::Computer, true}, {419, Player::Human, true}, {419, Player::Human, false},
                          {505, Player::Computer, true}, {505, Player::Human, true}, {505, Player::Computer, false}};
    for (const Case& c : cases) {
        FirstCandidatePickers pickers;
        ScenarioSetup setup = ScenarioSetup{}.Spell(c.id).Monster(36).Monster(1600);
        setup.Put({.place = 5, .id = c.id}).Put({.place = kPileDeck, .id = 36}).Put({.place = kPileDeck, .id = 1600});
        setup.Put({.place = kPileDeck, .id = 36});
        if (c.extra)
            setup.Put({.place = kPileExtra, .id = 36});
        if (c.player == Player::Computer)
            setup.Computer(0);
        setup.human.picks = {{0}};
        EffectScenario s(Table(), setup);
        const ScenarioResult r = s.Call(Handler::Resolve, {.place = 5});
        const std::string what =
            std::to_string(c.id) + (c.player == Player::Human ? " human" : " computer") + (c.extra ? "" : " no extra");
        ASSERT_TRUE(r.settled) << what << r.dump;
        EXPECT_EQ(s.Answers().selections.size(), c.extra && c.player == Player::Human ? 1u : 0u) << what;
        if (c.id == 419) {
            EXPECT_EQ(Duel().CountMonsters(0), c.extra ? 1 : 0) << what;
            EXPECT_EQ(Duel().Player(0).extraCount, 0) << what;
        } else {
            // One card of the name: the deck's first from the top.
            EXPECT_EQ(Graveyard(0), c.extra ? 1 : 0) << what;
            EXPECT_EQ(Duel().Player(0).deckCount, c.extra ? 2 : 3) << what;
        }
        EXPECT_TRUE(s.BoardIsSound()) << what;
    }
}

// Card 317's computer prefers 62, then 1249, then 61 among the candidates.
TEST_F(ResolveTest, Card317ComputerPreference)
{
    struct Case {
        std::vector<uint16_t> deck;
        uint16_t summoned;
    };
    const Case cases[] = {{{61, 1249, 62}, 62}, {{61, 1249}, 1249}, {{61}, 61}};
    for (const Case& c : cases) {
        FirstCandidatePickers pickers;
        ScenarioSetup setup = ScenarioSetup{}.Spell(317).Monster(61).Monster(62).Monster(1249).Computer(0);
        setup.Put({.place = 5, .id = 317}).Put({.side = 1, .place = 0, .id = 61});
        for (uint16_t id : c.deck)
            setup.Put({.place = kPileDeck, .id = id});
        EffectScenario s(Table(), setup);
        const ScenarioResult r = s.Call(Handler::Resolve, {.place = 5});
        ASSERT_TRUE(r.settled) << r.dump;
        uint16_t summoned = 0;
        for (int zone = 0; zone <= 4; ++zone)
            if (Occupied(0, zone))
                summoned = CardIdFromIndex(CardIndexOf(Duel().Slot(0, zone).card));
        EXPECT_EQ(summoned, c.summoned) << c.deck.size();
        EXPECT_EQ(Numbers(r).back(), CmdShuffleDeck);
        EXPECT_TRUE(s.BoardIsSound());
    }
}

// Card 170 (acting on a negated link too): a computer or an empty deck ends at once; a human
// views the deck's top cards and they are logged.
TEST_F(ResolveTest, Card170)
{
    struct Case {
        const char* what;
        bool computer;
        bool deck;
        std::vector<int> results;
    };
    const Case cases[] = {
        {"computer", true, true, {0}}, {"empty deck", false, false, {0}}, {"human", false, true, {127, 126, 0}}};
    for (const Case& c : cases) {
        ScenarioSetup setup = ScenarioSetup{}.Spell(170).Monster(1600).Put({.place = 5, .id = 170});
        if (c.deck)
            setup.Put({.place = kPileDeck, .id = 1600}).Put({.place = kPileDeck, .id = 1600});
        if (c.computer)
            setup.Computer(0);
        setup.human.picks = {{0}};
        EffectScenario s(Table(), setup);
        const ScenarioResult r = s.Call(Handler::Resolve, {.place = 5});
        ASSERT_TRUE(r.settled) << r.dump;
        EXPECT_EQ(r.handlerResults, c.results) << c.what;
        EXPECT_EQ(Find(r, 108) != nullptr, c.results.size() > 1) << c.what;
        EXPECT_TRUE(s.BoardIsSound()) << c.what;
    }
}

// Card 15's human, after a right call with a face-up 34 of its own: yes, the 34 picked by
// pointer goes to the graveyard, 1202 is summoned from the deck and a spell searched for it.
TEST_F(ResolveTest, Card15HumanSummons1202)
{
    bool right = false;
    for (uint32_t seed = 1; !right && seed < 40; ++seed) {
        ScenarioSetup setup = ScenarioSetup{}.Spell(15).Spell(1700).Monster(34).Monster(1202).Monster(1600);
        setup.Put({.place = 5, .id = 15}).Put({.side = 1, .id = 1600});
        setup.Put({.place = 3, .id = 34}).Put({.place = kPileDeck, .id = 1202}).Put({.place = kPileDeck, .id = 1700});
        setup.human.popupAnswers = {1, 1, 1, 1};
        setup.human.picks = {{0}, {0}};
        setup.human.pointer = {{.side = 0, .pile = kPileMonster, .index = 3, .confirm = true}};
        EffectScenario s(Table(), setup);
        Random::Srand(seed * 0x9E3779B9u);
        const ScenarioResult r = s.Call(Handler::Resolve, {.place = 5});
        ASSERT_TRUE(r.settled) << r.dump;
        const DuelLogEntry* toss = Find(r, CmdCoinToss);
        ASSERT_NE(toss, nullptr);
        right = toss->a == toss->b;
        if (!right)
            continue;
        const std::vector<int>& steps = r.handlerResults;
        EXPECT_NE(std::find(steps.begin(), steps.end(), 109), steps.end());
        EXPECT_EQ(steps.back(), 0);
        EXPECT_FALSE(Occupied(1, 0)) << "the other side's monsters went";
        EXPECT_FALSE(Occupied(0, 3)) << "the 34 was sent";
        int summoned = 0;
        for (int zone = 0; zone <= 4; ++zone)
            summoned += CardIdFromIndex(CardIndexOf(Duel().Slot(0, zone).card)) == 1202;
        EXPECT_EQ(summoned, 1);
        EXPECT_EQ(Hand(0), 1) << "the spell searched";
        EXPECT_EQ(Numbers(r).back(), CmdShuffleDeck);
        EXPECT_TRUE(s.BoardIsSound());
    }
    EXPECT_TRUE(right) << "no seed gave a right call";
}

} // namespace
