// The stored files of the generated folder read back through the game's own code: the sample
// save round-trips byte for byte and its deck is legal for its collection, the settings the
// generator writes lead the game's start-up to that save, the replay lies
// where the replay dialog lists, and the replay and every lesson the tutorial menu lists play
// to their end on the board the manifest notes, the lessons with the guide's commands.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <set>

#include "app/registry_store.h"
#include "datagen/check.h"
#include "datagen/generate.h"
#include "datagen/settings.h"
#include "datagen/stored_duels.h"
#include "duel/effects/ritual/ritual.h"
#include "duel/rules/log/duel_commands.h"
#include "duel/rules/state/card_db.h"
#include "fs/path.h"
#include "save/deck_list.h"
#include "save/duel_record.h"
#include "save/duel_setup.h"
#include "save/save_block.h"
#include "save/startup.h"
#include "support/child_process.h"
#include "support/temp_dir.h"
#include "ui/base/resource_list.h"

namespace {

namespace fs = std::filesystem;

const std::string kSavePath = std::string(Datagen::kCommonFolder) + "/" + Datagen::kSaveFileName;
const std::string kReplayPath = std::string(Datagen::kCommonFolder) + "/demo duel.vdr";

// One folder with the sample save for all tests here; each test runs in it as the game does.
class StoredFilesTest : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        folder_ = new TestSupport::TempDir;
        Datagen::Options options;
        options.sampleSave = true;
        std::string error;
        ASSERT_EQ(Datagen::Generate(folder_->File("game"), options, error), 0) << error;
    }
    static void TearDownTestSuite()
    {
        delete folder_;
        folder_ = nullptr;
    }

    StoredFilesTest() : oldWorking_(fs::current_path()), oldBase_(BaseDir::Get())
    {
        fs::current_path(folder_->File("game"));
        BaseDir::Set(folder_->File("game") + "/");
    }
    ~StoredFilesTest() override
    {
        CardDb::Unload();
        BaseDir::Set(oldBase_);
        fs::current_path(oldWorking_);
    }

    static std::string File(const std::string& relative)
    {
        return TestSupport::ReadFile(folder_->File("game/" + relative));
    }

    static TestSupport::TempDir* folder_;
    fs::path oldWorking_;
    String oldBase_;
};

TestSupport::TempDir* StoredFilesTest::folder_ = nullptr;

// The files whose content the generator draws from random numbers, pinned for the default
// seed: every build (g++ and clang, optimised or not) must write these very bytes, or the games
// the scenarios and golden pictures play differ from build to build. A deliberate change of the
// content updates the values.
TEST_F(StoredFilesTest, EveryBuildWritesTheSameDrawnContent)
{
    std::vector<Datagen::ManifestEntry> manifest;
    ASSERT_TRUE(Datagen::ParseManifest(File(Datagen::kManifestName), manifest));
    const struct {
        std::string path;
        uint64_t hash;
    } pinned[] = {
        {"data/bin#/CARD_Prop.bin", 0xcb0c7aee3d4bb70e}, {"data/J/cata/card/card1.vlm", 0xdc22d8e4e23b1b01},
        {"data/J/file/CPU_000.vdc", 0xdd51e4ccd654e0db}, {kSavePath, 0xde50ab0ad20d061b},
        {Datagen::kPlayerDeckFile, 0xb21056ada0175ede},
    };
    for (const auto& file : pinned) {
        const auto entry = std::find_if(manifest.begin(), manifest.end(),
                                        [&](const Datagen::ManifestEntry& e) { return e.path == file.path; });
        ASSERT_NE(entry, manifest.end()) << file.path;
        EXPECT_EQ(entry->hash, file.hash) << file.path << std::hex << ": 0x" << entry->hash;
    }
}

