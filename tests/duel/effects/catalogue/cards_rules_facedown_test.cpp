// The duel's rules for a monster turned face down, a monster whose control changes and the cards
// that leave the field with the card they hang on, read on the cards they reach: each card played
// as a player plays it, then the rule brought to it (the player's 1072 turning its monster face
// down, a control change with no free monster zone, the card it hangs on leaving), and once
// where the rule must not reach it. Where the board differs from the card's words the row
// asserts the board and says so.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "../resolve_fixture.h"
#include "board_watch.h"
#include "catalogue_fixture.h"
#include "duel/rules/actions/duel_act.h"
#include "duel/rules/battle/battle.h"
#include "duel/rules/engine/action_choice.h"
#include "duel/rules/engine/action_offers.h"
#include "duel/rules/engine/engine.h"
#include "duel/rules/summon/pending_move.h"
#include "support/catalogue_cards.h"

namespace Catalogue::Played::RulesFaceDown {

using namespace TestSupport;

class CardsUnderTheFaceDownRules : public ResolveFixture, public ::testing::WithParamInterface<Row> {};

TEST_P(CardsUnderTheFaceDownRules, DoesWhatItsWordsSay) { Play(GetParam()); }

// ---------------------------------------------------------------- what the rows share

// The duel's checks run after every step, until nothing more changes.
int FdStateChecks() { return DuelEngine::StateChecks() ? 0 : 1; }

// 1072 first in the player's hand, with the two cards it discards.
void Fd1072InHand(ScenarioSetup& b)
{
    WithDataCard(b, 1072).Put(InPile(0, kPileHand, 1072));
    b.Put(InPile(0, kPileHand, kPlainSpell)).Put(InPile(0, kPileHand, kPlainTrap));
}

// The pointer's frames before the ones that rest on 1072's target: a row's own frames (an attack)
// then its last frame held, as long as what the row runs before 1072 may take.
constexpr int kFdBefore1072 = 400;

// The player uses 1072 from the hand in its main phase on the monster the pointer rests on (its
// frames come after the first kFdBefore1072 steps: the ones the row took so far, `taken`, are
// waited out), then the duel's checks run: the monster is face down, the hand spent.
void FdTurnFaceDown(EffectScenario& s, int side, int zone, int taken)
{
    for (; taken < kFdBefore1072; ++taken)
        s.Run([] { return 1; }, 1);
    ToPhase(2);
    const int hand = Hand(0);
    int at = 0;
    while (at < Hand(0) && CardIdFromIndex(CardIndexOf(Duel().Player(0).hand[at])) != 1072)
        ++at;
    ASSERT_LT(at, Hand(0)) << "1072 in the hand";
    ASSERT_NE(ActionChoice::HandCardBits(s.Index(1072), 0, at) & kOfferActivate, 0) << "1072 is not offered";
    const ScenarioResult r = s.Activate({.side = 0, .place = kPileHand, .index = at}, 3000);
    ASSERT_TRUE(r.legal && r.settled) << r.dump;
    ASSERT_TRUE(s.Run(FdStateChecks).settled);
    EXPECT_FALSE(FaceUp(side, zone)) << "turned face down";
    EXPECT_EQ(InGraveyard(0, 1072), 1);
    EXPECT_EQ(InGraveyard(0, kPlainSpell) + InGraveyard(0, kPlainTrap), 2) << "its two discards";
    EXPECT_EQ(Hand(0), hand - 3);
}

// The pointer for a row that ends with 1072 on the monster in (side, zone): the row's own frames
// first, the last of them held, then resting on that monster; the discard box answered from the
// hand.
HumanScript FdThenAt(std::vector<PointerFrame> frames, int side, int zone, std::vector<uint16_t> popups = {})
{
    const PointerFrame last =
        frames.empty() ? PointerFrame{.side = 1, .pile = kPileMonster, .index = 0} : frames.back();
    frames.resize(kFdBefore1072, last);
    frames.insert(frames.end(), 400, Point(side, kPileMonster, zone));
    return {.popupAnswers = std::move(popups), .pointer = std::move(frames), .discard = OnHand(0, 0)};
}

// The opponent's battle phase from its first step, the computer declaring.
ScenarioResult FdTheirBattle(EffectScenario& s)
{
    BattleSeq::SetStep(kBattleStepOpen);
    return ComputerBattlePhase(s, 1);
}

// A row quoting `card`'s words, played by `row` (its card the one the player uses).
Row FdQuoting(uint16_t card, Row row)
{
    row.wordsOf = card;
    return row;
}

// ---------------------------------------------------------------- 1112: destroyed in the end phase

constexpr const char* k1112Words =
    "Its ATK becomes twice its original ATK until the end of the turn, what other cards give it still "
    "added; in this turn's end phase it is destroyed. A monster turned face down loses such marks and "
    "counts for good: turned face up again, it starts with none.";

// 1112 face up in zone 0 uses its effect; turned face down by 1072 before the end phase when
// `faceDown`.
Row Fd1112(const char* name, bool faceDown)
{
    Row r{name,
          1112,
          k1112Words,
          Use::Monster,
          [faceDown](ScenarioSetup& b) {
              if (faceDown)
                  Fd1072InHand(b);
              Decks(b);
          },
          FdThenAt({}, 0, 0),
          [faceDown](EffectScenario& s, const ScenarioResult& r) {
              EXPECT_EQ(Atk(0, 0), 2 * 1600) << "twice its original ATK";
              EXPECT_EQ(MenuOffer(s.Index(1112), 0) & kOfferActivate, 0) << "once in the turn";
              if (!faceDown)
                  return;
              FdTurnFaceDown(s, 0, 0, r.steps);
              // Nothing turns it face up again in this turn: the menu offers no flip summon.
              EXPECT_EQ(MenuOffer(s.Index(1112), 0), 0) << "no flip summon, no use";
          },
          After::Monster};
    r.later = [faceDown](Later when) {
        if (when != Later::EndOfTurn)
            return;
        if (faceDown) {
            // Turned face down, it forgot the mark: it stands through the end phase.
            EXPECT_EQ(IdAt(0, 0), 1112) << "not destroyed";
            EXPECT_FALSE(FaceUp(0, 0));
        } else {
            EXPECT_TRUE(Empty(0, 0)) << "destroyed in the end phase";
            EXPECT_EQ(InGraveyard(0, 1112), 1);
        }
    };
    return r;
}

// 1112 face up in defence in zone 0 uses its effect; 1072 turns it face down (still defending); the
// player's 1150, set in zone 5 since an earlier turn, turns every face-down defending monster face
// up: 1112 is face up again in the same turn.
Row Fd1112UpAgain()
{
    Row r = EventRow(
        "used, turned face down by 1072 and face up by 1150 in the same turn", 1112,
        "Turned face down and face up again, it can be used once more, even in the same turn.",
        [](ScenarioSetup& b) {
            b.Put({.side = 0, .place = 0, .id = 1112, .defence = true});
            WithDataCard(b, 1150).Put(SetAt(0, kPileSpell, 1150));
            Fd1072InHand(b);
            Decks(b);
        },
        // No answer with the set 1150 when asked: the player uses it itself.
        FdThenAt({}, 0, 0),
        [](EffectScenario& s, const ScenarioResult& r) {
            EXPECT_EQ(Atk(0, 0), 2 * 1600) << "twice its original ATK";
            EXPECT_EQ(MenuOffer(s.Index(1112), 0) & kOfferActivate, 0) << "once in the turn";
            FdTurnFaceDown(s, 0, 0, r.steps);
            EXPECT_TRUE(Defence(0, 0));
            const ScenarioResult up = s.Activate({.side = 0, .place = kPileSpell}, 3000);
            ASSERT_TRUE(up.legal && up.settled) << up.dump;
            EXPECT_TRUE(FaceUp(0, 0)) << "face up again";
            EXPECT_EQ(InGraveyard(0, 1150), 1);
            EXPECT_TRUE(Empty(0, kPileSpell));
            EXPECT_TRUE(FaceUp(0, BystanderZone(0, Bystanders::kFaceDownId))) << "the face-down bystander too";
            Life(1);
            EXPECT_EQ(Atk(0, 0), 1600);
            const bool offered = (MenuOffer(s.Index(1112), 0) & kOfferActivate) != 0;
            EXPECT_TRUE(offered) << "usable once more in the same turn";
            if (!offered)
                return;
            const ScenarioResult again = s.Activate({.side = 0, .place = 0}, 3000);
            ASSERT_TRUE(again.legal && again.settled) << again.dump;
            EXPECT_EQ(Atk(0, 0), 2 * 1600) << "used again";
        },
        [](EffectScenario& s) { return s.Activate({.side = 0, .place = 0}, 3000); });
    r.monsterEvent = true;
    r.later = [](Later when) {
        if (when == Later::EndOfTurn) {
            EXPECT_TRUE(Empty(0, 0)) << "destroyed in the end phase, marked anew";
            EXPECT_EQ(InGraveyard(0, 1112), 1);
        }
    };
    return r;
}

// 428 face up in defence in zone 0 calls its coin toss; 1072 turns it face down; the player's 1150
// turns it face up again in the same turn: its use is offered again.
Row Fd428UpAgain()
{
    Row r = EventRow(
        "used, turned face down by 1072 and face up by 1150 in the same turn", 428,
        "Turned face down and face up again, it can be used once more, even in the same turn.",
        [](ScenarioSetup& b) {
            b.Put({.side = 0, .place = 0, .id = 428, .defence = true});
            WithDataCard(b, 1150).Put(SetAt(0, kPileSpell, 1150));
            Fd1072InHand(b);
            Decks(b);
        },
        FdThenAt({}, 0, 0),
        [](EffectScenario& s, const ScenarioResult& r) {
            Seen(Field::Stats, 0, 0);
            EXPECT_EQ(MenuOffer(s.Index(428), 0) & kOfferActivate, 0) << "once in the turn";
            FdTurnFaceDown(s, 0, 0, r.steps);
            const ScenarioResult up = s.Activate({.side = 0, .place = kPileSpell}, 3000);
            ASSERT_TRUE(up.legal && up.settled) << up.dump;
            EXPECT_TRUE(FaceUp(0, 0)) << "face up again";
            EXPECT_TRUE(Empty(0, kPileSpell));
            EXPECT_EQ(InGraveyard(0, 1150), 1);
            EXPECT_TRUE(FaceUp(0, BystanderZone(0, Bystanders::kFaceDownId)));
            Life(1);
            EXPECT_NE(MenuOffer(s.Index(428), 0) & kOfferActivate, 0) << "usable once more in the same turn";
        },
        [](EffectScenario& s) { return s.Activate({.side = 0, .place = 0}, 3000); });
    r.monsterEvent = true;
    return r;
}

// ---------------------------------------------------------------- 461: its leaving costs 5000

constexpr const char* k461Words =
    "If its flip effect acted while it stayed on the field, you lose 5000 life points when it later goes "
    "from the field to the graveyard. ... Once it is turned face down, its leaving does nothing until its "
    "flip effect has acted again.";

// 461 flip summoned (3000 life points gained); turned face down by 1072 when `faceDown`; then the
// opponent's 226 sends it to the graveyard.
Row Fd461(const char* name, bool faceDown)
{
    return {name,
            461,
            k461Words,
            Use::Flip,
            [faceDown](ScenarioSetup& b) {
                if (faceDown)
                    Fd1072InHand(b);
            },
            FdThenAt({}, 0, 0),
            [faceDown](EffectScenario& s, const ScenarioResult& r) {
                EXPECT_EQ(Life(0), kStartLifePoints + 3000) << "its flip effect";
                if (faceDown)
                    FdTurnFaceDown(s, 0, 0, r.steps);
                SentByAnother(s, 0, 0, 1, BystanderZone(1, Bystanders::kAttackerId));
                EXPECT_TRUE(Empty(0, 0));
                EXPECT_EQ(InGraveyard(0, 461), 1);
                // Turned face down, it forgot that its flip effect acted: its leaving costs nothing.
                EXPECT_EQ(Life(0), kStartLifePoints + 3000 - (faceDown ? 0 : 5000));
                EXPECT_EQ(Life(1), kStartLifePoints);
            },
            After::Monster};
}

// 461 flip summoned (3000 gained) in the player's zone 0 (950/1200, attack position); 1072 turns
// it face down when `faceDown`; in the opponent's battle phase their kPlain3 (2000) attacks and
// destroys it, the computer declaring.
Row Fd461InBattle(const char* name, bool faceDown)
{
    Row r{name,
          461,
          k461Words,
          Use::Flip,
          [faceDown](ScenarioSetup& b) {
              b.Put(MonsterAt(1, 0, kPlain3));
              if (faceDown)
                  Fd1072InHand(b);
              Decks(b, 3);
          },
          FdThenAt({}, 0, 0, std::vector<uint16_t>(8, 1)),
          [faceDown](EffectScenario& s, const ScenarioResult& r) {
              EXPECT_EQ(Life(0), kStartLifePoints + 3000) << "its flip effect";
              if (faceDown) {
                  FdTurnFaceDown(s, 0, 0, r.steps);
                  EXPECT_FALSE(Defence(0, 0)) << "1072 leaves it in attack position";
              }
              ASSERT_TRUE(EndTheTurn(s, 0));
              ASSERT_TRUE(StartTheTurn(s, 1));
              const ScenarioResult battle = FdTheirBattle(s);
              ASSERT_TRUE(battle.settled) << battle.dump;
              EXPECT_EQ(Hand(1), 1) << "their draw";
              EXPECT_EQ(OwnDeck(1), 2);
              EXPECT_TRUE(Empty(0, 0)) << "destroyed in battle";
              EXPECT_EQ(InGraveyard(0, 461), 1);
              // Turned face up by the attack, its flip effect acts again; turned face down before,
              // it forgot that its flip effect had acted: its leaving costs nothing.
              EXPECT_EQ(Life(0), kStartLifePoints + 3000 - (2000 - 950) + (faceDown ? 3000 : -5000));
              EXPECT_EQ(Life(1), kStartLifePoints);
          },
          After::Monster};
    r.computer = 1;
    return Leaving(kAttacker | kEquipMonster | kFaceDown | kToken,
                   "the computer's attacks: the row reads its 2000 attacker against 461 alone", r);
}

// ---------------------------------------------------------------- 1116: its leaving summons

constexpr const char* k1116Words =
    "If its flip effect acted while it stayed on the field, each player special summons a monster of "
    "their choice from their graveyard, face up in attack position or face down in defence position as "
    "they choose, when it later goes from the field to the graveyard. Once it is turned face down, its "
    "leaving does nothing until its flip effect has acted again.";

// 1116 flip summoned in zone 0 (its flip changes nothing), each graveyard holding a plain monster;
// 1072 turns it face down, then the opponent's card sends it to the graveyard: nobody summons.
Row Fd1116FaceDown()
{
    Row r{"flipped, turned face down by 1072, then sent away: nobody summons",
          1116,
          k1116Words,
          Use::Flip,
          [](ScenarioSetup& b) {
              b.Put(InPile(0, kPileGraveyard, kPlain2)).Put(InPile(1, kPileGraveyard, kPlain3));
              Fd1072InHand(b);
          },
          [] {
              HumanScript h = FdThenAt({}, 0, 0, {1, 1, 1, 1});
              h.picks = {{1}, {1}};
              return h;
          }(),
          [](EffectScenario& s, const ScenarioResult& r) {
              FdTurnFaceDown(s, 0, 0, r.steps);
              SentByAnother(s, 0, 0, 1, BystanderZone(1, Bystanders::kAttackerId));
              EXPECT_TRUE(Empty(0, 0));
              EXPECT_EQ(InGraveyard(0, 1116), 1);
              // Turned face down, it forgot that its flip effect acted: nothing comes back.
              EXPECT_EQ(InGraveyard(0, kPlain2), 1);
              EXPECT_EQ(InGraveyard(1, kPlain3), 1);
              EXPECT_EQ(Graveyard(1), 2);
          },
          After::Monster};
    r.computer = 1;
    return r;
}

// ---------------------------------------------------------------- 1068: control kept face down

constexpr const char* k1068Words =
    "Equip it to a face-up monster of your opponent to take control of that monster while it stays "
    "equipped; when this card leaves the field, the monster goes back to your opponent. ... If the "
    "monster it gave to another player's control is turned face down, this card is destroyed, but that "
    "player keeps the monster.";

// The player's 1068 takes the opponent's plain monster in their zone 0 (it comes to the player's
// zone 0); then 1072 turns it face down, or the opponent's card sends 1068 away.
Row Fd1068(const char* name, bool faceDown)
{
    return {name,
            1068,
            k1068Words,
            Use::Hand,
            [faceDown](ScenarioSetup& b) {
                b.Put(MonsterAt(1, 0, kPlain2));
                if (faceDown) {
                    b.Put(InPile(0, kPileHand, kPlainSpell)).Put(InPile(0, kPileHand, kPlainTrap));
                    WithDataCard(b, 1072).Put(InPile(0, kPileHand, 1072));
                }
                Decks(b);
            },
            FdThenAt(std::vector<PointerFrame>(30, Point(1, kPileMonster, 0)), 0, 0),
            [faceDown](EffectScenario& s, const ScenarioResult& r) {
                ASSERT_TRUE(s.Run(FdStateChecks).settled);
                EXPECT_TRUE(Empty(1, 0)) << "taken";
                ASSERT_EQ(IdAt(0, 0), kPlain2) << "to the player's zone 0";
                const int equip = ZoneOf(0, 1068);
                ASSERT_GE(equip, kPileSpell);
                if (faceDown) {
                    FdTurnFaceDown(s, 0, 0, r.steps);
                } else {
                    SentByAnother(s, 0, equip, 1, BystanderZone(1, Bystanders::kAttackerId));
                    ASSERT_TRUE(s.Run(FdStateChecks).settled);
                }
                EXPECT_TRUE(Empty(0, equip)) << "1068 leaves the field";
                EXPECT_EQ(InGraveyard(0, 1068), 1);
                if (faceDown) {
                    // The board: the monster stays with the player, face down, though 1068 left.
                    EXPECT_EQ(IdAt(0, 0), kPlain2) << "kept by the player";
                    EXPECT_TRUE(Empty(1, 0));
                } else {
                    EXPECT_TRUE(Empty(0, 0));
                    EXPECT_EQ(IdAt(1, 0), kPlain2) << "back to the opponent";
                    EXPECT_TRUE(FaceUp(1, 0));
                }
            },
            After::Monster};
}

// ---------------------------------------------------------------- 1254, 1255, 1256: the destroyer's loss

constexpr const char* k1254Words =
    "a monster that destroys it in battle loses 500 ATK and DEF, also when that attack is what turned it "
    "face up. A monster turned face down loses such marks and counts for good: turned face up again, it "
    "starts with none.";
constexpr const char* k1255Words =
    "A monster that destroys it in battle loses 500 ATK and DEF, unless its control has changed by then "
    "(as when this card's flip effect takes it). A monster turned face down loses such marks and counts "
    "for good: turned face up again, it starts with none.";
constexpr const char* k1256Words =
    "A monster that destroys it in battle loses 500 ATK and DEF. A monster turned face down loses such "
    "marks and counts for good: turned face up again, it starts with none.";

// The opponent's `card` set in their zone 0; the player's kPlain3 (2000/500) in zone 0 attacks and
// destroys it in the player's battle phase, then in main phase 2 1072 turns kPlain3 face down
// when `faceDown`. The player flip summons it in the next turn when it is face down.
Row FdDestroyer(const char* name, uint16_t card, const char* words, bool faceDown)
{
    Row r = EventRow(
        name, card, words,
        [card, faceDown](ScenarioSetup& b) {
            WithDataCard(b, card).Put(MonsterAt(1, 0, card, false, true)).Put(MonsterAt(0, 0, kPlain3));
            // The card 1256's flip has the player discard (the opponent holds none).
            if (card == 1256)
                b.Put(InPile(0, kPileHand, kPlain));
            if (faceDown)
                Fd1072InHand(b);
            b.Turn(0, 3);
            Decks(b);
        },
        FdThenAt(OneAttack(0, 0, 0), 0, 0, {0, 0, 0, 0}),
        [card, faceDown](EffectScenario& s, const ScenarioResult& r) {
            EXPECT_TRUE(Empty(1, 0)) << "destroyed in battle";
            EXPECT_EQ(InGraveyard(1, card), 1);
            EXPECT_EQ(Atk(0, 0), 1500) << "the destroyer loses 500";
            EXPECT_EQ(Def(0, 0), 0);
            if (card == 1256) {
                EXPECT_EQ(InGraveyard(0, kPlain), 1) << "1256's flip: the player's discard";
                if (!faceDown)
                    EXPECT_EQ(Hand(0), 0);
            }
            if (!faceDown)
                return;
            FdTurnFaceDown(s, 0, 0, r.steps);
            // Turned face down, it forgot the loss: it stands at its own 2000/500.
            EXPECT_EQ(Atk(0, 0), 2000);
            EXPECT_EQ(Def(0, 0), 500);
        },
        [](EffectScenario& s) { return BattlePhase(s, 0); });
    r.later = [faceDown](Later when) {
        if (when != Later::YourNextTurn)
            return;
        if (faceDown) {
            EXPECT_FALSE(FaceUp(0, 0));
        } else {
            EXPECT_EQ(Atk(0, 0), 1500) << "the loss lasts";
            EXPECT_EQ(Def(0, 0), 0);
        }
    };
    return r;
}

// ---------------------------------------------------------------- 1523: its own loss

constexpr const char* k1523Words =
    "Each time it destroys a monster in battle, it loses 200 ATK until it is turned face down. ... A "
    "monster turned face down loses such marks and counts for good: turned face up again, it starts with "
    "none.";

// 1523 (1300/800) face up in zone 0 attacks the opponent's plain monster (1000/1000) in their zone
// 0 and destroys it; in main phase 2 1072 turns it face down when `faceDown`.
Row Fd1523(const char* name, bool faceDown)
{
    Row r = EventRow(
        name, 1523, k1523Words,
        [faceDown](ScenarioSetup& b) {
            b.Put(MonsterAt(0, 0, 1523)).Put(MonsterAt(1, 0, kPlain)).Turn(0, 3);
            if (faceDown)
                Fd1072InHand(b);
            Decks(b);
        },
        FdThenAt(OneAttack(0, 0, 0), 0, 0, {0, 0, 0, 0}),
        [faceDown](EffectScenario& s, const ScenarioResult& r) {
            EXPECT_TRUE(Empty(1, 0)) << "destroyed in battle";
            EXPECT_EQ(InGraveyard(1, kPlain), 1);
            EXPECT_EQ(Life(1), kStartLifePoints - 300);
            EXPECT_EQ(Atk(0, 0), 1100) << "200 lost";
            if (!faceDown)
                return;
            FdTurnFaceDown(s, 0, 0, r.steps);
            EXPECT_EQ(Atk(0, 0), 1300) << "turned face down, the loss ends";
        },
        [](EffectScenario& s) { return BattlePhase(s, 0); });
    r.monsterEvent = true;
    r.later = [faceDown](Later when) {
        if (when == Later::YourNextTurn && !faceDown)
            EXPECT_EQ(Atk(0, 0), 1100) << "face up, the loss lasts";
    };
    return r;
}

// ---------------------------------------------------------------- 1255: control with no free zone

constexpr const char* k1255Takes =
    "Takes control of the target face-up Engine monster of your opponent until the end of your next turn. "
    "... Whenever a monster's control changes, taken or given back, it moves to a free monster zone of "
    "the player who now controls it; if that player has none free, it is destroyed.";
constexpr uint16_t kFdEngine = 1604;

// 1255 set in zone 0 and flip summoned: its target is the opponent's face-up Engine monster in
// their zone 0; `plain` plain monsters of the player's from zone 1 (two fill the player's zones
// with the two bystanders).
Row Fd1255Zones(const char* name, int plain)
{
    return {name,
            1255,
            k1255Takes,
            Use::Flip,
            [plain](ScenarioSetup& b) {
                b.Monster(kFdEngine, {.atk = 1200, .def = 1000, .type = TypeNamed("Engine")});
                b.Put(MonsterAt(1, 0, kFdEngine));
                for (int zone = 1; zone <= plain; ++zone)
                    b.Put(MonsterAt(0, zone, kPlain));
                Decks(b);
            },
            {.popupAnswers = {1, 1, 1}, .pointer = Cycle({Point(1, kPileMonster, 0)})},
            [plain](EffectScenario&, const ScenarioResult&) {
                EXPECT_TRUE(Empty(1, 0)) << "it leaves the opponent's zone";
                if (plain == 2) {
                    // The board: with no free zone of the player's, the monster is destroyed.
                    EXPECT_EQ(InGraveyard(1, kFdEngine), 1) << "destroyed";
                    EXPECT_EQ(ZonesHolding(0, kFdEngine), 0);
                } else {
                    EXPECT_EQ(InGraveyard(1, kFdEngine), 0);
                    EXPECT_EQ(IdAt(0, 2), kFdEngine) << "taken into the player's free zone";
                    EXPECT_TRUE(FaceUp(0, 2));
                }
            },
            After::Monster};
}

// ---------------------------------------------------------------- 483, 546: taken over face up

constexpr const char* k483Words = "When your opponent takes control of it face up into a monster zone, they take 2000 "
                                  "damage, whatever the turn it came to the field in; only the first time after it "
                                  "comes to the field.";
constexpr const char* k546Words =
    "When your opponent takes control of it face up into a monster zone, you gain 3000 "
    "life points, whatever the turn it came to the field in; only the first time after it "
    "comes to the field.";

// The player's 1027 takes the opponent's `card` in their zone 0, face up or set face down.
Row FdTakenOver(const char* name, uint16_t card, const char* words, bool faceUp)
{
    Row r{name,
          1027,
          words,
          Use::Hand,
          [card, faceUp](ScenarioSetup& b) {
              WithDataCard(b, card).Put(MonsterAt(1, 0, card, faceUp, !faceUp));
              Decks(b);
          },
          {.pointer = Cycle({Point(1, kPileMonster, 0)})},
          [card, faceUp](EffectScenario&, const ScenarioResult&) {
              EXPECT_TRUE(Empty(1, 0));
              EXPECT_EQ(IdAt(0, 0), card) << "taken";
              EXPECT_EQ(FaceUp(0, 0), faceUp);
              const bool acts = faceUp;
              EXPECT_EQ(Life(0), kStartLifePoints - (acts && card == 483 ? 2000 : 0));
              EXPECT_EQ(Life(1), kStartLifePoints + (acts && card == 546 ? 3000 : 0));
          }};
    r.wordsOf = card;
    r.later = [card, faceUp](Later when) {
        if (when != Later::EndOfTurn)
            return;
        EXPECT_TRUE(Empty(0, 0)) << "back at the end of the turn";
        EXPECT_EQ(IdAt(1, 0), card);
        EXPECT_EQ(FaceUp(1, 0), faceUp);
        EXPECT_EQ(Life(0), kStartLifePoints - (faceUp && card == 483 ? 2000 : 0)) << "its return sets off nothing";
        EXPECT_EQ(Life(1), kStartLifePoints + (faceUp && card == 546 ? 3000 : 0));
    };
    return r;
}

// ---------------------------------------------------------------- 348, 1244, 1417: leaving with their card

constexpr const char* k348Words =
    "While this card stays, the target monster of your opponent cannot attack or change its battle "
    "position. When its target leaves the field, or is a monster turned face down, this card is "
    "destroyed.";
constexpr const char* k1244Words =
    "While this card stays, the target face-up monster of your opponent loses 700 ATK, cannot attack, and "
    "its player cannot change its battle position. When its target leaves the field, this card is destroyed; once "
    "its target is turned face down, the monster is free of it, and this card stays on the field, doing nothing.";

enum class FdThen : uint8_t {
    Sent,           // the opponent's card sends the monster to the graveyard
    FaceDown,       // the player's 1072 turns it face down
    FaceDownRemoved // turned face down, then sent to the graveyard
};

// The player's `card` (348 set, 1244 from the hand) on the opponent's kPlain2 (1500/1200) in
// their zone 0; then `then`.
Row FdHeld(const char* name, uint16_t card, const char* words, FdThen then)
{
    Row r{name,
          card,
          words,
          card == 348 ? Use::SetTrap : Use::Hand,
          [then](ScenarioSetup& b) {
              b.Put(MonsterAt(1, 0, kPlain2));
              if (then != FdThen::Sent)
                  Fd1072InHand(b);
              Decks(b);
          },
          FdThenAt(std::vector<PointerFrame>(30, Point(1, kPileMonster, 0)), 1, 0),
          [card, then](EffectScenario& s, const ScenarioResult& r) {
              const int zone = ZoneOf(0, card);
              ASSERT_GE(zone, kPileSpell) << "it stays on the field";
              EXPECT_EQ(Atk(1, 0), card == 1244 ? 800 : 1500);
              if (then != FdThen::Sent) {
                  FdTurnFaceDown(s, 1, 0, r.steps);
                  EXPECT_EQ(Atk(1, 0), 1500) << "the loss ends";
                  if (card == 348) {
                      // The board: 348, attached to it, goes as its monster is turned face down.
                      EXPECT_TRUE(Empty(0, zone)) << "348 goes";
                      EXPECT_EQ(InGraveyard(0, 348), 1);
                      return;
                  }
                  // The monster is free of 1244, which stays, doing nothing, as its words say.
                  EXPECT_EQ(IdAt(0, zone), card) << "it stays";
              }
              if (then == FdThen::FaceDown)
                  return;
              SentByAnother(s, 1, 0, 1, BystanderZone(1, Bystanders::kAttackerId));
              ASSERT_TRUE(s.Run(FdStateChecks).settled);
              EXPECT_TRUE(Empty(1, 0));
              EXPECT_EQ(InGraveyard(1, kPlain2), 1);
              const bool goes = then == FdThen::Sent;
              EXPECT_EQ(IdAt(0, zone), goes ? 0 : card) << (goes ? "it goes with its monster" : "it stays");
              EXPECT_EQ(InGraveyard(0, card), goes ? 1 : 0);
          },
          After::Monster};
    return r;
}

// ---------------------------------------------------------------- 954, 1528, 333: leaving together

constexpr const char* k954Words =
    "when a {954} is destroyed (an effect that sends it from the field to the graveyard destroys it too), "
    "every face-up {726}, {727}, {728} and {766} on the field, on both sides, is destroyed with it, and a "
    "face-down one stays.";
constexpr const char* k1528Words = "When this card or a piece leaves the field, this card and every piece go to the "
                                   "graveyard.";
constexpr const char* k1423Words = "When {333} leaves the field zone, this card is destroyed.";

// The opponent's 226 sends the player's card in `zone` to the graveyard.
std::function<ScenarioResult(EffectScenario&)> FdSentByThem(int zone)
{
    return
        [zone](EffectScenario& s) { return SentByAnother(s, 0, zone, 1, BystanderZone(1, Bystanders::kAttackerId)); };
}

// 954 face up in zone 5, the player's 726 face up in zone 0, 727 set face down in zone 1, the
// opponent's 728 face up in their zone 0; 954 is sent to the graveyard.
Row Fd954()
{
    return EventRow(
        "954 sent away: the face-up 726 and the opponent's 728 go, the face-down 727 stays", 954, k954Words,
        [](ScenarioSetup& b) {
            WithDataCard(b, 954).Put({.side = 0, .place = kPileSpell, .id = 954});
            WithDataCard(b, 726).Put(MonsterAt(0, 0, 726));
            WithDataCard(b, 727).Put(MonsterAt(0, 1, 727, false, true));
            WithDataCard(b, 728).Put(MonsterAt(1, 0, 728));
        },
        {},
        [](EffectScenario&, const ScenarioResult&) {
            EXPECT_EQ(InGraveyard(0, 954), 1);
            EXPECT_TRUE(Empty(0, kPileSpell));
            EXPECT_TRUE(Empty(0, 0));
            EXPECT_EQ(InGraveyard(0, 726), 1) << "face up, it goes";
            EXPECT_TRUE(Empty(1, 0));
            EXPECT_EQ(InGraveyard(1, 728), 1) << "the opponent's goes too";
            // The board: a face-down one stays.
            EXPECT_EQ(IdAt(0, 1), 727) << "face down, it stays";
            EXPECT_FALSE(FaceUp(0, 1));
        },
        FdSentByThem(kPileSpell));
}

// 1528 face up in zone 5 with 1541 and 1542 face up in zones 6 and 7; 1541 is sent away.
Row Fd1528()
{
    Row r = EventRow(
        "a piece sent away: 1528 and the other piece go", 1528, k1528Words,
        [](ScenarioSetup& b) {
            b.Put({.side = 0, .place = kPileSpell, .id = 1528});
            WithDataCard(b, 1541).Put({.side = 0, .place = 6, .id = 1541});
            WithDataCard(b, 1542).Put({.side = 0, .place = 7, .id = 1542});
        },
        {},
        [](EffectScenario&, const ScenarioResult&) {
            for (int zone : {5, 6, 7})
                EXPECT_TRUE(Empty(0, zone)) << zone;
            for (uint16_t id : {1528, 1541, 1542})
                EXPECT_EQ(InGraveyard(0, id), 1) << id;
        },
        FdSentByThem(6));
    return Leaving(kContinuousSpell, "1528 and its two pieces take three of the player's spell and trap zones", r);
}

// 333 face up in the player's field zone and 1423 face up in zone 5; the opponent's field zone
// holds a face-up 329 when `theirsFaceUp`, their set one (the bystander) otherwise; 333 is sent away.
Row Fd1423(const char* name, bool theirsFaceUp)
{
    Row r = EventRow(
        name, 1423, k1423Words,
        [theirsFaceUp](ScenarioSetup& b) {
            WithDataCard(b, 333).Put({.side = 0, .place = kPileField, .id = 333});
            b.Put({.side = 0, .place = kPileSpell, .id = 1423});
            if (theirsFaceUp)
                WithDataCard(b, 329).Put({.side = 1, .place = kPileField, .id = 329});
        },
        {},
        [](EffectScenario&, const ScenarioResult&) {
            EXPECT_TRUE(Empty(0, kPileField));
            EXPECT_EQ(InGraveyard(0, 333), 1);
            // The board: the opponent's face-up field card keeps nothing of it.
            EXPECT_TRUE(Empty(0, kPileSpell)) << "1423 destroyed";
            EXPECT_EQ(InGraveyard(0, 1423), 1);
        },
        FdSentByThem(kPileField));
    return theirsFaceUp ? Leaving(kFieldSpell | kSetFieldSpell, "the row's own 333 and 329 take the field zones", r)
                        : Leaving(kFieldSpell, "the row's own 333 takes the player's field zone", r);
}

// ---------------------------------------------------------------- 392, 398, 393: the turn counts

class CardTurnCountsTurnedFaceDown : public ResolveFixture {};

constexpr const char* kFdClears =
    "A monster turned face down loses such marks and counts for good: turned face up again, it starts with none.";

constexpr uint16_t kFdWeak = 1605; // 700/1000: 393's DEF stops it, neither is destroyed

// 392 or 398 face up in the player's zone 0 attacks the opponent's face-up defending kPlain (1000
// DEF, neither destroyed) and marks it; or the player's kFdWeak attacks the opponent's face-up
// defending 393 (700 DEF) and 393 marks it. In main phase 2 the player's 1072 turns the marked
// monster face down, or not; then the turns run by the engine's own phase steps up to the end of
// the turn the words name for the marked monster's controller, and one turn before it.
TEST_F(CardTurnCountsTurnedFaceDown, AMarkedMonsterTurnedFaceDownIsNeverDestroyed)
{
    struct Case {
        uint16_t card;
        const char* words;
        bool faceDown;
    };
    constexpr const char* k392Words = "When it attacks, the monster it attacks, if still on the field, is destroyed at "
                                      "the end of its controller's fifth turn from then.";
    constexpr const char* k393Words = "When it is attacked by a monster that is not an Engine, the attacker, if still "
                                      "on the field, is destroyed at the end of its controller's third turn from then, "
                                      "that turn counted.";
    const Case cases[] = {{392, k392Words, false}, {392, k392Words, true},  {398, k392Words, false},
                          {398, k392Words, true},  {393, k393Words, false}, {393, k393Words, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.card) + (c.faceDown ? " turned face down" : " left face up"));
        EXPECT_NE(EnglishDescription(c.card).find(c.words), std::string::npos) << "QUOTE";
        EXPECT_NE(EnglishDescription(c.card).find(kFdClears), std::string::npos) << "QUOTE";
        const bool marksAttacker = c.card == 393;
        // The marked monster: its side and zone.
        const int side = marksAttacker ? 0 : 1;
        ScenarioSetup b;
        WithDataCard(b, c.card).Monster(kPlain).Monster(kFdWeak, {.atk = 700, .def = 1000});
        b.Spell(kPlainSpell).Trap(kPlainTrap);
        if (marksAttacker)
            b.Put(MonsterAt(0, 0, kFdWeak)).Put(MonsterAt(1, 0, 393, true, true));
        else
            b.Put(MonsterAt(0, 0, c.card)).Put(MonsterAt(1, 0, kPlain, true, true));
        Fd1072InHand(b);
        for (int i = 0; i < 8; ++i)
            b.Put(InPile(0, kPileDeck, kPlain)).Put(InPile(1, kPileDeck, kPlain));
        PutBystanders(b, {});
        b.Turn(0, 3);
        b.Human(FdThenAt(OneAttack(0, 0, 0), side, 0, {0, 0, 0, 0}));
        EffectScenario s(Table(), b);
        const RealContinuousEffects continuous;
        const ScenarioResult battle = BattlePhase(s, 0);
        ASSERT_TRUE(battle.settled) << battle.dump;
        ASSERT_EQ(IdAt(0, 0), marksAttacker ? kFdWeak : c.card) << "the attacker stands";
        ASSERT_EQ(IdAt(1, 0), marksAttacker ? 393 : kPlain) << "the attacked monster stands";
        if (c.faceDown)
            FdTurnFaceDown(s, side, 0, battle.steps);
        const uint16_t marked = marksAttacker ? kFdWeak : kPlain;
        // The end of the marked monster's controller's turns: the third counting this one (393),
        // the fifth from the next (392, 398).
        const int last = marksAttacker ? 3 : 5;
        int ended = 0;
        for (int turn = 0; ended < last; ++turn) {
            const int player = turn & 1;
            if (turn > 0)
                ASSERT_TRUE(StartTheTurn(s, player));
            ASSERT_TRUE(EndTheTurn(s, player));
            if (player != side)
                continue;
            if (++ended == last - 1)
                EXPECT_EQ(IdAt(side, 0), marked) << "standing one turn before";
        }
        if (c.faceDown) {
            // The board: turned face down, the monster forgot its mark and stands.
            EXPECT_EQ(IdAt(side, 0), marked) << "never destroyed";
            EXPECT_FALSE(FaceUp(side, 0));
        } else {
            EXPECT_TRUE(Empty(side, 0)) << "destroyed at the end of that turn";
            EXPECT_EQ(InGraveyard(side, marked), 1);
        }
        EXPECT_TRUE(s.BoardIsSound());
    }
}

