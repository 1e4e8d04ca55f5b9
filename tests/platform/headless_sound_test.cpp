#include "platform/headless/headless_sound.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

using Platform::HeadlessSoundFaultsNow;

// Tests of the sound code make the device fail to open with each status the game tells apart;
// the device answers with that status and no device, and opens again once the fault is gone.
TEST(HeadlessSoundDevice, OpensUnlessTheFaultsNameAStatus)
{
    struct Case {
        int status;
        bool opens;
    };
    const Case cases[] = {
        {Platform::kSoundDeviceReady, true},
        {Platform::kSoundDeviceNoCom, false},
        {Platform::kSoundDeviceNotCreated, false},
        {Platform::kSoundDeviceNotInitialized, false},
        {Platform::kSoundDeviceNoCooperativeLevel, false},
    };
    for (const Case& c : cases) {
        HeadlessSoundFaultsNow() = {};
        HeadlessSoundFaultsNow().openStatus = c.status;
        HeadlessSoundFaultsNow().outputRate = 22050;
        std::unique_ptr<Platform::CSoundDevice> device;
        {
            std::unique_ptr<Platform::CSoundDevice> earlier;
            HeadlessSoundFaultsNow().openStatus = Platform::kSoundDeviceReady;
            ASSERT_EQ(Platform::OpenHeadlessSoundDevice(earlier), Platform::kSoundDeviceReady);
            device = std::move(earlier); // a device the failed open must not leave behind
            HeadlessSoundFaultsNow().openStatus = c.status;
        }
        EXPECT_EQ(Platform::OpenHeadlessSoundDevice(device), c.status);
        EXPECT_EQ(device != nullptr, c.opens) << c.status;
        EXPECT_EQ(Platform::CHeadlessSoundDevice::Live() != nullptr, c.opens) << c.status;
        if (c.opens)
            EXPECT_EQ(Platform::CHeadlessSoundDevice::Live()->OutputRate(), 22050u);
    }
    HeadlessSoundFaultsNow() = {};
}

} // namespace
