// Every effect card from 15 to 650 played as a player meets it: the card with the kind and
// numbers the demo data gives it, put where a player uses it, its offer read from the action
// menu, activated (or flipped) through the duel's own path, the human answering lists, popups
// and the pointer, and the board checked against what its words say, including whether the card
// itself stays on the field. Cards the answer tables already play as the answering card have no
// row here.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "../resolve_fixture.h"
#include "bystanders_left_out.h"
#include "catalogue_fixture.h"
#include "datagen/dialog_texts.h"
#include "duel/rules/actions/duel_act.h"
#include "duel/rules/engine/action_choice.h"
#include "duel/rules/engine/action_offers.h"
#include "duel/rules/engine/engine.h"
#include "duel/rules/state/card_db.h"
#include "duel/rules/state/random.h"
#include "support/catalogue_cards.h"

namespace Catalogue::Rows15To650 {

using namespace TestSupport;

// Plain monsters and cards the rows stand beside the card under test.
constexpr uint16_t kFiller = 1600;  // 1000 ATK, 1000 DEF, level 4
constexpr uint16_t kFiller2 = 1601; // 1200 ATK, 900 DEF, level 4
constexpr uint16_t kStrong = 1602;  // 2000 ATK, 1600 DEF, level 4
constexpr uint16_t kPlainSpell = 1700;
constexpr uint16_t kPlainTrap = 1701;

constexpr uint16_t kActivate = 0x8;
constexpr uint16_t kToDefence = 0x20;

// Where a player uses the card, and how its effect starts.
enum class Start : uint8_t {
    HandSpell,   // a spell played from the hand in main phase 1
    SetSpell,    // a spell set in an earlier turn, activated in main phase 1
    SetTrap,     // a trap set in an earlier turn, activated in its owner's main phase 1
    FieldEffect, // a face-up monster's effect activated from its zone in main phase 1
    HandEffect,  // a monster's effect activated from the hand in main phase 1
    Flip,        // a monster set in an earlier turn, flip summoned in main phase 1
    ToDefence,   // a face-up attacking monster the player changes to defence position in main phase 1
    Procedure,   // a monster summoned from the hand by its own procedure, picked in the action menu
    Battle,      // the computer's battle phase (side 1 attacks), the card a monster of the board
    EndPhase,    // its player's end phase, the card a face-up monster in zone 0
};

// Where the card is once the chain has resolved.
enum class Ends : uint8_t {
    Graveyard, // used up: in its owner's graveyard, off the field
    Stays,     // face up on the field where it was played
    Monster,   // a monster still face up in its zone
    Checked,   // the row's own check says where it is
};

struct Row {
    uint16_t card;
    const char* words; // the main statement of the card's words
    Start start;
    Ends ends;
    std::function<void(ScenarioSetup&)> board;                         // everything besides the card
    std::function<void(EffectScenario&, const ScenarioResult&)> check; // the statement on the board
    std::string skip = {};                                             // a fault the row cannot pass yet
    uint32_t seed = 0;                                                 // the duel's seed, where a coin decides
    LaterCheck later = {}; // what changes as the turn goes on after the effect (nothing when empty)
    Without without = {};  // the bystanders it leaves out
};

std::ostream& operator<<(std::ostream& out, const Row& row) { return out << row.card << ": " << row.words; }

// ---------------------------------------------------------------- reading the board

// A coin called right: the toss command carries the call and the face.
bool CalledRight(const ScenarioResult& r)
{
    const DuelLogEntry* toss = Logged(r, CmdCoinToss);
    return toss != nullptr && toss->a == toss->b;
}
// The monster zone an equip card in (side, zone) is attached to, as side | zone << 8, or -1.
int EquippedTo(int side, int zone) { return Duel().FindLinkingZone(side, zone); }

// ---------------------------------------------------------------- building boards

// A plain monster of side in zone, face up in attack position unless said.
void Plain(ScenarioSetup& b, int side, int zone, uint16_t id = kFiller, bool faceUp = true, bool defence = false)
{
    b.Put(MonsterAt(side, zone, id, faceUp, defence));
}
// A real card of the demo data, named with its data kind, put at a place.
void Real(ScenarioSetup& b, uint16_t id, const ScenarioPlace& place)
{
    WithDataCard(b, id);
    ScenarioPlace p = place;
    p.id = id;
    b.Put(p);
}
// A human who says yes to every popup and picks the first offered card of each list; the row
// says where the pointer goes.
void Answers(ScenarioSetup& b)
{
    b.human.popupAnswers = {1, 1, 1, 1, 1, 1};
    b.human.picks = {{0}, {0}, {0}};
}

// ---------------------------------------------------------------- the test

class CatalogueRows15To650Test : public ResolveFixture, public ::testing::WithParamInterface<Row> {};

// The card placed where the player uses it, its offer read through the action menu; the
// scenario target that starts it.
ScenarioSetup BoardOf(const Row& row)
{
    ScenarioSetup b;
    b.Monster(kFiller, {.atk = 1000, .def = 1000, .type = 1, .attribute = 1});
    b.Monster(kFiller2, {.atk = 1200, .def = 900, .type = 2, .attribute = 2});
    b.Monster(kStrong, {.atk = 2000, .def = 1600, .type = 4, .attribute = 3});
    b.Spell(kPlainSpell).Trap(kPlainTrap);
    WithDataCard(b, row.card);
    switch (row.start) {
    case Start::HandSpell:
    case Start::HandEffect: b.Put({.place = kPileHand, .id = row.card}); break;
    case Start::SetSpell:
    case Start::SetTrap: b.Put({.place = 5, .id = row.card, .faceUp = false, .state = kSlotArmed}); break;
    case Start::FieldEffect: b.Put({.place = 0, .id = row.card}); break;
    case Start::Flip: b.Put({.place = 0, .id = row.card, .faceUp = false, .defence = true}); break;
    case Start::ToDefence: b.Put({.place = 0, .id = row.card}); break;
    case Start::Procedure: b.Put({.place = kPileHand, .id = row.card}); break;
    case Start::Battle: break; // the row places it
    case Start::EndPhase: b.Put({.place = 0, .id = row.card}); break;
    }
    Answers(b);
    b.seed = row.seed;
    b.Turn(0, row.start == Start::EndPhase ? 5 : 2);
    if (row.start == Start::Battle)
        b.Turn(1, 3).Computer(1);
    if (row.board)
        row.board(b);
    PutBystanders(b, row.without);
    if (row.start == Start::ToDefence) {
        // The pointer over the monster confirms the kind the menu offers, the change to
        // defence, before it goes where the row points.
        std::vector<PointerFrame> frames(4, Point(0, kPileMonster, 0));
        frames.insert(frames.end(), b.human.pointer.begin(), b.human.pointer.end());
        b.human.pointer = frames;
    }
    return b;
}

uint16_t OfferOf(const Row& row, EffectScenario& s)
{
    const uint16_t index = s.Index(row.card);
    switch (row.start) {
    case Start::HandSpell:
    case Start::HandEffect:
    case Start::Procedure: return MenuOffer(index, kPileHand);
    case Start::SetSpell:
    case Start::SetTrap: return MenuOffer(index, kPileSpell);
    case Start::FieldEffect: return MenuOffer(index, 0);
    case Start::Flip: // the flip summon reads its own offer
    case Start::Battle:
    case Start::EndPhase: return 0;
    case Start::ToDefence:
        // In attack position since an earlier turn: its position may change now.
        Duel().Slot(0, 0).flags &= ~kZonePositionLocked;
        return MenuOffer(index, 0);
    }
    return 0;
}

void ExpectEnds(const Row& row, int startZone)
{
    switch (row.ends) {
    case Ends::Graveyard:
        EXPECT_EQ(InGraveyard(0, row.card), 1) << "used up, it goes to the graveyard";
        EXPECT_EQ(ZoneOf(0, row.card), -1) << "it leaves the field";
        break;
    case Ends::Stays: {
        const int zone = startZone >= 0 ? startZone : ZoneOf(0, row.card);
        ASSERT_GE(zone, kPileSpell) << "it stays on the field";
        EXPECT_EQ(IdAt(0, zone), row.card) << "it stays on the field";
        EXPECT_TRUE(FaceUp(0, zone));
        break;
    }
    case Ends::Monster:
        EXPECT_EQ(IdAt(0, 0), row.card) << "the monster stays";
        EXPECT_TRUE(FaceUp(0, 0));
        break;
    case Ends::Checked: break;
    }
}

// Plays a row: the card started as a player starts it, its check, where it ends, and the whole
// board compared after it and as the turn goes on.
void PlayRow(const Row& row)
{
    EffectScenario s(CardEffectTable::Records(), BoardOf(row));
    const uint16_t offer = OfferOf(row, s);
    BoardWatch watch(row.card);
    ScenarioResult r;
    if (row.start == Start::Flip) {
        r = FlipSummon(s, row.card, 2000);
    } else if (row.start == Start::Procedure) {
        // The pointer over the hand card confirms the first kind the menu offers, the summon by
        // the card's own procedure; the procedure then asks the pointer for its tribute.
        ASSERT_NE(offer & 1u << kActionProcedureSummon, 0) << "the summon by its procedure is offered";
        r = s.Run([] { return DuelAction::HumanStep(); });
    } else if (row.start == Start::Battle) {
        // The computer attacks through the battle sequence; the card's trigger comes from the
        // battle itself.
        r = ComputerBattlePhase(s, 1);
    } else if (row.start == Start::EndPhase) {
        const RealContinuousEffects continuous;
        r = s.Run([] { return EndStep(); });
    } else if (row.start == Start::ToDefence) {
        ASSERT_EQ(offer, kToDefence) << "the change to defence is all the menu offers";
        r = s.Run([] { return DuelAction::HumanStep(); });
        EXPECT_TRUE(Defence(0, 0)) << "it defends";
    } else {
        ASSERT_NE(offer & kActivate, 0) << "the activation is offered";
        const bool hand = row.start == Start::HandSpell || row.start == Start::HandEffect;
        r = s.Activate({.side = 0, .place = hand ? kPileHand : (row.start == Start::FieldEffect ? 0 : 5)}, 3000);
        ASSERT_TRUE(r.legal);
    }
    ASSERT_TRUE(r.settled) << r.dump;
    watch.StartReading();
    row.check(s, r);
    watch.Compare("after the effect");
    ExpectEnds(row, row.start == Start::SetSpell || row.start == Start::SetTrap ? 5 : -1);
    // The turns go on as in a duel: the phase hooks and watchers act, and a side the computer
    // plays answers by its own rules.
    const RealContinuousEffects continuous;
    const ComputerRules computer((Duel().mode & 6u) != 0);
    watch.FollowTheTurn(s, row.later);
    EXPECT_TRUE(s.BoardIsSound());
}

TEST_P(CatalogueRows15To650Test, DoesWhatItsWordsSay)
{
    const Row& row = GetParam();
    if (!row.skip.empty())
        GTEST_SKIP() << row.skip;
    PlayRow(row);
}

// ---------------------------------------------------------------- the rows, by family

constexpr uint16_t kTarget = 1603; // a monster whose type and attribute a row chooses

// Life points: a player gains, the opponent takes damage.
Row Gains(uint16_t card, const char* words, int gain, std::function<void(ScenarioSetup&)> board = {})
{
    return {card,
            words,
            Start::HandSpell,
            Ends::Graveyard,
            std::move(board),
            [gain](EffectScenario&, const ScenarioResult&) {
                EXPECT_EQ(Life(0), kStartLifePoints + gain);
                EXPECT_EQ(Life(1), kStartLifePoints);
            }};
}
Row Burns(uint16_t card, const char* words, int damage, int own = 0)
{
    return {card, words, Start::HandSpell, Ends::Graveyard, {}, [damage, own](EffectScenario&, const ScenarioResult&) {
                EXPECT_EQ(Life(1), kStartLifePoints - damage);
                EXPECT_EQ(Life(0), kStartLifePoints - own);
            }};
}

// The opponent's monster in zone 0 sends side 0's card away from the field to the graveyard.
ScenarioResult SentAwayByOpponent(EffectScenario& s, uint16_t card)
{
    const int zone = ZoneOf(0, card);
    return s.Run([zone] {
        DuelAct::SendZoneToGraveyard(DuelAct::Actor(1, CardIndexOf(Duel().Slot(1, 0).card)), 0, zone);
        return 1;
    });
}

// The equip card sent away by the opponent's card; from the graveyard its player says yes to
// returning it, pays what its words ask (life points, or the monster it equipped, the only one
// of the side), and it lies on top of the deck.
std::function<void(EffectScenario&)> BackOnTop(uint16_t card, int lifeCost, bool monsterCost)
{
    return [card, lifeCost, monsterCost](EffectScenario& s) {
        const ScenarioResult left = SentAwayByOpponent(s, card);
        ASSERT_TRUE(left.settled) << left.dump;
        EXPECT_EQ(ZoneOf(0, card), -1);
        EXPECT_EQ(InGraveyard(0, card), 0) << "it left the graveyard";
        EXPECT_EQ(Life(0), kStartLifePoints - lifeCost);
        EXPECT_EQ(Empty(0, 0), monsterCost) << "the monster sent for it";
        EXPECT_EQ(InGraveyard(0, kTarget), monsterCost ? 1 : 0);
        ASSERT_GT(Deck(0), 0);
        EXPECT_EQ(TopOfDeck(0), card) << "on top of the deck";
    };
}

// An equip spell played from the hand onto the face-up monster in zone 0 that the pointer names:
// it stays face up in a spell zone, attached to that monster, which changes by the numbers of
// its words. The monster is one the card may equip (its type, attribute or name), given by the
// board.
Row Equips(uint16_t card, const char* words, std::function<void(ScenarioSetup&)> monster, int atk, int def,
           std::function<void(EffectScenario&)> then = {})
{
    return {card,
            words,
            Start::HandSpell,
            then ? Ends::Checked : Ends::Stays,
            [monster](ScenarioSetup& b) {
                monster(b);
                Plain(b, 1, 0, kFiller);
                b.Put({.place = kPileDeck, .id = kFiller2});
                b.human.pointer = {Point(0, kPileMonster, 0)};
            },
            [card, atk, def, then](EffectScenario& s, const ScenarioResult&) {
                const int zone = ZoneOf(0, card);
                ASSERT_GE(zone, kPileSpell);
                EXPECT_TRUE(FaceUp(0, zone)) << "it stays face up";
                EXPECT_EQ(EquippedTo(0, zone), 0) << "attached to the monster in zone 0";
                EXPECT_EQ(EquippedTo(1, 0), -1);
                const uint16_t monster = CardIndexFromId(static_cast<uint32_t>(IdAt(0, 0)));
                const int gain = FieldSpellGain(CardIdFromIndex(monster));
                EXPECT_EQ(Atk(0, 0), CardAttack(monster) + gain + atk) << "the monster's ATK while equipped";
                EXPECT_EQ(Def(0, 0), CardDefense(monster) + gain + def) << "the monster's DEF while equipped";
                if (then)
                    then(s);
            }};
}
std::function<void(ScenarioSetup&)> OfType(int type, int attribute = 1)
{
    return [type, attribute](ScenarioSetup& b) {
        b.Monster(kTarget, {.atk = 1000, .def = 1000, .type = type, .attribute = attribute});
        Plain(b, 0, 0, kTarget);
    };
}
std::function<void(ScenarioSetup&)> OfAttribute(int attribute) { return OfType(1, attribute); }
std::function<void(ScenarioSetup&)> RealMonster(uint16_t id)
{
    return [id](ScenarioSetup& b) { Real(b, id, {.place = 0}); };
}

// The equip spells whose effect lasts while they stay equipped.
Row Equips(uint16_t card, std::function<void(ScenarioSetup&)> monster, int atk, int def)
{
    return Equips(card, "The monster it equips gains its numbers while it stays equipped.", std::move(monster), atk,
                  def);
}
// The equip spells that, sent from the field to the graveyard, may return to the top of the deck.
Row EquipsBackOnTop(uint16_t card, int atk, int def, int lifeCost, bool monsterCost)
{
    return Equips(card, "Equip it to a face-up monster; from the graveyard it can return to the top of your deck.",
                  OfType(1), atk, def, BackOnTop(card, lifeCost, monsterCost));
}

// A field spell: played from the hand, it stays face up in the field zone and changes a face-up
// monster of a type its words name, on either side, by their numbers; the plain Knight monster
// beside it keeps its own unless the words name Knight.
Row FieldSpell(uint16_t card, int type, int change)
{
    return {card,
            "It changes the monsters of the types it names while it stays in the field zone.",
            Start::HandSpell,
            Ends::Stays,
            [type](ScenarioSetup& b) {
                Plain(b, 0, 0);
                b.Monster(kTarget, {.atk = 1000, .def = 1000, .type = type, .attribute = 1});
                Plain(b, 1, 0, kTarget);
            },
            [card, type, change](EffectScenario&, const ScenarioResult&) {
                EXPECT_EQ(ZoneOf(0, card), kPileField);
                EXPECT_TRUE(FaceUp(0, kPileField));
                EXPECT_EQ(InGraveyard(0, Bystanders::kFieldSpellId), 1)
                    << "the field spell already there is destroyed, as the kind line says";
                EXPECT_EQ(Atk(1, 0), 1000 + change) << "the opponent's monster of a type it names";
                EXPECT_EQ(Def(1, 0), 1000 + change);
                const int knight = type == 1 ? change : 0;
                EXPECT_EQ(Atk(0, 0), 1000 + knight) << "your Knight monster";
                EXPECT_EQ(Def(0, 0), 1000 + knight);
            }};
}

// Opponent's cards of the board: a face-up monster in zone 0 and a set card in spell zone 5.
void OpponentMonster(ScenarioSetup& b, uint16_t id = kFiller, bool faceUp = true, bool defence = false)
{
    Plain(b, 1, 0, id, faceUp, defence);
}
void OpponentSet(ScenarioSetup& b, uint16_t id, int zone = 5) { b.Put(SetAt(1, zone, id)); }

// A flip monster that destroys the opponent's face-up trap the pointer names.
Row FlipDestroysFaceUpTrap(uint16_t card)
{
    return {card,
            "Destroys a face-up trap, or turns a face-down card face up.",
            Start::Flip,
            Ends::Monster,
            [](ScenarioSetup& b) {
                b.Put({.side = 1, .place = 5, .id = kPlainTrap});
                b.human.pointer = {Point(1, kPileSpell, 0)};
            },
            [](EffectScenario&, const ScenarioResult&) {
                EXPECT_TRUE(Empty(1, 5));
                EXPECT_EQ(InGraveyard(1, kPlainTrap), 1);
            }};
}

// A monster carrying 657 (face up in spell zone 6, attached to it) summons its partner from the
// deck.
Row SummonsPartner(uint16_t card, const char* words, uint16_t partner)
{
    return {card,
            words,
            Start::FieldEffect,
            Ends::Checked,
            [partner](ScenarioSetup& b) {
                Real(b, 657, {.place = 6});
                b.Modifier({.side = 0, .zone = 0, .sourceSide = 0, .sourceZone = 6, .kind = 1});
                Real(b, partner, {.place = kPileDeck});
                b.Put({.place = kPileDeck, .id = kFiller});
            },
            [card, partner](EffectScenario&, const ScenarioResult&) {
                ASSERT_GE(ZoneOf(0, partner), 0) << "the partner is summoned";
                EXPECT_LT(ZoneOf(0, partner), kPileSpell);
                EXPECT_EQ(InDeck(0, partner), 0);
                EXPECT_EQ(InGraveyard(0, card), 1) << "the card sent for it";
                EXPECT_TRUE(Empty(0, 6)) << "the 657 it carried follows it";
                EXPECT_EQ(InGraveyard(0, 657), 1);
            }};
}

// Every monster zone of the opponent empty, the bystanders' too (the words take every monster;
// the one that is no card just vanishes), and the equip spell on the bystander 226 gone with it.
void TheirMonstersGone()
{
    for (int zone = 0; zone < 5; ++zone)
        EXPECT_TRUE(Empty(1, zone)) << "zone " << zone;
    EXPECT_TRUE(Empty(1, 9));
}

// A monster summoned by tributing 277, which carries 71 (face up in spell zone 5, attached to
// it) with the counters its words ask for.
Row ByProcedure(uint16_t card, const char* words, int counters)
{
    return {card,
            words,
            Start::Procedure,
            Ends::Checked,
            [counters](ScenarioSetup& b) {
                Real(b, 277, {.place = 0});
                Real(b, 71, {.place = 5, .counters = counters});
                b.Modifier({.side = 0, .zone = 0, .sourceSide = 0, .sourceZone = 5, .kind = 1});
                std::vector<PointerFrame> frames(4, Point(0, kPileHand, 0));
                frames.push_back(Point(0, kPileMonster, 0));
                b.human.pointer = frames;
            },
            [card](EffectScenario&, const ScenarioResult&) {
                ASSERT_GE(ZoneOf(0, card), 0) << "summoned";
                EXPECT_LT(ZoneOf(0, card), kPileSpell);
                EXPECT_TRUE(FaceUp(0, ZoneOf(0, card)));
                EXPECT_EQ(InGraveyard(0, 277), 1) << "277 tributed";
                EXPECT_EQ(ZoneOf(0, 277), -1);
            }};
}

// The opponent's strong monster face up in zone 0, the pointer on it: the row card's target.
void TheirStrongMonsterPointed(ScenarioSetup& b)
{
    OpponentMonster(b, kStrong);
    b.human.pointer = {Point(1, kPileMonster, 0)};
}

// A monster of the player's own in zone 1, the pointer on it: what the row card's effect asks for.
std::function<void(ScenarioSetup&)> OwnMonsterPointed(uint16_t id)
{
    return [id](ScenarioSetup& b) {
        Plain(b, 0, 1, id);
        b.human.pointer = {Point(0, kPileMonster, 1)};
    };
}

// A face-up monster of each side and a face-down defender of the opponent.
void MonstersOfBothSides(ScenarioSetup& b)
{
    Plain(b, 0, 0, kFiller);
    OpponentMonster(b, kStrong);
    Plain(b, 1, 1, kFiller2, false, true);
}

// The first cards of a mixed stock (monsters, a spell, a trap) put into a side's deck.
void StockDeck(ScenarioSetup& b, int side, int count)
{
    const uint16_t stock[] = {kFiller, kFiller2, kStrong, kPlainSpell, kPlainTrap, kFiller};
    for (int i = 0; i < count; ++i)
        b.Put({.side = side, .place = kPileDeck, .id = stock[i]});
}

// The monster the pointer names, the opponent's strong monster, goes to the graveyard.
Row SendsTheirMonster(uint16_t card, Start start)
{
    return {card,
            "Sends the target card to the graveyard.",
            start,
            Ends::Monster,
            TheirStrongMonsterPointed,
            [](EffectScenario&, const ScenarioResult&) {
                EXPECT_TRUE(Empty(1, 0));
                EXPECT_EQ(InGraveyard(1, kStrong), 1);
            }};
}

// The opponent's face-down defenders turned face up.
Row TurnsTheirsFaceUp(uint16_t card, Ends ends)
{
    return {card,
            "Turns your opponent's face-down monsters face up, which starts their flip effects.",
            Start::HandSpell,
            ends,
            [](ScenarioSetup& b) {
                OpponentMonster(b, kFiller, false, true);
                Plain(b, 1, 1, kFiller2, false, true);
            },
            [](EffectScenario&, const ScenarioResult&) {
                EXPECT_TRUE(FaceUp(1, 0));
                EXPECT_TRUE(FaceUp(1, 1));
            }};
}

// A flip monster that returns the card of the kind its words name from the graveyard to the
// hand; the card of the other kind beside it stays.
Row ReturnsFromGraveyard(uint16_t card, const char* words, uint16_t taken, uint16_t left, const char* stays)
{
    return {card,
            words,
            Start::Flip,
            Ends::Monster,
            [taken, left](ScenarioSetup& b) {
                b.Put({.place = kPileGraveyard, .id = left}).Put({.place = kPileGraveyard, .id = taken});
            },
            [taken, left, stays](EffectScenario&, const ScenarioResult&) {
                EXPECT_EQ(InHand(0, taken), 1);
                EXPECT_EQ(InGraveyard(0, left), 1) << stays;
            }};
}

std::vector<Row> Rows()
{
    std::vector<Row> rows = {
        // Life points and damage.
        Gains(337, "Choose a player: that player gains 200 life points.", 200,
              // The player popup asks who gains: the human names itself.
              [](ScenarioSetup& b) { b.human.popupAnswers = {0}; }),
        Gains(338, "Gain 500 life points.", 500),
        Gains(339, "Gain 600 life points.", 600),
        Gains(340, "Gain 800 life points.", 800),
        Gains(341, "Gain 1000 life points.", 1000),
        Burns(342, "Deals 200 damage to your opponent.", 200),
        Burns(343, "Deals 500 damage to your opponent.", 500),
        Burns(344, "Deals 600 damage to your opponent.", 600),
        Burns(345, "Deals 800 damage to your opponent.", 800),
        Burns(346, "Deals 1000 damage to your opponent and 500 damage to you.", 1000, 500),

        // Equip spells onto the monsters each may take.
        Equips(300, OfType(15), 300, 300),
        Equips(301, OfAttribute(2), 400, -200),
        Equips(302, OfType(3), 300, 300),
        EquipsBackOnTop(303, 1000, 0, 0, true),
        Equips(304, OfType(10), 300, 300),
        Equips(305, OfType(10), 700, 0),
        Equips(306, OfAttribute(1), 400, -200),
        Equips(307, OfType(11), 300, 300),
        Equips(308, OfAttribute(3), 400, -200),
        Equips(309, OfType(13), 300, 300),
        Equips(310, "Equip it to a face-up monster; when it leaves, your opponent takes 500 damage.", OfType(1), 500, 0,
               [](EffectScenario& s) {
                   // The opponent's card sends it away: it leaves, and its own effect follows.
                   const ScenarioResult left = SentAwayByOpponent(s, 310);
                   ASSERT_TRUE(left.settled) << left.dump;
                   EXPECT_EQ(InGraveyard(0, 310), 1);
                   EXPECT_EQ(Life(1), kStartLifePoints - 500) << "your opponent takes 500 damage";
                   EXPECT_EQ(Life(0), kStartLifePoints);
                   EXPECT_EQ(Atk(0, 0), 1000) << "the gain leaves with it";
               }),
        Equips(311, OfType(17), 300, 300),
        EquipsBackOnTop(312, 0, 800, 500, false),
        EquipsBackOnTop(313, 700, 700, 0, false),
        Equips(314, OfType(1), 300, 300),
        Equips(315, OfType(19), 300, 300),
        Equips(316, RealMonster(62), 500, 0),
        Equips(318, OfType(12), 300, 300),
        EquipsBackOnTop(320, 700, 0, 500, false),
        Equips(321, OfType(2), 300, 300),
        Equips(322, OfType(18), 300, 300),
        Equips(323, OfAttribute(5), 400, -200),
        Equips(324, OfType(7), 300, 300),
        Equips(325, OfType(9), 300, 300),
        Equips(326, OfType(16), 300, 300),
        Equips(327, OfType(14), 300, 300),
        // 71 is a monster that equips itself from the hand onto its own 277.
        // As the turn's normal summon: the monster of the hand is no longer offered a summon; in
        // the end phase it gets its first counter.
        {71, "Equipped, 277 has 0 ATK and 2000 DEF; it is the turn's normal summon.", Start::HandEffect, Ends::Stays,
         [](ScenarioSetup& b) {
             Real(b, 277, {.place = 0});
             b.Put({.place = kPileHand, .id = kFiller});
             b.human.pointer = {Point(0, kPileMonster, 0)};
         },
         [](EffectScenario& s, const ScenarioResult&) {
             const int zone = ZoneOf(0, 71);
             ASSERT_GE(zone, kPileSpell) << "it stands in a spell zone as an equip";
             EXPECT_EQ(EquippedTo(0, zone), 0) << "attached to 277";
             EXPECT_EQ(Atk(0, 0), 0);
             EXPECT_EQ(Def(0, 0), 2000);
             EXPECT_EQ(MenuOffer(s.Index(kFiller), kPileHand) & 1u << kActionSummon, 0) << "no normal summon left";
         },
         {},
         0,
         [](Later when) {
             if (when == Later::EndOfTurn)
                 EXPECT_EQ(SlotCounter(Duel().Slot(0, ZoneOf(0, 71)).state), 1) << "a counter in your end phase";
             // In the next turns the hand's monster may be summoned again.
             if (when == Later::YourNextTurn)
                 Seen(Field::Offers, 0, kPileHand);
         }},

        // Monsters whose flip starts their effect.
        {39, "Sends every face-up 328 to the graveyard and turns face-up defending Knight monsters to attack position.",
         Start::Flip, Ends::Monster,
         [](ScenarioSetup& b) {
             Real(b, 328, {.side = 1, .place = 6});
             OpponentMonster(b, kFiller, true, true);
             Plain(b, 1, 1, kFiller2, true, true);
         },
         [](EffectScenario&, const ScenarioResult&) {
             EXPECT_EQ(InGraveyard(1, 328), 1) << "the face-up 328 went";
             EXPECT_TRUE(Empty(1, 6));
             EXPECT_FALSE(Defence(1, 0)) << "the monster of that type attacks";
             EXPECT_TRUE(Defence(1, 1)) << "the monster of another type still defends";
         }},
        {82, "Face-up Sage monsters on the field gain 200 ATK and DEF while this card stays face up.", Start::Flip,
         Ends::Monster,
         [](ScenarioSetup& b) {
             OpponentMonster(b, kFiller2);
             Plain(b, 1, 1, kFiller);
         },
         [](EffectScenario&, const ScenarioResult&) {
             EXPECT_EQ(Atk(1, 0), 1200 + 200) << "the monster of that type gains";
             EXPECT_EQ(Def(1, 0), 900 + 200);
             EXPECT_EQ(Atk(1, 1), 1000) << "the monster of another type does not";
         },
         {},
         0,
         // In your next standby phase it gets a counter: the Sage monster gains 200 more.
         [](Later when) {
             if (when == Later::YourNextTurn) {
                 EXPECT_EQ(Atk(1, 0), 1200 + 400);
                 EXPECT_EQ(Def(1, 0), 900 + 400);
             }
         }},
        FlipDestroysFaceUpTrap(83),
        FlipDestroysFaceUpTrap(223),
        ReturnsFromGraveyard(101, "Returns the chosen trap card from your graveyard to your hand.", kPlainTrap,
                             kPlainSpell, "the spell stays"),
        ReturnsFromGraveyard(427, "Returns the chosen spell card from your graveyard to your hand.", kPlainSpell,
                             kPlainTrap, "the trap stays"),
        {170, "Look at the top five cards of your deck and put them back on top in the order you choose.", Start::Flip,
         Ends::Monster,
         [](ScenarioSetup& b) { StockDeck(b, 0, 6); },
         [](EffectScenario&, const ScenarioResult&) {
             EXPECT_EQ(Deck(0), 6) << "the cards go back";
             EXPECT_EQ(Hand(0), 0);
             EXPECT_EQ(Graveyard(0), 0);
         }},
        // A set spell, a set trap, a field spell and a monster card standing as an equip: four cards.
        {265, "Deals 500 damage to your opponent for each card in their spell and trap zones and field zone.",
         Start::Flip, Ends::Monster,
         [](ScenarioSetup& b) {
             OpponentSet(b, kPlainSpell, 5);
             OpponentSet(b, kPlainTrap, 6);
             Real(b, 329, {.side = 1, .place = kPileField});
             Real(b, 277, {.side = 1, .place = 0});
             Real(b, 71, {.side = 1, .place = 7});
             b.Modifier({.side = 1, .zone = 0, .sourceSide = 1, .sourceZone = 7, .kind = 1});
         },
         [](EffectScenario&, const ScenarioResult&) {
             EXPECT_EQ(Life(1), kStartLifePoints - 4 * 500);
             EXPECT_EQ(Life(0), kStartLifePoints);
         }},
        // Flip summoned, it stays; the opponent's monster later sends it to the graveyard.
        {461,
         "Gain 3000 life points. If its flip effect acted while it stayed on the field, you lose 5000 life points "
         "when it later goes from the field to the graveyard.",
         Start::Flip,
         Ends::Checked,
         [](ScenarioSetup& b) { Plain(b, 1, 0); },
         [](EffectScenario& s, const ScenarioResult&) {
             EXPECT_EQ(Life(0), kStartLifePoints + 3000);
             EXPECT_EQ(Life(1), kStartLifePoints);
             EXPECT_EQ(IdAt(0, 0), 461) << "it stays on the field";
             const ScenarioResult left = SentAwayByOpponent(s, 461);
             ASSERT_TRUE(left.settled) << left.dump;
             EXPECT_EQ(InGraveyard(0, 461), 1);
             EXPECT_EQ(Life(0), kStartLifePoints + 3000 - 5000) << "its leaving costs 5000";
         }},
        // It aims at the spell and trap zones: the opponent's face-up continuous spell.
        {468, "Sends the target face-up card that is not a trap to the graveyard.", Start::Flip, Ends::Monster,
         [](ScenarioSetup& b) {
             Real(b, 347, {.side = 1, .place = 5});
             b.human.pointer = {Point(1, kPileSpell, 0)};
         },
         [](EffectScenario&, const ScenarioResult&) {
             EXPECT_TRUE(Empty(1, 5));
             EXPECT_EQ(InGraveyard(1, 347), 1);
         }},
        // Its question asks a life point payment the words leave out; the human says yes.
        {489,
         "Deals 1000 damage to your opponent.",
         Start::Flip,
         Ends::Monster,
         {},
         [](EffectScenario&, const ScenarioResult&) {
             EXPECT_EQ(Life(1), kStartLifePoints - 1000);
             EXPECT_EQ(Life(0), kStartLifePoints - 2000) << "the 2000 life points it costs";
         }},
        SendsTheirMonster(500, Start::Flip),
        // Flipped in its own turn: the player who flips it is the turn player.
        {539, "The turn player draws a card.", Start::Flip, Ends::Monster,
         [](ScenarioSetup& b) {
             b.Put({.place = kPileDeck, .id = kFiller}).Put({.place = kPileDeck, .id = kFiller2});
             b.Put({.side = 1, .place = kPileDeck, .id = kFiller});
         },
         [](EffectScenario&, const ScenarioResult&) {
             EXPECT_EQ(Hand(0), 1);
             EXPECT_EQ(Deck(0), 1);
             EXPECT_EQ(Hand(1), 0);
         }},
        {540, "Returns the target card to its owner's hand.", Start::Flip, Ends::Monster, TheirStrongMonsterPointed,
         [](EffectScenario&, const ScenarioResult&) {
             EXPECT_TRUE(Empty(1, 0));
             EXPECT_EQ(InHand(1, kStrong), 1);
         }},
        {561, "Sends the top five cards of your opponent's deck to the graveyard.", Start::Flip, Ends::Monster,
         [](ScenarioSetup& b) {
             StockDeck(b, 1, 6);
             b.Put({.place = kPileDeck, .id = kFiller});
         },
         [](EffectScenario&, const ScenarioResult&) {
             EXPECT_EQ(Deck(1), 1);
             EXPECT_EQ(Graveyard(1), 5);
             EXPECT_EQ(Deck(0), 1) << "your own deck stays";
         }},
        // The further battle phase itself, this turn or the next: cards_later_turns_test.cpp.
        {582,
         "Sends every face-up 347 of your opponent to the graveyard; if any went, you get a further battle phase this "
         "turn, or in your next turn when it acts in your main phase 2 or in your opponent's turn.",
         Start::Flip, Ends::Monster, [](ScenarioSetup& b) { Real(b, 347, {.side = 1, .place = 5}); },
         [](EffectScenario&, const ScenarioResult&) {
             EXPECT_TRUE(Empty(1, 5));
             EXPECT_EQ(InGraveyard(1, 347), 1);
         }},
        {585, "Sends two target face-down cards of the spell and trap zones or the field zones to the graveyard; with fewer than two there, it does nothing.",
         Start::Flip, Ends::Monster,
         [](ScenarioSetup& b) {
             OpponentSet(b, kPlainSpell, 5);
             OpponentSet(b, kPlainTrap, 6);
             b.human.pointer = Cycle({Point(1, kPileSpell, 0), Point(1, kPileSpell, 1)});
         },
         [](EffectScenario&, const ScenarioResult&) {
             EXPECT_TRUE(Empty(1, 5));
             EXPECT_TRUE(Empty(1, 6));
             EXPECT_EQ(InGraveyard(1, kPlainSpell), 1);
             EXPECT_EQ(InGraveyard(1, kPlainTrap), 1);
         }},
        {590, "Both players discard their whole hand, then each draws five cards.", Start::Flip, Ends::Monster,
         [](ScenarioSetup& b) {
             b.Put({.place = kPileHand, .id = kFiller});
             b.Put({.side = 1, .place = kPileHand, .id = kFiller2}).Put({.side = 1, .place = kPileHand, .id = kStrong});
             StockDeck(b, 0, 6);
             StockDeck(b, 1, 6);
         },
         [](EffectScenario&, const ScenarioResult&) {
             EXPECT_EQ(InGraveyard(0, kFiller), 1);
             EXPECT_EQ(InGraveyard(1, kFiller2), 1);
             EXPECT_EQ(InGraveyard(1, kStrong), 1);
             for (int side = 0; side < 2; ++side) {
                 EXPECT_EQ(Hand(side), 5) << "five drawn";
                 EXPECT_EQ(Deck(side), 1);
             }
         }},
        {601, "Returns the target cards to their owners' hands.", Start::Flip, Ends::Monster,
         [](ScenarioSetup& b) {
             OpponentMonster(b, kStrong);
             Plain(b, 1, 1, kFiller2);
             b.human.pointer = Cycle({Point(1, kPileMonster, 0), Point(1, kPileMonster, 1)});
         },
         [](EffectScenario&, const ScenarioResult&) {
             EXPECT_TRUE(Empty(1, 0));
             EXPECT_TRUE(Empty(1, 1));
             EXPECT_EQ(InHand(1, kStrong), 1);
             EXPECT_EQ(InHand(1, kFiller2), 1);
         }},
        {610, "Your opponent draws three cards and shows them.", Start::Flip, Ends::Monster,
         [](ScenarioSetup& b) {
             StockDeck(b, 1, 4);
             b.Put({.place = kPileDeck, .id = kFiller});
         },
         [](EffectScenario&, const ScenarioResult&) {
             EXPECT_EQ(Hand(1), 3);
             EXPECT_EQ(InDeck(1, kPlainSpell), 1) << "the three from the top drawn, the fourth left";
             EXPECT_EQ(InHand(1, kFiller) + InHand(1, kFiller2) + InHand(1, kStrong), 3);
             EXPECT_EQ(Hand(0), 0);
         }},
        {640, "Swaps control of this monster and the target monster of your opponent.", Start::Flip, Ends::Checked,
         TheirStrongMonsterPointed,
         [](EffectScenario&, const ScenarioResult&) {
             EXPECT_EQ(ZoneOf(0, kStrong), 0) << "you control the opponent's monster";
             EXPECT_EQ(ZoneOf(1, 640), 0) << "your opponent controls this one";
         }},

        // Monsters whose effect starts when their player changes them from attack to defence position.
        SendsTheirMonster(119, Start::ToDefence),
        {161, "Shuffles your deck.", Start::ToDefence, Ends::Monster,
         [](ScenarioSetup& b) { StockDeck(b, 0, 3); },
         [](EffectScenario&, const ScenarioResult& r) {
             const DuelLogEntry* shuffle = Logged(r, CmdShuffleDeck);
             ASSERT_NE(shuffle, nullptr) << "the deck was shuffled";
             EXPECT_EQ(shuffle->code >> 15 & 1, 0) << "your deck";
             EXPECT_EQ(Deck(0), 3);
         }},
        {496, "Return a card from your hand to your deck.", Start::ToDefence, Ends::Monster,
         [](ScenarioSetup& b) {
             b.Put({.place = kPileHand, .id = kFiller2});
             b.human.pointer = {Point(0, kPileHand, 0)};
         },
         [](EffectScenario&, const ScenarioResult&) {
             EXPECT_EQ(Hand(0), 0);
             EXPECT_EQ(InDeck(0, kFiller2), 1);
         }},

        // Monsters whose effect a player activates from the field.
        {15,
         "Call a coin toss. Called right: every monster of your opponent goes to the graveyard.",
         Start::FieldEffect,
         Ends::Checked,
         [](ScenarioSetup& b) {
             b.placed.back().state = kSlotCardMark;
             OpponentMonster(b, kStrong);
             Plain(b, 1, 1, kFiller2, false, true);
         },
         [](EffectScenario& s, const ScenarioResult& r) {
             ASSERT_NE(Logged(r, CmdCoinToss), nullptr) << "a coin was tossed";
             ASSERT_TRUE(CalledRight(r)) << "the seed calls it right";
             TheirMonstersGone();
             EXPECT_EQ(InGraveyard(1, kStrong), 1);
             EXPECT_EQ(InGraveyard(1, kFiller2), 1);
             EXPECT_EQ(MenuOffer(s.Index(15), 0) & kActivate, 0) << "used for this turn";
         },
         {},
         2654435769u},
        {428,
         "Call a coin toss: until the end of the turn, this card's ATK is doubled if you called it right, halved if "
         "wrong.",
         Start::FieldEffect,
         Ends::Monster,
         [](ScenarioSetup& b) { b.placed.back().state = kSlotCardMark; },
         [](EffectScenario& s, const ScenarioResult& r) {
             ASSERT_NE(Logged(r, CmdCoinToss), nullptr) << "a coin was tossed";
             const int atk = DataCard(428).monster.atk;
             EXPECT_EQ(Atk(0, 0), CalledRight(r) ? atk * 2 : atk / 2);
             EXPECT_EQ(MenuOffer(s.Index(428), 0) & kActivate, 0) << "once in each turn";
         },
         {},
         2654435769u,
         [](Later when) {
             if (when == Later::EndOfTurn)
                 EXPECT_EQ(Atk(0, 0), DataCard(428).monster.atk) << "its own ATK again after the turn";
             // A new turn gives it its use back (read as its player's main phase would offer it).
             if (when == Later::NextTurn)
                 Seen(Field::Offers, 0, 0);
         }},
        // It asks for another monster of yours, which the words leave out; the pointer names it.
        {261, "This monster gains 700 ATK until the end of the turn.", Start::FieldEffect, Ends::Monster,
         OwnMonsterPointed(kFiller),
         [](EffectScenario& s, const ScenarioResult&) {
             EXPECT_EQ(Atk(0, 0), DataCard(261).monster.atk + 700);
             EXPECT_TRUE(Empty(0, 1)) << "the other monster sent for it";
             EXPECT_EQ(InGraveyard(0, kFiller), 1);
             EXPECT_EQ(MenuOffer(s.Index(261), 0) & kActivate, 0) << "no other monster left to send";
         },
         {},
         0,
         [](Later when) {
             if (when == Later::EndOfTurn)
                 EXPECT_EQ(Atk(0, 0), DataCard(261).monster.atk) << "the gain ends with the turn";
         }},
        {88, "Deals damage to your opponent equal to half that monster's ATK.", Start::FieldEffect, Ends::Checked,
         OwnMonsterPointed(kStrong),
         [](EffectScenario&, const ScenarioResult&) {
             EXPECT_EQ(Life(1), kStartLifePoints - 2000 / 2) << "half the 2000 ATK of the monster sent";
             EXPECT_EQ(Life(0), kStartLifePoints);
             EXPECT_TRUE(Empty(0, 1));
             EXPECT_EQ(InGraveyard(0, kStrong), 1);
         }},
        {511, "Deals 500 damage to your opponent.", Start::FieldEffect, Ends::Checked, OwnMonsterPointed(kFiller),
         [](EffectScenario&, const ScenarioResult&) {
             EXPECT_EQ(Life(1), kStartLifePoints - 500);
             EXPECT_EQ(Life(0), kStartLifePoints);
             EXPECT_TRUE(Empty(0, 1)) << "the monster it costs";
             EXPECT_EQ(InGraveyard(0, kFiller), 1);
         }},
        {401, "Returns 1003, or else 1034, from your graveyard to your hand.", Start::FieldEffect, Ends::Checked,
         [](ScenarioSetup& b) {
             Real(b, 1034, {.place = kPileGraveyard});
             Real(b, 1003, {.place = kPileGraveyard});
         },
         [](EffectScenario&, const ScenarioResult&) {
             EXPECT_EQ(InHand(0, 1003), 1) << "1003 first";
             EXPECT_EQ(InGraveyard(0, 1034), 1);
             EXPECT_EQ(Life(0), kStartLifePoints - 1000) << "it paid 1000 life points";
         }},
        {419, "Special summons a monster from your extra deck.", Start::FieldEffect, Ends::Checked,
         [](ScenarioSetup& b) { b.Put({.place = kPileExtra, .id = kStrong}); },
         [](EffectScenario& s, const ScenarioResult&) {
             EXPECT_GE(ZoneOf(0, kStrong), 0) << "summoned from the extra deck";
             EXPECT_EQ(Extra(0), 0);
             EXPECT_EQ(Life(0), kStartLifePoints - 5000) << "it paid 5000 life points";
             EXPECT_EQ(MenuOffer(s.Index(419), 0) & kActivate, 0) << "no more than 5000 life points left";
         }},
        {505,
         "Usable only while you have more than 3000 life points and a card in your extra deck. Pay 3000 life "
         "points. Sends a card from your extra deck to the graveyard.",
         Start::FieldEffect, Ends::Monster, [](ScenarioSetup& b) { b.Put({.place = kPileExtra, .id = kStrong}); },
         [](EffectScenario& s, const ScenarioResult&) {
             EXPECT_EQ(InGraveyard(0, kStrong), 1);
             EXPECT_EQ(Extra(0), 0);
             EXPECT_EQ(Life(0), kStartLifePoints - 3000);
             EXPECT_EQ(MenuOffer(s.Index(505), 0) & kActivate, 0) << "5000 life points, but no card in the extra deck";
         }},
        // Used in the standby phase, before main phase 1. The pointer first tries a monster with
        // 1010 ATK, one past the limit: it stays.
        {416, "Sends the two target monsters with 1000 or less ATK to the graveyard.", Start::FieldEffect,
         Ends::Checked,
         [](ScenarioSetup& b) {
             b.Turn(0, 1);
             OpponentMonster(b, kFiller);
             Plain(b, 1, 1, kFiller);
             b.Monster(kTarget, {.atk = 1010, .def = 1000, .type = 1, .attribute = 1});
             Plain(b, 1, 2, kTarget);
             b.human.pointer =
                 Cycle({Point(1, kPileMonster, 2), Point(1, kPileMonster, 0), Point(1, kPileMonster, 1)});
         },
         [](EffectScenario&, const ScenarioResult&) {
             EXPECT_TRUE(Empty(1, 0));
             EXPECT_TRUE(Empty(1, 1));
             EXPECT_EQ(IdAt(1, 2), kTarget) << "1010 ATK is past the limit";
             EXPECT_EQ(Graveyard(1), 2);
         }},
        {579, "Look at one of your opponent's face-down cards.", Start::FieldEffect, Ends::Monster,
         [](ScenarioSetup& b) {
             b.placed.back().state = kSlotCardMark;
             b.Turn(0, 1);
             OpponentSet(b, kPlainTrap, 5);
             // In each of its player's standby phases the pointer names the set card again.
             b.human.pointer = Cycle({Point(1, kPileSpell, 0)});
         },
         [](EffectScenario&, const ScenarioResult& r) {
             const DuelLogEntry* shown = Logged(r, CmdRevealCard);
             ASSERT_NE(shown, nullptr) << "the card is shown";
             EXPECT_EQ(shown->a, kPlainTrap);
             EXPECT_EQ(IdAt(1, 5), kPlainTrap);
             EXPECT_FALSE(FaceUp(1, 5)) << "and stays face down";
             // Once in each turn: its player's next standby phase offers it again, which the row's
             // script cannot answer; the computer plays that side from here.
             Duel().mode = static_cast<uint16_t>(Duel().mode | 1u << 1);
         }},
        // Usable while it carries 657.
        SummonsPartner(81, "Special summons 741 from your deck.", 741),
        SummonsPartner(390, "Special summons 391 from your deck.", 391),

        // Monsters whose effect a player activates from the hand. 424 with no copy in the deck:
        // DeckSearchesThatFindNothingShowTheSearchersDeck.
        {424, "Adds up to two copies of this card from your deck to your hand.", Start::HandEffect, Ends::Checked,
         [](ScenarioSetup& b) {
             b.Put({.place = kPileDeck, .id = 424}).Put({.place = kPileDeck, .id = kFiller});
             b.Put({.place = kPileDeck, .id = 424});
         },
         [](EffectScenario&, const ScenarioResult&) {
             EXPECT_EQ(InDeck(0, 424), 0) << "both copies taken";
             EXPECT_EQ(InDeck(0, kFiller), 1);
             EXPECT_GE(InHand(0, 424), 2);
         },
         {},
         0,
         // The copies in the hand are offered in their player's main phase, not in the other's turn.
         [](Later when) {
             if (when != Later::EndOfTurn)
                 Seen(Field::Offers, 0, kPileHand);
         }},

        // Monsters summoned by their own procedure: 277 carrying 71 with enough counters.
        ByProcedure(55,
                    "It cannot be normal summoned: special summon it by tributing 277 whose equipped 71 holds 2 or "
                    "more counters.",
                    2),
        ByProcedure(56,
                    "It cannot be normal summoned: special summon it by tributing 277 whose equipped 71 holds 4 or "
                    "more counters.",
                    4),
        ByProcedure(66,
                    "It cannot be normal summoned: special summon it by tributing 277 whose equipped 71 holds 6 or "
                    "more counters.",
                    6),

        // Monsters the battle starts.
        {113, "Your opponent discards a card from their hand.", Start::Battle, Ends::Checked,
         [](ScenarioSetup& b) {
             // 113 attacks the empty side 0 directly; the computer plays both sides.
             b.Put({.side = 1, .place = 0, .id = 113});
             b.Put({.place = kPileHand, .id = kFiller2});
             b.Computer(0);
         },
         [](EffectScenario&, const ScenarioResult&) {
             EXPECT_LT(Life(0), kStartLifePoints) << "the attack went through";
             EXPECT_EQ(Hand(0), 0);
             EXPECT_EQ(InGraveyard(0, kFiller2), 1);
             EXPECT_EQ(IdAt(1, 0), 113);
         }},
        {219, "Draw one card.", Start::Battle, Ends::Checked,
         [](ScenarioSetup& b) {
             // 219 attacks the empty side 0 directly; the computer plays both sides.
             b.Put({.side = 1, .place = 0, .id = 219});
             b.Put({.side = 1, .place = kPileDeck, .id = kFiller}).Put({.side = 1, .place = kPileDeck, .id = kFiller2});
             b.Put({.place = kPileDeck, .id = kFiller});
             b.Computer(0);
         },
         [](EffectScenario&, const ScenarioResult&) {
             EXPECT_LT(Life(0), kStartLifePoints) << "the attack went through";
             EXPECT_EQ(Hand(1), 1) << "its player draws one";
             EXPECT_EQ(Deck(1), 1);
             EXPECT_EQ(Hand(0), 0);
         }},
        {522, "Your opponent draws two cards.", Start::Battle, Ends::Checked,
         [](ScenarioSetup& b) {
             b.Put({.side = 1, .place = 0, .id = 522});
             StockDeck(b, 0, 3);
             b.Put({.side = 1, .place = kPileDeck, .id = kFiller});
             b.Computer(0);
         },
         [](EffectScenario&, const ScenarioResult&) {
             EXPECT_LT(Life(0), kStartLifePoints) << "the attack went through";
             EXPECT_EQ(Hand(0), 2) << "the opponent of its player draws two";
             EXPECT_EQ(Deck(0), 1);
             EXPECT_EQ(Hand(1), 0);
         }},
        {255, "Banishes the attacking monster and the monster it attacks.", Start::Battle, Ends::Checked,
         [](ScenarioSetup& b) {
             b.Put({.side = 1, .place = 0, .id = kStrong});
             b.Put({.place = 0, .id = 255});
         },
         [](EffectScenario&, const ScenarioResult&) {
             EXPECT_EQ(ZoneOf(1, kStrong), -1);
             EXPECT_EQ(Banished(1), 1) << "the attacker is banished";
             EXPECT_EQ(ZoneOf(0, 255), -1);
             EXPECT_EQ(Banished(0), 1) << "the monster it attacked is banished";
             EXPECT_EQ(Graveyard(0), 0) << "destroyed in battle, it is banished all the same";
             EXPECT_EQ(Life(0), kStartLifePoints - (2000 - DataCard(255).monster.atk)) << "the battle's damage";
         }},

        // A monster the end phase starts: its player pays and gives it away.
        {552,
         "In your end phase, while you have more than 500 life points and your opponent has a free monster zone, "
         "you may pay 500 life points to give this monster to your opponent; its controller takes 300 damage in "
         "each of their standby phases.",
         Start::EndPhase,
         Ends::Checked,
         // The opponent has 700 life points: after its standby phase's 300 they have too few to give it
         // back in their own end phase, which the row's script could not answer for them.
         [](ScenarioSetup& b) { b.Life(1, 700); },
         [](EffectScenario&, const ScenarioResult&) {
             EXPECT_EQ(Life(0), kStartLifePoints - 500);
             EXPECT_EQ(ZoneOf(0, 552), -1);
             EXPECT_GE(ZoneOf(1, 552), 0) << "your opponent controls it";
         },
         {},
         0,
         [](Later when) {
             // Its controller's standby phase costs them 300; its owner's, nothing.
             if (when == Later::NextTurn)
                 EXPECT_EQ(Life(1), 700 - 300);
         }},

        // Field spells.
        FieldSpell(329, 10, 200),  // Stone
        FieldSpell(330, 2, 200),   // Sage
        FieldSpell(331, 1, 200),   // Knight
        FieldSpell(332, 12, 200),  // Bloom
        FieldSpell(333, 4, -200),  // Brute
        FieldSpell(334, 17, -200), // Deep

        // Searches, draws and the deck.
        // Played from the hand: the cards of the graveyard go back, the fusion monster among them
        // to the extra deck, and the deck is shuffled; the card itself goes to the graveyard only
        // after its effect.
        {198, "Returns every card of your graveyard to your deck (a fusion monster to your extra deck).",
         Start::HandSpell, Ends::Graveyard,
         [](ScenarioSetup& b) {
             b.Put({.place = kPileGraveyard, .id = kFiller}).Put({.place = kPileGraveyard, .id = kPlainTrap});
             Real(b, 1241, {.place = kPileGraveyard});
             b.Put({.place = kPileDeck, .id = kFiller2});
         },
         [](EffectScenario&, const ScenarioResult& r) {
             EXPECT_EQ(InDeck(0, kFiller2), 1) << "the deck keeps its own";
             EXPECT_EQ(InDeck(0, kFiller), 1);
             EXPECT_EQ(InDeck(0, kPlainTrap), 1);
             EXPECT_EQ(InDeck(0, Bystanders::kGraveyardId), 1) << "the bystander's graveyard card goes back too";
             EXPECT_EQ(Extra(0), 1) << "the fusion monster in the extra deck";
             EXPECT_EQ(Graveyard(0), 1) << "only itself";
             const DuelLogEntry* shuffle = Logged(r, CmdShuffleDeck);
             ASSERT_NE(shuffle, nullptr) << "the deck is shuffled";
             EXPECT_EQ(shuffle->code >> 15 & 1, 0) << "your deck";
         }},
        {462, "Draw two cards.", Start::HandSpell, Ends::Graveyard,
         [](ScenarioSetup& b) { StockDeck(b, 0, 3); },
         [](EffectScenario&, const ScenarioResult&) {
             EXPECT_EQ(Hand(0), 2);
             EXPECT_EQ(InDeck(0, kStrong), 1) << "the two from the top drawn, the third left";
             EXPECT_EQ(InHand(0, kFiller) + InHand(0, kFiller2), 2);
             EXPECT_EQ(Hand(1), 0);
         }},
        // Monsters whose search starts when the battle destroys them: one list, one card.
        {47,
         "When it goes from the field to the graveyard, add a monster with 1500 or less ATK from your deck to "
         "your hand; if there is none, your opponent is shown your deck.",
         Start::Battle, Ends::Checked,
         [](ScenarioSetup& b) {
             b.Monster(kStrong, {.atk = 3000, .def = 1600, .type = 4, .attribute = 3});
             b.Put({.place = 0, .id = 47, .defence = true}).Put({.side = 1, .place = 0, .id = kStrong});
             b.Put({.place = kPileDeck, .id = kStrong}).Put({.place = kPileDeck, .id = kFiller});
         },
         [](EffectScenario& s, const ScenarioResult&) {
             EXPECT_EQ(InGraveyard(0, 47), 1) << "destroyed by the attack";
             EXPECT_EQ(s.UnpickedList(), 0) << "a second list";
             EXPECT_EQ(Hand(0), 1) << "one card added";
             EXPECT_EQ(InHand(0, kFiller), 1) << "the 1000 ATK monster";
             EXPECT_EQ(InDeck(0, kStrong), 1) << "the 3000 ATK monster stays in the deck";
         }},
        {573,
         "When it goes from the field to the graveyard, add a monster with 1500 or less DEF from your deck to "
         "your hand; if there is none, your opponent is shown your deck.",
         Start::Battle, Ends::Checked,
         [](ScenarioSetup& b) {
             b.Monster(kStrong, {.atk = 3000, .def = 1600, .type = 4, .attribute = 3});
             b.Put({.place = 0, .id = 573, .defence = true}).Put({.side = 1, .place = 0, .id = kStrong});
             b.Put({.place = kPileDeck, .id = kStrong}).Put({.place = kPileDeck, .id = kFiller2});
         },
         [](EffectScenario& s, const ScenarioResult&) {
             EXPECT_EQ(InGraveyard(0, 573), 1) << "destroyed by the attack";
             EXPECT_EQ(s.UnpickedList(), 0) << "a second list";
             EXPECT_EQ(Hand(0), 1) << "one card added";
             EXPECT_EQ(InHand(0, kFiller2), 1) << "the 900 DEF monster";
             EXPECT_EQ(InDeck(0, kStrong), 1) << "the 1600 DEF monster stays in the deck";
         }},
        // Usable while 61 stands face up on the field.
        {317, "Special summons 61, 62 or 1249 from your hand or deck.", Start::HandSpell,
         Ends::Graveyard,
         [](ScenarioSetup& b) {
             Real(b, 61, {.place = 1});
             Real(b, 62, {.place = kPileDeck});
             b.Put({.place = kPileDeck, .id = kFiller});
         },
         [](EffectScenario&, const ScenarioResult&) {
             ASSERT_GE(ZoneOf(0, 62), 0) << "62 summoned";
             EXPECT_TRUE(FaceUp(0, ZoneOf(0, 62)));
             EXPECT_EQ(InDeck(0, 62), 0);
         }},

        // Positions and faces.
        {319, "Changes the target monster from defence to attack position.", Start::HandSpell, Ends::Graveyard,
         [](ScenarioSetup& b) {
             OpponentMonster(b, kFiller, true, true);
             b.human.pointer = {Point(1, kPileMonster, 0)};
         },
         [](EffectScenario&, const ScenarioResult&) {
             EXPECT_EQ(IdAt(1, 0), kFiller);
             EXPECT_FALSE(Defence(1, 0)) << "now attacking";
         }},
        // Its state check keeps turning them while it stays face up.
        {328, "Changes face-up attacking Knight monsters to defence position.", Start::HandSpell, Ends::Stays,
         [](ScenarioSetup& b) {
             OpponentMonster(b, kFiller);
             Plain(b, 1, 1, kFiller2);
         },
         [](EffectScenario&, const ScenarioResult&) {
             EXPECT_TRUE(Defence(1, 0)) << "the monster of that type defends";
             EXPECT_FALSE(Defence(1, 1)) << "the monster of another type keeps attacking";
         }},
        [] {
            // In your opponent's turn their monster cannot attack; their end phase gives this
            // card its first counter.
            Row row = TurnsTheirsFaceUp(347, Ends::Stays);
            row.later = [](Later when) {
                if (when == Later::NextTurn) {
                    const uint16_t turn = Duel().turnState;
                    Duel().turnState = static_cast<uint16_t>((turn & ~0xF) | 1 | 3 << 1);
                    EXPECT_EQ(Duel().CanAttackFrom(1, 0, 1), 0) << "their monster cannot attack";
                    Duel().turnState = turn;
                }
                if (when == Later::YourNextTurn) {
                    const int zone = ZoneOf(0, 347);
                    ASSERT_GE(zone, kPileSpell);
                    EXPECT_EQ(SlotCounter(Duel().Slot(0, zone).state), 1) << "a counter in their end phase";
                }
            };
            return row;
        }(),
        TurnsTheirsFaceUp(349, Ends::Graveyard),

        // Monsters sent away.
        {335, "Sends every monster on the field to the graveyard.", Start::HandSpell, Ends::Graveyard,
         MonstersOfBothSides,
         [](EffectScenario&, const ScenarioResult&) {
             for (int side = 0; side < 2; ++side)
                 for (int zone = 0; zone < 5; ++zone)
                     EXPECT_TRUE(Empty(side, zone)) << side << " " << zone;
             // The bystanders' equip cards (71 on 277, 324 on 226) go with their monsters.
             EXPECT_TRUE(Empty(0, 9));
             EXPECT_TRUE(Empty(1, 9));
             EXPECT_EQ(InGraveyard(0, kFiller), 1);
             EXPECT_EQ(InGraveyard(1, kStrong) + InGraveyard(1, kFiller2), 2);
         }},
        {336, "Sends every monster of your opponent to the graveyard.", Start::HandSpell, Ends::Graveyard,
         MonstersOfBothSides,
         [](EffectScenario&, const ScenarioResult&) {
             EXPECT_EQ(IdAt(0, 0), kFiller) << "your own monster stays";
             TheirMonstersGone();
             EXPECT_EQ(InGraveyard(1, kStrong) + InGraveyard(1, kFiller2), 2);
         }},

        // A trap that holds a monster while it stays.
        {348, "While this card stays, the target monster of your opponent cannot attack or change its battle position.",
         Start::SetTrap, Ends::Stays, TheirStrongMonsterPointed,
         [](EffectScenario&, const ScenarioResult&) {
             EXPECT_EQ(IdAt(1, 0), kStrong);
             // Read in the opponent's next turn: main phase 1, then the battle phase.
             Duel().turnState = static_cast<uint16_t>((Duel().turnState & ~0xF) | 1 | 2 << 1);
             Duel().Slot(1, 0).flags &= ~kZonePositionLocked;
             EXPECT_EQ(Duel().CanChangePosition(1, 0), 0) << "it cannot change its position";
             Duel().turnState = static_cast<uint16_t>((Duel().turnState & ~0xF) | 1 | 3 << 1);
             EXPECT_EQ(Duel().CanAttackFrom(1, 0, 1), 0) << "it cannot attack";
         }},
    };
    return rows;
}

// Rows whose premise a bystander breaks, and why.
constexpr const char* kCountsDeck = "the row reads the cards drawn or moved by counting the whole deck";
constexpr const char* kAttacksDirectly =
    "its attack must reach side 0 directly: a monster of side 0 would take it instead";
constexpr const char* kOwnHolder =
    "the bystander is the row's own pair, 277 holding 71: the row could not tell which 277 the summon tributes";

const std::vector<Row> kRows = LeavingNamed(
    Rows(),
    {
        {"Card113", kFaceDown | kEquipMonster, kAttacksDirectly},
        {"Card161", kDeckCards, kCountsDeck},
        {"Card170", kDeckCards | kGraveyardCard,
         "the row reads the five put back by counting the whole deck and graveyard"},
        {"Card219", kFaceDown | kEquipMonster | kDeckCards,
         "its attack must reach side 0 directly, and the row counts the whole deck"},
        {"Card255", kAttacker | kEquipMonster | kGraveyardCard | kBanishedCards,
         "the battle must be the row's two monsters alone, and the row counts whole graveyards and banished piles"},
        {"Card261", kFaceDown | kEquipMonster, "the row reads 261 not offered once no other monster is left to send"},
        {"Card265", kSetSpell | kEquipSpell | kContinuousTrap | kSetFieldSpell,
         "the damage counts every card of the opponent's spell and trap zones and field zone, the bystanders' too; "
         "the row counts the four it puts there"},
        {"Card333", kAttacker | kDefender | kToken,
         "the bystanders of side 1 are of the type it lowers: the row reads its own monster of that type"},
        {"Card334", kEquipMonster, "277 is of the type it raises: the row reads its own monster of that type"},
        {"Card416", kToken | kGraveyardCard,
         "side 1's five monster zones hold the row's three and the bystanders 226 and 449, and the row "
         "counts side 1's whole graveyard"},
        {"Card47", kAttacker | kFaceDown | kEquipMonster | kToken,
         "the computer's attack must go at 47, and side 1's bystanders would attack too"},
        {"Card522", kFaceDown | kEquipMonster | kContinuousSpell | kDeckCards,
         "its attack must reach side 0 directly, and the row counts the whole deck"},
        {"Card539", kDeckCards, kCountsDeck},
        {"Card55", kEquipMonster, kOwnHolder},
        {"Card56", kEquipMonster, kOwnHolder},
        {"Card561", kDeckCards | kGraveyardCard, "the row counts the whole decks and graveyard"},
        {"Card573", kAttacker | kFaceDown | kEquipMonster | kToken,
         "the computer's attack must go at 573, and side 1's bystanders would attack too"},
        {"Card590", kDeckCards, kCountsDeck},
        {"Card66", kEquipMonster, kOwnHolder},
    },
    [](const Row& row) { return "Card" + std::to_string(row.card); });
const CardRowsRegistration kRegistered{kRows};

INSTANTIATE_TEST_SUITE_P(Cards, CatalogueRows15To650Test, ::testing::ValuesIn(kRows),
                         [](const ::testing::TestParamInfo<Row>& info) {
                             return "Card" + std::to_string(info.param.card);
                         });

} // namespace Catalogue::Rows15To650

