#include "app/app.h"
#include "app/thread_context.h"
#include "platform/headless/fake_clock.h"
#include "sound/error_trace.h"
#include "sound/sound.h"
#include "sound_fixture.h"
#include "support/headless_shell.h"
#include "support/temp_dir.h"

#include <algorithm>
#include <cstdint>
#include <filesystem>

using namespace SoundTest;
using Platform::CHeadlessSoundDevice;
using Platform::HeadlessSoundFaultsNow;

namespace {

// A temporary game folder as the base directory, with a one-second tone at 22050 Hz.
class SoundObject : public HeadlessSound {
protected:
    SoundObject()
    {
        BaseDir::Set(dir_.Path() + "/");
        Put("tone.wav", TestSupport::ToneWave(16, 1, 22050, 1000, 0.5, 22050));
    }
    void Put(const std::string& name, const std::string& bytes) const
    {
        TestSupport::WriteFile(dir_.File(name), bytes);
    }
    static CHeadlessSoundDevice& Device()
    {
        CHeadlessSoundDevice* device = CHeadlessSoundDevice::Live();
        EXPECT_NE(device, nullptr);
        return *device;
    }

    TestSupport::TempDir dir_;
};

TEST_F(SoundObject, DeviceLivesFromTheFirstSoundToTheLast)
{
    EXPECT_EQ(CHeadlessSoundDevice::Live(), nullptr);
    {
        CSound a;
        EXPECT_NE(CHeadlessSoundDevice::Live(), nullptr);
        EXPECT_EQ(SoundDevice::Status(), 0);
        {
            CSound b;
            EXPECT_EQ(SoundDevice::UserCount(), 2);
            EXPECT_EQ(CSound::LiveCount(), 2);
        }
        EXPECT_NE(CHeadlessSoundDevice::Live(), nullptr);
    }
    EXPECT_EQ(CHeadlessSoundDevice::Live(), nullptr);
    EXPECT_EQ(SoundDevice::UserCount(), 0);
}

TEST_F(SoundObject, LoadResultsUnderInjectedFailures)
{
    Put("no_channels.wav", TestSupport::RiffWave({{"fmt ", TestSupport::FmtBody(1, 0, 22050, 44100, 2, 16)},
                                                  {"data", std::string(100, '\0')}}));
    Put("no_rate.wav", TestSupport::RiffWave(
                           {{"fmt ", TestSupport::FmtBody(1, 1, 22050, 0, 0, 16)}, {"data", std::string(100, '\0')}}));
    Put("byte_rate0.wav", TestSupport::RiffWave({{"fmt ", TestSupport::FmtBody(1, 1, 22050, 0, 2, 16)},
                                                 {"data", std::string(100, '\0')}}));
    Put("bits24.wav", TestSupport::RiffWave({{"fmt ", TestSupport::FmtBody(1, 1, 22050, 66150, 3, 24)},
                                             {"data", std::string(99, '\0')}}));
    struct Case {
        const char* what;
        const char* name;
        Platform::HeadlessSoundFaults faults;
        int expected;
    };
    Platform::HeadlessSoundFaults none;
    auto with = [](auto change) {
        Platform::HeadlessSoundFaults f;
        change(f);
        return f;
    };
    const Case cases[] = {
        {"loads", "tone.wav", none, 0},
        {"empty name", "", none, 0},
        {"missing file", "missing.wav", none, 1},
        {"no device (creation)", "tone.wav", with([](auto& f) { f.openStatus = 2; }), 1},
        {"no device (cooperative level)", "tone.wav", with([](auto& f) { f.openStatus = 4; }), 1},
        {"no buffer", "tone.wav", with([](auto& f) { f.failCreates = 2; }), 7},
        {"retry without frequency control", "tone.wav", with([](auto& f) { f.failCreates = 1; }), 0},
        {"lock fails", "tone.wav", with([](auto& f) { f.failLocks = true; }), 8},
        {"unlock fails", "tone.wav", with([](auto& f) { f.failUnlocks = true; }), 10},
        {"0 channels", "no_channels.wav", none, 7},
        {"0 block align and rate", "no_rate.wav", none, 7},
        {"24 bits", "bits24.wav", none, 7},
        {"0 bytes per second", "byte_rate0.wav", none, 7},
    };
    for (const Case& c : cases) {
        HeadlessSoundFaultsNow() = c.faults;
        CSound sound;
        EXPECT_EQ(SoundDevice::Status(), c.faults.openStatus) << c.what;
        EXPECT_EQ(sound.Load(c.name), c.expected) << c.what;
        EXPECT_EQ(sound.Buffer() != nullptr, c.expected == 0 && *c.name) << c.what;
        EXPECT_EQ(sound.Name(), c.expected == 0 ? c.name : "") << c.what;
    }
}

TEST_F(SoundObject, MissingFileIsReportedToTheTrace)
{
    CSound sound;
    EXPECT_EQ(sound.Load("gone.wav"), 1);
    EXPECT_EQ(SoundErrorTrace::Last(), std::string("CSound::Load gone.wav") + SoundErrorTrace::kReadErrorText);
}

TEST_F(SoundObject, BufferAboveTheCapIsRefused)
{
    // A sparse file: a header stating a data chunk just above the cap, and the file as long.
    const uint32_t bytes = Platform::kSoundBufferMaxBytes + 2;
    std::string head = TestSupport::RiffWave(
        {{"fmt ", TestSupport::FmtBody(1, 1, 22050, 44100, 2, 16)}, {"data", std::string(), bytes}});
    Put("huge.wav", head);
    std::filesystem::resize_file(dir_.File("huge.wav"), head.size() + bytes);
    CSound sound;
    EXPECT_EQ(sound.Load("huge.wav"), 7);
}

TEST_F(SoundObject, RetryWithoutFrequencyControlLeavesTheRateFixed)
{
    HeadlessSoundFaultsNow().failCreateWithFrequency = true;
    CSound sound;
    ASSERT_EQ(sound.Load("tone.wav"), 0);
    EXPECT_EQ(sound.SetFrequency(11025), 1);
    EXPECT_EQ(sound.GetFrequency(), -2);
    EXPECT_EQ(sound.SetVolume(-100), 0);
}

TEST_F(SoundObject, SoundsOfOneNameShareOneBuffer)
{
    CSound first, second;
    ASSERT_EQ(first.Load("tone.wav"), 0);
    std::filesystem::remove(dir_.File("tone.wav"));
    // The file is gone: the second load can only have shared the first one's buffer.
    ASSERT_EQ(second.Load("tone.wav"), 0);
    EXPECT_EQ(Device().BuffersCreated(), 1);
    EXPECT_EQ(second.GetDuration(), 1000);
    void* a = nullptr;
    void* b = nullptr;
    uint32_t n = 0;
    ASSERT_EQ(first.Buffer()->Lock(0, 0, &a, &n, nullptr, nullptr), 0);
    ASSERT_EQ(second.Buffer()->Lock(0, 0, &b, &n, nullptr, nullptr), 0);
    EXPECT_EQ(a, b);
    // Each plays on its own.
    second.Play();
    EXPECT_TRUE(second.IsPlaying());
    EXPECT_FALSE(first.IsPlaying());

    HeadlessSoundFaultsNow().failDuplicates = true;
    CSound third;
    EXPECT_EQ(third.Load("tone.wav"), 1);
}

TEST_F(SoundObject, StopFadesOutOverTwentyFiveMilliseconds)
{
    Platform::FakeClock clock(5000);
    CSound sound;
    ASSERT_EQ(sound.Load("tone.wav"), 0);
    ASSERT_EQ(sound.SetVolume(-1000), 0);
    ASSERT_EQ(sound.Play(), 0);
    Device().Render(100);
    Device().ClearVolumesSet();
    ASSERT_EQ(sound.Stop(), 0);
    std::vector<int32_t> expected;
    for (int32_t t = 0; t < 25; ++t)
        expected.push_back(-1000 - (-1000 + 10000) / 25 * t);
    expected.push_back(-10000);
    expected.push_back(-1000);
    EXPECT_EQ(Device().VolumesSet(), expected);
    // It waited between the steps rather than spinning.
    EXPECT_EQ(clock.Sleeps(), std::vector<uint32_t>(25, 1));
    EXPECT_FALSE(sound.IsPlaying());
    EXPECT_EQ(sound.GetPosition(), 0);
    EXPECT_EQ(sound.GetVolume(), -1000);
}

TEST_F(SoundObject, PausesNest)
{
    CSound sound;
    ASSERT_EQ(sound.Load("tone.wav"), 0);
    sound.Pause(); // not playing: the count stays 0
    EXPECT_EQ(sound.Resume(), 0);
    EXPECT_FALSE(sound.IsPlaying());

    sound.Play();
    Device().Render(11025);
    const int32_t at = sound.GetPosition();
    EXPECT_NEAR(at, 250, 1);
    sound.Pause();
    sound.Pause();
    Device().Render(11025);
    EXPECT_EQ(sound.GetPosition(), at);
    sound.Resume();
    EXPECT_FALSE(sound.IsPlaying());
    sound.Resume();
    EXPECT_TRUE(sound.IsPlaying());
    EXPECT_EQ(sound.GetPosition(), at);
}

TEST_F(SoundObject, PositionsDurationAndFrequency)
{
    CSound sound;
    EXPECT_EQ(sound.GetPosition(), -1);
    EXPECT_EQ(sound.SetPosition(10), -1);
    EXPECT_EQ(sound.GetDuration(), -1);
    EXPECT_EQ(sound.Play(), 1);
    EXPECT_EQ(sound.SetVolume(0), 1);
    EXPECT_EQ(sound.GetVolume(), 1);
    EXPECT_EQ(sound.GetFrequency(), -1);

    ASSERT_EQ(sound.Load("tone.wav"), 0);
    EXPECT_EQ(sound.GetDuration(), 1000);
    EXPECT_EQ(sound.SetPosition(500), 0);
    EXPECT_EQ(sound.GetPosition(), 500);
    EXPECT_EQ(sound.SetFrequency(99), 2);
    EXPECT_EQ(sound.SetFrequency(100001), 2);
    EXPECT_EQ(sound.GetFrequency(), 22050);
    EXPECT_EQ(sound.SetFrequency(11025), 0);
    EXPECT_EQ(sound.GetFrequency(), 11025);
    EXPECT_EQ(sound.SetFrequency(0), 0);
    EXPECT_EQ(sound.GetFrequency(), 22050);

    // Play restarts from the beginning even while playing.
    sound.Play();
    Device().Render(4410);
    EXPECT_GT(sound.GetPosition(), 0);
    sound.Play();
    EXPECT_EQ(sound.GetPosition(), 0);
    EXPECT_TRUE(sound.IsPlaying());

    // Looping plays on past the end.
    sound.SetLoop(true);
    EXPECT_TRUE(sound.GetLoop());
    sound.Play();
    Device().Render(44100 * 3);
    EXPECT_TRUE(sound.IsPlaying());
}

TEST_F(SoundObject, LostBufferMakesPlayReload)
{
    CSound sound;
    ASSERT_EQ(sound.Load("tone.wav"), 0);
    Device().MarkAllLost();
    EXPECT_EQ(sound.Play(), 0);
    EXPECT_EQ(Device().BuffersCreated(), 2);
    uint32_t status = 0;
    sound.Buffer()->GetStatus(status);
    EXPECT_EQ(status & Platform::kSoundStatusLost, 0u);

    // Reloading a file that has gone fails, and Play says so.
    std::filesystem::remove(dir_.File("tone.wav"));
    Device().MarkAllLost();
    EXPECT_EQ(sound.Play(), 1);
    EXPECT_EQ(sound.Buffer(), nullptr);
}

TEST_F(SoundObject, ReactivationRestoresEveryLostSound)
{
    CSound a, b;
    ASSERT_EQ(a.Load("tone.wav"), 0);
    Put("other.wav", TestSupport::ToneWave(8, 2, 11025, 300, 0.5, 1000));
    ASSERT_EQ(b.Load("other.wav"), 0);
    Device().MarkAllLost();
    SoundDevice::Object()->OnWindowMessage(CDirectSoundDevice::kWmActivateApp, 0, 0);
    EXPECT_EQ(Device().BuffersCreated(), 2);
    SoundDevice::Object()->OnWindowMessage(CDirectSoundDevice::kWmActivateApp, 1, 0);
    EXPECT_EQ(Device().BuffersCreated(), 4);
    EXPECT_EQ(a.Play(), 0);
    EXPECT_EQ(b.Play(), 0);
}

// A reader that announces one length and delivers another: UINT32_MAX bytes stand for data
// without end.
class ClaimingDecoder final : public IAudioDecoder {
public:
    ClaimingDecoder(uint32_t claimed, uint32_t delivered) : claimed_(claimed), delivered_(delivered) {}
    bool Open(const String&) override { return true; }
    uint32_t Read(void* buffer, uint32_t bytes) override
    {
        const uint32_t n = delivered_ == UINT32_MAX ? bytes : std::min<uint32_t>(bytes, delivered_ - at_);
        std::memset(buffer, kByte, n);
        at_ += n;
        return n;
    }
    uint32_t GetPositionMs() override { return 0; }
    bool Seek(uint32_t) override { return true; }
    const Platform::WaveFormat& GetFormat() override { return format_; }
    uint32_t GetSize() override { return claimed_; }

