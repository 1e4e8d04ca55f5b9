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

using namespace Bystanders;

// Where the fixture's bystanders stand on these boards: the highest free zones, the rows' own
// cards taking the lowest.
constexpr int kAttackerZone = 4; // side 1: 226, a Flame monster carrying 324
constexpr int kDefenderZone = 3; // side 1: 449, a Gale monster
constexpr int kTokenZone = 2;    // side 1: 1922, a Gale monster
constexpr int kHolderZone = 4;   // side 0: 277, carrying 71
constexpr int kFaceDownZone = 3; // side 0: 40
constexpr int kEquipZone = 9;    // 71 on side 0, 324 on side 1
// 226's values with 324.
constexpr int kAttackerAtk = 1400 + 300;
constexpr int kAttackerDef = 1300 + 300;
// The fixture's monsters of a side.
constexpr uint32_t kOwnMonsters = kEquipMonster | kFaceDown;
constexpr uint32_t kTheirFaceUp = kAttacker | kDefender | kToken;

// The opponent's monsters of the attributes the equips name (the fixture's are Flame and Gale): a
// token that is no card, of Rain, and a Sun monster (1000/1000).
constexpr uint16_t kRainToken = 1920;
void TheirRainToken(ScenarioSetup& b) { WithDataCard(b, kRainToken).Put(MonsterAt(1, 0, kRainToken)); }
void TheirSunMonster(ScenarioSetup& b) { b.Put(MonsterAt(1, 0, kPlain)); }

// The player's monster zone 2 taken by a face-down monster of its own: with the bystanders in 3
// and 4, zones 0 and 1 are left for the row.
ScenarioSetup& OneZoneFree(ScenarioSetup& b) { return b.Put(MonsterAt(0, 2, kPlain, false, true)); }

// A card of the opponent's, as the one that acts on the player's cards.
ChainLink TheirCard() { return DuelAct::Actor(1, CardIndexOf(Duel().Slot(1, kAttackerZone).card)); }

// The rows' own cards.
constexpr uint16_t kR3Rain = 1690;   // a Rain monster, 1000/100
constexpr uint16_t kR3Gale = 1691;   // a Gale monster, 1000/1000
constexpr uint16_t kR3Summon = 1692; // a monster of the opponent's hand
constexpr uint16_t kR3Big = 1693;    // the opponent's attacker, 2000 ATK

Row R3Later(Row r, LaterCheck later)
{
    r.later = std::move(later);
    return r;
}

