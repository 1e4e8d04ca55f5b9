#include "game/language.h"

#include <gtest/gtest.h>

#include <string>

#include "app/language.h"
#include "duel/rules/state/card_db.h"
#include "fs/path.h"
#include "support/base_folder_scope.h"
#include "support/card_db_writer.h"
#include "support/surface_factory.h"
#include "support/temp_dir.h"
#include "ui/text/rich_text_view.h"
#include "ui/text/text_factory.h"

namespace {

using TestSupport::CardDbContent;

// The card names of a language's files, so that a test sees which files were read.
CardDbContent ContentNamed(const std::string& prefix)
{
    CardDbContent content = CardDbContent::Default();
    for (size_t i = 0; i < content.names.size(); ++i)
        content.names[i] = prefix + " " + std::to_string(i);
    content.dialog[1] = prefix + " dialog";
    return content;
}

bool JapaneseFactoryInstalled()
{
    COwnerHolder<CLocalizedTextBox> box;
    MakeTextBox(box);
    return dynamic_cast<CSurfaceTextView*>(box.Get()) != nullptr;
}

int32_t LineLayoutFace()
{
    COwnerHolder<CTextLayout> layout;
    MakeLineLayout(layout);
    return layout->face;
}

// A game folder holding the card database of the languages a test writes; every setting
// SetLanguage touches is put back afterwards.
class SetLanguageTest : public ::testing::Test {
protected:
    ~SetLanguageTest() override
    {
        CardDb::Unload();
        SelectTextFactory(1);
        SetLanguageIndex(savedIndex_);
        SetPictureLetters(savedLetter_, savedFallback_);
        PathSetCodePage(savedCodePage_);
    }

    void WriteLanguage(int language)
    {
        const LanguageInfo* info = FindLanguage(language);
        TestSupport::WriteCardDbFolder(TestSupport::WriteCardDbFiles(ContentNamed(info->localeName), language),
                                       folder_.Path());
    }

