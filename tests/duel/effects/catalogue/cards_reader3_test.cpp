// Effect cards from 650 to 1019 read by a reader who did not write their words, each on a board
// full of cards the words do not name, on both sides: monsters face up in attack and in defence
// and face down, a monster card standing as an equip (71 on 277), an equip spell on a monster,
// set and face-up spells and traps, field spells face up and set, a monster that is no card,
// decks in a known order, graveyards and banished cards. Any change to one of them that the row
// does not read fails the row, so what the card touches beyond its words shows.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "../resolve_fixture.h"
#include "board_watch.h"
#include "catalogue_fixture.h"
#include "duel/rules/actions/duel_act.h"
#include "duel/rules/engine/action_choice.h"
#include "duel/rules/engine/action_offers.h"
#include "duel/rules/engine/engine.h"
#include "duel/rules/state/duel_state.h"
#include "duel/rules/summon/pending_move.h"
#include "support/catalogue_cards.h"

namespace Catalogue::Played::ReaderThree {

using namespace TestSupport;

class CardsReadByReaderThree : public ResolveFixture, public ::testing::WithParamInterface<Row> {};

TEST_P(CardsReadByReaderThree, DoesWhatItsWordsSay) { Play(GetParam()); }

// ---------------------------------------------------------------- the bystanders

constexpr uint16_t kR3Attack = 1670;    // face up in attack, 1100/900, a Sun monster
constexpr uint16_t kR3Defence = 1671;   // face up in defence, 800/1300, a type equip spell 300 takes
constexpr uint16_t kR3Down = 1672;      // face down in defence, 1200/1000
constexpr uint16_t kR3Field = 1673;     // a field spell that does nothing by itself
constexpr uint16_t kR3ContSpell = 1674; // a continuous spell that does nothing by itself
constexpr uint16_t kR3ContTrap = 1675;  // a continuous trap that does nothing by itself
constexpr uint16_t kR3Deck[3] = {1676, 1677, 1678};
constexpr uint16_t kR3Grave = 1679;
constexpr uint16_t kR3Gone = 1680; // banished face up
constexpr uint16_t kR3Carrier = 277;
constexpr uint16_t kR3MonsterEquip = 71;
constexpr uint16_t kR3EquipSpell = 300; // +300 ATK and DEF to a monster of its type
constexpr uint16_t kR3Token = 1920;
// The rows' own cards.
constexpr uint16_t kR3Rain = 1690;   // a Rain monster, 1000/100
constexpr uint16_t kR3Gale = 1691;   // a Gale monster, 1000/1000
constexpr uint16_t kR3Summon = 1692; // a monster of the opponent's hand
constexpr uint16_t kR3Big = 1693;    // the opponent's attacker, 2000 ATK

// What a row leaves off the board because it breaks the row's premise (each says why).
enum R3Without : uint32_t {
    kR3NoToken = 1u << 0,       // side 1 monster zone 1
    kR3NoOwnMonsters = 1u << 1, // side 0's monster zones 2-4 and the equips in zones 6 and 7
    kR3NoTheirFaceUp = 1u << 2, // side 1's face-up monsters (zones 1-3)
};

// Side 0: 277 carrying 71 (zones 2 and 6), a defender carrying 300 (zones 3 and 7), a face-down
// monster (4), a set spell and trap (8, 9; the trap is `ownTrap`), a face-up field spell. Side 1:
// an attacker (2), a defender (3), a face-down monster (4), a token (1), a face-up continuous
// spell and trap (6, 7), a set spell and trap (8, 9) and a set field spell. Zones 0 and 1 of side
// 0 and 0 of side 1, and spell zone 5 of both sides, stay free for the row's own cards.
void R3Bystanders(ScenarioSetup& b, uint32_t without = 0, uint16_t ownTrap = kPlainTrap)
{
    WithDataCard(b, kR3Carrier);
    WithDataCard(b, kR3MonsterEquip);
    WithDataCard(b, kR3EquipSpell);
    if (ownTrap != kPlainTrap)
        WithDataCard(b, ownTrap);
    b.Monster(kR3Attack, {.atk = 1100, .def = 900})
        .Monster(kR3Defence, {.atk = 800, .def = 1300, .type = 15})
        .Monster(kR3Down, {.atk = 1200, .def = 1000})
        .Spell(kR3Field, 2)
        .Spell(kR3ContSpell, 3)
        .Trap(kR3ContTrap, 3)
        .Monster(kR3Grave)
        .Monster(kR3Gone);
    for (uint16_t id : kR3Deck)
        b.Monster(id);
    if (!(without & kR3NoOwnMonsters)) {
        b.Put(MonsterAt(0, 2, kR3Carrier)).Put({.place = 6, .id = kR3MonsterEquip});
        b.Modifier({.side = 0, .zone = 2, .sourceSide = 0, .sourceZone = 6, .kind = 1});
        b.Put(MonsterAt(0, 3, kR3Defence, true, true)).Put({.place = 7, .id = kR3EquipSpell});
        b.Modifier({.side = 0, .zone = 3, .sourceSide = 0, .sourceZone = 7, .kind = 1});
        b.Put(MonsterAt(0, 4, kR3Down, false, true));
    }
    b.Put(SetAt(0, 8, kPlainSpell)).Put(SetAt(0, 9, ownTrap));
    b.Put({.place = kPileField, .id = kR3Field});
    if (!(without & kR3NoTheirFaceUp))
        b.Put(MonsterAt(1, 2, kR3Attack)).Put(MonsterAt(1, 3, kR3Defence, true, true));
    b.Put(MonsterAt(1, 4, kR3Down, false, true));
    if (!(without & (kR3NoToken | kR3NoTheirFaceUp))) {
        WithDataCard(b, kR3Token);
        b.Put(MonsterAt(1, 1, kR3Token));
    }
    b.Put({.side = 1, .place = 6, .id = kR3ContSpell}).Put({.side = 1, .place = 7, .id = kR3ContTrap});
    b.Put(SetAt(1, 8, kPlainSpell)).Put(SetAt(1, 9, kPlainTrap));
    b.Put({.side = 1, .place = kPileField, .id = kR3Field, .faceUp = false});
    for (int side = 0; side < 2; ++side) {
        for (uint16_t id : kR3Deck)
            b.Put(InPile(side, kPileDeck, id));
        b.Put(InPile(side, kPileGraveyard, kR3Grave)).Put(InPile(side, kPileBanished, kR3Gone));
    }
}

// A board of the row's own cards with the bystanders around them.
std::function<void(ScenarioSetup&)> R3Among(std::function<void(ScenarioSetup&)> own, uint32_t without = 0,
                                            uint16_t ownTrap = kPlainTrap)
{
    return [own, without, ownTrap](ScenarioSetup& b) {
        R3Bystanders(b, without, ownTrap);
        if (own)
            own(b);
    };
}

Row R3Later(Row r, LaterCheck later)
{
    r.later = std::move(later);
    return r;
}

// A row the board starts through its event.
Row R3Event(const char* name, uint16_t card, const char* words, std::function<void(ScenarioSetup&)> board,
            HumanScript human, std::function<void(EffectScenario&, const ScenarioResult&)> check,
            std::function<ScenarioResult(EffectScenario&)> start, int computer = 0)
{
    Row r{name, card, words, Use::Event, std::move(board), std::move(human), std::move(check), After::Monster};
    r.start = std::move(start);
    r.computer = computer;
    return r;
}

// A row that only reads the action menu: the card at `place` is not offered.
Row R3NotOffered(const char* name, uint16_t card, const char* words, int place,
                 std::function<void(ScenarioSetup&)> board)
{
    return R3Event(
        name, card, words, std::move(board), {}, [](EffectScenario&, const ScenarioResult&) {},
        [card, place](EffectScenario& s) {
            EXPECT_EQ(MenuOffer(s.Index(card), place) & kOfferActivate, 0) << card << " is offered";
            return s.Run([] { return 1; }, 10);
        });
}

// The opponent's normal summon (faceUp 1) or set (0) of its hand's first card into zone 0.
std::function<ScenarioResult(EffectScenario&)> TheirSummon(int faceUp)
{
    return [faceUp](EffectScenario& s) {
        return s.Run(
            [faceUp] {
                DuelEvent::BeginNormalSummon(1, 0, 0, 0, faceUp);
                return 1;
            },
            3000);
    };
}

// 1002 set, the opponent's main phase, a monster of `atk` in the opponent's hand.
std::function<void(ScenarioSetup&)> Board1002(int atk)
{
    return R3Among([atk](ScenarioSetup& b) {
        b.Monster(kR3Summon, {.atk = atk, .def = 1000});
        b.Put(SetAt(0, kPileSpell, 1002)).Put(InPile(1, kPileHand, kR3Summon)).Turn(1, 2);
    });
}

// 1003's board: 36 in the extra deck, 37 in monster zone 0 (face up or set), 38 in the hand.
void R3Fusion(ScenarioSetup& b, bool faceUp)
{
    for (uint16_t id : {36, 37, 38})
        WithDataCard(b, id);
    b.Put(InPile(0, kPileExtra, 36)).Put(MonsterAt(0, 0, 37, faceUp, !faceUp)).Put(InPile(0, kPileHand, 38));
}
// The player chooses its position: the popup answer 0 attack, 1 defence.
void R3ExpectFused(bool defence)
{
    EXPECT_EQ(IdAt(0, 0), 36) << "36 in the zone 37 left";
    EXPECT_TRUE(FaceUp(0, 0));
    EXPECT_EQ(Defence(0, 0), defence);
    EXPECT_EQ(Atk(0, 0), DataCard(36).monster.atk);
    EXPECT_EQ(Def(0, 0), DataCard(36).monster.def);
    EXPECT_EQ(Extra(0), 0);
    EXPECT_TRUE(Empty(0, 1));
    EXPECT_EQ(InGraveyard(0, 37), 1);
    EXPECT_EQ(InGraveyard(0, 38), 1);
    EXPECT_EQ(Hand(0), 0);
    EXPECT_EQ(Graveyard(0), 1 + 3);
}

// The ritual spells: each names its monster and the levels its tributes must reach.
struct R3RitualCase {
    uint16_t spell;
    uint16_t monster;
    int level;
};
constexpr R3RitualCase kR3Rituals[] = {{669, 363, 8}, {670, 359, 8}, {672, 355, 7}, {673, 364, 6}, {675, 700, 6},
                                       {676, 701, 6}, {678, 703, 7}, {691, 709, 8}, {693, 708, 7}, {695, 716, 8},
                                       {696, 715, 7}, {698, 718, 6}, {699, 717, 7}, {720, 721, 8}};
constexpr uint16_t kR3Tribute = 1694; // the player's own monster, of the level the row gives it

// The player's own monsters left out but for one face up in zone 0 of `level`; the ritual monster
// in the hand; the opponent's face-up monsters (levels 4, 4 and 1) and the rest around.
std::function<void(ScenarioSetup&)> R3RitualBoard(R3RitualCase c, int level, bool spellInHand)
{
    return R3Among(
        [c, level, spellInHand](ScenarioSetup& b) {
            WithDataCard(b, c.monster);
            b.Monster(kR3Tribute, {.atk = 1000, .def = 1000, .level = level}).Put(MonsterAt(0, 0, kR3Tribute));
            if (spellInHand)
                b.Put(InPile(0, kPileHand, c.spell));
            b.Put(InPile(0, kPileHand, c.monster));
        },
        kR3NoOwnMonsters);
}

// The card index of a card of side 0's hand, 0 when it holds none.
uint16_t R3HandIndexOf(uint16_t id)
{
    const DuelPlayerState& p = Duel().Player(0);
    for (int i = 0; i < p.handCount && i < kHandCapacity; ++i)
        if (CardIdFromIndex(CardIndexOf(p.hand[i])) == id)
            return CardIndexOf(p.hand[i]);
    return 0;
}

// Whether side 0's main phase 1 would offer the use of a card of its hand, or of the card in a
// zone; the duel is put back.
bool R3OfferedInMainPhase(uint16_t id, int place)
{
    const auto saved = std::make_unique<DuelState>(Duel());
    Duel().turnState = static_cast<uint16_t>((Duel().turnState & ~0xFu) | 2u << 1);
    Duel().phase = PhaseMain;
    const uint16_t index = place == kPileHand ? R3HandIndexOf(id) : CardIndexOf(Duel().Slot(0, place).card);
    const bool offered = (MenuOffer(index, place) & kOfferActivate) != 0;
    Duel() = *saved;
    return offered;
}

// A tribute of exactly the level: the monster summoned; one level short: not offered, though the
// opponent's face-up monsters would reach it.
void R3RitualRows(std::vector<Row>& rows)
{
    for (const R3RitualCase& c : kR3Rituals) {
        rows.push_back({"one tribute of exactly the level the words name",
                        c.spell,
                        "Ritual summons its monster from your hand: tribute monsters from your hand or monster zones "
                        "whose levels add up to the level or more, each of them needed to reach it.",
                        Use::Hand,
                        R3RitualBoard(c, c.level, false),
                        {.popupAnswers = {1, 0, 0, 0}, .pointer = Cycle({Point(0, kPileMonster, 0)})},
                        [c](EffectScenario&, const ScenarioResult&) {
                            EXPECT_EQ(IdAt(0, 0), c.monster) << "summoned where its tribute stood";
                            EXPECT_TRUE(FaceUp(0, 0));
                            EXPECT_EQ(Defence(0, 0), false);
                            EXPECT_EQ(Atk(0, 0), DataCard(c.monster).monster.atk);
                            EXPECT_EQ(Def(0, 0), DataCard(c.monster).monster.def);
                            EXPECT_EQ(Hand(0), 0);
                            EXPECT_EQ(InGraveyard(0, kR3Tribute), 1);
                            EXPECT_EQ(Graveyard(0), 1 + 2);
                        },
                        After::Graveyard,
                        nullptr,
                        1});
        rows.push_back({"one level short, the opponent's face-up monsters around: not offered",
                        c.spell,
                        "Tribute monsters from your hand or monster zones whose levels add up to the level or more.",
                        Use::Event,
                        R3RitualBoard(c, c.level - 1, true),
                        {},
                        [](EffectScenario&, const ScenarioResult&) {},
                        After::Monster});
        // The turn's draw brings a level 4 monster to the hand: enough with the level short by one.
        rows.back().later = [c](Later when) {
            if (when == Later::YourNextTurn)
                EXPECT_TRUE(R3OfferedInMainPhase(c.spell, kPileHand));
        };
        rows.back().start = [c](EffectScenario& s) {
            EXPECT_EQ(MenuOffer(s.Index(c.spell), kPileHand) & kOfferActivate, 0) << c.spell << " is offered";
            return s.Run([] { return 1; }, 10);
        };
    }
}

std::vector<Row> R3RitualTable()
{
    std::vector<Row> rows;
    R3RitualRows(rows);
    // "Each of them needed": beside a monster of the full level, a level 1 one is no tribute.
    const R3RitualCase c = kR3Rituals[0];
    rows.push_back(
        {"a level 1 monster pointed at first beside one of the full level: only the latter goes",
         c.spell,
         "Tribute monsters from your hand or monster zones whose levels add up to the level or more, each "
         "of them needed to reach it.",
         Use::Hand,
         [c](ScenarioSetup& b) {
             R3RitualBoard(c, c.level, false)(b);
             b.Monster(kR3Rain, {.atk = 1000, .def = 100, .attribute = 4, .level = 1});
             b.Put(MonsterAt(0, 1, kR3Rain));
         },
         {.popupAnswers = {1, 0, 0, 0}, .pointer = Cycle({Point(0, kPileMonster, 1), Point(0, kPileMonster, 0)})},
         [c](EffectScenario&, const ScenarioResult&) {
             EXPECT_EQ(IdAt(0, 1), kR3Rain) << "the level 1 monster stays";
             EXPECT_EQ(IdAt(0, 0), c.monster);
             EXPECT_TRUE(FaceUp(0, 0));
             EXPECT_FALSE(Defence(0, 0));
             EXPECT_EQ(InGraveyard(0, kR3Tribute), 1);
             EXPECT_EQ(Hand(0), 0);
             EXPECT_EQ(Graveyard(0), 1 + 2);
         },
         After::Graveyard,
         nullptr,
         1});
    return rows;
}

// 651 face up in side 0's spell zone 5 equipping 365 in zone 0 of a side; 368 on top of side
// 0's deck, above the bystanders' three.
void R3Board651(ScenarioSetup& b, int side)
{
    WithDataCard(b, 365);
    WithDataCard(b, 368);
    b.Put(MonsterAt(side, 0, 365)).Put({.place = kPileSpell, .id = 651});
    b.Modifier({.side = side, .zone = 0, .sourceSide = 0, .sourceZone = kPileSpell, .kind = 1});
    b.placed.insert(b.placed.begin(), InPile(0, kPileDeck, 368));
}

// The pointer rests over the hand's first card, presses cancel there once (switching the summon
// offered to a set), then confirms over it and over monster zone 1 in turn.
std::vector<PointerFrame> R3SwitchedToSet()
{
    PointerFrame rest = OnHand(0, 0);
    rest.confirm = false;
    std::vector<PointerFrame> frames(40, rest);
    PointerFrame cancel = rest;
    cancel.cancel = true;
    frames.push_back(cancel);
    frames.insert(frames.end(), 5, rest);
    for (const PointerFrame& f : Cycle({OnHand(0, 0), PointAt(0, 1).front()}))
        frames.push_back(f);
    return frames;
}

const std::vector<Row> kRows = {
    // ------------------------------------------------ 751: the other face-up traps
    {"the opponent's face-up 650 loses its 500, and stays",
     751,
     "While it stays face up, every other face-up trap card on the field is negated.",
     Use::Hand,
     R3Among([](ScenarioSetup& b) {
         WithDataCard(b, 650);
         b.Put({.side = 1, .place = kPileSpell, .id = 650});
         b.Modifier({.side = 1, .zone = 2, .sourceSide = 1, .sourceZone = kPileSpell, .kind = 1});
     }),
     {.popupAnswers = {1, 1, 1}},
     [](EffectScenario&, const ScenarioResult&) {
         EXPECT_EQ(Atk(1, 2), 1100) << "650 negated: its 500 gone";
         EXPECT_EQ(IdAt(1, kPileSpell), 650) << "650 stays where it is";
     },
     After::Stays,
     nullptr,
     1},
    // The words: "while it stays face up". The game negates the traps face up when 751 is used
    // until the end of the turn, whether 751 stays or not.
    R3Later({"751 sent away at once: 650 stays negated until the end of the turn",
             751,
             "While it stays face up, every other face-up trap card on the field is negated.",
             Use::Hand,
             R3Among([](ScenarioSetup& b) {
                 WithDataCard(b, 650);
                 b.Put({.side = 1, .place = kPileSpell, .id = 650});
                 b.Modifier({.side = 1, .zone = 2, .sourceSide = 1, .sourceZone = kPileSpell, .kind = 1});
             }),
             {.popupAnswers = {1, 1, 1}},
             [](EffectScenario& s, const ScenarioResult&) {
                 EXPECT_EQ(Atk(1, 2), 1100);
                 const int zone = ZoneOf(0, 751);
                 ASSERT_GE(zone, kPileSpell);
                 const ScenarioResult gone = s.Run([zone] {
                     DuelAct::SendZoneToGraveyard(DuelAct::Actor(1, CardIndexOf(Duel().Slot(1, 2).card)), 0, zone);
                     return 1;
                 });
                 ASSERT_TRUE(gone.settled) << gone.dump;
                 EXPECT_EQ(Atk(1, 2), 1100) << "650 still negated";
                 EXPECT_EQ(IdAt(1, kPileSpell), 650);
             },
             After::Graveyard,
             nullptr,
             1},
            [](Later when) {
                if (when == Later::EndOfTurn)
                    EXPECT_EQ(Atk(1, 2), 1600) << "650's 500 back";
            }),
    // The words negate face-up traps; the game also refuses the use of every trap while 751 is
    // face up, the player's own set ones among them.
    R3Event(
        "751 face up: the player's own set 1016 is not offered", 751,
        "While it stays face up, every other face-up trap card on the field is negated.",
        R3Among([](ScenarioSetup& b) { b.Put({.place = kPileSpell, .id = 751}); }, 0, 1016), {},
        [](EffectScenario&, const ScenarioResult&) {},
        [](EffectScenario& s) {
            EXPECT_EQ(MenuOffer(s.Index(1016), 9) & kOfferActivate, 0) << "1016 is offered";
            return s.Run([] { return 1; }, 10);
        }),
    R3Event(
        "751 in the hand: the set 1016 is offered", 751,
        "While it stays face up, every other face-up trap card on the field is negated.",
        R3Among([](ScenarioSetup& b) { b.Put(InPile(0, kPileHand, 751)); }, 0, 1016), {},
        [](EffectScenario&, const ScenarioResult&) {},
        [](EffectScenario& s) {
            EXPECT_NE(MenuOffer(s.Index(1016), 9) & kOfferActivate, 0) << "1016 is not offered";
            return s.Run([] { return 1; }, 10);
        }),

    // ------------------------------------------------ 954: the life points, the group, its end
    R3NotOffered("954 at exactly 1000 life points is not offered", 954,
                 "Usable only while you have more than 1000 life points. Pay 1000 life points.", kPileHand,
                 R3Among([](ScenarioSetup& b) { b.Put(InPile(0, kPileHand, 954)).Life(0, 1000); })),
    {"954 at 1010 life points: paid down to 10",
     954,
     "Usable only while you have more than 1000 life points. Pay 1000 life points.",
     Use::Hand,
     R3Among([](ScenarioSetup& b) { b.Life(0, 1010); }),
     {.popupAnswers = {1, 1, 1}},
     [](EffectScenario&, const ScenarioResult&) { EXPECT_EQ(Life(0), 10); },
     After::Stays},
    {"954 used, 726 summoned, 954 destroyed by the opponent: 726 goes with it",
     954,
     "While it stays face up, 726, 727, 728 and 766 can be summoned; when it is destroyed, so are they.",
     Use::Hand,
     R3Among([](ScenarioSetup& b) {
         WithDataCard(b, 726);
         b.Put(InPile(0, kPileHand, 726));
     }),
     {.popupAnswers = {1, 1, 1, 1}},
     [](EffectScenario& s, const ScenarioResult&) {
         EXPECT_EQ(Life(0), 7000);
         const int level = DataCard(726).monster.level;
         ASSERT_LE(level, 4) << "726 needs tributes";
         const ScenarioResult summoned = s.Run(
             [] {
                 DuelEvent::BeginNormalSummon(0, 0, 0, 0, 1);
                 return 1;
             },
             3000);
         ASSERT_TRUE(summoned.settled) << summoned.dump;
         EXPECT_EQ(IdAt(0, 0), 726);
         EXPECT_EQ(Hand(0), 0);
         const int zone = ZoneOf(0, 954);
         ASSERT_GE(zone, kPileSpell);
         const ScenarioResult gone = s.Run([zone] {
             DuelAct::DestroyZoneCard(0, zone, 1, CardIndexOf(Duel().Slot(1, 2).card));
             return 1;
         });
         ASSERT_TRUE(gone.settled) << gone.dump;
         EXPECT_EQ(InGraveyard(0, 954), 1);
         EXPECT_TRUE(Empty(0, 0)) << "726 destroyed with it";
         EXPECT_EQ(InGraveyard(0, 726), 1);
         EXPECT_EQ(Graveyard(0), 3);
     },
     After::Monster},

    R3Event(
        "954 face up on the opponent's side only: the player's 726 cannot be summoned", 954,
        "While it stays face up, 726, 727, 728 and 766 can be summoned.", R3Among([](ScenarioSetup& b) {
            WithDataCard(b, 726);
            b.Put({.side = 1, .place = kPileSpell, .id = 954}).Put(InPile(0, kPileHand, 726));
        }),
        {}, [](EffectScenario&, const ScenarioResult&) {},
        [](EffectScenario& s) {
            EXPECT_EQ(MenuOffer(s.Index(726), kPileHand) & 1, 0) << "726's summon is offered";
            return s.Run([] { return 1; }, 10);
        }),
    R3Event(
        "954 destroyed: the opponent's face-up 727 goes too", 954, "When it is destroyed, so are they.",
        R3Among([](ScenarioSetup& b) {
            WithDataCard(b, 727);
            b.Put({.place = kPileSpell, .id = 954}).Put(MonsterAt(1, 0, 727));
        }),
        {},
        [](EffectScenario&, const ScenarioResult&) {
            EXPECT_EQ(InGraveyard(0, 954), 1);
            EXPECT_TRUE(Empty(0, kPileSpell));
            EXPECT_TRUE(Empty(1, 0)) << "the opponent's 727 destroyed with it";
            EXPECT_EQ(InGraveyard(1, 727), 1);
        },
        [](EffectScenario& s) {
            return s.Run([] {
                DuelAct::DestroyZoneCard(0, kPileSpell, 1, CardIndexOf(Duel().Slot(1, 2).card));
                return 1;
            });
        }),
    // A card's "sends to the graveyard" moves as a destruction in this game: the group goes too.
    R3Event(
        "954 sent to the graveyard by the opponent's card: 726 goes too", 954, "When it is destroyed, so are they.",
        R3Among([](ScenarioSetup& b) {
            WithDataCard(b, 726);
            b.Put({.place = kPileSpell, .id = 954}).Put(MonsterAt(0, 0, 726));
        }),
        {},
        [](EffectScenario&, const ScenarioResult&) {
            EXPECT_EQ(InGraveyard(0, 954), 1);
            EXPECT_TRUE(Empty(0, kPileSpell));
            EXPECT_TRUE(Empty(0, 0)) << "726 leaves with it";
            EXPECT_EQ(InGraveyard(0, 726), 1);
        },
        [](EffectScenario& s) {
            return s.Run([] {
                DuelAct::SendZoneToGraveyard(DuelAct::Actor(1, CardIndexOf(Duel().Slot(1, 2).card)), 0, kPileSpell);
                return 1;
            });
        }),

    R3Event(
        "954 returned to the hand: 726 stays", 954, "When it is destroyed, so are they.", R3Among([](ScenarioSetup& b) {
            WithDataCard(b, 726);
            b.Put({.place = kPileSpell, .id = 954}).Put(MonsterAt(0, 0, 726));
        }),
        {},
        [](EffectScenario&, const ScenarioResult&) {
            EXPECT_EQ(InHand(0, 954), 1);
            EXPECT_TRUE(Empty(0, kPileSpell));
            EXPECT_EQ(IdAt(0, 0), 726) << "not destroyed";
        },
        [](EffectScenario& s) {
            return s.Run([] {
                DuelAct::ReturnZoneCardToHand(DuelAct::Actor(1, CardIndexOf(Duel().Slot(1, 2).card)), 0, kPileSpell);
                return 1;
            });
        }),

    // ------------------------------------------------ 1017: the summon it pays for
    {"1017 pays 500: a monster of the hand summoned at once",
     1017,
     "Pay 500 life points: normal summon or set a monster from your hand at once, besides your normal summon of "
     "the turn.",
     Use::Monster,
     R3Among([](ScenarioSetup& b) { b.Put(InPile(0, kPileHand, kPlain2)); }),
     {.popupAnswers = {1, 1, 1, 1}, .pointer = Cycle({OnHand(0, 0), Point(0, kPileMonster, 1)})},
     [](EffectScenario& s, const ScenarioResult&) {
         EXPECT_EQ(Life(0), 7500);
         EXPECT_EQ(Hand(0), 0);
         EXPECT_EQ(IdAt(0, 1), kPlain2);
         EXPECT_TRUE(FaceUp(0, 1));
         EXPECT_FALSE(Defence(0, 1));
         EXPECT_EQ(MenuOffer(s.Index(1017), 0) & kOfferActivate, 0) << "no monster left in the hand";
     },
     After::Monster},
    {"1017 with two monsters in the hand: the turn's normal summon stays",
     1017,
     "Normal summon or set a monster from your hand at once, besides your normal summon of the turn.",
     Use::Monster,
     R3Among([](ScenarioSetup& b) { b.Put(InPile(0, kPileHand, kPlain2)).Put(InPile(0, kPileHand, kPlain3)); }),
     {.popupAnswers = {1, 1, 1, 1}, .pointer = Cycle({OnHand(0, 0), Point(0, kPileMonster, 1)})},
     [](EffectScenario& s, const ScenarioResult&) {
         EXPECT_EQ(Life(0), 7500);
         EXPECT_EQ(Hand(0), 1);
         EXPECT_EQ(IdAt(0, 1), kPlain2);
         EXPECT_TRUE(FaceUp(0, 1));
         EXPECT_FALSE(Defence(0, 1));
         // Room made: the opponent's card sends 277 (and 71 with it) to the graveyard.
         const ScenarioResult gone = s.Run([] {
             DuelAct::SendZoneToGraveyard(DuelAct::Actor(1, CardIndexOf(Duel().Slot(1, 2).card)), 0, 2);
             return 1;
         });
         ASSERT_TRUE(gone.settled) << gone.dump;
         EXPECT_TRUE(Empty(0, 2));
         EXPECT_TRUE(Empty(0, 6));
         EXPECT_EQ(Graveyard(0), 1 + 2);
         EXPECT_NE(MenuOffer(s.Index(kPlain3), kPileHand) & (1u << kActionSummon), 0) << "the turn's own summon";
         EXPECT_NE(MenuOffer(s.Index(1017), 0) & kOfferActivate, 0) << "1017 again";
     },
     After::Monster},
    R3Later(
        R3Event(
            "1017 at the end of the opponent's battle phase: a monster of the hand summoned", 1017,
            "Usable in your main phases, and in your opponent's battle phase. Pay 500 life points: normal summon or "
            "set a monster from your hand at once.",
            R3Among(
                [](ScenarioSetup& b) { b.Put(MonsterAt(0, 0, 1017)).Put(InPile(0, kPileHand, kPlain2)).Turn(1, 3); }),
            {.popupAnswers = {1, 1, 1, 1, 1, 1}, .pointer = Cycle({Point(0, kPileMonster, 0), OnHand(0, 0)})},
            [](EffectScenario& s, const ScenarioResult&) {
                EXPECT_EQ(Life(0), 8000 - 500 - 850) << "500 paid; the token's 850 on 277 (0 ATK)";
                EXPECT_EQ(Hand(0), 0);
                EXPECT_EQ(IdAt(0, 1), kPlain2);
                EXPECT_TRUE(FaceUp(0, 1));
                EXPECT_FALSE(Defence(0, 1));
                EXPECT_EQ(MenuOffer(s.Index(1017), 0) & kOfferActivate, 0) << "no monster left in the hand";
                // The opponent's attacks: the token on 277, 1100 on the face-down monster.
                EXPECT_TRUE(Empty(0, 2));
                EXPECT_TRUE(Empty(0, 6));
                EXPECT_TRUE(Empty(0, 4));
                EXPECT_EQ(Graveyard(0), 1 + 3);
            },
            [](EffectScenario& s) { return BattlePhase(s, 1); }, 1),
        [](Later when) {
            // The player's next turn draws a monster: 1017 is offered again.
            if (when == Later::NextTurn)
                EXPECT_TRUE(R3OfferedInMainPhase(1017, 0));
        }),
    {"1017 pays 500: a monster of the hand set, as the player answers",
     1017,
     "Pay 500 life points: normal summon or set a monster from your hand at once.",
     Use::Monster,
     R3Among([](ScenarioSetup& b) { b.Put(InPile(0, kPileHand, kPlain2)); }),
     {.popupAnswers = {1, 1, 1, 1}, .pointer = R3SwitchedToSet()},
     [](EffectScenario& s, const ScenarioResult&) {
         EXPECT_EQ(Life(0), 7500);
         EXPECT_EQ(Hand(0), 0);
         EXPECT_EQ(MenuOffer(s.Index(1017), 0) & kOfferActivate, 0) << "no monster left in the hand";
         EXPECT_EQ(IdAt(0, 1), kPlain2);
         EXPECT_FALSE(FaceUp(0, 1));
         EXPECT_TRUE(Defence(0, 1));
     },
     After::Monster},
    R3NotOffered("1017 at exactly 500 life points is not offered", 1017, "Pay 500 life points: normal summon ...", 0,
                 R3Among([](ScenarioSetup& b) {
                     b.Put(MonsterAt(0, 0, 1017)).Put(InPile(0, kPileHand, kPlain2)).Life(0, 500);
                 })),
    R3NotOffered("1017 with no free monster zone is not offered", 1017, "Pay 500 life points: normal summon ...", 0,
                 R3Among([](ScenarioSetup& b) {
                     b.Put(MonsterAt(0, 0, 1017)).Put(MonsterAt(0, 1, kPlain)).Put(InPile(0, kPileHand, kPlain2));
                 })),

    // ------------------------------------------------ 990: control for the turn, the attack turned
    R3Later(R3Event(
                "the opponent's 2000 ATK attacker turned on its own defender, taken over", 990,
                "It answers your opponent's attack. Takes control of the target monster of your opponent until "
                "the end of the turn; their attacking monster attacks it.",
                R3Among([](ScenarioSetup& b) {
                    b.Monster(kR3Big, {.atk = 2000, .def = 1000});
                    b.Put(SetAt(0, kPileSpell, 990)).Put(MonsterAt(1, 0, kR3Big)).Turn(1, 3);
                }),
                {.popupAnswers = {1, 1, 1, 1, 1, 1},
                 .pointer = Cycle({Point(0, kPileSpell, 0), Point(1, kPileMonster, 3)})},
                [](EffectScenario&, const ScenarioResult&) {
                    EXPECT_EQ(InGraveyard(0, 990), 1);
                    // The first attack, the token's (850) on 277, is the one answered: the
                    // defender (1300 DEF) taken over into zone 0, the token turned on it.
                    EXPECT_TRUE(Empty(1, 3));
                    EXPECT_EQ(IdAt(0, 0), kR3Defence);
                    EXPECT_TRUE(FaceUp(0, 0));
                    EXPECT_TRUE(Defence(0, 0));
                    EXPECT_EQ(Life(1), 8000 - 450) << "the token's 850 against 1300 DEF";
                    // The opponent's other two attacks: 1100 on 277 (0 ATK while 71 equips it),
                    // 2000 on the face-down monster.
                    EXPECT_EQ(Life(0), 8000 - 1100);
                    EXPECT_TRUE(Empty(0, 2));
                    EXPECT_TRUE(Empty(0, 6));
                    EXPECT_TRUE(Empty(0, 4));
                    EXPECT_EQ(InGraveyard(0, kR3Carrier), 1);
                    EXPECT_EQ(InGraveyard(0, kR3MonsterEquip), 1);
                    EXPECT_EQ(InGraveyard(0, kR3Down), 1);
                    EXPECT_EQ(Graveyard(0), 1 + 4);
                },
                [](EffectScenario& s) { return BattlePhase(s, 1); }, 1),
            [](Later when) {
                if (when != Later::EndOfTurn)
                    return;
                EXPECT_TRUE(Empty(0, 0)) << "control ends with the turn";
                EXPECT_EQ(IdAt(1, 3), kR3Defence);
                EXPECT_TRUE(Defence(1, 3));
            }),
    // The words state no condition; the game asks for a monster of the user's own beside a free
    // zone: with none, the opponent's attacks go straight through and 990 stays set.
    R3Event(
        "no monster of the player's own: 990 is not used, the attacks are direct", 990,
        "It answers your opponent's attack. Takes control of the target monster of your opponent until the end "
        "of the turn; their attacking monster attacks it.",
        R3Among(
            [](ScenarioSetup& b) {
                b.Monster(kR3Big, {.atk = 2000, .def = 1000});
                b.Put(SetAt(0, kPileSpell, 990)).Put(MonsterAt(1, 0, kR3Big)).Turn(1, 3);
            },
            kR3NoOwnMonsters),
        {.popupAnswers = {1, 1, 1, 1, 1, 1}, .pointer = Cycle({Point(0, kPileSpell, 0), Point(1, kPileMonster, 3)})},
        [](EffectScenario&, const ScenarioResult&) {
            EXPECT_EQ(IdAt(0, kPileSpell), 990) << "still set";
            EXPECT_EQ(Life(0), 8000 - 2000 - 1100 - 850) << "three direct attacks";
            EXPECT_EQ(IdAt(1, 3), kR3Defence);
        },
        [](EffectScenario& s) { return BattlePhase(s, 1); }, 1),

    // No free monster zone of the player's own: 990 is not offered against the first attack; once
    // that attack has destroyed 277, the next one is answered.
    R3Later(R3Event(
                "the player's five monster zones full: 990 waits for a zone to free", 990,
                "Takes control of the target monster of your opponent until the end of the turn.",
                R3Among([](ScenarioSetup& b) {
                    b.Monster(kR3Big, {.atk = 2000, .def = 1000});
                    b.Put(SetAt(0, kPileSpell, 990)).Put(MonsterAt(1, 0, kR3Big)).Turn(1, 3);
                    b.Put(MonsterAt(0, 0, kPlain3, true, true)).Put(MonsterAt(0, 1, kPlain3, true, true));
                }),
                {.popupAnswers = {1, 1, 1, 1, 1, 1},
                 .pointer = Cycle({Point(0, kPileSpell, 0), Point(1, kPileMonster, 3)})},
                [](EffectScenario&, const ScenarioResult&) {
                    EXPECT_EQ(InGraveyard(0, 990), 1);
                    // The token's 850 on 277 (0 ATK), unanswered: 277 and 71 destroyed.
                    EXPECT_EQ(Life(0), 8000 - 850);
                    EXPECT_EQ(InGraveyard(0, kR3Carrier), 1);
                    EXPECT_TRUE(Empty(0, 6));
                    // The next attack answered: the defender taken into zone 2, 1100 on its 1300 DEF.
                    EXPECT_EQ(IdAt(0, 2), kR3Defence);
                    EXPECT_TRUE(FaceUp(0, 2));
                    EXPECT_TRUE(Defence(0, 2));
                    EXPECT_TRUE(Empty(1, 3));
                    EXPECT_EQ(Life(1), 8000 - 200);
                    // 2000 on the face-down monster.
                    EXPECT_TRUE(Empty(0, 4));
                    EXPECT_EQ(InGraveyard(0, kR3Down), 1);
                    EXPECT_EQ(Graveyard(0), 1 + 4) << "277, 71, the face-down monster and 990";
                },
                [](EffectScenario& s) { return BattlePhase(s, 1); }, 1),
            [](Later when) {
                if (when != Later::EndOfTurn)
                    return;
                EXPECT_TRUE(Empty(0, 2));
                EXPECT_EQ(IdAt(1, 3), kR3Defence);
            }),
    // The words say "the target monster of your opponent"; the game takes only a face-up one.
    R3Event(
        "the opponent's only other monster face down: 990 is not used", 990,
        "Takes control of the target monster of your opponent until the end of the turn.",
        R3Among(
            [](ScenarioSetup& b) {
                b.Monster(kR3Big, {.atk = 2000, .def = 1000});
                b.Put(SetAt(0, kPileSpell, 990)).Put(MonsterAt(1, 0, kR3Big)).Turn(1, 3);
            },
            kR3NoTheirFaceUp),
        {.popupAnswers = {1, 1, 1, 1, 1, 1}, .pointer = Cycle({Point(0, kPileSpell, 0), Point(1, kPileMonster, 4)})},
        [](EffectScenario&, const ScenarioResult&) {
            EXPECT_EQ(IdAt(0, kPileSpell), 990) << "still set";
            EXPECT_EQ(IdAt(1, 4), kR3Down);
            EXPECT_FALSE(FaceUp(1, 4));
            // The one attack goes on: 2000 on 277 (0 ATK while 71 equips it).
            EXPECT_EQ(Life(0), 8000 - 2000);
            EXPECT_TRUE(Empty(0, 2));
            EXPECT_TRUE(Empty(0, 6));
            EXPECT_EQ(Graveyard(0), 1 + 2);
        },
        [](EffectScenario& s) { return BattlePhase(s, 1); }, 1),

    // ------------------------------------------------ 1003: a fusion of 36 from 37 and 38
    {"36 from 37 in monster zone 0 and 38 in the hand",
     1003,
     "Fusion summons a monster from your extra deck: the materials it names go to the graveyard from your hand or "
     "monster zones.",
     Use::Hand,
     R3Among([](ScenarioSetup& b) { R3Fusion(b, true); }),
     {.popupAnswers = {0, 0, 0, 0, 0}, .picks = {{0}}, .pointer = Cycle({PointAt(0, 0).front(), OnHand(0, 0)})},
     [](EffectScenario&, const ScenarioResult&) { R3ExpectFused(false); }},
    {"36 from a face-down 37 and 38 in the hand, in defence as the player chooses",
     1003,
     "The materials it names go to the graveyard from your hand or monster zones.",
     Use::Hand,
     R3Among([](ScenarioSetup& b) { R3Fusion(b, false); }),
     {.popupAnswers = {1, 1, 1, 1, 1}, .picks = {{0}}, .pointer = Cycle({PointAt(0, 0).front(), OnHand(0, 0)})},
     [](EffectScenario&, const ScenarioResult&) { R3ExpectFused(true); }},
    R3NotOffered("both materials in the hand, no free monster zone: not offered", 1003,
                 "Fusion summons a monster from your extra deck.", kPileHand, R3Among([](ScenarioSetup& b) {
                     for (uint16_t id : {36, 37, 38})
                         WithDataCard(b, id);
                     b.Put(InPile(0, kPileExtra, 36)).Put(MonsterAt(0, 0, kPlain)).Put(MonsterAt(0, 1, kPlain));
                     b.Put(InPile(0, kPileHand, 1003)).Put(InPile(0, kPileHand, 37)).Put(InPile(0, kPileHand, 38));
                 })),
    R3NotOffered("37 on the opponent's side only: not offered", 1003,
                 "The materials it names go to the graveyard from your hand or monster zones.", kPileHand,
                 R3Among([](ScenarioSetup& b) {
                     for (uint16_t id : {36, 37, 38})
                         WithDataCard(b, id);
                     b.Put(InPile(0, kPileExtra, 36)).Put(MonsterAt(1, 0, 37));
                     b.Put(InPile(0, kPileHand, 1003)).Put(InPile(0, kPileHand, 38));
                 })),

    // ------------------------------------------------ 651: equipped to 365, then 368 from the deck
    {"651 from the hand onto the player's own 365",
     651,
     "Equip it to a face-up 365.",
     Use::Hand,
     R3Among([](ScenarioSetup& b) {
         WithDataCard(b, 365);
         b.Put(MonsterAt(0, 0, 365));
     }),
     {.popupAnswers = {1, 0, 0}, .pointer = Cycle({Point(0, kPileMonster, 0)})},
     [](EffectScenario&, const ScenarioResult&) {
         EXPECT_EQ(IdAt(0, kPileSpell), 651);
         EXPECT_EQ(Atk(0, 0), DataCard(365).monster.atk) << "no bonus";
         EXPECT_EQ(Def(0, 0), DataCard(365).monster.def);
     },
     After::Stays},
    R3Event(
        "651 used again: 651 and 365 to the graveyard, 368 from the deck", 651,
        "While it is equipped to your own 365 and 368 is in your deck, use it again in your main phase: it and "
        "365 go to the graveyard, and 368 is special summoned from your deck.",
        R3Among([](ScenarioSetup& b) { R3Board651(b, 0); }), {.popupAnswers = {0, 0, 0, 0}},
        [](EffectScenario&, const ScenarioResult& r) {
            // The words leave it out: the deck is shuffled after the summon.
            const DuelLogEntry* shuffle = Logged(r, CmdShuffleDeck);
            ASSERT_NE(shuffle, nullptr) << "no shuffle";
            EXPECT_EQ(InGraveyard(0, 651), 1);
            EXPECT_EQ(InGraveyard(0, 365), 1);
            EXPECT_EQ(Graveyard(0), 1 + 2);
            EXPECT_TRUE(Empty(0, kPileSpell));
            EXPECT_EQ(IdAt(0, 0), 368);
            EXPECT_TRUE(FaceUp(0, 0));
            EXPECT_FALSE(Defence(0, 0));
            EXPECT_EQ(Atk(0, 0), DataCard(368).monster.atk);
            EXPECT_EQ(Def(0, 0), DataCard(368).monster.def);
            EXPECT_EQ(Deck(0), 3);
            EXPECT_EQ(InDeck(0, 368), 0);
        },
        [](EffectScenario& s) {
            EXPECT_NE(MenuOffer(s.Index(651), kPileSpell) & kOfferActivate, 0) << "651 is not offered";
            return s.Activate({.side = 0, .place = kPileSpell}, 3000);
        },
        1),
    R3Event(
        "651 on the opponent's 365: not offered again", 651, "While it is equipped to your own 365 ...",
        R3Among([](ScenarioSetup& b) { R3Board651(b, 1); }), {}, [](EffectScenario&, const ScenarioResult&) {},
        [](EffectScenario& s) {
            EXPECT_EQ(MenuOffer(s.Index(651), kPileSpell) & kOfferActivate, 0) << "651 is offered";
            return s.Run([] { return 1; }, 10);
        }),

    // ------------------------------------------------ 653 and 667: 700 ATK to an attribute
    {"653 on the opponent's token, a Rain monster",
     653,
     "Equip it to a face-up Rain monster: the monster gains 700 ATK while it stays equipped.",
     Use::Hand,
     R3Among({}),
     {.popupAnswers = {1, 0, 0}, .pointer = Cycle({Point(1, kPileMonster, 1)})},
     [](EffectScenario&, const ScenarioResult&) {
         EXPECT_EQ(Atk(1, 1), DataCard(kR3Token).monster.atk + 700);
         EXPECT_EQ(Def(1, 1), DataCard(kR3Token).monster.def);
     },
     After::Stays},
    // Not in the words: turned face down, the monster keeps the card but not its bonus, and the
    // card goes to the graveyard at the end of the turn.
    R3Later({"653 on the player's Rain monster, then the opponent's card turns that monster face down",
             653,
             "Equip it to a face-up Rain monster: the monster gains 700 ATK while it stays equipped.",
             Use::Hand,
             R3Among([](ScenarioSetup& b) {
                 b.Monster(kR3Rain, {.atk = 1000, .def = 100, .attribute = 4}).Put(MonsterAt(0, 0, kR3Rain));
             }),
             {.popupAnswers = {1, 0, 0}, .pointer = Cycle({Point(0, kPileMonster, 0)})},
             [](EffectScenario& s, const ScenarioResult&) {
                 EXPECT_EQ(Atk(0, 0), 1700);
                 const ScenarioResult down = s.Run([] {
                     DuelAct::TurnFaceDownDefence(0, 0, CardIndexOf(Duel().Slot(1, 2).card));
                     return 1;
                 });
                 ASSERT_TRUE(down.settled) << down.dump;
                 EXPECT_FALSE(FaceUp(0, 0));
                 EXPECT_TRUE(Defence(0, 0));
                 EXPECT_EQ(Atk(0, 0), 1000);
                 EXPECT_EQ(Def(0, 0), 100);
                 EXPECT_EQ(IdAt(0, kPileSpell), 653) << "653 stays for now";
             },
             After::Monster},
            [](Later when) {
                if (when != Later::EndOfTurn)
                    return;
                EXPECT_TRUE(Empty(0, kPileSpell));
                EXPECT_EQ(InGraveyard(0, 653), 1);
                EXPECT_EQ(Graveyard(0), 1 + 1);
            }),
    R3NotOffered("653 with no face-up Rain monster is not offered", 653, "Equip it to a face-up Rain monster.",
                 kPileHand, R3Among([](ScenarioSetup& b) { b.Put(InPile(0, kPileHand, 653)); }, kR3NoToken)),
    {"667 on the opponent's Sun attacker",
     667,
     "Equip it to a face-up Sun monster: the monster gains 700 ATK while it stays equipped.",
     Use::Hand,
     R3Among({}),
     {.popupAnswers = {1, 0, 0}, .pointer = Cycle({Point(1, kPileMonster, 2)})},
     [](EffectScenario&, const ScenarioResult&) {
         EXPECT_EQ(Atk(1, 2), 1800);
         EXPECT_EQ(Def(1, 2), 900);
     },
     After::Stays},
    {"667 sent away: the bonus goes with it",
     667,
     "The monster gains 700 ATK while it stays equipped.",
     Use::Hand,
     R3Among({}),
     {.popupAnswers = {1, 0, 0}, .pointer = Cycle({Point(1, kPileMonster, 2)})},
     [](EffectScenario& s, const ScenarioResult&) {
         const int zone = ZoneOf(0, 667);
         ASSERT_GE(zone, kPileSpell);
         const ScenarioResult gone = s.Run([zone] {
             DuelAct::SendZoneToGraveyard(DuelAct::Actor(1, CardIndexOf(Duel().Slot(1, 2).card)), 0, zone);
             return 1;
         });
         ASSERT_TRUE(gone.settled) << gone.dump;
         EXPECT_EQ(InGraveyard(0, 667), 1);
         EXPECT_EQ(Atk(1, 2), 1100);
         EXPECT_EQ(Def(1, 2), 900);
     },
     After::Graveyard},

    // ------------------------------------------------ 1002: the opponent's summon of 1000 ATK or more
    R3Event(
        "the opponent summons a 1000 ATK monster: sent to the graveyard", 1002,
        "It answers your opponent's normal summon or flip summon. Sends the monster it answers to the graveyard if "
        "its ATK is 1000 or more.",
        Board1002(1000), {.popupAnswers = {1, 1, 1, 1}, .pointer = Cycle(PointAt(0, kPileSpell))},
        [](EffectScenario&, const ScenarioResult&) {
            EXPECT_EQ(InGraveyard(0, 1002), 1);
            EXPECT_TRUE(Empty(1, 0));
            EXPECT_EQ(InGraveyard(1, kR3Summon), 1);
            EXPECT_EQ(Hand(1), 0);
        },
        TheirSummon(1)),
    R3Event(
        "the opponent summons a 990 ATK monster: 1002 does not answer", 1002,
        "Sends the monster it answers to the graveyard if its ATK is 1000 or more.", Board1002(990),
        {.popupAnswers = {1, 1, 1, 1}, .pointer = Cycle(PointAt(0, kPileSpell))},
        [](EffectScenario&, const ScenarioResult&) {
            EXPECT_EQ(IdAt(0, kPileSpell), 1002);
            EXPECT_EQ(IdAt(1, 0), kR3Summon);
            EXPECT_EQ(Hand(1), 0);
        },
        TheirSummon(1)),
    R3Event(
        "the opponent sets a 1000 ATK monster: no summon, 1002 does not answer", 1002,
        "It answers your opponent's normal summon or flip summon.", Board1002(1000),
        {.popupAnswers = {1, 1, 1, 1}, .pointer = Cycle(PointAt(0, kPileSpell))},
        [](EffectScenario&, const ScenarioResult&) {
            EXPECT_EQ(IdAt(0, kPileSpell), 1002);
            EXPECT_EQ(IdAt(1, 0), kR3Summon);
            EXPECT_FALSE(FaceUp(1, 0));
            EXPECT_EQ(Hand(1), 0);
        },
        TheirSummon(0)),

    R3Event(
        "the opponent flip summons a set 1000 ATK monster: sent to the graveyard", 1002,
        "It answers your opponent's normal summon or flip summon. Sends the monster it answers to the graveyard if "
        "its ATK is 1000 or more.",
        R3Among([](ScenarioSetup& b) {
            b.Monster(kR3Summon, {.atk = 1000, .def = 1000});
            b.Put(SetAt(0, kPileSpell, 1002)).Put(MonsterAt(1, 0, kR3Summon, false, true)).Turn(1, 2);
        }),
        {.popupAnswers = {1, 1, 1, 1}, .pointer = Cycle(PointAt(0, kPileSpell))},
        [](EffectScenario&, const ScenarioResult&) {
            EXPECT_EQ(InGraveyard(0, 1002), 1);
            EXPECT_TRUE(Empty(1, 0));
            EXPECT_EQ(InGraveyard(1, kR3Summon), 1);
        },
        [](EffectScenario& s) {
            return s.Run(
                [] {
                    DuelEvent::BeginFieldTarget(1, 0);
                    return 1;
                },
                3000);
        }),

    R3Event(
        "the opponent special summons a 1000 ATK monster from its hand: 1002 does not answer", 1002,
        "It answers your opponent's normal summon or flip summon.", Board1002(1000),
        {.popupAnswers = {1, 1, 1, 1}, .pointer = Cycle(PointAt(0, kPileSpell))},
        [](EffectScenario&, const ScenarioResult&) {
            EXPECT_EQ(IdAt(0, kPileSpell), 1002) << "still set";
            EXPECT_EQ(IdAt(1, 0), kR3Summon);
            EXPECT_TRUE(FaceUp(1, 0));
            EXPECT_EQ(Hand(1), 0);
        },
        [](EffectScenario& s) {
            return s.Run(
                [] {
                    DuelEvent::BeginSpecialSummon(1, Duel().Player(1).hand[0], 1, 0, 0, kPileHand, 0);
                    return 1;
                },
                3000);
        }),

    // ------------------------------------------------ 1016: DEF until the end of the turn
    R3Later({"the opponent's defender gains 500 DEF until the end of the turn",
             1016,
             "The target face-up monster gains 500 DEF until the end of the turn.",
             Use::SetTrap,
             R3Among({}),
             {.popupAnswers = {1, 1, 1}, .pointer = Cycle({Point(1, kPileMonster, 3)})},
             [](EffectScenario&, const ScenarioResult&) {
                 EXPECT_EQ(Def(1, 3), 1800);
                 EXPECT_EQ(Atk(1, 3), 800);
             }},
            [](Later when) {
                if (when == Later::EndOfTurn)
                    EXPECT_EQ(Def(1, 3), 1300);
            }),

    // ------------------------------------------------ 1012 and 1013: an attribute's equip
    {"1012 on a Rain monster of 100 DEF",
     1012,
     "Equip it to a face-up Rain monster: the monster gains 400 ATK and loses 200 DEF while it stays equipped.",
     Use::Hand,
     R3Among([](ScenarioSetup& b) {
         b.Monster(kR3Rain, {.atk = 1000, .def = 100, .attribute = 4}).Put(MonsterAt(0, 0, kR3Rain));
     }),
     {.popupAnswers = {1, 1, 1}, .pointer = Cycle({Point(0, kPileMonster, 0)})},
     [](EffectScenario&, const ScenarioResult&) {
         EXPECT_EQ(Atk(0, 0), 1400);
         EXPECT_EQ(Def(0, 0), 0);
     },
     After::Stays},
    R3NotOffered("1012 with only a face-down Rain monster is not offered", 1012, "Equip it to a face-up Rain monster.",
                 kPileHand,
                 R3Among(
                     [](ScenarioSetup& b) {
                         b.Monster(kR3Rain, {.atk = 1000, .def = 100, .attribute = 4});
                         b.Put(MonsterAt(0, 0, kR3Rain, false, true)).Put(InPile(0, kPileHand, 1012));
                     },
                     kR3NoToken)),
    {"1012 on the opponent's token, a Rain monster that is no card",
     1012,
     "Equip it to a face-up Rain monster: the monster gains 400 ATK and loses 200 DEF while it stays equipped.",
     Use::Hand,
     R3Among({}),
     {.popupAnswers = {1, 1, 1}, .pointer = Cycle({Point(1, kPileMonster, 1)})},
     [](EffectScenario&, const ScenarioResult&) {
         EXPECT_EQ(Atk(1, 1), DataCard(kR3Token).monster.atk + 400);
         EXPECT_EQ(Def(1, 1), DataCard(kR3Token).monster.def - 200);
     },
     After::Stays},
    {"1012 sent away from the Rain monster of 100 DEF: 1000/100 again",
     1012,
     "The monster gains 400 ATK and loses 200 DEF while it stays equipped.",
     Use::Hand,
     R3Among([](ScenarioSetup& b) {
         b.Monster(kR3Rain, {.atk = 1000, .def = 100, .attribute = 4}).Put(MonsterAt(0, 0, kR3Rain));
     }),
     {.popupAnswers = {1, 1, 1}, .pointer = Cycle({Point(0, kPileMonster, 0)})},
     [](EffectScenario& s, const ScenarioResult&) {
         EXPECT_EQ(Def(0, 0), 0);
         const int zone = ZoneOf(0, 1012);
         ASSERT_GE(zone, kPileSpell);
         const ScenarioResult gone = s.Run([zone] {
             DuelAct::SendZoneToGraveyard(DuelAct::Actor(1, CardIndexOf(Duel().Slot(1, 2).card)), 0, zone);
             return 1;
         });
         ASSERT_TRUE(gone.settled) << gone.dump;
         EXPECT_EQ(Atk(0, 0), 1000);
         EXPECT_EQ(Def(0, 0), 100);
     },
     After::Graveyard},
    {"1013 on the opponent's Gale monster",
     1013,
     "Equip it to a face-up Gale monster: the monster gains 400 ATK and loses 200 DEF while it stays equipped.",
     Use::Hand,
     R3Among([](ScenarioSetup& b) {
         b.Monster(kR3Gale, {.atk = 1000, .def = 1000, .attribute = 6}).Put(MonsterAt(1, 0, kR3Gale));
     }),
     {.popupAnswers = {1, 1, 1}, .pointer = Cycle({Point(1, kPileMonster, 0)})},
     [](EffectScenario&, const ScenarioResult&) {
         EXPECT_EQ(Atk(1, 0), 1400);
         EXPECT_EQ(Def(1, 0), 800);
     },
     After::Stays},
};

INSTANTIATE_TEST_SUITE_P(Rows, CardsReadByReaderThree,
                         ::testing::ValuesIn(LeavingAll(kRows, "its board puts the bystanders itself")), CaseName);
INSTANTIATE_TEST_SUITE_P(Rituals, CardsReadByReaderThree,
                         ::testing::ValuesIn(LeavingAll(R3RitualTable(), "its board puts the bystanders itself")),
                         CaseName);

} // namespace Catalogue::Played::ReaderThree