TEST_F(StoredFilesTest, TheSampleSaveRoundTripsByteForByteAndItsDeckIsLegalForItsCollection)
{
    ASSERT_EQ(CardDb::Load(1), 0);
    CDuelRecord record;
    ASSERT_EQ(record.SaveData().LoadFrom(kSavePath), 0);
    EXPECT_EQ(VerifySaveChecksum(), 1);
    const std::string again = folder_->File("again.dat");
    ASSERT_EQ(record.SaveData().SaveTo(again), 0);
    EXPECT_EQ(TestSupport::ReadFile(again), File(kSavePath));

    const SaveBlock block = GlobalSaveBlock();
    EXPECT_EQ(block.Refreshed, 1) << "a refresh on loading would reset the levels";
    EXPECT_GT(block.RivalLevel, block.RivalLevelSeen);
    int seen = 0, unseen = 0, owned = 0;
    for (uint16_t word : block.CardOwn) {
        owned += word & 0xFF;
        if (word & 0xFF)
            ++((word & 0x4000) ? seen : unseen);
    }
    EXPECT_GT(seen, 40);
    EXPECT_GT(unseen, 20);
    EXPECT_EQ(block.OwnedTotal, owned);
    // The card list counts the collection's cards, 1 to 1114: nothing is owned past them.
    for (int i = 1115; i < kCardOwnWordCount; ++i)
        ASSERT_EQ(block.CardOwn[i] & 0xFF, 0) << "card " << i << " is owned but never listed";

    ASSERT_EQ(record.ReadFile(kDeckFileOwn, Datagen::kPlayerDeckFile), 0);
    EXPECT_GE(DeckSlot(0).mainCount, 40);
    EXPECT_GT(owned, DeckSlot(0).mainCount + DeckSlot(0).extraCount) << "more cards than the deck's";
    EXPECT_EQ(RebuildDeckMarks(), 0) << "a card of the deck is not allowed";
    for (int i = 0; i < kCardOwnWordCount; ++i)
        ASSERT_EQ(GlobalSaveBlock().CardOwn[i], block.CardOwn[i]) << "the deck marks of card " << i;
}

// With the settings the generator writes, the game's start-up finds the sample save wherever the
// game runs: the settings name the data folder's save folder by its whole path, the save read
// there is the sample's, not a fresh one, and the deck in the data folder is legal for it. The
// configuration folder's other settings stay as they were.
TEST_F(StoredFilesTest, TheSettingsWrittenLeadTheGameToTheSampleSave)
{
    CDuelRecord record;
    ASSERT_EQ(record.SaveData().LoadFrom(kSavePath), 0);
    const SaveBlock sample = GlobalSaveBlock();

    // A data folder of the player's own, as the generator wrote it, for the start-up writes the
    // save back: the files the game only reads are linked.
    TestSupport::TempDir scratch;
    const std::string player = scratch.File("player");
    fs::create_directories(player + "/" + Datagen::kCommonFolder);
    fs::copy_file(kSavePath, player + "/" + kSavePath);
    fs::copy_file(Datagen::kPlayerDeckFile, player + "/" + Datagen::kPlayerDeckFile);
    for (const fs::directory_entry& entry : fs::directory_iterator(folder_->File("game")))
        if (const fs::path link = fs::path(player) / entry.path().filename(); !fs::exists(link))
            fs::create_symlink(entry.path(), link);
    const std::string config = scratch.File("config");
    {
        TestSupport::ScopedEnv env("XDG_CONFIG_HOME", config);
        CRegistryStore earlier(kRegistryKeyPath);
        ASSERT_EQ(earlier.SetString(kRegistrySystemKey, kValuePlayerName, "Ilse"), 0);
        ASSERT_EQ(earlier.SetString(kRegistrySystemKey, kValueCommonDir, "/elsewhere"), 0);
    }
    // Both folders named as a user in the folder above them might type them.
    fs::current_path(scratch.Path());
    std::string error;
    ASSERT_EQ(Datagen::WriteSettings("config", "./player/", error), 0) << error;

    TestSupport::ScopedEnv env("XDG_CONFIG_HOME", config);
    CRegistryStore settings(kRegistryKeyPath);
    String common, name;
    ASSERT_EQ(settings.QueryString(kRegistrySystemKey, kValueCommonDir, common, 4096), 0);
    EXPECT_EQ(common, player + "/" + Datagen::kCommonFolder);
    ASSERT_EQ(settings.QueryString(kRegistrySystemKey, kValuePlayerName, name), 0);
    EXPECT_EQ(name, "Ilse");

    // The game runs in its data folder.
    BaseDir::Set(player + "/");
    fs::current_path(player);
    ASSERT_EQ(CardDb::Load(1), 0);
    SetSaveDefaults();
    ASSERT_EQ(LoadSavesAtStartup(record, common), 0);
    EXPECT_EQ(record.SaveData().LoadFailed(), 0) << "the start-up began afresh";
    EXPECT_EQ(GlobalSaveBlock().OwnedTotal, sample.OwnedTotal);
    EXPECT_EQ(GlobalSaveBlock().RivalLevel, sample.RivalLevel);
    for (int i = 0; i < kCardOwnWordCount; ++i)
        ASSERT_EQ(GlobalSaveBlock().CardOwn[i] & 0xFF, sample.CardOwn[i] & 0xFF) << "copies of card " << i;
    EXPECT_EQ(record.LoadDeckChecked(kPlayerDeckPath), 0) << "the deck breaks the rules of its collection";
}