// ---------------------------------------------------------------- 1548: its count after a control change

class Card1548UnderAControlChange : public ResolveFixture {};

// The player's 1548 equipped to the opponent's kPlain2 in their zone 0 in the player's turn; the
// opponent's end phase counts one. In the player's next turn its 1027 takes the monster until the
// end of that turn, or is not used. The opponent's next end phase is their second since 1548 was
// equipped.
TEST_F(Card1548UnderAControlChange, ItsCountStartsAgainWhenTheMonstersControlChanges)
{
    constexpr const char* k1548Words =
        "While it stays equipped, the monster cannot attack; at the second end phase of the monster's controller, the "
        "monster is destroyed and this card returns to its owner's hand.";
    constexpr const char* k1548Restarts =
        "Its count of end phases starts again from nothing when the monster's control changes.";
    for (const bool taken : {false, true}) {
        SCOPED_TRACE(taken ? "taken by 1027 in between" : "left with the opponent");
        EXPECT_NE(EnglishDescription(1548).find(k1548Words), std::string::npos) << "QUOTE";
        EXPECT_NE(EnglishDescription(1548).find(k1548Restarts), std::string::npos) << "QUOTE";
        ScenarioSetup b;
        WithDataCard(b, 1548).Put(InPile(0, kPileHand, 1548));
        WithDataCard(b, 1027).Put(InPile(0, kPileHand, 1027));
        b.Monster(kPlain).Monster(kPlain2, {.atk = 1500, .def = 1200}).Put(MonsterAt(1, 0, kPlain2));
        for (int i = 0; i < 8; ++i)
            b.Put(InPile(0, kPileDeck, kPlain)).Put(InPile(1, kPileDeck, kPlain));
        PutBystanders(b, {});
        b.Human({.pointer = Cycle({Point(1, kPileMonster, 0)})});
        EffectScenario s(Table(), b);
        const RealContinuousEffects continuous;
        const ScenarioResult equip = s.Activate({.side = 0, .place = kPileHand}, 3000);
        ASSERT_TRUE(equip.legal && equip.settled) << equip.dump;
        const int zone = ZoneOf(0, 1548);
        ASSERT_GE(zone, kPileSpell) << "equipped";
        ASSERT_TRUE(EndTheTurn(s, 0));
        ASSERT_TRUE(StartTheTurn(s, 1));
        ASSERT_TRUE(EndTheTurn(s, 1));
        ASSERT_EQ(IdAt(1, 0), kPlain2) << "the first end phase of its controller";
        ASSERT_TRUE(StartTheTurn(s, 0));
        if (taken) {
            ToPhase(2);
            const ScenarioResult take = s.Activate({.side = 0, .place = kPileHand}, 3000);
            ASSERT_TRUE(take.legal && take.settled) << take.dump;
            ASSERT_TRUE(s.Run(FdStateChecks).settled);
            EXPECT_TRUE(Empty(1, 0)) << "taken";
            EXPECT_EQ(IdAt(0, zone), 1548) << "1548 stays on it";
        }
        ASSERT_TRUE(EndTheTurn(s, 0));
        EXPECT_EQ(IdAt(1, 0), kPlain2) << "with the opponent again";
        ASSERT_TRUE(StartTheTurn(s, 1));
        ASSERT_TRUE(EndTheTurn(s, 1));
        if (!taken) {
            EXPECT_TRUE(Empty(1, 0)) << "destroyed at the second end phase";
            EXPECT_EQ(InGraveyard(1, kPlain2), 1);
            EXPECT_EQ(InHand(0, 1548), 1) << "1548 back in its owner's hand";
            continue;
        }
        // The board: each control change started the count again; the opponent's second end phase
        // since the equip left the monster, and the one after it destroys it.
        EXPECT_EQ(IdAt(1, 0), kPlain2) << "not destroyed";
        EXPECT_EQ(IdAt(0, zone), 1548);
        ASSERT_TRUE(StartTheTurn(s, 0));
        ASSERT_TRUE(EndTheTurn(s, 0));
        ASSERT_TRUE(StartTheTurn(s, 1));
        ASSERT_TRUE(EndTheTurn(s, 1));
        EXPECT_TRUE(Empty(1, 0)) << "destroyed at the end phase after";
        EXPECT_EQ(InHand(0, 1548), 1);
        EXPECT_TRUE(s.BoardIsSound());
    }
}

