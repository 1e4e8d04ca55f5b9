// Every effect card of ids 1064-1303 that no answer table plays, played as a player meets it:
// the card named with the kind, sub-kind and numbers the demo data gives it, put where a player
// would use it (a spell in the hand, a trap set from a turn before, a monster on the field), its
// offer read from the action menu, activated through the duel's own path with the human
// answering lists and popups as on screen, and the board checked against its words.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "../resolve_fixture.h"
#include "catalogue_fixture.h"
#include "datagen/dialog_texts.h"
#include "datagen/effect_texts.h"
#include "duel/rules/actions/duel_act.h"
#include "duel/rules/battle/battle.h"
#include "duel/rules/chain/response_windows.h"
#include "duel/rules/engine/action_choice.h"
#include "duel/rules/engine/action_offers.h"
#include "duel/rules/engine/engine.h"
#include "duel/rules/summon/pending_move.h"
#include "duel/rules/summon/summon_legality.h"
#include "support/catalogue_cards.h"

namespace Catalogue::Played::Rows1064 {

using namespace TestSupport;

// ---------------------------------------------------------------- the turn

// The turn moves on to a side's step (0 the draw, 1 the standby phase), and the engine runs
// that step's routine as a turn does.
ScenarioResult PassTo(EffectScenario& s, int side, int step, int (*routine)())
{
    Duel().turnState = static_cast<uint16_t>((side & 1) | (step & 7) << 1);
    EngineWords::SetSubStep(0);
    return s.Run(routine, 3000);
}

// The side's next turn starts and comes to its draw.
ScenarioResult NextTurnDraw(EffectScenario& s, int side)
{
    const ScenarioResult start = PassTo(s, side, 0, TurnStartStep);
    EXPECT_TRUE(start.settled) << start.dump;
    EngineWords::SetSubStep(0);
    return s.Run(DrawStep, 3000);
}

// The computer's battle phase of a later turn: its monsters attack as it decides.
ScenarioResult Battle(EffectScenario& s) { return BattlePhase(s, 1); }

// The computer picks its attacks in the battle a row plays: more monsters on either side change
// which battles it fights.
constexpr uint32_t kBattleBystanders = kAttacker | kToken | kFaceDown | kEquipMonster;
constexpr const char* kComputerPicksItsBattles =
    "the computer picks its attacks in the battle the row plays: more monsters on either side change which battles "
    "it fights";

// A row with more set on it than its braces spell out (what changes as the turn goes on, the
// sides the computer plays).
Row Amended(Row row, const std::function<void(Row&)>& change)
{
    change(row);
    return row;
}

// Whether a logged command of a number was pushed for a side.
bool LoggedFor(const ScenarioResult& r, int number, int side)
{
    for (const DuelLogEntry& e : r.commands)
        if (CommandNumber(e.code) == number && (e.code >> 15 & 1) == side)
            return true;
    return false;
}

// Cards 1131 and 1154 at their upkeep with no more life points than it costs: nobody is asked
// (the human would say yes), the card is destroyed in its player's next standby phase.
Row UpkeepAtTheEdge(uint16_t card, Use use, int cost)
{
    return Amended({"upkeep with too few life points",
                    card,
                    "In your standby phase, pay ... life points to keep it, or it is destroyed; with ... or fewer life "
                    "points it is destroyed unasked.",
                    use,
                    [cost](ScenarioSetup& b) { b.Life(0, cost); },
                    {.popupAnswers = {1, 1, 1, 1, 1, 1}},
                    [](EffectScenario&, const ScenarioResult&) {},
                    After::Stays},
                   [card, cost](Row& r) {
                       r.later = [card, cost](Later when) {
                           if (when != Later::YourNextTurn)
                               return;
                           EXPECT_EQ(Life(0), cost) << "nothing paid";
                           EXPECT_EQ(ZonesHolding(0, card), 0) << "destroyed in the standby phase";
                           EXPECT_EQ(InGraveyard(0, card), 1);
                       };
                   });
}

// The attribute a card's words name ("a Flame monster"), by the names the player reads.
int AttributeNamed(const std::string& words)
{
    const std::map<uint32_t, std::string> texts = Datagen::DialogTexts(1);
    for (int a = 1; a <= 6; ++a)
        if (words.find(" " + texts.at(530 + static_cast<uint32_t>(a)) + " monster") != std::string::npos)
            return a;
    return 0;
}

// ---------------------------------------------------------------- families

// The row with what it expects as the turn goes on.
Row WithLater(Row r, LaterCheck later)
{
    r.later = std::move(later);
    return r;
}

// The words the player reads on a card.
std::string WordsOf(uint16_t id)
{
    return Datagen::EffectSentence(id, [](uint16_t n) { return "{" + std::to_string(n) + "}"; });
}

// Cards 1108, 1110, 1117, 1119, 1120, 1123: a monster of the attribute its words name, with 1500
// or less ATK, comes from the deck; one of that attribute with more ATK and one of another
// attribute stay there.
constexpr uint16_t kSought = 1610, kTooStrong = 1611, kOtherAttribute = 1612, kRitualOfIt = 1613;
Row SummonsFromDeck(uint16_t card, const char* name, const char* words)
{
    Row r{name,
          card,
          words,
          Use::Event,
          [card](ScenarioSetup& b) {
              const int a = AttributeNamed(WordsOf(card));
              ASSERT_NE(a, 0) << "the words name no attribute";
              b.Monster(kSought, {.atk = 1500, .def = 800, .attribute = a})
                  .Monster(kTooStrong, {.atk = 1600, .def = 800, .attribute = a})
                  .Monster(kOtherAttribute, {.atk = 1000, .def = 800, .attribute = a % 6 + 1})
                  .Monster(kRitualOfIt, {.atk = 1000, .def = 800, .attribute = a, .frame = 3});
              // The ritual monster of its attribute, first in the deck, cannot be normal summoned.
              b.Put(InPile(0, kPileDeck, kRitualOfIt)).Put(InPile(0, kPileDeck, kTooStrong));
              b.Put(InPile(0, kPileDeck, kSought)).Put(InPile(0, kPileDeck, kOtherAttribute));
              // Destroyed in battle by the computer's attack.
              b.Monster(1650, {.atk = 3000, .def = 1000});
              b.Put(MonsterAt(0, 0, card, true, true)).Put(MonsterAt(1, 0, 1650)).Turn(1, 3);
          },
          {.popupAnswers = {1, 1, 1}, .picks = {{0}}},
          [](EffectScenario&, const ScenarioResult&) {
              EXPECT_EQ(ZonesHolding(0, kSought), 1) << "the monster of its attribute is summoned";
              EXPECT_EQ(MonstersOf(0), 1);
              EXPECT_EQ(InDeck(0, kTooStrong) + InDeck(0, kOtherAttribute) + InDeck(0, kRitualOfIt), 3);
              EXPECT_EQ(InDeck(0, kRitualOfIt), 1) << "one that cannot be normal summoned stays";
          },
          After::Graveyard,
          nullptr,
          1,
          Battle};
    r.monsterEvent = true;
    return Leaving(kBattleBystanders, kComputerPicksItsBattles, r);
}

// Cards 1075, 1076, 1082: the target face-up monster's ATK or DEF changes by the amount its words
// give.
Row ChangesStat(uint16_t card, const char* name, const char* words, int atkChange, int defChange)
{
    return {name,
            card,
            words,
            Use::SetTrap,
            [](ScenarioSetup& b) { b.Put(MonsterAt(0, 1, kPlain)).Put(MonsterAt(1, 1, kPlain2)); },
            {.pointer = PointAt(0, 1)},
            [atkChange, defChange](EffectScenario&, const ScenarioResult&) {
                EXPECT_EQ(Atk(0, 1), 1000 + atkChange);
                EXPECT_EQ(Def(0, 1), 1000 + defChange);
                EXPECT_EQ(Atk(1, 1), 1500) << "another monster keeps its ATK";
            },
            After::Graveyard,
            nullptr,
            0,
            {},
            false,
            0,
            [](Later when) {
                if (when == Later::EndOfTurn) {
                    EXPECT_EQ(Atk(0, 1), 1000) << "the turn over, the change is gone";
                    EXPECT_EQ(Def(0, 1), 1000);
                }
            }};
}

// Cards 1114 and 1115: their first effect, then copies of the card come from the deck.
Row CopiesFromDeck(uint16_t card, const char* name, const char* words, int lifeSide, int lifeChange)
{
    Row r{name,
          card,
          words,
          Use::Event,
          [card](ScenarioSetup& b) {
              b.Put(InPile(0, kPileDeck, card)).Put(InPile(0, kPileDeck, card));
              // Destroyed in battle by the computer's attack.
              b.Monster(1650, {.atk = 3000, .def = 1000});
              b.Put(MonsterAt(0, 0, card, true, true)).Put(MonsterAt(1, 0, 1650)).Turn(1, 3);
          },
          {.popupAnswers = {1, 1, 1, 1, 1, 1}},
          [card, lifeSide, lifeChange](EffectScenario&, const ScenarioResult&) {
              EXPECT_EQ(Life(lifeSide), kStartLifePoints + lifeChange);
              EXPECT_EQ(ZonesHolding(0, card), 2) << "both copies summoned from the deck";
              EXPECT_EQ(InDeck(0, card), 0);
              EXPECT_EQ(InGraveyard(0, card), 1) << "the card destroyed goes to the graveyard";
              // 1114's copies come face up in attack position, 1115's face down in defence.
              for (int zone = 0; zone < kPileSpell; ++zone)
                  if (IdAt(0, zone) == card) {
                      EXPECT_EQ(FaceUp(0, zone), card == 1114) << "zone " << zone;
                      EXPECT_EQ(Defence(0, zone), card != 1114) << "zone " << zone;
                  }
          },
          After::Monster,
          nullptr,
          1,
          Battle};
    r.monsterEvent = true;
    return Leaving(kBattleBystanders, kComputerPicksItsBattles, r);
}

// Field spells 1069 and 1125-1130: monsters of every attribute, in both positions, on both sides;
// the words say the card changes the monsters on the field while it stays in the field zone.
Row FieldSpell(uint16_t card)
{
    const Row row = {"field spell",
                     card,
                     "While it stays in the field zone, every face-up ...monster ...gains",
                     Use::Hand,
                     [](ScenarioSetup& b) {
                         for (int a = 1; a <= 6; ++a)
                             b.Monster(static_cast<uint16_t>(1630 + a), {.atk = 1000, .def = 1000, .attribute = a});
                         for (int a = 1; a <= 5; ++a)
                             b.Put(MonsterAt(0, a - 1, static_cast<uint16_t>(1630 + a), true, a % 2 == 0));
                         b.Put(MonsterAt(1, 0, 1636, true, true));
                     },
                     {},
                     [card](EffectScenario&, const ScenarioResult&) {
                         EXPECT_EQ(IdAt(0, kPileField), card) << "it stands in the field zone";
                         int changed = 0;
                         for (int side = 0; side < 2; ++side)
                             for (int zone = 0; zone <= 4; ++zone)
                                 if (Occupied(side, zone) && (Atk(side, zone) != 1000 || Def(side, zone) != 1000))
                                     ++changed;
                         EXPECT_GT(changed, 0) << "no monster changed";
                     },
                     After::Stays};
    return Leaving(kFaceDown | kEquipMonster | kFieldSpell,
                   "the row fills its player's five monster zones, one of each attribute, and the card takes its "
                   "player's field zone",
                   row);
}

// Field spells 1069, 1125 and 1126 on the same board, each monster read at the numbers the words
// give it (attributes 1-5 on the player's side, those of even attribute in defence; attribute 6 in
// defence on the opponent's): the monsters the words name change, no other does.
Row FieldSpellNumbers(uint16_t card, const char* words, std::function<std::pair<int, int>(int, int)> expected)
{
    Row r = FieldSpell(card);
    r.name = "field spell, its numbers";
    r.words = words;
    r.check = [card, expected](EffectScenario&, const ScenarioResult&) {
        EXPECT_EQ(IdAt(0, kPileField), card) << "it stands in the field zone";
        for (int side = 0; side < 2; ++side)
            for (int zone = 0; zone <= 4; ++zone)
                if (Occupied(side, zone)) {
                    const auto [atk, def] = expected(side, zone);
                    EXPECT_EQ(Atk(side, zone), atk) << "side " << side << " zone " << zone;
                    EXPECT_EQ(Def(side, zone), def) << "side " << side << " zone " << zone;
                }
    };
    // The numbers given are those of the row's own monsters of each attribute; what the card does
    // to the opponent's bystanders is read by its field spell row.
    return Leaving(kAttacker | kDefender | kToken,
                   "the numbers checked are those of the row's own monsters, one of each attribute", r);
}

// Field spells 1127-1130 played from the hand while another field card (1069) stands in a field
// zone, or none does: "Played, it sends your opponent's face-up field card to the graveyard." A
// face-down one is not face up; the player's own, face up or set, is destroyed as the new card
// takes the zone, as for every field spell.
enum class FieldBefore : uint8_t { TheirsFaceUp, TheirsSet, YoursFaceUp, YoursSet, None };

Row FieldSpellMeets(uint16_t card, FieldBefore before)
{
    static constexpr const char* kNames[] = {"the opponent's face-up field card", "the opponent's set field card",
                                             "its player's face-up field card", "its player's set field card",
                                             "no other field card"};
    const int side = before == FieldBefore::YoursFaceUp || before == FieldBefore::YoursSet ? 0 : 1;
    const bool faceUp = before == FieldBefore::TheirsFaceUp || before == FieldBefore::YoursFaceUp;
    Row row = {kNames[static_cast<int>(before)],
               card,
               side == 0 ? "A card already in your field zone is destroyed when this one is played or set there."
                         : "Played, it sends your opponent's face-up field card to the graveyard.",
               Use::Hand,
               [before, side, faceUp](ScenarioSetup& b) {
                   WithDataCard(b, 1069);
                   if (before != FieldBefore::None)
                       b.Put({.side = side, .place = kPileField, .id = 1069, .faceUp = faceUp});
               },
               {},
               [card, before, side](EffectScenario&, const ScenarioResult&) {
                   EXPECT_EQ(IdAt(0, kPileField), card) << "it stands in the field zone";
                   EXPECT_TRUE(FaceUp(0, kPileField));
                   switch (before) {
                   case FieldBefore::TheirsFaceUp:
                   case FieldBefore::YoursFaceUp:
                   case FieldBefore::YoursSet:
                       EXPECT_EQ(InGraveyard(side, 1069), 1) << "the other field card goes to its owner's graveyard";
                       EXPECT_TRUE(side == 0 || Empty(1, kPileField));
                       break;
                   case FieldBefore::TheirsSet:
                       EXPECT_EQ(IdAt(1, kPileField), 1069) << "a set field card stays";
                       EXPECT_FALSE(FaceUp(1, kPileField));
                       break;
                   case FieldBefore::None: break;
                   }
                   EXPECT_EQ(Graveyard(0) + Graveyard(1) - InGraveyard(0, Bystanders::kGraveyardId) -
                                 InGraveyard(1, Bystanders::kGraveyardId),
                             before == FieldBefore::None || before == FieldBefore::TheirsSet ? 0 : 1);
               },
               After::Stays};
    // The field zones are the row's own: the card takes its player's, and the other field card
    // stands where the row puts it.
    row = Leaving(kFieldSpell, "the card takes its player's field zone", row);
    if (before != FieldBefore::None && side == 1)
        row = Leaving(kSetFieldSpell, "the row's own field card stands in the opponent's field zone", row);
    // What the field spell does to the monsters is read by its own rows (FieldSpell, FieldSpellNumbers).
    if (card == 1128)
        row = Leaving(kDefender | kToken, "1128 changes the numbers of their attribute, read by its field spell row",
                      row);
    if (card == 1130)
        row = Leaving(kEquipMonster, "1130 changes the numbers of 71's holder, read by its field spell row", row);
    return row;
}

std::vector<Row> FieldZoneRows()
{
    std::vector<Row> rows;
    for (uint16_t card : {1127, 1128, 1129, 1130})
        for (FieldBefore before : {FieldBefore::TheirsFaceUp, FieldBefore::TheirsSet, FieldBefore::YoursFaceUp,
                                   FieldBefore::YoursSet, FieldBefore::None})
            rows.push_back(FieldSpellMeets(card, before));
    return rows;
}

// ---------------------------------------------------------------- the test

class CatalogueCards1064 : public ResolveFixture, public ::testing::WithParamInterface<Row> {};

TEST_P(CatalogueCards1064, DoesWhatItsWordsSay) { Play(GetParam()); }

// ---------------------------------------------------------------- the rows

// One row per card; the words quoted are what the player reads on the card.
// 1212 with one of the three monsters its words name in the deck, beside a plain monster that
// stays there.
Row HalfTheLifeFor(uint16_t named, const char* name)
{
    return {name,
            1212,
            "Pay half your life points: special summon the first {34}, {2034} or {1210} from the top of your deck face "
            "up, in the position you choose; then your deck is shuffled; no more summons this turn.",
            Use::Hand,
            [named](ScenarioSetup& b) {
                WithDataCard(b, named);
                b.Put(InPile(0, kPileDeck, kPlain2)).Put(InPile(0, kPileDeck, named)).Put(InPile(0, kPileHand, kPlain));
            },
            {.popupAnswers = {1, 1, 1}},
            [named](EffectScenario& s, const ScenarioResult&) {
                EXPECT_EQ(Life(0), kStartLifePoints / 2);
                EXPECT_EQ(ZonesHolding(0, named), 1) << named << " is summoned";
                EXPECT_EQ(InDeck(0, named), 0);
                EXPECT_EQ(InDeck(0, kPlain2), 1) << "another monster stays in the deck";
                EXPECT_EQ(ActionChoice::HandCardBits(s.Index(kPlain), 0, 0) & kOfferNormalSummonBit, 0)
                    << "no more summons this turn";
            }};
}

const std::vector<Row> kRows = {
    {"draw and the opponent gains",
     1065,
     "Draw one card; your opponent gains 1000 life points.",
     Use::Hand,
     [](ScenarioSetup& b) { Decks(b); },
     {},
     [](EffectScenario&, const ScenarioResult&) {
         EXPECT_EQ(Hand(0), 1);
         EXPECT_EQ(InDeck(0, kPlain), 5) << "the top card drawn";
         EXPECT_EQ(Life(1), kStartLifePoints + 1000);
         EXPECT_EQ(Life(0), kStartLifePoints);
     }},
    {"every monster gains life",
     1092,
     "Gain 300 life points for each monster on the field.",
     Use::SetTrap,
     [](ScenarioSetup& b) {
         b.Put(MonsterAt(0, 0, kPlain)).Put(MonsterAt(1, 0, kPlain)).Put(MonsterAt(1, 1, kPlain2));
     },
     {},
     [](EffectScenario&, const ScenarioResult&) {
         // The row's three and the bystanders: every monster on the field, face down and tokens too.
         EXPECT_EQ(Life(0), kStartLifePoints + (MonstersOf(0) + MonstersOf(1)) * 300);
         EXPECT_EQ(Life(1), kStartLifePoints);
     }},
    {"face-down defenders face up",
     1150,
     "Turns every face-down defending monster face up, which starts no flip effect;",
     Use::SetTrap,
     [](ScenarioSetup& b) {
         b.Put(MonsterAt(0, 1, kPlain, false, true)).Put(MonsterAt(1, 0, kPlain2, false, true));
         b.Put(MonsterAt(1, 1, kPlain3));
     },
     {},
     [](EffectScenario&, const ScenarioResult&) {
         EXPECT_TRUE(FaceUp(0, 1) && Defence(0, 1));
         EXPECT_TRUE(FaceUp(1, 0) && Defence(1, 0));
         EXPECT_TRUE(FaceUp(1, 1) && !Defence(1, 1));
         if (const int zone = BystanderZone(0, Bystanders::kFaceDownId); zone >= 0)
             EXPECT_TRUE(FaceUp(0, zone) && Defence(0, zone)) << "the face-down bystander too";
     }},
    {"opponent's monsters attack",
     1177,
     "Changes the battle position of every face-up monster of your opponent: attack position to defence, defence to "
     "attack",
     Use::Hand,
     [](ScenarioSetup& b) {
         b.Put(MonsterAt(1, 0, kPlain, true, true)).Put(MonsterAt(1, 1, kPlain2, true, true));
         b.Put(MonsterAt(0, 0, kPlain3, true, true));
     },
     {},
     [](EffectScenario&, const ScenarioResult&) {
         EXPECT_FALSE(Defence(1, 0));
         EXPECT_FALSE(Defence(1, 1));
         EXPECT_TRUE(Defence(0, 0)) << "its own side's monster stays";
         // The bystanders of side 1 (zones 4, 3 and 2): the position of each face-up monster is
         // changed, so those in attack position go to defence.
         EXPECT_EQ(IdAt(1, 4), Bystanders::kAttackerId);
         EXPECT_TRUE(Defence(1, 4)) << "in attack position, it goes to defence";
         EXPECT_EQ(IdAt(1, 3), Bystanders::kDefenderId);
         EXPECT_FALSE(Defence(1, 3));
         EXPECT_EQ(IdAt(1, 2), Bystanders::kTokenId);
         EXPECT_TRUE(Defence(1, 2)) << "the monster that is no card too";
         EXPECT_FALSE(FaceUp(0, 3)) << "its own face-down monster stays";
     }},
    {"hands discarded and redrawn",
     1221,
     "Both players discard their whole hand and draw as many cards;",
     Use::Hand,
     [](ScenarioSetup& b) {
         Decks(b);
         b.Put(InPile(0, kPileHand, kPlainSpell)).Put(InPile(0, kPileHand, kPlainTrap));
         for (int i = 0; i < 3; ++i)
             b.Put(InPile(1, kPileHand, kPlain3));
     },
     {},
     [](EffectScenario&, const ScenarioResult&) {
         EXPECT_EQ(Hand(0), 2);
         EXPECT_EQ(Hand(1), 3);
         EXPECT_EQ(InGraveyard(0, kPlainSpell) + InGraveyard(0, kPlainTrap), 2);
         EXPECT_EQ(InGraveyard(1, kPlain3), 3);
         EXPECT_EQ(InHand(1, kPlain3), 0);
         EXPECT_EQ(InDeck(0, kPlain), 4) << "two drawn from the top";
         EXPECT_EQ(InDeck(1, kPlain), 3) << "three drawn from the top";
     }},
    Leaving(kFaceDown | kEquipMonster, "the card needs four free monster zones on its player's side",
            Row{"four tokens",
                1245,
                "Special summons four {1922} face up in defence position into your free monster zones; no more summons "
                "this turn.",
                Use::SetTrap,
                [](ScenarioSetup& b) { WithDataCard(b, 1922); },
                {.popupAnswers = {1, 1, 1, 1, 1}},
                [](EffectScenario&, const ScenarioResult&) {
                    int tokens = 0;
                    for (int zone = 0; zone <= 4; ++zone)
                        tokens += Occupied(0, zone) && IdAt(0, zone) == 1922 ? 1 : 0;
                    EXPECT_EQ(tokens, 4);
                }}),
    // Exactly four free zones: the four tokens fill them, and a monster of the hand can no longer
    // be summoned this turn.
    Leaving(kFaceDown | kEquipMonster, "the row's own monster leaves exactly four free monster zones",
            Row{"four tokens into the last four free zones",
                1245,
                "Usable only with four or more free monster zones on your side, and only if ... Special summons four "
                "{1922} face up in defence position into your free monster zones; no more summons this turn.",
                Use::SetTrap,
                [](ScenarioSetup& b) {
                    WithDataCard(b, 1922);
                    b.Put(MonsterAt(0, 0, kPlain)).Put(InPile(0, kPileHand, kPlain2));
                },
                {.popupAnswers = {1, 1, 1, 1, 1}},
                [](EffectScenario& s, const ScenarioResult&) {
                    for (int zone = 1; zone <= 4; ++zone)
                        EXPECT_EQ(IdAt(0, zone), 1922) << "zone " << zone;
                    EXPECT_EQ(IdAt(0, 0), kPlain);
                    EXPECT_EQ(ActionChoice::HandCardBits(s.Index(kPlain2), 0, 0) & kOfferNormalSummonBit, 0)
                        << "no more summons this turn";
                }}),
    [] {
        Row r{"not offered with three free zones",
              1245,
              "Usable only with four or more free monster zones on your side,",
              Use::Event,
              [](ScenarioSetup& b) {
                  WithDataCard(b, 1922);
                  b.Put(SetAt(0, kPileSpell, 1245)).Put(MonsterAt(0, 0, kPlain)).Put(MonsterAt(0, 1, kPlain));
              },
              {},
              [](EffectScenario&, const ScenarioResult&) { EXPECT_EQ(MonstersOf(0), 2); },
              After::Monster,
              nullptr,
              0,
              [](EffectScenario& s) {
                  EXPECT_EQ(MenuOffer(s.Index(1245), kPileSpell) & kOfferActivate, 0) << "1245 is offered";
                  return s.Run([] { return 1; }, 10);
              }};
        return Leaving(kFaceDown | kEquipMonster, "the row's own two monsters leave exactly three free monster zones",
                       r);
    }(),
    {"die raises own monsters",
     1203,
     "Roll a die: your face-up monsters gain 100 ATK and DEF for each pip until the end of the turn.",
     Use::SetTrap,
     [](ScenarioSetup& b) { b.Put(MonsterAt(0, 0, kPlain)).Put(MonsterAt(1, 0, kPlain)); },
     {},
     [](EffectScenario&, const ScenarioResult&) {
         const int gain = Atk(0, 0) - 1000;
         EXPECT_TRUE(gain >= 100 && gain <= 600 && gain % 100 == 0) << gain;
         EXPECT_EQ(Def(0, 0) - 1000, gain);
         EXPECT_EQ(Atk(1, 0), 1000) << "the opponent's monster keeps its ATK";
         // The player's face-up bystander, 277 at 0/2000 under 71, gains as much.
         ExpectBystanderStats(0, Bystanders::kEquipHolderId, 0, 2000, gain);
     },
     After::Graveyard,
     nullptr,
     0,
     {},
     false,
     0,
     [](Later when) {
         if (when == Later::EndOfTurn) {
             EXPECT_TRUE(Atk(0, 0) == 1000 && Def(0, 0) == 1000) << "the gain lasts until the end of the turn";
             ExpectBystanderStats(0, Bystanders::kEquipHolderId, 0, 2000, 0);
         }
     }},
    {"die lowers the opponent's monsters",
     1204,
     "Roll a die: your opponent's face-up monsters lose 100 ATK and DEF for each pip until the end of the turn.",
     Use::SetTrap,
     [](ScenarioSetup& b) { b.Put(MonsterAt(0, 0, kPlain)).Put(MonsterAt(1, 0, kPlain)); },
     {},
     [](EffectScenario&, const ScenarioResult&) {
         const int loss = 1000 - Atk(1, 0);
         EXPECT_TRUE(loss >= 100 && loss <= 600 && loss % 100 == 0) << loss;
         EXPECT_EQ(1000 - Def(1, 0), loss);
         EXPECT_EQ(Atk(0, 0), 1000) << "its own side's monster keeps its ATK";
         // The opponent's face-up bystanders lose as much.
         ExpectBystanderStats(1, Bystanders::kAttackerId, 1700, 1600, -loss);
         ExpectBystanderStats(1, Bystanders::kDefenderId, 1700, 1000, -loss);
         ExpectBystanderStats(1, Bystanders::kTokenId, 450, 500, -loss);
     },
     After::Graveyard,
     nullptr,
     0,
     {},
     false,
     0,
     [](Later when) {
         if (when == Later::EndOfTurn) {
             EXPECT_TRUE(Atk(1, 0) == 1000 && Def(1, 0) == 1000) << "the loss lasts until the end of the turn";
             ExpectBystanderStats(1, Bystanders::kAttackerId, 1700, 1600, 0);
             ExpectBystanderStats(1, Bystanders::kDefenderId, 1700, 1000, 0);
             ExpectBystanderStats(1, Bystanders::kTokenId, 450, 500, 0);
         }
     }},
    {"spells and traps back to the hand",
     1080,
     "Returns every other card of the spell and trap zones and the field zones to its owner's hand (a monster card "
     "standing there as an equip counts as a spell card).",
     Use::Hand,
     [](ScenarioSetup& b) {
         b.Put(SetAt(0, 6, kPlainTrap)).Put(SetAt(1, 5, kPlainSpell)).Put(MonsterAt(1, 0, kPlain));
     },
     {},
     [](EffectScenario&, const ScenarioResult&) {
         EXPECT_EQ(InHand(0, kPlainTrap), 1);
         EXPECT_EQ(InHand(1, kPlainSpell), 1);
         EXPECT_FALSE(Occupied(0, 6));
         EXPECT_FALSE(Occupied(1, 5));
         EXPECT_TRUE(Occupied(1, 0)) << "monsters stay";
         // Every bystander of the spell and trap zones and the field zones goes back too: the set,
         // continuous, equip and field cards, and 71, a monster card standing as an equip.
         for (int side = 0; side < 2; ++side)
             for (int zone = kPileSpell; zone <= kPileField; ++zone)
                 EXPECT_FALSE(Occupied(side, zone)) << "side " << side << " zone " << zone;
         using namespace Bystanders;
         for (uint16_t id : {kSetTrapId, kContinuousSpellId, kEquipMonsterId, kFieldSpellId})
             EXPECT_EQ(InHand(0, id), 1) << id;
         for (uint16_t id : {kSetSpellId, kContinuousTrapId, kEquipSpellId, kSetFieldSpellId})
             EXPECT_EQ(InHand(1, id), 1) << id;
         // Their monsters lose what the equips gave.
         ExpectBystanderStats(0, kEquipHolderId, DataCard(kEquipHolderId).monster.atk,
                              DataCard(kEquipHolderId).monster.def, 0);
         ExpectBystanderStats(1, kAttackerId, DataCard(kAttackerId).monster.atk, DataCard(kAttackerId).monster.def, 0);
     }},
    {"every card to the graveyard",
     1067,
     "Sends every card on the field to the graveyard;",
     Use::Hand,
     [](ScenarioSetup& b) {
         b.Put(MonsterAt(0, 0, kPlain)).Put(MonsterAt(1, 0, kPlain2)).Put(SetAt(1, 5, kPlainTrap));
         b.Put(SetAt(0, 6, kPlainSpell));
         for (int i = 0; i < 5; ++i)
             b.Put(InPile(0, kPileHand, kPlain3));
     },
     // The five discards it costs, each picked on the hand as the discard box asks.
     {.popupAnswers = {1, 1, 1, 1, 1, 1}, .pointer = {{.side = 0, .pile = kPileHand, .index = 0, .confirm = true}}},
     [](EffectScenario&, const ScenarioResult&) {
         EXPECT_EQ(Hand(0), 0) << "the five discards it costs";
         for (int side = 0; side < 2; ++side)
             for (int zone = 0; zone <= kPileField; ++zone)
                 EXPECT_FALSE(Occupied(side, zone)) << side << " " << zone;
         EXPECT_EQ(InGraveyard(1, kPlainTrap), 1);
         EXPECT_EQ(InGraveyard(0, kPlain), 1);
     }},
    Leaving(kFaceDown | kEquipMonster, "the row reads the tokens filling all five of its player's monster zones",
            Row{"tokens fill the zones",
                1232,
                "special summons a {1921} in face-up defence position into each of your free monster zones.",
                Use::Hand,
                [](ScenarioSetup& b) {
                    WithDataCard(b, 1921);
                    WithDataCard(b, 57);
                    b.Put(MonsterAt(0, 2, 57));
                },
                {.popupAnswers = {1, 1, 1, 1, 1, 1}, .pointer = PointAt(0, 2)},
                [](EffectScenario&, const ScenarioResult&) {
                    EXPECT_EQ(ZonesHolding(0, 1921), 5);
                    EXPECT_EQ(InGraveyard(0, 57), 1) << "the monster it takes goes to the graveyard";
                }}),
    {"every position changes",
     1064,
     "Changes the battle position of every monster on the field; a face-down one is turned face up in attack "
     "position, which starts its flip effect.",
     Use::Standby,
     [](ScenarioSetup& b) {
         b.Put(MonsterAt(0, 0, kPlain))
             .Put(MonsterAt(1, 0, kPlain2, false, true))
             .Put(MonsterAt(1, 1, kPlain3, true, true));
     },
     {.popupAnswers = {1, 1}},
     [](EffectScenario&, const ScenarioResult&) {
         EXPECT_TRUE(Defence(0, 0));
         EXPECT_FALSE(Defence(1, 0));
         EXPECT_TRUE(FaceUp(1, 0));
         EXPECT_FALSE(Defence(1, 1));
         // The bystanders' positions change too: face down in defence turns face up in attack.
         const auto position = [](int side, uint16_t id, bool defence) {
             const int zone = BystanderZone(side, id);
             ASSERT_GE(zone, 0) << id;
             EXPECT_TRUE(FaceUp(side, zone)) << id;
             EXPECT_EQ(Defence(side, zone), defence) << id;
         };
         position(0, Bystanders::kFaceDownId, false);
         position(0, Bystanders::kEquipHolderId, true);
         position(1, Bystanders::kAttackerId, true);
         position(1, Bystanders::kDefenderId, false);
         position(1, Bystanders::kTokenId, true);
     }},
    {"the opponent skips a draw",
     1090,
     "Your opponent skips their next draw.",
     Use::SetTrap,
     [](ScenarioSetup& b) { Decks(b); },
     {},
     [](EffectScenario& s, const ScenarioResult&) {
         const ScenarioResult next = PassTo(s, 1, 0, DrawStep);
         ASSERT_TRUE(next.settled) << next.dump;
         EXPECT_EQ(Hand(1), 0);
         EXPECT_EQ(InDeck(1, kPlain), 6);
     }},
    {"its own standby skipped",
     1096,
     "You skip your next standby phase.",
     Use::Hand,
     {},
     {},
     [](EffectScenario& s, const ScenarioResult&) {
         const ScenarioResult next = PassTo(s, 0, 1, StandbyStep);
         ASSERT_TRUE(next.settled) << next.dump;
         EXPECT_FALSE(Logged(next, CmdPhaseStandby)) << "the standby phase came";
     }},
    ChangesStat(1075, "ATK up", "The target face-up monster gains 700 ATK until the end of the turn.", 700, 0),
    ChangesStat(1076, "DEF up", "The target face-up monster gains 700 DEF until the end of the turn.", 0, 700),
    ChangesStat(1082, "DEF down", "The target face-up monster loses 500 DEF until the end of the turn.", 0, -500),
    {"the target turns face down",
     1072,
     "Turns the target face-up monster face down.",
     Use::Hand,
     [](ScenarioSetup& b) {
         b.Put(InPile(0, kPileHand, kPlainSpell)).Put(InPile(0, kPileHand, kPlainTrap)).Put(MonsterAt(1, 0, kPlain));
     },
     // The two discards it costs picked on the hand while the discard box asks, then the target.
     {.pointer = PointAt(1, 0), .discard = OnHand(0, 0)},
     [](EffectScenario&, const ScenarioResult&) {
         EXPECT_EQ(Hand(0), 0) << "the two discards it costs";
         EXPECT_EQ(InGraveyard(0, kPlainSpell) + InGraveyard(0, kPlainTrap), 2);
         EXPECT_TRUE(Occupied(1, 0));
         EXPECT_FALSE(FaceUp(1, 0));
     }},
    {"a set card to the graveyard",
     1079,
     "Sends the target card of the spell and trap zones or the field zones to the graveyard",
     Use::Hand,
     [](ScenarioSetup& b) { b.Put(SetAt(1, 6, kPlainTrap)); },
     {.pointer = PointAt(1, 6)},
     [](EffectScenario&, const ScenarioResult&) {
         EXPECT_FALSE(Occupied(1, 6));
         EXPECT_EQ(InGraveyard(1, kPlainTrap), 1);
     }},
    {"a monster to the graveyard",
     1211,
     "Sends the target monster of your opponent to the graveyard.",
     Use::Hand,
     [](ScenarioSetup& b) {
         WithDataCard(b, 34);
         b.Put(MonsterAt(0, 1, 34)).Put(MonsterAt(1, 0, kPlain));
     },
     {.pointer = PointAt(1, 0)},
     [](EffectScenario&, const ScenarioResult&) {
         EXPECT_FALSE(Occupied(1, 0));
         EXPECT_EQ(InGraveyard(1, kPlain), 1);
         EXPECT_TRUE(Occupied(0, 1));
     }},
    {"a set card to the graveyard, then a set",
     1094,
     "Sends the target card of your opponent's spell and trap zones or field zone to the graveyard (a monster card "
     "standing there as an equip counts as a spell card); then you may set a spell or trap card from your hand.",
     Use::SetTrap,
     [](ScenarioSetup& b) { b.Put(SetAt(1, 6, kPlainTrap)).Put(InPile(0, kPileHand, kPlainSpell)); },
     {.popupAnswers = {1, 1}, .pointer = Cycle({PointAt(1, 6).front(), OnHand(0, 0)})},
     [](EffectScenario&, const ScenarioResult&) {
         EXPECT_FALSE(Occupied(1, 6));
         EXPECT_EQ(InGraveyard(1, kPlainTrap), 1);
         EXPECT_EQ(ZonesHolding(0, kPlainSpell), 1) << "the spell of the hand is set";
         EXPECT_EQ(Hand(0), 0);
     }},
    // The decks hold the bystanders' three cards: each is turned over, a monster of level 4 or
    // lower summoned into the zones the sending freed, any other card to its player's hand.
    {"every monster to the graveyard",
     1106,
     "Sends every monster on the field to the graveyard; then each player turns over the top five cards of their "
     "deck one by one: a monster of level 4 or lower that can be normal summoned is special summoned in the position "
     "its player chooses (without room, it goes to the graveyard), any other card goes to their hand; the face-down "
     "monsters summoned so are then shuffled among their zones.",
     Use::Flip,
     [](ScenarioSetup& b) {
         b.Put(MonsterAt(0, 1, kPlain)).Put(MonsterAt(1, 0, kPlain2)).Put(MonsterAt(1, 1, kPlain3, false, true));
     },
     {},
     [](EffectScenario&, const ScenarioResult&) {
         EXPECT_EQ(InGraveyard(0, 1106), 1);
         EXPECT_EQ(InGraveyard(1, kPlain2) + InGraveyard(1, kPlain3), 2);
         EXPECT_EQ(InGraveyard(0, kPlain), 1);
         // The equip cards standing in the highest spell zones go with their monsters.
         EXPECT_FALSE(Occupied(0, kPileSpell + 4)) << "71 goes with 277";
         EXPECT_FALSE(Occupied(1, kPileSpell + 4)) << "324 goes with its monster";
         int summoned = 0;
         for (int side = 0; side < 2; ++side) {
             EXPECT_EQ(Deck(side), 0) << "fewer than five: all turned over";
             for (uint16_t id : Bystanders::kDeckIds) {
                 const bool low = DataMonster(id) && DataCard(id).monster.level <= 4;
                 summoned += low ? 1 : 0;
                 EXPECT_EQ(ZonesHolding(side, id), low ? 1 : 0) << id << " summoned";
                 EXPECT_EQ(InHand(side, id), low ? 0 : 1) << id << " to the hand";
             }
         }
         EXPECT_EQ(MonstersOf(0) + MonstersOf(1), summoned) << "only the monsters turned over stand";
     },
     After::Monster},
    SummonsFromDeck(1108, "a Flame monster",
                    "When it is destroyed in battle and sent to the graveyard, you may special summon a Flame monster "
                    "with 1500 or less ATK from your deck in face-up attack position, one that can be normal summoned; "
                    "then your deck is shuffled."),
    SummonsFromDeck(1110, "a Rain monster",
                    "When it is destroyed in battle and sent to the graveyard, you may special summon a Rain monster "
                    "with 1500 or less ATK from your deck in face-up attack position, one that can be normal summoned; "
                    "then your deck is shuffled."),
    SummonsFromDeck(1117, "a Sun monster",
                    "When it is destroyed in battle and sent to the graveyard, you may special summon a Sun monster "
                    "with 1500 or less ATK from your deck in face-up attack position, one that can be normal summoned; "
                    "then your deck is shuffled."),
    SummonsFromDeck(1119, "a Soil monster",
                    "When it is destroyed in battle and sent to the graveyard, you may special summon a Soil monster "
                    "with 1500 or less ATK from your deck in face-up attack position, one that can be normal summoned; "
                    "then your deck is shuffled."),
    SummonsFromDeck(1120, "a Gale monster",
                    "When it is destroyed in battle and sent to the graveyard, you may special summon a Gale monster "
                    "with 1500 or less ATK from your deck in face-up attack position, one that can be normal summoned; "
                    "then your deck is shuffled."),
    SummonsFromDeck(1123, "a Moon monster",
                    "When it is destroyed in battle and sent to the graveyard, you may special summon a Moon monster "
                    "with 1500 or less ATK from your deck in face-up attack position, one that can be normal summoned; "
                    "then your deck is shuffled."),
    CopiesFromDeck(1114, "damage and copies",
                   "When it is destroyed in battle and sent to the graveyard, deal 500 damage to your opponent, then "
                   "you may special summon copies of this card from your deck in face-up attack position, one at a "
                   "time; once one has come, your deck is shuffled.",
                   1, -500),
    CopiesFromDeck(1115, "life and copies",
                   "When it is destroyed in battle and sent to the graveyard, gain 1000 life points, then you may "
                   "special summon copies of this card from your deck in face-down defence position, one at a time; "
                   "once one has come, your deck is shuffled.",
                   0, 1000),
    Leaving(kContinuousTrap, "1152 shows the turn player's hand, which the row reads unshown once the exchange is over",
            Row{"hand cards exchanged",
                1205,
                "Usable only while each player has a card in hand besides this card. Each player looks at the other "
                "player's "
                "hand and picks a card of it, and the two cards change hands.",
                Use::Hand,
                [](ScenarioSetup& b) { b.Put(InPile(0, kPileHand, kPlainSpell)).Put(InPile(1, kPileHand, kPlain3)); },
                {.pointer = {OnHand(1, 0)}},
                [](EffectScenario&, const ScenarioResult& r) {
                    EXPECT_EQ(InHand(0, kPlain3), 1);
                    EXPECT_EQ(InHand(1, kPlainSpell), 1);
                    // Side flag 3: the side's hand is shown face up.
                    for (int side = 0; side < 2; ++side) {
                        bool shown = false;
                        for (const DuelLogEntry& e : r.commands)
                            shown = shown || (CommandNumber(e.code) == CmdSetSideFlag && (e.code >> 15 & 1) == side &&
                                              e.a == 3 && e.b == 1);
                        EXPECT_TRUE(shown) << "side " << side << "'s whole hand is shown to the other player's pick";
                        EXPECT_EQ(Duel().HandMustBeRevealed(side), 0);
                    }
                },
                After::Graveyard,
                nullptr,
                1}),
    {"both discard one",
     1256,
     "Both players discard a card of their choice.",
     Use::Flip,
     [](ScenarioSetup& b) {
         b.Put(InPile(0, kPileHand, kPlainSpell)).Put(InPile(0, kPileHand, kPlainTrap));
         b.Put(InPile(1, kPileHand, kPlain3)).Put(InPile(1, kPileHand, kPlain2));
     },
     {.picks = {{0}}},
     [](EffectScenario&, const ScenarioResult&) {
         EXPECT_EQ(Hand(0), 1);
         EXPECT_EQ(Hand(1), 1);
         EXPECT_EQ(InGraveyard(0, kPlainSpell) + InGraveyard(0, kPlainTrap), 1);
         EXPECT_EQ(InGraveyard(1, kPlain3) + InGraveyard(1, kPlain2), 1);
     },
     After::Monster,
     nullptr,
     3},
    // The toss decides: called right, five cards are drawn now; called wrong, its player's next
    // turn has no draw. The opponent's six cards the condition asks for are seven after their
    // draw: one is discarded at the end of their turn, as the hand limit asks.
    [] {
        const auto wrong = std::make_shared<bool>(false);
        Row r{"coin toss",
              1303,
              "Call a coin toss. Right: draw until you hold five cards; wrong: your next turn is "
              "skipped (no draw, standby, main, battle or end phase of yours); cards that count turns "
              "or phases still count it, but none runs out in it.",
              Use::SetTrap,
              [](ScenarioSetup& b) {
                  Decks(b);
                  for (int i = 0; i < 6; ++i)
                      b.Put(InPile(1, kPileHand, kPlain));
              },
              {.popupAnswers = {1, 1}},
              [wrong](EffectScenario&, const ScenarioResult&) {
                  *wrong = Hand(0) != 5;
                  EXPECT_EQ(Hand(0), *wrong ? 0 : 5);
                  EXPECT_EQ(InDeck(0, kPlain), *wrong ? 6 : 1);
              }};
        r.computer = 1;
        r.later = [wrong](Later when) {
            if (when != Later::YourNextTurn)
                return;
            EXPECT_EQ(Hand(1), 6);
            EXPECT_EQ(InGraveyard(1, kPlain), 1);
            if (*wrong) {
                EXPECT_EQ(Hand(0), 0) << "called wrong: the next turn has no draw";
                EXPECT_EQ(InDeck(0, kPlain), 6);
            }
        };
        return r;
    }(),

    // Flip monsters.
    {"ATK and DEF up when flipped",
     1254,
     "It gains 500 ATK and DEF while it stays face up;",
     Use::Flip,
     {},
     {},
     [](EffectScenario&, const ScenarioResult&) {
         const MonsterSpec printed = DataCard(1254).monster;
         EXPECT_EQ(Atk(0, 0), printed.atk + 500);
         EXPECT_EQ(Def(0, 0), printed.def + 500);
     },
     After::Monster},
    {"control of a monster",
     1255,
     "Takes control of the target face-up Engine monster of your opponent until the end of your next turn.",
     Use::Flip,
     [](ScenarioSetup& b) {
         // An Engine monster (type 7), the type its words name.
         b.Monster(1620, {.atk = 1200, .def = 1000, .type = 7}).Put(MonsterAt(1, 2, 1620));
     },
     {.pointer = PointAt(1, 2)},
     [](EffectScenario&, const ScenarioResult&) {
         const bool moved = ZonesHolding(0, 1620) == 1;
         const bool controlled = Occupied(1, 2) && (Duel().Slot(1, 2).flags & kZoneForeignControl) != 0;
         EXPECT_TRUE(moved || controlled) << "the target is under its control";
     },
     After::Monster},
    // Flip summoned, it stays; the player's 335 then sends every monster to the graveyard.
    Leaving(
        kAttacker | kDefender | kToken | kFaceDown | kEquipMonster | kGraveyardCard,
        "the row sweeps the field with 335 and each player's pick takes the first monster of their graveyard: the "
        "bystanders would be swept and picked",
        Row{"monsters from both graveyards",
            1116,
            "Its flip changes nothing by itself. If its flip effect acted while it stayed on the field, each player "
            "special summons a monster of their choice from their graveyard, face up in attack position or face down "
            "in defence position as they choose, when it later goes from the field to the "
            "graveyard.",
            Use::Flip,
            [](ScenarioSetup& b) {
                b.Put(InPile(0, kPileGraveyard, kPlain2)).Put(InPile(1, kPileGraveyard, kPlain3));
                WithDataCard(b, 335);
                b.Put(InPile(0, kPileHand, 335));
            },
            {.popupAnswers = {1, 1, 1, 1}, .picks = {{0}, {0}}},
            [](EffectScenario& s, const ScenarioResult&) {
                EXPECT_EQ(MonstersOf(0), 1) << "the flip summons nothing";
                EXPECT_EQ(MonstersOf(1), 0);
                const ScenarioResult sweep = s.Activate({.side = 0, .place = kPileHand, .index = 0}, 3000);
                ASSERT_TRUE(sweep.legal && sweep.settled) << sweep.dump;
                EXPECT_EQ(InGraveyard(0, 1116), 1) << "it left the field for the graveyard";
                EXPECT_EQ(ZonesHolding(0, kPlain2), 1);
                EXPECT_EQ(ZonesHolding(1, kPlain3), 1);
                EXPECT_EQ(Hand(0), 0) << "335 played";
                EXPECT_EQ(InGraveyard(1, kPlain3), 0);
            },
            After::Monster,
            nullptr,
            1}),
    WithLater({"ATK doubled",
               1112,
               "Usable once in each turn. Its ATK becomes twice its original ATK until the end of the turn, what other "
               "cards give it still added; in this turn's end phase it is destroyed.",
               Use::Monster,
               {},
               {},
               [](EffectScenario& s, const ScenarioResult&) {
                   EXPECT_EQ(Atk(0, 0), 2 * DataCard(1112).monster.atk);
                   EXPECT_EQ(MenuOffer(s.Index(1112), 0) & kOfferActivate, 0) << "used once this turn";
               },
               After::Monster},
              [](Later when) {
                  if (when == Later::EndOfTurn) {
                      EXPECT_FALSE(Occupied(0, 0)) << "destroyed in the end phase";
                      EXPECT_EQ(InGraveyard(0, 1112), 1);
                  }
              }),
    // 1128 gives the Soil monster 500 ATK, before the doubling and after it.
    [] {
        Row r{"ATK doubled under a field spell",
              1112,
              "Its ATK becomes twice its original ATK until the end of the turn, what other cards give it still added;",
              Use::Event,
              [](ScenarioSetup& b) {
                  WithDataCard(b, 1128);
                  b.Put(MonsterAt(0, 0, 1112)).Put(InPile(0, kPileHand, 1128));
              },
              {},
              [](EffectScenario& s, const ScenarioResult&) {
                  EXPECT_EQ(Atk(0, 0), 2 * DataCard(1112).monster.atk + 500) << "the field spell's gain still adds";
                  EXPECT_EQ(MenuOffer(s.Index(1112), 0) & kOfferActivate, 0) << "used once this turn";
                  EXPECT_EQ(IdAt(0, kPileField), 1128);
                  EXPECT_EQ(Hand(0), 0);
              },
              After::Monster,
              nullptr,
              0,
              [](EffectScenario& s) {
                  const ScenarioResult field = s.Activate({.side = 0, .place = kPileHand}, 3000);
                  EXPECT_TRUE(field.legal && field.settled) << field.dump;
                  EXPECT_EQ(Atk(0, 0), DataCard(1112).monster.atk + 500) << "the field spell's gain before";
                  EXPECT_NE(MenuOffer(s.Index(1112), 0) & kOfferActivate, 0);
                  return s.Activate({.side = 0, .place = 0}, 3000);
              }};
        r.later = [](Later when) {
            if (when == Later::EndOfTurn) {
                EXPECT_FALSE(Occupied(0, 0)) << "destroyed in the end phase";
                EXPECT_EQ(InGraveyard(0, 1112), 1);
            }
        };
        return Leaving(kFieldSpell | kDefender | kToken,
                       "the row plays field spell 1128 into its player's field zone, and 1128 changes the opponent's "
                       "Soil bystanders as its own rows read",
                       r);
    }(),
    // Field spells.
    FieldSpell(1069),
    FieldSpell(1125),
    FieldSpell(1126),
    FieldSpell(1127),
    FieldSpell(1128),
    FieldSpell(1129),
    FieldSpell(1130),
    FieldSpellNumbers(1069,
                      "While it stays in the field zone, every face-up monster in defence position gains 500 DEF.",
                      [](int side, int zone) {
                          const bool defence = side == 1 || zone % 2 == 1;
                          return std::pair{1000, defence ? 1500 : 1000};
                      }),
    FieldSpellNumbers(1125,
                      "While it stays in the field zone, every face-up Flame monster gains 500 ATK and loses 400 DEF.",
                      [](int side, int zone) {
                          return side == 0 && zone == 4 ? std::pair{1500, 600} : std::pair{1000, 1000};
                      }),
    FieldSpellNumbers(1126,
                      "While it stays in the field zone, every face-up Soil monster gains 500 ATK and loses 400 DEF.",
                      [](int side, int zone) {
                          return side == 0 && zone == 2 ? std::pair{1500, 600} : std::pair{1000, 1000};
                      }),
    // Cards whose effect lasts while they stay face up.
    {"attack costs life",
     1066,
     "While it stays face up, each attack costs the attacking player 500 life points; a player with no more life "
     "points than that cannot attack.",
     Use::Hand,
     [](ScenarioSetup& b) { b.Put(MonsterAt(0, 1, kPlain)).Life(0, 500); },
     {},
     [](EffectScenario&, const ScenarioResult&) {
         EXPECT_FALSE(AttackOffered(1)) << "with 500 life points left, the attack cannot be paid";
     },
     After::Stays},
    {"cards from the hand cost life",
     1078,
     "While it stays face up, each card played from the hand costs its player 500 life points (500 for each "
     "face-up copy), paid together with the card\'s own cost: a player with no more life points than the two "
     "together cannot play that card from the hand.",
     Use::Hand,
     [](ScenarioSetup& b) {
         WithDataCard(b, 1065);
         b.Put(InPile(0, kPileHand, 1065));
         Decks(b);
     },
     {},
     [](EffectScenario& s, const ScenarioResult&) {
         EXPECT_EQ(Life(0), kStartLifePoints);
         const ScenarioResult next = s.Activate({.side = 0, .place = kPileHand, .index = 0}, 3000);
         ASSERT_TRUE(next.legal && next.settled) << next.dump;
         EXPECT_EQ(Life(0), kStartLifePoints - 500);
         // 1065 itself: a card drawn, 1000 life points for the opponent, and it is used up.
         EXPECT_EQ(InDeck(0, kPlain), 5);
         EXPECT_EQ(InHand(0, kPlain), 1) << "the card drawn stands in the hand where 1065 was";
         EXPECT_EQ(Life(1), kStartLifePoints + 1000);
         EXPECT_EQ(InGraveyard(0, 1065), 1);
     },
     After::Stays},
    {"strong monsters cannot attack",
     1131,
     "While it stays face up, monsters with 1500 or more ATK cannot attack. In your standby phase, pay 100 life points "
     "to keep it, or it is destroyed; with 100 or fewer life points it is destroyed unasked.",
     Use::Hand,
     [](ScenarioSetup& b) { b.Put(MonsterAt(0, 1, kPlain)).Put(MonsterAt(0, 2, kPlain2)); },
     {.popupAnswers = {1, 1, 1, 1}},
     [](EffectScenario&, const ScenarioResult&) {
         EXPECT_TRUE(AttackOffered(1));
         EXPECT_FALSE(AttackOffered(2));
     },
     After::Stays,
     nullptr,
     0,
     {},
     false,
     0,
     [](Later when) {
         if (when == Later::YourNextTurn) {
             EXPECT_EQ(Life(0), kStartLifePoints - 100) << "paid in the standby phase";
             EXPECT_EQ(ZonesHolding(0, 1131), 1) << "kept";
         }
     }},
    UpkeepAtTheEdge(1131, Use::Hand, 100),
    {"no monster set face down",
     1151,
     "While it stays face up, no monster can be turned face down: a monster set from the hand is placed face up.",
     Use::SetTrap,
     [](ScenarioSetup& b) { b.Put(InPile(0, kPileHand, kPlain)); },
     {},
     [](EffectScenario& s, const ScenarioResult&) {
         const ScenarioResult set = s.Run([] {
             DuelEvent::BeginNormalSummon(0, 0, 1, 0, 0);
             return 1;
         });
         ASSERT_TRUE(set.settled) << set.dump;
         EXPECT_EQ(Hand(0), 0);
         EXPECT_EQ(ZonesHolding(0, kPlain), 1);
         const int zone = BystanderZone(0, kPlain);
         EXPECT_TRUE(zone >= 0 && FaceUp(0, zone)) << "the monster set is placed face up";
         // A monster face down before it stays so: the bystander's zone is not read.
     },
     After::Stays},
    {"the turn player's hand shown",
     1152,
     "While it stays face up, the turn player plays with their hand shown.",
     Use::SetTrap,
     {},
     {},
     [](EffectScenario&, const ScenarioResult&) {
         EXPECT_EQ(Duel().HandMustBeRevealed(0), 1);
         EXPECT_EQ(Duel().HandMustBeRevealed(1), 0);
     },
     After::Stays},
    WithLater({"the opponent's hand shown",
               1093,
               "Your opponent plays with their hand shown while it stays face up. In each of their standby phases, "
               "your opponent gains 1000 life points while they hold a spell card.",
               Use::Hand,
               [](ScenarioSetup& b) { b.Put(InPile(1, kPileHand, kPlainSpell)); },
               {},
               [](EffectScenario&, const ScenarioResult&) { EXPECT_EQ(Duel().HandMustBeRevealed(1), 1); },
               After::Stays},
              [](Later when) {
                  if (when == Later::NextTurn)
                      EXPECT_EQ(Life(1), kStartLifePoints + 1000) << "their standby phase, a spell in their hand";
              }),
    {"twin names gain",
     1178,
     "While it stays face up, a monster that shares its name with another face-up monster gains 500 ATK and DEF.",
     Use::SetTrap,
     [](ScenarioSetup& b) {
         b.Put(MonsterAt(0, 1, kPlain)).Put(MonsterAt(1, 1, kPlain)).Put(MonsterAt(0, 2, kPlain2));
     },
     {},
     [](EffectScenario&, const ScenarioResult&) {
         EXPECT_EQ(Atk(0, 1), 1500);
         EXPECT_EQ(Def(1, 1), 1500);
         EXPECT_EQ(Atk(0, 2), 1500) << "a monster with no twin keeps its ATK";
     },
     After::Stays},
    // 1315 in the hand twice, and set in zone 7 in an earlier turn; once 1180 is face up, a copy
    // of the hand is set face down through the rules' own placement.
    [] {
        Row r{"spells of the hand barred",
              1180,
              "While it stays face up, no player can use a spell card from their hand, and a spell card set in that "
              "time can be used only from its owner's next turn.",
              Use::Hand,
              [](ScenarioSetup& b) {
                  WithDataCard(b, 1315);
                  b.Put(InPile(0, kPileHand, 1315)).Put(InPile(0, kPileHand, 1315)).Put(SetAt(0, 7, 1315));
              },
              {},
              [](EffectScenario& s, const ScenarioResult&) {
                  EXPECT_EQ(MenuOffer(s.Index(1315), kPileHand) & kOfferActivate, 0) << "not from the hand";
                  EXPECT_NE(MenuOffer(s.Index(1315), 7) & kOfferActivate, 0) << "a spell set before is used";
                  const ScenarioResult set = s.Run([] {
                      DuelAct::PlaceHandSpell(0, 0, 0);
                      return 1;
                  });
                  ASSERT_TRUE(set.settled) << set.dump;
                  EXPECT_EQ(Hand(0), 1);
                  EXPECT_EQ(IdAt(0, 6), 1315) << "set in the first free zone";
                  EXPECT_FALSE(FaceUp(0, 6));
                  EXPECT_EQ(MenuOffer(s.Index(1315), 6) & kOfferActivate, 0) << "one set now waits";
              },
              After::Stays};
        // Later the turn stands in a standby phase, where no spell's timing fits: the arming the
        // rules give a set card (what its use asks) is read instead of the menu's offer.
        r.later = [](Later when) {
            if (when == Later::EndOfTurn)
                return;
            Seen(Field::Offers, 0, 6);
            Seen(Field::Offers, 0, 7);
            EXPECT_NE(Duel().Slot(0, 7).state & kSlotArmed, 0) << "the spell set before stays usable";
            if (when == Later::NextTurn)
                EXPECT_EQ(Duel().Slot(0, 6).state & kSlotArmed, 0) << "the opponent's turn does not free it";
            if (when == Later::YourNextTurn)
                EXPECT_NE(Duel().Slot(0, 6).state & kSlotArmed, 0) << "usable from its owner's next turn";
        };
        return Leaving(kContinuousSpell,
                       "the row sets a spell of the hand in the free spell zone it reads, where 1352 would stand", r);
    }(),
    {"no attacks",
     1230,
     "While it stays face up, no monster can attack; it gets a counter in each of your opponent's end phases and is "
     "destroyed at the second.",
     Use::Hand,
     [](ScenarioSetup& b) { b.Put(MonsterAt(0, 1, kPlain)); },
     {},
     [](EffectScenario& s, const ScenarioResult&) {
         EXPECT_FALSE(AttackOffered(1));
         const int zone = ZoneOf(0, 1230);
         ASSERT_GE(zone, kPileSpell);
         // The opponent's end phases, one after the other.
         for (int count = 1; count <= 2; ++count) {
             const ScenarioResult end = PassTo(s, 1, 5, EndStep);
             ASSERT_TRUE(end.settled) << end.dump;
             EXPECT_EQ(IdAt(0, zone) == 1230, count == 1) << "counter " << count;
         }
     },
     After::Graveyard},
    {"standby damage",
     1302,
     "Usable only while your opponent has 3000 life points or less. Your opponent takes 500 damage in each of their "
     "standby phases.",
     Use::SetTrap,
     [](ScenarioSetup& b) { b.Life(1, 3000); },
     {},
     [](EffectScenario& s, const ScenarioResult&) {
         const ScenarioResult next = PassTo(s, 1, 1, StandbyStep);
         ASSERT_TRUE(next.settled) << next.dump;
         EXPECT_EQ(Life(1), 2500);
     },
     After::Stays,
     nullptr,
     0,
     {},
     false,
     0,
     // The check moved the turn to the opponent's: their next standby phase costs 500 more.
     [](Later when) {
         if (when == Later::YourNextTurn)
             EXPECT_EQ(Life(1), 2000);
     }},
    // Equip spells.
    {"equipped to take control",
     1068,
     "Equip it to a face-up monster of your opponent to take control of that monster while it stays equipped;",
     Use::Hand,
     [](ScenarioSetup& b) { b.Put(MonsterAt(1, 1, kPlain2)); },
     {.pointer = PointAt(1, 1)},
     [](EffectScenario&, const ScenarioResult&) {
         const bool moved = ZonesHolding(0, kPlain2) == 1;
         const bool controlled = Occupied(1, 1) && (Duel().Slot(1, 1).flags & kZoneForeignControl) != 0;
         EXPECT_TRUE(moved || controlled) << "the monster is under its control";
     },
     After::Stays,
     nullptr,
     0,
     {},
     false,
     0,
     [](Later when) {
         if (when == Later::NextTurn)
             EXPECT_EQ(Life(1), kStartLifePoints + 1000) << "their standby phase";
     }},
    {"equipped",
     1182,
     "Equip it to a face-up Husk monster: the monster gains 700 ATK while it stays equipped.",
     Use::Hand,
     [](ScenarioSetup& b) {
         // An Engine monster (type 7), the type its words name.
         b.Monster(1621, {.atk = 1000, .def = 1000, .type = 15}).Put(MonsterAt(0, 1, 1621));
     },
     {.pointer = PointAt(0, 1)},
     [](EffectScenario&, const ScenarioResult&) {
         EXPECT_GE(Duel().FindLinkingZone(0, kPileSpell), 0) << "it is equipped";
         EXPECT_NE(Atk(0, 1), 1000) << "the equipped monster changes";
     },
     After::Stays},
    // Hands, piles and targets.
    {"the opponent discards",
     1070,
     "Pay 1000 life points. You choose a card of your opponent's hand, and they discard it.",
     Use::Hand,
     [](ScenarioSetup& b) { b.Put(InPile(1, kPileHand, kPlain)).Put(InPile(1, kPileHand, kPlain2)); },
     {.popupAnswers = {1, 1}, .pointer = {OnHand(1, 0)}},
     [](EffectScenario&, const ScenarioResult&) {
         EXPECT_EQ(Hand(1), 1);
         EXPECT_EQ(InGraveyard(1, kPlain) + InGraveyard(1, kPlain2), 1);
         EXPECT_EQ(Life(0), kStartLifePoints - 1000) << "the 1000 life points it costs";
     }},
    {"the opponent discards two",
     1071,
     "Your opponent discards a card at random, then a card of their choice.",
     Use::Hand,
     [](ScenarioSetup& b) {
         for (int i = 0; i < 3; ++i)
             b.Put(InPile(0, kPileHand, kPlain2)).Put(InPile(1, kPileHand, kPlain3));
     },
     {},
     [](EffectScenario&, const ScenarioResult&) {
         EXPECT_EQ(Hand(1), 1) << "one at random, one of their choice";
         EXPECT_EQ(InGraveyard(1, kPlain3), 2);
         EXPECT_EQ(Hand(0), 3);
         EXPECT_EQ(Life(0), kStartLifePoints - 1000) << "the 1000 life points it costs";
     },
     After::Graveyard,
     nullptr,
     1},
    {"a hand card back on the deck",
     1077,
     "You pick a card of your opponent's hand: it goes to their deck, and that deck is then shuffled.",
     Use::Hand,
     [](ScenarioSetup& b) {
         b.Put(InPile(1, kPileHand, kPlain3)).Put(InPile(1, kPileHand, kPlain3)).Put(InPile(1, kPileDeck, kPlain));
     },
     {.pointer = {OnHand(1, 0)}},
     [](EffectScenario&, const ScenarioResult&) {
         // Put on top, then the deck is shuffled, as its rows do: the words' "top" does not last.
         EXPECT_EQ(Hand(1), 1);
         EXPECT_EQ(InDeck(1, kPlain) + InDeck(1, kPlain3), 2);
         EXPECT_EQ(InHand(1, kPlain3), 1);
     }},
    WithLater(
        {"a spell from the opponent's graveyard",
         1091,
         "Adds a spell card from your opponent's graveyard to your hand.",
         Use::SetTrap,
         [](ScenarioSetup& b) { b.Put(InPile(1, kPileGraveyard, kPlain)).Put(InPile(1, kPileGraveyard, kPlainSpell)); },
         {.popupAnswers = {1, 1}, .picks = {{0}}},
         [](EffectScenario&, const ScenarioResult&) {
             EXPECT_EQ(InHand(0, kPlainSpell), 1);
             EXPECT_EQ(InGraveyard(1, kPlainSpell), 0);
         }},
        [](Later when) {
            if (when == Later::EndOfTurn) {
                EXPECT_EQ(Hand(0), 0) << "still in the hand: it goes";
                EXPECT_EQ(InGraveyard(1, kPlainSpell), 1) << "to its owner's graveyard";
            }
        }),
    Leaving(kGraveyardCard, "the player's pick takes the first monster of the graveyard list, the row's own",
            Row{"a monster back from the graveyard",
                1095,
                "Special summons the chosen monster from your graveyard; when this card leaves the field (destroyed, "
                "or sent "
                "away any other way), that monster is destroyed, and when that monster goes to the graveyard, so does "
                "this card.",
                Use::SetTrap,
                [](ScenarioSetup& b) { b.Put(InPile(0, kPileGraveyard, kPlain2)); },
                {.popupAnswers = {1, 1, 1}, .picks = {{0}}},
                [](EffectScenario&, const ScenarioResult&) {
                    EXPECT_EQ(ZonesHolding(0, kPlain2), 1);
                    EXPECT_EQ(InGraveyard(0, kPlain2), 0);
                },
                After::Stays}),
    Leaving(kGraveyardCard, "the player's pick takes the first monster of the graveyard list, the row's own",
            Row{"its monster destroyed when it goes back to the hand",
                1095,
                "Special summons the chosen monster from your graveyard; when this card leaves the field (destroyed, "
                "or sent "
                "away any other way), that monster is destroyed, and when that monster goes to the graveyard, so does "
                "this card.",
                Use::SetTrap,
                [](ScenarioSetup& b) { b.Put(InPile(0, kPileGraveyard, kPlain2)); },
                {.popupAnswers = {1, 1, 1}, .picks = {{0}}},
                [](EffectScenario& s, const ScenarioResult&) {
                    ASSERT_EQ(ZonesHolding(0, kPlain2), 1);
                    const int monsterZone = ZoneOf(0, kPlain2);
                    // An opponent's card returns it to the hand: not destroyed, it still takes the monster.
                    const int zone = ZoneOf(0, 1095);
                    ASSERT_GE(zone, kPileSpell);
                    const ScenarioResult returned = s.Run([zone] {
                        DuelAct::ReturnZoneCardToHandBy(0, zone, 1, 0);
                        return 1;
                    });
                    ASSERT_TRUE(returned.settled) << returned.dump;
                    EXPECT_EQ(InHand(0, 1095), 1) << "back in the hand";
                    EXPECT_EQ(ZonesHolding(0, kPlain2), 0) << "its monster is gone";
                    EXPECT_EQ(InGraveyard(0, kPlain2), 1) << "destroyed, to the graveyard";
                    EXPECT_FALSE(Occupied(0, monsterZone));
                },
                After::Monster}),
    Leaving(kGraveyardCard, "the player's pick takes the first monster of the graveyard list, the row's own",
            Row{"paid and equipped to a revived monster",
                1160,
                "Pay 800 life points: special summons the chosen monster from your graveyard and equips this card to "
                "it; when this card is destroyed (an effect that sends it from the field to the graveyard destroys "
                "it too), so is that monster.",
                Use::Hand,
                [](ScenarioSetup& b) { b.Put(InPile(0, kPileGraveyard, kPlain2)); },
                {.popupAnswers = {1, 1, 1}, .picks = {{0}}},
                [](EffectScenario& s, const ScenarioResult&) {
                    EXPECT_EQ(Life(0), kStartLifePoints - 800);
                    EXPECT_EQ(ZonesHolding(0, kPlain2), 1);
                    EXPECT_EQ(InGraveyard(0, kPlain2), 0);
                    // Destroyed, it takes the monster with it.
                    const int zone = ZoneOf(0, 1160);
                    ASSERT_GE(zone, kPileSpell);
                    const ScenarioResult destroyed = s.Run([zone] {
                        DuelAct::DestroyZoneCard(0, zone, 1, 0);
                        return 1;
                    });
                    ASSERT_TRUE(destroyed.settled) << destroyed.dump;
                    EXPECT_EQ(ZonesHolding(0, kPlain2), 0) << "the monster goes with it";
                    EXPECT_EQ(InGraveyard(0, kPlain2), 1);
                    EXPECT_EQ(InGraveyard(0, 1160), 1);
                },
                After::Graveyard}),
    Leaving(kGraveyardCard, "the player's picks take the first two monsters of the graveyard list, the row's own",
            Row{"weak plain monsters back to the hand",
                1147,
                "Usable only with five or more monsters in your graveyard. Returns up to three chosen monsters with "
                "1500 or less ATK and no effect from your graveyard to your hand.",
                Use::SetTrap,
                [](ScenarioSetup& b) {
                    for (uint16_t id : {kPlain, kPlain3, kPlain2, kPlain3, kPlain3})
                        b.Put(InPile(0, kPileGraveyard, id));
                },
                {.popupAnswers = {1, 1, 1}, .picks = {{0, 1}}},
                [](EffectScenario&, const ScenarioResult&) {
                    EXPECT_EQ(InHand(0, kPlain) + InHand(0, kPlain2), 2);
                    EXPECT_EQ(InHand(0, kPlain3), 0) << "2000 ATK is too much";
                    EXPECT_EQ(InGraveyard(0, kPlain3), 3) << "the three too strong stay";
                }}),
    Leaving(
        kGraveyardCard, "each player's pick takes the first monster of their graveyard list, the row's own",
        Row{"each side revives",
            1159,
            "Each player special summons the monster they chose from their graveyard, face down in defence position.",
            Use::Hand,
            [](ScenarioSetup& b) { b.Put(InPile(0, kPileGraveyard, kPlain2)).Put(InPile(1, kPileGraveyard, kPlain3)); },
            {.popupAnswers = {1, 1, 1, 1}, .picks = {{0}, {0}}},
            [](EffectScenario&, const ScenarioResult&) {
                EXPECT_EQ(ZonesHolding(0, kPlain2), 1);
                EXPECT_EQ(ZonesHolding(1, kPlain3), 1);
                EXPECT_EQ(InGraveyard(0, kPlain2) + InGraveyard(1, kPlain3), 0);
            },
            After::Graveyard,
            nullptr,
            1}),
    {"a flip monster and its copies banished",
     1157,
     "Shows and banishes the target face-down monster; a flip monster's copies in both decks are banished too, each "
     "player is shown the other's deck, and both decks are shuffled.",
     Use::Hand,
     [](ScenarioSetup& b) {
         WithDataCard(b, 1116);
         b.Put(MonsterAt(1, 0, 1116, false, true)).Put(InPile(1, kPileDeck, 1116)).Put(InPile(0, kPileDeck, 1116));
         b.Put(InPile(1, kPileDeck, kPlain));
     },
     {.popupAnswers = {1, 1, 1}, .pointer = PointAt(1, 0)},
     [](EffectScenario&, const ScenarioResult& r) {
         EXPECT_FALSE(Occupied(1, 0));
         EXPECT_EQ(InBanished(1, 1116), 2);
         EXPECT_EQ(InBanished(0, 1116), 1);
         EXPECT_EQ(InDeck(1, 1116) + InDeck(0, 1116), 0);
         EXPECT_EQ(InDeck(1, kPlain), 1);
         EXPECT_TRUE(LoggedFor(r, CmdShuffleDeck, 0) && LoggedFor(r, CmdShuffleDeck, 1)) << "both decks shuffled";
     }},
    {"a trap and its copies banished",
     1158,
     "Shows and banishes the target face-down card of the spell and trap zones or the field zones; a trap's copies in "
     "both decks are banished too, each player is shown the other's deck, and both decks are shuffled.",
     Use::Hand,
     [](ScenarioSetup& b) {
         b.Put(SetAt(1, 6, kPlainTrap)).Put(InPile(1, kPileDeck, kPlainTrap)).Put(InPile(0, kPileDeck, kPlainTrap));
     },
     {.popupAnswers = {1, 1, 1}, .pointer = PointAt(1, 6)},
     [](EffectScenario&, const ScenarioResult& r) {
         EXPECT_FALSE(Occupied(1, 6));
         EXPECT_EQ(InBanished(1, kPlainTrap), 2);
         EXPECT_EQ(InBanished(0, kPlainTrap), 1);
         EXPECT_EQ(InDeck(0, kPlainTrap) + InDeck(1, kPlainTrap), 0);
         EXPECT_TRUE(LoggedFor(r, CmdShuffleDeck, 0) && LoggedFor(r, CmdShuffleDeck, 1)) << "both decks shuffled";
     }},
    {"ATK halved and given",
     1181,
     "Until the end of the turn, the first target monster's ATK is halved and the second gains that much.",
     Use::Hand,
     [](ScenarioSetup& b) { b.Put(MonsterAt(1, 0, kPlain3)).Put(MonsterAt(0, 1, kPlain)); },
     {.pointer = Cycle({PointAt(1, 0).front(), PointAt(0, 1).front()})},
     [](EffectScenario&, const ScenarioResult&) {
         // Either monster may be picked first.
         const bool opponentFirst = Atk(1, 0) == 1000 && Atk(0, 1) == 2000;
         const bool ownFirst = Atk(0, 1) == 500 && Atk(1, 0) == 2500;
         EXPECT_TRUE(opponentFirst || ownFirst) << Atk(1, 0) << " " << Atk(0, 1);
     },
     After::Graveyard,
     nullptr,
     0,
     {},
     false,
     0,
     [](Later when) {
         if (when == Later::EndOfTurn)
             EXPECT_TRUE(Atk(1, 0) == 2000 && Atk(0, 1) == 1000) << "back at the end of the turn";
     }},
    {"face-down cards shown",
     1183,
     "Shows your opponent's face-down cards for a moment.",
     Use::Hand,
     [](ScenarioSetup& b) { b.Put(SetAt(1, 5, kPlainTrap)).Put(MonsterAt(1, 0, kPlain, false, true)); },
     {.popupAnswers = {1, 1}},
     [](EffectScenario&, const ScenarioResult& r) {
         int shown = 0;
         for (const DuelLogEntry& e : r.commands)
             if (CommandNumber(e.code) == CmdFlipCard && (e.code >> 15 & 1) == 1 && e.b == 1)
                 ++shown;
         // The row's two and the opponent's face-down bystanders (a set spell, a set field spell).
         int faceDown = 0;
         for (int zone = 0; zone <= kPileField; ++zone)
             faceDown += Occupied(1, zone) && !FaceUp(1, zone) ? 1 : 0;
         EXPECT_GE(faceDown, 2);
         EXPECT_EQ(shown, faceDown) << "every face-down card is shown, and turned back";
         EXPECT_EQ(Life(0), kStartLifePoints - 1000) << "the 1000 life points it costs";
     }},
    HalfTheLifeFor(34, "half the life for 34 from the deck"),
    HalfTheLifeFor(2034, "half the life for 2034 from the deck"),
    HalfTheLifeFor(1210, "half the life for 1210 from the deck"),
    {"monsters swapped",
     1213,
     "Sends the target monster of your opponent to the graveyard and gives them your target monster in its place.",
     Use::Hand,
     [](ScenarioSetup& b) { b.Put(MonsterAt(1, 0, kPlain3)).Put(MonsterAt(0, 1, kPlain)); },
     {.pointer = Cycle({PointAt(1, 0).front(), PointAt(0, 1).front()})},
     [](EffectScenario&, const ScenarioResult&) {
         EXPECT_EQ(InGraveyard(1, kPlain3), 1);
         EXPECT_EQ(ZonesHolding(1, kPlain), 1) << "the opponent gets its monster";
         EXPECT_EQ(ZonesHolding(0, kPlain), 0);
     }},
    {"borrowed for the turn",
     1220,
     "This turn you may tribute the target monster of your opponent, or send it for a cost, as if it were yours; you "
     "cannot attack this turn.",
     Use::Hand,
     [](ScenarioSetup& b) { b.Put(MonsterAt(1, 0, kPlain3)).Put(MonsterAt(0, 1, kPlain)); },
     {.pointer = PointAt(1, 0)},
     [](EffectScenario& s, const ScenarioResult&) {
         EXPECT_NE(Duel().CanTargetZone(0, 1, 0), 0) << "the monster may be used as its own (a tribute, a cost)";
         // A later turn of the duel, so that only the card can keep its monsters from attacking.
         Duel().turnCounter = 3;
         EXPECT_EQ(HasAttackReadyMonster(0), 0) << "no attack this turn";
         EXPECT_EQ(HasAttackReadyMonster(1), 1);
     }},
    {"the target weakened and held",
     1244,
     "While this card stays, the target face-up monster of your opponent loses 700 ATK, cannot attack, and its player "
     "cannot change its battle position.",
     Use::Hand,
     [](ScenarioSetup& b) { b.Put(MonsterAt(1, 0, kPlain3)); },
     {.pointer = PointAt(1, 0)},
     [](EffectScenario&, const ScenarioResult&) { EXPECT_EQ(Atk(1, 0), 2000 - 700); },
     After::Stays},
    Leaving(kToken, "the row's three monsters and the other bystanders fill the opponent's monster zones",
            Row{"weak defenders opposite to the graveyard",
                1248,
                "sends every face-up monster of your opponent whose DEF is at most the target's ATK to the graveyard.",
                Use::Hand,
                [](ScenarioSetup& b) {
                    // An Engine monster (type 7), the type its words name.
                    b.Monster(1623, {.atk = 1500, .def = 1000, .type = 19}).Monster(1624, {.atk = 500, .def = 2000});
                    b.Put(MonsterAt(0, 1, 1623)).Put(MonsterAt(1, 0, kPlain)).Put(MonsterAt(1, 1, kPlain2));
                    b.Put(MonsterAt(1, 2, 1624));
                },
                {.pointer = PointAt(0, 1)},
                [](EffectScenario&, const ScenarioResult&) {
                    EXPECT_FALSE(Occupied(1, 0));
                    EXPECT_FALSE(Occupied(1, 1));
                    EXPECT_TRUE(Occupied(1, 2)) << "DEF 2000 is more than the target's 1500 ATK";
                    EXPECT_EQ(InGraveyard(1, kPlain) + InGraveyard(1, kPlain2), 2);
                    EXPECT_TRUE(Occupied(0, 1));
                    // The bystanders: 449 in defence (DEF 1000) goes too, 226 (DEF 1600 with its equip) stays.
                    EXPECT_FALSE(Occupied(1, 3)) << "449's zone";
                    EXPECT_EQ(InGraveyard(1, Bystanders::kDefenderId), 1);
                }}),
    {"back into the deck",
     1258,
     "Returns this card to your deck and shuffles it.",
     Use::Hand,
     {},
     {},
     [](EffectScenario&, const ScenarioResult&) {
         // Shuffled in as the duel shuffles: where it lands is the shuffle's (its own test reads that).
         EXPECT_EQ(InDeck(0, 1258), 1);
         EXPECT_EQ(InGraveyard(0, 1258), 0);
     },
     After::Monster},
    {"type named for every monster",
     1145,
     "Name a monster type: every monster on the field is of that type while it stays;",
     Use::SetTrap,
     [](ScenarioSetup& b) { b.Put(MonsterAt(0, 1, kPlain)).Put(MonsterAt(1, 0, kPlain2)); },
     {.popupAnswers = {5, 5}},
     [](EffectScenario&, const ScenarioResult&) {
         const int named = Duel().ZoneCardType(0, 1);
         EXPECT_NE(named, 1) << "the type changed";
         EXPECT_EQ(Duel().ZoneCardType(1, 0), named);
         // 324 equips only its own type: its monster no longer of it, it is destroyed.
         using namespace Bystanders;
         EXPECT_EQ(InGraveyard(1, kEquipSpellId), 1) << "the equip spell whose type is gone";
         EXPECT_FALSE(Occupied(1, kPileSpell + 4));
         ExpectBystanderStats(1, kAttackerId, DataCard(kAttackerId).monster.atk, DataCard(kAttackerId).monster.def, 0);
     },
     After::Stays},
    {"type named cannot attack",
     1146,
     "Name a monster type: monsters of that type cannot attack while it stays; in your "
     "standby phase, send one of your monsters to the graveyard to keep it, or it is "
     "destroyed.",
     Use::SetTrap,
     [](ScenarioSetup& b) {
         b.Monster(1625, {.atk = 1000, .def = 1000, .type = 6}).Put(MonsterAt(0, 1, kPlain)).Put(MonsterAt(0, 2, 1625));
     },
     {.popupAnswers = {5, 5}},
     [](EffectScenario&, const ScenarioResult&) {
         EXPECT_FALSE(AttackOffered(2)) << "the named type cannot attack";
         EXPECT_TRUE(AttackOffered(1));
     },
     After::Stays,
     nullptr,
     0,
     {},
     false,
     0,
     // The standby phase asks for a monster to send; the human's answers have run out (no).
     [](Later when) {
         if (when == Later::YourNextTurn) {
             EXPECT_EQ(ZonesHolding(0, 1146), 0) << "not kept: destroyed";
             EXPECT_EQ(InGraveyard(0, 1146), 1);
         }
     }},
    {"non-traps negated",
     1154,
     "every other face-up card in the spell and trap zones and the field zones that is not a trap is negated",
     Use::SetTrap,
     [](ScenarioSetup& b) {
         WithDataCard(b, 1078);
         b.Put({.side = 1, .place = 6, .id = 1078});
     },
     {},
     [](EffectScenario&, const ScenarioResult&) {
         EXPECT_NE(Duel().Slot(1, 6).flags & kZoneSuppressed, 0u) << "the continuous spell is negated";
         // The player's own continuous spell too, and the face-up field spell of the field zone,
         // which the words' "spell and trap zones" leave out.
         const auto negated = [](int side, uint16_t id) {
             const int zone = BystanderZone(side, id);
             return zone >= 0 && (Duel().Slot(side, zone).flags & kZoneSuppressed) != 0;
         };
         EXPECT_TRUE(negated(0, Bystanders::kContinuousSpellId));
         EXPECT_TRUE(negated(0, Bystanders::kFieldSpellId)) << "the field zone's spell";
         EXPECT_FALSE(negated(1, Bystanders::kContinuousTrapId)) << "a trap";
         // The opponent's equip spell too: its monster loses the 300 it gave.
         ExpectBystanderStats(1, Bystanders::kAttackerId, 1400, 1300, 0);
     },
     After::Stays,
     nullptr,
     0,
     {},
     false,
     0,
     // The standby phase asks for 700 life points; the human's answers have run out (no).
     [](Later when) {
         if (when == Later::YourNextTurn) {
             EXPECT_EQ(ZonesHolding(0, 1154), 0) << "not kept: destroyed";
             EXPECT_EQ(InGraveyard(0, 1154), 1);
             EXPECT_EQ(Life(0), kStartLifePoints);
             ExpectBystanderStats(1, Bystanders::kAttackerId, 1700, 1600, 0); // 1154 gone, the equip gives again
         }
     }},
    // While it stands the opponent's equip spell gives its monster nothing.
    Amended(UpkeepAtTheEdge(1154, Use::SetTrap, 700),
            [](Row& r) {
                r.check = [](EffectScenario&, const ScenarioResult&) {
                    ExpectBystanderStats(1, Bystanders::kAttackerId, 1400, 1300, 0);
                };
                r.later = [previous = r.later](Later when) {
                    previous(when);
                    if (when == Later::YourNextTurn)
                        ExpectBystanderStats(1, Bystanders::kAttackerId, 1700, 1600, 0);
                };
            }),
    {"an attribute destroyed",
     1097,
     "Name two attributes; your opponent picks one of them, and every face-up monster of that attribute is destroyed.",
     Use::SetTrap,
     [](ScenarioSetup& b) {
         for (int a = 1; a <= 2; ++a)
             b.Monster(static_cast<uint16_t>(1640 + a), {.atk = 1000, .def = 1000, .attribute = a});
         b.Put(MonsterAt(0, 1, 1641)).Put(MonsterAt(1, 0, 1641)).Put(MonsterAt(1, 1, 1642));
     },
     {.popupAnswers = {3, 3}},
     [](EffectScenario&, const ScenarioResult&) {
         const int gone1 = InGraveyard(0, 1641) + InGraveyard(1, 1641);
         const int gone2 = InGraveyard(1, 1642);
         EXPECT_EQ(Occupied(0, 1), gone1 == 0);
         EXPECT_EQ(Occupied(1, 0), gone1 == 0);
         EXPECT_EQ(Occupied(1, 1), gone2 == 0);
         EXPECT_TRUE((gone1 == 2 && gone2 == 0) || (gone1 == 0 && gone2 == 1)) << gone1 << " " << gone2;
     },
     After::Graveyard,
     nullptr,
     1},
    Leaving(kAttacker | kDefender | kFaceDown | kEquipMonster | kDeckCards,
            "the row counts the monsters each side returns and the cards then turned over from the top of its deck: "
            "more monsters, and cards beneath, change both",
            Row{"every monster back into the decks",
                1163,
                "Every monster on the field returns to its owner's deck, which is shuffled; then each player turns "
                "over cards from the top of their deck until they have turned over as many monsters as they got back: "
                "those of level 4 or lower are special summoned face down in defence position (then shuffled among "
                "their zones), the other cards go to the graveyard.",
                Use::Flip,
                [](ScenarioSetup& b) {
                    b.Put(MonsterAt(1, 0, kPlain3)).Put(MonsterAt(1, 1, kPlain2)).Put(InPile(1, kPileDeck, kPlain));
                },
                {.popupAnswers = {1, 1, 1, 1, 1, 1}},
                [](EffectScenario&, const ScenarioResult&) {
                    // Two monsters of the opponent went back: two cards of the top of their deck are turned
                    // over, and each, a level 4 monster, is summoned.
                    EXPECT_EQ(MonstersOf(1), 2);
                    EXPECT_EQ(Deck(1), 1);
                    EXPECT_EQ(Hand(1), 0);
                    for (int zone = 0; zone < 5; ++zone) {
                        if (!Occupied(1, zone))
                            continue;
                        EXPECT_FALSE(FaceUp(1, zone)) << "summoned face down, zone " << zone;
                        EXPECT_TRUE(Defence(1, zone)) << "summoned in defence position, zone " << zone;
                    }
                },
                After::Monster,
                nullptr,
                1}),
    Leaving(kFaceDown | kEquipMonster,
            "the computer's 1211 picks which of the player's monsters it sends away: the row's "
            "1257 must be the one",
            Row{"equips from the deck when sent away",
                1257,
                "equips {1258} from your deck to the target face-up monster,",
                Use::Event,
                [](ScenarioSetup& b) {
                    // The computer's 1211 sends the human's 1257 to the graveyard in the computer's turn.
                    WithDataCard(b, 1258);
                    WithDataCard(b, 1211);
                    WithDataCard(b, 34);
                    b.Put(MonsterAt(0, 0, 1257)).Put(InPile(0, kPileDeck, 1258));
                    b.Put(MonsterAt(1, 1, 34)).Put(InPile(1, kPileHand, 1211)).Turn(1);
                },
                {.popupAnswers = {1, 1, 1}, .pointer = PointAt(1, 1)},
                [](EffectScenario&, const ScenarioResult&) {
                    EXPECT_EQ(InGraveyard(0, 1257), 1);
                    EXPECT_EQ(ZonesHolding(0, 1258), 1) << "the card from the deck is equipped";
                    EXPECT_EQ(InDeck(0, 1258), 0);
                    EXPECT_GE(Duel().FindLinkingZone(0, kPileSpell), 0);
                    EXPECT_FALSE(Occupied(1, 1));
                    EXPECT_EQ(ZonesHolding(0, 34), 1) << "the target's control passes to the other player";
                    // The computer's 1211 that sent it away.
                    EXPECT_EQ(Hand(1), 0);
                    EXPECT_EQ(InGraveyard(1, 1211), 1);
                },
                After::Monster,
                nullptr,
                1,
                [](EffectScenario& s) { return s.Activate({.side = 1, .place = kPileHand, .index = 0}, 3000); }}),
    {"a random card of the opponent's hand shown",
     1161,
     "Pay 500 life points: shows a random card of your opponent's hand.",
     Use::Hand,
     [](ScenarioSetup& b) { b.Put(InPile(1, kPileHand, kPlain3)); },
     // Yes when the opponent's standby phase asks, no when it asks again.
     {.popupAnswers = {1, 0}},
     [](EffectScenario& s, const ScenarioResult& played) {
         EXPECT_EQ(Life(0), kStartLifePoints) << "played from the hand, it costs nothing";
         EXPECT_FALSE(Logged(played, CmdRevealAddedCard)) << "played from the hand, it shows nothing";
         const ScenarioResult standby = PassTo(s, 1, 1, StandbyStep);
         ASSERT_TRUE(standby.settled) << standby.dump;
         EXPECT_EQ(Life(0), kStartLifePoints - 500);
         const DuelLogEntry* shown = Logged(standby, CmdRevealAddedCard);
         ASSERT_NE(shown, nullptr) << "a card of the opponent's hand is shown";
         EXPECT_EQ(shown->a, kPlain3);
         EXPECT_EQ(Hand(1), 1) << "the card shown stays in the opponent's hand";
     },
     After::Stays},
    // Monsters the battle reads: the computer's monster attacks them in its battle phase.
    [] {
        Row r{"not destroyed by a strong attacker",
              1251,
              "It is not destroyed in battle by a monster with 1900 or more ATK.",
              Use::Event,
              [](ScenarioSetup& b) {
                  const MonsterSpec own = DataCard(1251).monster;
                  b.Monster(1650, {.atk = std::max(1900, own.def + 500), .def = 1000});
                  b.Put(MonsterAt(0, 0, 1251, true, true)).Put(MonsterAt(1, 0, 1650)).Turn(1, 3);
              },
              {},
              [](EffectScenario&, const ScenarioResult& r) {
                  EXPECT_TRUE(Logged(r, CmdAttackMonster)) << "the attack came";
                  EXPECT_EQ(IdAt(0, 0), 1251) << "it stays after the battle";
                  EXPECT_EQ(InGraveyard(0, 1251), 0);
                  EXPECT_EQ(Life(0), kStartLifePoints) << "a defender takes no damage";
              },
              After::Monster,
              nullptr,
              1,
              Battle};
        r.monsterEvent = true;
        return Leaving(kBattleBystanders, kComputerPicksItsBattles, r);
    }(),
    [] {
        Row r{"stronger against a type",
              1253,
              "In battle with a Husk monster, it gains 2000 ATK and DEF.",
              Use::Event,
              [](ScenarioSetup& b) {
                  // The computer's 1253 attacks a monster of the type its rows take (the words leave it
                  // out), 1000 ATK stronger: without the gain it would lose.
                  const MonsterSpec own = DataCard(1253).monster;
                  b.Monster(1651, {.atk = own.atk + 1000, .def = 1000, .type = 15});
                  b.Put(MonsterAt(1, 0, 1253)).Put(MonsterAt(0, 0, 1651)).Turn(1, 3);
              },
              {},
              [](EffectScenario&, const ScenarioResult& r) {
                  EXPECT_TRUE(Logged(r, CmdAttackMonster)) << "the attack came";
                  EXPECT_EQ(IdAt(1, 0), 1253) << "it wins the battle";
                  EXPECT_FALSE(Occupied(0, 0));
                  EXPECT_EQ(InGraveyard(0, 1651), 1);
                  EXPECT_EQ(Life(0), kStartLifePoints - 1000) << "2000 more ATK against 1000 more";
              },
              After::Monster,
              nullptr,
              1,
              Battle};
        r.monsterEvent = true;
        return Leaving(kBattleBystanders, kComputerPicksItsBattles, r);
    }(),
    [] {
        Row r{"a monster back when destroyed",
              1241,
              "When it is destroyed (an effect that sends it from the field to the graveyard destroys it too), you may "
              "special summon {746} or {1240} from your graveyard face up, in the position you choose.",
              Use::Event,
              [](ScenarioSetup& b) {
                  // The computer's stronger monster destroys it in battle.
                  WithDataCard(b, 746);
                  const MonsterSpec own = DataCard(1241).monster;
                  b.Monster(1652, {.atk = own.atk + 500, .def = 1000});
                  b.Put(MonsterAt(0, 0, 1241)).Put(InPile(0, kPileGraveyard, 746)).Put(MonsterAt(1, 0, 1652));
                  b.Turn(1, 3);
              },
              {.popupAnswers = {1, 1, 1, 1}, .picks = {{0}}},
              [](EffectScenario&, const ScenarioResult& r) {
                  EXPECT_TRUE(Logged(r, CmdAttackMonster)) << "the attack came";
                  EXPECT_EQ(InGraveyard(0, 1241), 1);
                  EXPECT_EQ(ZonesHolding(0, 746), 1) << "746 comes back from the graveyard";
                  EXPECT_EQ(Life(0), kStartLifePoints - (500 - FieldSpellGain(1241))) << "the battle's damage";
              },
              After::Monster,
              nullptr,
              1,
              Battle};
        r.monsterEvent = true;
        return Leaving(kBattleBystanders, kComputerPicksItsBattles, r);
    }(),
    {"an equip moved",
     1074,
     "Moves the target face-up equip card that stands by its own rule (a continuous card, an equipped monster card, "
     "{650}, {657} or {1258}) to another monster it can be equipped to;",
     Use::Event,
     [](ScenarioSetup& b) {
         // The human equips 657 to one of two monsters, then moves it. (The rows let it move the
         // equip cards that may stand in a zone by themselves, as 657 does; a plain equip spell
         // such as 1182 is never offered.)
         WithDataCard(b, 657);
         b.Monster(1653, {.atk = 1000, .def = 1000});
         b.Put(MonsterAt(0, 1, 1653)).Put(MonsterAt(0, 2, 1653));
         b.Put(InPile(0, kPileHand, 657)).Put(InPile(0, kPileHand, 1074));
     },
     {.popupAnswers = {1, 1, 1},
      .pointer = Cycle({PointAt(0, 1).front(), PointAt(0, 5).front(), PointAt(0, 2).front()})},
     [](EffectScenario&, const ScenarioResult&) {
         const int first = Duel().FindLinkingZone(0, kPileSpell);
         EXPECT_TRUE(first == ZoneKey(0, 1) || first == ZoneKey(0, 2)) << first;
         // 657 played from the hand first, then moved: the monster that holds it now has its 300.
         EXPECT_EQ(Hand(0), 0);
         EXPECT_EQ(IdAt(0, 5), 657);
         const int held = first == ZoneKey(0, 1) ? 1 : 2, other = 3 - held;
         EXPECT_EQ(Atk(0, held), 1300);
         EXPECT_EQ(Atk(0, other), 1000);
     },
     After::Graveyard,
     nullptr,
     0,
     [](EffectScenario& s) {
         const ScenarioResult equip = s.Activate({.side = 0, .place = kPileHand, .index = 0}, 3000);
         EXPECT_TRUE(equip.legal && equip.settled) << equip.dump;
         const int before = Duel().FindLinkingZone(0, kPileSpell);
         EXPECT_GE(before, 0) << "657 is equipped";
         EXPECT_NE(ActionChoice::HandCardBits(s.Index(1074), 0, 0) & kOfferActivate, 0);
         const ScenarioResult move = s.Activate({.side = 0, .place = kPileHand, .index = 0}, 3000);
         EXPECT_TRUE(move.legal);
         EXPECT_NE(Duel().FindLinkingZone(0, kPileSpell), before) << "the equip card holds the other monster";
         return move;
     }},
    {"equipped from the graveyard",
     1242,
     "When it is sent to the graveyard, from wherever it is, you may equip it from there to a face-up monster, which "
     "loses 500 ATK while it stays equipped.",
     Use::Event,
     [](ScenarioSetup& b) {
         // The human's 1221 discards the hand with 1242 in it, then both players draw; 1242, in the
         // graveyard, is asked.
         WithDataCard(b, 1221);
         b.Put(InPile(0, kPileHand, 1221)).Put(InPile(0, kPileHand, 1242)).Put(MonsterAt(1, 0, kPlain));
         b.Put(InPile(0, kPileDeck, kPlain2)).Put(InPile(0, kPileDeck, kPlain2));
     },
     // Yes to the window, the pointer on the graveyard that holds it, then on the target.
     {.popupAnswers = {1, 1, 1},
      .pointer = Cycle({{.side = 0, .pile = kPileGraveyard, .index = 0, .confirm = true}, PointAt(1, 0).front()})},
     [](EffectScenario&, const ScenarioResult&) {
         EXPECT_EQ(InGraveyard(0, 1242), 0) << "it left the graveyard";
         EXPECT_EQ(InDeck(0, kPlain2), 1) << "1221 drew one card for the one discarded beside it";
         EXPECT_EQ(InHand(0, kPlain2), 1) << "the card drawn";
         EXPECT_EQ(ZonesHolding(0, 1242), 1);
         int held = -1;
         for (int zone = kPileSpell; zone < kPileField; ++zone)
             if (IdAt(0, zone) == 1242)
                 held = Duel().FindLinkingZone(0, zone);
         EXPECT_EQ(held, ZoneKey(1, 0)) << "equipped to the target monster";
         EXPECT_EQ(Atk(1, 0), 500) << "the monster loses 500 ATK";
     },
     After::Monster,
     nullptr,
     0,
     [](EffectScenario& s) {
         EXPECT_NE(ActionChoice::HandCardBits(s.Index(1221), 0, 0) & kOfferActivate, 0);
         return s.Activate({.side = 0, .place = kPileHand, .index = 0}, 3000);
     }},
    {"five from the deck, one kept",
     1081,
     "Put five cards of your deck on top in the order you choose; your opponent picks one of "
     "the top five for your hand, then the top four go to the graveyard and your deck is "
     "shuffled.",
     Use::Hand,
     [](ScenarioSetup& b) {
         for (uint16_t id : {kPlain, kPlain2, kPlain3, kPlainSpell, kPlainTrap, kPlain, kPlain2})
             b.Put(InPile(0, kPileDeck, id));
     },
     {.popupAnswers = {1, 1, 1}, .picks = {{0, 1, 2, 3, 4}}},
     [](EffectScenario&, const ScenarioResult&) {
         EXPECT_EQ(Hand(0), 1) << "one of the five comes to the hand";
         EXPECT_EQ(OwnGraveyard(0), 4 + 1) << "four go to the graveyard, beside the card itself";
         EXPECT_EQ(OwnDeck(0), 2);
     },
     After::Graveyard,
     nullptr,
     1},
    {"a named card negated",
     1162,
     "Name a card: while this card stays, the cards of that name are negated (a monster of "
     "that name can neither attack nor change its battle position), and none of them can be "
     "used, summoned or set from the hand; the copies already on the field as it takes effect "
     "are not affected.",
     Use::Hand,
     [](ScenarioSetup& b) { b.Put(MonsterAt(1, 0, kPlain)); },
     {.popupAnswers = {1, 1, 1}, .picks = {{0}}},
     [](EffectScenario&, const ScenarioResult&) {
         // The name the player took, as the card keeps it beside itself.
         uint16_t named = 0;
         for (int zone = kPileSpell; zone < kPileField; ++zone) {
             const FieldSlot& slot = Duel().Slot(0, zone);
             if (IdAt(0, zone) == 1162)
                 for (int i = 0; i < slot.modCount && i < kModifierCapacity; ++i)
                     if ((slot.modKind[i] & 0xF) == 9)
                         named = slot.modSource[i];
         }
         ASSERT_NE(named, 0) << "no name was taken";
         EXPECT_EQ(Duel().IsNegatedByCard1162(named, -1), 1) << "the named card is negated";
         const uint16_t other = named == CardIndexFromId(kPlain) ? CardIndexFromId(kPlain2) : CardIndexFromId(kPlain);
         EXPECT_EQ(Duel().IsNegatedByCard1162(other, -1), 0) << "a card of another name is not";
     },
     After::Stays,
     nullptr,
     1},
};

const TestSupport::CardRowsRegistration kRegistered{kRows};

// The cards that summon and bar further summons, 1212, 1245 and 1902, as their player's turn has gone
// so far: the player's move first, then the card offered and used, or refused.
// 1157 and 1158 once the copies are banished: "... banished too, each player is shown the other's
// deck, and both decks are shuffled." Used by either side, the opponent a player (the other player of
// a LAN duel) or the computer, the headless duel screen answering as the real one does: the user is
// told "These are the cards of your opponent's deck." over a list to look at of the opponent's whole
// deck, then a player opponent the same over the user's deck; the computer looks at nothing. The
// decks' sizes differ, so that each list names the deck it shows.
class ShownDecks1157 : public ResolveFixture {};

TEST_F(ShownDecks1157, EachPlayerIsShownTheOtherDeck)
{
    struct Case {
        uint16_t card;
        int user;
        bool opponentIsComputer;
    };
    std::vector<Case> cases;
    for (const uint16_t card : {1157, 1158})
        for (const int user : {0, 1})
            for (const bool computer : {false, true})
                cases.push_back({card, user, computer});
    const std::map<uint32_t, std::string> texts = Datagen::DialogTexts(1);
    constexpr int kViewList = 2, kUserDeck = 2, kOpponentDeck = 4;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.card) + " of side " + std::to_string(c.user) +
                     (c.opponentIsComputer ? ", the opponent the computer" : ", the opponent a player"));
        const int other = c.user ^ 1;
        // A flip monster set on the field (1157), or a set trap (1158), and a copy in each deck.
        const uint16_t named = c.card == 1157 ? 1116 : kPlainTrap;
        ScenarioSetup b;
        WithDataCard(b, c.card).Monster(kPlain).Trap(kPlainTrap);
        if (c.card == 1157)
            WithDataCard(b, named).Put(MonsterAt(other, 0, named, false, true));
        else
            b.Put(SetAt(other, 6, named));
        b.Put(InPile(c.user, kPileHand, c.card))
            .Put(InPile(c.user, kPileDeck, named))
            .Put(InPile(other, kPileDeck, named));
        for (int i = 0; i < kUserDeck; ++i)
            b.Put(InPile(c.user, kPileDeck, kPlain));
        for (int i = 0; i < kOpponentDeck; ++i)
            b.Put(InPile(other, kPileDeck, kPlain));
        b.Turn(c.user, 2);
        b.localSide = c.user;
        b.human.popupAnswers.assign(4, 1);
        b.human.pointer = PointAt(other, c.card == 1157 ? 0 : 6);
        if (c.opponentIsComputer)
            b.Computer(other);
        EffectScenario s(Table(), b);
        s.Dialogs(texts);
        const RealContinuousEffects continuous;
        const ScenarioResult r = s.Activate({.side = c.user, .place = kPileHand}, 3000);
        ASSERT_TRUE(r.legal && r.settled) << r.dump;
        EXPECT_EQ(Banished(other), 2) << "the target and its copy";
        EXPECT_EQ(Banished(c.user), 1) << "the user's copy";
        EXPECT_EQ(Deck(c.user), kUserDeck);
        EXPECT_EQ(Deck(other), kOpponentDeck);
        std::vector<std::pair<int, int>> expected = {{kViewList, kOpponentDeck}};
        if (!c.opponentIsComputer)
            expected.emplace_back(kViewList, kUserDeck);
        EXPECT_EQ(s.Answers().selections, expected) << "the lists to look at, by the number of cards each shows";
        EXPECT_EQ(std::ranges::count(s.Said(), texts.at(249)), static_cast<long>(expected.size()))
            << "\"These are the cards of your opponent's deck.\"";
        // The last list shown: the user's deck to the opponent, or the opponent's deck to the user.
        EXPECT_EQ(Duel().selection.kindAndSide, kViewList * 2 + (c.opponentIsComputer ? other : c.user));
        EXPECT_TRUE(LoggedFor(r, CmdShuffleDeck, 0) && LoggedFor(r, CmdShuffleDeck, 1)) << "both decks shuffled";
    }
}

