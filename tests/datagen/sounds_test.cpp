// The generated voice folders and movie: every row of the sound tables decodes to its synthesis
// through the game's readers, the bank opens on each folder and plays every row, the pitch
// tells the rows apart, and the movie opens as it was written.
#include <gtest/gtest.h>

#include <filesystem>

#include "datagen/content.h"
#include "datagen/sounds.h"
#include "fs/path.h"
#include "platform/headless/headless_sound.h"
#include "sound/music_channel.h"
#include "sound/sound_bank.h"
#include "support/open_sound_bank.h"
#include "support/temp_dir.h"

namespace {

namespace fs = std::filesystem;

// The sounds area written alone into a temporary folder, which is the working and base folder
// for the test's length as the data folder is for the game and the check.
class GeneratedSounds : public ::testing::Test {
protected:
    GeneratedSounds() : folder_(dir_.Path(), false), oldWorking_(fs::current_path()), oldBase_(BaseDir::Get())
    {
        EXPECT_EQ(Datagen::WriteSounds(folder_, {}), 0) << folder_.Error();
        fs::current_path(dir_.Path());
        BaseDir::Set(dir_.Path() + "/");
    }
    ~GeneratedSounds() override
    {
        SoundBank::Shutdown();
        BaseDir::Set(oldBase_);
        fs::current_path(oldWorking_);
    }

    TestSupport::TempDir dir_;
    Datagen::CDataFolder folder_;
    fs::path oldWorking_;
    String oldBase_;
};

int SignChanges(const std::vector<int16_t>& samples)
{
    int n = 0;
    for (std::size_t i = 1; i < samples.size(); ++i)
        n += (samples[i - 1] < 0) != (samples[i] < 0);
    return n;
}

TEST_F(GeneratedSounds, EveryFileDecodesToItsSynthesisAndAChangedFileIsCaught)
{
    std::string error;
    EXPECT_EQ(Datagen::CheckSounds(error), 0) << error;
    EXPECT_TRUE(fs::exists("Voice/Dunri/Spanish/dummy.txt"));
    EXPECT_GT(fs::file_size("test.avi"), 0u);

    // A neighbour's sound in a file's place: same size and format, other pitch.
    fs::copy_file("Voice/Dunri/German/Internal/cursor.wav", "Voice/Dunri/German/Internal/decide.wav",
                  fs::copy_options::overwrite_existing);
    EXPECT_EQ(Datagen::CheckSounds(error), 2);
    EXPECT_NE(error.find("German/Internal/decide.wav"), std::string::npos) << error;
}

TEST_F(GeneratedSounds, AMovieCutShortIsCaught)
{
    const std::string whole = TestSupport::ReadFile("test.avi");
    TestSupport::WriteFile("test.avi", whole.substr(0, whole.size() / 2));
    std::string error;
    EXPECT_EQ(Datagen::CheckSounds(error), 2);
    EXPECT_NE(error.find("test.avi"), std::string::npos) << error;
}

TEST_F(GeneratedSounds, TheBankOpensOnEveryFolderAndPlaysEveryRow)
{
    for (const std::string& voice : Datagen::VoiceFolders()) {
        ASSERT_TRUE(TestSupport::OpenSoundBank(voice + "/")) << voice;
        Platform::CHeadlessSoundDevice* device = Platform::CHeadlessSoundDevice::Live();
        ASSERT_NE(device, nullptr);
        for (int row = 0; SoundBank::InternalSoundTable[row].name; ++row) {
            const SoundHandle handle = SoundBank::kInternalBase + row;
            EXPECT_GT(SoundBank::GetDurationMs(handle), 100) << voice << " row " << row;
            ASSERT_NE(SoundBank::Play(handle, 0), 0) << voice << " row " << row;
            EXPECT_FALSE(SoundBank::IsFinished(handle)) << voice << " row " << row;
        }
        device->ClearOutput();
        device->Render(device->OutputRate() / 30);
        int loud = 0;
        for (int16_t sample : device->Output())
            loud += sample > 1000 || sample < -1000;
        EXPECT_GT(loud, 0) << voice;
        for (int row = 1; SoundBank::StreamSoundTable[row].name; ++row) {
            const SoundHandle handle = SoundBank::kStreamBase + row;
            ASSERT_NE(SoundBank::Play(handle, 0), 0) << voice << " music " << row;
            for (int frame = 0; frame < 8 && SoundBank::CurrentMusicHandle() != handle; ++frame) {
                ASSERT_TRUE(SoundBank::Update());
                device->Render(device->OutputRate() / 30);
            }
            EXPECT_EQ(SoundBank::CurrentMusicHandle(), handle) << voice << " music " << row;
        }
        SoundBank::Shutdown();
    }
}

// An octave of rows apart the pitch doubles: effects step a quarter tone, voice lines (chirps
// of their own range) an eighth, music roots a semitone.
TEST(SynthesisedSounds, PitchTellsTheRow)
{
    struct Case {
        Datagen::SynthesisedSound low, high;
        const char* what;
    };
    const Case cases[] = {{Datagen::InternalSound(0), Datagen::InternalSound(24), "effects"},
                          {Datagen::InternalSound(40), Datagen::InternalSound(88), "voice lines"},
                          {Datagen::MusicPiece(1), Datagen::MusicPiece(13), "music"}};
    for (const Case& c : cases) {
        ASSERT_EQ(c.low.samples.size(), c.high.samples.size()) << c.what;
        const double ratio = static_cast<double>(SignChanges(c.high.samples)) / SignChanges(c.low.samples);
        EXPECT_NEAR(ratio, 2.0, 0.1) << c.what;
    }
}

} // namespace