TEST(StoredFilesSettings, SettingsThatCannotBeWrittenAreAFailure)
{
    TestSupport::TempDir scratch;
    // A file where the configuration folder should be.
    TestSupport::WriteFile(scratch.File("config"), "not a folder");
    std::string error;
    EXPECT_EQ(Datagen::WriteSettings(scratch.File("config"), ".", error), 3);
    EXPECT_NE(error.find(scratch.File("config")), std::string::npos) << error;
}

// The sample save can ritual summon: its deck holds a ritual spell, and for every ritual spell it
// holds, the monster the spell summons (owned, in the deck, so it can reach the hand) and
// monsters whose levels make up the spell's level sum with none to spare.
TEST_F(StoredFilesTest, TheSampleSavesDeckCanRitualSummonWithItsRitualSpells)
{
    ASSERT_EQ(CardDb::Load(1), 0);
    CDuelRecord record;
    ASSERT_EQ(record.SaveData().LoadFrom(kSavePath), 0);
    ASSERT_EQ(record.ReadFile(kDeckFileOwn, Datagen::kPlayerDeckFile), 0);
    const DeckList deck = DeckSlot(0);
    std::vector<uint16_t> ids;
    for (int i = 0; i < deck.mainCount; ++i)
        ids.push_back(CardIdFromIndex(deck.main[i]));
    const auto indexOf = [&](uint16_t id) {
        for (int i = 0; i < deck.mainCount; ++i)
            if (CardIdFromIndex(deck.main[i]) == id)
                return static_cast<int>(deck.main[i]);
        return -1;
    };
    int spells = 0;
    for (uint32_t row : Ritual::Table()) {
        if (row == 0)
            break;
        if (indexOf(Ritual::RowSpell(row)) < 0)
            continue;
        ++spells;
        SCOPED_TRACE(testing::Message() << "ritual spell " << Ritual::RowSpell(row));
        const int monster = indexOf(Ritual::RowMonster(row));
        ASSERT_GE(monster, 0) << "the monster it summons, " << Ritual::RowMonster(row) << ", is not in the deck";
        EXPECT_GT(GlobalSaveBlock().CardOwn[monster] & 0xFF, 0) << "the monster it summons is not owned";
        std::vector<int> levels;
        for (int i = 0; i < deck.mainCount; ++i)
            if (deck.main[i] != monster && IsMonsterCard(deck.main[i]) && CardLevel(deck.main[i]) > 0)
                levels.push_back(CardLevel(deck.main[i]));
        ASSERT_FALSE(levels.empty());
        EXPECT_EQ(Ritual::SubsetFits(levels, static_cast<int>(levels.size()) - 1, Ritual::RowLevelSum(row),
                                     Ritual::kNoTributeYet),
                  1)
            << "no tributes of the deck make up level " << Ritual::RowLevelSum(row);
    }
    EXPECT_GT(spells, 0) << "the deck holds no ritual spell";
}

// With COPY LIMIT on, the game checks the player's deck as it does before a duel: the sample
// save's deck keeps to the strict limits, so the option sends the player to no deck repair.
TEST_F(StoredFilesTest, TheSampleSavesDeckKeepsToTheCopyLimitsWithTheOptionOn)
{
    ASSERT_EQ(CardDb::Load(1), 0);
    CDuelRecord record;
    ASSERT_EQ(record.SaveData().LoadFrom(kSavePath), 0);
    ASSERT_EQ(record.LoadDeckChecked(Datagen::kPlayerDeckFile), 0);
    const DeckList loose = DeckSlot(0);
    GlobalSaveBlock().CopyLimitOption = 1;
    const int checked = record.LoadDeckChecked(Datagen::kPlayerDeckFile);
    const DeckList strict = DeckSlot(0);
    GlobalSaveBlock().CopyLimitOption = 0;
    EXPECT_EQ(checked, 0) << "the deck breaks the limits";
    EXPECT_EQ(strict.mainCount, loose.mainCount) << "cards the limits take out";
    EXPECT_EQ(strict.extraCount, loose.extraCount) << "cards the limits take out";
}