namespace Catalogue::Rows15To650 {

// The counters 55, 56 and 66 ask of the 71 on 277, at their edge: one short, the number said
// exactly, one more. The summon by their procedure is offered from the number on.
TEST_F(CatalogueRows15To650Test, SummonsByCountersAtTheEdge)
{
    const struct {
        uint16_t card;
        int counters;
        bool offered;
    } cases[] = {
        {55, 1, false}, {55, 2, true},  {55, 3, true}, {56, 3, false}, {56, 4, true},
        {56, 5, true},  {66, 5, false}, {66, 6, true}, {66, 7, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.card) + " with " + std::to_string(c.counters) + " counters");
        const Row row = ByProcedure(c.card, "", c.counters);
        EffectScenario s(Table(), BoardOf(row));
        EXPECT_EQ((OfferOf(row, s) & 1u << kActionProcedureSummon) != 0, c.offered);
    }
}

} // namespace Catalogue::Rows15To650

namespace Catalogue::Rows15To650 {

// The coin cards played with several seeds, so that both calls are met: each face does what the
// words say of it.
TEST_F(CatalogueRows15To650Test, CoinCardsDoWhatEachCallSays)
{
    bool seen15[2] = {}, seen428[2] = {};
    const Row card15{15,
                     "Right: every monster of your opponent goes; wrong: every monster of yours goes and you take "
                     "half their total ATK.",
                     Start::FieldEffect,
                     Ends::Checked,
                     [](ScenarioSetup& b) {
                         b.placed.back().state = kSlotCardMark;
                         Plain(b, 0, 1, kFiller);
                         OpponentMonster(b, kStrong);
                         Plain(b, 1, 1, kFiller2, false, true);
                     },
                     [&seen15](EffectScenario&, const ScenarioResult& r) {
                         ASSERT_NE(Catalogue::Logged(r, CmdCoinToss), nullptr) << "a coin was tossed";
                         const bool right = CalledRight(r);
                         seen15[right ? 1 : 0] = true;
                         EXPECT_EQ(Catalogue::MonstersOf(1), right ? 0 : 2);
                         EXPECT_EQ(Catalogue::Graveyard(1), right ? 2 : 0);
                         EXPECT_EQ(Catalogue::MonstersOf(0), right ? 2 : 0);
                         EXPECT_EQ(Catalogue::Graveyard(0), right ? 0 : 2);
                         const int total = DataCard(15).monster.atk + 1000;
                         EXPECT_EQ(Catalogue::Life(0), kStartLifePoints - (right ? 0 : total / 2));
                         EXPECT_EQ(Catalogue::Life(1), kStartLifePoints);
                         Catalogue::Seen(Catalogue::Field::Offers, 0, 0);
                     }};
    const Row card428{428,
                      "Until the end of the turn, its ATK is doubled on a right call, halved on a wrong one.",
                      Start::FieldEffect,
                      Ends::Monster,
                      [](ScenarioSetup& b) { b.placed.back().state = kSlotCardMark; },
                      [&seen428](EffectScenario&, const ScenarioResult& r) {
                          ASSERT_NE(Catalogue::Logged(r, CmdCoinToss), nullptr) << "a coin was tossed";
                          const bool right = CalledRight(r);
                          seen428[right ? 1 : 0] = true;
                          const int atk = DataCard(428).monster.atk;
                          EXPECT_EQ(Catalogue::Atk(0, 0), right ? atk * 2 : atk / 2);
                          Catalogue::Seen(Catalogue::Field::Offers, 0, 0);
                      },
                      {},
                      0,
                      [](Later when) {
                          if (when == Later::EndOfTurn)
                              EXPECT_EQ(Catalogue::Atk(0, 0), DataCard(428).monster.atk) << "its own ATK again";
                          if (when == Later::NextTurn)
                              Catalogue::Seen(Catalogue::Field::Offers, 0, 0);
                      }};
    for (const uint32_t seed : {1u, 6u}) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        // 15's calls send every monster of one side, the bystanders' too, and the row counts each side's
        // monsters and whole graveyard, and the wrong call's damage from the total ATK of its own two.
        Row a = Leaving(kAttacker | kDefender | kFaceDown | kEquipMonster | kToken | kGraveyardCard,
                        "the row counts every monster and the whole graveyard of each side", card15);
        Row b = card428;
        a.seed = b.seed = seed;
        PlayRow(a);
        PlayRow(b);
    }
    EXPECT_TRUE(seen15[0] && seen15[1]) << "both calls of 15 were played";
    EXPECT_TRUE(seen428[0] && seen428[1]) << "both calls of 428 were played";
}

} // namespace Catalogue::Rows15To650

