// Resolve handlers of cards 1004 to 1097, as scripted duels.
#include <gtest/gtest.h>

#include "../resolve_fixture.h"

#include <algorithm>
#include <functional>
#include <set>
#include <vector>

#include "duel/effects/continuous/continuous.h"
#include "duel/effects/effect_rows.h"
#include "duel/effects/effects.h"
#include "duel/effects/resolve/resolve_terms.h"
#include "duel/effects/table/card_effect_table.h"
#include "duel/effects/targets/target_entry.h"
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

// The cards whose handlers these tests cover.
const std::vector<uint16_t> kCards = {539,  1004, 1005, 1008, 1010, 1011, 1014, 1015, 1016, 1017, 1018, 1019,
                                      1021, 1022, 1024, 1025, 1026, 1027, 1029, 1030, 1040, 1043, 1048, 1054,
                                      1055, 1059, 1061, 1062, 1064, 1065, 1067, 1068, 1070, 1071, 1072, 1073,
                                      1074, 1075, 1076, 1077, 1080, 1081, 1082, 1090, 1091, 1092, 1093, 1094,
                                      1095, 1096, 1097, 1160, 1183, 1447, 1511, 1525, 1530, 1531};

// The handlers of these cards that act on a negated link all the same.
const std::set<uint16_t> kActsWhenNegated = {1040, 1054, 1068};

class G3115Test : public ResolveFixture {
protected:
    static auto Player(int side)
    {
        return [side](ChainLink& link) { StoreTarget(&link, static_cast<uint16_t>(side)); };
    }
    static auto Entry(CardEntry e)
    {
        return [e](ChainLink& link) {
            StoreTarget(&link, static_cast<uint16_t>(e));
            StoreTarget(&link, static_cast<uint16_t>(e >> 16));
        };
    }
};

// The table: every card of the group has its resolve handler.
TEST_F(G3115Test, EveryCardHasItsHandler)
{
    std::set<uint16_t> rows;
    for (const EffectRow<EffectResolveFn>& row : EffectRows::Resolve())
        rows.insert(row.card);
    for (uint16_t id : kCards) {
        EXPECT_TRUE(rows.count(id)) << id;
        const auto it = std::find_if(Table().begin(), Table().end(), [&](const auto& r) { return r.card == id; });
        ASSERT_NE(it, Table().end()) << id;
        EXPECT_NE(it->resolve, nullptr) << id;
    }
}

// A negated link: every handler but the listed ones ends at its first call, logs nothing, asks
// nothing and leaves the link below as it was; the listed ones act.
TEST_F(G3115Test, NegatedLinksDoNothing)
{
    for (uint16_t id : kCards) {
        ScenarioSetup setup = ScenarioSetup{}.Spell(id).Spell(335).Monster(1600).Monster(1003);
        setup.Put({.place = 5, .id = id}).Put({.side = 1, .place = 6, .id = 335});
        setup.Put({.side = 1, .place = 0, .id = 1600}).Put({.place = kPileDeck, .id = 1003});
        setup.Below({.side = 1, .place = 6});
        EffectScenario s(Table(), setup);
        const ChainLink below = *s.BelowLink();
        const ScenarioResult r = s.Call(Handler::Resolve, {.place = 5, .fill = [](ChainLink& link) {
                                                               StoreZoneTarget(&link, 1, 0);
                                                               link.word[2] |= 4;
                                                           }});
        ASSERT_TRUE(r.settled) << id << r.dump;
        const bool acted = !r.commands.empty() || (r.link.word[2] & 8);
        EXPECT_EQ(acted, kActsWhenNegated.count(id) != 0) << id;
        if (kActsWhenNegated.count(id))
            continue;
        EXPECT_EQ(r.handlerResults, std::vector<int>{0}) << id;
        EXPECT_TRUE(s.Answers().asked.empty()) << id;
        EXPECT_TRUE(std::equal(below.word, below.word + 10, s.BelowLink()->word)) << id;
    }
}

// Card 1005 needs all three targets: one that left cancels the whole effect.
TEST_F(G3115Test, Card1005OneMissingTargetCancelsAll)
{
    for (int replaced : {-1, 0, 2}) {
        ScenarioSetup setup = ScenarioSetup{}.Trap(1005).Monster(1600).Put({.place = 5, .id = 1005});
        for (int zone = 0; zone < 3; ++zone)
            setup.Put({.side = 1, .place = zone, .id = 1600});
        EffectScenario s(Table(), setup);
        const ScenarioResult r = s.Call(Handler::Resolve, {.place = 5, .fill = [&](ChainLink& link) {
                                                               for (int zone = 0; zone < 3; ++zone)
                                                                   StoreZoneTarget(&link, 1, zone);
                                                               if (replaced >= 0)
                                                                   link.word[3 + replaced] ^= 0x0200;
                                                           }});
        ASSERT_TRUE(r.settled) << r.dump;
        EXPECT_EQ(Duel().CountMonsters(1), replaced < 0 ? 0 : 3) << replaced;
        EXPECT_TRUE(s.BoardIsSound()) << replaced;
    }
}

// Card 1011: with a card-1551 side modifier the field targets are banished; without it the
// words are bare CardUids of graveyard cards, banished from the last chosen to the first.
TEST_F(G3115Test, Card1011FieldOrGraveyard)
{
    for (bool modifier : {false, true}) {
        ScenarioSetup setup = ScenarioSetup{}.Spell(1011).Spell(1551).Monster(1600).Monster(1601);
        setup.Put({.place = 5, .id = 1011}).Put({.place = 6, .id = 1551});
        setup.Put({.side = 1, .place = 1, .id = 1600}).Put({.side = 1, .place = 2, .id = 1601});
        setup.Put({.side = 1, .place = kPileGraveyard, .id = 1600});
        setup.Put({.side = 1, .place = kPileGraveyard, .id = 1601});
        EffectScenario s(Table(), setup);
        if (modifier)
            Duel().AddSlotModifier(ZoneKey(0, kSideSlot), s.Index(1551), ModifierKindWord(3));
        const CardEntry first = EffectScenario::At(1, kPileGraveyard, 0);
        const CardEntry second = EffectScenario::At(1, kPileGraveyard, 1);
        const ScenarioResult r = s.Call(Handler::Resolve, {.place = 5, .fill = [&](ChainLink& link) {
                                                               if (modifier) {
                                                                   StoreZoneTarget(&link, 1, 1);
                                                                   StoreZoneTarget(&link, 1, 2);
                                                               } else {
                                                                   StoreTarget(&link, CardUidOf(first));
                                                                   StoreTarget(&link, CardUidOf(second));
                                                               }
                                                           }});
        ASSERT_TRUE(r.settled) << r.dump;
        EXPECT_EQ(r.handlerResults, (std::vector<int>{127, 127, 0})) << modifier;
        if (modifier) {
            EXPECT_EQ(Duel().CountMonsters(1), 0);
            EXPECT_EQ(Duel().Player(1).banishedCount, 2);
            EXPECT_EQ(Graveyard(0) + Graveyard(1), 2);
        } else {
            EXPECT_EQ(Duel().CountMonsters(1), 2);
            EXPECT_EQ(Graveyard(0) + Graveyard(1), 0);
            // The last chosen goes first.
            ASSERT_EQ(Duel().Player(1).banishedCount, 2);
            EXPECT_EQ(CardIndexOf(Duel().Player(1).banished[0]), CardIndexOf(second));
            EXPECT_EQ(CardIndexOf(Duel().Player(1).banished[1]), CardIndexOf(first));
        }
        EXPECT_TRUE(s.BoardIsSound()) << modifier;
    }
}

