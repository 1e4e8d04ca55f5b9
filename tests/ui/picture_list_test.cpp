#include <gtest/gtest.h>

#include <cstdio>
#include <set>
#include <string>

#include "app/language.h"
#include "support/base_folder_scope.h"
#include "support/layout_writer.h"
#include "support/picture_folder_writer.h"
#include "support/surface_factory.h"
#include "support/temp_dir.h"
#include "ui/picture_list.h"

namespace {

using namespace TestSupport;

int32_t WidthOf(CSurface* surface)
{
    int32_t width = -1, height = -1;
    if (!surface)
        return -1;
    surface->GetSize(width, height);
    return width;
}

// A folder standing for the game's base directory, a headless display and German as the
// language, all put back afterwards.
class PictureListTest : public testing::Test {
protected:
    PictureListTest() : savedLetter_(GetLanguageLetter()), savedFallback_(GetFallbackLetter())
    {
        SetPictureLetters('G', 'e');
    }
    ~PictureListTest() override { SetPictureLetters(savedLetter_, savedFallback_); }

    std::string Root(const std::string& relative) const { return dir_.File(relative); }

    TempDir dir_;
    BaseFolderScope base_{dir_.Path()};
    HeadlessDisplayScope display_;
    char savedLetter_;
    char savedFallback_;
};

TEST_F(PictureListTest, FolderListLoadsTheLanguageFileThenTheFallback)
{
    LayoutFileWriter().Entry("german.bmp").Write(Root("data/J/duel/dialog/button_G.txt"));
    LayoutFileWriter().Entry("fallback.bmp").Entry("two.bmp").Write(Root("data/J/duel/dialog/button_e.txt"));
    WriteSolidPicture(Root("data/J/duel/dialog/german.bmp"), 3, 1, 0);
    WriteSolidPicture(Root("data/J/duel/dialog/fallback.bmp"), 5, 1, 0);

    CFolderPictureList list;
    ASSERT_EQ(CResourceList::LoadFromData(list, "duel/dialog/button_?.txt"), 0);
    EXPECT_EQ(list.GetCount(), 1);
    EXPECT_EQ(list.Folder(), "data/J/duel/dialog/");
    EXPECT_EQ(WidthOf(list.GetPicture(0)), 3);

    std::remove(Root("data/J/duel/dialog/button_G.txt").c_str());
    ASSERT_EQ(CResourceList::LoadFromData(list, "duel/dialog/button_?.txt"), 0);
    EXPECT_EQ(list.GetCount(), 2);
    EXPECT_EQ(WidthOf(list.GetPicture(0)), 5);

    // Neither letter: the list keeps its entries, the folder follows the path.
    EXPECT_EQ(CResourceList::LoadFromData(list, "duel/other/list_?.txt"), 1);
    EXPECT_EQ(list.GetCount(), 2);
    EXPECT_EQ(list.Folder(), "data/J/duel/other/");
    EXPECT_EQ(CResourceList::LoadFromData(list, "duel/missing.txt"), 1);
    EXPECT_EQ(list.Folder(), "data/J/duel/");
}

struct LetterCase {
    const char* what;
    const char* entry;           // the name in the layout file
    std::set<std::string> files; // written below the base folder, each its own width
    int32_t width;               // the width loaded, 0 for an empty surface
};

// Widths by file, so the loaded width names the file that was read.
int32_t WidthOfFile(const std::string& file)
{
    static const char* const kOrder[] = {"list/pic_G.bmp", "list/pic_e.bmp", "pic_?.bmp",     "list/plain.bmp",
                                         "plain.bmp",      "list/aGb?.bmp",  "list/aGbG.bmp", "list/aeb?.bmp"};
    for (int i = 0; i < 8; ++i)
        if (file == kOrder[i])
            return 10 + i;
    return 99;
}

class FolderEntryLetters : public PictureListTest, public testing::WithParamInterface<LetterCase> {};

TEST_P(FolderEntryLetters, TriesLanguageFallbackThenTheBareName)
{
    const LetterCase& c = GetParam();
    for (const std::string& file : c.files)
        WriteSolidPicture(Root(file), WidthOfFile(file), 1, 0x123456);
    LayoutFileWriter().Entry(c.entry).Write(Root("list/list.txt"));
    CFolderPictureList list;
    ASSERT_EQ(list.Load("list/list.txt"), 0);
    CSurface* picture = list.GetPicture(0);
    ASSERT_NE(picture, nullptr);
    int32_t width = 0, height = 0;
    picture->GetSize(width, height);
    EXPECT_EQ(width, c.width);
}

INSTANTIATE_TEST_SUITE_P(
    Table, FolderEntryLetters,
    testing::Values(LetterCase{"language_first", "pic_?.bmp", {"list/pic_G.bmp", "list/pic_e.bmp", "pic_?.bmp"}, 10},
                    LetterCase{"then_fallback", "pic_?.bmp", {"list/pic_e.bmp", "pic_?.bmp"}, 11},
                    LetterCase{"then_bare_name", "pic_?.bmp", {"pic_?.bmp"}, 12},
                    LetterCase{"none_gives_an_empty_surface", "pic_?.bmp", {}, 0},
                    LetterCase{"plain_in_folder", "plain.bmp", {"list/plain.bmp", "plain.bmp"}, 13},
                    LetterCase{"plain_bare", "plain.bmp", {"plain.bmp"}, 14},
                    LetterCase{"only_first_mark", "a?b?.bmp", {"list/aGbG.bmp", "list/aGb?.bmp"}, 15},
                    LetterCase{"only_first_mark_fallback", "a?b?.bmp", {"list/aeb?.bmp"}, 17}),
    [](const auto& info) { return std::string(info.param.what); });

TEST_F(PictureListTest, FailedPictureIsNotRetriedUntilReleased)
{
    LayoutFileWriter().Entry("late.bmp").Write(Root("list/list.txt"));
    CFolderPictureList list;
    ASSERT_EQ(list.Load("list/list.txt"), 0);
    CSurface* empty = list.GetPicture(0);
    ASSERT_NE(empty, nullptr);
    EXPECT_EQ(WidthOf(empty), 0);
    WriteSolidPicture(Root("list/late.bmp"), 6, 1, 0);
    EXPECT_EQ(list.GetPicture(0), empty);
    EXPECT_EQ(WidthOf(list.GetPicture(0)), 0);
    list.Release(0);
    EXPECT_EQ(WidthOf(list.GetPicture(0)), 6);
}

TEST_F(PictureListTest, PictureReleasedByAgeLoadsAgainAndGetPictureKeepsItYoung)
{
    WriteSolidPicture(Root("a.bmp"), 4, 1, 0);
    WriteSolidPicture(Root("b.bmp"), 5, 1, 0);
    const ResourceEntry table[] = {{"a.bmp", 0}, {"b.bmp", 0}, {nullptr, 0}};
    CPictureList list;
    list.SetEntries(table);
    EXPECT_EQ(WidthOf(list.GetPicture(0)), 4);
    EXPECT_EQ(WidthOf(list.GetPicture(1)), 5);
    for (int i = 0; i < 3; ++i)
        list.Tick();
    list.GetPicture(1);
    list.Tick();
    list.ReleaseAllIdle(2);
    // Entry 0 was released and reads the file anew; entry 1 was drawn lately and stays.
    WriteSolidPicture(Root("a.bmp"), 7, 1, 0);
    WriteSolidPicture(Root("b.bmp"), 8, 1, 0);
    EXPECT_EQ(WidthOf(list.GetPicture(0)), 7);
    EXPECT_EQ(WidthOf(list.GetPicture(1)), 5);
}

TEST_F(PictureListTest, ColourKeyAffectsOnlyPicturesLoadedAfterIt)
{
    WriteSolidPicture(Root("a.bmp"), 2, 1, 0xff00ff);
    WriteSolidPicture(Root("b.bmp"), 2, 1, 0xff00ff);
    const ResourceEntry table[] = {{"a.bmp", 0}, {"b.bmp", 0}, {nullptr, 0}};
    CPictureList list;
    list.SetEntries(table);
    CSurface* before = list.GetPicture(0);
    const uint32_t unkeyed = before->GetColorKey();
    list.SetColourKey(0x1f0, 0x180, 0x108); // the low byte of each counts: f0, 80, 08
    EXPECT_EQ(list.GetPicture(0)->GetColorKey(), unkeyed);
    EXPECT_EQ(list.GetPicture(1)->GetColorKey(), 0xF401u);
    EXPECT_NE(unkeyed, 0xF401u);
    list.Release(0);
    EXPECT_EQ(list.GetPicture(0)->GetColorKey(), 0xF401u);
}

TEST_F(PictureListTest, PicturesComeBackAfterADisplayChange)
{
    WriteSolidPicture(Root("list/pic_e.bmp"), 4, 3, 0x00ff00);
    LayoutFileWriter().Entry("pic_?.bmp").Write(Root("list/list.txt"));
    CFolderPictureList list;
    ASSERT_EQ(list.Load("list/list.txt"), 0);
    CSurface* picture = list.GetPicture(0);
    ASSERT_EQ(WidthOf(picture), 4);
    display_.SetFormat(kPixelXrgb32);
    CSurface::RestoreAll();
    EXPECT_EQ(list.GetPicture(0), picture);
    EXPECT_EQ(picture->Format(), kPixelXrgb32);
    EXPECT_EQ(WidthOf(picture), 4);
    EXPECT_EQ(SurfacePixelAt(*picture, 3, 2) & 0xffffff, 0x00ff00u);
}

class NextEntryHook : public CResourceAccessHook {
public:
    void OnAccess(int32_t* index) override { *index += 1; }
};

TEST_F(PictureListTest, IndicesOutsideTheListGiveNullAndTheHookIsCheckedToo)
{
    WriteSolidPicture(Root("a.bmp"), 4, 1, 0);
    WriteSolidPicture(Root("b.bmp"), 5, 1, 0);
    const ResourceEntry table[] = {{"a.bmp", 0}, {"b.bmp", 0}, {nullptr, 0}};
    CPictureList list;
    EXPECT_EQ(list.GetPicture(0), nullptr);
    list.SetEntries(table);
    EXPECT_EQ(list.GetPicture(-1), nullptr);
    EXPECT_EQ(list.GetPicture(2), nullptr);
    list.SetAccessHook(COwnerHolder<CResourceAccessHook>(new NextEntryHook, true));
    EXPECT_EQ(WidthOf(list.GetPicture(0)), 5);
    EXPECT_EQ(list.GetPicture(1), nullptr);
    EXPECT_NE(list.GetPicture(-1), nullptr);
}

TEST_F(PictureListTest, ReloadingTheListDropsItsPictures)
{
    WriteSolidPicture(Root("list/a.bmp"), 4, 1, 0);
    LayoutFileWriter().Entry("a.bmp").Write(Root("list/list.txt"));
    CFolderPictureList list;
    ASSERT_EQ(list.Load("list/list.txt"), 0);
    CSurface* first = list.GetPicture(0);
    ASSERT_NE(first, nullptr);
    ASSERT_TRUE(CSurface::LiveSurfaces().count(first));
    ASSERT_EQ(list.Load("list/list.txt"), 0);
    EXPECT_FALSE(CSurface::LiveSurfaces().count(first));
    EXPECT_EQ(WidthOf(list.GetPicture(0)), 4);
    list.ReleaseAllUpTo(0x7fffffff);
    EXPECT_TRUE(CSurface::LiveSurfaces().empty());
}

TEST_F(PictureListTest, NotReloadableFolderListKeepsItsFolder)
{
    LayoutFileWriter().Entry("a.bmp").Write(Root("one/list.txt"));
    LayoutFileWriter().Entry("b.bmp").Write(Root("two/list.txt"));
    CFolderPictureList list;
    list.SetReloadable(false);
    ASSERT_EQ(list.Load("one/list.txt"), 0);
    EXPECT_EQ(list.Load("two/list.txt"), 0);
    EXPECT_EQ(list.Folder(), "one/");
}

} // namespace
