#include <gtest/gtest.h>

#include "duel/rules/duel_commands.h"
#include "duel/rules/engine.h"
#include "duel/rules/engine_hooks.h"
#include "playback_fixture.h"
#include "support/headless_duel_runner.h"
#include "support/rules_stand_ins.h"

using namespace TestSupport;

namespace {

// The board part of a digest: the sides and piles, without the mode and turn words (a
// replay keeps its own mode bits and never decides the result itself).
std::string BoardPart(const std::string& digest) { return digest.substr(0, digest.find("mode ")); }

class EngineTest : public PlaybackTest {
public:
    EngineTest()
    {
        SetDeck(save.decks[0], {Cards::kMonster, PlayCards::kMonster2, PlayCards::kMonster3, PlayCards::kMonster4,
                                Cards::kMonster, PlayCards::kMonster2});
        SetDeck(save.decks[1], {PlayCards::kMonster3, PlayCards::kMonster4, Cards::kMonster, PlayCards::kMonster2,
                                PlayCards::kMonster3, PlayCards::kMonster4});
        EngineHookRecord::Clear();
    }

    SaveLinkStub save;
};

TEST_F(EngineTest, PassOnlyDuelEndsByDeckOutAndReplaysTheSame)
{
    HeadlessDuelRunner::Outcome played;
    {
        HeadlessDuelRunner runner;
        PassingPolicy policy(runner.Screen());
        played = runner.RunDuel({0, 0, 1234});
    }
    ASSERT_TRUE(played.stallDump.empty()) << played.stallDump;
    ASSERT_TRUE(played.finished);
    // Six cards each: five in the opening hand, one at each side's first turn; side 0 finds
    // its deck empty at turn 3 and loses.
    EXPECT_EQ(played.result, ResultLoss);
    EXPECT_EQ(played.turnDigests.size(), 2u);
    EXPECT_EQ(Duel().players[0].resultFlags & 1, 1);
    EXPECT_EQ(Duel().players[0].handCount, 6);
    EXPECT_EQ(Duel().players[1].handCount, 6);
    EXPECT_EQ(save.results, std::vector<int>{ResultLoss});
    ASSERT_GE(played.record.size(), 4u);
    EXPECT_EQ(played.record[0].code, CmdDuelStart);
    EXPECT_EQ(played.record[1].code, CmdDuelOpened);
    EXPECT_EQ(played.record[2].code, CmdDraw);
    EXPECT_EQ(played.record[2].b, 5);
    EXPECT_EQ(played.record[3].code, CommandCode(CmdDraw, 1));
    EXPECT_EQ(played.record.back().code, CmdDuelResult);
    EXPECT_EQ(played.record.back().a, 1);

    save.setupKind = 4;
    HeadlessDuelRunner replayRunner;
    replayRunner.Record().commands = played.record;
    const auto replayed = replayRunner.RunDuel({0, 0, 1234});
    ASSERT_TRUE(replayed.stallDump.empty()) << replayed.stallDump;
    ASSERT_TRUE(replayed.finished);
    ASSERT_EQ(replayed.turnDigests.size(), played.turnDigests.size());
    for (size_t i = 0; i < played.turnDigests.size(); ++i)
        EXPECT_EQ(BoardPart(replayed.turnDigests[i]), BoardPart(played.turnDigests[i])) << "turn change " << i;
    EXPECT_EQ(BoardPart(replayed.finalDigest), BoardPart(played.finalDigest));
}

} // namespace