// ---------------------------------------------------------------- 1230: a skipped turn counts

constexpr const char* k1230Words =
    "it gets a counter in each of your opponent's end phases and is destroyed at the second. A turn "
    "skipped by ... counts too, but a count never runs out in it: it runs out in the next turn it counts "
    "that is played.";

// The counters on the card of a zone.
int FdCounters(int side, int zone) { return SlotCounter(Duel().Slot(side, zone).state); }

// The player's 1303 set in zone 5 (the opponent holds six cards, the player two, with three in
// its deck to draw), called wrong (the seed): the player's next turn is skipped. The opponent's
// 1230 stands face up in their zone 5 with no counter: it counts this turn's end phase, the skipped
// turn's would be its last and waits, and the next turn the player plays destroys it.
Row Fd1230Skipped()
{
    Row r{"1303 called wrong: 1230's last count waits for a turn played",
          1303,
          k1230Words,
          Use::SetTrap,
          [](ScenarioSetup& b) {
              WithDataCard(b, 1230).Put({.side = 1, .place = kPileSpell, .id = 1230});
              for (int i = 0; i < 6; ++i)
                  b.Put(InPile(1, kPileHand, kPlain));
              for (int i = 0; i < 2; ++i)
                  b.Put(InPile(0, kPileHand, kPlain2));
              for (int i = 0; i < 3; ++i)
                  b.Put(InPile(0, kPileDeck, kPlain));
              for (int i = 0; i < 4; ++i)
                  b.Put(InPile(1, kPileDeck, kPlain));
          },
          {.popupAnswers = {1, 1}},
          [](EffectScenario& s, const ScenarioResult&) {
              EXPECT_EQ(Hand(0), 2) << "called wrong: nothing drawn";
              ASSERT_TRUE(EndTheTurn(s, 0));
              EXPECT_EQ(FdCounters(1, kPileSpell), 1) << "this turn's end phase counted";
              ASSERT_TRUE(StartTheTurn(s, 1));
              ASSERT_TRUE(EndTheTurn(s, 1));
              ASSERT_TRUE(StartTheTurn(s, 0));
              EXPECT_EQ(Hand(0), 2) << "the skipped turn: no draw";
              ASSERT_TRUE(RunPhase(s, 0, 2, PhaseMain, MainPhaseStep));
              ASSERT_TRUE(EndTheTurn(s, 0));
              EXPECT_EQ(IdAt(1, kPileSpell), 1230) << "its second count waits in the skipped turn";
              EXPECT_EQ(FdCounters(1, kPileSpell), 1);
              ASSERT_TRUE(StartTheTurn(s, 1));
              ASSERT_TRUE(EndTheTurn(s, 1));
              ASSERT_TRUE(StartTheTurn(s, 0));
              EXPECT_EQ(Hand(0), 3) << "the turn after: its draw";
              EXPECT_EQ(OwnDeck(0), 2);
              EXPECT_EQ(Hand(1), 6) << "the opponent's two draws, each discarded to six at its end";
              EXPECT_EQ(OwnDeck(1), 2);
              EXPECT_EQ(OwnGraveyard(1), 2);
          }};
    r.computer = 1;
    r.seed = 6;
    r.later = [](Later when) {
        if (when == Later::EndOfTurn) {
            EXPECT_TRUE(Empty(1, kPileSpell)) << "destroyed at the first end phase played";
            EXPECT_EQ(InGraveyard(1, 1230), 1);
        }
        if (when == Later::YourNextTurn) {
            EXPECT_EQ(Hand(1), 6) << "the opponent's hand limit";
            EXPECT_EQ(OwnGraveyard(1), 4);
        }
    };
    return FdQuoting(1230, r);
}