class SummonedThisTurn : public ResolveFixture {};

TEST_F(SummonedThisTurn, TheSummoningCardsAreRefusedOnceTheirPlayerSummonedFaceUpOrSpecialSummoned)
{
    struct Card {
        uint16_t id;
        int place; // where the player has it
        std::function<void(ScenarioSetup&)> board;
        std::function<int()> summoned; // the monsters it brought
        int brings;                    // once used
        int lifeUsed;                  // its player's life points once it was used
    };
    const auto tokens = [] {
        int n = 0;
        for (int zone = 0; zone <= 4; ++zone)
            n += IdAt(0, zone) == 1922 ? 1 : 0;
        return n;
    };
    const Card cards[] = {
        // {1210} alone in the deck, so what comes is it.
        {1212, kPileHand,
         [](ScenarioSetup& b) {
             WithDataCard(b, 1212).Put(InPile(0, kPileHand, 1212));
             WithDataCard(b, 1210).Put(InPile(0, kPileDeck, 1210));
         },
         [] { return ZonesHolding(0, 1210); }, 1, kStartLifePoints / 2},
        {1245, kPileSpell,
         [](ScenarioSetup& b) {
             WithDataCard(b, 1245).Put(SetAt(0, kPileSpell, 1245));
             WithDataCard(b, 1922);
         },
         tokens, 4, kStartLifePoints},
        {1902, kPileSpell,
         [](ScenarioSetup& b) {
             WithDataCard(b, 1902).Put(SetAt(0, kPileSpell, 1902));
             WithDataCard(b, 1922);
         },
         tokens, 4, kStartLifePoints},
    };
    struct Move {
        const char* before;
        std::function<void()> move; // the player's move before the card
        bool setEarlier;            // a monster set in zone 1 in an earlier turn
        bool usable;
    };
    const Move moves[] = {
        {"a monster set", [] { DuelEvent::BeginNormalSummon(0, 0, 0, 0, 0); }, false, true},
        {"a monster normal summoned face up", [] { DuelEvent::BeginNormalSummon(0, 0, 0, 0, 1); }, false, false},
        {"a monster special summoned from the hand",
         [] { DuelEvent::BeginSpecialSummon(0, EffectScenario::At(0, kPileHand), 1, 0, 0, kPileHand, 0); }, false,
         false},
        {"a monster set in an earlier turn flip summoned",
         [] {
             Duel().Slot(0, 1).flags &= ~kZonePositionLocked;
             DuelEvent::BeginFieldTarget(0, 1);
         },
         true, false},
    };
    for (const Card& card : cards) {
        for (const Move& m : moves) {
            SCOPED_TRACE(std::to_string(card.id) + " after " + m.before);
            ScenarioSetup b;
            b.Monster(kPlain).Monster(kPlain2).Put(InPile(0, kPileHand, kPlain));
            if (m.setEarlier)
                b.Put(MonsterAt(0, 1, kPlain2, false, true));
            card.board(b);
            b.Human({.popupAnswers = {1, 1, 1, 1, 1}});
            EffectScenario s(CardEffectTable::Records(), b);
            const RealContinuousEffects continuous;
            const ComputerRules computer(false);
            ASSERT_TRUE(s.Run([&m] {
                             m.move();
                             return 1;
                         }).settled);
            ASSERT_EQ(MonstersOf(0), 1) << "the move was made";
            // In the hand, the card follows the plain monster while that is still there.
            const int at = card.place == kPileHand ? InHand(0, kPlain) : 0;
            const uint16_t offer = card.place == kPileHand ? ActionChoice::HandCardBits(s.Index(card.id), 0, at)
                                                           : ActionChoice::SpellZoneBits(s.Index(card.id), 0, 0);
            EXPECT_EQ((offer & kOfferActivate) != 0, m.usable) << "the offer";
            const ScenarioResult r = s.Activate({.side = 0, .place = card.place, .index = at}, 3000);
            ASSERT_TRUE(r.settled) << r.dump;
            EXPECT_EQ(r.legal, m.usable);
            EXPECT_EQ(card.summoned(), m.usable ? card.brings : 0);
            EXPECT_EQ(Life(0), m.usable ? card.lifeUsed : kStartLifePoints);
            if (!m.usable)
                EXPECT_TRUE(card.place == kPileHand ? InHand(0, card.id) == 1 : IdAt(0, kPileSpell) == card.id)
                    << "the card stays where it was";
            EXPECT_TRUE(s.BoardIsSound());
        }
    }
}