// Card 1025: the target player discards one card; a computer declines both further discards.
TEST_F(G3115Test, Card1025ComputerDeclines)
{
    FirstFitPickers pickers;
    ScenarioSetup setup = ScenarioSetup{}.Spell(1025).Monster(1600).Put({.place = 5, .id = 1025}).Computer(1);
    for (int i = 0; i < 3; ++i)
        setup.Put({.side = 1, .place = kPileHand, .id = 1600}).Put({.side = 0, .place = kPileHand, .id = 1600});
    EffectScenario s(Table(), setup);
    const ScenarioResult r = s.Call(Handler::Resolve, {.place = 5, .fill = Player(1)});
    ASSERT_TRUE(r.settled) << r.dump;
    EXPECT_EQ(r.handlerResults, (std::vector<int>{125, 127, 126, 0}));
    EXPECT_EQ(Hand(1), 2);
    EXPECT_EQ(Hand(0), 3);
    EXPECT_TRUE(s.Answers().asked.empty());
    EXPECT_TRUE(s.BoardIsSound());
}

// Card 1048 shows every set card of both sides 15 frames each, waits 60 and sets them again,
// its own side first from zone 10 down; card 1183 only the opponent's.
TEST_F(G3115Test, Card1048ShowsSetCards)
{
    for (uint16_t id : {1048, 1183}) {
        ScenarioSetup setup = ScenarioSetup{}.Trap(id).Monster(1600).Spell(1700).Put({.place = 5, .id = id});
        setup.Put({.side = 1, .place = 0, .id = 1600, .faceUp = false, .defence = true});
        setup.Put({.side = 1, .place = 6, .id = 1700, .faceUp = false});
        setup.Put({.side = 1, .place = 1, .id = 1600});
        setup.Put({.side = 0, .place = 2, .id = 1600, .faceUp = false, .defence = true});
        setup.Put({.side = 0, .place = 7, .id = 1700, .faceUp = false});
        EffectScenario s(Table(), setup);
        const ScenarioResult r = s.Call(Handler::Resolve, {.place = 5});
        ASSERT_TRUE(r.settled) << r.dump;
        EXPECT_EQ(r.handlerResults, std::vector<int>{0});
        struct Cmd {
            int number, side, a, b;
            bool operator==(const Cmd&) const = default;
        };
        std::vector<Cmd> got;
        for (const DuelLogEntry& e : r.commands)
            got.push_back({CommandNumber(e.code), SideOf(e), e.a, CommandNumber(e.code) == CmdFlipCard ? e.b : 0});
        std::vector<Cmd> want = {
            {CmdFlipCard, 1, 0, 1}, {CmdWaitFrames, 1, 15, 0}, {CmdFlipCard, 1, 6, 1}, {CmdWaitFrames, 1, 15, 0}};
        if (id == 1048)
            want.insert(
                want.end(),
                {{CmdFlipCard, 0, 2, 1}, {CmdWaitFrames, 0, 15, 0}, {CmdFlipCard, 0, 7, 1}, {CmdWaitFrames, 0, 15, 0}});
        want.push_back({CmdWaitFrames, 0, 60, 0});
        if (id == 1048)
            want.insert(want.end(), {{CmdFlipCard, 0, 7, 0}, {CmdFlipCard, 0, 2, 0}});
        want.insert(want.end(), {{CmdFlipCard, 1, 6, 0}, {CmdFlipCard, 1, 0, 0}});
        EXPECT_EQ(got, want) << id;
        EXPECT_FALSE(FaceUp(1, 0)) << id;
        EXPECT_FALSE(FaceUp(0, 7)) << id;
    }
}

// Card 1054: its trigger summons from the deck and shuffles it; its activation only adds the
// side modifier.
TEST_F(G3115Test, Card1054SummonsFromTheDeck)
{
    for (int kind : {2, 0}) {
        ScenarioSetup setup = ScenarioSetup{}.Trap(1054).Monster(1600, {.atk = 1500}).Monster(1601, {.atk = 2000});
        setup.Put({.place = 5, .id = 1054}).Put({.place = kPileDeck, .id = 1601});
        setup.Put({.place = kPileDeck, .id = 1600});
        setup.human.picks = {{0}};
        EffectScenario s(Table(), setup);
        const ScenarioResult r = s.Call(Handler::Resolve, {.place = 5, .sourceKind = kind});
        ASSERT_TRUE(r.settled) << r.dump;
        if (kind == 2) {
            EXPECT_EQ(r.handlerResults, (std::vector<int>{127, 126, 124, 0}));
            EXPECT_EQ(Duel().CountMonsters(0), 1);
            EXPECT_EQ(IdAt(0, 0), 1600);
            EXPECT_EQ(Numbers(r).back(), CmdShuffleDeck);
            EXPECT_EQ(Deck(0), 1);
        } else {
            EXPECT_EQ(r.handlerResults, std::vector<int>{0});
            EXPECT_EQ(Duel().CountMonsters(0), 0);
            EXPECT_TRUE(Duel().HasSideModifier(0, 1054));
            EXPECT_EQ(Find(r, CmdShuffleDeck), nullptr);
        }
        EXPECT_TRUE(s.BoardIsSound()) << kind;
    }
}

// Card 1077 puts the chosen hand card on top of its owner's deck and shuffles that deck.
TEST_F(G3115Test, Card1077ToTheOwnersDeck)
{
    FirstFitPickers pickers;
    for (int owner : {1, 0}) {
        ScenarioSetup setup = ScenarioSetup{}.Spell(1077).Monster(1600).Put({.place = 5, .id = 1077}).Computer(0);
        setup.Put({.side = 1, .place = kPileHand, .id = 1600, .owner = owner});
        EffectScenario s(Table(), setup);
        const ScenarioResult r = s.Call(Handler::Resolve, {.place = 5, .fill = Player(1)});
        ASSERT_TRUE(r.settled) << r.dump;
        EXPECT_EQ(r.handlerResults, (std::vector<int>{127, 100, 0})) << owner;
        EXPECT_EQ(Hand(1), 0) << owner;
        EXPECT_EQ(Deck(owner), 1) << owner;
        ASSERT_EQ(Numbers(r).back(), CmdShuffleDeck) << owner;
        EXPECT_EQ(SideOf(r.commands.back()), owner) << owner;
        EXPECT_TRUE(s.BoardIsSound()) << owner;
    }
}

