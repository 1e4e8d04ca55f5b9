#pragma once
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "gfx/surface.h"
#include "support/frame_writer.h"

// Compares a frame with the golden picture of its name, which a person has looked at, within a
// small tolerance per channel. With VARKEL_UPDATE_GOLDENS=1 the picture is written instead (on
// purpose only: look at it before committing) and the test is skipped.
inline void ExpectFrameMatchesGolden(const CSurface& screen, const std::string& name)
{
    static const std::string kGoldenDir = std::string(VARKEL_TEST_DATA_DIR) + "/duel_golden/";
    constexpr int kTolerance = 2;
    const TestSupport::Frame frame = TestSupport::SurfaceFrame(screen);
    ASSERT_EQ(frame.width, 800);
    const std::string path = kGoldenDir + name + ".png";
    if (std::getenv("VARKEL_UPDATE_GOLDENS")) {
        std::filesystem::create_directories(kGoldenDir);
        ASSERT_TRUE(TestSupport::WriteFramePng(path, frame));
        GTEST_SKIP() << "wrote " << path;
    }
    CSurface golden;
    ASSERT_EQ(golden.LoadFile(path, 0), 0) << "missing golden " << path;
    const TestSupport::Frame expected = TestSupport::SurfaceFrame(golden);
    ASSERT_EQ(expected.width, frame.width);
    ASSERT_EQ(expected.height, frame.height);
    int bad = 0;
    for (std::size_t i = 0; i < frame.pixels.size() && bad < 10; ++i) {
        for (int shift : {0, 8, 16}) {
            const int a = static_cast<int>(frame.pixels[i] >> shift & 0xFF);
            const int b = static_cast<int>(expected.pixels[i] >> shift & 0xFF);
            if (std::abs(a - b) > kTolerance) {
                ADD_FAILURE() << name << ": pixel (" << i % 800 << ", " << i / 800 << ") is " << std::hex
                              << frame.pixels[i] << ", golden " << expected.pixels[i];
                ++bad;
                break;
            }
        }
    }
}
