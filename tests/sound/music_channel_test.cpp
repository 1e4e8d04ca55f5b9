#include "stream_fixture.h"

#include "sound/music_channel.h"

namespace {

using namespace SoundTest;

class MusicChannelTest : public StreamFiles {
protected:
    static const std::vector<int16_t>& Out() { return Platform::CHeadlessSoundDevice::Live()->Output(); }
    static size_t Frames() { return Out().size() / 2; }
};

// A non-looping piece that has just ended plays again from its start.
TEST_F(MusicChannelTest, PlayAfterTheEndStartsOver)
{
    CMusicChannel channel;
    ASSERT_EQ(channel.Load(Piece("short.wav", kRate / 2)), 0);
    ASSERT_EQ(channel.Play(), 0);
    bool ended = false;
    for (int step = 0; step < 40 && !ended; ++step) {
        RenderInStep(channel.Stream(), kRate / 20, kRate / 20);
        ended = !channel.IsPlaying();
    }
    ASSERT_TRUE(ended);
    EXPECT_EQ(channel.GetPosition(), channel.GetDuration()) << "stopped at its end";
    ASSERT_EQ(channel.Play(), 0);
    const size_t restart = Frames();
    RenderInStep(channel.Stream(), kRate / 10);
    EXPECT_EQ(FirstRampMismatch(Out(), restart, restart + kRate / 10, 0), restart + kRate / 10);
}

// Pause, a new position, Resume: the piece goes on at the new position.
TEST_F(MusicChannelTest, PauseSetPositionResume)
{
    CMusicChannel channel;
    ASSERT_EQ(channel.Load(Piece("long.wav", 12 * kRate)), 0);
    ASSERT_EQ(channel.Play(), 0);
    RenderInStep(channel.Stream(), kRate / 2);
    EXPECT_EQ(channel.Pause(), 0);
    EXPECT_TRUE(channel.IsPaused());
    EXPECT_FALSE(channel.IsPlaying());
    EXPECT_NEAR(channel.GetPosition(), 500, 20);
    EXPECT_EQ(channel.SetPosition(10000), 0);
    EXPECT_EQ(channel.GetPosition(), 10000);
    EXPECT_FALSE(channel.IsPlaying()) << "a paused channel only moves its pause position";
    ASSERT_EQ(channel.Resume(), 0);
    EXPECT_FALSE(channel.IsPaused());
    const size_t resumed = Frames();
    RenderInStep(channel.Stream(), kRate / 10);
    EXPECT_EQ(FirstRampMismatch(Out(), resumed, resumed + kRate / 10, 10 * kRate), resumed + kRate / 10);
}

TEST_F(MusicChannelTest, ResumeWithoutPauseDoesNothing)
{
    CMusicChannel channel;
    ASSERT_EQ(channel.Load(Piece("piece.wav", kRate)), 0);
    EXPECT_EQ(channel.Resume(), 0);
    EXPECT_FALSE(channel.IsPlaying());
    EXPECT_FALSE(channel.Stream().IsPlaying());
    ASSERT_EQ(channel.Play(), 0);
    EXPECT_EQ(channel.Resume(), 0);
    EXPECT_TRUE(channel.IsPlaying());
}

// Looping, the channel plays on through the piece's end until it is stopped; the volume it
// was given comes back on every start.
TEST_F(MusicChannelTest, LoopingPlaysUntilStopped)
{
    CMusicChannel channel;
    channel.SetLoop(true);
    ASSERT_EQ(channel.Load(Piece("loop.wav", kRate / 2)), 0);
    EXPECT_EQ(channel.SetVolume(-1200), 0);
    ASSERT_EQ(channel.Play(), 0);
    EXPECT_EQ(channel.GetVolume(), -1200);
    for (int step = 0; step < 15; ++step) {
        RenderInStep(channel.Stream(), kRate / 10);
        ASSERT_TRUE(channel.IsPlaying()) << step;
    }
    EXPECT_EQ(channel.Stop(), 0);
    EXPECT_FALSE(channel.IsPlaying());
    ASSERT_EQ(channel.Play(), 0);
    EXPECT_EQ(channel.GetVolume(), -1200);
}

TEST_F(MusicChannelTest, NothingLoaded)
{
    CMusicChannel channel;
    EXPECT_EQ(channel.Play(), 1);
    EXPECT_EQ(channel.Load(dir_.File("missing.wav")), 1);
    EXPECT_FALSE(channel.IsPlaying());
    EXPECT_EQ(channel.GetDuration(), 0);
    EXPECT_EQ(channel.SetPosition(5000), 0);
    EXPECT_EQ(channel.GetPosition(), 0) << "clamped to the duration";
}

} // namespace
