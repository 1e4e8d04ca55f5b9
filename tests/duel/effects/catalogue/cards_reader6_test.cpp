// Effect cards from 1110 to 1244 read by a reader who did not write their words, on boards that
// carry the audit's bystanders on both sides: each row plays a statement at its edge (a number
// met, one short, a side it may not touch, a time past its end) and reads the whole board.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "../resolve_fixture.h"
#include "board_watch.h"
#include "catalogue_fixture.h"
#include "datagen/dialog_texts.h"
#include "duel/rules/actions/duel_act.h"
#include "duel/rules/engine/action_choice.h"
#include "duel/rules/engine/action_offers.h"
#include "duel/rules/state/duel_state.h"
#include "duel/rules/summon/pending_move.h"
#include "duel/rules/summon/summon_legality.h"
#include "support/catalogue_cards.h"

namespace Catalogue::Played::ReaderSix {

using namespace TestSupport;

class CardsReadByReaderSix : public ResolveFixture, public ::testing::WithParamInterface<Row> {};

TEST_P(CardsReadByReaderSix, DoesWhatItsWordsSay) { Play(GetParam()); }

using namespace Bystanders;

// The rows' own cards.
constexpr uint16_t kR6NotKnight = 1660; // a face-up monster of another type than Knight
constexpr uint16_t kR6Normal = 1661;    // a monster with no effect, 1200 ATK
constexpr uint16_t kR6Big = 1662;       // the opponent's attacker, 2000 ATK
constexpr uint16_t kR6Five = 1664;      // a level 5 monster of the hand

// Bystander numbers as the board shows them: 226 carries 324 (+300), 277 carries 71.
constexpr int kR6AttackerAtk = 1700, kR6AttackerDef = 1600;

// A row the board starts through its event.
Row R6Event(const char* name, uint16_t card, const char* words, std::function<void(ScenarioSetup&)> board,
            HumanScript human, std::function<ScenarioResult(EffectScenario&)> start,
            std::function<void(EffectScenario&, const ScenarioResult&)> check, After after = After::Graveyard,
            int computer = 0)
{
    Row r{name, card, words, Use::Event, std::move(board), std::move(human), std::move(check), after};
    r.start = std::move(start);
    r.computer = computer;
    return r;
}

Row R6Later(Row r, LaterCheck later)
{
    r.later = std::move(later);
    return r;
}

// The opponent activates the first card of its hand in its main phase.
ScenarioResult R6TheyActivate(EffectScenario& s) { return s.Activate({.side = 1, .place = kPileHand}, 3000); }

// The opponent's monster in zone 0 sends side 0's card of a zone to the graveyard.
std::function<ScenarioResult(EffectScenario&)> R6TheySend(int zone)
{
    return [zone](EffectScenario& s) {
        return s.Run([zone] {
            DuelAct::SendZoneToGraveyard(DuelAct::Actor(1, CardIndexOf(Duel().Slot(1, 0).card)), 0, zone);
            return 1;
        });
    };
}

// The answer set in spell zone 5, the opponent's main phase, its monster in zone 0.
void R6AnswerSet(ScenarioSetup& b, uint16_t card)
{
    b.Put(SetAt(0, kPileSpell, card)).Put(MonsterAt(1, 0, kPlain)).Turn(1, 2);
}

// Yes to the answer window, the set card picked, then the target.
HumanScript R6AnswerAt(int side, int zone)
{
    return {.popupAnswers = {1, 1, 1, 1},
            .pointer = Cycle({PointAt(0, kPileSpell).front(), PointAt(side, zone).front()})};
}

// The bystander monsters of the opponent's side in their usual numbers.
void R6ExpectTheirBystandersAsTheyWere()
{
    ExpectBystanderStats(1, kAttackerId, kR6AttackerAtk, kR6AttackerDef, 0);
    ExpectBystanderStats(1, kDefenderId, DataCard(kDefenderId).monster.atk, DataCard(kDefenderId).monster.def, 0);
}

// The attribute of a name the player reads ("Soil").
int R6Attribute(const std::string& name)
{
    const std::map<uint32_t, std::string> texts = Datagen::DialogTexts(1);
    for (int a = 1; a <= 6; ++a)
        if (texts.at(530 + static_cast<uint32_t>(a)) == name)
            return a;
    ADD_FAILURE() << "no attribute " << name;
    return 0;
}

// Only the action menu is read: the card at a place is not offered.
std::function<ScenarioResult(EffectScenario&)> R6NotOfferedAt(uint16_t card, int place)
{
    return [card, place](EffectScenario& s) {
        EXPECT_EQ(MenuOffer(s.Index(card), place) & kOfferActivate, 0) << card << " is offered";
        return s.Run([] { return 1; }, 10);
    };
}

// The opponent's battle phase of a later turn, the computer declaring its attacks; more monsters
// on either side change which battles it fights.
ScenarioResult R6TheirBattle(EffectScenario& s) { return BattlePhase(s, 1); }
constexpr uint32_t kR6BattleBystanders = kAttacker | kToken | kFaceDown | kEquipMonster;
constexpr const char* kR6ComputerPicksItsBattles =
    "the computer picks its attacks in the battle the row plays: more monsters on either side change which battles it "
    "fights";

// The card set face down on side 0 (a normal summon face down) from the hand's first card.
ScenarioResult R6SetFromHand(EffectScenario& s)
{
    return s.Run(
        [] {
            DuelEvent::BeginNormalSummon(0, 0, 0, 0, 0);
            return 1;
        },
        3000);
}

// Side 0's card in monster zone 0 destroyed by the opponent's card effect.
ScenarioResult R6DestroyedByEffect(EffectScenario& s)
{
    return s.Run([] {
        DuelAct::DestroyZoneCard(0, 0, 1, 0);
        return 1;
    });
}

// The opponent's monster in zone 0 returns side 0's monster in zone 0 to the hand.
ScenarioResult R6TheyReturnIt(EffectScenario& s)
{
    return s.Run([] {
        DuelAct::ReturnZoneCardToHandBy(0, 0, 1, CardIndexOf(Duel().Slot(1, 0).card));
        return 1;
    });
}

// The card face up in defence, a monster of the attribute its words name in the deck: destroyed
// by an effect, not in battle, it summons nothing.
constexpr uint16_t kR6Sought = 1663;
Row R6NotInBattle(uint16_t card, const char* attribute)
{
    return R6Event(
        "destroyed by an effect: nothing summoned", card,
        "When it is destroyed in battle and sent to the graveyard, you may special summon a ... monster with 1500 or "
        "less ATK from your deck in face-up attack position, one that can be normal summoned; then your deck is "
        "shuffled.",
        [card, attribute](ScenarioSetup& b) {
            b.Monster(kR6Sought, {.atk = 1500, .def = 800, .attribute = R6Attribute(attribute)});
            b.Put(InPile(0, kPileDeck, kR6Sought)).Put(MonsterAt(0, 0, card, true, true)).Put(MonsterAt(1, 0, kPlain));
        },
        {.popupAnswers = {1, 1, 1}, .picks = {{0}}}, R6DestroyedByEffect,
        [card](EffectScenario&, const ScenarioResult&) {
            EXPECT_TRUE(Empty(0, 0));
            EXPECT_EQ(InGraveyard(0, card), 1);
            EXPECT_EQ(InDeck(0, kR6Sought), 1) << "nothing summoned";
        },
        After::Monster);
}

// 1114 and 1115 destroyed in battle with a copy in the deck, the player declining: the first
// effect only, and the deck keeps its order (no shuffle).
Row R6CopyDeclined(uint16_t card, int lifeSide, int lifeChange)
{
    Row r = R6Event(
        "the copy declined: the deck keeps its order", card,
        "When it is destroyed in battle and sent to the graveyard, ... then you may special summon copies of this card "
        "from your deck ... one at a time; once one has come, your deck is shuffled.",
        [card](ScenarioSetup& b) {
            b.Monster(kR6Big, {.atk = 3000, .def = 1000});
            b.Put(InPile(0, kPileDeck, kPlain)).Put(InPile(0, kPileDeck, card)).Put(InPile(0, kPileDeck, kPlain2));
            b.Put(MonsterAt(0, 0, card, true, true)).Put(MonsterAt(1, 0, kR6Big)).Turn(1, 3);
        },
        {.popupAnswers = {0, 0, 0, 0}}, R6TheirBattle,
        [card, lifeSide, lifeChange](EffectScenario&, const ScenarioResult&) {
            EXPECT_EQ(InGraveyard(0, card), 1);
            EXPECT_EQ(Life(lifeSide), kStartLifePoints + lifeChange) << "the first effect";
            EXPECT_EQ(InDeck(0, card), 1) << "declined: the copy stays";
            EXPECT_EQ(MonstersOf(0), 0);
            EXPECT_EQ(TopOfDeck(0), kPlain) << "not shuffled";
        },
        After::Monster, 1);
    r.monsterEvent = true;
    return Leaving(kR6BattleBystanders, kR6ComputerPicksItsBattles, r);
}

// Field spells 1125, 1126 and 1128 with a face-up monster of the attribute they name, 300 DEF: it
// gains 500 ATK and its DEF goes no lower than 0; the player's own face-up field spell is destroyed,
// the opponent's set one stays.
constexpr uint16_t kR6OfItsAttribute = 1665;
Row R6FieldSpellFloor(uint16_t card, const char* attribute)
{
    return {"300 DEF goes to 0; its player's field spell destroyed, the opponent's set one stays",
            card,
            "While it stays in the field zone, every face-up ... monster gains 500 ATK and loses 400 DEF. Played, it "
            "sends your opponent's face-up field card to the graveyard.",
            Use::Hand,
            [attribute](ScenarioSetup& b) {
                b.Monster(kR6OfItsAttribute, {.atk = 1000, .def = 300, .attribute = R6Attribute(attribute)});
                b.Put(MonsterAt(0, 0, kR6OfItsAttribute));
            },
            {},
            [card, attribute](EffectScenario&, const ScenarioResult&) {
                EXPECT_EQ(IdAt(0, kPileField), card);
                EXPECT_EQ(InGraveyard(0, kFieldSpellId), 1) << "the card already in its player's field zone";
                EXPECT_EQ(Atk(0, 0), 1500);
                EXPECT_EQ(Def(0, 0), 0) << "no lower than 0";
                // The opponent's face-up bystanders of its attribute change too (226 carries 324's 300).
                for (uint16_t id : {kAttackerId, kDefenderId, kTokenId}) {
                    const MonsterSpec m = DataCard(id).monster;
                    if (m.attribute != R6Attribute(attribute))
                        continue;
                    const int zone = BystanderZone(1, id), equip = id == kAttackerId ? 300 : 0;
                    EXPECT_EQ(Atk(1, zone), m.atk + equip + 500) << id;
                    EXPECT_EQ(Def(1, zone), std::max(0, m.def + equip - 400)) << id;
                }
            },
            After::Stays};
}

// 1244 played on the opponent's monster in zone 0, then the opponent's battle phase.
ScenarioResult R6HeldThenTheirBattle(EffectScenario& s)
{
    const ScenarioResult played = s.Activate({.side = 0, .place = kPileHand}, 3000);
    EXPECT_TRUE(played.legal && played.settled) << played.dump;
    return R6TheirBattle(s);
}

// The human's pointer: its monster in zone 0 attacks (the opponent's monster in zone 0, or directly
// when there is none), then rests on its set card in spell zone 5 to answer; then a click on nothing
// ends the battle.
std::vector<PointerFrame> R6AttackThenAnswer()
{
    std::vector<PointerFrame> frames = OneAttack(0, 0, 0);
    frames.pop_back();
    frames.insert(frames.end(), 40, Point(0, kPileSpell, 0));
    frames.push_back({.side = 0, .pile = kPileMonster, .index = 0, .cancel = true});
    return frames;
}

// The ids of a side's deck from the top.
std::vector<uint16_t> R6DeckOrder(int side)
{
    std::vector<uint16_t> ids;
    for (int i = 0; i < Deck(side); ++i)
        ids.push_back(static_cast<uint16_t>(CardIdFromIndex(CardIndexOf(Duel().Player(side).deck[i]))));
    return ids;
}

// The deck the rows below start from (the bystanders' 26, 37 and 38 at the bottom), less the card
// taken from it, in its first order.
std::vector<uint16_t> R6DeckLess(std::vector<uint16_t> top, uint16_t taken)
{
    for (uint16_t id : Bystanders::kDeckIds)
        top.push_back(id);
    std::erase(top, taken);
    return top;
}

// Cards 1110, 1117, 1119, 1120, 1123 destroyed in battle: the monster comes face up in attack, and
// the deck is shuffled, which the words do not say.
Row R6SummonedFromDeck(uint16_t card, const char* attribute)
{
    Row r = R6Event(
        "destroyed in battle: the monster comes, and the deck is shuffled", card,
        "When it is destroyed in battle and sent to the graveyard, you may special summon a ... monster with 1500 or "
        "less ATK from your deck in face-up attack position, one that can be normal summoned; then your deck is "
        "shuffled.",
        [card, attribute](ScenarioSetup& b) {
            b.Monster(kR6Sought, {.atk = 1500, .def = 800, .attribute = R6Attribute(attribute)});
            b.Monster(kR6Five, {.atk = 2500, .def = 1000, .level = 5});
            b.Monster(kR6Big, {.atk = 3000, .def = 1000});
            b.Put(InPile(0, kPileDeck, kR6Sought))
                .Put(InPile(0, kPileDeck, kPlain3))
                .Put(InPile(0, kPileDeck, kR6Five));
            b.Put(MonsterAt(0, 0, card, true, true)).Put(MonsterAt(1, 0, kR6Big)).Turn(1, 3);
        },
        {.popupAnswers = {1, 1, 1}, .picks = {{0}}}, R6TheirBattle,
        [card](EffectScenario&, const ScenarioResult&) {
            EXPECT_EQ(InGraveyard(0, card), 1);
            EXPECT_EQ(IdAt(0, 0), kR6Sought) << "summoned";
            EXPECT_TRUE(FaceUp(0, 0));
            EXPECT_FALSE(Defence(0, 0));
            EXPECT_NE(R6DeckOrder(0), R6DeckLess({kR6Sought, kPlain3, kR6Five}, kR6Sought)) << "the deck is shuffled";
            EXPECT_EQ(Deck(0), 5);
        },
        After::Monster, 1);
    r.monsterEvent = true;
    return Leaving(kR6BattleBystanders, kR6ComputerPicksItsBattles, r);
}

// Cards 1240 and 1122 normal summoned face up: the card is added, and the deck is shuffled.
Row R6SummonedAndSearched(uint16_t card, uint16_t sought)
{
    return R6Event(
        "normal summoned face up: the card is added, and the deck is shuffled", card,
        "When it is normal summoned or flip summoned, you may add ... from your deck to your hand; then your deck is "
        "shuffled.",
        [card, sought](ScenarioSetup& b) {
            WithDataCard(b, card).Put(InPile(0, kPileHand, card));
            WithDataCard(b, sought).Put(InPile(0, kPileDeck, kPlain3)).Put(InPile(0, kPileDeck, sought));
            b.Put(InPile(0, kPileDeck, kPlain2));
        },
        {.popupAnswers = {1, 1, 1}, .picks = {{0}}},
        [](EffectScenario& s) {
            return s.Run(
                [] {
                    DuelEvent::BeginNormalSummon(0, 0, 0, 0, 1);
                    return 1;
                },
                3000);
        },
        [card, sought](EffectScenario&, const ScenarioResult&) {
            EXPECT_EQ(IdAt(0, 0), card);
            EXPECT_EQ(InHand(0, sought), 1) << "added";
            EXPECT_EQ(Hand(0), 1);
            EXPECT_NE(R6DeckOrder(0), R6DeckLess({kPlain3, sought, kPlain2}, sought)) << "the deck is shuffled";
        },
        After::Monster);
}

// Cards 1240 and 1122 set face down from the hand, the card they seek in the deck: nothing added.
Row R6SetNothingAdded(uint16_t card, uint16_t sought, const char* words)
{
    return R6Event(
        "set face down: nothing added", card, words,
        [card, sought](ScenarioSetup& b) {
            WithDataCard(b, card).Put(InPile(0, kPileHand, card));
            WithDataCard(b, sought).Put(InPile(0, kPileDeck, sought));
        },
        {.popupAnswers = {1, 1, 1}}, R6SetFromHand,
        [card, sought](EffectScenario&, const ScenarioResult&) {
            EXPECT_EQ(IdAt(0, 0), card);
            EXPECT_FALSE(FaceUp(0, 0));
            EXPECT_EQ(Hand(0), 0);
            EXPECT_EQ(InDeck(0, sought), 1) << "nothing added";
        },
        After::Monster);
}

// 1152 face up: the turn player's hand is shown, the other's is not.
void R6ExpectHandShownOf(int turnPlayer)
{
    EXPECT_EQ(Duel().HandMustBeRevealed(turnPlayer), 1) << "side " << turnPlayer;
    EXPECT_EQ(Duel().HandMustBeRevealed(1 - turnPlayer), 0) << "side " << 1 - turnPlayer;
}

// The card set face down in monster zone 0, attacked in the computer's battle phase by its 2000 ATK
// monster in zone 0, beside the row's own cards.
Row R6AttackedFaceDown(const char* name, uint16_t card, const char* words, std::function<void(ScenarioSetup&)> own,
                       HumanScript human, std::function<void(EffectScenario&, const ScenarioResult&)> check)
{
    Row r = R6Event(
        name, card, words,
        [card, own](ScenarioSetup& b) {
            b.Monster(kR6Big, {.atk = 2000, .def = 1000});
            b.Put(MonsterAt(0, 0, card, false, true)).Put(MonsterAt(1, 0, kR6Big)).Turn(1, 3);
            own(b);
        },
        std::move(human), R6TheirBattle, std::move(check), After::Monster, 1);
    r.monsterEvent = true;
    return Leaving(kR6BattleBystanders, kR6ComputerPicksItsBattles, r);
}

// 1170 set, attacked by the computer's 2000 ATK; the spell and trap zones of `fullSide` are all
// taken (the row's three and the bystanders' two).
Row R6AttackFlips1170(const char* name, const char* words, int fullSide,
                      std::function<void(EffectScenario&, const ScenarioResult&)> check)
{
    return R6AttackedFaceDown(
        name, 1170, words,
        [fullSide](ScenarioSetup& b) {
            for (int zone = kPileSpell; zone < kPileSpell + 3; ++zone)
                b.Put(SetAt(fullSide, zone, kPlainTrap));
        },
        {.popupAnswers = {1, 1, 1}}, std::move(check));
}

// The answer set in spell zone 5 in the opponent's main phase; the opponent's monster sends the
// player's set card of zone 6 to the graveyard; asked, the player answers with the card, pointing at
// the opponent's zone `target`.
Row R6SentAway(const char* name, uint16_t card, const char* words, uint16_t sent, int target,
               std::function<void(EffectScenario&, const ScenarioResult&)> check, After after = After::Graveyard)
{
    return R6Event(
        name, card, words,
        [card, sent](ScenarioSetup& b) {
            R6AnswerSet(b, card);
            b.Put(SetAt(0, 6, sent));
        },
        R6AnswerAt(1, target), R6TheySend(6),
        [sent, check](EffectScenario& s, const ScenarioResult& r) {
            EXPECT_TRUE(Empty(0, 6));
            EXPECT_EQ(InGraveyard(0, sent), 1) << "the event";
            check(s, r);
        },
        after);
}

// The answer set in spell zone 5; in their main phase the opponent equips 303 from the hand (the
// computer puts it on 449); asked, the player answers.
Row R6AnswersTheirEquip(const char* name, uint16_t card, const char* words,
                        std::function<void(EffectScenario&, const ScenarioResult&)> check, LaterCheck later)
{
    return R6Later(R6Event(
                       name, card, words,
                       [card](ScenarioSetup& b) {
                           WithDataCard(b, 303).Put(InPile(1, kPileHand, 303));
                           b.Put(SetAt(0, kPileSpell, card)).Put(MonsterAt(1, 1, kPlain)).Turn(1, 2);
                       },
                       {.popupAnswers = {1, 1, 1}, .pointer = PointAt(0, kPileSpell)}, R6TheyActivate,
                       [check](EffectScenario& s, const ScenarioResult& r) {
                           EXPECT_EQ(Hand(1), 0);
                           EXPECT_GE(ZoneOf(1, 303), static_cast<int>(kPileSpell)) << "303 equipped";
                           check(s, r);
                       },
                       After::Graveyard, 1),
                   std::move(later));
}

// A row that only reads the action menu: the card at `place` is not offered on the board.
Row R6NotOffered(const char* name, uint16_t card, const char* words, std::function<void(ScenarioSetup&)> board,
                 int place)
{
    return R6Event(
        name, card, words, std::move(board), {}, R6NotOfferedAt(card, place),
        [](EffectScenario&, const ScenarioResult&) {}, After::Monster);
}

// The player's card on the field destroyed by an effect of the opponent: it goes to the graveyard.
void R6DestroyedOnTheField(EffectScenario& s, uint16_t card)
{
    const int zone = ZoneOf(0, card);
    ASSERT_GE(zone, 0);
    const ScenarioResult gone = s.Run([zone] {
        DuelAct::DestroyZoneCard(0, zone, 1, 0);
        return 1;
    });
    ASSERT_TRUE(gone.settled) << gone.dump;
    EXPECT_EQ(InGraveyard(0, card), 1);
}

constexpr const char* kR6Words1244 = "While this card stays, the target face-up monster of your opponent loses 700 "
                                     "ATK, cannot attack, and its player cannot change its battle position.";

// 1244 in the player's hand, the opponent's monster in zone 0 to hold.
void R6HoldTheirMonster(ScenarioSetup& b, uint16_t monster)
{
    WithDataCard(b, 1244).Put(InPile(0, kPileHand, 1244));
    b.Put(MonsterAt(1, 0, monster));
}

// The answer set in spell zone 5, the player's 1000/1000 monster in zone 0; the computer's 2000 ATK
// monster attacks in its battle phase; asked, the player answers.
Row R6AnswersTheirAttack(const char* name, uint16_t card, const char* words,
                         std::function<void(EffectScenario&, const ScenarioResult&)> check)
{
    return Leaving(kR6BattleBystanders, kR6ComputerPicksItsBattles,
                   R6Event(
                       name, card, words,
                       [card](ScenarioSetup& b) {
                           b.Monster(kR6Big, {.atk = 2000, .def = 1000});
                           b.Put(SetAt(0, kPileSpell, card)).Put(MonsterAt(0, 0, kPlain)).Put(MonsterAt(1, 0, kR6Big));
                           b.Turn(1, 3);
                       },
                       {.popupAnswers = {1, 1, 1}, .pointer = PointAt(0, kPileSpell)}, R6TheirBattle, std::move(check),
                       After::Graveyard, 1));
}

// The answer set in spell zone 5; the player's 1500 monster attacks the opponent's 1000 one: the
// card is not asked and stays set.
Row R6OwnAttackLeavesItSet(const char* name, uint16_t card, const char* words)
{
    return R6Event(
        name, card, words,
        [card](ScenarioSetup& b) {
            b.Put(SetAt(0, kPileSpell, card)).Put(MonsterAt(0, 0, kPlain2)).Put(MonsterAt(1, 0, kPlain));
            b.Turn(0, 3);
        },
        {.popupAnswers = {1, 1, 1}, .pointer = R6AttackThenAnswer()},
        [](EffectScenario& s) { return BattlePhase(s, 0); },
        [card](EffectScenario&, const ScenarioResult&) {
            EXPECT_EQ(Life(1), kStartLifePoints - 500) << "1500 against 1000";
            EXPECT_EQ(InGraveyard(1, kPlain), 1);
            EXPECT_TRUE(Empty(1, 0));
            EXPECT_EQ(Life(0), kStartLifePoints);
            EXPECT_EQ(IdAt(0, kPileSpell), card) << "still set";
            EXPECT_FALSE(FaceUp(0, kPileSpell));
        },
        After::Monster, 1);
}

const std::vector<Row> kR6Rows = {
    // ------------------------------------------------ 1177: every face-up monster of the opponent
    {"with 328 face up a defending Knight stays, every other face-up monster of theirs turns",
     1177,
     "Changes the battle position of every face-up monster of your opponent: attack position to defence, defence "
     "to attack (while {328} is face up, a Knight monster in defence position stays).",
     Use::Hand,
     [](ScenarioSetup& b) {
         WithDataCard(b, 328).Put({.side = 1, .place = kPileSpell, .id = 328});
         b.Monster(kR6NotKnight, {.type = 2});
         b.Put(MonsterAt(1, 0, kPlain, true, true)).Put(MonsterAt(1, 1, kR6NotKnight));
         b.Put(MonsterAt(0, 0, kR6NotKnight));
     },
     {},
     [](EffectScenario&, const ScenarioResult&) {
         EXPECT_TRUE(FaceUp(1, 0) && Defence(1, 0)) << "the Knight in defence stays";
         EXPECT_TRUE(Defence(1, 1)) << "attack to defence";
         const int attacker = BystanderZone(1, kAttackerId), defender = BystanderZone(1, kDefenderId),
                   token = BystanderZone(1, kTokenId);
         EXPECT_TRUE(Defence(1, attacker)) << "226: attack to defence";
         EXPECT_FALSE(Defence(1, defender)) << "449: defence to attack";
         EXPECT_TRUE(Defence(1, token)) << "the monster that is no card turns too";
         EXPECT_FALSE(Defence(0, 0)) << "its own player's monster stays";
     }},

    // ------------------------------------------------ 1138: every face-up equip spell, the bystanders' too
    R6AnswersTheirEquip(
        "the opponent's equip answered: every equip spell gives nothing until the turn ends", 1138,
        "It answers the activation of an equip spell. Until the end of the turn, every face-up equip spell is "
        "negated (a {277} carrying {71} keeps the values {71} gives it).",
        [](EffectScenario&, const ScenarioResult&) {
            EXPECT_EQ(Atk(1, 1), 1000) << "the computer equips 303 to 449, not to this one";
            ExpectBystanderStats(1, kDefenderId, DataCard(kDefenderId).monster.atk, DataCard(kDefenderId).monster.def,
                                 0);
            ExpectBystanderStats(1, kAttackerId, kR6AttackerAtk, kR6AttackerDef, -300);
            const int holder = BystanderZone(0, kEquipHolderId);
            EXPECT_EQ(Atk(0, holder), 0) << "277 keeps the values 71 gives it";
            EXPECT_EQ(Def(0, holder), 2000);
        },
        [](Later when) {
            if (when != Later::EndOfTurn)
                return;
            const int holder = BystanderZone(1, kDefenderId);
            EXPECT_EQ(Atk(1, holder), DataCard(kDefenderId).monster.atk + 1000) << "303 gives again";
            ExpectBystanderStats(1, kAttackerId, kR6AttackerAtk, kR6AttackerDef, 0);
        }),

    // ------------------------------------------------ 1137: every face-up field spell, both sides
    R6Later(R6Event(
                "the opponent's field spell answered: it gives nothing until the turn ends", 1137,
                "It answers the activation of a field spell. Until the end of the turn, every face-up field spell is "
                "negated (the one it answers still sends your face-up field card to the graveyard as it is played).",
                [](ScenarioSetup& b) {
                    WithDataCard(b, 1126).Put(InPile(1, kPileHand, 1126));
                    b.Monster(kR6NotKnight, {.atk = 1000, .def = 1000, .attribute = R6Attribute("Soil")});
                    b.Put(SetAt(0, kPileSpell, 1137)).Put(MonsterAt(1, 1, kR6NotKnight)).Turn(1, 2);
                },
                {.popupAnswers = {1, 1, 1}, .pointer = PointAt(0, kPileSpell)}, R6TheyActivate,
                [](EffectScenario&, const ScenarioResult&) {
                    EXPECT_EQ(IdAt(1, kPileField), 1126) << "played";
                    EXPECT_EQ(InGraveyard(1, kSetFieldSpellId), 1) << "the set field card it replaced";
                    EXPECT_EQ(Hand(1), 0);
                    EXPECT_TRUE(Empty(0, kPileField));
                    EXPECT_EQ(InGraveyard(0, kFieldSpellId), 1)
                        << "1126, negated, still sends the other side's face-up "
                           "field card as it is played";
                    EXPECT_EQ(Atk(1, 1), 1000) << "1126 gives nothing this turn";
                    EXPECT_EQ(Def(1, 1), 1000);
                },
                After::Graveyard, 1),
            [](Later when) {
                if (when != Later::EndOfTurn)
                    return;
                EXPECT_EQ(Atk(1, 1), 1500) << "1126 gives again";
                EXPECT_EQ(Def(1, 1), 600);
            }),

    // ------------------------------------------------ 1134 and 1135: the field zone is among their targets
    R6SentAway("its player's set spell sent: the opponent's set field spell goes", 1134,
               "It answers your opponent sending one of your spell cards from the field to the "
               "graveyard (a monster card standing in your spell and trap zones as an equip counts as a "
               "spell card). It does not answer what a card used in answer to another card does. Sends "
               "the target card of the spell and trap zones or the field zones to the graveyard",
               kPlainSpell, kPileField,
               [](EffectScenario&, const ScenarioResult&) {
                   EXPECT_FALSE(Occupied(1, kPileField));
                   EXPECT_EQ(InGraveyard(1, kSetFieldSpellId), 1) << "1134's target";
               }),
    R6SentAway("its player's set trap sent: the opponent's equip spell goes, its monster loses the bonus", 1135,
               "It answers your opponent sending one of your trap cards from the field to the "
               "graveyard, unless the same effect follows the send with something more (as {1545} "
               "returning to the deck). It does not answer what a card used in answer to another card "
               "does. Sends the target card of the spell and trap zones or the field zones to the "
               "graveyard",
               kPlainTrap, 9,
               [](EffectScenario&, const ScenarioResult&) {
                   EXPECT_EQ(InGraveyard(1, kEquipSpellId), 1) << "1135's target";
                   EXPECT_FALSE(Occupied(1, 9));
                   ExpectBystanderStats(1, kAttackerId, kR6AttackerAtk, kR6AttackerDef, -300);
               }),
    R6SentAway(
        "its player's spell sent: 1135 is not asked", 1135,
        "It answers your opponent sending one of your trap cards from the field to the graveyard, unless the same "
        "effect follows the send with something more (as {1545} returning to the deck).", kPlainSpell, 9,
        [](EffectScenario&, const ScenarioResult&) {
            EXPECT_EQ(IdAt(0, kPileSpell), 1135) << "still set";
            EXPECT_FALSE(FaceUp(0, kPileSpell));
        },
        After::Monster),

    // ------------------------------------------------ 1147: five monsters counted, three returned at most
    {"four fit, three come back; the bystander's normal monster counts",
     1147,
     "Usable only with five or more monsters in your graveyard. Returns up to three chosen monsters with 1500 or less "
     "ATK and no effect from your graveyard to your hand.",
     Use::SetTrap,
     [](ScenarioSetup& b) {
         b.Monster(kR6Normal, {.atk = 1200, .def = 1000});
         WithDataCard(b, 1240);
         for (uint16_t id : {kPlain, kPlain2, kR6Normal, static_cast<uint16_t>(1240)})
             b.Put(InPile(0, kPileGraveyard, id));
     },
     {.popupAnswers = {1, 1, 1}, .picks = {{0, 1, 2, 3}}},
     [](EffectScenario&, const ScenarioResult&) {
         EXPECT_EQ(Hand(0), 3) << "three at most";
         EXPECT_EQ(InHand(0, 1240), 0) << "a monster with an effect stays";
         EXPECT_EQ(InGraveyard(0, kPlain) + InGraveyard(0, kPlain2) + InGraveyard(0, kR6Normal) +
                       InGraveyard(0, kGraveyardId),
                   1);
     }},
    R6NotOffered(
        "four monsters and a spell: not offered", 1147, "Usable only with five or more monsters in your graveyard.",
        [](ScenarioSetup& b) {
            WithDataCard(b, 1147).Put(SetAt(0, kPileSpell, 1147));
            for (uint16_t id : {kPlain, kPlain2, kPlainSpell, kPlain3})
                b.Put(InPile(0, kPileGraveyard, id));
        },
        kPileSpell),

    // ------------------------------------------------ 1140: damage by an effect, copies in the graveyard
    R6Event(
        "500 effect damage, two copies in the graveyard: 2000 gained", 1140,
        "It answers damage dealt to you, in battle or by an effect, unless the same effect "
        "follows the damage with something more (as {346}'s damage to its user). It does not "
        "answer what a card used in answer to another card does. Gain 1000 life points, and 500 "
        "more for each copy of this card in your graveyard.",
        [](ScenarioSetup& b) {
            R6AnswerSet(b, 1140);
            b.Put(InPile(0, kPileGraveyard, 1140)).Put(InPile(0, kPileGraveyard, 1140));
        },
        {.popupAnswers = {1, 1, 1}, .pointer = PointAt(0, kPileSpell)},
        [](EffectScenario& s) {
            return s.Run([] {
                DuelAct::DealEffectDamage(0, 500);
                return 1;
            });
        },
        [](EffectScenario&, const ScenarioResult&) {
            EXPECT_EQ(Life(0), kStartLifePoints - 500 + 2000);
            EXPECT_EQ(InGraveyard(0, 1140), 3);
            EXPECT_EQ(ZonesHolding(0, 1140), 0);
        },
        After::Monster),

    // ------------------------------------------------ 1214: the attack stopped, its ATK dealt to its player
    R6AnswersTheirAttack("the opponent's 2000 ATK attack stopped: they take 2000", 1214,
                         "It answers your opponent's attack. Stops the attack, and the attacking player takes damage "
                         "equal to the attacking monster's ATK.",
                         [](EffectScenario&, const ScenarioResult&) {
                             EXPECT_EQ(Life(1), kStartLifePoints - 2000);
                             EXPECT_EQ(Life(0), kStartLifePoints);
                             EXPECT_EQ(IdAt(0, 0), kPlain) << "the attack stopped";
                             EXPECT_EQ(IdAt(1, 0), kR6Big);
                         }),

    // ------------------------------------------------ 1180: no spell from the hand
    {"its player's own spell in hand is not offered",
     1180,
     "While it stays face up, no player can use a spell card from their hand",
     Use::Hand,
     [](ScenarioSetup& b) { b.Put(InPile(0, kPileHand, kPlainSpell)); },
     {},
     [](EffectScenario& s, const ScenarioResult&) {
         EXPECT_EQ(MenuOffer(s.Index(kPlainSpell), kPileHand) & kOfferActivate, 0) << "offered";
     },
     After::Stays},

    // ------------------------------------------------ 1244: only while it stays
    {"the target's ATK comes back when it is destroyed",
     1244,
     "While this card stays, the target face-up monster of your opponent loses 700 ATK",
     Use::Hand,
     [](ScenarioSetup& b) { b.Put(MonsterAt(1, 0, kPlain2)); },
     {.pointer = Cycle(PointAt(1, 0))},
     [](EffectScenario& s, const ScenarioResult&) {
         EXPECT_EQ(Atk(1, 0), 800);
         EXPECT_EQ(Def(1, 0), 1200);
         R6DestroyedOnTheField(s, 1244);
         EXPECT_EQ(Atk(1, 0), 1500) << "it left: the loss ends";
     },
     After::Monster},

    // ------------------------------------------------ 1145: the type lasts only while it stays
    {"it leaves: every monster has its own type again",
     1145,
     "Name a monster type: every monster on the field is of that type while it stays",
     Use::SetTrap,
     [](ScenarioSetup& b) { b.Put(MonsterAt(0, 1, kPlain)).Put(MonsterAt(1, 0, kPlain2)); },
     {.popupAnswers = {5, 5}},
     [](EffectScenario& s, const ScenarioResult&) {
         const int named = Duel().ZoneCardType(0, 1);
         EXPECT_NE(named, 1) << "the type changed";
         EXPECT_EQ(Duel().ZoneCardType(1, BystanderZone(1, kTokenId)), named) << "the monster that is no card too";
         EXPECT_EQ(InGraveyard(1, kEquipSpellId), 1) << "324 equips only its old type";
         EXPECT_TRUE(Empty(1, kPileSpell + 4));
         ExpectBystanderStats(1, kAttackerId, kR6AttackerAtk, kR6AttackerDef, -300);
         R6DestroyedOnTheField(s, 1145);
         EXPECT_EQ(Duel().ZoneCardType(0, 1), 1) << "its own type again";
         EXPECT_EQ(Duel().ZoneCardType(1, 0), 1);
     },
     After::Monster},

    // ------------------------------------------------ 1178: a face-down twin is no face-up monster
    {"a twin face down: neither gains",
     1178,
     "While it stays face up, a monster that shares its name with another face-up monster gains 500 ATK and DEF.",
     Use::SetTrap,
     [](ScenarioSetup& b) { b.Put(MonsterAt(0, 1, kPlain)).Put(MonsterAt(1, 1, kPlain, false, true)); },
     {},
     [](EffectScenario&, const ScenarioResult&) {
         EXPECT_EQ(Atk(0, 1), 1000) << "its twin is face down";
         EXPECT_EQ(Def(0, 1), 1000);
         EXPECT_FALSE(FaceUp(1, 1));
     },
     After::Stays},

    // ------------------------------------------------ 1152: the turn player, whoever it is
    R6Later({"shown in each player's own turn",
             1152,
             "While it stays face up, the turn player plays with their hand shown.",
             Use::SetTrap,
             {},
             {},
             [](EffectScenario&, const ScenarioResult&) { R6ExpectHandShownOf(0); },
             After::Stays},
            [](Later when) {
                if (when != Later::EndOfTurn)
                    R6ExpectHandShownOf(when == Later::NextTurn ? 1 : 0);
            }),

    // ------------------------------------------------ 1230: no monster, the opponent's too
    Leaving(kR6BattleBystanders, kR6ComputerPicksItsBattles,
            R6Event(
                "the opponent's battle phase: no attack", 1230, "While it stays face up, no monster can attack",
                [](ScenarioSetup& b) {
                    WithDataCard(b, 1230).Put({.place = kPileSpell, .id = 1230});
                    b.Monster(kR6Big, {.atk = 2000, .def = 1000});
                    b.Put(MonsterAt(1, 0, kR6Big)).Turn(1, 3);
                },
                {}, R6TheirBattle,
                [](EffectScenario&, const ScenarioResult& r) {
                    EXPECT_FALSE(Logged(r, CmdAttackMonster)) << "an attack";
                    EXPECT_EQ(Life(0), kStartLifePoints) << "no direct attack";
                },
                After::Stays, 1)),

    // ------------------------------------------------ 1149: every monster of the field, the bystanders too
    R6Event(
        "its monster returned: every monster goes back, and each player sets what they can", 1149,
        "It answers your opponent returning one of your monsters from the field to the hand. It "
        "does not answer what a card used in answer to another card does. Returns every monster "
        "on the field to its owner's hand; then each player "
        "who got monsters back shows their hand and sets from it a level 4 or lower monster for "
        "each of them, as far as they can.",
        [](ScenarioSetup& b) {
            R6AnswerSet(b, 1149);
            b.Put(MonsterAt(0, 0, kPlain2));
        },
        {.popupAnswers = {1, 1, 1, 1, 1, 1}, .pointer = Cycle({PointAt(0, kPileSpell).front(), OnHand(0, 0)})},
        R6TheyReturnIt,
        [](EffectScenario&, const ScenarioResult&) {
            // Side 0 got back 277 (level 5) and 40 and holds kPlain2, returned by the event: it sets two.
            EXPECT_EQ(MonstersOf(0), 2);
            EXPECT_EQ(ZonesHolding(0, kPlain2) + ZonesHolding(0, kFaceDownId), 2);
            EXPECT_EQ(Hand(0), 1);
            EXPECT_EQ(InHand(0, kEquipHolderId), 1) << "level 5: it stays in the hand";
            EXPECT_EQ(InGraveyard(0, kEquipMonsterId), 1) << "71 leaves with its monster";
            EXPECT_TRUE(Empty(0, kPileSpell + 4));
            // Side 1 got back kPlain, 226 and 449 and sets them all; the monster that is no card is gone.
            EXPECT_EQ(MonstersOf(1), 3);
            EXPECT_EQ(ZonesHolding(1, kPlain) + ZonesHolding(1, kAttackerId) + ZonesHolding(1, kDefenderId), 3);
            EXPECT_EQ(Hand(1), 0);
            EXPECT_EQ(ZoneOf(1, kTokenId), -1);
            EXPECT_EQ(InGraveyard(1, kEquipSpellId), 1) << "324 leaves with its monster";
            EXPECT_TRUE(Empty(1, kPileSpell + 4));
            for (int side = 0; side < 2; ++side)
                for (int zone = 0; zone <= 4; ++zone)
                    if (Occupied(side, zone)) {
                        EXPECT_FALSE(FaceUp(side, zone)) << "set";
                        EXPECT_TRUE(Defence(side, zone));
                    }
        },
        After::Graveyard, 1),

    // ------------------------------------------------ 1163: every monster of the field into the decks
    {"every monster into the decks, the bystanders too",
     1163,
     "Every monster on the field returns to its owner's deck, which is shuffled; then each player turns over cards "
     "from the top of their deck until they have turned over as many monsters as they got back: those of level 4 or "
     "lower are special summoned face down in defence position (then shuffled among their zones), the other cards go "
     "to the graveyard.",
     Use::Flip,
     [](ScenarioSetup& b) { b.Put(MonsterAt(1, 0, kPlain3)); },
     {.popupAnswers = {1, 1, 1, 1, 1, 1}},
     [](EffectScenario&, const ScenarioResult&) {
         // Side 0 got back 1163, 277 and 40; side 1 kPlain3, 226 and 449 (the monster that is no card is
         // gone). The seed's shuffles turn over 1163, 38 and 277 for side 0, 26, kPlain3 and 38 for side 1.
         EXPECT_EQ(MonstersOf(0), 2);
         EXPECT_EQ(ZonesHolding(0, 1163) + ZonesHolding(0, 38), 2);
         EXPECT_EQ(InGraveyard(0, kEquipHolderId), 1) << "level 5: to the graveyard";
         EXPECT_EQ(InGraveyard(0, kEquipMonsterId), 1) << "71 leaves with its monster";
         EXPECT_EQ(InDeck(0, kFaceDownId), 1);
         EXPECT_EQ(Deck(0), 3);
         EXPECT_EQ(MonstersOf(1), 3);
         EXPECT_EQ(ZonesHolding(1, 26) + ZonesHolding(1, kPlain3) + ZonesHolding(1, 38), 3);
         EXPECT_EQ(InGraveyard(1, kEquipSpellId), 1) << "324 leaves with its monster";
         EXPECT_EQ(InDeck(1, kAttackerId) + InDeck(1, kDefenderId) + InDeck(1, 37), 3);
         EXPECT_EQ(Deck(1), 3);
         EXPECT_EQ(ZoneOf(1, kTokenId), -1) << "the monster that is no card is gone";
         // The words say "special summoned"; every one comes face down in defence position.
         for (int side = 0; side < 2; ++side)
             for (int zone = 0; zone <= 4; ++zone)
                 if (Occupied(side, zone)) {
                     EXPECT_FALSE(FaceUp(side, zone)) << side << " " << zone;
                     EXPECT_TRUE(Defence(side, zone)) << side << " " << zone;
                 }
     },
     After::Monster,
     nullptr,
     1},

    // ------------------------------------------------ 1157: a face-down monster that is no flip monster
    {"a face-down monster with no flip effect: banished alone, the decks keep their order",
     1157,
     "Shows and banishes the target face-down monster; a flip monster's copies in both decks are banished too, each "
     "player is shown the other's deck, and both decks are shuffled.",
     Use::Hand,
     [](ScenarioSetup& b) { b.Put(MonsterAt(1, 0, kPlain, false, true)).Put(InPile(1, kPileDeck, kPlain)); },
     {.pointer = Cycle(PointAt(1, 0))},
     [](EffectScenario&, const ScenarioResult&) {
         EXPECT_TRUE(Empty(1, 0));
         EXPECT_EQ(InBanished(1, kPlain), 1);
         EXPECT_EQ(InDeck(1, kPlain), 1) << "a copy of a monster with no flip effect stays";
         EXPECT_EQ(TopOfDeck(1), kPlain);
     }},

    // ------------------------------------------------ 1110, 1117, 1119, 1120, 1123: in battle only
    R6NotInBattle(1110, "Rain"),
    R6NotInBattle(1117, "Sun"),
    R6NotInBattle(1119, "Soil"),
    R6NotInBattle(1120, "Gale"),
    R6NotInBattle(1123, "Moon"),

    // ------------------------------------------------ 1114, 1115: "you may", and the shuffle
    R6CopyDeclined(1114, 1, -500),
    R6CopyDeclined(1115, 0, 1000),

    // ------------------------------------------------ 1116: flipped by an attack that destroys it
    R6AttackedFaceDown(
        "flipped and destroyed by the same attack: nobody summons", 1116,
        "If its flip effect acted while it stayed on the field, each player special summons a monster of their "
        "choice from their graveyard, face up in attack position or face down in defence position as they choose, "
        "when it later goes from the field to the graveyard.",
        [](ScenarioSetup& b) { b.Put(InPile(0, kPileGraveyard, kPlain2)).Put(InPile(1, kPileGraveyard, kPlain3)); },
        {.popupAnswers = {1, 1, 1, 1}, .picks = {{0}, {0}}},
        [](EffectScenario&, const ScenarioResult&) {
            EXPECT_EQ(InGraveyard(0, 1116), 1) << "destroyed by the attack";
            EXPECT_TRUE(Empty(0, 0));
            EXPECT_EQ(InGraveyard(0, kPlain2), 1) << "nothing summoned";
            EXPECT_EQ(InGraveyard(1, kPlain3), 1);
        }),

    // ------------------------------------------------ 1240 and 1122: set is no normal summon face up
    R6SetNothingAdded(1240, 746,
                      "When it is normal summoned or flip summoned, you may add {746} from your deck to your hand; "
                      "then your deck is shuffled."),
    R6SetNothingAdded(1122, 669,
                      "When it is normal summoned or flip summoned, you may add a spell card that ritual summons a "
                      "monster from your deck to your hand; then your deck is shuffled."),

    // ------------------------------------------------ 1241: destroyed by an effect, not only in battle
    [] {
        Row r = R6Event(
            "destroyed by an effect: 1240 comes back", 1241,
            "When it is destroyed (an effect that sends it from the field to the graveyard destroys it too), you may "
            "special summon {746} or {1240} from your graveyard face up, in the position you choose.",
            [](ScenarioSetup& b) {
                WithDataCard(b, 1240).Put(InPile(0, kPileGraveyard, 1240));
                b.Put(MonsterAt(0, 0, 1241)).Put(MonsterAt(1, 0, kPlain));
            },
            {.popupAnswers = {1, 1, 1, 1}, .picks = {{0}}}, R6DestroyedByEffect,
            [](EffectScenario&, const ScenarioResult&) {
                EXPECT_EQ(InGraveyard(0, 1241), 1);
                EXPECT_EQ(IdAt(0, 0), 1240) << "1240 comes back";
                // Asked the position, the player answers defence.
                EXPECT_TRUE(FaceUp(0, 0));
                EXPECT_TRUE(Defence(0, 0));
                EXPECT_EQ(InGraveyard(0, 1240), 0);
            },
            After::Monster);
        r.monsterEvent = true;
        return r;
    }(),

    // ------------------------------------------------ 1170: whose spell and trap zones
    R6AttackFlips1170("its own player's zones full: it is destroyed, no battle damage",
                      "Moves this monster into one of your spell and trap zones and equips it to the attacking "
                      "monster (with none of yours free, this monster is destroyed instead); no battle damage.",
                      0,
                      [](EffectScenario&, const ScenarioResult&) {
                          EXPECT_EQ(InGraveyard(0, 1170), 1) << "destroyed instead";
                          EXPECT_TRUE(Empty(0, 0));
                          EXPECT_EQ(Atk(1, 0), 2000);
                          EXPECT_EQ(Life(0), kStartLifePoints);
                          EXPECT_EQ(Life(1), kStartLifePoints);
                      }),
    // The zone it moves into is its own player's, not the attacker's side's.
    R6Later(R6AttackFlips1170(
                "the attacker's side full: it moves into its own player's zone",
                "Moves this monster into one of your spell and trap zones and equips it to the attacking monster "
                "(with none of yours free, this monster is destroyed instead); no battle damage. In each of your "
                "opponent's standby phases, you gain life points equal to half the ATK of the monster it equips.",
                1,
                [](EffectScenario&, const ScenarioResult&) {
                    EXPECT_TRUE(Empty(0, 0));
                    EXPECT_EQ(IdAt(0, kPileSpell), 1170) << "its own player's zone";
                    EXPECT_EQ(Duel().FindLinkingZone(0, kPileSpell), ZoneKey(1, 0)) << "equipped to the attacker";
                    EXPECT_EQ(Life(0), kStartLifePoints);
                    EXPECT_EQ(Life(1), kStartLifePoints);
                }),
            [](Later when) {
                if (when == Later::YourNextTurn)
                    EXPECT_EQ(Life(0), kStartLifePoints + 1000) << "the opponent's standby phase: half of 2000";
            }),

    // ------------------------------------------------ conditions at their edges
    R6Later(R6NotOffered(
                "the opponent's hand empty: not offered", 1205,
                "Usable only while each player has a card in hand besides this card.",
                [](ScenarioSetup& b) {
                    WithDataCard(b, 1205).Put(InPile(0, kPileHand, 1205)).Put(InPile(0, kPileHand, kPlain));
                },
                kPileHand),
            [](Later when) {
                if (when != Later::NextTurn)
                    return;
                // Read as its player's main phase would offer it, as the board watch reads offers.
                const uint16_t turn = Duel().turnState;
                Duel().turnState = 2 << 1;
                EXPECT_NE(MenuOffer(CardIndexFromId(1205), kPileHand) & kOfferActivate, 0)
                    << "the opponent drew a card: offered again";
                Duel().turnState = turn;
            }),
    R6NotOffered(
        "its own 34 face down: not offered", 1211, "Usable only while you have a face-up {34} or {1210}.",
        [](ScenarioSetup& b) {
            WithDataCard(b, 1211).Put(InPile(0, kPileHand, 1211));
            WithDataCard(b, 34).Put(MonsterAt(0, 0, 34, false, true)).Put(MonsterAt(1, 0, kPlain));
        },
        kPileHand),
    R6NotOffered(
        "main phase 2: not offered", 1220, "Usable only in your main phase 1.",
        [](ScenarioSetup& b) {
            WithDataCard(b, 1220).Put(InPile(0, kPileHand, 1220)).Put(MonsterAt(1, 0, kPlain)).Turn(0, 4);
        },
        kPileHand),
    R6NotOffered(
        "exactly 800 life points: not offered", 1160, "Usable only while you have more than 800 life points.",
        [](ScenarioSetup& b) {
            WithDataCard(b, 1160).Put(InPile(0, kPileHand, 1160)).Put(InPile(0, kPileGraveyard, kPlain2));
            b.Life(0, 800);
        },
        kPileHand),
    // The words put the 500 life points on its effect in the opponent's standby phase; playing it,
    // which costs nothing, asks for them too.
    R6NotOffered(
        "exactly 500 life points: it cannot even be played", 1161,
        "Use it in your main phase; it stays on the field. ... Its effect is usable only in your opponent's "
        "standby phase, while you have more than 500 life points and your opponent holds a card.",
        [](ScenarioSetup& b) {
            WithDataCard(b, 1161).Put(InPile(0, kPileHand, 1161)).Put(InPile(1, kPileHand, kPlain3));
            b.Life(0, 500);
        },
        kPileHand),

    // ------------------------------------------------ 1232: the monsters that are no cards, never tributes
    Leaving(
        kFaceDown | kEquipMonster,
        "the row reads whether its own monsters that are no cards can be tributed: "
        "another monster of its player would be a tribute",
        Row{"57 sent: a 1921 in each free zone, none of them a tribute",
            1232,
            "Send your own face-up {57} or {1901} to the graveyard: special summons a {1921} in face-up defence "
            "position into each of your free monster zones. The {1921} cannot be tributed for a normal summon or "
            "set, though a ritual summon may tribute them.",
            Use::Hand,
            [](ScenarioSetup& b) {
                WithDataCard(b, 57).Put(MonsterAt(0, 0, 57));
                WithDataCard(b, 1921);
                b.Monster(kR6Five, {.atk = 2500, .def = 1000, .level = 5}).Put(InPile(0, kPileHand, kR6Five));
            },
            {.popupAnswers = {1, 1, 1}, .pointer = Cycle(PointAt(0, 0))},
            [](EffectScenario& s, const ScenarioResult&) {
                EXPECT_EQ(InGraveyard(0, 57), 1);
                EXPECT_EQ(ZonesHolding(0, 1921), 5) << "every free zone, the one 57 left too";
                for (int zone = 0; zone <= 4; ++zone) {
                    EXPECT_TRUE(FaceUp(0, zone)) << zone;
                    EXPECT_TRUE(Defence(0, zone)) << "in defence, unasked: " << zone;
                }
                EXPECT_EQ(ActionChoice::HandCardBits(s.Index(kR6Five), 0, 0) & kOfferNormalSummonBit, 0)
                    << "a 1921 taken as a tribute";
                // One destroyed leaves no card in the graveyard.
                const int graveyard = Graveyard(0);
                const ScenarioResult gone = s.Run([] {
                    DuelAct::DestroyZoneCard(0, 1, 1, 0);
                    return 1;
                });
                ASSERT_TRUE(gone.settled) << gone.dump;
                EXPECT_TRUE(Empty(0, 1));
                EXPECT_EQ(Graveyard(0), graveyard) << "no card in the graveyard";
            }}),

    // ------------------------------------------------ 1125, 1126, 1128: the DEF at its floor
    R6FieldSpellFloor(1125, "Flame"),
    R6FieldSpellFloor(1126, "Soil"),
    R6FieldSpellFloor(1128, "Gale"),

    // ------------------------------------------------ 1159: a free zone on each side
    R6NotOffered(
        "the opponent's monster zones full: not offered", 1159,
        "Usable only while each player has a monster in their graveyard to summon and a free monster zone.",
        [](ScenarioSetup& b) {
            WithDataCard(b, 1159).Put(InPile(0, kPileHand, 1159));
            b.Put(MonsterAt(1, 0, kPlain)).Put(MonsterAt(1, 1, kPlain2));
            b.Put(InPile(0, kPileGraveyard, kPlain3)).Put(InPile(1, kPileGraveyard, kPlain3));
        },
        kPileHand),

    // ------------------------------------------------ 1213: in its place
    {"the opponent's monster in defence: its player's monster takes its zone",
     1213,
     "Sends the target monster of your opponent to the graveyard and gives them your target monster in its place.",
     Use::Hand,
     [](ScenarioSetup& b) { b.Put(MonsterAt(1, 0, kPlain3, true, true)).Put(MonsterAt(0, 1, kPlain)); },
     {.pointer = Cycle({PointAt(1, 0).front(), PointAt(0, 1).front()})},
     [](EffectScenario&, const ScenarioResult&) {
         EXPECT_EQ(InGraveyard(1, kPlain3), 1);
         EXPECT_TRUE(Empty(0, 1));
         EXPECT_EQ(IdAt(1, 0), kPlain) << "in its place";
         EXPECT_TRUE(FaceUp(1, 0));
         EXPECT_FALSE(Defence(1, 0)) << "in the position it had";
     }},

    // ------------------------------------------------ 1242: not from the hand
    // Its effect equips it from the graveyard: the menu does not offer it from the hand, and it stays there.
    R6Later(R6NotOffered("in the hand with a face-up monster to equip: not offered", 1242,
                         "It is not used from your hand or the field.",
                         [](ScenarioSetup& b) {
                             WithDataCard(b, 1242).Put(InPile(0, kPileHand, 1242)).Put(MonsterAt(1, 0, kPlain));
                         },
                         kPileHand),
            [](Later when) { EXPECT_EQ(InHand(0, 1242), 1) << "it stays in the hand: " << NameOf(when); }),

    // ------------------------------------------------ 1243: the attack turned on the attacker's own side
    R6AttackedFaceDown(
        "the attack turned on another monster of the attacker's side", 1243,
        "It acts when an attack turns it face up. The attacking monster attacks the target monster of your opponent, "
        "another of its own side, instead.",
        [](ScenarioSetup& b) { b.Put(MonsterAt(1, 1, kPlain, true, true)); },
        {.popupAnswers = {1, 1, 1}, .pointer = Cycle(PointAt(1, 1))},
        [](EffectScenario&, const ScenarioResult&) {
            EXPECT_EQ(IdAt(0, 0), 1243);
            EXPECT_TRUE(FaceUp(0, 0)) << "turned face up, not attacked";
            EXPECT_TRUE(Empty(1, 1)) << "the attack on its own side's 1000 DEF";
            EXPECT_EQ(InGraveyard(1, kPlain), 1);
            EXPECT_EQ(IdAt(1, 0), kR6Big);
            EXPECT_EQ(Life(0), kStartLifePoints);
            EXPECT_EQ(Life(1), kStartLifePoints) << "no battle damage against a defending monster";
        }),

    // ------------------------------------------------ 1244: the opponent's monster cannot attack
    Leaving(kR6BattleBystanders, kR6ComputerPicksItsBattles,
            R6Event(
                "the opponent's only attacker held: no attack", 1244, kR6Words1244,
                [](ScenarioSetup& b) {
                    b.Monster(kR6Big, {.atk = 2000, .def = 1000});
                    R6HoldTheirMonster(b, kR6Big);
                },
                {.pointer = Cycle(PointAt(1, 0))}, R6HeldThenTheirBattle,
                [](EffectScenario&, const ScenarioResult& r) {
                    EXPECT_EQ(Atk(1, 0), 1300);
                    EXPECT_FALSE(Logged(r, CmdAttackMonster)) << "an attack";
                    EXPECT_EQ(Life(0), kStartLifePoints) << "no direct attack";
                    EXPECT_FALSE(Defence(1, 0));
                },
                After::Stays, 1)),

    // ------------------------------------------------ 1142: two discards of one effect
    [] {
        Row r = R6Event(
            "968 discards two: the opponent discards two", 1142,
            "While it stays face up, each later time a card of your hand is discarded, by an effect or to keep to "
            "the hand limit at the end of the turn, your opponent discards a card, and one more for each further "
            "such discard before it takes effect.",
            [](ScenarioSetup& b) {
                WithDataCard(b, 1142).Put({.side = 0, .place = 6, .id = 1142});
                WithDataCard(b, 968).Put(InPile(0, kPileHand, 968));
                for (int i = 0; i < 3; ++i)
                    b.Put(InPile(1, kPileHand, kPlain2)).Put(InPile(0, kPileDeck, kPlain));
            },
            {.popupAnswers = {1, 1, 1}, .discard = OnHand(0, 0)},
            [](EffectScenario& s) { return s.Activate({.side = 0, .place = kPileHand}, 3000); },
            [](EffectScenario&, const ScenarioResult&) {
                EXPECT_EQ(InGraveyard(0, 968), 1);
                EXPECT_EQ(Hand(0), 1) << "three drawn, two discarded";
                EXPECT_EQ(InGraveyard(0, kPlain), 2);
                EXPECT_EQ(OwnDeck(0), 0);
                EXPECT_EQ(Hand(1), 1) << "the opponent discards two";
                EXPECT_EQ(InGraveyard(1, kPlain2), 2);
            },
            After::Stays, 1);
        return r;
    }(),

    // ------------------------------------------------ 1179: a direct attack of its player's monster
    Leaving(kAttacker | kDefender | kToken, "the row reads a direct attack: the opponent has no monster",
            R6Event(
                "a direct attack of 1000: 1000 gained", 1179,
                "It answers battle damage that your monster deals by a direct attack. Gain life points equal to "
                "that damage.",
                [](ScenarioSetup& b) { b.Put(SetAt(0, kPileSpell, 1179)).Put(MonsterAt(0, 0, kPlain)).Turn(0, 3); },
                {.popupAnswers = {1, 1, 1}, .pointer = R6AttackThenAnswer()},
                [](EffectScenario& s) { return BattlePhase(s, 0); },
                [](EffectScenario&, const ScenarioResult&) {
                    EXPECT_EQ(Life(1), kStartLifePoints - 1000);
                    EXPECT_EQ(Life(0), kStartLifePoints + 1000);
                },
                After::Graveyard, 1)),
    R6OwnAttackLeavesItSet("an attack on a monster: 1179 stays set", 1179,
                           "It answers battle damage that your monster deals by a direct attack."),

    // ------------------------------------------------ 1146: the named type on both sides, then its upkeep
    // The popup's fifth type is type 6.
    R6Later({"the named type cannot attack on either side; not kept, it is destroyed",
             1146,
             "Name a monster type: monsters of that type cannot attack while it stays; in your "
"standby phase, send one of your monsters to the graveyard to keep it, or it is "
"destroyed.",
             Use::SetTrap,
             [](ScenarioSetup& b) {
                 b.Monster(kR6NotKnight, {.type = 6});
                 b.Put(MonsterAt(0, 1, kR6NotKnight)).Put(MonsterAt(0, 2, kPlain)).Put(MonsterAt(1, 0, kR6NotKnight));
             },
             {.popupAnswers = {5, 5, 0, 0}},
             [](EffectScenario&, const ScenarioResult&) {
                 ASSERT_EQ(Duel().Slot(0, kPileSpell).value, 6) << "the type named";
                 const uint16_t turn = Duel().turnState;
                 ToPhase(3);
                 EXPECT_EQ(Duel().CanAttackFrom(1, 0, 1), 0) << "the opponent's monster of the named type";
                 EXPECT_EQ(Duel().CanAttackFrom(0, 1, 1), 0) << "its own player's monster of the named type";
                 EXPECT_NE(Duel().CanAttackFrom(0, 2, 1), 0) << "another type attacks";
                 EXPECT_NE(Duel().CanAttackFrom(1, BystanderZone(1, kAttackerId), 1), 0);
                 Duel().turnState = turn;
             },
             After::Stays},
            [](Later when) {
                if (when != Later::YourNextTurn)
                    return;
                EXPECT_EQ(ZonesHolding(0, 1146), 0) << "not kept: destroyed in its player's standby phase";
                EXPECT_EQ(InGraveyard(0, 1146), 1);
            }),

    // ------------------------------------------------ 1112: what an equip gives is added to the doubled ATK
    R6Later(
        {"303's 1000 added to the doubled ATK; the end phase takes it",
         1112,
         "Its ATK becomes twice its original ATK until the end of the turn, what other cards give it still added; in "
         "this turn's end phase it is destroyed.",
         Use::Monster,
         [](ScenarioSetup& b) {
             WithDataCard(b, 303).Put({.place = kPileSpell, .id = 303});
             b.Modifier({.side = 0, .zone = 0, .sourceSide = 0, .sourceZone = kPileSpell, .kind = 1});
         },
         {},
         [](EffectScenario& s, const ScenarioResult&) {
             EXPECT_EQ(Atk(0, 0), 2 * DataCard(1112).monster.atk + 1000);
             EXPECT_EQ(MenuOffer(s.Index(1112), 0) & kOfferActivate, 0) << "once in each turn";
         },
         After::Monster},
        [](Later when) {
            if (when != Later::EndOfTurn)
                return;
            EXPECT_TRUE(Empty(0, 0)) << "destroyed in the end phase";
            EXPECT_EQ(InGraveyard(0, 1112), 1);
            EXPECT_TRUE(Empty(0, kPileSpell)) << "303 leaves with its monster";
            EXPECT_EQ(InGraveyard(0, 303), 1);
        }),

    // ------------------------------------------------ 1136: the bystanders' continuous cards
    R6AnswersTheirEquip(
        "answers an equip: the continuous spell and trap of both sides negated", 1136,
        "Until the end of the turn, every face-up continuous card in the spell and trap zones is negated, and no "
        "equip card has any effect on its monster",
        [](EffectScenario&, const ScenarioResult&) {
            for (auto [side, id] : {std::pair{0, kContinuousSpellId}, std::pair{1, kContinuousTrapId}})
                EXPECT_NE(Duel().Slot(side, BystanderZone(side, id)).flags & kZoneSuppressed, 0u) << id;
            EXPECT_EQ(Duel().HandMustBeRevealed(1), 0) << "1152 negated: the turn player's hand is hidden";
            EXPECT_EQ(Duel().Slot(0, kPileField).flags & kZoneSuppressed, 0u) << "a field spell is not";
            ExpectBystanderStats(1, kAttackerId, kR6AttackerAtk, kR6AttackerDef, -300);
        },
        [](Later when) {
            if (when != Later::EndOfTurn)
                return;
            for (auto [side, id] : {std::pair{0, kContinuousSpellId}, std::pair{1, kContinuousTrapId}})
                EXPECT_EQ(Duel().Slot(side, BystanderZone(side, id)).flags & kZoneSuppressed, 0u) << id;
            ExpectBystanderStats(1, kAttackerId, kR6AttackerAtk, kR6AttackerDef, 0);
            const int holder = BystanderZone(1, kDefenderId);
            EXPECT_EQ(Atk(1, holder), DataCard(kDefenderId).monster.atk + 1000) << "303 gives";
        }),

    // ------------------------------------------------ 1141: not the draw phase's draw
    R6Event(
        "face up through both draw phases: nothing drawn for them", 1141,
        "While it stays face up, you draw two cards each time your opponent draws outside the draw phase.",
        [](ScenarioSetup& b) {
            WithDataCard(b, 1141).Put({.place = kPileSpell, .id = 1141});
            Decks(b);
        },
        {}, [](EffectScenario& s) { return s.Run([] { return 1; }, 10); },
        [](EffectScenario&, const ScenarioResult&) {}, After::Stays),

    // ------------------------------------------------ 1162: the name taken
    // The first name of the first list is 329's, the opponent's set field spell among the bystanders.
    {"the opponent's set field spell named: negated, it stays set",
     1162,
     "Name a card: while this card stays, the cards of that name are negated (a monster of "
"that name can neither attack nor change its battle position), and none of them can be "
"used, summoned or set from the hand; the copies already on the field as it takes effect "
"are not affected.",
     Use::Hand,
     [](ScenarioSetup& b) { b.Put(MonsterAt(1, 0, kPlain)); },
     {.popupAnswers = {1, 1, 1}, .picks = {{0}}},
     [](EffectScenario&, const ScenarioResult&) {
         uint16_t named = 0;
         const int zone = ZoneOf(0, 1162);
         ASSERT_GE(zone, static_cast<int>(kPileSpell));
         const FieldSlot& slot = Duel().Slot(0, zone);
         for (int i = 0; i < slot.modCount && i < kModifierCapacity; ++i)
             if ((slot.modKind[i] & 0xF) == 9)
                 named = slot.modSource[i];
         ASSERT_EQ(CardIdFromIndex(named), kSetFieldSpellId);
         EXPECT_EQ(Duel().IsNegatedByCard1162(named, -1), 1);
         EXPECT_EQ(Duel().IsNegatedByCard1162(CardIndexFromId(kFieldSpellId), -1), 0) << "another name";
         EXPECT_EQ(IdAt(1, kPileField), kSetFieldSpellId);
         EXPECT_FALSE(FaceUp(1, kPileField));
     },
     After::Stays,
     nullptr,
     1},

    // ------------------------------------------------ 1212: a monster set does not count
    R6Event(
        "a monster set first: still usable, 34 comes", 1212,
        "Usable only if you have not summoned a monster face up (by a normal or flip summon) or special summoned one "
        "this turn; a monster set does not count. Pay half your life points: special summon the first {34}, {2034} or "
        "{1210} from the top of your deck face up, in the position you choose; then your deck is shuffled; no more "
        "summons this turn.",
        [](ScenarioSetup& b) {
            b.Put(InPile(0, kPileDeck, kPlain2));
            WithDataCard(b, 34).Put(InPile(0, kPileDeck, 34));
            WithDataCard(b, 1212).Put(InPile(0, kPileHand, kPlain)).Put(InPile(0, kPileHand, 1212));
        },
        {.popupAnswers = {1, 1, 1}},
        [](EffectScenario& s) {
            const ScenarioResult set = R6SetFromHand(s);
            EXPECT_TRUE(set.settled) << set.dump;
            EXPECT_FALSE(FaceUp(0, 0)) << "set";
            return s.Activate({.side = 0, .place = kPileHand}, 3000);
        },
        [](EffectScenario&, const ScenarioResult&) {
            EXPECT_EQ(Life(0), kStartLifePoints / 2);
            EXPECT_EQ(ZonesHolding(0, 34), 1);
            // Asked the position, the player answers defence; the deck is then shuffled.
            EXPECT_TRUE(FaceUp(0, ZoneOf(0, 34)));
            EXPECT_TRUE(Defence(0, ZoneOf(0, 34)));
            EXPECT_NE(R6DeckOrder(0), R6DeckLess({kPlain2, 34}, 34)) << "the deck is shuffled";
            EXPECT_EQ(InDeck(0, 34), 0);
            EXPECT_EQ(IdAt(0, 0), kPlain);
            EXPECT_EQ(Hand(0), 0);
            EXPECT_EQ(InGraveyard(0, 1212), 1);
        },
        After::Monster),

    // ------------------------------------------------ 1182: the Knight goes at the end though 1182 went first
    R6Event(
        "the equipped monster loses to a Knight: the Knight goes when the battle phase ends", 1182,
        "A Knight monster that fights the equipped monster is destroyed at the end of the battle phase, even if "
        "this card has left the field by then.",
        [](ScenarioSetup& b) {
            WithDataCard(b, 1182).Put({.place = kPileSpell, .id = 1182});
            b.Monster(kR6NotKnight, {.atk = 1000, .def = 2000, .type = TypeNamed("Husk")});
            b.Put(MonsterAt(0, 0, kR6NotKnight)).Put(MonsterAt(1, 0, kPlain3)).Turn(0, 3);
            b.Modifier({.side = 0, .zone = 0, .sourceSide = 0, .sourceZone = kPileSpell, .kind = 1});
        },
        {.pointer = OneAttack(0, 0, 0)}, [](EffectScenario& s) { return BattlePhase(s, 0); },
        [](EffectScenario&, const ScenarioResult&) {
            EXPECT_EQ(Life(0), kStartLifePoints - (300 - FieldSpellGain(kR6NotKnight)))
                << "1700 and the field spell's gain against 2000";
            EXPECT_EQ(InGraveyard(0, kR6NotKnight), 1);
            EXPECT_EQ(InGraveyard(0, 1182), 1) << "it leaves with its monster";
            EXPECT_TRUE(Empty(0, 0));
            EXPECT_TRUE(Empty(1, 0)) << "the Knight destroyed as the battle phase ends";
            EXPECT_EQ(InGraveyard(1, kPlain3), 1);
        },
        After::Monster),

    // ------------------------------------------------ 1180: the opponent's spell of the hand too
    R6Event(
        "the opponent's spell from the hand is refused", 1180,
        "While it stays face up, no player can use a spell card from their hand",
        [](ScenarioSetup& b) {
            WithDataCard(b, 1180).Put({.place = kPileSpell, .id = 1180});
            b.Put(InPile(1, kPileHand, kPlainSpell)).Turn(1, 2);
        },
        {},
        [](EffectScenario& s) {
            const ScenarioResult r = s.Activate({.side = 1, .place = kPileHand}, 3000);
            EXPECT_FALSE(r.legal) << "the opponent's spell is used";
            return r;
        },
        [](EffectScenario&, const ScenarioResult&) { EXPECT_EQ(InHand(1, kPlainSpell), 1); }, After::Stays),

    // ------------------------------------------------ 1139: the player's own equip trap answered
    Leaving(kR6BattleBystanders, kR6ComputerPicksItsBattles,
            R6Event(
                "650 answered: every equip trap negated", 1139,
                "It answers the activation of an equip trap. Until the end of the turn, every face-up equip trap "
                "is negated.",
                [](ScenarioSetup& b) {
                    WithDataCard(b, 650).Put(SetAt(0, 6, 650));
                    b.Monster(kR6Big, {.atk = 2000, .def = 1000});
                    b.Put(SetAt(0, kPileSpell, 1139)).Put(MonsterAt(0, 0, kPlain2)).Put(MonsterAt(1, 0, kR6Big));
                    b.Turn(1, 3);
                },
                {.popupAnswers = {1, 1, 1, 1, 1, 1, 1, 1},
                 .pointer = Cycle({PointAt(0, 6).front(), PointAt(0, 0).front(), PointAt(0, kPileSpell).front()})},
                R6TheirBattle,
                // 650 used against the attack (equip chosen), 1139 chained to it.
                [](EffectScenario& s, const ScenarioResult&) {
                    EXPECT_EQ(s.Answers().asked.size(), 4u) << "650's window and question, then 1139's";
                    EXPECT_EQ(InGraveyard(0, 650), 1) << "negated, it equips nothing and goes";
                    EXPECT_EQ(IdAt(1, 0), kR6Big);
                    EXPECT_FALSE(Defence(1, 0)) << "negated, it does not turn the attacker";
                    EXPECT_EQ(InGraveyard(0, kPlain2), 1) << "the attack goes on: 1500 against 2000";
                    EXPECT_TRUE(Empty(0, 0));
                    EXPECT_TRUE(Empty(0, 6));
                    EXPECT_EQ(Life(0), kStartLifePoints - 500);
                },
                After::Graveyard, 1)),

    // ------------------------------------------------ 1159 and 1116: how the monsters arrive
    {"each side's monster arrives",
     1159,
     "Usable only while each player has a monster in their graveyard to summon and a free monster zone. Each player "
     "special summons the monster they chose from their graveyard, face down in defence position.",
     Use::Hand,
     [](ScenarioSetup& b) { b.Put(InPile(0, kPileGraveyard, kPlain2)).Put(InPile(1, kPileGraveyard, kPlain3)); },
     {.popupAnswers = {1, 1, 1, 1}, .picks = {{0}, {0}}},
     // Each pick takes the first monster of its list: 5, the bystander, for the player; the computer takes kPlain3.
     [](EffectScenario&, const ScenarioResult&) {
         EXPECT_EQ(IdAt(0, 0), kGraveyardId);
         EXPECT_EQ(IdAt(1, 0), kPlain3);
         for (int side = 0; side < 2; ++side) {
             EXPECT_FALSE(FaceUp(side, 0)) << "face down, unasked: side " << side;
             EXPECT_TRUE(Defence(side, 0)) << "in defence: side " << side;
         }
         EXPECT_EQ(InGraveyard(0, kPlain2), 1);
         EXPECT_EQ(Graveyard(1), 1);
     },
     After::Graveyard,
     nullptr,
     1},
    {"it leaves for the graveyard: each side's monster arrives",
     1116,
     "If its flip effect acted while it stayed on the field, each player special summons a monster of their choice "
     "from their graveyard, face up in attack position or face down in defence position as they choose, when it "
     "later goes from the field to the graveyard.",
     Use::Flip,
     [](ScenarioSetup& b) { b.Put(InPile(0, kPileGraveyard, kPlain2)).Put(InPile(1, kPileGraveyard, kPlain3)); },
     {.popupAnswers = {1, 1, 1, 1}, .picks = {{0}, {0}}},
     [](EffectScenario& s, const ScenarioResult&) {
         const ScenarioResult gone = R6DestroyedByEffect(s);
         ASSERT_TRUE(gone.settled) << gone.dump;
         // Asked the position, the player answers 1: face down in defence; the computer takes face up in attack.
         EXPECT_EQ(InGraveyard(0, 1116), 1);
         EXPECT_EQ(IdAt(0, 0), kGraveyardId);
         EXPECT_FALSE(FaceUp(0, 0));
         EXPECT_TRUE(Defence(0, 0));
         EXPECT_EQ(IdAt(1, 0), kPlain3);
         EXPECT_TRUE(FaceUp(1, 0));
         EXPECT_FALSE(Defence(1, 0));
         EXPECT_EQ(InGraveyard(0, kPlain2), 1);
         EXPECT_EQ(Graveyard(1), 1);
     },
     After::Monster,
     nullptr,
     1},

    // ------------------------------------------------ the shuffles the words of these summons and searches leave out
    R6SummonedFromDeck(1110, "Rain"),
    R6SummonedFromDeck(1117, "Sun"),
    R6SummonedFromDeck(1119, "Soil"),
    R6SummonedFromDeck(1120, "Gale"),
    R6SummonedFromDeck(1123, "Moon"),
    R6SummonedAndSearched(1240, 746),
    R6SummonedAndSearched(1122, 669),

    // ------------------------------------------------ 1160 and 1161: one life point past their edges
    {"801 life points: 800 paid, the monster back face up in attack",
     1160,
     "Usable only while you have more than 800 life points. Pay 800 life points: special summons the chosen monster "
     "from your graveyard and equips this card to it",
     Use::Hand,
     [](ScenarioSetup& b) { b.Put(InPile(0, kPileGraveyard, kPlain2)).Life(0, 801); },
     {.popupAnswers = {1, 1, 1}, .picks = {{0}}},
     [](EffectScenario&, const ScenarioResult&) {
         EXPECT_EQ(Life(0), 1);
         // The list's first monster is the bystander 5, beneath the row's own.
         const int zone = ZoneOf(0, kGraveyardId);
         ASSERT_GE(zone, 0);
         EXPECT_TRUE(FaceUp(0, zone));
         EXPECT_FALSE(Defence(0, zone));
         EXPECT_EQ(InGraveyard(0, kGraveyardId), 0);
         EXPECT_EQ(InGraveyard(0, kPlain2), 1);
         EXPECT_EQ(Duel().FindLinkingZone(0, ZoneOf(0, 1160)), ZoneKey(0, zone)) << "equipped to it";
     },
     After::Stays},
    R6Later({"501 life points: played free, 500 paid in the opponent's standby phase",
             1161,
             "Its effect is usable only in your opponent's standby phase, while you have more than 500 life points and "
             "your opponent holds a card. Pay 500 life points: shows a random card of your opponent's hand.",
             Use::Hand,
             [](ScenarioSetup& b) { b.Put(InPile(1, kPileHand, kPlain3)).Life(0, 501); },
             {.popupAnswers = {1, 1, 1, 1}},
             [](EffectScenario&, const ScenarioResult&) { EXPECT_EQ(Life(0), 501) << "played, it costs nothing"; },
             After::Stays},
            [](Later when) {
                if (when == Later::NextTurn)
                    EXPECT_EQ(Life(0), 1) << "asked and paid";
            }),

    // ------------------------------------------------ 1163 and 1149: a fusion monster on the field
    {"a fusion monster of the opponent's",
     1163,
     "Every monster on the field returns to its owner's deck, which is shuffled; then each player turns over cards "
     "from the top of their deck until they have turned over as many monsters as they got back",
     Use::Flip,
     [](ScenarioSetup& b) { WithDataCard(b, 36).Put(MonsterAt(1, 0, 36)); },
     {.popupAnswers = {1, 1, 1, 1, 1, 1}},
     [](EffectScenario&, const ScenarioResult&) {
         // 36 goes to the extra deck and is not counted: the opponent turns over two monsters (for 226 and
         // 449), not three.
         EXPECT_EQ(Extra(1), 1);
         EXPECT_EQ(ZoneOf(1, 36), -1);
         EXPECT_EQ(MonstersOf(1), 2);
         EXPECT_EQ(ZonesHolding(1, 38) + ZonesHolding(1, 26), 2);
         EXPECT_EQ(Deck(1), 3);
         EXPECT_EQ(InGraveyard(1, kEquipSpellId), 1);
         EXPECT_EQ(MonstersOf(0), 2);
         EXPECT_EQ(ZonesHolding(0, 1163) + ZonesHolding(0, 38), 2);
         EXPECT_TRUE(Empty(0, kPileSpell + 4)) << "71 leaves with 277";
         EXPECT_EQ(Deck(0), 3);
         EXPECT_EQ(Graveyard(0), 3);
     },
     After::Monster,
     nullptr,
     1},
    R6Event(
        "its monster returned: a fusion monster of the opponent's too", 1149,
        "Returns every monster on the field to its owner's hand; then each player who got monsters back shows their "
        "hand and sets from it a level 4 or lower monster for each of them, as far as they can. A fusion monster "
        "it would send to a hand or a deck goes to its owner's extra deck instead.",
        [](ScenarioSetup& b) {
            R6AnswerSet(b, 1149);
            WithDataCard(b, 36).Put(MonsterAt(1, 1, 36));
            b.Put(MonsterAt(0, 0, kPlain2));
        },
        {.popupAnswers = {1, 1, 1, 1, 1, 1}, .pointer = Cycle({PointAt(0, kPileSpell).front(), OnHand(0, 0)})},
        R6TheyReturnIt,
        [](EffectScenario&, const ScenarioResult&) {
            EXPECT_EQ(Extra(1), 1) << "36 goes to the extra deck, not the hand";
            EXPECT_EQ(Hand(1), 0);
            EXPECT_EQ(MonstersOf(1), 3) << "kPlain, 226 and 449 set";
            EXPECT_EQ(MonstersOf(0), 2);
            EXPECT_EQ(Hand(0), 1);
            for (int side = 0; side < 2; ++side)
                EXPECT_TRUE(Empty(side, kPileSpell + 4)) << "the equips leave with their monsters";
            EXPECT_EQ(Graveyard(0), 3) << "5, 71 and 1149";
            EXPECT_EQ(Graveyard(1), 2) << "5 and 324";
        },
        After::Graveyard, 1),

    // ------------------------------------------------ 1244 and 1177: a position change by an effect
    R6Event(
        "the held monster meets 1177", 1244, kR6Words1244,
        [](ScenarioSetup& b) {
            R6HoldTheirMonster(b, kPlain2);
            WithDataCard(b, 1177).Put(InPile(0, kPileHand, 1177));
        },
        {.pointer = Cycle(PointAt(1, 0))},
        [](EffectScenario& s) {
            const ScenarioResult held = s.Activate({.side = 0, .place = kPileHand}, 3000);
            EXPECT_TRUE(held.legal && held.settled) << held.dump;
            return s.Activate({.side = 0, .place = kPileHand}, 3000);
        },
        [](EffectScenario&, const ScenarioResult&) {
            EXPECT_EQ(Duel().CanChangePosition(1, 0), 0) << "its player cannot change it";
            EXPECT_TRUE(Defence(1, 0)) << "1177 changes it all the same";
            EXPECT_EQ(Atk(1, 0), 800);
            EXPECT_EQ(Hand(0), 0);
            EXPECT_EQ(InGraveyard(0, 1177), 1);
            // 1177's other monsters of the opponent.
            EXPECT_TRUE(Defence(1, BystanderZone(1, kAttackerId)));
            EXPECT_FALSE(Defence(1, BystanderZone(1, kDefenderId)));
            EXPECT_TRUE(Defence(1, BystanderZone(1, kTokenId)));
        },
        After::Stays),

    // ------------------------------------------------ 1140 in battle; 1243 with no other monster to turn on
    R6AnswersTheirAttack("1000 battle damage, no copy in the graveyard: 1000 gained", 1140,
                         "It answers damage dealt to you, in battle or by an effect, unless the same effect "
                         "follows the damage with something more (as {346}'s damage to its user). It does not "
                         "answer what a card used in answer to another card does. Gain 1000 life points, and 500 "
                         "more for each copy of this card in your graveyard.",
                         [](EffectScenario&, const ScenarioResult&) {
                             EXPECT_EQ(InGraveyard(0, kPlain), 1);
                             EXPECT_TRUE(Empty(0, 0));
                             EXPECT_EQ(Life(0), kStartLifePoints - 1000 + 1000);
                         }),
    Leaving(kDefender, "the row reads what 1243 does when the attacker's side has no other monster",
            R6AttackedFaceDown(
                "no other monster on the attacker's side", 1243,
                "The attacking monster attacks the target monster of your opponent, another of its own "
                "side, instead.",
                [](ScenarioSetup&) {}, {.popupAnswers = {1, 1, 1}, .pointer = Cycle(PointAt(1, 0))},
                [](EffectScenario&, const ScenarioResult&) {
                    // Nothing to turn the attack on: it goes on, and destroys 1243 (600 DEF).
                    EXPECT_EQ(InGraveyard(0, 1243), 1);
                    EXPECT_TRUE(Empty(0, 0));
                    EXPECT_EQ(IdAt(1, 0), kR6Big);
                    EXPECT_EQ(Life(0), kStartLifePoints);
                    EXPECT_EQ(Life(1), kStartLifePoints);
                })),

    // ------------------------------------------------ sides the words leave alone
    R6OwnAttackLeavesItSet("its own player's attack: 1214 stays set", 1214, "It answers your opponent's attack."),
    R6NotOffered("four monsters of its own, five of the opponent's: not offered", 1147,
                 "Usable only with five or more monsters in your graveyard.",
                 [](ScenarioSetup& b) {
                     WithDataCard(b, 1147).Put(SetAt(0, kPileSpell, 1147));
                     for (uint16_t id : {kPlain, kPlain2, kPlain3})
                         b.Put(InPile(0, kPileGraveyard, id)).Put(InPile(1, kPileGraveyard, id));
                     b.Put(InPile(1, kPileGraveyard, kPlain));
                 },
                 kPileSpell),
};

INSTANTIATE_TEST_SUITE_P(Rows, CardsReadByReaderSix, ::testing::ValuesIn(kR6Rows), CaseName);
const CardRowsRegistration kR6Registered(kR6Rows);

} // namespace Catalogue::Played::ReaderSix
