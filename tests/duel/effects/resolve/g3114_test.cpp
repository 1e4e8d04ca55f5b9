#include <gtest/gtest.h>

#include "../resolve_fixture.h"

#include <array>
#include <set>
#include <tuple>
#include <vector>

#include "../continuous/continuous_fixture.h"
#include "duel/effects/effects.h"
#include "duel/effects/table/card_effect_table.h"
#include "duel/effects/targets/target_entry.h"
#include "duel/rules/engine/engine.h"
#include "duel/rules/log/duel_commands.h"
#include "duel/rules/state/card_db.h"
#include "duel/rules/state/random.h"
#include "support/effect_scenario.h"
#include "support/installed_pickers.h"

namespace {

using namespace TestSupport;

class G3114Test : public ResolveFixture {};

// Cards 468 and 1009: a face-up trap stays; a set card is shown, and only a trap is set again.
TEST_F(G3114Test, Card468LooksAtASetCardAndSparesTraps)
{
    struct Case {
        const char* what;
        bool trap;
        bool faceUp;
        bool destroyed;
    };
    const Case cases[] = {{"face-up trap", true, true, false},
                          {"face-up spell", false, true, true},
                          {"set trap", true, false, false},
                          {"set spell", false, false, true}};
    for (uint16_t id : {468, 1009})
        for (const Case& c : cases) {
            ScenarioSetup setup = ScenarioSetup{}.Spell(id).Spell(1700).Trap(1701).Put({.place = 5, .id = id});
            setup.Put({.side = 1, .place = 7, .id = static_cast<uint16_t>(c.trap ? 1701 : 1700), .faceUp = c.faceUp});
            EffectScenario s(Table(), setup);
            const ScenarioResult r = s.Call(Handler::Resolve, {.place = 5, .fill = Target(1, 7)});
            ASSERT_TRUE(r.settled) << r.dump;
            EXPECT_EQ(Occupied(1, 7), !c.destroyed) << id << " " << c.what;
            const DuelLogEntry* wait = Find(r, CmdWaitFrames);
            EXPECT_EQ(wait != nullptr, !c.faceUp) << id << " " << c.what;
            if (wait) {
                EXPECT_EQ(wait->a, 15);
                EXPECT_EQ(SideOf(*wait), 1) << "the wait is the target side's";
            }
            if (!c.destroyed)
                EXPECT_EQ(FaceUp(1, 7), c.faceUp) << id << " " << c.what;
            EXPECT_TRUE(s.BoardIsSound()) << c.what;
        }
}

// Card 119's family: 1023 and 1211 meet a set 1201 and are negated; the others destroy it.
TEST_F(G3114Test, Card119FamilyAndTheGuardOf1201)
{
    for (uint16_t id : {119, 500, 1023, 1079, 1211, 1301}) {
        ScenarioSetup setup = ScenarioSetup{}.Spell(id).Monster(1201).Put({.place = 5, .id = id});
        setup.Put({.side = 1, .place = 2, .id = 1201, .faceUp = false, .defence = true});
        EffectScenario s(Table(), setup);
        const ScenarioResult r = s.Call(Handler::Resolve, {.place = 5, .fill = Target(1, 2)});
        ASSERT_TRUE(r.settled) << r.dump;
        const bool guarded = id == 1023 || id == 1211;
        EXPECT_EQ(Occupied(1, 2), guarded) << id;
        EXPECT_EQ((r.link.word[2] & 4) != 0, guarded) << id;
        EXPECT_TRUE(s.BoardIsSound()) << id;
    }
}

// A target that left (or was replaced) is skipped by every single-target handler.
TEST_F(G3114Test, ATargetNoLongerInPlaceIsSkipped)
{
    for (uint16_t id : {468, 499, 119, 94, 579, 640, 729, 730, 742, 939, 1451}) {
        ScenarioSetup setup = ScenarioSetup{}.Spell(id).Monster(1600, {.atk = 1800}).Put({.place = 5, .id = id});
        setup.Put({.side = 1, .place = 2, .id = 1600, .faceUp = id != 579});
        EffectScenario s(Table(), setup);
        const ScenarioResult r = s.Call(Handler::Resolve, {.place = 5, .fill = [](ChainLink& link) {
                                                               StoreZoneTarget(&link, 1, 2);
                                                               link.word[3] ^= 0x0200; // another card's uid
                                                           }});
        ASSERT_TRUE(r.settled) << r.dump;
        EXPECT_TRUE(Occupied(1, 2)) << id;
        EXPECT_EQ(Life(0) + Life(1), 16000) << id;
        // Only 730 marks its own zone before it looks at the target.
        std::vector<int> expected;
        if (id == 730)
            expected = {CmdStateBit9};
        EXPECT_EQ(Numbers(r), expected) << id;
    }
}

// Card 582: the 347s of the other side go, and the modifier tells whose turn it was.
TEST_F(G3114Test, Card582SweepsThe347sAndMarksTheTurn)
{
    struct Case {
        const char* what;
        int turnPlayer;
        int phase;
        bool any347;
        int e;
    };
    const Case cases[] = {{"other's turn", 1, 2, true, 1},
                          {"own second main", 0, 4, true, 2},
                          {"own first main", 0, 2, true, 0},
                          {"no 347", 1, 2, false, -1}};
    for (const Case& c : cases) {
        ScenarioSetup setup = ScenarioSetup{}.Trap(582).Spell(347).Spell(1700).Put({.place = 5, .id = 582});
        setup.Put({.side = 1, .place = 8, .id = 1700}).Turn(c.turnPlayer, c.phase);
        if (c.any347)
            setup.Put({.side = 1, .place = 6, .id = 347}).Put({.side = 1, .place = 9, .id = 347});
        setup.Put({.side = 0, .place = 7, .id = 347}); // its own side's copy stays
        EffectScenario s(Table(), setup);
        const ScenarioResult r = s.Call(Handler::Resolve, {.place = 5});
        ASSERT_TRUE(r.settled) << r.dump;
        EXPECT_FALSE(Occupied(1, 6)) << c.what;
        EXPECT_TRUE(Occupied(1, 8)) << c.what;
        EXPECT_TRUE(Occupied(0, 7)) << c.what;
        const FieldSlot& side = Duel().Slot(0, kSideSlot);
        if (c.e < 0) {
            EXPECT_EQ(side.modCount, 0) << c.what;
            continue;
        }
        ASSERT_EQ(side.modCount, 1) << c.what;
        EXPECT_EQ(side.modKind[0], 3 | c.e << 4) << c.what;
    }
}

// Card 590: one discard per call, own hand first, then both draw five inside one batch.
TEST_F(G3114Test, Card590EmptiesBothHandsThenDrawsFiveEach)
{
    for (int handCards : {0, 2}) {
        ScenarioSetup setup = ScenarioSetup{}.Spell(590).Monster(1600).Put({.place = 5, .id = 590});
        for (int side = 0; side < 2; ++side) {
            for (int i = 0; i < 6; ++i)
                setup.Put({.side = side, .place = kPileDeck, .id = 1600});
            for (int i = 0; i < handCards - side; ++i)
                setup.Put({.side = side, .place = kPileHand, .id = 1600});
        }
        EffectScenario s(Table(), setup);
        const ScenarioResult r = s.Call(Handler::Resolve, {.place = 5});
        ASSERT_TRUE(r.settled) << r.dump;
        std::vector<int> steps(static_cast<size_t>(handCards), 128);
        steps.push_back(127);
        for (int i = 0; i < handCards - 1; ++i)
            steps.push_back(127);
        for (int step : {126, 125, 124, 0})
            steps.push_back(step);
        EXPECT_EQ(r.handlerResults, steps) << handCards;
        EXPECT_EQ(Hand(0), 5);
        EXPECT_EQ(Hand(1), 5);
        EXPECT_EQ(Graveyard(0), handCards);
        EXPECT_EQ(Graveyard(1), handCards ? handCards - 1 : 0);
        EXPECT_EQ(Duel().responseOptionHeader & 0xFF, 0) << "the batch is closed";
        EXPECT_TRUE(s.BoardIsSound());
    }
}

// Card 660's line is 1500 ATK itself, on the field face up or set and in the hand: 1500 goes,
// 1499 stays.
TEST_F(G3114Test, Card660TakesExactly1500)
{
    ScenarioSetup setup = ScenarioSetup{}.Spell(660).Put({.place = 5, .id = 660});
    setup.Monster(1600, {.atk = 1500}).Monster(1601, {.atk = 1499});
    setup.Put({.side = 1, .place = 0, .id = 1600}).Put({.side = 1, .place = 1, .id = 1601});
    setup.Put({.side = 1, .place = 2, .id = 1600, .faceUp = false, .defence = true});
    setup.Put({.side = 1, .place = 3, .id = 1601, .faceUp = false, .defence = true});
    setup.Put({.side = 1, .place = kPileHand, .id = 1600}).Put({.side = 1, .place = kPileHand, .id = 1601});
    EffectScenario s(Table(), setup);
    const ScenarioResult r = s.Call(Handler::Resolve, {.place = 5});
    ASSERT_TRUE(r.settled) << r.dump;
    EXPECT_EQ((std::vector<bool>{Occupied(1, 0), Occupied(1, 1), Occupied(1, 2), Occupied(1, 3)}),
              (std::vector<bool>{false, true, false, true}));
    ASSERT_EQ(Hand(1), 1);
    EXPECT_EQ(CardIdFromIndex(CardIndexOf(Duel().PileSlotAddress(1, kPileHand, 0))), 1601);
    EXPECT_TRUE(s.BoardIsSound());
}

// Card 660: current ATK decides for face-up monsters, base ATK for set ones; in the hand a
// monster of 1500 or more goes and the hand closes up over it.
TEST_F(G3114Test, Card660RevealsTheFieldThenTheHand)
{
    ScenarioSetup setup = ScenarioSetup{}.Spell(660).Spell(1700).Put({.place = 5, .id = 660});
    setup.Monster(1600, {.atk = 1400}).Monster(1601, {.atk = 2000}).Monster(1602, {.atk = 1000});
    setup.Monster(1603, {.atk = 1600});
    // A set 1400 stays; a face-up 1600 goes; a face-up 1400 stays.
    setup.Put({.side = 1, .place = 0, .id = 1600, .faceUp = false, .defence = true});
    setup.Put({.side = 1, .place = 1, .id = 1603});
    setup.Put({.side = 1, .place = 3, .id = 1600});
    setup.Put({.side = 1, .place = kPileHand, .id = 1601}).Put({.side = 1, .place = kPileHand, .id = 1700});
    setup.Put({.side = 1, .place = kPileHand, .id = 1602});
    EffectScenario s(Table(), setup);
    const ScenarioResult r = s.Call(Handler::Resolve, {.place = 5});
    ASSERT_TRUE(r.settled) << r.dump;
    EXPECT_EQ(r.handlerResults, (std::vector<int>{127, 127, 127, 127, 126, 0}));
    EXPECT_TRUE(Occupied(1, 0));
    EXPECT_FALSE(FaceUp(1, 0)) << "set again";
    EXPECT_FALSE(Occupied(1, 1));
    EXPECT_TRUE(Occupied(1, 3));
    ASSERT_EQ(Hand(1), 2);
    EXPECT_EQ(CardIdFromIndex(CardIndexOf(Duel().PileSlotAddress(1, kPileHand, 0))), 1700);
    EXPECT_EQ(CardIdFromIndex(CardIndexOf(Duel().PileSlotAddress(1, kPileHand, 1))), 1602);
    // Each hand card shown with its index at the time.
    const std::vector<DuelLogEntry> shown = All(r, CmdRevealAddedCard);
    ASSERT_EQ(shown.size(), 3u);
    EXPECT_EQ(shown[0].a, 1601);
    EXPECT_EQ(shown[0].b, 0);
    EXPECT_EQ(shown[1].a, 1700);
    EXPECT_EQ(shown[1].b, 0);
    EXPECT_EQ(shown[2].a, 1602);
    EXPECT_EQ(shown[2].b, 1);
    // Three monsters blinked, the set one waited on for 30 frames.
    EXPECT_EQ(All(r, CmdCardChosen).size(), 3u);
    const DuelLogEntry* wait = Find(r, CmdWaitFrames);
    ASSERT_NE(wait, nullptr);
    EXPECT_EQ(wait->a, 30);
    const FieldSlot& side = Duel().Slot(1, kSideSlot);
    ASSERT_EQ(side.modCount, 1);
    EXPECT_EQ(side.modKind[0], 83) << "side 1 is not the turn player";
    EXPECT_TRUE(s.BoardIsSound());
}

// Card 684: a set 461 runs its own resolve in place (3000 life points for its side), then is
// destroyed with DEF below 2001 or set again; another monster is flipped with its trigger.
TEST_F(G3114Test, Card684FlipsAndTestsTheDefence)
{
    struct Case {
        uint16_t id;
        int def;
        bool destroyed;
        int gained;
    };
    const Case cases[] = {{461, 2000, true, 3000}, {461, 2100, false, 3000}, {1600, 1500, true, 0}};
    for (const Case& c : cases) {
        ScenarioSetup setup = ScenarioSetup{}.Trap(684).Put({.place = 5, .id = 684});
        setup.Monster(c.id, {.def = c.def}).Put({.side = 1, .place = 3, .id = c.id, .faceUp = false, .defence = true});
        EffectScenario s(Table(), setup);
        const ScenarioResult r = s.Call(Handler::Resolve, {.place = 5, .fill = Target(1, 3)});
        ASSERT_TRUE(r.settled) << r.dump;
        EXPECT_EQ(r.handlerResults, (std::vector<int>{127, 126, 1, 0})) << c.id << " " << c.def;
        EXPECT_EQ(Life(1), 8000 + c.gained) << c.id << " " << c.def;
        EXPECT_EQ(Occupied(1, 3), !c.destroyed) << c.id << " " << c.def;
        if (!c.destroyed)
            EXPECT_FALSE(FaceUp(1, 3)) << "set again";
        const DuelLogEntry* wait = Find(r, CmdWaitFrames);
        ASSERT_NE(wait, nullptr);
        EXPECT_EQ(wait->a, 15);
        EXPECT_TRUE(s.BoardIsSound()) << c.id;
    }
}

// Card 684 only takes a set monster in defence position.
TEST_F(G3114Test, Card684NeedsASetDefender)
{
    for (bool faceUp : {true, false}) {
        ScenarioSetup setup = ScenarioSetup{}.Trap(684).Put({.place = 5, .id = 684}).Monster(1600);
        setup.Put({.side = 1, .place = 3, .id = 1600, .faceUp = faceUp, .defence = faceUp});
        EffectScenario s(Table(), setup);
        const ScenarioResult r = s.Call(Handler::Resolve, {.place = 5, .fill = Target(1, 3)});
        EXPECT_EQ(r.handlerResults, std::vector<int>{0});
        EXPECT_TRUE(r.commands.empty());
    }
}

// Card 742: three tosses; two zeros destroy; command 225 carries the bits of the ones.
TEST_F(G3114Test, Card742ThreeTosses)
{
    std::set<bool> seen;
    for (uint32_t seed = 1; seen.size() < 2 && seed < 60; ++seed) {
        ScenarioSetup setup = ScenarioSetup{}.Spell(742).Monster(1600).Put({.place = 6, .id = 742});
        setup.Put({.side = 1, .place = 2, .id = 1600});
        EffectScenario s(Table(), setup);
        Random::Srand(seed * 0x9E3779B9u);
        std::vector<int> tosses;
        {
            Random::Srand(seed * 0x9E3779B9u);
            for (int i = 0; i < 3; ++i)
                tosses.push_back(Random::Below(2));
            Random::Srand(seed * 0x9E3779B9u);
        }
        const ScenarioResult r = s.Call(Handler::Resolve, {.place = 6, .fill = Target(1, 2)});
        ASSERT_TRUE(r.settled) << r.dump;
        const DuelLogEntry* toss = Find(r, CmdCoinTossMulti);
        ASSERT_NE(toss, nullptr);
        const int bits = tosses[0] | tosses[1] << 1 | tosses[2] << 2;
        EXPECT_EQ(toss->a, 0);
        EXPECT_EQ(toss->b, bits);
        EXPECT_EQ(toss->c, 6);
        const int zeros = 3 - tosses[0] - tosses[1] - tosses[2];
        EXPECT_EQ(Occupied(1, 2), zeros < 2) << bits;
        seen.insert(zeros >= 2);
        EXPECT_EQ(Numbers(r).back(), CmdStateBit9);
    }
    EXPECT_EQ(seen.size(), 2u);
}

// Cards 751, 1033, 1154, 1537: the other side's zones 5-10 first, then its own; never itself
// nor a 1539; the closing command by card.
TEST_F(G3114Test, Card751ScansTheOtherSideFirst)
{
    struct Case {
        uint16_t id;
        int closing;
        bool traps; // the trap kind matches, else the spell kind
    };
    for (const Case& c : {Case{751, CmdDuelFlagSwitch25, true}, Case{1033, CmdDuelFlagSwitch25, true},
                          Case{1154, CmdDuelFlagSwitch26, false}}) {
        ScenarioSetup setup = ScenarioSetup{}.Trap(c.id).Trap(1701).Trap(1539).Spell(1700);
        if (c.id == 1154)
            setup.cards[0] = {c.id, ScenarioCard::Kind::Spell, {}, 0};
        const uint16_t match = c.traps ? 1701 : 1700, other = c.traps ? 1700 : 1701;
        setup.Put({.place = 6, .id = c.id}).Put({.place = 8, .id = match}).Put({.place = 9, .id = other});
        setup.Put({.side = 1, .place = 5, .id = 1539}).Put({.side = 1, .place = 7, .id = match});
        setup.Put({.side = 1, .place = 9, .id = match, .faceUp = false});
        EffectScenario s(Table(), setup);
        const ScenarioResult r = s.Call(Handler::Resolve, {.place = 6});
        ASSERT_TRUE(r.settled) << r.dump;
        std::vector<std::pair<int, int>> negated;
        for (const DuelLogEntry& e : All(r, CmdNegateCard))
            negated.push_back({SideOf(e), e.a});
        EXPECT_EQ(negated, (std::vector<std::pair<int, int>>{{1, 7}, {0, 8}})) << c.id;
        ASSERT_FALSE(r.commands.empty());
        EXPECT_EQ(CommandNumber(r.commands.back().code), c.closing) << c.id;
        EXPECT_EQ(r.commands.back().a, 1);
        // Two sides of six zones, two steps each, and the steps around them.
        EXPECT_EQ(r.handlerResults.size(), 1u + 2 * (1 + 12) + 1);
    }
}

// Card 845: three free zones and one each of 737, 756, 800 in the graveyard, else nothing.
TEST_F(G3114Test, Card845NeedsThreeZonesAndTheTrio)
{
    for (int occupied : {2, 3}) {
        ScenarioSetup setup = ScenarioSetup{}.Spell(845).Put({.place = 5, .id = 845});
        setup.Monster(737).Monster(756).Monster(800).Monster(1600);
        for (uint16_t id : {737, 756, 800})
            setup.Put({.place = kPileGraveyard, .id = id});
        for (int zone = 0; zone < occupied; ++zone)
            setup.Put({.place = zone, .id = 1600});
        EffectScenario s(Table(), setup);
        const ScenarioResult r = s.Call(Handler::Resolve, {.place = 5});
        ASSERT_TRUE(r.settled) << r.dump;
        if (occupied == 3) {
            EXPECT_EQ(r.handlerResults, std::vector<int>{0});
            EXPECT_EQ(Graveyard(0), 3);
            continue;
        }
        EXPECT_EQ(r.handlerResults, (std::vector<int>{127, 127, 126, 0}));
        EXPECT_EQ(Graveyard(0), 0);
        EXPECT_EQ(Duel().CountMonsters(0), 5);
        EXPECT_TRUE(s.BoardIsSound());
    }
}

// Cards 685 and 1001: the highest (lowest) ATK among the other side's monsters goes; a
// computer owner facing a tie takes the lower zone.
TEST_F(G3114Test, Card685TakesTheBestAndTheLowerZoneOnATie)
{
    struct Case {
        uint16_t id;
        int atk[3]; // zones 1, 2, 4 of side 1
        int gone;
    };
    const Case cases[] = {{685, {1200, 1800, 1800}, 2}, {685, {2500, 1800, 1800}, 1}, {1001, {1200, 1800, 1200}, 1}};
    for (const Case& c : cases) {
        ScenarioSetup setup = ScenarioSetup{}.Spell(c.id).Put({.place = 5, .id = c.id}).Computer(0);
        const int zones[3] = {1, 2, 4};
        for (int i = 0; i < 3; ++i) {
            const uint16_t id = static_cast<uint16_t>(1600 + i);
            setup.Monster(id, {.atk = c.atk[i]}).Put({.side = 1, .place = zones[i], .id = id});
        }
        EffectScenario s(Table(), setup);
        const ScenarioResult r = s.Call(Handler::Resolve, {.place = 5});
        ASSERT_TRUE(r.settled) << r.dump;
        EXPECT_EQ(r.handlerResults, std::vector<int>{0});
        for (int zone : zones)
            EXPECT_EQ(Occupied(1, zone), zone != c.gone) << c.id << " zone " << zone;
    }
}

// Card 685 for a human facing a tie: the pointer must rest on one of the tied monsters.
TEST_F(G3114Test, Card685HumanPicksAmongTheTied)
{
    ScenarioSetup setup = ScenarioSetup{}.Spell(685).Put({.place = 5, .id = 685});
    setup.Monster(1600, {.atk = 1800}).Monster(1601, {.atk = 1200});
    setup.Put({.side = 1, .place = 1, .id = 1600}).Put({.side = 1, .place = 2, .id = 1601});
    setup.Put({.side = 1, .place = 3, .id = 1600});
    // A confirm over the weaker monster is refused; the one over zone 3 is taken.
    setup.human.pointer = {{.side = 1, .pile = kPileMonster, .index = 2, .confirm = true},
                           {.side = 1, .pile = kPileMonster, .index = 2, .confirm = true},
                           {.side = 1, .pile = kPileMonster, .index = 3, .confirm = true}};
    EffectScenario s(Table(), setup);
    const ScenarioResult r = s.Call(Handler::Resolve, {.place = 5});
    ASSERT_TRUE(r.settled) << r.dump;
    EXPECT_EQ(r.handlerResults.front(), 127);
    EXPECT_EQ(r.handlerResults.back(), 0);
    EXPECT_TRUE(Occupied(1, 1));
    EXPECT_TRUE(Occupied(1, 2));
    EXPECT_FALSE(Occupied(1, 3));
    const DuelLogEntry* chosen = Find(r, CmdCardChosen);
    ASSERT_NE(chosen, nullptr);
    EXPECT_EQ(chosen->a, 1);
    EXPECT_EQ(chosen->b, 3 << 8 | kPileMonster);
}

// Card 968: the discard count is the cards drawn less one.
TEST_F(G3114Test, Card968DiscardsOneFewerThanDrawn)
{
    FirstFitPickers pickers;
    for (int deck : {5, 2}) {
        ScenarioSetup setup = ScenarioSetup{}.Spell(968).Monster(1600).Put({.place = 5, .id = 968}).Computer(1);
        for (int i = 0; i < deck; ++i)
            setup.Put({.side = 1, .place = kPileDeck, .id = 1600});
        setup.Put({.side = 1, .place = kPileHand, .id = 1600});
        EffectScenario s(Table(), setup);
        const ScenarioResult r =
            s.Call(Handler::Resolve, {.place = 5, .fill = [](ChainLink& link) { StoreTarget(&link, 1); }});
        ASSERT_TRUE(r.settled) << r.dump;
        const int drawn = deck < 3 ? deck : 3;
        EXPECT_EQ(Graveyard(1), drawn - 1) << deck;
        EXPECT_EQ(Hand(1), 1 + drawn - (drawn - 1)) << deck;
    }
}

// Card 640 swaps its own card with the target after marking both.
TEST_F(G3114Test, Card640SwapsTheTwoCards)
{
    ScenarioSetup setup = ScenarioSetup{}.Monster(640).Monster(1600).Put({.place = 2, .id = 640});
    setup.Put({.side = 1, .place = 4, .id = 1600});
    EffectScenario s(Table(), setup);
    const ScenarioResult r = s.Call(Handler::Resolve, {.place = 2, .fill = Target(1, 4)});
    ASSERT_TRUE(r.settled) << r.dump;
    EXPECT_EQ(IdAt(0, 2), 1600);
    EXPECT_EQ(IdAt(1, 4), 640);
    EXPECT_TRUE(s.BoardIsSound());
}

// A second swap by 640 replaces the marks of the first: each card holds one mark of 640.
TEST_F(G3114Test, Card640ReplacesItsEarlierMarks)
{
    ScenarioSetup setup = ScenarioSetup{}.Monster(640).Monster(1600).Put({.place = 2, .id = 640});
    setup.Put({.side = 1, .place = 4, .id = 1600});
    EffectScenario s(Table(), setup);
    for (const auto& [side, zone, other] : {std::tuple{0, 2, 1}, std::tuple{1, 4, 0}}) {
        FieldSlot& slot = Duel().Slot(side, zone);
        slot.modSource[slot.modCount] = s.Index(640);
        slot.modKind[slot.modCount++] = ModifierKindWord(13, other);
    }
    const ScenarioResult r = s.Call(Handler::Resolve, {.place = 2, .fill = Target(1, 4)});
    ASSERT_TRUE(r.settled) << r.dump;
    auto marks = [&s](int side, int zone) {
        const FieldSlot& slot = Duel().Slot(side, zone);
        int n = 0;
        for (int i = 0; i < slot.modCount; ++i)
            n += slot.modSource[i] == s.Index(640);
        return n;
    };
    EXPECT_EQ(marks(0, 2), 1);
    EXPECT_EQ(marks(1, 4), 1);
    // The screen is told of both marks taken off, each at its own side's zone.
    std::vector<std::pair<int, int>> removed;
    for (const DuelLogEntry& e : r.commands)
        if (CommandNumber(e.code) == CmdRemoveModifier)
            removed.push_back({CommandPlayer(e.code), e.b});
    EXPECT_EQ(removed, (std::vector<std::pair<int, int>>{{0, ZoneKey(0, 2)}, {1, ZoneKey(1, 4)}}));
    EXPECT_TRUE(s.BoardIsSound());
}

// Card 731 acts only in its controller's standby phase: every own monster goes and the other
// side takes half their ATK, rounded up.
TEST_F(G3114Test, Card731InTheStandbyPhase)
{
    for (int phase : {1, 2}) {
        ScenarioSetup setup = ScenarioSetup{}.Spell(731).Put({.place = 5, .id = 731}).Turn(0, phase);
        setup.Monster(1600, {.atk = 1010}).Monster(1601, {.atk = 1500});
        setup.Put({.place = 0, .id = 1600}).Put({.place = 3, .id = 1601}).Put({.side = 1, .place = 0, .id = 1600});
        EffectScenario s(Table(), setup);
        const ScenarioResult r = s.Call(Handler::Resolve, {.place = 5});
        ASSERT_TRUE(r.settled) << r.dump;
        EXPECT_EQ(Duel().CountMonsters(0), phase == 1 ? 0 : 2);
        EXPECT_EQ(Duel().CountMonsters(1), 1);
        EXPECT_EQ(Life(1), phase == 1 ? 8000 - 1255 : 8000);
        EXPECT_EQ(Find(r, CmdStateBit9) != nullptr, phase != 1);
    }
}

// Card 939 hurts both players by the target's ATK; 1451 marks its side instead.
TEST_F(G3114Test, Card939DamagesBothPlayers)
{
    for (uint16_t id : {939, 1451}) {
        ScenarioSetup setup = ScenarioSetup{}.Spell(id).Monster(1600, {.atk = 1700}).Put({.place = 5, .id = id});
        setup.Put({.side = 1, .place = 1, .id = 1600});
        EffectScenario s(Table(), setup);
        const ScenarioResult r = s.Call(Handler::Resolve, {.place = 5, .fill = Target(1, 1)});
        ASSERT_TRUE(r.settled) << r.dump;
        EXPECT_FALSE(Occupied(1, 1)) << id;
        EXPECT_EQ(Life(1), id == 939 ? 8000 - 1700 : 8000) << id;
        const std::vector<DuelLogEntry> losses = All(r, CmdLoseLifePoints);
        if (id == 939) {
            ASSERT_EQ(losses.size(), 2u);
            EXPECT_EQ(SideOf(losses[1]), 0);
            EXPECT_EQ(losses[1].a, 1700);
            EXPECT_EQ(losses[1].b, 1);
        } else {
            EXPECT_NE(Duel().SideFlags(0) & 2u, 0u);
        }
    }
}

// Card 730 takes the target into its own spell zone, or sends it to the graveyard when it has
// no room.
TEST_F(G3114Test, Card730TakesTheTargetOrSendsIt)
{
    for (bool room : {true, false}) {
        ScenarioSetup setup = ScenarioSetup{}.Trap(730).Spell(1700).Put({.place = 5, .id = 730});
        setup.Put({.side = 1, .place = 6, .id = 1700});
        if (!room)
            for (int zone = 6; zone <= 9; ++zone)
                setup.Put({.place = zone, .id = 1700});
        EffectScenario s(Table(), setup);
        const ScenarioResult r = s.Call(Handler::Resolve, {.place = 5, .fill = Target(1, 6)});
        ASSERT_TRUE(r.settled) << r.dump;
        EXPECT_EQ(Numbers(r).front(), CmdStateBit9);
        EXPECT_FALSE(Occupied(1, 6)) << room;
        EXPECT_EQ(Graveyard(1), room ? 0 : 1) << room;
        if (room)
            EXPECT_EQ(IdAt(0, 6), 1700);
        EXPECT_TRUE(s.BoardIsSound()) << room;
    }
}

// The handlers that only a human's pointer can finish end at once for a computer side.
TEST_F(G3114Test, PointerOnlyHandlersEndForAComputer)
{
    for (uint16_t id : {496, 966}) {
        ScenarioSetup setup = ScenarioSetup{}.Spell(id).Monster(1600).Put({.place = 5, .id = id}).Computer(0);
        setup.Put({.place = kPileHand, .id = 1600}).Put({.place = kPileHand, .id = 1600});
        EffectScenario s(Table(), setup);
        const ScenarioResult r = s.Call(Handler::Resolve, {.place = 5});
        ASSERT_TRUE(r.settled) << r.dump;
        EXPECT_EQ(r.handlerResults, std::vector<int>{0}) << id;
        EXPECT_TRUE(s.Answers().asked.empty()) << id;
        EXPECT_EQ(Duel().responseOptionHeader & 0xFF, 0) << id;
    }
}

// Card 496: each confirmed hand card goes to the bottom of the deck and the question comes
// again; a no ends it.
TEST_F(G3114Test, Card496ReturnsHandCardsUntilNo)
{
    ScenarioSetup setup = ScenarioSetup{}.Spell(496).Monster(1600).Monster(1601).Put({.place = 5, .id = 496});
    setup.Put({.place = kPileHand, .id = 1600}).Put({.place = kPileHand, .id = 1601});
    setup.Put({.place = kPileDeck, .id = 1600});
    setup.human.popupAnswers = {1, 0};
    setup.human.pointer = {{.side = 0, .pile = kPileHand, .index = 1, .confirm = true}};
    EffectScenario s(Table(), setup);
    const ScenarioResult r = s.Call(Handler::Resolve, {.place = 5});
    ASSERT_TRUE(r.settled) << r.dump;
    EXPECT_EQ(Hand(0), 1);
    EXPECT_EQ(Deck(0), 2);
    EXPECT_EQ(CardIdFromIndex(CardIndexOf(Duel().PileSlotAddress(0, kPileDeck, 1))), 1601) << "at the bottom";
    EXPECT_EQ(s.Answers().asked.size(), 2u);
    EXPECT_TRUE(s.BoardIsSound());
}

// Card 689 answers a link of the other side that would remove a trap: the set trap is shown to
// its side and set again, 689 goes, and the link below is marked protected.
TEST_F(G3114Test, Card689ProtectsATrapFromTheLinkBelow)
{
    struct Case {
        const char* what;
        uint16_t belowId;
        int belowSide;
        std::vector<std::pair<int, int>> targets; // side, zone of the link below
        int peeks;
        bool marked;
        bool spent; // 689 went to the graveyard
    };
    const Case cases[] = {
        {"83 at a set trap", 83, 1, {{0, 7}}, 1, true, true},
        {"83 at a face-up trap", 83, 1, {{0, 8}}, 0, true, true},
        {"1545 at a set spell", 1545, 1, {{0, 9}}, 0, true, false},
        {"83 at 689 itself", 83, 1, {{0, 5}}, 0, false, false},
        {"83 at an empty zone", 83, 1, {{0, 6}}, 0, false, false},
        {"83 of its own side", 83, 0, {{0, 7}}, 0, false, false},
        {"585 at two cards", 585, 1, {{0, 7}, {0, 9}}, 1, true, false},
        {"671 at the own side", 671, 1, {}, 1, true, false},
        {"another card", 1702, 1, {{0, 7}}, 0, false, false},
    };
    for (const Case& c : cases) {
        ScenarioSetup setup = ScenarioSetup{}.Trap(689).Trap(1701).Spell(1700).Spell(c.belowId);
        setup.Put({.place = 5, .id = 689}).Put({.place = 7, .id = 1701, .faceUp = false});
        setup.Put({.place = 8, .id = 1701}).Put({.place = 9, .id = 1700, .faceUp = false});
        setup.Put({.side = c.belowSide, .place = 6 + 4 * c.belowSide, .id = c.belowId});
        setup.Below({.side = c.belowSide, .place = 6 + 4 * c.belowSide, .activated = true});
        EffectScenario s(Table(), setup);
        ChainLink* below = s.EditBelowLink();
        ASSERT_NE(below, nullptr) << c.what;
        for (const auto& [side, zone] : c.targets)
            StoreZoneTarget(below, side, zone);
        const uint16_t belowBefore = below->word[2];
        const ScenarioResult r = s.Call(Handler::Resolve, {.place = 5});
        ASSERT_TRUE(r.settled) << r.dump;
        EXPECT_EQ(r.handlerResults, std::vector<int>{0}) << c.what;
        const std::vector<DuelLogEntry> waits = All(r, CmdWaitFrames);
        EXPECT_EQ(static_cast<int>(waits.size()), c.peeks) << c.what;
        for (const DuelLogEntry& w : waits)
            EXPECT_EQ(SideOf(w), 0) << c.what << ": shown to 689's side";
        EXPECT_FALSE(FaceUp(0, 7)) << c.what << ": set again";
        EXPECT_EQ(Occupied(0, 5), !c.spent) << c.what;
        // Only the protected mark changes on the link below.
        EXPECT_EQ(below->word[2], belowBefore | (c.marked ? 0x10 : 0)) << c.what;
        EXPECT_TRUE(s.BoardIsSound()) << c.what;
    }
}

// Card 945 for a computer: its monster from the attack target's zone on is set, two cards come
// from the deck face down, and the set monsters are shuffled.
TEST_F(G3114Test, Card945ComputerSetsAndSummonsTwo)
{
    FirstCandidatePickers pickers;
    ScenarioSetup setup = ScenarioSetup{}.Trap(945).Monster(1600).Spell(1700).Put({.place = 5, .id = 945});
    setup.Put({.place = 3, .id = 1600}).Put({.side = 1, .place = 0, .id = 1600}).Turn(1, 3).Computer(0);
    for (int i = 0; i < 3; ++i)
        setup.Put({.place = kPileDeck, .id = 1700});
    EffectScenario s(Table(), setup);
    Duel().battleFlags = 1 << 11; // the attack target's zone: 1, empty; the walk goes on to 3
    const ScenarioResult r = s.Call(Handler::Resolve, {.place = 5});
    ASSERT_TRUE(r.settled) << r.dump;
    EXPECT_EQ(r.handlerResults, (std::vector<int>{124, 123, 123, 123, 122, 121, 120, 0}));
    const DuelLogEntry* chosen = Find(r, CmdCardChosen);
    ASSERT_NE(chosen, nullptr);
    EXPECT_EQ(chosen->b, 3 << 8);
    EXPECT_EQ(r.link.word[3], 3 << 8);
    EXPECT_EQ(r.link.word[4], 0 << 8);
    EXPECT_EQ(r.link.word[5], 1 << 8);
    EXPECT_EQ(Deck(0), 1);
    EXPECT_EQ(Duel().CountMonsters(0), 3);
    for (int zone : {0, 1, 3})
        EXPECT_FALSE(FaceUp(0, zone)) << zone;
    EXPECT_EQ(Numbers(r).back(), CmdShuffleDeck);
    EXPECT_TRUE(s.BoardIsSound());
}

// Card 945's computer walk over the zones ends when no zone is accepted, instead of looping.
TEST_F(G3114Test, Card945WalkEndsWhenNoZoneIsAccepted)
{
    const CardEffectRecord* real = nullptr;
    for (const CardEffectRecord& rec : Table())
        if (rec.card == 945)
            real = &rec;
    ASSERT_NE(real, nullptr);
    const std::array<CardEffectRecord, 1> table = {{{945, 0, real->resolve, [](ChainLink&, uint16_t) { return 0; },
                                                     [](ChainLink&, ChainLink*, int) { return 1; }, nullptr, nullptr}}};
    ScenarioSetup setup = ScenarioSetup{}.Trap(945).Monster(1600).Put({.place = 5, .id = 945}).Computer(0);
    setup.Put({.place = 2, .id = 1600});
    EffectScenario s(table, setup);
    const ScenarioResult r = s.Call(Handler::Resolve, {.place = 5}, 50);
    ASSERT_TRUE(r.settled) << r.dump;
    EXPECT_EQ(r.handlerResults, std::vector<int>{0});
    EXPECT_TRUE(r.commands.empty());
}

// Card 762 drawn: it summons itself and costs its side 1000, or goes to the graveyard without
// a free zone; activated, it goes into the other deck.
TEST_F(G3114Test, Card762DrawnOrActivated)
{
    for (bool room : {true, false}) {
        ScenarioSetup setup = ScenarioSetup{}.Monster(762).Monster(1600).Put({.place = kPileHand, .id = 762});
        if (!room)
            for (int zone = 0; zone <= 4; ++zone)
                setup.Put({.place = zone, .id = 1600});
        EffectScenario s(Table(), setup);
        const ScenarioResult r =
            s.Call(Handler::Resolve, {.place = kPileHand, .sourceKind = 2, .fill = [](ChainLink& link) {
                                          link.word[2] =
                                              static_cast<uint16_t>((link.word[2] & ~0x1FE0u) |
                                                                    CardUidOf(EffectScenario::At(0, kPileHand)) << 5);
                                      }});
        ASSERT_TRUE(r.settled) << r.dump;
        EXPECT_EQ(Hand(0), 0) << room;
        if (room) {
            EXPECT_EQ(r.handlerResults, (std::vector<int>{127, 126, 0}));
            EXPECT_EQ(IdAt(0, 0), 762);
            EXPECT_EQ(Life(0), 7000);
            ASSERT_EQ(Duel().Slot(0, 0).modCount, 1);
        } else {
            EXPECT_EQ(r.handlerResults, std::vector<int>{0});
            EXPECT_EQ(Graveyard(0), 1);
            EXPECT_EQ(Life(0), 8000);
        }
        EXPECT_TRUE(s.BoardIsSound()) << room;
    }
    ScenarioSetup setup = ScenarioSetup{}.Monster(762).Put({.place = 2, .id = 762});
    EffectScenario s(Table(), setup);
    const ScenarioResult r = s.Call(Handler::Resolve, {.place = 2, .sourceKind = 1});
    ASSERT_TRUE(r.settled) << r.dump;
    EXPECT_FALSE(Occupied(0, 2));
    EXPECT_EQ(Deck(1), 1);
    EXPECT_EQ(Numbers(r).back(), CmdShuffleDeck);
    EXPECT_EQ(SideOf(r.commands.back()), 1);
    ASSERT_EQ(Duel().Slot(1, kSideSlot).modCount, 1);
}

// The modifiers of 552, 615, 970 and 729: their kind words as the cards write them.
TEST_F(G3114Test, ModifierKindWords)
{
    {
        EffectScenario s(Table(), ScenarioSetup{}.Spell(552).Put({.side = 1, .place = 7, .id = 552}));
        s.Call(Handler::Resolve, {.side = 1, .place = 7});
        ASSERT_EQ(Duel().Slot(1, 7).modCount, 1);
        EXPECT_EQ(Duel().Slot(1, 7).modKind[0], 13);
    }
    {
        EffectScenario s(Table(), ScenarioSetup{}.Spell(552).Put({.place = 7, .id = 552}));
        s.Call(Handler::Resolve, {.place = 7});
        ASSERT_EQ(Duel().Slot(0, 7).modCount, 1);
        EXPECT_EQ(Duel().Slot(0, 7).modKind[0], 269);
    }
    {
        EffectScenario s(Table(), ScenarioSetup{}.Spell(615).Put({.place = 6, .id = 615}));
        Duel().turnCounter = 0x85;
        const ScenarioResult r = s.Call(Handler::Resolve, {.place = 6});
        EXPECT_EQ(Numbers(r).front(), CmdStateBit9);
        ASSERT_EQ(Duel().Slot(0, 6).modCount, 1);
        EXPECT_EQ(Duel().Slot(0, 6).modKind[0], 11 | 5 << 9);
    }
    for (int turn : {0, 1}) {
        EffectScenario s(Table(), ScenarioSetup{}.Spell(970).Put({.place = 6, .id = 970}).Turn(turn));
        s.Call(Handler::Resolve, {.place = 6, .fill = [](ChainLink& link) { StoreTarget(&link, 1); }});
        ASSERT_EQ(Duel().Slot(1, kSideSlot).modCount, 1);
        EXPECT_EQ(Duel().Slot(1, kSideSlot).modKind[0], turn == 1 ? 3 : 19);
    }
}

// Card 671 clears the other side's spell, trap and field zones and waits one step.
TEST_F(G3114Test, Card671ClearsTheOtherSpellZones)
{
    ScenarioSetup setup = ScenarioSetup{}.Spell(671).Spell(1700).Monster(1600).Put({.place = 5, .id = 671});
    setup.Put({.side = 1, .place = 6, .id = 1700}).Put({.side = 1, .place = 10, .id = 1700});
    setup.Put({.side = 1, .place = 1, .id = 1600}).Put({.place = 9, .id = 1700});
    EffectScenario s(Table(), setup);
    const ScenarioResult r = s.Call(Handler::Resolve, {.place = 5});
    ASSERT_TRUE(r.settled) << r.dump;
    EXPECT_EQ(r.handlerResults, (std::vector<int>{127, 0}));
    EXPECT_FALSE(Occupied(1, 6));
    EXPECT_FALSE(Occupied(1, 10));
    EXPECT_TRUE(Occupied(1, 1));
    EXPECT_TRUE(Occupied(0, 9));
}

// Card 652's family: every monster of either side its filter accepts.
TEST_F(G3114Test, Card652FamilyByType)
{
    ScenarioSetup setup =
        ScenarioSetup{}.Spell(652).Spell(1037).Put({.place = 5, .id = 652}).Put({.place = 6, .id = 1037});
    setup.Monster(1600, {.type = 15}).Monster(1601, {.type = 3});
    setup.Put({.place = 0, .id = 1600})
        .Put({.side = 1, .place = 2, .id = 1600})
        .Put({.side = 1, .place = 3, .id = 1601});
    {
        EffectScenario s(Table(), setup);
        s.Call(Handler::Resolve, {.place = 5});
        EXPECT_FALSE(Occupied(0, 0));
        EXPECT_FALSE(Occupied(1, 2));
        EXPECT_TRUE(Occupied(1, 3));
    }
    EffectScenario s(Table(), setup);
    s.Call(Handler::Resolve, {.place = 6});
    EXPECT_TRUE(Occupied(0, 0));
    EXPECT_FALSE(Occupied(1, 3));
}

// Card 945 for a human: the pointer names its monster, the list window the two cards; the
// cards picked are summoned in the order of their marks even when the list is refilled after
// the first summon (a trigger's condition may collect candidates in between).
TEST_F(G3114Test, Card945HumanKeepsItsPicksAcrossTheFirstSummon)
{
    static EffectResolveFn real = nullptr;
    for (const CardEffectRecord& rec : Table())
        if (rec.card == 945)
            real = rec.resolve;
    ASSERT_NE(real, nullptr);
    std::vector<CardEffectRecord> clobbering(Table().begin(), Table().end());
    for (CardEffectRecord& rec : clobbering)
        if (rec.card == 945)
            rec.resolve = [](ChainLink& link, ChainLink* below) -> uint16_t {
                // After the first summon began, something else collects candidates.
                if ((Duel().resolveWork & 0xFF) == 123 && (Duel().resolveWork >> 8) == 1)
                    Duel().selection.count = 0;
                return real(link, below);
            };
    for (bool clobber : {false, true}) {
        ScenarioSetup setup = ScenarioSetup{}.Trap(945).Monster(1600).Put({.place = 5, .id = 945}).Turn(1, 3);
        setup.Spell(1700).Spell(1701).Spell(1702).Put({.place = 3, .id = 1600});
        for (uint16_t id : {1700, 1701, 1702})
            setup.Put({.place = kPileDeck, .id = id});
        setup.human.pointer = {{.side = 0, .pile = kPileMonster, .index = 3, .confirm = true}};
        setup.human.picks = {{2, 0}};
        EffectScenario s(clobber ? std::span<const CardEffectRecord>(clobbering) : Table(), setup);
        const ScenarioResult r = s.Call(Handler::Resolve, {.place = 5});
        ASSERT_TRUE(r.settled) << r.dump;
        EXPECT_EQ(r.handlerResults, (std::vector<int>{127, 126, 125, 124, 123, 123, 123, 122, 121, 120, 0})) << clobber;
        ASSERT_EQ(s.Answers().selections.size(), 1u);
        EXPECT_EQ(s.Answers().selections[0].first, 8);
        // The set monsters were shuffled among their zones; the deck keeps the card not picked.
        const std::multiset<int> field = {IdAt(0, 0), IdAt(0, 1), IdAt(0, 3)};
        EXPECT_EQ(field, (std::multiset<int>{1600, 1700, 1702})) << clobber;
        ASSERT_EQ(Deck(0), 1) << clobber;
        EXPECT_EQ(CardIdFromIndex(CardIndexOf(Duel().PileSlotAddress(0, kPileDeck, 0))), 1701) << clobber;
        const DuelLogEntry* chosen = Find(r, CmdCardChosen);
        ASSERT_NE(chosen, nullptr);
        EXPECT_EQ(chosen->b, 3 << 8 | kPileMonster);
        EXPECT_TRUE(s.BoardIsSound()) << clobber;
    }
}

// Card 964: the other side gives up a hand card, banished with its uid in the side modifier;
// an answer past the hand names nothing.
TEST_F(G3114Test, Card964BanishesTheChosenHandCard)
{
    FirstFitPickers pickers;
    ScenarioSetup setup = ScenarioSetup{}.Spell(964).Monster(1600).Put({.place = 5, .id = 964}).Computer(1);
    setup.Put({.side = 1, .place = kPileHand, .id = 1600}).Put({.side = 1, .place = kPileHand, .id = 1600});
    EffectScenario s(Table(), setup);
    const ScenarioResult r = s.Call(Handler::Resolve, {.place = 5});
    ASSERT_TRUE(r.settled) << r.dump;
    EXPECT_EQ(Hand(1), 1);
    ASSERT_EQ(Duel().Player(1).banishedCount, 1);
    ASSERT_EQ(Duel().Slot(1, kSideSlot).modCount, 1);
    // The computer's pick is random: the modifier names the card that went, whichever it was.
    const CardEntry banished = EffectScenario::At(1, kPileBanished);
    EXPECT_EQ(Duel().Slot(1, kSideSlot).modKind[0], CardUidOf(banished) << 8 | 115);
}

// Card 966 for a human: the first question is answered for it; each confirmed monster of the
// hand is summoned, two at most, all in one batch.
TEST_F(G3114Test, Card966SummonsUpToTwoFromTheHand)
{
    ScenarioSetup setup = ScenarioSetup{}.Spell(966).Monster(740).Monster(1600).Put({.place = 5, .id = 966});
    setup.Put({.place = 2, .id = 740});
    for (int i = 0; i < 3; ++i)
        setup.Put({.place = kPileHand, .id = 1600});
    // The message box, the first position, yes to a second, its position.
    setup.human.popupAnswers = {1, 0, 1, 0};
    setup.human.pointer = {{.side = 0, .pile = kPileHand, .index = 0, .confirm = true}};
    EffectScenario s(Table(), setup);
    const ScenarioResult r = s.Call(Handler::Resolve, {.place = 5});
    ASSERT_TRUE(r.settled) << r.dump;
    EXPECT_EQ(Hand(0), 1);
    EXPECT_EQ(Duel().CountMonsters(0), 3);
    EXPECT_EQ(r.handlerResults, (std::vector<int>{126, 125, 127, 126, 125, 100, 0}));
    EXPECT_EQ(Duel().responseOptionHeader & 0xFF, 0) << "the batch is closed";
    EXPECT_TRUE(s.BoardIsSound());
}

// Every card of the group has its resolve handler in the table.
TEST_F(G3114Test, EveryCardOfTheGroupHasItsHandler)
{
    const std::set<uint16_t> cards = {94,   119,  468,  478,  496,  499,  500,  522,  540,  552,  561,  579,  582,
                                      585,  590,  601,  610,  615,  640,  651,  652,  655,  659,  660,  661,  662,
                                      663,  671,  684,  685,  688,  689,  729,  730,  731,  742,  751,  762,  845,
                                      939,  945,  964,  966,  967,  968,  970,  1001, 1009, 1023, 1033, 1036, 1037,
                                      1079, 1134, 1135, 1154, 1211, 1301, 1332, 1334, 1451, 1537};
    ASSERT_EQ(cards.size(), 62u);
    std::set<uint16_t> found;
    for (const CardEffectRecord& rec : Table())
        if (cards.count(rec.card) && rec.resolve)
            found.insert(rec.card);
    EXPECT_EQ(found, cards);
}

// The phase hooks queue 731 and 552; the chain resolves them with their handlers (their
// conditions, which ask about the activation, accept here).
TEST_F(G3114Test, PhaseHooksResolve731And552)
{
    std::vector<CardEffectRecord> table(Table().begin(), Table().end());
    for (CardEffectRecord& rec : table)
        if (rec.card == 731 || rec.card == 552)
            rec.condition = [](ChainLink&, ChainLink*, int) { return 1; };
    {
        ScenarioSetup setup = ScenarioSetup{}.Turn(0, 1).Monster(731, {.atk = 1000}).Monster(1600, {.atk = 1500});
        setup.Put({.place = 2, .id = 731}).Put({.place = 4, .id = 1600}).Computer(0).Computer(1);
        ContinuousTests::Duelling duel(setup, table);
        const ScenarioResult r = duel.scenario.Run(StandbyStep, 3000);
        ASSERT_TRUE(r.settled) << r.dump;
        EXPECT_EQ(Duel().CountMonsters(0), 0);
        // 731 left as the cost of its activation: half of the 1500 that stayed.
        EXPECT_EQ(Life(1), 8000 - 750);
        EXPECT_TRUE(duel.scenario.BoardIsSound());
    }
    {
        ScenarioSetup setup = ScenarioSetup{}.Turn(0, 5).Monster(552).Put({.place = 1, .id = 552});
        setup.Computer(0).Computer(1);
        ContinuousTests::Duelling duel(setup, table);
        const ScenarioResult r = duel.scenario.Run(EndStep, 3000);
        ASSERT_TRUE(r.settled) << r.dump;
        // Its upkeep paid, 552 passes to the other side with the modifier that says so.
        EXPECT_EQ(Life(0), 7500);
        EXPECT_FALSE(Occupied(0, 1));
        EXPECT_EQ(IdAt(1, 0), 552);
        EXPECT_TRUE(duel.scenario.BoardIsSound());
    }
}

// Card 579 asked about in the standby phase: the human picks a set monster of the other side,
// which is shown and set again.
TEST_F(G3114Test, PhaseHookResolves579)
{
    ScenarioSetup setup = ScenarioSetup{}.Turn(0, 1).Monster(579).Monster(1600).Put({.place = 0, .id = 579});
    setup.Put({.side = 1, .place = 2, .id = 1600, .faceUp = false, .defence = true}).Computer(1);
    setup.human.popupAnswers = {1};
    setup.human.pointer = {{.side = 1, .pile = kPileMonster, .index = 2, .confirm = true}};
    ContinuousTests::Duelling duel(setup, Table());
    const ScenarioResult r = duel.scenario.Run(StandbyStep, 3000);
    ASSERT_TRUE(r.settled) << r.dump;
    const DuelLogEntry* wait = Find(r, CmdWaitFrames);
    ASSERT_NE(wait, nullptr);
    EXPECT_EQ(SideOf(*wait), 1);
    EXPECT_TRUE(Occupied(1, 2));
    EXPECT_FALSE(FaceUp(1, 2));
    const DuelLogEntry* mark = Find(r, CmdStateBit9);
    ASSERT_NE(mark, nullptr);
    EXPECT_EQ(mark->a, 0);
}

// Card 615's modifier carries the turn it resolved in; the end-phase check rewrites it only in
// a later turn.
TEST_F(G3114Test, Card615ModifierComesDueInALaterTurn)
{
    for (int later : {0, 1}) {
        ScenarioSetup setup = ScenarioSetup{}.Turn(0, 5).Monster(615).Put({.place = 1, .id = 615});
        setup.Computer(0).Computer(1);
        ContinuousTests::Duelling duel(setup, Table());
        Duel().turnCounter = 4;
        duel.scenario.Call(Handler::Resolve, {.place = 1});
        ASSERT_EQ(Duel().Slot(0, 1).modCount, 1);
        EXPECT_EQ(Duel().Slot(0, 1).modKind[0], 11 | 4 << 9);
        Duel().turnCounter = static_cast<uint16_t>(4 + later);
        const ScenarioResult r = duel.scenario.Run(EndStep, 3000);
        ASSERT_TRUE(r.settled) << r.dump;
        EXPECT_EQ(Duel().Slot(0, 1).modKind[0], later ? 0x10B : 11 | 4 << 9) << later;
    }
}

// The one-call handlers of draws, mills and returns: who gains or loses which cards.
TEST_F(G3114Test, DrawsMillsAndReturns)
{
    struct Case {
        uint16_t id;
        int hand[2];
        int deck[2];
        int graveyard[2];
    };
    // Each side starts with six deck cards; side 1 has a monster in zone 2, side 0 one in zone 1.
    const Case cases[] = {
        {522, {0, 2}, {6, 4}, {0, 0}}, {561, {0, 0}, {6, 1}, {0, 5}}, {610, {0, 3}, {6, 3}, {0, 0}},
        {94, {0, 1}, {6, 6}, {0, 0}},  {540, {0, 1}, {6, 6}, {0, 0}}, {601, {1, 1}, {6, 6}, {0, 0}},
        {499, {0, 0}, {6, 6}, {0, 1}},
    };
    for (const Case& c : cases) {
        ScenarioSetup setup = ScenarioSetup{}.Spell(c.id).Monster(1600).Put({.place = 5, .id = c.id});
        setup.Put({.side = 1, .place = 2, .id = 1600}).Put({.side = 0, .place = 1, .id = 1600});
        for (int side = 0; side < 2; ++side)
            for (int i = 0; i < 6; ++i)
                setup.Put({.side = side, .place = kPileDeck, .id = 1600});
        EffectScenario s(Table(), setup);
        const ScenarioResult r = s.Call(Handler::Resolve, {.place = 5, .fill = [&](ChainLink& link) {
                                                               StoreZoneTarget(&link, 1, 2);
                                                               if (c.id == 601)
                                                                   StoreZoneTarget(&link, 0, 1);
                                                           }});
        ASSERT_TRUE(r.settled) << r.dump;
        for (int side = 0; side < 2; ++side) {
            EXPECT_EQ(Hand(side), c.hand[side]) << c.id << " side " << side;
            EXPECT_EQ(Deck(side), c.deck[side]) << c.id << " side " << side;
            EXPECT_EQ(Graveyard(side), c.graveyard[side]) << c.id << " side " << side;
        }
        EXPECT_TRUE(s.BoardIsSound()) << c.id;
    }
}

// Card 478 puts the graveyard card its link carries on top of its deck, negated or not.
TEST_F(G3114Test, Card478ReturnsItsCardToTheDeckTop)
{
    for (bool negated : {false, true}) {
        ScenarioSetup setup = ScenarioSetup{}.Spell(478).Monster(1600);
        setup.Put({.place = kPileDeck, .id = 1600}).Put({.place = kPileGraveyard, .id = 478});
        setup.Put({.place = kPileGraveyard, .id = 1600});
        EffectScenario s(Table(), setup);
        const ScenarioResult r = s.Call(Handler::Resolve, {.place = kPileGraveyard, .fill = [&](ChainLink& link) {
                                                               if (negated)
                                                                   link.word[2] |= 4;
                                                           }});
        ASSERT_TRUE(r.settled) << r.dump;
        EXPECT_EQ(Graveyard(0), 1) << negated;
        ASSERT_EQ(Deck(0), 2) << negated;
        EXPECT_EQ(CardIdFromIndex(CardIndexOf(Duel().PileSlotAddress(0, kPileDeck, 0))), 478) << negated;
    }
}

// Card 967 marks every face-up monster, side 0 first; card 729 links its card to the target.
TEST_F(G3114Test, Card967And729Marks)
{
    {
        ScenarioSetup setup = ScenarioSetup{}.Spell(967).Monster(1600).Put({.side = 1, .place = 5, .id = 967});
        setup.Put({.side = 1, .place = 0, .id = 1600}).Put({.side = 0, .place = 3, .id = 1600});
        setup.Put({.side = 0, .place = 4, .id = 1600, .faceUp = false, .defence = true});
        EffectScenario s(Table(), setup);
        const ScenarioResult r = s.Call(Handler::Resolve, {.side = 1, .place = 5});
        ASSERT_TRUE(r.settled) << r.dump;
        std::vector<int> places;
        for (const DuelLogEntry& e : r.commands) {
            EXPECT_EQ(SideOf(e), 1);
            EXPECT_EQ(e.c, 12);
            places.push_back(e.b);
        }
        EXPECT_EQ(places, (std::vector<int>{3 << 8 | 0, 0 << 8 | 1}));
    }
    for (uint16_t id : {729, 1332}) {
        ScenarioSetup setup = ScenarioSetup{}.Monster(id).Monster(1600).Put({.place = 2, .id = id});
        setup.Put({.side = 1, .place = 3, .id = 1600});
        EffectScenario s(Table(), setup);
        s.Call(Handler::Resolve, {.place = 2, .fill = Target(1, 3)});
        ASSERT_EQ(Duel().Slot(1, 3).modCount, 1) << id;
        EXPECT_EQ(Duel().Slot(1, 3).modKind[0] & 0xFF, 2) << id;
    }
}

// Card 684's transient link for a flipped 1116: built where the card stands, its preparation,
// selection and resolve each called once with no link below, the resolve seeing 684's first
// step and counter; 684 goes on at its own next step.
TEST_F(G3114Test, Card684RunsTheFlippedCardsHandlersOnce)
{
    struct Seen {
        std::vector<char> calls;
        ChainLink link{};
        bool below = false;
        int step = -1;
        int counter = -1;
    };
    static Seen seen;
    seen = {};
    std::vector<CardEffectRecord> table(Table().begin(), Table().end());
    bool found = false;
    for (CardEffectRecord& rec : table)
        if (rec.card == 1116) {
            found = true;
            rec.prepare = [](ChainLink&, ChainLink* below) {
                seen.calls.push_back('p');
                seen.below = seen.below || below;
                return 1;
            };
            rec.select = [](ChainLink&, ChainLink* below) {
                seen.calls.push_back('s');
                seen.below = seen.below || below;
                return 1;
            };
            rec.resolve = [](ChainLink& link, ChainLink* below) -> uint16_t {
                seen.calls.push_back('r');
                seen.below = seen.below || below;
                seen.link = link;
                seen.step = Duel().resolveWork & 0xFF;
                seen.counter = Duel().resolveWork >> 8;
                return 0;
            };
        }
    ASSERT_TRUE(found);
    ScenarioSetup setup = ScenarioSetup{}.Trap(684).Put({.place = 5, .id = 684});
    setup.Monster(1116, {.def = 2000}).Put({.side = 1, .place = 3, .id = 1116, .faceUp = false, .defence = true});
    EffectScenario s(table, setup);
    const CardEntry flipped = EffectScenario::At(1, 3);
    const ScenarioResult r = s.Call(Handler::Resolve, {.place = 5, .fill = Target(1, 3)});
    ASSERT_TRUE(r.settled) << r.dump;
    EXPECT_EQ(seen.calls, (std::vector<char>{'p', 's', 'r'}));
    EXPECT_FALSE(seen.below);
    EXPECT_EQ(seen.step, 128);
    EXPECT_EQ(seen.counter, 0);
    EXPECT_EQ(r.handlerResults, (std::vector<int>{127, 126, 1, 0}));
    const ChainLink& l = seen.link;
    EXPECT_EQ(l.Card(), CardIndexOf(flipped));
    EXPECT_EQ(l.Side(), 1);
    EXPECT_EQ(l.Pile(), 3);
    EXPECT_EQ(l.SourceKind(), 1);
    EXPECT_EQ(l.Uid(), CardUidOf(flipped));
    EXPECT_EQ(l.TargetCount(), 0);
    EXPECT_EQ(l.Argument() & 0xFFFF, CardUidOf(flipped));
    EXPECT_EQ(l.Argument() >> 16 & 0x1F, 3 << 1 | 1);
    EXPECT_FALSE(Occupied(1, 3)) << "DEF 2000 destroys";
}

} // namespace
