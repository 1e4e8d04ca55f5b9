// Every effect card's kind in the generated database, read back through the game's own card
// reader, fits where the rules read the card: a card the rules read face up on the field while
// its effect lasts is one that stays there (a monster, or a field, continuous or equip card), and
// a card the battle, a trigger or a scan of the monster zones reads as a monster is a monster. A
// normal spell or trap of such a card leaves the field when its chain ends, and what the rules
// read of it never comes.
#include <gtest/gtest.h>

#include <filesystem>
#include <span>
#include <string>
#include <vector>

#include "datagen/card_catalogue.h"
#include "duel/effects/effect_rows.h"
#include "duel/effects/resolve/resolve.h"
#include "duel/effects/table/card_effect_table.h"
#include "duel/rules/actions/duel_act.h"
#include "duel/rules/battle/battle.h"
#include "duel/rules/links/engine_hooks.h"
#include "duel/rules/state/card_db.h"
#include "duel/rules/state/duel_state.h"
#include "fs/path.h"
#include "support/demo_folder.h"

namespace {

// The default generation's database, loaded in English.
class CardKindsTest : public ::testing::Test {
protected:
    CardKindsTest() : oldWorking_(std::filesystem::current_path())
    {
        oldBase_ = BaseDir::Get();
        std::filesystem::current_path(folder_);
        BaseDir::Set(folder_ + "/");
        EXPECT_EQ(CardDb::Load(1), 0);
    }
    ~CardKindsTest() override
    {
        CardDb::Unload();
        BaseDir::Set(oldBase_);
        std::filesystem::current_path(oldWorking_);
    }

    static bool Exists(uint16_t id) { return CardIndexFromId(id) != 0 && CardIdFromIndex(CardIndexFromId(id)) == id; }
    static bool IsMonster(uint16_t id) { return IsMonsterCard(CardIndexFromId(id)) != 0; }
    // On the field until something removes it: the chain sends normal, quick and ritual spells
    // and normal and counter traps to the graveyard when it ends.
    static bool Stays(uint16_t id)
    {
        const int kind = CardMagicKind(CardIndexFromId(id));
        return IsMonster(id) || (kind >= 2 && kind <= 4);
    }
    static std::string Kind(uint16_t id)
    {
        const uint16_t index = CardIndexFromId(id);
        if (IsMonsterCard(index))
            return "a monster";
        return std::string(CardTypeOf(index) == 21 ? "a trap" : "a spell") + " of sub-kind " +
               std::to_string(CardMagicKind(index));
    }

