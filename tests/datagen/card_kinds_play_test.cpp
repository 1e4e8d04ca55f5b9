// The cards whose kind the rules decide, played with the kind, sub-kind and numbers the generator
// gives them through the path a duel uses: a card the rules read on the field is activated, the
// chain resolves, and the card is still face up where the rules read it, its effect in force; a
// card the rules read as a monster is offered as a summon from the hand, not as an activation.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "datagen/card_catalogue.h"
#include "duel/effects/effects.h"
#include "duel/effects/table/card_effect_table.h"
#include "duel/rules/engine/action_offers.h"
#include "duel/rules/state/card_db.h"
#include "duel/rules/summon/summon_legality.h"
#include "support/catalogue_cards.h"
#include "support/effect_scenario.h"
#include "writers/card_db_writer.h"

namespace {

using namespace TestSupport;

// The opponent's monster in its zone 0: level 5, 1600 ATK.
constexpr uint16_t kOpponentMonster = 1700;

struct StayCase {
    const char* name;
    uint16_t card;
    bool fromHand; // a spell played from the hand; otherwise a trap set in an earlier turn
    // The effect the rules read while the card is face up, true once it is in force.
    std::function<bool()> inForce;
};

std::ostream& operator<<(std::ostream& out, const StayCase& c) { return out << c.name; }

class CardKindsPlayTest : public ::testing::TestWithParam<StayCase> {
protected:
    CardKindsPlayTest() { Effects::Install(); }
    ~CardKindsPlayTest() override { Effects::Uninstall(); }
};

TEST_P(CardKindsPlayTest, TheActivatedCardStaysAndItsEffectIsInForce)
{
    const StayCase& c = GetParam();
    ScenarioSetup setup;
    WithDataCard(setup, c.card);
    setup.Monster(kOpponentMonster, {.atk = 1600, .def = 1000, .level = 5})
        .Put({.side = 1, .place = 0, .id = kOpponentMonster});
    if (c.fromHand)
        setup.Put({.place = kPileHand, .id = c.card});
    else
        setup.Put({.place = kPileSpell, .id = c.card, .faceUp = false, .state = kSlotArmed});
    EffectScenario s(CardEffectTable::Records(), setup);
    ASSERT_FALSE(c.inForce()) << "before it is played";

    const ScenarioResult r = s.Activate({.side = 0, .place = c.fromHand ? kPileHand : kPileSpell});
    ASSERT_TRUE(r.legal) << r.dump;
    ASSERT_TRUE(r.settled) << r.dump;
    const FieldSlot& slot = Duel().Slot(0, kPileSpell);
    EXPECT_EQ(CardIdFromIndex(CardIndexOf(slot.card)), c.card) << "it left the field as the chain ended";
    EXPECT_NE(slot.state & kSlotFaceUp, 0);
    EXPECT_EQ(Duel().Player(0).graveyardCount, 0);
    EXPECT_TRUE(c.inForce());
    EXPECT_TRUE(s.BoardIsSound());
}

INSTANTIATE_TEST_SUITE_P(
    Cards, CardKindsPlayTest,
    ::testing::Values(StayCase{"1152 shows the turn player's hand", 1152, false,
                               [] { return Duel().HandMustBeRevealed(0) != 0 && Duel().HandMustBeRevealed(1) == 0; }},
                      StayCase{"1323 stops the attacks of level 4 or higher", 1323, false,
                               [] { return Duel().CanMonsterAttack(1, 0, 1) == 0; }},
                      StayCase{"1131 stops the attacks of 1500 ATK or more", 1131, true,
                               [] { return Duel().CanMonsterAttack(1, 0, 1) == 0; }},
                      StayCase{"1093 shows the opponent's hand", 1093, true,
                               [] { return Duel().HandMustBeRevealed(1) != 0 && Duel().HandMustBeRevealed(0) == 0; }}),
    [](const ::testing::TestParamInfo<StayCase>& info) {
        std::string name = info.param.name;
        std::replace(name.begin(), name.end(), ' ', '_');
        name.erase(std::remove_if(name.begin(), name.end(), [](char ch) { return ch == '\''; }), name.end());
        return name;
    });

// The cards the battle reads as monsters come to the field by a summon, as monsters do.
TEST(CardKindsSummonTest, TheCardsReadAsMonstersAreSummonedNotActivated)
{
    Effects::Install();
    for (const uint16_t id : {113, 1344, 1522}) {
        ScenarioSetup setup;
        WithDataCard(setup, id);
        setup.Put({.place = kPileHand, .id = id});
        EffectScenario s(CardEffectTable::Records(), setup);
        const uint16_t bits = ActionChoice::HandCardBits(s.Index(id), 0, 0);
        EXPECT_NE(bits & kOfferNormalSummonBit, 0) << id;
        EXPECT_EQ(bits & kOfferActivate, 0) << id << " offered as an activation";
    }
    Effects::Uninstall();
}

} // namespace