// Card 1081 asks its condition again; the opponent picks one of the top five for the hand,
// four are milled and the deck is shuffled.
TEST_F(G3115Test, Card1081TopFive)
{
    for (int deck : {7, 4}) {
        ScenarioSetup setup = ScenarioSetup{}.Spell(1081).Put({.place = 5, .id = 1081}).Computer(1);
        // The list of the top five closes only once the player has picked all five.
        setup.Human({.picks = {{0, 1, 2, 3, 4}}});
        std::vector<uint16_t> ids;
        for (int i = 0; i < deck; ++i) {
            const uint16_t id = static_cast<uint16_t>(1600 + i);
            setup.Monster(id).Put({.place = kPileDeck, .id = id});
            ids.push_back(id);
        }
        EffectScenario s(Table(), setup);
        const ScenarioResult r = s.Call(Handler::Resolve, {.place = 5});
        ASSERT_TRUE(r.settled) << r.dump;
        if (deck < 5) {
            EXPECT_EQ(r.handlerResults, std::vector<int>{0});
            EXPECT_EQ(Hand(0), 0);
            continue;
        }
        EXPECT_EQ(r.handlerResults, (std::vector<int>{127, 126, 125, 124, 123, 122, 100, 99, 0}));
        ASSERT_EQ(Hand(0), 1);
        const int picked = CardIdFromIndex(CardIndexOf(Duel().Player(0).hand[0]));
        EXPECT_TRUE(std::find(ids.begin(), ids.begin() + 5, picked) != ids.begin() + 5) << picked;
        EXPECT_EQ(Graveyard(0), 4);
        EXPECT_EQ(Deck(0), 2);
        EXPECT_EQ(Numbers(r).back(), CmdShuffleDeck);
        const DuelLogEntry* shown = Find(r, CmdRevealAddedCard);
        ASSERT_NE(shown, nullptr);
        EXPECT_EQ(shown->a, picked);
        EXPECT_TRUE(s.BoardIsSound());
    }
}

// Card 1097: the named attribute is the lowest bit of the opponent's answer among those
// offered; every face-up monster of it goes. An answer naming nothing offered destroys nothing.
TEST_F(G3115Test, Card1097Attributes)
{
    struct Case {
        const char* what;
        uint16_t offered;
        uint16_t answer;
        bool destroys;
    };
    const Case cases[] = {
        {"0x08: attribute 4", 0x0C, 0x08, true}, {"answer 0", 0x0C, 0x00, false}, {"not offered", 0x0C, 0x01, false}};
    for (const Case& c : cases) {
        ScenarioSetup setup = ScenarioSetup{}.Spell(1097).Put({.place = 5, .id = 1097});
        setup.Monster(1600, {.attribute = 4}).Monster(1601, {.attribute = 3});
        setup.Put({.side = 1, .place = 0, .id = 1600}).Put({.side = 0, .place = 1, .id = 1600});
        setup.Put({.side = 1, .place = 2, .id = 1600, .faceUp = false, .defence = true});
        setup.Put({.side = 1, .place = 3, .id = 1601});
        setup.Monster(1602, {.attribute = 1}).Put({.side = 1, .place = 4, .id = 1602});
        setup.human.popupAnswers = {c.offered, c.answer, 0};
        EffectScenario s(Table(), setup);
        s.Dialogs({{264, "Named: %s"}, {534, "four"}, {531, "one"}});
        const ScenarioResult r = s.Call(Handler::Resolve, {.place = 5});
        ASSERT_TRUE(r.settled) << r.dump;
        EXPECT_EQ(Occupied(1, 0), !c.destroys) << c.what;
        EXPECT_EQ(Occupied(0, 1), !c.destroys) << c.what;
        EXPECT_TRUE(Occupied(1, 2)) << c.what << ": face down";
        EXPECT_TRUE(Occupied(1, 3)) << c.what << ": attribute 3";
        EXPECT_TRUE(Occupied(1, 4)) << c.what << ": attribute 1";
        if (c.destroys) {
            EXPECT_EQ(r.handlerResults, (std::vector<int>{127, 126, 125, 0})) << c.what;
            EXPECT_EQ(Duel().resolveWork >> 8, 4) << c.what;
            EXPECT_EQ(DuelScreen::Pending().text, "Named: four") << c.what;
            EXPECT_EQ(Graveyard(0) + Graveyard(1), 2) << c.what;
        }
        EXPECT_TRUE(s.BoardIsSound()) << c.what;
    }
}

// The counter row: each card negates or punishes only the link it names, and only one that
// came from the other side; the others do nothing.
TEST_F(G3115Test, Card1019RowAnswersTheLinkBelow)
{
    struct Case {
        uint16_t id;
        uint16_t belowId;
        int belowSide;
        uint16_t marks; // word 2 bits set on the link below
        bool negateCommand;
        int ownMonstersLeft;
        int otherMonstersLeft;
        int otherSpellsLeft;
    };
    // The board: side 1 has two monsters and, besides the card below (zone 6), a spell in zone 7;
    // side 0 has one monster. A below card of side 0 stands in its zone 6.
    const Case cases[] = {
        {1019, 335, 1, 4, false, 1, 0, 2},   {1019, 335, 0, 0, false, 1, 2, 1},   {1019, 336, 1, 0, false, 1, 2, 2},
        {1021, 1008, 1, 4, true, 1, 2, 2},   {1021, 1008, 0, 0, false, 1, 2, 1},  {1022, 336, 1, 4, false, 1, 0, 2},
        {1022, 336, 0, 0, false, 1, 2, 1},   {1062, 671, 1, 4, false, 1, 2, 0},   {1062, 671, 0, 0, false, 1, 2, 1},
        {1029, 1700, 1, 0xE, true, 1, 2, 1}, {1030, 1700, 0, 0xE, true, 1, 2, 1}, {1525, 1700, 1, 0xE, true, 1, 2, 1},
        {1531, 1700, 1, 0xE, true, 1, 2, 1}, {1530, 539, 1, 0xE, false, 1, 2, 2}, {1530, 1700, 1, 0, false, 1, 2, 2},
    };
    for (const Case& c : cases) {
        ScenarioSetup setup = ScenarioSetup{}.Trap(c.id).Spell(c.belowId).Spell(1701).Monster(1600);
        setup.Put({.place = 5, .id = c.id}).Put({.side = c.belowSide, .place = 6, .id = c.belowId});
        setup.Put({.side = 1, .place = 7, .id = 1701});
        setup.Put({.side = 1, .place = 0, .id = 1600}).Put({.side = 1, .place = 1, .id = 1600});
        setup.Put({.side = 0, .place = 0, .id = 1600});
        setup.Below({.side = c.belowSide, .place = 6, .activated = true});
        EffectScenario s(Table(), setup);
        const ChainLink before = *s.BelowLink();
        const ScenarioResult r = s.Call(Handler::Resolve, {.place = 5});
        ASSERT_TRUE(r.settled) << c.id << r.dump;
        const ChainLink& after = *s.BelowLink();
        EXPECT_EQ(after.word[2] & ~before.word[2], c.marks) << c.id << " below " << c.belowId;
        for (int w = 0; w < 10; ++w)
            if (w != 2)
                EXPECT_EQ(after.word[w], before.word[w]) << c.id << " word " << w;
        const DuelLogEntry* negate = Find(r, CmdNegateCard);
        EXPECT_EQ(negate != nullptr, c.negateCommand) << c.id << " below " << c.belowId;
        if (negate) {
            EXPECT_EQ(SideOf(*negate), c.belowSide) << c.id;
            EXPECT_EQ(negate->a, 6) << c.id;
            EXPECT_EQ(negate->b, 1) << c.id;
        }
        EXPECT_EQ(Duel().CountMonsters(0), c.ownMonstersLeft) << c.id << " below " << c.belowId;
        EXPECT_EQ(Duel().CountMonsters(1), c.otherMonstersLeft) << c.id << " below " << c.belowId;
        EXPECT_EQ(Occupied(1, 6) + Occupied(1, 7), c.otherSpellsLeft) << c.id << " below " << c.belowId;
        // 1022 sends itself along.
        EXPECT_EQ(Occupied(0, 5), !(c.id == 1022 && c.marks)) << c.id;
        EXPECT_TRUE(s.BoardIsSound()) << c.id;
    }
}

