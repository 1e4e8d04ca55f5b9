// The statements that readers found missing from cards' words, now written, each played where no
// other row plays it: the flip effects 347 starts, what 730 and 1334 hold leaving with them
// however they leave, 71's values under another card's gain, and where a monster that is no card
// goes (the position 950 brings a monster back in, and 845's free zones at their edge, are played
// with reader one's rows). Every board holds the fixture's bystanders on both sides; whatever a
// card touches that its row does not read fails the row.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "../resolve_fixture.h"
#include "catalogue_fixture.h"
#include "datagen/card_texts.h"
#include "datagen/effect_texts.h"
#include "datagen/rule_words.h"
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

using namespace Bystanders;

constexpr uint16_t kToken = 1921; // the row's own monster that is no card
// Where the fixture stands the opponent's attacker (carrying 324) when the row's cards leave its
// zone 4 free: the highest free zone.
constexpr int kTheirAttackerZone = 4;

// The ATK the data gives a card.
int DataAtk(uint16_t id) { return static_cast<int>(CatalogueCardOf(id).prop >> 9 & 511) * 10; }

// ---------------------------------------------------------------- 730 and 1334: what they hold goes with them

constexpr const char* kHoldLeaves = "When this monster leaves the field, however it leaves, or is turned face down, "
                                    "the monster it holds is destroyed and goes to its owner's graveyard.";

// How the opponent's monster in zone 2 takes the card of side 0's zone 0 off the field.
using TakeOff = std::function<int(const ChainLink&)>;

