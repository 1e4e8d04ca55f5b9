#pragma once
#include "platform/headless/headless_sound.h"
#include "support/sound_writers.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace SoundTest {

inline Platform::WaveFormat Pcm(uint16_t bits, uint16_t channels, uint32_t rate)
{
    Platform::WaveFormat f;
    f.formatTag = 1;
    f.channels = channels;
    f.samplesPerSec = rate;
    f.bitsPerSample = bits;
    f.blockAlign = static_cast<uint16_t>(channels * bits / 8);
    f.avgBytesPerSec = rate * f.blockAlign;
    return f;
}

// A buffer of the format holding `bytes`, made with every control.
inline std::unique_ptr<Platform::CSoundBuffer>
Filled(Platform::CSoundDevice& device, const Platform::WaveFormat& f, const std::string& bytes,
       uint32_t flags = Platform::kSoundCtrlVolume | Platform::kSoundCtrlFrequency | Platform::kSoundCtrlPan)
{
    std::unique_ptr<Platform::CSoundBuffer> buffer;
    EXPECT_EQ(device.CreateBuffer(flags, static_cast<uint32_t>(bytes.size()), f, buffer), 0);
    if (!buffer)
        return nullptr;
    void* p1 = nullptr;
    void* p2 = nullptr;
    uint32_t n1 = 0, n2 = 0;
    EXPECT_EQ(buffer->Lock(0, 0, &p1, &n1, &p2, &n2), 0);
    std::memcpy(p1, bytes.data(), n1);
    EXPECT_EQ(buffer->Unlock(p1, n1, p2, n2), 0);
    return buffer;
}

// Root mean square of one channel (0 left, 1 right) of stereo output frames [from, to).
inline double Rms(const std::vector<int16_t>& out, int channel, std::size_t from, std::size_t to)
{
    double sum = 0;
    for (std::size_t i = from; i < to; ++i) {
        double v = out[2 * i + channel];
        sum += v * v;
    }
    return to > from ? std::sqrt(sum / static_cast<double>(to - from)) : 0;
}

// Sign changes of one channel over frames [from, to).
inline int ZeroCrossings(const std::vector<int16_t>& out, int channel, std::size_t from, std::size_t to)
{
    int n = 0;
    for (std::size_t i = from + 1; i < to; ++i)
        if ((out[2 * (i - 1) + channel] < 0) != (out[2 * i + channel] < 0))
            ++n;
    return n;
}

// Resets the headless device's faults before and after each test.
class HeadlessSound : public ::testing::Test {
protected:
    HeadlessSound() { Platform::HeadlessSoundFaultsNow() = {}; }
    ~HeadlessSound() override { Platform::HeadlessSoundFaultsNow() = {}; }
};

} // namespace SoundTest