// Field spells 1127-1130 set from the hand, as the action menu offers, while both field zones
// hold a face-up 1069: the player's own is destroyed as the set card takes the zone; the
// opponent's stays until the set card is played.
class FieldSpellSet : public ResolveFixture {};

TEST_F(FieldSpellSet, TakesThePlayersOwnFieldZoneAndSendsTheOpponentsCardOncePlayed)
{
    for (uint16_t card : {1127, 1128, 1129, 1130}) {
        SCOPED_TRACE(card);
        ScenarioSetup b;
        WithDataCard(b, card).Put(InPile(0, kPileHand, card));
        WithDataCard(b, 1069).Put({.place = kPileField, .id = 1069}).Put({.side = 1, .place = kPileField, .id = 1069});
        EffectScenario s(Table(), b);
        const RealContinuousEffects continuous;
        BoardWatch watch(card);
        ASSERT_NE(MenuOffer(s.Index(card), kPileHand) & 1u << kActionSet, 0) << "the set is offered";
        ActionBlock& a = Duel().action;
        a.word = static_cast<uint16_t>(kActionPerforming | kActionToRun | kActionSet << kActionKindShift);
        a.step = 0;
        a.location = static_cast<uint16_t>((kPileHand << 1) << 8);
        a.index = 0;
        a.card = s.Index(card);
        DuelAction::SetUid(CardUidOf(Duel().Player(0).hand[0]));
        ASSERT_TRUE(s.Run([] { return 1; }).settled);
        watch.StartReading();
        EXPECT_EQ(IdAt(0, kPileField), card) << "set in the field zone";
        EXPECT_FALSE(FaceUp(0, kPileField));
        EXPECT_EQ(InGraveyard(0, 1069), 1) << "the player's own field card is destroyed";
        EXPECT_EQ(IdAt(1, kPileField), 1069) << "the opponent's stays";
        EXPECT_EQ(Graveyard(1), 0);
        EXPECT_NE(MenuOffer(s.Index(card), kPileField) & kOfferActivate, 0) << "the set card may be played";
        watch.Compare("after the set");
        // Played from the field zone now, it sends the opponent's.
        const ScenarioResult played = s.Activate({.side = 0, .place = kPileField}, 3000);
        ASSERT_TRUE(played.legal && played.settled) << played.dump;
        watch.StartReading();
        EXPECT_EQ(IdAt(0, kPileField), card);
        EXPECT_TRUE(FaceUp(0, kPileField));
        EXPECT_TRUE(Empty(1, kPileField));
        EXPECT_EQ(InGraveyard(1, 1069), 1) << "the opponent's face-up field card goes once the card is played";
        MenuOffer(s.Index(card), kPileField);
        watch.Compare("once played");
        EXPECT_TRUE(s.BoardIsSound());
    }
}

