// The monsters whose own summon starts their effect (1109 and 1122 search the deck for ritual
// cards, 1240 for {746}, 499 sends a monster away, 615 halves itself, 1246 copies a monster's
// numbers, 1332 stops a monster's attacks): the generator makes them monsters the player can
// summon, and writes the cards their effects look for. Run on the generated cards through the
// summon that queues their trigger and the real effect table.
#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>
#include <vector>

#include "datagen/card_catalogue.h"
#include "datagen/dialog_texts.h"
#include "datagen/effect_texts.h"
#include "duel/effects/effects.h"
#include "duel/effects/ritual/ritual.h"
#include "duel/effects/table/card_effect_table.h"
#include "duel/rules/actions/duel_act.h"
#include "duel/rules/chain/response_windows.h"
#include "duel/rules/engine/action_offers.h"
#include "duel/rules/state/card_db.h"
#include "duel/rules/state/rules_utils.h"
#include "duel/rules/summon/pending_move.h"
#include "duel/rules/summon/summon_legality.h"
#include "support/catalogue_cards.h"
#include "support/effect_scenario.h"
#include "writers/card_db_writer.h"

namespace {

using namespace TestSupport;

enum class Summon : uint8_t { Normal, Flip, Set, Special };

// What the summon's effect does on the board below.
enum class Effect : uint8_t {
    None,         // the effect does not start
    Search,       // `found` comes from the deck to the hand
    SendsKnight,  // the opponent's face-up Knight (type 1) goes to the graveyard, the other stays
    Halves,       // its own ATK and DEF are halved
    CopiesTarget, // its ATK and DEF become the opponent's monster's original ones
    StopsAttacks, // the opponent's monster cannot attack
};

struct TriggerCase {
    const char* name;
    uint16_t card;
    Summon summon;
    Effect effect;
    uint16_t found = 0;
};

std::ostream& operator<<(std::ostream& out, const TriggerCase& c) { return out << c.name; }

class SummonTriggerTest : public ::testing::TestWithParam<TriggerCase> {
protected:
    SummonTriggerTest() { Effects::Install(); }
    ~SummonTriggerTest() override { Effects::Uninstall(); }
};

// The deck: a normal monster, a normal spell, a field spell, the first ritual row's monster and
// its spell, and {746}. Each search offers one of them. The opponent: a face-up Knight in zone 0,
// whose original numbers are not the summoned cards' own, and a face-up monster of another type.
constexpr uint16_t kNormalMonster = 1, kNormalSpell = 462, kFieldSpell = 329, kSought = 746;
constexpr uint16_t kKnight = 1700, kOther = 1701;
constexpr int kKnightType = 1, kKnightAtk = 2900, kKnightDef = 2700;
const uint16_t kRitualMonster = Ritual::RowMonster(Ritual::Table()[0]);
const uint16_t kRitualSpell = Ritual::RowSpell(Ritual::Table()[0]);

// The opponent's side in zones 0 and 1, its Knight the one the pointer picks.
void AddOpponent(ScenarioSetup& setup)
{
    setup.Monster(kKnight, {.atk = kKnightAtk, .def = kKnightDef, .type = kKnightType})
        .Monster(kOther, {.atk = 1000, .def = 900, .type = kKnightType + 1})
        .Put({.side = 1, .place = 0, .id = kKnight})
        .Put({.side = 1, .place = 1, .id = kOther});
    setup.human.pointer = {{.side = 1, .pile = kPileMonster, .index = 0, .confirm = true}};
}

int StartSummon(const TriggerCase& c)
{
    switch (c.summon) {
    case Summon::Flip: DuelEvent::BeginFieldTarget(0, 0); break;
    case Summon::Special:
        DuelEvent::BeginSpecialSummon(0, EffectScenario::At(0, kPileHand), 1, 0, 0, kPileHand, 0);
        break;
    default: DuelEvent::BeginNormalSummon(0, 0, 0, 0, c.summon == Summon::Normal ? 1 : 0); break;
    }
    return 1;
}

void ExpectEffect(const TriggerCase& c, EffectScenario& s, size_t deckSize)
{
    DuelState& d = Duel();
    const DuelPlayerState& own = d.Player(0);
    const int atk = CardAttack(s.Index(c.card)), def = CardDefense(s.Index(c.card));
    if (c.effect == Effect::Search) {
        ASSERT_EQ(own.handCount, 1);
        EXPECT_EQ(CardIdFromIndex(CardIndexOf(own.hand[0])), c.found);
        EXPECT_EQ(own.deckCount, deckSize - 1);
        ASSERT_EQ(s.Answers().selections.size(), c.found == kSought ? 0u : 1u);
        if (c.found != kSought)
            EXPECT_EQ(s.Answers().selections[0].second, 1) << "the one card of its kind is offered";
        return;
    }
    EXPECT_EQ(own.handCount, 0);
    EXPECT_EQ(own.deckCount, deckSize);
    const bool sent = c.effect == Effect::SendsKnight;
    EXPECT_EQ(CardIndexOf(EffectScenario::At(1, 0)) == 0, sent) << "the Knight";
    EXPECT_NE(CardIndexOf(EffectScenario::At(1, 1)), 0) << "the monster of another type stays";
    const bool halved = c.effect == Effect::Halves, copied = c.effect == Effect::CopiesTarget;
    EXPECT_EQ(d.ZoneAttack(0, 0), copied ? kKnightAtk : halved ? HalfRoundUp(atk) : atk);
    EXPECT_EQ(d.ZoneDefense(0, 0), copied ? kKnightDef : halved ? HalfRoundUp(def) : def);
    if (!sent)
        EXPECT_EQ(d.CanMonsterAttack(1, 0, 0) == 0, c.effect == Effect::StopsAttacks) << "the Knight's attack";
    EXPECT_NE(d.CanMonsterAttack(1, 1, 0), 0) << "the other monster's attack";
}

// The card's words open with the summons that start its effect: the row's summon among them
// when the effect starts, not when it does not.
void ExpectWordsNameTheSummon(const TriggerCase& c)
{
    const std::string words = Datagen::EffectSentence(c.card, [](uint16_t id) { return std::to_string(id); });
    const bool faceUp = words.rfind("When it is summoned face up, ", 0) == 0;
    const bool normalOrFlip = words.rfind("When it is normal summoned or flip summoned, ", 0) == 0;
    EXPECT_TRUE(faceUp || normalOrFlip) << words;
    const bool stated = c.summon == Summon::Special ? faceUp : c.summon != Summon::Set;
    EXPECT_EQ(stated, c.effect != Effect::None) << words;
    // The type it sends away by the name the type picker shows.
    if (c.effect == Effect::SendsKnight)
        EXPECT_NE(words.find(" " + Datagen::DialogTexts(1).at(500 + kKnightType) + " monster"), std::string::npos)
            << words;
}

TEST_P(SummonTriggerTest, TheSummonStartsTheEffectItsWordsName)
{
    const TriggerCase& c = GetParam();
    ScenarioSetup setup;
    for (uint16_t id : {c.card, kNormalMonster, kNormalSpell, kFieldSpell, kRitualMonster, kRitualSpell, kSought})
        WithDataCard(setup, id);
    const std::vector<uint16_t> deck = {kNormalMonster, kNormalSpell, kFieldSpell,
                                        kRitualMonster, kRitualSpell, kSought};
    for (uint16_t id : deck)
        setup.Put({.place = kPileDeck, .id = id});
    if (c.summon == Summon::Flip)
        setup.Put({.place = 0, .id = c.card, .faceUp = false, .defence = true});
    else
        setup.Put({.place = kPileHand, .id = c.card});
    AddOpponent(setup);
    // Yes to the search, and the first card the list offers.
    setup.human.popupAnswers = {1};
    setup.human.picks = {{0}};
    EffectScenario s(CardEffectTable::Records(), setup);

    // What the player is offered for the card: the summon, never an activation.
    const uint16_t index = s.Index(c.card);
    if (c.summon == Summon::Flip) {
        // Set in an earlier turn: its position may change now.
        Duel().Slot(0, 0).flags &= ~kZonePositionLocked;
        EXPECT_NE(ActionChoice::MonsterZoneBits(index, 0, 0) & 0x2, 0) << "flip summon offered";
    } else {
        const uint16_t bits = ActionChoice::HandCardBits(index, 0, 0);
        EXPECT_NE(bits & (c.summon == Summon::Set ? kOfferSetBit : kOfferNormalSummonBit), 0);
        EXPECT_EQ(bits & kOfferActivate, 0) << "not played from the hand";
    }

    ExpectWordsNameTheSummon(c);
    const ScenarioResult r = s.Run([&c] { return StartSummon(c); });
    ASSERT_TRUE(r.settled) << r.dump;
    EXPECT_EQ(CardIdFromIndex(CardIndexOf(EffectScenario::At(0, 0))), c.card) << "summoned";
    ExpectEffect(c, s, deck.size());
    EXPECT_TRUE(s.BoardIsSound());
}

INSTANTIATE_TEST_SUITE_P(
    Cards, SummonTriggerTest,
    ::testing::Values(TriggerCase{"normal summoned 1109", 1109, Summon::Normal, Effect::Search, kRitualMonster},
                      TriggerCase{"flip summoned 1109", 1109, Summon::Flip, Effect::Search, kRitualMonster},
                      TriggerCase{"normal summoned 1122", 1122, Summon::Normal, Effect::Search, kRitualSpell},
                      TriggerCase{"flip summoned 1122", 1122, Summon::Flip, Effect::Search, kRitualSpell},
                      TriggerCase{"set 1122", 1122, Summon::Set, Effect::None},
                      TriggerCase{"normal summoned 1240", 1240, Summon::Normal, Effect::Search, kSought},
                      TriggerCase{"flip summoned 1240", 1240, Summon::Flip, Effect::Search, kSought},
                      TriggerCase{"normal summoned 499", 499, Summon::Normal, Effect::SendsKnight},
                      TriggerCase{"flip summoned 499", 499, Summon::Flip, Effect::SendsKnight},
                      TriggerCase{"set 499", 499, Summon::Set, Effect::None},
                      TriggerCase{"normal summoned 615", 615, Summon::Normal, Effect::Halves},
                      TriggerCase{"flip summoned 615", 615, Summon::Flip, Effect::Halves},
                      TriggerCase{"special summoned 615", 615, Summon::Special, Effect::None},
                      TriggerCase{"normal summoned 1246", 1246, Summon::Normal, Effect::CopiesTarget},
                      TriggerCase{"flip summoned 1246", 1246, Summon::Flip, Effect::CopiesTarget},
                      TriggerCase{"special summoned 1246", 1246, Summon::Special, Effect::CopiesTarget},
                      TriggerCase{"normal summoned 1332", 1332, Summon::Normal, Effect::StopsAttacks},
                      TriggerCase{"flip summoned 1332", 1332, Summon::Flip, Effect::StopsAttacks}),
    [](const ::testing::TestParamInfo<TriggerCase>& info) {
        std::string name = info.param.name;
        std::replace(name.begin(), name.end(), ' ', '_');
        return name;
    });

// 1241, the fusion of {746} and 1240, brings 1240 back from the graveyard when it is destroyed:
// 1240 returns as the monster the generator makes of it.
TEST_F(SummonTriggerTest, TheDestroyedFusionBringsBackItsMaterialFromTheGraveyard)
{
    ScenarioSetup setup;
    for (uint16_t id : {1241, 1240})
        WithDataCard(setup, id);
    setup.Put({.place = 0, .id = 1241}).Put({.place = kPileGraveyard, .id = 1240});
    // Yes to the fusion's effect, and the one card the list offers.
    setup.human.popupAnswers = {1};
    setup.human.picks = {{0}};
    EffectScenario s(CardEffectTable::Records(), setup);
    const ScenarioResult r = s.Run([] {
        DuelAct::DestroyZoneCard(0, 0, 1, 0);
        return 1;
    });
    ASSERT_TRUE(r.settled) << r.dump;
    int zone = 0;
    while (zone < 5 && CardIdFromIndex(CardIndexOf(EffectScenario::At(0, zone))) != 1240)
        ++zone;
    ASSERT_LT(zone, 5) << "1240 is not on the field";
    EXPECT_NE(IsMonsterCard(CardIndexOf(EffectScenario::At(0, zone))), 0) << "a spell in a monster zone";
    EXPECT_EQ(Duel().ZoneAttack(0, zone), CardAttack(s.Index(1240)));
    EXPECT_EQ(Duel().Player(0).graveyardCount, 1) << "only the fusion";
    EXPECT_TRUE(s.BoardIsSound());
}

} // namespace