    static constexpr uint8_t kByte = 0x11;

private:
    Platform::WaveFormat format_ = Pcm(16, 2, 8000);
    uint32_t claimed_, delivered_;
    uint32_t at_ = 0;
};

class ClaimingFactory final : public CAudioReaderFactory {
public:
    ClaimingFactory(uint32_t claimed, uint32_t delivered) : claimed_(claimed), delivered_(delivered) {}
    AudioDecoderPtr Open(const String&) override { return AudioDecoderPtr(new ClaimingDecoder(claimed_, delivered_)); }

private:
    uint32_t claimed_, delivered_;
};

// The buffer holds the samples the reader decoded, in whole frames, never what the file
// claims; a reader that goes on past the largest buffer the device makes is refused.
TEST_F(SoundObject, TheBufferHoldsWhatTheReaderDecoded)
{
    struct Case {
        const char* what;
        uint32_t claimed, delivered;
        int loaded;
        uint32_t held;
    } cases[] = {
        {"claims more than it holds", 1000, 300, 0, 300},
        {"claims less than it holds", 100, 3000, 0, 3000},
        {"ends inside a frame", 1000, 302, 0, 300},
        {"has no end", 1000, UINT32_MAX, 7, 0},
        {"fills the largest buffer", 100, Platform::kSoundBufferMaxBytes, 0, Platform::kSoundBufferMaxBytes},
        {"claims a length and holds nothing", 1000, 0, 7, 0},
    };
    for (const Case& c : cases) {
        ClaimingFactory factory(c.claimed, c.delivered);
        CSound sound;
        sound.SetReaderFactory(COwnerHolder<CAudioReaderFactory>(&factory, false));
        ASSERT_EQ(sound.Load("anything"), c.loaded) << c.what;
        EXPECT_EQ(sound.Bytes(), c.held) << c.what;
        if (c.loaded != 0)
            continue;
        void* p = nullptr;
        uint32_t n = 0;
        ASSERT_EQ(sound.Buffer()->Lock(0, 0, &p, &n, nullptr, nullptr), 0) << c.what;
        EXPECT_EQ(n, c.held) << c.what;
        auto* bytes = static_cast<const uint8_t*>(p);
        EXPECT_EQ(std::count(bytes, bytes + n, ClaimingDecoder::kByte), std::ptrdiff_t(n)) << c.what;
        EXPECT_EQ(sound.GetDuration(), int32_t(uint64_t{c.held} * 1000 / 32000)) << c.what;
    }
}

// An MPEG audio file whose Xing header claims 14,550 frames before a tenth of a second of
// real ones: its sound holds what the frames decode to, not six minutes of nothing.
TEST_F(SoundObject, AnMp3HoldsItsFramesNotItsHeadersClaim)
{
    TestSupport::Mp3Spec spec;
    spec.frames = 4410;
    std::string claim = TestSupport::Mp3FrameHeader(true, 3, 9, 0, false); // 128 kbit/s, 44100 Hz
    claim.resize(4 + 32, '\0');
    claim += std::string("Xing\0\0\0\1\0\0\x38\xD6", 12); // the frame count present: 14550
    claim.resize(417, '\0');
    Put("claims.mp3", claim + TestSupport::Mp3File(spec));
    CSound sound;
    ASSERT_EQ(sound.Load("claims.mp3"), 0);
    EXPECT_GE(sound.Bytes(), spec.frames * 4);
    EXPECT_LE(sound.Bytes(), (spec.frames + 3 * 1152) * 4);
    EXPECT_LT(sound.GetDuration(), 200);
}

// An MPEG audio file whose frames turn from stereo to mono half way: each frame is converted
// as it comes, into the format the file opened with, and both halves are heard.
TEST_F(SoundObject, AnMp3WhoseFramesChangeChannelsDecodesWhole)
{
    TestSupport::Mp3Spec stereo;
    stereo.frames = 4410;
    TestSupport::Mp3Spec mono = stereo;
    mono.channels = 1;
    mono.kbps = 64;
    Put("mixed.mp3", TestSupport::Mp3File(stereo) + TestSupport::Mp3File(mono));
    CSound sound;
    ASSERT_EQ(sound.Load("mixed.mp3"), 0);
    EXPECT_GE(sound.Bytes(), 2u * stereo.frames * 4);
    EXPECT_LE(sound.Bytes(), (2u * stereo.frames + 6 * 1152) * 4);
}

TEST(Media, ClockConversions)
{
    CSound sound;
    int32_t ms = 0;
    EXPECT_EQ(sound.ClockToMs(ms, 1, 2, 3, 4), 0);
    EXPECT_EQ(ms, 3723004);
    int32_t h = 0, m = 0, s = 0, x = 0;
    EXPECT_EQ(sound.MsToClock(3723004, h, m, s, x), 0);
    EXPECT_EQ((std::vector<int32_t>{h, m, s, x}), (std::vector<int32_t>{1, 2, 3, 4}));
    EXPECT_EQ(sound.MsToClock(-1, h, m, s, x), -1);
    EXPECT_EQ(sound.ClockToMs(ms, 0, -1, 0, 0), -1);
    EXPECT_EQ(sound.ClockToMs(ms, 0, 0, 0, -5), -1);
}

} // namespace