// ---------------------------------------------------------------- 82 and 98: counters

constexpr const char* k98Words =
    "it gains 100 ATK and DEF, and 100 more for each counter it gets: one in each of your standby phases "
    "while ... is face up, up to 4. Turned face up again, it starts over. A monster turned face down "
    "loses such marks and counts for good: turned face up again, it starts with none.";

// 82 flip summoned in zone 0 with 98 (450/200) face up in zone 1; the turns run to the player's next
// standby phase (each has its counter), then 1072 turns 98 face down, or 82.
Row Fd98(const char* name, int turnedDown)
{
    Row r{name,
          82,
          k98Words,
          Use::Flip,
          [](ScenarioSetup& b) {
              WithDataCard(b, 98).Put(MonsterAt(0, 1, 98));
              Fd1072InHand(b);
              Decks(b);
          },
          FdThenAt({}, 0, turnedDown),
          [turnedDown](EffectScenario& s, const ScenarioResult& r) {
              EXPECT_EQ(Atk(0, 1), 550) << "82 face up: 100 more";
              EXPECT_EQ(Def(0, 1), 300);
              ASSERT_TRUE(EndTheTurn(s, 0));
              ASSERT_TRUE(StartTheTurn(s, 1));
              ASSERT_TRUE(EndTheTurn(s, 1));
              ASSERT_TRUE(StartTheTurn(s, 0));
              EXPECT_EQ(FdCounters(0, 1), 1) << "a counter in the player's standby phase";
              EXPECT_EQ(Atk(0, 1), 650);
              EXPECT_EQ(Def(0, 1), 400);
              EXPECT_EQ(Deck(0), 8);
              EXPECT_EQ(Hand(1), 1);
              EXPECT_EQ(Deck(1), 8);
              FdTurnFaceDown(s, 0, turnedDown, kFdBefore1072);
              if (turnedDown == 1) {
                  EXPECT_EQ(FdCounters(0, 1), 0) << "turned face down, its counter goes";
                  EXPECT_EQ(Atk(0, 1), 450);
                  EXPECT_EQ(Def(0, 1), 200);
              } else {
                  // The board: with 82 face down, 98 keeps its counter and what it gained.
                  EXPECT_EQ(FdCounters(0, 1), 1);
                  EXPECT_EQ(Atk(0, 1), 650);
                  EXPECT_EQ(Def(0, 1), 400);
              }
          },
          After::Monster};
    r.later = [turnedDown](Later when) {
        if (when == Later::YourNextTurn)
            EXPECT_EQ(FdCounters(0, 1), turnedDown == 1 ? 0 : 1) << "no counter in the next standby phase";
    };
    return FdQuoting(98, r);
}