// 954 face up in the player's spell zone 5 with a monster of its group in zone 0 of a side (face
// up, or set in defence); the opponent's card makes 954 leave, and the row reads what goes with it.
struct GroupMember {
    int side;
    uint16_t id;
    bool faceUp = true;
};
Row Leaves954(const char* name, GroupMember member, void (*leave)(),
              std::function<void(EffectScenario&, const ScenarioResult&)> check)
{
    return EventRow(
        name, 954,
        "when a {954} is destroyed (an effect that sends it from the field to the graveyard destroys it too), every "
        "face-up {726}, {727}, {728} and {766} on the field, on both sides, is destroyed with it, and a face-down "
        "one stays.",
        [member](ScenarioSetup& b) {
            WithDataCard(b, member.id);
            b.Put({.place = kPileSpell, .id = 954})
                .Put(MonsterAt(member.side, 0, member.id, member.faceUp, !member.faceUp));
        },
        {},
        [check = std::move(check)](EffectScenario& s, const ScenarioResult& r) {
            EXPECT_TRUE(Empty(0, kPileSpell)) << "954 leaves";
            check(s, r);
        },
        [leave](EffectScenario& s) {
            return s.Run([leave] {
                leave();
                return 1;
            });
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
    return [atk](ScenarioSetup& b) {
        b.Monster(kR3Summon, {.atk = atk, .def = 1000});
        b.Put(SetAt(0, kPileSpell, 1002)).Put(InPile(1, kPileHand, kR3Summon)).Turn(1, 2);
    };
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
    EXPECT_EQ(OwnGraveyard(0), 3);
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

// The player's own monster face up in zone 0 of `level`; the ritual monster in the hand; the
// opponent's face-up monsters (levels 4, 4 and 1) and the rest around. The rows leave the
// fixture's monsters of the player's side out (kRitualWithout).
std::function<void(ScenarioSetup&)> R3RitualBoard(R3RitualCase c, int level, bool spellInHand)
{
    return [c, level, spellInHand](ScenarioSetup& b) {
        WithDataCard(b, c.monster);
        b.Monster(kR3Tribute, {.atk = 1000, .def = 1000, .level = level}).Put(MonsterAt(0, 0, kR3Tribute));
        if (spellInHand)
            b.Put(InPile(0, kPileHand, c.spell));
        b.Put(InPile(0, kPileHand, c.monster));
    };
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
                        "Ritual summons ... from your hand: tribute monsters from your hand or monster zones whose "
                        "levels add up to ... or more, each of them needed to reach ...",
                        Use::Hand,
                        R3RitualBoard(c, c.level, false),
                        {.popupAnswers = {1, 0, 0, 0}, .pointer = Cycle({Point(0, kPileMonster, 0)})},
                        [c](EffectScenario&, const ScenarioResult&) {
                            EXPECT_EQ(IdAt(0, 0), c.monster) << "summoned where its tribute stood";
                            EXPECT_TRUE(FaceUp(0, 0));
                            EXPECT_EQ(Defence(0, 0), false);
                            EXPECT_EQ(Atk(0, 0), DataCard(c.monster).monster.atk + FieldSpellGain(c.monster));
                            EXPECT_EQ(Def(0, 0), DataCard(c.monster).monster.def + FieldSpellGain(c.monster));
                            EXPECT_EQ(Hand(0), 0);
                            EXPECT_EQ(InGraveyard(0, kR3Tribute), 1);
                            EXPECT_EQ(OwnGraveyard(0), 2);
                        },
                        After::Graveyard,
                        nullptr,
                        1});
        rows.push_back({"one level short, the opponent's face-up monsters around: not offered",
                        c.spell,
                        "tribute monsters from your hand or monster zones whose levels add up to ... or more",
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

// The fixture's monsters of the player's side, 277 of level 5 and 40 of level 4, would be tributes
// enough by themselves: the rows' tribute is their own, of the level they name.
constexpr const char* kRitualWithout =
    "the player's own bystander monsters would reach the level the row falls short of";

std::vector<Row> R3RitualTable()
{
    std::vector<Row> rows;
    R3RitualRows(rows);
    // "Each of them needed": beside a monster of the full level, a level 1 one is no tribute.
    const R3RitualCase c = kR3Rituals[0];
    rows.push_back(
        {"a level 1 monster pointed at first beside one of the full level: only the latter goes",
         c.spell,
         "tribute monsters from your hand or monster zones whose levels add up to ... or more, each of them needed to "
         "reach ...",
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
             EXPECT_EQ(OwnGraveyard(0), 2);
         },
         After::Graveyard,
         nullptr,
         1});
    for (Row& row : rows)
        row = Leaving(kOwnMonsters, kRitualWithout, row);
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
     "While it stays face up, no trap card can be used, your own set ones included, and every other face-up trap card "
     "on the field is negated; the traps face up when it is used stay negated until the end of the turn.",
     Use::Hand,
     [](ScenarioSetup& b) {
         WithDataCard(b, 650);
         b.Put({.side = 1, .place = kPileSpell, .id = 650});
         b.Modifier({.side = 1, .zone = kAttackerZone, .sourceSide = 1, .sourceZone = kPileSpell, .kind = 1});
     },
     {.popupAnswers = {1, 1, 1}},
     [](EffectScenario&, const ScenarioResult&) {
         EXPECT_EQ(Atk(1, kAttackerZone), kAttackerAtk) << "650 negated: its 500 gone";
         EXPECT_EQ(IdAt(1, kPileSpell), 650) << "650 stays where it is";
     },
     After::Stays,
     nullptr,
     1},
    // The words: "while it stays face up". The game negates the traps face up when 751 is used
    // until the end of the turn, whether 751 stays or not.
    R3Later({"751 sent away at once: 650 stays negated until the end of the turn",
             751,
             "While it stays face up, no trap card can be used, your own set ones included, and every other face-up "
             "trap card on the field is negated; the traps face up when it is used stay negated until the end of the "
             "turn.",
             Use::Hand,
             [](ScenarioSetup& b) {
                 WithDataCard(b, 650);
                 b.Put({.side = 1, .place = kPileSpell, .id = 650});
                 b.Modifier({.side = 1, .zone = kAttackerZone, .sourceSide = 1, .sourceZone = kPileSpell, .kind = 1});
             },
             {.popupAnswers = {1, 1, 1}},
             [](EffectScenario& s, const ScenarioResult&) {
                 EXPECT_EQ(Atk(1, kAttackerZone), kAttackerAtk);
                 const int zone = ZoneOf(0, 751);
                 ASSERT_GE(zone, kPileSpell);
                 SentByAnother(s, 0, zone, 1, kAttackerZone);
                 EXPECT_EQ(Atk(1, kAttackerZone), kAttackerAtk) << "650 still negated";
                 EXPECT_EQ(IdAt(1, kPileSpell), 650);
             },
             After::Graveyard,
             nullptr,
             1},
            [](Later when) {
                if (when == Later::EndOfTurn)
                    EXPECT_EQ(Atk(1, kAttackerZone), kAttackerAtk + 500) << "650's 500 back";
            }),
    // The words negate face-up traps; the game also refuses the use of every trap while 751 is
    // face up, the player's own set ones among them.
    EventRow(
        "751 face up: the player's own set 1016 is not offered", 751,
        "While it stays face up, no trap card can be used, your own set ones included, and every other face-up trap "
        "card on the field is negated; the traps face up when it is used stay negated until the end of the turn.",
        [](ScenarioSetup& b) {
            WithDataCard(b, 1016);
            b.Put({.place = kPileSpell, .id = 751}).Put(SetAt(0, kPileSpell + 1, 1016));
        },
        {}, [](EffectScenario&, const ScenarioResult&) {},
        [](EffectScenario& s) {
            EXPECT_EQ(MenuOffer(s.Index(1016), kPileSpell + 1) & kOfferActivate, 0) << "1016 is offered";
            return s.Run([] { return 1; }, 10);
        }),
    EventRow(
        "751 in the hand: the set 1016 is offered", 751,
        "While it stays face up, no trap card can be used, your own set ones included, and every other face-up trap "
        "card on the field is negated; the traps face up when it is used stay negated until the end of the turn.",
        [](ScenarioSetup& b) {
            WithDataCard(b, 1016);
            b.Put(InPile(0, kPileHand, 751)).Put(SetAt(0, kPileSpell + 1, 1016));
        },
        {}, [](EffectScenario&, const ScenarioResult&) {},
        [](EffectScenario& s) {
            EXPECT_NE(MenuOffer(s.Index(1016), kPileSpell + 1) & kOfferActivate, 0) << "1016 is not offered";
            return s.Run([] { return 1; }, 10);
        }),

    // ------------------------------------------------ 954: the life points, the group, its end
    NotOfferedRow("954 at exactly 1000 life points is not offered", 954,
                 "Usable only while you have more than 1000 life points. Pay 1000 life points.", kPileHand,
                 [](ScenarioSetup& b) { b.Put(InPile(0, kPileHand, 954)).Life(0, 1000); }),
    {"954 at 1010 life points: paid down to 10",
     954,
     "Usable only while you have more than 1000 life points. Pay 1000 life points.",
     Use::Hand,
     [](ScenarioSetup& b) { b.Life(0, 1010); },
     {.popupAnswers = {1, 1, 1}},
     [](EffectScenario&, const ScenarioResult&) { EXPECT_EQ(Life(0), 10); },
     After::Stays},
    {"954 used, 726 summoned, 954 destroyed by the opponent: 726 goes with it",
     954,
     "Only while your own {954} is face up on the field can {726}, {727}, {728} and {766} be summoned;...every "
     "face-up {726}, {727}, {728} and {766} on the field, on both sides, is destroyed with it",
     Use::Hand,
     [](ScenarioSetup& b) {
         WithDataCard(b, 726);
         b.Put(InPile(0, kPileHand, 726));
     },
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
             DuelAct::DestroyZoneCard(0, zone, 1, CardIndexOf(Duel().Slot(1, kAttackerZone).card));
             return 1;
         });
         ASSERT_TRUE(gone.settled) << gone.dump;
         EXPECT_EQ(InGraveyard(0, 954), 1);
         EXPECT_TRUE(Empty(0, 0)) << "726 destroyed with it";
         EXPECT_EQ(InGraveyard(0, 726), 1);
         EXPECT_EQ(OwnGraveyard(0), 2);
     },
     After::Monster},

    EventRow(
        "954 face up on the opponent's side only: the player's 726 cannot be summoned", 954,
        "Only while your own {954} is face up on the field can {726}, {727}, {728} and {766} be summoned;",
        [](ScenarioSetup& b) {
            WithDataCard(b, 726);
            b.Put({.side = 1, .place = kPileSpell, .id = 954}).Put(InPile(0, kPileHand, 726));
        },
        {}, [](EffectScenario&, const ScenarioResult&) {},
        [](EffectScenario& s) {
            EXPECT_EQ(MenuOffer(s.Index(726), kPileHand) & 1, 0) << "726's summon is offered";
            return s.Run([] { return 1; }, 10);
        }),
    Leaves954("954 destroyed: the opponent's face-up 727 goes too", {1, 727},
              [] { DuelAct::DestroyZoneCard(0, kPileSpell, 1, CardIndexOf(Duel().Slot(1, kAttackerZone).card)); },
              [](EffectScenario&, const ScenarioResult&) {
                  EXPECT_EQ(InGraveyard(0, 954), 1);
                  EXPECT_TRUE(Empty(1, 0)) << "the opponent's 727 destroyed with it";
                  EXPECT_EQ(InGraveyard(1, 727), 1);
              }),
    Leaves954("954 destroyed: the player's face-down 727 stays", {0, 727, false},
              [] { DuelAct::DestroyZoneCard(0, kPileSpell, 1, CardIndexOf(Duel().Slot(1, kAttackerZone).card)); },
              [](EffectScenario&, const ScenarioResult&) {
                  EXPECT_EQ(InGraveyard(0, 954), 1);
                  EXPECT_EQ(IdAt(0, 0), 727) << "the face-down 727 stays";
                  EXPECT_FALSE(FaceUp(0, 0));
                  EXPECT_EQ(InGraveyard(0, 727), 0);
              }),
    // A card's "sends to the graveyard" moves as a destruction in this game: the group goes too.
    Leaves954("954 sent to the graveyard by the opponent's card: 726 goes too", {0, 726},
              [] { DuelAct::SendZoneToGraveyard(TheirCard(), 0, kPileSpell); },
              [](EffectScenario&, const ScenarioResult&) {
                  EXPECT_EQ(InGraveyard(0, 954), 1);
                  EXPECT_TRUE(Empty(0, 0)) << "726 leaves with it";
                  EXPECT_EQ(InGraveyard(0, 726), 1);
              }),
    Leaves954("954 returned to the hand: 726 stays", {0, 726},
              [] { DuelAct::ReturnZoneCardToHand(TheirCard(), 0, kPileSpell); },
              [](EffectScenario&, const ScenarioResult&) {
                  EXPECT_EQ(InHand(0, 954), 1);
                  EXPECT_EQ(IdAt(0, 0), 726) << "not destroyed";
              }),

    // ------------------------------------------------ 1017: the summon it pays for
    {"1017 pays 500: a monster of the hand summoned at once",
     1017,
     "Pay 500 life points: normal summon or set a monster from your hand at once, besides your normal summon of "
     "the turn.",
     Use::Monster,
     [](ScenarioSetup& b) { OneZoneFree(b).Put(InPile(0, kPileHand, kPlain2)); },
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
     "normal summon or set a monster from your hand at once, besides your normal summon of the turn.",
     Use::Monster,
     [](ScenarioSetup& b) { OneZoneFree(b).Put(InPile(0, kPileHand, kPlain2)).Put(InPile(0, kPileHand, kPlain3)); },
     {.popupAnswers = {1, 1, 1, 1}, .pointer = Cycle({OnHand(0, 0), Point(0, kPileMonster, 1)})},
     [](EffectScenario& s, const ScenarioResult&) {
         EXPECT_EQ(Life(0), 7500);
         EXPECT_EQ(Hand(0), 1);
         EXPECT_EQ(IdAt(0, 1), kPlain2);
         EXPECT_TRUE(FaceUp(0, 1));
         EXPECT_FALSE(Defence(0, 1));
         // Room made: the opponent's card sends 277 (and 71 with it) to the graveyard.
         SentByAnother(s, 0, kHolderZone, 1, kAttackerZone);
         EXPECT_TRUE(Empty(0, kHolderZone));
         EXPECT_TRUE(Empty(0, kEquipZone));
         EXPECT_EQ(OwnGraveyard(0), 2);
         EXPECT_NE(MenuOffer(s.Index(kPlain3), kPileHand) & (1u << kActionSummon), 0) << "the turn's own summon";
         EXPECT_NE(MenuOffer(s.Index(1017), 0) & kOfferActivate, 0) << "1017 again";
     },
     After::Monster},
    Leaving(kAttacker,
            "the fixture's attacker (1700 with 324) destroys in the same battle the monster 1017 summons, which the "
            "row reads on the field",
    R3Later(
        EventRow(
            "1017 at the end of the opponent's battle phase: a monster of the hand summoned", 1017,
            "Usable in your main phases, and in your opponent's battle phase, while you have more than 500 life "
            "points. Pay 500 life points: normal summon or set a monster from your hand at once, besides your normal "
            "summon of the turn.",
            
                [](ScenarioSetup& b) {
                    OneZoneFree(b).Put(MonsterAt(0, 0, 1017)).Put(InPile(0, kPileHand, kPlain2)).Turn(1, 3);
                },
            {.popupAnswers = {1, 1, 1, 1, 1, 1}, .pointer = Cycle({Point(0, kPileMonster, 0), OnHand(0, 0)})},
            [](EffectScenario& s, const ScenarioResult&) {
                EXPECT_EQ(Life(0), 8000 - 500 - 450) << "500 paid; the token's 450 on 277 (0 ATK)";
                EXPECT_EQ(Hand(0), 0);
                EXPECT_EQ(IdAt(0, 1), kPlain2);
                EXPECT_TRUE(FaceUp(0, 1));
                EXPECT_FALSE(Defence(0, 1));
                EXPECT_EQ(MenuOffer(s.Index(1017), 0) & kOfferActivate, 0) << "no monster left in the hand";
                // The opponent's attack: the token on 277, destroyed with 71.
                EXPECT_TRUE(Empty(0, kHolderZone));
                EXPECT_TRUE(Empty(0, kEquipZone));
                EXPECT_EQ(OwnGraveyard(0), 2);
            },
            [](EffectScenario& s) { return BattlePhase(s, 1); }, 1),
        [](Later when) {
            // The player's next turn draws a monster: 1017 is offered again.
            if (when == Later::NextTurn)
                EXPECT_TRUE(R3OfferedInMainPhase(1017, 0));
        })),
    {"1017 pays 500: a monster of the hand set, as the player answers",
     1017,
     "Pay 500 life points: normal summon or set a monster from your hand at once, besides your normal summon of the "
     "turn.",
     Use::Monster,
     [](ScenarioSetup& b) { OneZoneFree(b).Put(InPile(0, kPileHand, kPlain2)); },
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
    NotOfferedRow("1017 at exactly 500 life points is not offered", 1017, "Pay 500 life points: normal summon ...", 0,
                 [](ScenarioSetup& b) {
                     b.Put(MonsterAt(0, 0, 1017)).Put(InPile(0, kPileHand, kPlain2)).Life(0, 500);
                 }),
    NotOfferedRow("1017 with no free monster zone is not offered", 1017, "Pay 500 life points: normal summon ...", 0,
                 [](ScenarioSetup& b) {
                     OneZoneFree(b).Put(MonsterAt(0, 0, 1017)).Put(MonsterAt(0, 1, kPlain)).Put(InPile(0, kPileHand, kPlain2));
                 }),

    // ------------------------------------------------ 990: control for the turn, the attack turned
    R3Later(EventRow(
                "the opponent's 2000 ATK attacker turned on its own defender, taken over", 990,
                "It answers your opponent's attack. Usable only while the attack is on a monster of yours and you have "
                "a free monster zone. Takes control of the target face-up monster of your opponent, other than the "
                "attacker, until the end of the turn; their attacking monster attacks it.",
                [](ScenarioSetup& b) {
                    b.Monster(kR3Big, {.atk = 2000, .def = 1000});
                    b.Put(SetAt(0, kPileSpell, 990)).Put(MonsterAt(1, 0, kR3Big)).Turn(1, 3);
                },
                {.popupAnswers = {1, 1, 1, 1, 1, 1},
                 .pointer = Cycle({Point(0, kPileSpell, 0), Point(1, kPileMonster, 3)})},
                [](EffectScenario&, const ScenarioResult&) {
                    EXPECT_EQ(InGraveyard(0, 990), 1);
                    // The first attack, the token's (450), is the one answered: the defender
                    // (1000 DEF) taken over into zone 0, the token turned on it.
                    EXPECT_TRUE(Empty(1, kDefenderZone));
                    EXPECT_EQ(IdAt(0, 0), kDefenderId);
                    EXPECT_TRUE(FaceUp(0, 0));
                    EXPECT_TRUE(Defence(0, 0));
                    EXPECT_EQ(Life(1), 8000 - 550) << "the token's 450 against 1000 DEF";
                    // The opponent's other two attacks: 1700 on 277 (0 ATK while 71 equips it),
                    // 2000 on the face-down monster.
                    EXPECT_EQ(Life(0), 8000 - 1700);
                    EXPECT_TRUE(Empty(0, kHolderZone));
                    EXPECT_TRUE(Empty(0, kEquipZone));
                    EXPECT_TRUE(Empty(0, kFaceDownZone));
                    EXPECT_EQ(InGraveyard(0, kEquipHolderId), 1);
                    EXPECT_EQ(InGraveyard(0, kEquipMonsterId), 1);
                    EXPECT_EQ(InGraveyard(0, kFaceDownId), 1);
                    EXPECT_EQ(OwnGraveyard(0), 4);
                },
                [](EffectScenario& s) { return BattlePhase(s, 1); }, 1),
            [](Later when) {
                if (when != Later::EndOfTurn)
                    return;
                EXPECT_TRUE(Empty(0, 0)) << "control ends with the turn";
                // Back in its owner's first free zone rather than the one it left.
                EXPECT_EQ(IdAt(1, 1), kDefenderId);
                EXPECT_TRUE(Defence(1, 1));
            }),
    // The words state no condition; the game asks for a monster of the user's own beside a free
    // zone: with none, the opponent's attacks go straight through and 990 stays set.
    Leaving(kOwnMonsters, "the row's case is a player with no monster of its own",
    EventRow(
        "no monster of the player's own: 990 is not used, the attacks are direct", 990,
        "It answers your opponent's attack. Usable only while the attack is on a monster of yours and you have a free "
        "monster zone. Takes control of the target face-up monster of your opponent, other than the attacker, until "
        "the end of the turn; their attacking monster attacks it.",
        
            [](ScenarioSetup& b) {
                b.Monster(kR3Big, {.atk = 2000, .def = 1000});
                b.Put(SetAt(0, kPileSpell, 990)).Put(MonsterAt(1, 0, kR3Big)).Turn(1, 3);
            },
        {.popupAnswers = {1, 1, 1, 1, 1, 1}, .pointer = Cycle({Point(0, kPileSpell, 0), Point(1, kPileMonster, 3)})},
        [](EffectScenario&, const ScenarioResult&) {
            EXPECT_EQ(IdAt(0, kPileSpell), 990) << "still set";
            EXPECT_EQ(Life(0), 8000 - 2000 - kAttackerAtk - DataCard(kTokenId).monster.atk) << "three direct attacks";
            EXPECT_EQ(IdAt(1, kDefenderZone), kDefenderId);
        },
        [](EffectScenario& s) { return BattlePhase(s, 1); }, 1)),

    // No free monster zone of the player's own: 990 is not offered against the first attack; once
    // that attack has destroyed 277, the next one is answered.
    EventRow(
        "the player's five monster zones full: 990 waits for a zone to free", 990,
        "Usable only while the attack is on a monster of yours and you have a free monster zone. Takes control of the "
        "target face-up monster of your opponent, other than the attacker, until the end of the turn;",
        [](ScenarioSetup& b) {
            b.Monster(kR3Big, {.atk = 2000, .def = 1000});
            b.Put(SetAt(0, kPileSpell, 990)).Put(MonsterAt(1, 0, kR3Big)).Turn(1, 3);
            b.Put(MonsterAt(0, 0, kPlain3, true, true)).Put(MonsterAt(0, 1, kPlain3, true, true));
            b.Put(MonsterAt(0, 2, kPlain3, true, true));
        },
        {.popupAnswers = {1, 1, 1, 1, 1, 1}, .pointer = Cycle({Point(0, kPileSpell, 0), Point(1, kPileMonster, 3)})},
        [](EffectScenario&, const ScenarioResult&) {
            EXPECT_EQ(InGraveyard(0, 990), 1);
            // The token's 450 on 277 (0 ATK), unanswered: 277 and 71 destroyed.
            EXPECT_EQ(Life(0), 8000 - 450);
            EXPECT_EQ(InGraveyard(0, kEquipHolderId), 1);
            EXPECT_TRUE(Empty(0, kEquipZone));
            // The next attack answered: the defender taken into the zone 277 left, the attacker's
            // 1700 turned on its 1000 DEF: destroyed, into its owner's graveyard.
            EXPECT_TRUE(Empty(1, kDefenderZone));
            EXPECT_TRUE(Empty(0, kHolderZone));
            EXPECT_EQ(InGraveyard(1, kDefenderId), 1);
            EXPECT_EQ(Life(1), 8000);
            // 2000 on the face-down monster.
            EXPECT_TRUE(Empty(0, kFaceDownZone));
            EXPECT_EQ(InGraveyard(0, kFaceDownId), 1);
            EXPECT_EQ(OwnGraveyard(0), 4) << "277, 71, the face-down monster and 990";
        },
        [](EffectScenario& s) { return BattlePhase(s, 1); }, 1),
    // The words say "the target monster of your opponent"; the game takes only a face-up one.
    Leaving(kTheirFaceUp, "the row's case is an opponent whose only other monster is face down",
    EventRow(
        "the opponent's only other monster face down: 990 is not used", 990,
        "Usable only while the attack is on a monster of yours and you have a free monster zone. Takes control of the "
        "target face-up monster of your opponent, other than the attacker, until the end of the turn;",
        
            [](ScenarioSetup& b) {
                b.Monster(kR3Big, {.atk = 2000, .def = 1000});
                b.Put(SetAt(0, kPileSpell, 990)).Put(MonsterAt(1, 0, kR3Big)).Turn(1, 3);
                b.Put(MonsterAt(1, 1, kPlain, false, true));
            },
        {.popupAnswers = {1, 1, 1, 1, 1, 1}, .pointer = Cycle({Point(0, kPileSpell, 0), Point(1, kPileMonster, 1)})},
        [](EffectScenario&, const ScenarioResult&) {
            EXPECT_EQ(IdAt(0, kPileSpell), 990) << "still set";
            EXPECT_EQ(IdAt(1, 1), kPlain);
            EXPECT_FALSE(FaceUp(1, 1));
            // The one attack goes on: 2000 on 277 (0 ATK while 71 equips it).
            EXPECT_EQ(Life(0), 8000 - 2000);
            EXPECT_TRUE(Empty(0, kHolderZone));
            EXPECT_TRUE(Empty(0, kEquipZone));
            EXPECT_EQ(OwnGraveyard(0), 2);
        },
        [](EffectScenario& s) { return BattlePhase(s, 1); }, 1)),

    // ------------------------------------------------ 1003: a fusion of 36 from 37 and 38
    {"36 from 37 in monster zone 0 and 38 in the hand",
     1003,
     "Fusion summons a monster from your extra deck: the materials it names go to the graveyard from your hand or "
     "monster zones.",
     Use::Hand,
     [](ScenarioSetup& b) { R3Fusion(b, true); },
     {.popupAnswers = {0, 0, 0, 0, 0}, .picks = {{0}}, .pointer = Cycle({PointAt(0, 0).front(), OnHand(0, 0)})},
     [](EffectScenario&, const ScenarioResult&) { R3ExpectFused(false); }},
    {"36 from a face-down 37 and 38 in the hand, in defence as the player chooses",
     1003,
     "the materials it names go to the graveyard from your hand or monster zones.",
     Use::Hand,
     [](ScenarioSetup& b) { R3Fusion(b, false); },
     {.popupAnswers = {1, 1, 1, 1, 1}, .picks = {{0}}, .pointer = Cycle({PointAt(0, 0).front(), OnHand(0, 0)})},
     [](EffectScenario&, const ScenarioResult&) { R3ExpectFused(true); }},
    NotOfferedRow("both materials in the hand, no free monster zone: not offered", 1003,
                 "Fusion summons a monster from your extra deck: the materials it names go to the graveyard from your "
                 "hand or monster zones.", kPileHand, [](ScenarioSetup& b) {
                     for (uint16_t id : {36, 37, 38})
                         WithDataCard(b, id);
                     OneZoneFree(b).Put(InPile(0, kPileExtra, 36)).Put(MonsterAt(0, 0, kPlain)).Put(MonsterAt(0, 1, kPlain));
                     b.Put(InPile(0, kPileHand, 1003)).Put(InPile(0, kPileHand, 37)).Put(InPile(0, kPileHand, 38));
                 }),
    NotOfferedRow("37 on the opponent's side only: not offered", 1003,
                 "the materials it names go to the graveyard from your hand or monster zones.", kPileHand,
                 [](ScenarioSetup& b) {
                     for (uint16_t id : {36, 37, 38})
                         WithDataCard(b, id);
                     b.Put(InPile(0, kPileExtra, 36)).Put(MonsterAt(1, 0, 37));
                     b.Put(InPile(0, kPileHand, 1003)).Put(InPile(0, kPileHand, 38));
                 }),

    // ------------------------------------------------ 651: equipped to 365, then 368 from the deck
    {"651 from the hand onto the player's own 365",
     651,
     "Equip it to a face-up {365}.",
     Use::Hand,
     [](ScenarioSetup& b) {
         WithDataCard(b, 365);
         b.Put(MonsterAt(0, 0, 365));
     },
     {.popupAnswers = {1, 0, 0}, .pointer = Cycle({Point(0, kPileMonster, 0)})},
     [](EffectScenario&, const ScenarioResult&) {
         EXPECT_EQ(IdAt(0, kPileSpell), 651);
         EXPECT_EQ(Atk(0, 0), DataCard(365).monster.atk) << "no bonus";
         EXPECT_EQ(Def(0, 0), DataCard(365).monster.def);
     },
     After::Stays},
    EventRow(
        "651 used again: 651 and 365 to the graveyard, 368 from the deck", 651,
        "While it is equipped to your own {365} and {368} is in your deck, use it again in your main phase: it and "
        "{365} go to the graveyard, and {368} is special summoned from your deck in the position you choose; then your "
        "deck is shuffled.",
        [](ScenarioSetup& b) { R3Board651(b, 0); }, {.popupAnswers = {0, 0, 0, 0}},
        [](EffectScenario&, const ScenarioResult& r) {
            // The words leave it out: the deck is shuffled after the summon.
            const DuelLogEntry* shuffle = Logged(r, CmdShuffleDeck);
            ASSERT_NE(shuffle, nullptr) << "no shuffle";
            EXPECT_EQ(InGraveyard(0, 651), 1);
            EXPECT_EQ(InGraveyard(0, 365), 1);
            EXPECT_EQ(OwnGraveyard(0), 2);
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
    EventRow(
        "651 on the opponent's 365: not offered again", 651, "While it is equipped to your own {365}...",
        [](ScenarioSetup& b) { R3Board651(b, 1); }, {}, [](EffectScenario&, const ScenarioResult&) {},
        [](EffectScenario& s) {
            EXPECT_EQ(MenuOffer(s.Index(651), kPileSpell) & kOfferActivate, 0) << "651 is offered";
            return s.Run([] { return 1; }, 10);
        }),

    // ------------------------------------------------ 653 and 667: 700 ATK to an attribute
    {"653 on the opponent's token, a Rain monster",
     653,
     "Equip it to a face-up Rain monster: the monster gains 700 ATK while it stays equipped.",
     Use::Hand,
     TheirRainToken,
     {.popupAnswers = {1, 0, 0}, .pointer = Cycle({Point(1, kPileMonster, 0)})},
     [](EffectScenario&, const ScenarioResult&) {
         EXPECT_EQ(Atk(1, 0), DataCard(kRainToken).monster.atk + 700);
         EXPECT_EQ(Def(1, 0), DataCard(kRainToken).monster.def);
     },
     After::Stays},
    // Not in the words: turned face down, the monster keeps the card but not its bonus, and the
    // card goes to the graveyard at the end of the turn.
    R3Later({"653 on the player's Rain monster, then the opponent's card turns that monster face down",
             653,
             "Equip it to a face-up Rain monster: the monster gains 700 ATK while it stays equipped.",
             Use::Hand,
             [](ScenarioSetup& b) {
                 b.Monster(kR3Rain, {.atk = 1000, .def = 100, .attribute = 4}).Put(MonsterAt(0, 0, kR3Rain));
             },
             {.popupAnswers = {1, 0, 0}, .pointer = Cycle({Point(0, kPileMonster, 0)})},
             [](EffectScenario& s, const ScenarioResult&) {
                 EXPECT_EQ(Atk(0, 0), 1700);
                 const ScenarioResult down = s.Run([] {
                     DuelAct::TurnFaceDownDefence(0, 0, CardIndexOf(Duel().Slot(1, kAttackerZone).card));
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
                EXPECT_EQ(OwnGraveyard(0), 1);
            }),
    NotOfferedRow("653 with no face-up Rain monster is not offered", 653, "Equip it to a face-up Rain monster:",
                 kPileHand, [](ScenarioSetup& b) { b.Put(InPile(0, kPileHand, 653)); }),
    {"667 on the opponent's Sun attacker",
     667,
     "Equip it to a face-up Sun monster: the monster gains 700 ATK while it stays equipped.",
     Use::Hand,
     TheirSunMonster,
     {.popupAnswers = {1, 0, 0}, .pointer = Cycle({Point(1, kPileMonster, 0)})},
     [](EffectScenario&, const ScenarioResult&) {
         EXPECT_EQ(Atk(1, 0), 1700);
         EXPECT_EQ(Def(1, 0), 1000);
     },
     After::Stays},
    {"667 sent away: the bonus goes with it",
     667,
     "the monster gains 700 ATK while it stays equipped.",
     Use::Hand,
     TheirSunMonster,
     {.popupAnswers = {1, 0, 0}, .pointer = Cycle({Point(1, kPileMonster, 0)})},
     [](EffectScenario& s, const ScenarioResult&) {
         const int zone = ZoneOf(0, 667);
         ASSERT_GE(zone, kPileSpell);
         SentByAnother(s, 0, zone, 1, kAttackerZone);
         EXPECT_EQ(InGraveyard(0, 667), 1);
         EXPECT_EQ(Atk(1, 0), 1000);
         EXPECT_EQ(Def(1, 0), 1000);
     },
     After::Graveyard},

    // ------------------------------------------------ 1002: the opponent's summon of 1000 ATK or more
    EventRow(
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
    EventRow(
        "the opponent summons a 990 ATK monster: 1002 does not answer", 1002,
        "Sends the monster it answers to the graveyard if its ATK is 1000 or more.", Board1002(990),
        {.popupAnswers = {1, 1, 1, 1}, .pointer = Cycle(PointAt(0, kPileSpell))},
        [](EffectScenario&, const ScenarioResult&) {
            EXPECT_EQ(IdAt(0, kPileSpell), 1002);
            EXPECT_EQ(IdAt(1, 0), kR3Summon);
            EXPECT_EQ(Hand(1), 0);
        },
        TheirSummon(1)),
    EventRow(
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

    EventRow(
        "the opponent flip summons a set 1000 ATK monster: sent to the graveyard", 1002,
        "It answers your opponent's normal summon or flip summon. Sends the monster it answers to the graveyard if "
        "its ATK is 1000 or more.",
        [](ScenarioSetup& b) {
            b.Monster(kR3Summon, {.atk = 1000, .def = 1000});
            b.Put(SetAt(0, kPileSpell, 1002)).Put(MonsterAt(1, 0, kR3Summon, false, true)).Turn(1, 2);
        },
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

    EventRow(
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
             {},
             {.popupAnswers = {1, 1, 1}, .pointer = Cycle({Point(1, kPileMonster, kDefenderZone)})},
             [](EffectScenario&, const ScenarioResult&) {
                 EXPECT_EQ(Def(1, kDefenderZone), DataCard(kDefenderId).monster.def + 500);
                 EXPECT_EQ(Atk(1, kDefenderZone), DataCard(kDefenderId).monster.atk);
             }},
            [](Later when) {
                if (when == Later::EndOfTurn)
                    EXPECT_EQ(Def(1, kDefenderZone), DataCard(kDefenderId).monster.def);
            }),

    // ------------------------------------------------ 1012 and 1013: an attribute's equip
    {"1012 on a Rain monster of 100 DEF",
     1012,
     "Equip it to a face-up Rain monster: the monster gains 400 ATK and loses 200 DEF while it stays equipped.",
     Use::Hand,
     [](ScenarioSetup& b) {
         b.Monster(kR3Rain, {.atk = 1000, .def = 100, .attribute = 4}).Put(MonsterAt(0, 0, kR3Rain));
     },
     {.popupAnswers = {1, 1, 1}, .pointer = Cycle({Point(0, kPileMonster, 0)})},
     [](EffectScenario&, const ScenarioResult&) {
         EXPECT_EQ(Atk(0, 0), 1400);
         EXPECT_EQ(Def(0, 0), 0);
     },
     After::Stays},
    NotOfferedRow("1012 with only a face-down Rain monster is not offered", 1012, "Equip it to a face-up Rain monster:",
                 kPileHand,
                 
                     [](ScenarioSetup& b) {
                         b.Monster(kR3Rain, {.atk = 1000, .def = 100, .attribute = 4});
                         b.Put(MonsterAt(0, 0, kR3Rain, false, true)).Put(InPile(0, kPileHand, 1012));
                     }),
    {"1012 on the opponent's token, a Rain monster that is no card",
     1012,
     "Equip it to a face-up Rain monster: the monster gains 400 ATK and loses 200 DEF while it stays equipped.",
     Use::Hand,
     TheirRainToken,
     {.popupAnswers = {1, 1, 1}, .pointer = Cycle({Point(1, kPileMonster, 0)})},
     [](EffectScenario&, const ScenarioResult&) {
         EXPECT_EQ(Atk(1, 0), DataCard(kRainToken).monster.atk + 400);
         EXPECT_EQ(Def(1, 0), DataCard(kRainToken).monster.def - 200);
     },
     After::Stays},
    {"1012 sent away from the Rain monster of 100 DEF: 1000/100 again",
     1012,
     "the monster gains 400 ATK and loses 200 DEF while it stays equipped.",
     Use::Hand,
     [](ScenarioSetup& b) {
         b.Monster(kR3Rain, {.atk = 1000, .def = 100, .attribute = 4}).Put(MonsterAt(0, 0, kR3Rain));
     },
     {.popupAnswers = {1, 1, 1}, .pointer = Cycle({Point(0, kPileMonster, 0)})},
     [](EffectScenario& s, const ScenarioResult&) {
         EXPECT_EQ(Def(0, 0), 0);
         const int zone = ZoneOf(0, 1012);
         ASSERT_GE(zone, kPileSpell);
         SentByAnother(s, 0, zone, 1, kAttackerZone);
         EXPECT_EQ(Atk(0, 0), 1000);
         EXPECT_EQ(Def(0, 0), 100);
     },
     After::Graveyard},
    {"1013 on the opponent's Gale monster",
     1013,
     "Equip it to a face-up Gale monster: the monster gains 400 ATK and loses 200 DEF while it stays equipped.",
     Use::Hand,
     [](ScenarioSetup& b) {
         b.Monster(kR3Gale, {.atk = 1000, .def = 1000, .attribute = 6}).Put(MonsterAt(1, 0, kR3Gale));
     },
     {.popupAnswers = {1, 1, 1}, .pointer = Cycle({Point(1, kPileMonster, 0)})},
     [](EffectScenario&, const ScenarioResult&) {
         EXPECT_EQ(Atk(1, 0), 1400);
         EXPECT_EQ(Def(1, 0), 800);
     },
     After::Stays},
};

INSTANTIATE_TEST_SUITE_P(Rows, CardsReadByReaderThree, ::testing::ValuesIn(kRows), CaseName);
INSTANTIATE_TEST_SUITE_P(Rituals, CardsReadByReaderThree, ::testing::ValuesIn(R3RitualTable()), CaseName);

} // namespace Catalogue::Played::ReaderThree
