#include "platform/sound_mixer.h"
#include "sound_fixture.h"

#include <algorithm>

using namespace SoundTest;
using Platform::CHeadlessSoundDevice;
using TestSupport::PcmBytes;
using TestSupport::ToneSamples;

namespace {

constexpr uint32_t kDeviceRate = 44100;
constexpr double kFullRms = 32767.0 / 1.41421356; // a full-scale sine

class MixerTest : public HeadlessSound {
protected:
    CHeadlessSoundDevice device_{kDeviceRate};

    std::unique_ptr<Platform::CSoundBuffer> Tone(uint16_t bits, uint16_t channels, uint32_t rate, double hz,
                                                 double level, uint32_t frames)
    {
        return Filled(device_, Pcm(bits, channels, rate),
                      PcmBytes(ToneSamples(rate, channels, hz, level, frames), bits));
    }
};

struct VolumeCase {
    int32_t volume;
};

class MixerVolume : public MixerTest, public ::testing::WithParamInterface<VolumeCase> {};

TEST_P(MixerVolume, ToneLevelFollowsTheDecibelLaw)
{
    auto buffer = Tone(16, 1, kDeviceRate, 1000, 1.0, kDeviceRate);
    ASSERT_EQ(buffer->SetVolume(GetParam().volume), 0);
    ASSERT_EQ(buffer->Play(false), 0);
    device_.Render(kDeviceRate / 2);
    const double expected = kFullRms * std::pow(10.0, GetParam().volume / 2000.0);
    for (int channel : {0, 1})
        EXPECT_NEAR(Rms(device_.Output(), channel, 0, kDeviceRate / 2), expected, expected * 0.01 + 1.0)
            << "volume " << GetParam().volume << " channel " << channel;
}

INSTANTIATE_TEST_SUITE_P(Volumes, MixerVolume,
                         ::testing::Values(VolumeCase{0}, VolumeCase{-600}, VolumeCase{-2000}, VolumeCase{-10000}));

TEST_F(MixerTest, StereoKeepsItsSidesAndMonoFeedsBoth)
{
    // Left carries a tone, right silence.
    std::vector<int16_t> samples = ToneSamples(kDeviceRate, 2, 1000, 0.5, 4410);
    for (std::size_t i = 1; i < samples.size(); i += 2)
        samples[i] = 0;
    auto stereo = Filled(device_, Pcm(16, 2, kDeviceRate), PcmBytes(samples, 16));
    stereo->Play(false);
    device_.Render(4410);
    EXPECT_GT(Rms(device_.Output(), 0, 0, 4410), 10000);
    EXPECT_EQ(Rms(device_.Output(), 1, 0, 4410), 0);

    device_.ClearOutput();
    auto mono = Tone(8, 1, 22050, 500, 0.5, 2205);
    mono->Play(false);
    device_.Render(4000);
    const auto& out = device_.Output();
    for (std::size_t i = 0; i < 4000; ++i)
        ASSERT_EQ(out[2 * i], out[2 * i + 1]) << "frame " << i;
    EXPECT_GT(Rms(out, 0, 0, 4000), 10000);
}

TEST_F(MixerTest, PanAttenuatesTheOtherSide)
{
    struct Case {
        int32_t pan;
        double left, right; // expected gain of each side
    };
    for (Case c : {Case{0, 1, 1}, Case{-10000, 1, 0}, Case{10000, 0, 1}, Case{2000, 0.1, 1}, Case{-600, 1, 0.5012}}) {
        device_.ClearOutput();
        auto buffer = Tone(16, 1, kDeviceRate, 1000, 0.5, 4410);
        ASSERT_EQ(buffer->SetPan(c.pan), 0);
        buffer->Play(false);
        device_.Render(4410);
        const double base = 0.5 * kFullRms;
        EXPECT_NEAR(Rms(device_.Output(), 0, 0, 4410), base * c.left, base * 0.01 + 1) << "pan " << c.pan;
        EXPECT_NEAR(Rms(device_.Output(), 1, 0, 4410), base * c.right, base * 0.01 + 1) << "pan " << c.pan;
    }
}

TEST_F(MixerTest, DoubledFrequencyHalvesTheDurationAndDoublesTheCrossings)
{
    auto normal = Tone(16, 1, kDeviceRate, 441, 0.5, kDeviceRate / 2);
    normal->Play(false);
    device_.Render(kDeviceRate);
    const auto plain = device_.Output();
    device_.ClearOutput();

    auto fast = Tone(16, 1, kDeviceRate, 441, 0.5, kDeviceRate / 2);
    ASSERT_EQ(fast->SetFrequency(kDeviceRate * 2), 0);
    fast->Play(false);
    device_.Render(kDeviceRate);
    const auto& doubled = device_.Output();

    auto lastSound = [](const std::vector<int16_t>& out) {
        std::size_t last = 0;
        for (std::size_t i = 0; i < out.size() / 2; ++i)
            if (out[2 * i] != 0)
                last = i;
        return last;
    };
    EXPECT_NEAR(static_cast<double>(lastSound(plain)), kDeviceRate / 2.0, 2);
    EXPECT_NEAR(static_cast<double>(lastSound(doubled)), kDeviceRate / 4.0, 2);
    const int plainCrossings = ZeroCrossings(plain, 0, 0, kDeviceRate / 4);
    const int fastCrossings = ZeroCrossings(doubled, 0, 0, kDeviceRate / 4);
    EXPECT_NEAR(fastCrossings, 2 * plainCrossings, 2);
    uint32_t status = 0;
    fast->GetStatus(status);
    EXPECT_EQ(status & Platform::kSoundStatusPlaying, 0u);
}

TEST_F(MixerTest, LoopingWrapsWithoutAClick)
{
    // 100 whole periods of 441 Hz: the loop point continues the wave.
    auto buffer = Tone(16, 1, kDeviceRate, 441, 1.0, 10000);
    ASSERT_EQ(buffer->Play(true), 0);
    device_.Render(kDeviceRate * 3 / 2);
    const auto& out = device_.Output();
    // The largest step of the tone itself: 2 pi f / rate of full scale.
    const double maxStep = 2 * M_PI * 441 / kDeviceRate * 32767 * 1.05 + 2;
    for (std::size_t i = 1; i < out.size() / 2; ++i)
        ASSERT_LE(std::abs(out[2 * i] - out[2 * (i - 1)]), maxStep) << "frame " << i;
    uint32_t status = 0;
    buffer->GetStatus(status);
    EXPECT_EQ(status, Platform::kSoundStatusPlaying | Platform::kSoundStatusLooping);
}

TEST_F(MixerTest, OneShotStopsAtItsEnd)
{
    auto buffer = Tone(16, 2, kDeviceRate, 1000, 0.5, 1000);
    buffer->Play(false);
    device_.Render(999);
    uint32_t status = 0;
    buffer->GetStatus(status);
    EXPECT_EQ(status, Platform::kSoundStatusPlaying);
    uint32_t play = 0, write = 0;
    buffer->GetCurrentPosition(&play, &write);
    EXPECT_EQ(play, 999u * 4);
    // One mixing block ahead, round the ring.
    EXPECT_EQ(write, (999u + Platform::CSoundMixer::kBlockFrames) * 4 % 4000);
    device_.Render(10);
    buffer->GetStatus(status);
    EXPECT_EQ(status, 0u);
    const auto& out = device_.Output();
    EXPECT_EQ(out[2 * 1005], 0);
}

TEST_F(MixerTest, SumIsClampedAtFullScale)
{
    auto a = Tone(16, 1, kDeviceRate, 100, 1.0, 4410);
    auto b = Tone(16, 1, kDeviceRate, 100, 1.0, 4410);
    a->Play(false);
    b->Play(false);
    device_.Render(4410);
    const auto& out = device_.Output();
    EXPECT_EQ(*std::max_element(out.begin(), out.end()), 32767);
    EXPECT_EQ(*std::min_element(out.begin(), out.end()), -32768);
}

TEST_F(MixerTest, DuplicatesShareMemoryButPlayOnTheirOwn)
{
    auto original = Tone(16, 1, kDeviceRate, 1000, 0.5, 4410);
    std::unique_ptr<Platform::CSoundBuffer> copy;
    ASSERT_EQ(device_.DuplicateBuffer(*original, copy), 0);
    // Memory written through one is heard through the other.
    void* p = nullptr;
    uint32_t n = 0;
    ASSERT_EQ(original->Lock(0, 0, &p, &n, nullptr, nullptr), 0);
    std::memset(p, 0, n / 2);
    original->Unlock(p, n, nullptr, 0);

    ASSERT_EQ(copy->SetVolume(-2000), 0);
    ASSERT_EQ(copy->SetCurrentPosition(n / 2), 0);
    copy->Play(false);
    device_.Render(2205);
    EXPECT_NEAR(Rms(device_.Output(), 0, 0, 2205), 0.05 * kFullRms, 0.05 * kFullRms * 0.02 + 1);
    uint32_t status = 0;
    original->GetStatus(status);
    EXPECT_EQ(status, 0u);
    int32_t volume = 1;
    original->GetVolume(volume);
    EXPECT_EQ(volume, 0);
    copy->GetStatus(status);
    EXPECT_EQ(status, 0u); // it started half way and is done
}

TEST_F(MixerTest, LockGivesTwoRegionsAcrossTheEnd)
{
    auto buffer = Tone(16, 1, kDeviceRate, 1000, 0.5, 100);
    void* p1 = nullptr;
    void* p2 = nullptr;
    uint32_t n1 = 0, n2 = 0;
    ASSERT_EQ(buffer->Lock(150, 100, &p1, &n1, &p2, &n2), 0);
    EXPECT_EQ(n1, 50u);
    EXPECT_EQ(n2, 50u);
    EXPECT_EQ(static_cast<uint8_t*>(p1) - static_cast<uint8_t*>(p2), 150);
    EXPECT_EQ(buffer->Unlock(p1, n1, p2, n2), 0);
    EXPECT_EQ(buffer->Unlock(p1, n1 + 1, p2, n2), Platform::kSoundInvalidParam);
    EXPECT_EQ(buffer->Lock(200, 10, &p1, &n1, &p2, &n2), Platform::kSoundInvalidParam);
}

TEST_F(MixerTest, RefusesWhatTheDeviceRefuses)
{
    auto buffer = Tone(16, 1, kDeviceRate, 1000, 0.5, 100);
    EXPECT_EQ(buffer->SetVolume(1), Platform::kSoundInvalidParam);
    EXPECT_EQ(buffer->SetVolume(-10001), Platform::kSoundInvalidParam);
    EXPECT_EQ(buffer->SetFrequency(99), Platform::kSoundInvalidParam);
    EXPECT_EQ(buffer->SetFrequency(100001), Platform::kSoundInvalidParam);
    EXPECT_EQ(buffer->SetPan(10001), Platform::kSoundInvalidParam);
    ASSERT_EQ(buffer->SetFrequency(8000), 0);
    ASSERT_EQ(buffer->SetFrequency(0), 0);
    uint32_t hz = 0;
    buffer->GetFrequency(hz);
    EXPECT_EQ(hz, kDeviceRate);

    auto plain = Filled(device_, Pcm(16, 1, kDeviceRate), std::string(200, '\0'), Platform::kSoundCtrlVolume);
    EXPECT_EQ(plain->SetFrequency(22050), Platform::kSoundNoControl);
    EXPECT_EQ(plain->SetPan(0), Platform::kSoundNoControl);

    struct Bad {
        Platform::WaveFormat format;
        uint32_t bytes;
    };
    Platform::WaveFormat noChannels = Pcm(16, 1, kDeviceRate);
    noChannels.channels = 0;
    Platform::WaveFormat wrongAlign = Pcm(16, 2, kDeviceRate);
    wrongAlign.blockAlign = 0;
    Platform::WaveFormat wrongRate = Pcm(16, 2, kDeviceRate);
    wrongRate.avgBytesPerSec = kDeviceRate * 2;
    Platform::WaveFormat adpcm = Pcm(16, 1, kDeviceRate);
    adpcm.formatTag = 0x11;
    for (const Bad& bad :
         {Bad{noChannels, 100}, Bad{wrongAlign, 100}, Bad{wrongRate, 100}, Bad{Pcm(24, 1, kDeviceRate), 99},
          Bad{Pcm(16, 1, 99), 100}, Bad{adpcm, 100}, Bad{Pcm(16, 1, kDeviceRate), 0}, Bad{Pcm(16, 1, kDeviceRate), 101},
          Bad{Pcm(16, 1, kDeviceRate), Platform::kSoundBufferMaxBytes + 2}}) {
        std::unique_ptr<Platform::CSoundBuffer> out;
        EXPECT_EQ(device_.CreateBuffer(Platform::kSoundCtrlVolume, bad.bytes, bad.format, out),
                  Platform::kSoundInvalidParam);
        EXPECT_EQ(out, nullptr);
    }
}

TEST_F(MixerTest, LostBuffersStopAndRefuseUntilRestored)
{
    auto buffer = Tone(16, 1, kDeviceRate, 1000, 0.5, 1000);
    buffer->Play(true);
    device_.MarkAllLost();
    uint32_t status = 0;
    buffer->GetStatus(status);
    EXPECT_EQ(status, Platform::kSoundStatusLost);
    void* p = nullptr;
    uint32_t n = 0;
    EXPECT_EQ(buffer->Lock(0, 0, &p, &n, nullptr, nullptr), Platform::kSoundBufferLost);
    EXPECT_EQ(buffer->Play(false), Platform::kSoundBufferLost);
    EXPECT_EQ(buffer->Restore(), 0);
    EXPECT_EQ(buffer->Play(false), 0);
}

TEST(MixerGain, TableMatchesTheDecibelLaw)
{
    EXPECT_EQ(Platform::CSoundMixer::Gain(0), 65536u);
    EXPECT_EQ(Platform::CSoundMixer::Gain(-2000), 6554u);
    EXPECT_EQ(Platform::CSoundMixer::Gain(-600), 32846u);
    EXPECT_EQ(Platform::CSoundMixer::Gain(-20000), Platform::CSoundMixer::Gain(-10000));
}

} // namespace
