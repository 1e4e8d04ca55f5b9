// Every effect card of ids 651-1063 that no answer table plays, played as a player plays it: the
// card with the kind and numbers the demo data gives it, where a player would use it, its offer
// in the action menu, the activation through the duel's own path with the human answering on
// screen, and the board read against the main statement of its words.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "../resolve_fixture.h"
#include "board_watch.h"
#include "bystanders_left_out.h"
#include "catalogue_fixture.h"
#include "duel/effects/table/card_effect_table.h"
#include "duel/rules/actions/duel_act.h"
#include "duel/rules/engine/action_choice.h"
#include "duel/rules/engine/action_offers.h"
#include "duel/rules/engine/engine.h"
#include "support/catalogue_cards.h"

namespace Catalogue::Rows651 {

using TestSupport::WithDataCard;

// Where the player has the card when they use it.
enum class From : uint8_t {
    Hand,    // a spell played from the hand
    Set,     // set face down in spell zone 0 in an earlier turn
    Monster, // a face-up monster in monster zone 0, its effect activated
    Flip,    // a flip monster set in monster zone 0 in an earlier turn, flip summoned
    Battle,  // a monster the row places; the computer's attack in its battle phase starts it
};

struct Row {
    uint16_t card;
    // The main statement of the card's words, as the player reads it.
    const char* words;
    From from;
    // The rest of the board, the turn, and the human's answers.
    std::function<void(ScenarioSetup&)> board;
    std::function<void(EffectScenario&, const ScenarioResult&)> check;
    const char* skip = nullptr;
    // Side 1 played by the computer through its own rules (it answers what the card asks of it).
    bool computer = false;
    // What the board offers before the card is used, for checks that compare.
    std::function<void(EffectScenario&)> before = {};
    // Names a further way the card is played, for a card with more than one row.
    const char* way = "";
    // What changes as the turn goes on after the effect (nothing when empty).
    LaterCheck later = {};
    // The bystanders it leaves out.
    Without without = {};
};

void PrintTo(const Row& row, std::ostream* os) { *os << row.card; }

// Plain filler monsters, not effect cards of the data.
constexpr uint16_t kFillerA = 1700;
constexpr uint16_t kFillerB = 1701;
constexpr uint16_t kFillerC = 1702;
constexpr uint16_t kFillerD = 1703;
constexpr uint16_t kFillerTrap = 1704;
constexpr uint16_t kFillerSpell = 1705;

// The turn word's phases.
constexpr unsigned kStandby = 1;
constexpr unsigned kBattle = 3;
constexpr unsigned kMain2 = 4;
constexpr unsigned kEnd = 5;

// The place the card is activated from: the hand's first card, spell and trap zone 5, monster
// zone 0.
inline int PlaceOf(From from) { return from == From::Hand ? kPileHand : from == From::Monster ? 0 : kPileSpell; }

// The card left the field for its owner's graveyard, as a card used once does.
inline void ExpectUsedUp(uint16_t card, int side = 0)
{
    EXPECT_NE(IdAt(side, kPileSpell), card) << "left the field";
    EXPECT_EQ(InGraveyard(side, card), 1) << "in the graveyard";
}
// The card stays face up where it was used.
inline void ExpectStays(uint16_t card, int zone = kPileSpell)
{
    EXPECT_EQ(IdAt(0, zone), card) << "stays on the field";
    EXPECT_TRUE(FaceUp(0, zone)) << "face up";
    EXPECT_EQ(InGraveyard(0, card), 0);
}

// ---- Family 652: every face-up monster of a named type goes, on both sides ----

// `bystanders` reads the bystanders of the type, which go too.
Row SweepsType(uint16_t card, const char* words, const char* typeName, std::function<void()> bystanders = {})
{
    const std::string name = typeName;
    return {card, words, From::Hand,
            [name](ScenarioSetup& s) {
                const int type = TypeNamed(name);
                const int other = type == 1 ? 2 : 1;
                s.Monster(kFillerA, {.atk = 1200, .type = type}).Monster(kFillerB, {.atk = 1200, .type = other});
                s.Put({.place = 1, .id = kFillerA});            // own, face up: goes
                s.Put({.side = 1, .place = 0, .id = kFillerA}); // theirs, face up: goes
                s.Put({.side = 1, .place = 1, .id = kFillerA, .faceUp = false, .defence = true}); // face down: stays
                s.Put({.side = 1, .place = 2, .id = kFillerB});                                   // another type: stays
            },
            [card, bystanders](EffectScenario&, const ScenarioResult&) {
                EXPECT_EQ(IdAt(0, 1), 0) << "own face-up monster of the type";
                EXPECT_EQ(IdAt(1, 0), 0) << "their face-up monster of the type";
                EXPECT_EQ(InGraveyard(0, kFillerA), 1);
                EXPECT_EQ(InGraveyard(1, kFillerA), 1);
                EXPECT_EQ(IdAt(1, 1), kFillerA) << "a face-down monster is not face up";
                EXPECT_EQ(IdAt(1, 2), kFillerB) << "another type";
                if (bystanders)
                    bystanders();
                ExpectUsedUp(card);
            }};
}

// ---- Equip spells: the card attaches to the face-up monster the player points at, and stays ----

// The monster is one the card takes (some equips take only a type or an attribute).
Row Equips(uint16_t card, TestSupport::MonsterSpec target = {})
{
    return {card, "Equip it to a face-up monster; its effect lasts while it stays equipped.", From::Hand,
            [target](ScenarioSetup& s) {
                s.Monster(kFillerA, target);
                s.Put({.place = 2, .id = kFillerA});
                s.human.pointer = {Point(0, kPileMonster, 2)};
            },
            [card](EffectScenario&, const ScenarioResult&) {
                ExpectStays(card);
                EXPECT_EQ(Duel().FindLinkingZone(0, kPileSpell), ZoneKey(0, 2)) << "equipped to the monster pointed at";
                EXPECT_EQ(Duel().CountOccupiedLinks(0, 2), 1);
                EXPECT_EQ(IdAt(0, 2), kFillerA) << "the monster stays";
            }};
}

// The same, and the monster shows the ATK and DEF the card gives it (a 1000/1000 monster), the
// player having the life points given.
Row EquipsGiving(uint16_t card, const char* words, TestSupport::MonsterSpec target, int atk, int def,
                 int life = kStartLifePoints, const char* way = "")
{
    Row row = Equips(card, target);
    row.words = words;
    row.way = way;
    const auto board = row.board;
    row.board = [board, life](ScenarioSetup& s) {
        board(s);
        s.Life(0, life);
    };
    const auto check = row.check;
    row.check = [check, atk, def](EffectScenario& s, const ScenarioResult& r) {
        check(s, r);
        EXPECT_EQ(Atk(0, 2), atk);
        EXPECT_EQ(Def(0, 2), def);
    };
    return row;
}

// The equip spells of 1012-1058 with the numbers their words give, read on the monster (1000/1000)
// they equip in zone 2, and what they do later.
Row EquipsWith(uint16_t card, const char* words, TestSupport::MonsterSpec target, int atk, int def,
               LaterCheck later = {})
{
    Row r = Equips(card, target);
    r.words = words;
    r.check = [card, atk, def](EffectScenario&, const ScenarioResult&) {
        ExpectStays(card);
        EXPECT_EQ(Duel().FindLinkingZone(0, kPileSpell), ZoneKey(0, 2)) << "equipped to the monster pointed at";
        EXPECT_EQ(IdAt(0, 2), kFillerA) << "the monster stays";
        EXPECT_EQ(Atk(0, 2), atk);
        EXPECT_EQ(Def(0, 2), def);
    };
    r.later = std::move(later);
    return r;
}

void EquipRows1012(std::vector<Row>& rows)
{
    rows.push_back(EquipsWith(1012, "The Rain monster gains 400 ATK and loses 200 DEF while it stays equipped.",
                              {.attribute = 4}, 1400, 800));
    rows.push_back(EquipsWith(1013, "The Gale monster gains 400 ATK and loses 200 DEF while it stays equipped.",
                              {.attribute = 6}, 1400, 800));
    rows.push_back(EquipsWith(1046,
                              "This card gets a counter in each of your standby phases; the monster loses 300 ATK "
                              "for each.",
                              {.type = 2}, 1000, 1000, [](Later when) {
                                  if (when == Later::YourNextTurn)
                                      EXPECT_EQ(Atk(0, 2), 700) << "one counter: 300 ATK less";
                              }));
    Row noAttack = EquipsWith(1047, "While it stays equipped, the monster cannot attack.", {.type = 2}, 1000, 1000);
    noAttack.board = [](ScenarioSetup& s) {
        s.Monster(kFillerA, {.type = 2});
        s.Put({.place = 2, .id = kFillerA}).Put({.place = 3, .id = kFillerA});
        s.human.pointer = {Point(0, kPileMonster, 2)};
    };
    noAttack.check = [check = noAttack.check](EffectScenario& s, const ScenarioResult& r) {
        check(s, r);
        Duel().turnCounter = 3; // a later turn, with a battle phase
        EXPECT_FALSE(AttackOffered(2)) << "the equipped monster cannot attack";
        EXPECT_TRUE(AttackOffered(3)) << "another monster can";
    };
    rows.push_back(noAttack);
    Row only = EquipsWith(1058,
                          "The monster of yours loses 500 ATK and DEF while it stays equipped; your opponent can "
                          "attack only the monsters that carry it.",
                          {}, 500, 500);
    only.board = [](ScenarioSetup& s) {
        s.Monster(kFillerA).Monster(kFillerB);
        s.Put({.place = 2, .id = kFillerA}).Put({.place = 3, .id = kFillerB});
        s.Put({.side = 1, .place = 0, .id = kFillerB});
        s.human.pointer = {Point(0, kPileMonster, 2)};
    };
    only.check = [check = only.check](EffectScenario& s, const ScenarioResult& r) {
        check(s, r);
        EXPECT_NE(Duel().CanAttackTarget(1, 0, 0, 2), 0) << "the monster that carries it can be attacked";
        EXPECT_EQ(Duel().CanAttackTarget(1, 0, 0, 3), 0) << "another monster of the player's cannot";
    };
    rows.push_back(only);
}

// ---- Ritual spells: the ritual monster comes from the hand, the tributes' levels reach its sum ----

struct RitualOf {
    uint16_t spell;
    uint16_t monster;
    int levels;
};

constexpr RitualOf kRituals[] = {
    {669, 363, 8}, {670, 359, 8}, {672, 355, 7}, {673, 364, 6},   {675, 700, 6}, {676, 701, 6},
    {678, 703, 7}, {691, 709, 8}, {693, 708, 7}, {695, 716, 8},   {696, 715, 7}, {698, 718, 6},
    {699, 717, 7}, {720, 721, 8}, {958, 730, 1}, {1416, 1411, 8},
};

// The ritual monster is on side 0's field face up, summoned.
bool RitualSummoned(uint16_t monster)
{
    for (int zone = 0; zone < 5; ++zone)
        if (IdAt(0, zone) == monster && FaceUp(0, zone))
            return true;
    return false;
}

// "tribute monsters ... whose levels add up to 7 or more, each of them needed to reach 7": the sum
// met exactly.
Row Ritual(const RitualOf& r)
{
    return {r.spell,
            "Tribute monsters from your hand or monster zones whose levels add up to N or more, each of them "
            "needed to reach N.",
            From::Hand,
            [r](ScenarioSetup& s) {
                WithDataCard(s, r.monster);
                // Monsters on the field whose levels make the ritual's level exactly: two, or one for a
                // ritual of level 1.
                const int first = r.levels > 1 ? r.levels / 2 : 1, second = r.levels - first;
                s.Monster(kFillerA, {.atk = 800, .level = first}).Put({.place = 1, .id = kFillerA});
                if (second > 0)
                    s.Monster(kFillerB, {.atk = 900, .level = second}).Put({.place = 2, .id = kFillerB});
                s.Put({.place = kPileHand, .id = r.monster});
                // The tribute popup: the two monsters in turn, then the summon's position.
                s.human.pointer = Cycle({Point(0, kPileMonster, 1), Point(0, kPileMonster, 2)});
                s.human.popupAnswers = {1, 1, 1};
            },
            [r](EffectScenario& s, const ScenarioResult&) {
                // The tribute popup stays open over both picks and closes once their levels are met.
                EXPECT_EQ(s.StatusBoxes(), std::vector<int>{9}) << "the tribute popup was shown";
                EXPECT_FALSE(s.StatusBoxShown()) << "and closed";
                EXPECT_TRUE(RitualSummoned(r.monster)) << "the ritual monster is on the field";
                EXPECT_EQ(Hand(0), 0) << "from the hand";
                EXPECT_EQ(IdAt(0, 1), 0) << "tributed";
                EXPECT_EQ(InGraveyard(0, kFillerA), 1);
                if (r.levels > 1) {
                    EXPECT_EQ(IdAt(0, 2), 0) << "tributed";
                    EXPECT_EQ(InGraveyard(0, kFillerB), 1);
                }
                ExpectUsedUp(r.spell);
            }};
}

// "or more": one tribute from the hand and one from the field whose levels pass the sum by one,
// each needed (a level-2 monster of the hand alone for a sum of 1).
Row RitualPastTheSum(const RitualOf& r)
{
    Row row = Ritual(r);
    row.way = "PastTheSum";
    const int field = r.levels > 1 ? (r.levels + 2) / 2 : 0, hand = r.levels + 1 - field;
    row.board = [r, field, hand](ScenarioSetup& s) {
        WithDataCard(s, r.monster);
        s.Put({.place = kPileHand, .id = r.monster});
        s.Monster(kFillerB, {.atk = 900, .level = hand}).Put({.place = kPileHand, .id = kFillerB});
        std::vector<PointerFrame> picks = {Point(0, kPileHand, 1)};
        if (field > 0) {
            s.Monster(kFillerA, {.atk = 800, .level = field}).Put({.place = 1, .id = kFillerA});
            picks.push_back(Point(0, kPileMonster, 1));
        }
        s.human.pointer = Cycle(picks);
        s.human.popupAnswers = {1, 1, 1};
    };
    row.check = [r, field](EffectScenario&, const ScenarioResult&) {
        EXPECT_TRUE(RitualSummoned(r.monster)) << "the ritual monster is on the field";
        EXPECT_EQ(InGraveyard(0, kFillerB), 1) << "the hand's tribute";
        EXPECT_EQ(InHand(0, kFillerB), 0);
        if (field > 0) {
            EXPECT_EQ(IdAt(0, 1), 0) << "the field's tribute";
            EXPECT_EQ(InGraveyard(0, kFillerA), 1);
        }
        EXPECT_EQ(Hand(0), 0) << "the ritual monster left the hand";
        ExpectUsedUp(r.spell);
    };
    return row;
}

// "each of them needed": a level-1 monster picked first, then a monster of the sum's level. The level 1
// is not needed beside it, so the popup refuses it and the other alone is tributed (for a sum of
// 1 the first pick completes the ritual and the other stays).
Row RitualNoneToSpare(const RitualOf& r)
{
    Row row = Ritual(r);
    row.way = "NoneToSpare";
    row.board = [r](ScenarioSetup& s) {
        WithDataCard(s, r.monster);
        s.Put({.place = kPileHand, .id = r.monster});
        s.Monster(kFillerA, {.atk = 800, .level = 1}).Put({.place = 1, .id = kFillerA});
        s.Monster(kFillerB, {.atk = 900, .level = r.levels}).Put({.place = 2, .id = kFillerB});
        s.human.pointer = Cycle({Point(0, kPileMonster, 1), Point(0, kPileMonster, 2)});
        s.human.popupAnswers = {1, 1, 1};
    };
    row.check = [r](EffectScenario&, const ScenarioResult&) {
        EXPECT_TRUE(RitualSummoned(r.monster)) << "the ritual monster is on the field";
        EXPECT_EQ(Hand(0), 0) << "from the hand";
        const bool one = r.levels == 1;
        EXPECT_EQ(IdAt(0, 1), one ? 0 : kFillerA) << "the level-1 monster";
        EXPECT_EQ(InGraveyard(0, kFillerA), one ? 1 : 0);
        EXPECT_EQ(IdAt(0, 2), one ? kFillerB : 0) << "the monster of the sum's level";
        EXPECT_EQ(InGraveyard(0, kFillerB), one ? 0 : 1);
        ExpectUsedUp(r.spell);
    };
    return row;
}

// ---- Life points: damage to the opponent, life for the player ----

Row Damages(uint16_t card, const char* words, From from, int damage)
{
    return {card, words, from, [](ScenarioSetup&) {},
            [card, damage](EffectScenario&, const ScenarioResult&) {
                EXPECT_EQ(Life(1), kStartLifePoints - damage);
                EXPECT_EQ(Life(0), kStartLifePoints);
                ExpectUsedUp(card);
            }};
}

// ---- Cards of their own ----

// Fillers in a pile of a side.
void Fill(ScenarioSetup& s, int side, int pile, int count, uint16_t id = kFillerD)
{
    s.Monster(id);
    for (int i = 0; i < count; ++i)
        s.Put({.side = side, .place = pile, .id = id});
}

void SingleRows(std::vector<Row>& rows)
{
    rows.push_back({1006, "Gain 400 life points.", From::Hand, [](ScenarioSetup&) {},
                    [](EffectScenario&, const ScenarioResult&) {
                        EXPECT_EQ(Life(0), kStartLifePoints + 400);
                        EXPECT_EQ(Life(1), kStartLifePoints);
                        ExpectUsedUp(1006);
                    }});
    rows.push_back({1032, "Deals 500 damage to your opponent for each of their monsters.", From::Set,
                    [](ScenarioSetup& s) {
                        s.Monster(kFillerA).Monster(kFillerB);
                        s.Put({.side = 1, .place = 0, .id = kFillerA});
                        s.Put({.side = 1, .place = 3, .id = kFillerB, .faceUp = false, .defence = true});
                        s.Put({.place = 1, .id = kFillerA}); // own monsters count for nothing
                    },
                    [](EffectScenario&, const ScenarioResult&) {
                        // Their two, and the bystanders 226, 449 and the one that is no card.
                        EXPECT_EQ(Life(1), kStartLifePoints - 5 * 500);
                        EXPECT_EQ(Life(0), kStartLifePoints);
                        ExpectUsedUp(1032);
                    }});
    rows.push_back({1039, "Deals 200 damage to your opponent for each card in their hand.", From::Hand,
                    [](ScenarioSetup& s) { Fill(s, 1, kPileHand, 3); },
                    [](EffectScenario&, const ScenarioResult&) {
                        EXPECT_EQ(Life(1), kStartLifePoints - 3 * 200);
                        EXPECT_EQ(Life(0), kStartLifePoints);
                        EXPECT_EQ(Hand(1), 3);
                        ExpectUsedUp(1039);
                    }});
    rows.push_back({1010, "Usable only with two or more cards in your deck. You draw two cards.", From::Hand,
                    [](ScenarioSetup& s) {
                        Fill(s, 0, kPileDeck, 3);
                        Fill(s, 1, kPileDeck, 3);
                    },
                    [](EffectScenario&, const ScenarioResult&) {
                        EXPECT_EQ(Hand(0), 2) << "the turn player (who played it) drew two";
                        EXPECT_EQ(InDeck(0, kFillerD), 1) << "drawn from the top";
                        EXPECT_EQ(Hand(1), 0);
                        EXPECT_EQ(InDeck(1, kFillerD), 3);
                        ExpectUsedUp(1010);
                    }});
    rows.push_back({968, "Usable only with three or more cards in your deck. You draw three cards, then discard two.",
                    From::Hand,
                    [](ScenarioSetup& s) {
                        Fill(s, 0, kPileDeck, 4);
                        Fill(s, 1, kPileDeck, 4);
                        s.human.picks = {{0, 1}};
                        s.human.pointer = {Point(0, kPileHand, 0)};
                    },
                    [](EffectScenario&, const ScenarioResult&) {
                        EXPECT_EQ(InDeck(0, kFillerD), 1) << "three drawn from the top";
                        EXPECT_EQ(Hand(0), 1) << "two of them discarded";
                        EXPECT_EQ(InGraveyard(0, kFillerD), 2);
                        EXPECT_EQ(InDeck(1, kFillerD), 4);
                        ExpectUsedUp(968);
                    },
                    nullptr});
    rows.push_back(
        {1061, "Sends every card of the spell and trap zones and the field zones to the graveyard", From::Hand,
         [](ScenarioSetup& s) {
             WithDataCard(s, 1063);
             WithDataCard(s, 1045);
             s.Put({.side = 1, .place = 6, .id = 1063});
             s.Put({.side = 1, .place = 8, .id = 1045, .faceUp = false});
             s.Put({.side = 0, .place = 7, .id = 1063});
             s.Monster(kFillerA).Put({.side = 1, .place = 0, .id = kFillerA});
         },
         [](EffectScenario&, const ScenarioResult&) {
             // The field zone too; and a monster card standing as an equip (the bystander 71)
             // goes as a spell card, its holder back at its own ATK and DEF.
             for (int side = 0; side < 2; ++side)
                 for (int zone = kPileSpell; zone <= kPileField; ++zone)
                     EXPECT_EQ(IdAt(side, zone), 0) << side << " zone " << zone;
             ASSERT_EQ(IdAt(0, 4), Bystanders::kEquipHolderId);
             EXPECT_EQ(Atk(0, 4), TestSupport::DataCard(Bystanders::kEquipHolderId).monster.atk);
             EXPECT_EQ(Def(0, 4), TestSupport::DataCard(Bystanders::kEquipHolderId).monster.def);
             ASSERT_EQ(IdAt(1, 4), Bystanders::kAttackerId);
             EXPECT_EQ(Atk(1, 4), TestSupport::DataCard(Bystanders::kAttackerId).monster.atk) << "its equip spell gone";
             EXPECT_EQ(Def(1, 4), TestSupport::DataCard(Bystanders::kAttackerId).monster.def);
             EXPECT_EQ(InGraveyard(1, 1063), 1);
             EXPECT_EQ(InGraveyard(1, 1045), 1);
             EXPECT_EQ(InGraveyard(0, 1063), 1);
             EXPECT_EQ(IdAt(1, 0), kFillerA) << "monsters stay";
             ExpectUsedUp(1061);
         }});
    rows.push_back({1001, "Sends your opponent's monster with the lowest ATK to the graveyard.", From::Hand,
                    [](ScenarioSetup& s) {
                        s.Monster(kFillerA, {.atk = 1800}).Monster(kFillerB, {.atk = 1200});
                        s.Put({.side = 1, .place = 0, .id = kFillerA}).Put({.side = 1, .place = 1, .id = kFillerB});
                        s.Monster(kFillerC, {.atk = 300}).Put({.place = 1, .id = kFillerC}); // own: not theirs
                    },
                    [](EffectScenario&, const ScenarioResult&) {
                        EXPECT_EQ(IdAt(1, 1), 0) << "the 1200 ATK monster";
                        EXPECT_EQ(InGraveyard(1, kFillerB), 1);
                        EXPECT_EQ(IdAt(1, 0), kFillerA);
                        EXPECT_EQ(IdAt(0, 1), kFillerC);
                        ExpectUsedUp(1001);
                    }});
    rows.push_back({1009,
                    "Sends the target card of the spell and trap zones or the field zone (a face-up trap cannot be the "
                    "target) to the graveyard unless it is a trap",
                    From::Hand,
                    [](ScenarioSetup& s) {
                        WithDataCard(s, 1063);
                        s.Put({.side = 1, .place = 6, .id = 1063});
                        s.human.pointer = {Point(1, kPileSpell, 1)};
                    },
                    [](EffectScenario&, const ScenarioResult&) {
                        EXPECT_EQ(IdAt(1, 6), 0);
                        EXPECT_EQ(InGraveyard(1, 1063), 1);
                        ExpectUsedUp(1009);
                    }});
    rows.push_back({1023, "Discard a card. Sends the target card to the graveyard.", From::Hand,
                    [](ScenarioSetup& s) {
                        s.Monster(kFillerA).Put({.side = 1, .place = 2, .id = kFillerA});
                        Fill(s, 0, kPileHand, 1); // its rows ask for a card in the hand to discard
                        // The discard picked on the hand while the discard box asks, then the target.
                        s.human.pointer = {Point(1, kPileMonster, 2)};
                        s.human.discard = Point(0, kPileHand, 0);
                    },
                    [](EffectScenario&, const ScenarioResult&) {
                        EXPECT_EQ(IdAt(1, 2), 0);
                        EXPECT_EQ(InGraveyard(1, kFillerA), 1);
                        EXPECT_EQ(InGraveyard(0, kFillerD), 1) << "the discard it costs";
                        EXPECT_EQ(Hand(0), 0);
                        ExpectUsedUp(1023);
                    }});
    rows.push_back({.card = 1027,
                    .words = "Takes control of the target monster of your opponent until the end of the turn.",
                    .from = From::Hand,
                    .board =
                        [](ScenarioSetup& s) {
                            s.Monster(kFillerA).Put({.side = 1, .place = 2, .id = kFillerA});
                            s.human.pointer = {Point(1, kPileMonster, 2)};
                        },
                    .check =
                        [](EffectScenario&, const ScenarioResult&) {
                            int mine = -1;
                            for (int zone = 0; zone < 5; ++zone)
                                if (IdAt(0, zone) == kFillerA)
                                    mine = zone;
                            EXPECT_GE(mine, 0) << "the monster is on the player's side";
                            EXPECT_EQ(IdAt(1, 2), 0);
                            ExpectUsedUp(1027);
                        },
                    .later =
                        [](Later when) {
                            if (when != Later::EndOfTurn)
                                return;
                            // The turn over, the monster is back on its owner's side.
                            int theirs = 0;
                            for (int zone = 0; zone < 5; ++zone) {
                                EXPECT_NE(IdAt(0, zone), kFillerA);
                                theirs += IdAt(1, zone) == kFillerA;
                            }
                            EXPECT_EQ(theirs, 1);
                        }});
    rows.push_back({1040, "Adds #1003, or else #1034, from your deck to your hand.", From::Hand,
                    [](ScenarioSetup& s) {
                        WithDataCard(s, 1003);
                        WithDataCard(s, 1034);
                        Fill(s, 0, kPileDeck, 2);
                        s.Put({.place = kPileDeck, .id = 1034}).Put({.place = kPileDeck, .id = 1003});
                        s.human.popupAnswers = {1, 1};
                        s.human.picks = {{0}};
                    },
                    [](EffectScenario&, const ScenarioResult&) {
                        ASSERT_EQ(Hand(0), 1);
                        EXPECT_EQ(CardIdFromIndex(CardIndexOf(Duel().Player(0).hand[0])), 1003) << "1003 first";
                        EXPECT_EQ(Deck(0), 3);
                        ExpectUsedUp(1040);
                    }});
    rows.push_back({1059, "Your opponent sends one of their monsters to the graveyard.", From::Hand,
                    [](ScenarioSetup& s) {
                        s.Monster(kFillerA).Monster(kFillerB);
                        s.Put({.side = 1, .place = 0, .id = kFillerA}).Put({.side = 1, .place = 1, .id = kFillerB});
                        // Its cost: one of the player's own monsters, pointed at.
                        s.Monster(kFillerC).Put({.place = 3, .id = kFillerC});
                        s.human.pointer = {Point(0, kPileMonster, 3)};
                    },
                    [](EffectScenario&, const ScenarioResult&) {
                        EXPECT_EQ((IdAt(1, 0) != 0) + (IdAt(1, 1) != 0), 1) << "one of the two is gone";
                        EXPECT_EQ(Graveyard(1), 1);
                        EXPECT_EQ(IdAt(0, 3), 0) << "the monster it costs";
                        EXPECT_EQ(InGraveyard(0, kFillerC), 1);
                        ExpectUsedUp(1059);
                    },
                    nullptr, true});
    rows.push_back(
        {660,
         "Each of your opponent's monsters with 1500 or more ATK on the field or in their hand goes to the graveyard.",
         From::Set,
         [](ScenarioSetup& s) {
             s.Monster(kFillerA, {.atk = 1500}).Monster(kFillerB, {.atk = 1400});
             s.Put({.side = 1, .place = 0, .id = kFillerA}).Put({.side = 1, .place = 1, .id = kFillerB});
             s.Put({.place = 1, .id = kFillerA}); // own: stays
             // Its cost: a monster of the player's own that its rows take, pointed at.
             s.Monster(kFillerC, {.atk = 800, .attribute = 2}).Put({.place = 3, .id = kFillerC});
             s.human.pointer = {Point(0, kPileMonster, 3)};
         },
         [](EffectScenario&, const ScenarioResult&) {
             EXPECT_EQ(IdAt(1, 0), 0) << "1500 ATK";
             EXPECT_EQ(IdAt(1, 1), kFillerB) << "1400 ATK";
             EXPECT_EQ(IdAt(0, 1), kFillerA) << "the player's own";
             EXPECT_EQ(InGraveyard(1, kFillerA), 1);
             // The bystanders 226 (1700 with its equip spell, which goes with it) and 449 (1700) go too;
             // the one that is no card (450) stays.
             EXPECT_EQ(IdAt(1, 4), 0);
             EXPECT_EQ(IdAt(1, 9), 0);
             EXPECT_EQ(IdAt(1, 3), 0);
             EXPECT_EQ(InGraveyard(1, Bystanders::kAttackerId), 1);
             EXPECT_EQ(InGraveyard(1, Bystanders::kEquipSpellId), 1);
             EXPECT_EQ(InGraveyard(1, Bystanders::kDefenderId), 1);
             EXPECT_EQ(IdAt(1, 2), Bystanders::kTokenId) << "450 ATK";
             EXPECT_EQ(IdAt(0, 3), 0) << "the Moon monster it costs";
             EXPECT_EQ(InGraveyard(0, kFillerC), 1);
             ExpectUsedUp(660);
         }});
    rows.push_back({684,
                    "Turns the target face-down defending monster face up, which starts its flip effect, and shows "
                    "it: with 2000 or less DEF it goes to the graveyard; with more it is turned face down again.",
                    From::Hand,
                    [](ScenarioSetup& s) {
                        s.Monster(kFillerA, {.atk = 500, .def = 2000})
                            .Put({.side = 1, .place = 2, .id = kFillerA, .faceUp = false, .defence = true});
                        s.human.pointer = {Point(1, kPileMonster, 2)};
                    },
                    [](EffectScenario&, const ScenarioResult&) {
                        EXPECT_EQ(IdAt(1, 2), 0) << "2000 DEF";
                        EXPECT_EQ(InGraveyard(1, kFillerA), 1);
                        ExpectUsedUp(684);
                    }});
    rows.push_back({939,
                    "Sends the target face-up monster to the graveyard; both players take damage equal to its ATK.",
                    From::Set,
                    [](ScenarioSetup& s) {
                        s.Monster(kFillerA, {.atk = 1300}).Put({.side = 1, .place = 2, .id = kFillerA});
                        s.human.pointer = {Point(1, kPileMonster, 2)};
                    },
                    [](EffectScenario&, const ScenarioResult&) {
                        EXPECT_EQ(IdAt(1, 2), 0);
                        EXPECT_EQ(InGraveyard(1, kFillerA), 1);
                        EXPECT_EQ(Life(0), kStartLifePoints - 1300);
                        EXPECT_EQ(Life(1), kStartLifePoints - 1300);
                        ExpectUsedUp(939);
                    }});
    // Every face-up monster's ATK and DEF as the board shows them before 967, the bystanders' too.
    const auto stats = std::make_shared<std::map<int, std::pair<int, int>>>();
    rows.push_back(
        {967,
         "Until the end of the turn, every monster face up on the field as it acts swaps its ATK and DEF; what other "
         "cards give it or take from it is not swapped, but added to the swapped numbers.",
         From::Hand,
         [](ScenarioSetup& s) {
             s.Monster(kFillerA, {.atk = 1500, .def = 1200}).Monster(kFillerB, {.atk = 700, .def = 1900});
             s.Put({.place = 1, .id = kFillerA}).Put({.side = 1, .place = 3, .id = kFillerB});
         },
         [stats](EffectScenario&, const ScenarioResult&) {
             EXPECT_EQ(Atk(0, 1), 1200);
             EXPECT_EQ(Def(0, 1), 1500);
             EXPECT_EQ(Atk(1, 3), 1900);
             EXPECT_EQ(Def(1, 3), 700);
             EXPECT_GT(stats->size(), 2u) << "bystanders beside the row's two";
             for (const auto& [key, was] : *stats) {
                 EXPECT_EQ(Atk(key / 5, key % 5), was.second) << "side " << key / 5 << " zone " << key % 5;
                 EXPECT_EQ(Def(key / 5, key % 5), was.first) << "side " << key / 5 << " zone " << key % 5;
             }
             ExpectUsedUp(967);
         },
         nullptr, false,
         [stats](EffectScenario&) {
             stats->clear();
             for (int side = 0; side < 2; ++side)
                 for (int zone = 0; zone < 5; ++zone)
                     if (Duel().IsZoneEmpty(side, zone) == 0 && (Duel().Slot(side, zone).state & kSlotFaceUp) != 0)
                         (*stats)[side * 5 + zone] = {Duel().ZoneAttack(side, zone), Duel().ZoneDefense(side, zone)};
         },
         "",
         [stats](Later when) {
             if (when != Later::EndOfTurn)
                 return;
             // The turn over, they are back.
             for (const auto& [key, was] : *stats) {
                 EXPECT_EQ(Atk(key / 5, key % 5), was.first) << "side " << key / 5 << " zone " << key % 5;
                 EXPECT_EQ(Def(key / 5, key % 5), was.second) << "side " << key / 5 << " zone " << key % 5;
             }
         }});
    // A spell of the hand stays: only monster cards are discarded, and with none left it asks no more.
    rows.push_back({.card = 1025,
                    .words = "Discard a monster card from your hand, then up to two more if you wish.",
                    .from = From::Hand,
                    .board =
                        [](ScenarioSetup& s) {
                            s.Spell(kFillerSpell).Put({.place = kPileHand, .id = kFillerSpell});
                            Fill(s, 0, kPileHand, 1);
                            s.human.discard = Point(0, kPileHand, 1);
                            s.human.popupAnswers = {1, 1, 1, 1, 1, 1};
                        },
                    .check =
                        [](EffectScenario&, const ScenarioResult&) {
                            EXPECT_EQ(Hand(0), 1);
                            EXPECT_EQ(InHand(0, kFillerSpell), 1) << "a spell is not discarded";
                            EXPECT_EQ(InGraveyard(0, kFillerD), 1);
                            ExpectUsedUp(1025);
                        },
                    .way = "SpellsStay"});
    rows.push_back({1025, "Discard a monster card from your hand, then up to two more if you wish.", From::Hand,
                    [](ScenarioSetup& s) {
                        Fill(s, 0, kPileHand, 3);
                        // The discard box takes each card from the hand under the pointer; every
                        // question after a discard is answered yes.
                        s.human.discard = Point(0, kPileHand, 0);
                        s.human.popupAnswers = {1, 1, 1, 1, 1, 1};
                    },
                    [](EffectScenario&, const ScenarioResult&) {
                        EXPECT_EQ(Hand(0), 0);
                        EXPECT_EQ(InGraveyard(0, kFillerD), 3);
                        ExpectUsedUp(1025);
                    },
                    nullptr});
    rows.push_back({1011, "Banishes up to two chosen monsters from your opponent's graveyard.", From::Hand,
                    [](ScenarioSetup& s) {
                        Fill(s, 1, kPileGraveyard, 2);
                        s.human.picks = {{0, 1}};
                        s.human.popupAnswers = {1, 1, 1};
                    },
                    [](EffectScenario&, const ScenarioResult&) {
                        EXPECT_EQ(Graveyard(1), 0);
                        EXPECT_EQ(Banished(1), 2);
                        EXPECT_EQ(Banished(0), 0) << "nothing of the player's own";
                        ExpectUsedUp(1011);
                    }});
    rows.push_back({1024, "Banishes the chosen cards from the graveyards.", From::Hand,
                    [](ScenarioSetup& s) {
                        Fill(s, 1, kPileGraveyard, 2);
                        Fill(s, 0, kPileGraveyard, 1);
                        s.human.picks = {{0, 1, 2}};
                        s.human.popupAnswers = {1, 1, 1};
                    },
                    [](EffectScenario&, const ScenarioResult&) {
                        EXPECT_EQ(Banished(1), 2) << "from the opponent's graveyard";
                        EXPECT_EQ(Banished(0), 1) << "and from the player's own";
                        EXPECT_EQ(Graveyard(1), 0);
                        EXPECT_EQ(Graveyard(0), 1) << "only 1024 itself";
                        ExpectUsedUp(1024);
                    }});
    rows.push_back({1014, "Choose a card in your opponent's hand.", From::Hand,
                    [](ScenarioSetup& s) {
                        Fill(s, 1, kPileHand, 2);
                        s.human.pointer = {Point(1, kPileHand, 1)};
                    },
                    [](EffectScenario&, const ScenarioResult& r) {
                        bool chosen = false;
                        for (const DuelLogEntry& e : r.commands)
                            chosen |= CommandNumber(e.code) == CmdCardChosen && e.a == 1 && e.b == (1 << 8 | kPileHand);
                        EXPECT_TRUE(chosen) << "the card pointed at in their hand";
                        EXPECT_EQ(Hand(1), 2);
                        ExpectUsedUp(1014);
                    }});
    rows.push_back({1018, "Look at the top five cards of your opponent's deck.", From::Hand,
                    [](ScenarioSetup& s) { Fill(s, 1, kPileDeck, 6); },
                    [](EffectScenario&, const ScenarioResult&) {
                        EXPECT_EQ(Deck(1), 6) << "looked at, not moved";
                        ExpectUsedUp(1018);
                    }});
}

// ---- Card 1054: a summon from the deck, offered by the deck for the rest of the turn ----

constexpr const char* k1054Words =
    "Until the end of this turn, once a monster of yours has gone from the field to the graveyard this turn, you may "
    "use it from your deck to special summon face up, in the position you choose, a monster with 1500 or less ATK from "
    "your deck, one that can be normal summoned, and then shuffle your deck; unused, your end phase asks whether to do "
    "so.";

// Whether the action menu offers an activation on side 0's deck pile.
bool DeckOffers() { return (MenuOffer(0, kPileDeck) & 1u << kActionActivate) != 0; }

// The deck holds a monster it takes (1500 ATK) and one too strong (1600 ATK); the player's
// monster in zone 1 is the one it loses.
void Board1054(ScenarioSetup& s, uint16_t endPhaseAnswer)
{
    s.Monster(kFillerA, {.atk = 1600}).Monster(kFillerB, {.atk = 1500}).Monster(kFillerC);
    s.Put({.place = kPileDeck, .id = kFillerA}).Put({.place = kPileDeck, .id = kFillerB});
    s.Put({.place = 1, .id = kFillerC});
    // The activation's message, then the end phase's question (if it comes to it).
    s.human.popupAnswers = {1, endPhaseAnswer, 1, 1};
    s.human.picks = {{0}};
}

// Once the card is active, the player's monster is destroyed, and the turn goes on to main phase 2.
void Lose1054Monster(EffectScenario& s)
{
    ExpectStays(1054);
    EXPECT_FALSE(DeckOffers()) << "no monster of the player's has gone to the graveyard yet";
    const ScenarioResult lost = s.Run([] {
        DuelAct::DestroyZoneCard(0, 1, 0, 0);
        return 1;
    });
    ASSERT_TRUE(lost.settled) << lost.dump;
    ASSERT_EQ(InGraveyard(0, kFillerC), 1);
    Duel().turnState = static_cast<uint16_t>(0u | kMain2 << 1);
}

// The 1500 ATK monster came from the deck, and nothing else did.
void Expect1054Summoned(int count)
{
    int summoned = 0;
    for (int zone = 0; zone < 5; ++zone) {
        summoned += IdAt(0, zone) == kFillerB;
        EXPECT_NE(IdAt(0, zone), kFillerA) << "1600 ATK is too strong";
    }
    EXPECT_EQ(summoned, count) << "the 1500 ATK monster from the deck";
    EXPECT_EQ(Deck(0), 2 - count);
}

// The player's end phase, run by the engine's own phase step; the yes-or-no questions it asked.
int EndPhaseQuestions(EffectScenario& s)
{
    const auto& asked = s.Answers().asked;
    const size_t before = asked.size();
    Duel().turnState = static_cast<uint16_t>(0u | kEnd << 1);
    const ScenarioResult end = s.Run(::EndStep, 3000);
    EXPECT_TRUE(end.settled) << end.dump;
    int questions = 0;
    for (size_t i = before; i < asked.size(); ++i)
        questions += asked[i].first == kPopupYesNo;
    return questions;
}

// Activated from the hand; once a monster of the player's has gone to the graveyard, the deck
// pile's action menu offers the summon (here in main phase 2), once. Left unused, the end phase
// asks: a yes summons, a no lets it go.
void Card1054Rows(std::vector<Row>& rows)
{
    rows.push_back({1054, k1054Words, From::Hand, [](ScenarioSetup& s) { Board1054(s, 1); },
                    [](EffectScenario& s, const ScenarioResult&) {
                        Lose1054Monster(s);
                        EXPECT_TRUE(DeckOffers()) << "the deck offers it";
                        EXPECT_EQ(MenuOffer(0, kPileGraveyard) & 1u << kActionActivate, 0) << "only the deck";
                        const ScenarioResult used = s.Activate({.place = kPileDeck}, 3000);
                        ASSERT_TRUE(used.legal && used.settled) << used.dump;
                        Expect1054Summoned(1);
                        EXPECT_FALSE(DeckOffers()) << "used, it is offered no more";
                        EXPECT_EQ(EndPhaseQuestions(s), 0) << "nothing left to ask";
                        Expect1054Summoned(1);
                    }});
    for (const uint16_t answer : {1, 0})
        rows.push_back({.card = 1054,
                        .words = k1054Words,
                        .from = From::Hand,
                        .board = [answer](ScenarioSetup& s) { Board1054(s, answer); },
                        .check =
                            [answer](EffectScenario& s, const ScenarioResult&) {
                                Lose1054Monster(s);
                                EXPECT_TRUE(DeckOffers()) << "offered, and left unused";
                                EXPECT_EQ(EndPhaseQuestions(s), 1) << "asked whether to use it";
                                Expect1054Summoned(answer);
                                EXPECT_FALSE(DeckOffers()) << "used or let go, it is offered no more";
                            },
                        .way = answer == 1 ? "UnusedTakenInTheEndPhase" : "UnusedDeclinedInTheEndPhase"});
}

void MoreRows(std::vector<Row>& rows)
{
    rows.push_back({964, "A random card of your opponent's hand is banished.", From::Set,
                    [](ScenarioSetup& s) { Fill(s, 1, kPileHand, 2); },
                    [](EffectScenario&, const ScenarioResult&) {
                        EXPECT_EQ(Hand(1), 1) << "one card of their hand is out of use";
                        EXPECT_EQ(Banished(1), 1) << "banished";
                        EXPECT_EQ(Graveyard(1), 0);
                        ExpectUsedUp(964);
                    },
                    nullptr, true});
    rows.push_back(
        {970, "The target player cannot change their monsters' battle positions until the end of their turn.",
         From::Hand, [](ScenarioSetup& s) { s.Monster(kFillerA).Put({.side = 1, .place = 2, .id = kFillerA}); },
         [](EffectScenario&, const ScenarioResult&) {
             ExpectUsedUp(970);
             // Their turn: the monster they could turn to defence offers no change of position.
             DuelState& d = Duel();
             d.turnState = static_cast<uint16_t>((d.turnState & ~1u) | 1u);
             d.Slot(1, 2).flags &= ~kZonePositionLocked;
             EXPECT_EQ(d.CanChangePosition(1, 2), 0) << "no change of position";
         }});
    rows.push_back({751, "Negates every other face-up trap card on the field.", From::Hand,
                    [](ScenarioSetup& s) {
                        s.Trap(kFillerTrap, 1);
                        s.Put({.side = 1, .place = 6, .id = kFillerTrap});
                        s.Put({.side = 0, .place = 8, .id = kFillerTrap});
                    },
                    [](EffectScenario&, const ScenarioResult&) {
                        EXPECT_NE(Duel().Slot(1, 6).flags & kZoneSuppressed, 0u) << "their face-up trap";
                        EXPECT_NE(Duel().Slot(0, 8).flags & kZoneSuppressed, 0u) << "the player's own face-up trap";
                        // The silence lasts while it stays face up.
                        ExpectStays(751);
                    }});
    rows.push_back({1048, "Shows every face-down card on the field, yours too, for a moment.", From::Flip,
                    [](ScenarioSetup& s) {
                        s.Monster(kFillerA).Put(
                            {.side = 1, .place = 2, .id = kFillerA, .faceUp = false, .defence = true});
                        s.Trap(kFillerTrap).Put({.side = 1, .place = 7, .id = kFillerTrap, .faceUp = false});
                        s.Put({.side = 0, .place = 8, .id = kFillerTrap, .faceUp = false}); // the player's own
                    },
                    [](EffectScenario&, const ScenarioResult& r) {
                        // Each card turned face up (bit 0 set) and back, by side (bit 15) and zone.
                        int shown[2][11] = {};
                        for (const DuelLogEntry& e : r.commands)
                            if (CommandNumber(e.code) == CmdFlipCard && e.b == 1 && e.a <= 10)
                                ++shown[e.code >> 15 & 1][e.a];
                        EXPECT_EQ(shown[1][2], 1) << "their face-down monster shown";
                        EXPECT_EQ(shown[1][7], 1) << "their face-down trap shown";
                        EXPECT_EQ(shown[0][8], 1) << "the player's own face-down trap shown too";
                        EXPECT_FALSE(FaceUp(1, 2)) << "for a moment: face down again";
                        EXPECT_FALSE(FaceUp(1, 7));
                        EXPECT_FALSE(FaceUp(0, 8));
                        EXPECT_EQ(IdAt(0, 0), 1048) << "the monster stays";
                    }});
    rows.push_back({729, "While this card stays, the target monster of your opponent cannot attack.", From::Flip,
                    [](ScenarioSetup& s) {
                        s.Monster(kFillerA).Monster(kFillerB);
                        s.Put({.side = 1, .place = 2, .id = kFillerA}).Put({.side = 1, .place = 3, .id = kFillerB});
                        s.human.pointer = {Point(1, kPileMonster, 2)};
                        s.human.popupAnswers = {1, 1};
                    },
                    [](EffectScenario&, const ScenarioResult&) {
                        EXPECT_EQ(IdAt(0, 0), 729) << "the card stays";
                        EXPECT_TRUE(FaceUp(0, 0));
                        // Their battle phase: the target offers no attack, the other monster does.
                        DuelState& d = Duel();
                        d.turnState = static_cast<uint16_t>(1u | kBattle << 1);
                        EXPECT_EQ(d.CanAttackFrom(1, 2, 1), 0) << "the target cannot attack";
                        EXPECT_NE(d.CanAttackFrom(1, 3, 1), 0) << "the other monster can";
                    }});
    rows.push_back({762,
                    "Shuffles itself into your opponent's deck; while it lies there, no card can take it from there "
                    "but {1328}. When they draw it, it is special summoned to their side in face-up defence position "
                    "and they take 1000 damage",
                    From::Flip, [](ScenarioSetup& s) { Fill(s, 1, kPileDeck, 3); },
                    [](EffectScenario&, const ScenarioResult&) {
                        EXPECT_EQ(IdAt(0, 0), 0) << "it left the field";
                        EXPECT_EQ(Deck(1), 4) << "into their deck";
                        int found = 0;
                        for (int i = 0; i < Deck(1); ++i)
                            found += CardIdFromIndex(CardIndexOf(Duel().Player(1).deck[i])) == 762;
                        EXPECT_EQ(found, 1);
                    }});
    rows.push_back({731, "Sends all your monsters to the graveyard in your standby phase.", From::Flip,
                    [](ScenarioSetup& s) {
                        s.Monster(kFillerA).Put({.place = 2, .id = kFillerA});
                        s.Put({.side = 1, .place = 2, .id = kFillerA});
                    },
                    [](EffectScenario& s, const ScenarioResult&) {
                        EXPECT_EQ(IdAt(0, 0), 731) << "flipped, it waits for the standby phase";
                        EXPECT_EQ(IdAt(0, 2), kFillerA);
                        // The player's next standby phase, run by the engine's own phase step.
                        Duel().turnState = static_cast<uint16_t>(0u | kStandby << 1);
                        const ScenarioResult standby = s.Run(::StandbyStep, 3000);
                        ASSERT_TRUE(standby.settled) << standby.dump;
                        for (int zone = 0; zone < 5; ++zone)
                            EXPECT_EQ(IdAt(0, zone), 0) << "the player's monster zone " << zone;
                        EXPECT_EQ(InGraveyard(0, 731), 1);
                        EXPECT_EQ(InGraveyard(0, kFillerA), 1);
                        EXPECT_EQ(IdAt(1, 2), kFillerA) << "the opponent's monster stays";
                        EXPECT_EQ(Life(1), kStartLifePoints - 500) << "half the 1000 ATK of the other monster";
                        EXPECT_EQ(Life(0), kStartLifePoints);
                    }});
    Card1054Rows(rows);
    rows.push_back({742,
                    "Toss three coins: when two or more of them land on 1, the target monster of your opponent goes "
                    "to the graveyard.",
                    From::Monster,
                    [](ScenarioSetup& s) {
                        // The mark a monster put on the field carries, which its once-a-turn effect spends (the
                        // card is placed first).
                        s.placed.front().state |= kSlotCardMark;
                        s.Monster(kFillerA).Put({.side = 1, .place = 2, .id = kFillerA});
                        s.human.pointer = {Point(1, kPileMonster, 2)};
                    },
                    [](EffectScenario&, const ScenarioResult& r) {
                        // The three coins as the toss logs them: the screen draws a coin whose bit is clear
                        // landing on 1 (it draws the results inverted).
                        const DuelLogEntry* toss = nullptr;
                        for (const DuelLogEntry& e : r.commands)
                            if (CommandNumber(e.code) == CmdCoinTossMulti)
                                toss = &e;
                        ASSERT_NE(toss, nullptr) << "three coins tossed";
                        int ones = 0;
                        for (int j = 0; j < 3; ++j)
                            ones += (toss->b >> j & 1) == 0;
                        EXPECT_EQ(IdAt(1, 2) == 0, ones >= 2) << ones << " coins on 1";
                        EXPECT_EQ(InGraveyard(1, kFillerA), ones >= 2 ? 1 : 0);
                        EXPECT_EQ(IdAt(0, 0), 742) << "the monster stays";
                        EXPECT_EQ(MenuOffer(CardIndexOf(Duel().Slot(0, 0).card), 0) & 1u << kActionActivate, 0)
                            << "once in each turn";
                    }});
    rows.push_back(
        {945,
         "Turns your target monster face down in defence position and sets two spell or trap cards from your deck (not "
         "{1541}, {1542}, {1543} or {1544}) beside it as face-down monsters; then the three are shuffled, and so is "
         "your deck. At the end of that battle phase, the two cards from your deck are destroyed.",
         From::Set,
         [](ScenarioSetup& s) {
             // The opponent's battle phase, as its words ask.
             s.Turn(1, 3);
             s.Monster(kFillerA).Put({.place = 2, .id = kFillerA});
             s.Spell(kFillerSpell);
             s.Put({.place = kPileDeck, .id = kFillerSpell}).Put({.place = kPileDeck, .id = kFillerSpell});
             s.Put({.place = kPileDeck, .id = kFillerA});
             s.human.pointer = {Point(0, kPileMonster, 2)};
             s.human.picks = {{0, 1}};
         },
         [](EffectScenario&, const ScenarioResult&) {
             int faceDown = 0, monsters = 0, spells = 0;
             for (int zone = 0; zone < 5; ++zone) {
                 if (IdAt(0, zone) == 0)
                     continue;
                 faceDown += !FaceUp(0, zone) && Defence(0, zone);
                 monsters += IdAt(0, zone) == kFillerA;
                 spells += IdAt(0, zone) == kFillerSpell;
             }
             EXPECT_EQ(faceDown, 3) << "three face-down defence cards";
             EXPECT_EQ(monsters, 1) << "the target among them";
             EXPECT_EQ(spells, 2) << "two spells from the deck";
             EXPECT_EQ(Deck(0), 1);
             ExpectUsedUp(945);
         }});
    rows.push_back({966,
                    "Special summon up to two Knight monsters from your hand face up, each in the position you choose.",
                    From::Hand,
                    [](ScenarioSetup& s) {
                        WithDataCard(s, 740);
                        s.Put({.place = 4, .id = 740}); // its rows ask for 740 face up
                        s.Monster(kFillerA).Monster(kFillerB);
                        s.Put({.place = kPileHand, .id = kFillerA}).Put({.place = kPileHand, .id = kFillerB});
                        s.human.pointer = {Point(0, kPileHand, 0)};
                        s.human.popupAnswers = {1, 1, 1, 1, 1, 1};
                    },
                    [](EffectScenario&, const ScenarioResult&) {
                        int summoned = 0;
                        for (int zone = 0; zone < 4; ++zone)
                            summoned += IdAt(0, zone) == kFillerA || IdAt(0, zone) == kFillerB;
                        EXPECT_EQ(summoned, 2) << "both monsters of the hand";
                        EXPECT_EQ(Hand(0), 0);
                        ExpectUsedUp(966);
                    }});
    rows.push_back({1044, "Ends the battle phase.", From::Battle,
                    [](ScenarioSetup& s) {
                        // Destroyed by the first of two attackers: the second never attacks.
                        s.Put({.place = 0, .id = 1044, .defence = true});
                        s.Monster(kFillerA, {.atk = 3000}).Monster(kFillerB, {.atk = 3000});
                        s.Put({.side = 1, .place = 0, .id = kFillerA}).Put({.side = 1, .place = 1, .id = kFillerB});
                    },
                    [](EffectScenario&, const ScenarioResult&) {
                        EXPECT_EQ(InGraveyard(0, 1044), 1) << "destroyed by the attack";
                        EXPECT_EQ(Life(0), kStartLifePoints) << "no second attack came through";
                        EXPECT_NE(Duel().Player(1).attackedMask & 3u, 3u) << "one attacker never attacked";
                    }});
    rows.push_back({1045, "Your opponent discards a card from their hand.", From::Set,
                    [](ScenarioSetup& s) {
                        s.Monster(kFillerA, {.atk = 1000}).Put({.place = 2, .id = kFillerA});
                        Fill(s, 1, kPileHand, 2);
                    },
                    [](EffectScenario& s, const ScenarioResult&) {
                        ExpectStays(1045);
                        EXPECT_EQ(Hand(1), 2) << "nothing yet";
                        // The player's battle phase: their monster attacks directly (the
                        // computer's battle plan plays the player's side).
                        const ScenarioResult battle = ComputerBattlePhase(s, 0);
                        ASSERT_TRUE(battle.settled) << battle.dump;
                        ASSERT_EQ(Life(1), kStartLifePoints - 1000) << "the attack came through";
                        EXPECT_EQ(Hand(1), 1) << "one card of their hand discarded";
                        EXPECT_EQ(Graveyard(1), 1);
                        ExpectStays(1045);
                    }});
}

// A card whose words say it stays face up: played, it must still be on the field.
Row StaysFaceUp(uint16_t card, const char* words, From from, const char* skip = nullptr)
{
    return {
        card, words, from, [](ScenarioSetup&) {}, [card](EffectScenario&, const ScenarioResult&) { ExpectStays(card); },
        skip};
}

// The summons the action menu offers for a hand monster.
constexpr uint16_t kSummonBits =
    1u << kActionSummon | 1u << kActionProcedureSummon | 1u << kActionSet | 1u << kActionProcedureSet;

// The bystanders 277 (holding 71) and 226 (carrying 324) have cards equipped too: 655 sends them
// with those cards.
void EquippedBystandersGone()
{
    EXPECT_EQ(IdAt(0, 4), 0) << "277, holding 71";
    EXPECT_EQ(IdAt(0, 9), 0) << "71";
    EXPECT_EQ(InGraveyard(0, Bystanders::kEquipHolderId), 1);
    EXPECT_EQ(InGraveyard(0, Bystanders::kEquipMonsterId), 1);
    EXPECT_EQ(IdAt(1, 4), 0) << "226, carrying 324";
    EXPECT_EQ(IdAt(1, 9), 0) << "324";
    EXPECT_EQ(InGraveyard(1, Bystanders::kAttackerId), 1);
    EXPECT_EQ(InGraveyard(1, Bystanders::kEquipSpellId), 1);
}

void LastRows(std::vector<Row>& rows)
{
    // 686 at the edge of its level: a set monster of level 2 flip summoned is destroyed, one of level 3
    // stays.
    for (const int level : {2, 3})
        rows.push_back({686,
                        "While it stays face up, a monster of level 2 or lower is destroyed as soon as it is flip "
                        "summoned, before its flip effect can act.",
                        From::Hand,
                        [level](ScenarioSetup& s) {
                            s.Monster(kFillerA, {.level = level})
                                .Put({.place = 0, .id = kFillerA, .faceUp = false, .defence = true});
                        },
                        [level](EffectScenario& s, const ScenarioResult&) {
                            ExpectStays(686);
                            const ScenarioResult flip = FlipSummon(s, kFillerA);
                            ASSERT_TRUE(flip.settled) << flip.dump;
                            EXPECT_EQ(IdAt(0, 0), level <= 2 ? 0 : kFillerA) << "level " << level;
                            EXPECT_EQ(InGraveyard(0, kFillerA), level <= 2 ? 1 : 0);
                            if (level > 2)
                                EXPECT_TRUE(FaceUp(0, 0));
                        },
                        nullptr,
                        false,
                        {},
                        level == 2 ? "Level2FlipSummoned" : "Level3FlipSummoned"});
    rows.push_back(StaysFaceUp(
        1038, "While it stays face up, your opponent takes 500 damage for each card they discard.", From::Set));
    rows.push_back({1063,
                    "While it stays face up, each attack of your opponent sends the top card of their deck to the "
                    "graveyard; with too few cards in their deck to send, they cannot attack.",
                    From::Hand,
                    [](ScenarioSetup& s) {
                        s.Monster(kFillerA, {.atk = 1800}).Put({.side = 1, .place = 0, .id = kFillerA});
                        Fill(s, 1, kPileDeck, 3);
                    },
                    [](EffectScenario& s, const ScenarioResult&) {
                        ExpectStays(1063);
                        // The opponent's battle phase: the computer attacks the player directly.
                        const ScenarioResult battle = ComputerBattlePhase(s, 1);
                        ASSERT_TRUE(battle.settled) << battle.dump;
                        ASSERT_LT(Life(0), kStartLifePoints) << "the attack came";
                        EXPECT_EQ(Deck(1), 2) << "the top card of their deck";
                        EXPECT_EQ(InGraveyard(1, kFillerD), 1);
                        ExpectStays(1063);
                    },
                    nullptr, true});
    rows.push_back(
        {954, "Pay 1000 life points. While it stays face up, #726, #727, #728 and #766 can be summoned.", From::Hand,
         [](ScenarioSetup& s) {
             WithDataCard(s, 726);
             s.Put({.place = kPileHand, .id = 726});
             // Monsters to tribute, whatever its level asks.
             s.Monster(kFillerA).Put({.place = 1, .id = kFillerA}).Put({.place = 2, .id = kFillerA});
         },
         [](EffectScenario& s, const ScenarioResult&) {
             EXPECT_EQ(Life(0), kStartLifePoints - 1000);
             ExpectStays(954);
             ASSERT_EQ(Hand(0), 1);
             EXPECT_NE(ActionChoice::HandCardBits(s.Index(726), 0, 0) & kSummonBits, 0) << "726 can be summoned";
         },
         nullptr, false,
         [](EffectScenario& s) {
             EXPECT_EQ(ActionChoice::HandCardBits(s.Index(726), 0, 0) & kSummonBits, 0)
                 << "726 cannot be summoned before";
         }});
    // Its rows take an opponent's monster in attack position, in the main phase, as the
    // computer plays it too.
    rows.push_back({1043, "Changes the target attacking monster to defence position.", From::Hand,
                    [](ScenarioSetup& s) {
                        s.Monster(kFillerA).Monster(kFillerB);
                        s.Put({.side = 1, .place = 1, .id = kFillerB, .defence = true});
                        s.Put({.side = 1, .place = 2, .id = kFillerA});
                        s.human.pointer = {Point(1, kPileMonster, 2)};
                    },
                    [](EffectScenario&, const ScenarioResult&) {
                        EXPECT_EQ(IdAt(1, 2), kFillerA);
                        EXPECT_TRUE(Defence(1, 2)) << "the target defends";
                        EXPECT_TRUE(FaceUp(1, 2));
                        ExpectUsedUp(1043);
                    }});
    rows.push_back({1049, "Returns the attacking monster to its owner's hand.", From::Battle,
                    [](ScenarioSetup& s) {
                        s.Put({.place = 0, .id = 1049, .defence = true});
                        s.Monster(kFillerA, {.atk = 3000}).Put({.side = 1, .place = 0, .id = kFillerA});
                    },
                    [](EffectScenario&, const ScenarioResult&) {
                        EXPECT_EQ(Duel().Player(1).attackedMask & 1u, 1u) << "the attack came";
                        EXPECT_EQ(IdAt(1, 0), 0) << "the attacker left the field";
                        EXPECT_EQ(Hand(1), 1) << "to its owner's hand";
                    }});
    rows.push_back({651, "As an equip card it equips a face-up monster.", From::Hand,
                    [](ScenarioSetup& s) {
                        WithDataCard(s, 365);
                        s.Put({.place = 2, .id = 365});
                        s.human.pointer = {Point(0, kPileMonster, 2)};
                    },
                    [](EffectScenario&, const ScenarioResult&) {
                        ExpectStays(651);
                        EXPECT_EQ(Duel().FindLinkingZone(0, kPileSpell), ZoneKey(0, 2)) << "equipped to 365";
                        EXPECT_EQ(IdAt(0, 2), 365);
                    }});
    rows.push_back({655,
                    "Sends to the graveyard every face-up monster on the field that has a card equipped to it or "
                    "holds a monster it took, and those cards with it.",
                    From::Hand,
                    [](ScenarioSetup& s) {
                        WithDataCard(s, 656);
                        s.Monster(kFillerA).Monster(kFillerB);
                        s.Put({.side = 1, .place = 0, .id = kFillerA}).Put({.side = 1, .place = 1, .id = kFillerB});
                        s.Put({.side = 1, .place = 6, .id = 656});
                        s.Modifier({.side = 1, .zone = 0, .sourceSide = 1, .sourceZone = 6, .kind = 1});
                    },
                    [](EffectScenario&, const ScenarioResult&) {
                        EXPECT_EQ(IdAt(1, 0), 0) << "the equipped monster";
                        EXPECT_EQ(InGraveyard(1, kFillerA), 1);
                        EXPECT_EQ(IdAt(1, 6), 0) << "the card equipped to it goes too";
                        EXPECT_EQ(InGraveyard(1, 656), 1);
                        EXPECT_EQ(IdAt(1, 1), kFillerB) << "nothing equipped";
                        EquippedBystandersGone();
                        ExpectUsedUp(655);
                    }});
    // 730 holding a monster it took from the opponent: 730 goes, and the monster it holds with it, to
    // its owner's graveyard.
    rows.push_back({.card = 655,
                    .words = "Sends to the graveyard every face-up monster on the field that has a card equipped "
                             "to it or holds a monster it took, and those cards with it.",
                    .from = From::Hand,
                    .board =
                        [](ScenarioSetup& s) {
                            WithDataCard(s, 730);
                            s.Monster(kFillerA, {.atk = 1300, .def = 1100});
                            s.Put({.place = 0, .id = 730}).Put({.side = 1, .place = 2, .id = kFillerA});
                            s.human.pointer = {Point(1, kPileMonster, 2)};
                            // An equipped monster of the opponent, so that 655 is offered before 730 acts.
                            WithDataCard(s, 656);
                            s.Monster(kFillerB).Put({.side = 1, .place = 0, .id = kFillerB});
                            s.Put({.side = 1, .place = 6, .id = 656});
                            s.Modifier({.side = 1, .zone = 0, .sourceSide = 1, .sourceZone = 6, .kind = 1});
                        },
                    .check =
                        [](EffectScenario&, const ScenarioResult&) {
                            EXPECT_EQ(IdAt(0, 0), 0) << "730, holding a monster";
                            EXPECT_EQ(InGraveyard(0, 730), 1);
                            for (int zone = kPileSpell; zone < kPileSpell + 5; ++zone)
                                EXPECT_NE(IdAt(0, zone), kFillerA) << "the monster it holds goes too";
                            EXPECT_EQ(IdAt(1, 2), 0) << "taken by 730 before";
                            EXPECT_EQ(InGraveyard(1, kFillerA), 1) << "to its owner's graveyard";
                            EXPECT_EQ(IdAt(1, 0), 0) << "the equipped monster";
                            EXPECT_EQ(IdAt(1, 6), 0) << "and its equip card";
                            EXPECT_EQ(InGraveyard(1, kFillerB), 1);
                            EXPECT_EQ(InGraveyard(1, 656), 1);
                            EquippedBystandersGone();
                            ExpectUsedUp(655);
                        },
                    // 730 takes the opponent's monster first.
                    .before =
                        [](EffectScenario& s) {
                            const ScenarioResult took = s.Activate({.side = 0, .place = 0}, 3000);
                            ASSERT_TRUE(took.legal && took.settled) << took.dump;
                            ASSERT_EQ(IdAt(1, 2), 0) << "730 took it";
                        },
                    .way = "MonsterHeldBy730"});
    rows.push_back({845, "Special summons #737, #756 and #800 from your graveyard.", From::Monster,
                    [](ScenarioSetup& s) {
                        for (uint16_t id : {737, 756, 800}) {
                            WithDataCard(s, id);
                            s.Put({.place = kPileGraveyard, .id = id});
                        }
                    },
                    [](EffectScenario&, const ScenarioResult&) {
                        for (uint16_t id : {737, 756, 800}) {
                            bool there = false;
                            for (int zone = 0; zone < 5; ++zone)
                                there |= IdAt(0, zone) == id;
                            EXPECT_TRUE(there) << id << " summoned";
                            EXPECT_EQ(InGraveyard(0, id), 0) << id << " left the graveyard";
                        }
                        EXPECT_EQ(InGraveyard(0, 845), 1);
                        EXPECT_EQ(ZoneOf(0, 845), -1);
                    }});
    // 1015 and 1016: the change lasts the turn, and is gone once it has passed.
    const auto backAtTheEnd = [](Later when) {
        if (when == Later::EndOfTurn) {
            EXPECT_EQ(Atk(1, 2), 1500) << "the turn over, its ATK is back";
            EXPECT_EQ(Def(1, 2), 1000);
        }
    };
    rows.push_back(
        {.card = 1015,
         .words = "The target face-up monster gains 500 ATK until the end of the turn.",
         .from = From::Set,
         .board =
             [](ScenarioSetup& s) {
                 s.Monster(kFillerA, {.atk = 1500, .def = 1000}).Put({.side = 1, .place = 2, .id = kFillerA});
                 s.human.pointer = {Point(1, kPileMonster, 2)};
             },
         .check =
             [](EffectScenario&, const ScenarioResult&) {
                 EXPECT_EQ(Atk(1, 2), 2000) << "500 ATK more";
                 EXPECT_EQ(Def(1, 2), 1000) << "its DEF as it was";
                 ExpectUsedUp(1015);
             },
         .later = backAtTheEnd});
    rows.push_back(
        {.card = 1016,
         .words = "The target face-up monster gains 500 DEF until the end of the turn.",
         .from = From::Set,
         .board =
             [](ScenarioSetup& s) {
                 s.Monster(kFillerA, {.atk = 1500, .def = 1000}).Put({.side = 1, .place = 2, .id = kFillerA});
                 s.human.pointer = {Point(1, kPileMonster, 2)};
             },
         .check =
             [](EffectScenario&, const ScenarioResult&) {
                 EXPECT_EQ(Def(1, 2), 1500) << "500 DEF more";
                 EXPECT_EQ(Atk(1, 2), 1500) << "its ATK as it was";
                 ExpectUsedUp(1016);
             },
         .later = backAtTheEnd});
    // The taken monster's ATK and DEF differ, so that each is seen to land where the words say.
    const auto takes730 = [](ScenarioSetup& s) {
        s.Monster(kFillerA, {.atk = 1300, .def = 1100}).Put({.side = 1, .place = 2, .id = kFillerA});
        s.human.pointer = {Point(1, kPileMonster, 2)};
    };
    const auto took730 = [] {
        bool taken = false;
        for (int zone = kPileSpell; zone < kPileSpell + 5; ++zone)
            taken |= IdAt(0, zone) == kFillerA;
        EXPECT_TRUE(taken) << "in one of the player's spell and trap zones";
        EXPECT_EQ(IdAt(1, 2), 0);
        EXPECT_EQ(Atk(0, 0), 1300) << "the taken monster's original ATK";
        EXPECT_EQ(Def(0, 0), 1100) << "and DEF";
    };
    rows.push_back({730, "Takes the target card and puts it into one of your spell and trap zones.", From::Monster,
                    takes730, [took730](EffectScenario&, const ScenarioResult&) {
                        took730();
                        EXPECT_EQ(MenuOffer(CardIndexOf(Duel().Slot(0, 0).card), 0) & 1u << kActionActivate, 0)
                            << "it holds a monster it took";
                    }});
    // "While it holds that monster, this monster is not destroyed in battle (that monster is destroyed
    // instead), and battle damage you take from its battles is dealt to your opponent too": the
    // opponent's 2000 ATK monster attacks it at 1300 ATK in their next turn.
    rows.push_back({.card = 730,
                    .words = "While it holds that monster, this monster is not destroyed in battle (that monster "
                             "is destroyed instead), and battle damage you take from its battles is dealt to your "
                             "opponent too.",
                    .from = From::Monster,
                    .board =
                        [takes730](ScenarioSetup& s) {
                            takes730(s);
                            s.Monster(kFillerB, {.atk = 2000}).Put({.side = 1, .place = 0, .id = kFillerB});
                        },
                    .check =
                        [took730](EffectScenario& s, const ScenarioResult&) {
                            took730();
                            EXPECT_EQ(MenuOffer(CardIndexOf(Duel().Slot(0, 0).card), 0) & 1u << kActionActivate, 0)
                                << "it holds a monster it took, and another is there to take";
                            // The player's end phase and the change of turn, as the engine runs them;
                            // the opponent attacks in their own battle phase.
                            ASSERT_TRUE(EndTheTurn(s, 0));
                            const ScenarioResult battle = ComputerBattlePhase(s, 1);
                            ASSERT_TRUE(battle.settled) << battle.dump;
                            ASSERT_NE(Duel().Player(1).attackedMask & 1u, 0) << "the attack came";
                            EXPECT_EQ(IdAt(0, 0), 730) << "it stays";
                            EXPECT_EQ(Atk(0, 0), 750) << "its own ATK again, holding nothing";
                            EXPECT_EQ(Def(0, 0), 1000) << "and DEF";
                            for (int zone = kPileSpell; zone < kPileSpell + 5; ++zone)
                                EXPECT_NE(IdAt(0, zone), kFillerA);
                            EXPECT_EQ(InGraveyard(1, kFillerA), 1) << "the held monster, to its owner's graveyard";
                            EXPECT_EQ(Graveyard(0), 0);
                            EXPECT_EQ(Life(0), kStartLifePoints - 700) << "2000 against 1300";
                            EXPECT_EQ(Life(1), kStartLifePoints - 700)
                                << "the battle damage, dealt to the opponent too";
                            EXPECT_EQ(IdAt(1, 0), kFillerB);
                        },
                    .computer = true,
                    .way = "HeldMonsterGoesInstead",
                    // The check ends in the opponent's turn: the player's next turn is the next one.
                    .later =
                        [](Later when) {
                            // Holding nothing, it is offered again in its player's main phase (the
                            // watch reads that offer; the turn stands at the standby phase).
                            if (when == Later::NextTurn)
                                Seen(Field::Offers, 0, 0);
                        }});
}

// The fusion spells: the monster from the list, its two materials pointed at in the hand.
Row Fuses(uint16_t card)
{
    return {card, "Fusion summons a monster from your extra deck with the materials it names.", From::Hand,
            [](ScenarioSetup& s) {
                for (uint16_t id : {36, 37, 38})
                    WithDataCard(s, id);
                s.Put({.place = kPileExtra, .id = 36});
                s.Put({.place = kPileHand, .id = 37}).Put({.place = kPileHand, .id = 38});
                s.human.picks = {{0}};
                s.human.pointer =
                    Cycle({{.side = 0, .pile = kPileHand, .index = 0}, {.side = 0, .pile = kPileHand, .index = 1}});
            },
            [card](EffectScenario&, const ScenarioResult&) {
                bool summoned = false;
                for (int zone = 0; zone < 5; ++zone)
                    summoned |= IdAt(0, zone) == 36;
                EXPECT_TRUE(summoned) << "the fusion monster is on the field";
                EXPECT_EQ(Extra(0), 0);
                EXPECT_EQ(InGraveyard(0, 37), 1) << "a material";
                EXPECT_EQ(InGraveyard(0, 38), 1) << "a material";
                EXPECT_EQ(Hand(0), 0);
                ExpectUsedUp(card);
            }};
}

void FusionAndTargetRows(std::vector<Row>& rows)
{
    rows.push_back(Fuses(1003));
    rows.push_back(Fuses(1034));
    const auto bonus = std::make_shared<int>(0); // 1015's bonus as the board shows it before 688
    rows.push_back(
        {688,
         "Until the end of the turn, every gain and loss of ATK and DEF counts the other way round: a gain becomes "
         "a loss and a loss a gain.",
         From::Hand,
         [](ScenarioSetup& s) {
             // A bonus to turn round: 1015, played first on the opponent's monster.
             WithDataCard(s, 1015);
             s.Put({.place = 6, .id = 1015, .faceUp = false, .state = kSlotArmed});
             s.Monster(kFillerA, {.atk = 1500}).Put({.side = 1, .place = 2, .id = kFillerA});
             s.human.pointer = {Point(1, kPileMonster, 2)};
         },
         [bonus](EffectScenario&, const ScenarioResult&) {
             EXPECT_NE(*bonus, 0);
             EXPECT_EQ(Atk(1, 2), 1500 - *bonus) << "the bonus counts the other way round";
             // The bystander 226's equip spell (300 ATK and DEF) turns round too.
             const TestSupport::ScenarioCard held = TestSupport::DataCard(Bystanders::kAttackerId);
             ASSERT_EQ(IdAt(1, 4), Bystanders::kAttackerId);
             EXPECT_EQ(Atk(1, 4), held.monster.atk - 300);
             EXPECT_EQ(Def(1, 4), held.monster.def - 300);
             EXPECT_EQ(IdAt(0, 6), 0) << "1015, used first";
             ExpectUsedUp(688);
         },
         nullptr, false,
         [bonus](EffectScenario& s) {
             const ScenarioResult first = s.Activate({.side = 0, .place = 6}, 3000);
             ASSERT_TRUE(first.legal && first.settled) << first.dump;
             *bonus = Duel().ZoneAttack(1, 2) - 1500;
         },
         "",
         [](Later when) {
             // The turn over, both 1015's bonus and the turning round end.
             if (when == Later::EndOfTurn) {
                 EXPECT_EQ(Atk(1, 2), 1500);
                 const TestSupport::ScenarioCard held = TestSupport::DataCard(Bystanders::kAttackerId);
                 EXPECT_EQ(Atk(1, 4), held.monster.atk + 300);
                 EXPECT_EQ(Def(1, 4), held.monster.def + 300);
             }
         }});
    rows.push_back({1026,
                    "While it stays face up, neither player can use #1008, and every monster #1008 brought back "
                    "goes to the graveyard.",
                    From::Hand,
                    [](ScenarioSetup& s) {
                        // 1008 brings a monster back first; another monster came by other means.
                        WithDataCard(s, 1008);
                        s.Put({.place = kPileHand, .id = 1008});
                        s.Monster(kFillerA).Monster(kFillerB);
                        s.Put({.side = 1, .place = kPileGraveyard, .id = kFillerA});
                        s.Put({.side = 1, .place = 3, .id = kFillerB});
                        s.human.picks = {{0}};
                        s.human.popupAnswers = {1, 1};
                    },
                    [](EffectScenario&, const ScenarioResult&) {
                        for (int zone = 0; zone < 5; ++zone)
                            EXPECT_NE(IdAt(0, zone), kFillerA) << "the monster 1008 brought back is gone";
                        EXPECT_EQ(InGraveyard(1, kFillerA), 1) << "to its owner's graveyard";
                        EXPECT_EQ(IdAt(1, 3), kFillerB) << "not brought back by 1008";
                        EXPECT_EQ(Hand(0), 0) << "1008 was played before it";
                        // Its state check sends 1008's monsters away while it is face up.
                        ExpectStays(1026);
                    },
                    nullptr, false,
                    [](EffectScenario& s) {
                        const ScenarioResult first = s.Activate({.side = 0, .place = kPileHand, .index = 1}, 3000);
                        ASSERT_TRUE(first.legal && first.settled) << first.dump;
                        bool back = false;
                        for (int zone = 0; zone < 5; ++zone)
                            back |= IdAt(0, zone) == kFillerA;
                        ASSERT_TRUE(back) << "1008 brought the monster back";
                    }});
    rows.push_back(
        {1055,
         "Until the end of the turn, your monsters are not destroyed in battle and you take no battle "
         "damage.",
         From::Set,
         [](ScenarioSetup& s) { s.Monster(kFillerA, {.atk = 1800}).Put({.side = 1, .place = 0, .id = kFillerA}); },
         [](EffectScenario& s, const ScenarioResult&) {
             ExpectUsedUp(1055);
             // The opponent's battle phase of the same turn: their 1800 ATK monster attacks the
             // player directly.
             const ScenarioResult battle = ComputerBattlePhase(s, 1);
             ASSERT_TRUE(battle.settled) << battle.dump;
             ASSERT_NE(Duel().Player(1).attackedMask & 1u, 0) << "the attack came";
             EXPECT_EQ(Life(0), kStartLifePoints) << "no battle damage";
             EXPECT_EQ(IdAt(1, 0), kFillerA);
         },
         nullptr, true});
    // Used in the player's turn, 1055 is gone once that turn has passed: the opponent's attack in
    // their own turn deals its damage.
    rows.push_back(
        {.card = 1055,
         .words = "Until the end of the turn, your monsters are not destroyed in battle and you take no "
                  "battle damage.",
         .from = From::Set,
         .board =
             [](ScenarioSetup& s) { s.Monster(kFillerA, {.atk = 1800}).Put({.side = 1, .place = 0, .id = kFillerA}); },
         .check =
             [](EffectScenario& s, const ScenarioResult&) {
                 ExpectUsedUp(1055);
                 // The player's end phase and the change of turn, as the engine runs them.
                 ASSERT_TRUE(EndTheTurn(s, 0));
                 const ScenarioResult battle = ComputerBattlePhase(s, 1);
                 ASSERT_TRUE(battle.settled) << battle.dump;
                 ASSERT_NE(Duel().Player(1).attackedMask & 1u, 0) << "the attack came";
                 EXPECT_EQ(Life(0), kStartLifePoints - 1800) << "the next turn, the damage is dealt";
             },
         .computer = true,
         .way = "GoneTheNextTurn"});
    rows.push_back({1005, "Sends the three target monsters to the graveyard.", From::Set,
                    [](ScenarioSetup& s) {
                        s.Monster(kFillerA).Monster(kFillerB);
                        s.Put({.place = 1, .id = kFillerA}).Put({.place = 2, .id = kFillerA});
                        s.Put({.side = 1, .place = 0, .id = kFillerB}).Put({.side = 1, .place = 3, .id = kFillerB});
                        s.human.pointer = Cycle({{.side = 0, .pile = kPileMonster, .index = 1},
                                                 {.side = 0, .pile = kPileMonster, .index = 2},
                                                 {.side = 1, .pile = kPileMonster, .index = 0}});
                    },
                    [](EffectScenario&, const ScenarioResult&) {
                        EXPECT_EQ(IdAt(0, 1), 0);
                        EXPECT_EQ(IdAt(0, 2), 0);
                        EXPECT_EQ(IdAt(1, 0), 0);
                        EXPECT_EQ(IdAt(1, 3), kFillerB) << "not a target";
                        EXPECT_EQ(InGraveyard(0, kFillerA), 2);
                        EXPECT_EQ(InGraveyard(1, kFillerB), 1);
                        ExpectUsedUp(1005);
                    }});
}

std::vector<Row> Rows()
{
    std::vector<Row> rows;
    rows.push_back(SweepsType(652, "Sends every face-up Husk monster on the field to the graveyard.", "Husk"));
    rows.push_back(SweepsType(659, "Sends every face-up Engine monster on the field to the graveyard.", "Engine", [] {
        // The bystanders 226 (with its equip spell) and 449 are face-up Engines.
        EXPECT_EQ(IdAt(1, 4), 0);
        EXPECT_EQ(IdAt(1, 9), 0);
        EXPECT_EQ(IdAt(1, 3), 0);
        EXPECT_EQ(InGraveyard(1, Bystanders::kAttackerId), 1);
        EXPECT_EQ(InGraveyard(1, Bystanders::kEquipSpellId), 1);
        EXPECT_EQ(InGraveyard(1, Bystanders::kDefenderId), 1);
    }));
    rows.push_back(SweepsType(661, "Sends every face-up Stone monster on the field to the graveyard.", "Stone"));
    rows.push_back(SweepsType(662, "Sends every face-up Sprite monster on the field to the graveyard.", "Sprite"));
    rows.push_back(SweepsType(663, "Sends every face-up Tide monster on the field to the graveyard.", "Tide"));
    rows.push_back(SweepsType(1036, "Sends every face-up Scale monster on the field to the graveyard.", "Scale"));
    rows.push_back(SweepsType(1037, "Sends every face-up Wyrm monster on the field to the graveyard.", "Wyrm", [] {
        // The bystander 277 is a face-up Wyrm: it goes, and 71 standing as its equip with it.
        EXPECT_EQ(IdAt(0, 4), 0);
        EXPECT_EQ(IdAt(0, 9), 0);
        EXPECT_EQ(InGraveyard(0, Bystanders::kEquipHolderId), 1);
        EXPECT_EQ(InGraveyard(0, Bystanders::kEquipMonsterId), 1);
    }));
    rows.push_back(
        EquipsGiving(653, "the monster gains 700 ATK while it stays equipped.", {.attribute = 4}, 1700, 1000));
    // 656 by the life points: fewer than the opponent's, as many, more.
    constexpr const char* k656 = "While you have fewer life points than your opponent, its ATK is twice its original "
                                 "ATK; while you have more, half of it.";
    rows.push_back(EquipsGiving(656, k656, {}, 2000, 1000, kStartLifePoints - 1, "FewerLifePoints"));
    rows.push_back(EquipsGiving(656, k656, {}, 1000, 1000));
    rows.push_back(EquipsGiving(656, k656, {}, 500, 1000, kStartLifePoints + 1, "MoreLifePoints"));
    rows.push_back(EquipsGiving(657, "The monster gains 300 ATK and DEF while it stays equipped.", {}, 1300, 1300));
    rows.push_back(
        EquipsGiving(667, "the monster gains 700 ATK while it stays equipped.", {.attribute = 1}, 1700, 1000));
    rows.push_back(EquipsGiving(962, "As you choose, it gains 700 ATK or 700 DEF while it stays equipped.", {.type = 7},
                                1700, 1000));
    EquipRows1012(rows);
    for (const RitualOf& r : kRituals) {
        rows.push_back(Ritual(r));
        rows.push_back(RitualPastTheSum(r));
        rows.push_back(RitualNoneToSpare(r));
    }
    rows.push_back(Damages(1007, "Deals 300 damage to your opponent.", From::Hand, 300));
    SingleRows(rows);
    MoreRows(rows);
    LastRows(rows);
    FusionAndTargetRows(rows);
    return rows;
}

// Rows whose premise a bystander breaks, and why.
constexpr const char* kCountsDeck = "the row reads the cards drawn or taken by counting the whole deck";
constexpr const char* kPicksFromGraveyards =
    "the list the player picks from by place would hold the bystander's graveyard card, and the row counts whole "
    "graveyards and banished piles";
constexpr const char* kNoZoneForToken =
    "side 1's five monster zones hold the row's three and the bystanders 226 and 449";
constexpr const char* kCountsPiles = "the row reads what goes by counting whole graveyards and banished piles";
constexpr const char* kSideOneAttacks =
    "the computer plays side 1's battle and attacks with every monster it has, the bystanders too, and at "
    "side 0's bystanders";
constexpr const char* kAttacksTheRowsMonster =
    "the computer's attack the row reads must meet the row's own board: it would attack side 0's bystander "
    "monsters first";

const std::vector<Row>& AllRows()
{
    static const std::vector<Row> rows = LeavingNamed(
        Rows(),
        {
            {"card1001", kToken,
             "the bystander that is no card (450 ATK) would be the opponent's lowest ATK monster, which the row sets "
             "up as its 1200 ATK one"},
            {"card1011", kGraveyardCard | kBanishedCards, kPicksFromGraveyards},
            {"card1018", kDeckCards, "the row reads that the five looked at stay by counting the whole deck"},
            {"card1024", kGraveyardCard | kBanishedCards, kPicksFromGraveyards},
            {"card1026", kGraveyardCard, "1008's pick of a graveyard monster would list the bystander first"},
            {"card1036", kToken, kNoZoneForToken},
            {"card1037", kToken, kNoZoneForToken},
            {"card1040", kDeckCards, kCountsDeck},
            {"card1044", kFaceDown | kEquipMonster, kAttacksTheRowsMonster},
            {"card1045", kAttacker | kDefender | kToken | kGraveyardCard,
             "the player's monster must attack directly, and the row counts side 1's whole graveyard"},
            {"card1049", kAttacker | kFaceDown | kEquipMonster | kToken, kSideOneAttacks},
            {"card1054", kDeckCards, kCountsDeck},
            {"card1054UnusedDeclinedInTheEndPhase", kDeckCards, kCountsDeck},
            {"card1054UnusedTakenInTheEndPhase", kDeckCards, kCountsDeck},
            {"card1055", kFaceDown | kEquipMonster, kAttacksTheRowsMonster},
            {"card1055GoneTheNextTurn", kAttacker | kFaceDown | kEquipMonster | kToken, kSideOneAttacks},
            {"card1059", kToken | kGraveyardCard,
             "the opponent would send its bystander that is no card, not one of the row's two, and the row counts "
             "side 1's whole graveyard"},
            {"card1063", kAttacker | kFaceDown | kEquipMonster | kToken | kDeckCards,
             "the row counts the attacks of side 1 and the whole deck they send from"},
            {"card652", kToken, kNoZoneForToken},
            {"card659", kToken, kNoZoneForToken},
            {"card661", kToken, kNoZoneForToken},
            {"card662", kToken, kNoZoneForToken},
            {"card663", kToken, kNoZoneForToken},
            {"card673NoneToSpare", kEquipMonster, "277, holding 71, is a monster to spare for the tribute"},
            {"card675NoneToSpare", kEquipMonster, "277, holding 71, is a monster to spare for the tribute"},
            {"card676NoneToSpare", kEquipMonster, "277, holding 71, is a monster to spare for the tribute"},
            {"card698NoneToSpare", kEquipMonster, "277, holding 71, is a monster to spare for the tribute"},
            {"card730HeldMonsterGoesInstead", kAttacker | kEquipMonster | kGraveyardCard,
             "the computer's attack must go at 730, and the row counts side 0's whole graveyard"},
            {"card731", kFaceDown | kEquipMonster,
             "the words send every monster of side 0, and the damage the row reads counts each one sent"},
            {"card742", kAttacker | kDefender | kToken,
             "with a monster of side 1 left to target, 742 is offered again in the turns after the row's"},
            {"card762", kDeckCards, kCountsDeck},
            {"card945", kFaceDown | kDeckCards,
             "the row counts every face-down defence monster of side 0 and the whole deck"},
            {"card958", kAttacker | kDefender | kToken,
             "730, summoned, takes a target monster of the opponent: side 1's bystanders are targets the row does "
             "not answer for"},
            {"card958NoneToSpare", kAttacker | kDefender | kToken,
             "730, summoned, takes a target monster of the opponent: side 1's bystanders are targets the row does "
             "not answer for"},
            {"card958PastTheSum", kAttacker | kDefender | kToken,
             "730, summoned, takes a target monster of the opponent: side 1's bystanders are targets the row does "
             "not answer for"},
            {"card964", kGraveyardCard | kBanishedCards, kCountsPiles},
        },
        [](const Row& row) { return "card" + std::to_string(row.card) + row.way; });
    return rows;
}

const TestSupport::CardRowsRegistration kRegistered{AllRows()};

class CatalogueCards651Test : public ResolveFixture, public ::testing::WithParamInterface<Row> {};

// The card where the player has it, with the data's kind, and the row's board.
ScenarioSetup BoardOf(const Row& row)
{
    ScenarioSetup setup;
    WithDataCard(setup, row.card);
    switch (row.from) {
    case From::Hand: setup.Put({.place = kPileHand, .id = row.card}); break;
    case From::Set: setup.Put({.place = kPileSpell, .id = row.card, .faceUp = false, .state = kSlotArmed}); break;
    case From::Monster: setup.Put({.place = 0, .id = row.card}); break;
    case From::Flip: setup.Put({.place = 0, .id = row.card, .faceUp = false, .defence = true}); break;
    case From::Battle: setup.Turn(1, kBattle).Computer(1); break;
    }
    row.board(setup);
    PutBystanders(setup, row.without);
    if (row.computer)
        setup.Computer(1);
    return setup;
}

// The card started as its player starts it, side 1 played by the computer where the row says.
ScenarioResult Start(EffectScenario& s, const Row& row)
{
    const ComputerRules computer(row.computer);
    // The computer attacks through the battle sequence; the card's trigger comes from the
    // battle itself.
    if (row.from == From::Battle)
        return ComputerBattlePhase(s, 1);
    if (row.from == From::Flip)
        return FlipSummon(s, row.card, 2000);
    // The action menu offers the activation where the player has the card.
    const TestSupport::ScenarioCard data = TestSupport::DataCard(row.card);
    EXPECT_NE(MenuOffer(s.Index(row.card), PlaceOf(row.from)) & 1u << kActionActivate, 0)
        << "activation offered (kind " << static_cast<int>(data.kind) << ", sub-kind " << data.magicKind << ")";
    if (row.before)
        row.before(s);
    const ScenarioResult r = s.Activate({.side = 0, .place = PlaceOf(row.from)}, 3000);
    EXPECT_TRUE(r.legal) << "the activation passes its check";
    return r;
}

TEST_P(CatalogueCards651Test, DoesWhatItsWordsSay)
{
    const Row& row = GetParam();
    SCOPED_TRACE(std::to_string(row.card) + ": " + row.words);
    if (row.skip)
        GTEST_SKIP() << row.skip;
    // Only a monster can stand in the battle: the data must make it one.
    if (row.from == From::Battle) {
        ASSERT_TRUE(DataMonster(row.card)) << "kind " << static_cast<int>(TestSupport::DataCard(row.card).kind);
    }
    EffectScenario s(CardEffectTable::Records(), BoardOf(row));
    const RealContinuousEffects continuous;
    BoardWatch watch(row.card);
    const ScenarioResult r = Start(s, row);
    ASSERT_TRUE(r.settled) << r.dump;
    watch.StartReading();
    row.check(s, r);
    watch.Compare("after the effect");
    watch.FollowTheTurn(s, row.later);
    EXPECT_TRUE(s.BoardIsSound());
}

// "add up to N": one level short, the ritual is not offered and its activation is refused; the
// spell, its monster and the monsters stay where they are.
class CatalogueRitualShortTest : public ResolveFixture {};

TEST_F(CatalogueRitualShortTest, OneLevelShortIsRefused)
{
    for (const RitualOf& r : kRituals) {
        SCOPED_TRACE(r.spell);
        ScenarioSetup setup;
        WithDataCard(setup, r.spell);
        WithDataCard(setup, r.monster);
        setup.Put({.place = kPileHand, .id = r.spell}).Put({.place = kPileHand, .id = r.monster});
        // Levels one short of the sum: two monsters, one for a sum of 2, none for a sum of 1.
        const int first = (r.levels - 1) / 2, second = r.levels - 1 - first;
        if (first > 0)
            setup.Monster(kFillerA, {.atk = 800, .level = first}).Put({.place = 1, .id = kFillerA});
        if (second > 0)
            setup.Monster(kFillerB, {.atk = 900, .level = second}).Put({.place = 2, .id = kFillerB});
        EffectScenario s(CardEffectTable::Records(), setup);
        EXPECT_EQ(MenuOffer(s.Index(r.spell), kPileHand) & 1u << kActionActivate, 0) << "not offered";
        const ScenarioResult refused = s.Activate({.side = 0, .place = kPileHand}, 3000);
        EXPECT_FALSE(refused.legal) << "the activation is refused";
        EXPECT_EQ(InHand(0, r.spell), 1);
        EXPECT_EQ(InHand(0, r.monster), 1);
        EXPECT_EQ(MonstersOf(0), (first > 0) + (second > 0));
        EXPECT_EQ(Graveyard(0), 0);
    }
}

// 730 "while ... you have a free spell and trap zone": with four of the five taken it is offered,
// with all five it is not.
class Catalogue730ZonesTest : public ResolveFixture {};

TEST_F(Catalogue730ZonesTest, Card730NeedsAFreeSpellZone)
{
    for (int taken : {4, 5}) {
        SCOPED_TRACE(std::to_string(taken) + " spell and trap zones taken");
        ScenarioSetup setup;
        WithDataCard(setup, 730);
        setup.Put({.place = 0, .id = 730});
        setup.Monster(kFillerA).Put({.side = 1, .place = 2, .id = kFillerA});
        setup.Trap(kFillerTrap);
        for (int zone = kPileSpell; zone < kPileSpell + taken; ++zone)
            setup.Put({.place = zone, .id = kFillerTrap, .faceUp = false});
        EffectScenario s(CardEffectTable::Records(), setup);
        EXPECT_EQ((MenuOffer(s.Index(730), 0) & 1u << kActionActivate) != 0, taken < 5);
    }
}

// 730 takes a monster whose ATK and DEF are not its own: equipped by its owner (300, +300 to both)
// or raised by a field card (333, +200 to its type). 730 shows the taken monster's original ATK and
// DEF; a bonus on 730 itself, the same field card raising 730's own type or an equip spell of its
// player (327, +300 to both), still adds to them. When the taken monster leaves the spell and trap
// zone, 730 has its own ATK and DEF again, with its bonus. 1334 takes monsters the same way; 333
// raises its type too.
TEST_F(Catalogue730ZonesTest, Card730ShowsTheOriginalOfWhatItTook)
{
    const struct {
        const char* what;
        uint16_t card; // 730, or 1334, which takes monsters the same way
        bool equip;    // 300 on the monster taken
        bool field;    // 333 face up
        bool own;      // 327 on 730
        int before;    // the taken monster's ATK on its owner's field
        int atk, def;  // 730's while it holds it
        int bonus;     // 730's own bonus, to its ATK and DEF
    } cases[] = {
        {"an equipped monster", 730, true, false, false, 1600, 1300, 1100, 0},
        {"under a field card", 730, false, true, false, 1500, 1500, 1300, 200},
        {"730 equipped itself", 730, false, false, true, 1300, 1600, 1400, 300},
        {"1334 under a field card", 1334, false, true, false, 1500, 1500, 1300, 200},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ScenarioSetup b;
        WithDataCard(b, c.card);
        WithDataCard(b, 300);
        WithDataCard(b, 333);
        WithDataCard(b, 327);
        b.Put({.place = 0, .id = c.card});
        b.Monster(kFillerA, {.atk = 1300, .def = 1100, .type = c.equip ? 15 : 5});
        b.Put({.side = 1, .place = 2, .id = kFillerA});
        if (c.equip) {
            b.Put({.side = 1, .place = 6, .id = 300});
            b.Modifier({.side = 1, .zone = 2, .sourceSide = 1, .sourceZone = 6, .kind = 1});
        }
        if (c.field || c.own)
            b.Put({.place = kPileHand, .id = static_cast<uint16_t>(c.field ? 333 : 327)});
        // The pointer goes round 730, the one monster 327 takes, and the monster 730 takes.
        b.human.pointer = Cycle({Point(0, kPileMonster, 0), Point(1, kPileMonster, 2)});
        b.Turn(0, 2);
        EffectScenario s(CardEffectTable::Records(), b);
        const RealContinuousEffects continuous;
        if (c.field || c.own) {
            const ScenarioResult first = s.Activate({.side = 0, .place = kPileHand});
            ASSERT_TRUE(first.legal && first.settled) << first.dump;
            ASSERT_EQ(Atk(0, 0), TestSupport::DataCard(c.card).monster.atk + c.bonus) << "730's bonus";
        }
        ASSERT_EQ(Atk(1, 2), c.before) << "not its original ATK";
        const ScenarioResult took = s.Activate({.side = 0, .place = 0}, 3000);
        ASSERT_TRUE(took.legal && took.settled) << took.dump;
        const int held = ZoneOf(0, kFillerA);
        ASSERT_GE(held, kPileSpell) << "taken into a spell and trap zone";
        EXPECT_EQ(Atk(0, 0), c.atk);
        EXPECT_EQ(Def(0, 0), c.def);
        EXPECT_EQ(InGraveyard(1, 300), c.equip ? 1 : 0) << "the equip card goes when its monster leaves";
        // The held monster leaves the spell and trap zone (destroyed there by a card of the opponent).
        ASSERT_TRUE(s.Run([held] {
                         DuelAct::DestroyZoneCard(0, held, 1, 0);
                         return 1;
                     }).settled);
        EXPECT_EQ(InGraveyard(1, kFillerA), 1) << "to its owner's graveyard";
        EXPECT_EQ(IdAt(0, 0), c.card) << "it stays";
        EXPECT_EQ(Atk(0, 0), TestSupport::DataCard(c.card).monster.atk + c.bonus) << "its own ATK again";
        EXPECT_EQ(Def(0, 0), TestSupport::DataCard(c.card).monster.def + c.bonus) << "and DEF";
        EXPECT_TRUE(s.BoardIsSound());
    }
}

// 657 on a 1000/1000 monster in zone 1 (1300/1300 with it), in a fight the human of the attacking
// side declares: "When the monster attacks a monster, it also gains half that monster's ATK (rounded
// up) for the battle." The battle's result and its damage show the ATK it fights with; its ATK on the field
// is 1300 again once the battle is over.
class Card657Fights : public ResolveFixture {};

TEST_F(Card657Fights, AttackingAMonsterItGainsHalfThatMonstersAtkForTheBattle)
{
    constexpr uint16_t kCarrier = kFillerA, kOther = kFillerB;
    struct Fight {
        const char* name;
        bool attacked;     // the other side's monster attacks the monster that carries 657
        bool otherPresent; // a monster on the other side
        int atk, def;      // the other monster's
        bool otherDefends;
        int loser, damage; // the side that takes battle damage, and how much
        bool carrierFalls, otherFalls;
        // The other monster carries 656 while its player has more life points: its ATK halved.
        bool halved = false;
    };
    const Fight fights[] = {
        // ATK is kept in tens: an odd ATK comes from a halving. 1300 + 263 (half of 525, rounded
        // up) = 1563 against 525 (1050 halved by 656).
        {"it attacks a monster of odd ATK", false, true, 1050, 500, false, 1, 1038, false, true, true},
        // 1300 + 650 = 1950 against 1300.
        {"it attacks a weaker monster", false, true, 1300, 500, false, 1, 650, false, true},
        // 1300 + 500 = 1800 against 1700 DEF; 1300 alone would not be enough.
        {"it attacks a defending monster", false, true, 1000, 1700, true, 0, 0, false, true},
        // 1300 + 1300 against 2600: a draw, both destroyed.
        {"it attacks a monster of twice its ATK", false, true, 2600, 500, false, 0, 0, true, true},
        // Attacked, it fights with 1300 and gains nothing.
        {"it is attacked", true, true, 1600, 500, false, 0, 300, true, false},
        {"it attacks directly", false, false, 0, 0, false, 1, 1300, false, false},
    };
    for (const Fight& f : fights) {
        SCOPED_TRACE(f.name);
        ScenarioSetup b;
        WithDataCard(b, 657);
        b.Monster(kCarrier).Monster(kOther, {.atk = f.atk, .def = f.def});
        b.Put({.place = 1, .id = kCarrier}).Put({.place = kPileSpell, .id = 657});
        b.Modifier({.side = 0, .zone = 1, .sourceSide = 0, .sourceZone = kPileSpell, .kind = 1});
        if (f.otherPresent)
            b.Put({.side = 1, .place = 0, .id = kOther, .defence = f.otherDefends});
        if (f.halved) {
            WithDataCard(b, 656).Put({.side = 1, .place = kPileSpell, .id = 656}).Life(1, kStartLifePoints + 1000);
            b.Modifier({.side = 1, .zone = 0, .sourceSide = 1, .sourceZone = kPileSpell, .kind = 1});
        }
        const int attacker = f.attacked ? 1 : 0;
        b.Turn(attacker, kBattle);
        b.localSide = attacker;
        b.Human({.pointer = f.attacked ? OneAttack(1, 0, 1) : OneAttack(0, 1, 0)});
        EffectScenario s(CardEffectTable::Records(), b);
        const RealContinuousEffects continuous;
        ASSERT_EQ(Atk(0, 1), 1300) << "equipped, it has its 300";
        if (f.halved)
            ASSERT_EQ(Atk(1, 0), 525) << "656 halves it";
        BoardWatch watch(0);
        const ScenarioResult battle = BattleUpToItsEnd(s, attacker);
        ASSERT_TRUE(battle.settled) << battle.dump;
        watch.StartReading();
        EXPECT_NE(Duel().Player(attacker).attackedMask, 0u) << "the attack was made";
        const auto lifeBefore = [&f](int side) { return kStartLifePoints + (side == 1 && f.halved ? 1000 : 0); };
        EXPECT_EQ(Life(f.loser), lifeBefore(f.loser) - f.damage);
        EXPECT_EQ(Life(f.loser ^ 1), lifeBefore(f.loser ^ 1));
        EXPECT_EQ(IdAt(0, 1), f.carrierFalls ? 0 : kCarrier);
        EXPECT_EQ(IdAt(0, kPileSpell), f.carrierFalls ? 0 : 657) << "657 goes with its monster";
        EXPECT_EQ(Graveyard(0), f.carrierFalls ? 2 : 0);
        EXPECT_EQ(IdAt(1, 0), f.otherPresent && !f.otherFalls ? kOther : 0);
        EXPECT_EQ(Graveyard(1), f.otherFalls ? (f.halved ? 2 : 1) : 0);
        if (f.halved)
            EXPECT_TRUE(Empty(1, kPileSpell)) << "656 goes with its monster";
        if (!f.carrierFalls)
            EXPECT_EQ(Atk(0, 1), 1300) << "after the battle, its ATK is what 657 gives it on the field";
        watch.Compare("after the battle");
        EXPECT_TRUE(s.BoardIsSound());
    }
}

// 651 played from the hand onto a face-up 365 (the one pointed at), then its second use read from
// the action menu: "While it is equipped to your own {365} and {368} is in your deck, use it again in
// your main phase: it and {365} go to the graveyard, and {368} is special summoned from your deck." Played from the
// hand, it only equips; the second use needs 368 in the deck and the player's own 365 (whose zone 368 may take).
class Card651SecondUse : public ResolveFixture {};

TEST_F(Card651SecondUse, OfferedWhileEquippedToThePlayersOwn365With368InTheDeck)
{
    struct Case {
        const char* name;
        int side;       // the side of the 365 it equips
        bool inDeck;    // 368 in the player's deck (beside a plain monster)
        bool fullZones; // the player's five monster zones taken, 365's among them
        bool offered;
    };
    const Case cases[] = {
        {"368 in the deck", 0, true, false, true},
        {"368 not in the deck", 0, false, false, false},
        {"every zone taken, 365's among them", 0, true, true, true},
        // The player sends only its own monsters: equipped to the opponent's 365, it stays.
        {"on the opponent's 365", 1, true, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ScenarioSetup b;
        WithDataCard(b, 651).Put({.place = kPileHand, .id = 651});
        WithDataCard(b, 365).Put({.side = c.side, .place = 2, .id = 365});
        WithDataCard(b, 368);
        b.Monster(kFillerA);
        if (c.inDeck)
            b.Put({.place = kPileDeck, .id = 368});
        b.Put({.place = kPileDeck, .id = kFillerA});
        if (c.fullZones)
            for (int zone = 0; zone <= 4; ++zone)
                if (c.side != 0 || zone != 2)
                    b.Put({.place = zone, .id = kFillerA});
        b.Human({.popupAnswers = {1, 1, 1}, .pointer = {Point(c.side, kPileMonster, 2)}});
        EffectScenario s(CardEffectTable::Records(), b);
        const RealContinuousEffects continuous;
        BoardWatch watch(651);
        ASSERT_NE(MenuOffer(s.Index(651), kPileHand) & kOfferActivate, 0) << "offered from the hand";
        const ScenarioResult equip = s.Activate({.side = 0, .place = kPileHand}, 3000);
        ASSERT_TRUE(equip.legal && equip.settled) << equip.dump;
        watch.StartReading();
        ASSERT_EQ(Duel().FindLinkingZone(0, kPileSpell), ZoneKey(c.side, 2)) << "equipped to 365";
        EXPECT_EQ(IdAt(c.side, 2), 365);
        EXPECT_EQ(InDeck(0, 368), c.inDeck ? 1 : 0) << "played from the hand, it only equips";
        EXPECT_EQ(Graveyard(0) + Graveyard(1), 0);
        EXPECT_EQ((MenuOffer(s.Index(651), kPileSpell) & kOfferActivate) != 0, c.offered) << "the second use";
        watch.Compare("once equipped");
        const ScenarioResult again = s.Activate({.side = 0, .place = kPileSpell}, 6000);
        ASSERT_TRUE(again.settled) << again.dump;
        EXPECT_EQ(again.legal, c.offered);
        watch.StartReading();
        if (c.offered) {
            EXPECT_EQ(InGraveyard(0, 651), 1);
            EXPECT_EQ(InGraveyard(c.side, 365), 1) << "365 to its owner's graveyard";
            EXPECT_EQ(IdAt(0, 2), c.fullZones ? 368 : 0) << "into the first free zone";
            EXPECT_EQ(ZonesHolding(0, 368), 1) << "368 special summoned";
            EXPECT_EQ(Deck(0), 1) << "the plain monster stays in the deck";
            MonstersOf(0);
        } else {
            EXPECT_EQ(IdAt(0, kPileSpell), 651) << "it stays equipped";
            EXPECT_EQ(Graveyard(0) + Graveyard(1), 0);
        }
        MenuOffer(s.Index(651), kPileSpell);
        watch.Compare("after the second use");
        EXPECT_TRUE(s.BoardIsSound());
    }
}

INSTANTIATE_TEST_SUITE_P(Cards, CatalogueCards651Test, ::testing::ValuesIn(AllRows()),
                         [](const ::testing::TestParamInfo<Row>& info) {
                             return "card" + std::to_string(info.param.card) + info.param.way;
                         });

} // namespace Catalogue::Rows651