// The card, face up in zone 0, takes the opponent's attacker (its equip spell 324 falls from it)
// into spell zone 5; then the opponent's defender's effect takes the card off the field: the
// attacker goes to side 1's graveyard.
Row HoldLeaves(uint16_t card, const char* how, TakeOff takeOff, std::function<void()> expectCard)
{
    return {how,
            card,
            kHoldLeaves,
            Use::Monster,
            [](ScenarioSetup& b) { b.placed.back().state = kSlotCardMark; },
            {.popupAnswers = {1, 1, 1}, .pointer = Cycle({Point(1, kPileMonster, kTheirAttackerZone)})},
            [takeOff, expectCard](EffectScenario& s, const ScenarioResult&) {
                ASSERT_EQ(IdAt(0, kPileSpell), kAttackerId) << "taken into the player's spell zone";
                EXPECT_TRUE(Empty(1, kTheirAttackerZone));
                EXPECT_EQ(InGraveyard(1, kEquipSpellId), 1) << "its equip spell falls from it";
                EXPECT_EQ(ZonesHolding(1, kEquipSpellId), 0);
                EXPECT_EQ(Atk(0, 0), DataAtk(kAttackerId));
                const ScenarioResult gone = s.Run([takeOff] {
                    return takeOff(DuelAct::Actor(1, CardIndexOf(Duel().Slot(1, BystanderZone(1, kDefenderId)).card)));
                });
                ASSERT_TRUE(gone.settled) << gone.dump;
                // The rules' state checks, as the duel runs them between its steps.
                const ScenarioResult checked = s.Run([] { return DuelEngine::StateChecks() ? 0 : 1; });
                ASSERT_TRUE(checked.settled) << checked.dump;
                expectCard();
                EXPECT_TRUE(Empty(0, kPileSpell)) << "what it held leaves with it";
                EXPECT_EQ(InGraveyard(1, kAttackerId), 1) << "to its owner's graveyard";
                EXPECT_EQ(InBanished(1, kAttackerId), 0) << "not banished with it";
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
        [card] {
            EXPECT_TRUE(Empty(0, 0));
            EXPECT_EQ(InBanished(0, card), 1);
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

// The player's token in zone 0 met by the opponent's card: no pile of either side gets it (the
// opponent's graveyard gets `theirCards` cards of their own).
Row TokenRow(const char* name, const char* words, std::function<void(ScenarioSetup&)> more,
             std::function<ScenarioResult(EffectScenario&)> start,
             std::function<void(EffectScenario&, const ScenarioResult&)> check, int theirCards = 0)
{
    Row r{name,
          kToken,
          words,
          Use::Event,
          [more](ScenarioSetup& b) {
              b.Put(MonsterAt(0, 0, kToken));
              more(b);
          },
          {.popupAnswers = {1, 1, 1}, .pointer = Cycle({Point(0, kPileMonster, 0)})},
          [check, theirCards](EffectScenario& s, const ScenarioResult& r) {
              check(s, r);
              for (int side = 0; side < 2; ++side) {
                  EXPECT_EQ(OwnGraveyard(side), side == 1 ? theirCards : 0);
                  EXPECT_EQ(InBanished(side, kToken), 0);
                  EXPECT_EQ(Banished(side), 2) << "the two banished bystanders only";
                  EXPECT_EQ(Hand(side), 0);
                  EXPECT_EQ(OwnDeck(side), 0);
              }
          },
          After::Monster};
    r.start = std::move(start);
    return r;
}

// ---------------------------------------------------------------- the rows

// 967's swap on the fixture's face-up monsters (ATK and DEF swapped, what other cards give still
// added), or their numbers as they were.
void ExpectSwapped967(bool swapped)
{
    const auto expect = [swapped](int side, uint16_t id, int atk, int def, int by) {
        SCOPED_TRACE(id);
        ExpectBystanderStats(side, id, swapped ? def : atk, swapped ? atk : def, by);
    };
    expect(0, kEquipHolderId, 0, 2000, 0); // 71's 0/2000 are its numbers, not a gain
    expect(1, kAttackerId, 1400, 1300, 300);
    expect(1, kDefenderId, 1700, 1000, 0);
    expect(1, kTokenId, 450, 500, 0);
}

const std::vector<Row> kRows = {
    // 347 turns the opponent's face-down 461 up: 461's flip effect gives its player 3000.
    {"the opponent's face-down 461 turned up: its flip effect acts",
     347,
     "Turns your opponent's face-down monsters face up, which starts their flip effects.",
     Use::Hand,
     [](ScenarioSetup& b) { WithDataCard(b, 461).Put(MonsterAt(1, 0, 461, false, true)); },
     {.popupAnswers = {1, 1, 1}},
     [](EffectScenario&, const ScenarioResult&) {
         EXPECT_TRUE(FaceUp(1, 0));
         EXPECT_FALSE(FaceUp(0, BystanderZone(0, kFaceDownId))) << "the player's own stays down";
         EXPECT_EQ(Life(1), kStartLifePoints + 3000) << "461's flip effect";
     },
     After::Stays,
     nullptr,
     1},

    HoldLeavesToTheHand(730),
    HoldLeavesBanished(730),
    HoldLeavesToTheHand(1334),
    HoldTurnedFaceDown(730),

    // 71 from the hand onto the player's 277 that carries 303: 0 and 2000, and 303's 1000 added
    // (the fixture's 71 stands on its own 277 besides).
    {"277 carrying 303: 0/2000 with 303's 1000 ATK added",
     71,
     "equipped, its ATK and DEF become 0 and 2000, what other cards give it still added",
     Use::Hand,
     [](ScenarioSetup& b) {
         WithDataCard(b, 303);
         b.Put(MonsterAt(0, 0, 277)).Put({.side = 0, .place = 8, .id = 303});
         b.Modifier({.side = 0, .zone = 0, .sourceSide = 0, .sourceZone = 8, .kind = 1});
     },
     {.popupAnswers = {1, 1, 1}, .pointer = Cycle({Point(0, kPileMonster, 0)})},
     [](EffectScenario&, const ScenarioResult&) {
         EXPECT_EQ(IdAt(0, kPileSpell), 71);
         EXPECT_EQ(ZonesHolding(0, 71), 2) << "this 71 and the fixture's";
         EXPECT_EQ(InGraveyard(0, 71), 0);
         EXPECT_EQ(Atk(0, 0), 0 + 1000) << "71's 0, and 303's 1000 on top";
         EXPECT_EQ(Def(0, 0), 2000);
     },
     After::Monster},

    // A monster that is no card sent back to the deck: it goes nowhere, as to any other pile.
    {"the player's own token returned to the deck: it goes nowhere",
     1316,
     "Returns the target monster of yours to your deck",
     Use::Hand,
     [](ScenarioSetup& b) { WithDataCard(b, kToken).Put(MonsterAt(0, 0, kToken)); },
     {.popupAnswers = {1, 1, 1}, .pointer = Cycle({Point(0, kPileMonster, 0)})},
     [](EffectScenario&, const ScenarioResult&) {
         EXPECT_TRUE(Empty(0, 0));
         EXPECT_EQ(InDeck(0, kToken), 0) << "no card of it in the deck";
         EXPECT_EQ(OwnDeck(0), 0);
         EXPECT_EQ(Hand(0), 0);
     }},

    // The opponent's 730 takes the player's token into its spell zone; 730 then leaves and the
    // token with it, into no pile.
    TokenRow(
        "730 takes it into a spell and trap zone; 730 leaves, and it goes nowhere",
        "({730} and {1334} can still hold one in a spell and trap zone).",
        [](ScenarioSetup& b) {
            WithDataCard(b, 730).Put(MonsterAt(1, 0, 730));
            b.placed.back().state = kSlotCardMark;
            b.Turn(1, 2);
        },
        [](EffectScenario& s) {
            const ScenarioResult taken = s.Activate({.side = 1, .place = 0}, 3000);
            EXPECT_TRUE(taken.legal && taken.settled) << taken.dump;
            EXPECT_EQ(IdAt(1, kPileSpell), kToken) << "held in the opponent's spell zone";
            EXPECT_TRUE(Empty(0, 0));
            return SentByAnother(s, 1, 0, 0, BystanderZone(0, kEquipHolderId));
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
        "whatever would send one from the field to a graveyard, a hand, a deck or the banished cards takes it "
        "off the field, and it goes nowhere",
        [](ScenarioSetup&) {},
        [](EffectScenario& s) {
            return s.Run([] {
                return DuelAct::BanishZoneCard(
                    DuelAct::Actor(1, CardIndexOf(Duel().Slot(1, BystanderZone(1, kDefenderId)).card)), 0, 0, 0);
            });
        },
        [](EffectScenario&, const ScenarioResult&) { EXPECT_TRUE(Empty(0, 0)); }),

    // 967 swaps the monsters face up as it acts; the face-down one turned up later in the turn
    // keeps its own numbers.
    {"the face-down monster turned up afterwards is not swapped",
     967,
     "Until the end of the turn, every monster face up on the field as it acts swaps its ATK and DEF; what other "
     "cards give it or take from it is not swapped, but added to the swapped numbers.",
     Use::Hand,
     {},
     {},
     [](EffectScenario& s, const ScenarioResult&) {
         ExpectSwapped967(true);
         const int hidden = BystanderZone(0, kFaceDownId);
         const ScenarioResult up = s.Run([hidden] { return DuelAct::ChangePosition(0, hidden, 1, 0, 0); });
         ASSERT_TRUE(up.settled) << up.dump;
         EXPECT_TRUE(FaceUp(0, hidden));
         EXPECT_FALSE(Defence(0, hidden)) << "turned up in attack position";
         EXPECT_EQ(Atk(0, hidden), 1200) << "turned up after it acted: its own numbers";
         EXPECT_EQ(Def(0, hidden), 1200);
     },
     After::Graveyard,
     nullptr,
     0,
     {},
     false,
     0,
     // Back to their own numbers as the turn ends.
     [](Later when) {
         if (when == Later::EndOfTurn)
             ExpectSwapped967(false);
     }},

    // 656 with more life points than the opponent, on the opponent's attacker carrying 324: half
    // its own 1400, and 324's 300 still added.
    {"more life points: half the original ATK, 324's 300 added",
     656,
     "While you have fewer life points than your opponent, its ATK is twice its original ATK; while you have more, "
     "half of it; what other cards give it is still added.",
     Use::Hand,
     [](ScenarioSetup& b) { b.Life(1, 7000); },
     {.popupAnswers = {1, 1, 1}, .pointer = Cycle({Point(1, kPileMonster, kTheirAttackerZone)})},
     [](EffectScenario&, const ScenarioResult&) {
         EXPECT_EQ(IdAt(0, kPileSpell), 656);
         EXPECT_EQ(Atk(1, kTheirAttackerZone), 1400 / 2 + 300) << "half 1400, and 324's 300 still added";
         EXPECT_EQ(Def(1, kTheirAttackerZone), 1300 + 300);
     },
     After::Stays},

    // 968 with exactly three cards in the deck: all three drawn, two of them discarded.
    {"exactly three cards in the deck: three drawn, two discarded",
     968,
     "Usable only with three or more cards in your deck. You draw three cards, then discard two.",
     Use::Hand,
     {},
     {.picks = {{0, 1}}, .pointer = {Point(0, kPileHand, 0)}},
     [](EffectScenario&, const ScenarioResult&) {
         EXPECT_EQ(Deck(0), 0) << "three drawn: the deck holds the fixture's three";
         EXPECT_EQ(Hand(0), 1) << "two of them discarded";
         EXPECT_EQ(InGraveyard(0, kGraveyardId), 1) << "the graveyard's card stays";
         EXPECT_EQ(Graveyard(0), 1 + 2 + 1);
         EXPECT_EQ(Deck(1), 3);
     }},
};

const CardRowsRegistration kRegistered(kRows);

INSTANTIATE_TEST_SUITE_P(Cards, CardWordsFindings, ::testing::ValuesIn(kRows), CaseName);

// The words a row quotes are the card's own as the generator writes them (cards named "{id}"), the
// general rules' sentences after them: a row cannot play words the player never reads.
TEST(CardWordsFindingsQuotes, AreTheWordsThePlayerReads)
{
    for (const Row& row : kRows) {
        const char* rules = Datagen::RulesMonsterWords(row.card);
        const std::string own =
            rules ? rules : Datagen::EffectSentence(row.card, [](uint16_t n) { return "{" + std::to_string(n) + "}"; });
        const std::string clauses = Datagen::RuleClauseWords(row.card);
        const std::string words = clauses.empty() ? own : own + " " + clauses;
        EXPECT_NE(words.find(row.words), std::string::npos)
            << row.card << " " << row.name << ": \"" << row.words << "\"\n the card reads: " << words;
    }
}

} // namespace Catalogue::Played::WordsFindings
