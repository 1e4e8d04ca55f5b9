// The statements that readers found missing from cards' words, now written, each played where no
// other row plays it: the flip effects 347 starts, what 730 and 1334 hold leaving with them
// however they leave, the position 950 brings a monster back in, 71's values under another
// card's gain, and where a monster that is no card goes. Every board holds bystanders on both
// sides; whatever a card touches that its row does not read fails the row.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "../resolve_fixture.h"
#include "catalogue_fixture.h"
#include "datagen/effect_texts.h"
#include "datagen/rules_monster_texts.h"
#include "duel/rules/actions/duel_act.h"
#include "duel/rules/engine/action_offers.h"
#include "duel/rules/engine/engine.h"
#include "support/catalogue_cards.h"

namespace Catalogue::Played::WordsFindings {

using namespace TestSupport;

class CardWordsFindings : public ResolveFixture, public ::testing::WithParamInterface<Row> {};

TEST_P(CardWordsFindings, DoesWhatItsWordsSay) { Play(GetParam()); }

// ---------------------------------------------------------------- the bystanders

constexpr uint16_t kDefender = 1620; // face up in defence, carrying 303
constexpr uint16_t kHidden = 1621;   // face down in defence
constexpr uint16_t kContSpell = 1703;
constexpr uint16_t kContTrap = 1704;
constexpr uint16_t kFieldSpell = 1705;
constexpr uint16_t kPile = 1630; // kPile + n: the piles' cards
constexpr uint16_t kToken = 1921;
constexpr uint16_t kAttacker = 1642; // the opponent's attacker, 2000 ATK

// Both sides: 277 in attack in zone 1 carrying 71 from spell zone 9, a defender carrying 303 from
// spell zone 8 in zone 2, a face-down monster in zone 3, a token in zone 4, a set and a face-up
// card in spell zones 6-7, a field spell (side 0's face up, side 1's set), a deck of three, a card
// in the graveyard and one banished. Without `ownMonsters`, side 0's zones 1-4 stay free.
void Bystanders(ScenarioSetup& b, bool ownMonsters = true)
{
    for (uint16_t id : {uint16_t{303}, uint16_t{277}, uint16_t{71}, kToken})
        WithDataCard(b, id);
    b.Monster(kDefender, {.atk = 900, .def = 1800}).Monster(kHidden, {.atk = 800, .def = 700});
    b.Spell(kContSpell, 3).Trap(kContTrap, 3).Spell(kFieldSpell, 2);
    for (int n = 0; n < 8; ++n)
        b.Monster(static_cast<uint16_t>(kPile + n), {.atk = 100 * (n + 1), .def = 100});
    for (int side = 0; side < 2; ++side) {
        if (side == 1 || ownMonsters) {
            b.Put(MonsterAt(side, 1, 277)).Put({.side = side, .place = 9, .id = 71});
            b.Modifier({.side = side, .zone = 1, .sourceSide = side, .sourceZone = 9, .kind = 1});
            b.Put(MonsterAt(side, 2, kDefender, true, true)).Put({.side = side, .place = 8, .id = 303});
            b.Modifier({.side = side, .zone = 2, .sourceSide = side, .sourceZone = 8, .kind = 1});
            b.Put(MonsterAt(side, 3, kHidden, false, true)).Put(MonsterAt(side, 4, kToken));
        }
        if (side == 0)
            b.Put(SetAt(0, 6, kPlainSpell)).Put({.side = 0, .place = 7, .id = kContTrap});
        else
            b.Put({.side = 1, .place = 6, .id = kContSpell}).Put(SetAt(1, 7, kPlainTrap));
        b.Put({.side = side, .place = kPileField, .id = kFieldSpell, .faceUp = side == 0});
        const auto first = static_cast<uint16_t>(kPile + 4 * side);
        for (int n = 0; n < 3; ++n)
            b.Put(InPile(side, kPileDeck, static_cast<uint16_t>(first + n)));
        b.Put(InPile(side, kPileGraveyard, static_cast<uint16_t>(first + 3)));
        b.Put(InPile(side, kPileBanished, kPlain3));
    }
}

// The ATK the data gives a card.
int DataAtk(uint16_t id) { return static_cast<int>(CatalogueCardOf(id).prop >> 9 & 511) * 10; }

// ---------------------------------------------------------------- 730 and 1334: what they hold goes with them

constexpr const char* kHoldLeaves = "When this monster leaves the field, however it leaves, or is turned face down, "
                                    "the monster it holds is destroyed and goes to its owner's graveyard.";

// How the opponent's monster in zone 2 takes the card of side 0's zone 0 off the field.
using TakeOff = std::function<int(const ChainLink&)>;

// The card, face up in zone 0, takes the opponent's 277 (71 falls from it) into spell zone 5;
// then the opponent's effect takes the card off the field: 277 goes to side 1's graveyard.
Row HoldLeaves(uint16_t card, const char* how, TakeOff takeOff, std::function<void()> expectCard)
{
    return {how,
            card,
            kHoldLeaves,
            Use::Monster,
            [](ScenarioSetup& b) {
                b.placed.back().state = kSlotCardMark;
                Bystanders(b);
            },
            {.popupAnswers = {1, 1, 1}, .pointer = Cycle({Point(1, kPileMonster, 1)})},
            [takeOff, expectCard](EffectScenario& s, const ScenarioResult&) {
                ASSERT_EQ(IdAt(0, kPileSpell), 277) << "taken into the player's spell zone";
                EXPECT_TRUE(Empty(1, 1));
                EXPECT_EQ(InGraveyard(1, 71), 1) << "71 falls from it";
                EXPECT_TRUE(Empty(1, 9));
                EXPECT_EQ(Atk(0, 0), DataAtk(277));
                const ScenarioResult gone =
                    s.Run([takeOff] { return takeOff(DuelAct::Actor(1, CardIndexOf(Duel().Slot(1, 2).card))); });
                ASSERT_TRUE(gone.settled) << gone.dump;
                // The rules' state checks, as the duel runs them between its steps.
                const ScenarioResult checked = s.Run([] { return DuelEngine::StateChecks() ? 0 : 1; });
                ASSERT_TRUE(checked.settled) << checked.dump;
                expectCard();
                EXPECT_TRUE(Empty(0, kPileSpell)) << "what it held leaves with it";
                EXPECT_EQ(InGraveyard(1, 277), 1) << "to its owner's graveyard";
                EXPECT_EQ(Banished(1), 1) << "not banished with it";
                EXPECT_EQ(Hand(1), 0);
            },
            After::Monster,
            nullptr,
            1};
}

Row HoldLeavesToTheHand(uint16_t card)
{
    return HoldLeaves(
        card, "returned to its owner's hand: the monster it holds goes to its owner's graveyard",
        [](const ChainLink& actor) { return DuelAct::ReturnZoneCardToHand(actor, 0, 0); },
        [card] {
            EXPECT_TRUE(Empty(0, 0));
            // A fusion monster goes back to the extra deck instead.
            if (DataCard(card).monster.frame == 2)
                EXPECT_EQ(Extra(0), 1);
            else
                EXPECT_EQ(InHand(0, card), 1);
        });
}

Row HoldLeavesBanished(uint16_t card)
{
    return HoldLeaves(
        card, "banished: the monster it holds goes to its owner's graveyard",
        [](const ChainLink& actor) { return DuelAct::BanishZoneCard(actor, 0, 0, 0); },
        [] {
            EXPECT_TRUE(Empty(0, 0));
            EXPECT_EQ(Banished(0), 1 + 1);
        });
}

Row HoldTurnedFaceDown(uint16_t card)
{
    return HoldLeaves(
        card, "turned face down: the monster it holds goes to its owner's graveyard",
        [](const ChainLink& actor) { return DuelAct::TurnFaceDownDefence(0, 0, actor.word[0]); },
        [card] {
            EXPECT_EQ(IdAt(0, 0), card) << "it stays";
            EXPECT_FALSE(FaceUp(0, 0));
            EXPECT_TRUE(Defence(0, 0));
        });
}

// ---------------------------------------------------------------- 1921: a monster that is no card

// The player's token of the bystanders (zone 4) met by the opponent's card: no pile of either
// side gets it (the opponent's graveyard gets `theirCards` cards of their own).
Row TokenRow(const char* name, const char* words, std::function<void(ScenarioSetup&)> more,
             std::function<ScenarioResult(EffectScenario&)> start,
             std::function<void(EffectScenario&, const ScenarioResult&)> check, int theirCards = 0)
{
    Row r{name,
          kToken,
          words,
          Use::Event,
          [more](ScenarioSetup& b) {
              Bystanders(b);
              more(b);
          },
          {.popupAnswers = {1, 1, 1}, .pointer = Cycle({Point(0, kPileMonster, 4)})},
          [check, theirCards](EffectScenario& s, const ScenarioResult& r) {
              check(s, r);
              for (int side = 0; side < 2; ++side) {
                  EXPECT_EQ(Graveyard(side), 1 + (side == 1 ? theirCards : 0));
                  EXPECT_EQ(Banished(side), 1);
                  EXPECT_EQ(Hand(side), 0);
                  EXPECT_EQ(Deck(side), 3);
              }
          },
          After::Monster};
    r.start = std::move(start);
    return r;
}

// ---------------------------------------------------------------- conditions at their edges

constexpr const char* k845 = "Usable only while {737}, {756} and {800} all lie in your graveyard and you have two "
                             "free monster zones besides this card's.";

// 845 face up in zone 0, the three in the graveyard, and the player's plain monsters in zones 1 to
// `last` (the opponent's bystanders all there).
void Trio845(ScenarioSetup& b, int last)
{
    Bystanders(b, false);
    for (uint16_t id : {737, 756, 800})
        WithDataCard(b, id).Put(InPile(0, kPileGraveyard, id));
    for (int zone = 1; zone <= last; ++zone)
        b.Put(MonsterAt(0, zone, kPlain));
}

// A row that only reads the action menu: the card, in a monster zone, is not offered.
Row NotOffered(const char* name, uint16_t card, const char* words, std::function<void(ScenarioSetup&)> board)
{
    Row r{name,          card, words, Use::Event, std::move(board), {}, [](EffectScenario&, const ScenarioResult&) {},
          After::Monster};
    r.start = [card](EffectScenario& s) {
        EXPECT_EQ(MenuOffer(s.Index(card), 0) & kOfferActivate, 0) << card << " is offered";
        return s.Run([] { return 1; }, 10);
    };
    return r;
}

// ---------------------------------------------------------------- the rows

const std::vector<Row> kRows = {
    // 347 turns the opponent's face-down 461 up: 461's flip effect gives its player 3000.
    {"the opponent's face-down 461 turned up: its flip effect acts",
     347,
     "Turns your opponent's face-down monsters face up, which starts their flip effects.",
     Use::Hand,
     [](ScenarioSetup& b) {
         Bystanders(b);
         WithDataCard(b, 461).Put(MonsterAt(1, 0, 461, false, true));
     },
     {.popupAnswers = {1, 1, 1}},
     [](EffectScenario&, const ScenarioResult&) {
         EXPECT_TRUE(FaceUp(1, 0));
         EXPECT_TRUE(FaceUp(1, 3));
         EXPECT_FALSE(FaceUp(0, 3)) << "the player's own stays down";
         EXPECT_EQ(Life(1), kStartLifePoints + 3000) << "461's flip effect";
     },
     After::Stays,
     nullptr,
     1},

    HoldLeavesToTheHand(730),
    HoldLeavesBanished(730),
    HoldLeavesToTheHand(1334),
    HoldTurnedFaceDown(730),

    // The player's monster in attack position, destroyed by the opponent's attack, comes back in
    // attack position (reader one's row plays a defender, which comes back in defence).
    {"destroyed in attack position: it comes back in attack position",
     950,
     "Special summons that monster from the graveyard to the side it fought on, face up in the battle position it "
     "fought in.",
     Use::Event,
     [](ScenarioSetup& b) {
         Bystanders(b, false);
         b.Monster(kAttacker, {.atk = 2000, .def = 1000});
         b.Put(MonsterAt(1, 0, kAttacker)).Put(MonsterAt(0, 0, kPlain));
         b.Put(SetAt(0, kPileSpell, 950)).Turn(1, 3);
     },
     {.popupAnswers = {1, 1, 1, 1}, .pointer = Cycle(PointAt(0, kPileSpell))},
     [](EffectScenario&, const ScenarioResult&) {
         EXPECT_EQ(InGraveyard(0, 950), 1) << "used";
         const int zone = ZoneOf(0, kPlain);
         ASSERT_GE(zone, 0) << "back on the player's side";
         EXPECT_TRUE(FaceUp(0, zone));
         EXPECT_FALSE(Defence(0, zone)) << "in the position it fought in";
         EXPECT_EQ(InGraveyard(0, kPlain), 0);
         EXPECT_EQ(Life(0), kStartLifePoints - 1000) << "the battle's damage";
     },
     After::Monster,
     nullptr,
     1,
     [](EffectScenario& s) { return BattlePhase(s, 1); }},

    // 71 from the hand onto the player's 277 that carries 303: 0 and 2000, and 303's 1000 added.
    {"277 carrying 303: 0/2000 with 303's 1000 ATK added",
     71,
     "equipped, its ATK and DEF become 0 and 2000, what other cards give it still added",
     Use::Hand,
     [](ScenarioSetup& b) {
         Bystanders(b, false);
         b.Put(MonsterAt(0, 0, 277)).Put({.side = 0, .place = 8, .id = 303});
         b.Modifier({.side = 0, .zone = 0, .sourceSide = 0, .sourceZone = 8, .kind = 1});
     },
     {.popupAnswers = {1, 1, 1}, .pointer = Cycle({Point(0, kPileMonster, 0)})},
     [](EffectScenario&, const ScenarioResult&) {
         EXPECT_EQ(ZoneOf(0, 71), kPileSpell);
         EXPECT_EQ(Atk(0, 0), 0 + 1000) << "71's 0, and 303's 1000 on top";
         EXPECT_EQ(Def(0, 0), 2000);
     },
     After::Stays},

    // A monster that is no card sent back to the deck: it goes nowhere, as to any other pile.
    {"the player's own token returned to the deck: it goes nowhere",
     1316,
     "Returns the target monster of yours to your deck",
     Use::Hand,
     [](ScenarioSetup& b) { Bystanders(b); },
     {.popupAnswers = {1, 1, 1}, .pointer = Cycle({Point(0, kPileMonster, 4)})},
     [](EffectScenario&, const ScenarioResult&) {
         EXPECT_TRUE(Empty(0, 4));
         EXPECT_EQ(InDeck(0, kToken), 0) << "no card of it in the deck";
         EXPECT_EQ(Deck(0), 3);
         EXPECT_EQ(Hand(0), 0);
     }},

    // The opponent's 730 takes the player's token into its spell zone; 730 then leaves and the
    // token with it, into no pile.
    TokenRow(
        "730 takes it into a spell and trap zone; 730 leaves, and it goes nowhere",
        "{730} and {1334} can still hold it in a spell and trap zone.",
        [](ScenarioSetup& b) {
            WithDataCard(b, 730).Put(MonsterAt(1, 0, 730));
            b.placed.back().state = kSlotCardMark;
            b.Turn(1, 2);
        },
        [](EffectScenario& s) {
            const ScenarioResult taken = s.Activate({.side = 1, .place = 0}, 3000);
            EXPECT_TRUE(taken.legal && taken.settled) << taken.dump;
            EXPECT_EQ(IdAt(1, kPileSpell), kToken) << "held in the opponent's spell zone";
            EXPECT_TRUE(Empty(0, 4));
            return s.Run([] {
                return DuelAct::SendZoneToGraveyard(DuelAct::Actor(0, CardIndexOf(Duel().Slot(0, 2).card)), 1, 0);
            });
        },
        [](EffectScenario&, const ScenarioResult&) {
            EXPECT_TRUE(Empty(1, 0));
            EXPECT_EQ(InGraveyard(1, 730), 1);
            EXPECT_TRUE(Empty(1, kPileSpell)) << "it leaves with 730";
        },
        1),
    // Banished by the opponent's effect: it reaches no banished pile.
    TokenRow(
        "banished: it goes nowhere",
        "whatever would send it from the field to a graveyard, a hand, a deck or the banished cards takes it "
        "off the field, and it goes nowhere.",
        [](ScenarioSetup&) {},
        [](EffectScenario& s) {
            return s.Run([] {
                return DuelAct::BanishZoneCard(DuelAct::Actor(1, CardIndexOf(Duel().Slot(1, 2).card)), 0, 4, 0);
            });
        },
        [](EffectScenario&, const ScenarioResult&) { EXPECT_TRUE(Empty(0, 4)); }),

    // 845 with exactly two free monster zones besides its own: offered, the three come.
    {"exactly two free zones besides its own: the three summoned",
     845,
     k845,
     Use::Monster,
     [](ScenarioSetup& b) { Trio845(b, 2); },
     {.popupAnswers = {1, 1, 1, 1, 1, 1}},
     [](EffectScenario&, const ScenarioResult&) {
         EXPECT_EQ(InGraveyard(0, 845), 1) << "sent for it";
         for (uint16_t id : {737, 756, 800}) {
             EXPECT_EQ(ZonesHolding(0, id), 1) << id;
             EXPECT_EQ(InGraveyard(0, id), 0) << id;
         }
         EXPECT_EQ(Graveyard(0), 1 + 1);
     },
     After::Monster},
    // One zone short: not offered.
    NotOffered("one free zone besides its own: not offered", 845, k845,
               [](ScenarioSetup& b) {
                   Trio845(b, 3);
                   b.Put(MonsterAt(0, 0, 845));
               }),

    // 967 swaps the monsters face up as it acts; the face-down one turned up later in the turn
    // keeps its own numbers.
    {"the face-down monster turned up afterwards is not swapped",
     967,
     "Until the end of the turn, every monster face up on the field as it acts swaps its ATK and DEF; what other "
     "cards give it or take from it is not swapped, but added to the swapped numbers.",
     Use::Hand,
     [](ScenarioSetup& b) { Bystanders(b); },
     {},
     [](EffectScenario& s, const ScenarioResult&) {
         for (int side = 0; side < 2; ++side) {
             SCOPED_TRACE("side " + std::to_string(side));
             EXPECT_EQ(Atk(side, 1), 2000) << "277 with 71: 0/2000 swapped";
             EXPECT_EQ(Def(side, 1), 0);
             EXPECT_EQ(Atk(side, 2), 1800 + 1000) << "the defender's 900/1800 swapped, 303's 1000 added";
             EXPECT_EQ(Def(side, 2), 900);
             EXPECT_EQ(Atk(side, 4), 700) << "the token";
             EXPECT_EQ(Def(side, 4), 450);
         }
         const ScenarioResult up = s.Run([] { return DuelAct::ChangePosition(0, 3, 1, 0, 0); });
         ASSERT_TRUE(up.settled) << up.dump;
         EXPECT_TRUE(FaceUp(0, 3));
         EXPECT_FALSE(Defence(0, 3)) << "turned up in attack position";
         EXPECT_EQ(Atk(0, 3), 800) << "turned up after it acted: its own numbers";
         EXPECT_EQ(Def(0, 3), 700);
     },
     After::Graveyard,
     nullptr,
     0,
     {},
     false,
     0,
     // Back to their own numbers as the turn ends.
     [](Later when) {
         if (when != Later::EndOfTurn)
             return;
         for (int side = 0; side < 2; ++side) {
             EXPECT_EQ(Atk(side, 1), 0);
             EXPECT_EQ(Def(side, 1), 2000);
             EXPECT_EQ(Atk(side, 2), 1900);
             EXPECT_EQ(Def(side, 2), 1800);
             EXPECT_EQ(Atk(side, 4), 450);
             EXPECT_EQ(Def(side, 4), 700);
         }
     }},

    // 656 with more life points than the opponent, on the opponent's defender carrying 303:
    // half its own 900, and 303's 1000 still added.
    {"more life points: half the original ATK, 303's 1000 added",
     656,
     "While you have fewer life points than your opponent, its ATK is twice its original ATK; while you have more, "
     "half of it; what other cards give it is still added.",
     Use::Hand,
     [](ScenarioSetup& b) {
         Bystanders(b);
         b.Life(1, 7000);
     },
     {.popupAnswers = {1, 1, 1}, .pointer = Cycle({Point(1, kPileMonster, 2)})},
     [](EffectScenario&, const ScenarioResult&) {
         EXPECT_EQ(IdAt(0, kPileSpell), 656);
         EXPECT_EQ(Atk(1, 2), 900 / 2 + 1000) << "half 900, and 303's 1000 still added";
         EXPECT_EQ(Def(1, 2), 1800);
     },
     After::Stays},

    // 968 with exactly three cards in the deck: all three drawn, two of them discarded.
    {"exactly three cards in the deck: three drawn, two discarded",
     968,
     "Usable only with three or more cards in your deck. You draw three cards, then discard two.",
     Use::Hand,
     [](ScenarioSetup& b) { Bystanders(b); },
     {.picks = {{0, 1}}, .pointer = {Point(0, kPileHand, 0)}},
     [](EffectScenario&, const ScenarioResult&) {
         EXPECT_EQ(Deck(0), 0) << "three drawn";
         EXPECT_EQ(Hand(0), 1) << "two of them discarded";
         EXPECT_EQ(InGraveyard(0, kPile + 3), 1) << "the graveyard's card stays";
         EXPECT_EQ(Graveyard(0), 1 + 2 + 1);
         EXPECT_EQ(Deck(1), 3);
     }},
};

const CardRowsRegistration kRegistered(kRows);

INSTANTIATE_TEST_SUITE_P(Cards, CardWordsFindings,
                         ::testing::ValuesIn(LeavingAll(kRows, "its board puts the bystanders itself")), CaseName);

// The words a row quotes are the card's own as the generator writes them (cards named "{id}"):
// a row cannot play words the player never reads.
TEST(CardWordsFindingsQuotes, AreTheWordsThePlayerReads)
{
    for (const Row& row : kRows) {
        const char* rules = Datagen::RulesMonsterWords(row.card);
        const std::string words =
            rules ? rules : Datagen::EffectSentence(row.card, [](uint16_t n) { return "{" + std::to_string(n) + "}"; });
        EXPECT_NE(words.find(row.words), std::string::npos)
            << row.card << " " << row.name << ": \"" << row.words << "\"\n the card reads: " << words;
    }
}

} // namespace Catalogue::Played::WordsFindings
