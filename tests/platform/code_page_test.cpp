#include "platform/code_page.h"

#include <gtest/gtest.h>

namespace {

using Platform::kCodePageJapanese;
using Platform::kCodePageWestern;

struct CharCase {
    int codePage;
    uint32_t codePoint;
    std::string bytes; // empty: not encodable
};

TEST(CodePage, EncodesOneCharacterPerCodePage)
{
    const CharCase cases[] = {
        {kCodePageWestern, 'A', "A"},
        {kCodePageWestern, 0xE9, "\xE9"},   // e acute keeps its Latin-1 byte
        {kCodePageWestern, 0x20AC, "\x80"}, // the euro sign sits where Latin-1 has controls
        {kCodePageWestern, 0x3042, ""},     // hiragana a: not western
        {kCodePageJapanese, 'A', "A"},
        {kCodePageJapanese, 0x3042, "\x82\xA0"},
        {kCodePageJapanese, 0xFF71, "\xB1"}, // half-width katakana is one byte
        {kCodePageJapanese, 0xE9, ""},       // no accented Latin letters in 932
        {437, 'A', ""},                      // code pages the game never uses are refused
    };
    for (const CharCase& c : cases) {
        char out[4] = {};
        int n = Platform::EncodeCodePoint(c.codePoint, c.codePage, out, 4);
        EXPECT_EQ(std::string(out, static_cast<size_t>(n)), c.bytes) << c.codePage << " U+" << std::hex << c.codePoint;
    }
}

TEST(CodePage, EncodeRespectsCapacityAndRejectsSurrogates)
{
    char out[2] = {};
    EXPECT_EQ(Platform::EncodeCodePoint(0x3042, kCodePageJapanese, out, 1), 0);
    EXPECT_EQ(Platform::EncodeCodePoint(0xD800, kCodePageWestern, out, 2), 0);
    EXPECT_EQ(Platform::EncodeCodePoint(0x110000, kCodePageWestern, out, 2), 0);
}

TEST(CodePage, TextRoundTripsThroughUtf8)
{
    const std::string western = "Caf\xE9 \x80 5";
    std::string utf8, back;
    ASSERT_TRUE(Platform::CodePageToUtf8(western, kCodePageWestern, utf8));
    EXPECT_EQ(utf8, "Caf\xC3\xA9 \xE2\x82\xAC 5");
    ASSERT_TRUE(Platform::Utf8ToCodePage(utf8, kCodePageWestern, back));
    EXPECT_EQ(back, western);

    const std::string japanese = "\x82\xA0\x82\xA2x";
    ASSERT_TRUE(Platform::CodePageToUtf8(japanese, kCodePageJapanese, utf8));
    EXPECT_EQ(utf8, "\xE3\x81\x82\xE3\x81\x84x");
}

TEST(CodePage, UndefinedBytesBecomeReplacementAndTheRestConverts)
{
    std::string utf8;
    // 0x81 is undefined in 1252; a 932 lead byte at the end has no trail.
    ASSERT_TRUE(Platform::CodePageToUtf8("a\x81z", kCodePageWestern, utf8));
    EXPECT_EQ(utf8, "a\xEF\xBF\xBDz");
    ASSERT_TRUE(Platform::CodePageToUtf8("b\x82", kCodePageJapanese, utf8));
    EXPECT_EQ(utf8, "b\xEF\xBF\xBD");
}

TEST(CodePage, UnencodableOrInvalidUtf8IsRefused)
{
    std::string out;
    EXPECT_FALSE(Platform::Utf8ToCodePage("x\xE3\x81\x82", kCodePageWestern, out));
    EXPECT_EQ(out, "x");
    EXPECT_FALSE(Platform::Utf8ToCodePage("\xC3", kCodePageWestern, out));
    EXPECT_FALSE(Platform::CodePageToUtf8("a", 65001, out));
}

} // namespace
