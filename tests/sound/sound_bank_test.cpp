#include "stream_fixture.h"

#include <algorithm>

#include "sound/music_channel.h"
#include "sound/sound.h"
#include "sound/sound_bank.h"
#include "support/sound_rows_stand_in.h"

namespace {

using namespace SoundTest;
using TestSupport::VoiceFolderSpec;

constexpr SoundHandle kCursor = 0x10000000;
constexpr SoundHandle kDecide = 0x10000001;
constexpr SoundHandle kMenu = 0x20000001;
constexpr SoundHandle kDuel2 = 0x20000004;
constexpr SoundHandle kDuel3 = 0x20000005;
constexpr SoundHandle kRed = 0x20000000 + 11;

// ------------------------------------------------------------------ the tables as data

TEST(SoundBankTables, InternalRows)
{
    using SoundBank::InternalSoundTable;
    const std::map<std::string, uint32_t> quieter = {
        {"cursor.wav", 122},      {"decide.wav", 116},       {"start.wav", 126},
        {"turn_change.wav", 123}, {"attack.wav", 125},       {"card_attacked_brake.wav", 123},
        {"ikenie.wav", 123},      {"magic_active.wav", 122}, {"reborn.wav", 124},
        {"card_move.wav", 125},   {"battle_turn.wav", 124},  {"scene_change.wav", 124},
        {"chain.wav", 125},       {"fusion1.wav", 125},      {"ignore.wav", 125}};
    for (int row = 0; row < 110; ++row) {
        const SoundBank::SoundTableRow& r = InternalSoundTable[row];
        ASSERT_NE(r.name, nullptr) << row;
        EXPECT_EQ(r.name, TestSupport::InternalName(row)) << row;
        EXPECT_EQ(r.loop, 0u);
        EXPECT_EQ(r.group, SoundBank::kGroupEffects);
        const auto q = quieter.find(r.name);
        const uint32_t volume = row >= 37 ? 123 : q != quieter.end() ? q->second : 127;
        EXPECT_EQ(r.volume, volume) << r.name;
    }
    EXPECT_EQ(InternalSoundTable[110].name, nullptr);
    EXPECT_STREQ(InternalSoundTable[37].name, "Dunri_01.wav");
    EXPECT_STREQ(InternalSoundTable[108].name, "Dunri_72.wav");
    EXPECT_STREQ(InternalSoundTable[109].name, "Dunri_74.wav");
}

TEST(SoundBankTables, StreamRowsAndCurve)
{
    struct Row {
        const char* name;
        uint32_t loop;
        uint32_t volume;
    };
    const Row rows[] = {{"_Dummy.wav", 0, 127},  {"m_menu.wav", 1, 127},  {"m_jyank.wav", 1, 127},
                        {"m_kaban.wav", 1, 122}, {"m_duel2.wav", 1, 127}, {"m_duel3.wav", 1, 125},
                        {"m_duel1.wav", 1, 124}, {"m_yuri.wav", 1, 127},  {"m_furi.wav", 1, 125},
                        {"m_win.wav", 0, 127},   {"m_lose.wav", 0, 127},  {"m_red.wav", 0, 127},
                        {"m_sum.wav", 0, 127},   {"m_get.wav", 0, 127}};
    for (int i = 0; i < 14; ++i) {
        EXPECT_STREQ(SoundBank::StreamSoundTable[i].name, rows[i].name);
        EXPECT_EQ(SoundBank::StreamSoundTable[i].loop, rows[i].loop) << i;
        EXPECT_EQ(SoundBank::StreamSoundTable[i].volume, rows[i].volume) << i;
        EXPECT_EQ(SoundBank::StreamSoundTable[i].group, SoundBank::kGroupMusic);
    }
    EXPECT_EQ(SoundBank::StreamSoundTable[14].name, nullptr);
    const std::vector<int32_t> curve(SoundBank::VolumeCurve, SoundBank::VolumeCurve + 16);
    EXPECT_EQ(curve, (std::vector<int32_t>{0, 35, 65, 85, 95, 104, 107, 110, 113, 115, 117, 119, 121, 123, 125, 127}));
}

TEST(SoundBankTables, VolumeToHundredthsDb)
{
    const std::pair<int32_t, int32_t> cases[] = {{127, 0}, {0, -10000}, {123, -315}, {64, -4961},
                                                 {128, 0}, {-1, 0},     {1, -9922}};
    for (const auto& [level, db] : cases)
        EXPECT_EQ(SoundBank::VolumeToHundredthsDb(level), db) << level;
}

// ------------------------------------------------------------------ the bank on a voice folder

class SoundBankTest : public HeadlessSound {
protected:
    SoundBankTest() { SoundBank::SetRowsMaker(&TestSupport::CSoundRowsStandIn::Make); }
    ~SoundBankTest() override { SoundBank::Shutdown(); }

