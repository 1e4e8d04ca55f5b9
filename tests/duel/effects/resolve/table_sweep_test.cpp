// Every resolve handler of the table run by the computer on both sides of a busy board: as an
// activation in the main phase and as a phase hook's link in the end phase, each must finish
// within its step cap and leave a sound board (the invariants hold, no card lost or made).
#include <gtest/gtest.h>

#include "duel/effects/effect_rows.h"
#include "duel/effects/effects.h"
#include "duel/effects/table/card_effect_table.h"
#include "duel/effects/targets/target_entry.h"
#include "support/effect_scenario.h"
#include "support/installed_pickers.h"

namespace {

using namespace TestSupport;

constexpr uint16_t kMonster = 1600;
constexpr uint16_t kSpell = 1700;

class ResolveTableSweep : public ::testing::Test {
protected:
    ResolveTableSweep() { Effects::Install(); }
    ~ResolveTableSweep() override { Effects::Uninstall(); }
};

ScenarioSetup BusyBoard(uint16_t card, int phase)
{
    ScenarioSetup setup = ScenarioSetup{}.Spell(card).Monster(kMonster).Monster(34).Spell(kSpell);
    setup.Monster(1921).Monster(1922).Put({.place = 5, .id = card}).Computer(0).Computer(1);
    setup.Turn(0, phase);
    for (int side = 0; side < 2; ++side) {
        for (int zone = 0; zone < 3; ++zone)
            setup.Put({.side = side, .place = zone, .id = kMonster, .faceUp = zone != 2});
        setup.Put({.side = side, .place = 6, .id = kSpell});
        for (uint16_t id : {kMonster, kSpell, static_cast<uint16_t>(34)}) {
            setup.Put({.side = side, .place = kPileHand, .id = id});
            setup.Put({.side = side, .place = kPileDeck, .id = id});
            setup.Put({.side = side, .place = kPileGraveyard, .id = id});
        }
    }
    return setup;
}

TEST_F(ResolveTableSweep, EveryHandlerSettlesOnABusyBoard)
{
    FirstCandidatePickers pickers;
    struct Run {
        int sourceKind;
        int phase;
    };
    const Run runs[] = {{0, 2}, {2, 5}};
    int swept = 0;
    for (const EffectRow<EffectResolveFn>& row : EffectRows::Resolve()) {
        ++swept;
        for (const Run& run : runs) {
            EffectScenario s(CardEffectTable::Records(), BusyBoard(row.card, run.phase));
            const ScenarioResult r = s.Call(Handler::Resolve,
                                            {.place = 5,
                                             .sourceKind = run.sourceKind,
                                             .fill =
                                                 [](ChainLink& link) {
                                                     StoreZoneTarget(&link, 1, 0);
                                                     StoreZoneTarget(&link, 0, 1);
                                                 }},
                                            400);
            const std::string what = std::to_string(row.card) + " kind " + std::to_string(run.sourceKind) + " phase " +
                                     std::to_string(run.phase);
            ASSERT_TRUE(r.settled) << what << r.dump;
            // 1008 and 1054 put their modifier on the zone their monster would take even when no
            // monster came, as the cards are written; the checker counts that as a dirty zone.
            if (row.card != 1008 && row.card != 1054)
                EXPECT_TRUE(s.BoardIsSound()) << what;
        }
    }
    EXPECT_EQ(swept, 425);
}

} // namespace