// 1182 on a Husk (1000/2000, with 1182 1700 ATK) in zone 1, fighting the other side's monster
// in zone 0, the attack declared by the human of the attacking side: "A Knight monster that fights
// the equipped monster is destroyed at the end of the battle phase, even if this card has left the
// field by then." The board is read once the
// damage is done (the battle phase not yet at its end), and again once its end has run.
class Card1182Fights : public ResolveFixture {};

TEST_F(Card1182Fights, AKnightThatFoughtTheEquippedMonsterIsDestroyedAtTheEndOfTheBattlePhase)
{
    constexpr uint16_t kHusk = 1621, kOther = 1622;
    const int knight = TypeNamed("Knight");
    struct Fight {
        const char* name;
        int attacker;      // 0: the equipped monster attacks; 1: the other side's monster does
        bool huskDefends;  // the equipped monster in defence position
        int type;          // the other monster's type
        int atk, def;      // the other monster's
        bool otherDefends; // the other monster in defence position
        int loser, damage; // the side that takes battle damage, and how much
        bool huskFalls;    // the equipped monster is destroyed in the battle, 1182 with it
        bool otherGoesAtTheEnd;
        bool sentAfter = false; // 1182 sent to the graveyard after the damage, its monster staying
    };
    const Fight fights[] = {
        {"the equipped monster attacks a defending Knight", 0, false, knight, 1000, 2000, true, 0, 300, false, true},
        {"a Knight attacks the defending equipped monster", 1, true, knight, 1500, 1000, false, 1, 500, false, true},
        {"the equipped monster attacks a defending Wyrm", 0, false, TypeNamed("Wyrm"), 1000, 2000, true, 0, 300, false,
         false},
        {"a Wyrm attacks the defending equipped monster", 1, true, TypeNamed("Wyrm"), 1500, 1000, false, 1, 500, false,
         false},
        // 1182 leaves with its monster in the battle, before the battle phase ends.
        {"the equipped monster attacks a stronger Knight", 0, false, knight, 2000, 1000, false, 0, 300, true, true},
        {"1182 sent away after the damage", 0, false, knight, 1000, 2000, true, 0, 300, false, true, true},
    };
    for (const Fight& f : fights) {
        SCOPED_TRACE(f.name);
        ScenarioSetup b;
        WithDataCard(b, 1182);
        b.Monster(kHusk, {.atk = 1000, .def = 2000, .type = TypeNamed("Husk")});
        b.Monster(kOther, {.atk = f.atk, .def = f.def, .type = f.type});
        b.Put(MonsterAt(0, 1, kHusk, true, f.huskDefends)).Put({.place = kPileSpell, .id = 1182});
        b.Modifier({.side = 0, .zone = 1, .sourceSide = 0, .sourceZone = kPileSpell, .kind = 1});
        b.Put(MonsterAt(1, 0, kOther, true, f.otherDefends));
        b.Turn(f.attacker, 3);
        b.localSide = f.attacker;
        b.Human({.pointer = f.attacker == 0 ? OneAttack(0, 1, 0) : OneAttack(1, 0, 1)});
        EffectScenario s(Table(), b);
        const RealContinuousEffects continuous;
        ASSERT_EQ(Atk(0, 1), 1700) << "equipped, the Husk has its 700";
        BoardWatch watch(0);
        const ScenarioResult battle = BattleUpToItsEnd(s, f.attacker);
        ASSERT_TRUE(battle.settled) << battle.dump;
        watch.StartReading();
        EXPECT_EQ(Duel().Player(f.attacker).attackedMask, f.attacker == 0 ? 1u << 1 : 1u) << "the attack was made";
        EXPECT_EQ(Life(f.loser), kStartLifePoints - f.damage);
        EXPECT_EQ(IdAt(1, 0), kOther) << "the other monster is still there after the damage";
        EXPECT_EQ(IdAt(0, 1), f.huskFalls ? 0 : kHusk);
        EXPECT_EQ(IdAt(0, kPileSpell), f.huskFalls ? 0 : 1182);
        EXPECT_EQ(InGraveyard(0, 1182), f.huskFalls ? 1 : 0);
        EXPECT_EQ(InGraveyard(0, kHusk), f.huskFalls ? 1 : 0);
        watch.Compare("after the damage");
        if (f.sentAfter) {
            ASSERT_TRUE(s.Run([] {
                             DuelAct::SendZoneToGraveyardByRule(0, kPileSpell);
                             return 1;
                         }).settled);
            watch.StartReading();
            EXPECT_EQ(InGraveyard(0, 1182), 1);
            EXPECT_TRUE(Empty(0, kPileSpell));
            EXPECT_EQ(Atk(0, 1), 1000) << "the Husk without its 700";
            watch.Compare("1182 gone");
        }
        const ScenarioResult end = EndOfBattle(s, f.attacker);
        ASSERT_TRUE(end.settled) << end.dump;
        watch.StartReading();
        EXPECT_EQ(IdAt(1, 0), f.otherGoesAtTheEnd ? 0 : kOther) << "at the end of the battle phase";
        EXPECT_EQ(InGraveyard(1, kOther), f.otherGoesAtTheEnd ? 1 : 0);
        watch.Compare("at the end of the battle phase");
        EXPECT_TRUE(s.BoardIsSound());
    }
}

