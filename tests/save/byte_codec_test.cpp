#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "save/byte_codec.h"
#include "support/save_writers.h"

namespace {

std::vector<uint8_t> Encode(const std::vector<uint8_t>& plain)
{
    std::vector<uint8_t> out(EncodedSize(plain.size()), 0xEE);
    CByteCodec().Encode(plain.data(), plain.size(), out.data());
    return out;
}

std::vector<uint8_t> RandomBytes(std::size_t n, uint32_t seed)
{
    std::mt19937 gen(seed);
    std::vector<uint8_t> v(n);
    for (uint8_t& b : v)
        b = static_cast<uint8_t>(gen());
    return v;
}

TEST(ByteCodec, EightZeroBytesGiveTheDocumentedCheckBytes)
{
    const std::vector<uint8_t> encoded = Encode(std::vector<uint8_t>(8, 0));
    ASSERT_EQ(encoded.size(), 13u);
    EXPECT_EQ((std::vector<uint8_t>(encoded.begin(), encoded.begin() + 4)),
              (std::vector<uint8_t>{0x83, 0xED, 0x76, 0x45}));
    EXPECT_EQ(std::vector<uint8_t>(encoded.begin() + 4, encoded.end()), std::vector<uint8_t>(9, 0));
}

TEST(ByteCodec, SizesFollowTheGroupFormula)
{
    for (std::size_t n : {1u, 7u, 8u, 9u, 40u, 4496u})
        EXPECT_EQ(Encode(std::vector<uint8_t>(n, 1)).size(), (n + 7) / 8 * 9 + 4) << n;
    EXPECT_EQ(EncodedSize(4496), 5062u);
    EXPECT_EQ(EncodedSize(1), 13u);
}

TEST(ByteCodec, ExponentsUndoEachOtherForEveryByte)
{
    EXPECT_EQ(ModExp(0, 7, 341), 0u);
    EXPECT_EQ(ModExp(1, 7, 341), 1u);
    EXPECT_EQ(ModExp(5, 0, 341), 1u);
    for (uint32_t b = 0; b < 256; ++b) {
        const uint32_t v = ModExp(b, 7, 341);
        EXPECT_LT(v, 512u);
        EXPECT_EQ(ModExp(v, 43, 341), b) << b;
    }
}

// Byte-exact against the slow reference, and back, for every length up to 40, every byte
// value, and the save's 4496.
TEST(ByteCodec, MatchesTheReferenceAndRoundTrips)
{
    std::vector<std::vector<uint8_t>> inputs;
    std::vector<uint8_t> every(256);
    for (int i = 0; i < 256; ++i)
        every[i] = static_cast<uint8_t>(i);
    inputs.push_back(every);
    for (std::size_t n = 1; n <= 40; ++n)
        inputs.push_back(RandomBytes(n, static_cast<uint32_t>(n)));
    inputs.push_back(RandomBytes(4496, 99));
    for (const auto& plain : inputs) {
        const std::vector<uint8_t> encoded = Encode(plain);
        const std::string reference = TestSupport::ReferenceEncode(std::string(plain.begin(), plain.end()));
        ASSERT_EQ(std::string(encoded.begin(), encoded.end()), reference) << plain.size();
        std::vector<uint8_t> back(plain.size(), 0xAA);
        ASSERT_EQ(CByteCodec().Decode(encoded.data(), plain.size(), back.data()), 0);
        EXPECT_EQ(back, plain) << plain.size();
    }
}

// The check bytes cover encoded offsets 4..n-1 only: a change there is caught and leaves
// the destination alone; a change further on decodes silently to something else.
TEST(ByteCodec, TamperingIsDetectedOnlyInTheProtectedRange)
{
    const std::vector<uint8_t> plain = RandomBytes(40, 7);
    const std::vector<uint8_t> encoded = Encode(plain);
    for (std::size_t at = 0; at < encoded.size(); ++at) {
        std::vector<uint8_t> bad = encoded;
        bad[at] ^= 0x01;
        std::vector<uint8_t> out(plain.size(), 0xAA);
        const int result = CByteCodec().Decode(bad.data(), plain.size(), out.data());
        if (at < plain.size()) {
            EXPECT_EQ(result, 1) << at;
            EXPECT_EQ(out, std::vector<uint8_t>(plain.size(), 0xAA)) << at;
        } else {
            EXPECT_EQ(result, 0) << at;
            EXPECT_NE(out, plain) << at;
        }
    }
}

} // namespace