// Read as the title menu reads a replay the dialog lists: a name the list shows, in the folder
// it lists, a whole duel of two full decks.
TEST_F(StoredFilesTest, TheReplayIsADuelInTheFolderTheReplayDialogLists)
{
    ASSERT_EQ(CardDb::Load(1), 0);
    CDuelRecord record;
    EXPECT_LE(fs::path(kReplayPath).stem().string().size(), 20u);
    ASSERT_EQ(PrepareDuel(kSetupReplay, kReplayPath.c_str()), 0);
    EXPECT_EQ(DuelSetup().recordVersion, 1300);
    EXPECT_GE(DeckSlot(0).mainCount, 40);
    EXPECT_GE(DeckSlot(1).mainCount, 40);
    EXPECT_GT(record.Commands().size(), 100u);
    DuelSetupKind() = kSetupSingle;
}

// Entries of a layout list, counted by the game's list reader.
class CCountedList final : public CResourceList {
protected:
    int OnLoad(int32_t) override { return 0; }
    void OnRelease(int32_t) override {}
    void ResizeStorage() override {}
    void ClearStorage() override {}
};

TEST_F(StoredFilesTest, EveryLessonTheMenuListsCarriesTheGuidesCommandsAndTextsOfItsOwn)
{
    CCountedList menu;
    ASSERT_EQ(menu.Load("data\\J\\tutorial\\menu.txt"), 0);
    // The backdrop, then an item and a highlight for every lesson and for the way back.
    const int lessons = (menu.GetCount() - 1) / 2 - 1;
    EXPECT_EQ(lessons, Datagen::kTutorialLessons);

    ASSERT_EQ(CardDb::Load(1), 0);
    CDuelRecord record;
    std::set<std::string> texts;
    std::size_t shorter = 0;
    for (int lesson = 0; lesson < lessons; ++lesson) {
        SCOPED_TRACE(Datagen::LessonPath(lesson));
        ASSERT_EQ(PrepareDuel(kSetupTutorial, Datagen::LessonPath(lesson).c_str()), 0);
        const std::vector<DuelLogEntry>& commands = record.Commands();
        ASSERT_FALSE(commands.empty());
        EXPECT_EQ(CommandNumber(commands[0].code), CmdTutorBackground) << "the overlay takes it on construction";
        std::set<int> used;
        for (const DuelLogEntry& e : commands) {
            used.insert(CommandNumber(e.code));
            if (CommandNumber(e.code) == CmdTutorPopupShow) {
                const char* text = DialogText(e.a);
                ASSERT_NE(text, nullptr);
                EXPECT_NE(std::string(text).rfind("Menu text", 0), 0u) << "id " << e.a << " has the filler text";
                texts.insert(text);
            }
        }
        for (int number : {CmdTutorBustupShow, CmdTutorPopupShow, CmdTutorPointerShow, CmdTutorPointerHide,
                           CmdTutorSetFocus, CmdTutorWaitPick, CmdTutorWaitAck, CmdTutorPopupHide, CmdTutorBustupHide})
            EXPECT_TRUE(used.count(number)) << "command " << number;
        EXPECT_GT(commands.size(), shorter) << "each lesson runs longer than the one before";
        shorter = commands.size();
    }
    EXPECT_GE(texts.size(), static_cast<std::size_t>(2 * lessons)) << "the lessons say things of their own";
    DuelSetupKind() = kSetupSingle;
}