// Card 1073 points the link below at its own target; nothing else of that link changes.
TEST_F(G3115Test, Card1073Redirects)
{
    for (bool inPlace : {true, false}) {
        ScenarioSetup setup = ScenarioSetup{}.Trap(1073).Spell(1700).Monster(1600).Put({.place = 5, .id = 1073});
        setup.Put({.side = 1, .place = 6, .id = 1700}).Put({.side = 0, .place = 2, .id = 1600});
        setup.Below({.side = 1, .place = 6, .activated = true});
        EffectScenario s(Table(), setup);
        const ChainLink before = *s.BelowLink();
        const ScenarioResult r = s.Call(Handler::Resolve, {.place = 5, .fill = [&](ChainLink& link) {
                                                               StoreZoneTarget(&link, 0, 2);
                                                               if (!inPlace)
                                                                   link.word[3] ^= 0x0200;
                                                           }});
        ASSERT_TRUE(r.settled) << r.dump;
        const ChainLink& after = *s.BelowLink();
        EXPECT_EQ(after.word[3], inPlace ? r.link.word[3] : before.word[3]);
        for (int w = 0; w < 10; ++w)
            if (w != 3)
                EXPECT_EQ(after.word[w], before.word[w]) << w;
        EXPECT_TRUE(r.commands.empty());
    }
}

// Card 1317 runs 1073's machine in mode 1; mode 2 (1243's) needs an attack under way; any
// other mode does nothing.
TEST_F(G3115Test, Card1317ByMode)
{
    for (uint16_t mode : {1, 2, 0, 3}) {
        ScenarioSetup setup = ScenarioSetup{}.Trap(1317).Spell(1700).Monster(1600).Put({.place = 5, .id = 1317});
        setup.Put({.side = 1, .place = 6, .id = 1700}).Put({.side = 0, .place = 2, .id = 1600});
        setup.Below({.side = 1, .place = 6, .activated = true});
        EffectScenario s(Table(), setup);
        const ChainLink before = *s.BelowLink();
        const ScenarioResult r = s.Call(Handler::Resolve, {.place = 5, .fill = [&](ChainLink& link) {
                                                               StoreZoneTarget(&link, 0, 2);
                                                               link.word[4] = mode;
                                                           }});
        ASSERT_TRUE(r.settled) << r.dump;
        EXPECT_EQ(r.handlerResults, std::vector<int>{0}) << mode;
        EXPECT_EQ(s.BelowLink()->word[3], mode == 1 ? r.link.word[3] : before.word[3]) << mode;
        EXPECT_TRUE(r.commands.empty()) << mode;
    }
}

// Card 1008: its monster left the graveyard: nothing is summoned, but the modifier still goes to
// the first free zone.
TEST_F(G3115Test, Card1008CardLeftTheGraveyard)
{
    for (bool inGraveyard : {true, false}) {
        ScenarioSetup setup = ScenarioSetup{}.Trap(1008).Monster(1600).Monster(1601).Put({.place = 5, .id = 1008});
        setup.Put({.place = kPileGraveyard, .id = 1600}).Put({.place = kPileDeck, .id = 1601});
        setup.Put({.place = 0, .id = 1600});
        setup.human.popupAnswers = {0};
        EffectScenario s(Table(), setup);
        const CardEntry e = EffectScenario::At(0, inGraveyard ? kPileGraveyard : kPileDeck);
        const ScenarioResult r = s.Call(Handler::Resolve, {.place = 5, .fill = Entry(e)});
        ASSERT_TRUE(r.settled) << r.dump;
        EXPECT_EQ(r.handlerResults, (std::vector<int>{127, 0})) << inGraveyard;
        EXPECT_EQ(Occupied(0, 1), inGraveyard) << inGraveyard;
        EXPECT_EQ(Graveyard(0), inGraveyard ? 0 : 1) << inGraveyard;
        EXPECT_GE(Duel().FindSlotModifierCard(0, 1, 1008), 0) << inGraveyard;
        if (inGraveyard)
            EXPECT_TRUE(s.BoardIsSound());
    }
}

// Card 1095 summons its graveyard monster and binds it; 1160 attaches to it. Negated, or with
// nothing to summon, a card of magic kind 3 goes to the graveyard after the chain.
TEST_F(G3115Test, Card1095SummonsAndBinds)
{
    struct Case {
        uint16_t id;
        int magicKind;
        bool negated;
        bool summoned;
        bool marked;
    };
    const Case cases[] = {{1095, 3, false, true, false},
                          {1160, 3, false, true, false},
                          {1095, 3, true, false, true},
                          {1160, 0, true, false, false}};
    for (const Case& c : cases) {
        ScenarioSetup setup = ScenarioSetup{}.Spell(c.id, c.magicKind).Monster(1600).Put({.place = 5, .id = c.id});
        setup.Put({.place = kPileGraveyard, .id = 1600});
        setup.human.popupAnswers = {0};
        EffectScenario s(Table(), setup);
        const CardEntry e = EffectScenario::At(0, kPileGraveyard);
        const ScenarioResult r = s.Call(Handler::Resolve, {.place = 5, .fill = [&](ChainLink& link) {
                                                               Entry(e)(link);
                                                               if (c.negated)
                                                                   link.word[2] |= 4;
                                                           }});
        ASSERT_TRUE(r.settled) << r.dump;
        EXPECT_EQ(Occupied(0, 0), c.summoned) << c.id;
        EXPECT_EQ((r.link.word[2] & 8) != 0, c.marked) << c.id;
        if (c.summoned) {
            EXPECT_EQ(r.handlerResults, (std::vector<int>{127, 100, 0})) << c.id;
            EXPECT_EQ(Duel().Slot(0, 0).modCount, 1) << c.id;
            EXPECT_EQ(Duel().FindLinkingZone(0, 5), ZoneKey(0, 0)) << c.id;
        }
        EXPECT_TRUE(s.BoardIsSound()) << c.id;
    }
}

