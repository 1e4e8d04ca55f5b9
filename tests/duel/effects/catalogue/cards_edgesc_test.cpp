// The edges of six effect cards that their first readers named and did not play, read again by a
// reader who did not write their words, on the fixture's board of bystanders on both sides.
// Where the board differs from the words the row asserts the board and says so.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "../resolve_fixture.h"
#include "board_watch.h"
#include "catalogue_fixture.h"
#include "datagen/dialog_texts.h"
#include "duel/rules/engine/action_choice.h"
#include "duel/rules/engine/action_offers.h"
#include "duel/rules/engine/engine.h"
#include "support/catalogue_cards.h"

namespace Catalogue::Played::EdgeReaderC {

using namespace TestSupport;

class CardEdgesReadByEdgesC : public ResolveFixture, public ::testing::WithParamInterface<Row> {};

TEST_P(CardEdgesReadByEdgesC, DoesWhatItsWordsSay) { Play(GetParam()); }

// ---------------------------------------------------------------- 1326: spells kept off by 333

constexpr const char* k1326Words = "While it is face up and {333} is the active field card, spells do not affect it";

// 1326 (500/800) face up in the player's zone 0, with 333 and the row's cards in the hand; the
// player's own 333 takes its field zone, so the bystander field spell stays out.
std::function<void(ScenarioSetup&)> Ec1326Board(std::vector<uint16_t> hand, std::vector<uint16_t> set = {})
{
    return [hand = std::move(hand), set = std::move(set)](ScenarioSetup& b) {
        WithDataCard(b, 333).Put(MonsterAt(0, 0, 1326));
        for (uint16_t id : hand)
            WithDataCard(b, id).Put(InPile(0, kPileHand, id));
        for (uint16_t id : set)
            WithDataCard(b, id).Put(SetAt(0, kPileSpell, id));
        Decks(b, 2);
    };
}

// The player activates the hand's first card, then does `then`.
std::function<ScenarioResult(EffectScenario&)> EcFirstThen(std::function<ScenarioResult(EffectScenario&)> then)
{
    return [then = std::move(then)](EffectScenario& s) {
        const ScenarioResult first = s.Activate({.side = 0, .place = kPileHand});
        EXPECT_TRUE(first.legal && first.settled) << first.dump;
        return then(s);
    };
}

ScenarioResult EcHandCard(EffectScenario& s) { return s.Activate({.side = 0, .place = kPileHand}, 3000); }

Row Ec1326(const char* name, std::vector<uint16_t> hand, std::vector<uint16_t> set, HumanScript human,
           std::function<ScenarioResult(EffectScenario&)> start,
           std::function<void(EffectScenario&, const ScenarioResult&)> check, LaterCheck later = {})
{
    Row r = EventRow(name, 1326, k1326Words, Ec1326Board(std::move(hand), std::move(set)), std::move(human),
                     std::move(check), std::move(start));
    r.monsterEvent = true;
    r.later = std::move(later);
    return Leaving(kFieldSpell, "the row's own 333 takes the player's field zone", r);
}

// The row's card set face down in defence in its monster zone instead.
Row EcFaceDown(Row r)
{
    r.board = [board = std::move(r.board), id = r.card](ScenarioSetup& b) {
        board(b);
        for (ScenarioPlace& place : b.placed)
            if (place.id == id && place.place < kPileSpell)
                place.faceUp = false, place.defence = true;
    };
    return r;
}

// 333 on, the hand used up and `spent` cards of it in the graveyard: the opponent's monsters of
// the types 333 weakens, 449, the token and 226 (`attacker` its ATK as it stands), 200 down.
void Ec333On(int spent, int attacker = 1500)
{
    EXPECT_EQ(IdAt(0, kPileField), 333);
    EXPECT_EQ(Hand(0), 0);
    EXPECT_EQ(OwnGraveyard(0), spent);
    ExpectBystanderStats(1, Bystanders::kDefenderId, 1700, 1000, -200);
    ExpectBystanderStats(1, Bystanders::kTokenId, 450, 500, -200);
    const int zone = BystanderZone(1, Bystanders::kAttackerId);
    EXPECT_EQ(Atk(1, zone), attacker);
    EXPECT_EQ(Def(1, zone), 1400);
}

// ---------------------------------------------------------------- 1247: its hand conditions

constexpr const char* k1247Words =
    "by either player ({1014}, {1070}, {1071} and {1077} only while you hold a card, {1025} only while your opponent "
    "holds one): that card acts on the other player instead.";

// 1247 set in the player's zone 6 since an earlier turn; `user` holds `spell` and `userMore`
// plain monsters, the other side `otherHand`; `user` uses the spell in its main phase, the
// computer playing side 1's choices. Asked, the player answers with 1247.
// The pointer going round 1247's zone and the first card of each hand.
std::vector<PointerFrame> Ec1247Pointer()
{
    std::vector<PointerFrame> places = PointAt(0, 6);
    places.push_back(OnHand(1, 0));
    places.push_back(OnHand(0, 0));
    return Cycle(places);
}

enum class Ec1247Is : uint8_t {
    Answered,   // offered and used
    NotOffered, // the spell acts as it reads
    Refused,    // the spell itself cannot be used
};

// Each side's life points, hand, and own cards of the graveyard and the deck, after.
struct EcSides {
    int life[2];
    int hand[2];
    int graveyard[2];
    int deck[2];
};

Row Ec1247(const char* name, int user, uint16_t spell, int userMore, int otherHand, Ec1247Is is, EcSides after)
{
    Row r = EventRow(
        name, 1247, k1247Words,
        [=](ScenarioSetup& b) {
            b.Put(SetAt(0, 6, 1247));
            WithDataCard(b, spell).Put(InPile(user, kPileHand, spell)).Turn(user, 2);
            for (int i = 0; i < userMore; ++i)
                b.Put(InPile(user, kPileHand, kPlain));
            for (int i = 0; i < otherHand; ++i)
                b.Put(InPile(1 - user, kPileHand, kPlain2));
            Decks(b);
        },
        {.popupAnswers = {1, 1, 1, 1, 1, 1},
         .picks = {{0}, {0}, {0}},
         .pointer = Ec1247Pointer(),
         .discard = Point(0, kPileHand, 0)},
        [=](EffectScenario&, const ScenarioResult& r) {
            EXPECT_EQ(r.legal, is != Ec1247Is::Refused) << r.dump;
            EXPECT_EQ(InGraveyard(user, spell), is == Ec1247Is::Refused ? 0 : 1) << "the spell, used";
            EXPECT_EQ(IdAt(0, 6), is == Ec1247Is::Answered ? 0 : 1247);
            for (int side : {0, 1}) {
                EXPECT_EQ(Life(side), after.life[side]) << "side " << side;
                EXPECT_EQ(Hand(side), after.hand[side]) << "side " << side;
                EXPECT_EQ(OwnGraveyard(side), after.graveyard[side]) << "side " << side;
                EXPECT_EQ(OwnDeck(side), after.deck[side]) << "side " << side;
            }
        },
        [user](EffectScenario& s) { return s.Activate({.side = user, .place = kPileHand}, 3000); }, 1);
    r.after = is == Ec1247Is::Answered ? After::Graveyard : After::Monster;
    return r;
}

// ---------------------------------------------------------------- 1257: 1258 from the deck

constexpr const char* k1257Words =
    "When it goes from the field to the graveyard, equips {1258} from your deck to the target face-up monster, whose "
    "control passes to the other player, and shuffles your deck; with no room, {1258} goes from your deck to the "
    "graveyard instead.";

// The player's deck, top first.
std::vector<uint16_t> EcDeck()
{
    Seen(Field::Deck, 0);
    return ReadBoard().sides[0].piles[kPileDeck - kPileHand];
}

// The player's deck as it stood before the row's event, 1258 taken out.
std::vector<uint16_t>& EcDeckBefore()
{
    static std::vector<uint16_t> deck;
    return deck;
}

// The deck holds the cards it held, 1258 gone, in another order.
void EcShuffled()
{
    const std::vector<uint16_t> deck = EcDeck();
    EXPECT_NE(deck, EcDeckBefore()) << "the deck shuffled";
    std::vector<uint16_t> a = deck, b = EcDeckBefore();
    std::sort(a.begin(), a.end());
    std::sort(b.begin(), b.end());
    EXPECT_EQ(a, b) << "the same cards";
}

// 1257 face up in the player's zone 0, a plain monster in zone 1, 1258 second in a deck of five
// different cards (the bystanders' three beneath); `spellZones` set spells of the player fill as
// many of its spell and trap zones. The opponent's card (its bystander attacker the actor) sends
// 1257 to the graveyard; the player answers, the pointer on the zone (0-4) of `targetSide`.
Row Ec1257(const char* name, int spellZones, int targetSide, int target,
           std::function<void(EffectScenario&, const ScenarioResult&)> check)
{
    return EventRow(
        name, 1257, k1257Words,
        [spellZones](ScenarioSetup& b) {
            WithDataCard(b, 1258);
            b.Put(MonsterAt(0, 0, 1257)).Put(MonsterAt(0, 1, kPlain3));
            for (uint16_t id : {kPlain, uint16_t{1258}, kPlain2, kPlainSpell, kPlainTrap})
                b.Put(InPile(0, kPileDeck, id));
            for (int i = 0; i < spellZones; ++i)
                b.Put(SetAt(0, kPileSpell + i, kPlainSpell));
            Decks(b, 2);
        },
        {.popupAnswers = {1, 1, 1}, .pointer = Cycle(PointAt(targetSide, target))}, std::move(check),
        [](EffectScenario& s) {
            EcDeckBefore() = EcDeck();
            std::erase(EcDeckBefore(), uint16_t{1258});
            return SentByAnother(s, 0, 0, 1, BystanderZone(1, Bystanders::kAttackerId));
        });
}

// ---------------------------------------------------------------- 1303: the skipped turn

constexpr const char* k1303Words =
    "Call a coin toss. Right: draw until you hold five cards; wrong: your next turn is "
    "skipped (no draw, standby, main, battle or end phase of yours); cards that count turns "
    "or phases still count it, but none runs out in it.";

// The counters on the card of a zone.
int EcCounters(int side, int zone) { return SlotCounter(Duel().Slot(side, zone).state); }
// The turns a monster of a zone has left before it is destroyed.
int EcTurnsLeft(int side, int zone) { return Duel().Slot(side, zone).state >> 6 & 7; }

// 1303 set in the player's zone 5; the opponent holds six plain cards, the player two, with
// `deck` cards of its own in the deck (three to draw); the duel's seed decides the toss. The
// player's 1441 (800 life points in each of its standby phases) stands face up in zone 0; the
// opponent's 347 (a counter in each of its opponent's end phases, destroyed at the third) face up
// in its zone 5 with one counter; the player's plain monster in zone 1 counts two of its turns to
// its destruction, as the monster 392 attacks counts five.
Row Ec1303(const char* name, uint32_t seed, int deck, std::function<void(EffectScenario&, const ScenarioResult&)> check,
           LaterCheck later, std::function<void(ScenarioSetup&)> more = {})
{
    Row r{name,
          1303,
          k1303Words,
          Use::SetTrap,
          [deck, more = std::move(more)](ScenarioSetup& b) {
              if (more)
                  more(b);
              WithDataCard(b, 1441).Put(MonsterAt(0, 0, 1441));
              // Marked as 392's target is: destroyed at the end of its controller's second turn from now.
              ScenarioPlace marked = MonsterAt(0, 1, kPlain3);
              marked.state = 2 << 6;
              b.Put(marked);
              ScenarioPlace held = SetAt(1, kPileSpell, 347);
              held.faceUp = true;
              held.counters = 1;
              WithDataCard(b, 347).Put(held);
              for (int i = 0; i < 6; ++i)
                  b.Put(InPile(1, kPileHand, kPlain));
              for (int i = 0; i < 2; ++i)
                  b.Put(InPile(0, kPileHand, kPlain2));
              for (int i = 0; i < deck; ++i)
                  b.Put(InPile(0, kPileDeck, kPlain));
              for (int i = 0; i < 4; ++i)
                  b.Put(InPile(1, kPileDeck, kPlain));
          },
          {.popupAnswers = {1, 1}},
          std::move(check)};
    r.computer = 1;
    r.seed = seed;
    r.later = std::move(later);
    return r;
}

// The end phases of the player's that the 1303 run reads a row's own cards at.
enum class EcEnd : uint8_t {
    BeforeTheSkip, // the end phase of the turn 1303 was used in
    Skipped,       // the skipped turn's
};

const char* EcName(EcEnd at)
{
    return at == EcEnd::BeforeTheSkip ? "the end phase before the skip" : "the skipped turn";
}

// 1303 called wrong: the turns run on to the player's turn after the skipped one; `also` reads the
// row's own cards after each of the player's end phases.
void EcCalledWrong(EffectScenario& s, const std::function<void(EcEnd)>& also)
{
    EXPECT_EQ(Hand(0), 2) << "nothing drawn";
    const int turns = Duel().turnCounter;
    ASSERT_TRUE(EndTheTurn(s, 0));
    EXPECT_EQ(EcCounters(1, kPileSpell), 2) << "347 counts the player's end phase";
    EXPECT_EQ(EcTurnsLeft(0, 1), 1);
    also(EcEnd::BeforeTheSkip);
    ASSERT_TRUE(StartTheTurn(s, 1));
    ASSERT_TRUE(EndTheTurn(s, 1));
    ASSERT_TRUE(StartTheTurn(s, 0));
    EXPECT_EQ(Hand(0), 2) << "the skipped turn: no draw";
    EXPECT_EQ(Life(0), kStartLifePoints) << "the skipped turn: no standby gain for 1441";
    // Its main phase passes at once: nothing is asked (a main phase asks whether to end it).
    const size_t asked = s.Answers().asked.size();
    ASSERT_TRUE(RunPhase(s, 0, 2, PhaseMain, MainPhaseStep));
    EXPECT_EQ(s.Answers().asked.size(), asked) << "the skipped turn: no main phase";
    ASSERT_TRUE(EndTheTurn(s, 0));
    // The last count waits for a turn that is played: counted here, the card would be past
    // its count and stay for good.
    EXPECT_EQ(EcCounters(1, kPileSpell), 2) << "347's third counter waits for an end phase played";
    EXPECT_EQ(IdAt(1, kPileSpell), 347);
    EXPECT_EQ(IdAt(0, 1), kPlain3) << "its last turn waits for a turn played";
    EXPECT_EQ(EcTurnsLeft(0, 1), 1);
    also(EcEnd::Skipped);
    ASSERT_TRUE(StartTheTurn(s, 1));
    ASSERT_TRUE(EndTheTurn(s, 1));
    ASSERT_TRUE(StartTheTurn(s, 0));
    EXPECT_EQ(Duel().turnCounter, turns + 4) << "the skipped turn counted";
    EXPECT_EQ(Hand(0), 3) << "the turn after: its draw";
    EXPECT_EQ(OwnDeck(0), 2);
    EXPECT_EQ(Life(0), kStartLifePoints + 800);
    EXPECT_EQ(Hand(1), 6) << "the opponent's two draws, each discarded to six at its end";
    EXPECT_EQ(OwnDeck(1), 2);
    EXPECT_EQ(OwnGraveyard(1), 2);
}

// The turns after the run: 347 and the marked monster go at the end of the turn played;
// `returned` cards come back to the opponent's hand there, to be discarded at its end.
void EcCalledWrongLater(Later when, int returned)
{
    if (when == Later::EndOfTurn) {
        EXPECT_TRUE(Empty(1, kPileSpell)) << "347 destroyed at its third counter, the first end phase played";
        EXPECT_EQ(InGraveyard(1, 347), 1);
        EXPECT_TRUE(Empty(0, 1)) << "the marked monster destroyed at the end of its last turn played";
        EXPECT_EQ(InGraveyard(0, kPlain3), 1);
    }
    if (when == Later::YourNextTurn) {
        EXPECT_EQ(Life(0), kStartLifePoints + 1600) << "1441's standby gain";
        EXPECT_EQ(Hand(1), 6) << "the opponent's hand limit";
        EXPECT_EQ(OwnGraveyard(1), 4 + returned) << "its discards and 347";
    }
}

// ---------------------------------------------------------------- 1317: an attack sent elsewhere

constexpr const char* k1317Words = "makes the attacking monster attack another monster of yours instead.";
constexpr uint16_t kEcBig = 1769; // the opponent's attacker, 2000/1000

// 1317 set in the player's zone 5; the opponent's 2000 ATK attacker in its zone 0, its battle
// phase next, the computer declaring; `own` puts the player's monsters. The player answers with
// 1317, the pointer going round `places`. The English dialog texts are the screen's.
Row Ec1317(const char* name, std::function<void(ScenarioSetup&)> own, std::vector<PointerFrame> places,
           std::function<void(EffectScenario&, const ScenarioResult&)> check)
{
    Row r = EventRow(
        name, 1317, k1317Words,
        [own = std::move(own)](ScenarioSetup& b) {
            b.Monster(kEcBig, {.atk = 2000, .def = 1000});
            b.Put(MonsterAt(1, 0, kEcBig)).Put(SetAt(0, kPileSpell, 1317)).Turn(1, 3);
            own(b);
            Decks(b, 2);
        },
        {.popupAnswers = {1, 1, 1, 1}, .pointer = Cycle(places)}, std::move(check),
        [](EffectScenario& s) {
            s.Dialogs(Datagen::DialogTexts(1));
            return BattlePhase(s, 1);
        },
        1);
    return Leaving(kAttacker | kEquipSpell | kToken,
                   "the computer attacks with them too: battles besides the row's one", r);
}

constexpr const char* k1317SpellWords = "Moves the target of the effect it answers to another of your monsters";

// 1317 set in the player's zone 5 and its plain 2000 ATK monster in zone 0; the opponent uses its
// spell 1211 ("Sends the target monster of your opponent to the graveyard.", with its 34 face up
// as 1211 asks) from its hand in its main phase, the computer picking the target; the player
// answers with 1317, the pointer going round `places`.
Row Ec1317Spell(const char* name, std::vector<PointerFrame> places,
                std::function<void(EffectScenario&, const ScenarioResult&)> check)
{
    Row r = EventRow(
        name, 1317, k1317SpellWords,
        [](ScenarioSetup& b) {
            WithDataCard(b, 1211).Put(InPile(1, kPileHand, 1211)).Turn(1);
            WithDataCard(b, 34).Put(MonsterAt(1, 1, 34));
            b.Put(SetAt(0, kPileSpell, 1317)).Put(MonsterAt(0, 0, kPlain3));
            Decks(b, 2);
        },
        {.popupAnswers = {1, 1, 1, 1}, .pointer = Cycle(places)}, std::move(check),
        [](EffectScenario& s) {
            s.Dialogs(Datagen::DialogTexts(1));
            return s.Activate({.side = 1, .place = kPileHand}, 3000);
        },
        1);
    r.after = After::Monster;
    return r;
}

// Whether the screen said a text, by its dialog id.
bool EcSaid(const EffectScenario& s, uint32_t text)
{
    return std::ranges::count(s.Said(), Datagen::DialogTexts(1).at(text)) > 0;
}

// 1326 face down in defence as the player's only monster, 333 activated; the opponent's 2000 ATK
// monster in its battle phase, the computer declaring.
Row Ec1326FaceDownAttacked()
{
    Row r = EcFaceDown(Ec1326("face down, 333 active: attacked", {333}, {}, {.popupAnswers = {1, 1, 1, 1}}, EcHandCard,
                              [](EffectScenario& s, const ScenarioResult&) {
                                  EXPECT_EQ(IdAt(0, kPileField), 333);
                                  EXPECT_EQ(Hand(0), 0);
                                  const ScenarioResult battle = ComputerBattlePhase(s, 1);
                                  ASSERT_TRUE(battle.settled) << battle.dump;
                                  EXPECT_TRUE(Empty(0, 0)) << "attacked and destroyed";
                                  EXPECT_EQ(InGraveyard(0, 1326), 1);
                                  EXPECT_EQ(Life(0), kStartLifePoints) << "in defence: no damage";
                                  ExpectBystanderStats(1, Bystanders::kDefenderId, 1700, 1000, -200);
                              }));
    r.board = [board = std::move(r.board)](ScenarioSetup& b) {
        b.Monster(kEcBig, {.atk = 2000, .def = 1000}).Put(MonsterAt(1, 0, kEcBig));
        board(b);
    };
    return Leaving(kAttacker | kEquipSpell | kToken | kFaceDown | kEquipMonster,
                   "the opponent's one attacker, and 1326 the player's only monster", r);
}

// ---------------------------------------------------------------- 1414: the position asked

constexpr const char* k1414Words = "The monster, if picked, is special summoned in the position you choose";

// 1414 in the player's hand with a monster, a spell and a trap, and a monster no pick takes; the
// pointer picks the first three in turn; the computer playing the opponent picks blind where the
// seed decides (the monster, with seed 2). Every question answered `answer` (the position dialog:
// 0 the upright card, 1 the sideways one). The English dialog texts are the screen's.
Row Ec1414(const char* name, uint16_t answer, bool defence)
{
    Row r = EventRow(
        name, 1414, k1414Words,
        [](ScenarioSetup& b) {
            b.Put(InPile(0, kPileHand, 1414))
                .Put(InPile(0, kPileHand, kPlain2))
                .Put(InPile(0, kPileHand, kPlainSpell))
                .Put(InPile(0, kPileHand, kPlainTrap))
                .Put(InPile(0, kPileHand, kPlain));
            Decks(b, 2);
        },
        {.popupAnswers = {answer, answer, answer, answer},
         .pointer = Cycle({OnHand(0, 0), OnHand(0, 1), OnHand(0, 2)})},
        [defence](EffectScenario& s, const ScenarioResult&) {
            // What the screen said, in order: the first pick, the second, the opponent's pick named,
            // then the position asked over two pictures of the card, upright and sideways.
            const std::vector<std::string>& said = s.Said();
            ASSERT_EQ(said.size(), 4u);
            EXPECT_EQ(said[0], Datagen::DialogTexts(1).at(73));
            EXPECT_EQ(said[1], "Choose 2 spell or trap cards in your hand.");
            EXPECT_TRUE(said[2].ends_with(" was chosen.")) << said[2];
            EXPECT_EQ(said[3], Datagen::DialogTexts(1).at(247));
            EXPECT_EQ(InGraveyard(0, 1414), 1);
            EXPECT_EQ(InGraveyard(0, kPlainSpell), 1);
            EXPECT_EQ(InGraveyard(0, kPlainTrap), 1);
            EXPECT_EQ(Hand(0), 1);
            EXPECT_EQ(InHand(0, kPlain), 1);
            const int zone = ZoneOf(0, kPlain2);
            ASSERT_GE(zone, 0);
            ASSERT_LT(zone, kPileSpell);
            EXPECT_TRUE(FaceUp(0, zone)) << "face up either way";
            EXPECT_EQ(Defence(0, zone), defence);
        },
        [](EffectScenario& s) {
            s.Dialogs(Datagen::DialogTexts(1));
            return s.Activate({.side = 0, .place = kPileHand}, 3000);
        },
        1);
    r.seed = 2;
    r.after = After::Graveyard;
    return r;
}

// 333 gone again: the opponent's monsters as they were.
void Ec333Off()
{
    ExpectBystanderStats(1, Bystanders::kDefenderId, 1700, 1000, 0);
    ExpectBystanderStats(1, Bystanders::kTokenId, 450, 500, 0);
    ExpectBystanderStats(1, Bystanders::kAttackerId, 1700, 1600, 0);
}

const Row kEcRows[] = {
    // 333, then 1181 (a spell: the first target's ATK halved, the second gains as much), the
    // pointer going round 1326, 449 and 226: 226 is halved, 1326 taken as the second target
    // gains nothing.
    Ec1326(
        "333 active: a spell aimed at it", {333, 1181}, {},
        {.popupAnswers = {1, 1, 1, 1},
         .pointer = Cycle({Point(0, kPileMonster, 0), Point(1, kPileMonster, 3), Point(1, kPileMonster, 4)})},
        EcFirstThen(EcHandCard),
        [](EffectScenario&, const ScenarioResult& r) {
            EXPECT_TRUE(r.legal) << r.dump;
            EXPECT_EQ(InGraveyard(0, 1181), 1);
            EXPECT_EQ(Atk(0, 0), 500) << "1326 gains nothing";
            EXPECT_EQ(Def(0, 0), 800);
            Ec333On(1, 750);
        },
        [](Later when) {
            if (when == Later::EndOfTurn) {
                EXPECT_EQ(Atk(1, BystanderZone(1, Bystanders::kAttackerId)), 1500) << "226 whole again";
            }
        }),
    // 333, then 335 (every monster on the field to the graveyard).
    Ec1326("333 active: a spell on every monster", {333, 335}, {}, {.popupAnswers = {1, 1, 1, 1}},
           EcFirstThen(EcHandCard),
           [](EffectScenario&, const ScenarioResult&) {
               EXPECT_EQ(IdAt(0, kPileField), 333);
               EXPECT_EQ(Hand(0), 0);
               EXPECT_EQ(InGraveyard(0, 335), 1);
               EXPECT_EQ(IdAt(0, 0), 1326);
               BystanderMonstersSent(0);
               BystanderMonstersSent(1);
           }),
    // 1326 face down in defence: 333 active, 335 sends it with the rest.
    EcFaceDown(Ec1326("face down, 333 active: a spell on every monster sends it too", {333, 335}, {},
                      {.popupAnswers = {1, 1, 1, 1}}, EcFirstThen(EcHandCard),
                      [](EffectScenario&, const ScenarioResult&) {
                          EXPECT_EQ(IdAt(0, kPileField), 333);
                          EXPECT_EQ(Hand(0), 0);
                          EXPECT_EQ(InGraveyard(0, 335), 1);
                          EXPECT_TRUE(Empty(0, 0));
                          EXPECT_EQ(InGraveyard(0, 1326), 1) << "face down, it is sent";
                          BystanderMonstersSent(0);
                          BystanderMonstersSent(1);
                      })),
    Ec1326FaceDownAttacked(),
    // 333, then the equip spell 321 of 1326's type (+300 ATK and DEF), the pointer on 1326: it
    // stands equipped to 1326, which gains nothing.
    Ec1326("333 active: an equip spell of its type", {333, 321}, {},
           {.popupAnswers = {1, 1, 1, 1}, .pointer = Cycle({Point(0, kPileMonster, 0)})}, EcFirstThen(EcHandCard),
           [](EffectScenario&, const ScenarioResult& r) {
               EXPECT_TRUE(r.legal) << r.dump;
               EXPECT_EQ(IdAt(0, kPileSpell), 321);
               EXPECT_TRUE(FaceUp(0, kPileSpell));
               EXPECT_EQ(Atk(0, 0), 500);
               EXPECT_EQ(Def(0, 0), 800);
               Ec333On(0);
           }),
    // 321 equipped first, then 333: the bonus goes while 333 is active and comes back once the
    // opponent's card sends 333 away.
    Ec1326("equipped first, then 333 activated, then 333 gone", {321, 333}, {},
           {.popupAnswers = {1, 1, 1, 1}, .pointer = Cycle({Point(0, kPileMonster, 0)})}, EcFirstThen(EcHandCard),
           [](EffectScenario& s, const ScenarioResult&) {
               EXPECT_EQ(IdAt(0, kPileSpell), 321);
               EXPECT_EQ(Atk(0, 0), 500);
               EXPECT_EQ(Def(0, 0), 800);
               Ec333On(0);
               SentByAnother(s, 0, kPileField, 1, BystanderZone(1, Bystanders::kAttackerId));
               EXPECT_EQ(InGraveyard(0, 333), 1);
               EXPECT_EQ(Atk(0, 0), 800) << "321's bonus back";
               EXPECT_EQ(Def(0, 0), 1100);
               Ec333Off();
           }),
    // 333, then the player's trap 1015 (set since an earlier turn; the target gains 500 ATK until
    // the end of the turn) aimed at it: a trap is no spell.
    Ec1326(
        "333 active: a trap aimed at it", {333}, {1015},
        {.popupAnswers = {0, 1, 1, 1}, .pointer = Cycle({Point(0, kPileMonster, 0)})},
        EcFirstThen([](EffectScenario& s) { return s.Activate({.side = 0, .place = kPileSpell}, 3000); }),
        [](EffectScenario&, const ScenarioResult& r) {
            EXPECT_TRUE(r.legal) << r.dump;
            EXPECT_EQ(InGraveyard(0, 1015), 1);
            EXPECT_TRUE(Empty(0, kPileSpell));
            EXPECT_EQ(Atk(0, 0), 1000);
            Ec333On(1);
        },
        [](Later when) {
            if (when == Later::EndOfTurn) {
                EXPECT_EQ(Atk(0, 0), 500) << "the turn ended";
            }
        }),
    // 1247: each hand condition met and not met, with either player using the card. Turned, the
    // card's user pays and loses what the other would have; 1247's player holding a card, the
    // opponent's own 1070 is answered though they hold nothing else for it to take.
    Ec1247("the player's 1014 holding another card", 0, 1014, 1, 2, Ec1247Is::Answered,
           {{8000, 8000}, {1, 2}, {2, 0}, {6, 6}}),
    Ec1247("the player's 1014 holding nothing else", 0, 1014, 0, 2, Ec1247Is::NotOffered,
           {{8000, 8000}, {0, 2}, {1, 0}, {6, 6}}),
    Ec1247("the player's 1070 holding another card", 0, 1070, 1, 2, Ec1247Is::Answered,
           {{7000, 8000}, {0, 2}, {3, 0}, {6, 6}}),
    Ec1247("the player's 1070 holding nothing else", 0, 1070, 0, 2, Ec1247Is::NotOffered,
           {{7000, 8000}, {0, 1}, {1, 1}, {6, 6}}),
    Ec1247("the player's 1071 holding another card", 0, 1071, 1, 2, Ec1247Is::Answered,
           {{7000, 8000}, {0, 2}, {3, 0}, {6, 6}}),
    Ec1247("the player's 1071 holding nothing else", 0, 1071, 0, 2, Ec1247Is::NotOffered,
           {{7000, 8000}, {0, 0}, {1, 2}, {6, 6}}),
    Ec1247("the player's 1077 holding another card", 0, 1077, 1, 2, Ec1247Is::Answered,
           {{8000, 8000}, {0, 2}, {2, 0}, {7, 6}}),
    Ec1247("the player's 1077 holding nothing else", 0, 1077, 0, 2, Ec1247Is::NotOffered,
           {{8000, 8000}, {0, 1}, {1, 0}, {6, 7}}),
    Ec1247("the player's 1025, the opponent holding a card", 0, 1025, 1, 1, Ec1247Is::Answered,
           {{8000, 8000}, {1, 0}, {2, 1}, {6, 6}}),
    Ec1247("the player's 1025, the opponent holding none", 0, 1025, 1, 0, Ec1247Is::NotOffered,
           {{8000, 8000}, {0, 0}, {2, 0}, {6, 6}}),
    Ec1247("the opponent's 1014, the player holding a card", 1, 1014, 1, 1, Ec1247Is::Answered,
           {{8000, 8000}, {1, 1}, {1, 1}, {6, 6}}),
    Ec1247("the opponent's 1070, the player holding a card", 1, 1070, 1, 1, Ec1247Is::Answered,
           {{8000, 7000}, {1, 0}, {1, 2}, {6, 6}}),
    Ec1247("the opponent's 1071, the player holding a card", 1, 1071, 1, 1, Ec1247Is::Answered,
           {{8000, 7000}, {1, 0}, {1, 2}, {6, 6}}),
    Ec1247("the opponent's 1077, the player holding a card", 1, 1077, 1, 1, Ec1247Is::Answered,
           {{8000, 8000}, {1, 0}, {1, 1}, {6, 7}}),
    Ec1247("the opponent's 1025, the player holding a card", 1, 1025, 1, 1, Ec1247Is::Answered,
           {{8000, 8000}, {0, 1}, {2, 1}, {6, 6}}),
    Ec1247("the opponent's 1025, the player holding none", 1, 1025, 1, 0, Ec1247Is::Answered,
           {{8000, 8000}, {0, 1}, {1, 1}, {6, 6}}),
    Ec1247("the opponent's 1070 holding nothing else", 1, 1070, 0, 1, Ec1247Is::Answered,
           {{8000, 7000}, {1, 0}, {1, 1}, {6, 6}}),
    // The player holding nothing, the opponent cannot use these at all: 1247's own edge never
    // comes.
    Ec1247("the opponent's 1014, the player holding none", 1, 1014, 1, 0, Ec1247Is::Refused,
           {{8000, 8000}, {0, 2}, {0, 0}, {6, 6}}),
    Ec1247("the opponent's 1070, the player holding none", 1, 1070, 1, 0, Ec1247Is::Refused,
           {{8000, 8000}, {0, 2}, {0, 0}, {6, 6}}),
    Ec1247("the opponent's 1071, the player holding none", 1, 1071, 1, 0, Ec1247Is::Refused,
           {{8000, 8000}, {0, 2}, {0, 0}, {6, 6}}),
    Ec1247("the opponent's 1077, the player holding none", 1, 1077, 1, 0, Ec1247Is::Refused,
           {{8000, 8000}, {0, 2}, {0, 0}, {6, 6}}),
    // 1257: the player's two spell and trap zones left free filled: no room for 1258.
    Ec1257("no room: 1258 goes to the graveyard, 449 stays the opponent's", 2, 1, 3,
           [](EffectScenario&, const ScenarioResult&) {
               EXPECT_EQ(InGraveyard(0, 1257), 1);
               EXPECT_EQ(InGraveyard(0, 1258), 1) << "from the deck";
               EXPECT_EQ(ZonesHolding(0, 1258), 0);
               EXPECT_EQ(IdAt(1, 3), Bystanders::kDefenderId) << "no control passes";
               EXPECT_TRUE(Empty(0, 0));
               EcShuffled();
           }),
    Ec1257("room: 449 taken, the deck shuffled", 0, 1, 3,
           [](EffectScenario&, const ScenarioResult&) {
               EXPECT_EQ(InGraveyard(0, 1257), 1);
               EXPECT_TRUE(Empty(1, 3));
               EXPECT_EQ(IdAt(0, 0), Bystanders::kDefenderId) << "449 the player's, in the zone 1257 left";
               EXPECT_EQ(IdAt(0, kPileSpell), 1258) << "equipped from the deck";
               EcShuffled();
           }),
    // Aimed at the player's own plain monster: it goes to the opponent.
    Ec1257("the player's own monster as the target goes to the opponent", 0, 0, 1,
           [](EffectScenario&, const ScenarioResult&) {
               EXPECT_EQ(InGraveyard(0, 1257), 1);
               EXPECT_TRUE(Empty(0, 1));
               EXPECT_EQ(ZonesHolding(1, kPlain3), 1) << "the opponent's now";
               EXPECT_EQ(IdAt(0, kPileSpell), 1258) << "equipped from the deck";
               EcShuffled();
           }),
    // Set face down in defence when the opponent's card sends it: it goes from the field to the
    // graveyard all the same.
    EcFaceDown(Ec1257("face down when sent", 0, 1, 3,
                      [](EffectScenario&, const ScenarioResult&) {
                          EXPECT_EQ(InGraveyard(0, 1257), 1);
                          EXPECT_TRUE(Empty(1, 3));
                          EXPECT_EQ(IdAt(0, 0), Bystanders::kDefenderId) << "449 the player's";
                          EXPECT_EQ(IdAt(0, kPileSpell), 1258);
                          EcShuffled();
                      })),
    // Its own summon with 1410 and 1412 as the two tributes, the player's pointer on the hand card,
    // then on 1410 (zone 1) and 1412 (zone 0).
    EventRow(
        "summoned by tributing 1410 and 1412", 1257,
        "It cannot be normal summoned: special summon it from your hand by tributing ... then one more monster.",
        [](ScenarioSetup& b) {
            WithDataCard(b, 1410).Put(MonsterAt(0, 1, 1410));
            WithDataCard(b, 1412).Put(MonsterAt(0, 0, 1412));
            b.Put(InPile(0, kPileHand, 1257));
            Decks(b, 2);
        },
        {.popupAnswers = {1, 1, 1}, .pointer = Cycle({OnHand(0, 0), PointAt(0, 1).front(), PointAt(0, 0).front()})},
        [](EffectScenario&, const ScenarioResult&) {
            EXPECT_EQ(Hand(0), 0);
            EXPECT_EQ(InGraveyard(0, 1410), 1);
            EXPECT_EQ(InGraveyard(0, 1412), 1);
            EXPECT_TRUE(Empty(0, 0));
            EXPECT_EQ(IdAt(0, 1), 1257) << "in the zone 1410 left";
            EXPECT_TRUE(FaceUp(0, 1));
            EXPECT_FALSE(Defence(0, 1));
        },
        [](EffectScenario& s) { return s.Run([] { return DuelAction::HumanStep(); }, 3000); }),
    // 1303 called wrong; the check runs the turns on to the player's turn after the skipped one.
    Ec1303(
        "called wrong: the skipped turn and the one after", 6, 3,
        [](EffectScenario& s, const ScenarioResult&) { EcCalledWrong(s, [](EcEnd) {}); },
        [](Later when) { EcCalledWrongLater(when, 0); }),
    // The opponent's 1548 on the player's plain monster, equipped this turn: this turn's end phase is
    // its first, and its second falls in the skipped turn, where it waits.
    Ec1303(
        "called wrong: 1548's second end phase falls in the skipped turn", 6, 3,
        [](EffectScenario& s, const ScenarioResult&) {
            EcCalledWrong(s, [](EcEnd at) {
                EXPECT_EQ(IdAt(1, kPileSpell + 1), 1548) << EcName(at);
                EXPECT_EQ(EcCounters(1, kPileSpell + 1), 1) << EcName(at) << ": never past its last count";
                EXPECT_EQ(IdAt(0, 2), kPlain) << EcName(at) << ": not destroyed";
            });
        },
        [](Later when) {
            EcCalledWrongLater(when, 1);
            if (when == Later::EndOfTurn) {
                EXPECT_TRUE(Empty(0, 2)) << "destroyed at the end of the first turn of its controller played";
                EXPECT_EQ(InGraveyard(0, kPlain), 1);
                EXPECT_TRUE(Empty(1, kPileSpell + 1));
                EXPECT_EQ(InHand(1, 1548), 1) << "back in its owner's hand";
                EXPECT_EQ(Hand(1), 7);
            }
        },
        [](ScenarioSetup& b) {
            b.Put(MonsterAt(0, 2, kPlain));
            ScenarioPlace equip = SetAt(1, kPileSpell + 1, 1548);
            equip.faceUp = true;
            WithDataCard(b, 1548).Put(equip);
            b.Modifier({.side = 0, .zone = 2, .sourceSide = 1, .sourceZone = kPileSpell + 1, .kind = 1});
        }),
    // Called right with three cards to draw and no more in the deck: the deck is drawn empty, and
    // the player's next draw, from the empty deck, loses the duel.
    Leaving(kDeckCards, "the row's deck holds only the three cards 1303 draws",
            Ec1303(
                "called right, the deck drawn empty", 1, 3,
                [](EffectScenario&, const ScenarioResult&) {
                    EXPECT_EQ(Hand(0), 5);
                    EXPECT_EQ(Deck(0), 0);
                },
                [](Later when) {
                    if (when == Later::NextTurn) {
                        EXPECT_EQ(Hand(1), 7);
                    }
                    if (when == Later::YourNextTurn) {
                        EXPECT_EQ(Hand(1), 6);
                        EXPECT_EQ(OwnGraveyard(1), 1);
                        EXPECT_EQ(Life(0), kStartLifePoints + 800);
                        EXPECT_EQ(Hand(0), 5) << "nothing to draw";
                        EXPECT_NE(Duel().Player(0).resultFlags, 0) << "the duel lost";
                    }
                })),
    // 1317: the pointer on the opponent's own monsters first (449, then the attacker), then the
    // player's face-down 40: the attack on 277 goes to 40; the opponent's are not taken.
    Ec1317(
        "the opponent's monsters pointed at are not taken", [](ScenarioSetup&) {},
        {Point(0, kPileSpell, 0), Point(1, kPileMonster, 4), Point(1, kPileMonster, 0), Point(0, kPileMonster, 3)},
        [](EffectScenario& s, const ScenarioResult&) {
            EXPECT_EQ(InGraveyard(0, 1317), 1);
            EXPECT_EQ(IdAt(1, 0), kEcBig);
            EXPECT_EQ(IdAt(1, 4), Bystanders::kDefenderId);
            EXPECT_EQ(IdAt(0, 4), Bystanders::kEquipHolderId) << "the monster attacked first stays";
            EXPECT_TRUE(Empty(0, 3));
            EXPECT_EQ(InGraveyard(0, Bystanders::kFaceDownId), 1) << "the player's other monster, instead";
            EXPECT_EQ(Life(0), kStartLifePoints);
            EXPECT_TRUE(EcSaid(s, 15)) << "the prompt the screen shows";
        }),
    // The player's only monster attacked: no other monster of its own to send the attack to.
    Leaving(kFaceDown | kEquipMonster, "the player's plain monster stands as its only monster",
            Ec1317(
                "no other monster of the player's", [](ScenarioSetup& b) { b.Put(MonsterAt(0, 0, kPlain)); },
                {Point(0, kPileSpell, 0), Point(1, kPileMonster, 4), Point(0, kPileMonster, 0)},
                [](EffectScenario& s, const ScenarioResult&) {
                    EXPECT_EQ(IdAt(0, kPileSpell), 1317) << "not used";
                    EXPECT_TRUE(s.Answers().asked.empty()) << "not offered";
                    EXPECT_TRUE(Empty(0, 0));
                    EXPECT_EQ(InGraveyard(0, kPlain), 1);
                    EXPECT_EQ(Life(0), kStartLifePoints - 1000);
                })),
    // The opponent's 1211 aimed at the player's 2000 ATK monster: the pointer on the opponent's 34
    // and 449 first, then the player's 40: 40 goes instead.
    Ec1317Spell(
        "the opponent's spell: its monsters pointed at are not taken",
        {Point(0, kPileSpell, 0), Point(1, kPileMonster, 1), Point(1, kPileMonster, 3), Point(0, kPileMonster, 3)},
        [](EffectScenario& s, const ScenarioResult&) {
            EXPECT_EQ(InGraveyard(0, 1317), 1);
            EXPECT_EQ(Hand(1), 0);
            EXPECT_EQ(InGraveyard(1, 1211), 1);
            EXPECT_EQ(IdAt(1, 1), 34);
            EXPECT_EQ(IdAt(0, 0), kPlain3) << "the target 1211 took";
            EXPECT_TRUE(Empty(0, 3));
            EXPECT_EQ(InGraveyard(0, Bystanders::kFaceDownId), 1) << "the player's other monster, instead";
            EXPECT_TRUE(std::ranges::any_of(s.Said(), [](const std::string& t) {
                return t.starts_with("Choose a new target for ");
            })) << "dialog 138, naming the spell";
        }),
    Leaving(kFaceDown | kEquipMonster, "the player's plain monster stands as its only monster",
            Ec1317Spell("the opponent's spell on the player's only monster",
                        {Point(0, kPileSpell, 0), Point(1, kPileMonster, 1), Point(0, kPileMonster, 0)},
                        [](EffectScenario& s, const ScenarioResult&) {
                            EXPECT_EQ(IdAt(0, kPileSpell), 1317) << "not used";
                            EXPECT_TRUE(s.Answers().asked.empty()) << "not offered";
                            EXPECT_EQ(Hand(1), 0);
                            EXPECT_EQ(InGraveyard(1, 1211), 1);
                            EXPECT_TRUE(Empty(0, 0));
                            EXPECT_EQ(InGraveyard(0, kPlain3), 1);
                        })),
    // 1414: the monster picked, the position dialog answered each way.
    Ec1414("the upright card chosen: face up in attack", 0, false),
    Ec1414("the sideways card chosen: face up in defence", 1, true),
};

INSTANTIATE_TEST_SUITE_P(Cards, CardEdgesReadByEdgesC, ::testing::ValuesIn(kEcRows), CaseName);

} // namespace Catalogue::Played::EdgeReaderC