// ---------------------------------------------------------------- 1095: its hold on its monster

constexpr const char* k1095Words = "Special summons the chosen monster from your graveyard; when this card leaves the "
                                   "field (destroyed, or sent away any other way), that monster is destroyed, and when "
                                   "that monster goes to the graveyard, so does this card. Once that monster is "
                                   "turned face down, neither goes with the other any more.";

enum class Fd1095Then : uint8_t {
    CardSent,              // the opponent's card sends 1095 away
    MonsterDownCardSent,   // 1072 turns its monster face down, then 1095 is sent away
    MonsterDownMonsterSent // 1072 turns its monster face down, then the monster is sent away
};

// The player's 1095 set in zone 5 summons kPlain2 from its graveyard; then `then`.
Row Fd1095(const char* name, Fd1095Then then)
{
    return {name,
            1095,
            k1095Words,
            Use::SetTrap,
            [then](ScenarioSetup& b) {
                b.Put(InPile(0, kPileGraveyard, kPlain2));
                if (then != Fd1095Then::CardSent)
                    Fd1072InHand(b);
                Decks(b);
            },
            [] {
                HumanScript h = FdThenAt({}, 0, 0, {1, 1, 1, 1});
                h.picks = {{1}, {1}};
                return h;
            }(),
            [then](EffectScenario& s, const ScenarioResult& r) {
                const int zone = ZoneOf(0, kPlain2);
                ASSERT_EQ(zone, 0) << "summoned from the graveyard";
                EXPECT_EQ(InGraveyard(0, kPlain2), 0);
                EXPECT_TRUE(FaceUp(0, zone));
                EXPECT_EQ(Atk(0, zone), 1500);
                EXPECT_EQ(IdAt(0, kPileSpell), 1095);
                const int by = BystanderZone(1, Bystanders::kAttackerId);
                if (then == Fd1095Then::CardSent) {
                    SentByAnother(s, 0, kPileSpell, 1, by);
                    ASSERT_TRUE(s.Run(FdStateChecks).settled);
                    EXPECT_TRUE(Empty(0, zone)) << "its monster destroyed with it";
                    EXPECT_EQ(InGraveyard(0, kPlain2), 1);
                    EXPECT_EQ(InGraveyard(0, 1095), 1);
                    return;
                }
                FdTurnFaceDown(s, 0, zone, r.steps);
                EXPECT_EQ(IdAt(0, kPileSpell), 1095) << "1095 stays";
                const bool cardSent = then == Fd1095Then::MonsterDownCardSent;
                SentByAnother(s, 0, cardSent ? kPileSpell : zone, 1, by);
                ASSERT_TRUE(s.Run(FdStateChecks).settled);
                // As its words say: turned face down, the monster is free of 1095
                // and 1095 of it.
                if (cardSent) {
                    EXPECT_EQ(InGraveyard(0, 1095), 1);
                    EXPECT_EQ(IdAt(0, zone), kPlain2) << "the monster stays";
                } else {
                    EXPECT_EQ(InGraveyard(0, kPlain2), 1);
                    EXPECT_EQ(IdAt(0, kPileSpell), 1095) << "1095 stays";
                }
            },
            After::Monster};
}