// Card 1064 changes every monster's position, a set one face up; each changed zone is flagged.
TEST_F(G3115Test, Card1064ChangesEveryPosition)
{
    ScenarioSetup setup = ScenarioSetup{}.Spell(1064).Monster(1600).Put({.place = 5, .id = 1064});
    setup.Put({.side = 0, .place = 0, .id = 1600});
    setup.Put({.side = 1, .place = 1, .id = 1600, .faceUp = false, .defence = true});
    setup.Put({.side = 1, .place = 2, .id = 1600, .defence = true});
    EffectScenario s(Table(), setup);
    for (auto [side, zone] : {std::pair{0, 0}, {1, 1}, {1, 2}})
        Duel().Slot(side, zone).flags &= ~kZonePositionLocked; // summoned in an earlier turn
    const ScenarioResult r = s.Call(Handler::Resolve, {.place = 5});
    ASSERT_TRUE(r.settled) << r.dump;
    EXPECT_TRUE(Defence(0, 0));
    EXPECT_FALSE(Defence(1, 1));
    EXPECT_TRUE(FaceUp(1, 1));
    EXPECT_FALSE(Defence(1, 2));
    for (auto [side, zone] : {std::pair{0, 0}, {1, 1}, {1, 2}})
        EXPECT_TRUE(Duel().Slot(side, zone).flags & kZonePositionLocked) << side << zone;
    EXPECT_TRUE(s.BoardIsSound());
}

// Card 1014 waits for a human's pointer on the other side's hand; a computer ends at once.
TEST_F(G3115Test, Card1014PointsAtTheOtherHand)
{
    for (bool computer : {false, true}) {
        ScenarioSetup setup = ScenarioSetup{}.Spell(1014).Monster(1600).Monster(1601).Put({.place = 5, .id = 1014});
        setup.Put({.side = 1, .place = kPileHand, .id = 1600}).Put({.side = 1, .place = kPileHand, .id = 1601});
        if (computer)
            setup.Computer(0);
        setup.human.pointer = {{.side = 0, .pile = 0, .index = 0},
                               {.side = 1, .pile = kPileHand, .index = 1},
                               {.side = 1, .pile = kPileHand, .index = 1, .confirm = true}};
        EffectScenario s(Table(), setup);
        const ScenarioResult r = s.Call(Handler::Resolve, {.place = 5, .fill = Player(1)}, 200);
        ASSERT_TRUE(r.settled) << r.dump;
        if (computer) {
            EXPECT_EQ(r.handlerResults, (std::vector<int>{127, 0}));
            EXPECT_EQ(Find(r, CmdCardChosen), nullptr);
            continue;
        }
        EXPECT_EQ(r.handlerResults.back(), 0);
        const DuelLogEntry* chosen = Find(r, CmdCardChosen);
        ASSERT_NE(chosen, nullptr);
        EXPECT_EQ(chosen->a, 1);
        EXPECT_EQ(chosen->b, 1 << 8 | kPileHand);
        const std::vector<DuelLogEntry> shown = All(r, CmdRevealAddedCard);
        ASSERT_EQ(shown.size(), 1u);
        EXPECT_EQ(SideOf(shown[0]), 1);
        EXPECT_EQ(shown[0].a, 1601);
        EXPECT_EQ(shown[0].b, 1);
    }
}

// Card 1074 moves an equip card to another monster; to the monster it equips it does nothing.
TEST_F(G3115Test, Card1074MovesAnEquip)
{
    for (bool same : {false, true}) {
        ScenarioSetup setup = ScenarioSetup{}.Spell(1074).Spell(1313, 3).Monster(1600).Put({.place = 5, .id = 1074});
        setup.Put({.side = 0, .place = 6, .id = 1313}).Put({.side = 0, .place = 0, .id = 1600});
        setup.Put({.side = 1, .place = 1, .id = 1600});
        setup.Modifier({.side = 0, .zone = 0, .sourceSide = 0, .sourceZone = 6, .kind = 1});
        EffectScenario s(Table(), setup);
        ASSERT_EQ(Duel().FindLinkingZone(0, 6), ZoneKey(0, 0));
        const ScenarioResult r = s.Call(Handler::Resolve, {.place = 5, .fill = [&](ChainLink& link) {
                                                               StoreZoneTarget(&link, 0, 6);
                                                               StoreZoneTarget(&link, same ? 0 : 1, same ? 0 : 1);
                                                           }});
        ASSERT_TRUE(r.settled) << r.dump;
        if (same) {
            EXPECT_TRUE(r.commands.empty());
            EXPECT_EQ(Duel().FindLinkingZone(0, 6), ZoneKey(0, 0));
        } else {
            EXPECT_FALSE(r.commands.empty());
            EXPECT_EQ(Duel().FindLinkingZone(0, 6), ZoneKey(1, 1));
        }
        EXPECT_TRUE(s.BoardIsSound()) << same;
    }
}

// Card 1074 on an equip card still waiting on the chain: its own link, the one below, is given
// the new monster; any other link is left alone.
TEST_F(G3115Test, Card1074RetargetsTheEquipLinkBelow)
{
    for (bool belowIsTheEquip : {true, false}) {
        ScenarioSetup setup = ScenarioSetup{}.Spell(1074).Spell(1313, 3).Spell(1700).Monster(1600);
        setup.Put({.place = 5, .id = 1074}).Put({.side = 0, .place = 6, .id = 1313, .flags = kZoneOnChain});
        setup.Put({.side = 0, .place = 7, .id = 1700});
        setup.Put({.side = 0, .place = 0, .id = 1600}).Put({.side = 1, .place = 1, .id = 1600});
        setup.Below({.side = 0, .place = belowIsTheEquip ? 6 : 7});
        EffectScenario s(Table(), setup);
        const ChainLink before = *s.BelowLink();
        const ScenarioResult r = s.Call(Handler::Resolve, {.place = 5, .fill = [&](ChainLink& link) {
                                                               StoreZoneTarget(&link, 0, 6);
                                                               StoreZoneTarget(&link, 1, 1);
                                                           }});
        ASSERT_TRUE(r.settled) << r.dump;
        EXPECT_TRUE(r.commands.empty());
        const ChainLink& after = *s.BelowLink();
        EXPECT_EQ(after.word[3], belowIsTheEquip ? r.link.word[4] : before.word[3]);
        for (int w = 0; w < 10; ++w)
            if (w != 3)
                EXPECT_EQ(after.word[w], before.word[w]) << w;
    }
}

// Choice answers that name no hand card (the other side's hand emptied, a picker that found
// nothing) discard or place nothing.
TEST_F(G3115Test, AnswersNamingNoHandCardDoNothing)
{
    InstalledPickers pickers; // every pick answers "none"
    for (uint16_t id : {1070, 1077}) {
        ScenarioSetup setup = ScenarioSetup{}.Spell(id).Monster(1600).Put({.place = 5, .id = id}).Computer(0);
        setup.Put({.side = 1, .place = kPileHand, .id = 1600});
        EffectScenario s(Table(), setup);
        const ScenarioResult r = s.Call(Handler::Resolve, {.place = 5, .fill = Player(1)});
        ASSERT_TRUE(r.settled) << r.dump;
        EXPECT_EQ(r.handlerResults, (std::vector<int>{127, 0})) << id;
        EXPECT_EQ(Hand(1), 1) << id;
        EXPECT_TRUE(s.BoardIsSound()) << id;
    }
}