namespace {

TEST_F(SoundObject, SharingFromAReleasedOrLostSoundReloadsItFirst)
{
    CSound first, second, third;
    ASSERT_EQ(first.Load("tone.wav"), 0);
    first.Release(); // keeps its name, as when the device released every buffer
    ASSERT_EQ(second.Load("tone.wav"), 0);
    EXPECT_NE(first.Buffer(), nullptr);
    Device().MarkAllLost();
    ASSERT_EQ(third.Load("tone.wav"), 0);
    uint32_t status = 0;
    first.Buffer()->GetStatus(status);
    EXPECT_EQ(status & Platform::kSoundStatusLost, 0u);
    EXPECT_EQ(third.Play(), 0);
}

} // namespace

// The device listens to the main window of its thread while it is ready: reactivating the
// application through the window restores every lost sound; the last sound takes it off.
TEST_F(SoundObject, TheDeviceListensToTheMainWindowWhileItLives)
{
    HeadlessShellScope shell;
    CApp app;
    WindowNames names;
    app.GetWindowNames(names);
    ASSERT_EQ(app.window.Create(names, nullptr), 0);
    RegisterThreadContext(&app);
    const size_t before = app.window.ListenerCount();
    {
        CSound a;
        ASSERT_EQ(a.Load("tone.wav"), 0);
        EXPECT_EQ(app.window.ListenerCount(), before + 1);
        Device().MarkAllLost();
        Platform::SendMessage(app.window.Handle(), CDirectSoundDevice::kWmActivateApp, 1, 0);
        EXPECT_EQ(Device().BuffersCreated(), 2) << "the lost buffer was made again";
    }
    EXPECT_EQ(app.window.ListenerCount(), before);
    UnregisterThreadContext(&app);
}
