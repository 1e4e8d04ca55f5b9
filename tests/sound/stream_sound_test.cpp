#include "stream_fixture.h"

#include "sound/stream_sound.h"

namespace {

using namespace SoundTest;

class StreamSoundTest : public StreamFiles {};

// Sample for sample, what plays is the file: through the first fill and the refills after it.
TEST_F(StreamSoundTest, OutputIsTheSourceThroughTheRefills)
{
    CStreamSound stream;
    ASSERT_TRUE(stream.Open(Piece("six.wav", 6 * kRate), false));
    ASSERT_TRUE(stream.Play());
    // The first fill: 7/8 of the 4-second ring, whole frames.
    EXPECT_EQ(stream.BytesStreamed(), 4 * kRate * 4 / 8 * 7);
    const uint32_t frames = kRate * 11 / 2;
    RenderInStep(stream, frames);
    const std::vector<int16_t>& out = Platform::CHeadlessSoundDevice::Live()->Output();
    ASSERT_GE(out.size(), size_t{frames} * 2);
    EXPECT_EQ(FirstRampMismatch(out, 0, frames, 0), frames);
    // One refill per half second played, no more.
    EXPECT_GE(stream.RefillCount(), 9u);
    EXPECT_LE(stream.RefillCount(), 11u);
    const int32_t position = stream.GetPosition();
    EXPECT_NEAR(position, 5500, 20);
    stream.Stop();
    EXPECT_FALSE(stream.IsPlaying());
}

// A piece shorter than the first fill is written whole; with loop off the thread stops the
// ring within 100 ms of the end, and after that only silence comes out.
TEST_F(StreamSoundTest, ShortPieceStopsNearItsEnd)
{
    CStreamSound stream;
    ASSERT_TRUE(stream.Open(Piece("one.wav", kRate), false));
    ASSERT_TRUE(stream.Play());
    EXPECT_EQ(stream.BytesStreamed(), kRate * 4);
    RenderInStep(stream, kRate * 3 / 2, kRate / 20);
    const std::vector<int16_t>& out = Platform::CHeadlessSoundDevice::Live()->Output();
    const size_t stopped = FirstRampMismatch(out, 0, kRate, 0);
    EXPECT_GE(stopped, size_t{kRate} * 85 / 100) << "stopped too early";
    for (size_t i = kRate; i < out.size() / 2; ++i)
        ASSERT_EQ(out[2 * i], 0) << "sound after the end at frame " << i;
    EXPECT_GE(stream.GetPosition(), 880);
    EXPECT_LE(stream.GetPosition(), 1000);
    // An ended piece still counts as playing until it is stopped.
    EXPECT_TRUE(stream.IsPlaying());
    stream.Stop();
    EXPECT_FALSE(stream.IsPlaying());
}

// With loop on the decoder wraps inside the fills and the piece never ends by itself.
TEST_F(StreamSoundTest, LoopingPieceWrapsAndGoesOn)
{
    CStreamSound stream;
    ASSERT_TRUE(stream.Open(Piece("loop.wav", kRate), true));
    ASSERT_TRUE(stream.Play());
    const uint32_t frames = kRate * 5;
    RenderInStep(stream, frames);
    const std::vector<int16_t>& out = Platform::CHeadlessSoundDevice::Live()->Output();
    EXPECT_EQ(FirstRampMismatch(out, 0, frames, 0, kRate), frames);
    EXPECT_TRUE(stream.IsPlaying());
    // The position wraps with the piece.
    EXPECT_NEAR(stream.GetPosition(), 0, 20);
}

// The start position counts whole seconds: 2500 ms starts at the 2-second offset.
TEST_F(StreamSoundTest, StartPositionInWholeSeconds)
{
    CStreamSound stream;
    ASSERT_TRUE(stream.Open(Piece("five.wav", 5 * kRate), false));
    stream.SetStartPosition(2500);
    ASSERT_TRUE(stream.Play());
    RenderInStep(stream, kRate / 2);
    const std::vector<int16_t>& out = Platform::CHeadlessSoundDevice::Live()->Output();
    EXPECT_EQ(FirstRampMismatch(out, 0, kRate / 2, 2 * kRate), kRate / 2);
    EXPECT_NEAR(stream.GetPosition(), 2500, 20);
}

TEST_F(StreamSoundTest, OpenFailuresLeaveItClosed)
{
    CStreamSound stream;
    EXPECT_FALSE(stream.Open("", false));
    EXPECT_EQ(stream.OpenError(), 2);
    EXPECT_FALSE(stream.Play());
    EXPECT_FALSE(stream.Open(dir_.File("missing.wav"), false));
    EXPECT_EQ(stream.OpenError(), 3);
    EXPECT_FALSE(stream.Play());
    EXPECT_FALSE(stream.IsPlaying());
    EXPECT_EQ(stream.GetDuration(), 0);
}

// Volume set before the ring exists is applied when the thread makes it; loop changes reach
// the decoder under the lock while the thread refills.
TEST_F(StreamSoundTest, VolumeAndLoopAcrossTheThread)
{
    CStreamSound stream;
    ASSERT_TRUE(stream.Open(Piece("two.wav", 2 * kRate), true));
    EXPECT_EQ(stream.SetVolume(-600), 0);
    ASSERT_TRUE(stream.Play());
    EXPECT_EQ(stream.GetVolume(), -600);
    EXPECT_EQ(stream.GetDuration(), 2000);
    stream.SetLoop(false);
    EXPECT_FALSE(stream.GetLoop());
    RenderInStep(stream, kRate * 5 / 2, kRate / 20);
    // Without the loop the piece ended after its two seconds.
    const std::vector<int16_t>& out = Platform::CHeadlessSoundDevice::Live()->Output();
    for (size_t i = 2 * kRate; i < out.size() / 2; ++i)
        ASSERT_EQ(out[2 * i], 0) << i;
    stream.Close();
    EXPECT_FALSE(stream.IsPlaying());
}

} // namespace