// Card 1094: after its target goes, a human may place a spell from the hand; a computer
// declines.
TEST_F(G3115Test, Card1094PlacesASpell)
{
    FirstFitPickers pickers;
    for (bool computer : {false, true}) {
        ScenarioSetup setup = ScenarioSetup{}.Trap(1094).Spell(1700).Monster(1600).Put({.place = 5, .id = 1094});
        setup.Put({.side = 1, .place = 6, .id = 1700}).Put({.place = kPileHand, .id = 1600});
        setup.Put({.place = kPileHand, .id = 1700});
        if (computer)
            setup.Computer(0);
        setup.human.popupAnswers = {1};
        setup.human.pointer = {{.side = 0, .pile = kPileHand, .index = 1, .confirm = true}};
        EffectScenario s(Table(), setup);
        const ScenarioResult r = s.Call(Handler::Resolve, {.place = 5, .fill = Target(1, 6)});
        ASSERT_TRUE(r.settled) << r.dump;
        EXPECT_FALSE(Occupied(1, 6)) << computer;
        EXPECT_EQ(s.Answers().asked.empty(), computer) << computer;
        if (computer)
            EXPECT_EQ(r.handlerResults, (std::vector<int>{127, 126, 0}));
        EXPECT_TRUE(s.BoardIsSound()) << computer;
    }
}

// The cards that act in one call: what each leaves on the board or logs.
TEST_F(G3115Test, OneCallHandlers)
{
    struct Case {
        const char* what;
        uint16_t id;
        bool faceUp; // the target's face
        bool trap;   // the target is a trap
        int gone;    // target zone emptied
        int command; // a command that must be logged (0 none)
    };
    const Case cases[] = {
        {"1004 face-up trap", 1004, true, true, 1, 0},    {"1004 face-up spell", 1004, true, false, 0, 0},
        {"1004 face-down trap", 1004, false, true, 0, 0}, {"1015 face-up", 1015, true, false, 0, 134},
        {"1015 face-down", 1015, false, false, 0, 0},     {"1082 face-up", 1082, true, true, 0, 134},
    };
    for (const Case& c : cases) {
        ScenarioSetup setup = ScenarioSetup{}.Trap(c.id).Put({.place = 5, .id = c.id});
        if (c.trap)
            setup.Trap(1700);
        else
            setup.Spell(1700);
        setup.Put({.side = 1, .place = 6, .id = 1700, .faceUp = c.faceUp});
        EffectScenario s(Table(), setup);
        const ScenarioResult r = s.Call(Handler::Resolve, {.place = 5, .fill = Target(1, 6)});
        ASSERT_TRUE(r.settled) << r.dump;
        EXPECT_EQ(Occupied(1, 6), !c.gone) << c.what;
        if (c.command)
            EXPECT_NE(Find(r, c.command), nullptr) << c.what;
        else if (!c.gone)
            EXPECT_TRUE(r.commands.empty()) << c.what;
    }
}

// Cards 1090, 1096, 1055: a side flag of the right side; 1092: 300 per monster on the field.
TEST_F(G3115Test, FlagsAndLife)
{
    struct Case {
        uint16_t id;
        int side;
        int bit;
    };
    for (const Case& c : {Case{1090, 1, 1}, Case{1096, 0, 2}, Case{1055, 0, 22}}) {
        EffectScenario s(Table(), ScenarioSetup{}.Spell(c.id).Put({.place = 5, .id = c.id}));
        const ScenarioResult r = s.Call(Handler::Resolve, {.place = 5});
        ASSERT_TRUE(r.settled) << r.dump;
        const DuelLogEntry* flag = Find(r, CmdSetSideFlag);
        ASSERT_NE(flag, nullptr) << c.id;
        EXPECT_EQ(SideOf(*flag), c.side) << c.id;
        EXPECT_TRUE(Duel().SideFlags(c.side) & 1u << c.bit) << c.id;
    }
    ScenarioSetup setup = ScenarioSetup{}.Spell(1092).Monster(1600).Put({.place = 5, .id = 1092});
    setup.Put({.side = 0, .place = 0, .id = 1600}).Put({.side = 1, .place = 3, .id = 1600});
    setup.Put({.side = 1, .place = 4, .id = 1600});
    EffectScenario s(Table(), setup);
    s.Call(Handler::Resolve, {.place = 5});
    EXPECT_EQ(Life(0), 8900);
    EXPECT_EQ(Life(1), 8000);
}

// Card 1027 marks an opponent's monster; card 1201 set face down intercepts it.
TEST_F(G3115Test, Card1027AndTheGuard)
{
    for (bool guarded : {false, true}) {
        ScenarioSetup setup = ScenarioSetup{}.Trap(1027).Monster(1600).Monster(1201).Put({.place = 5, .id = 1027});
        setup.Put({.side = 1,
                   .place = 1,
                   .id = static_cast<uint16_t>(guarded ? 1201 : 1600),
                   .faceUp = !guarded,
                   .defence = guarded});
        EffectScenario s(Table(), setup);
        const ScenarioResult r = s.Call(Handler::Resolve, {.place = 5, .fill = Target(1, 1)});
        ASSERT_TRUE(r.settled) << r.dump;
        EXPECT_EQ(Duel().FindSlotModifierCard(1, 1, 1027) >= 0, !guarded) << guarded;
        EXPECT_EQ((r.link.word[2] & 0xE) == 0xE, guarded) << guarded;
    }
}

// Card 1026 sends every monster bound by card 1008, the turn player's first.
TEST_F(G3115Test, Card1026SendsThe1008Monsters)
{
    ScenarioSetup setup = ScenarioSetup{}.Trap(1026).Trap(1008).Monster(1600).Put({.place = 5, .id = 1026});
    setup.Put({.side = 1, .place = 6, .id = 1008}).Put({.side = 1, .place = 0, .id = 1600});
    setup.Put({.side = 1, .place = 1, .id = 1600}).Put({.side = 0, .place = 2, .id = 1600});
    EffectScenario s(Table(), setup.Turn(1));
    Duel().AddSlotModifier(ZoneKey(1, 0), s.Index(1008), ModifierKindWord(13));
    Duel().AddSlotModifier(ZoneKey(0, 2), s.Index(1008), ModifierKindWord(13));
    const ScenarioResult r = s.Call(Handler::Resolve, {.place = 5});
    ASSERT_TRUE(r.settled) << r.dump;
    EXPECT_FALSE(Occupied(0, 2));
    EXPECT_FALSE(Occupied(1, 0));
    EXPECT_TRUE(Occupied(1, 1));
    // The turn player's side first (command 143 names the zone as zone << 1 | side).
    const std::vector<DuelLogEntry> moves = All(r, CmdZoneToPileMove);
    ASSERT_EQ(moves.size(), 2u);
    EXPECT_EQ(moves[0].a, 0 << 1 | 1);
    EXPECT_EQ(moves[1].a, 2 << 1 | 0);
    EXPECT_TRUE(s.BoardIsSound());
}

} // namespace