INSTANTIATE_TEST_SUITE_P(Cards, CatalogueCards1064, ::testing::ValuesIn(kRows), CaseName);
INSTANTIATE_TEST_SUITE_P(FieldZone, CatalogueCards1064, ::testing::ValuesIn(FieldZoneRows()), CaseName);

// ---------------------------------------------------------------- conditions

// A card in the hand in side 0's main phase 1 with a board round it: whether the action menu
// offers its use, as the condition its words give is met or not.
struct ConditionCase {
    const char* name;
    uint16_t card;
    std::function<void(ScenarioSetup&)> board;
    bool offered;
};

std::ostream& operator<<(std::ostream& os, const ConditionCase& c) { return os << c.card << " " << c.name; }

class CatalogueConditions1064 : public ResolveFixture, public ::testing::WithParamInterface<ConditionCase> {};

TEST_P(CatalogueConditions1064, OfferedAsItsWordsSay)
{
    const ConditionCase& c = GetParam();
    ScenarioSetup b;
    WithDataCard(b, c.card);
    b.Monster(kPlain).Monster(kPlain2, {.atk = 1500, .def = 1200}).Trap(kPlainTrap);
    b.Put(InPile(0, kPileHand, c.card)).Turn(0, 2);
    c.board(b);
    EffectScenario s(Table(), b);
    const RealContinuousEffects continuous;
    EXPECT_EQ((MenuOffer(s.Index(c.card), kPileHand) & kOfferActivate) != 0, c.offered);
}

