#include <gtest/gtest.h>

#include "../resolve_fixture.h"

#include <algorithm>
#include <functional>
#include <set>
#include <vector>

#include "duel/effects/continuous/continuous.h"
#include "duel/effects/effect_rows.h"
#include "duel/effects/effects.h"
#include "duel/effects/resolve/resolve.h"
#include "duel/effects/resolve/resolve_terms.h"
#include "duel/effects/table/card_effect_table.h"
#include "duel/effects/targets/target_entry.h"
#include "duel/rules/actions/duel_act.h"
#include "duel/rules/battle/battle_words.h"
#include "duel/rules/engine/choice.h"
#include "duel/rules/engine/engine.h"
#include "duel/rules/log/duel_commands.h"
#include "duel/rules/state/card_db.h"
#include "duel/rules/state/random.h"
#include "duel/rules/summon/pending_move.h"
#include "support/effect_scenario.h"
#include "support/installed_pickers.h"

namespace {

using namespace TestSupport;

// The cards of this group, each with its resolve handler.
const std::vector<uint16_t> kGroup = {255,  650,  680,  681,  735,  950,  960,  969,  990,  1002, 1028, 1031, 1044,
                                      1049, 1056, 1098, 1099, 1106, 1108, 1109, 1110, 1112, 1114, 1115, 1116, 1117,
                                      1119, 1120, 1122, 1123, 1136, 1137, 1138, 1139, 1140, 1141, 1142, 1147, 1149,
                                      1150, 1157, 1158, 1159, 1161, 1162, 1163, 1170, 1177, 1179, 1181, 1203, 1204,
                                      1205, 1214, 1243, 1254, 1304, 1307, 1325, 1415, 1424, 1428, 1522, 1529, 1535};
// The handlers that act on a negated link too.
const std::set<uint16_t> kNoNegationTest = {255, 735, 1170, 1044, 1049};

class GroupResolveTest : public ResolveFixture {
protected:
    static int Monsters(int side)
    {
        int n = 0;
        for (int zone = 0; zone <= 4; ++zone)
            n += Occupied(side, zone);
        return n;
    }