// End to end: the phase hooks queue cards 1054 (end phase, while registered) and 1064 (a set
// copy at the standby phase), and the chain resolves them through these handlers.
TEST_F(G3115Test, PhaseHookCardsResolve)
{
    {
        ScenarioSetup setup = ScenarioSetup{}.Turn(0, 5).Spell(1054).Monster(1600, {.atk = 1500});
        setup.Monster(1601, {.atk = 2000}).Put({.place = kPileDeck, .id = 1601}).Put({.place = kPileDeck, .id = 1600});
        setup.human.popupAnswers = {1};
        setup.human.picks = {{0}};
        EffectScenario s(Table(), setup);
        Duel().AddSlotModifier(ZoneKey(0, kSideSlot), s.Index(1054), ModifierKindWord(3));
        Duel().SideFlags(0) |= 1u << 24;
        Continuous::Install(); // over the scenario's stand-ins
        const ScenarioResult r = s.Run(EndStep, 3000);
        ASSERT_TRUE(r.settled) << r.dump;
        EXPECT_EQ(IdAt(0, 0), 1600);
        EXPECT_FALSE(Duel().HasSideModifier(0, 1054));
        EXPECT_EQ(Deck(0), 1);
        EXPECT_NE(Find(r, CmdShuffleDeck), nullptr);
    }
    {
        ScenarioSetup setup = ScenarioSetup{}.Turn(0, 1).Trap(1064).Monster(1600);
        setup.Put({.place = 6, .id = 1064, .faceUp = false, .state = kSlotArmed});
        setup.Put({.side = 0, .place = 0, .id = 1600}).Put({.side = 1, .place = 1, .id = 1600, .defence = true});
        setup.human.popupAnswers = {1, 1, 1};
        EffectScenario s(Table(), setup);
        Continuous::Install(); // over the scenario's stand-ins
        Duel().Slot(0, 0).flags &= ~kZonePositionLocked;
        const ScenarioResult r = s.Run(StandbyStep, 3000);
        ASSERT_TRUE(r.settled) << r.dump;
        EXPECT_TRUE(Defence(0, 0));
        EXPECT_FALSE(Defence(1, 1));
        EXPECT_TRUE(Duel().Slot(0, 0).flags & kZonePositionLocked);
    }
}

// The remaining handlers, each from a small board: the steps it returns and what it leaves.
TEST_F(G3115Test, SmallBoards)
{
    FirstFitPickers pickers;
    struct Case {
        const char* what;
        uint16_t id;
        std::function<void(ScenarioSetup&)> board;
        std::function<void(ChainLink&)> fill;
        std::vector<int> steps;
        std::function<void(const ScenarioResult&)> check;
    };
    const auto deckOf = [](std::vector<uint16_t> ids) {
        return [ids](ScenarioSetup& s) {
            for (uint16_t id : ids)
                s.Monster(id).Put({.place = kPileDeck, .id = id});
        };
    };
    const Case cases[] = {
        {"539 draws one for the player named",
         539,
         deckOf({1600, 1601}),
         Player(1),
         {0},
         [](const ScenarioResult&) { EXPECT_EQ(Hand(1), 0); }},
        {"1010 draws two",
         1010,
         [](ScenarioSetup& s) {
             s.Monster(1600);
             for (int i = 0; i < 3; ++i)
                 s.Put({.side = 1, .place = kPileDeck, .id = 1600});
         },
         Player(1),
         {0},
         [](const ScenarioResult&) { EXPECT_EQ(Hand(1), 2); }},
        {"1040 finds 1003",
         1040,
         deckOf({1600, 1034, 1003}),
         nullptr,
         {100, 1, 0},
         [](const ScenarioResult& r) {
             ASSERT_EQ(Hand(0), 1);
             EXPECT_EQ(CardIdFromIndex(CardIndexOf(Duel().Player(0).hand[0])), 1003);
             EXPECT_EQ(Numbers(r).back(), CmdShuffleDeck);
         }},
        {"1040 falls back on 1034",
         1040,
         deckOf({1600, 1034}),
         nullptr,
         {100, 1, 0},
         [](const ScenarioResult& r) {
             ASSERT_EQ(Hand(0), 1);
             ASSERT_NE(Find(r, CmdRevealAddedCard), nullptr);
             EXPECT_EQ(Find(r, CmdRevealAddedCard)->a, 1034);
         }},
        {"1040 finds neither",
         1040,
         deckOf({1600}),
         nullptr,
         {100, 1, 0},
         [](const ScenarioResult& r) {
             EXPECT_EQ(Hand(0), 0);
             EXPECT_EQ(Numbers(r), std::vector<int>{CmdShuffleDeck});
         }},
        {"1061 clears both back rows",
         1061,
         [](ScenarioSetup& s) {
             s.Spell(1700).Put({.place = 6, .id = 1700}).Put({.side = 1, .place = 10, .id = 1700});
             s.Monster(1600).Put({.side = 1, .place = 0, .id = 1600});
         },
         nullptr,
         {127, 0},
         [](const ScenarioResult&) {
             EXPECT_FALSE(Occupied(0, 5));
             EXPECT_FALSE(Occupied(0, 6));
             EXPECT_FALSE(Occupied(1, 10));
             EXPECT_TRUE(Occupied(1, 0));
         }},
        {"1067 clears the field",
         1067,
         [](ScenarioSetup& s) {
             s.Spell(1700).Put({.place = 6, .id = 1700});
             s.Monster(1600).Put({.side = 1, .place = 0, .id = 1600}).Put({.side = 0, .place = 4, .id = 1600});
         },
         nullptr,
         {127, 0},
         [](const ScenarioResult&) {
             EXPECT_EQ(Duel().CountMonsters(0) + Duel().CountMonsters(1), 0);
             EXPECT_FALSE(Occupied(0, 6));
         }},
        {"1080 returns every other back-row card",
         1080,
         [](ScenarioSetup& s) { s.Spell(1700).Put({.place = 6, .id = 1700}).Put({.side = 1, .place = 7, .id = 1700}); },
         nullptr,
         {127, 0},
         [](const ScenarioResult&) {
             EXPECT_TRUE(Occupied(0, 5));
             EXPECT_EQ(Hand(0), 1);
             EXPECT_EQ(Hand(1), 1);
         }},
        {"1065 draws and the other side gains",
         1065,
         deckOf({1600}),
         nullptr,
         {127, 0},
         [](const ScenarioResult&) {
             EXPECT_EQ(Hand(0), 1);
             EXPECT_EQ(Life(1), 9000);
         }},
        {"1070 on the other side: a card of its hand",
         1070,
         [](ScenarioSetup& s) { s.Monster(1600).Put({.side = 1, .place = kPileHand, .id = 1600}).Computer(0); },
         Player(1),
         {127, 0},
         [](const ScenarioResult&) {
             EXPECT_EQ(Hand(1), 0);
             EXPECT_EQ(Graveyard(1), 1);
         }},
        {"1070 on its own side: a discard of its choice",
         1070,
         [](ScenarioSetup& s) { s.Monster(1600).Put({.side = 0, .place = kPileHand, .id = 1600}).Computer(0); },
         Player(0),
         {0},
         [](const ScenarioResult&) {
             // Requested as the handler ends; the chain runs it before the next link.
             EXPECT_EQ(Choice::KindOf(Duel().choice.control), kChoiceDiscard);
             EXPECT_EQ(Choice::ChooserOf(Duel().choice.control), 0);
         }},
        {"1071 a random discard, then a chosen one",
         1071,
         [](ScenarioSetup& s) {
             s.Monster(1600).Computer(1);
             for (int i = 0; i < 3; ++i)
                 s.Put({.side = 1, .place = kPileHand, .id = 1600});
         },
         Player(1),
         {127, 126, 0},
         [](const ScenarioResult&) { EXPECT_EQ(Hand(1), 1); }},
        {"1091 takes an opponent's graveyard card",
         1091,
         [](ScenarioSetup& s) { s.Spell(1700).Put({.side = 1, .place = kPileGraveyard, .id = 1700}); },
         nullptr,
         {0},
         [](const ScenarioResult&) {
             EXPECT_EQ(Hand(0), 1);
             EXPECT_EQ(Graveyard(1), 0);
             EXPECT_TRUE(Duel().HasSideModifier(0, 1091));
         }},
        {"1093 clears its zone's flag 1 and waits",
         1093,
         nullptr,
         nullptr,
         {0},
         [](const ScenarioResult& r) {
             EXPECT_FALSE(Duel().Slot(0, 5).flags & kZoneOnChain);
             ASSERT_NE(Find(r, CmdWaitFrames), nullptr);
             EXPECT_EQ(Find(r, CmdWaitFrames)->a, 60);
         }},
        {"1043 turns an attacker to defence",
         1043,
         [](ScenarioSetup& s) { s.Monster(1600).Put({.side = 1, .place = 2, .id = 1600}); },
         Target(1, 2),
         {0},
         [](const ScenarioResult&) { EXPECT_TRUE(Defence(1, 2)); }},
        {"1043 leaves a defender",
         1043,
         [](ScenarioSetup& s) { s.Monster(1600).Put({.side = 1, .place = 2, .id = 1600, .defence = true}); },
         Target(1, 2),
         {0},
         [](const ScenarioResult& r) { EXPECT_TRUE(r.commands.empty()); }},
        {"1072 sets a face-up monster",
         1072,
         [](ScenarioSetup& s) { s.Monster(1600).Put({.side = 1, .place = 2, .id = 1600}); },
         Target(1, 2),
         {0},
         [](const ScenarioResult&) { EXPECT_FALSE(FaceUp(1, 2)); }},
        {"1072 not while 1151 is face up",
         1072,
         [](ScenarioSetup& s) {
             s.Monster(1600).Put({.side = 1, .place = 2, .id = 1600});
             s.Spell(1151).Put({.side = 1, .place = 6, .id = 1151});
         },
         Target(1, 2),
         {0},
         [](const ScenarioResult&) { EXPECT_TRUE(FaceUp(1, 2)); }},
        {"1018 shows the other side's deck",
         1018,
         [](ScenarioSetup& s) { s.Monster(1600).Put({.side = 1, .place = kPileDeck, .id = 1600}); },
         nullptr,
         {0},
         [](const ScenarioResult&) { EXPECT_EQ(Deck(1), 1); }},
        {"1059 asks the other side for a monster",
         1059,
         [](ScenarioSetup& s) { s.Monster(1600).Put({.side = 1, .place = 2, .id = 1600}).Computer(1); },
         nullptr,
         {0},
         [](const ScenarioResult&) { EXPECT_EQ(Choice::KindOf(Duel().choice.control), kChoiceMonster); }},
    };
    for (const Case& c : cases) {
        ScenarioSetup setup = ScenarioSetup{}.Spell(c.id).Put({.place = 5, .id = c.id, .flags = kZoneOnChain});
        if (c.board)
            c.board(setup);
        EffectScenario s(Table(), setup);
        if (c.id == 1091) {
            const CardEntry e = EffectScenario::At(1, kPileGraveyard);
            const ScenarioResult r = s.Call(Handler::Resolve, {.place = 5, .fill = Entry(e)});
            ASSERT_TRUE(r.settled) << c.what << r.dump;
            c.check(r);
            continue;
        }
        const ScenarioResult r = s.Call(Handler::Resolve, {.place = 5, .fill = c.fill});
        ASSERT_TRUE(r.settled) << c.what << r.dump;
        EXPECT_EQ(r.handlerResults, c.steps) << c.what;
        SCOPED_TRACE(c.what);
        c.check(r);
        EXPECT_TRUE(s.BoardIsSound()) << c.what;
    }
}

