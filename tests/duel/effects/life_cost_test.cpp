#include "card_rules_fixture.h"
#include "duel/effects/effects.h"
#include "duel/effects/preparations/preparations.h"
#include "duel/rules/links/card_effects_link.h"
#include "duel/rules/summon/summon_legality.h"

namespace {

class LifeCostTest : public CardRulesTest {
protected:
    LifeCostTest() { Effects::Install(); }
    ~LifeCostTest() override { Effects::Uninstall(); }
};

// The table as the effects give it, and as the rules read it once the effects are installed.
TEST_F(LifeCostTest, Table)
{
    struct Case {
        uint16_t id;
        int lifePoints;
        int cost;
    };
    const Case cases[] = {
        {401, 8000, 1000},  {954, 8000, 1000},  {1030, 8000, 1000}, {1070, 8000, 1000}, {1071, 8000, 1000},
        {1183, 8000, 1000}, {419, 8000, 5000},  {505, 8000, 3000},  {1017, 8000, 500},  {1161, 8000, 500},
        {1160, 8000, 800},  {1028, 4001, 2000}, {1028, 8000, 4000}, {1212, 1, 0},       {1212, 65535, 32767},
        {1029, 8000, 0},    {400, 8000, 0},     {2401, 8000, 0},
    };
    for (const Case& c : cases) {
        Duel().Player(1).lifePoints = static_cast<uint16_t>(c.lifePoints);
        const uint16_t card = cards_.Spell(c.id);
        EXPECT_EQ(Prepare::ActivationLifeCost(1, card), c.cost) << c.id;
        EXPECT_EQ(ActivationLifeCost(1, card), c.cost) << c.id << " through the rules";
    }
    Effects::Uninstall();
    EXPECT_EQ(ActivationLifeCost(1, cards_.Spell(401)), 0) << "no effects, no cost";
    Effects::Install();
}

// The legality check adds 500 for every face-up card 1078 when the card comes from the hand,
// and wants the activator's life points above the total.
TEST_F(LifeCostTest, LegalityAddsCard1078FromTheHand)
{
    struct Case {
        int copies;
        int lifePoints;
        bool paid;
    };
    const Case cases[] = {{0, 1001, true}, {0, 1000, false}, {1, 1501, true}, {1, 1500, false}, {2, 2001, true}};
    for (const Case& c : cases) {
        Reset();
        board_.ToPile(0, kPileDeck, cards_.Plain());
        for (int i = 0; i < c.copies; ++i)
            board_.SpellTrap(1, 5 + i, cards_.Spell(1078));
        Duel().Player(0).lifePoints = static_cast<uint16_t>(c.lifePoints);
        const CardEntry e = board_.ToPile(0, kPileHand, cards_.Spell(954));
        ChainLink link = MakeTestLink(CardIndexOf(e), 0, kPileHand, CardUidOf(e));
        DuelHelp::SetTopic(DuelHelp::kNoTopic);
        Duel().CanPayAndActivate(link, nullptr);
        EXPECT_EQ(DuelHelp::Topic() != DuelHelp::kTopicLifeCost, c.paid) << c.copies << " copies at " << c.lifePoints;
    }
}

} // namespace
