#include "fs/lzss.h"

#include "core/memory.h"
#include "support/lzss_encoder.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

namespace {

std::string Decode(const std::string& src, uint32_t outLen, int* result = nullptr)
{
    uint8_t* out = nullptr;
    int r = LzssDecode(reinterpret_cast<const uint8_t*>(src.data()), src.size(), &out, outLen, true);
    if (result)
        *result = r;
    std::string text = out ? std::string(reinterpret_cast<char*>(out), outLen) : std::string();
    MemFree(out);
    return text;
}

TEST(Lzss, ZeroLengthTouchesNothing)
{
    uint8_t* out = nullptr;
    EXPECT_EQ(LzssDecode(nullptr, 0, &out, 0, true), 1);
    EXPECT_EQ(out, nullptr);
}

TEST(Lzss, DocumentedVectors)
{
    struct Vector {
        const char* name;
        std::string src;
        uint32_t outLen;
        std::string expected;
    };
    const Vector vectors[] = {
        {"eight literals",
         std::string("\xFF"
                     "abcdefgh",
                     9),
         8, "abcdefgh"},
        // A reference to 4078 before anything was written reads the zeroed ring.
        {"zeroed ring", std::string("\x00\xEE\xF0", 3), 3, std::string(3, '\0')},
        {"ring far from writes", std::string("\x00\x00\x0F", 3), 18, std::string(18, '\0')},
        // 'A' lands at 4078; a reference there of 18 overlaps its own output.
        {"overlapping copy",
         std::string("\x01"
                     "A\xEE\xFF",
                     4),
         19, std::string(19, 'A')},
        {"ends inside a reference",
         std::string("\x01"
                     "A\xEE\xFF",
                     4),
         5, std::string(5, 'A')},
        {"pattern repeat",
         std::string("\x03"
                     "ab\xEE\xF2",
                     5),
         7, "abababa"},
        {"second group",
         std::string("\xFF"
                     "12345678"
                     "\x01"
                     "9",
                     11),
         9, "123456789"},
        {"rest of source unread",
         std::string("\xFF"
                     "ab"
                     "garbage",
                     10),
         2, "ab"},
    };
    for (const auto& v : vectors) {
        int result = -1;
        EXPECT_EQ(Decode(v.src, v.outLen, &result), v.expected) << v.name;
        EXPECT_EQ(result, 0) << v.name;
    }
}

TEST(Lzss, TruncatedSourceFails)
{
    const std::string cases[] = {
        "", // no flag byte
        "\xFF"
        "abc",                      // literals run out
        std::string("\x00\xEE", 2), // half a reference
        "\xFF"
        "abcdefgh", // the next group's flag byte is missing
    };
    for (const auto& src : cases) {
        uint8_t* out = reinterpret_cast<uint8_t*>(1);
        EXPECT_EQ(LzssDecode(reinterpret_cast<const uint8_t*>(src.data()), src.size(), &out, 10, true), 2)
            << src.size();
        EXPECT_EQ(out, nullptr);
        std::vector<uint8_t> buffer(10, 0xAA);
        uint8_t* into = buffer.data();
        EXPECT_EQ(LzssDecode(reinterpret_cast<const uint8_t*>(src.data()), src.size(), &into, 10, false), 2);
        EXPECT_EQ(into, buffer.data());
    }
}

// Eight longest copies behind one flag byte are the most a source can give: within the bound,
// and an output the bound rules out is refused before any memory is taken for it.
TEST(Lzss, OutputBoundedByTheSource)
{
    std::string densest(1, '\0');
    for (int i = 0; i < 8; ++i)
        densest += std::string("\x00\x0F", 2); // offset 0, 18 bytes
    int result = -1;
    EXPECT_EQ(Decode(densest, 8 * 18, &result), std::string(8 * 18, '\0'));
    EXPECT_EQ(result, 0);
    EXPECT_LE(uint64_t(8 * 18), LzssMaxOutput(densest.size()));
    uint8_t* out = reinterpret_cast<uint8_t*>(1);
    EXPECT_EQ(LzssDecode(reinterpret_cast<const uint8_t*>(densest.data()), densest.size(), &out,
                         uint32_t(LzssMaxOutput(densest.size()) + 1), true),
              2);
    EXPECT_EQ(out, nullptr);
    EXPECT_EQ(LzssDecode(nullptr, 0, &out, 0xFFFFFFFFu, true), 2);
}

TEST(Lzss, EncoderRoundTripsAndCompresses)
{
    std::mt19937 rng(12345);
    auto make = [&](std::size_t size, int alphabet) {
        std::string s(size, '\0');
        for (char& c : s)
            c = static_cast<char>('a' + rng() % alphabet);
        return s;
    };
    std::vector<std::string> inputs = {"", "a", "abc", std::string(5000, 'x'), std::string(300, '\0')};
    for (int i = 0; i < 40; ++i)
        inputs.push_back(make(rng() % 9000, 1 + static_cast<int>(rng() % 200)));
    for (const auto& plain : inputs) {
        std::string packed = TestSupport::LzssEncode(plain);
        if (plain.empty()) {
            EXPECT_TRUE(packed.empty());
            continue;
        }
        int result = -1;
        EXPECT_EQ(Decode(packed, static_cast<uint32_t>(plain.size()), &result), plain) << plain.size();
        EXPECT_EQ(result, 0);
        // A prefix decodes from the same stream.
        EXPECT_EQ(Decode(packed, static_cast<uint32_t>(plain.size() / 2 + 1)), plain.substr(0, plain.size() / 2 + 1));
    }
    std::string text = make(20000, 4);
    EXPECT_LT(TestSupport::LzssEncode(text).size(), text.size() / 2);
    EXPECT_LT(TestSupport::LzssEncode(std::string(5000, 'x')).size(), 650u);
}

// The format's own description as code: a zeroed 4096-byte ring, each output byte also
// written at the ring's position. The decoder must match it byte for byte and result for
// result.
int RingReference(const std::string& src, uint32_t outLen, std::string& out)
{
    uint8_t ring[4096] = {};
    unsigned r = 4078;
    out.clear();
    std::size_t at = 0;
    auto put = [&](uint8_t c) {
        out.push_back(static_cast<char>(c));
        ring[r] = c;
        r = (r + 1) & 4095;
        return out.size() == outLen;
    };
    for (;;) {
        if (at == src.size())
            return 2;
        unsigned flags = static_cast<uint8_t>(src[at++]);
        for (int bit = 0; bit < 8; ++bit, flags >>= 1) {
            if (flags & 1) {
                if (at == src.size())
                    return 2;
                if (put(static_cast<uint8_t>(src[at++])))
                    return 0;
                continue;
            }
            if (src.size() - at < 2)
                return 2;
            const unsigned i = static_cast<uint8_t>(src[at]), j = static_cast<uint8_t>(src[at + 1]);
            at += 2;
            for (unsigned k = 0; k < (j & 15) + 3u; ++k)
                if (put(ring[((i | (j & 0xF0) << 4) + k) & 4095]))
                    return 0;
        }
    }
}

TEST(Lzss, MatchesTheRingDescriptionOnAnyStream)
{
    std::mt19937 rng(99);
    auto randomBytes = [&](std::size_t n, unsigned literalBias) {
        std::string s(n, '\0');
        for (std::size_t k = 0; k < n; ++k)
            s[k] = static_cast<char>(k % 17 == 0 ? (rng() % 256) | literalBias : rng() % 256);
        return s;
    };
    std::vector<std::pair<std::string, uint32_t>> streams;
    for (int n = 0; n < 300; ++n) {
        // Hostile streams: references anywhere in the ring, long outputs that pass 4096 bytes
        // (so references reach back across the ring's wrap), sources cut anywhere.
        const std::size_t size = rng() % 3000;
        streams.push_back({randomBytes(size, n % 2 ? 0 : 0x55), static_cast<uint32_t>(1 + rng() % 12000)});
    }
    for (int n = 0; n < 40; ++n) {
        std::string plain(1 + rng() % 20000, '\0');
        for (char& c : plain)
            c = static_cast<char>('a' + rng() % (1 + n % 7));
        const std::string packed = TestSupport::LzssEncode(plain);
        streams.push_back({packed, static_cast<uint32_t>(plain.size())});
        streams.push_back({packed.substr(0, rng() % (packed.size() + 1)), static_cast<uint32_t>(plain.size())});
    }
    for (const auto& [src, outLen] : streams) {
        std::string expected;
        const int expectedResult = RingReference(src, outLen, expected);
        int result = -1;
        const std::string decoded = Decode(src, outLen, &result);
        ASSERT_EQ(result, expectedResult) << src.size() << " bytes for " << outLen;
        if (result == 0) {
            ASSERT_EQ(decoded, expected) << src.size() << " bytes for " << outLen;
        }
    }
}

} // namespace
