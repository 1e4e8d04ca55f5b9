#include "cpu_fixture.h"
#include "duel/cpu/cpu.h"
#include "duel/rules/engine/selection_bridge.h"
#include "duel/rules/links/ai_link.h"
#include "support/duel_playback_stubs.h"

namespace {

class InstallTest : public CpuTest {
protected:
    InstallTest()
    {
        Duel().turnCounter = 3;
        Cpu::Install();
    }
    ~InstallTest() override { Cpu::Uninstall(); }
};

TEST_F(InstallTest, TheBattleAsksForZonesAndGetsThePlannersRecord)
{
    EXPECT_EQ(AiLink::NextAttack(0), -1) << "no attacker";
    Put(0, 3, {.atk = 1500});
    EXPECT_EQ(AiLink::NextAttack(0), 3);
    EXPECT_EQ(AiLink::AttackTargetFor(0, 3), 5) << "a direct attack";
    EXPECT_NE(Duel().ai.attack.flags & AiAttack::kFound, 0);
    Put(1, 2, {.atk = 1000});
    EXPECT_EQ(AiLink::AttackTargetFor(0, 3), 2);
    Put(1, 2, {.atk = 2000});
    EXPECT_EQ(AiLink::AttackTargetFor(0, 3), -1) << "no worthwhile target";
    EXPECT_EQ(Duel().ai.attack.flags & AiAttack::kFound, 0);
}

TEST_F(InstallTest, TheOtherPickersAnswerThroughTheSeam)
{
    Put(0, 1, {.atk = 500, .def = 500, .frame = 1});
    Put(0, 2, {.atk = 100, .def = 100, .frame = 1});
    EXPECT_EQ(AiLink::WeakestMonsterSlot(0, -1, 1), Word(0, 2));
    EXPECT_EQ(AiLink::BestSlotByStat(1, 0, -1, 1, 0), 1);
    EXPECT_EQ(AiLink::FieldBalance(0), 2);
    ToGraveyard(0, cards_.Monster(1253));
    EXPECT_EQ(AiLink::HoldsCardId(0, 1253), 1);
}

TEST_F(InstallTest, BeginSelectionReachesThePickerOverTheInstalledCollection)
{
    Cpu::Uninstall();
    TestSupport::SelectionRulesStub stub; // the card effects' collection
    Cpu::Install();
    stub.candidates = {{Entry(cards_.Plain({.atk = 100}), 0, 1), 2}, {Entry(cards_.Plain({.atk = 2000}), 0, 2), 2}};
    Duel().mode = 1u << 2; // side 1 is the computer
    const uint16_t card = cards_.Plain({});
    EXPECT_EQ(BeginSelection(1, 6, CardIdFromIndex(card), 0), 1);
    EXPECT_EQ(Duel().selection.cursor, 1);
    EXPECT_EQ(BeginSelection(1, 8, CardIdFromIndex(card), 0), 2) << "kind 8 asks for two";
    EXPECT_EQ(SelectionTagAt(1), 1);
    EXPECT_EQ(SelectionTagAt(0), 2);
    EXPECT_TRUE(stub.computerCalls.empty()) << "the computer answered, not the collection's stand-in";
    Cpu::Uninstall();
    EXPECT_EQ(SelectionRules::Get(), &stub) << "the wrapped collection is back";
    EXPECT_EQ(AiLink::Pickers(), nullptr);
}

} // namespace