const ConditionCase kConditionCases[] = {
    // 1159: a monster in each graveyard.
    {"a monster in each graveyard", 1159,
     [](ScenarioSetup& b) { b.Put(InPile(0, kPileGraveyard, kPlain)).Put(InPile(1, kPileGraveyard, kPlain2)); }, true},
    {"none in the opponent's graveyard", 1159, [](ScenarioSetup& b) { b.Put(InPile(0, kPileGraveyard, kPlain)); },
     false},
    {"none in its player's graveyard", 1159, [](ScenarioSetup& b) { b.Put(InPile(1, kPileGraveyard, kPlain)); }, false},
    // 1160: more than the 800 life points it costs.
    {"801 life points", 1160, [](ScenarioSetup& b) { b.Put(InPile(0, kPileGraveyard, kPlain)).Life(0, 801); }, true},
    {"800 life points", 1160, [](ScenarioSetup& b) { b.Put(InPile(0, kPileGraveyard, kPlain)).Life(0, 800); }, false},
    // 1221: a deck of at least as many cards as the rest of the hand.
    {"as many in the deck as in the hand", 1221,
     [](ScenarioSetup& b) {
         b.Put(InPile(0, kPileHand, kPlain)).Put(InPile(0, kPileHand, kPlain2));
         b.Put(InPile(0, kPileDeck, kPlain)).Put(InPile(0, kPileDeck, kPlain2));
     },
     true},
    {"one fewer in the deck", 1221,
     [](ScenarioSetup& b) {
         b.Put(InPile(0, kPileHand, kPlain)).Put(InPile(0, kPileHand, kPlain2)).Put(InPile(0, kPileDeck, kPlain));
     },
     false},
    // 1316: a monster of its player's, and no card of the opponent's in the hand.
    {"a hand of its own", 1316,
     [](ScenarioSetup& b) { b.Put(MonsterAt(0, 0, kPlain)).Put(InPile(0, kPileHand, kPlain)); }, true},
    {"a card of the opponent's in the hand", 1316,
     [](ScenarioSetup& b) {
         b.Put(MonsterAt(0, 0, kPlain)).Put({.side = 0, .place = kPileHand, .id = kPlain, .owner = 1});
     },
     false},
    // 1157: a face-down monster, not a face-down card of the spell and trap zones.
    {"a face-down monster", 1157, [](ScenarioSetup& b) { b.Put(MonsterAt(1, 0, kPlain, false, true)); }, true},
    {"a face-down trap only", 1157, [](ScenarioSetup& b) { b.Put(SetAt(1, 6, kPlainTrap)); }, false},
    // 1205: a card in each hand besides itself.
    {"a card in each hand", 1205,
     [](ScenarioSetup& b) { b.Put(InPile(0, kPileHand, kPlain)).Put(InPile(1, kPileHand, kPlain2)); }, true},
    {"only itself in its player's hand", 1205, [](ScenarioSetup& b) { b.Put(InPile(1, kPileHand, kPlain2)); }, false},
    {"the opponent's hand empty", 1205, [](ScenarioSetup& b) { b.Put(InPile(0, kPileHand, kPlain)); }, false},
};

INSTANTIATE_TEST_SUITE_P(Cards, CatalogueConditions1064, ::testing::ValuesIn(kConditionCases),
                         [](const ::testing::TestParamInfo<ConditionCase>& info) {
                             std::string name = std::to_string(info.param.card) + "_" + info.param.name;
                             for (char& ch : name)
                                 if (!std::isalnum(static_cast<unsigned char>(ch)))
                                     ch = '_';
                             return name;
                         });

} // namespace Catalogue::Played::Rows1064