namespace Catalogue::Rows15To650 {

// 15 called right with a face-up card of 34's name on its side: the player may send one of theirs,
// face up or face down, to summon 1202 from the deck, then adds a spell from the deck. Two boards:
// a face-up 34 beside a face-down one (the face-down one is sent), and a lone face-up 1210, which
// bears 34's name.
TEST_F(CatalogueRows15To650Test, Card15SummonsAfterTheRightCall)
{
    const struct {
        uint16_t faceUp;
        bool faceDownBeside;
    } boards[] = {{34, true}, {1210, false}};
    for (const auto& board : boards) {
        SCOPED_TRACE(std::to_string(board.faceUp));
        const int sent = board.faceDownBeside ? 2 : 1;
        const Row row{
            15,
            "Right: then, with a face-up 34 or 1210, you may send a 34 or 1210 of yours, face up or face down, to "
            "summon 1202 and add a spell card.",
            Start::FieldEffect,
            Ends::Checked,
            [board, sent](ScenarioSetup& b) {
                b.placed.back().state = kSlotCardMark;
                Real(b, board.faceUp, {.place = 1});
                // The card whose name the pick asks for is in the database, as in a duel.
                WithDataCard(b, 34);
                if (board.faceDownBeside)
                    Real(b, 34, {.place = 2, .faceUp = false, .defence = true});
                OpponentMonster(b, kStrong);
                Real(b, 1202, {.place = kPileDeck});
                b.Put({.place = kPileDeck, .id = kPlainSpell}).Put({.place = kPileDeck, .id = kFiller});
                b.human.pointer = Cycle({Point(0, kPileMonster, sent)});
            },
            [board, sent](EffectScenario&, const ScenarioResult& r) {
                ASSERT_TRUE(CalledRight(r)) << "the seed calls it right";
                EXPECT_TRUE(Catalogue::Empty(1, 0));
                EXPECT_EQ(Catalogue::Graveyard(1), 1);
                if (board.faceDownBeside)
                    EXPECT_EQ(Catalogue::IdAt(0, 1), 34) << "the face-up one stays";
                EXPECT_EQ(Catalogue::InGraveyard(0, board.faceDownBeside ? 34 : board.faceUp), 1) << "the one sent";
                EXPECT_EQ(Catalogue::IdAt(0, sent), 1202) << "1202 summoned into the zone it left";
                EXPECT_TRUE(Catalogue::FaceUp(0, sent));
                EXPECT_EQ(Catalogue::InHand(0, kPlainSpell), 1) << "a spell card added";
                EXPECT_EQ(Catalogue::Hand(0), 1);
                EXPECT_EQ(Catalogue::Deck(0), 1);
                Catalogue::Seen(Catalogue::Field::Offers, 0, 0);
            },
            {},
            2654435769u,
            {},
            {kAllBystanders, "side 0's monster zones hold the row's own monsters and the pick is by place, and the "
                             "row counts whole graveyards, deck and hand"}};
        PlayRow(row);
    }
}

} // namespace Catalogue::Rows15To650

