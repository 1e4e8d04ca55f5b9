#include <gtest/gtest.h>

#include <string>
#include <tuple>

#include "ui/base/text_scan.h"

namespace {

// Runs a scanner over text and reports its result, its value and what is left.
template <class Value, class Scanner>
std::tuple<int, Value, std::string> Scan(const std::string& text, Scanner scan)
{
    const char* cursor = text.c_str();
    Value value = 12345;
    const int result = scan(cursor, value);
    EXPECT_GE(cursor, text.c_str());
    EXPECT_LE(cursor, text.c_str() + text.size());
    return {result, value, cursor};
}

struct IntCase {
    std::string text;
    int result;
    int32_t value;
    std::string rest;
};

class ParseIntCases : public testing::TestWithParam<IntCase> {};

TEST_P(ParseIntCases, ReadsSignAndDigits)
{
    const IntCase& c = GetParam();
    EXPECT_EQ(Scan<int32_t>(c.text, TextScan::ParseInt), std::make_tuple(c.result, c.value, c.rest));
}

INSTANTIATE_TEST_SUITE_P(Table, ParseIntCases,
                         testing::Values(IntCase{"  42 x", 0, 42, " x"}, IntCase{"\t-3", 0, -3, ""},
                                         IntCase{"+7,", 0, 7, ","}, IntCase{"word", 1, 0, "word"},
                                         IntCase{" \r\n", -1, 0, ""}, IntCase{"", -1, 0, ""},
                                         IntCase{"2147483647", 0, 2147483647, ""},
                                         IntCase{"-2147483648", 0, INT32_MIN, ""},
                                         // Beyond 32 bits the value wraps as unsigned arithmetic does.
                                         IntCase{"4294967297", 0, 1, ""}, IntCase{"2147483648", 0, INT32_MIN, ""},
                                         IntCase{"99999999999999999999", 0, int32_t(0x630FFFFF), ""}));

class ParseQuotedIntCases : public testing::TestWithParam<IntCase> {};

TEST_P(ParseQuotedIntCases, NeedsBothQuotes)
{
    const IntCase& c = GetParam();
    EXPECT_EQ(std::get<0>(Scan<int32_t>(c.text, TextScan::ParseQuotedInt)), c.result) << c.text;
    if (c.result != 3) {
        EXPECT_EQ(Scan<int32_t>(c.text, TextScan::ParseQuotedInt), std::make_tuple(c.result, c.value, c.rest));
    }
}

INSTANTIATE_TEST_SUITE_P(Table, ParseQuotedIntCases,
                         testing::Values(IntCase{" \"-2\">", 0, -2, ">"}, IntCase{"\"+3\"", 0, 3, ""},
                                         IntCase{"\"\"x", 1, 0, "x"}, IntCase{"2\"", 3, 0, ""},
                                         IntCase{"\"2", 3, 0, ""}, IntCase{"\"2 \"", 3, 0, ""},
                                         IntCase{"   ", -1, 0, ""}, IntCase{"\"4294967296\"", 0, 0, ""}));

struct ColourCase {
    std::string text;
    int result;
    uint32_t value;
};

class ParseColourCases : public testing::TestWithParam<ColourCase> {};

TEST_P(ParseColourCases, GivesBgrFromTheLastSixDigits)
{
    const ColourCase& c = GetParam();
    auto [result, value, rest] = Scan<uint32_t>(c.text, TextScan::ParseQuotedColour);
    EXPECT_EQ(result, c.result) << c.text;
    if (c.result != 3)
        EXPECT_EQ(value, c.value) << c.text;
}

INSTANTIATE_TEST_SUITE_P(
    Table, ParseColourCases,
    testing::Values(ColourCase{"\"#FF8000\"", 0, 0x000080FF}, ColourCase{" \"#ff8000\"", 0, 0x000080FF},
                    ColourCase{"\"#123456\"", 0, 0x00563412}, ColourCase{"\"#\"", 1, 0},
                    ColourCase{"\"#ab\"", 0, 0x00AB0000}, ColourCase{"\"#99123456\"", 0, 0x00563412},
                    ColourCase{"\"#FFFFFFFFFF123456\"", 0, 0x00563412}, ColourCase{"\"FF8000\"", 3, 0},
                    ColourCase{"#FF8000\"", 3, 0}, ColourCase{"\"#FF8000", 3, 0}, ColourCase{"\"#FF8G00\"", 3, 0},
                    ColourCase{"", -1, 0}, ColourCase{"\"", 3, 0}));

TEST(TextScan, SkipSpacesReportsTheEnd)
{
    const char* text = " \t\r\nx";
    const char* cursor = text;
    EXPECT_EQ(TextScan::SkipSpaces(cursor), 0);
    EXPECT_EQ(cursor, text + 4);
    const char* blank = " \t";
    cursor = blank;
    EXPECT_EQ(TextScan::SkipSpaces(cursor), 1);
    EXPECT_EQ(*cursor, '\0');
}

struct TokenCase {
    unsigned codePage;
    std::string text;
    std::string token;
};

class ReadTokenCases : public testing::TestWithParam<TokenCase> {};

TEST_P(ReadTokenCases, StopsAtBlanksOutsideDoubleByteCharacters)
{
    const unsigned saved = PathGetCodePage();
    PathSetCodePage(GetParam().codePage);
    const std::string& text = GetParam().text;
    const char* cursor = text.c_str();
    EXPECT_EQ(TextScan::ReadToken(cursor), GetParam().token);
    EXPECT_EQ(cursor, text.c_str() + GetParam().token.size());
    PathSetCodePage(saved);
}

INSTANTIATE_TEST_SUITE_P(Table, ReadTokenCases,
                         testing::Values(TokenCase{932, "a.bmp 3", "a.bmp"}, TokenCase{932, " a", ""},
                                         TokenCase{932, "x\x81\x20y z", "x\x81\x20y"},
                                         TokenCase{932, "x\xE0\ty", "x\xE0\ty"},
                                         TokenCase{932, "x\xFC\ny\rz", "x\xFC\ny"},
                                         // 0xA0 to 0xDF are single-byte katakana, not lead bytes.
                                         TokenCase{932, "x\xA5 y", "x\xA5"},
                                         // A lead byte without its trail byte ends with the string.
                                         TokenCase{932, "ab\x81", "ab\x81"}, TokenCase{1252, "x\x81\x20y", "x\x81"},
                                         TokenCase{1252, "\xE9t\xE9 1", "\xE9t\xE9"}));

TEST(TextScan, MatchKeywordIgnoresCaseAndKeepsTheCursorOnAMiss)
{
    const char* text = "  Size=\"2\"";
    const char* cursor = text;
    EXPECT_FALSE(TextScan::MatchKeyword(cursor, "color="));
    EXPECT_EQ(cursor, text);
    EXPECT_FALSE(TextScan::MatchKeyword(cursor, "size=\"2\"x"));
    EXPECT_EQ(cursor, text);
    EXPECT_TRUE(TextScan::MatchKeyword(cursor, "SIZE="));
    EXPECT_STREQ(cursor, "\"2\"");
    // Bytes above 0x7f are compared as they are.
    const char* accented = "\xC9t\xE9";
    cursor = accented;
    EXPECT_FALSE(TextScan::MatchKeyword(cursor, "\xE9t\xE9"));
    EXPECT_TRUE(TextScan::MatchKeyword(cursor, "\xC9T\xE9"));
}

struct FormatCase {
    int64_t value;
    int width;
    std::string plain;
    std::string fixed;
};

class FormatCases : public testing::TestWithParam<FormatCase> {};

TEST_P(FormatCases, PrintsDecimalAndFixedWidth)
{
    const FormatCase& c = GetParam();
    String out = "junk";
    TextScan::FormatDecimal(c.value, out);
    EXPECT_EQ(out, c.plain);
    out = "junk";
    TextScan::FormatDecimalWidth(c.value, out, c.width);
    EXPECT_EQ(out, c.fixed);
}

INSTANTIATE_TEST_SUITE_P(Table, FormatCases,
                         testing::Values(FormatCase{7, 3, "7", "007"}, FormatCase{12345, 3, "12345", "345"},
                                         FormatCase{0, 1, "0", "0"}, FormatCase{0, 4, "0", "0000"},
                                         FormatCase{-5, 3, "-5", "0-5"}, FormatCase{-1234, 3, "-1234", "234"},
                                         FormatCase{123, 0, "123", ""}, FormatCase{123, -2, "123", ""},
                                         FormatCase{INT64_MIN, 5, "-9223372036854775808", "75808"},
                                         FormatCase{INT64_MAX, 20, "9223372036854775807", "09223372036854775807"}));

} // namespace
