#include "app/language.h"

#include <gtest/gtest.h>

#include <string>

namespace {

struct LanguageRow {
    int index;
    const char* locale;
    const char* cardCode;
    char letter;
    unsigned codePage;
};

constexpr LanguageRow kTable[] = {
    {0, "Japanese", "JPN", 'J', 932}, {1, "English", "ENG", 'E', 1252}, {2, "German", "GER", 'G', 1252},
    {3, "French", "FRA", 'F', 1252},  {4, "Italian", "ITA", 'I', 1252}, {5, "Spanish", "SPA", 'S', 1252},
};

TEST(LanguageTable, EveryLanguageAsData)
{
    for (const LanguageRow& row : kTable) {
        const LanguageInfo* info = FindLanguage(row.index);
        ASSERT_NE(info, nullptr) << row.index;
        EXPECT_STREQ(info->localeName, row.locale);
        EXPECT_STREQ(info->cardDataCode, row.cardCode);
        EXPECT_EQ(info->letter, row.letter);
        EXPECT_EQ(info->letter, info->localeName[0]);
        EXPECT_EQ(info->codePage, row.codePage);
    }
    EXPECT_EQ(kFallbackLetter, 'e');
}

TEST(LanguageTable, NoLanguageOutsideTheTable)
{
    for (int index : {-1, 6, 7, 65535})
        EXPECT_EQ(FindLanguage(index), nullptr) << index;
}

TEST(LanguageIndex, EnglishUntilSetAndJapaneseOnlyAtZero)
{
    // The test runner starts every test in a fresh process, so this is the starting state.
    EXPECT_EQ(GetLanguageIndex(), 1);
    EXPECT_FALSE(IsJapaneseLanguage());
    const uint16_t saved = GetLanguageIndex();
    for (const LanguageRow& row : kTable) {
        SetLanguageIndex(static_cast<uint16_t>(row.index));
        EXPECT_EQ(GetLanguageIndex(), row.index);
        EXPECT_EQ(IsJapaneseLanguage(), row.index == 0) << row.index;
    }
    SetLanguageIndex(saved);
}

} // namespace
