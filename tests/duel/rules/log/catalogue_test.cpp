#include <gtest/gtest.h>

#include <set>
#include <string>

#include "duel/rules/log/duel_commands.h"

namespace {

std::set<int> Range(std::initializer_list<std::pair<int, int>> ranges)
{
    std::set<int> out;
    for (auto [from, to] : ranges)
        for (int n = from; n <= to; ++n)
            out.insert(n);
    return out;
}

// The numbers without a handler, and the numbers the rules play themselves, as the command
// vocabulary lists them.
const std::set<int> kWithoutHandler =
    Range({{9, 9},     {15, 16},   {28, 29},   {34, 47},   {54, 54},   {61, 63},   {68, 76},   {78, 79},   {91, 95},
           {105, 105}, {109, 109}, {137, 137}, {140, 140}, {147, 147}, {150, 150}, {152, 160}, {163, 164}, {168, 172},
           {175, 175}, {179, 180}, {182, 191}, {200, 202}, {213, 213}, {217, 219}, {231, 231}, {253, 254}});
const std::set<int> kRulesSide =
    Range({{1, 2},     {21, 27},   {48, 48},   {50, 50},   {53, 53},   {55, 59},   {77, 77},   {97, 104},  {106, 108},
           {120, 120}, {123, 123}, {125, 126}, {129, 131}, {133, 136}, {138, 138}, {141, 141}, {146, 146}, {148, 148},
           {162, 162}, {166, 167}, {176, 176}, {192, 195}, {199, 199}, {203, 205}, {208, 212}, {214, 215}, {220, 222}});

TEST(CommandCatalogue, EveryNumberHasExactlyOneOwner)
{
    ASSERT_EQ(kWithoutHandler.size(), 84u);
    ASSERT_EQ(kRulesSide.size(), 66u);
    int presented = 0;
    for (int n = 1; n <= kDuelCommandCount; ++n) {
        SCOPED_TRACE(n);
        const CommandOwner owner = DuelCommands::Info(n).owner;
        if (kWithoutHandler.count(n)) {
            EXPECT_EQ(owner, CommandOwner::None);
        } else if (kRulesSide.count(n)) {
            EXPECT_EQ(owner, CommandOwner::Rules);
        } else {
            EXPECT_EQ(owner, CommandOwner::Presentation);
            ++presented;
        }
    }
    EXPECT_EQ(presented, 106);
    EXPECT_EQ(DuelCommands::Info(0).owner, CommandOwner::None);
    EXPECT_EQ(DuelCommands::Info(257).owner, CommandOwner::None);
    EXPECT_EQ(DuelCommands::Info(-1).owner, CommandOwner::None);
}

TEST(CommandCatalogue, CardWordsTheLogConverts)
{
    const std::set<int> wordA = {100, 101, 102, 103, 104, 106, 107, 125, 126,
                                 194, 203, 210, 211, 212, 215, 220, 221, 222};
    const std::set<int> wordB = {113, 119, 165, 166, 170};
    for (int n = 1; n <= kDuelCommandCount; ++n) {
        SCOPED_TRACE(n);
        const CommandIdWord expected = wordA.count(n)   ? CommandIdWord::WordA
                                       : wordB.count(n) ? CommandIdWord::WordB
                                                        : CommandIdWord::NoWord;
        EXPECT_EQ(DuelCommands::Info(n).idWord, expected);
    }
}

TEST(CommandCatalogue, HandlerArguments)
{
    for (int n = 1; n <= kDuelCommandCount; ++n) {
        int expected = 0;
        if (n == 66)
            expected = 1;
        if (n >= 80 && n <= 85)
            expected = n - 80;
        EXPECT_EQ(DuelCommands::PresentationArgument(n), expected) << n;
    }
}

TEST(CommandCatalogue, NamesAndNumbers)
{
    struct Named {
        int n;
        const char* name;
    };
    for (Named c : {Named{1, "CmdTurnStart"},
                    {3, "CmdTurnChange"},
                    {66, "CmdGainLifePoints"},
                    {85, "CmdPhaseEnd"},
                    {97, "CmdDraw"},
                    {142, "CmdPileMove"},
                    {198, "CmdShuffleHand"},
                    {214, "CmdGraveyardToDeck"},
                    {245, "CmdDuelMessage"},
                    {256, "CmdTutorBackground"}})
        EXPECT_EQ(std::string(DuelCommands::Info(c.n).name), c.name);
    EXPECT_EQ(CmdDraw, 97);
    EXPECT_EQ(CmdTutorBackground, 256);
    std::set<std::string> names;
    for (int n = 1; n <= kDuelCommandCount; ++n)
        EXPECT_TRUE(names.insert(DuelCommands::Info(n).name).second) << n;
}

TEST(CommandCatalogue, CodeWords)
{
    EXPECT_EQ(CommandCode(113, 1), 0x8071);
    EXPECT_EQ(CommandNumber(0x8071), 113);
    EXPECT_EQ(CommandPlayer(0x8071), 1);
    EXPECT_EQ(CommandPlayer(0x0071), 0);
}

} // namespace
