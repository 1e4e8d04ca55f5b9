// Sweeps over every effect card, from the code: the conditions a card is offered under that its
// words may not state (a free monster zone, a card in a pile, another card face up); the answers
// that miss their event because the effect that raised it raises another right after (the option
// list keeps only the last event, or the last batch, of a resolution), raised it as a cost (the
// list is locked while a chain is built) or was chained on top of another card (the list is
// cleared as each further link resolves); and how the summoned monsters arrive (a pick made for
// the player, a position asked or imposed, a deck shuffled) and where the end phase's recoveries
// put their card. Each row is played on a board with the bystanders: a condition at its edge
// through the action menu's offer, an answer by its real event from the other side, a chain as
// the player and the computer build it.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "../resolve_fixture.h"
#include "catalogue_fixture.h"
#include "datagen/effect_texts.h"
#include "datagen/rules_monster_texts.h"
#include "duel/rules/actions/duel_act.h"
#include "duel/rules/engine/action_offers.h"
#include "duel/rules/engine/engine.h"
#include "duel/rules/summon/summon_legality.h"
#include "support/catalogue_cards.h"

namespace Catalogue::Played::Sweeps {

using namespace TestSupport;

class CardSweeps : public ResolveFixture, public ::testing::WithParamInterface<Row> {};

TEST_P(CardSweeps, DoesWhatItsWordsSay) { Play(GetParam()); }

// ---------------------------------------------------------------- conditions, read from the offer

// A level 1 monster, 800/800.
constexpr uint16_t kLevelOne = 1603;
// The standby phase's number in the turn state.
constexpr unsigned kPhaseStandby = 1;
// The zone flag a special summon leaves on its monster.
constexpr uint32_t kSpecialSummoned = 1u << 3;

// A rules step that lets the board stand.
int StandStill() { return 1; }

// A row whose start has read all it expects.
void NothingMoreToRead(EffectScenario&, const ScenarioResult&) {}

// Whether the action menu offers side 0's card at a place (the hand's first card, a zone) its use.
bool Offered(EffectScenario& s, uint16_t id, int place)
{
    return (MenuOffer(s.Index(id), place) & kOfferActivate) != 0;
}

// Reads the offer and lets the board stand: the row changes nothing.
ScenarioResult ReadOffer(EffectScenario& s, uint16_t id, int place, bool offered)
{
    EXPECT_EQ(Offered(s, id, place), offered) << (offered ? "not offered" : "offered");
    return s.Run(StandStill, 10);
}

// A row that only reads whether the card, put by `board` at `place`, is offered in side 0's main
// phase.
Row Offer(const char* name, uint16_t card, const char* words, int place, bool offered,
          std::function<void(ScenarioSetup&)> board)
{
    Row r{name, card, words, Use::Event, std::move(board), {}, NothingMoreToRead, After::Monster};
    r.start = [card, place, offered](EffectScenario& s) { return ReadOffer(s, card, place, offered); };
    return r;
}

// A board function with its arguments bound.
template <class... A>
std::function<void(ScenarioSetup&)> Board(void (*fill)(ScenarioSetup&, A...), std::type_identity_t<A>... args)
{
    return [=](ScenarioSetup& b) { fill(b, args...); };
}

// Side 0's monster zones from 0 up filled with plain monsters, `count` of them; the two side 0
// bystander monsters take the highest zones, so 3 fills all five and 2 leaves one free.
void OwnPlainMonsters(ScenarioSetup& b, int from, int count)
{
    for (int zone = from; zone < from + count; ++zone)
        b.Put(MonsterAt(0, zone, kPlain));
}

// A card of side 0's hand, put first so that it is the hand's first card.
void InHand(ScenarioSetup& b, uint16_t id) { WithDataCard(b, id).Put(InPile(0, kPileHand, id)); }

// 1027 or 1068 in the hand, the opponent's bystander monsters to take, and `own` plain monsters.
void TakerWithMonsters(ScenarioSetup& b, uint16_t id, int own)
{
    InHand(b, id);
    OwnPlainMonsters(b, 0, own);
}

// 71 in the hand beside a face-up 277 of its own in zone 0 (the bystander 277 already carries a
// 71), and `plain` plain monsters after it.
void EquipMonsterInHand(ScenarioSetup& b, int plain)
{
    InHand(b, 71);
    WithDataCard(b, 277).Put(MonsterAt(0, 0, 277));
    OwnPlainMonsters(b, 1, plain);
}

// 1534 set since an earlier turn; a plain monster in the graveyard when `monster`.
void Set1534(ScenarioSetup& b, bool monster)
{
    WithDataCard(b, 1534).Put(SetAt(0, 5, 1534));
    if (monster)
        b.Put(InPile(0, kPileGraveyard, kPlain));
}

// A graveyard-banishing card of the hand, a monster in the opponent's graveyard, and a face-up
// 1511 of the opponent when `blocked`.
void BanishFromGraveyard(ScenarioSetup& b, uint16_t id, bool blocked)
{
    InHand(b, id);
    b.Put(InPile(1, kPileGraveyard, kPlain));
    if (blocked)
        WithDataCard(b, 1511).Put(MonsterAt(1, 0, 1511));
}

// A graveyard-banishing monster face up in zone 0 (usable this turn), monsters in the player's
// graveyard, a face-up level 1 monster for 1532 to send, and a face-up 1511 of the opponent when
// `blocked`.
void BanishingMonster(ScenarioSetup& b, uint16_t id, bool blocked)
{
    WithDataCard(b, id).Put({.side = 0, .place = 0, .id = id, .state = kSlotCardMark});
    b.Monster(kLevelOne, {.atk = 800, .def = 800, .level = 1}).Put(MonsterAt(1, 1, kLevelOne));
    b.Put(InPile(0, kPileGraveyard, kPlain)).Put(InPile(0, kPileGraveyard, kPlain2));
    if (blocked)
        WithDataCard(b, 1511).Put(MonsterAt(1, 0, 1511));
}

// 1549 in the hand with five monsters banished face up, and 1107 face up on the opponent's side
// when `blocked`.
void FiveBanished(ScenarioSetup& b, bool blocked)
{
    InHand(b, 1549);
    for (int i = 0; i < 5; ++i)
        b.Put(InPile(0, kPileBanished, kPlain));
    if (blocked)
        WithDataCard(b, 1107).Put(MonsterAt(1, 0, 1107));
}

// 1510 face up with a card in the hand to discard and a special summoned monster of the opponent
// to send, and 1107 face up on the opponent's side when `blocked`.
void DiscardingMonster(ScenarioSetup& b, bool blocked)
{
    WithDataCard(b, 1510).Put(MonsterAt(0, 0, 1510));
    b.Put(InPile(0, kPileHand, kPlain)).Put({.side = 1, .place = 1, .id = kPlain, .flags = kSpecialSummoned});
    if (blocked)
        WithDataCard(b, 1107).Put(MonsterAt(1, 0, 1107));
}

// 1421 in the hand with a monster card to discard, and 1107 face up on the opponent's side when
// `blocked`.
void DiscardingSpell(ScenarioSetup& b, bool blocked)
{
    InHand(b, 1421);
    b.Put(InPile(0, kPileHand, kPlain));
    if (blocked)
        WithDataCard(b, 1107).Put(MonsterAt(1, 0, 1107));
}

// 1211 in the hand and a face-up `named` monster of side 0 (34 or 1210).
void NamedFaceUp(ScenarioSetup& b, uint16_t named)
{
    InHand(b, 1211);
    WithDataCard(b, named).Put(MonsterAt(0, 0, named));
}

// 1414 in the hand with a monster and two spells, and `own` plain monsters on the field.
void ThreeForTheOpponent(ScenarioSetup& b, int own)
{
    InHand(b, 1414);
    b.Put(InPile(0, kPileHand, kPlain)).Put(InPile(0, kPileHand, kPlainSpell)).Put(InPile(0, kPileHand, kPlainSpell));
    OwnPlainMonsters(b, 0, own);
}

// Whether the menu offers side 0's first hand card a normal summon or a set, read against
// `offered`; the board stands.
ScenarioResult ReadSummonOffer(EffectScenario& s, bool offered)
{
    const uint16_t first = CardIndexOf(EffectScenario::At(0, kPileHand, 0));
    EXPECT_EQ((MenuOffer(first, kPileHand) & (kOfferNormalSummonBit | kOfferSetBit)) != 0, offered)
        << (offered ? "no summon offered" : "a summon offered");
    return s.Run(StandStill, 10);
}

// 1078 face up on the opponent's side; the player holds a plain monster with `life` life points.
Row SummonUnder1078(const char* name, int life, bool offered)
{
    Row r{name,
          1078,
          "While it stays face up, each card played from the hand costs its player 500 life points (500 for each "
          "face-up copy), paid together with the card\'s own cost: a player with no more life points than the two "
          "together cannot play that card from the hand.",
          Use::Event,
          [life](ScenarioSetup& b) {
              WithDataCard(b, 1078).Put({.side = 1, .place = kPileSpell, .id = 1078});
              b.Put(InPile(0, kPileHand, kPlain)).Life(0, life);
          },
          {},
          NothingMoreToRead,
          After::Monster};
    r.start = [offered](EffectScenario& s) { return ReadSummonOffer(s, offered); };
    return r;
}

// ---------------------------------------------------------------- a target only a monster you own

constexpr const char* kOwned1316 = "It takes only a monster you own.";

// 1316 in the hand and a plain monster of the player's own in zone 0.
void OwnMonsterAnd1316(ScenarioSetup& b)
{
    InHand(b, 1316);
    b.Put(MonsterAt(0, 0, kPlain));
}

// 1027 then 1316 in the hand, the opponent's plain monster in zone 0: the player takes it with
// 1027, then holds only that monster.
void TakenThen1316(ScenarioSetup& b)
{
    WithDataCard(b, 1027).Put(InPile(0, kPileHand, 1027));
    WithDataCard(b, 1316).Put(InPile(0, kPileHand, 1316));
    b.Put(MonsterAt(1, 0, kPlain));
    Decks(b);
}

// The player uses 1027 on the opponent's plain monster, then reads 1316's offer.
ScenarioResult TakeThenRead1316(EffectScenario& s)
{
    ScenarioResult r = s.Activate({.side = 0, .place = kPileHand}, 3000);
    EXPECT_FALSE(Offered(s, 1316, kPileHand)) << "offered for a monster its player does not own";
    return r;
}

void TakenByThePlayer(EffectScenario&, const ScenarioResult&)
{
    EXPECT_EQ(InGraveyard(0, 1027), 1);
    EXPECT_TRUE(Empty(1, 0)) << "taken";
    EXPECT_GE(ZoneOf(0, kPlain), 0) << "the player holds it";
    EXPECT_EQ(Hand(0), 1) << "1316, unused";
}

void BackToItsOwnerAtTheEnd(Later when)
{
    if (when == Later::EndOfTurn) {
        EXPECT_LT(ZoneOf(0, kPlain), 0);
        EXPECT_GE(ZoneOf(1, kPlain), 0) << "back to the opponent";
    }
}

Row NotForATakenMonster()
{
    Row r{"not offered while the player's one monster is the opponent's",
          1316,
          kOwned1316,
          Use::Event,
          TakenThen1316,
          {.popupAnswers = {1, 1, 1}, .pointer = Cycle(PointAt(1, 0))},
          TakenByThePlayer,
          After::Monster};
    r.start = TakeThenRead1316;
    r.later = BackToItsOwnerAtTheEnd;
    return Leaving(kFaceDown | kEquipMonster,
                   "the player's own monsters would be 1316's targets: the row needs the taken one alone", r);
}

// ---------------------------------------------------------------- answers, raised by the other side

// The opponent uses the first card of their hand.
ScenarioResult ActivateOpponentsHandCard(EffectScenario& s)
{
    return s.Activate({.side = 1, .place = kPileHand}, 3000);
}

// The opponent, in their main phase, uses the spell of their hand (which then goes to the graveyard
// unless `spellToGraveyard` is false); the player, asked, says yes and points at the answering card
// set in spell and trap zone 5.
Row OpponentUses(const char* name, uint16_t card, const char* words, uint16_t spell,
                 std::function<void(ScenarioSetup&)> board,
                 std::function<void(EffectScenario&, const ScenarioResult&)> check, bool spellToGraveyard = true)
{
    Row r{name,
          card,
          words,
          Use::Event,
          [card, spell, board = std::move(board)](ScenarioSetup& b) {
              WithDataCard(b, card).Put(SetAt(0, 5, card));
              WithDataCard(b, spell).Put(InPile(1, kPileHand, spell)).Turn(1, 2);
              if (board)
                  board(b);
          },
          {.popupAnswers = {1, 1, 1}, .pointer = PointAt(0, 5)},
          [spell, spellToGraveyard, check = std::move(check)](EffectScenario& s, const ScenarioResult& r) {
              if (spellToGraveyard)
                  EXPECT_EQ(InGraveyard(1, spell), 1) << "the opponent's spell, used";
              check(s, r);
          },
          After::Monster};
    r.start = ActivateOpponentsHandCard;
    r.computer = 1;
    return r;
}

// The answering card was neither asked about nor used: still set in zone 5. `ownQuestions` are
// the questions the effect itself asks.
void NotAsked(EffectScenario& s, size_t ownQuestions = 0)
{
    EXPECT_EQ(s.Answers().asked.size(), ownQuestions) << "asked whether to answer";
    EXPECT_TRUE(Occupied(0, 5) && !FaceUp(0, 5)) << "still set";
}

// A card of each hand and decks to draw from.
void HandsAndDecks(ScenarioSetup& b)
{
    b.Put(InPile(0, kPileHand, kPlain)).Put(InPile(1, kPileHand, kPlain));
    Decks(b);
}

// 1221 discards both hands (one card each) and each player draws one.
void AfterBothHandsRenewed(EffectScenario& s, const ScenarioResult&)
{
    NotAsked(s);
    for (int side = 0; side < 2; ++side) {
        EXPECT_EQ(Hand(side), 1) << side;
        EXPECT_EQ(OwnDeck(side), 5) << side;
    }
    EXPECT_EQ(OwnGraveyard(0), 1) << "the discarded card";
    EXPECT_EQ(OwnGraveyard(1), 2) << "1221 and the discarded card";
}

// 1070's owner pays 1000 and picks the player's one card, which the player discards: 1142 answers
// it and stays face up; the discard it answers costs the opponent nothing (only later ones count).
void AfterOneDiscardAnswered(EffectScenario& s, const ScenarioResult&)
{
    EXPECT_FALSE(s.Answers().asked.empty()) << "not asked";
    EXPECT_TRUE(FaceUp(0, 5)) << "used, it stays";
    EXPECT_EQ(Life(1), kStartLifePoints - 1000) << "1070's cost";
    EXPECT_EQ(Hand(0), 0);
    EXPECT_EQ(OwnGraveyard(0), 1) << "the discarded card";
    EXPECT_EQ(Hand(1), 1) << "the opponent keeps their card";
    EXPECT_EQ(OwnGraveyard(1), 1) << "1070";
}

// 1545 turns the player's set plain trap face up; unusable, it goes to the graveyard; then 1545
// returns to its owner's deck, and that move is the last event.
void AfterTrapSentThen1545Back(EffectScenario& s, const ScenarioResult&)
{
    NotAsked(s);
    EXPECT_TRUE(Empty(0, 6)) << "the plain trap, sent";
    EXPECT_EQ(InGraveyard(0, kPlainTrap), 1);
    EXPECT_EQ(InGraveyard(1, 1545), 0) << "1545 goes back to the deck";
    EXPECT_EQ(InDeck(1, 1545), 1);
    EXPECT_EQ(Hand(1), 0);
}

// The player's plain trap set in spell and trap zone 6 beside the answering card.
void PlainTrapBeside(ScenarioSetup& b) { b.Put(SetAt(0, 6, kPlainTrap)); }

// 346 deals 1000 to the player and then 500 to the opponent.
void AfterBothDamaged(EffectScenario& s, const ScenarioResult&)
{
    NotAsked(s);
    EXPECT_EQ(Hand(1), 0);
    EXPECT_EQ(Life(0), kStartLifePoints - 1000);
    EXPECT_EQ(Life(1), kStartLifePoints - 500);
}

// 343 deals the player 500; 1140 answers it and gains 1000.
void AfterPlainDamageAnswered(EffectScenario& s, const ScenarioResult&)
{
    EXPECT_FALSE(s.Answers().asked.empty()) << "not asked";
    EXPECT_EQ(Hand(1), 0);
    EXPECT_EQ(Life(0), kStartLifePoints - 500 + 1000);
    EXPECT_EQ(InGraveyard(0, 1140), 1) << "used";
    EXPECT_TRUE(Empty(0, 5));
}

ScenarioResult Activate261(EffectScenario& s)
{
    EXPECT_TRUE(Offered(s, 261, 0)) << "261 not offered";
    return s.Activate({.side = 0, .place = 0}, 3000);
}

void AtkBackAtTheEndOf261(Later when)
{
    if (when == Later::EndOfTurn)
        EXPECT_EQ(Atk(0, 0), DataCard(261).monster.atk);
}

// 261 face up in zone 0 with a plain monster in zone 1 and 1301 set: the player uses 261, giving
// up the plain monster as its cost.
Row CostSendOf261()
{
    Row r{"not offered for a monster sent as 261's cost",
          1301,
          "It answers one of your monsters leaving the field for the graveyard, not as a cost, unless the same effect "
          "follows with something more (as {15}'s damage).",
          Use::Event,
          [](ScenarioSetup& b) {
              WithDataCard(b, 1301).Put(SetAt(0, 5, 1301));
              WithDataCard(b, 261).Put(MonsterAt(0, 0, 261));
              b.Put(MonsterAt(0, 1, kPlain));
          },
          {.popupAnswers = {1, 1, 1}, .pointer = Cycle({Point(0, 0, 1), Point(0, kPileSpell, 0)})},
          [](EffectScenario& s, const ScenarioResult&) {
              NotAsked(s, 1);
              EXPECT_TRUE(Empty(0, 1)) << "the plain monster, sent";
              EXPECT_EQ(InGraveyard(0, kPlain), 1);
              EXPECT_EQ(Atk(0, 0), DataCard(261).monster.atk + 700) << "261's gain";
          },
          After::Monster};
    r.start = Activate261;
    r.later = AtkBackAtTheEndOf261;
    return r;
}

// ---------------------------------------------------------------- a battle that destroys two

constexpr const char* kAnswers950 =
    "It answers a monster being destroyed in battle and sent to the graveyard, when it is the only monster the "
    "battle destroys.";
constexpr uint32_t kOtherMonsters = kAttacker | kDefender | kFaceDown | kEquipMonster | kEquipSpell | kToken;

// The player's battle phase of a later turn, run to its end.
ScenarioResult OwnBattlePhase(EffectScenario& s) { return BattlePhase(s, 0); }

// The opponent's battle phase of a later turn, run to its end.
ScenarioResult OpponentsBattlePhase(EffectScenario& s) { return BattlePhase(s, 1); }

// The opponent's monster `attacker` (attack position, zone 0) attacks the player's plain monster in
// attack position in zone 0, the computer declaring it; 950 set since an earlier turn. Asked, the
// player says yes and points at 950.
Row BattleBefore950(const char* name, uint16_t attacker,
                    std::function<void(EffectScenario&, const ScenarioResult&)> check)
{
    Row r{name,
          950,
          kAnswers950,
          Use::Event,
          [attacker](ScenarioSetup& b) {
              b.Put(MonsterAt(1, 0, attacker)).Put(MonsterAt(0, 0, kPlain)).Put(SetAt(0, kPileSpell, 950)).Turn(1, 3);
          },
          {.popupAnswers = {1, 1, 1, 1}, .pointer = Cycle(PointAt(0, kPileSpell))},
          std::move(check),
          After::Monster};
    r.computer = 1;
    r.start = OpponentsBattlePhase;
    return Leaving(kOtherMonsters,
                   "the computer picks its attack among every monster: the battle needs the row's two alone", r);
}

void BothDestroyed(EffectScenario& s, const ScenarioResult&);

// The player's plain monster in zone 0 attacks the opponent's in zone 0, 950 set since an earlier
// turn: the two of 1000 ATK destroy each other, and 950 is not offered.
Row MutualDestruction()
{
    Row r{"not offered when the battle destroys both monsters",
          950,
          kAnswers950,
          Use::Event,
          [](ScenarioSetup& b) {
              b.Put(MonsterAt(1, 0, kPlain)).Put(MonsterAt(0, 0, kPlain)).Put(SetAt(0, kPileSpell, 950)).Turn(0, 3);
          },
          {.popupAnswers = {1, 1, 1, 1}, .pointer = OneAttack(0, 0, 0)},
          BothDestroyed,
          After::Monster};
    r.start = OwnBattlePhase;
    return Leaving(kOtherMonsters, "the attack must meet the opponent's one monster the row puts", r);
}

// Both monsters of 1000 ATK destroy each other: 950 is not offered (the one question is the
// attack's own window, asked as well on the same board without 950).
void BothDestroyed(EffectScenario& s, const ScenarioResult&)
{
    NotAsked(s, 1);
    EXPECT_TRUE(Empty(0, 0));
    EXPECT_TRUE(Empty(1, 0));
    EXPECT_EQ(InGraveyard(0, kPlain), 1);
    EXPECT_EQ(InGraveyard(1, kPlain), 1);
}

// 1500 ATK against 1000: the player's monster alone is destroyed, and 950 brings it back in attack
// position; the player took 500.
void OneDestroyedAndBack(EffectScenario&, const ScenarioResult&)
{
    EXPECT_EQ(InGraveyard(0, 950), 1) << "used";
    const int zone = ZoneOf(0, kPlain);
    ASSERT_GE(zone, 0) << "back on the player's side";
    EXPECT_TRUE(FaceUp(0, zone));
    EXPECT_FALSE(Defence(0, zone)) << "in the position it fought in";
    EXPECT_EQ(InGraveyard(0, kPlain), 0);
    EXPECT_EQ(Life(0), kStartLifePoints - 500);
    EXPECT_EQ(IdAt(1, 0), kPlain2);
}

// ---------------------------------------------------------------- a send that damage follows

// 15 face up in zone 0, usable this turn, a plain monster of the player's beside it and 1301 set;
// the opponent's strong monster in zone 0. On a wrong call 15 sends the player's monsters to the
// graveyard and then deals the player half their ATK.
void Wrong15Board(ScenarioSetup& b)
{
    WithDataCard(b, 15).Put({.side = 0, .place = 0, .id = 15, .state = kSlotCardMark});
    WithDataCard(b, 1301).Put(SetAt(0, 5, 1301));
    b.Put(MonsterAt(0, 1, kPlain)).Put(MonsterAt(1, 0, kPlain3));
}

ScenarioResult Use15(EffectScenario& s)
{
    EXPECT_TRUE(Offered(s, 15, 0)) << "15 not offered";
    return s.Activate({.side = 0, .place = 0}, 3000);
}

void WrongCallOf15(EffectScenario& s, const ScenarioResult& r)
{
    const DuelLogEntry* toss = Logged(r, CmdCoinToss);
    ASSERT_NE(toss, nullptr) << "a coin was tossed";
    ASSERT_NE(toss->a, toss->b) << "the seed calls it wrong";
    NotAsked(s, 1);
    EXPECT_EQ(MonstersOf(0), 0);
    EXPECT_EQ(InGraveyard(0, 15), 1);
    EXPECT_EQ(InGraveyard(0, kPlain), 1);
    EXPECT_EQ(Life(0), kStartLifePoints - (DataCard(15).monster.atk + 1000) / 2);
}

Row SendsThenDamageOf15()
{
    Row r{"not offered for 15's wrong call, whose damage follows its sends",
          1301,
          "It answers one of your monsters leaving the field for the graveyard, not as a cost, unless the same effect "
          "follows with something more (as {15}'s damage).",
          Use::Event,
          Wrong15Board,
          {.popupAnswers = {1, 1, 1}, .pointer = Cycle(PointAt(0, 5))},
          WrongCallOf15,
          After::Monster};
    r.seed = 6;
    r.start = Use15;
    return Leaving(kAttacker | kDefender | kFaceDown | kEquipMonster | kToken,
                   "a wrong call sends every monster of the player's and its damage counts their ATK; the "
                   "opponent keeps one monster of the row's",
                   r);
}

// ---------------------------------------------------------------- the monster the end phase hook acts on

constexpr const char* k22Words = "In each of your end phases, while it is face up, it returns to its owner's hand.";

// 22 in zone 0 of the player's, face up in attack or set.
void Board22(ScenarioSetup& b, bool faceUp) { WithDataCard(b, 22).Put(MonsterAt(0, 0, 22, faceUp, !faceUp)); }

// The player's end phase takes a face-up 22 back to the hand; nothing else of the player's moves.
void BackInHandAtTheEnd(Later when)
{
    if (when != Later::EndOfTurn)
        return;
    EXPECT_TRUE(Empty(0, 0)) << "left its zone";
    EXPECT_EQ(Catalogue::InHand(0, 22), 1) << "in its owner's hand";
}

// A set 22 stays where it is through the turns.
void StillSet(Later)
{
    EXPECT_EQ(IdAt(0, 0), 22);
    EXPECT_FALSE(FaceUp(0, 0));
}

// The row's start: nothing is used; the turns that follow act.
ScenarioResult LetTheTurnsAct(EffectScenario& s) { return s.Run(StandStill, 10); }

// 22 face up in the opponent's zone 0: the player's end phase is not its controller's, so it
// stays; the opponent's own end phase, before the player's next turn, takes it to their hand.
void Their22(ScenarioSetup& b) { WithDataCard(b, 22).Put(MonsterAt(1, 0, 22)); }

void StaysOnTheirSide(Later when)
{
    if (when != Later::YourNextTurn) {
        EXPECT_EQ(IdAt(1, 0), 22) << NameOf(when);
        return;
    }
    EXPECT_TRUE(Empty(1, 0)) << "gone in its controller's end phase";
    EXPECT_EQ(Catalogue::InHand(1, 22), 1) << "in its owner's hand";
}

Row Their22StaysRow()
{
    Row r{"the opponent's face-up one stays through the player's end phase and goes in theirs",
          22,
          k22Words,
          Use::Event,
          Their22,
          {},
          NothingMoreToRead,
          After::Monster};
    r.start = LetTheTurnsAct;
    r.later = StaysOnTheirSide;
    return r;
}

Row Hook22(const char* name, bool faceUp)
{
    Row r{name, 22, k22Words, Use::Event, Board(Board22, faceUp), {}, NothingMoreToRead, After::Monster};
    r.start = LetTheTurnsAct;
    r.later = faceUp ? LaterCheck(BackInHandAtTheEnd) : LaterCheck(StillSet);
    return r;
}

// ---------------------------------------------------------------- a send that damage follows, in a standby phase

// 731 set in zone 0 and a plain monster beside it, 1301 set. The player flips 731; in their next
// standby phase 731 goes, the plain monster follows, and the opponent takes half its 1000 ATK.
void Board731(ScenarioSetup& b)
{
    WithDataCard(b, 731).Put(MonsterAt(0, 0, 731, false, true));
    WithDataCard(b, 1301).Put(SetAt(0, 5, 1301));
    b.Put(MonsterAt(0, 1, kPlain));
}

// The standby phase is the engine's own step, run on the flipped board.
ScenarioResult FlipThenStandbyOf731(EffectScenario& s)
{
    const ScenarioResult flip = FlipSummon(s, 731);
    EXPECT_TRUE(flip.settled) << flip.dump;
    EXPECT_EQ(IdAt(0, 0), 731) << "flipped, it waits for the standby phase";
    Duel().turnState = static_cast<uint16_t>(0u | kPhaseStandby << 1);
    return s.Run(StandbyStep, 3000);
}

void SentThenDamageOf731(EffectScenario& s, const ScenarioResult&)
{
    NotAsked(s);
    EXPECT_EQ(MonstersOf(0), 0);
    EXPECT_EQ(InGraveyard(0, 731), 1);
    EXPECT_EQ(InGraveyard(0, kPlain), 1);
    EXPECT_EQ(Life(1), kStartLifePoints - 1000 / 2);
}

Row SendsThenDamageOf731()
{
    Row r{"not offered for 731's sends, which its damage follows",
          1301,
          "It answers one of your monsters leaving the field for the graveyard, not as a cost, unless the same effect "
          "follows with something more (as {15}'s damage).",
          Use::Event,
          Board731,
          {.popupAnswers = {1, 1, 1}, .pointer = Cycle(PointAt(0, 5))},
          SentThenDamageOf731,
          After::Monster};
    r.start = FlipThenStandbyOf731;
    return Leaving(kFaceDown | kEquipMonster, "731 sends every monster of the player's and its damage counts their ATK",
                   r);
}

// ---------------------------------------------------------------- 1322: only this turn's summons

// 1322 face up on the opponent's side, two level 1 monsters of the player's face up.
void Board1322(ScenarioSetup& b)
{
    WithDataCard(b, 1322).Put(ScenarioPlace{.side = 1, .place = kPileSpell, .id = 1322});
    b.Monster(kLevelOne, {.atk = 800, .def = 800, .level = 1})
        .Put(MonsterAt(0, 0, kLevelOne))
        .Put(MonsterAt(0, 1, kLevelOne));
}

// The mark a normal summon leaves on its zone until the turn ends.
constexpr uint32_t kSummonedThisTurn = 1u << 16;

// The monster in zone 0 is marked as normal summoned this turn; the one in zone 1 stands for one
// summoned in an earlier turn.
ScenarioResult OneSummonedThisTurn(EffectScenario& s)
{
    Duel().Slot(0, 0).flags |= kSummonedThisTurn;
    return LetTheTurnsAct(s);
}

// The end phase destroys this turn's summon only.
void OnlyThisTurnsSummonDestroyed(Later when)
{
    if (when != Later::EndOfTurn)
        return;
    EXPECT_TRUE(Empty(0, 0)) << "summoned this turn: destroyed";
    EXPECT_EQ(InGraveyard(0, kLevelOne), 1);
    EXPECT_EQ(IdAt(0, 1), kLevelOne) << "summoned in an earlier turn: stays, though the words take it";
}

Row EarlierSummonsStayUnder1322()
{
    Row r{"a level 1 monster of an earlier turn stays; this turn's is destroyed",
          1322,
          "In each end phase, the face-up monsters of level 3 or lower that were normal or flip summoned that turn are "
          "destroyed.",
          Use::Event,
          Board1322,
          {},
          NothingMoreToRead,
          After::Monster};
    r.start = OneSummonedThisTurn;
    r.later = OnlyThisTurnsSummonDestroyed;
    return r;
}

// ---------------------------------------------------------------- a summon that picks for its player

constexpr const char* k1212Words =
    "Pay half your life points: special summon the first {34}, {2034} or {1210} from the top "
    "of your deck face up, in the position you choose; then your deck is shuffled; no more "
    "summons this turn.";

// 1212 in the hand; the deck from the top: 1210, a plain monster, 34 (then the bystanders).
void TwoNamedInTheDeck(ScenarioSetup& b)
{
    WithDataCard(b, 34);
    WithDataCard(b, 1210);
    b.Put(InPile(0, kPileDeck, 1210)).Put(InPile(0, kPileDeck, kPlain2)).Put(InPile(0, kPileDeck, 34));
}

// No list is shown: the first of the named monsters from the top of the deck comes, the other stays.
void FirstFromTheTopComes(EffectScenario& s, const ScenarioResult&)
{
    EXPECT_TRUE(s.Answers().selections.empty()) << "a list to pick from was shown";
    EXPECT_EQ(s.UnpickedList(), 0);
    EXPECT_EQ(Life(0), kStartLifePoints / 2);
    EXPECT_EQ(ZonesHolding(0, 1210), 1) << "the nearer the top is summoned";
    EXPECT_EQ(InDeck(0, 1210), 0);
    EXPECT_EQ(InDeck(0, 34), 1) << "the other named monster stays in the deck";
    EXPECT_EQ(InDeck(0, kPlain2), 1);
}

Row NoChoiceOf1212()
{
    return {"with two of its monsters in the deck, the player is shown no list",
            1212,
            k1212Words,
            Use::Hand,
            TwoNamedInTheDeck,
            {.popupAnswers = {1, 1, 1}},
            FirstFromTheTopComes};
}

// ---------------------------------------------------------------- how the summoned monsters arrive

// The position questions the player was asked.
size_t PositionQuestions(EffectScenario& s)
{
    return static_cast<size_t>(std::count_if(s.Answers().asked.begin(), s.Answers().asked.end(),
                                             [](const std::pair<int, int>& q) { return q.first == kPopupPosition; }));
}

// The player's four free monster zones hold a 1922 each, face up in defence; no question asked.
void FourTokensInDefence(EffectScenario& s, const ScenarioResult&)
{
    EXPECT_TRUE(s.Answers().asked.empty()) << "a position asked";
    int tokens = 0;
    for (int zone = 0; zone <= 4; ++zone) {
        if (IdAt(0, zone) != 1922)
            continue;
        ++tokens;
        EXPECT_TRUE(FaceUp(0, zone)) << zone;
        EXPECT_TRUE(Defence(0, zone)) << zone << ": in defence, which the words do not say";
        Seen(Field::Card, 0, zone);
        Seen(Field::Stats, 0, zone);
    }
    EXPECT_EQ(tokens, 4);
}

Row TokensOf(uint16_t card)
{
    Row r{"its four monsters arrive face up in defence",
          card,
          "Special summons four {1922} face up in defence position into your free monster zones; "
          "no more summons this turn.",
          Use::SetTrap,
          [](ScenarioSetup& b) { WithDataCard(b, 1922); },
          {.popupAnswers = {0, 0, 0, 0}},
          FourTokensInDefence};
    return Leaving(kFaceDown | kEquipMonster, "the player's bystander monsters would leave three free monster zones",
                   r);
}

// 15 face up in zone 0, usable this turn, a face-up 34 in zone 1, 1202 in the hand and a spell in
// the deck; the seed calls the coin right. Asked, the player calls, says yes, points at 34 and
// answers each later question with `answer` (1: defence).
void Right15Board(ScenarioSetup& b)
{
    b.placed.back().state = kSlotCardMark;
    WithDataCard(b, 34);
    WithDataCard(b, 1202);
    b.Put(MonsterAt(0, 1, 34)).Put(InPile(0, kPileHand, 1202)).Put(InPile(0, kPileDeck, kPlainSpell));
}

// Whether the run shuffled the side's deck.
bool DeckShuffled(const ScenarioResult& r, int side)
{
    return std::any_of(r.commands.begin(), r.commands.end(), [side](const DuelLogEntry& e) {
        return CommandNumber(e.code) == CmdShuffleDeck && (e.code >> 15 & 1) == side;
    });
}

// 34 went and 1202 came into its zone, in the position the player gave when asked.
void AskedThePositionOf1202(EffectScenario& s, const ScenarioResult& r)
{
    const DuelLogEntry* toss = Logged(r, CmdCoinToss);
    ASSERT_NE(toss, nullptr) << "a coin was tossed";
    ASSERT_EQ(toss->a, toss->b) << "the seed calls it right";
    EXPECT_EQ(PositionQuestions(s), 1u) << "the position asked, which the words do not say";
    EXPECT_EQ(InGraveyard(0, 34), 1);
    EXPECT_EQ(IdAt(0, 1), 1202);
    EXPECT_TRUE(FaceUp(0, 1));
    EXPECT_TRUE(Defence(0, 1)) << "in defence, as answered";
    EXPECT_EQ(Catalogue::InHand(0, kPlainSpell), 1) << "the spell from the deck";
    EXPECT_EQ(Deck(0), 3) << "the bystanders' three";
    EXPECT_TRUE(DeckShuffled(r, 0)) << "the deck is shuffled after the search, which the words do not say";
    EXPECT_FALSE(Offered(s, 15, 0)) << "once in each turn";
    BystanderMonstersSent(1);
}

Row PositionOf1202()
{
    Row r{"1202 comes in the position the player is asked for",
          15,
          "you may send a {34} or {1210} of yours, face up or face down, to the graveyard to special summon {1202} "
          "from your hand or deck",
          Use::Monster,
          Right15Board,
          {.popupAnswers = {1, 1, 1, 1, 1}, .picks = {{0}, {0}}, .pointer = Cycle({Point(0, kPileMonster, 1)})},
          AskedThePositionOf1202,
          After::Monster};
    r.seed = 2654435769u;
    return r;
}

// 845 face up in zone 0 with 737, 756 and 800 in the graveyard: 845 goes, and each of the three is
// asked its position (answered defence).
void Board845(ScenarioSetup& b)
{
    for (uint16_t id : {737, 756, 800})
        WithDataCard(b, id).Put(InPile(0, kPileGraveyard, id));
}

void ThreeAskedTheirPositions(EffectScenario& s, const ScenarioResult&)
{
    EXPECT_EQ(PositionQuestions(s), 3u) << "three positions asked, which the words do not say";
    EXPECT_EQ(InGraveyard(0, 845), 1) << "845 sent";
    for (uint16_t id : {737, 756, 800}) {
        const int zone = ZoneOf(0, id);
        ASSERT_GE(zone, 0) << id << " summoned";
        EXPECT_TRUE(FaceUp(0, zone)) << id;
        EXPECT_TRUE(Defence(0, zone)) << id << " in defence, as answered";
        Seen(Field::Card, 0, zone);
        Seen(Field::Stats, 0, zone);
    }
}

Row PositionsOf845()
{
    Row r{"each of the three comes in the position the player is asked for",
          845,
          "Special summons {737}, {756} and {800} from your graveyard face up, each in the "
          "position you choose.",
          Use::Monster,
          Board845,
          {.popupAnswers = {1, 1, 1, 1, 1, 1}},
          ThreeAskedTheirPositions,
          After::Monster};
    return Leaving(kFaceDown | kEquipMonster, "845 needs two free monster zones besides its own", r);
}

// 966 in the hand, 740 face up on the opponent's side, two Knights of 1000/1000 in the hand.
void TwoKnightsFor966(ScenarioSetup& b)
{
    WithDataCard(b, 740).Put(MonsterAt(1, 0, 740));
    b.Put(InPile(0, kPileHand, kPlain)).Put(InPile(0, kPileHand, kPlain));
}

// Both come, each in the position the player is asked for (defence).
void TwoKnightsAskedTheirPositions(EffectScenario& s, const ScenarioResult&)
{
    EXPECT_EQ(PositionQuestions(s), 2u) << "two positions asked, which the words do not say";
    EXPECT_EQ(ZonesHolding(0, kPlain), 2);
    EXPECT_EQ(Hand(0), 0);
    for (int zone = 0; zone <= 4; ++zone)
        if (IdAt(0, zone) == kPlain) {
            EXPECT_TRUE(FaceUp(0, zone)) << zone;
            EXPECT_TRUE(Defence(0, zone)) << zone << " in defence, as answered";
            Seen(Field::Stats, 0, zone);
        }
}

Row PositionsOf966()
{
    return {"each Knight comes in the position the player is asked for",
            966,
            "Special summon up to two Knight monsters from your hand face up, each in the position "
            "you choose.",
            Use::Hand,
            TwoKnightsFor966,
            {.popupAnswers = {1, 1, 1, 1, 1}, .pointer = Cycle({OnHand(0, 0)})},
            TwoKnightsAskedTheirPositions};
}

// 1512 set in zone 0, a plain monster of the player's in zone 1 to send, a fusion monster (36) in
// the extra deck.
void Board1512(ScenarioSetup& b)
{
    WithDataCard(b, 36).Put(InPile(0, kPileExtra, 36));
    b.Put(MonsterAt(0, 1, kPlain));
}

void ExtraMonsterAskedItsPosition(EffectScenario& s, const ScenarioResult&)
{
    EXPECT_EQ(PositionQuestions(s), 1u) << "the position asked, which the words do not say";
    EXPECT_EQ(InGraveyard(0, kPlain), 1) << "the plain monster, sent";
    const int zone = ZoneOf(0, 36);
    ASSERT_GE(zone, 0) << "36 summoned";
    EXPECT_TRUE(FaceUp(0, zone));
    EXPECT_TRUE(Defence(0, zone)) << "in defence, as answered";
    EXPECT_EQ(Extra(0), 0);
    Seen(Field::Stats, 0, zone);
}

void DestroyedInTheEndPhase(Later when)
{
    if (when == Later::EndOfTurn) {
        EXPECT_LT(ZoneOf(0, 36), 0) << "destroyed in the end phase";
        EXPECT_EQ(InGraveyard(0, 36), 1);
    }
}

Row PositionOf1512()
{
    Row r{"the monster from the extra deck comes in the position the player is asked for",
          1512,
          "Special summons a monster from your extra deck face up, in the position you choose; "
          "that monster is destroyed in this turn's end phase.",
          Use::Flip,
          Board1512,
          {.popupAnswers = {1, 1, 1, 1}, .picks = {{0}}, .pointer = Cycle(PointAt(0, 1))},
          ExtraMonsterAskedItsPosition,
          After::Monster};
    r.later = DestroyedInTheEndPhase;
    return r;
}

// 1054 in the hand; the player's plain monster in zone 1 to lose; the deck from the top: a monster
// too strong (2000 ATK), a plain spell, the one 1054 takes (1500 ATK).
void Board1054InHand(ScenarioSetup& b)
{
    InHand(b, 1054);
    b.Put(MonsterAt(0, 1, kPlain));
    b.Put(InPile(0, kPileDeck, kPlain3)).Put(InPile(0, kPileDeck, kPlainSpell)).Put(InPile(0, kPileDeck, kPlain2));
}

// 1054 used from the hand; the player's monster destroyed; 1054 then used from the deck pile.
ScenarioResult Use1054FromTheDeck(EffectScenario& s)
{
    const ScenarioResult active = s.Activate({.side = 0, .place = kPileHand}, 3000);
    EXPECT_TRUE(active.legal && active.settled) << active.dump;
    const ScenarioResult lost = s.Run([] {
        DuelAct::DestroyZoneCard(0, 1, 0, 0);
        return 1;
    });
    EXPECT_TRUE(lost.settled) << lost.dump;
    EXPECT_NE(MenuOffer(0, kPileDeck) & kOfferActivate, 0) << "the deck does not offer it";
    return s.Activate({.side = 0, .place = kPileDeck}, 3000);
}

void SummonedFromTheDeckThenShuffled(EffectScenario& s, const ScenarioResult& r)
{
    EXPECT_EQ(InGraveyard(0, kPlain), 1) << "the player's monster, lost";
    EXPECT_EQ(PositionQuestions(s), 1u) << "the position asked, which the words do not say";
    const int zone = ZoneOf(0, kPlain2);
    ASSERT_GE(zone, 0) << "the 1500 ATK monster summoned";
    EXPECT_TRUE(FaceUp(0, zone));
    EXPECT_TRUE(Defence(0, zone)) << "in defence, as answered";
    EXPECT_EQ(InDeck(0, kPlain3), 1) << "2000 ATK is too strong";
    EXPECT_TRUE(DeckShuffled(r, 0)) << "the deck is shuffled, which the words do not say";
    EXPECT_EQ(ZonesHolding(0, 1054), 1) << "it stays on the field";
    Seen(Field::Stats, 0, zone);
}

Row ShuffleAfter1054()
{
    Row r{"used from the deck: the monster comes in the position asked for, and the deck is shuffled",
          1054,
          "you may use it from your deck to special summon face up, in the position you choose, a "
          "monster with 1500 or less ATK from your deck, one that can be normal summoned, and then "
          "shuffle your deck",
          Use::Event,
          Board1054InHand,
          {.popupAnswers = {1, 1, 1, 1, 1}, .picks = {{0}}},
          SummonedFromTheDeckThenShuffled,
          After::Monster};
    r.start = Use1054FromTheDeck;
    return r;
}

// 945 set since an earlier turn, used in the opponent's battle phase on the player's plain monster
// in zone 2; the deck from the top: two plain spells and a monster.
void Board945(ScenarioSetup& b)
{
    b.Put(MonsterAt(0, 2, kPlain)).Put(MonsterAt(1, 0, kPlain2, true, true)).Turn(1, 3);
    b.Put(InPile(0, kPileDeck, kPlainSpell)).Put(InPile(0, kPileDeck, kPlainSpell)).Put(InPile(0, kPileDeck, kPlain3));
}

void ThreeSetThenTheDeckShuffled(EffectScenario&, const ScenarioResult& r)
{
    int set = 0;
    for (int zone = 0; zone <= 2; ++zone) {
        set += Occupied(0, zone) && !FaceUp(0, zone) && Defence(0, zone) ? 1 : 0;
        Seen(Field::Card, 0, zone);
        Seen(Field::Stats, 0, zone);
    }
    EXPECT_EQ(set, 3) << "the target and the two spells, face down in defence";
    EXPECT_EQ(InDeck(0, kPlainSpell), 0);
    EXPECT_EQ(OwnDeck(0), 1);
    EXPECT_TRUE(DeckShuffled(r, 0)) << "the deck is shuffled, which the words do not say";
}

Row DeckShuffledBy945()
{
    Row r{"the deck is shuffled after the two cards are set",
          945,
          "sets two spell or trap cards from your deck (not {1541}, {1542}, {1543} or {1544}) "
          "beside it as face-down monsters; then the three are shuffled, and so is your deck.",
          Use::SetTrap,
          Board945,
          {.picks = {{0, 1}}, .pointer = PointAt(0, 2)},
          ThreeSetThenTheDeckShuffled};
    r.computer = 1;
    return r;
}

// A graveyard-recovering monster (1430 or 1433) face up in zone 0 and `monster` in the player's
// graveyard; the deck holds a plain spell above the bystanders.
void RecoveryBoard(ScenarioSetup& b, uint16_t monster)
{
    if (monster != kPlain)
        WithDataCard(b, monster);
    b.Put(InPile(0, kPileGraveyard, monster)).Put(InPile(0, kPileDeck, kPlainSpell));
}

// The mark a monster destroyed in battle this turn carries in its graveyard entry.
constexpr CardEntry kDestroyedInBattleThisTurn = CardEntry{1} << 21;

// The card went to the graveyard; the graveyard's monster besides it is marked as destroyed in
// battle this turn (as a lost battle leaves it), for the card's end phase to take.
void WaitingInTheGraveyard(EffectScenario&, const ScenarioResult&)
{
    DuelPlayerState& p = Duel().Player(0);
    for (int i = 0; i < p.graveyardCount; ++i) {
        const int id = CardIdFromIndex(CardIndexOf(p.graveyard[i]));
        if (id == kPlain || id == 36)
            p.graveyard[i] |= kDestroyedInBattleThisTurn;
    }
}

// Unused, 1433 returns the monster in the end phase, to the bottom of the deck, which is not
// shuffled.
void AtTheBottomOfTheDeck(Later when)
{
    if (when != Later::EndOfTurn)
        return;
    EXPECT_EQ(InGraveyard(0, kPlain), 0) << "taken from the graveyard";
    const DuelPlayerState& p = Duel().Player(0);
    ASSERT_GT(p.deckCount, 0);
    EXPECT_EQ(CardIdFromIndex(CardIndexOf(p.deck[p.deckCount - 1])), kPlain) << "at the bottom, under the others";
    EXPECT_EQ(TopOfDeck(0), kPlainSpell) << "the deck is not shuffled";
}

// Unused, 1430 takes the fusion monster in the end phase: to the extra deck, not the deck's top.
void FusionToTheExtraDeck(Later when)
{
    if (when != Later::EndOfTurn)
        return;
    EXPECT_EQ(InGraveyard(0, 36), 0) << "taken from the graveyard";
    EXPECT_EQ(Extra(0), 1) << "in the extra deck";
    EXPECT_EQ(TopOfDeck(0), kPlainSpell) << "not on top of the deck";
}

Row TakenAtTheEndPhase(const char* name, uint16_t card, const char* words, uint16_t monster, LaterCheck later)
{
    Row r{name,
          card,
          words,
          Use::Monster,
          Board(RecoveryBoard, monster),
          {.popupAnswers = {1, 1, 1}, .picks = {{0}}},
          WaitingInTheGraveyard};
    r.later = std::move(later);
    return r;
}

// 762 set in zone 0, a face-up 1510 on the opponent's side (no monster can be special summoned
// while it stays face up); the opponent's deck holds nothing else once 762 is shuffled in.
void Board762Under1510(ScenarioSetup& b) { WithDataCard(b, 1510).Put(MonsterAt(1, 0, 1510)); }

void ShuffledIntoTheirDeck(EffectScenario&, const ScenarioResult&)
{
    EXPECT_TRUE(Empty(0, 0)) << "762 left the field";
    EXPECT_EQ(InDeck(1, 762), 1) << "in the opponent's deck";
}

// The opponent draws 762 in their draw phase: with special summons barred it goes to its owner's
// graveyard and deals no damage, as when they have no free zone.
void ToTheGraveyardUnderABan(Later when)
{
    if (when != Later::NextTurn)
        return;
    EXPECT_EQ(InDeck(1, 762), 0) << "drawn";
    EXPECT_EQ(Catalogue::InHand(1, 762), 0);
    EXPECT_EQ(ZonesHolding(1, 762), 0) << "not summoned";
    EXPECT_EQ(InGraveyard(0, 762), 1) << "to its owner's graveyard";
    EXPECT_EQ(Life(1), kStartLifePoints) << "no damage";
}

Row BarredDrawOf762()
{
    Row r{"drawn while special summons are barred: to the graveyard, no damage",
          762,
          "when it cannot be summoned (no free monster zone, or special summons barred), it goes "
          "to your graveyard instead and they take none.",
          Use::Flip,
          Board762Under1510,
          {},
          ShuffledIntoTheirDeck,
          After::Monster};
    r.computer = 1;
    r.later = ToTheGraveyardUnderABan;
    return Leaving(kDeckCards, "the opponent's next draw must be 762", r);
}

// ---------------------------------------------------------------- 1106: the send, then the turned-over cards

constexpr const char* k1301Words =
    "It answers one of your monsters leaving the field for the graveyard, not as a cost, unless the same effect "
    "follows with something more (as {15}'s damage).";

// 1106 set in zone 0 with a plain monster of the player's beside it, 1301 set; each deck from the
// top: a plain monster, then a plain spell.
void Board1106(ScenarioSetup& b)
{
    WithDataCard(b, 1106).Put(MonsterAt(0, 0, 1106, false, true));
    WithDataCard(b, 1301).Put(SetAt(0, 5, 1301));
    b.Put(MonsterAt(0, 1, kPlain));
    for (int side = 0; side < 2; ++side)
        b.Put(InPile(side, kPileDeck, kPlain3)).Put(InPile(side, kPileDeck, kPlainSpell));
}

ScenarioResult Flip1106(EffectScenario& s) { return FlipSummon(s, 1106); }

// The questions the player was asked besides the positions of the monsters summoned for them.
size_t QuestionsBesidesPositions(EffectScenario& s)
{
    return static_cast<size_t>(std::count_if(s.Answers().asked.begin(), s.Answers().asked.end(),
                                             [](const std::pair<int, int>& q) { return q.first != kPopupPosition; }));
}

// Every monster went, then each side's turned-over plain monster came: 1301 was not asked about
// the sends, which the turn-overs follow.
void SentThenTurnedOver(EffectScenario& s, const ScenarioResult&)
{
    EXPECT_EQ(QuestionsBesidesPositions(s), 0u) << "asked whether to answer";
    EXPECT_TRUE(Occupied(0, 5) && !FaceUp(0, 5)) << "1301 still set";
    EXPECT_EQ(InGraveyard(0, 1106), 1);
    EXPECT_EQ(InGraveyard(0, kPlain), 1) << "the player's monster, sent";
    for (int side = 0; side < 2; ++side) {
        SCOPED_TRACE(side);
        EXPECT_EQ(ZonesHolding(side, kPlain3), 1) << "turned over and summoned";
        EXPECT_EQ(Catalogue::InHand(side, kPlainSpell), 1) << "turned over, to the hand";
        Seen(Field::Card, side, ZoneOf(side, kPlain3));
        Seen(Field::Stats, side, ZoneOf(side, kPlain3));
    }
    EXPECT_EQ(Deck(0), 0) << "both cards turned over";
    EXPECT_EQ(Deck(1), 0);
    BystanderMonstersSent(0);
    BystanderMonstersSent(1);
}

Row SendThenTurnOverOf1106()
{
    Row r{"not offered for 1106's sends, which its turned-over cards follow",
          1301,
          k1301Words,
          Use::Event,
          Board1106,
          {.popupAnswers = std::vector<uint16_t>(12, 0), .pointer = Cycle(PointAt(0, 5))},
          SentThenTurnedOver,
          After::Monster};
    r.start = Flip1106;
    return Leaving(kDeckCards, "the five cards turned over must be the row's, not the bystanders' monsters", r);
}

// ---------------------------------------------------------------- a chain: a lower link's event after the draw

constexpr const char* k1141Words =
    "It answers your opponent drawing a card outside the draw phase, unless the same effect follows the draw with "
    "something more (as {968}'s discards or {1065}'s life point gain).";

// The player uses 671 (set since an earlier turn) in their main phase, 1141 set beside it; the
// opponent, whose computer answers 671 with its set 1447, draws as that link resolves; 671
// resolves after it and sends the opponent's plain trap and 1447 itself. The events a link
// raises are dropped as the next link begins to resolve, so only the chain's first card (the
// last to resolve) leaves events to answer: 1447's draw is gone whatever 671 then does.
void Board671Then1447(ScenarioSetup& b)
{
    WithDataCard(b, 1141).Put(SetAt(0, 6, 1141));
    WithDataCard(b, 1447).Put(SetAt(1, 5, 1447));
    b.Put(SetAt(1, 6, kPlainTrap));
    Decks(b);
}

// 1447 drew the opponent a card; 671 then sent the opponent's plain trap: 1141 is not asked
// about the draw.
void DrawThenSendIn671sChain(EffectScenario& s, const ScenarioResult&)
{
    EXPECT_EQ(InGraveyard(1, 1447), 1) << "the computer answered 671 with 1447";
    EXPECT_EQ(Hand(1), 1) << "1447's draw";
    EXPECT_EQ(OwnDeck(1), 5);
    EXPECT_TRUE(Empty(1, 5));
    EXPECT_TRUE(Empty(1, 6)) << "the plain trap, sent by 671";
    EXPECT_EQ(InGraveyard(1, kPlainTrap), 1);
    EXPECT_TRUE(s.Answers().asked.empty()) << "asked whether to answer";
    EXPECT_FALSE(FaceUp(0, 6)) << "1141 still set";
    Seen(Field::Card, 0, 6);
}

Row ChainOf671And1447()
{
    Row r{"1141 not offered for the draw of 1447, chained to 671",
          671,
          k1141Words,
          Use::SetTrap,
          Board671Then1447,
          {.popupAnswers = {1, 1, 1}, .pointer = PointAt(0, 6)},
          DrawThenSendIn671sChain,
          After::Graveyard};
    r.computer = 1;
    r.wordsOf = 1141;
    return Leaving(kEquipSpell | kSetSpell | kContinuousTrap | kSetFieldSpell,
                   "671 sends every card of the opponent's spell and trap zones: the row reads its own plain trap's",
                   r);
}

// The player uses 335 from the hand, 1301 set, a plain monster of the player's in zone 0 and one
// of the opponent's in zone 0; the computer answers 335 with its set 1019, which negates it and
// sends the player's monsters to the graveyard.
void Board335Then1019(ScenarioSetup& b)
{
    WithDataCard(b, 1301).Put(SetAt(0, 5, 1301));
    WithDataCard(b, 1019).Put(SetAt(1, 5, 1019));
    b.Put(MonsterAt(0, 0, kPlain)).Put(MonsterAt(1, 0, kPlain2));
}

// 1019 sent the player's monsters and 335 did nothing: 1301 is not asked about the sends.
void SentByTheChainedAnswer(EffectScenario& s, const ScenarioResult&)
{
    EXPECT_EQ(InGraveyard(1, 1019), 1) << "the computer answered 335 with 1019";
    EXPECT_TRUE(Empty(1, 5));
    EXPECT_TRUE(Empty(0, 0)) << "the player's monster, sent by 1019";
    EXPECT_EQ(InGraveyard(0, kPlain), 1);
    BystanderMonstersSent(0);
    EXPECT_EQ(IdAt(1, 0), kPlain2) << "335 negated: the opponent's monster stays";
    EXPECT_TRUE(s.Answers().asked.empty()) << "asked whether to answer";
    EXPECT_TRUE(Occupied(0, 5) && !FaceUp(0, 5)) << "1301 still set";
    Seen(Field::Card, 0, 5);
}

Row ChainOf335And1019()
{
    Row r{"1301 not offered for the sends of 1019, chained to 335",
          335,
          k1301Words,
          Use::Hand,
          Board335Then1019,
          {.popupAnswers = {1, 1, 1}, .pointer = Cycle(PointAt(0, 5))},
          SentByTheChainedAnswer};
    r.computer = 1;
    r.wordsOf = 1301;
    return r;
}

// ---------------------------------------------------------------- the rows

const std::vector<Row> kRows = {
    // ------------------------------------------------ hidden conditions: a free monster zone
    Offer("offered with one free monster zone", 1027, "Usable only while you have a free monster zone.", kPileHand,
          true, Board(TakerWithMonsters, 1027, 2)),
    Offer("not offered with no free monster zone", 1027, "Usable only while you have a free monster zone.", kPileHand,
          false, Board(TakerWithMonsters, 1027, 3)),
    Offer("offered with one free monster zone", 1068,
          "Equip it to a face-up monster of your opponent to take control of that monster", kPileHand, true,
          Board(TakerWithMonsters, 1068, 2)),
    Offer("not offered with no free monster zone", 1068,
          "Equip it to a face-up monster of your opponent to take control of that monster", kPileHand, false,
          Board(TakerWithMonsters, 1068, 3)),
    Offer("offered with one free monster zone", 71,
          "as your normal summon of the turn, while you have a free monster zone.", kPileHand, true,
          Board(EquipMonsterInHand, 1)),
    Offer("not offered with no free monster zone", 71,
          "as your normal summon of the turn, while you have a free monster zone.", kPileHand, false,
          Board(EquipMonsterInHand, 2)),
    Offer("not offered with no free monster zone", 1414, "The monster, if picked, is special summoned", kPileHand,
          false, Board(ThreeForTheOpponent, 3)),
    Offer("offered with one free monster zone", 1414, "The monster, if picked, is special summoned", kPileHand, true,
          Board(ThreeForTheOpponent, 2)),
    // ------------------------------------------------ hidden conditions: a card in a pile
    Leaving(kGraveyardCard, "the bystander graveyard card is a monster: the row needs none there",
            Offer("not offered with no monster in the graveyard", 1534, "Usable only with a monster in your graveyard.",
                  5, false, Board(Set1534, false))),
    Offer("offered with a monster in the graveyard", 1534, "Usable only with a monster in your graveyard.", 5, true,
          Board(Set1534, true)),
    // ------------------------------------------------ hidden conditions: another card face up
    Offer("offered with a monster in the opponent's graveyard", 1011,
          "Usable only while your opponent has no face-up {1511}.", kPileHand, true,
          Board(BanishFromGraveyard, 1011, false)),
    Offer("not offered while the opponent has a face-up 1511", 1011,
          "Usable only while your opponent has no face-up {1511}.", kPileHand, false,
          Board(BanishFromGraveyard, 1011, true)),
    Offer("offered with cards in the graveyards", 1024, "Banishes up to five chosen cards from the graveyards.",
          kPileHand, true, Board(BanishFromGraveyard, 1024, false)),
    Offer("not offered while the opponent has a face-up 1511", 1024,
          "Banishes up to five chosen cards from the graveyards.", kPileHand, false,
          Board(BanishFromGraveyard, 1024, true)),
    Offer("offered with monsters in the graveyard", 1513, "Banish up to three monsters from your graveyard", 0, true,
          Board(BanishingMonster, 1513, false)),
    Offer("not offered while the opponent has a face-up 1511", 1513, "Banish up to three monsters from your graveyard",
          0, false, Board(BanishingMonster, 1513, true)),
    Offer("offered with a level 1 monster to send", 1532, "Banish monsters from your graveyard", 0, true,
          Board(BanishingMonster, 1532, false)),
    Offer("not offered while the opponent has a face-up 1511", 1532, "Banish monsters from your graveyard", 0, false,
          Board(BanishingMonster, 1532, true)),
    Offer("offered with five monsters banished face up", 1549,
          "Usable only with five or more of your monsters banished face up, while {1107} is not face up on the field.",
          kPileHand, true, Board(FiveBanished, false)),
    Offer("not offered while 1107 is face up", 1549,
          "Usable only with five or more of your monsters banished face up, while {1107} is not face up on the field.",
          kPileHand, false, Board(FiveBanished, true)),
    Offer("offered with a card in the hand", 1510, "Discard a card at random", 0, true,
          Board(DiscardingMonster, false)),
    Offer("not offered while 1107 is face up", 1510, "Discard a card at random", 0, false,
          Board(DiscardingMonster, true)),
    Offer("offered with a monster card in the hand", 1421, "Discard a monster card to use it.", kPileHand, true,
          Board(DiscardingSpell, false)),
    Offer("not offered while 1107 is face up", 1421, "Discard a monster card to use it.", kPileHand, false,
          Board(DiscardingSpell, true)),
    Offer("offered with a face-up 34", 1211, "Usable only while you have a face-up {34} or {1210}.", kPileHand, true,
          Board(NamedFaceUp, 34)),
    Offer("offered with a face-up 1210 and no 34", 1211, "Usable only while you have a face-up {34} or {1210}.",
          kPileHand, true, Board(NamedFaceUp, 1210)),
    // ------------------------------------------------ hidden conditions: what a face-up card bars
    SummonUnder1078("a summon offered with 501 life points", 501, true),
    SummonUnder1078("no summon offered with 500 life points", 500, false),
    // ------------------------------------------------ a target only a monster its player owns
    Offer("offered with a monster of the player's own", 1316, kOwned1316, kPileHand, true, OwnMonsterAnd1316),
    NotForATakenMonster(),
    // ------------------------------------------------ answers a later event of the same effect replaces
    OpponentUses("not offered for 1221's discards, which its draws follow", 1142,
                 "It answers a card of your hand being discarded, by an effect or for the hand limit, unless the same "
                 "effect follows the discard with something more (as {1221}'s and {590}'s draws).",
                 1221, HandsAndDecks, AfterBothHandsRenewed),
    OpponentUses("answers a discard 1070 asks for", 1142,
                 "It answers a card of your hand being discarded, by an effect or for the hand limit, unless the same "
                 "effect follows the discard with something more (as {1221}'s and {590}'s draws).",
                 1070, HandsAndDecks, AfterOneDiscardAnswered),
    Leaving(
        kSetTrap, "the player's set traps are 1545's targets: the row's plain trap must be the one",
        OpponentUses("not offered for 1545's send, which its return to the deck follows", 1135,
                     "It answers your opponent sending one of your trap cards from the field to the graveyard, unless "
                     "the same effect follows the send with something more (as {1545} returning to the deck).",
                     1545, PlainTrapBeside, AfterTrapSentThen1545Back, false)),
    OpponentUses("not offered for 346's damage, which its damage to its user follows", 1140,
                 "It answers damage dealt to you, in battle or by an effect, unless the same effect follows the damage "
                 "with something more (as {346}'s damage to its user).",
                 346, {}, AfterBothDamaged),
    OpponentUses("not offered for 346's damage, which its damage to its user follows", 1304,
                 "It answers damage dealt to you, in battle or by an effect, unless the same effect follows the damage "
                 "with something more (as {346}'s damage to its user).",
                 346, {}, AfterBothDamaged),
    OpponentUses("answers 343's plain damage", 1140,
                 "It answers damage dealt to you, in battle or by an effect, unless the same effect follows the damage "
                 "with something more (as {346}'s damage to its user).",
                 343, {}, AfterPlainDamageAnswered),
    // ------------------------------------------------ an answer narrower than its words
    MutualDestruction(),
    BattleBefore950("offered when the battle destroys the player's monster alone", kPlain2, OneDestroyedAndBack),
    SendsThenDamageOf15(),
    // ------------------------------------------------ answers that never see a cost
    CostSendOf261(),
    SendsThenDamageOf731(),
    // ------------------------------------------------ the monster the end phase hook acts on
    Hook22("a face-up one goes back to the hand at the end of the turn", true),
    Hook22("a set one stays", false),
    Their22StaysRow(),
    // ------------------------------------------------ an end phase hook's hidden condition
    EarlierSummonsStayUnder1322(),
    // ------------------------------------------------ summons: what the words leave to the player
    NoChoiceOf1212(),
    TokensOf(1245),
    TokensOf(1902),
    PositionOf1202(),
    PositionsOf845(),
    PositionsOf966(),
    PositionOf1512(),
    ShuffleAfter1054(),
    DeckShuffledBy945(),
    BarredDrawOf762(),
    TakenAtTheEndPhase("unused, in the end phase the monster goes to the bottom of the deck", 1433,
                       "put a monster of your graveyard that was destroyed in battle this turn at the bottom of "
                       "your deck (a fusion monster into your extra deck); unused, it does so in your end phase.",
                       kPlain, AtTheBottomOfTheDeck),
    TakenAtTheEndPhase("unused, in the end phase a fusion monster goes to the extra deck", 1430,
                       "put a monster of your graveyard that was destroyed in battle this turn on top of your "
                       "deck (a fusion monster into your extra deck); unused, it does so in your end phase.",
                       36, FusionToTheExtraDeck),
    // ------------------------------------------------ a send that a batch of turned-over cards follows
    SendThenTurnOverOf1106(),
    // ------------------------------------------------ a chain: the event of a link resolving later replaces the draw
    ChainOf671And1447(),
    ChainOf335And1019(),
};

INSTANTIATE_TEST_SUITE_P(Cards, CardSweeps, ::testing::ValuesIn(kRows), CaseName);

// The monster the end phase hook acts on is played whole here; the other rows read one edge each.
const TestSupport::CardRowsRegistration kRegistered{22};

// The cards whose words this sweep mends: each row of theirs quotes the words a player reads.
constexpr uint16_t kMended[] = {71, 950, 1011, 1027, 1316, 1534};

TEST(CardSweepsQuotes, MendedWordsAreTheWordsThePlayerReads)
{
    for (const Row& row : kRows) {
        if (std::find(std::begin(kMended), std::end(kMended), row.card) == std::end(kMended))
            continue;
        const std::string words =
            Datagen::EffectSentence(row.card, [](uint16_t n) { return "{" + std::to_string(n) + "}"; });
        EXPECT_NE(words.find(row.words), std::string::npos)
            << row.card << " " << row.name << ": \"" << row.words << "\"\n the card reads: " << words;
    }
}

// The monster the end phase hook acts on reads as its rows quote.
TEST(CardSweepsQuotes, HookMonsterReadsWhatTheHookDoes)
{
    const char* words = Datagen::RulesMonsterWords(22);
    ASSERT_NE(words, nullptr);
    for (const Row& row : kRows)
        if (row.card == 22)
            EXPECT_EQ(std::string(words), row.words) << row.name;
}

} // namespace Catalogue::Played::Sweeps