namespace Catalogue::Rows15To650 {

// 15 with every monster zone of its player taken: its use is offered while the opponent has a
// monster, and only then. Called right, the summon is asked for only when a monster zone is free
// once the opponent's monsters have gone (sending the 34 would free one, but it is not asked):
// with one zone free the face-up 34 is sent and 1202 comes; with none nothing more happens.
TEST_F(CatalogueRows15To650Test, Card15WithItsMonsterZonesFull)
{
    const Without kLeftOut{kAttacker | kDefender | kFaceDown | kEquipMonster | kToken | kDeckCards | kGraveyardCard,
                           "the row fills side 0's monster zones itself, the right call sends every monster of "
                           "side 1, and the row counts each side's monsters and whole graveyard and deck"};
    const auto board = [](int others, bool opponent) {
        return [others, opponent](ScenarioSetup& b) {
            b.placed.back().state = kSlotCardMark;
            Real(b, 34, {.place = 1});
            for (int zone = 2; zone < 2 + others; ++zone)
                Plain(b, 0, zone);
            if (opponent)
                OpponentMonster(b, kStrong);
            Real(b, 1202, {.place = kPileDeck});
            b.Put({.place = kPileDeck, .id = kPlainSpell});
            b.human.pointer = Cycle({Point(0, kPileMonster, 1)});
        };
    };
    for (const bool opponent : {false, true}) {
        SCOPED_TRACE(opponent ? "the opponent has a monster" : "the opponent has none");
        const Row row{15, "", Start::FieldEffect, Ends::Checked, board(3, opponent), {}, {}, 0, {}, kLeftOut};
        EffectScenario s(Table(), BoardOf(row));
        ASSERT_EQ(MonstersOf(0), 5) << "every monster zone taken";
        EXPECT_EQ((OfferOf(row, s) & kActivate) != 0, opponent);
    }
    for (const int others : {2, 3}) {
        const bool free = others == 2;
        SCOPED_TRACE(free ? "one monster zone free" : "no monster zone free");
        const Row row{
            15,
            "Right: then, with a face-up 34 and a free monster zone, you may send it to summon 1202 and add a spell.",
            Start::FieldEffect,
            Ends::Checked,
            board(others, true),
            [free, others](EffectScenario& s, const ScenarioResult& r) {
                ASSERT_TRUE(CalledRight(r)) << "the seed calls it right";
                EXPECT_TRUE(Catalogue::Empty(1, 0));
                EXPECT_EQ(Catalogue::Graveyard(1), 1);
                EXPECT_EQ(s.Said().size() > 1, free) << "besides the call, the summon asked for";
                EXPECT_EQ(Catalogue::IdAt(0, 1), free ? 1202 : 34) << "the face-up 34, or 1202 in its zone";
                EXPECT_EQ(Catalogue::Graveyard(0), free ? 1 : 0);
                EXPECT_EQ(Catalogue::Deck(0), free ? 0 : 2);
                EXPECT_EQ(Catalogue::Hand(0), free ? 1 : 0) << "the spell added";
                EXPECT_EQ(Catalogue::MonstersOf(0), 2 + others);
                Catalogue::Seen(Catalogue::Field::Offers, 0, 0);
            },
            {},
            2654435769u,
            {},
            kLeftOut};
        PlayRow(row);
    }
}

} // namespace Catalogue::Rows15To650