// ---------------------------------------------------------------- 1512: its monster destroyed in the end phase

constexpr const char* k1512Words =
    "Special summons a monster from your extra deck face up, in the position you choose; that monster is "
    "destroyed in this turn's end phase. A monster turned face down loses such marks and counts for good: "
    "turned face up again, it starts with none.";

// The zone 1512's monster comes to: the one its sent monster left.
constexpr int kFd1512Zone = 1;

// 1512 set in zone 0 and flip summoned: it sends the player's plain monster in zone 1 and summons
// the fusion monster 36 from the extra deck into that zone, in attack position; 1072 turns 36 face
// down when `faceDown`.
Row Fd1512(const char* name, bool faceDown)
{
    Row r{name,
          1512,
          k1512Words,
          Use::Flip,
          [faceDown](ScenarioSetup& b) {
              WithDataCard(b, 36).Put(InPile(0, kPileExtra, 36));
              b.Put(MonsterAt(0, kFd1512Zone, kPlain));
              if (faceDown)
                  Fd1072InHand(b);
              Decks(b);
          },
          [] {
              HumanScript h = FdThenAt(std::vector<PointerFrame>(60, Point(0, kPileMonster, kFd1512Zone)), 0,
                                       kFd1512Zone, {0, 0, 0, 0});
              h.picks = {{0}};
              return h;
          }(),
          [faceDown](EffectScenario& s, const ScenarioResult& r) {
              EXPECT_EQ(InGraveyard(0, kPlain), 1) << "sent";
              EXPECT_EQ(Extra(0), 0);
              ASSERT_EQ(IdAt(0, kFd1512Zone), 36) << "36 summoned";
              EXPECT_TRUE(FaceUp(0, kFd1512Zone));
              Defence(0, kFd1512Zone);
              Seen(Field::Stats, 0, kFd1512Zone);
              if (faceDown)
                  FdTurnFaceDown(s, 0, kFd1512Zone, r.steps);
          },
          After::Monster};
    r.later = [faceDown](Later when) {
        if (when != Later::EndOfTurn)
            return;
        if (faceDown) {
            // The board: turned face down, it forgot the mark and stays.
            EXPECT_EQ(IdAt(0, kFd1512Zone), 36) << "not destroyed";
        } else {
            EXPECT_TRUE(Empty(0, kFd1512Zone)) << "destroyed in the end phase";
            EXPECT_EQ(InGraveyard(0, 36), 1);
        }
    };
    return r;
}