    // The commands of a number, with the side they were logged for.
    static std::vector<DuelLogEntry> Logged(const ScenarioResult& r, int number, int side = -1)
    {
        std::vector<DuelLogEntry> out;
        for (const DuelLogEntry& e : r.commands)
            if (CommandNumber(e.code) == number && (side < 0 || ((e.code & 0x8000) != 0) == (side == 1)))
                out.push_back(e);
        return out;
    }
    // The attack word the battle raises for an attack from (side, zone) on the other side's zone
    // targetZone (5: a direct attack).
    static constexpr uint32_t AttackBy(int side, int zone, int targetZone = 5)
    {
        return BattleWords::AttackWord(side, zone, side ^ 1, targetZone);
    }
};

// Every card of the group has its own handler in the table.
TEST_F(GroupResolveTest, EveryCardHasItsHandler)
{
    std::set<uint16_t> rows;
    for (const EffectRow<EffectResolveFn>& row : EffectRows::Resolve())
        if (row.fn != Resolve::Nothing)
            rows.insert(row.card);
    for (uint16_t id : kGroup)
        EXPECT_TRUE(rows.count(id)) << id;
    for (const CardEffectRecord& r : Table())
        if (std::count(kGroup.begin(), kGroup.end(), r.card))
            EXPECT_NE(r.resolve, nullptr) << r.card;
}

// A negated link: the handlers end at once and log nothing; the die of 1203 and 1204 is still
// drawn, and 650 marks its card for the graveyard.
TEST_F(GroupResolveTest, NegatedLinks)
{
    for (uint16_t id : kGroup) {
        if (kNoNegationTest.count(id))
            continue;
        ScenarioSetup setup = ScenarioSetup{}.Spell(id).Put({.place = 5, .id = id}).Monster(1600);
        setup.Put({.side = 1, .id = 1600}).Put({.side = 0, .place = 1, .id = 1600});
        setup.Put({.side = 0, .place = kPileDeck, .id = id}).Put({.side = 1, .place = kPileHand, .id = 1600});
        EffectScenario s(Table(), setup);
        Random::Srand(77);
        const ScenarioResult r =
            s.Call(Handler::Resolve, {.place = 5, .sourceKind = 1, .fill = [](ChainLink& link) { link.word[2] |= 4; }});
        EXPECT_EQ(r.handlerResults, std::vector<int>{0}) << id;
        EXPECT_TRUE(r.commands.empty()) << id;
        EXPECT_TRUE(s.Answers().asked.empty()) << id;
        const Lcg after = Duel().rng;
        Random::Srand(77);
        if (id == 1203 || id == 1204)
            Random::Below(6);
        EXPECT_EQ(after.state, Duel().rng.state) << id << ": the die and nothing else";
        EXPECT_EQ((r.link.word[2] & 8) != 0, id == 650) << id;
    }
}

// Cards 1203 and 1204: the die's face is the value every face-up monster of the side gets.
TEST_F(GroupResolveTest, Card1203Die)
{
    for (uint16_t id : {1203, 1204}) {
        for (uint32_t seed : {1u, 2u, 3u}) {
            ScenarioSetup setup = ScenarioSetup{}.Spell(id).Put({.place = 6, .id = id}).Monster(1600);
            const int x = id == 1203 ? 0 : 1;
            setup.Put({.side = x, .place = 0, .id = 1600}).Put({.side = x, .place = 2, .id = 1600});
            setup.Put({.side = x, .place = 3, .id = 1600, .faceUp = false, .defence = true});
            setup.Put({.side = 1 - x, .place = 1, .id = 1600});
            EffectScenario s(Table(), setup);
            Random::Srand(seed);
            const int expected = Random::Below(6) + 1;
            Random::Srand(seed);
            const ScenarioResult r = s.Call(Handler::Resolve, {.place = 6});
            ASSERT_TRUE(r.settled) << r.dump;
            const auto die = Logged(r, id == 1203 ? CmdDiceRoll1203 : CmdDiceRoll1204, 0);
            ASSERT_EQ(die.size(), 1u) << id;
            EXPECT_EQ(die[0].a, expected) << id;
            EXPECT_EQ(die[0].b, 6) << id;
            const auto mods = Logged(r, CmdAddModifier);
            ASSERT_EQ(mods.size(), 2u) << id;
            for (const DuelLogEntry& m : mods) {
                EXPECT_EQ(m.b & 0xFF, x) << id;
                EXPECT_EQ(m.c, 12 + 256 * expected) << id;
            }
        }
    }
}

// Cards 1140 and 1304: one life-point command for the card and one for each copy in the
// graveyard.
TEST_F(GroupResolveTest, Card1140Copies)
{
    struct Case {
        uint16_t id;
        int copies;
        int command;
        int side;
        std::vector<int> amounts;
    };
    const Case cases[] = {{1140, 2, CmdGainLifePoints, 0, {1000, 500, 500}},
                          {1140, 0, CmdGainLifePoints, 0, {1000}},
                          {1304, 1, CmdLoseLifePoints, 1, {700, 300}}};
    for (const Case& c : cases) {
        ScenarioSetup setup = ScenarioSetup{}.Spell(c.id).Put({.place = 5, .id = c.id});
        for (int i = 0; i < c.copies; ++i)
            setup.Put({.place = kPileGraveyard, .id = c.id});
        setup.Put({.side = 1, .place = kPileGraveyard, .id = c.id}); // the other side's copy counts for nothing
        EffectScenario s(Table(), setup);
        const ScenarioResult r = s.Call(Handler::Resolve, {.place = 5});
        ASSERT_TRUE(r.settled) << r.dump;
        std::vector<int> amounts;
        for (const DuelLogEntry& e : Logged(r, c.command, c.side))
            amounts.push_back(e.a);
        EXPECT_EQ(amounts, c.amounts) << c.id;
        int total = 0;
        for (int a : c.amounts)
            total += a;
        EXPECT_EQ(Life(c.side), c.id == 1140 ? 8000 + total : 8000 - total) << c.id;
    }
}

// Cards 1114, 1115 and 1307: copies from the deck while the player says yes; the deck is
// shuffled once at the end only after a summon.
TEST_F(GroupResolveTest, Card1114Offers)
{
    struct Case {
        const char* what;
        uint16_t id;
        int copies;
        bool computer;
        std::vector<uint16_t> answers;
        int summoned;
        int questions;
        int shuffles;
    };
    const Case cases[] = {
        {"no at once", 1114, 3, false, {0}, 0, 1, 0},
        {"yes, then no", 1114, 3, false, {1, 0}, 1, 2, 1},
        {"yes until none is left", 1114, 2, false, {1, 1, 1}, 2, 2, 1},
        {"1307 summons one", 1307, 3, false, {1, 1}, 1, 1, 1},
        {"1115 for the computer", 1115, 2, true, {}, 2, 0, 1},
        {"none in the deck", 1114, 0, false, {}, 0, 0, 0},
    };
    for (const Case& c : cases) {
        ScenarioSetup setup = ScenarioSetup{}.Monster(c.id, {.atk = 300}).Put({.place = 0, .id = c.id});
        for (int i = 0; i < c.copies; ++i)
            setup.Put({.place = kPileDeck, .id = c.id});
        setup.human.popupAnswers = c.answers;
        if (c.computer)
            setup.Computer(0);
        EffectScenario s(Table(), setup);
        const ScenarioResult r = s.Call(Handler::Resolve, {.place = 0});
        ASSERT_TRUE(r.settled) << c.what << r.dump;
        EXPECT_EQ(Monsters(0), 1 + c.summoned) << c.what;
        int questions = 0;
        for (const auto& q : s.Answers().asked)
            questions += q.first == kPopupYesNo;
        EXPECT_EQ(questions, c.questions) << c.what;
        EXPECT_EQ(Logged(r, CmdShuffleDeck, 0).size(), static_cast<size_t>(c.shuffles)) << c.what;
        if (c.shuffles)
            EXPECT_EQ(Numbers(r).back(), CmdShuffleDeck) << c.what;
        EXPECT_EQ(Life(1), c.id == 1114 ? 7500 : 8000) << c.what;
        EXPECT_EQ(Life(0), c.id == 1115 ? 9000 : 8000) << c.what;
        // The batch the offers opened is closed again.
        EXPECT_EQ(Duel().responseOptionHeader & 0xFF, 0) << c.what;
        EXPECT_TRUE(s.BoardIsSound()) << c.what;
    }
}

// Card 1106: every monster goes, then each side turns over up to five cards; a side with an
// empty deck turns over none.
TEST_F(GroupResolveTest, Card1106TurnOvers)
{
    ScenarioSetup setup = ScenarioSetup{}.Spell(1106).Put({.place = 5, .id = 1106}).Spell(1700);
    setup.Monster(1600, {.level = 4}).Monster(1601, {.level = 7});
    setup.Put({.side = 0, .place = 0, .id = 1600}).Put({.side = 1, .place = 3, .id = 1601});
    for (uint16_t id : {1600, 1700, 1601, 1700, 1600, 1700})
        setup.Put({.side = 0, .place = kPileDeck, .id = id});
    setup.Computer(0).Computer(1);
    EffectScenario s(Table(), setup);
    const ScenarioResult r = s.Call(Handler::Resolve, {.place = 5});
    ASSERT_TRUE(r.settled) << r.dump;
    EXPECT_EQ(Logged(r, CmdHandCardToPile, 1).size(), 0u) << "side 1 has no deck";
    EXPECT_EQ(Logged(r, CmdHandCardToPile, 0).size(), 5u);
    // Two level-4 monsters summoned, the level-7 monster and two spells to the hand.
    EXPECT_EQ(Monsters(0), 2);
    EXPECT_EQ(Monsters(1), 0);
    EXPECT_EQ(Hand(0), 3);
    EXPECT_EQ(Deck(0), 1);
    EXPECT_EQ(Graveyard(0) + Graveyard(1), 2); // the two monsters (the spell leaves after the chain)
    EXPECT_EQ(Logged(r, CmdShuffleHand).size(), 2u);
    EXPECT_TRUE(s.BoardIsSound());
}

// Card 1163: a side whose monsters did not return neither shuffles nor turns over a card.
TEST_F(GroupResolveTest, Card1163SideWithoutMonsters)
{
    ScenarioSetup setup = ScenarioSetup{}.Spell(1163).Put({.place = 5, .id = 1163}).Spell(1700);
    setup.Monster(1600, {.level = 4});
    setup.Put({.side = 0, .place = 0, .id = 1600}).Put({.side = 0, .place = 1, .id = 1600});
    for (int i = 0; i < 3; ++i)
        setup.Put({.side = 0, .place = kPileDeck, .id = 1700}).Put({.side = 1, .place = kPileDeck, .id = 1600});
    setup.Computer(0).Computer(1);
    EffectScenario s(Table(), setup);
    const ScenarioResult r = s.Call(Handler::Resolve, {.place = 5});
    ASSERT_TRUE(r.settled) << r.dump;
    EXPECT_EQ(Logged(r, CmdShuffleDeck, 1).size(), 0u);
    EXPECT_EQ(Logged(r, CmdHandCardToPile, 1).size(), 0u);
    EXPECT_EQ(Deck(1), 3);
    EXPECT_EQ(Logged(r, CmdShuffleDeck, 0).size(), 1u);
    // Side 0 turns over cards until both its monsters came up again: each is summoned.
    EXPECT_EQ(Monsters(0), 2);
    EXPECT_EQ(Deck(0) + Graveyard(0), 3); // the spells, milled or still in the deck
    EXPECT_TRUE(s.BoardIsSound());
}

// Card 1147: one graveyard card returns per call, the last chosen first; a card that left
// the graveyard still uses up its entry.
TEST_F(GroupResolveTest, Card1147OnePerCall)
{
    ScenarioSetup setup = ScenarioSetup{}.Spell(1147).Put({.place = 5, .id = 1147});
    setup.Monster(1600).Monster(1601).Monster(1602);
    for (uint16_t id : {1600, 1601, 1602})
        setup.Put({.place = kPileGraveyard, .id = id});
    EffectScenario s(Table(), setup);
    const DuelPlayerState& p = Duel().Player(0);
    const uint16_t uids[3] = {CardUidOf(p.graveyard[0]), static_cast<uint16_t>(CardUidOf(p.graveyard[1]) + 100),
                              CardUidOf(p.graveyard[2])};
    const ScenarioResult r = s.Call(Handler::Resolve, {.place = 5, .fill = [&](ChainLink& link) {
                                                           for (uint16_t uid : uids)
                                                               StoreTarget(&link, uid);
                                                       }});
    ASSERT_TRUE(r.settled) << r.dump;
    EXPECT_EQ(r.handlerResults, (std::vector<int>{128, 128, 0}));
    ASSERT_EQ(Hand(0), 2);
    EXPECT_EQ(CardIdFromIndex(CardIndexOf(p.hand[0])), 1602);
    EXPECT_EQ(CardIdFromIndex(CardIndexOf(p.hand[1])), 1600);
    EXPECT_EQ(Graveyard(0), 1);
}

// Card 1161: a random card of the other hand is shown; an empty hand shows nothing.
TEST_F(GroupResolveTest, Card1161RandomHandCard)
{
    for (int handCards : {0, 3}) {
        ScenarioSetup setup = ScenarioSetup{}.Trap(1161).Put({.place = 7, .id = 1161}).Monster(1600);
        for (int i = 0; i < handCards; ++i)
            setup.Put({.side = 1, .place = kPileHand, .id = 1600});
        EffectScenario s(Table(), setup);
        const ScenarioResult r = s.Call(Handler::Resolve, {.place = 7, .sourceKind = 1});
        EXPECT_EQ(r.handlerResults, std::vector<int>{0});
        if (handCards == 0) {
            EXPECT_TRUE(r.commands.empty());
            continue;
        }
        ASSERT_EQ(Logged(r, CmdHandRandomPick, 1).size(), 1u);
        const auto chosen = Logged(r, CmdCardChosen, 0);
        ASSERT_EQ(chosen.size(), 1u);
        EXPECT_EQ(chosen[0].a, 1);
        EXPECT_EQ(chosen[0].b & 0xFF, kPileHand);
        EXPECT_LT(chosen[0].b >> 8, handCards);
        const auto shown = Logged(r, CmdRevealAddedCard, 1);
        ASSERT_EQ(shown.size(), 1u);
        EXPECT_EQ(shown[0].a, 1600);
        EXPECT_EQ(shown[0].b, chosen[0].b >> 8);
    }
}

// Cards 680, 681 and 1002: the subject named by the event, only while it is the same card.
TEST_F(GroupResolveTest, Card680Subject)
{
    struct Case {
        uint16_t id;
        int atk, def;
        bool changedUid;
        bool sent;
    };
    const Case cases[] = {{680, 2000, 500, false, true},  {680, 2000, 600, false, false}, {681, 500, 2000, false, true},
                          {681, 600, 2000, false, false}, {1002, 1000, 0, false, true},   {1002, 999, 0, false, false},
                          {680, 2000, 500, true, false}};
    for (const Case& c : cases) {
        ScenarioSetup setup = ScenarioSetup{}.Trap(c.id).Put({.place = 5, .id = c.id});
        setup.Monster(1600, {.atk = c.atk, .def = c.def}).Put({.side = 1, .place = 2, .id = 1600});
        EffectScenario s(Table(), setup);
        // The normal summon's word for the monster; with another card's uid when it changed.
        uint32_t summoned = DuelAct::ZoneCardWord(Duel().Slot(1, 2).card, 1, 2, 0, 1);
        if (c.changedUid)
            summoned = (summoned & ~0xFFu) | ((summoned + 2) & 0xFFu);
        const ScenarioResult r = s.Call(Handler::Resolve, {.place = 5, .optionKind = 5, .argument = summoned});
        ASSERT_TRUE(r.settled) << r.dump;
        EXPECT_EQ(Occupied(1, 2), !c.sent) << c.id << " " << c.atk << "/" << c.def;
    }
}

// Cards 1136-1139: each negates the face-up spells and traps of its kind on both sides.
TEST_F(GroupResolveTest, Card1136NegationByKind)
{
    struct Case {
        uint16_t id;
        int marker;
        std::set<int> negated; // the ids below that match
    };
    // 1700: spell kind 2; 1701: spell kind 4; 1702: trap kind 4; 1703: spell kind 3; 1704: trap kind 1.
    const Case cases[] = {{1136, CmdDuelFlagSwitch, {1703}},
                          {1137, CmdDuelFlagSwitch22, {1700}},
                          {1138, CmdDuelFlagSwitch24, {1701}},
                          {1139, CmdDuelFlagSwitch23, {1702}}};
    for (const Case& c : cases) {
        ScenarioSetup setup = ScenarioSetup{}.Spell(c.id).Put({.place = 9, .id = c.id, .faceUp = true});
        setup.Spell(1700, 2).Spell(1701, 4).Trap(1702, 4).Spell(1703, 3).Trap(1704, 1);
        int zone = 5;
        for (uint16_t id : {1700, 1701, 1702, 1703, 1704})
            setup.Put({.side = 1, .place = zone++, .id = id});
        setup.Put({.side = 0, .place = 5, .id = 1703}).Put({.side = 0, .place = 6, .id = 1702, .faceUp = false});
        EffectScenario s(Table(), setup);
        const ScenarioResult r = s.Call(Handler::Resolve, {.place = 9});
        ASSERT_TRUE(r.settled) << r.dump;
        std::multiset<int> negated;
        for (const DuelLogEntry& e : Logged(r, CmdNegateCard))
            negated.insert(IdAt((e.code & 0x8000) ? 1 : 0, e.a));
        std::multiset<int> expected(c.negated.begin(), c.negated.end());
        if (c.id == 1136)
            expected.insert(1703); // side 0's own copy
        EXPECT_EQ(negated, expected) << c.id;
        const std::vector<int> n = Numbers(r);
        EXPECT_EQ(n.back(), c.marker) << c.id;
        EXPECT_EQ(r.commands.back().a, 1) << c.id;
    }
}

// Card 1529: the target turns on the attacker, or attacks directly when word 9 names no zone.
TEST_F(GroupResolveTest, Card1529Redirect)
{
    for (uint16_t word9 : {0x0000, 0x04FF, 0x0500, 0x0601}) {
        ScenarioSetup setup = ScenarioSetup{}.Trap(1529).Put({.side = 1, .place = 5, .id = 1529});
        setup.Monster(1600, {.atk = 1000}).Monster(1601, {.atk = 100, .def = 100});
        setup.Put({.side = 0, .place = 0, .id = 1600}).Put({.side = 1, .place = 1, .id = 1601, .defence = true});
        setup.Computer(0).Computer(1);
        EffectScenario s(Table(), setup);
        Duel().duelFlags = 2;
        const ScenarioResult r =
            s.Call(Handler::Resolve,
                   {.side = 1, .place = 5, .argument = static_cast<uint32_t>(word9) << 16, .fill = Target(1, 1)});
        ASSERT_TRUE(r.settled) << r.dump;
        const auto spent = Logged(r, CmdAttackSpent);
        ASSERT_EQ(spent.size(), 1u) << word9;
        const auto onMonster = Logged(r, CmdAttackMonster, 1);
        const auto direct = Logged(r, CmdAttackDirect, 1);
        if (word9 < 0x500) {
            ASSERT_EQ(onMonster.size(), 1u) << word9;
            EXPECT_TRUE(direct.empty()) << word9;
            EXPECT_EQ(onMonster[0].a, 1);
            EXPECT_EQ(onMonster[0].b, word9 >> 8);
            EXPECT_EQ(onMonster[0].c, (word9 & 0xFF) + 1);
        } else {
            EXPECT_TRUE(onMonster.empty()) << word9;
            ASSERT_EQ(direct.size(), 1u) << word9;
            EXPECT_EQ(direct[0].a, 1);
        }
        // The target turned to attack position first.
        EXPECT_FALSE(Logged(r, CmdChangePosition, 1).empty()) << word9;
    }
}

// No attack under way, or the target gone: card 1529 does nothing.
TEST_F(GroupResolveTest, Card1529NeedsAnAttack)
{
    for (uint32_t flags : {0u, 3u}) {
        ScenarioSetup setup = ScenarioSetup{}.Trap(1529).Put({.side = 1, .place = 5, .id = 1529});
        setup.Monster(1601).Put({.side = 1, .place = 1, .id = 1601});
        EffectScenario s(Table(), setup);
        Duel().duelFlags = flags;
        const ScenarioResult r = s.Call(Handler::Resolve, {.side = 1, .place = 5, .fill = Target(1, 1)});
        EXPECT_EQ(r.handlerResults, std::vector<int>{0});
        EXPECT_TRUE(r.commands.empty()) << flags;
    }
}

// Card 1149 on a full field: every monster goes back to the hand, then each side summons as
// many as it had, from the level-4 monsters of its hand. The handler counts the returned
// monsters in their zones right after logging the returns; however long the presentation
// takes over each command, the duel ends the same.
TEST_F(GroupResolveTest, Card1149ReturnAndResummon)
{
    std::vector<std::vector<DuelLogEntry>> runs;
    std::vector<std::string> digests;
    for (int hold : {0, 4}) {
        ScenarioSetup setup = ScenarioSetup{}.Spell(1149).Put({.place = 5, .id = 1149});
        setup.Monster(1600, {.level = 4}).Monster(1601, {.level = 7});
        for (int zone = 0; zone <= 3; ++zone)
            setup.Put({.side = 0, .place = zone, .id = 1600});
        setup.Put({.side = 0, .place = 4, .id = 1601});
        for (int zone = 0; zone <= 4; ++zone)
            setup.Put({.side = 1, .place = zone, .id = static_cast<uint16_t>(zone < 2 ? 1600 : 1601)});
        setup.Put({.side = 1, .place = kPileHand, .id = 1600});
        setup.Computer(0).Computer(1);
        setup.holdFrames = hold;
        EffectScenario s(Table(), setup);
        Random::Srand(5);
        const ScenarioResult r = s.Call(Handler::Resolve, {.place = 5});
        ASSERT_TRUE(r.settled) << r.dump;
        // Side 0: five returned, four of them may come back; side 1: five returned, but only
        // three level-4 monsters in the hand.
        EXPECT_EQ(Monsters(0), 4) << hold;
        EXPECT_EQ(Hand(0), 1) << hold;
        EXPECT_EQ(Monsters(1), 3) << hold;
        EXPECT_EQ(Hand(1), 3) << hold;
        for (int zone = 0; zone <= 3; ++zone)
            EXPECT_EQ(Duel().Slot(0, zone).state & (kSlotFaceUp | kSlotDefence), kSlotDefence) << hold;
        EXPECT_EQ(Duel().responseOptionHeader & 0xFF, 0) << hold;
        EXPECT_TRUE(s.BoardIsSound()) << hold;
        runs.push_back(r.commands);
        digests.push_back(r.digest);
    }
    ASSERT_EQ(runs[0].size(), runs[1].size());
    for (size_t i = 0; i < runs[0].size(); ++i) {
        EXPECT_EQ(runs[0][i].code, runs[1][i].code) << i;
        EXPECT_EQ(runs[0][i].a, runs[1][i].a) << i;
        EXPECT_EQ(runs[0][i].b, runs[1][i].b) << i;
        EXPECT_EQ(runs[0][i].c, runs[1][i].c) << i;
    }
    EXPECT_EQ(digests[0], digests[1]);
}

// Cards 990, 1243 and 1428 during an attack: the attacker turns on the new target and the
// battle continues at once through the battle choice, for a human turn player as for the
// computer; the fight is against the new target.
TEST_F(GroupResolveTest, RedirectedAttackFightsTheNewTarget)
{
    struct Case {
        const char* what;
        uint16_t id;
        bool computer;
        int side, zone; // where the new target stands
        int optionKind; // the event the link answers
        int foughtZone; // the zone of side 1 the attacker turns on
    };
    const Case cases[] = {
        {"1243, human", 1243, false, 1, 3, 0, 3},   {"1243, computer", 1243, true, 1, 3, 0, 3},
        {"1522", 1522, true, 1, 3, 0, 3},           {"1428, human", 1428, false, 1, 3, 0, 3},
        {"1428, computer", 1428, true, 1, 3, 0, 3}, {"990 takes the monster over first", 990, true, 0, 3, 18, 0}};
    for (const Case& c : cases) {
        ScenarioSetup setup = ScenarioSetup{}.Trap(c.id).Put({.side = 1, .place = 5, .id = c.id}).Turn(0, 3);
        setup.Monster(1600, {.atk = 2000}).Monster(1601, {.atk = 2500, .def = 2500}).Monster(1405, {.atk = 500});
        setup.Put({.side = 0, .place = 0, .id = 1600}).Put({.side = 1, .place = 1, .id = 1601});
        setup.Put({.side = c.side, .place = c.zone, .id = 1405});
        if (c.computer)
            setup.Computer(0).Computer(1);
        EffectScenario s(Table(), setup);
        DuelState& d = Duel();
        d.duelFlags = 2;
        d.battleFlags = static_cast<uint16_t>(0 | 1 << 1 | 0 << kBattleAttackerZoneShift | 1 << kBattleTargetZoneShift);
        d.attackSnapshotAttacker = CardUidOf(d.Slot(0, 0).card);
        d.attackSnapshotTarget = CardUidOf(d.Slot(1, 1).card);
        const ScenarioResult r = s.Call(Handler::Resolve, {.side = 1,
                                                           .place = 5,
                                                           .optionKind = c.optionKind,
                                                           .argument = AttackBy(0, 0, 1),
                                                           .fill = Target(c.side, c.zone)});
        ASSERT_TRUE(r.settled) << c.what << r.dump;
        EXPECT_EQ(r.handlerResults, (std::vector<int>{127, 0})) << c.what;
        const auto turned = Logged(r, CmdAttackMonster, 0);
        ASSERT_EQ(turned.size(), 1u) << c.what;
        EXPECT_EQ(turned[0].a, 0) << c.what;
        EXPECT_EQ(turned[0].b, c.foughtZone) << c.what;
        EXPECT_EQ(turned[0].c, 2) << c.what;
        // The battle choice the handler left runs on the engine's next steps.
        EXPECT_EQ(Choice::KindOf(Duel().choice.control), kChoiceBattle) << c.what;
        const ScenarioResult battle = s.Run([] { return 1; });
        ASSERT_TRUE(battle.settled) << c.what << battle.dump;
        EXPECT_FALSE(Occupied(1, c.foughtZone)) << c.what;
        EXPECT_FALSE(Occupied(c.side, c.zone)) << c.what;
        EXPECT_TRUE(Occupied(1, 1)) << c.what;
        EXPECT_TRUE(Occupied(0, 0)) << c.what;
        EXPECT_EQ(Life(1), 6500) << c.what;
        EXPECT_TRUE(s.BoardIsSound()) << c.what;
    }
}

// Without an attack under way, or with a target the filter refuses, the redirections do nothing.
TEST_F(GroupResolveTest, RedirectionsNeedAnAttack)
{
    for (uint16_t id : {990, 1428}) {
        for (uint32_t flags : {0u, 3u}) {
            ScenarioSetup setup = ScenarioSetup{}.Trap(id).Put({.side = 1, .place = 5, .id = id});
            setup.Monster(1405).Put({.side = 0, .place = 3, .id = 1405}).Put({.side = 1, .place = 3, .id = 1405});
            setup.Monster(1600).Put({.side = 0, .place = 0, .id = 1600}).Put({.side = 1, .place = 1, .id = 1600});
            EffectScenario s(Table(), setup);
            Duel().duelFlags = flags;
            const ScenarioResult r = s.Call(Handler::Resolve, {.side = 1,
                                                               .place = 5,
                                                               .optionKind = 18,
                                                               .argument = AttackBy(0, 0, 1),
                                                               .fill = Target(id == 990 ? 0 : 1, 3)});
            EXPECT_EQ(r.handlerResults, std::vector<int>{0}) << id << " " << flags;
            EXPECT_TRUE(r.commands.empty()) << id << " " << flags;
        }
    }
}

// Card 1159 (and 1116 as a trigger): one revival per side, the turn player first, each from
// the pair the selection stored for that side (the link's side first).
TEST_F(GroupResolveTest, Card1159OneRevivalPerSide)
{
    struct Case {
        const char* what;
        uint16_t id;
        int s;
        int sourceKind;
        bool otherGone;
        int revived[2];
    };
    const Case cases[] = {{"side 0", 1159, 0, 0, false, {1, 1}},
                          {"side 1", 1159, 1, 0, false, {1, 1}},
                          {"the other's card left", 1159, 1, 0, true, {1, 0}},
                          {"1116 as a trigger", 1116, 0, 2, false, {1, 1}},
                          {"1116 activated", 1116, 0, 0, false, {0, 0}}};
    for (const Case& c : cases) {
        ScenarioSetup setup = ScenarioSetup{}.Trap(c.id).Put({.side = c.s, .place = 5, .id = c.id});
        setup.Monster(1600).Monster(1601);
        setup.Put({.side = 0, .place = kPileGraveyard, .id = 1600})
            .Put({.side = 1, .place = kPileGraveyard, .id = 1601});
        setup.Computer(0).Computer(1);
        EffectScenario s(Table(), setup);
        const CardEntry own = Duel().Player(c.s).graveyard[0];
        CardEntry other = Duel().Player(1 - c.s).graveyard[0];
        if (c.otherGone)
            other += 1u << 24; // another serial: no longer the card chosen
        const ScenarioResult r =
            s.Call(Handler::Resolve, {.side = c.s, .place = 5, .sourceKind = c.sourceKind, .fill = [&](ChainLink& l) {
                                          l.word[3] = static_cast<uint16_t>(own);
                                          l.word[4] = static_cast<uint16_t>(own >> 16);
                                          l.word[5] = static_cast<uint16_t>(other);
                                          l.word[6] = static_cast<uint16_t>(other >> 16);
                                          l.SetTargetCount(4);
                                      }});
        ASSERT_TRUE(r.settled) << c.what << r.dump;
        EXPECT_EQ(Monsters(c.s), c.revived[0]) << c.what;
        EXPECT_EQ(Monsters(1 - c.s), c.revived[1]) << c.what;
        EXPECT_EQ(Duel().responseOptionHeader & 0xFF, 0) << c.what;
    }
}

// Cards 1108 and 1109: a human without a candidate is told so; a computer picks and goes on.
TEST_F(GroupResolveTest, DeckSearchesTellAHumanWithoutCandidates)
{
    FirstCandidatePickers pickers;
    struct Case {
        const char* what;
        uint16_t id;
        bool candidate;
        bool computer;
        int monsters;
        int hand;
    };
    const Case cases[] = {{"1108 none, human", 1108, false, false, 0, 0},
                          {"1108 computer", 1108, true, true, 1, 0},
                          {"1109 none, human", 1109, false, false, 0, 0},
                          {"1109 computer", 1109, true, true, 0, 1},
                          {"1122 none, computer", 1122, false, true, 0, 0}};
    for (const Case& c : cases) {
        ScenarioSetup setup = ScenarioSetup{}.Spell(c.id).Put({.place = 5, .id = c.id});
        // 1108 finds a monster of attribute 5 and 1500 ATK at most, 1109 a monster of frame 3.
        setup.Monster(1600, c.id == 1108 ? MonsterSpec{.atk = 1000, .attribute = 5} : MonsterSpec{.frame = 3});
        if (c.candidate)
            setup.Put({.place = kPileDeck, .id = 1600});
        if (c.computer)
            setup.Computer(0);
        EffectScenario s(Table(), setup);
        const ScenarioResult r = s.Call(Handler::Resolve, {.place = 5});
        ASSERT_TRUE(r.settled) << c.what << r.dump;
        EXPECT_EQ(Monsters(0), c.monsters) << c.what;
        EXPECT_EQ(Hand(0), c.hand) << c.what;
        // The human is shown the text alone (a popup of type 0); the computer is shown nothing.
        const bool told = !s.Answers().asked.empty() && s.Answers().asked[0].first == 0;
        EXPECT_EQ(told, !c.candidate && !c.computer) << c.what;
        if (c.candidate)
            EXPECT_EQ(Logged(r, CmdShuffleDeck, 0).size(), 1u) << c.what;
    }
}

// Cards 255, 1049 and 1535 act on the monsters of the attack as they were declared.
TEST_F(GroupResolveTest, BattleParticipants)
{
    struct Case {
        const char* what;
        uint16_t id;
        bool attackerReplaced;
        bool attacker, target; // still on the field afterwards
        int attackerHand;
    };
    const Case cases[] = {{"255 banishes both", 255, false, false, false, 0},
                          {"255 spares a replaced attacker", 255, true, true, false, 0},
                          {"1049 returns the attacker", 1049, false, false, true, 1},
                          {"1049 spares a replaced attacker", 1049, true, true, true, 0},
                          {"1535 marks the target", 1535, false, true, true, 0}};
    for (const Case& c : cases) {
        ScenarioSetup setup = ScenarioSetup{}.Trap(c.id).Put({.side = 1, .place = 5, .id = c.id});
        setup.Monster(1600).Monster(1601);
        setup.Put({.side = 0, .place = 2, .id = 1600}).Put({.side = 1, .place = 4, .id = 1601});
        EffectScenario s(Table(), setup);
        DuelState& d = Duel();
        d.duelFlags = 2;
        d.battleFlags = static_cast<uint16_t>(0 | 1 << 1 | 2 << kBattleAttackerZoneShift | 4 << kBattleTargetZoneShift);
        d.attackSnapshotAttacker = static_cast<uint8_t>(CardUidOf(d.Slot(0, 2).card) + (c.attackerReplaced ? 2 : 0));
        d.attackSnapshotTarget = CardUidOf(d.Slot(1, 4).card);
        const ScenarioResult r = s.Call(Handler::Resolve, {.side = 1, .place = 5, .fill = [&](ChainLink& l) {
                                                               if (c.id != 1535)
                                                                   l.word[2] |= 4; // 255 and 1049 act all the same
                                                           }});
        ASSERT_TRUE(r.settled) << c.what << r.dump;
        EXPECT_EQ(Occupied(0, 2), c.attacker) << c.what;
        EXPECT_EQ(Occupied(1, 4), c.target) << c.what;
        EXPECT_EQ(Hand(0), c.attackerHand) << c.what;
        if (c.id == 1535) {
            const auto mods = Logged(r, CmdAddModifier, 1);
            ASSERT_EQ(mods.size(), 1u);
            EXPECT_EQ(mods[0].b, 4 << 8 | 1);
            EXPECT_EQ(mods[0].c, 3);
        }
    }
}

// The handlers of the attacker the attack word names: side 1's 1800 ATK monster in zone 2
// attacks side 0's 1000 ATK monster in zone 1, which must stay untouched.
TEST_F(GroupResolveTest, Card1056Subject)
{
    struct Case {
        const char* what;
        uint16_t id;
        uint32_t duelFlags;
        int life[2];
        int monsters1; // side 1's monsters afterwards
        int modifiers;
    };
    const Case cases[] = {{"1056 sends the attack positions", 1056, 2, {8000, 8000}, 1, 0},
                          {"1098 gains the ATK", 1098, 2, {9800, 8000}, 3, 0},
                          {"1098 without an attack", 1098, 0, {8000, 8000}, 3, 0},
                          {"1214 burns the attacker's side", 1214, 2, {8000, 6200}, 3, 0},
                          {"1214 in the damage step", 1214, 3, {8000, 8000}, 3, 0},
                          {"1415 marks it", 1415, 0, {8000, 8000}, 3, 1}};
    for (const Case& c : cases) {
        ScenarioSetup setup = ScenarioSetup{}.Trap(c.id).Put({.place = 5, .id = c.id}).Monster(1600, {.atk = 1800});
        setup.Put({.side = 1, .place = 0, .id = 1600}).Put({.side = 1, .place = 2, .id = 1600});
        setup.Put({.side = 1, .place = 3, .id = 1600, .defence = true});
        setup.Monster(1601, {.atk = 1000}).Put({.side = 0, .place = 1, .id = 1601});
        EffectScenario s(Table(), setup);
        Duel().duelFlags = c.duelFlags;
        const ScenarioResult r = s.Call(Handler::Resolve, {.place = 5, .argument = AttackBy(1, 2, 1)});
        ASSERT_TRUE(r.settled) << c.what << r.dump;
        EXPECT_EQ(Life(0), c.life[0]) << c.what;
        EXPECT_EQ(Life(1), c.life[1]) << c.what;
        EXPECT_EQ(Monsters(1), c.monsters1) << c.what;
        EXPECT_TRUE(Occupied(0, 1)) << c.what;
        const auto mods = Logged(r, CmdAddModifier, 0);
        ASSERT_EQ(mods.size(), static_cast<size_t>(c.modifiers)) << c.what;
        if (!mods.empty())
            EXPECT_EQ(mods[0].b, ZoneKey(1, 2)) << c.what << ": on the attacker";
        if (c.id == 1214 && c.duelFlags == 2) {
            const auto cancel = Logged(r, CmdAttackCancel, 1);
            ASSERT_EQ(cancel.size(), 1u);
            EXPECT_EQ(cancel[0].a, 2);
        }
    }
}

// Cards 1028 and 1031: the spell or trap below is negated and destroyed, or the monster whose
// summon the response offer names.
TEST_F(GroupResolveTest, Card1028NegatesAndDestroys)
{
    struct Case {
        const char* what;
        uint16_t id;
        bool below;
        int optionKind;
        bool destroyed;
    };
    const Case cases[] = {{"1028 against a spell", 1028, true, 0, true},
                          {"1028 for a flip summon", 1028, false, 33, true},
                          {"1028 for another event", 1028, false, 20, false},
                          {"1031", 1031, false, 32, true}};
    for (const Case& c : cases) {
        ScenarioSetup setup = ScenarioSetup{}.Trap(c.id).Put({.place = 5, .id = c.id}).Spell(1700).Monster(1600);
        // The spell answered stands in zone 7; the summoned monster in zone 2.
        const int zone = c.below ? 7 : 2;
        setup.Put({.side = 1, .place = 7, .id = 1700}).Put({.side = 1, .place = 2, .id = 1600});
        if (c.below)
            setup.Below({.side = 1, .place = 7, .activated = true});
        EffectScenario s(Table(), setup);
        const uint32_t summoned = DuelEvent::SummonedCardWord(1, 2);
        const ScenarioResult r =
            s.Call(Handler::Resolve, {.place = 5, .optionKind = c.optionKind, .argument = c.below ? 0u : summoned});
        ASSERT_TRUE(r.settled) << c.what << r.dump;
        const auto negated = Logged(r, CmdNegateCard, 1);
        EXPECT_EQ(negated.size(), c.destroyed ? 1u : 0u) << c.what;
        if (c.destroyed) {
            EXPECT_EQ(negated[0].a, zone);
            EXPECT_EQ(negated[0].b, 1);
        }
        EXPECT_EQ(Occupied(1, zone), !c.destroyed) << c.what;
        EXPECT_TRUE(Occupied(1, c.below ? 2 : 7)) << c.what << ": nothing else";
        if (c.below)
            EXPECT_EQ(s.BelowLink()->word[2] & 0xE, 0xE) << c.what;
    }
}

// Card 650: the mode chosen at activation decides whether the named monster switches and
// whether the card attaches; a failure marks the card for the graveyard.
TEST_F(GroupResolveTest, Card650Modes)
{
    struct Case {
        const char* what;
        int mode;
        bool targetFaceUp;
        bool switched, attached;
    };
    const Case cases[] = {{"both", 0, true, true, true},
                          {"switch only", 1, true, true, false},
                          {"attach only", 2, true, false, true},
                          {"face-down target", 0, false, true, false}};
    for (const Case& c : cases) {
        ScenarioSetup setup = ScenarioSetup{}.Trap(650).Put({.place = 5, .id = 650}).Monster(1600);
        setup.Put({.side = 1, .place = 2, .id = 1600})
            .Put({.side = 0, .place = 1, .id = 1600, .faceUp = c.targetFaceUp});
        EffectScenario s(Table(), setup);
        const ScenarioResult r =
            s.Call(Handler::Resolve, {.place = 5, .argument = AttackBy(1, 2, 1), .fill = [&](ChainLink& l) {
                                          StoreZoneTarget(&l, 0, 1);
                                          l.word[5] = static_cast<uint16_t>(c.mode);
                                      }});
        ASSERT_TRUE(r.settled) << c.what << r.dump;
        EXPECT_EQ(Logged(r, CmdChangePosition, 1).size(), c.switched ? 1u : 0u) << c.what;
        EXPECT_EQ((r.link.word[2] & 8) == 0, c.attached) << c.what;
        EXPECT_EQ(Duel().Slot(0, 1).modCount > 0, c.attached) << c.what;
    }
}

// Cards 735 and 1170: the attack target leaves its zone for a spell zone and attaches to the
// attacker; with no spell zone free it is destroyed. The battle then skips its damage.
TEST_F(GroupResolveTest, Card735JoinsTheAttacker)
{
    for (bool spellZoneFree : {true, false}) {
        ScenarioSetup setup = ScenarioSetup{}.Monster(735).Monster(1600).Spell(1700);
        setup.Put({.side = 0, .place = 0, .id = 1600}).Put({.side = 1, .place = 2, .id = 735});
        if (!spellZoneFree)
            for (int zone = 5; zone <= 9; ++zone)
                setup.Put({.side = 1, .place = zone, .id = 1700});
        EffectScenario s(Table(), setup);
        Duel().battleFlags =
            static_cast<uint16_t>(1 << 1 | 0 << kBattleAttackerZoneShift | 2 << kBattleTargetZoneShift);
        const ScenarioResult r = s.Call(Handler::Resolve, {.side = 1, .place = 2});
        ASSERT_TRUE(r.settled) << r.dump;
        EXPECT_FALSE(Occupied(1, 2)) << spellZoneFree;
        EXPECT_EQ(CommandNumber(r.commands.back().code), CmdBattleSkipDamage);
        EXPECT_EQ(r.commands.back().code & 0x8000, 0);
        if (spellZoneFree) {
            EXPECT_EQ(IdAt(1, 5), 735);
            EXPECT_GT(Duel().Slot(0, 0).modCount + Duel().Slot(1, 5).modCount, 0);
        } else {
            EXPECT_EQ(Graveyard(1), 1);
        }
    }
}

// Card 969: every card of the name leaves the target side's hand, deck and extra deck.
TEST_F(GroupResolveTest, Card969EveryCopy)
{
    ScenarioSetup setup = ScenarioSetup{}.Spell(969).Put({.place = 5, .id = 969}).Monster(1600).Monster(1601);
    setup.Put({.side = 1, .place = 0, .id = 1601});
    for (uint16_t id : {1600, 1601, 1600})
        setup.Put({.side = 1, .place = kPileHand, .id = id});
    for (uint16_t id : {1600, 1601, 1600})
        setup.Put({.side = 1, .place = kPileDeck, .id = id});
    EffectScenario s(Table(), setup);
    const uint16_t named = s.Index(1600);
    const ScenarioResult r = s.Call(Handler::Resolve, {.place = 5, .fill = [&](ChainLink& l) {
                                                           StoreZoneTarget(&l, 1, 0);
                                                           l.word[4] = named;
                                                       }});
    ASSERT_TRUE(r.settled) << r.dump;
    EXPECT_EQ(Hand(1), 1);
    EXPECT_EQ(Deck(1), 1);
    EXPECT_EQ(CardIdFromIndex(CardIndexOf(Duel().Player(1).hand[0])), 1601);
    EXPECT_EQ(CardIdFromIndex(CardIndexOf(Duel().Player(1).deck[0])), 1601);
    EXPECT_EQ(Graveyard(1), 4);
    EXPECT_EQ(Logged(r, CmdShuffleDeck, 1).size(), 1u);
    EXPECT_TRUE(s.BoardIsSound());
}

// Cards 1157 and 1158: the face-down target is banished, and with it (a flip monster for
// 1157, a trap for 1158) every card of its name in both decks.
TEST_F(GroupResolveTest, Card1157BanishesTheName)
{
    struct Case {
        const char* what;
        uint16_t id;
        uint16_t target;
        int zone;
        bool everyCopy;
    };
    const Case cases[] = {{"1157, flip monster", 1157, 1330, 2, true},
                          {"1157, other monster", 1157, 1600, 2, false},
                          {"1158, trap", 1158, 1702, 6, true},
                          {"1158, monster", 1158, 1330, 2, false}};
    for (const Case& c : cases) {
        ScenarioSetup setup = ScenarioSetup{}.Trap(c.id).Put({.place = 5, .id = c.id});
        setup.Monster(1330).Monster(1600).Trap(1702).Computer(0).Computer(1);
        setup.Put({.side = 1, .place = c.zone, .id = c.target, .faceUp = false, .defence = c.zone < 5});
        setup.Put({.side = 0, .place = kPileDeck, .id = c.target}).Put({.side = 1, .place = kPileDeck, .id = c.target});
        setup.Put({.side = 1, .place = kPileDeck, .id = c.target});
        EffectScenario s(Table(), setup);
        const ScenarioResult r = s.Call(Handler::Resolve, {.place = 5, .fill = Target(1, c.zone)});
        ASSERT_TRUE(r.settled) << c.what << r.dump;
        EXPECT_FALSE(Occupied(1, c.zone)) << c.what;
        const int banished = Duel().Player(0).banishedCount + Duel().Player(1).banishedCount;
        EXPECT_EQ(banished, c.everyCopy ? 4 : 1) << c.what;
        EXPECT_EQ(Logged(r, CmdShuffleDeck).size(), c.everyCopy ? 2u : 0u) << c.what;
    }
}

// The one-call handlers of the group, each on a small board.
TEST_F(GroupResolveTest, OneCallHandlers)
{
    struct Case {
        const char* what;
        std::function<void(ScenarioSetup&)> board;
        ScenarioTarget target;
        std::function<void(const ScenarioResult&, EffectScenario&)> check;
    };
    const std::vector<Case> cases = {
        {"1112 marks its own zone",
         [](ScenarioSetup& b) { b.Monster(1112).Put({.place = 3, .id = 1112}); },
         {.place = 3},
         [](const ScenarioResult& r, EffectScenario& s) {
             const auto mods = Logged(r, CmdAddModifier, 0);
             ASSERT_EQ(mods.size(), 1u);
             EXPECT_EQ(mods[0].a, s.Index(1112));
             EXPECT_EQ(mods[0].b, 3 << 8);
             EXPECT_EQ(mods[0].c, 12);
             EXPECT_EQ(CommandNumber(r.commands.back().code), CmdStateBit9);
             EXPECT_EQ(r.commands.back().a, 3);
         }},
        {"1141 draws two as a trigger",
         [](ScenarioSetup& b) {
             b.Trap(1141).Put({.place = 6, .id = 1141}).Spell(1700);
             for (int i = 0; i < 3; ++i)
                 b.Put({.place = kPileDeck, .id = 1700});
         },
         {.place = 6, .sourceKind = 1},
         [](const ScenarioResult&, EffectScenario&) { EXPECT_EQ(Hand(0), 2); }},
        {"1141 activated draws nothing",
         [](ScenarioSetup& b) {
             b.Trap(1141).Put({.place = 6, .id = 1141}).Spell(1700).Put({.place = kPileDeck, .id = 1700});
         },
         {.place = 6},
         [](const ScenarioResult& r, EffectScenario&) { EXPECT_TRUE(r.commands.empty()); }},
        {"1150 flips and burns for the effect monsters",
         [](ScenarioSetup& b) {
             b.Spell(1150).Put({.place = 5, .id = 1150}).Monster(1600, {.frame = 1}).Monster(1601);
             b.Put({.side = 1, .place = 0, .id = 1600, .faceUp = false, .defence = true});
             b.Put({.side = 1, .place = 1, .id = 1601, .faceUp = false, .defence = true});
             b.Put({.side = 0, .place = 0, .id = 1600});
         },
         {.place = 5},
         [](const ScenarioResult&, EffectScenario&) {
             EXPECT_TRUE(Duel().Slot(1, 0).state & kSlotFaceUp);
             EXPECT_TRUE(Duel().Slot(1, 1).state & kSlotFaceUp);
             EXPECT_EQ(Life(1), 7000);
         }},
        {"1177 turns the other side's face-up monsters",
         [](ScenarioSetup& b) {
             b.Spell(1177).Put({.place = 5, .id = 1177}).Monster(1600);
             b.Put({.side = 1, .place = 0, .id = 1600}).Put({.side = 1, .place = 1, .id = 1600, .defence = true});
             b.Put({.side = 1, .place = 2, .id = 1600, .faceUp = false, .defence = true});
             b.Put({.side = 0, .place = 0, .id = 1600});
         },
         {.place = 5},
         [](const ScenarioResult& r, EffectScenario&) {
             const auto turned = Logged(r, CmdChangePosition);
             ASSERT_EQ(turned.size(), 2u);
             EXPECT_EQ(turned[0].code & 0x8000, 0x8000);
             EXPECT_EQ(turned[0].a, 0);
             EXPECT_EQ(turned[1].a, 1);
         }},
        {"1177 leaves the defenders card 328 holds",
         [](ScenarioSetup& b) {
             b.Spell(1177).Put({.place = 5, .id = 1177}).Monster(1600).Spell(328).Put({.place = 6, .id = 328});
             b.Put({.side = 1, .place = 0, .id = 1600}).Put({.side = 1, .place = 1, .id = 1600, .defence = true});
         },
         {.place = 5},
         [](const ScenarioResult& r, EffectScenario&) {
             const auto turned = Logged(r, CmdChangePosition);
             ASSERT_EQ(turned.size(), 1u);
             EXPECT_EQ(turned[0].a, 0);
         }},
        {"1179 gains the argument",
         [](ScenarioSetup& b) { b.Trap(1179).Put({.place = 5, .id = 1179}); },
         {.place = 5, .argument = 1234},
         [](const ScenarioResult&, EffectScenario&) { EXPECT_EQ(Life(0), 9234); }},
        {"1181 halves onto both targets",
         [](ScenarioSetup& b) {
             b.Spell(1181).Put({.place = 5, .id = 1181}).Monster(1600, {.atk = 1501}).Monster(1601);
             b.Put({.side = 1, .place = 2, .id = 1600}).Put({.side = 0, .place = 4, .id = 1601});
         },
         {.place = 5,
          .fill =
              [](ChainLink& l) {
                  StoreZoneTarget(&l, 1, 2);
                  StoreZoneTarget(&l, 0, 4);
              }},
         [](const ScenarioResult& r, EffectScenario&) {
             const auto mods = Logged(r, CmdAddModifier, 0);
             ASSERT_EQ(mods.size(), 2u);
             EXPECT_EQ(mods[0].a, 751 / 5 | 0x4000);
             EXPECT_EQ(mods[0].b, 2 << 8 | 1);
             EXPECT_EQ(mods[0].c, 12);
             EXPECT_EQ(mods[1].a, mods[0].a);
             EXPECT_EQ(mods[1].b, 4 << 8);
             EXPECT_EQ(mods[1].c, 0x10C);
         }},
        {"1181 with a face-down target",
         [](ScenarioSetup& b) {
             b.Spell(1181).Put({.place = 5, .id = 1181}).Monster(1600);
             b.Put({.side = 1, .place = 2, .id = 1600}).Put({.side = 0, .place = 4, .id = 1600, .faceUp = false});
         },
         {.place = 5,
          .fill =
              [](ChainLink& l) {
                  StoreZoneTarget(&l, 1, 2);
                  StoreZoneTarget(&l, 0, 4);
              }},
         [](const ScenarioResult& r, EffectScenario&) { EXPECT_TRUE(r.commands.empty()); }},
        {"1325 turns a set defender face up",
         [](ScenarioSetup& b) {
             b.Trap(1325).Put({.place = 5, .id = 1325}).Monster(1600);
             b.Put({.side = 1, .place = 2, .id = 1600, .faceUp = false, .defence = true});
         },
         {.place = 5, .fill = Target(1, 2)},
         [](const ScenarioResult& r, EffectScenario&) {
             const auto turned = Logged(r, CmdChangePosition, 1);
             ASSERT_EQ(turned.size(), 1u);
             EXPECT_EQ(turned[0].b, 1);
         }},
        {"1325 leaves a face-up defender",
         [](ScenarioSetup& b) {
             b.Trap(1325).Put({.place = 5, .id = 1325}).Monster(1600);
             b.Put({.side = 1, .place = 2, .id = 1600, .defence = true});
         },
         {.place = 5, .fill = Target(1, 2)},
         [](const ScenarioResult& r, EffectScenario&) { EXPECT_TRUE(r.commands.empty()); }},
        {"1099 adds its mark once",
         [](ScenarioSetup& b) {
             b.Trap(1099).Put({.place = 5, .id = 1099}).Monster(1600).Put({.side = 1, .place = 2, .id = 1600});
         },
         {.place = 5, .optionKind = 18, .argument = AttackBy(1, 2, 0)},
         [](const ScenarioResult& r, EffectScenario&) {
             const auto mods = Logged(r, CmdAddModifier, 0);
             ASSERT_EQ(mods.size(), 1u);
             EXPECT_EQ(mods[0].a, 5 << 8);
             EXPECT_EQ(mods[0].b, 2 << 8 | 1);
             EXPECT_EQ(mods[0].c, 6);
         }},
        {"1099 already marked",
         [](ScenarioSetup& b) {
             b.Trap(1099).Put({.place = 5, .id = 1099}).Monster(1600).Put({.side = 1, .place = 2, .id = 1600});
             b.Modifier({.side = 1, .zone = 2, .sourceSide = 0, .sourceZone = 5, .kind = 6});
         },
         {.place = 5, .optionKind = 18, .argument = AttackBy(1, 2, 0)},
         [](const ScenarioResult& r, EffectScenario&) { EXPECT_TRUE(Logged(r, CmdAddModifier).empty()); }},
        {"1099 for another event",
         [](ScenarioSetup& b) {
             b.Trap(1099).Put({.place = 5, .id = 1099}).Monster(1600).Put({.side = 1, .place = 2, .id = 1600});
         },
         {.place = 5, .optionKind = 17, .argument = AttackBy(1, 2, 0)},
         [](const ScenarioResult& r, EffectScenario&) { EXPECT_TRUE(r.commands.empty()); }},
        {"1415 refuses a side byte above 1",
         [](ScenarioSetup& b) {
             b.Trap(1415).Put({.place = 5, .id = 1415}).Monster(1600).Put({.side = 1, .place = 2, .id = 1600});
             b.Put({.side = 0, .place = 2, .id = 1600}); // what a side byte of 2 taken as its low bit would name
         },
         {.place = 5, .argument = AttackBy(0, 2, 0) | 2u}, // no battle raises it: a peer's word
         [](const ScenarioResult& r, EffectScenario&) { EXPECT_TRUE(r.commands.empty()); }},
        {"1099 refuses a zone outside the monster zones",
         [](ScenarioSetup& b) {
             b.Trap(1099).Put({.place = 5, .id = 1099}).Monster(1600).Put({.side = 1, .place = 2, .id = 1600});
         },
         {.place = 5, .optionKind = 18, .argument = AttackBy(1, 7, 2)},
         [](const ScenarioResult& r, EffectScenario&) { EXPECT_TRUE(r.commands.empty()); }},
        {"960 ends the attack",
         [](ScenarioSetup& b) { b.Trap(960).Put({.place = 5, .id = 960}); },
         {.place = 5, .argument = AttackBy(1, 3, 0)},
         [](const ScenarioResult& r, EffectScenario&) {
             const auto spent = Logged(r, CmdAttackSpent, 1);
             ASSERT_EQ(spent.size(), 1u);
             EXPECT_EQ(spent[0].a, 3);
             EXPECT_EQ(spent[0].b, 1);
             EXPECT_EQ(Logged(r, CmdBattleEnd, 0).size(), 1u);
         }},
        {"1044 ends the battle",
         [](ScenarioSetup& b) { b.Trap(1044).Put({.place = 5, .id = 1044}); },
         {.place = 5},
         [](const ScenarioResult& r, EffectScenario&) {
             ASSERT_EQ(r.commands.size(), 1u);
             EXPECT_EQ(CommandNumber(r.commands[0].code), CmdBattleEnd);
             EXPECT_EQ(r.commands[0].a, 1);
         }},
        {"950 revives the named card",
         [](ScenarioSetup& b) {
             b.Trap(950).Put({.place = 5, .id = 950}).Monster(1600).Put({.place = kPileGraveyard, .id = 1600});
         },
         {.place = 5,
          .fill =
              [](ChainLink& l) {
                  l.word[8] = static_cast<uint16_t>(CardUidOf(Duel().Player(0).graveyard[0]) | 1 << 13);
              }},
         [](const ScenarioResult&, EffectScenario&) {
             EXPECT_EQ(Graveyard(0), 0);
             EXPECT_EQ(Monsters(0), 1);
             EXPECT_EQ(Duel().Slot(0, 0).state & (kSlotFaceUp | kSlotDefence), kSlotFaceUp | kSlotDefence);
         }},
        {"950 after the card left",
         [](ScenarioSetup& b) {
             b.Trap(950).Put({.place = 5, .id = 950}).Monster(1600).Put({.place = kPileGraveyard, .id = 1600});
         },
         {.place = 5,
          .fill =
              [](ChainLink& l) { l.word[8] = static_cast<uint16_t>(CardUidOf(Duel().Player(0).graveyard[0]) + 2); }},
         [](const ScenarioResult& r, EffectScenario&) { EXPECT_TRUE(r.commands.empty()); }},
        {"1162 applies its naming in place",
         [](ScenarioSetup& b) {
             b.Trap(1162).Put({.place = 5, .id = 1162}).Monster(1600).Put({.side = 1, .place = 0, .id = 1600});
         },
         {.place = 5,
          .fill =
              [](ChainLink&) {
                  FieldSlot& own = Duel().Slot(0, 5);
                  own.modSource[0] = CardIndexOf(Duel().Slot(1, 0).card);
                  own.modKind[0] = 9;
                  own.modCount = 1;
                  Continuous::Install(); // the real routine, in the watcher recorder's place
              }},
         [](const ScenarioResult& r, EffectScenario&) { EXPECT_EQ(Logged(r, CmdAddModifier, 0).size(), 1u); }},
        {"1142 has the other side discard one more than it counted",
         [](ScenarioSetup& b) {
             b.Trap(1142).Put({.place = 5, .id = 1142}).Monster(1600).Computer(1);
             for (int i = 0; i < 5; ++i)
                 b.Put({.side = 1, .place = kPileHand, .id = 1600});
         },
         {.place = 5, .sourceKind = 1, .fill = [](ChainLink&) { Duel().Slot(0, 5).value = 2; }},
         [](const ScenarioResult&, EffectScenario&) { EXPECT_EQ(Hand(1), 2); }},
    };
    FirstFitPickers pickers;
    for (const Case& c : cases) {
        ScenarioSetup setup;
        c.board(setup);
        EffectScenario s(Table(), setup);
        ScenarioResult r = s.Call(Handler::Resolve, c.target);
        ASSERT_TRUE(r.settled) << c.what << r.dump;
        // What the last call started (a summon, a choice) runs on the engine's next steps.
        const ScenarioResult after = s.Run([] { return 1; });
        ASSERT_TRUE(after.settled) << c.what << after.dump;
        r.commands = after.commands; // every command of the scenario so far
        SCOPED_TRACE(c.what);
        c.check(r, s);
    }
}

// Card 1424: a right call marks the subject; the computer calls at random.
TEST_F(GroupResolveTest, Card1424Coin)
{
    for (bool computer : {false, true}) {
        std::set<bool> seen;
        for (uint32_t seed = 1; seen.size() < 2 && seed < 40; ++seed) {
            ScenarioSetup setup = ScenarioSetup{}.Monster(1424).Put({.place = 2, .id = 1424}).Monster(1600);
            setup.Put({.side = 1, .place = 1, .id = 1600});
            setup.human.popupAnswers = {1};
            if (computer)
                setup.Computer(0);
            EffectScenario s(Table(), setup);
            Random::Srand(seed * 0x9E3779B9u);
            const ScenarioResult r =
                s.Call(Handler::Resolve, {.place = 2, .optionKind = 18, .argument = AttackBy(1, 1, 2)});
            ASSERT_TRUE(r.settled) << r.dump;
            const auto toss = Logged(r, CmdCoinToss, 0);
            ASSERT_EQ(toss.size(), 1u);
            const bool right = toss[0].a == toss[0].b;
            seen.insert(right);
            EXPECT_EQ(toss[0].c, 2);
            EXPECT_EQ(Logged(r, CmdAddModifier, 0).size(), right ? 1u : 0u);
            EXPECT_EQ(s.Answers().asked.empty(), computer);
        }
        EXPECT_EQ(seen.size(), 2u) << computer;
    }
}

// Card 1205: each side picks a card of the other's hand, and the two change hands.
TEST_F(GroupResolveTest, Card1205Exchange)
{
    FirstFitPickers pickers;
    ScenarioSetup setup = ScenarioSetup{}.Spell(1205).Put({.place = 5, .id = 1205}).Monster(1600).Monster(1601);
    setup.Put({.side = 0, .place = kPileHand, .id = 1600}).Put({.side = 1, .place = kPileHand, .id = 1601});
    setup.Computer(0).Computer(1);
    EffectScenario s(Table(), setup);
    const ScenarioResult r = s.Call(Handler::Resolve, {.place = 5});
    ASSERT_TRUE(r.settled) << r.dump;
    const auto exchange = Logged(r, CmdHandExchange, 0);
    ASSERT_EQ(exchange.size(), 1u);
    EXPECT_EQ(exchange[0].a, r.link.word[4]);
    EXPECT_EQ(exchange[0].b, r.link.word[3]);
    EXPECT_EQ(r.handlerResults, (std::vector<int>{127, 126, 100, 0}));
}

// Phase hook 1161 end to end: the other side's set 1161 is offered in the standby phase; a
// yes queues its link, which resolves by showing a random card of the turn player's hand.
TEST_F(GroupResolveTest, Card1161FromItsPhaseHook)
{
    for (bool computer : {false, true}) {
        ScenarioSetup setup = ScenarioSetup{}.Turn(0, 1).Trap(1161).Put({.side = 1, .place = 5, .id = 1161});
        setup.Monster(1600)
            .Put({.side = 0, .place = kPileHand, .id = 1600})
            .Put({.side = 0, .place = kPileHand, .id = 1600});
        setup.human.popupAnswers = {1, 0};
        setup.localSide = 1;
        if (computer)
            setup.Computer(0).Computer(1);
        EffectScenario s(Table(), setup);
        Continuous::Install(); // the real phase hooks, in the watcher recorder's place
        const ScenarioResult r = s.Run(StandbyStep, 3000);
        ASSERT_TRUE(r.settled) << r.dump;
        if (computer) {
            // The computer declines the offer: nothing is shown.
            EXPECT_TRUE(Logged(r, CmdHandRandomPick).empty());
            continue;
        }
        ASSERT_EQ(Logged(r, CmdHandRandomPick, 0).size(), 1u);
        const auto shown = Logged(r, CmdRevealAddedCard, 0);
        ASSERT_EQ(shown.size(), 1u);
        EXPECT_EQ(shown[0].a, 1600);
        EXPECT_LT(shown[0].b, 2);
        const auto chosen = Logged(r, CmdCardChosen, 1);
        ASSERT_EQ(chosen.size(), 1u);
        EXPECT_EQ(chosen[0].b, shown[0].b << 8 | kPileHand);
    }
}

} // namespace