namespace Catalogue::Rows15To650 {

// The life points 401, 419 and 505 ask for, at their edge: "more than" the cost, so the cost itself
// does not do, ten more does.
TEST_F(CatalogueRows15To650Test, LifeCostsAtTheEdge)
{
    const struct {
        uint16_t card;
        int life;
        bool offered;
    } cases[] = {{401, 1000, false}, {401, 1010, true},  {419, 5000, false},
                 {419, 5010, true},  {505, 3000, false}, {505, 3010, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.card) + " with " + std::to_string(c.life) + " life points");
        const Row row{c.card,
                      "",
                      Start::FieldEffect,
                      Ends::Checked,
                      [&c](ScenarioSetup& b) {
                          b.Life(0, c.life);
                          Real(b, 1003, {.place = kPileGraveyard});
                          b.Put({.place = kPileExtra, .id = kStrong});
                      },
                      {}};
        EffectScenario s(Table(), BoardOf(row));
        EXPECT_EQ((OfferOf(row, s) & kActivate) != 0, c.offered);
    }
}

} // namespace Catalogue::Rows15To650

namespace Catalogue::Rows15To650 {

// 47, 573 and 424 when the deck holds nothing they may add: "...; if there is none (424: if your
// deck holds no copy), your opponent is shown your deck." Played on either side, the opponent a player (the other
// player of a LAN duel) or the computer, the headless duel screen answering as the real one does: a player opponent is
// told "These are the cards of your opponent's deck." over a list to look at of the searcher's whole deck, its cards
// face up (the window shows every listed pile but the face-down kind face up); the computer looks at nothing. The
// searcher of 47 and 573 is told that nothing can be chosen; no list of its own opens.
TEST_F(CatalogueRows15To650Test, DeckSearchesThatFindNothingShowTheSearchersDeck)
{
    struct Case {
        uint16_t card;
        int searcher;
        bool opponentIsComputer;
    };
    std::vector<Case> cases;
    for (const uint16_t card : {47, 573, 424})
        for (const int searcher : {0, 1})
            for (const bool computer : {false, true})
                cases.push_back({card, searcher, computer});
    const std::map<uint32_t, std::string> texts = Datagen::DialogTexts(1);
    constexpr int kViewList = 2, kSearcherDeck = 3;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.card) + " of side " + std::to_string(c.searcher) +
                     (c.opponentIsComputer ? ", the opponent the computer" : ", the opponent a player"));
        const int other = c.searcher ^ 1;
        ScenarioSetup b;
        WithDataCard(b, c.card);
        // Nothing to add: monsters of 1600 ATK and DEF, no copy of 424.
        b.Monster(kStrong, {.atk = 1600, .def = 1600, .level = 4}).Monster(kFiller);
        for (int i = 0; i < kSearcherDeck; ++i)
            b.Put(InPile(c.searcher, kPileDeck, kStrong));
        for (int i = 0; i < 5; ++i)
            b.Put(InPile(other, kPileDeck, kFiller));
        if (c.card == 424)
            b.Put(InPile(c.searcher, kPileHand, 424)).Turn(c.searcher, 2);
        else
            b.Put(MonsterAt(c.searcher, 0, c.card));
        if (c.opponentIsComputer)
            b.Computer(other);
        EffectScenario s(Table(), b);
        s.Dialogs(texts);
        const RealContinuousEffects continuous;
        // 424 is discarded from the hand as its player uses it; 47 and 573 are destroyed on the field.
        const ScenarioResult r =
            c.card == 424 ? s.Activate({.side = c.searcher, .place = kPileHand}, 3000) : s.Run([&c] {
                DuelAct::DestroyZoneCard(c.searcher, 0, 1, CardIndexOf(Duel().Slot(c.searcher, 0).card));
                return 1;
            });
        ASSERT_TRUE(r.legal && r.settled) << r.dump;
        ASSERT_EQ(InGraveyard(c.searcher, c.card), 1);
        EXPECT_EQ(Hand(c.searcher), 0) << "nothing added";
        const auto timesSaid = [&s, &texts](uint32_t text) { return std::ranges::count(s.Said(), texts.at(text)); };
        EXPECT_EQ(timesSaid(21), c.card == 424 ? 0 : 1) << "the searcher is told nothing can be chosen";
        const bool shown = !c.opponentIsComputer;
        EXPECT_EQ(timesSaid(249), shown ? 1 : 0) << "\"These are the cards of your opponent's deck.\"";
        const auto lists = s.Answers().selections;
        ASSERT_EQ(lists.size(), shown ? 1u : 0u) << "lists opened";
        if (!shown)
            continue;
        EXPECT_EQ(lists[0], std::make_pair(kViewList, kSearcherDeck)) << "the searcher's whole deck, to look at";
        const SelectionList& list = Duel().selection;
        EXPECT_EQ(list.kindAndSide, kViewList * 2 + c.searcher) << "the deck of the searcher's side";
        for (int i = 0; i < kSearcherDeck; ++i)
            EXPECT_EQ(CardIdFromIndex(CardIndexOf(list.candidates[i])), kStrong);
        const DuelLogEntry* shuffle = Logged(r, CmdShuffleDeck);
        ASSERT_NE(shuffle, nullptr) << "then the deck is shuffled";
        EXPECT_EQ(shuffle->code >> 15 & 1, c.searcher);
    }
}