// ---------------------------------------------------------------- 1514: control with no free zone

constexpr const char* k1514Words =
    "in the end phase you equip it from there to the target face-up monster of your opponent and take "
    "control of that monster while it stays equipped. ... Whenever a monster's control changes, taken or "
    "given back, it moves to a free monster zone of the player who now controls it; if that player has "
    "none free, it is destroyed.";

constexpr const char* k1514Kept =
    "take control of that monster while it stays equipped. Standing as an equip, it goes to the graveyard "
    "when the monster it equips leaves the field (a return to the hand too) or is turned face down. ... "
    "If the monster it gave to another player's control is turned face down, this card is destroyed, but "
    "that player keeps the monster.";

// 1514 face up in the player's zone 0 with plain monsters in zones 1 and 2 (the bystanders take 3
// and 4); the opponent's card sends it to the graveyard. When `full`, the player normal summons a
// plain monster from the hand into the zone 1514 left. The end phase: 1514 on the opponent's
// kPlain2 in their zone 0.
Row Fd1514(const char* name, bool full)
{
    Row r = EventRow(
        name, 1514, k1514Words,
        [full](ScenarioSetup& b) {
            WithDataCard(b, 1514).Put(MonsterAt(0, 0, 1514));
            b.Put(MonsterAt(0, 1, kPlain)).Put(MonsterAt(0, 2, kPlain)).Put(MonsterAt(1, 0, kPlain2));
            if (full)
                b.Put(InPile(0, kPileHand, kPlain3));
            Decks(b);
        },
        {.popupAnswers = {1, 1, 1, 1}, .pointer = Cycle({Point(1, kPileMonster, 0)})},
        [full](EffectScenario& s, const ScenarioResult&) {
            EXPECT_TRUE(Empty(0, 0));
            EXPECT_EQ(InGraveyard(0, 1514), 1) << "destroyed by the opponent";
            if (!full)
                return;
            const ScenarioResult summon = s.Run([] {
                DuelEvent::BeginNormalSummon(0, 0, 0, 0, 1);
                return 1;
            });
            ASSERT_TRUE(summon.settled) << summon.dump;
            EXPECT_EQ(IdAt(0, 0), kPlain3) << "the player's zones full";
            EXPECT_TRUE(FaceUp(0, 0));
            Seen(Field::Stats, 0, 0);
            EXPECT_EQ(Hand(0), 0);
        },
        FdSentByThem(0));
    r.later = [full](Later when) {
        if (when != Later::EndOfTurn)
            return;
        EXPECT_TRUE(Empty(1, 0)) << "it leaves the opponent's zone";
        if (full) {
            // The board: with no free zone, the monster is destroyed, and 1514 stays in the graveyard.
            EXPECT_EQ(InGraveyard(1, kPlain2), 1) << "destroyed";
            EXPECT_EQ(InGraveyard(0, 1514), 1);
        } else {
            EXPECT_EQ(IdAt(0, 0), kPlain2) << "taken";
            Seen(Field::Stats, 0, 0);
            EXPECT_EQ(InGraveyard(0, 1514), 0);
            EXPECT_GE(ZoneOf(0, 1514), kPileSpell) << "equipped";
        }
    };
    return r;
}

// ---------------------------------------------------------------- 370, 371, 372: once each time turned face up

constexpr const char* k370Words = "When a monster of your opponent attacks it, use it as the damage is calculated: the "
                                  "attacking monster's ATK is 0 for that battle. Usable once each time it comes to the "
                                  "field or is turned face up.";

// `card` face up in defence in the player's zone 0; the opponent's kPlain3 (2000)
// attacks it in their battle phase and the player uses it: 0 ATK, the opponent takes the
// difference. In the player's turn 1072 turns it face down, or not; in the opponent's next battle
// kPlain3 attacks it again.
Row FdOnceEachFaceUp(const char* name, uint16_t card, bool faceDown)
{
    Row r = EventRow(
        name, card, k370Words,
        [card, faceDown](ScenarioSetup& b) {
            b.Put(MonsterAt(0, 0, card, true, true)).Put(MonsterAt(1, 0, kPlain3)).Turn(1, 3);
            if (faceDown)
                Fd1072InHand(b);
            Decks(b, 3);
        },
        FdThenAt(std::vector<PointerFrame>(30, Point(0, kPileMonster, 0)), 0, 0, std::vector<uint16_t>(8, 1)),
        [card, faceDown](EffectScenario& s, const ScenarioResult& r) {
            const int def = DataCard(card).monster.def;
            EXPECT_EQ(Life(1), kStartLifePoints - def) << "0 ATK against its DEF";
            EXPECT_EQ(IdAt(1, 0), kPlain3);
            EXPECT_EQ(IdAt(0, 0), card);
            ASSERT_TRUE(EndTheTurn(s, 1));
            ASSERT_TRUE(StartTheTurn(s, 0));
            if (faceDown)
                FdTurnFaceDown(s, 0, 0, r.steps + 200);
            ASSERT_TRUE(EndTheTurn(s, 0));
            ASSERT_TRUE(StartTheTurn(s, 1));
            const ScenarioResult again = FdTheirBattle(s);
            ASSERT_TRUE(again.settled) << again.dump;
            for (int side : {0, 1}) {
                EXPECT_EQ(Hand(side), 1) << "each turn's draw";
                EXPECT_EQ(OwnDeck(side), 2);
            }
            EXPECT_EQ(Life(0), kStartLifePoints);
            if (faceDown) {
                // Turned face up by the attack, it is used again.
                EXPECT_EQ(IdAt(0, 0), card) << "0 ATK again";
                EXPECT_TRUE(FaceUp(0, 0));
                EXPECT_EQ(Life(1), kStartLifePoints - 2 * def);
            } else {
                EXPECT_TRUE(Empty(0, 0)) << "used once: the 2000 ATK destroys it";
                EXPECT_EQ(InGraveyard(0, card), 1);
                EXPECT_EQ(Life(1), kStartLifePoints - def);
            }
        },
        FdTheirBattle, 1);
    return Leaving(kAttacker | kEquipMonster | kFaceDown | kToken,
                   "the computer's attacks: the row reads its 2000 attacker against the card alone", r);
}

// 1514 as above with a free zone; the player's end phase equips it to the opponent's kPlain2 and
// takes it into zone 0; in the player's next turn 1072 turns the taken monster face down.
Row Fd1514KeptFaceDown()
{
    Row r = EventRow(
        "the monster taken, then turned face down by 1072: 1514 goes, the monster stays", 1514, k1514Kept,
        [](ScenarioSetup& b) {
            WithDataCard(b, 1514).Put(MonsterAt(0, 0, 1514));
            b.Put(MonsterAt(0, 1, kPlain)).Put(MonsterAt(0, 2, kPlain)).Put(MonsterAt(1, 0, kPlain2));
            Fd1072InHand(b);
            Decks(b);
        },
        FdThenAt(std::vector<PointerFrame>(kFdBefore1072, Point(1, kPileMonster, 0)), 0, 0, {1, 1, 1, 1}),
        [](EffectScenario& s, const ScenarioResult&) {
            EXPECT_EQ(InGraveyard(0, 1514), 1) << "destroyed by the opponent";
            ASSERT_TRUE(EndTheTurn(s, 0));
            EXPECT_EQ(IdAt(0, 0), kPlain2) << "taken in the end phase";
            EXPECT_TRUE(Empty(1, 0));
            const int equip = ZoneOf(0, 1514);
            ASSERT_GE(equip, kPileSpell) << "equipped";
            ASSERT_TRUE(StartTheTurn(s, 1));
            ASSERT_TRUE(EndTheTurn(s, 1));
            ASSERT_TRUE(StartTheTurn(s, 0));
            EXPECT_EQ(Hand(1), 1);
            EXPECT_EQ(Deck(1), 8);
            EXPECT_EQ(Deck(0), 8);
            FdTurnFaceDown(s, 0, 0, kFdBefore1072);
            EXPECT_TRUE(Empty(0, equip)) << "1514 goes";
            EXPECT_EQ(InGraveyard(0, 1514), 1);
            // The board: the monster stays with the player, face down.
            EXPECT_EQ(IdAt(0, 0), kPlain2) << "kept";
            EXPECT_TRUE(Empty(1, 0));
        },
        FdSentByThem(0));
    r.later = [](Later when) {
        if (when == Later::YourNextTurn)
            EXPECT_EQ(IdAt(0, 0), kPlain2) << "still the player's";
    };
    return r;
}

// ---------------------------------------------------------------- 1258: control given by 1257

constexpr const char* k1258Kept =
    "it gives control of that monster to the other player while it stays...If the monster it gave to "
    "another player's control is turned face down, this card is destroyed, but that player keeps the "
    "monster.";
constexpr const char* k1258Zone =
    "it gives control of that monster to the other player while it stays. ... Whenever a monster's "
    "control changes, taken or given back, it moves to a free monster zone of the player who now controls "
    "it; if that player has none free, it is destroyed.";

