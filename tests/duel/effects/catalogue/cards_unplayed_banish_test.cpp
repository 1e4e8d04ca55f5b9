// The monsters summoned by banishing graveyard monsters of their attribute, the card that makes
// them banish monsters of the field instead, the card that gathers the equip cards on one
// monster, and the card that takes a fusion monster apart again: each played as a player meets
// it, named with the kind and numbers the demo data gives it, started through the duel's own
// path (the action menu's offer and the human's pointer), and the board checked against its
// words.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "../resolve_fixture.h"
#include "bystanders_left_out.h"
#include "catalogue_fixture.h"
#include "duel/rules/chain/response_windows.h"
#include "duel/rules/engine/action_choice.h"
#include "duel/rules/engine/action_offers.h"
#include "duel/rules/engine/engine.h"
#include "support/catalogue_cards.h"

namespace Catalogue::Played::RowsBanish {

using namespace TestSupport;

class CatalogueCardsBanish : public ResolveFixture, public ::testing::WithParamInterface<Row> {};

TEST_P(CatalogueCardsBanish, DoesWhatItsWordsSay) { Play(GetParam()); }

// ---------------------------------------------------------------- the board

// Monsters of the summoned card's attribute, and one of another attribute.
constexpr uint16_t kSameAttribute = 1610;
constexpr uint16_t kOtherAttribute = 1611;
// A continuous spell that does nothing.
constexpr uint16_t kContinuous = 1702;

// Names both monsters for the card: level 4, 1000/1000, of its attribute and of the next one.
void AttributeMonsters(ScenarioSetup& b, uint16_t card)
{
    const int a = DataCard(card).monster.attribute;
    b.Monster(kSameAttribute, {.attribute = a}).Monster(kOtherAttribute, {.attribute = a % 6 + 1});
}

// The turn moves to a side's phase (the turn word: bit 0 the turn player, the phase above).
void TurnAt(int side, int phase) { Duel().turnState = static_cast<uint16_t>((side & 1) | phase << 1); }

// The human summons the first card of the hand by its own procedure: the action menu offers it,
// the pointer confirms it there, and the duel's own action runs it.
ScenarioResult SummonFromHand(EffectScenario& s, uint16_t card)
{
    EXPECT_NE(ActionChoice::HandCardBits(s.Index(card), 0, 0) & 1u << kActionProcedureSummon, 0)
        << "no summon by its procedure offered";
    return s.Run([] { return DuelAction::HumanStep(); }, 3000);
}

// The side's zone (0-4) holding the card, or -1.
int MonsterZoneOf(int side, uint16_t id)
{
    const int zone = ZoneOf(side, id);
    return zone >= 0 && zone <= 4 ? zone : -1;
}

// The first n places of a list, picked.
std::vector<int> FirstOf(int n)
{
    std::vector<int> picks;
    for (int i = 0; i < n; ++i)
        picks.push_back(i);
    return picks;
}

// ---------------------------------------------------------------- families

// Cards 1515 and 1516: summoned from the hand by banishing graveyard monsters of their attribute
// (the human picks them from the list); a monster of another attribute stays in the graveyard.
// Then the battle phase bonus their words give, read in both players' battle phases.
Row SummonedByBanishing(uint16_t card, const char* name, const char* words, int banished,
                        std::function<void(int zone)> bonus)
{
    return {name,
            card,
            words,
            Use::Event,
            [card, banished](ScenarioSetup& b) {
                AttributeMonsters(b, card);
                b.Put(InPile(0, kPileHand, card));
                b.Put(InPile(0, kPileGraveyard, kOtherAttribute));
                for (int i = 0; i < banished; ++i)
                    b.Put(InPile(0, kPileGraveyard, kSameAttribute));
                b.Put(MonsterAt(1, 0, kPlain2));
            },
            {.popupAnswers = {1, 1, 1}, .picks = {FirstOf(banished)}, .pointer = Cycle({OnHand(0, 0)})},
            [card, banished, bonus](EffectScenario&, const ScenarioResult&) {
                const int zone = MonsterZoneOf(0, card);
                ASSERT_GE(zone, 0) << "summoned from the hand";
                EXPECT_TRUE(FaceUp(0, zone));
                EXPECT_EQ(InHand(0, card), 0);
                EXPECT_EQ(Banished(0), banished) << "the monsters of its attribute banished";
                EXPECT_EQ(InGraveyard(0, kSameAttribute), 0);
                EXPECT_EQ(InGraveyard(0, kOtherAttribute), 1) << "the monster of another attribute stays";
                bonus(zone);
            },
            After::Monster,
            nullptr,
            0,
            [card](EffectScenario& s) {
                const uint16_t offer = ActionChoice::HandCardBits(s.Index(card), 0, 0);
                EXPECT_EQ(offer & (1u << kActionSummon | 1u << kActionSet), 0) << "it cannot be normal summoned or set";
                return SummonFromHand(s, card);
            },
            true};
}

constexpr const char* k1551Words =
    "Until the end of the turn, your cards that would banish cards from a graveyard, yours or your opponent's (to "
    "summon a monster by its own rule, or for an effect or its cost), banish the monsters they ask for from your own "
    "field instead, and the graveyards keep their cards.";

// Card 1551, then a spell that banishes from the graveyards (1011 from the opponent's, 1024 from
// both): the player has three monsters and a monster in the graveyard, the opponent two monsters
// and a spell in theirs. The human points at its own monsters in zones 0 and 1 (1011 takes two,
// 1024 as many as the player points at, here all three: zone 2 too), and neither graveyard loses
// a card.
Row OwnMonstersFor(uint16_t spell, const char* name, int taken)
{
    return {name,
            1551,
            k1551Words,
            Use::Event,
            [spell](ScenarioSetup& b) {
                WithDataCard(b, spell);
                b.Put(InPile(0, kPileHand, 1551)).Put(InPile(0, kPileHand, spell));
                for (int zone = 0; zone < 3; ++zone)
                    b.Put(MonsterAt(0, zone, kPlain));
                b.Put(InPile(0, kPileGraveyard, kPlain2));
                b.Put(InPile(1, kPileGraveyard, kPlain2)).Put(InPile(1, kPileGraveyard, kPlain3));
                b.Put(InPile(1, kPileGraveyard, kPlainSpell));
            },
            {.popupAnswers = {1, 1, 1, 1},
             .picks = {{0, 1}},
             .pointer = Cycle({PointAt(0, 0).front(), PointAt(0, 1).front(), PointAt(0, 2).front()})},
            [taken](EffectScenario&, const ScenarioResult&) {
                EXPECT_EQ(Banished(0), taken) << "the player's own monsters banished";
                EXPECT_EQ(MonstersOf(0), 3 - taken) << "from the field";
                EXPECT_EQ(Graveyard(1), 3) << "the opponent's graveyard keeps its cards";
                EXPECT_EQ(Banished(1), 0);
                EXPECT_EQ(InGraveyard(0, kPlain2), 1) << "the player's graveyard keeps its monster";
                EXPECT_EQ(Hand(0), 0) << "both spells used";
            },
            After::Graveyard,
            nullptr,
            0,
            [spell](EffectScenario& s) {
                const ScenarioResult used = s.Activate({.side = 0, .place = kPileHand}, 3000);
                EXPECT_TRUE(used.legal && used.settled) << used.dump;
                EXPECT_NE(ActionChoice::HandCardBits(s.Index(spell), 0, 0) & kOfferActivate, 0) << spell << " offered";
                return s.Activate({.side = 0, .place = kPileHand}, 3000);
            }};
}

// ---------------------------------------------------------------- the rows

const std::vector<Row> kRowsAsWritten = {
    SummonedByBanishing(1515, "two of its attribute banished",
                        "It cannot be normal summoned: special summon it by banishing two monsters of its attribute "
                        "from your graveyard, while your opponent has no face-up {1511}. In your opponent's battle "
                        "phase their monsters lose 300 ATK.",
                        2,
                        [](int) {
                            TurnAt(1, 3);
                            EXPECT_EQ(Atk(1, 0), 1500 - 300) << "their monster in their battle phase";
                            TurnAt(1, 2);
                            EXPECT_EQ(Atk(1, 0), 1500) << "in their main phase";
                            TurnAt(0, 3);
                            EXPECT_EQ(Atk(1, 0), 1500) << "in the player's own battle phase";
                        }),
    SummonedByBanishing(1516, "one of its attribute banished",
                        "It cannot be normal summoned: special summon it by banishing a monster of its attribute "
                        "from your graveyard, while your opponent has no face-up {1511}. In your battle phase it "
                        "gains 300 ATK.",
                        1,
                        [](int zone) {
                            const int atk = DataCard(1516).monster.atk;
                            TurnAt(0, 3);
                            EXPECT_EQ(Atk(0, zone), atk + 300) << "in the player's battle phase";
                            TurnAt(0, 2);
                            EXPECT_EQ(Atk(0, zone), atk) << "in the player's main phase";
                            TurnAt(1, 3);
                            EXPECT_EQ(Atk(0, zone), atk) << "in the opponent's battle phase";
                        }),
    // The player's five monster zones are full: two monsters of 1515's attribute among three of
    // another, and two more of its attribute lie in the graveyard. Before 1551, 1515 cannot be
    // summoned (no free zone); after it, the human banishes the two from the field, pointing at
    // them (the pointer passes over one of another attribute too), and the graveyard keeps its
    // own. At the turn's end the rule lapses.
    {"own monsters banished for 1515",
     1551,
     k1551Words,
     Use::Event,
     [](ScenarioSetup& b) {
         AttributeMonsters(b, 1515);
         WithDataCard(b, 1515);
         b.Put(InPile(0, kPileHand, 1551)).Put(InPile(0, kPileHand, 1515));
         const uint16_t zones[] = {kOtherAttribute, kSameAttribute, kSameAttribute, kOtherAttribute, kOtherAttribute};
         for (int zone = 0; zone < 5; ++zone)
             b.Put(MonsterAt(0, zone, zones[zone]));
         b.Put(InPile(0, kPileGraveyard, kSameAttribute)).Put(InPile(0, kPileGraveyard, kSameAttribute));
     },
     {.popupAnswers = {1, 1, 1},
      .pointer = Cycle({OnHand(0, 0), PointAt(0, 0).front(), PointAt(0, 1).front(), PointAt(0, 2).front()})},
     [](EffectScenario& s, const ScenarioResult&) {
         const int zone = MonsterZoneOf(0, 1515);
         ASSERT_GE(zone, 0) << "1515 summoned";
         EXPECT_EQ(Banished(0), 2) << "two monsters banished";
         EXPECT_EQ(ZonesHolding(0, kSameAttribute), 0) << "from the field";
         EXPECT_EQ(InGraveyard(0, kSameAttribute), 2) << "the graveyard keeps its monsters";
         EXPECT_EQ(ZonesHolding(0, kOtherAttribute), 3) << "monsters of another attribute stay";
         EXPECT_NE(Duel().HasSideModifier(0, 1551), 0);
         EXPECT_EQ(Hand(0), 0) << "1515 left the hand";
         // The turn ends.
         EngineWords::SetSubStep(0);
         ASSERT_TRUE(s.Run([] {
                          TurnChangeStep();
                          return 1;
                      }).settled);
         EXPECT_EQ(Duel().HasSideModifier(0, 1551), 0) << "the rule lapses at the end of the turn";
     },
     After::Graveyard,
     nullptr,
     0,
     [](EffectScenario& s) {
         EXPECT_EQ(ActionChoice::HandCardBits(s.Index(1515), 0, 1) & 1u << kActionProcedureSummon, 0)
             << "without it, 1515 needs a free zone";
         EXPECT_NE(ActionChoice::HandCardBits(s.Index(1551), 0, 0) & kOfferActivate, 0) << "1551 offered";
         const ScenarioResult used = s.Activate({.side = 0, .place = kPileHand}, 3000);
         EXPECT_TRUE(used.legal && used.settled) << used.dump;
         return SummonFromHand(s, 1515);
     }},
    OwnMonstersFor(1011, "1011 takes two own monsters", 2),
    OwnMonstersFor(1024, "1024 takes own monsters", 3),
    // On the board: 657 equipped to the player's monster, a plain equip spell (1313) equipped to
    // it too, and on the opponent's side a continuous spell and a monster card standing in a
    // spell and trap zone. The human points at the opponent's monster.
    {"equip cards gathered on one monster",
     1527,
     "Equips every face-up card that stands by its own rule in a spell and trap zone (a continuous card, an equipped "
     "monster card, {650}, {657} or {1258}) to the target monster when it can be equipped to it; the others of them "
     "go to the graveyard. A plain equip spell stays where it is.",
     Use::SetTrap,
     [](ScenarioSetup& b) {
         WithDataCard(b, 657);
         WithDataCard(b, 1313);
         b.Spell(kContinuous, 3);
         b.Put(MonsterAt(0, 1, kPlain)).Put(MonsterAt(1, 1, kPlain2));
         b.Put({.side = 0, .place = 6, .id = 657}).Put({.side = 0, .place = 7, .id = 1313});
         b.Modifier({.side = 0, .zone = 1, .sourceSide = 0, .sourceZone = 6, .kind = 1});
         b.Modifier({.side = 0, .zone = 1, .sourceSide = 0, .sourceZone = 7, .kind = 1});
         b.Put({.side = 1, .place = 6, .id = kContinuous}).Put({.side = 1, .place = 7, .id = kPlain3});
     },
     {.popupAnswers = {1, 1, 1}, .pointer = Cycle(PointAt(1, 1))},
     [](EffectScenario&, const ScenarioResult&) {
         EXPECT_EQ(IdAt(0, 6), 657);
         EXPECT_EQ(Duel().FindLinkingZone(0, 6), ZoneKey(1, 1)) << "657 equipped to the target";
         EXPECT_EQ(Atk(1, 1), 1500 + 300) << "the target gains what 657 gives";
         EXPECT_EQ(Atk(0, 1), 1000) << "the monster 657 left loses it";
         EXPECT_EQ(Duel().FindLinkingZone(0, 7), ZoneKey(0, 1)) << "the plain equip spell stays on its monster";
         EXPECT_EQ(InGraveyard(1, kContinuous), 1) << "the continuous spell cannot be equipped";
         EXPECT_EQ(InGraveyard(1, kPlain3), 1) << "nor the monster card";
         EXPECT_FALSE(Occupied(1, 6));
         EXPECT_FALSE(Occupied(1, 7));
     }},
    // The player fusion summons 36 from 37 and 38 with the fusion spell 1003 first, then points
    // 1546 at it and says yes to summoning the materials back.
    {"a fusion monster taken apart",
     1546,
     "Returns the target fusion monster to its owner's extra deck. If it is yours, you may special summon the monsters "
     "its fusion sent to your graveyard (all of them, each in the position you choose; none without a free monster "
     "zone for each).",
     Use::Event,
     [](ScenarioSetup& b) {
         for (uint16_t id : {36, 37, 38, 1003})
             WithDataCard(b, id);
         b.Put(InPile(0, kPileExtra, 36));
         for (uint16_t id : {1003, 37, 38, 1546})
             b.Put(InPile(0, kPileHand, id));
     },
     {.popupAnswers = {1, 1, 1, 1, 1},
      .picks = {{0}},
      .pointer = Cycle({OnHand(0, 0), OnHand(0, 1), PointAt(0, 0).front()})},
     [](EffectScenario&, const ScenarioResult&) {
         EXPECT_EQ(ZoneOf(0, 36), -1) << "the fusion monster left the field";
         EXPECT_EQ(Hand(0), 0) << "1003 and the materials were played from the hand";
         EXPECT_EQ(Extra(0), 1) << "into the extra deck";
         for (uint16_t id : {37, 38}) {
             EXPECT_GE(MonsterZoneOf(0, id), 0) << id << ", a material, is summoned";
             EXPECT_EQ(InGraveyard(0, id), 0);
         }
     },
     After::Graveyard,
     nullptr,
     0,
     [](EffectScenario& s) {
         EXPECT_NE(ActionChoice::HandCardBits(s.Index(1003), 0, 0) & kOfferActivate, 0) << "1003 offered";
         const ScenarioResult fused = s.Activate({.side = 0, .place = kPileHand}, 3000);
         EXPECT_TRUE(fused.legal && fused.settled) << fused.dump;
         EXPECT_GE(MonsterZoneOf(0, 36), 0) << "36 fusion summoned";
         EXPECT_EQ(InGraveyard(0, 37) + InGraveyard(0, 38), 2) << "its materials in the graveyard";
         EXPECT_NE(ActionChoice::HandCardBits(s.Index(1546), 0, 0) & kOfferActivate, 0) << "1546 offered";
         return s.Activate({.side = 0, .place = kPileHand}, 3000);
     }},
};

// 1527 takes no plain equip spell: with only such a card equipped on the field it has nothing to
// gather, and the menu does not offer it.
class Card1527Offer : public ResolveFixture {};

TEST_F(Card1527Offer, NotOfferedForAPlainEquipSpellAlone)
{
    ScenarioSetup b;
    WithDataCard(b, 1527);
    WithDataCard(b, 1313);
    b.Monster(kPlain).Monster(kPlain2);
    b.Put(SetAt(0, kPileSpell, 1527)).Put(MonsterAt(0, 1, kPlain)).Put(MonsterAt(1, 1, kPlain2));
    b.Put({.side = 0, .place = 6, .id = 1313});
    b.Modifier({.side = 0, .zone = 1, .sourceSide = 0, .sourceZone = 6, .kind = 1});
    EffectScenario s(Table(), b);
    ASSERT_EQ(Duel().FindLinkingZone(0, 6), ZoneKey(0, 1)) << "1313 equipped";
    EXPECT_EQ(MenuOffer(s.Index(1527), kPileSpell) & kOfferActivate, 0);
}

// Rows whose premise a bystander breaks, and why.
constexpr const char* kOwnField =
    "1551 has the banishing take monsters from the player's own field: side 0's bystander monsters would be "
    "among those asked for, and the row counts whole graveyards and banished piles";

const std::vector<Row> kRows = LeavingNamed(
    kRowsAsWritten,
    {
        {"1515_two_of_its_attribute_banished", kBanishedCards, "the row counts the whole banished pile"},
        {"1516_one_of_its_attribute_banished", kBanishedCards, "the row counts the whole banished pile"},
        {"1527_equip_cards_gathered_on_one_monster", kEquipMonster | kContinuousSpell | kContinuousTrap,
         "the words gather every continuous card and equipped monster card on the field: the row fills side 0's "
         "spell and trap zones with the ones it reads"},
        {"1551_1011_takes_two_own_monsters", kFaceDown | kEquipMonster | kGraveyardCard | kBanishedCards, kOwnField},
        {"1551_1024_takes_own_monsters", kFaceDown | kEquipMonster | kGraveyardCard | kBanishedCards, kOwnField},
        {"1551_own_monsters_banished_for_1515", kFaceDown | kEquipMonster | kBanishedCards, kOwnField},
    },
    [](const Row& row) { return CaseName(::testing::TestParamInfo<Row>(row, 0)); });

const TestSupport::CardRowsRegistration kRegistered{kRows};

INSTANTIATE_TEST_SUITE_P(Cards, CatalogueCardsBanish, ::testing::ValuesIn(kRows), CaseName);

} // namespace Catalogue::Played::RowsBanish
