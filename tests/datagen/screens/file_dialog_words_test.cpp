#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "app/language.h"
#include "datagen/data_folder.h"
#include "gfx/surface.h"
#include "screens/screen_content.h"
#include "support/base_folder_scope.h"
#include "support/surface_factory.h"
#include "support/temp_dir.h"
#include "ui/picture_list.h"

// A file dialog's buttons draw themselves only under the pointer; at rest the dialog's body
// shows them. So in every language the body must show, where each button stands, exactly the
// button's own resting picture: its word, not another language's or another button's.
namespace {

struct FileDialogLists {
    const char* frame;
    const char* action;
    const char* cancel;
};

const FileDialogLists kFileDialogs[] = {
    {"deck_c/import.txt", "deck_c/dlg_import_Ok_?.txt", "deck_c/dlg_import_Cancel_?.txt"},
    {"deck_c/export.txt", "deck_c/dlg_export_Ok_?.txt", "deck_c/dlg_export_Cancel_?.txt"},
    {"deck_c/replay_load.txt", "deck_c/dlg_replay_load_?.txt", "deck_c/dlg_replay_cancel_?.txt"},
    {"deck_c/replay_save.txt", "deck_c/dlg_replay_save_?.txt", "deck_c/dlg_replay_cancel_?.txt"},
};

constexpr char kDialogLetters[] = {'E', 'J', 'G', 'F', 'I', 'S'};

class FileDialogWords : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        dir_ = new TestSupport::TempDir;
        Datagen::CDataFolder folder(dir_->Path(), false);
        ScreenData::WriteDialogScreens(folder);
        ASSERT_EQ(folder.Error(), "");
    }
    static void TearDownTestSuite()
    {
        delete dir_;
        dir_ = nullptr;
    }
    ~FileDialogWords() override { SetPictureLetters(savedLetter_, savedFallback_); }

    static std::unique_ptr<CFolderPictureList> LoadList(const char* name)
    {
        auto list = std::make_unique<CFolderPictureList>();
        EXPECT_EQ(CResourceList::LoadFromData(*list, name), 0) << name;
        return list;
    }

    // Pixels of the button's resting picture that differ from the body where the button stands.
    static int32_t RestingMismatch(CFolderPictureList& frame, const char* buttonList)
    {
        const std::unique_ptr<CFolderPictureList> button = LoadList(buttonList);
        CSurface* body = frame.GetPicture(0);
        CSurface* rest = button->GetPicture(2);
        if (!body || !rest)
            return -1;
        const int32_t level = button->GetLevel(0);
        int32_t w = 0, h = 0;
        rest->GetSize(w, h);
        if (w <= 0 || h <= 0)
            return -1;
        int32_t differing = 0;
        for (int32_t y = 0; y < h; ++y)
            for (int32_t x = 0; x < w; ++x)
                if (rest->GetAlphaAt(x, y) != 0)
                    differing += (TestSupport::SurfacePixelAt(*rest, x, y) & 0xFFFFFF) !=
                                 (TestSupport::SurfacePixelAt(*body, level / 1000 + x, level % 1000 + y) & 0xFFFFFF);
        return differing;
    }

    static TestSupport::TempDir* dir_;
    TestSupport::HeadlessDisplayScope display_{kPixelXrgb32};
    TestSupport::BaseFolderScope base_{dir_->Path()};
    char savedLetter_ = GetLanguageLetter();
    char savedFallback_ = GetFallbackLetter();
};

TestSupport::TempDir* FileDialogWords::dir_ = nullptr;

TEST_F(FileDialogWords, TheBodyShowsEachButtonAsItRestsInEveryLanguage)
{
    for (const char letter : kDialogLetters) {
        SetPictureLetters(letter, kFallbackLetter);
        for (const FileDialogLists& dialog : kFileDialogs) {
            const std::unique_ptr<CFolderPictureList> frame = LoadList(dialog.frame);
            for (const char* button : {dialog.action, dialog.cancel})
                EXPECT_EQ(RestingMismatch(*frame, button), 0)
                    << dialog.frame << " with " << button << " in language '" << letter << "'";
        }
    }
}

} // namespace
