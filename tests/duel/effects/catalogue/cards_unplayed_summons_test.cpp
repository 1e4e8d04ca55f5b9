// Effect cards that bring monsters onto the field, or take them, played as a player meets them:
// named with the kind and numbers the demo data gives them, put where a player uses them, their
// offer read from the action menu (or the flip, summon, battle or end phase that starts them
// raised through the duel's own code), and the board checked against their words.
#include <gtest/gtest.h>

#include <vector>

#include "../resolve_fixture.h"
#include "bystanders_left_out.h"
#include "catalogue_fixture.h"
#include "duel/rules/actions/duel_act.h"
#include "duel/rules/engine/action_choice.h"
#include "duel/rules/engine/action_offers.h"
#include "duel/rules/engine/engine.h"
#include "support/catalogue_cards.h"

namespace Catalogue::Played::RowsSummons {

using namespace TestSupport;

constexpr int kLp = kStartLifePoints;
constexpr uint16_t kOther = 1603; // a monster a row gives numbers of its own

class CatalogueCardsSummons : public ResolveFixture, public ::testing::WithParamInterface<Row> {};

TEST_P(CatalogueCardsSummons, DoesWhatItsWordsSay) { Play(GetParam()); }

// The monster zone of a side that holds the card, or -1.
int MonsterZoneOf(int side, uint16_t id)
{
    const int zone = ZoneOf(side, id);
    return zone >= 0 && zone < kPileSpell ? zone : -1;
}

// ---------------------------------------------------------------- 1414: the opponent picks blind

// Side 0's hand once 1414 is on the field: the monster, the two spell and trap cards the human
// picks, and a monster no pick takes. The pointer picks the first three in turn; the computer
// playing side 1 picks one of the three blind, where the seed decides.
Row BlindPick(const char* name, uint32_t seed, bool monsterPicked)
{
    Row row{name,
            1414,
            "Choose a monster and two spell or trap cards of your hand; your opponent picks one of the three without "
            "looking. The monster, if picked, is special summoned in the position you choose and the other two are "
            "discarded; if a spell or trap card is picked, all three are discarded.",
            Use::Hand,
            [](ScenarioSetup& b) {
                b.Put(InPile(0, kPileHand, kPlain2))
                    .Put(InPile(0, kPileHand, kPlainSpell))
                    .Put(InPile(0, kPileHand, kPlainTrap))
                    .Put(InPile(0, kPileHand, kPlain));
            },
            {.popupAnswers = {1, 1, 1}, .pointer = Cycle({OnHand(0, 0), OnHand(0, 1), OnHand(0, 2)})},
            [monsterPicked](EffectScenario&, const ScenarioResult&) {
                EXPECT_EQ(InGraveyard(0, kPlainSpell), 1) << "the spell picked by the human is discarded";
                EXPECT_EQ(InGraveyard(0, kPlainTrap), 1) << "the trap picked by the human is discarded";
                EXPECT_EQ(ZonesHolding(0, kPlain2), monsterPicked ? 1 : 0) << "the monster comes only if picked";
                EXPECT_EQ(InGraveyard(0, kPlain2), monsterPicked ? 0 : 1) << "else it is discarded with the others";
                EXPECT_EQ(InHand(0, kPlain), 1) << "a card not among the three stays in the hand";
                EXPECT_EQ(Hand(0), 1);
            }};
    row.computer = 1;
    row.seed = seed;
    return row;
}

// ---------------------------------------------------------------- 1514: summoned by banishing Wyrms

// The monsters of side 0's graveyard: three Wyrms and one of another type.
constexpr uint16_t kWyrm1 = 1610, kWyrm2 = 1611, kWyrm3 = 1612, kNotWyrm = 1613;

void WyrmGraveyard(ScenarioSetup& b, int wyrms)
{
    const int wyrm = TypeNamed("Wyrm");
    b.Monster(kWyrm1, {.type = wyrm}).Monster(kWyrm2, {.type = wyrm}).Monster(kWyrm3, {.type = wyrm});
    b.Monster(kNotWyrm, {.type = wyrm == 1 ? 2 : 1});
    b.Put(InPile(0, kPileGraveyard, kNotWyrm));
    for (const uint16_t id : {kWyrm1, kWyrm2, kWyrm3})
        if (wyrms-- > 0)
            b.Put(InPile(0, kPileGraveyard, id));
}

// Side 1's monster of a zone is under side 0's control: moved over, or held where it stands.
bool TakenFrom1(uint16_t id, int zone)
{
    return ZonesHolding(0, id) == 1 || (IdAt(1, zone) == id && (Duel().Slot(1, zone).flags & kZoneForeignControl));
}

// The action menu's offer for 1514 in the hand.
uint16_t HandOffer(EffectScenario& s) { return ActionChoice::HandCardBits(s.Index(1514), 0, 0); }

// 1514 in the hand beside a graveyard of Wyrms and another monster: with three Wyrms the action
// menu offers its own summon, which banishes them; with fewer it offers no summon at all.
Row BanishingWyrms(const char* name, int wyrms)
{
    const bool enough = wyrms >= 3;
    Row row{name,
            1514,
            "It cannot be normal summoned: special summon it by banishing three Wyrm monsters from your graveyard",
            Use::Event,
            [wyrms](ScenarioSetup& b) {
                b.Put(InPile(0, kPileHand, 1514));
                WyrmGraveyard(b, wyrms);
            },
            {.popupAnswers = {1, 1, 1}, .picks = {{0, 1, 2}}, .pointer = Cycle({OnHand(0, 0)})},
            [enough](EffectScenario&, const ScenarioResult&) {
                EXPECT_EQ(MonsterZoneOf(0, 1514) >= 0, enough) << "summoned only by banishing three";
                EXPECT_EQ(Banished(0), enough ? 3 : 0);
                if (enough) {
                    EXPECT_EQ(InGraveyard(0, kWyrm1) + InGraveyard(0, kWyrm2) + InGraveyard(0, kWyrm3), 0)
                        << "the Wyrms are banished";
                }
                EXPECT_EQ(InGraveyard(0, kNotWyrm), 1) << "a monster of another type stays";
            },
            After::Monster};
    row.start = [enough](EffectScenario& s) {
        EXPECT_EQ(HandOffer(s) & 1u << kActionSummon, 0) << "no normal summon offered";
        EXPECT_EQ((HandOffer(s) & 1u << kActionProcedureSummon) != 0, enough) << "its own summon offered";
        if (!enough)
            return s.Run([] { return 1; });
        // The pointer over the hand card confirms the summon by its procedure.
        return s.Run([] { return DuelAction::HumanStep(); }, 3000);
    };
    row.monsterEvent = true;
    return row;
}

// ---------------------------------------------------------------- the rows

const std::vector<Row> kRowsAsWritten = {
    {"the opponent's monster taken",
     1334,
     "Takes the target monster of your opponent and puts it into one of your spell and trap zones ...; while it stays "
     "there face up, this monster's ATK and DEF are that monster's original ATK and DEF ...; while it holds that "
     "monster, this monster is not destroyed in battle (that monster is destroyed instead). While it stays face up, no "
     "other monster can attack.",
     Use::Monster,
     [](ScenarioSetup& b) { b.Put(MonsterAt(1, 1, kPlain3)).Put(MonsterAt(1, 2, kPlain2)); },
     {.popupAnswers = {1, 1, 1}, .pointer = Cycle(PointAt(1, 1))},
     [](EffectScenario& s, const ScenarioResult&) {
         EXPECT_FALSE(Occupied(1, 1)) << "the target leaves the opponent's field";
         const int zone = ZoneOf(0, kPlain3);
         ASSERT_GE(zone, kPileSpell) << "into one of the player's spell and trap zones";
         EXPECT_LT(zone, kPileField);
         EXPECT_EQ(IdAt(1, 2), kPlain2) << "another monster stays";
         EXPECT_EQ(Atk(0, 0), 2000) << "the taken monster's ATK";
         EXPECT_EQ(Def(0, 0), 500) << "the taken monster's DEF";
         EXPECT_EQ(IdAt(0, 0), 1334) << "it stays on the field";
         // Once the taken monster leaves the zone, its numbers are its own again.
         ASSERT_TRUE(s.Run([zone] {
                          DuelAct::DestroyZoneCard(0, zone, 0, 0);
                          return 1;
                      }).settled);
         EXPECT_EQ(Atk(0, 0), DataCard(1334).monster.atk);
         EXPECT_EQ(Def(0, 0), DataCard(1334).monster.def);
         EXPECT_EQ(InGraveyard(1, kPlain3), 1) << "the taken monster, destroyed, goes to its owner's graveyard";
         EXPECT_EQ(MenuOffer(s.Index(1334), 0) & kOfferActivate, 0) << "once in each turn";
     },
     After::Monster,
     nullptr,
     0,
     {},
     false,
     0,
     [](Later when) {
         if (when != Later::NextTurn)
             return;
         // Offered again as the player's own main phase would offer it.
         const uint16_t turn = Duel().turnState;
         Duel().turnState = 0 | 2 << 1;
         EXPECT_NE(MenuOffer(CardIndexOf(Duel().Slot(0, 0).card), 0) & kOfferActivate, 0) << "usable in a new turn";
         Duel().turnState = turn;
     }},
    {"the monster it destroyed comes back to its side",
     1340,
     "You may special summon the monster it destroyed from the graveyard to your side, in the position you choose.",
     Use::Event,
     [](ScenarioSetup& b) {
         b.Put(MonsterAt(0, 0, 1340));
         b.Monster(kOther, {.atk = 100, .def = 100}).Put(MonsterAt(1, 0, kOther));
     },
     {.popupAnswers = {1, 1, 1}},
     [](EffectScenario&, const ScenarioResult&) {
         EXPECT_EQ(Life(1), kLp - (DataCard(1340).monster.atk - 100)) << "it attacked the 100 ATK monster";
         EXPECT_FALSE(Occupied(1, 0)) << "destroyed in battle";
         EXPECT_EQ(InGraveyard(1, kOther), 0) << "back from the graveyard";
         EXPECT_GE(MonsterZoneOf(0, kOther), 0) << "on the side of 1340's player";
         EXPECT_EQ(IdAt(0, 0), 1340) << "it stays on the field";
     },
     After::Monster,
     nullptr,
     0,
     // The computer declares side 0's attacks; the trigger comes from the battle itself.
     [](EffectScenario& s) { return ComputerBattlePhase(s, 0); },
     true},
    BlindPick("the monster picked", 2, true),
    BlindPick("a spell picked", 1, false),
    // Its cost, another monster of its player, is pointed at; the list offers the extra deck.
    {"a monster from the extra deck",
     1512,
     "Flip effect: ... Send another of your monsters to the graveyard. Special summons a monster from your extra deck "
     "face up, in the position you choose; that monster is destroyed in this turn's end phase.",
     Use::Flip,
     [](ScenarioSetup& b) {
         b.Monster(kOther, {.atk = 2000, .def = 2000, .level = 6, .frame = 2});
         b.Put(InPile(0, kPileExtra, kOther)).Put(MonsterAt(0, 1, kPlain)).Put(MonsterAt(1, 0, kPlain2));
     },
     {.popupAnswers = {1, 1, 1}, .picks = {{0}}, .pointer = Cycle(PointAt(0, 1))},
     [](EffectScenario&, const ScenarioResult&) {
         EXPECT_EQ(InGraveyard(0, kPlain), 1) << "the other monster is sent to the graveyard";
         EXPECT_GE(MonsterZoneOf(0, kOther), 0) << "the extra deck's monster is summoned";
         EXPECT_EQ(Extra(0), 0);
         EXPECT_EQ(IdAt(1, 0), kPlain2) << "the opponent's monster stays";
         EXPECT_EQ(IdAt(0, 0), 1512) << "it stays on the field";
         EXPECT_TRUE(FaceUp(0, 0));
     },
     After::Monster,
     nullptr,
     0,
     {},
     false,
     0,
     [](Later when) {
         if (when != Later::EndOfTurn)
             return;
         EXPECT_EQ(MonsterZoneOf(0, kOther), -1) << "destroyed in the end phase";
         EXPECT_EQ(InGraveyard(0, kPlain) + InGraveyard(0, kOther), 2) << "the cost and the summoned monster";
     }},
    BanishingWyrms("summoned by banishing three Wyrms", 3),
    BanishingWyrms("two Wyrms are not enough", 2),
    {"equipped to the opponent's monster to take it",
     1514,
     "When your opponent destroys it (an effect of theirs that sends it from the field to the graveyard destroys it "
     "too) and it goes to your graveyard, in the end phase you equip it from there to the target face-up monster of "
     "your opponent and take control of that monster while it stays equipped.",
     Use::Event,
     [](ScenarioSetup& b) {
         b.Put(MonsterAt(0, 0, 1514));
         // The opponent's attacker beats it; their other monster defends and does not attack.
         b.Monster(kOther, {.atk = static_cast<int>(DataCard(1514).monster.atk) + 1000, .def = 100});
         b.Put(MonsterAt(1, 0, kOther)).Put(MonsterAt(1, 1, kPlain2, true, true));
     },
     {.popupAnswers = {1, 1, 1}, .pointer = Cycle(PointAt(1, 1))},
     [](EffectScenario& s, const ScenarioResult&) {
         const int zone = ZoneOf(0, 1514);
         ASSERT_GE(zone, kPileSpell) << "from the graveyard into a spell and trap zone";
         EXPECT_EQ(InGraveyard(0, 1514), 0);
         EXPECT_TRUE(TakenFrom1(kPlain2, 1)) << "the target is under the player's control";
         EXPECT_EQ(IdAt(1, 0), kOther) << "the attacker is not the target";
         EXPECT_EQ(Life(0), kLp - 1000) << "the battle that destroyed it";
         // Once it is no longer equipped, the control ends.
         ASSERT_TRUE(s.Run([zone] {
                          DuelAct::DestroyZoneCard(0, zone, 0, 0);
                          return 1;
                      }).settled);
         ASSERT_TRUE(s.Run([] { return DuelEngine::StateChecks() ? 0 : 1; }).settled);
         EXPECT_EQ(ZonesHolding(0, kPlain2), 0) << "the monster goes back to its owner";
         EXPECT_EQ(ZonesHolding(1, kPlain2), 1);
         EXPECT_FALSE(TakenFrom1(kPlain2, 1));
     },
     After::Monster,
     nullptr,
     0,
     [](EffectScenario& s) {
         const ScenarioResult battle = ComputerBattlePhase(s, 1);
         EXPECT_TRUE(battle.settled) << battle.dump;
         EXPECT_EQ(InGraveyard(0, 1514), 1) << "the opponent's attack destroyed it";
         ToPhase(5);
         return s.Run([] { return EndStep(); }, 3000);
     },
     true},
};

// Rows whose premise a bystander breaks, and why.
const std::vector<Row> kRows = LeavingNamed(
    kRowsAsWritten,
    {
        {"1514_equipped_to_the_opponent_s_monster_to_take_it", kAttacker | kEquipMonster,
         "the battle the row reads is its own two monsters': side 1's bystanders would attack too, and 277 "
         "would be a target"},
        {"1514_summoned_by_banishing_three_Wyrms", kBanishedCards, "the row counts the whole banished pile"},
        {"1514_two_Wyrms_are_not_enough", kBanishedCards, "the row counts the whole banished pile"},
    },
    [](const Row& row) { return CaseName(::testing::TestParamInfo<Row>(row, 0)); });

const TestSupport::CardRowsRegistration kRegistered{kRows};

INSTANTIATE_TEST_SUITE_P(Cards, CatalogueCardsSummons, ::testing::ValuesIn(kRows), CaseName);

} // namespace Catalogue::Played::RowsSummons
