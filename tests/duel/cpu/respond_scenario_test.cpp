#include <gtest/gtest.h>

#include <vector>

#include "duel/cpu/cpu.h"
#include "duel/rules/state/duel_state.h"
#include "support/effect_scenario.h"

namespace {

using namespace TestSupport;

// A human's spell answered by the computer's set counter trap 1033 through the real chain: the
// chain asks the computer side, the walker posts the trap, and the chain step activates it.
class RespondScenarioTest : public ::testing::Test {
protected:
    static ScenarioSetup Board()
    {
        return ScenarioSetup{}
            .Spell(1707)
            .Trap(1033, 1)
            .Put({.side = 0, .place = kPileHand, .id = 1707})
            .Put({.side = 1, .place = 5, .id = 1033, .faceUp = false, .state = kSlotArmed})
            .Computer(1);
    }
    std::vector<CardEffectRecord> table_ = {{1033, 0, nullptr, nullptr, AlwaysActivatable, nullptr, nullptr},
                                            {1707, 0, nullptr, nullptr, AlwaysActivatable, nullptr, nullptr}};
};

TEST_F(RespondScenarioTest, TheComputerCountersTheHumansSpell)
{
    EffectScenario s(table_, Board());
    Cpu::Install();
    const ScenarioResult r = s.Activate({.side = 0, .place = kPileHand, .index = 0});
    Cpu::Uninstall();
    ASSERT_TRUE(r.legal);
    EXPECT_TRUE(r.settled) << r.dump;
    EXPECT_EQ(CardIndexOf(EffectScenario::At(1, 5)), 0) << "1033 was activated and left its zone";
    EXPECT_EQ(Duel().CountGraveyardById(1, 1033), 1);
    EXPECT_TRUE(s.BoardIsSound());
}

TEST_F(RespondScenarioTest, WithNoComputerInstalledTheSidePasses)
{
    EffectScenario s(table_, Board());
    const ScenarioResult r = s.Activate({.side = 0, .place = kPileHand, .index = 0});
    ASSERT_TRUE(r.legal);
    EXPECT_TRUE(r.settled) << r.dump;
    EXPECT_EQ(CardIndexOf(EffectScenario::At(1, 5)), s.Index(1033)) << "still set";
}

} // namespace
