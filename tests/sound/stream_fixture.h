#pragma once
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <thread>

#include "platform/headless/headless_sound.h"
#include "sound/stream_sound.h"
#include "sound_fixture.h"
#include "support/temp_dir.h"
#include "support/voice_folder.h"

namespace SoundTest {

constexpr uint32_t kRate = 44100;

// Waits (a second at most) until the stream's refill thread has looked at the cursors `n`
// more times, so that what the test rendered has been seen by it.
inline void WaitForLooks(const CStreamSound& stream, uint32_t n = 2)
{
    const uint32_t target = stream.LookCount() + n;
    for (int i = 0; i < 1000 && stream.LookCount() < target; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

// Renders frames in steps, the stream's thread looking after each step, as time passes on a
// real device.
inline void RenderInStep(const CStreamSound& stream, uint32_t frames, uint32_t step = kRate / 10)
{
    Platform::CHeadlessSoundDevice* device = Platform::CHeadlessSoundDevice::Live();
    ASSERT_NE(device, nullptr);
    // Play returns once the ring is filled; the thread starts it playing just after.
    WaitForLooks(stream, 1);
    for (uint32_t done = 0; done < frames; done += step) {
        device->Render(std::min(step, frames - done));
        WaitForLooks(stream);
    }
}

// The first frame of the output (from `from` on) that is not the ramp starting at `offset`;
// the ramp's end when all match.
inline size_t FirstRampMismatch(const std::vector<int16_t>& out, size_t from, size_t to, uint32_t offset,
                                uint32_t period = 0)
{
    for (size_t i = from; i < to; ++i) {
        uint32_t frame = static_cast<uint32_t>(i - from) + offset;
        if (period)
            frame %= period;
        const int16_t v = TestSupport::Ramp(frame);
        if (out[2 * i] != v || out[2 * i + 1] != static_cast<int16_t>(-v))
            return i;
    }
    return to;
}

// A folder of music files for the stream tests.
class StreamFiles : public HeadlessSound {
protected:
    std::string Piece(const std::string& name, uint32_t frames)
    {
        const std::string path = dir_.File(name);
        TestSupport::WriteFile(path, TestSupport::RampWave(kRate, frames));
        return path;
    }
    TestSupport::TempDir dir_;
};

} // namespace SoundTest