    bool Open(VoiceFolderSpec spec = {})
    {
        for (const char* name : {"m_menu.wav", "m_duel2.wav", "m_duel3.wav"})
            if (!spec.streamFiles.count(name))
                spec.streamFiles[name] = TestSupport::RampWave(kRate, 2 * kRate);
        if (!spec.streamFiles.count("m_win.wav"))
            spec.streamFiles["m_win.wav"] = TestSupport::RampWave(kRate, kRate / 2);
        TestSupport::WriteVoiceFolder(dir_.Path(), spec);
        return SoundBank::Init((dir_.Path() + "/").c_str());
    }
    // One frame of the game: the bank's update, then 33 ms of sound.
    static void Frame()
    {
        ASSERT_TRUE(SoundBank::Update());
        Platform::CHeadlessSoundDevice::Live()->Render(kRate / 30);
        if (CMusicChannel* music = SoundBank::CurrentMusic(); music && music->Stream().IsPlaying())
            WaitForLooks(music->Stream());
    }
    static void Frames(int n)
    {
        for (int i = 0; i < n; ++i)
            Frame();
    }
    TestSupport::TempDir dir_;
};

TEST_F(SoundBankTest, HandlesAndDurations)
{
    ASSERT_TRUE(Open());
    EXPECT_FALSE(SoundBank::Init(dir_.Path().c_str())) << "already open";
    EXPECT_EQ(SoundBank::GetDurationMs(kCursor), 10);
    EXPECT_EQ(SoundBank::GetDurationMs(kCursor + 109), 1100);
    EXPECT_EQ(SoundBank::GetDurationMs(kCursor + 110), 0) << "past the table";
    EXPECT_EQ(SoundBank::GetDurationMs(kMenu), -1);
    // Only the low 12 bits name an internal row.
    EXPECT_EQ(SoundBank::GetDurationMs(0x1ABC0001), 20);
    EXPECT_TRUE(SoundBank::IsFinished(kCursor));
    EXPECT_FALSE(SoundBank::IsFinished(kCursor + 110));
    EXPECT_FALSE(SoundBank::IsFinished(0x20000000 + 14));
    EXPECT_FALSE(SoundBank::IsFinished(0x30000000));
    EXPECT_EQ(SoundBank::Play(0x30000000, 0), 0);
    EXPECT_TRUE(SoundBank::Shutdown());
    EXPECT_TRUE(SoundBank::IsFinished(0x30000000));
    EXPECT_TRUE(SoundBank::IsFinished(kCursor + 110));
    EXPECT_EQ(SoundBank::GetDurationMs(kCursor), -1);
    EXPECT_EQ(SoundBank::Play(kCursor, 0), 0);
    EXPECT_FALSE(SoundBank::Update());
    EXPECT_FALSE(SoundBank::Init(nullptr));
}

// Without rows for its effects the bank does not open, and answers as a closed one.
TEST_F(SoundBankTest, WithoutRowsTheBankStaysShut)
{
    SoundBank::SetRowsMaker(nullptr);
    EXPECT_FALSE(Open());
    EXPECT_FALSE(SoundBank::IsOpen());
    EXPECT_EQ(SoundBank::Play(kCursor, 0), 0);
    SoundBank::SetRowsMaker(&TestSupport::CSoundRowsStandIn::Make);
    EXPECT_TRUE(SoundBank::Init((dir_.Path() + "/").c_str()));
}

// The same effect asked on consecutive frames plays once; from the fifth frame on it starts
// over from its beginning.
TEST_F(SoundBankTest, RestartGuard)
{
    ASSERT_TRUE(Open());
    const SoundHandle voice = kCursor + 100; // a second-long line
    EXPECT_NE(SoundBank::Play(voice, 0), 0);
    for (int frame = 1; frame <= 4; ++frame) {
        Frame();
        EXPECT_EQ(SoundBank::Play(voice, 0), 0) << frame;
    }
    Frame();
    EXPECT_FALSE(SoundBank::IsFinished(voice));
    EXPECT_GT(SoundBank::InternalSound(100)->GetPosition(), 100);
    EXPECT_NE(SoundBank::Play(voice, 0), 0);
    EXPECT_LT(SoundBank::InternalSound(100)->GetPosition(), 5) << "from its beginning";
}

// Fades count frames: at least 5, stopping on the update after the last; a shorter running
// fade is kept.
TEST_F(SoundBankTest, EffectFades)
{
    struct Case {
        std::vector<int> fades;
        int stopsOnUpdate;
    };
    const Case cases[] = {{{0}, 6}, {{3}, 6}, {{10}, 11}, {{10, 3}, 6}, {{3, 20}, 6}};
    for (const Case& c : cases) {
        ASSERT_TRUE(Open());
        const SoundHandle voice = kCursor + 108;
        ASSERT_NE(SoundBank::Play(voice, 0), 0);
        for (int n : c.fades)
            SoundBank::FadeOutEffects(n);
        int stopped = 0;
        for (int update = 1; update <= 12 && !stopped; ++update) {
            Frame();
            if (SoundBank::IsFinished(voice))
                stopped = update;
        }
        EXPECT_EQ(stopped, c.stopsOnUpdate) << c.fades.size() << " fades, first " << c.fades[0];
        SoundBank::Shutdown();
    }
}

// An effect asked for again while it fades out starts over at its full volume, unless the
// fade is in its last five frames: then the request is dropped and the fade runs out.
TEST_F(SoundBankTest, AnEffectAskedForDuringItsFadeOut)
{
    const SoundHandle voice = kCursor + 109; // 1.1 s, longer than the fade
    constexpr int kFade = 20;                // stops on update 21
    ASSERT_TRUE(Open());
    for (const int updates : {5, 14, 15, 16, 17, 20}) {
        const int framesLeft = kFade + 1 - updates;
        SCOPED_TRACE(testing::Message() << framesLeft << " frames of the fade left");
        Frames(6); // past the restart guard of the case before
        ASSERT_NE(SoundBank::Play(voice, 0), 0);
        const int32_t full = SoundBank::InternalSound(109)->GetVolume();
        SoundBank::FadeOutEffects(kFade);
        Frames(updates);
        ASSERT_FALSE(SoundBank::IsFinished(voice));
        const bool restarts = framesLeft > 5;
        EXPECT_EQ(SoundBank::Play(voice, 0) != 0, restarts);
        if (restarts)
            EXPECT_EQ(SoundBank::InternalSound(109)->GetVolume(), full);
        int stopped = 0;
        for (int update = 1; update <= 30 && !stopped; ++update) {
            Frame();
            if (SoundBank::IsFinished(voice))
                stopped = update;
        }
        if (restarts)
            EXPECT_EQ(stopped, 0) << "the fade is over";
        else
            EXPECT_EQ(stopped, framesLeft) << "the fade runs out";
    }
}

TEST_F(SoundBankTest, MusicFadeStopsOnTheSixthUpdate)
{
    for (int n : {0, 3}) {
        ASSERT_TRUE(Open());
        ASSERT_NE(SoundBank::Play(kMenu, 0), 0);
        Frame();
        ASSERT_EQ(SoundBank::CurrentMusicHandle(), kMenu);
        ASSERT_TRUE(SoundBank::CurrentMusic()->IsPlaying());
        SoundBank::FadeOutMusic(n);
        for (int update = 1; update <= 5; ++update) {
            Frame();
            EXPECT_NE(SoundBank::CurrentMusic(), nullptr) << n << " update " << update;
        }
        Frame();
        EXPECT_EQ(SoundBank::CurrentMusic(), nullptr) << n;
        EXPECT_TRUE(SoundBank::IsFinished(kMenu));
        SoundBank::Shutdown();
    }
}

// A fade lowers the music by one equal step each update: over n updates by 5000 more than
// the volume it started from, so that it is silent when it stops.
TEST_F(SoundBankTest, AFadeLowersTheVolumeInEqualSteps)
{
    ASSERT_TRUE(Open());
    ASSERT_NE(SoundBank::Play(kMenu, 0), 0);
    Frame();
    ASSERT_NE(SoundBank::CurrentMusic(), nullptr);
    const int32_t start = SoundBank::CurrentMusic()->GetVolume();
    constexpr int kFrames = 10;
    SoundBank::FadeOutMusic(kFrames);
    const int32_t step = (-start - 5000) / kFrames;
    ASSERT_LT(step, 0);
    for (int update = 1; update <= kFrames; ++update) {
        Frame();
        ASSERT_NE(SoundBank::CurrentMusic(), nullptr) << update;
        EXPECT_EQ(SoundBank::CurrentMusic()->GetVolume(), std::clamp(start + update * step, -10000, 0)) << update;
    }
    SoundBank::Shutdown();
}

// Two switches during one fade: only the later piece starts. Asking for the piece that is
// fading out does not bring it back.
TEST_F(SoundBankTest, MusicSwitches)
{
    ASSERT_TRUE(Open());
    ASSERT_NE(SoundBank::Play(kMenu, 0), 0);
    Frame();
    EXPECT_NE(SoundBank::Play(kDuel2, 5), 0);
    EXPECT_NE(SoundBank::Play(kDuel3, 5), 0);
    EXPECT_NE(SoundBank::Play(kMenu, 5), 0);
    EXPECT_EQ(SoundBank::PendingMusicHandle(), kDuel3);
    EXPECT_FALSE(SoundBank::IsFinished(kDuel3)) << "pending";
    EXPECT_TRUE(SoundBank::IsFinished(kDuel2));
    Frames(7);
    EXPECT_EQ(SoundBank::CurrentMusicHandle(), kDuel3);
    EXPECT_EQ(SoundBank::PendingMusicHandle(), 0u);
    // The same piece again while it plays changes nothing.
    EXPECT_NE(SoundBank::Play(kDuel3, 5), 0);
    EXPECT_EQ(SoundBank::PendingMusicHandle(), 0u);
    EXPECT_EQ(SoundBank::Play(0x20000000 + 14, 5), 0);
}

// A piece without its file stays silent; the others play.
TEST_F(SoundBankTest, MissingMusicFile)
{
    ASSERT_TRUE(Open());
    ASSERT_NE(SoundBank::Play(kRed, 0), 0);
    Frame();
    EXPECT_EQ(SoundBank::CurrentMusic(), nullptr);
    EXPECT_TRUE(SoundBank::IsFinished(kRed));
    ASSERT_NE(SoundBank::Play(kMenu, 0), 0);
    Frame();
    EXPECT_EQ(SoundBank::CurrentMusicHandle(), kMenu);
}

// A non-looping piece that ends by itself is released.
TEST_F(SoundBankTest, PieceThatEndsIsReleased)
{
    ASSERT_TRUE(Open());
    ASSERT_NE(SoundBank::Play(0x20000009, 0), 0); // m_win.wav, half a second, no loop
    Frame();
    ASSERT_EQ(SoundBank::CurrentMusicHandle(), 0x20000009u);
    for (int frame = 0; frame < 40 && SoundBank::CurrentMusic(); ++frame)
        Frame();
    EXPECT_EQ(SoundBank::CurrentMusic(), nullptr);
    EXPECT_TRUE(SoundBank::IsFinished(0x20000009));
}

// The master curve and the music level: effects and music through their own levels.
TEST_F(SoundBankTest, VolumeLevels)
{
    ASSERT_TRUE(Open());
    ASSERT_NE(SoundBank::Play(kMenu, 0), 0);
    Frame();
    ASSERT_NE(SoundBank::Play(kDecide, 0), 0);
    EXPECT_EQ(SoundBank::InternalSound(1)->GetVolume(), SoundBank::VolumeToHundredthsDb(116));
    EXPECT_EQ(SoundBank::CurrentMusic()->GetVolume(), 0);

    EXPECT_FALSE(SoundBank::SetVolumeLevel(16));
    EXPECT_FALSE(SoundBank::SetVolumeLevel(-1));
    EXPECT_TRUE(SoundBank::SetVolumeLevel(13)); // 123
    EXPECT_EQ(SoundBank::InternalSound(1)->GetVolume(), SoundBank::VolumeToHundredthsDb(123 * 116 / 127));
    EXPECT_EQ(SoundBank::CurrentMusic()->GetVolume(), SoundBank::VolumeToHundredthsDb(123));

    EXPECT_TRUE(SoundBank::SetMusicEnabled(false));
    EXPECT_EQ(SoundBank::CurrentMusic()->GetVolume(), -10000);
    EXPECT_EQ(SoundBank::InternalSound(1)->GetVolume(), SoundBank::VolumeToHundredthsDb(123 * 116 / 127));
    EXPECT_TRUE(SoundBank::SetMusicEnabled(true));
    EXPECT_EQ(SoundBank::CurrentMusic()->GetVolume(), SoundBank::VolumeToHundredthsDb(123));

    EXPECT_TRUE(SoundBank::SetVolumeLevel(0));
    EXPECT_EQ(SoundBank::InternalSound(1)->GetVolume(), -10000);
    EXPECT_EQ(SoundBank::CurrentMusic()->GetVolume(), -10000);

    // A row whose sound refuses its volume fails the call there: the rows after it keep their
    // old volume, and the music still follows its own master.
    SoundBank::InternalSound(5)->Release();
    EXPECT_FALSE(SoundBank::SetVolumeLevel(15));
    EXPECT_EQ(SoundBank::InternalSound(1)->GetVolume(), SoundBank::VolumeToHundredthsDb(116));
    EXPECT_EQ(SoundBank::InternalSound(6)->GetVolume(), -10000);
    EXPECT_EQ(SoundBank::CurrentMusic()->GetVolume(), 0);
}

// A damaged internal file fails Init, and the bank then answers as a closed one.
TEST_F(SoundBankTest, BadInternalFiles)
{
    struct Case {
        const char* what;
        std::string bytes;
        bool opens;
        int32_t duration;
    };
    using TestSupport::FmtBody;
    using TestSupport::RiffWave;
    const std::string pcm(400, '\0');
    const Case cases[] = {
        {"missing", "", false, 0},
        {"not RIFF", std::string("RIFX") + std::string(60, '\0'), false, 0},
        {"no data chunk", RiffWave({{"fmt ", FmtBody(1, 2, kRate, kRate * 4, 4, 16)}}), false, 0},
        {"data past the end", RiffWave({{"fmt ", FmtBody(1, 2, kRate, kRate * 4, 4, 16)}, {"data", pcm, 100000}}),
         false, 0},
        // Not playable either: the sound's own load refuses it before its length is read.
        {"zero byte rate", RiffWave({{"fmt ", FmtBody(1, 2, kRate, 0, 4, 16)}, {"data", pcm}}), false, 0},
    };
    for (const Case& c : cases) {
        VoiceFolderSpec spec;
        spec.internalFiles["dice.wav"] = c.bytes;
        TestSupport::TempDir dir;
        TestSupport::WriteVoiceFolder(dir.Path(), spec);
        EXPECT_EQ(SoundBank::Init(dir.Path().c_str()), c.opens) << c.what;
        if (c.opens)
            EXPECT_EQ(SoundBank::GetDurationMs(kCursor + 28), c.duration) << c.what;
        else {
            EXPECT_EQ(SoundBank::Play(kCursor, 0), 0) << c.what;
            EXPECT_TRUE(SoundBank::IsFinished(kCursor)) << c.what;
            EXPECT_EQ(SoundBank::GetDurationMs(kCursor), -1) << c.what;
        }
        SoundBank::Shutdown();
    }
}

// Every internal file is held whole: files that together decode to more than the bank's bound
// (two of 48 MB beside the others) do not open, however well each would load alone.
TEST_F(SoundBankTest, InternalFilesTogetherAreBounded)
{
    VoiceFolderSpec spec;
    const std::string large = TestSupport::PcmWave(16, 2, kRate, std::string(48u << 20, '\0'));
    spec.internalFiles["dice.wav"] = large;
    spec.internalFiles["coin.wav"] = large;
    TestSupport::TempDir dir;
    TestSupport::WriteVoiceFolder(dir.Path(), spec);
    EXPECT_FALSE(SoundBank::Init(dir.Path().c_str()));
    EXPECT_EQ(SoundBank::InternalSound(28), nullptr);
}

} // namespace
