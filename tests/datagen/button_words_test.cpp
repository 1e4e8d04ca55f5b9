// The duel's choices read as words: the dialogs' buttons say OK, YES and NO (in the tests' duel
// data set too), and the cursor shape of every action kind the duel offers names that action,
// read back from the written pictures through the game's own picture loader.
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <regex>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "datagen/data_folder.h"
#include "datagen/screens/duel_data_writer.h"
#include "datagen/screens/screen_content.h"
#include "datagen/screens/screen_picture.h"
#include "duel/rules/engine/action_choice.h"
#include "duel/rules/engine/duel_help.h"
#include "gfx/image32.h"
#include "support/base_folder_scope.h"
#include "support/demo_folder.h"
#include "support/temp_dir.h"

namespace {

using Pixels = std::set<std::pair<int32_t, int32_t>>;

// The white pixels of a loaded picture inside a box: where its words stand.
Pixels WhiteIn(const CImage32& picture, int32_t x0, int32_t y0, int32_t w, int32_t h)
{
    Pixels white;
    for (int32_t y = y0; y < y0 + h; ++y)
        for (int32_t x = x0; x < x0 + w; ++x)
            if ((picture.Impl()->PixelAt(x, y) & 0xFFFFFF) == 0xFFFFFF)
                white.insert({x, y});
    return white;
}

// The pixels of a word in the block font, as a picture of the same size shows them.
Pixels WordPixels(int32_t w, int32_t h, const std::function<void(ScreenData::ScreenPicture&)>& draw)
{
    ScreenData::ScreenPicture expected(w, h, 0x000000);
    draw(expected);
    Pixels white;
    for (int32_t y = 0; y < h; ++y)
        for (int32_t x = 0; x < w; ++x)
            if (expected.At(x, y) == 0xFFFFFF)
                white.insert({x, y});
    return white;
}

class ChoiceWordsTest : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        dir_ = new TestSupport::TempDir;
        Datagen::CDataFolder folder(dir_->Path(), false);
        ScreenData::WriteTitleScreens(folder, 1);
        ASSERT_EQ(folder.Error(), "");
    }
    static void TearDownTestSuite()
    {
        delete dir_;
        dir_ = nullptr;
    }

    static TestSupport::TempDir* dir_;
    TestSupport::BaseFolderScope base_{dir_->Path()};
};

TestSupport::TempDir* ChoiceWordsTest::dir_ = nullptr;

// The entry names of a layout file, in order (each line: name, then a tab and the level).
std::vector<std::string> ListEntries(const std::string& path)
{
    std::ifstream in(path);
    std::vector<std::string> names;
    for (std::string line; std::getline(in, line);)
        if (!line.empty())
            names.push_back(line.substr(0, line.find_first_of("\t\r")));
    return names;
}

// The pictures the duel's dialog buttons are drawn from, as the game finds them: through the
// button list (entries 4k + 1 to 4k + 3 of kind k), not by their names. In the whole generation
// and in the duel data set the tests play their duels on (bitmaps, its list under its own
// letter): the tests see the buttons a player sees.
TEST(DialogButtonWords, EveryStateTheListNamesSaysItsAnswer)
{
    TestSupport::TempDir testSet;
    ScreenData::DuelDataWriter(testSet.Path()).WriteDuelDialogs();
    const struct {
        std::string root;
        const char* list;
    } sets[] = {{TestSupport::DemoFolder(), "button_e.txt"}, {testSet.Path(), "button_E.txt"}};
    const char* const words[3] = {"OK", "YES", "NO"};
    for (const auto& set : sets) {
        SCOPED_TRACE(set.root);
        TestSupport::BaseFolderScope base(set.root);
        const std::vector<std::string> entries = ListEntries(set.root + "/data/J/duel/dialog/" + set.list);
        ASSERT_GE(entries.size(), 12u);
        for (std::size_t kind = 0; kind < 3; ++kind) {
            for (std::size_t state = 1; state <= 3; ++state) {
                const std::string name = "data/J/duel/dialog/" + entries[4 * kind + state];
                CImage32 picture;
                ASSERT_EQ(picture.Load(name, 0), 0) << name;
                int32_t w = 0, h = 0;
                picture.GetSize(w, h);
                ASSERT_GT(w, 8) << name;
                // Inside the light rim only the word is white.
                const Pixels expected = WordPixels(w, h, [&](ScreenData::ScreenPicture& p) {
                    p.CentredText(words[kind], w / 2, h / 2, 2, w - 8, 0xFFFFFF);
                });
                EXPECT_EQ(WhiteIn(picture, 3, 3, w - 6, h - 6), expected) << name << " should read " << words[kind];
            }
        }
    }
}

