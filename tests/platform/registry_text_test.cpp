#include "platform/registry_text.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/registry_file.h"

namespace {

using Platform::RegistryText::Settings;

std::string DwordText(const std::string& number)
{
    return "VarkelRegistry 1\n[system]\nPortNo=dword:" + number + "\nend\n";
}

// Every 32-bit value a setting can hold, the largest included, reads back as written; a
// number that does not fit 32 bits makes the text damaged rather than wrapping.
TEST(RegistryTextNumbers, EveryDwordRoundTripsAndLargerNumbersAreRefused)
{
    for (const uint32_t n : {0u, 1u, 2573u, 0x7FFFFFFFu, 0xFFFFFFFEu, 0xFFFFFFFFu}) {
        Settings settings{{"system", {{"PortNo", Platform::kRegistryDword, {}}}, {}}};
        settings[0].values[0].data = {uint8_t(n), uint8_t(n >> 8), uint8_t(n >> 16), uint8_t(n >> 24)};
        const std::string text = Platform::RegistryText::Format(settings);
        ASSERT_EQ(text, DwordText(std::to_string(n)));
        Settings read;
        ASSERT_TRUE(Platform::RegistryText::Parse(text, read)) << n;
        EXPECT_EQ(read, settings) << n;
    }
    for (const char* bad : {"4294967296", "4294967300", "9999999999", "04294967295", "", "-1", "12a"}) {
        Settings read;
        EXPECT_FALSE(Platform::RegistryText::Parse(DwordText(bad), read)) << bad;
    }
}

} // namespace
