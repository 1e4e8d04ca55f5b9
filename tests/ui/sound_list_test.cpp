#include "ui/sound_list.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/base_folder_scope.h"
#include "support/sound_writers.h"
#include "support/temp_dir.h"

namespace {

// A base folder holding a one-second tone.
class SoundListTest : public ::testing::Test {
protected:
    SoundListTest()
    {
        TestSupport::WriteFile(dir_.File("tone.wav"), TestSupport::ToneWave(16, 1, 22050, 1000, 0.5, 22050));
    }

    TestSupport::TempDir dir_;
    TestSupport::BaseFolderScope base_{dir_.Path()};
};

// Sends every access to the entry after the one asked for.
struct NextSoundHook final : CResourceAccessHook {
    void OnAccess(int32_t* index) override { ++*index; }
};

// The sound list loads a sound by its entry name at first use and keeps it; a load that has
// just failed answers null once, then the unloaded sound; the access hook is never asked.
TEST_F(SoundListTest, LoadsOnFirstUseAndAnswersAFailedLoadOnce)
{
    const ResourceEntry table[] = {{"tone.wav", 0}, {"missing.wav", 0}, {nullptr, 0}};
    CSoundList list;
    EXPECT_EQ(list.Get(0), nullptr) << "no entries yet";
    list.SetEntries(table);
    list.SetAccessHook(COwnerHolder<CResourceAccessHook>(new NextSoundHook, true));
    CSound* tone = list.Get(0);
    ASSERT_NE(tone, nullptr);
    EXPECT_EQ(tone->Play(), 0);
    EXPECT_EQ(list.Get(0), tone) << "the loaded sound is kept, and the hook is not asked";
    EXPECT_EQ(list.Get(1), nullptr) << "the load has just failed";
    EXPECT_NE(list.Get(1), nullptr) << "then the unloaded sound";
    EXPECT_EQ(list.Get(2), nullptr);
    EXPECT_EQ(list.Get(-1), nullptr);
    list.Release(0);
    CSound* again = list.Get(0);
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->Play(), 0) << "a released entry loads anew";
}

// The sound bank's rows: one per path, kept although the caller's paths go, loaded when asked,
// and released together.
TEST_F(SoundListTest, BankRowsFollowThePathsTheyWereGiven)
{
    const std::unique_ptr<CSoundRows> rows = CSoundListRows::Make();
    {
        const std::vector<std::string> paths = {"missing.wav", "tone.wav"};
        rows->SetRows(paths, 16);
    }
    EXPECT_NE(rows->LoadRow(0), 0) << "a missing file";
    EXPECT_EQ(rows->LoadRow(1), 0);
    CSound* tone = rows->Row(1);
    ASSERT_NE(tone, nullptr);
    EXPECT_EQ(tone->Play(), 0);
    EXPECT_EQ(rows->Row(2), nullptr) << "past the rows";
    rows->ReleaseRows();
    CSound* again = rows->Row(1);
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->Play(), 0) << "a released row loads anew";
}

} // namespace