// The duel screen tests what lies under the pointer only while its picture is not covered, so a
// lesson that waits for the pointer or a click while the guide's spot covers the board waits for
// ever.
TEST_F(StoredFilesTest, NoLessonWaitsForThePlayerWhileTheGuidesSpotCoversTheBoard)
{
    ASSERT_EQ(CardDb::Load(1), 0);
    CDuelRecord record;
    for (int lesson = 0; lesson < Datagen::kTutorialLessons; ++lesson) {
        SCOPED_TRACE(Datagen::LessonPath(lesson));
        ASSERT_EQ(PrepareDuel(kSetupTutorial, Datagen::LessonPath(lesson).c_str()), 0);
        bool spot = false;
        int waits = 0;
        for (const DuelLogEntry& e : record.Commands()) {
            const int number = CommandNumber(e.code);
            if (number == CmdTutorPointerShow || number == CmdTutorPointerHide)
                spot = number == CmdTutorPointerShow;
            if (number == CmdTutorWaitPick || number == CmdTutorWaitAck) {
                ++waits;
                EXPECT_FALSE(spot) << "command " << number << " waits under the spot";
            }
        }
        EXPECT_EQ(waits, 2) << "the pointer on the card, then the click on it";
    }
    DuelSetupKind() = kSetupSingle;
}

// The tutorial menu describes its first four items with texts 4190 on; each is the title that
// the item's lesson opens with.
TEST_F(StoredFilesTest, TheMenuDescribesEachLessonByTheTitleItOpensWith)
{
    ASSERT_EQ(CardDb::Load(1), 0);
    CDuelRecord record;
    for (int lesson = 0; lesson < 4; ++lesson) {
        SCOPED_TRACE(Datagen::LessonPath(lesson));
        ASSERT_EQ(PrepareDuel(kSetupTutorial, Datagen::LessonPath(lesson).c_str()), 0);
        const std::vector<DuelLogEntry>& commands = record.Commands();
        const auto first = std::find_if(commands.begin(), commands.end(), [](const DuelLogEntry& e) {
            return CommandNumber(e.code) == CmdTutorPopupShow;
        });
        ASSERT_NE(first, commands.end());
        const std::string description = DialogText(4190 + static_cast<uint32_t>(lesson));
        const std::string introduction = DialogText(first->a);
        ASSERT_FALSE(description.empty());
        EXPECT_EQ(introduction.rfind(description, 0), 0u) << description << " / " << introduction;
        EXPECT_NE(introduction.find("Lesson " + std::to_string(lesson + 1) + ":"), std::string::npos);
    }
    DuelSetupKind() = kSetupSingle;
}

TEST_F(StoredFilesTest, TheReplayAndTheLessonsPlayToTheBoardTheManifestNotesAndOnlyThat)
{
    std::string error;
    EXPECT_EQ(Datagen::CheckStoredFiles(error), 0) << error;

    const std::string manifestPath = folder_->File("game/") + Datagen::kManifestName;
    const std::string manifest = TestSupport::ReadFile(manifestPath);
    std::vector<Datagen::ManifestEntry> entries;
    ASSERT_TRUE(Datagen::ParseManifest(manifest, entries));
    const auto lesson = std::find_if(entries.begin(), entries.end(),
                                     [](const Datagen::ManifestEntry& e) { return e.path == Datagen::LessonPath(2); });
    ASSERT_NE(lesson, entries.end());
    ASSERT_EQ(lesson->duelDigest.size(), 16u);
    // Another board noted for one lesson: the check plays it and finds the difference.
    std::vector<Datagen::ManifestEntry> changed = entries;
    changed[static_cast<std::size_t>(lesson - entries.begin())].duelDigest[0] ^= 1;
    TestSupport::WriteFile(manifestPath, Datagen::ManifestText(changed));
    EXPECT_NE(Datagen::CheckStoredFiles(error), 0);
    EXPECT_NE(error.find("tutorial3.vdr ends on another board"), std::string::npos) << error;
    // A lesson the menu lists but the folder lacks.
    changed = entries;
    changed.erase(changed.begin() + (lesson - entries.begin()));
    TestSupport::WriteFile(manifestPath, Datagen::ManifestText(changed));
    EXPECT_NE(Datagen::CheckStoredFiles(error), 0);
    EXPECT_NE(error.find("tutorial3.vdr, a lesson of the tutorial menu, is missing"), std::string::npos) << error;
    TestSupport::WriteFile(manifestPath, manifest);
}

TEST(StoredFilesStamp, TheStampTellsTheDuelRecordsVersionAndTheSampleSave)
{
    Datagen::Options options;
    const std::string plain = Datagen::StampText(options);
    EXPECT_NE(plain.find("duel record 1300\n"), std::string::npos) << plain;
    options.sampleSave = true;
    EXPECT_NE(Datagen::StampText(options), plain);
}

} // namespace