// 1257 face up in the player's zone 0 with 1258 in the deck; the opponent's card sends 1257 away
// and the player answers, equipping 1258 to the monster the pointer rests on: the opponent's kPlain2
// in their zone 0 (then 1072 turns it face down in the player's zone 0), or the player's own kPlain
// in zone 1 with the opponent's zones full.
Row Fd1258(const char* name, bool theirs)
{
    Row r = EventRow(
        name, 1257, theirs ? k1258Kept : k1258Zone,
        [theirs](ScenarioSetup& b) {
            WithDataCard(b, 1258).Put(MonsterAt(0, 0, 1257));
            b.Put(InPile(0, kPileDeck, 1258));
            if (theirs) {
                b.Put(MonsterAt(1, 0, kPlain2));
                Fd1072InHand(b);
            } else {
                b.Put(MonsterAt(0, 1, kPlain)).Put(MonsterAt(1, 0, kPlain2)).Put(MonsterAt(1, 1, kPlain2));
            }
            Decks(b, 2);
        },
        FdThenAt(std::vector<PointerFrame>(60, theirs ? Point(1, kPileMonster, 0) : Point(0, kPileMonster, 1)), 0, 0,
                 {1, 1, 1, 1}),
        [theirs](EffectScenario& s, const ScenarioResult& r) {
            EXPECT_EQ(InGraveyard(0, 1257), 1);
            EXPECT_EQ(InDeck(0, 1258), 0) << "1258 from the deck";
            ASSERT_TRUE(s.Run(FdStateChecks).settled);
            if (!theirs) {
                // The board: the opponent has no free zone; the monster is destroyed, 1258 goes.
                EXPECT_TRUE(Empty(0, 1));
                EXPECT_EQ(InGraveyard(0, kPlain), 1) << "destroyed";
                EXPECT_EQ(InGraveyard(0, 1258), 1);
                return;
            }
            EXPECT_TRUE(Empty(1, 0));
            ASSERT_EQ(IdAt(0, 0), kPlain2) << "taken";
            const int equip = ZoneOf(0, 1258);
            ASSERT_GE(equip, kPileSpell);
            FdTurnFaceDown(s, 0, 0, r.steps);
            EXPECT_TRUE(Empty(0, equip)) << "1258 goes";
            EXPECT_EQ(InGraveyard(0, 1258), 1);
            // The board: the monster stays with the player, face down.
            EXPECT_EQ(IdAt(0, 0), kPlain2) << "kept";
        },
        FdSentByThem(0));
    r.wordsOf = 1258;
    return r;
}

// ---------------------------------------------------------------- 1417: leaving with its target

constexpr const char* k1417Words =
    "Attaches to another face-up card of the spell and trap or field zones that is not a trap (a monster "
    "card standing there as an equip too), the target; ... When its target leaves the field, or is a "
    "monster turned face down, this card is destroyed.";

// The zone the bystanders' equip spell 324 takes on the opponent's side (their highest spell and
// trap zone).
constexpr int kFd324Zone = 9;

// The player's 1417 from the hand on the opponent's face-up equip spell 324 (on their 226); then
// the opponent's card sends 324 away, or 226 (and 324 goes with its monster).
Row Fd1417(const char* name, bool monsterSent)
{
    return {name,
            1417,
            k1417Words,
            Use::Hand,
            [](ScenarioSetup& b) { Decks(b); },
            {.popupAnswers = {1, 1}, .pointer = Cycle({Point(1, kPileSpell, kFd324Zone - kPileSpell)})},
            [monsterSent](EffectScenario& s, const ScenarioResult&) {
                using namespace Bystanders;
                ASSERT_EQ(BystanderZone(1, kEquipSpellId), kFd324Zone);
                const int zone = ZoneOf(0, 1417);
                ASSERT_GE(zone, kPileSpell) << "it stays on the field";
                const int attacker = BystanderZone(1, kAttackerId);
                SentByAnother(s, 1, monsterSent ? attacker : kFd324Zone, 1, BystanderZone(1, kDefenderId));
                ASSERT_TRUE(s.Run(FdStateChecks).settled);
                if (monsterSent) {
                    EXPECT_TRUE(Empty(1, attacker));
                    EXPECT_EQ(InGraveyard(1, kAttackerId), 1);
                } else {
                    ExpectBystanderStats(1, kAttackerId, 1400, 1300, 0);
                }
                EXPECT_TRUE(Empty(1, kFd324Zone));
                EXPECT_EQ(InGraveyard(1, kEquipSpellId), 1);
                EXPECT_TRUE(Empty(0, zone)) << "1417 goes with its target";
                EXPECT_EQ(InGraveyard(0, 1417), 1);
            },
            After::Monster};
}

// ---------------------------------------------------------------- the rows

const std::vector<Row> kFaceDownRows = {
    Fd1112("used and left face up: destroyed in the end phase", false),
    Fd1112("used, then turned face down by 1072: not destroyed", true),
    Fd1112UpAgain(),
    Fd428UpAgain(),
    Fd461("flipped, then sent away: 5000 lost", false),
    Fd461("flipped, turned face down by 1072, then sent away: nothing lost", true),
    Fd461InBattle("flipped, then destroyed in battle: 5000 lost", false),
    Fd461InBattle("flipped, turned face down by 1072, then destroyed in battle: nothing lost", true),
    Fd1116FaceDown(),
    Fd1068("1068 sent away: the monster goes back", false),
    Fd1068("the taken monster turned face down by 1072: 1068 goes, the monster stays", true),
    FdDestroyer("1254 destroyed: the destroyer keeps its loss", 1254, k1254Words, false),
    FdDestroyer("1254 destroyed, the destroyer turned face down", 1254, k1254Words, true),
    FdDestroyer("1255 destroyed: the destroyer keeps its loss", 1255, k1255Words, false),
    FdDestroyer("1255 destroyed, the destroyer turned face down", 1255, k1255Words, true),
    FdDestroyer("1256 destroyed: the destroyer keeps its loss", 1256, k1256Words, false),
    FdDestroyer("1256 destroyed, the destroyer turned face down", 1256, k1256Words, true),
    Fd1523("destroys a monster and stays face up: the loss lasts", false),
    Fd1523("destroys a monster, then turned face down by 1072: the loss ends", true),
    Fd1255Zones("a free zone of the player's: the Engine monster is taken", 1),
    Fd1255Zones("no free zone of the player's: the Engine monster is destroyed", 2),
    FdTakenOver("483 taken face up: the taker takes 2000", 483, k483Words, true),
    FdTakenOver("483 taken face down: nothing", 483, k483Words, false),
    FdTakenOver("546 taken face up: its owner gains 3000", 546, k546Words, true),
    FdTakenOver("546 taken face down: nothing", 546, k546Words, false),
    FdHeld("348: its monster sent away, it goes too", 348, k348Words, FdThen::Sent),
    FdHeld("348: its monster turned face down, it goes", 348, k348Words, FdThen::FaceDown),
    FdHeld("1244: its monster sent away, it goes too", 1244, k1244Words, FdThen::Sent),
    FdHeld("1244: its monster turned face down, it stays, doing nothing", 1244, k1244Words, FdThen::FaceDown),
    FdHeld("1244: its monster turned face down, then sent away, it still stays", 1244, k1244Words,
           FdThen::FaceDownRemoved),
    Fd1417("its target sent away: it goes too", false),
    Fd1417("its target's monster sent away: the target goes, and it too", true),
    Fd954(),
    Fd1528(),
    Fd1423("the opponent's field card set: 1423 goes with 333", false),
    Fd1423("the opponent's field card face up: 1423 goes with 333 all the same", true),
    Fd1230Skipped(),
    Fd98("98 turned face down: its counters go", 1),
    Fd98("82 turned face down: 98's counters stay", 0),
    Fd1512("its monster left face up: destroyed in the end phase", false),
    Fd1512("its monster turned face down by 1072: not destroyed", true),
    Fd1514("a free zone: the monster is taken in the end phase", false),
    Fd1514("no free zone: the monster is destroyed in the end phase", true),
    Fd1514KeptFaceDown(),
    Fd1258("the opponent's monster taken, then turned face down by 1072: 1258 goes, the monster stays", true),
    Fd1258("the player's monster given, the opponent's zones full: it is destroyed", false),
    FdOnceEachFaceUp("used, left face up, attacked again: not used again", 370, false),
    FdOnceEachFaceUp("used, turned face down by 1072, attacked again: used again", 370, true),
    FdOnceEachFaceUp("used, left face up, attacked again: not used again", 371, false),
    FdOnceEachFaceUp("used, turned face down by 1072, attacked again: used again", 371, true),
    FdOnceEachFaceUp("used, left face up, attacked again: not used again", 372, false),
    FdOnceEachFaceUp("used, turned face down by 1072, attacked again: used again", 372, true),
    Fd1095("1095 sent away: its monster is destroyed", Fd1095Then::CardSent),
    Fd1095("its monster turned face down, then 1095 sent away: the monster stays, as its words say",
           Fd1095Then::MonsterDownCardSent),
    Fd1095("its monster turned face down, then sent away: 1095 stays, as its words say",
           Fd1095Then::MonsterDownMonsterSent),
};

INSTANTIATE_TEST_SUITE_P(FaceDown, CardsUnderTheFaceDownRules, ::testing::ValuesIn(kFaceDownRows), CaseName);
const CardRowsRegistration kFdRegistered(kFaceDownRows);

} // namespace Catalogue::Played::RulesFaceDown
