// Cards 1109 and 1122 search the deck when they are normal or flip summoned: the generator makes
// them monsters the player can summon, and writes the ritual cards their searches look for. Run
// on the generated cards through the summon that queues their trigger and the real effect table.
#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>
#include <vector>

#include "datagen/card_catalogue.h"
#include "duel/effects/effects.h"
#include "duel/effects/ritual/ritual.h"
#include "duel/effects/table/card_effect_table.h"
#include "duel/rules/chain/response_windows.h"
#include "duel/rules/engine/action_offers.h"
#include "duel/rules/state/card_db.h"
#include "duel/rules/summon/pending_move.h"
#include "duel/rules/summon/summon_legality.h"
#include "support/effect_scenario.h"
#include "writers/card_db_writer.h"

namespace {

using namespace TestSupport;

const Datagen::CatalogueCard& GeneratedCard(uint16_t id)
{
    static const std::vector<Datagen::CatalogueCard> cards = Datagen::CardCatalogue({});
    const auto at =
        std::find_if(cards.begin(), cards.end(), [id](const Datagen::CatalogueCard& c) { return c.id == id; });
    if (at == cards.end())
        ADD_FAILURE() << id << " is not generated";
    return at == cards.end() ? cards.front() : *at;
}

// The card named with the properties the generator gives it.
void AddGenerated(ScenarioSetup& setup, uint16_t id)
{
    const Datagen::CatalogueCard& card = GeneratedCard(id);
    if (card.kind == Datagen::CardKind::Spell) {
        setup.Spell(id, card.magicKind);
        return;
    }
    if (card.kind == Datagen::CardKind::Trap) {
        setup.Trap(id, card.magicKind);
        return;
    }
    const uint32_t p = card.prop;
    const MonsterSpec spec{.atk = static_cast<int>(p >> 9 & 0x1FF) * 10,
                           .def = static_cast<int>(p & 0x1FF) * 10,
                           .type = static_cast<int>(p >> 20 & 0x1F),
                           .attribute = static_cast<int>(p >> 29 & 0x7),
                           .level = static_cast<int>(p >> 25 & 0xF),
                           .frame = static_cast<int>(p >> 18 & 0x3)};
    ASSERT_EQ(Writers::MonsterProp(spec.type, spec.level, spec.attribute, spec.atk, spec.def, spec.frame), p) << id;
    setup.Monster(id, spec);
}

enum class Summon : uint8_t { Normal, Flip, Set };

struct SearchCase {
    const char* name;
    uint16_t searcher;
    Summon summon;
    uint16_t found; // 0: the search does not start
};

std::ostream& operator<<(std::ostream& out, const SearchCase& c) { return out << c.name; }

class SummonSearchTest : public ::testing::TestWithParam<SearchCase> {
protected:
    SummonSearchTest() { Effects::Install(); }
    ~SummonSearchTest() override { Effects::Uninstall(); }
};

// The deck: a normal monster, a normal spell, a field spell, the first ritual row's monster and
// its spell. Each search offers one of them.
constexpr uint16_t kNormalMonster = 1, kNormalSpell = 462, kFieldSpell = 329;
const uint16_t kRitualMonster = Ritual::RowMonster(Ritual::Table()[0]);
const uint16_t kRitualSpell = Ritual::RowSpell(Ritual::Table()[0]);

TEST_P(SummonSearchTest, TheSummonSearchesTheDeckForItsRitualCard)
{
    const SearchCase& c = GetParam();
    ScenarioSetup setup;
    for (uint16_t id : {c.searcher, kNormalMonster, kNormalSpell, kFieldSpell, kRitualMonster, kRitualSpell})
        AddGenerated(setup, id);
    const std::vector<uint16_t> deck = {kNormalMonster, kNormalSpell, kFieldSpell, kRitualMonster, kRitualSpell};
    for (uint16_t id : deck)
        setup.Put({.place = kPileDeck, .id = id});
    if (c.summon == Summon::Flip)
        setup.Put({.place = 0, .id = c.searcher, .faceUp = false, .defence = true});
    else
        setup.Put({.place = kPileHand, .id = c.searcher});
    // Yes to the search, and the first card the list offers.
    setup.Human({.popupAnswers = {1}, .picks = {{0}}});
    EffectScenario s(CardEffectTable::Records(), setup);

    // What the player is offered for the card: the summon, never an activation.
    const uint16_t index = s.Index(c.searcher);
    if (c.summon == Summon::Flip) {
        // Set in an earlier turn: its position may change now.
        Duel().Slot(0, 0).flags &= ~kZonePositionLocked;
        EXPECT_NE(ActionChoice::MonsterZoneBits(index, 0, 0) & 0x2, 0) << "flip summon offered";
    } else {
        const uint16_t bits = ActionChoice::HandCardBits(index, 0, 0);
        EXPECT_NE(bits & (c.summon == Summon::Set ? kOfferSetBit : kOfferNormalSummonBit), 0);
        EXPECT_EQ(bits & kOfferActivate, 0) << "not played from the hand";
    }

    const ScenarioResult r = s.Run([&c] {
        if (c.summon == Summon::Flip)
            DuelEvent::BeginFieldTarget(0, 0);
        else
            DuelEvent::BeginNormalSummon(0, 0, 0, 0, c.summon == Summon::Normal ? 1 : 0);
        return 1;
    });
    ASSERT_TRUE(r.settled) << r.dump;
    EXPECT_EQ(CardIdFromIndex(CardIndexOf(EffectScenario::At(0, 0))), c.searcher) << "summoned";
    const DuelPlayerState& own = Duel().Player(0);
    if (c.found == 0) {
        EXPECT_EQ(own.handCount, 0);
        EXPECT_EQ(own.deckCount, deck.size());
        EXPECT_TRUE(s.Answers().selections.empty());
    } else {
        ASSERT_EQ(own.handCount, 1);
        EXPECT_EQ(CardIdFromIndex(CardIndexOf(own.hand[0])), c.found);
        EXPECT_EQ(own.deckCount, deck.size() - 1);
        ASSERT_EQ(s.Answers().selections.size(), 1u);
        EXPECT_EQ(s.Answers().selections[0].second, 1) << "the one card of its kind is offered";
    }
    EXPECT_TRUE(s.BoardIsSound());
}

INSTANTIATE_TEST_SUITE_P(Cards, SummonSearchTest,
                         ::testing::Values(SearchCase{"normal summoned 1109", 1109, Summon::Normal, kRitualMonster},
                                           SearchCase{"flip summoned 1109", 1109, Summon::Flip, kRitualMonster},
                                           SearchCase{"normal summoned 1122", 1122, Summon::Normal, kRitualSpell},
                                           SearchCase{"flip summoned 1122", 1122, Summon::Flip, kRitualSpell},
                                           SearchCase{"set 1122", 1122, Summon::Set, 0}),
                         [](const ::testing::TestParamInfo<SearchCase>& info) {
                             std::string name = info.param.name;
                             std::replace(name.begin(), name.end(), ' ', '_');
                             return name;
                         });

} // namespace