    const std::string folder_ = TestSupport::DemoFolder();
    std::filesystem::path oldWorking_;
    String oldBase_;
};

// The cards a player found doing nothing, or another thing than their words, for the kind the
// data gave them.
TEST_F(CardKindsTest, TheCardsFoundWithTheWrongKindHaveTheKindTheirRulesRead)
{
    // SpellZone: a card that stays face up in a spell and trap zone; Equip: an equip card.
    enum class Needs : uint8_t { Stays, Monster, Trap, SpellZone, Equip };
    const struct {
        uint16_t id;
        Needs needs;
        const char* why;
    } cases[] = {
        {348, Needs::Stays, "its attack lock is read while it stays"},
        {686, Needs::Stays, "the flip summon reads it face up"},
        {1536, Needs::Stays, "its standby hook rolls while it is face up"},
        {1528, Needs::Stays, "its end phase hook scans the spell and trap zones"},
        {1160, Needs::Stays, "it binds the monster it summons while it stays"},
        {1152, Needs::Stays, "the hand is shown while it is face up"},
        {1344, Needs::Monster, "the battle reads it as the attacker"},
        {113, Needs::Monster, "its battle damage queues its trigger"},
        {1044, Needs::Monster, "the battle that destroys it queues its trigger, which ends the battle phase"},
        {1045, Needs::Stays, "its player's battle damage queues it from the spell and trap zones"},
        {1026, Needs::Stays, "its state check sends 1008's monsters away while it is face up"},
        {1520, Needs::Monster, "the procedure summon from the hand places it and queues its trigger"},
        {671, Needs::Trap, "it is set and answered as a trap in the other player's turn"},
        {1161, Needs::SpellZone, "its standby hook asks it only face up in a spell and trap zone"},
        {1242, Needs::Equip, "its effect attaches it from the graveyard to a monster, as the equip rules read it"},
    };
    for (const auto& c : cases) {
        ASSERT_TRUE(Exists(c.id)) << c.id;
        if (c.needs == Needs::Monster)
            EXPECT_TRUE(IsMonster(c.id)) << c.id << " is " << Kind(c.id) << ": " << c.why;
        else if (c.needs == Needs::Trap)
            EXPECT_EQ(CardTypeOf(CardIndexFromId(c.id)), 21) << c.id << " is " << Kind(c.id) << ": " << c.why;
        else if (c.needs == Needs::SpellZone)
            EXPECT_TRUE(Stays(c.id) && !IsMonster(c.id)) << c.id << " is " << Kind(c.id) << ": " << c.why;
        else if (c.needs == Needs::Equip)
            EXPECT_TRUE(!IsMonster(c.id) && CardMagicKind(CardIndexFromId(c.id)) == 4)
                << c.id << " is " << Kind(c.id) << ": " << c.why;
        else
            EXPECT_TRUE(Stays(c.id)) << c.id << " is " << Kind(c.id) << ": " << c.why;
    }
    // Its handler sends it away itself, after the chain, when it cannot bind a monster: it reads
    // the sub-kind of a continuous card.
    EXPECT_EQ(CardTypeOf(CardIndexFromId(1160)), 22);
    EXPECT_EQ(CardMagicKind(CardIndexFromId(1160)), 3);
}

// A card whose resolve does nothing has no effect but what the rules read of it on the field.
TEST_F(CardKindsTest, EveryCardWhoseResolveDoesNothingStaysOnTheField)
{
    int cards = 0;
    for (const EffectRow<EffectResolveFn>& row : EffectRows::Resolve()) {
        if (row.fn != &Resolve::Nothing || !Exists(row.card))
            continue;
        ++cards;
        EXPECT_TRUE(Stays(row.card)) << row.card << " is " << Kind(row.card);
    }
    EXPECT_GT(cards, 30);
}

// The rules' own lists of cards read face up on the field, and the generator's list of the cards
// the rules test one by one, each with the place that reads it.
TEST_F(CardKindsTest, EveryCardTheRulesReadOnTheFieldStaysThere)
{
    for (const uint16_t id : kStateCheckCards)
        if (Exists(id))
            EXPECT_TRUE(Stays(id)) << id << " (a state check) is " << Kind(id);
    for (const Datagen::RulesReading& r : Datagen::StaysByRules()) {
        ASSERT_TRUE(Exists(r.id)) << r.id;
        EXPECT_TRUE(Stays(r.id)) << r.id << " is " << Kind(r.id) << ": " << r.where;
    }
    // The cards whose effect the rules let a player use only face up in a spell and trap zone.
    for (const Datagen::RulesReading& r : Datagen::ContinuousSpellsByRules()) {
        ASSERT_TRUE(Exists(r.id)) << r.id;
        EXPECT_TRUE(Stays(r.id) && !IsMonster(r.id)) << r.id << " is " << Kind(r.id) << ": " << r.where;
    }
    // The phase hooks that scan the spell and trap zones for their card.
    for (const uint16_t id : {735, 1068, 1093, 1170, 1302, 1311, 1417, 1419, 1426, 1528, 1533, 1536})
        EXPECT_TRUE(Stays(id)) << id << " is " << Kind(id);
    // The cards the silence of the suppression update lasts with.
    for (const uint16_t id : {751, 1033, 1154, 1530, 1537})
        EXPECT_TRUE(Stays(id)) << id << " is " << Kind(id);
}

// A card with no handler at all is never resolved: the rules read it on the field, or (1446) in
// the graveyard.
TEST_F(CardKindsTest, EveryCardWithoutAHandlerIsReadOnTheField)
{
    int cards = 0;
    for (const CardEffectRecord& record : CardEffectTable::Records()) {
        if (record.resolve || record.targetFilter || record.condition || record.prepare || record.select)
            continue;
        ++cards;
        if (record.card != 1446)
            EXPECT_TRUE(Stays(record.card)) << record.card << " is " << Kind(record.card);
    }
    EXPECT_GT(cards, 10);
}

TEST_F(CardKindsTest, EveryCardTheRulesReadAsAMonsterIsAMonster)
{
    std::vector<uint16_t> ids(std::begin(DuelAct::kBattleDamageTriggerMonsters),
                              std::end(DuelAct::kBattleDamageTriggerMonsters));
    ids.insert(ids.end(), std::begin(kFlipTargetTriggerMonsters), std::end(kFlipTargetTriggerMonsters));
    ids.push_back(kTargetTriggerMonster);
    // The phase hooks that scan the monster zones for their card.
    ids.insert(ids.end(), {22, 416, 552, 579, 731, 1437, 1438, 1441, 1517, 1519});
    for (const uint16_t id : ids) {
        ASSERT_TRUE(Exists(id)) << id;
        EXPECT_TRUE(IsMonster(id)) << id << " is " << Kind(id);
    }
    for (const auto& list :
         {Datagen::MonstersByRules(), Datagen::DestroyedByBattleMonsters(), Datagen::ProcedureSummonMonsters()}) {
        for (const Datagen::RulesReading& r : list) {
            ASSERT_TRUE(Exists(r.id)) << r.id;
            EXPECT_TRUE(IsMonster(r.id)) << r.id << " is " << Kind(r.id) << ": " << r.where;
        }
    }
}

// The cards the battle queues from the graveyard when it destroys them, and those a move from the
// field to the graveyard queues, are monsters, but for the equip cards that go with their monster.
// As spells, 47 and 573 would search once on activation and again when their chain sends them
// to the graveyard.
TEST_F(CardKindsTest, EveryCardTheBattleOrALeaveFieldTriggerQueuesIsAMonster)
{
    std::vector<uint16_t> ids(std::begin(DuelAct::kBattleDestroyedTriggerCards),
                              std::end(DuelAct::kBattleDestroyedTriggerCards));
    for (const auto& list : {std::span<const uint16_t>(DuelAct::kLeaveFieldTriggerCards),
                             std::span<const uint16_t>(DuelAct::kUnmarkedLeaveFieldTriggerCards),
                             std::span<const uint16_t>(DuelAct::kToGraveyardTriggerCards)})
        ids.insert(ids.end(), list.begin(), list.end());
    int monsters = 0;
    for (const uint16_t id : ids) {
        ASSERT_TRUE(Exists(id)) << id;
        const uint16_t index = CardIndexFromId(id);
        // 1242: the attack modifiers read it as an equip card.
        if (DuelState::IsEquipListCard(index) || id == 1242)
            continue;
        ++monsters;
        EXPECT_TRUE(IsMonster(id)) << id << " is " << Kind(id) << ": the battle or its move to the graveyard queues it";
    }
    EXPECT_GT(monsters, 15);
    for (const uint16_t id : {47, 573, 1115})
        EXPECT_TRUE(IsMonster(id)) << id << " is " << Kind(id);
}

// The rules' kind lists, asked through the rules' own tests of each generated card: the flip
// effects are monsters, the equip cards equip and the field cards are field spells.
TEST_F(CardKindsTest, TheRulesKindListsAgreeWithTheCards)
{
    for (uint16_t index = 1; index < Datagen::kCardRecords; ++index) {
        const uint16_t id = CardIdFromIndex(index);
        if (DuelState::IsFlipEffectCard(index, -1))
            EXPECT_TRUE(IsMonsterCard(index)) << id << " is " << Kind(id) << ": a flip effect";
        if (DuelState::IsEquipListCard(index))
            EXPECT_EQ(CardMagicKind(index), 4) << id << " is " << Kind(id) << ": an equip card";
        if (FieldCardCode(id) != 0) {
            EXPECT_EQ(CardTypeOf(index), 22) << id;
            EXPECT_EQ(CardMagicKind(index), 2) << id << " is " << Kind(id) << ": a field card";
        }
    }
}

} // namespace