// 82's gain lasts while it stays face up: turned face down (as 1072 of the opponent does), the
// board's own checks take the gain away at once, and no counter comes in your standby phase.
TEST_F(CatalogueRows15To650Test, Card82GainEndsWhenItIsTurnedFaceDown)
{
    const Row row{82,
                  "Sage monsters gain 200 ATK and DEF while this card stays face up.",
                  Start::Flip,
                  Ends::Checked,
                  [](ScenarioSetup& b) { OpponentMonster(b, kFiller2); },
                  [](EffectScenario& s, const ScenarioResult&) {
                      EXPECT_EQ(Catalogue::Atk(1, 0), 1200 + 200);
                      // Turned face down, then the checks the engine makes before every step.
                      const ScenarioResult down = s.Run([] {
                          DuelAct::FlipFaceUpObj(DuelAct::Actor(1, CardIndexOf(Duel().Slot(1, 0).card)), 0, 0, 0);
                          return 1;
                      });
                      ASSERT_TRUE(down.settled) << down.dump;
                      const ScenarioResult checked = s.Run([] { return DuelEngine::StateChecks() ? 0 : 1; });
                      ASSERT_TRUE(checked.settled) << checked.dump;
                      EXPECT_FALSE(Catalogue::FaceUp(0, 0)) << "82 turned face down";
                      EXPECT_EQ(Catalogue::Atk(1, 0), 1200) << "the Sage monster's own ATK";
                      EXPECT_EQ(Catalogue::Def(1, 0), 900) << "the Sage monster's own DEF";
                  },
                  {},
                  0,
                  [](Later when) {
                      if (when == Later::YourNextTurn)
                          EXPECT_EQ(SlotCounter(Duel().Slot(0, 0).state), 0) << "no counter face down";
                  }};
    PlayRow(row);
}

} // namespace Catalogue::Rows15To650

namespace Catalogue::Rows15To650 {

// 585's words say "face-down cards of the spell and trap zones"; the field zone is among the
// zones it reaches: the set field spell standing by on side 1 is a target the pointer can pick,
// and it goes.
TEST_F(CatalogueRows15To650Test, Card585TakesASetFieldSpell)
{
    PlayRow({585, "Sends the two target cards to the graveyard.", Start::Flip, Ends::Monster,
             [](ScenarioSetup& b) {
                 OpponentSet(b, kPlainSpell, 5);
                 b.human.pointer = Cycle({Point(1, kPileField, 0), Point(1, kPileSpell, 0)});
             },
             [](EffectScenario&, const ScenarioResult&) {
                 EXPECT_TRUE(Empty(1, 5));
                 EXPECT_TRUE(Empty(1, kPileField)) << "the set field spell is taken";
                 EXPECT_EQ(InGraveyard(1, Bystanders::kSetFieldSpellId), 1);
                 EXPECT_EQ(InGraveyard(1, kPlainSpell), 1);
             }});
}

} // namespace Catalogue::Rows15To650
