#include "card_rules_fixture.h"

namespace {

class SyntheticCardsTest : public CardRulesTest {};

// Rule tests rely on the helper's ids reaching the rules both ways, variants included.
TEST_F(SyntheticCardsTest, NamedIdsRoundTripAndVariantsFollowTheirBase)
{
    uint16_t variant = cards_.Monster(2034, {.atk = 1200});
    uint16_t base = cards_.IndexOf(34);
    uint16_t spell = cards_.Spell(1550, 3);
    uint16_t plain = cards_.Plain({.atk = 1550, .def = 700, .type = 9, .attribute = 6, .level = 7});
    for (auto [id, index] : {std::pair<int, uint16_t>{34, base}, {2034, variant}, {1550, spell}, {1600, plain}}) {
        EXPECT_EQ(CardIdFromIndex(index), id);
        EXPECT_EQ(CardIndexFromId(id), index);
    }
    EXPECT_EQ(variant, base + 1);
    EXPECT_EQ(CardAttack(variant), 1200);
    EXPECT_EQ(CardTypeOf(spell), 22);
    EXPECT_EQ(CardMagicKind(spell), 3);
    EXPECT_EQ(CardAttack(plain), 1550);
    EXPECT_EQ(CardDefense(plain), 700);
    EXPECT_EQ(CardTypeOf(plain), 9);
    EXPECT_EQ(CardAttribute(plain), 6);
    EXPECT_EQ(CardLevel(plain), 7);
    EXPECT_EQ(cards_.IndexOf(99), 0);
    EXPECT_EQ(CardIndexFromId(99), 0) << "ids no test names do not exist";
    EXPECT_EQ(cards_.Trap(1550), spell) << "naming an id again keeps its index";
    EXPECT_EQ(CardTypeOf(spell), 21);
}

} // namespace