// Card 1017 runs the human's summon interaction one frame per call until the summon is made;
// a computer side, or a link whose word 3 was never set, ends at once.
TEST_F(G3115Test, Card1017SummonInteraction)
{
    struct Case {
        const char* what;
        bool computer;
        uint16_t word3;
        bool summoned;
    };
    const Case cases[] = {{"human", false, 1, true}, {"computer", true, 1, false}, {"word 3 unset", false, 0, false}};
    for (const Case& c : cases) {
        ScenarioSetup setup = ScenarioSetup{}.Spell(1017).Monster(1600).Put({.place = 5, .id = 1017});
        setup.Put({.place = kPileHand, .id = 1600}).Turn(0, 2);
        if (c.computer)
            setup.Computer(0);
        for (int i = 0; i < 6; ++i)
            setup.human.pointer.push_back({.side = 0, .pile = kPileHand, .index = 0});
        setup.human.pointer.push_back({.side = 0, .pile = kPileHand, .index = 0, .confirm = true});
        EffectScenario s(Table(), setup);
        const ScenarioResult r =
            s.Call(Handler::Resolve, {.place = 5, .fill = [&](ChainLink& link) { link.word[3] = c.word3; }}, 300);
        ASSERT_TRUE(r.settled) << c.what << r.dump;
        // The summon handed to the pending move runs before the chain goes on: the call runs
        // it to its end.
        EXPECT_FALSE(Duel().pendingMove.state & kMoveActive) << c.what;
        EXPECT_EQ(Duel().CountMonsters(0), c.summoned ? 1 : 0) << c.what;
        EXPECT_EQ(Hand(0), c.summoned ? 0 : 1) << c.what;
        if (!c.summoned)
            EXPECT_EQ(r.handlerResults, std::vector<int>{0}) << c.what;
        else
            EXPECT_EQ(r.handlerResults.front(), 126) << c.what;
    }
}

// Card 1011 with a count field above five (it holds up to seven) reads only the five target
// words, never the argument words after them.
TEST_F(G3115Test, Card1011ReadsNoWordPastTheTargets)
{
    ScenarioSetup setup = ScenarioSetup{}.Spell(1024).Monster(1600).Put({.place = 5, .id = 1024});
    setup.Put({.side = 1, .place = kPileGraveyard, .id = 1600});
    EffectScenario s(Table(), setup);
    const CardEntry e = EffectScenario::At(1, kPileGraveyard);
    const ScenarioResult r = s.Call(Handler::Resolve, {.place = 5, .fill = [&](ChainLink& link) {
                                                           link.SetTargetCount(7);
                                                           link.SetArgument(CardUidOf(e) | CardUidOf(e) << 16);
                                                       }});
    ASSERT_TRUE(r.settled) << r.dump;
    EXPECT_EQ(r.handlerResults.size(), 6u);
    EXPECT_EQ(Graveyard(1), 1);
    EXPECT_EQ(Duel().Player(1).banishedCount, 0);
}
