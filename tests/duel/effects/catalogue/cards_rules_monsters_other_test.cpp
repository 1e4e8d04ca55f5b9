// The monsters the rules drive by id through summons, the standby phase and the other rules, and
// the monsters the rules read as normal ones, each played as a player meets it: named with the
// kind and numbers the demo data gives it, summoned, flipped, tributed or fused through the
// duel's own code, with bystanders on both sides, and the whole board checked against its words.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "../resolve_fixture.h"
#include "board_watch.h"
#include "catalogue_fixture.h"
#include "datagen/card_texts.h"
#include "datagen/rule_words.h"
#include "datagen/rules_monster_texts.h"
#include "duel/rules/actions/duel_act.h"
#include "duel/rules/engine/action_choice.h"
#include "duel/rules/engine/action_offers.h"
#include "duel/rules/engine/engine.h"
#include "duel/rules/summon/pending_move.h"
#include "support/catalogue_cards.h"

namespace Catalogue::Played::RowsRulesMonstersOther {

using namespace TestSupport;

class CatalogueRulesMonstersOther : public ResolveFixture, public ::testing::WithParamInterface<Row> {};

TEST_P(CatalogueRulesMonstersOther, DoesWhatItsWordsSay) { Play(GetParam()); }

constexpr int kLp = kStartLifePoints;
constexpr uint16_t kSummonBits = 1u << kActionSummon | 1u << kActionSet;
constexpr uint16_t kProcedureBit = 1u << kActionProcedureSummon;
constexpr uint16_t kOfAttribute = 1620; // a monster a row gives an attribute

// ---------------------------------------------------------------- the board around the card

// The fixture's monsters of each side, and how many each side has.
constexpr uint32_t kOwnMonsters = kEquipMonster | kFaceDown;
constexpr uint32_t kTheirMonsters = kAttacker | kDefender | kToken;
constexpr int kOwnBystanderMonsters = 2;

// The cards a side has banished besides the fixture's.
int OwnBanished(int side)
{
    return Banished(side) - InBanished(side, Bystanders::kBanishedUpId) - InBanished(side, Bystanders::kBanishedDownId);
}

// The cards a row names besides its own, with the data's kinds.
void Named(ScenarioSetup& b, std::initializer_list<uint16_t> ids)
{
    for (uint16_t id : ids)
        WithDataCard(b, id);
}

// A row the board starts through its event.
Row Event(const char* name, uint16_t card, const char* words, std::function<void(ScenarioSetup&)> board,
          HumanScript human, std::function<void(EffectScenario&, const ScenarioResult&)> check,
          std::function<ScenarioResult(EffectScenario&)> start)
{
    Row r{name, card, words, Use::Event, std::move(board), std::move(human), std::move(check), After::Monster};
    r.start = std::move(start);
    return r;
}

Row WithLater(Row r, LaterCheck later)
{
    r.later = std::move(later);
    return r;
}

// Nothing more runs: the row reads the board and the menu as they are.
ScenarioResult Nothing(EffectScenario& s)
{
    return s.Run([] { return 1; }, 10);
}

// Side 0 normal summons the first card of its hand to monster zone 2, face up or set.
ScenarioResult NormalSummon(EffectScenario& s, int faceUp)
{
    return s.Run([faceUp] {
        DuelEvent::BeginNormalSummon(0, 0, 2, 0, faceUp);
        return 1;
    });
}

// The human's pointer over the hand's first card confirms the first kind the menu offers (its
// own procedure before a normal summon), and the action runs.
ScenarioResult FromTheHand(EffectScenario& s)
{
    return s.Run([] { return DuelAction::HumanStep(); }, 3000);
}

// The same, up to the moment the card stands in one of the player's monster zones: the pointer
// that goes on confirming would use the card's own effect from there.
ScenarioResult UntilOnTheField(EffectScenario& s, uint16_t id)
{
    return s.Run(
        [id] {
            for (int zone = 0; zone <= 4; ++zone)
                if (CardIdFromIndex(CardIndexOf(Duel().Slot(0, zone).card)) == id)
                    return 1;
            DuelAction::HumanStep();
            return 0;
        },
        3000);
}

// The state checks the engine runs before each step, run to rest.
ScenarioResult StateChecks(EffectScenario& s)
{
    return s.Run([] { return DuelEngine::StateChecks() ? 0 : 1; });
}

uint16_t HandOffer(EffectScenario& s, uint16_t id) { return MenuOffer(s.Index(id), kPileHand); }

// Side 0 activates the spell that is the first card of its hand, as the action menu offers it.
ScenarioResult ActivateFromHand(EffectScenario& s, uint16_t id)
{
    EXPECT_NE(HandOffer(s, id) & kOfferActivate, 0) << id << " is not offered";
    return s.Activate({.side = 0, .place = kPileHand}, 3000);
}

// The monster zone of a side that holds the card, or -1.
int MonsterZoneOf(int side, uint16_t id)
{
    const int zone = ZoneOf(side, id);
    return zone >= 0 && zone < kPileSpell ? zone : -1;
}

// The ATK of side 0's monster of a zone in a phase of a side's turn, the turn word put back.
int AtkIn(int turnSide, int phase, int zone)
{
    const uint16_t turn = Duel().turnState;
    Duel().turnState = static_cast<uint16_t>((turn & ~0xFu) | (turnSide & 1) | phase << 1);
    const int atk = Atk(0, zone);
    Duel().turnState = turn;
    return atk;
}

// ---------------------------------------------------------------- 165

constexpr const char* k165 =
    "Each time another monster is normal or flip summoned, the controller of each face-up {165} gains 500 life "
    "points.";

// A face-up 165 on each side and a face-down one of the opponent's; side 0 normal summons.
Row Summoned165(const char* name, int faceUp)
{
    return Event(
        name, 165, k165,
        [](ScenarioSetup& b) {
            b.Put(MonsterAt(0, 0, 165)).Put(MonsterAt(1, 0, 165)).Put(MonsterAt(1, 1, 165, false, true));
            b.Put(InPile(0, kPileHand, kPlain));
            Decks(b, 3);
        },
        {},
        [faceUp](EffectScenario&, const ScenarioResult&) {
            EXPECT_EQ(IdAt(0, 2), kPlain);
            EXPECT_EQ(FaceUp(0, 2), faceUp != 0);
            EXPECT_EQ(Hand(0), 0);
            // A monster set is not summoned.
            const int gain = faceUp ? 500 : 0;
            EXPECT_EQ(Life(0), kLp + gain) << "the player's face-up 165";
            EXPECT_EQ(Life(1), kLp + gain) << "the opponent's face-up 165; the face-down one gives nothing";
        },
        [faceUp](EffectScenario& s) { return NormalSummon(s, faceUp); });
}

// ---------------------------------------------------------------- 1350, 378, 1250, 373, 1518: summons

constexpr const char* k1350 =
    "It can be normal summoned or set as a monster of its level; you may also special summon it from your hand "
    "while your opponent has at least two monsters more than you.";

// 1350 in the hand, side 0 with `own` plain monsters, side 1 with `theirs`.
Row Summon1350(const char* name, int own, int theirs)
{
    const bool offered = own + 2 <= theirs;
    return Leaving(kOwnMonsters | kTheirMonsters,
                   "the row's case is how many monsters each side has: the fixture's would change both counts",
                   Event(
                       name, 1350, k1350,
                       [own, theirs](ScenarioSetup& b) {
                           b.Put(InPile(0, kPileHand, 1350));
                           for (int z = 0; z < own; ++z)
                               b.Put(MonsterAt(0, z, kPlain));
                           for (int z = 0; z < theirs; ++z)
                               b.Put(MonsterAt(1, z, kPlain2));
                           Decks(b, 3);
                       },
                       {.popupAnswers = {1, 1, 1}, .pointer = Cycle({OnHand(0, 0)})},
                       [offered, own](EffectScenario&, const ScenarioResult&) {
                           EXPECT_EQ(MonsterZoneOf(0, 1350) >= 0, offered);
                           EXPECT_EQ(Hand(0), offered ? 0 : 1);
                           EXPECT_EQ(MonstersOf(0), own + (offered ? 1 : 0));
                           if (offered) {
                               EXPECT_TRUE(FaceUp(0, MonsterZoneOf(0, 1350)));
                           }
                       },
                       [offered](EffectScenario& s) {
                           EXPECT_EQ(HandOffer(s, 1350) & kSummonBits, kSummonBits)
                               << "a normal summon and a set, whatever the count";
                           EXPECT_EQ((HandOffer(s, 1350) & kProcedureBit) != 0, offered) << "its own summon";
                           return offered ? FromTheHand(s) : Nothing(s);
                       }));
}

constexpr const char* k378 =
    "It can be normal summoned as a monster of its level; while {1243} is face up on the field and you have a free "
    "monster zone, you may also special summon it from your hand, even while {1162} negates it.";

// 378 in the hand beside 1243 (face up, face down or absent) and a plain monster.
Row Summon378(const char* name, int with1243)
{
    return Event(
        name, 378, k378,
        [with1243](ScenarioSetup& b) {
            Named(b, {1243});
            b.Put(InPile(0, kPileHand, 378)).Put(InPile(0, kPileHand, kPlain));
            if (with1243 != 0)
                b.Put(MonsterAt(1, 0, 1243, with1243 > 0, with1243 < 0));
            Decks(b, 3);
        },
        {.popupAnswers = {1, 1, 1}, .pointer = Cycle({OnHand(0, 0)})},
        [with1243](EffectScenario& s, const ScenarioResult&) {
            if (with1243 > 0) {
                ASSERT_GE(MonsterZoneOf(0, 378), 0) << "special summoned by its own rule";
                EXPECT_TRUE(FaceUp(0, MonsterZoneOf(0, 378)));
                EXPECT_EQ(Hand(0), 1);
                EXPECT_NE(HandOffer(s, kPlain) & 1u << kActionSummon, 0) << "the normal summon is still there";
            } else {
                EXPECT_EQ(Hand(0), 2);
            }
        },
        [with1243](EffectScenario& s) {
            EXPECT_EQ((HandOffer(s, 378) & kProcedureBit) != 0, with1243 > 0) << "its own summon";
            EXPECT_NE(HandOffer(s, 378) & 1u << kActionSummon, 0) << "a normal summon, 1243 or not";
            return with1243 > 0 ? FromTheHand(s) : Nothing(s);
        });
}

constexpr const char* k1250 = "While it is the only card in your hand, it can be normal summoned face up without "
                              "tributes (with two monsters you could tribute, you are asked first).";

// 1250 in the hand, with another card there or not, beside `monsters` plain monsters of its own.
Row Summon1250(const char* name, bool alone, int monsters, uint16_t answer)
{
    return Leaving(kOwnMonsters,
                   "the row's case is how many monsters side 0 could tribute: the fixture's 277 and 40 would be two "
                   "more",
                   Event(
                       name, 1250, k1250,
                       [alone, monsters](ScenarioSetup& b) {
                           b.Put(InPile(0, kPileHand, 1250));
                           if (!alone)
                               b.Put(InPile(0, kPileHand, kPlainSpell));
                           for (int z = 0; z < monsters; ++z)
                               b.Put(MonsterAt(0, z, kPlain));
                           Decks(b, 3);
                       },
                       {.popupAnswers = {answer}, .pointer = Cycle({OnHand(0, 0)})},
                       [alone, monsters, answer](EffectScenario& s, const ScenarioResult&) {
                           const bool summoned = alone && answer == 1;
                           EXPECT_EQ(MonsterZoneOf(0, 1250) >= 0, summoned);
                           EXPECT_EQ(MonstersOf(0), monsters + (summoned ? 1 : 0)) << "no monster is tributed";
                           EXPECT_EQ(OwnGraveyard(0), 0);
                           if (summoned) {
                               EXPECT_TRUE(FaceUp(0, MonsterZoneOf(0, 1250)));
                               EXPECT_FALSE(Defence(0, MonsterZoneOf(0, 1250)));
                               EXPECT_EQ(Hand(0), 0);
                           }
                           if (alone && answer == 0)
                               EXPECT_FALSE(s.Said().empty()) << "asked first";
                       },
                       [alone](EffectScenario& s) {
                           const uint16_t offer = HandOffer(s, 1250);
                           EXPECT_EQ((offer & 1u << kActionSummon) != 0, alone) << "offered only as the last card";
                           return alone ? FromTheHand(s) : Nothing(s);
                       }));
}

constexpr const char* k373 = "It cannot be normal summoned: special summon it by tributing {370}, {371} and {372}.";

Row Summon373(const char* name, bool all)
{
    return Event(
        name, 373, k373,
        [all](ScenarioSetup& b) {
            Named(b, {370, 371, 372});
            b.Put(InPile(0, kPileHand, 373)).Put(MonsterAt(0, 0, 370)).Put(MonsterAt(0, 1, 371));
            if (all)
                b.Put(MonsterAt(0, 2, 372));
            else
                b.Put(InPile(0, kPileHand, 372));
            Decks(b, 3);
        },
        {.popupAnswers = {1, 1, 1},
         .pointer = Cycle({OnHand(0, 0), PointAt(0, 0).front(), PointAt(0, 1).front(), PointAt(0, 2).front()})},
        [all](EffectScenario&, const ScenarioResult&) {
            EXPECT_EQ(MonsterZoneOf(0, 373) >= 0, all);
            if (all) {
                for (uint16_t id : {370, 371, 372})
                    EXPECT_EQ(InGraveyard(0, id), 1) << id << " is tributed";
                EXPECT_EQ(MonstersOf(0), 1 + kOwnBystanderMonsters) << "373, and the fixture's 277 and 40";
                EXPECT_EQ(Hand(0), 0);
                EXPECT_EQ(OwnGraveyard(0), 3);
            }
        },
        [all](EffectScenario& s) {
            EXPECT_EQ(HandOffer(s, 373) & kSummonBits, 0) << "no normal summon nor set";
            EXPECT_EQ((HandOffer(s, 373) & kProcedureBit) != 0, all) << "372 in the hand does not count";
            return all ? FromTheHand(s) : Nothing(s);
        });
}

constexpr const char* k1518 =
    "It cannot be normal summoned: special summon it by banishing a monster of its attribute from your graveyard, "
    "while your opponent has no face-up {1511}. In your opponent's battle phase it gains 300 ATK.";

Row Summon1518(const char* name, bool sameAttribute)
{
    return Event(
        name, 1518, k1518,
        [sameAttribute](ScenarioSetup& b) {
            const int own = DataCard(1518).monster.attribute;
            b.Monster(kOfAttribute, {.attribute = sameAttribute ? own : own % 6 + 1});
            b.Put(InPile(0, kPileHand, 1518)).Put(InPile(0, kPileGraveyard, kOfAttribute));
            Decks(b, 3);
        },
        {.popupAnswers = {1, 1, 1}, .picks = {{0}}, .pointer = Cycle({OnHand(0, 0)})},
        [sameAttribute](EffectScenario&, const ScenarioResult&) {
            EXPECT_EQ(MonsterZoneOf(0, 1518) >= 0, sameAttribute);
            EXPECT_EQ(InGraveyard(0, kOfAttribute), sameAttribute ? 0 : 1);
            EXPECT_EQ(OwnBanished(0), sameAttribute ? 1 : 0) << "the monster of its attribute";
            EXPECT_EQ(Hand(0), sameAttribute ? 0 : 1);
        },
        [sameAttribute](EffectScenario& s) {
            EXPECT_EQ(HandOffer(s, 1518) & kSummonBits, 0) << "no normal summon nor set";
            EXPECT_EQ((HandOffer(s, 1518) & kProcedureBit) != 0, sameAttribute) << "its own summon";
            return sameAttribute ? FromTheHand(s) : Nothing(s);
        });
}

// A monster that cannot be normal summoned nor set: the menu offers neither from the hand.
Row NoNormalSummon(uint16_t card, const char* words)
{
    return Event(
        "no normal summon nor set from the hand", card, words,
        [card](ScenarioSetup& b) {
            b.Put(InPile(0, kPileHand, card));
            Decks(b, 3);
        },
        {}, [](EffectScenario&, const ScenarioResult&) { EXPECT_EQ(Hand(0), 1); },
        [card](EffectScenario& s) {
            EXPECT_EQ(HandOffer(s, card) & kSummonBits, 0) << "offered";
            return Nothing(s);
        });
}

// ---------------------------------------------------------------- 474

constexpr const char* k474 =
    "In your standby phase, while it lies in your graveyard, you may take it back to your hand.";

Row Standby474(const char* name, int turnSide, uint16_t answer)
{
    const bool back = turnSide == 0 && answer == 1;
    Row r = Event(
        name, 474, k474,
        [turnSide](ScenarioSetup& b) {
            b.Put(InPile(0, kPileGraveyard, 474)).Turn(turnSide, 1);
            Decks(b, 3);
        },
        {.popupAnswers = {answer, answer}},
        [back](EffectScenario&, const ScenarioResult&) {
            EXPECT_EQ(InHand(0, 474), back ? 1 : 0);
            EXPECT_EQ(InGraveyard(0, 474), back ? 0 : 1);
            EXPECT_EQ(Graveyard(0), back ? 1 : 2);
        },
        [](EffectScenario& s) { return s.Run(StandbyStep, 3000); });
    // In the opponent's standby phase it stays; the player's own next one takes it back.
    if (turnSide == 1)
        r.later = [](Later when) {
            if (when != Later::NextTurn)
                return;
            EXPECT_EQ(InHand(0, 474), 1) << "the player's next standby phase";
            EXPECT_EQ(Graveyard(0), 1);
        };
    return r;
}

// ---------------------------------------------------------------- 483 and 546: taken by 640

constexpr const char* k483 =
    "When your opponent takes control of it face up into a monster zone, they take 2000 damage, whatever the turn it "
    "came to the field in; only the first time after it comes to the field.";
constexpr const char* k546 =
    "When your opponent takes control of it face up into a monster zone, you gain 3000 life points, whatever the "
    "turn it came to the field in; only the first time after it comes to the field.";

// The player flips 640 and takes the opponent's card with it, in the turn the card came to the
// opponent's field or two turns later.
Row TakenBy640(const char* name, uint16_t card, bool earlierTurn)
{
    Row r = Event(
        name, card, card == 483 ? k483 : k546,
        [card](ScenarioSetup& b) {
            Named(b, {640});
            b.Put(MonsterAt(0, 0, 640, false, true)).Put(MonsterAt(1, 1, card));
            Decks(b, 3);
        },
        {.popupAnswers = {1, 1, 1, 1}, .pointer = Cycle(PointAt(1, 1))},
        [card, earlierTurn](EffectScenario&, const ScenarioResult&) {
            EXPECT_EQ(IdAt(0, 0), card) << "the player controls it";
            EXPECT_EQ(IdAt(1, 1), 640) << "640 went over";
            EXPECT_TRUE(FaceUp(1, 1));
            EXPECT_EQ(Life(0), kLp - (card == 483 ? 2000 : 0)) << "the taker";
            EXPECT_EQ(Life(1), kLp + (card == 546 ? 3000 : 0)) << "its owner";
            if (earlierTurn) {
                // The two turns' draws.
                EXPECT_EQ(Hand(0), 1);
                EXPECT_EQ(Hand(1), 1);
                EXPECT_EQ(OwnDeck(0), 2);
                EXPECT_EQ(OwnDeck(1), 2);
            }
        },
        [earlierTurn](EffectScenario& s) {
            if (earlierTurn) {
                EXPECT_TRUE(EndTheTurn(s, 0));
                EXPECT_TRUE(StartTheTurn(s, 1));
                EXPECT_TRUE(EndTheTurn(s, 1));
                EXPECT_TRUE(StartTheTurn(s, 0));
                ToPhase(2);
            }
            return FlipSummon(s, 640);
        });
    return r;
}

// ---------------------------------------------------------------- 1107, 1121, 1124, 1351

constexpr const char* k1107 = "While it stays face up, every card that would go to a graveyard is banished instead.";

Row Banishes1107(const char* name, bool faceUp)
{
    return Event(
        name, 1107, k1107,
        [faceUp](ScenarioSetup& b) {
            Named(b, {1061});
            b.Put(MonsterAt(0, 0, 1107, faceUp, !faceUp)).Put(InPile(0, kPileHand, 1061));
            Decks(b, 3);
        },
        {.popupAnswers = {1, 1, 1}},
        [faceUp](EffectScenario&, const ScenarioResult&) {
            // 1061 sends the fixture's cards of the spell and trap and field zones: on side 0 71,
            // the set trap, the continuous spell and the field spell, and 1061 itself; on side 1
            // the equip spell, the set spell, the continuous trap and the set field spell.
            for (int side = 0; side < 2; ++side)
                for (int zone = kPileSpell; zone <= kPileField; ++zone)
                    EXPECT_FALSE(Occupied(side, zone)) << side << " " << zone;
            const int sent[2] = {5, 4};
            for (int side = 0; side < 2; ++side) {
                EXPECT_EQ(OwnBanished(side), faceUp ? sent[side] : 0) << side;
                EXPECT_EQ(OwnGraveyard(side), faceUp ? 0 : sent[side]) << side;
            }
            EXPECT_EQ(Hand(0), 0);
            EXPECT_EQ(IdAt(0, 0), 1107);
            // Their equips gone, 277 and the attacker are back at their own numbers.
            ExpectBystanderStats(0, Bystanders::kEquipHolderId, DataCard(Bystanders::kEquipHolderId).monster.atk,
                                 DataCard(Bystanders::kEquipHolderId).monster.def, 0);
            ExpectBystanderStats(1, Bystanders::kAttackerId, DataCard(Bystanders::kAttackerId).monster.atk,
                                 DataCard(Bystanders::kAttackerId).monster.def, 0);
        },
        [](EffectScenario& s) { return ActivateFromHand(s, 1061); });
}

constexpr const char* k1121 = "While it stays face up, both players play with their hands shown.";

// A row of 1121 leaves the fixture's continuous trap out: 1152 shows the turn player's hand.
Row Hands1121(Row r)
{
    return Leaving(kContinuousTrap,
                   "1152 shows the turn player's hand, one of the two hands the row reads 1121 show and hide",
                   std::move(r));
}

constexpr const char* k1124 =
    "When it comes face up, every face-up monster that shares its name with another face-up monster is destroyed; "
    "while it stays face up, a monster that comes face up later sharing its name with one already there is "
    "destroyed, and the one already there stays.";

constexpr const char* k1351 = "A card equipped to it is destroyed.";

// ---------------------------------------------------------------- 16-20

constexpr const char* kPieces =
    "A player who holds {16}, {17}, {18}, {19} and {20} in their hand at once wins the duel.";

// Side `holder` holds the pieces in its hand, the last one drawn in its draw phase or, with
// `onField`, the last one on the field.
Row Pieces(const char* name, uint16_t card, int holder, bool onField)
{
    return Event(
        name, card, kPieces,
        [holder, onField](ScenarioSetup& b) {
            Named(b, {16, 17, 18, 19, 20});
            for (uint16_t id : {16, 17, 18, 19})
                b.Put(InPile(holder, kPileHand, id));
            b.Put(onField ? MonsterAt(holder, 0, 20) : InPile(holder, kPileDeck, 20));
            Decks(b, 3);
            b.Turn(holder, 1);
        },
        {},
        [holder, onField](EffectScenario&, const ScenarioResult&) {
            Seen(Field::Hand, holder);
            Seen(Field::Deck, holder);
            EXPECT_EQ(InHand(holder, 20), onField ? 0 : 1);
            EXPECT_EQ(DuelEngine::CheckDuelEnd(), onField ? 0 : 1);
            EXPECT_EQ(DuelEngine::GetResult(), onField ? ResultUndecided : holder == 0 ? ResultWin : ResultLoss);
        },
        [](EffectScenario& s) {
            // The holder draws the top card of its deck: 20, or a plain card.
            return s.Run(DrawStep, 3000);
        });
}

// ---------------------------------------------------------------- the materials of procedures

constexpr const char* k277 =
    "{55} is special summoned by tributing it while its equipped {71} holds 2 or more "
    "counters; equipped with {71}, its ATK and DEF become 0 and 2000, what other cards give it still "
    "added.";

Row Tributed277(const char* name, int counters)
{
    const bool offered = counters >= 2;
    return Event(
        name, 277, k277,
        [counters](ScenarioSetup& b) {
            Named(b, {55, 71});
            b.Put(InPile(0, kPileHand, 55)).Put(MonsterAt(0, 0, 277));
            b.Put({.place = 5, .id = 71, .counters = counters});
            b.Modifier({.side = 0, .zone = 0, .sourceSide = 0, .sourceZone = 5, .kind = 1});
            Decks(b, 3);
        },
        {.popupAnswers = {1, 1, 1}, .pointer = Cycle({OnHand(0, 0), PointAt(0, 0).front()})},
        [offered](EffectScenario&, const ScenarioResult&) {
            if (offered) {
                EXPECT_EQ(InGraveyard(0, 277), 1) << "tributed";
                EXPECT_EQ(InGraveyard(0, 71), 1) << "its equip goes with it";
                EXPECT_FALSE(Occupied(0, 5));
                EXPECT_GE(MonsterZoneOf(0, 55), 0);
                EXPECT_EQ(Hand(0), 0);
            } else {
                EXPECT_EQ(IdAt(0, 0), 277);
                EXPECT_EQ(Atk(0, 0), 0) << "equipped with 71";
                EXPECT_EQ(Def(0, 0), 2000);
            }
        },
        [offered](EffectScenario& s) {
            EXPECT_EQ((HandOffer(s, 55) & kProcedureBit) != 0, offered) << "55's own summon";
            return offered ? FromTheHand(s) : Nothing(s);
        });
}

constexpr const char* kTrio737 = "{845} is special summoned by sending it, {756} and {800} to the graveyard, each "
                                 "from your hand or your monster zones.";
constexpr const char* kTrio756 = "{845} is special summoned by sending it, {737} and {800} to the graveyard, each "
                                 "from your hand or your monster zones.";
constexpr const char* kTrio800 = "{845} is special summoned by sending it, {737} and {756} to the graveyard, each "
                                 "from your hand or your monster zones.";

// 845 first in the hand; the board puts its three where the row says, and the pointer goes
// round the places given, confirming, as the summon asks for each in turn.
Row Trio845(const char* name, uint16_t card, const char* words, std::function<void(ScenarioSetup&)> three,
            std::vector<PointerFrame> places, bool offered)
{
    places.insert(places.begin(), OnHand(0, 0));
    return Event(
        name, card, words,
        [three](ScenarioSetup& b) {
            Named(b, {845, 737, 756, 800});
            b.Put(InPile(0, kPileHand, 845));
            three(b);
            Decks(b, 3);
        },
        // The summon done, 845's own effect is offered: declined.
        {.popupAnswers = {0, 0, 0, 0}, .pointer = Cycle(places)},
        [offered](EffectScenario&, const ScenarioResult&) {
            EXPECT_EQ(MonsterZoneOf(0, 845) >= 0, offered);
            if (offered) {
                EXPECT_EQ(InGraveyard(0, 737) + InGraveyard(1, 737), 1) << "737 is sent";
                EXPECT_EQ(InGraveyard(0, 756) + InGraveyard(1, 756), 1) << "756 is sent";
                EXPECT_EQ(InGraveyard(0, 800) + InGraveyard(1, 800), 1) << "800 is sent";
                EXPECT_EQ(Hand(0), 0);
                EXPECT_EQ(MonstersOf(0), 1 + kOwnBystanderMonsters) << "845, and the fixture's 277 and 40";
            }
        },
        [offered](EffectScenario& s) {
            EXPECT_EQ((HandOffer(s, 845) & kProcedureBit) != 0, offered) << "845's own summon";
            return offered ? UntilOnTheField(s, 845) : Nothing(s);
        });
}

constexpr const char* k1410 = "{1257} is special summoned by tributing it or {1412}, then one more monster.";
constexpr const char* k1412 = "{1257} is special summoned by tributing it or {1410}, then one more monster.";

// 1257 in the player's hand; the card in zone 1 of a side, a plain monster in the player's zone 0.
Row Tributed1257(const char* name, uint16_t card, int side, bool other)
{
    const bool offered = side == 0 && other;
    Row r = Event(
        name, card, card == 1410 ? k1410 : k1412,
        [card, side, other](ScenarioSetup& b) {
            Named(b, {1257});
            b.Put(InPile(0, kPileHand, 1257)).Put(MonsterAt(side, 1, card));
            if (other)
                b.Put(MonsterAt(0, 0, kPlain));
            Decks(b, 3);
        },
        {.popupAnswers = {1, 1, 1}, .pointer = Cycle({OnHand(0, 0), PointAt(0, 1).front(), PointAt(0, 0).front()})},
        [card, offered](EffectScenario&, const ScenarioResult&) {
            EXPECT_EQ(MonsterZoneOf(0, 1257) >= 0, offered);
            if (offered) {
                EXPECT_EQ(InGraveyard(0, card), 1) << "tributed";
                EXPECT_EQ(InGraveyard(0, kPlain), 1) << "the other monster, tributed";
                EXPECT_EQ(Hand(0), 0);
                EXPECT_EQ(MonstersOf(0), 1 + kOwnBystanderMonsters) << "1257, and the fixture's 277 and 40";
            }
        },
        [offered](EffectScenario& s) {
            EXPECT_EQ((HandOffer(s, 1257) & kProcedureBit) != 0, offered) << "1257's own summon";
            return offered ? FromTheHand(s) : Nothing(s);
        });
    // With no other monster of its own, the fixture's would be the one more.
    return other ? r
                 : Leaving(kOwnMonsters,
                           "the row's case is 1410 with no other monster of side 0 to tribute: the fixture's 277 and "
                           "40 would be the one more",
                           r);
}

// ---------------------------------------------------------------- the fusion stand-ins

constexpr const char* kStandIn = "In a fusion it can stand in for any one material (one such card in each fusion).";

// 1003 fuses 36 from 37 on the field and the stand-in in the hand for 38.
Row StandsIn(uint16_t card)
{
    return {"it stands in for a material of a fusion",
            card,
            kStandIn,
            Use::Event,
            [card](ScenarioSetup& b) {
                Named(b, {36, 37, 38, 1003});
                b.Put(InPile(0, kPileExtra, 36)).Put(MonsterAt(0, 0, 37));
                b.Put(InPile(0, kPileHand, 1003)).Put(InPile(0, kPileHand, card));
                Decks(b, 3);
            },
            {.popupAnswers = {1, 1, 1, 1, 1}, .picks = {{0}}, .pointer = Cycle({PointAt(0, 0).front(), OnHand(0, 0)})},
            [card](EffectScenario&, const ScenarioResult&) {
                ASSERT_GE(MonsterZoneOf(0, 36), 0) << "36 is fusion summoned";
                EXPECT_EQ(Extra(0), 0);
                EXPECT_EQ(InGraveyard(0, 37), 1);
                EXPECT_EQ(InGraveyard(0, card), 1) << "the stand-in goes as a material";
                EXPECT_EQ(InGraveyard(0, 1003), 1);
                EXPECT_EQ(Hand(0), 0);
            },
            After::Graveyard,
            nullptr,
            0,
            [](EffectScenario& s) { return ActivateFromHand(s, 1003); }};
}

// ---------------------------------------------------------------- 1911, 1912: counted by 1150

constexpr const char* kReadAsEffect =
    "The rules read it as an effect monster: the cards that look for effect monsters find it.";

Row CountedBy1150(uint16_t card)
{
    return Event(
        "counted as an effect monster by 1150", card, kReadAsEffect,
        [card](ScenarioSetup& b) {
            Named(b, {1150});
            b.Put(SetAt(0, 5, 1150)).Put(MonsterAt(1, 0, card)).Put(MonsterAt(1, 1, kPlain));
            Decks(b, 3);
        },
        {.popupAnswers = {1, 1, 1}},
        [](EffectScenario&, const ScenarioResult&) {
            EXPECT_EQ(Life(1), kLp - 500) << "it alone is an effect monster";
            EXPECT_EQ(Life(0), kLp);
            EXPECT_EQ(InGraveyard(0, 1150), 1);
            EXPECT_FALSE(Occupied(0, 5));
            EXPECT_EQ(OwnGraveyard(0), 1);
            const int faceDown = BystanderZone(0, Bystanders::kFaceDownId);
            EXPECT_TRUE(FaceUp(0, faceDown)) << "1150 turns every face-down defending monster face up";
            EXPECT_TRUE(Defence(0, faceDown));
        },
        [](EffectScenario& s) {
            EXPECT_NE(MenuOffer(s.Index(1150), kPileSpell) & kOfferActivate, 0);
            return s.Activate({.side = 0, .place = kPileSpell}, 3000);
        });
}

// ---------------------------------------------------------------- 1920-1923

// A monster that no card is, already on the field (as its maker left it), sent to the graveyard
// by the opponent's monster: nothing comes to a pile.
Row LeavesNoCard(uint16_t card, const char* words)
{
    return Event(
        "sent to the graveyard, it leaves no card", card, words,
        [card](ScenarioSetup& b) {
            b.Put(MonsterAt(0, 0, card)).Put(MonsterAt(1, 0, kPlain));
            Decks(b, 3);
        },
        {},
        [](EffectScenario&, const ScenarioResult&) {
            EXPECT_FALSE(Occupied(0, 0));
            EXPECT_EQ(OwnGraveyard(0), 0);
            EXPECT_EQ(OwnBanished(0), 0);
            EXPECT_EQ(Hand(0), 0);
        },
        [](EffectScenario& s) { return SentByAnother(s, 0, 0, 1, 0); });
}

constexpr const char* k1920 =
    "{1920}, {1921}, {1922} and {1923}, the monsters {761}, {1232}, {1245}, {1426} and {1902} make, are no "
    "cards: whatever would send one from the field to a graveyard, a hand, a deck or the banished cards takes it "
    "off the field, and it goes nowhere ({730} and {1334} can still hold one in a spell and trap zone).";
constexpr const char* k1921 =
    "It cannot be tributed for a normal summon. "
    "{1920}, {1921}, {1922} and {1923}, the monsters {761}, {1232}, {1245}, {1426} and {1902} make, are no "
    "cards: whatever would send one from the field to a graveyard, a hand, a deck or the banished cards takes it "
    "off the field, and it goes nowhere ({730} and {1334} can still hold one in a spell and trap zone).";
constexpr const char* k1922 = k1921;
constexpr const char* k1923 = k1920;

// The player's only monster is the card: a level 6 monster of the hand, which needs one
// tribute, is offered neither as a summon nor as a set; with a plain monster in its place, it is.
constexpr uint16_t kSix = 1621; // a level 6 monster, 2400/2000
Row Tribute(uint16_t card, const char* words, bool plainInstead)
{
    const uint16_t only = plainInstead ? kPlain : card;
    return Leaving(
        kOwnMonsters,
        "the row's case is the monster in zone 0 as side 0's only monster to tribute: the fixture's 277 and 40 "
        "would be tributes",
        Event(
            plainInstead ? "a plain monster in its place is a tribute" : "it is no tribute for a normal summon", card,
            words,
            [only](ScenarioSetup& b) {
                b.Monster(kSix, {.atk = 2400, .def = 2000, .level = 6});
                b.Put(MonsterAt(0, 0, only)).Put(InPile(0, kPileHand, kSix));
                Decks(b, 3);
            },
            {}, [](EffectScenario&, const ScenarioResult&) {},
            [plainInstead](EffectScenario& s) {
                EXPECT_EQ((HandOffer(s, kSix) & kSummonBits) != 0, plainInstead) << "the summon of the level 6";
                return Nothing(s);
            }));
}

// ---------------------------------------------------------------- the rows

const std::vector<Row> kRows = {
    // ------------------------------------------------ 165
    Summoned165("another monster normal summoned face up", 1),
    Summoned165("another monster set face down", 0),
    Event(
        "another monster flip summoned", 165, k165,
        [](ScenarioSetup& b) {
            b.Put(MonsterAt(0, 0, kPlain, false, true)).Put(MonsterAt(0, 1, 165));
            Decks(b, 3);
        },
        {},
        [](EffectScenario&, const ScenarioResult&) {
            EXPECT_TRUE(FaceUp(0, 0));
            EXPECT_FALSE(Defence(0, 0));
            EXPECT_EQ(Life(0), kLp + 500);
        },
        [](EffectScenario& s) { return FlipSummon(s, kPlain); }),
    Event(
        "a 165 summoned is not counted by itself", 165, k165,
        [](ScenarioSetup& b) {
            b.Put(InPile(0, kPileHand, 165)).Put(MonsterAt(0, 1, 165));
            Decks(b, 3);
        },
        {},
        [](EffectScenario&, const ScenarioResult&) {
            EXPECT_EQ(IdAt(0, 2), 165);
            EXPECT_EQ(Hand(0), 0);
            EXPECT_EQ(Life(0), kLp + 500) << "the other 165 only";
        },
        [](EffectScenario& s) { return NormalSummon(s, 1); }),
    // 1350's own summon is a special summon: the opponent's 165 gives nothing.
    Event(
        "a special summon does not count", 165, k165,
        [](ScenarioSetup& b) {
            Named(b, {1350});
            b.Put(InPile(0, kPileHand, 1350)).Put(MonsterAt(1, 0, 165)).Put(MonsterAt(1, 1, kPlain));
            Decks(b, 3);
        },
        {.popupAnswers = {1, 1, 1}, .pointer = Cycle({OnHand(0, 0)})},
        [](EffectScenario&, const ScenarioResult&) {
            EXPECT_GE(MonsterZoneOf(0, 1350), 0);
            EXPECT_EQ(Hand(0), 0);
            EXPECT_EQ(Life(1), kLp);
        },
        FromTheHand),

    // ------------------------------------------------ 1350
    Summon1350("summoned with two monsters fewer", 0, 2),
    Summon1350("summoned with two fewer, one of its own there", 1, 3),
    Summon1350("one monster fewer is not enough", 0, 1),
    Summon1350("equal is not enough", 2, 2),

    // ------------------------------------------------ 378
    Summon378("special summoned while 1243 is face up", 1),
    Summon378("1243 face down: no special summon", -1),
    Summon378("without 1243 it is still normal summoned", 0),

    // ------------------------------------------------ 1250
    Summon1250("the only card of the hand, no tributes", true, 1, 1),
    Summon1250("with another card in the hand it needs tributes", false, 0, 1),
    Summon1250("two monsters to tribute: asked, yes", true, 2, 1),
    Summon1250("two monsters to tribute: asked, no", true, 2, 0),

    // ------------------------------------------------ 373, 1518, and the monsters another card summons
    Summon373("the three tributed", true),
    Summon373("two of the three are not enough", false),
    Summon1518("a monster of its attribute banished", true),
    Summon1518("no monster of its attribute", false),
    Event(
        "300 ATK more in the opponent's battle phase only", 1518, k1518,
        [](ScenarioSetup& b) {
            b.Put(MonsterAt(0, 0, 1518));
            Decks(b, 3);
        },
        {},
        [](EffectScenario&, const ScenarioResult&) {
            const int atk = DataCard(1518).monster.atk;
            EXPECT_EQ(AtkIn(1, 3, 0), atk + 300) << "the opponent's battle phase";
            EXPECT_EQ(AtkIn(1, 2, 0), atk) << "the opponent's main phase";
            EXPECT_EQ(AtkIn(0, 3, 0), atk) << "the player's own battle phase";
            EXPECT_EQ(Atk(0, 0), atk);
        },
        Nothing),
    NoNormalSummon(368, "It cannot be normal summoned; {651} special summons it from your deck."),
    NoNormalSummon(391, "It cannot be normal summoned; {390} special summons it from your deck."),
    NoNormalSummon(741, "It cannot be normal summoned; {81} special summons it from your deck."),
    NoNormalSummon(1202, "It cannot be normal summoned; {15} special summons it from your hand or deck."),
    NoNormalSummon(1910, "It cannot be normal summoned nor set."),

    // ------------------------------------------------ 474
    Standby474("taken back in its player's standby phase", 0, 1),
    Standby474("the player says no", 0, 0),
    Standby474("not in the opponent's standby phase", 1, 1),

    // ------------------------------------------------ 483 and 546
    TakenBy640("taken in the turn it came", 483, false),
    TakenBy640("taken two turns after it came", 483, true),
    TakenBy640("taken in the turn it came", 546, false),
    TakenBy640("taken two turns after it came", 546, true),

    // ------------------------------------------------ 1107
    Banishes1107("face up: the cards sent are banished", true),
    Banishes1107("face down: the cards go to the graveyard", false),

    // ------------------------------------------------ 1121
    Hands1121(Row{"face up, both hands are shown; gone, they are not",
                  1121,
                  k1121,
                  Use::Flip,
                  [](ScenarioSetup& b) {
                      b.Put(InPile(0, kPileHand, kPlain)).Put(InPile(1, kPileHand, kPlain2));
                      Decks(b, 3);
                  },
                  {},
                  [](EffectScenario& s, const ScenarioResult&) {
                      ASSERT_TRUE(StateChecks(s).settled);
                      EXPECT_TRUE(Duel().IsHandRevealed(0));
                      EXPECT_TRUE(Duel().IsHandRevealed(1));
                      ASSERT_TRUE(s.Run([] {
                                       DuelAct::DestroyZoneCard(0, 0, 1, 0);
                                       return 1;
                                   }).settled);
                      ASSERT_TRUE(StateChecks(s).settled);
                      EXPECT_EQ(InGraveyard(0, 1121), 1);
                      EXPECT_FALSE(Occupied(0, 0));
                      EXPECT_FALSE(Duel().IsHandRevealed(0));
                      EXPECT_FALSE(Duel().IsHandRevealed(1));
                  },
                  After::Monster}),
    Hands1121(Event(
        "face down, the hands stay hidden", 1121, k1121,
        [](ScenarioSetup& b) {
            b.Put(MonsterAt(0, 0, 1121, false, true))
                .Put(InPile(0, kPileHand, kPlain))
                .Put(InPile(1, kPileHand, kPlain2));
            Decks(b, 3);
        },
        {},
        [](EffectScenario&, const ScenarioResult&) {
            EXPECT_FALSE(Duel().IsHandRevealed(0));
            EXPECT_FALSE(Duel().IsHandRevealed(1));
        },
        StateChecks)),

    // ------------------------------------------------ 1124: bystander monsters left out, their names would meet
    {"turned face up, the monsters of one name are destroyed",
     1124,
     k1124,
     Use::Flip,
     [](ScenarioSetup& b) {
         // The fixture's face-up monsters each bear a name of their own.
         b.Put(MonsterAt(0, 1, kPlain)).Put(MonsterAt(1, 1, kPlain)).Put(MonsterAt(1, 3, kPlain, false, true));
         Decks(b, 3);
     },
     {},
     [](EffectScenario& s, const ScenarioResult&) {
         ASSERT_TRUE(StateChecks(s).settled);
         EXPECT_FALSE(Occupied(0, 1)) << "shares its name with the opponent's";
         EXPECT_FALSE(Occupied(1, 1));
         EXPECT_EQ(InGraveyard(0, kPlain), 1);
         EXPECT_EQ(InGraveyard(1, kPlain), 1);
         EXPECT_EQ(IdAt(1, 3), kPlain) << "face down, it does not count";
         EXPECT_TRUE(FaceUp(0, 0));
     },
     After::Monster},
    Event(
        "a monster summoned later of a name already there: the new one only", 1124, k1124,
        [](ScenarioSetup& b) {
            b.Put(MonsterAt(0, 0, 1124)).Put(MonsterAt(1, 1, kPlain)).Put(InPile(0, kPileHand, kPlain));
            Decks(b, 3);
        },
        {},
        [](EffectScenario&, const ScenarioResult&) {
            EXPECT_EQ(Hand(0), 0);
            EXPECT_FALSE(Occupied(0, 2)) << "the monster summoned is destroyed";
            EXPECT_EQ(InGraveyard(0, kPlain), 1);
            EXPECT_EQ(IdAt(1, 1), kPlain) << "the one already there stays";
        },
        [](EffectScenario& s) {
            EXPECT_TRUE(StateChecks(s).settled);
            EXPECT_TRUE(NormalSummon(s, 1).settled);
            return StateChecks(s);
        }),

    // ------------------------------------------------ 1351
    Event(
        "an equip spell put on it is destroyed", 1351, k1351,
        [](ScenarioSetup& b) {
            Named(b, {303});
            b.Put(MonsterAt(1, 0, 1351)).Put(InPile(0, kPileHand, 303));
            Decks(b, 3);
        },
        {.popupAnswers = {0, 0, 0}, .pointer = Cycle(PointAt(1, 0))},
        [](EffectScenario&, const ScenarioResult&) {
            EXPECT_EQ(InGraveyard(0, 303), 1) << "destroyed";
            EXPECT_EQ(ZoneOf(0, 303), -1);
            EXPECT_EQ(Atk(1, 0), DataCard(1351).monster.atk) << "no 1000 ATK more";
            EXPECT_EQ(Hand(0), 0);
            EXPECT_EQ(Graveyard(0), 2);
        },
        [](EffectScenario& s) { return ActivateFromHand(s, 303); }),

    // ------------------------------------------------ 16-20
    Pieces("the fifth piece drawn: the player wins", 20, 0, false),
    Pieces("four in the hand, one on the field: no win", 16, 0, true),
    Pieces("the opponent holds them: the player loses", 17, 1, false),
    Pieces("the opponent holds four: no win", 18, 1, true),
    Pieces("the fifth piece drawn by the opponent", 19, 1, false),

    // ------------------------------------------------ 277
    Tributed277("tributed for 55 with two counters on 71", 2),
    Tributed277("one counter on 71: no summon; ATK 0, DEF 2000", 1),

    // ------------------------------------------------ 737, 756, 800
    Trio845(
        "sent from the hand and the field for 845", 737, kTrio737,
        [](ScenarioSetup& b) {
            b.Put(InPile(0, kPileHand, 737)).Put(InPile(0, kPileHand, 756)).Put(MonsterAt(0, 0, 800));
        },
        {OnHand(0, 1), OnHand(0, 2), PointAt(0, 0).front()}, true),
    Trio845(
        "on the opponent's field it does not count", 800, kTrio800,
        [](ScenarioSetup& b) {
            b.Put(InPile(0, kPileHand, 737)).Put(InPile(0, kPileHand, 756)).Put(MonsterAt(1, 0, 800));
        },
        {}, false),
    Trio845(
        "all three sent from the player's field", 800, kTrio800,
        [](ScenarioSetup& b) { b.Put(MonsterAt(0, 0, 737)).Put(MonsterAt(0, 1, 756)).Put(MonsterAt(0, 2, 800)); },
        {PointAt(0, 0).front(), PointAt(0, 1).front(), PointAt(0, 2).front()}, true),
    Trio845(
        "one of the three in the deck: no summon", 756, kTrio756,
        [](ScenarioSetup& b) {
            b.Put(MonsterAt(0, 0, 737)).Put(InPile(0, kPileHand, 756)).Put(InPile(0, kPileDeck, 800));
        },
        {}, false),

    // ------------------------------------------------ 1410, 1412
    Tributed1257("tributed for 1257 with another monster", 1410, 0, true),
    Tributed1257("tributed for 1257 with another monster", 1412, 0, true),
    Tributed1257("alone it is not enough", 1410, 0, false),
    Tributed1257("the opponent's does not count", 1412, 1, true),

    // ------------------------------------------------ 746
    Event(
        "added from the deck by 1240", 746, "{1240} may add it from your deck to your hand.",
        [](ScenarioSetup& b) {
            Named(b, {1240});
            b.Put(InPile(0, kPileHand, 1240)).Put(InPile(0, kPileDeck, 746));
            Decks(b, 3);
        },
        {.popupAnswers = {1, 1, 1}, .picks = {{0}}},
        [](EffectScenario&, const ScenarioResult&) {
            EXPECT_EQ(InHand(0, 746), 1);
            EXPECT_EQ(InDeck(0, 746), 0);
            EXPECT_EQ(Hand(0), 1);
            EXPECT_EQ(OwnDeck(0), 3);
            EXPECT_EQ(IdAt(0, 2), 1240);
        },
        [](EffectScenario& s) { return NormalSummon(s, 1); }),
    Event(
        "1240's player says no", 746, "{1240} may add it from your deck to your hand.",
        [](ScenarioSetup& b) {
            Named(b, {1240});
            b.Put(InPile(0, kPileHand, 1240)).Put(InPile(0, kPileDeck, 746));
            Decks(b, 3);
        },
        {.popupAnswers = {0, 0, 0}},
        [](EffectScenario&, const ScenarioResult&) {
            EXPECT_EQ(InDeck(0, 746), 1);
            EXPECT_EQ(Hand(0), 0);
            EXPECT_EQ(IdAt(0, 2), 1240);
        },
        [](EffectScenario& s) { return NormalSummon(s, 1); }),

    // ------------------------------------------------ 108, 257, 268, 641
    StandsIn(108),
    StandsIn(257),
    StandsIn(268),
    StandsIn(641),
    Event(
        "two stand-ins do not make a fusion", 108, kStandIn,
        [](ScenarioSetup& b) {
            Named(b, {36, 257, 1003});
            b.Put(InPile(0, kPileExtra, 36)).Put(MonsterAt(0, 0, 257));
            b.Put(InPile(0, kPileHand, 1003)).Put(InPile(0, kPileHand, 108));
            Decks(b, 3);
        },
        {}, [](EffectScenario&, const ScenarioResult&) {},
        [](EffectScenario& s) {
            EXPECT_EQ(HandOffer(s, 1003) & kOfferActivate, 0) << "1003 is offered";
            return Nothing(s);
        }),

    // ------------------------------------------------ 1911, 1912
    CountedBy1150(1911),
    CountedBy1150(1912),

    // ------------------------------------------------ 1920-1923
    LeavesNoCard(1920, k1920),
    LeavesNoCard(1921, k1921),
    LeavesNoCard(1922, k1922),
    LeavesNoCard(1923, k1923),
    Tribute(1921, k1921, false),
    Tribute(1922, k1922, false),
    Tribute(1922, k1922, true),
    Event(
        "made by 1232", 1921, k1921,
        [](ScenarioSetup& b) {
            Named(b, {1232, 1901});
            b.Put(InPile(0, kPileHand, 1232)).Put(MonsterAt(0, 0, 1901));
            Decks(b, 3);
        },
        {.popupAnswers = {1, 1, 1}, .pointer = Cycle(PointAt(0, 0))},
        [](EffectScenario&, const ScenarioResult&) {
            EXPECT_EQ(InGraveyard(0, 1901), 1);
            // Each free zone: all but the fixture's 277 and 40's.
            using namespace Bystanders;
            const int holder = BystanderZone(0, kEquipHolderId);
            const int faceDown = BystanderZone(0, kFaceDownId);
            for (int zone = 0; zone <= 4; ++zone)
                EXPECT_EQ(IdAt(0, zone), zone == holder     ? kEquipHolderId
                                         : zone == faceDown ? kFaceDownId
                                                            : 1921)
                    << "zone " << zone;
            EXPECT_FALSE(FaceUp(0, faceDown));
            EXPECT_EQ(InGraveyard(0, 1232), 1);
            EXPECT_EQ(Hand(0), 0);
        },
        [](EffectScenario& s) { return ActivateFromHand(s, 1232); }),
    Leaving(kEquipMonster,
            "1902 needs four free monster zones, and the row reads its four tokens filling them: 277 carrying 71 "
            "would take one",
            Event(
                "made by 1902", 1922, k1922,
                [](ScenarioSetup& b) {
                    Named(b, {1902});
                    b.Put(SetAt(0, 5, 1902));
                    Decks(b, 3);
                },
                {.popupAnswers = {1, 1, 1}},
                [](EffectScenario&, const ScenarioResult&) {
                    for (int zone = 0; zone <= 3; ++zone)
                        EXPECT_EQ(IdAt(0, zone), 1922) << "zone " << zone;
                    EXPECT_EQ(BystanderZone(0, Bystanders::kFaceDownId), 4) << "the fixture's face-down monster stays";
                    EXPECT_EQ(InGraveyard(0, 1902), 1);
                    EXPECT_FALSE(Occupied(0, 5));
                },
                [](EffectScenario& s) {
                    EXPECT_NE(MenuOffer(s.Index(1902), kPileSpell) & kOfferActivate, 0);
                    return s.Activate({.side = 0, .place = kPileSpell}, 3000);
                })),
    WithLater(Event(
                  "made by 1426 in the standby phase", 1923, k1923,
                  [](ScenarioSetup& b) {
                      Named(b, {1426});
                      b.Put({.place = 6, .id = 1426}).Turn(0, 1);
                      Decks(b, 3);
                  },
                  {.popupAnswers = {1, 1, 1}},
                  [](EffectScenario&, const ScenarioResult&) {
                      EXPECT_EQ(MonstersOf(0), 1 + kOwnBystanderMonsters);
                      EXPECT_GE(MonsterZoneOf(0, 1923), 0);
                      EXPECT_EQ(IdAt(0, 6), 1426);
                  },
                  [](EffectScenario& s) { return s.Run(StandbyStep, 3000); }),
              // Another in the player's next standby phase.
              [](Later when) {
                  if (when == Later::YourNextTurn)
                      EXPECT_EQ(MonstersOf(0), 2 + kOwnBystanderMonsters);
              }),
};

const CardRowsRegistration kRegistered(kRows);

INSTANTIATE_TEST_SUITE_P(Cards, CatalogueRulesMonstersOther, ::testing::ValuesIn(kRows), CaseName);

// Each row plays the words the data gives its card, whole: the rule's line, alone or with the
// general rules' sentences that follow it.
TEST(CatalogueRulesMonstersOtherWords, RowsPlayTheCardsWords)
{
    for (const Row& row : kRows)
        if (const char* words = Datagen::RulesMonsterWords(row.card)) {
            const std::string clauses = Datagen::RuleClauseWords(row.card);
            const std::string whole = clauses.empty() ? std::string(words) : std::string(words) + " " + clauses;
            EXPECT_TRUE(row.words == std::string(words) || row.words == whole) << row.card << " " << row.name;
        }
}

} // namespace Catalogue::Played::RowsRulesMonstersOther
