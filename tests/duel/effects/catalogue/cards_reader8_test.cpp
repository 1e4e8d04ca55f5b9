// Effect cards of ids 1432-1902 read by a reader who did not write their words, each played on a
// board that holds the fixture's bystanders on both sides (monsters face up in attack and defence
// and face down, 71 standing as an equip on 277, an equip spell, set and face-up spells and traps,
// a face-up and a set field spell, a monster that is no card, known decks, graveyards and banished
// cards). A change to any card the row does not read fails the row, so what a card touches beyond
// its words shows. Each card's rows sit at the edges of its statements.
#include <gtest/gtest.h>

#include <algorithm>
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
#include "duel/rules/log/duel_commands.h"
#include "duel/rules/state/duel_state.h"
#include "duel/rules/summon/pending_move.h"
#include "support/catalogue_cards.h"

namespace Catalogue::Played::ReaderEight {

using namespace TestSupport;
using namespace Bystanders;

class CardsReadByReaderEight : public ResolveFixture, public ::testing::WithParamInterface<Row> {};

TEST_P(CardsReadByReaderEight, DoesWhatItsWordsSay) { Play(GetParam()); }

// ---------------------------------------------------------------- shared starts and checks

// The duel's state checks, run until none has anything to do.
int R8StateChecks() { return DuelEngine::StateChecks() ? 0 : 1; }

// The pointer resting on one place, then on another, each confirmed, round and round: a row whose
// first place must not be taken reads that the second is.
HumanScript R8FirstThen(int side, int zone, int thenSide, int thenZone)
{
    return {.pointer = Cycle({PointAt(side, zone).front(), PointAt(thenSide, thenZone).front()})};
}

// A row of the card put on the board by `board` and started by `start`.
Row R8Event(const char* name, uint16_t card, const char* words, std::function<void(ScenarioSetup&)> board,
            HumanScript human, std::function<ScenarioResult(EffectScenario&)> start,
            std::function<void(EffectScenario&, const ScenarioResult&)> check, After after = After::Stays)
{
    Row r{name, card, words, Use::Event, std::move(board), std::move(human), std::move(check), after};
    r.start = std::move(start);
    return r;
}

Row R8Later(Row r, LaterCheck later)
{
    r.later = std::move(later);
    return r;
}

Row R8Seeded(Row r, uint32_t seed)
{
    r.seed = seed;
    return r;
}

// The state checks run once the card is on the field.
ScenarioResult R8SettleChecks(EffectScenario& s) { return s.Run(R8StateChecks); }

// The equip spell 324 on the opponent's 226 gives nothing: 226 has its own values.
void R8AttackerBare()
{
    const int zone = BystanderZone(1, kAttackerId);
    ASSERT_GE(zone, 0);
    EXPECT_EQ(Atk(1, zone), DataCard(kAttackerId).monster.atk) << "324 gives 226 nothing";
    EXPECT_EQ(Def(1, zone), DataCard(kAttackerId).monster.def);
}

// 277 keeps what 71 gives it (0 ATK, 2000 DEF) and 71 stays.
void R8CarrierKeeps71()
{
    const int zone = BystanderZone(0, kEquipHolderId);
    ASSERT_GE(zone, 0);
    EXPECT_EQ(Atk(0, zone), 0) << "277 keeps the values 71 gives it";
    EXPECT_EQ(Def(0, zone), 2000);
}

bool R8Silenced(int side, int zone) { return (Duel().Slot(side, zone).flags & kZoneSuppressed) != 0; }

// Side 0 normal summons its hand's first card face up (1) or sets it (0) into zone 0.
ScenarioResult R8OwnSummon(EffectScenario& s, int faceUp)
{
    return s.Run([faceUp] {
        DuelEvent::BeginNormalSummon(0, 0, 0, 0, faceUp);
        return 1;
    });
}

// A side's monster and what it carried are in its owner's graveyard, their zones empty.
void R8GoneWith(int side, int zone, uint16_t id, int equipZone, uint16_t equip)
{
    EXPECT_FALSE(Occupied(side, zone)) << id;
    EXPECT_EQ(InGraveyard(side, id), 1) << id;
    EXPECT_FALSE(Occupied(side, equipZone)) << equip << " goes with its monster";
    EXPECT_EQ(InGraveyard(side, equip), 1) << equip;
}

// The bystander zones, as the fixture fills them on a board whose own cards take none of them:
// side 1's 226 (zone 4, carrying 324 in spell zone 9), 449 (3) and the token (2); side 0's 277
// (zone 4, carrying 71 in spell zone 9) and the face-down 40 (3).
constexpr int kR8TheirAttacker = 4;
constexpr int kR8TheirToken = 2;
constexpr int kR8OwnCarrier = 4;
constexpr int kR8OwnFaceDown = 3;
constexpr int kR8EquipZone = 9;

// The player's next draw phase draws nothing.
void R8NoDraw(Later when)
{
    if (when == Later::YourNextTurn) {
        EXPECT_EQ(Hand(0), 0) << "no draw";
        EXPECT_EQ(Deck(0), 3);
    }
}

// 1432 and 1442: two of the player's monsters sent, then the card's life points.
Row R8TwoSent(uint16_t card, const char* words, int ownLife, int theirLife)
{
    return {"the face-down 40 and 277 sent, 71 with 277",
            card,
            words,
            Use::Monster,
            {},
            R8FirstThen(0, kR8OwnCarrier, 0, kR8OwnFaceDown),
            [ownLife, theirLife](EffectScenario&, const ScenarioResult&) {
                R8GoneWith(0, kR8OwnCarrier, kEquipHolderId, kR8EquipZone, kEquipMonsterId);
                EXPECT_FALSE(Occupied(0, kR8OwnFaceDown));
                EXPECT_EQ(InGraveyard(0, kFaceDownId), 1);
                EXPECT_EQ(Graveyard(0), 1 + 3);
                EXPECT_EQ(Life(0), kStartLifePoints + ownLife);
                EXPECT_EQ(Life(1), kStartLifePoints + theirLife);
                EXPECT_EQ(MenuOffer(CardIndexOf(Duel().Slot(0, 0).card), 0) & kOfferActivate, 0)
                    << "no two monsters left to send";
            },
            After::Stays};
}

// The die 1536 rolled in the player's standby phase; 0 for none.
int R8Rolled(const ScenarioResult& r)
{
    const DuelLogEntry* die = Logged(r, CmdDiceRoll);
    return die == nullptr ? 0 : die->a;
}

// 1536 face up since an earlier turn; the player's standby phase rolls. The face-up monsters of
// the level rolled are destroyed on both sides, what they carry going with them; the face-down
// 40 (level 4) stays whatever the roll.
Row R81536(const char* name, uint32_t seed, int expectedRoll)
{
    Row r = R8Event(
        name, 1536,
        "In each of your standby phases while a monster is face up on the field, roll a die: every face-up monster of "
        "that level (6: level 6 or more) is destroyed.",
        [](ScenarioSetup& b) { b.Put({.side = 0, .place = kPileSpell, .id = 1536}).Turn(0, 1); }, {},
        [](EffectScenario& s) { return s.Run(StandbyStep, 3000); },
        [expectedRoll](EffectScenario&, const ScenarioResult& r) {
            ASSERT_EQ(R8Rolled(r), expectedRoll);
            if (expectedRoll == 4) {
                R8GoneWith(1, kR8TheirAttacker, kAttackerId, kR8EquipZone, kEquipSpellId);
                EXPECT_FALSE(Occupied(1, 3)) << "449, level 4";
                EXPECT_EQ(InGraveyard(1, kDefenderId), 1);
                EXPECT_EQ(Graveyard(1), 1 + 3);
            } else if (expectedRoll == 1) {
                EXPECT_FALSE(Occupied(1, kR8TheirToken)) << "the token, level 1";
                EXPECT_EQ(Graveyard(1), 1) << "the token leaves no card";
            } else if (expectedRoll == 5) {
                R8GoneWith(0, kR8OwnCarrier, kEquipHolderId, kR8EquipZone, kEquipMonsterId);
                EXPECT_EQ(Graveyard(0), 1 + 2);
            }
            EXPECT_EQ(IdAt(0, kR8OwnFaceDown), kFaceDownId) << "face down: it stays";
        });
    r.seed = seed;
    // Its player's next standby phase rolls again: whatever goes, the face-down 40 stays.
    r.later = [](Later when) {
        if (when != Later::YourNextTurn)
            return;
        for (int side = 0; side < 2; ++side) {
            for (int zone = 0; zone <= kPileField; ++zone)
                Occupied(side, zone);
            Graveyard(side);
        }
        EXPECT_EQ(IdAt(0, kR8OwnFaceDown), kFaceDownId);
    };
    return r;
}

// 1549's player's monsters banished face up: `own` of its own besides the bystander 12; the
// bystander 16 lies banished face down.
void R8Banished(ScenarioSetup& b, int own)
{
    for (int i = 0; i < own; ++i)
        b.Put(InPile(0, kPileBanished, kPlain));
}

// The standby monsters: the card in zone 0 as the row puts it, a standby phase of `side`.
Row R8Standby(const char* name, uint16_t card, const char* words, bool faceUp, bool defence, int side, int gain)
{
    Row r = R8Event(
        name, card, words,
        [=](ScenarioSetup& b) {
            WithDataCard(b, card).Put(MonsterAt(0, 0, card, faceUp, defence));
            b.Turn(side, 1);
        },
        {}, [](EffectScenario& s) { return s.Run(StandbyStep, 3000); },
        [gain](EffectScenario&, const ScenarioResult&) { EXPECT_EQ(Life(0), kStartLifePoints + gain); },
        After::Monster);
    r.monsterEvent = true;
    return r;
}

// The opponent activates the spell of its hand's first card in its own main phase; the player
// answers with the card the pointer rests on.
ScenarioResult R8TheirSpell(EffectScenario& s) { return s.Activate({.side = 1, .place = kPileHand}, 3000); }

// A spell of the opponent's hand, its turn's main phase, the player's answer set in zone 5 (or
// a monster face up in zone 0).
std::function<void(ScenarioSetup&)> R8AgainstTheirSpell(uint16_t spell, ScenarioPlace answer)
{
    return [spell, answer](ScenarioSetup& b) {
        WithDataCard(b, spell).Put(InPile(1, kPileHand, spell));
        WithDataCard(b, answer.id).Put(answer);
        b.Turn(1, 2);
    };
}

// The computer makes the opponent's choices (the targets of its spell).
Row R8TheirChoices(Row r)
{
    r.computer = 1;
    return r;
}

// The opponent's spell is negated and destroyed, the answer gone to the player's graveyard.
void R8Negated(uint16_t spell, uint16_t answer)
{
    EXPECT_EQ(Hand(1), 0);
    EXPECT_EQ(InGraveyard(1, spell), 1) << "negated and destroyed";
    EXPECT_EQ(ZonesHolding(1, spell), 0);
    EXPECT_EQ(InGraveyard(0, answer), 1) << "the answer";
    EXPECT_EQ(ZonesHolding(0, answer), 0);
}

// 1902 set since an earlier turn, two monsters in its player's hand.
void R8Board1902(ScenarioSetup& b)
{
    WithDataCard(b, 1902).Put(SetAt(0, kPileSpell, 1902)).Put(InPile(0, kPileHand, kPlain));
    b.Put(InPile(0, kPileHand, kPlain2));
}

constexpr const char* kR8Words1902 =
    "Usable only with four or more free monster zones on your side, and only if you have not summoned a monster face "
    "up (by a normal or flip summon) or special summoned one this turn; a monster set does not count. Special "
    "summons four {1922} face up in defence position into your free monster zones; no more summons this turn.";

// Side 0's four tokens, each in a monster zone the row expects free.
int R8OwnTokens()
{
    int tokens = 0;
    for (int zone = 0; zone <= 4; ++zone)
        tokens += IdAt(0, zone) == 1922 ? 1 : 0;
    return tokens;
}

// The opponent's battle phase, the computer declaring its attacks; the player answers through
// the pointer's places, saying yes to every question.
Row R8TheirBattle(const char* name, uint16_t card, const char* words, std::function<void(ScenarioSetup&)> board,
                  std::vector<PointerFrame> places, std::function<void(EffectScenario&, const ScenarioResult&)> check,
                  After after)
{
    Row r = R8Event(
        name, card, words,
        [board = std::move(board)](ScenarioSetup& b) {
            board(b);
            b.Turn(1, 3);
        },
        {.popupAnswers = {1, 1, 1, 1, 1, 1}, .pointer = Cycle(places)},
        [](EffectScenario& s) { return BattlePhase(s, 1); }, std::move(check), after);
    r.computer = 1;
    return r;
}

// The opponent's monster in zone `from` attacks the player's in zone `target`, the pointer
// driving both sides; then it rests on the player's monster zone `pick` (none when negative) for
// the player's answer, and a held click on nothing ends the battle.
std::vector<PointerFrame> R8AttackThenPick(int from, int target, int pick)
{
    std::vector<PointerFrame> frames;
    for (int i = 0; i < 4; ++i) {
        frames.insert(frames.end(), 3, Point(1, kPileMonster, from));
        frames.insert(frames.end(), 3, Point(0, kPileMonster, target));
    }
    if (pick >= 0)
        frames.insert(frames.end(), 12, Point(0, kPileMonster, pick));
    frames.push_back({.side = 1, .pile = kPileMonster, .index = from, .cancel = true});
    return frames;
}

// The attacks on monsters the battle logged, in order (a: the attacker's zone, b: the target's).
std::vector<DuelLogEntry> R8Attacks(const ScenarioResult& r)
{
    std::vector<DuelLogEntry> out;
    for (const DuelLogEntry& e : r.commands)
        if (CommandNumber(e.code) == CmdAttackMonster)
            out.push_back(e);
    return out;
}

// 1535 set; the opponent's 1500 ATK monster; the player's level 3 monster set in defence with
// `def` DEF (the computer reckons a set monster at 1000 and attacks it).
constexpr uint16_t kR8SetDefender = 1660;
void R8Board1535(ScenarioSetup& b, int def)
{
    WithDataCard(b, 1535).Put(SetAt(0, kPileSpell, 1535)).Put(MonsterAt(1, 0, kPlain2));
    b.Monster(kR8SetDefender, {.atk = 500, .def = def, .level = 3}).Put(MonsterAt(0, 0, kR8SetDefender, false, true));
}

// Side `side` special summons the first card of a pile of its own face up in attack position.
ScenarioResult R8SpecialSummon(EffectScenario& s, int side, int pile)
{
    return s.Run([side, pile] {
        DuelEvent::BeginSpecialSummon(side, EffectScenario::At(side, pile), 1, 0, 0, pile, 0);
        return 1;
    });
}

// Side 0 flip summons its monster set in `zone` since an earlier turn.
ScenarioResult R8FlipAt(EffectScenario& s, int zone)
{
    Duel().Slot(0, zone).flags &= ~kZonePositionLocked;
    EXPECT_NE(MenuOffer(CardIndexOf(Duel().Slot(0, zone).card), zone) & 1u << kActionFlipSummon, 0);
    return s.Run([zone] {
        DuelEvent::BeginFieldTarget(0, zone);
        return 1;
    });
}

// What the action menu offers a card of side 0's hand.
uint16_t R8HandOffer(EffectScenario& s, uint16_t id)
{
    Seen(Field::Offers, 0, kPileHand);
    return ActionChoice::HandCardBits(s.Index(id), 0, 0);
}

// 1107 face up on the opponent's side (zone 0): every card that would go to a graveyard is
// banished instead.
void R8Their1107(ScenarioSetup& b) { WithDataCard(b, 1107).Put(MonsterAt(1, 0, 1107)); }

// The turns go on from the player's main phase: its end phase, the opponent's whole turn, and the
// player's next turn up to its end phase; each side's draws read.
void R8OnToYourSecondEndPhase(EffectScenario& s)
{
    ASSERT_TRUE(EndTheTurn(s, 0));
    ASSERT_TRUE(StartTheTurn(s, 1));
    ASSERT_TRUE(EndTheTurn(s, 1));
    ASSERT_TRUE(StartTheTurn(s, 0));
    for (int side = 0; side < 2; ++side) {
        Hand(side);
        Deck(side);
    }
}

// An equip card placed on the player's monster in zone 0 from spell and trap zone 5.
void R8Equipped(ScenarioSetup& b, uint16_t equip, uint16_t monster)
{
    WithDataCard(b, equip).Put({.side = 0, .place = kPileSpell, .id = equip});
    b.Put(MonsterAt(0, 0, monster));
    b.Modifier({.side = 0, .zone = 0, .sourceSide = 0, .sourceZone = kPileSpell, .kind = 1});
}

constexpr uint16_t kR8Husk = 1661; // the player's own monster of the type 1550 asks for, 1000/1000

// Monsters of the attributes 523 names, 1000/1000.
constexpr uint16_t kR8Soil = 1662;
constexpr uint16_t kR8Rain = 1663;

// 1442 face up in zone 0 used; 1434 of the player's in zone 1, face up or set.
Row R81434(const char* name, bool faceUp, int theirLoss)
{
    Row r = {name,
             1442,
             "While it stays face up, your opponent takes 500 damage each time you gain life points.",
             Use::Monster,
             [faceUp](ScenarioSetup& b) { WithDataCard(b, 1434).Put(MonsterAt(0, 1, 1434, faceUp, !faceUp)); },
             R8FirstThen(0, kR8OwnCarrier, 0, kR8OwnFaceDown),
             [theirLoss](EffectScenario&, const ScenarioResult&) {
                 EXPECT_EQ(Graveyard(0), 1 + 3) << "277, 71 and 40 sent as 1442's cost";
                 for (int zone : {kR8OwnCarrier, kR8OwnFaceDown, kR8EquipZone})
                     Occupied(0, zone);
                 EXPECT_EQ(IdAt(0, 1), 1434);
                 EXPECT_EQ(Life(0), kStartLifePoints + 1000);
                 EXPECT_EQ(Life(1), kStartLifePoints - theirLoss);
             },
             After::Stays};
    r.wordsOf = 1434; // the gain is 1442's; the damage it costs is 1434's
    return r;
}

// 1413 or 1118 set in zone 0 since an earlier turn, flip summoned by its player.
Row R8FlippedFace(uint16_t card)
{
    Row r = R8Event(
        "flip summoned face up: it stays", card, "Normal summoned face up, it is destroyed at once.",
        [card](ScenarioSetup& b) { WithDataCard(b, card).Put(MonsterAt(0, 0, card, false, true)); }, {},
        [card](EffectScenario& s) { return FlipSummon(s, card); },
        [card](EffectScenario&, const ScenarioResult&) {
            EXPECT_EQ(IdAt(0, 0), card) << "not destroyed";
            EXPECT_TRUE(FaceUp(0, 0));
            Atk(0, 0);
            Def(0, 0);
        },
        After::Monster);
    r.monsterEvent = true;
    return r;
}

// 1517 or 1519 face up in the player's zone 0, the opponent's monster set in its zone 0, the turn
// at the point the card acts. The pointer rests on the set monster first (not face up: not taken),
// then on 226.
Row R8TurnsTheirs(const char* name, uint16_t card, const char* words, int phase, int (*step)(), LaterCheck later)
{
    Row r = R8Event(
        name, card, words,
        [card, phase](ScenarioSetup& b) {
            WithDataCard(b, card).Put(MonsterAt(0, 0, card)).Put(MonsterAt(1, 0, kPlain, false, true));
            b.Turn(1, phase);
            Decks(b, 2);
        },
        {.popupAnswers = std::vector<uint16_t>(20, 1),
         .pointer = Cycle({PointAt(1, 0).front(), PointAt(1, kR8TheirAttacker).front()})},
        [step](EffectScenario& s) { return s.Run(step, 3000); },
        [](EffectScenario&, const ScenarioResult&) {
            EXPECT_TRUE(Defence(1, kR8TheirAttacker)) << "226 turned to defence";
            EXPECT_TRUE(FaceUp(1, kR8TheirAttacker));
            ExpectBystanderStats(1, kAttackerId, DataCard(kAttackerId).monster.atk, DataCard(kAttackerId).monster.def,
                                 300);
            EXPECT_FALSE(FaceUp(1, 0)) << "the set monster stays set";
        },
        After::Monster);
    r.monsterEvent = true;
    r.later = std::move(later);
    return r;
}

// 1528 face up in zone 5 having placed no piece yet, the opponent's end phase.
void R8Board1528(ScenarioSetup& b)
{
    WithDataCard(b, 1528).Put({.side = 0, .place = kPileSpell, .id = 1528});
    WithDataCard(b, 1541).Put(InPile(0, kPileHand, 1541));
    b.Turn(1, 5);
}

ScenarioResult R8TheirEndStep(EffectScenario& s) { return s.Run(EndStep, 3000); }

// 1433, 1439, 1444 used: each goes to its graveyard and waits for a card of this turn; the
// graveyard holds the bystander 5, which was not destroyed in battle nor sent by an effect.
Row R8WaitsInGraveyard(uint16_t card, const char* words)
{
    return R8Later({"nothing of this turn in the graveyard: the end phase takes nothing",
                    card,
                    words,
                    Use::Monster,
                    {},
                    {.popupAnswers = {1, 1, 1, 1}},
                    [](EffectScenario&, const ScenarioResult&) { EXPECT_EQ(Graveyard(0), 2); },
                    After::Graveyard},
                   [card](Later when) {
                       if (when == Later::EndOfTurn) {
                           EXPECT_EQ(InGraveyard(0, kGraveyardId), 1) << "5 stays";
                           EXPECT_EQ(InGraveyard(0, card), 1);
                       }
                   });
}

// A monster of the hand that is summoned only by its own rule, the graveyard holding only the
// bystander 5 (a monster of attribute 2): offered when 5 is of its attribute; summoned so, 5 is
// banished.
Row R8ByBanishing5(uint16_t card, const char* words)
{
    const bool offered = DataCard(card).monster.attribute == DataCard(kGraveyardId).monster.attribute;
    Row r = R8Event(
        offered ? "summoned by its rule: the graveyard's 5, of its attribute, banished"
                : "the graveyard's only monster, 5, of another attribute: no summon offered",
        card, words, [card](ScenarioSetup& b) { WithDataCard(b, card).Put(InPile(0, kPileHand, card)); },
        {.popupAnswers = {0, 0, 0}, .picks = {{0}}, .pointer = Cycle({OnHand(0, 0)})},
        [card, offered](EffectScenario& s) {
            EXPECT_EQ(R8HandOffer(s, card) & 1u << kActionSummon, 0) << "no normal summon";
            EXPECT_EQ((R8HandOffer(s, card) & 1u << kActionProcedureSummon) != 0, offered);
            if (!offered)
                return s.Run([] { return 1; }, 10);
            return s.Run([] { return DuelAction::HumanStep(); }, 3000);
        },
        [card, offered](EffectScenario&, const ScenarioResult&) {
            if (!offered)
                return;
            ASSERT_EQ(IdAt(0, 0), card);
            EXPECT_TRUE(FaceUp(0, 0));
            Defence(0, 0);
            EXPECT_EQ(Hand(0), 0);
            EXPECT_EQ(Graveyard(0), 0);
            EXPECT_EQ(InBanished(0, kGraveyardId), 1);
            EXPECT_EQ(Banished(0), 2 + 1);
        },
        After::Monster);
    r.monsterEvent = true;
    return r;
}

// ---------------------------------------------------------------- the rows

const std::vector<Row> kRows = {
    // ------------------------------------------------ 1537: continuous cards and equips switched off
    // The player's 1352 and the opponent's 1152 are negated, 324 gives 226 nothing, 277 keeps 71's
    // values; the face-up field spell 332 is in the field zone, not a spell and trap zone: it stays on.
    {"continuous cards of both sides negated, 324 gives nothing, the field spell stays on",
     1537,
     "While it stays face up, every other face-up continuous card in the spell and trap zones is negated, and no "
     "equip card has any effect on its monster (a {277} carrying {71} keeps the values {71} gives it).",
     Use::Hand,
     {},
     {},
     [](EffectScenario& s, const ScenarioResult&) {
         ASSERT_TRUE(s.Run(R8StateChecks).settled);
         EXPECT_TRUE(R8Silenced(0, BystanderZone(0, kContinuousSpellId))) << "the player's continuous spell";
         EXPECT_TRUE(R8Silenced(1, BystanderZone(1, kContinuousTrapId))) << "the opponent's continuous trap";
         EXPECT_FALSE(R8Silenced(0, kPileField)) << "the field spell is not in a spell and trap zone";
         R8AttackerBare();
         R8CarrierKeeps71();
     },
     After::Stays},
    // 1537 face up, then sent away by the opponent: every bonus and continuous card is back.
    R8Event(
        "sent away by the opponent: the equip bonus and the continuous cards come back", 1537,
        "While it stays face up, every other face-up continuous card in the spell and trap zones is negated, and no "
        "equip card has any effect on its monster",
        [](ScenarioSetup& b) { b.Put({.side = 0, .place = kPileSpell, .id = 1537}).Put(MonsterAt(1, 0, kPlain)); }, {},
        [](EffectScenario& s) {
            EXPECT_TRUE(s.Run(R8StateChecks).settled);
            EXPECT_TRUE(R8Silenced(0, BystanderZone(0, kContinuousSpellId))) << "negated while 1537 is there";
            R8AttackerBare();
            EXPECT_TRUE(s.Run([] {
                             DuelAct::SendZoneToGraveyard(DuelAct::Actor(1, CardIndexOf(Duel().Slot(1, 0).card)), 0,
                                                          kPileSpell);
                             return 1;
                         }).settled);
            return s.Run(R8StateChecks);
        },
        [](EffectScenario&, const ScenarioResult&) {
            EXPECT_EQ(InGraveyard(0, 1537), 1);
            EXPECT_FALSE(Occupied(0, kPileSpell));
            EXPECT_FALSE(R8Silenced(0, BystanderZone(0, kContinuousSpellId)));
            EXPECT_FALSE(R8Silenced(1, BystanderZone(1, kContinuousTrapId)));
            ExpectBystanderStats(1, kAttackerId, DataCard(kAttackerId).monster.atk, DataCard(kAttackerId).monster.def,
                                 300);
            R8CarrierKeeps71();
        },
        After::Monster),

    // ------------------------------------------------ 1538: one attacker per battle phase
    // 1538 face up; the player's 1000 ATK monster attacks the opponent's token: the other is
    // offered no attack after it.
    R8Event(
        "after one attack the player's second monster is offered none", 1538,
        "While it stays face up, each player can attack with only one monster per battle phase.",
        [](ScenarioSetup& b) {
            b.Put({.side = 0, .place = kPileSpell, .id = 1538})
                .Put(MonsterAt(0, 0, kPlain))
                .Put(MonsterAt(0, 1, kPlain2));
            b.Turn(0, 3);
        },
        {.popupAnswers = {1, 1, 1, 1}, .pointer = OneAttack(0, 0, kR8TheirToken)},
        [](EffectScenario& s) { return BattleUpToItsEnd(s, 0); },
        [](EffectScenario&, const ScenarioResult&) {
            EXPECT_FALSE(Occupied(1, kR8TheirToken)) << "the token destroyed";
            EXPECT_EQ(Life(1), kStartLifePoints - (1000 - DataCard(kTokenId).monster.atk));
            EXPECT_FALSE(AttackOffered(1)) << "the second monster";
        }),
    // ------------------------------------------------ 1539: one card of the opponent's back row
    // The pointer rests on the player's own continuous spell first: it is not taken; 324 is. The
    // player's own set trap in zone 6 stays too.
    {"the opponent's equip spell returned, the player's own cards not taken",
     1539,
     "Returns the target card of your opponent's spell and trap zones or field zone to its owner's hand",
     Use::Hand,
     [](ScenarioSetup& b) { b.Put(SetAt(0, 6, kPlainTrap)); },
     R8FirstThen(0, 7, 1, kR8EquipZone),
     [](EffectScenario&, const ScenarioResult&) {
         EXPECT_FALSE(Occupied(1, kR8EquipZone));
         EXPECT_EQ(InHand(1, kEquipSpellId), 1);
         EXPECT_EQ(Hand(1), 1);
         R8AttackerBare();
     }},
    // ------------------------------------------------ 1451: a face-up monster sent, a draw skipped
    R8Later({"226 sent with its equip; the player's next draw phase draws nothing",
             1451,
             "Sends the target face-up monster to the graveyard; you skip your next draw phase.",
             Use::Hand,
             {},
             R8FirstThen(0, kR8OwnFaceDown, 1, kR8TheirAttacker),
             [](EffectScenario&, const ScenarioResult&) {
                 R8GoneWith(1, kR8TheirAttacker, kAttackerId, kR8EquipZone, kEquipSpellId);
                 EXPECT_EQ(Graveyard(1), 1 + 2);
             }},
            R8NoDraw),
    R8Later({"the token sent: it leaves no card",
             1451,
             "Sends the target face-up monster to the graveyard",
             Use::Hand,
             {},
             {.pointer = PointAt(1, kR8TheirToken)},
             [](EffectScenario&, const ScenarioResult&) {
                 EXPECT_FALSE(Occupied(1, kR8TheirToken));
                 EXPECT_EQ(Graveyard(1), 1);
             }},
            R8NoDraw),
    // ------------------------------------------------ 1432, 1442: two monsters sent
    R8TwoSent(1432, "Send two of your monsters to the graveyard. Deals 1200 damage to your opponent.", 0, -1200),
    R8TwoSent(1442, "Send two of your monsters to the graveyard. Gain 1000 life points.", 1000, 0),
    Leaving(kFaceDown, "the player keeps one monster besides the card: the card is the second of the two",
            Row{"one other monster: the card itself is the second sent",
                1432,
                "Send two of your monsters to the graveyard. Deals 1200 damage to your opponent.",
                Use::Monster,
                {},
                R8FirstThen(0, kR8OwnCarrier, 0, 0),
                [](EffectScenario&, const ScenarioResult&) {
                    R8GoneWith(0, kR8OwnCarrier, kEquipHolderId, kR8EquipZone, kEquipMonsterId);
                    EXPECT_EQ(Life(1), kStartLifePoints - 1200);
                },
                After::Graveyard}),
    // ------------------------------------------------ 1552: face-up summons cannot attack
    // A monster set before 1552, flip summoned after it: it is not offered an attack; 277, on the
    // field before, is.
    {"a monster flip summoned after it is offered no attack; one already there is",
     1552,
     "While it stays face up, a monster summoned face up cannot declare an attack.",
     Use::Hand,
     [](ScenarioSetup& b) { b.Put(MonsterAt(0, 0, kPlain, false, true)); },
     {},
     [](EffectScenario& s, const ScenarioResult&) {
         ASSERT_TRUE(FlipSummon(s, kPlain).settled);
         EXPECT_TRUE(FaceUp(0, 0));
         EXPECT_FALSE(Defence(0, 0));
         EXPECT_FALSE(AttackOffered(0)) << "flip summoned face up";
         EXPECT_TRUE(AttackOffered(kR8OwnCarrier)) << "277, there before";
     },
     After::Stays},
    // ------------------------------------------------ 1447: a draw, in either turn
    {"used in its player's turn: the top card drawn",
     1447,
     "You draw a card.",
     Use::SetTrap,
     {},
     {},
     [](EffectScenario&, const ScenarioResult&) {
         EXPECT_EQ(Hand(0), 1);
         EXPECT_EQ(InHand(0, kDeckIds[0]), 1);
         EXPECT_EQ(Deck(0), 2);
     }},
    {"used in the opponent's turn: the top card drawn",
     1447,
     "from the next turn on it can be used, also in your opponent's turn. ... You draw a card.",
     Use::SetTrap,
     [](ScenarioSetup& b) { b.Turn(1, 2); },
     {},
     [](EffectScenario&, const ScenarioResult&) {
         EXPECT_EQ(Hand(0), 1);
         EXPECT_EQ(InHand(0, kDeckIds[0]), 1);
         EXPECT_EQ(Deck(0), 2);
     }},
    // ------------------------------------------------ 1536: a die in each standby phase
    R81536("4 rolled: 226 with 324 and 449 destroyed, the face-down 40 stays", 1, 4),
    R81536("1 rolled: the token destroyed, leaving no card", 6, 1),
    R81536("5 rolled: 277 destroyed, 71 with it", 3, 5),
    // ------------------------------------------------ 1549: five banished face up
    // Four of the player's own and the bystander 12 banished face up (16 face down): usable; the
    // first three picked go to the graveyard.
    {"five banished face up with 12: three returned to the graveyard",
     1549,
     "Usable only with five or more of your monsters banished face up, while {1107} is not "
     "face up on the field. Returns up to three of your monsters banished face up to your "
     "graveyard.",
     Use::Hand,
     [](ScenarioSetup& b) { R8Banished(b, 4); },
     {.popupAnswers = {1, 1, 1, 1}, .picks = {{0, 1, 2}}},
     [](EffectScenario&, const ScenarioResult&) {
         EXPECT_EQ(Banished(0), 6 - 3);
         EXPECT_EQ(Graveyard(0), 1 + 1 + 3);
         EXPECT_EQ(InBanished(0, kBanishedDownId), 1) << "face down: not among them";
     }},
    NotOfferedRow("four banished face up and one face down: not offered", 1549,
                 "Usable only with five or more of your monsters banished face up, while {1107} is not face up on the field.", kPileHand,
                 [](ScenarioSetup& b) {
                     WithDataCard(b, 1549).Put(InPile(0, kPileHand, 1549));
                     R8Banished(b, 3);
                 }),

    // ------------------------------------------------ 1437, 1438, 1441: standby life points
    R8Standby("in defence position: no gain", 1437,
              "In each of your standby phases, gain 1000 life points while it is in attack position.", true, true, 0,
              0),
    R8Standby("face up in attack position: no gain", 1438,
              "In each of your standby phases, gain 1000 life points while it is face up in defence position.", true,
              false, 0, 0),
    R8Standby("face down in defence position: no gain", 1438,
              "In each of your standby phases, gain 1000 life points while it is face up in defence position.", false,
              true, 0, 0),
    R8Standby("face down: no gain", 1441, "In each of your standby phases, gain 800 life points.", false, true, 0, 0),
    R8Later(R8Standby("the opponent's standby phase: no gain; the player's own: 800", 1441,
                      "In each of your standby phases, gain 800 life points.", true, false, 1, 0),
            [](Later when) {
                if (when == Later::NextTurn) {
                    EXPECT_EQ(Life(0), kStartLifePoints + 800) << "the player's standby phase";
                }
            }),
    // ------------------------------------------------ 1902: four tokens
    // 277 and 40 stand in two of the player's zones: three free, not offered.
    NotOfferedRow("three free monster zones: not offered", 1902, kR8Words1902, kPileSpell, R8Board1902),
    // 277 and 40 left out: five free zones; a monster set this turn takes one and does not count;
    // four tokens, and the hand's other monster can be summoned no more.
    Leaving(kFaceDown | kEquipMonster, "the card needs four free monster zones once the row's monster is set",
            R8Event(
                "a monster set this turn does not count: four tokens, no more summons", 1902, kR8Words1902, R8Board1902,
                {},
                [](EffectScenario& s) {
                    EXPECT_TRUE(R8OwnSummon(s, 0).settled);
                    EXPECT_FALSE(FaceUp(0, 0)) << "set";
                    EXPECT_NE(MenuOffer(s.Index(1902), kPileSpell) & kOfferActivate, 0) << "a set monster";
                    return s.Activate({.side = 0, .place = kPileSpell}, 3000);
                },
                [](EffectScenario& s, const ScenarioResult&) {
                    EXPECT_EQ(R8OwnTokens(), 4);
                    EXPECT_EQ(Hand(0), 1);
                    EXPECT_EQ(ActionChoice::HandCardBits(s.Index(kPlain2), 0, 0) &
                                  (1u << kActionSummon | 1u << kActionSet | 1u << kActionProcedureSummon),
                              0)
                        << "no more summons this turn";
                },
                After::Graveyard)),
    // ------------------------------------------------ 1531: a spell that targets a monster
    R8TheirChoices(R8Event(
        "the opponent's 1451 targeting a monster: negated and destroyed", 1531,
        "It answers the activation of a spell card that targets a monster. Negates the activation of the card "
        "it answers and destroys it.",
        R8AgainstTheirSpell(1451, SetAt(0, kPileSpell, 1531)),
        {.popupAnswers = {1, 1, 1}, .pointer = PointAt(0, kPileSpell)}, R8TheirSpell,
        [](EffectScenario&, const ScenarioResult&) { R8Negated(1451, 1531); }, After::Graveyard)),
    R8TheirChoices(R8Event(
        "the opponent's 1538 targets nothing: not answered", 1531,
        "It answers the activation of a spell card that targets a monster.",
        R8AgainstTheirSpell(1538, SetAt(0, kPileSpell, 1531)),
        {.popupAnswers = {1, 1, 1}, .pointer = PointAt(0, kPileSpell)}, R8TheirSpell,
        [](EffectScenario&, const ScenarioResult&) {
            EXPECT_EQ(Hand(1), 0);
            EXPECT_EQ(ZonesHolding(1, 1538), 1) << "1538 stays on the field";
            EXPECT_EQ(IdAt(0, kPileSpell), 1531) << "still set";
            EXPECT_FALSE(FaceUp(0, kPileSpell));
        },
        After::Monster)),
    // ------------------------------------------------ 1525: a monster answers their spell
    [] {
        Row r = R8Event(
            "the opponent's 1538: 1525 sent, 1538 negated and destroyed", 1525,
            "In your opponent's turn, it answers the activation of their spell card. Send this card to "
            "the graveyard. Negates the activation of the card it answers and destroys it.",
            R8AgainstTheirSpell(1538, MonsterAt(0, 0, 1525)), {.popupAnswers = {1, 1, 1}, .pointer = PointAt(0, 0)},
            R8TheirSpell, [](EffectScenario&, const ScenarioResult&) { R8Negated(1538, 1525); }, After::Monster);
        r.monsterEvent = true;
        r.computer = 1;
        return r;
    }(),

    // ------------------------------------------------ 1529, 1522, 1535: the opponent's attacks
    // 226's attack on 277 is stopped; the target, 449 in defence, turns to attack position and
    // attacks 277 in its place; then 449 attacks again, on its own, and destroys the face-down 40.
    Leaving(kToken, "226 is the opponent's only monster in attack position",
            R8TheirBattle(
                "449 in defence turned to attack position, attacks in 226's place and then on its own", 1529,
                "Stops your opponent's attack; the target face-up monster of your opponent attacks in "
                "its place (one in defence position is turned to attack position first); it may still "
                "attack on its own this battle phase.",
                [](ScenarioSetup& b) { WithDataCard(b, 1529).Put(SetAt(0, kPileSpell, 1529)); },
                {Point(0, kPileSpell, 0), Point(1, kPileMonster, 3)},
                [](EffectScenario&, const ScenarioResult& r) {
                    const std::vector<DuelLogEntry> attacks = R8Attacks(r);
                    ASSERT_EQ(attacks.size(), 3u);
                    EXPECT_EQ(attacks[0].a, kR8TheirAttacker) << "226's attack, stopped";
                    EXPECT_EQ(attacks[1].a, 3) << "449 in its place";
                    EXPECT_EQ(attacks[2].a, 3) << "449 once more, its own attack";
                    EXPECT_TRUE(FaceUp(1, 3));
                    EXPECT_FALSE(Defence(1, 3)) << "449 is left in attack position";
                    R8GoneWith(0, kR8OwnCarrier, kEquipHolderId, kR8EquipZone, kEquipMonsterId);
                    EXPECT_FALSE(Occupied(0, kR8OwnFaceDown));
                    EXPECT_EQ(Graveyard(0), 1 + 1 + 3);
                    EXPECT_EQ(Life(0), kStartLifePoints - DataCard(kDefenderId).monster.atk) << "449 on 277's 0 ATK";
                },
                After::Graveyard)),
    // The opponent's 1000 ATK monster attacks 1522: turned on the player's 1500 ATK monster, it falls.
    R8Event(
        "the attack turned on the player's 1500 ATK monster: the attacker falls", 1522,
        "It acts each time it is the target of an attack. The attacking monster attacks the target monster of yours "
        "instead.",
        [](ScenarioSetup& b) {
            WithDataCard(b, 1522).Put(MonsterAt(0, 0, 1522)).Put(MonsterAt(0, 1, kPlain2)).Put(MonsterAt(1, 0, kPlain));
            b.Turn(1, 3);
        },
        {.popupAnswers = {1, 1, 1, 1}, .pointer = R8AttackThenPick(0, 0, 1)},
        [](EffectScenario& s) { return BattleUpToItsEnd(s, 1); },
        [](EffectScenario&, const ScenarioResult& r) {
            const std::vector<DuelLogEntry> attacks = R8Attacks(r);
            ASSERT_EQ(attacks.size(), 2u);
            EXPECT_EQ(attacks[1].b, 1) << "turned on zone 1";
            EXPECT_FALSE(Occupied(1, 0));
            EXPECT_EQ(InGraveyard(1, kPlain), 1);
            EXPECT_EQ(Life(1), kStartLifePoints - 500);
            EXPECT_EQ(IdAt(0, 0), 1522);
        },
        After::Monster),
    // The opponent's 1500 ATK monster attacks the player's set monster of 2000 DEF: 1535 used as the
    // damage is calculated, the attacker destroyed when the battle is over.
    Leaving(kAttacker | kToken | kEquipMonster | kFaceDown,
            "the computer's one attacker must find the set monster its only target",
            R8TheirBattle(
                "a set 2000 DEF monster attacked by 1500 ATK: the attacker destroyed after the battle", 1535,
                "When a monster of your opponent attacks your defending monster whose DEF is above its ATK, use it as "
                "the damage is calculated: when the battle is over, the attacking monster is destroyed.",
                [](ScenarioSetup& b) { R8Board1535(b, 2000); }, {Point(0, kPileSpell, 0)},
                [](EffectScenario&, const ScenarioResult&) {
                    EXPECT_TRUE(FaceUp(0, 0)) << "the set monster turned face up by the attack";
                    EXPECT_FALSE(Occupied(1, 0)) << "the attacker destroyed";
                    EXPECT_EQ(InGraveyard(1, kPlain2), 1);
                    EXPECT_EQ(Life(1), kStartLifePoints - 500) << "2000 DEF against 1500 ATK";
                },
                After::Graveyard)),
    // DEF equal to the attacker's ATK: not above it, 1535 stays set.
    Leaving(kAttacker | kToken | kEquipMonster | kFaceDown,
            "the computer's one attacker must find the set monster its only target",
            R8TheirBattle(
                "a set 1500 DEF monster attacked by 1500 ATK: not used", 1535,
                "When a monster of your opponent attacks your defending monster whose DEF is above its ATK",
                [](ScenarioSetup& b) { R8Board1535(b, 1500); }, {Point(0, kPileSpell, 0)},
                [](EffectScenario&, const ScenarioResult&) {
                    EXPECT_TRUE(FaceUp(0, 0)) << "the set monster turned face up by the attack";
                    EXPECT_EQ(IdAt(1, 0), kPlain2) << "the attacker stays";
                    EXPECT_EQ(IdAt(0, kPileSpell), 1535);
                    EXPECT_FALSE(FaceUp(0, kPileSpell)) << "still set";
                },
                After::Monster)),
    // ------------------------------------------------ 1510: special summoned monsters sent
    R8Event(
        "the opponent's monster special summoned this turn sent, the card of the hand discarded", 1510,
        "Discard a card at random: sends every special summoned monster on the field to the graveyard.",
        [](ScenarioSetup& b) {
            WithDataCard(b, 1510).Put(MonsterAt(0, 0, 1510)).Put(InPile(0, kPileHand, kPlainSpell));
            b.Put(InPile(1, kPileHand, kPlain2));
        },
        {},
        [](EffectScenario& s) {
            EXPECT_TRUE(R8SpecialSummon(s, 1, kPileHand).settled);
            EXPECT_EQ(Duel().CountCardOnField(1, kPlain2), 1) << "special summoned";
            return s.Activate({.side = 0, .place = 0}, 3000);
        },
        [](EffectScenario&, const ScenarioResult&) {
            EXPECT_EQ(Hand(1), 0);
            EXPECT_EQ(InGraveyard(1, kPlain2), 1);
            EXPECT_EQ(Graveyard(1), 1 + 1);
            EXPECT_EQ(Hand(0), 0);
            EXPECT_EQ(InGraveyard(0, kPlainSpell), 1) << "discarded";
            EXPECT_EQ(IdAt(0, 0), 1510);
        },
        After::Monster),
    // While it is face up, 1520's own rule (a special summon) is offered no more.
    R8Event("face up: 1520 of the hand is offered no rule summon", 1510,
            "While it stays face up, no monster can be special summoned.",
            [](ScenarioSetup& b) { WithDataCard(b, 1510).Put(MonsterAt(0, 0, 1510)); WithDataCard(b, 1520).Put(InPile(0, kPileHand, 1520)); },
            {},
            [](EffectScenario& s) {
                EXPECT_EQ(R8HandOffer(s, 1520) & 1u << kActionProcedureSummon, 0);
                EXPECT_NE(R8HandOffer(s, 1520) & 1u << kActionSummon, 0) << "its normal summon stays";
                return s.Run([] { return 1; }, 10);
            },
            [](EffectScenario&, const ScenarioResult&) {}, After::Monster),
    // 1107 face up: the discard would be banished; the words name no such condition.
    NotOfferedRow("1107 face up on the opponent's side: not offered", 1510,
                 "Usable only while {1107} is not face up on the field. Discard a card at random:", 0,
                 [](ScenarioSetup& b) {
                     WithDataCard(b, 1510).Put(MonsterAt(0, 0, 1510)).Put(InPile(0, kPileHand, kPlainSpell));
                     R8Their1107(b);
                 }),
    NotOfferedRow("1107 face up on the opponent's side: not offered", 1549,
                 "Usable only with five or more of your monsters banished face up, while {1107} is not face up on the field.", kPileHand,
                 [](ScenarioSetup& b) {
                     WithDataCard(b, 1549).Put(InPile(0, kPileHand, 1549));
                     R8Banished(b, 5);
                     R8Their1107(b);
                 }),
    // ------------------------------------------------ 1526: no summons while it is face up
    R8Event("face up: no normal summon, set, flip summon or rule summon is offered", 1526,
            "While it stays face up, no monster can be normal, flip or special summoned.",
            [](ScenarioSetup& b) {
                WithDataCard(b, 1526).Put(MonsterAt(0, 0, 1526)).Put(InPile(0, kPileHand, kPlain));
                WithDataCard(b, 1520).Put(InPile(0, kPileHand, 1520));
            },
            {},
            [](EffectScenario& s) {
                EXPECT_EQ(R8HandOffer(s, kPlain) & 1u << kActionSummon, 0) << "normal summon";
                EXPECT_EQ(R8HandOffer(s, 1520) & 1u << kActionProcedureSummon, 0) << "1520's rule";
                EXPECT_NE(R8HandOffer(s, kPlain) & 1u << kActionSet, 0) << "a set is no summon";
                const int zone = BystanderZone(0, kFaceDownId);
                Duel().Slot(0, zone).flags &= ~kZonePositionLocked;
                EXPECT_EQ(MenuOffer(CardIndexOf(Duel().Slot(0, zone).card), zone) & 1u << kActionFlipSummon, 0)
                    << "flip summon";
                return s.Run([] { return 1; }, 10);
            },
            [](EffectScenario&, const ScenarioResult&) {}, After::Monster),
    R8Event("special summoned from the extra deck: the player's other monsters sent, the opponent's stay", 1526,
            "When it is special summoned, sends your other monsters to the graveyard.",
            [](ScenarioSetup& b) { WithDataCard(b, 1526).Put(InPile(0, kPileExtra, 1526)); },
            {.popupAnswers = {1, 1, 1, 1}},
            [](EffectScenario& s) { return R8SpecialSummon(s, 0, kPileExtra); },
            [](EffectScenario&, const ScenarioResult&) {
                EXPECT_EQ(Extra(0), 0);
                ASSERT_EQ(IdAt(0, 0), 1526);
                EXPECT_TRUE(FaceUp(0, 0));
                R8GoneWith(0, kR8OwnCarrier, kEquipHolderId, kR8EquipZone, kEquipMonsterId);
                EXPECT_FALSE(Occupied(0, kR8OwnFaceDown));
                EXPECT_EQ(InGraveyard(0, kFaceDownId), 1);
                EXPECT_EQ(Graveyard(0), 1 + 3);
            },
            After::Monster),
    // ------------------------------------------------ 1530: flip effects stopped
    // The player flip summons 1436: its cost, the hand's two cards banished, is paid; 1530 answers
    // and the 800 damage never comes. Then 1435 flipped does nothing: the deck stays.
    R8Event("1436's flip stopped after its cost, then 1435's flip does nothing while 1530 is face up", 1530,
            "Stops the flip effect it answers. While it stays face up, flip effects do nothing.",
            [](ScenarioSetup& b) {
                WithDataCard(b, 1530).Put(SetAt(0, kPileSpell, 1530));
                WithDataCard(b, 1436).Put(MonsterAt(0, 0, 1436, false, true));
                WithDataCard(b, 1435).Put(MonsterAt(0, 1, 1435, false, true));
                b.Put(InPile(0, kPileHand, kPlainSpell)).Put(InPile(0, kPileHand, kPlainTrap));
            },
            {.popupAnswers = {1, 1, 1, 1}, .pointer = PointAt(0, kPileSpell)},
            [](EffectScenario& s) {
                EXPECT_TRUE(R8FlipAt(s, 0).settled);
                return R8FlipAt(s, 1);
            },
            [](EffectScenario&, const ScenarioResult&) {
                EXPECT_TRUE(FaceUp(0, 0));
                EXPECT_TRUE(FaceUp(0, 1));
                EXPECT_FALSE(Defence(0, 0));
                EXPECT_FALSE(Defence(0, 1));
                EXPECT_EQ(Hand(0), 0) << "1436's cost is paid before 1530 answers";
                EXPECT_EQ(InBanished(0, kPlainSpell) + InBanished(0, kPlainTrap), 2);
                EXPECT_EQ(Banished(0), 2 + 2);
                EXPECT_EQ(Deck(0), 3) << "1435 banished nothing";
                EXPECT_EQ(Life(1), kStartLifePoints);
                EXPECT_TRUE(FaceUp(0, kPileSpell));
            }),
    // ------------------------------------------------ 1548: no attack, then destroyed at the second end phase
    // Equipped to the player's own monster in its main phase: this turn's end phase is the first.
    R8Event("on the player's monster: no attack; at the player's second end phase it is destroyed and 1548 returns",
            1548,
            "While it stays equipped, the monster cannot attack; at the second end phase of the monster's controller, "
            "the monster is destroyed and this card returns to its owner's hand.",
            [](ScenarioSetup& b) {
                WithDataCard(b, 1548).Put(InPile(0, kPileHand, 1548)).Put(MonsterAt(0, 0, kPlain));
                Decks(b);
            },
            {.pointer = PointAt(0, 0)},
            [](EffectScenario& s) { return s.Activate({.side = 0, .place = kPileHand}, 3000); },
            [](EffectScenario& s, const ScenarioResult&) {
                ASSERT_EQ(IdAt(0, kPileSpell), 1548);
                EXPECT_EQ(Hand(0), 0);
                EXPECT_FALSE(AttackOffered(0)) << "it cannot attack";
                R8OnToYourSecondEndPhase(s);
                EXPECT_EQ(IdAt(0, 0), kPlain) << "after the first end phase it stays";
                EXPECT_FALSE(AttackOffered(0));
                ASSERT_TRUE(EndTheTurn(s, 0));
                EXPECT_FALSE(Occupied(0, 0)) << "destroyed at the second end phase";
                EXPECT_EQ(InGraveyard(0, kPlain), 1);
                EXPECT_FALSE(Occupied(0, kPileSpell));
                EXPECT_EQ(InHand(0, 1548), 1) << "back in its owner's hand";
                EXPECT_EQ(Graveyard(0), 1 + 1);
            },
            After::Monster),
    // ------------------------------------------------ 1550: a Husk only, +500, a Knight
    {"the opponent's 226 not taken; the player's Husk gains 500 and is a Knight",
     1550,
     "Equip it to a face-up Husk monster: the monster gains 500 ATK and DEF while it stays equipped. The monster "
     "becomes a Knight monster while it stays equipped.",
     Use::Hand,
     [](ScenarioSetup& b) {
         b.Monster(kR8Husk, {.atk = 1000, .def = 1000, .type = static_cast<uint8_t>(TypeNamed("Husk"))});
         b.Put(MonsterAt(0, 0, kR8Husk));
     },
     R8FirstThen(1, kR8TheirAttacker, 0, 0),
     [](EffectScenario&, const ScenarioResult&) {
         EXPECT_EQ(Atk(0, 0), 1500);
         EXPECT_EQ(Def(0, 0), 1500);
         EXPECT_EQ(Duel().ZoneCardType(0, 0), TypeNamed("Knight"));
         EXPECT_EQ(IdAt(0, kPileSpell), 1550);
     },
     After::Stays},
    // ------------------------------------------------ 1540: +300 and damage through a defender
    R8Event("1339 with 1540 attacks 449 in defence: 449 destroyed, the difference dealt", 1540,
            "Equip it to a face-up {1339}: the monster gains 300 ATK while it stays equipped. When the monster "
            "attacks a monster in defence position with less DEF than its ATK, your opponent takes the difference "
            "as battle damage.",
            [](ScenarioSetup& b) {
                WithDataCard(b, 1339);
                R8Equipped(b, 1540, 1339);
                b.Turn(0, 3);
            },
            {.popupAnswers = {1, 1, 1, 1}, .pointer = OneAttack(0, 0, 3)},
            [](EffectScenario& s) { return BattleUpToItsEnd(s, 0); },
            [](EffectScenario&, const ScenarioResult&) {
                const int atk = DataCard(1339).monster.atk + 300;
                EXPECT_EQ(Atk(0, 0), atk);
                EXPECT_FALSE(Occupied(1, 3)) << "449 destroyed";
                EXPECT_EQ(InGraveyard(1, kDefenderId), 1);
                EXPECT_EQ(Life(1), kStartLifePoints - (atk - DataCard(kDefenderId).monster.def));
            }),
    // ------------------------------------------------ the rules-driven monsters
    // 523 face up: a face-up Rain monster of each side loses 400, the set ones keep their values,
    // the set Soil monster gains nothing.
    R8Event("set Soil and Rain monsters keep their values; the face-up Rain loses 400", 523,
            "While it stays face up, every face-up Soil monster on the field gains 500 ATK and every Rain monster "
            "loses 400 ATK, on both sides.",
            [](ScenarioSetup& b) {
                WithDataCard(b, 523).Put(MonsterAt(0, 0, 523));
                b.Monster(kR8Soil, {.atk = 1000, .def = 1000, .attribute = 3})
                    .Monster(kR8Rain, {.atk = 1000, .def = 1000, .attribute = 4});
                b.Put(MonsterAt(0, 1, kR8Rain, false, true)).Put(MonsterAt(1, 0, kR8Soil, false, true));
                b.Put(MonsterAt(1, 1, kR8Rain));
            },
            {}, R8SettleChecks,
            [](EffectScenario&, const ScenarioResult&) {
                EXPECT_EQ(Atk(1, 1), 600) << "the face-up Rain monster";
                EXPECT_EQ(Atk(0, 1), 1000) << "the set Rain monster";
                EXPECT_EQ(Atk(1, 0), 1000) << "the set Soil monster";
            },
            After::Monster),
    R8FlippedFace(1413),
    R8FlippedFace(1118),
    // 1413 face up: the opponent's monsters, face up, set and the token, each count 200.
    R8Event("face up: 200 lower for each of the opponent's four monsters, set and token counted", 1413,
            "It loses 200 ATK for each monster of your opponent.",
            [](ScenarioSetup& b) { WithDataCard(b, 1413).Put(MonsterAt(0, 0, 1413)).Put(MonsterAt(1, 0, kPlain, false, true)); },
            {}, R8SettleChecks,
            [](EffectScenario&, const ScenarioResult&) {
                EXPECT_EQ(Atk(0, 0), DataCard(1413).monster.atk - 4 * 200);
            },
            After::Monster),
    // 1118 face up with the opponent's token its only monster: 1000 lower.
    Leaving(kAttacker | kDefender, "the opponent's token is its only monster",
            R8Event("face up, the opponent's token its only monster: 1000 lower", 1118,
                    "Its ATK is 1000 lower while your opponent has a monster.",
                    [](ScenarioSetup& b) { WithDataCard(b, 1118).Put(MonsterAt(0, 0, 1118)); },
                    {}, R8SettleChecks,
                    [](EffectScenario&, const ScenarioResult&) {
                        EXPECT_EQ(Atk(0, 0), std::max(0, DataCard(1118).monster.atk - 1000));
                    },
                    After::Monster)),
    R81434("1434 face up: 1442's gain of 1000 costs the opponent 500", true, 500),
    R81434("1434 set: the gain costs the opponent nothing", false, 0),
    // ------------------------------------------------ 1517, 1519: the opponent's monster turned
    R8TurnsTheirs("the opponent's standby phase: 226 turned to defence, then back in its next one", 1517,
                  "You may change the battle position of the target face-up monster of your opponent, which cannot "
                  "change it again this turn. It does so in each of your opponent's standby phases.",
                  1, StandbyStep, [](Later when) {
                      if (when == Later::YourNextTurn) {
                          EXPECT_FALSE(Defence(1, kR8TheirAttacker)) << "the opponent's next standby phase";
                      }
                  }),
    R8TurnsTheirs("the end of the opponent's turn: 226 turned to defence", 1519,
                  "You may change the battle position of the target face-up monster of your opponent, which cannot "
                  "change it again this turn. It does so at the end of each of your opponent's turns.",
                  5, EndStep, {}),
    // ------------------------------------------------ 1521: both sides' back rows and field zones
    {"the player's own set trap and face-up field spell returned to its hand",
     1521,
     "Returns two target cards of the spell and trap zones or the field zones to their owners' hands",
     Use::Flip,
     {},
     R8FirstThen(0, 8, 0, kPileField),
     [](EffectScenario&, const ScenarioResult&) {
         EXPECT_FALSE(Occupied(0, 8));
         EXPECT_FALSE(Occupied(0, kPileField));
         EXPECT_EQ(InHand(0, kSetTrapId), 1);
         EXPECT_EQ(InHand(0, kFieldSpellId), 1);
         EXPECT_EQ(Hand(0), 2);
     },
     After::Monster},
    // ------------------------------------------------ 1528: the next piece
    R8Event("the first piece placed from the hand: the deck is not shuffled", 1528,
            "At the end of each of your opponent's turns, it places the next of its pieces, {1541}, {1542}, {1543} "
            "and {1544} in that order, from your deck (which is then shuffled) or hand into a free spell and trap "
            "zone.",
            R8Board1528, {.popupAnswers = {1, 1, 1, 1}}, R8TheirEndStep,
            [](EffectScenario&, const ScenarioResult& r) {
                EXPECT_EQ(IdAt(0, 6), 1541);
                EXPECT_TRUE(FaceUp(0, 6));
                EXPECT_EQ(Hand(0), 0);
                EXPECT_EQ(Logged(r, CmdShuffleDeck), nullptr);
            }),
    R8Event("no free spell and trap zone: no piece placed", 1528, "into a free spell and trap zone.",
            [](ScenarioSetup& b) {
                R8Board1528(b);
                b.Put(SetAt(0, 6, kPlainSpell));
            },
            {.popupAnswers = {1, 1, 1, 1}}, R8TheirEndStep,
            [](EffectScenario&, const ScenarioResult&) {
                EXPECT_EQ(InHand(0, 1541), 1);
                EXPECT_EQ(Hand(0), 1);
            }),
    // 1528 and three pieces face up; the fourth placed from the hand: the owner wins.
    Leaving(kEquipMonster | kSetTrap | kContinuousSpell, "1528 and its four pieces fill the spell and trap zones",
            R8Event("the fourth piece placed: its owner wins", 1541,
                    "with {1528} and the four pieces face up on the field, their owner wins.",
                    [](ScenarioSetup& b) {
                        WithDataCard(b, 1528).Put({.side = 0, .place = kPileSpell, .id = 1528, .counters = 3});
                        for (uint16_t id : {1541, 1542, 1543})
                            WithDataCard(b, id).Put({.side = 0, .place = 6 + (id - 1541), .id = id});
                        WithDataCard(b, 1544).Put(InPile(0, kPileHand, 1544));
                        b.Turn(1, 5);
                    },
                    {.popupAnswers = {1, 1, 1, 1}}, R8TheirEndStep,
                    [](EffectScenario&, const ScenarioResult&) {
                        EXPECT_EQ(IdAt(0, 9), 1544);
                        EXPECT_EQ(Hand(0), 0);
                        EXPECT_EQ(DuelEngine::CheckDuelEnd(), 1);
                        EXPECT_EQ(DuelEngine::GetResult(), ResultWin);
                    },
                    After::Monster)),
    // ------------------------------------------------ 1547: the field zones, then a fusion
    // Played: the player's own face-up 332 destroyed, the opponent's set 329 stays (not face up).
    {"played: its player's own field spell destroyed, the opponent's set one stays",
     1547,
     "A card already in your field zone is destroyed when this one is played or set there. Played, it sends your "
     "opponent's face-up field card to the graveyard.",
     Use::Hand,
     {},
     {.popupAnswers = {1, 1, 1, 1}},
     [](EffectScenario&, const ScenarioResult&) {
         EXPECT_EQ(IdAt(0, kPileField), 1547);
         EXPECT_EQ(InGraveyard(0, kFieldSpellId), 1);
         EXPECT_EQ(IdAt(1, kPileField), kSetFieldSpellId);
         EXPECT_FALSE(FaceUp(1, kPileField));
     },
     After::Stays},
    Leaving(kSetFieldSpell, "the opponent's field zone holds a face-up field spell instead",
            Row{"played: the opponent's face-up field spell sent",
                1547,
                "Played, it sends your opponent's face-up field card to the graveyard.",
                Use::Hand,
                [](ScenarioSetup& b) {
                    WithDataCard(b, kSetFieldSpellId).Put({.side = 1, .place = kPileField, .id = kSetFieldSpellId});
                },
                {.popupAnswers = {1, 1, 1, 1}},
                [](EffectScenario&, const ScenarioResult&) {
                    EXPECT_EQ(IdAt(0, kPileField), 1547);
                    EXPECT_EQ(InGraveyard(0, kFieldSpellId), 1);
                    EXPECT_FALSE(Occupied(1, kPileField));
                    EXPECT_EQ(InGraveyard(1, kSetFieldSpellId), 1);
                },
                After::Stays}),
    Leaving(kFieldSpell, "1547 stands in its player's field zone",
            R8Event("used again: 1526 fusion summoned, its materials banished from the hand", 1547,
                    "While it stays in the field zone, use it again in your main phase to fusion summon a monster "
                    "from your extra deck, banishing the materials it names from your hand or monster zones.",
                    [](ScenarioSetup& b) {
                        WithDataCard(b, 1547).Put({.side = 0, .place = kPileField, .id = 1547});
                        for (uint16_t id : {1523, 1525})
                            WithDataCard(b, id).Put(InPile(0, kPileHand, id));
                        WithDataCard(b, 1526).Put(InPile(0, kPileExtra, 1526));
                    },
                    {.popupAnswers = {0, 0, 0, 0, 0, 0},
                     .picks = {{0}},
                     .pointer = Cycle({OnHand(0, 0), OnHand(0, 1)})},
                    [](EffectScenario& s) {
                        EXPECT_NE(MenuOffer(s.Index(1547), kPileField) & kOfferActivate, 0);
                        return s.Activate({.side = 0, .place = kPileField}, 3000);
                    },
                    // 1526 arrives: its own words send the player's other monsters away.
                    [](EffectScenario& s, const ScenarioResult&) {
                        const int zone = ZoneOf(0, 1526);
                        ASSERT_GE(zone, 0);
                        EXPECT_TRUE(FaceUp(0, zone));
                        EXPECT_EQ(Extra(0), 0);
                        EXPECT_EQ(Hand(0), 0);
                        EXPECT_EQ(InBanished(0, 1523) + InBanished(0, 1525), 2) << "the materials banished";
                        EXPECT_EQ(Banished(0), 2 + 2);
                        R8GoneWith(0, kR8OwnCarrier, kEquipHolderId, kR8EquipZone, kEquipMonsterId);
                        EXPECT_FALSE(Occupied(0, kR8OwnFaceDown));
                        EXPECT_EQ(Graveyard(0), 1 + 3);
                        EXPECT_EQ(MenuOffer(s.Index(1547), kPileField) & kOfferActivate, 0) << "no materials left";
                    })),
    // ------------------------------------------------ 1435: the top three of the deck
    R8Later({"a deck of four: the top three banished, 800 dealt",
             1435,
             "Banish the top three cards of your deck; with fewer there it does nothing. Deals 800 damage to your "
             "opponent.",
             Use::Flip,
             [](ScenarioSetup& b) { b.Put(InPile(0, kPileDeck, kPlain)); },
             {},
             [](EffectScenario&, const ScenarioResult&) {
                 EXPECT_EQ(Deck(0), 1);
                 EXPECT_EQ(TopOfDeck(0), kDeckIds[2]) << "the fourth card stays";
                 EXPECT_EQ(InBanished(0, kPlain) + InBanished(0, kDeckIds[0]) + InBanished(0, kDeckIds[1]), 3);
                 EXPECT_EQ(Banished(0), 2 + 3);
                 EXPECT_EQ(Life(1), kStartLifePoints - 800);
             },
             After::Monster},
            [](Later when) {
                if (when == Later::YourNextTurn) {
                    EXPECT_EQ(Deck(0), 0) << "the last card drawn";
                }
            }),
    // ------------------------------------------------ 1433, 1439, 1444: waiting in the graveyard
    R8WaitsInGraveyard(1433, "Until the end of this turn, you may use it from your graveyard to put a monster of your "
"graveyard that was destroyed in battle this turn at the bottom of your deck (a fusion "
"monster into your extra deck); unused, it does so in your end phase."),
    R8WaitsInGraveyard(1439, "Until the end of this turn, you may use it from your graveyard to return a spell card "
"that an effect of your opponent sent to your graveyard this turn at the bottom of your "
"deck; unused, it does so in your end phase."),
    R8WaitsInGraveyard(1444, "Until the end of this turn, you may use it from your graveyard to return a monster of "
                             "your graveyard that was destroyed in battle this turn to your hand; unused, it does so "
                             "in your end phase."),
    // ------------------------------------------------ 1532: the level is the number banished
    // Three of the player's own monsters and the bystander 5 banished: four, the level of the
    // opponent's 449; the face-down 40 (level 4) is not face up and is not taken.
    {"four banished: the opponent's face-up level 4 monster sent, the set one not taken",
     1532,
     "Banish monsters from your graveyard: sends a face-up monster whose level is the number banished to the "
     "graveyard.",
     Use::Monster,
     [](ScenarioSetup& b) {
         for (int i = 0; i < 3; ++i)
             b.Put(InPile(0, kPileGraveyard, kPlain));
     },
     {.popupAnswers = {1, 1, 1, 1},
      .picks = {{0, 1, 2, 3}, {0, 1, 2, 3}},
      .pointer = Cycle({PointAt(0, kR8OwnFaceDown).front(), PointAt(1, 3).front()})},
     [](EffectScenario&, const ScenarioResult&) {
         EXPECT_EQ(Graveyard(0), 0) << "all four banished";
         EXPECT_EQ(InBanished(0, kPlain), 3);
         EXPECT_EQ(InBanished(0, kGraveyardId), 1);
         EXPECT_EQ(Banished(0), 2 + 4);
         EXPECT_FALSE(Occupied(1, 3)) << "449";
         EXPECT_EQ(InGraveyard(1, kDefenderId), 1);
         EXPECT_EQ(Graveyard(1), 1 + 1);
         EXPECT_EQ(IdAt(0, kR8OwnFaceDown), kFaceDownId);
         EXPECT_EQ(MenuOffer(CardIndexOf(Duel().Slot(0, 0).card), 0) & kOfferActivate, 0) << "nothing left";
     },
     After::Stays},
    // ------------------------------------------------ 1514: destroyed by the opponent's effect
    // The opponent's 226 destroys 1514 by an effect in the opponent's main phase; in that turn's end
    // phase 1514 takes 226, which keeps its equip 324; once 1514 leaves the field, 226 goes back.
    R8Event("destroyed by the opponent's effect: 226 taken at the end phase, given back when 1514 leaves", 1514,
            "When your opponent destroys it (an effect of theirs that sends it from the field to the "
            "graveyard destroys it too) and it goes to your graveyard, in the end phase you equip it "
            "from there to the target face-up monster of your opponent and take control of that "
            "monster while it stays equipped.",
            [](ScenarioSetup& b) { WithDataCard(b, 1514).Put(MonsterAt(0, 0, 1514)); b.Turn(1, 2); },
            {.popupAnswers = {1, 1, 1, 1}, .pointer = Cycle(PointAt(1, kR8TheirAttacker))},
            [](EffectScenario& s) {
                EXPECT_TRUE(s.Run([] {
                    DuelAct::DestroyZoneCard(0, 0, 1, CardIndexOf(Duel().Slot(1, kR8TheirAttacker).card));
                    return 1;
                }).settled);
                EXPECT_EQ(InGraveyard(0, 1514), 1);
                ToPhase(5);
                return s.Run(EndStep, 3000);
            },
            [](EffectScenario& s, const ScenarioResult&) {
                const int zone = ZoneOf(0, 1514);
                ASSERT_GE(zone, kPileSpell) << "equipped from the graveyard";
                EXPECT_EQ(InGraveyard(0, 1514), 0);
                ASSERT_EQ(IdAt(0, 0), kAttackerId) << "226 under the player's control";
                EXPECT_FALSE(Occupied(1, kR8TheirAttacker));
                EXPECT_EQ(Atk(0, 0), DataCard(kAttackerId).monster.atk + 300) << "324 still gives its 300";
                EXPECT_EQ(IdAt(1, kR8EquipZone), kEquipSpellId);
                ASSERT_TRUE(s.Run([zone] {
                                 DuelAct::SendZoneToGraveyard(DuelAct::Actor(1, CardIndexOf(Duel().Slot(1, 3).card)),
                                                              0, zone);
                                 return 1;
                             }).settled);
                ASSERT_TRUE(s.Run(R8StateChecks).settled);
                EXPECT_EQ(InGraveyard(0, 1514), 1);
                EXPECT_FALSE(Occupied(0, 0)) << "226 goes back";
                EXPECT_EQ(IdAt(1, 0), kAttackerId) << "into the opponent's first free zone";
                ExpectBystanderStats(1, kAttackerId, DataCard(kAttackerId).monster.atk,
                                     DataCard(kAttackerId).monster.def, 300);
            },
            After::Monster),
    // ------------------------------------------------ 1546: a fusion monster back, its materials up
    // 36 fusion summoned by 1003 from 37 (monster zone 0) and 38 (the hand), then returned by 1546:
    // its two materials come back from the graveyard.
    R8Event("36 fused by 1003 returned: 37 and 38 special summoned from the graveyard", 1546,
            "Returns the target fusion monster to its owner's extra deck. If it is yours, you may "
            "special summon the monsters its fusion sent to your graveyard (all of them, each in the "
            "position you choose; none without a free monster zone for each).",
            [](ScenarioSetup& b) {
                for (uint16_t id : {1003, 36, 37, 38})
                    WithDataCard(b, id);
                b.Put(InPile(0, kPileExtra, 36)).Put(MonsterAt(0, 0, 37));
                b.Put(InPile(0, kPileHand, 1003)).Put(InPile(0, kPileHand, 38)).Put(InPile(0, kPileHand, 1546));
            },
            {.popupAnswers = {1, 1, 1, 1, 1, 1}, .picks = {{0}}, .pointer = Cycle({PointAt(0, 0).front(), OnHand(0, 0)})},
            [](EffectScenario& s) {
                EXPECT_TRUE(s.Activate({.side = 0, .place = kPileHand}, 3000).settled);
                EXPECT_EQ(IdAt(0, 0), 36) << "fused";
                return s.Activate({.side = 0, .place = kPileHand}, 3000);
            },
            [](EffectScenario&, const ScenarioResult&) {
                EXPECT_EQ(Hand(0), 0);
                EXPECT_EQ(Extra(0), 1) << "36 back in the extra deck";
                EXPECT_EQ(InGraveyard(0, 1003), 1);
                EXPECT_EQ(Graveyard(0), 1 + 2) << "1003 and 1546";
                // Each comes face up, its position asked: the popups' yes reads as defence for the first.
                EXPECT_EQ(IdAt(0, 0), 38);
                EXPECT_TRUE(FaceUp(0, 0));
                EXPECT_TRUE(Defence(0, 0));
                EXPECT_EQ(IdAt(0, 1), 37);
                EXPECT_TRUE(FaceUp(0, 1));
                EXPECT_FALSE(Defence(0, 1));
            },
            After::Graveyard),
    // 37 and 38 put in the graveyard by no fusion: 36 goes back, nothing comes up.
    {"materials in the graveyard not used for it: 36 returned, nothing summoned",
     1546,
     "Returns the target fusion monster to its owner's extra deck. If it is yours, you may "
     "special summon the monsters its fusion sent to your graveyard (all of them, each in the "
     "position you choose; none without a free monster zone for each).",
     Use::Hand,
     [](ScenarioSetup& b) {
         for (uint16_t id : {36, 37, 38})
             WithDataCard(b, id);
         b.Put(MonsterAt(0, 0, 36)).Put(InPile(0, kPileGraveyard, 37)).Put(InPile(0, kPileGraveyard, 38));
     },
     {.popupAnswers = {1, 1, 1, 1, 1, 1}, .pointer = PointAt(0, 0)},
     [](EffectScenario&, const ScenarioResult&) {
         EXPECT_FALSE(Occupied(0, 0));
         EXPECT_EQ(Extra(0), 1);
         EXPECT_EQ(InGraveyard(0, 37) + InGraveyard(0, 38), 2) << "neither summoned";
     }},
    // ------------------------------------------------ 1515, 1516, 1517: summoned by banishing
    R8ByBanishing5(1515, "It cannot be normal summoned: special summon it by banishing two monsters of its attribute from your graveyard, while your opponent has no face-up {1511}."),
    R8ByBanishing5(1516, "It cannot be normal summoned: special summon it by banishing a monster of its attribute from your graveyard"),
    R8ByBanishing5(1517, "It cannot be normal summoned: special summon it by banishing a monster of its attribute from your graveyard"),
    // ------------------------------------------------ 1511: battle damage, the opponent's graveyard
    R8Event("its attack on the token deals damage: the opponent's 5 banished", 1511,
            "It acts when it deals battle damage to your opponent. You may banish up to two chosen monsters from "
            "your opponent's graveyard.",
            [](ScenarioSetup& b) {
                WithDataCard(b, 1511).Put(MonsterAt(0, 0, 1511));
                b.Turn(0, 3);
            },
            {.popupAnswers = {1, 1, 1, 1}, .picks = {{0}}, .pointer = OneAttack(0, 0, kR8TheirToken)},
            [](EffectScenario& s) { return BattleUpToItsEnd(s, 0); },
            [](EffectScenario&, const ScenarioResult&) {
                EXPECT_FALSE(Occupied(1, kR8TheirToken));
                EXPECT_EQ(Life(1), kStartLifePoints - (DataCard(1511).monster.atk + FieldSpellGain(1511) -
                                                       DataCard(kTokenId).monster.atk));
                EXPECT_EQ(Graveyard(1), 0);
                EXPECT_EQ(InBanished(1, kGraveyardId), 1);
                EXPECT_EQ(Banished(1), 2 + 1);
                EXPECT_EQ(Graveyard(0), 1) << "the player's own graveyard keeps its 5";
            }),
    // ------------------------------------------------ 1512: a monster sent, one from the extra deck
    R8Later({"40 sent, 36 special summoned from the extra deck and destroyed in the end phase",
             1512,
             "Send another of your monsters to the graveyard. Special summons a monster from your "
             "extra deck face up, in the position you choose; that monster is destroyed in this "
             "turn's end phase.",
             Use::Flip,
             [](ScenarioSetup& b) { WithDataCard(b, 36).Put(InPile(0, kPileExtra, 36)); },
             {.popupAnswers = {0, 0, 0, 0}, .picks = {{0}}, .pointer = Cycle(PointAt(0, kR8OwnFaceDown))},
             [](EffectScenario&, const ScenarioResult&) {
                 EXPECT_FALSE(Occupied(0, kR8OwnFaceDown) && IdAt(0, kR8OwnFaceDown) == kFaceDownId);
                 EXPECT_EQ(InGraveyard(0, kFaceDownId), 1);
                 EXPECT_EQ(Extra(0), 0);
                 const int zone = ZoneOf(0, 36);
                 ASSERT_GE(zone, 0);
                 EXPECT_TRUE(FaceUp(0, zone));
                 Defence(0, zone);
                 Atk(0, zone);
                 Def(0, zone);
             },
             After::Monster},
            [](Later when) {
                if (when == Later::EndOfTurn) {
                    EXPECT_EQ(ZoneOf(0, 36), -1) << "destroyed in the end phase";
                    EXPECT_EQ(InGraveyard(0, 36), 1);
                }
            }),
    // ------------------------------------------------ 1448: an attribute named
    {"the player's monster named Soil while equipped",
     1448,
     "Equip it to a face-up monster. Name another attribute: the monster is of that attribute while it stays "
     "equipped.",
     Use::Hand,
     [](ScenarioSetup& b) { b.Put(MonsterAt(0, 0, kR8Rain)).Monster(kR8Rain, {.atk = 1000, .def = 1000, .attribute = 4}); },
     {.popupAnswers = {1u << 2, 1u << 2}, .picks = {{2}}, .pointer = PointAt(0, 0)},
     [](EffectScenario&, const ScenarioResult&) {
         EXPECT_EQ(IdAt(0, kPileSpell), 1448);
         EXPECT_EQ(Duel().MonsterAttribute(0, 0), 3) << "Soil";
     },
     After::Stays},
    // ------------------------------------------------ 1524: fusion materials back to the hand
    // One monster sent as a fusion material, the bystander 5 (no material) beside it: nothing comes back.
    R8Event("one material in the graveyard: nothing comes back", 1524,
            "Returns two cards sent to your graveyard as fusion materials to your hand; with fewer "
            "there it does nothing.",
            [](ScenarioSetup& b) {
                WithDataCard(b, 1524).Put(MonsterAt(0, 0, 1524, false, true)).Put(MonsterAt(0, 1, kPlain));
            },
            {.popupAnswers = {1, 1, 1, 1}, .picks = {{0, 1}}},
            [](EffectScenario& s) {
                EXPECT_TRUE(s.Run([] {
                                 DuelAct::SendMaterialToGraveyard(0, 1);
                                 return 1;
                             }).settled);
                EXPECT_EQ(InGraveyard(0, kPlain), 1);
                return FlipSummon(s, 1524);
            },
            [](EffectScenario&, const ScenarioResult&) {
                EXPECT_FALSE(Occupied(0, 1));
                EXPECT_EQ(Hand(0), 0) << "one is not two: nothing returned";
                EXPECT_EQ(InGraveyard(0, kPlain), 1);
                EXPECT_EQ(Graveyard(0), 2);
                EXPECT_TRUE(FaceUp(0, 0));
                Defence(0, 0);
            },
            After::Monster),
    // ------------------------------------------------ 1901: only in the opponent's turn
    // The player's own attack on 226 in its own turn: 700 battle damage taken; 1901 stays in the hand.
    R8Event("the player's own turn: its battle damage is taken, 1901 stays in the hand", 1901,
            "In your opponent's turn, discard it from your hand when a battle would deal you damage: you take none.",
            [](ScenarioSetup& b) {
                WithDataCard(b, 1901).Put(InPile(0, kPileHand, 1901)).Put(MonsterAt(0, 0, kPlain));
                b.Turn(0, 3);
            },
            {.popupAnswers = {1, 1, 1, 1}, .pointer = OneAttack(0, 0, kR8TheirAttacker)},
            [](EffectScenario& s) { return BattleUpToItsEnd(s, 0); },
            [](EffectScenario&, const ScenarioResult&) {
                EXPECT_FALSE(Occupied(0, 0)) << "1000 against 1700";
                EXPECT_EQ(InGraveyard(0, kPlain), 1);
                EXPECT_EQ(Life(0), kStartLifePoints - 700);
                EXPECT_EQ(InHand(0, 1901), 1);
                EXPECT_EQ(Hand(0), 1);
            },
            After::Monster),
    // ------------------------------------------------ 1520: the opponent's graveyard holds only 5
    [] {
        Row r = R8Event("summoned by its rule: the opponent brings back its 5", 1520,
                        "When it is summoned so, your opponent may special summon a monster from their graveyard "
                        "face up, in the position they choose.",
                        [](ScenarioSetup& b) { WithDataCard(b, 1520).Put(InPile(0, kPileHand, 1520)); },
                        {.popupAnswers = {1, 1, 1}, .pointer = Cycle({OnHand(0, 0)})},
                        [](EffectScenario& s) {
                            EXPECT_NE(R8HandOffer(s, 1520) & 1u << kActionProcedureSummon, 0);
                            return s.Run([] { return DuelAction::HumanStep(); }, 3000);
                        },
                        [](EffectScenario&, const ScenarioResult&) {
                            ASSERT_EQ(IdAt(0, 0), 1520);
                            EXPECT_TRUE(FaceUp(0, 0));
                            Defence(0, 0);
                            EXPECT_EQ(Hand(0), 0);
                            const int zone = ZoneOf(1, kGraveyardId);
                            ASSERT_GE(zone, 0) << "5 special summoned by the opponent";
                            FaceUp(1, zone);
                            Defence(1, zone);
                            EXPECT_EQ(Graveyard(1), 0);
                        },
                        After::Monster);
        r.computer = 1;
        r.monsterEvent = true;
        return r;
    }(),
    // ------------------------------------------------ 1551 then 1513: the field instead of the graveyard
    // The pointer picks 277 and then cancels: one monster banished from the field, 300 for it.
    R8Later(R8Event("1513 after 1551: 277 banished from the field, 71 to the graveyard, the graveyard keeps 5", 1551,
            "Until the end of the turn, your cards that would banish cards from a graveyard, yours or your "
            "opponent's (to summon a monster by its own rule, or for an effect or its cost), banish the monsters they "
            "ask for from your own field instead, and the graveyards keep their cards.",
            [](ScenarioSetup& b) {
                WithDataCard(b, 1551).Put(InPile(0, kPileHand, 1551));
                WithDataCard(b, 1513).Put({.side = 0, .place = 0, .id = 1513, .state = kSlotCardMark});
            },
            {.popupAnswers = {1, 1, 1, 1, 1, 1},
             .pointer = Cycle({PointAt(0, kR8OwnFaceDown).front(), PointAt(0, kR8OwnCarrier).front(),
                               {.side = 1, .pile = kPileMonster, .index = 0, .cancel = true}})},
            [](EffectScenario& s) {
                EXPECT_TRUE(s.Activate({.side = 0, .place = kPileHand}, 3000).settled);
                return s.Activate({.side = 0, .place = 0}, 3000);
            },
            [](EffectScenario& s, const ScenarioResult&) {
                EXPECT_FALSE(Occupied(0, kR8OwnCarrier));
                EXPECT_EQ(InBanished(0, kEquipHolderId), 1) << "from the field";
                EXPECT_EQ(Banished(0), 2 + 1);
                EXPECT_FALSE(Occupied(0, kR8EquipZone));
                EXPECT_EQ(InGraveyard(0, kEquipMonsterId), 1) << "71 leaves with its monster";
                EXPECT_EQ(InGraveyard(0, kGraveyardId), 1) << "the graveyard keeps 5";
                EXPECT_EQ(Graveyard(0), 1 + 2) << "71 and 1551";
                EXPECT_EQ(Atk(0, 0), DataCard(1513).monster.atk + FieldSpellGain(1513) + 300);
                EXPECT_EQ(MenuOffer(s.Index(1513), 0) & kOfferActivate, 0) << "once in each turn";
            }, After::Graveyard),
            [](Later when) {
                const int atk = DataCard(1513).monster.atk + FieldSpellGain(1513);
                EXPECT_EQ(Atk(0, 0), when == Later::YourNextTurn ? atk : atk + 300) << NameOf(when);
                // Once in each turn: a new turn offers it again.
                if (when == Later::NextTurn)
                    Seen(Field::Offers, 0, 0);
            }),
    // ------------------------------------------------ 1538 in the opponent's battle phase
    // The computer's 226 and token may both attack; with 1538 face up only its first attack comes.
    R8TheirBattle("the opponent's battle phase: one attack only", 1538,
                  "While it stays face up, each player can attack with only one monster per battle phase.",
                  [](ScenarioSetup& b) { b.Put({.side = 0, .place = kPileSpell, .id = 1538}); }, {},
                  [](EffectScenario&, const ScenarioResult& r) {
                      EXPECT_EQ(R8Attacks(r).size() + (Logged(r, CmdAttackDirect) != nullptr ? 1u : 0u), 1u);
                      // The one: the token's 450 on 277 (0 ATK while 71 equips it).
                      R8GoneWith(0, kR8OwnCarrier, kEquipHolderId, kR8EquipZone, kEquipMonsterId);
                      EXPECT_EQ(Graveyard(0), 1 + 2);
                      EXPECT_EQ(Life(0), kStartLifePoints - DataCard(kTokenId).monster.atk);
                  },
                  After::Stays),
};

INSTANTIATE_TEST_SUITE_P(Cards, CardsReadByReaderEight, ::testing::ValuesIn(kRows), CaseName);

} // namespace Catalogue::Played::ReaderEight
