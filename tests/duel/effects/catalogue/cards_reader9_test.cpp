// Effect cards of ids 1247 to 1430 that no reader had read yet, read by a reader who did not
// write their words, on the fixture's board of bystanders on both sides, each statement tried at
// its edges: the numbers met and missed, the turns past the one it names, the sides it may touch.
// Where the board differs from the words the row asserts the board and says so.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

#include "../resolve_fixture.h"
#include "catalogue_fixture.h"
#include "duel/rules/actions/duel_act.h"
#include "duel/rules/engine/action_choice.h"
#include "duel/rules/engine/action_offers.h"
#include "duel/rules/engine/engine.h"
#include "support/catalogue_cards.h"

namespace Catalogue::Played::ReaderNine {

using namespace TestSupport;

class CardsReadByReaderNine : public ResolveFixture, public ::testing::WithParamInterface<Row> {};

TEST_P(CardsReadByReaderNine, DoesWhatItsWordsSay) { Play(GetParam()); }

constexpr uint16_t kR9OfferActivate = 1u << kActionActivate;

// ---------------------------------------------------------------- the row builders

// A row that only reads the action menu: the card at `place` is offered (or not).
Row R9Offer(const char* name, uint16_t card, const char* words, int place, bool offered,
            std::function<void(ScenarioSetup&)> board)
{
    return EventRow(
        name, card, words, std::move(board), {}, [](EffectScenario&, const ScenarioResult&) {},
        [card, place, offered](EffectScenario& s) {
            EXPECT_EQ((MenuOffer(s.Index(card), place) & kR9OfferActivate) != 0, offered) << card;
            return s.Run([] { return 1; }, 10);
        });
}

Row R9Later(Row r, LaterCheck later)
{
    r.later = std::move(later);
    return r;
}

// ---------------------------------------------------------------- 1320: two monster zones blocked

constexpr const char* k1320Words = "Blocks the two chosen free monster zones while it stays face up.";

// A side's zones 0 and 1 (the bystanders stand in the highest) are closed to a summon, though no
// card stands there.
void R9ZonesBlocked(int side, bool blocked)
{
    for (int zone : {0, 1}) {
        EXPECT_EQ(Duel().IsZoneFree(side, zone) != 0, !blocked) << "side " << side << " zone " << zone;
        EXPECT_FALSE(Occupied(side, zone)) << "no card in zone " << zone;
    }
}

// The human picks a side's zones 0 and 1.
HumanScript R9PickZones(int side)
{
    return {.pointer = Cycle({Point(side, kPileMonster, 0), Point(side, kPileMonster, 1)})};
}

Row R9Row1320Stays()
{
    return R9Later({"blocks two of the opponent's zones through the turns after", 1320, k1320Words, Use::Hand,
                    [](ScenarioSetup& b) { Decks(b, 2); }, R9PickZones(1),
                    [](EffectScenario&, const ScenarioResult&) {
                        R9ZonesBlocked(1, true);
                        EXPECT_EQ(Duel().CountFreeMonsterZones(1), 0) << "three bystanders and two blocked";
                    },
                    After::Stays},
                   [](Later) { R9ZonesBlocked(1, true); });
}

// Its player's own two zones picked; then the opponent's card sends 1320 to the graveyard and the
// zones open again.
Row R9Row1320Leaves()
{
    return {"its player's own zones, open again once it leaves",
            1320,
            k1320Words,
            Use::Hand,
            [](ScenarioSetup& b) { Decks(b, 2); },
            R9PickZones(0),
            [](EffectScenario& s, const ScenarioResult&) {
                R9ZonesBlocked(0, true);
                EXPECT_EQ(Duel().CountFreeMonsterZones(0), 1) << "zone 2 still free";
                const int zone = ZoneOf(0, 1320);
                ASSERT_GE(zone, kPileSpell);
                SentByAnother(s, 0, zone, 1, BystanderZone(1, Bystanders::kAttackerId));
                EXPECT_EQ(InGraveyard(0, 1320), 1);
                R9ZonesBlocked(0, false);
            },
            After::Graveyard};
}

// ---------------------------------------------------------------- 1303: the coin and its conditions

constexpr const char* k1303Condition = "Usable only while your opponent holds six or more cards and you hold two or "
                                       "fewer, with enough cards in your deck to draw up to five.";
constexpr const char* k1303Words =
    "Call a coin toss. Right: draw until you hold five cards; wrong: your next turn is "
    "skipped (no draw, standby, main, battle or end phase of yours); cards that count turns "
    "or phases still count it, but none runs out in it.";

// 1303 set in zone 5; the opponent holds `theirs` cards, the player `mine`, with `deck` cards of
// its own in the deck above the bystanders' three.
std::function<void(ScenarioSetup&)> R9Board1303(int theirs, int mine, int deck)
{
    return [theirs, mine, deck](ScenarioSetup& b) {
        b.Put(SetAt(0, kPileSpell, 1303));
        for (int i = 0; i < theirs; ++i)
            b.Put(InPile(1, kPileHand, kPlain));
        for (int i = 0; i < mine; ++i)
            b.Put(InPile(0, kPileHand, kPlain2));
        for (int i = 0; i < deck; ++i)
            b.Put(InPile(0, kPileDeck, kPlain));
        for (int i = 0; i < 3; ++i)
            b.Put(InPile(1, kPileDeck, kPlain));
    };
}

// Whether 1303 is offered, as its condition reads the counts.
void R9Expect1303Offer()
{
    const bool met = Hand(1) >= 6 && Hand(0) <= 2 && Deck(0) >= 5 - Hand(0);
    EXPECT_EQ((MenuOffer(CardIndexOf(Duel().Slot(0, kPileSpell).card), kPileSpell) & kR9OfferActivate) != 0, met)
        << "hands " << Hand(0) << "/" << Hand(1) << " deck " << Deck(0);
}

// Offered or not at first, and at every later time as the hands and the deck then count.
Row R9Row1303Offer(const char* name, int theirs, int mine, int deck, bool offered)
{
    Row r = R9Offer(name, 1303, k1303Condition, kPileSpell, offered, R9Board1303(theirs, mine, deck));
    r.computer = 1;
    r.later = [theirs](Later when) {
        R9Expect1303Offer();
        if (when == Later::YourNextTurn) {
            EXPECT_EQ(InGraveyard(1, kPlain), theirs >= 6 ? 1 : 0) << "the hand limit at the end of their turn";
        }
    };
    return r;
}

// 1303 used from zone 5 with two cards in the hand, the opponent six, the toss decided by the
// duel's seed; `right` is what the row expects the toss to be.
Row R9Row1303Toss(const char* name, uint32_t seed, bool right)
{
    Row r{name,
          1303,
          k1303Words,
          Use::SetTrap,
          R9Board1303(6, 2, 2),
          {.popupAnswers = {1, 1}},
          [right](EffectScenario&, const ScenarioResult&) {
              EXPECT_EQ(Hand(0), right ? 5 : 2);
              EXPECT_EQ(Deck(0), right ? 2 : 5);
          }};
    r.computer = 1;
    r.seed = seed;
    r.later = [right](Later when) {
        if (when == Later::NextTurn) {
            EXPECT_EQ(Hand(1), 7) << "the opponent's draw";
        }
        if (when == Later::YourNextTurn) {
            EXPECT_EQ(Hand(1), 6) << "the hand limit";
            EXPECT_EQ(InGraveyard(1, kPlain), 1);
            EXPECT_EQ(Hand(0), right ? 6 : 2) << (right ? "the turn's draw" : "the turn skipped: no draw");
            EXPECT_EQ(Deck(0), right ? 1 : 5);
        }
    };
    return r;
}

// ---------------------------------------------------------------- 1317: an attack sent elsewhere

constexpr const char* k1317Words = "It answers your opponent's attack, or their spell or trap card that targets one of "
                                   "your monsters. Moves the target of the effect it answers to another of your "
                                   "monsters, or makes the attacking monster attack another monster of yours instead.";
constexpr uint16_t kR9Big = 1769; // the opponent's attacker, 2000/1000

// The opponent's 2000 ATK attacker in its zone 0, its battle phase next, the computer declaring
// (it attacks 277, 0 ATK as it stands with 71); the row's board puts the player's cards. The
// bystander attacker and the token would attack too.
Row R9TheirAttack(Row r)
{
    r.board = [own = std::move(r.board)](ScenarioSetup& b) {
        b.Monster(kR9Big, {.atk = 2000, .def = 1000});
        b.Put(MonsterAt(1, 0, kR9Big)).Turn(1, 3);
        own(b);
        Decks(b, 2);
    };
    r.start = [](EffectScenario& s) { return BattlePhase(s, 1); };
    r.computer = 1;
    return Leaving(kAttacker | kEquipSpell | kToken,
                   "the computer attacks with them too: battles besides the row's one", r);
}

Row R9Row1317Attack()
{
    return R9TheirAttack(EventRow(
        "the opponent's attack turned on another monster of the player", 1317, k1317Words,
        [](ScenarioSetup& b) { b.Put(SetAt(0, kPileSpell, 1317)); },
        {.popupAnswers = {1, 1, 1, 1}, .pointer = Cycle({Point(0, kPileSpell, 0), Point(0, kPileMonster, 3)})},
        [](EffectScenario&, const ScenarioResult&) {
            EXPECT_EQ(InGraveyard(0, 1317), 1);
            EXPECT_EQ(IdAt(1, 0), kR9Big) << "the attacker stays";
            EXPECT_EQ(IdAt(0, 4), Bystanders::kEquipHolderId) << "the monster it attacked first stays";
            EXPECT_TRUE(Empty(0, 3));
            EXPECT_EQ(InGraveyard(0, Bystanders::kFaceDownId), 1) << "the player's other monster, destroyed instead";
            EXPECT_EQ(Life(0), kStartLifePoints);
            EXPECT_EQ(Life(1), kStartLifePoints);
        },
        {}));
}

// The opponent uses its spell 1211 ("Sends the target monster of your opponent to the graveyard.")
// from its hand in its main phase, the computer picking the target among the player's monsters
// (its own kPlain3 at 2000 ATK in zone 0, 277, the face-down 40); the player answers with 1317,
// pointing its zones 0, 3 and 4 in turn: the first the rules take as a new target is picked.
Row R9Row1317Spell(std::function<void(EffectScenario&, const ScenarioResult&)> check)
{
    Row r = EventRow(
        "the opponent's 1211 moved to another monster of the player", 1317, k1317Words,
        [](ScenarioSetup& b) {
            WithDataCard(b, 1211).Put(InPile(1, kPileHand, 1211)).Turn(1);
            WithDataCard(b, 34).Put(MonsterAt(1, 1, 34)); // 1211 asks for it
            b.Put(SetAt(0, kPileSpell, 1317)).Put(MonsterAt(0, 0, kPlain3));
            Decks(b, 2);
        },
        {.popupAnswers = {1, 1, 1, 1},
         .pointer = Cycle({Point(0, kPileSpell, 0), Point(0, kPileMonster, 0), Point(0, kPileMonster, 3),
                           Point(0, kPileMonster, 4)})},
        std::move(check),
        [](EffectScenario& s) {
            const ScenarioResult r = s.Activate({.side = 1, .place = kPileHand, .index = 0}, 3000);
            EXPECT_TRUE(r.legal) << r.dump;
            return r;
        });
    r.computer = 1;
    r.after = After::Graveyard;
    return r;
}

// ---------------------------------------------------------------- 1428: an attack drawn to 1405

constexpr const char* k1428Words = "When your opponent attacks one of your monsters, you may make the attacking "
                                   "monster attack your face-up {1405} instead.";

// The human's pointer over 1428 and over 1405.
const std::vector<PointerFrame> kR9Pointer1428 = Cycle({Point(0, kPileMonster, 0), Point(0, kPileMonster, 1)});

// 1428 face up in the player's zone 0, 1405 face up in zone 1.
Row R9Row1428(const char* name, HumanScript human, std::function<void(EffectScenario&, const ScenarioResult&)> check)
{
    return R9TheirAttack(
        EventRow(name, 1428, k1428Words,
                 [](ScenarioSetup& b) { WithDataCard(b, 1405).Put(MonsterAt(0, 0, 1428)).Put(MonsterAt(0, 1, 1405)); },
                 std::move(human), std::move(check), {}));
}

// ---------------------------------------------------------------- 1337: a flip monster shown

constexpr const char* k1337Words =
    "Turns the target face-down defending monster of your opponent face up, which starts no flip effect, and shows it: "
    "an effect monster goes to the graveyard, any other is turned face down again.";

// 1337 flip summoned from the player's zone 0, pointing the opponent's face-down 1338 (its own flip
// effect sends the other side's face-up level 4 monsters to the graveyard) in zone 0; the player's
// level 4 kPlain face up in zone 1 would go if that flip effect acted.
Row R9Row1337FlipShown()
{
    return {"a flip monster shown goes with its flip effect unused",
            1337,
            k1337Words,
            Use::Flip,
            [](ScenarioSetup& b) {
                WithDataCard(b, 1338);
                b.Put({.side = 1, .place = 0, .id = 1338, .faceUp = false, .defence = true});
                b.Put(MonsterAt(0, 1, kPlain));
            },
            {.popupAnswers = {1, 1}, .pointer = Cycle(PointAt(1, 0))},
            [](EffectScenario&, const ScenarioResult&) {
                EXPECT_TRUE(Empty(1, 0));
                EXPECT_EQ(InGraveyard(1, 1338), 1);
                EXPECT_EQ(IdAt(0, 1), kPlain) << "1338's flip effect did not act";
            },
            After::Monster};
}

// ---------------------------------------------------------------- 1329: spells kept off by 333

constexpr const char* k1329Words = "While it is face up and {333} is the active field card, spells do not affect it.";

// 1329 face up in the player's zone 0; the player uses 335 ("Sends every monster on the field to
// the graveyard.") from the hand, after activating 333 from the hand first when `with333`.
Row R9Row1329(const char* name, bool with333)
{
    Row r = EventRow(
        name, 1329, k1329Words,
        [with333](ScenarioSetup& b) {
            WithDataCard(b, 335);
            b.Put(MonsterAt(0, 0, 1329));
            if (with333)
                WithDataCard(b, 333).Put(InPile(0, kPileHand, 333));
            b.Put(InPile(0, kPileHand, 335));
        },
        {.popupAnswers = {1, 1, 1, 1}},
        [with333](EffectScenario&, const ScenarioResult&) {
            EXPECT_EQ(Hand(0), 0);
            EXPECT_EQ(InGraveyard(0, 335), 1);
            if (with333) {
                EXPECT_EQ(IdAt(0, kPileField), 333);
            }
            EXPECT_EQ(IdAt(0, 0), with333 ? 1329 : 0) << (with333 ? "335 does not touch it" : "sent with the rest");
            EXPECT_EQ(InGraveyard(0, 1329), with333 ? 0 : 1);
            BystanderMonstersSent(0);
            BystanderMonstersSent(1);
        },
        [with333](EffectScenario& s) {
            if (with333) {
                const ScenarioResult field = s.Activate({.side = 0, .place = kPileHand});
                EXPECT_TRUE(field.legal && field.settled) << "333 activated";
            }
            return s.Activate({.side = 0, .place = kPileHand});
        });
    r.monsterEvent = true;
    return with333 ? Leaving(kFieldSpell, "the row's own 333 takes the player's field zone", r) : r;
}

// ---------------------------------------------------------------- 1257 and 1258: control while equipped

constexpr const char* k1257Words =
    "When it goes from the field to the graveyard, equips {1258} from your deck to the target face-up monster, whose "
    "control passes to the other player, and shuffles your deck; with no room, {1258} goes from your deck to the "
    "graveyard instead.";

// 1257 face up in the player's zone 0, 1258 in the deck; the opponent's card (its bystander
// attacker the actor) sends 1257 to the graveyard; the player answers and points the opponent's
// face-up 449 (zone 3); `then` reads the rest.
Row R9Row1257(const char* name, std::function<void(EffectScenario&)> then)
{
    return EventRow(
        name, 1257, k1257Words,
        [](ScenarioSetup& b) {
            WithDataCard(b, 1258);
            b.Put(MonsterAt(0, 0, 1257)).Put(InPile(0, kPileDeck, 1258)).Put(InPile(0, kPileDeck, kPlain));
            Decks(b, 2);
        },
        {.popupAnswers = {1, 1, 1}, .pointer = Cycle(PointAt(1, 3))},
        [then](EffectScenario& s, const ScenarioResult&) {
            EXPECT_EQ(InGraveyard(0, 1257), 1);
            EXPECT_EQ(InDeck(0, 1258), 0);
            EXPECT_TRUE(Empty(1, 3));
            EXPECT_EQ(IdAt(0, 0), Bystanders::kDefenderId) << "449 now the player's, in the zone 1257 left";
            EXPECT_EQ(ZonesHolding(0, 1258), 1) << "equipped from the deck";
            Seen(Field::Deck, 0);
            then(s);
        },
        [](EffectScenario& s) { return SentByAnother(s, 0, 0, 1, BystanderZone(1, Bystanders::kAttackerId)); });
}

// ---------------------------------------------------------------- 1334: no other monster attacks

constexpr const char* k1334Words = "While it stays face up, no other monster can attack.";

// 1334 face up in the player's zone 0 (nothing held), in the turn of `side`; `start` reads the
// battle.
Row R9Row1334(const char* name, int side, std::function<ScenarioResult(EffectScenario&)> start,
              std::function<void(EffectScenario&, const ScenarioResult&)> check)
{
    Row r = EventRow(
        name, 1334, k1334Words,
        [side](ScenarioSetup& b) {
            b.Put(MonsterAt(0, 0, 1334)).Turn(side, 2);
            Decks(b, 2);
        },
        {}, std::move(check), std::move(start));
    r.computer = 1;
    return r;
}

// ---------------------------------------------------------------- 1247: the player's own card turned

constexpr const char* k1247Words =
    "It answers the activation of {337}, {338}, {339}, {340}, {341}, {342}, {343}, {344}, {345}, {968}, {970}, "
    "{1006}, {1007}, {1010}, {1014}, {1025}, {1039}, {1070}, {1071} or {1077}, by either player ({1014}, {1070}, "
    "{1071} and {1077} only while you hold a card, {1025} only while your opponent holds one): that card acts on "
    "the other player instead.";

// 1247 set in zone 6 since an earlier turn; the player itself uses 1010 (its user draws two) from
// its hand in its main phase and, asked, answers with 1247.
Row R9Row1247Own()
{
    Row r = EventRow(
        "the player's own 1010 turned on the opponent", 1247, k1247Words,
        [](ScenarioSetup& b) {
            WithDataCard(b, 1010).Put(InPile(0, kPileHand, 1010));
            b.Put(SetAt(0, 6, 1247));
            Decks(b);
        },
        {.popupAnswers = {1, 1, 1}, .pointer = Cycle(PointAt(0, 6))},
        [](EffectScenario&, const ScenarioResult&) {
            EXPECT_EQ(InGraveyard(0, 1010), 1);
            EXPECT_EQ(InGraveyard(0, 1247), 1) << "used";
            EXPECT_EQ(Hand(0), 0) << "its user draws none";
            EXPECT_EQ(Hand(1), 2) << "the opponent draws 1010's two cards";
            EXPECT_EQ(OwnDeck(1), 4);
        },
        [](EffectScenario& s) { return s.Activate({.side = 0, .place = kPileHand}, 3000); });
    r.after = After::Graveyard;
    return r;
}

// ---------------------------------------------------------------- 1430: only a monster destroyed in battle this turn

constexpr const char* k1430Words =
    "Send this card to the graveyard. Until the end of this turn, you may use it from your graveyard to put a monster "
    "of your graveyard that was destroyed in battle this turn on top of your deck (a fusion monster into your extra "
    "deck); unused, it does so in your end phase.";

// 1430 used in main phase 1 of a turn with no battle yet; a monster destroyed in battle in an
// earlier turn (and the bystander graveyard card) lie in the graveyard: nothing is put back,
// then or in the end phase, and 1430 is not offered from the graveyard.
Row R9Row1430NoBattle()
{
    return {"no monster destroyed in battle this turn: nothing goes back",
            1430,
            k1430Words,
            Use::Monster,
            [](ScenarioSetup& b) {
                b.Put(InPile(0, kPileGraveyard, kPlain));
                Decks(b, 2);
            },
            {.popupAnswers = {1, 1, 1}, .pointer = Cycle(PointAt(0, kPileGraveyard))},
            [](EffectScenario&, const ScenarioResult&) {
                EXPECT_TRUE(Empty(0, 0));
                EXPECT_EQ(InGraveyard(0, kPlain), 1);
                EXPECT_EQ(MenuOffer(0, kPileGraveyard) & kR9OfferActivate, 0) << "not offered from the graveyard";
            }};
}

// ---------------------------------------------------------------- 1421: the same, from a spell that stays

constexpr const char* k1421Words =
    "Discard a monster card to use it. In your end phase this turn, return a monster of your graveyard that was "
    "destroyed in battle this turn to your hand.";

// 1421 used from the hand in main phase 1 of a turn with no battle, kPlain2 of the hand discarded
// as its cost; a monster destroyed in battle in an earlier turn lies in the graveyard: nothing
// comes back in the end phase, and 1421 stays on the field through the next turns.
Row R9Row1421NoBattle()
{
    return {"no monster destroyed in battle this turn: nothing comes back",
            1421,
            k1421Words,
            Use::Hand,
            [](ScenarioSetup& b) {
                b.Put(InPile(0, kPileGraveyard, kPlain)).Put(InPile(0, kPileHand, kPlain2));
                Decks(b, 2);
            },
            {.popupAnswers = {1, 1, 1}, .discard = Point(0, kPileHand, 0)},
            [](EffectScenario&, const ScenarioResult&) {
                EXPECT_EQ(Hand(0), 0);
                EXPECT_EQ(InGraveyard(0, kPlain2), 1) << "the discarded cost";
                EXPECT_EQ(InGraveyard(0, kPlain), 1);
            },
            After::Stays};
}

// ---------------------------------------------------------------- 1327: the bonus while it stays equipped

constexpr const char* k1327Words =
    "When it destroys a monster in battle, that monster comes back from the graveyard as the battle phase ends, into "
    "a free one of your spell and trap zones (with none free, it stays in the graveyard), equipped to it: this "
    "monster gains 200 ATK while it stays equipped.";
constexpr uint16_t kR9Wall = 1770; // 1000/1000, face up in defence against 1327

// 1327 (1300 ATK) in the player's zone 0 attacks the opponent's kR9Wall in its zone 0, the
// player's pointer declaring it; the battle phase runs to its end. Then the opponent's card sends
// the wall, standing as 1327's equip, to the graveyard.
Row R9Row1327Unequipped()
{
    Row r = EventRow(
        "the bonus goes with the equip", 1327, k1327Words,
        [](ScenarioSetup& b) {
            b.Monster(kR9Wall, {.atk = 1000, .def = 1000});
            b.Put(MonsterAt(0, 0, 1327)).Put(MonsterAt(1, 0, kR9Wall, true, true)).Turn(0, 3);
            Decks(b, 2);
        },
        {.popupAnswers = {1, 1, 1, 1}, .pointer = OneAttack(0, 0, 0)},
        [](EffectScenario& s, const ScenarioResult&) {
            EXPECT_TRUE(Empty(1, 0));
            const int zone = ZoneOf(0, kR9Wall);
            ASSERT_GE(zone, kPileSpell) << "the wall equipped in a spell and trap zone of the player";
            EXPECT_EQ(Atk(0, 0), 1500);
            EXPECT_EQ(Life(1), kStartLifePoints) << "a monster in defence: no damage";
            SentByAnother(s, 0, zone, 1, BystanderZone(1, Bystanders::kAttackerId));
            ASSERT_TRUE(s.Run([] { return DuelEngine::StateChecks() ? 0 : 1; }).settled);
            EXPECT_TRUE(Empty(0, zone));
            EXPECT_EQ(InGraveyard(1, kR9Wall), 1) << "to its owner's graveyard";
            EXPECT_EQ(Atk(0, 0), 1300) << "no bonus once it has gone";
        },
        [](EffectScenario& s) { return BattlePhase(s, 0); });
    r.monsterEvent = true;
    return r;
}

// ---------------------------------------------------------------- the rows

const Row kR9Rows[] = {
    // 1320
    R9Row1320Stays(),
    R9Row1320Leaves(),
    R9Row1317Attack(),
    // Unanswered, 1211 takes kPlain3 (zone 0); answered, the face-down 40 goes in its place.
    R9Row1317Spell([](EffectScenario&, const ScenarioResult&) {
        EXPECT_EQ(Hand(1), 0);
        EXPECT_EQ(InGraveyard(1, 1211), 1);
        EXPECT_EQ(IdAt(0, 0), kPlain3) << "the target 1211 took";
        EXPECT_EQ(IdAt(0, 4), Bystanders::kEquipHolderId);
        EXPECT_TRUE(Empty(0, 3));
        EXPECT_EQ(InGraveyard(0, Bystanders::kFaceDownId), 1) << "the player's own other monster, sent instead";
    }),
    // 1428: asked yes (1405's own offer to come back then answered no).
    R9Row1428("the attack on 277 goes to 1405", {.popupAnswers = {1, 0, 0, 0}, .pointer = kR9Pointer1428},
              [](EffectScenario&, const ScenarioResult&) {
                  EXPECT_EQ(IdAt(0, 4), Bystanders::kEquipHolderId) << "the monster attacked first stays";
                  EXPECT_TRUE(Empty(0, 1));
                  EXPECT_EQ(InGraveyard(0, 1405), 1);
                  EXPECT_EQ(Life(0), kStartLifePoints - 550);
              }),
    // Asked, declined: the attack goes on as declared.
    R9Row1428("declined, the attack on 277 goes on", {.popupAnswers = {0, 0, 0, 0}, .pointer = kR9Pointer1428},
              [](EffectScenario&, const ScenarioResult&) {
                  EXPECT_TRUE(Empty(0, 4));
                  EXPECT_TRUE(Empty(0, 9));
                  EXPECT_EQ(InGraveyard(0, Bystanders::kEquipHolderId), 1);
                  EXPECT_EQ(InGraveyard(0, Bystanders::kEquipMonsterId), 1) << "71 with its monster";
                  EXPECT_EQ(IdAt(0, 1), 1405) << "1405 stays";
                  EXPECT_EQ(Life(0), kStartLifePoints - 2000);
              }),
    R9Row1337FlipShown(),
    R9Row1329("333 active: 335 sends every monster but it", true),
    R9Row1329("333 not active: 335 sends it too", false),
    R9Row1257("the opponent's monster taken while 1258 stays", [](EffectScenario&) {}),
    R9Row1257("1258 sent away: the monster goes back",
              [](EffectScenario& s) {
                  const int zone = ZoneOf(0, 1258);
                  ASSERT_GE(zone, kPileSpell);
                  SentByAnother(s, 0, zone, 1, BystanderZone(1, Bystanders::kAttackerId));
                  ASSERT_TRUE(s.Run([] { return DuelEngine::StateChecks() ? 0 : 1; }).settled);
                  EXPECT_EQ(InGraveyard(0, 1258), 1);
                  EXPECT_EQ(ZonesHolding(0, Bystanders::kDefenderId), 0);
                  EXPECT_EQ(ZonesHolding(1, Bystanders::kDefenderId), 1) << "back to its owner";
              }),
    // 1334: the opponent's battle, the computer declaring: its 226 (1700 ATK) and token attack nothing.
    R9Row1334(
        "the opponent's monsters do not attack", 1, [](EffectScenario& s) { return ComputerBattlePhase(s, 1); },
        [](EffectScenario&, const ScenarioResult& r) {
            EXPECT_TRUE(r.settled) << r.dump;
            EXPECT_EQ(Life(0), kStartLifePoints);
            EXPECT_EQ(IdAt(0, 0), 1334);
            EXPECT_EQ(IdAt(0, 4), Bystanders::kEquipHolderId);
        }),
    // The player's own battle phase: 1334 is offered an attack, 277 is not.
    R9Row1334(
        "the player's other monster offered no attack, 1334 is", 0,
        [](EffectScenario& s) {
            ToPhase(3);
            EXPECT_TRUE(AttackOffered(0)) << "1334 itself";
            EXPECT_FALSE(AttackOffered(4)) << "277";
            return s.Run([] { return 1; }, 10);
        },
        [](EffectScenario&, const ScenarioResult&) {}),
    R9Row1247Own(),
    R9Row1430NoBattle(),
    R9Row1421NoBattle(),
    R9Row1327Unequipped(),
    // 1303: each condition at its edge.
    R9Row1303Offer("offered at the edges: six against two, three to draw", 6, 2, 0, true),
    R9Row1303Offer("not offered while the opponent holds five", 5, 2, 0, false),
    R9Row1303Offer("not offered while the player holds three", 6, 3, 0, false),
    R9Row1303Offer("offered with five to draw from five", 6, 0, 2, true),
    R9Row1303Offer("not offered with five to draw from four", 6, 0, 1, false),
    R9Row1303Toss("called right", 1, true),
    R9Row1303Toss("called wrong", 6, false),
};

INSTANTIATE_TEST_SUITE_P(Cards, CardsReadByReaderNine, ::testing::ValuesIn(kR9Rows), CaseName);

} // namespace Catalogue::Played::ReaderNine
