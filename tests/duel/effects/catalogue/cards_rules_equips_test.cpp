// The duel's rules for equip cards, read on the cards they reach: an equip card that checks its
// monster against its own rule (a type, not a type, an attribute, a controller, a named monster)
// after every step, played against each change that can break the fit (another type by 1145, 1550
// or 762, another attribute by 1448, another controller by 1027) and a change that keeps it; the
// cards that stand equipped to a monster and go with it when it is turned face down or leaves;
// 1351, which tolerates no equip; and 71, whose rule is checked only as it is equipped. Each row
// plays the change as a duel plays it, on the fixture's board of bystanders, with the duel's state
// checks run where a duel runs them. Where the board differs from the words the row asserts the
// board and says so.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

#include "../resolve_fixture.h"
#include "board_watch.h"
#include "catalogue_fixture.h"
#include "duel/rules/actions/duel_act.h"
#include "duel/rules/engine/action_choice.h"
#include "duel/rules/engine/action_offers.h"
#include "duel/rules/engine/engine.h"
#include "duel/rules/summon/pending_move.h"
#include "support/catalogue_cards.h"

namespace Catalogue::Played::RulesEquips {

using namespace TestSupport;

class CardRulesEquips : public ResolveFixture, public ::testing::WithParamInterface<Row> {};

TEST_P(CardRulesEquips, DoesWhatItsWordsSay) { Play(GetParam()); }

// A monster the row gives the type and attribute it needs, 1000/1000.
constexpr uint16_t kReHolder = 1610;
constexpr int kReHolderStat = 1000;
// Types and attributes as the card list numbers them.
constexpr int kKnight = 1, kSage = 2, kEngine = 7, kStone = 10, kBloom = 12, kHusk = 15;
constexpr int kSun = 1, kRain = 4;
// Where the row's own cards stand: the holder in monster zone 0, its equip in spell and trap zone
// 6, the changing card (1145, 1448, 1550) in zone 5.
constexpr int kReEquipZone = 6;
constexpr int kReChangerZone = 5;

// The duel's state checks, which a duel runs after every action, run until they change nothing.
int ReStateChecks() { return DuelEngine::StateChecks() ? 0 : 1; }

// What the bystanders' face-up field spell gives a face-up monster of the type.
int ReFieldGain(int type) { return type == kBloom || type == kHusk ? 200 : 0; }

// The holder of a side in monster zone 0 with the type and attribute, carrying `equip` from its
// side's spell and trap zone 6 (0: none).
void ReHolderWith(ScenarioSetup& b, int side, int type, int attribute, uint16_t equip)
{
    b.Monster(kReHolder, {.atk = kReHolderStat, .def = kReHolderStat, .type = type, .attribute = attribute});
    b.Put(MonsterAt(side, 0, kReHolder));
    if (equip == 0)
        return;
    WithDataCard(b, equip).Put({.side = side, .place = kReEquipZone, .id = equip});
    b.Modifier({.side = side, .zone = 0, .sourceSide = side, .sourceZone = kReEquipZone, .kind = 1});
}

// A card put on the board carrying `equip` as above: a named monster of the data instead of the
// holder.
void ReNamedWith(ScenarioSetup& b, int side, uint16_t monster, uint16_t equip)
{
    WithDataCard(b, monster).Put(MonsterAt(side, 0, monster));
    WithDataCard(b, equip).Put({.side = side, .place = kReEquipZone, .id = equip});
    b.Modifier({.side = side, .zone = 0, .sourceSide = side, .sourceZone = kReEquipZone, .kind = 1});
}

// The equip still in its zone on the monster, or gone to its owner's graveyard.
void ReExpectEquip(int side, uint16_t equip, bool stays, int zone = kReEquipZone)
{
    EXPECT_EQ(IdAt(side, zone), stays ? equip : 0) << equip << (stays ? " stays" : " leaves the field");
    EXPECT_EQ(InGraveyard(side, equip), stays ? 0 : 1) << equip << (stays ? " stays" : " goes to the graveyard");
}

void ReExpectStats(int side, int zone, int atk, int def)
{
    EXPECT_EQ(Atk(side, zone), atk) << "ATK, side " << side << " zone " << zone;
    EXPECT_EQ(Def(side, zone), def) << "DEF, side " << side << " zone " << zone;
}

// The player's card at a place (the hand's first card, a zone) used as the action menu offers it,
// then the duel's state checks.
ScenarioResult ReUse(EffectScenario& s, uint16_t id, int place, int index = 0)
{
    if (place == kPileHand)
        EXPECT_NE(MenuOffer(CardIndexOf(EffectScenario::At(0, kPileHand, index)), kPileHand) & kOfferActivate, 0)
            << id << " is not offered";
    else
        EXPECT_NE(MenuOffer(s.Index(id), place) & kOfferActivate, 0) << id << " is not offered";
    const ScenarioResult used = s.Activate({.side = 0, .place = place, .index = index}, 3000);
    EXPECT_TRUE(used.legal && used.settled) << id << " " << used.dump;
    return s.Run(ReStateChecks);
}

std::function<ScenarioResult(EffectScenario&)> ReUsing(uint16_t id, int place)
{
    return [id, place](EffectScenario& s) { return ReUse(s, id, place); };
}

Row ReRow(const char* name, uint16_t card, const char* words, std::function<void(ScenarioSetup&)> board,
          HumanScript human, std::function<ScenarioResult(EffectScenario&)> start,
          std::function<void(EffectScenario&, const ScenarioResult&)> check, LaterCheck later = {})
{
    Row r = EventRow(name, card, words, std::move(board), std::move(human), std::move(check), std::move(start));
    r.later = std::move(later);
    return r;
}

// ---------------------------------------------------------------- a type named by 1145

// Every face-up monster of the bystanders after 1145 named `type`: the opponent's Engine 226
// keeps its 324 (an Engine equip) only when Engine is named, and the field spell gives its 200 to
// every monster when Bloom or Husk is named; the player's 277 stays 0/2000 under 71.
void ReBystandersOfType(int type)
{
    using namespace Bystanders;
    const int gain = ReFieldGain(type);
    const bool keeps324 = type == kEngine;
    ExpectBystanderStats(1, kAttackerId, 1400, 1300, gain + (keeps324 ? 300 : 0));
    ReExpectEquip(1, kEquipSpellId, keeps324, 9);
    ExpectBystanderStats(1, kDefenderId, 1700, 1000, gain);
    ExpectBystanderStats(1, kTokenId, 450, 500, gain);
    ExpectBystanderStats(0, kEquipHolderId, 0, 2000, gain);
}

constexpr const char* k1145Words = "Name a monster type: every monster on the field is of that type while it stays; a "
                                   "monster made another type loses the equip cards that equip only its old type";

// The player's holder of `type` carries `equip` (a bonus of atk/def while equipped); the player's
// 1145, set since an earlier turn, names `named`: every monster is of that type, and the equip
// goes unless its rule still holds. `words` are the equip's own.
Row ReTypeNamed(const char* name, uint16_t equip, const char* words, int type, int named, bool stays, int atk, int def,
                LaterCheck later = {})
{
    return ReRow(
        name, equip, words,
        [=](ScenarioSetup& b) {
            ReHolderWith(b, 0, type, kSun, equip);
            WithDataCard(b, 1145).Put(SetAt(0, kReChangerZone, 1145));
        },
        {.popupAnswers = {static_cast<uint16_t>(named - 1)}}, ReUsing(1145, kReChangerZone),
        [=](EffectScenario&, const ScenarioResult&) {
            EXPECT_EQ(IdAt(0, kReChangerZone), 1145);
            EXPECT_TRUE(FaceUp(0, kReChangerZone)) << "1145 stays face up";
            EXPECT_EQ(Duel().ZoneCardType(0, 0), named);
            ReExpectEquip(0, equip, stays);
            const int gain = ReFieldGain(named);
            ReExpectStats(0, 0, (stays ? atk : kReHolderStat) + gain, (stays ? def : kReHolderStat) + gain);
            ReBystandersOfType(named);
        },
        std::move(later));
}

// ---------------------------------------------------------------- 1550 makes a Husk monster a Knight

// The player's Husk holder carries `equip` (a Husk equip); the player equips 1550 from the hand to
// it: the monster is a Knight, gains 1550's 500 and loses the field spell's 200 and the equip.
Row ReHuskMadeKnight(uint16_t equip, const char* words)
{
    return ReRow(
        "1550 makes its Husk monster a Knight: the Husk equip goes", equip, words,
        [=](ScenarioSetup& b) {
            ReHolderWith(b, 0, kHusk, kSun, equip);
            WithDataCard(b, 1550).Put(InPile(0, kPileHand, 1550));
        },
        {.pointer = PointAt(0, 0)}, ReUsing(1550, kPileHand),
        [=](EffectScenario&, const ScenarioResult&) {
            EXPECT_EQ(Hand(0), 0);
            EXPECT_EQ(IdAt(0, kReChangerZone), 1550) << "1550 stays equipped";
            EXPECT_EQ(Duel().ZoneCardType(0, 0), kKnight);
            ReExpectEquip(0, equip, false);
            ReExpectStats(0, 0, kReHolderStat + 500, kReHolderStat + 500);
        });
}

// The player's Husk holder, 1550 from the hand then 314 (a Knight equip) from the hand; then the
// opponent's card sends 1550 to the graveyard: the monster is a Husk again and 314 goes.
void Re314AfterKnight(EffectScenario& s, const ScenarioResult&)
{
    EXPECT_EQ(IdAt(0, kReChangerZone), 1550);
    EXPECT_EQ(IdAt(0, kReEquipZone), 314) << "314 takes the monster 1550 made a Knight";
    ReExpectStats(0, 0, kReHolderStat + 800, kReHolderStat + 800);
    SentByAnother(s, 0, kReChangerZone, 1, BystanderZone(1, Bystanders::kAttackerId));
    ASSERT_TRUE(s.Run(ReStateChecks).settled);
    EXPECT_EQ(InGraveyard(0, 1550), 1);
    EXPECT_EQ(Duel().ZoneCardType(0, 0), kHusk) << "a Husk again";
    ReExpectEquip(0, 314, false);
    ReExpectStats(0, 0, kReHolderStat + 200, kReHolderStat + 200);
    EXPECT_EQ(Hand(0), 0);
}

ScenarioResult Re1550Then314(EffectScenario& s)
{
    ReUse(s, 1550, kPileHand);
    return ReUse(s, 314, kPileHand);
}

// ---------------------------------------------------------------- 762 makes the opponent's monsters Stone

// The player's 762, set in zone 0 since an earlier turn, is flip summoned: it shuffles itself into
// the opponent's deck, which holds nothing else, so their next draw is it; their turn comes and
// it is summoned to their side (1000 damage to them); every monster of theirs is a Stone monster.
void ReFlip762(ScenarioSetup& b)
{
    WithDataCard(b, 762).Put(MonsterAt(0, 0, 762, false, true));
    for (int i = 0; i < 4; ++i)
        b.Put(InPile(0, kPileDeck, kPlain));
}

ScenarioResult ReFlip762Start(EffectScenario& s)
{
    const ScenarioResult r = FlipSummon(s, 762, 2000);
    EXPECT_TRUE(r.settled) << r.dump;
    EXPECT_TRUE(EndTheTurn(s, 0) && StartTheTurn(s, 1));
    return s.Run(ReStateChecks);
}

// 762 on the opponent's side, face up in defence, their 1000 damage taken; the bystanders of the
// opponent are Stone monsters: 226 loses its Engine equip 324.
void Re762Arrived()
{
    using namespace Bystanders;
    EXPECT_EQ(IdAt(0, 0), 0) << "762 left the player's field";
    Seen(Field::Offers, 0, 0);
    const int zone = ZoneOf(1, 762);
    ASSERT_GE(zone, 0) << "762 on the opponent's side";
    EXPECT_TRUE(FaceUp(1, zone) && Defence(1, zone));
    EXPECT_EQ(Life(1), kStartLifePoints - 1000);
    EXPECT_EQ(Deck(1), 0) << "drawn";
    EXPECT_EQ(Hand(1), 0);
    EXPECT_EQ(Duel().ZoneCardType(1, BystanderZone(1, kAttackerId)), kStone);
    ExpectBystanderStats(1, kAttackerId, 1400, 1300, 0);
    ReExpectEquip(1, kEquipSpellId, false, 9);
    ExpectBystanderStats(1, kDefenderId, 1700, 1000, 0);
    ExpectBystanderStats(1, kTokenId, 450, 500, 0);
}

constexpr const char* k762Words = "while it stays face up there every monster on their side is a Stone monster";

// The opponent's holder of `type` carries their `equip` (atk/def while equipped); 762 comes to
// their side.
Row ReMadeStone(const char* name, uint16_t equip, const char* words, int type, bool stays, int atk, int def,
                LaterCheck later = {})
{
    Row r = ReRow(
        name, equip, words,
        [=](ScenarioSetup& b) {
            ReFlip762(b);
            ReHolderWith(b, 1, type, kSun, equip);
        },
        {}, ReFlip762Start,
        [=](EffectScenario&, const ScenarioResult&) {
            Re762Arrived();
            EXPECT_EQ(Duel().ZoneCardType(1, 0), kStone);
            ReExpectEquip(1, equip, stays);
            ReExpectStats(1, 0, stays ? atk : kReHolderStat, stays ? def : kReHolderStat);
        },
        std::move(later));
    r.computer = 1;
    return Leaving(kDeckCards, "762 must be the only card of the opponent's deck, so that their next draw is it", r);
}

// ---------------------------------------------------------------- 1448 names another attribute

// The player's Sage holder of `attribute` carries `equip`; 1448 from the hand names `named`.
Row ReAttributeNamed(uint16_t equip, const char* words, int attribute, int named)
{
    const uint16_t bit = static_cast<uint16_t>(1u << (named - 1));
    return ReRow(
        "1448 names another attribute: the equip goes", equip, words,
        [=](ScenarioSetup& b) {
            ReHolderWith(b, 0, kSage, attribute, equip);
            WithDataCard(b, 1448).Put(InPile(0, kPileHand, 1448));
        },
        {.popupAnswers = {bit, bit}, .picks = {{named - 1}}, .pointer = PointAt(0, 0)}, ReUsing(1448, kPileHand),
        [=](EffectScenario&, const ScenarioResult&) {
            EXPECT_EQ(Hand(0), 0);
            EXPECT_EQ(IdAt(0, kReChangerZone), 1448);
            EXPECT_EQ(Duel().MonsterAttribute(0, 0), named);
            ReExpectEquip(0, equip, false);
            ReExpectStats(0, 0, kReHolderStat, kReHolderStat);
        });
}

// ---------------------------------------------------------------- 1027 takes the monster

// The opponent's monster in zone 0 carrying their equip, taken by the player's 1027 for the turn:
// it stands in the player's first free monster zone.
Row ReTaken(const char* name, uint16_t equip, const char* words, std::function<void(ScenarioSetup&)> board,
            std::function<void(EffectScenario&, const ScenarioResult&)> check, LaterCheck later)
{
    return ReRow(
        name, equip, words,
        [board = std::move(board)](ScenarioSetup& b) {
            board(b);
            WithDataCard(b, 1027).Put(InPile(0, kPileHand, 1027));
        },
        {.pointer = {Point(1, kPileMonster, 0)}}, ReUsing(1027, kPileHand),
        [check = std::move(check)](EffectScenario& s, const ScenarioResult& r) {
            EXPECT_EQ(InGraveyard(0, 1027), 1);
            EXPECT_EQ(Hand(0), 0);
            EXPECT_TRUE(Empty(1, 0)) << "taken";
            check(s, r);
        },
        std::move(later));
}

// The taken monster `id` back in the opponent's zone 0 at the end of the turn, at atk/def.
LaterCheck ReBackAtTheEnd(uint16_t id, int atk, int def)
{
    return [=](Later when) {
        if (when != Later::EndOfTurn)
            return;
        EXPECT_EQ(IdAt(0, 0), 0);
        EXPECT_EQ(IdAt(1, 0), id) << "back to the opponent";
        ReExpectStats(1, 0, atk, def);
    };
}

// The opponent's `equip` on their own monster of yours: taken, the monster no longer fits and the
// equip goes; the monster comes back without it.
Row ReYoursTaken(uint16_t equip, const char* words)
{
    return ReTaken(
        "the opponent's monster carrying it taken by 1027: it goes", equip, words,
        [=](ScenarioSetup& b) { ReHolderWith(b, 1, kSage, kSun, equip); },
        [=](EffectScenario&, const ScenarioResult&) {
            EXPECT_EQ(IdAt(0, 0), kReHolder) << "the player holds it";
            ReExpectEquip(1, equip, false);
            ReExpectStats(0, 0, kReHolderStat, kReHolderStat);
        },
        ReBackAtTheEnd(kReHolder, kReHolderStat, kReHolderStat));
}

// ---------------------------------------------------------------- 1072 turns the monster face down

// The player's 1072 from the hand (two plain cards discarded) turns the face-up monster at
// (side, zone) face down.
HumanScript ReFaceDownScript(int side, int zone) { return {.pointer = PointAt(side, zone), .discard = OnHand(0, 0)}; }

void ReTwoDiscards(ScenarioSetup& b)
{
    WithDataCard(b, 1072).Put(InPile(0, kPileHand, 1072));
    b.Put(InPile(0, kPileHand, kPlainSpell)).Put(InPile(0, kPileHand, kPlainTrap));
}

void ReDiscarded()
{
    EXPECT_EQ(Hand(0), 0);
    EXPECT_EQ(InGraveyard(0, 1072), 1);
    EXPECT_EQ(InGraveyard(0, kPlainSpell) + InGraveyard(0, kPlainTrap), 2) << "the two discards it costs";
}

Row ReFaceDown(const char* name, uint16_t card, const char* words, int side, int zone,
               std::function<void(ScenarioSetup&)> board,
               std::function<void(EffectScenario&, const ScenarioResult&)> check, LaterCheck later = {})
{
    return ReRow(
        name, card, words,
        [board = std::move(board)](ScenarioSetup& b) {
            board(b);
            ReTwoDiscards(b);
        },
        ReFaceDownScript(side, zone), ReUsing(1072, kPileHand),
        [=](EffectScenario& s, const ScenarioResult& r) {
            ReDiscarded();
            EXPECT_FALSE(FaceUp(side, zone)) << "turned face down";
            check(s, r);
        },
        std::move(later));
}

// ---------------------------------------------------------------- the rows

constexpr const char* kReGoes =
    "goes to the graveyard when that monster leaves the field, is turned face down or no longer fits what this card "
    "may be equipped to, not counting what this card itself changes.";
// The sentence every monster card standing as an equip, and 1242, carries.
constexpr const char* kReStandingGoes = "Standing as an equip, it goes to the graveyard when the monster it equips "
                                        "leaves the field (a return to the hand too) or is turned face down.";
// The sentence of the cards that take control by an equip.
constexpr const char* kReTakenStays =
    "If the monster it gave to another player's control is turned face down, this card is destroyed, but that player "
    "keeps the monster.";

std::vector<Row> ReTypeRows()
{
    std::vector<Row> rows;
    // Each type equip on a monster of its type, 1145 naming another type (Stone, or Knight for the
    // Stone equips): it goes.
    struct TypeEquip {
        uint16_t equip;
        const char* words;
        int type;
        int atk, def;
    };
    const TypeEquip typeEquips[] = {
        {302,
         "Equip it to a face-up Wyrm monster...Should the monster's type change so that it no longer fits, this card "
         "goes to the graveyard.",
         3, 1300, 1300},
        {304,
         "Equip it to a face-up Stone monster...Should the monster's type change so that it no longer fits, this card "
         "goes to the graveyard.",
         kStone, 1300, 1300},
        {305,
         "Equip it to a face-up Stone monster...Should the monster's type change so that it no longer fits, this card "
         "goes to the graveyard.",
         kStone, 1700, 1000},
        {307,
         "Equip it to a face-up Wing monster...Should the monster's type change so that it no longer fits, this card "
         "goes to the graveyard.",
         11, 1300, 1300},
        {309,
         "Equip it to a face-up Swarm monster...Should the monster's type change so that it no longer fits, this card "
         "goes to the graveyard.",
         13, 1300, 1300},
        {311,
         "Equip it to a face-up Deep monster...Should the monster's type change so that it no longer fits, this card "
         "goes to the graveyard.",
         17, 1300, 1300},
        {314,
         "Equip it to a face-up Knight monster...Should the monster's type change so that it no longer fits, this card "
         "goes to the graveyard.",
         kKnight, 1300, 1300},
        {315,
         "Equip it to a face-up Tusk monster...Should the monster's type change so that it no longer fits, this card "
         "goes to the graveyard.",
         19, 1300, 1300},
        {318,
         "Equip it to a face-up Bloom monster...Should the monster's type change so that it no longer fits, this card "
         "goes to the graveyard.",
         kBloom, 1300, 1300},
        {321,
         "Equip it to a face-up Sage monster...Should the monster's type change so that it no longer fits, this card "
         "goes to the graveyard.",
         kSage, 1300, 1300},
        {322,
         "Equip it to a face-up Scale monster...Should the monster's type change so that it no longer fits, this card "
         "goes to the graveyard.",
         18, 1300, 1300},
        {324,
         "Equip it to a face-up Engine monster...Should the monster's type change so that it no longer fits, this card "
         "goes to the graveyard.",
         kEngine, 1300, 1300},
        {325,
         "Equip it to a face-up Ember monster...Should the monster's type change so that it no longer fits, this card "
         "goes to the graveyard.",
         9, 1300, 1300},
        {326,
         "Equip it to a face-up Fin monster...Should the monster's type change so that it no longer fits, this card "
         "goes to the graveyard.",
         16, 1300, 1300},
        {327,
         "Equip it to a face-up Storm monster...Should the monster's type change so that it no longer fits, this card "
         "goes to the graveyard.",
         14, 1300, 1300},
        {300,
         "Equip it to a face-up Husk monster...Should the monster's type change so that it no longer fits, this card "
         "goes to the graveyard.",
         kHusk, 1300, 1300},
        {1182,
         "Equip it to a face-up Husk monster...Should the monster's type change so that it no longer fits, this card "
         "goes to the graveyard.",
         kHusk, 1700, 1000},
        {1422,
         "Equip it to a face-up Husk monster...Should the monster's type change so that it no longer fits, this card "
         "goes to the graveyard.",
         kHusk, 1800, 1000},
        {1550,
         "Equip it to a face-up Husk monster...Should the monster's type change so that it no longer fits, this card "
         "goes to the graveyard.",
         kHusk, 1500, 1500},
    };
    for (const TypeEquip& t : typeEquips) {
        const int other = t.type == kStone ? kKnight : kStone;
        rows.push_back(ReTypeNamed("1145 names another type: the equip goes", t.equip, t.words, t.type, other, false,
                                   t.atk, t.def));
    }
    // 962 asks ATK or DEF as it is used: on the board it stands with neither chosen.
    rows.push_back(ReTypeNamed("1145 names another type: the equip goes", 962,
                               "Equip it to a face-up Engine monster...Should the monster's type change so that it no "
                               "longer fits, this card goes to the graveyard.",
                               kEngine, kStone, false, kReHolderStat, kReHolderStat));
    // The edge: 1145 names the type the equip asks for (the monster's own): it stays.
    rows.push_back(ReTypeNamed("1145 names its own type: the equip stays", 318,
                               "Equip it to a face-up Bloom monster...Should the monster's type change so that it no "
                               "longer fits, this card goes to the graveyard.",
                               kBloom, kBloom, true, 1300, 1300));
    // A monster of another type made the equip's type: it fits and stays (the Wyrm monster under
    // 1145 naming Engine keeps nothing it had, and 324 on the opponent's Engine 226 stays).
    rows.push_back(ReTypeNamed("1145 names Engine: the Engine equip on its Engine monster stays", 324,
                               "Equip it to a face-up Engine monster...Should the monster's type change so that it no "
                               "longer fits, this card goes to the graveyard.",
                               kEngine, kEngine, true, 1300, 1300));
    // Not of a type: 1046 and 1047 on a Sage monster, 1145 naming Engine: they go; naming Stone (another
    // type that still is not Engine): they stay.
    rows.push_back(ReTypeNamed("1145 names Engine: it goes", 1046,
                               "Equip it to a face-up monster that is not of the "
                               "Engine type.",
                               kSage, kEngine, false, kReHolderStat, kReHolderStat));
    rows.push_back(ReTypeNamed("1145 names Engine: it goes", 1047,
                               "Equip it to a face-up monster that is not of the "
                               "Engine type.",
                               kSage, kEngine, false, kReHolderStat, kReHolderStat));
    rows.push_back(ReTypeNamed(
        "1145 names Stone, still not Engine: it stays and counts", 1046,
        "Equip it to a face-up monster that is not of the Engine type. This card gets a counter in each of your "
        "standby phases; the monster loses 300 ATK for each. Should the monster's type change so that it no longer "
        "fits, this "
        "card goes to the graveyard.",
        kSage, kStone, true, kReHolderStat, kReHolderStat, [](Later when) {
            if (when == Later::YourNextTurn)
                EXPECT_EQ(Atk(0, 0), kReHolderStat - 300) << "a counter in the player's standby phase";
        }));
    rows.push_back(ReTypeNamed("1145 names Stone, still not Engine: it stays", 1047,
                               "Equip it to a face-up monster that is not of the Engine type...Should the monster's "
                               "type change so that it no longer fits, this card goes to the graveyard.",
                               kSage, kStone, true, kReHolderStat, kReHolderStat));
    // 1145's own words, on the bystanders alone: the opponent's Engine 226 made Stone loses its 324.
    rows.push_back(ReRow(
        "1145 names Stone: the opponent's Engine equip 324 goes", 1145, k1145Words,
        [](ScenarioSetup& b) { b.Put(SetAt(0, kReChangerZone, 1145)); },
        {.popupAnswers = {static_cast<uint16_t>(kStone - 1)}}, ReUsing(1145, kReChangerZone),
        [](EffectScenario&, const ScenarioResult&) {
            EXPECT_EQ(IdAt(0, kReChangerZone), 1145);
            EXPECT_TRUE(FaceUp(0, kReChangerZone));
            ReBystandersOfType(kStone);
        }));
    // 1550 alone on a Husk monster: the monster becomes a Knight, which no longer fits "a face-up Husk
    // monster", and 1550 stays: the rules leave out an equip's own change, as its words say.
    rows.push_back(ReRow(
        "its own change to Knight: it stays, its own change not counting", 1550,
        "goes to the graveyard when that monster leaves the field, is turned face down or no longer "
        "fits what this card may be equipped to, not counting what this card itself changes...The monster becomes a "
        "Knight monster while it stays "
        "equipped. Should the monster's type change so that it no longer fits, this card goes to the "
        "graveyard.",
        [](ScenarioSetup& b) {
            ReHolderWith(b, 0, kHusk, kSun, 0);
            WithDataCard(b, 1550).Put(InPile(0, kPileHand, 1550));
        },
        {.pointer = PointAt(0, 0)}, ReUsing(1550, kPileHand),
        [](EffectScenario&, const ScenarioResult&) {
            EXPECT_EQ(Hand(0), 0);
            EXPECT_EQ(IdAt(0, kReChangerZone), 1550) << "1550 stays";
            EXPECT_EQ(InGraveyard(0, 1550), 0);
            EXPECT_EQ(Duel().ZoneCardType(0, 0), kKnight) << "no longer a Husk monster";
            ReExpectStats(0, 0, kReHolderStat + 500, kReHolderStat + 500);
        }));
    // 1550 makes its own Husk monster a Knight, and the other Husk equips on it go.
    rows.push_back(ReHuskMadeKnight(300, "Equip it to a face-up Husk monster...Should the monster's type change so "
                                         "that it no longer fits, this card goes to the graveyard."));
    rows.push_back(ReHuskMadeKnight(1182, "Equip it to a face-up Husk monster...Should the monster's type change so "
                                          "that it no longer fits, this card goes to the graveyard."));
    rows.push_back(ReHuskMadeKnight(1422, "Equip it to a face-up Husk monster...Should the monster's type change so "
                                          "that it no longer fits, this card goes to the graveyard."));
    rows.push_back(ReRow(
        "314 on the monster 1550 made a Knight goes once 1550 leaves", 314,
        "Equip it to a face-up Knight monster...Should the monster's type change so that it no longer fits, this card "
        "goes to the graveyard.",
        [](ScenarioSetup& b) {
            ReHolderWith(b, 0, kHusk, kSun, 0);
            WithDataCard(b, 1550).Put(InPile(0, kPileHand, 1550));
            WithDataCard(b, 314).Put(InPile(0, kPileHand, 314));
        },
        {.pointer = PointAt(0, 0)}, Re1550Then314, Re314AfterKnight));
    // 762 on the opponent's side: their monsters are Stone.
    rows.push_back(ReMadeStone("762 makes its monster Stone: the Wyrm equip goes", 302,
                               "Equip it to a face-up Wyrm monster...Should the monster's type change so that it no "
                               "longer fits, this card goes to the graveyard.",
                               3, false, 0, 0));
    rows.push_back(ReMadeStone("762 makes its monster Stone: the Husk equip goes", 1550,
                               "Equip it to a face-up Husk monster...Should the monster's type change so that it no "
                               "longer fits, this card goes to the graveyard.",
                               kHusk, false, 0, 0));
    rows.push_back(ReMadeStone("762 keeps its Stone monster Stone: the Stone equip stays", 304,
                               "Equip it to a face-up Stone monster...Should the monster's type change so that it no "
                               "longer fits, this card goes to the graveyard.",
                               kStone, true, 1300, 1300));
    rows.push_back(ReMadeStone("762 makes its Sage monster Stone, still not Engine: it stays", 1047,
                               "Equip it to a face-up monster that is not of the Engine type...Should the monster's "
                               "type change so that it no longer fits, this card goes to the graveyard.",
                               kSage, true, kReHolderStat, kReHolderStat));
    return rows;
}

std::vector<Row> ReAttributeRows()
{
    std::vector<Row> rows;
    struct AttributeEquip {
        uint16_t equip;
        const char* words;
        int attribute;
    };
    const AttributeEquip attributeEquips[] = {
        {301,
         "Equip it to a face-up Moon monster...Should the monster's attribute change so that it no longer fits, this "
         "card goes to the graveyard.",
         2},
        {306,
         "Equip it to a face-up Sun monster...Should the monster's attribute change so that it no longer fits, this "
         "card goes to the graveyard.",
         1},
        {308,
         "Equip it to a face-up Soil monster...Should the monster's attribute change so that it no longer fits, this "
         "card goes to the graveyard.",
         3},
        {323,
         "Equip it to a face-up Flame monster...Should the monster's attribute change so that it no longer fits, this "
         "card goes to the graveyard.",
         5},
        {653,
         "Equip it to a face-up Rain monster...Should the monster's attribute change so that it no longer fits, this "
         "card goes to the graveyard.",
         4},
        {667,
         "Equip it to a face-up Sun monster...Should the monster's attribute change so that it no longer fits, this "
         "card goes to the graveyard.",
         1},
        {1012,
         "Equip it to a face-up Rain monster...Should the monster's attribute change so that it no longer fits, this "
         "card goes to the graveyard.",
         4},
        {1013,
         "Equip it to a face-up Gale monster...Should the monster's attribute change so that it no longer fits, this "
         "card goes to the graveyard.",
         6},
    };
    for (const AttributeEquip& a : attributeEquips)
        rows.push_back(ReAttributeNamed(a.equip, a.words, a.attribute, a.attribute % 6 + 1));
    // The edges: an attribute named on a monster whose equip asks a type or one named monster.
    rows.push_back(ReRow(
        "1448 names another attribute on its Knight 61: 316 stays", 316,
        "Equip it to a face-up {61}, {62} or {1249}: the monster gains 500 ATK while it stays equipped.",
        [](ScenarioSetup& b) {
            ReNamedWith(b, 0, 61, 316);
            WithDataCard(b, 1448).Put(InPile(0, kPileHand, 1448));
        },
        {.popupAnswers = {1, 1}, .picks = {{0}}, .pointer = PointAt(0, 0)}, ReUsing(1448, kPileHand),
        [](EffectScenario&, const ScenarioResult&) {
            EXPECT_EQ(Hand(0), 0);
            EXPECT_EQ(IdAt(0, kReChangerZone), 1448);
            EXPECT_EQ(Duel().MonsterAttribute(0, 0), kSun);
            ReExpectEquip(0, 316, true);
            ReExpectStats(0, 0, 1600, 400);
        }));
    rows.push_back(ReRow(
        "1448 names another attribute on its Engine monster: 324 stays", 324,
        "Equip it to a face-up Engine monster...Should the monster's type change so that it no longer fits, this card "
        "goes to the graveyard.",
        [](ScenarioSetup& b) {
            ReHolderWith(b, 0, kEngine, kRain, 324);
            WithDataCard(b, 1448).Put(InPile(0, kPileHand, 1448));
        },
        {.popupAnswers = {1, 1}, .picks = {{0}}, .pointer = PointAt(0, 0)}, ReUsing(1448, kPileHand),
        [](EffectScenario&, const ScenarioResult&) {
            EXPECT_EQ(Hand(0), 0);
            EXPECT_EQ(IdAt(0, kReChangerZone), 1448);
            EXPECT_EQ(Duel().MonsterAttribute(0, 0), kSun);
            ReExpectEquip(0, 324, true);
            ReExpectStats(0, 0, 1300, 1300);
        }));
    return rows;
}

std::vector<Row> ReControlRows()
{
    std::vector<Row> rows;
    rows.push_back(ReYoursTaken(
        1058, "Equip it to a face-up monster of yours...Should control of the monster change, this card goes "
              "to the graveyard."));
    rows.push_back(ReYoursTaken(650, "equips itself to your face-up monster...Should control of the monster change, "
                                     "this card goes to the graveyard."));
    // The edges: equips that ask a type, an attribute or one named monster keep the monster taken,
    // and still carry it when it comes back.
    rows.push_back(ReRow(
        "the opponent's 226 carrying it taken by 1027: it stays, and comes back with it", 324,
        "Equip it to a face-up Engine monster...Should the monster's type change so that it no longer fits, this card "
        "goes to the graveyard.",
        [](ScenarioSetup& b) { WithDataCard(b, 1027).Put(InPile(0, kPileHand, 1027)); },
        {.pointer = {Point(1, kPileMonster, 4)}}, ReUsing(1027, kPileHand),
        [](EffectScenario&, const ScenarioResult&) {
            EXPECT_EQ(InGraveyard(0, 1027), 1);
            EXPECT_EQ(Hand(0), 0);
            EXPECT_TRUE(Empty(1, 4)) << "taken";
            EXPECT_EQ(IdAt(0, 0), Bystanders::kAttackerId);
            ReExpectEquip(1, 324, true, 9);
            ReExpectStats(0, 0, 1700, 1600);
        },
        [](Later when) {
            if (when != Later::EndOfTurn)
                return;
            EXPECT_EQ(IdAt(0, 0), 0);
            EXPECT_EQ(ZoneOf(1, Bystanders::kAttackerId), 0) << "back to the opponent, in their first free zone";
            ReExpectStats(1, 0, 1700, 1600);
            ReExpectEquip(1, 324, true, 9);
        }));
    rows.push_back(ReTaken(
        "the opponent's Rain monster carrying it taken by 1027: it stays", 653,
        "Equip it to a face-up Rain monster...Should the monster's attribute change so that it no longer fits, this "
        "card goes to the graveyard.",
        [](ScenarioSetup& b) { ReHolderWith(b, 1, kSage, kRain, 653); },
        [](EffectScenario&, const ScenarioResult&) {
            EXPECT_EQ(IdAt(0, 0), kReHolder);
            ReExpectEquip(1, 653, true);
            ReExpectStats(0, 0, 1700, 1000);
        },
        ReBackAtTheEnd(kReHolder, 1700, 1000)));
    rows.push_back(ReTaken(
        "the opponent's 365 carrying it taken by 1027: it stays", 651, "Equip it to a face-up {365}.",
        [](ScenarioSetup& b) { ReNamedWith(b, 1, 365, 651); },
        [](EffectScenario&, const ScenarioResult&) {
            EXPECT_EQ(IdAt(0, 0), 365);
            ReExpectEquip(1, 651, true);
        },
        ReBackAtTheEnd(365, 1050, 800)));
    return rows;
}

// ---------------------------------------------------------------- what goes with a monster turned face down

// A monster card of side 0 standing in its spell and trap zone 6 as the equip of the opponent's
// Sage holder in their zone 0, as 1170 and 735 stand once an attack turned them face up.
void ReEquipMonsterOnTheirs(ScenarioSetup& b, uint16_t card)
{
    ReHolderWith(b, 1, kSage, kSun, 0);
    WithDataCard(b, card).Put({.side = 0, .place = kReEquipZone, .id = card});
    b.Modifier({.side = 1, .zone = 0, .sourceSide = 0, .sourceZone = kReEquipZone, .kind = 1});
}

// The opponent's standby phase comes with 1170 standing: its player gains half the ATK.
void Re1170Gains(Later when)
{
    if (when == Later::NextTurn)
        EXPECT_EQ(Life(0), kStartLifePoints + kReHolderStat / 2) << "half the ATK of the monster it equips";
}

// The monster 1170 equipped has gone, and 1170 with it.
void Re1170Gone(EffectScenario&, const ScenarioResult&)
{
    EXPECT_TRUE(Empty(0, kReEquipZone)) << "1170 leaves the field";
    EXPECT_EQ(InGraveyard(0, 1170), 1);
}

constexpr const char* k1170Words =
    "Moves this monster into one of your spell and trap zones and equips it to the attacking monster (with none of "
    "yours free, this monster is destroyed instead); no battle damage. In each of your opponent's standby phases, you "
    "gain life points equal to half the ATK of the monster it equips.";

ScenarioResult ReStandStill(EffectScenario& s)
{
    return s.Run([] { return 1; }, 10);
}

// The player's 1068 takes the opponent's Sage holder; then the player's 1072 turns it face down: 1068
// goes, the monster stays with the player.
ScenarioResult Re1068Then1072(EffectScenario& s)
{
    ReUse(s, 1068, kPileHand);
    EXPECT_EQ(IdAt(0, 0), kReHolder) << "taken";
    EXPECT_EQ(IdAt(0, kReChangerZone), 1068);
    return ReUse(s, 1072, kPileHand);
}

// The opponent, in their main phase, uses 1027 on the player's 277 carrying 71.
ScenarioResult ReTheyTake277(EffectScenario& s)
{
    const ScenarioResult used = s.Activate({.side = 1, .place = kPileHand}, 3000);
    EXPECT_TRUE(used.legal && used.settled) << used.dump;
    return s.Run(ReStateChecks);
}

std::vector<Row> ReAttachedRows()
{
    using namespace Bystanders;
    std::vector<Row> rows;
    rows.push_back(ReFaceDown(
        "its 277 turned face down by 1072: it goes", 71, kReStandingGoes, 0, 4, [](ScenarioSetup&) {},
        [](EffectScenario&, const ScenarioResult&) {
            EXPECT_TRUE(Empty(0, 9)) << "71 leaves the field";
            EXPECT_EQ(InGraveyard(0, kEquipMonsterId), 1);
            ReExpectStats(0, 4, 2050, 1600);
        }));
    rows.push_back(ReFaceDown(
        "its 61 turned face down by 1072: it goes", 316, kReGoes, 0, 0,
        [](ScenarioSetup& b) { ReNamedWith(b, 0, 61, 316); },
        [](EffectScenario&, const ScenarioResult&) {
            ReExpectEquip(0, 316, false);
            ReExpectStats(0, 0, 1100, 400);
        }));
    rows.push_back(ReFaceDown(
        "its monster turned face down by 1072: it goes, no standby gain", 1170, kReStandingGoes, 1, 0,
        [](ScenarioSetup& b) { ReEquipMonsterOnTheirs(b, 1170); }, Re1170Gone));
    rows.push_back(ReFaceDown(
        "its monster turned face down by 1072: it goes, nothing destroyed later", 735, kReStandingGoes, 1, 0,
        [](ScenarioSetup& b) { ReEquipMonsterOnTheirs(b, 735); },
        [](EffectScenario&, const ScenarioResult&) {
            EXPECT_TRUE(Empty(0, kReEquipZone)) << "735 leaves the field";
            EXPECT_EQ(InGraveyard(0, 735), 1);
        }));
    rows.push_back(ReFaceDown(
        "its monster turned face down by 1072: it goes, not equipped again when declined", 1242, kReStandingGoes, 0, 0,
        [](ScenarioSetup& b) { ReHolderWith(b, 0, kSage, kSun, 1242); },
        [](EffectScenario&, const ScenarioResult&) {
            ReExpectEquip(0, 1242, false);
            ReExpectStats(0, 0, kReHolderStat, kReHolderStat);
        }));
    rows.push_back(ReFaceDown(
        "1327 turned face down by 1072: the monster it equips goes", 1327,
        "into a free one of your spell and trap zones (with none free, it stays in the graveyard), equipped to it: "
        "this monster gains 200 ATK while it stays equipped. When this monster leaves the field or is turned face "
        "down, the monster equipped to it goes to the graveyard.",
        0, 0,
        [](ScenarioSetup& b) {
            WithDataCard(b, 1327).Put(MonsterAt(0, 0, 1327));
            b.Put({.side = 0, .place = kReEquipZone, .id = kPlain2});
            b.Modifier({.side = 0, .zone = 0, .sourceSide = 0, .sourceZone = kReEquipZone, .kind = 1});
        },
        [](EffectScenario&, const ScenarioResult&) {
            EXPECT_TRUE(Empty(0, kReEquipZone));
            EXPECT_EQ(InGraveyard(0, kPlain2), 1) << "the monster it equipped";
            ReExpectStats(0, 0, 1300, 1000);
        }));
    // 1170 left alone: the opponent's standby phase gives its player half the ATK.
    rows.push_back(ReRow(
        "standing on the opponent's monster: half its ATK in their standby phase", 1170, k1170Words,
        [](ScenarioSetup& b) { ReEquipMonsterOnTheirs(b, 1170); }, {}, ReStandStill,
        [](EffectScenario&, const ScenarioResult&) {}, Re1170Gains));
    rows.push_back(ReRow(
        "its monster sent to the graveyard: it goes, no standby gain", 1170, kReStandingGoes,
        [](ScenarioSetup& b) { ReEquipMonsterOnTheirs(b, 1170); }, {},
        [](EffectScenario& s) { return SentByAnother(s, 1, 0, 0, BystanderZone(0, kContinuousSpellId)); },
        [](EffectScenario& s, const ScenarioResult& r) {
            EXPECT_TRUE(Empty(1, 0));
            EXPECT_EQ(InGraveyard(1, kReHolder), 1);
            Re1170Gone(s, r);
        }));
    Row toHand = ReRow(
        "its monster returned to the hand by 601: it goes, no standby gain", 1170, kReStandingGoes,
        [](ScenarioSetup& b) {
            ReEquipMonsterOnTheirs(b, 1170);
            WithDataCard(b, 601).Put(MonsterAt(0, 1, 601, false, true));
        },
        {.popupAnswers = {1, 0, 0}, .pointer = Cycle({Point(1, kPileMonster, 0)})},
        [](EffectScenario& s) {
            // 601 set in zone 1: flip summoned as the menu offers it.
            Duel().Slot(0, 1).flags &= ~kZonePositionLocked;
            EXPECT_NE(MenuOffer(s.Index(601), 1) & 1u << kActionFlipSummon, 0);
            s.Run(
                [] {
                    DuelEvent::BeginFieldTarget(0, 1);
                    return 1;
                },
                3000);
            return s.Run(ReStateChecks);
        },
        [](EffectScenario& s, const ScenarioResult& r) {
            EXPECT_TRUE(FaceUp(0, 1)) << "601 flip summoned";
            Seen(Field::Offers, 0, 1);
            EXPECT_TRUE(Empty(1, 0));
            EXPECT_EQ(InHand(1, kReHolder), 1) << "the monster back in its owner's hand";
            Re1170Gone(s, r);
        });
    rows.push_back(toHand);
    // 1068 takes the opponent's monster: the monster is now the player's, which no longer fits "a
    // face-up monster of your opponent", and 1068 stays: the control it takes is its own change.
    rows.push_back(ReRow(
        "takes the monster: it stays, the control it takes not counting", 1068,
        "goes to the graveyard when that monster leaves the field, is turned face down or no longer "
        "fits what this card may be equipped to, not counting what this card itself changes...Equip it to a face-up "
        "monster of your opponent to "
        "take control of that monster while it stays equipped;",
        [](ScenarioSetup& b) {
            ReHolderWith(b, 1, kSage, kSun, 0);
            WithDataCard(b, 1068).Put(InPile(0, kPileHand, 1068));
        },
        {.pointer = {Point(1, kPileMonster, 0)}}, ReUsing(1068, kPileHand),
        [](EffectScenario&, const ScenarioResult&) {
            EXPECT_EQ(Hand(0), 0);
            EXPECT_EQ(IdAt(0, kReChangerZone), 1068) << "1068 stays";
            EXPECT_TRUE(Empty(1, 0));
            EXPECT_EQ(IdAt(0, 0), kReHolder) << "the player holds it";
        },
        [](Later when) {
            EXPECT_EQ(IdAt(0, 0), kReHolder) << "still the player's " << NameOf(when);
            if (when == Later::NextTurn)
                EXPECT_EQ(Life(1), kStartLifePoints + 1000) << "the opponent's standby gain";
        }));
    // 1068 keeps the monster it took; turned face down, the monster stays taken and 1068 goes.
    rows.push_back(ReRow(
        "its monster turned face down by 1072: it goes, the monster stays taken", 1068, kReTakenStays,
        [](ScenarioSetup& b) {
            ReHolderWith(b, 1, kSage, kSun, 0);
            WithDataCard(b, 1068).Put(InPile(0, kPileHand, 1068));
            ReTwoDiscards(b);
        },
        {.pointer = Cycle({Point(1, kPileMonster, 0), Point(0, kPileMonster, 0)}), .discard = OnHand(0, 0)},
        Re1068Then1072,
        [](EffectScenario&, const ScenarioResult&) {
            ReDiscarded();
            EXPECT_EQ(InGraveyard(0, 1068), 1) << "1068 goes";
            EXPECT_TRUE(Empty(1, 0));
            EXPECT_EQ(IdAt(0, 0), kReHolder) << "the monster stays with the player";
            EXPECT_FALSE(FaceUp(0, 0));
        },
        [](Later when) { EXPECT_EQ(IdAt(0, 0), kReHolder) << "still the player's " << NameOf(when); }));
    // 1351 tolerates no equip.
    rows.push_back(ReRow(
        "1046 equipped to it is destroyed at once", 1351, "A card equipped to it is destroyed.",
        [](ScenarioSetup& b) {
            WithDataCard(b, 1351).Put(MonsterAt(0, 0, 1351));
            WithDataCard(b, 1046).Put(InPile(0, kPileHand, 1046));
        },
        {.pointer = PointAt(0, 0)}, ReUsing(1046, kPileHand),
        [](EffectScenario&, const ScenarioResult&) {
            EXPECT_EQ(Hand(0), 0);
            EXPECT_EQ(InGraveyard(0, 1046), 1) << "destroyed";
            EXPECT_EQ(ZonesHolding(0, 1046), 0);
            ReExpectStats(0, 0, 800, 1100);
        }));
    // 71's rule (277 of yours) is checked only as it is equipped: the opponent takes 277 with 1027.
    Row taken277 = ReRow(
        "its 277 taken by the opponent's 1027", 71, "The {277} must be yours and carry no other {71}",
        [](ScenarioSetup& b) {
            b.Turn(1, 2);
            WithDataCard(b, 1027).Put(InPile(1, kPileHand, 1027));
        },
        {}, ReTheyTake277,
        [](EffectScenario&, const ScenarioResult&) {
            EXPECT_EQ(Hand(1), 0);
            EXPECT_EQ(InGraveyard(1, 1027), 1);
            EXPECT_TRUE(Empty(0, 4)) << "277 taken";
            EXPECT_EQ(IdAt(1, 0), kEquipHolderId);
            EXPECT_EQ(IdAt(0, 9), kEquipMonsterId) << "71 stays, equipping the opponent's 277";
            EXPECT_EQ(Duel().FindLinkingZone(0, 9), ZoneKey(1, 0)) << "71 still equips 277";
            ReExpectStats(1, 0, 0, 2000);
        },
        [](Later when) {
            // 71 counts its own player's end phases only: none in the opponent's, one in the player's.
            EXPECT_EQ(SlotCounter(Duel().Slot(0, 9).state), when == Later::YourNextTurn ? 1 : 0) << NameOf(when);
            if (when != Later::EndOfTurn)
                return;
            EXPECT_EQ(IdAt(0, 0), kEquipHolderId) << "277 back, in the player's first free zone";
            EXPECT_TRUE(Empty(1, 0));
            EXPECT_EQ(IdAt(0, 9), kEquipMonsterId) << "71 still equipping it";
            ReExpectStats(0, 0, 0, 2000);
        });
    taken277.computer = 1;
    rows.push_back(
        Leaving(kFaceDown, "277 must be the only monster of the player's that the opponent's 1027 can take", taken277));
    return rows;
}

// ---------------------------------------------------------------- the changing card leaves; named monsters; holders

// The player's Sun holder, 1448 from the hand naming Rain, then 653 (a Rain equip) from the hand;
// then the opponent's card sends 1448 to the graveyard: the monster is Sun again and 653 goes.
ScenarioResult Re1448Then653(EffectScenario& s)
{
    ReUse(s, 1448, kPileHand);
    EXPECT_EQ(Duel().MonsterAttribute(0, 0), kRain) << "Rain named";
    return ReUse(s, 653, kPileHand);
}

void Re653AfterRain(EffectScenario& s, const ScenarioResult&)
{
    EXPECT_EQ(Hand(0), 0);
    EXPECT_EQ(IdAt(0, kReChangerZone), 1448);
    EXPECT_EQ(IdAt(0, kReEquipZone), 653) << "653 takes the monster 1448 made Rain";
    ReExpectStats(0, 0, kReHolderStat + 700, kReHolderStat);
    SentByAnother(s, 0, kReChangerZone, 1, BystanderZone(1, Bystanders::kAttackerId));
    ASSERT_TRUE(s.Run(ReStateChecks).settled);
    EXPECT_EQ(InGraveyard(0, 1448), 1);
    EXPECT_EQ(Duel().MonsterAttribute(0, 0), kSun) << "Sun again";
    ReExpectEquip(0, 653, false);
    ReExpectStats(0, 0, kReHolderStat, kReHolderStat);
}

// A named monster of the player carrying its named equip; the player's 1145 names `named`: the
// equip's rule names the monster, not a type, and it stays.
Row ReNamedUnderType(uint16_t equip, const char* words, uint16_t monster, int named, int atk, int def)
{
    return ReRow(
        "1145 names another type for its named monster: it stays", equip, words,
        [=](ScenarioSetup& b) {
            ReNamedWith(b, 0, monster, equip);
            WithDataCard(b, 1145).Put(SetAt(0, kReChangerZone, 1145));
        },
        {.popupAnswers = {static_cast<uint16_t>(named - 1)}}, ReUsing(1145, kReChangerZone),
        [=](EffectScenario&, const ScenarioResult&) {
            EXPECT_EQ(IdAt(0, kReChangerZone), 1145);
            EXPECT_TRUE(FaceUp(0, kReChangerZone));
            EXPECT_EQ(Duel().ZoneCardType(0, 0), named);
            ReExpectEquip(0, equip, true);
            ReExpectStats(0, 0, atk, def);
            ReBystandersOfType(named);
        });
}

// The player's 730 or 1334 takes the opponent's Sage holder with its effect, then the player's 1072
// turns it face down: the monster it holds goes to its owner's graveyard.
ScenarioResult ReHoldThenFaceDown(EffectScenario& s, uint16_t holder)
{
    const ScenarioResult took = s.Activate({.side = 0, .place = 0}, 3000);
    EXPECT_TRUE(took.legal && took.settled) << took.dump;
    EXPECT_TRUE(Empty(1, 0)) << holder << " took it";
    s.Run(ReStateChecks);
    return ReUse(s, 1072, kPileHand);
}

Row ReHolderFaceDown(uint16_t holder, int atk, int def)
{
    return ReRow(
        "turned face down by 1072: the monster it holds goes", holder,
        "When this monster leaves the field, however it leaves, or is turned face down, the monster it holds is "
        "destroyed and goes to its owner's graveyard.",
        [=](ScenarioSetup& b) {
            WithDataCard(b, holder).Put(MonsterAt(0, 0, holder));
            ReHolderWith(b, 1, kSage, kSun, 0);
            ReTwoDiscards(b);
        },
        {.pointer = Cycle({Point(1, kPileMonster, 0), Point(0, kPileMonster, 0)}), .discard = OnHand(0, 0)},
        [holder](EffectScenario& s) { return ReHoldThenFaceDown(s, holder); },
        [=](EffectScenario&, const ScenarioResult&) {
            ReDiscarded();
            EXPECT_FALSE(FaceUp(0, 0)) << "turned face down";
            EXPECT_TRUE(Empty(1, 0));
            EXPECT_EQ(ZonesHolding(0, kReHolder), 0) << "the monster it held leaves the field";
            EXPECT_EQ(InGraveyard(1, kReHolder), 1) << "to its owner's graveyard";
            ReExpectStats(0, 0, atk, def);
        });
}

// The player's 1257, sent to the graveyard by the opponent's card, equips 1258 from the player's deck
// to the opponent's Sage holder, which the player then controls; the player's 1072 turns it face
// down: 1258 goes, the monster stays with the player.
ScenarioResult Re1257Then1072(EffectScenario& s)
{
    SentByAnother(s, 0, 0, 1, BystanderZone(1, Bystanders::kAttackerId));
    s.Run(ReStateChecks);
    EXPECT_EQ(IdAt(0, 0), kReHolder) << "taken by 1258";
    EXPECT_EQ(IdAt(0, kReChangerZone), 1258);
    return ReUse(s, 1072, kPileHand);
}

// The same take by 1258, then the opponent's card sends the taken monster to its owner's graveyard.
ScenarioResult Re1257ThenSent(EffectScenario& s)
{
    SentByAnother(s, 0, 0, 1, BystanderZone(1, Bystanders::kAttackerId));
    s.Run(ReStateChecks);
    EXPECT_EQ(IdAt(0, 0), kReHolder) << "taken by 1258";
    EXPECT_EQ(IdAt(0, kReChangerZone), 1258);
    SentByAnother(s, 0, 0, 1, BystanderZone(1, Bystanders::kAttackerId));
    return s.Run(ReStateChecks);
}

// The opponent's effect destroys the player's 1514 in their main phase; in their end phase 1514
// takes their 226. In the player's next turn, the player's 1072 turns 226 face down.
ScenarioResult Re1514ThenFaceDown(EffectScenario& s)
{
    EXPECT_TRUE(s.Run([] {
                     DuelAct::DestroyZoneCard(0, 0, 1, CardIndexOf(Duel().Slot(1, 4).card));
                     return 1;
                 }).settled);
    ToPhase(5);
    s.Run(EndStep, 3000);
    s.Run(ReStateChecks);
    EXPECT_EQ(IdAt(0, 0), Bystanders::kAttackerId) << "taken by 1514";
    EXPECT_EQ(ZoneOf(0, 1514), kReChangerZone);
    EXPECT_TRUE(RunPhase(s, 1, 5, PhaseTurnChange, TurnChangeUntilHandedOver) && StartTheTurn(s, 0));
    ToPhase(2);
    return ReUse(s, 1072, kPileHand);
}

std::vector<Row> ReMoreRows()
{
    std::vector<Row> rows;
    rows.push_back(ReRow(
        "653 on the monster 1448 made Rain goes once 1448 leaves", 653,
        "Equip it to a face-up Rain monster...Should the monster's attribute change so that it no longer fits, this "
        "card goes to the graveyard.",
        [](ScenarioSetup& b) {
            ReHolderWith(b, 0, kSage, kSun, 0);
            WithDataCard(b, 1448).Put(InPile(0, kPileHand, 1448));
            WithDataCard(b, 653).Put(InPile(0, kPileHand, 653));
        },
        {.popupAnswers = {8, 8}, .picks = {{3}}, .pointer = PointAt(0, 0)}, Re1448Then653, Re653AfterRain));
    rows.push_back(ReNamedUnderType(316, "Equip it to a face-up {61}, {62} or {1249}", 61, kStone, 1600, 400));
    rows.push_back(ReNamedUnderType(651, "Equip it to a face-up {365}.", 365, kStone, 1050, 800));
    rows.push_back(ReNamedUnderType(1540,
                                    "Equip it to a face-up {1339}: the monster gains 300 ATK while it stays "
                                    "equipped.",
                                    1339, kStone, 1450, 900));
    rows.push_back(ReFaceDown(
        "its 1339 turned face down by 1072: it goes", 1540, kReGoes, 0, 0,
        [](ScenarioSetup& b) { ReNamedWith(b, 0, 1339, 1540); },
        [](EffectScenario&, const ScenarioResult&) {
            ReExpectEquip(0, 1540, false);
            ReExpectStats(0, 0, 1150, 900);
        }));
    rows.push_back(ReHolderFaceDown(730, 750, 1000));
    rows.push_back(ReHolderFaceDown(1334, 2500, 2300));
    rows.push_back(ReRow(
        "its monster turned face down by 1072: it goes, the monster stays taken", 1258, kReTakenStays,
        [](ScenarioSetup& b) {
            WithDataCard(b, 1257).Put(MonsterAt(0, 0, 1257));
            WithDataCard(b, 1258).Put(InPile(0, kPileDeck, 1258));
            ReHolderWith(b, 1, kSage, kSun, 0);
            ReTwoDiscards(b);
        },
        {.popupAnswers = {1, 1, 1},
         .pointer = Cycle({Point(1, kPileMonster, 0), Point(0, kPileMonster, 0)}),
         .discard = OnHand(0, 0)},
        Re1257Then1072,
        [](EffectScenario&, const ScenarioResult&) {
            ReDiscarded();
            EXPECT_EQ(InGraveyard(0, 1257), 1);
            EXPECT_EQ(InDeck(0, 1258), 0);
            EXPECT_EQ(InGraveyard(0, 1258), 1) << "1258 goes";
            EXPECT_TRUE(Empty(1, 0));
            EXPECT_EQ(IdAt(0, 0), kReHolder) << "the monster stays with the player";
            EXPECT_FALSE(FaceUp(0, 0));
        },
        [](Later when) { EXPECT_EQ(IdAt(0, 0), kReHolder) << "still the player's " << NameOf(when); }));
    // 1258 goes with the monster it equips when that monster leaves the field.
    rows.push_back(ReRow(
        "its monster sent to the graveyard: it goes", 1258,
        "Equipped to a monster by {1257}, it gives control of that monster to the other player while it stays...When "
        "its target leaves the field, or is a monster turned face down, this card is destroyed.",
        [](ScenarioSetup& b) {
            WithDataCard(b, 1257).Put(MonsterAt(0, 0, 1257));
            WithDataCard(b, 1258).Put(InPile(0, kPileDeck, 1258));
            ReHolderWith(b, 1, kSage, kSun, 0);
        },
        {.popupAnswers = {1, 1, 1}, .pointer = Cycle({Point(1, kPileMonster, 0)})}, Re1257ThenSent,
        [](EffectScenario&, const ScenarioResult&) {
            EXPECT_EQ(InGraveyard(0, 1257), 1);
            EXPECT_EQ(InDeck(0, 1258), 0);
            EXPECT_EQ(InGraveyard(0, 1258), 1) << "1258 goes with its monster";
            EXPECT_EQ(ZonesHolding(0, 1258), 0);
            EXPECT_TRUE(Empty(0, 0));
            EXPECT_TRUE(Empty(1, 0));
            EXPECT_EQ(InGraveyard(1, kReHolder), 1) << "to its owner's graveyard";
        }));
    // The monster leaves the field, sent to the graveyard by another card: what stands equipped to it
    // goes with it.
    rows.push_back(ReRow(
        "its 277 sent to the graveyard: it goes", 71, kReStandingGoes, [](ScenarioSetup&) {}, {},
        [](EffectScenario& s) { return SentByAnother(s, 0, 4, 1, 4); },
        [](EffectScenario&, const ScenarioResult&) {
            EXPECT_TRUE(Empty(0, 4));
            EXPECT_TRUE(Empty(0, 9)) << "71 leaves the field";
            EXPECT_EQ(InGraveyard(0, Bystanders::kEquipHolderId), 1);
            EXPECT_EQ(InGraveyard(0, Bystanders::kEquipMonsterId), 1);
        }));
    rows.push_back(ReRow(
        "its monster sent to the graveyard: it goes, nothing destroyed later", 735, kReStandingGoes,
        [](ScenarioSetup& b) { ReEquipMonsterOnTheirs(b, 735); }, {},
        [](EffectScenario& s) { return SentByAnother(s, 1, 0, 0, BystanderZone(0, Bystanders::kContinuousSpellId)); },
        [](EffectScenario&, const ScenarioResult&) {
            EXPECT_TRUE(Empty(1, 0));
            EXPECT_EQ(InGraveyard(1, kReHolder), 1);
            EXPECT_TRUE(Empty(0, kReEquipZone)) << "735 leaves the field";
            EXPECT_EQ(InGraveyard(0, 735), 1);
        }));
    rows.push_back(ReRow(
        "1327 sent to the graveyard: the monster it equips goes", 1327,
        "When this monster leaves the field or is turned face down, the monster equipped to it goes to the graveyard.",
        [](ScenarioSetup& b) {
            WithDataCard(b, 1327).Put(MonsterAt(0, 0, 1327));
            b.Put({.side = 0, .place = kReEquipZone, .id = kPlain2});
            b.Modifier({.side = 0, .zone = 0, .sourceSide = 0, .sourceZone = kReEquipZone, .kind = 1});
        },
        {}, [](EffectScenario& s) { return SentByAnother(s, 0, 0, 1, 4); },
        [](EffectScenario&, const ScenarioResult&) {
            EXPECT_TRUE(Empty(0, 0));
            EXPECT_TRUE(Empty(0, kReEquipZone));
            EXPECT_EQ(InGraveyard(0, 1327), 1);
            EXPECT_EQ(InGraveyard(0, kPlain2), 1) << "the monster it equipped";
        }));
    // 1514, destroyed by the opponent's effect in their turn, takes their 226 in the end phase; the
    // state checks that follow leave it on the monster it took, and 324 on 226 with it.
    rows.push_back(ReRow(
        "destroyed by the opponent, it takes 226 in the end phase and keeps it through the state checks", 1514,
        "in the end phase you equip it from there to the target face-up monster of your opponent and take control of "
        "that monster while it stays equipped.",
        [](ScenarioSetup& b) {
            WithDataCard(b, 1514).Put(MonsterAt(0, 0, 1514));
            b.Turn(1, 2);
        },
        {.popupAnswers = {1, 1, 1, 1}, .pointer = Cycle(PointAt(1, 4))},
        [](EffectScenario& s) {
            EXPECT_TRUE(s.Run([] {
                             DuelAct::DestroyZoneCard(0, 0, 1, CardIndexOf(Duel().Slot(1, 4).card));
                             return 1;
                         }).settled);
            ToPhase(5);
            s.Run(EndStep, 3000);
            return s.Run(ReStateChecks);
        },
        [](EffectScenario&, const ScenarioResult&) {
            using namespace Bystanders;
            EXPECT_EQ(ZoneOf(0, 1514), kReChangerZone) << "equipped from the graveyard";
            EXPECT_EQ(InGraveyard(0, 1514), 0);
            EXPECT_EQ(IdAt(0, 0), kAttackerId) << "226 under the player's control";
            EXPECT_TRUE(Empty(1, 4));
            ReExpectStats(0, 0, 1700, 1600);
            ReExpectEquip(1, kEquipSpellId, true, 9);
        },
        [](Later when) { EXPECT_EQ(IdAt(0, 0), Bystanders::kAttackerId) << "still the player's " << NameOf(when); }));
    rows.push_back(ReRow(
        "the monster it took turned face down by 1072: it goes, the monster stays taken", 1514, kReTakenStays,
        [](ScenarioSetup& b) {
            WithDataCard(b, 1514).Put(MonsterAt(0, 0, 1514));
            ReTwoDiscards(b);
            b.Turn(1, 2);
        },
        {.popupAnswers = {1, 1, 1, 1},
         .pointer = Cycle({Point(1, kPileMonster, 4), Point(0, kPileMonster, 0)}),
         .discard = OnHand(0, 0)},
        Re1514ThenFaceDown,
        [](EffectScenario&, const ScenarioResult&) {
            using namespace Bystanders;
            EXPECT_EQ(InGraveyard(0, 1072), 1);
            EXPECT_EQ(InGraveyard(0, kPlainSpell) + InGraveyard(0, kPlainTrap), 2) << "the two discards it costs";
            EXPECT_EQ(Hand(0), 1) << "the card drawn in the player's turn";
            EXPECT_EQ(InHand(0, kDeckIds[0]), 1);
            EXPECT_EQ(Deck(0), 2);
            EXPECT_EQ(InGraveyard(0, 1514), 1) << "1514 goes";
            EXPECT_EQ(ZonesHolding(0, 1514), 0);
            EXPECT_EQ(IdAt(0, 0), kAttackerId) << "226 stays with the player";
            EXPECT_FALSE(FaceUp(0, 0));
            EXPECT_TRUE(Empty(1, 4));
            // Face down, it drops the opponent's 324 too.
            ReExpectStats(0, 0, 1400, 1300);
            ReExpectEquip(1, kEquipSpellId, false, 9);
        },
        [](Later when) { EXPECT_EQ(IdAt(0, 0), Bystanders::kAttackerId) << "still the player's " << NameOf(when); }));
    return rows;
}

const std::vector<Row> kReRows = [] {
    std::vector<Row> rows = ReTypeRows();
    for (Row& r : ReAttributeRows())
        rows.push_back(std::move(r));
    for (Row& r : ReControlRows())
        rows.push_back(std::move(r));
    for (Row& r : ReAttachedRows())
        rows.push_back(std::move(r));
    for (Row& r : ReMoreRows())
        rows.push_back(std::move(r));
    return rows;
}();

const CardRowsRegistration kReRegistered(kReRows);

INSTANTIATE_TEST_SUITE_P(Cards, CardRulesEquips, ::testing::ValuesIn(kReRows), CaseName);

} // namespace Catalogue::Played::RulesEquips
