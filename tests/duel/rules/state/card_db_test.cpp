#include <cstring>
#include <functional>

#include "fs/path.h"
#include "rules_fixture.h"
#include "support/temp_dir.h"

namespace {

using namespace TestSupport;

class CardDbTest : public RulesTest {};

TEST_F(CardDbTest, AccessorsFollowTheKindOfCard)
{
    struct Case {
        const char* what;
        uint16_t index;
        int type, monster, level, attribute, magic, frame, atk, def;
    };
    const Case cases[] = {
        {"monster", Cards::kMonster, 1, 1, 4, 1, 0, 0, 1500, 1200},
        {"trap", Cards::kTrap, 21, 0, 0, 9, 3, 8, 0, 0},
        {"spell", Cards::kSpell, 22, 0, 0, 8, 0, 7, 0, 0},
        {"spell kind 5", Cards::kSpellKind5, 22, 0, 0, 8, 5, 7, 0, 0},
        {"third kind", Cards::kThirdKind, 23, 0, 0, 0, 0, 9, 0, 0},
        {"special", Cards::kSpecial, 24, 0, 10, 0, 0, 0, 4000, 4000},
        {"fusion", Cards::kFusion, 2, 1, 7, 3, 0, 2, 2500, 2000},
        {"no card", 0, 0, 0, 0, 0, 0, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(CardTypeOf(c.index), c.type);
        EXPECT_EQ(IsMonsterCard(c.index), c.monster);
        EXPECT_EQ(CardLevel(c.index), c.level);
        EXPECT_EQ(CardAttribute(c.index), c.attribute);
        EXPECT_EQ(CardMagicKind(c.index), c.magic);
        EXPECT_EQ(CardFrameKind(c.index), c.frame);
        EXPECT_EQ(CardAttack(c.index), c.atk);
        EXPECT_EQ(CardDefense(c.index), c.def);
    }
}

TEST_F(CardDbTest, MaximalFieldsDoNotSpillIntoEachOther)
{
    CardDbContent c = RulesTestCards();
    c.props[50] = MonsterProp(20, 15, 7, 5110, 5110, 3);
    MemoryCardFiles files(WriteCardDbFiles(c, 1));
    ASSERT_EQ(CardDb::Load(1), 0);
    EXPECT_EQ(CardTypeOf(50), 20);
    EXPECT_EQ(CardLevel(50), 15);
    EXPECT_EQ(CardAttribute(50), 7);
    EXPECT_EQ(CardAttack(50), 5110);
    EXPECT_EQ(CardDefense(50), 5110);
    EXPECT_EQ(CardFrameKind(50), 3);
}

TEST_F(CardDbTest, FixedFramesIgnoreTheProperties)
{
    CardDbContent c = RulesTestCards();
    c.SetCard(30, 1910, MonsterProp(1, 4, 1, 100, 100, 0));
    c.SetCard(31, 1911, TrapProp());
    c.SetCard(32, 1912, MonsterProp(1, 4, 1, 100, 100, 2));
    MemoryCardFiles files(WriteCardDbFiles(c, 1));
    ASSERT_EQ(CardDb::Load(1), 0);
    EXPECT_EQ(CardFrameKind(30), 3);
    EXPECT_EQ(CardFrameKind(31), 1);
    EXPECT_EQ(CardFrameKind(32), 1);
}

TEST_F(CardDbTest, IdsAndIndicesRoundTrip)
{
    // Variants follow their base card's record: base id 500 at index 20, variant 2500 at 21.
    CardDbContent c = CardDbContent::Default();
    for (int i = 1; i < kCardCount; ++i)
        c.ids[i] = static_cast<uint16_t>(i < 20 ? i : i + 600);
    c.ids[20] = 500;
    c.ids[21] = 2500;
    MemoryCardFiles files(WriteCardDbFiles(c, 1));
    ASSERT_EQ(CardDb::Load(1), 0);
    for (int i = 1; i < kCardCount; ++i) {
        if (c.ids[i] < 2000) {
            EXPECT_EQ(CardIndexFromId(CardIdFromIndex(i)), i) << i;
        }
    }
    EXPECT_EQ(CardIdFromIndex(1115), c.ids[1115]);
    EXPECT_EQ(CardIdFromIndex(1116), 0xFFFF);
    EXPECT_EQ(CardIdFromIndex(0x10000 + 20), 500) << "the lower 16 bits";
    EXPECT_EQ(CardIndexFromId(500), 20);
    EXPECT_EQ(CardIndexFromId(2500), 21);
    for (int id = 0; id < 2000; ++id)
        EXPECT_EQ(CardIndexFromId(id + 2000), CardIndexFromId(id) + 1) << id;
    EXPECT_EQ(CardIndexFromId(4000), 0);
    EXPECT_EQ(CardIndexFromId(65535), 0);
}

TEST_F(CardDbTest, TextsOfTheLanguage)
{
    CardDbContent c = RulesTestCards();
    c.names[Cards::kMonster] = "Harbour Warden";
    c.descriptions[Cards::kMonster] = "Guards the quay.";
    c.dialog = {{7, "Draw a card"}, {501, "Type one"}, {531, "Attribute one"}, {500, "never"}, {530, "never"}};
    MemoryCardFiles files(WriteCardDbFiles(c, 2));
    ASSERT_EQ(CardDb::Load(2), 0);
    EXPECT_STREQ(CardNameFromIndex(Cards::kMonster), "Harbour Warden");
    EXPECT_STREQ(CardDescription(Cards::kMonster), "Guards the quay.");
    EXPECT_STREQ(DialogText(7), "Draw a card");
    EXPECT_STREQ(DialogText(8), "");
    EXPECT_STREQ(DialogText(100000), "") << "ids beyond the index table read as empty";
    EXPECT_STREQ(DialogTextPlus500(1), "Type one");
    EXPECT_STREQ(DialogTextPlus530(1), "Attribute one");
    EXPECT_STREQ(DialogTextPlus500(0), "");
    EXPECT_STREQ(DialogTextPlus530(0), "");
    EXPECT_STREQ(CardNameFromIndex(1116), "");
    EXPECT_EQ(CardSortKey(10), kCardCount - 10);
    EXPECT_EQ(CardPackOf(10), 1);
}

TEST_F(CardDbTest, FileNamesCarryTheLanguageCode)
{
    const char* codes[] = {"JPN", "ENG", "GER", "FRA", "ITA", "SPA"};
    for (int lang = 0; lang < 6; ++lang) {
        EXPECT_EQ(CardDb::FileName(CardFile::Name, lang), std::string("data/bin#/CARD_Name") + codes[lang] + ".bin");
        EXPECT_EQ(CardDb::FileName(CardFile::DlgText, lang), std::string("data/bin#/DLG_Text") + codes[lang] + ".bin");
    }
    EXPECT_EQ(CardDb::FileName(CardFile::Sort, 6), "data/bin#/CARD_Sort.bin");
    EXPECT_EQ(CardDb::FileName(CardFile::Prop, 1), "data/bin#/CARD_Prop.bin");
    EXPECT_EQ(CardDb::FileName(CardFile::IntId, 0), "data/bin#/CARD_IntID.bin");
}

// The game's own reader: the file system's stream over a game folder.
class CardDbFileTest : public RulesTest {
protected:
    CardDbFileTest()
    {
        CardDb::SetFileReader(nullptr);
        CardDb::Unload();
        BaseDir::Set(dir_.Path() + "/");
    }

    TempDir dir_;
};

TEST_F(CardDbFileTest, LoadsInEveryLanguageAndStorage)
{
    const char* codes[] = {"JPN", "ENG", "GER", "FRA", "ITA", "SPA"};
    for (CardDbStorage storage : {CardDbStorage::Plain, CardDbStorage::Vpk1, CardDbStorage::Packed}) {
        TempDir game;
        BaseDir::Set(game.Path() + "/");
        CardDbFiles all;
        for (int lang = 0; lang < 6; ++lang) {
            CardDbContent c = RulesTestCards();
            c.names[1] = std::string("Name in ") + codes[lang];
            c.dialog = {{501, std::string("Type in ") + codes[lang]}};
            CardDbFiles files = WriteCardDbFiles(c, lang);
            EXPECT_EQ(files.size(), 10u);
            all.insert(files.begin(), files.end());
        }
        ASSERT_EQ(all.size(), 6u * 6 + 4);
        WriteCardDbFolder(all, game.Path(), storage);
        for (int lang = 0; lang < 6; ++lang) {
            SCOPED_TRACE(::testing::Message() << codes[lang] << " storage " << static_cast<int>(storage));
            ASSERT_EQ(CardDb::Load(lang), 0);
            EXPECT_EQ(std::string(CardNameFromIndex(1)), std::string("Name in ") + codes[lang]);
            EXPECT_EQ(std::string(DialogTextPlus500(1)), std::string("Type in ") + codes[lang]);
            EXPECT_EQ(CardAttack(Cards::kMonster), 1500);
            EXPECT_EQ(CardIndexFromId(1180), Cards::kNoArming);
        }
        EXPECT_EQ(CardDb::Load(6), 1) << "no language code: files that do not exist";
        CardDb::Unload();
    }
}

TEST_F(CardDbFileTest, MissingAndShortFilesOnDisk)
{
    CardDbFiles files = WriteCardDbFiles(RulesTestCards(), 1);
    files.erase("data/bin#/CARD_DescENG.bin");
    files["data/bin#/CARD_Prop.bin"].resize(1000);
    WriteCardDbFolder(files, dir_.Path());
    EXPECT_EQ(CardDb::Load(1), 1);
    EXPECT_STREQ(CardDescription(1), "");
    EXPECT_STREQ(CardNameFromIndex(2), "Card 2");
    EXPECT_EQ(CardProp(Cards::kMonster), 0u) << "a short property file is not used";
    EXPECT_EQ(CardIdFromIndex(Cards::kNoArming), 1180);
}

TEST_F(CardDbTest, LanguageSwitchReloadsOnlyTheLanguageFiles)
{
    CardDbFiles all = WriteCardDbFiles(RulesTestCards(), 1);
    CardDbContent german = RulesTestCards();
    german.names[1] = "Hafenwaechter";
    for (auto& [name, bytes] : WriteCardDbFiles(german, 2))
        all[name] = bytes;
    MemoryCardFiles files(all);
    ASSERT_EQ(CardDb::Load(1), 0);
    EXPECT_EQ(CardIdFromIndex(Cards::kNoArming), 1180);
    EXPECT_EQ(CardAttack(Cards::kMonster), 1500);
    EXPECT_EQ(CardPackOf(1), 1);
    EXPECT_EQ(CardIndexFromId(1180), Cards::kNoArming);
    EXPECT_EQ(files.TotalReads(), 10);

    ASSERT_EQ(CardDb::Load(2), 0);
    EXPECT_STREQ(CardNameFromIndex(1), "Hafenwaechter");
    EXPECT_EQ(CardIdFromIndex(Cards::kNoArming), 1180);
    EXPECT_EQ(CardAttack(Cards::kMonster), 1500);
    EXPECT_EQ(files.TotalReads(), 16);
    for (const char* shared : {"CARD_ID", "CARD_IntID", "CARD_Pack", "CARD_Prop"})
        EXPECT_EQ(files.Reads(std::string("data/bin#/") + shared + ".bin"), 1) << shared;
    EXPECT_EQ(files.Reads("data/bin#/CARD_NameGER.bin"), 1);
    EXPECT_EQ(CardDb::Language(), 2);
}

TEST_F(CardDbTest, MissingOrShortFilesFailTheLoadAndReadAsEmpty)
{
    struct Case {
        const char* file;
        size_t keep; // bytes kept; npos removes the file
        int result;
        std::function<bool()> readsNothing; // the damaged file's accessor gives an empty result
    };
    const size_t kMissing = std::string::npos;
    auto name1 = [] { return *CardNameFromIndex(1) == 0; };
    auto desc1 = [] { return *CardDescription(1) == 0; };
    auto dialog0 = [] { return *DialogText(0) == 0; };
    auto sort = [] { return CardSortKey(1115) == 0; };
    const Case cases[] = {
        {"CARD_NameENG", kMissing, 1, name1},
        {"CARD_NameENG", 1116 * 64 - 1, CardDb::kLoadShort, name1},
        {"CARD_IndxENG", 1116 * 4 - 2, CardDb::kLoadShort, desc1},
        {"CARD_DescENG", 0, CardDb::kLoadShort, desc1},
        {"CARD_SortENG", 10, CardDb::kLoadShort, sort},
        {"DLG_TextENG", 3, CardDb::kLoadShort, dialog0}, // cut inside a text: no terminating zero
    };
    CardDbContent c = RulesTestCards();
    c.dialog = {{0, "Hello there"}};
    for (const Case& k : cases) {
        SCOPED_TRACE(k.file);
        CardDbFiles all = WriteCardDbFiles(c, 1);
        std::string name = std::string("data/bin#/") + k.file + ".bin";
        if (k.keep == kMissing)
            all.erase(name);
        else
            all[name].resize(k.keep);
        MemoryCardFiles files(all);
        EXPECT_EQ(CardDb::Load(1), k.result);
        EXPECT_TRUE(k.readsNothing());
        EXPECT_STREQ(CardNameFromIndex(2), k.file == std::string("CARD_NameENG") ? "" : "Card 2")
            << "the other files stay loaded";
    }
}

TEST_F(CardDbTest, ShortSharedFilesReadAsNoCard)
{
    CardDbFiles all = WriteCardDbFiles(RulesTestCards(), 1);
    all["data/bin#/CARD_Prop.bin"].resize(100);
    all["data/bin#/CARD_ID.bin"].resize(100);
    all.erase("data/bin#/CARD_IntID.bin");
    MemoryCardFiles files(all);
    ASSERT_EQ(CardDb::Load(1), 0);
    EXPECT_EQ(CardProp(Cards::kMonster), 0u);
    EXPECT_EQ(CardIdFromIndex(Cards::kMonster), 0xFFFF);
    EXPECT_EQ(CardIndexFromId(1), 0);
}

TEST_F(CardDbTest, PropertyIndexIsMaskedAndBounded)
{
    EXPECT_EQ(CardProp(0x800 + Cards::kMonster), CardProp(Cards::kMonster)) << "an 11-bit index";
    EXPECT_EQ(CardProp(1116), 0u) << "indices beyond the file read as no card";
    EXPECT_EQ(CardProp(2047), 0u);
    EXPECT_EQ(CardTypeOf(2047), 0);
}

TEST_F(CardDbTest, DescriptionOffsetsOutsideTheFileReadAsEmpty)
{
    CardDbFiles all = WriteCardDbFiles(RulesTestCards(), 1);
    std::string& indx = all["data/bin#/CARD_IndxENG.bin"];
    indx[4 * 5 + 3] = '\x7f'; // card 5's offset far beyond the text file
    MemoryCardFiles files(all);
    ASSERT_EQ(CardDb::Load(1), 0);
    EXPECT_STREQ(CardDescription(5), "");
    EXPECT_STREQ(CardDescription(6), "Text of card 6");
}

TEST_F(CardDbTest, CheckFileOverByteSpans)
{
    std::vector<uint8_t> ids(kCardCount * 2, 0);
    EXPECT_EQ(CardDb::CheckFile(CardFile::Id, ids), 0);
    ids.pop_back();
    EXPECT_EQ(CardDb::CheckFile(CardFile::Id, ids), CardDb::kLoadShort);
    std::vector<uint8_t> text = {'a', 'b', 0};
    EXPECT_EQ(CardDb::CheckFile(CardFile::DlgText, text), 0);
    text.pop_back();
    EXPECT_EQ(CardDb::CheckFile(CardFile::DlgText, text), CardDb::kLoadShort);
    EXPECT_EQ(CardDb::CheckFile(CardFile::DlgIndx, {}), 0) << "no dialog texts at all is valid";
}

} // namespace