    uint16_t savedIndex_ = GetLanguageIndex();
    char savedLetter_ = GetLanguageLetter();
    char savedFallback_ = GetFallbackLetter();
    unsigned savedCodePage_ = PathGetCodePage();
    TestSupport::TempDir folder_;
    TestSupport::BaseFolderScope base_{folder_.Path()};
    TestSupport::HeadlessDisplayScope display_{kPixelXrgb32};
};

struct LanguageCase {
    int index;
    char letter;
    const char* cardCode;
    bool japanese;
};

class SetLanguageCases : public SetLanguageTest, public ::testing::WithParamInterface<LanguageCase> {};

TEST_P(SetLanguageCases, SetsEverySettingOfTheLanguage)
{
    const LanguageCase c = GetParam();
    WriteLanguage(1);
    WriteLanguage(c.index);
    EXPECT_EQ(SetLanguage(c.index), 0);

    EXPECT_EQ(GetLanguageIndex(), c.index);
    EXPECT_EQ(IsJapaneseLanguage(), c.japanese);
    EXPECT_EQ(GetLanguageLetter(), c.letter);
    EXPECT_EQ(GetFallbackLetter(), 'e');
    EXPECT_EQ(FindLanguage(c.index)->codePage, c.japanese ? 932u : 1252u);
    // File names split on double-byte characters only in the Japanese code page.
    EXPECT_EQ(PathGetCodePage() == 932, c.japanese);
    EXPECT_EQ(PathIsLeadByte(0x81), c.japanese);
    EXPECT_EQ(JapaneseFactoryInstalled(), c.japanese);
    EXPECT_EQ(LineLayoutFace(), c.japanese ? 2 : 0);

    // The card and dialog texts come from this language's files, named by its code.
    EXPECT_EQ(CardDb::Language(), c.index);
    EXPECT_NE(CardDb::FileName(CardFile::Name, c.index).find(c.cardCode), String::npos);
    EXPECT_EQ(std::string(CardNameFromIndex(5)), std::string(FindLanguage(c.index)->localeName) + " 5");
    EXPECT_EQ(std::string(DialogText(1)), std::string(FindLanguage(c.index)->localeName) + " dialog");
}

INSTANTIATE_TEST_SUITE_P(Languages, SetLanguageCases,
                         ::testing::Values(LanguageCase{0, 'J', "JPN", true}, LanguageCase{1, 'E', "ENG", false},
                                           LanguageCase{2, 'G', "GER", false}, LanguageCase{3, 'F', "FRA", false},
                                           LanguageCase{4, 'I', "ITA", false}, LanguageCase{5, 'S', "SPA", false}));

TEST_F(SetLanguageTest, IndexOutsideTheTableChangesNothing)
{
    WriteLanguage(0);
    ASSERT_EQ(SetLanguage(0), 0);
    for (int index : {6, 7, -1, 65535}) {
        EXPECT_EQ(SetLanguage(index), kLanguageRefused) << index;
        EXPECT_EQ(GetLanguageIndex(), 0);
        EXPECT_EQ(GetLanguageLetter(), 'J');
        EXPECT_EQ(PathGetCodePage(), 932u);
        EXPECT_TRUE(JapaneseFactoryInstalled());
        EXPECT_EQ(CardDb::Language(), 0);
        EXPECT_EQ(std::string(CardNameFromIndex(5)), "Japanese 5");
    }
}

// Missing card files are reported, yet the language is in force, so that the game still
// speaks it where it has texts.
TEST_F(SetLanguageTest, MissingCardFilesAreReportedAndTheLanguageSetAnyway)
{
    WriteLanguage(1);
    const int result = SetLanguage(3);
    EXPECT_NE(result, 0);
    EXPECT_NE(result, kLanguageRefused);
    EXPECT_EQ(GetLanguageIndex(), 3);
    EXPECT_EQ(GetLanguageLetter(), 'F');
    EXPECT_EQ(CardDb::Language(), 3);
    EXPECT_STREQ(CardNameFromIndex(5), "");
}

// Each language file the game cannot use is named on standard error with its path, missing or
// cut short; the files that loaded are not named.
TEST_F(SetLanguageTest, EachUnusableCardFileIsNamed)
{
    struct Case {
        CardFile file;
        bool cutShort;
    };
    const Case cases[] = {{CardFile::Name, false},    {CardFile::Name, true},   {CardFile::Indx, false},
                          {CardFile::Desc, false},    {CardFile::Sort, false},  {CardFile::DlgIndx, false},
                          {CardFile::DlgText, false}, {CardFile::DlgText, true}};
    for (const Case& c : cases) {
        const TestSupport::TempDir folder; // a path of its own: each file is named once a run
        const TestSupport::BaseFolderScope base{folder.Path()};
        SCOPED_TRACE(CardDb::FileName(c.file, 1) + (c.cutShort ? " cut short" : " missing"));
        TestSupport::CardDbFiles files = TestSupport::WriteCardDbFiles(ContentNamed("English"), 1);
        if (c.cutShort)
            files[CardDb::FileName(c.file, 1)].resize(8);
        else
            files.erase(CardDb::FileName(c.file, 1));
        TestSupport::WriteCardDbFolder(files, folder.Path());
        testing::internal::CaptureStderr();
        EXPECT_NE(SetLanguage(1), 0);
        const std::string output = testing::internal::GetCapturedStderr();
        for (int f = 0; f < kLanguageFileCount; ++f) {
            const String name = CardDb::FileName(static_cast<CardFile>(f), 1);
            EXPECT_EQ(output.find(PathToNative(PathMakeAbsolute(name))) != std::string::npos,
                      static_cast<CardFile>(f) == c.file)
                << name << " in: " << output;
        }
    }
    const TestSupport::TempDir whole;
    const TestSupport::BaseFolderScope base{whole.Path()};
    TestSupport::WriteCardDbFolder(TestSupport::WriteCardDbFiles(ContentNamed("English"), 1), whole.Path());
    testing::internal::CaptureStderr();
    EXPECT_EQ(SetLanguage(1), 0);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
}

} // namespace
