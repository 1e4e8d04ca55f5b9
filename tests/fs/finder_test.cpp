#include "fs/file_finder.h"

#include "fs_fixture.h"

#include <algorithm>

namespace {

TEST(WildcardMatch, Table)
{
    struct Case {
        const char* a;
        const char* b;
        bool match;
    };
    const Case cases[] = {
        {"abc", "A?C", true},   {"ab", "ab?", false},   {"x", "*", true},         {"", "*", true},
        {"", "", true},         {"", "?", false},       {"A.VDC", "*.vdc", true}, {"b.vdr", "*.vdc", false},
        {"deck", "*.*", false}, {"a.b.c", "*.c", true}, {"abc", "a*c", true},     {"ac", "a*c", true},
        {"ab", "a*c", false},   {"*", "*", true},       {"a*", "ab", true},       {"duel\\a.txt", "*.TXT", true},
        {"aXbXc", "*b*", true}, {"abc", "abcd", false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(WildcardMatch(c.a, c.b), c.match) << c.a << " / " << c.b;
        EXPECT_EQ(WildcardMatch(c.b, c.a), c.match) << "symmetric: " << c.b << " / " << c.a;
    }
}

TEST(WildcardMatch, ManyStarsOnBothSidesStayFast)
{
    std::string stars, starsToo;
    for (int i = 0; i < 40; ++i) {
        stars += "a*";
        starsToo += "*a";
    }
    EXPECT_FALSE(WildcardMatch(stars + "b", std::string(200, 'a') + "c"));
    EXPECT_FALSE(WildcardMatch(stars + "b", starsToo + "c"));
    EXPECT_TRUE(WildcardMatch(stars + "b", std::string(200, 'a') + "b"));
}

TEST(UnscramblePackName, SwapsHalvesUpToTheZero)
{
    char name[] = {'\x16', '\x37', '\x00', '\x41'};
    UnscramblePackName(name);
    EXPECT_EQ(name[0], 'a');
    EXPECT_EQ(name[1], 's');
    EXPECT_EQ(name[3], '\x41');
}

class Finder : public GameFolder {
protected:
    Finder()
    {
        Put("decks/A.VDC", "");
        Put("decks/b.vdr", "");
        Put("decks/sub/c.vdc", "");
        PutPack("decks/cards.dat", {{"x.vdc", "member"}, {"z.vdc", "member"}, {"more/y.vdc", ""}, {"n.txt", ""}});
        Put("decks/cards/x.vdc", "plain");
        root_ = PathMakeAbsolute("decks");
    }

    std::vector<std::string> List(CFileFinder& finder, bool withFolderFlag = false)
    {
        std::vector<std::string> names;
        String name;
        while (finder.Next(name) == 0) {
            EXPECT_EQ(name.rfind(root_ + "\\", 0), 0u) << name;
            name = name.substr(root_.size() + 1);
            if (withFolderFlag && finder.LastIsFolder())
                name += " <dir>";
            names.push_back(name);
        }
        EXPECT_EQ(finder.Next(name), 1) << "stays over";
        std::sort(names.begin(), names.end());
        return names;
    }

    String root_;
};

TEST_F(Finder, ListsMatchingFilesWithAndWithoutRecursion)
{
    CFileFinder finder;
    finder.SetFolder(root_ + "\\");
    finder.SetPattern("*.vdc");
    finder.SetRecurse(false);
    EXPECT_EQ(List(finder), (std::vector<std::string>{"A.VDC"}));
    finder.SetRecurse(true);
    finder.SetPattern("*.vdc");
    EXPECT_EQ(List(finder), (std::vector<std::string>{"A.VDC", "cards\\x.vdc", "sub\\c.vdc"}));
}

TEST_F(Finder, ReportsFoldersAsEntriesWhenAsked)
{
    CFileFinder finder;
    finder.SetFolder(root_);
    finder.SetPattern("*");
    finder.SetListFolders(true);
    EXPECT_EQ(List(finder, true), (std::vector<std::string>{". <dir>", ".. <dir>", "A.VDC", "b.vdr", "cards <dir>",
                                                            "cards.dat", "sub <dir>"}));
}

TEST_F(Finder, PackMembersAppearUnderTheirPackWhenSwitchedOn)
{
    CFileFinder finder;
    finder.SetFolder(root_);
    finder.SetPattern("*.vdc");
    finder.SetListPacks(true);
    // x.vdc exists as a plain file too: it is listed once, from the folder.
    EXPECT_EQ(List(finder),
              (std::vector<std::string>{"A.VDC", "cards\\more\\y.vdc", "cards\\x.vdc", "cards\\z.vdc", "sub\\c.vdc"}));
    finder.SetPattern("*.dat");
    EXPECT_EQ(List(finder), (std::vector<std::string>{}));
    finder.SetListPacks(false);
    finder.SetPattern("*.dat");
    EXPECT_EQ(List(finder), (std::vector<std::string>{"cards.dat"}));
}

TEST_F(Finder, ALyingPackCountEndsWithTheFile)
{
    std::string image = TestSupport::PackImage({{"x.vdc", ""}});
    TestSupport::PutLe32(image, 8, 0x7FFFFFFF);
    Put("decks/liar.dat", image);
    CFileFinder finder;
    finder.SetFolder(root_);
    finder.SetPattern("liar*");
    finder.SetListPacks(true);
    EXPECT_EQ(List(finder), (std::vector<std::string>{"liar.dat"}));
}

// A folder's files after a pack are still listed, and a ".dat" file without the pack's magic
// is a plain file, not a pack of no members.
TEST_F(Finder, TheSearchGoesOnPastPacksAndTakesOtherDatFilesAsFiles)
{
    std::vector<std::string> expected;
    for (int i = 0; i < 12; ++i) {
        const std::string name = "f" + std::to_string(10 + i) + ".vdc";
        Put("many/" + name, "");
        expected.push_back(name);
    }
    PutPack("many/p.dat", {{"m.vdc", "member"}});
    expected.push_back("p\\m.vdc");
    std::sort(expected.begin(), expected.end());
    Put("many/bad.dat", std::string("NOTAPACK") + std::string(8, '\0'));
    CFileFinder finder;
    finder.SetFolder(PathMakeAbsolute("many"));
    finder.SetListPacks(true);
    finder.SetPattern("*.vdc");
    std::vector<std::string> names;
    String name;
    while (finder.Next(name) == 0)
        names.push_back(name.substr(name.rfind("many\\") + 5));
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, expected);
    finder.SetPattern("*.dat");
    names.clear();
    while (finder.Next(name) == 0)
        names.push_back(name.substr(name.rfind("\\") + 1));
    EXPECT_EQ(names, std::vector<std::string>{"bad.dat"});
}

TEST_F(Finder, FileExists)
{
    EXPECT_TRUE(CFileFinder::FileExists(root_ + "\\A.VDC"));
    EXPECT_TRUE(CFileFinder::FileExists(root_ + "\\a.vdc"));
    EXPECT_FALSE(CFileFinder::FileExists(root_ + "\\sub"));
    EXPECT_FALSE(CFileFinder::FileExists(root_ + "\\cards\\z.vdc"));
}

} // namespace
