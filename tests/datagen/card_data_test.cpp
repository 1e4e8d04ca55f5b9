// The generated card database and decks read through the game's own code: every card the
// program names exists with a kind its rules can use, a fresh start gets the whole starter
// deck, and every computer deck the duel set-up can choose is there and legal.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "datagen/card_catalogue.h"
#include "datagen/dialog_texts.h"
#include "datagen/effect_texts.h"
#include "datagen/generate.h"
#include "duel/effects/candidates/candidates.h"
#include "duel/effects/fusion/fusion.h"
#include "duel/effects/ritual/ritual.h"
#include "duel/effects/table/card_effect_table.h"
#include "duel/rules/links/engine_hooks.h"
#include "duel/rules/state/card_db.h"
#include "duel/rules/state/named_cards.h"
#include "duel/rules/state/rules_utils.h"
#include "fs/file_stream.h"
#include "fs/path.h"
#include "save/deck_list.h"
#include "save/duel_record.h"
#include "save/duel_setup.h"
#include "save/save_block.h"
#include "save/startup.h"
#include "support/demo_folder.h"
#include "support/synthetic_cards.h"
#include "support/temp_dir.h"

namespace {

// The default generation, read only, its database loaded in English.
class CardDataTest : public ::testing::Test {
protected:
    // The game runs in its data folder.
    CardDataTest() : oldWorking_(std::filesystem::current_path())
    {
        oldBase_ = BaseDir::Get();
        std::filesystem::current_path(folder_);
        BaseDir::Set(folder_ + "/");
        EXPECT_EQ(CardDb::Load(1), 0);
    }
    ~CardDataTest() override
    {
        CardDb::Unload();
        BaseDir::Set(oldBase_);
        std::filesystem::current_path(oldWorking_);
    }

    static bool Exists(uint16_t id) { return CardIndexFromId(id) != 0 && CardIdFromIndex(CardIndexFromId(id)) == id; }

