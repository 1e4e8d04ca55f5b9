// A list or picture that cannot be opened is named once on standard error, with who asked for
// it; the lists behave as before (the file's load result, an empty picture).
#include <gtest/gtest.h>

#include <string>

#include "app/language.h"
#include "support/base_folder_scope.h"
#include "support/layout_writer.h"
#include "support/picture_folder_writer.h"
#include "support/surface_factory.h"
#include "support/temp_dir.h"
#include "ui/base/missing_files.h"
#include "ui/base/resource_list.h"
#include "ui/picture_list.h"

namespace {

using namespace TestSupport;

class MissingFilesTest : public testing::Test {
protected:
    MissingFilesTest() : savedLetter_(GetLanguageLetter()), savedFallback_(GetFallbackLetter())
    {
        SetPictureLetters('G', 'e');
    }
    ~MissingFilesTest() override { SetPictureLetters(savedLetter_, savedFallback_); }

    // What standard error received while `step` ran.
    template <class Step>
    static std::string ErrorOutput(Step step)
    {
        testing::internal::CaptureStderr();
        step();
        return testing::internal::GetCapturedStderr();
    }

    // A list that is not there, read ahead quietly: nothing is named then, and the file is
    // named when the screen asks for the list.
    static void ExpectNamedOnlyWhenAsked(const String& list, const std::string& file)
    {
        CFolderPictureList ahead;
        EXPECT_EQ(ErrorOutput([&] {
                      const MissingFiles::Quiet quiet;
                      EXPECT_EQ(CResourceList::LoadFromData(ahead, list), 1);
                  }),
                  "");
        CFolderPictureList asked;
        const std::string output = ErrorOutput([&] { EXPECT_EQ(CResourceList::LoadFromData(asked, list), 1); });
        EXPECT_NE(output.find(file), std::string::npos) << output;
    }

    TempDir dir_;
    BaseFolderScope base_{dir_.Path()};
    HeadlessDisplayScope display_;
    char savedLetter_;
    char savedFallback_;
};

TEST_F(MissingFilesTest, AMissingListIsNamedOnceWithItsScreen)
{
    CFolderPictureList list;
    const std::string first =
        ErrorOutput([&] { EXPECT_EQ(CResourceList::LoadFromData(list, "nowhere/menu_?.txt"), 1); });
    // The fallback letter's file is the one named: the language's own is optional.
    EXPECT_NE(first.find("data/J/nowhere/menu_e.txt"), std::string::npos) << first;
    EXPECT_NE(first.find("data/J/nowhere"), first.rfind("data/J/nowhere")) << "the screen's folder: " << first;
    EXPECT_EQ(first.find("menu_G.txt"), std::string::npos) << first;
    const std::string again =
        ErrorOutput([&] { EXPECT_EQ(CResourceList::LoadFromData(list, "nowhere/menu_?.txt"), 1); });
    EXPECT_EQ(again, "");
}

// Lists read ahead of a screen: one that is not there is not named then, and still is when the
// screen itself asks for it; one that is there loads as it would.
TEST_F(MissingFilesTest, AListReadAheadQuietlyIsNamedOnlyWhenTheScreenAsks)
{
    ExpectNamedOnlyWhenAsked("ahead/menu_?.txt", "data/J/ahead/menu_e.txt");

    LayoutFileWriter().Entry("here.bmp").Write(dir_.File("data/J/shelf/pictures_e.txt"));
    CFolderPictureList there;
    {
        const MissingFiles::Quiet quiet;
        ASSERT_EQ(CResourceList::LoadFromData(there, "shelf/pictures_?.txt"), 0);
    }
    EXPECT_EQ(there.GetCount(), 1);
}

// A list read ahead while the screen keeps its layout files is not looked for again when the
// screen asks for it, and is still named then.
TEST_F(MissingFilesTest, AListKeptAsNotThereIsNamedWhenTheScreenAsks)
{
    const LayoutFiles::Scope kept;
    ExpectNamedOnlyWhenAsked("kept/menu_?.txt", "data/J/kept/menu_e.txt");
}

TEST_F(MissingFilesTest, AMissingPictureIsNamedWithItsList)
{
    LayoutFileWriter().Entry("here.bmp").Entry("gone.bmp").Write(dir_.File("data/J/shelf/pictures_e.txt"));
    WriteSolidPicture(dir_.File("data/J/shelf/here.bmp"), 3, 1, 0);
    CFolderPictureList list;
    std::string output = ErrorOutput([&] {
        ASSERT_EQ(CResourceList::LoadFromData(list, "shelf/pictures_?.txt"), 0);
        EXPECT_NE(list.GetPicture(0), nullptr);
        EXPECT_NE(list.GetPicture(1), nullptr) << "an empty picture, as before";
    });
    EXPECT_NE(output.find("data/J/shelf/gone.bmp"), std::string::npos) << output;
    EXPECT_NE(output.find("data/J/shelf/pictures_e.txt"), std::string::npos) << output;
    EXPECT_EQ(output.find("here.bmp"), std::string::npos) << output;
    list.ReleaseAllUpTo(INT32_MAX);
    output = ErrorOutput([&] { list.GetPicture(1); });
    EXPECT_EQ(output, "") << "named once";
}

} // namespace