TEST_F(ChoiceWordsTest, EveryOfferedActionKindHasACursorThatNamesIt)
{
    struct Shape {
        int kind;
        const char* word;
    };
    const Shape shapes[] = {
        {kActionSummon, "SUMMON"},          {kActionFlipSummon, "FLIP"},  {kActionAttack, "ATTACK"},
        {kActionActivate, "ACTIVATE"},      {kActionSet, "SET"},          {kActionToDefence, "TO DEFENCE"},
        {kActionToAttack, "TO ATTACK"},     {kActionNextStep, "NEXT"},    {kActionSurrender, "SURRENDER"},
        {kActionProcedureSummon, "SUMMON"}, {kActionProcedureSet, "SET"},
    };
    for (const Shape& s : shapes) {
        // The duel shows kind k as cursor shape k + 1.
        const std::string name = "data/cursor/shape" + std::to_string(s.kind + 1) + ".vlm";
        CImage32 picture;
        ASSERT_EQ(picture.Load(name, 0), 0) << name;
        int32_t w = 0, h = 0;
        picture.GetSize(w, h);
        ASSERT_GT(w, ScreenData::ScreenPicture::TextWidth(s.word, 1)) << name;
        const Pixels expected =
            WordPixels(w, h, [&](ScreenData::ScreenPicture& p) { p.Text(s.word, 4, 3, 1, 0xFFFFFF); });
        // The label above and left of the arrow holds the word and nothing else in white.
        const int32_t labelWidth = ScreenData::ScreenPicture::TextWidth(s.word, 1) + 8;
        EXPECT_EQ(WhiteIn(picture, 1, 1, labelWidth - 2, 11), expected) << name << " should read " << s.word;
    }
}

// Every help topic the rules name pops up a bubble that says what is wrong: the generation's list
// holds one picture per topic of the generator's table, each showing its own topic's words in
// white, and no topic's words are a placeholder such as "HELP 2" or shared with another topic.
TEST(HelpBubbleWords, EveryTopicsBubbleShowsWordsOfItsOwn)
{
    const std::string& root = TestSupport::DemoFolder();
    TestSupport::BaseFolderScope base(root);
    ASSERT_GT(ScreenData::kHelpTopics, DuelHelp::kTopicLifeCost) << "the highest topic the rules name";
    std::vector<std::string> entries = ListEntries(root + "/data/J/duel/help/help.txt");
    std::erase_if(entries, [](const std::string& e) { return e.rfind("//", 0) == 0; }); // the comment line
    ASSERT_EQ(entries.size(), static_cast<std::size_t>(ScreenData::kHelpTopics));
    const std::regex placeholder("\\s*(HELP|TOPIC)?\\s*[0-9]*\\s*");
    std::set<std::string> words;
    for (int32_t t = 0; t < ScreenData::kHelpTopics; ++t) {
        const std::string word = ScreenData::HelpTopicWord(t);
        SCOPED_TRACE("topic " + std::to_string(t) + ": " + word);
        EXPECT_FALSE(std::regex_match(word, placeholder));
        EXPECT_TRUE(words.insert(word).second) << "the words of another topic";
        const std::string name = "data/J/duel/help/" + entries[static_cast<std::size_t>(t)];
        CImage32 picture;
        ASSERT_EQ(picture.Load(name, 0), 0) << name;
        int32_t w = 0, h = 0;
        picture.GetSize(w, h);
        ASSERT_GE(w, ScreenData::ScreenPicture::TextWidth(word, 2)) << name;
        const Pixels expected =
            WordPixels(w, h, [&](ScreenData::ScreenPicture& p) { p.CentredText(word, w / 2, h / 2, 2, w, 0xFFFFFF); });
        EXPECT_EQ(WhiteIn(picture, 0, 0, w, h), expected) << name << " should read " << word;
    }
}

} // namespace