    // Generated (in the first test that runs, when no shared folder is given) before the record
    // is built: the generator plays its stored duels with a record and saves of its own.
    const std::string folder_ = TestSupport::DemoFolder();
    std::filesystem::path oldWorking_;
    String oldBase_;
    CDuelRecord record_;
};

TEST_F(CardDataTest, EveryEffectCardExistsWithAKind)
{
    for (uint16_t id : CardEffectTable::kCardIds) {
        ASSERT_TRUE(Exists(id)) << id;
        EXPECT_NE(CardTypeOf(CardIndexFromId(id)), 0u) << id;
    }
    EXPECT_EQ(CardIdFromIndex(0), 0);
    EXPECT_EQ(CardIndexFromId(2034), CardIndexFromId(34) + 1) << "a variant follows its base card";
}

// Every card id the rules' own tables name is a card of the data, the ids read from the tables
// themselves: the fusion and ritual rows, the cards effects draw their candidates from by id (and
// the ones they leave out), the pairs of one name, the monsters the equip rules name and the state
// checks' cards. The monsters the equip rules name are monsters.
TEST_F(CardDataTest, EveryIdTheRulesTablesNameIsACardOfTheData)
{
    std::vector<uint16_t> ids = EffectCandidates::NamedIds();
    for (const FusionRow2& row : FusionMaterialTable::TwoMaterialRows())
        ids.insert(ids.end(), {row.fusion, row.material[0], row.material[1]});
    for (const FusionRow3& row : FusionMaterialTable::ThreeMaterialRows())
        ids.insert(ids.end(), {row.fusion, row.material[0], row.material[1], row.material[2]});
    for (uint32_t row : Ritual::Table()) {
        if (row == 0)
            break;
        ids.insert(ids.end(), {Ritual::RowMonster(row), Ritual::RowSpell(row)});
    }
    for (const NamedCards::NamePair& pair : NamedCards::SameNamePairs())
        ids.insert(ids.end(), {pair.a, pair.b});
    ids.insert(ids.end(), std::begin(kStateCheckCards), std::end(kStateCheckCards));
    std::vector<uint16_t> monsters = NamedCards::EquipTargetMonsters();
    for (uint16_t id : NamedCards::EquipBonusMonsters())
        monsters.push_back(id);
    ids.insert(ids.end(), monsters.begin(), monsters.end());
    for (uint16_t id : {1210, 1249, 1434})
        EXPECT_NE(std::find(ids.begin(), ids.end(), id), ids.end()) << id << " is named by a table";
    std::string missing;
    for (uint16_t id : ids)
        if (id != 0 && !Exists(id)) // 0: no material in that place of a row
            missing += " " + std::to_string(id);
    EXPECT_EQ(missing, "") << "ids the rules' tables name that no card of the data has";
    for (uint16_t id : monsters)
        EXPECT_TRUE(Exists(id) && IsMonsterCard(CardIndexFromId(id))) << id;
}

// Where two places spell one file differently, the file layer finds it whatever its case.
TEST_F(CardDataTest, FilesAreFoundWhateverTheirLetterCase)
{
    for (const char* name : {"DATA\\BIN#\\card_prop.BIN", "Data/Bin#/Dlg_TextEng.bin", "region.DAT"}) {
        CFileStream stream;
        EXPECT_EQ(stream.Load(name), 0) << name;
    }
}

TEST_F(CardDataTest, KindsFollowTheRulesLists)
{
    struct Case {
        uint16_t id;
        uint32_t type; // 21 trap, 22 spell, else a monster type
        int frame;
    };
    const Case cases[] = {
        {812, 1, 2},   // a fusion monster of the starter's extra deck
        {730, 1, 3},   // a ritual monster
        {672, 22, 7},  // its spell
        {329, 22, 7},  // a field spell
        {1029, 21, 8}, // a trap that answers another card
        {1530, 21, 8}, // the continuous trap that answers a flip effect
        {83, 1, 1},    // a flip monster
        {1109, 1, 1},  // monsters whose summon starts their effect
        {1122, 1, 1},  {499, 1, 1}, {615, 1, 1}, {1240, 1, 1}, {1246, 1, 1}, {1332, 1, 1},
    };
    for (const Case& c : cases) {
        const uint16_t index = CardIndexFromId(c.id);
        if (c.type >= 21)
            EXPECT_EQ(CardTypeOf(index), c.type) << c.id;
        else
            EXPECT_TRUE(IsMonsterCard(index)) << c.id;
        EXPECT_EQ(CardFrameKind(index), c.frame) << c.id;
    }
    EXPECT_EQ(CardMagicKind(CardIndexFromId(329)), 2) << "field";
    EXPECT_EQ(CardMagicKind(CardIndexFromId(300)), 4) << "equip";
    EXPECT_EQ(CardMagicKind(CardIndexFromId(1530)), 3) << "continuous trap";
    for (uint16_t id : {1141, 1142}) {
        EXPECT_EQ(CardTypeOf(CardIndexFromId(id)), 21) << id;
        EXPECT_EQ(CardMagicKind(CardIndexFromId(id)), 3) << id << " stays face up";
    }
    for (uint16_t id : {1099, 1424}) {
        EXPECT_EQ(CardTypeOf(CardIndexFromId(id)), 21u) << id;
        EXPECT_EQ(CardMagicKind(CardIndexFromId(id)), 3) << id << ": its effect lasts while it stays face up";
    }
    EXPECT_EQ(CardMagicKind(CardIndexFromId(672)), 6) << "ritual";
    // The rules hold 1910 at frame 3 whatever its word says; the word says the same.
    EXPECT_EQ(CardProp(CardIndexFromId(1910)) >> 18 & 0x3, 3u) << "1910's frame";
    for (const FusionRow2& row : FusionMaterialTable::TwoMaterialRows())
        EXPECT_TRUE(Exists(row.fusion) && Exists(row.material[0]) && Exists(row.material[1])) << row.fusion;
}

TEST_F(CardDataTest, EveryTextTheProgramReadsSaysSomething)
{
    for (int language = 0; language < 6; ++language) {
        ASSERT_EQ(CardDb::Load(language), 0);
        for (uint32_t id : Datagen::ProgramTextIds()) {
            ASSERT_NE(DialogText(id)[0], '\0') << "language " << language << " text " << id;
            EXPECT_FALSE(Datagen::IsBareCategoryText(DialogText(id))) << "language " << language << " text " << id;
        }
        for (uint16_t index = 1; index < 1116; ++index) {
            ASSERT_NE(CardNameFromIndex(index)[0], '\0') << index;
            ASSERT_NE(CardDescription(index)[0], '\0') << index;
        }
        EXPECT_NE(std::string(DialogTextPlus500(3)), std::string(DialogTextPlus500(4)));
    }
}

// The card panels end the page after the description: the page the player sees holds what every
// effect card does.
TEST_F(CardDataTest, EveryEffectCardsTextIsOnThePageThePanelsShow)
{
    const auto nameOf = [](uint16_t id) { return std::string(CardNameFromIndex(CardIndexFromId(id))); };
    int effects = 0;
    for (uint16_t index = 1; index < 1116; ++index) {
        const std::string text = CardDescription(index);
        const std::string firstPage = text.substr(0, text.find("<HR>"));
        EXPECT_EQ(firstPage, text) << index << ": a page end inside the description";
        const uint16_t id = CardIdFromIndex(index);
        if (id >= 2000 || !Datagen::IsEffectCard(id))
            continue;
        ++effects;
        EXPECT_NE(firstPage.find(Datagen::EffectSentence(id, nameOf)), std::string::npos) << id << ": " << text;
    }
    EXPECT_GT(effects, 0);
}

// The searches of 1109 and 1122 offer what the generated cards hold for them: with every card of
// the database in the deck, a deck at a time, 1122 offers exactly the ritual spells (the spells of
// the sub-kind it asks for) and 1109 the ritual monsters, with 1910, whose frame the rules hold at
// the ritual monsters' own.
TEST_F(CardDataTest, TheSummonSearchesOfferTheRitualCards)
{
    std::set<uint16_t> ritualMonsters, ritualSpells;
    for (uint32_t row : Ritual::Table()) {
        if (row == 0)
            break;
        ritualMonsters.insert(Ritual::RowMonster(row));
        ritualSpells.insert(Ritual::RowSpell(row));
    }
    std::map<uint16_t, std::set<uint16_t>> offered;
    for (uint16_t first = 1; first < Datagen::kCardRecords; first += kDeckCapacity) {
        Duel().ClearRecords();
        TestSupport::Board board(Duel());
        for (uint16_t index = first; index < first + kDeckCapacity && index < Datagen::kCardRecords; ++index)
            board.ToPile(0, kPileDeck, index);
        for (const uint16_t search : {1109, 1122}) {
            const uint16_t count = EffectCandidates::CollectEffectCandidates(0, search, 0);
            for (uint16_t i = 0; i < count; ++i)
                offered[search].insert(CardIdFromIndex(CardIndexOf(Duel().selection.candidates[i])));
        }
    }
    Duel().ClearRecords();
    EXPECT_EQ(offered[1122], ritualSpells);
    ritualMonsters.insert(1910);
    EXPECT_EQ(offered[1109], ritualMonsters);
}

TEST_F(CardDataTest, AFreshStartGetsTheWholeStarterDeck)
{
    TestSupport::TempDir common;
    EXPECT_EQ(LoadSavesAtStartup(record_, common.Path()), 0);
    EXPECT_EQ(DeckSlot(0).mainCount, kStarterMainDeck[0]);
    EXPECT_EQ(DeckSlot(0).extraCount, kStarterExtraDeck[0]);
    EXPECT_EQ(RebuildDeckMarks(), 0) << "the starter deck passes the deck check";
}

TEST_F(CardDataTest, EveryComputerDeckIsThereAndLegal)
{
    for (const String& path : OpponentDeckPaths()) {
        ASSERT_EQ(record_.ReadFile(kDeckFileOpponent, path), 0) << path;
        const DeckList deck = DeckSlot(1);
        EXPECT_GE(deck.mainCount, 40) << path;
        int effects = 0;
        for (int i = 0; i < deck.mainCount; ++i) {
            const uint16_t index = deck.main[i] & 0xFFF;
            ASSERT_NE(index, 0) << path;
            effects += Datagen::IsEffectCard(CardIdFromIndex(index));
            // No ritual spell of the deck summons a monster of frame 3, and nothing else does.
            EXPECT_NE(CardFrameKind(index), 3) << path << ": " << CardIdFromIndex(index);
        }
        EXPECT_GE(effects, 10) << path;
        // Checked as the player's deck would be, with every card owned.
        for (uint16_t& own : GlobalSaveBlock().CardOwn)
            own = 3;
        DeckSlot(0) = deck;
        EXPECT_EQ(RebuildDeckMarks(), 0) << path;
    }
}

} // namespace
